// The trading text layouts: a trading bill, a challan, a quotation and a
// goods-received note in the 80- and 50-column layouts against their golden
// files, their pages of 36 lines with carried totals, and the bill of two
// pages at the port.

#include "printing/textbill/docextras.h"
#include "printing/textbill/layouts.h"
#include "textbill_fixture.h"

#include <QSettings>
#include <QTemporaryDir>

using namespace vv;
using vv::test::readAll;
using namespace vv::printing;

namespace {

const QString kPrint8X6 = QStringLiteral("MdlPrint8X6");
const QString kPrint6X6 = QStringLiteral("MdlPrint6X6");

class TradingBill : public test::TextBillTest {
protected:
    static constexpr qint64 Name75 = 603;
    static inline const QString kName75 =
        QStringLiteral("Paracetamol and Caffeine Film Coated Tablets IP 500 mg in a Strip of Fifteen").left(75);

    void SetUp() override
    {
        TextBillTest::SetUp();
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                      "(603, 1, ?, 1, 0, '0')",
                      {kName75});
        ctx().gCnFrmt->execute("INSERT INTO Frmt1 (FrmtId, DocId, FrmtName, TopMargin, BotMargin) VALUES "
                               "(901, 9, 'Standard', 0, 0), (902, 11, 'Standard', 0, 0), (903, 171, 'Standard', 0, 0)");
        // The counter customer of the bills and the company's message on its sales bills.
        mst().execute("INSERT INTO CNTMst (CNTId, CNTCode, FName, MName, LName) VALUES (10, 'C-10', 'Anil', '', 'Kumar')");
        mst().execute("INSERT INTO MsgMst (NewId, DocId, Msg) VALUES (1, 7, 'Thank you for your custom')");
        ctx().gCnSet->execute("INSERT INTO CapSet (CapSetId, NewId, DocId, FldCap1, FldCap2, FldCap3, FldCap4) "
                              "VALUES (1, 1, 7, 'Freight', 'VAT', 'Packing', 'Less')");
    }

    struct Row {
        qint64 product;
        int unit;
        double qty, rate, disc1;
    };

    // A trading document as its window stores it: TOTVal 0, the header's
    // discount and other additions, the lines in order.
    static qint64 store(int kind, const QString& pref, int no, const QDate& date, qint64 party,
                        const std::vector<Row>& rows, double disc = 0, double addOth = 0)
    {
        static qint64 next = 700;
        const qint64 id = ++next;
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, Act1Id, CNTId, "
                       "DiscVal, AddOthVal, TOTVal, Destination, DispThrough, DueDays, FreightType, FreightVal, UpStk, Grp1Id, "
                       "SManId) VALUES (?, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, '15', '1', ?, '0', 100, 11)",
                       {id, kind, date.toString(Qt::ISODate), pref, no, party, party, disc, addOth,
                        kind == 7 || kind == 10 || kind == 171 ? QStringLiteral("Kochi") : QString(),
                        kind == 7 || kind == 10 || kind == 171 ? QStringLiteral("By Road") : QString(),
                        kind == 7 && no == 12 ? 40 : 0});
        int sr = 0;
        for (const Row& r : rows) {
            ++sr;
            year().execute("INSERT INTO SPDet (SPDetId, SPId, SrNo, PrdId, UnitId, Qty, Rate, Disc1Val) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                           {id * 1000 + sr, id, sr, r.product, r.unit, r.qty, r.rate, r.disc1});
        }
        return id;
    }

    // The fixture's three lines: 125.00, 85.00 on the name of 75 characters, 60.00.
    static std::vector<Row> threeRows() { return {{Loose, Strip, 10, 12.5, 0}, {Name75, Strip, 2, 45, 5}, {Boxed, Box, 3, 20, 0}}; }
    static std::vector<Row> strips(int count) { return std::vector<Row>(size_t(count), Row{Loose, Strip, 1, 10, 0}); }

    static QString fileOf(const QString& layout) { return textbill::findLayout(layout)->file; }
};

TEST_F(TradingBill, DocumentsPrintAsTheirGoldenFiles)
{
    ctx().gCompState = "Kerala";
    ctx().gCompLine1.clear();
    const qint64 bill = store(7, "T", 12, QDate(2024, 6, 3), Party, threeRows(), 10, 2);
    const qint64 challan = store(10, "C", 4, QDate(2024, 6, 4), Party, threeRows());
    const qint64 quotation = store(77, "Q", 3, QDate(2024, 6, 5), Party, threeRows(), 10);
    const qint64 grn = store(9, "G", 2, QDate(2024, 6, 6), Other, threeRows(), 0, 2);
    struct Case {
        QString layout, golden;
        int kind;
        qint64 id;
    };
    for (const QString& layout : {kPrint8X6, kPrint6X6})
        for (const Case& c : {Case{layout, "bill.txt", 7, bill}, Case{layout, "challan.txt", 10, challan},
                              Case{layout, "quotation.txt", 77, quotation}, Case{layout, "grn.txt", 9, grn}}) {
            SCOPED_TRACE((c.layout + "/" + c.golden).toStdString());
            clearPort();
            ASSERT_TRUE(print(c.layout, c.kind, c.id));
            const QByteArray expected = golden(c.layout, c.golden);
            EXPECT_EQ(readAll(billFile(fileOf(c.layout))), expected);
            EXPECT_EQ(sent(), expected);
        }
    // The challan of format "33" is the discount layout's, line for line.
    for (const Case& c : {Case{"MdlPrint8X6Disc", "bill.txt", 7, bill}, Case{"MdlPrint8X6Disc", "challan.txt", 10, challan},
                          Case{"MdlSal8X6Vitrek", "bill.txt", 7, bill}, Case{"MdlBrune8X6", "bill.txt", 7, bill},
                          Case{"MdlPorlan8X6", "bill.txt", 7, bill}}) {
        SCOPED_TRACE((c.layout + "/" + c.golden).toStdString());
        clearPort();
        ASSERT_TRUE(print(c.layout, c.kind, c.id));
        EXPECT_EQ(sent(), golden(c.layout, c.golden));
    }
    // The three tax-invoice heads and footers are one: Halvik's bill is Brune's.
    clearPort();
    ASSERT_TRUE(print("MdlHalvik8X6", 7, bill));
    EXPECT_EQ(sent(), golden("MdlBrune8X6", "bill.txt"));
    clearPort();
    ASSERT_TRUE(printing::textbill::printBill({"MdlSal8X6Vitrek", 33, 10, challan}));
    EXPECT_EQ(sent(), golden("MdlPrint8X6Disc", "challan.txt"));
    // The memo layouts print the sale whatever kind they are handed.
    for (const QString& layout : {QStringLiteral("MdlPrint5X6"), QStringLiteral("MdlRetl5X6"), QStringLiteral("MdlPrintTobrin"),
                                 QStringLiteral("MdlRavellPrint"), QStringLiteral("MdlRetlOskin")}) {
        SCOPED_TRACE(layout.toStdString());
        clearPort();
        ASSERT_TRUE(print(layout, 7, bill));
        const QByteArray expected = golden(layout, "bill.txt");
        EXPECT_EQ(readAll(billFile(fileOf(layout))), expected);
        EXPECT_EQ(sent(), expected);
    }
}

// The retail memo's last foot line is the installation's credit line, as
// its setting gives it.
TEST_F(TradingBill, TheRetailMemoEndsWithTheCreditLineOfTheSetting)
{
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    QSettings().setValue(textbill::kCreditTextKey, "Billed by Our Own Shop");
    const qint64 bill = store(7, "T", 12, QDate(2024, 6, 3), Party, threeRows(), 10, 2);
    clearPort();
    ASSERT_TRUE(print("MdlRetl5X6", 7, bill));
    QSettings().remove(textbill::kCreditTextKey);
    const QList<QByteArray> lines = sent().split('\n');
    const QByteArray credit = "\x0f" + QByteArray("Billed by Our Own Shop").leftJustified(45, ' ') + "\x12\r";
    EXPECT_TRUE(lines.contains(credit)) << sent().toStdString();
}

// The tax-invoice layout's other kinds: the titled and challan heads, the
// short footer and the return's tax-invoice footer over its own lines,
// which show a line's exempt rate; both challan kinds print alike.
TEST_F(TradingBill, TheTaxInvoiceLayoutPrintsItsOtherKindsAsTheirGoldenFiles)
{
    ctx().gCompState = "Kerala";
    ctx().gCompLine1.clear();
    struct Case {
        int kind;
        qint64 id;
        QString golden;
    };
    const std::vector<Case> cases{
        {11, store(11, "R", 5, QDate(2024, 6, 7), Party, threeRows()), "return.txt"},
        {77, store(77, "Q", 3, QDate(2024, 6, 5), Party, threeRows(), 10), "quotation.txt"},
        {9, store(9, "G", 2, QDate(2024, 6, 6), Other, threeRows(), 0, 2), "grn.txt"},
        {10, store(10, "C", 4, QDate(2024, 6, 4), Party, threeRows()), "challan.txt"},
        {171, store(171, "C", 4, QDate(2024, 6, 4), Party, threeRows()), "challan.txt"},
    };
    year().execute("UPDATE SPDet SET ExumRate = 4.5 WHERE SrNo = 3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        clearPort();
        ASSERT_TRUE(print("MdlBrune8X6", c.kind, c.id));
        const QByteArray expected = golden("MdlBrune8X6", c.golden);
        EXPECT_EQ(readAll(billFile("Brune8X6.txt")), expected);
        EXPECT_EQ(sent(), expected);
    }
    // A return over two pages: its first page's body takes the lines its
    // titled head leaves; the next page carries the tax-invoice head.
    clearPort();
    ASSERT_TRUE(print("MdlBrune8X6", 11, store(11, "R", 6, QDate(2024, 6, 7), Party, strips(16))));
    EXPECT_EQ(sent(), golden("MdlBrune8X6", "return_two_pages.txt"));
}

// Format text "48": the bill for pre-printed stationery, its first page
// with the party, number and date alone, every page's body 15 lines, the
// plain variant's carry block and header on the next page and the
// pre-printed footer at the end. Other texts print the plain variant, and
// the challan prints whatever the text.
TEST_F(TradingBill, ThePrePrintedBillContinuesUnderThePlainHeader)
{
    std::vector<Row> rows = strips(15);
    rows.push_back(Row{Name75, Strip, 2, 45, 5});
    const qint64 bill = store(7, "V", 7, QDate(2024, 6, 3), Party, rows, 0, 27);
    ASSERT_TRUE(textbill::printBill({"MdlSal8X6Vitrek", 48, 7, bill}));
    EXPECT_EQ(sent(), golden("MdlSal8X6Vitrek", "preprinted_two_pages.txt"));

    const qint64 plain = store(7, "T", 12, QDate(2024, 6, 3), Party, threeRows(), 10, 2);
    const qint64 challan = store(10, "C", 4, QDate(2024, 6, 4), Party, threeRows());
    struct Case {
        int argument, kind;
        qint64 id;
        QString layout, golden;
    };
    for (const Case& c : {Case{33, 7, plain, "MdlSal8X6Vitrek", "bill.txt"},
                          Case{48, 10, challan, "MdlPrint8X6Disc", "challan.txt"}}) {
        SCOPED_TRACE(c.argument);
        clearPort();
        ASSERT_TRUE(textbill::printBill({"MdlSal8X6Vitrek", c.argument, c.kind, c.id}));
        EXPECT_EQ(sent(), golden(c.layout, c.golden));
    }
    // One page: the head, 15 body lines and the footer, a return's one line longer.
    for (const int kind : {7, 11}) {
        SCOPED_TRACE(kind);
        clearPort();
        ASSERT_TRUE(textbill::printBill({"MdlSal8X6Vitrek", 48, kind, store(kind, "W", 1, QDate(2024, 6, 3), Party, strips(3))}));
        const QList<QByteArray> lines = linesOf(sent());
        ASSERT_EQ(lines.size(), kind == 7 ? 30 : 31);
        EXPECT_TRUE(lines[4 + 15 + 7].endsWith("30.00")) << "the net in its box";
        EXPECT_FALSE(sent().contains("Page No "));
    }
}

TEST_F(TradingBill, ABillOfTwoPagesReachesThePortAsItsGoldenFile)
{
    const qint64 id = store(7, "T", 13, QDate(2024, 6, 3), Party, strips(18));
    ASSERT_TRUE(print(kPrint8X6, 7, id));
    EXPECT_EQ(sent(), golden(kPrint8X6, "two_pages.txt"));
}

// Every page is 36 lines; a page breaks only when its body is full and a
// body line follows; the carry block ends with the page's number and the
// next page opens with its head and the B/F line of the figures so far.
TEST_F(TradingBill, PagesHoldTheirCapacityAndCarryTheirTotals)
{
    struct Case {
        QString layout;
        int kind, lines, pages;
        int capacity;  // body lines of a page at margins 0
        int head;      // head lines before the B/F line of page 2
        int foot;      // lines of the carry block, the foot's height
        bool qty = true;       // the carry lines show the quantity
        bool numbered = true;  // the carry block and the last footer show the page number
    };
    const std::vector<Case> cases = {
        {kPrint8X6, 7, 17, 1, 17, 8, 11},  {kPrint8X6, 7, 18, 2, 17, 8, 11},  {kPrint8X6, 11, 18, 2, 17, 8, 11},
        {kPrint8X6, 77, 21, 1, 21, 8, 7},  {kPrint8X6, 77, 22, 2, 21, 8, 7},  {kPrint8X6, 9, 22, 2, 21, 8, 7},
        {kPrint8X6, 10, 22, 1, 22, 6, 8},  {kPrint8X6, 10, 23, 2, 22, 6, 8},  {kPrint8X6, 171, 23, 2, 22, 6, 8},
        {kPrint8X6, 7, 34, 3, 17, 8, 11},  {kPrint6X6, 7, 17, 1, 17, 8, 11},  {kPrint6X6, 7, 18, 2, 17, 8, 11},
        {kPrint6X6, 77, 20, 1, 20, 8, 8},  {kPrint6X6, 77, 21, 2, 20, 8, 8},  {kPrint6X6, 10, 21, 1, 21, 6, 9},
        {kPrint6X6, 10, 22, 2, 21, 6, 9},
        {"MdlPrint8X6Disc", 7, 15, 1, 15, 8, 13}, {"MdlPrint8X6Disc", 7, 16, 2, 15, 8, 13},
        {"MdlPrint8X6Disc", 10, 18, 1, 18, 8, 10}, {"MdlPrint8X6Disc", 10, 19, 2, 18, 8, 10},
        {"MdlSal8X6Vitrek", 7, 16, 2, 15, 8, 13}, {"MdlSal8X6Vitrek", 11, 16, 2, 15, 8, 13},
        {"MdlSal8X6Vitrek", 10, 19, 2, 18, 8, 10},
        // The tax-invoice layout breaks a body full on the last line all the same.
        {"MdlBrune8X6", 7, 10, 1, 11, 12, 13}, {"MdlBrune8X6", 7, 11, 2, 11, 12, 13},
        {"MdlBrune8X6", 7, 12, 2, 11, 12, 13},
        {"MdlBrune8X6", 77, 22, 2, 21, 8, 7},  {"MdlBrune8X6", 9, 43, 3, 21, 8, 7},
        {"MdlBrune8X6", 10, 21, 1, 22, 6, 8},  {"MdlBrune8X6", 10, 22, 2, 22, 6, 8},
        {"MdlBrune8X6", 10, 23, 2, 22, 6, 8},
        {"MdlBrune8X6", 171, 23, 2, 22, 6, 8},
        {"MdlHalvik8X6", 7, 12, 2, 11, 12, 13},
        // A return's first page under its 8-line titled head holds four body lines more.
        {"MdlHalvik8X6", 11, 15, 1, 15, 12, 13}, {"MdlHalvik8X6", 11, 16, 2, 15, 12, 13},
        {"MdlPorlan8X6", 11, 13, 1, 13, 12, 15}, {"MdlPorlan8X6", 11, 14, 2, 13, 12, 15},
        {"MdlHalvik8X6", 77, 22, 2, 21, 8, 7}, {"MdlPorlan8X6", 7, 9, 1, 9, 12, 15},
        {"MdlPorlan8X6", 7, 10, 2, 9, 12, 15}, {"MdlPorlan8X6", 7, 17, 2, 9, 12, 15},
        // The memos print any kind; the Ravell foot without a discount keeps its line.
        {"MdlPrint5X6", 7, 21, 1, 21, 9, 6},  {"MdlPrint5X6", 10, 22, 2, 21, 9, 6, true, false},
        {"MdlRetl5X6", 7, 13, 1, 13, 8, 15},  {"MdlRetl5X6", 7, 14, 2, 13, 8, 15},
        {"MdlRavellPrint", 7, 30, 1, 30, 3, 3}, {"MdlRavellPrint", 7, 31, 2, 30, 3, 3, true, false},
        {"MdlPrintTobrin", 7, 24, 1, 24, 9, 3, false}, {"MdlPrintTobrin", 7, 25, 2, 24, 9, 3, false, false},
        {"MdlTobrinSNR", 7, 23, 1, 23, 9, 4, false}, {"MdlTobrinSNR", 7, 24, 2, 23, 9, 4, false, false},
        {"MdlRetlOskin", 7, 19, 1, 19, 9, 8}, {"MdlRetlOskin", 7, 20, 2, 19, 9, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 kind %2, %3 lines").arg(c.layout).arg(c.kind).arg(c.lines).toStdString());
        clearPort();
        const qint64 id = store(c.kind, "X", c.lines, QDate(2024, 6, 3), Party, strips(c.lines));
        ASSERT_TRUE(print(c.layout, c.kind, id));
        const QByteArray bytes = sent();
        const QList<QByteArray> lines = linesOf(bytes);
        EXPECT_EQ(lines.size(), 36 * c.pages);
        if (c.pages == 1) {
            EXPECT_FALSE(bytes.contains("Page No ")) << "a bill of one page shows no page number";
            continue;
        }
        for (int p = 1; p < c.pages; ++p) {
            const int end = 36 * p;  // the first line of the next page
            const int carried = c.capacity + (p - 1) * (c.capacity - 1);
            QByteArray cf;
            for (int i = end - c.foot; i < end; ++i)
                if (lines.value(i).contains("C/F"))
                    cf = lines.value(i);
            EXPECT_TRUE((!c.qty || cf.contains(" " + QByteArray::number(carried) + ".00"))
                        && cf.contains(" " + QByteArray::number(carried * 10) + ".00"))
                << cf.toStdString();
            bool numbered = false;
            for (int i = end - c.foot; i < end; ++i)
                numbered = numbered || lines.value(i).contains("Page No " + QByteArray::number(p));
            EXPECT_TRUE(numbered || (!c.numbered && c.layout != "MdlPrint5X6" && c.layout != "MdlRavellPrint"))
                << "the carry block of page " << p;
            const QByteArray bf = lines.value(end + c.head);
            EXPECT_TRUE(bf.contains("B/F") && bf.contains(" " + QByteArray::number(carried * 10) + ".00"))
                << bf.toStdString();
        }
        bool lastNumbered = false;
        for (int i = 36 * c.pages - 11; i < 36 * c.pages; ++i)
            lastNumbered = lastNumbered || lines.value(i).contains("Page No " + QByteArray::number(c.pages));
        EXPECT_EQ(lastNumbered, c.numbered) << "the footer of the last page names it";
    }
}

// The Sr column counts the lines as they print, from 1, whatever numbers
// the lines were stored under.
TEST_F(TradingBill, TheSerialCountsThePrintedLines)
{
    const qint64 id = store(7, "S", 72, QDate(2024, 6, 3), Party, threeRows());
    year().execute("UPDATE SPDet SET SrNo = SrNo * 4 WHERE SPId = ?", {id});
    auto serialOf = [](QByteArray line) {
        line.replace('\x0f', ' ').replace('\x12', ' ');
        return line.trimmed().split(' ').value(0);
    };
    auto serials = [&] {
        QList<QByteArray> out;
        for (const QByteArray& line : linesOf(sent()))
            if (line.contains("Loose Tabs") || line.contains(kName75.left(25).toLatin1()) || line.contains("Boxed Syrup"))
                out << serialOf(line);
        return out;
    };
    for (const char* layout : {"MdlPrint8X6", "MdlPrint6X6", "MdlPrint5X6", "MdlPrint8X6Disc", "MdlSal8X6Vitrek",
                               "MdlBrune8X6", "MdlHalvik8X6", "MdlPorlan8X6", "MdlRetl5X6", "MdlPrintTobrin",
                               "MdlTobrinSNR"}) {
        SCOPED_TRACE(layout);
        clearPort();
        ASSERT_TRUE(print(layout, 7, id));
        EXPECT_EQ(serials(), (QList<QByteArray>{"1", "2", "3"}));
    }
    // The sale with its return numbers the return's lines from 1 again under their heading.
    const qint64 ret = store(11, "R", 72, QDate(2024, 6, 3), Party, {{Loose, Strip, 2, 12.5, 0}, {Boxed, Box, 1, 20, 0}});
    year().execute("UPDATE SPDet SET SrNo = SrNo * 4 + 1 WHERE SPId = ?", {ret});
    year().execute("UPDATE SP SET LinkId = ? WHERE SPId = ?", {ret, id});
    clearPort();
    ASSERT_TRUE(print("MdlTobrinSNR", 7, id));
    EXPECT_EQ(serials(), (QList<QByteArray>{"1", "2", "3", "1", "2"}));
}

// A message row of the company's sales bills whose text is empty still
// prints its line's lead (two blanks and the condensed code); no row leaves
// the line empty.
TEST_F(TradingBill, AMessageRowWithoutItsTextPrintsTheLinesLead)
{
    const qint64 id = store(7, "T", 81, QDate(2024, 6, 3), Party, threeRows());
    struct Case {
        const char* sql;
        QByteArray line;
    };
    for (const Case& c : {Case{"UPDATE MsgMst SET Msg = NULL WHERE DocId = 7", QByteArray("  \x0f")},
                          Case{"DELETE FROM MsgMst WHERE DocId = 7", QByteArray()}}) {
        SCOPED_TRACE(c.sql);
        mst().execute(QString::fromLatin1(c.sql));
        clearPort();
        ASSERT_TRUE(print("MdlRetl5X6", 7, id));
        const QList<QByteArray> lines = linesOf(sent());
        ASSERT_EQ(lines.size(), 36);
        EXPECT_EQ(lines.value(26), c.line);
    }
}

// A sales return opens under the heading "SALES RETURN", never the tax
// invoice's, in every layout of the tax-invoice family.
TEST_F(TradingBill, ASalesReturnPrintsUnderItsOwnHeading)
{
    for (const char* layout : {"MdlBrune8X6", "MdlHalvik8X6", "MdlPorlan8X6"}) {
        SCOPED_TRACE(layout);
        clearPort();
        ASSERT_TRUE(print(layout, 11, store(11, "R", 1, QDate(2024, 6, 3), Party, strips(2))));
        const QByteArray page = sent();
        EXPECT_TRUE(page.contains("SALES RETURN"));
        EXPECT_FALSE(page.contains("TAX INVOICE"));
    }
}

// The last line's long name at a full page: the page breaks before its
// continuation line, so the page keeps its length.
TEST_F(TradingBill, TheLastLinesNameBreaksThePageLikeAnyBodyLine)
{
    std::vector<Row> rows = strips(16);
    rows.push_back(Row{Name75, Strip, 1, 10, 0});
    const qint64 id = store(7, "T", 20, QDate(2024, 6, 3), Party, rows);
    ASSERT_TRUE(print(kPrint8X6, 7, id));
    const QList<QByteArray> lines = linesOf(sent());
    ASSERT_EQ(lines.size(), 72);
    EXPECT_TRUE(lines[24].contains(kName75.left(35).toLatin1()));
    EXPECT_TRUE(lines[26].contains(" C/F ")) << "the carry block follows the full body";
    EXPECT_TRUE(lines[36 + 8].contains(" B/F "));
    EXPECT_EQ(lines[36 + 9], "     " + kName75.mid(35, 35).toLatin1());
    EXPECT_EQ(lines[36 + 10], "     " + kName75.mid(70).leftJustified(35).toLatin1());
}

// The sale with its return: the return's lines under their heading, the
// net less the return, the salesman; the heading goes to the next page when
// two or fewer body lines are left.
TEST_F(TradingBill, SaleWithReturnPrintsTheReturnUnderItsHeading)
{
    const std::vector<Row> returned{{Loose, Strip, 2, 12.5, 0}, {Boxed, Box, 1, 20, 0}};
    auto withReturn = [&](int no, const std::vector<Row>& sale) {
        const qint64 ret = store(11, "R", no, QDate(2024, 6, 3), Party, returned);
        const qint64 id = store(7, "T", no, QDate(2024, 6, 3), Party, sale, 10, 2);
        year().execute("UPDATE SP SET LinkId = ? WHERE SPId = ?", {ret, id});
        return id;
    };
    const QString snr = QStringLiteral("MdlTobrinSNR");
    ASSERT_TRUE(print(snr, 7, withReturn(12, threeRows())));
    EXPECT_EQ(sent(), golden(snr, "bill.txt"));

    struct Case {
        int saleLines;
        int headingAt;  // the line of the heading's rule
    };
    // 23 body lines a page: 21 sale lines leave two, and the heading opens
    // page 2 after its head and the B/F line; 20 leave three.
    for (const Case& c : {Case{21, 36 + 9 + 1}, Case{20, 9 + 20}}) {
        SCOPED_TRACE(c.saleLines);
        clearPort();
        ASSERT_TRUE(print(snr, 7, withReturn(40 + c.saleLines, strips(c.saleLines))));
        const QList<QByteArray> lines = linesOf(sent());
        EXPECT_EQ(lines.size(), 72);
        EXPECT_TRUE(lines.value(c.headingAt).contains("--------------------")) << lines.value(c.headingAt).toStdString();
        EXPECT_TRUE(lines.value(c.headingAt + 1).contains("Sales Return"));
        if (c.saleLines == 21) {
            EXPECT_EQ(lines.value(9 + 21), "");
            EXPECT_EQ(lines.value(9 + 22), "");
            EXPECT_TRUE(lines.value(36 + 9).contains("B/F"));
        }
    }
    // Without a linked return the bill is the plain one with the salesman.
    clearPort();
    ASSERT_TRUE(print(snr, 7, store(7, "T", 60, QDate(2024, 6, 3), Party, threeRows(), 10, 2)));
    EXPECT_FALSE(sent().contains("Sales Return"));
    EXPECT_TRUE(sent().contains("262.00"));
}

// A line whose unit names no unit prints only its quantity in the quantity
// and unit field, but the product's first unit in the sale with its return;
// the tax invoice's due date counts the leading number of DueDays.
TEST_F(TradingBill, AMissingUnitAndTermsInWordsPrintAsTheFormsRead)
{
    const qint64 id = store(7, "T", 62, QDate(2024, 6, 3), Party, {{Loose, 99, 10, 12.5, 0}});
    const QByteArray lead = QByteArray("\x0f") + "   1   " + "Loose Tabs" + QByteArray(22, ' ') + ' ';
    const QByteArray tail = ' ' + QByteArray(9, ' ') + "12.50" + ' ' + QByteArray(8, ' ') + "125.00";
    ASSERT_TRUE(print("MdlPrintTobrin", 7, id));
    EXPECT_EQ(linesOf(sent()).value(9), lead + QByteArray(9, ' ') + "10.00 " + tail);
    clearPort();
    ASSERT_TRUE(print("MdlTobrinSNR", 7, id));
    EXPECT_EQ(linesOf(sent()).value(9), lead + QByteArray(6, ' ') + "10.00 Str" + tail);

    // The bill's bottom margin ends the condensed print on each line; a page
    // break's bottom margin is empty lines (24 body lines less the 2 of the margin).
    setMargins(7, 0, 2);
    clearPort();
    ASSERT_TRUE(print("MdlPrintTobrin", 7, store(7, "T", 63, QDate(2024, 6, 3), Party, strips(23))));
    const QList<QByteArray> pages = linesOf(sent());
    ASSERT_EQ(pages.size(), 72);
    EXPECT_EQ(pages[34], "");
    EXPECT_EQ(pages[35], "");
    EXPECT_EQ(pages[70], "\x12");
    EXPECT_EQ(pages[71], "\x12");
    setMargins(7, 0, 0);

    year().execute("UPDATE SP SET DueDays = '30 Days' WHERE SPId = ?", {id});
    clearPort();
    ASSERT_TRUE(print("MdlBrune8X6", 7, id));
    EXPECT_TRUE(linesOf(sent()).value(7).contains(" Due Date: 03-07-2024")) << linesOf(sent()).value(7).toStdString();
}

// The pre-printed bills' footers put the words of their total, without
// " Only", in place of the calling window's amount in words; the sale with
// its return says the sale less the return (270.00 - 45.00 - the bill
// discount 10.00 + other additions 2.00 = 217.00); other layouts leave the
// caller's words alone.
TEST_F(TradingBill, TheTobrinFootersHandBackTheWordsOfTheirTotal)
{
    const qint64 plain = store(7, "T", 61, QDate(2024, 6, 3), Party, threeRows());
    const qint64 ret = store(11, "R", 64, QDate(2024, 6, 3), Party, {{Loose, Strip, 2, 12.5, 0}, {Boxed, Box, 1, 20, 0}});
    const qint64 sale = store(7, "T", 64, QDate(2024, 6, 3), Party, threeRows(), 10, 2);
    year().execute("UPDATE SP SET LinkId = ? WHERE SPId = ?", {ret, sale});
    struct Case {
        QString layout;
        qint64 id;
        QString words;
    };
    for (const Case& c : {Case{"MdlPrintTobrin", plain, "Rupees Two Hundred  Seventy-"},
                          Case{"MdlTobrinSNR", sale, "Rupees Two Hundred  Seventeen"},
                          Case{"MdlPrint5X6", plain, "Rupees Ten"}}) {
        SCOPED_TRACE(c.layout.toStdString());
        ctx().gAmtInWords = "Rupees Ten";
        ctx().gAmtWords = "Rupees Ten";
        clearPort();
        ASSERT_TRUE(print(c.layout, 7, c.id));
        EXPECT_EQ(ctx().gAmtInWords, c.words);
        EXPECT_EQ(ctx().gAmtWords, c.words);
        if (c.layout != "MdlPrint5X6")
            EXPECT_TRUE(sent().contains(c.words.toLatin1())) << "the words it printed";
    }
}

// A body of one line: the first page holds one line, and the next page's
// B/F line fills its body at once, so the page test misses from there on
// and the other lines run on under it to the footer, with no fill and no
// further break: 36 lines, then the top margin, the head, the B/F line, the
// two lines, the footer and the bottom margin.
TEST_F(TradingBill, ABodyOfOneLineRunsOnAfterTheFirstBreak)
{
    struct Case {
        QString layout;
        int top, bottom;  // margins leaving one body line
        int head, foot;
    };
    const std::vector<Case> cases{
        {"MdlPrint5X6", 10, 10, 9, 6},
        {"MdlPrint8X6Disc", 7, 7, 8, 13},
        {"MdlPrintTobrin", 12, 11, 9, 3},
        {"MdlRavellPrint", 15, 14, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        setMargins(7, c.top, c.bottom);
        clearPort();
        ASSERT_TRUE(print(c.layout, 7, store(7, "K", 70, QDate(2024, 6, 3), Party, strips(3))));
        const QList<QByteArray> lines = linesOf(sent());
        ASSERT_EQ(lines.size(), 36 + c.top + c.head + 1 + 2 + c.foot + c.bottom);
        EXPECT_EQ(sent().count("C/F"), 1);
        const int bf = 36 + c.top + c.head;
        EXPECT_TRUE(lines[bf].contains("B/F") && lines[bf].contains("10.00")) << lines[bf].toStdString();
        for (const int at : {bf + 1, bf + 2})
            EXPECT_TRUE(lines[at].contains("10.00") && !lines[at].contains("B/F")) << lines[at].toStdString();
    }
    setMargins(7, 0, 0);
}

// The discount layouts: when the last piece of the last line's long name
// fills the body, the page breaks all the same; the next page holds the
// head, the B/F line of every line, empty body lines and the footer. The
// 75-character name takes three body lines (30, 30, 15 on the bill; 35,
// 35, 5 on the challan), so 12 strips fill the bill's 15 lines and 15 the
// challan's 18.
TEST_F(TradingBill, TheDiscountLayoutsBreakAfterTheLastNamePieceOnAFullBody)
{
    struct Case {
        QString layout;
        int kind, strips, capacity, foot;
        QByteArray carried;  // the running amount: the strips at 10.00 and the named line at 85.00
    };
    const std::vector<Case> cases{
        {"MdlPrint8X6Disc", 7, 12, 15, 13, "205.00"},
        {"MdlPrint8X6Disc", 10, 15, 18, 10, "235.00"},
        {"MdlSal8X6Vitrek", 7, 12, 15, 13, "205.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 kind %2").arg(c.layout).arg(c.kind).toStdString());
        std::vector<Row> rows = strips(c.strips);
        rows.push_back(Row{Name75, Strip, 2, 45, 5});
        clearPort();
        ASSERT_TRUE(print(c.layout, c.kind, store(c.kind, "N", 71, QDate(2024, 6, 3), Party, rows)));
        const QList<QByteArray> lines = linesOf(sent());
        ASSERT_EQ(lines.size(), 72);
        EXPECT_TRUE(lines[8 + c.capacity - 1].contains(kName75.mid(c.kind == 7 ? 60 : 70).toLatin1()));
        EXPECT_TRUE(lines[8 + c.capacity + 1].contains(" C/F ") && lines[8 + c.capacity + 1].endsWith(c.carried));
        EXPECT_TRUE(lines[35].contains("Page No 1"));
        EXPECT_TRUE(lines[36 + 8].contains(" B/F ") && lines[36 + 8].endsWith(c.carried)) << lines[36 + 8].toStdString();
        for (int i = 36 + 9; i < 36 + 8 + c.capacity; ++i)
            EXPECT_EQ(lines[i], "") << i;
        EXPECT_TRUE(lines[36 + 8 + c.capacity + 1].contains(" Total: "));
        EXPECT_TRUE(lines[71].contains("Page No 2"));
    }
}

TEST_F(TradingBill, AKindALayoutDoesNotPrintSendsNothing)
{
    const qint64 id = store(7, "T", 30, QDate(2024, 6, 3), Party, threeRows());
    test::scripted().expect("Either selected printing format is not valid OR format not selected.");
    EXPECT_FALSE(print(kPrint8X6, 93, id));
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(QFile::exists(billFile("Bill8X6.txt")));
}

} // namespace
