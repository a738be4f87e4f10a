// The item-document writer with the trading challan's profiles: goods
// without batches out of the header's godown or out of each line's (no
// header godown then), the base figures in the first unit rounded to two
// decimals, one trading stock link, no batch rows and no voucher; a stored
// challan written again under its ids; a taken number; a failure part way.

#include "itemdocs_fixture.h"

#include "services/itemdocs/reader.h"

#include <functional>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;

// Stores challans through the writer and compares the resulting rows, as text with the fields
// joined by bars, with literal expectations. The tests start from challan(), alter it where
// needed, store it with save() and read the tables back with rows(); the failure test compares the
// table counts of snapshot() instead. The detail and stock queries filter on no document, so their
// expected lists hold only while those tables contain a single challan.
const QString kSP = "Select DocPref, DocNo, DocId, GdnId, CNTId, Grp2Id, Act2Id, STaxType, RoundUp, UpStk, File1Id "
                    "from SP where DocId = 10";
const QString kSPDet = "Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, MRPRate from SPDet "
                       "order by SrNo";
const QString kSF1 = "Select DocPrefix, DocNo, DocId, GdnId, PartyId from SF1";
const QString kSF2 = "Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 order by SrNo";
// The two ids are compared inside the query, so a correct link reads 1|1 whatever ids the save
// gave out. The SF1 subselect has no filter and needs exactly one stock entry to be meaningful.
const QString kLinks = "Select MdlId, EngnId, MdlFrTrnId = (Select SPId from SP where DocId = 10), "
                       "EngnFrTrnId = (Select SF1Id from SF1) from MdlsDefM";

class TradingChallanWriterTest : public ItemDocTest {
protected:
    // Challan T/1 of 1 June from the back godown: 5 strips of the boxed syrup
    // at 3.10 (a box is 12 strips), 4 strips of the loose tablets at 10.00.
    static ItemDoc challan()
    {
        ItemDoc d;
        d.DocPref = "T";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 2;
        d.CostId = 1;
        d.DocId = 10;
        d.DocDate = QDate(2024, 6, 1);
        // The opposite account is not set here: the 6 and 2 expected in Grp2Id and Act2Id come out
        // of the save.
        d.Act1Id = Party;
        d.DueDays = "0";
        d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.RoundUp = -0.5;
        d.UserId = -1;
        itemdocs::ItemLine a = line(1, Boxed, Strip, 5, 0, 3.1);
        itemdocs::ItemLine b = line(2, Loose, Strip, 4, 0, 10);
        a.PrdExt5 = b.PrdExt5 = QString();
        a.PGdnId = b.PGdnId = 2;
        d.lines = {a, b};
        // 5 x 3.10 + 4 x 10.00 = 55.50, less the 0.50 of RoundUp.
        d.netAmount = 55;
        return d;
    }
    static itemdocs::SaveResult save(const ItemDoc& d, bool perLine)
    {
        return itemdocs::ItemDocWriter(year(), mst()).save(d, itemdocs::tradingChallanProfile(perLine));
    }
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
    // Counts rows per table, so it notices rows added or removed but not a value changed in place.
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "File1", "File2", "MdlsDefM"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(
                       year().query(QStringLiteral("Select Count(*) from ") + QLatin1String(t)).field(0, 0).toInt());
        return out;
    }
};

TEST_F(TradingChallanWriterTest, WritesTheChallansRows)
{
    struct Case {
        const char* name;
        bool perLine;
        std::function<void(ItemDoc&)> change;
        // Query text mapped to the rows it must return. An empty field shows as two bars together,
        // as STaxType does before -0.5.
        std::map<QString, QStringList> rows;
    };
    const std::vector<Case> cases{
        {"header godown",
         false,
         [](ItemDoc&) {},
         {{kSP, {"T|1|10|2|0|6|2||-0.5|1|0"}},
          // 5 strips are 0.4167 boxes and 3.10 a strip 37.20 a box: the base figures rounded.
          {kSPDet, {"1|502|5|1|3.1|0.42|37.2|2|0", "2|501|4|1|10|4|10|2|0"}},
          {kSF1, {"T|1|10|2|10"}},
          {kSF2, {"1|502|5|1|3.1|0.42|37.2|2", "2|501|4|1|10|4|10|2"}},
          {kLinks, {"2|2|1|1"}}}},
        {"a godown per line",
         true,
         [](ItemDoc& d) {
             // The zero must reach both SP and SF1, while godowns 1 and 3 appear only on the
             // lines.
             d.GdnId = 0;
             d.lines[0].PGdnId = 1;
             d.lines[1].PGdnId = 3;
         },
         {{kSP, {"T|1|10|0|0|6|2||-0.5|1|0"}},
          {kSPDet, {"1|502|5|1|3.1|0.42|37.2|1|0", "2|501|4|1|10|4|10|3|0"}},
          {kSF1, {"T|1|10|0|10"}},
          {kSF2, {"1|502|5|1|3.1|0.42|37.2|1", "2|501|4|1|10|4|10|3"}},
          {kLinks, {"2|2|1|1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one database, so the previous challan goes first; otherwise its number
        // would be taken and its lines would show up in the unfiltered queries. PrdEntDet is left
        // alone because the fixture's receipt is counted below.
        year().execute("DELETE FROM SP WHERE DocId = 10");
        for (const char* t : {"SPDet", "SF1", "SF2", "MdlsDefM"})
            year().execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        ItemDoc d = challan();
        c.change(d);
        const itemdocs::SaveResult r = save(d, c.perLine);
        ASSERT_EQ(r.status, itemdocs::SaveResult::Status::Saved) << r.message.toStdString();
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
        // No batch rows (the fixture's receipt alone), no voucher.
        EXPECT_EQ(rows("Select count(*) from PrdEntDet"), QStringList{"1"});
        EXPECT_EQ(rows("Select count(*) from File1"), QStringList{"0"});
    }
}

TEST_F(TradingChallanWriterTest, ASavedChallanWrittenAgainKeepsItsIdsAndNumber)
{
    const itemdocs::SaveResult first = save(challan(), false);
    ASSERT_EQ(first.status, itemdocs::SaveResult::Status::Saved);
    // SF1's prefix and number are kept beside the ids, so the changed DocNo below would show up in
    // the comparison too. Line ids are left out.
    const QStringList ids = rows("Select SPId from SP where DocId = 10") + rows("Select SF1Id, DocPrefix, DocNo from SF1")
                            + rows("Select MdlDefMId from MdlsDefM");
    // The second save needs the document as read back, since challan() carries no SPId.
    std::optional<ItemDoc> again = itemdocs::readDocument(year(), mst(), first.SPId, 2);
    ASSERT_TRUE(again);
    again->lines.pop_back();
    // 12 strips make exactly one box, so the base quantity becomes 1 while the base rate stays
    // 37.20.
    again->lines[0].Qty = 12;
    again->DocNo = 7;  // a stored challan keeps its number
    ASSERT_EQ(save(*again, false).status, itemdocs::SaveResult::Status::Saved);
    EXPECT_EQ(rows("Select SPId from SP where DocId = 10") + rows("Select SF1Id, DocPrefix, DocNo from SF1")
                  + rows("Select MdlDefMId from MdlsDefM"),
              ids);
    EXPECT_EQ(rows(kSF2), QStringList{"1|502|12|1|3.1|1|37.2|2"});
}

TEST_F(TradingChallanWriterTest, ATakenNumberTakesTheNextFree)
{
    // 't ' with number 1 collides with T/1 despite its case and blank. The highest challan number
    // under the prefix is 3, so the save takes 4 and leaves the gap at 2; the 9 belongs to another
    // DocId and does not count.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo) VALUES (40, 1, 1, 10, 't ', 1), "
                   "(41, 1, 1, 10, 'T', 3), (42, 1, 1, 95, 'T', 9)");
    const itemdocs::SaveResult r = save(challan(), false);
    ASSERT_EQ(r.status, itemdocs::SaveResult::Status::Saved);
    EXPECT_EQ(rows("Select DocNo from SP where SPId = " + QString::number(r.SPId)), QStringList{"4"});
    EXPECT_EQ(rows("Select DocNo from SF1"), QStringList{"4"});
}

TEST_F(TradingChallanWriterTest, AFailurePartWayLeavesNothing)
{
    const QStringList before = snapshot();
    // The trigger lets the first line's stock row pass and stops the second. ABORT undoes only the
    // failing statement and keeps the transaction open, so the earlier rows vanish only if the
    // writer rolls back itself.
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SF2 WHEN NEW.SrNo = 2 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const itemdocs::SaveResult r = save(challan(), true);
    EXPECT_NE(r.status, itemdocs::SaveResult::Status::Saved);
    EXPECT_TRUE(r.message.contains("disk is full")) << r.message.toStdString();
    EXPECT_EQ(snapshot(), before);
    // A transaction left open would keep the connection from beginning the next save.
    EXPECT_FALSE(year().inTransaction());
}

} // namespace
} // namespace vv::test
