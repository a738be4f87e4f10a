/*
 * Edits the default godown and cost centre stored for one computer name. The first show fills both
 * combos from the masters connection, then DispInfo looks up this machine's row on the settings
 * connection; leaving the name box runs the same lookup for the typed name. comboId turns a
 * combo's text back into an id, once when the combo is left and again in save, so the ids stored
 * belong to the texts visible at that moment.
 */
#include "masters/general/frmLclCostSet.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libcombo.h"
#include "common/libform.h"
#include "masters/general/lclcostset.h"
#include "platform/files/files.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace vv::masters {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmLclCostSet"),
                                       [](QWidget* parent) { return new frmLclCostSet(parent); });

const QString kValidation = QStringLiteral("Validation Message");

void showStep(const QString& label) { showNamedError(label, currentErrInfo()); }

template <class T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmLclCostSet::frmLclCostSet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmLclCostSet"));
    setWindowTitle(QStringLiteral("Local Settings"));
    TxtComp = named(new QLineEdit(this), "TxtComp");
    TxtComp->setMaxLength(50);
    CmbGdn = named(new QComboBox(this), "CmbGdn");
    CmbCost = named(new QComboBox(this), "CmbCost");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Computer Name"), this), 0, 0);
    grid->addWidget(TxtComp, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Godown "), this), 1, 0);
    grid->addWidget(CmbGdn, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Cost Center"), this), 2, 0);
    grid->addWidget(CmbCost, 2, 1, 1, 2);
    grid->addWidget(cmdSave, 3, 1);
    grid->addWidget(cmdClose, 3, 2);
    setTabOrder(TxtComp, CmbGdn);
    setTabOrder(CmbGdn, CmbCost);
    setTabOrder(CmbCost, cmdSave);
    setTabOrder(cmdSave, cmdClose);

    ui::setEnterAsTab(this);
    // Focus can also be lost because the window is closing; the isVisible test keeps that from
    // starting a lookup.
    ui::onFocus(TxtComp, [this] { SelAllTxt(TxtComp); }, [this] {
        if (isVisible())
            DispInfo(TxtComp->text());
    });
    for (QComboBox* combo : {CmbGdn, CmbCost}) {
        combo->setEditable(true);
        // Typed text is not added to the list; it counts only when comboId finds the name in the
        // master.
        combo->setInsertPolicy(QComboBox::NoInsert);
        ui::setDropDownOnFocus(combo);
        ui::onKeyPress(combo, [](int& key) {
            if (key == u'\'')
                key = 0;
        });
        const bool godown = combo == CmbGdn;
        // combo and godown are captured by value, since the loop variables are gone by the time
        // the handler runs.
        ui::onFocus(combo, {}, [this, combo, godown] { comboLeft(combo, godown); });
    }
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void frmLclCostSet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window can get several show events. Loading again would refill the combos and overwrite
    // what the user has entered.
    if (m_loaded)
        return;
    m_loaded = true;
    load();
}

void frmLclCostSet::load()
{
    const Context& c = ctx();
    // If the godowns cannot be read, the cost centres are not tried either, but the lookup of the
    // computer's row still follows.
    try {
        CmbGdn->clear();
        CmbCost->clear();
        for (const NamedId& g : godownsInStoredOrder(*c.gCnMst, c.gNewId))
            CmbGdn->addItem(g.name, g.id);
        for (const NamedId& k : costCentresInStoredOrder(*c.gCnMst, c.gNewId))
            CmbCost->addItem(k.name, k.id);
    } catch (...) {
        showStep(QStringLiteral("Loading"));
    }
    DispInfo(files::computerName());
    TxtComp->setFocus();
}

void frmLclCostSet::DispInfo(const QString& computerName)
{
    const Context& c = ctx();
    // The row is read before any control changes, so after an error the combos and the three ids
    // keep their earlier values.
    std::optional<LocalDefaults> row;
    try {
        row = findLocalDefaults(*c.gCnSet, c.gNewId, computerName);
    } catch (...) {
        showStep(QStringLiteral("DispInfo"));
        return;
    }
    // Index -1 also blanks the edit text of an editable combo, so comboId cannot pick up the name
    // of the computer shown before.
    CmbGdn->setCurrentIndex(-1);
    CmbCost->setCurrentIndex(-1);
    if (!row) {
        m_rowId = 0;
        m_gdnId = 0;
        m_costId = 0;
        return;
    }
    TxtComp->setText(row->compName.left(100));
    SetCboVal(CmbGdn, row->gdnId, QString());
    SetCboVal(CmbCost, row->costId, QString());
    m_rowId = row->rowId;
    m_gdnId = row->gdnId;
    m_costId = row->costId;
}

// Looks the text up by name instead of taking the item's data, because an editable combo can hold
// text that matches no item. Blank text, or spaces alone, is accepted as id 0. An unknown name
// gives a message, returns the focus to the combo and returns false with id still 0. Exceptions
// are left to the caller.
bool frmLclCostSet::comboId(QComboBox* combo, bool godown, int& id)
{
    const Context& c = ctx();
    id = 0;
    const QString text = combo->currentText();
    if (text.trimmed().isEmpty())
        return true;
    id = godown ? godownIdByName(*c.gCnMst, c.gNewId, text) : costIdByName(*c.gCnMst, c.gNewId, text);
    if (id != 0)
        return true;
    ui::MsgBox(godown ? QStringLiteral("Godown Name not found in the master.")
                      : QStringLiteral("Cost Name not found in the master."),
               ui::vbInformation, kValidation);
    combo->setFocus();
    return false;
}

void frmLclCostSet::comboLeft(QComboBox* combo, bool godown)
{
    // Close decides without looking at the combos; Save looks at them itself.
    const QWidget* next = QApplication::focusWidget();
    if (!isVisible() || next == cmdClose || next == cmdSave)
        return;
    try {
        int id = 0;
        // The result is not tested: after an unknown name id is 0, and that 0 replaces the earlier
        // choice.
        comboId(combo, godown, id);
        (godown ? m_gdnId : m_costId) = id;
    } catch (...) {
        showStep(QStringLiteral("Validating"));
    }
}

bool frmLclCostSet::save()
{
    const Context& c = ctx();
    // What the combos show is what is stored, also when loaded and not touched.
    try {
        // Both ids go into locals first. If the godown is found as 3 but the cost name is unknown,
        // the function returns before either member is assigned. The || also stops at the first
        // refusal, so only one message appears.
        int gdn = 0;
        int cost = 0;
        if (!comboId(CmbGdn, true, gdn) || !comboId(CmbCost, false, cost))
            return false;
        m_gdnId = gdn;
        m_costId = cost;
    } catch (...) {
        showStep(QStringLiteral("Validating"));
        return false;
    }
    try {
        m_rowId = saveLocalDefaults(*c.gCnSet, c.gNewId, TxtComp->text(), m_gdnId, m_costId);
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Saving ") + QString::number(e.number) + u' ' + e.description + QStringLiteral("\r\r")
                       + QStringLiteral("The settings have not been saved."),
                   ui::vbInformation, QStringLiteral("Information Message"));
        // The window stays open with its entries, so the user can try again.
        return false;
    }
    ui::MsgBox(QStringLiteral("Entry Saved Successfully"), ui::vbInformation, QStringLiteral("Information Message"));
    close();
    return true;
}

} // namespace vv::masters
