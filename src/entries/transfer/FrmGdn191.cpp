// The transfer window: its controls, loading and options, the reset to
// idle, the stored pair shown, the pair gathered for the writer, the checks
// before a save, and the save and delete of both documents.

#include "entries/transfer/FrmGdn191.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "entries/billwise/docbillwise.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "entries/transfer/trnshow.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/wholetext.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"
#include "services/stock/issuecheck.h"
#include "services/stock/stock.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <cmath>
#include <map>
#include <utility>

namespace vv::entries::transfer {

namespace {

// Serves both as the window's object name and as the key it is registered under at the end, so the
// two stay equal.
const QString kFormName = QStringLiteral("FrmGdn191");
// The transfer reads the entry-form options of the purchase window.
const QString kOptionsForm = QStringLiteral("FrmPurPhrmI");
const QString kMessage = QStringLiteral("Message");

// Both connections are looked up in the context on each call and dereferenced at once, so they
// have to be set before the window loads anything.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// The names stand in column order, from the serial number to the basic MRP; a column inserted in
// the grid needs its name at the same place here.
std::vector<QString> columnNames()
{
    return {"colSrNo",    "colPrdCode",  "colPrdName", "colBatchNo", "colExpiry",   "colUnit",     "colQty",
            "colRate",    "colAmount",   "colDiscRate", "colDiscVal", "colTaxType", "colTaxRate",  "colTaxVal",
            "colTotAmt",  "colStkRate",  "colRetRate", "colMRP",     "colPrdId",    "colBatchBal", "colUnitId",
            "colBatchCtrl", "colBasRate", "colPrdEntId", "colTaxTypeId", "colBasMRP"};
}

} // namespace

// ---------------------------------------------------------------- line arithmetic

void recalcAmount(TrnLine& l) { l.put2(colAmount, l.num(colQty) * l.num(colRate)); }

// Reads the amount from its cell, so recalcAmount has to run first: 500 at 4 per cent gives 20.
void recalcDiscount(TrnLine& l) { l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100); }

// The tax base is either the value after discount or the MRP value without any discount. For 10
// pieces at rate 50, MRP 60 and discount 20, intTaxBase 2 gives 480 and any other setting gives
// 600.
void recalcTax(TrnLine& l, const TrnSettings& s)
{
    const double base = s.intTaxBase == 2 ? l.num(colQty) * l.num(colRate) - l.num(colDiscVal)
                                          : l.num(colQty) * l.num(colMRP);
    l.put2(colTaxVal, CalcTax(base, l.num(colTaxRate), 0, int(l.num(colTaxTypeId))));
}

// With intTaxPos 1 the tax stays out of the line total unless the caller asks for it. Amount 500,
// discount 20 and tax 24 give 480 without the tax and 504 with it.
void recalcTotal(TrnLine& l, const TrnSettings& s, bool totalWithTax)
{
    const double net = l.num(colAmount) - l.num(colDiscVal);
    l.put2(colTotAmt, s.intTaxPos == 1 && !totalWithTax ? net : net + l.num(colTaxVal));
}

// The order matters, as each step reads cells the earlier ones wrote: the discount needs the
// amount, the tax may need the discount, and the total needs all three.
void recalcLine(TrnLine& l, const TrnSettings& s)
{
    recalcAmount(l);
    recalcDiscount(l);
    recalcTax(l, s);
    recalcTotal(l, s);
}

// ---------------------------------------------------------------- the window

FrmGdn191::FrmGdn191(QWidget* parent) : ItemDocForm(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Inter Cost Center Transfer"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(6825));
    move(ui::twipsToPixels(50), 0);
    docLabel();
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    // Captions without function keys, and none of them runs a command here.
    plainCaptions();
    setFunctionKeys(false);
    rules.newQuestion = QStringLiteral("Do you want to add new transfer?");
    rules.errorTitle = QStringLiteral("Inmformation Message");
    rules.setPropLabel = QStringLiteral("(SetProperties) ");
    rules.populatingLabel = QStringLiteral("(Populating) ");
    rules.loadingLabel = QStringLiteral("(Loading) ");
    rules.printLabel = QStringLiteral("(Print Click) ");
    rules.deleteKeyLabel = QStringLiteral("(FG Key Down) ");
    rules.headerCheckLabel = QStringLiteral("(Validating) ");
    rules.headerListCheckTitle = QStringLiteral("Information Message");
    rules.unitsLabel = QStringLiteral("(Populating) ");
    rules.settingsTitle = QStringLiteral("Information Message");
    rules.upLabel = QStringLiteral("(Up Click) ");
    rules.downLabel = QStringLiteral("(Down Click) ");
    rules.addPartyGroup = 4;
    rules.deleteRestartsSeries = true;
    // A transfer is its out document's lines: a header without them is none.
    rules.showNeedsLines = true;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.printCaption = QStringLiteral("Inter Cost Center Transfer Report");
    rules.billwiseOwnEffect = QStringLiteral("1");
    rules.billwisePartyEffect = QStringLiteral("2");
    // A code taken shows the product's own code and the cursor stays on it.
    rules.productCodeLabel = QStringLiteral("(Validating) ");
    rules.productListLabel = QStringLiteral("(Key Press) ");
    rules.productCodeAsStored = true;
    rules.productCodeStays = true;
    // build comes after the rules because it copies rules.listIcon into the product list; a later
    // change of the rule would not reach the list.
    build();
}

FrmGdn191::~FrmGdn191() = default;

// The shared form works on the out document alone. The in document is added by this class's
// overrides when a pair is shown, saved or removed.
const itemdocs::DocProfile& FrmGdn191::profile() const { return itemdocs::transferOutProfile(); }

// Builds one side's frame and hands the new boxes back through the reference parameters, so the
// same layout fills either set of member pointers. The caption also decides the frame's object
// name: "From" gives FrFrom and any other text gives FrTo.
QGroupBox* FrmGdn191::sideFrame(const QString& caption, QLineEdit*& code, QComboBox*& name, QComboBox*& godown,
                                QComboBox*& cost, const char* codeName, const char* nameName, const char* gdnName,
                                const char* costName)
{
    auto* frame = new QGroupBox(caption, this);
    frame->setObjectName(caption == QLatin1String("From") ? QStringLiteral("FrFrom") : QStringLiteral("FrTo"));
    auto* g = new QGridLayout(frame);
    code = lineBox(codeName);
    code->setMaximumWidth(90);
    name = comboBox(nameName);
    godown = comboBox(gdnName);
    cost = comboBox(costName);
    // A cost centre's name is read whole.
    ui::fitName(cost);
    g->addWidget(labelled(name, QStringLiteral("Cost Center Account :")), 0, 0);
    g->addWidget(code, 0, 1);
    g->addWidget(name, 0, 2, 1, 3);
    g->addWidget(labelled(godown, QStringLiteral("Godown")), 1, 0);
    g->addWidget(godown, 1, 1, 1, 2);
    g->addWidget(labelled(cost, QStringLiteral("Cost")), 1, 3);
    g->addWidget(cost, 1, 4);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(4, 1);
    return frame;
}

void FrmGdn191::build()
{
    addDateRow(false);
    numberRow()->addStretch();

    auto* sides = new QHBoxLayout;
    body()->addLayout(sides);
    // The From side fills the pointers that the shared header routines work on, while the To side
    // has a set of its own. onToSide relies on the two sets matching box for box.
    sides->addWidget(sideFrame(QStringLiteral("From"), TxtParty, CmbParty, CboGdn, CboCost, "TxtFrParty",
                               "CmbFrParty", "CboFrGdn", "CboFrCost"));
    sides->addWidget(sideFrame(QStringLiteral("To"), TxtToParty, CmbToParty, CboToGdn, CboToCost, "TxtToParty",
                               "CmbToParty", "CboToGdn", "CboToCost"));
    // A transfer has no due date: the shared header keeps its boxes unseen.
    TxtDueDays = lineBox("TxtDueDays");
    DTPDueDate = datePicker("DTPDueDate");
    TxtDueDays->hide();
    DTPDueDate->hide();

    buildGrid(true);
    productList = new ProductNameList(FG, colPrdCode, colPrdName, colPrdId);
    // A product that can't be found by its id leaves the row as it was. m_listLeft is true just
    // while placePicked runs, and only when the product was taken without Enter, so it has to be
    // reset straight afterwards.
    productList->taken = [this](int row, long prdId) {
        const std::optional<ProductPick> p = productById(prdId);
        if (!p)
            return;
        m_listLeft = !productList->byEnter();
        placePicked(row, *p, false);
        m_listLeft = false;
    };
    productList->removeLine = [this](int row) { DelGridRow(row); };
    productList->notFoundIcon = rules.listIcon;
    cmbPrd = productList->list();

    // The charge footer is used for its Net figure alone. The rate, value and caption of every
    // charge pair are hidden in the loop below, but the boxes still exist for the footer's own
    // code.
    footer = new ChargeFooter(standardCharges(), {{"LblNet", "Net"}}, this);
    for (int p = 0; p < ChargeFooter::kPairs; ++p) {
        footer->rateBox(p)->hide();
        footer->valueBox(p)->hide();
        footer->captionLabel(p)->hide();
    }
    LblNet = footer->label(QStringLiteral("LblNet"));
    if (QLabel* caption = footer->labelCaption(QStringLiteral("LblNet")))
        caption->setObjectName(QStringLiteral("LblTot"));
    auto* foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(footer);
    body()->addLayout(foot);
    footer->recalc = [this] { CalcTotal(); };

    // The wiring follows the creation of all the boxes, since both header routines attach handlers
    // to controls that must exist by then.
    wireHeader();
    wireToSide();
    registerInputs({FG});
}

// Runs f with the From and To pointers exchanged, so header routines written for TxtParty,
// CmbParty, CboGdn and CboCost act on the To boxes. The destructor exchanges them back after f's
// result is made, also when f throws. Calls must not be nested, because a second exchange would
// put the From side back, and f must not leave work for later that counts on the exchanged
// pointers.
template <class F>
auto FrmGdn191::onToSide(F&& f)
{
    struct Swap {
        FrmGdn191& w;
        explicit Swap(FrmGdn191& w) : w(w) { swapSides(); }
        ~Swap() { swapSides(); }
        void swapSides()
        {
            std::swap(w.TxtParty, w.TxtToParty);
            std::swap(w.CmbParty, w.CmbToParty);
            std::swap(w.CboGdn, w.CboToGdn);
            std::swap(w.CboCost, w.CboToCost);
            // The add-party flag goes with its side, so an answer given for one account does not
            // carry over to the other.
            std::swap(w.blnAddParty, w.blnAddToPrty);
            // godownChanged reads this flag to tell a change of the To godown, which leaves the
            // lines alone, from one of the From godown.
            w.m_toSide = !w.m_toSide;
        }
    } swap(*this);
    return f();
}

// The To side's boxes take the keys, selections and checks of the From side's.
void FrmGdn191::wireToSide()
{
    dropQuotesIn({TxtToParty, CmbToParty, CboToGdn, CboToCost});
    for (QComboBox* c : {CmbToParty, CboToGdn, CboToCost})
        ui::setDropDownOnFocus(c);
    ui::onFocus(TxtToParty, [this] { TxtToParty->selectAll(); });
    // The exchange happens inside the handler, when the box is validated, and not while wiring.
    // Wiring within onToSide instead would leave the handlers to run later on the From boxes.
    ui::onValidate(TxtToParty, [this] { return onToSide([this] { return TxtParty_Validate(); }); });
    ui::onValidate(CmbToParty, [this] { return onToSide([this] { return CmbParty_Validate(); }); });
    ui::onValidate(CboToGdn, [this] { const bool ok = onToSide([this] { return CboGdn_Validate(); }); return ok; });
    ui::onValidate(CboToCost, [this] { return onToSide([this] { return CboCost_Validate(); }); });
}

// Only the From godown's change takes the lines off.
bool FrmGdn191::godownChanged(qint64 gdnId) { return m_toSide || askGodownChange(gdnId); }

// ---------------------------------------------------------------- loading

void FrmGdn191::loadSettings()
{
    FG->resetGrid(kTrnGridCols);
    const QString ext1 = formOptions(kOptionsForm, QStringLiteral("(Get Settings) "));
    // The two digits steer the line arithmetic: intTaxBase picks the base in recalcTax, and
    // intTaxPos decides whether recalcTotal adds the tax. SetProp also reads intTaxPos to hide
    // columns, so the settings have to be loaded before it runs.
    settings.intTaxBase = optionDigit(ext1, 6);
    settings.intTaxPos = optionDigit(ext1, 4);
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Discount options"));
}

void FrmGdn191::SetProp()
{
    const QString batchCap = ItemGrid::batchCaption();
    const QString expiryCap = ItemGrid::expiryCaption();
    FG->setFormatString(
        QStringLiteral("Sr.|Prod.Code |Product Name") + QString(33, QLatin1Char(' ')) + QStringLiteral("|") + batchCap
        + QStringLiteral("     |") + expiryCap + QString(15, QLatin1Char(' '))
        + QStringLiteral("|Unit        |>Qty         |>Rate          |>Amount              |>Disc Rate|>Disc value "
                         "|Tax Type    |>STax Rate|>STax value |>Tot Amount       ")
        + QStringLiteral("|>Stockist Rate|>Retail Rate|>MRP            |   |   |   |   |   |   |   "));
    FG->setCols(kTrnGridCols);
    nameGridColumns(columnNames());
    // A width of 0 hides the discount columns but keeps their cells, which still take part in the
    // line's tax and total.
    for (int col : {colDiscRate, colDiscVal})
        FG->setColWidth(col, 0);
    // The columns from colPrdId onwards carry ids, the batch balance and basic rates for the code.
    // They are hidden here and locked further down, so that no typing reaches them.
    for (int col = colPrdId; col < kTrnGridCols; ++col)
        FG->setColWidth(col, 0);
    // With the tax position at 1 the line tax columns are hidden too, matching recalcTotal, which
    // then leaves the tax out by default.
    if (settings.intTaxPos == 1)
        for (int col : {colTaxType, colTaxRate, colTaxVal})
            FG->setColWidth(col, 0);
    FG->setColKind(colPrdCode, ItemGrid::KindText);
    for (int col : {colPrdName, colUnit})
        FG->setColKind(col, ItemGrid::KindList);
    // colTaxType is in this list as well, but the list kind set for it below comes later and
    // replaces the number kind, so the order of these calls counts.
    for (int col : {colQty, colRate, colAmount, colTaxType, colTaxRate, colTaxVal, colStkRate, colRetRate, colMRP})
        FG->setColKind(col, ItemGrid::KindNumber);
    // The quantity is taken as the plain number.
    FG->setColAsTyped(colQty, true);
    // The tax type opens its list.
    FG->setColKind(colTaxType, ItemGrid::KindList);
    for (int col : {colDiscRate, colDiscVal, colTotAmt})
        FG->setColKind(col, ItemGrid::KindLocked);
    for (int col = colPrdId; col < kTrnGridCols; ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    setBatchKinds(false);
}

void FrmGdn191::FillLists()
{
    cboTaxType->clear();
    for (const TrnTaxType& t : kTrnTaxTypes)
        cboTaxType->addItem(QString::fromLatin1(t.name), t.code);
    // Qt selects the first entry added to an empty combo box, so the selection is taken off again;
    // otherwise the first tax type would look chosen.
    cboTaxType->setCurrentIndex(-1);
    productList->fill(mst(), ctx().gNewId);
    fillHeaderLists();
    // The same routine fills the lists of the From side in the call above and those of the To side
    // here, through the exchanged pointers.
    onToSide([this] { fillHeaderLists(); });
}

// ---------------------------------------------------------------- reset and states

void FrmGdn191::inputsCleared()
{
    // The chosen ids live in the tags of the boxes, with 0 for nothing chosen. ValidateTrn tests
    // these tags and not the visible text, so clearing the text alone would leave an old choice in
    // force.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtToParty, CboToGdn, CboToCost, CboGdn})
        setTagId(w, 0);
    LblNet->clear();
}

void FrmGdn191::clearDocument()
{
    hideGridEditors();
    for (QWidget* w : std::initializer_list<QWidget*>{TxtParty, TxtToParty})
        setTagId(w, 0);
    CmbParty->setEditText(QString());
    CmbToParty->setEditText(QString());
    SetDtpDefaults(this);
    footer->clearAll();
    // Both documents of the pair are forgotten together: the two ids, the stored out document and
    // the stored in document. A leftover lngToTrnId or m_in would tie the next transfer to the in
    // document of the last one.
    lngTrnId = 0;
    lngToTrnId = 0;
    m_shown.reset();
    m_in.reset();
    intGdnId = 0;
    // The first cost centre and godown of each side, with their ids; the
    // From godown is the one the lines follow.
    onToSide([this] { firstCostGdn(); });
    firstCostGdn();
    // The flags and the state are set last, after the boxes hold their defaults.
    blnNewBill = false;
    defaultPrefixInto(QStringLiteral("(SetDefault) "));
    setBatchKinds(false);
    setDocState(DocState::Idle);
}


// ---------------------------------------------------------------- the stored pair shown

void FrmGdn191::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    intGdnId = d.GdnId;
    showGodown(d.GdnId);
    const Context& c = ctx();
    // Declared outside the step because both calls below use what it reads: the batch balances go
    // to the lines and the in document to the To side.
    StoredTransfer rest;
    step(QStringLiteral("(Displaying) "), [&] { rest = readTransferRest(year(), mst(), d, c.gFinYrTo, c.gLocId); });
    fillLines(d, rest.available);
    showToSide(rest.in);
}

// An out document without its in document shows an empty To side; its save
// is then refused as a deleted record.
void FrmGdn191::showToSide(const std::optional<itemdocs::ItemDoc>& in)
{
    // Kept for the save, where inDocument takes the stored ids from it; lngToTrnId is kept for
    // removeDocument. Both have to be replaced with every pair shown.
    m_in = in;
    lngToTrnId = in ? in->SPId : 0;
    // Within this block TxtParty, CmbParty, CboGdn and CboCost are the To side's boxes.
    onToSide([&] {
        if (!in) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
            CmbParty->setCurrentIndex(-1);
            CmbParty->setEditText(QString());
            for (QComboBox* box : {CboGdn, CboCost}) {
                box->setCurrentIndex(-1);
                setTagId(box, 0);
            }
            // Leaves the lambda only; the pointers are exchanged back as onToSide ends.
            return;
        }
        showParty(in->Act1Id);
        showGodown(in->GdnId);
        // The tag holds the id that the checks and the save read, while the selection below shows
        // its name in the list.
        setTagId(CboCost, in->CostId);
        selectById(CboCost, in->CostId);
    });
}

// Each stored line with the balance its editing needs (readTransferRest).
void FrmGdn191::fillLines(const itemdocs::ItemDoc& d, const std::map<long, double>& available)
{
    const Context& c = ctx();
    beginShownLines();
    // One converter serves all the lines, so it is made before the loop.
    const services::units::UnitConverter units(mst(), c.gNewId);
    double net = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        // The row count before growing is the index of the new row, so each stored line is
        // appended below the ones already shown.
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("(Displaying) "), [&] {
            // The shared cells are written first and then read back into l; the figures special to
            // a transfer are added, and putLine writes the whole row. Taking lineAt earlier would
            // lose what showStoredLine wrote.
            showStoredLine(row, x);
            TrnLine l = lineAt(row);
            l.put2(colDiscVal, x.Disc1Val);
            // The tax-type list takes the stored code (1 for none); a code no
            // entry carries leaves its selection, and the cell shows that.
            const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
            SetCboVal(cboTaxType, code > 0 ? code : 1, QString());
            // The cell keeps the stored character as it is, even where the list above fell back to
            // code 1.
            l.set(colTaxTypeId, x.PrdExt5.left(1));
            l.set(colTaxType, cboTaxType->currentIndex() >= 0 ? cboTaxType->currentText() : QString());
            l.put2(colTaxRate, x.ExRate);
            l.put2(colTaxVal, x.ExPUnit);
            // The total comes from the stored figures and not from recalcTotal: 10 at rate 50 with
            // discount 20 and tax 24 shows 504.
            l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
            // The stockist and retail rates are kept in the second discount's fields.
            // gatherDocument writes them there, so the two places have to change together.
            l.put2(colStkRate, x.Disc2Rate);
            l.put2(colRetRate, x.Disc2Val);
            l.putPlain(colBasRate, x.BasRate);
            // Batch control is read from the cell showStoredLine filled. For a product without it,
            // both the entry id and the balance become 0, and a batch with no balance read also
            // shows 0.
            const bool batched = l.cell[colBatchCtrl] == QLatin1String("1");
            l.putPlain(colPrdEntId, batched ? double(x.PrdEntId) : 0);
            const auto it = available.find(long(x.PrdEntId));
            l.putPlain(colBatchBal, batched && it != available.end() ? it->second : 0);
            // The size of one line unit in basic units, used to bring the MRP down to the basic
            // unit: 120 for a box of 10 gives 12. When the size is 0 the MRP is kept undivided.
            const double perLineUnit = units.qtyOrKeep(long(x.PrdId), x.UnitId, 0, 1);
            l.put2(colBasMRP, perLineUnit != 0 ? x.MRPRate / perLineUnit : x.MRPRate);
            putLine(row, l);
        });
        // Adds the cell as it was written, so the Net agrees with the column of totals on the
        // screen.
        net += FG->num(row, colTotAmt);
    }
    // One blank row for entry follows the stored lines, numbered as the next line. With three
    // lines the grid has five rows, 0 to 4, which is why the loops over lines run from 1 to rows()
    // - 2.
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, colSrNo, QString::number(last));
    footer->setFigure(QStringLiteral("LblNet"), net);
}

// ---------------------------------------------------------------- the pair gathered and written

itemdocs::ItemDoc FrmGdn191::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    // The shared header fields are gathered first, and the assignments after it set those a
    // transfer fills in its own way.
    gatherHeader(d);
    d.Act1Id = tagId(TxtParty);
    d.CNTId = 0;
    d.DueDays.clear();
    d.FreightType = QStringLiteral("1");
    // A transfer has no boxes for these dates, so all of them take today's date.
    d.DcDate = d.PODate = d.DispDocDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x = gatherLine(r);
        // Each of the two rates goes into two fields. fillLines reads them back from Disc2Rate and
        // Disc2Val.
        x.Disc2Rate = x.Rate1 = FG->num(r, colStkRate);
        x.Disc2Val = x.Rate2 = FG->num(r, colRetRate);
        x.PrdExt5 = FG->textMatrix(r, colTaxTypeId).trimmed().left(1);
        // Every line carries the From godown of the header; inDocument replaces it with the To
        // godown in its copy.
        x.PGdnId = d.GdnId;
        d.lines.push_back(x);
    }
    return d;
}

// The in document: the out document's lines on the To side, under the
// stored in document's ids.
itemdocs::ItemDoc FrmGdn191::inDocument(const itemdocs::ItemDoc& out) const
{
    itemdocs::ItemDoc in = out;
    in.DocId = kTransferIn;
    // The copy brings the out document's ids along. They are cleared here so that the in document
    // does not go to the writer under the identity of the out document.
    in.SPId = 0;
    in.heldSF1Id = in.heldFile1Id = in.heldLink1Id = in.heldLink2Id = in.formerAct1Id = 0;
    // A stored pair gets back the ids of its own in document. For a new transfer they stay 0,
    // whatever m_in holds.
    if (!out.isNew() && m_in) {
        in.SPId = m_in->SPId;
        in.heldSF1Id = m_in->heldSF1Id;
        in.heldFile1Id = m_in->heldFile1Id;
        in.heldLink1Id = m_in->heldLink1Id;
        in.heldLink2Id = m_in->heldLink2Id;
        in.formerAct1Id = m_in->formerAct1Id;
    }
    // These are read outside onToSide, so the To pointers are the To boxes here.
    in.GdnId = tagId(CboToGdn);
    in.CostId = tagId(CboToCost);
    in.Act1Id = tagId(TxtToParty);
    for (itemdocs::ItemLine& l : in.lines)
        l.PGdnId = in.GdnId;
    return in;
}

itemdocs::SaveResult FrmGdn191::writeDocument(const itemdocs::ItemDoc& doc)
{
    const itemdocs::ItemDoc in = inDocument(doc);
    itemdocs::ItemDocWriter writer(year(), mst());
    // Both documents go to the writer in one call with a profile each, so that the pair is handled
    // as a unit and not as two separate saves.
    const itemdocs::PairResult r =
        writer.savePair(doc, in, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
    // documentSaved receives only the out document from the form, so the in document and its
    // result are kept here for it.
    m_savedIn = in;
    m_savedInResult = r.in;
    return r.out;
}

// The in side's adjustment dialog follows the out side's, after the commit.
void FrmGdn191::documentSaved(const itemdocs::ItemDoc&, const itemdocs::SaveResult&)
{
    // The two effect codes are the reverse of those set in the rules for the out document, "1" and
    // "2", because the in document is the opposite side of the same movement.
    if (adjustSavedDocument(m_savedIn, m_savedInResult, QStringLiteral("2"), QStringLiteral("1"), rules.errorTitle))
        modalShown();
}

// The form passes the out document's id; the in document's id is the one showToSide stored, so the
// pair has to be on display when it is removed.
itemdocs::SaveResult FrmGdn191::removeDocument(qint64 spId)
{
    itemdocs::ItemDocWriter writer(year(), mst());
    return writer.removePair(spId, lngToTrnId, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
}

double FrmGdn191::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

// ---------------------------------------------------------------- checks before a save

bool FrmGdn191::ValidateTrn()
{
    const Context& c = ctx();
    // The date is adjusted and put back in its box before anything else, because the stock check
    // below reads it from there.
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    const QString validation = QStringLiteral("Validation message");
    struct HeaderCheck {
        bool fails;
        QString text;
        QString title;
        QWidget* focus;
    };
    // The order of the entries is the order in which faults are reported. The checks for missing
    // choices stand before those for equal ones: with both godowns empty the two ids are 0 and
    // equal, and the user should be told to select a godown, not that they are the same. Two rows
    // or fewer means a heading and the blank entry row, so no product.
    const HeaderCheck checks[] = {
        {TxtDocNo->text().trimmed().isEmpty(), QStringLiteral("Please enter the document number."), validation,
         TxtDocNo},
        {tagId(CboCost) == 0, QStringLiteral("Please select Cost Center."), kMessage, CboCost},
        {tagId(CboGdn) == 0, QStringLiteral("Please select Godown."), kMessage, CboGdn},
        {tagId(TxtParty) == 0, QStringLiteral("Please select From Cost Center Account."), kMessage, TxtParty},
        {tagId(CboToCost) == 0, QStringLiteral("Please select Cost Center."), kMessage, CboToCost},
        {tagId(CboToGdn) == 0, QStringLiteral("Please select Godown."), kMessage, CboToGdn},
        {tagId(TxtToParty) == 0, QStringLiteral("Please select To Cost Center Account"), kMessage, TxtToParty},
        {tagId(CboToGdn) == tagId(CboGdn), QStringLiteral("'To Godown' can not be same as 'From Godown'."), kMessage,
         CboToGdn},
        {tagId(CboToCost) == tagId(CboCost),
         QStringLiteral("'To Cost Center' can not be same as 'From Cost Center'."), kMessage, CboToCost},
        {tagId(TxtToParty) == tagId(TxtParty),
         QStringLiteral("'To Cost Center Account' can not be same as 'From Cost Center Account'."), kMessage,
         TxtToParty},
        {FG->rows() <= 2, QStringLiteral("Please select at least one product."), validation, FG},
    };
    // Stops at the first failing check, so one message is shown for each attempt to save.
    for (const HeaderCheck& h : checks)
        if (h.fails) {
            ui::MsgBox(h.text, ui::vbInformation, h.title);
            if (h.focus == FG)
                FG->setFocus();
            else
                focusIfShown(h.focus);
            return false;
        }

    const int godown = int(tagId(CboGdn));
    const int cost = int(tagId(CboCost));
    // 0 stands for a transfer that is not stored yet; otherwise it is the id of the out document
    // being edited.
    const long storedId = blnNewBill || !m_shown ? 0 : long(m_shown->SPId);
    services::stock::IssueCheckInput in;
    in.mode = services::stock::IssueCheckInput::Mode::Transfer;
    in.companyId = c.gNewId;
    in.yearId = c.gYearId;
    in.docId = kTransferOut;
    in.spId = storedId;
    in.billDate = DTPDate->value();
    in.yearEnd = c.gFinYrTo;
    in.godownId = godown;
    in.locationId = c.gLocId;
    std::vector<long> products;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const TrnLine l = lineAt(r);
        products.push_back(long(l.num(colPrdId)));
        // The row number goes with each line, so that a refusal can be matched to its row in the
        // loop below.
        in.lines.push_back({r, l.cell[colPrdName], l.cell[colBatchNo], long(l.num(colPrdId)), long(l.num(colPrdEntId)),
                            int(l.num(colUnitId)), l.num(colQty), 0, l.cell[colBatchCtrl] == QLatin1String("1")});
    }
    // Held as optionals because they are built inside the step, and the code after it tests each
    // before use.
    std::optional<services::stock::IssueCheck> check;
    std::optional<services::units::UnitConverter> units;
    step(QStringLiteral("(Validating) "), [&] {
        check.emplace(year(), mst(), in);
        units.emplace(mst(), c.gNewId, products);
    });
    // What the stored transfer itself issues of each product from this godown
    // counts back into the position, as it does into the batch balance.
    std::map<long, double> ownIssue;
    // Counted only when the stored transfer left the same godown and cost centre as now chosen,
    // since its issue does not lower the position anywhere else. The quantities are in basic
    // units, and several lines of one product are added up.
    if (storedId > 0 && m_shown->GdnId == godown && m_shown->CostId == cost)
        for (const itemdocs::ItemLine& x : m_shown->lines)
            ownIssue[long(x.PrdId)] += x.BasQty;
    using Kind = services::stock::IssueCheckOutcome::Kind;
    // The outcome is fetched once, ahead of the loop, and shown when the loop reaches its row. The
    // faults of earlier rows are therefore reported first.
    services::stock::IssueCheckOutcome next = check ? check->next() : services::stock::IssueCheckOutcome{};
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const TrnLine l = lineAt(r);
        const long prd = long(l.num(colPrdId));
        const int unit = int(l.num(colUnitId));
        double minLevel = 0;
        double position = 0;
        step(QStringLiteral("(Validating) "), [&] {
            const db::Recordset m = mst().query(
                QStringLiteral("Select MinLevel from PrdGdnSet where NewId = ? and GdnId = ? and PrdId = ?"),
                {c.gNewId, godown, qint64(prd)});
            // A product without a minimum level for this godown counts as level 0, so the check
            // then guards against going below zero.
            minLevel = m.empty() ? 0 : m[0].toDouble();
            position = GetPos(c.gFinYrFrom, c.gFinYrTo, prd, c.gCnYear.get(), QStringLiteral("Cl"), c.gNewId,
                              c.gYearId, godown, c.gLocId, unit, cost, 0);
            // The stored issue is converted from basic units to the line's unit before it is
            // added. If the position is 8 and the stored transfer issued 5, then 13 were
            // available; a new quantity of 6 leaves 7, which passes a minimum of 5, where 8 less 6
            // would have been refused.
            if (const auto own = ownIssue.find(prd); own != ownIssue.end() && units)
                position += units->qtyOrKeep(prd, 0, unit, own->second);
        });
        // Quantities as they stand; only a floating hair is no difference.
        if (minLevel - (position - l.num(colQty)) > 1e-9) {
            ui::MsgBox(QStringLiteral("The stock of product ") + l.cell[colPrdName]
                           + QStringLiteral(" is going less than minimum level ") + TrnLine::plainText(minLevel),
                       ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        // The remaining two checks concern batches, so lines without batch control go on to the
        // next row.
        if (l.cell[colBatchCtrl] != QLatin1String("1"))
            continue;
        // Two lines are the same batch when their entry ids agree. The search covers rows above
        // and below, so the upper one of a pair is reported: with rows 2 and 5 alike, the cursor
        // goes to row 2.
        for (int other = 1; other <= FG->rows() - 2; ++other)
            if (other != r && FG->textMatrix(other, colBatchCtrl) == QLatin1String("1")
                && FG->num(other, colPrdEntId) == l.num(colPrdEntId)) {
                ui::MsgBox(QStringLiteral("Product with same Batch no & Expiry date."), ui::vbInformation,
                           kValidationCaption);
                focusLine(r);
                return false;
            }
        if (next.kind == Kind::Refuse && next.row == r) {
            ui::MsgBox(next.text, next.buttons, next.title);
            focusLine(r);
            return false;
        }
    }
    return true;
}

namespace {
// Constructing this object at program start registers the window, so other code can open it by
// name without including this class. The factory creates a new window under the given parent on
// each call.
const app::RegisterWindow regTransfer(kFormName, [](QWidget* p) { return new FrmGdn191(p); });
} // namespace

} // namespace vv::entries::transfer
