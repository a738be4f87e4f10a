/*
 * Loads, totals and rewrites the opening balance rows of one cost centre, keeping the bill-wise
 * opening items of its party accounts in step. OpBal holds signed amounts, which loadOpBal splits
 * into a positive amount and a credit flag and saveOpBal joins again. Totals are worked in whole
 * paise by calOpTotals, which saveOpBal calls on the very rows it writes to get the balancing row.
 * An opening item names no cost centre, so saving one cost centre also hands over the same
 * parties' rows of the others. saveOpBal returns its items for the caller to adjust, whereas
 * addCopiedOpBal adds one row and settles its item at once.
 */
#include "services/masters/openbal/openbal.h"

#include "platform/db/savepoint.h"

#include "platform/db/transaction.h"

#include <QRegularExpression>
#include <limits>
#include <map>
#include <unordered_set>

namespace vv::masters {

namespace {

// Group types that are no party: their rows carry no bill-wise item.
const QString kNotParty = QStringLiteral("('CASH', 'BANK', 'INCO', 'EXPN', 'SALE', 'PURC')");

// The masters file joined to the year file for the length of one read.
class AttachedMasters : public db::Attachment {
public:
    // The alias opm is the schema name written into the join of loadOpBal, so the two change
    // together.
    AttachedMasters(db::Connection& year, db::Connection& mst) : db::Attachment(year, mst.path(), QStringLiteral("opm")) {}
};

// An account whose group row is missing drops out of the inner join and is no party here, unlike
// in addCopiedOpBal.
std::unordered_set<qint64> partyAccounts(db::Connection& mst, int companyId)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT a.ActId FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                                                      "WHERE a.NewId = ? AND g.ActGrpType NOT IN ")
                                           + kNotParty,
                                       {companyId});
    std::unordered_set<qint64> out;
    for (size_t i = 0; i < rs.size(); ++i)
        out.insert(rs.field(i, 0).toInt());
    return out;
}

// The column name goes into the SQL text because a placeholder can only stand for a value, so
// callers pass fixed names and the searched text stays bound. Of several matches the lowest ActId
// wins.
std::optional<OpAccount> accountWhere(db::Connection& mst, const QString& col, int companyId, const QString& value)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT ActId, ActUsrCode1, ActName FROM ActMst WHERE NewId = ? AND "
                                                      "upper(trim(coalesce(%1, ''))) = ? ORDER BY ActId LIMIT 1")
                                           .arg(col),
                                       {companyId, value.trimmed().toUpper()});
    if (rs.empty())
        return std::nullopt;
    return OpAccount{rs.field(0, 0).toInt(), rs.field(0, 1).toString(), rs.field(0, 2).toString()};
}

// The caller supplies the id, as saveOpBal numbers a whole run of rows from one reading of the
// maximum. The amount arrives signed, below zero for a credit, and is rounded to two decimals
// here.
void insertRow(db::Connection& year, const OpBalWho& who, qint64 id, int costId, qint64 actId, double amount,
               const QString& remark)
{
    year.execute(QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, UserId, SttsId, DocPref, DocNo, "
                                "DocDate, ActId, OpAmt, OpRmk) VALUES (?, ?, ?, ?, ?, ?, ?, '', 0, ?, ?, ?, ?)"),
                 {id, who.companyId, who.yearId, who.locId, costId, who.userId, who.sttsId, who.yearFrom, actId,
                  billwise::round2(amount), remark});
}

} // namespace

// Running it again adds nothing, because each account is looked up first. The lookup goes by ActId
// alone: a row already holding the id is kept as it is, whatever its company or name.
void ensureOpSysActs(db::Connection& mst, const OpBalWho& who)
{
    struct SysAct {
        qint64 id;
        const char* name;
        const char* code;
    };
    const SysAct acts[] = {{ClStkActId, "Closing Stock Value", "CLSTK"},
                           {OpDiffActId, "Opening Balance Difference", "OPBDIF"}};
    db::Transaction tx(mst);
    for (const SysAct& a : acts) {
        if (!mst.query(QStringLiteral("SELECT 1 FROM ActMst WHERE ActId = ?"), {a.id}).empty())
            continue;
        mst.execute(QStringLiteral("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, "
                                   "ActUsrCode1, ActUsrCode2, Mstts, UserId) VALUES (?, ?, ?, ?, ?, 'ASST', 19, ?, 0, 0, ?)"),
                    {a.id, who.companyId, who.yearId, who.locId, QString::fromLatin1(a.name), QString::fromLatin1(a.code),
                     who.userId});
    }
    tx.commit();
}

// CostId as second sort key keeps cost centres of the same name in a fixed order.
std::vector<OpCost> listOpCosts(db::Connection& mst, int companyId, int locId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("SELECT CostId, CostName FROM CostMst WHERE NewId = ? AND LocId = ? ORDER BY CostName, CostId"),
        {companyId, locId});
    std::vector<OpCost> out;
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({static_cast<int>(rs.field(i, 0).toInt()), rs.field(i, 1).toString()});
    return out;
}

// Of several cost centres with the same name the lowest id is returned.
int findOpCost(db::Connection& mst, int companyId, int locId, const QString& name)
{
    const db::Recordset rs = mst.query(QStringLiteral("SELECT CostId FROM CostMst WHERE NewId = ? AND LocId = ? AND "
                                                      "upper(trim(coalesce(CostName, ''))) = ? ORDER BY CostId LIMIT 1"),
                                       {companyId, locId, name.trimmed().toUpper()});
    return rs.empty() ? 0 : static_cast<int>(rs[0].toInt());
}

std::vector<OpAccount> listOpAccounts(db::Connection& mst, int companyId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("SELECT ActId, ActUsrCode1, ActName FROM ActMst WHERE NewId = ? ORDER BY upper(ActName), ActId"), {companyId});
    std::vector<OpAccount> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back({rs.field(i, 0).toInt(), rs.field(i, 1).toString(), rs.field(i, 2).toString()});
    return out;
}

std::optional<OpAccount> findOpAccountByCode(db::Connection& mst, int companyId, const QString& code)
{
    return accountWhere(mst, QStringLiteral("ActUsrCode1"), companyId, code);
}

std::optional<OpAccount> findOpAccountByName(db::Connection& mst, int companyId, const QString& name)
{
    return accountWhere(mst, QStringLiteral("ActName"), companyId, name);
}

// The left join keeps a balance whose account is no longer in the masters file, so it still
// reaches the grid. Accounts 13 and 14 stand as literals in both queries and must agree with
// OpDiffActId and ClStkActId.
OpLoaded loadOpBal(db::Connection& year, db::Connection& mst, const OpBalWho& who, int costId)
{
    OpLoaded out;
    // Declared ahead of the query because the join names opm, and kept as a local so that it lasts
    // until the rows are read.
    AttachedMasters attached(year, mst);
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT b.ActId, a.ActUsrCode1, a.ActName, b.OpAmt, b.OpRmk FROM OpBal b "
                       "LEFT JOIN opm.ActMst a ON a.ActId = b.ActId "
                       "WHERE b.NewId = ? AND b.OldId = ? AND b.CostId = ? AND b.ActId NOT IN (13, 14) ORDER BY b.OpBalId"),
        {who.companyId, who.yearId, costId});
    out.rows.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i) {
        // The sign becomes the flag: -250.50 loads as 250.50 with credit set, and zero loads as a
        // debit.
        const double amt = rs.field(i, 3).toDouble();
        out.rows.push_back({rs.field(i, 0).toInt(), rs.field(i, 1).toString(), rs.field(i, 2).toString(), std::abs(amt),
                            amt < 0, rs.field(i, 4).toString()});
    }
    const db::Recordset st = year.query(
        QStringLiteral("SELECT sum(OpAmt) FROM OpBal WHERE NewId = ? AND OldId = ? AND CostId = ? AND ActId = 14"),
        {who.companyId, who.yearId, costId});
    // A sum over no rows still yields one row holding null, so the null test is what tells "no
    // stock row" from a stock value of zero.
    if (!st.empty() && !st[0].isNull())
        out.stockValue = st[0].toDouble();
    return out;
}

// Null from the sum means no stock rows, and is passed on as nullopt so that the caller can tell
// it from stock worth nothing.
std::optional<double> openingStockValue(db::Connection& year, int companyId, int yearId)
{
    const db::Recordset rs =
        year.query(QStringLiteral("SELECT sum(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ?"), {companyId, yearId});
    if (rs.empty() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toDouble();
}

// Debits of 1000.00, credits of 1500.00 and stock of 200.00 give 150000 - (100000 + 20000) = 30000
// paise, a diff of 300.00. Posted as a debit, it brings both sides to 1500.00. The stock value
// counts in diff but is not part of t.dr.
OpTotals calOpTotals(const std::vector<OpRow>& rows, double stockValue)
{
    // Summed without wrapping: a figure too large to keep (refused when its
    // box is left) may stand in a box while the totals are shown.
    qint64 dr = 0, cr = 0;
    for (const OpRow& r : rows) {
        qint64& side = r.credit ? cr : dr;
        side = billwise::addPaise(side, billwise::paise(r.amount));
    }
    const qint64 debits = billwise::addPaise(dr, billwise::paise(stockValue));
    OpTotals t;
    t.dr = dr / 100.0;
    t.cr = cr / 100.0;
    // The smallest qint64 has no positive counterpart and negating it would overflow, so the
    // largest value takes its place.
    t.diff = billwise::addPaise(cr, debits == std::numeric_limits<qint64>::min() ? std::numeric_limits<qint64>::max()
                                                                                 : -debits)
             / 100.0;
    return t;
}

double typedAmount(const QString& text)
{
    // Every part is optional, so the pattern matches any text and may capture nothing. "1,200"
    // gives 1 since the comma ends the number, and "-5" gives 0 since a sign is not accepted.
    static const QRegularExpression lead(QStringLiteral("^\\s*(\\d*\\.?\\d*)"));
    const QString n = lead.match(text).captured(1);
    return n.isEmpty() || n == QStringLiteral(".") ? 0 : n.toDouble();
}

// Document id and number are the same for every opening item, so only party and direction tell
// apart two items of one company, year and location. The amount is made positive because the
// direction sits in ownEffect.
billwise::DocIdentity openingItem(const OpBalWho& who, qint64 actId, bool credit, double amount, const QDate& dueDate)
{
    billwise::DocIdentity d;
    d.companyId = who.companyId;
    d.yearId = who.yearId;
    d.locId = who.locId;
    d.docId = -1;
    d.docNo = 0;
    d.docDate = who.yearFrom;
    d.dueDate = dueDate;
    d.file1Id = 0;
    d.actId = actId;
    d.ownEffect = credit ? billwise::Credit : billwise::Debit;
    d.listEffect = billwise::otherEffect(d.ownEffect);
    d.amount = std::abs(amount);
    return d;
}

// With credits of 300.00 already stored for a party, a copied -200.00 adds its own row and makes
// the credit item 500.00.
bool addCopiedOpBal(db::Connection& year, db::Connection& mst, const OpBalWho& who, const OpBalCopy& row,
                    const QDate& dueDate)
{
    bool party = false;
    db::allOrNothing(year, QStringLiteral("opbal_copy"), [&] {
        const bool credit = row.amount < 0;
        // Read before the insert, or the new row would be counted twice in the item. The sum spans
        // every cost centre of the year, as the item does, and takes only rows on the same side.
        const double before = year.query(QStringLiteral("SELECT coalesce(sum(abs(OpAmt)), 0) FROM OpBal WHERE NewId = ? AND "
                                                        "OldId = ? AND ActId = ? AND (OpAmt < 0) = ?"),
                                         {who.companyId, who.yearId, row.actId, credit})[0]
                                  .toDouble();
        const db::Recordset maxId = year.query(QStringLiteral("SELECT coalesce(max(OpBalId), 0) + 1 FROM OpBal"));
        year.execute(QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, UserId, SttsId, DocPref, DocNo, "
                                    "DocDate, ActId, OpAmt, OpRmk, OpExt) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
                     {maxId[0].toInt(), who.companyId, who.yearId, who.locId, row.costId, who.userId, who.sttsId,
                      row.docPref, row.docNo, row.docDate, row.actId, row.amount, row.remark});
        // Every account takes part but those whose group is of the listed
        // types: an account whose group row is gone is a party too.
        party = row.actId != OpDiffActId
                && mst.query(QStringLiteral("SELECT 1 FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                                            "WHERE a.ActId = ? AND g.ActGrpType IN ") + kNotParty,
                             {row.actId})
                       .empty();
        // This leaves only the lambda: the inserted row stays, and the function goes on to return
        // false.
        if (!party)
            return;
        const billwise::DocIdentity item =
            openingItem(who, row.actId, credit, billwise::round2(before + std::abs(row.amount)), dueDate);
        // A previous sum of zero means that no earlier amount stands in this direction, so the
        // item is new; otherwise the larger amount replaces the one already there.
        billwise::saveOnAccount(year, mst, item,
                                billwise::paise(before) == 0 ? billwise::LoadMode::New : billwise::LoadMode::Edited);
    });
    return party;
}

// The steps depend on their order: stored rows are read to find the parties before they are
// deleted, and items are removed before the new ones are gathered. The caller must still adjust
// the returned items, as only their removal happens here.
std::vector<billwise::DocIdentity> saveOpBal(db::Connection& year, db::Connection& mst, const OpBalWho& who, int costId,
                                             const std::vector<OpRow>& rows, double stockValue, const QDate& dueDate)
{
    const std::unordered_set<qint64> parties = partyAccounts(mst, who.companyId);
    // One opening item per party and direction: a second row of the same kind
    // adds to the first one's amount, so the item carries both.
    std::vector<billwise::DocIdentity> handOvers;
    std::map<std::pair<qint64, bool>, size_t> itemOf;
    // Two debit rows of 100.00 and 50.00 for one party make a single item of 150.00, while a
    // credit row of that party starts a second item.
    auto handOver = [&](qint64 actId, bool credit, double amount) {
        const auto key = std::make_pair(actId, credit);
        if (const auto it = itemOf.find(key); it != itemOf.end()) {
            billwise::DocIdentity& d = handOvers[it->second];
            d.amount = billwise::round2(d.amount + std::abs(amount));
            return;
        }
        // The size before the push is the index the new item will get, so this line must come
        // first. An index stays valid when the vector grows, which a pointer would not.
        itemOf.emplace(key, handOvers.size());
        handOvers.push_back(openingItem(who, actId, credit, amount, dueDate));
    };
    db::Transaction tx(year);

    // An opening item names no cost centre: the items of every party of this
    // cost centre, stored or typed, go, and are handed over again below.
    const db::Recordset stored = year.query(
        QStringLiteral("SELECT ActId, OpAmt FROM OpBal WHERE NewId = ? AND OldId = ? AND CostId = ? ORDER BY OpBalId"),
        {who.companyId, who.yearId, costId});
    std::vector<qint64> removed;
    std::unordered_set<qint64> seen;
    // Accounts that are no party are passed over, and the set lets each party through once however
    // many rows it has.
    auto removeItems = [&](qint64 actId, double amount) {
        if (!parties.count(actId) || !seen.insert(actId).second)
            return;
        billwise::removeDocument(year, openingItem(who, actId, amount < 0, amount, dueDate));
        removed.push_back(actId);
    };
    for (size_t i = 0; i < stored.size(); ++i)
        removeItems(stored.field(i, 0).toInt(), stored.field(i, 1).toDouble());
    // Typed rows count too: a party new to this cost centre may already have an item from another
    // one, which has to be merged with the new amount.
    for (const OpRow& r : rows)
        removeItems(r.actId, r.credit ? -r.amount : r.amount);

    // The rows of accounts 13 and 14 go as well, so an old difference or stock value cannot
    // outlive the figures it came from.
    year.execute(QStringLiteral("DELETE FROM OpBal WHERE NewId = ? AND OldId = ? AND CostId = ?"),
                 {who.companyId, who.yearId, costId});
    // Taken over the whole table, not just this company, and after the delete, so ids freed at the
    // top end are used again.
    const db::Recordset maxId = year.query(QStringLiteral("SELECT max(OpBalId) FROM OpBal"));
    qint64 next = (maxId.empty() || maxId[0].isNull() ? 0 : maxId[0].toInt()) + 1;
    for (const OpRow& r : rows) {
        insertRow(year, who, next++, costId, r.actId, r.credit ? -r.amount : r.amount, r.remark);
        if (parties.count(r.actId))
            handOver(r.actId, r.credit, r.amount);
    }
    const OpTotals t = calOpTotals(rows, stockValue);
    // The sign is kept: a positive diff is stored as a debit and a negative one as a credit.
    // Testing in paise keeps a rounding remainder from producing a row.
    if (billwise::paise(t.diff) != 0)
        insertRow(year, who, next++, costId, OpDiffActId, t.diff, QString());
    if (billwise::paise(stockValue) > 0)
        insertRow(year, who, next++, costId, ClStkActId, stockValue, QString());

    // The same parties' rows of the other cost centres, in stored order.
    if (!removed.empty()) {
        // Their items were removed above although their rows here are untouched. If a party has a
        // debit of 100.00 in the grid and 50.00 in another cost centre, the item handed over is
        // 150.00.
        const db::Recordset others = year.query(
            QStringLiteral("SELECT ActId, OpAmt FROM OpBal WHERE NewId = ? AND OldId = ? AND CostId <> ? ORDER BY CostId, OpBalId"),
            {who.companyId, who.yearId, costId});
        const std::unordered_set<qint64> again(removed.begin(), removed.end());
        for (size_t i = 0; i < others.size(); ++i) {
            const qint64 act = others.field(i, 0).toInt();
            const double amt = others.field(i, 1).toDouble();
            if (again.count(act) && billwise::paise(amt) != 0)
                handOver(act, amt < 0, amt);
        }
    }
    tx.commit();
    return handOvers;
}

} // namespace vv::masters
