/*
 * Runs a modal document list whose contents come from overrides. Showing the dialog calls fill,
 * which gets the rows from query, turns them into column texts with texts, and calls filled once
 * they are in the list. Ids and date keys are read back from list cells, so the column numbers
 * must match what texts produces. When there is nothing to list, the list and OK are disabled, and
 * sorting and choosing then do nothing. The single-choice dialog follows the highlighted row and
 * leaves its id in ctx().gSrchDocId on closing.
 */
#include "entries/common/docsearchdialog.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vv::entries {

namespace {
const QString kCaption = QStringLiteral("Search for Voucher");
}

DocSearchDialog::DocSearchDialog(QWidget* parent, const char* name, Geometry geometry)
    : QDialog(parent), m_geometry(geometry)
{
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(kCaption);
    setModal(true);

    lvwDoc = new ui::ReportList(this);
    lvwDoc->setObjectName(QStringLiteral("lvwDoc"));
    lvwDoc->setSorted(false);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdDoc_0"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdDoc_1"));
    // An auto-default button would be clicked by Enter in a dialog; with this off on both, Enter
    // is left to the tab handling set up below.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwDoc);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(geometry.widthTwips), ui::twipsToPixels(geometry.heightTwips));

    // accept and reject are virtual, so the buttons reach the overrides that hand the choice back.
    connect(cmdOk, &QPushButton::clicked, this, [this] { accept(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(lvwDoc, &ui::ReportList::columnClick, this, [this](int col) { sortOn(col); });
    // Enter moves on to the next control, from the list to OK.
    ui::setEnterAsTab(this);
}

void DocSearchDialog::showEvent(QShowEvent* e)
{
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window. They must neither move the dialog nor rebuild the list, which would lose the user's
    // choice.
    if (!e->spontaneous()) {
        // The position is relative to the main form, or else to the parent's window; with neither,
        // it is taken as screen coordinates.
        const QWidget* anchor = ctx().gMdiForm ? ctx().gMdiForm : parentWidget() ? parentWidget()->window() : nullptr;
        const QPoint at(ui::twipsToPixels(m_geometry.leftTwips), ui::twipsToPixels(m_geometry.topTwips));
        move(anchor ? anchor->mapToGlobal(at) : at);
    }
    QDialog::showEvent(e);
    if (!e->spontaneous())
        fill();
}

void DocSearchDialog::setColumns(int dateCol, int sortDateCol, int idCol)
{
    m_dateCol = dateCol;
    m_sortDateCol = sortDateCol;
    m_idCol = idCol;
}

// fill calls this inside its catch block, while the exception is still current; an override can
// rethrow it there to inspect it.
void DocSearchDialog::reportFailure() { showNamedError(QStringLiteral("Activating"), currentErrInfo()); }

void DocSearchDialog::fill()
{
    // Runs before the query, so a choice from an earlier showing is gone even if the query fails.
    emptied();
    lvwDoc->clearItems();
    // A heading sort from an earlier showing is switched off, so the new rows stand in query
    // order.
    lvwDoc->setSorted(false);
    std::vector<DocSearchRow> rows;
    try {
        rows = query();
    } catch (...) {
        // After the error is shown, a failure takes the same path as an empty list, including its
        // message.
        reportFailure();
        rows.clear();
    }
    if (rows.empty()) {
        ui::MsgBox(emptyText, ui::vbInformation, kCaption);
        lvwDoc->setEnabled(false);
        cmdOk->setEnabled(false);
        cmdCancel->setFocus();
        return;
    }
    lvwDoc->setEnabled(true);
    cmdOk->setEnabled(true);
    std::vector<QStringList> items;
    items.reserve(rows.size());
    for (const DocSearchRow& r : rows)
        items.push_back(texts(r));
    lvwDoc->addItems(items);
    lvwDoc->setSortOrder(Qt::AscendingOrder);
    lvwDoc->setSelectedRow(0);
    lvwDoc->setFocus();
    // Comes last because an override may read the cells, as the single-choice dialog does to get
    // the first id.
    filled();
}

// A heading sorts the list by its text; the shown date by its hidden key.
void DocSearchDialog::sortOn(int col)
{
    if (!hasRows())
        return;
    // With the default columns, a click on heading 1 sorts by column 4. The order is ascending
    // each time, so a second click doesn't reverse it.
    lvwDoc->setSortKey(col == m_dateCol ? m_sortDateCol : col);
    lvwDoc->setSortOrder(Qt::AscendingOrder);
    lvwDoc->setSorted(true);
    if (lvwDoc->currentItem())
        lvwDoc->scrollToItem(lvwDoc->currentItem());
}

qint64 DocSearchDialog::rowId(int row) const
{
    // A row outside the list gives 0, and so does an id cell that isn't a number.
    return row < 0 || row >= lvwDoc->rowCount() ? 0 : lvwDoc->text(row, m_idCol).toLongLong();
}

bool DocSearchDialog::hasRows() const { return lvwDoc->isEnabled() && lvwDoc->rowCount() > 0; }

SingleDocSearchDialog::SingleDocSearchDialog(QWidget* parent, const char* name, Geometry geometry)
    : DocSearchDialog(parent, name, geometry)
{
    connect(lvwDoc, &ui::ReportList::itemClick, this, [this](int) { takeSelected(); });
    // Released keys: the navigation keys, and the letters that move the
    // highlight by type-ahead, so OK always hands back the row shown chosen.
    ui::onKeyUp(lvwDoc, [this](int, Qt::KeyboardModifiers) { takeSelected(); });
}

void SingleDocSearchDialog::filled()
{
    // The first listed row is the choice until the user moves.
    m_choice = rowId(0);
}

void SingleDocSearchDialog::takeSelected()
{
    if (!hasRows())
        return;
    const int row = lvwDoc->selectedRow();
    // With no row selected, the earlier choice stands.
    if (row >= 0)
        m_choice = rowId(row);
}

void SingleDocSearchDialog::accept()
{
    // With nothing to choose, the dialog stays open and gSrchDocId is untouched.
    if (!hasRows())
        return;
    // Set before the base call, which ends the dialog and lets the caller go on to read it.
    ctx().gSrchDocId = m_choice;
    DocSearchDialog::accept();
}

void SingleDocSearchDialog::reject()
{
    // Overwrites an id left by an earlier search, so a cancelled dialog can't pass for a choice.
    ctx().gSrchDocId = 0;
    DocSearchDialog::reject();
}

} // namespace vv::entries
