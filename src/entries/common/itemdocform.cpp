// The item windows' grid plumbing: the grid with its unit and tax-type lists
// and their Enter, the Delete key's common part, the cell being typed taken
// before a command, and the header fields every kind shows and gathers.

#include "entries/common/itemdocform.h"
#include "entries/common/productnamelist.h"

#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/batchpicker.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "masters/products/FrmPrdSelect.h"
#include "services/batches/batches.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/itemdocs/numbering.h"
#include "services/stock/issuecheck.h"
#include "services/units/units.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::entries {

ItemDocForm::ItemDocForm(QWidget* parent) : ItemDocWindow(parent) {}

ItemDocForm::~ItemDocForm() = default;

// ---------------------------------------------------------------- clearing

void ItemDocForm::clearInputs()
{
    // The line edits inside combo boxes, date boxes and the grid are parts of those widgets, so
    // they are left to their owners: combo boxes are reset in the next loop and the grid by
    // resetLines().
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        QWidget* p = e->parentWidget();
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QDateEdit*>(p) || (FG && (p == FG || FG->isEditor(e))))
            continue;
        if (rules.clearKeepsNumber && (e == TxtDocPrefix || e == TxtDocNo))
            continue;
        e->clear();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        if (FG && FG->isEditor(c))
            continue;
        // Index -1 leaves no entry chosen but keeps the list filled. An editable box may still
        // hold typed text that matches no entry, so its text is emptied separately.
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
    // The ids the header boxes hold go with their text: a document started
    // after another must not inherit its party, area or salesman.
    for (QWidget* w : std::initializer_list<QWidget*>{TxtParty, rules.headerGodown ? CboGdn : nullptr, CboCost, CboArea,
                                                      TxtSalCode, TxtOrderNo})
        if (w)
            setTagId(w, 0);
    if (ChkUpStk)
        ChkUpStk->setChecked(false);
    footer->clearAll();
    FG->resetLines();
    // Runs last, so whatever this step puts into the boxes is not wiped by the clearing above.
    inputsCleared();
}

// ---------------------------------------------------------------- header shown and gathered

void ItemDocForm::showHeader(const itemdocs::ItemDoc& d)
{
    TxtDocPrefix->setText(d.DocPref);
    // A number of 0 or less shows as an empty box, and gatherHeader() reads an empty box back as
    // 0.
    TxtDocNo->setText(d.DocNo > 0 ? QString::number(d.DocNo) : QString());
    DTPDate->setValue(d.DocDate);
    dtBillDate = d.DocDate;
    TxtDueDays->setText(d.DueDays);
    // DueDays is text read by its leading number: "30" on a document of 1 April gives 1 May, and
    // an empty text counts as 0, so the due date is then the document date.
    DTPDueDate->setValue(d.DocDate.addDays(qint64(db::leadingNumber(d.DueDays))));
    if (dispatch) {
        dispatch->show(d);
    } else if (TxtOrderNo) {
        TxtOrderNo->setText(d.PONo);
        DTPOrderDate->setValue(d.PODate);
    }
    // The pair numbers are a fixed order shared with gatherHeader() and endShownLines(): 0
    // discount, 1 tax, 2 other additions, 3 other deductions, 4 TOT. Changing one place alone
    // would store or add a charge under the wrong head.
    footer->setPair(0, d.DiscRate, d.DiscVal);
    footer->setPair(1, d.STaxRate, d.STaxVal);
    footer->setPair(2, d.AddOthRate, d.AddOthVal);
    footer->setPair(3, d.LessOthRate, d.LessOthVal);
    footer->setPair(4, d.TOTRate, d.TOTVal);
    footer->setFigure(QStringLiteral("LblRound"), d.RoundUp);
    // The tag holds the id that gatherHeader() reads back; the selection in the list is what the
    // user sees.
    setTagId(CboCost, d.CostId);
    selectById(CboCost, d.CostId);
    if (txtRmk)
        txtRmk->setText(d.DocRmk);
    // Stored as text: "2" is ticked and anything else unticked. gatherHeader() writes "2" or "1".
    if (ChkUpStk)
        ChkUpStk->setChecked(d.UpStk.trimmed() == QLatin1String("2"));
}

void ItemDocForm::gatherHeader(itemdocs::ItemDoc& d) const
{
    const Context& c = ctx();
    // An edited document carries over the ids of the copy last shown. A new bill skips this even
    // when an earlier document is still held in m_shown, so it does not claim that document's ids.
    if (!blnNewBill && m_shown) {
        d.SPId = m_shown->SPId;
        d.heldSF1Id = m_shown->heldSF1Id;
        d.heldFile1Id = m_shown->heldFile1Id;
        d.heldLink1Id = m_shown->heldLink1Id;
        d.heldLink2Id = m_shown->heldLink2Id;
        d.formerAct1Id = m_shown->formerAct1Id;
    }
    d.DocPref = TxtDocPrefix->text();
    d.DocNo = TxtDocNo->text().trimmed().toLongLong();
    d.NewId = c.gNewId;
    d.OldId = c.gYearId;
    d.SttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    d.LocId = c.gLocId;
    d.DocId = docId();
    d.DocDate = DTPDate->value();
    const qint64 party = tagId(TxtParty);
    // A cash document is booked to account 1 while CNTId still keeps the chosen party: cash with
    // party 57 gives Act1Id 1 and CNTId 57, and otherwise both are 57.
    d.Act1Id = cashChosen() ? 1 : party;
    d.CNTId = party;
    // 0 when the window has no godown in its header; the lines then have to bring their own.
    d.GdnId = rules.headerGodown && CboGdn ? tagId(CboGdn) : 0;
    d.SManId = TxtSalCode ? tagId(TxtSalCode) : 0;
    d.DueDays = TxtDueDays->text();
    if (dispatch) {
        dispatch->gather(d);
    } else if (TxtOrderNo) {
        d.PONo = TxtOrderNo->text();
        d.PODate = DTPOrderDate->value();
    }
    d.DiscRate = footer->rate(0);
    d.DiscVal = footer->value(0);
    d.STaxRate = footer->rate(1);
    d.STaxVal = footer->value(1);
    d.AddOthRate = footer->rate(2);
    d.AddOthVal = footer->value(2);
    d.LessOthRate = footer->rate(3);
    d.LessOthVal = footer->value(3);
    d.TOTRate = footer->rate(4);
    d.TOTVal = footer->value(4);
    d.RoundUp = footer->figure(QStringLiteral("LblRound"));
    if (txtRmk)
        d.DocRmk = txtRmk->text();
    d.UpStk = ChkUpStk && ChkUpStk->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.UserId = c.gUserId;
    d.CostId = tagId(CboCost);
    // The net is taken as the footer shows it and is not worked out here, so the footer's totals
    // must be up to date before the header is gathered.
    d.netAmount = footer->figure(QStringLiteral("LblRndNet"));
}

void ItemDocForm::beginShownLines()
{
    // The keys tie rows to the stored lines of the former document, so they go along with its
    // rows. One row, the heading, remains, and the first stored line therefore lands in row 1.
    FG->clearRowKeys();
    FG->setRows(1);
}

// The footer is not worked out again here: the stored charges are shown.
void ItemDocForm::endShownLines(double gross)
{
    // Adds the empty entry row below the lines and numbers it. With three lines the grid goes from
    // 4 rows to 5, which is why loops over the filled lines stop at rows() - 2.
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, 0, QString::number(last));
    footer->setFigure(QStringLiteral("LblGross"), gross);
    // Discount and other deductions are taken off, the other three charges added. Gross 1000,
    // discount 100, tax 50.60, additions 20, deductions 10 and TOT 5 give 965.60; a stored
    // rounding of 0.40 then makes the rounded net 966.
    const double net = gross - footer->value(0) + footer->value(1) + footer->value(2) - footer->value(3)
                       + footer->value(4);
    footer->setFigure(QStringLiteral("LblNet"), net);
    footer->setFigure(QStringLiteral("LblRndNet"), net + footer->figure(QStringLiteral("LblRound")));
}

void ItemDocForm::showStoredLines(const itemdocs::ItemDoc& d, const StoredLineStep& fill, FreeGoodsAt freeGoods,
                                  const QString& errorLabel, const StoredLineStep& placed)
{
    const int totCol = col("colTotAmt"), qtyCol = col("colQty"), mrpCol = col("colMRP"), freeCol = col("colFreeQty"),
              profitCol = col("colProfit");
    // Free goods are valued at the billed rate or at the MRP, as the window asks: 3 free pieces at
    // 12.50 add 37.50. With FreeGoodsAt::None the rate column is looked up but not used.
    const int freeRateCol = freeGoods == FreeGoodsAt::Rate ? col("colActRate") : mrpCol;
    double gross = 0, totFG = 0, totMRP = 0, profit = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        // Each step on its own: a failing one leaves only its cells.
        step(errorLabel, [&] { showStoredLine(row, x); });
        // Has to come after showStoredLine() and before the sums: showStoredLine() does not write
        // colTotAmt or colProfit, so the gross and the profit depend on fill having put them into
        // the row.
        step(errorLabel, [&] { fill(row, x); });
        gross += FG->num(row, totCol);
        // The footer is brought up to date line by line, so if a later line fails, the totals
        // shown still match the lines placed so far.
        footer->setFigure(QStringLiteral("LblGross"), gross);
        if (freeGoods != FreeGoodsAt::None) {
            totFG += FG->num(row, freeCol) * FG->num(row, freeRateCol);
            footer->setFigure(QStringLiteral("LblTotFG"), totFG);
        }
        totMRP += FG->num(row, qtyCol) * FG->num(row, mrpCol);
        footer->setFigure(QStringLiteral("LblTotMRP"), totMRP);
        if (profitCol >= 0) {
            profit += FG->num(row, profitCol);
            footer->setFigure(QStringLiteral("LblNetPrft"), profit);
        }
        // Optional. It runs when the footer's running totals already include this line.
        if (placed)
            placed(row, x);
    }
    endShownLines(gross);
}

// ---------------------------------------------------------------- loading

void ItemDocForm::showEvent(QShowEvent* event)
{
    ItemDocWindow::showEvent(event);
    // Called on each show event; Load() itself sees to it that the work is done once.
    Load();
}

void ItemDocForm::Load()
{
    if (m_loaded)
        return;
    // Set before the loading starts, so a show event raised while loadForm() runs does not load a
    // second time. Hiding and showing the window again keeps what it holds for the same reason.
    m_loaded = true;
    loadForm();
    commandsLastInTabOrder();
}

void ItemDocForm::loadForm()
{
    // Keeps m_loading true for the length of this function. The destructor resets it on an early
    // exit by an exception too, so the window cannot stay marked as loading, and it also lets the
    // cost and godown notice appear again.
    struct Loading {
        explicit Loading(ItemDocForm& f) : form(f) { form.m_loading = true; }
        ~Loading()
        {
            form.m_loading = false;
            form.m_costGdnNoticed = false;
        }
        ItemDocForm& form;
    } loading(*this);
    loadSettings();
    step(rules.setPropLabel, [this] { SetProp(); });
    // The lists are filled before clearInputs(): Qt selects the first item added to an empty combo
    // box, and the clearing takes that choice back.
    step(rules.populatingLabel, [this] { FillLists(); });
    clearInputs();
    clearDocument();
    applyCustomisation();
    // Nothing is typed while the window loads (a kind may start a new document).
    step(rules.loadingLabel, [this] { showHanded(false); });
}

QString ItemDocForm::formOptions(const QString& formName, const QString& errorLabel) const
{
    const Context& c = ctx();
    QString ext1;
    try {
        // The stored name is trimmed and upper-cased while the given one is only upper-cased, so
        // formName must come without surrounding blanks. No matching row, or a failing query once
        // it has been reported, gives empty options.
        const db::Recordset rs = c.gCnSet->query(
            QStringLiteral("Select Ext1 from FormDef where upper(trim(FormName)) = ? and NewId = ? and OldId = ?"),
            {formName.toUpper(), c.gNewId, c.gYearId});
        if (!rs.empty())
            ext1 = rs[0].toString();
    } catch (...) {
        trapped(errorLabel, rules.settingsTitle.isEmpty() ? rules.errorTitle : rules.settingsTitle);
    }
    return ext1;
}

int ItemDocForm::optionDigit(const QString& options, int position)
{
    // Positions count from 1. In "201" position 1 gives 2 and position 2 gives 0; position 4 lies
    // past the end and also gives 0, so a short or empty option text reads as options not set.
    const QString c = options.mid(position - 1, 1);
    return c.isEmpty() ? 0 : int(db::leadingNumber(c));
}

// ---------------------------------------------------------------- products and lines

bool ItemDocForm::productCodeCleared(int row, const QString& text)
{
    // False means there is a code to look up and the caller goes on; true means the clearing has
    // been dealt with here.
    if (!text.trimmed().isEmpty())
        return false;
    FG->setTextMatrix(row, col("colPrdCode"), QString());
    FG->setTextMatrix(row, col("colPrdName"), QString());
    FG->setTextMatrix(row, col("colPrdId"), QString());
    // The last row is the entry row: it is emptied but stays, since the grid needs a row to type
    // the next product in.
    if (row < FG->rows() - 1)
        removeGridLine(row);
    return true;
}

std::optional<ProductPick> ItemDocForm::productOfCode(const QString& code)
{
    // Case and surrounding blanks do not matter, and if several products share a code the one with
    // the lowest PrdId is taken. The left join keeps a product whose unit is missing; its unit
    // name is then empty.
    const db::Recordset rs = ctx().gCnMst->query(
        QStringLiteral("Select p.PrdId, p.PrdName, p.PrdUnit1Id, p.PrdNoCtrl, p.PrdCode, u.UnitSName from PrdMst p "
                       "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.NewId = ? and "
                       "upper(trim(p.PrdCode)) = upper(trim(?)) order by p.PrdId"),
        {ctx().gNewId, code});
    if (rs.empty() || rs[0].toInt() < 1) {
        ui::MsgBox(QStringLiteral("There is no product with this code!"), ui::vbInformation, kValidationTitle);
        return std::nullopt;
    }
    ProductPick p;
    p.prdId = long(rs[0].toInt());
    p.name = rs[1].toString();
    p.unitId = int(rs[2].toInt());
    p.batchCtrl = rs[3].toString().trimmed();
    p.code = rs[4].toString();
    p.unitName = rs[5].toString();
    return p;
}

std::optional<ProductPick> ItemDocForm::productFromList(int row, int keyAscii)
{
    // One list serves all windows, so its text, owner and grid must be set before each showing, or
    // it would still point at the window that used it last.
    auto* list = masters::products::FrmPrdSelect::shared();
    list->txtPrd->setText(masters::products::FrmPrdSelect::seedText(keyAscii, FG->textMatrix(row, col("colPrdName"))));
    list->frmMe = this;
    list->fgMe = FG;
    list->showModal();
    modalShown();
    // An empty text on return means the product was cleared, and the line goes with it unless it
    // is the entry row. A text without an id, tested further down, means nothing was chosen and
    // leaves the row as it was. Callers get nullopt in both cases.
    if (list->txtPrd->text().isEmpty()) {
        FG->setTextMatrix(row, col("colPrdId"), QString());
        FG->setTextMatrix(row, col("colPrdName"), QString());
        if (row < FG->rows() - 1)
            removeGridLine(row);
        return std::nullopt;
    }
    ProductPick p;
    p.prdId = list->txtPrdId->text().toLong();
    if (p.prdId == 0)
        return std::nullopt;
    p.name = list->txtPrd->text();
    p.code = list->TxtPrdCode->text();
    p.unitId = list->TxtUnit1->text().toInt();
    p.batchCtrl = list->TxtNoCtl->text().trimmed();
    // The list hands back the unit's id only, so the short name for the grid is looked up here.
    const db::Recordset u =
        ctx().gCnMst->query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {p.unitId});
    p.unitName = u.empty() ? QString() : u[0].toString();
    return p;
}

// The quiet look-up: unlike productOfCode() it shows no message when the product is missing, so
// the caller has to deal with nullopt.
std::optional<ProductPick> ItemDocForm::productById(long prdId)
{
    const db::Recordset rs = ctx().gCnMst->query(
        QStringLiteral("Select p.PrdName, p.PrdCode, p.PrdUnit1Id, p.PrdNoCtrl, u.UnitSName from PrdMst p "
                       "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
        {qint64(prdId)});
    if (rs.empty())
        return std::nullopt;
    ProductPick p;
    p.prdId = prdId;
    p.name = rs[0].toString();
    p.code = rs[1].toString();
    p.unitId = int(rs[2].toInt());
    p.batchCtrl = rs[3].toString().trimmed();
    p.unitName = rs[4].toString();
    return p;
}

bool ItemDocForm::deleteProductAsked()
{
    // No is the default button, so an Enter pressed without reading deletes nothing.
    return ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                      ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
           == ui::vbYes;
}

bool ItemDocForm::productByCode(int row, const QString& text)
{
    return takeProductCode(row, text, rules.productCodeLabel, [&](const ProductPick& p) {
        if (placePicked(row, p, true)) {
            // With productCodeAsStored, typing ab1 for a product stored as AB1 leaves AB1 in the
            // cell; otherwise the text stays as typed.
            FG->setTextMatrix(row, col("colPrdCode"), rules.productCodeAsStored ? p.code : text);
            if (!rules.productCodeStays)
                FG->moveRight();
        } else {
            // The product was not placed, so the typed code is emptied for another try and the
            // cursor stays in the cell.
            FG->txtGrid->clear();
        }
    });
}

void ItemDocForm::productByList(int keyAscii)
{
    try {
        // Remembered before the modal list opens, so that the choice goes into the row the list
        // was opened from.
        const int row = FG->row();
        const std::optional<ProductPick> p = productFromList(row, keyAscii);
        if (!p)
            return;
        if (placePicked(row, *p, false)) {
            // moveRight() starts from the current cell, so the cursor is put on the name column
            // first.
            FG->setCurrentCell(row, col("colPrdName"));
            FG->moveRight();
        }
        FG->setFocus();
    } catch (...) {
        trapped(rules.productListLabel);
    }
}

void ItemDocForm::openLineList(int row, int c, int key)
{
    if (c == col("colPrdName"))
        productByList(key);
    else if (c == col("colUnit")) {
        // The unit list belongs to one product and is rebuilt each time it opens. This must
        // precede the preselection below, which searches the list's entries; a unit that is not
        // among them gives -1, that is, no choice.
        FillUnitCombo(long(FG->num(row, col("colPrdId"))));
        if (rules.listsOpenOnLine)
            CboUnit1->setCurrentIndex(CboUnit1->findData(int(FG->num(row, col("colUnitId")))));
        FG->openListEditor(CboUnit1, key);
    } else if (c == col("colTaxType")) {
        if (rules.listsOpenOnLine)
            cboTaxType->setCurrentIndex(cboTaxType->findData(int(FG->num(row, col("colTaxTypeId")))));
        FG->openListEditor(cboTaxType, key);
    }
}

// ---------------------------------------------------------------- loading and reset steps

void ItemDocForm::taxPositionNotice(int taxPos, const QString& optionsPage)
{
    if (taxPos <= 0)
        ui::MsgBox(QStringLiteral("You had not defined where you want tax, in footer or in products.")
                       + QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select '") + optionsPage
                       + QStringLiteral("'"),
                   ui::vbInformation, QStringLiteral("Informative message"));
}

void ItemDocForm::nameGridColumns(std::vector<QString> names)
{
    // col() finds columns by these names, so they must be set before anything looks up a column.
    FG->setColumnNames(std::move(names));
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    // Rows are made at least as tall as a combo box, measured on the shared product list in pixels
    // and converted because the grid counts in twips.
    FG->setRowHeightMin(ui::pixelsToTwips(masters::products::FrmPrdSelect::shared()->cmbPrd->sizeHint().height()));
}

void ItemDocForm::clearList(QComboBox* c) { c->clear(); }

// The code is stored as the item's data, which is what the findData() and currentData() calls in
// this class compare and read.
void ItemDocForm::addListItem(QComboBox* c, const QString& name, int code) { c->addItem(name, code); }

void ItemDocForm::chooseListItem(QComboBox* c, int index) { c->setCurrentIndex(index); }

void ItemDocForm::hideGridEditors()
{
    FG->hideEditors();
    CboUnit1->hide();
    cboTaxType->hide();
}

void ItemDocForm::clearParty()
{
    // The id must go together with the text: gatherHeader() takes the party from this tag alone,
    // so a leftover id would be stored under an empty box.
    setTagId(TxtParty, 0);
    CmbParty->setEditText(QString());
}

void ItemDocForm::showFooterTax(bool shown)
{
    // Pair 1 of the footer is the tax. Only the visibility changes here; the figures in the boxes
    // are not cleared.
    for (QWidget* w : std::initializer_list<QWidget*>{CboTax, footer->rateBox(1), footer->valueBox(1)})
        w->setVisible(shown);
}

void ItemDocForm::defaultPrefixInto(const QString& errorLabel)
{
    // Wrapped in a step, so a look-up that fails is reported under errorLabel and leaves the
    // prefix box as it was.
    step(errorLabel, [this] {
        const Context& c = ctx();
        TxtDocPrefix->setText(itemdocs::defaultPrefix(*c.gCnYear, {c.gNewId, c.gYearId, docId()}));
    });
}

void ItemDocForm::showFooterTaxType(const itemdocs::ItemDoc& d)
{
    // The first entry is the fallback and stays chosen when the stored tax type is not in the
    // list.
    CboTax->setCurrentIndex(0);
    if (const int ti = CboTax->findData(int(db::leadingNumber(d.STaxType))); ti >= 0)
        CboTax->setCurrentIndex(ti);
}

void ItemDocForm::showGodown(qint64 gdnId)
{
    setTagId(CboGdn, gdnId);
    selectById(CboGdn, gdnId);
}

void ItemDocForm::stateApplied(DocState state)
{
    // Keys are taken in the New and Edit states alone, the same two in which holdsTypedWork()
    // looks for lines. The state can be applied before buildGrid() has made the grid, hence the
    // test.
    if (FG)
        FG->setAcceptsKeys(state == DocState::New || state == DocState::Edit);
}

QGridLayout* ItemDocForm::addDispatchHeader(bool godownPerLine)
{
    // The order of these calls is the order on screen, since each part is appended to the window's
    // body.
    addDateRow(false);
    numberRow()->addStretch();
    QGridLayout* head = addPartyHeader(godownPerLine);
    addDispatchBoxes();
    return head;
}

QGridLayout* ItemDocForm::addPartyHeader(bool godownPerLine)
{
    auto* head = new QGridLayout;
    body()->addLayout(head);
    addPartyRow(head, QStringLiteral("DueDays"), QStringLiteral("DueDate"));
    // With a godown on each line no header box is made, so code that touches CboGdn must depend on
    // rules.headerGodown or test the pointer.
    if (!godownPerLine)
        CboGdn = comboBox("CboGdn");
    CboCost = comboBox("CboCost");
    return head;
}

void ItemDocForm::addDispatchBoxes()
{
    dispatch = new DispatchFields(this);
    dispatch->buildBoxes();
    // The order boxes belong to the dispatch fields and are only pointed to here, so code that
    // works on TxtOrderNo reaches the same box. showHeader() and gatherHeader() test dispatch
    // first and handle these two directly only in windows without it.
    TxtOrderNo = dispatch->TxtOrderNo;
    DTPOrderDate = dispatch->DTPOrderDate;
}

ItemDocForm::FooterRow ItemDocForm::addFooterRow()
{
    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    auto* left = new QGridLayout;
    foot->addLayout(left);
    return {foot, left};
}

ItemDocForm::FooterRow ItemDocForm::addNarrationFreight(bool footerTaxList)
{
    const FooterRow foot = addFooterRow();
    txtRmk = lineBox("txtRmk");
    // The freight boxes must exist before placeBoxes() below puts them into the layout, and
    // dispatch itself must already have been made by addDispatchBoxes().
    dispatch->buildFreight();
    if (footerTaxList)
        CboTax = comboBox("CboTax", false);
    placeBoxes(foot.left,
               {{txtRmk, QStringLiteral("Narration")},
                {dispatch->CmbFrieghtType, QStringLiteral("Frieght Type")},
                {dispatch->TxtFrieghtValue, QStringLiteral("Frieght Value")}},
               0, 1);
    return foot;
}

void ItemDocForm::placeBoxes(QGridLayout* grid, const std::vector<PlacedBox>& boxes, int firstRow, int perRow)
{
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Each box takes two grid columns, its label and itself. With firstRow 0 and two per row,
        // the fourth box (i = 3) gets row 1, its label in column 2 and the box in column 3. perRow
        // must not be 0.
        const int r = firstRow + int(i) / perRow, c = (int(i) % perRow) * 2;
        grid->addWidget(labelled(boxes[i].box, boxes[i].caption), r, c);
        if (boxes[i].holder)
            grid->addLayout(boxes[i].holder, r, c + 1);
        else
            grid->addWidget(boxes[i].box, r, c + 1);
    }
}

bool ItemDocForm::cellOpen(int row, int c) const
{
    // On a batch-controlled line the batch number and expiry come from the chosen batch and are
    // not typed. This asks the row itself, because the column kinds tested below hold for the
    // whole grid.
    if ((c == col("colBatchNo") || c == col("colExpiry")) && FG->textMatrix(row, col("colBatchCtrl")) == QLatin1String("1"))
        return false;
    const int kind = FG->colKind(c);
    return kind != ItemGrid::KindLocked && kind != ItemGrid::KindNone;
}

bool ItemDocForm::refuseCell(const QString& text, int icon, const QString& title)
{
    ui::MsgBox(text, icon, title);
    FG->setFocus();
    // The result is a constant false, so that a guard can show its message and refuse in a single
    // return.
    return false;
}

bool ItemDocForm::godownGuard(qint64 godown)
{
    if (godown != 0)
        return true;
    ui::MsgBox(QStringLiteral("Please select Godown."), ui::vbInformation, QStringLiteral("Message"));
    focusIfShown(CboGdn);
    return false;
}

bool ItemDocForm::figuresGuard(int row, int c, int qtyFrom, int amountFrom, int netFrom)
{
    // Each check applies from its first column onwards, and a negative first column switches it
    // off. With qtyFrom 5, a zero quantity passes in column 4 and is refused in column 5 and to
    // its right.
    const auto from = [c](int first) { return first >= 0 && c >= first; };
    if (from(qtyFrom) && FG->num(row, col("colQty")) == 0)
        return refuseCell(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    const double amount = FG->num(row, col("colAmount"));
    if (from(amountFrom) && amount == 0)
        return refuseCell(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    // Refuses a line that the discount brings to nothing, such as an amount of 200 with a discount
    // of 200.
    if (from(netFrom) && amount - FG->num(row, col("colDiscVal")) == 0)
        return refuseCell(QStringLiteral("Amount and Discount can not be same."), ui::vbExclamation,
                          kValidationCaption);
    return true;
}

void ItemDocForm::setBatchKinds(bool batchControlled)
{
    // The kind applies to the whole column while batch control belongs to a product, so this has
    // to be called again when work moves to a line of the other sort.
    FG->setColKind(col("colBatchNo"), batchControlled ? ItemGrid::KindLocked : ItemGrid::KindText);
    FG->setColKind(col("colExpiry"), batchControlled ? ItemGrid::KindLocked : ItemGrid::KindDate);
}

const services::units::UnitConverter& ItemDocForm::unitsFor(long prdId)
{
    // One converter is made per product and then reused. The reference returned stays good until
    // forgetUnits() empties the store, so it should not be kept beyond that.
    auto it = m_units.find(prdId);
    if (it == m_units.end())
        it = m_units.emplace(prdId, std::make_unique<services::units::UnitConverter>(*ctx().gCnMst, ctx().gNewId, prdId))
                 .first;
    return *it->second;
}

void ItemDocForm::forgetUnits() { m_units.clear(); }

double ItemDocForm::storedBatchBalance(qint64 spId, qint64 batch, qint64 godown) const
{
    // No batch chosen means nothing to count, and no query is run.
    if (batch <= 0)
        return 0;
    const Context& c = ctx();
    const services::batches::BatchScope scope{c.gNewId, c.gYearId, int(godown), c.gLocId, 0};
    double bal = services::batches::batchBalance(*c.gCnYear, *c.gCnMst, scope, long(batch), services::PosKind::Closing,
                                                 c.gFinYrTo)
                     .balance();
    // What this document takes of the batch in that godown is there for it.
    const db::Recordset own = c.gCnYear->query(
        QStringLiteral("Select total(BasQty) from PrdEntDet where SpId = ? and PrdEntId = ? and GdnId = ? and +DocId = ?"),
        {spId, batch, godown, docId()});
    // If 40 came in and this document already takes 15, the balance reads 25; adding the 15 back
    // gives the 40 that the document may use when it is edited. With no matching row total() gives
    // 0 rather than null, so the balance is unchanged.
    if (!own.empty())
        bal += own[0].toDouble();
    return bal;
}

std::optional<services::stock::IssueCheckOutcome>
ItemDocForm::batchIssueRefusal(const std::function<qint64(int row)>& lineGodown, bool skipNoGodown)
{
    const Context& c = ctx();
    services::stock::IssueCheckInput in;
    in.mode = services::stock::IssueCheckInput::Mode::Return;
    in.companyId = c.gNewId;
    in.yearId = c.gYearId;
    in.docId = docId();
    // A new bill passes 0, as it has no stored lines of its own to be told apart from other
    // issues.
    in.spId = blnNewBill ? 0 : long(lngTrnId);
    in.billDate = DTPDate->value();
    in.yearEnd = c.gFinYrTo;
    in.godownId = rules.headerGodown ? int(tagId(CboGdn)) : 0;
    in.locationId = c.gLocId;
    // Row 0 is the heading and the last row is the empty entry row, so the lines are 1 to rows() -
    // 2. Lines without batch control are left out, and with skipNoGodown also those that have no
    // godown yet.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->textMatrix(r, col("colBatchCtrl")) != QLatin1String("1") || (skipNoGodown && lineGodown(r) <= 0))
            continue;
        // The grid row goes in as the line's number, which lets batchLineChecks() match the
        // outcome to the row it is about.
        services::stock::IssueCheckLine x{r,
                                          FG->textMatrix(r, col("colPrdName")),
                                          FG->textMatrix(r, col("colBatchNo")),
                                          long(FG->num(r, col("colPrdId"))),
                                          long(FG->num(r, col("colPrdEntId"))),
                                          int(FG->num(r, col("colUnitId"))),
                                          FG->num(r, col("colQty")),
                                          0,
                                          true};
        x.godownId = int(lineGodown(r));
        in.lines.push_back(x);
    }
    if (in.lines.empty())
        return std::nullopt;
    services::stock::IssueCheck check(*c.gCnYear, *c.gCnMst, in);
    // The lines are checked together and only the first outcome is asked for; its text and buttons
    // are not shown here but handed to the caller.
    const services::stock::IssueCheckOutcome o = check.next();
    if (o.kind == services::stock::IssueCheckOutcome::Kind::Pass)
        return std::nullopt;
    return o;
}

bool ItemDocForm::batchLineChecks(int r, const std::optional<services::stock::IssueCheckOutcome>& refusal)
{
    const int batchCtrl = col("colBatchCtrl"), batchId = col("colPrdEntId");
    // Batches are compared by their id, not by the text shown, and against lines above as well as
    // below. If rows 2 and 5 hold the same batch, checking either one refuses it.
    for (int o = 1; o <= FG->rows() - 2; ++o)
        if (o != r && FG->textMatrix(o, batchCtrl) == QLatin1String("1") && FG->num(o, batchId) == FG->num(r, batchId)) {
            ui::MsgBox(QStringLiteral("Product with same Batch no & Expiry date."), ui::vbInformation,
                       kValidationCaption);
            focusLine(r);
            return false;
        }
    // The stock check has been run once for the whole document, so its message appears only when
    // the row it names is being checked.
    if (refusal && refusal->row == r) {
        ui::MsgBox(refusal->text, refusal->buttons, refusal->title);
        focusLine(r);
        return false;
    }
    return true;
}

void ItemDocForm::roundingNotice(const QString& message) { ui::MsgBox(message); }

void ItemDocForm::removeLineAsked(int row)
{
    if (deleteProductAsked())
        removeGridLine(row);
    FG->setFocus();
}

void ItemDocForm::showRefusal(const QString& message, int icon, const QString& title)
{
    if (!message.isEmpty())
        ui::MsgBox(message, icon, title);
}

itemdocs::ItemLine ItemDocForm::gatherLine(int row) const
{
    // A column the grid does not have reads as 0 or as empty text, which lets windows with
    // different columns share this one function.
    auto num = [this, row](const char* name) {
        const int c = col(name);
        return c < 0 ? 0.0 : FG->num(row, c);
    };
    auto text = [this, row](const char* name) {
        const int c = col(name);
        return c < 0 ? QString() : FG->textMatrix(row, c);
    };
    itemdocs::ItemLine x;
    x.SrNo = int(num("colSrNo"));
    x.PrdId = qint64(num("colPrdId"));
    x.Qty = num("colQty");
    x.UnitId = int(num("colUnitId"));
    // The rate billed at; a grid that keeps the rate as typed apart stores that too.
    if (col("colActRate") >= 0) {
        // With both columns present, Rate takes the billed rate and Qty4 the typed one.
        // showStoredLine() relies on the same use of Qty4 when it puts the two back.
        x.Rate = num("colActRate");
        x.Qty4 = num("colRate");
    } else {
        x.Rate = num("colRate");
    }
    x.MRPRate = num("colMRP");
    x.Disc1Rate = num("colDiscRate");
    x.Disc1Val = num("colDiscVal");
    x.ExRate = num("colTaxRate");
    x.ExPUnit = num("colTaxVal");
    // The batch number is kept in RgEntNo and the expiry in RgPgNo, in spite of their names. The
    // expiry is parsed and written out again, so that it is stored in one form however it was
    // typed.
    x.RgEntNo = text("colBatchNo");
    x.RgPgNo = ItemGrid::dateText(services::batches::parseExpiry(text("colExpiry")));
    x.Qty1 = num("colFreeQty");
    x.PrdEntId = qint64(num("colPrdEntId"));
    x.batchCtrl = text("colBatchCtrl").trimmed() == QLatin1String("1");
    return x;
}

void ItemDocForm::showStoredLine(int row, const itemdocs::ItemLine& x)
{
    // A look-up that fails says so and leaves only its own cells empty.
    db::Recordset p, u;
    step(QStringLiteral("Displaying "), [&] {
        p = ctx().gCnMst->query(QStringLiteral("Select PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId = ?"),
                                {x.PrdId});
    });
    step(QStringLiteral("Displaying "),
         [&] { u = ctx().gCnMst->query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {x.UnitId}); });
    auto put = [this, row](const char* name, const QString& text) {
        // Columns the grid lacks are passed over, the counterpart of the zero and empty readings
        // in gatherLine().
        if (const int c = col(name); c >= 0)
            FG->setTextMatrix(row, c, text);
    };
    put("colSrNo", db::Value(x.SrNo).toString());
    put("colPrdCode", p.empty() ? QString() : p[0].toString());
    put("colPrdName", p.empty() ? QString() : p[1].toString());
    put("colBatchCtrl", p.empty() ? QString() : p[2].toString().trimmed());
    put("colBatchNo", x.RgEntNo);
    put("colExpiry", ItemGrid::dateText(services::batches::parseExpiry(x.RgPgNo)));
    put("colPrdId", db::Value(x.PrdId).toString());
    put("colUnitId", db::Value(x.UnitId).toString());
    put("colUnit", u.empty() ? QString() : u[0].toString());
    put("colQty", db::Value(x.Qty).toString());
    put("colFreeQty", db::Value(x.Qty1).toString());
    put("colMRP", FmtNum(x.MRPRate, 2));
    // A grid that keeps the rate as typed apart shows it, and the rate billed at beside it.
    const bool typedRate = col("colActRate") >= 0;
    put("colActRate", FmtNum(x.Rate, 2));
    // A line typed at 100 and billed at 95 shows 100 here and 95 in colActRate. A line with 0 in
    // Qty4 has no typed rate stored, so the billed one is shown.
    put("colRate", FmtNum(typedRate && x.Qty4 != 0 ? x.Qty4 : x.Rate, 2));
    // Worked out again from quantity and billed rate, not read from the stored line: 3 at 12.50
    // shows 37.50.
    put("colAmount", FmtNum(x.Qty * x.Rate, 2));
    put("colDiscRate", FmtNum(x.Disc1Rate, 2));
    // The key ties the row to its stored line, and storedLine() finds the line again by it even
    // after rows above have been removed.
    FG->setRowKey(row, x.SpDetId);
}

const itemdocs::ItemLine* ItemDocForm::storedLine(int row) const
{
    const qint64 key = FG->rowKey(row);
    // Key 0 marks a row that did not come from the stored document, such as one added while
    // editing.
    if (blnNewBill || !m_shown || key == 0)
        return nullptr;
    const int prdCol = col("colPrdId");
    // The product must still be the stored one: if another product was put into an old row, the
    // stored line no longer describes it and null is returned. The pointer leads into m_shown and
    // must not outlive it.
    for (const itemdocs::ItemLine& x : m_shown->lines)
        if (x.SpDetId == key)
            return prdCol >= 0 && qint64(FG->num(row, prdCol)) == x.PrdId ? &x : nullptr;
    return nullptr;
}

bool ItemDocForm::pickRowBatch(int row, int kind, qint64 godown, qint64 party, qint64 spId, bool godownPerLine)
{
    Context& c = ctx();
    BatchPicker* picker = batchPicker(kind, godownPerLine ? PickerLayout::GodownPerLine : PickerLayout::DocumentGodown);
    if (!picker)
        return false;
    const int formerDocId = c.gDocId;
    c.gDocId = kind;
    BatchPickRequest req;
    req.prdId = long(FG->num(row, col("colPrdId")));
    req.yearEnd = c.gFinYrTo;
    req.docDate = DTPDate->value();
    req.spId = spId;
    req.companyId = c.gNewId;
    req.yearId = c.gYearId;
    req.gdnId = godown;
    req.locId = c.gLocId;
    req.unitId = 0;
    req.partyId = party;
    req.docId = kind;
    ItemGrid* grid = FG;
    const bool picked = picker->pick(this, *FG, row, [grid](const QString& name) { return grid->colOf(name); }, req);
    modalShown();
    c.gDocId = formerDocId;
    // Choosing is not enough: a row whose colBatchBal is not above 0 after the choice counts as
    // not picked, so the caller does not go on with a batch that has nothing left.
    return picked && FG->num(row, col("colBatchBal")) > 0;
}

// ---------------------------------------------------------------- grid

void ItemDocForm::buildGrid(bool taxTypeList)
{
    FG = new ItemGrid(this);
    FG->setObjectName(QStringLiteral("FG"));
    body()->addWidget(FG, 1);
    CboUnit1 = new QComboBox(FG);
    CboUnit1->setObjectName(QStringLiteral("CboUnit1"));
    CboUnit1->setEditable(true);
    // Text typed into the box must not become a new entry, because unitEnter() accepts only the
    // units that FillUnitCombo() listed.
    CboUnit1->setInsertPolicy(QComboBox::NoInsert);
    CboUnit1->hide();
    FG->addEditor(CboUnit1, [this] { return unitEnter(); });
    if (taxTypeList) {
        cboTaxType = new QComboBox(FG);
        cboTaxType->setObjectName(QStringLiteral("cboTaxType"));
        cboTaxType->hide();
        FG->addEditor(cboTaxType, [this] { return taxTypeEnter(); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{FG, FG->txtGrid, FG->DTPFgDate, CboUnit1, cboTaxType})
        if (w)
            ui::setTag(w, ui::NoEnterTag);
    // Comes last, because the wiring connects the lists made above; cboTaxType may be absent and
    // is tested there.
    wireGrid();
}

void ItemDocForm::wireGrid()
{
    FG->rowCheck = [this](int row) { return lineCheck(row); };
    FG->onEnter = [this](int row, int col) { gridEnter(row, col); };
    // A key that opens an editor marks the lines as what the totals follow.
    FG->keyGuard = [this](int row, int col, int& key) {
        // The key is passed by reference, so the guard may change it as well as refuse it. A
        // refused key leaves the footer's edit source as it was.
        if (!gridKeyGuard(row, col, key))
            return false;
        footer->intEditSrc = ChargeFooter::kEditSrcNone;
        return true;
    };
    // A hidden column opens nothing, nor does Backspace on an empty cell.
    FG->openList = [this](int row, int col, int key) {
        if (FG->colWidth(col) == 0 || (key == ui::KeyAsciiBack && FG->textMatrix(row, col).isEmpty()))
            return;
        gridOpenList(row, col, key);
    };
    FG->commitText = [this](int row, int col, const QString& text) { return gridCommitText(row, col, text); };
    // A command button clicked while a cell is typed takes the cell first.
    FG->keepEditorFor = [this](const QWidget* w) {
        for (int c = 0; c < kCommands; ++c)
            if (w && w == button(Command(c)))
                return true;
        return false;
    };
    connect(FG, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    // The lists float over the cell they were opened for, so they are hidden as soon as the cursor
    // enters another cell.
    connect(FG, &ui::FlexGrid::enterCell, this, [this] {
        CboUnit1->hide();
        if (cboTaxType)
            cboTaxType->hide();
    });
    for (QComboBox* list : {CboUnit1, cboTaxType}) {
        if (!list)
            continue;
        // Setting k to 0 swallows the key: an apostrophe does not reach the box, and Enter is used
        // up by accepting the entry.
        ui::onKeyPress(list, [this, list](int& k) {
            if (k == '\'') {
                k = 0;
            } else if (k == ui::KeyAsciiEnter) {
                k = 0;
                list == CboUnit1 ? unitEnter() : taxTypeEnter();
            }
        });
        FG->dropsAndGoesWhenLeft(list);
    }
}

// Where a grid may lack the column, callers test the result for a negative number before using it.
int ItemDocForm::col(const char* name) const { return FG->colOf(QLatin1String(name)); }

bool ItemDocForm::holdsTypedWork() const
{
    if (!FG || (docState() != DocState::New && docState() != DocState::Edit))
        return false;
    const int prdId = col("colPrdId");
    const int prdName = col("colPrdName");
    // The entry row is included here, unlike in the loops over finished lines, so a product name
    // typed there without a product chosen yet already counts as work that could be lost.
    for (int row = 1; row < FG->rows(); ++row)
        if ((prdId >= 0 && FG->num(row, prdId) > 0)
            || (prdName >= 0 && !FG->textMatrix(row, prdName).trimmed().isEmpty()))
            return true;
    return false;
}

// The cell being typed is taken first; then the box the command leaves runs
// its check, as leaving it by Enter would (a party picked from the list and
// saved at once is the party). The grid's own line check belongs to leaving
// the grid, not to a command given from it.
bool ItemDocForm::commitPendingEdit()
{
    // A cell that cannot be taken stops the command before anything else is checked.
    if (FG && !FG->commitOpenEditor())
        return false;
    const QWidget* f = focusWidget();
    if (FG && f && (f == FG || FG->isEditor(f)))
        return true;
    return ui::validateActive(this);
}

void ItemDocForm::gridKeyDown(int key)
{
    // Delete acts on the code and name columns of a line that holds a product; elsewhere the key
    // is ignored here.
    if (key != Qt::Key_Delete || !FG->acceptsKeys())
        return;
    const int row = FG->row(), col = FG->col();
    if ((col != FG->colOf(QStringLiteral("colPrdCode")) && col != FG->colOf(QStringLiteral("colPrdName")))
        || FG->num(row, FG->colOf(QStringLiteral("colPrdId"))) <= 0)
        return;
    try {
        gridDeleteKey(row, col);
    } catch (...) {
        trapped(rules.deleteKeyLabel);
    }
}

void ItemDocForm::FillUnitCombo(long prdId)
{
    try {
        // Emptied before the query, so a failed look-up or an unknown product leaves no units of
        // the former product to choose from.
        CboUnit1->clear();
        const db::Recordset rs = ctx().gCnMst->query(
            QStringLiteral("Select p.PrdUnit1Id, p.PrdUnit1Id2, p.PrdUnit1Id3, u1.UnitSName, u2.UnitSName, "
                           "u3.UnitSName from PrdMst p left join UnitMst u1 on u1.UnitId = p.PrdUnit1Id "
                           "left join UnitMst u2 on u2.UnitId = p.PrdUnit1Id2 "
                           "left join UnitMst u3 on u3.UnitId = p.PrdUnit1Id3 where p.PrdId = ?"),
            {qint64(prdId)});
        if (rs.empty())
            return;
        for (int i = 0; i < 3; ++i) {
            const int unit = rs[i].toInt();
            // A unit id of 0 is an unused place. Ids 4, 7 and 0 give two entries, with the name of
            // each found three fields after its id.
            if (unit != 0)
                CboUnit1->addItem(rs[i + 3].toString(), unit);
        }
    } catch (...) {
        trapped(rules.unitsLabel);
    }
}

// Enter in the unit list: the typed unit must be one of the product's; the
// kind then works the line out in it.
bool ItemDocForm::unitEnter()
{
    // The cell is marked done in advance and the mark is taken back on each refusal below, so that
    // a refused unit keeps the cell open.
    FG->setCellDone(true);
    const int row = FG->row();
    const QString typed = CboUnit1->currentText();
    auto close = [this] {
        CboUnit1->hide();
        FG->setFocus();
    };
    try {
        if (typed.isEmpty()) {
            // Emptying the box removes the unit's id along with its name, so the line does not
            // keep an invisible unit. The cursor stays in this cell.
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colUnitId")), QString());
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colUnit")), QString());
            close();
            return true;
        }
        int found = -1;
        // Stops at the first match and ignores case and surrounding blanks, so " pcs" finds PCS.
        // The id and name then come from the list entry, not from the typed text.
        for (int i = 0; i < CboUnit1->count() && found < 0; ++i)
            if (CboUnit1->itemText(i).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0) {
            FG->setCellDone(false);
            ui::MsgBox(notFoundText(QStringLiteral("The following Unit not found in master."), typed, rules.typedTextFirst),
                       rules.listIcon, QStringLiteral("Informative message"));
            return false;
        }
        // The kind may refuse the unit even though it is in the list; the box then stays open and
        // the cursor does not move.
        if (!unitTaken(row, CboUnit1->itemData(found).toInt(), CboUnit1->itemText(found))) {
            FG->setCellDone(false);
            return false;
        }
        FG->moveRight();
        close();
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
    }
    return true;
}

bool ItemDocForm::taxTypeEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    try {
        // With nothing chosen, both the id and the text are emptied, so that neither is left
        // behind without the other.
        if (cboTaxType->currentText().isEmpty() && cboTaxType->currentIndex() < 0) {
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colTaxTypeId")), QString());
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colTaxType")), QString());
        } else if (cboTaxType->currentIndex() < 0) {
            return false;
        } else if (!taxTypeTaken(row, cboTaxType->currentData().toInt(), cboTaxType->currentText())) {
            // As in unitEnter(), a refused choice reopens the cell and leaves the list showing.
            FG->setCellDone(false);
            return false;
        } else {
            FG->moveRight();
        }
        cboTaxType->hide();
        FG->setFocus();
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
    }
    return true;
}

} // namespace vv::entries
