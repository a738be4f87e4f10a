/*
 * Stores, loads and deletes vouchers in the year database, each as one File1 header, a File2 row
 * per line and a File3 row for the person of a personal line. A save looks up the accounts in the
 * masters, runs its checks, then writes the rows and the bill-wise changes in one transaction or
 * savepoint. Parties whose adjustment needs the user come back as dialogs in the result. The table
 * of kinds drives the differences between vouchers, and older kind codes are resolved to it first.
 * Errors leave save, load and remove as PostingError, whose message depends on its kind and step.
 */
#include "services/vouchers/voucherposting.h"

#include "common/context.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/nextid.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/balances/balances.h"
#include "services/servicecommon.h"

#include <QStringList>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace vv::vouchers {

namespace {

// These kinds have rules tested by number below; the debit and credit notes differ from the others
// through the flags in kKinds.
constexpr int kReceipt = 67, kPayment = 68, kJournal = 69;

// The older receipt, payment, journal, debit-note and credit-note kinds keep
// their codes and follow the rules of the kinds that replaced them.
int twinOf(int docId)
{
    // Kind 64, for example, resolves to 69, so it gets the journal's row from kindInfo while the
    // voucher and its File1 row keep 64. Code that tests k->docId therefore covers both codes, and
    // code that tests v.docId sees the stored one.
    switch (docId) {
    case 15: return 67;
    case 16: return 68;
    case 64: return 69;
    case 65: return 70;
    case 66: return 71;
    default: return docId;
    }
}

// The columns follow KindInfo: kind, header effect, header takes part, cheque, drawn bank, deposit
// list, link id, message. A receipt's header is debit "1", so its lines are credit "2". The
// journal's empty effect makes headerEffect fall back to the side the user chose.
const KindInfo kKinds[] = {
    {67, "1", false, true, true, true, false, "Voucher Saved."},
    {68, "2", false, true, false, false, false, "Voucher Saved."},
    {69, "", true, false, false, false, true, "Voucher Saved."},
    {70, "1", true, false, false, false, false, "Debit Note Saved."},
    {71, "2", true, false, false, false, false, "Credit Note Saved."},
};

using billwise::paise;
using billwise::round2;

// Thrown inside the transaction of save, a refusal passes through rethrowAsPostingError unchanged,
// and message() returns its text as it stands, whatever the step.
[[noreturn]] void refuse(const QString& text)
{
    throw PostingError(PostingError::Kind::Refused, PostingError::Step::Saving, text);
}

// DocId is bound as text both when File1 is written and when it is searched by kind, so the two
// sides of the comparison have the same form.
QString kindText(int docId) { return QString::number(docId); }

// A bound list of ids for "IN (Select value from json_each(?))".
db::Value idsValue(const std::vector<qint64>& ids)
{
    // Ids 5 and 12 become "[5,12]", bound as one parameter however many there are. An empty list
    // gives "[]", which matches no row.
    QStringList parts;
    parts.reserve(int(ids.size()));
    for (const qint64 id : ids)
        parts << QString::number(id);
    return QStringLiteral("[") + parts.join(QLatin1Char(',')) + QStringLiteral("]");
}

// An account absent from the map was not found in the masters. One whose group row is missing is
// present with an empty type, and isParty then counts it as a party.
struct ActInfo {
    qint64 grpId = 0;
    QString type;  // trimmed, upper-cased group type
};
using ActInfos = std::unordered_map<qint64, ActInfo>;

// The group and group type of every account asked, in one query.
ActInfos accountInfo(db::Connection& mst, const std::vector<qint64>& ids)
{
    ActInfos out;
    if (ids.empty())
        return out;
    // The left join keeps an account whose group is missing; with an inner join checkAccounts
    // would report that account as not in the master. Trimming and upper-casing here lets the
    // types be compared directly with "BANK" and the other codes.
    mst.forEach(QStringLiteral("Select a.ActId, a.ActGrpId, upper(trim(coalesce(g.ActGrpType, ''))) from ActMst a "
                               "left join ActGrpMst g on g.ActGrpId = a.ActGrpId "
                               "where a.ActId in (Select value from json_each(?))"),
                {idsValue(ids)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    out[r[0].toInt()] = {r[1].toInt(), r[2].toString()};
                    return true;
                });
    return out;
}

// Only party accounts take part in the bill-wise adjustment: every group type
// but cash, bank, income, expense, sales and purchase.
bool isParty(const ActInfos& info, qint64 actId)
{
    // An account that was not looked up or not found is no party, so the map passed in must have
    // been built from the accounts being tested.
    const auto it = info.find(actId);
    if (it == info.end())
        return false;
    static const QStringList notParty = {"CASH", "BANK", "INCO", "EXPN", "SALE", "PURC"};
    return !notParty.contains(it->second.type);
}

// What one header or line brings to the bill-wise adjustment before merging. The effect is the
// side the account itself is posted on.
struct Share {
    qint64 actId;
    QString effect;
    double amount;
};

// One participant per account and side, amounts summed, in order of first appearance.
std::vector<Participant> merged(const std::vector<Share>& shares, const ActInfos& info)
{
    // Two credit lines of 100.10 and 50.25 for one party become one participant of 150.35, while
    // the same account on debit and on credit stays two. The order is kept because save expects a
    // header that takes part to be the first element.
    std::vector<Participant> out;
    for (const Share& s : shares) {
        if (!isParty(info, s.actId))
            continue;
        bool found = false;
        for (Participant& p : out) {
            if (p.actId == s.actId && p.ownEffect == s.effect) {
                // Rounding after each addition keeps binary fractions from building up over many
                // lines.
                p.amount = round2(p.amount + s.amount);
                found = true;
                break;
            }
        }
        if (!found)
            out.push_back({s.actId, s.effect, billwise::otherEffect(s.effect), round2(s.amount)});
    }
    return out;
}

std::vector<Share> shares(const Voucher& v)
{
    // The header goes in before the lines, and save relies on that. A line counts for the account
    // the user named, so on a personal line the person is adjusted and not the account it is
    // posted to.
    std::vector<Share> out;
    const KindInfo* k = kindInfo(v.docId);
    if (k && k->headerTakesPart)
        out.push_back({v.actId, headerEffect(v), v.amount});
    const QString le = lineEffect(v);
    for (const VoucherLine& l : v.lines)
        out.push_back({l.lineActId, le, l.amount});
    return out;
}

// Duplicates are left in; the "in" test of accountInfo returns an account once however often it is
// listed.
std::vector<qint64> accountsOf(const std::vector<Share>& s)
{
    std::vector<qint64> ids;
    for (const Share& x : s)
        ids.push_back(x.actId);
    return ids;
}

// The account here is the person on a personal line, so stored lines can be compared with the
// lineActId of the lines being saved.
struct StoredLine {
    qint64 lineActId;
    double amt;
    QString effect;
};

// The stored lines with the person of each personal line, by File2Id.
std::vector<StoredLine> storedLines(db::Connection& year, qint64 file1Id)
{
    std::vector<StoredLine> out;
    // The subquery takes the File3 row with the lowest id, so a File2 row comes back once even if
    // several File3 rows point to it. A line with no person falls back to its own ActId.
    year.forEach(QStringLiteral("Select f2.ActId, f2.Amt, f2.ActEffect, "
                                "(Select f3.PersId from File3 f3 where f3.File2Id = f2.File2Id order by f3.File3Id "
                                "limit 1) from File2 f2 where f2.File1Id = ? order by f2.File2Id"),
                 {file1Id}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     const qint64 pers = r[3].toInt();
                     out.push_back({pers > 0 ? pers : r[0].toInt(), r[1].toDouble(), r[2].toString()});
                     return true;
                 });
    return out;
}

// The part of the stored File1 row that an edit or a deletion needs: what must stay, the old date
// for the lock test, and the old account and side whose adjustments may have to go.
struct StoredHeader {
    int docId = 0;
    QString docPref;
    qint64 docNo = 0;
    QDate docDate;
    qint64 actId = 0;
    QString actEffect;
    QString file1Ext;
    int linkId = 0;
};

// An empty result means the row is gone, which save and remove report as Deleted.
std::optional<StoredHeader> storedHeader(db::Connection& year, qint64 file1Id)
{
    const db::Recordset rs = year.query(QStringLiteral("Select DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                                                       "File1Ext, LinkId from File1 where File1Id = ?"),
                                        {file1Id});
    if (rs.empty())
        return std::nullopt;
    StoredHeader h;
    h.docId = int(rs[0].toInt());
    h.docPref = rs[1].toString();
    h.docNo = rs[2].toInt();
    h.docDate = rs[3].toDate();
    h.actId = rs[4].toInt();
    h.actEffect = rs[5].toString();
    h.file1Ext = rs[6].toString();
    h.linkId = int(rs[7].toInt());
    return h;
}

// The checks in the order a clerk meets them: header account, its cheque,
// the declared amount, then the lines. A receipt or payment not through a bank
// account keeps no cheque fields.
void checkVoucher(Voucher& v, const KindInfo& k, const QString& headerType, const QDate& today)
{
    // The voucher is taken by reference because its cheque fields are also filled in or cleared
    // here, before anything is stored. An unknown header account arrives with an empty type, is
    // treated as not a bank, and is refused later by checkAccounts.
    if (v.actId <= 0)
        refuse(QStringLiteral("Enter Account name."));
    if (k.cheque && headerType == QLatin1String("BANK")) {
        if (v.chqNo.trimmed().isEmpty())
            refuse(QStringLiteral("Enter Cheque No."));
        if (k.drawnBank && v.drawnBank <= 0)
            refuse(QStringLiteral("Enter Bank Name."));
        // A missing cheque date becomes today instead of a refusal; a valid typed date is kept.
        if (!v.chqDate.isValid())
            v.chqDate = today;
    } else {
        // The date is set to today and not left invalid, so ChqDate is still written with a real
        // date.
        v.chqNo.clear();
        v.chqDate = today;
        v.drawnBank = 0;
    }
    if (!k.drawnBank)
        v.drawnBank = 0;
    // Only a journal can fail this test, since the other kinds take their effect from the table
    // and ignore actEffect.
    const QString he = headerEffect(v);
    if (he != billwise::Debit && he != billwise::Credit)
        refuse(QStringLiteral("Select Debit or Credit."));
    // An amount out of range is refused before its paise are counted.
    auto checkFigure = [](double amount) {
        if (const QString fault = figureFault(amount); !fault.isEmpty())
            refuse(QStringLiteral("Amount ") + fault);
    };
    checkFigure(v.amount);
    // The lines are added as whole paise so that the comparison with the voucher's amount is
    // exact. Lines of 0.10 and 0.20 give 10 + 20 = 30, equal to the 30 of 0.30, where the sum of
    // the doubles would differ slightly.
    qint64 sum = 0;
    for (const VoucherLine& l : v.lines) {
        checkFigure(l.amount);
        sum = billwise::addPaise(sum, paise(l.amount));
    }
    // The journal and the notes declare their amount: it is checked before the lines.
    const bool declared = k.docId != kReceipt && k.docId != kPayment;
    // For a receipt or payment this runs after the line checks, so one without lines is told to
    // enter a transaction and not that the totals differ.
    auto checkAmount = [&] {
        if (paise(v.amount) <= 0)
            refuse(QStringLiteral("Amount can not be zero."));
        if (sum != paise(v.amount))
            refuse(QStringLiteral("Total Amount is not matching with entered Amout."));
    };
    if (declared)
        checkAmount();
    if (v.lines.empty()) {
        if (k.docId == kJournal)
            refuse(QStringLiteral("Enter atleast one transaction."));
        refuse(lineEffect(v) == billwise::Credit ? QStringLiteral("Enter atleast one credit transaction.")
                                                 : QStringLiteral("Enter atleast one debit transaction."));
    }
    // Each line must be positive by itself. A negative line could otherwise offset a larger one
    // and still let the total match.
    for (const VoucherLine& l : v.lines) {
        if (l.lineActId <= 0)
            refuse(QStringLiteral("Enter Account name."));
        if (paise(l.amount) <= 0)
            refuse(lineEffect(v) == billwise::Credit ? QStringLiteral("Credit Amount should not be zero.")
                                                     : QStringLiteral("Debit Amount should not be zero."));
    }
    if (!declared)
        checkAmount();
    // Only a new voucher stores the number it carries; an edited one keeps the number in File1, so
    // its value is not tested here.
    if (v.file1Id == 0 && v.docNo > kLargestVoucherNo)
        refuse(QStringLiteral("Voucher number is too large."));
}

// A number, text or date of the voucher beyond what the windows' boxes
// give: a negative number, a text longer than its box (or holding a NUL), a
// cheque date outside the calendar.
std::optional<QString> boundsRefusal(const Voucher& v)
{
    // The first fault found is returned and the rest are not looked at. An empty result means
    // every value fits.
    if (v.docNo < 0)
        return QStringLiteral("Voucher number can not be negative.");
    if (auto f = services::textFault(v.docPref, QStringLiteral("Prefix"), 20))
        return f;
    if (auto f = services::textFault(v.docRmk, QStringLiteral("Narration")))
        return f;
    if (auto f = services::textFault(v.chqNo, QStringLiteral("Cheque No")))
        return f;
    if (auto f = services::textFault(v.source.billNo, QStringLiteral("Bill No")))
        return f;
    // By now checkVoucher has replaced a missing cheque date with today, so this judges the date
    // that will be stored.
    return services::dateFault(v.chqDate, QStringLiteral("Cheque date"));
}

// Every account the voucher names is in the masters (`info` holds those found).
void checkAccounts(const Voucher& v, const ActInfos& info)
{
    // The account ids come from the caller, so each is looked for in the map before it is written.
    // A personal line needs both its person and the account it is posted to. Lines are counted
    // from 1 in the message.
    if (!info.count(v.actId))
        refuse(QStringLiteral("Account not found in the master."));
    for (size_t i = 0; i < v.lines.size(); ++i) {
        const VoucherLine& l = v.lines[i];
        if (!info.count(l.lineActId) || (l.personal() && !info.count(l.underActId)))
            refuse(QStringLiteral("Account of line %1 not found in the master.").arg(i + 1));
    }
    if (v.drawnBank > 0 && !info.count(v.drawnBank))
        refuse(QStringLiteral("Bank not found in the master."));
}

// The placeholders must stay in the order of the values in sameNumber. Prefixes are compared
// trimmed and in upper case on both sides, so "ab " and "AB" form one number series. A caller that
// adds a condition appends its value last, as findByNumber does with DocNo.
const QString kSameNumber = QStringLiteral("NewId = ? And OldId = ? And DocId = ? And upper(trim(DocPref)) = ? "
                                           "And SttsId = ?");

db::Params sameNumber(const Books& b, int docId, const QString& docPref)
{
    return {b.companyId, b.yearId, kindText(docId), docPref.trimmed().toUpper(), b.sttsId};
}

} // namespace

void rethrowAsPostingError(PostingError::Step step)
{
    // This must be called from inside a catch block: the bare throw picks up the exception being
    // handled, and without one the program would terminate. PostingError is caught first so that
    // Refused and Deleted keep their kind and are not wrapped as Other.
    try {
        throw;
    } catch (const PostingError&) {
        throw;
    } catch (const db::Error& e) {
        // A lock or a key clash means another workstation is at work on the same data or took the
        // same id, so the user is asked to try again later.
        const bool busy = e.isLocked() || e.isKeyClash();
        throw PostingError(busy ? PostingError::Kind::Busy : PostingError::Kind::Other, step, e.description(),
                           e.number(), db::Error::source(), e.file());
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        throw PostingError(PostingError::Kind::Other, step, e.description, e.number, e.source);
    }
}

void refuseLocked(const Books& b, const QDate& day, PostingError::Step step)
{
    // Nothing happens when the date is open. The step only records where the refusal arose, since
    // a refusal shows its own text.
    if (const std::optional<QString> locked = lockedPeriodRefusal(b.userId, day))
        throw PostingError(PostingError::Kind::Refused, step, *locked);
}

void commitSave(std::optional<db::Transaction>& t)
{
    // A failed commit gets its own kind so that the user is told the data was not saved. The
    // transaction is dropped first, and the exception stays current until the handler ends, so its
    // details can still be read afterwards.
    try {
        t->commit();
    } catch (...) {
        t.reset();
        const ErrInfo e = currentErrInfo();
        throw PostingError(PostingError::Kind::NotCommitted, PostingError::Step::Saving, e.description, e.number,
                           e.source);
    }
}


const KindInfo* kindInfo(int docId)
{
    // The result points into the static table, so it stays valid for the whole run and must not be
    // freed. For an older kind its docId is that of the replacing kind and differs from the one
    // asked.
    docId = twinOf(docId);
    for (const KindInfo& k : kKinds) {
        if (k.docId == docId)
            return &k;
    }
    return nullptr;
}

QString headerEffect(const Voucher& v)
{
    const KindInfo* k = kindInfo(v.docId);
    // The dereference tests for an empty text: a fixed "1" or "2" wins over whatever actEffect
    // holds. The journal and an unknown kind use the trimmed actEffect, which may be empty or
    // wrong and is checked by checkVoucher.
    if (k && *k->headerEffect)
        return QString::fromLatin1(k->headerEffect);
    return v.actEffect.trimmed();
}

// The lines stand opposite the header, so a header on "1" puts its lines on "2".
QString lineEffect(const Voucher& v) { return billwise::otherEffect(headerEffect(v)); }

Books Books::fromContext()
{
    Context& c = ctx();
    // Both connections are dereferenced below, so a missing one is reported as a closed object
    // before that.
    if (!c.gCnYear || !c.gCnMst)
        throw PostingError(PostingError::Kind::Other, PostingError::Step::Saving,
                           QStringLiteral("Operation is not allowed when the object is closed."), 3704);
    // The zeros and empty values only fill the positions; the assignments below replace them.
    // Today is read once here, so a save that runs over midnight still uses a single date.
    Books b{*c.gCnYear, *c.gCnMst, 0, 0, QString(), 1, 0, QDate(), openFinYear()};
    b.companyId = c.gNewId;
    b.yearId = c.gYearId;
    // An empty status would match no stored voucher of status "1" and start a separate number
    // series, so "1" is assumed.
    b.sttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    b.locId = c.gLocId;
    b.userId = c.gUserId;
    b.today = QDate::currentDate();
    return b;
}

// The base class holds the description as UTF-8 for what(), while message() builds the user's text
// from the kind and step.
PostingError::PostingError(Kind kind, Step step, const QString& description, int number, const QString& source,
                           const QString& busyFile)
    : std::runtime_error(description.toStdString()), m_kind(kind), m_step(step), m_description(description),
      m_number(number), m_source(source), m_busyFile(busyFile)
{
}

QString PostingError::message() const
{
    // Refused and Deleted are settled before the step is looked at. The step then decides, so a
    // lock met while deleting or loading shows the database's own text and number; the friendlier
    // Busy and NotCommitted texts appear only when saving.
    if (m_kind == Kind::Refused)
        return m_description;
    if (m_kind == Kind::Deleted)
        return m_step == Step::Saving ? QStringLiteral("Can't save. Somebody else has deleted this record.")
                                      : QStringLiteral("Somebody else has deleted this record.");
    if (m_step == Step::Deleting)
        return QStringLiteral("(Deleting): ") + m_description + QStringLiteral(" ") + QString::number(m_number);
    if (m_step == Step::Loading)
        return QStringLiteral("(Showing): ") + m_description + QStringLiteral(" ") + QString::number(m_number);
    switch (m_kind) {
    case Kind::Busy:
        return QStringLiteral("Someone else on network is working on same bill OR same data. "
                              "Please save this bill after some time.");
    case Kind::NotCommitted:
        return QStringLiteral("\nData not saved, try saving later on");
    default:
        return savingFailure({m_number, m_description, m_source}, QStringLiteral("Please save this bill after some time."));
    }
}

qint64 findByNumber(const Books& b, int docId, const QString& docPref, qint64 docNo)
{
    // The result is 0 when the number is free. Should several vouchers share a number, the one
    // with the lowest File1Id is returned.
    db::Params p = sameNumber(b, docId, docPref);
    p.emplace_back(docNo);
    const db::Recordset rs = b.year.query(
        QStringLiteral("Select File1Id from File1 where ") + kSameNumber
            + QStringLiteral(" And DocNo = ? order by File1Id limit 1"),
        p);
    return rs.empty() ? 0 : rs[0].toInt();
}

qint64 nextNumber(const Books& b, int docId, const QString& docPref)
{
    // Counting goes on from the largest number, so gaps are not filled: with 5 deleted and 7 still
    // stored, the next is 8. An empty series passes a null value to numberAfter, and when no
    // number up to the limit is left the save is refused.
    const db::Recordset rs = b.year.query(QStringLiteral("Select DocNo from File1 where ") + kSameNumber
                                              + QStringLiteral(" order by DocNo desc limit 1"),
                                          sameNumber(b, docId, docPref));
    const std::optional<qint64> next = db::numberAfter(rs.empty() ? db::Value() : rs[0], kLargestVoucherNo);
    if (!next)
        refuse(QStringLiteral("No number is left in this series. Please use another prefix."));
    return *next;
}

QString defaultPrefix(const Books& b, int docId)
{
    // The latest voucher by date decides, with the higher id winning on the same day, so entering
    // a back-dated voucher does not change the prefix offered. Without any voucher the prefix is
    // empty.
    const db::Recordset rs = b.year.query(
        QStringLiteral("Select DocPref from File1 where NewId = ? And OldId = ? And DocId = ? "
                       "order by DocDate desc, File1Id desc limit 1"),
        {b.companyId, b.yearId, kindText(docId)});
    return rs.empty() ? QString() : rs[0].toString();
}

std::vector<Participant> participants(const Books& b, const Voucher& v)
{
    // The header comes first when it is a party that takes part. The accounts are read from the
    // masters anew and nothing is written.
    const std::vector<Share> s = shares(v);
    return merged(s, accountInfo(b.mst, accountsOf(s)));
}

billwise::DocIdentity identity(const Books& b, const Voucher& v, const Participant& p)
{
    // The voucher must already carry the id, prefix and number it is stored under, which is why
    // save passes its corrected copy and not the caller's voucher. The due date is today and not
    // the voucher's date.
    billwise::DocIdentity d;
    d.companyId = b.companyId;
    d.yearId = b.yearId;
    d.locId = b.locId;
    d.docId = v.docId;
    d.docPref = v.docPref;
    d.docNo = v.docNo;
    d.docDate = v.docDate;
    d.dueDate = b.today;
    d.file1Id = v.file1Id;
    d.actId = p.actId;
    d.ownEffect = p.ownEffect;
    d.listEffect = p.listEffect;
    d.amount = p.amount;
    return d;
}

SaveResult save(const Books& b, Voucher& v, NewItems newItems)
{
    // The checks up to the transaction write nothing, so a refusal there leaves the database as it
    // was. The cheque fields, deposit list and link id of v may already have been adjusted by
    // then.
    const KindInfo* k = kindInfo(v.docId);
    if (!k)
        refuse(QStringLiteral("This is not a voucher kind."));
    // Masters first: the groups of the posted accounts and the party test.
    std::vector<qint64> ids{v.actId, v.drawnBank};
    // Both accounts of a line are asked for: the named one decides the party test, the posted one
    // gives the GrpId of the File2 row. On a plain line they are the same id, which does no harm.
    for (const VoucherLine& l : v.lines) {
        ids.push_back(l.lineActId);
        ids.push_back(l.postedActId());
    }
    const ActInfos info = accountInfo(b.mst, ids);
    auto groupOf = [&](qint64 id) {
        const auto it = info.find(id);
        return it == info.end() ? qint64(0) : it->second.grpId;
    };
    const auto header = info.find(v.actId);
    const QString headerType = header == info.end() ? QString() : header->second.type;
    checkVoucher(v, *k, headerType, b.today);
    if (!b.finYear.holds(v.docDate))
        refuse(QStringLiteral("Date is out of financial year"));
    // An edited voucher's stored date is tested as well, further down, once its row has been read.
    refuseLocked(b, v.docDate, PostingError::Step::Saving);
    if (const std::optional<QString> why = boundsRefusal(v))
        refuse(*why);
    checkAccounts(v, info);
    // A value left over from another kind is cleared so that it is not stored on a voucher that
    // has no such field.
    if (!k->depositList)
        v.depositList = 0;
    if (!k->linkId)
        v.linkId = 0;

    // The shares are taken only after the checks, when every account is known to be in the map and
    // the amounts are in range.
    const std::vector<Share> newShares = shares(v);
    const std::vector<Participant> now = merged(newShares, info);
    const QString he = headerEffect(v), le = lineEffect(v);
    const bool isNew = v.file1Id == 0;

    SaveResult result;
    Voucher stored = v;  // the identity as it ends up stored
    // Inside a transaction the caller holds, the save is a savepoint of it.
    std::optional<db::Transaction> t;
    std::optional<db::Savepoint> sp;
    try {
        // With a savepoint the work becomes permanent only when the caller commits the outer
        // transaction; a failure here undoes this save and leaves the caller's earlier work to the
        // caller.
        if (b.year.inTransaction())
            sp.emplace(b.year, QStringLiteral("voucher_save"));
        else
            t.emplace(b.year);
        QString ext;
        std::optional<StoredHeader> old;
        if (isNew) {
            stored.file1Id = db::nextId(b.year, QStringLiteral("File1"), QStringLiteral("File1Id"));
            // A number taken meanwhile is replaced by the next one, without a word.
            if (findByNumber(b, v.docId, v.docPref, v.docNo) > 0) {
                // If 12 was typed but is taken and the largest number is 15, the voucher is stored
                // as 16. The caller learns of it from the renumbered flag and the number returned.
                stored.docNo = nextNumber(b, v.docId, v.docPref);
                result.renumbered = true;
            }
            if (k->depositList && v.depositList >= 1 && v.depositList <= 3)
                ext = QString::number(v.depositList);
            // The values must follow the column order, with SManId, DocTime and LnId written as
            // constants. DocId receives the voucher's own kind, so an older code is stored as it
            // came.
            b.year.execute(
                QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, "
                               "LocId, DocDate, DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                               "DrawnBank, LnId, LinkId, UserId, CostId, File1Ext) "
                               "values (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, '00:00', ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
                {stored.file1Id, kindText(v.docId), v.docPref, stored.docNo, b.companyId, b.yearId, b.sttsId,
                 b.locId, v.docDate, groupOf(v.actId), v.actId, he, round2(v.amount), v.docRmk, v.chqNo,
                 v.chqDate, v.drawnBank, v.linkId, b.userId, v.costId, ext});
        } else {
            old = storedHeader(b.year, v.file1Id);
            // A row that now has another kind is treated as deleted too, since it is no longer the
            // voucher that was opened.
            if (!old || old->docId != v.docId)
                throw PostingError(PostingError::Kind::Deleted, PostingError::Step::Saving,
                                   QStringLiteral("The voucher no longer exists."));
            // Without this test a voucher could be moved out of a locked period by giving it an
            // open date.
            refuseLocked(b, old->docDate, PostingError::Step::Saving);
            // Prefix and number typed on an edited voucher are ignored. The update below does not
            // name DocId, DocPref or DocNo, and this copy carries the stored values into the
            // bill-wise work and back to the caller.
            stored.docPref = old->docPref;
            stored.docNo = old->docNo;
            // The list number takes the first place; the rest of the stored text stays.
            if (k->depositList && v.depositList >= 1 && v.depositList <= 3)
                ext = QString::number(v.depositList) + old->file1Ext.mid(1);
            b.year.execute(
                QStringLiteral("Update File1 set NewId = ?, OldId = ?, SttsId = ?, SManId = 0, LocId = ?, "
                               "DocDate = ?, DocTime = '00:00', GrpId = ?, ActId = ?, ActEffect = ?, DocAmt = ?, "
                               "DocRmk = ?, ChqNo = ?, ChqDate = ?, DrawnBank = ?, LnId = 0, LinkId = ?, "
                               "UserId = ?, CostId = ?, File1Ext = ? where File1Id = ?"),
                {b.companyId, b.yearId, b.sttsId, b.locId, v.docDate, groupOf(v.actId), v.actId, he,
                 round2(v.amount), v.docRmk, v.chqNo, v.chqDate, v.drawnBank, v.linkId, b.userId, v.costId, ext,
                 v.file1Id});
        }

        // The old lines must be read before the deletes, as the bill-wise part later compares them
        // with the new ones. The line rows are then written afresh, so an edit gives them new ids.
        std::vector<StoredLine> oldLines;
        if (!isNew) {
            oldLines = storedLines(b.year, v.file1Id);
            b.year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {v.file1Id});
            b.year.execute(QStringLiteral("Delete from File3 where File1Id = ?"), {v.file1Id});
        }

        // One id is asked for and then counted up for the lines that follow.
        qint64 f2 = db::nextId(b.year, QStringLiteral("File2"), QStringLiteral("File2Id"));
        qint64 f3 = 0;
        const db::Value lineCost = v.lineCostId ? db::Value(*v.lineCostId) : db::Value();
        for (const VoucherLine& l : v.lines) {
            // A personal line of 500 for person 40 under account 9 becomes a File2 row on account
            // 9 and a File3 row on person 40, both of 500 and on the same side. The File3 row
            // carries the File2Id, from which storedLines and load find the person again.
            const qint64 posted = l.postedActId();
            b.year.execute(QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, "
                                          "ChqDate, DrawnBank, DocRmk, File2Ext, ACostId) values (?, ?, ?, ?, ?, ?, '', "
                                          "?, 0, '', '', ?)"),
                           {f2, stored.file1Id, groupOf(posted), posted, le, round2(l.amount), b.today, lineCost});
            if (l.personal()) {
                // The File3 id is asked for at the first personal line, so a voucher of plain
                // lines never needs one.
                if (f3 == 0)
                    f3 = db::nextId(b.year, QStringLiteral("File3"), QStringLiteral("File3Id"));
                b.year.execute(QStringLiteral("Insert into File3 (File3Id, File2Id, File1Id, PersId, ActEffect, Amt, "
                                              "ChqNo, ChqDate, DrawnBank, File3Ext) values (?, ?, ?, ?, ?, ?, '', ?, "
                                              "0, '')"),
                               {f3, f2, stored.file1Id, l.lineActId, le, round2(l.amount), b.today});
                ++f3;
            }
            ++f2;
        }

        // The source document takes the amount received or paid.
        if (k->docId == kReceipt && v.source.spId > 0)
            b.year.execute(QStringLiteral("Update SP set AmtRct = ? where SPId = ?"),
                           {round2(v.amount), v.source.spId});
        // Both source updates overwrite the figure and do not add to it, so saving an edited
        // voucher again leaves its new amount there and not the sum of the two.
        if (k->docId == kPayment && v.source.commEntId > 0 && v.source.mdlId == 17)
            b.year.execute(QStringLiteral("Update CommEnt set Commission = ? where CommEntId = ?"),
                           {round2(v.amount), v.source.commEntId});

        // Bill-wise work that needs no user.
        if (isNew) {
            // OnAccount settles a new voucher without the user; otherwise each party is handed
            // back for a dialog. The identity is built from the stored copy because the items must
            // carry the final id and number. An edited voucher does not look at newItems.
            for (const Participant& p : now) {
                if (newItems == NewItems::OnAccount)
                    billwise::saveOnAccount(b.year, b.mst, identity(b, stored, p));
                else
                    result.dialogs.push_back({p, billwise::LoadMode::New, identity(b, stored, p)});
            }
        } else {
            // The old accounts are looked up separately, since one dropped from the voucher is not
            // in the map built from the new lines.
            std::vector<qint64> oldIds{old->actId};
            for (const StoredLine& l : oldLines)
                oldIds.push_back(l.lineActId);
            const ActInfos oldInfo = accountInfo(b.mst, oldIds);
            // The identity combines the voucher's stored id and number with the old account and
            // side, which is how the items of an account no longer on the voucher are reached.
            auto removeShare = [&](qint64 actId, const QString& effect, double amount) {
                if (!isParty(oldInfo, actId))
                    return;
                const Participant p{actId, effect, billwise::otherEffect(effect), round2(amount)};
                billwise::removeDocument(b.year, identity(b, stored, p));
            };
            // When the new amount is too low for what other documents have already adjusted
            // against it, the allocation is shrunk at once; otherwise the party goes to a dialog
            // in edited mode.
            auto update = [&](const Participant& p) {
                const billwise::DocIdentity d = identity(b, stored, p);
                const billwise::Allocation a = billwise::loadEdited(b.year, b.mst, d);
                if (billwise::tooLowByAdjustedBy(a))
                    billwise::shrink(b.year, d);
                else
                    result.dialogs.push_back({p, billwise::LoadMode::Edited, d});
            };
            // Only a journal can change sides, as the other kinds have a fixed header effect. A
            // change flips every line as well, so all the old items then lie on the wrong side.
            const bool sideChanged = k->docId == kJournal && old->actEffect.trimmed() != he;
            const bool headerMoved = old->actId != v.actId || sideChanged;
            // The header is taken out of this copy once it is dealt with, so that the loop at the
            // end does not update it twice. It is absent when its account is no party, hence the
            // test of account and side: the first element may then be a line.
            std::vector<Participant> rest = now;
            if (k->headerTakesPart) {
                if (headerMoved)
                    removeShare(old->actId, old->actEffect.trimmed(), v.amount);
                if (!rest.empty() && rest.front().actId == v.actId && rest.front().ownEffect == he) {
                    update(rest.front());
                    rest.erase(rest.begin());
                }
            }
            std::unordered_set<qint64> kept;
            for (const VoucherLine& l : v.lines)
                kept.insert(l.lineActId);
            std::unordered_set<qint64> removed;
            // With old lines A, A and B and a new voucher that has only A, B is removed and A is
            // left for the update. After a change of side both go, and the set makes sure A is
            // removed once although it had two lines.
            for (const StoredLine& l : oldLines) {
                if ((sideChanged || !kept.count(l.lineActId)) && removed.insert(l.lineActId).second)
                    removeShare(l.lineActId, l.effect.trimmed(), l.amt);
            }
            // Parties that stayed and parties that are new to the voucher take the same path here.
            for (const Participant& p : rest)
                update(p);
        }
        if (sp)
            sp->commit();
    } catch (...) {
        // Whichever of the two is open is dropped uncommitted before the error goes on. The
        // exception is still the current one, which rethrowAsPostingError needs.
        sp.reset();
        t.reset();
        rethrowAsPostingError(PostingError::Step::Saving);
    }
    // The commit stands outside the try block so that its failure is reported as NotCommitted and
    // not as an ordinary error while saving.
    if (t)
        commitSave(t);
    // The caller's voucher takes its id only after the save has succeeded. A new voucher whose
    // save fails keeps id 0, and a second attempt stores it as new again.
    v.file1Id = stored.file1Id;
    v.docPref = stored.docPref;
    v.docNo = stored.docNo;
    result.file1Id = stored.file1Id;
    result.docNo = stored.docNo;
    return result;
}

void remove(const Books& b, qint64 file1Id)
{
    std::optional<db::Transaction> t;
    try {
        // The header is read inside the same transaction that deletes it, so the date tested for
        // the lock and the accounts cleaned up belong to the row being deleted.
        t.emplace(b.year);
        const std::optional<StoredHeader> h = storedHeader(b.year, file1Id);
        if (!h)
            throw PostingError(PostingError::Kind::Deleted, PostingError::Step::Deleting,
                               QStringLiteral("The voucher no longer exists."));
        refuseLocked(b, h->docDate, PostingError::Step::Deleting);
        const KindInfo* k = kindInfo(h->docId);
        if (!k)
            throw PostingError(PostingError::Kind::Other, PostingError::Step::Deleting,
                               QStringLiteral("This is not a voucher kind."));
        // Only the fields that identity and the effects need are filled; the lines come from the
        // stored rows below.
        Voucher v;
        v.docId = h->docId;
        v.file1Id = file1Id;
        v.docPref = h->docPref;
        v.docNo = h->docNo;
        v.docDate = h->docDate;
        v.actId = h->actId;
        v.actEffect = h->actEffect.trimmed();

        std::vector<Share> s;
        if (k->headerTakesPart)
            s.push_back({h->actId, h->actEffect.trimmed(), 0});
        // The stored lines must be read before File2 and File3 are emptied, or the parties whose
        // items have to be removed could not be found.
        for (const StoredLine& l : storedLines(b.year, file1Id))
            s.push_back({l.lineActId, l.effect.trimmed(), l.amt});
        // Merging gives each party and side once, so the items of an account with several lines
        // are removed in a single call.
        for (const Participant& p : merged(s, accountInfo(b.mst, accountsOf(s))))
            billwise::removeDocument(b.year, identity(b, v, p));

        // The dependent rows go before the header they refer to, all within one transaction.
        b.year.execute(QStringLiteral("Delete from File3 where File1Id = ?"), {file1Id});
        b.year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {file1Id});
        b.year.execute(QStringLiteral("Delete from File1 where File1Id = ?"), {file1Id});

        if (h->docId == kReceipt || h->docId == kPayment || h->docId == kJournal) {
            const db::Recordset link = b.year.query(
                QStringLiteral("Select MdlDefMId, MdlFrTrnId, MdlId from MdlsDefM where EngnFrTrnId = ? "
                               "And EngnId = 1 order by MdlDefMId limit 1"),
                {file1Id});
            if (!link.empty()) {
                const qint64 source = link[1].toInt();
                // The link row goes first, then its effect on the source document is undone.
                b.year.execute(QStringLiteral("Delete from MdlsDefM where MdlDefMId = ?"), {link[0].toInt()});
                if (h->docId == kReceipt && source > 0)
                    b.year.execute(QStringLiteral("Update SP set AmtRct = 0 where SPId = ?"), {source});
                // The two kinds treat their source differently: a receipt only sets the received
                // amount of its bill back to 0, while a payment of module 17 deletes the
                // commission entry itself.
                if (h->docId == kPayment && link[2].toInt() == 17)
                    b.year.execute(QStringLiteral("Delete from CommEnt where CommEntId = ?"), {source});
                if (h->docId == kJournal && source > 0) {
                    // The link id tells which figure of the bill the journal stood for: 3 clears
                    // SurRate, 4 SurVal and 5 LinkId, and another value leaves the bill alone. A
                    // column name cannot be bound as a parameter, so it is put into the statement
                    // from this fixed choice.
                    const char* column = h->linkId == 3 ? "SurRate" : h->linkId == 4 ? "SurVal"
                                                                    : h->linkId == 5 ? "LinkId" : nullptr;
                    if (column)
                        b.year.execute(QStringLiteral("Update SP set %1 = 0 where SPId = ?")
                                           .arg(QLatin1String(column)),
                                       {source});
                }
            }
        }
        // The commit is inside the try block here, so its failure is shown as an error while
        // deleting and not as NotCommitted.
        t->commit();
    } catch (...) {
        t.reset();
        rethrowAsPostingError(PostingError::Step::Deleting);
    }
}

std::optional<ShownVoucher> load(const Books& b, qint64 file1Id, qint64 selectedCostId)
{
    try {
        // Columns are read by name, so their order in File1 does not matter. A missing voucher
        // gives an empty result and not an error.
        const db::Recordset rs = b.year.query(QStringLiteral("Select * from File1 where File1Id = ?"), {file1Id});
        if (rs.empty())
            return std::nullopt;
        ShownVoucher s;
        Voucher& v = s.v;
        v.file1Id = file1Id;
        v.docId = int(rs[QStringLiteral("DocId")].toInt());
        v.docPref = rs[QStringLiteral("DocPref")].toString();
        v.docNo = rs[QStringLiteral("DocNo")].toInt();
        v.docDate = rs[QStringLiteral("DocDate")].toDate();
        v.actId = rs[QStringLiteral("ActId")].toInt();
        v.actEffect = rs[QStringLiteral("ActEffect")].toString().trimmed();
        v.amount = rs[QStringLiteral("DocAmt")].toDouble();
        v.docRmk = rs[QStringLiteral("DocRmk")].toString();
        v.chqNo = rs[QStringLiteral("ChqNo")].toString();
        v.chqDate = rs[QStringLiteral("ChqDate")].toDate();
        v.drawnBank = rs[QStringLiteral("DrawnBank")].toInt();
        v.costId = rs[QStringLiteral("CostId")].toInt();
        v.linkId = int(rs[QStringLiteral("LinkId")].toInt());
        const QString ext = rs[QStringLiteral("File1Ext")].toString();
        // Only the first character is the list number: "2AB" gives 2, while "7", a letter or an
        // empty text gives 0.
        const int list = ext.isEmpty() ? 0 : ext.left(1).toInt();
        v.depositList = list >= 1 && list <= 3 ? list : 0;

        // The line query adds its accounts to this list, so that one query can then fetch all
        // names and one call all balances.
        std::vector<qint64> ids{v.actId, v.drawnBank};
        // Joining on the smallest File3Id keeps one result row per File2 row, the same choice of
        // person that storedLines makes.
        b.year.forEach(QStringLiteral("Select f2.File2Id, f2.ActId, f2.Amt, f3.File3Id, f3.PersId, f3.Amt "
                                      "from File2 f2 left join File3 f3 on f3.File3Id = "
                                      "(Select min(x.File3Id) from File3 x where x.File2Id = f2.File2Id) "
                                      "where f2.File1Id = ? order by f2.File2Id"),
                       {file1Id}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                           ShownLine l;
                           l.file2Id = r[0].toInt();
                           l.file3Id = r[3].toInt();
                           // The presence of a File3 row marks a personal line. Its person becomes
                           // the named account, the File2 account the one it is posted to, and the
                           // amount is taken from File3.
                           if (!r[3].isNull()) {
                               l.line = {r[4].toInt(), r[1].toInt(), r[5].toDouble()};
                           } else {
                               l.line = {r[1].toInt(), 0, r[2].toDouble()};
                           }
                           ids.push_back(l.line.lineActId);
                           if (l.line.personal())
                               ids.push_back(l.line.underActId);
                           s.lines.push_back(l);
                           return true;
                       });

        std::unordered_map<qint64, std::pair<QString, QString>> names;
        b.mst.forEach(QStringLiteral("Select ActId, ActUsrCode1, ActName from ActMst "
                                     "where ActId in (Select value from json_each(?))"),
                      {idsValue(ids)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                          names[r[0].toInt()] = {r[1].toString(), r[2].toString()};
                          return true;
                      });
        // An account missing from the masters shows an empty code and name, so an old voucher can
        // still be opened.
        auto code = [&](qint64 id) { const auto it = names.find(id); return it == names.end() ? QString() : it->second.first; };
        auto name = [&](qint64 id) { const auto it = names.find(id); return it == names.end() ? QString() : it->second.second; };

        // The voucher's own cost centre wins over the one selected in the window; 0 means the
        // balances of all.
        const qint64 cost = v.costId > 0 ? v.costId : selectedCostId;
        // Closing balances at the voucher's date, not today's. An account without an entry in the
        // result is shown as 0.
        const auto bal = balances::accountBalances(b.year, ids, v.docDate, QStringLiteral("CL"), b.companyId,
                                                   b.yearId, int(cost));
        auto balance = [&](qint64 id) { const auto it = bal.find(id); return it == bal.end() ? 0.0 : it->second; };

        s.actCode = code(v.actId);
        s.actName = name(v.actId);
        s.actBalance = balance(v.actId);
        if (twinOf(v.docId) == kReceipt) {
            s.bankCode = code(v.drawnBank);
            s.bankName = name(v.drawnBank);
        }
        for (ShownLine& l : s.lines) {
            l.code = code(l.line.lineActId);
            l.name = name(l.line.lineActId);
            l.balance = balance(l.line.lineActId);
            if (l.line.personal()) {
                l.underCode = code(l.line.underActId);
                l.underName = name(l.line.underActId);
                l.underBalance = balance(l.line.underActId);
            }
            // The lines are also copied into the voucher itself, in File2Id order, so that it is
            // complete and not only the rows for display.
            v.lines.push_back(l.line);
            s.total = round2(s.total + l.line.amount);
        }

        // The source stays at its zero defaults when there is no link row. A payment keeps the
        // linked id as a commission entry; a receipt or journal keeps it as a sales bill.
        if (v.docId == kReceipt || v.docId == kPayment || v.docId == kJournal) {
            const db::Recordset link = b.year.query(
                QStringLiteral("Select MdlDefMId, MdlFrTrnId, MdlId from MdlsDefM where EngnFrTrnId = ? "
                               "And EngnId = 1 order by MdlDefMId limit 1"),
                {file1Id});
            if (!link.empty()) {
                v.source.mdlDefMId = link[0].toInt();
                const qint64 source = link[1].toInt();
                if (v.docId == kPayment) {
                    v.source.commEntId = source;
                    v.source.mdlId = int(link[2].toInt());
                    // The commission date is read only for module 17, and stays invalid when the
                    // entry is no longer there.
                    if (source > 0 && v.source.mdlId == 17) {
                        const db::Recordset c = b.year.query(
                            QStringLiteral("Select CommDate from CommEnt where CommEntId = ?"), {source});
                        if (!c.empty())
                            v.source.commDate = c[0].toDate();
                    }
                } else if (source > 0) {
                    v.source.spId = source;
                    const db::Recordset sp =
                        b.year.query(QStringLiteral("Select DocPref, DocNo from SP where SPId = ?"), {source});
                    if (!sp.empty())
                        v.source.billNo = sp[0].toString() + (v.docId == kReceipt ? QStringLiteral(" ") : QString())
                                          + sp[1].toString();
                }
            }
        }
        return s;
    } catch (...) {
        rethrowAsPostingError(PostingError::Step::Loading);
    }
}

} // namespace vv::vouchers
