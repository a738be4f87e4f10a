// The quotation window: its controls and grids, the party boxes, the lines
// by product code or name with the sales rate, the terms, the checks before
// a save, the quotation gathered for the writer and shown again.

#include "entries/trading/frmQuotation.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/libcombo.h"
#include "entries/common/gridline.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/place.h"
#include "platform/ui/validate.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/rates/rates.h"

#include <QApplication>
#include <QTimer>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vv::entries::trading {

using namespace qt;

namespace {

db::Connection& mst() { return *ctx().gCnMst; }

// Nine headings, one for each column named in SetProp. The last two are blank because they stand
// over the product and unit ids, which get no width.
const QString kLinesFormat = QStringLiteral(
    "Sr.|Prod.Code|Product Name                                                    |>Qty      |Unit      |>Rate      "
    "            |>Amount                 |   |   ");
const QString kTermsFormat = QStringLiteral(
    "Sr.|Terms                                                                      |Value                            "
    "                                                 |   ");

} // namespace

frmQuotation::frmQuotation(QWidget* parent) : ItemDocForm(parent)
{
    setObjectName(QStringLiteral("frmQuotation"));
    setWindowTitle(QStringLiteral("Quotation"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(7050));
    ui::placeInWorkArea(this, 150, 50);
    plainCaptions();
    docLabel();
    closeQuestion = QStringLiteral("Are you sure to Quit?");
    closeDefaultNo = true;
    rules.newQuestion = QStringLiteral("Do you want to add new Quotation?");
    rules.searchDocList = 1;  // the kind's item documents of the company and year
    rules.partyListExcluded.clear();
    rules.deleteFocusesUp = true;
    rules.walkFromLastWraps = true;
    rules.headerGodown = false;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.setsLastDocDate = false;
    rules.printCaption = QStringLiteral("Quotation Report");
    // Comes after the rules because build reads them: the product list takes its message icon from
    // rules.listIcon there.
    build();
}

frmQuotation::~frmQuotation() = default;

const itemdocs::DocProfile& frmQuotation::profile() const { return itemdocs::quotationProfile(); }

void frmQuotation::build()
{
    // Controls are made from top to bottom, and several depend on earlier ones: the product list
    // attaches to FG, the term editors are children of fgTerm, and wireTerms needs both editors to
    // exist.
    addDateRow(false);
    numberRow()->addStretch();
    auto* head = new QGridLayout;
    body()->addLayout(head);
    TxtParty = lineBox("TxtParty");
    TxtParty->setMaximumWidth(90);
    CmbParty = comboBox("CmbParty");
    TxtBillNo = lineBox("TxtBillNo");
    DTPBillDate = datePicker("DTPBillDate");
    head->addWidget(labelled(TxtParty, QStringLiteral("Party")), 0, 0);
    head->addWidget(TxtParty, 0, 1);
    head->addWidget(CmbParty, 0, 2, 1, 3);
    head->addWidget(labelled(TxtBillNo, QStringLiteral("Your Ref No.")), 1, 0);
    head->addWidget(TxtBillNo, 1, 1, 1, 2);
    head->addWidget(labelled(DTPBillDate, QStringLiteral("Bill Date")), 1, 3);
    head->addWidget(DTPBillDate, 1, 4);
    head->setColumnStretch(2, 1);

    buildGrid(false);
    productList = new ProductNameList(FG, colPrdCode, colPrdName, colPrdId);
    // The name is already in its cell when the list reports a choice, so false asks fillProduct to
    // supply the code instead.
    productList->taken = [this](int row, long prdId) { fillProduct(row, prdId, false); };
    productList->removeLine = [this](int row) { removeGridLine(row); };
    productList->notFoundIcon = rules.listIcon;
    // A name emptied with Enter takes its line out, as leaving the list empty does.
    productList->enterEmptyRemovesLine = true;
    cmbPrd = productList->list();

    fgTerm = new ItemGrid(this);
    fgTerm->setObjectName(QStringLiteral("fgTerm"));
    fgTerm->setMaximumHeight(ui::twipsToPixels(1800));
    body()->addWidget(fgTerm);
    // The list and the value box are children of the terms grid so that they can lie over its
    // cells; both stay hidden until a cell is edited. NoInsert keeps text typed here from joining
    // the list, whose entries come from the master.
    cmbTerm = new QComboBox(fgTerm);
    cmbTerm->setObjectName(QStringLiteral("cmbTerm"));
    cmbTerm->setEditable(true);
    cmbTerm->setInsertPolicy(QComboBox::NoInsert);
    cmbTerm->hide();
    txtValue = new QLineEdit(fgTerm);
    txtValue->setObjectName(QStringLiteral("txtValue"));
    txtValue->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{fgTerm, cmbTerm, txtValue})
        ui::setTag(w, ui::NoEnterTag);
    wireTerms();

    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    txtRmk = lineBox("txtRmk");
    foot->addWidget(labelled(txtRmk, QStringLiteral("Narration")));
    foot->addWidget(txtRmk, 1);
    // The charge footer serves here for its net figure alone. Its charge rows are built and then
    // hidden, and their values enter neither the total nor the gathered document. The net label
    // has to stay, since the save check and the print amount read their figure from it.
    footer = new ChargeFooter(standardCharges(), {{"LblNet", "Net"}}, this);
    for (int p = 0; p < ChargeFooter::kPairs; ++p)
        for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(p), footer->rateBox(p), footer->valueBox(p)})
            w->hide();
    ui::setTag(footer->label(QStringLiteral("LblNet")), QStringLiteral("val"));
    foot->addWidget(footer);

    // The party boxes: no apostrophe, the code's text selected, the list
    // dropped down. The narration and the party's reference keep it.
    dropQuotesIn({TxtParty, CmbParty});
    ui::setDropDownOnFocus(CmbParty);
    ui::onFocus(TxtParty, [this] { TxtParty->selectAll(); });
    ui::onFocus(txtRmk, [this] { txtRmk->selectAll(); });
    ui::onValidate(TxtParty, [this] { return TxtParty_Validate(); });
    ui::onValidate(CmbParty, [this] { return partyNameLeft(); });
    // The date is held in the open year; the quotation has no due date.
    ui::onValidate(DTPDate, [this] {
        // An empty or impossible date is left as it is; the move into the year needs a real date
        // to work on.
        if (DTPDate->value().isValid())
            DTPDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, DTPDate->value()));
        return true;
    });
    registerInputs({FG, fgTerm});
}

void frmQuotation::SetProp()
{
    // Both grids and their editors and lists are in Verdana.
    for (QWidget* w : std::initializer_list<QWidget*>{FG, FG->txtGrid, fgTerm, cmbPrd, txtValue, cmbTerm}) {
        // Fonts come first because the row heights below are taken from the size hints of the two
        // lists, which change with the font.
        QFont f = w->font();
        f.setFamily(QStringLiteral("Verdana"));
        w->setFont(f);
    }
    FG->clear();
    // One heading row and one blank entry row, numbered 1. The blank entry row at the bottom is a
    // rule for both grids: gathering and checking stop at rows() - 2 so as to leave it out.
    FG->setRows(2);
    FG->setFormatString(kLinesFormat);
    FG->setCols(kCols);
    FG->setColumnNames({"colSrNo", "colPrdCode", "colPrdName", "colQty", "colUnit", "colRate", "colAmount",
                        "colPrdId", "colUnitId"});
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    // The ids travel with their row in columns of no width, locked against typing. They are what
    // gets saved; the names beside them are for the user.
    FG->setColWidth(colPrdId, 0);
    FG->setColWidth(colUnitId, 0);
    FG->setColKind(colPrdCode, ItemGrid::KindText);
    FG->setColKind(colPrdName, ItemGrid::KindList);
    FG->setColKind(colUnit, ItemGrid::KindList);
    for (int col : {colQty, colRate, colAmount})
        FG->setColKind(col, ItemGrid::KindNumber);
    FG->setColKind(colPrdId, ItemGrid::KindLocked);
    FG->setColKind(colUnitId, ItemGrid::KindLocked);

    fgTerm->clear();
    fgTerm->setRows(2);
    fgTerm->setFormatString(kTermsFormat);
    fgTerm->setCols(kTermCols);
    fgTerm->setColumnNames({"colSrNo", "colTerm", "colValue", "colTermId"});
    fgTerm->setTextMatrix(1, 0, QStringLiteral("1"));
    fgTerm->setRowHeightMin(ui::pixelsToTwips(cmbTerm->sizeHint().height()));
    fgTerm->setColWidth(colTermId, 0);
    // The value has its own editor, which keeps the apostrophe.
    fgTerm->setColKind(colTerm, ItemGrid::KindList);
    // Treated as a list column so that a key goes through openList, which picks txtValue for this
    // column.
    fgTerm->setColKind(colValue, ItemGrid::KindList);
    fgTerm->setColKind(colTermId, ItemGrid::KindLocked);
}

void frmQuotation::FillLists()
{
    fillPartyList();
    productList->fill(mst(), ctx().gNewId);
    cmbTerm->clear();
    const db::Recordset rs = mst().query(QStringLiteral("Select TermName, TermId from TermMst order by TermName"));
    // The id is kept as the entry's data, by which the terms grid later selects the term a row
    // already holds.
    for (const auto& r : rs.rows())
        cmbTerm->addItem(r[0].toString(), r[1].toInt());
}

// ---------------------------------------------------------------- states

void frmQuotation::clearDocument()
{
    // Open editors are put away before anything is emptied, so that no half-typed cell is left
    // lying over a cleared grid.
    FG->hideEditors();
    fgTerm->hideEditors();
    clearParty();
    footer->clearAll();
    lngTrnId = 0;
    // Without a shown document gatherDocument sets no stored id, so what is typed next cannot be
    // taken for the quotation shown before.
    m_shown.reset();
    m_walked = false;
    blnNewBill = false;
    SetDtpDefaults(this);
    defaultPrefixInto(QStringLiteral("SetDefault "));
    setDocState(DocState::Idle);
}

void frmQuotation::inputsCleared()
{
    // The test covers a call that comes before the terms grid has been made.
    if (fgTerm)
        fgTerm->resetLines();
}

void frmQuotation::stateApplied(DocState state)
{
    // Both grids take typing in the New and Edit states and are for reading in the others.
    const bool typing = state == DocState::New || state == DocState::Edit;
    FG->setAcceptsKeys(typing);
    fgTerm->setAcceptsKeys(typing);
    // The mark left by walk lasts while quotations are being shown; any other state ends it, so
    // one reached by another way does not get the button through the test below.
    if (state != DocState::Shown)
        m_walked = false;
    // A quotation the walk shows may be saved again as it stands and printed.
    if (state == DocState::Shown && m_walked)
        button(CmdSavePrint)->setEnabled(true);
}

void frmQuotation::walk(bool up)
{
    // Set before the base class moves, so that a change to Shown made during the move already
    // finds it.
    m_walked = true;
    ItemDocForm::walk(up);
    // Asked again after the move: if the base class passes through another state on the way,
    // stateApplied drops the mark and leaves the button alone. The state finally reached decides
    // here.
    if (docState() == DocState::Shown)
        button(CmdSavePrint)->setEnabled(true);
}

// Saving a shown quotation again rewrites it: the edit/delete guard first,
// as Edit asks it.
void frmQuotation::onCommand(Command c)
{
    if (c == CmdSavePrint && docState() == DocState::Shown && m_shown) {
        if (!editAllowed())
            return;
        // With this off, gatherDocument passes on the stored id of m_shown, and the save goes to
        // that quotation instead of adding another one.
        blnNewBill = false;
    }
    ItemDocForm::onCommand(c);
}

// ---------------------------------------------------------------- party by name

bool frmQuotation::partyNameLeft()
{
    // Turns the name in the list into the party's code and the id tagged on TxtParty. That id is
    // what counts later: the save check, the rates and the gathered document read it, not the
    // name.
    try {
        const QString name = CmbParty->currentText();
        // An emptied name is accepted and takes the party away. The id becomes 0, which
        // ValidateQuotation refuses at the save.
        if (name.isEmpty()) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
            return true;
        }
        const PartyAccount a = accountWhere(QStringLiteral("ActName"), name);
        // No such account: the name is refused, while the code and id of the party chosen before
        // stay as they were.
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no account with this name!"), ui::vbExclamation,
                       QStringLiteral("Search message"));
            return false;
        }
        // The account exists but is of a type this window does not take. The code and id are
        // emptied as well, so an earlier party cannot remain behind the refused name.
        if (!rules.partyTypes.contains(a.grpType)) {
            ui::MsgBox(QStringLiteral("There is no party with this name."));
            TxtParty->clear();
            setTagId(TxtParty, 0);
            return false;
        }
        TxtParty->setText(a.code);
        setTagId(TxtParty, a.id);
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        // After a failure, which trapped handles, the box is let go, so that the user is not held
        // in it by an error that typing cannot cure.
        return true;
    }
}

// ---------------------------------------------------------------- shown, gathered, checked

void frmQuotation::showDocument(const itemdocs::ItemDoc& d)
{
    TxtDocPrefix->setText(d.DocPref);
    TxtDocNo->setText(QString::number(d.DocNo));
    DTPDate->setValue(d.DocDate);
    dtBillDate = d.DocDate;
    TxtBillNo->setText(d.BillNo);
    DTPBillDate->setValue(d.BillDate);
    showParty(d.Act1Id);
    txtRmk->setText(d.DocRmk);
    // Cut back to the heading row; each stored line then adds a row of its own and the entry row
    // follows at the end.
    FG->setRows(1);
    double net = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        showStoredLine(row, x);
        // The amount is not gathered for a line, so it is worked out again from rate and quantity:
        // 12.50 for 3 gives 37.50. The net adds up the cells as shown, two decimals each, so it
        // agrees with the column: two lines of 0.333 show 0.33 each and give 0.66.
        FG->setTextMatrix(row, colAmount, FmtNum(x.Rate * x.Qty, 2));
        net += FG->num(row, colAmount);
    }
    // The entry row is put back. Three lines make four rows with the heading; the fifth is
    // numbered 4 and left blank.
    FG->setRows(FG->rows() + 1);
    FG->setTextMatrix(FG->rows() - 1, 0, QString::number(FG->rows() - 1));
    footer->setFigure(QStringLiteral("LblNet"), net);
    fgTerm->setRows(1);
    int sr = 0;
    for (const itemdocs::DocTerm& t : d.terms) {
        const int row = fgTerm->rows();
        fgTerm->setRows(row + 1);
        // Terms are stored by id and take their name from the master as it is now. A term no
        // longer there shows a blank name but keeps its id and value in the row, so another save
        // still carries it.
        const db::Recordset n = mst().query(QStringLiteral("Select TermName from TermMst where TermId = ?"), {t.TermId});
        fgTerm->setTextMatrix(row, 0, QString::number(++sr));
        fgTerm->setTextMatrix(row, colTerm, n.empty() ? QString() : n[0].toString());
        fgTerm->setTextMatrix(row, colValue, t.TermVal);
        fgTerm->setTextMatrix(row, colTermId, QString::number(t.TermId));
    }
    fgTerm->setRows(fgTerm->rows() + 1);
    fgTerm->setTextMatrix(fgTerm->rows() - 1, 0, QString::number(fgTerm->rows() - 1));
}

itemdocs::ItemDoc frmQuotation::gatherDocument() const
{
    const Context& c = ctx();
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    // The stored id is passed on for a quotation being changed; a new one goes out without it.
    if (!blnNewBill && m_shown)
        d.SPId = m_shown->SPId;
    d.DocPref = TxtDocPrefix->text();
    d.DocNo = TxtDocNo->text().trimmed().toLongLong();
    d.NewId = c.gNewId;
    d.OldId = c.gYearId;
    d.SttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    d.LocId = c.gLocId;
    d.UserId = c.gUserId;
    d.DocId = kQuotationDocId;
    d.DocDate = DTPDate->value();
    d.Act1Id = tagId(TxtParty);
    d.BillNo = TxtBillNo->text();
    d.BillDate = DTPBillDate->value();
    d.DocRmk = txtRmk->text();
    d.UpStk = QStringLiteral("1");
    // The window has no boxes for these dates, so they are given today's date instead of being
    // left unset.
    d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = today;
    // Stops before the entry row: with rows() at 5 the lines are rows 1 to 3. Each line carries
    // quantity and rate but no amount, and its serial number is the one shown in the grid.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x;
        x.SrNo = int(FG->num(r, colSrNo));
        x.PrdId = qint64(FG->num(r, colPrdId));
        x.Qty = FG->num(r, colQty);
        x.UnitId = int(FG->num(r, colUnitId));
        x.Rate = FG->num(r, colRate);
        d.lines.push_back(x);
    }
    // The same bound as for the products. A term goes out as its id and value; its name stays
    // behind.
    for (int r = 1; r <= fgTerm->rows() - 2; ++r)
        d.terms.push_back({qint64(fgTerm->num(r, colTermId)), fgTerm->textMatrix(r, colValue)});
    return d;
}

bool frmQuotation::ValidateQuotation()
{
    const Context& c = ctx();
    const QString title = kValidationTitle;
    // The date can also be set from code, without anyone leaving its box, so it is brought into
    // the year once more before the save.
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    // Editors are closed before the grid is read, so the checks work on what the cells hold. The
    // checks then run in order and stop at the first one that fails, with the cursor taken to its
    // place.
    FG->hideEditors();
    if (tagId(TxtParty) == 0) {
        ui::MsgBox(QStringLiteral("Please select the party."), ui::vbInformation, title);
        focusIfShown(TxtParty);
        return false;
    }
    if (TxtDocNo->text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the document number."), ui::vbInformation, title);
        focusIfShown(TxtDocNo);
        return false;
    }
    // Two rows are the heading and the blank entry row, so a quotation with one product has at
    // least three.
    if (FG->rows() <= 2) {
        ui::MsgBox(QStringLiteral("Please select at least one product."), ui::vbInformation, title);
        FG->setFocus();
        return false;
    }
    // Looks at all filled lines once more, because a line shown from the database has not
    // necessarily been through lineCheck. The cursor goes to the first amount that fails.
    for (int r = 1; r <= FG->rows() - 2; ++r)
        if (FG->num(r, colAmount) <= 0) {
            ui::MsgBox(QStringLiteral("Amount should not be zero."), ui::vbInformation, title);
            FG->setFocus();
            FG->setCurrentCell(r, colAmount);
            return false;
        }
    if (footer->figure(QStringLiteral("LblNet")) <= 0) {
        ui::MsgBox(QStringLiteral("The Net value of voucher is zero."), ui::vbInformation, title);
        FG->setFocus();
        return false;
    }
    return true;
}

PrintRequest frmQuotation::printRequest() const
{
    PrintRequest r;
    r.dialog = QStringLiteral("RptQuotBill");
    r.caption = rules.printCaption;
    return r;
}

double frmQuotation::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

// ---------------------------------------------------------------- lines

void frmQuotation::QuotationTotal()
{
    // Adds up the amount column; the blank entry row adds nothing. Callers write their amounts
    // first and call this afterwards, as the footer does not follow the grid by itself.
    double net = 0;
    for (int r = 1; r < FG->rows(); ++r)
        net += FG->num(r, colAmount);
    footer->setFigure(QStringLiteral("LblNet"), net);
}

double frmQuotation::salesRate(long prdId, int unitId) const
{
    const Context& c = ctx();
    // The rate is for the date and party as they stand at this moment. The 0 after the party is
    // where the sales bill passes the line's godown; a quotation has none.
    return GetPrdRate(c.gCnMst.get(), DTPDate->value(), prdId, unitId, long(tagId(TxtParty)), 0, 2, c.gNewId, 0);
}

void frmQuotation::fillProduct(int row, long prdId, bool byCode)
{
    const std::optional<ProductPick> p = productById(prdId);
    // An unknown product leaves the row as it was, since nothing has been written yet.
    if (!p)
        return;
    FG->setTextMatrix(row, colPrdId, QString::number(prdId));
    // The user supplied one of code and name, and the other is filled in. The cell typed into is
    // left to the caller.
    FG->setTextMatrix(row, byCode ? colPrdName : colPrdCode, byCode ? p->name : p->code);
    FG->setTextMatrix(row, colUnitId, QString::number(p->unitId));
    FG->setTextMatrix(row, colUnit, p->unitName);
    const int unit = p->unitId;
    // Choosing a product starts the line afresh: quantity 1 at the sales rate, so a quantity or
    // rate entered for the product before is lost. At a rate of 250 the amount becomes 250.
    FG->setTextMatrix(row, colQty, QStringLiteral("1.00"));
    FG->setNum(row, colRate, salesRate(prdId, unit));
    FG->setNum(row, colAmount, FG->num(row, colQty) * FG->num(row, colRate));
    QuotationTotal();
    // Comes once the product id is in place, as that column tells whether the last row is still
    // free for the next entry.
    FG->ensureEntryRow(colPrdId);
}

void frmQuotation::gridEnter(int row, int col)
{
    if (col == colAmount)
        FG->setCurrentCell(row, colPrdCode);
    else
        FG->moveRight();
}

bool frmQuotation::gridKeyGuard(int row, int col, int& key)
{
    const int kind = FG->colKind(col);
    if (kind == ItemGrid::KindLocked || kind == ItemGrid::KindNone)
        return false;
    // Quantity, unit, rate and amount all need a product: the units and the rate are looked up by
    // its id, and a figure typed without one would belong to nothing.
    if (col >= colQty && col <= colAmount && FG->textMatrix(row, colPrdId).trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
        FG->setFocus();
        return false;
    }
    // The apostrophe is swallowed by clearing the key, while the guard still lets the cell go
    // ahead.
    if (key == '\'')
        key = 0;
    return true;
}

void frmQuotation::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName) {
        productList->open(row, key);
    } else if (col == colUnit) {
        // Filled again at each opening, because the units offered depend on the product of this
        // row.
        FillUnitCombo(long(FG->num(row, colPrdId)));
        FG->openListEditor(CboUnit1, key);
    }
}

bool frmQuotation::gridCommitText(int row, int col, const QString& text)
{
    try {
        // The code: an emptied one takes the line off; a known one fills it and moves on to the name.
        if (col == colPrdCode) {
            if (productCodeCleared(row, text))
                return true;
            if (const std::optional<ProductPick> p = productOfCode(text)) {
                fillProduct(row, p->prdId, true);
                // fillProduct leaves the code cell alone when called by code, so the typed code is
                // written here.
                FG->setTextMatrix(row, colPrdCode, text);
                FG->moveRight();
                return true;
            }
            return false;
        }
        // An emptied number changes nothing: the cell keeps its figure and the cursor stays.
        if (text.isEmpty())
            return true;
        const double v = db::leadingNumber(text);
        // Zero and negative figures are refused without a message. The division below relies on
        // this, as a quantity starts at 1.00 and cannot be typed as zero.
        if (v <= 0)
            return false;
        if (col == colQty) {
            FG->setTextMatrix(row, colQty, GridLine<1>::plainText(v));
            // Quantity and rate each work out the amount from the other: 4 at a rate of 25 gives
            // 100.
            FG->setNum(row, colAmount, v * FG->num(row, colRate));
        } else if (col == colRate) {
            FG->setNum(row, colRate, v);
            FG->setNum(row, colAmount, v * FG->num(row, colQty));
        } else if (col == colAmount) {
            // A typed amount works backwards and changes the rate, while the quantity stands: 120
            // for a quantity of 4 makes the rate 30.
            FG->setNum(row, colRate, v / FG->num(row, colQty));
            FG->setNum(row, colAmount, v);
        }
        QuotationTotal();
        if (col == colAmount)
            FG->setCurrentCell(row, colPrdCode);
        else
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

bool frmQuotation::lineCheck(int row)
{
    // A row without a product passes, so the cursor can leave the blank entry row.
    if (row < 1 || row >= FG->rows() || FG->textMatrix(row, colPrdId).trimmed().isEmpty())
        return true;
    if (FG->num(row, colAmount) > 0)
        return true;
    ui::MsgBox(QStringLiteral("Amount should not be zero."), ui::vbInformation, kValidationTitle);
    return false;
}

void frmQuotation::gridDeleteKey(int row, int col)
{
    // Delete acts on a line from its code or name cell. The entry row holds no product id, which
    // reads as 0, so it cannot be removed this way.
    if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
        return;
    removeLineAsked(row);
}

void frmQuotation::removeGridLine(int row)
{
    FG->removeLine(row);
    QuotationTotal();
}

// A unit chosen: the sales rate in that unit (an offer never goes out at
// the purchase rate).
bool frmQuotation::unitTaken(int row, int unitId, const QString& name)
{
    FG->setTextMatrix(row, colUnit, name);
    FG->setTextMatrix(row, colUnitId, QString::number(unitId));
    // The quantity is kept and not converted to the new unit, and a rate typed by hand gives way
    // to the looked-up one: a quantity of 10 at a new rate of 6 becomes 60.
    FG->setNum(row, colRate, salesRate(long(FG->num(row, colPrdId)), unitId));
    FG->setNum(row, colAmount, FG->num(row, colQty) * FG->num(row, colRate));
    QuotationTotal();
    return true;
}

// ---------------------------------------------------------------- terms

void frmQuotation::wireTerms()
{
    // The terms grid has handlers of its own, as the grid methods of this class work on the
    // product columns of FG. Both editors finish through termEnter and valueEnter, whichever way
    // Enter reaches them.
    fgTerm->addEditor(cmbTerm, [this] { return termEnter(); });
    fgTerm->addEditor(txtValue, [this] { return valueEnter(); });
    // Enter moves right, onto the hidden term id too, and from there back
    // to the term.
    fgTerm->onEnter = [this](int row, int col) {
        if (col >= colTermId)
            fgTerm->setCurrentCell(row, colTerm);
        else if (col == colValue)
            fgTerm->setCurrentCell(row, colTermId);
        else
            fgTerm->moveRight();
    };
    fgTerm->keyGuard = [this](int row, int col, int& key) {
        // A value needs its term first, because the pair is saved under the term's id.
        if (col == colValue && fgTerm->textMatrix(row, colTermId).trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please select the term first."), ui::vbInformation, kValidationTitle);
            fgTerm->setFocus();
            fgTerm->setCurrentCell(row, colTerm);
            return false;
        }
        // The value and the term list take the apostrophe as typed.
        if (key == '\'' && col == colValue) {
            // The editor is opened here with the key, so false tells the grid that nothing is left
            // to do for it.
            fgTerm->openTextEditor(txtValue, key);
            return false;
        }
        if (key == '\'' && col == colTerm) {
            // Marks the cell as still being edited. Left set from the cell before, the mark would
            // make termLeft ignore this text.
            fgTerm->setCellDone(false);
            fgTerm->openList(row, col, key);
            return false;
        }
        return true;
    };
    fgTerm->openList = [this](int row, int col, int key) {
        // Backspace on an empty cell has nothing to take away, so no editor opens.
        if (key == ui::KeyAsciiBack && fgTerm->textMatrix(row, col).isEmpty())
            return;
        if (col == colTerm) {
            fgTerm->openListEditor(cmbTerm, key);
            // Selects the term the row holds, or none for a blank row. This replaces the text of
            // the box, so a typed character has to be put in afterwards or it would be lost. Keys
            // up to the space, 32, leave the selected term standing.
            cmbTerm->setCurrentIndex(cmbTerm->findData(int(fgTerm->num(row, colTermId))));
            if (key > 32)
                cmbTerm->setEditText(QString(QChar(key)));
        } else if (col == colValue) {
            fgTerm->openTextEditor(txtValue, key);
        }
    };
    fgTerm->rowCheck = [this](int row) {
        // A row with a term must have a value before it is left; a row without a term, such as the
        // entry row, may be.
        if (row < 1 || row >= fgTerm->rows() || fgTerm->textMatrix(row, colTermId).trimmed().isEmpty()
            || !fgTerm->textMatrix(row, colValue).isEmpty())
            return true;
        ui::MsgBox(QStringLiteral("Value should not be blank."), ui::vbInformation, kValidationTitle);
        return false;
    };
    // Left without Enter, the term list takes its text as Enter does (the
    // cursor stays); the value editor drops what was typed.
    ui::onFocus(cmbTerm, {}, [this] { termLeft(); });
    ui::onFocus(txtValue, {}, [this] {
        // Nothing is dropped when Enter has already finished the cell, when the grid is holding
        // its editor open, or when the box is not showing.
        if (fgTerm->cellDone() || fgTerm->keepsEditor() || !txtValue->isVisible())
            return;
        txtValue->clear();
        txtValue->hide();
    });
    for (QWidget* editor : std::initializer_list<QWidget*>{cmbTerm, txtValue})
        ui::onKeyPress(editor, [this, editor](int& k) {
            if (k == ui::KeyAsciiEnter) {
                // Cleared so that the same Enter does not act a second time further on.
                k = 0;
                editor == cmbTerm ? termEnter() : valueEnter();
            }
        });
    connect(fgTerm, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        const int row = fgTerm->row();
        if (key != Qt::Key_Delete || !fgTerm->acceptsKeys() || fgTerm->col() != colTerm
            || fgTerm->num(row, colTermId) <= 0)
            return;
        // No is the default answer, so a stray Enter keeps the term.
        if (ui::MsgBox(QStringLiteral("Are you sure to delete the term?"),
                       ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
            == ui::vbYes)
            fgTerm->RemoveGridRow(row, fgTerm->rows() - 2, fgTerm->cols() - 1);
        fgTerm->setFocus();
    });
}

// An emptied term takes its row out; the entry row is only emptied.
void frmQuotation::clearTermRow(int row)
{
    if (row < fgTerm->rows() - 1) {
        fgTerm->RemoveGridRow(row, fgTerm->rows() - 2, fgTerm->cols() - 1);
    } else {
        // Begins at the term column, so the entry row keeps its serial number.
        for (int c = colTerm; c < kTermCols; ++c)
            fgTerm->setTextMatrix(row, c, QString());
    }
}

// The master's term of that name, letter case and outer blanks aside.
std::optional<int> frmQuotation::termIdOf(const QString& name)
{
    const db::Recordset rs = mst().query(
        QStringLiteral("Select TermId from TermMst where upper(trim(TermName)) = upper(trim(?))"), {name});
    if (rs.empty())
        return std::nullopt;
    // The query sets no order, so of several terms that match alike the first one returned is
    // taken.
    return rs[0].toInt();
}

void frmQuotation::fillTermRow(int row, const QString& name, int termId)
{
    // The name stays as it was typed, even where the master writes it differently. Since the id is
    // what gets saved, the master's spelling appears when the quotation is shown again.
    fgTerm->setTextMatrix(row, colTerm, name);
    fgTerm->setTextMatrix(row, colTermId, QString::number(termId));
    fgTerm->ensureEntryRow(colTermId);
}

void frmQuotation::showTermMissing(const QString& name)
{
    ui::MsgBox(QStringLiteral("The following term not found in master. ") + QStringLiteral("\r\n") + name,
               ui::vbInformation, QStringLiteral("Informative message"));
}

bool frmQuotation::termEnter()
{
    const int row = fgTerm->row();
    const QString typed = cmbTerm->currentText();
    // Set before the list is hidden: hiding it takes the focus away, and termLeft would otherwise
    // handle the same text again.
    fgTerm->setCellDone(true);
    if (typed.trimmed().isEmpty()) {
        clearTermRow(row);
        cmbTerm->hide();
        fgTerm->setFocus();
        return true;
    }
    const std::optional<int> id = termIdOf(typed);
    if (!id) {
        // The cell is not finished after all. The list stays open with the text in it, to be
        // corrected.
        fgTerm->setCellDone(false);
        showTermMissing(typed);
        return false;
    }
    fillTermRow(row, typed, *id);
    cmbTerm->hide();
    fgTerm->setFocus();
    fgTerm->setCurrentCell(row, colValue);
    return true;
}

void frmQuotation::termLeft()
{
    // Enter has already dealt with the text, or the grid is keeping the editor, or no list is
    // showing; in these cases the loss of focus means nothing.
    if (fgTerm->cellDone() || fgTerm->keepsEditor() || !cmbTerm->isVisible())
        return;
    const int row = fgTerm->row();
    const QString typed = cmbTerm->currentText();
    // Held while the text is being taken, because the message and the hiding below move the focus
    // again and could lead back here. It is released at the end for the next edit.
    fgTerm->setCellDone(true);
    if (typed.trimmed().isEmpty()) {
        clearTermRow(row);
    } else if (const std::optional<int> id = termIdOf(typed)) {
        fillTermRow(row, typed, *id);
    } else {
        // The row stays as it was.
        showTermMissing(typed);
    }
    cmbTerm->hide();
    fgTerm->setCellDone(false);
    // The terms grid takes the keyboard back once the focus the list lost has settled.
    QTimer::singleShot(0, fgTerm, [this] {
        if (fgTerm->isEnabled())
            fgTerm->setFocus();
    });
}

bool frmQuotation::valueEnter()
{
    const int row = fgTerm->row();
    fgTerm->setCellDone(true);
    // An empty box leaves the row's value as it was, so Enter alone cannot blank it.
    if (!txtValue->text().isEmpty())
        fgTerm->setTextMatrix(row, colValue, txtValue->text());
    txtValue->clear();
    txtValue->hide();
    fgTerm->setFocus();
    fgTerm->setCurrentCell(row, colTerm);
    return true;
}

namespace {
// Made while the program starts, before any window is asked for. Callers can then open the
// quotation by its name without knowing this class.
const app::RegisterWindow regQuotation(QStringLiteral("frmQuotation"), [](QWidget* p) { return new frmQuotation(p); });
} // namespace

} // namespace vv::entries::trading
