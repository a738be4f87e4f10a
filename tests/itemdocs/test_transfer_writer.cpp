// The item-document writer with the transfer's two profiles: the exact rows
// a pair of out (191) and in (192) documents writes in one transaction, a
// stored pair written again under its ids, the shared number, the bill-wise
// work inside the save, and every failure and concurrent change leaving
// neither document half written.

#include "itemdocs_fixture.h"

#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"

#include <functional>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::PairResult;
using itemdocs::SaveResult;

const QString kSP = "Select SPId, DocPref, DocNo, DocId, GdnId, CostId, Act1Id, Grp1Id, Act2Id, Grp2Id, CNTId, "
                    "FreightType, File1Id, UpStk from SP where DocId in (191, 192) order by SPId";
const QString kSPDet = "Select SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, Disc2Rate, "
                       "Disc2Val, ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt5, PGdnId from SPDet order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, GdnId, CostId, PartyId from SF1 order by SF1Id";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, BasQty, PGdnId from SF2 order by SF2Id";
const QString kBatch = "Select PrdEntDetId, PrdEntId, GdnId, CostId, SpId, SpDetId, SF1Id, SF2Id, DocId, PrdQty, "
                       "PrdRate, UnitId, round(BasQty, 6), Rate1, Rate2, MRPRate from PrdEntDet "
                       "where DocId in (191, 192) order by PrdEntDetId";
const QString kFile1 = "Select File1Id, DocPref, DocNo, DocId, ActId, GrpId, ActEffect, DocAmt, CostId from File1 "
                       "order by File1Id";
const QString kFile2 = "Select File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId from File2 order by File2Id";
const QString kLinks = "Select MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM order by MdlDefMId";

class TransferWriterTest : public ItemDocTest {
protected:
    // Transfer T/1 of 1 June from godown 1, cost centre 1, Ramesh Stores to
    // godown 2, cost centre 2, Kiran Medicals: 7 strips of batch B1 at 2.50
    // with a tax of 0.88, and 5 strips of the boxed syrup at 3.10.
    static ItemDoc outDoc()
    {
        ItemDoc d;
        d.DocPref = "T";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.DocId = 191;
        d.DocDate = QDate(2024, 6, 1);
        d.GdnId = 1;
        d.CostId = 1;
        d.Act1Id = Party;
        d.CNTId = 0;
        d.FreightType = "1";
        d.UserId = -1;
        itemdocs::ItemLine b = line(1, Batched, Strip, 7, 0, 2.5);
        b.Qty4 = 0;
        b.MRPRate = 2.5;
        b.Disc2Rate = 2;
        b.Disc2Val = 2.5;
        b.Rate1 = 2;
        b.Rate2 = 2.5;
        b.ExRate = 5;
        b.ExPUnit = 0.88;
        b.PrdExt5 = "1";
        b.batchCtrl = true;
        b.PrdEntId = 7;
        b.RgEntNo = "B1";
        b.RgPgNo = "30/Jun/2026";
        d.lines.push_back(b);
        itemdocs::ItemLine plain = line(2, Boxed, Strip, 5, 0, 3.1);
        plain.Qty4 = 0;
        d.lines.push_back(plain);
        d.netAmount = 33.88;
        return d;
    }
    static ItemDoc inDoc(const ItemDoc& out)
    {
        ItemDoc d = out;
        d.DocId = 192;
        d.GdnId = 2;
        d.CostId = 2;
        d.Act1Id = Other;
        for (itemdocs::ItemLine& l : d.lines)
            l.PGdnId = 2;
        return d;
    }
    static PairResult savePair(const ItemDoc& out, const ItemDoc& in)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.savePair(out, in, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
    }
    static SaveResult removePair(qint64 outId, qint64 inId)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.removePair(outId, inId, itemdocs::transferOutProfile(), itemdocs::transferInProfile());
    }
    // The stored pair as the window reads it back.
    static std::pair<ItemDoc, ItemDoc> stored(const PairResult& r)
    {
        return {*itemdocs::readDocument(year(), mst(), r.out.SPId), *itemdocs::readDocument(year(), mst(), r.in.SPId)};
    }
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "PrdEnt", "File1", "File2", "MdlsDefM", "AgA1",
                              "AgA2"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(count(QLatin1String(t)));
        return out;
    }
    static double balance(int godown)
    {
        return BalQty(&year(), 1, 1, 1, 7, QDate(2025, 3, 31), godown, 1, 0, "CL")
               + BalQty(&year(), 2, 1, 1, 7, QDate(2025, 3, 31), godown, 1, 0, "CL")
               - BalQty(&year(), 3, 1, 1, 7, QDate(2025, 3, 31), godown, 1, 0, "CL");
    }
};

TEST_F(TransferWriterTest, APairWritesBothDocumentsRowByRow)
{
    const ItemDoc out = outDoc();
    const PairResult r = savePair(out, inDoc(out));
    ASSERT_TRUE(r.ok()) << r.out.message.toStdString();
    EXPECT_EQ(r.out.SPId, 2);
    EXPECT_EQ(r.in.SPId, 3);
    const std::map<QString, QStringList> expected{
        // Each side's godown, cost centre and account; the sales and the purchase account opposite.
        {kSP, {"2|T|1|191|1|1|10|100|2|6|0|1|1|1", "3|T|1|192|2|2|11|100|3|7|0|1|2|1"}},
        // Stockist and retail rates in Disc2Rate/Disc2Val, tax in ExRate/ExPUnit, base figures rounded.
        {kSPDet,
         {"1|2|1|503|7|1|2.5|0.58|30|2.5|2|2.5|5|0.88|B1|30/Jun/2026|1|1", "2|2|2|502|5|1|3.1|0.42|37.2|0|0|0|0|0|||0|1",
          "3|3|1|503|7|1|2.5|0.58|30|2.5|2|2.5|5|0.88|B1|30/Jun/2026|1|2", "4|3|2|502|5|1|3.1|0.42|37.2|0|0|0|0|0|||0|2"}},
        // The stock entry's party is the side's account.
        {kSF1, {"1|T|1|191|1|1|10", "2|T|1|192|2|2|11"}},
        {kSF2, {"1|1|1|503|7|1|0.58|1", "2|1|2|502|5|1|0.42|1", "3|2|1|503|7|1|0.58|2", "4|2|2|502|5|1|0.42|2"}},
        // One batch on both sides, in each side's godown, the line's rates, the base quantity unrounded.
        {kBatch,
         {"2|7|1|1|2|1|1|1|191|7|2.5|1|0.583333|2|2.5|2.5", "3|7|2|2|3|3|2|3|192|7|2.5|1|0.583333|2|2.5|2.5"}},
        {kFile1, {"1|T|1|191|10|100|1|33.88|1", "2|T|1|192|11|100|2|33.88|2"}},
        {kFile2, {"1|1|6|2|2|33.88|1", "2|2|7|3|1|33.88|2"}},
        {kLinks, {"1|20|2|1|1", "2|20|2|2|1", "3|20|3|1|2", "4|20|3|2|2"}},
    };
    for (const auto& [sql, want] : expected)
        EXPECT_EQ(rows(sql), want) << sql.toStdString();
    // The batch left the From godown and arrived in the To godown.
    EXPECT_NEAR(balance(1), 10 - 7.0 / 12, 1e-9);
    EXPECT_NEAR(balance(2), 7.0 / 12, 1e-9);
    // Both sides' accounts take part in bill-wise adjustment after the commit.
    EXPECT_EQ(r.out.billwiseActId, Party);
    EXPECT_EQ(r.in.billwiseActId, Other);
}

TEST_F(TransferWriterTest, ATakenNumberGivesBothDocumentsTheNextOne)
{
    ItemDoc first = outDoc();
    ASSERT_TRUE(savePair(first, inDoc(first)).ok());
    // Another in document under T/2 does not move the pair's number: only out documents count.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) "
                   "VALUES (40, 1, 1, 192, 'T', 2, '2024-06-01')");
    const PairResult r = savePair(first, inDoc(first));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.out.numberChanged);
    EXPECT_EQ(r.out.DocNo, 2);
    EXPECT_EQ(r.in.DocNo, 2);
    EXPECT_EQ(rows("Select DocId, DocNo from SP where SPId > 40 order by SPId"), (QStringList{"191|2", "192|2"}));
}

TEST_F(TransferWriterTest, AResaveKeepsEveryIdOfBothAndMovesTheAccountsItem)
{
    const ItemDoc out = outDoc();
    const PairResult first = savePair(out, inDoc(out));
    ASSERT_TRUE(first.ok());
    // The adjustment dialogs stored each side's item.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 191, 'T', 1, '2024-06-01', 10, '1', 33.88), "
                   "(2, 1, 1, 1, 192, 'T', 1, '2024-06-01', 11, '2', 33.88)");
    const QStringList ids = rows("Select SPId, File1Id from SP where DocId in (191, 192) order by SPId")
                            + rows("Select SF1Id from SF1 order by SF1Id") + rows(kLinks);
    auto [o, i] = stored(first);
    // The From account changes to the cash account, which keeps no items.
    o.Act1Id = 1;
    o.lines[1].Qty = 6;
    i.lines[1].Qty = 6;
    o.netAmount = i.netAmount = 36.98;
    const PairResult again = savePair(o, i);
    ASSERT_TRUE(again.ok()) << again.out.message.toStdString();
    EXPECT_EQ(again.out.SPId, first.out.SPId);
    EXPECT_EQ(again.in.SPId, first.in.SPId);
    EXPECT_EQ(rows("Select SPId, File1Id from SP where DocId in (191, 192) order by SPId")
                  + rows("Select SF1Id from SF1 order by SF1Id") + rows(kLinks),
              ids);
    // The former From account's item went inside the save; the To side's stays for its dialog.
    EXPECT_EQ(rows("Select AgA1Id, ActId from AgA1"), QStringList{"2|11"});
    EXPECT_EQ(again.out.billwiseActId, 0);
    EXPECT_EQ(again.in.billwiseActId, Other);
    EXPECT_TRUE(again.in.billwiseEdited);
    EXPECT_EQ(rows("Select Qty from SPDet where SrNo = 2 order by SpDetId"), (QStringList{"6", "6"}));
    EXPECT_EQ(count("SPDet"), 4);
    EXPECT_EQ(rows("Select ActId, DocAmt from File1 order by File1Id"), (QStringList{"1|36.98", "11|36.98"}));
}

// A failure part way, or a document another workstation took away, leaves
// both documents as they were.
TEST_F(TransferWriterTest, NothingOfThePairIsWrittenWhenEitherSideFails)
{
    struct Case {
        const char* name;
        bool storedFirst;
        std::function<void(ItemDoc& out, ItemDoc& in)> meanwhile;
        SaveResult::Status status;
        QString message;
    };
    const std::vector<Case> cases{
        {"the in side's voucher insert fails", false,
         [](ItemDoc&, ItemDoc&) {
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON File1 WHEN NEW.DocId = '192' "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, QString()},
        {"a re-save whose in voucher insert fails", true,
         [](ItemDoc&, ItemDoc& in) {
             year().execute("DELETE FROM File1 WHERE DocId = '192'");
             in.heldFile1Id = 0;
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON File1 WHEN NEW.DocId = '192' "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, QString()},
        {"another workstation deleted the in document", true,
         [](ItemDoc&, ItemDoc& in) {
             db::Connection other(year().path());
             other.execute("DELETE FROM SP WHERE SPId = ?", {in.SPId});
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText},
        {"another workstation deleted the out document", true,
         [](ItemDoc& out, ItemDoc&) {
             db::Connection other(year().path());
             other.execute("DELETE FROM SP WHERE SPId = ?", {out.SPId});
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText},
        {"an out document without its in document", true,
         [](ItemDoc&, ItemDoc& in) { in.SPId = 0; }, SaveResult::Status::Deleted, itemdocs::kGoneText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        ItemDoc out = outDoc(), in = inDoc(out);
        if (c.storedFirst) {
            const PairResult first = savePair(out, in);
            ASSERT_TRUE(first.ok());
            std::tie(out, in) = stored(first);
            out.lines[0].Qty = in.lines[0].Qty = 3;
        }
        c.meanwhile(out, in);
        const QStringList before = snapshot();
        const QStringList lines = rows(kSPDet);
        const PairResult r = savePair(out, in);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(int(r.out.status), int(c.status));
        EXPECT_EQ(int(r.in.status), int(c.status));
        if (!c.message.isEmpty())
            EXPECT_EQ(r.out.message, c.message);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(rows(kSPDet), lines);
        EXPECT_FALSE(year().inTransaction());
    }
}

TEST_F(TransferWriterTest, ABatchNotThatProductsIsRefusedOnEitherSide)
{
    ItemDoc out = outDoc();
    ItemDoc in = inDoc(out);
    in.lines[0].PrdEntId = 99;
    const QStringList before = snapshot();
    const PairResult r = savePair(out, in);
    EXPECT_EQ(int(r.out.status), int(SaveResult::Status::BatchNotFound));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TransferWriterTest, DeleteRemovesEveryRowOfBothAndReopensOtherDocumentsAdjustments)
{
    const QStringList empty = snapshot();
    const ItemDoc out = outDoc();
    const PairResult saved = savePair(out, inDoc(out));
    ASSERT_TRUE(saved.ok());
    // A payment of 20.00 adjusted against the out document's item.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 191, 'T', 1, '2024-06-01', 10, '1', 33.88), "
                   "(2, 1, 1, 1, 192, 'T', 1, '2024-06-01', 11, '2', 33.88)");
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, "
                   "ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 5, 'P', 3, '2024-06-05', 10, '2', 20, 20)");
    const QStringList stored = snapshot();

    // A failure on the in side's voucher lines rolls the whole delete back.
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON File2 WHEN OLD.File1Id = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    const SaveResult failed = removePair(saved.out.SPId, saved.in.SPId);
    EXPECT_EQ(int(failed.status), int(SaveResult::Status::Failed));
    EXPECT_EQ(snapshot(), stored);
    EXPECT_FALSE(year().inTransaction());
    year().execute("DROP TRIGGER fail");

    const SaveResult r = removePair(saved.out.SPId, saved.in.SPId);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    // The payment's adjustment is an open item of the payment again.
    EXPECT_EQ(rows("Select DocId, DocPref, DocNo, ActId, DocAmt from AgA1"), QStringList{"5|P|3|10|20"});
    EXPECT_EQ(count("AgA2"), 0);
    QStringList now = snapshot();
    now.replace(now.indexOf("AgA1 1"), "AgA1 0");
    EXPECT_EQ(now, empty);
    EXPECT_NEAR(balance(1), 10, 1e-9);

    // Deleted meanwhile by another workstation: the message, nothing else.
    EXPECT_EQ(int(removePair(saved.out.SPId, saved.in.SPId).status), int(SaveResult::Status::Deleted));
}

} // namespace
} // namespace vv::test
