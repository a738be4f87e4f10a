// Text bills: the plain bill (format 1) and the 8 x 6 tax invoice (format 2)
// against their golden files, the page model of the frame, the mends of the
// net amount, what a print refuses, and the send to a port and a queue.

#include "printing/textbill/fields.h"
#include "printing/textbill/frame.h"
#include "printing/textbill/layouts.h"
#include "common/printsettings.h"
#include "printing/textbill/billfile.h"
#include "printing/vevarecy/blocks.h"
#include "textbill_fixture.h"


using namespace vv;
using namespace vv::printing;
using vv::test::readAll;
using vv::test::scripted;

// Failures show the text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kBillPrintDb = QStringLiteral("mdlBillPrintDb");
const QString kBill8X6 = QStringLiteral("mdlBill8X6");
constexpr auto Printed = textbill::BillPrint::Printed;
constexpr auto NotPrinted = textbill::BillPrint::NotPrinted;
constexpr auto PrinterMissed = textbill::BillPrint::PrinterMissed;

class TextBill : public test::TextBillTest {};

TEST_F(TextBill, BillsPrintAsTheirGoldenFiles)
{
    struct Case {
        QString layout, golden;
        std::function<itemdocs::ItemDoc()> bill;
        int top = 0, bottom = 0;
    };
    const std::vector<Case> cases = {
        {kBillPrintDb, "wholesale.txt", wholesaleBill},
        {kBillPrintDb, "retail.txt", retailBill},
        {kBill8X6, "wholesale.txt", wholesaleBill},
        {kBill8X6, "retail.txt", retailBill},
        {kBill8X6, "one_line.txt", [] { return linesBill(1); }},
        {kBill8X6, "nine_lines.txt", [] { return linesBill(9); }},
        {kBill8X6, "ten_lines.txt", [] { return linesBill(10); }},
        // The ninth of nine lines fills the page, and its name goes on: the
        // page breaks before the continuation line.
        {kBill8X6, "wrapped_ninth.txt", [] { return linesBill(9, Sixty); }},
        {kBill8X6, "margins_2_2.txt", [] { return linesBill(7); }, 2, 2},
        {kBill8X6, "margins_20_20.txt", [] { return linesBill(7); }, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.layout + "/" + c.golden).toStdString());
        resetYear();
        clearPort();
        const itemdocs::ItemDoc d = c.bill();
        setMargins(d.DocId, c.top, c.bottom);
        const qint64 id = saved(d);
        ASSERT_TRUE(print(c.layout, d.DocId, id));
        const QString file = billFile(c.layout == kBillPrintDb ? "pur.txt" : "Bill8X6.txt");
        const QByteArray expected = golden(c.layout, c.golden);
        EXPECT_EQ(readAll(file), expected);
        EXPECT_EQ(sent(), expected);

        // Every page of a bill that breaks is 36 lines, its page number on
        // the last line before the bottom margin.
        const QList<QByteArray> lines = linesOf(expected);
        const qsizetype pages = expected.count("Page No ") + 1;
        if (pages > 1) {
            EXPECT_EQ(lines.size(), 36 * pages);
            for (int p = 1; p < pages; ++p)
                EXPECT_TRUE(lines.value(36 * p - c.bottom - 1).contains("Page No " + QByteArray::number(p))) << p;
        }
        setMargins(d.DocId, 0, 0);
    }
}

TEST_F(TextBill, TheNetAmountIsTheVouchersWithItsTurnoverTaxAndRounding)
{
    struct Case {
        QString layout;
        double tot, roundUp;
        QByteArray netLine;  // how the net amount line ends
        QString words;
    };
    const QByteArray net8X6 = "\x12  Net Amount           ";
    const QByteArray netPlain = "  Net Amount      ";
    const std::vector<Case> cases = {
        {kBill8X6, 0, 0.44, net8X6 + "1235.00", "Rupees One Thousand  Two Hundred  Thirty- Five"},
        {kBill8X6, 10, 0.44, net8X6 + "1245.00", "Rupees One Thousand  Two Hundred  Fourty- Five"},
        {kBillPrintDb, 0, 0.44, netPlain + "       1235.00", "Rupees One Thousand  Two Hundred  Thirty- Five"},
        {kBillPrintDb, 10, 0.44, netPlain + "       1245.00", "Rupees One Thousand  Two Hundred  Fourty- Five"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout.toStdString() + " " + std::to_string(c.tot));
        resetYear();
        itemdocs::ItemDoc d = linesBill(1);
        d.lines[0].Rate = d.lines[0].Qty4 = 1234.56;
        d.TOTVal = c.tot;
        d.RoundUp = c.roundUp;
        d.netAmount = 1234.56 + c.tot + c.roundUp;
        ASSERT_TRUE(print(c.layout, 93, saved(d)));
        const QByteArray bill = readAll(billFile(c.layout == kBillPrintDb ? "pur.txt" : "Bill8X6.txt"));
        bool found = false;
        for (const QByteArray& line : linesOf(bill))
            found = found || line.endsWith(c.netLine);
        EXPECT_TRUE(found) << bill.toStdString();
        // The words stand whole on the first line of words in both layouts.
        EXPECT_TRUE(bill.contains(c.words.left(43).toLatin1())) << bill.toStdString();
    }
}

TEST_F(TextBill, AKindTheLayoutDoesNotPrintSendsNothingAndKeepsTheLastBill)
{
    for (const QString& layout : {kBillPrintDb, kBill8X6}) {
        SCOPED_TRACE(layout.toStdString());
        resetYear();
        clearPort();
        ASSERT_TRUE(print(layout, 93, saved(wholesaleBill())));
        const QString file = billFile(layout == kBillPrintDb ? "pur.txt" : "Bill8X6.txt");
        const QByteArray before = readAll(file);
        clearPort();
        // SP row 1 is a purchase (kind 92).
        scripted().expect("Either selected printing format is not valid OR format not selected.", ui::vbOK);
        EXPECT_FALSE(print(layout, 92, 1));
        EXPECT_EQ(readAll(file), before);
        EXPECT_TRUE(sent().isEmpty());
    }
}

TEST_F(TextBill, WhatAPrintRefusesLeavesTheBillFileAndThePrinterAlone)
{
    const qint64 id = saved(wholesaleBill());
    ASSERT_TRUE(print(kBill8X6, 93, id));
    const QByteArray before = readAll(billFile("Bill8X6.txt"));
    clearPort();

    // The kind has no margin row: the 8 x 6 layout refuses; the plain bill needs none.
    ctx().gCnFrmt->execute("DELETE FROM Frmt1 WHERE DocId = 93");
    scripted().expect("Printing format margin is not defined.", ui::vbOK, "Validation Message");
    EXPECT_EQ(NotPrinted, outcome(kBill8X6, 93, id));
    EXPECT_EQ(readAll(billFile("Bill8X6.txt")), before);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(print(kBillPrintDb, 93, id));
    clearPort();

    // The bill was deleted on another workstation.
    for (const QString& layout : {kBillPrintDb, kBill8X6}) {
        setMargins(93, 0, 0);
        ctx().gCnFrmt->execute("INSERT INTO Frmt1 (FrmtId, DocId, TopMargin, BotMargin) "
                               "SELECT 99, 93, 0, 0 WHERE NOT EXISTS (SELECT 1 FROM Frmt1 WHERE DocId = 93)");
        scripted().expect("Bill is deleted by somebody.", ui::vbOK, "Message");
        EXPECT_EQ(NotPrinted, outcome(layout, 93, id + 100));
    }
    EXPECT_EQ(readAll(billFile("Bill8X6.txt")), before);

    // A print folder that cannot be made: the read failure, nothing written.
    const QString blocker = QDir(ctx().gAppPath).filePath("NotAFolder");
    QFile(blocker).open(QIODevice::WriteOnly);
    ctx().gCnSet->execute("UPDATE PrintSet SET LocFldr = ? WHERE NewId = 1", {blocker + "/Bills"});
    scripted().expect("(Printing) Path not found", ui::vbOK, "Informative message");
    EXPECT_EQ(NotPrinted, outcome(kBill8X6, 93, id));
    EXPECT_FALSE(QFile::exists(blocker + "/Bills/Bill8X6.txt"));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(TextBill, CharactersOutsideTheCodePagePrintAsQuestionMarks)
{
    ctx().gCompName = QString::fromUtf8("Tarnvale \u20b9 Medicals \u00e9");
    ASSERT_TRUE(print(kBill8X6, 93, saved(wholesaleBill())));
    EXPECT_TRUE(sent().contains("\x0e\x0f  Tarnvale ? Medicals \xe9\r\n"));
}

TEST_F(TextBill, TheBillGoesByteForByteToAPortFileAndToAQueue)
{
    const qint64 id = saved(wholesaleBill());
    const QByteArray expected = golden(kBill8X6, "wholesale.txt");

    // The computer's own printer system, the port set to a file in the program settings.
    {
        const test::SettingsPort lpt1;
        EXPECT_TRUE(print(kBill8X6, 93, id));
        EXPECT_EQ(lpt1.sent(), expected);
    }

    // A print queue: the bytes as one raw job.
    printers->installed = {"Epson-LX300"};
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'Epson-LX300' WHERE NewId = 1");
    EXPECT_TRUE(print(kBill8X6, 93, id));
    EXPECT_EQ(printers->jobs["Epson-LX300"], expected);
    EXPECT_TRUE(sent().isEmpty());
}

// A queue that fails while it takes the job.
struct FailingQueue : test::FakePrinters {
    void sendToQueue(const QString& queue, const QByteArray&, const QString&) override
    {
        throw print::PrintError(482, "Printer error: printer " + queue + " went away");
    }
};

TEST_F(TextBill, AFailedSendLeavesTheFileForTheNextPrintToReplace)
{
    const qint64 id = saved(wholesaleBill());
    const QByteArray expected = golden(kBill8X6, "wholesale.txt");
    // What a print that was killed while writing would leave.
    QDir().mkpath(printFolder);
    {
        QFile half(billFile("Bill8X6.txt"));
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write(QByteArray(5000, 'x'));
    }

    // A port that leads to no device.
    printers->ports.clear();
    scripted().expect("Invalid Printer Name.", ui::vbOK, "Message");
    EXPECT_EQ(PrinterMissed, outcome(kBill8X6, 93, id));
    EXPECT_EQ(readAll(billFile("Bill8X6.txt")), expected);

    // A queue that fails while taking the bytes.
    {
        auto failing = std::make_unique<FailingQueue>();
        failing->installed = {"Epson-LX300"};
        auto previous = print::setPrinterSystem(std::move(failing));
        ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'Epson-LX300' WHERE NewId = 1");
        scripted().expect("Network Error.", ui::vbOK, "Message");
        EXPECT_EQ(PrinterMissed, outcome(kBill8X6, 93, id));
        print::setPrinterSystem(std::move(previous));
        EXPECT_EQ(readAll(billFile("Bill8X6.txt")), expected);
    }

    // The print service does not answer: the queue's name is right, the way to it is not.
    printers->installed = {"Epson-LX300"};
    printers->serviceDown = true;
    scripted().expect("Network Error.", ui::vbOK, "Message");
    EXPECT_EQ(PrinterMissed, outcome(kBill8X6, 93, id));
    EXPECT_TRUE(printers->jobs.empty());
    // A port does not need the service: one leading nowhere is still a wrong
    // name, and the message says the service, not a default printer, failed.
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'LPT1' WHERE NewId = 1");
    scripted().expect("Invalid Printer Name.\nThe printer port LPT1 leads to no device, and the print service does "
                      "not answer. The program setting Ports/LPT1 chooses the port's device;",
                      ui::vbOK, "Message");
    EXPECT_EQ(PrinterMissed, outcome(kBill8X6, 93, id));
    printers->serviceDown = false;

    // The printer is back: the next print replaces the file and sends it.
    printers->ports["LPT1"] = port;
    EXPECT_EQ(Printed, outcome(kBill8X6, 93, id));
    EXPECT_EQ(sent(), expected);
}

// A company printer that is a port leading nowhere: the default queue takes
// the bill unless a setting chose the port's device; what was tried is named.
TEST_F(TextBill, APortLeadingNowhereSendsToTheDefaultQueueOrNamesWhatWasTried)
{
    const qint64 id = saved(wholesaleBill());
    const QByteArray expected = golden(kBill8X6, "wholesale.txt");
    const QString chooses = " The program setting Ports/LPT1 chooses the port's device; the system's print "
                            "settings choose its default printer.";
    struct Case {
        const char* name;
        bool setToMissingDevice;  // a setting names a device that does not exist
        const char* defaultQueue;
        bool queueFails;
        QString message;  // empty: the default queue took the bill
    };
    const QString missing = QDir(ctx().gAppPath).filePath("nodevice/lp0");
    const Case cases[] = {
        {"to the default queue", false, "Office", false, {}},
        {"no default queue", false, "", false,
         "Invalid Printer Name.\nThe printer port LPT1 leads to no device, and the system has no default printer."
             + chooses},
        {"the default queue fails", false, "Office", true,
         "Invalid Printer Name.\nThe printer port LPT1 leads to no device, and the default printer Office did not "
         "take the bill (Printer error: printer Office went away)."
             + chooses},
        {"a set device that is missing", true, "Office", false,
         "Invalid Printer Name.\nThe printer port LPT1 leads to " + missing
             + ", which does not exist. The program setting Ports/LPT1 chooses the port's device."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto fake = std::make_unique<test::FakePrinters>();
        if (c.queueFails)
            fake = std::make_unique<FailingQueue>();
        test::FakePrinters* system = fake.get();
        system->installed = {"Office"};
        system->defaultQueue = QString::fromLatin1(c.defaultQueue);
        if (c.setToMissingDevice)
            system->ports["LPT1"] = missing;
        auto previous = print::setPrinterSystem(std::move(fake));
        if (!c.message.isEmpty())
            scripted().expect(c.message, ui::vbOK, "Message");
        EXPECT_EQ(print(kBill8X6, 93, id), c.message.isEmpty());
        EXPECT_EQ(system->jobs["Office"], c.message.isEmpty() ? expected : QByteArray());
        print::setPrinterSystem(std::move(previous));
        scripted().verify();
    }

    // A queue the system does not have is named with where it is chosen.
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'Epson-LX300' WHERE NewId = 1");
    printers->installed = {"Epson-LX300"};
    const QString name = GetPrnName(1);
    printers->installed.clear();
    printers->defaultQueue = "Office";
    EXPECT_EQ(textbill::sendBill(billFile("Bill8X6.txt"), name).tried,
              "The system has no print queue Epson-LX300. The printer of Company Preferences Setting (Utilities, "
              "Settings - Rounding, Print & Other) chooses it.");
    EXPECT_TRUE(printers->jobs.empty());
}

// ---- the frame ----

TEST(TextBillFrame, EveryPageOfABreakingKindHoldsItsLength)
{
    for (const textbill::Layout* layout : textbill::allLayouts())
        for (const textbill::KindPlan& plan : layout->plans) {
            if (!plan.breaks || plan.reserved == 0)
                continue;
            SCOPED_TRACE(layout->name.toStdString() + " "
                         + (plan.everyKind ? std::string("every kind") : std::to_string(plan.kinds.front())));
            if (plan.pageMode == textbill::PageMode::RepeatedFoot) {
                EXPECT_NE(plan.head.lines, textbill::kVaries);
                // Every page: the head, the body and the closing block.
                EXPECT_EQ(plan.head.lines + plan.closing.lines, plan.reserved);
                EXPECT_TRUE(plan.topMargin && plan.bottomMargin);
                continue;
            }
            // The bill for pre-printed stationery keeps the form's body on
            // every page instead; its golden pages show it (TradingBill).
            if (layout->name == "MdlSal8X6Vitrek" && plan.argument == 48)
                continue;
            // A first page: head, body, carry; a continuation page: resume
            // head, B/F and body, closing block. Both fill the page, the
            // continuation page by its own reserved lines where its head is
            // another. A head or closing block whose lines vary with the
            // document leaves the frame to give the body what the page has
            // left; the rendered pages of every layout are counted in
            // VevarecyPages.
            EXPECT_NE(plan.carry.lines, textbill::kVaries);
            if (plan.head.lines != textbill::kVaries) {
                EXPECT_EQ(plan.head.lines + plan.carry.lines, plan.reserved);
                EXPECT_EQ(plan.resume.lines + plan.carry.lines,
                          plan.resumeReserved == textbill::kSameReserved ? plan.reserved : plan.resumeReserved);
            }
            if (plan.closing.lines != textbill::kVaries)
                EXPECT_EQ(plan.closing.lines, plan.carry.lines);
            EXPECT_EQ(plan.broughtForward.lines, 1);
        }
}

// A line made in place fits its amounts and numbers as R and L fit their texts.
TEST(TextBillLine, AmountsAndNumbersFitAsTheirTexts)
{
    for (const double v : {0.0, -0.0, 5.0, -24.1, 306.0, 1234.567, -0.004, 123456789.5, 1e12})
        for (const int width : {0, 4, 8, 15}) {
            SCOPED_TRACE(std::to_string(v) + " in " + std::to_string(width));
            EXPECT_EQ(QString(textbill::Line().text(u"|").amount(width, v)), "|" + textbill::A(width, v));
        }
    for (const qint64 n : {qint64(7), qint64(123), qint64(12345), qint64(-5)})
        for (const int width : {0, 2, 3, 6}) {
            SCOPED_TRACE(std::to_string(n) + " in " + std::to_string(width));
            EXPECT_EQ(QString(textbill::Line().number(width, n).text(u"|")),
                      textbill::L(width, QString::number(n)) + "|");
        }
}

TEST(TextBillFrame, ABlockThatWritesOtherThanItDeclaresIsAFault)
{
    textbill::FrameLayout frame;
    frame.body = textbill::Body{textbill::amountLessDiscount,
                                [](const textbill::BlockInput&, const textbill::PrintLine&, double) {
                                    return QStringList{"item"};
                                }};
    textbill::KindPlan plan;
    plan.kinds = {93};
    plan.head = textbill::Block{"head", [](const textbill::BlockInput&) { return QStringList{"one"}; }, 2};
    textbill::PrintDoc doc;
    EXPECT_THROW(textbill::render(frame, plan, doc, ctx(), {}, 93), std::logic_error);
    plan.head.lines = 1;
    EXPECT_EQ(textbill::render(frame, plan, doc, ctx(), {}, 93), QStringList{"one"});
}

// ---- the shared vevarecy blocks ----

class VevarecyBlocks : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        Context& c = ctx();
        test::setBillCompanyAddress(c);
        c.gCompState = "Kerala";
        c.gCompLine1 = "DL 20";
        doc.header.DocPref = "GR";
        doc.header.DocNo = 4;
        doc.header.DocDate = QDate(2024, 7, 3);
        doc.header.DueDays = "15";
        doc.party.name = "Ramesh Stores";
    }
    void TearDown() override { resetContext(); }
    textbill::BlockInput input(int kind = 9) const { return {doc, ctx(), kind, 0, totals, 1}; }

    textbill::PrintDoc doc;
    textbill::Totals totals;
};

TEST_F(VevarecyBlocks, CompanyHeadAndTermsFooter)
{
    const QString head = QString(QChar(14));
    EXPECT_EQ(vevarecy::printHead(input()),
              (QStringList{"", QString(23, ' ') + head + "Tarnvale Medicals",
                           QString(26, ' ') + "12 Mill Road Near Bus Stand" + QString(26, ' '),
                           // 49 characters: 15 blanks each side.
                           QString(15, ' ') + "Kochi-682001, Kerala, DL 20. Phone: 0484 220011, " + QString(15, ' '),
                           QString(80, '-')}));
    const QString c15(QChar(15)), c18(QChar(18));
    EXPECT_EQ(vevarecy::printFooter(input()),
              (QStringList{QString(63, ' ') + "Tarnvale Medicals",
                           c15 + " Payment must be made within 8 days, afterwords int. will be charged at 24%",
                           c15 + " I/We hereby certify that my/our registration certificate under the",
                           c15 + " Bombay Sales Tax Act 1959 is in force on the date on which the sale ",
                           c15 + " of the goods specified in this Bills/Cash Memo is made by me/us.",
                           c15 + " Subject to Kochi Jurisdiction only." + c18 + QString(35, ' ') + "Signature",
                           QString(80, '-'), ""}));
}

TEST_F(VevarecyBlocks, TheGoodsFooterInBothForms)
{
    totals.qty = 25;
    totals.amount = 1234.5;
    const QStringList reference = vevarecy::footGoods(input(), vevarecy::GoodsTotalLine::Reference);
    const QStringList plain = vevarecy::footGoods(input(), vevarecy::GoodsTotalLine::PlainBill);
    ASSERT_EQ(reference.size(), 15);
    ASSERT_EQ(plain.size(), 15);
    EXPECT_EQ(reference[0], QString(37, ' ') + "Total : " + "  25" + " Net Amount : " + "       1234.50");
    EXPECT_EQ(plain[0], QString(37, ' ') + "Total : " + "  25.00" + "Net Amount :" + "      1234.50");
    EXPECT_EQ(reference[3], "  Rupees One Thousand  Two Hundred  Thirty- Four And Paise Fifty-" + QString(5, ' '));
    EXPECT_EQ(reference[4], QString(70, ' '));
    EXPECT_EQ(reference[12], QString(QChar(18)) + "  Subject to Kochi Jurisdiction" + QString(16, ' ')
                                 + QString(13, ' ') + "Authorised Signatory  ");
    EXPECT_EQ(reference.mid(1), plain.mid(1));
}

TEST_F(VevarecyBlocks, HeadsOfTheOtherKindsWithAndWithoutTheAddress)
{
    const QString heading = vevarecy::plainHeading(4, 14, 14);
    EXPECT_EQ(heading.size(), 77);
    struct Case {
        const char* name;
        QStringList (*head)(const textbill::BlockInput&, const QString&);
        int withAddress, without;
    };
    const Case cases[] = {{"SR", vevarecy::headSalesReturn, 17, 14},
                          {"G", vevarecy::headGoodsReceived, 17, 14},
                          {"D", vevarecy::headChallan, 17, 17},
                          {"P", vevarecy::headPurchase, 17, 15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.party.hasDetail = false;
        const QStringList bare = c.head(input(), heading);
        EXPECT_EQ(bare.size(), c.without);
        doc.party.hasDetail = true;
        doc.party.city = "Kochi";
        doc.party.pin = "682018";
        const QStringList full = c.head(input(), heading);
        EXPECT_EQ(full.size(), c.withAddress);
        EXPECT_EQ(full.front(), "");
        EXPECT_EQ(full[4], QString(QChar(18)) + "  12 Mill Road" + QString(26, ' ') + "  DocNo             : GR 4"
                               + QString(14, ' '));
        EXPECT_EQ(full.mid(full.size() - 3), (QStringList{QString(80, '-'), heading, QString(80, '-')}));
    }
    // Terms of delivery past 18 characters go on under the challan's values.
    doc.header.TermsDelevary = "Door delivery within two days";
    const QStringList challan = vevarecy::headChallan(input(10), heading);
    EXPECT_EQ(challan.size(), 18);
    EXPECT_EQ(challan[14], QString(50, ' ') + "in two days");
}

} // namespace
