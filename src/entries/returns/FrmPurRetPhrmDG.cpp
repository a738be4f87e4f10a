#include "entries/returns/FrmPurRetPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/common/lineunit.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::returns {

using namespace dg;

namespace {

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

FrmPurRetPhrmDG::FrmPurRetPhrmDG(QWidget* parent) : DGGridWindow<FrmPurRetPhrm>(true, parent)
{
    setObjectName(QStringLiteral("FrmPurRetPhrmDG"));
    rules.newQuestion = QStringLiteral("Do you want to add new Purchase Voucher?");
    // A name an account of another group type bears is offered in group 5.
    rules.addPartyGroupWhenNamed = 5;
}

FrmPurRetPhrmDG::~FrmPurRetPhrmDG() = default;

const itemdocs::DocProfile& FrmPurRetPhrmDG::profile() const { return itemdocs::purchaseReturnDgProfile(); }

FrmPurRetPhrm::LineCols FrmPurRetPhrmDG::lineCols() const
{
    return {colPrdId, colPrdName, colBatchNo, colBatchCtrl, colPrdEntId, colUnitId, colQty, colTotAmt};
}

qint64 FrmPurRetPhrmDG::lineGodown(int row) const { return qint64(FG->num(row, colGdnId)); }


// The window reads no entry-form options: every line has its tax, and so has the footer.
void FrmPurRetPhrmDG::loadSettings()
{
    FG->clear();
    FG->setRows(2);
    FG->setCols(kGridCols);
    settings = PRSettings{2, 2};
}

void FrmPurRetPhrmDG::SetProp()
{
    const Context& c = ctx();
    const QString batchCap = c.gBatchCap.isEmpty() ? QStringLiteral("Batch No.     ") : c.gBatchCap;
    const QString expiryCap = c.gExpiryCap.isEmpty() ? QStringLiteral("Expiry Date   ") : c.gExpiryCap;
    const QString sp = QStringLiteral(" ");
    FG->setFormatString(QStringLiteral("Sr.|Prod.Code|Product Name") + sp.repeated(22) + QStringLiteral("|Godown")
                        + sp.repeated(13) + QStringLiteral("|") + batchCap + sp.repeated(5) + QStringLiteral("|")
                        + expiryCap + sp.repeated(11) + QStringLiteral("|Unit") + sp.repeated(8)
                        + QStringLiteral("|>Qty") + sp.repeated(7) + QStringLiteral("|>Rate") + sp.repeated(8)
                        + QStringLiteral("|>Amount") + sp.repeated(11) + QStringLiteral("|>Disc Rate|>Disc value ")
                        + QStringLiteral("|>STax Rate|>STax value |>Tot Amount") + sp.repeated(7)
                        + QStringLiteral("|   |   |   |   |   |   |   "));
    FG->setCols(kGridCols);
    FG->setColumnNames({"colSrNo",     "colPrdCode", "colPrdName", "colGodown",   "colBatchNo",   "colExpiry",
                        "colUnit",     "colQty",     "colRate",    "colAmount",   "colDiscRate",  "colDiscVal",
                        "colTaxRate",  "colTaxVal",  "colTotAmt",  "colPrdId",    "colBatchBal",  "colUnitId",
                        "colBatchCtrl", "colGdnId",  "colBasRate", "colPrdEntId"});
    FG->setTextMatrix(1, 0, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    for (int col = colPrdId; col < kGridCols; ++col)
        FG->setColWidth(col, 0);
    for (int col : {colPrdCode, colBatchNo})
        FG->setColKind(col, ItemGrid::KindText);
    for (int col : {colPrdName, colGodown, colUnit})
        FG->setColKind(col, ItemGrid::KindList);
    FG->setColKind(colExpiry, ItemGrid::KindDate);
    for (int col = colQty; col <= colTaxVal; ++col)
        FG->setColKind(col, ItemGrid::KindNumber);
    for (int col = colTotAmt; col < kGridCols; ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    for (const QString& n : QStringList{"LblGross", "LblNet"})
        if (QLabel* l = footer->label(n))
            ui::setTag(l, QStringLiteral("val"));
}

void FrmPurRetPhrmDG::FillLists()
{
    fillHeaderLists();
    productList->fill(mst(), ctx().gNewId);
}

// ---------------------------------------------------------------- totals

void FrmPurRetPhrmDG::CalPurRetTotals()
{
    try {
        std::vector<DGLine> rows;
        for (int r = 1; r < FG->rows(); ++r)
            rows.push_back(lineAtDG(r));
        FooterPairs pairs;
        for (int p = 0; p < 4; ++p) {
            pairs.rate[size_t(p)] = footer->rate(p);
            pairs.value[size_t(p)] = footer->value(p);
        }
        const DGTotals t = calcDGTotals(rows, pairs, footer->intEditSrc);
        for (int p = 0; p < 4; ++p)
            footer->setPair(p, pairs.rate[size_t(p)], pairs.value[size_t(p)]);
        footer->setFigure(QStringLiteral("LblGross"), t.gross);
        footer->setFigure(QStringLiteral("LblNet"), t.net);
        totals.gross = t.gross;
        totals.net = t.net;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
    }
}

// ---------------------------------------------------------------- keys

// ---------------------------------------------------------------- products and godowns

// ---------------------------------------------------------------- a stored return shown and gathered

void FrmPurRetPhrmDG::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    lngActId = d.Act1Id;
    TxtDcNo->setText(d.DcNo);
    DTPDCDate->setValue(d.DcDate);
    ShowPurRetLinesDG(d);
}

void FrmPurRetPhrmDG::ShowPurRetLinesDG(const itemdocs::ItemDoc& d)
{
    const Context& c = ctx();
    beginShownLines();
    double gross = 0;
    for (const itemdocs::ItemLine& x : d.lines) {
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            DGLine l = lineAtDG(row);
            const db::Recordset g = mst().query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {x.PGdnId});
            l.putPlain(colGdnId, double(x.PGdnId));
            l.set(colGodown, g.empty() ? QString() : g[0].toString());
            l.put2(colDiscVal, x.Disc1Val);
            l.put2(colTaxRate, x.ExRate);
            l.put2(colTaxVal, x.ExPUnit);
            l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
            qint64 batch = 0;
            if (l.cell[colBatchCtrl] == QLatin1String("1")) {
                batch = x.PrdEntId > 0 ? x.PrdEntId
                                       : services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                                      services::batches::parseExpiry(x.RgPgNo));
                l.putPlain(colBatchBal, storedBatchBalance(d.SPId, batch, x.PGdnId));
                // The batch's first receipt's MRP per first unit.
                l.put2(colBasRate, GetBatchDocRate(c.gCnYear.get(), c.gNewId, c.gYearId, long(x.PrdId), long(batch),
                                                   d.DocDate, int(x.PGdnId), c.gLocId, 1));
            } else {
                l.set(colBatchBal, QStringLiteral("0"));
                l.set(colBasRate, QStringLiteral("0"));
            }
            l.putPlain(colPrdEntId, double(batch));
            FG->putLine(row, l);
        });
        gross += FG->num(row, colTotAmt);
    }
    endShownLines(gross);
    totals.gross = footer->figure(QStringLiteral("LblGross"));
    totals.net = footer->figure(QStringLiteral("LblNet"));
}

itemdocs::ItemDoc FrmPurRetPhrmDG::gatherDocument() const
{
    itemdocs::ItemDoc d = FrmPurRetPhrm::gatherDocument();
    // The footer tax always stands; no tax type, no header godown of its own.
    d.STaxRate = footer->rate(1);
    d.STaxVal = footer->value(1);
    d.STaxType.clear();
    d.GdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
    return d;
}

namespace {
const app::RegisterWindow regPurchaseReturnDg(QStringLiteral("FrmPurRetPhrmDG"),
                                              [](QWidget* p) { return new FrmPurRetPhrmDG(p); });
} // namespace

} // namespace vv::entries::returns
