#pragma once
// Routines the windows call from their event handlers so that all of them
// behave alike: select a text box's text on focus, clear, lock and unlock all
// inputs of an entry window in one call, fill a report's cost-centre combo and
// prepare the report preview window.
//
// The control routines visit the window's controls in creation order, also
// those inside group boxes, frames, tab pages, stacked pages, splitters and
// scroll areas; those containers are only walked through, never cleared or
// disabled, so a window can lock everything and then enable a button inside
// one. Child windows (dialogs, MDI children) are not visited. The kinds:
//   text box      QLineEdit, QTextEdit, QPlainTextEdit
//   combo box     QComboBox;  list box  QListWidget
//   check box     QCheckBox;  option button  QRadioButton
//   label         QLabel ("VAL" in its `Tag` property marks a value label)
//   line          QFrame shaped as a horizontal or vertical line
//   grid          QTableWidget, or any widget with a writable int property
//                 "Rows" counting its fixed row (the flex grid)
//   date picker   QDateEdit
//   report control  a widget of a class in namespace vv::report
//   timer         QTimer held by the window or one of its containers
// Anything else (buttons, list views, trees…) is "any other control".

#include "platform/db/connection.h"

class QComboBox;
class QWidget;

namespace vv::report {
class ReportJob;
}

namespace vv {

// Selects the whole text of a text box.
void SelAllTxt(QWidget* textBox);

// Empties every input: texts, combo and list selections, check boxes, option
// buttons, grids (one empty row, but not a grid named "fgExt") and "VAL" labels.
void ClrCtrls(QWidget* window);
// Empties the inputs as ClrCtrls does (grids and labels stay), then disables
// every control but lines, labels and the report control; timers stop.
void ClrLockCtrls(QWidget* window);
// Enables every control but lines and the report control; timers with an
// interval run.
void EnableCtrls(QWidget* window);

// Fills a report's cost-centre combo: "All cost centres" (item data 0), then
// each CostMst row (CostName, item data CostId).
void PopCost(QComboBox* combo, db::Connection* cnMst);
void PopCost(QComboBox* combo);  // on the company's masters connection

// The report preview window's options, set before a report window runs a
// template; the report engine reads them when it shows its preview.
struct ReportWindowOptions {
    enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };
    WindowState windowState = WindowState::Normal;
    // Ten tools of the preview window ...
    bool showCloseBtn = false;
    bool showSearchBtn = false;
    bool showPrintSetupBtn = false;
    bool showRefreshBtn = false;
    bool showExportBtn = false;
    bool showZoomCtl = false;
    bool showNavigationCtls = false;
    bool showCancelBtn = false;
    bool showPrintBtn = false;
    bool showProgressCtls = false;
    // ... and drilling down from a summary into its details.
    bool allowDrillDown = false;
};

// Maximised preview with every tool and drill-down on.
void SetCrWinOpt(ReportWindowOptions& options);
// The same options set on a report job: maximised, inside the main window.
void SetCrWinOpt(report::ReportJob& job);

} // namespace vv
