/*
 * Builds the data file of the year before or after the open one and carries the open year's
 * closing figures into the next year as opening figures. A period is checked and turned into a
 * plan; generation works the plan off on a temporary copy, which takes the year's place when
 * complete, with a new OldMst row committed last. An existing next year can be carried into again,
 * straight in its own file. Both ways share the balance code, which writes the account rows first
 * and then sets account 13 from their sum. Company, open year, location and connections come from
 * the shared context.
 */
#include "services/yearend/yearend.h"

#include "common/context.h"
#include "common/libnum.h"
#include "platform/db/filecheck.h"
#include "platform/db/nextid.h"
#include "platform/db/onlinebackup.h"
#include "platform/db/transaction.h"
#include "platform/files/files.h"
#include "platform/ui/messages.h"
#include "services/balances/balances.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <cmath>
#include <map>
#include <memory>

namespace vv::yearend {

namespace {
const QString kLf = QStringLiteral("\n");

// Year first and zero padded, so comparing two such texts in SQL orders them as dates. The queries
// cut stored dates to their first 10 characters to match this form.
QString iso(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Whole hundredths, for testing an amount against zero without floating-point residue: 0.004 gives
// 0, 0.01 gives 1.
qint64 paise(double amount) { return std::llround(amount * 100.0); }

// The year file named in a row, in the program folder; refused when the
// stored name is no plain file name.
QString yearPath(const QString& dbName)
{
    if (!files::isPlainFileName(dbName))
        throw db::Error(db::Error::Kind::Other, 52, QStringLiteral("The year has no valid file name: \"%1\".").arg(dbName));
    return files::pathInFolder(ctx().gAppPath, dbName);
}

// Company 3 and year 12 give T312.sdb.
QString yearName(int companyId, int yearId)
{
    return QStringLiteral("T") + QString::number(companyId) + QString::number(yearId) + QStringLiteral(".sdb");
}

// The journal goes with the file: SQLite would take one left under this name as belonging to the
// next file created there. Files that do not exist are passed over silently.
void removeTemp(const QString& path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}
} // namespace

// Starts the day after the open year ends. With an open year to 31-Mar-2024 and no closing date
// this gives 01-Apr-2024 to 31-Mar-2025. A given closing date is taken as it is; checkYear refuses
// one before the start.
Period nextPeriod(const std::optional<QDate>& closeOn)
{
    const Context& c = ctx();
    return {c.gFinYrTo.addDays(1), closeOn ? *closeOn : c.gFinYrTo.addYears(1)};
}

// Ends the day before the open year starts: an open year from 01-Apr-2024 gives 01-Apr-2023 to
// 31-Mar-2024.
Period previousPeriod()
{
    const Context& c = ctx();
    return {c.gFinYrFrom.addYears(-1), c.gFinYrFrom.addDays(-1)};
}

QString periodCaption(const Period& p)
{
    // The C locale keeps the month names English whatever the language of the machine, as in "
    // 01-Apr-2024 To 31-Mar-2025" with its leading space.
    const QLocale en = QLocale::c();
    return QStringLiteral(" ") + en.toString(p.from, QStringLiteral("dd-MMM-yyyy")) + QStringLiteral(" To ")
           + en.toString(p.to, QStringLiteral("dd-MMM-yyyy"));
}

// Finds the year that starts the day after the open one ends, by its start date alone, so a next
// year with an unusual closing date is found too. A missing row and a missing file each show their
// own message and give nullopt; otherwise the result holds the path as found in the program
// folder.
std::optional<NextYear> nextYear()
{
    Context& c = ctx();
    const db::Recordset rs = c.gCnSys->query(
        QStringLiteral("Select OldId, DbName from OldMst where NewId = ? and substr(OldFrDt, 1, 10) = ? order by OldId"),
        {c.gNewId, iso(c.gFinYrTo.addDays(1))});
    if (rs.empty()) {
        ui::MsgBox(QStringLiteral("You had not yet generated next year.") + kLf
                       + QStringLiteral("Go to menu 'Main\\Generate Year' and generate next year & proceed"),
                   ui::vbExclamation, QStringLiteral("Validation Message"));
        return std::nullopt;
    }
    NextYear y;
    // Should several years start on that day, the lowest OldId is taken.
    y.yearId = static_cast<int>(rs.field(0, 0).toInt());
    y.dbName = rs.field(0, 1).toString().trimmed();
    // A stored name that is no plain file name is not looked for at all and is reported like a
    // missing file.
    const QString found = files::isPlainFileName(y.dbName) ? files::findInFolder(c.gAppPath, y.dbName) : QString();
    if (found.isEmpty()) {
        ui::MsgBox(QStringLiteral("File Name ") + y.dbName + QStringLiteral(" not found.") + kLf
                       + QStringLiteral("File has been deleted or renamed or removed by somebody.") + kLf
                       + QStringLiteral("If you have taken Backup then restore data from it. Or ") + kLf
                       + QStringLiteral("Goto Menu 'Main\\Generate Year' and generate next year once again"),
                   ui::vbExclamation, QStringLiteral("File search message"));
        return std::nullopt;
    }
    y.path = found;
    return y;
}

// Shows the reason itself when it returns false. Overwriting skips the search for overlapping
// years but not the test of the date order; a period of a single day passes.
bool checkYear(const Period& p, bool overwrite)
{
    if (p.to < p.from) {
        ui::MsgBox(QStringLiteral("Next year Period becomes less than zero."), ui::vbInformation,
                   QStringLiteral("Validation message"));
        return false;
    }
    if (overwrite)
        return true;
    // Any year of the company that shares a day with the period, including
    // one that starts before it and ends after it.
    const Context& c = ctx();
    // Two periods overlap when each starts no later than the other ends. A year ending 31-Mar-2025
    // therefore blocks a period starting 31-Mar-2025, but not one starting 01-Apr-2025.
    const db::Recordset rs = c.gCnSys->query(
        QStringLiteral("Select OldId from OldMst where NewId = ? and substr(OldFrDt, 1, 10) <= ? "
                       "and substr(OldToDt, 1, 10) >= ? limit 1"),
        {c.gNewId, iso(p.to), iso(p.from)});
    if (!rs.empty()) {
        ui::MsgBox(QStringLiteral("Can't generate. Year already generated."), ui::vbCritical,
                   QStringLiteral("Validation Message"));
        return false;
    }
    return true;
}

namespace {
// The row a generation keeps: with overwrite, a year of the company with the
// same dates (the lowest id).
std::optional<std::pair<int, QString>> keptRow(db::Connection& sys, const Period& p)
{
    // Both dates must match. A year with the same start but another end is not kept, and the plan
    // then gets a new id and name.
    const db::Recordset rs = sys.query(
        QStringLiteral("Select OldId, DbName from OldMst where NewId = ? and substr(OldFrDt, 1, 10) = ? "
                       "and substr(OldToDt, 1, 10) = ? order by OldId limit 1"),
        {ctx().gNewId, iso(p.from), iso(p.to)});
    if (rs.empty())
        return std::nullopt;
    return std::make_pair(static_cast<int>(rs.field(0, 0).toInt()), rs.field(0, 1).toString().trimmed());
}
} // namespace

// Only works out what a generation would do and writes no row or file itself. Nothing is reserved
// between this and generateYear, which therefore checks the id or the kept row again in its
// transaction.
GenerationPlan planGeneration(const Period& p, bool previous, bool overwrite)
{
    Context& c = ctx();
    GenerationPlan plan;
    plan.period = p;
    plan.previous = previous;
    if (overwrite) {
        if (const auto kept = keptRow(*c.gCnSys, p)) {
            plan.keepsRow = true;
            plan.yearId = kept->first;
            plan.dbName = kept->second;
        }
    }
    if (!plan.keepsRow) {
        plan.yearId = static_cast<int>(db::nextId(*c.gCnSys, QStringLiteral("OldMst"), QStringLiteral("OldId")));
        plan.dbName = yearName(c.gNewId, plan.yearId);
    }
    // Tells whether the year's file is there now. generateYear does not rely on it and searches
    // the folder again.
    plan.fileExists = files::isPlainFileName(plan.dbName) && !files::findInFolder(c.gAppPath, plan.dbName).isEmpty();
    return plan;
}

// The cost centres of the open company and location. The ascending order matters: carryBalanceRows
// adds the profit in the first one of the list.
std::vector<qint64> costCentres()
{
    const Context& c = ctx();
    std::vector<qint64> out;
    const db::Recordset rs = c.gCnMst->query(
        QStringLiteral("Select CostId from CostMst where NewId = ? and LocId = ? order by CostId"), {c.gNewId, c.gLocId});
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back(rs.field(i, 0).toInt());
    return out;
}

// Works on a .new file beside the target, so a failure before the replacement leaves the year's
// present file as it was. The file is put in place before a new row is committed, so the row never
// becomes visible ahead of its file.
void generateYear(const GenerationPlan& plan, bool replaceFile, const Carries& carries, maintenance::MaintenanceRun& run)
{
    Context& c = ctx();
    if (!c.gCnSys)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("The system file is not open."));
    // Held from the id's reading to the row's commit: no other generation
    // takes the id or writes the file meanwhile.
    db::Transaction sys(*c.gCnSys);
    // The plan may be stale by now. If it was made with id 8 and another workstation has since
    // added year 8, the id read here differs and the run stops before touching a file.
    if (plan.keepsRow) {
        const auto kept = keptRow(*c.gCnSys, plan.period);
        if (!kept || kept->first != plan.yearId)
            throw db::Error(db::Error::Kind::Other, 0,
                            QStringLiteral("The year was changed by another workstation meanwhile; try again."));
    } else {
        const qint64 id = db::nextId(*c.gCnSys, QStringLiteral("OldMst"), QStringLiteral("OldId"));
        if (id != plan.yearId)
            throw db::Error(db::Error::Kind::Other, 0,
                            QStringLiteral("Another workstation generated a year meanwhile; try again."));
    }
    // Throws on a name that is no plain file name, before anything in the folder is removed or
    // written.
    const QString target = yearPath(plan.dbName);
    const QString temp = target + QStringLiteral(".new");
    // Under this lock a temporary copy can only be what a cut-off run left.
    removeTemp(temp);
    const QString existing = files::findInFolder(c.gAppPath, plan.dbName);
    // With an existing file and no wish to replace it, that file is the source and keeps its
    // entries; otherwise the year starts from the empty-year file VXDATF.MDB, which is needed only
    // in this case.
    const bool keepFile = !existing.isEmpty() && !replaceFile;
    const QString source = keepFile ? existing : files::findInFolder(c.gAppPath, QStringLiteral("VXDATF.MDB"));
    if (source.isEmpty())
        throw db::Error(db::Error::Kind::Other, 53, QStringLiteral("File not found: VXDATF.MDB"));
    // Removes the temporary file and its journal on every exception from here to the replacement.
    // It is told to keep its hands off only once the replacement has returned.
    struct TempGuard {
        QString path;
        bool keep = false;
        ~TempGuard()
        {
            if (!keep)
                removeTemp(path);
        }
    } guard{temp};
    // A kept file is copied as committed (a journal a killed save left is
    // played back first); a save committed to it after the copy refuses the
    // replacement below, so none is lost.
    std::optional<quint32> copiedAt;
    if (keepFile) {
        copiedAt = db::copyCommitted(source, temp);
    } else {
        // copyFile answers with the reason as text, and an empty text means success.
        const QString why = files::copyFile(source, temp, false);
        if (!why.isEmpty())
            throw db::Error(db::Error::Kind::Other, 70, why);
    }
    maintenance::reachedMaintenanceStep(QStringLiteral("copied"));

    // Figures run forwards only, so a previous year gets none. The connection lives in this block
    // alone and is gone before the file is synced and moved.
    if (!plan.previous && (carries.balances || carries.stock || carries.bills)) {
        db::Connection next(temp);
        const std::vector<qint64> costs = costCentres();
        // The carries commit together: opening figures never stand half carried.
        run.step(QStringLiteral("carries"), QString(), next, [&](maintenance::MaintenanceStep& step) {
            if (carries.balances && !costs.empty()) {
                run.status(QStringLiteral("Updating Account Balances ..."));
                carryBalances(step, plan.yearId, costs);
            }
            if (carries.stock) {
                run.status(QStringLiteral("Updating Product Balances ..."));
                carryStock(step, plan.yearId, carries.rate, CarryTarget::NewFile);
            }
            if (carries.bills) {
                run.status(QStringLiteral("Updating Account Adjustments ..."));
                carryBills(step, CarryTarget::NewFile);
            }
        });
    }
    // The contents must be on the disk before the file takes the year's name; otherwise a power
    // cut could leave that name on a half-written file.
    if (!files::syncToDisk(temp))
        throw db::Error(db::Error::Kind::Other, 70, QStringLiteral("The file %1 could not be written to the disk.").arg(plan.dbName));
    maintenance::reachedMaintenanceStep(QStringLiteral("synced"));
    db::replaceDatabaseFile(temp, target, 5000, copiedAt);
    guard.keep = true;
    // Syncs the folder as well, since the new name is an entry in the folder and not part of the
    // file. This comes before the commit that makes a new row count.
    files::syncToDisk(c.gAppPath);
    maintenance::reachedMaintenanceStep(QStringLiteral("renamed"));
    // A kept row needs no change: it was matched by both dates, and its id and name are the
    // plan's.
    if (!plan.keepsRow)
        c.gCnSys->execute(QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName, OldRes1) "
                                         "VALUES (?, ?, ?, ?, ?, ?)"),
                          {plan.yearId, c.gNewId, plan.period.from, plan.period.to, plan.dbName, QStringLiteral("00")});
    sys.commit();
    maintenance::reachedMaintenanceStep(QStringLiteral("committed"));
}

// Writes directly into the next year's own file, unlike generateYear, and tells the stock and bill
// carries so through CarryTarget::YearInUse. With nothing to carry it returns before opening the
// file; balances count as nothing without a cost centre.
void carryAgain(const NextYear& next, const Carries& carries, const std::vector<qint64>& costIds,
                maintenance::MaintenanceRun& run)
{
    const bool balances = carries.balances && !costIds.empty();
    if (!balances && !carries.stock && !carries.bills)
        return;
    db::Connection cn(next.path);
    // Each step commits on its own (the balances in two: the rows, then the
    // balancing through account 13), so a failing step leaves those before it
    // done. Every step brings its rows to the open year's present figures
    // whatever a run before left, so the next run completes a cut-off one.
    if (balances) {
        run.status(QStringLiteral("Updating Account Balances ..."));
        run.step(QStringLiteral("balances"), QString(), cn,
                 [&](maintenance::MaintenanceStep& step) { carryBalanceRows(step, next.yearId, costIds); });
        // Has to follow the rows step, because it sums the rows that step wrote.
        run.step(QStringLiteral("balancing"), QString(), cn,
                 [&](maintenance::MaintenanceStep& step) { balanceCostCentres(step, next.yearId, costIds); });
        run.status(QStringLiteral("Account Balances Updated"));
    }
    if (carries.stock) {
        run.status(QStringLiteral("Updating Product Stock ..."));
        run.step(QStringLiteral("stock"), QString(), cn, [&](maintenance::MaintenanceStep& step) {
            carryStock(step, next.yearId, carries.rate, CarryTarget::YearInUse);
        });
        run.status(QStringLiteral("Product Stock Updated"));
    }
    if (carries.bills) {
        run.status(QStringLiteral("Updating Account Adjustments ..."));
        run.step(QStringLiteral("bills"), QString(), cn,
                 [&](maintenance::MaintenanceStep& step) { carryBills(step, CarryTarget::YearInUse); });
    }
}

namespace {

// Writes the year's automatic opening-balance rows ("Auto" prefix, dated the
// next year's first day), numbering on from the ids and numbers already there.
class AutoOpeningRows {
public:
    // Reads the next id and document number once and counts on in memory. Two objects must
    // therefore not insert in turns; the balancing creates its own only after the account rows are
    // written, and so numbers on behind them.
    AutoOpeningRows(db::Connection& next, int nextYearId)
        : next_(next), nextYearId_(nextYearId),
          nextBalId_(db::nextId(next, QStringLiteral("OpBal"), QStringLiteral("OpBalId")))
    {
        const Context& c = ctx();
        const db::Recordset rs = next.query(
            QStringLiteral("Select Max(DocNo) from OpBal where NewId = ? and OldId = ? and upper(trim(DocPref)) = 'AUTO'"),
            {c.gNewId, nextYearId});
        // Max without matching rows still returns one row, holding null, so the null test is what
        // starts the numbering at 1. A highest number of 7 continues with 8.
        docNo_ = rs.empty() || rs[0].isNull() ? qint64(1) : rs[0].toInt() + 1;
        docDate_ = c.gFinYrFrom.addYears(1);
        stts_ = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    }
    // Uses up one id and one number per call: starting at 41 and 8, the second row gets 42 and 9.
    void insert(qint64 act, qint64 cost, double amount)
    {
        const Context& c = ctx();
        next_.execute(QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, UserId, SttsId, DocPref, "
                                     "DocNo, DocDate, ActId, OpAmt, OpRmk, OpExt) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                      {nextBalId_++, c.gNewId, nextYearId_, c.gLocId, cost, c.gUserId, stts_, QStringLiteral("Auto"),
                       docNo_++, docDate_, act, amount, QString(), QString()});
    }
    QDate docDate() const { return docDate_; }

private:
    // Only a reference, so the connection must outlive this object.
    db::Connection& next_;
    int nextYearId_;
    qint64 nextBalId_;
    qint64 docNo_ = 1;
    QDate docDate_;
    QString stts_;
};

} // namespace

// Both parts run within the step passed in, so in a new file the rows and their balancing belong
// to one step. The order is fixed, as the second part sums what the first wrote.
void carryBalances(maintenance::MaintenanceStep& step, int nextYearId, const std::vector<qint64>& costIds)
{
    carryBalanceRows(step, nextYearId, costIds);
    balanceCostCentres(step, nextYearId, costIds);
}

// Brings the next year's rows in line with the open year's closing balances, for each carried
// account in each cost centre: a missing row is inserted, an existing one updated, and a zero
// balance removes it. Running it again therefore does not add the amounts twice.
void carryBalanceRows(maintenance::MaintenanceStep& step, int nextYearId, const std::vector<qint64>& costIds)
{
    Context& c = ctx();
    db::Connection& next = step.cn;
    if (costIds.empty())
        return;
    // Balance-sheet accounts; 13 is set by the balancing, 14 holds the stock
    // value typed by hand, so neither is carried.
    std::vector<std::pair<qint64, bool>> accounts;  // id, capital (group 1)
    {
        // Accounts in income, expense, sales and purchase groups are left out, so their totals do
        // not become opening balances. A group without a type counts as an empty text and is
        // carried; an account whose group does not exist drops out through the join.
        const db::Recordset rs = c.gCnMst->query(
            QStringLiteral("Select a.ActId, a.ActGrpId from ActMst a join ActGrpMst g on g.ActGrpId = a.ActGrpId "
                           "where a.NewId = ? and upper(trim(IfNull(g.ActGrpType, ''))) not in ('INCO', 'EXPN', 'SALE', 'PURC') "
                           "and a.ActId not in (13, 14) order by a.ActId"),
            {c.gNewId});
        for (size_t i = 0; i < rs.size(); ++i)
            accounts.emplace_back(rs.field(i, 0).toInt(), rs.field(i, 1).toInt() == 1);
    }
    // Stays 0 when the settings file is not open or has no row for the open year.
    double profit = 0;
    if (c.gCnSet) {
        const db::Recordset rs = c.gCnSet->query(
            QStringLiteral("Select Prof from StkSet where NewId = ? and OldId = ? order by StkSetId limit 1"),
            {c.gNewId, c.gYearId});
        if (!rs.empty())
            profit = rs.field(0, 0).toDouble();
    }
    const auto balances =
        balances::balancesByCostCentre(*c.gCnYear, c.gFinYrTo, QStringLiteral("CL"), c.gNewId, c.gYearId, costIds);

    // The next year's rows by account and cost centre.
    std::map<std::pair<qint64, qint64>, std::vector<qint64>> rows;
    // Collected before any change. The prefix is not looked at, so a row entered under another
    // prefix is updated or removed just like an automatic one. The order by id puts the lowest id
    // first in each list, and that is the row the update keeps.
    next.forEach(QStringLiteral("Select OpBalId, ActId, CostId from OpBal where NewId = ? and OldId = ? "
                                "and ActId not in (13, 14) order by OpBalId"),
                 {c.gNewId, nextYearId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     rows[{r[1].toInt(), r[2].toInt()}].push_back(r[0].toInt());
                     return true;
                 });
    AutoOpeningRows autoRows(next, nextYearId);
    const auto insertRow = [&](qint64 act, qint64 cost, double amount) { autoRows.insert(act, cost, amount); };

    // The profit goes to capital once, in the lowest cost centre.
    const qint64 profitCost = costIds.front();
    step.chunks(accounts.size(), [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const auto [act, capital] = accounts[i];
            for (const qint64 cost : costIds) {
                const auto& byAct = balances.at(cost);
                const auto it = byAct.find(act);
                // An account without an entry in this cost centre counts as zero, which also
                // clears a row left from an earlier carry.
                double amount = it == byAct.end() ? 0.0 : it->second;
                if (capital && cost == profitCost)
                    amount += profit;
                // Rounded before the zero test, so the test sees the amount that would be stored.
                amount = RoundNum(amount, 2);
                const auto found = rows.find({act, cost});
                if (paise(amount) == 0) {
                    if (found != rows.end())
                        for (const qint64 id : found->second)
                            next.execute(QStringLiteral("Delete from OpBal where OpBalId = ?"), {id});
                    continue;
                }
                if (found == rows.end()) {
                    insertRow(act, cost, amount);
                    continue;
                }
                // One row per account and cost centre remains. With rows 12, 30 and 31 for the
                // same pair, 12 takes the amount and the other two are deleted, since the
                // balancing would add them in again. The kept row retains its prefix and number.
                next.execute(QStringLiteral("Update OpBal set LocId = ?, DocDate = ?, ActId = ?, OpAmt = ?, OpRmk = '', "
                                            "OpExt = '', UserId = ?, CostId = ? where OpBalId = ?"),
                             {c.gLocId, autoRows.docDate(), act, amount, c.gUserId, cost, found->second.front()});
                for (size_t k = 1; k < found->second.size(); ++k)
                    next.execute(QStringLiteral("Delete from OpBal where OpBalId = ?"), {found->second[k]});
            }
        }
    });

}

// Works from the rows in the next year's file, not from the open year. If the others in a cost
// centre come to 1500.00 and -1200.00, the sum is 300.00 and account 13 gets -300.00, which brings
// the cost centre to zero.
void balanceCostCentres(maintenance::MaintenanceStep& step, int nextYearId, const std::vector<qint64>& costIds)
{
    Context& c = ctx();
    db::Connection& next = step.cn;
    AutoOpeningRows autoRows(next, nextYearId);
    const auto insertRow = [&](qint64 act, qint64 cost, double amount) { autoRows.insert(act, cost, amount); };
    // Account 13 takes minus the rest of its cost centre.
    for (const qint64 cost : costIds) {
        // Only account 13 is left out, so the stock value in account 14 counts although it is not
        // carried. SQLite's total gives 0.0 rather than null when no row matches.
        const db::Recordset s = next.query(
            QStringLiteral("Select total(OpAmt) from OpBal where NewId = ? and CostId = ? and ActId <> 13"), {c.gNewId, cost});
        const double sum = RoundNum(s.empty() ? 0.0 : s[0].toDouble(), 2);
        if (paise(sum) == 0)
            continue;
        // An account 13 row already there is reused, the lowest id first, so a repeated run
        // changes its amount instead of adding another row.
        const db::Recordset row = next.query(
            QStringLiteral("Select OpBalId from OpBal where NewId = ? and CostId = ? and ActId = 13 order by OpBalId limit 1"),
            {c.gNewId, cost});
        if (row.empty())
            insertRow(13, cost, -sum);
        else
            next.execute(QStringLiteral("Update OpBal set OpAmt = ? where OpBalId = ?"), {-sum, row.field(0, 0).toInt()});
    }
}

} // namespace vv::yearend
