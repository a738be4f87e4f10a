// Rows written through batched statements: every row arrives in order with
// its values across the batch boundaries, and a full batch's statement stays
// prepared, for narrow rows and for rows as wide as a ledger line.

#include "data/layouts.h"
#include "data/workfile.h"
#include "services/reports/rowbatch.h"
#include "services/reports/stockledger.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vv;

namespace {

// The most values a kept statement writing whole ledger lines takes.
int largestKeptInsert(db::Connection& cn)
{
    int most = 0;
    for (sqlite3_stmt* st = sqlite3_next_stmt(cn.handle(), nullptr); st; st = sqlite3_next_stmt(cn.handle(), st))
        if (QByteArray(sqlite3_sql(st)).startsWith("INSERT INTO StkLdgr (SLId, TempId, PrdId,"))
            most = std::max(most, sqlite3_bind_parameter_count(st));
    return most;
}

TEST(RowBatch, EveryRowArrivesInOrderAndAFullBatchStaysPrepared)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("DataWork.mdb");
    data::createFromLayout(path, "work");
    auto work = data::openWorkFile(path);

    struct Case {
        const char* name;
        bool wide;  // every column of a ledger line, or three
        int rows;
    };
    const Case cases[] = {
        {"one narrow row", false, 1},     {"narrow rows over two batches", false, 130},
        {"one wide row", true, 1},        {"wide rows over several batches", true, 130},
    };
    qint64 run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qint64 written = 0;
        run = reports::replaceRun(*work, reports::kStkLdgr, run, [&](reports::RunWriter& w) {
            if (c.wide) {
                reports::RowBatch rows(w,
                                       "INSERT INTO StkLdgr (SLId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, "
                                       "DocNo, DocType, PartyName, OpQty, ClStk, RctQty, IsuQty, Rate, TrnId, DocId, "
                                       "MdlId, DocUnitId, Unit) VALUES ",
                                       "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", 20);
                for (int i = 1; i <= c.rows; ++i)
                    rows.add({w.runId(), i, i, QStringLiteral("P%1").arg(i), "SUB", "MAIN", "2024-04-05", "A 1", "SALE",
                              "Party", 0.0, i * 1.5, 0.0, 0.0, 2.5, 7, 93, 0, 1, "Strip"});
                rows.flush();
            } else {
                reports::RowBatch rows(w, "INSERT INTO StkLdgr (SLId, TempId, PrdName) VALUES ", "(?,?,?)", 3);
                for (int i = 1; i <= c.rows; ++i)
                    rows.add({w.runId(), i, QStringLiteral("P%1").arg(i)});
                rows.flush();
            }
            written = w.rowsWritten();
        });
        EXPECT_EQ(written, c.rows);
        const db::Recordset rs =
            work->query("SELECT TempId, PrdName, ClStk FROM StkLdgr WHERE SLId = ? ORDER BY rowid", {run});
        ASSERT_EQ(rs.size(), static_cast<size_t>(c.rows));
        for (int i = 0; i < c.rows; ++i) {
            EXPECT_EQ(rs.field(i, 0).toInt(), i + 1);
            EXPECT_EQ(rs.field(i, 1).toString(), QStringLiteral("P%1").arg(i + 1));
            if (c.wide)
                EXPECT_DOUBLE_EQ(rs.field(i, 2).toDouble(), (i + 1) * 1.5);
        }
        // A full batch of wide rows is prepared once for the run, not once a batch:
        // its statement, of more rows than the last short one, is kept.
        if (c.wide && c.rows > 1)
            EXPECT_GT(largestKeptInsert(*work), 2 * 20);
    }
}

} // namespace
