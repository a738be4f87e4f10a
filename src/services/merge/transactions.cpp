#include "services/merge/transactions.h"

#include "masters/openbal/openbal.h"
#include "platform/db/error.h"
#include "services/merge/namemap.h"

#include <QFileInfo>

namespace vv::merge {

namespace {

// The opening steps find accounts within the company, cost centres by name
// whatever their company.
const NameTable kAct{QStringLiteral("ActMst"), QStringLiteral("ActId"), QStringLiteral("ActName"), true};
const NameTable kCostAny{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), false};

QString quoted(const QString& name) { return QLatin1Char('\'') + name + QLatin1Char('\''); }

void openingBalances(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     maintenance::MaintenanceStep& step)
{
    maintenance::reachedMaintenanceStep(QStringLiteral("year OpBal"));
    qint64 n = 0;
    // Both ends of the open year included.
    if (run.sourceFrom >= open.from && run.sourceFrom <= open.to) {
        const NameMap accts(mst, run.target.companyId, src.masters(), kAct);
        const NameMap costs(mst, run.target.companyId, src.masters(), kCostAny);
        const QString file = QFileInfo(src.yearFile().path()).fileName();
        const db::Recordset rs = src.yearFile().query(
            QStringLiteral("select OpBalId, ActId, CostId, DocPref, DocNo, DocDate, OpAmt, OpRmk from OpBal "
                           "where NewId = ? and OldId = ? order by OpBalId"),
            {run.sourceCompany, run.sourceYear});
        const masters::OpBalWho who{run.target.companyId, run.target.yearId, run.target.locId, run.target.userId,
                                    open.sttsId, open.from};
        step.progress(0, static_cast<int>(rs.size()));
        for (size_t i = 0; i < rs.size(); ++i) {
            const qint64 srcId = rs.field(i, 0).toInt();
            const QString where = QStringLiteral("Opening Balance (") + file + QStringLiteral(", OpBal ")
                                  + QString::number(srcId) + QStringLiteral("): ");
            masters::OpBalCopy row;
            row.actId = accts.remap(rs.field(i, 1).toInt());
            row.costId = static_cast<int>(costs.remap(rs.field(i, 2).toInt()));
            row.docPref = rs.field(i, 3).toString();
            row.docNo = rs.field(i, 4).toInt();
            row.docDate = rs.field(i, 5).toDate();
            row.amount = rs.field(i, 6).toDouble();
            row.remark = rs.field(i, 7).toString();
            if (row.actId == 0) {
                run.refusals << where + QStringLiteral("account ")
                                    + quoted(accts.sourceName(rs.field(i, 1).toInt()))
                                    + QStringLiteral(" not found in this company.");
            } else if (year.query(QStringLiteral("select 1 from OpBal where NewId = ? and OldId = ? and ActId = ? "
                                                 "and CostId = ? limit 1"),
                                  {run.target.companyId, run.target.yearId, row.actId, row.costId})
                           .empty()) {
                // An account's balance in one cost centre does not stand for
                // its balance in another: each is looked for on its own.
                try {
                    masters::addCopiedOpBal(year, mst, who, row, open.today);
                    ++n;
                } catch (const db::Error& e) {
                    if (e.kind() == db::Error::Kind::Locked || !year.inTransaction())
                        throw;
                    run.errors << QStringLiteral("(Accounts op bal) ") + e.description() + QLatin1Char(' ')
                                      + QString::number(e.number()) + QLatin1Char(' ') + db::Error::source();
                    run.refusals << where + e.description();
                }
            }
            step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
        }
    }
    run.line(QStringLiteral("Opening Balance Merged : "), n);
}

} // namespace

void mergeTransactions(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst,
                       const TransactionChoice& choice, const OpenYear& open, maintenance::MaintenanceRun& frame)
{
    MergeRun staged = run;
    frame.step(QStringLiteral("year"), QStringLiteral("Opening Balance"), year, [&](maintenance::MaintenanceStep& step) {
        staged = run;
        if (choice.openingBalances)
            openingBalances(staged, src, year, mst, open, step);
        // The stock kinds' lines end with these two, whatever is ticked.
        staged.line(QString());
        staged.line(QStringLiteral("Accounts"));
    });
    run = staged;
}

} // namespace vv::merge
