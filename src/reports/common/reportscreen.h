#pragma once
// The list screen of the reports: heading labels over a report-style list,
// the print options optText "Text Mode" / optWin "Graphics Mode", "&Print"
// and "C&lose" (Esc). A screen is a layout (columns, headings, size) and the
// lines its report gives in one go; the list prints through lvwprint
// (Text Mode to the text printer, Graphics Mode on the default printer) with
// its Tag as the title.
//
// Drill-down: a click on a line, or Enter in the list, takes the whole-number
// value of the line's hidden id column and hands it to the screen's opener:
// by default the document opener CallForms (with the year and masters
// connections); a report may hand it to a window of its own instead. A line
// without an id (0 or blank) opens nothing.

#include "platform/ui/runlist.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QAbstractItemView;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class ReportList;
class LineSource;
}

namespace vv::reports {

struct ScreenColumn {
    QString caption;
    int widthTwips = 1440;  // 0 hides the column
    Qt::Alignment alignment = Qt::AlignLeft;
};

// A line: its cells' texts and their bold and colours.
using ScreenLine = ui::ListLine;

struct ScreenLayout {
    QString name;     // "frmLedger"
    QString caption;  // "Ledger"
    int leftTwips = 10, topTwips = 10, widthTwips = 11880, heightTwips = 7200;
    QStringList headings{QStringLiteral("lblHdng")};
    QString listName = QStringLiteral("lvwLedger");
    std::vector<ScreenColumn> columns;
    int idColumn = -1;  // the hidden drill-down column; -1: none
    bool printing = true;
    // A long run's screen (a ledger, a book): its lines come from a source
    // as they scroll into view (runList), not as list items.
    bool longRun = false;
};

// The columns and the lines of a screen on any report list (a window with
// several lists, as the drill-down, uses them per list).
void addScreenColumns(ui::ReportList& list, const std::vector<ScreenColumn>& columns);
void fillScreenList(ui::ReportList& list, const std::vector<ScreenLine>& lines);
// Adds the lines after those the list holds.
void appendScreenLines(ui::ReportList& list, const std::vector<ScreenLine>& lines);

inline const QString kSelectPrintMode = QStringLiteral(
    "Please select 'Text mode' for dot matrix printer, and, 'Graphics mode' for Lasor, Inkjet & other printers.");

class ReportScreen : public QWidget {
    Q_OBJECT
public:
    ReportScreen(ScreenLayout layout, QWidget* parent = nullptr);

    ui::ReportList* list = nullptr;    // the list of a short report
    ui::RunList* runList = nullptr;    // the list of a long run (ScreenLayout::longRun)
    QRadioButton* optText = nullptr;
    QRadioButton* optWin = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    QLabel* heading(int i) const { return m_headings.at(static_cast<size_t>(i)); }
    // The printed title: the list's Tag.
    void setPrintTitle(const QString& tag);
    // Replaces every line, in one insertion.
    void setLines(const std::vector<ScreenLine>& lines);
    // Adds lines after the list's: a long report fills its list a page at a time.
    void addLines(const std::vector<ScreenLine>& lines);
    // A long run's lines (replacing those shown), the first selected.
    void setSource(std::unique_ptr<ui::LineSource> source);

    // What a drill-down id opens; the default is CallForms.
    std::function<void(qint64 id)> opener;
    // When set, a drill-down hands the id column's text as it stands ("G4",
    // "A101") here instead, blank ids included; `opener` is then not used.
    std::function<void(const QString& id)> textOpener;
    // Opens the document behind a line (its id column); nothing without an id.
    void drillDown(int row);

public slots:
    void cmdPrint_Click();

protected:
    // A long run's lines let go of their run when the screen closes.
    void closeEvent(QCloseEvent* event) override;

private:
    QAbstractItemView* view() const;
    int selectedRow() const;
    QString cellText(int row, int col) const;

    ScreenLayout m_layout;
    std::vector<QLabel*> m_headings;
};

} // namespace vv::reports
