#pragma once
// The cached lists of the open company (products, party accounts, units):
// rows read once, held once, and shared unchanged by every window that fills
// a combo from them or looks a master up in them.
//
// CachedList<Row> is the row store: the rows in list order (by name), with
// sorted indexes by id and, where the row has one, by code, so every lookup
// is a binary search. It never changes after it is built; reading a list
// again builds a new one, and the old one is freed when the last holder lets
// go of it.
//
// ListCursor<Row> is one position in a shared list: several cursors (one per
// combo, per search) walk the same rows without copying them. A position is
// also the bookmark a window keeps to go on listing where it stopped.
//
// A Row provides id() and name() (the order of the list), and code() when it
// has one. Names and codes compare exactly as stored: the product list holds
// them in capitals, so a search passes the typed text upper-cased.

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <concepts>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vv {

// Text order of the lists: by code point, as SQLite's binary order of UTF-8
// text sorts, so a list sorted here agrees with one sorted in SQL.
int compareListText(QStringView a, QStringView b);
// A UTF-16 unit's place in that order: a surrogate (a character beyond
// U+FFFF) goes after U+E000..U+FFFF, as in UTF-8.
constexpr unsigned listTextRank(char16_t c)
{
    if (c >= 0xE000)
        return c - 0x800u;
    if (c >= 0xD800)
        return c + 0x2000u;
    return c;
}

// The texts of a list's rows, held in a few large blocks: a row keeps views
// into them, so a list of many rows costs no allocation per row. The texts
// never move; a list and the lists made from it keep their pools alive.
class ListTexts {
public:
    ListTexts() = default;
    ListTexts(const ListTexts&) = delete;
    ListTexts& operator=(const ListTexts&) = delete;

    // A copy of the text, valid as long as the pool.
    QStringView add(QStringView text);
    // UTF-8 text as it reads, in capitals when `upper` (as QString::toUpper
    // makes them).
    QStringView addUtf8(QByteArrayView utf8, bool upper);
    // The same, `ascii` turned false for a text that is not plain ASCII.
    QStringView addUtf8(QByteArrayView utf8, bool upper, bool& ascii);

private:
    char16_t* room(qsizetype n);
    void unroom(qsizetype n);  // gives back the last room taken
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_used = 0, m_size = 0;
};

template <class Row>
concept HasCode = requires(const Row& r) {
    { r.code() } -> std::convertible_to<QStringView>;
};

template <class Row>
class CachedList {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    CachedList() = default;
    // Rows in name order already (as the query read them) cost one pass and
    // keep their order; others are sorted by name, equal names by id. `texts`
    // holds the texts the rows view, when they view any. `ordered`: the
    // caller knows the rows come in name order (not even checked).
    explicit CachedList(std::vector<Row> rows, std::shared_ptr<const ListTexts> texts = {}, bool ordered = false)
        : m_rows(std::move(rows))
    {
        if (texts)
            m_texts.push_back(std::move(texts));
        auto byName = [](const Row& a, const Row& b) { return compareListText(a.name(), b.name()) < 0; };
        if (!ordered && !std::is_sorted(m_rows.begin(), m_rows.end(), byName))
            std::sort(m_rows.begin(), m_rows.end(), [](const Row& a, const Row& b) {
                const int c = compareListText(a.name(), b.name());
                return c < 0 || (c == 0 && a.id() < b.id());
            });
    }

    size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const Row& operator[](size_t i) const { return m_rows[i]; }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

    // The first row in list order with this id; npos when none.
    size_t findId(qint64 id) const
    {
        const std::vector<uint32_t>& byId = indexes().byId;
        auto it = std::lower_bound(byId.begin(), byId.end(), id,
                                   [this](uint32_t p, qint64 v) { return m_rows[p].id() < v; });
        return it != byId.end() && m_rows[*it].id() == id ? *it : npos;
    }

    // The first row whose name equals the text; npos when none.
    size_t findName(QStringView name) const
    {
        const size_t p = lowerBound(name);
        return p < m_rows.size() && compareListText(m_rows[p].name(), name) == 0 ? p : npos;
    }

    // The first row at or after `from` whose name begins with the text; npos
    // when none. The rows that begin with it stand together in the list.
    size_t findPrefix(QStringView prefix, size_t from = 0) const
    {
        const size_t p = std::max(lowerBound(prefix), from);
        return p < m_rows.size() && QStringView(m_rows[p].name()).startsWith(prefix) ? p : npos;
    }

    // The first row in list order whose code equals the text; npos when none.
    size_t findCode(QStringView code) const
        requires HasCode<Row>
    {
        const std::vector<uint32_t>& byCode = indexes().byCode;
        auto it = std::lower_bound(byCode.begin(), byCode.end(), code, [this](uint32_t p, QStringView v) {
            return compareListText(m_rows[p].code(), v) < 0;
        });
        return it != byCode.end() && compareListText(m_rows[*it].code(), code) == 0 ? *it : npos;
    }

    // A new list: this one without its first row of id `removeId` (when there
    // is one) and with `add` (when given, its texts in `addTexts`) at its
    // place in name order, equal names by id. The indexes are carried over,
    // not sorted again, so one changed master costs a pass over the list
    // rather than a sort.
    CachedList withRow(qint64 removeId, const Row* add, std::shared_ptr<const ListTexts> addTexts = {}) const
    {
        const size_t n = m_rows.size();
        const size_t gone = findId(removeId);
        size_t at = npos;
        if (add) {
            auto it = std::lower_bound(m_rows.begin(), m_rows.end(), *add, [](const Row& a, const Row& b) {
                const int c = compareListText(a.name(), b.name());
                return c < 0 || (c == 0 && a.id() < b.id());
            });
            at = static_cast<size_t>(it - m_rows.begin());
        }
        // Where an old row lands in the new list.
        auto moved = [&](size_t p) {
            return static_cast<uint32_t>(p - (gone != npos && p > gone ? 1 : 0) + (at != npos && p >= at ? 1 : 0));
        };
        CachedList out;
        out.m_texts = m_texts;
        if (addTexts)
            out.m_texts.push_back(std::move(addTexts));
        out.m_rows.reserve(n + 1);
        for (size_t i = 0; i <= n; ++i) {
            if (i == at)
                out.m_rows.push_back(*add);
            if (i < n && i != gone)
                out.m_rows.push_back(m_rows[i]);
        }
        const Indexes& from = indexes();
        Indexes& to = *out.m_index;
        std::call_once(to.built, [] {});  // carried over below, not built again
        const uint32_t added = at == npos ? 0 : static_cast<uint32_t>(at - (gone != npos && gone < at ? 1 : 0));
        auto carry = [&](const std::vector<uint32_t>& from, std::vector<uint32_t>& to, auto less) {
            to.reserve(from.size() + 1);
            for (uint32_t p : from)
                if (p != gone)
                    to.push_back(moved(p));
            if (at != npos)
                to.insert(std::lower_bound(to.begin(), to.end(), added,
                                           [&](uint32_t a, uint32_t b) { return less(a, b) || (!less(b, a) && a < b); }),
                          added);
        };
        carry(from.byId, to.byId, [&out](uint32_t a, uint32_t b) { return out.m_rows[a].id() < out.m_rows[b].id(); });
        if constexpr (HasCode<Row>)
            carry(from.byCode, to.byCode, [&out](uint32_t a, uint32_t b) {
                return compareListText(out.m_rows[a].code(), out.m_rows[b].code()) < 0;
            });
        return out;
    }

private:
    // The positions of the rows by id and by code, equal keys in list order,
    // so a lookup finds the first row in the list. Sorted on the first
    // lookup: opening a company reads its lists and sorts nothing more.
    struct Indexes {
        std::once_flag built;
        std::vector<uint32_t> byId, byCode;
    };
    const Indexes& indexes() const
    {
        std::call_once(m_index->built, [this] { sortIndexes(*m_index); });
        return *m_index;
    }
    void sortIndexes(Indexes& index) const
    {
        const size_t n = m_rows.size();
        {
            std::vector<std::pair<qint64, uint32_t>> keys(n);
            for (size_t i = 0; i < n; ++i)
                keys[i] = {m_rows[i].id(), static_cast<uint32_t>(i)};
            std::sort(keys.begin(), keys.end());
            index.byId.resize(n);
            for (size_t i = 0; i < n; ++i)
                index.byId[i] = keys[i].second;
        }
        if constexpr (HasCode<Row>) {
            // By the first eight units of the code in text order, the rest
            // compared only where those agree.
            struct Key {
                unsigned __int128 head;
                uint32_t pos;
            };
            std::vector<Key> keys(n);
            for (size_t i = 0; i < n; ++i) {
                const QStringView c = m_rows[i].code();
                unsigned __int128 head = 0;
                for (qsizetype k = 0; k < 8; ++k)
                    head = (head << 16) | (k < c.size() ? listTextRank(c[k].unicode()) & 0xFFFFu : 0u);
                keys[i] = {head, static_cast<uint32_t>(i)};
            }
            std::sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) {
                if (a.head != b.head)
                    return a.head < b.head;
                const int c = compareListText(m_rows[a.pos].code(), m_rows[b.pos].code());
                return c < 0 || (c == 0 && a.pos < b.pos);
            });
            index.byCode.resize(n);
            for (size_t i = 0; i < n; ++i)
                index.byCode[i] = keys[i].pos;
        }
    }
    size_t lowerBound(QStringView name) const
    {
        auto it = std::lower_bound(m_rows.begin(), m_rows.end(), name,
                                   [](const Row& r, QStringView v) { return compareListText(r.name(), v) < 0; });
        return static_cast<size_t>(it - m_rows.begin());
    }

    std::vector<Row> m_rows;
    std::unique_ptr<Indexes> m_index = std::make_unique<Indexes>();
    std::vector<std::shared_ptr<const ListTexts>> m_texts;
};

template <class Row>
class ListCursor {
public:
    using List = CachedList<Row>;
    static constexpr size_t npos = List::npos;

    ListCursor() = default;
    explicit ListCursor(std::shared_ptr<const List> list) : m_list(std::move(list)) {}

    // The list walked (an empty one when none is loaded) and its holder.
    const List& list() const { return m_list ? *m_list : emptyList(); }
    const std::shared_ptr<const List>& shared() const { return m_list; }
    size_t size() const { return list().size(); }
    bool empty() const { return list().empty(); }

    bool eof() const { return m_pos >= size(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { if (m_pos < size()) ++m_pos; }
    // The bookmark of the current row; setting one past the last row is eof.
    size_t position() const { return m_pos; }
    void setPosition(size_t bookmark) { m_pos = std::min(bookmark, size()); }
    // The current row; only when not eof.
    const Row& current() const { return list()[m_pos]; }

    // Each seek puts the cursor on the row found and returns true, or at the
    // end (eof) and returns false.
    bool seekId(qint64 id) { return land(list().findId(id)); }
    bool seekName(QStringView name) { return land(list().findName(name)); }
    bool seekPrefix(QStringView prefix, size_t from = 0) { return land(list().findPrefix(prefix, from)); }
    bool seekCode(QStringView code)
        requires HasCode<Row>
    {
        return land(list().findCode(code));
    }

private:
    static const List& emptyList()
    {
        static const List none;
        return none;
    }
    bool land(size_t p)
    {
        m_pos = p == npos ? size() : p;
        return p != npos;
    }

    std::shared_ptr<const List> m_list;
    size_t m_pos = 0;
};

// A product of the open company, name and code in capitals, with its units.
// Texts are views into the list's pool: copy one (toString()) to keep it.
struct CachedProduct {
    qint64 PrdId = 0;
    QStringView PrdName;
    QStringView PrdCode;
    qint64 PrdUnit1Id = 0, PrdUnit1Id2 = 0, PrdUnit1Id3 = 0;

    qint64 id() const { return PrdId; }
    QStringView name() const { return PrdName; }
    QStringView code() const { return PrdCode; }
};

// A party account: groups of type "ASST", "LIAB", "EMPY", "PRTY" or "CASH".
struct CachedParty {
    qint64 ActId = 0;
    QStringView ActName;

    qint64 id() const { return ActId; }
    QStringView name() const { return ActName; }
};

// A unit, listed by its short name.
struct CachedUnit {
    qint64 UnitId = 0;
    QStringView UnitName;
    QStringView UnitSName;

    qint64 id() const { return UnitId; }
    QStringView name() const { return UnitSName; }
};

using ProductList = CachedList<CachedProduct>;
using PartyList = CachedList<CachedParty>;
using UnitList = CachedList<CachedUnit>;

} // namespace vv
