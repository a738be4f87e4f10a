// Our own aggregate functions, on every connection.

#include "platform/db/connection.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

using namespace vv::db;

namespace {

// latest_row picks, per group, the row of the latest day, then the higher
// first rate, then the higher second rate, then the lowest id.
TEST(LatestRow, PicksTheLatestDayThenTheRatesThenTheFirstStored)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto cn = Connection::create(dir.filePath("t.sdb"));
    cn->executeScript("CREATE TABLE R (Id INTEGER PRIMARY KEY, G INTEGER, Day TEXT, R1 REAL, R2 REAL);");
    struct Row {
        int id, group;
        const char* day;  // nullptr: Null
        QVariant r1, r2;
    };
    const Row rows[] = {
        // 1: the later day wins over higher rates.
        {1, 1, "2025-01-05", 5.0, 5.0}, {2, 1, "2025-02-01", 1.0, 1.0},
        // 2: one day, the higher first rate before the second.
        {3, 2, "2025-03-01", 4.0, 0.0}, {4, 2, "2025-03-01", 3.0, 9.0},
        // 3: one day and first rate, the higher second rate, stored later.
        {5, 3, "2025-03-01", 2.0, 2.0}, {6, 3, "2025-03-01", 2.0, 7.0},
        // 4: equal rows, the lowest id, whichever the file gives first.
        {8, 4, "2025-03-01", 2.0, 2.0}, {7, 4, "2025-03-01", 2.0, 2.0},
        // 5: a row without a day is passed over, however high its rates.
        {9, 5, "2024-12-01", 1.0, 1.0}, {10, 5, nullptr, 9.0, 9.0},
        // 6: no row with a day.
        {11, 6, nullptr, 1.0, 1.0},
        // 7: a Null rate counts as 0.
        {12, 7, "2025-03-01", 0.0, 0.0}, {13, 7, "2025-03-01", QVariant(), 1.0},
        // 8: days compare as text: "2025-03-01" is before "2025-03-01 10:00".
        {14, 8, "2025-03-01 10:00", 1.0, 1.0}, {15, 8, "2025-03-01", 5.0, 5.0},
    };
    for (const Row& r : rows)
        cn->execute("INSERT INTO R VALUES (?, ?, ?, ?, ?)",
                    {r.id, r.group, r.day ? Value(QString(r.day)) : Value(nullptr),
                     r.r1.isValid() ? Value(r.r1.toDouble()) : Value(nullptr),
                     r.r2.isValid() ? Value(r.r2.toDouble()) : Value(nullptr)});
    const std::pair<int, const char*> expected[] = {{1, "2"},  {2, "3"}, {3, "6"},  {4, "7"},
                                                    {5, "9"},  {6, ""},  {7, "13"}, {8, "14"}};
    // By the groups' rows in stored order and in the opposite order.
    for (const char* order : {"Id", "Id DESC"}) {
        std::vector<std::pair<int, QString>> got;
        cn->scan(QString("SELECT G, latest_row(Day, R1, R2, Id) FROM (SELECT * FROM R ORDER BY %1) GROUP BY G "
                         "ORDER BY G")
                     .arg(order),
                 {}, [&](const Connection::RowView& r) {
                     got.emplace_back(int(r.integer(0)), r.isNull(1) ? QString() : QString::number(r.integer(1)));
                     return true;
                 });
        ASSERT_EQ(got.size(), std::size(expected)) << order;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, expected[i].first) << order;
            EXPECT_EQ(got[i].second.toStdString(), expected[i].second) << order << " group " << expected[i].first;
        }
    }
}

} // namespace
