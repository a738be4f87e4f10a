/*
 * Turns the stored rows of one stock movement run into a grouped, totalled list on screen.
 * FillStkMntList drives it: it sets the optional column widths, puts the heading on screen and in
 * the print title, then has groupedLines combine the rows of stockMovementRows with the profile of
 * stockMovementListProfile. The column enum ties these together, since the layout, the cells and
 * the total columns all follow its order. The window holds no movement lines until FillStkMntList
 * has been called.
 */
#include "reports/stock/LVWStkMnt.h"

#include "app/windowregistry.h"
#include "common/libnum.h"
#include "platform/ui/reportlist.h"

#include <QLabel>

namespace vv::reports {

namespace {

QString amount(double v) { return FmtNum(v, 2); }
// Zero and negative quantities both come out as a single blank, so a negative receipt is not seen
// in its row although it still counts in the totals.
QString shownAbove0(double v) { return v > 0 ? amount(v) : QStringLiteral(" "); }

// The columns must stand in the order of StockMovementColumn, because widths and cells are
// addressed by those positions. PrdId has width 0: the id travels with the row without being
// shown.
ScreenLayout movementLayout()
{
    ScreenLayout l;
    l.name = QStringLiteral("LVWStkMnt");
    l.caption = QStringLiteral("Stock Movement");
    l.leftTwips = 10;
    l.topTwips = 1000;
    l.widthTwips = 11880;
    l.heightTwips = 7200;
    const auto right = Qt::AlignRight;
    l.columns = {{QStringLiteral("Product"), 3700, Qt::AlignLeft}, {QStringLiteral("Unit"), 1000, Qt::AlignLeft},
                 {QStringLiteral("Op Stk"), 1200, right},         {QStringLiteral("Rec Qty"), 1200, right},
                 {QStringLiteral("Isu Qty"), 1200, right},        {QStringLiteral("Cl Qty"), 1200, right},
                 {QStringLiteral("Value"), 1200, right},          {QStringLiteral("Sales Qty"), 1050, right},
                 {QStringLiteral("Sales Val"), 1200, right},      {QStringLiteral("PrdId"), 0, Qt::AlignLeft}};
    return l;
}

} // namespace

// The profile is built on the first call and kept for the life of the program, so the returned
// reference stays valid.
const GroupedListProfile& stockMovementListProfile()
{
    static const GroupedListProfile p = [] {
        GroupedListProfile g;
        g.columns = kStockMovementColumns;
        g.labelColumn = smProduct;
        // This order is matched by position with the amounts of stockMovementRows; a column added
        // or moved here needs the same change there.
        g.totalColumns = {smOpStk, smRecQty, smIsuQty, smClQty, smValue, smSalesQty, smSalesVal};
        const QColor blue(Qt::blue), magenta(Qt::magenta);
        g.main.heading = true;
        g.main.headingStyle = {false, blue};
        g.main.total = true;
        g.main.totalCaption = QStringLiteral("Main group Total");
        g.main.totalStyle = {false, blue};
        g.sub.heading = true;
        g.sub.headingSuffix = QStringLiteral("  ");
        g.sub.headingStyle = {false, magenta};
        g.sub.total = true;
        g.sub.totalCaption = QStringLiteral("  Sub group Total");
        g.sub.totalStyle = {false, magenta};
        g.grand.total = true;
        g.grand.totalCaption = QStringLiteral("Grand Total");
        g.grand.totalStyle = {true, QColor(Qt::black)};
        return g;
    }();
    return p;
}

// A godownId of 0 means all godowns, and godownName is then ignored.
QString stockMovementHeading(const QDate& from, const QDate& to, int godownId, const QString& godownName)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    QString h = QStringLiteral(" Stock Movement ") + QStringLiteral(" From : ") + from.toString(f)
                + QStringLiteral(" To : ") + to.toString(f) + QStringLiteral("  ");
    h += godownId != 0 ? QStringLiteral(" For Godown ") + godownName : QStringLiteral(" For All Godowns");
    return h;
}

std::vector<GroupedRow> stockMovementRows(db::Connection& work, qint64 runId)
{
    std::vector<GroupedRow> out;
    // Sorting by main group, then sub group, keeps the rows of a group next to each other, so a
    // group's heading and total can enclose one unbroken block. The indexes r[0] to r[11] below
    // follow this select list.
    work.forEach(QStringLiteral("SELECT PrdMnGrp, PrdSubGrp, PrdId, PrdName, Unit, OpQty, RctQty, IsuQty, ClStk, "
                                "Rate, SalQty, SalRate FROM StkMnt WHERE StkId = ? ORDER BY PrdMnGrp, PrdSubGrp, PrdName"),
                 {runId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     GroupedRow g;
                     g.mainGroup = r[0].toString();
                     g.subGroup = r[1].toString();
                     g.productId = r[2].toInt();
                     g.productName = r[3].toString();
                     const double op = r[5].toDouble(), in = r[6].toDouble(), isu = r[7].toDouble();
                     const double cl = r[8].toDouble();
                     // A closing of 0 or less shows no value, yet its value
                     // (negative for a negative stock) enters the totals, so
                     // they value the stock as it stands.
                     const double value = cl * r[9].toDouble();
                     const double sold = r[10].toDouble(), soldValue = sold * r[11].toDouble();
                     // One cell per column, in enum order. The value cell differs from the total:
                     // with a rate of 10, closings of 8 and -5 show 80 and 0, while 80 and -50 go
                     // into the totals and give 30.
                     g.line.cells = {r[3].toString().trimmed() + QStringLiteral("    "),
                                     r[4].toString(),
                                     amount(op),
                                     shownAbove0(in),
                                     shownAbove0(isu),
                                     amount(cl),
                                     amount(cl > 0 ? value : 0),
                                     amount(sold),
                                     amount(soldValue),
                                     QString::number(r[2].toInt())};
                     // Unrounded figures in the order of totalColumns, so totals are not summed
                     // from the formatted cell texts.
                     g.amounts = {op, in, isu, cl, value, sold, soldValue};
                     out.push_back(std::move(g));
                     return true;
                 });
    return out;
}

LVWStkMnt::LVWStkMnt(QWidget* parent) : ReportScreen(movementLayout(), parent) {}

void LVWStkMnt::FillStkMntList(db::Connection& work, qint64 runId, const QString& heading, bool withRate,
                               bool salesQty)
{
    // Width 0 hides a column without removing it, so cell positions and totals stay the same. The
    // full widths repeat those of movementLayout and are set again on each call, which brings back
    // a column that an earlier call had hidden.
    list->setColWidth(smValue, withRate ? 1200 : 0);
    list->setColWidth(smSalesQty, salesQty ? 1050 : 0);
    list->setColWidth(smSalesVal, salesQty ? 1200 : 0);
    this->heading(0)->setText(heading);
    setPrintTitle(heading + QStringLiteral("~"));
    setLines(groupedLines(stockMovementListProfile(), stockMovementRows(work, runId)));
}

namespace {
// Registers the factory during static initialisation, under the same name that the layout carries.
const app::RegisterWindow reg(QStringLiteral("LVWStkMnt"), [](QWidget* p) { return new LVWStkMnt(p); });
} // namespace

} // namespace vv::reports
