#include "services/merge/transactions.h"

#include "services/masters/openbal/openbal.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "common/libnum.h"
#include "platform/db/error.h"
#include "services/merge/documents.h"
#include "services/merge/namemap.h"
#include "services/merge/vouchers.h"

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
            row.costId = static_cast<int>(run.v().opening.fixedCost.value_or(costs.remap(rs.field(i, 2).toInt())));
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

const NameTable kPrd{QStringLiteral("PrdMst"), QStringLiteral("PrdId"), QStringLiteral("PrdName"), true};
const NameTable kUnitAny{QStringLiteral("UnitMst"), QStringLiteral("UnitId"), QStringLiteral("UnitName"), false};
const NameTable kGdnAny{QStringLiteral("GdnMst"), QStringLiteral("GdnId"), QStringLiteral("GdnName"), false};

// Opening stock through the opening-stock save, which writes each row with
// its batch and its opening movement, one row at a time.
void openingStock(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                  maintenance::MaintenanceStep& step)
{
    maintenance::reachedMaintenanceStep(QStringLiteral("year OpStk"));
    const OpeningVariant& v = run.v().opening;
    qint64 n = 0;
    if (run.sourceFrom >= open.from && run.sourceFrom <= open.to) {
        const NameMap prds(mst, run.target.companyId, src.masters(), kPrd);
        const NameMap units(mst, run.target.companyId, src.masters(), kUnitAny);
        const NameMap gdns(mst, run.target.companyId, src.masters(), kGdnAny);
        const NameMap costs(mst, run.target.companyId, src.masters(), kCostAny);
        const QString file = QFileInfo(src.yearFile().path()).fileName();
        const db::Recordset rs = src.yearFile().query(
            QStringLiteral("select OpStkId, PrdId, UnitId, GdnId, CostId, Qty, Rate, PrdExt1, PrdExt2, PrdExt3, "
                           "PrdExt4, PrdExt5, Rmk, TaxType, TaxRate, TaxVal, Rate1, Rate2, Rate3, Rate4, Rate5, BasQty, BasRate "
                           "from OpStk where NewId = ? and OldId = ? and DocId = ? and RefId = 1 order by OpStkId"),
            {run.sourceCompany, run.sourceYear, v.stockKind});
        FinYear fy;
        fy.from = open.from;
        fy.to = open.to;
        itemdocs::ItemDocWriter writer(year, mst, fy);
        step.progress(0, static_cast<int>(rs.size()));
        for (size_t i = 0; i < rs.size(); ++i) {
            auto text = [&](int col) { return rs.field(i, col).toString(); };
            const qint64 srcId = rs.field(i, 0).toInt();
            const QString where = QStringLiteral("Opening Stock (") + file + QStringLiteral(", OpStk ")
                                  + QString::number(srcId) + QStringLiteral("): ");
            itemdocs::OpeningLine l;
            l.PrdId = prds.remap(rs.field(i, 1).toInt());
            l.UnitId = static_cast<int>(units.remap(rs.field(i, 2).toInt()));
            l.Qty = rs.field(i, 5).toDouble();
            l.Rate = rs.field(i, 6).toDouble();
            l.PrdExt1 = text(7);
            l.PrdExt2 = text(8);
            l.PrdExt3 = text(9);
            l.PrdExt4 = text(10);
            l.PrdExt5 = text(11);
            l.Rmk = text(12);
            l.BasQty = v.baseCopied ? rs.field(i, 21).toDouble() : l.Qty;
            l.BasRate = v.baseCopied ? rs.field(i, 22).toDouble() : l.Rate;
            if (v.ratesAndTax) {
                l.TaxType = text(13);
                l.TaxRate = rs.field(i, 14).toDouble();
                l.TaxVal = rs.field(i, 15).toDouble();
                l.Rate1 = rs.field(i, 16).toDouble();
                l.Rate2 = rs.field(i, 17).toDouble();
                l.Rate3 = rs.field(i, 18).toDouble();
                l.Rate4 = rs.field(i, 19).toDouble();
                l.Rate5 = rs.field(i, 20).toDouble();
            }
            if (l.PrdId == 0) {
                run.refusals << where + QStringLiteral("product ") + quoted(prds.sourceName(rs.field(i, 1).toInt()))
                                    + QStringLiteral(" not found in this company.");
            } else if (l.UnitId == 0) {
                run.refusals << where + QStringLiteral("unit ") + quoted(units.sourceName(rs.field(i, 2).toInt()))
                                    + QStringLiteral(" not found in this company.");
            } else if (year.query(QStringLiteral("select 1 from OpStk where NewId = ? and OldId = ? and PrdId = ? and "
                                                 "coalesce(PrdExt1, '') = ? and coalesce(PrdExt2, '') = ? limit 1"),
                                  {run.target.companyId, run.target.yearId, l.PrdId, l.PrdExt1, l.PrdExt2})
                           .empty()) {
                // A product's stock is one row per batch and expiry: a second
                // batch of the product is a row of its own.
                l.SrNo = static_cast<int>(
                    year.query(QStringLiteral("select coalesce(max(SrNo), 0) + 1 from OpStk"))[0].toInt());
                itemdocs::OpeningEntry e;
                e.NewId = run.target.companyId;
                e.OldId = run.target.yearId;
                e.LocId = run.target.locId;
                e.GdnId = v.fixedGodown.value_or(gdns.remap(rs.field(i, 3).toInt()));
                e.CostId = v.fixedCost.value_or(costs.remap(rs.field(i, 4).toInt()));
                e.UserId = run.target.userId;
                e.yearStart = open.from;
                e.lines.push_back(l);
                const itemdocs::OpeningSaveResult r = writer.saveOpening(e, *v.profile(), nullptr);
                if (!year.inTransaction())
                    throw db::Error(db::Error::Kind::Other, 0, r.message);
                if (r.ok()) {
                    ++n;
                    if (!r.afterCommit.message.isEmpty())
                        run.errors << QStringLiteral("(Op Stk) ") + r.afterCommit.message;
                } else {
                    if (r.status != itemdocs::SaveResult::Status::Refused)
                        run.errors << QStringLiteral("(Op Stk) ") + r.message;
                    run.refusals << where + r.message;
                }
            }
            step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
        }
    }
    run.line(QStringLiteral("Opening Stock Merged : "), n);
}

// Stock shortage and excess vouchers through the stock-only save. A voucher
// is copied when the open year has none of its kind and number with the
// same prefix, trimmed and upper-cased; its lines are numbered from 1.
qint64 stockVouchers(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const std::vector<int>& kinds, const QString& caption, maintenance::MaintenanceStep& step)
{
    maintenance::reachedMaintenanceStep(QStringLiteral("year SF1 ") + caption);
    const NameMap prds(mst, run.target.companyId, src.masters(), kPrd);
    const NameMap units(mst, run.target.companyId, src.masters(), kUnitAny);
    const NameTable gdnT{QStringLiteral("GdnMst"), QStringLiteral("GdnId"), QStringLiteral("GdnName"), true};
    const NameTable costT{QStringLiteral("CostMst"), QStringLiteral("CostId"), QStringLiteral("CostName"), true};
    const NameMap gdns(mst, run.target.companyId, src.masters(), gdnT);
    const NameMap costs(mst, run.target.companyId, src.masters(), costT);
    const NameMap accts(mst, run.target.companyId, src.masters(), kAct);
    const QString file = QFileInfo(src.yearFile().path()).fileName();
    FinYear fy;
    fy.from = open.from;
    fy.to = open.to;
    itemdocs::ItemDocWriter writer(year, mst, fy);
    qint64 n = 0;
    for (const int kind : kinds) {
        const db::Recordset rs = src.yearFile().query(
            QStringLiteral("select SF1Id, DocPrefix, DocNo, DocDate, GdnId, CostId, PartyId, SManId, LinkId from SF1 "
                           "where NewId = ? and OldId = ? and DocId = ? and DocDate >= ? and DocDate <= ? "
                           "order by SF1Id"),
            {run.sourceCompany, run.sourceYear, kind, open.from, open.to});
        step.progress(0, static_cast<int>(rs.size()));
        for (size_t i = 0; i < rs.size(); ++i) {
            const qint64 srcId = rs.field(i, 0).toInt();
            itemdocs::ItemDoc d;
            d.NewId = run.target.companyId;
            d.OldId = run.target.yearId;
            d.LocId = run.target.locId;
            d.UserId = run.target.userId;
            d.SttsId = open.sttsId;
            d.DocId = kind;
            d.DocPref = rs.field(i, 1).toString();
            d.DocNo = rs.field(i, 2).toInt();
            d.DocDate = rs.field(i, 3).toDate();
            d.GdnId = run.v().stockVouchers.fixedGodown.value_or(gdns.remap(rs.field(i, 4).toInt()));
            d.CostId = run.v().stockVouchers.fixedCost.value_or(costs.remap(rs.field(i, 5).toInt()));
            // The party found by name (0 when the company has none of that
            // name); the salesman and link as the source holds them.
            d.Act1Id = accts.remap(rs.field(i, 6).toInt());
            d.SManId = run.v().stockVouchers.keepsSalesman ? rs.field(i, 7).toInt() : 0;
            d.LinkId = rs.field(i, 8).toInt();
            const QString what = caption + QLatin1Char(' ') + (d.DocPref.isEmpty() ? QString() : d.DocPref + QLatin1Char('/'))
                                 + QString::number(d.DocNo) + QStringLiteral(" (") + file + QStringLiteral(", SF1 ")
                                 + QString::number(srcId) + QStringLiteral("): ");
            if (!year.query(QStringLiteral("select 1 from SF1 where NewId = ? and OldId = ? and DocId = ? and DocNo = ? "
                                           "and upper(trim(coalesce(DocPrefix, ''))) = upper(trim(?)) limit 1"),
                            {d.NewId, d.OldId, kind, d.DocNo, d.DocPref})
                     .empty()) {
                step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
                continue;
            }
            QString refusal;
            int srNo = 0;
            src.yearFile().scan(
                QStringLiteral("select l.PrdId, l.Qty, l.UnitId, l.Rate, l.PGdnId, "
                               "(select e.RgEntNo from PrdEntDet m join PrdEnt e on e.PrdEntId = m.PrdEntId where m.SF2Id = l.SF2Id limit 1), "
                               "(select e.RgPgNo from PrdEntDet m join PrdEnt e on e.PrdEntId = m.PrdEntId where m.SF2Id = l.SF2Id limit 1) "
                               "from SF2 l where l.SF1Id = ? order by l.SF2Id"),
                {srcId}, [&](const db::Connection::RowView& r) {
                    itemdocs::ItemLine l;
                    l.SrNo = ++srNo;
                    l.PrdId = prds.remap(r.integer(0));
                    l.Qty = r.real(1);
                    l.UnitId = static_cast<int>(units.remap(r.integer(2)));
                    l.Rate = r.real(3);
                    // Each line in its own godown, found by name.
                    l.PGdnId = run.v().stockVouchers.fixedGodown.value_or(gdns.remap(r.integer(4)));
                    l.RgEntNo = r.text(5);
                    l.RgPgNo = r.text(6);
                    if (refusal.isEmpty() && l.PrdId == 0)
                        refusal = QStringLiteral("product ") + quoted(prds.sourceName(r.integer(0)))
                                  + QStringLiteral(" not found in this company.");
                    if (refusal.isEmpty() && l.UnitId == 0)
                        refusal = QStringLiteral("unit ") + quoted(units.sourceName(r.integer(2)))
                                  + QStringLiteral(" not found in this company.");
                    d.lines.push_back(l);
                    return true;
                });
            if (!refusal.isEmpty()) {
                run.refusals << what + refusal;
            } else {
                const itemdocs::SaveResult r = writer.save(d, itemdocs::stockVoucherProfile(kind));
                if (!year.inTransaction())
                    throw db::Error(db::Error::Kind::Other, 0, r.message);
                if (r.ok()) {
                    ++n;
                } else {
                    if (r.status != itemdocs::SaveResult::Status::Refused)
                        run.errors << QStringLiteral("(Validating 4th Part) ") + r.message;
                    run.refusals << what + r.message;
                }
            }
            step.progress(static_cast<int>(i + 1), static_cast<int>(rs.size()));
        }
    }
    return n;
}

} // namespace

std::vector<int> runKinds(db::Connection& definitions, const QString& docType, const RunVariant& variant)
{
    std::vector<int> out;
    QString list;
    for (const int m : variant.modules)
        list += (list.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(m);
    const QString code = docType.trimmed().toUpper();
    const QString test = variant.untrimmedTypes.contains(code) ? QStringLiteral("DocType = ? COLLATE NOCASE")
                                                               : QStringLiteral("upper(trim(DocType)) = ?");
    definitions.scan(QStringLiteral("select DocId from DocIdDef where MdlId in (select value from json_each(?)) and ")
                         + test + QStringLiteral(" order by DocIdDefId"),
                     {QStringLiteral("[") + list + QStringLiteral("]"), code},
                     [&](const db::Connection::RowView& r) {
                         out.push_back(static_cast<int>(r.integer(0)));
                         return true;
                     });
    return out;
}

std::vector<int> mergeKinds(db::Connection& definitions, const QString& docType)
{
    return runKinds(definitions, docType, mergeVariant());
}

void mergeTransactions(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst,
                       const TransactionChoice& choice, const OpenYear& open, maintenance::MaintenanceRun& frame)
{
    MergeRun staged = run;
    // Each ticked kind clears the status line and shows its caption as it
    // begins; opening stock shows its caption once it has run.
    frame.step(QStringLiteral("year"), QString(), year, [&](maintenance::MaintenanceStep& step) {
        staged = run;
        // Challans and GRNs first, so a bill names the copy of its source.
        CopiedDocuments copied;
        for (const DocumentKind& k : choice.documents) {
            frame.status(documentStatusCaption(k.type));
            staged.line(documentCaption(k.type) + QStringLiteral(" Merged : "),
                        copyDocuments(staged, src, year, mst, open, k, staged.v().documents, copied, step));
        }
        if (choice.openingBalances) {
            frame.status(QStringLiteral("Opening Balance"));
            openingBalances(staged, src, year, mst, open, step);
        }
        if (choice.openingStock) {
            frame.status(QString());
            openingStock(staged, src, year, mst, open, step);
            frame.status(QStringLiteral("Opening Stock"));
        }
        if (choice.quotations) {
            frame.status(QStringLiteral("Quotation"));
            staged.line(QStringLiteral("Quotation Stock Merged : "),
                        copyQuotations(staged, src, year, mst, open, staged.v().documents, step));
        }
        // A kind the definitions do not name writes its line with 0.
        if (choice.excessStock) {
            frame.status(QStringLiteral("Excess of Stock"));
            staged.line(QStringLiteral("Excess of Stock Merged : "),
                        stockVouchers(staged, src, year, mst, open, choice.excessKinds, QStringLiteral("Excess of Stock"), step));
        }
        if (choice.shortageStock) {
            frame.status(QStringLiteral("Shortage of Stock"));
            staged.line(QStringLiteral("Shortage of Stock Merged : "),
                        stockVouchers(staged, src, year, mst, open, choice.shortageKinds,
                                      QStringLiteral("Shortage of Stock"), step));
        }
        // The stock kinds' lines end with these two, whatever is ticked.
        staged.line(QString());
        staged.line(QStringLiteral("Accounts"));
        for (size_t g = 0; g < choice.accounting.size(); ++g) {
            if (choice.accounting[g]) {
                const VoucherGroup& group = voucherGroups()[g];
                frame.status(group.caption);
                staged.line(group.logText, mergeVouchers(staged, src, year, mst, open, group, step));
            }
        }
    });
    run = staged;
}

} // namespace vv::merge
