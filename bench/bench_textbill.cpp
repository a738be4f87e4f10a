// A 200-line sales bill printed in the 8 x 6 text layout on the year of
// 1,000,000 lines: read (the bill, its lines, names, party and settings),
// rendered, written to its bill file and sent to a port that leads to a
// file. Its floor, in the same run: one query of those 200 lines with the
// same joins (SPDet with PrdMst, its five part lists and UnitMst), and the
// same lines written through TextFile.

#include "gen/benchmain.h"
#include "common/context.h"
#include "data/layouts.h"
#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "platform/print/printers.h"
#include "platform/print/textfile.h"
#include "platform/ui/messages.h"
#include "printing/textbill/textbill.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace vv;

namespace {

// The lines take products 101 to 300, one each, so this count is tied to the product range in
// addBill's UPDATE and to the benchmark names.
constexpr int kLines = 200;

// A message here means the print did not run as timed: it is printed and counted.
struct CountedMessages : ui::MessageService {
    // Counts over the whole process and is not set back between repetitions, so one message fails
    // each later TextBillPrint run as well.
    int shown = 0;
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        ++shown;
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        return ui::vbOK;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, bool) override { return {}; }
};

// What both benchmarks share. The connections inside year are moved into the context during setup,
// so later code reaches them through ctx(). The messages pointer does not own its object; the
// message service does.
struct Setup {
    bench::StockYear year;
    QString folder, port, billFile;
    qint64 spId = 0;
    CountedMessages* messages = nullptr;
};

// Puts the bill TB/1 and the master rows it needs into the year, and returns its SPId. It can run
// again on a year that already has the bill: the master rows are replaced, and the held bill's id
// is returned before anything is inserted.
qint64 addBill(db::Connection& yr, db::Connection& m)
{
    // Some of the bill's products have names that run onto continuation lines.
    m.execute("UPDATE PrdMst SET PrdName = 'Product ' || PrdId || ' Amoxicillin and Potassium Clavulanate Tablets IP' "
              "WHERE PrdId BETWEEN 101 AND 300 AND PrdId % 10 = 0");
    m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
    m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (10, 1, 'Party', 100)");
    m.execute("INSERT OR REPLACE INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) VALUES (10, 'Road', 'Area', 'Pune', '411001')");
    const db::Recordset held = yr.query("SELECT SPId FROM SP WHERE DocPref = 'TB' AND DocNo = 1");
    if (!held.empty())
        return held[0].toInt();
    // Both new ids follow the highest in use. MAX over an empty table is null, so SP and SPDet
    // must already hold rows.
    const qint64 id = yr.query("SELECT MAX(SPId) + 1 FROM SP")[0].toInt();
    const qint64 firstLine = yr.query("SELECT MAX(SpDetId) + 1 FROM SPDet")[0].toInt();
    yr.execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, Act1Id, CNTId, DueDays, "
               "DiscVal, STaxVal, AddOthVal, LessOthVal, TOTVal, RoundUp, UpStk) "
               "VALUES (?, 1, 1, 1, 93, '2024-12-01', 'TB', 1, 10, 10, '30', 10, 20, 0, 0, 0, 0.25, '1')",
               {id});
    // The remainders vary quantity, unit and Qty1 from line to line. For i = 0 the line is product
    // 101, quantity 1, unit 2, Qty1 1, batch text B0; for i = 199 it is product 300, quantity 1 +
    // 199 % 7 = 4, unit 1, Qty1 0, batch text B199.
    for (int i = 0; i < kLines; ++i)
        yr.execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, MRPRate, Qty1, Disc1Val, "
                   "RgEntNo, RgPgNo, PrdExt5, LnkTrnId) VALUES (?, ?, ?, ?, ?, ?, 12.5, 18, ?, 1, ?, '31/Dec/2026', '0', 0)",
                   {firstLine + i, id, i + 1, 101 + i, 1 + i % 7, i % 3 == 0 ? 2 : 1, i % 5 == 0 ? 1 : 0,
                    QStringLiteral("B%1").arg(i)});
    return id;
}

// Runs once, on the first call, and outside the timed loops because each benchmark calls it before
// its loop.
Setup& setup()
{
    // Declared before s, so the folder exists when s is built and is removed only after s is
    // destroyed.
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        s.year = bench::programStockYear();
        bench::addItemLines(s.year);
        // The bill is added before the sync calls, so its rows are on disk before timing, and
        // before the two connections are moved into the context below.
        s.spId = addBill(*s.year.year, *s.year.masters);
        bench::syncToDisk(QDir(s.year.folder).filePath("year.db"));
        bench::syncToDisk(QDir(s.year.folder).filePath("masters.db"));

        // The company's settings and margins files, the print folder and the port.
        s.folder = dir.path();
        auto messages = std::make_unique<CountedMessages>();
        // The plain pointer has to be taken here, because the next line gives the object away and
        // leaves the unique_ptr empty.
        s.messages = messages.get();
        ui::setMessageService(std::move(messages));
        resetContext();
        Context& c = ctx();
        c.gAppPath = s.folder;
        c.gNewId = 1;
        c.gCompName = "Tarnvale Medicals";
        c.gCompCity = "Pune";
        const QString settings = QDir(s.folder).filePath("settings.sdb");
        const QString margins = QDir(s.folder).filePath("F1.sdb");
        data::createFromLayout(settings, "companysettings");
        data::createFromLayout(margins, "margins");
        c.gCnSet = std::make_unique<db::Connection>(settings);
        c.gCnFrmt = std::make_unique<db::Connection>(margins);
        // The printer name LPT1 must match the Ports/LPT1 key written below, and the Bills folder
        // must match the one in billFile.
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {QDir(s.folder).filePath("Bills")});
        c.gCnYear = std::move(s.year.year);
        c.gCnMst = std::move(s.year.masters);
        s.port = QDir(s.folder).filePath("lpt1.dev");
        // Creates the port's file empty; the temporary QFile closes it at the end of the
        // statement.
        QFile(s.port).open(QIODevice::WriteOnly);
        const QString ini = QDir(s.folder).filePath("vevare.ini");
        QSettings ports(ini, QSettings::IniFormat);
        ports.setValue("Ports/LPT1", s.port);
        // Writes the ini file out now, since SystemPrinters is given only its path and not this
        // QSettings object.
        ports.sync();
        print::setPrinterSystem(std::make_unique<print::SystemPrinters>(ini));
        s.billFile = QDir(s.folder).filePath("Bills/Bill8X6.txt");
        return s;
    }();
    return s;
}

// Opening with Truncate cuts the file to zero bytes, and the temporary QFile closes it again at
// once.
void emptyPort(const Setup& s) { QFile(s.port).open(QIODevice::WriteOnly | QIODevice::Truncate); }

void TextBillPrint(benchmark::State& state)
{
    Setup& s = setup();
    const printing::textbill::TextPrintJob job{QStringLiteral("mdlBill8X6"), 0, 93, s.spId};
    for (auto _ : state) {
        // A print counts only if printBill returns true and no message has been shown; otherwise
        // the run is marked as an error rather than timed.
        if (!printing::textbill::printBill(job) || s.messages->shown > 0) {
            state.SkipWithError("the bill did not print");
            break;
        }
        // Emptying the port is kept off the clock, and each print after it starts with an empty
        // port file.
        state.PauseTiming();
        emptyPort(s);
        state.ResumeTiming();
    }
    // Counts the line ends in the bill file left by the last print, as a check on what was timed;
    // 0 means the file could not be opened.
    QFile bill(s.billFile);
    state.counters["lines"] = bill.open(QIODevice::ReadOnly) ? double(bill.readAll().count("\r\n")) : 0;
}
BENCHMARK(TextBillPrint)->Name("TextBill/Bill8X6/200lines")->Unit(benchmark::kMillisecond)->Repetitions(5);

// Prints the bill once untimed to get its text, so the floor writes the same lines and does not
// depend on TextBillPrint having run first.
void TextBillFloor(benchmark::State& state)
{
    Setup& s = setup();
    if (!printing::textbill::printBill({QStringLiteral("mdlBill8X6"), 0, 93, s.spId})) {
        state.SkipWithError("the bill did not print");
        return;
    }
    QStringList lines;
    {
        QFile bill(s.billFile);
        bill.open(QIODevice::ReadOnly);
        // Lines end in CR LF, so splitting at LF leaves a CR that chopped(1) removes. A blank
        // printed line is still a lone CR here and is kept as an empty string; only the empty
        // piece after the last LF is dropped.
        for (const QByteArray& l : bill.readAll().split('\n'))
            if (!l.isEmpty())
                lines << QString::fromLatin1(l.chopped(1));
    }
    // A connection of its own, opened before the loop so that opening and attaching are not timed.
    // The masters are attached as m so one query can join both files.
    db::Connection cn(ctx().gCnYear->path());
    cn.attach(ctx().gCnMst->path(), "m");
    // Left joins keep a bill line even when its product, part or unit has no master row, so the
    // row count depends on SPDet alone.
    const QString sql = QStringLiteral(
        "Select l.*, p.PrdName, p1.PrdName1, p2.PrdName2, p3.PrdName3, p4.PrdName4, p5.PrdName5, u.UnitSName "
        "from SPDet l left join m.PrdMst p on p.PrdId = l.PrdId "
        "left join m.PrdMst1 p1 on p1.PrdId1 = p.PrdId1 left join m.PrdMst2 p2 on p2.PrdId2 = p.PrdId2 "
        "left join m.PrdMst3 p3 on p3.PrdId3 = p.PrdId3 left join m.PrdMst4 p4 on p4.PrdId4 = p.PrdId4 "
        "left join m.PrdMst5 p5 on p5.PrdId5 = p.PrdId5 left join m.UnitMst u on u.UnitId = l.UnitId "
        "where l.SpId = ? order by l.SrNo, l.SpDetId");
    const QString floorFile = QDir(s.folder).filePath("floor.txt");
    for (auto _ : state) {
        // The timed part is the query, reading its rows, and opening, writing and closing the
        // file. DoNotOptimize keeps the otherwise unused result from being dropped.
        const db::Recordset rs = cn.query(sql, {s.spId});
        benchmark::DoNotOptimize(rs.size());
        print::TextFile out(floorFile);
        for (const QString& l : lines)
            out.writeLine(l);
        out.close();
    }
    // Queried once more after timing, only to report the number of rows.
    state.counters["rows"] = double(cn.query(sql, {s.spId}).size());
}
BENCHMARK(TextBillFloor)->Name("TextBillFloor/Bill8X6/200lines")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
