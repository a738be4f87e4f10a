/*
 * Keeps bill-wise accounts in two tables of the year file: AgA1 holds a document's open item and
 * AgA2 the amounts that documents have set against such items. An item's DocAmt is what its
 * document has not itself set against others, and its outstanding is DocAmt less the AgA2 sum
 * against it. An Allocation is loaded for a document, changed in memory by the adjust and edit
 * functions, checked by validate and written by save. The account-wise functions lower below work
 * on stored rows directly. Whatever is taken off an AgA2 row must go back to the adjusting
 * document's own item, or its amount is lost.
 */
#include "services/billwise/billwise.h"

#include "common/libnum.h"
#include "common/libprint.h"
#include "platform/db/nextid.h"
#include "platform/db/savepoint.h"

#include <algorithm>
#include <stdexcept>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace vv::billwise {

namespace {

const QString kUnit = QStringLiteral("billwise");
// Group types whose accounts are not parties. It is joined into the SQL text after "NOT in", as
// one bound value cannot stand for a list.
const QString kNotParty = QStringLiteral("('CASH','BANK','EXPN','PURC','SALE','INCO')");

// The form in which prefixes are compared. Queries put upper(trim(coalesce(DocPref, ''))) on the
// column side, so both sides must keep the same folding.
QString prefKey(const QString& pref) { return pref.trimmed().toUpper(); }

// The date part of a stored ISO date, read without a format parser (lists of
// tens of thousands of items are read at once).
QDate isoDate(const db::Value& v)
{
    if (v.type() != db::Value::Type::Text)
        return {};
    const QString& s = std::get<QString>(v.raw());
    // Text of another shape than four digits, dash, two digits, dash, two digits goes to the
    // general reader, and so does text where num meets a non-digit and gives -1. Anything after
    // the tenth character is ignored, so a time part does no harm.
    if (s.size() < 10 || s[4] != u'-' || s[7] != u'-')
        return v.toDate();
    auto num = [&](int from, int len) {
        int n = 0;
        for (int i = from; i < from + len; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    const int y = num(0, 4), m = num(5, 2), d = num(8, 2);
    if (y < 0 || m < 0 || d < 0)
        return v.toDate();
    // Digits that make no real day, such as month 13, give an invalid QDate.
    return QDate(y, m, d);
}


// The group is looked up in the master file, while the items that carry it lie in the year file.
// An unknown account gives 0.
qint64 groupOf(db::Connection& mst, qint64 actId)
{
    const db::Recordset rs = mst.query(QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {actId});
    return rs.empty() ? 0 : rs[0].toInt();
}

// Reads by column name, so a query handed to it must select these columns under these names,
// whatever their order.
ItemRef itemRef(const db::Recordset& rs, size_t r)
{
    ItemRef it;
    it.itemId = rs.field(r, QStringLiteral("AgA1Id")).toInt();
    it.docId = int(rs.field(r, QStringLiteral("DocId")).toInt());
    it.docPref = rs.field(r, QStringLiteral("DocPref")).toString();
    it.docNo = rs.field(r, QStringLiteral("DocNo")).toInt();
    it.docDate = isoDate(rs.field(r, QStringLiteral("DocDate")));
    it.effect = rs.field(r, QStringLiteral("ActEffect")).toString();
    return it;
}

// Expects a full AgA2 row ("Select *"). NewId is taken as the company and OldId as the year, as in
// the rest of the queries.
Adjustment adjustmentAt(const db::Recordset& rs, size_t r)
{
    auto f = [&](const char* c) -> const db::Value& { return rs.field(r, QString::fromLatin1(c)); };
    Adjustment a;
    a.adjId = f("AgA2Id").toInt();
    a.itemId = f("AgA1Id").toInt();
    a.companyId = int(f("NewId").toInt());
    a.yearId = int(f("OldId").toInt());
    a.locId = int(f("LocId").toInt());
    a.docId = int(f("DocId").toInt());
    a.docPref = f("DocPref").toString();
    a.docNo = f("DocNo").toInt();
    a.docDate = f("DocDate").toDate();
    a.dueDate = f("DueDate").toDate();
    a.file1Id = f("File1Id").toInt();
    a.grpId = f("GrpId").toInt();
    a.actId = f("ActId").toInt();
    a.effect = f("ActEffect").toString();
    a.docAmt = f("DocAmt").toDouble();
    a.adjAmt = f("AdjAmt").toDouble();
    a.ext = f("AgA2Ext").toString();
    return a;
}

// The open items of one direction with their adjusted sums, oldest first.
// Only items with something outstanding are kept.
void appendOpenItems(db::Connection& year, const DocIdentity& doc, std::vector<AllocRow>& rows,
                     const std::unordered_set<qint64>& skip)
{
    // "+" keeps the look-up on the account's index: the company and year
    // index would walk every item of the year for each document.
    const db::Recordset rs = year.query(
        QStringLiteral("Select a.AgA1Id, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.ActEffect, a.DocAmt, "
                       "(Select sum(b.AdjAmt) from AgA2 b where b.NewId = ? And b.OldId = ? And b.AgA1Id = a.AgA1Id) "
                       "as Adjusted from AgA1 a where a.ActId = ? And a.ActEffect = ? And +a.NewId = ? "
                       "And +a.OldId = ? order by a.DocDate, a.AgA1Id"),
        {doc.companyId, doc.yearId, doc.actId, doc.listEffect, doc.companyId, doc.yearId});
    rows.reserve(rows.size() + rs.size());
    // The columns are read by position here, so the order of the Select list and the indexes below
    // must change together.
    for (const db::Recordset::Row& v : rs.rows()) {
        const qint64 id = v[0].toInt();
        // loadEdited has already listed the items the document is adjusted against. Without the
        // skip, one with something still outstanding would appear twice and could be given its
        // amount twice.
        if (!skip.empty() && skip.count(id))
            continue;
        const double open = round2(v[6].toDouble() - v[7].toDouble());
        // Drops items settled in full and also those adjusted beyond their amount, since neither
        // can take more.
        if (paise(open) <= 0)
            continue;
        AllocRow row;
        row.item = {id, int(v[1].toInt()), v[2].toString(), v[3].toInt(), isoDate(v[4]), v[5].toString()};
        row.available = open;
        rows.push_back(std::move(row));
    }
}

// Gives the amount to the rows in their order until it runs out: 500 over rows of 300 and 400
// gives 300 and 200. Rows after that point are not touched, so old amounts in them must be zeroed
// beforehand. What no row can take is not returned; it shows up in unadjusted().
void allocate(std::vector<AllocRow>& rows, double amount)
{
    double remaining = round2(amount);
    for (AllocRow& row : rows) {
        if (paise(remaining) <= 0)
            break;
        if (paise(remaining) >= paise(row.available)) {
            row.adjusted = row.available;
            remaining = round2(remaining - row.available);
        } else {
            row.adjusted = remaining;
            remaining = 0;
        }
    }
}

// The document's own item: kind, prefix, number, account, company, year and
// location, and the own direction (trimmed on both sides when asked).
std::optional<std::pair<qint64, double>> ownItem(db::Connection& year, const DocIdentity& doc, bool trimEffect)
{
    const QString effect = trimEffect ? QStringLiteral("trim(ActEffect) = ?") : QStringLiteral("ActEffect = ?");
    const db::Recordset rs = year.query(
        QStringLiteral("Select AgA1Id, DocAmt from AgA1 where NewId = ? And OldId = ? And LocId = ? And DocId = ? "
                       "And DocNo = ? And ActId = ? And upper(trim(coalesce(DocPref, ''))) = ? And ")
            + effect + QStringLiteral(" order by AgA1Id"),
        {doc.companyId, doc.yearId, doc.locId, doc.docId, doc.docNo, doc.actId, prefKey(doc.docPref),
         trimEffect ? doc.ownEffect.trimmed() : doc.ownEffect});
    if (rs.empty())
        return std::nullopt;
    // When several items match, the one with the lowest id is taken.
    return std::make_pair(rs[0].toInt(), rs[1].toDouble());
}

double adjustedAgainst(db::Connection& year, int companyId, int yearId, qint64 itemId)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select sum(AdjAmt) from AgA2 where NewId = ? And OldId = ? And AgA1Id = ?"),
        {companyId, yearId, itemId});
    return rs.empty() ? 0 : rs[0].toDouble();
}

// Adds an item with the document's identity.
void addOwnItem(db::Connection& year, const DocIdentity& doc, qint64 grpId, double amount)
{
    year.execute(QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '')"),
                 {db::nextId(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id")), doc.companyId, doc.yearId,
                  doc.locId, doc.docId, doc.docPref, doc.docNo, doc.docDate, doc.dueDate, doc.file1Id, grpId,
                  doc.actId, doc.ownEffect, round2(amount)});
}

// Tries the narrow update first and goes on to the full one only when no row was changed. The
// conditions use "Is" because "=" is never true for a null, so a null on both sides still counts
// as the same identity.
void updateOwnItem(db::Connection& year, qint64 itemId, const DocIdentity& doc, qint64 grpId, double amount)
{
    // An item that already carries the document's identity takes the amount
    // alone, which leaves its indexes as they are.
    if (year.execute(QStringLiteral("Update AgA1 set DocAmt = ?, DocRmk = '', AgA1Ext = '' where AgA1Id = ? "
                                    "And NewId Is ? And OldId Is ? And LocId Is ? And DocId Is ? And DocPref Is ? "
                                    "And DocNo Is ? And DocDate Is ? And DueDate Is ? And File1Id Is ? And GrpId Is ? "
                                    "And ActId Is ? And ActEffect Is ?"),
                     {round2(amount), itemId, doc.companyId, doc.yearId, doc.locId, doc.docId, doc.docPref, doc.docNo,
                      doc.docDate, doc.dueDate, doc.file1Id, grpId, doc.actId, doc.ownEffect})
        > 0)
        return;
    year.execute(QStringLiteral("Update AgA1 set NewId = ?, OldId = ?, LocId = ?, DocId = ?, DocPref = ?, DocNo = ?, "
                                "DocDate = ?, DueDate = ?, File1Id = ?, GrpId = ?, ActId = ?, ActEffect = ?, "
                                "DocAmt = ?, DocRmk = '', AgA1Ext = '' where AgA1Id = ?"),
                 {doc.companyId, doc.yearId, doc.locId, doc.docId, doc.docPref, doc.docNo, doc.docDate, doc.dueDate,
                  doc.file1Id, grpId, doc.actId, doc.ownEffect, round2(amount), itemId});
}

// The adjusting document's own item found by the given conditions; its
// amount grows by `amount`, or a new item is made from the adjustment.
void giveBack(db::Connection& year, const QString& where, const db::Params& params, const Adjustment& r,
              int companyId, int yearId, int locId, double amount, const QString& ext)
{
    // The condition text is joined into the statement and its values are bound from params, so the
    // placeholders and the params must agree in number and order.
    const db::Recordset rs =
        year.query(QStringLiteral("Select AgA1Id, DocAmt from AgA1 where ") + where + QStringLiteral(" order by AgA1Id"),
                   params);
    if (!rs.empty()) {
        // An item that is found keeps its identity and its extension; ext is used only for a new
        // one.
        year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"),
                     {round2(rs[1].toDouble() + amount), rs[0].toInt()});
        return;
    }
    // A document adjusted in full has no item left, as saving deletes it at 0. The adjustment row
    // carries enough of the document's identity to build the item again; company, year and
    // location come from the caller.
    year.execute(QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                                "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?)"),
                 {db::nextId(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id")), companyId, yearId, locId, r.docId,
                  r.docPref, r.docNo, r.docDate, r.dueDate, r.file1Id, r.grpId, r.actId, r.effect, round2(amount),
                  ext});
}

// The whole list is gathered before it is returned, so callers can update or delete AgA2 rows
// while they walk it. The order by id also decides which adjustments shrink keeps.
std::vector<Adjustment> adjustmentsOf(db::Connection& year, const QString& where, const db::Params& params)
{
    const db::Recordset rs =
        year.query(QStringLiteral("Select * from AgA2 where ") + where + QStringLiteral(" order by AgA2Id"), params);
    std::vector<Adjustment> out;
    out.reserve(rs.size());
    for (size_t r = 0; r < rs.size(); ++r)
        out.push_back(adjustmentAt(rs, r));
    return out;
}

} // namespace

double round2(double amount)
{
    // As FmtNum rounds: halves away from zero, judged as the amount reads
    // (2.675 is 267.5 paise though the double lies just below). Below ten
    // million rupees the leftover of a sum lies far inside the tolerance;
    // larger amounts take FmtNum itself.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e7)
        return FmtNum(amount, 2).toDouble();
    const double scaled = std::fabs(amount) * 100.0;
    double whole = std::floor(scaled);
    // The margin of 5e-7 lifts halves that the multiplication left just short: 1.005 * 100 comes
    // to 100.49999999999999, which counts as 100.5 and gives 1.01.
    if (scaled - whole >= 0.5 - 5e-7)
        whole += 1;
    const double r = whole / 100.0;
    // The test on whole avoids a negative zero: -0.001 gives plain 0.
    return amount < 0 && whole != 0 ? -r : r;
}
// Whole paise let amounts be compared exactly, where sums of doubles can differ in their last
// bits. The result stays within plus or minus the largest qint64, so it can be negated without
// overflow.
qint64 paise(double amount)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    const double p = round2(amount) * 100.0;
    // llround has no defined result for a NaN, so it is settled as 0 first.
    if (std::isnan(p))
        return 0;
    // 2^63 is the first double past the range; both signs are held alike.
    if (std::fabs(p) >= 9223372036854775808.0)
        return p < 0 ? -most : most;
    // Rounds rather than cuts, as 1.15 * 100 comes to 114.99999999999999 and must give 115.
    return std::llround(p);
}

// Adds with the same limits as paise, so a sum past the range stops at the limit instead of
// wrapping round.
qint64 addPaise(qint64 a, qint64 b)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    qint64 sum = 0;
    // Only two numbers of the same sign can overflow, so the sign of a tells which limit was
    // passed.
    if (__builtin_add_overflow(a, b, &sum))
        return a < 0 ? -most : most;
    // A sum can reach the lowest qint64 without overflowing; the clamp lifts it by one, to the
    // limit used elsewhere.
    return std::clamp(sum, -most, most);
}

// Anything that is not Debit after trimming, a blank included, gives Debit.
QString otherEffect(const QString& effect) { return effect.trimmed() == Debit ? Credit : Debit; }

// A docId of -1 shows no number at all. Otherwise the number follows the prefix directly, so "S/"
// and 12 give "S/12".
QString docNoText(int docId, const QString& docPref, qint64 docNo)
{
    return docId == -1 ? QString() : docPref + QString::number(docNo);
}

double Allocation::adjusted() const
{
    double sum = 0;
    for (const AllocRow& r : rows)
        sum = round2(sum + r.adjusted);
    return sum;
}

// What stays on the document's own item for others to adjust against: a total of 1000 with 200
// adjusted by others and 500 set against items leaves 300. It goes below 0 when the parts exceed
// the total.
double Allocation::unadjusted() const { return round2(total - adjBy - adjusted()); }

// Reads the account's open items on the listed side and proposes an allocation of the whole
// amount, oldest item first. Nothing is written until save.
Allocation loadNew(db::Connection& year, db::Connection& mst, const DocIdentity& doc)
{
    Allocation a;
    a.doc = doc;
    a.mode = LoadMode::New;
    a.accountName = accountName(mst, doc.actId);
    a.preAmt = round2(doc.amount);
    a.total = round2(doc.amount);
    appendOpenItems(year, doc, a.rows, {});
    allocate(a.rows, a.total);
    return a;
}

// Looks up the name in the master file and leaves the rest to the overload below, which needs only
// the year file.
Allocation loadEdited(db::Connection& year, db::Connection& mst, const DocIdentity& doc)
{
    return loadEdited(year, doc, accountName(mst, doc.actId));
}

Allocation loadEdited(db::Connection& year, const DocIdentity& doc, const QString& name)
{
    Allocation a;
    a.doc = doc;
    a.mode = LoadMode::Edited;
    a.accountName = name;
    // The document's own items of its direction, trimmed or not, with what
    // others adjusted against each: the first of them that holds the
    // direction as it stands gives the amount as last saved, the first of all
    // the adjusted-by.
    std::optional<double> own;
    std::optional<double> adjBy;
    const QString effect = doc.ownEffect;
    year.scan(QStringLiteral("Select a.DocAmt, a.ActEffect, (Select sum(b.AdjAmt) from AgA2 b where b.NewId = ? "
                             "And b.OldId = ? And b.AgA1Id = a.AgA1Id), a.AgA1Id from AgA1 a where a.NewId = ? "
                             "And a.OldId = ? "
                             "And a.LocId = ? And a.DocId = ? And a.DocNo = ? And a.ActId = ? "
                             "And upper(trim(coalesce(a.DocPref, ''))) = ? And trim(a.ActEffect) = ? order by a.AgA1Id"),
              {doc.companyId, doc.yearId, doc.companyId, doc.yearId, doc.locId, doc.docId, doc.docNo, doc.actId,
               prefKey(doc.docPref), effect.trimmed()},
              [&](const db::Connection::RowView& r) {
                  // The first row in id order gives the adjusted-by and the item that saveInUnit
                  // uses when called with asLoaded. It is kept even if its direction matches only
                  // after trimming.
                  if (!adjBy) {
                      adjBy = r.isNull(2) ? 0.0 : r.real(2);
                      a.ownAtLoad = std::make_pair(r.integer(3), r.isNull(0) ? 0.0 : r.real(0));
                  }
                  if (!own && r.text(1) == effect)
                      own = r.isNull(0) ? 0.0 : r.real(0);
                  return true;
              });
    // The amount as last saved is rebuilt from its parts, since the item holds only what was not
    // adjusted. An item of 400 with a stored adjustment of 600, added in the loop below, gives
    // 1000.
    double pre = own.value_or(0);

    const db::Recordset rs = year.query(
        QStringLiteral("Select b.AgA2Id, b.AdjAmt, a.AgA1Id, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.ActEffect, "
                       "a.DocAmt, (Select sum(c.AdjAmt) from AgA2 c where c.NewId = ? And c.OldId = ? "
                       "And c.AgA1Id = a.AgA1Id) as Adjusted "
                       "from AgA2 b join AgA1 a on a.AgA1Id = b.AgA1Id where b.NewId = ? And b.OldId = ? "
                       "And b.LocId = ? And b.DocId = ? And upper(trim(coalesce(b.DocPref, ''))) = ? And b.DocNo = ? "
                       "And b.ActId = ? And b.ActEffect = ? order by b.AgA2Id"),
        {doc.companyId, doc.yearId, doc.companyId, doc.yearId, doc.locId, doc.docId, prefKey(doc.docPref),
         doc.docNo, doc.actId, doc.ownEffect});
    std::unordered_set<qint64> listed;
    for (size_t r = 0; r < rs.size(); ++r) {
        const double adj = round2(rs.field(r, QStringLiteral("AdjAmt")).toDouble());
        pre = round2(pre + adj);
        AllocRow row;
        row.item = itemRef(rs, r);
        // The document's own stored part is added back, because it can be given out again. An item
        // of 1000 with 700 adjusted, 200 of it by this document, has 500 available here.
        row.available = round2(round2(rs.field(r, QStringLiteral("DocAmt")).toDouble())
                               - rs.field(r, QStringLiteral("Adjusted")).toDouble() + adj);
        row.adjusted = adj;
        // storedAdj and storedAdjId remember what is in the file, so that saving can work out the
        // change and reuse the AgA2 row, and restoreStored can go back to it.
        row.storedAdj = adj;
        row.storedAdjId = rs.field(r, QStringLiteral("AgA2Id")).toInt();
        listed.insert(row.item.itemId);
        a.rows.push_back(row);
    }
    // Other open items come after the stored ones, so autoAdjust fills the items already adjusted
    // before it turns to these.
    appendOpenItems(year, doc, a.rows, listed);

    if (adjBy)
        a.adjBy = round2(*adjBy);
    // preAmt is the old amount and total the new one; saveInUnit carries their difference into the
    // own item.
    a.preAmt = pre;
    a.total = round2(doc.amount);
    return a;
}

// The rows are zeroed first because allocate stops when the amount runs out and would leave old
// figures in the rows behind.
void autoAdjust(Allocation& a)
{
    for (AllocRow& r : a.rows)
        r.adjusted = 0;
    // The part that others have adjusted against this document is already used up. With a total of
    // 1000 and 300 adjusted by others, 700 is shared out.
    allocate(a.rows, round2(a.total - a.adjBy));
}

// With no row adjusted, the whole amount, less what others have adjusted, stays open on the
// document's own item.
void acceptOnAccount(Allocation& a)
{
    for (AllocRow& r : a.rows)
        r.adjusted = 0;
}

// Rows that had no stored adjustment go back to 0.
void restoreStored(Allocation& a)
{
    for (AllocRow& r : a.rows)
        r.adjusted = r.storedAdj.value_or(0);
}

// Tells whether the row could take the value, without changing anything. The row's own limit is
// tested first, then the total, then the sum of the rows, and the first failure is the one
// reported. A row index out of range throws, through at().
EditCheck checkEdit(const Allocation& a, size_t row, double value)
{
    const qint64 v = paise(value);
    if (v > paise(a.rows.at(row).available))
        return EditCheck::MoreThanDocAmount;
    if (v > paise(a.total))
        return EditCheck::MoreThanTotal;
    qint64 others = 0;
    for (size_t i = 0; i < a.rows.size(); ++i) {
        if (i != row)
            others += paise(a.rows[i].adjusted);
    }
    // The row's present amount is left out of others, since value replaces it. With a total of
    // 1000, 200 adjusted by others and 500 on the other rows, 300 passes and 300.01 does not.
    if (others + v > paise(a.total) - paise(a.adjBy))
        return EditCheck::TotalMoreThanTotal;
    return EditCheck::Ok;
}

// The row keeps its old amount unless the check gives Ok.
EditCheck setAdjusted(Allocation& a, size_t row, double value)
{
    const EditCheck c = checkEdit(a, row, value);
    if (c == EditCheck::Ok)
        a.rows.at(row).adjusted = round2(value);
    return c;
}

// Checks the whole allocation before saving. MoreThanDocAmount carries the index of the first row
// over its limit; the other failures carry 0.
SaveCheck validate(const Allocation& a)
{
    if (paise(a.unadjusted()) < 0)
        return {SaveCheck::NotAdjusted, 0};
    for (size_t i = 0; i < a.rows.size(); ++i) {
        if (paise(a.rows[i].adjusted) > paise(a.rows[i].available))
            return {SaveCheck::MoreThanDocAmount, i};
    }
    // The parts are rounded separately, so they must still add up to the total to the paisa.
    if (paise(a.unadjusted()) + paise(a.adjusted()) + paise(a.adjBy) != paise(a.total))
        return {SaveCheck::NotAdjusted, 0};
    return {};
}

// Opens the unit round saveInUnit, after fetching the group from the master file. It does not call
// validate, so that check belongs before it.
void save(db::Connection& year, db::Connection& mst, const Allocation& a)
{
    const qint64 grpId = groupOf(mst, a.doc.actId);
    db::allOrNothing(year, kUnit, [&] { saveInUnit(year, a, grpId); });
}

// For an edited document this also drops its stored adjustments: their rows are set to 0 and
// saveInUnit deletes AgA2 rows at 0.
void saveOnAccount(db::Connection& year, db::Connection& mst, const DocIdentity& doc, LoadMode mode)
{
    Allocation a = mode == LoadMode::New ? loadNew(year, mst, doc) : loadEdited(year, mst, doc);
    acceptOnAccount(a);
    save(year, mst, a);
}

// Writes the adjustments first and then brings the document's own item into line. The caller must
// have a transaction open, because a stop halfway would leave the two tables disagreeing. With
// asLoaded the own item is taken as it was read at loading, so it must not have changed since.
void saveInUnit(db::Connection& year, const Allocation& a, qint64 grpId, bool asLoaded)
{
    if (!year.inTransaction())
        throw std::logic_error("bill-wise save outside a transaction");
    const DocIdentity& doc = a.doc;
    [&] {
        for (const AllocRow& r : a.rows) {
            // A row taken down to 0 loses its stored adjustment; a row that never had one needs no
            // write.
            if (paise(r.adjusted) == 0) {
                if (r.storedAdjId)
                    year.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {r.storedAdjId});
                continue;
            }
            if (paise(r.adjusted) < 0)
                continue;
            qint64 id = 0;
            if (r.storedAdjId) {
                // The stored row can have been deleted since loading. An update would then change
                // nothing and the adjustment would be lost, so a new row is made instead.
                const db::Recordset rs =
                    year.query(QStringLiteral("Select AgA2Id from AgA2 where AgA2Id = ?"), {r.storedAdjId});
                if (!rs.empty())
                    id = r.storedAdjId;
            }
            if (!id) {
                id = db::nextId(year, QStringLiteral("AgA2"), QStringLiteral("AgA2Id"));
                year.execute(QStringLiteral("Insert into AgA2 (AgA2Id, AgA1Id) values (?, ?)"), {id, r.item.itemId});
            }
            // AgA1Id is not among the fields set, as a row stays with the item it was made for.
            // DocAmt holds the adjusting document's total and AdjAmt the part set against this
            // item.
            year.execute(QStringLiteral("Update AgA2 set NewId = ?, OldId = ?, LocId = ?, DocId = ?, DocPref = ?, "
                                        "DocNo = ?, DocDate = ?, DueDate = ?, File1Id = ?, GrpId = ?, ActId = ?, "
                                        "ActEffect = ?, AgA2Ext = '', DocAmt = ?, AdjAmt = ? where AgA2Id = ?"),
                         {doc.companyId, doc.yearId, doc.locId, doc.docId, doc.docPref, doc.docNo, doc.docDate,
                          doc.dueDate, doc.file1Id, grpId, doc.actId, doc.ownEffect, round2(a.total),
                          round2(r.adjusted), id});
        }

        // What has to come off the own item: the fall in the document's amount plus the rise in
        // its adjustments. Going from 1000 with 600 adjusted to 1200 with 700 gives -200 + 100 =
        // -100, so an item of 400 grows to 500.
        double change = round2(a.preAmt - a.total);
        for (const AllocRow& r : a.rows)
            change = round2(change + r.adjusted - r.storedAdj.value_or(0));

        const double open = a.unadjusted();
        if (a.mode == LoadMode::New) {
            // A new document adjusted in full gets no item of its own.
            if (paise(open) <= 0)
                return;
            if (const auto own = ownItem(year, doc, false))
                updateOwnItem(year, own->first, doc, grpId, open);
            else
                addOwnItem(year, doc, grpId, open);
            return;
        }
        const auto own = asLoaded ? a.ownAtLoad : ownItem(year, doc, true);
        // The earlier save left no item because all was adjusted; now something is open again, so
        // one is made.
        if (paise(open) > 0 && !own) {
            addOwnItem(year, doc, grpId, open);
            return;
        }
        if (!own || paise(open) < 0)
            return;
        // The item must keep the part that others have adjusted, which open leaves out. With a
        // total of 1000, 300 adjusted and 200 adjusted by others, open is 500 but the item holds
        // 700.
        const double amount = round2(own->second - change);
        if (paise(open) > 0)
            updateOwnItem(year, own->first, doc, grpId, amount);
        else
            year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"), {amount, own->first});
        // Only an item at 0 goes. One that others have adjusted in full has nothing open but still
        // holds their amount, and stays as the target of their AgA2 rows.
        if (paise(amount) == 0)
            year.execute(QStringLiteral("Delete from AgA1 where AgA1Id = ?"), {own->first});
    }();
}

// True when the adjustments made by and against the document together exceed its total. Lowering
// the rows can cure this, unless tooLowByAdjustedBy holds as well.
bool tooLowByUnadjusted(const Allocation& a) { return paise(a.unadjusted()) < 0; }
// True when the total is below what others have already adjusted against the document, which no
// change to its rows can cure.
bool tooLowByAdjustedBy(const Allocation& a) { return paise(a.total) < paise(a.adjBy); }

// Takes a document out from both sides: its own adjustments against others, and those of others
// against it. The direction is not part of the match, so its items and adjustments of either
// direction go.
void removeDocument(db::Connection& year, const DocIdentity& doc)
{
    // One condition serves both tables, as AgA1 and AgA2 carry these columns under the same names.
    const QString same = QStringLiteral("NewId = ? And OldId = ? And DocId = ? And DocNo = ? And ActId = ? "
                                        "And LocId = ? And upper(trim(coalesce(DocPref, ''))) = ?");
    const db::Params params{doc.companyId, doc.yearId, doc.docId, doc.docNo, doc.actId, doc.locId,
                            prefKey(doc.docPref)};
    db::allOrNothing(year, kUnit, [&] {
        // This alone frees the items the document was set against, since their outstanding is
        // worked out from the AgA2 sum.
        year.execute(QStringLiteral("Delete from AgA2 where ") + same, params);
        const db::Recordset items =
            year.query(QStringLiteral("Select AgA1Id from AgA1 where ") + same + QStringLiteral(" order by AgA1Id"),
                       params);
        for (size_t i = 0; i < items.size(); ++i) {
            const qint64 itemId = items.field(i, 0).toInt();
            for (const Adjustment& r : adjustmentsOf(year, QStringLiteral("AgA1Id = ?"), {itemId})) {
                // A receipt with 400 left that had 600 set against this bill goes back to 1000.
                // This must come before the delete, which removes the only record of the 600.
                giveBack(year,
                         QStringLiteral("NewId = ? And OldId = ? And DocId = ? And DocNo = ? And ActId = ? "
                                        "And LocId = ? And upper(trim(coalesce(DocPref, ''))) = ?"),
                         {r.companyId, r.yearId, r.docId, r.docNo, r.actId, r.locId, prefKey(r.docPref)}, r,
                         r.companyId, r.yearId, r.locId, r.adjAmt, r.ext);
                year.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {r.adjId});
            }
            year.execute(QStringLiteral("Delete from AgA1 where AgA1Id = ?"), {itemId});
        }
    });
}

// Cuts the document to doc.amount. Adjustments against it are kept as far as the new amount
// reaches and the rest goes back to the adjusting documents; the document's own adjustments
// against others are dropped.
void shrink(db::Connection& year, const DocIdentity& doc)
{
    db::allOrNothing(year, kUnit, [&] {
        const auto own = ownItem(year, doc, false);
        const qint64 itemId = own ? own->first : 0;
        double remaining = round2(doc.amount);
        // The walk goes by id, so the adjustments made first keep their amounts.
        for (const Adjustment& r : adjustmentsOf(year, QStringLiteral("AgA1Id = ?"), {itemId})) {
            // With a new amount of 500 and adjustments of 300 and 400, the first stays and leaves
            // 200. The second is cut to 200 and gives 200 back, and later ones give back all and
            // drop to 0.
            if (paise(r.adjAmt) < paise(remaining)) {
                remaining = round2(remaining - r.adjAmt);
                continue;
            }
            // What goes back belongs to the adjusting document: its own item,
            // in its own company, year and location (a next year's receipt
            // against a carried bill is no item of the bill's year).
            giveBack(year,
                     QStringLiteral("NewId = ? And OldId = ? And LocId = ? And DocId = ? And upper(trim(coalesce(DocPref, ''))) = ? "
                                    "And DocNo = ? And ActId = ? And ActEffect = ?"),
                     {r.companyId, r.yearId, r.locId, r.docId, prefKey(r.docPref), r.docNo, r.actId, r.effect},
                     r, r.companyId, r.yearId, r.locId, round2(r.adjAmt - remaining), QString());
            year.execute(QStringLiteral("Update AgA2 set AdjAmt = ? where AgA2Id = ?"), {remaining, r.adjId});
            remaining = 0;
        }
        // Every adjustment of 0 in the year file goes, whichever item it is against.
        year.execute(QStringLiteral("Delete from AgA2 where AdjAmt = 0"));
        // The item takes the full new amount because the document's own adjustments are deleted
        // next, so no part of it is set elsewhere any more.
        year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"), {round2(doc.amount), itemId});
        year.execute(QStringLiteral("Delete from AgA2 where NewId = ? And OldId = ? And LocId = ? And DocId = ? "
                                    "And DocNo = ? And ActId = ? And ActEffect = ? And upper(trim(coalesce(DocPref, ''))) = ?"),
                     {doc.companyId, doc.yearId, doc.locId, doc.docId, doc.docNo, doc.actId, doc.ownEffect,
                      prefKey(doc.docPref)});
    });
}

// ---- Account-wise ----

std::vector<Party> listParties(db::Connection& mst, int companyId)
{
    // An account is listed only when its group exists and has a type outside kNotParty; a null
    // type is left out too, as NOT in is then not true. Names sort without regard to case, with
    // the id settling ties.
    const db::Recordset rs = mst.query(
        QStringLiteral("Select ActId, ActName from ActMst, ActGrpMst where ActMst.NewId = ? And "
                       "ActMst.ActGrpId = ActGrpMst.ActGrpId and ActGrpType NOT in ")
            + kNotParty + QStringLiteral(" order by upper(ActName), ActMst.ActId"),
        {companyId});
    std::vector<Party> out;
    out.reserve(rs.size());
    for (size_t r = 0; r < rs.size(); ++r)
        out.push_back({rs.field(r, 0).toInt(), rs.field(r, 1).toString()});
    return out;
}

// Compares without regard to case or outer blanks. Several matches give the lowest id and none
// gives 0, so callers must test for 0.
qint64 findAccountByCode(db::Connection& mst, int companyId, const QString& code)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("Select ActId from ActMst where NewId = ? And upper(trim(ActUsrCode1)) = ? order by ActId"),
        {companyId, code.trimmed().toUpper()});
    return rs.empty() ? 0 : rs[0].toInt();
}

// Matches names by the same rules as findAccountByCode.
qint64 findAccountByName(db::Connection& mst, int companyId, const QString& name)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("Select ActId from ActMst where NewId = ? And upper(trim(ActName)) = ? order by ActId"),
        {companyId, name.trimmed().toUpper()});
    return rs.empty() ? 0 : rs[0].toInt();
}

// Applies the test of listParties to one account, without asking which company it belongs to. An
// unknown account gives false.
bool isPartyAccount(db::Connection& mst, qint64 actId)
{
    return !mst.query(QStringLiteral("Select ActGrpMst.ActGrpId from ActMst, ActGrpMst where "
                                     "ActMst.ActGrpId = ActGrpMst.ActGrpId and ActId = ? and ActGrpType NOT in ")
                          + kNotParty,
                      {actId})
                .empty();
}

QString accountCode(db::Connection& mst, qint64 actId)
{
    const db::Recordset rs = mst.query(QStringLiteral("Select ActUsrCode1 from ActMst where ActId = ?"), {actId});
    return rs.empty() ? QString() : rs[0].toString();
}

// An unknown account gives an empty name, not an error.
QString accountName(db::Connection& mst, qint64 actId)
{
    const db::Recordset rs = mst.query(QStringLiteral("Select ActName from ActMst where ActId = ?"), {actId});
    return rs.empty() ? QString() : rs[0].toString();
}

// Sorts an account's items into lists that can overlap. A debit of 1000 with 400 adjusted is in
// both debit and adjusted, with 1000 adjusted only in adjusted, and with 1200 only in negative.
// The adjusted sum is limited by company but not by year, unlike the one in appendOpenItems.
AccountItems loadAccountItems(db::Connection& year, int companyId, int yearId, qint64 actId)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select a.AgA1Id, a.DocId, a.DocPref, a.DocNo, a.DocDate, a.ActEffect, a.DocAmt, "
                       "(Select sum(b.AdjAmt) from AgA2 b where b.NewId = ? And b.AgA1Id = a.AgA1Id) as Adjusted "
                       "from AgA1 a where a.NewId = ? and a.OldId = ? And a.ActId = ? order by a.DocDate, a.AgA1Id"),
        {companyId, companyId, yearId, actId});
    AccountItems out;
    for (size_t r = 0; r < rs.size(); ++r) {
        AccountItem it;
        it.item = itemRef(rs, r);
        it.docAmt = round2(rs.field(r, QStringLiteral("DocAmt")).toDouble());
        it.adjusted = round2(rs.field(r, QStringLiteral("Adjusted")).toDouble());
        it.outstanding = round2(it.docAmt - it.adjusted);
        const qint64 open = paise(it.outstanding);
        if (open > 0) {
            if (it.item.effect == Debit)
                out.debit.push_back(it);
            else if (it.item.effect == Credit)
                out.credit.push_back(it);
        } else if (open < 0) {
            out.negative.push_back(it);
            continue;
        }
        // The outstanding differs from the document amount only when something has been adjusted.
        if (open != paise(it.docAmt))
            out.adjusted.push_back(it);
    }
    return out;
}

// Lists the company's adjustments against one item by document date, whatever year they are filed
// under.
std::vector<Adjustment> itemAdjustments(db::Connection& year, int companyId, qint64 itemId)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select * from AgA2 where NewId = ? And AgA1Id = ? order by DocDate, AgA2Id"),
        {companyId, itemId});
    std::vector<Adjustment> out;
    for (size_t r = 0; r < rs.size(); ++r)
        out.push_back(adjustmentAt(rs, r));
    return out;
}

// Sets several items against one anchor item. For each, an AgA2 row in the counterpart's identity
// points to the anchor, and the counterpart's own item falls by the same amount. The anchor's
// DocAmt is not changed; its outstanding falls through the AgA2 sum.
void adjustAgainstAnchor(db::Connection& year, int companyId, int locId, qint64 anchorItemId, double anchorAmount,
                         bool debitAnchor, const std::vector<Counterpart>& counterparts)
{
    // The adjustment carries the direction of the counterpart, which is opposite to the anchor's.
    const QString effect = debitAnchor ? Credit : Debit;
    db::allOrNothing(year, kUnit, [&] {
        for (const Counterpart& c : counterparts) {
            const db::Recordset item =
                year.query(QStringLiteral("Select * from AgA1 where AgA1Id = ?"), {c.itemId});
            // A counterpart that is gone stops the whole call by an exception, so that the ones
            // before it are not kept alone.
            if (item.empty())
                throw db::Error(db::Error::Kind::Other, 3021,
                                QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
            auto f = [&](const char* col) -> const db::Value& { return item[QString::fromLatin1(col)]; };
            const int oldId = int(f("OldId").toInt());
            // A document already set against this anchor has its row raised instead of a second
            // one made. The search uses the counterpart's year, not the anchor's.
            const db::Recordset found = year.query(
                QStringLiteral("Select AgA2Id, AdjAmt from AgA2 where NewId = ? And OldId = ? And AgA1Id = ? "
                               "And DocId = ? And DocNo = ? And upper(trim(coalesce(DocPref, ''))) = ? And ActEffect = ? "
                               "order by AgA2Id"),
                {companyId, oldId, anchorItemId, f("DocId"), f("DocNo"), prefKey(f("DocPref").toString()), effect});
            qint64 id = 0;
            if (found.empty()) {
                id = db::nextId(year, QStringLiteral("AgA2"), QStringLiteral("AgA2Id"));
                year.execute(QStringLiteral("Insert into AgA2 (AgA2Id, NewId, OldId, DocAmt, AdjAmt) "
                                            "values (?, ?, ?, ?, ?)"),
                             {id, companyId, oldId, round2(anchorAmount), round2(c.amount)});
            } else {
                id = found[0].toInt();
                year.execute(QStringLiteral("Update AgA2 set AdjAmt = ? where AgA2Id = ?"),
                             {round2(found[1].toDouble() + c.amount), id});
            }
            // Runs for new and found rows alike: the insert above filled only the key, company,
            // year and amounts, so the rest of the identity is set here.
            year.execute(QStringLiteral("Update AgA2 set AgA1Id = ?, LocId = ?, DocId = ?, DocPref = ?, DocNo = ?, "
                                        "DocDate = ?, DueDate = ?, File1Id = ?, GrpId = ?, ActId = ?, "
                                        "ActEffect = ?, AgA2Ext = '' where AgA2Id = ?"),
                         {anchorItemId, locId, f("DocId"), f("DocPref").toString(), f("DocNo"), f("DocDate"),
                          f("DueDate"), f("File1Id"), f("GrpId"), f("ActId"), effect, id});
            // The amount moved to AgA2 must leave the item, or it would count twice. An item of
            // 1000 with 600 set against the anchor keeps 400, and one that reaches 0 is deleted,
            // as in saveInUnit.
            const double left = round2(f("DocAmt").toDouble() - c.amount);
            if (paise(left) == 0)
                year.execute(QStringLiteral("Delete from AgA1 where AgA1Id = ?"), {c.itemId});
            else
                year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"), {left, c.itemId});
        }
    });
}

// Puts an adjustment's amount back on the adjusting document's item, undoing that half of
// adjustAgainstAnchor. The AgA2 row itself is left for the caller to delete. Company and location
// come from the caller, the year from the adjustment.
void ReopenAdjustingItem(db::Connection& year, int companyId, int locId, const Adjustment& r)
{
    // A new item's extension: its own eight places (blank) then the adjustment's.
    const QString ext = VxSpcmnge(8, QString(), AlignLeft) + r.ext;
    giveBack(year,
             QStringLiteral("NewId = ? And OldId = ? And LocId = ? And DocId = ? And DocNo = ? And ActId = ? "
                            "And ActEffect = ? And upper(trim(coalesce(DocPref, ''))) = ?"),
             {companyId, r.yearId, locId, r.docId, r.docNo, r.actId, r.effect, prefKey(r.docPref)}, r, companyId,
             r.yearId, locId, r.adjAmt, ext);
}

void removeItemAdjustments(db::Connection& year, int companyId, int locId, const std::vector<qint64>& itemIds)
{
    db::allOrNothing(year, kUnit, [&] {
        for (const qint64 itemId : itemIds) {
            // The amounts go back before the delete below, since the AgA2 rows are the only place
            // that holds them.
            for (const Adjustment& r : adjustmentsOf(year, QStringLiteral("AgA1Id = ?"), {itemId}))
                ReopenAdjustingItem(year, companyId, locId, r);
            year.execute(QStringLiteral("Delete from AgA2 where AgA1Id = ?"), {itemId});
        }
    });
}

void removeAdjustments(db::Connection& year, int companyId, int locId, const std::vector<qint64>& adjIds)
{
    db::allOrNothing(year, kUnit, [&] {
        for (const qint64 adjId : adjIds) {
            // The id finds one row or none; an adjustment already gone gives an empty list and is
            // passed over.
            for (const Adjustment& r : adjustmentsOf(year, QStringLiteral("AgA2Id = ?"), {adjId})) {
                ReopenAdjustingItem(year, companyId, locId, r);
                year.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {adjId});
            }
        }
    });
}

// Opens the file's own look-up to other callers, with the same order by AgA2Id.
std::vector<Adjustment> adjustmentsWhere(db::Connection& year, const QString& where, const db::Params& params)
{
    return adjustmentsOf(year, where, params);
}

// Opens giveBack to other callers. It starts no unit of its own and leaves the AgA2 row as it is,
// so the caller has to lower or delete that row in the same transaction.
void giveBackTo(db::Connection& year, const QString& where, const db::Params& params, const Adjustment& r,
                int companyId, int yearId, int locId, double amount, const QString& ext)
{
    giveBack(year, where, params, r, companyId, yearId, locId, amount, ext);
}

} // namespace vv::billwise
