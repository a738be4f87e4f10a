/*
 * Reads one stored run of product profit and shapes it into the lines of a grouped list.
 * profitLines works out each row's cells and its three amounts, groupedLines adds the headings and
 * totals that the profile asks for, and a blank row and the overall profit follow. The mode
 * decides both which columns are visible and how the stored figures are read, so the layout and
 * the lines must be made with the same mode; the constructor fixes it once for both.
 */
#include "reports/sales/LVWPrdPrft.h"

#include "common/libnum.h"

#include <QLabel>

namespace vv::reports {

namespace {

QString amount(double v) { return FmtNum(v, 0); }
// Zero and negative values become a blank, which keeps the rate column a row does not use empty.
QString shownAbove0(double v) { return v > 0 ? amount(v) : QStringLiteral(" "); }

const GroupedListProfile& profitListProfile()
{
    static const GroupedListProfile p = [] {
        GroupedListProfile g;
        g.columns = kProfitColumns;
        g.labelColumn = pfParticulars;
        // profitLines fills each row's amounts in this same order: received, issued, profit.
        // Changing one list alone would put totals under the wrong columns.
        g.totalColumns = {pfRecQty, pfIsuQty, pfProfit};
        g.main.heading = true;
        g.main.headingStyle = {true, QColor()};
        g.main.total = true;
        g.main.totalCaption = QStringLiteral("Main Group Total");
        g.main.totalStyle = {true, QColor()};
        g.sub.heading = true;
        g.sub.headingStyle = {true, QColor(Qt::magenta)};
        g.sub.total = true;
        g.sub.totalCaption = QStringLiteral("Sub Group Total");
        g.sub.totalStyle = {true, QColor(Qt::magenta)};
        g.product.heading = true;
        g.product.headingStyle = {false, QColor(Qt::blue)};
        g.product.total = true;
        g.product.totalCaption = QStringLiteral("Product Total");
        g.product.totalStyle = {false, QColor(Qt::blue)};
        return g;
    }();
    return p;
}

} // namespace

ScreenLayout profitScreenLayout(int mode)
{
    // Captions and widths are matched to ProfitColumn by position. A new column needs an entry in
    // both arrays: a missing one still compiles and leaves a null caption or a width of 0.
    static const char* const captions[kProfitColumns] = {"Date",    "Doc No",  "Type",     "Particulars", "Rec Qty",
                                                         "Rec Rate", "Isu Qty", "Isu Rate", "Bal Qty",     "Profit",
                                                         "TrnId",   "DocId",   "MdlId"};
    static const int widths[kProfitColumns] = {1100, 1200, 750, 3000, 1000, 1000, 1000, 1000, 1000, 1500, 0, 0, 0};
    ScreenLayout l;
    l.name = QStringLiteral("LVWPrdPrft");
    l.caption = QStringLiteral("Ledger");
    l.leftTwips = 10;
    l.topTwips = 1000;
    l.widthTwips = 11880;
    l.printing = false;
    for (int c = 0; c < kProfitColumns; ++c) {
        const bool right = c >= pfRecQty && c <= pfProfit;
        l.columns.push_back({QString::fromLatin1(captions[c]), widths[c], right ? Qt::AlignRight : Qt::AlignLeft});
    }
    // The columns are hidden by width and not removed, so the ProfitColumn indexes still fit the
    // cells.
    if (mode == 2) {
        l.columns[pfRecQty].widthTwips = 0;
        l.columns[pfBalQty].widthTwips = 0;
        l.columns[pfRecRate].caption = QStringLiteral("Pur Rate");
    }
    return l;
}

QString profitScreenHeading(const QDate& from, const QDate& to)
{
    return QStringLiteral(" Product wise profit ") + QStringLiteral(" From : ") + from.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" To : ") + to.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
}

std::vector<ScreenLine> profitLines(db::Connection& work, qint64 runId, int mode)
{
    std::vector<GroupedRow> rows;
    qint64 product = 0;
    double running = 0, grand = 0;
    // The sort keeps the rows of a group together for groupedLines, and TempId fixes their order
    // within a product, on which the profit so far depends.
    work.forEach(
        QStringLiteral("SELECT PrdMnGrp, PrdSubGrp, PrdId, PrdName, DocDate, DocNo, DocType, PartyName, OpQty, ClStk, "
                       "RctQty, IsuQty, Rate, Profit, TrnId, DocId, MdlId FROM PrdPrft WHERE PrdPrftId = ? "
                       "ORDER BY PrdMnGrp, PrdSubGrp, PrdName, TempId"),
        {runId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            GroupedRow g;
            g.mainGroup = r[0].toString();
            g.subGroup = r[1].toString();
            g.productId = r[2].toInt();
            g.productName = r[3].toString();
            // A new product starts its profit so far again at 0. The first row needs no special
            // case, since running is 0 already.
            if (g.productId != product) {
                product = g.productId;
                running = 0;
            }
            const double rct = r[10].toDouble(), isu = r[11].toDouble(), rate = r[12].toDouble();
            // The Profit column is read in two ways: as the row's profit in mode 1, and as the
            // cost rate in mode 2.
            const double stored = r[13].toDouble();
            double recQty = rct, recRate = 0, isuRate = 0, profit = 0, shown = 0;
            if (mode == 2) {
                recRate = stored;
                isuRate = rate;
                // With 10 issued at 12.50, 10 received and a cost rate of 10.00, the profit is 125
                // - 100 = 25.
                profit = isu * rate - rct * stored;
                shown = profit;
            } else {
                (isu == 0 ? recRate : isuRate) = rate;
                if (r[6].toString().trimmed().toUpper() == QLatin1String("OPST"))
                    recQty = r[8].toDouble();
                profit = stored;
                // Rows of 40 and -15 show 40 and then 25. The row's own profit, not this running
                // figure, goes into the amounts and the grand total, otherwise earlier rows would
                // be counted again.
                running += profit;
                shown = running;
            }
            grand += profit;
            const QDate date = r[4].toDate();
            QStringList& c = g.line.cells;
            // The cells are appended in the order of ProfitColumn. A date that cannot be read as
            // one is shown as its stored text.
            c << (date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : r[4].toString()) << r[5].toString()
              << r[6].toString() << r[7].toString().trimmed() << shownAbove0(recQty) << shownAbove0(recRate)
              << shownAbove0(isu) << shownAbove0(isuRate) << amount(r[9].toDouble()) << amount(shown)
              << r[14].toString() << r[15].toString() << r[16].toString();
            // The opening quantity is shown as received, not added.
            g.amounts = {rct, isu, profit};
            rows.push_back(std::move(g));
            return true;
        });
    std::vector<ScreenLine> lines = groupedLines(profitListProfile(), rows);
    ScreenLine blank, total;
    // The rows are filled with blanks first, because the cells set by index below must already
    // exist.
    for (int c = 0; c < kProfitColumns; ++c) {
        blank.cells << QStringLiteral(" ");
        total.cells << QStringLiteral(" ");
    }
    total.cells[pfParticulars] = QStringLiteral(" Total Profit");
    total.cells[pfProfit] = amount(grand);
    total.boldColumns = {pfParticulars, pfProfit};
    total.colours = {{pfParticulars, QColor(Qt::black)},
                     {pfProfit, grand < 0 ? QColor(Qt::red) : QColor(0, 128, 0)}};
    lines.push_back(std::move(blank));
    lines.push_back(std::move(total));
    return lines;
}

// Any mode other than 2 becomes 1, in the layout and in m_mode alike, so the two cannot disagree.
LVWPrdPrft::LVWPrdPrft(int mode, QWidget* parent)
    : ReportScreen(profitScreenLayout(mode == 2 ? 2 : 1), parent), m_mode(mode == 2 ? 2 : 1)
{
}

void LVWPrdPrft::showRun(db::Connection& work, qint64 runId, const QDate& from, const QDate& to)
{
    heading(0)->setText(profitScreenHeading(from, to));
    setLines(profitLines(work, runId, m_mode));
}

} // namespace vv::reports
