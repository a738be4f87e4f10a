// Stored item documents read back: header, lines in order with their
// batches, the ids a save reuses, by number and along the series.

#include "itemdocs_fixture.h"

#include "services/itemdocs/numbering.h"
#include "services/itemdocs/reader.h"

namespace vv::test {
namespace {

using itemdocs::ItemDoc;
using itemdocs::ItemLine;

class ItemDocReaderTest : public ItemDocTest {};

TEST_F(ItemDocReaderTest, ReadsWhatTheWriterStored)
{
    ItemDoc d = creditBill();
    // Written out of line order: the reader gives them by SrNo.
    std::swap(d.lines[0], d.lines[2]);
    d.TPTName = "Walk In";
    d.RemvTime = "4";
    const itemdocs::SaveResult saved = save(d);
    ASSERT_TRUE(saved.ok());

    const std::optional<ItemDoc> r = itemdocs::readDocument(year(), mst(), saved.SPId);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->SPId, saved.SPId);
    EXPECT_EQ(r->DocPref, "S");
    EXPECT_EQ(r->DocNo, 5);
    EXPECT_EQ(r->DocDate, QDate(2024, 6, 1));
    EXPECT_EQ(r->Grp1Id, 100);
    EXPECT_EQ(r->TPTName, "Walk In");
    EXPECT_EQ(r->RemvTime, "4");
    ASSERT_EQ(r->lines.size(), 3u);
    EXPECT_EQ(r->lines[0].SrNo, 1);
    EXPECT_EQ(r->lines[2].SrNo, 3);
    EXPECT_FALSE(r->lines[0].batchCtrl);
    EXPECT_EQ(r->lines[0].PrdEntId, 0);
    EXPECT_TRUE(r->lines[2].batchCtrl);
    EXPECT_EQ(r->lines[2].PrdEntId, 7);
    EXPECT_EQ(r->lines[2].RgPgNo, "30/Jun/2026");
    EXPECT_DOUBLE_EQ(r->lines[1].BasQty, 0.42);
    EXPECT_DOUBLE_EQ(r->lines[1].Qty4, 3.1);
    // The ids its next save reuses.
    EXPECT_EQ(r->heldSF1Id, saved.SF1Id);
    EXPECT_EQ(r->heldFile1Id, saved.File1Id);
    EXPECT_EQ(r->heldLink1Id, saved.link1Id);
    EXPECT_EQ(r->heldLink2Id, saved.link2Id);
    EXPECT_EQ(r->formerAct1Id, Party);

    EXPECT_FALSE(itemdocs::readDocument(year(), mst(), 999));
}

// The header alone, and the lines with only the columns asked for: in line
// order, those columns as readDocument reads them, every other field at its
// default; a name that is not a line column is refused before any SQL.
TEST_F(ItemDocReaderTest, ReadsTheHeaderAloneAndTheLinesColumnsAskedFor)
{
    ItemDoc d = creditBill();
    std::swap(d.lines[0], d.lines[2]);
    d.TPTName = "Walk In";
    const qint64 id = save(d).SPId;
    const std::optional<ItemDoc> whole = itemdocs::readDocument(year(), mst(), id);
    ASSERT_TRUE(whole);

    const std::optional<ItemDoc> header = itemdocs::readHeader(year(), id);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->DocNo, 5);
    EXPECT_EQ(header->DocDate, QDate(2024, 6, 1));
    EXPECT_EQ(header->TPTName, "Walk In");
    EXPECT_EQ(header->File1Id, whole->File1Id);
    EXPECT_TRUE(header->lines.empty());
    EXPECT_EQ(header->heldLink1Id, 0);  // the ids a save reuses are readDocument's
    EXPECT_FALSE(itemdocs::readHeader(year(), 999));

    const std::vector<ItemLine> lines = itemdocs::readLines(year(), id, {"SrNo", "Qty4", "RgPgNo", "ExVal"});
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].SrNo, int(i) + 1);
        EXPECT_DOUBLE_EQ(lines[i].Qty4, whole->lines[i].Qty4);
        EXPECT_EQ(lines[i].RgPgNo, whole->lines[i].RgPgNo);
        EXPECT_EQ(lines[i].ExVal, whole->lines[i].ExVal);
        EXPECT_EQ(lines[i].PrdId, 0);
        EXPECT_DOUBLE_EQ(lines[i].BasQty, 0);
        EXPECT_EQ(lines[i].PrdEntId, 0);
    }
    EXPECT_EQ(lines[2].RgPgNo, "30/Jun/2026");
    EXPECT_THROW(itemdocs::readLines(year(), id, {"SrNo", "Qty; Delete from SPDet"}), std::invalid_argument);
    EXPECT_THROW(itemdocs::readLines(year(), id, {"BatchId"}), std::invalid_argument);
    EXPECT_TRUE(itemdocs::readLines(year(), 999, {"SrNo"}).empty());
}

TEST_F(ItemDocReaderTest, FindsByNumberAndWalksTheSeries)
{
    ItemDoc a = creditBill();
    ItemDoc b = creditBill();
    b.DocNo = 6;
    ItemDoc retail = creditBill();
    retail.DocId = 210;
    retail.DocNo = 1;
    const qint64 idA = save(a).SPId;
    const qint64 idR = save(retail).SPId;
    const qint64 idB = save(b).SPId;
    ASSERT_GT(idB, idR);

    const itemdocs::Series s{1, 1, 93};
    const auto found = itemdocs::readByNumber(year(), mst(), s, " s ", 6);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->SPId, idB);
    EXPECT_FALSE(itemdocs::readByNumber(year(), mst(), s, "S", 7));

    EXPECT_EQ(itemdocs::seriesIds(year(), s), (std::vector<qint64>{idA, idB}));
    EXPECT_EQ(itemdocs::stepDocument(year(), s, idA, true), idB);
    EXPECT_EQ(itemdocs::stepDocument(year(), s, idB, false), idA);
    EXPECT_EQ(itemdocs::stepDocument(year(), s, idB, true), 0);

    EXPECT_EQ(itemdocs::nextNumber(year(), s, "s"), 7);
    EXPECT_EQ(itemdocs::nextNumber(year(), s, "Z"), 1);
    EXPECT_EQ(itemdocs::defaultPrefix(year(), itemdocs::Series{1, 1, 210}), "S");
    EXPECT_EQ(itemdocs::freeNumber(year(), s, "S ", 5), 7);
    EXPECT_EQ(itemdocs::freeNumber(year(), s, "S", 9), 9);
}

} // namespace
} // namespace vv::test
