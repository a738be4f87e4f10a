// The cached lists of company opening: the products, party accounts and units
// of the company, in the order and with the values the entry windows expect,
// looked up through the context's cursors, read again on request, and let go
// when another company is opened.

#include "common/cachedlists.h"
#include "common/context.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

using namespace vv;

namespace {

class CachedListsTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_NO_FATAL_FAILURE(addCompany("Shree Medicals"));
        ASSERT_NO_FATAL_FAILURE(addCompany("Second Traders"));
        auto mst = folder->open("M1.sdb");
        // Mixed case, a name twice in another case, a Null name and code, names
        // beyond plain letters whose capitals order otherwise than SQL's upper().
        mst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3) VALUES "
                     "(1, 1, 'paracip tab', 'p1', 2, 3, 4), (2, 1, 'Crocin Tab', 'c1', 1, 1, 1), "
                     "(3, 1, 'CROCIN TAB', 'C2', 1, 1, 1), (4, 1, 'amoxy cap', NULL, 3, 3, 3), "
                     "(5, 1, 'Élan gel', 'e1', 1, 1, 1), (6, 1, 'éclair syrup', 'e2', 1, 1, 1), "
                     "(7, 1, 'zinc tab', 'z1', 1, 1, 1), (8, 2, 'other company', 'x', 1, 1, 1), "
                     "(9, 1, NULL, 'n1', 1, 1, 1)");
        mst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES "
                     "(101, 1, 'shree agencies', 4), (102, 1, 'Shree Agencies', 5), (103, 1, 'Sales local', 6), "
                     "(104, 2, 'Apollo', 4), (105, 1, 'anand medical', 23)");
        mst->execute("INSERT INTO UnitMst (UnitId, UnitName, UnitSName) VALUES "
                     "(201, 'Strip', 'stp'), (202, 'Bottle', 'BTL'), (203, 'Nos', 'Nos')");
        folder->open("M2.sdb")->execute(
            "INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id) VALUES (1, 2, 'Dolo 650', 'd1', 1)");
    }

    // The rows of a query, cells joined by "|", Null as empty text.
    QStringList rowsOf(const QString& file, const QString& sql) const
    {
        QStringList out;
        auto cn = folder->open(file);
        const db::Recordset rs = cn->query(sql);
        for (const auto& row : rs.rows()) {
            QStringList cells;
            for (const auto& v : row)
                cells << v.toString();
            out << cells.join(u'|');
        }
        return out;
    }
};

QStringList productRows(const ListCursor<CachedProduct>& c)
{
    QStringList out;
    for (const CachedProduct& p : c.list())
        out << QStringLiteral("%1|%2|%3|%4|%5|%6")
                   .arg(p.PrdId).arg(p.PrdName, p.PrdCode).arg(p.PrdUnit1Id).arg(p.PrdUnit1Id2).arg(p.PrdUnit1Id3);
    return out;
}

TEST_F(CachedListsTest, ListsHoldTheCompanysRowsInTheOrderOfTheirQueries)
{
    ASSERT_TRUE(app::openCompany(1, 1));
    const Context& c = ctx();
    // The products as the upper-casing query lists them (equal names by id).
    const QStringList products = rowsOf("M1.sdb",
        "Select PrdId, Ucase(PrdName), Ucase(PrdCode), PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst "
        "where NewId = 1 Order by Ucase(PrdName), PrdId");
    EXPECT_EQ(productRows(c.gRsPrd), products);
    EXPECT_EQ(productRows(c.gRsPrd).mid(0, 5),
              (QStringList{"9||N1|1|1|1", "4|AMOXY CAP||3|3|3", "2|CROCIN TAB|C1|1|1|1", "3|CROCIN TAB|C2|1|1|1",
                           "1|PARACIP TAB|P1|2|3|4"}));
    EXPECT_EQ(productRows(c.gRsPrd).mid(5),
              (QStringList{"7|ZINC TAB|Z1|1|1|1", QString::fromUtf8("6|ÉCLAIR SYRUP|E2|1|1|1"),
                           QString::fromUtf8("5|ÉLAN GEL|E1|1|1|1")}));
    // One list, three cursors.
    EXPECT_EQ(c.gRsPrd.shared(), c.gRsPrd2.shared());
    EXPECT_EQ(c.gRsPrd.shared(), c.gRsPrd3.shared());

    QStringList parties;
    for (const CachedParty& p : c.gRsParty.list())
        parties << QStringLiteral("%1|%2").arg(p.ActId).arg(p.ActName);
    EXPECT_EQ(parties, rowsOf("M1.sdb",
        "Select ActId, ActName from ActMst, ActGrpMst where ActMst.NewId = 1 And ActMst.ActGrpId = ActGrpMst.ActGrpId "
        "and ActGrpType in ('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by ActName, ActId"));
    EXPECT_TRUE(parties.contains("102|Shree Agencies"));
    EXPECT_TRUE(parties.contains("105|anand medical"));  // the salesmen's group counts
    EXPECT_FALSE(parties.contains("103|Sales local"));
    EXPECT_LT(parties.indexOf("102|Shree Agencies"), parties.indexOf("101|shree agencies"));

    QStringList units;
    for (const CachedUnit& u : c.gRsUnit.list())
        units << QStringLiteral("%1|%2|%3").arg(u.UnitId).arg(u.UnitName, u.UnitSName);
    EXPECT_EQ(units, rowsOf("M1.sdb", "Select UnitId, UnitName, UnitSName from UnitMst Order by UnitSName, UnitId"));
    EXPECT_TRUE(units.contains("201|Strip|stp"));
}

TEST_F(CachedListsTest, EntryWindowLookupsThroughTheCursors)
{
    ASSERT_TRUE(app::openCompany(1, 1));
    Context& c = ctx();
    // By code, as typed into the code cell, upper-cased.
    ASSERT_TRUE(c.gRsPrd2.seekCode(QString("c2").toUpper()));
    EXPECT_EQ(c.gRsPrd2.current().PrdId, 3);
    // By the name chosen in the combo: the first of equal names.
    ASSERT_TRUE(c.gRsPrd2.seekName(u"CROCIN TAB"));
    EXPECT_EQ(c.gRsPrd2.current().PrdId, 2);
    // By id, for a stored row: code, name and first unit.
    ASSERT_TRUE(c.gRsPrd2.seekId(1));
    EXPECT_EQ(c.gRsPrd2.current().PrdName.toString(), "PARACIP TAB");
    EXPECT_EQ(c.gRsPrd2.current().PrdUnit1Id, 2);
    EXPECT_FALSE(c.gRsPrd2.seekId(8));  // another company's product
    // Typed text: the products that begin with it, from the previous find on.
    ASSERT_TRUE(c.gRsPrd3.seekPrefix(u"CRO"));
    EXPECT_EQ(c.gRsPrd3.current().PrdId, 2);
    ASSERT_TRUE(c.gRsPrd3.seekPrefix(u"CRO", c.gRsPrd3.position() + 1));
    EXPECT_EQ(c.gRsPrd3.current().PrdId, 3);
    EXPECT_FALSE(c.gRsPrd3.seekPrefix(u"CRO", c.gRsPrd3.position() + 1));
    // The full list from its start, ten names at a time.
    c.gRsPrd.moveFirst();
    EXPECT_EQ(c.gRsPrd.current().PrdId, 9);
    ASSERT_TRUE(c.gRsUnit.seekId(202));
    EXPECT_EQ(c.gRsUnit.current().UnitSName.toString(), "BTL");
}

TEST_F(CachedListsTest, ReadingAgainFindsNewMastersAndReplacesTheList)
{
    ASSERT_TRUE(app::openCompany(1, 1));
    Context& c = ctx();
    const std::weak_ptr<const ProductList> before = c.gRsPrd.shared();
    c.gCnMst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) VALUES (10, 1, 'Becosules cap', 'b1')");
    c.gRsPrd3.seekCode(u"P1");
    RequeryPrdLists();
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(c.gRsPrd3.position(), 0u);
    ASSERT_TRUE(c.gRsPrd2.seekName(u"BECOSULES CAP"));
    EXPECT_EQ(c.gRsPrd2.current().PrdCode.toString(), "B1");
    EXPECT_EQ(c.gRsPrd.size(), 9u);

    c.gCnMst->execute("INSERT INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (204, 'Box', 'box')");
    c.gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (106, 1, 'New party', 4)");
    RequeryUnitList();
    RequeryPartyList();
    EXPECT_TRUE(c.gRsUnit.seekName(u"box"));
    EXPECT_TRUE(c.gRsParty.seekId(106));
}

TEST_F(CachedListsTest, OpeningAnotherCompanyLetsGoOfTheFirstLists)
{
    ASSERT_TRUE(app::openCompany(1, 1));
    const std::weak_ptr<const ProductList> products = ctx().gRsPrd.shared();
    const std::weak_ptr<const PartyList> parties = ctx().gRsParty.shared();
    const std::weak_ptr<const UnitList> units = ctx().gRsUnit.shared();
    ASSERT_FALSE(products.expired());

    ASSERT_TRUE(app::openCompany(2, 2));
    EXPECT_TRUE(products.expired());
    EXPECT_TRUE(parties.expired());
    EXPECT_TRUE(units.expired());
    const Context& c = ctx();
    EXPECT_EQ(productRows(c.gRsPrd), QStringList{"1|DOLO 650|D1|1|0|0"});
    EXPECT_EQ(c.gRsPrd2.shared(), c.gRsPrd.shared());
    ASSERT_FALSE(c.gRsParty.empty());  // the built-in cash account
    EXPECT_FALSE(c.gRsParty.list().findId(101) != PartyList::npos);
}

// The pool's texts as read from the file: raised as QString raises them,
// plain ASCII told apart, at every length a copy in blocks of sixteen bytes
// could get wrong (around 8, 16 and 32) and at the edges of the small
// letters; each text stays as it was while others are added after it.
TEST(ListTextsTest, TextsReadAsQStringReadsThemAndKeepTheirPlace)
{
    const std::string edges = "`az{@AZ[ 09~";
    std::vector<std::string> texts = {"", "a", edges, edges + edges + "mz", std::string(16, 'q'),
                                      std::string(17, 'Q'), "paracetamol 500mg tab 10's"};
    for (const int n : {7, 8, 9, 15, 31, 32, 33})
        texts.push_back(std::string(size_t(n), 'x') + "b");
    // Not plain: the byte beyond ASCII inside the first sixteen, and in the tail after them.
    texts.push_back("ab\xc3\xa9" "clair syrup of twenty");
    texts.push_back("twenty bytes and mor\xc3\xa9" "e");
    ListTexts pool;
    std::vector<std::pair<QStringView, QStringView>> kept;
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        bool plainUpper = true, plainAsIs = true;
        const QStringView up = pool.addUtf8(QByteArrayView(t.data(), qsizetype(t.size())), true, plainUpper);
        const QStringView asIs = pool.addUtf8(QByteArrayView(t.data(), qsizetype(t.size())), false, plainAsIs);
        const QString read = QString::fromUtf8(t.data(), qsizetype(t.size()));
        EXPECT_EQ(up.toString(), read.toUpper());
        EXPECT_EQ(asIs.toString(), read);
        const bool ascii = std::all_of(t.begin(), t.end(), [](char c) { return (unsigned char)c < 0x80; });
        EXPECT_EQ(plainUpper, ascii);
        EXPECT_EQ(plainAsIs, ascii);
        kept.emplace_back(up, asIs);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const QString read = QString::fromUtf8(texts[i].data(), qsizetype(texts[i].size()));
        EXPECT_EQ(kept[i].first.toString(), read.toUpper()) << texts[i];
        EXPECT_EQ(kept[i].second.toString(), read) << texts[i];
    }
}

} // namespace
