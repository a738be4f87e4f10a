// Merging the masters of another installation's company by name.

#include "common/context.h"
#include "data/layouts.h"
#include "platform/db/connection.h"
#include "services/maintenance/run.h"
#include "printing/golden.h"
#include "merge_fixture.h"
#include "services/merge/masters.h"
#include "services/merge/merge.h"
#include "services/merge/namemap.h"
#include "services/merge/log.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmMergePhrm.h"
#include "utilities/frmSelCmpPhrm.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QCheckBox>
#include <QLabel>

namespace vv {
namespace {

using test::dumpRows;

using test::lines;

using test::fileDigest;

// Company 1, year 1 open; a second program folder holds company 2 with its
// masters file M2.sdb (the shipped built-in groups and accounts, stamped).
class MergeMastersTest : public test::OpenCompanyTest {
protected:
    // Fills a second program folder from the shipped layouts and leaves src open on its masters
    // file, so a test can add source rows before it calls merge(). The system file's connection is
    // local and closes at the end of the set-up.
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        // The same number as the last value of run.target below. Rows the merge adds are expected
        // with UserId 7, while rows a test inserts by hand leave that column null, so a dump tells
        // the two apart.
        ctx().gUserId = 7;
        ASSERT_TRUE(srcDir.isValid());
        data::createFromLayout(srcFile("VXSYSDB.mdb"), QStringLiteral("system"));
        data::createFromLayout(srcFile("M2.sdb"), QStringLiteral("masters"));
        src = std::make_unique<db::Connection>(srcFile("M2.sdb"));
        for (const char* t : {"ActMst", "ActGrpMst"})
            src->execute(QStringLiteral("update %1 set NewId = 2").arg(QLatin1String(t)));
        auto sys = std::make_unique<db::Connection>(srcFile("VXSYSDB.mdb"));
        sys->execute(QStringLiteral("insert into NewMst (NewId, NewName) values (2, 'Source Co')"));
        // Year 5 names T25.sdb, but no such file is made here. Masters tests do without it; a test
        // that opens the source year has to create it first, as the opening fixture and the log
        // test do.
        sys->execute(QStringLiteral("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values "
                                    "(5, 2, '2024-04-01', '2025-03-31', 'T25.sdb')"));
    }
    QString srcFile(const QString& name) const { return QDir(srcDir.path()).filePath(name); }
    db::Connection& mst() { return *ctx().gCnMst; }

    // Runs the masters step alone, without the year step or the log. Source and maintenance frame
    // are new on each call, so a second call looks the names up afresh and must find what the
    // first one committed. An exception from the step passes straight to the test, which the
    // failure tests rely on.
    merge::MergeRun merge()
    {
        merge::MergeRun run;
        run.sourceCompany = 2;
        // Company and year come from the open program. The two literals are found again in the
        // account rows the merge adds, which are expected with LocId 1 and UserId 7.
        run.target = {ctx().gNewId, ctx().gYearId, 1, 7};
        merge::MergeSource from(srcDir.path());
        from.openMasters(2);
        maintenance::MaintenanceRun frame;
        merge::mergeMasters(run, from, mst(), frame);
        return run;
    }
    // Looks a counter up by its exact text, including the trailing " : ". A missing line fails the
    // test and gives -1, so a counter that was never reported cannot pass for an expected 0.
    qint64 count(const merge::MergeRun& run, const QString& text)
    {
        for (const auto& [t, n] : run.lines)
            if (t == text)
                return n;
        ADD_FAILURE() << "no line " << text.toStdString();
        return -1;
    }
    // A source group and account of that group.
    void srcAccount(int id, const QString& name, int group = 10)
    {
        // The row belongs to company 2 and its year 5. The default group 10 is a built-in one that
        // the open company has too, so an account made with it is not refused for want of a group.
        src->execute(QStringLiteral("insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, ActUsrCode1, "
                                    "ActUsrCode2, Mstts) values (?, 2, 5, ?, 'CUST', ?, '', 0, 0)"),
                     {id, name, group});
    }

    // Declared before src: members are destroyed in reverse order, so the connection is closed
    // before the folder under it is removed.
    QTemporaryDir srcDir;
    std::unique_ptr<db::Connection> src;
};

// The key only trims the ends and upper-cases; the two blanks inside "Acme  traders" stay two.
// Names that differ in their inner blanks are therefore different names to the merge.
TEST_F(MergeMastersTest, NamesCompareTrimmedAndUpperCased)
{
    EXPECT_EQ(merge::nameKey(QStringLiteral("  Acme  traders ")), QStringLiteral("ACME  TRADERS"));
    EXPECT_EQ(merge::nameKey(QString()), QString());
}

// Each case: source accounts (names) into a target that holds "Acme Traders".
struct NameCase {
    const char* label;
    std::vector<const char*> source;
    // What the first pass has to count. The second pass expects 0 in each case, because by then
    // the names are in the target.
    qint64 added;
    std::vector<const char*> targetAfter;  // the company's accounts from id 31 on, by id
};

// Each case starts from the built-in accounts plus 'ACME TRADERS' and merges twice. The first pass
// must add just the names the target lacks, the second must add nothing, and the stored names are
// compared at the end.
TEST_F(MergeMastersTest, AccountsComeOverByName)
{
    // In the second case 'Mehta' is added first and ' mehta' then has the same key MEHTA, so one
    // account is counted and the first spelling stays. This needs names added during the run to
    // count as present for the rows that follow.
    const NameCase cases[] = {
        {"case and blanks", {" ACME traders "}, 0, {"ACME TRADERS"}},
        {"two equal names", {"Mehta", " mehta"}, 1, {"ACME TRADERS", "Mehta"}},
        {"apostrophe", {"D'Souza & Co"}, 1, {"ACME TRADERS", "D'Souza & Co"}},
    };
    for (const NameCase& k : cases) {
        SCOPED_TRACE(k.label);
        // Ids below 31 are the built-in accounts and stay. Clearing the rest on both sides keeps
        // one case's names from being found in the next.
        mst().execute(QStringLiteral("delete from ActMst where ActId >= 31"));
        mst().execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (31, 1, 'ACME TRADERS', 10)"));
        src->execute(QStringLiteral("delete from ActMst where ActId >= 31"));
        int id = 40;
        for (const char* n : k.source)
            srcAccount(id++, QString::fromUtf8(n));
        // The same source is merged twice without a change in between, which shows that a repeated
        // run makes no duplicates.
        for (int pass = 0; pass < 2; ++pass) {
            const merge::MergeRun run = merge();
            EXPECT_EQ(count(run, QStringLiteral("Accounts Merged : ")), pass == 0 ? k.added : 0);
            EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
        }
        QStringList want;
        for (const char* n : k.targetAfter)
            want << QString::fromUtf8(n);
        EXPECT_EQ(lines(dumpRows(mst(), "select ActName from ActMst where ActId >= 31 order by ActId")), lines(want));
    }
}

// Ids are given anew in the target and references follow the name, not the number: source group 35
// becomes 31, and the account that pointed at 35 must point at 31.
TEST_F(MergeMastersTest, NewGroupsTakeIdsFrom31AndAccountsTheirGroupByName)
{
    src->execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                                "(35, 2, 'Stockists', 'CUST', 'STK')"));
    srcAccount(50, QStringLiteral("Mehta Traders"), 35);
    merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Account Groups Merged : ")), 1);
    EXPECT_EQ(lines(dumpRows(mst(), "select ActGrpId, NewId, OldId, ActGrpName, ActGrpType, ActGrpCode, MnGrpId, "
                                    "ActGrpExt, UserId from ActGrpMst where ActGrpId > 30")),
              "31|1|1|Stockists|CUST|STK|0||7");
    EXPECT_EQ(lines(dumpRows(mst(), "select ActId, NewId, ActName, ActType, ActGrpId, LocId, UserId from ActMst where ActId > 30")),
              "31|1|Mehta Traders|CUST|31|1|7");

    // After a group of id 40 the next is 41.
    mst().execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName) values (40, 1, 'Doctors')"));
    src->execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                                "(36, 2, 'Hospitals', 'CUST', 'HSP')"));
    // 'Stockists' and 'Mehta Traders' are still in the source and are found by name this time, so
    // only 'Hospitals' counts. Its id is 41, one above the highest, and the gap from 32 to 39 is
    // not filled.
    run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Account Groups Merged : ")), 1);
    EXPECT_EQ(lines(dumpRows(mst(), "select ActGrpId from ActGrpMst where ActGrpName = 'Hospitals'")), "41");
}

// One refusal leads to another: the group is turned down for its code, so the account that needs
// it finds no group of that name and is turned down as well. The run itself goes on and reports
// both.
TEST_F(MergeMastersTest, AnAccountWhoseGroupIsMissingIsRefusedAndNamed)
{
    // Group 36 is not copied: its code clashes with a group the company has.
    mst().execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                                 "(31, 1, 'Retailers', 'CUST', 'RTL')"));
    // The name 'Shops' is new, so the group is not matched by name and goes to the save, where
    // 'rtl' clashes with 'RTL'. Codes are thus compared without regard to case.
    src->execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                                "(36, 2, 'Shops', 'CUST', 'rtl')"));
    srcAccount(50, QStringLiteral("Mehta Traders"), 36);
    const merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Accounts Merged : ")), 0);
    // The order matters here: groups are handled before accounts. Each text gives the source file,
    // table and source id, so the row can be found in the other installation.
    EXPECT_EQ(lines(run.refusals),
              "Account group 'Shops' (M2.sdb, ActGrpMst 36): This group Code already exists.\n"
              "Account 'Mehta Traders' (M2.sdb, ActMst 50): group 'Shops' not found in this company.");
    EXPECT_TRUE(dumpRows(mst(), "select 1 from ActMst where ActName = 'Mehta Traders'").isEmpty());
}

// The account is matched by name and keeps id 31, and the source's detail row is attached to that
// id instead of 50. Such an addition leaves the counter at 0.
TEST_F(MergeMastersTest, DetailsAreAddedUnderAnExistingAccountWithoutCountingIt)
{
    mst().execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (31, 1, 'MEHTA', 10)"));
    srcAccount(50, QStringLiteral("Mehta"));
    src->execute(QStringLiteral("insert into ActDet (ActId, MName, MAdd1, MCity, MCityId, MWLL, MType, DLNo) values "
                                "(50, 'Mehta', '4 Hill Rd', 'Pune', 9, '3', 1, 'DL-77')"));
    // The second pass must not attach the details again; the dump after the loop expects a single
    // row.
    for (int pass = 0; pass < 2; ++pass) {
        const merge::MergeRun run = merge();
        EXPECT_EQ(count(run, QStringLiteral("Accounts Merged : ")), 0);
    }
    // The contact columns come over as they stand, the city number 9 included, but DLNo does not:
    // the source has 'DL-77' and the target keeps null.
    EXPECT_EQ(lines(dumpRows(mst(), "select ActId, MName, MAdd1, MCity, MCityId, MWLL, MType, DLNo from ActDet where ActId = 31")),
              "31|Mehta|4 Hill Rd|Pune|9|3|1|<null>");
}

// An account and its details are one unit. When the details cannot be written the account must go
// too, and the accounts after it must still be merged.
TEST_F(MergeMastersTest, AnAccountWhoseDetailsFailIsLeftOutWholeAndTheOthersCome)
{
    srcAccount(50, QStringLiteral("Boom Traders"));
    srcAccount(51, QStringLiteral("Fine Traders"));
    src->execute(QStringLiteral("insert into ActDet (ActId, MName) values (50, 'boom'), (51, 'fine')"));
    // In SQLite raise(abort) undoes just the failing insert and leaves the transaction open. An
    // account row written before it would stay unless the merge takes it back itself.
    mst().execute(QStringLiteral("create trigger refuse_boom before insert on ActDet when new.MName = 'boom' "
                                 "begin select raise(abort, 'details refused'); end"));
    const merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Accounts Merged : ")), 1);
    ASSERT_EQ(run.refusals.size(), 1);
    EXPECT_TRUE(run.refusals[0].startsWith("Account 'Boom Traders' (M2.sdb, ActMst 50): ")) << lines(run.refusals);
    // The failure is told twice: as a refusal naming the source row, and as an error that begins
    // with the step it happened in.
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(run.errors[0].startsWith("(Accounts) ")) << lines(run.errors);
    // The left join is deliberate: an account left behind without its details would show up as
    // 'Boom Traders|<null>' and fail the comparison.
    EXPECT_EQ(lines(dumpRows(mst(), "select a.ActName, d.MName from ActMst a left join ActDet d on d.ActId = a.ActId "
                                    "where a.ActId > 30 order by a.ActId")),
              "Fine Traders|fine");
}

// The same rule for products and their rates. The failing product stands between two good ones, so
// the test sees that neither the one already written nor the one still to come is lost.
TEST_F(MergeMastersTest, AProductWhoseRatesFailIsLeftOutWholeAndTheOthersCome)
{
    // Three products with a general rate each; the middle one's rate cannot be written.
    src->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdType, PrdGrpId, PrdUnit1Id) values "
                                "(5, 2, 'Alpha', 'A1', '3', 0, 0), (6, 2, 'Boom', 'B1', '3', 0, 0), "
                                "(7, 2, 'Gamma', 'G1', '3', 0, 0)"));
    src->execute(QStringLiteral("insert into PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                                "PurRate, SalRate) values (1, 2, 5, 0, '1', '2024-04-01', 0, 10, 11), "
                                "(2, 2, 6, 0, '1', '2024-04-01', 0, 20, 99), (3, 2, 7, 0, '1', '2024-04-01', 0, 30, 33)"));
    // Only Boom's rate has the sale rate 99, so the trigger hits that one row and lets the rates
    // of Alpha and Gamma through.
    mst().execute(QStringLiteral("create trigger refuse_boom before insert on PrtyWRate when new.SalRate = 99 "
                                 "begin select raise(abort, 'rate refused'); end"));
    const merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Products Merged : ")), 2);
    ASSERT_EQ(run.refusals.size(), 1);
    EXPECT_TRUE(run.refusals[0].startsWith("Product 'Boom' (M2.sdb, PrdMst 6): ")) << lines(run.refusals);
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(run.errors[0].startsWith("(Products) ")) << lines(run.errors);
    // Product names are stored in capitals, so 'Alpha' is expected as 'ALPHA'. The left join would
    // reveal a product that stayed without its rate.
    EXPECT_EQ(lines(dumpRows(mst(), "select p.PrdName, p.PrdCode, r.SalRate from PrdMst p left join PrtyWRate r on "
                                    "r.PrdId = p.PrdId order by p.PrdName")),
              "ALPHA|A1|11\nGAMMA|G1|33");
}

TEST_F(MergeMastersTest, LocationsGodownsAndCostCentresKeepTheirLocationByName)
{
    // The company's own location is there beforehand, so the source's 'main ' (id 5) is matched to
    // it and only 'Warehouse' is added, as id 2.
    mst().execute(QStringLiteral("insert into LocMst (LocId, NewId, LocName) values (1, 1, 'Main')"));
    mst().execute(QStringLiteral("insert into CityMst (CityId, CityName) values (6, 'PUNE')"));
    // The source's city 3 and the company's city 6 have the same name once trimmed and
    // upper-cased. Warehouse, stored with city 3, must therefore end with city 6.
    src->execute(QStringLiteral("insert into CityMst (CityId, CityName) values (3, ' Pune')"));
    src->execute(QStringLiteral("insert into LocMst (LocId, NewId, LocCode, LocName, LocRmk, LocAdd1, LocCityId) values "
                                "(4, 2, 'W', 'Warehouse', 'old shed', 'Plot 9', 3), (5, 2, 'X', 'main ', '', '', 0)"));
    // 'Cold Room' stands in Warehouse, source id 4 and target id 2. 'Loft' names location 6, for
    // which the source has no row, so there is no name to look up.
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnCode, GdnName, GdnRmk) values "
                                "(8, 2, 4, 'G8', 'Cold Room', 'ac'), (9, 2, 6, 'G9', 'Loft', '')"));
    src->execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostCode, CostName, CostRmk) values "
                                "(3, 2, 5, 'C3', 'Branch', 'b')"));
    // Both terms have the key 'NET 30'. One is counted and the spelling of the first, 'Net 30', is
    // the one kept.
    src->execute(QStringLiteral("insert into TermMst (TermId, TermName) values (1, 'Net 30'), (2, 'net 30 ')"));
    for (int pass = 0; pass < 2; ++pass) {
        const merge::MergeRun run = merge();
        SCOPED_TRACE(pass);
        EXPECT_EQ(count(run, QStringLiteral("Locations Merged : ")), pass == 0 ? 1 : 0);
        EXPECT_EQ(count(run, QStringLiteral("Godowns Merged : ")), pass == 0 ? 2 : 0);
        EXPECT_EQ(count(run, QStringLiteral("Cost Entry Merged : ")), pass == 0 ? 1 : 0);
        EXPECT_EQ(count(run, QStringLiteral("Terms Merged : ")), pass == 0 ? 1 : 0);
    }
    // The remark stays behind; the city is found by name.
    EXPECT_EQ(lines(dumpRows(mst(), "select LocId, NewId, LocCode, LocName, LocRmk, LocAdd1, LocCityId, UserId from LocMst order by LocId")),
              "1|1|<null>|Main|<null>|<null>|<null>|<null>\n"
              "2|1|W|Warehouse||Plot 9|6|7");
    // The loft's location is in no company: location 0. The branch's "main " is the company's Main.
    EXPECT_EQ(lines(dumpRows(mst(), "select GdnName, LocId, GdnCode, GdnRmk, UserId from GdnMst where GdnName in ('Cold Room', 'Loft') order by GdnId")),
              "Cold Room|2|G8|ac|7\nLoft|0|G9||7");
    EXPECT_EQ(lines(dumpRows(mst(), "select CostName, LocId, CostRmk from CostMst where CostName = 'Branch'")), "Branch|1|b");
    EXPECT_EQ(lines(dumpRows(mst(), "select TermName from TermMst")), "Net 30");
}

// A name or code longer than the entry window's box comes over whole, so the
// next run finds the row by its name and adds nothing.
TEST_F(MergeMastersTest, LongNamesAndCodesOfSmallMastersComeOverWhole)
{
    const QString godown = QStringLiteral("Cold Room of the North Block Warehouse beside the Railway Siding");
    const QString cost = QStringLiteral("Branch office at the old market road for the wholesale trade");
    const QString term = QStringLiteral("Net thirty days from the date of the bill, interest after that at 18 %");
    // These checks guard the test data: with shorter texts a cut at 50 characters would go
    // unnoticed. A name that was cut would also have another key than its source, and the second
    // pass would add the row again.
    ASSERT_GT(godown.size(), 50);
    ASSERT_GT(cost.size(), 50);
    ASSERT_GT(term.size(), 50);
    const QString code = QStringLiteral("GDN-NORTH-BLOCK-RAILWAY-01");
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnCode, GdnName, GdnRmk) values (8, 2, 0, ?, ?, '')"),
                 {code, godown});
    src->execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostCode, CostName, CostRmk) values (3, 2, 0, 'C3', ?, '')"),
                 {cost});
    src->execute(QStringLiteral("insert into TermMst (TermId, TermName) values (1, ?)"), {term});
    for (int pass = 0; pass < 2; ++pass) {
        const merge::MergeRun run = merge();
        SCOPED_TRACE(pass);
        EXPECT_EQ(count(run, QStringLiteral("Godowns Merged : ")), pass == 0 ? 1 : 0);
        EXPECT_EQ(count(run, QStringLiteral("Cost Entry Merged : ")), pass == 0 ? 1 : 0);
        EXPECT_EQ(count(run, QStringLiteral("Terms Merged : ")), pass == 0 ? 1 : 0);
    }
    // The filter on the code picks the test's own godown. The expected row joins the full code and
    // the full name, so a cut in either one shows.
    EXPECT_EQ(dumpRows(mst(), "select GdnCode, GdnName from GdnMst where GdnCode like 'GDN%'"),
              QStringList({code + QStringLiteral("|") + godown}));
    EXPECT_EQ(dumpRows(mst(), "select CostName from CostMst where CostCode = 'C3'"), QStringList({cost}));
    EXPECT_EQ(dumpRows(mst(), "select TermName from TermMst"), QStringList({term}));
}

// Three source units, one added: 'Strip' is new, 'strip ' is the same name again, and 'Bottle' has
// a new name but a short name already in use.
TEST_F(MergeMastersTest, UnitsAndFieldsGoThroughTheirChecks)
{
    src->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values "
                                "(20, 'Strip', 'STR'), (21, 'Bottle', 'BTL'), (22, 'strip ', 'X')"));
    // 'btl' is in lower case while the source has 'BTL', so the short-name check must ignore case.
    // Id 90 also fixes where new ids begin, and the query below looks for the added unit above it.
    mst().execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (90, 'Flask', 'btl')"));
    src->execute(QStringLiteral("insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (3, 2, 'Pack', 1)"));
    const merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Units Merged : ")), 1);
    EXPECT_EQ(count(run, QStringLiteral("Product Fields Merged : ")), 1);
    // The bottle's short name is another unit's: the unit save refuses it.
    EXPECT_EQ(lines(run.refusals), "Unit 'Bottle' (M2.sdb, UnitMst 21): Unit's Short Name already exist");
    EXPECT_EQ(lines(dumpRows(mst(), "select UnitName, UnitSName from UnitMst where UnitId > 90")), "Strip|STR");
    EXPECT_EQ(lines(dumpRows(mst(), "select NewId, PrdFldName, PrdFldValId from PrdFld where PrdFldName = 'Pack'")), "1|Pack|1");
}

// Source: main group 'Tablets' with sub group 'Analgesics'; part-1 entries
// 'CROCIN' and 'DOLO'; unit 20 'Strip' (the company has it as unit 90) and
// unit 21 'Vial' (the company lacks it); products 'Crocin' (group, part 1,
// first unit Vial, second Strip, a supplier and a field value) and 'Dolo'
// (its name in the company already, with a supplier of its own in the source).
// Crocin's rates: a general one of an earlier year, a party one, a godown one
// in the company's 'Main Store' and one in a godown only the source has;
// conversions Box -> Strip and Strip -> the gone Vial.
TEST_F(MergeMastersTest, ProductsComeOverWithTheirGroupsPartsSuppliersAndFields)
{
    // The ids differ on the two sides on purpose (unit 20 against 90, part 1 against 70, account
    // 40 against 31, field 3 against 12). A reference copied as a bare number instead of being
    // looked up by name would show in the dumps.
    mst().execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (90, 'STRIP', 'STP')"));
    mst().execute(QStringLiteral("insert into PrdMst1 (PrdId1, NewId, PrdName1) values (70, 1, 'crocin')"));
    // Stored with blanks around it, so 'Dolo' is found only if the target's names are trimmed too.
    // Its id 300 makes the next product 301.
    mst().execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId) values (300, 1, ' DOLO ', 0)"));
    mst().execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (31, 1, 'GSK', 10)"));
    mst().execute(QStringLiteral("insert into PrdFld (PrdFldId, NewId, PrdFldName) values (12, 1, 'Pack')"));
    src->execute(QStringLiteral("insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (4, 2, 'Tablets', '07')"));
    src->execute(QStringLiteral("insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode, PrdGrpRmk) values "
                                "(9, 2, 4, 'Analgesics', '0701', 'pain')"));
    src->execute(QStringLiteral("insert into PrdMst1 (PrdId1, NewId, PrdName1) values (1, 2, 'CROCIN'), (2, 2, 'DOLO')"));
    src->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (20, 'Strip', 'STR'), (21, 'Vial', 'VL')"));
    src->execute(QStringLiteral("delete from UnitMst where UnitId = 21"));  // the first unit of Crocin is gone from the source
    src->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (40, 2, 'gsk', 10)"));
    src->execute(QStringLiteral("insert into PrdFld (PrdFldId, NewId, PrdFldName) values (3, 2, 'PACK')"));
    // Crocin points at the deleted unit 21 as first unit and at 20 as second; the third is 0,
    // meaning none. The expected units are 1, 90 and 0.
    src->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, "
                                "PrdUnit1Id2, PrdUnit1Id3, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdNoCtrl, PrdId1) values "
                                "(5, 2, 'Crocin', '500 mg', 'C5', '3', 9, 21, 20, 0, 10, 90, 20, '1', 1), "
                                "(6, 2, 'Dolo', '', '', '3', 9, 20, 0, 0, 0, 0, 0, '0', 2)"));
    src->execute(QStringLiteral("insert into PrdSource (PrdSourceId, PrdSourceDt, PrdId, ActId, SupplCode) values "
                                "(1, '2024-05-01', 5, 40, 'G-1'), (2, '2024-05-01', 6, 40, 'G-2')"));
    src->execute(QStringLiteral("insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) values (1, 5, 3, '10x10'), (2, 6, 3, '15')"));
    mst().execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (91, 'BOX', 'BX')"));
    mst().execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (4, 1, 1, 'MAIN STORE')"));
    src->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (22, 'box', 'B')"));
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (8, 2, 1, 'Cold Room'), (9, 2, 1, 'Main Store')"));
    // Unit 20 becomes 90 in both of Crocin's rates, and the party rate's account 40 becomes 31.
    // The third rate belongs to Dolo, which the company already has, so it is not copied.
    src->execute(QStringLiteral("insert into PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate) values "
                                "(1, 2, 5, 20, '1', '2023-06-01', 0, 12.5, 15), (2, 2, 5, 20, '2', '2024-06-01', 40, 12, 14.25), "
                                "(3, 2, 6, 20, '1', '2024-06-01', 0, 1, 2)"));
    // Godown 9 is the company's 'MAIN STORE' under id 4, so that rate comes over. Godown 8 is not
    // found by name when the rates are written, and its rate is refused.
    src->execute(QStringLiteral("insert into PrdGdnRate (PGRId, NewId, PrdId, LocId, GdnId, UnitId, RateDate, PurRate, SalRate) values "
                                "(1, 2, 5, 1, 9, 20, '2024-07-01', 11, 13), (2, 2, 5, 1, 8, 20, '2024-07-01', 10, 12)"));
    // Box to Strip becomes 91 to 90 with factor 10. The second conversion leads to the unit
    // deleted above, so it has no unit to name and is refused.
    src->execute(QStringLiteral("insert into UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) values "
                                "(1, 2, 5, 22, 20, 10), (2, 2, 5, 20, 21, 5)"));

    const char* const texts[] = {"Product Main Groups Merged : ", "Product Sub Groups Merged : ", "Product Part1 Merged : ",
                                 "Product Part2 Merged : ", "Product Part3 Merged : ", "Product Part4 Merged : ",
                                 "Product Part5 Merged : ", "Products Merged : "};
    // Counts for the first pass, in the order of the texts above. Part 1 stays 0: 'CROCIN' is
    // found as entry 70, and 'DOLO' is not added, the one product using it being in the company
    // already.
    const qint64 first[] = {1, 1, 0, 0, 0, 0, 0, 1};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = merge();
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(count(run, QString::fromLatin1(texts[k])), pass == 0 ? first[k] : 0) << texts[k];
        // The second pass refuses nothing. Crocin is then found by name, and the rate and
        // conversion that were refused with it are not tried again.
        EXPECT_EQ(lines(run.refusals),
                  pass == 0 ? "Godown rate of product 'Crocin' (M2.sdb, PrdGdnRate 2): godown 'Cold Room' not found in this company.\n"
                              "Unit conversion of product 'Crocin' (M2.sdb, UnitCnv 2): Select Unit."
                            : "");
    }
    // The rate of 2023 comes over although it is older than the open year: rates are not limited
    // by date. The party id is changed in the second row, while the general rate keeps account 0.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, UnitId, RateType, RateDate, ActId, PurRate, SalRate, NewId, UserId from PrtyWRate order by PrtyWRateId")),
              "301|90|1|2023-06-01|0|12.5|15|1|7\n"
              "301|90|2|2024-06-01|31|12|14.25|1|7");
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, LocId, GdnId, UnitId, RateDate, PurRate, SalRate from PrdGdnRate")),
              "301|1|4|90|2024-07-01|11|13");
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, FrUnitId, ToUnitId, Factor from UnitCnv where PrdId = 301")),
              "301|91|90|10");
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdGrpMnId, PrdGrpMnName, PrdGrpMnCode from PrdGrpMn where PrdGrpMnName = 'Tablets'")),
              "1|Tablets|07");
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdGrpMnId, PrdGrpName, PrdGrpCode, PrdGrpRmk from PrdGrpMst where PrdGrpName = 'Analgesics'")),
              "1|Analgesics|0701|pain");
    // The existing part entry 70 is reused; the gone first unit gives unit 1.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, NewId, PrdName, PrdSpec, PrdCode, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, "
                                    "PrdUnit1Id3, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdNoCtrl, PrdId1 from PrdMst order by PrdId")),
              "300|1| DOLO |<null>|<null>|0|<null>|<null>|<null>|<null>|<null>|<null>|<null>|<null>\n"
              "301|1|CROCIN|500 MG|C5|1|1|90|0|10|90|20|1|70");
    // Dolo's supplier and field value stay behind: the company has its own Dolo.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, PrdSourceDt, ActId, SupplCode from PrdSource")), "301|2024-05-01|31|G-1");
    // Field 3 'PACK' of the source is field 12 'Pack' here. The value itself is copied unchanged.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, PrdFldId, PrdFldVal from PrdDetFld")), "301|12|10x10");
}

// The step hook cuts the masters step off at the godowns. The accounts must then be as before,
// which shows that the tables share one transaction, and a run without the hook must add both
// rows.
TEST_F(MergeMastersTest, SourceFilesAreOnlyReadAndAFailureLeavesTheMastersAsTheyWere)
{
    srcAccount(50, QStringLiteral("Mehta"));
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (8, 2, 1, 'Cold Room')"));
    // Closes the test's own writing connection before the digest is taken, so a difference at the
    // end can come only from the merge.
    src.reset();
    const QByteArray bytes = fileDigest(srcFile("M2.sdb"));
    const QStringList before = dumpRows(mst(), "select ActId, ActName from ActMst order by ActId");
    // The hook is called with the name of each step. Throwing from it stands in for any failure at
    // that point and reaches the test as the same exception type.
    maintenance::setMaintenanceStepHook([](const char* name) {
        if (QLatin1String(name) == QLatin1String("masters GdnMst"))
            throw std::runtime_error("cut off");
    });
    EXPECT_THROW(merge(), std::runtime_error);
    // The hook is shared by all runs in the process. Left in place, it would cut off the next
    // merge and the tests that follow.
    maintenance::setMaintenanceStepHook({});
    EXPECT_FALSE(mst().inTransaction());
    EXPECT_EQ(lines(dumpRows(mst(), "select ActId, ActName from ActMst order by ActId")), lines(before));
    const merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Accounts Merged : ")), 1);
    EXPECT_EQ(count(run, QStringLiteral("Godowns Merged : ")), 1);
    EXPECT_EQ(fileDigest(srcFile("M2.sdb")), bytes);
}

TEST_F(MergeMastersTest, AnotherWorkstationsSaveIsWaitedForAndItsNamesCount)
{
    srcAccount(50, QStringLiteral("Mehta"));
    srcAccount(51, QStringLiteral("Shah"));
    const QStringList before = dumpRows(mst(), "select ActId, ActName from ActMst order by ActId");
    auto other = folder->open(QFileInfo(mst().path()).fileName());
    // In SQLite "begin immediate" takes the write lock at once. Other connections cannot write
    // until the commit or rollback, however few rows are touched.
    other->execute(QStringLiteral("begin immediate"));
    other->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (60, 1, 'MEHTA', 10)"));
    // The other workstation holds its save open past the busy timeout: the
    // masters step fails whole.
    EXPECT_THROW(merge(), db::Error);
    EXPECT_FALSE(mst().inTransaction());
    other->execute(QStringLiteral("rollback"));
    // Neither the source's accounts nor the other workstation's rolled-back row 60 may be seen.
    EXPECT_EQ(lines(dumpRows(mst(), "select ActId, ActName from ActMst order by ActId")), lines(before));
    // Once it saved, its account is found by name.
    other->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (60, 1, 'MEHTA', 10)"));
    // 'Mehta' is matched to the other workstation's 'MEHTA', so only 'Shah' counts. He gets 61,
    // the id after the 60 that was saved meanwhile.
    const merge::MergeRun run = merge();
    EXPECT_EQ(count(run, QStringLiteral("Accounts Merged : ")), 1);
    EXPECT_EQ(lines(dumpRows(mst(), "select ActId, ActName from ActMst where ActId > 30 order by ActId")),
              "60|MEHTA\n61|Shah");
}

// Runs the whole merge with masters only and compares the log byte for byte with a stored one. The
// source holds a refused group, a refused account, an accepted account and a term, so both kinds
// of entry appear.
TEST_F(MergeMastersTest, TheLogTellsWhatWasMergedAndWhatNot)
{
    mst().execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                                 "(31, 1, 'Retailers', 'CUST', 'RTL')"));
    src->execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                                "(36, 2, 'Shops', 'CUST', 'rtl')"));
    srcAccount(50, QStringLiteral("Mehta Traders"), 36);
    srcAccount(51, QStringLiteral("Shah & Sons"), 10);
    src->execute(QStringLiteral("insert into TermMst (TermId, TermName) values (1, 'Net 30')"));
    // The run opens the source year even though no transactions are chosen, so T25.sdb has to
    // exist with its tables.
    data::createFromLayout(srcFile("T25.sdb"), QStringLiteral("year"));
    QTemporaryDir logDir;
    // The time and all names are passed in rather than taken from the clock or the program.
    // Otherwise the log could not equal a fixed file.
    const merge::LogNames names{QDateTime(QDate(2025, 1, 5), QTime(9, 7)),
                                merge::sourceCaption("Source Co", QDate(2024, 4, 1), QDate(2025, 3, 31)),
                                "Apex Pharma", QDate(2024, 4, 1), QDate(2025, 3, 31)};
    // Each call is a complete run with a new source, so changes made to the system file between
    // calls are seen.
    auto once = [&] {
        merge::MergeRun run;
        run.sourceCompany = 2;
        run.sourceYear = 5;
        run.target = {ctx().gNewId, ctx().gYearId, 1, 7};
        merge::MergeSource from(srcDir.path());
        maintenance::MaintenanceRun frame;
        return merge::runMerge(run, from, mst(), *ctx().gCnYear, logDir.path(), {true, {}}, names,
                               {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
    };
    EXPECT_EQ(once().logFailure, QString());
    QFile log(QDir(logDir.path()).filePath("KMerge.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    QFile golden(VV_FINDTESTDATA("golden/KMerge-masters.log"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll().toStdString(), golden.readAll().toStdString());
    log.close();
    // The log is first written under the ".new" name and then takes its final one. After a
    // successful run nothing may be left under the first name.
    EXPECT_FALSE(QFile::exists(log.fileName() + ".new"));

    // A year the source no longer holds runs nothing; a log that cannot be
    // written is named after the commit.
    auto sys = std::make_unique<db::Connection>(srcFile("VXSYSDB.mdb"));
    // The run asks for year 5, which no longer exists once its row is renumbered. The check has to
    // come from the source itself, since the caller still holds the old choice.
    sys->execute(QStringLiteral("update OldMst set OldId = 6"));
    try {
        once();
        ADD_FAILURE() << "ran on a year that is gone";
    } catch (const merge::SourceError& e) {
        EXPECT_EQ(e.message(), "The year chosen is no longer in the source data.");
    }
    sys->execute(QStringLiteral("update OldMst set OldId = 5"));
    // A folder of that name stands where the new log would be written, so opening it for writing
    // fails. The run must still return normally and report the failure in its outcome instead of
    // throwing.
    ASSERT_TRUE(QDir(logDir.path()).mkdir("KMerge.log.new"));
    const QString failure = once().logFailure;
    EXPECT_TRUE(failure.startsWith(log.fileName() + ": ")) << failure.toStdString();
}

// The source year T25.sdb of company 2 begins on `from`; its balances name
// source accounts and cost centres.
class MergeOpeningTest : public MergeMastersTest {
protected:
    // Ids again differ on the two sides: Mehta is 40 in the source and 31 here, cost centres 7 and
    // 8 are 1 and 2. Shah and 'Gone Traders' are in the source only, so their rows are refused
    // unless a test adds them or merges the masters first.
    void SetUp() override
    {
        MergeMastersTest::SetUp();
        data::createFromLayout(srcFile("T25.sdb"), QStringLiteral("year"));
        srcYear = std::make_unique<db::Connection>(srcFile("T25.sdb"));
        for (const char* t : {"ActMst"})
            mst().execute(QStringLiteral("insert into %1 (ActId, NewId, ActName, ActGrpId) values (31, 1, 'MEHTA', 4)").arg(t));
        mst().execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostName) values (1, 1, 1, 'Shop'), (2, 1, 1, 'Depot')"));
        src->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (40, 2, 'Mehta', 4), "
                                    "(41, 2, 'Shah', 4), (42, 2, 'Gone Traders', 4)"));
        src->execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostName) values (7, 2, 1, 'SHOP'), (8, 2, 1, 'depot ')"));
    }
    void sourceYearFrom(const QDate& from)
    {
        auto sys = std::make_unique<db::Connection>(srcFile("VXSYSDB.mdb"));
        // Changes the year's dates in the source's system file, where the merge reads them. The
        // end is worked out as a year less a day: 1 April 2024 gives 31 March 2025.
        sys->execute(QStringLiteral("update OldMst set OldFrDt = ?, OldToDt = ?"), {from, from.addYears(1).addDays(-1)});
    }
    // The sign of the amount carries the side: positive is a debit, negative a credit. Account and
    // cost centre are source ids; the remaining columns are fixed, so the dumps can expect the
    // same text in each row.
    void balance(int id, int act, int cost, double amount)
    {
        srcYear->execute(QStringLiteral("insert into OpBal (OpBalId, NewId, OldId, LocId, CostId, SttsId, DocPref, DocNo, "
                                        "DocDate, ActId, OpAmt, OpRmk) values (?, 2, 5, 1, ?, '1', 'OB', 3, '2024-04-01', ?, ?, 'b/f')"),
                         {id, cost, act, amount});
    }
    // Runs the year step with opening balances only. The masters are not merged here, so an
    // account the company lacks stays missing. The start of the source year comes from the system
    // file, which is how sourceYearFrom() takes effect.
    merge::MergeRun mergeYear()
    {
        merge::MergeRun run;
        run.sourceCompany = 2;
        run.sourceYear = 5;
        run.target = {ctx().gNewId, ctx().gYearId, 1, 7};
        merge::MergeSource from(srcDir.path());
        // The result is used without a test, so the row for company 2, year 5 must still be in the
        // system file when this is called.
        const auto y = from.year(2, 5);
        run.sourceFrom = y->from;
        from.openMasters(2);
        from.openYear(*y);
        maintenance::MaintenanceRun frame;
        merge::mergeTransactions(run, from, *ctx().gCnYear, mst(), {.openingBalances = true},
                                 {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
        return run;
    }
    // The transactions of `choice` from the source's year 5, taken from 1 April 2024.
    merge::MergeRun mergeFromApril(const merge::TransactionChoice& choice)
    {
        // Unlike mergeYear(), the start date is fixed here and the caller says which transactions
        // to take. Masters are opened for looking up names but not merged.
        merge::MergeRun run;
        run.sourceCompany = 2;
        run.sourceYear = 5;
        run.target = {ctx().gNewId, ctx().gYearId, 1, 7};
        merge::MergeSource from(srcDir.path());
        run.sourceFrom = QDate(2024, 4, 1);
        from.openMasters(2);
        from.openYear(*from.year(2, 5));
        maintenance::MaintenanceRun frame;
        merge::mergeTransactions(run, from, year(), mst(), choice,
                                 {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
        return run;
    }
    db::Connection& year() { return *ctx().gCnYear; }
    std::unique_ptr<db::Connection> srcYear;
};

// The open year runs from 1 April 2024 to 31 March 2025. A source year starting a year earlier or
// on the day after the end brings nothing; one starting on the first or the last day does, so both
// ends count as inside.
TEST_F(MergeOpeningTest, OnlyASourceYearBeginningInsideTheOpenYearBringsItsBalances)
{
    balance(1, 40, 7, 1000);
    const struct {
        QDate from;
        qint64 count;
    } cases[] = {{QDate(2023, 4, 1), 0}, {QDate(2025, 4, 1), 0}, {QDate(2024, 4, 1), 1}, {QDate(2025, 3, 31), 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.from.toString(Qt::ISODate).toStdString());
        // Without this the balance from an earlier case would be found as already present, and a
        // case expecting 1 would count 0.
        year().execute(QStringLiteral("delete from OpBal"));
        sourceYearFrom(k.from);
        EXPECT_EQ(count(mergeYear(), QStringLiteral("Opening Balance Merged : ")), k.count);
        EXPECT_EQ(year().query(QStringLiteral("select count(*) from OpBal"))[0].toInt(), k.count);
    }
}

// Balances are kept per account and cost centre, open items per account. Mehta's 1000 in Shop and
// 500 in Depot stay two rows in OpBal but make a single item of 1500.
TEST_F(MergeOpeningTest, EachCostCentresBalanceComesOverWithOneOpeningItemOnAccount)
{
    balance(1, 40, 7, 1000);
    balance(2, 40, 8, 500);
    balance(3, 41, 7, -250.5);  // Shah: not in the company ("Masters" would bring him first)
    balance(4, 13, 7, -1249.5);
    balance(5, 1, 8, 75);      // the cash account: counted, no item
    balance(6, 42, 7, 10);     // an account the company lacks
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeYear();
        // Six source rows less the two whose accounts are missing make 4. On the second pass those
        // four are found by account and cost centre, while the two refusals are reported again
        // because the accounts are still missing.
        EXPECT_EQ(count(run, QStringLiteral("Opening Balance Merged : ")), pass == 0 ? 4 : 0);
        EXPECT_EQ(lines(run.refusals),
                  "Opening Balance (T25.sdb, OpBal 3): account 'Shah' not found in this company.\n"
                  "Opening Balance (T25.sdb, OpBal 6): account 'Gone Traders' not found in this company.");
    }
    EXPECT_EQ(lines(dumpRows(year(), "select NewId, OldId, CostId, DocPref, DocNo, DocDate, ActId, OpAmt, OpRmk, UserId, OpExt "
                                     "from OpBal order by OpBalId")),
              "1|1|1|OB|3|2024-04-01|31|1000|b/f|7|\n"
              "1|1|2|OB|3|2024-04-01|31|500|b/f|7|\n"
              "1|1|1|OB|3|2024-04-01|13|-1249.5|b/f|7|\n"
              "1|1|2|OB|3|2024-04-01|1|75|b/f|7|");
    // Accounts 13 and 1 have their balances above but no item here. The opening item is marked by
    // DocId -1 and number 0 and dated on the first day of the year.
    EXPECT_EQ(lines(dumpRows(year(), "select DocId, DocNo, DocDate, ActId, ActEffect, DocAmt from AgA1 order by AgA1Id")),
              "-1|0|2024-04-01|31|1|1500");
    EXPECT_TRUE(dumpRows(year(), "select 1 from AgA2").isEmpty());
}

// A balance keeps the source's amount as stored, and an account whose group
// row is gone is a party like any other: it gets its opening item.
TEST_F(MergeOpeningTest, ABalanceKeepsItsStoredAmountAndAnAccountWithoutItsGroupGetsItsItem)
{
    mst().execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (33, 1, 'RAO', 99)"));
    src->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (43, 2, 'Rao', 4)"));
    // A third decimal that rounding to paise would lose. The query prints three decimals, so both
    // 1000.00 and 1000.01 would fail.
    balance(1, 40, 7, 1000.005);
    balance(2, 43, 7, 300);
    EXPECT_EQ(count(mergeYear(), QStringLiteral("Opening Balance Merged : ")), 2);
    EXPECT_EQ(lines(dumpRows(year(), "select ActId, printf('%.3f', OpAmt) from OpBal order by OpBalId")),
              "31|1000.005\n33|300.000");
    EXPECT_EQ(lines(dumpRows(year(), "select ActId, ActEffect, DocAmt from AgA1 where ActId = 33")), "33|1|300");
}

// In OpBal a credit is a negative amount; in the open item the amount is positive and ActEffect
// tells the side. So -250.5 becomes effect 2 with 250.5, and 100 becomes effect 1 with 100.
TEST_F(MergeOpeningTest, ACreditBalanceIsACreditItemAndAFailedYearLeavesNothing)
{
    mst().execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (32, 1, 'SHAH', 5)"));
    balance(1, 41, 7, -250.5);
    balance(2, 40, 7, 100);
    const QStringList before = dumpRows(year(), "select * from OpBal");
    maintenance::setMaintenanceStepHook([](const char* name) {
        // Cut off at the last step, when balances and items have been written but not committed.
        // Both tables must come back to what they were.
        if (QLatin1String(name) == QLatin1String("year done"))
            throw std::runtime_error("cut off");
    });
    EXPECT_THROW(mergeYear(), std::runtime_error);
    maintenance::setMaintenanceStepHook({});
    EXPECT_EQ(lines(dumpRows(year(), "select * from OpBal")), lines(before));
    EXPECT_TRUE(dumpRows(year(), "select 1 from AgA1").isEmpty());
    // The same two balances still count as new, which confirms that the failed run left nothing
    // that would be taken for present.
    EXPECT_EQ(count(mergeYear(), QStringLiteral("Opening Balance Merged : ")), 2);
    EXPECT_EQ(lines(dumpRows(year(), "select ActId, ActEffect, DocAmt from AgA1 order by ActId")), "31|1|100\n32|2|250.5");
}

TEST_F(MergeOpeningTest, AnotherWorkstationsYearSaveIsWaitedForAndItsBalanceCounts)
{
    balance(1, 40, 7, 100);
    // Closed before the digest, so the comparison at the end shows whether the merge alone changed
    // the source year.
    srcYear.reset();
    const QByteArray bytes = fileDigest(srcFile("T25.sdb"));
    auto other = folder->open(QFileInfo(year().path()).fileName());
    other->execute(QStringLiteral("begin immediate"));
    other->execute(QStringLiteral("insert into OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) values (50, 1, 1, 1, 31, 250)"));
    // Held past the busy timeout: nothing of the year is written.
    EXPECT_THROW(mergeYear(), db::Error);
    EXPECT_FALSE(year().inTransaction());
    other->execute(QStringLiteral("rollback"));
    EXPECT_TRUE(dumpRows(year(), "select 1 from OpBal").isEmpty());
    // Once it saved Mehta's balance in Shop, the source's is not copied again.
    other->execute(QStringLiteral("insert into OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) values (50, 1, 1, 1, 31, 250)"));
    // The source's account 40 in cost centre 7 is account 31 in cost centre 1 here, and row 50
    // already covers that pair. The amounts differ, 100 against 250, and the company's own is
    // kept.
    EXPECT_EQ(count(mergeYear(), QStringLiteral("Opening Balance Merged : ")), 0);
    EXPECT_EQ(lines(dumpRows(year(), "select OpBalId, OpAmt from OpBal")), "50|250");
    EXPECT_EQ(fileDigest(srcFile("T25.sdb")), bytes);
}

// Opening stock of Crocin in two batches, and of a product the company lacks.
TEST_F(MergeOpeningTest, OpeningStockComesOverBatchByBatchWithItsMovements)
{
    mst().execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (90, 'STRIP', 'STP')"));
    mst().execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (4, 1, 1, 'MAIN STORE')"));
    mst().execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdType, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, "
                                 "PrdUnit1Id3, PrdNoCtrl) values (301, 1, 'CROCIN', '3', 0, 90, 0, 0, '1')"));
    src->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (20, 'Strip', 'STR')"));
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (9, 2, 1, 'Main Store')"));
    src->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdUnit1Id) values (5, 2, 'Crocin', 20), (6, 2, 'Dolo', 20)"));
    // The nine values are, in order: row id, serial number, product, batch, quantity, rate, base
    // quantity, base rate and Rate3. Godown 9, unit 20 and cost centre 7 are source ids, expected
    // as 4, 90 and 1.
    const QString insert = QStringLiteral(
        "insert into OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, UnitId, "
        "Rate, BasQty, BasRate, RefId, CostId, Rate3) values (?, 2, 5, 9, 1, 99, ?, ?, ?, '31/Dec/2026', ?, 20, ?, ?, ?, 1, 7, ?)");
    srcYear->execute(insert, {1, 1, 5, "B1", 10, 5.5, 10, 5.5, 12});
    srcYear->execute(insert, {2, 2, 5, "B2", 4, 6, 4, 6, 12});
    srcYear->execute(insert, {3, 3, 6, "D1", 1, 1, 1, 1, 2});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeFromApril({.openingStock = true});
        // The three rows are three batches: B1 and B2 of Crocin come over, D1 belongs to a product
        // the company lacks. The second pass must find both batches and still refuse the third
        // row.
        EXPECT_EQ(count(run, QStringLiteral("Opening Stock Merged : ")), pass == 0 ? 2 : 0);
        EXPECT_EQ(lines(run.refusals), "Opening Stock (T25.sdb, OpStk 3): product 'Dolo' not found in this company.");
    }
    EXPECT_EQ(lines(dumpRows(year(), "select NewId, OldId, GdnId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, UnitId, Rate, "
                                     "BasQty, BasRate, RefId, CostId, UserId, Rate3 from OpStk order by OpStkId")),
              "1|1|4|99|1|301|B1|31/Dec/2026|10|90|5.5|10|5.5|1|1|7|12\n"
              "1|1|4|99|2|301|B2|31/Dec/2026|4|90|6|4|6|1|1|7|12");
    // Each row's batch and its opening movement, so batch balances show it.
    EXPECT_EQ(lines(dumpRows(year(), "select d.DocId, d.SpId, d.GdnId, d.PrdQty, d.BasQty, e.PrdId, e.RgEntNo "
                                     "from PrdEntDet d join PrdEnt e on e.PrdEntId = d.PrdEntId order by d.PrdEntDetId")),
              "99|1|4|10|10|301|B1\n99|2|4|4|4|301|B2");
}

// A stock row's base quantity and rate are the source's, not worked out again
// from its quantity and unit: 2 boxes of 10 strips the source keeps as 20 at 2.75.
TEST_F(MergeOpeningTest, AStockRowKeepsTheSourcesBaseQuantityAndRate)
{
    mst().execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (90, 'STRIP', 'STP'), "
                                 "(91, 'BOX', 'BOX')"));
    mst().execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (4, 1, 1, 'MAIN STORE')"));
    mst().execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdType, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, "
                                 "PrdUnit1Id3, PrdNoCtrl) values (301, 1, 'CROCIN', '3', 0, 90, 0, 0, '1')"));
    src->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (20, 'Strip', 'STR'), "
                                "(21, 'Box', 'BX')"));
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (9, 2, 1, 'Main Store')"));
    src->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdUnit1Id) values (5, 2, 'Crocin', 20)"));
    srcYear->execute(QStringLiteral(
        "insert into OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, UnitId, "
        "Rate, BasQty, BasRate, RefId, CostId) values (1, 2, 5, 9, 1, 99, 1, 5, 'B1', '', 2, 21, 27.5, 20, 2.75, 1, 7)"));
    // The test gives no conversion from box to strip for this product, so the 20 and 2.75 can only
    // come from the source row. They agree with it: 2 at 27.50 and 20 at 2.75 are both 55.
    const merge::MergeRun run = mergeFromApril({.openingStock = true});
    EXPECT_EQ(count(run, QStringLiteral("Opening Stock Merged : ")), 1);
    EXPECT_EQ(lines(dumpRows(year(), "select Qty, UnitId, Rate, BasQty, BasRate from OpStk")), "2|91|27.5|20|2.75");
    // The stock movement must carry the same base figures as the row, or batch balances would
    // disagree with the opening stock.
    EXPECT_EQ(lines(dumpRows(year(), "select PrdQty, BasQty, BasRate from PrdEntDet")), "2|20|2.75");
}

// Excess-of-stock vouchers (kind 101): "A"/5 of party Mehta, salesman 3 and
// link 6 with five lines, the even ones in Cold Room, the others in the
// header's Main Store; " a "/5 (the same voucher) and one dated after the
// open year.
TEST_F(MergeOpeningTest, StockVouchersOfTheOpenYearComeOverOnceWithTheirLinesNumbered)
{
    mst().execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (90, 'STRIP', 'STP')"));
    mst().execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (4, 1, 1, 'MAIN STORE'), "
                                 "(5, 1, 1, 'COLD ROOM')"));
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (11, 2, 1, 'Cold Room')"));
    mst().execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdType, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, "
                                 "PrdUnit1Id3, PrdNoCtrl) values (301, 1, 'CROCIN', '3', 0, 90, 0, 0, '1')"));
    src->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (20, 'Strip', 'STR')"));
    src->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (9, 2, 1, 'Main Store')"));
    src->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdUnit1Id) values (5, 2, 'Crocin', 20)"));
    const QString head = QStringLiteral("insert into SF1 (SF1Id, NewId, OldId, LocId, DocId, DocPrefix, DocNo, DocDate, GdnId, "
                                        "CostId, SttsId, PartyId, SManId, LinkId) values (?, 2, 5, 1, 101, ?, 5, ?, 9, 8, 1, "
                                        "40, 3, 6)");
    srcYear->execute(head, {1, "A", "2024-06-01"});
    // Prefixes are compared trimmed and upper-cased, so " a "/5 is the voucher "A"/5 again,
    // although its date is a day later. The date is no part of what identifies a voucher.
    srcYear->execute(head, {2, " a ", "2024-06-02"});
    srcYear->execute(head, {3, "A", "2025-04-01"});
    // With number 5 the voucher would be skipped as a repeat of "A"/5. Number 7 leaves its date,
    // one day past the end of the open year, as the only reason not to copy it.
    srcYear->execute(QStringLiteral("update SF1 set DocNo = 7 where SF1Id = 3"));
    srcYear->execute(QStringLiteral("insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) values (1, 2, 5, 'B1', '31/Dec/2026')"));
    // Line k has serial number 10k and quantity k. Odd lines name godown 9, even ones godown 11.
    // The serial numbers 10 to 50 must arrive as 1 to 5, in the same order.
    for (int k = 1; k <= 5; ++k) {
        srcYear->execute(QStringLiteral("insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) "
                                        "values (?, 1, ?, 5, ?, 20, 2.5, ?, 2.5, ?)"),
                         {k, k * 10, k, k, k % 2 ? 9 : 11});
        // Ties each line to batch B1. The merge needs this link to enter the copied line under its
        // batch in the target.
        srcYear->execute(QStringLiteral("insert into PrdEntDet (PrdEntDetId, PrdEntId, SF1Id, SF2Id, DocId) values (?, 1, 1, ?, 101)"),
                         {k, k});
    }
    merge::TransactionChoice choice;
    choice.excessStock = true;
    // The kinds are read from the program's settings data rather than written into the test. The
    // check below makes sure that they still mean the 101 used for the vouchers above.
    choice.excessKinds = merge::mergeKinds(*ctx().gCnDatSet, "EXST");
    ASSERT_EQ(choice.excessKinds, std::vector<int>{101});
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeFromApril(choice);
        // Three source vouchers, one copied: the second repeats the first and the third is out of
        // the year. Neither is a refusal, so the list must stay empty.
        EXPECT_EQ(count(run, QStringLiteral("Excess of Stock Merged : ")), pass == 0 ? 1 : 0);
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    }
    // The party, salesman and link kept; each line in its own godown.
    EXPECT_EQ(lines(dumpRows(year(), "select SF1Id, NewId, OldId, DocId, DocPrefix, DocNo, DocDate, GdnId, CostId, UserId, "
                                     "PartyId, SManId, LinkId from SF1")),
              "1|1|1|101|A|5|2024-06-01|4|2|7|31|3|6");
    EXPECT_EQ(lines(dumpRows(year(), "select SrNo, PrdId, Qty, UnitId, Rate, PGdnId from SF2 order by SF2Id")),
              "1|301|1|90|2.5|4\n2|301|2|90|2.5|5\n3|301|3|90|2.5|4\n4|301|4|90|2.5|5\n5|301|5|90|2.5|4");
    // The batch moves in the line's godown: 1 + 3 + 5 in Main Store, 2 + 4 in Cold Room.
    EXPECT_EQ(lines(dumpRows(year(), "select d.GdnId, count(*), sum(d.PrdQty), min(e.RgEntNo) from PrdEntDet d join PrdEnt e "
                                     "on e.PrdEntId = d.PrdEntId where d.DocId = 101 group by d.GdnId order by d.GdnId")),
              "4|3|9|B1\n5|2|6|B1");
}

// The picker over the source folder: companies by name, each with its years;
// driven by the clerk's keys (arrows, Enter as Tab, Enter on OK).
TEST_F(MergeMastersTest, ThePickerHandsBackAYearAndRefusesACompany)
{
    {
        // 'Acme Co' has the higher id but must be listed first, which shows that the order is by
        // name. It has no years, so it also serves as a company that cannot be chosen.
        auto sys = std::make_unique<db::Connection>(srcFile("VXSYSDB.mdb"));
        sys->execute(QStringLiteral("insert into NewMst (NewId, NewName) values (3, 'Acme Co')"));
        sys->execute(QStringLiteral("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values "
                                    "(4, 2, '2023-04-01', '2024-03-31', 'T24.sdb')"));
    }
    utilities::frmSelCmpPhrm dlg(srcDir.path());
    dlg.show();
    dlg.activateWindow();
    // Key presses and focusWidget() depend on the window being active; without the wait the test
    // would depend on how fast the window system is.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* tree = dlg.findChild<QTreeWidget*>("TvwNewOld");
    ASSERT_TRUE(tree);
    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        shown << tree->topLevelItem(i)->text(0);
        // Two blanks are put before each year, so the flat list still shows which rows are
        // children.
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
            shown << "  " + tree->topLevelItem(i)->child(j)->text(0);
    }
    EXPECT_EQ(lines(shown), "Acme Co\nSource Co\n  From   01/Apr/2023  To  31/Mar/2024\n  From   01/Apr/2024  To  31/Mar/2025");
    // Return in the tree acts as Tab and moves the focus to OK; a second Return there presses it.
    // Events are processed in between so the focus has moved before it is read. The ASSERT leaves
    // only the lambda, not the test.
    auto okByKeys = [&] {
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return);  // on to OK
        QCoreApplication::processEvents();
        QWidget* at = QApplication::focusWidget();
        ASSERT_TRUE(at);
        EXPECT_EQ(at->objectName(), "cmdOk");
        QTest::keyClick(at, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // Nothing chosen, then a company: a year is asked for and the picker stays.
    test::scripted().expect("Please select year.", ui::vbOK, "Validation Message");
    // Pressed before any row is chosen. The expected message has to be registered beforehand,
    // because the click shows it and gets its scripted answer at once.
    dlg.findChild<QPushButton*>("cmdOk")->click();
    tree->setFocus();
    // Home goes to 'Acme Co', the first row, which is a company and not a year.
    QTest::keyClick(tree, Qt::Key_Home);
    test::scripted().expect("Please select year.", ui::vbOK, "Validation Message");
    okByKeys();
    EXPECT_TRUE(dlg.isVisible());
    // The second year of Source Co.
    tree->setFocus();
    // From 'Acme Co' the three steps pass 'Source Co' and its first year and stop on its second
    // year.
    for (int k = 0; k < 3; ++k)
        QTest::keyClick(tree, Qt::Key_Down);
    // Collapsing its company after choosing it refuses too.
    QTest::keyClick(tree, Qt::Key_Left);
    // The first Left went from the year to its company; this one collapses it. The company is now
    // the current row, so no year is chosen any more.
    QTest::keyClick(tree, Qt::Key_Left);
    test::scripted().expect("Please select year.", ui::vbOK, "Validation Message");
    okByKeys();
    // End goes to the last visible row. The company must be open again, or that row would be the
    // company instead of its second year.
    tree->expandAll();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_End);
    okByKeys();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.gSrcNewId, 2);
    EXPECT_EQ(dlg.gSrcOldId, 5);
}

// The merge window from the folder to the log, by the clerk's keys.
TEST_F(MergeOpeningTest, TheWindowMergesTheChosenCompanyAndWritesTheLog)
{
    // Shah is not in the company yet. His balance can come over only because the window merges the
    // masters first, which gives him id 32 before the balances look him up.
    balance(1, 40, 7, 1000);
    balance(2, 41, 8, -200);
    utilities::frmMergePhrm w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto* ok = w.findChild<QPushButton*>("CmdOk");
    auto* select = w.findChild<QPushButton*>("CmdSelComp");
    test::scripted().expect("No Company to import data.", ui::vbOK, "validation Message");
    // No source has been chosen yet, so OK must only show the message and leave the window open.
    QTest::keyClick(ok, Qt::Key_Space);
    QTemporaryDir empty;
    // The folder is set directly instead of through a folder dialog. One without the program's
    // files must be refused before the picker appears.
    w.selectFolder(empty.path());
    test::scripted().expect("Database files not found in the Selected path.", ui::vbOK, "Validation Message");
    QTest::keyClick(select, Qt::Key_Space);

    // The picker: the year of Source Co by the arrow keys, then OK.
    ASSERT_NO_FATAL_FAILURE(test::pickMergeSource(w, srcDir.path()));
    EXPECT_EQ(w.findChild<QLabel*>("lblCompName")->text(), "Source Co  \n (From 01-Apr-2024  To 31-Mar-2025)");

    // Transactions ticks Masters and every kind; clearing it clears the kinds only.
    auto* trans = w.findChild<QCheckBox*>("ChTrans");
    QTest::keyClick(trans, Qt::Key_Space);
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChMaster")->isChecked());
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChCr")->isChecked());
    // Ticking Transactions also ticked Masters, since the vouchers need the accounts, but clearing
    // it leaves Masters ticked. The run below is thus masters plus the one kind ticked by hand.
    QTest::keyClick(trans, Qt::Key_Space);
    EXPECT_TRUE(w.findChild<QCheckBox*>("ChMaster")->isChecked());
    EXPECT_FALSE(w.findChild<QCheckBox*>("ChOpBal")->isChecked());
    QTest::keyClick(w.findChild<QCheckBox*>("ChOpBal"), Qt::Key_Space);
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());

    // Both rows have changed ids: account 40 in cost centre 7 became 31 in 1, and 41 in 8 became
    // 32 in 2.
    EXPECT_EQ(lines(dumpRows(year(), "select CostId, ActId, OpAmt from OpBal order by OpBalId")), "1|31|1000\n2|32|-200");
    QFile log(QDir(ctx().gAppPath).filePath("KMerge.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // Two accounts, 'Shah' and 'Gone Traders'. Mehta was in the company already and is not
    // counted.
    EXPECT_TRUE(text.contains("\nAccounts Merged : 2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("\nOpening Balance Merged : 2\n\nAccounts\n")) << text.toStdString();
}

TEST(MergeSourceTest, FilesAreReadOnlyByPlainNames)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Without the system file there is no list of companies, so the question answers false and the
    // constructor throws instead of giving a source that holds nothing.
    EXPECT_FALSE(merge::hasSystemFile(folder));
    EXPECT_THROW(merge::MergeSource{folder}, merge::SourceError);
    // The ending is in capitals here and in small letters in the other tests. Both must be found,
    // also on a file system that tells them apart.
    data::createFromLayout(QDir(folder).filePath("VXSYSDB.MDB"), QStringLiteral("system"));
    ASSERT_TRUE(merge::hasSystemFile(folder));
    {
        QFile junk(QDir(folder).filePath("M3.sdb"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        // Filled with 'x', so the file has no SQLite header. SQLite finds that out only when it
        // first reads the file, and the error must still come out as a SourceError naming the
        // file.
        junk.write(QByteArray(4096, 'x'));
    }
    merge::MergeSource s(folder);
    try {
        s.openMasters(3);
        ADD_FAILURE() << "a file that is no database opened";
    } catch (const merge::SourceError& e) {
        EXPECT_TRUE(e.message().startsWith("File M3.sdb cannot be read: ")) << e.message().toStdString();
    }
    try {
        // The file name of a year is data from the source's system file. A name with a path in it
        // is turned down as such, before anything is opened, and is shown in the message as it was
        // stored.
        s.openYear({5, {}, {}, QStringLiteral("../T5.sdb")});
        ADD_FAILURE() << "a path outside the folder opened";
    } catch (const merge::SourceError& e) {
        EXPECT_EQ(e.message(), "File ../T5.sdb cannot be read: not a plain file name.");
    }
    // The connection refuses writing by itself, so even a mistaken statement in the merge cannot
    // change the other installation's data.
    EXPECT_THROW(s.system().execute(QStringLiteral("insert into NewMst (NewId) values (1)")), db::Error);
}

} // namespace
} // namespace vv
