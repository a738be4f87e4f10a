#pragma once
// Bye-down accounts of a company (ActDef1, company masters file): one own
// bye-down account of the company (ByDnType "1") and one bye-down account per
// supplier (ByDnType "2"). Codes and names are matched trimmed and without
// regard to case. Saves run in one transaction and throw db::Error.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vv::settings {

struct ByDnAccount {
    qint64 id = 0;
    QString code;  // ActUsrCode1
    QString name;
    qint64 groupId = 0;
};

struct ByDnGroup {
    qint64 id = 0;
    QString code;
    QString name;
};

// The group types each choice allows.
const QStringList& ownByDnGroupTypes();       // "EXPN"
const QStringList& supplierByDnGroupTypes();  // "INCO", "ASST", "LIAB", "EXPN"
const QStringList& supplierGroupTypes();      // "ASST", "LIAB", "EMPY", "PERS"

// The company's accounts of groups of these types, by name without regard to case.
std::vector<ByDnAccount> accountsOfGroupTypes(db::Connection& cnMst, int companyId, const QStringList& types);
// The company's account groups of these types, by name without regard to case.
std::vector<ByDnGroup> groupsOfTypes(db::Connection& cnMst, int companyId, const QStringList& types);
// The company's accounts of a group, by name without regard to case.
std::vector<ByDnAccount> accountsOfGroup(db::Connection& cnMst, int companyId, qint64 groupId);

// An account looked up by code or name.
struct AccountLookup {
    enum class Result { Found, NoAccount, WrongGroupType };
    Result result = Result::NoAccount;
    ByDnAccount account;
};
AccountLookup findAccountByCode(db::Connection& cnMst, int companyId, const QString& code, const QStringList& types);
AccountLookup findAccountByName(db::Connection& cnMst, int companyId, const QString& name, const QStringList& types);
// The company's account of an id; nothing when there is none.
std::optional<ByDnAccount> accountById(db::Connection& cnMst, int companyId, qint64 id);

// A group of the allowed types looked up by code or name; nothing when none.
std::optional<ByDnGroup> findGroupByCode(db::Connection& cnMst, int companyId, const QString& code,
                                         const QStringList& types);
std::optional<ByDnGroup> findGroupByName(db::Connection& cnMst, int companyId, const QString& name,
                                         const QStringList& types);
std::optional<ByDnGroup> groupById(db::Connection& cnMst, int companyId, qint64 id);

// The stored rows.
struct SupplierByDn {
    qint64 supplierId = 0;
    qint64 byDnAccountId = 0;
};
std::optional<qint64> ownByDnAccount(db::Connection& cnMst, int companyId);
std::optional<qint64> supplierByDnAccount(db::Connection& cnMst, int companyId, qint64 supplierId);
// The supplier row with the highest id (the supplier added last).
std::optional<SupplierByDn> lastSupplierByDn(db::Connection& cnMst, int companyId);

// Stores the company's own bye-down account: its one row is changed, or added
// with the next id.
void saveOwnByDn(db::Connection& cnMst, int companyId, qint64 byDnAccountId);
// Stores a supplier's bye-down account: the supplier's row is changed, or
// added with the next id.
void saveSupplierByDn(db::Connection& cnMst, int companyId, qint64 supplierId, qint64 byDnAccountId);

} // namespace vv::settings
