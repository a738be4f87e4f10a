#include "common/cachedlists.h"

#include "common/context.h"
#include "platform/db/connection.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vv {

int compareListText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* const pa = a.utf16();
    const char16_t* const pb = b.utf16();
    const auto [x, y] = std::mismatch(pa, pa + n, pb);
    if (x != pa + n)
        return listTextRank(*x) < listTextRank(*y) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void ListTexts::unroom(qsizetype n) { m_used -= n; }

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
    bool ascii = true;
    return addUtf8(utf8, upper, ascii);
}

QStringView ListTexts::addUtf8(QByteArrayView utf8, bool upper, bool& ascii)
{
    // Plain ASCII, nearly every name, is widened (and raised) as it is
    // copied, in one pass; any other text gives that room back and is read
    // and raised as a QString does it.
    const auto* const b = reinterpret_cast<const unsigned char*>(utf8.data());
    const qsizetype n = utf8.size();
    if (n == 0)
        return {};
    char16_t* const p = room(n);
    unsigned high = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: a byte with its top bit set marks the text
    // as not plain; small letters (signed bytes 'a' to 'z') are raised.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        high |= unsigned(_mm_movemask_epi8(v));
        if (upper) {
            const __m128i small = _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)),
                                                _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
            v = _mm_sub_epi8(v, _mm_and_si128(small, _mm_set1_epi8('a' - 'A')));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 8), _mm_unpackhi_epi8(v, zero));
    }
    high = high ? 0x80 : 0;
#endif
    if (upper)
        for (; i < n; ++i) {
            high |= b[i];
            p[i] = char16_t(b[i] - (unsigned(b[i] - 'a') < 26u ? 'a' - 'A' : 0));
        }
    else
        for (; i < n; ++i) {
            high |= b[i];
            p[i] = b[i];
        }
    if (!(high & 0x80))
        return {p, n};
    ascii = false;
    unroom(n);
    QString text = QString::fromUtf8(utf8);
    return add(upper ? std::move(text).toUpper() : text);
}

namespace {

// A text column of a list's query, kept in the pool; a value stored other
// than as text reads as the recordsets read it. `plain` turns false for a
// text not stored as plain ASCII: only texts of plain letters are sure to
// come in our order from SQLite's binary order (and its upper()).
QStringView listText(ListTexts& texts, const db::Connection::RowView& v, int column, bool upper, bool& plain)
{
    if (QByteArrayView utf8; v.storedText(column, utf8))
        return texts.addUtf8(utf8, upper, plain);
    plain = false;
    const QString text = v.value(column).toString();
    return texts.add(upper ? text.toUpper() : text);
}
QStringView listText(ListTexts& texts, const db::Connection::RowView& v, int column, bool upper)
{
    bool plain = true;
    return listText(texts, v, column, upper, plain);
}

// A whole-number column as the recordsets read it.
qint64 listNumber(const db::Connection::RowView& v, int column)
{
    qint64 n = 0;
    return v.storedWhole(column, n) ? n : v.value(column).toInt();
}

} // namespace

// Each list is read by one statement kept prepared, its rows taken column by
// column into compact rows whose texts share one pool.
std::shared_ptr<const ProductList> ReadPrdList(db::Connection& masters, int companyId, size_t expectedRows)
{
    // The index on (NewId, upper(PrdName), PrdId…) serves this order and
    // holds every column read; names whose capitals beyond plain letters
    // order otherwise are put right by the list itself.
    auto texts = std::make_shared<ListTexts>();
    std::vector<CachedProduct> rows;
    rows.reserve(expectedRows);
    bool plain = true;
    masters.scan(QStringLiteral("Select PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 "
                                "from PrdMst where NewId = ? Order by upper(PrdName), PrdId"),
                 {companyId}, [&](const db::Connection::RowView& v) {
                     const QStringView name = listText(*texts, v, 1, true, plain);
                     rows.push_back({v.integer(0), name, listText(*texts, v, 2, true), listNumber(v, 3),
                                     listNumber(v, 4), listNumber(v, 5)});
                     return true;
                 });
    return std::make_shared<const ProductList>(std::move(rows), std::move(texts), plain);
}

std::shared_ptr<const PartyList> ReadPartyList(db::Connection& masters, int companyId)
{
    auto texts = std::make_shared<ListTexts>();
    std::vector<CachedParty> rows;
    bool plain = true;
    masters.scan(QStringLiteral("Select ActId, ActName from ActMst, ActGrpMst where ActMst.NewId = ? And "
                                "ActMst.ActGrpId = ActGrpMst.ActGrpId and "
                                "ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by ActName"),
                 {companyId}, [&](const db::Connection::RowView& v) {
                     rows.push_back({v.integer(0), listText(*texts, v, 1, false, plain)});
                     return true;
                 });
    return std::make_shared<const PartyList>(std::move(rows), std::move(texts), plain);
}

std::shared_ptr<const UnitList> ReadUnitList(db::Connection& masters)
{
    auto texts = std::make_shared<ListTexts>();
    std::vector<CachedUnit> rows;
    masters.scan(QStringLiteral("Select UnitId, UnitName, UnitSName from UnitMst Order by UnitSName"), {},
                 [&](const db::Connection::RowView& v) {
                     rows.push_back({v.integer(0), listText(*texts, v, 1, false), listText(*texts, v, 2, false)});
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
    // A list read again holds about as many rows as the one it replaces.
    const auto list = ReadPrdList(mastersOfContext(), c.gNewId, c.gRsPrd.size());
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
