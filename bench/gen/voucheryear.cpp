/*
 * Fills a year file with evenly spread vouchers for benchmarks: each pass of the loop writes one
 * header and its three lines. Ids count on from the maxima read before the transaction opens, so
 * nothing else may insert into the two tables meanwhile.
 */
#include "gen/voucheryear.h"

#include "platform/db/transaction.h"

#include <QDate>

namespace vv::bench {

namespace {

// Table and column names cannot be bound as SQL parameters, so they go into the text.
qint64 nextId(db::Connection& cn, const QString& table, const QString& key)
{
    return cn.query(QStringLiteral("Select Max(%1) from %2").arg(key, table)).field(0, 0).toInt() + 1;
}

} // namespace

void addVouchers(db::Connection& year, int companyId, int yearId, int count, qint64 firstAccount, int accounts)
{
    static const char* const prefixes[] = {"R", "P", "J", "D", "C"};
    const qint64 f1 = nextId(year, "File1", "File1Id"), f2 = nextId(year, "File2", "File2Id");
    const QDate start(2024, 4, 1);
    db::Transaction tx(year);
    for (int i = 0; i < count; ++i) {
        const int k = i % 5;
        // P and C vouchers (k 1 and 4) get header effect 2 and line effect 1, the others the
        // reverse; three lines of 100 match the header's 300.
        const QString headerEffect = k == 1 || k == 4 ? QStringLiteral("2") : QStringLiteral("1");
        const QString lineEffect = headerEffect == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1");
        // Without qint64, i * 365 would overflow from about 5.9 million vouchers; the last date is
        // at most 364 days after the start.
        const QDate date = start.addDays(qint64(i) * 365 / count);
        // With 10 accounts, i = 2 puts the lines on offsets 8, 9 and 0 and the header on 1;
        // accounts must not be 0.
        const qint64 header = firstAccount + (i * 4 + 3) % accounts;
        year.execute(QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, "
                                    "LocId, DocDate, DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                                    "DrawnBank, LnId, LinkId, UserId, CostId, File1Ext) values (?, ?, ?, ?, ?, ?, '1', "
                                    "0, 1, ?, '00:00', 9, ?, ?, 300, '', '', ?, 0, 0, 0, -1, 0, '')"),
                     {f1 + i, QString::number(67 + k), QString::fromLatin1(prefixes[k]), i / 5 + 1, companyId, yearId,
                      date, header, headerEffect, date});
        for (int l = 0; l < 3; ++l)
            year.execute(QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, "
                                        "ChqDate, DrawnBank, DocRmk, File2Ext) values (?, ?, 9, ?, ?, 100, '', ?, 0, "
                                        "'', '')"),
                         {f2 + qint64(i) * 3 + l, f1 + i, firstAccount + (i * 4 + l) % accounts, lineEffect, date});
    }
    tx.commit();
}

} // namespace vv::bench
