// The trading challan with a godown per line: its grid, the godown list
// over the Godown cells, the lines' godowns in the look-ups, shown and
// gathered.

#include "entries/challans/frmDCDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "entries/common/itemgrid.h"
#include "entries/common/linegodown.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/stock/stock.h"
#include "services/units/units.h"

#include <QComboBox>

namespace vv::entries::challans {

// The true passed to frmDC selects its layout without a header godown; the rest of this
// constructor attaches the per-line list to the grid that base part owns.
frmDCDG::frmDCDG(QWidget* parent) : frmDC(true, parent)
{
    setObjectName(QStringLiteral("frmDCDG"));
    // The column numbers come from m_c, where godown and gdnId default to -1, so both must already
    // hold this window's numbers when the list is created.
    godownList = new LineGodown(FG, LineGodown::Form::NamesWithStock, m_c.godown, m_c.gdnId);
    godownList->productCol = m_c.prdId;
    // The stock texts are worked out when the list asks for them, so they use the date and cost
    // centre that the header holds at that moment.
    godownList->stockTexts = [this](long prdId) { return godownStocks(prdId); };
    godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
    godownList->listTakesKeys = true;
    CboGdn = godownList->list();
    // The cost centres of the working location only, listed and accepted.
    rules.costsOfLocation = true;
    rules.costCheckOfLocation = true;
}

frmDCDG::~frmDCDG() = default;

QString frmDCDG::gridFormat() const
{
    const QString sp = QStringLiteral(" ");
    return QStringLiteral("Sr.|Prod.Code |Product Name") + sp.repeated(40) + QStringLiteral("|Godown") + sp.repeated(39)
           + QStringLiteral("|Bal.Stk.") + sp.repeated(9) + QStringLiteral("|>Qty") + sp.repeated(9)
           + QStringLiteral("|Unit") + sp.repeated(9) + QStringLiteral("|>Rate") + sp.repeated(19)
           + QStringLiteral("|>Amount") + sp.repeated(17) + QStringLiteral("|   |   |   ");
}

// A name's position is its column number: colGodown at 3 moves stock from 3 to 4 and quantity from
// 4 to 5 compared with TCColumns' defaults. The order must match the fields of gridFormat, whose
// last three untitled ones are the ids.
std::vector<QString> frmDCDG::gridColumnNames() const
{
    return {"colSrNo", "colPrdCode", "colPrdName", "colGodown", "colStock", "colQty",
            "colUnit", "colRate",    "colAmount",  "colPrdId",  "colUnitId", "colGdnId"};
}

void frmDCDG::clearDocument()
{
    // The list lies over a grid cell, so it is hidden before the base clears the lines beneath it.
    CboGdn->hide();
    frmDC::clearDocument();
}

// The id cell decides the godown, not the name shown in the Godown cell, so code that fills one
// must fill the other.
qint64 frmDCDG::lineGodown(int row) const { return qint64(FG->num(row, m_c.gdnId)); }

void frmDCDG::gridOpenList(int row, int col, int key)
{
    if (col == m_c.godown)
        godownList->open(row, key);
    else
        frmDC::gridOpenList(row, col, key);
}

std::map<qint64, QString> godownStockTexts(db::Connection& year, db::Connection& mst,
                                           const services::stock::StockScope& scope,
                                           const services::stock::KindLists& kinds, long prdId, const QDate& date,
                                           const QString& unitName)
{
    const std::map<int, double> stock = services::stock::godownPositions(
        year, scope, kinds, prdId, services::PosKind::Closing, date);
    // A godown whose LocId is null belongs to whichever location is asked for: with location 2,
    // null becomes 2 and matches, while a stored 1 does not.
    const db::Recordset gdns = mst.query(QStringLiteral("Select GdnId from GdnMst where NewId = ? and coalesce(LocId, ?) = ?"),
                                         {scope.companyId, scope.locationId, scope.locationId});
    std::map<qint64, QString> out;
    for (const auto& r : gdns.rows()) {
        const auto it = stock.find(int(r[0].toInt()));
        // Stock and godowns come over separate connections and are joined here; a godown absent
        // from the stock map still gets a text, such as " (0.00 Str)".
        out[r[0].toInt()] = QStringLiteral(" (") + FmtNum(it == stock.end() ? 0 : it->second, 2) + QLatin1Char(' ')
                            + unitName + QLatin1Char(')');
    }
    return out;
}

std::map<qint64, QString> frmDCDG::godownStocks(long prdId) const
{
    try {
        const Context& c = ctx();
        const services::stock::StockScope scope{c.gNewId, c.gYearId, 0, c.gLocId, int(tagId(CboCost)), 0};
        return godownStockTexts(*c.gCnYear, *c.gCnMst, scope, services::stock::KindLists::fromContext(), prdId,
                                DTPDate->value(), GetUnit(prdId, 1));
    } catch (...) {
        // A failed look-up is handed to trapped and ends in an empty map, so no exception leaves
        // through the list's callback.
        trapped(QStringLiteral("Populating "));
        return {};
    }
}

// The godown chosen for the line: its stock there and the rate for it (a
// rate typed before is replaced), then on to the stock cell.
void frmDCDG::godownTaken(int row, qint64 gdn)
{
    const long prd = long(FG->num(row, m_c.prdId));
    FG->setTextMatrix(row, m_c.stock, stockText(prd, gdn, true));
    // The rate must be written before lineChanged, which works out the amount and then the totals
    // from the line.
    FG->setTextMatrix(row, m_c.rate, FmtNum(lineRate(row, prd, int(FG->num(row, m_c.unitId))), 2));
    lineChanged(row);
    FG->setCurrentCell(row, m_c.stock);
    FG->setFocus();
}

void frmDCDG::showLineExtra(int row, const itemdocs::ItemLine& x)
{
    FG->setTextMatrix(row, m_c.gdnId, QString::number(x.PGdnId));
    const db::Recordset g = ctx().gCnMst->query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {x.PGdnId});
    // If no godown has the stored id, the name stays blank but the id cell keeps its value.
    FG->setTextMatrix(row, m_c.godown, g.empty() ? QString() : g[0].toString());
}

namespace {
const app::RegisterWindow regDCDG(QStringLiteral("frmDCDG"), [](QWidget* p) { return new frmDCDG(p); });
} // namespace

} // namespace vv::entries::challans
