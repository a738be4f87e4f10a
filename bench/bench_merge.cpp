// The merge of another installation's company, each side against a floor
// measured in the same run: the same rows saved through the same services in
// one transaction, without the source reads, the name tests and the
// savepoints of the merge. Each round merges into, and saves into, a fresh
// empty file of its own made before the clock starts.
//
// Item documents: 100,000 wholesale sales bills of ten lines each (1,000,000
// lines; every tenth bill a cash sale, half the products batch-controlled)
// merged from a source year into an empty open year, beside their floor: the
// same bills, with the target's ids, saved through the writer in one
// transaction into an empty year holding their batches.
//
// Each benchmark keeps its fixture in a block of its own below.

#include "data/layouts.h"
#include "gen/largeyear.h"
#include "gen/paired.h"
#include "services/masters/accounts/actmstservice.h"
#include "services/masters/products/prdgroups.h"
#include "services/masters/products/prdrates.h"
#include "services/masters/products/productentry.h"
#include "services/masters/products/units.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/maintenance/run.h"
#include "services/merge/importdb.h"
#include "services/merge/masters.h"
#include "services/merge/mergerun.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"
#include "services/vouchers/voucherposting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <array>
#include <memory>
#include <vector>

using namespace vv;

namespace {

// These ids also stand as literals in the fixture SQL and in the file names M2.sdb and T25.sdb, so
// a change here has to be carried there too.
constexpr int kSourceCompany = 2, kSourceYear = 5, kTarget = 1;

// A source folder: the system file naming company 2 and its year 5 (T25.sdb),
// an empty masters file M2.sdb and an empty year file, built-in groups and
// accounts stamped as company 2's.
struct SourceFolder {
    // The folder is deleted with this object, so a connection or MergeSource opened on its files
    // has to be closed first.
    QTemporaryDir dir;

    // All three files are laid out before the system file and the masters are opened. The OldMst
    // row ties year 5 of company 2 to T25.sdb by its DbName. Both connections are local, so they
    // are closed by the time a merge opens the folder.
    SourceFolder()
    {
        data::createFromLayout(file("VXSYSDB.mdb"), QStringLiteral("system"));
        data::createFromLayout(file("M2.sdb"), QStringLiteral("masters"));
        data::createFromLayout(file("T25.sdb"), QStringLiteral("year"));
        db::Connection sys(file("VXSYSDB.mdb"));
        sys.execute(QStringLiteral("insert into NewMst (NewId, NewName) values (2, 'Source Co')"));
        sys.execute(QStringLiteral("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values (5, 2, "
                                   "'2024-04-01', '2025-03-31', 'T25.sdb')"));
        db::Connection m(file("M2.sdb"));
        m.execute(QStringLiteral("update ActMst set NewId = 2"));
        m.execute(QStringLiteral("update ActGrpMst set NewId = 2"));
    }
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

// An empty masters file of the open company 1 (its built-ins stamped).
std::unique_ptr<db::Connection> emptyMasters(const QString& path)
{
    // In the first round there is nothing to remove. In later rounds the previous connection has
    // already gone at the end of the loop body, so the layout starts on a fresh path.
    QFile::remove(path);
    data::createFromLayout(path, QStringLiteral("masters"));
    auto m = std::make_unique<db::Connection>(path);
    // The update has no condition and stamps every account in the file, which is right only while
    // the built-ins are alone in it. Rows of another company would have to be added afterwards.
    m->execute(QStringLiteral("update ActMst set NewId = 1"));
    m->execute(QStringLiteral("update ActGrpMst set NewId = 1"));
    return m;
}

// Each round needs a new run because refusals and errors gather in it and are tested after the
// merge. The target's numbers 1, 1, 1, 7 are the ones the floors pass to their services, so both
// sides write under the same ids.
merge::MergeRun runFor()
{
    merge::MergeRun run;
    run.sourceCompany = kSourceCompany;
    run.sourceYear = kSourceYear;
    run.sourceFrom = QDate(2024, 4, 1);
    run.sourceTo = QDate(2025, 3, 31);
    run.target = {kTarget, 1, 1, 7};
    return run;
}

// ---- Masters: 20,000 accounts and 50,000 products, each with a general rate.
namespace masters_block {

// The sizes are spelled out again as text in the benchmark's registered name, which does not
// follow these constants.
constexpr int kAccounts = 20000, kProducts = 50000;

// The vectors hold in memory the same rows the constructor writes to the source's M2.sdb, so the
// floor can save them without reading anything. Entry i of rates belongs to entry i of products.
struct Fixture {
    SourceFolder source;
    std::vector<masters::ActCopy> accounts;
    std::vector<masters::products::ProductEntry> products;
    std::vector<masters::products::CopiedRate> rates;

    Fixture()
    {
        db::Connection m(source.file("M2.sdb"));
        // One transaction covers all 120,000 inserts; otherwise SQLite would commit each of them
        // separately and building the fixture would take far longer.
        db::Transaction t(m);
        for (int i = 0; i < kAccounts; ++i) {
            masters::ActCopy a;
            a.name = QStringLiteral("Party %1").arg(i);
            // Type and group must agree with the SQL below, which binds the type but writes group
            // 4 as a literal; otherwise the floor would save different accounts from those merged.
            a.type = QStringLiteral("CUST");
            a.groupId = 4;
            m.execute(QStringLiteral("insert into ActMst (ActId, NewId, OldId, LocId, ActName, ActType, ActGrpId, "
                                     "ActUsrCode1, ActUsrCode2, Mstts) values (?, 2, 5, 1, ?, ?, 4, '', 0, 0)"),
                      {1000 + i, a.name, a.type});
            accounts.push_back(a);
        }
        for (int i = 0; i < kProducts; ++i) {
            masters::products::ProductEntry e;
            e.name = QStringLiteral("PRODUCT %1 TAB").arg(i);
            e.code = QStringLiteral("P%1").arg(i);
            e.type = QStringLiteral("3");
            e.unit1 = 1;
            e.batchControl = true;
            m.execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, "
                                     "PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3, PrdNoCtrl) values (?, 2, ?, '', ?, '3', 0, "
                                     "1, 0, 0, '1')"),
                      {1 + i, e.name, e.code});
            // Purchase rates run from 10 to 99 and the sale rate is a fifth higher: for i = 95 the
            // remainder is 5, giving 15 and 18. The same two values go to the source row and to
            // the floor's vector.
            const double rate = 10 + i % 90;
            m.execute(QStringLiteral("insert into PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                                     "PurRate, SalRate) values (?, 2, ?, 1, '1', '2024-04-01', 0, ?, ?)"),
                      {1 + i, 1 + i, rate, rate * 1.2});
            products.push_back(e);
            rates.push_back({1, QStringLiteral("1"), QDate(2024, 4, 1), 0, rate, rate * 1.2});
        }
        t.commit();
    }
};

// Each round merges the source masters into one empty file and saves the fixture's vectors into
// another, then counts the merged rows before accepting the round. The loop stops at the first
// failure, but the times gathered so far are still reported.
void MergeMasters(benchmark::State& state)
{
    // Being static, the source is built on the first call and reused if the library calls the
    // function again. Neither side writes to it.
    static Fixture f;
    QTemporaryDir work;
    const QString mergedPath = QDir(work.path()).filePath("M1-merged.sdb");
    const QString savedPath = QDir(work.path()).filePath("M1-saved.sdb");
    bench::PairedTimes times;
    for (auto _ : state) {
        auto merged = emptyMasters(mergedPath);
        auto saved = emptyMasters(savedPath);
        merge::MergeRun run = runFor();
        const bool ok = times.round(
            state,
            [&] {
                // Opening the source is inside the measured part on purpose: reading another
                // installation's files is part of what the merge costs over its floor.
                merge::MergeSource src(f.source.dir.path());
                src.openMasters(kSourceCompany);
                maintenance::MaintenanceRun frame;
                merge::mergeMasters(run, src, *merged, frame);
                // A merge that refused rows would have done less work than the floor and look
                // faster than it is, so a single refusal or error fails the round.
                return run.refusals.isEmpty() && run.errors.isEmpty();
            },
            [&] {
                db::Transaction t(*saved);
                const masters::ActCopyBy by{kTarget, 1, 1, 7};
                // The set of taken names is built once from the file and then told of each saved
                // account by its new id, so it stays current without being rebuilt 20,000 times.
                masters::TakenActNames taken(*saved, kTarget);
                for (const masters::ActCopy& a : f.accounts) {
                    const masters::ActSaved s = masters::addCopiedAct(*saved, a, by, taken);
                    if (s.fault != masters::ActFault::None)
                        return false;
                    taken.added(*saved, s.id);
                }
                for (size_t i = 0; i < f.products.size(); ++i) {
                    namespace p = masters::products;
                    // The product goes first because its rate row needs the id that SavePrdMst
                    // hands back.
                    const int id = p::SavePrdMst(*saved, kTarget, 1, 7, f.products[i]);
                    p::addCopiedRates(*saved, {kTarget, 1, 7, id, {f.rates[i]}, {}});
                }
                t.commit();
                return true;
            });
        if (!ok) {
            state.SkipWithError("a row was refused");
            break;
        }
        const auto n = merged->query(QStringLiteral("select (select count(*) from ActMst where NewId = 1), "
                                                    "(select count(*) from PrdMst), (select count(*) from PrtyWRate)"));
        // Accounts are tested with "less than" because the built-ins, stamped as company 1, are
        // counted along with the 20,000 merged ones. Products and rates must match exactly, as
        // nothing but the merge adds any.
        if (n[0].toInt() < kAccounts || n[1].toInt() != kProducts || n[2].toInt() != kProducts) {
            state.SkipWithError("the merge left rows behind");
            break;
        }
    }
    times.report(state);
    state.counters["accounts"] = kAccounts;
    state.counters["products"] = kProducts;
}
// The iteration count is fixed so that the library does not pick its own for rounds this heavy.
BENCHMARK(MergeMasters)
    ->Name("Merge/masters/20000accounts/50000products")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace masters_block

// ---- Vouchers: 100,000 receipts into cash from a party each, its item on account.
namespace vouchers_block {

constexpr int kVouchers = 100000, kParties = 200;

// Party i is 1000 + i, "Party i", in the source and 100 + i, "PARTY i", in the open company, so
// neither the ids nor the letter case agree between the sides. The connection mst is declared
// after work and is therefore closed before that folder is deleted.
struct Fixture {
    SourceFolder source;
    QTemporaryDir work;
    std::unique_ptr<db::Connection> mst;  // the open company's masters, with the parties
    std::vector<vouchers::Voucher> vouchers;

    Fixture()
    {
        mst = emptyMasters(QDir(work.path()).filePath("M1.sdb"));
        db::Connection m(source.file("M2.sdb"));
        db::Connection y(source.file("T25.sdb"));
        {
            // The two masters are separate files on separate connections, so each needs a
            // transaction and a commit of its own.
            db::Transaction tm(m), tt(*mst);
            for (int i = 0; i < kParties; ++i) {
                m.execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (?, 2, ?, 4)"),
                          {1000 + i, QStringLiteral("Party %1").arg(i)});
                mst->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) values "
                                            "(?, 1, ?, '', 4)"),
                             {100 + i, QStringLiteral("PARTY %1").arg(i)});
            }
            tm.commit();
            tt.commit();
        }
        db::Transaction t(y);
        for (int i = 0; i < kVouchers; ++i) {
            vouchers::Voucher v;
            v.docId = 67;
            v.docPref = QStringLiteral("R");
            v.docNo = i + 1;
            // The remainder keeps each date inside the year: 1 April 2024 plus at most 364 days is
            // 31 March 2025. Voucher i = 205 gets number 206, the date 23 October 2024, the amount
            // 305 and party 5.
            v.docDate = QDate(2024, 4, 1).addDays(i % 365);
            v.actId = 1;
            v.actEffect = QStringLiteral("1");
            v.amount = 100 + i % 500;
            v.docRmk = QStringLiteral("Received");
            // The single line carries the whole amount, so header and item agree. The party id is
            // the open company's, 100 + i % 200; the source's File2 row below names the same party
            // as 1000 + i % 200.
            v.lines.push_back({100 + i % kParties, 0, v.amount});
            y.execute(QStringLiteral("insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, "
                                     "DocDate, DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                                     "DrawnBank, LnId, LinkId, UserId, CostId, File1Ext) values (?, '67', 'R', ?, 2, 5, "
                                     "'1', 1, ?, '00:00', 2, 1, '1', ?, 'Received', '', ?, 0, 0, 0, 1, 0, '')"),
                      {i + 1, v.docNo, v.docDate, v.amount, v.docDate});
            // With one item to a voucher, File2Id can be the same number as File1Id. The item has
            // effect '2' against the header's '1', for the same amount.
            y.execute(QStringLiteral("insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) values "
                                     "(?, ?, 4, ?, '2', ?)"),
                      {i + 1, i + 1, 1000 + i % kParties, v.amount});
            vouchers.push_back(v);
        }
        t.commit();
    }
};

// As with emptyMasters, an earlier connection to the same path must be closed before the call. No
// company is stamped here.
std::unique_ptr<db::Connection> emptyYear(const QString& path)
{
    QFile::remove(path);
    data::createFromLayout(path, QStringLiteral("year"));
    return std::make_unique<db::Connection>(path);
}

// Only the year files are new in each round. The open company's masters in the fixture serve both
// sides and all rounds, and already hold the 200 parties.
void MergeVouchers(benchmark::State& state)
{
    static Fixture f;
    const QString mergedPath = QDir(f.work.path()).filePath("T1-merged.sdb");
    const QString savedPath = QDir(f.work.path()).filePath("T1-saved.sdb");
    // The current date is a fixed one, handed to the merge and to the floor's books alike, so a
    // run does not depend on the day it is made.
    const merge::OpenYear open{QDate(2024, 4, 1), QDate(2025, 3, 31), QStringLiteral("1"), QDate(2025, 1, 5)};
    bench::PairedTimes times;
    for (auto _ : state) {
        auto merged = emptyYear(mergedPath);
        auto saved = emptyYear(savedPath);
        merge::MergeRun run = runFor();
        const bool ok = times.round(
            state,
            [&] {
                merge::MergeSource src(f.source.dir.path());
                src.openMasters(kSourceCompany);
                // The result is dereferenced directly, which relies on SourceFolder having listed
                // year 5 under company 2 in OldMst.
                src.openYear(*src.year(kSourceCompany, kSourceYear));
                merge::TransactionChoice choice;
                choice.accounting[2] = true;  // receipts
                maintenance::MaintenanceRun frame;
                merge::mergeTransactions(run, src, *merged, *f.mst, choice, open, frame);
                return run.refusals.isEmpty() && run.errors.isEmpty();
            },
            [&] {
                const vouchers::Books books{*saved, *f.mst, kTarget, 1, QStringLiteral("1"), 1, 7, open.today,
                                            {open.from, open.to}};
                db::Transaction t(*saved);
                // The loop takes a copy of each voucher, so whatever the save does to it, the
                // fixture's vouchers stay as built for the next round.
                for (vouchers::Voucher v : f.vouchers)
                    vouchers::save(books, v, vouchers::NewItems::OnAccount);
                t.commit();
                return true;
            });
        if (!ok) {
            state.SkipWithError("a voucher was refused");
            break;
        }
        const auto n = merged->query(QStringLiteral("select (select count(*) from File1), (select count(*) from AgA1)"));
        // Each receipt has exactly one item on account, so AgA1 must hold as many rows as File1.
        if (n[0].toInt() != kVouchers || n[1].toInt() != kVouchers) {
            state.SkipWithError("the merge left vouchers behind");
            break;
        }
    }
    times.report(state);
    state.counters["vouchers"] = kVouchers;
}
BENCHMARK(MergeVouchers)
    ->Name("Merge/vouchers/100000receipts")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

} // namespace vouchers_block

} // namespace

// ---- Import of products from "Import.mdb" ----
//
// 50,000 rows of Products (5,000 names in ten capacities, seven forms, fifty
// makers, five units, a hundred sub groups under ten main groups) imported
// into a company without products, against its floor: the same part
// entries, units, groups and products saved through the product services in
// one transaction, with nothing read from a source and nothing looked up.
// Both start from the same empty masters each repetition.
namespace importprd {

namespace db = vv::db;
namespace mp = vv::masters::products;

constexpr int kRows = 50000;

struct Row {
    // The order is that of the columns of the Products table, since the insert binds the values by
    // position. The first five are the parts that make up a product's name.
    std::array<QString, 10> v;  // Name, Type, Capacity, Company, Part5, BaseUnit, Spec, Code, SubGroup, MainGroup
};

// Name and capacity together are unique, because i / 10 and i % 10 determine i. Row 57 is "Drug
// 5", "Cap", "400 mg", "Maker 7" in "Btl", sub group 57 under main group 7. Part5 is left empty in
// every row.
std::vector<Row> makeRows()
{
    static const char* const forms[] = {"Tab", "Cap", "Syrup", "Inj", "Drops", "Gel", "Powder"};
    static const char* const units[] = {"Strip", "Box", "Btl", "Vial", "Tube"};
    std::vector<Row> rows(kRows);
    for (int i = 0; i < kRows; ++i) {
        Row& r = rows[i];
        r.v[0] = QStringLiteral("Drug %1").arg(i / 10);
        r.v[1] = QString::fromLatin1(forms[i % 7]);
        r.v[2] = QStringLiteral("%1 mg").arg((i % 10 + 1) * 50);
        r.v[3] = QStringLiteral("Maker %1").arg(i % 50);
        r.v[5] = QString::fromLatin1(units[i % 5]);
        r.v[6] = QStringLiteral("Spec %1").arg(i % 13);
        r.v[7] = QStringLiteral("C%1").arg(i);
        // Because 10 divides 100, a sub group always falls under the same main group: group 57
        // under main 7. The floor depends on this, as it sets the main group only when it first
        // meets a sub group.
        r.v[8] = QStringLiteral("Group %1").arg(i % 100);
        r.v[9] = QStringLiteral("Main %1").arg(i % 10);
    }
    return rows;
}

// The folder is declared first and so destroyed last, after the masters connection on a file
// inside it has closed.
struct Fixture {
    vv::bench::BenchFolder folder;
    vv::bench::BenchFolder::Company company;
    QString importFolder;
    std::vector<Row> rows;
    std::unique_ptr<db::Connection> mst;
};

std::unique_ptr<Fixture> current;

// Both import benchmarks share this one fixture, so each has to empty the masters at the start of
// an iteration instead of relying on the state it finds.
Fixture& fixture()
{
    if (current)
        return *current;
    current = std::make_unique<Fixture>();
    Fixture& f = *current;
    f.company = f.folder.createCompany(QStringLiteral("Import Traders"));
    f.rows = makeRows();
    f.importFolder = f.folder.file(QStringLiteral("import"));
    QDir().mkpath(f.importFolder);
    {
        // The import is given only the folder, so the file must carry the merge code's own
        // constant name. The connection ends with this block, before an import opens the file.
        auto imp = db::Connection::create(QDir(f.importFolder).filePath(QString::fromLatin1(vv::merge::kImportFileName)));
        imp->executeScript(QStringLiteral("create table Products (Name text, Type text, Capacity text, Company text, "
                                          "Part5 text, BaseUnit text, Specification text, ProductCode text, "
                                          "SubGroup text, MainGroup text)"));
        db::Transaction tx(*imp);
        for (const Row& r : f.rows) {
            db::Params p;
            for (const QString& s : r.v)
                p.push_back(s);
            imp->execute(QStringLiteral("insert into Products values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
        }
        tx.commit();
    }
    f.mst = f.folder.masters(f.company.companyId);
    f.mst->useAsWorkingFile();
    return f;
}

// Back to a company without products, part entries, units or groups; not timed.
void emptyMasters(Fixture& f)
{
    // Units, groups and part entries go as well as products; if they stayed, a later repetition
    // would find them ready and do less work than the first. A further table filled by either side
    // has to be added to this list.
    db::Transaction tx(*f.mst);
    for (const char* t : {"PrdMst", "PrdMst1", "PrdMst2", "PrdMst3", "PrdMst4", "PrdMst5", "UnitMst", "PrdGrpMn",
                          "PrdGrpMst"})
        f.mst->execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    tx.commit();
}

qint64 productCount(Fixture& f) { return f.mst->query(QStringLiteral("select count(*) from PrdMst"))[0].toInt(); }

// The clock is stopped only while the masters are emptied. The products of the last iteration
// remain afterwards, which is what the closing count reads.
void ImportProducts(benchmark::State& state)
{
    Fixture& f = fixture();
    const vv::merge::ImportTarget target{f.company.companyId, f.company.yearId, 1, 1};
    for (auto _ : state) {
        state.PauseTiming();
        emptyMasters(f);
        state.ResumeTiming();
        const vv::merge::ImportOutcome out = vv::merge::importProducts(f.importFolder, *f.mst, target);
        // Both tests are needed: the count catches rows lost without a word, the list catches
        // those turned down.
        if (out.added != kRows || !out.refused.isEmpty()) {
            state.SkipWithError("the import did not add every product");
            return;
        }
    }
    state.counters["products"] = static_cast<double>(productCount(f));
}
BENCHMARK(ImportProducts)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

// This does by hand what the import has to work out: it walks the rows in memory, saves each part,
// unit and group when first met, and then the product that uses their ids. All of it is one
// transaction.
void ImportProductsFloor(benchmark::State& state)
{
    Fixture& f = fixture();
    const int company = f.company.companyId;
    for (auto _ : state) {
        state.PauseTiming();
        emptyMasters(f);
        state.ResumeTiming();
        db::Transaction tx(*f.mst);
        // There is one map for each part position, so the same text in two positions gets two
        // entries. In all these maps an id of 0 means not saved yet, which is what QHash gives for
        // a key it has not seen.
        std::array<QHash<QString, int>, 5> parts;
        QHash<QString, int> units, mains, groups;
        for (const Row& r : f.rows) {
            mp::ProductEntry e;
            QString name;
            for (int k = 0; k < 5; ++k) {
                if (r.v[k].isEmpty())
                    continue;
                // The reference points into the map, so assigning the new id also remembers it for
                // later rows. Position k is saved as part k + 1, since the service counts parts
                // from one.
                int& id = parts[k][r.v[k]];
                if (id == 0)
                    id = mp::addPartValue(*f.mst, company, k + 1, r.v[k]).id;
                e.parts[k] = id;
                // Parts are joined with a dash and empty ones are skipped, so row 0 becomes "Drug
                // 0-Tab-50 mg-Maker 0" with nothing trailing for Part5.
                name += (k == 0 ? QString() : QStringLiteral("-")) + r.v[k];
            }
            int& unit = units[r.v[5]];
            if (unit == 0)
                unit = mp::saveUnit(*f.mst, {0, r.v[5], r.v[5]});
            // The main group is settled before the sub group, whose input needs its id.
            int& main = mains[r.v[9]];
            if (main == 0) {
                mp::MainGroupInput in;
                in.name = r.v[9];
                main = mp::saveMainGroup(*f.mst, company, 1, 1, in);
            }
            int& group = groups[r.v[8]];
            if (group == 0) {
                mp::SubGroupInput in;
                in.name = r.v[8];
                in.mainGroupId = main;
                group = mp::saveSubGroup(*f.mst, company, 1, 1, in);
            }
            e.name = name;
            e.spec = r.v[6];
            e.code = r.v[7];
            e.subGroupId = group;
            e.unit1 = unit;
            mp::SavePrdMst(*f.mst, company, 1, 1, e);
        }
        tx.commit();
    }
    state.counters["products"] = static_cast<double>(productCount(f));
}
BENCHMARK(ImportProductsFloor)->Arg(kRows)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

} // namespace importprd

namespace documents_block {

constexpr int kDocs = 100000;
constexpr int kDocLines = 10;
constexpr int kDocParties = 200;
constexpr int kDocProducts = 1000;

// The ids a side gives its masters: the open company's, or the source's.
struct DocIds {
    int company, year;
    qint64 party0, product0;
    int unit;
    qint64 godown, cost;
};
// Apart from the columns both sides number alike, the ids differ: product 5 is 5005 here and 8005
// in the source, and unit, godown and cost differ too. A merged bill therefore cannot simply keep
// the source's ids.
constexpr DocIds kTargetIds{1, 1, 1000, 5000, 90, 1, 1};
constexpr DocIds kSourceIds{2, 5, 2000, 8000, 20, 9, 7};

// Even numbers are batch-controlled. docsBatches follows the same rule by stepping in twos, so the
// two must change together.
bool batched(int product) { return product % 2 == 0; }

// Bill i as a side stores it; batch ids are the product's number plus one on both sides.
itemdocs::ItemDoc docsBill(int i, const DocIds& s)
{
    itemdocs::ItemDoc d;
    d.NewId = s.company;
    d.OldId = s.year;
    d.UserId = 3;
    d.DocId = 93;
    d.DocPref = QStringLiteral("S");
    d.DocNo = i + 1;
    d.DocDate = QDate(2024, 4, 1).addDays(i % 365);
    // Every tenth bill goes to account 1 with no CNTId, the others to a party in both fields. Bill
    // 10 is a cash bill, bill 11 goes to party 11. Parties whose number is a multiple of ten thus
    // get no bills.
    d.Act1Id = i % 10 == 0 ? 1 : s.party0 + i % kDocParties;
    d.CNTId = d.Act1Id == 1 ? 0 : d.Act1Id;
    d.GdnId = s.godown;
    d.CostId = s.cost;
    double net = 0;
    for (int k = 0; k < kDocLines; ++k) {
        // Within a bill the ten products are distinct, as 13 * k stays below 1000. Bill 3 starts
        // with products 21, 34 and 47; of these only 34 has a batch, "B34" with id 35.
        const int n = (i * 7 + k * 13) % kDocProducts;
        itemdocs::ItemLine l;
        l.SrNo = k + 1;
        l.PrdId = s.product0 + n;
        l.UnitId = s.unit;
        l.Qty = 1 + k;
        l.Rate = 10 + k;
        l.Qty4 = l.Rate;
        l.PGdnId = s.godown;
        if (batched(n)) {
            l.batchCtrl = true;
            l.RgEntNo = QStringLiteral("B%1").arg(n);
            // The same expiry is written as 2026-12-31 in docsBatches; the two spellings have to
            // keep naming one date.
            l.RgPgNo = QStringLiteral("31/Dec/2026");
            l.PrdEntId = n + 1;
        }
        // Quantities 1 to 10 at rates 10 to 19 make every bill come to 880.
        net += l.Qty * l.Rate;
        d.lines.push_back(l);
    }
    d.netAmount = net;
    return d;
}

void docsMasters(db::Connection& m, const DocIds& s)
{
    m.execute("BEGIN");
    // The built-ins are stamped before any party is added, as in emptyMasters above, but here for
    // whichever side is passed in.
    m.execute(QStringLiteral("update ActMst set NewId = %1").arg(s.company));
    m.execute(QStringLiteral("update ActGrpMst set NewId = %1").arg(s.company));
    // The unit replaces a row that may already hold its id, whereas the godown, cost and other
    // rows are plain inserts and need their ids to be free.
    m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (?, 'STRIP', 'STP')", {s.unit});
    m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (?, ?, 1, 'MAIN')", {s.godown, s.company});
    m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (?, ?, 1, 'MAIN')", {s.cost, s.company});
    for (int p = 0; p < kDocParties; ++p)
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId) VALUES (?, ?, ?, 4)",
                  {s.party0 + p, s.company, QStringLiteral("PARTY %1").arg(p)});
    for (int n = 0; n < kDocProducts; ++n)
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES (?, ?, ?, ?, 0, ?)",
                  {s.product0 + n, s.company, QStringLiteral("PRODUCT %1").arg(n), s.unit,
                   batched(n) ? QStringLiteral("1") : QStringLiteral("0")});
    m.execute("COMMIT");
}

// The batches must be in the year before its bills are saved, because docsBill names them by id.
// Any company other than the target's is taken to be the source when the product ids are chosen.
void docsBatches(db::Connection& y, int company)
{
    y.execute("BEGIN");
    for (int n = 0; n < kDocProducts; n += 2)
        y.execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
                  "VALUES (?, ?, ?, ?, '2026-12-31', '', '', '')",
                  {n + 1, company, (company == kTargetIds.company ? kTargetIds : kSourceIds).product0 + n,
                   QStringLiteral("B%1").arg(n)});
    y.execute("COMMIT");
}

// Every bill of a side saved through the writer in one transaction.
bool docsSaveAll(db::Connection& year, db::Connection& mst, const DocIds& s)
{
    // The same routine builds the source year and serves as the floor, so both hold the same bills
    // and differ only in ids. A refused bill ends it before the commit.
    FinYear fy;
    fy.from = QDate(2024, 4, 1);
    fy.to = QDate(2025, 3, 31);
    itemdocs::ItemDocWriter w(year, mst, fy);
    db::Transaction t(year);
    for (int i = 0; i < kDocs; ++i)
        if (!w.save(docsBill(i, s), itemdocs::salesProfile(93)).ok())
            return false;
    t.commit();
    return true;
}

// The source folder (system file, M2.sdb, T25.sdb with the bills) and the
// open company's masters, made once.
struct DocsFolders {
    QTemporaryDir source, target;
    std::unique_ptr<db::Connection> mst;
    bool ok = false;
};

DocsFolders& docsFolders()
{
    static DocsFolders f;
    // The static initialiser runs the whole set-up once; later calls just return the folders. If
    // the source bills fail to save, ok stays false and MergeDocuments gives up before measuring.
    static const bool made = [] {
        const QString src = f.source.path();
        data::createFromLayout(QDir(src).filePath("VXSYSDB.mdb"), QStringLiteral("system"));
        data::createFromLayout(QDir(src).filePath("M2.sdb"), QStringLiteral("masters"));
        data::createFromLayout(QDir(src).filePath("T25.sdb"), QStringLiteral("year"));
        {
            db::Connection sys(QDir(src).filePath("VXSYSDB.mdb"));
            sys.execute("INSERT INTO NewMst (NewId, NewName) VALUES (2, 'Source Co')");
            sys.execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES "
                        "(5, 2, '2024-04-01', '2025-03-31', 'T25.sdb')");
        }
        db::Connection srcMst(QDir(src).filePath("M2.sdb"));
        docsMasters(srcMst, kSourceIds);
        db::Connection srcYear(QDir(src).filePath("T25.sdb"));
        docsBatches(srcYear, kSourceIds.company);
        f.ok = docsSaveAll(srcYear, srcMst, kSourceIds);
        data::createFromLayout(QDir(f.target.path()).filePath("M1.sdb"), QStringLiteral("masters"));
        f.mst = std::make_unique<db::Connection>(QDir(f.target.path()).filePath("M1.sdb"));
        docsMasters(*f.mst, kTargetIds);
        f.mst->useAsWorkingFile();
        return true;
    }();
    (void)made;
    return f;
}

// An empty open year of the target, as the program keeps its files.
std::unique_ptr<db::Connection> docsEmptyYear(const QString& name)
{
    const QString path = QDir(docsFolders().target.path()).filePath(name);
    QFile::remove(path);
    data::createFromLayout(path, QStringLiteral("year"));
    auto y = std::make_unique<db::Connection>(path);
    // With FULL, SQLite waits for the disk at its commits, so the cost of getting the bills
    // written durably is part of both sides' times.
    y->execute("PRAGMA synchronous=FULL");
    y->useAsWorkingFile();
    // The new file is synced before the round, so that its own pending writes do not fall into the
    // time of either side.
    bench::syncToDisk(path);
    return y;
}

void MergeDocuments(benchmark::State& state)
{
    DocsFolders& f = docsFolders();
    if (!f.ok) {
        state.SkipWithError("the source bills were not saved");
        return;
    }
    bench::PairedTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        auto merged = docsEmptyYear("merged.sdb");
        auto floor = docsEmptyYear("floor.sdb");
        // Only the floor's file gets the batches beforehand; the merged year starts without them.
        docsBatches(*floor, kTargetIds.company);
        state.ResumeTiming();
        // Declared outside the round so that, after a failure, the message can tell a short merge
        // from a floor that failed to save.
        bool copied = false;
        const bool ok = times.round(
            state,
            [&] {
                merge::MergeRun run;
                run.sourceCompany = 2;
                run.sourceYear = 5;
                run.target = {kTargetIds.company, kTargetIds.year, 1, 3};
                merge::MergeSource src(f.source.path());
                const auto y = src.year(2, 5);
                run.sourceFrom = y->from;
                src.openMasters(2);
                src.openYear(*y);
                merge::TransactionChoice choice;
                choice.documents.push_back({QStringLiteral("SALE"), {93}});
                maintenance::MaintenanceRun frame;
                merge::mergeTransactions(run, src, *merged, *f.mst, choice,
                                         {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
                // SALE is the only choice made, so its count is looked for in the first line of
                // the run. The test for empty must come first, as front needs an element.
                copied = !run.lines.empty() && run.lines.front().second == kDocs;
                return copied;
            },
            [&] { return docsSaveAll(*floor, *f.mst, kTargetIds); });
        state.PauseTiming();
        // The paths are taken while the connections still exist, and the files are removed only
        // once both are closed. Otherwise each round would leave two years of a million lines in
        // the folder.
        const QString mergedPath = merged->path(), floorPath = floor->path();
        merged.reset();
        floor.reset();
        QFile::remove(mergedPath);
        QFile::remove(floorPath);
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(copied ? "the floor's save failed" : "the merge did not copy every bill");
            return;
        }
    }
    times.report(state);
}
// One round a repetition: each side writes a million lines, well over a
// minute; run with --benchmark_repetitions for medians.
BENCHMARK(MergeDocuments)
    ->Name("MergeDocuments/100000docs/1000000lines")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace documents_block

int main(int argc, char** argv)
{
    // The platform has to be set before QApplication is made, since that is when Qt reads it. A
    // value already in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    // Initialize takes the flags it knows out of argv, so whatever remains is unrecognised and
    // ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The import fixture is released while the application object still exists. The other fixtures
    // are function statics and go only after main has returned.
    importprd::current.reset();
    return 0;
}
