#include "masters/accounts/actdelete.h"

#include "platform/db/transaction.h"
#include "services/years/yearscan.h"

#include <vector>

namespace vv::masters {

namespace {

struct Use {
    QString name;         // what the caller is told
    QStringList tables;   // every table the query reads
    QString sql;          // yields a row when the account is used
    int bindings = 0;     // how many leading values are the company (and the year)
};

// Each column is its own query, so that an indexed column is answered from
// its index and the scan stops at the first use found.
std::vector<Use> yearUses()
{
    std::vector<Use> out;
    auto own = [&out](const char* table, const char* col) {
        out.push_back({QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(col)),
                       {QString::fromLatin1(table)},
                       QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND NewId = ? AND OldId = ?")
                           .arg(QLatin1String(table), QLatin1String(col)),
                       2});
    };
    // Lines of a voucher belong to the company and year of their header.
    auto line = [&out](const char* table, const char* col) {
        out.push_back({QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(col)),
                       {QString::fromLatin1(table), QStringLiteral("File1")},
                       QStringLiteral("SELECT 1 FROM %1 l JOIN File1 h ON h.File1Id = l.File1Id "
                                      "WHERE l.%2 = ? AND h.NewId = ? AND h.OldId = ?")
                           .arg(QLatin1String(table), QLatin1String(col)),
                       2});
    };
    // A bill names its salesman in SP; its posting header holds 0 there.
    for (const char* c : {"Act1Id", "Act2Id", "CNTId", "SManId"})
        own("SP", c);
    for (const char* c : {"ActId", "SManId", "DrawnBank"})
        own("File1", c);
    line("File2", "ActId");
    line("File2", "DrawnBank");
    line("File3", "PersId");
    line("File3", "DrawnBank");
    own("SF1", "PartyId");
    own("Book1", "ActId");
    // An opening balance and its bill-wise item name the account too.
    own("OpBal", "ActId");
    own("AgA1", "ActId");
    return out;
}

std::vector<Use> masterUses()
{
    auto company = [](const char* table, const char* col) {
        return Use{QStringLiteral("%1.%2").arg(QLatin1String(table), QLatin1String(col)),
                   {QString::fromLatin1(table)},
                   QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND NewId = ?").arg(QLatin1String(table), QLatin1String(col)),
                   1};
    };
    return {company("ActDef1", "SupActId"),
            company("ActDef1", "ByDnActId"),
            company("ActDef2", "CrdActId1"),
            company("ActDef2", "CrdActId2"),
            Use{QStringLiteral("PrdSource.ActId"), {QStringLiteral("PrdSource")},
                QStringLiteral("SELECT 1 FROM PrdSource WHERE ActId = ?"), 0},
            company("PrtyWRate", "ActId")};
}

std::vector<Use> settingUses()
{
    return {Use{QStringLiteral("TaxSet2.ValActId"),
                {QStringLiteral("TaxSet2"), QStringLiteral("TaxSet1")},
                QStringLiteral("SELECT 1 FROM TaxSet2 v JOIN TaxSet1 d ON d.TaxSet1Id = v.TaxSet1Id "
                               "WHERE v.ValActId = ? AND d.NewId = ?"),
                1}};
}

std::optional<QString> firstUse(db::Connection& cn, const std::vector<Use>& uses, qint64 actId, int companyId,
                                int yearId)
{
    for (const Use& u : uses) {
        bool present = true;
        for (const QString& t : u.tables)
            present = present && cn.tableExists(t);
        if (!present)
            continue;
        db::Params p{actId};
        if (u.bindings >= 1)
            p.push_back(companyId);
        if (u.bindings >= 2)
            p.push_back(yearId);
        if (!cn.query(u.sql + QStringLiteral(" LIMIT 1"), p).empty())
            return u.name;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> actFirstUse(const ActDelFiles& files, int companyId, qint64 actId)
{
    static const std::vector<Use> inYear = yearUses();
    static const std::vector<Use> inMasters = masterUses();
    static const std::vector<Use> inSettings = settingUses();

    std::optional<QString> found;
    bool mastersLooked = false;
    auto masters = [&] {
        mastersLooked = true;
        found = firstUse(files.mst, inMasters, actId, companyId, 0);
        if (!found)
            found = firstUse(files.set, inSettings, actId, companyId, 0);
    };
    services::years::forEachYear(files.sys, files.folder, companyId,
                                 [&](const services::years::YearFile& y, db::Connection& cn) {
                                     found = firstUse(cn, inYear, actId, companyId, y.yearId);
                                     // The masters do not change from year to year: read once,
                                     // after the first year.
                                     if (!found && !mastersLooked)
                                         masters();
                                     return !found;
                                 });
    if (!found && !mastersLooked)
        masters();
    return found;
}

void deleteAct(db::Connection& mst, qint64 actId)
{
    // The details go with the account: a later account of the same id, or an
    // import, must not inherit its party type.
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("DELETE FROM ActDet WHERE ActId = ?"), {actId});
    mst.execute(QStringLiteral("DELETE FROM ActMst WHERE ActId = ?"), {actId});
    tx.commit();
}

} // namespace vv::masters
