/*
 * Builds a sales bill whose lines each carry their own godown, on top of the older single-godown
 * invoice. Entry on a line runs in a fixed order: a product is placed, the cursor goes to the
 * godown cell, the chosen godown fetches the rate and then, for a batch-controlled product, opens
 * the batch picker. Each of those steps reworks the line's figures before the bill totals, because
 * the totals only add up what the lines already show. The grid itself holds the working state:
 * hidden cells carry the product, godown, unit and batch ids that the checks, the stock check and
 * the save read back.
 */
#include "entries/sales/FrmSalesPhrmDG.h"

#include "entries/sales/shownlines.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/footerpairs.h"
#include "entries/common/frmPhrmQtyDG.h"
#include "entries/common/itemgrid.h"
#include "entries/common/linegodown.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "platform/db/connection.h"
#include "entries/common/dispatchfields.h"
#include "services/stock/issuecheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::sales {

namespace {

const QString kValidationCap = QStringLiteral("Validation Message");

// A name's place in this list is its column number, so it has to agree with the dg constants:
// colGodown is entry 3, colTotAmt entry 14, colGdnId entry 19, and the 22 entries make kCols. The
// batch picker finds its cells by these names, so renaming one breaks the picking as well.
std::vector<QString> dgColumnNames()
{
    return {"colSrNo",    "colPrdCode", "colPrdName", "colGodown",   "colBatchNo", "colExpiry",  "colUnit",
            "colQty",     "colRate",    "colAmount",  "colDiscRate", "colDiscVal", "colTaxRate", "colTaxVal",
            "colTotAmt",  "colPrdId",   "colBatchBal", "colUnitId",  "colBatchCtrl", "colGdnId", "colBasMRP",
            "colPrdEntId"};
}

} // namespace

FrmSalesPhrmDG::FrmSalesPhrmDG(QWidget* parent) : FrmSalesPhrm(parent)
{
    setObjectName(QStringLiteral("FrmSalesPhrmDG"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(6825));
    rules.headerGodown = false;
    rules.setsLastDocDate = false;
    // Neither party list leaves out account 13.
    rules.partyListExcluded.clear();
    rules.creditPartyListExcluded = QString();
    rules.printCaption = QStringLiteral("Sales Invoice");
    rules.sourceByNumber = false;
    // No header godown, area or salesman; the DC number is plain text.
    for (QWidget* w : std::initializer_list<QWidget*>{CboGdn, CboArea, TxtSalCode, CboSalName})
        hideWith(w, true);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDoctor, lblPatient, LblDrName, LblPatName, CmdDC})
        w->hide();
    godownList = new LineGodown(FG, LineGodown::Form::Names, dg::colGodown, dg::colGdnId);
    // A godown chosen from the list goes straight to godownTaken, which prices the line and starts
    // the batch picking.
    godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
    // No free goods pair and no rounding.
    for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(kPairFreeGoods),
                                                     footer->rateBox(kPairFreeGoods), footer->valueBox(kPairFreeGoods)})
        w->hide();
    for (const char* name : {"LblTotFG", "LblTotMRP", "LblNetPrft", "LblRndNet", "LblRound"}) {
        // Each name is looked up as a figure and again as its caption; either lookup may give
        // null, so both are tested before hiding.
        if (QLabel* l = footer->label(QString::fromLatin1(name)))
            l->hide();
        if (QLabel* l = footer->labelCaption(QString::fromLatin1(name)))
            l->hide();
    }
    CboTax->hide();
    footer->captionLabel(kPairTax)->setText(QStringLiteral("S.Tax "));
}

// The reset of the twin, with the sales-tax pair always shown, no free
// goods or tax kind, and the date pickers keeping their values.
void FrmSalesPhrmDG::clearDocument()
{
    // The dates are copied out before ClearSalBill and put back after it, so a run of bills can be
    // entered under one date. A picker whose date was not valid is left as the reset leaves it.
    std::vector<std::pair<ui::DatePicker*, QDate>> dates;
    for (ui::DatePicker* p : findChildren<ui::DatePicker*>())
        dates.emplace_back(p, p->value());
    ClearSalBill();
    for (const auto& [p, d] : dates)
        if (d.isValid())
            p->setValue(d);
    CboTax->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(kPairTax), footer->rateBox(kPairTax),
                                                     footer->valueBox(kPairTax)})
        w->show();
    for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(kPairFreeGoods),
                                                     footer->rateBox(kPairFreeGoods), footer->valueBox(kPairFreeGoods)})
        w->hide();
}

const itemdocs::DocProfile& FrmSalesPhrmDG::profile() const { return itemdocs::olderSalesDgProfile(); }

// No entry-form options: the tax in the products, on the rate, a plain
// percentage of it; no rounding, no rate memory.
void FrmSalesPhrmDG::ReadSalSettings()
{
    // Starting from a fresh SalesSettings drops anything read earlier, so the document id has to
    // be put back. The tax choices come after olderSettings so that they are the ones that stand.
    settings = SalesSettings{};
    settings.intLocalDocId = intLocalDocId;
    olderSettings();
    settings.intTaxPos = 2;
    settings.intTaxOnMRP = 2;
}

void FrmSalesPhrmDG::SetProp()
{
    // The heading must give one title per column, in the order of dgColumnNames: 15 titled columns
    // and 7 blank ones make the 22.
    layOlderGrid(dg::kCols, dgColumnNames(), [](const QString& batchCap, const QString& expiryCap) {
        return QStringLiteral("Sr.|Prod.Code|Product Name                      |Godown             |") + batchCap
               + QStringLiteral("     |") + expiryCap + QStringLiteral("           ")
               + QStringLiteral("|Unit        |>Qty       |>Rate        |>Amount           |>Disc Rate"
                                "|>Disc value |>STax Rate|>STax value |>Tot Amount       |   |   |   |   |   |   |   ");
    });
    // Columns 15 to 21 hold ids, the balance and the batch's base MRP, which the code reads
    // through the grid; they are given no width rather than left out.
    for (int col = 15; col < dg::kCols; ++col)
        FG->setColWidth(col, 0);
    setOlderKinds({colPrdName, colUnit}, {colQty, colRate, colAmount, colDiscRate, colDiscVal, colTaxRate, colTaxVal},
                  dg::colTotAmt);
    // The godown column is addressed by its grid position, not by a shared role, so its kind is
    // set on the grid directly.
    FG->setColKind(dg::colGodown, ItemGrid::KindList);
}

// The twin's lists, the cost centres only those of the working location.
void FrmSalesPhrmDG::FillLists()
{
    FrmSalesPhrm::FillLists();
    const Context& c = ctx();
    fillMasterList(CboCost, MasterKind::CostCentre,
                   QStringLiteral("Select CostName, CostId from CostMst where NewId = ? and LocId = ? order by CostName"),
                   {c.gNewId, c.gLocId});
}

// ---------------------------------------------------------------- totals

// Gross the sum of the line totals; the four pairs as typed; the net the
// gross less discount plus tax and add other less less other.
void FrmSalesPhrmDG::CalBillTotals()
{
    // Row 0 is the heading. A line's total already has its own discount and tax in it, so lines of
    // 189.00 and 50.00 give a gross of 239.00, and the footer pairs then work on top of that.
    double gross = 0;
    for (int r = 1; r < FG->rows(); ++r)
        gross += FG->num(r, dg::colTotAmt);
    FooterPairs f;
    for (int p = 0; p < 4; ++p) {
        f.rate[size_t(p)] = footer->rate(p);
        f.value[size_t(p)] = footer->value(p);
    }
    FooterBases b;
    b.gross = gross;
    b.pairs = 4;
    // The pairs are worked in the local copy, written back to the footer, and the net is then
    // taken from that same copy, so the boxes and the net agree.
    workFooterPairs(f, b, footer->intEditSrc);
    for (int p = 0; p < 4; ++p)
        footer->setPair(p, f.rate[size_t(p)], f.value[size_t(p)]);
    footer->setFigure(QStringLiteral("LblGross"), gross);
    footer->setFigure(QStringLiteral("LblNet"), footerNet(f, gross, true));
}

// ---------------------------------------------------------------- grid

void FrmSalesPhrmDG::gridEnter(int row, int col)
{
    if (col == gc(colPrdName) && FG->num(row, gc(colPrdId)) <= 0) {
        FG->moveRight();
        return;
    }
    // The total is the last column with any width, so Enter here goes home instead of stepping
    // into the hidden cells.
    if (col == dg::colTotAmt) {
        FG->moveHome();
        return;
    }
    FG->moveRight();
}

// No challan holds a line here; each line needs its godown before its batch.
bool FrmSalesPhrmDG::lineCellAllowed(int row, int col, const SalesLine&)
{
    // Column 4 is the batch, the first one right of the godown. The serial, code, name and godown
    // (0 to 3) stay open, otherwise a new line could never be given its godown.
    if (col >= 4 && FG->num(row, dg::colGdnId) <= 0)
        return refuseCell(QStringLiteral("Enter godown of the product."), ui::vbExclamation, kValidationCap);
    return true;
}

bool FrmSalesPhrmDG::gridCommitText(int row, int col, const QString& text)
{
    // The product is noted before the base commits the text, because afterProductPlaced compares
    // it with the new one to decide whether the godown and batch still hold.
    if (col == gc(colPrdCode))
        m_formerPrd = {row, long(FG->num(row, gc(colPrdId)))};
    return FrmSalesPhrm::gridCommitText(row, col, text);
}

void FrmSalesPhrmDG::gridOpenList(int row, int col, int key)
{
    if (col == gc(colPrdName))
        m_formerPrd = {row, long(FG->num(row, gc(colPrdId)))};
    if (col == dg::colGodown) {
        godownList->open(row, key);
        return;
    }
    // This goes past the direct parent, whose version puts its own name list over the name cell.
    FrmSalesPhrmI::gridOpenList(row, col, key);
}

bool FrmSalesPhrmDG::lineCheck(int row)
{
    if (!FrmSalesPhrm::lineCheck(row))
        return false;
    // A row without a product passes, so the empty entry row at the end does not ask for a godown.
    if (row >= 1 && row < FG->rows() && FG->num(row, gc(colPrdId)) > 0 && FG->num(row, dg::colGdnId) <= 0) {
        ui::MsgBox(QStringLiteral("Enter Godown of the product."), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    return true;
}

// A product placed: the line waits for its godown, where its batch is picked.
void FrmSalesPhrmDG::afterProductPlaced(PickedBy, int row)
{
    // The same product again keeps its godown and batch; another one starts without them.
    if (m_formerPrd.first == row && m_formerPrd.second != long(FG->num(row, gc(colPrdId))))
        for (int col : {dg::colGodown, gc(colBatchNo), gc(colExpiry), gc(colBatchBal), dg::colGdnId, gc(colBasMRP),
                        gc(colPrdEntId)})
            FG->setTextMatrix(row, col, QString());
    // Row -1 matches no line, so the noted product serves for one placement only.
    m_formerPrd = {-1, 0};
    // Only a line that still has its godown is worked out now; one without it gets its rate and
    // figures in godownTaken.
    if (FG->num(row, dg::colGdnId) > 0 && FG->num(row, gc(colPrdId)) > 0)
        lineFigures(row);
    CalBillTotals();
    FG->ensureEntryRow(gc(colPrdId));
    FG->setRow(row);
    FG->setCol(dg::colGodown);
}

// Tax is charged on the amount after discount, and the discount and tax values are worked from
// their rates each time, overwriting what the cells held. For example 10 at 20.00 is 200.00; 10%
// discount is 20.00; 5% tax on 180.00 is 9.00; the total is 189.00. The total uses the discount
// and tax as read back from the line, so it adds up to what the row shows.
void FrmSalesPhrmDG::lineFigures(int row)
{
    SalesLine l = lineAt(row);
    const double amount = l.num(colQty) * l.num(colRate);
    l.put2(colAmount, amount);
    l.put2(colDiscVal, amount * l.num(colDiscRate) / 100);
    l.put2(colTaxVal, (amount - l.num(colDiscVal)) * l.num(colTaxRate) / 100);
    l.put2(colTotAmt, amount - l.num(colDiscVal) + l.num(colTaxVal));
    putLine(row, l);
}

// The line's godown: its rate there, then its batch there.
void FrmSalesPhrmDG::godownTaken(int row, qint64 gdnId)
{
    const Context& c = ctx();
    const long prd = long(FG->num(row, gc(colPrdId)));
    // The fetched rate replaces whatever the cell held, a typed rate included, so choosing the
    // godown again loses a rate entered by hand.
    FG->setTextMatrix(row, gc(colRate),
                      FmtNum(GetPrdRate(c.gCnMst.get(), DTPDate->value(), prd, int(FG->num(row, gc(colUnitId))),
                                        long(tagId(TxtParty)), int(gdnId), 2, c.gNewId, 0),
                             2));
    lineFigures(row);
    const bool batched = lineAt(row).batchControlled();
    setBatchKinds(batched);
    if (batched)
        pickLineBatch(m_pickBy, row, gdnId);
    // Needed here as well as in batchLinePicked, since a line without batch control never reaches
    // the picker.
    CalBillTotals();
}

// "Quantity of Selected Product" of the per-line-godown kinds, in the line's godown.
bool FrmSalesPhrmDG::pickBatch(int row, const BatchPickRequest& req)
{
    // Null until registerSalesDgBatchPicker has run for this kind and layout; the pick then
    // reports false and the line keeps its cells.
    BatchPicker* picker = batchPicker(kWholesaleDocId, PickerLayout::GodownPerLine);
    if (!picker)
        return false;
    ItemGrid* grid = FG;
    // The request is const, so the unit is cleared on a copy. The picker gets its columns by name
    // through the lambda.
    BatchPickRequest r = req;
    r.unitId = 0;
    return picker->pick(this, *FG, row, [grid](const QString& name) { return grid->colOf(name); }, r);
}

// The picker wrote the whole balance at the batch's MRP.
void FrmSalesPhrmDG::batchLinePicked(PickedBy, int row, qint64)
{
    // The line's figures come first, as the bill totals add up the line total this rewrites.
    lineFigures(row);
    CalBillTotals();
}

// ---------------------------------------------------------------- showing

void FrmSalesPhrmDG::showDocument(const itemdocs::ItemDoc& d) { ShowSalBill(d); }

void FrmSalesPhrmDG::ShowSalBillLines(const itemdocs::ItemDoc& d)
{
    Context& c = ctx();
    blnFromDC = false;
    beginShownLines();
    std::vector<ShownLine> shown;
    std::map<qint64, QString> godowns;
    // All lookups are done before any row is filled: the lines' balances in one read, with each
    // line's own godown in place of a header one, and the godown names into a map, so placing a
    // line needs no query for its name.
    step(QStringLiteral("Displaying "), [&] {
        ShownScope scope{c.gNewId, c.gYearId, 0, c.gLocId, c.gFinYrTo};
        scope.perLineGodown = true;
        shown = readShownLines(*c.gCnYear, *c.gCnMst, d, scope);
        const db::Recordset rs = c.gCnMst->query(
            QStringLiteral("Select GdnId, GdnName from GdnMst where NewId = ?"), {c.gNewId});
        for (const auto& r : rs.rows())
            godowns[qint64(r[0].toInt())] = r[1].toString();
    });
    double gross = 0;
    // Fills the cells this form shows differently, from the stored line. ExRate and ExPUnit hold
    // the line's tax rate and tax value. A line without batch control gets 0 for its batch id,
    // balance and MRP.
    const auto fill = [&](SalesLine& l, const itemdocs::ItemLine& x, const ShownLine& s) {
        l.put2(colTaxRate, x.ExRate);
        l.put2(colTaxVal, x.ExPUnit);
        const bool batched = l.batchControlled();
        l.putPlain(colPrdEntId, batched ? x.PrdEntId : 0);
        l.putPlain(colBatchBal, batched ? s.batchBal : 0);
        l.put2(colBasMRP, batched ? GetBatchDocRate(c.gCnYear.get(), c.gNewId, c.gYearId, long(x.PrdId), long(x.PrdEntId),
                                                   d.DocDate, int(x.PGdnId), c.gLocId, 1)
                                   : 0);
        // Worked from the stored figures and not from the rates: 10 at 20.00 less 20.00 plus 9.00
        // gives 189.00, as lineFigures would.
        l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
    };
    // Runs once the line is on its row, with the total already filled in. A godown id missing from
    // the master shows an empty name but keeps its id, so the line still counts as having a
    // godown.
    showOlderLines(d, shown, fill, [&](int row, const SalesLine& l, const itemdocs::ItemLine& x) {
        FG->setTextMatrix(row, dg::colGodown, godowns.count(x.PGdnId) ? godowns[x.PGdnId] : QString());
        FG->setTextMatrix(row, dg::colGdnId, QString::number(x.PGdnId));
        gross += l.num(colTotAmt);
    });
    endShownLines(gross);
}

// ---------------------------------------------------------------- checks and save

bool FrmSalesPhrmDG::lineReadyToSave(int row)
{
    if (FG->num(row, dg::colGdnId) > 0)
        return true;
    ui::MsgBox(QStringLiteral("Enter Godown of the product."), ui::vbInformation, QStringLiteral("Message"));
    return false;
}

// Each batch within its closing stock in its line's godown.
void FrmSalesPhrmDG::issueGodowns(services::stock::IssueCheckInput& in) const
{
    // The godown is read by the grid row each entry came from, not by its place in the list.
    // Without this the balances would be checked in the header's godown, which this form does not
    // offer.
    for (services::stock::IssueCheckLine& x : in.lines)
        x.godownId = int(FG->num(x.row, dg::colGdnId));
}

itemdocs::ItemDoc FrmSalesPhrmDG::gatherDocument() const
{
    // The base gathers the whole bill first; what follows overwrites the fields this form does not
    // offer or keeps elsewhere, so it has to come after.
    itemdocs::ItemDoc d = FrmSalesPhrm::gatherDocument();
    d.SManId = 0;
    d.STaxRate = footer->rate(kPairTax);
    d.STaxVal = footer->value(kPairTax);
    d.STaxType.clear();
    d.RoundUp = 0;
    d.TOTRate = 0;
    d.TOTVal = 0;
    d.VehNo.clear();
    d.TPTName = dispatch->TxtDispTrue->text();
    d.IssTime = QStringLiteral("00:00");
    d.RemvTime = QStringLiteral("00:00");
    d.DCGRN = 0;
    d.netAmount = footer->figure(QStringLiteral("LblNet"));  // no rounding
    for (size_t i = 0; i < d.lines.size(); ++i) {
        itemdocs::ItemLine& x = d.lines[i];
        const int row = int(i) + 1;
        x.PGdnId = qint64(FG->num(row, dg::colGdnId));
        x.MRPRate = 0;
        x.PrdExt5.clear();
        x.Qty1 = 0;
    }
    // The bill's own godown is that of its first line: lines in godowns 7, 4 and 7 save the bill
    // under 7. With no lines, the base's value stays.
    if (!d.lines.empty())
        d.GdnId = d.lines.front().PGdnId;
    return d;
}

void registerSalesDgBatchPicker()
{
    // The kind and layout here are the pair pickBatch asks for, so both places must change
    // together.
    setBatchPicker(kWholesaleDocId, std::make_unique<common::PerLineGodownPicker>(kWholesaleDocId),
                   PickerLayout::GodownPerLine);
}

namespace {
// Registered while the program's static objects are set up, so callers can open the window by this
// name.
const app::RegisterWindow regDg(QStringLiteral("FrmSalesPhrmDG"), [](QWidget* p) { return new FrmSalesPhrmDG(p); });
} // namespace

} // namespace vv::entries::sales
