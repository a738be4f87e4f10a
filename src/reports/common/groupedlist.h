#pragma once
// The grouped list screens of the stock reports: the rows of a run, ordered
// by main group, sub group and product, shown under heading rows with totals.
//
// For each row, in the order given:
//   - a blank row before any heading that is due, once a data row was shown;
//   - the main-group heading, the sub-group heading and the product heading
//     that are due (their text in the label column, with the level's prefix
//     and suffix; the product heading may fill other cells too);
//   - the data row as the caller made it; its amounts go into the product,
//     sub-group, main-group and grand totals;
//   - after the row, the totals that end there: product, then sub group,
//     then main group (caption in the label column, the formatted totals in
//     the total columns, the level's style on those cells).
// A product ends when the next row's product or sub group differs, a sub
// group when the next row's sub-group name (trimmed, letter case ignored)
// differs or its main group does: two main groups whose last and first sub
// groups share a name each close their own sub group. The grand total, where
// the profile has one, ends the list, also an empty one.
// A level without heading and total (the product level of a list whose data
// row is the product) is not tracked. Every cell without content holds one
// blank.

#include "reports/common/reportscreen.h"

#include <QColor>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace vv::reports {

struct GroupedStyle {
    bool bold = false;
    QColor colour;  // invalid: the list's own colour
};

struct GroupedLevel {
    bool heading = false;
    QString headingPrefix, headingSuffix;  // around the trimmed name
    GroupedStyle headingStyle;             // on the label cell
    bool total = false;
    QString totalCaption;    // "Product Total"
    GroupedStyle totalStyle; // on the caption and the total cells
};

struct GroupedListProfile {
    int columns = 0;
    int labelColumn = 0;
    std::vector<int> totalColumns;  // where each amount's totals are shown
    GroupedLevel main, sub, product, grand;  // grand: its total only
    bool blankRows = true;
    std::function<QString(double)> format;  // FmtNum with two decimals when empty
};

struct GroupedRow {
    QString mainGroup, subGroup;
    qint64 productId = 0;
    QString productName;
    std::vector<std::pair<int, QString>> productCells;  // further cells of the product heading
    ScreenLine line;              // the data row as shown
    std::vector<double> amounts;  // one per total column
};

std::vector<ScreenLine> groupedLines(const GroupedListProfile& profile, const std::vector<GroupedRow>& rows);

} // namespace vv::reports
