/*
 * Builds a dialog that collects a base unit, two factors and a second and third unit, and applies
 * them to the products of one sub group. The first show settles the sub group id, stores it as the
 * tag of lblSubGroup and fills the three unit combos; apply later reads the id from that tag, not
 * from intId. A save runs in a fixed order: both factor boxes are held to the number rule,
 * checkApply judges the whole input, and only then does applyToSubGroup write, reporting its
 * progress to the bar.
 */
#include "masters/products/FrmUnitCnvSubGrpNew.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "masters/products/FrmUnitCnv.h"
#include "masters/products/formhelp.h"
#include "masters/products/mastersfile.h"
#include "masters/products/steperror.h"
#include "services/masters/products/unitconversions.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace vv::masters::products {

namespace {
// The constructor of this static object runs during static initialisation, so the name is known
// before main starts. The factory makes a new window on each call.
const app::RegisterWindow registration(QStringLiteral("FrmUnitCnvSubGrpNew"),
                                       [](QWidget* parent) { return new FrmUnitCnvSubGrpNew(parent); });

const QString kProductMaster = QStringLiteral("FrmProductMaster");

QComboBox* unitCombo(QWidget* parent, const char* name)
{
    auto* c = named(new QComboBox(parent), name);
    c->setMinimumContentsLength(12);
    ui::setDropDownOnFocus(c);
    return c;
}

QLabel* labelFor(QWidget* parent, const char* text, QWidget* buddy)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setBuddy(buddy);
    return l;
}

// The sub group chosen in the product master: its shared instance, else any
// product master window that is open.
int productMasterId()
{
    // The shared instance comes first. The search by object name finds a product master opened
    // outside the registry, and takes the first match when several are open.
    QWidget* w = app::WindowRegistry::instance().shared(kProductMaster);
    if (!w) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == kProductMaster) {
                w = top;
                break;
            }
    }
    // With no window, or one that has no intId property, the result is 0, which stands for no sub
    // group chosen.
    return w ? w->property("intId").toInt() : 0;
}

// An empty choice (index -1) is passed on as unit id 0, so checkApply sees a number for each of
// the three units.
int unitOf(const QComboBox* combo) { return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt(); }
} // namespace

FrmUnitCnvSubGrpNew::FrmUnitCnvSubGrpNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmUnitCnvSubGrpNew"));
    setWindowTitle(QStringLiteral("Unit Conversion"));
    placeTwips(this, 3000, 2500, 6000, 3600);

    lblSubGroup = named(new QLabel(this), "lblSubGroup");
    CboUnit = unitCombo(this, "CboUnit");
    txtFactor1 = named(new QLineEdit(this), "txtFactor1");
    CboUnit2 = unitCombo(this, "CboUnit2");
    txtFactor2 = named(new QLineEdit(this), "txtFactor2");
    CboUnit3 = unitCombo(this, "CboUnit3");
    makeFactorBox(txtFactor1);
    makeFactorBox(txtFactor2);
    optSelected = named(new QRadioButton(QStringLiteral("App&ly to having no Unit conversion"), this), "optSelected");
    optAll = named(new QRadioButton(QStringLiteral("A&pply to all"), this), "optAll");
    // Set before the toggled handler of optAll is connected. The two buttons share a parent and so
    // exclude each other, which makes choosing optAll clear this one.
    optSelected->setChecked(true);
    pb = named(new QProgressBar(this), "pb");
    pb->setTextVisible(false);
    pb->hide();
    CmdSave = button(this, "CmdSave", "&Apply");
    // In a dialog, Enter presses an autoDefault button. With that off here and on CmdClose, Enter
    // is left to setEnterAsTab, which walks the tab order set below.
    CmdSave->setAutoDefault(false);
    CmdClose = button(this, "CmdClose", "C&lose");
    CmdClose->setAutoDefault(false);

    auto* lblUnit = named(labelFor(this, "Base Unit", CboUnit), "lblUnit");
    auto* grid = new QGridLayout;
    grid->addWidget(lblSubGroup, 0, 0, 1, 2);
    grid->addWidget(lblUnit, 1, 0);
    grid->addWidget(CboUnit, 1, 1);
    grid->addWidget(labelFor(this, "Factor", txtFactor1), 2, 0);
    grid->addWidget(txtFactor1, 2, 1);
    grid->addWidget(labelFor(this, "Second Unit", CboUnit2), 3, 0);
    grid->addWidget(CboUnit2, 3, 1);
    grid->addWidget(labelFor(this, "Factor", txtFactor2), 4, 0);
    grid->addWidget(txtFactor2, 4, 1);
    grid->addWidget(labelFor(this, "Third Unit", CboUnit3), 5, 0);
    grid->addWidget(CboUnit3, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(optSelected);
    layout->addWidget(optAll);
    layout->addWidget(pb);
    layout->addLayout(buttons);

    setTabOrder(CboUnit, txtFactor1);
    setTabOrder(txtFactor1, CboUnit2);
    setTabOrder(CboUnit2, txtFactor2);
    setTabOrder(txtFactor2, CboUnit3);
    setTabOrder(CboUnit3, optSelected);
    setTabOrder(optSelected, optAll);
    setTabOrder(optAll, CmdSave);
    setTabOrder(CmdSave, CmdClose);
    ui::setEnterAsTab(this);

    // toggled also fires when the button is switched off, so the handler warns only on the way in.
    // It asks nothing and changes nothing: optAll stays chosen after the message.
    connect(optAll, &QRadioButton::toggled, this, [](bool on) {
        if (on)
            ui::MsgBox(QStringLiteral("It will replace all Units in Master."), ui::vbOKOnly);
    });
    connect(CmdSave, &QPushButton::clicked, this, &FrmUnitCnvSubGrpNew::apply);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
}

void FrmUnitCnvSubGrpNew::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden or minimised. Loading just once keeps the
    // units already chosen, because FillAllUnits clears the combos.
    if (m_loaded)
        return;
    m_loaded = true;
    load();
    CboUnit->setFocus();
}

void FrmUnitCnvSubGrpNew::load()
{
    pb->hide();
    // An id set by the opener wins. The product master is asked only at this point, so an intId
    // changed after the first show no longer reaches the tag that apply reads.
    if (intId <= 0)
        intId = productMasterId();
    ui::setTag(lblSubGroup, QString::number(intId));
    try {
        lblSubGroup->setText(subGroupName(mastersFile(), intId));
    } catch (const std::exception& e) {
        // A failed name lookup leaves the id in the tag and goes on, so the units are still
        // offered.
        stepError(QStringLiteral("(Loading) "), e);
    }
    FillAllUnits();
}

void FrmUnitCnvSubGrpNew::FillAllUnits()
{
    // Stays empty when the read fails. The loop below then still runs and leaves the three combos
    // without entries instead of with old ones.
    std::vector<UnitChoice> units;
    try {
        units = allUnits(mastersFile());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(FillAllUnits) "), e);
    }
    for (QComboBox* combo : {CboUnit, CboUnit2, CboUnit3}) {
        combo->clear();
        for (const UnitChoice& u : units)
            combo->addItem(u.name, u.id);
        // Adding the first item to an empty combo selects it. Going back to -1 makes the user
        // choose each unit, and unitOf gives 0 until then.
        combo->setCurrentIndex(-1);
    }
}

void FrmUnitCnvSubGrpNew::apply()
{
    // takeFactor has already shown its message and set the focus when it returns false, so nothing
    // is added here. It may also rewrite the box, which is why the factors are read only
    // afterwards. When the first box is refused, the second is not looked at.
    if (!takeFactor(txtFactor1) || !takeFactor(txtFactor2))
        return;
    SubGroupCnv in;
    in.subGroupId = ui::tag(lblSubGroup).toLong();
    in.base = unitOf(CboUnit);
    in.second = unitOf(CboUnit2);
    in.third = unitOf(CboUnit3);
    in.factor1 = txtFactor1->text();
    in.factor2 = txtFactor2->text();
    in.all = optAll->isChecked();

    // Refused before anything is written.
    const ApplyFault fault = checkApply(in);
    if (fault != ApplyFault::None) {
        QWidget* focus = CboUnit;
        QString title = QStringLiteral("Validation Message");
        switch (fault) {
        case ApplyFault::None: break;
        case ApplyFault::Factor1: focus = txtFactor1; break;
        case ApplyFault::SameUnit1: focus = CboUnit2; break;
        case ApplyFault::Factor2: focus = txtFactor2; break;
        case ApplyFault::SameUnit2:
        case ApplyFault::ThirdIsBase:
            // Both faults lie in the third unit and share its focus; they differ only in the title
            // of the message.
            focus = CboUnit3;
            if (fault == ApplyFault::ThirdIsBase)
                title = QStringLiteral("Message");
            break;
        }
        ui::MsgBox(applyFaultText(fault), ui::vbInformation, title);
        focus->setFocus();
        return;
    }

    try {
        // The first call prepares the bar. For 5 products the range is 1 to 5 and the value goes
        // to 1, then to 2 within the same call; later calls add one and std::min holds it at 5. A
        // single product gets the range 0 to 1, since 1 to 1 would leave no step to show.
        applyToSubGroup(mastersFile(), ctx().gNewId, in, [this](int done, int count) {
            if (done == 1) {
                if (count == 1)
                    pb->setRange(0, 1);
                else
                    pb->setRange(1, count);
                pb->setValue(pb->minimum());
                pb->show();
            }
            pb->setValue(std::min(pb->value() + 1, pb->maximum()));
        });
    } catch (const std::exception& e) {
        // The products before the failing one stay written.
        stepError(QStringLiteral("(Saving) "), e);
        CboUnit->setFocus();
        return;
    }
    ui::MsgBox(QStringLiteral("Definition Saved."), ui::vbInformation, QStringLiteral("Message"));
    CboUnit->setFocus();
}

} // namespace vv::masters::products
