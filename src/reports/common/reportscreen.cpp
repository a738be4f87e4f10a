/*
 * Builds a report window from a ScreenLayout and handles opening a row, printing and closing. The
 * layout's longRun flag decides which of two list widgets is made: list, filled through setLines
 * and addLines, or runList, fed by setSource. view, selectedRow and cellText hide that difference
 * from the code that opens rows, while the filling methods use their own widget without a test and
 * must match the layout. Clicks and Enter both end in drillDown.
 */
#include "reports/common/reportscreen.h"

#include "app/callforms.h"
#include "common/context.h"
#include "common/lvwprint.h"
#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/runlist.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

ReportScreen::ReportScreen(ScreenLayout layout, QWidget* parent) : QWidget(parent), m_layout(std::move(layout))
{
    setObjectName(m_layout.name);
    setWindowTitle(m_layout.caption);
    setProperty("vvPlacement", QPoint(ui::twipsToPixels(m_layout.leftTwips), ui::twipsToPixels(m_layout.topTwips)));
    resize(ui::twipsToPixels(m_layout.widthTwips), ui::twipsToPixels(m_layout.heightTwips));

    auto* root = new QVBoxLayout(this);
    for (const QString& h : m_layout.headings) {
        auto* l = new QLabel(QStringLiteral("Label1"), this);
        l->setObjectName(h);
        m_headings.push_back(l);
        root->addWidget(l);
    }
    if (m_layout.longRun) {
        runList = new ui::RunList(this);
        runList->setObjectName(m_layout.listName);
        for (const ScreenColumn& c : m_layout.columns)
            runList->addColumn(c.caption, c.widthTwips, c.alignment);
        root->addWidget(runList, 1);
    } else {
        list = new ui::ReportList(this);
        list->setObjectName(m_layout.listName);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setRootIsDecorated(false);
        list->setAllColumnsShowFocus(true);
        addScreenColumns(*list, m_layout.columns);
        root->addWidget(list, 1);
    }

    auto* bottom = new QHBoxLayout;
    if (m_layout.printing) {
        optText = new QRadioButton(QStringLiteral("Text Mode"), this);
        optText->setObjectName(QStringLiteral("optText"));
        optWin = new QRadioButton(QStringLiteral("Graphics Mode"), this);
        optWin->setObjectName(QStringLiteral("optWin"));
        // Neither is chosen when the screen opens.
        optText->setAutoExclusive(false);
        optWin->setAutoExclusive(false);
        // With auto-exclusion off, these two handlers do the excluding: ticking one button clears
        // the other, and the off signal is ignored, so they do not call each other in circles. A
        // second click can also clear a ticked button, leaving no mode chosen.
        connect(optText, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optWin->setChecked(false);
        });
        connect(optWin, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                optText->setChecked(false);
        });
        cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
        cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
        connect(cmdPrint, &QPushButton::clicked, this, &ReportScreen::cmdPrint_Click);
        bottom->addWidget(optText);
        bottom->addWidget(optWin);
        bottom->addWidget(cmdPrint);
    }
    bottom->addStretch();
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);

    // The connections are fetched from the context when a row is opened, not when the screen is
    // built.
    opener = [](qint64 id) { app::CallForms(static_cast<long>(id), ctx().gCnYear.get(), ctx().gCnMst.get()); };
    if (list)
        connect(list, &ui::ReportList::itemClick, this, [this](int row) { drillDown(row); });
    else
        connect(runList, &ui::RunList::itemClick, this, [this](int row) { drillDown(row); });
    ui::onKeyPress(view(), [this](int& k) {
        if (k == ui::KeyAsciiEnter)
            drillDown(selectedRow());
    });
    ui::setKeyPreview(this, {}, [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            // The key is used up here. Going through the button gives Escape the same path as a
            // click, and nothing happens while the button is disabled.
            key = 0;
            cmdClose->click();
        }
    });
}

void ReportScreen::setPrintTitle(const QString& tag) { view()->setProperty("Tag", tag); }

void addScreenColumns(ui::ReportList& list, const std::vector<ScreenColumn>& columns)
{
    for (const ScreenColumn& c : columns)
        list.addColumn(c.caption, c.widthTwips, c.alignment);
}

void fillScreenList(ui::ReportList& list, const std::vector<ScreenLine>& lines)
{
    list.clearItems();
    appendScreenLines(list, lines);
}

void appendScreenLines(ui::ReportList& list, const std::vector<ScreenLine>& lines) { list.addLines(lines); }

void ReportScreen::setLines(const std::vector<ScreenLine>& lines) { fillScreenList(*list, lines); }

void ReportScreen::addLines(const std::vector<ScreenLine>& lines) { appendScreenLines(*list, lines); }

// Only for a longRun layout. The screen hands the source over to the list and keeps no pointer to
// it. The first row is selected so that Enter works without a click first; an empty source has no
// row to select.
void ReportScreen::setSource(std::unique_ptr<ui::LineSource> source)
{
    runList->setSource(std::move(source));
    if (runList->rowCount() > 0)
        runList->setSelectedRow(0);
}

// The base class runs first because it settles whether the close is accepted. The source is
// dropped only then, as a closed window may live on and would otherwise keep it.
void ReportScreen::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && runList)
        runList->setSource(nullptr);
}

QAbstractItemView* ReportScreen::view() const
{
    if (list)
        return list;
    return runList;
}

int ReportScreen::selectedRow() const { return list ? list->selectedRow() : runList->selectedRow(); }

QString ReportScreen::cellText(int row, int col) const
{
    return list ? list->text(row, col) : runList->text(row, col);
}

// A negative row means nothing is selected, and a negative idColumn a list whose rows open
// nothing. textOpener takes precedence and gets the cell as text, whatever it holds. opener needs
// a number: a cell of "1042" opens 1042, one that reads as 0 opens nothing.
void ReportScreen::drillDown(int row)
{
    if (row < 0 || m_layout.idColumn < 0)
        return;
    if (textOpener) {
        textOpener(cellText(row, m_layout.idColumn));
        return;
    }
    if (!opener)
        return;
    const qint64 id = db::Value(cellText(row, m_layout.idColumn)).toInt();
    if (id == 0)
        return;
    opener(id);
}

void ReportScreen::cmdPrint_Click()
{
    // 0 is text mode and 1 graphics mode; -1 remains when neither is ticked or the layout has no
    // print controls.
    int mode = -1;
    if (optText && optText->isChecked())
        mode = 0;
    else if (optWin && optWin->isChecked())
        mode = 1;
    if (mode < 0) {
        ui::MsgBox(kSelectPrintMode, ui::vbInformation, QStringLiteral("Information message"));
        return;
    }
    // A runList is not handed to Printing itself; it goes through LvwFromRunList first.
    if (list)
        Printing(*list, mode, 0);
    else
        Printing(LvwFromRunList(*runList), mode, 0);
}

} // namespace vv::reports
