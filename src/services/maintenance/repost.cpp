/*
 * Turns a recalculated document into a ledger voucher: a File1 header for the party, File2 lines
 * for the accounts against it, and the party's bill-wise adjustment. splitLines works out the
 * lines; voucher finds or creates the header through the links in MdlsDefM; the lines are then
 * renumbered where they stand, or deleted and inserted. Poster keeps accounts, links and the next
 * free ids in memory from one document to the next, so new vouchers and lines must go through it
 * during a pass. Calling readLines ahead of a chunk saves queries, but repost works without it.
 */
#include "services/maintenance/repost.h"

#include "common/libnum.h"
#include "services/billwise/billwise.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace vv::maintenance {

namespace {

// The party's side of each kind, kept as data. 14 stands with the sales,
// 142 (a sales return there) and 229 (a purchase) with the purchases.
const std::set<int>& salesSide()
{
    // A kind belongs in one of the two sets. partySide asks this one first, so a kind entered in
    // both would count as sales.
    static const std::set<int> s{2,   4,   5,   7,   10,  12,  14,  53,  72,  73,  79,  81,  82,  87,  89,  91,  93,
                                 95,  97,  100, 102, 104, 105, 106, 108, 110, 112, 114, 116, 118, 120, 122, 124, 128,
                                 130, 131, 133, 135, 141, 146, 148, 149, 152, 156, 157, 158, 159, 161, 162, 163, 164,
                                 165, 171, 173, 178, 179, 181, 186, 196, 201, 209, 210, 222, 224, 228};
    return s;
}
const std::set<int>& purchaseSide()
{
    static const std::set<int> s{1,   3,   6,   8,   9,   11,  13,  52,  78,  80,  83,  86,  88,  90,  92,  94,  96,
                                 101, 103, 107, 109, 111, 113, 115, 117, 119, 121, 123, 125, 126, 127, 132, 134, 142,
                                 150, 151, 153, 166, 167, 168, 169, 170, 172, 177, 180, 197, 199, 200, 223, 225, 229};
    return s;
}

// Judged in whole paise, so that a floating-point remnant does not open a line of its own.
bool positive(double v) { return billwise::paise(v) > 0; }
double r2(double v) { return RoundNum(v, 2); }

// Groups whose accounts keep no bill-wise items.
const QStringList& notBillwise()
{
    static const QStringList l{QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("INCO"),
                               QStringLiteral("EXPN"), QStringLiteral("SALE"), QStringLiteral("PURC")};
    return l;
}

} // namespace

// An empty result means the kind cannot be posted; splitLines and repost throw on it.
std::optional<QString> partySide(int docId)
{
    if (salesSide().count(docId))
        return QStringLiteral("1");
    if (purchaseSide().count(docId))
        return QStringLiteral("2");
    return std::nullopt;
}

// Takes the first ten characters, so a time of day after the date is ignored. Text that is no ISO
// date gives an invalid QDate.
QDate storedDate(const QString& text) { return QDate::fromString(text.left(10), Qt::ISODate); }

std::vector<PostLine> splitLines(const RepostDoc& d, const settings::PostingDefinitions& defs)
{
    const std::optional<QString> side = partySide(d.docId);
    if (!side)
        throw std::invalid_argument("kind on neither side");
    const QString party = *side;
    const QString other = billwise::otherEffect(party);
    // Header and line shares are posted together: a DiscVal of 50 with line discounts of 20 makes
    // one discount line of 70.
    const double disc = d.discVal + d.sumD;
    const double tax1 = d.sumT1 + d.h1;
    const double tax2 = d.sumT2 + d.h2;
    qint64 discAct = 0, tax1Act = 0, tax2Act = 0, addAct = 0, lessAct = 0;
    // By default the whole total stands on the main line. The steps below move out what gets a
    // line of its own, so the voucher balances whichever accounts are defined.
    double m = d.total;
    const bool something = positive(disc) || positive(d.h1 + d.h2 + d.sumT1 + d.sumT2) || positive(d.addOthVal)
                           || positive(d.lessOthVal);
    const QDate date = storedDate(d.docDate);
    if (something && defs.inForce(d.docId, date)) {
        // The round-off leaves the main line and returns as a separate line at the end. With total
        // 1045, no round-off, discount 50 and VAT 95, m becomes 1045 + 50 - 95 = 1000.
        m = d.total - d.roundUp;
        auto acct = [&](int valType, const char* taxType = "") {
            return defs.accountOn(d.docId, date, {valType, QString::fromLatin1(taxType)});
        };
        // The amount is tested first, so an account is looked up just for a positive figure. A
        // figure without an account stays inside m.
        if (positive(disc) && (discAct = acct(1)) > 0)
            m += disc;
        // A CST line tax stands in the line nets, so it comes off the main
        // line with the header's CST.
        if (positive(tax2) && (tax2Act = acct(2, "2")) > 0)
            m -= tax2;
        if (positive(tax1) && (tax1Act = acct(2, "1")) > 0)
            m -= tax1;
        if (positive(d.addOthVal) && (addAct = acct(5)) > 0)
            m -= d.addOthVal;
        if (positive(d.lessOthVal) && (lessAct = acct(6)) > 0)
            m += d.lessOthVal;
        // Nothing was split off, so the round-off goes back into the main line. The separate line
        // for it below is skipped on the same condition.
        if (!discAct && !tax1Act && !tax2Act && !addAct && !lessAct)
            m = d.total;
    }
    std::vector<PostLine> lines;
    // For a kind 5 sale with the figures above, the header's 1045 and the discount's 50 on side
    // "1" meet 1000 and 95 on side "2".
    lines.push_back({d.docId == 1 ? d.act1Id : d.act2Id, other, r2(m), tag::Main});
    if (discAct)
        lines.push_back({discAct, party, r2(disc), tag::Discount});
    if (tax1Act)
        lines.push_back({tax1Act, other, r2(tax1), tag::Tax1});
    if (tax2Act)
        lines.push_back({tax2Act, other, r2(tax2), tag::Tax2});
    if (addAct)
        lines.push_back({addAct, other, r2(d.addOthVal), tag::Add});
    if (lessAct)
        lines.push_back({lessAct, party, r2(d.lessOthVal), tag::Less});
    const qint64 round = billwise::paise(d.roundUp);
    if ((discAct || tax1Act || tax2Act || addAct || lessAct) && round != 0) {
        // The round-off goes with the total on the sales side and against it on the purchase side.
        const bool up = round > 0;
        // A sale rounded up by 0.40 has 0.40 more on the party's side "1", so the line goes to
        // "2"; rounded down, it goes to "1". For a purchase the two are exchanged.
        const QString effect = (party == QLatin1String("1")) == up ? QStringLiteral("2") : QStringLiteral("1");
        lines.push_back({kRoundOffAccount, effect, r2(std::fabs(d.roundUp)), tag::RoundOff});
    }
    return lines;
}

// The caches of links and next ids follow what this object has written. Create it inside the
// transaction and drop it with that transaction, because after a rollback they would name rows
// that no longer exist.
Poster::Poster(db::Connection& year, db::Connection& mst, PostContext c, const settings::PostingDefinitions& defs)
    : m_year(year), m_mst(mst), m_c(std::move(c)), m_defs(defs)
{
}

// Reads an account from ActMst once and keeps the answer, a missing account included. A change to
// ActMst during the pass is not seen.
const Poster::Account& Poster::account(qint64 actId)
{
    auto it = m_accounts.find(actId);
    if (it != m_accounts.end())
        return it->second;
    Account a;
    const db::Recordset rs = m_mst.query(
        QStringLiteral("Select ActMst.ActGrpId, ActGrpMst.ActGrpType, ActMst.ActName from ActMst left join ActGrpMst on "
                       "ActGrpMst.ActGrpId = ActMst.ActGrpId where ActMst.ActId = ?"),
        {actId});
    if (!rs.empty()) {
        a.found = true;
        a.grpId = rs.field(0, 0).toInt();
        a.grpType = rs.field(0, 1).toString().trimmed();
        a.name = rs.field(0, 2).toString();
    }
    return m_accounts.emplace(actId, a).first->second;
}

bool Poster::billwiseParty(qint64 actId)
{
    // As IsActGrpType's test with the groups that keep no items: a missing
    // account is not one of them.
    const Account& a = account(actId);
    return !(a.found && notBillwise().contains(a.grpType, Qt::CaseInsensitive));
}

Poster::Held* Poster::link(int module, qint64 sourceId)
{
    // The first call reads the links of all three modules, so later documents need no query.
    // voucher adds the links it creates.
    if (!m_links) {
        m_links.emplace();
        m_year.scan(QStringLiteral("Select m.MdlId, m.MdlFrTrnId, m.EngnFrTrnId, f.File1Id, f.DocAmt from MdlsDefM m "
                                   "left join File1 f on f.File1Id = m.EngnFrTrnId where m.EngnId = 1 and "
                                   "m.MdlId in (3, 20, 26) order by m.MdlDefMId"),
                    {}, [&](const db::Connection::RowView& r) {
                        Held h{r.integer(2), std::nullopt};
                        // A NULL or text DocAmt leaves the amount empty, which is unequal to every
                        // number, so voucher writes it anew.
                        if (!r.isNull(3) && !r.isNull(4) && !r.isText(4))
                            h.amount = r.real(4);
                        // try_emplace keeps the first entry, so with several links for one source
                        // the lowest MdlDefMId decides.
                        m_links->try_emplace({int(r.integer(0)), r.integer(1)}, h);
                        return true;
                    });
    }
    const auto it = m_links->find({module, sourceId});
    return it == m_links->end() ? nullptr : &it->second;
}

qint64 Poster::voucher(int module, qint64 sourceId, const VoucherHead& h)
{
    if (Held* held = link(module, sourceId)) {
        // A header that holds the amount already is the same row written again.
        if (held->amount != h.amount) {
            // Of an existing header this changes DocAmt alone. The held copy follows, so a second
            // call with the same amount writes nothing.
            m_year.execute(QStringLiteral("Update File1 set DocAmt = ? where File1Id = ?"), {h.amount, held->file1Id});
            held->amount = h.amount;
        }
        return held->file1Id;
    }
    // Read once, then counted up in memory: with a largest id of 812 the next vouchers take 813
    // and 814, and an empty table starts at 1. Rows added to File1 by other code meanwhile could
    // collide.
    if (!m_nextFile1)
        m_nextFile1 = m_year.query(QStringLiteral("Select coalesce(max(File1Id), 0) + 1 from File1"))[0].toInt();
    if (!m_nextLink)
        m_nextLink =
            m_year.query(QStringLiteral("Select coalesce(max(MdlDefMId), 0) + 1 from MdlsDefM"))[0].toInt();
    const qint64 id = m_nextFile1++;
    m_year.execute(QStringLiteral("Insert into File1 (File1Id, NewId, OldId, SttsId, SManId, LocId, DocPref, DocNo, "
                                  "DocDate, DocTime, DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                                  "DrawnBank, LnId, LinkId, CostId) values (?, ?, ?, '1', 0, ?, ?, ?, ?, '', ?, ?, ?, ?, "
                                  "?, ?, '', ?, 0, 0, 0, ?)"),
                   {id, m_c.companyId, m_c.yearId, h.locId, h.docPref, h.docNo, h.docDate, QString::number(h.docId),
                    h.grpId, h.actId, h.effect, h.amount, h.docRmk, m_c.today, h.costId});
    // This link lets a later run find the voucher by module and source id and update it instead of
    // adding a second one.
    m_year.execute(QStringLiteral("Insert into MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, "
                                  "MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) "
                                  "values (?, ?, '1', ?, ?, ?, ?, 1, ?, '1', ?, ?)"),
                   {m_nextLink++, module, h.docDate, h.docDate, sourceId, sourceId, m_c.engnDat, id, id});
    m_links->emplace(std::pair{module, sourceId}, Held{id, h.amount});
    return id;
}

void Poster::nextLineId(qint64 file1Id)
{
    // The largest id once this voucher's lines are gone, plus one; every
    // later line takes the next.
    if (!m_nextFile2)
        m_nextFile2 = m_year.query(QStringLiteral("Select coalesce(max(File2Id), 0) + 1 from File2 where File1Id <> ?"),
                                   {file1Id})[0]
                          .toInt();
}

std::vector<Poster::HeldLine> Poster::heldLines(qint64 file1Id)
{
    // Preloaded lines are handed over once and forgotten, because the callers go on to change
    // them; a later call reads the table again. An empty entry is an answer too and saves the
    // query.
    if (const auto read = m_heldLines.find(file1Id); read != m_heldLines.end()) {
        std::vector<HeldLine> held = std::move(read->second);
        m_heldLines.erase(read);
        return held;
    }
    std::vector<HeldLine> held;
    m_year.scan(QStringLiteral("Select File2Id, ActId, ActEffect, Amt from File2 where File1Id = ? order by File2Id"),
                {file1Id}, [&](const db::Connection::RowView& r) {
                    held.push_back(heldLine(r, 0));
                    return true;
                });
    return held;
}

Poster::HeldLine Poster::heldLine(const db::Connection::RowView& r, int from)
{
    HeldLine l;
    l.file2Id = r.integer(from);
    // A NULL or text value is not converted to a number; the field keeps its initial state.
    if (!r.isNull(from + 1) && !r.isText(from + 1))
        l.actId = r.integer(from + 1);
    l.effect = r.text(from + 2);
    if (!r.isNull(from + 3) && !r.isText(from + 3))
        l.amount = r.real(from + 3);
    return l;
}

bool Poster::sameMoves(const std::vector<HeldLine>& held, const std::vector<PostLine>& lines)
{
    // Lines are compared place by place, the held ones in File2Id order, and amounts must be
    // exactly equal. The same lines in another order count as changed.
    if (held.size() != lines.size())
        return false;
    for (size_t i = 0; i < lines.size(); ++i)
        if (held[i].actId != lines[i].actId || held[i].effect != lines[i].effect || held[i].amount != lines[i].amount)
            return false;
    return true;
}

void Poster::insertLines(qint64 file1Id, const std::vector<PostLine>& lines)
{
    // With no rows the statement would end after "values" and fail.
    if (lines.empty())
        return;
    nextLineId(file1Id);
    // One statement for the voucher's lines, in their order.
    QString sql = QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, "
                                 "DrawnBank, DocRmk) values ");
    db::Params values;
    values.reserve(lines.size() * 8);
    for (size_t i = 0; i < lines.size(); ++i) {
        const PostLine& l = lines[i];
        sql += i ? QStringLiteral(", (?, ?, ?, ?, ?, ?, ?, ?, 0, '')") : QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, 0, '')");
        // A negative grpId asks for the account's own group. The main line of a patti brings its
        // group along.
        const qint64 grp = l.grpId >= 0 ? l.grpId : account(l.actId).grpId;
        // Eight values for the eight question marks of a row, in column order. The ids rise with
        // the lines, which sameMoves relies on in a later run.
        values.insert(values.end(), {m_nextFile2++, file1Id, grp, l.actId, l.effect, l.amount, l.tag, m_c.today});
    }
    m_year.execute(sql, values);
}

bool Poster::rewriteInPlace(qint64 file1Id, const std::vector<HeldLine>& held, const std::vector<PostLine>& lines)
{
    // Lines that move the same accounts by the same amounts take their new
    // ids and the rest of what is written where they stand: the rows end as
    // deleted and written again, and the day totals, which they leave as
    // they were, are not moved out and back.
    if (!sameMoves(held, lines))
        return false;
    nextLineId(file1Id);
    // A line whose id is among the new ones steps aside first, so that no
    // new id meets a line of this voucher not yet renumbered.
    qint64 sign = 1;
    // Suppose the voucher holds 500 and 502 and counting starts at 502: renumbering 500 would meet
    // the line still at 502. Made negative first, the rows stand at -500 and -502 and the new ids
    // are free.
    for (const HeldLine& h : held)
        if (h.file2Id >= m_nextFile2)
            sign = -1;
    if (sign < 0)
        m_year.execute(QStringLiteral("Update File2 set File2Id = -File2Id where File1Id = ?"), {file1Id});
    for (size_t i = 0; i < lines.size(); ++i) {
        const PostLine& l = lines[i];
        const qint64 grp = l.grpId >= 0 ? l.grpId : account(l.actId).grpId;
        // Finds the row by its present id, negative if it stepped aside. ActId, ActEffect and Amt
        // are not written, as they are equal already.
        m_year.execute(QStringLiteral("Update File2 set File2Id = ?, GrpId = ?, ChqNo = ?, ChqDate = ?, DrawnBank = 0, "
                                      "DocRmk = '' where File2Id = ?"),
                       {m_nextFile2++, grp, l.tag, m_c.today, sign * held[i].file2Id});
    }
    return true;
}

void Poster::writeLines(qint64 file1Id, const std::vector<PostLine>& lines)
{
    if (rewriteInPlace(file1Id, heldLines(file1Id), lines))
        return;
    m_year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {file1Id});
    insertLines(file1Id, lines);
}

void Poster::readjust(int docId, const QString& docPref, qint64 docNo, const QString& docDate, int dueDays,
                      qint64 actId, const QString& ownEffect, qint64 file1Id, double amount)
{
    // A party in one of the groups of notBillwise ends here, with its voucher written and no
    // bill-wise work done.
    if (!billwiseParty(actId))
        return;
    billwise::DocIdentity id;
    id.companyId = m_c.companyId;
    id.yearId = m_c.yearId;
    id.locId = m_c.locId;
    id.docId = docId;
    id.docPref = docPref;
    id.docNo = docNo;
    id.docDate = storedDate(docDate);
    id.dueDate = id.docDate.addDays(dueDays);
    id.file1Id = file1Id;
    id.actId = actId;
    id.ownEffect = ownEffect;
    id.listEffect = billwise::otherEffect(ownEffect);
    id.amount = amount;
    const Account& party = account(actId);
    billwise::Allocation a = billwise::loadEdited(m_year, id, party.name);
    // The two paths exclude each other: when this check holds, shrink deals with the document and
    // the automatic adjustment is skipped.
    if (billwise::tooLowByAdjustedBy(a)) {
        billwise::shrink(m_year, id);
        return;
    }
    billwise::autoAdjust(a);
    // A failure ends the class's transaction whole, so no savepoint of its own.
    billwise::saveInUnit(m_year, a, party.grpId, true);
}

void Poster::readLines(std::span<const RepostDoc> docs)
{
    // Leftovers of an earlier chunk are dropped, since their vouchers may have changed since they
    // were read.
    m_heldLines.clear();
    QString marks;
    db::Params ids;
    for (const RepostDoc& d : docs) {
        // Must choose the module just as repost does, or the lines of the wrong voucher are
        // preloaded.
        const int module = d.docId == 1 || d.docId == 2 ? 3 : 20;
        const Held* held = link(module, d.spId);
        if (!held || m_heldLines.count(held->file1Id))
            continue;
        // Creates an empty entry, so a voucher without lines also counts as read. It keeps a
        // voucher shared by two documents from being listed twice.
        m_heldLines[held->file1Id];
        marks += ids.empty() ? QStringLiteral("?") : QStringLiteral(", ?");
        ids.push_back(held->file1Id);
    }
    if (ids.empty())
        return;
    m_year.scan(QStringLiteral("Select File1Id, File2Id, ActId, ActEffect, Amt from File2 where File1Id in (") + marks
                    + QStringLiteral(") order by File1Id, File2Id"),
                ids, [&](const db::Connection::RowView& r) {
                    m_heldLines[r.integer(0)].push_back(heldLine(r, 1));
                    return true;
                });
}

void Poster::repost(const RepostDoc& d)
{
    // Side and lines are settled before the first write, so an unknown kind throws with this
    // document's voucher untouched.
    const std::optional<QString> side = partySide(d.docId);
    if (!side)
        throw std::invalid_argument("kind on neither side");
    const double total = r2(d.total);
    VoucherHead h{d.docId, d.docPref, d.docNo, d.docDate, d.grp1Id, d.act1Id, *side, total, d.docRmk, d.locId, d.costId};
    const int module = d.docId == 1 || d.docId == 2 ? 3 : 20;
    const std::vector<PostLine> lines = splitLines(d, m_defs);
    qint64 file1Id = 0;
    if (const Held* held = link(module, d.spId)) {
        // Every line of the voucher is written again; where the lines change,
        // the old ones go before the header's amount changes and the new ones
        // come after it, so the day totals move the header alone.
        file1Id = held->file1Id;
        const std::vector<HeldLine> old = heldLines(file1Id);
        if (rewriteInPlace(file1Id, old, lines)) {
            // Equal lines do not prove an equal header, so DocAmt is still checked and updated
            // here.
            voucher(module, d.spId, h);
        } else {
            m_year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {file1Id});
            voucher(module, d.spId, h);
            insertLines(file1Id, lines);
        }
    } else {
        file1Id = voucher(module, d.spId, h);
        writeLines(file1Id, lines);
    }
    // Comes last because it needs the voucher's id and final amount. It runs for unchanged
    // vouchers too.
    readjust(d.docId, d.docPref, d.docNo, d.docDate, d.dueDays, d.act1Id, *side, file1Id, total);
}

} // namespace vv::maintenance
