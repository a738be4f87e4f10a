// The trading sales bill and the quotation on a year of 1,000,000 lines,
// each beside its floor (SQLite itself writing the same rows in one
// transaction on the same file, with the program's file layer, journal,
// sync level and page cache): a new 20-line credit bill (SP, 20 SPDet, SF1,
// 20 SF2, File1, File2 and two MdlsDefM) and a new 20-line quotation with
// five terms (SP, 20 SPDet, 5 SPTerm).

#include "gen/benchmain.h"
#include "gen/itemdocfloor.h"
#include "gen/itemdocyear.h"

#include <benchmark/benchmark.h>

using namespace vv;

namespace {

// Sets both the products used, 101 to 120, and the bill's total; netAmount in document() is a
// fixed figure and must change with it.
constexpr int kLines = 20;
constexpr int kTerms = 5;

// Built on the first call and then shared by every benchmark here, with the party and godown added
// to its masters. Saves and floors therefore work on the same year.
bench::StockYear& year()
{
    static bench::StockYear y =
        bench::makeWorkingYear(true, [](bench::StockYear& s) { bench::addPartyAndGodown(*s.masters); });
    return y;
}

// Bill TB/1 (or quotation Q/1) of 1 December to the party: products 101 to
// 120 in their first unit, 5 at 10.00 (the bill with 1 free).
itemdocs::ItemDoc document(bench::StockYear& y, int docId)
{
    // 7 is the bill and 77 the quotation. Most choices here test only for 7, so another id would
    // get the quotation's head, but without terms, which are tested against 77.
    itemdocs::ItemDoc d = bench::documentHead(y, docId == 7 ? "TB" : "Q", docId);
    d.GdnId = docId == 7 ? 1 : 0;
    d.CostId = docId == 7 ? 1 : 0;
    d.CNTId = docId == 7 ? 10 : 0;
    d.DueDays = docId == 7 ? "0" : "";
    // All seven dates copy DocDate, so this has to come after documentHead has filled it in.
    d.BillDate = d.DcDate = d.PODate = d.DispDocDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
    d.STaxType = docId == 7 ? "1" : "";
    // 20 lines of 5 at 10.00 make 1000; the free quantity adds nothing. The floor writes this same
    // figure into File2.
    d.netAmount = 1000;
    for (int i = 0; i < kLines; ++i) {
        itemdocs::ItemLine l = bench::productLine(i, bench::firstUnit(y, 101 + i), 5, 10);
        if (docId == 7) {
            l.Qty3 = 1;
            l.PGdnId = 1;
            l.PrdExt5 = "0";
        }
        d.lines.push_back(l);
    }
    // Gives the quotation term ids 1 to 5 with the texts "Term value 1" to "Term value 5"; the
    // bill gets none here.
    if (docId == 77)
        for (int t = 1; t <= kTerms; ++t)
            d.terms.push_back({t, QStringLiteral("Term value %1").arg(t)});
    return d;
}

// The document id is a template argument, so one body serves both registrations and picks the
// matching profile. The writer is built before timeSaves is called.
template <int DocId>
void Save(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    bench::timeSaves(state, w, document(y, DocId),
                     DocId == 7 ? itemdocs::tradingProfile() : itemdocs::quotationProfile());
}
BENCHMARK(Save<7>)->Name("TradingBillSave/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(Save<77>)->Name("QuotationSave/20lines5terms")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The bill's rows and the quotation's, under ids read inside the
// transaction, written by raw SQLite (write) and taken out again (undo).
class Floor {
public:
    // Prepares every statement once, so write() only has to bind values and run them. Statements
    // for both kinds of document are prepared, though write() uses just those its kind needs.
    Floor(bench::StockYear& y, const itemdocs::ItemDoc& d) : m_d(d), m_bill(d.DocId == 7), m_raw(*y.year)
    {
        bench::RawYear& raw = m_raw;
        nextSp = bench::prepareNextId(raw, "SPId", "SP");
        nextDet = bench::prepareNextId(raw, "SpDetId", "SPDet");
        nextSf1 = bench::prepareNextId(raw, "SF1Id", "SF1");
        nextSf2 = bench::prepareNextId(raw, "SF2Id", "SF2");
        nextFile1 = bench::prepareNextId(raw, "File1Id", "File1");
        nextFile2 = bench::prepareNextId(raw, "File2Id", "File2");
        nextLink = bench::prepareNextId(raw, "MdlDefMId", "MdlsDefM");
        nextTerm = bench::prepareNextId(raw, "SPTermId", "SPTerm");
        sp = raw.prepare(bench::kSpInsert);
        det = raw.prepare(bench::kSpDetInsert);
        sf1 = raw.prepare(bench::kSf1Insert);
        sf2 = raw.prepare(bench::kSf2Insert);
        file1 = raw.prepare(bench::kFile1Insert);
        file2 = raw.prepare(bench::kFile2Insert);
        link = raw.prepare(bench::kLinkInsert);
        term = raw.prepare("INSERT INTO SPTerm (SPTermId, SPId, TermId, TermVal) VALUES (?, ?, ?, ?)");
    }
    // Writes one document in a single transaction and leaves its main ids in the members for
    // undo(). The values in each list are bound by position, so their order must follow the
    // columns of the matching insert.
    bool write()
    {
        const itemdocs::ItemDoc& d = m_d;
        const bool bill = m_bill;
        bench::RawYear& raw = m_raw;
        // IMMEDIATE takes SQLite's write lock before the ids are read, so no other connection can
        // use the same ids before the commit.
        raw.exec("BEGIN IMMEDIATE");
        spId = raw.run(nextSp, {});
        qint64 detId = raw.run(nextDet, {});
        // A quotation has no SF1, SF2, File1, File2 or link rows, so those ids stay 0 and their
        // queries are not run; for a bill the same holds for the term id.
        sf1Id = bill ? raw.run(nextSf1, {}) : 0;
        qint64 sf2Id = bill ? raw.run(nextSf2, {}) : 0;
        file1Id = bill ? raw.run(nextFile1, {}) : 0;
        const qint64 file2Id = bill ? raw.run(nextFile2, {}) : 0;
        linkId = bill ? raw.run(nextLink, {}) : 0;
        qint64 termId = bill ? 0 : raw.run(nextTerm, {});
        // The SP row carries the File1 id, which is why all ids are read before the first insert.
        raw.run(sp, bench::spRow(d, spId, 6, 2, file1Id));
        if (bill)
            raw.run(sf1, bench::sf1Row(d, sf1Id, d.Act1Id));
        for (const itemdocs::ItemLine& l : d.lines) {
            // Billed and free quantity together: 5 + 1 = 6 on each line of the bill. SF2 gets this
            // sum as its quantity, while SPDet keeps 5 and 1 apart and holds the sum as well.
            const double basQty = l.Qty + l.Qty3;
            raw.run(det, {detId++, spId, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, basQty, l.Rate, 0.0, QString(), 0.0,
                          0.0, 0.0, 0.0, 0.0, 0.0, QString(), QString(), QString(), QString(), l.PrdExt5, 0.0, 0.0,
                          l.Qty3, 0.0, QString(), l.PGdnId, 0.0, 0.0, QString(), 0, 0.0, 0.0, 0.0, 0.0, 0.0,
                          db::Value()});
            if (bill)
                raw.run(sf2, {sf2Id++, sf1Id, l.SrNo, l.PrdId, basQty, l.UnitId, l.Rate, QString(), basQty, l.Rate,
                              l.PGdnId, 0.0});
        }
        for (const itemdocs::DocTerm& t : d.terms)
            raw.run(term, {termId++, spId, t.TermId, t.TermVal});
        if (bill) {
            raw.run(file1, bench::file1Row(d, file1Id, QStringLiteral("1")));
            raw.run(file2, bench::file2Row(d, file2Id, file1Id, 6, 2, QStringLiteral("2"), d.netAmount));
            // Two link rows tie the SP row to its File1 row and to its SF1 row. They take linkId
            // and linkId + 1, and undo() counts on the two being consecutive.
            raw.run(link, bench::linkRow(d, linkId, 2, spId, 1, file1Id));
            raw.run(link, bench::linkRow(d, linkId + 1, 2, spId, 2, sf1Id));
        }
        raw.exec("COMMIT");
        return true;
    }
    // Works from the ids the last write() left behind, so it must follow each write(); a second
    // write() before it would leave the first document's rows in the year. Detail rows are found
    // by their parent's id, so their own ids need not be kept.
    void undo()
    {
        bench::RawYear& raw = m_raw;
        raw.exec("BEGIN IMMEDIATE");
        raw.exec(QStringLiteral("DELETE FROM SPDet WHERE SpId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SPTerm WHERE SPId = %1").arg(spId));
        raw.exec(QStringLiteral("DELETE FROM SF2 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM SF1 WHERE SF1Id = %1").arg(sf1Id));
        raw.exec(QStringLiteral("DELETE FROM File2 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM File1 WHERE File1Id = %1").arg(file1Id));
        raw.exec(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlDefMId IN (%1, %2)").arg(linkId).arg(linkId + 1));
        raw.exec(QStringLiteral("DELETE FROM SP WHERE SPId = %1").arg(spId));
        // Ending the transaction frees the write lock, which the save needs when it takes turns
        // with the floor.
        raw.exec("COMMIT");
    }

private:
    // A copy, because SaveFloor passes a temporary document that is gone once the constructor
    // returns.
    const itemdocs::ItemDoc m_d;
    const bool m_bill;
    bench::RawYear m_raw;
    // Bound to the connection in m_raw, so they can be used only while it is open.
    sqlite3_stmt *nextSp, *nextDet, *nextSf1, *nextSf2, *nextFile1, *nextFile2, *nextLink, *nextTerm;
    sqlite3_stmt *sp, *det, *sf1, *sf2, *file1, *file2, *link, *term;
    // Set by write() and read by undo().
    qint64 spId = 0, sf1Id = 0, file1Id = 0, linkId = 0;
};

template <int DocId>
void SaveFloor(benchmark::State& state)
{
    bench::StockYear& y = year();
    Floor floor(y, document(y, DocId));
    bench::timeFloor(state, floor);
}
BENCHMARK(SaveFloor<7>)->Name("TradingBillSaveFloor/20lines/1000000")->Unit(benchmark::kMillisecond)->Repetitions(5);
BENCHMARK(SaveFloor<77>)->Name("QuotationSaveFloor/20lines5terms")->Unit(benchmark::kMillisecond)->Repetitions(5);

// The save and its floor in turn: the save's wall time, with the floor's
// and both CPU times as counters.
template <int DocId>
void SavePaired(benchmark::State& state)
{
    bench::StockYear& y = year();
    itemdocs::ItemDocWriter w(*y.year, *y.masters, {y.from, y.to});
    // One document goes to both the writer and the floor, so the two sides store the same lines
    // and amounts.
    const itemdocs::ItemDoc d = document(y, DocId);
    Floor floor(y, d);
    bench::timePaired(state, w, d, DocId == 7 ? itemdocs::tradingProfile() : itemdocs::quotationProfile(), floor);
}
// Each pass runs both the save and the floor, so the library's own clock would count the two
// together; manual time lets the save's time alone be reported.
BENCHMARK(SavePaired<7>)->Name("TradingBillSavePaired/20lines/1000000")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);
BENCHMARK(SavePaired<77>)->Name("QuotationSavePaired/20lines5terms")->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return bench::runBenchmarks(argc, argv); }
