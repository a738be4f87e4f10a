// The item-document writer with the sales profile: the exact rows a save
// writes, a save of a stored bill in place, and every refusal and failure
// leaving the year file as it was.

#include "itemdocs_fixture.h"

#include "common/editguard.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/reader.h"

#include <sqlite3.h>

#include <functional>
#include <limits>
#include <map>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::SaveResult;

const QString kSP = "Select SPId, DocPref, DocNo, DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, File1Id, "
                    "FreightType from SP where DocId = 93 order by SPId";
const QString kSPDet = "Select SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, Qty1, Qty4, RgEntNo, "
                       "RgPgNo, PGdnId from SPDet order by SpDetId";
const QString kSF1 = "Select SF1Id, DocPrefix, DocNo, DocId, DocDate, PartyId, GdnId, CostId, UserId, SttsId from SF1";
const QString kSF2 = "Select SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, Qty1 from SF2 "
                     "order by SF2Id";
const QString kBatch = "Select PrdEntDetId, PrdEntId, GdnId, SpId, SpDetId, SF1Id, SF2Id, DocId, DocDate, DocPref, "
                       "DocNo, PrdQty, PrdRate, UnitId, Rate1, Rate2, CostId from PrdEntDet where DocId = 93";
const QString kFile1 = "Select File1Id, DocPref, DocNo, DocId, GrpId, ActId, ActEffect, DocAmt, CostId from File1";
const QString kFile2 = "Select File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId from File2";
const QString kLinks = "Select MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlFrTrnId, MdlToTrnId, EngnId, EngnDat, "
                       "EngnEntType, EngnFrTrnId, EngnToTrnId from MdlsDefM order by MdlDefMId";

const QStringList kCreditLines{"1|2|1|501|5|1|10|6|10|1|10|||1", "2|2|2|502|5|1|3.1|0.42|37.2|0|3.1|||1",
                               "3|2|3|503|7|1|2.5|0.58|30|0|2.5|B1|30/Jun/2026|1"};
const QStringList kCreditStock{"1|1|1|501|6|1|10|6|10|1|1", "2|1|2|502|5|1|3.1|0.42|37.2|1|0",
                               "3|1|3|503|7|1|2.5|0.58|30|1|0"};

struct SavedCase {
    const char* name;
    std::function<void(ItemDoc&)> change;
    std::map<QString, QStringList> rows;
    qint64 billwiseAct;
};

class ItemDocWriterTest : public ItemDocTest {};

TEST_F(ItemDocWriterTest, WritesTheRowsOfEachKindOfBill)
{
    const std::vector<SavedCase> cases{
        {"credit bill of three lines",
         [](ItemDoc&) {},
         {{kSP, {"2|S|5|93|100|10|6|2|10|1|1|"}},
          {kSPDet, kCreditLines},
          {kSF1, {"1|S|5|93|2024-06-01|10|1|1|-1|1"}},
          {kSF2, kCreditStock},
          {kBatch, {"2|7|1|2|3|1|3|93|2024-06-01|S|5|7|2.5|1|2|2.5|1"}},
          {kFile1, {"1|S|5|93|100|10|1|83|1"}},
          {kFile2, {"1|1|6|2|2|83|1"}},
          {kLinks, {"1|20|1|2024-06-01|2|2|1|FY042003.MDB|1|1|1", "2|20|1|2024-06-01|2|2|2|FY042003.MDB|1|1|1"}}},
         Party},
        {"cash bill",
         [](ItemDoc& d) { d.Act1Id = 1; },
         {{kSP, {"2|S|5|93|2|1|6|2|10|1|1|"}},
          {kSF1, {"1|S|5|93|2024-06-01|10|1|1|-1|1"}},
          {kFile1, {"1|S|5|93|2|1|1|83|1"}},
          {kFile2, {"1|1|6|2|2|83|1"}}},
         0},
        {"Don't Update Stock",
         [](ItemDoc& d) { d.UpStk = "2"; },
         {{kSP, {"2|S|5|93|100|10|6|2|10|2|1|"}},
          {kSPDet, kCreditLines},
          {kSF1, {}},
          {kSF2, {}},
          {kBatch, {"2|7|1|2|3|0|0|93|2024-06-01|S|5|7|2.5|1|2|2.5|1"}},
          {kLinks, {"1|20|1|2024-06-01|2|2|1|FY042003.MDB|1|1|1", "2|20|1|2024-06-01|2|2|2|FY042003.MDB|1|0|0"}}},
         Party},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        keyClashNotices = 0;
        ItemDoc d = creditBill();
        c.change(d);
        const SaveResult r = save(d);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(r.SPId, 2);
        EXPECT_EQ(r.DocNo, 5);
        EXPECT_FALSE(r.numberChanged);
        EXPECT_EQ(r.billwiseActId, c.billwiseAct);
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
    }
}

TEST_F(ItemDocWriterTest, BatchMovementKeepsBaseValuesUnrounded)
{
    ASSERT_TRUE(save(creditBill()).ok());
    const db::Recordset rs = year().query("Select BasQty, BasRate from PrdEntDet where DocId = 93");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_DOUBLE_EQ(rs.field(0, 0).toDouble(), 7.0 / 12.0);
    EXPECT_DOUBLE_EQ(rs.field(0, 1).toDouble(), 30.0);
}

TEST_F(ItemDocWriterTest, TakenNumberBecomesTheNextOfItsSeries)
{
    // The series is company, year, kind and the prefix trimmed and upper-cased.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) VALUES "
                   "(20, 1, 1, 93, 'DC', 5, '2024-05-01'), (21, 1, 1, 93, 'Dc ', 9, '2024-05-02'), "
                   "(22, 1, 1, 210, 'DC', 40, '2024-05-02'), (23, 1, 1, 93, 'DX', 70, '2024-05-02')");
    ItemDoc d = creditBill();
    d.DocPref = " dc ";
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.numberChanged);
    EXPECT_EQ(r.DocNo, 10);
    EXPECT_EQ(rows("Select DocPref, DocNo from SP where SPId = 24"), QStringList{" dc |10"});
    EXPECT_EQ(rows("Select DocPrefix, DocNo from SF1"), QStringList{" dc |10"});

    // A free number is kept as typed.
    ItemDoc e = creditBill();
    e.DocPref = "dc";
    e.DocNo = 6;
    const SaveResult s = save(e);
    EXPECT_FALSE(s.numberChanged);
    EXPECT_EQ(s.DocNo, 6);
}

TEST_F(ItemDocWriterTest, NumberCheckIsServedByTheIndex)
{
    const db::Recordset plan = year().query(
        "EXPLAIN QUERY PLAN Select SPId from SP where NewId = ? and OldId = ? and DocId = ? "
        "and upper(trim(DocPref)) = upper(trim(?)) and DocNo = ? limit 1",
        {1, 1, 93, "S", 5});
    QStringList details;
    for (size_t i = 0; i < plan.size(); ++i)
        details << plan.field(i, 3).toString();
    EXPECT_TRUE(details.join(' ').contains("idx_SP_NewId_OldId_DocId_UDocPref_DocNo"))
        << details.join(' ').toStdString();
}

TEST_F(ItemDocWriterTest, StoredBillIsSavedAgainUnderItsIds)
{
    // A challan taken into the bill on its second line.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, LinkId) "
                   "VALUES (30, 1, 1, 95, 'C', 1, '2024-05-20', 0)");
    ItemDoc d = creditBill();
    d.lines[1].LnkTrnId = 30;
    d.lines[1].LnkDocNo = "C1 ";
    const SaveResult first = save(d);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(rows("Select LinkId from SP where SPId = 30"), QStringList{"31"});

    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
    ASSERT_TRUE(stored);
    stored->lines.erase(stored->lines.begin() + 1);  // the challan line goes
    stored->lines[0].Qty = 8;
    stored->netAmount = 97.5;
    const SaveResult again = save(*stored);
    ASSERT_TRUE(again.ok()) << again.message.toStdString();
    EXPECT_EQ(again.SPId, first.SPId);
    EXPECT_EQ(again.SF1Id, first.SF1Id);
    EXPECT_EQ(again.File1Id, first.File1Id);
    EXPECT_EQ(again.link1Id, first.link1Id);
    EXPECT_EQ(again.link2Id, first.link2Id);
    EXPECT_EQ(rows("Select LinkId from SP where SPId = 30"), QStringList{"0"});
    EXPECT_EQ(rows("Select SrNo, Qty, BasQty from SPDet where SpId = 31 order by SrNo"),
              (QStringList{"1|8|9", "3|7|0.58"}));
    EXPECT_EQ(rows("Select SF1Id, SrNo, Qty from SF2 order by SrNo"), (QStringList{"1|1|9", "1|3|7"}));
    EXPECT_EQ(count("PrdEntDet where DocId = 93"), 1);
    EXPECT_EQ(rows("Select File1Id, DocAmt from File1"), QStringList{"1|97.5"});
    EXPECT_EQ(rows("Select Amt from File2"), QStringList{"97.5"});
    EXPECT_EQ(count("MdlsDefM"), 2);
    EXPECT_EQ(count("SP where DocId = 93"), 1);

    // Ticked "Don't Update Stock": the stock entry and its lines go, the link points to 0.
    stored = itemdocs::readDocument(year(), mst(), first.SPId);
    stored->UpStk = "2";
    ASSERT_TRUE(save(*stored).ok());
    EXPECT_EQ(count("SF1"), 0);
    EXPECT_EQ(count("SF2"), 0);
    EXPECT_EQ(rows("Select EngnFrTrnId from MdlsDefM where EngnId = 2"), QStringList{"0"});
    // Unticked again: a new stock entry under the next id.
    stored = itemdocs::readDocument(year(), mst(), first.SPId);
    stored->UpStk = "1";
    const SaveResult back = save(*stored);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(rows("Select SF1Id from SF1"), QStringList{"1"});
    EXPECT_EQ(rows("Select EngnFrTrnId from MdlsDefM where EngnId = 2"), QStringList{"1"});
    EXPECT_EQ(count("SF2 where SF1Id = 1"), 2);
}

TEST_F(ItemDocWriterTest, ChangedPartyLosesTheBillsItemInsideTheSave)
{
    const SaveResult first = save(creditBill());
    ASSERT_TRUE(first.ok());
    // The item the adjustment dialog stored for the first party.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 93, 'S', 5, '2024-06-01', 10, '1', 83)");
    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
    stored->Act1Id = Other;
    stored->CNTId = Other;
    const SaveResult r = save(*stored);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(count("AgA1"), 0);
    EXPECT_EQ(r.billwiseActId, Other);
    EXPECT_TRUE(r.billwiseEdited);
}

TEST_F(ItemDocWriterTest, BillWhoseAmountFellBelowItsAdjustmentsShrinksInsideTheSave)
{
    const SaveResult first = save(creditBill());
    ASSERT_TRUE(first.ok());
    // A receipt adjusted 80.00 against the bill's item of 83.00.
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 93, 'S', 5, '2024-06-01', 10, '1', 83), "
                   "(2, 1, 1, 1, 4, 'R', 1, '2024-06-05', 10, '2', 80)");
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, "
                   "ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 4, 'R', 1, '2024-06-05', 10, '2', 80, 80)");
    std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
    stored->netAmount = 50;
    const SaveResult r = save(*stored);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_TRUE(r.billwiseShrunk);
    EXPECT_EQ(rows("Select DocAmt from AgA1 where AgA1Id = 1"), QStringList{"50"});
    EXPECT_EQ(rows("Select AdjAmt from AgA2 where AgA1Id = 1"), QStringList{"50"});
}

// ---- Refusals and failures: nothing of the bill is left behind ----

QStringList snapshot()
{
    QStringList out;
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "File1", "File2", "MdlsDefM", "AgA1", "AgA2"})
        out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(
                   ctx().gCnYear->query(QStringLiteral("Select Count(*) from ") + QLatin1String(t)).field(0, 0).toInt());
    return out;
}

// Answers 1 on its first call only: a clash forced once by a trigger.
void clashOnce(sqlite3_context* ctx, int, sqlite3_value**)
{
    static int calls = 0;
    sqlite3_result_int(ctx, calls++ == 0 ? 1 : 0);
}

TEST_F(ItemDocWriterTest, KeyClashIsRepeatedOnceWithIdsReadAgain)
{
    sqlite3_create_function_v2(year().handle(), "clash_once", 0, SQLITE_UTF8, nullptr, clashOnce, nullptr, nullptr,
                               nullptr);
    // Another workstation's line under the id this save reads, once.
    year().execute("CREATE TRIGGER clash BEFORE INSERT ON SPDet WHEN clash_once() "
                   "BEGIN INSERT INTO SPDet (SpDetId) VALUES (NEW.SpDetId); END");
    const SaveResult r = save(creditBill());
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(r.keyClashes, 1);
    EXPECT_EQ(keyClashNotices, 1);
    EXPECT_EQ(rows(kSPDet), kCreditLines);
    EXPECT_EQ(rows(kSF2), kCreditStock);
    EXPECT_EQ(count("SP where DocId = 93"), 1);
}

struct FailureCase {
    const char* name;
    std::function<void(ItemDoc&)> prepare;
    SaveResult::Status status;
    QString message;  // the message begins with this
    QString title;
    int notices;
};

TEST_F(ItemDocWriterTest, RefusalsAndFailuresWriteNothing)
{
    const std::vector<FailureCase> cases{
        {"stored bill deleted meanwhile",
         [](ItemDoc& d) {
             d.SPId = 40;
             d.heldSF1Id = d.heldFile1Id = d.heldLink1Id = d.heldLink2Id = 3;
             d.formerAct1Id = Party;
         },
         SaveResult::Status::Deleted, itemdocs::kGoneText, "", 0},
        {"batch of another product",
         [](ItemDoc& d) {
             year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (8, 1, 502, 'B1', '')");
             d.lines[2].PrdEntId = 8;
         },
         SaveResult::Status::BatchNotFound,
         "Batch No. B1 of Batched Caps is not found. Please select the batch again.", "Informative message", 0},
        {"batch line without a batch",
         [](ItemDoc& d) { d.lines[2].PrdEntId = 0; },
         SaveResult::Status::BatchNotFound,
         "Batch No. B1 of Batched Caps is not found. Please select the batch again.", "Informative message", 0},
        {"failure after two lines",
         [](ItemDoc&) {
             year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet WHEN NEW.SrNo = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
         },
         SaveResult::Status::Failed, "(Saving): disk is full", "Informative message", 0},
        {"key clash on the repeat too",
         [](ItemDoc&) {
             year().execute("CREATE TRIGGER clash BEFORE INSERT ON SF2 "
                            "BEGIN INSERT INTO SF2 (SF2Id) VALUES (NEW.SF2Id); END");
         },
         SaveResult::Status::Failed, "(Saving): ", "Informative message", 1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        keyClashNotices = 0;
        ItemDoc d = creditBill();
        c.prepare(d);
        const QStringList before = snapshot();
        const SaveResult r = save(d);
        EXPECT_EQ(int(r.status), int(c.status));
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(keyClashNotices, c.notices);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(mst().query("Select Count(*) from PrtyWRate").field(0, 0).toInt(), 0);
    }
}

// ---- A batch line's rates ----

struct ReceiptCase {
    const char* name;
    const char* rows;   // more movements of batch B1: "PrdEntDetId, NewId, OldId, GdnId, LocId, DocId, DocDate,
                        // UnitId, Rate1, Rate2", beside its receipt of 10 April (boxes at 24.00 / 30.00)
    const char* rates;  // the sale's batch row, per strip: "Rate1|Rate2"
};

// A batch line of the bill of 1 June takes its rates from the batch's latest
// receipt in the bill's godown up to the bill's date, per unit of the line;
// of one day's receipts the one of the highest rates. Sales and returns, and
// receipts of another godown, location, company or year, are passed over.
TEST_F(ItemDocWriterTest, ABatchLineTakesTheRatesOfTheLatestReceiptInItsGodownUpToItsDate)
{
    const ReceiptCase cases[] = {
        {"only the first receipt", "", "2|2.5"},
        {"a later receipt of another kind", "(20, 1, 1, 1, 1, 94, '2024-05-20', 2, 36, 48)", "3|4"},
        {"a receipt on the bill's day, with its time", "(20, 1, 1, 1, 1, 92, '2024-06-01 10:30', 2, 48, 60)", "4|5"},
        {"a receipt after the bill's day", "(20, 1, 1, 1, 1, 92, '2024-06-02', 2, 60, 72)", "2|2.5"},
        {"a receipt in strips", "(20, 1, 1, 1, 1, 117, '2024-05-20', 1, 3.3, 4.4)", "3.3|4.4"},
        {"receipts of one day", "(20, 1, 1, 1, 1, 92, '2024-05-20', 2, 36, 60), (21, 1, 1, 1, 1, 92, '2024-05-20', 2, 48, 36)",
         "4|3"},
        {"sales and a return after the receipt",
         "(20, 1, 1, 1, 1, 93, '2024-05-20', 2, 99, 99), (21, 1, 1, 1, 1, 95, '2024-05-25', 2, 98, 98), "
         "(22, 1, 1, 1, 1, 93, '2024-06-01', 2, 97, 97)",
         "2|2.5"},
        {"a receipt in another godown", "(20, 1, 1, 2, 1, 92, '2024-05-20', 2, 36, 48)", "2|2.5"},
        {"a receipt of another location, company and year",
         "(20, 1, 1, 1, 2, 92, '2024-05-20', 2, 36, 48), (21, 2, 1, 1, 1, 92, '2024-05-21', 2, 36, 48), "
         "(22, 1, 2, 1, 1, 92, '2024-05-22', 2, 36, 48)",
         "2|2.5"},
    };
    for (const ReceiptCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        if (*c.rows)
            year().execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, NewId, OldId, GdnId, LocId, DocId, DocDate, "
                                          "UnitId, Rate1, Rate2) VALUES ")
                           + QString::fromLatin1(c.rows));
        year().execute("UPDATE PrdEntDet SET PrdEntId = 7 WHERE PrdEntDetId >= 20");
        const SaveResult r = save(creditBill());
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(rows(QStringLiteral("Select Rate1, Rate2 from PrdEntDet where SpId = %1 and DocId = 93").arg(r.SPId)),
                  QStringList{QString::fromLatin1(c.rates)});
    }
}

// ---- What no window can store: refused before anything is written ----

struct RefusalCase {
    const char* name;
    std::function<void(ItemDoc&, itemdocs::DocProfile&)> change;
    QString message;  // "" where the save goes through
};

TEST_F(ItemDocWriterTest, WhatNoWindowCanStoreIsRefusedWithItsMessage)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // A stock voucher: no party, no voucher, no bill-wise item.
    const auto stockVoucher = [](itemdocs::DocProfile& p) {
        p.hasParty = false;
        p.postsVoucher = false;
        p.billwise = false;
    };
    const std::vector<RefusalCase> cases{
        {"no lines", [](ItemDoc& d, auto&) { d.lines.clear(); }, "Please select at least one product."},
        {"dated the day before the year", [](ItemDoc& d, auto&) { d.DocDate = QDate(2024, 3, 31); },
         "Date is out of financial year"},
        {"dated in a later year", [](ItemDoc& d, auto&) { d.DocDate = QDate(2030, 6, 1); },
         "Date is out of financial year"},
        {"no date", [](ItemDoc& d, auto&) { d.DocDate = QDate(); }, "Date is out of financial year"},
        {"party not in the masters", [](ItemDoc& d, auto&) { d.Act1Id = d.CNTId = 99; },
         "Party not found in the master."},
        {"cash bill whose party is not in the masters", [](ItemDoc& d, auto&) { d.Act1Id = 1; d.CNTId = 99; },
         "Party not found in the master."},
        {"no party", [](ItemDoc& d, auto&) { d.Act1Id = d.CNTId = 0; }, "Party not found in the master."},
        {"godown not in the masters", [](ItemDoc& d, auto&) { d.GdnId = 9; }, "Godown not found in the master."},
        {"no godown", [](ItemDoc& d, auto&) { d.GdnId = 0; }, "Godown not found in the master."},
        {"product not in the masters", [](ItemDoc& d, auto&) { d.lines[1].PrdId = 999; },
         "Product of line 2 not found in the master."},
        {"unit not in the masters", [](ItemDoc& d, auto&) { d.lines[0].UnitId = 7; },
         "Unit of Loose Tabs not found in the master."},
        {"stock line's godown not in the masters", [](ItemDoc& d, auto&) { d.lines[2].PGdnId = 9; },
         "Godown of Batched Caps not found in the master."},
        {"quantity past a lakh crore", [](ItemDoc& d, auto&) { d.lines[0].Qty = 2e12; },
         "The quantity of Loose Tabs is too large."},
        {"free quantity not a number", [](ItemDoc& d, auto&) { d.lines[1].Qty1 = nan; },
         "The quantity of Boxed Syrup is not a number."},
        {"rate infinite", [](ItemDoc& d, auto&) { d.lines[0].Rate = inf; }, "The rate of Loose Tabs is not a number."},
        {"typed rate far below zero", [](ItemDoc& d, auto&) { d.lines[2].Qty4 = -2e12; },
         "The rate of Batched Caps is too large."},
        {"line discount too large", [](ItemDoc& d, auto&) { d.lines[0].Disc1Val = 1e13; },
         "An amount on the line of Loose Tabs is too large."},
        {"net of 23 digits", [](ItemDoc& d, auto&) { d.netAmount = 12345678901234567890123.0; },
         "The net amount of the bill is too large."},
        {"bill's tax not a number", [](ItemDoc& d, auto&) { d.STaxVal = nan; },
         "An amount of the bill is not a number."},
        {"bill's discount rate too large", [](ItemDoc& d, auto&) { d.DiscRate = 5e12; },
         "A rate of the bill is too large."},
        // Below 0: no kind stores it (a negative free issue puts goods into stock).
        {"quantity below 0", [](ItemDoc& d, auto&) { d.lines[0].Qty = -5; },
         "The quantity of Loose Tabs can not be negative."},
        {"2 issued with 5 free taken back", [](ItemDoc& d, auto&) { d.lines[1].Qty = 2; d.lines[1].Qty1 = -5; },
         "The free quantity of Boxed Syrup can not be negative."},
        {"rate below 0", [](ItemDoc& d, auto&) { d.lines[0].Rate = -19.2; },
         "The rate of Loose Tabs can not be negative."},
        {"typed rate below 0", [](ItemDoc& d, auto&) { d.lines[2].Qty4 = -350; },
         "The rate of Batched Caps can not be negative."},
        // What may be stored.
        {"a discount below 0 (a bill that takes one)", [](ItemDoc& d, auto&) { d.lines[0].Disc1Rate = -5; }, ""},
        {"figures at the limit, first day of the year",
         [](ItemDoc& d, auto&) {
             d.DocDate = QDate(2024, 4, 1);
             d.netAmount = 1e12;
             d.lines[0].Qty = 1e12;
             d.lines[0].Disc1Val = -1e12;
         },
         ""},
        {"last day of the year", [](ItemDoc& d, auto&) { d.DocDate = QDate(2025, 3, 31); }, ""},
        {"stock voucher without a party",
         [&](ItemDoc& d, itemdocs::DocProfile& p) {
             stockVoucher(p);
             d.Act1Id = d.CNTId = 0;
         },
         ""},
        {"stock voucher naming a party not in the masters",
         [&](ItemDoc& d, itemdocs::DocProfile& p) {
             stockVoucher(p);
             d.Act1Id = d.CNTId = 99;
         },
         "Party not found in the master."},
        {"a kind stored without lines",
         [](ItemDoc& d, itemdocs::DocProfile& p) {
             p.needsLines = false;
             d.lines.clear();
         },
         ""},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        ItemDoc d = creditBill();
        itemdocs::DocProfile profile = itemdocs::salesProfile(93);
        c.change(d, profile);
        const QStringList before = snapshot();
        const SaveResult r = itemdocs::ItemDocWriter(year(), mst()).save(d, profile);
        EXPECT_FALSE(year().inTransaction());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_EQ(count("SP where DocId = 93"), 1);
            continue;
        }
        EXPECT_EQ(int(r.status), int(SaveResult::Status::Refused));
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.title, "Validation message");
        EXPECT_EQ(snapshot(), before);
    }
}

// The locked period June 2024 for the test's length, and the user back as it was.
struct LockedJune {
    LockedJune() : user(ctx().gUserId) { setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30)); }
    ~LockedJune()
    {
        setLockedPeriod(QDate(1900, 1, 1), QDate(1900, 1, 1));
        ctx().gUserId = user;
    }
    int user;
};
const QString kLockedJune = "Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024";

// The writer's last line of defence: whoever is not the super user writes
// nothing dated inside the locked period, and changes or deletes no stored
// document dated inside it, whatever a window let through.
TEST_F(ItemDocWriterTest, TheLockedPeriodHoldsEveryUserButTheSuperUser)
{
    enum class Act { SaveNew, Edit, Delete };
    struct Case {
        const char* name;
        int user;
        Act act;
        QDate stored;  // the bill the super user stored before (Edit, Delete)
        QDate dated;   // the date saved under (SaveNew, Edit)
        bool refused;
    } cases[] = {
        {"a clerk's new bill inside", 5, Act::SaveNew, {}, QDate(2024, 6, 15), true},
        {"a clerk's new bill on the last day", 5, Act::SaveNew, {}, QDate(2024, 6, 30), true},
        {"a clerk's new bill the day after", 5, Act::SaveNew, {}, QDate(2024, 7, 1), false},
        {"nobody logged in", 0, Act::SaveNew, {}, QDate(2024, 6, 15), true},
        {"the super user's new bill inside", -1, Act::SaveNew, {}, QDate(2024, 6, 15), false},
        {"a clerk moving a stored bill out", 5, Act::Edit, QDate(2024, 6, 15), QDate(2024, 7, 1), true},
        {"a clerk moving a bill in", 5, Act::Edit, QDate(2024, 7, 1), QDate(2024, 6, 15), true},
        {"a clerk editing outside", 5, Act::Edit, QDate(2024, 7, 1), QDate(2024, 7, 2), false},
        {"the super user editing inside", -1, Act::Edit, QDate(2024, 6, 15), QDate(2024, 6, 16), false},
        {"a clerk deleting inside", 5, Act::Delete, QDate(2024, 6, 15), {}, true},
        {"a clerk deleting outside", 5, Act::Delete, QDate(2024, 7, 1), {}, false},
        {"the super user deleting inside", -1, Act::Delete, QDate(2024, 6, 15), {}, false},
    };
    const LockedJune lock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        ItemDoc d = creditBill();
        if (c.stored.isValid()) {
            ctx().gUserId = -1;
            d.DocDate = c.stored;
            const SaveResult first = save(d);
            ASSERT_TRUE(first.ok()) << first.message.toStdString();
            std::optional<ItemDoc> stored = itemdocs::readDocument(year(), mst(), first.SPId);
            ASSERT_TRUE(stored);
            d = *stored;
        }
        ctx().gUserId = c.user;
        const QStringList before = snapshot() << rows("Select DocDate from SP where DocId = 93");
        SaveResult r;
        if (c.act == Act::Delete) {
            r = itemdocs::ItemDocWriter(year(), mst()).remove(d.SPId, itemdocs::salesProfile(93));
        } else {
            d.DocDate = c.dated;
            r = save(d);
        }
        EXPECT_FALSE(year().inTransaction());
        if (!c.refused) {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            EXPECT_EQ(rows("Select DocDate from SP where DocId = 93"),
                      c.act == Act::Delete ? QStringList() : QStringList{c.dated.toString(Qt::ISODate)});
            continue;
        }
        EXPECT_EQ(int(r.status), int(SaveResult::Status::Refused));
        EXPECT_EQ(r.message, kLockedJune);
        EXPECT_EQ(snapshot() << rows("Select DocDate from SP where DocId = 93"), before);
    }
}

TEST_F(ItemDocWriterTest, TheOpenYearHandedIsTheOneChecked)
{
    itemdocs::ItemDocWriter w(year(), mst(), {QDate(2025, 4, 1), QDate(2026, 3, 31)});
    const SaveResult r = w.save(creditBill(), itemdocs::salesProfile(93));
    EXPECT_EQ(r.message, "Date is out of financial year");
    ItemDoc d = creditBill();
    d.DocDate = QDate(2025, 4, 1);
    EXPECT_TRUE(w.save(d, itemdocs::salesProfile(93)).ok());
}

TEST_F(ItemDocWriterTest, ASeriesAtTheLargestNumberHasNoNextAndNothingIsWritten)
{
    const qint64 largest = std::numeric_limits<qint64>::max();
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) VALUES "
                   "(20, 1, 1, 93, 'S', ?, '2024-05-01'), (21, 1, 1, 93, 'T', ?, '2024-05-01'), "
                   "(22, 1, 1, 93, 'U', 1e19, '2024-05-01')",
                   {largest, largest - 1});
    const itemdocs::Series series{1, 1, 93};
    EXPECT_THROW(itemdocs::nextNumber(year(), series, " s"), itemdocs::SeriesFull);
    EXPECT_THROW(itemdocs::nextNumber(year(), series, "U"), itemdocs::SeriesFull);
    EXPECT_EQ(itemdocs::nextNumber(year(), series, "T"), largest);

    // The largest number typed again, bill after bill: each is refused, none wraps round.
    const QStringList before = snapshot();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ItemDoc d = creditBill();
        d.DocNo = largest;
        const SaveResult r = save(d);
        EXPECT_EQ(int(r.status), int(SaveResult::Status::Refused));
        EXPECT_EQ(r.message, "No number is left in this series. Please use another prefix.");
        EXPECT_FALSE(year().inTransaction());
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count("SP where DocNo < 0"), 0);

    // A free number of the series is still taken as typed.
    const SaveResult free = save(creditBill());
    ASSERT_TRUE(free.ok()) << free.message.toStdString();
    EXPECT_EQ(free.DocNo, 5);
}

TEST_F(ItemDocWriterTest, LockOfAnotherWorkstationIsReportedAndNothingWritten)
{
    const QString path = year().path();
    db::Connection other(path);
    other.execute("BEGIN IMMEDIATE");
    db::Connection mine(path, 100);
    itemdocs::ItemDocWriter w(mine, mst());
    const SaveResult r = w.save(creditBill(), itemdocs::salesProfile(93));
    other.execute("ROLLBACK");
    EXPECT_EQ(int(r.status), int(SaveResult::Status::Busy));
    EXPECT_EQ(r.message, "Someone else on network is working on same bill OR same data. Please save this bill after "
                         "some time. Id:\n0");
    EXPECT_EQ(r.title, "Help message - Save bill after some time");
    EXPECT_EQ(count("SP where DocId = 93"), 0);
    EXPECT_FALSE(mine.inTransaction());
}

TEST_F(ItemDocWriterTest, ReaderHoldingTheFileAtCommitLeavesNothingWritten)
{
    const QString path = year().path();
    db::Connection reader(path);
    reader.execute("BEGIN");
    reader.query("Select Count(*) from SP");  // a read lock until the reader ends
    db::Connection mine(path, 100);
    itemdocs::ItemDocWriter w(mine, mst());
    const SaveResult r = w.save(creditBill(), itemdocs::salesProfile(93));
    reader.execute("ROLLBACK");
    EXPECT_EQ(int(r.status), int(SaveResult::Status::Busy));
    EXPECT_TRUE(r.message.endsWith("Id:\n2")) << r.message.toStdString();
    EXPECT_FALSE(mine.inTransaction());
    EXPECT_EQ(count("SP where DocId = 93"), 0);
    EXPECT_EQ(count("SPDet"), 0);
}

TEST_F(ItemDocWriterTest, LineWithoutAConversionIsRefusedBeforeWriting)
{
    ItemDoc d = creditBill();
    d.lines[0].UnitId = Box;  // the loose product has no box
    const SaveResult r = save(d);
    EXPECT_EQ(int(r.status), int(SaveResult::Status::Refused));
    EXPECT_EQ(count("SP where DocId = 93"), 0);
}

TEST_F(ItemDocWriterTest, DeleteRemovesEveryRowReleasesChallansAndKeepsTheBatchesItIssued)
{
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, LinkId) "
                   "VALUES (30, 1, 1, 95, 'C', 1, '2024-05-20', 0)");
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (8, 1, 503, 'B2', '')");
    // Opening batch row whose row id happens to equal the bill's id.
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, BasQty) "
                   "VALUES (50, 7, 1, 1, 1, 1, 99, 31, 4)");
    ItemDoc d = creditBill();
    d.lines[1].LnkTrnId = 30;
    itemdocs::ItemLine extra = d.lines[2];
    extra.SrNo = 4;
    extra.PrdEntId = 8;
    extra.RgEntNo = "B2";
    d.lines.push_back(extra);
    const QStringList before = snapshot();
    const SaveResult saved = save(d);
    ASSERT_TRUE(saved.ok());
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 93, 'S', 5, '2024-06-01', 10, '1', 83)");

    itemdocs::ItemDocWriter w(year(), mst());
    const SaveResult r = w.remove(saved.SPId, itemdocs::salesProfile(93));
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rows("Select LinkId from SP where SPId = 30"), QStringList{"0"});
    // A sale never created its batches: none is dropped, used or not.
    EXPECT_EQ(rows("Select PrdEntId from PrdEnt order by PrdEntId"), (QStringList{"7", "8"}));
    EXPECT_EQ(rows("Select PrdEntDetId from PrdEntDet order by PrdEntDetId"), (QStringList{"1", "50"}));
    EXPECT_EQ(snapshot(), before);

    // Deleting it again finds it gone.
    EXPECT_EQ(int(w.remove(saved.SPId, itemdocs::salesProfile(93)).status), int(SaveResult::Status::Deleted));
}

TEST_F(ItemDocWriterTest, DeleteTakesTheBillsPatientRowAndAFailedDeleteKeepsEveryRow)
{
    ItemDoc d = creditBill();
    const SaveResult saved = save(d);
    ASSERT_TRUE(saved.ok());
    year().execute("INSERT INTO PatInfo (PatInfoId, SPId, PatName, DrName) VALUES (1, ?, 'Walk In ', 'Dr Rao '), "
                   "(2, ?, 'Other ', ' ')",
                   {saved.SPId, saved.SPId + 100});
    const QStringList stored = snapshot();

    // A failure on the voucher lines rolls the whole delete back.
    year().execute("CREATE TRIGGER fail_file2 BEFORE DELETE ON File2 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    itemdocs::ItemDocWriter w(year(), mst());
    const SaveResult failed = w.remove(saved.SPId, itemdocs::salesProfile(93));
    EXPECT_EQ(int(failed.status), int(SaveResult::Status::Failed));
    EXPECT_TRUE(failed.message.startsWith("Deleting ")) << failed.message.toStdString();
    EXPECT_EQ(snapshot(), stored);
    EXPECT_EQ(rows("Select PatInfoId from PatInfo order by PatInfoId"), (QStringList{"1", "2"}));
    EXPECT_FALSE(year().inTransaction());

    year().execute("DROP TRIGGER fail_file2");
    ASSERT_TRUE(w.remove(saved.SPId, itemdocs::salesProfile(93)).ok());
    EXPECT_EQ(rows("Select PatInfoId from PatInfo"), QStringList{"2"});
}

} // namespace
} // namespace vv::test
