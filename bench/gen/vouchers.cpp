/*
 * Fills a year's accounts with opening balances, vouchers and bills with their adjustments. Both
 * public functions write in one transaction and number new rows from the highest id present, so
 * they can add to a year that already has data. Ids are then counted in memory, so nothing else
 * may insert into these tables meanwhile.
 */
#include "gen/vouchers.h"

#include "platform/db/transaction.h"

#include <random>

namespace vv::bench {

namespace {
// `sql` must select a single max(): an aggregate returns one row even from an empty table, so
// field(0, 0) exists.
qint64 nextId(db::Connection& cn, const char* sql)
{
    return cn.query(QString::fromLatin1(sql)).field(0, 0).toInt() + 1;
}
} // namespace

void addVouchers(db::Connection& year, int companyId, int yearId, const QDate& from,
                 const std::vector<qint64>& accounts, const VoucherSize& size)
{
    std::mt19937 rnd(4242);
    // 365 or 366, depending on whether the year from `from` contains a 29 February.
    const int days = static_cast<int>(from.daysTo(from.addYears(1)));
    db::Transaction tx(year);
    qint64 opId = nextId(year, "SELECT max(OpBalId) FROM OpBal");
    for (qint64 act : accounts)
        year.execute(QStringLiteral("INSERT INTO OpBal (OpBalId, NewId, OldId, LocId, CostId, ActId, OpAmt) "
                                    "VALUES (?, ?, ?, 1, 0, ?, ?)"),
                     {opId++, companyId, yearId, act, double(static_cast<int>(rnd() % 200001) - 100000) / 10});
    const int vouchers = (size.lines + size.linesPerVoucher - 1) / size.linesPerVoucher;
    const int entries = vouchers + size.lines;
    // One entry (header or line) in `every` is the busy account's.
    const int every = size.busyAccount && size.busyEntries > 0 ? std::max(1, entries / size.busyEntries) : 0;
    qint64 h = nextId(year, "SELECT max(File1Id) FROM File1");
    qint64 l = nextId(year, "SELECT max(File2Id) FROM File2");
    long entry = 0;
    // Counts its own calls, so it must be called exactly once for each header and line.
    const auto account = [&] {
        ++entry;
        if (every && entry % every == 0)
            return size.busyAccount;
        return accounts[rnd() % accounts.size()];
    };
    int written = 0;
    for (int v = 0; v < vouchers; ++v, ++h) {
        const QString date = from.addDays(rnd() % days).toString(Qt::ISODate);
        const QString effect = rnd() % 2 ? QStringLiteral("1") : QStringLiteral("2");
        const QString other = effect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        const int n = std::min(size.linesPerVoucher, size.lines - written);
        // The amounts are drawn before the header is written, because DocAmt is their sum; the
        // lines carry the opposite effect, so each voucher balances.
        double total = 0;
        std::vector<double> amounts(static_cast<size_t>(n));
        for (double& a : amounts) {
            a = double(1 + rnd() % 1000000) / 100;
            total += a;
        }
        year.execute(QStringLiteral("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, LocId, DocDate, "
                                    "ActId, ActEffect, DocAmt, CostId) VALUES (?, '21', '', ?, ?, ?, 1, ?, ?, ?, ?, ?)"),
                     {h, h, companyId, yearId, date, account(), effect, total, static_cast<int>(rnd() % 3)});
        for (double a : amounts)
            year.execute(QStringLiteral("INSERT INTO File2 (File2Id, File1Id, ActId, ActEffect, Amt) VALUES (?, ?, ?, ?, ?)"),
                         {l++, h, account(), other, a});
        written += n;
    }
    tx.commit();
}

void addOpenItems(db::Connection& year, int companyId, int yearId, const QDate& from, qint64 party, int items)
{
    db::Transaction tx(year);
    qint64 a1 = nextId(year, "SELECT max(AgA1Id) FROM AgA1");
    qint64 a2 = nextId(year, "SELECT max(AgA2Id) FROM AgA2");
    for (int i = 0; i < items; ++i, ++a1) {
        const QString date = from.addDays(i % 365).toString(Qt::ISODate);
        year.execute(QStringLiteral("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                    "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt) "
                                    "VALUES (?, ?, ?, 1, 93, 'S', ?, ?, ?, 0, 4, ?, '1', 1000)"),
                     {a1, companyId, yearId, i + 1, date, date, party});
        // The first test wins: of items 0 to 29, three (0, 10, 20) are adjusted in full, nine in
        // part by 300, and eighteen stay open without an AgA2 row.
        const double adjusted = i % 10 == 0 ? 1000 : i % 3 == 0 ? 300 : 0;
        if (adjusted > 0)
            year.execute(QStringLiteral("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, "
                                        "DocDate, DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt) "
                                        "VALUES (?, ?, ?, ?, 1, 21, 'R', ?, ?, ?, 0, 4, ?, '2', ?, ?)"),
                         {a2++, a1, companyId, yearId, i + 1, date, date, party, adjusted, adjusted});
    }
    tx.commit();
}

} // namespace vv::bench
