#pragma once
// Printing a report list as it stands: as a fixed-width text file
// "LvwPrint.txt" in the program folder, copied to the company's text printer,
// or drawn on the default printer. Both carry the company heading, the list's
// title lines (its Tag, each title ended by "~"), page numbers, the column
// headings, every row, page breaks and a closing rule.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QTreeWidget;

namespace vv::ui {
class RunList;
}

namespace vv {

// What printing reads of a list.
struct LvwColumn {
    QString text;
    double width = 0;   // twips; 0 for a hidden column
    int alignment = 0;  // 0 left, 1 right, 2 centre
};
struct LvwRow {
    QStringList cells;  // the row's text, then its sub-items
    bool bold = false;
};
using LvwRowFeed = std::function<void(const std::function<void(const LvwRow&)>& row)>;
struct LvwList {
    std::vector<LvwColumn> columns;
    std::vector<LvwRow> rows;
    // When set, the rows come from here one at a time in place of `rows`:
    // a long list is printed as it is read, never held whole.
    LvwRowFeed feed;
    QString tag;
};

// What a report list (vv::ui::ReportList, or any tree widget used as one)
// shows: header texts, widths in twips (a plain tree's pixels at 15 twips;
// hidden columns 0) and alignments, each row's texts and the bold flag of its
// first cell, and the "Tag" property.
LvwList LvwFromTree(const QTreeWidget& tree);
// The same of a long run's list, its lines read from its source as they are printed.
LvwList LvwFromRunList(const ui::RunList& list);

// Mode 0 text, 1 printer; any other prints nothing. In text mode a keepFile of 0
// sends the file to the printer, any other value leaves it in the program folder.
void Printing(const LvwList& list, int mode, int keepFile);
void Printing(const QTreeWidget& list, int mode, int keepFile);

} // namespace vv
