/*
 * Builds and runs the purchase and goods-received entry window, and gives the godown-per-line
 * variant its header, batch checks and header display. Settings have to be read before the grid is
 * laid out, because the tax position and company type decide which columns show. A grid edit
 * copies the row into a PurchaseLine, lets a plain function change the copy, puts it back and
 * calls CalPurTotals, which reworks the lines and footer together. Lines with a stored batch id
 * are tested against later documents before they are changed, moved or deleted. Showing a stored
 * bill fills the same grid and keeps a copy in m_shown for the date checks.
 */
#include "entries/purchase/FrmPurPhrmI.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/formdef.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "entries/purchase/purchasefill.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/batches/batches.h"
#include "services/itemdocs/lastpurchase.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/retailcode.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"
#include "services/units/units.h"
#include "settings/companyoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QAbstractItemView>
#include <QVBoxLayout>

namespace vv::entries::purchase {

namespace {

const QString kKeyQuestionTitle = QStringLiteral("Confirmation question");
const QString kDeleteQuestionTitle = QStringLiteral("Confirmation");
const QString kDeleteUsed = QStringLiteral("Can't Delete. Some Transactions are using this entry.");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// The line functions return their messages instead of showing them. The answers are dropped here,
// so a message that needs a decision cannot travel this way.
void showLineMessages(const std::vector<LineMessage>& messages)
{
    for (const LineMessage& m : messages)
        ui::MsgBox(m.text, m.buttons, m.title);
}

} // namespace

// The plain window is the header-godown variant. The work is done in the delegated constructor,
// which the other variant also calls.
FrmPurPhrmI::FrmPurPhrmI(QWidget* parent) : FrmPurPhrmI(Variant::HeaderGodown, parent)
{
    setObjectName(QStringLiteral("FrmPurPhrmI"));
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(7270));
}

FrmPurPhrmI::FrmPurPhrmI(Variant variant, QWidget* parent) : ItemDocForm(parent)
{
    setWindowTitle(QStringLiteral("Purchase"));
    // Closing the window leaves the object alive, so whoever holds it also decides when it is
    // deleted.
    setAttribute(Qt::WA_DeleteOnClose, false);
    move(ui::twipsToPixels(20), 0);
    plainCaptions();
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    rules.newQuestion = QStringLiteral("Do you want to add new purchase voucher?");
    rules.productListLabel = QStringLiteral("Validating ");
    rules.listsOpenOnLine = true;
    rules.showNeedsLines = true;
    rules.clearKeepsNumber = true;
    rules.addPartyUpper = false;
    // The supplier list offers group type EMPLY; the code and name checks take EMPY.
    rules.partyListTypes = kEmplyPartyList;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.headerGodown = variant == Variant::HeaderGodown;
    rules.billwiseOwnEffect = QStringLiteral("2");
    rules.billwisePartyEffect = QStringLiteral("1");
    rules.printCaption = QStringLiteral("Purchase Voucher Report");
    // Virtual calls made during this constructor do not reach a derived window, so the variant is
    // handed over as a value.
    build(variant);
}

FrmPurPhrmI::~FrmPurPhrmI() = default;

const itemdocs::DocProfile& FrmPurPhrmI::profile() const { return itemdocs::purchaseProfile(localDocId); }

// The header and footer both purchase windows build; the variant with a
// godown per line leaves out the header godown, the cash choice, the note
// button, the labels, the footer tax list and the free goods, and builds its
// own grid lists and footer.
void FrmPurPhrmI::build(Variant variant)
{
    const bool oneGodown = variant == Variant::HeaderGodown;
    addDateRow(oneGodown);
    numberRow()->addStretch();
    if (oneGodown) {
        CmdPrintLbl = new QPushButton(QStringLiteral("Print La&bels"), this);
        CmdPrintLbl->setObjectName(QStringLiteral("CmdPrintLbl"));
        numberRow()->addWidget(CmdPrintLbl);
    }

    auto* head = new QGridLayout;
    body()->addLayout(head);
    addPartyRow(head, oneGodown ? QStringLiteral("Due Days") : QStringLiteral("DueDays"),
                oneGodown ? QStringLiteral("Due Date") : QStringLiteral("DueDate"));
    // Made in the order Enter walks them.
    TxtBillNo = lineBox("TxtBillNo", 20);
    DTPBillDate = datePicker("DTPBillDate");
    TxtOrderNo = lineBox("TxtOrderNo", 20);
    DTPOrderDate = datePicker("DTPOrderDate");
    txtGRNNo = lineBox("txtGRNNo", 20);
    // The search button is made between the note number and the note date so that it takes its
    // place in the Enter order.
    if (oneGodown) {
        CmdGRN = searchButton("CmdGRN");
    }
    DTPGRNDate = datePicker("DTPGRNDate");
    if (oneGodown)
        CboGdn = comboBox("CboGdn");
    CboCost = comboBox("CboCost");
    upStockBox();
    // The note number and its search button share one place in the header; without the button the
    // box stands alone in it.
    auto* grn = new QHBoxLayout;
    grn->addWidget(txtGRNNo);
    if (CmdGRN)
        grn->addWidget(CmdGRN);
    std::vector<PlacedBox> boxes{{TxtBillNo, QStringLiteral("Party Bill No")},
                                 {DTPBillDate, QStringLiteral("Bill Date")},
                                 {TxtOrderNo, QStringLiteral("Order No")},
                                 {DTPOrderDate, QStringLiteral("Order Date")},
                                 {txtGRNNo, QStringLiteral("GRN No"), grn},
                                 {DTPGRNDate, QStringLiteral("GRN Date")}};
    if (oneGodown)
        boxes.push_back({CboGdn, QStringLiteral("Godown")});
    boxes.push_back({CboCost, QStringLiteral("Cost")});
    // With eight boxes at four to a row the checkbox below needs a third row. Without the header
    // godown there are seven, and it fits the free place at the end of the second.
    placeBoxes(head, boxes, 1, 4);
    if (oneGodown)
        head->addWidget(ChkUpStk, 3, 0, 1, 3);
    else
        head->addWidget(ChkUpStk, 2, 6, 1, 2);

    // The grid has to exist before the product list, the footer callbacks and the input
    // registration that refer to it.
    buildGrid(oneGodown);
    if (oneGodown) {
        productNames = new ProductNameList(FG, colPrdCode, colPrdName, colPrdId);
        productNames->notFoundIcon = ui::vbInformation;
        // Enter on an emptied name takes the line off as leaving the list does.
        productNames->enterEmptyRemovesLine = true;
        // The list hands over just an id, so the product is read again. If it cannot be found the
        // line is left as it was.
        productNames->taken = [this](int row, long prdId) {
            std::optional<ProductPick> p = productById(prdId);
            if (!p)
                return;
            // The line keeps the name as typed; the code is the master's.
            p->name = FG->textMatrix(row, colPrdName);
            fillProduct(row, *p);
        };
        productNames->removeLine = [this](int row) { DelFGRow(row); };
    }

    const FooterRow foot = addFooterRow();
    txtRmk = lineBox("txtRmk");
    placeBoxes(foot.left, {{txtRmk, QStringLiteral("Narration")}}, 0, 1);
    if (oneGodown) {
        // Made just for the header-godown window, so code that both variants run has to test the
        // pointer first.
        CboTax = comboBox("CboTax", false);
        footer = new ChargeFooter(standardCharges(),
                                  {{"LblGross", "Gross"}, {"LblNet", "Net"}, {"LblRound", "Round Amount"},
                                   {"LblRndNet", "Rounded Net"}, {"LblTotMRP", "MRP Total"},
                                   {"LblTotFG", "Free Goods Total"}},
                                  this);
        // The tax type list takes the place of the tax pair's caption, which is hidden so that the
        // two do not overlap.
        footer->grid()->addWidget(CboTax, 1, 0);
        footer->captionLabel(1)->hide();
        footer->recalc = [this] { CalPurTotals(); };
        // With the footer tax included in the rate the discount boxes take no keys.
        footer->dropKey = [this](int code, int) {
            return (code == boxDiscRate || code == boxDiscVal) && settings.intTaxPos == 1
                   && footerTaxCode() == kTaxInclusive;
        };
    } else {
        // Four charges: no free goods.
        footer = new ChargeFooter({{{"TxtDiscRate", "TxtDiscVal", " Discount ", "LblGross"},
                                    {"TxtSTaxRate", "TxtSTaxVal", "S.Tax ", "LblGross"},
                                    {"TxtAORate", "TxtAOVal", "Add Other", "LblGross"},
                                    {"TxtLORate", "TxtLOVal", "Less Other", "LblGross"},
                                    {"TxtUnused", "TxtUnusedVal", "", "LblGross"}}},
                                  {{"LblGross", "Gross"}, {"LblNet", "Net"}}, this);
        // The footer is built with five charges. The fifth is given unused names and hidden,
        // leaving the four this variant calculates with.
        for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(4), footer->rateBox(4), footer->valueBox(4)})
            w->hide();
    }
    foot.row->addWidget(footer, 1);

    // Wiring waits until the boxes above have been made, since the handlers are attached to those
    // objects.
    wireHeader();
    dropQuotesIn({TxtBillNo, txtGRNNo});
    for (QLineEdit* e : {TxtBillNo, txtGRNNo, txtRmk})
        ui::onFocus(e, [e] { e->selectAll(); });
    // The variant has no note button, so there is no import to wire.
    if (oneGodown)
        wireGrnImport();
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void FrmPurPhrmI::loadSettings()
{
    // Just the default title is replaced, so a title set by other means stays.
    if (isGrn() && windowTitle() == QLatin1String("Purchase"))
        setWindowTitle(QStringLiteral("GRN"));
    // A goods-received note posts no voucher: no bill-wise item.
    if (isGrn())
        rules.billwiseOwnEffect.clear();
    GetSetting();
}

// Applies to goods-received notes alone: the fields that refer to a supplier's bill or to another
// note are hidden, and so is the stock switch.
void FrmPurPhrmI::FormDef()
{
    if (!isGrn())
        return;
    for (QWidget* w : std::initializer_list<QWidget*>{txtGRNNo, CmdGRN, DTPGRNDate, TxtBillNo, DTPBillDate, ChkUpStk})
        hideWith(w, true);
}

// Fills the settings that SetProp, applyTaxLayout and the line arithmetic depend on, so it must
// run before them.
void FrmPurPhrmI::GetSetting()
{
    Context& c = ctx();
    const QString ext1 = formOptions(QStringLiteral("FrmPurPhrmI"), QStringLiteral("Get Setting "));
    settings.localDocId = localDocId;
    // Each option is one digit at a fixed place in the option text. Position 1 takes the tax type
    // from the footer list, and 2 takes it from the product lines.
    settings.intTaxPos = optionDigit(ext1, 4);
    settings.intTaxOnMRP = optionDigit(ext1, 6);
    try {
        // Without an options row, or after a failed read, the former company type and rounding
        // stay in force and loading goes on.
        if (const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*c.gCnSys, c.gNewId)) {
            intCompType = int(db::leadingNumber(o->companyType));
            settings.roundingStep = o->roundingStep;
            settings.roundingStyle = o->roundingStyle;
        }
    } catch (...) {
        trapped(QStringLiteral("Get Setting "));
    }
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Tax options"));
    // This is a notice and does not stop the window. With no type known, SetProp leaves the
    // stockist and retail rate columns showing.
    if (intCompType <= 0)
        ui::MsgBox(QStringLiteral("Company type is not defined."), ui::vbOKOnly, QStringLiteral("Message"));
}

// Lays the grid out from the settings already read. Captions and names follow the order of the
// column constants; widths and kinds are set afterwards, because resetting the grid comes first.
void FrmPurPhrmI::SetProp()
{
    FG->resetGrid(kPurchaseGridCols);
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    const QString batchCap = ItemGrid::batchCaption();
    const QString expiryCap = ItemGrid::expiryCaption();
    FG->setFormatString(
        QStringLiteral("Sr.    |Prod.Code    |Product Name                                                    |") + batchCap
        + QStringLiteral("|") + expiryCap
        + QStringLiteral("            |Bal. Stk.        |>Qty      |>Free Qty|Unit        |>Rate        |>Actual Rate|>MRP        ")
        + QStringLiteral("|>Amount           |>Disc Rate|>Disc Val|>Disc Rate2|>Disc Val2|>Add   |Tax Type   |>Tax %      "
                         "|>Tax Val         ")
        + QStringLiteral("|>Total Amount|>Stockist Rate|>Retail Rate|PrdId|UnitId|PrdEntId|DetId|PrdNoCtrl|TaxId|GRN No    "
                         "|GRN Id"));
    FG->setColumnNames(purchaseColumnNames());
    // Rows are made as high as the shared product selector's list, which has to fit over a cell.
    FG->setRowHeightMin(ui::pixelsToTwips(masters::products::FrmPrdSelect::shared()->cmbPrd->sizeHint().height()));
    for (int col : {colPrdId, colUnitId, colPrdEntId, colTaxTypeId, colSpDetId, colBatchCtrl, colGRNId})
        FG->setColWidth(col, 0);
    // With the tax in the footer the line's tax columns are not used; the
    // Add column is always shown.
    if (!settings.taxInProducts())
        for (int col : {colTaxType, colTaxRate, colTaxVal})
            FG->setColWidth(col, 0);
    // Company type 2 hides the stockist rate; type 3 hides both the stockist and the retail rate.
    // lastEntryCol then finds an earlier column.
    if (intCompType == 2 || intCompType == 3)
        FG->setColWidth(colStkRate, 0);
    if (intCompType == 3)
        FG->setColWidth(colRetRate, 0);
    // The kind comes from the shared column table, so the display cannot drift from the line
    // functions. The serial number column is left out and set to no kind below, which makes
    // gridKeyGuard refuse it.
    for (int col = 1; col < kPurchaseGridCols; ++col) {
        switch (columnKind(col)) {
        case ColKind::Text: FG->setColKind(col, ItemGrid::KindText); break;
        case ColKind::Number: FG->setColKind(col, ItemGrid::KindNumber); break;
        case ColKind::List: FG->setColKind(col, ItemGrid::KindList); break;
        case ColKind::Date: FG->setColKind(col, ItemGrid::KindDate); break;
        case ColKind::ReadOnly: FG->setColKind(col, ItemGrid::KindLocked); break;
        }
    }
    FG->setColKind(colSrNo, ItemGrid::KindNone);
}

void FrmPurPhrmI::FillLists()
{
    CboTax->clear();
    // The code is kept as the item's data. footerTaxCode and ShowPurBill work with that code, so
    // the order of the list can change without harm.
    for (const PurchaseTaxType& t : kFooterTaxTypes)
        CboTax->addItem(QString::fromLatin1(t.name), t.code);
    CboTax->setCurrentIndex(0);
    cboTaxType->clear();
    for (const PurchaseTaxType& t : kLineTaxTypes)
        cboTaxType->addItem(QString::fromLatin1(t.name), t.code);
    // The line list starts with nothing chosen, while the footer list starts on its first entry
    // because the totals need a tax type.
    cboTaxType->setCurrentIndex(-1);
    fillHeaderLists();
    // The grid's product list is filled from the master for the current company.
    if (productNames)
        productNames->fill(*ctx().gCnMst, ctx().gNewId);
}

void FrmPurPhrmI::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName && productNames) {
        productNames->open(row, key);
        return;
    }
    openLineList(row, col, key);
}

// Brings the window back to an empty, idle document. The ids, the stored copy and the flags of the
// former bill are cleared together, because the batch checks and the save read them.
void FrmPurPhrmI::SetFormDefault()
{
    try {
        FG->hideEditors();
        if (optCredit)
            optCredit->setChecked(true);
        applyTaxLayout();
        footer->clearAll();
        footer->intEditSrc = kMarkerGrid;
        totals = PurchaseTotals();
        lngTrnId = 0;
        m_shown.reset();
        // The note id is kept in the box's tag. Left behind, it would make grnLocked treat the
        // next bill's lines as imported.
        setTagId(txtGRNNo, 0);
        clearParty();
        blnNewBill = false;
        blnEditAllowed = true;
        blnGRNLines = false;
        // These are detail ids of the former document's lines, which must not be carried over to
        // the next one.
        removedLines.clear();
        intGdnId = 0;
        firstCostGdn();
        if (CboTax)
            CboTax->setCurrentIndex(0);
        // The prefix lookup comes last in this block: if it fails, the fields above have been
        // cleared already.
        TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), {ctx().gNewId, ctx().gYearId, localDocId}));
    } catch (...) {
        trapped(QStringLiteral("Set form default "));
    }
    // Runs outside the guarded block, so the defaults are applied even when a step above failed.
    applyComputerDefaults();
    // Taken after the computer defaults, which may have set another document date.
    dtBillDate = DTPDate->value();
    setDocState(DocState::Idle);
}

void FrmPurPhrmI::applyComputerDefaults()
{
    SetDtpDefaults(this);
    SetCostGdn();
}

// The entry-form customisation of the purchase (it serves the goods-received
// note too). Its grid rows number the columns as a grid without the Add
// column did: a row from column 17 on names the column after it here. The
// fields follow the rows as they stand; the grid rows are applied by that
// numbering.
void FrmPurPhrmI::applyCustomisation()
{
    // The general routine applies grid rows without the shift for the Add column. Captions and
    // widths are therefore remembered before it runs and put back after it, and the grid rows are
    // then applied again with the shift.
    QStringList heads;
    std::vector<int> widths;
    for (int c = 0; c < FG->cols(); ++c) {
        heads << FG->textMatrix(0, c);
        widths.push_back(FG->colWidth(c));
    }
    ApplyFormDef(this, kPurchaseDocId);
    for (int c = 0; c < FG->cols(); ++c) {
        if (FG->textMatrix(0, c) != heads[c])
            FG->setTextMatrix(0, c, heads[c]);
        if (FG->colWidth(c) != widths[size_t(c)])
            FG->setColWidth(c, widths[size_t(c)]);
    }
    try {
        // Rows come in the order they were stored, so when two name the same column the later
        // caption stands.
        const db::Recordset rs = ctx().gCnSet->query(
            QStringLiteral("Select FormDef2.CtrlName2, FormDef2.Required, FormDef2.CtrlCaption from FormDef1, FormDef2 "
                           "where FormDef1.FormDef1Id = FormDef2.FormDef1Id and FormDef1.NewId = ? and "
                           "FormDef1.DocId = ? and upper(trim(FormDef2.CtrlType)) = 'FG' order by FormDef2.FormDef2Id"),
            {ctx().gNewId, kPurchaseDocId});
        for (const auto& row : rs.rows()) {
            const int n = int(db::leadingNumber(row[0].toString()));
            // Numbers below the Add column fit as they are: 16 stays 16, while 17 becomes 18.
            const int col = n >= colAdd ? n + 1 : n;
            // The serial number column and numbers outside the grid are passed over.
            if (col < 1 || col >= kPurchaseGridCols)
                continue;
            // A row that is not required hides its column; otherwise the row supplies the heading.
            if (row[1].toInt() == 0)
                FG->setColWidth(col, 0);
            else
                FG->setTextMatrix(0, col, row[2].toString());
        }
    } catch (...) {
        trapped(QStringLiteral("Loading "));
    }
    // The customisation may list the footer tax: it follows the tax position.
    applyTaxLayout();
}

void FrmPurPhrmI::applyTaxLayout()
{
    // The godown-per-line variant has no tax list and keeps its tax boxes as they are.
    if (!CboTax)
        return;
    // With position 2 the tax belongs to the lines, so the footer's type, rate and value are
    // hidden. gatherDocument stores zeros for the footer tax in that case.
    const bool footerTax = settings.intTaxPos != 2;
    CboTax->setVisible(footerTax);
    footer->rateBox(1)->setVisible(footerTax);
    footer->valueBox(1)->setVisible(footerTax);
}

// ---------------------------------------------------------------- states and commands

void FrmPurPhrmI::stateApplied(DocState state)
{
    const bool entering = state == DocState::New || state == DocState::Edit;
    grnStateApplied(state);
    // The grid takes keys just while a document is being entered or edited, so a shown bill cannot
    // be changed by typing.
    FG->setAcceptsKeys(entering);
}

// ---------------------------------------------------------------- numbering

// ---------------------------------------------------------------- header boxes

// Another header godown: every stored batch line must be free to leave the
// former one; the balances follow the new one.
bool FrmPurPhrmI::godownChanged(qint64 id)
{
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    Context& c = ctx();
    // intGdnId still holds the former godown. At 0 none was chosen before, so no stock has to
    // leave anywhere.
    if (id != intGdnId && intGdnId > 0) {
        for (int r = 1; r <= FG->rows() - 2; ++r) {
            if (FG->num(r, colPrdEntId) <= 0)
                continue;
            // A quantity of 0 asks whether the batch could do without this receipt in the former
            // godown. The first refusal returns before a balance has been rewritten.
            if (!AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, dtBillDate, int(intGdnId), c.gLocId,
                              int(FG->num(r, colUnitId)), long(FG->num(r, colPrdId)), long(FG->num(r, colPrdEntId)),
                              QString::number(lngTrnId), localDocId, 0)) {
                ui::MsgBox(QStringLiteral("Can't Change godown. Some Transactions are using this entry."),
                           ui::vbCritical);
                return false;
            }
        }
    }
    // The balances use the godown handed in and not the box's tag, and they run over the filled
    // lines without the entry row.
    for (int r = 1; r <= FG->rows() - 2; ++r)
        if (FG->num(r, colPrdId) > 0)
            FG->setTextMatrix(r, colBalStk,
                              PlainNum(GetPos(DTPDate->value(), DTPDate->value(), long(FG->num(r, colPrdId)),
                                              c.gCnYear.get(), QStringLiteral("CL"), c.gNewId, c.gYearId, int(id),
                                              c.gLocId, 0, int(tagId(CboCost)), 0)));
    CalPurTotals();
    return true;
}

// ---------------------------------------------------------------- grid

PurchaseLine FrmPurPhrmI::lineAt(int row) const { return FG->lineAt<PurchaseLine>(row); }

// lineAt hands out a copy, so changes made to it reach the grid when it is put back here and not
// before.
void FrmPurPhrmI::putLine(int row, const PurchaseLine& line) { FG->putLine(row, line); }

// Code 0 stands for no choice. The tax list must exist, so this is for the header-godown window.
int FrmPurPhrmI::footerTaxCode() const { return CboTax->currentIndex() >= 0 ? CboTax->currentData().toInt() : 0; }

bool FrmPurPhrmI::taxInclusive(const PurchaseLine& l) const
{
    // The tax position decides who is asked: the footer list at 1, the line's own type at 2. At
    // other positions the tax does not count as included.
    return settings.intTaxPos == 1 ? footerTaxCode() == kTaxInclusive
                                   : settings.intTaxPos == 2 && int(l.num(colTaxTypeId)) == kTaxInclusive;
}

// Gathers what the plain line functions need from the window. The footer's rate and type are
// copied now, so a context must be built afresh for each edit and not kept.
PurLineContext FrmPurPhrmI::lineContext() const
{
    PurLineContext c{settings};
    c.footerTaxRate = footer->rate(1);
    c.footerTaxType = footerTaxCode();
    // The callback lets those functions test a batch without knowing the window. It reads the
    // date, godown and document id when it is called, not when it is made.
    c.allowEditDel = [this](const PurchaseLine& l, double newQty) {
        Context& x = ctx();
        return AllowEditDel(x.gCnYear.get(), x.gNewId, x.gYearId, dtBillDate, int(tagId(CboGdn)), x.gLocId,
                            int(l.num(colUnitId)), long(l.num(colPrdId)), long(l.num(colPrdEntId)),
                            QString::number(lngTrnId), localDocId, newQty);
    };
    return c;
}

// The last shown column before the hidden ids: Enter there goes to the next line.
static int lastEntryCol(const ItemGrid& g)
{
    // Widths change with company type, tax position and customisation, so the column is searched
    // for each time. With company type 3 both rate columns are hidden and the search can end on
    // Total Amount.
    for (int c = colPrdId - 1; c > 0; --c)
        if (g.colWidth(c) > 0)
            return c;
    return colRetRate;
}

void FrmPurPhrmI::gridEnter(int row, int col)
{
    // Enter on the name cell of a line without product moves one cell right
    // and then leaves the grid.
    if (col == colPrdName && FG->num(row, colPrdId) <= 0) {
        // The step to the right comes first, so the grid's current cell has already changed when
        // the focus goes to the next control.
        FG->moveRight();
        ui::focusNextControl(FG);
        return;
    }
    // From the last column to the next line's code; on the grid's last row
    // to its own code.
    if (col == lastEntryCol(*FG)) {
        // The entry row has nothing below it, so there the cursor returns to the code cell of the
        // same row.
        FG->setCurrentCell(row + 1 < FG->rows() ? row + 1 : row, colPrdCode);
        return;
    }
    FG->moveRight();
}

// The two locks of lines taken from goods-received notes.
bool FrmPurPhrmI::grnLocked(int row, int col, bool forDelete)
{
    // Columns 1 to 8 run from the code to the unit and hold what a note has fixed. Rates,
    // discounts and tax lie beyond them and stay open.
    if (col < 1 || col > 8)
        return false;
    // A note chosen in the header locks these columns on the whole bill. Otherwise just the lines
    // that carry a note id of their own are locked, below.
    if (tagId(txtGRNNo) > 0) {
        ui::MsgBox((forDelete ? QStringLiteral("Can't Delete product name.") : QStringLiteral("Can't Edit/Delete product name."))
                       + QLatin1Char('\n') + QStringLiteral("Product is imported from selected GRN."),
                   ui::vbInformation, QStringLiteral("Imformation message"));
        return true;
    }
    if (FG->num(row, colGRNId) > 0) {
        ui::MsgBox((forDelete ? QStringLiteral("Can't Delete product.") : QStringLiteral("Can't Edit or Delete product."))
                       + QLatin1Char('\n') + QStringLiteral("This product is imported from GRN: '")
                       + FG->textMatrix(row, colGRNNo) + QLatin1Char('\''),
                   ui::vbCritical, QStringLiteral("Message"));
        return true;
    }
    return false;
}

// A line whose stored batch later documents use changes only when the clerk
// says so: the batch check shows its message, then the question.
bool FrmPurPhrmI::storedBatchGuard(int row, const QString& title)
{
    // A line not yet stored passes without a query.
    if (FG->num(row, colPrdEntId) <= 0)
        return true;
    if (lineContext().allowEditDel(lineAt(row), 0))
        return true;
    // Answering Yes lets the change through although the batch check failed. The godown-per-line
    // window refuses outright in the same case.
    return ui::MsgBox(QStringLiteral("Are you sure you want to delete ") + FG->textMatrix(row, colPrdName),
                      ui::vbYesNo + ui::vbQuestion, title)
           == ui::vbYes;
}

// Decides whether a cell may take a key. The tests run from the widest reason to the narrowest, so
// the clerk sees the message for the first thing that is missing.
bool FrmPurPhrmI::gridKeyGuard(int row, int col, int& key)
{
    // A new bill's date can still change in the header, and the batch tests below work with
    // dtBillDate.
    if (blnNewBill)
        dtBillDate = DTPDate->value();
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    const PurchaseLine l = lineAt(row);
    if (grnLocked(row, col, false)) {
        FG->setFocus();
        return false;
    }
    // Code, name, batch and expiry identify the stored batch, so changing one of them is treated
    // like removing the line.
    if (col >= 1 && col <= 4 && !storedBatchGuard(row, kKeyQuestionTitle)) {
        FG->setFocus();
        return false;
    }
    if (col >= 3 && !l.hasProduct())
        return refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    // Quantity and free quantity are added, so a line of free goods alone can still be given a
    // unit and rates.
    if (col >= 8 && l.num(colQty) + l.num(colFreeQty) == 0)
        return refuseCell(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    // Column 13 is the first discount column. From there on the figures are percentages or parts
    // of the amount.
    if (col >= 13 && l.num(colAmount) == 0)
        return refuseCell(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    if ((col == colTaxRate || col == colTaxVal) && l.num(colMRP) == 0)
        return refuseCell(QStringLiteral("Please enter MRP Rate of the product."), ui::vbInformation,
                          QStringLiteral("Message"));
    // With the tax worked on the rate and already included in it, the amount cell is closed
    // without a message.
    if (col == colAmount && settings.taxOnRate() && taxInclusive(l))
        return false;
    // The apostrophe is dropped by clearing the key, while the cell itself still opens.
    if (key == '\'')
        key = 0;
    return true;
}

// Commits one cell: the change is made on a copy, and a refused value leaves the grid as it was.
// False refuses the text, true accepts it, and a failure is reported and then counts as accepted.
bool FrmPurPhrmI::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode) {
            // The product code goes its own way because it fills the whole line. It calculates the
            // totals itself, so the steps below are not needed.
            if (!SelectPrdByCode(text))
                return false;
            // The row is tested again because the code lookup may have changed the grid. The typed
            // code is kept and the cursor moves on just when the line has a product.
            if (!text.isEmpty() && row < FG->rows() && FG->num(row, colPrdId) > 0) {
                FG->setTextMatrix(row, colPrdCode, text);
                FG->moveRight();
            }
            return true;
        }
        // The change comes from the grid, so the footer stops treating a box as being typed in.
        // Emptied text leaves the marker alone.
        if (!text.isEmpty())
            footer->intEditSrc = kMarkerGrid;
        PurchaseLine l = lineAt(row);
        // The function works on the copy and may also change neighbouring cells. Its messages are
        // shown whether or not the value was accepted.
        const CellResult r = CommitGridCell(l, col, text, lineContext());
        showLineMessages(r.messages);
        if (!r.accepted)
            return false;
        putLine(row, l);
        CalPurTotals();
        // An emptied cell is stored and counted, but the cursor stays where it is.
        if (text.isEmpty())
            return true;
        const int last = lastEntryCol(*FG);
        // After the amount the cursor jumps over the discount and Add columns to the tax type, or
        // to the next shown column. With the tax in the footer the three tax columns are hidden,
        // and it lands on Total Amount.
        if (col == colAmount) {
            int next = colTaxType;
            while (next < colPrdId && FG->colWidth(next) == 0)
                ++next;
            FG->setCurrentCell(row, next < colPrdId ? next : last);
        } else if (col == last) {
            // The editor is hidden because the cursor leaves the row. On the last grid row there
            // is no next line to go to.
            FG->txtGrid->hide();
            if (row + 1 < FG->rows())
                FG->setCurrentCell(row + 1, colPrdCode);
        } else {
            FG->moveRight();
        }
        return true;
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
        return true;
    }
}

void FrmPurPhrmI::gridDeleteKey(int row, int col)
{
    // The note lock and the stored batch are tested before the ordinary question. For a batch in
    // use the clerk therefore answers twice.
    if (grnLocked(row, col, true) || !storedBatchGuard(row, kDeleteQuestionTitle)) {
        FG->setFocus();
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the ") + FG->textMatrix(row, colPrdName),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        DelFGRow(row);
    FG->setFocus();
}

void FrmPurPhrmI::DelFGRow(int row)
{
    // The heading and the blank entry row cannot be removed.
    if (row < 1 || row >= FG->rows() - 1)
        return;
    // The detail id has to be read before the row goes, since nothing else on screen holds it
    // afterwards.
    removedLines.push_back(qint64(FG->num(row, colSpDetId)));
    FG->removeLine(row);
    CalPurTotals();
}

bool FrmPurPhrmI::CheckFGRow(int row)
{
    // A row without a product passes, so the cursor can leave the blank entry row.
    if (row < 1 || row >= FG->rows() || FG->num(row, colPrdId) <= 0)
        return true;
    // One of the two quantities is enough: 0 with 5 free passes, 0 with 0 does not.
    if (FG->num(row, colQty) <= 0 && FG->num(row, colFreeQty) <= 0) {
        ui::MsgBox(QStringLiteral("Quantity and free quantity both can not be zero."), ui::vbInformation, kValidationTitle);
        return false;
    }
    if (FG->num(row, colMRP) <= 0) {
        ui::MsgBox(QStringLiteral("Enter MRP Rate of the product"), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

bool FrmPurPhrmI::unitTaken(int row, int unit, const QString& name)
{
    PurchaseLine l = lineAt(row);
    if (l.batchStored()) {
        // The question is put with a second copy holding the new unit, so a refusal leaves the
        // line in its old one.
        PurchaseLine asked = l;
        asked.putPlain(colUnitId, unit);
        if (!lineContext().allowEditDel(asked, l.num(colQty) + l.num(colFreeQty))) {
            ui::MsgBox(QStringLiteral("New Quantity results in negative stock."), ui::vbInformation,
                       QStringLiteral("Message"));
            return false;
        }
    }
    Context& c = ctx();
    // The new unit is passed directly because the grid still holds the former one at this point.
    const double rate = GetPrdRate(c.gCnMst.get(), DTPDate->value(), long(l.num(colPrdId)), unit, long(tagId(TxtParty)),
                                   int(tagId(CboGdn)), services::rates::kPurchase, c.gNewId, 0);
    const CellResult r = ChangeLineUnit(l, unit, name, rate, lineContext());
    showLineMessages(r.messages);
    putLine(row, l);
    CalPurTotals();
    return true;
}

// A new tax type can change the line's tax and total, so the line is worked by the shared function
// and the totals follow.
bool FrmPurPhrmI::taxTypeTaken(int row, int code, const QString& name)
{
    PurchaseLine l = lineAt(row);
    const CellResult r = ChangeLineTaxType(l, code, name, lineContext());
    showLineMessages(r.messages);
    putLine(row, l);
    CalPurTotals();
    return true;
}

// The product's closing stock in a godown as of the document date, for the
// cost centre chosen, a blank and its first unit's name.
QString FrmPurPhrmI::balanceText(long prdId, qint64 gdnId) const
{
    const Context& c = ctx();
    // With no cost centre chosen the stock is asked for with 0.
    const int cost = CboCost->currentIndex() >= 0 ? CboCost->currentData().toInt() : 0;
    const double stock = GetPos(DTPDate->value(), DTPDate->value(), prdId, c.gCnYear.get(), QStringLiteral("CL"),
                                c.gNewId, c.gYearId, int(gdnId), c.gLocId, 0, cost, 0);
    return FmtNum(stock, 2) + QLatin1Char(' ') + GetUnit(prdId, 1);
}
// A product chosen on a row (by code or by name): the line is filled and the
// entry row follows.
void FrmPurPhrmI::fillProduct(int row, const ProductPick& pick)
{
    // Joins the product's master data with the terms of its last purchase and lets FillPrdLine
    // write both to the line. Code entry, the name list and the picker all end here.
    Context& c = ctx();
    const long prdId = pick.prdId;
    PurchaseProduct p;
    p.prdId = prdId;
    p.name = pick.name;
    p.code = pick.code;
    p.unitId = pick.unitId;
    p.batchCtrl = pick.batchCtrl;
    p.unitName = pick.unitName;
    p.stockText = balanceText(prdId, tagId(CboGdn));
    // Declared outside the guarded block: if the lookup fails, the fill stays empty and the line
    // still receives its product.
    itemdocs::LastPurchaseFill fill;
    try {
        // Party, unit, godown and date narrow the search for the last purchase, so a header filled
        // in later does not change a line filled earlier.
        itemdocs::LastPurchaseQuery q;
        q.companyId = c.gNewId;
        q.yearId = c.gYearId;
        q.productId = prdId;
        q.partyId = tagId(TxtParty);
        q.unitId = p.unitId;
        q.godownId = tagId(CboGdn);
        q.date = DTPDate->value();
        q.docId = localDocId;
        itemdocs::PurchaseTaxLayout tax;
        tax.position = settings.intTaxPos;
        tax.base = settings.taxOnRate() ? 2 : 1;
        tax.footerTaxCode = QString::number(footerTaxCode());
        fill = itemdocs::GetLstPurRate(mst(), year(), q, tax);
    } catch (...) {
        trapped(QStringLiteral("Get LstPurRate "));
    }
    PurchaseLine l = lineAt(row);
    const CellResult r = FillPrdLine(l, p, fill, lineContext());
    showLineMessages(r.messages);
    putLine(row, l);
    CalPurTotals();
    // Adds the entry row for the next product after the line has its product id, which is the
    // column tested.
    FG->ensureEntryRow(colPrdId);
}

bool FrmPurPhrmI::SelectPrdByCode(const QString& text)
{
    // Uses the grid's current row, so the row being committed must still be the current one.
    const int row = FG->row();
    // The line keeps the code as typed.
    return takeProductCode(row, text, QStringLiteral("Validating "), [&](ProductPick p) {
        p.code = text;
        fillProduct(row, p);
    });
}

void FrmPurPhrmI::SelectPrdByName(int keyAscii) { productByList(keyAscii); }

bool FrmPurPhrmI::placePicked(int row, const ProductPick& pick, bool)
{
    // Taken as picked, with the picker's name and code, unlike typed code or name entry, which
    // keep what the clerk typed.
    fillProduct(row, pick);
    return true;
}

// Works the lines and the footer as one, because a footer change can alter the figures on the
// lines. The grid is read out, calculated and written back, followed by the footer boxes and the
// labels.
void FrmPurPhrmI::CalPurTotals()
{
    try {
        // The calculation needs a tax type, so an empty choice falls back to the first entry.
        if (CboTax->currentIndex() < 0 && CboTax->count() > 0)
            CboTax->setCurrentIndex(0);
        std::vector<PurchaseLine> rows = FG->lines<PurchaseLine>();
        PurchaseFooter f;
        for (int b = 0; b < kFooterBoxes; ++b) {
            // Boxes are numbered in pairs, the rate on the even number and the value on the odd
            // one: box 3 is the value of pair 1.
            f.box[size_t(b)] = b % 2 == 0 ? footer->rate(b / 2) : footer->value(b / 2);
            // The figure each box last took goes along, so that the calculation can compare it
            // with what the box holds now.
            f.remembered[size_t(b)] = footer->accepted[size_t(b)];
        }
        f.taxType = footerTaxCode();
        totals = purchase::CalPurTotals(rows, f, footer->intEditSrc, settings);
        FG->putLines(rows);
        // Every box takes what the totals worked out, but the one being typed
        // in keeps its text (the next key goes on from it).
        for (int b = 0; b < kFooterBoxes; ++b) {
            // Updated before the typed box is skipped, so its accepted figure keeps up although
            // its text is not rewritten.
            footer->accepted[size_t(b)] = f.remembered[size_t(b)];
            if (b == footer->intEditSrc)
                continue;
            QLineEdit* box = b % 2 == 0 ? footer->rateBox(b / 2) : footer->valueBox(b / 2);
            const QString text = f.plainZero[size_t(b)] ? QStringLiteral("0") : FmtNum(f.box[size_t(b)], 2);
            // Setting the text of a line edit moves its cursor and clears its selection, so a box
            // whose text is already right is left alone.
            if (box->text() != text)
                box->setText(text);
        }
        footer->setFigure(QStringLiteral("LblGross"), totals.gross);
        footer->setFigure(QStringLiteral("LblTotFG"), totals.totFG);
        footer->label(QStringLiteral("LblTotMRP"))->setText(totals.totMRPText());
        footer->setFigure(QStringLiteral("LblNet"), totals.net);
        footer->setFigure(QStringLiteral("LblRndNet"), totals.rndNet);
        footer->setFigure(QStringLiteral("LblRound"), totals.round);
        // Messages wait until the figures are on screen, so the clerk reads them next to the new
        // totals.
        showLineMessages(totals.messages);
        if (!totals.roundingMessage.isEmpty())
            ui::MsgBox(totals.roundingMessage);
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

// ---------------------------------------------------------------- checks and save

bool FrmPurPhrmI::ValidatePurBill()
{
    // Checks in the order header, lines, bill number, batches, totals, and stops at the first
    // fault. Missing batch numbers and rates refuse the save; an early expiry or a repeated bill
    // number can be answered with Yes.
    Context& c = ctx();
    if (!checkHeaderBeforeSave())
        return false;
    // The lines: a batch number for every batch line, a rate on every bill
    // line with a quantity, and a question for an expiry before the date.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const PurchaseLine l = lineAt(r);
        if (!l.hasProduct())
            continue;
        // The flag is text and counts as set just when it reads 1.
        if (l.cell[colBatchCtrl].trimmed() == QLatin1String("1") && l.cell[colBatchNo].trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter the batch number of ") + l.cell[colPrdName], ui::vbInformation,
                       kValidationTitle);
            focusLine(r);
            return false;
        }
        // A line with free quantity alone may have a rate of 0, and so may the lines of a
        // goods-received note.
        if (!isGrn() && l.num(colQty) > 0 && l.num(colRate) == 0) {
            ui::MsgBox(QStringLiteral("Rate can not be zero."), ui::vbInformation, kValidationTitle);
            focusLine(r);
            return false;
        }
        // An empty or unreadable expiry gives no valid date and passes without a question. An
        // expiry on the document date itself passes too.
        const QDate exp = services::batches::parseExpiry(l.cell[colExpiry]);
        if (l.cell[colBatchCtrl].trimmed() == QLatin1String("1") && exp.isValid() && exp < DTPDate->value()
            && ui::MsgBox(QStringLiteral("The expiry date of batch No. ") + l.cell[colBatchNo]
                              + QStringLiteral(" is before the document date. Do you want to save?"),
                          ui::vbYesNo + ui::vbQuestion, QStringLiteral("Question"))
                   != ui::vbYes) {
            focusLine(r);
            return false;
        }
    }
    // A supplier's bill number entered before in another purchase of the year.
    if (!isGrn() && !TxtBillNo->text().trimmed().isEmpty()) {
        // The three plain marks take the first three values, and ?4 uses the party twice, so the
        // value list must keep this order. A new bill excludes id 0, while a stored one excludes
        // itself so that it is not reported as its own duplicate.
        const db::Recordset rs = year().query(
            // The party: CNTId, or the bill's account where CNTId holds 0.
            QStringLiteral("Select DocPref, DocNo from SP where NewId = ? and OldId = ? and DocId = ? "
                           "and (CNTId = ?4 or (coalesce(CNTId, 0) = 0 and Act1Id = ?4)) "
                           "and upper(trim(BillNo)) = upper(trim(?5)) and SPId <> ?6 order by SPId limit 1"),
            {c.gNewId, c.gYearId, localDocId, tagId(TxtParty), TxtBillNo->text(), blnNewBill ? 0 : lngTrnId});
        if (!rs.empty()
            && ui::MsgBox(QStringLiteral("Party Bill No. ") + TxtBillNo->text().trimmed()
                              + QStringLiteral(" is already entered in purchase voucher ") + rs[0].toString()
                              + rs[1].toString() + QStringLiteral(". Do you want to save?"),
                          ui::vbYesNo + ui::vbQuestion, QStringLiteral("Question"))
                   != ui::vbYes) {
            focusIfShown(TxtBillNo);
            return false;
        }
    }
    // The totals are checked just when the batches allow the new date.
    return batchesAllowDateChange() && checkTotalsBeforeSave(true);
}

// One header godown serves all lines here. The batch checks below go through this call so that the
// variant can answer with the line's own.
qint64 FrmPurPhrmI::lineGodown(int) const { return tagId(CboGdn); }

// A stored bill moved to a later date: no batch it received may fall below
// what later documents drew from it by then.
bool FrmPurPhrmI::batchesAllowDateChange()
{
    for (int r = 1; r <= FG->rows() - 2; ++r)
        if (!batchAllowsDateChange(r))
            return false;
    return true;
}

bool FrmPurPhrmI::batchAllowsDateChange(int r)
{
    // Just a move to a later date can leave a gap. A receipt stored on the 10th and moved to the
    // 15th would be missing for goods drawn from it on the 12th.
    if (blnNewBill || !m_shown || DTPDate->value() <= m_shown->DocDate)
        return true;
    const Context& c = ctx();
    // Columns are found by name because this code serves two grids with different column numbers.
    const int batchCol = col("colPrdEntId"), unitCol = col("colUnitId"), prdCol = col("colPrdId");
    // A line without a stored batch has nothing that later documents could have drawn on.
    if (FG->num(r, batchCol) <= 0)
        return true;
    // Both the stored and the new date are passed, because the balance matters in the days between
    // them.
    if (ChkBatchLater(c.gCnYear.get(), c.gNewId, c.gYearId, m_shown->DocDate, DTPDate->value(), int(lineGodown(r)),
                      c.gLocId, int(FG->num(r, unitCol)), long(FG->num(r, prdCol)), long(FG->num(r, batchCol)),
                      QString::number(lngTrnId), docId()))
        return true;
    ui::MsgBox(QStringLiteral("Date can not be changed. Balance quantity is becoming 'Negative'"), ui::vbCritical,
               QStringLiteral("Message"));
    focusLine(r);
    return false;
}

// A batch that later documents draw on keeps its receipt.
bool FrmPurPhrmI::batchesAllowDelete()
{
    // A stored document must be shown, since its date is read from m_shown without a test.
    const Context& c = ctx();
    const int batchCol = col("colPrdEntId"), unitCol = col("colUnitId"), prdCol = col("colPrdId");
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, batchCol) <= 0)
            continue;
        // The quantity of 0 stands for the receipt being gone. The stored date is used, not the
        // one now in the date box.
        if (!AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, m_shown->DocDate, int(lineGodown(r)), c.gLocId,
                          int(FG->num(r, unitCol)), long(FG->num(r, prdCol)), long(FG->num(r, batchCol)),
                          QString::number(lngTrnId), docId(), 0)) {
            ui::MsgBox(kDeleteUsed, ui::vbCritical);
            return false;
        }
    }
    return true;
}

void FrmPurPhrmI::gatherPurchaseHeader(itemdocs::ItemDoc& d) const
{
    const QDate today = QDate::currentDate();
    // The common header is gathered first and the purchase's own fields are added to it. The
    // variant calls this method too.
    gatherHeader(d);
    d.DcNo = txtGRNNo->text();
    d.DcDate = DTPGRNDate->value();
    d.BillNo = TxtBillNo->text();
    d.BillDate = DTPBillDate->value();
    // The window has no boxes for these four dates, so they take the day on which the document is
    // gathered.
    d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = today;
}

itemdocs::ItemDoc FrmPurPhrmI::gatherDocument() const
{
    const Context& c = ctx();
    itemdocs::ItemDoc d;
    gatherPurchaseHeader(d);
    d.SttsId = QStringLiteral("1");
    d.SManId = 0;
    d.IssTime = d.RemvTime = QStringLiteral("00:00");
    // The footer tax boxes are hidden at this position and may still hold figures, so the stored
    // footer tax is set to zero.
    if (settings.intTaxPos == 2) {
        d.STaxRate = 0;
        d.STaxVal = 0;
    }
    d.STaxType = QString::number(footerTaxCode());
    d.DCGRN = tagId(txtGRNNo);
    d.retail = itemdocs::readRetailScheme(*c.gCnSys, *c.gCnSet, c.gNewId, c.gYearId);
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const PurchaseLine l = lineAt(r);
        // Lines without a product are left out of the saved document instead of refusing the save.
        if (!l.hasProduct())
            continue;
        itemdocs::ItemLine x = gatherLine(r);
        // Keeps the line tied to its stored detail row.
        x.SpDetId = qint64(l.num(colSpDetId));
        x.Disc3Rate = l.num(colDiscRate2);
        x.Disc3Val = l.num(colDiscVal2);
        // The stockist and the retail rate are each stored in two fields. ShowPurBillLines reads
        // them back from the Disc2 pair.
        x.Disc2Rate = x.Rate1 = l.num(colStkRate);
        x.Disc2Val = x.Rate2 = l.num(colRetRate);
        // The counterpart of the footer rule above: with the tax outside the lines, their tax rate
        // and value are stored as zero.
        if (settings.intTaxPos != 2)
            x.ExRate = x.ExPUnit = 0;
        // With the tax in the footer the line's type is stored as 0; otherwise it is the first
        // character of the type id.
        x.PrdExt5 = settings.intTaxPos == 1 ? QStringLiteral("0") : l.cell[colTaxTypeId].trimmed().left(1);
        // Every line stored here receives the header's godown, and ShowPurBill takes the header
        // godown back from the first line.
        x.PGdnId = d.GdnId;
        x.LnkDocNo = l.cell[colGRNNo];
        x.LnkTrnId = qint64(l.num(colGRNId));
        x.ExVal = l.num(colAdd);
        d.lines.push_back(x);
    }
    return d;
}

// ---------------------------------------------------------------- edit and delete

bool FrmPurPhrmI::editGuards(bool forEdit)
{
    // Tests both directions of the link between a note and its purchase: bills that name this
    // document as their note, and a link stored on the document itself. Both run before editing
    // and before deleting; forEdit changes just the wording.
    const Context& c = ctx();
    const QString tail = QStringLiteral("'\nis prepared using this GRN.\n\nTo edit/delete this GRN, first you need to "
                                        "delete the purchase voucher.");
    auto dmy = [](const QDate& v) { return QLocale::c().toString(v, QStringLiteral("dd-MM-yyyy")); };
    const db::Recordset made = year().query(
        QStringLiteral("Select DocPref, DocNo, DocDate from SP where DocId = 92 and DCGRN = ? order by SPId limit 1"),
        {lngTrnId});
    if (!made.empty()) {
        ui::MsgBox((forEdit ? QStringLiteral("Can't Edit/Update/Delete, becuase purchase voucher ")
                            : QStringLiteral("Can't Edit/Update/Delete, because purchase voucher "))
                       + QLatin1Char('\'') + made[0].toString() + made[1].toString() + QStringLiteral(" Dated ")
                       + dmy(made[2].toDate()) + tail,
                   ui::vbInformation, kValidationTitle);
        return false;
    }
    // A missing row counts as no link.
    const db::Recordset own = year().query(QStringLiteral("Select LinkId from SP where SPId = ?"), {lngTrnId});
    const qint64 link = own.empty() ? 0 : own[0].toInt();
    if (link >= 1) {
        const db::Recordset p =
            year().query(QStringLiteral("Select DocPref, DocNo, DocDate from SP where SPId = ?"), {link});
        const QString ref = p.empty() ? QString()
                                      : p[0].toString() + p[1].toString() + QStringLiteral("  Dated: ")
                                            + dmy(p[2].toDate());
        ui::MsgBox(QStringLiteral("Can't Edit/Update/Delete, because purchase voucher ") + QLatin1Char('\'') + ref
                       + tail,
                   ui::vbInformation, kValidationTitle);
        return false;
    }
    // The stored date is passed to the check, so a date since changed in the header does not alter
    // the answer. Without a stored copy the header's date is used.
    return ChkEditDelPass(c.gUserId, m_shown ? m_shown->DocDate : DTPDate->value());
}

bool FrmPurPhrmI::editAllowed()
{
    if (!editGuards(true))
        return false;
    // The flag was cleared while the lines were shown, when a batch lying in another godown could
    // no longer be moved.
    if (!blnEditAllowed) {
        ui::MsgBox(QStringLiteral("This document is saved as multiple godown product. Editing this may result in "
                                  "negative balance quantity."),
                   ui::vbCritical, QStringLiteral("Message"));
        return false;
    }
    return true;
}

// A bill bound to notes keeps "Don't Update Stock" as the notes left it.
void FrmPurPhrmI::editStarted() { ChkUpStk->setEnabled(tagId(txtGRNNo) <= 0 && !blnGRNLines); }

// Cheap refusals come first: the links to other documents, then the godown flag, and last the
// query for each stored batch.
bool FrmPurPhrmI::deleteAllowed()
{
    if (!editGuards(false))
        return false;
    if (!blnEditAllowed) {
        ui::MsgBox(QStringLiteral("This document is saved as multiple godown product. Deleting this may result in "
                                  "negative balance quantity."),
                   ui::vbCritical, QStringLiteral("Message"));
        return false;
    }
    return batchesAllowDelete();
}


// ---------------------------------------------------------------- search and series

// ---------------------------------------------------------------- showing a stored document

void FrmPurPhrmI::showPurchaseHeader(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    // The copy and the id belong together: the date and batch checks compare the screen with the
    // copy and pass the id to name the document.
    m_shown = d;
    lngTrnId = d.SPId;
    showHeader(d);
    // The id in the tag is what locks imported lines; the number in the box is for reading.
    setTagId(txtGRNNo, d.DCGRN);
    txtGRNNo->setText(d.DcNo);
    DTPGRNDate->setValue(d.DcDate);
    TxtBillNo->setText(d.BillNo);
    DTPBillDate->setValue(d.BillDate);
}

void FrmPurPhrmI::ShowPurBill(const itemdocs::ItemDoc& d)
{
    try {
        // Set before the lines are shown, because showing them can clear the flag but does not set
        // it again.
        blnEditAllowed = true;
        showPurchaseHeader(d);
        // A document without a CNTId keeps its party in Act1Id.
        showParty(d.CNTId == 0 ? d.Act1Id : d.CNTId);
        // A tax code that is not in the list falls back to the first entry.
        const int ti = CboTax->findData(int(db::leadingNumber(d.STaxType)));
        CboTax->setCurrentIndex(ti >= 0 ? ti : 0);
        // The header godown is the first line's.
        intGdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
        // The godown is settled before the lines are shown, since each line's godown is compared
        // with it.
        selectById(CboGdn, intGdnId);
        setTagId(CboGdn, intGdnId);
        if (d.CostId == 0 && CboCost->count() > 0)
            CboCost->setCurrentIndex(0);
        if (d.Act1Id == 1 && d.Grp1Id == 2)
            optCash->setChecked(true);
        else
            optCredit->setChecked(true);
        ShowPurBillLines(d);
        // Reset after loading, so the next calculation does not take a footer box as being typed
        // in.
        footer->intEditSrc = kMarkerGrid;
        lngTemp = lngTrnId;
    } catch (...) {
        trapped(QStringLiteral("Displaying "));
    }
}

void FrmPurPhrmI::ShowPurBillLines(const itemdocs::ItemDoc& d)
{
    Context& c = ctx();
    blnGRNLines = false;
    beginShownLines();
    // Adds what this window keeps beyond the common line cells. The amount and first discount rate
    // must already be in the row, as the steps below calculate with them.
    const auto fill = [&](int row, const itemdocs::ItemLine& x) {
        PurchaseLine l = lineAt(row);
        // The line goes back onto its row as far as it was worked out, also when a step fails.
        const auto back = qScopeGuard([&] { putLine(row, l); });
        l.putPlain(colSpDetId, x.SpDetId);
        l.set(colBalStk, balanceText(long(x.PrdId), x.PGdnId));
        // Discount values are worked out from the rates again. On an amount of 200, 10 per cent
        // gives 20, and a second discount of 5 per cent is taken from the remaining 180 and gives
        // 9.
        l.put2(colDiscVal, l.num(colDiscRate) * l.num(colAmount) / 100);
        l.put2(colDiscRate2, x.Disc3Rate);
        l.put2(colDiscVal2, l.num(colDiscRate2) * (l.num(colAmount) - l.num(colDiscVal)) / 100);
        l.put2(colAdd, x.ExVal.value_or(0));
        const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
        l.putPlain(colTaxTypeId, code);
        // A line stored with the footer tax has code 0; it shows the name of type 1 while its
        // hidden code stays 0.
        l.set(colTaxType, lineTaxName(code == 0 ? 1 : code));
        l.put2(colTaxRate, x.ExRate);
        l.put2(colTaxVal, x.ExPUnit);
        l.put2(colStkRate, x.Disc2Rate);
        l.put2(colRetRate, x.Disc2Val);
        l.set(colGRNNo, x.LnkDocNo.trimmed());
        l.putPlain(colGRNId, x.LnkTrnId);
        // One imported line is enough: editStarted then keeps the stock switch disabled for the
        // whole bill.
        if (x.LnkTrnId > 0)
            blnGRNLines = true;
        qint64 batch = x.PrdEntId;
        // A line without its movement row finds its batch by product, number and expiry.
        if (batch <= 0)
            batch = services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                 services::batches::parseExpiry(x.RgPgNo));
        l.putPlain(colPrdEntId, batch);
        // The total by the line's own cells: a tax included in the MRP counts once.
        l.put2(colTotAmt, LineTotal(l, settings));
    };
    // A line kept in another godown than the header's: its batch must still move.
    const auto placed = [&](int row, const itemdocs::ItemLine& x) {
        // Reads the batch id that the fill step wrote, including one found by the fallback search,
        // so it has to run after that step.
        const double batch = FG->num(row, colPrdEntId);
        // Just a line whose batch is already needed elsewhere closes the document for editing and
        // deleting. Being in another godown is not enough by itself.
        if (x.PGdnId != intGdnId && batch > 0
            && !AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, d.DocDate, int(x.PGdnId), c.gLocId, x.UnitId,
                             long(x.PrdId), long(batch), QString::number(d.SPId), localDocId, 0))
            blnEditAllowed = false;
    };
    // Free goods are valued at the rate or at the MRP, following the same setting that decides
    // what the tax is worked on.
    showStoredLines(d, fill, settings.taxOnRate() ? FreeGoodsAt::Rate : FreeGoodsAt::MRP,
                    QStringLiteral("Display Body "), placed);
}

namespace {
// Makes the window available by its name as soon as the program's static objects are set up.
const app::RegisterWindow regPurchase(QStringLiteral("FrmPurPhrmI"), [](QWidget* p) { return new FrmPurPhrmI(p); });
} // namespace

} // namespace vv::entries::purchase
