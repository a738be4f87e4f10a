// The condensed layouts: one sale in all seven against golden files, the
// pages of the repeated-foot mode, the account summary of format 13, the tax
// classes, the Wyndor totals, the preparer, the margin messages and the
// refusals.

#include "printing/condensed/condensed.h"
#include "printing/condensed/pieces.h"
#include "printing/textbill/docextras.h"
#include "printing/textbill/layouts.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "textbill_fixture.h"

#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace vv;
using namespace vv::printing;
using vv::test::readAll;
using vv::test::scripted;

namespace {

// These tests save documents to the scripted databases, print them by layout name and check the
// bytes, both in the bill file and in what was sent to the port. A full sheet is compared with a
// golden file. Elsewhere the file is split into lines and a line is found by adding the top
// margin, the head, the body and an offset into the foot, so those sizes recur as plain numbers
// such as 13 + 27 + 2. The CondensedClasses tests need no database: they call the tax class and
// tax summary functions directly on lines built in memory.
const QString kTaxInv = QStringLiteral("mdlPrintTaxInv");
const QString kTaxInvNew = QStringLiteral("mdlPrintTaxInvNew");
const QString kWyndor = QStringLiteral("mdlPrintTaxInvWyndor");
const QString kDCWyndor = QStringLiteral("mdlPrintDCWyndor");
const QString kFerrolinSal = QStringLiteral("FerrolinSal");
const QString kFerrolinDC = QStringLiteral("FerrolinDC");
const QString kCorvesh = QStringLiteral("Mdl4X6Corvesh");

// Adds to the text bill fixture the names, settings and clock that these layouts print. The
// override order matters both ways: the base is set up first because its databases are written to
// here, and torn down last.
class Condensed : public test::TextBillTest {
protected:
    void SetUp() override
    {
        TextBillTest::SetUp();
        Context& c = ctx();
        c.gCompState = "Kerala";
        c.gCompLine1.clear();
        c.gEccNo = "FDA-20/77";
        c.gRoAdd1 = "Regd. 3 Fort Road";
        c.gRoAdd2 = "Kochi 682001";
        mst().execute("UPDATE ActDet SET MAdd3 = 'Opp. Post Office' WHERE ActId = 10");
        // A product's name is spread over four tables and PrdMst holds the ids that join them.
        // After the updates below, 501 reads as the Paracetamol name, 10x10 and Cipla Ltd, while
        // 502 is given all four parts.
        mst().execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, 1, 'Paracetamol 500 Tabs'), "
                      "(2, 1, 'Cough Syrup Extra Strong'), (3, 1, 'Amoxy Caps 250')");
        mst().execute("INSERT INTO PrdMst2 (PrdId2, NewId, PrdName2) VALUES (1, 1, '10x10'), (2, 1, '100 ml')");
        mst().execute("INSERT INTO PrdMst3 (PrdId3, NewId, PrdName3) VALUES (2, 1, ' Mint')");
        mst().execute("INSERT INTO PrdMst4 (PrdId4, NewId, PrdName4) VALUES (1, 1, 'Cipla Ltd'), "
                      "(2, 1, 'Sun Pharmaceuticals')");
        mst().execute("UPDATE PrdMst SET PrdId1 = 1, PrdId2 = 1, PrdId4 = 1 WHERE PrdId = 501");
        mst().execute("UPDATE PrdMst SET PrdId1 = 2, PrdId2 = 2, PrdId3 = 2, PrdId4 = 2 WHERE PrdId = 502");
        mst().execute("UPDATE PrdMst SET PrdId1 = 3, PrdId2 = 1, PrdId4 = 1 WHERE PrdId = 503");
        // The installation settings of this test alone.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        // Must come after setPath, since a QSettings object takes its location when it is created.
        // The credit text then lands in this fixture's temporary directory and not in the user's
        // own settings.
        QSettings().setValue(textbill::kCreditTextKey, "Billing by Tarnvale Vevare");
        // A fixed time keeps printed output the same from run to run. The call hands back the
        // clock it replaces, which TearDown puts back so that later tests get it again.
        previousClock = textbill::setPrintClock([] { return QTime(14, 5, 9); });
    }

    void TearDown() override
    {
        textbill::setPrintClock(previousClock);
        // Clears while the path still points at the temporary directory. With the next statement
        // moved above this one, the clear would empty the user's real settings.
        QSettings().clear();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        TextBillTest::TearDown();
    }

    // The sale S/5: a VAT 4 % line without tax, a VAT 12.5 % line with a
    // line discount and a retail discount, a batch line of type "1" at 5 %
    // with tax; bill discount 5, freight 10, rounding 0.50: net 396.00.
    static itemdocs::ItemDoc sale()
    {
        itemdocs::ItemDoc d = creditBill();
        d.DispThrough = "By Road";
        d.LRNo = "LR-55";
        d.PONo = "PO-77";
        d.PODate = QDate(2024, 5, 28);
        d.TermsDelevary = "Door delivery";
        d.DocRmk = "Urgent";
        d.Destination = "2";
        d.DiscVal = 5;
        d.AddOthVal = 10;
        d.RoundUp = 0.5;
        itemdocs::ItemLine a = line(1, Loose, Strip, 10, 2, 12.5);
        a.MRPRate = 15;
        a.PrdExt5 = "1";
        // ExRate holds the tax rate and ExPUnit the tax amount. This line is given a rate but no
        // amount here, which makes it the line without tax; the second has 22.50, that is 12.5 %
        // of 200 less 20.
        a.ExRate = 4;
        itemdocs::ItemLine b = line(2, Boxed, Strip, 5, 0, 40);
        b.MRPRate = 50;
        b.Disc1Rate = 10;
        b.Disc1Val = 20;
        b.Disc3Val = 3;
        b.PrdExt5 = "1";
        b.ExRate = 12.5;
        b.ExPUnit = 22.5;
        itemdocs::ItemLine c = line(3, Batched, Strip, 3, 0, 20);
        c.MRPRate = 25;
        c.PrdExt5 = "1";
        c.ExRate = 5;
        c.ExPUnit = 3;
        c.batchCtrl = true;
        c.PrdEntId = 7;
        c.RgEntNo = "B1";
        c.RgPgNo = "30/Jun/2026";
        d.lines = {a, b, c};
        // The lines come to 125, then 200 - 20 + 22.50 = 202.50, then 60 + 3 = 63, together
        // 390.50. Less 5, plus 10 and 0.50 gives 396. The Disc3Val of 3 on the second line is not
        // part of this sum, so change the figures together with the net and the golden files.
        d.netAmount = 396;
        return d;
    }

    // A purchase (92) or goods-received note (94) from Kiran Medicals: a line
    // of type "1" at 5 % with tax and a CST line; 231.00.
    qint64 savedReceipt(int kind, const QString& prefix, qint64 no)
    {
        // The format 13 test calls this twice in one database, so the address row may already be
        // there; OR IGNORE lets the second call go on.
        mst().execute("INSERT OR IGNORE INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) VALUES "
                      "(11, '7 Harbour Road', 'Fort Kochi', 'Kochi', '682001')");
        itemdocs::ItemDoc d;
        d.DocId = kind;
        d.DocPref = prefix;
        d.DocNo = no;
        d.NewId = d.OldId = 1;
        d.GdnId = 1;
        d.DocDate = QDate(2024, 6, 3);
        d.Act1Id = d.CNTId = Other;
        d.DueDays = "15";
        d.BillNo = "K-88";
        d.BillDate = d.IssDate = d.RemvDate = QDate(2024, 6, 2);
        d.UserId = -1;
        d.CostId = 1;
        itemdocs::ItemLine a = line(1, Loose, Strip, 20, 0, 8);
        a.MRPRate = 12;
        a.PrdExt5 = "1";
        a.ExRate = 5;
        a.ExPUnit = 8;
        itemdocs::ItemLine b = line(2, Boxed, Strip, 2, 0, 30);
        b.MRPRate = 45;
        b.PrdExt5 = "2";
        b.ExRate = 5;
        b.ExPUnit = 3;
        d.lines = {a, b};
        // 20 at 8 plus 8 tax is 168, and 2 at 30 plus 3 tax is 63, together 231.
        d.netAmount = 231;
        itemdocs::ItemDocWriter w(year(), mst());
        const itemdocs::SaveResult r = w.save(d, itemdocs::purchaseProfile(kind));
        // Google Test allows ASSERT_ macros only in functions returning void, so a failed save is
        // recorded here and the id is returned all the same.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }

    // Lines of one strip at 10.00 without tax.
    static itemdocs::ItemDoc untaxed(int count) { return linesBill(count); }

    // The pointer is dereferenced at once, so the name must be one that findLayout knows.
    static const textbill::Layout& layout(const QString& name) { return *textbill::findLayout(name); }
    QString fileOf(const QString& name) const
    {
        const textbill::Layout& l = layout(name);
        // A layout says which folder its file goes to: the program folder from gAppPath, or the
        // print folder behind billFile. Tests ask here so that they need not know which of the two
        // a layout uses.
        return l.folder == textbill::BillFolder::Program ? QDir(ctx().gAppPath).filePath(l.file) : billFile(l.file);
    }
    QList<QByteArray> printed(const QString& name, qint64 id, int kind = 93)
    {
        // Here the kind comes before the id, the reverse of this helper's own parameters, and both
        // are integers, so a swap would compile. A failed print is recorded but does not stop the
        // helper, which goes on to read whatever file is there.
        EXPECT_TRUE(print(name, kind, id));
        return linesOf(readAll(fileOf(name)));
    }

    // Belongs to the fixture object, so each test has a directory of its own, and it is removed
    // only after TearDown has pointed the settings elsewhere.
    QTemporaryDir settingsDir;
    std::function<QTime()> previousClock;
};

TEST_F(Condensed, TheSalePrintsAsItsGoldenFileInEveryLayout)
{
    const qint64 id = saved(sale());
    for (const QString& name : {kTaxInv, kTaxInvNew, kWyndor, kDCWyndor, kFerrolinSal, kFerrolinDC, kCorvesh}) {
        SCOPED_TRACE(name.toStdString());
        // Empties the port before each layout; otherwise sent() would still hold the sheets
        // printed before and could not equal one golden file.
        clearPort();
        ASSERT_TRUE(print(name, 93, id));
        const QByteArray expected = golden(name, "sale.txt");
        EXPECT_EQ(readAll(fileOf(name)), expected);
        EXPECT_EQ(sent(), expected);
    }
    // The memo is the program folder's, whatever the print folder.
    EXPECT_FALSE(QFile::exists(billFile("Corvesh.txt")));
}

TEST_F(Condensed, APurchaseAndAGoodsReceivedNotePrintInFormat13)
{
    // The purchase is posted to the supplier's credit; the note posts
    // nothing and shows the balance the purchase left.
    const qint64 purchase = savedReceipt(92, "P", 3);
    // Saved after the purchase, because the balance on the note has to include it. Both are saved
    // before either is printed.
    const qint64 note = savedReceipt(94, "G", 2);
    for (const auto& [kind, id, name] : {std::tuple{92, purchase, "purchase.txt"}, std::tuple{94, note, "grn.txt"}}) {
        SCOPED_TRACE(name);
        clearPort();
        ASSERT_TRUE(print(kTaxInv, kind, id));
        EXPECT_EQ(readAll(fileOf(kTaxInv)), golden(kTaxInv, name));
        EXPECT_EQ(sent(), golden(kTaxInv, name));
    }
}

TEST_F(Condensed, PagesRepeatHeadAndFootWithTheTotalsSoFar)
{
    struct Case {
        QString layout;
        int lines, top, bottom;
        // The body is the page length less head, foot and both margins: 72 - 13 - 32 = 27 for
        // format 13, and 22 with margins of 2 and 3. The page count is lines / body + 1 in whole
        // numbers, so 26 lines give 1 page, 27 give 2 and 28 still give 2.
        int pages, pageLength, body;
    };
    const std::vector<Case> cases = {
        // The line that fills a body breaks the page, the last one too: the
        // next page carries the head, an empty body and the last foot.
        {kTaxInv, 26, 0, 0, 1, 72, 27},
        {kTaxInv, 27, 0, 0, 2, 72, 27},
        {kTaxInv, 28, 0, 0, 2, 72, 27},
        {kTaxInv, 21, 2, 3, 1, 72, 22},
        {kTaxInv, 22, 2, 3, 2, 72, 22},
        {kDCWyndor, 42, 0, 0, 2, 72, 42},
        {kDCWyndor, 60, 0, 0, 2, 72, 42},
        {kFerrolinSal, 19, 0, 0, 1, 48, 20},
        {kFerrolinSal, 20, 0, 0, 2, 48, 20},
        {kCorvesh, 9, 0, 0, 1, 24, 10},
        {kCorvesh, 10, 0, 0, 2, 24, 10},
        {kCorvesh, 11, 0, 0, 2, 24, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.layout + " " + QString::number(c.lines)).toStdString());
        resetYear();
        setMargins(93, c.top, c.bottom);
        const QList<QByteArray> lines = printed(c.layout, saved(untaxed(c.lines)));
        // An assertion and not an expectation, because the loops below index into the list up to
        // the last page's final line.
        ASSERT_EQ(lines.size(), c.pages * c.pageLength);
        const textbill::KindPlan& plan = layout(c.layout).plans.front();
        const int head = plan.head.lines, foot = plan.closing.lines;
        // Kept outside the page loop so that the numbering runs on. With 28 lines and a body of
        // 27, page 2 opens with serial 28 and its other 26 body lines must be empty.
        int serial = 0;
        for (int p = 0; p < c.pages; ++p) {
            const int at = p * c.pageLength;
            for (int m = 0; m < c.top; ++m)
                EXPECT_EQ(lines[at + m], "\x12");
            // Counts back from the page's last line: with a bottom margin of 3 on a 72-line page
            // these are offsets 71, 70 and 69. A margin line holds the one control byte and
            // nothing else.
            for (int m = 0; m < c.bottom; ++m)
                EXPECT_EQ(lines[at + c.pageLength - 1 - m], "\x12");
            // Serials continue across pages; the rest of the last body is empty.
            for (int b = 0; b < c.body; ++b) {
                const QByteArray& l = lines[at + c.top + head + b];
                if (serial < c.lines) {
                    ++serial;
                    // The first byte is a control code and is skipped. The space after the number
                    // keeps serial 1 from matching a line that starts with 10.
                    EXPECT_TRUE(l.mid(1).startsWith(QByteArray::number(serial) + ' ')) << l.toStdString();
                } else {
                    EXPECT_EQ(l, "");
                }
            }
            EXPECT_EQ(lines[at + c.top], lines[c.top]) << "the head of page " << p + 1;
            (void)foot;
        }
        // Catches items lost at the end of the last page, which the checks inside the loop would
        // not notice.
        EXPECT_EQ(serial, c.lines);
        setMargins(93, 0, 0);
    }
}

TEST_F(Condensed, EachFootCountsTheLinesPrintedSoFar)
{
    // Format 13, 28 lines: the first foot has the totals of 27 lines.
    {
        const QList<QByteArray> lines = printed(kTaxInv, saved(untaxed(28)));
        ASSERT_EQ(lines.size(), 144);
        // The ninth line of the foot, after 13 head and 27 body lines: index 48 on the first page
        // and 72 + 48 = 120 on the second.
        const QByteArray first = lines[13 + 27 + 8], last = lines[72 + 13 + 27 + 8];
        EXPECT_TRUE(first.contains("Total No. of Product 27.00 ")) << first.toStdString();
        // Each line is worth 10.00, so 27 lines carry 270.00 on the first foot and all 28 make
        // 280.00 on the last.
        EXPECT_TRUE(first.endsWith(QByteArray(" 270.00"))) << first.toStdString();
        EXPECT_TRUE(last.contains("Total No. of Product 28.00 ")) << last.toStdString();
        EXPECT_TRUE(last.endsWith(QByteArray(" 280.00"))) << last.toStdString();
    }
    // The challan of 60 items: 42, then 18 and 24 empty lines; counts 42.00 and 60.00.
    resetYear();
    {
        const QList<QByteArray> lines = printed(kDCWyndor, saved(untaxed(60)));
        ASSERT_EQ(lines.size(), 144);
        // Products and quantity agree because each line is for one strip.
        const QByteArray counts = "\x12Total Products : 42.00" + QByteArray(5, ' ') + "Total Qty : 42.00";
        EXPECT_TRUE(lines[13 + 42 + 3].startsWith(counts)) << lines[58].toStdString();
        EXPECT_TRUE(lines[72 + 13 + 42 + 3].startsWith("\x12Total Products : 60.00" + QByteArray(5, ' ') + "Total Qty : 60.00"));
        // Serial 60 is the 18th item of page 2, after the 42 on page 1, so it sits at body index
        // 17 and index 18 is already empty. The literal is split in two because a hex escape takes
        // in all the hex digits that follow it, and "\x1260" would be read as one escape.
        EXPECT_TRUE(lines[72 + 13 + 17].startsWith("\x12" "60 "));
        EXPECT_EQ(lines[72 + 13 + 18], "");
    }
}

// The memo's "Net : " is the bill's net to the paisa, never a rupee off it.
TEST_F(Condensed, TheMemoStatesTheNetTheBillHolds)
{
    struct Case {
        double add;
        const char* net;
    };
    // One item of 10.00 plus the additions.
    for (const Case& c : {Case{142.5, "Net : 152.50"}, Case{143.5, "Net : 153.50"}, Case{142, "Net : 152.00"}}) {
        // Rounding halves to even would turn 152.50 into 152 and 153.50 into 154, so the two
        // half-rupee cases differ in the direction such a rounding would move them. The 152.00
        // case has no paise to lose.
        SCOPED_TRACE(c.net);
        resetYear();
        itemdocs::ItemDoc d = untaxed(1);
        // Clears the other bill amounts so that the net is just the one item plus the addition, 10
        // + 142.50 = 152.50. The saved net has to agree with that.
        d.DiscVal = d.LessOthVal = d.RoundUp = 0;
        d.AddOthVal = c.add;
        d.netAmount = 10 + c.add;
        const QList<QByteArray> lines = printed(kCorvesh, saved(d));
        ASSERT_EQ(lines.size(), 24);
        // The second line of the memo's foot, after a head of 9 and a body of 10.
        EXPECT_TRUE(lines[9 + 10 + 1].endsWith(c.net)) << lines[9 + 10 + 1].toStdString();
    }
}

TEST_F(Condensed, TheMemoGivesALongDescriptionASecondBodyLine)
{
    // 45 characters of part names: the first 44 on the item line, the 45th on its own.
    mst().execute("UPDATE PrdMst1 SET PrdName1 = ? WHERE PrdId1 = 1", {QString(20, 'A')});
    // 20 letters A and 24 letters B fill the 44 columns of the description exactly, so the C is
    // the one character left for a second line.
    mst().execute("UPDATE PrdMst2 SET PrdName2 = ? WHERE PrdId2 = 1", {QString(24, 'B') + "C"});
    const QList<QByteArray> lines = printed(kCorvesh, saved(untaxed(9)));
    // Nine items of two lines each: 5 on the first page, 4 on the second.
    ASSERT_EQ(lines.size(), 48);
    // The maker column takes seven characters, so Cipla Ltd is cut to "Cipla L". The serial and
    // the control byte are separate literals here too, as "\x0f1" would be a single escape.
    EXPECT_EQ(lines[9], "\x0f" "1    " + QByteArray(20, 'A') + QByteArray(24, 'B') + "Cipla L" + QByteArray(16, ' ')
                            + "  1    10.00");
    EXPECT_EQ(lines[10], "\x0f" + QByteArray(11, ' ') + " C" + QByteArray(43, ' '));
    EXPECT_TRUE(lines[24 + 9].startsWith("\x0f" "6 "));
    // The last of the 8 lines that items 6 to 9 take on the second page: body index 7 is the
    // continuation of item 9. Two of the ten body lines stay empty, so no third page follows.
    EXPECT_EQ(lines[24 + 9 + 7], "\x0f" + QByteArray(11, ' ') + " C" + QByteArray(43, ' '));
    EXPECT_EQ(lines[24 + 9 + 8], "");
    EXPECT_EQ(lines[24 + 9 + 9], "");
}

TEST_F(Condensed, TheAccountSummaryOfFormat13)
{
    auto summary = [&](qint64 id) {
        const QList<QByteArray> lines = printed(kTaxInv, id);
        // The third and fourth lines of the foot. value() gives an empty array when the sheet is
        // too short, so a bad print shows as a failed comparison and not as an access out of
        // range.
        return std::make_pair(lines.value(13 + 27 + 2), lines.value(13 + 27 + 3));
    };
    // The two lines as the foot lays them out: captions in 20, amounts in 15.
    auto previousLine = [](const char* previous, const char* last) {
        // The amount is padded to 13 and followed by two spaces, which fills the 15 columns; the
        // right-hand amount is padded to the full 15.
        return "\x0f" + QByteArray("Previous Balance:   ") + QByteArray(13 - qstrlen(previous), ' ') + previous + "  "
               + "Last Payment Amt:   " + QByteArray(15 - qstrlen(last), ' ') + last;
    };
    auto totalLine = [](const char* total, const char* date) {
        return "\x0f" + QByteArray("Total Balance:      ") + QByteArray(13 - qstrlen(total), ' ') + total + "  "
               + "Last Payment Date:  " + QByteArray(15 - qstrlen(date), ' ') + date;
    };
    // Writes a receipt straight into the tables: the header has the cash account, 1, with effect
    // 1, and the detail has the party, 10, with effect 2, which lowers the party's balance. The id
    // serves both rows, so each call needs a new one.
    auto receipt = [&](qint64 id, const char* date, double amount) {
        year().execute("INSERT INTO File1 (File1Id, DocId, NewId, OldId, SttsId, DocDate, ActId, ActEffect, DocAmt) "
                       "VALUES (?, '67', 1, 1, '1', ?, 1, '1', ?)",
                       {id, QString::fromLatin1(date), amount});
        year().execute("INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES (?, ?, 10, '2', ?)",
                       {id, id, amount});
    };
    // A closing balance of 1500.00 on a bill of 400.00.
    itemdocs::ItemDoc bill = untaxed(1);
    bill.lines[0].Rate = bill.lines[0].Qty4 = 400;
    bill.netAmount = 400;
    const qint64 id = saved(bill);
    year().execute("DELETE FROM OpBal");
    year().execute("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, SttsId, ActId, OpAmt) "
                   "VALUES (1, 1, 1, 1, 1, '1', 10, 1100)");
    auto [first, second] = summary(id);
    // The previous balance leaves out the bill being printed: 1100 before it and 1100 + 400 = 1500
    // with it. With no receipt the last payment is 0.00 and its date blank.
    EXPECT_EQ(first, previousLine("1100.00", "0.00"));
    EXPECT_EQ(second, totalLine("1500.00", ""));

    // Receipts of the 1st and the 5th before the bill date and one after it: the 5th's.
    receipt(900, "2024-05-01", 100);
    receipt(901, "2024-05-05", 250);
    receipt(902, "2024-06-10", 999);
    std::tie(first, second) = summary(id);
    // The two May receipts bring 1100 down to 750, and the bill makes it 1150. The 999 of 10 June
    // counts neither in the balance nor as the last payment.
    EXPECT_EQ(first, previousLine("750.00", "250.00"));
    EXPECT_EQ(second, totalLine("1150.00", "05-May-2024"));

    // A party in credit.
    year().execute("UPDATE OpBal SET OpAmt = -2000");
    std::tie(first, second) = summary(id);
    // -2000 less the 350 received is -2350, and adding the bill of 400 gives -1950. The sign is
    // printed inside the same 13 columns.
    EXPECT_EQ(first, previousLine("-2350.00", "250.00"));
    EXPECT_EQ(second, totalLine("-1950.00", "05-May-2024"));

    // A cash bill: the cash account's balance.
    resetYear();
    // The party's receipts went with the reset, which is why the last payment is expected to be
    // 0.00 again. The balance is now that of account 1: 75 before the bill and 475 with it.
    itemdocs::ItemDoc cash = bill;
    cash.Act1Id = 1;
    const qint64 cashId = saved(cash);
    year().execute("UPDATE OpBal SET ActId = 1, OpAmt = 75");
    std::tie(first, second) = summary(cashId);
    EXPECT_EQ(first, previousLine("75.00", "0.00"));
    EXPECT_EQ(second, totalLine("475.00", ""));
}

TEST(CondensedClasses, ALineFallsInTheFirstClassItMatches)
{
    using condensed::TaxClass;
    struct Case {
        const char* type;
        double rate, tax;
        // The false flag of taxClass gives the first column and true the second, which adds Vat5.
        // A type 1 line at 5 % therefore shows the difference: under false it is Other when it has
        // tax and None when it has not, while under true it is Vat5 either way.
        TaxClass six, seven;  // formats 13, and 14, 19, 22, 23
    };
    // For a line that fits no named class the tax amount decides: at 13.5 % a tax of 4 makes it
    // Other and a tax of 0 makes it None. Even 0.01 is enough for Other when the type is empty.
    const Case cases[] = {
        {"1", 0, 0, TaxClass::Vat0, TaxClass::Vat0},
        {"1", 4, 0, TaxClass::Vat4, TaxClass::Vat4},
        {"1", 5, 2.5, TaxClass::Other, TaxClass::Vat5},
        {"1", 5, 0, TaxClass::None, TaxClass::Vat5},
        {"1", 12.5, 1, TaxClass::Vat125, TaxClass::Vat125},
        {"1", 13.5, 0, TaxClass::None, TaxClass::None},
        {"1", 13.5, 4, TaxClass::Other, TaxClass::Other},
        {"2", 4, 0, TaxClass::Cst, TaxClass::Cst},
        {"9", 12, 3, TaxClass::STax, TaxClass::STax},
        {"19", 5, 0, TaxClass::None, TaxClass::Vat5},  // the first character is the code
        {"", 4, 0, TaxClass::None, TaxClass::None},
        {"", 4, 0.01, TaxClass::Other, TaxClass::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.rate) + " " + std::to_string(c.tax));
        itemdocs::ItemLine l;
        l.PrdExt5 = QString::fromLatin1(c.type);
        l.ExRate = c.rate;
        l.ExPUnit = c.tax;
        EXPECT_EQ(condensed::taxClass(l, false), c.six);
        EXPECT_EQ(condensed::taxClass(l, true), c.seven);
    }
}

TEST(CondensedClasses, TheSummaryListsTheClassesWithTax)
{
    textbill::PrintDoc d;
    // Adds to the one shared document, so the second half of the test still has the two lines of
    // the first. Quantity 1 makes the rate the line's amount.
    auto add = [&](const char* type, double rate, double amount, double tax) {
        textbill::PrintLine l;
        l.item.PrdExt5 = QString::fromLatin1(type);
        l.item.ExRate = rate;
        l.item.Qty = 1;
        l.item.Rate = amount;
        l.item.ExPUnit = tax;
        d.lines.push_back(l);
    };
    // The 4 shows up as the indent and the 32 as the length of the dashed rules in the expected
    // text, so the strings below must change with it.
    const condensed::SummaryShape shape{4, 10, 10, 32, true};
    const QString c15(QChar(15));
    // No tax anywhere: no summary, even with a VAT 0% amount.
    add("1", 0, 100, 0);
    add("1", 4, 50, 0);
    EXPECT_TRUE(condensed::taxSummary(d, shape, textbill::amountLessDiscount).isEmpty());
    // Tax in one class: VAT 0% is listed with its amount, VAT 4% without tax is not.
    add("1", 12.5, 80, 10);
    add("1", 13.5, 20, 0);  // in no class
    // One taxed line is enough to bring the summary out. The 50.00 at 4 % and the 20.00 at 13.5 %
    // carry no tax and are left off, so the listed amounts, 100 and 80, do not add up to the
    // document's 250.
    EXPECT_EQ(condensed::taxSummary(d, shape, textbill::amountLessDiscount),
              (QStringList{c15 + "    " + QString(32, '-'), c15 + "    Tax             Basic    Tax Amt",
                           c15 + "    " + QString(32, '-'), c15 + "    VAT 0%         100.00       0.00",
                           c15 + "    VAT 12.5%       80.00      10.00"}));
}

TEST_F(Condensed, WyndorShowsGrossAmountsAndTheDiscountsAndTaxApart)
{
    itemdocs::ItemDoc d = untaxed(1);
    d.lines[0].Rate = d.lines[0].Qty4 = 12;
    d.lines[0].Qty = 10;
    d.lines[0].Disc1Val = 6;
    d.lines[0].Disc3Val = 2;
    d.lines[0].ExPUnit = 4.56;
    // 10 at 12 is 120 gross; less discounts of 6 and 2, plus 4.56 tax, is 116.56. The sheet shows
    // these parts on separate lines, with the two discounts joined as 8.00.
    d.netAmount = 116.56;
    const QList<QByteArray> lines = printed(kWyndor, saved(d));
    ASSERT_EQ(lines.size(), 72);
    EXPECT_TRUE(lines[13].endsWith("       120.00")) << lines[13].toStdString();
    const int foot = 13 + 32;
    EXPECT_TRUE(lines[foot + 5].endsWith("Total Amount" + QByteArray(18, ' ') + "120.00")) << lines[foot + 5].toStdString();
    EXPECT_EQ(lines[foot + 6], "\x0f" + QByteArray(101, ' ') + "Discount" + QByteArray(24, ' ') + "8.00");
    EXPECT_TRUE(lines[foot + 7].endsWith("Tax" + QByteArray(29, ' ') + "4.56"));
    EXPECT_TRUE(lines[foot + 10].endsWith("Net Amount" + QByteArray(20, ' ') + "116.56"));
    // No bill discount, less other or freight: the declaration alone.
    EXPECT_EQ(lines[foot + 8].size(), 101);
    EXPECT_EQ(lines[foot + 9].size(), 101);
}

TEST_F(Condensed, PreparedByNamesTheUserWhoSavedTheDocument)
{
    ctx().gCnSec->execute("INSERT INTO UserMst (UserId, NewId, UserName) VALUES (7, 1, 'Anita')");
    const struct {
        int user;
        // Three ways to a name: -1 has a fixed one and needs no row, 7 is looked up in UserMst,
        // and 99 has no row there, which leaves the caption with a blank after it.
        QByteArray prep;
    } cases[] = {{-1, "Prep by: Super User"}, {7, "Prep by: Anita"}, {99, "Prep by: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        resetYear();
        itemdocs::ItemDoc d = untaxed(1);
        d.UserId = c.user;
        const QList<QByteArray> lines = printed(kDCWyndor, saved(d));
        ASSERT_EQ(lines.size(), 72);
        const QByteArray& l = lines[13 + 42 + 14];
        // The caption and name are padded to 20 columns; "Prep by: Super User" takes 19 of them.
        EXPECT_EQ(l.right(20), c.prep + QByteArray(20 - c.prep.size(), ' '));
    }
}

TEST_F(Condensed, WithoutAMarginRowTheLayoutsSaySoAndPrintWithMarginsZero)
{
    const qint64 id = saved(sale());
    setMargins(93, 4, 4);
    // The row is deleted after margins of 4 were stored, so the test starts from a kind that had
    // margins and then lost them.
    ctx().gCnFrmt->execute("DELETE FROM Frmt1 WHERE DocId = 93");
    const struct {
        QString layout;
        const char* message;  // nullptr: none
        int length;
    } cases[] = {{kTaxInv, "You have not define Print format for this document.", 72},
                 {kDCWyndor, "You have not define Print format for this document.", 72},
                 {kFerrolinSal, "You have not define top and bottom margin for this document.", 48},
                 {kCorvesh, nullptr, 24}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        clearPort();
        // The expected message is queued before printing and verify() checks it afterwards. For
        // the memo nothing is queued, as it prints without a message.
        if (c.message)
            scripted().expect(c.message, ui::vbOK, "Validation Mesasge");
        const QList<QByteArray> lines = printed(c.layout, id);
        scripted().verify();
        EXPECT_EQ(lines.size(), c.length);
        // Compares the sheet's first line with the opening bytes of the golden file, cut to that
        // line's length.
        EXPECT_EQ(lines.front(), golden(c.layout, "sale.txt").left(lines.front().size()));
        EXPECT_FALSE(sent().isEmpty());
    }
}

TEST_F(Condensed, ADeletedBillWritesNothingAndAMissingAccountPrintsBlank)
{
    const qint64 id = saved(sale());
    for (const QString& name : {kTaxInv, kCorvesh}) {
        // Removes any earlier file first, so the check below tells whether this print wrote one.
        QFile::remove(fileOf(name));
        clearPort();
        scripted().expect("Bill is deleted by somebody.", ui::vbOK, "Message");
        EXPECT_FALSE(print(name, 93, id + 100));
        EXPECT_FALSE(QFile::exists(fileOf(name)));
        EXPECT_TRUE(sent().isEmpty());
    }
    // A header whose lines are gone reads as no document rows: the same.
    itemdocs::ItemDoc other = untaxed(2);
    // Gives this bill a number apart from the sale saved above, which is still needed for the last
    // part of the test.
    other.DocNo = 99;
    const qint64 bare = saved(other);
    year().execute("DELETE FROM SPDet WHERE SPId = ?", {bare});
    for (const QString& name : {kFerrolinSal, kCorvesh}) {
        QFile::remove(fileOf(name));
        clearPort();
        scripted().expect("Bill is deleted by somebody.", ui::vbOK, "Message");
        EXPECT_FALSE(print(name, 93, bare));
        scripted().verify();
        EXPECT_FALSE(QFile::exists(fileOf(name)));
        EXPECT_TRUE(sent().isEmpty());
    }
    // The contact has no address row, its part lists are gone.
    mst().execute("DELETE FROM ActDet WHERE ActId = 10");
    mst().execute("DELETE FROM PrdMst1");
    const QList<QByteArray> lines = printed(kTaxInv, id);
    ASSERT_EQ(lines.size(), 72);
    // The sale itself is untouched and prints at full length. With the address row gone, the name
    // and address columns are blanks of the same width, so the captions to their right stay in
    // place.
    EXPECT_TRUE(lines[6].startsWith("\x0f" "M/s " + QByteArray(66, ' ') + " Transport")) << lines[6].toStdString();
    EXPECT_TRUE(lines[7].startsWith("\x0f" + QByteArray(70, ' ') + " L.R No."));
    EXPECT_TRUE(lines[9].startsWith("\x0f" + QByteArray(70, ' ') + " Terms"));
    EXPECT_EQ(lines[13].mid(6, 23), QByteArray(22, ' ') + "C");  // no description, the maker stays
}

// A failure is said as "(Printing) ", its number, description and source
// under "Information message": an unreadable margin row, and the bill
// prints with margins 0; an unreadable document, and nothing is written.
TEST_F(Condensed, FailuresAreSaidNumberFirstAndAnUnreadableMarginRowPrintsWithMarginsZero)
{
    const qint64 id = saved(sale());
    setMargins(93, 4, 4);
    ctx().gCnFrmt->execute("DROP TABLE Frmt1");
    // The scripted expectation gives just the opening of the message. This pattern checks the rest
    // of its form: a number, possibly negative, then a space and some text.
    const QRegularExpression said("^\\(Printing\\) -?\\d+ \\S");
    for (const auto& [name, length] : {std::pair{kTaxInv, 72}, std::pair{kFerrolinDC, 48}, std::pair{kCorvesh, 24}}) {
        SCOPED_TRACE(name.toStdString());
        clearPort();
        scripted().expect("(Printing) ", ui::vbOK, "Information message");
        const QList<QByteArray> lines = printed(name, id);
        scripted().verify();
        EXPECT_TRUE(said.match(scripted().shown().back().text).hasMatch()) << scripted().shown().back().text.toStdString();
        EXPECT_EQ(lines.size(), length);
        EXPECT_EQ(lines.front(), golden(name, "sale.txt").left(lines.front().size()));
        EXPECT_FALSE(sent().isEmpty());
    }
    // Frmt1 is still dropped from the first part, so each print now fails twice, and the messages
    // are queued in the order they come: the margin row is read before the document.
    year().execute("ALTER TABLE SPDet RENAME TO SPDetAway");
    for (const QString& name : {kWyndor, kCorvesh}) {
        SCOPED_TRACE(name.toStdString());
        QFile::remove(fileOf(name));
        clearPort();
        scripted().expect("(Printing) ", ui::vbOK, "Information message");  // the margin row
        scripted().expect("(Printing) ", ui::vbOK, "Information message");  // the document
        EXPECT_FALSE(print(name, 93, id));
        scripted().verify();
        EXPECT_TRUE(said.match(scripted().shown().back().text).hasMatch()) << scripted().shown().back().text.toStdString();
        EXPECT_FALSE(QFile::exists(fileOf(name)));
        EXPECT_TRUE(sent().isEmpty());
    }
}

TEST_F(Condensed, CapacityOneBreaksAfterEveryBodyLine)
{
    // 48 - 12 - 16 = 20 body lines with margins 0; margins of 10 and 9 leave one.
    setMargins(93, 10, 9);
    // The third line fills its page too: a fourth page with an empty body.
    const QList<QByteArray> lines = printed(kFerrolinSal, saved(untaxed(3)));
    // One item to a page makes three pages, and the third item fills its page as well, so a fourth
    // follows: 4 * 48 = 192 lines.
    ASSERT_EQ(lines.size(), 4 * 48);
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(lines[p * 48 + 10 + 12].startsWith("\x0f" + QByteArray::number(p + 1) + "   "));
    // Index 10 + 12 skips the top margin and the head, which leaves the page's one body line.
    EXPECT_EQ(lines[3 * 48 + 10 + 12], "");
}

} // namespace

namespace {

TEST_F(Condensed, TheCreditLineIsCutToItsField)
{
    // Longer than the 50 columns of the field; the cut falls right after "own".
    const QString credit = "Billed with Tarnvale Vevare, the distributors' own billing software";
    // Replaces the text from SetUp. The layouts have to take it up when they print, since the
    // fixture has already been set up with the other one.
    QSettings().setValue(textbill::kCreditTextKey, credit);
    const qint64 id = saved(sale());
    for (const QString& name : {kTaxInv, kTaxInvNew, kWyndor, kDCWyndor}) {
        SCOPED_TRACE(name.toStdString());
        const QList<QByteArray> lines = printed(name, id);
        ASSERT_EQ(lines.size(), 72);
        EXPECT_EQ(lines.back(), "\x0f" + credit.left(50).toLatin1());
    }
    QSettings().remove(textbill::kCreditTextKey);
    // Without the key there is no fallback text, yet the line keeps its 50 columns as blanks.
    EXPECT_EQ(printed(kTaxInv, id).back(), "\x0f" + QByteArray(50, ' '));
}

} // namespace
