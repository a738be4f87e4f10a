// The writer with the profiles of the previous version's documents, as the
// import saves them: trading links (module 2), no batch rows, stock in or
// out as the kind table says, and the bills' voucher sides.

#include "itemdocs_fixture.h"

#include <map>

namespace vv::test {
namespace {

using itemdocs::ItemDoc;

class ImportProfileTest : public ItemDocTest {
protected:
    // Document I/1 of 1 June in the main godown for Ramesh Stores: 6 strips of
    // the boxed syrup at 2.00 (a box is 12 strips) and one box of the batched
    // capsules at 24.00 under batch B9, 36.00 in all.
    static ItemDoc document(int kind)
    {
        ItemDoc d;
        d.DocPref = "I";
        d.DocNo = 1;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = kind;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "0";
        d.UserId = 7;
        itemdocs::ItemLine a = line(1, Boxed, Strip, 6, 0, 2);
        itemdocs::ItemLine b = line(2, Batched, Box, 1, 0, 24);
        b.batchCtrl = true;
        b.RgEntNo = "B9";
        b.RgPgNo = "31/Dec/2026";
        d.lines = {a, b};
        d.netAmount = 36;
        return d;
    }
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
};

TEST_F(ImportProfileTest, EachKindWritesItsRows)
{
    struct Case {
        int kind;
        const char* sp;      // DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, File1Id
        const char* file1;   // DocId, ActId, GrpId, ActEffect, DocAmt, CostId
        const char* file2;   // ActId, GrpId, ActEffect, Amt
        const char* links;   // MdlId, EngnId, EngnFrTrnId
        qint64 billwiseAct;  // the party whose item the run puts on account
    };
    const Case cases[] = {
        {8, "8|100|10|7|3|1", "8|10|100|2|36|1", "3|7|1|36", "2|1|1\n2|2|1", Party},
        {9, "9|100|10|7|3|0", "", "", "2|2|1", 0},
        {10, "10|100|10|6|2|0", "", "", "2|2|1", 0},
        {11, "11|100|10|6|2|1", "11|10|100|2|36|1", "2|6|1|36", "2|1|1\n2|2|1", Party},
        {12, "12|100|10|7|3|1", "12|10|100|1|36|1", "3|7|2|36", "2|1|1\n2|2|1", Party},
    };
    const QString lines = "1|502|6|1|2|0.5|24|1|\n2|503|1|2|24|1|24|1|B9";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        resetYear();
        const itemdocs::DocProfile* p = itemdocs::importDocProfile(k.kind);
        ASSERT_NE(p, nullptr);
        const itemdocs::SaveResult r = itemdocs::ItemDocWriter(year(), mst()).save(document(k.kind), *p);
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
        EXPECT_EQ(rows("Select DocId, Grp1Id, Act1Id, Grp2Id, Act2Id, File1Id from SP where SPId <> 1").join('\n'), k.sp);
        EXPECT_EQ(rows("Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, RgEntNo from SPDet order by SrNo")
                      .join('\n'),
                  lines);
        EXPECT_EQ(rows("Select DocPrefix, DocNo, DocId, GdnId, CostId, PartyId from SF1").join('\n'),
                  QStringLiteral("I|1|%1|1|1|10").arg(k.kind));
        EXPECT_EQ(rows("Select SrNo, PrdId, Qty, UnitId, BasQty, BasRate, PGdnId from SF2 order by SrNo").join('\n'),
                  "1|502|6|1|0.5|24|1\n2|503|1|2|1|24|1");
        EXPECT_EQ(rows("Select DocId, ActId, GrpId, ActEffect, DocAmt, CostId from File1").join('\n'), k.file1);
        EXPECT_EQ(rows("Select ActId, GrpId, ActEffect, Amt from File2").join('\n'), k.file2);
        EXPECT_EQ(rows("Select MdlId, EngnId, EngnFrTrnId from MdlsDefM order by EngnId").join('\n'), k.links);
        // No batch is made or moved: the fixture's batch and receipt row only.
        EXPECT_EQ(rows("Select Count(*) from PrdEnt").join(""), "1");
        EXPECT_EQ(rows("Select Count(*) from PrdEntDet").join(""), "1");
        EXPECT_EQ(r.billwiseActId, k.billwiseAct);
    }
}

// The stock direction of each profile is the one the kind table gives its kind.
TEST_F(ImportProfileTest, DirectionsAreTheKindTables)
{
    std::map<int, QString> table;
    ctx().gCnDatSet->scan("select DocId, DocStkType from DocIdDef where MdlId in (2, 6)", {},
                          [&](const db::Connection::RowView& r) {
                              table[int(r.integer(0))] = r.text(1);
                              return true;
                          });
    for (const int kind : {7, 8, 9, 10, 11, 12}) {
        SCOPED_TRACE(kind);
        const itemdocs::DocProfile* p = itemdocs::importDocProfile(kind);
        ASSERT_NE(p, nullptr);
        const QString dir = p->stock == itemdocs::StockDirection::In    ? "IN"
                            : p->stock == itemdocs::StockDirection::Out ? "OUT"
                                                                        : "NOT";
        EXPECT_EQ(dir, table[kind]);
        EXPECT_EQ(p->MdlId, 2);
        EXPECT_EQ(p->batches, itemdocs::BatchMode::None);
    }
    EXPECT_EQ(itemdocs::importDocProfile(7), &itemdocs::tradingProfile());
    // A kind the import has no profile for is refused by the step, not saved.
    EXPECT_EQ(itemdocs::importDocProfile(93), nullptr);
    EXPECT_EQ(itemdocs::importDocProfile(77), nullptr);
}

} // namespace
} // namespace vv::test
