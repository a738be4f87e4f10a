/*
 * Keeps a product's unit conversions, each reading as one unit = factor X another unit, in the
 * masters file. The first show loads the product named by lngPrdIdPub, and from then on the
 * product id lives in the tag of the product box, where every query reads it. Choosing a list line
 * copies that conversion into the entry boxes; saving checks the boxes, writes them and refills
 * the list. Failures of the masters file are caught in each step and handed to stepError with the
 * step's name.
 */
#include "masters/products/FrmUnitCnv.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "masters/products/formhelp.h"
#include "masters/products/mastersfile.h"
#include "masters/products/steperror.h"
#include "services/masters/products/unitconversions.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {
// Built during static initialisation, so the window can be created by its name without the caller
// including its class. The parent passed in owns the new window.
const app::RegisterWindow registration(QStringLiteral("FrmUnitCnv"), [](QWidget* parent) { return new FrmUnitCnv(parent); });

const QString kValidation = QStringLiteral("Validation Message");
const QString kMessage = QStringLiteral("Message");

// Qt makes push buttons in a dialog auto-default, so Enter could press one of them. That is
// switched off because Enter moves between the fields here.
QPushButton* commandButton(QWidget* parent, const char* name, const char* caption)
{
    QPushButton* b = button(parent, name, caption);
    b->setAutoDefault(false);
    return b;
}

QComboBox* unitCombo(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setMinimumContentsLength(10);
    ui::setDropDownOnFocus(c);
    return c;
}

// The unit id travels as item data: unitOf reads it back and ShowCnv finds a unit by it, so the
// names serve only for display.
void fillUnits(QComboBox* combo, const std::vector<UnitChoice>& units)
{
    combo->clear();
    for (const UnitChoice& u : units)
        combo->addItem(u.name, u.id);
}
} // namespace

void makeFactorBox(QLineEdit* box)
{
    // Setting key to 0 drops the keystroke. Backspace and Enter must pass, or correcting the
    // figure and moving on with Enter would stop working.
    ui::onKeyPress(box, [](int& key) {
        if (key != ui::KeyAsciiBack && key != ui::KeyAsciiEnter && !ui::isFigureKey(key))
            key = 0;
    });
    // The selection waits for the next turn of the event loop, since a mouse click that gives the
    // focus would otherwise place the cursor afterwards and undo it. With box as context, the
    // timer does nothing once the box is gone.
    ui::onFocus(box, [box] { QTimer::singleShot(0, box, [box] { SelAllTxt(box); }); });
    ui::setNumberRule(box, ui::NumberRule{QStringLiteral("Factor"), ui::WholeNumberDigits, true, false, 6});
    ui::onValidate(box, [box] { return ui::checkNumber(box); });
}

// Text that yields no factor passes here on purpose: ValidCnv then goes on to checkConversion,
// which has its own fault for a missing factor. The number rule is applied only when there is a
// factor to check.
bool takeFactor(QLineEdit* box) { return !factorOf(box->text()) || ui::checkNumber(box); }

FrmUnitCnv::FrmUnitCnv(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUnitCnv"));
    setWindowTitle(QStringLiteral("Unit Conversion"));
    placeTwips(this, 3225, 3000, 5925, 3180);

    cboProduct = named(new QComboBox(this), "cboProduct");
    // Editable so that setEditText can show a name that is not among the items; the read-only line
    // edit still keeps the user from typing.
    cboProduct->setEditable(true);
    cboProduct->lineEdit()->setReadOnly(true);
    ui::setDropDownOnFocus(cboProduct);
    CboUnit1 = unitCombo(this, "CboUnit1");
    TxtFactor = named(new QLineEdit(this), "TxtFactor");
    makeFactorBox(TxtFactor);
    CboUnit2 = unitCombo(this, "CboUnit2");
    LstDef = named(new QListWidget(this), "LstDef");
    CmdSave = commandButton(this, "CmdSave", "&Save");
    CmdDelete = commandButton(this, "CmdDelete", "&Delete");
    CmdClose = commandButton(this, "CmdClose", "C&lose");

    auto* product = new QLabel(QStringLiteral("Product"), this);
    product->setBuddy(cboProduct);
    auto* grid = new QGridLayout;
    grid->addWidget(product, 0, 0);
    grid->addWidget(cboProduct, 0, 1, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("Unit"), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Factor"), this), 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Unit"), this), 1, 4);
    grid->addWidget(CboUnit1, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("="), this), 2, 1);
    grid->addWidget(TxtFactor, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("X"), this), 2, 3);
    grid->addWidget(CboUnit2, 2, 4);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdDelete);
    buttons->addWidget(CmdClose);
    buttons->addStretch();
    auto* lower = new QHBoxLayout;
    lower->addWidget(LstDef, 1);
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(lower, 1);

    // Enter acts as Tab, so this order is also the path Enter takes: product, unit, factor, unit,
    // then Save.
    setTabOrder(cboProduct, CboUnit1);
    setTabOrder(CboUnit1, TxtFactor);
    setTabOrder(TxtFactor, CboUnit2);
    setTabOrder(CboUnit2, CmdSave);
    setTabOrder(CmdSave, LstDef);
    setTabOrder(LstDef, CmdDelete);
    setTabOrder(CmdDelete, CmdClose);
    ui::setEnterAsTab(this);

    // Leaving the product box checks it, except on the way to CmdClose; a failed check pulls the
    // focus back and would keep the user from closing.
    ui::onFocus(cboProduct, {}, [this] {
        if (!focusLeftToButton(this, {CmdClose}))
            validateProduct();
    });
    // Clearing the list reports row -1, which has no item to show.
    connect(LstDef, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        // The current row is not necessarily a selected one, and deleteCnv acts only on a row that
        // is both.
        LstDef->item(row)->setSelected(true);
        ShowCnv();
    });
    // A click on the row that is already current changes no row, so this brings its values back
    // after the entry boxes were edited.
    connect(LstDef, &QListWidget::itemClicked, this, [this] { ShowCnv(); });
    connect(CmdSave, &QPushButton::clicked, this, &FrmUnitCnv::save);
    connect(CmdDelete, &QPushButton::clicked, this, &FrmUnitCnv::deleteCnv);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Loading waits for the first show so that the opener can set lngPrdIdPub after construction.
// Later shows keep what is on screen.
void FrmUnitCnv::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    load();
    CboUnit1->setFocus();
}

void FrmUnitCnv::load()
{
    // The tag comes first because FillPrdUnits and FillCnvList both take the product from it.
    ui::setTag(cboProduct, QString::number(lngPrdIdPub));
    try {
        cboProduct->setEditText(productName(mastersFile(), lngPrdIdPub));
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Loading) "), e);
    }
    FillPrdUnits();
    FillCnvList();
}

// An empty or non-numeric tag gives 0, which validateProduct treats as no product.
long FrmUnitCnv::productId() const { return ui::tag(cboProduct).toLong(); }

// Gives 0 when nothing is chosen, so checkConversion receives a plain number in that case too.
int FrmUnitCnv::unitOf(const QComboBox* combo) const
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

void FrmUnitCnv::FillPrdUnits()
{
    std::vector<UnitChoice> units;
    try {
        units = productUnits(mastersFile(), productId());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(FillPrdUnits) "), e);
    }
    // After a failed read units is still empty, so both boxes are cleared rather than left with
    // another product's units.
    fillUnits(CboUnit1, units);
    fillUnits(CboUnit2, units);
    CboUnit1->setCurrentIndex(units.empty() ? -1 : 0);
    // Proposes two different units where possible: with three units the boxes start at rows 0 and
    // 1, with one unit both at row 0, with none both at -1.
    CboUnit2->setCurrentIndex(units.empty() ? -1 : (units.size() >= 2 ? 1 : 0));
}

void FrmUnitCnv::FillCnvList()
{
    LstDef->clear();
    try {
        for (const ConversionLine& l : productConversions(mastersFile(), ctx().gNewId, productId())) {
            auto* item = new QListWidgetItem(l.text, LstDef);
            // ShowCnv and deleteCnv find the conversion by this id, never by the line's text.
            item->setData(Qt::UserRole, static_cast<qlonglong>(l.id));
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(FillCnvList) "), e);
    }
}

void FrmUnitCnv::ShowCnv()
{
    const QListWidgetItem* item = LstDef->currentItem();
    if (!item)
        return;
    try {
        const auto row = findConversion(mastersFile(), item->data(Qt::UserRole).toLongLong());
        if (!row)
            return;
        // findData gives -1 for a unit the product no longer lists; the box then goes blank and
        // unitOf returns 0 for it.
        CboUnit1->setCurrentIndex(CboUnit1->findData(row->from));
        CboUnit2->setCurrentIndex(CboUnit2->findData(row->to));
        TxtFactor->setText(db::Value(row->factor).toString());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(ShowCnv) "), e);
    }
}

// Returns true only when the entries can be saved. Otherwise the user has been told why, and for a
// fault found by checkConversion the focus goes to the box concerned.
bool FrmUnitCnv::ValidCnv()
{
    if (!takeFactor(TxtFactor))
        return false;
    CnvFault fault = CnvFault::None;
    try {
        fault = checkConversion(mastersFile(), ctx().gNewId, productId(),
                                {unitOf(CboUnit1), unitOf(CboUnit2), TxtFactor->text()});
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Saving) "), e);
        return false;
    }
    // These defaults serve the faults that set nothing of their own: SameUnit, for example, keeps
    // both and sends the focus to the first unit.
    QWidget* focus = CboUnit1;
    QString title = kValidation;
    switch (fault) {
    case CnvFault::None: return true;
    case CnvFault::NoFromUnit: title = QStringLiteral("Validation Messgae"); break;
    case CnvFault::NoToUnit:
        title = QStringLiteral("Validation Messgae");
        focus = CboUnit2;
        break;
    case CnvFault::NoFactor: focus = TxtFactor; break;
    case CnvFault::SameUnit: break;
    case CnvFault::ReverseDefined: title = kMessage; break;
    }
    ui::MsgBox(cnvFaultText(fault), ui::vbInformation, title);
    focus->setFocus();
    return false;
}

void FrmUnitCnv::save()
{
    if (!ValidCnv())
        return;
    try {
        saveConversion(mastersFile(), ctx().gNewId, productId(), {unitOf(CboUnit1), unitOf(CboUnit2), TxtFactor->text()});
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Saving) "), e);
        return;
    }
    ui::MsgBox(QStringLiteral("Definition Saved."), ui::vbInformation, kMessage);
    CboUnit1->setFocus();
    // Read again from the file so that the new line carries its stored id, which showing and
    // deleting need.
    FillCnvList();
}

void FrmUnitCnv::deleteCnv()
{
    const QListWidgetItem* item = LstDef->currentItem();
    if (!item || !item->isSelected())
        return;
    // Taken before the list is refilled, as clearing the list destroys the item.
    const long id = item->data(Qt::UserRole).toLongLong();
    if (id == 0) {
        ui::MsgBox(QStringLiteral("Select Conversion to delete."), ui::vbInformation, QStringLiteral("Messge"));
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete this conversion?"), ui::vbYesNo | ui::vbQuestion, kMessage)
        != ui::vbYes)
        return;
    try {
        deleteConversion(mastersFile(), id);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Deleting) "), e);
    }
    // Runs after a failed delete as well, so the list shows what the file holds.
    FillCnvList();
}

// The product is looked up again by the name in the box; without it the focus stays.
void FrmUnitCnv::validateProduct()
{
    if (productId() == 0) {
        cboProduct->setFocus();
        return;
    }
    // Stays 0 when the lookup throws, so that case also ends with the focus back in the product
    // box and the old tag kept.
    long id = 0;
    try {
        id = productIdByName(mastersFile(), ctx().gNewId, cboProduct->currentText());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Validate) "), e);
    }
    if (id == 0) {
        ui::MsgBox(QStringLiteral("product not found in the master."), ui::vbInformation, kValidation);
        cboProduct->setFocus();
        return;
    }
    // From here on productId gives the new id, so the tag must be set before the units are filled.
    ui::setTag(cboProduct, QString::number(id));
    FillPrdUnits();
}

} // namespace vv::masters::products
