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
    Floor(db::Connection& year, const itemdocs::ItemDoc& bill) : m_raw(year), d(bill), m_st(m_raw) {}

    void write()
    {
        const QString date = d.DocDate.toString(Qt::ISODate);
        // The id reads let go of the file as they are read (RawYear::run), as the writer's do, so the save
        // that follows is not kept waiting.
        id = m_st.begin(false, true);
        m_raw.run(m_st.sp, bench::spRow(d, id.sp, 6, 2, id.file1));
        m_raw.run(m_st.sf1, bench::sf1Row(d, id.sf1, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            const qint64 thisDet = id.det++, thisSf2 = id.sf2++;
            m_raw.run(m_st.det, {thisDet, id.sp, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate, 0.0,
                                 QString(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, l.RgEntNo, l.RgPgNo, l.PrdExt3, QString(),
                                 QString(), 0.0, 0.0, 0.0, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0,
                                 0.0, 0.0, 0.0, db::Value()});
            m_raw.run(m_st.sf2, {thisSf2, id.sf1, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, QString(), l.Qty, l.Rate,
                                 l.PGdnId, 0.0});
            if (l.batchCtrl)
                m_raw.run(m_st.row, {id.row++, l.PrdEntId, d.NewId, d.OldId, d.GdnId, d.LocId, 118, id.sp, thisDet,
                                     id.sf1, thisSf2, date, d.DocPref, d.DocNo, l.Qty, l.UnitId, l.Rate, l.Qty, l.Rate,
                                     0, 0, 0, 0.0, 0.0, 0.0, d.CostId, d.UserId, QString()});
        }
        m_raw.run(m_st.file1, bench::file1Row(d, id.file1, QStringLiteral("1")));
        for (const itemdocs::ItemLine& l : d.lines)
            m_raw.run(m_st.file2, bench::file2Row(d, id.file2++, id.file1, groupOf(l.CrActId), l.CrActId,
                                                  QStringLiteral("2"), l.CrAmt));
        m_raw.run(m_st.link, bench::linkRow(d, id.link, 20, id.sp, 1, id.file1));
        m_raw.run(m_st.link, bench::linkRow(d, id.link + 1, 20, id.sp, 2, id.sf1));
        m_raw.exec("COMMIT");
    }

    void undo() { m_st.remove(id, 118, true, 2); }

private:
    bench::RawYear m_raw;
    const itemdocs::ItemDoc& d;
    bench::FloorStatements m_st;
    bench::FloorIds id;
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
