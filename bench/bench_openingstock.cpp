// Opening stock, each figure beside its floor in the same run:
//  - OpeningStockSave/1000: 1,000 new lines saved by the writer on a year of
//    50,000 stored opening rows (their batches and movements), against
//    OpeningStockSaveFloor/1000: one raw transaction writing the same rows
//    (OpStk, PrdEnt, PrdEntDet, the cost-centre repair) and the settings
//    row, with the same durability;
//  - OpeningStockShow/15: Show of a godown and cost centre holding 5,000 of
//    those rows (first page and totals), against OpeningStockShowFloor/15:
//    the bare select of its 15 rows and its two sums;
//  - WorkbookImport/5000: 5,000 worksheet rows imported, against
//    WorkbookImportFloor/5000: the cells read and the masters' rows inserted raw;
//  - BatchCorrectionList/200000: the correction window's list of 200,000
//    batches with a movement, against BatchCorrectionListFloor/200000: one
//    grouped count of the movements by batch (BatchCorrectionListRows, the
//    bare select of those batches' id, product, number and expiry and of the
//    products' names, is shown beside it).

#include "gen/benchmain.h"
#include "app/company.h"
#include "common/context.h"
#include "entries/common/itemgrid.h"
#include "entries/openingstock/FrmOpStkPhrm.h"
#include "entries/openingstock/workbookimport.h"
#include "gen/largeyear.h"
#include "platform/db/transaction.h"
#include "platform/files/workbook.h"
#include "services/batches/correction.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

namespace {

using vv::bench::BenchFolder;
namespace itemdocs = vv::itemdocs;

// Pairs of benchmarks run against one company that open() generates on first use and keeps in
// current: a program operation, and a floor doing the bare database or file work for the same
// result. All of them reach the data through year() and mst(), which need the company open.
// Benchmarks that write put the data back with the clock paused, using dropNewRows() for the year
// file and mark() with restore() for the masters, so each round meets the same starting state.
// Those clean-ups go by id: whatever lies above a remembered highest id is taken as new.
constexpr int kProducts = 20000;
// Also the highest id fillYear() gives in OpStk, PrdEnt and PrdEntDet, which is what lets
// dropNewRows() tell stored rows from new ones. It should stay a multiple of 10 so the godowns
// come out even.
constexpr int kStored = 50000;
constexpr int kLines = 1000;

struct Opening {
    BenchFolder folder;
    BenchFolder::Company company;
};
std::unique_ptr<Opening> current;

// Both accessors dereference the context's connections, so they may be used only after open() has
// succeeded.
vv::db::Connection& year() { return *vv::ctx().gCnYear; }
vv::db::Connection& mst() { return *vv::ctx().gCnMst; }

// 50,000 stored rows of kind 99 over 10 godowns (the first, with cost
// centre 1, holds 5,000), each with its batch and movement.
void fillYear(vv::db::Connection& y, int company)
{
    // A single transaction covers the 150,000 inserts, which would otherwise be committed one at a
    // time.
    vv::db::Transaction tx(y);
    for (int i = 1; i <= kStored; ++i) {
        // Blocks of 5,000 consecutive rows share a godown: rows 1 to 5,000 go to godown 1, row
        // 5,001 starts godown 2 and row 50,000 ends godown 10.
        const int gdn = (i - 1) / (kStored / 10) + 1;
        // Runs through product ids 1 to 20,000: row 1 gets product 2, row 20,000 gets product 1,
        // and row 50,000 gets product 10,001.
        const int prd = 1 + (i % kProducts);
        const QString batch = QStringLiteral("S%1").arg(i);
        // The loop counter is the key in all three tables, which keeps them in step. OldId is
        // written as 1, so queries by the open year's id find these rows as long as the new
        // company's year has id 1.
        y.execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, "
                  "UnitId, Rate, BasQty, BasRate, TaxType, TaxRate, TaxVal, RefId, CostId, UserId, Rate1, Rate2, "
                  "Rate3, Rate4, Rate5, Qty1) VALUES (?, ?, 1, ?, 1, 99, ?, ?, ?, '31/Mar/2026', 10, 1, 5, 10, 5, '0', "
                  "0, 0, 1, 1, -1, 0, 0, 8, 0, 0, 0)",
                  {i, company, gdn, i, prd, batch});
        // The same expiry appears in two forms: 31/Mar/2026 as text in the opening row and
        // 2026-03-31 here in RgPgNo.
        y.execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) VALUES "
                  "(?, ?, ?, ?, '2026-03-31', '', '', '')",
                  {i, company, prd, batch});
        // SpId carries the opening row's id, tying the movement to it, while PrdEntId ties it to
        // the batch. Both equal i.
        y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                  "SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Qty2, Qty3, "
                  "Rate1, Rate2, MRPRate, CostId, UserId, Ext) VALUES (?, ?, ?, 1, ?, 1, 99, ?, 0, 0, 0, '2024-04-01', "
                  "'', 0, 10, 1, 5, 10, 5, 0, 0, 0, 0, 0, 8, 1, -1, '')",
                  {i, i, company, gdn, i});
    }
    tx.commit();
}

bool open()
{
    // The data is built once per process and shared by all the benchmarks, which is why those that
    // write must clean up after themselves.
    if (current)
        return true;
    current = std::make_unique<Opening>();
    current->company = current->folder.createCompany(QStringLiteral("Opening Traders"));
    const int company = current->company.companyId;
    {
        // The direct connections live in this block, so they are let go before the files are
        // synced and the company is opened the program's way.
        auto m = current->folder.masters(company);
        vv::bench::addProducts(*m, company, kProducts);
        // Replaces whatever the new company may have under id 1. The names matter:
        // OpeningStockShow picks the godown and the cost centre by these texts.
        m->execute("INSERT OR REPLACE INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, ?, 1, 'Main')", {company});
        m->execute("INSERT OR REPLACE INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, ?, 1, 'Head Office')",
                   {company});
        auto y = current->folder.year(current->company);
        fillYear(*y, company);
    }
    // Pages of the fill still waiting to be written would otherwise compete with the timed
    // commits.
    vv::bench::syncToDisk(current->folder.path());
    return vv::app::openCompany(company, current->company.yearId);
}

// Builds the entry that both the writer and its floor save, so the two write the same lines. It
// reads the company, the year and the year's start from the context, so the company must be open.
itemdocs::OpeningEntry entry()
{
    const vv::Context& c = vv::ctx();
    itemdocs::OpeningEntry e;
    e.NewId = c.gNewId;
    e.OldId = c.gYearId;
    e.GdnId = 1;
    e.CostId = 1;
    e.UserId = -1;
    e.yearStart = c.gFinYrFrom;
    for (int i = 1; i <= kLines; ++i) {
        itemdocs::OpeningLine l;
        l.SrNo = i;
        l.PrdId = 1 + (i * 7) % kProducts;
        // The N prefix keeps the new batch numbers apart from the stored ones, which begin with S.
        l.PrdExt1 = QStringLiteral("N%1").arg(i);
        l.PrdExt2 = QStringLiteral("30/Jun/2026");
        l.Qty = 4;
        l.UnitId = 1;
        l.Rate = 2.5;
        l.Rate3 = 6;
        e.lines.push_back(l);
    }
    return e;
}

// Back to the 50,000 stored rows.
void dropNewRows()
{
    // Relies on new rows getting ids above 50,000. It also removes batches made by addBatches(),
    // which counts what is left and makes them again when next called.
    year().execute("DELETE FROM OpStk WHERE OpStkId > ?", {kStored});
    year().execute("DELETE FROM PrdEnt WHERE PrdEntId > ?", {kStored});
    year().execute("DELETE FROM PrdEntDet WHERE PrdEntDetId > ?", {kStored});
}

void OpeningStockSave(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const itemdocs::OpeningEntry e = entry();
    for (auto _ : state) {
        const auto r = itemdocs::ItemDocWriter(year(), mst())
                           .saveOpening(e, itemdocs::openingStockProfile(), vv::ctx().gCnSet.get());
        if (!r.ok())
            state.SkipWithError(r.message.toStdString().c_str());
        // The clean-up is kept off the clock, and without it the tables would grow by 1,000 lines
        // a round and later rounds would measure a larger year.
        state.PauseTiming();
        dropNewRows();
        state.ResumeTiming();
    }
}
BENCHMARK(OpeningStockSave)->Arg(kLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpeningStockSaveFloor(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const itemdocs::OpeningEntry e = entry();
    const vv::Context& c = vv::ctx();
    for (auto _ : state) {
        {
            vv::db::Transaction tx(year());
            // Starts just above the stored rows, at 50,001. As in fillYear(), one id serves the
            // opening row, its batch and its movement, and dropNewRows() can find all three.
            qint64 id = kStored + 1;
            for (const itemdocs::OpeningLine& l : e.lines) {
                year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, "
                               "PrdExt2, PrdExt3, PrdExt4, PrdExt5, Qty, UnitId, Rate, BasQty, BasRate, TaxType, "
                               "TaxRate, TaxVal, RefId, Rmk, CostId, UserId, Rate1, Rate2, Rate3, Rate4, Rate5, Qty1) "
                               "VALUES (?, ?, ?, 1, 1, 99, ?, ?, ?, ?, '', '', '', ?, 1, ?, ?, ?, '0', 0, 0, 1, '', 1, "
                               "-1, 0, 0, ?, 0, 0, 0)",
                               {id, c.gNewId, c.gYearId, l.SrNo, l.PrdId, l.PrdExt1, l.PrdExt2, l.Qty, l.Rate, l.Qty,
                                l.Rate, l.Rate3});
                year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, "
                               "PrdExt5) VALUES (?, ?, ?, ?, '2026-06-30', '', '', '')",
                               {id, c.gNewId, l.PrdId, l.PrdExt1});
                year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                               "SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, "
                               "BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) VALUES (?, ?, ?, "
                               "?, 1, 1, 99, ?, 0, 0, 0, '2024-04-01', '', 0, ?, 1, ?, ?, ?, 0, 0, 0, 0, 0, ?, 1, -1, '')",
                               {id, id, c.gNewId, c.gYearId, id, l.Qty, l.Rate, l.Qty, l.Rate, l.Rate3});
                ++id;
            }
            // The rows written here already carry cost centre 1, so none of them changes; the cost
            // of running the statement still belongs to the floor.
            year().execute("UPDATE OpStk SET CostId = 1 WHERE CostId = 0");
            tx.commit();
        }
        {
            // Read after the commit, so the new lines count: 50,000 stored rows at 10 x 5 and
            // 1,000 new ones at 4 x 2.5 come to 2,510,000.
            const double value =
                year().query("SELECT Sum(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ?", {c.gNewId, c.gYearId})
                    .field(0, 0)
                    .toDouble();
            // The settings are on a connection of their own, so this is a second transaction with
            // its own commit, which the floor has to pay for as well.
            vv::db::Transaction tx(*c.gCnSet);
            c.gCnSet->execute("UPDATE StkSet SET OpStkValBS = ?, OpStkVal = 0, ClStkVal = 0 WHERE NewId = ? AND OldId = ?",
                              {value, c.gNewId, c.gYearId});
            tx.commit();
        }
        state.PauseTiming();
        dropNewRows();
        state.ResumeTiming();
    }
}
BENCHMARK(OpeningStockSaveFloor)->Arg(kLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpeningStockShow(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    vv::entries::FrmOpStkPhrm w;
    // Chosen by the names open() gave them; findText returns -1 for a name that is not in the
    // list.
    w.CboCost->setCurrentIndex(w.CboCost->findText("Head Office"));
    w.CboGdn->setCurrentIndex(w.CboGdn->findText("Main"));
    // The validate handlers are called directly, since the choices are made from code and not by a
    // user moving through the fields. They come before the loop, so Show alone is timed.
    w.CboCost_Validate();
    w.CboGdn_Validate();
    for (auto _ : state) {
        w.ShowOpStk();
        // A full page is 15 stock rows and one more grid row. Any other count means the timing was
        // not of a full first page.
        if (w.Fg->rows() != 16)
            state.SkipWithError("Show did not bring one page");
    }
}
BENCHMARK(OpeningStockShow)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

void OpeningStockShowFloor(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const vv::Context& c = vv::ctx();
    for (auto _ : state) {
        // The filter matches what fillYear() wrote for godown 1, so the page is the rows with ids
        // 1 to 15.
        const auto page = year().query(
            "SELECT * FROM OpStk WHERE NewId = ? AND OldId = ? AND DocId = 99 AND RefId = 1 AND CostId = 1 AND GdnId = 1 "
            "AND LocId = 1 ORDER BY OpStkId LIMIT 15",
            {c.gNewId, c.gYearId});
        // The totals cover all 5,000 rows of the godown, not just the page: a quantity of 50,000
        // and a value of 250,000.
        const auto sums = year().query(
            "SELECT Sum(Qty), Sum(Qty * Rate) FROM OpStk WHERE NewId = ? AND OldId = ? AND DocId = 99 AND RefId = 1 AND "
            "CostId = 1 AND LocId = 1 AND GdnId = 1",
            {c.gNewId, c.gYearId});
        benchmark::DoNotOptimize(page.size() + sums.size());
    }
}
BENCHMARK(OpeningStockShowFloor)->Arg(15)->Unit(benchmark::kMillisecond)->UseRealTime();

// 5,000 worksheet rows, Office Open XML under the workbook's name: new
// products in 50 sub groups of 5 main groups, 4 units.
QString workbook(int rows)
{
    const QString path = vv::entries::openingstock::workbookPath(current->folder.path());
    // A workbook already there is reused without a look at its row count. That holds while both
    // import benchmarks ask for the same number of rows; a second size would need a file of its
    // own.
    if (QFile::exists(path))
        return path;
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "dd/mmm/yyyy");
    lxw_datetime expiry{2026, 9, 30, 0, 0, 0};
    for (int r = 1; r <= rows; ++r) {
        // libxlsxwriter counts rows from 0 while r starts at 1, so product W1 stands in row 0. The
        // workbook reader used by the floor counts rows from 1 and columns from 0.
        const auto row = lxw_row_t(r - 1);
        worksheet_write_string(ws, row, 0, QStringLiteral("W%1").arg(r).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, row, 1, QStringLiteral("IMPORTED PRODUCT %1 TABLETS").arg(r).toUtf8().constData(),
                               nullptr);
        worksheet_write_string(ws, row, 2, QStringLiteral("WB%1").arg(r).toUtf8().constData(), nullptr);
        // Stored as a date number; the format given with it is what marks the cell as a date.
        worksheet_write_datetime(ws, row, 3, &expiry, date);
        worksheet_write_number(ws, row, 4, 10, nullptr);
        worksheet_write_string(ws, row, 5, QStringLiteral("U%1").arg(r % 4).toUtf8().constData(), nullptr);
        worksheet_write_number(ws, row, 6, 3.5, nullptr);
        worksheet_write_number(ws, row, 9, 5, nullptr);
        worksheet_write_string(ws, row, 10, "VAT", nullptr);
        worksheet_write_number(ws, row, 11, 4, nullptr);
        // Because 50 is a multiple of 5, a sub group falls under the same main group wherever it
        // occurs: rows 7 and 57 both give SUB 7 and MAIN 2.
        worksheet_write_string(ws, row, 13, QStringLiteral("SUB %1").arg(r % 50).toUtf8().constData(), nullptr);
        worksheet_write_string(ws, row, 14, QStringLiteral("MAIN %1").arg(r % 5).toUtf8().constData(), nullptr);
    }
    // libxlsxwriter assembles and writes the file at this call and frees the workbook, so it has
    // to come before the sync and before anyone opens the path.
    workbook_close(wb);
    vv::bench::syncToDisk(path);
    return path;
}

// The masters file back as it was before an import.
struct MastersMark {
    // The highest id of each table before an import. The five entries of parts stand for PrdMst1
    // to PrdMst5, in that order.
    qint64 mains, subs, units, products, parts[5];
};
MastersMark mark()
{
    // Table and column names cannot be bound as SQL parameters, so they are put into the text. An
    // empty table gives 0, and restore() then removes whatever was added to it.
    auto max = [](const char* t, const char* c) {
        return mst().query(QStringLiteral("SELECT coalesce(Max(%1), 0) FROM %2").arg(QLatin1String(c), QLatin1String(t)))
            .field(0, 0)
            .toInt();
    };
    // The values are matched to the fields by position, so this order must follow the declaration
    // of MastersMark.
    return {max("PrdGrpMn", "PrdGrpMnId"), max("PrdGrpMst", "PrdGrpId"), max("UnitMst", "UnitId"),
            max("PrdMst", "PrdId"),
            {max("PrdMst1", "PrdId1"), max("PrdMst2", "PrdId2"), max("PrdMst3", "PrdId3"), max("PrdMst4", "PrdId4"),
             max("PrdMst5", "PrdId5")}};
}
// Undoes an import by deleting what lies above the marks, which is right only for rows whose ids
// were given out after mark() ran.
void restore(const MastersMark& m)
{
    mst().execute("DELETE FROM PrdGrpMn WHERE PrdGrpMnId > ?", {m.mains});
    mst().execute("DELETE FROM PrdGrpMst WHERE PrdGrpId > ?", {m.subs});
    mst().execute("DELETE FROM UnitMst WHERE UnitId > ?", {m.units});
    mst().execute("DELETE FROM PrdMst WHERE PrdId > ?", {m.products});
    // The index is one below the table's number, and arg() fills both places: k = 0 deletes from
    // PrdMst1 where PrdId1 is above parts[0].
    for (int k = 0; k < 5; ++k)
        mst().execute(QStringLiteral("DELETE FROM PrdMst%1 WHERE PrdId%1 > ?").arg(k + 1), {m.parts[k]});
}

void WorkbookImport(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const int rows = int(state.range(0));
    const QString path = workbook(rows);
    // Taken once before the first round; every round returns to this same state.
    const MastersMark before = mark();
    const vv::Context& c = vv::ctx();
    for (auto _ : state) {
        const auto r = vv::entries::openingstock::importWorkbook(path, 1, rows, {c.gNewId, c.gYearId, 1, -1},
                                                                 *c.gCnMst, *c.gCnYear, c.gCnSys.get());
        // Both conditions are needed: an import that reports success but brings fewer rows would
        // give a time for less work.
        if (!r.imported || int(r.rows.size()) != rows)
            state.SkipWithError(r.message.toStdString().c_str());
        state.PauseTiming();
        // Otherwise the second round would find the products, groups and units of the first
        // already in the masters file and do different work.
        restore(before);
        state.ResumeTiming();
    }
}
BENCHMARK(WorkbookImport)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

void WorkbookImportFloor(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const int rows = int(state.range(0));
    const QString path = workbook(rows);
    const MastersMark before = mark();
    const int company = vv::ctx().gNewId;
    for (auto _ : state) {
        // Opened anew in each round, so loading the file is part of the floor, as it is for the
        // import given the same path.
        const vv::files::Workbook wb = vv::files::Workbook::open(path);
        std::vector<QStringList> cells;
        for (int r = 1; r <= rows; ++r) {
            QStringList row;
            // Fifteen columns, 0 to 14, reach the main group's name in the last one written.
            // Columns the sheet leaves blank are read too.
            for (int col = 0; col < 15; ++col)
                row << wb.cell(r, col);
            cells.push_back(row);
        }
        vv::db::Transaction tx(mst());
        for (int i = 1; i <= 5; ++i)
            mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (?, ?, ?)",
                          {before.mains + i, company, QStringLiteral("MAIN %1").arg(i)});
        // All 50 sub groups hang under the first new main group, and the products below likewise
        // share one sub group and one unit. The floor matches the number of rows written, not the
        // links between them.
        for (int i = 1; i <= 50; ++i)
            mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (?, ?, ?, ?)",
                          {before.subs + i, company, before.mains + 1, QStringLiteral("SUB %1").arg(i)});
        for (int i = 1; i <= 4; ++i)
            mst().execute("INSERT INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (?, ?, ?)",
                          {before.units + i, QStringLiteral("U%1").arg(i), QStringLiteral("U%1").arg(i)});
        qint64 id = before.products;
        for (const QStringList& row : cells) {
            ++id;
            // The n-th product gets the n-th id above each table's own mark, since PrdMst1 and
            // PrdMst may end at different ids. The PrdMst row then refers to this one through
            // PrdId1.
            mst().execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (?, ?, ?)",
                          {before.parts[0] + (id - before.products), company, row[1].left(40)});
            mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, PrdId1) "
                          "VALUES (?, ?, ?, ?, '3', ?, ?, ?)",
                          {id, company, row[1], row[0], before.subs + 1, before.units + 1,
                           before.parts[0] + (id - before.products)});
        }
        tx.commit();
        state.PauseTiming();
        restore(before);
        state.ResumeTiming();
    }
}
BENCHMARK(WorkbookImportFloor)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

// 200,000 batches with a movement each: the 50,000 stored ones and 150,000 more.
void addBatches(int total)
{
    // Counts what is there, so only the shortfall is added and a repeated call with the same total
    // does nothing.
    const qint64 have = year().query("SELECT Count(*) FROM PrdEnt").field(0, 0).toInt();
    if (have >= total)
        return;
    vv::db::Transaction tx(year());
    const int company = vv::ctx().gNewId;
    for (qint64 i = have + 1; i <= total; ++i) {
        // The shift by 100,000 keeps the new ids clear of the stored ones: with 50,000 present,
        // the first is i = 50,001 with id 150,001 and the last has id 300,000.
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (?, ?, ?, ?, '2026-01-31')",
                       {i + 100000, company, 1 + i % kProducts, QStringLiteral("C%1").arg(i)});
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                       "DocDate, BasQty) VALUES (?, ?, ?, 1, 2, 1, 92, 1, '2024-05-01', 1)",
                       {i + 100000, i + 100000, company});
    }
    tx.commit();
    vv::bench::syncToDisk(current->folder.path());
}

void BatchCorrectionList(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    // Done before the loop so that filling up the year is not timed; the first call may add
    // 150,000 batches.
    addBatches(int(state.range(0)));
    for (auto _ : state) {
        const auto list = vv::services::batches::batchesWithMovements(year(), mst(), vv::ctx().gNewId);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BatchCorrectionList)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// For comparison: the bare reads of what the list shows, through the plain
// recordset and nothing converted: the company's batches with a movement
// (id, product, number, expiry) and its products' names.
void BatchCorrectionListRows(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    addBatches(int(state.range(0)));
    const int company = vv::ctx().gNewId;
    for (auto _ : state) {
        // The inner DISTINCT brings a batch once however many movements it has, and the join drops
        // batches without a movement.
        const auto rs = year().query("SELECT e.PrdEntId, e.PrdId, e.RgEntNo, e.RgPgNo FROM (SELECT DISTINCT PrdEntId "
                                     "AS id FROM PrdEntDet) d JOIN PrdEnt e ON e.PrdEntId = d.id WHERE e.NewId = ?",
                                     {company});
        // The names come from the masters connection, apart from the year's, so they are read as a
        // second whole list and not joined in the query.
        const auto names = mst().query("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ?", {company});
        benchmark::DoNotOptimize(rs.size() + names.size());
    }
}
BENCHMARK(BatchCorrectionListRows)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the movements counted by batch (two integers a batch, no
// batch row read).
void BatchCorrectionListFloor(benchmark::State& state)
{
    if (!open()) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    addBatches(int(state.range(0)));
    for (auto _ : state) {
        // Grouping over the movements alone yields one row per batch, and PrdEnt is never touched.
        const auto rs = year().query("SELECT PrdEntId, Count(*) FROM PrdEntDet GROUP BY PrdEntId");
        benchmark::DoNotOptimize(rs.size());
    }
}
BENCHMARK(BatchCorrectionListFloor)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();


} // namespace

int main(int argc, char** argv)
{
    // Hands runBenchmarks a callback that drops the generated company, so its release does not
    // wait for static destruction.
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
