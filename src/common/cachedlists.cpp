#include "common/cachedlists.h"

#include "common/context.h"
#include "platform/db/connection.h"

#include <algorithm>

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

char16_t* ListTexts::room(qsizetype n)
{
    constexpr qsizetype kBlock = qsizetype(1) << 16;
    if (m_blocks.empty() || m_used + n > m_size) {
        const qsizetype size = std::max(kBlock, n);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(size)));
        m_used = 0;
        m_size = size;
    }
    char16_t* p = m_blocks.back().get() + m_used;
    m_used += n;
    return p;
}

QStringView ListTexts::add(QStringView text)
{
    if (text.isEmpty())
        return {};
    char16_t* p = room(text.size());
    std::copy(text.utf16(), text.utf16() + text.size(), p);
    return {p, text.size()};
}

QStringView ListTexts::addUtf8(QByteArrayView utf8, bool upper)
{
    // Plain ASCII, nearly every name, is widened (and raised) as it is
    // copied; any other text is read and raised as a QString does it.
    const char* const b = utf8.data();
    const qsizetype n = utf8.size();
    if (std::any_of(b, b + n, [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        QString text = QString::fromUtf8(utf8);
        return add(upper ? std::move(text).toUpper() : text);
    }
    if (n == 0)
        return {};
    char16_t* const p = room(n);
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = static_cast<unsigned char>(b[i]);
        if (upper && c >= u'a' && c <= u'z')
            c = char16_t(c - (u'a' - u'A'));
        p[i] = c;
    }
    return {p, n};
}

namespace {

// A text column of a list's query, kept in the pool; a value stored other
// than as text reads as the recordsets read it.
QStringView listText(ListTexts& texts, const db::Connection::RowView& v, int column, bool upper)
{
    if (v.isText(column))
        return texts.addUtf8(v.utf8(column), upper);
    const QString text = v.value(column).toString();
    return texts.add(upper ? text.toUpper() : text);
}

} // namespace

// Each list is read by one statement kept prepared, its rows taken column by
// column into compact rows whose texts share one pool.
std::shared_ptr<const ProductList> ReadPrdList(db::Connection& masters, int companyId)
{
    // The index on (NewId, upper(PrdName), PrdId…) serves this order and
    // holds every column read; names whose capitals beyond plain letters
    // order otherwise are put right by the list itself.
    auto texts = std::make_shared<ListTexts>();
    std::vector<CachedProduct> rows;
    masters.scan(QStringLiteral("Select PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 "
                                "from PrdMst where NewId = ? Order by upper(PrdName), PrdId"),
                 {companyId}, [&](const db::Connection::RowView& v) {
                     rows.push_back({v.value(0).toInt(), listText(*texts, v, 1, true), listText(*texts, v, 2, true),
                                     v.value(3).toInt(), v.value(4).toInt(), v.value(5).toInt()});
                     return true;
                 });
    return std::make_shared<const ProductList>(std::move(rows), std::move(texts));
}

std::shared_ptr<const PartyList> ReadPartyList(db::Connection& masters, int companyId)
{
    auto texts = std::make_shared<ListTexts>();
    std::vector<CachedParty> rows;
    masters.scan(QStringLiteral("Select ActId, ActName from ActMst, ActGrpMst where ActMst.NewId = ? And "
                                "ActMst.ActGrpId = ActGrpMst.ActGrpId and "
                                "ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by ActName"),
                 {companyId}, [&](const db::Connection::RowView& v) {
                     rows.push_back({v.value(0).toInt(), listText(*texts, v, 1, false)});
                     return true;
                 });
    return std::make_shared<const PartyList>(std::move(rows), std::move(texts));
}

std::shared_ptr<const UnitList> ReadUnitList(db::Connection& masters)
{
    auto texts = std::make_shared<ListTexts>();
    std::vector<CachedUnit> rows;
    masters.scan(QStringLiteral("Select UnitId, UnitName, UnitSName from UnitMst Order by UnitSName"), {},
                 [&](const db::Connection::RowView& v) {
                     rows.push_back({v.value(0).toInt(), listText(*texts, v, 1, false), listText(*texts, v, 2, false)});
                     return true;
                 });
    return std::make_shared<const UnitList>(std::move(rows), std::move(texts));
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
