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
    DGGridWindow::loadSettings();
    settings = PRSettings{2, 2};
}

// ---------------------------------------------------------------- totals

void FrmPurRetPhrmDG::CalPurRetTotals() { dgLineTotals(QStringLiteral("Validating ")); }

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
