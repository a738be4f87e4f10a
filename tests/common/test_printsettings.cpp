/*
 * Tests the helpers that read print settings, round amounts and look up products. The fixture
 * opens the settings and system databases for company 3 in a temporary folder and puts both
 * connections into the shared context, where most helpers find them. Tests write rows such as the
 * printer name or the option string, call a helper and compare its result, the context or the
 * message shown. Messages must be scripted before the call that raises them. The product tests
 * need no database, as they work on recordsets built in memory.
 */
#include "common/context.h"
#include "common/printsettings.h"
#include "data/layouts.h"
#include "print_fixture.h"
#include "support/scripted_messages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// Holds the two databases for company 3. Their tables start without a print row or a company row,
// so a test can check the fallbacks before it adds one.
class PrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        Context& c = ctx();
        c.gAppPath = dir.path();
        c.gNewId = 3;
        // The files as the program ships them.
        data::createFromLayout(dir.filePath("X3.sdb"), "companysettings");
        data::createFromLayout(dir.filePath("sys.sdb"), "system");
        c.gCnSet = std::make_unique<db::Connection>(dir.filePath("X3.sdb"));
        c.gCnSys = std::make_unique<db::Connection>(dir.filePath("sys.sdb"));
    }
    void TearDown() override { resetContext(); }

    // Adds the company's one PrintSet row. Tests change it afterwards with an UPDATE that has no
    // WHERE, which is enough as long as the table holds a single row.
    void setPrintRow(const db::Value& name, const db::Value& folder)
    {
        ctx().gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 3, ?, ?)",
                              {name, folder});
    }
    // Replaces the company's option string, so a loop can call it again and again. RoundNet reads
    // the step code from the fourth character and the style from the fifth.
    void setOptions(const QString& res1)
    {
        ctx().gCnSys->execute("INSERT OR REPLACE INTO NewMst (NewId, NewName, NewRes1) VALUES (3, 'Tarnvale', ?)",
                              {res1});
    }

    QTemporaryDir dir;
};

// The type compared is that of the account's group, not of the account itself. The list arrives as
// one string of quoted codes, in the form of an SQL IN list.
TEST_F(PrintSettingsTest, IsActGrpTypeBindsTheListedTypes)
{
    data::createFromLayout(dir.filePath("M3.sdb"), "masters");
    auto mst = std::make_unique<db::Connection>(dir.filePath("M3.sdb"));
    // The shipped groups: 2 Cash-in-Hand (CASH), 3 Bank Accounts (BANK), 4 Sundry Debtors.
    mst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 3, 'Cash', 2),"
                 " (11, 3, 'Ravi Medicals', 4), (12, 3, 'State Bank', 3)");
    const QString notParty = "'CASH', 'BANK', 'INCO', 'EXPN', 'SALE', 'PURC'";
    EXPECT_TRUE(IsActGrpType(mst.get(), 10, "'CASH'"));
    EXPECT_FALSE(IsActGrpType(mst.get(), 12, "'CASH'"));
    EXPECT_TRUE(IsActGrpType(mst.get(), 12, notParty));
    EXPECT_FALSE(IsActGrpType(mst.get(), 11, notParty));
    // An account that does not exist gives false whatever the list, so false does not prove that
    // the account is a party.
    EXPECT_FALSE(IsActGrpType(mst.get(), 99, notParty));
    // A list holding SQL is only ever a code to compare with.
    EXPECT_FALSE(IsActGrpType(mst.get(), 11, "'CASH') or (1=1"));
}

TEST_F(PrintSettingsTest, SetLocFldrFallsBackToTheProgramFolderOrCreatesTheFolder)
{
    SetLocFldr(3);  // no row
    EXPECT_EQ(ctx().gPrnFldr, dir.path());

    setPrintRow("LPT1", "   ");
    // A wrong value is put in first, so the next check shows that a folder name of blanks really
    // sets the program folder again.
    ctx().gPrnFldr = "stale";
    SetLocFldr(3);
    EXPECT_EQ(ctx().gPrnFldr, dir.path());

    const QString folder = dir.filePath("bills");
    ctx().gCnSet->execute("UPDATE PrintSet SET LocFldr = ?", {folder});
    SetLocFldr(3);
    EXPECT_EQ(ctx().gPrnFldr, folder);
    EXPECT_TRUE(QDir(folder).exists());

    // One level only: a folder whose parent is missing cannot be made, and the caller hears of it.
    ctx().gCnSet->execute("UPDATE PrintSet SET LocFldr = ?", {dir.filePath("no/such")});
    // The path "no/such" has a missing parent "no", so creating a single level fails and the
    // exception reaches the caller.
    EXPECT_THROW(SetLocFldr(3), std::exception);
}

TEST_F(PrintSettingsTest, GetPrnNameGivesLpt1UnlessAnInstalledPrinterIsNamed)
{
    test::ScopedPrinters printers;
    printers->installed = {"Epson-LX300", "Office"};
    EXPECT_EQ(GetPrnName(3), "LPT1");  // no row

    setPrintRow("lpt1 ", "");
    // The name is compared without regard to case or outer blanks, but it is returned exactly as
    // stored, here with its trailing blank.
    EXPECT_EQ(GetPrnName(3), "lpt1 ");
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = ' epson-lx300'");
    EXPECT_EQ(GetPrnName(3), " epson-lx300");
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = 'Gone Printer'");
    // A queue that is not installed, like a NULL name, falls back to LPT1 without a message.
    EXPECT_EQ(GetPrnName(3), "LPT1");
    ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = NULL");
    EXPECT_EQ(GetPrnName(3), "LPT1");
}

// The company's printer list offers the ports "LPT1" to "LPT9" and "PRN"
// beside the queues: each port chosen there is the one printed to, and a
// queue's name stays while the print service cannot say whether it has it.
TEST_F(PrintSettingsTest, GetPrnNameKeepsEveryOfferedPortAndANameTheServiceCannotCheck)
{
    test::ScopedPrinters printers;
    printers->installed = {"Epson-LX300"};
    setPrintRow("LPT1", "");
    // stored is the PrintName in the database, serviceDown makes the print service silent, and
    // printsTo is the name GetPrnName must return.
    struct Case { const char* stored; bool serviceDown; const char* printsTo; } const cases[] = {
        {"LPT2", false, "LPT2"},
        {" lpt9", false, " lpt9"},
        {"PRN", true, "PRN"},
        {"Office", false, "LPT1"},       // the service answers and has no such queue
        {"Office", true, "Office"},      // the service is silent: the name may well be right
        {"Epson-LX300", true, "Epson-LX300"},
        {"", true, "LPT1"},
        {"LPT10", false, "LPT1"},        // no port of that number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.serviceDown ? " (service silent)" : ""));
        // Set anew for each case, because the printers object is shared by the loop and would keep
        // the last state.
        printers->serviceDown = c.serviceDown;
        ctx().gCnSet->execute("UPDATE PrintSet SET PrintName = ?", {QString::fromLatin1(c.stored)});
        EXPECT_EQ(GetPrnName(3), QString::fromLatin1(c.printsTo));
    }
}

TEST_F(PrintSettingsTest, GetPrnFrmtNeedsTheTemplateFileForKindOne)
{
    // GetPrnFrmt(document, kind) matches DocId and OldId within the current company, 3. Row 903
    // belongs to company 4 and must not be found.
    ctx().gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName, RptHdng) VALUES"
                          " (901, 3, 1, 93, 'SalesBill.rpt', 'TAX INVOICE'), (902, 3, 2, 93, '7', 'INVOICE'),"
                          " (903, 4, 2, 94, '9', 'OTHER COMPANY'), (904, 3, 1, 94, '../SalesBill.rpt', 'OUTSIDE')");
    EXPECT_EQ(GetPrnFrmt(93, 1), (std::array<QString, 2>{"", "TAX INVOICE"}));  // file not there
    // The name differs from the stored one in case alone, so the file has to be found without
    // regard to case. The result still carries the stored spelling.
    QFile(dir.filePath("salesbill.RPT")).open(QIODevice::WriteOnly);
    EXPECT_EQ(GetPrnFrmt(93, 1), (std::array<QString, 2>{"SalesBill.rpt", "TAX INVOICE"}));
    // Kind 2 returns the stored name as it is and looks for no file.
    EXPECT_EQ(GetPrnFrmt(93, 2), (std::array<QString, 2>{"7", "INVOICE"}));
    EXPECT_EQ(GetPrnFrmt(94, 2), (std::array<QString, 2>{"", ""}));  // another company's row
    // A name that leads out of the program folder comes back empty, while the heading of the row
    // is still given.
    EXPECT_EQ(GetPrnFrmt(94, 1), (std::array<QString, 2>{"", "OUTSIDE"}));
}

// Step codes 1 to 6 stand for 0.05, 0.10, 0.20, 0.25, 0.50 and 1.00. Style 1 goes up to the next
// step and style 2 to the nearest, halves going up. With code 4 and style 2, 10.37 is 0.12 above
// 10.25 and falls back, while 10.38 is 0.13 above and rises to 10.50.
TEST_F(PrintSettingsTest, RoundNetByStepAndStyle)
{
    struct Case {
        const char* options;  // positions 4 and 5: step code and style
        double net;
        double rounded;
    };
    // Amounts such as 10.301 and 7.0000000000000009 count as 10.30 and 7.00, so a remainder below
    // a paisa does not push them up a step. Going up means towards the larger number for negatives
    // too: -10.30 becomes -10.00.
    const Case cases[] = {
        {"00011", 10.31, 10.35}, {"00011", 10.30, 10.30}, {"00011", 10.96, 11.00},
        {"00011", 10.301, 10.30}, {"00011", 7.0000000000000009, 7.00},
        {"00021", 10.24, 10.30}, {"00021", 10.20, 10.20},
        {"00031", 10.21, 10.40},
        // Halves stored a hair below themselves still go up.
        {"00022", 2.05, 2.10}, {"00022", 40.05, 40.10}, {"00022", 10.05, 10.10}, {"00022", 2.04, 2.00},
        {"00032", 4.10, 4.20}, {"00032", 4.09, 4.00},
        {"00042", 10.30, 10.25}, {"00042", 10.40, 10.50}, {"00042", 10.37, 10.25}, {"00042", 10.38, 10.50},
        {"00052", 10.24, 10.00}, {"00052", 10.25, 10.50}, {"00052", 10.74, 10.50}, {"00052", 10.75, 11.00},
        {"00051", -10.30, -10.00},
        {"00050", 10.10, 10.50}, {"0001", 10.37, 10.40},  // no style counts as full
        {"00061", 10.01, 11.00}, {"00061", 10.00, 10.00}, {"00062", 10.49, 10.00}, {"00062", 10.50, 11.00},
        {"00013", 10.37, 10.00},  // any other style drops the fraction
        {"00003", 10.37, 10.37},  // step "0" leaves the amount
    };
    for (const Case& c : cases) {
        setOptions(c.options);
        // The -1 tells RoundNet to take code and style from the option string. The tolerance is
        // there because steps such as 0.05 have no exact binary value.
        EXPECT_NEAR(RoundNet(ctx().gCnSys.get(), 3, c.net, -1), c.rounded, 1e-9) << c.options << " " << c.net;
    }
}

TEST_F(PrintSettingsTest, RoundNetWithAGivenCodeOrMissingOptions)
{
    // A code given by the caller rounds in full.
    EXPECT_NEAR(RoundNet(nullptr, 3, 10.31, 1), 10.35, 1e-9);
    // Code 5 is a step of 0.50, and in full means upwards: 10.31 becomes 10.50. With the code
    // given no connection is needed, so null will do.
    EXPECT_NEAR(RoundNet(nullptr, 3, 10.31, 5), 10.50, 1e-9);
    EXPECT_NEAR(RoundNet(nullptr, 3, 10.31, 0), 10.31, 1e-9);

    EXPECT_DOUBLE_EQ(RoundNet(ctx().gCnSys.get(), 3, 10.31, -1), 10.31);  // no company row: unchanged

    // Three characters leave no fourth one to hold the step code. The amount comes back unchanged,
    // as in the other failures, but here with a message.
    setOptions("000");
    scripted().expect("Rounding value is not given in database", ui::vbOK, "");
    EXPECT_DOUBLE_EQ(RoundNet(ctx().gCnSys.get(), 3, 10.31, -1), 10.31);
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbOKOnly);

    setOptions("000X1");
    scripted().expect("Rounding value is not given properly", ui::vbOK, "");
    EXPECT_DOUBLE_EQ(RoundNet(ctx().gCnSys.get(), 3, 10.31, -1), 10.31);
    scripted().expect("Rounding value is not given properly");
    // 7 is no step code, so a code given by the caller is checked just like one read from the
    // options.
    EXPECT_DOUBLE_EQ(RoundNet(nullptr, 3, 10.31, 7), 10.31);
}

// Builds a recordset with ids from 101 upwards and codes such as "C101". The braces evaluate from
// left to right, so the code is made after ++id and carries the same number.
db::Recordset products(const QStringList& names)
{
    std::vector<db::Recordset::Row> rows;
    int id = 100;
    for (const QString& n : names)
        rows.push_back({db::Value(++id), db::Value(n), db::Value(QStringLiteral("C%1").arg(id))});
    return db::Recordset({"PrdId", "PrdName", "PrdCode"}, std::move(rows));
}

TEST_F(PrintSettingsTest, GetDataFindsTheFirstMatchingRow)
{
    db::Recordset rs = products({"ASPIRIN 75", "BETADINE", "CROCIN", "betadine"});
    // Starts on the last row, "betadine" with id 104. Getting 102 shows that the search ignores
    // both the current row and the case of the letters.
    rs.moveLast();
    EXPECT_EQ(GetData(rs, "PrdName", QString("Betadine"), "PrdId"), "102");  // searched from the top
    EXPECT_EQ(GetData(rs, "PrdId", 103, "PrdName"), "CROCIN");
    EXPECT_EQ(GetData(rs, "PrdName", QString("Dolo"), "PrdId"), "");
    db::Recordset none = products({});
    EXPECT_EQ(GetData(none, "PrdName", QString("X"), "PrdId"), "");

    // A field name that is not in the recordset shows a critical message and gives an empty
    // string, the same result as no match.
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error(GetData)");
    EXPECT_EQ(GetData(rs, "PrdName", QString("CROCIN"), "NoSuchField"), "");
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);
}

// The list starts at the current row and takes ten names at most. The recordset is left on the row
// after the last one listed.
TEST_F(PrintSettingsTest, FillPrdCboListsTenNamesFromTheCurrentRow)
{
    QStringList fifty;
    for (int i = 0; i < 50; ++i)
        fifty << QStringLiteral("PRODUCT %1").arg(i, 2, 10, QLatin1Char('0'));
    db::Recordset rs = products(fifty);
    QComboBox cbo;
    for (int i = 0; i < 5; ++i)
        rs.moveNext();
    FillPrdCbo(&cbo, rs);
    ASSERT_EQ(cbo.count(), 10);
    EXPECT_EQ(cbo.itemText(0), "PRODUCT 05");
    EXPECT_EQ(cbo.itemText(9), "PRODUCT 14");
    // Positions count from 0: five moves lead to row 5, and ten names later the recordset stands
    // on row 15.
    EXPECT_EQ(rs.position(), 15u);

    db::Recordset few = products({"A", "B", "C", "D", "E", "F"});
    few.moveNext();
    few.moveNext();
    QComboBox four;
    FillPrdCbo(&four, few);
    // Two moves leave C, D, E and F, so the list ends early and the recordset is at its end.
    EXPECT_EQ(four.count(), 4);
    EXPECT_TRUE(few.eof());
}

TEST_F(PrintSettingsTest, OpnPrdSearchesOnFromTheProductFoundLast)
{
    // OpnPrd remembers its place between calls, outside the recordset. It must be reset before
    // another recordset is searched, or the search would go on from a place that belongs to the
    // old one.
    ResetOpnPrd();
    db::Recordset rs = products({"AMOXY", "BETA 10", "BETA 20", "BETALOC", "BETNESOL", "CROCIN", "DOLO 650"});
    auto name = [&] { return rs["PrdName"].toString(); };

    OpnPrd("b", rs);
    EXPECT_EQ(name(), "BETA 10");
    OpnPrd("bet", rs);
    // The search includes the row found last, so a longer prefix that still fits stays on it.
    // Starting one row further would give BETA 20 here.
    EXPECT_EQ(name(), "BETA 10");
    OpnPrd("betal", rs);
    EXPECT_EQ(name(), "BETALOC");
    OpnPrd("betn", rs);
    EXPECT_EQ(name(), "BETNESOL");
    // Continuing from BETNESOL finds no "BETA 2": it starts again from the top.
    OpnPrd("beta 2", rs);
    EXPECT_EQ(name(), "BETA 20");
    OpnPrd("zz", rs);
    // Without a match in the whole recordset it goes back to the first row, and so it does for an
    // empty text below.
    EXPECT_EQ(rs.position(), 0u);
    OpnPrd("c", rs);
    EXPECT_EQ(name(), "CROCIN");
    OpnPrd("", rs);
    EXPECT_EQ(rs.position(), 0u);

    // The text is a plain prefix: quotes and wildcards match only themselves.
    db::Recordset odd = products({"A*B", "A'S", "ABC"});
    ResetOpnPrd();
    OpnPrd("a'", odd);
    EXPECT_EQ(odd["PrdName"].toString(), "A'S");
    OpnPrd("a*", odd);
    EXPECT_EQ(odd["PrdName"].toString(), "A*B");
    // Leaves no remembered place behind for a later test in the same process.
    ResetOpnPrd();
}

} // namespace
