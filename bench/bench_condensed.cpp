// A 20-line sale printed in the condensed tax invoice of format 13 on the
// year of 1,000,000 lines: read (the bill, its names, the contact, the
// party's balance at the bill date and its last receipt, the preparer),
// rendered, written and sent to a port that leads to a file. The same print
// for a party with 5,000 receipts and for a party with none, in the same run:
// the account summary must cost the busy party no more than 1.5 times the
// idle one.

#include "gen/benchmain.h"
#include "common/context.h"
#include "data/layouts.h"
#include "gen/itemyear.h"
#include "gen/largeyear.h"
#include "platform/print/printers.h"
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

// Prints two like bills through the same printBill, one for a party with receipts and one for a
// party without, so that the gap between the two times is the cost of the receipts. setup() makes
// the data once and then points the program's context, message service and printer port at a
// temporary folder. Its order matters: the year is filled through its own connections first, and
// these are then handed to the context for the print to use. Each print lands in the port file,
// which is emptied while the timer is paused.
constexpr int kLines = 20;
constexpr int kReceipts = 5000;
// Both parties get the same name, group and address; only kBusy is given receipts.
constexpr qint64 kBusy = 10, kIdle = 12;

// A message here means the print did not run as timed: it is printed and counted.
struct CountedMessages : ui::MessageService {
    // Not set back to 0, so after one message the later prints of the process are reported as
    // errors too.
    int shown = 0;
    // Answers OK at once, so a message cannot hold up the run waiting for a person.
    int msgBox(const QString& prompt, int, const QString& title) override
    {
        ++shown;
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(prompt));
        return ui::vbOK;
    }
    // Returns no answer, and neither prints nor counts the request.
    std::optional<QString> inputBox(const QString&, const QString&, const QString&, bool) override { return {}; }
};

struct Setup {
    // Its connections are moved into the context at the end of setup(), so later code must reach
    // the databases through ctx().
    bench::StockYear year;
    QString folder, port;
    qint64 busyBill = 0, idleBill = 0;
    // Borrowed: the installed message service owns the object, so the pointer holds only while
    // that service stays in place.
    CountedMessages* messages = nullptr;
};

// Returns the bill already stored under the prefix, if there is one, so a year used before does
// not gain a second. New ids follow the highest in use; on an empty table MAX gives NULL, so the
// item lines must be added first.
qint64 addBill(db::Connection& yr, qint64 party, const QString& prefix)
{
    const db::Recordset held = yr.query("SELECT SPId FROM SP WHERE DocPref = ? AND DocNo = 1", {prefix});
    if (!held.empty())
        return held[0].toInt();
    const qint64 id = yr.query("SELECT MAX(SPId) + 1 FROM SP")[0].toInt();
    const qint64 firstLine = yr.query("SELECT MAX(SpDetId) + 1 FROM SPDet")[0].toInt();
    // The party's id serves both as the account and as the contact, hence its two places in the
    // values.
    yr.execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, Act1Id, CNTId, DueDays, "
               "DiscVal, AddOthVal, LessOthVal, RoundUp, UserId, UpStk) "
               "VALUES (?, 1, 1, 1, 93, '2025-03-01', ?, 1, ?, ?, '30', 10, 5, 0, 0.25, -1, '1')",
               {id, prefix, party, party});
    // The lines vary by index. For i = 9: serial 10, product 110, quantity 1 + 9 % 7 = 3, batch
    // B9, and the odd-line pair 12.5 and 1.5; even lines take 4 and 0.5.
    for (int i = 0; i < kLines; ++i)
        yr.execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, MRPRate, Qty1, Disc1Val, "
                   "ExRate, ExPUnit, RgEntNo, RgPgNo, PrdExt5) "
                   "VALUES (?, ?, ?, ?, ?, 1, 12.5, 18, 0, 1, ?, ?, ?, '31/Dec/2026', '1')",
                   {firstLine + i, id, i + 1, 101 + i, 1 + i % 7, i % 2 ? 12.5 : 4, i % 2 ? 1.5 : 0.5,
                    QStringLiteral("B%1").arg(i)});
    return id;
}

// kReceipts receipts of the busy party over the year, each with its cash and party lines.
void addReceipts(db::Connection& yr)
{
    // Receipts from an earlier run are kept as they are; adding again would double the party's
    // history.
    if (yr.query("SELECT COUNT(*) FROM File1 WHERE DocPref = 'BR'")[0].toInt() > 0)
        return;
    const qint64 first = yr.query("SELECT COALESCE(MAX(File1Id), 0) + 1 FROM File1")[0].toInt();
    const qint64 firstLine = yr.query("SELECT COALESCE(MAX(File2Id), 0) + 1 FROM File2")[0].toInt();
    // The recursive query counts i from 0 to 4999, and dates repeat every 360 days. i = 0 falls on
    // 1 April 2024 and i = 334 on 1 March 2025, the date of the bills, so the 325 receipts with i
    // % 360 from 335 to 359 are later than the bill.
    yr.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, ActId, "
               "ActEffect, DocAmt) "
               "SELECT ? + i, '67', 'BR', i + 1, 1, 1, '1', 1, date('2024-04-01', '+' || (i % 360) || ' days'), 1, "
               "'1', 100 + i % 50 FROM n",
               {kReceipts, first});
    // Counts the same i again, so line and header ids advance together and the amounts agree: i =
    // 57 gives 107 in both. This relies on the header ids running without a gap from first.
    yr.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?) "
               "INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) "
               "SELECT ? + i, ? + i, ?, '2', 100 + i % 50 FROM n",
               {kReceipts, firstLine, first, kBusy});
}

Setup& setup()
{
    static QTemporaryDir dir;
    static Setup s = [] {
        Setup s;
        s.year = bench::programStockYear();
        bench::addItemLines(s.year);
        db::Connection& m = *s.year.masters;
        m.execute("INSERT OR REPLACE INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        for (const qint64 party : {kBusy, kIdle}) {
            m.execute("INSERT OR REPLACE INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (?, 1, 'Party', 100)", {party});
            m.execute("INSERT OR REPLACE INTO ActDet (ActId, MAdd1, MAdd2, MAdd3, MCity, MPin) "
                      "VALUES (?, 'Road', 'Area', 'Near', 'Pune', '411001')",
                      {party});
        }
        addReceipts(*s.year.year);
        s.busyBill = addBill(*s.year.year, kBusy, QStringLiteral("CB"));
        s.idleBill = addBill(*s.year.year, kIdle, QStringLiteral("CI"));
        bench::syncToDisk(QDir(s.year.folder).filePath("year.db"));
        bench::syncToDisk(QDir(s.year.folder).filePath("masters.db"));

        s.folder = dir.path();
        auto messages = std::make_unique<CountedMessages>();
        // The plain pointer is taken before the move below empties the owner.
        s.messages = messages.get();
        ui::setMessageService(std::move(messages));
        resetContext();
        Context& c = ctx();
        c.gAppPath = s.folder;
        c.gNewId = 1;
        c.gYearId = 1;
        c.gFinYrFrom = s.year.from;
        c.gFinYrTo = s.year.to;
        c.gCompName = "Tarnvale Medicals";
        c.gCompCity = "Pune";
        const QString settings = QDir(s.folder).filePath("settings.sdb");
        const QString margins = QDir(s.folder).filePath("F1.sdb");
        data::createFromLayout(settings, "companysettings");
        data::createFromLayout(margins, "margins");
        c.gCnSet = std::make_unique<db::Connection>(settings);
        c.gCnFrmt = std::make_unique<db::Connection>(margins);
        // The printer name LPT1 must match the key under Ports in the settings file written below,
        // which leads it to the port file.
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {QDir(s.folder).filePath("Bills")});
        c.gCnYear = std::move(s.year.year);
        c.gCnMst = std::move(s.year.masters);
        s.port = QDir(s.folder).filePath("lpt1.dev");
        QFile(s.port).open(QIODevice::WriteOnly);
        const QString ini = QDir(s.folder).filePath("vevare.ini");
        QSettings ports(ini, QSettings::IniFormat);
        ports.setValue("Ports/LPT1", s.port);
        // Writes the settings file out now, since SystemPrinters is given its path on the next
        // line and QSettings may otherwise save later.
        ports.sync();
        print::setPrinterSystem(std::make_unique<print::SystemPrinters>(ini));
        return s;
    }();
    return s;
}

void printBill(benchmark::State& state, qint64 spId)
{
    Setup& s = setup();
    // 93 is the document kind that addBill stores, and 13 the invoice format.
    const printing::textbill::TextPrintJob job{QStringLiteral("mdlPrintTaxInv"), 13, 93, spId};
    for (auto _ : state) {
        // A message counts as a failure even when printBill returns true.
        if (!printing::textbill::printBill(job) || s.messages->shown > 0) {
            state.SkipWithError("the bill did not print");
            break;
        }
        // Each pass starts with an empty port file, and the emptying is kept out of the measured
        // time.
        state.PauseTiming();
        QFile(s.port).open(QIODevice::WriteOnly | QIODevice::Truncate);
        state.ResumeTiming();
    }
}

// setup() runs while the argument is worked out, before the timed loop, so building the data is
// not measured.
void TaxInvBusyParty(benchmark::State& state) { printBill(state, setup().busyBill); }
BENCHMARK(TaxInvBusyParty)->Name("TaxInv13/20lines/5000receipts")->Unit(benchmark::kMillisecond)->Repetitions(5);

void TaxInvIdleParty(benchmark::State& state) { printBill(state, setup().idleBill); }
// Called a floor, but it is the same full print for the idle party, not a raw query. The two times
// are reported separately, and their ratio has to be worked out from them.
BENCHMARK(TaxInvIdleParty)->Name("TaxInv13Floor/20lines/noreceipts")->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char** argv) { return vv::bench::runBenchmarks(argc, argv); }
