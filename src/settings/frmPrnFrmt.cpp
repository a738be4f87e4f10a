/*
 * Builds a small entry window that shows and stores the format name and the top and bottom margins
 * of one document kind at a time. The constructor fills the list from a fixed table and wires the
 * checks, and no stored row is read until the focus leaves the list. That step calls the loader,
 * which fills the three boxes through gCnFrmt and enables Save. Saving checks the boxes again,
 * writes them under the same kind number and sends the focus back to the list.
 */
#include "settings/frmPrnFrmt.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "settings/printmargins.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
// A namespace-scope object, so its constructor runs during static initialisation; the lambda
// builds a window only when it is called.
const app::RegisterWindow registration(QStringLiteral("frmPrnFrmt"),
                                       [](QWidget* parent) { return new frmPrnFrmt(parent); });

// Each caption is paired with the number its margins are read and stored under. The caption is
// display text only, so rewording it leaves stored rows reachable, while changing a number points
// the entry at another row. Numbers may repeat: 87 stands under two captions, and both show and
// overwrite the same margins.
const std::pair<const char*, int> kKinds[] = {
    {"Brenlow - Sales Invoice - Cash(Retail)", 135},
    {"Brenlow - Sales Invoice - Credit(Retail)", 141},
    {"Brenlow - Sales Return (Retail)", 142},
    {"Cash Deposit", 62},
    {"Cash Withdrawal", 63},
    {"Rceipt Voucher", 67},
    {"Payment Voucher", 68},
    {"JV", 69},
    {"Debit Note", 70},
    {"Credit Note", 71},
    {"Sales Invoice (Appliances)", 87},
    {"JV - Mfg Buy Down", 138},
    {"JV - Dealer Buy Down", 139},
    {"Sales Invoice (Manufacturing)", 146},
    {"Sales Invoice (Cash/Card/Credit)", 148},
    {"Sales Invoice - Standard", 7},
    {"Goods Received Note Standard (6x6 Text)", 9},
    {"Delivery Challan Standard ", 10},
    {"Sales Return (6x6 Text)", 11},
    {"Sales Invoice Excise(Stelvane/KORVEN) ", 165},
    {"Sales Invoice Excise(Tavrisk) 2", 161},
    {"Quotation 6X6 Text mode", 77},
    {"Delivery Challan Prd Disc ", 171},
    {"Sales Invoice excise(Dealers)", 2},
    {"Sales Invoice Vevare", 93},
    {"Delivery challan Vevare", 95},
    {"Sales Invoice (PrdNos)", 87},
    {"Restaurant Bill (KOT)", 104},
    {"GDN For process", 130},
    {"Sales bill vevare Retail", 210},
};

// Hands back the pointer it was given with its own type, so a widget can be created, named and
// assigned or placed in one expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmPrnFrmt::frmPrnFrmt(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmPrnFrmt"));
    setWindowTitle(QStringLiteral("Document Print Margin Setting"));
    // Twips run 1440 to the inch, so 4800 by 3060 is about 3.3 by 2.1 inches.
    setGeometry(twipsToPixels(3000), twipsToPixels(2000), twipsToPixels(4800), twipsToPixels(3060));

    cmbDocName = named(new QComboBox(this), "cmbDocName");
    txtFrmtName = named(new QLineEdit(this), "txtFrmtName");
    TxtTop = named(new QLineEdit(this), "TxtTop");
    txtBottom = named(new QLineEdit(this), "txtBottom");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose");

    auto* grid = new QGridLayout;
    grid->addWidget(named(new QLabel(QStringLiteral("Document :"), this), "lblDoc"), 0, 0);
    grid->addWidget(cmbDocName, 0, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Format Name :"), this), "lblFrmtName"), 1, 0);
    grid->addWidget(txtFrmtName, 1, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Top Margin :"), this), "lblTop"), 2, 0);
    grid->addWidget(TxtTop, 2, 1);
    grid->addWidget(named(new QLabel(QStringLiteral("Bottom Margin :"), this), "lblBottom"), 3, 0);
    grid->addWidget(txtBottom, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    // QLineEdit applies this limit to text set by code too, so a longer stored name is shown cut
    // to it.
    txtFrmtName->setMaxLength(kMarginNameLength);
    for (const auto& [text, kind] : kKinds)
        cmbDocName->addItem(QString::fromLatin1(text), kind);
    // Has to follow the filling: a combo box selects its first entry when items are added to an
    // empty list. With no kind chosen, Save stays off.
    cmbDocName->setCurrentIndex(-1);
    cmdSave->setEnabled(false);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(cmbDocName);
    for (QLineEdit* box : {txtFrmtName, TxtTop, txtBottom})
        ui::onFocus(box, [box] { SelAllTxt(box); });
    // A margin is held to the number rule as it is left and at the save: a
    // pasted "1.2.3" is refused, never stored as another number.
    const std::pair<QLineEdit*, const char*> margins[] = {{TxtTop, "Top Margin"}, {txtBottom, "Bottom Margin"}};
    for (const auto& margin : margins) {
        QLineEdit* box = margin.first;
        ui::setNumberRule(box, ui::wholeNumber(QString::fromLatin1(margin.second)));
        ui::onValidate(box, [box] { return ui::checkNumber(box); });
        // Lets digits, Enter and Backspace through and turns other keys to 0, so a minus sign or
        // decimal point can't be typed. Pasted text doesn't come this way, which is why the number
        // rule is set as well.
        ui::onKeyPress(box, [](int& key) {
            if (!(key >= '0' && key <= '9') && key != ui::KeyAsciiEnter && key != ui::KeyAsciiBack)
                key = 0;
        });
    }
    // The chosen kind's stored row is shown each time the focus leaves the
    // list, the same choice again included: what was typed and not saved goes.
    ui::onValidate(cmbDocName, [this] {
        cmbDocName_Validate();
        return true;
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// Replaces whatever is in the boxes with the chosen kind's row. With no kind chosen it empties
// them and turns Save off.
void frmPrnFrmt::cmbDocName_Validate()
{
    if (cmbDocName->currentIndex() < 0) {
        txtFrmtName->clear();
        TxtTop->clear();
        txtBottom->clear();
        cmdSave->setEnabled(false);
        return;
    }
    // Stays empty when there is no connection, no row or a failed read, and the boxes are then
    // blank. A stored margin of 0 still shows as "0".
    std::optional<PrintMargin> m;
    try {
        if (ctx().gCnFrmt)
            m = readPrintMargin(*ctx().gCnFrmt, cmbDocName->currentData().toInt());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    txtFrmtName->setText(m ? m->frmtName : QString());
    TxtTop->setText(m ? QString::number(m->topMargin) : QString());
    txtBottom->setText(m ? QString::number(m->botMargin) : QString());
    cmdSave->setEnabled(true);
}

// Public, so it tests for a chosen kind itself and doesn't count on the button being disabled.
// Nothing is written until the name and both margins have passed.
bool frmPrnFrmt::save()
{
    if (cmbDocName->currentIndex() < 0 || !ctx().gCnFrmt)
        return false;
    if (txtFrmtName->text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Enter format name."), ui::vbOKOnly, QStringLiteral("validation Message"));
        txtFrmtName->setFocus();
        return false;
    }
    // The test is on the optional, not on the number: a margin of 0 is a value and goes on to be
    // stored.
    const std::optional<double> top = ui::numberIn(TxtTop);
    if (!top)
        return false;
    const std::optional<double> bottom = ui::numberIn(txtBottom);
    if (!bottom)
        return false;
    const PrintMargin m{txtFrmtName->text(), int(*top), int(*bottom)};
    try {
        storePrintMargin(*ctx().gCnFrmt, cmbDocName->currentData().toInt(), m);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Print Format Setting for selected doument saved."), ui::vbOKOnly,
               QStringLiteral("Validation Message"));
    // Leaving the list again reads the row back, so the boxes then show what was stored.
    cmbDocName->setFocus();
    return true;
}

} // namespace vv::settings
