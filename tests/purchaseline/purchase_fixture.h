#pragma once
// Helpers of the purchase line tests: a row built from named cells, the
// settings of the four tax modes, and cell comparisons by their text.

#include "entries/purchase/purchaseline.h"
#include "entries/purchase/purchasetotals.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace vv::test::purchase {

using namespace vv::entries::purchase;

inline constexpr int Footer = 1, Products = 2;  // tax position
inline constexpr int OnMRP = 1, OnRate = 2;     // tax base

// A line of product 7 with the given cells; the rest empty.
inline PurchaseLine row(std::initializer_list<std::pair<int, const char*>> cells)
{
    PurchaseLine l;
    l.set(colPrdId, QStringLiteral("7"));
    for (const auto& [col, text] : cells)
        l.set(col, QString::fromUtf8(text));
    return l;
}

inline PurchaseSettings settings(int taxPos, int taxBase, const char* roundingStep = "0")
{
    PurchaseSettings s;
    s.intTaxPos = taxPos;
    s.intTaxOnMRP = taxBase;
    s.roundingStep = QString::fromLatin1(roundingStep);
    s.roundingStyle = QStringLiteral("2");
    return s;
}

struct Cell {
    int col;
    const char* text;
};

inline void expectCells(const PurchaseLine& l, std::initializer_list<Cell> cells)
{
    for (const Cell& c : cells)
        EXPECT_EQ(l.cell[c.col].toStdString(), c.text) << "column " << c.col;
}

inline QStringList texts(const CellResult& r)
{
    QStringList out;
    for (const LineMessage& m : r.messages)
        out << m.text;
    return out;
}

} // namespace vv::test::purchase
