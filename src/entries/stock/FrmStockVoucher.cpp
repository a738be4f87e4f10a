// The stock voucher window: the kind table, its controls, the reset, the
// voucher shown and gathered, the checks before a save, the grid's keys,
// editors and line arithmetic, and the product and unit entry.

#include "entries/stock/FrmStockVoucher.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "entries/stock/stocksearch.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/rates/rates.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vv::entries::stock {

namespace {

// Both connections are taken from the context at each call and dereferenced directly, so they have
// to be set before the window reads anything.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// The values are positional and have to follow the member order of StockKind. stockKind returns
// the first row with a matching id, so each id may stand here once, and the four ids used by the
// registrations at the end have to remain in the table.
const StockKind kKinds[] = {
    {"FrmShortStk", "Shortage of Stock", 82, false, 2, "RptStock", true, true, true, false, false,
     "Are you sure to delete the bill?"},
    {"FrmExcsStk", "Excess Of Stock", 83, false, 1, "RptStock", true, true, false, true, false,
     "Are you sure to delete the stock entry?"},
    {"FrmShortStkPhrm", "Shortage of Stock", 100, true, 2, "RptPhrmStock", false, false, false, false, false,
     "Are you sure to delete the bill?"},
    {"FrmExcsStkPhrm", "Excess Of Stock", 101, true, 1, "RptPhrmStock", false, false, false, true, true,
     "Are you sure to delete the stock entry?"},
};

// Column names of the two layouts, in column order.
std::vector<QString> plainColumns()
{
    // The order has to match the headings in SetProp, which sets 9 columns for this layout.
    // colPrdId and the columns after it are hidden there, so a visible column belongs before it.
    return {"colSrNo", "colPrdCode", "colPrdName", "colQty", "colUnit", "colRate", "colAmount", "colPrdId", "colUnitId"};
}
std::vector<QString> batchColumns()
{
    // Batch number and expiry stand before the quantity, which makes colQty column 5 here and
    // column 3 in the plain layout. SetProp sets 12 columns for it.
    return {"colSrNo", "colPrdCode", "colPrdName", "colBatchNo", "colExpiry", "colQty",
            "colUnit", "colRate",    "colAmount",  "colPrdId",   "colUnitId", "colPrdEntId"};
}

} // namespace

// Gives null for an id that is not in the table. The pointer leads into a static array, so it
// stays valid while the program runs and must not be deleted.
const StockKind* stockKind(int docId)
{
    for (const StockKind& k : kKinds)
        if (k.docId == docId)
            return &k;
    return nullptr;
}

// Turns the row of the kind table into the window's texts and the rules of the shared form.
// build() comes last, since it reads m_kind to decide on columns, unit list and validation.
FrmStockVoucher::FrmStockVoucher(const StockKind& kind, QWidget* parent) : ItemDocForm(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind.name));
    setWindowTitle(QString::fromLatin1(kind.caption));
    resize(ui::twipsToPixels(11160), ui::twipsToPixels(5775));
    move(ui::twipsToPixels(400), ui::twipsToPixels(550));
    closeQuestion = kind.asksClose ? QStringLiteral("Are you sure to Quit?") : QString();
    closeDefaultNo = true;
    rules.newQuestion = QStringLiteral("Do you want to add new record?");
    rules.lastOfSeries = QStringLiteral("Last record of the series");
    rules.firstOfSeries = QStringLiteral("First record of the series");
    rules.noRecordsTitle = QStringLiteral("Search Record");
    rules.walkFromLastWraps = true;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.setsLastDocDate = kind.setsLastDocDate;
    rules.deleteQuestion = QString::fromLatin1(kind.deleteQuestion);
    rules.deleteNumberBackFirst = kind.docId == 83;  // the plain excess voucher
    build();
}

FrmStockVoucher::~FrmStockVoucher() = default;

const itemdocs::DocProfile& FrmStockVoucher::profile() const { return itemdocs::stockVoucherProfile(m_kind.docId); }

// Creates the controls in the order they depend on each other: header boxes, grid, column names,
// product list, unit list, then the wiring. SetProp and FillLists use cmbPrd, m_products and the
// grid, so they can run only after this.
void FrmStockVoucher::build()
{
    plainCaptions();
    docLabel();
    addDateRow(false);
    CboGdn = comboBox("CboGdn");
    CboCost = comboBox("CboCost");
    numberRow()->addWidget(labelled(CboGdn, QStringLiteral("Godown")));
    numberRow()->addWidget(CboGdn, 2);
    numberRow()->addWidget(labelled(CboCost, QStringLiteral("Cost")));
    numberRow()->addWidget(CboCost, 1);
    // A stock voucher names no party and has no due date: the shared header
    // keeps those boxes unseen.
    TxtParty = lineBox("TxtParty");
    CmbParty = comboBox("CmbParty");
    TxtDueDays = lineBox("TxtDueDays");
    DTPDueDate = datePicker("DTPDueDate");
    for (QWidget* w : std::initializer_list<QWidget*>{TxtParty, CmbParty, TxtDueDays, DTPDueDate})
        w->hide();

    buildGrid(false);
    FG->setColumnNames(m_kind.batches ? batchColumns() : plainColumns());
    // The list is given column numbers, not names, so the names have to be on the grid before
    // col() is asked for them here.
    m_products = new ProductNameList(FG, col("colPrdCode"), col("colPrdName"), col("colPrdId"));
    // Runs when a product is picked by name. Only the code and the first unit are read, because
    // lineDefaults with byCode false leaves the name cell alone. The left join keeps a product
    // whose unit is not in UnitMst; if the product itself is not found, the line still gets its
    // id.
    m_products->taken = [this](int row, long prdId) {
        const db::Recordset rs = mst().query(
            QStringLiteral("Select p.PrdCode, p.PrdUnit1Id, u.UnitSName from PrdMst p left join UnitMst u on "
                           "u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
            {qint64(prdId)});
        ProductPick pick;
        pick.prdId = prdId;
        if (!rs.empty()) {
            pick.code = rs[0].toString();
            pick.unitId = int(rs[1].toInt());
            pick.unitName = rs[2].toString();
        }
        lineDefaults(row, pick, false);
    };
    m_products->removeLine = [this](int row) { DelGridRow(row); };
    cmbPrd = m_products->list();
    if (m_kind.batches) {
        // Every unit of the masters; a unit change moves neither rate nor amount.
        CmbUnit = new QComboBox(FG);
        CmbUnit->setObjectName(QStringLiteral("CmbUnit"));
        CmbUnit->setEditable(true);
        CmbUnit->setInsertPolicy(QComboBox::NoInsert);
        CmbUnit->hide();
        ui::setTag(CmbUnit, ui::NoEnterTag);
        FG->addEditor(CmbUnit, [this] { return allUnitsEnter(true); });
        // Setting k to 0 swallows the key. An apostrophe is dropped, and Enter takes the unit
        // through the same path as the editor's own callback.
        ui::onKeyPress(CmbUnit, [this](int& k) {
            if (k == '\'') {
                k = 0;
            } else if (k == ui::KeyAsciiEnter) {
                k = 0;
                allUnitsEnter(true);
            }
        });
        // Opening the drop-down moves the focus into the list's own view, which does not count as
        // leaving. Otherwise leaving takes the typed unit without moving on, unless the cell is
        // already done, the list is hidden or the grid is keeping its editor.
        ui::onFocus(CmbUnit, [this] { ui::dropDown(CmbUnit); }, [this] {
            const QWidget* f = QApplication::focusWidget();
            if (f && (f == CmbUnit->view() || CmbUnit->view()->isAncestorOf(f)))
                return;
            if (!FG->cellDone() && CmbUnit->isVisible() && !FG->keepsEditor())
                allUnitsEnter(false);
        });
        // Moving to another cell puts the list away, so it does not stay over a cell it was not
        // opened for.
        connect(FG, &ui::FlexGrid::enterCell, this, [this] { CmbUnit->hide(); });
    }

    // The charge footer is created but kept hidden, as a stock voucher shows no charges.
    footer = new ChargeFooter(standardCharges(), {}, this);
    footer->hide();

    wireHeader();
    // These checks search by company and location, the same limits FillLists sets for such kinds,
    // so a name that is typed has to belong to the working location too.
    if (m_kind.locationLists) {
        ui::onValidate(CboGdn, [this] { return locationListValidate(CboGdn, false); });
        ui::onValidate(CboCost, [this] { return locationListValidate(CboCost, true); });
    }
    registerInputs({FG});
    SetDtpDefaults(this);
}

// ---------------------------------------------------------------- loading and reset

void FrmStockVoucher::SetProp()
{
    // Two rows are left: the heading and the empty entry row. ValidateStkVchr relies on this when
    // it takes 2 rows or fewer as a voucher without products.
    FG->clear();
    FG->setRows(2);
    // The plain kinds' grid and its editor are in Verdana.
    if (!m_kind.batches)
        for (QWidget* w : std::initializer_list<QWidget*>{FG, FG->txtGrid}) {
            QFont f = w->font();
            f.setFamily(QStringLiteral("Verdana"));
            w->setFont(f);
        }
    // The headings (">" right-aligns a column), each padded to its length
    // (the ">" counted), which makes the column's width.
    auto pad = [](const char* heading, int length) { return QString::fromLatin1(heading).leftJustified(length); };
    // One heading per column, in the order of the column name lists. The empty strings at the end
    // stand for the hidden id columns: two in the plain layout, three in the batch-wise one.
    QStringList headings{QStringLiteral("Sr."), QStringLiteral("Prod.Code")};
    if (m_kind.batches)
        headings << pad("Prod Name", 64) << ItemGrid::batchCaption() + QStringLiteral("     ")
                 << ItemGrid::expiryCaption() + QString(15, QLatin1Char(' ')) << pad(">Qty", 13) << pad(">Unit", 15)
                 << pad(">Rate", 15) << pad(">Amount", 13) << QString() << QString() << QString();
    else
        headings << pad("Prod Name", 76) << pad(">Qty", 12) << pad(">Unit", 14) << pad(">Rate", 17)
                 << pad(">Amount", 15) << QString() << QString();
    FG->setFormatString(headings.join(QLatin1Char('|')));
    FG->setCols(m_kind.batches ? 12 : 9);
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    // Rows are made at least as high as the product list, so that the list fits into a cell when
    // it opens there.
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    // The id columns get no width and are locked, and gridKeyGuard turns keys away from locked
    // columns. The loop runs to the last column, so a column added after colPrdId is hidden as
    // well.
    for (int c = col("colPrdId"); c < FG->cols(); ++c) {
        FG->setColWidth(c, 0);
        FG->setColKind(c, ItemGrid::KindLocked);
    }
    FG->setColKind(col("colPrdCode"), ItemGrid::KindText);
    FG->setColKind(col("colPrdName"), ItemGrid::KindList);
    FG->setColKind(col("colUnit"), ItemGrid::KindList);
    for (const char* n : {"colQty", "colRate", "colAmount"})
        FG->setColKind(col(n), ItemGrid::KindNumber);
    if (m_kind.batches) {
        FG->setColKind(col("colBatchNo"), ItemGrid::KindText);
        FG->setColKind(col("colExpiry"), ItemGrid::KindDate);
    }
}

void FrmStockVoucher::FillLists()
{
    const Context& c = ctx();
    // The godowns and cost centres of the company (of the working location only, where the kind says so).
    const QString where = m_kind.locationLists ? QStringLiteral(" where NewId = ? and LocId = ?")
                                                : QStringLiteral(" where NewId = ?");
    // The parameters follow the order of the question marks in the where text: company first, then
    // the location if the kind asks for it.
    db::Params params{c.gNewId};
    if (m_kind.locationLists)
        params.emplace_back(c.gLocId);
    fillMasterList(CboGdn, MasterKind::Godown,
                   QStringLiteral("Select GdnName, GdnId from GdnMst") + where + QStringLiteral(" order by GdnName"), params);
    fillMasterList(CboCost, MasterKind::CostCentre,
                   QStringLiteral("Select CostName, CostId from CostMst") + where + QStringLiteral(" order by CostName"),
                   params);
    // CmbUnit exists for the batch-wise kinds only. The plain kinds have their units filled per
    // product when the list is opened in gridOpenList.
    m_products->fill(mst(), c.gNewId);
    if (CmbUnit)
        fillMasterList(CmbUnit, MasterKind::Unit, QStringLiteral("Select UnitSName, UnitId from UnitMst order by UnitSName"));
}

// Looks the typed name up without regard to case or outer spaces, so " main store" finds "Main
// Store", and keeps the id in the list's tag, from which gatherDocument takes it. An empty box is
// accepted with id 0. Where names repeat, the lowest id is taken.
bool FrmStockVoucher::locationListValidate(QComboBox* list, bool cost)
{
    const Context& c = ctx();
    const QString text = list->currentText();
    if (text.isEmpty()) {
        setTagId(list, 0);
        return true;
    }
    const db::Recordset rs = mst().query(
        cost ? QStringLiteral("Select CostId from CostMst where NewId = ? and LocId = ? and "
                              "upper(trim(CostName)) = upper(trim(?)) order by CostId limit 1")
             : QStringLiteral("Select GdnId from GdnMst where NewId = ? and LocId = ? and "
                              "upper(trim(GdnName)) = upper(trim(?)) order by GdnId limit 1"),
        {c.gNewId, c.gLocId, text});
    const qint64 id = rs.empty() ? 0 : rs[0].toInt();
    // The tag is written before the result is tested, so a name that is not found leaves 0 there
    // and not the id of the earlier choice.
    setTagId(list, id);
    if (id > 0)
        return true;
    ui::MsgBox(cost ? QStringLiteral("Cost Name not found in the master.")
                    : QStringLiteral("Godown Name not found in the master."),
               ui::vbInformation, kValidationCaption);
    return false;
}

// The reset for a new voucher: the plain kinds take the first godown and
// cost centre, the batch-wise ones none; the prefix of the latest voucher.
void FrmStockVoucher::clearDocument()
{
    FG->hideEditors();
    // CmbUnit is null for the plain kinds, hence the test before hiding.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbPrd, CboUnit1, CmbUnit})
        if (w)
            w->hide();
    if (m_kind.batches) {
        // Index, text and tag are cleared together. The tag matters most: gatherDocument reads the
        // id from it and not from the text, so a tag left over would put the former godown on the
        // next voucher.
        for (QComboBox* list : {CboGdn, CboCost}) {
            list->setCurrentIndex(-1);
            list->setEditText(QString());
            setTagId(list, 0);
        }
    } else {
        firstCostGdn();
    }
    if (m_kind.setsLastDocDate)
        SetDtpDefaults(this);
    // From here no stored voucher is loaded. searchPick returns lngTrnId for the plain kinds, so
    // this 0 is also what a cancelled search gives on a new voucher.
    lngTrnId = 0;
    m_shown.reset();
    blnNewBill = false;
    if (!m_kind.setsLastDocDate)
        dtBillDate = QDate::currentDate();
    TxtDocPrefix->setText(itemdocs::defaultPrefix(year(), docSeries()));
    setDocState(DocState::Idle);
}


// ---------------------------------------------------------------- stored vouchers

std::optional<itemdocs::ItemDoc> FrmStockVoucher::readStored(qint64 id)
{
    // The reader is given only an id, so the kind is checked afterwards. A voucher of another kind
    // is answered in the same way as one that does not exist.
    std::optional<itemdocs::ItemDoc> d = itemdocs::readStockVoucher(year(), id);
    // Another kind's voucher is not this window's.
    if (d && d->DocId != m_kind.docId)
        return std::nullopt;
    return d;
}

std::vector<itemdocs::SeriesEntry> FrmStockVoucher::seriesEntries(const QString& prefix)
{
    return itemdocs::stockVoucherSeries(year(), docSeries(), prefix, m_kind.activeSeries);
}

qint64 FrmStockVoucher::searchPick()
{
    Context& c = ctx();
    // A cancelled plain search returns the id of the voucher already loaded, since lngTrnId is
    // then unchanged.
    if (m_kind.plainSearch) {
        // The dialog writes the pick into this window's lngSF1Id; Cancel leaves it.
        frmSearchStk dlg(this);
        dlg.exec();
        return lngTrnId;
    }
    // Cleared before the dialog opens, so that a pick left from an earlier search is not returned
    // when this one ends without a choice.
    c.gSrchDocId = 0;
    frmSrchStkPhrm dlg(this);
    dlg.exec();
    return c.gSrchDocId;
}

// Fills the window from a stored voucher: the header, the godown, then the lines, each appended as
// a new last row between beginShownLines and endShownLines.
void FrmStockVoucher::showDocument(const itemdocs::ItemDoc& d)
{
    showHeader(d);
    // The godown by its id, its name read from the masters when the list does not hold it.
    showGodown(d.GdnId);
    // An index below 0 means the list has no entry for this godown, as can happen with a godown of
    // another location. Its name is then only shown as text, and stays empty if the master does
    // not have it either.
    if (d.GdnId > 0 && CboGdn->currentIndex() < 0) {
        const db::Recordset g = mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {d.GdnId});
        CboGdn->setEditText(g.empty() ? QString() : g[0].toString());
    }
    beginShownLines();
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        showStoredLine(row, x);
        // Written after showStoredLine, so the stored quantity is what the cell ends up with.
        FG->setTextMatrix(row, col("colQty"), db::Value(x.Qty).toString());
        if (m_kind.batches)
            FG->setTextMatrix(row, col("colPrdEntId"), db::Value(x.PrdEntId).toString());
    }
    endShownLines(0);
}

// Builds the voucher from the window's state. Party, salesman and link ids are set to 0, since a
// stock voucher has none. Godown and cost centre come from the tags of the lists, so those have to
// be up to date before a save.
itemdocs::ItemDoc FrmStockVoucher::gatherDocument() const
{
    itemdocs::ItemDoc d;
    gatherHeader(d);
    d.Act1Id = 0;
    d.CNTId = 0;
    d.SManId = 0;
    d.LinkId = 0;
    d.GdnId = tagId(CboGdn);
    d.CostId = tagId(CboCost);
    d.UserId = ctx().gUserId;
    // Row 0 is the heading, so the lines start at 1.
    for (int row = 1; row <= FG->lineCount(); ++row) {
        itemdocs::ItemLine x = gatherLine(row);
        // The expiry as typed when it reads as no date.
        if (m_kind.batches && x.RgPgNo.isEmpty())
            x.RgPgNo = FG->textMatrix(row, col("colExpiry")).trimmed();
        x.batchCtrl = m_kind.batches;
        // There is one godown for the whole voucher, so each line repeats the one in the header.
        x.PGdnId = d.GdnId;
        d.lines.push_back(x);
    }
    return d;
}

// The checks stop at the first failure, show its message and return false with the focus on the
// grid.
bool FrmStockVoucher::ValidateStkVchr()
{
    const Context& c = ctx();
    // The date is fitted to the financial year before anything is checked, and the box keeps the
    // fitted date even if a later check fails.
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    if (FG->rows() <= 2) {
        ui::MsgBox(QStringLiteral("Please select at least one product."), ui::vbInformation, kValidationTitle);
        FG->setFocus();
        return false;
    }
    for (int row = 1; row <= FG->lineCount(); ++row) {
        // Negative quantities are refused along with zero. The cursor is put on the quantity of
        // the first such line, so several bad lines are met one at a time.
        if (FG->num(row, col("colQty")) <= 0) {
            ui::MsgBox(QStringLiteral("Quantity can not be zero."), ui::vbInformation, kValidationCaption);
            FG->setFocus();
            FG->setCurrentCell(row, col("colQty"));
            return false;
        }
    }
    return true;
}

void FrmStockVoucher::documentSaved(const itemdocs::ItemDoc&, const itemdocs::SaveResult&)
{
    ui::MsgBox(QStringLiteral("Record Saved."), ui::vbInformation);
}

PrintRequest FrmStockVoucher::printRequest() const
{
    PrintRequest r;
    r.dialog = QString::fromLatin1(m_kind.printDialog);
    return r;
}

// ---------------------------------------------------------------- grid

void FrmStockVoucher::gridEnter(int row, int c)
{
    // Amount is the last visible column and only hidden ids follow it, so the cursor returns to
    // the product code of the same row.
    if (c == col("colAmount"))
        FG->setCurrentCell(row, col("colPrdCode"));
    else
        FG->moveRight();
}

bool FrmStockVoucher::gridKeyGuard(int row, int c, int& key)
{
    // A false result refuses the key. For a locked column this happens without a message.
    if (FG->colKind(c) == ItemGrid::KindLocked)
        return false;
    if (key == '\'')
        key = 0;
    const int qtyCol = col("colQty");
    // Column 3 is the first one after the product name in both layouts, and from there on a
    // product is needed. Only columns to the right of the quantity need a quantity: in the
    // batch-wise grid, batch number (3) and expiry (4) can be filled in while it is still 0, but
    // rate (7) cannot.
    QString refusal;
    if (c >= 3 && FG->textMatrix(row, col("colPrdId")).trimmed().isEmpty())
        refusal = QStringLiteral("Please select the product first.");
    else if (c > qtyCol && FG->num(row, qtyCol) <= 0)
        refusal = QStringLiteral("Please enter Quantity.");
    if (refusal.isEmpty())
        return true;
    ui::MsgBox(refusal, ui::vbInformation, kValidationTitle);
    FG->setFocus();
    return false;
}

void FrmStockVoucher::gridOpenList(int row, int c, int key)
{
    if (c == col("colPrdName")) {
        m_products->open(row, key);
        return;
    }
    if (c != col("colUnit"))
        return;
    // The batch-wise kinds share one list of all units. The plain kinds use CboUnit1, refilled for
    // the product of this row at each opening.
    QComboBox* list = CmbUnit ? CmbUnit : CboUnit1;
    if (!CmbUnit)
        FillUnitCombo(long(FG->num(row, col("colPrdId"))));
    FG->openListEditor(list, key);
    // These keys carry no text to search for, so the list starts on the unit the line already has,
    // or on no entry if the line has none.
    if (key == ui::KeyAsciiSpace || key == ui::KeyAsciiBack || key == 0) {
        const int unit = int(FG->num(row, col("colUnitId")));
        list->setCurrentIndex(unit > 0 ? list->findData(unit) : -1);
    }
}

// The text editor's Enter: the code looks its product up; a quantity above
// 0 works the amount out from the rate, a rate the amount, an amount the
// rate. An empty editor leaves the cell as it was (an empty rate or amount
// still works out the other from 0).
bool FrmStockVoucher::gridCommitText(int row, int c, const QString& text)
{
    // An empty text does not return at once: the branches below still run, and the test after them
    // ends the call before the cell is written.
    const bool empty = text.isEmpty();
    const double v = db::leadingNumber(text);
    const int qtyCol = col("colQty"), rateCol = col("colRate"), amtCol = col("colAmount");
    bool accepted = true;
    bool write = !empty;
    if (c == col("colPrdCode")) {
        if (productCodeCleared(row, text))
            return true;
        // An unknown code returns false with the row untouched. A known one is written before
        // lineDefaults, which with byCode true fills in the name but not the code; write is then
        // cleared so the cell is not set twice.
        const std::optional<ProductPick> pick = productOfCode(text);
        if (!pick)
            return false;
        FG->setTextMatrix(row, c, text);
        lineDefaults(row, *pick, true);
        write = false;
    } else if (c == qtyCol) {
        // With a rate of 12.5, a quantity of 4 gives an amount of 50. A quantity of 0 or less
        // leaves the amount alone and is refused further down.
        accepted = v > 0;
        if (accepted)
            FG->setNum(row, amtCol, FG->num(row, rateCol) * v);
    } else if (c == rateCol) {
        FG->setNum(row, amtCol, FG->num(row, qtyCol) * v);
    } else if (c == amtCol) {
        // An amount of 100 for a quantity of 8 gives a rate of 12.5. With a quantity of 0 the rate
        // becomes 0, which avoids the division.
        const double qty = FG->num(row, qtyCol);
        FG->setNum(row, rateCol, qty != 0 ? v / qty : 0);
    }
    // This test has to come before the one on accepted: an empty quantity reads as not above 0 and
    // would otherwise be refused, where it should just leave the cell as it is.
    if (empty)
        return true;
    if (!accepted)
        return false;
    if (write) {
        // Rate and amount are stored as the number read from the text, the other cells exactly as
        // typed.
        if (c == rateCol || c == amtCol)
            FG->setNum(row, c, v);
        else
            FG->setTextMatrix(row, c, text);
    }
    gridEnter(row, c);
    return true;
}

void FrmStockVoucher::gridDeleteKey(int row, int)
{
    // No is the default button, so a stray Enter keeps the line. The focus returns to the grid
    // whatever the answer.
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        DelGridRow(row);
    FG->setFocus();
}

void FrmStockVoucher::DelGridRow(int row)
{
    if (row >= FG->rows() - 1)
        return;
    FG->removeLine(row);
}

bool FrmStockVoucher::LineQtyOK(int row)
{
    // Only a row that holds a product can fail. The heading, a row outside the grid and the empty
    // entry row pass, so the cursor can leave them freely.
    if (row < 1 || row >= FG->rows() || FG->textMatrix(row, col("colPrdId")).trimmed().isEmpty()
        || FG->num(row, col("colQty")) > 0)
        return true;
    ui::MsgBox(QStringLiteral("Quantity can not be zero."), ui::vbInformation, kValidationTitle);
    return false;
}

// ---------------------------------------------------------------- products and units

double FrmStockVoucher::kindRate(int row, int unitId, int rateKind) const
{
    // The plain kinds price at the header godown; the batch-wise kinds at none.
    const int godown = m_kind.batches ? 0 : int(tagId(CboGdn));
    // The product is read from the row and not passed in, so colPrdId has to be written before
    // this is called.
    return GetPrdRate(&mst(), DTPDate->value(), long(FG->num(row, col("colPrdId"))), unitId, 0, godown,
                      rateKind, ctx().gNewId, 0);
}

void FrmStockVoucher::amountFromRate(int row)
{
    // Uses the cells as they stand, so quantity and rate both have to be written first.
    FG->setNum(row, col("colAmount"), FG->num(row, col("colQty")) * FG->num(row, col("colRate")));
}

// Sets up a line for a newly chosen product, from either its code or its name; byCode tells which
// of the two cells the user has filled, and the other is written here. The id goes in first,
// because kindRate reads it from the row. The quantity starts again at 1, also when the product of
// an existing line is changed, so a rate of 45 gives an amount of 45.
void FrmStockVoucher::lineDefaults(int row, const ProductPick& pick, bool byCode)
{
    FG->setTextMatrix(row, col("colPrdId"), QString::number(pick.prdId));
    if (byCode)
        FG->setTextMatrix(row, col("colPrdName"), pick.name);
    else
        FG->setTextMatrix(row, col("colPrdCode"), pick.code);
    FG->setTextMatrix(row, col("colUnitId"), QString::number(pick.unitId));
    FG->setTextMatrix(row, col("colUnit"), pick.unitName);
    FG->setNum(row, col("colQty"), 1);
    FG->setNum(row, col("colRate"), kindRate(row, pick.unitId, m_kind.rateKind));
    amountFromRate(row);
    // Once the row has become a line, the grid needs an empty row below it for the next product.
    FG->ensureEntryRow(col("colPrdId"));
}

// A plain line's unit from the product's own: the purchase rate of the new
// unit fetched for it (a shortage line too), the quantity kept.
bool FrmStockVoucher::unitTaken(int row, int unitId, const QString& name)
{
    FG->setTextMatrix(row, col("colUnit"), name);
    FG->setTextMatrix(row, col("colUnitId"), QString::number(unitId));
    // Rate kind 1 is passed outright where lineDefaults uses the kind's own, so a shortage line
    // that started with rate kind 2 changes its basis here. With a quantity of 3 and a new rate of
    // 20 the amount becomes 60.
    FG->setNum(row, col("colRate"), kindRate(row, unitId, 1));
    amountFromRate(row);
    return true;
}

// The batch-wise unit list: any unit of the masters by its short name;
// Enter moves on, leaving the list takes it where it stands.
bool FrmStockVoucher::allUnitsEnter(bool enter)
{
    // Set before anything else, because hiding the list moves the focus, and the focus handler in
    // build() would otherwise take the unit a second time. It looks at this flag first.
    FG->setCellDone(true);
    const int row = FG->row();
    const QString typed = CmbUnit->currentText();
    auto close = [this] {
        CmbUnit->hide();
        FG->setFocus();
    };
    // A blank entry clears both the unit and its id, so that the id does not outlive the name. The
    // cursor stays in the cell, even after Enter.
    if (typed.trimmed().isEmpty()) {
        FG->setTextMatrix(row, col("colUnitId"), QString());
        FG->setTextMatrix(row, col("colUnit"), QString());
        close();
        return true;
    }
    const db::Recordset rs = mst().query(
        QStringLiteral("Select UnitId, UnitSName from UnitMst where upper(trim(UnitSName)) = upper(trim(?)) "
                       "order by UnitId limit 1"),
        {typed});
    if (rs.empty()) {
        // The cell counts as unfinished again and the list stays open with the typed text, so the
        // user can correct it.
        FG->setCellDone(false);
        ui::MsgBox(QStringLiteral("The following Unit not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    // The cell keeps the spelling the user typed, while the id comes from the master: "kg" stays
    // "kg" even if the master has "KG".
    FG->setTextMatrix(row, col("colUnit"), typed);
    FG->setTextMatrix(row, col("colUnitId"), rs[0].toString());
    close();
    if (enter)
        FG->moveRight();
    return true;
}

// ---------------------------------------------------------------- registration

namespace {

// The lookup is dereferenced directly, so docId has to be one of the ids in kKinds.
QWidget* make(int docId, QWidget* parent) { return new FrmStockVoucher(*stockKind(docId), parent); }

// Constructing these objects registers the windows at start-up; a window itself is made only when
// its function is called. Each name has to agree with the name in the kKinds row of the same id,
// which becomes the window's object name.
const app::RegisterWindow regShort(QStringLiteral("FrmShortStk"), [](QWidget* p) { return make(82, p); });
const app::RegisterWindow regExcess(QStringLiteral("FrmExcsStk"), [](QWidget* p) { return make(83, p); });
const app::RegisterWindow regShortBatch(QStringLiteral("FrmShortStkPhrm"), [](QWidget* p) { return make(100, p); });
const app::RegisterWindow regExcessBatch(QStringLiteral("FrmExcsStkPhrm"), [](QWidget* p) { return make(101, p); });

} // namespace

} // namespace vv::entries::stock
