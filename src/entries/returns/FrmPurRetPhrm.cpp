// The purchase return window: its controls, loading and options, the reset
// to idle, the stored return shown, the return gathered for the writer and
// the checks before a save.

#include "entries/returns/FrmPurRetPhrm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/stock/issuecheck.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::returns {

using namespace pr;

namespace {

// Stands above the registration at the end of the file, which reads it while the program starts:
// objects within one source file are initialised in the order they are defined.
const QString kFormName = QStringLiteral("FrmPurRetPhrm");

db::Connection& year() { return *ctx().gCnYear; }

} // namespace

// The public window is the variant with one godown in the header for all lines.
FrmPurRetPhrm::FrmPurRetPhrm(QWidget* parent) : FrmPurRetPhrm(false, parent) {}

FrmPurRetPhrm::FrmPurRetPhrm(bool godownPerLine, QWidget* parent)
    : ReturnForm({kFormName, QStringLiteral("Purchase Return"), 11745, 6825, 50, 4, QStringLiteral("1"),
                  QStringLiteral("2"), QStringLiteral("Purchase Return Report")},
                 parent)
{
    rules.newQuestion = QStringLiteral("Do you want to add new Purchase Return?");
    // Read again by clearDocument, which takes the godown from the header list only when this is
    // set.
    rules.headerGodown = !godownPerLine;
    rules.downLabel = QStringLiteral("Down Click ");
    rules.walkFromLastWraps = true;
    if (!godownPerLine) {
        // The unit and tax-type lists open on the line's own entries; the
        // grid's steps name themselves so when they fail.
        rules.listsOpenOnLine = true;
        rules.unitsLabel = QStringLiteral("Popunit ");
        rules.productListLabel = QStringLiteral("FGPrdName ");
        rules.deleteKeyLabel = QStringLiteral("Key Down ");
    }
    // A derived window is not yet constructed at this point, so a virtual call made directly in
    // build reaches this class's version; the variant is told by the flag instead.
    build(godownPerLine);
}

FrmPurRetPhrm::~FrmPurRetPhrm() = default;

const itemdocs::DocProfile& FrmPurRetPhrm::profile() const { return itemdocs::purchaseReturnProfile(); }

QString FrmPurRetPhrm::formName() const { return kFormName; }

// Puts the controls together from top to bottom: header, grid, footer, then the wiring. CboGdn and
// CboTax may be null afterwards, so code shared by both variants tests them before use.
void FrmPurRetPhrm::build(bool godownPerLine)
{
    QGridLayout* head = addDispatchHeader(godownPerLine);
    TxtDcNo = lineBox("TxtDcNo", 20);
    DTPDCDate = datePicker("DTPDCDate");
    if (CboGdn) {
        head->addWidget(labelled(CboGdn, QStringLiteral("Godown")), 1, 0);
        head->addWidget(CboGdn, 1, 1);
    }
    head->addWidget(labelled(CboCost, QStringLiteral("Cost")), 1, 2);
    head->addWidget(CboCost, 1, 3);
    placeBoxes(head,
               {{dispatch->TxtOrderNo, QStringLiteral("Order No")},
                {dispatch->DTPOrderDate, QStringLiteral("Order Date")},
                {TxtDcNo, QStringLiteral("DC No")},
                {DTPDCDate, QStringLiteral("DC Date")},
                {dispatch->TxtDispDocNo, QStringLiteral("Dispatch Doc No")},
                {dispatch->DTPDispDocDate, QStringLiteral("Dispatch Date")},
                {dispatch->TxtDispTrue, QStringLiteral("Dispatch Through")},
                {dispatch->TxtDestination, QStringLiteral("Destination")},
                {dispatch->TxtTermDelevary, QStringLiteral("Terms Of Delivery")}},
               2, 4);

    buildGrid(true);

    // The row it returns is laid out further here: the charge footer becomes its second part,
    // beside the narration and freight.
    const FooterRow footRow = addNarrationFreight(!godownPerLine);
    QHBoxLayout* foot = footRow.row;
    footRow.left->setRowStretch(3, 1);
    std::vector<ChargeFooter::FigureLabel> figures{{"LblGross", "Gross"}, {"LblNet", "Net"}};
    if (!godownPerLine)
        figures.push_back({"LblTotMRP", ""});
    footer = new ChargeFooter(returnCharges(), figures, this);
    foot->addWidget(footer, 1);
    // Pair 1 of the footer is the tax. Where a tax-type list exists it takes the place of that
    // pair's caption; otherwise a fixed caption is written, since no type can be chosen.
    if (CboTax) {
        footer->captionLabel(1)->clear();
        footer->grid()->addWidget(CboTax, 1, 0);
    } else {
        footer->captionLabel(1)->setText(QStringLiteral("S.Tax "));
    }
    // Four pairs: no free goods.
    for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(4), footer->rateBox(4), footer->valueBox(4)})
        w->hide();
    // The lambda calls the virtual method when a box changes, not now, so a derived window's own
    // totals run once it is constructed.
    wireReturnBoxes([this] { CalPurRetTotals(); }, TxtDcNo);
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void FrmPurRetPhrm::loadSettings()
{
    FG->resetGrid(kGridCols);
    // Asked for under the virtual form name, so a derived window with another name would read its
    // own options. Both settings come from single digits of the one string and steer the later
    // line and footer arithmetic.
    const QString ext1 = formOptions(formName(), QStringLiteral("Get Setting "));
    settings.intTaxBase = optionDigit(ext1, 6);
    settings.intTaxPos = optionDigit(ext1, 4);
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Discount options"));
}

void FrmPurRetPhrm::SetProp()
{
    layReturnGrid(
        [](const QString& batchCap, const QString& expiryCap) {
            return QStringLiteral("Sr.|Prod.Code|Product Name                      |") + batchCap + QStringLiteral("     |")
                   + expiryCap
                   + QStringLiteral("               |Unit        |>Qty       |>Rate        |>Amount           |>Disc Rate"
                                    "|>Disc value |Tax Type    |>STax Rate|>STax value |>Tot Amount       |>MRP        "
                                    "|   |   |   |   |   |   |   ");
        },
        prColumnNames(), colPrdId, settings.taxInFooter());
    FG->setColKind(colPrdCode, ItemGrid::KindText);
    for (int col : {colPrdName, colUnit, colTaxType})
        FG->setColKind(col, ItemGrid::KindList);
    for (int col : {colQty, colRate, colAmount, colDiscRate, colDiscVal, colTaxRate, colTaxVal})
        FG->setColKind(col, ItemGrid::KindNumber);
    // The line total and every column after it are locked, because the code fills them. A new
    // column the user may type in has to stand before colTotAmt or be given its kind after this
    // loop.
    for (int col = colTotAmt; col < kGridCols; ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    // Batch and expiry cells start out open; placePicked closes them once a batch-controlled
    // product is entered.
    setBatchKinds(false);
}

void FrmPurRetPhrm::FillLists()
{
    fillTaxTypeLists(kPRTaxTypes);
}

// ---------------------------------------------------------------- reset and states

void FrmPurRetPhrm::clearDocument()
{
    hideGridEditors();
    clearParty();
    clearReturnFooter(settings.taxPerLine());
    // The net kept here is handed to the next calculation as the previous net, so a value left
    // from the last return would carry over into a new one.
    totals = PRTotals();
    forgetUnits();
    intGdnId = 0;
    firstCostGdn();
    // Without a header godown the id stays 0, as each line then names its own.
    if (rules.headerGodown)
        intGdnId = tagId(CboGdn);
    blnNewBill = false;
    dispatch->firstFreightType();
    if (CboTax)
        CboTax->setCurrentIndex(0);
    defaultPrefixInto(QStringLiteral("SetDefault "));
    setDocState(DocState::Idle);
}

// ---------------------------------------------------------------- a stored return shown

void FrmPurRetPhrm::showDocument(const itemdocs::ItemDoc& d)
{
    showReturnHeader(d);
    TxtDcNo->setText(d.DcNo);
    DTPDCDate->setValue(d.DcDate);
    showFooterTaxType(d);
    // The header godown is set before the lines are shown; lineGodown reads it from the list, not
    // from intGdnId.
    intGdnId = d.GdnId;
    if (CboGdn) {
        showGodown(d.GdnId);
    }
    ShowPurRetLines(d);
}

// Each stored line with the balance its batch has for this return (the
// return's own quantity counted back), its first-unit rates; the totals are
// the lines' own and the footer's as stored.
void FrmPurRetPhrm::ShowPurRetLines(const itemdocs::ItemDoc& d)
{
    const Context& c = ctx();
    beginShownLines();
    showStoredLines(d, [&](int row, const itemdocs::ItemLine& x) {
        PRLine l = lineAt(row);
        l.put2(colDiscVal, x.Disc1Val);
        // The tax type is the first character of PrdExt5; its number gives the name shown.
        const QString code = x.PrdExt5.left(1);
        l.set(colTaxTypeId, code);
        l.set(colTaxType, prTaxName(int(db::leadingNumber(code))));
        l.put2(colTaxRate, x.ExRate);
        l.put2(colTaxVal, x.ExPUnit);
        // ExPUnit is the tax of the whole line here, so it is added once and not multiplied by the
        // quantity: 10 at 25 with 20 discount and 11.50 tax gives 250 - 20 + 11.50 = 241.50.
        l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
        l.putPlain(colBasRate, x.BasRate);
        qint64 batch = 0;
        if (l.cell[colBatchCtrl] == QLatin1String("1")) {
            // The stored batch id is used when there is one; otherwise the batch is looked up by
            // product, batch number (RgEntNo) and expiry (RgPgNo).
            batch = x.PrdEntId > 0 ? x.PrdEntId
                                   : services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                                  services::batches::parseExpiry(x.RgPgNo));
            // The line's own godown goes before the document's, which serves only when the line
            // has none.
            l.putPlain(colBatchBal, storedBatchBalance(d.SPId, batch, x.PGdnId > 0 ? x.PGdnId : d.GdnId));
        } else {
            l.set(colBatchBal, QStringLiteral("0"));
        }
        // Stays 0 for a line without batch control.
        l.putPlain(colPrdEntId, double(batch));
        // How many first units one of the line's unit holds. With 12 to the unit, an MRP of 120
        // becomes 10 per first unit; a factor of 0 leaves the MRP as it is instead of dividing by
        // it.
        const double perLineUnit = unitsFor(long(x.PrdId)).qtyOrKeep(long(x.PrdId), x.UnitId, 0, 1);
        l.put2(colBasMRP, perLineUnit != 0 ? x.MRPRate / perLineUnit : x.MRPRate);
        putLine(row, l);
    });
    // The MRP total of a shown return is a plain number, as the totals write it.
    if (QLabel* mrp = footer->label(QStringLiteral("LblTotMRP"))) {
        double totMRP = 0;
        // Row 0 holds the headings and the last row is the empty entry row, so a grid of 4 rows
        // has its lines in rows 1 and 2.
        for (int r = 1; r <= FG->rows() - 2; ++r)
            totMRP += FG->num(r, colQty) * FG->num(r, colMRP);
        mrp->setText(PRLine::plainText(totMRP));
    }
    // Nothing is recalculated on display, so the figures are read back from the footer; the next
    // calculation needs this net as its previous one.
    totals.gross = footer->figure(QStringLiteral("LblGross"));
    totals.net = footer->figure(QStringLiteral("LblNet"));
}

// ---------------------------------------------------------------- the return gathered

itemdocs::ItemDoc FrmPurRetPhrm::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    // Comes first, because the lines below overwrite some header fields and copy DispThrough from
    // it.
    gatherReturnHeader(d, settings.taxInFooter());
    d.TOTRate = d.TOTVal = 0;
    d.RoundUp = 0;
    d.DcNo = TxtDcNo->text();
    d.DcDate = DTPDCDate->value();
    d.TPTName = d.DispThrough;
    d.BillNo.clear();
    // Dates this window has no box for get the current day, read once so that all four agree.
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.IssTime = d.RemvTime = QStringLiteral("00:00");
    // Taken from the label, so the stored net is the one on screen. CalPurRetTotals leaves that
    // label alone when the tax is neither in the footer nor per line.
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    // gatherGridLine is virtual, so a derived window reuses this loop with its own columns.
    for (int r = 1; r <= FG->rows() - 2; ++r)
        d.lines.push_back(gatherGridLine(r));
    return d;
}

itemdocs::ItemLine FrmPurRetPhrm::gatherGridLine(int row) const
{
    return gatherPurRetLine(lineAt(row), settings, lineGodown(row));
}

// The same godown for every row, hence the unused row number; a window with a godown per line
// overrides this.
qint64 FrmPurRetPhrm::lineGodown(int) const { return CboGdn ? tagId(CboGdn) : 0; }

double FrmPurRetPhrm::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

// ---------------------------------------------------------------- checks before a save

bool FrmPurRetPhrm::ValidatePurRet()
{
    bool ok = false;
    try {
        // The checks stop at the first that fails, so later ones can count on the header and lines
        // having passed. An exception in any of them counts as a refusal and the save does not go
        // on.
        ok = checkHeaderBeforeSave() && checkLines() && checkTotalsBeforeSave(true);
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return false;
    }
    return ok;
}

// Per line, in order: its total, the same batch on another line (whatever
// its godown), the batch's balance in the line's godown (all balances read
// at once, before the first line).
bool FrmPurRetPhrm::checkLines()
{
    const std::optional<services::stock::IssueCheckOutcome> refusal = balanceRefusal();
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        // The column is found by name, so the check does not depend on this grid's column numbers.
        // Negative totals are refused along with zero.
        if (FG->num(r, col("colTotAmt")) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        if (FG->textMatrix(r, col("colBatchCtrl")) == QLatin1String("1") && !batchLineChecks(r, refusal))
            return false;
    }
    return true;
}

std::optional<services::stock::IssueCheckOutcome> FrmPurRetPhrm::balanceRefusal()
{
    // Goes through the virtual lineGodown, so each line is measured against the godown its own
    // window gives it.
    return batchIssueRefusal([this](int r) { return lineGodown(r); });
}

namespace {
const app::RegisterWindow regPurchaseReturn(kFormName, [](QWidget* p) { return new FrmPurRetPhrm(p); });
} // namespace

} // namespace vv::entries::returns
