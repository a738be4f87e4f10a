/*
 * Shows the rows of one stored stock-ledger run as a grouped list, in one of two screen variants.
 * A profile holds what differs between the variants; the layout, the heading and the row building
 * all read it, so both share one code path. showRun takes the run's id, ledgerGroupedRows turns
 * its StkLdgr rows into cells and amounts, and groupedLines arranges them under the headings and
 * totals of ledgerListProfile. Captions, widths, cells and total columns all depend on the order
 * of the StockLedgerColumn enum.
 */
#include "reports/stock/ledgerscreens.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libnum.h"
#include "platform/ui/reportlist.h"

#include <QLabel>

namespace vv::reports {

namespace {

QString amount(double v) { return FmtNum(v, 0); }
// Zero and negative values give a single space: 12 is shown, 0 and -3 are not.
QString shownAbove0(double v) { return v > 0 ? amount(v) : QStringLiteral(" "); }

} // namespace

// The profile is built on the first call and lives until the program ends, which LedgerScreen
// needs because it keeps only a reference to it.
const LedgerScreenProfile& LVWStkLdg()
{
    // The values match the fields of LedgerScreenProfile by position, so a field inserted in the
    // struct shifts them. The three zero widths belong to TrnId, DocId and MdlId.
    static const LedgerScreenProfile p{QStringLiteral("LVWStkLdg"),
                                       QStringLiteral("Ledger"),
                                       10,
                                       {1100, 1200, 750, 2500, 1100, 1100, 1100, 1100, 1100, 0, 0, 0},
                                       QStringLiteral("dd/MM/yyyy"),
                                       QStringLiteral("dd/MM/yyyy"),
                                       true,
                                       true};
    return p;
}

const LedgerScreenProfile& LVWFrQtyLdg()
{
    // The last false makes the receipt totals add RctQty instead of the quantity shown: an opening
    // of 100 appears on its row, but the row adds only its own RctQty.
    static const LedgerScreenProfile p{QStringLiteral("LVWFrQtyLdg"),
                                       QStringLiteral("Free Qty Ledger"),
                                       1000,
                                       {1200, 1100, 750, 2400, 1100, 1100, 1100, 1100, 1100, 0, 0, 0},
                                       QStringLiteral("dd-MMM-yyyy"),
                                       QStringLiteral("dd-MMM-yyyy"),
                                       false,
                                       false};
    return p;
}

ScreenLayout ledgerScreenLayout(const LedgerScreenProfile& p)
{
    static const char* const captions[kStockLedgerColumns] = {"Date",     "Doc No",  "Type",     "Particulars",
                                                         "Rec Qty",  "Rec Rate", "Isu Qty", "Isu Rate",
                                                         "Bal Qty",  "TrnId",   "DocId",    "MdlId"};
    ScreenLayout l;
    l.name = p.name;
    l.caption = p.caption;
    l.topTwips = p.topTwips;
    l.printing = p.printing;
    // widths is indexed unchecked, so a profile must give twelve entries. Columns 4 to 8, the
    // quantities and rates, align right.
    for (int c = 0; c < kStockLedgerColumns; ++c) {
        const bool right = c >= slRecQty && c <= slBalQty;
        l.columns.push_back({QString::fromLatin1(captions[c]), p.widths[static_cast<size_t>(c)],
                             right ? Qt::AlignRight : Qt::AlignLeft});
    }
    return l;
}

const GroupedListProfile& ledgerListProfile()
{
    static const GroupedListProfile p = [] {
        GroupedListProfile g;
        g.columns = kStockLedgerColumns;
        g.labelColumn = slParticulars;
        // Same order as GroupedRow::amounts in ledgerGroupedRows: received first, issued second.
        g.totalColumns = {slRecQty, slIsuQty};
        g.main.heading = true;
        g.main.headingStyle = {true, QColor()};
        g.main.total = true;
        g.main.totalCaption = QStringLiteral("Main Group Total");
        g.main.totalStyle = {true, QColor()};
        g.sub.heading = true;
        g.sub.headingPrefix = QStringLiteral("  ");
        g.sub.headingStyle = {true, QColor(Qt::magenta)};
        g.sub.total = true;
        g.sub.totalCaption = QStringLiteral("Sub Group Total");
        g.sub.totalStyle = {true, QColor(Qt::magenta)};
        g.product.heading = true;
        g.product.headingPrefix = QStringLiteral("    ");
        g.product.headingStyle = {false, QColor(Qt::blue)};
        g.product.total = true;
        g.product.totalCaption = QStringLiteral("Product Total");
        g.product.totalStyle = {false, QColor(Qt::blue)};
        return g;
    }();
    return p;
}

QString ledgerScreenHeading(const LedgerScreenProfile& p, const QDate& from, const QDate& to, int godownId,
                            const QString& godownName)
{
    QString h = QStringLiteral(" Stock Ledger ") + QStringLiteral(" From : ") + from.toString(p.headingDateFormat)
                + QStringLiteral(" To : ") + to.toString(p.headingDateFormat) + QStringLiteral("  ");
    // Id 0 stands for all godowns, and godownName is then ignored.
    if (godownId != 0)
        h += QStringLiteral(" For Godown ") + godownName;
    else
        h += QStringLiteral(" For All Godowns");
    return h;
}

std::vector<GroupedRow> ledgerGroupedRows(db::Connection& work, qint64 runId, const LedgerScreenProfile& p)
{
    std::vector<GroupedRow> out;
    // The sort keeps the rows of a group together, and TempId orders the movements within a
    // product. The r[n] indexes below follow the SELECT list, so a column added in the middle
    // means renumbering them.
    work.forEach(
        QStringLiteral("SELECT PrdMnGrp, PrdSubGrp, PrdId, PrdName, Unit, DocDate, DocNo, DocType, PartyName, OpQty, "
                       "ClStk, RctQty, IsuQty, Rate, TrnId, DocId, MdlId FROM StkLdgr WHERE SLId = ? "
                       "ORDER BY PrdMnGrp, PrdSubGrp, PrdName, TempId"),
        {runId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            GroupedRow g;
            g.mainGroup = r[0].toString();
            g.subGroup = r[1].toString();
            g.productId = r[2].toInt();
            g.productName = r[3].toString();
            // The unit sits in the received-quantity column of the product's own heading, not on
            // the data rows.
            g.productCells = {{slRecQty, QStringLiteral(" ") + r[4].toString().trimmed()}};
            const bool opening = r[7].toString().trimmed().toUpper() == QLatin1String("OPST");
            // A movement of a kind without direction has no receipt, issue or balance.
            const bool directed = !(r[10].isNull() && r[11].isNull() && r[12].isNull());
            const double issue = r[12].toDouble();
            const double receipt = opening ? r[9].toDouble() : r[11].toDouble();
            const double rate = r[13].toDouble();
            // The single Rate goes to one side only. With a rate of 12, an issue of 5 gives an
            // issue rate of 12 and a blank receipt rate; an issue of 0 gives the reverse.
            const double recRate = issue == 0 ? rate : 0;
            const double isuRate = issue == 0 ? 0 : rate;
            const QDate date = r[5].toDate();
            QStringList& c = g.line.cells;
            // Twelve cells in StockLedgerColumn order. A date that cannot be read is shown as its
            // stored text instead of a blank.
            c << (date.isValid() ? date.toString(p.dateCellFormat) : r[5].toString()) << r[6].toString()
              << r[7].toString() << r[8].toString().trimmed() << (directed ? shownAbove0(receipt) : QStringLiteral(" "))
              << shownAbove0(recRate) << (directed ? shownAbove0(issue) : QStringLiteral(" ")) << shownAbove0(isuRate)
              << (r[10].isNull() ? QStringLiteral(" ") : amount(r[10].toDouble())) << r[14].toString()
              << r[15].toString() << r[16].toString();
            // For an "OPST" row with OpQty 100, the first form adds the 100 shown and the second
            // adds RctQty.
            g.amounts = {p.shownReceiptTotals ? receipt : r[11].toDouble(), issue};
            out.push_back(std::move(g));
            return true;
        });
    return out;
}

LedgerScreen::LedgerScreen(const LedgerScreenProfile& profile, QWidget* parent)
    : ReportScreen(ledgerScreenLayout(profile), parent), m_profile(profile)
{
}

void LedgerScreen::showRun(db::Connection& work, qint64 runId, const QString& heading)
{
    // The parameter hides the method of the same name, hence this->.
    this->heading(0)->setText(heading);
    if (m_profile.printing)
        setPrintTitle(heading + QStringLiteral("~"));
    setLines(groupedLines(ledgerListProfile(), ledgerGroupedRows(work, runId, m_profile)));
}

namespace {
const bool registered = [] {
    // Runs while the program loads. The profiles are function-local statics, so they exist here
    // whatever the order of initialisation, and the captured pointer stays valid for each window
    // opened later.
    for (const LedgerScreenProfile* p : {&LVWStkLdg(), &LVWFrQtyLdg()})
        app::WindowRegistry::instance().add(p->name, [p](QWidget* parent) { return new LedgerScreen(*p, parent); });
    return true;
}();
} // namespace

} // namespace vv::reports
