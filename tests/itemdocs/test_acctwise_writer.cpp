// The item-document writer with the account-wise sales profiles: the exact
// rows a bill of kind 118 (a sales account on every line, one credit row per
// line for its share of the net) and of kind 120 (one credit row on the
// bill's account) writes, the stock and batch rows with their base values
// and the header godown, re-saves, "Don't Update Stock", numbering, the
// bill-wise item, and failures and another workstation's delete leaving the
// year file as it was.

#include "itemdocs_fixture.h"

#include "services/batches/batchlist.h"
#include "services/itemdocs/reader.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <map>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::ItemLine;
using itemdocs::SaveResult;

const QString kSP = "Select SPId, DocPref, DocNo, DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, CNTId, UpStk, File1Id, GdnId "
                    "from SP where DocId in (118, 120)";
const QString kSPDet = "Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, coalesce(RgEntNo, ''), coalesce(RgPgNo, ''), "
                       "coalesce(PrdExt3, ''), PGdnId "
                       "from SPDet order by SpDetId";
const QString kSF2 = "Select SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SF2 order by SF2Id";
const QString kMoves = "Select PrdEntId, GdnId, LocId, SpId, SF1Id, SF2Id, PrdQty, UnitId, PrdRate, BasQty, BasRate "
                       "from PrdEntDet where DocId in (118, 120) order by PrdEntDetId";
const QString kFile1 = "Select File1Id, DocId, ActId, GrpId, ActEffect, DocAmt from File1";
const QString kFile2 = "Select File2Id, File1Id, ActId, GrpId, ActEffect, Amt from File2 order by File2Id";
const QString kLinks = "Select MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM order by MdlDefMId";

constexpr qint64 SalesA = 20;  // group 6
constexpr qint64 SalesB = 21;  // group 60

class AcctWiseWriterTest : public ItemDocTest {
protected:
    void SetUp() override
    {
        ItemDocTest::SetUp();
        db::Connection& m = mst();
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                  "(6, 1, 'Sales', 'SALE'), (60, 1, 'Export Sales', 'SALE')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES "
                  "(20, 1, 'Local Sales', 6), (21, 1, 'Export Sales', 60)");
        resetYear();
    }

    static ItemLine acctLine(int srNo, qint64 product, int unit, double qty, double rate, qint64 account, double net)
    {
        ItemLine l;
        l.SrNo = srNo;
        l.PrdId = product;
        l.UnitId = unit;
        l.Qty = qty;
        l.Rate = rate;
        l.PGdnId = 1;
        l.CrActId = account;
        l.PrdExt3 = QString::number(account);
        l.CrAmt = net;
        return l;
    }

    // Bill A/1 of 1 June to the party from godown 1: 40.00 of loose tabs on
    // the local sales, 30.00 of syrup in strips on the export sales, 30.00 of
    // batch B1 in strips on the local sales; 10 % discount and 5 % tax: net
    // 94.50, the line nets 37.80, 28.35 and 28.35.
    static ItemDoc bill(int docId = 118)
    {
        ItemDoc d;
        d.DocPref = "A";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = docId;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.DueDays = "0";
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = QDate(2024, 6, 1);
        d.DiscRate = 10;
        d.DiscVal = 10;
        d.STaxRate = 5;
        d.STaxVal = 4.5;
        d.UserId = -1;
        d.lines.push_back(acctLine(1, Loose, Strip, 4, 10, SalesA, 37.8));
        d.lines.push_back(acctLine(2, Boxed, Strip, 6, 5, SalesB, 28.35));
        ItemLine b = acctLine(3, Batched, Strip, 6, 5, SalesA, 28.35);
        b.batchCtrl = true;
        b.PrdEntId = 7;
        b.RgEntNo = "B1";
        b.RgPgNo = "30/Jun/2026";
        d.lines.push_back(b);
        if (docId == 120) {
            d.CrActId = SalesB;
            for (ItemLine& l : d.lines) {
                l.CrActId = 0;
                l.PrdExt3.clear();
            }
        }
        d.netAmount = 94.5;
        return d;
    }

    static SaveResult save(const ItemDoc& d)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.save(d, itemdocs::accountWiseSalesProfile(d.DocId));
    }
    static SaveResult remove(qint64 spId, int docId = 118)
    {
        itemdocs::ItemDocWriter w(year(), mst());
        return w.remove(spId, itemdocs::accountWiseSalesProfile(docId));
    }
    // A stored bill read back as the window gathers it again.
    static ItemDoc stored(qint64 spId, const ItemDoc& as)
    {
        ItemDoc d = *itemdocs::readDocument(year(), mst(), spId);
        d.CrActId = as.CrActId;
        for (size_t i = 0; i < d.lines.size(); ++i) {
            d.lines[i].CrActId = as.lines[i].CrActId;
            d.lines[i].CrAmt = as.lines[i].CrAmt;
        }
        d.netAmount = as.netAmount;
        return d;
    }
    static QStringList snapshot()
    {
        QStringList out;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "PrdEntDet", "File1", "File2", "MdlsDefM", "AgA1", "AgA2"})
            out << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(count(QLatin1String(t)));
        out << rows(kFile2) << rows(kSPDet);
        return out;
    }
};

TEST_F(AcctWiseWriterTest, WritesTheBillsRows)
{
    struct Case {
        const char* name;
        std::function<ItemDoc()> doc;
        std::map<QString, QStringList> rows;
    };
    // The header names no voucher (File1Id 0): the accounting link reaches it.
    const QString sp = "2|A|1|118|100|10|6|2|0|1|0|1";
    const std::vector<Case> cases{
        {"three lines on two accounts",
         [] { return bill(); },
         {{kSP, {sp}},
          // The line's account in PrdExt3; base values per first unit; the header godown on every line.
          {kSPDet,
           {"1|501|4|1|10|4|10|||20|1", "2|502|6|1|5|0.5|60|||21|1", "3|503|6|1|5|0.5|60|B1|30/Jun/2026|20|1"}},
          {kSF2, {"1|1|501|4|1|10|4|10|1", "1|2|502|6|1|5|0.5|60|1", "1|3|503|6|1|5|0.5|60|1"}},
          // Only the batch line moves a batch, in the header godown with its base quantity.
          {kMoves, {"7|1|1|2|1|3|6|1|5|0.5|60"}},
          {kFile1, {"1|118|10|100|1|94.5"}},
          // One credit per line, in line order, each on its account's group; together the net.
          {kFile2, {"1|1|20|6|2|37.8", "2|1|21|60|2|28.35", "3|1|20|6|2|28.35"}},
          {kLinks, {"1|20|2|1|1", "2|20|2|2|1"}}}},
        {"two lines on one account",
         [] {
             ItemDoc d = bill();
             d.lines.pop_back();
             d.lines[1].CrActId = SalesA;
             d.lines[1].PrdExt3 = "20";
             d.lines[1].CrAmt = 28.35;
             d.netAmount = 66.15;
             return d;
         },
         {{kFile2, {"1|1|20|6|2|37.8", "2|1|20|6|2|28.35"}}, {kFile1, {"1|118|10|100|1|66.15"}}}},
        {"the bill's one account (120)",
         [] { return bill(120); },
         {{kSP, {"2|A|1|120|100|10|6|2|0|1|0|1"}},
          {kSPDet,
           {"1|501|4|1|10|4|10||||1", "2|502|6|1|5|0.5|60||||1", "3|503|6|1|5|0.5|60|B1|30/Jun/2026||1"}},
          {kFile2, {"1|1|21|60|2|94.5"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        const SaveResult r = save(c.doc());
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(r.billwiseActId, Party);
        for (const auto& [sql, expected] : c.rows)
            EXPECT_EQ(rows(sql), expected) << sql.toStdString();
    }
}

TEST_F(AcctWiseWriterTest, ReSavesRewriteTheLinesCreditsAndKeepTheBillsOne)
{
    // 118: the credits are written again under new ids, one per line.
    const ItemDoc d = bill();
    const SaveResult first = save(d);
    ASSERT_TRUE(first.ok());
    ItemDoc again = stored(first.SPId, d);
    again.lines[0].CrActId = SalesB;
    ASSERT_TRUE(save(again).ok());
    EXPECT_EQ(rows(kFile2), (QStringList{"4|1|21|60|2|37.8", "5|1|21|60|2|28.35", "6|1|20|6|2|28.35"}));
    EXPECT_EQ(count("SPDet"), 3);
    EXPECT_EQ(count("PrdEntDet where DocId = 118"), 1);

    // 120: one credit row, kept by its id through three re-saves.
    resetYear();
    const ItemDoc n = bill(120);
    const SaveResult saved = save(n);
    ASSERT_TRUE(saved.ok());
    for (int i = 0; i < 3; ++i) {
        ItemDoc re = stored(saved.SPId, n);
        re.netAmount = 90 + i;
        ASSERT_TRUE(save(re).ok());
    }
    EXPECT_EQ(rows(kFile2), QStringList{"1|1|21|60|2|92"});
}

TEST_F(AcctWiseWriterTest, DontUpdateStockWritesNoStockEntryButItsBatchRowsAndLink)
{
    ItemDoc d = bill();
    d.UpStk = "2";
    ASSERT_TRUE(save(d).ok());
    EXPECT_EQ(count("SF1"), 0);
    EXPECT_EQ(count("SF2"), 0);
    EXPECT_EQ(rows(kMoves), QStringList{"7|1|1|2|0|0|6|1|5|0.5|60"});
    EXPECT_EQ(rows("Select EngnFrTrnId from MdlsDefM where EngnId = 2"), QStringList{"0"});
    EXPECT_EQ(rows("Select UpStk from SP where SPId = 2"), QStringList{"2"});
}

// The bills check no godown: one saved without moves its stock in none.
TEST_F(AcctWiseWriterTest, ABillWithoutAGodownIsSaved)
{
    ItemDoc d = bill();
    d.GdnId = 0;
    for (ItemLine& l : d.lines)
        l.PGdnId = 0;
    const SaveResult r = save(d);
    ASSERT_TRUE(r.ok()) << r.message.toStdString();
    EXPECT_EQ(rows("Select GdnId from SP where DocId = 118"), QStringList{"0"});
    EXPECT_EQ(rows("Select distinct PGdnId from SF2"), QStringList{"0"});
    EXPECT_EQ(rows("Select GdnId from PrdEntDet where DocId = 118"), QStringList{"0"});
}

// What the bill issues lowers the batch's balance as every sale does.
TEST_F(AcctWiseWriterTest, ABillsBatchLineLowersTheBatchBalanceThePickersList)
{
    auto listed = [] {
        services::batches::PickerListArgs a;
        a.productId = long(Batched);
        a.asOf = QDate(2025, 3, 31);
        a.companyId = 1;
        a.yearId = 1;
        a.godownId = 1;
        const auto l = services::batches::pickerList(year(), mst(), services::opened(ctx().gCnSys.get()), a,
                                                     services::batches::PickerKind::PerLineGodown);
        return l.rows.empty() ? QString() : l.rows.front().balanceText;
    };
    EXPECT_EQ(listed(), "10.00");
    ItemDoc d = bill();
    d.lines = {d.lines[2]};
    d.lines[0].UnitId = Box;
    d.lines[0].Qty = 5;
    d.lines[0].CrAmt = d.netAmount = 23.63;
    ASSERT_TRUE(save(d).ok());
    EXPECT_EQ(listed(), "5.00");
}

TEST_F(AcctWiseWriterTest, NumbersAreFreePerKindPrefixAndYear)
{
    ASSERT_TRUE(save(bill()).ok());
    // The same number under another kind and another prefix stays as typed.
    ItemDoc n = bill(120);
    EXPECT_EQ(save(n).DocNo, 1);
    ItemDoc other = bill();
    other.DocPref = "B";
    EXPECT_EQ(save(other).DocNo, 1);
    // A taken number gives the next free one.
    const SaveResult taken = save(bill());
    EXPECT_EQ(taken.DocNo, 2);
    EXPECT_TRUE(taken.numberChanged);
    // "a1 " and "A1" are one series; each bill keeps its prefix as typed.
    ItemDoc lower = bill();
    lower.DocPref = "a1 ";
    ASSERT_EQ(save(lower).DocNo, 1);
    ItemDoc upper = bill();
    upper.DocPref = "A1";
    EXPECT_EQ(save(upper).DocNo, 2);
    EXPECT_EQ(rows("Select DocPref from SP where DocId = 118 and DocNo = 2 and DocPref like 'A1'"), QStringList{"A1"});
}

TEST_F(AcctWiseWriterTest, BillWiseItemFollowsTheParty)
{
    // A cash account as the party is debited alike and keeps no item.
    ItemDoc cash = bill();
    cash.Act1Id = 1;
    const SaveResult c = save(cash);
    ASSERT_TRUE(c.ok());
    EXPECT_EQ(c.billwiseActId, 0);
    EXPECT_EQ(rows(kFile1), QStringList{"1|118|1|2|1|94.5"});

    // A party changed to cash loses the bill's item inside the save.
    resetYear();
    const ItemDoc d = bill();
    const SaveResult first = save(d);
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 118, 'A', 1, '2024-06-01', 10, '1', 94.5)");
    ItemDoc toCash = stored(first.SPId, d);
    toCash.Act1Id = 1;
    const SaveResult r = save(toCash);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(count("AgA1"), 0);
    EXPECT_EQ(r.billwiseActId, 0);

    // An amount lowered below what is adjusted against it is cut down, no dialog.
    resetYear();
    const SaveResult again = save(d);
    year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, "
                   "DocAmt) VALUES (1, 1, 1, 1, 118, 'A', 1, '2024-06-01', 10, '1', 94.5), "
                   "(2, 1, 1, 1, 4, 'R', 1, '2024-06-05', 10, '2', 90)");
    year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, "
                   "ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 4, 'R', 1, '2024-06-05', 10, '2', 90, 90)");
    ItemDoc lower = stored(again.SPId, d);
    lower.netAmount = 50;
    const SaveResult shrunk = save(lower);
    ASSERT_TRUE(shrunk.ok()) << shrunk.message.toStdString();
    EXPECT_TRUE(shrunk.billwiseShrunk);
    EXPECT_EQ(rows("Select DocAmt from AgA1 where AgA1Id = 1"), QStringList{"50"});
}

TEST_F(AcctWiseWriterTest, RefusalsAndFailuresWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void(ItemDoc&)> change;
        const char* trigger;  // forced failure part way, "" for none
        SaveResult::Status status;
        QString message;  // "" for any
    };
    const std::vector<Case> cases{
        {"batch not the product's", [](ItemDoc& d) { d.lines[2].PrdEntId = 0; }, "",
         SaveResult::Status::BatchNotFound, "Batch No. B1 of Batched Caps is not found. Please select the batch again."},
        {"line's account not in the masters", [](ItemDoc& d) { d.lines[1].CrActId = 99; }, "",
         SaveResult::Status::Refused, "Account of Boxed Syrup not found in the master."},
        {"bill's account missing (120)", [](ItemDoc& d) {
             d = bill(120);
             d.CrActId = 0;
         }, "",
         SaveResult::Status::Refused, "Account not found in the master."},
        {"a unit without conversion for the product", [](ItemDoc& d) { d.lines[0].UnitId = Box; }, "",
         SaveResult::Status::Refused, services::units::kNoConversionText},
        {"a credit row fails", [](ItemDoc&) {},
         "CREATE TRIGGER fail BEFORE INSERT ON File2 WHEN NEW.Amt = 28.35 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END",
         SaveResult::Status::Failed, ""},
        {"a batch row fails", [](ItemDoc&) {},
         "CREATE TRIGGER fail BEFORE INSERT ON PrdEntDet BEGIN SELECT RAISE(ABORT, 'disk I/O'); END",
         SaveResult::Status::Failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetYear();
        const QStringList before = snapshot();
        ItemDoc d = bill();
        c.change(d);
        if (*c.trigger)
            year().execute(QString::fromLatin1(c.trigger));
        const SaveResult r = save(d);
        year().execute("DROP TRIGGER IF EXISTS fail");
        EXPECT_EQ(r.status, c.status);
        if (!c.message.isEmpty()) {
            EXPECT_EQ(r.message, c.message);
        }
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_F(AcctWiseWriterTest, ReSaveOrDeleteAfterAnotherWorkstationsChanges)
{
    const ItemDoc d = bill();
    const SaveResult first = save(d);
    ASSERT_TRUE(first.ok());
    const ItemDoc shown = stored(first.SPId, d);

    // A failing step rolls the whole delete back.
    const QStringList kept = snapshot();
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON File2 BEGIN SELECT RAISE(ABORT, 'disk I/O'); END");
    EXPECT_EQ(remove(first.SPId).status, SaveResult::Status::Failed);
    year().execute("DROP TRIGGER fail");
    EXPECT_EQ(snapshot(), kept);

    // Another workstation deletes the bill: every row goes, the batch stays.
    ASSERT_TRUE(remove(first.SPId).ok());
    for (const char* t : {"SP where DocId = 118", "SPDet", "SF1", "SF2", "PrdEntDet where DocId = 118", "File1", "File2",
                          "MdlsDefM"})
        EXPECT_EQ(count(QLatin1String(t)), 0) << t;
    EXPECT_EQ(count("PrdEnt"), 1);
    // This one's re-save writes nothing; its delete finds nothing.
    const QStringList gone = snapshot();
    const SaveResult again = save(shown);
    EXPECT_EQ(again.status, SaveResult::Status::Deleted);
    EXPECT_EQ(again.message, itemdocs::kGoneText);
    EXPECT_EQ(snapshot(), gone);
    EXPECT_EQ(remove(first.SPId).status, SaveResult::Status::Deleted);
}

} // namespace
} // namespace vv::test
