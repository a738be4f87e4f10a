// The trading sales bill: its controls, loading and options, the reset to
// idle, the stored bill shown, the bill gathered for the writer, the checks
// before a save, the challan taken over and the print hand-over.

#include "entries/trading/FrmSalesBill.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/place.h"
#include "platform/ui/validate.h"
#include "platform/ui/numbers.h"
#include "printing/dialogs/tradingdialogs.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "platform/ui/wholetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

namespace vv::entries::trading {

namespace {

// Both helpers dereference the context's connection without a test, so the window's code may run
// only while the master and the year database are open.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// Line tax types of the header-godown layout and the footer's.
const std::pair<int, const char*> kTaxTypes[] = {{1, "VAT"}, {2, "CST"}, {3, "LST"}, {4, "RST"}};

// A code outside the table, 0 among them, gives an empty name, so a line stored without a tax type
// shows a blank cell.
QString taxTypeName(int code)
{
    for (const auto& [c, name] : kTaxTypes)
        if (c == code)
            return QString::fromLatin1(name);
    return QString();
}

// A heading padded with blanks to its length (the alignment mark counted).
QString padded(const char* text, int length) { return QString::fromLatin1(text).leftJustified(length, u' '); }

} // namespace

FrmSalesBill::FrmSalesBill(bool godownPerLine, QWidget* parent)
    : ItemDocForm(parent), m_perLine(godownPerLine), m_cols(godownPerLine ? &lineGodownCols() : &headerGodownCols())
{
    setObjectName(godownPerLine ? QStringLiteral("FrmSalesBillDG") : QStringLiteral("FrmSalesBill"));
    setWindowTitle(QStringLiteral("Sales Bill\\Invoice"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(6825));
    ui::placeInWorkArea(this, 50, 0);
    closeQuestion = QStringLiteral("Are you sure to Quit?");
    closeDefaultNo = true;
    rules.newQuestion = QStringLiteral("Do you want to add new Sales bill?");
    rules.quotesInNotes = true;
    plainCaptions();
    rules.searchDocList = 1;  // the kind's item documents of the company and year
    rules.creditPartyTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"), QStringLiteral("PRTY")};
    rules.partyListExcluded.clear();
    rules.addPartyGroup = 4;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.headerGodown = !godownPerLine;
    // With a godown per line, the cost centres of the working location only.
    rules.costsOfLocation = godownPerLine;
    rules.costCheckOfLocation = godownPerLine;
    rules.deleteFocusesUp = true;
    rules.billwiseOwnEffect = QStringLiteral("1");
    rules.billwisePartyEffect = QStringLiteral("2");
    rules.printCaption = QStringLiteral("Sales Invoice Report");
    // Comes last because build() reads what is set above: m_perLine and m_cols choose the layout,
    // and rules.listIcon is copied into the product list.
    build();
}

FrmSalesBill::~FrmSalesBill() = default;

const itemdocs::DocProfile& FrmSalesBill::profile() const { return itemdocs::tradingProfile(m_perLine); }

void FrmSalesBill::build()
{
    addDateRow(true);
    numberRow()->addStretch();
    // Qt emits clicked for a click and not for setChecked(). The setChecked() calls in
    // clearDocument(), showDocument() and copyChallan() therefore do not reach modeChosen(): they
    // neither drop the party nor refill the list, and code that needs the other list calls
    // fillPartyList() itself.
    connect(optCash, &QRadioButton::clicked, this, [this] { modeChosen(); });
    connect(optCredit, &QRadioButton::clicked, this, [this] { modeChosen(); });

    QGridLayout* head = addPartyHeader(m_perLine);
    TxtDcNo = lineBox("TxtDcNo", 20);
    DTPDCDate = datePicker("DTPDCDate");
    addDispatchBoxes();
    ChkUpStk = upStockBox();
    // At this point CboGdn is set only in the layout with the godown in the header. The other
    // layout gives the same member the grid's godown list further down, so this test must stay
    // ahead of that assignment.
    if (CboGdn) {
        head->addWidget(labelled(CboGdn, QStringLiteral("Godown")), 1, 0);
        head->addWidget(CboGdn, 1, 1);
    }
    // Without a header godown the cost centre takes its place.
    const int costAt = CboGdn ? 2 : 0;
    head->addWidget(labelled(CboCost, QStringLiteral("Cost Center")), 1, costAt);
    head->addWidget(CboCost, 1, costAt + 1);
    head->addWidget(labelled(TxtDcNo, QStringLiteral("DC No")), 1, 4);
    head->addWidget(TxtDcNo, 1, 5);
    head->addWidget(labelled(DTPDCDate, QStringLiteral("DC Date")), 1, 6);
    head->addWidget(DTPDCDate, 1, 7);
    dispatch->layOut(head, 2, [this](QWidget* box, const QString& text) { return labelled(box, text); });
    head->addWidget(ChkUpStk, 3, 6, 1, 2);

    buildGrid(!m_perLine);
    // The grid and its text editor are in Verdana.
    for (QWidget* w : std::initializer_list<QWidget*>{FG, FG->txtGrid}) {
        QFont f = w->font();
        f.setFamily(QStringLiteral("Verdana"));
        w->setFont(f);
    }
    // A rate typed as 10.333 shows 10.33 and the line's amount is worked on 10.333.
    FG->commitsTypedNumber = true;
    productList = new ProductNameList(FG, cols().code, cols().name, cols().prdId);
    productList->taken = [this](int row, long prdId) { fillProduct(row, prdId, false); };
    productList->removeLine = [this](int row) { removeGridLine(row); };
    productList->notFoundIcon = rules.listIcon;
    cmbPrd = productList->list();
    if (m_perLine) {
        godownList = new LineGodown(FG, LineGodown::Form::NamesWithStock, cols().godown, cols().gdnId);
        godownList->productCol = cols().prdId;
        godownList->stockText = [this](long prd, qint64 gdn) {
            return QStringLiteral("(") + stockText(prd, gdn, true) + QStringLiteral(")");
        };
        godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
        CboGdn = godownList->list();
    }

    // Narration and freight beside the footer's figures.
    auto* foot = new QHBoxLayout;
    body()->addLayout(foot);
    auto* notes = new QFormLayout;
    foot->addLayout(notes);
    txtRmk = lineBox("txtRmk");
    dispatch->buildFreight();
    for (const auto& [box, text] : {std::pair<QWidget*, const char*>{txtRmk, "Narration"},
                                    {dispatch->CmbFrieghtType, "Frieght Type"},
                                    {dispatch->TxtFrieghtValue, "Frieght Value"}})
        notes->addRow(labelled(box, QString::fromLatin1(text)), box);
    // The pairs are known by position in the whole class: 0 discount, 1 tax, 2 addition, 3
    // deduction. cashBill() and the net in showLines() read them by these numbers, so the order of
    // standardCharges() cannot change without changing both.
    std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> charges = standardCharges();
    charges[1].guardLabel = QStringLiteral("LblGross");
    footer = new ChargeFooter(charges, {{"LblGross", "Gross"}, {"LblNet", "Net"}}, this);
    foot->addWidget(footer, 1);
    if (!m_perLine) {
        // The tax type list stands in the caption's own cell, so the caption is emptied to keep
        // its text from showing behind the list.
        CboTax = comboBox("CboTax", false);
        footer->captionLabel(1)->clear();
        footer->grid()->addWidget(CboTax, 1, 0);
    } else {
        footer->captionLabel(1)->setText(QStringLiteral("S.Tax "));
    }
    // Four pairs: no free goods.
    footer->captionLabel(4)->hide();
    footer->rateBox(4)->hide();
    footer->valueBox(4)->hide();
    // The box is read-only but is also where the rounding is kept: gatherDocument(), cashBill()
    // and showLines() read the figure back from its text, so whatever sets it must write a plain
    // number.
    TxtRound = new QLineEdit(footer);
    TxtRound->setObjectName(QStringLiteral("TxtRound"));
    TxtRound->setReadOnly(true);
    TxtRound->setAlignment(Qt::AlignRight);
    ui::fitFigure(TxtRound);
    auto* roundCaption = new QLabel(QStringLiteral("Rounded To"), footer);
    // Under the net, as the figures stand.
    footer->grid()->addWidget(roundCaption, 2, 3);
    footer->grid()->addWidget(TxtRound, 2, 4);
    footer->grid()->setColumnStretch(5, 1);
    footer->recalc = [this] { CalcBillTotals(); };
    // A true result drops the key, so a footer box takes figure keys, Backspace and Enter alone,
    // whichever pair it belongs to.
    footer->dropKey = [](int, int k) {
        return !ui::isFigureKey(k) && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter;
    };

    wireHeader();
    dropQuotesIn({TxtDcNo});
    ui::onFocus(TxtDcNo, [this] { TxtDcNo->selectAll(); });
    ui::onValidate(TxtDcNo, [this] { return TxtDcNo_Validate(); });
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

// The layout with a godown per line reads no options: tax in the footer, no free quantity.
void FrmSalesBill::loadSettings()
{
    FG->resetGrid(cols().count);
    if (m_perLine) {
        // The numbers are the codes the options use: tax position 1 is the footer, free quantity 2
        // is none. Setting them here lets clearDocument() test intTaxPos without asking which
        // layout it serves.
        settings = TBSettings{1, 2};
        return;
    }
    const QString ext1 = formOptions(objectName(), QStringLiteral("Get Setting "));
    settings.intTaxPos = optionDigit(ext1, 4);
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Discount options"));
    settings.intFreeQty = optionDigit(ext1, 5);
    // A 0 brings the notice and nothing more. Loading goes on, and since SetProp() hides the free
    // quantity column for 2 alone, the column is then shown.
    if (settings.intFreeQty == 0)
        ui::MsgBox(QStringLiteral("You have not defined Free Qty should be given or not.")
                       + QStringLiteral("Please go the menu 'Utilities\\Entry Form Settings' and select 'Free Qty Option'"),
                   ui::vbInformation, QStringLiteral("Informative message"));
}

void FrmSalesBill::SetProp()
{
    const TBCols& c = cols();
    QStringList heads;
    // The headings are positional: their order and count must match the column numbers of cols(),
    // by which widths, kinds and cell values are set later. The three blank ones at the end of
    // each list are id columns.
    if (m_perLine)
        heads = {padded("Sr.", 3),         padded("Prod.Code", 9),  padded("Product Name", 78), padded("Godown", 25),
                 padded("Bal.Stk.", 14),   padded(">Qty", 11),      padded("Unit", 11),         padded(">Rate", 14),
                 padded(">Amount", 18),    padded(">Disc Rate", 10), padded(">Disc value", 12), padded(">Tot Amount", 18),
                 "   ",                    "   ",                   "   "};
    else
        heads = {padded("Sr.", 3),        padded("Prod.Code", 9),   padded("Product Name", 77), padded("Bal.Stk.", 12),
                 padded(">Qty", 11),      padded(">Free Qty", 9),   padded("Unit", 11),         padded(">Rate", 14),
                 padded(">Amount", 18),   padded(">Disc Rate", 10), padded(">Disc value", 12),  padded("Tax Type", 9),
                 padded(">Tax Rate", 12), padded(">Tax Val", 11),   padded(">Tot Amount", 18),  "   ",
                 "   ",                   "   "};
    FG->setFormatString(heads.join(u'|'));
    FG->setCols(c.count);
    FG->setColumnNames(c.names());
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    // Width 0 hides the ids while their values stay in the cells, where gatherDocument() reads
    // them back. A column number below 0 stands for a column this layout does not have and is
    // passed over.
    for (int col : {c.prdId, c.unitId, c.taxCode, c.gdnId})
        if (col >= 0)
            FG->setColWidth(col, 0);
    // Position 1 takes the tax columns off the lines. Position 2 leaves them and makes
    // clearDocument() hide the footer's tax pair instead; with another value both places are
    // shown.
    if (!m_perLine && settings.intTaxPos == 1)
        for (int col : {c.taxType, c.taxRate, c.taxVal})
            FG->setColWidth(col, 0);
    if (!m_perLine && settings.intFreeQty == 2)
        FG->setColWidth(c.free, 0);
    FG->setColKind(c.code, ItemGrid::KindText);
    for (int col : {c.name, c.unit, c.taxType, c.godown})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindList);
    for (int col : {c.qty, c.free, c.rate, c.amount, c.discRate, c.discVal, c.taxRate, c.taxVal})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindNumber);
    for (int col : {c.stock, c.total, c.prdId, c.unitId, c.taxCode, c.gdnId})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindLocked);
    // A discount or tax below 0 is the bill's to take; a quantity, free
    // quantity, rate or amount below 0 is refused.
    for (int col : {c.discRate, c.discVal, c.taxRate, c.taxVal})
        FG->setColSigned(col, true);
    for (const QString& n : QStringList{"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void FrmSalesBill::FillLists()
{
    // The tax code is kept as the item's data, so a bill stores and finds its type by code and not
    // by place in the list. A layout without one of the lists has a null pointer here.
    for (QComboBox* list : {CboTax, cboTaxType}) {
        if (!list)
            continue;
        list->clear();
        for (const auto& [code, name] : kTaxTypes)
            list->addItem(QString::fromLatin1(name), code);
    }
    // The party list at load is that of cash bills.
    if (optCash)
        optCash->setChecked(true);
    fillHeaderLists();
    productList->fill(mst(), ctx().gNewId);
}

// ---------------------------------------------------------------- reset and states

void FrmSalesBill::clearDocument()
{
    FG->hideEditors();
    clearParty();
    if (CboTax) {
        // Only position 2, tax on the lines, hides the footer's tax type, rate and value. The
        // widgets are set visible or hidden on each reset, so a changed option takes effect with
        // the next one.
        const bool footerTax = settings.intTaxPos != 2;
        for (QWidget* w : std::initializer_list<QWidget*>{CboTax, footer->rateBox(1), footer->valueBox(1)})
            w->setVisible(footerTax);
    }
    footer->clearAll();
    TxtRound->clear();
    totals = TBTotals();
    // With id 0 and m_shown empty the window lets go of the stored bill, so the next one gathered
    // cannot inherit its tax type through shown().
    lngTrnId = 0;
    m_shown.reset();
    firstCostGdn();
    blnNewBill = false;
    if (dispatch->CmbFrieghtType)
        dispatch->CmbFrieghtType->setCurrentIndex(dispatch->CmbFrieghtType->findText(QStringLiteral("Paid")));
    if (CboTax)
        CboTax->setCurrentIndex(0);
    // Credit is chosen; the party list stays as it was filled (at load, the
    // cash bills' list).
    optCredit->setChecked(true);
    // The tag of the DC number box holds the challan's SPId. At 0 the bill has no challan: DCGRN
    // is gathered as 0, the party check against the challan is skipped and the stock box is free.
    setTagId(TxtDcNo, 0);
    ChkUpStk->setEnabled(true);
    defaultPrefixInto(QStringLiteral("SetDefault "));
    setDocState(DocState::Idle);
}

void FrmSalesBill::inputsCleared()
{
    // Clearing the box's text would leave the old challan's id in its tag, and the next bill would
    // be saved as made from that challan.
    if (TxtDcNo)
        setTagId(TxtDcNo, 0);
    if (TxtRound)
        TxtRound->clear();
}

void FrmSalesBill::stateApplied(DocState state)
{
    // The grid takes typing only while a bill is new or being edited; in the other states a shown
    // bill cannot be changed from the keyboard.
    FG->setAcceptsKeys(state == DocState::New || state == DocState::Edit);
    // "Don't Update Stock" stays locked while a challan's lines stand on the bill.
    if ((state == DocState::New || state == DocState::Edit) && tagId(TxtDcNo) > 0)
        ChkUpStk->setEnabled(false);
}

// Cash or Credit chosen: the party goes and the list is the mode's.
void FrmSalesBill::modeChosen()
{
    TxtParty->clear();
    // The tag, not the text, is what ValidateSalesBill() tests, so after a change of mode a party
    // has to be chosen again before the bill can be saved.
    setTagId(TxtParty, 0);
    fillPartyList();
}

// ---------------------------------------------------------------- a stored bill shown

void FrmSalesBill::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    // Grp1Id 2 marks a cash bill, another value a credit one. The order of the next steps counts:
    // the mode decides which parties fillPartyList() offers, and the list must be filled before
    // showParty() looks the party up.
    const bool cash = d.Grp1Id == 2;
    (cash ? optCash : optCredit)->setChecked(true);
    fillPartyList();
    showParty(d.CNTId);
    lngActId = d.Act1Id;
    TxtDcNo->setText(d.DcNo);
    setTagId(TxtDcNo, d.DCGRN);
    DTPDCDate->setValue(d.DcDate);
    dispatch->show(d);
    if (CboTax) {
        // The first entry is set as the fallback, then replaced when the stored code is in the
        // list: "2" finds CST, while a code the list lacks leaves VAT standing.
        CboTax->setCurrentIndex(0);
        if (const int i = CboTax->findData(int(db::leadingNumber(d.STaxType))); i >= 0)
            CboTax->setCurrentIndex(i);
        // Unless the tax belongs to the footer, its pair is zeroed: line tax is already inside
        // each line's total, and a footer value would enter the net a second time.
        if (settings.intTaxPos != 1)
            footer->setPair(1, 0, 0);
    }
    if (!m_perLine) {
        showGodown(d.GdnId);
        intGdnId = d.GdnId;
    }
    // Must be set before showLines(), which adds this box's figure to the net.
    TxtRound->setText(FmtNum(d.RoundUp, 2));
    showLines(d);
}

void FrmSalesBill::showLines(const itemdocs::ItemDoc& d)
{
    const TBCols& c = cols();
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            // The line is taken up after showStoredLine() has filled the row, completed in l and
            // written back by putLine(). Cells set in l before that call would not have the stored
            // values around them.
            TBLine l = lineAt(row);
            const qint64 gdn = m_perLine ? x.PGdnId : d.GdnId;
            l.set(c.stock, stockText(long(x.PrdId), gdn, true));
            l.put2(c.qty, x.Qty);
            l.put2(c.free, x.Qty3);
            l.put2(c.discVal, x.Disc1Val);
            double tax = 0;
            if (!m_perLine) {
                // The first character of PrdExt5 is the line's tax type code: "3" shows LST, while
                // "0", stored when the tax is in the footer, shows a blank name and keeps 0 in the
                // hidden code column.
                const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
                l.set(c.taxType, taxTypeName(code));
                l.set(c.taxCode, QString::number(code));
                if (settings.intTaxPos == 1) {
                    l.set(c.taxRate, QStringLiteral("0"));
                    l.set(c.taxVal, QStringLiteral("0"));
                } else {
                    l.put2(c.taxRate, x.Disc2Rate);
                    l.put2(c.taxVal, x.Disc2Val);
                    // The tax is read back from its cell, so the total below adds the same figure
                    // the line shows.
                    tax = db::leadingNumber(l.text(c.taxVal));
                }
            } else {
                l.set(c.gdnId, QString::number(x.PGdnId));
                const db::Recordset g =
                    mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {x.PGdnId});
                l.set(c.godown, g.empty() ? QString() : g[0].toString());
            }
            // Worked out from the stored rate and quantity: rate 50, quantity 3, discount 10 and
            // tax 7 give 150 - 10 + 7 = 147. With the tax in the footer, or a godown per line, tax
            // is 0 here.
            l.put2(c.total, x.Rate * x.Qty - x.Disc1Val + tax);
            putLine(row, l);
        });
        // Gross adds up the totals as they stand in the grid, so it agrees with the column even
        // where the unrounded products would differ.
        gross += FG->num(row, c.total);
    }
    endShownLines(gross);
    // The net is put together from the stored charges and rounding, without CalcBillTotals(), so
    // an old bill shows its own figures. Gross 1000, discount 50, tax 40, addition 10, deduction 5
    // and rounding 0.25 give 995.25.
    const double net = footer->figure(QStringLiteral("LblGross")) - footer->value(0) + footer->value(1)
                       + footer->value(2) - footer->value(3) + db::leadingNumber(TxtRound->text());
    footer->setFigure(QStringLiteral("LblNet"), net);
    totals.gross = footer->figure(QStringLiteral("LblGross"));
    totals.rounded = net;
}

// ---------------------------------------------------------------- the bill gathered

itemdocs::ItemDoc FrmSalesBill::gatherDocument() const
{
    const TBCols& c = cols();
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    gatherHeader(d);
    d.SManId = 0;
    d.GdnId = m_perLine ? 0 : tagId(CboGdn);
    // The type is stored as its code in text form, "1" for VAT; showDocument() turns it back into
    // a number to find the entry.
    d.STaxType = CboTax && CboTax->currentIndex() >= 0 ? QString::number(CboTax->currentData().toInt()) : QString();
    // The layout without a tax type keeps the one a stored bill was given.
    if (!CboTax && !blnNewBill && shown())
        d.STaxType = shown()->STaxType;
    d.DcNo = TxtDcNo->text();
    d.DcDate = DTPDCDate->value();
    d.DCGRN = tagId(TxtDcNo);
    // Copies a field that gatherHeader() has to have filled, so it must stay after that call.
    d.TPTName = d.DispThrough;
    // The fields from here to LinkId have no box on this window, so they get fixed values: blank,
    // today, midnight and zero.
    d.BillNo.clear();
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.IssTime = d.RemvTime = QStringLiteral("00:00");
    d.SurRate = d.SurVal = d.TOTRate = d.TOTVal = d.AmtRct = 0;
    d.LinkId = 0;
    d.RoundUp = db::leadingNumber(TxtRound->text());
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const TBLine l = lineAt(r);
        itemdocs::ItemLine x;
        x.SrNo = int(l.num(0));
        x.PrdId = qint64(l.num(c.prdId));
        x.Qty = l.num(c.qty);
        x.UnitId = int(l.num(c.unitId));
        x.Rate = l.num(c.rate);
        x.Disc1Rate = l.num(c.discRate);
        x.Disc1Val = l.num(c.discVal);
        if (!m_perLine) {
            x.Disc2Rate = l.num(c.taxRate);
            x.Disc2Val = l.num(c.taxVal);
            // With the tax in the footer a line carries type "0", which showLines() reads back as
            // a blank name.
            x.PrdExt5 = settings.intTaxPos == 1 ? QStringLiteral("0") : l.text(c.taxCode).trimmed();
            x.Qty3 = l.num(c.free);
        } else if (const itemdocs::ItemLine* was = storedLine(r)) {
            // A line the other layout stored keeps its free quantity and tax type.
            x.Qty3 = was->Qty3;
            x.PrdExt5 = was->PrdExt5;
        }
        x.PGdnId = lineGodown(r);
        d.lines.push_back(x);
    }
    return d;
}

// A layout edits only the lines it can show whole: the godown on every line
// has no line tax, the godown in the header no godown of a line's own.
QString FrmSalesBill::linesNotHeld(const itemdocs::ItemDoc& stored) const
{
    // Returns the name of what this layout cannot hold, or an empty text when the bill can be
    // edited here. Amounts are compared in whole hundredths, so a leftover of 0.004 counts as no
    // tax while 0.01 counts as tax. The first line that does not fit decides.
    for (const itemdocs::ItemLine& x : stored.lines) {
        if (m_perLine && (std::llround(x.Disc2Val * 100) != 0 || std::llround(x.Disc2Rate * 100) != 0))
            return QStringLiteral("line tax");
        if (!m_perLine && x.PGdnId != stored.GdnId)
            return QStringLiteral("godowns of their own");
    }
    return {};
}

qint64 FrmSalesBill::lineGodown(int row) const
{
    // With the godown in the header every line is stored with that same godown, which is the
    // equality linesNotHeld() looks for when the bill is opened again.
    return m_perLine ? qint64(FG->num(row, cols().gdnId)) : tagId(CboGdn);
}

double FrmSalesBill::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

printing::dialogs::CashBill FrmSalesBill::cashBill() const
{
    const TBCols& c = cols();
    // Filled from the window and not from the database, so the figures are those on screen. The
    // row limits leave out the headings and the empty last line.
    printing::dialogs::CashBill b;
    b.prefix = TxtDocPrefix->text();
    b.number = TxtDocNo->text();
    b.date = DTPDate->value();
    for (int r = 1; r <= FG->rows() - 2; ++r)
        b.rows.push_back({FG->textMatrix(r, c.name), FG->num(r, c.qty), FG->num(r, c.rate), FG->num(r, c.amount)});
    b.discount = footer->value(0);
    b.tax = footer->value(1);
    b.add = footer->value(2);
    b.less = footer->value(3);
    b.round = db::leadingNumber(TxtRound->text());
    return b;
}

PrintRequest FrmSalesBill::printRequest() const
{
    PrintRequest r;
    r.dialog = QStringLiteral("RptSales");
    r.caption = rules.printCaption;
    // The bill is handed over as a copy inside the QVariant, so what happens to the window
    // afterwards does not change what is printed.
    r.values.emplace_back(QByteArrayLiteral("cashBillValue"), QVariant::fromValue(cashBill()));
    return r;
}

// ---------------------------------------------------------------- checks before a save

bool FrmSalesBill::ValidateSalesBill()
{
    try {
        const Context& c = ctx();
        const QString title = kValidationTitle;
        // The dates are corrected before anything is tested, and the due date is worked out from
        // the fitted date: 30 April with 15 due days gives 15 May. Both stay changed even when a
        // later check refuses the bill.
        DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
        DTPDueDate->setValue(DTPDate->value().addDays(qint64(db::leadingNumber(TxtDueDays->text()))));
        if (tagId(TxtParty) == 0) {
            ui::MsgBox(QStringLiteral("Please select the party."), ui::vbInformation, title);
            focusIfShown(TxtParty);
            return false;
        }
        if (db::leadingNumber(TxtDocNo->text()) == 0) {
            ui::MsgBox(QStringLiteral("Please enter the document number."), ui::vbInformation, title);
            focusIfShown(TxtDocNo);
            return false;
        }
        if (const qint64 dc = tagId(TxtDcNo); dc > 0) {
            // The challan must be of the bill's own party: account 1 for a cash bill, the chosen
            // party for a credit one. A challan that is not found counts as party 0 and matches
            // neither, since a missing party was already refused above.
            const db::Recordset rs = year().query(QStringLiteral("Select Act1Id from SP where SPId = ?"), {dc});
            const qint64 dcParty = rs.empty() ? 0 : rs[0].toInt();
            if (dcParty != (cashChosen() ? 1 : tagId(TxtParty))) {
                ui::MsgBox(QStringLiteral("Party Name is not matching with party of DC."), ui::vbInformation,
                           kValidationCaption);
                focusIfShown(CmbParty);
                return false;
            }
        }
        // Two rows are the headings and the empty entry line, so a bill with one product has
        // three.
        if (FG->rows() <= 2) {
            ui::MsgBox(QStringLiteral("Please select at least one product."), ui::vbInformation, title);
            FG->setFocus();
            return false;
        }
        // Negative totals are refused along with zero: an amount of 100 with a discount of 120
        // leaves -20. The first such line gets the focus and the rest are not looked at.
        for (int r = 1; r <= FG->rows() - 2; ++r)
            if (FG->num(r, cols().total) <= 0) {
                ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCaption);
                focusLine(r);
                return false;
            }
        return checkTotalsBeforeSave(true);
    } catch (...) {
        // An exception counts as a failed check, so a bill that could not be tested through to the
        // end is not saved.
        trapped(QStringLiteral("Validating "));
        return false;
    }
}

// ---------------------------------------------------------------- the challan taken over

bool FrmSalesBill::TxtDcNo_Validate()
{
    // Turns the typed number into a link to a challan. The answer is false only when the challan
    // is already billed elsewhere; an unknown number is accepted as plain text with tag 0, so the
    // bill keeps the number without a link.
    if (!TxtDcNo->isEnabled())
        return true;
    try {
        const Context& c = ctx();
        const QString typed = TxtDcNo->text().trimmed();
        if (typed.isEmpty()) {
            // Emptying the number drops the link and frees the stock box; lines already copied
            // stay on the bill, and so does the tick.
            setTagId(TxtDcNo, 0);
            ChkUpStk->setEnabled(true);
            return true;
        }
        // The prefix and number written together, without regard to case and outer blanks.
        const db::Recordset found = year().query(
            QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = 10 and "
                           "upper(trim(ifnull(DocPref, '') || ifnull(DocNo, ''))) = upper(?) order by SPId"),
            {c.gNewId, c.gYearId, typed});
        // Joined texts can coincide: prefix "A1" with number 2 and prefix "A" with number 12 both
        // read A12. The order by SPId makes the lowest id win each time.
        const qint64 dcId = found.empty() ? 0 : found[0].toInt();
        setTagId(TxtDcNo, dcId);
        if (dcId == 0) {
            ChkUpStk->setEnabled(true);
            return true;
        }
        // The bill being edited is left out of the search by its own id, or opening it and leaving
        // the box would report its own challan as used. A new bill has no id yet and passes 0.
        const db::Recordset billed = year().query(
            QStringLiteral("Select 1 from SP where DocId = 7 and DCGRN = ? and SPId <> ?"), {dcId, blnNewBill ? 0 : lngTrnId});
        if (!billed.empty()) {
            ui::MsgBox(QStringLiteral("Invoice is already prepared from this DC."), ui::vbInformation, kValidationCaption);
            return false;
        }
        const std::optional<itemdocs::ItemDoc> dc = itemdocs::readDocument(year(), mst(), dcId, 2);
        const qint64 party = tagId(TxtParty);
        // The conditions are tested in order: an unreadable or empty challan is dropped without a
        // question, and the question comes only when a party is already chosen and differs. Any
        // answer but Yes removes the link and leaves the bill's party and lines as they were.
        if (!dc || dc->lines.empty()
            || (party > 0 && party != dc->Act1Id
                && ui::MsgBox(QStringLiteral("This DC No. is not of selected party. Do you want to copy & change."),
                              ui::vbYesNo + ui::vbQuestion)
                       != ui::vbYes)) {
            setTagId(TxtDcNo, 0);
            return true;
        }
        copyChallan(*dc);
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

void FrmSalesBill::copyChallan(const itemdocs::ItemDoc& dc)
{
    const TBCols& c = cols();
    // The list has to be refilled before the party is looked up in it below, as setChecked() alone
    // would leave the credit list standing. A challan that is not a cash one leaves the mode as
    // chosen.
    if (dc.Grp1Id == 2 && !cashChosen()) {
        optCash->setChecked(true);
        fillPartyList();
    }
    const PartyAccount a = accountById(dc.Act1Id);
    TxtParty->setText(a.code);
    setTagId(TxtParty, dc.Act1Id);
    // A party the list does not hold shows its name as the list's text.
    if (const int i = CmbParty->findData(int(dc.Act1Id)); i >= 0)
        CmbParty->setCurrentIndex(i);
    else
        CmbParty->setEditText(a.name);
    DTPDCDate->setValue(dc.DocDate);
    dispatch->show(dc);
    if (!m_perLine) {
        showGodown(dc.GdnId);
    }
    setTagId(CboCost, dc.CostId);
    selectById(CboCost, dc.CostId);

    // One row keeps the headings and drops the lines entered so far: the challan replaces them and
    // is not added to them.
    FG->setRows(1);
    for (const itemdocs::ItemLine& x : dc.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        TBLine l = lineAt(row);
        const db::Recordset p = mst().query(
            QStringLiteral("Select PrdCode, PrdName, PrdUnit1Id from PrdMst where PrdId = ?"), {x.PrdId});
        // The line's own unit comes first, then the product's first unit; 0 remains when the
        // product is not found, and the unit name is then looked up for 0.
        const int unit = x.UnitId != 0 ? x.UnitId : (p.empty() ? 0 : int(p[2].toInt()));
        const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {unit});
        l.set(0, QString::number(x.SrNo));
        l.set(c.code, p.empty() ? QString() : p[0].toString());
        l.set(c.name, p.empty() ? QString() : p[1].toString());
        l.set(c.unitId, QString::number(unit));
        l.set(c.unit, u.empty() ? QString() : u[0].toString());
        l.set(c.stock, stockText(long(x.PrdId), m_perLine ? 0 : dc.GdnId, false));
        l.set(c.qty, db::numberText(x.Qty));
        // The rate is rounded before the test, so 0.004 counts as no rate and lineRate() is asked
        // instead. If that gives 0 too, the line takes 1, since ValidateSalesBill() refuses a
        // total of zero: a quantity of 5 then comes to 5.
        double rate = db::leadingNumber(FmtNum(x.Rate, 2));
        if (rate == 0)
            rate = db::leadingNumber(FmtNum(lineRate(row, long(x.PrdId), unit), 2));
        l.put2(c.rate, rate == 0 ? 1 : rate);
        // Amount and total are equal because no discount or tax is taken over from the challan's
        // lines. The rate is read back from the line, so both follow the two-decimal rate shown.
        l.put2(c.amount, l.num(c.rate) * x.Qty);
        l.put2(c.total, l.num(c.rate) * x.Qty);
        l.set(c.prdId, QString::number(x.PrdId));
        putLine(row, l);
    }
    // Adds the empty entry line that the loops over rows() - 2 count on. After three challan lines
    // rows() is 4, so row 4 is added and numbered 4.
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, 0, QString::number(last));
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    // Runs once the last row is in place, since the totals have to cover the whole set of copied
    // lines.
    CalcBillTotals();
    // "Don't Update Stock" is ticked and locked for a bill made from a challan. stateApplied()
    // locks it again whenever such a bill is new or being edited, going by the tag of the DC
    // number box.
    ChkUpStk->setChecked(true);
    ChkUpStk->setEnabled(false);
}

namespace {
// Both names open the same class, with the flag choosing the layout. The names must stay equal to
// the object names set in the constructor, since loadSettings() asks for its options by
// objectName().
const app::RegisterWindow regSalesBill(QStringLiteral("FrmSalesBill"), [](QWidget* p) { return new FrmSalesBill(false, p); });
const app::RegisterWindow regSalesBillDG(QStringLiteral("FrmSalesBillDG"),
                                         [](QWidget* p) { return new FrmSalesBill(true, p); });
} // namespace

} // namespace vv::entries::trading
