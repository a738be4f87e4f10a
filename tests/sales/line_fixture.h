#pragma once
// Small helpers for the sales line tests: a row built from named cells, the
// settings of the modes, and a product's unit conversions in a scratch
// masters file (1 box = 10 strips).

#include "entries/sales/salesline.h"
#include "platform/db/connection.h"
#include "services/units/units.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>

namespace vv::test::sales {

using namespace vv::entries::sales;

// A row of a product (id 7) with the given cells; the rest empty.
inline SalesLine row(std::initializer_list<std::pair<int, const char*>> cells)
{
    SalesLine l;
    l.set(colPrdId, QStringLiteral("7"));
    for (const auto& [col, text] : cells)
        l.set(col, QString::fromUtf8(text));
    return l;
}

inline SalesSettings settings(int taxPos, int taxOnMRP, int docId = kWholesaleDocId, int addColOpt = 0)
{
    SalesSettings s;
    s.intLocalDocId = docId;
    s.intTaxPos = taxPos;
    s.intTaxOnMRP = taxOnMRP;
    s.intAddColOpt = addColOpt;
    s.roundingStep = QStringLiteral("0");
    return s;
}

inline constexpr int kStrip = 1;  // the first unit
inline constexpr int kBox = 2;    // 1 box = 10 strips
inline constexpr int kCarton = 3; // no conversion defined

// Product 7 in strips and boxes, in a masters file of its own.
class BoxesOfStrips {
public:
    BoxesOfStrips()
    {
        auto cn = db::Connection::create(m_dir.filePath(QStringLiteral("mst.db")));
        cn->executeScript(QStringLiteral(
            "CREATE TABLE PrdMst (PrdId INTEGER PRIMARY KEY, PrdUnit1Id INTEGER);"
            "CREATE TABLE UnitCnv (UnitCnvId INTEGER PRIMARY KEY, NewId INTEGER, PrdId INTEGER, FrUnitId INTEGER,"
            " ToUnitId INTEGER, Factor REAL);"
            "INSERT INTO PrdMst VALUES (7, 1);"
            "INSERT INTO UnitCnv VALUES (1, 1, 7, 2, 1, 10);"));
        m_units = std::make_unique<services::units::UnitConverter>(*cn, 1, 7);
    }
    const services::units::UnitConverter* units() const { return m_units.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<services::units::UnitConverter> m_units;
};

// Compares the named cells of a row by their numbers, two decimals.
inline void expectCells(const SalesLine& l, std::initializer_list<std::pair<int, double>> cells)
{
    for (const auto& [col, value] : cells)
        EXPECT_NEAR(l.num(col), value, 0.0001) << "column " << col << " holds \"" << l.cell[col].toStdString() << '"';
}

} // namespace vv::test::sales
