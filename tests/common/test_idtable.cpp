// Values by id in both of their forms: ids close together (an array by id)
// and ids far apart (a hashed table). Each finds exactly the ids given, the
// later value of an id given twice, and nothing below, above or between.

#include "common/flatmap.h"

#include <gtest/gtest.h>

using namespace vv;

namespace {

TEST(IdTable, FindsExactlyTheIdsGivenInEitherForm)
{
    struct Case {
        const char* name;
        std::vector<std::pair<qint64, int>> entries;
        std::vector<qint64> absent;
    } const cases[] = {
        {"close together", {{7, 1}, {9, 2}, {12, 3}, {9, 4}}, {6, 8, 10, 13, 0, -7, qint64(1) << 40}},
        {"far apart", {{7, 1}, {qint64(1) << 40, 2}, {12, 3}, {qint64(1) << 40, 4}}, {6, 8, 13, (qint64(1) << 40) + 1, -7}},
        {"negative ids", {{-3, 1}, {-1, 2}, {2, 3}, {-1, 4}}, {-4, -2, 0, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IdTable<int> table(c.entries);
        EXPECT_EQ(table.size(), 3u);
        // The second entry's id was given again last, with 4.
        EXPECT_EQ(*table.find(c.entries[0].first), 1);
        EXPECT_EQ(*table.find(c.entries[1].first), 4);
        EXPECT_EQ(*table.find(c.entries[2].first), 3);
        for (const qint64 id : c.absent)
            EXPECT_EQ(table.find(id), nullptr) << id;
    }
    const IdTable<int> none(std::vector<std::pair<qint64, int>>{});
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(none.find(0), nullptr);
}

} // namespace
