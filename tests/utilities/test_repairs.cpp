// The data repairs of "Update Database" on a company's files with planted
// faults: each fault is repaired, everything beside it stays, and a second
// run changes nothing.

#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmUpDatPhrm.h"
#include "utilities/repairs.h"

#include <gtest/gtest.h>

using namespace vv;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

// Checks the repairs in two ways: through a whole update run of the form, and by calling single
// repair functions on one connection. The tests plant broken or missing rows with plain SQL, run
// the repair, then read the tables back as text with the fields joined by "|". The connections
// come from the context, so they are usable only while the fixture's company is open: the year
// file holds documents, stock and links, the masters file groups and accounts. A repair returns
// its failures as a list of strings, and an empty list means that nothing failed.
class RepairsTest : public vv::test::OpenCompanyTest {
protected:
    db::Connection& year() const { return *ctx().gCnYear; }
    db::Connection& mst() const { return *ctx().gCnMst; }
    void exec(const char* sql, const db::Params& p = {}) const { year().execute(QString::fromUtf8(sql), p); }

    QStringList run()
    {
        utilities::frmUpDatPhrm w;
        // Queued before runUpdate, because the message comes up during the run and needs its vbOK
        // answer waiting.
        scripted().expect("Removing of last year bill wise adjustments are removed.", ui::vbOK, "Information message");
        return w.runUpdate();
    }

    // Dumps whole rows, so a change in a column that no other check names still shows. Sorting by
    // the first column keeps the comparison independent of the order in which the rows are stored.
    QStringList snapshot() const
    {
        QStringList out;
        for (const char* t : {"PrdEnt", "PrdEntDet", "SP", "SPDet", "File1", "File2", "SF1", "SF2", "MdlsDefM", "OpStk",
                              "OpBal", "AgA1", "AgA2"})
            out << dumpRows(year(), QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(t)));
        for (const char* t : {"ActGrpMst", "ActMst"})
            out << dumpRows(mst(), QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(t)));
        return out;
    }
    // Reads the first row without checking that there is one. That holds for Count(*), which gives
    // a row even on an empty table; another kind of select could come back empty.
    int count(db::Connection& cn, const char* sql) const { return int(cn.query(QString::fromUtf8(sql))[0].toInt()); }
};

TEST_F(RepairsTest, PlantedFaultsAreRepairedAndASecondRunChangesNothing)
{
    // Without this first run, rows that the update adds to a fresh company would be mixed up with
    // the effects of the planted faults.
    ASSERT_TRUE(run().isEmpty());  // the company's own defaults first
    const int n = ctx().gNewId, y = ctx().gYearId;

    // An orphan batch beside a batch in use.
    exec("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) values (900, ?, 5, 'OR', '2026-01-31'), "
         "(901, ?, 5, 'US', '2026-01-31')",
         {n, n});
    // Opening rows: 50 with one movement row, 60 with three, and a movement
    // of another kind under the same id.
    exec("Insert into OpStk (OpStkId, NewId, OldId, DocId, PrdId, PrdExt1, PrdExt2, GdnId, CostId) "
         "values (50, ?, ?, 99, 5, 'US', '2026-01-31', 1, 1), (60, ?, ?, 99, 5, 'US', '2026-01-31', 1, 1)",
         {n, y, n, y});
    exec("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, SpId, SpDetId, DocId) values "
         "(1, 901, ?, ?, 50, 0, 99), (2, 901, ?, ?, 60, 0, 99), (3, 901, ?, ?, 60, 0, 99), "
         "(4, 901, ?, ?, 60, 0, 99), (5, 901, ?, ?, 60, 7, 92), (6, 901, ?, ?, 50, 0, 93)",
         {n, y, n, y, n, y, n, y, n, y, n, y});
    // Document 50 has lost its lines: its voucher, stock entry, movement row
    // (6) and links go; the opening row 50 and a patti posting of source 50 stay.
    exec("Insert into SP (SPId, NewId, OldId, DocId, DocDate, CostId, GdnId) values (50, ?, ?, 93, '2024-05-05', 1, 1)",
         {n, y});
    // DocId is text in File1 but a number in SP and SF1, hence the quotes here and the padded '
    // 92' further down.
    exec("Insert into File1 (File1Id, NewId, OldId, DocId, DocDate, CostId) values (500, ?, ?, '93', '2024-05-05', 1), "
         "(700, ?, ?, '220', '2024-05-05', 1)",
         {n, y, n, y});
    exec("Insert into File2 (File2Id, File1Id, ActId, Amt, ACostId) values (1, 500, 9, 10, 1), (2, 700, 9, 10, 1)");
    exec("Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate, CostId, GdnId) values (600, ?, ?, 93, '2024-05-05', 1, 1)",
         {n, y});
    exec("Insert into SF2 (SF2Id, SF1Id, PrdId, PGdnId) values (1, 600, 5, 1)");
    // Links 1 and 2 lead from document 50 to voucher 500 (engine 1) and stock entry 600 (engine
    // 2). Link 3 has the same source number 50 but MdlId 26, so it and voucher 700 must survive.
    exec("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (1, 20, 50, 1, 500), "
         "(2, 20, 50, 2, 600), (3, 26, 50, 1, 700)");
    // Kinds, cost centres, godowns and tax types to set right.
    exec("Insert into File1 (File1Id, NewId, OldId, DocId, DocDate, CostId) values (801, ?, ?, ' 92', '2024-05-05', -1), "
         "(802, ?, ?, '0', '2024-05-05', 1)",
         {n, y, n, y});
    exec("Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate, CostId, GdnId) values (803, ?, ?, 0, '2024-05-05', 1, 0)",
         {n, y});
    exec("Insert into SP (SPId, NewId, OldId, DocId, DocDate, CostId, GdnId) values (804, ?, ?, 0, '2024-05-05', 1, 1)",
         {n, y});
    // These lines also keep document 804 from counting as empty. ExRate 8 must give PrdExt5 the
    // value 1, while ExRate 0 must leave it blank.
    exec("Insert into SPDet (SpDetId, SpId, PrdId, PGdnId, ExRate, PrdExt5, RgEntNo, RgPgNo) values "
         "(1, 804, 5, 1, 8, '', 'US', '2026-01-31'), (2, 804, 5, 1, 0, '', 'US', '2026-01-31')");
    exec("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, SpId, SpDetId, DocId) values "
         "(7, 901, ?, ?, 804, 1, 0), (8, 901, ?, ?, 804, 2, 0)",
         {n, y, n, y});
    // The masters file has lost group 24 and account 27.
    mst().execute("Delete from ActGrpMst where ActGrpId = 24");
    mst().execute("Delete from ActMst where ActId = 27");
    // Counted after the deletes, so "+ 1" below means that exactly the one missing row came back
    // and no existing default was added twice.
    const int groups = count(mst(), "Select Count(*) from ActGrpMst");
    const int accounts = count(mst(), "Select Count(*) from ActMst");

    const QStringList failures = run();
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();

    EXPECT_EQ(dumpRows(year(), "Select PrdEntId from PrdEnt where PrdEntId >= 900"), QStringList({"901"}));
    EXPECT_EQ(dumpRows(year(), "Select PrdEntDetId from PrdEntDet where PrdEntDetId < 9 order by 1"),
              QStringList({"1", "2", "5", "7", "8"}));
    EXPECT_EQ(count(year(), "Select Count(*) from SP where SPId = 50"), 0);
    EXPECT_EQ(dumpRows(year(), "Select File1Id from File1 where File1Id in (500, 700)"), QStringList({"700"}));
    EXPECT_EQ(dumpRows(year(), "Select File2Id from File2 where File2Id < 3"), QStringList({"2"}));
    // Counts cannot be negative, so a sum of 0 proves that both the header and its line are gone.
    EXPECT_EQ(count(year(), "Select Count(*) from SF1 where SF1Id = 600") + count(year(), "Select Count(*) from SF2 where SF1Id = 600"), 0);
    EXPECT_EQ(dumpRows(year(), "Select MdlDefMId from MdlsDefM where MdlDefMId < 4"), QStringList({"3"}));

    EXPECT_EQ(count(mst(), "Select Count(*) from ActGrpMst"), groups + 1);
    EXPECT_EQ(count(mst(), "Select Count(*) from ActMst"), accounts + 1);
    EXPECT_EQ(dumpRows(mst(), "Select ActGrpName, ActGrpType, ActGrpCode from ActGrpMst where ActGrpId = 24"),
              QStringList({"Duties & Taxes|LIAB|DT"}));
    EXPECT_EQ(dumpRows(mst(), "Select ActName, ActGrpId, ActUsrCode1 from ActMst where ActId = 27"),
              QStringList({"VAT|24|VAT"}));

    // 801 loses the blank before 92 and has cost centre -1 set to 1; 802 has kind '0' and becomes
    // 93.
    EXPECT_EQ(dumpRows(year(), "Select DocId, CostId from File1 where File1Id in (801, 802) order by 1"),
              QStringList({"92|1", "93|1"}));
    EXPECT_EQ(dumpRows(year(), "Select DocId, GdnId from SF1 where SF1Id = 803"), QStringList({"93|1"}));
    EXPECT_EQ(dumpRows(year(), "Select DocId from SP where SPId = 804"), QStringList({"93"}));
    EXPECT_EQ(dumpRows(year(), "Select PrdExt5 from SPDet where SpId = 804 order by SpDetId"), QStringList({"1", ""}));

    const QStringList before = snapshot();
    EXPECT_TRUE(run().isEmpty());
    // Compares against the repaired state, not the planted one: a repair that kept rewriting rows
    // to new values would show here.
    EXPECT_EQ(snapshot(), before);
}

// Document 1 has two links of engine 1, to vouchers 10 and 11, so it is reported and keeps its
// header, vouchers and links. Document 2 has a single link, to voucher 12, and all three rows go.
// The failure on the first must not end the loop or undo the second.
TEST_F(RepairsTest, EmptyDocumentWithTwoLinksOfOneEngineIsReportedAndTheNextOneStillGoes)
{
    exec("Insert into SP (SPId, NewId, OldId, DocId) values (1, 1, 1, 93), (2, 1, 1, 93)");
    exec("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (1, 20, 1, 1, 10), "
         "(2, 20, 1, 1, 11), (3, 2, 2, 1, 12)");
    exec("Insert into File1 (File1Id, DocId) values (10, '93'), (11, '93'), (12, '93')");
    const QStringList failures = utilities::repairEmptyDocs(year());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("document 1")) << failures[0].toStdString();
    EXPECT_EQ(dumpRows(year(), "Select SPId from SP"), QStringList({"1"}));
    EXPECT_EQ(dumpRows(year(), "Select File1Id from File1 order by 1"), QStringList({"10", "11"}));
    EXPECT_EQ(dumpRows(year(), "Select MdlDefMId from MdlsDefM order by 1"), QStringList({"1", "2"}));
}

TEST_F(RepairsTest, AColumnThatCannotBeSetIsNamedByItsDescriptionAndTheOthersAreStillSet)
{
    exec("Insert into SF1 (SF1Id, NewId, OldId, DocId, CostId, GdnId) values (1, 1, 1, 93, 0, 0)");
    exec("Insert into SP (SPId, NewId, OldId, DocId, CostId, GdnId) values (1, 1, 1, 93, -1, 0)");
    // Refuses only updates that name GdnId on SF1. A single statement setting both columns would
    // be refused whole, so the expected "1|0" requires the cost centre to be set by a statement of
    // its own.
    exec("Create trigger refuse before update of GdnId on SF1 begin select raise(abort, 'godown refused'); end");
    const QStringList failures = utilities::repairCostGdnIds(year());
    EXPECT_EQ(failures, QStringList({"(Updating data) godown refused"}));
    EXPECT_EQ(dumpRows(year(), "Select CostId, GdnId from SF1"), QStringList({"1|0"}));
    EXPECT_EQ(dumpRows(year(), "Select CostId, GdnId from SP"), QStringList({"1|1"}));
}

} // namespace

namespace {

// The default groups and accounts are added one by one: one that cannot be
// added is named, and every other missing one is still added.
TEST_F(RepairsTest, ADefaultAccountThatCannotBeAddedIsNamedAndTheOthersAreStillAdded)
{
    mst().execute("Delete from ActGrpMst where ActGrpId in (23, 24)");
    // The range includes both ends: seven accounts go, and with 26 refused by the trigger, six
    // must return.
    mst().execute("Delete from ActMst where ActId between 24 and 30");
    mst().execute("Create trigger refuse before insert on ActMst when NEW.ActId = 26 "
                  "begin select raise(abort, 'account refused'); end");
    const QStringList failures = utilities::repairDefaultAccounts(mst(), {ctx().gNewId, ctx().gYearId, 1, -1});
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].startsWith("(Updating accounts) account refused")) << failures[0].toStdString();
    // Asking for "is null" separately pins ActGrpExt as an empty string: the field prints blank
    // and the test beside it gives 0.
    EXPECT_EQ(dumpRows(mst(), "Select ActGrpId, ActGrpName, ActGrpType, ActGrpCode, ActGrpRes, MnGrpId, ActGrpExt, "
                              "ActGrpExt is null, UserId from ActGrpMst where ActGrpId in (23, 24) order by 1"),
              QStringList({"23|Salesmen|EMPY|SM01|0|0||0|0", "24|Duties & Taxes|LIAB|DT|0|0||0|0"}));
    // Accounts 27 and 28 point at group 24, which was deleted above as well, so both repairs must
    // work for these rows to have their group.
    EXPECT_EQ(dumpRows(mst(), "Select ActId, ActName, ActType, ActGrpId, ActUsrCode1, ActUsrCode2, Mstts, UserId "
                              "from ActMst where ActId between 24 and 30 order by 1"),
              QStringList({"24|Interest on Excise|EXPN|8|INT|0|0|-1", "25|Profit & Loss Account||0|PNL|0|0|-1",
                           "27|VAT||24|VAT|0|0|-1", "28|Excise||24|EX|0|0|-1", "29|TDS||8|TDS|0|0|-1",
                           "30|Patti Account||7|PATTI|0|0|-1"}));
    // A refused insert must not leave a transaction open, or later work on this connection would
    // land inside it.
    EXPECT_FALSE(mst().inTransaction());
}

} // namespace
