/*
 * Keeps the ByDn account assignments of a company in ActDef1 and finds the accounts and groups to
 * choose them from. A row with ByDnType '1' is the company's own assignment and has SupActId 0; a
 * row with '2' belongs to the supplier in SupActId. Searches by code or name go through lookUp for
 * accounts and groupBy for groups, and rows become structs in accountOf and groupOf, which rely on
 * the column order of the selects. Every select is limited to the company's NewId. Both save
 * functions update first and insert only when no row was there.
 */
#include "settings/actdef1.h"

#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "services/masters/accounts/actgrpservice.h"

namespace vv::settings {

namespace {

// "?, ?, ?" for a list of values, and the values themselves.
QString placeholders(qsizetype n)
{
    // A count of 0 gives an empty text, and SQLite takes the resulting "in ()" as matching
    // nothing.
    QStringList marks;
    for (qsizetype i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Marks are bound by position, so the values must be appended in the order their marks have in the
// statement; here the types follow the company and any search text.
void append(db::Params& p, const QStringList& values)
{
    for (const QString& v : values)
        p.emplace_back(v);
}

// Brings typed text to the form the queries give the column with Trim(Ucase(...)): " Cash "
// becomes "CASH".
QString key(const QString& text) { return text.trimmed().toUpper(); }

// accountOf reads columns 0 to 3 by position and lookUp reads the group type from column 4, so a
// new column belongs at the end. The left join keeps an account whose group row is missing, which
// lets accountById still find it.
const QString kAccountColumns = QStringLiteral(
    "Select ActMst.ActId, ActMst.ActUsrCode1, ActMst.ActName, ActMst.ActGrpId, Trim(Ucase(ActGrpMst.ActGrpType)) "
    "from ActMst left join ActGrpMst on ActGrpMst.ActGrpId = ActMst.ActGrpId ");

ByDnAccount accountOf(const db::Recordset::Row& row)
{
    return {row[0].toInt(), row[1].toString(), row[2].toString(), row[3].toInt()};
}

ByDnGroup groupOf(const db::Recordset::Row& row) { return {row[0].toInt(), row[1].toString(), row[2].toString()}; }

// The accounts matched by one column; the first of an allowed group type wins.
AccountLookup lookUp(db::Connection& cnMst, int companyId, const QString& column, const QString& text,
                     const QStringList& types)
{
    // The column name is joined into the statement and must be a name fixed in code; the searched
    // text is bound. With no matching row the result stays as AccountLookup initialises it.
    AccountLookup found;
    const db::Recordset rs = cnMst.query(
        kAccountColumns + QStringLiteral("where ActMst.NewId = ? And Trim(Ucase(ActMst.") + column
            + QStringLiteral(")) = ? order by ActMst.ActId"),
        {companyId, key(text)});
    for (const auto& row : rs.rows()) {
        if (types.contains(row[4].toString())) {
            found.result = AccountLookup::Result::Found;
            found.account = accountOf(row);
            return found;
        }
        // This is not final, as a later row may still fit. If account 12 has the searched name but
        // a type outside the list, and account 15 has the same name and an allowed type, row 12
        // sets this result and row 15 then replaces it with Found.
        found.result = AccountLookup::Result::WrongGroupType;
    }
    return found;
}

std::optional<ByDnGroup> groupBy(db::Connection& cnMst, int companyId, const QString& column, const QString& text,
                                 const QStringList& types)
{
    // The type test is part of the query here, so a group of a wrong type and a group that does
    // not exist both give nullopt, unlike lookUp, which tells them apart.
    db::Params p{companyId, key(text)};
    append(p, types);
    const db::Recordset rs = cnMst.query(
        QStringLiteral("Select ActGrpId, ActGrpCode, ActGrpName from ActGrpMst where NewId = ? And Trim(Ucase(")
            + column + QStringLiteral(")) = ? And Trim(Ucase(ActGrpType)) in (") + placeholders(types.size())
            + QStringLiteral(") order by ActGrpId"),
        p);
    if (rs.empty())
        return std::nullopt;
    return groupOf(rs.rows().front());
}


} // namespace

const QStringList& ownByDnGroupTypes()
{
    // The types must be written trimmed and in upper case, because they are compared with
    // Trim(Ucase(ActGrpType)). Their order has no effect. The list is built once and stays valid
    // for callers that hold the reference.
    static const QStringList t{QStringLiteral("EXPN")};
    return t;
}

const QStringList& supplierByDnGroupTypes()
{
    static const QStringList t{QStringLiteral("INCO"), QStringLiteral("ASST"), QStringLiteral("LIAB"),
                               QStringLiteral("EXPN")};
    return t;
}

const QStringList& supplierGroupTypes()
{
    static const QStringList t{QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"),
                               QStringLiteral("PERS")};
    return t;
}

std::vector<ByDnAccount> accountsOfGroupTypes(db::Connection& cnMst, int companyId, const QStringList& types)
{
    // The type condition drops accounts without a group row despite the left join, since a null
    // type is in no list. ActId settles equal names, so the list keeps a fixed order.
    db::Params p{companyId};
    append(p, types);
    std::vector<ByDnAccount> list;
    const db::Recordset rs = cnMst.query(
        kAccountColumns + QStringLiteral("where ActMst.NewId = ? And Trim(Ucase(ActGrpMst.ActGrpType)) in (")
            + placeholders(types.size()) + QStringLiteral(") order by upper(ActMst.ActName), ActMst.ActId"),
        p);
    for (const auto& row : rs.rows())
        list.push_back(accountOf(row));
    return list;
}

std::vector<ByDnGroup> groupsOfTypes(db::Connection& cnMst, int companyId, const QStringList& types)
{
    db::Params p{companyId};
    append(p, types);
    std::vector<ByDnGroup> list;
    // The order clause comes from the account group service, so a change to it there reorders this
    // list as well.
    const db::Recordset rs = cnMst.query(
        QStringLiteral("Select ActGrpId, ActGrpCode, ActGrpName from ActGrpMst where NewId = ? And "
                       "Trim(Ucase(ActGrpType)) in (")
            + placeholders(types.size()) + QStringLiteral(")") + QLatin1String(masters::kGroupNameOrder),
        p);
    for (const auto& row : rs.rows())
        list.push_back(groupOf(row));
    return list;
}

// The group's type is not tested; whoever passes the group id has decided that it fits.
std::vector<ByDnAccount> accountsOfGroup(db::Connection& cnMst, int companyId, qint64 groupId)
{
    std::vector<ByDnAccount> list;
    const db::Recordset rs = cnMst.query(
        kAccountColumns + QStringLiteral("where ActMst.NewId = ? And ActMst.ActGrpId = ? order by upper(ActMst.ActName), ActMst.ActId"),
        {companyId, groupId});
    for (const auto& row : rs.rows())
        list.push_back(accountOf(row));
    return list;
}

AccountLookup findAccountByCode(db::Connection& cnMst, int companyId, const QString& code, const QStringList& types)
{
    return lookUp(cnMst, companyId, QStringLiteral("ActUsrCode1"), code, types);
}

AccountLookup findAccountByName(db::Connection& cnMst, int companyId, const QString& name, const QStringList& types)
{
    return lookUp(cnMst, companyId, QStringLiteral("ActName"), name, types);
}

// No type test is made, so a stored account is still found after its group's type has changed. An
// id of another company gives nullopt.
std::optional<ByDnAccount> accountById(db::Connection& cnMst, int companyId, qint64 id)
{
    const db::Recordset rs =
        cnMst.query(kAccountColumns + QStringLiteral("where ActMst.NewId = ? And ActMst.ActId = ?"), {companyId, id});
    if (rs.empty())
        return std::nullopt;
    return accountOf(rs.rows().front());
}

std::optional<ByDnGroup> findGroupByCode(db::Connection& cnMst, int companyId, const QString& code,
                                         const QStringList& types)
{
    return groupBy(cnMst, companyId, QStringLiteral("ActGrpCode"), code, types);
}

std::optional<ByDnGroup> findGroupByName(db::Connection& cnMst, int companyId, const QString& name,
                                         const QStringList& types)
{
    return groupBy(cnMst, companyId, QStringLiteral("ActGrpName"), name, types);
}

// As with accountById, the id and the company alone decide, whatever the group's type.
std::optional<ByDnGroup> groupById(db::Connection& cnMst, int companyId, qint64 id)
{
    const db::Recordset rs = cnMst.query(
        QStringLiteral("Select ActGrpId, ActGrpCode, ActGrpName from ActGrpMst where NewId = ? And ActGrpId = ?"),
        {companyId, id});
    if (rs.empty())
        return std::nullopt;
    return groupOf(rs.rows().front());
}

// The lowest ActDef1Id wins if there are several rows. The id is returned as stored, without
// looking it up in ActMst; nullopt means that no assignment was saved.
std::optional<qint64> ownByDnAccount(db::Connection& cnMst, int companyId)
{
    const db::Recordset rs = cnMst.query(
        QStringLiteral("Select ByDnActId from ActDef1 where ByDnType = '1' And NewId = ? order by ActDef1Id"),
        {companyId});
    if (rs.empty())
        return std::nullopt;
    return rs[0].toInt();
}

std::optional<qint64> supplierByDnAccount(db::Connection& cnMst, int companyId, qint64 supplierId)
{
    // The supplier's mark stands before the company's in this statement, so the values are bound
    // in that order.
    const db::Recordset rs = cnMst.query(
        QStringLiteral("Select ByDnActId from ActDef1 where ByDnType = '2' And SupActId = ? And NewId = ? "
                       "order by ActDef1Id"),
        {supplierId, companyId});
    if (rs.empty())
        return std::nullopt;
    return rs[0].toInt();
}

std::optional<SupplierByDn> lastSupplierByDn(db::Connection& cnMst, int companyId)
{
    // Last means the highest ActDef1Id, not the latest change, because saveSupplierByDn keeps the
    // id of a row it updates. With rows 4 and 7, saving row 4's supplier again still returns row
    // 7.
    const db::Recordset rs = cnMst.query(
        QStringLiteral("Select SupActId, ByDnActId from ActDef1 where ByDnType = '2' And NewId = ? "
                       "order by ActDef1Id desc limit 1"),
        {companyId});
    if (rs.empty())
        return std::nullopt;
    return SupplierByDn{rs[0].toInt(), rs[1].toInt()};
}

void saveOwnByDn(db::Connection& cnMst, int companyId, qint64 byDnAccountId)
{
    // The update, the new id and the insert share one transaction, and the commit is reached only
    // when none of them threw.
    db::Transaction tx(cnMst);
    // SQLite counts the rows matched, even when their values stay the same, so saving the same
    // account twice does not add a second row. Only a company without a type '1' row reaches the
    // insert.
    if (cnMst.execute(QStringLiteral("Update ActDef1 set SupActId = 0, ByDnActId = ? where ByDnType = '1' And NewId = ?"),
                      {byDnAccountId, companyId})
        == 0)
        cnMst.execute(QStringLiteral("Insert into ActDef1 (ActDef1Id, NewId, ByDnType, SupActId, ByDnActId) "
                                     "values (?, ?, '1', 0, ?)"),
                      {db::nextId(cnMst, QStringLiteral("ActDef1"), QStringLiteral("ActDef1Id")), companyId, byDnAccountId});
    tx.commit();
}

void saveSupplierByDn(db::Connection& cnMst, int companyId, qint64 supplierId, qint64 byDnAccountId)
{
    db::Transaction tx(cnMst);
    // The supplier is part of the condition, so other suppliers' rows stay as they are. If a
    // supplier has several rows, all of them take the new account, and supplierByDnAccount reads
    // it whichever row comes first.
    if (cnMst.execute(QStringLiteral("Update ActDef1 set ByDnActId = ? where ByDnType = '2' And SupActId = ? "
                                     "And NewId = ?"),
                      {byDnAccountId, supplierId, companyId})
        == 0)
        cnMst.execute(QStringLiteral("Insert into ActDef1 (ActDef1Id, NewId, ByDnType, SupActId, ByDnActId) "
                                     "values (?, ?, '2', ?, ?)"),
                      {db::nextId(cnMst, QStringLiteral("ActDef1"), QStringLiteral("ActDef1Id")), companyId, supplierId, byDnAccountId});
    tx.commit();
}

} // namespace vv::settings
