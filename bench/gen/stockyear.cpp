/*
 * Generates a large stock year as three SQLite files, or opens one generated earlier. Both public
 * makers settle on a folder named after the size, hold it and go through openOrMake, which goes by
 * the folder's done mark: with the mark the files are opened, without it the folder is removed and
 * filled again. programStockYear puts a copy step in between, so what a program writes stays out
 * of the shared year. Generated ids count up from 1, and later steps use this to refer to rows
 * made earlier. addDocumentLines is a separate step on a finished year.
 */
#include "gen/stockyear.h"

#include "gen/largeyear.h"

#include "data/layouts.h"
#include "platform/db/transaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace vv::bench {

namespace {

// The column is trimmed and upper-cased before the comparison, so `direction` must be in upper
// case itself: "IN" finds a stored " in ", but "in" would find nothing.
std::vector<int> kindsOf(db::Connection& defs, const char* direction)
{
    std::vector<int> ids;
    defs.forEach(QStringLiteral("SELECT DocId FROM DocIdDef WHERE upper(trim(DocStkType)) = ? ORDER BY DocId"),
                 {QString::fromLatin1(direction)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     ids.push_back(static_cast<int>(r[0].toInt()));
                     return true;
                 });
    return ids;
}

// The setting belongs to the connection and is not stored in the file. SQLite then no longer waits
// for the disk, which is why openOrMake syncs the files itself before it sets the done mark.
void fast(db::Connection& cn)
{
    cn.execute(QStringLiteral("PRAGMA synchronous = OFF"));
}


// Each size in a folder of its own: years of other sizes never stand in for
// each other.
QString sizeName(const StockYearSize& size)
{
    // The name is the only record of the size, as openOrMake does not compare a kept year's
    // contents with it. A new field in StockYearSize must therefore be added here too. The
    // defaults give stock-10000-1000000-20000-10-1000000-5-2000-200-2000.
    return QStringLiteral("stock-%1-%2-%3-%4-%5-%6-%7-%8-%9")
        .arg(size.products)
        .arg(size.stockLines)
        .arg(size.openingRows)
        .arg(size.linesPerDocument)
        .arg(size.movementRows)
        .arg(size.batchesPerProduct)
        .arg(size.busyProductLines)
        .arg(size.busyProductBatches)
        .arg(size.guardIssues);
}

// The kept year's files (the database files and any journal beside them)
// copied into the empty folder `to`, then marked done.
void copyYear(const QString& from, const QString& to)
{
    const QDir src(from);
    for (const QString& f : src.entryList(QDir::Files)) {
        // A journal or write-ahead log can hold changes or rollback data that SQLite needs to read
        // its database correctly, so it has to travel with the file.
        if (!f.endsWith(QLatin1String(".db")) && !f.endsWith(QLatin1String(".db-journal"))
            && !f.endsWith(QLatin1String(".db-wal")))
            continue;
        std::error_code e;
        std::filesystem::copy_file(QFile::encodeName(src.filePath(f)).constData(),
                                   QFile::encodeName(QDir(to).filePath(f)).constData(),
                                   std::filesystem::copy_options::overwrite_existing, e);
        // Throwing here skips the done mark, so the next run finds an unfinished copy and starts
        // it again.
        if (e)
            throw std::runtime_error("cannot copy " + src.filePath(f).toStdString() + ": " + e.message());
        syncToDisk(QDir(to).filePath(f));
    }
    markKeptFolderDone(to);
}

StockYear openOrMake(const QString& yearFolder, const StockYearSize& size);

} // namespace

StockYear makeStockYear(const QString& folder, const StockYearSize& size)
{
    const QString yearFolder = QDir(folder).filePath(sizeName(size));
    // Held before openOrMake looks at the done mark, because a folder without the mark is deleted
    // there.
    holdKeptFolder(yearFolder);
    return openOrMake(yearFolder, size);
}

StockYear programStockYear(const StockYearSize& size)
{
    const QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
    if (kept.isEmpty()) {
        // Static, so the folder lasts until the process ends and a second call with the same size
        // opens the year already made in it.
        static QTemporaryDir dir;
        return makeStockYear(dir.path(), size);
    }
    const QString program = QString::fromLocal8Bit(program_invocation_short_name);
    const QString mine = QDir(kept).filePath(QStringLiteral("programs/") + program);
    if (!QDir().mkpath(mine))
        throw std::runtime_error("cannot make the folder " + mine.toStdString());
    const QString own = QDir(mine).filePath(sizeName(size));
    holdKeptFolder(own);
    if (!keptFolderDone(own)) {
        QDir(own).removeRecursively();
        QDir().mkpath(own);
        const QString shared = QDir(kept).filePath(sizeName(size));
        // Held only while it is made or copied: every program copies the same one.
        const KeptFolderLock lock(shared);
        // The mark is read under the lock, so a program that waited while another made the year
        // finds it done. The StockYear returned here is dropped at the end of the statement, and
        // its connections with it, before copyYear reads the files.
        if (!keptFolderDone(shared))
            openOrMake(shared, size);
        copyYear(shared, own);
    }
    return openOrMake(own, size);
}

namespace {

// The year in `yearFolder`, opened when a complete one is there, else made
// again from nothing.
StockYear openOrMake(const QString& yearFolder, const StockYearSize& size)
{
    StockYear y;
    // One whose generation did not finish is made again.
    y.folder = yearFolder;
    if (!keptFolderDone(y.folder))
        QDir(y.folder).removeRecursively();
    QDir().mkpath(y.folder);
    const QDir dir(y.folder);
    // These ids are fixed by the generation below: product 1 gets the evenly spread lines, product
    // 2 the many batches, and batch 1 and document 1 the guarded receipt. The reopened year relies
    // on the same numbers.
    y.busyProduct = 1;
    y.batchProduct = 2;
    y.guardBatch = 1;
    y.guardReceipt = 1;
    if (keptFolderDone(y.folder)) {
        // A year made before with the same size is used as it is.
        db::Connection defs(dir.filePath("definitions.db"));
        y.inKinds = kindsOf(defs, "IN");
        y.outKinds = kindsOf(defs, "OUT");
        y.masters = std::make_unique<db::Connection>(dir.filePath("masters.db"));
        y.year = std::make_unique<db::Connection>(dir.filePath("year.db"));
        // Product ids are 1 to size.products by construction, so the list is rebuilt without a
        // query.
        for (long p = 1; p <= size.products; ++p)
            y.products.push_back(p);
        return y;
    }
    data::createFromLayout(dir.filePath("masters.db"), QStringLiteral("masters"));
    data::createFromLayout(dir.filePath("year.db"), QStringLiteral("year"));
    data::createFromLayout(dir.filePath("definitions.db"), QStringLiteral("definitions"));
    {
        db::Connection defs(dir.filePath("definitions.db"));
        y.inKinds = kindsOf(defs, "IN");
        y.outKinds = kindsOf(defs, "OUT");
    }
    y.masters = std::make_unique<db::Connection>(dir.filePath("masters.db"));
    y.year = std::make_unique<db::Connection>(dir.filePath("year.db"));
    fast(*y.masters);
    fast(*y.year);
    // A fixed seed, with values taken by remainder and not through the library's distributions,
    // whose results differ between implementations. An added or removed draw shifts the ones that
    // follow, and kept years do not notice, since their folder name stays the same.
    std::mt19937 rnd(2024);
    // Both ends count: 1 April 2024 to 31 March 2025 is 364 days apart and gives 365, so the
    // offsets 0 to 364 reach the last day.
    const int days = static_cast<int>(y.from.daysTo(y.to)) + 1;

    // Products: unit 1 pieces, unit 2 boxes of 10.
    {
        db::Transaction tx(*y.masters);
        y.masters->execute(QStringLiteral("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Box', 'Box')"));
        for (long p = 1; p <= size.products; ++p) {
            y.products.push_back(p);
            y.masters->execute(QStringLiteral("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2) "
                                              "VALUES (?, ?, ?, 1, 2)"),
                               {p, y.companyId, QStringLiteral("Product %1").arg(p)});
            y.masters->execute(QStringLiteral("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) "
                                              "VALUES (?, ?, ?, 2, 1, 10)"),
                               {p, y.companyId, p});
        }
        tx.commit();
    }
    db::Connection& yr = *y.year;
    db::Transaction tx(yr);
    for (int i = 1; i <= size.openingRows; ++i) {
        // Goes round the products in turn: with 10000 products, row 10001 is product 1 again, and
        // 20000 rows give each product two.
        const long p = 1 + (i - 1) % size.products;
        const int unit = rnd() % 5 == 0 ? 2 : 1;
        const double qty = 1 + rnd() % 100;
        yr.execute(QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, "
                                  "Qty1, BasQty, CostId) VALUES (?, ?, ?, ?, 1, 84, ?, ?, ?, 0, ?, 0)"),
                   {i, y.companyId, y.yearId, 1 + static_cast<int>(rnd() % 3), p, qty, unit, unit == 2 ? qty * 10 : qty});
    }

    // Stock documents, each also an item document header (SF1Id = SPId).
    const int kinds[] = {92, 92, 94, 96, 93, 93, 93, 95, 97, 7, 77, 147};
    // Rounded up, so a last, shorter document takes the remainder: 25 lines at 10 each make 3
    // documents.
    const int docs = (size.stockLines + size.linesPerDocument - 1) / size.linesPerDocument;
    std::vector<QString> docDates(docs + 1);
    std::vector<int> docKinds(docs + 1);
    long line = 0;
    int busyLeft = size.busyProductLines;
    for (int h = 1; h <= docs; ++h) {
        const int kind = kinds[rnd() % std::size(kinds)];
        const QDate date = y.from.addDays(rnd() % days);
        docDates[h] = date.toString(Qt::ISODate);
        docKinds[h] = kind;
        const int cost = static_cast<int>(rnd() % 3);
        yr.execute(QStringLiteral("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, CostId, DocId, DocDate) "
                                  "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                   {h, y.companyId, y.yearId, cost, kind, docDates[h]});
        yr.execute(QStringLiteral("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk) "
                                  "VALUES (?, ?, ?, 1, ?, ?, ?)"),
                   {h, y.companyId, y.yearId, kind, docDates[h], rnd() % 50 == 0 ? "2" : "1"});
        for (int l = 0; l < size.linesPerDocument && line < size.stockLines; ++l) {
            ++line;
            // The busy product takes its lines evenly over the documents.
            long p;
            // With the default size the step is 1000000 / 2000 = 500, and the position, which
            // starts at 10 for document 1, meets a multiple of 500 exactly 2000 times. Testing
            // busyLeft first avoids a division by zero when no busy lines are wanted; otherwise
            // busyProductLines must not exceed stockLines.
            if (busyLeft > 0 && (h * size.linesPerDocument + l) % (size.stockLines / size.busyProductLines) == 0) {
                p = y.busyProduct;
                --busyLeft;
            } else {
                // Starts at 2, so a random line never lands on the busy product and its count
                // stays exact. This needs at least two products.
                p = 2 + static_cast<long>(rnd() % (size.products - 1));
            }
            const int unit = rnd() % 5 == 0 ? 2 : 1;
            const double qty = 1 + rnd() % 20;
            const double free = rnd() % 4 == 0 ? 1 : 0;
            yr.execute(QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, BasQty, PGdnId, Qty1) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                       {line, h, p, qty, unit, unit == 2 ? qty * 10 : qty, 1 + static_cast<int>(rnd() % 3), free});
        }
    }

    // Batches: a few per product, the picker product with many; movements on
    // the documents, opening rows for some.
    long batchId = 0;
    std::vector<std::pair<long, long>> batches;  // batch, product
    for (long p = 1; p <= size.products; ++p) {
        const int n = p == y.batchProduct ? size.busyProductBatches : size.batchesPerProduct;
        for (int b = 0; b < n; ++b) {
            ++batchId;
            batches.emplace_back(batchId, p);
            yr.execute(QStringLiteral("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (?, ?, ?, ?, ?)"),
                       {batchId, y.companyId, p, QStringLiteral("B%1").arg(batchId),
                        QDate(2026, 1 + static_cast<int>(rnd() % 12), 1).toString(Qt::ISODate)});
        }
    }
    const auto addMovement = [&](long id, long batch, int kind, const QString& date, long spId, double bas) {
        yr.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                                  "DocDate, BasQty, UnitId, PrdQty) VALUES (?, ?, ?, ?, 1, 1, ?, ?, ?, ?, 1, ?)"),
                   {id, batch, y.companyId, y.yearId, kind, spId, date, bas, bas});
    };
    long mv = 0;
    // The guarded batch (the busy product's first): a receipt on the first
    // day, then its issues.
    yr.execute(QStringLiteral("UPDATE SP SET DocId = 92, DocDate = ?, UpStk = '1' WHERE SPId = 1"),
               {y.from.toString(Qt::ISODate)});
    // The receipt covers the guarded issues with room to spare: 2000 issues of at most 5 take no
    // more than 10000 out of 100000.
    addMovement(++mv, y.guardBatch, 92, y.from.toString(Qt::ISODate), 1, 100000);
    for (int i = 0; i < size.guardIssues; ++i) {
        // Leaves out document 1, the receipt, and so needs at least two documents.
        const long doc = 2 + static_cast<long>(rnd() % (docs - 1));
        // Issues on days spread over the year, each at its own time of day.
        const QDate date = y.from.addDays(1 + i * (days - 2) / size.guardIssues);
        addMovement(++mv, y.guardBatch, 93,
                    date.toString(Qt::ISODate) + QStringLiteral(" %1:%2:00").arg(8 + i % 10, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
                    doc, 1 + rnd() % 5);
    }
    const int batchKinds[] = {92, 94, 96, 93, 93, 95, 97, 210, 7};
    // The guarded batch's rows count towards movementRows; if they already reach it, nothing more
    // is added.
    while (mv < size.movementRows) {
        const auto& [batch, product] = batches[rnd() % batches.size()];
        if (rnd() % 20 == 0) {
            addMovement(++mv, batch, 99, y.from.toString(Qt::ISODate), 1 + static_cast<long>(rnd() % size.openingRows),
                        10 + rnd() % 50);
            continue;
        }
        const long doc = 1 + static_cast<long>(rnd() % docs);
        addMovement(++mv, batch, batchKinds[rnd() % std::size(batchKinds)], docDates[doc], doc, 1 + rnd() % 20);
    }
    tx.commit();
    // The order matters: commit, sync, then mark. A run that stops earlier leaves a folder without
    // the mark, which is made again.
    for (const char* f : {"masters.db", "year.db", "definitions.db"})
        syncToDisk(dir.filePath(QString::fromLatin1(f)));
    markKeptFolderDone(y.folder);
    return y;
}

} // namespace

void addDocumentLines(StockYear& y)
{
    db::Connection& yr = *y.year;
    // The inner LIMIT 1 stops at the first row, so a year with a million lines answers as fast as
    // an empty one.
    if (yr.query(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM SPDet LIMIT 1)")).field(0, 0).toInt() > 0)
        return;
    db::Transaction tx(yr);
    yr.execute(QStringLiteral(
        "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, Disc1Rate, "
        "Disc1Val, Disc2Rate, Disc2Val, PGdnId, Qty1) "
        "SELECT SF2Id, SF1Id, 1, PrdId, Qty, UnitId, r * CASE UnitId WHEN 2 THEN 10 ELSE 1 END, BasQty, r, r * 1.5, "
        "0, 0, 0, 0, PGdnId, Qty1 FROM (SELECT *, 5 + PrdId % 50 + (SF2Id % 7) * 0.25 AS r FROM SF2)"));
    tx.commit();
}

} // namespace vv::bench
