// The account-wise sales bills: building the window by its kind, its lists
// and defaults, a stored bill shown, the bill gathered for the writer, the
// checks before a save, the totals and line nets, the 120's header account,
// and the bills' batch picker.

#include "entries/sales/FrmSalPhrmAct.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "entries/common/batchpicker.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "masters/accounts/addparty.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "platform/ui/numbers.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::sales {

using namespace acctwise;

namespace {

// Both connections are taken from the context at each call and dereferenced unchecked, so they
// must be open before a window of this kind is used.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// The group type an account must have to be credited by a bill. The account list and both account
// validators use it, so a typed account meets the same test as a listed one.
const QString kSale = QStringLiteral("SALE");

// Gives each grid column the name by which other code finds it, such as the batch picker asking
// for colBatchBal. The twelve shared columns come first in grid order; the list is then stretched
// to the kind's width and the kind's own columns are named by position. A negative position means
// the kind lacks that column. Any other position must lie below k.cols, since the write is not
// checked.
std::vector<QString> columnNames(const AcctWiseKind& k)
{
    std::vector<QString> n{"colSrNo",  "colPrdCode", "colPrdName",  "colBatchNo", "colExpiry", "colQty",
                           "colUnit",  "colRate",    "colAmount",   "colDiscRate", "colDiscVal", "colTotAmt"};
    n.resize(size_t(k.cols));
    const std::pair<int, const char*> hidden[] = {{k.colActCode, "colActCode"}, {k.colActName, "colActName"},
                                                  {k.colPrdId, "colPrdId"},     {k.colBatchBal, "colBatchBal"},
                                                  {k.colActId, "colActId"},     {k.colLineNet, "colLineNet"},
                                                  {k.colUnitId, "colUnitId"},   {k.colBatchCtrl, "colBatchCtrl"}};
    for (const auto& [c, name] : hidden)
        if (c >= 0)
            n[size_t(c)] = QString::fromLatin1(name);
    return n;
}

// Reads the footer's boxes into the form the arithmetic takes. It stops at four pairs because the
// fifth, free goods, is hidden in this window; that pair keeps its default.
FooterPairs pairsOf(const ChargeFooter& f)
{
    FooterPairs p;
    for (int i = 0; i < 4; ++i) {
        p.rate[size_t(i)] = f.rate(i);
        p.value[size_t(i)] = f.value(i);
    }
    return p;
}

} // namespace

// One class serves both kinds of bill, and the kind decides the columns, the account boxes and the
// document id. The rules are filled in first and build() is called last, so the widgets are made
// and wired with the rules already in place.
FrmSalPhrmAct::FrmSalPhrmAct(const AcctWiseKind& k, QWidget* parent) : ItemDocForm(parent), kind(k)
{
    setObjectName(QString::fromLatin1(kind.formName));
    setWindowTitle(QStringLiteral("Sales Bill\\Invoice"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(kind.heightTwips));
    move(ui::twipsToPixels(50), 0);
    closeQuestion.clear();
    rules.newQuestion = QStringLiteral("Do you want to add new Sales bill?");
    rules.walkFromLastWraps = true;
    rules.showNeedsLines = true;
    rules.quotesInNotes = true;  // the apostrophe is dropped in the party, account and master boxes only
    rules.partyListExcluded.clear();
    rules.addPartyGroup = 4;
    rules.godownRequired = false;
    rules.goneDeleteSilent = true;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.billwiseOwnEffect = QStringLiteral("1");
    rules.billwisePartyEffect = QStringLiteral("2");
    rules.printCaption = QStringLiteral("Sales Invoice Report");
    rules.savePrintCaption = rules.printCaption;
    build();
}

FrmSalPhrmAct::~FrmSalPhrmAct() = default;

const itemdocs::DocProfile& FrmSalPhrmAct::profile() const { return itemdocs::accountWiseSalesProfile(kind.docId); }

void FrmSalPhrmAct::build()
{
    plainCaptions();
    addDateRow(false);
    numberRow()->addStretch();

    auto* head = new QGridLayout;
    body()->addLayout(head);
    addPartyRow(head, QStringLiteral("DueDays"), QStringLiteral("DueDate"));
    CboGdn = comboBox("CboGdn");
    CboCost = comboBox("CboCost");
    head->addWidget(labelled(CboGdn, QStringLiteral("Godown")), 1, 0);
    head->addWidget(CboGdn, 1, 1);
    head->addWidget(labelled(CboCost, QStringLiteral("Cost")), 1, 2);
    head->addWidget(CboCost, 1, 3);
    // These two boxes exist only when one account serves the whole bill. Elsewhere a null
    // txtActCode is taken to mean that each line carries its own account, so code that touches
    // them must test the pointer or the kind first.
    if (!kind.accountPerLine) {
        txtActCode = lineBox("txtActCode");
        txtActCode->setMaximumWidth(90);
        cmbActName = comboBox("cmbActName");
        auto* act = new QHBoxLayout;
        act->addWidget(txtActCode);
        act->addWidget(cmbActName, 1);
        head->addWidget(labelled(cmbActName, QStringLiteral("Sales Account")), 1, 4);
        head->addLayout(act, 1, 5, 1, 3);
    }
    dispatch = new DispatchFields(this);
    dispatch->buildBoxes();
    // Second names for the dispatch block's own widgets, not copies: what is set through one name
    // shows through the other.
    TxtOrderNo = dispatch->TxtOrderNo;
    DTPOrderDate = dispatch->DTPOrderDate;
    TxtDcNo = lineBox("TxtDcNo");
    DTPDCDate = datePicker("DTPDCDate");
    // Two rows of four: the challan and order, then how the goods go.
    const std::pair<QWidget*, const char*> particulars[] = {
        {TxtDcNo, "DC No"},
        {DTPDCDate, "DC Date"},
        {dispatch->TxtOrderNo, "Order No"},
        {dispatch->DTPOrderDate, "Order Date"},
        {dispatch->TxtDispDocNo, "Dispatch Doc No"},
        {dispatch->DTPDispDocDate, "Dispatch Date"},
        {dispatch->TxtDispTrue, "Dispatch Through"},
        {dispatch->TxtDestination, "Destination"},
    };
    for (size_t i = 0; i < std::size(particulars); ++i) {
        // Each particular takes two grid columns, its label and then its box. The sixth one (i =
        // 5, Dispatch Date) gets row 2 + 5 / 4 = 3 and column (5 % 4) * 2 = 2, with its box in
        // column 3.
        const int r = 2 + int(i) / 4, c = (int(i) % 4) * 2;
        head->addWidget(labelled(particulars[i].first, QString::fromLatin1(particulars[i].second)), r, c);
        head->addWidget(particulars[i].first, r, c + 1);
    }
    head->addWidget(labelled(dispatch->TxtTermDelevary, QStringLiteral("Terms Of Delivery")), 4, 0);
    head->addWidget(dispatch->TxtTermDelevary, 4, 1, 1, 3);
    head->addWidget(upStockBox(), 4, 4, 1, 2);

    buildGrid(false);
    CboUnit1->setObjectName(QStringLiteral("CboUnit"));
    products = new ProductNameList(FG, colPrdCode, colPrdName, kind.colPrdId);
    // Runs when a product is chosen in the list. The row's hidden product id still holds the
    // former product at this point, which lets a refused duplicate be undone below; so the id must
    // not be overwritten before ChkDupPrd() has answered.
    products->taken = [this](int row, long prdId) {
        const db::Recordset rs = mst().query(
            QStringLiteral("Select p.PrdId, p.PrdName, p.PrdUnit1Id, p.PrdNoCtrl, p.PrdCode, u.UnitSName from PrdMst p "
                           "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
            {qint64(prdId)});
        if (rs.empty())
            return;
        if (ChkDupPrd(prdId, row)) {
            // The line keeps the product it had.
            const db::Recordset had = mst().query(QStringLiteral("Select PrdName from PrdMst where PrdId = ?"),
                                                  {qint64(FG->num(row, kind.colPrdId))});
            FG->setTextMatrix(row, colPrdName, had.empty() ? QString() : had[0].toString());
            return;
        }
        // The fields are picked by their position in the Select above, not in its order: 1 name, 4
        // code, 3 batch control, 5 unit name, 2 unit id. A change to the column list has to be
        // carried over here. The left join keeps a product whose unit row is not found.
        const ProductPick p{prdId, rs[1].toString(), rs[4].toString(), rs[3].toString().trimmed(), rs[5].toString(),
                            int(rs[2].toInt())};
        FG->setTextMatrix(row, colPrdCode, p.code);
        FillPrdLine(row, p);
    };
    products->removeLine = [this](int row) { removeGridLine(row); };
    cmbPrd = products->list();
    if (kind.accountPerLine) {
        cmbAct = new QComboBox(FG);
        cmbAct->setObjectName(QStringLiteral("cmbAct"));
        cmbAct->setEditable(true);
        // Typed text must not become a list item by itself, since an item here stands for an
        // account id.
        cmbAct->setInsertPolicy(QComboBox::NoInsert);
        cmbAct->hide();
        ui::setTag(cmbAct, ui::NoEnterTag);
        FG->addEditor(cmbAct, [this] { return actEnter(); });
        // Setting the key to 0 swallows it. Enter is passed on to actEnter() instead, and the
        // apostrophe is dropped as it is in the header's account boxes.
        ui::onKeyPress(cmbAct, [this](int& k) {
            if (k == ui::KeyAsciiEnter) {
                k = 0;
                actEnter();
            } else if (k == '\'') {
                k = 0;
            }
        });
        ui::onFocus(cmbAct, [this] { ui::dropDown(cmbAct); });
    }

    const FooterRow footRow = addFooterRow();
    QHBoxLayout* foot = footRow.row;
    QGridLayout* left = footRow.left;
    txtRmk = lineBox("txtRmk");
    dispatch->buildFreight();
    left->addWidget(labelled(txtRmk, QStringLiteral("Narration")), 0, 0);
    left->addWidget(txtRmk, 0, 1, 1, 3);
    left->addWidget(labelled(dispatch->CmbFrieghtType, QStringLiteral("Frieght Type")), 1, 0);
    left->addWidget(dispatch->CmbFrieghtType, 1, 1);
    left->addWidget(labelled(dispatch->TxtFrieghtValue, QStringLiteral("Frieght Value")), 1, 2);
    left->addWidget(dispatch->TxtFrieghtValue, 1, 3);
    left->setRowStretch(2, 1);
    // A copy of the standard set, so the changed tax caption and guard label stay with this
    // window.
    std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> charges = standardCharges();
    charges[1].caption = QStringLiteral("S.Tax ");
    for (ChargeFooter::PairNames& p : charges)
        p.guardLabel = QStringLiteral("LblGross");
    footer = new ChargeFooter(charges, {{"LblGross", "Gross"}, {"LblNet", "Net"}}, this);
    foot->addWidget(footer, 1);
    // Four pairs: no free goods.
    for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(4), footer->rateBox(4), footer->valueBox(4)})
        w->hide();
    for (const char* n : {"LblGross", "LblNet"})
        ui::setTag(footer->label(QString::fromLatin1(n)), QStringLiteral("val"));
    footer->recalc = [this] { CalBillTotals(); };
    // Answers true for a key to be thrown away: figures, backspace and Enter get through.
    footer->dropKey = [](int, int k) {
        return !ui::isFigureKey(k) && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter;
    };

    wireHeader();
    ui::onFocus(TxtDcNo, [this] { TxtDcNo->selectAll(); });
    if (txtActCode) {
        dropQuotesIn({txtActCode, cmbActName});
        ui::onFocus(txtActCode, [this] { txtActCode->selectAll(); });
        ui::setDropDownOnFocus(cmbActName);
        ui::onValidate(txtActCode, [this] { return txtActCode_Validate(); });
        ui::onValidate(cmbActName, [this] { return cmbActName_Validate(); });
    }
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void FrmSalPhrmAct::SetProp()
{
    // The batch and expiry headings come from ItemGrid, so the heading string has to be put
    // together at run time.
    const QString batchCap = ItemGrid::batchCaption();
    const QString expiryCap = ItemGrid::expiryCaption();
    // A bar parts the columns and a leading > sets one to the right. With the five headings placed
    // in front, the first form comes to 20 columns (12 shared, 2 for the account, 6 hidden) and
    // the second to 16 (12 shared, 4 hidden). A column added to a kind needs its heading here, in
    // the same place.
    const QString tail =
        kind.accountPerLine
            ? QStringLiteral("               |>Qty       |Unit         |>Rate        |>Amount           |>Disc Rate|"
                             ">Disc value |>Tot Amount       |Act.Code|Account Name                      |    |    |"
                             "    |          |    |   ")
            : QStringLiteral("               |>Qty         |Unit           |>Rate        |>Amount           |>Disc "
                             "Rate|>Disc value |>Tot Amount       |    |   |   |   ");
    FG->resetGrid(kind.cols);
    FG->setFormatString(QStringLiteral("Sr.|Prod.Code|Product Name                      |") + batchCap
                        + QStringLiteral("     |") + expiryCap + tail);
    // Set once more after the headings, so the kind's column count holds whatever number of
    // headings the string contains.
    FG->setCols(kind.cols);
    FG->setColumnNames(columnNames(kind));
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    // Rows are made tall enough for the product list to sit in a cell. This reads cmbPrd, so
    // build() must have run before.
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    // Takes every column from colPrdId to the end as hidden and locked. A visible column therefore
    // has to stand before colPrdId, as the two account columns do, and a hidden one after it.
    for (int col = kind.colPrdId; col < kind.cols; ++col) {
        FG->setColWidth(col, 0);
        FG->setColKind(col, ItemGrid::KindLocked);
    }
    // An account column has a negative position in a kind without it and is then passed over, here
    // and in the next loop.
    for (int col : {colPrdCode, colBatchNo, kind.colActCode})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindText);
    for (int col : {colPrdName, colUnit, kind.colActName})
        if (col >= 0)
            FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(colExpiry, ItemGrid::KindDate);
    // Relies on the column order: quantity, unit, rate, amount, discount rate and discount value
    // stand side by side, and the unit is the one among them that is not a number.
    for (int col = colQty; col <= colDiscVal; ++col)
        if (col != colUnit)
            FG->setColKind(col, ItemGrid::KindNumber);
    FG->setColKind(colTotAmt, ItemGrid::KindLocked);
}

void FrmSalPhrmAct::FillLists()
{
    fillHeaderLists();
    products->fill(mst(), ctx().gNewId);
    fillMasterList(CboUnit1, MasterKind::Unit, QStringLiteral("Select UnitSName, UnitId from UnitMst order by UnitSName"));
    // Just one of the two lists exists, depending on the kind; both take the same accounts.
    QComboBox* accounts = kind.accountPerLine ? cmbAct : cmbActName;
    fillMasterList(accounts, MasterKind::Account,
                   QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on g.ActGrpId = a.ActGrpId "
                                  "where a.NewId = ? and a.ActId <> 13 and g.ActGrpType = ? order by a.ActName"),
                   {ctx().gNewId, kSale});
    // A combo box selects its first item when it is filled, which would offer an account nobody
    // chose.
    accounts->setCurrentIndex(-1);
}

// ---------------------------------------------------------------- defaults and states

// No godown or cost centre is taken by default; the dates are set when the
// window first opens and later keep what the last bill had.
void FrmSalPhrmAct::clearDocument()
{
    FG->hideEditors();
    if (!m_datesSet) {
        SetDtpDefaults(this);
        m_datesSet = true;
    }
    lngTrnId = 0;
    m_shown.reset();
    setTagId(TxtParty, 0);
    // cmbActName is null when the account is per line, hence the test inside the loop.
    for (QComboBox* box : {CmbParty, CboCost, CboGdn, cmbActName})
        if (box) {
            box->setCurrentIndex(-1);
            box->setEditText(QString());
        }
    // The ids are held apart from the text in the boxes, so emptying a box does not clear its id;
    // each has to be set to 0 as well.
    setTagId(CboCost, 0);
    setTagId(CboGdn, 0);
    // gatherDocument() takes the bill's credit account from this id, and validateDocument()
    // refuses the save while it is 0.
    if (txtActCode)
        setTagId(txtActCode, 0);
    blnNewBill = false;
    blnAddParty = false;
    dispatch->firstFreightType();
    defaultPrefixInto(QStringLiteral("SetFormDefault "));
    setDocState(DocState::Idle);
}


// ---------------------------------------------------------------- a stored bill shown

// The balance a batch line may take: the batch's balance on the bill's date
// in its godown with what this bill itself issued from it added back.
double FrmSalPhrmAct::shownBatchBalance(const itemdocs::ItemDoc& d, const itemdocs::ItemLine& x) const
{
    // A line without a batch has no balance to show.
    if (x.PrdEntId <= 0)
        return 0;
    const Context& c = ctx();
    services::batches::BatchScope scope{c.gNewId, c.gYearId, int(d.GdnId), 0, 0};
    const services::batches::BatchParts b =
        services::batches::batchBalance(year(), mst(), scope, long(x.PrdEntId), services::PosKind::Closing, d.DocDate);
    // Sums what the whole bill moved from the batch, not one line, so two lines of the same batch
    // show the same balance. The plus before DocId leaves its value alone; in SQLite it keeps that
    // term from being used to choose an index.
    const db::Recordset own = year().query(
        QStringLiteral("Select coalesce(sum(BasQty), 0) from PrdEntDet where SpId = ? and +DocId = ? and PrdEntId = ?"),
        {d.SPId, d.DocId, x.PrdEntId});
    // With a closing balance of 40 and 10 already issued by this bill the result is 50, so the
    // stored line can be raised up to 50 without counting its own 10 against it. A bill that does
    // not update stock adds nothing back.
    return b.balance() + (d.updatesStock() && !own.empty() ? own[0].toDouble() : 0);
}

void FrmSalPhrmAct::showDocument(const itemdocs::ItemDoc& d)
{
    // Emptied before anything is shown, so the charges of the bill shown before cannot mix with
    // this one's.
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    lngActId = d.Act1Id;
    showGodown(d.GdnId);
    TxtDcNo->setText(d.DcNo);
    DTPDCDate->setValue(d.DcDate);
    if (txtActCode) {
        // The bill's one sales account is read from the first File2 row of its File1 entry, in
        // order of File2Id. When there is no such row the id asked for is 0.
        const db::Recordset first = year().query(
            QStringLiteral("Select ActId from File2 where File1Id = ? order by File2Id limit 1"), {d.heldFile1Id});
        const PartyAccount a = accountById(first.empty() ? 0 : first[0].toInt());
        setTagId(txtActCode, a.id);
        txtActCode->setText(a.code);
        cmbActName->setEditText(a.name);
        selectById(cmbActName, a.id);
    }
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            // Starts from the amounts showStoredLine() has put in the row, then replaces the
            // discount and total with figures from the stored line. The stored discount value
            // counts, not one worked out again from its rate: 10 at 12.50 with a discount of 5
            // shows 120.
            AWLine l = amountsAt(row);
            l.put2(colDiscVal, x.Disc1Val);
            l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val);
            putAmounts(row, l);
            FG->setNum(row, kind.colBatchBal, shownBatchBalance(d, x));
            if (kind.accountPerLine) {
                // The account id comes back from PrdExt3, the text field in which gatherDocument()
                // stores it.
                const PartyAccount a = accountById(qint64(db::leadingNumber(x.PrdExt3)));
                FG->setTextMatrix(row, kind.colActId, QString::number(a.id));
                FG->setTextMatrix(row, kind.colActCode, a.code);
                FG->setTextMatrix(row, kind.colActName, a.name);
            }
        });
        // Adds the total as the cell holds it, so the gross agrees with the figures on the screen.
        gross = RoundNum(gross + FG->num(row, colTotAmt));
    }
    endShownLines(gross);
    // Comes last because the line nets are worked out from the line totals together with the
    // footer's pairs and net, which must be in place by then.
    putLineNets();
}

// ---------------------------------------------------------------- the bill gathered

itemdocs::ItemDoc FrmSalPhrmAct::gatherDocument() const
{
    const Context& c = ctx();
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    // Goes first: the assignments that follow replace whatever the shared header code has put in
    // the same fields.
    gatherHeader(d);
    d.CNTId = 0;
    d.SManId = 0;
    d.DcNo = TxtDcNo->text();
    d.DcDate = DTPDCDate->value();
    // The current day, not a date from the window, so saving a stored bill again moves these four
    // dates to the day of that save.
    d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.TOTRate = d.TOTVal = d.RoundUp = 0;
    d.TPTName = d.DispThrough;  // the dispatch-through text once more
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    if (txtActCode)
        d.CrActId = tagId(txtActCode);
    // Worked out afresh from the line totals and the footer rather than read from the hidden net
    // column, and used further down as each line's credit.
    const std::vector<double> nets = lineNets(lineTotals(), pairsOf(*footer), d.netAmount);
    // Row 0 holds the headings and the last row is the entry row, neither of which is stored. A
    // grid of 5 rows thus has its lines in rows 1 to 3.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x = gatherLine(r);
        x.PGdnId = d.GdnId;
        if (kind.accountPerLine) {
            x.CrActId = qint64(FG->num(r, kind.colActId));
            // The id is kept as text too, because showDocument() looks for the line's account
            // there.
            x.PrdExt3 = QString::number(x.CrActId);
            // The nets count from 0 and the rows from 1. Both this loop and lineTotals() run to
            // rows() - 2, which keeps them in step; a change to one range needs the same change in
            // the other.
            x.CrAmt = nets[size_t(r - 1)];
        }
        // A batch line moves the batch of its number and expiry; none found
        // leaves 0, which the writer refuses.
        if (x.batchCtrl)
            x.PrdEntId = services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                      services::batches::parseExpiry(x.RgPgNo));
        d.lines.push_back(x);
    }
    return d;
}

double FrmSalPhrmAct::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

// ---------------------------------------------------------------- checks before a save

bool FrmSalPhrmAct::validateDocument()
{
    // The checks run from the header through the lines and the account to the totals, and the
    // first failure ends them, so the clerk sees one message at a time with the focus at the place
    // it concerns.
    if (!checkHeaderBeforeSave())
        return false;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        // Catches a line whose discount takes its whole amount, such as 2 at 50 less 100, as well
        // as one that was left without a figure.
        if (FG->num(r, colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        if (kind.accountPerLine && FG->num(r, kind.colActId) <= 0) {
            ui::MsgBox(QStringLiteral("Enter Account Name."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
    }
    // The bill's credit needs its account.
    if (txtActCode && tagId(txtActCode) <= 0) {
        ui::MsgBox(QStringLiteral("Enter Account Name."), ui::vbInformation, kValidationCaption);
        focusIfShown(txtActCode);
        return false;
    }
    return checkTotalsBeforeSave(true);
}

// ---------------------------------------------------------------- totals and line nets

std::vector<double> FrmSalPhrmAct::lineTotals() const
{
    // Entry i belongs to grid row i + 1. The callers depend on this, so a row with a zero total
    // must still get its entry.
    std::vector<double> totals;
    for (int r = 1; r <= FG->rows() - 2; ++r)
        totals.push_back(FG->num(r, colTotAmt));
    return totals;
}

// Works the footer out from the line totals and the side of each pair the clerk typed, then writes
// the result back. It is called by the footer when a charge changes.
void FrmSalPhrmAct::CalBillTotals()
{
    try {
        FooterPairs pairs = pairsOf(*footer);
        // intEditSrc tells the arithmetic which side was typed, the rate or the value, so that the
        // other one is derived from it.
        const AWTotals t = billTotals(lineTotals(), pairs, footer->intEditSrc);
        for (int p = 0; p < 4; ++p)
            footer->setPair(p, pairs.rate[size_t(p)], pairs.value[size_t(p)]);
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
        // Must follow the setting of LblNet, because the line nets are worked out from the net
        // read back from that label.
        putLineNets();
    } catch (...) {
        trapped(QStringLiteral("Calculating "));
    }
}

void FrmSalPhrmAct::putLineNets()
{
    // The other kind credits one account with the whole bill and needs no share per line.
    if (!kind.accountPerLine)
        return;
    const std::vector<double> nets =
        lineNets(lineTotals(), pairsOf(*footer), footer->figure(QStringLiteral("LblNet")));
    // Row 0 holds the headings, so the first net goes to row 1.
    for (size_t i = 0; i < nets.size(); ++i)
        FG->setNum(int(i) + 1, kind.colLineNet, nets[i]);
}

// ---------------------------------------------------------------- the bill's sales account (120)

bool FrmSalPhrmAct::txtActCode_Validate()
{
    // Finds the account by its code and fills in the id and the name. True accepts the entry and
    // false refuses it; an empty code is accepted without a look-up.
    try {
        const QString code = txtActCode->text();
        if (code.isEmpty())
            return true;
        const PartyAccount a = accountWhere(QStringLiteral("ActUsrCode1"), code);
        // Being found is not enough: a customer's account, for example, has a code too but cannot
        // take the credit of a sale, and is refused with the same message as an unknown code.
        if (a.id > 0 && a.grpType == kSale) {
            setTagId(txtActCode, a.id);
            selectById(cmbActName, a.id);
            // An account that is valid but not in the list, as when it was added after the list
            // was filled, is shown as plain text.
            if (cmbActName->currentIndex() < 0)
                cmbActName->setEditText(a.name);
            blnAddParty = false;
            return true;
        }
        ui::MsgBox(QStringLiteral("There is no party with this code."));
        if (a.id > 0) {
            setTagId(txtActCode, 0);
            cmbActName->setEditText(QString());
        }
        return false;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        // An error is reported and the entry let through, so a failing look-up does not hold the
        // clerk in the box.
        return true;
    }
}

bool FrmSalPhrmAct::cmbActName_Validate()
{
    // The counterpart of txtActCode_Validate(), working from the name to the code. Here an empty
    // name clears the code and the id together, leaving the bill without an account until one is
    // chosen.
    try {
        const QString name = cmbActName->currentText();
        if (name.isEmpty()) {
            txtActCode->clear();
            setTagId(txtActCode, 0);
            blnAddParty = false;
            return true;
        }
        const PartyAccount a = accountWhere(QStringLiteral("ActName"), name);
        if (a.id > 0 && a.grpType == kSale) {
            // An account just added from here joins the list.
            if (blnAddParty)
                cmbActName->addItem(name.toUpper(), int(a.id));
            blnAddParty = false;
            txtActCode->setText(a.code);
            setTagId(txtActCode, a.id);
            return true;
        }
        if (ui::MsgBox(QStringLiteral("There is no account with this name.") + QLatin1Char('\n')
                           + QStringLiteral(" Do you want to add new one?"),
                       ui::vbYesNo + ui::vbQuestion)
            == ui::vbYes) {
            // The flag carries over to the next validation. This pass opens the add window and
            // refuses the name; when the name is validated again and the new account is found, the
            // flag makes it join the list. The name is in capitals in both places, so the list
            // item matches the text handed to AddParty().
            blnAddParty = true;
            masters::AddParty(name.toUpper(), 6);
            modalShown();
            return false;
        }
        // The name belongs to an account outside the sales groups, so a code and id left from an
        // earlier choice are cleared with it.
        if (a.id > 0) {
            txtActCode->clear();
            setTagId(txtActCode, 0);
        }
        blnAddParty = false;
        return false;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

// ---------------------------------------------------------------- the batch picker

frmPhrmQty::frmPhrmQty(QWidget* parent) : frmPhrmQtyDG(parent) { setObjectName(QStringLiteral("frmPhrmQty")); }

namespace {

// The bill window gDocId names, its grid and the columns the picker writes.
// The calling window when it is that bill's, else the bill's live instance.
std::optional<common::BatchTarget> acctWiseTarget(int docId, QWidget* caller)
{
    // For a document of another type no target is given, and the picker then goes without one.
    if (docId != kPerLineAccount.docId && docId != kBillAccount.docId)
        return std::nullopt;
    const AcctWiseKind& k = acctWiseKind(docId);
    const QString name = QString::fromLatin1(k.formName);
    // Windows are told apart by object name, which the constructor sets to the kind's formName;
    // the two must stay equal for the caller to be recognised.
    QWidget* window = caller && caller->objectName() == name ? caller : app::WindowRegistry::instance().shared(name);
    const auto g = common::windowGrid(window);
    if (!g)
        return std::nullopt;
    using V = common::BatchValue;
    common::BatchTarget t;
    t.grid = g->grid;
    t.docDate = g->docDate;
    t.docId = docId;
    t.batchBalCol = k.colBatchBal;
    // These grids have no column for a batch id. The batch is found again from its number and
    // expiry when the bill is gathered.
    t.batchIdCol = k.colBatchBal;
    t.qtyCol = colQty;
    t.expiryRule = false;
    t.refusesTakenBatch = false;
    // Choosing a batch fills the quantity with its whole balance: a batch of 40 puts 40 in both
    // the quantity and the balance cell, and the clerk lowers the quantity from there.
    t.okCells = {{colBatchNo, V::BatchNo}, {colExpiry, V::Expiry}, {colQty, V::Balance}, {k.colBatchBal, V::Balance}};
    return t;
}

// Links the shared line entry to the batch dialog: it makes the dialog, points it at the calling
// bill's grid, runs it and reads the outcome from the grid.
class AcctWiseBatchPicker : public BatchPicker {
public:
    bool pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap& columns,
              const BatchPickRequest& req) override
    {
        auto* dlg = qobject_cast<frmPhrmQty*>(app::WindowRegistry::instance().create(QStringLiteral("frmPhrmQty"), parentFrm));
        if (!dlg)
            return false;
        // Owns the dialog from here on, so it is destroyed on return instead of staying with its
        // parent window after each pick.
        std::unique_ptr<frmPhrmQty> owner(dlg);
        // Set before the dialog is filled and run, since it tells the dialog which cells to write.
        if (const auto t = acctWiseTarget(ctx().gDocId, parentFrm))
            dlg->setTarget(*t);
        dlg->showPhrmQty(req.prdId, req.yearEnd, long(req.spId), req.companyId, req.yearId, int(req.gdnId), req.locId,
                         req.unitId);
        dlg->exec();
        // Success is judged by the row and not by how the dialog was closed: a positive balance in
        // the cell counts as a batch taken. The column is looked up by the name columnNames()
        // gives it.
        return db::leadingNumber(grid.textMatrix(row, columns(QStringLiteral("colBatchBal")))) > 0;
    }
};

// These objects register the windows as the program loads, before any is opened by name. Each bill
// goes under its kind's formName, the same name acctWiseTarget() looks for.
const app::RegisterWindow regPerLine(QString::fromLatin1(kPerLineAccount.formName),
                                     [](QWidget* p) { return new FrmSalPhrmAct(kPerLineAccount, p); });
const app::RegisterWindow regBill(QString::fromLatin1(kBillAccount.formName),
                                  [](QWidget* p) { return new FrmSalPhrmAct(kBillAccount, p); });
const app::RegisterWindow regPicker(QStringLiteral("frmPhrmQty"), [](QWidget* p) { return new frmPhrmQty(p); });

} // namespace

// Has to be called at start-up, unlike the window registrations above, which run by themselves.
void registerAcctWiseBatchPicker()
{
    // Each document id gets a picker of its own because setBatchPicker() is handed ownership of
    // it.
    for (const int docId : {kPerLineAccount.docId, kBillAccount.docId})
        setBatchPicker(docId, std::make_unique<AcctWiseBatchPicker>());
}

} // namespace vv::entries::sales
