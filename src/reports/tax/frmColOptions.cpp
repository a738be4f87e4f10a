/*
 * Lets the user pick the columns of the VAT computation and stores the choice as one set of on/off
 * switches. The constructor builds the check boxes from a table and files each one in m_boxes
 * under its field's number, so that loading and saving can walk the boxes by index. The stored
 * switches are read at the first show event, which is also where strReport is looked at, so the
 * caller sets it after construction and before showing. Ok collects the boxes through chosen and
 * closes the dialog once the write has succeeded.
 */
#include "reports/tax/frmColOptions.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

using F = TaxField;

// The field decides the slot in m_boxes, while the position in kBoxes decides just the place in
// the grid, so entries can be reordered without changing what is stored. A field without an entry
// would leave a null pointer that load and chosen dereference.
struct BoxSpec {
    F field;
    const char* name;
    const char* caption;
};

// In the order of the table's columns.
const BoxSpec kBoxes[] = {
    {F::DocDate, "chkDocDate", "DocDate"},     {F::BillNo, "chkDocNo", "Doc No"},
    {F::Party, "chkParty", "Party"},           {F::ExciseDBas, "chkExciseB", "Excise Duty Basic"},
    {F::ExciseDPer, "chkExciseP", "Excise Duty Percentage"}, {F::ExciseDVal, "chkExciseV", "Excise Duty Value"},
    {F::ServiceBas, "chkServiceB", "Service Tax Basic"}, {F::ServicePer, "chkServiceP", "Service Tax Percentage"},
    {F::ServiceVal, "chkServiceV", "Service Tax Value"}, {F::EcessVal, "chkEcessV", "Ecess Value"},
    {F::HseVal, "chkHse", "HSE Cess Value"},   {F::Vat0Bas, "chkVat0", "VAT 0% Basic"},
    {F::Vat4Bas, "chkVat4B", "VAT 4% Basic"},  {F::Vat4Val, "chkVat4V", "VAT 4% Value"},
    {F::Vat12Bas, "chkVat12B", "VAT 12.5% Basic"}, {F::Vat12Val, "chkVat12V", "VAT 12.5% Value"},
    {F::VatOthBas, "chkVatOthB", "VAT Other Basic"}, {F::VatOthVal, "chkVatOthV", "VAT Other Value"},
    {F::CSTBas, "chkCSTB", "CST Basic"},       {F::CSTVal, "chkCSTV", "CST  Value"},
    {F::AddAmt, "chkAdd", "Add Other"},        {F::LessAmt, "chkLess", "Less Other"},
    {F::RoundAmt, "chkRound", "Round Amt"},    {F::NetAmt, "chkNetAmt", "Net Amount"},
    {F::BillNoNew, "chkBillNoNew", "Bill No"}, {F::Vat5Bas, "chkVat5B", "VAT 5% Basic"},
    {F::Vat5Val, "chkVat5V", "VAT 5% Value"},  {F::LSTNo, "chkLstNo", "LST No."},
    {F::CSTNo, "chkCstNo", "CST No."},         {F::BillDate, "chkBillDate", "Bill Date"},
};

// Called from catch blocks, because currentErrInfo takes no argument and is asked while the
// exception is still being handled. The step text brings its own trailing blank.
void showError(const QString& step)
{
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(step + QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbInformation,
               QStringLiteral("Information Message"));
}

} // namespace

frmColOptions::frmColOptions(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColOptions"));
    setWindowTitle(QStringLiteral("Customize Coloumns"));
    setModal(true);
    // The dialog frees itself after closing, so whoever created it with new must not use the
    // pointer once exec has returned.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(ui::twipsToPixels(1500), ui::twipsToPixels(1300), ui::twipsToPixels(6765), ui::twipsToPixels(5235));
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int i = 0;
    for (const BoxSpec& b : kBoxes) {
        auto* c = new QCheckBox(QString::fromLatin1(b.caption), this);
        c->setObjectName(QString::fromLatin1(b.name));
        m_boxes[static_cast<size_t>(b.field)] = c;
        // Three boxes to a row: the fifth one, i = 4, goes to row 1, column 1.
        grid->addWidget(c, i / 3, i % 3);
        ++i;
    }
    root->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    ChkAll = new QCheckBox(QStringLiteral("Select All"), this);
    ChkAll->setObjectName(QStringLiteral("ChkAll"));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setAutoDefault(false);
    bottom->addWidget(ChkAll);
    bottom->addStretch();
    bottom->addWidget(cmdOk);
    root->addLayout(bottom);

    // Works in one direction: ticking checks the boxes, while clearing "Select All" leaves them as
    // they are.
    connect(ChkAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            return;
        for (QCheckBox* c : m_boxes)
            c->setChecked(true);
        cmdOk->setFocus();
    });
    connect(cmdOk, &QPushButton::clicked, this, &frmColOptions::cmdOk_Click);
    ui::setEnterAsTab(this);
}

// The flag limits loading to the first show, so a dialog hidden and shown again keeps the choices
// made in it.
void frmColOptions::showEvent(QShowEvent* e)
{
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    QDialog::showEvent(e);
}

void frmColOptions::load()
{
    for (QCheckBox* c : m_boxes)
        c->setChecked(false);
    ChkAll->setChecked(false);
    // A failed read is shown and the dialog still opens, with the boxes cleared above.
    try {
        if (const std::optional<TaxColumns> stored = taxColumns(*ctx().gCnYear))
            for (int i = 0; i < kTaxFieldCount; ++i)
                if (stored->on[static_cast<size_t>(i)])
                    m_boxes[static_cast<size_t>(i)]->setChecked(true);
    } catch (...) {
        showError(QStringLiteral("(Loading) "));
    }
    // Set after the stored switches, so a stored "off" does not win; both boxes stay enabled and
    // can be cleared by hand.
    box(F::DocDate)->setChecked(true);
    box(F::BillNo)->setChecked(true);
    const bool purchase = strReport == QLatin1String("Purchase");
    for (F f : {F::BillNoNew, F::BillDate}) {
        box(f)->setVisible(purchase);
        if (purchase) {
            box(f)->setChecked(true);
            box(f)->setEnabled(false);
        }
    }
}

// Relies on the box index, the TaxField value and the index into the switches being the same
// number. Hidden boxes are read as well.
TaxColumns frmColOptions::chosen() const
{
    TaxColumns c;
    for (int i = 0; i < kTaxFieldCount; ++i)
        c.on[static_cast<size_t>(i)] = m_boxes[static_cast<size_t>(i)]->isChecked();
    return c;
}

void frmColOptions::cmdOk_Click()
{
    try {
        saveTaxColumns(*ctx().gCnYear, chosen());
    } catch (...) {
        showError(QStringLiteral("(Saving) "));
        return;
    }
    accept();
}

} // namespace vv::reports
