/*
 * Maintains the lists of product name parts, one list at a time, chosen in the category box. The
 * first show reads the company's captions and offers the lists derived from them; choosing one
 * sets m_list and fills the rows, and selecting a row puts its name in the edit box. m_ids holds
 * the id for each row, m_editId the entry being edited (0 for a new one) and m_previousName its
 * name when selected. Saving and deleting both end in fill(), which resets this state.
 */
#include "masters/products/frmPrdMst.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "masters/products/captions.h"
#include "services/masters/products/common.h"
#include "masters/products/formhelp.h"
#include "services/masters/products/parts.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace vv::masters::products {

namespace {
const app::RegisterWindow reg(QStringLiteral("frmPrdMst"), [](QWidget* parent) { return new frmPrdMst(parent); });

const QString kValidation = QStringLiteral("Validation Message");
constexpr int kNameLength = 40;

// Called inside the try blocks below, so a missing connection is reported like a failed query.
db::Connection& mst()
{
    if (!ctx().gCnMst)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *ctx().gCnMst;
}
} // namespace

frmPrdMst::frmPrdMst(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrdMst"));
    setWindowTitle(QStringLiteral("Product Category"));
    placeTwips(this, 2500, 50, 6600, 7125);

    auto* lblCat = new QLabel(QStringLiteral("Category :"), this);
    cmbPrdCat = named(new QComboBox(this), "cmbPrdCat");
    lblCat->setBuddy(cmbPrdCat);
    lvwPrd = named(new ui::ReportList(this), "lvwPrd");
    txtName = named(new QLineEdit(this), "txtName");
    txtName->setMaxLength(kNameLength);
    cmdNew = button(this, "cmdNew", "&New");
    cmdSave = button(this, "cmdSave", "&Save");
    cmdDelete = button(this, "cmdDelete", "&Delete");
    cmdClose = button(this, "cmdClose", "C&lose");

    auto* grid = new QGridLayout(this);
    grid->addWidget(lblCat, 0, 0);
    grid->addWidget(cmbPrdCat, 0, 1);
    grid->addWidget(lvwPrd, 1, 0, 1, 2);
    grid->addWidget(txtName, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdSave, cmdDelete, cmdClose})
        buttons->addWidget(b);
    grid->addLayout(buttons, 3, 0, 1, 2);

    ui::setEnterAsTab(this);
    ui::onFocus(txtName, [this] { SelAllTxt(txtName); });
    // The list is reloaded on leaving the box as well as on a choice in it. Each reload selects
    // the first row and so replaces whatever the name box held.
    ui::onFocus(cmbPrdCat, {}, [this] { chooseList(); });
    connect(cmbPrdCat, &QComboBox::activated, this, [this] { chooseList(); });
    connect(lvwPrd, &ui::ReportList::itemClick, this, [this](int row) { selectEntry(row); });
    // On release rather than press, because by then the arrow key has moved the selection and
    // selectedRow() gives the new row.
    ui::onKeyUp(lvwPrd, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
            selectEntry(lvwPrd->selectedRow());
    });
    connect(cmdNew, &QPushButton::clicked, this, [this] { startNew(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmPrdMst::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    load();
}

// With no captions, or none that yield a list, the controls for entries are disabled and Close
// stays available. The request to define the parts appears only when there are no captions; after
// a failed read it follows the error message.
void frmPrdMst::load()
{
    std::optional<Captions> caps;
    try {
        caps = readCaptions(mst(), ctx().gNewId);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    const auto lists = caps ? partLists(*caps) : std::vector<std::pair<int, QString>>{};
    if (lists.empty()) {
        if (!caps)
            ui::MsgBox(QStringLiteral("Please defince product parts then proceed."), ui::vbInformation, kValidation);
        for (QWidget* w : std::initializer_list<QWidget*>{lvwPrd, cmdNew, cmdDelete, cmdSave, txtName})
            w->setEnabled(false);
        txtName->clear();
        m_editId = 0;
        m_previousName.clear();
        return;
    }
    // The list's key is kept as item data, where chooseList() picks it up.
    for (const auto& [k, caption] : lists)
        cmbPrdCat->addItem(caption, k);
    lvwPrd->addColumn(lists.front().second, 6000);
    cmbPrdCat->setCurrentIndex(0);
    // Called directly because activated() is emitted for the user's choices, not for
    // setCurrentIndex().
    chooseList();
}

void frmPrdMst::chooseList()
{
    if (cmbPrdCat->count() == 0 || cmbPrdCat->currentIndex() < 0)
        return;
    m_list = cmbPrdCat->currentData().toInt();
    lvwPrd->clearColumns();
    lvwPrd->addColumn(cmbPrdCat->currentText(), 6000);
    fill();
}

// Rows and m_ids are built in the same order, so row i belongs to m_ids[i]: entries with ids 7 and
// 9 become rows 0 and 1, and selecting row 1 edits 9. Sorting the list in the widget would break
// this match.
void frmPrdMst::fill()
{
    cmdNew->setEnabled(true);
    lvwPrd->clearItems();
    std::vector<PartEntry> entries;
    try {
        entries = listParts(mst(), ctx().gNewId, m_list);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    m_ids.clear();
    for (const PartEntry& e : entries) {
        lvwPrd->addItem(e.name);
        m_ids.push_back(e.id);
    }
    // A failed read leaves entries empty and is treated like an empty list. The name box and Save
    // are then off until startNew() enables them, which is why New was enabled at the top.
    const bool any = !entries.empty();
    for (QWidget* w : std::initializer_list<QWidget*>{lvwPrd, cmdDelete, cmdSave, txtName})
        w->setEnabled(any);
    if (!any) {
        txtName->clear();
        m_editId = 0;
        m_previousName.clear();
        return;
    }
    lvwPrd->setSelectedRow(0);
    selectEntry(0);
}

// The range check also covers the -1 of a list without selection. Enabling New here ends an
// unfinished new entry, whose text is replaced by the selected name.
void frmPrdMst::selectEntry(int row)
{
    if (row < 0 || row >= lvwPrd->rowCount())
        return;
    txtName->setText(lvwPrd->text(row, 0));
    m_editId = m_ids[static_cast<size_t>(row)];
    m_previousName = txtName->text();
    txtName->setEnabled(true);
    cmdSave->setEnabled(true);
    cmdNew->setEnabled(true);
}

void frmPrdMst::startNew()
{
    // New's letter pressed in the category box leaves the box first, as a
    // click on New does: its reload runs now, not over the new entry.
    if (cmbPrdCat->hasFocus() || cmbPrdCat->isAncestorOf(QApplication::focusWidget()))
        cmdNew->setFocus(Qt::ShortcutFocusReason);
    txtName->clear();
    // Zero makes the next save() store a new entry instead of renaming the selected one. New stays
    // disabled until a row is selected or the list is refilled.
    m_editId = 0;
    txtName->setEnabled(true);
    txtName->setFocus();
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
}

// With no row or a single one there is nothing to move through, so focus stays where it is.
void frmPrdMst::focusListWhenLong()
{
    if (lvwPrd->rowCount() >= 2)
        lvwPrd->setFocus();
}

// Checking and storing have separate try blocks so that the error message names the step that
// failed. Both pass m_editId, because an existing entry may keep its own name.
bool frmPrdMst::save()
{
    if (m_list == 0)
        return false;
    const int company = ctx().gNewId;
    try {
        if (isBlank(txtName->text())) {
            ui::MsgBox(QStringLiteral("Enter name of Product."), ui::vbInformation, kValidation);
            txtName->setFocus();
            return false;
        }
        if (partNameTaken(mst(), company, m_list, txtName->text(), m_editId)) {
            ui::MsgBox(QStringLiteral("Product Name already entered."), ui::vbInformation, kValidation);
            // An entry picked from the list gets back the name it had when picked.
            txtName->setText(m_previousName);
            txtName->setFocus();
            return false;
        }
    } catch (...) {
        showStepError(QStringLiteral("Validating"), currentErrInfo());
        return false;
    }
    try {
        m_editId = savePart(mst(), company, PartSave{m_list, m_editId, txtName->text(), m_previousName});
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Product Record saved."), ui::vbInformation, kValidation);
    // The refill selects the first row, so the name box then shows that entry, which need not be
    // the one just saved.
    fill();
    focusListWhenLong();
    return true;
}

// Deletes the row selected in the list, whatever the name box holds. An entry in use is refused
// before the question; if deletePart() returns false after a Yes, the same message appears and the
// list is still refilled.
void frmPrdMst::deleteSelected()
{
    const int row = lvwPrd->selectedRow();
    if (m_list == 0 || row < 0 || row >= static_cast<int>(m_ids.size()))
        return;
    const int id = m_ids[static_cast<size_t>(row)];
    const QString name = lvwPrd->text(row, 0);
    const QString inUse = QStringLiteral("Can't Delete. Products found for this category.");
    try {
        if (partInUse(mst(), m_list, id)) {
            ui::MsgBox(inUse, ui::vbCritical, kValidation);
            focusListWhenLong();
            return;
        }
        if (ui::MsgBox(QStringLiteral("Are you sure to delete \n") + name, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2)
            == ui::vbYes) {
            if (!deletePart(mst(), m_list, id))
                ui::MsgBox(inUse, ui::vbCritical, kValidation);
            fill();
        }
    } catch (...) {
        showStepError(QStringLiteral("Deleting"), currentErrInfo());
    }
    focusListWhenLong();
}

} // namespace vv::masters::products
