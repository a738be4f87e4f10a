// The item-document writer with the delivery challan's profile: the exact
// rows a challan writes (stock out, batch rows, one stock link, no voucher),
// a stored challan written again under its ids, the number check, and every
// refusal and failure leaving the year file as it was.

#include "itemdocs_fixture.h"

#include "services/itemdocs/reader.h"
#include "support/damaged_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::SaveResult;

constexpr qint64 Drops = 504;  // first unit Box, second Strip; 1 Box = 7 Strips; batch-controlled

// The filter on kind 95 leaves out the seeded purchase, SPId 1.
const QString kSP = "Select SPId, DocPref, DocNo, DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, File1Id, "
                    "LinkId, DCGRN, GdnId, CostId, FreightType, FreightVal, PONo, DispThrough from SP where DocId = 95";
const QString kSPDet = "Select SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, Qty1, Qty4, MRPRate, "
                       "RgEntNo, RgPgNo, PGdnId, PrdExt5 from SPDet order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, DocDate, PartyId, GdnId, CostId, UserId, SttsId from SF1";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, Qty1 from SF2 "
                     "order by SF2Id";
// The filter hides the seeded receipts, which are of kind 92, so an expected list holds only the
// rows the challan issued.
const QString kBatch = "Select PrdEntDetId, PrdEntId, GdnId, SpId, SpDetId, SF1Id, SF2Id, DocId, DocDate, DocPref, "
                       "DocNo, PrdQty, PrdRate, UnitId, Qty1, Rate1, Rate2, MRPRate, CostId from PrdEntDet "
                       "where DocId = 95 order by PrdEntDetId";
// MdlFrTrnId and MdlToTrnId carry the SPId, EngnFrTrnId and EngnToTrnId the SF1Id: 2 and 1 for the
// first challan saved.
const QString kLinks = "Select MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, "
                       "EngnEntType, EngnFrTrnId, EngnToTrnId from MdlsDefM order by MdlDefMId";

// Adds a batch product whose factor of 7 does not divide the challan's 12 strips, so rounded and
// unrounded base figures can be told apart. The save() here hides the fixture's: it uses the
// challan profile and leaves keyClashNotices alone.
class ChallanWriterTest : public ItemDocTest {
protected:
    void SetUp() override
    {
        ItemDocTest::SetUp();
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
                      "VALUES (504, 1, 'Drops', 2, 1, '1')");
        mst().execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (3, 1, 504, 2, 1, 7)");
        // Batch D1 as a purchase stores it (expiry as a date), received with selling rates.
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (9, 1, 504, 'D1', '2026-06-30')");
        // With the receipt at PrdEntDetId 90, the first batch row a challan writes is 91. The
        // selling rates 24 and 30 stand on this receipt only; the challan's line carries none, so
        // its own batch row is expected with 0 in both.
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                       "DocDate, PrdQty, UnitId, BasQty, Rate1, Rate2) "
                       "VALUES (90, 9, 1, 1, 1, 1, 92, 1, 0, '2024-04-10', 10, 2, 10, 24, 30)");
    }

    // Challan DC/1 of 1 June: a batch line in strips (a tax-included rate typed
    // as 3.00, 2.50 net), 10 and 2 free; a line without batches.
    static ItemDoc challan()
    {
        ItemDoc d;
        d.DocPref = "DC";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = 95;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "0";
        d.DcNo = "0";
        d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.IssTime = "0";
        d.STaxType = "6";
        d.PONo = "PO-7";
        d.DispThrough = "Road";
        d.FreightType = "1";
        d.FreightVal = 50;
        d.UserId = -1;
        itemdocs::ItemLine b = line(1, Drops, Strip, 10, 2, 3);
        // line() has put the typed 3.00 into both Qty4 and Rate; only Rate is lowered to the net
        // figure, and Qty4 keeps what was typed.
        b.Rate = 2.5;
        b.MRPRate = 4;
        b.PrdExt5 = "6";
        b.batchCtrl = true;
        b.PrdEntId = 9;
        b.RgEntNo = "D1";
        // The batch master holds this expiry as 2026-06-30. The line carries the other form, and
        // SPDet is expected to store it as the line has it.
        b.RgPgNo = "30/Jun/2026";
        d.lines.push_back(b);
        d.lines.push_back(line(2, Loose, Strip, 4, 0, 10));
        // The net adds up at the typed rates: 10 x 3.00 + 4 x 10.00 = 70. The 2 free strips add
        // nothing.
        d.netAmount = 70;
        return d;
    }

    // Without onClash the writer's handler stays unset; a test that passes one can count how often
    // the writer reports a clash.
    static SaveResult save(const ItemDoc& d, std::function<void()>* onClash = nullptr)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        if (onClash)
            w.onKeyClash = *onClash;
        return w.save(d, itemdocs::challanProfile());
    }
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
    // Holds row counts, not contents: it shows rows added or lost, while a test about changed
    // values has to query the columns as well.
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "PrdEnt", "File1", "File2", "MdlsDefM"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(
                       year().query(QStringLiteral("Select Count(*) from ") + QLatin1String(t)).field(0, 0).toInt());
        return out;
    }
};

TEST_F(ChallanWriterTest, WritesTheChallansRows)
{
    // rows maps a query to its expected result, so a case checks just the queries it names and can
    // vary one field without restating the whole challan.
    struct Case {
        const char* name;
        std::function<void(ItemDoc&)> change;
        std::map<QString, QStringList> rows;
    };
    // The batch line traced: 10 strips plus 2 free are 12, and 12 / 7 = 1.714 boxes, stored as
    // 1.71. The base rate of 21 is 7 times the typed 3.00; the net 2.50 would give 17.50. The
    // first unit of the second line is already Strip, so its 4 at 10 pass through unchanged.
    const std::vector<Case> cases{
        {"two lines",
         [](ItemDoc&) {},
         {{kSP, {"2|DC|1|95|100|10|6|2|10|1|0|0|0|1|1|1|50|PO-7|Road"}},
          // Quantity as typed, free quantity apart; the base figures in boxes, rounded here.
          {kSPDet, {"1|2|1|504|10|1|2.5|1.71|21|2|3|4|D1|30/Jun/2026|1|6", "2|2|2|501|4|1|10|4|10|0|10|0|||1|0"}},
          {kSF1, {"1|DC|1|95|2024-06-01|10|1|1|-1|1"}},
          // The stock line moves quantity and free quantity together.
          {kSF2, {"1|1|1|504|12|1|2.5|1.71|21|1|2", "2|1|2|501|4|1|10|4|10|1|0"}},
          // One batch row, for the batch line only; the rates the line gathered (none).
          {kBatch, {"91|9|1|2|1|1|1|95|2024-06-01|DC|1|12|2.5|1|0|0|0|4|1"}},
          {kLinks, {"1|20|1|2024-06-01|2|2|2|FY042003.MDB|1|1|1"}},
          {"Select Count(*) from File1", {"0"}},
          {"Select Count(*) from File2", {"0"}}}},
        {"party box naming another account",
         [](ItemDoc& d) { d.CNTId = Other; },
         {{kSF1, {"1|DC|1|95|2024-06-01|11|1|1|-1|1"}}}},
        {"neither freight type",
         [](ItemDoc& d) { d.FreightType.clear(); },
         {{"Select FreightType from SP where DocId = 95", {""}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // resetYear() does not fit here: it would delete PrdEnt 9 and receipt 90, and the
        // challan's batch line would have no batch to point to. The deletes below therefore go by
        // document kind and leave both receipts in place.
        year().execute("DELETE FROM SP WHERE SPId <> 1");
        for (const char* t : {"SPDet", "SF1", "SF2", "MdlsDefM"})
            year().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        year().execute("DELETE FROM PrdEntDet WHERE DocId = 95");
        ItemDoc d = challan();
        c.change(d);
        const SaveResult r = save(d);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        // Every case expects the same ids: the clean-up leaves SPId 1 as the highest in SP and
        // empties the line, stock and link tables.
        EXPECT_EQ(r.SPId, 2);
        // No voucher is written, so there is neither a File1 id nor an account to keep a bill-wise
        // item for.
        EXPECT_EQ(r.File1Id, 0);
        EXPECT_EQ(r.billwiseActId, 0);
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
    }
    // The batch row keeps its base figures unrounded.
    const db::Recordset rs = year().query("Select BasQty, BasRate from PrdEntDet where DocId = 95");
    // This reads the row of the last case, which is still stored because the loop cleans up before
    // a save and not after it. SPDet and SF2 hold 1.71 for the same 12 strips; the batch row must
    // keep 1.714285... so that balances do not drift by the rounding.
    EXPECT_NEAR(rs.field(0, 0).toDouble(), 12.0 / 7.0, 1e-12);
    EXPECT_NEAR(rs.field(0, 1).toDouble(), 21.0, 1e-9);
}

TEST_F(ChallanWriterTest, StoredChallanIsWrittenAgainUnderItsIdsWithItsLinesRewritten)
{
    const SaveResult first = save(challan());
    ASSERT_TRUE(first.ok());
    // Reading back fills the ids the writer needs to treat the document as stored; a fresh
    // challan() would be saved as a new one.
    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
    ASSERT_TRUE(stored);
    // The reader has to recover the batch id, since a line without the right PrdEntId is refused
    // on the next save.
    EXPECT_EQ(stored->lines[0].PrdEntId, 9);
    stored->lines[1].Qty = 6;
    stored->DocNo = 7;  // a stored challan keeps its number
    const SaveResult again = save(*stored);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    // The header, the stock entry and the stock link keep their ids, so whatever refers to them
    // still holds after the re-save.
    EXPECT_EQ(again.SPId, first.SPId);
    EXPECT_EQ(again.SF1Id, first.SF1Id);
    EXPECT_EQ(again.link2Id, first.link2Id);
    EXPECT_EQ(rows("Select SPId, DocNo from SP where DocId = 95"), QStringList{"2|1"});
    // Lines are replaced, not updated: 1 and 2 are gone, and the new rows continue at 3 and 4. The
    // number is still 1 although 7 was asked for.
    EXPECT_EQ(rows("Select SpDetId, SrNo, Qty from SPDet order by SpDetId"), (QStringList{"3|1|10", "4|2|6"}));
    EXPECT_EQ(rows("Select SF2Id, SF1Id, Qty from SF2 order by SF2Id"), (QStringList{"3|1|12", "4|1|6"}));
    // The batch row is rewritten too, and must point at the new line ids; the old SpDetId 1 and
    // SF2Id 1 no longer exist.
    EXPECT_EQ(rows("Select PrdEntDetId, SpDetId, SF2Id from PrdEntDet where DocId = 95"), QStringList{"92|3|3"});
    EXPECT_EQ(rows("Select MdlDefMId, EngnFrTrnId from MdlsDefM"), QStringList{"1|1"});
    EXPECT_EQ(rows("Select Count(*) from SF1"), QStringList{"1"});
}

TEST_F(ChallanWriterTest, TakenNumberBecomesTheNextOfTheChallansSeries)
{
    // Another challan holds DC/1 (prefix as typed in another case); a bill's DC/4 is another series.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) VALUES "
                   "(20, 1, 1, 95, 'dc ', 1, '2024-05-01'), (21, 1, 1, 93, 'DC', 4, '2024-05-01')");
    // The stored 'dc ' counts as the same series as "DC", so case and the trailing space do not
    // matter. The next number is 2 and not 5, because DC/4 belongs to kind 93.
    const SaveResult r = save(challan());
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.numberChanged);
    EXPECT_EQ(r.DocNo, 2);
    // SPId 22 follows the inserted 20 and 21. The changed number has to reach the header, the
    // stock entry and the batch row alike, or they would name different challans.
    EXPECT_EQ(rows("Select DocNo from SP where SPId = 22"), QStringList{"2"});
    EXPECT_EQ(rows("Select DocNo from SF1"), QStringList{"2"});
    EXPECT_EQ(rows("Select DocNo from PrdEntDet where DocId = 95"), QStringList{"2"});
}

TEST_F(ChallanWriterTest, RefusalsAndFailuresWriteNothing)
{
    // prepare may change the document, the year file or both. An empty message would match
    // anything, because the check only looks at how the text begins.
    struct FailureCase {
        const char* name;
        std::function<void(ItemDoc&)> prepare;
        SaveResult::Status status;
        QString message;  // the message begins with this
        QString title;
    };
    const std::vector<FailureCase> cases{
        {"stored challan deleted meanwhile",
         [](ItemDoc& d) {
             // An SPId marks the document as already stored, and the held ids are those a window
             // would have read with it. No row 40 exists, so the writer has to report the challan
             // as gone instead of inserting it anew.
             d.SPId = 40;
             d.heldSF1Id = d.heldLink2Id = 3;
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText, ""},
        {"batch of another product",
         [](ItemDoc& d) { d.lines[0].PrdEntId = 7; },
         SaveResult::Status::BatchNotFound,
         "Batch No. D1 of Drops is not found. Please select the batch again.", "Informative message"},
        {"failure after two lines",
         [](ItemDoc& d) {
             d.lines.push_back(line(3, Boxed, Box, 1, 0, 40));
             // The trigger fires on the third line only, when two lines are already inserted.
             // RAISE(ABORT) undoes just the failing statement, so the earlier rows disappear only
             // if the writer rolls its transaction back.
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full", "Informative message"},
        // Reported at once: a challan's save is not repeated.
        {"key clash",
         [](ItemDoc&) {
             // The trigger puts a row with the same SF2Id in place just before the real insert,
             // which then fails on the duplicate key. Any new id would meet the same clash, so a
             // writer that retried would show up in the notice count.
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SF2 "
                            "BEGIN INSERT INTO SF2 (SF2Id) VALUES (NEW.SF2Id); END");
         },
         SaveResult::Status::Failed, "(Saving): ", "Informative message"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case drops the trigger of the one before; otherwise its failure would cover the one
        // being tested.
        year().execute("DROP TRIGGER IF EXISTS fail");
        ItemDoc d = challan();
        c.prepare(d);
        // Taken after prepare, so that only what the save itself does can make a difference.
        const QStringList before = snapshot();
        int notices = 0;
        std::function<void()> onClash = [&notices] { ++notices; };
        const SaveResult r = save(d, &onClash);
        EXPECT_EQ(int(r.status), int(c.status));
        // Only the beginning is compared, because the clash text after "(Saving): " comes from
        // SQLite.
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(notices, 0);
        EXPECT_EQ(snapshot(), before);
        // A transaction left open would hold the write lock and draw the next case into it.
        EXPECT_FALSE(year().inTransaction());
    }
}

TEST_F(ChallanWriterTest, LockAndCommitFailuresGiveTheChallansMessages)
{
    const QString path = year().path();
    {
        db::Connection other(path);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. The lock
        // belongs to a connection, so a second one on the same file plays the other workstation.
        other.execute("BEGIN IMMEDIATE");
        db::Connection mine(path, 100);
        const SaveResult r = itemdocs::ItemDocWriter(mine, mst()).save(challan(), itemdocs::challanProfile());
        // Released before the checks, and the block closes both connections, so the save through
        // year() further down meets no lock.
        other.execute("ROLLBACK");
        EXPECT_EQ(int(r.status), int(SaveResult::Status::Busy));
        // The window's text alone.
        EXPECT_EQ(r.message, "Someone else on network is working on same bill OR same data. Please save this bill "
                             "after some time. ");
        EXPECT_EQ(r.title, "Help message - Save bill after some time");
        EXPECT_EQ(int(r.icon), int(SaveResult::Icon::Information));
    }
    // A constraint checked only at the commit refuses it.
    year().execute("CREATE TABLE Guard (SPId INTEGER REFERENCES SP (SPId) DEFERRABLE INITIALLY DEFERRED)");
    // No SP row has the id -1, so each stock line leaves a broken reference. Being deferred, it
    // lets every insert pass and is reported only by COMMIT.
    year().execute("CREATE TRIGGER guard AFTER INSERT ON SF2 BEGIN INSERT INTO Guard VALUES (-1); END");
    year().execute("PRAGMA foreign_keys = ON");
    const QStringList before = snapshot();
    const SaveResult r = save(challan());
    year().execute("PRAGMA foreign_keys = OFF");
    EXPECT_EQ(int(r.status), int(SaveResult::Status::Failed));
    EXPECT_EQ(r.message, "Data not saved, try saving later on\n");
    EXPECT_EQ(r.title, "Help message - Save bill after some time");
    EXPECT_EQ(snapshot(), before);
    // In SQLite a COMMIT refused by a deferred constraint leaves the transaction open, so the
    // writer has to roll back here as well.
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(ChallanWriterTest, DeleteRemovesEveryRowAndAFailedDeleteKeepsThem)
{
    // Holds the seeded rows only; the successful delete at the end has to bring the counts back to
    // exactly this.
    const QStringList before = snapshot();
    const SaveResult saved = save(challan());
    ASSERT_TRUE(saved.ok());
    const QStringList stored = snapshot();
    itemdocs::ItemDocWriter w(year(), mst());

    // The delete fails part way, at the stock lines, so whatever was deleted before them has to
    // come back. The same writer object is used again afterwards, which shows that a failed delete
    // does not spoil it.
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON SF2 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    const SaveResult failed = w.remove(saved.SPId, itemdocs::challanProfile());
    EXPECT_EQ(int(failed.status), int(SaveResult::Status::Failed));
    EXPECT_TRUE(failed.message.startsWith("Deleting ")) << failed.message.toStdString();
    EXPECT_EQ(failed.title, "Information Message");
    EXPECT_EQ(snapshot(), stored);
    EXPECT_FALSE(year().inTransaction());

    year().execute("DROP TRIGGER fail");
    ASSERT_TRUE(w.remove(saved.SPId, itemdocs::challanProfile()).ok());
    // The challan never made its batch: the batch and its receipt stay.
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(rows("Select PrdEntId from PrdEnt where PrdEntId = 9"), QStringList{"9"});
}

} // namespace
} // namespace vv::test

namespace vv::test {
namespace {

// What no window's box gives is refused before anything is written; what
// the boxes give at their longest is stored whole.
TEST_F(ChallanWriterTest, NumbersTextsAndDatesBeyondTheWindowsBoxesAreRefused)
{
    // 10 << 20 is 10,485,760 characters, far past both the limit of 20 for a prefix and that of
    // 32767 for other texts.
    const QString tenMegabytes(10 << 20, u'x');
    // The lambdas that use tenMegabytes capture it by reference, so it has to be declared before
    // this table and live as long. DueDays is text, which is why letters and 1e309, too large for
    // a double, can get as far as the writer.
    const struct {
        const char* name;
        std::function<void(ItemDoc&)> spoil;
        const char* message;
    } cases[] = {
        {"negative number", [](ItemDoc& d) { d.DocNo = -7; }, "Document number can not be negative."},
        {"due days of letters", [](ItemDoc& d) { d.DueDays = "abc"; },
         "Due days must be a whole number of days, at most 9999."},
        {"due days past any date", [](ItemDoc& d) { d.DueDays = "1e309"; },
         "Due days must be a whole number of days, at most 9999."},
        {"LR date of 2100", [](ItemDoc& d) { d.LRDate = QDate(2100, 1, 1); }, "LR date 01/Jan/2100 is out of range."},
        {"bill date of 1800", [](ItemDoc& d) { d.BillDate = QDate(1800, 3, 5); },
         "Bill date 05/Mar/1800 is out of range."},
        {"long narration", [&](ItemDoc& d) { d.DocRmk = tenMegabytes; }, "Narration can be at most 32767 characters."},
        {"long prefix", [&](ItemDoc& d) { d.DocPref = tenMegabytes; }, "Prefix can be at most 20 characters."},
        {"NUL in the narration", [](ItemDoc& d) { d.DocRmk = QString("by rail") + QChar(0) + "to Pune"; },
         "Narration holds a NUL character, which cannot be stored."},
        {"long batch number", [&](ItemDoc& d) { d.lines[0].RgEntNo = tenMegabytes; },
         "A text on the line of Drops can be at most 32767 characters."},
    };
    // The cases share one year file without a clean-up between them, which works because a refused
    // save adds no row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemDoc d = challan();
        c.spoil(d);
        const QStringList before = snapshot();
        const SaveResult r = save(d);
        EXPECT_EQ(int(r.status), int(SaveResult::Status::Refused));
        EXPECT_EQ(r.message.toStdString(), c.message);
        EXPECT_EQ(r.title, "Validation message");
        EXPECT_EQ(snapshot(), before);
    }
    // The other side of the limits: 20 characters, 32767 characters and 9999 days are the largest
    // values accepted. The lengths are read back from the database, so a shortened text would
    // show.
    ItemDoc d = challan();
    d.DocPref = QString(20, u'P');
    d.DocRmk = QString(32767, u'n');
    d.DueDays = "9999";
    ASSERT_TRUE(save(d).ok());
    EXPECT_EQ(rows("Select length(DocPref), length(DocRmk), DueDays from SP where length(DocPref) = 20"),
              QStringList{"20|32767|9999"});
}

// A year file that cannot be saved into for a reason waiting does not mend:
// the message says which file and what to do, and asks no later save.
TEST_F(ChallanWriterTest, AFileThatIsDamagedOrWasReplacedIsSaidInWordsWithoutAskingToWait)
{
    // Declared first and so destroyed last: the connection opened on the copy further down is
    // closed before the folder is removed. The damage is done to a copy because the fixture's own
    // year file has to stay whole.
    QTemporaryDir scratch;
    const QString copy = QDir(scratch.path()).filePath("T11.sdb");
    ASSERT_TRUE(QFile::copy(year().path(), copy));
    {
        db::Connection mine(copy);
        // A read before the damage makes the connection open the file and load its schema while
        // both are intact, so the error comes up in the save and not on opening.
        mine.query("select count(*) from SP");
        // A fatal assertion inside a helper returns only from that helper; the macro ends this
        // test too if the damage could not be done.
        ASSERT_NO_FATAL_FAILURE(test::damageTable(copy, "SF2"));
        const SaveResult r = itemdocs::ItemDocWriter(mine, mst()).save(challan(), itemdocs::challanProfile());
        EXPECT_EQ(int(r.status), int(SaveResult::Status::Failed));
        // 11 is SQLite's code SQLITE_CORRUPT.
        EXPECT_EQ(r.message.toStdString(), ("(Saving): The file '" + copy
                                            + "' is damaged (database disk image is malformed). Restore it from a "
                                              "backup. 11 SQLite")
                                               .toStdString());
    }
    // QFile::copy does not overwrite an existing file, so the damaged copy has to go first. Its
    // connection was closed with the block above.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(QFile::copy(year().path(), copy));
    db::Connection mine(copy);
    // The file must really be open before it is exchanged; a connection that had not yet read it
    // could simply open the new one.
    mine.query("select count(*) from SP");
    // A backup copied over the file while it is open.
    ASSERT_TRUE(QFile::copy(year().path(), copy + ".other"));
    // QFile::rename refuses a name that is taken, so the fallback removes the old file first. The
    // path then leads to a different file from the one the connection holds.
    ASSERT_TRUE(QFile::rename(copy + ".other", copy) || (QFile::remove(copy) && QFile::rename(copy + ".other", copy)));
    const SaveResult r = itemdocs::ItemDocWriter(mine, mst()).save(challan(), itemdocs::challanProfile());
    EXPECT_EQ(int(r.status), int(SaveResult::Status::Failed));
    // 1032 is SQLite's extended code SQLITE_READONLY_DBMOVED, 8 + 4 x 256: the database file was
    // moved from under its connection.
    EXPECT_EQ(r.message.toStdString(), ("(Saving): The file '" + copy
                                        + "' was replaced while the program had it open. Close the company and open "
                                          "it again. 1032 SQLite")
                                           .toStdString());
}

} // namespace
} // namespace vv::test
