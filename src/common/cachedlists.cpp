#include "common/cachedlists.h"

#include "common/context.h"
#include "platform/db/connection.h"

namespace vv {

int compareListText(QStringView a, QStringView b)
{
    // UTF-16 units in code point order: a surrogate (a character beyond
    // U+FFFF) goes after U+E000..U+FFFF, as in UTF-8.
    auto rank = [](char16_t c) -> unsigned {
        if (c >= 0xE000)
            return c - 0x800u;
        if (c >= 0xD800)
            return c + 0x2000u;
        return c;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return rank(x) < rank(y) ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::shared_ptr<const ProductList> ReadPrdList(db::Connection& masters, int companyId)
{
    // The index on (NewId, upper(PrdName), PrdId…) serves this order and
    // holds every column read; names whose capitals beyond plain letters
    // order otherwise are put right by the list itself.
    std::vector<CachedProduct> rows;
    masters.forEach(QStringLiteral("Select PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 "
                                   "from PrdMst where NewId = ? Order by upper(PrdName), PrdId"),
                    {companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        rows.push_back({r[0].toInt(), r[1].toString().toUpper(), r[2].toString().toUpper(),
                                        r[3].toInt(), r[4].toInt(), r[5].toInt()});
                        return true;
                    });
    return std::make_shared<const ProductList>(std::move(rows));
}

std::shared_ptr<const PartyList> ReadPartyList(db::Connection& masters, int companyId)
{
    std::vector<CachedParty> rows;
    masters.forEach(QStringLiteral("Select ActId, ActName from ActMst, ActGrpMst where ActMst.NewId = ? And "
                                   "ActMst.ActGrpId = ActGrpMst.ActGrpId and "
                                   "ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by ActName"),
                    {companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        rows.push_back({r[0].toInt(), r[1].toString()});
                        return true;
                    });
    return std::make_shared<const PartyList>(std::move(rows));
}

std::shared_ptr<const UnitList> ReadUnitList(db::Connection& masters)
{
    std::vector<CachedUnit> rows;
    masters.forEach(QStringLiteral("Select UnitId, UnitName, UnitSName from UnitMst Order by UnitSName"), {},
                    [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        rows.push_back({r[0].toInt(), r[1].toString(), r[2].toString()});
                        return true;
                    });
    return std::make_shared<const UnitList>(std::move(rows));
}

namespace {
db::Connection& mastersOfContext()
{
    Context& c = ctx();
    if (!c.gCnMst)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("The masters file is not open."));
    return *c.gCnMst;
}
} // namespace

void RequeryPrdLists()
{
    Context& c = ctx();
    const auto list = ReadPrdList(mastersOfContext(), c.gNewId);
    c.gRsPrd = ListCursor<CachedProduct>(list);
    c.gRsPrd2 = ListCursor<CachedProduct>(list);
    c.gRsPrd3 = ListCursor<CachedProduct>(list);
}

void RequeryPartyList()
{
    Context& c = ctx();
    c.gRsParty = ListCursor<CachedParty>(ReadPartyList(mastersOfContext(), c.gNewId));
}

void RequeryUnitList()
{
    Context& c = ctx();
    c.gRsUnit = ListCursor<CachedUnit>(ReadUnitList(mastersOfContext()));
}

void ClearCachedLists()
{
    Context& c = ctx();
    c.gRsPrd = {};
    c.gRsPrd2 = {};
    c.gRsPrd3 = {};
    c.gRsParty = {};
    c.gRsUnit = {};
}

} // namespace vv
