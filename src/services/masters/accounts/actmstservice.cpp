/*
 * Reads, checks and writes accounts, which are kept as a row in ActMst (name, code, group) and a
 * row in ActDet (address and registration details) under the same ActId. An edit goes through
 * SaveActMst, which validates, takes an id from nextActId for a new account and writes both rows
 * before it commits. A copied account is built in two steps: addCopiedAct writes the ActMst row,
 * then addCopiedActDet takes its id and adds the details. Both routes share the order of checks in
 * checkActRow but compare names differently. TakenActNames replaces the queries of a long run with
 * look-ups, and its caller must keep it current.
 */
#include "services/masters/accounts/actmstservice.h"

#include "platform/db/savepoint.h"

#include "services/masters/accounts/actgrpservice.h"
#include "platform/db/jetfunctions.h"
#include "platform/db/transaction.h"

#include <algorithm>

namespace vv::masters {

namespace {
constexpr int kEccWidth = 20;
constexpr int kDlWidth = 35;

// Removes only the blank U+0020; a tab at the end or a blank at the start stays.
QString trailingBlanksRemoved(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

// Trims both sides, so a stored "RAVI " meets a typed "ravi", unlike takenAsStored. The column is
// joined into the SQL text and must therefore be a name written in the code; the value is bound.
bool nameTaken(db::Connection& mst, const char* column, const QString& value, int exceptId, int companyId)
{
    return !mst.query(QStringLiteral("select 1 from ActMst where NewId = ? and ActId <> ? and UCase(Trim(IfNull(")
                          + QString::fromLatin1(column) + QStringLiteral(", ''))) = UCase(Trim(?)) limit 1"),
                      {companyId, exceptId, value})
                .empty();
}

// The account master's own checks: a name or code is taken when another
// account of the company holds it as stored, only case aside ("RAVI " and
// "RAVI" are two names).
bool takenAsStored(db::Connection& mst, const char* column, const QString& value, int exceptId, int companyId)
{
    return !mst.query(QStringLiteral("select 1 from ActMst where NewId = ? and ActId <> ? and UCase(IfNull(")
                          + QString::fromLatin1(column) + QStringLiteral(", '')) = UCase(?) limit 1"),
                      {companyId, exceptId, value})
                .empty();
}

// A stored name's key as the check's SQL makes it: UCase(Trim(IfNull(x, ''))).
const QString kKeysSql = QStringLiteral("select ActId, UCase(Trim(IfNull(ActName, ''))), UCase(Trim(IfNull(ActUsrCode1, ''))) "
                                        "from ActMst where ");

// A typed value's key as the check's SQL makes it: UCase(Trim(?)).
QString typedKey(const QString& value) { return db::trimSpaces(value).toUpper(); }

// Several accounts may share a key, so every entry under it is looked at: a name held by accounts
// 40 and 52 is still taken when 40 is excepted. Equal keys stand together in a QMultiHash, which
// lets the loop end at the first different key.
bool takenBy(const QMultiHash<QString, int>& keys, const QString& value, int exceptId)
{
    const QString key = typedKey(value);
    for (auto it = keys.constFind(key); it != keys.cend() && it.key() == key; ++it)
        if (it.value() != exceptId)
            return true;
    return false;
}

// The two look-ups come in as callables so that they run only after the cheap checks have passed,
// and the code's only when the code is not blank. When several faults apply, this order decides
// which one is reported.
template <typename NameTaken, typename CodeTaken>
ActFault checkActRow(const QString& name, const QString& code, int groupId, NameTaken&& nameIsTaken,
                     CodeTaken&& codeIsTaken)
{
    if (name.trimmed().isEmpty())
        return ActFault::NoName;
    if (groupId <= 0)
        return ActFault::NoGroup;
    if (nameIsTaken())
        return ActFault::NameTaken;
    if (!code.trimmed().isEmpty() && codeIsTaken())
        return ActFault::CodeTaken;
    return ActFault::None;
}
} // namespace

// The SQL delivers the keys already trimmed and upper-cased, so takenBy has to bring a typed value
// into the same form before it looks.
TakenActNames::TakenActNames(db::Connection& mst, int companyId)
{
    mst.scan(kKeysSql + QStringLiteral("NewId = ?"), {companyId}, [&](const db::Connection::RowView& r) {
        add(static_cast<int>(r.integer(0)), r.text(1), r.text(2));
        return true;
    });
}

// m_names and m_codes lead from a key to its accounts, m_keys from an account back to its keys.
// All three must change together, as forget() finds the entries to remove through m_keys.
void TakenActNames::add(int actId, const QString& nameKey, const QString& codeKey)
{
    m_names.insert(nameKey, actId);
    m_codes.insert(codeKey, actId);
    m_keys.insert(actId, {nameKey, codeKey});
}

bool TakenActNames::nameTaken(const QString& name, int exceptId) const { return takenBy(m_names, name, exceptId); }

bool TakenActNames::codeTaken(const QString& code, int exceptId) const { return takenBy(m_codes, code, exceptId); }

void TakenActNames::added(db::Connection& mst, int actId)
{
    // Inserting into a QMultiHash adds an entry instead of replacing one, so without this an
    // account renamed since would go on holding its old name. The new keys are read from the
    // table, so the row must be written before this call.
    forget(actId);
    mst.scan(kKeysSql + QStringLiteral("ActId = ?"), {actId}, [&](const db::Connection::RowView& r) {
        add(actId, r.text(1), r.text(2));
        return false;
    });
}

void TakenActNames::forget(int actId)
{
    const auto at = m_keys.constFind(actId);
    if (at == m_keys.cend())
        return;
    // Removing by key and id together leaves other accounts of the same name in place. The entry
    // in m_keys is erased last because `at` still supplies both keys here.
    m_names.remove(at->first, actId);
    m_codes.remove(at->second, actId);
    m_keys.erase(at);
}

EccSplit splitEccBox(const QString& box)
{
    // A box of "EC123", 15 blanks and "DL9" gives "EC123" and " DL9". With 20 characters or fewer
    // mid() yields nothing, and the licence is stored as a single blank. The width of 35 includes
    // the added blank, so 34 characters of the licence itself are kept.
    return {trailingBlanksRemoved(box.left(kEccWidth)), (QStringLiteral(" ") + box.mid(kEccWidth)).left(kDlWidth)};
}

QString joinEccBox(const QString& eccNo, const QString& dlNo)
{
    // Drops just the one blank that splitEccBox put in front; further blanks belong to the
    // licence. A licence of that blank alone becomes empty, and the ECC number is then shown
    // without padding.
    const QString licence = dlNo.startsWith(u' ') ? dlNo.mid(1) : dlNo;
    if (licence.isEmpty())
        return eccNo;
    // "EC123" is filled up to 20 characters, so the licence starts at position 20, where
    // splitEccBox cuts the box again.
    return eccNo.leftJustified(kEccWidth, u' ') + licence;
}

std::optional<ActRow> findAct(db::Connection& mst, int actId)
{
    // The left join keeps an account whose group row is missing; an inner join would report the
    // account itself as not found.
    const db::Recordset a = mst.query(
        QStringLiteral("select ActMst.ActId, ActMst.ActName, ActMst.ActUsrCode1, ActMst.ActGrpId, ActGrpMst.ActGrpName "
                       "from ActMst left join ActGrpMst on ActGrpMst.ActGrpId = ActMst.ActGrpId where ActMst.ActId = ?"),
        {actId});
    if (a.empty())
        return std::nullopt;
    ActRow row;
    row.id = static_cast<int>(a[0].toInt());
    row.name = a[1].toString();
    row.code = a[2].toString();
    row.groupId = static_cast<int>(a[3].toInt());
    row.groupName = a[4].toString();
    const db::Recordset d = mst.query(
        QStringLiteral("select MAdd1, MAdd2, MAdd3, MCity, MPin, MState, MCountry, MPhoneR, MPhoneO, MMobile, MEmail, "
                       "MURL, CSTNo, BSTNo, ExRegNo, ExRng, ExDiv, ExCom, EccNo, DLNo, MType, MWLL "
                       "from ActDet where ActId = ?"),
        {actId});
    // An account without an ActDet row is still a result, with hasDetails false and the details
    // empty.
    if (d.empty())
        return row;
    row.hasDetails = true;
    ActDetails& t = row.details;
    // These pointers follow the first 18 columns of the select one by one, so a column added or
    // moved there has to be added or moved here. The fixed indexes 18 to 21 below would shift as
    // well.
    QString* fields[] = {&t.add1,  &t.add2,  &t.add3,    &t.city,  &t.pin,   &t.state, &t.country, &t.phoneR, &t.phoneO,
                         &t.mobile, &t.email, &t.url,    &t.cstNo, &t.bstNo, &t.exRegNo, &t.exRng, &t.exDiv,  &t.exCom};
    int i = 0;
    for (QString* f : fields)
        *f = d[i++].toString();
    t.eccBox = joinEccBox(d[18].toString(), d[19].toString());
    row.mType = static_cast<int>(d[20].toInt());
    row.partyType = static_cast<int>(db::Value(d[21].toString().left(1)).toInt());
    return row;
}

int nextActId(db::Connection& mst)
{
    const db::Recordset rs = mst.query(QStringLiteral("select max(ActId) from ActMst"));
    const qint64 next = (rs.empty() ? 0 : rs[0].toInt()) + 1;
    // With a largest id of 12 the sum is 13 and the floor of 31 wins; with 57 the result is 58.
    // Nothing is reserved by the call, so the id has to be used in the same transaction that read
    // it.
    return static_cast<int>(std::max<qint64>(next, kLastReservedId + 1));
}

QString actFaultText(ActFault f)
{
    switch (f) {
    case ActFault::NoPartyType: return QStringLiteral("Super stockist or Stockist or Retail shop.");
    case ActFault::NoType: return QStringLiteral("Please select the account type.");
    case ActFault::NoName: return QStringLiteral("Please enter Account name");
    case ActFault::NoGroup: return QStringLiteral("Please select account group.");
    case ActFault::NameTaken: return QStringLiteral("This account name already exists.");
    case ActFault::CodeTaken: return QStringLiteral("This code already exists.");
    case ActFault::None: break;
    }
    return QString();
}

ActFault ValidateActMst(db::Connection& mst, const ActInput& in, int companyId)
{
    if (in.partyType <= 0)
        return ActFault::NoPartyType;
    if (in.mType <= 0)
        return ActFault::NoType;
    return checkActRow(
        in.name, in.code, in.groupId, [&] { return takenAsStored(mst, "ActName", in.name, in.id, companyId); },
        [&] { return takenAsStored(mst, "ActUsrCode1", in.code, in.id, companyId); });
}

ActFault validateActRow(db::Connection& mst, int id, const QString& name, const QString& code, int groupId,
                        int companyId)
{
    return checkActRow(
        name, code, groupId, [&] { return nameTaken(mst, "ActName", name, id, companyId); },
        [&] { return nameTaken(mst, "ActUsrCode1", code, id, companyId); });
}

ActFault validateActRow(const TakenActNames& taken, int id, const QString& name, const QString& code, int groupId)
{
    return checkActRow(
        name, code, groupId, [&] { return taken.nameTaken(name, id); }, [&] { return taken.codeTaken(code, id); });
}

namespace {
// Common body of both addCopiedAct overloads; a null `taken` means the checks query the table.
// `taken` is not updated here, because the caller may still roll the account back.
ActSaved copyAct(db::Connection& mst, const ActCopy& in, const ActCopyBy& by, const TakenActNames* taken)
{
    ActSaved out;
    db::allOrNothing(mst, QStringLiteral("act_copy"), [&] {
        // Id 0 stands for an account not yet stored, so no existing one is excepted. With `taken`
        // the company is not passed on: the object must have been built for by.companyId.
        out.fault = taken ? validateActRow(*taken, 0, in.name, in.code1, in.groupId)
                          : validateActRow(mst, 0, in.name, in.code1, in.groupId, by.companyId);
        if (out.fault != ActFault::None)
            return;
        // The id is read inside the savepoint, right before the insert that uses it. After a fault
        // this is not reached and out.id stays 0.
        out.id = nextActId(mst);
        mst.execute(QStringLiteral("insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, "
                                   "ActUsrCode1, ActUsrCode2, Mstts, UserId) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {out.id, by.companyId, by.yearId, by.locId, in.name, in.type, in.groupId, in.code1, in.code2,
                     in.mstts, by.userId});
    });
    return out;
}
} // namespace

ActSaved addCopiedAct(db::Connection& mst, const ActCopy& in, const ActCopyBy& by)
{
    return copyAct(mst, in, by, nullptr);
}

ActSaved addCopiedAct(db::Connection& mst, const ActCopy& in, const ActCopyBy& by, const TakenActNames& taken)
{
    return copyAct(mst, in, by, &taken);
}

const std::vector<QString>& actDetCopyColumns()
{
    static const std::vector<QString> cols = [] {
        std::vector<QString> c;
        // This order is a contract with the callers of addCopiedActDet, whose values are matched
        // to it by position alone. A name inserted in the middle shifts the values of all later
        // columns.
        for (const char* n : {"MName", "MSirName", "MAdd1", "MAdd2", "MAdd3", "MCity", "MPin", "MState", "MCountry",
                              "MPhoneO", "MPhoneO1", "MPhoneO2", "MPhoneO3", "MPhoneO4", "MWLL", "MFax", "MPhoneR",
                              "MMobile", "MEmail", "MURL", "CSTNo", "BSTNo", "ExRegNo", "EccNo", "ExRng", "ExCom",
                              "ExDiv", "MType", "MCityId", "MStateId", "MCountryId"})
            c.push_back(QString::fromLatin1(n));
        return c;
    }();
    return cols;
}

bool addCopiedActDet(db::Connection& mst, int actId, const db::Params& values)
{
    bool added = false;
    db::allOrNothing(mst, QStringLiteral("actdet_copy"), [&] {
        // Details already present are left untouched, and the early return keeps `added` false.
        if (!mst.query(QStringLiteral("select 1 from ActDet where ActId = ?"), {actId}).empty())
            return;
        const std::vector<QString>& cols = actDetCopyColumns();
        QString names, marks;
        for (const QString& c : cols) {
            names += QStringLiteral(", ") + c;
            marks += QStringLiteral(", ?");
        }
        // The account id fills the first mark; the 31 values after it must match the 31 column
        // names, or the statement has more or fewer values than marks.
        db::Params p{actId};
        p.insert(p.end(), values.begin(), values.end());
        mst.execute(QStringLiteral("insert into ActDet (ActId") + names + QStringLiteral(") values (?") + marks
                        + QStringLiteral(")"),
                    p);
        added = true;
    });
    return added;
}

ActSaved SaveActMst(db::Connection& mst, const ActInput& in, int companyId, int yearId, int locId)
{
    ActSaved out;
    db::Transaction tx(mst);
    // Run inside the transaction, so the answer about taken names belongs to the same unit of work
    // as the writes. Both early returns below leave before commit().
    out.fault = ValidateActMst(mst, in, companyId);
    if (out.fault != ActFault::None)
        return out;
    // Only ActName is stored in upper case; MName and MSirName take the first 30 characters as
    // typed.
    const QString name = in.name.toUpper();
    if (in.id == 0) {
        out.id = nextActId(mst);
        mst.execute(QStringLiteral("insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId, ActUsrCode1) "
                                   "values (?, ?, ?, ?, ?, ?, ?)"),
                    {out.id, companyId, yearId, locId, name, in.groupId, in.code});
    } else {
        out.id = in.id;
        // The count of changed rows tells whether the account still exists. Stopping at 0 keeps
        // ActDet from getting details for an account that has no ActMst row.
        if (mst.execute(QStringLiteral("update ActMst set ActName = ?, ActGrpId = ?, NewId = ?, OldId = ?, LocId = ?, "
                                       "ActUsrCode1 = ? where ActId = ?"),
                        {name, in.groupId, companyId, yearId, locId, in.code, in.id})
            == 0) {
            out.gone = true;
            return out;
        }
    }
    const ActDetails& d = in.details;
    const EccSplit ecc = splitEccBox(d.eccBox);
    const QString shortName = in.name.left(30);
    // Replaces the whole details row, so an edit also resets the columns given as literals:
    // MPhoneO1 to MPhoneO4 and MFax become empty and the three place ids 0. The column order
    // differs from the select in findAct (ExRegNo stands before BSTNo here), and the values follow
    // this one.
    mst.execute(
        QStringLiteral("insert or replace into ActDet (ActId, MName, MSirName, MAdd1, MAdd2, MAdd3, MCity, MCityId, MPin, "
                       "MStateId, MState, MCountryId, MCountry, MPhoneR, MPhoneO, MPhoneO1, MPhoneO2, MPhoneO3, MPhoneO4, "
                       "MWLL, MFax, MMobile, MEmail, MURL, CSTNo, ExRegNo, BSTNo, EccNo, ExRng, ExCom, ExDiv, MType, DLNo) "
                       "values (?, ?, ?, ?, ?, ?, ?, 0, ?, 0, ?, 0, ?, ?, ?, '', '', '', '', ?, '', ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?)"),
        {out.id, shortName, shortName, d.add1.left(50), d.add2.left(50), d.add3.left(100), d.city.left(30),
         d.pin.left(10), d.state.left(50), d.country.left(50), d.phoneR.left(30), d.phoneO.left(30),
         QString::number(in.partyType), d.mobile.left(15), d.email.left(50), d.url.left(50), d.cstNo.left(20),
         d.exRegNo.left(20), d.bstNo.left(20), ecc.eccNo, d.exRng.left(30), d.exCom.left(30), d.exDiv.left(30), in.mType,
         ecc.dlNo});
    tx.commit();
    return out;
}

} // namespace vv::masters
