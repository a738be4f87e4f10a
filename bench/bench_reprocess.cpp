// Batch stock into the next year and reprocessing over a large year, each
// beside its floor measured in the same run:
//   BatchCarry       one grouped SUM over PrdEntDet ⋈ SP by batch and
//                    godown                                           (target 2x)
//   Completion       on a complete year: one anti-join finding nothing
//                    missing                                          (target 2x)
//   PostingRebuild   both kinds over the year, from bill-wise books as
//                    generated (none), timed in turn with its floor:
//                    plain statements writing the same rows, the
//                    postings by INSERT…SELECT and the bill-wise items
//                    and adjustments the rebuild left, as they stand
//                    ("vs_floor"), at 10,000 and 100,000 documents    (target 2x)
//   BatchRebuild     one INSERT…SELECT of the same rows with the same
//                    joins                                            (target 2x)
//   UnitRecalc       one UPDATE of SPDet joined with a factor table   (target 2x)
//                    (UnitRecalcAll: every line's figures wrong before,
//                    so SPDet and PrdEntDet are written whole)
//
// The year: 100,000 documents (purchases and sales, half each) of 10 lines,
// 1,000,000 lines over 20,000 batches of 2,000 batch-controlled products in
// 5 godowns, each line with its batch movement, an opening row per batch,
// 2,000 party accounts; PostingRebuild/10000 has a year of 10,000 such
// documents of its own. Both are kept under VEVARE_BENCH_YEAR.

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/batches/rebuild.h"
#include "services/maintenance/reprocess.h"
#include "services/maintenance/unitrecalc.h"
#include "services/sales/lineamounts.h"
#include "services/yearend/batchcarry.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

// Batches belong to products in runs of kBatchesPerProduct, so 2,000 × 10 gives batch numbers 1 to
// 20,000. The sizes in the benchmark names below, such as 20000/5 and 1000000, are typed text and
// do not follow these constants.
constexpr int kProducts = 2000;
constexpr int kBatchesPerProduct = 10;
constexpr int kGodowns = 5;
constexpr int kDocuments = 100000;
constexpr int kLines = 10;
constexpr int kAccounts = 2000;

// The document count names the folder, so years of different sizes lie side by side on disk and
// neither overwrites the other. The opened flag stays false when the company could not be opened,
// and that is what ready checks.
struct Year {
    explicit Year(int docs) : documents(docs), folder(QStringLiteral("reprocess-%1").arg(docs)) {}
    int documents;
    bench::BenchFolder folder;
    bench::BenchFolder::Company company;
    yearend::NextYear next;
    bool opened = false;
};
// Holds the one open year, which all benchmarks share. They change its rows in place, so a
// benchmark starts from what the ones before it left.
std::unique_ptr<Year> current;

// Ids are set here instead of by the database and start at 1, so the year's tables must be empty
// of such rows. The party list must not be empty, since its size is a divisor below. The
// transaction covers the year's file only; the statements on the masters lie outside it.
void fill(db::Connection& year, db::Connection& mst, int c, int y, qint64 firstProduct,
          const std::vector<qint64>& parties, int documents)
{
    db::Transaction tx(year);
    mst.execute(QStringLiteral("UPDATE PrdMst SET PrdNoCtrl = '1', PrdType = '1' WHERE NewId = ?"), {c});
    for (int g = 1; g <= kGodowns; ++g)
        mst.execute(QStringLiteral("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (?, ?, 1, ?)"),
                    {g, c, QStringLiteral("Godown %1").arg(g)});
    const int batches = kProducts * kBatchesPerProduct;
    const QDate from(2024, 4, 1);
    for (int b = 1; b <= batches; ++b) {
        // Integer division gives ten batches in a row to one product: batches 1 to 10 go to
        // firstProduct, 11 to 20 to the next, and 20,000 to firstProduct + 1999.
        const qint64 product = firstProduct + (b - 1) / kBatchesPerProduct;
        // Expiries run from 2026-01-01 to 699 days later and then repeat, so batches 1 and 701
        // share 2026-01-02. PrdEnt keeps the ISO form, while OpStk and SPDet get the same day as
        // dd/MMM/yyyy text; matching a line to its batch therefore has to convert one of the two.
        const QString expiry = QDate(2026, 1, 1).addDays(b % 700).toString(Qt::ISODate);
        year.execute(QStringLiteral("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (?, ?, ?, ?, ?)"),
                     {b, c, product, QStringLiteral("B%1").arg(b), expiry});
        // Batches go round the godowns in turn: batch 4 goes to godown 5, batch 5 to godown 1. The
        // ten batches of a product thus put two in each godown.
        const int godown = 1 + b % kGodowns;
        year.execute(QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, "
                                    "PrdExt2, Qty, UnitId, BasQty, Rate, BasRate, RefId, Rate1, Rate2, Rate3, CostId, "
                                    "UserId) VALUES (?, ?, ?, ?, 1, 99, ?, ?, ?, ?, 500, 1, 500, 10, 10, 1, 11, 12, 15, 1, "
                                    "1)"),
                     {b, c, y, godown, b, product, QStringLiteral("B%1").arg(b),
                      QDate::fromString(expiry, Qt::ISODate).toString(QStringLiteral("dd/MMM/yyyy"))});
        // The opening movement carries the OpStk row's id in SpId, which is how CompletionFloor
        // pairs the two. These ids overlap with those of the documents in SP, so a join through
        // SpId must also look at DocId 99.
        year.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, "
                                    "SpId, SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, "
                                    "BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) VALUES (?, ?, "
                                    "?, ?, ?, 1, 99, ?, 0, 0, 0, '2024-04-01', '', 0, 500, 1, 10, 500, 10, 0, 0, 0, 11, "
                                    "12, 15, 1, 1, '')"),
                     {b, b, c, y, godown, b});
    }
    // The fixed seed makes each generation of a given size draw the same rows, which keeps figures
    // from separate runs comparable. One draw more or less in the loop shifts all the values after
    // it.
    quint64 seed = 11;
    const auto rnd = [&] {
        // Unsigned arithmetic wraps at 64 bits, which is defined behaviour. The shift keeps the
        // upper 31 bits, because the low bits of such a generator repeat after short periods and
        // the draws below take small remainders.
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return seed >> 33;
    };
    qint64 line = 1;
    for (int d = 1; d <= documents; ++d) {
        // Odd documents are kind 92 and even ones 93, which makes the two halves exact.
        // BatchCarryFloor adds the quantities of 92 and takes off those of 93.
        const int kind = d % 2 ? 92 : 93;
        // The offsets 0 to 364 reach from 2024-04-01 to 2025-03-31, just the range of kYear, so no
        // document falls outside the period being reprocessed.
        const QString date = from.addDays(qint64(rnd() % 365)).toString(Qt::ISODate);
        const int godown = 1 + int(rnd() % kGodowns);
        const qint64 party = parties[rnd() % parties.size()];
        year.execute(QStringLiteral("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, UpStk, "
                                    "Act1Id, Grp1Id, GdnId, CostId, UserId, DocRmk, DueDays, DiscVal, STaxVal, SurVal, "
                                    "TOTVal, AddOthVal, LessOthVal, RoundUp) VALUES (?, ?, ?, 1, ?, 'B', ?, ?, '1', ?, ?, "
                                    "?, 1, 1, '', '30', 0, 0, 0, 0, 0, 0, 0)"),
                     {d, c, y, kind, d, date, party, kind == 93 ? 4 : 5, godown});
        for (int l = 0; l < kLines; ++l, ++line) {
            // The batch is drawn over all products and the product then follows from it by the
            // same division as for the opening rows, so a line cannot name a batch of another
            // product. A batch may come up twice in one document.
            const qint64 batch = 1 + qint64(rnd() % quint64(kProducts * kBatchesPerProduct));
            const qint64 product = firstProduct + (batch - 1) / kBatchesPerProduct;
            const double qty = 1 + double(rnd() % 5);
            // Quantities are whole numbers from 1 to 5 and rates run from 5.00 to 54.99 in steps
            // of a hundredth, so neither is ever zero or negative.
            const double rate = 5 + double(rnd() % 5000) / 100;
            const QString expiry = QDate(2026, 1, 1).addDays(batch % 700).toString(QStringLiteral("dd/MMM/yyyy"));
            // The unit is 1 and BasQty and BasRate repeat Qty and Rate, so the year starts with
            // its first-unit figures already right. Disc2Rate 11 and Disc2Val 12 equal the Rate1
            // and Rate2 of the movement below, as BatchRebuildFloor copies the one pair into the
            // other. ExPUnit is 5% of the line's value: 2 at 10.00 gives 1.00.
            year.execute(QStringLiteral("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, PGdnId, UnitId, Qty, Qty1, Rate, "
                                        "BasQty, BasRate, Disc1Val, Disc3Val, ExPUnit, PrdExt5, AddOnFG, RgEntNo, RgPgNo, "
                                        "MRPRate, Disc2Rate, Disc2Val) VALUES (?, ?, ?, ?, 0, 1, ?, 0, ?, ?, ?, 0, 0, ?, "
                                        "'1', 0, ?, ?, 15, 11, 12)"),
                         {line, d, l + 1, product, qty, rate, qty, rate, qty * rate * 0.05,
                          QStringLiteral("B%1").arg(batch), expiry});
            year.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, "
                                        "SpId, SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, "
                                        "BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) "
                                        "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 0, 0, ?, 'B', ?, ?, 1, ?, ?, ?, 0, 0, 0, 11, "
                                        "12, 15, 1, 1, '')"),
                         {batches + line, batch, c, y, godown, kind, d, line, date, d, qty, rate, qty, rate});
        }
    }
    tx.commit();
}

// Takes the rows one by one without keeping them, so a floor pays for producing its result and not
// for storing it. Returns the number of rows seen.
size_t readAll(db::Connection& cn, const QString& sql, const db::Params& params = {})
{
    size_t n = 0;
    cn.scan(sql, params, [&](const db::Connection::RowView&) {
        ++n;
        return true;
    });
    return n;
}

// The year of `documents` documents; one is held at a time.
Year& year(int documents = kDocuments)
{
    // A year that failed to open is handed out again as it is, with opened still false; asking
    // again for the same size does not try anew.
    if (current && current->documents == documents)
        return *current;
    // Frees the old year before the new one is built. The assignment below alone would construct
    // the second while the first still held its company.
    current.reset();
    current = std::make_unique<Year>(documents);
    Year& y = *current;
    const QString name = QStringLiteral("Reprocess Traders");
    // A folder marked as generated but without this company counts as not generated, and the year
    // is made again.
    if (const auto made = y.folder.generated() ? y.folder.company(name) : std::nullopt) {
        y.company = *made;
    } else {
        y.company = y.folder.createCompany(name);
        const int c = y.company.companyId;
        {
            // The connections to the masters and the year belong to this block and end with it,
            // before openCompany opens the same company.
            auto mst = y.folder.masters(c);
            bench::addAccounts(*mst, c, kAccounts);
            // Read before the products are added, so it is the id the first of them is expected to
            // get; fill counts batches up from here and needs the ids to follow without gaps. An
            // empty PrdMst gives 1.
            const qint64 firstProduct =
                mst->query(QStringLiteral("SELECT coalesce(max(PrdId), 0) + 1 FROM PrdMst"))[0].toInt();
            bench::addProducts(*mst, c, kProducts);
            // The rows written by fill name cost centre 1, so it has to be there.
            mst->execute(QStringLiteral("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, ?, 1, 'Main')"),
                         {c});
            std::vector<qint64> parties;
            // The order matters: the seeded draws pick parties by position, and an unordered list
            // could give the same documents other parties.
            mst->forEach(QStringLiteral("SELECT ActId FROM ActMst WHERE NewId = ? AND ActGrpId IN (4, 5) ORDER BY ActId"),
                         {c}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                             parties.push_back(r[0].toInt());
                             return true;
                         });
            auto file = y.folder.year(y.company);
            // Commits do not wait for the disk while the rows are written. The files are synced
            // once instead, before the folder is marked.
            file->execute(QStringLiteral("PRAGMA synchronous = OFF"));
            fill(*file, *mst, c, y.company.yearId, firstProduct, parties, documents);
            // Gathers the table statistics after the rows are in, so that SQLite plans the timed
            // statements by the real sizes. They are stored in the file and serve later runs too.
            file->execute(QStringLiteral("ANALYZE"));
        }
        // Leaves before markGenerated, so a year that could not be opened is not taken for a
        // finished one by a later run.
        if (!app::openCompany(c, y.company.yearId))
            return y;
        ctx().gSttsId = QStringLiteral("1");
        {
            // The next year is made once, with the generation, because BatchCarry needs its file
            // to write into.
            maintenance::MaintenanceRun run;
            yearend::generateYear(yearend::planGeneration(yearend::nextPeriod(), false, false), true, {}, run);
        }
        // The order is close, sync, mark. The connections are closed so that nothing more is
        // written to the files while they are synced, and the mark comes last so that a generation
        // broken off halfway leaves none.
        ctx().closeCompanyConnections();
        for (const QString& f : QDir(y.folder.path()).entryList({QStringLiteral("*.sdb")}, QDir::Files))
            bench::syncToDisk(y.folder.file(f));
        y.folder.markGenerated();
    }
    // Both paths meet here. After a generation this opens the company a second time, as its
    // connections were closed for the sync.
    y.opened = app::openCompany(y.company.companyId, y.company.yearId);
    if (!y.opened)
        return y;
    ctx().gSttsId = QStringLiteral("1");
    y.next = *yearend::nextYear();
    // The year's pages read once, so no benchmark pays for the first read
    // after the generation and its floor after it does not profit.
    readAll(*ctx().gCnYear, QStringLiteral("SELECT * FROM PrdEntDet"));
    readAll(*ctx().gCnYear, QStringLiteral("SELECT * FROM SPDet"));
    readAll(*ctx().gCnYear, QStringLiteral("SELECT * FROM SP"));
    return y;
}

// Generating, opening and reading the year happen in this call, ahead of the benchmark's loop and
// so outside its time. On false the error is already reported and the caller has only to return.
bool ready(benchmark::State& state, int documents = kDocuments)
{
    if (!year(documents).opened) {
        state.SkipWithError("the company could not be opened");
        return false;
    }
    return true;
}

// Clears only the three tables that the carry of batches is measured on. The rest of the next year
// stays as generated.
void emptyNext(db::Connection& next)
{
    db::Transaction tx(next);
    for (const char* t : {"PrdEnt", "OpStk", "PrdEntDet"})
        next.execute(QStringLiteral("DELETE FROM ") + QLatin1String(t));
    tx.commit();
}

const maintenance::ReprocessRange kYear{QDate(2024, 4, 1), QDate(2025, 3, 31)};

// The bill-wise books as generated: no item, no adjustment. Untimed.
void emptyBills(db::Connection& y)
{
    db::Transaction tx(y);
    y.execute(QStringLiteral("DELETE FROM AgA2"));
    y.execute(QStringLiteral("DELETE FROM AgA1"));
    tx.commit();
}

// The same rows by plain statements: stock entries and lines, links,
// vouchers and their lines over the documents with their totals (the line
// values of the same rule), the document's voucher; and the bill-wise items
// and adjustments the rebuild left, written as they stand from a copy.
void postingFloor(db::Connection& y)
{
    // The aliases s and d are built into the expressions, so the statement filling fl_doc must
    // name SP and SPDet the same way.
    const services::lines::LineSql line = services::lines::lineSql(QStringLiteral("s"), QStringLiteral("d"),
                                                                   maintenance::reprocessScope().lines);
    db::Transaction tx(y);
    // File2 goes before File1, and SF2 before SF1, because the lines are found through their
    // heads; with the heads gone first, the subquery would find nothing and the lines would stay.
    // File1 holds DocId as text and SF1 as a number, hence the quotes in one and not the other.
    y.execute(QStringLiteral("DELETE FROM File2 WHERE File1Id IN (SELECT File1Id FROM File1 WHERE DocId IN ('93', '92'))"));
    y.execute(QStringLiteral("DELETE FROM File1 WHERE DocId IN ('93', '92')"));
    y.execute(QStringLiteral("DELETE FROM SF2 WHERE SF1Id IN (SELECT SF1Id FROM SF1 WHERE DocId IN (93, 92))"));
    y.execute(QStringLiteral("DELETE FROM SF1 WHERE DocId IN (93, 92)"));
    y.execute(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlId = 20"));
    // A temporary table lives as long as its connection, so later rounds find it there and only
    // empty it.
    y.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS fl_doc (SPId INTEGER PRIMARY KEY, Total REAL)"));
    y.execute(QStringLiteral("DELETE FROM temp.fl_doc"));
    // The net values are summed over the lines, while the charges stand outside total() and so
    // count once a document. The inner join leaves out a document without lines, and the
    // statements below, which all start from fl_doc, then skip it too.
    y.execute(QStringLiteral("INSERT INTO temp.fl_doc SELECT s.SPId, round(total(") + line.net + QStringLiteral(") + ")
              + line.charges + QStringLiteral(", 2) FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.DocId IN (93, 92) "
                               "GROUP BY s.SPId"));
    // The document's own id serves as SF1Id, File1Id and File2Id. The floor thus needs no lookup
    // of new ids, and the links between the rows are known beforehand.
    y.execute(QStringLiteral("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, "
                             "CostId, DocId, DocDate, PartyId, LinkId, SttsId, SF1Ext) SELECT s.SPId, s.DocPref, "
                             "s.DocNo, s.NewId, s.OldId, 0, s.LocId, s.UserId, s.GdnId, s.CostId, s.DocId, s.DocDate, "
                             "s.Act1Id, 0, 0, '' FROM temp.fl_doc r JOIN SP s ON s.SPId = r.SPId"));
    y.execute(QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, "
                             "PGdnId, Qty1) SELECT d.SpDetId, d.SpId, d.SrNo, d.PrdId, d.Qty + d.Qty1, d.UnitId, "
                             "d.Rate, '', d.BasQty, d.BasRate, d.PGdnId, d.Qty1 FROM temp.fl_doc r JOIN SPDet d ON "
                             "d.SpId = r.SPId"));
    // Two links a document, numbered so that they cannot collide: document 3 gets ids 5 and 6. The
    // row with EngnId 2 is the one BatchRebuildFloor reads to fill SF1Id.
    y.execute(QStringLiteral("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, "
                             "MdlToTrnId, EngnId, EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) SELECT 2 * r.SPId - 1, "
                             "20, '1', s.DocDate, s.DocDate, s.SPId, s.SPId, 2, '', '1', s.SPId, s.SPId FROM "
                             "temp.fl_doc r JOIN SP s ON s.SPId = r.SPId UNION ALL SELECT 2 * r.SPId, 20, '1', "
                             "s.DocDate, s.DocDate, s.SPId, s.SPId, 1, '', '1', s.SPId, s.SPId FROM temp.fl_doc r "
                             "JOIN SP s ON s.SPId = r.SPId"));
    y.execute(QStringLiteral("INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, "
                             "DocDate, DocTime, DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                             "DrawnBank, LnId, LinkId, CostId, File1Ext) SELECT s.SPId, s.DocPref, s.DocNo, s.NewId, "
                             "s.OldId, '1', s.LocId, s.UserId, 0, s.DocDate, '00:00', CAST(s.DocId AS TEXT), s.Grp1Id, "
                             "s.Act1Id, '1', r.Total, s.DocRmk, '', '2025-01-01', 0, 0, 0, s.CostId, '' FROM "
                             "temp.fl_doc r JOIN SP s ON s.SPId = r.SPId"));
    // One line a voucher, with the same total as its head but the opposite ActEffect, so the two
    // sides balance.
    y.execute(QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, "
                             "DrawnBank, DocRmk, File2Ext, ACostId) SELECT r.SPId, r.SPId, 6, 2, '2', r.Total, '', "
                             "'2025-01-01', 0, '', '', 1 FROM temp.fl_doc r"));
    // SPId is the key of fl_doc, so a document meets at most one row and the update is
    // unambiguous.
    y.execute(QStringLiteral("UPDATE SP SET File1Id = r.SPId FROM temp.fl_doc r WHERE SP.SPId = r.SPId"));
    // Columns are copied by position, which holds because the copies were made with SELECT * from
    // these same tables. The copies must exist and AgA1 and AgA2 must be empty by now; the
    // preparation in PostingRebuild sees to both.
    y.execute(QStringLiteral("INSERT INTO AgA1 SELECT * FROM temp.fl_aga1"));
    y.execute(QStringLiteral("INSERT INTO AgA2 SELECT * FROM temp.fl_aga2"));
    tx.commit();
}

void PostingRebuild(benchmark::State& state)
{
    const int documents = int(state.range(0));
    if (!ready(state, documents))
        return;
    // Taken after ready, since that call may close one year and open another.
    db::Connection& y = *ctx().gCnYear;
    bench::PairedTimes times;
    int docs = 0;
    bool copied = false;
    // A rebuild that finds no document returns false and ends the benchmark with an error, so a
    // time for doing nothing is not reported.
    const auto program = [&] {
        maintenance::MaintenanceRun run;
        docs = maintenance::reprocess(kYear, {true, true}, false, run).documents;
        return docs > 0;
    };
    const auto floor = [&] {
        postingFloor(y);
        return true;
    };
    for (auto _ : state) {
        // Each side starts from the books as generated; the floor writes
        // the bill-wise rows the rebuild left the first time.
        const bool ok = times.round(state, program, floor, [&](bool floorSide) {
            // The copy is taken at the first turn of the floor, while the rows of the rebuild
            // before it still stand, and so has to come ahead of emptyBills. It relies on the
            // rebuild having had its turn first; otherwise the copies would be empty.
            if (floorSide && !copied) {
                for (const QString t : {QStringLiteral("AgA1"), QStringLiteral("AgA2")}) {
                    const QString copy = QStringLiteral("temp.fl_") + t.toLower();
                    // The flag is local and starts false with each call of the benchmark, while
                    // the temporary tables may remain from an earlier call on the same connection.
                    // The lower-case name gives temp.fl_aga1 and temp.fl_aga2, as postingFloor
                    // expects.
                    y.execute(QStringLiteral("DROP TABLE IF EXISTS ") + copy);
                    y.execute(QStringLiteral("CREATE TABLE ") + copy + QStringLiteral(" AS SELECT * FROM ") + t);
                }
                copied = true;
            }
            emptyBills(y);
        });
        if (!ok) {
            state.SkipWithError("the rebuild or its floor failed");
            return;
        }
    }
    times.report(state);
    state.counters["documents"] = docs;
    // Counted in the copies, as AgA1 and AgA2 themselves are emptied before each side.
    state.counters["items"] = double(y.query(QStringLiteral("SELECT count(*) FROM temp.fl_aga1"))[0].toInt());
    state.counters["adjustments"] = double(y.query(QStringLiteral("SELECT count(*) FROM temp.fl_aga2"))[0].toInt());
}
// With manual time the copying and emptying between the sides need not count, as they would if the
// whole loop body were timed. Benchmarks run in the order they are registered, so the smaller year
// comes first and the larger one then stays open for the rest of the program.
BENCHMARK(PostingRebuild)
    ->Name("PostingRebuild")
    ->Arg(10000)
    ->Arg(kDocuments)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

void BatchCarry(benchmark::State& state)
{
    if (!ready(state))
        return;
    Year& y = year();
    // A connection of its own to the next year's file, opened before the loop and so not timed.
    db::Connection next(y.next.path);
    for (auto _ : state) {
        // The emptying is kept off the clock. It is needed before each pass, or the carry would
        // meet the rows of an earlier one.
        state.PauseTiming();
        emptyNext(next);
        state.ResumeTiming();
        maintenance::MaintenanceRun run;
        run.step(QStringLiteral("batch carry"), QString(), next, [&](maintenance::MaintenanceStep& s) {
            yearend::carryBatches(s, y.next.yearId, yearend::RateBy::LastPurchase);
        });
    }
    state.counters["rows"] = double(next.query(QStringLiteral("SELECT count(*) FROM OpStk"))[0].toInt());
}
BENCHMARK(BatchCarry)->Name("BatchCarry/20000/5")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BatchCarryFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    size_t n = 0;
    // Openings and kind 92 add, kind 93 takes off: 500 opening, 3 in and 2 out give 501. Other
    // rows yield NULL, which total() ignores. The left join keeps opening rows, which have no
    // document, and its condition on DocId stops them from meeting the document that happens to
    // have the same number.
    for (auto _ : state)
        n = readAll(*c.gCnYear,
                    QStringLiteral("SELECT d.PrdEntId, d.GdnId, total(CASE WHEN d.DocId = 99 THEN d.BasQty WHEN s.UpStk = "
                                   "'1' AND d.DocId = 92 THEN d.BasQty WHEN s.UpStk = '1' AND d.DocId = 93 THEN -d.BasQty "
                                   "END) FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId AND d.DocId <> 99 "
                                   "WHERE d.NewId = ? AND d.OldId = ? AND d.LocId = 1 GROUP BY d.PrdEntId, d.GdnId"),
                    {c.gNewId, c.gYearId});
    state.counters["groups"] = double(n);
}
BENCHMARK(BatchCarryFloor)->Name("BatchCarryFloor/20000/5")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void Completion(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    int added = 0;
    // The generated year has a movement for each line and each opening row, so the time is that of
    // the search. The added counter shows whether that held: anything but 0 means rows were
    // written as well.
    for (auto _ : state)
        added = services::batches::rebuildMovements(*c.gCnYear, c.gCnMst.get(),
                                                    {c.gNewId, c.gYearId, c.gLocId, c.gFinYrFrom})
                    .rowsAdded;
    state.counters["added"] = added;
}
BENCHMARK(Completion)->Name("Completion/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void CompletionFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    // Two searches, since lines and opening rows are tied to their movements differently: lines by
    // SpId and SpDetId, openings by OpStkId with DocId 99. Both return no rows on a complete year,
    // but have to probe for each candidate to find that out.
    for (auto _ : state) {
        readAll(*c.gCnYear,
                QStringLiteral("SELECT d.SpDetId FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = ? AND s.DocId "
                               "IN (92, 93, 210, 94, 95, 96, 97) AND NOT EXISTS (SELECT 1 FROM PrdEntDet e WHERE e.SpId = "
                               "s.SPId AND e.SpDetId = d.SpDetId)"),
                {c.gNewId});
        readAll(*c.gCnYear,
                QStringLiteral("SELECT o.OpStkId FROM OpStk o WHERE o.NewId = ? AND o.DocId = 99 AND NOT EXISTS (SELECT 1 "
                               "FROM PrdEntDet e WHERE e.SpId = o.OpStkId AND e.DocId = 99)"),
                {c.gNewId});
    }
}
BENCHMARK(CompletionFloor)->Name("CompletionFloor/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BatchRebuild(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    // Worked out once before the loop, so the time covers only the rebuilding of the rows.
    const maintenance::ReprocessScope s = maintenance::reprocessScope();
    for (auto _ : state) {
        maintenance::MaintenanceRun run;
        run.step(QStringLiteral("batches"), QString(), *c.gCnYear,
                 [&](maintenance::MaintenanceStep& step) { maintenance::rebuildBatchRows(step, *c.gCnMst, s); });
    }
    state.counters["rows"] = double(c.gCnYear->query(QStringLiteral("SELECT count(*) FROM PrdEntDet"))[0].toInt());
}
BENCHMARK(BatchRebuild)->Name("BatchRebuild/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The document lines' rows by one statement with the same joins: the batch
// by its identity, the stock link; the deletion as the rebuild's.
void BatchRebuildFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    db::Connection& y = *c.gCnYear;
    // The line holds its expiry as dd/MMM/yyyy text and PrdEnt as an ISO date, so the line's value
    // goes through this expression before the two are compared.
    const QString day = services::batches::expiryDaySql(QStringLiteral("d.RgPgNo"));
    const QString match = services::batches::batchMatchSql(QStringLiteral("e"), QStringLiteral("d.PrdId"),
                                                           QStringLiteral("d.RgEntNo"), day);
    for (auto _ : state) {
        db::Transaction tx(y);
        // Only the kinds inserted below are deleted. The opening movements, DocId 99, stay.
        y.execute(QStringLiteral("DELETE FROM PrdEntDet WHERE NewId = ? AND OldId = ? AND DocId IN (92, 93)"),
                  {c.gNewId, c.gYearId});
        y.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                                 "SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, "
                                 "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext, SalRate, ExumRate) "
                                 "SELECT 100000 + d.SpDetId, (SELECT e.PrdEntId FROM PrdEnt e WHERE e.NewId = ?1 AND %1 "
                                 "ORDER BY e.PrdEntId LIMIT 1), ?1, ?2, CASE WHEN coalesce(d.PGdnId, 0) > 0 THEN d.PGdnId "
                                 "ELSE s.GdnId END, s.LocId, s.DocId, s.SPId, d.SpDetId, coalesce((SELECT m.EngnFrTrnId "
                                 "FROM MdlsDefM m WHERE m.MdlFrTrnId = s.SPId AND m.MdlId = 20 AND m.EngnId = 2 ORDER BY "
                                 "m.MdlDefMId LIMIT 1), 0), 0, s.DocDate, s.DocPref, s.DocNo, d.Qty + d.Qty1, d.UnitId, "
                                 "d.Rate, d.BasQty, d.BasRate, d.Qty1, 0, 0, d.Disc2Rate, d.Disc2Val, d.MRPRate, s.CostId, "
                                 "s.UserId, coalesce(d.RetlCode, ''), 0, 0 FROM SP s JOIN SPDet d ON d.SpId = s.SPId "
                                 "WHERE s.NewId = ?1 AND s.OldId = ?2 AND s.DocId IN (92, 93)")
                      .arg(match),
                  {c.gNewId, c.gYearId});
        tx.commit();
    }
}
BENCHMARK(BatchRebuildFloor)->Name("BatchRebuildFloor/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void UnitRecalc(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    // The figures were generated right, with unit 1 and BasQty equal to Qty, so this is the case
    // where the recalculation has nothing to correct. UnitRecalcAll is its counterpart.
    for (auto _ : state) {
        maintenance::MaintenanceRun run;
        run.step(QStringLiteral("units"), QString(), *c.gCnYear, [&](maintenance::MaintenanceStep& step) {
            maintenance::recalcUnits(step, *c.gCnMst, {c.gNewId, c.gYearId});
        });
    }
}
BENCHMARK(UnitRecalc)->Name("UnitRecalc/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Every line's first-unit figures wrong beforehand: all of SPDet and
// PrdEntDet written (the floor writes SPDet alone).
void UnitRecalcAll(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    for (auto _ : state) {
        state.PauseTiming();
        {
            db::Transaction tx(*c.gCnYear);
            // No generated quantity is negative, so -1 differs from the right figure in each row.
            // It is committed to the year kept on disk, so what later benchmarks and runs read
            // there depends on the recalculation timed below.
            c.gCnYear->execute(QStringLiteral("UPDATE SPDet SET BasQty = -1"));
            c.gCnYear->execute(QStringLiteral("UPDATE PrdEntDet SET BasQty = -1"));
            tx.commit();
        }
        state.ResumeTiming();
        maintenance::MaintenanceRun run;
        run.step(QStringLiteral("units"), QString(), *c.gCnYear, [&](maintenance::MaintenanceStep& step) {
            maintenance::recalcUnits(step, *c.gCnMst, {c.gNewId, c.gYearId});
        });
    }
}
BENCHMARK(UnitRecalcAll)->Name("UnitRecalcAll/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void UnitRecalcFloor(benchmark::State& state)
{
    if (!ready(state))
        return;
    Context& c = ctx();
    db::Connection& y = *c.gCnYear;
    for (auto _ : state) {
        db::Transaction tx(y);
        y.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS fl_factor (PrdId INTEGER, UnitId INTEGER, Factor REAL, "
                                 "PRIMARY KEY (PrdId, UnitId))"));
        y.execute(QStringLiteral("DELETE FROM temp.fl_factor"));
        // DISTINCT gives one row for each product and unit, which the primary key demands. The
        // factor is 1 throughout, so 3 at 12.34 comes out as 3 at 12.34 again; with no condition
        // on the old values, the rows are written all the same.
        y.execute(QStringLiteral("INSERT INTO temp.fl_factor SELECT DISTINCT PrdId, UnitId, 1 FROM SPDet"));
        y.execute(QStringLiteral("UPDATE SPDet SET BasQty = round(SPDet.Qty * f.Factor, 2), BasRate = round(SPDet.Rate / "
                                 "f.Factor, 2) FROM temp.fl_factor f WHERE f.PrdId = SPDet.PrdId AND f.UnitId = "
                                 "SPDet.UnitId"));
        tx.commit();
    }
}
BENCHMARK(UnitRecalcFloor)->Name("UnitRecalcFloor/1000000")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // The callback lets the held year go while main is still running. Left to itself, the static
    // pointer would free it only after main had returned.
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
