// The largest register, the receipt register (RptRcptReg.rpt), through its
// window's own output beside its floors in the same run (gen/templatepages.h
// says what each side does).
//
// The year holds 1,000,000 receipts (kind "67", one party line each, from
// 5,000 parties into the cash account), dated evenly over the year from
// 1 April 2024. ReceiptPages/<figure>/1000000 is the register over the whole
// year; ReceiptPages/<figure>/200000 over 1 April to 12 June 2024, which
// holds the first 200,000. The criteria are those the window hands its
// template for those dates (every cash and bank account, every line account).
// Targets, as ratios in one run: First and Text within 1.5x of their floors;
// the process grows by under 100 MB over the whole year.

#include "gen/benchmain.h"
#include "common/context.h"
#include "gen/templatepages.h"
#include "platform/db/transaction.h"
#include "platform/ui/datepicker.h"
#include "reports/books/registerwindows.h"

#include <QDate>
#include <benchmark/benchmark.h>
#include <memory>

using namespace vv;

namespace {

constexpr int kReceipts = 1000000;
constexpr int kParties = 5000;

void fill(bench::BenchFolder& folder, const bench::BenchFolder::Company& c)
{
    const std::unique_ptr<db::Connection> masters = folder.masters(c.companyId);
    const qint64 party = masters->query(QStringLiteral("SELECT COALESCE(MAX(ActId), 0) + 1 FROM ActMst"))[0].toInt();
    bench::addAccounts(*masters, c.companyId, kParties);
    const std::unique_ptr<db::Connection> year = folder.year(c);
    db::Transaction tx(*year);
    year->execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                      "INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, LocId, DocDate, "
                      "DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, DrawnBank, LnId, LinkId, UserId, CostId, "
                      "File1Ext) SELECT i + 1, '67', 'R', i + 1, ?2, ?3, '1', 0, 1, "
                      "date('2024-04-01', '+' || (i * 365 / ?1) || ' days'), '00:00', 9, 1, '1', "
                      "(i % 100000) / 100.0 + 10, CASE WHEN i % 3 = 0 THEN 'Against bill ' || i ELSE '' END, "
                      "CASE WHEN i % 4 = 0 THEN 'CH' || (i % 1000000) ELSE '' END, 0, 0, 0, -1, 0, '' FROM n"),
                  {kReceipts, c.companyId, c.yearId});
    year->execute(QStringLiteral(
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                      "INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, DrawnBank, DocRmk, "
                      "File2Ext) SELECT i + 1, i + 1, 9, ?2 + i % ?3, '2', (i % 100000) / 100.0 + 10, '', 0, '', '' "
                      "FROM n"),
                  {kReceipts, party, kParties});
    tx.commit();
}

std::unique_ptr<bench::pages::PageCompany> current;

bench::pages::PageCompany& company()
{
    if (!current)
        current = std::make_unique<bench::pages::PageCompany>(QStringLiteral("receiptpages%1").arg(kReceipts),
                                                              QStringLiteral("Receipt Traders"), fill);
    return *current;
}

// What the receipt register window hands its template for `from` to `to`.
reports::TemplateRun receiptRun(const QDate& from, const QDate& to)
{
    const reports::RegisterProfile* profile = reports::registerProfile(QStringLiteral("frmRcptRegRpt"));
    reports::VoucherRegisterWindow window(*profile);
    window.findChild<ui::DatePicker*>(QStringLiteral("dtpfrom"))->setValue(from);
    window.findChild<ui::DatePicker*>(QStringLiteral("dtpto"))->setValue(to);
    return window.templateRun();
}

void ReceiptPages(benchmark::State& state, bench::pages::Figure figure)
{
    bench::pages::PageCompany& c = company();
    if (!c.opened) {
        state.SkipWithError("the company could not be opened");
        return;
    }
    const int receipts = static_cast<int>(state.range(0));
    const QDate from(2024, 4, 1);
    // The receipt i is dated i * 365 / 1,000,000 days on.
    const QDate to = receipts == kReceipts ? QDate(2025, 3, 31) : from.addDays((qint64(receipts) * 365 - 1) / kReceipts);
    bench::pages::measure(state, figure, receiptRun(from, to), receipts);
    state.counters["receipts"] = receipts;
}

void ReceiptFirst(benchmark::State& state) { ReceiptPages(state, bench::pages::Figure::First); }
void ReceiptLast(benchmark::State& state) { ReceiptPages(state, bench::pages::Figure::Last); }
void ReceiptText(benchmark::State& state) { ReceiptPages(state, bench::pages::Figure::Text); }

BENCHMARK(ReceiptFirst)->Name("ReceiptPages/First")->Arg(200000)->Arg(kReceipts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ReceiptLast)->Name("ReceiptPages/Last")->Arg(200000)->Arg(kReceipts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(ReceiptText)->Name("ReceiptPages/Text")->Arg(200000)->Arg(kReceipts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return vv::bench::runBenchmarks(argc, argv, true, [] { current.reset(); });
}
