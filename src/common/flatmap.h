#pragma once
// A map from 64-bit keys to small values in one flat table (open addressing,
// linear probing), for the long passes that add a million rows into a few
// hundred thousand keys: no allocation per key, a look-up touches one place
// of one array. Keys are never removed.

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace vv {

// One key for a product (or another id) and a godown, as the maps by
// product and godown use.
inline qint64 godownPair(qint64 id, int godownId)
{
    return (static_cast<qint64>(id) << 32) | static_cast<quint32>(godownId);
}

template <typename V>
class FlatMap {
public:
    explicit FlatMap(size_t expected = 0) { rehash(capacityFor(expected)); }

    // The value of `key`, added as `V{}` when missing.
    V& operator[](qint64 key)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            rehash(m_slots.size() * 2);
        size_t i = place(key);
        while (m_slots[i].used) {
            if (m_slots[i].key == key)
                return m_slots[i].value;
            i = (i + 1) & m_mask;
        }
        m_slots[i].used = true;
        m_slots[i].key = key;
        m_slots[i].value = V{};
        ++m_size;
        return m_slots[i].value;
    }

    // The value of `key`, or nullptr.
    const V* find(qint64 key) const
    {
        for (size_t i = place(key); m_slots[i].used; i = (i + 1) & m_mask)
            if (m_slots[i].key == key)
                return &m_slots[i].value;
        return nullptr;
    }
    V* find(qint64 key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    // Every key and value, in no order.
    template <typename F>
    void forEach(F&& fn) const
    {
        for (const Slot& s : m_slots)
            if (s.used)
                fn(s.key, s.value);
    }

private:
    struct Slot {
        qint64 key = 0;
        V value{};
        bool used = false;
    };

    static size_t capacityFor(size_t expected)
    {
        size_t n = 16;
        while (n < expected * 2)
            n *= 2;
        return n;
    }
    size_t place(qint64 key) const
    {
        // Fibonacci hashing: the high bits of the product spread keys that
        // differ only in their low bits (a godown) or high bits (a product).
        return static_cast<size_t>((static_cast<quint64>(key) * 0x9E3779B97F4A7C15ULL) >> m_shift) & m_mask;
    }
    void rehash(size_t capacity)
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(capacity, Slot{});
        m_mask = capacity - 1;
        m_shift = 64;
        for (size_t c = capacity; c > 1; c >>= 1)
            --m_shift;
        m_size = 0;
        for (const Slot& s : old)
            if (s.used)
                (*this)[s.key] = s.value;
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    int m_shift = 64;
    size_t m_size = 0;
};

// Values by id, filled once and then looked up many times: a plain array
// by id when the ids lie close together (as a table's own ids mostly do), so
// that ids looked up in their order touch neighbouring places; else a
// FlatMap. Of an id added twice the later value stands.
template <typename V>
class IdTable {
public:
    explicit IdTable(const std::vector<std::pair<qint64, V>>& entries)
    {
        if (entries.empty())
            return;
        qint64 low = entries.front().first, high = low;
        for (const auto& [id, value] : entries) {
            low = std::min(low, id);
            high = std::max(high, id);
        }
        const quint64 span = static_cast<quint64>(high) - static_cast<quint64>(low);
        if (span < static_cast<quint64>(entries.size()) * 4 + 1024) {
            m_low = low;
            m_present.assign(span + 1, 0);
            m_values.assign(span + 1, V{});
            for (const auto& [id, value] : entries) {
                const size_t at = static_cast<size_t>(static_cast<quint64>(id) - static_cast<quint64>(low));
                m_size += m_present[at] ? 0 : 1;
                m_present[at] = 1;
                m_values[at] = value;
            }
            return;
        }
        m_hashed = FlatMap<V>(entries.size());
        for (const auto& [id, value] : entries)
            m_hashed[id] = value;
        m_size = m_hashed.size();
    }

    // The value of `id`, or nullptr.
    const V* find(qint64 id) const
    {
        if (m_present.empty())
            return m_hashed.find(id);
        const quint64 at = static_cast<quint64>(id) - static_cast<quint64>(m_low);
        return at < m_present.size() && m_present[static_cast<size_t>(at)] ? &m_values[static_cast<size_t>(at)]
                                                                              : nullptr;
    }

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

private:
    qint64 m_low = 0;
    std::vector<char> m_present;  // by id - m_low, in the array form
    std::vector<V> m_values;
    FlatMap<V> m_hashed;
    size_t m_size = 0;
};

} // namespace vv
