#pragma once
// A map from 64-bit keys to small values in one flat table (open addressing,
// linear probing), for the long passes that add a million rows into a few
// hundred thousand keys: no allocation per key, a look-up touches one place
// of one array. Keys are never removed.

#include <QtGlobal>

#include <cstdint>
#include <utility>
#include <vector>

namespace vv {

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

} // namespace vv
