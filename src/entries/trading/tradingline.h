#pragma once
// The trading sales bill's grid and its arithmetic. Two layouts share one
// set of rules: the bill with a godown in the header (18 columns, free
// quantity and line tax by the entry-form options) and the bill with a
// godown on every line (15 columns, a Godown column, no free quantity and no
// line tax). Cells hold text: every figure written is FmtNum's two decimals
// and each step reads back what the step before wrote.

#include "entries/common/footerpairs.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vv::entries::trading {

inline constexpr int kTradingDocId = 7;

// The columns of a layout; -1 where the layout has none.
struct TBCols {
    int code, name, godown, stock, qty, free, unit, rate, amount, discRate, discVal, taxType, taxRate, taxVal, total,
        prdId, unitId, taxCode, gdnId;
    int count;
    std::vector<QString> names() const;  // the documented names, by column
};
const TBCols& headerGodownCols();
const TBCols& lineGodownCols();

// Where the tax is kept: 1 the footer, 2 the lines, anything else neither.
// The layout with a godown per line works as tax in the footer.
struct TBSettings {
    int intTaxPos = 1;
    int intFreeQty = 1;  // 2: no free-quantity column
};

// One row's cells.
struct TBLine {
    QStringList cell;
    double num(int col) const;
    void put2(int col, double v);
    QString text(int col) const { return col >= 0 && col < cell.size() ? cell[col] : QString(); }
    void set(int col, const QString& t)
    {
        if (col >= 0 && col < cell.size())
            cell[col] = t;
    }
};

// The discount amount from its per cent, then the tax and the total by the
// tax position.
void lineTail(TBLine& l, const TBCols& c, int taxPos);
// Amount = quantity x rate, then the tail (a product or unit chosen).
void recalcFromQty(TBLine& l, const TBCols& c, int taxPos);

struct TBCellResult {
    bool accepted = true;
    QString message;  // "" for a silent refusal
};
// The rule of the column typed (its figures worked out, the typed value
// not yet written into the cell); then the cell text the editor writes.
TBCellResult commitCell(TBLine& l, const TBCols& c, int col, const QString& text, int taxPos);
QString editorText(const TBCols& c, int col, const QString& text);

// The bill's totals: the gross of the line totals, the footer pairs worked
// out as typed (intEditSrc), the net before rounding (the footer tax in it
// with tax in the footer), rounded by the company's setting.
struct TBTotals {
    double gross = 0;
    double net = 0;      // before rounding
    double rounded = 0;  // LblNet
    double round = 0;    // TxtRound
};
TBTotals billTotals(const std::vector<double>& lineTotals, FooterPairs& pairs, int editSrc, bool footerTaxCounts,
                    const std::function<double(double)>& roundNet);

} // namespace vv::entries::trading
