// The account-wise sales bill (kind 118) on a year of 1,000,000 lines: a
// new 20-line bill, ten of its lines batch lines, its lines crediting three
// sales accounts, saved by the writer beside its floor (SQLite itself writing
// the same rows in one transaction on the same file, with the program's file
// layer, journal, sync level and page cache: SP, 20 SPDet, SF1, 20 SF2, 10
// PrdEntDet, File1, 20 File2 and two MdlsDefM), each save followed by the
// floor's transaction so that both meet the disk alike.

#include "gen/benchmain.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"

#include <algorithm>
#include <chrono>
#include <benchmark/benchmark.h>

using namespace vv;

namespace {

constexpr int kLines = 20;
constexpr int kBatchLines = 10;  // the first ten lines issue their product's first batch
constexpr int kAccounts = 3;     // the lines credit sales accounts 201, 202 and 203 in turn

bench::StockYear& year()
{
    static bench::StockYear y = bench::makeWorkingYear(true, [](bench::StockYear& s) {
        db::Connection& m = *s.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                  "(100, 1, 'Debtors', 'PRTY'), (6, 1, 'Sales', 'SALE'), (60, 1, 'Export Sales', 'SALE')");
        m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100), "
                  "(201, 1, 'Local Sales', 6), (202, 1, 'Export Sales', 60), (203, 1, 'Other Sales', 6)");
        m.execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'Main')");
    });
    return y;
}

qint64 groupOf(qint64 account) { return account == 202 ? 60 : 6; }

// Bill A/1 of 1 December to the party from godown 1: products 101 to 120
// in their first unit, 5 at 10.00 each, line i on account 201 + i % 3; the
// first ten in their first stored batch. No charges: each line nets 50.00.
itemdocs::ItemDoc bill(bench::StockYear& y)
{
    itemdocs::ItemDoc d = bench::documentHead(y, "A", 118);
    d.DueDays = "0";
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.FreightType = "1";
    d.netAmount = 50.0 * kLines;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, bench::firstUnit(y, 101 + i), 5, 10);
        l.PGdnId = 1;
        l.CrActId = 201 + i % kAccounts;
        l.PrdExt3 = QString::number(l.CrActId);
        l.CrAmt = 50;
        if (i < kBatchLines) {
            const bench::StoredBatch b = bench::firstBatch(y, l.PrdId);
            l.batchCtrl = true;
            l.PrdEntId = b.id;
            l.RgEntNo = b.number;
            l.RgPgNo = b.expiry;
        }
        d.lines.push_back(l);
    }
    return d;
}


// SQLite itself writing the rows the writer writes for the bill, under ids
// read inside the transaction, and taking them away again.
class Floor {
public:
    Floor(db::Connection& year, const itemdocs::ItemDoc& bill) : m_raw(year), d(bill)
    {
        nextSp = bench::prepareNextId(m_raw, "SPId", "SP");
        nextDet = bench::prepareNextId(m_raw, "SpDetId", "SPDet");
        nextSf1 = bench::prepareNextId(m_raw, "SF1Id", "SF1");
        nextSf2 = bench::prepareNextId(m_raw, "SF2Id", "SF2");
        nextRow = bench::prepareNextId(m_raw, "PrdEntDetId", "PrdEntDet");
        nextFile1 = bench::prepareNextId(m_raw, "File1Id", "File1");
        nextFile2 = bench::prepareNextId(m_raw, "File2Id", "File2");
        nextLink = bench::prepareNextId(m_raw, "MdlDefMId", "MdlsDefM");
        sp = m_raw.prepare(bench::kSpInsert);
        det = m_raw.prepare(bench::kSpDetInsert);
        sf1 = m_raw.prepare(bench::kSf1Insert);
        sf2 = m_raw.prepare(bench::kSf2Insert);
        row = m_raw.prepare(bench::kBatchRowInsert);
        file1 = m_raw.prepare(bench::kFile1Insert);
        file2 = m_raw.prepare(bench::kFile2Insert);
        link = m_raw.prepare(bench::kLinkInsert);
    }

    void write()
    {
        const QString date = d.DocDate.toString(Qt::ISODate);
        m_raw.exec("BEGIN IMMEDIATE");
        spId = m_raw.run(nextSp, {});
        qint64 detId = m_raw.run(nextDet, {});
        sf1Id = m_raw.run(nextSf1, {});
        qint64 sf2Id = m_raw.run(nextSf2, {});
        qint64 rowId = m_raw.run(nextRow, {});
        file1Id = m_raw.run(nextFile1, {});
        qint64 file2Id = m_raw.run(nextFile2, {});
        linkId = m_raw.run(nextLink, {});
        // The id reads let go of the file, as the writer's do, so the save that follows is not kept waiting.
        for (sqlite3_stmt* next : {nextSp, nextDet, nextSf1, nextSf2, nextRow, nextFile1, nextFile2, nextLink})
            sqlite3_reset(next);
        m_raw.run(sp, bench::spRow(d, spId, 6, 2, file1Id));
        m_raw.run(sf1, bench::sf1Row(d, sf1Id, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            const qint64 thisDet = detId++, thisSf2 = sf2Id++;
            m_raw.run(det, {thisDet, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0.0, QString(),
                          0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, l.PrdExt3, QString(), QString(), 0.0,
                          0.0, 0.0, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0, 0.0, 0.0, 0.0,
                          db::Value()});
            m_raw.run(sf2, {thisSf2, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                          l.PGdnId, 0.0});
            if (l.batchCtrl)
                m_raw.run(row, {rowId++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, 118, spId, thisDet, sf1Id,
                              thisSf2, date, d.DocPref, d.DocNo, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0, 0, 0, 0.0,
                              0.0, 0.0, d.CostId, d.UserId, QString()});
        }
        m_raw.run(file1, bench::file1Row(d, file1Id, QStringLiteral("1")));
        for (const itemdocs::ItemLine& l : d.lines)
            m_raw.run(file2, bench::file2Row(d, file2Id++, file1Id, groupOf(l.CrActId), l.CrActId, QStringLiteral("2"),
                                             l.CrAmt));
        m_raw.run(link, bench::linkRow(d, linkId, 20, spId, 1, file1Id));
        m_raw.run(link, bench::linkRow(d, linkId + 1, 20, spId, 2, sf1Id));
        m_raw.exec("COMMIT");
    }

    void undo()
    {
        m_raw.exec("BEGIN IMMEDIATE");
        m_raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        m_raw.exec(QStringLiteral("DELETE FROM PrdEntDet WHERE SpId = %1 AND DocId = 118").arg(spId));
        m_raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        m_raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        m_raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(file1Id));
        m_raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(file1Id));
        m_raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(linkId).arg(linkId + 1));
        m_raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        m_raw.exec("COMMIT");
    }

private:
    bench::RawYear m_raw;
    const itemdocs::ItemDoc& d;
    sqlite3_stmt *nextSp, *nextDet, *nextSf1, *nextSf2, *nextRow, *nextFile1, *nextFile2, *nextLink, *sp, *det, *sf1, *sf2, *row, *file1, *file2, *link;
    qint64 spId = 0, sf1Id = 0, file1Id = 0, linkId = 0;
};

// The rows the writer writes for the bill, under ids read inside the transaction.
void AcctWiseSaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    const itemdocs::ItemDoc d = bill(y);
    Floor floor(*y.year, d);
    bench::timeFloor(state, floor);
}
BENCHMARK(AcctWiseSaveFloor)->Name("AcctWiseSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The save, each followed by its floor's transaction, so both meet the same
// disk (a shared disk's syncs vary more from one second to the next than the
// two differ): the save's own time, the median floor ("floor_ms") and the
// median save over the median floor ("vs_floor").
void AcctWiseSave(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    const itemdocs::ItemDoc d = bill(y);
    Floor floor(*y.year, d);
    const auto& profile = itemdocs::accountWiseSalesProfile(118);
    std::vector<double> saves, floors;
    for (auto _ : state) {
        const auto start = Clock::now();
        const itemdocs::SaveResult r = w.save(d, profile);
        const double saved = millisSince(start);
        if (!r.ok()) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        state.SetIterationTime(saved / 1000);
        saves.push_back(saved);
        w.remove(r.SPId, profile);
        const auto floorStart = Clock::now();
        floor.write();
        floors.push_back(millisSince(floorStart));
        floor.undo();
    }
    state.counters["floor_ms"] = median(floors);
    state.counters["vs_floor"] = median(floors) > 0 ? median(saves) / median(floors) : 0;
}
BENCHMARK(AcctWiseSave)->Name("AcctWiseSave/20lines/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
