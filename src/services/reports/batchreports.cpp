/*
 * Fills the work tables of four batch reports: stock of a period, ledger, expiry ageing and expiry
 * range. Each fill picks its batches, gets their balances from the batches service, and only then
 * writes inside a replaceRun callback, so the queries here are finished before the rows are
 * replaced. Stock and ledger rows go into the year file itself, while both expiry reports share
 * one table on the work connection and return the new run id. The expiry reports count in whole
 * months, through month indexes that are turned back into ISO text for SQL.
 */
#include "services/reports/batchreports.h"

#include "common/doctypes.h"
#include "services/batches/batches.h"
#include "services/reports/accountnames.h"
#include "services/reports/rowbatch.h"
#include "services/servicecommon.h"
#include "services/units/units.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <optional>
#include <cmath>

#include <QStringList>
#include <unordered_map>
#include <unordered_set>

namespace vv::reports {

namespace bat = services::batches;
using services::idList;
using services::isoDay;
using services::isoDayAfter;

namespace {

// Gives the comma list for an SQL IN clause, so {92, 94} becomes "92,94". The text goes straight
// into the statement and not through a parameter, which works because the elements are integers.
template <size_t N>
QString kindText(const std::array<int, N>& kinds)
{
    QStringList parts;
    for (int k : kinds)
        parts << QString::number(k);
    return parts.join(u',');
}

// Decides the sign of a ledger movement. FillBatchLedger treats whatever is not a receipt as an
// issue, which holds because its query admits only the kinds of these two lists.
bool isReceipt(int kind)
{
    for (int k : bat::kBatchKinds.receipts)
        if (k == kind)
            return true;
    return false;
}

// A number made of blanks counts as no number, the same test that chooseBatches applies after its
// own trim.
bool everyBatch(const BatchChoice& c) { return c.batchNo.trimmed().isEmpty(); }

// A product id of 0 or less means that no product was chosen and gives a default ProductIds.
bat::ProductIds productsOf(const BatchChoice& c)
{
    return c.productId > 0 ? bat::ProductIds(std::vector<long>{c.productId}) : bat::ProductIds();
}

// The balances of the chosen batches: one query for the products, kept to
// the chosen numbers when a number is asked.
template <class Read>
std::vector<bat::BatchBalance> chosen(db::Connection& year, const BatchChoice& choice, Read read)
{
    std::vector<bat::BatchBalance> all = read(productsOf(choice));
    if (everyBatch(choice))
        return all;
    // The balances were read by product only, so the number and expiry are applied here by batch
    // id. The order of the balances is kept, and a chosen batch for which no balance was read adds
    // nothing.
    const std::vector<long> ids = chooseBatches(year, choice);
    const std::unordered_set<long> keep(ids.begin(), ids.end());
    std::vector<bat::BatchBalance> out;
    for (bat::BatchBalance& b : all)
        if (keep.count(b.batchId))
            out.push_back(std::move(b));
    return out;
}

// Maps a report's unit choice to a unit id per product: choice 1 takes the second unit, choice 2
// the third. With units {5, 9} choice 2 gives 9. Another choice, or a product that is not in the
// map, gives 0, the base unit.
struct UnitChoice {
    std::unordered_map<long, std::pair<int, int>> second;  // product: second, third unit
    int unitOf(long product, int choice) const
    {
        if (choice != 1 && choice != 2)
            return 0;
        const auto it = second.find(product);
        if (it == second.end())
            return 0;
        return choice == 1 ? it->second.first : it->second.second;
    }
};

UnitChoice readUnits(db::Connection& mst, int companyId)
{
    UnitChoice u;
    // A Null second or third unit is read as 0, so such a product is shown in its base unit.
    mst.forEach(QStringLiteral("SELECT PrdId, coalesce(PrdUnit1Id2, 0), coalesce(PrdUnit1Id3, 0) FROM PrdMst "
                               "WHERE NewId = ?"),
                {companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    u.second[static_cast<long>(r[0].toInt())] = {static_cast<int>(r[1].toInt()),
                                                                 static_cast<int>(r[2].toInt())};
                    return true;
                });
    return u;
}

} // namespace

// Gives the ids of the company's batches that match the choice. The placeholders are positional,
// so each condition must add its parameter in the same step as its text.
std::vector<long> chooseBatches(db::Connection& year, const BatchChoice& c)
{
    db::Params params{c.companyId};
    QString sql = QStringLiteral("SELECT PrdEntId FROM PrdEnt WHERE NewId = ?");
    if (c.productId > 0) {
        sql += QStringLiteral(" AND PrdId = ?");
        params.push_back(static_cast<qint64>(c.productId));
    }
    // Both sides are trimmed and put in upper case, so " ab1" finds a batch stored as "AB1 ".
    const QString number = c.batchNo.trimmed().toUpper();
    if (!number.isEmpty()) {
        sql += QStringLiteral(" AND upper(trim(RgEntNo)) = ?");
        params.push_back(number);
        // The expiry only narrows a given number, to tell apart batches that share it; without a
        // number it is not looked at.
        if (c.expiry.isValid()) {
            sql += QStringLiteral(" AND ") + bat::expiryDaySql(QStringLiteral("RgPgNo")) + QStringLiteral(" = ?");
            params.push_back(isoDay(c.expiry));
        }
    }
    sql += QStringLiteral(" ORDER BY PrdEntId");
    std::vector<long> ids;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        ids.push_back(static_cast<long>(r[0].toInt()));
        return true;
    });
    return ids;
}

// Writes one row per batch with its opening, receipts, issues and balance for the period, in the
// chosen unit. The two rate columns receive stock values, not rates.
void FillBatchStock(db::Connection& year, db::Connection& mst, const BatchStockCriteria& c, const Progress& progress)
{
    const bat::BatchScope scope{c.companyId, c.yearId, c.godownId, 0, 0};
    // The latest purchase and sale row of every batch up to the as-on date,
    // whatever its godown or stock setting, read in the same pass.
    static const bat::RatePicks kLatestRates{{{92}, true}, {{93, 210}, true}};
    const std::vector<bat::BatchBalance> batches = chosen(year, c.choice, [&](const bat::ProductIds& products) {
        return bat::batchPeriods(year, mst, scope, products, c.from, c.asOn, c.yearStart, kLatestRates);
    });
    const UnitChoice units = c.unitChoice == 0 ? UnitChoice{} : readUnits(mst, c.companyId);
    // The conversions are read only when a unit other than the base is asked.
    std::optional<services::units::UnitConverter> converter;
    // The converter is filled for exactly the choices where unitOf can return a unit other than 0,
    // so the code below may use it without a check whenever the unit is not 0. Keep this test in
    // step with UnitChoice::unitOf.
    if (c.unitChoice == 1 || c.unitChoice == 2)
        converter.emplace(mst, c.companyId);

    replaceRun(
        year, kTempTbl, 0,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Processing"), static_cast<qint64>(batches.size()));
            // The 9 is the number of placeholders, columns and values per row; adding a column
            // means changing all of them together with rows.add.
            RowBatch rows(w,
                          QStringLiteral("INSERT INTO TempTbl (TempId, PrdEntId, Opening, Received, BalQty, Issued, "
                                         "GdnName, PurRate, SalRate) VALUES "),
                          QStringLiteral("(?,?,?,?,?,?,?,?,?)"), 9);
            const db::Value godown(c.godownName);
            for (const bat::BatchBalance& b : batches) {
                // Counted before the zero-stock test, so the progress reaches its total even when
                // batches are left out.
                w.advance();
                const int unit = units.unitOf(b.productId, c.unitChoice);
                const auto inUnit = [&](double q) { return unit ? converter->qtyOrKeep(b.productId, 0, unit, q) : q; };
                const double opening = inUnit(b.parts.opening), received = inUnit(b.parts.receipts),
                             issued = inUnit(b.parts.issues);
                // Worked out from the converted parts, so the columns of a row add up in the unit
                // shown. Opening 10, received 5 and issued 15 give 0 and the batch is skipped
                // unless zero stock is asked; a negative balance is written.
                const double balance = opening + received - issued;
                if (!c.zeroStock && balance == 0)
                    continue;
                // A rate per chosen unit: the base rate times the base units in one.
                const double perUnit = unit ? converter->qtyOrKeep(b.productId, unit, 0, 1.0) : 1.0;
                // rates[0] and rates[1] follow the order of kLatestRates: purchase, then sale.
                // With 12 base units in the chosen one, 24 in stock show as 2, and a base rate of
                // 5 gives 2 * 5 * 12 = 120, the same as 24 * 5.
                rows.add({w.nextOrder(), static_cast<qint64>(b.batchId), opening, received, balance, issued, godown,
                          balance * b.rates[0] * perUnit, balance * b.rates[1] * perUnit});
            }
            rows.flush();
        },
        progress, PreviousRun::DeletedFirst);
}

// Moves opening stock rows from cost centre 0 to 1, for every company and year in the file. Null
// is left as it is, and a second call finds nothing more to change.
void normaliseOpeningCostCentre(db::Connection& year)
{
    db::Transaction t(year);
    year.execute(QStringLiteral("UPDATE OpStk SET CostId = 1 WHERE CostId = 0"));
    t.commit();
}

// Writes for each batch an opening row and then its movements with a running balance. The
// movements are read in one query and grouped by batch in memory, and the account and godown names
// are looked up before writing starts.
void FillBatchLedger(db::Connection& year, db::Connection& mst, const BatchLedgerCriteria& c,
                     const Progress& progress)
{
    const bat::BatchScope scope{c.companyId, c.yearId, 0, c.locationId, 0};
    // The balance before the from date is the closing one of the day before.
    const std::vector<bat::BatchBalance> batches = chosen(year, c.choice, [&](const bat::ProductIds& products) {
        return bat::batchBalances(year, mst, scope, products, c.from.addDays(-1));
    });

    // One ledger movement. The godown names the row for the transfer kinds 191 and 192, the
    // account for the others.
    struct Move {
        QString date, docNo;
        int kind = 0;
        double qty = 0;
        qint64 godown = 0, account = 0;
    };
    std::unordered_map<long, std::vector<Move>> moves;
    std::unordered_set<qint64> godownIds;
    qint64 count = 0;
    {
        // The end is the day after c.to, compared with "<", so a DocDate on the last day that also
        // carries a time is still included.
        db::Params params{c.companyId, c.yearId, isoDay(c.from), isoDayAfter(c.to)};
        QString sql = QStringLiteral("SELECT d.PrdEntId, substr(d.DocDate, 1, 10), coalesce(d.DocPref, ''), d.DocNo, "
                                     "d.DocId, d.BasQty, d.GdnId, s.Act1Id FROM PrdEntDet d JOIN SP s ON s.SPId = d.SpId "
                                     "WHERE d.NewId = ? AND d.OldId = ? AND d.DocDate >= ? AND d.DocDate < ? "
                                     "AND d.DocId IN (%1,%2) AND s.UpStk = '1'")
                          .arg(kindText(bat::kBatchKinds.receipts), kindText(bat::kBatchKinds.issues));
        if (c.locationId > 0) {
            sql += QStringLiteral(" AND d.LocId = ?");
            params.push_back(c.locationId);
        }
        if (!everyBatch(c.choice) || c.choice.productId > 0) {
            std::vector<long> ids;
            for (const auto& b : batches)
                ids.push_back(b.batchId);
            // The ids travel as one JSON text in one parameter, so their number does not change
            // the statement, and an empty list matches no row.
            sql += QStringLiteral(" AND d.PrdEntId IN (SELECT value FROM json_each(?))");
            params.push_back(idList(ids));
        } else {
            sql += QStringLiteral(" AND d.PrdEntId IN (SELECT PrdEntId FROM PrdEnt WHERE NewId = ?)");
            params.push_back(c.companyId);
        }
        // The running balance depends on this order: by date within a batch, and by row id for
        // movements stored with the same date.
        sql += QStringLiteral(" ORDER BY d.PrdEntId, d.DocDate, d.PrdEntDetId");
        year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            Move m;
            m.date = r[1].toString();
            m.docNo = r[2].toString() + (r[3].isNull() ? QString() : r[3].toString());
            m.kind = static_cast<int>(r[4].toInt());
            m.qty = r[5].toDouble();
            m.godown = r[6].toInt();
            m.account = r[7].toInt();
            // Only transfers show a godown name, so only their ids are collected, and the godown
            // master is not queried when there are none.
            if (m.kind == 191 || m.kind == 192)
                godownIds.insert(m.godown);
            moves[static_cast<long>(r[0].toInt())].push_back(std::move(m));
            ++count;
            return true;
        });
    }
    const AccountNames accounts(mst);
    std::unordered_map<qint64, QString> godowns;
    if (!godownIds.empty())
        mst.forEach(QStringLiteral("SELECT GdnId, GdnName FROM GdnMst WHERE GdnId IN (SELECT value FROM json_each(?))"),
                    {idList(std::vector<long>(godownIds.begin(), godownIds.end()))},
                    [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        godowns[r[0].toInt()] = r[1].toString();
                        return true;
                    });

    static const QString kInsert = QStringLiteral("INSERT INTO TempTblLedg (TempLedgId, PrdEntId, DocDate, DocNo, DocId, "
                                                  "Particular, ReIs, BalQty, DocType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    static const std::vector<Move> kNone;
    replaceRun(
        year, kTempTblLedg, 0,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Populating"), count);
            for (const bat::BatchBalance& b : batches) {
                const auto it = moves.find(b.batchId);
                // Looked up with find so that a batch without movements adds no entry to the map;
                // the reference then points at the static empty list, which outlives the loop.
                const std::vector<Move>& list = it == moves.end() ? kNone : it->second;
                double balance = b.parts.balance();
                // A batch whose opening is 0 is still written when it moved in the period; only
                // one with neither is left out.
                if (!c.zeroStock && balance == 0 && list.empty())
                    continue;
                const qint64 batch = b.batchId;
                // The opening row carries the year's first day as its date and the balance before
                // c.from as its amount. It does not advance the progress, whose total counts
                // movements only.
                w.insert(kInsert, {w.nextOrder(), batch, isoDay(c.yearStart), QString(), 99,
                                   QStringLiteral("Opening Stock"), 0.0, balance, QStringLiteral("OPST")});
                for (const Move& m : list) {
                    // The direction comes from the kind and not from the stored sign. From an
                    // opening of 10, a receipt of 5 gives 15, and an issue stored as 3 or as -3
                    // gives 12.
                    const double q = isReceipt(m.kind) ? std::abs(m.qty) : -std::abs(m.qty);
                    balance += q;
                    QString particular;
                    // The wording depends on the kind alone. A godown that the master does not
                    // hold leaves the words without a name.
                    if (m.kind == 191 || m.kind == 192) {
                        const auto g = godowns.find(m.godown);
                        particular = (m.kind == 191 ? QStringLiteral("Transfer out ") : QStringLiteral("Transfer in "))
                                     + (g == godowns.end() ? QString() : g->second);
                    } else {
                        particular = accounts(m.account);
                    }
                    w.insert(kInsert, {w.nextOrder(), batch, m.date, m.docNo, m.kind, particular, q, balance,
                                       GetDocType(m.kind)});
                    w.advance();
                }
            }
        },
        progress, PreviousRun::DeletedFirst);
}

namespace {

// Numbers the months without a gap, so a difference is a count of months across year ends; the day
// is dropped. March 2024 gives 2024 * 12 + 2 = 24290, and January 2025 gives 24300.
int monthIndex(const QDate& d) { return d.year() * 12 + d.month() - 1; }

// The first day of a month as the stored expiry text compares.
QString monthStart(int index)
{
    // Reverses monthIndex: 24290 / 12 is 2024 and the remainder 2 is March, so "2024-03-01". The
    // zero padding makes text order equal date order.
    return QStringLiteral("%1-%2-01").arg(index / 12, 4, 10, QLatin1Char('0')).arg(index % 12 + 1, 2, 10, QLatin1Char('0'));
}

// The company's batches whose expiry month lies from `first` to `last`
// (month indexes; -1 leaves that side open), compared on the expiry's ISO day
// whichever form the batch keeps; an empty or undated expiry is none.
struct BatchSet {
    // The parameters belong to the placeholders of this text in order, so a query that embeds the
    // text must insert them at the same position.
    QString sql;  // selects PrdEntId
    db::Params params;
};

BatchSet expiring(int companyId, int first, int last)
{
    static const QString day = bat::expiryDaySql(QStringLiteral("RgPgNo"));
    // With an open start the bound is "0", which empty text sorts below, so batches without an
    // expiry stay out on that side too.
    BatchSet b{QStringLiteral("SELECT PrdEntId FROM PrdEnt WHERE NewId = ? AND ") + day + QStringLiteral(" >= ?"),
               {companyId, first >= 0 ? monthStart(first) : QStringLiteral("0")}};
    if (last >= 0) {
        // Comparing with the first day of the next month takes in the whole last month whatever
        // its length: last = 24299, December 2024, gives "< 2025-01-01".
        b.sql += QStringLiteral(" AND ") + day + QStringLiteral(" < ?");
        b.params.push_back(monthStart(last + 1));
    }
    return b;
}

std::vector<long> batchesOf(db::Connection& year, const BatchSet& set)
{
    std::vector<long> ids;
    year.forEach(set.sql, set.params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        ids.push_back(static_cast<long>(r[0].toInt()));
        return true;
    });
    return ids;
}

// Per batch of the set, the value of `column` on its earliest stored row of
// the kinds (up to the date when one is given), in one grouped read.
std::unordered_map<long, db::Value> earliestRow(db::Connection& year, int companyId, int yearId, const BatchSet& set,
                                                const QString& kinds, const QDate& upTo, const QString& column)
{
    std::unordered_map<long, db::Value> out;
    db::Params params{companyId, yearId};
    // The set's parameters go after company and year and before the date, because its text stands
    // between those conditions in the statement.
    params.insert(params.end(), set.params.begin(), set.params.end());
    // Earliest means the lowest PrdEntDetId, not the earliest document date. The arg call with
    // three texts replaces them in one pass, so a percent sign inside the set's text is not taken
    // for a marker. The left join keeps a row whose header is absent, with Null for a header
    // column.
    QString sql = QStringLiteral("SELECT d.PrdEntId, %1 FROM PrdEntDet d LEFT JOIN SP s ON s.SPId = d.SpId "
                                 "WHERE d.PrdEntDetId IN (SELECT min(PrdEntDetId) FROM PrdEntDet WHERE NewId = ? "
                                 "AND OldId = ? AND PrdEntId IN (%3) AND DocId IN (%2)")
                      .arg(column, kinds, set.sql);
    if (upTo.isValid()) {
        sql += QStringLiteral(" AND DocDate < ?");
        params.push_back(isoDayAfter(upTo));
    }
    sql += QStringLiteral(" GROUP BY PrdEntId)");
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out[static_cast<long>(r[0].toInt())] = r[1];
        return true;
    });
    return out;
}

const QString kInsertExpiryHead = QStringLiteral("INSERT INTO TmpMedExp (MedExpId, PrdEntId, GdnId, Stock, PurRate, "
                                                 "SalRate, Mnth1Stk, Mnth2Stk, Mnth3Stk, Mnth4Stk, PurActId) VALUES ");
// GdnId is the fixed 0 here, so eleven columns take ten values, which is the 10 given to RowBatch
// by both expiry fills.
const QString kInsertExpiryRow = QStringLiteral("(?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?)");

} // namespace

// Gives the ageing column, 1 to 4, for an expiry, or 0 when it lies on the other side of the as-on
// month. The limits are months from the as-on month and must ascend, since a band whose limit is
// not above the one before can hold nothing.
int ageingBand(const ExpiryAgeingCriteria& c, const QDate& expiry)
{
    const int e = monthIndex(expiry), d = monthIndex(c.asOn);
    const int a1 = c.limits[0], a2 = c.limits[1], a3 = c.limits[2];
    if (!c.expired) {
        // With limits 3, 6 and 12 and as-on March 2024 (24290), an expiry in June 2024 (24293) is
        // band 1, July is band 2, and April 2025 (24303) lies past 24302 and is band 4.
        if (d <= e && e <= d + a1)
            return 1;
        if (d + a1 < e && e <= d + a2)
            return 2;
        if (d + a2 < e && e <= d + a3)
            return 3;
        return e > d + a3 ? 4 : 0;
    }
    // The same bands counted backwards: with limits 3, 6 and 12 from March 2024, December 2023 is
    // still band 1 and November 2023 is band 2.
    if (d - a1 <= e && e <= d)
        return 1;
    if (d - a2 <= e && e < d - a1)
        return 2;
    if (d - a3 <= e && e < d - a2)
        return 3;
    return e < d - a3 ? 4 : 0;
}

qint64 FillExpAgeing(db::Connection& year, db::Connection& mst, db::Connection& work, const ExpiryAgeingCriteria& c,
                     qint64 previousRun, const Progress& progress)
{
    const int d = monthIndex(c.asOn);
    // Both choices include the as-on month itself, so a batch that expires in that month appears
    // in either report, in band 1.
    const BatchSet set = c.expired ? expiring(c.companyId, -1, d) : expiring(c.companyId, d, -1);
    const std::vector<long> ids = batchesOf(year, set);
    const bat::BatchScope scope{c.companyId, c.yearId, 0, c.locationId, 0};
    // PurRate: the earliest stored receipt row up to the as-on date, read in the same pass.
    static const bat::RatePicks kEarliestReceipt{{{92, 94, 96}, false}};
    // Without batches the balances are not queried, but replaceRun below is still called, so an
    // empty result also replaces the previous run.
    const std::vector<bat::BatchBalance> batches =
        ids.empty() ? std::vector<bat::BatchBalance>{}
                    : bat::balancesOfBatches(year, mst, scope, ids, c.asOn, kEarliestReceipt);
    return replaceRun(
        work, kTmpMedExp, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("PopMedExp"), static_cast<qint64>(batches.size()));
            RowBatch rows(w, kInsertExpiryHead, kInsertExpiryRow, 10);
            for (const bat::BatchBalance& b : batches) {
                w.advance();
                const double stock = b.parts.balance();
                if (stock <= 0)
                    continue;
                double months[4] = {0, 0, 0, 0};
                // Bands count from 1 and the array from 0: 40 in band 2 gives 0, 40, 0, 0. Band 0
                // leaves all four months at 0 while the row keeps its stock.
                if (const int band = ageingBand(c, b.expiry))
                    months[band - 1] = stock;
                // The ageing rows carry no sale rate or supplier: SalRate is 0 and PurActId is
                // Null.
                rows.add({w.runId(), static_cast<qint64>(b.batchId), stock, b.rates[0], 0.0, months[0], months[1],
                          months[2], months[3], db::Value()});
            }
            rows.flush();
        },
        progress, PreviousRun::DeletedFirst);
}

qint64 FillExpRange(db::Connection& year, db::Connection& mst, db::Connection& work, const ExpiryRangeCriteria& c,
                    qint64 previousRun, const Progress& progress)
{
    // Both ends open choose nothing.
    BatchSet set{QStringLiteral("SELECT PrdEntId FROM PrdEnt WHERE 0"), {}};
    // Outside range mode the choice is the as-on month alone. In range mode one missing end is
    // passed as -1 and leaves that side open.
    if (!c.inRange)
        set = expiring(c.companyId, monthIndex(c.asOn), monthIndex(c.asOn));
    else if (c.first.isValid() || c.last.isValid())
        set = expiring(c.companyId, c.first.isValid() ? monthIndex(c.first) : -1,
                       c.last.isValid() ? monthIndex(c.last) : -1);
    const std::vector<long> ids = batchesOf(year, set);
    const bat::BatchScope scope{c.companyId, c.yearId, 0, c.locationId, 0};
    // PurRate and SalRate: the earliest stored receipt and issue rows up to
    // the as-on date, read in the same pass.
    static const bat::RatePicks kEarliestRates{{{92, 94, 96}, false}, {{93, 95, 97, 210}, false}};
    std::vector<bat::BatchBalance> batches =
        ids.empty() ? std::vector<bat::BatchBalance>{}
                    : bat::balancesOfBatches(year, mst, scope, ids, c.asOn, kEarliestRates);
    // Rows are inserted in expiry order, and batches with the same expiry keep the order in which
    // the balances came.
    if (c.inRange)
        std::stable_sort(batches.begin(), batches.end(), [](const bat::BatchBalance& a, const bat::BatchBalance& b) {
            return a.expiry < b.expiry;
        });
    // The supplier is the account of the batch's first stored purchase bill in the year. The
    // invalid date means no upper limit, unlike the rates, which stop at the as-on date.
    const auto supplier = earliestRow(year, c.companyId, c.yearId, set, QStringLiteral("92"), QDate(),
                                      QStringLiteral("s.Act1Id"));
    return replaceRun(
        work, kTmpMedExp, previousRun,
        [&](RunWriter& w) {
            w.step(QStringLiteral("Populating"), static_cast<qint64>(batches.size()));
            RowBatch rows(w, kInsertExpiryHead, kInsertExpiryRow, 10);
            for (const bat::BatchBalance& b : batches) {
                w.advance();
                const double stock = b.parts.balance();
                if (stock <= 0)
                    continue;
                const auto s = supplier.find(b.batchId);
                // The month columns are not used by this report and stay 0; a batch without a
                // purchase bill in the year gets supplier 0.
                rows.add({w.runId(), static_cast<qint64>(b.batchId), stock, b.rates[0], b.rates[1], 0.0, 0.0, 0.0,
                          0.0, s == supplier.end() ? qint64(0) : s->second.toInt()});
            }
            rows.flush();
        },
        progress);
}

} // namespace vv::reports
