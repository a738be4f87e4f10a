// Every shipped template that prints a line amount or a document's net, run
// on one bill of each kind it reads, saved through the writer as that kind's
// window stores it: a discount, a second discount where the kind keeps one,
// a retail rate where it keeps one, free goods, a line tax and header
// charges. What it prints must be the lines' nets and the document's net the
// writer posted, to the paisa; never the figures of a column read with
// another kind's meaning. The definition itself: its SQL and its routine
// give the same figures, the product-wise sum is in one unit, and the tax
// register's summary adds up to its list.

#include "itemdocs/itemdocs_fixture.h"

#include "platform/report/render.h"
#include "platform/report/reportjob.h"
#include "services/itemdocs/reader.h"
#include "common/libnum.h"
#include "services/sales/lineamounts.h"

#include <QRegularExpression>

#include <map>

static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::ItemLine;

// What a kind's bill is worth, worked by hand from its lines below.
struct KindBill {
    int kind;
    const char* lineA;  // the first line's net
    const char* lineB;  // the second line's net: 2 boxes at 112.50
    const char* net;    // the document's net (the posted amount where it posts one)
    const char* wrong;  // the first line as a column of another meaning would make it; "" for none
    const char* taxable, *tax;  // the first line's taxable value and tax
};

// Line A: 100 strips of the loose tablets at 10.00 (1000.00), 10 free,
// discount 5 % (50.00); line B: 2 boxes of the boxed syrup at 112.50.
const KindBill kBills[] = {
    // Purchase: second discount 2 % in Disc3Val (19.00), the retail rate 15.00
    // in Disc2Val, VAT 5 % on 931.00 (46.55); add other 10.00, less other
    // 2.55, free goods 5.00: 1202.55 + 12.45.
    {92, "977.55", "225.00", "1215.00", "935.00", "931.00", "46.55"},
    {94, "977.55", "225.00", "1215.00", "935.00", "931.00", "46.55"},
    // Wholesale bill, tax in the products: Disc2Val 7.00 carried back, VAT
    // 47.50, add-on of the free goods 5.00; discount 27.50; the free goods'
    // footer value 3.00 stays out of the net.
    {93, "1002.50", "225.00", "1200.00", "943.00", "950.00", "47.50"},
    // Retail bill: the tax-reverse discount (4.762 %, 45.24) and the tax 45.24.
    {210, "950.00", "225.00", "1175.00", "", "904.76", "45.24"},
    {95, "997.50", "225.00", "1222.50", "", "950.00", "47.50"},
    // Sales return: the retail rate 15.00 in Disc2Val; discount 22.50.
    {96, "997.50", "225.00", "1200.00", "935.00", "950.00", "47.50"},
    {97, "997.50", "225.00", "1223.00", "", "950.00", "47.50"},
    // Trading bill: its tax in Disc2Val (47.50), its free goods in Qty3.
    {7, "997.50", "225.00", "1223.00", "902.50", "950.00", "47.50"},
    {77, "1000.00", "225.00", "1225.00", "", "1000.00", "0.00"},
    // The previous version's purchase: its second discount in Disc2Val
    // (19.00), its tax on the header (46.55), no rounding.
    {8, "931.00", "225.00", "1202.55", "", "931.00", "46.55"},
};

const KindBill& billOf(int kind)
{
    for (const KindBill& b : kBills)
        if (b.kind == kind)
            return b;
    throw std::logic_error("no such kind");
}

enum Shows { Lines = 1, Net = 2, Tax = 4 };

struct TemplateCase {
    const char* name;
    std::vector<int> kinds;
    int shows;
    QStringList files = {"year", "masters"};
};

// Every shipped template that prints a line amount, a document's net or a
// line's taxable value and tax, with the kinds its windows give it.
const std::vector<TemplateCase>& templates()
{
    static const std::vector<TemplateCase> all = {
        {"RptPhDtWse.rpt", {92, 93, 96, 97, 210}, Lines | Net},
        {"RptDailyCashCrd.rpt", {93, 96, 210}, Lines | Net},
        {"RptPhPrtyWse13.rpt", {92, 97}, Net},
        {"RptSalPhPrtyWse13.rpt", {93, 96, 210}, Net},
        {"RptPhDetPrtyWse13.rpt", {92, 97}, Lines},
        {"RptSalPhDetPrtyWse13.rpt", {93, 96, 210}, Lines},
        {"rptPhSummary.rpt", {92, 93, 96, 97, 210}, Net},
        {"rptPhSumNew.rpt", {93, 210}, Net},
        {"RptCashInvoice.rpt", {93, 210}, Net},
        {"RptPhAreaWse.rpt", {93, 210}, Net},
        {"RptPhSManWse.rpt", {93, 210}, Net},
        {"RptPhPrdWse.rpt", {92, 93, 96, 97}, Lines},
        {"RptPhPrdWsePnt13.rpt", {93}, Lines, {"year", "masters"}},
        {"rptProdWiseSalNew.rpt", {210}, Lines},
        {"RptCreditSal.rpt", {210}, Lines},
        {"RptSalReturn.rpt", {96}, Lines},
        {"RptCreditSalReturnPrdWis.rpt", {96}, Lines},
        {"RptSalCsCrPnt1.rpt", {93, 210}, Lines},
        {"RptSalCsCrPnt2.rpt", {93, 210}, Lines},
        {"RptSalesReport.rpt", {7}, Lines | Net},
        {"RptSales.rpt", {7}, Net},
        {"RptSalRptPrdTax.rpt", {7}, Lines | Net},
        {"RptPrtyWisTaxPrd.rpt", {7}, Net},
        {"RptPartyWise.rpt", {7}, Net},
        {"RptProductWiseSal.rpt", {7}, Lines},
        {"rptQuotReport.rpt", {77}, Lines | Net},
        {"rptQuot.rpt", {77}, Net},
        {"RptPartyWiseQuot.rpt", {77}, Net},
        {"RptPrdWiseQuot.rpt", {77}, Lines},
        {"rptPurReport150.rpt", {8}, Lines | Net},
        {"rptPur150.rpt", {8}, Net},
        {"RptPrtyWse150.rpt", {8}, Net},
        {"RptPrdWse150.rpt", {8}, Lines},
        {"RptProductWisePur.rpt", {8}, Lines},
        {"rptDCReport.rpt", {95}, Lines | Net},
        {"rptDC.rpt", {95}, Net},
        {"RptPhrmSalBil01.rpt", {93, 210}, Lines | Net},
        {"RptPhrmPurBill.rpt", {92}, Lines | Net},
        {"RptPhrmGRNBill.rpt", {94}, Lines | Net},
        {"RptSalBill.rpt", {7}, Lines | Net},
        {"RptQuotation.rpt", {77}, Lines | Net},
        {"RptDCAsm.rpt", {95}, Lines | Net},
        {"RptTaxReg.rpt", {93, 92}, Tax},
        {"RptTaxRegDt.rpt", {93, 92}, Tax},
        {"RptTaxRegDtPrd.rpt", {92}, Tax},
        {"RptTaxRegDtPrdSal.rpt", {93}, Tax},
        {"RptTaxRegDtPrdSalTin.rpt", {93}, Tax},
    };
    return all;
}

class LineAmountsTest : public ItemDocTest {
protected:
    void SetUp() override
    {
        ItemDocTest::SetUp();
        report::installTemplates(folder->path());
        for (const KindBill& b : kBills)
            spIds[b.kind] = save(b.kind);
    }

    static ItemLine lineA()
    {
        ItemLine a = line(1, Loose, Strip, 100, 10, 10);
        a.Disc1Rate = 5;
        a.Disc1Val = 50;
        return a;
    }
    static ItemLine lineB() { return line(2, Boxed, Box, 2, 0, 112.5); }

    // The bill of a kind as its window stores it (the comments of kBills).
    static ItemDoc billFor(int kind)
    {
        ItemDoc d;
        d.DocPref = "K";
        d.DocNo = kind;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = kind;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DcDate = QDate(2024, 6, 1);
        d.UserId = -1;
        ItemLine a = lineA(), b = lineB();
        const auto tax = [&](double value) {
            a.ExRate = 5;
            a.ExPUnit = value;
            a.PrdExt5 = "1";
        };
        switch (kind) {
        case 92:
        case 94:
        case 8:
            a.Disc3Rate = 2;
            a.Disc3Val = kind == 8 ? 0 : 19;
            a.Disc2Rate = kind == 8 ? 2 : 12;
            a.Disc2Val = kind == 8 ? 19 : 15;
            tax(46.55);
            if (kind == 8) {
                d.STaxVal = 46.55;
                d.RoundUp = 0.45;  // the previous version's rounding, no part of its amount
            } else {
                d.AddOthVal = 10;
                d.LessOthVal = 2.55;
                d.TOTVal = 5;
            }
            d.netAmount = kind == 8 ? 1202.55 : 1215;
            break;
        case 93:
            a.Disc2Rate = 8;
            a.Disc2Val = 7;
            a.AddOnFG = 5;
            tax(47.5);
            d.DiscVal = 27.5;
            d.TOTVal = 3;
            d.netAmount = 1200;
            break;
        case 210:
            a.Qty1 = 0;
            a.Disc3Rate = 4.762;
            a.Disc3Val = 45.24;
            tax(45.24);
            d.Act1Id = 1;
            d.netAmount = 1175;
            break;
        case 95:
            tax(47.5);
            d.netAmount = 1222.5;
            break;
        case 96:
            a.Disc2Rate = 12;
            a.Disc2Val = 15;
            tax(47.5);
            d.DiscVal = 22.5;
            d.netAmount = 1200;
            break;
        case 97:
            tax(47.5);
            d.RoundUp = 0.5;
            d.netAmount = 1223;
            break;
        case 7:
            a.Qty3 = a.Qty1;
            a.Qty1 = 0;
            a.Disc2Rate = 5;
            a.Disc2Val = 47.5;
            a.PrdExt5 = "1";
            d.RoundUp = 0.5;
            d.netAmount = 1223;
            break;
        case 77:
            a.Disc1Rate = a.Disc1Val = 0;
            a.Qty1 = 0;
            d.netAmount = 1225;
            break;
        }
        d.lines = {a, b};
        return d;
    }

    static const itemdocs::DocProfile& profileOf(int kind)
    {
        switch (kind) {
        case 92:
        case 94: return itemdocs::purchaseProfile(kind);
        case 93:
        case 210: return itemdocs::salesProfile(kind);
        case 95: return itemdocs::challanProfile();
        case 96: return itemdocs::salesReturnProfile();
        case 97: return itemdocs::purchaseReturnProfile();
        case 7: return itemdocs::tradingProfile();
        case 77: return itemdocs::quotationProfile();
        default: return *itemdocs::importDocProfile(kind);
        }
    }

    qint64 save(int kind)
    {
        const itemdocs::SaveResult r = itemdocs::ItemDocWriter(year(), mst()).save(billFor(kind), profileOf(kind));
        EXPECT_TRUE(r.ok()) << kind << " " << r.message.toStdString();
        return r.SPId;
    }

    // The amount the writer posted for the document: its voucher's; none for a kind without one.
    std::optional<double> posted(qint64 spId)
    {
        const db::Recordset rs = year().query(
            "Select f.DocAmt from SP s join File1 f on f.File1Id = s.File1Id where s.SPId = ? and s.File1Id > 0", {spId});
        return rs.empty() ? std::nullopt : std::optional<double>(rs.field(0, 0).toDouble());
    }

    QString printed(const QString& templ, qint64 spId, const QStringList& files)
    {
        report::ReportJob job;
        job.setTemplate(folder->path(), templ);
        job.setParameter("RptTitle", "Lines");
        job.filter().equals("SP.SPId", spId);
        for (const QString& f : files)
            job.setDataFile(f, f == "year" ? ctx().gYearDbPath : f == "masters" ? ctx().gMstDbPath : ctx().gWorkDbPath);
        return QString::fromLatin1(report::documentTextBytes(job.render()));
    }

    std::map<int, qint64> spIds;
};

// The posted amount of every kind that posts one is the net worked by hand,
// and the definition's nets of the stored lines and charges add up to it.
TEST_F(LineAmountsTest, TheDefinitionOfEveryKindsBillAddsUpToWhatTheWriterPosted)
{
    services::lines::createLineView(year(), "main", {});
    for (const KindBill& b : kBills) {
        SCOPED_TRACE(b.kind);
        const qint64 id = spIds[b.kind];
        if (const std::optional<double> amount = posted(id))
            EXPECT_EQ(FmtNum(*amount, 0), b.net);
        const db::Recordset lines = year().query("Select Net, Taxable, Tax, round(Net + DocCharges, 2) from LineAmt "
                                                 "where SpId = ? order by SrNo", {id});
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(FmtNum(lines.field(0, 0).toDouble(), 0), b.lineA);
        EXPECT_EQ(FmtNum(lines.field(1, 0).toDouble(), 0), b.lineB);
        EXPECT_EQ(FmtNum(lines.field(0, 1).toDouble(), 0), b.taxable);
        EXPECT_EQ(FmtNum(lines.field(0, 2).toDouble(), 0), b.tax);
        EXPECT_EQ(FmtNum(lines.field(0, 3).toDouble() + lines.field(1, 3).toDouble(), 0), b.net);
        // The routine over the lines the reader gives back: the same figures.
        const std::optional<ItemDoc> doc = itemdocs::readDocument(year(), mst(), id, profileOf(b.kind).MdlId);
        ASSERT_TRUE(doc);
        double net = services::lines::documentCharges(*doc);
        for (const ItemLine& l : doc->lines)
            net += services::lines::lineAmounts(b.kind, l).net;
        EXPECT_EQ(FmtNum(services::lines::lineAmounts(b.kind, doc->lines[0]).net, 0), b.lineA);
        EXPECT_EQ(FmtNum(net, 0), b.net);
    }
}

TEST_F(LineAmountsTest, EveryTemplatePrintsTheLinesAndNetsOfEveryKindItReads)
{
    for (const TemplateCase& t : templates())
        for (const int kind : t.kinds) {
            SCOPED_TRACE(std::string(t.name) + " kind " + std::to_string(kind));
            const KindBill& b = billOf(kind);
            const QString text = printed(QString::fromLatin1(t.name), spIds[kind], t.files);
            const auto shown = [&](const char* figure) {
                return text.contains(QRegularExpression(QStringLiteral("(^|[^0-9.])") + QRegularExpression::escape(figure)
                                                        + QStringLiteral("($|[^0-9])")));
            };
            if (t.shows & Lines) {
                EXPECT_TRUE(shown(b.lineA)) << b.lineA << "\n" << text.toStdString();
                EXPECT_TRUE(shown(b.lineB)) << b.lineB;
            }
            if (t.shows & Net)
                EXPECT_TRUE(shown(b.net)) << b.net << "\n" << text.toStdString();
            if (t.shows & Tax) {
                EXPECT_TRUE(shown(b.taxable)) << b.taxable << "\n" << text.toStdString();
                EXPECT_TRUE(shown(b.tax)) << b.tax;
            }
            if (*b.wrong)
                EXPECT_FALSE(shown(b.wrong)) << b.wrong << "\n" << text.toStdString();
        }
}

// A product's lines in two units, summed in its first unit: 30 strips and 2
// boxes of 10 strips are 50 strips; each line shows its own unit.
TEST_F(LineAmountsTest, TheProductWiseSumIsInTheProductsFirstUnit)
{
    mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(504, 1, 'Strip Tabs', 1, 2, '0')");
    mst().execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (3, 1, 504, 2, 1, 10)");
    ItemDoc d = billFor(93);
    d.DocNo = 500;
    d.DiscVal = d.TOTVal = 0;
    d.lines = {line(1, 504, Strip, 30, 0, 1), line(2, 504, Box, 2, 0, 10)};
    d.netAmount = 50;
    const itemdocs::SaveResult r = itemdocs::ItemDocWriter(year(), mst()).save(d, itemdocs::salesProfile(93));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    const QStringList text = printed("RptPhPrdWse.rpt", r.SPId, {"year", "masters"}).split("\r\n");
    const int at = text.indexOf("Product : Strip Tabs");
    ASSERT_GE(at, 0) << text.join('\n').toStdString();
    EXPECT_EQ(text.mid(at + 1, 3),
              (QStringList{"01/06/2024 K500       Ramesh Stores          30 Str           1.00         30.00",
                           "01/06/2024 K500       Ramesh Stores           2 Box          10.00         20.00",
                           "                        Product Total        50 Str                        50.00"}));
}

// The tax register lists a bill at each rate its lines are taxed at (the
// footer's rate where the tax sits in the footer), and its summary groups by
// that same rate with the same figures, so both totals are one figure.
TEST_F(LineAmountsTest, TheTaxRegistersSummaryTotalIsItsListsTotal)
{
    year().execute("DELETE FROM SPDet");
    year().execute("DELETE FROM SP");
    // X: 3 x 10.33 at 5 % (1.55), 7 x 3.57 at 12.5 % (3.12), 1 x 99.99 at 5 % (5.00).
    ItemDoc x = billFor(93);
    x.DiscVal = x.TOTVal = 0;
    const auto taxed = [](int sr, double qty, double rate, double exRate, double tax) {
        ItemLine l = line(sr, Loose, Strip, qty, 0, rate);
        l.ExRate = exRate;
        l.ExPUnit = tax;
        l.PrdExt5 = "1";
        return l;
    };
    x.lines = {taxed(1, 3, 10.33, 5, 1.55), taxed(2, 7, 3.57, 12.5, 3.12), taxed(3, 1, 99.99, 5, 5.00)};
    x.netAmount = 165.64;
    // Y: the tax in the footer, 4 % of 100.00.
    ItemDoc y = billFor(93);
    y.DocNo = 94;
    y.DiscVal = y.TOTVal = 0;
    y.STaxRate = 4;
    y.STaxVal = 4;
    y.lines = {line(1, Loose, Strip, 2, 0, 50)};
    y.netAmount = 104;
    itemdocs::ItemDocWriter w(year(), mst());
    ASSERT_TRUE(w.save(x, itemdocs::salesProfile(93)).ok());
    ASSERT_TRUE(w.save(y, itemdocs::salesProfile(93)).ok());

    report::ReportJob job;
    job.setTemplate(folder->path(), "RptTaxReg.rpt");
    job.filter().equals("SP.DocId", 93);
    job.setDataFile("year", ctx().gYearDbPath);
    job.setDataFile("masters", ctx().gMstDbPath);
    report::SubreportSettings& summary = job.subreport("Summary");
    summary.filter.equals("SP.DocId", 93);
    summary.setDataFile("year", ctx().gYearDbPath);
    const QStringList text = QString::fromLatin1(report::documentTextBytes(job.render())).split("\r\n");
    const auto row = [&](const QString& start) {
        for (const QString& l : text)
            if (l.startsWith(start))
                return l.simplified();
        return QString();
    };
    // The list: X at 5 % and at 12.5 %, Y at 4 %; then its total.
    EXPECT_EQ(row("01/06/2024 K93"), "01/06/2024 K93 Ramesh Stores 130.98 5.00 6.55 137.53");
    EXPECT_EQ(row("01/06/2024 K94"), "01/06/2024 K94 Ramesh Stores 100.00 4.00 4.00 104.00");
    int totals = 0;
    for (const QString& l : text)
        if (l.simplified().startsWith("Total ")) {
            ++totals;
            EXPECT_TRUE(l.contains(" 255.97 ") && l.contains(" 13.67")) << l.toStdString();
        }
    EXPECT_EQ(totals, 2) << text.join('\n').toStdString();  // the list's and the summary's
    // The summary by the rates the list shows.
    EXPECT_TRUE(text.contains("    4.00        100.00        4.00"));
    EXPECT_TRUE(text.contains("    5.00        130.98        6.55"));
    EXPECT_TRUE(text.contains("   12.50         24.99        3.12"));
}

} // namespace
} // namespace vv::test
