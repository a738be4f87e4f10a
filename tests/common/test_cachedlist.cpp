// The shared list type behind the cached product, party and unit lists: its
// text order, the lookups by id, name, prefix and code, and the cursors.

#include "common/cachedlist.h"

#include <gtest/gtest.h>

using namespace vv;

namespace {

TEST(CachedListTextOrder, FollowsCodePointsAsSqlDoes)
{
    struct Case { QString a, b; int sign; } cases[] = {
        {"A", "B", -1}, {"B", "A", 1}, {"AB", "A", 1}, {"", "A", -1}, {"", "", 0}, {"CROCIN", "CROCIN", 0},
        {"Z", "a", -1},  // capitals before small letters
        {"Z", QString::fromUtf8("É"), -1},
        // A character beyond U+FFFF (a surrogate pair) goes after U+FFFD, as in UTF-8.
        {QString::fromUtf8("\U0001F600"), QString::fromUtf8("\uFFFD"), 1},
        {QString::fromUtf8("\uE000"), QString::fromUtf8("\U00010000"), -1},
    };
    for (const Case& c : cases) {
        const int r = compareListText(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a.toStdString() << " / " << c.b.toStdString();
    }
}

ProductList products()
{
    // Out of name order on purpose; two rows share a name and two a code.
    return ProductList({{5, u"PARACIP", u"P1", 1}, {2, u"CROCIN", u"C1", 1}, {9, u"ZINC", u"C1", 2},
                        {3, u"CROCIN", u"C2", 1}, {7, u"CROCINA", u"C3", 1}, {1, u"AMOXY", u"", 3}});
}

std::vector<qint64> ids(const ProductList& list)
{
    std::vector<qint64> out;
    for (const CachedProduct& p : list)
        out.push_back(p.PrdId);
    return out;
}

TEST(CachedListTest, RowsComeInNameOrder)
{
    // Sorted here: equal names by id.
    EXPECT_EQ(ids(products()), (std::vector<qint64>{1, 2, 3, 7, 5, 9}));
    // Read in name order already: kept as read.
    EXPECT_EQ(ids(ProductList({{3, u"A", u"", 1}, {2, u"A", u"", 1}, {1, u"B", u"", 1}})), (std::vector<qint64>{3, 2, 1}));
}

TEST(CachedListTest, LookupsFindTheFirstRowInListOrder)
{
    const ProductList list = products();
    auto idAt = [&](size_t p) { return p == ProductList::npos ? qint64(-1) : list[p].PrdId; };
    EXPECT_EQ(idAt(list.findId(9)), 9);
    EXPECT_EQ(idAt(list.findId(4)), -1);
    EXPECT_EQ(idAt(list.findName(u"CROCIN")), 2);
    EXPECT_EQ(idAt(list.findName(u"CROC")), -1);
    EXPECT_EQ(idAt(list.findCode(u"C1")), 2);  // ZINC has it too, later in the list
    EXPECT_EQ(idAt(list.findCode(u"")), 1);
    EXPECT_EQ(idAt(list.findCode(u"c1")), -1);  // codes are held in capitals
    EXPECT_EQ(idAt(list.findCode(u"C9")), -1);

    // Walking the rows that begin with a text, as a typed combo lists them.
    std::vector<qint64> walked;
    for (size_t p = list.findPrefix(u"CROC"); p != ProductList::npos; p = list.findPrefix(u"CROC", p + 1))
        walked.push_back(list[p].PrdId);
    EXPECT_EQ(walked, (std::vector<qint64>{2, 3, 7}));
    EXPECT_EQ(idAt(list.findPrefix(u"")), 1);
    EXPECT_EQ(idAt(list.findPrefix(u"B")), -1);
    EXPECT_EQ(idAt(list.findPrefix(u"ZINCS")), -1);
    EXPECT_EQ(idAt(list.findPrefix(u"AMOXY", 1)), -1);  // from past the only match
}

TEST(CachedListTest, CursorsShareOneListAndSeekOrFallToTheEnd)
{
    const auto list = std::make_shared<const ProductList>(products());
    ListCursor<CachedProduct> a(list), b(list);
    EXPECT_EQ(&a.list(), &b.list());

    ASSERT_TRUE(a.seekCode(u"C2"));
    EXPECT_EQ(a.current().PrdName.toString(), "CROCIN");
    EXPECT_EQ(a.current().PrdId, 3);
    EXPECT_EQ(b.position(), 0u);  // the other cursor stays where it was
    EXPECT_EQ(b.current().PrdId, 1);

    EXPECT_FALSE(a.seekId(404));
    EXPECT_TRUE(a.eof());
    ASSERT_TRUE(a.seekPrefix(u"CROC", 2));
    EXPECT_EQ(a.current().PrdId, 3);
    const size_t bookmark = a.position();
    a.moveNext();
    EXPECT_EQ(a.current().PrdId, 7);
    a.setPosition(bookmark);
    EXPECT_EQ(a.current().PrdId, 3);
    a.setPosition(99);
    EXPECT_TRUE(a.eof());
    a.moveNext();  // stays at the end
    EXPECT_EQ(a.position(), list->size());

    ListCursor<CachedProduct> none;  // no company opened
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.eof());
    EXPECT_FALSE(none.seekName(u"CROCIN"));
}

} // namespace
