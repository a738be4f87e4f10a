// The item-document writer with the trading bill's and the quotation's
// profiles: the exact rows of a credit, a cash, a "Don't Update Stock" and a
// per-line-godown bill (free quantity in Qty3, added into the base and the
// stock quantity), the voucher and the two trading links; a stored bill
// written again under its ids; a party change and a bill shrunk below its
// receipts inside the save; a taken number; a bill deleted meanwhile; a
// failure part way. The quotation: its header, lines and terms, no postings,
// an edit under new line and term ids, a delete with its terms.

#include "itemdocs_fixture.h"

#include "services/itemdocs/reader.h"

#include <functional>
#include <map>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::SaveResult;

const QString kSP = "Select DocPref, DocNo, DocId, GdnId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, DCGRN, "
                    "File1Id = ifnull((Select max(File1Id) from File1), 0) from SP where DocId = 7";
const QString kSPDet = "Select SrNo, PrdId, Qty, UnitId, Rate, Qty1, Qty3, BasQty, BasRate, PGdnId, PrdExt5 from SPDet "
                       "order by SrNo";
const QString kSF1 = "Select DocPrefix, DocNo, DocId, GdnId, PartyId from SF1";
const QString kSF2 = "Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 order by SrNo";
const QString kFile1 = "Select DocPref, DocNo, DocId, GrpId, ActId, ActEffect, DocAmt from File1";
const QString kFile2 = "Select GrpId, ActId, ActEffect, Amt, ACostId from File2";
const QString kLinks = "Select MdlId, EngnId, EngnFrTrnId from MdlsDefM order by EngnId";

class TradingWriterTest : public ItemDocTest {
protected:
    // Credit bill "TB"/1 of 1 June from the main godown: 5 strips of the loose
    // tablets at 10.00 with 2 free, 6 strips of the boxed syrup (a box is 12
    // strips) at 3.10; net 68.60.
    static ItemDoc bill()
    {
        ItemDoc d;
        d.DocPref = "TB";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = 7;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "30";
        d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.UserId = -1;
        d.STaxType = "1";
        itemdocs::ItemLine a = line(1, Loose, Strip, 5, 0, 10);
        a.Qty3 = 2;
        itemdocs::ItemLine b = line(2, Boxed, Strip, 6, 0, 3.1);
        d.lines = {a, b};
        d.netAmount = 68.6;
        return d;
    }
    static SaveResult save(const ItemDoc& d, bool perLine = false)
    {
        return itemdocs::ItemDocWriter(year(), mst()).save(d, itemdocs::tradingProfile(perLine));
    }
    static SaveResult remove(qint64 id) { return itemdocs::ItemDocWriter(year(), mst()).remove(id, itemdocs::tradingProfile()); }
    static std::optional<ItemDoc> stored(qint64 id) { return itemdocs::readDocument(year(), mst(), id, 2); }
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "File1", "File2", "MdlsDefM", "AgA1", "SPTerm"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(count(QLatin1String(t)));
        return out;
    }
};

TEST_F(TradingWriterTest, WritesTheBillsRowsForEachWayOfSelling)
{
    struct Case {
        const char* name;
        bool perLine;
        std::function<void(ItemDoc&)> change;
        std::map<QString, QStringList> rows;
        qint64 billwiseAct;
    };
    const std::vector<Case> cases{
        {"credit, free quantity and a second unit",
         false,
         [](ItemDoc&) {},
         {{kSP, {"TB|1|7|1|100|10|6|2|10|1|0|1"}},
          // 5 + 2 free strips leave the stock; 6 strips are half a box at 37.20.
          {kSPDet, {"1|501|5|1|10|0|2|7|10|1|0", "2|502|6|1|3.1|0|0|0.5|37.2|1|0"}},
          {kSF1, {"TB|1|7|1|10"}},
          {kSF2, {"1|501|7|1|10|7|10|1", "2|502|6|1|3.1|0.5|37.2|1"}},
          {kFile1, {"TB|1|7|100|10|1|68.6"}},
          {kFile2, {"6|2|2|68.6|1"}},
          {kLinks, {"2|1|1", "2|2|1"}}},
         Party},
        {"cash",
         false,
         [](ItemDoc& d) { d.Act1Id = 1; },
         {{kSP, {"TB|1|7|1|2|1|6|2|10|1|0|1"}},
          {kSF1, {"TB|1|7|1|10"}},
          {kFile1, {"TB|1|7|2|1|1|68.6"}},
          {kFile2, {"6|2|2|68.6|1"}},
          {kLinks, {"2|1|1", "2|2|1"}}},
         0},
        {"don't update stock",
         false,
         [](ItemDoc& d) { d.UpStk = "2"; },
         {{kSP, {"TB|1|7|1|100|10|6|2|10|2|0|1"}},
          {kSPDet, {"1|501|5|1|10|0|2|7|10|1|0", "2|502|6|1|3.1|0|0|0.5|37.2|1|0"}},
          {kSF1, {}},
          {kSF2, {}},
          {kFile1, {"TB|1|7|100|10|1|68.6"}},
          {kLinks, {"2|1|1", "2|2|0"}}},
         Party},
        {"a godown per line, made from a challan",
         true,
         [](ItemDoc& d) {
             d.GdnId = 0;
             d.STaxType.clear();
             d.DCGRN = 55;
             for (itemdocs::ItemLine& l : d.lines)
                 l.Qty3 = 0, l.PrdExt5.clear();
             d.lines[0].PGdnId = 2;
             d.lines[1].PGdnId = 3;
         },
         {{kSP, {"TB|1|7|0|100|10|6|2|10|1|55|1"}},
          {kSPDet, {"1|501|5|1|10|0|0|5|10|2|", "2|502|6|1|3.1|0|0|0.5|37.2|3|"}},
          {kSF1, {"TB|1|7|0|10"}},
          {kSF2, {"1|501|5|1|10|5|10|2", "2|502|6|1|3.1|0.5|37.2|3"}},
          {kLinks, {"2|1|1", "2|2|1"}}},
         Party},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        ItemDoc d = bill();
        c.change(d);
        const SaveResult r = save(d, c.perLine);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
        EXPECT_EQ(r.billwiseActId, c.billwiseAct);
        EXPECT_EQ(count("PrdEntDet"), 1);  // the fixture's receipt alone: no batch rows
    }
}

TEST_F(TradingWriterTest, AStoredBillWrittenAgainKeepsItsIdsAndNumber)
{
    const SaveResult first = save(bill());
    ASSERT_TRUE(first.ok());
    const QString ids = "Select (Select SPId from SP where DocId = 7), (Select group_concat(SF1Id) from SF1), "
                        "(Select group_concat(File1Id || DocNo) from File1), (Select group_concat(MdlDefMId) from MdlsDefM), "
                        "(Select group_concat(File2Id) from File2)";
    const QStringList before = rows(ids);
    std::optional<ItemDoc> again = stored(first.SPId);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->heldSF1Id, first.SF1Id);
    again->DocNo = 9;  // a stored bill keeps its number
    again->lines.pop_back();
    again->netAmount = 50;
    ASSERT_TRUE(save(*again).ok());
    EXPECT_EQ(rows(ids), before);
    EXPECT_EQ(rows("Select DocNo from SP where DocId = 7"), QStringList{"1"});
    EXPECT_EQ(rows(kSF2), QStringList{"1|501|7|1|10|7|10|1"});
    EXPECT_EQ(rows("Select DocAmt from File1"), QStringList{"50"});
    // Ticked at an edit, "Don't Update Stock" takes the stock rows away; the link points to 0.
    again = stored(first.SPId);
    again->UpStk = "2";
    ASSERT_TRUE(save(*again).ok());
    EXPECT_EQ(count("SF1") + count("SF2"), 0);
    EXPECT_EQ(rows("Select EngnFrTrnId from MdlsDefM where EngnId = 2"), QStringList{"0"});
}

TEST_F(TradingWriterTest, BillWiseWorkWithoutTheUserRunsInsideTheSave)
{
    const SaveResult first = save(bill());
    ASSERT_TRUE(first.ok());
    // A receipt adjusted 60.00 against the bill's item of 68.60.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 7, 'TB', 1, '2024-06-01', 10, '1', 68.6), "
                   "(2, 1, 1, 1, 4, 'R', 1, '2024-06-05', 10, '2', 60)");
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, "
                   "ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 4, 'R', 1, '2024-06-05', 10, '2', 60, 60)");
    std::optional<ItemDoc> edited = stored(first.SPId);
    edited->lines.pop_back();
    edited->netAmount = 50;
    const SaveResult shrunk = save(*edited);
    ASSERT_TRUE(shrunk.ok()) << shrunk.message.toStdString();
    EXPECT_TRUE(shrunk.billwiseShrunk);
    EXPECT_EQ(rows("Select DocAmt from AgA1 where AgA1Id = 1"), QStringList{"50"});
    EXPECT_EQ(rows("Select AdjAmt from AgA2 where AgA1Id = 1"), QStringList{"50"});

    // Another party: the former party's item goes in the same save.
    std::optional<ItemDoc> moved = stored(first.SPId);
    EXPECT_EQ(moved->formerAct1Id, Party);
    moved->Act1Id = moved->CNTId = Other;
    const SaveResult r = save(*moved);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(count("AgA1 where DocId = 7"), 0);
    EXPECT_EQ(r.billwiseActId, Other);
    EXPECT_TRUE(r.billwiseEdited);
}

TEST_F(TradingWriterTest, NumberTakenDeletedMeanwhileAndFailuresPartWay)
{
    // Another workstation took TB 1 (a prefix differing in case and blanks counts).
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo) VALUES (40, 1, 1, 7, ' tb', 1), "
                   "(41, 1, 1, 10, 'TB', 8)");
    const SaveResult r = save(bill());
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.numberChanged);
    EXPECT_EQ(r.DocNo, 2);
    EXPECT_EQ(rows("Select DocNo from SF1 union all Select DocNo from File1"), (QStringList{"2", "2"}));

    // Deleted by another workstation while shown here: refused, nothing written.
    std::optional<ItemDoc> shown = stored(r.SPId);
    ASSERT_TRUE(remove(r.SPId).ok());
    QStringList before = snapshot();
    const SaveResult gone = save(*shown);
    EXPECT_EQ(gone.status, SaveResult::Status::Deleted);
    EXPECT_EQ(gone.message, itemdocs::kGoneText);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(remove(r.SPId).status, SaveResult::Status::Deleted);

    // A statement failing after two lines leaves nothing.
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON File1 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const SaveResult failed = save(bill());
    EXPECT_EQ(failed.status, SaveResult::Status::Failed);
    EXPECT_TRUE(failed.message.contains("disk is full")) << failed.message.toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(year().inTransaction());
    year().execute("DROP TRIGGER fail");

    // A failing delete keeps every row.
    const SaveResult kept = save(bill());
    ASSERT_TRUE(kept.ok());
    before = snapshot();
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON File1 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    EXPECT_FALSE(remove(kept.SPId).ok());
    EXPECT_EQ(snapshot(), before);
    year().execute("DROP TRIGGER fail");
    ASSERT_TRUE(remove(kept.SPId).ok());
    EXPECT_EQ(count("SP where DocId = 7 and SPId <> 40") + count("SPDet") + count("SF1") + count("SF2") + count("File1")
                  + count("File2") + count("MdlsDefM"),
              0);
}

// ---- The quotation ----

ItemDoc quotation()
{
    ItemDoc d;
    d.DocPref = "Q";
    d.DocNo = 1;
    d.NewId = 1;
    d.OldId = 1;
    d.DocId = 77;
    d.DocDate = QDate(2024, 6, 3);
    d.Act1Id = 10;
    d.BillNo = "REF-9";
    d.BillDate = QDate(2024, 6, 2);
    d.DocRmk = "Offer";
    d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 3);
    d.UserId = -1;
    itemdocs::ItemLine a;
    a.SrNo = 1;
    a.PrdId = 502;
    a.UnitId = 1;
    a.Qty = 3;
    a.Rate = 33.33;
    d.lines = {a};
    d.terms = {{4, "30 days"}, {2, "Ex 'godown'"}};
    return d;
}

TEST_F(TradingWriterTest, AQuotationKeepsItsLinesAndTermsAndPostsNothing)
{
    itemdocs::ItemDocWriter w(year(), mst());
    const SaveResult r = w.save(quotation(), itemdocs::quotationProfile());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rows("Select DocPref, DocNo, DocId, GdnId, Grp1Id, Act1Id, Grp2Id, Act2Id, BillNo, BillDate, DocRmk, UpStk, "
                   "File1Id, DCGRN from SP where DocId = 77"),
              QStringList{"Q|1|77|0|100|10|6|2|REF-9|2024-06-02|Offer|1|0|0"});
    // Rate and quantity in the strip; the base figures in the box (3 strips = 0.25 box at 399.96).
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, Qty3, PGdnId from SPDet"),
              QStringList{"1|502|3|1|33.33|0.25|399.96|0|0"});
    EXPECT_EQ(rows("Select SPTermId, SPId = " + QString::number(r.SPId) + ", TermId, TermVal from SPTerm order by SPTermId"),
              (QStringList{"1|1|4|30 days", "2|1|2|Ex 'godown'"}));
    EXPECT_EQ(count("SF1") + count("SF2") + count("File1") + count("File2") + count("MdlsDefM"), 0);

    std::optional<ItemDoc> shown = itemdocs::readDocument(year(), mst(), r.SPId, 2);
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->terms.size(), 2u);
    EXPECT_EQ(shown->terms[1].TermVal, "Ex 'godown'");
    // An edit keeps the SPId and number; lines and terms come back under new ids.
    shown->DocNo = 5;
    shown->terms.pop_back();
    ASSERT_TRUE(w.save(*shown, itemdocs::quotationProfile()).ok());
    EXPECT_EQ(rows("Select SPId = " + QString::number(r.SPId) + ", DocNo from SP where DocId = 77"), QStringList{"1|1"});
    EXPECT_EQ(rows("Select SpDetId from SPDet"), QStringList{"2"});
    EXPECT_EQ(rows("Select SPTermId, TermId from SPTerm"), QStringList{"3|4"});

    // A failing term leaves the stored quotation as it was.
    const QStringList before = rows("Select * from SPDet") + rows("Select * from SPTerm");
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPTerm BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    EXPECT_FALSE(w.save(*itemdocs::readDocument(year(), mst(), r.SPId, 2), itemdocs::quotationProfile()).ok());
    EXPECT_EQ(rows("Select * from SPDet") + rows("Select * from SPTerm"), before);
    year().execute("DROP TRIGGER fail");

    ASSERT_TRUE(w.remove(r.SPId, itemdocs::quotationProfile()).ok());
    EXPECT_EQ(count("SP where DocId = 77") + count("SPDet") + count("SPTerm"), 0);
}

} // namespace
} // namespace vv::test
