/*
 * Prepares the year that timed document saves run against and builds the documents they save.
 * makeWorkingYear picks the folder, lets the caller's fill add rows and syncs both databases
 * before handing the year back. The smaller helpers either fill plain structs or look ids up in
 * that year, so the lookups need its products and batches to be there already.
 */
#include "gen/itemdocyear.h"

#include "gen/itemyear.h"
#include "gen/largeyear.h"

#include <QDir>
#include <QTemporaryDir>

namespace vv::bench {

QString yearFolder(const QString& below)
{
    QString kept = qEnvironmentVariable("VEVARE_BENCH_YEAR");
    if (kept.isEmpty()) {
        // One temporary folder serves all calls in the process; it is removed when static objects
        // are destroyed.
        static QTemporaryDir dir;
        return dir.path();
    }
    if (!below.isEmpty())
        kept += QLatin1Char('/') + below;
    QDir().mkpath(kept);
    return kept;
}

StockYear makeWorkingYear(bool itemLines, const std::function<void(StockYear&)>& fill, const QString& below)
{
    StockYear s = below.isEmpty() ? programStockYear() : makeStockYear(yearFolder(below));
    if (itemLines)
        addItemLines(s);
    // The generator writes without waiting for the disk; saves are measured as the program writes.
    s.year->execute("PRAGMA synchronous=FULL");
    s.masters->execute("PRAGMA synchronous=FULL");
    s.year->useAsWorkingFile();
    s.masters->useAsWorkingFile();
    // The fill must come before the syncs, or its rows would still be waiting for the disk when
    // timing starts.
    fill(s);
    // Timed saves write only their own pages.
    syncToDisk(s.year->path());
    syncToDisk(s.masters->path());
    return s;
}

void addPartyAndGodown(db::Connection& masters, const QString& group, const QString& party)
{
    // Fixed ids with OR REPLACE let this run again on a kept year. Group 100 here is the one the
    // account row below points to.
    masters.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, ?, 'PRTY')",
                    {group});
    masters.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, ?, 100)", {party});
    masters.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
}

itemdocs::ItemDoc documentHead(const StockYear& y, const QString& prefix, int docId, qint64 party)
{
    itemdocs::ItemDoc d;
    d.DocPref = prefix;
    d.DocNo = 1;
    d.NewId = y.companyId;
    d.OldId = y.yearId;
    d.GdnId = 1;
    d.CostId = 1;
    d.DocId = docId;
    d.DocDate = QDate(2024, 12, 1);
    d.Act1Id = party;
    d.UserId = -1;
    return d;
}

// Index i counts from zero: i = 2 gives SrNo 3 and product 103.
itemdocs::ItemLine productLine(int i, int unitId, double qty, double rate)
{
    itemdocs::ItemLine l;
    l.SrNo = i + 1;
    l.PrdId = 101 + i;
    l.UnitId = unitId;
    l.Qty = qty;
    l.Rate = rate;
    return l;
}

int firstUnit(const StockYear& y, qint64 product)
{
    return int(y.masters->query("SELECT PrdUnit1Id FROM PrdMst WHERE PrdId = ?", {product}).field(0, 0).toInt());
}

StoredBatch firstBatch(const StockYear& y, qint64 product)
{
    // Ordering by id makes the choice repeatable: the batch with the lowest PrdEntId is taken.
    const db::Recordset b =
        y.year->query("SELECT PrdEntId, RgEntNo, RgPgNo FROM PrdEnt WHERE PrdId = ? ORDER BY PrdEntId LIMIT 1", {product});
    return {b.field(0, 0).toInt(), b.field(0, 1).toString(), b.field(0, 2).toString()};
}

// The line's PrdId must be set first, since the stored batch is looked up by it. For a new batch
// PrdEntId keeps the value the line came with; prefix N and index 3 give the number N3.
void typedBatch(const StockYear& y, itemdocs::ItemLine& l, int i, bool stored, const QString& newPrefix)
{
    if (stored) {
        const StoredBatch b = firstBatch(y, l.PrdId);
        l.PrdEntId = b.id;
        l.RgEntNo = b.number.toLower();
        l.RgPgNo = b.expiry;
    } else {
        l.RgEntNo = newPrefix + QString::number(i);
        l.RgPgNo = "31/Mar/2026";
    }
}

} // namespace vv::bench
