#pragma once
// One row of an item grid as its cells hold it: text, read by its leading
// number (an empty or non-numeric text reads 0) and written with two
// decimals (FmtNum) or as the plain number, so each step of a line's
// arithmetic works on the text the step before it wrote.

#include "common/libnum.h"
#include "platform/db/value.h"

#include <QString>
#include <array>

namespace vv::entries {

template <size_t N>
struct GridLine {
    std::array<QString, N> cell;

    double num(int col) const { return db::leadingNumber(cell[size_t(col)]); }
    void set(int col, const QString& text) { cell[size_t(col)] = text; }
    void put2(int col, double value) { cell[size_t(col)] = FmtNum(value, 2); }
    // No blanks, no grouping, as many decimals as the number has.
    void putPlain(int col, double value) { cell[size_t(col)] = plainText(value); }
    static QString plainText(double value)
    {
        return db::numberText(value);
    }
};

} // namespace vv::entries
