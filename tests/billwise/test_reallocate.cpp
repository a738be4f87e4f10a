// The bill-wise re-allocation of many saved documents in one pass in memory
// against the walk one document at a time through the service: the same
// rows, ids included, on generated books full of what old files hold
// (blanks in prefixes and directions, missing values, adjustments of another
// account, of no stored item, of another year), through re-allocations and
// shrinks, twice over.

#include "billwise/billwise_fixture.h"

#include "platform/db/transaction.h"
#include "services/billwise/reallocate.h"

#include <random>

namespace vv {
namespace {

using billwise::Reallocation;

class ReallocateTest : public test::BillwiseTest {
protected:
    static constexpr qint64 Third = 44;

    void SetUp() override
    {
        BillwiseTest::SetUp();
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (44, 1, 'Third Party', 100)");
    }

    // Every column of both tables, amounts to the last bit.
    QStringList rows()
    {
        QStringList out = test::dumpRows(
            year(), "SELECT AgA1Id, quote(NewId), quote(OldId), quote(LocId), quote(DocId), quote(DocPref), quote(DocNo), "
                    "quote(DocDate), quote(DueDate), quote(File1Id), quote(GrpId), quote(ActId), quote(ActEffect), "
                    "typeof(DocAmt), printf('%.17g', DocAmt), quote(DocRmk), quote(AgA1Ext) FROM AgA1 ORDER BY 1");
        out << "--";
        out << test::dumpRows(
            year(), "SELECT AgA2Id, quote(AgA1Id), quote(NewId), quote(OldId), quote(LocId), quote(DocId), "
                    "quote(DocPref), quote(DocNo), quote(DocDate), quote(DueDate), quote(File1Id), quote(GrpId), "
                    "quote(ActId), quote(ActEffect), typeof(DocAmt), printf('%.17g', DocAmt), typeof(AdjAmt), "
                    "printf('%.17g', AdjAmt), quote(AgA2Ext) FROM AgA2 ORDER BY 1");
        return out;
    }

    // Books of three accounts from `seed`, and the documents to walk.
    std::vector<billwise::DocIdentity> generate(unsigned seed, int items, int adjustments, int documents)
    {
        std::mt19937 rnd(seed);
        const auto pick = [&](const auto& list) { return list[rnd() % std::size(list)]; };
        const auto chance = [&](int percent) { return int(rnd() % 100) < percent; };
        const db::Value null;
        const std::vector<db::Value> prefs{"S", "s", " S ", "", null, "P"};
        const std::vector<db::Value> effects{"1", "2", "1", "2", " 1", "2 ", null};
        const std::vector<db::Value> dates{"2024-04-10", "2024-05-01", "2024-05-01", "2024-06-15",
                                           "2024-05-01 10:00:00", null};
        const int kinds[] = {93, 92, 19, -1};
        const qint64 parties[] = {Party, Other, Third};
        // Adjustments also by an account no document here belongs to.
        const qint64 adjusting[] = {Party, Other, Third, 55};
        const auto amount = [&]() -> db::Value {
            if (chance(5))
                return null;
            if (chance(5))
                return 0.0;
            return double(rnd() % 100000) / 100;
        };
        year().execute("DELETE FROM AgA1");
        year().execute("DELETE FROM AgA2");
        std::vector<qint64> itemIds;
        qint64 id = 0;
        for (int i = 0; i < items; ++i) {
            id += 1 + rnd() % 3;
            itemIds.push_back(id);
            year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                           "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, ?, ?, ?, 'kept', 'x')",
                           {id, chance(90) ? 1 : 2, chance(90) ? 1 : 2, chance(90) ? 1 : 2, pick(kinds), pick(prefs),
                            qint64(1 + rnd() % 6), pick(dates), pick(dates), qint64(rnd() % 50), pick(parties),
                            pick(effects), amount()});
        }
        qint64 adjId = 0;
        for (int i = 0; i < adjustments; ++i) {
            adjId += 1 + rnd() % 2;
            // Mostly a stored item; now and then one past the last, which a new item will take.
            const qint64 item = chance(90) ? pick(itemIds) : id + 1 + qint64(rnd() % 3);
            year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                           "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt, AgA2Ext) VALUES "
                           "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 100, ?, ?, ?, ?, 'e')",
                           {adjId, item, chance(95) ? 1 : 2, chance(95) ? 1 : 2, chance(95) ? 1 : 2, pick(kinds),
                            pick(prefs), qint64(1 + rnd() % 6), pick(dates), pick(dates), qint64(rnd() % 50),
                            pick(adjusting), pick(effects), amount(), amount()});
        }
        std::vector<billwise::DocIdentity> docs;
        const QString docPrefs[] = {"S", "s", " S", "", "P"};
        for (int i = 0; i < documents; ++i) {
            const bool sale = chance(50);
            billwise::DocIdentity d = doc(sale ? 93 : 92, pick(docPrefs), qint64(1 + rnd() % 6), sale ? "1" : "2",
                                          // small amounts shrink what others adjusted
                                          chance(20) ? double(rnd() % 3000) / 100 : double(rnd() % 200000) / 100,
                                          pick(parties));
            d.locId = chance(90) ? 1 : 2;
            d.docDate = QDate(2024, 4, 1).addDays(int(rnd() % 200));
            d.dueDate = chance(90) ? d.docDate.addDays(30) : QDate();
            d.file1Id = qint64(rnd() % 50);
            docs.push_back(d);
        }
        return docs;
    }

    // The documents walked twice, the second pass over what the first left;
    // the rows then, the year rolled back after.
    QStringList walked(const std::vector<billwise::DocIdentity>& docs, Reallocation::Walk walk)
    {
        db::Transaction tx(year());
        for (int pass = 0; pass < 2; ++pass) {
            Reallocation r(year(), mst(), docs, walk);
            EXPECT_EQ(r.walk(), walk);
            for (const billwise::DocIdentity& d : docs)
                r.document(d);
            r.write();
        }
        return rows();
    }
};

TEST_F(ReallocateTest, OnePassInMemoryWritesTheRowsOfTheWalkOneAtATime)
{
    struct Size {
        int items, adjustments, documents;
    };
    const Size sizes[] = {{0, 0, 40}, {12, 10, 30}, {40, 50, 120}, {80, 30, 200}};
    for (unsigned seed = 1; seed <= 24; ++seed) {
        const Size& s = sizes[seed % std::size(sizes)];
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::vector<billwise::DocIdentity> docs = generate(seed, s.items, s.adjustments, s.documents);
        const QStringList before = rows();
        const QStringList one = walked(docs, Reallocation::Walk::OneByOne);
        ASSERT_EQ(rows(), before);
        EXPECT_NE(one, before);
        EXPECT_EQ(walked(docs, Reallocation::Walk::InMemory), one);
    }
}

TEST_F(ReallocateTest, AnIdLetGoIsTakenAgainAsTheServiceTakesIt)
{
    // P/1 (nothing now) let go of the last adjustment, 10 of 100.00 against
    // S/1; P/2 then settles 50.00 of S/1 under the same id, the one after 9.
    item(1, 93, "S", 1, QDate(2024, 5, 1), "1", 100);
    item(2, 92, "P", 1, QDate(2024, 5, 2), "2", 100);
    item(3, 93, "S", 7, QDate(2024, 5, 1), "1", 80, Other);
    adj(9, 3, 19, "R", 1, QDate(2024, 5, 3), "2", 30, 30, Other);
    adj(10, 1, 92, "P", 1, QDate(2024, 5, 2), "2", 100, 100);
    const std::vector<billwise::DocIdentity> docs{doc(92, "P", 1, "2", 0), doc(92, "P", 2, "2", 50)};
    const QStringList one = walked(docs, Reallocation::Walk::OneByOne);
    EXPECT_EQ(walked(docs, Reallocation::Walk::InMemory), one);
    db::Transaction tx(year());
    Reallocation r(year(), mst(), docs);
    for (const billwise::DocIdentity& d : docs)
        r.document(d);
    r.write();
    EXPECT_EQ(adjustments(), QStringList{"1|92|P|2|2|50.00"});
    EXPECT_EQ(year().query("SELECT AgA2Id FROM AgA2 WHERE ActId = ?", {Party})[0].toInt(), 10);
}

TEST_F(ReallocateTest, AnAmountStoredAsTextOrAnotherYearsDocumentTakesTheWalkOneAtATime)
{
    std::vector<billwise::DocIdentity> docs = generate(7, 20, 20, 30);
    {
        db::Transaction tx(year());
        year().execute("UPDATE AgA2 SET AdjAmt = 'twelve' WHERE AgA2Id = (SELECT min(AgA2Id) FROM AgA2)");
        EXPECT_EQ(Reallocation(year(), mst(), docs).walk(), Reallocation::Walk::OneByOne);
    }
    docs.back().yearId = 2;
    db::Transaction tx(year());
    Reallocation r(year(), mst(), docs);
    EXPECT_EQ(r.walk(), Reallocation::Walk::OneByOne);
    EXPECT_THROW(Reallocation(*ctx().gCnMst, mst(), docs), std::logic_error);  // no transaction on that file
}

} // namespace
} // namespace vv
