/*
 * Reads, checks, saves and deletes account groups in ActGrpMst. A save runs its checks, takes an
 * id for a new group and writes the row as one all-or-nothing unit, so no half-done save remains.
 * A failed check or a vanished row comes back in the result, not as an exception. The deletion
 * goes by id alone and looks at no accounts, so GrpHasActs has to be asked before it.
 */
#include "services/masters/accounts/actgrpservice.h"

#include "platform/db/savepoint.h"

#include <algorithm>

namespace vv::masters {

// The match is exact, case included: "asst" gives -1 where "ASST" gives 0.
int groupTypePosition(const QString& code)
{
    for (int i = 0; i < kGroupTypeCount; ++i)
        if (code == QLatin1String(kGroupTypes[i].code))
            return i;
    return -1;
}

std::optional<ActGrpRow> findActGrp(db::Connection& mst, int groupId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("select ActGrpId, ActGrpName, ActGrpCode, ActGrpType, ActGrpExt from ActGrpMst where ActGrpId = ?"),
        {groupId});
    if (rs.empty())
        return std::nullopt;
    return ActGrpRow{static_cast<int>(rs[0].toInt()), rs[1].toString(), rs[2].toString(), rs[3].toString(),
                     rs[4].toString()};
}

int nextActGrpId(db::Connection& mst)
{
    const db::Recordset rs = mst.query(QStringLiteral("select max(ActGrpId) from ActGrpMst"));
    const qint64 next = (rs.empty() ? 0 : rs[0].toInt()) + 1;
    // A largest id of 12 gives 31, one of 45 gives 46.
    return static_cast<int>(std::max<qint64>(next, kLastReservedId + 1));
}

QString actGrpFaultText(ActGrpFault f)
{
    switch (f) {
    case ActGrpFault::NoName: return QStringLiteral("Please enter Account group name");
    case ActGrpFault::NameTaken: return QStringLiteral("This group name already exists.");
    case ActGrpFault::CodeTaken: return QStringLiteral("This group Code already exists.");
    case ActGrpFault::NoType: return QStringLiteral("Please select the Group Type.");
    case ActGrpFault::None: break;
    }
    return QString();
}

QString actGrpFaultTitle(ActGrpFault f)
{
    return f == ActGrpFault::NoType ? QStringLiteral("validation message") : QStringLiteral("Validation message");
}

namespace {
// A group's name and code are compared as stored, only case aside: "Debtors "
// and "Debtors" are two names.
bool taken(db::Connection& mst, const char* column, const QString& value, int exceptId, int companyId)
{
    // A column name cannot be a bound parameter, so it is joined into the SQL; the callers pass
    // fixed literals, never typed text.
    const QString c = QString::fromLatin1(column);
    // A null column counts as empty, so a group stored without a code clashes with another whose
    // code is empty. The edited group's own row is left out, or saving it under an unchanged name
    // would fail.
    return !mst.query(QStringLiteral("select 1 from ActGrpMst where NewId = ? and ActGrpId <> ? and "
                                     "UCase(IfNull(")
                          + c + QStringLiteral(", '')) = UCase(?) limit 1"),
                      {companyId, exceptId, value})
                .empty();
}
} // namespace

ActGrpFault ValidateActGrp(db::Connection& mst, const ActGrpInput& in, int companyId)
{
    // A name of blanks only is no name.
    if (in.name.trimmed().isEmpty())
        return ActGrpFault::NoName;
    if (taken(mst, "ActGrpName", in.name, in.id, companyId))
        return ActGrpFault::NameTaken;
    if (taken(mst, "ActGrpCode", in.code, in.id, companyId))
        return ActGrpFault::CodeTaken;
    // The save indexes kGroupTypes with this position, so it must be in range before anything is
    // written.
    if (in.typePosition < 0 || in.typePosition >= kGroupTypeCount)
        return ActGrpFault::NoType;
    return ActGrpFault::None;
}

namespace {
void saveActGrpRow(db::Connection& mst, const ActGrpInput& in, int companyId, int yearId, ActGrpSaved& out);
}

ActGrpSaved SaveActGrp(db::Connection& mst, const ActGrpInput& in, int companyId, int yearId)
{
    ActGrpSaved out;
    db::allOrNothing(mst, QStringLiteral("actgrp_save"), [&] { saveActGrpRow(mst, in, companyId, yearId, out); });
    return out;
}

namespace {
void saveActGrpRow(db::Connection& mst, const ActGrpInput& in, int companyId, int yearId, ActGrpSaved& out)
{
    out.fault = ValidateActGrp(mst, in, companyId);
    if (out.fault != ActGrpFault::None)
        return;
    const QString flag = in.trading ? QStringLiteral("1") : QStringLiteral("0");
    const QString type = QString::fromLatin1(kGroupTypes[in.typePosition].code);
    if (in.id == 0) {
        out.id = nextActGrpId(mst);
        mst.execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, OldId, ActGrpRes, ActGrpName, ActGrpType, "
                                   "ActGrpCode, MnGrpId, ActGrpExt) values (?, ?, ?, 0, ?, ?, ?, 0, ?)"),
                    {out.id, companyId, yearId, in.name, type, in.code, flag});
    } else {
        // Read inside the saving transaction: the group may have gone since the caller loaded it,
        // and the update below needs its current ActGrpExt.
        const std::optional<ActGrpRow> row = findActGrp(mst, in.id);
        if (!row) {
            out.gone = true;
            return;
        }
        out.id = in.id;
        // Only the first character of ActGrpExt is replaced: a stored "1AB" saved without the
        // trading flag becomes "0AB", and an empty value becomes "0". The row also takes the
        // company and year passed in.
        mst.execute(QStringLiteral("update ActGrpMst set ActGrpName = ?, ActGrpType = ?, ActGrpCode = ?, OldId = ?, "
                                   "NewId = ?, ActGrpExt = ? where ActGrpId = ?"),
                    {in.name, type, in.code, yearId, companyId, flag + row->ext.mid(1), in.id});
    }
}
} // namespace

bool GrpHasActs(db::Connection& mst, int groupId)
{
    // Only ActMst is looked at, so an id that belongs to no group also gives true if no account
    // carries it.
    return mst.query(QStringLiteral("select 1 from ActMst where ActGrpId = ? limit 1"), {groupId}).empty();
}

bool deleteActGrp(db::Connection& mst, int groupId)
{
    db::Transaction tx(mst);
    const int n = mst.execute(QStringLiteral("delete from ActGrpMst where ActGrpId = ?"), {groupId});
    tx.commit();
    return n > 0;
}

} // namespace vv::masters
