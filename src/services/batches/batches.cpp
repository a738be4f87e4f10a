/*
 * Works out batch stock from the movement rows in PrdEntDet, looks up, creates and removes the
 * batch headers in PrdEnt, and turns expiry dates into text and back. Balances count opening rows
 * (kind 99) whatever their date, and other rows when their kind is a receipt or issue and their SP
 * document has UpStk '1'. Single batches are summed by SQL, whereas lists of batches go through
 * batchRows, which adds up ordered rows in memory. Sums are made in the stored unit and converted
 * last. The functions in namespace vv wrap all this behind plain arguments, several of them
 * turning an exception into a message and a neutral result.
 */
#include "services/batches/batches.h"

#include "platform/db/nextid.h"

#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/units/units.h"

#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace vv::services::batches {

namespace {

// Gives the kinds as the inside of an SQL IN list, so {3, 5} becomes "3,5". They are compile-time
// integers, which is why they can be put in the text instead of being bound.
template <size_t N>
QString kindText(const std::array<int, N>& kinds)
{
    QStringList parts;
    for (int k : kinds)
        parts << QString::number(k);
    return parts.join(u',');
}

const QString& receipts()
{
    static const QString text = kindText(kBatchKinds.receipts);
    return text;
}

const QString& issues()
{
    static const QString text = kindText(kBatchKinds.issues);
    return text;
}

// " AND d.GdnId = ? AND d.LocId = ?" as far as the scope asks.
QString filters(const BatchScope& s, db::Params& params)
{
    // Text and values grow together, so the caller must append the fragment where its placeholders
    // follow all those already bound. It expects PrdEntDet under the alias d, and an id of 0 or
    // less adds no test.
    QString sql;
    if (s.godownId > 0) {
        sql += QStringLiteral(" AND d.GdnId = ?");
        params.push_back(s.godownId);
    }
    if (s.locationId > 0) {
        sql += QStringLiteral(" AND d.LocId = ?");
        params.push_back(s.locationId);
    }
    return sql;
}

// The receipt or issue test of a movement whose document moves stock.
QString moving(const QString& kinds) { return QStringLiteral("d.DocId IN (%1) AND s.UpStk = '1'").arg(kinds); }

// The left join keeps opening rows in the result with null SP columns, and the test on 99 stops an
// opening row's SpId from matching a document by chance. A movement without a document also gets a
// null UpStk and so fails the moving() test.
const QString kJoinSp = QStringLiteral(" LEFT JOIN SP s ON s.SPId = d.SpId AND d.DocId <> 99");

// Returns 0 when the batch does not exist.
long productOf(db::Connection& year, long batchId)
{
    const db::Recordset rs = year.query(QStringLiteral("SELECT PrdId FROM PrdEnt WHERE PrdEntId = ?"), {batchId});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

// Converts from unit 0, the unit the quantities are stored in. Each part is converted on its own,
// so the result still splits into opening, receipts and issues.
BatchParts inUnit(const BatchParts& p, const units::UnitConverter& cnv, long productId, int unitId)
{
    return {cnv.qtyOrKeep(productId, 0, unitId, p.opening), cnv.qtyOrKeep(productId, 0, unitId, p.receipts),
            cnv.qtyOrKeep(productId, 0, unitId, p.issues)};
}

BatchParts inUnit(const BatchParts& p, db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId)
{
    // Without an asked unit the parts go back as they are, and neither the batch nor the unit data
    // is read.
    if (scope.unitId <= 0)
        return p;
    const long product = productOf(year, batchId);
    return inUnit(p, units::UnitConverter(mst, scope.companyId, product), product, scope.unitId);
}

// The stored quantity of the batch on the documents, every row counted.
double storedQty(db::Connection& year, const ReceiptLine& line, bool openingForm)
{
    const BatchScope& s = line.scope;
    // For an opening form the quantity is the batch's opening rows of the company and year;
    // godown, location and document ids play no part in it.
    if (openingForm)
        return year
            .query(QStringLiteral("SELECT total(BasQty) FROM PrdEntDet WHERE NewId = ? AND OldId = ? AND PrdEntId = ? "
                                  "AND DocId = 99"),
                   {s.companyId, s.yearId, line.batchId})
            .field(0, 0)
            .toDouble();
    db::Params params{s.companyId, s.yearId, line.batchId};
    // The inner join drops documents that do not move stock. They never entered the balance, so
    // there is nothing of theirs to take off it.
    QString sql = QStringLiteral("SELECT total(d.BasQty) FROM PrdEntDet d JOIN SP s ON s.SPId = d.SpId "
                                 "WHERE d.NewId = ? AND d.OldId = ? AND d.PrdEntId = ? AND d.DocId <> 99 "
                                 "AND s.UpStk = '1'");
    sql += filters(s, params);
    sql += QStringLiteral(" AND d.SpId IN (SELECT value FROM json_each(?))");
    // The ids travel as one JSON value, so the statement stays the same for any number of
    // documents. This value must follow those of filters(), as its placeholder does.
    params.push_back(idList(line.documentIds));
    return year.query(sql, params).field(0, 0).toDouble();
}

// The lowest running balance of the batch ("CL", first unit) over its issue
// dates from `fromDay` up to but not including `beforeDay`; nullopt when
// there is no issue date there. One pass: the movements summed by day and
// run through in date order.
std::optional<double> lowestIssueBalance(db::Connection& year, const ReceiptLine& line, const QDate& fromDay,
                                         const std::optional<QDate>& beforeDay)
{
    const BatchScope& s = line.scope;
    db::Params params{s.companyId, s.yearId, line.batchId};
    // Opening rows get the day '' and so sort before every date. With an opening of 10, a receipt
    // of 5 on 1 May and an issue of 12 on 3 May, the running balances are 10, 15 and 3, and the
    // lowest on an issue day is 3.
    QString sql = QStringLiteral(
                      "WITH mv AS (SELECT CASE WHEN d.DocId = 99 THEN '' ELSE substr(d.DocDate, 1, 10) END AS day, "
                      "CASE WHEN d.DocId = 99 THEN d.BasQty WHEN %1 THEN d.BasQty WHEN %2 THEN -d.BasQty END AS q, "
                      "d.DocId IN (%3) AS issue FROM PrdEntDet d")
                      .arg(moving(receipts()), moving(issues()), issues())
                  + kJoinSp
                  + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ? AND d.PrdEntId = ? "
                                   "AND (d.DocId = 99 OR d.DocDate IS NOT NULL)");
    sql += filters(s, params);
    // The day limits stand outside the running sum. Earlier movements therefore still count in
    // each balance, and the limits merely choose which days are compared.
    sql += QStringLiteral("), days AS (SELECT day, sum(total(q)) OVER (ORDER BY day) AS bal, max(issue) AS issue "
                          "FROM mv GROUP BY day) SELECT min(bal) FROM days WHERE issue = 1 AND day >= ?");
    params.push_back(isoDay(fromDay));
    if (beforeDay) {
        sql += QStringLiteral(" AND day < ?");
        params.push_back(isoDay(*beforeDay));
    }
    // min() over no rows still returns one row, holding null, and that is how a range without an
    // issue date is recognised.
    const db::Value v = year.query(sql, params).field(0, 0);
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

// Quantities are summed from stored doubles: a balance a hair below 0 is 0.
bool negative(double balance) { return balance < -1e-9; }

} // namespace

BatchParts batchBalance(db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId,
                        PosKind kind, const QDate& date)
{
    const db::Value bound = positionBound(kind, date);
    // Placeholders are filled in text order. The two bounds belong to the SELECT list and so come
    // before the values of the WHERE.
    db::Params params{bound, bound, scope.companyId, scope.yearId, batchId};
    QString sql = QStringLiteral("SELECT total(CASE WHEN d.DocId = 99 THEN d.BasQty END), "
                                 "total(CASE WHEN %1 AND d.DocDate < ? THEN d.BasQty END), "
                                 "total(CASE WHEN %2 AND d.DocDate < ? THEN d.BasQty END) FROM PrdEntDet d")
                      .arg(moving(receipts()), moving(issues()))
                  + kJoinSp + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ? AND d.PrdEntId = ?");
    sql += filters(scope, params);
    const db::Recordset rs = year.query(sql, params);
    const BatchParts parts{rs.field(0, 0).toDouble(), rs.field(0, 1).toDouble(), rs.field(0, 2).toDouble()};
    return inUnit(parts, year, mst, scope, batchId);
}

// Reads five sums in one statement: the opening rows, receipts and issues within the period, and
// receipts and issues before it. The last two fold into the opening part.
BatchParts batchMovement(db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId,
                         const QDate& from, const QDate& to, const QDate& yearStart)
{
    const db::Value first = isoDay(from);
    const db::Value after = isoDayAfter(to);
    // The receipt and issue sums of the period take a pair of dates each, and the two sums before
    // it take `first` alone. This order must follow the SELECT list.
    db::Params params{first, after, first, after, first, first, scope.companyId, scope.yearId, batchId};
    QString sql = QStringLiteral("SELECT total(CASE WHEN d.DocId = 99 THEN d.BasQty END), "
                                 "total(CASE WHEN %1 AND d.DocDate >= ? AND d.DocDate < ? THEN d.BasQty END), "
                                 "total(CASE WHEN %2 AND d.DocDate >= ? AND d.DocDate < ? THEN d.BasQty END), "
                                 "total(CASE WHEN %1 AND d.DocDate < ? THEN d.BasQty END), "
                                 "total(CASE WHEN %2 AND d.DocDate < ? THEN d.BasQty END) FROM PrdEntDet d")
                      .arg(moving(receipts()), moving(issues()))
                  + kJoinSp + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ? AND d.PrdEntId = ?");
    sql += filters(scope, params);
    const db::Recordset rs = year.query(sql, params);
    // An opening of 10 with earlier receipts of 5 and issues of 3 gives an opening part of 12.
    BatchParts parts{rs.field(0, 0).toDouble(), rs.field(0, 1).toDouble(), rs.field(0, 2).toDouble()};
    // On the year's first day only the opening rows stand before it.
    if (from != yearStart)
        parts.opening += rs.field(0, 3).toDouble() - rs.field(0, 4).toDouble();
    return inUnit(parts, year, mst, scope, batchId);
}

namespace {

// The batches a pass reads: those of the products (every batch of the
// company for none), or, when `batches` names some, those batches.
struct Selection {
    // This is a reference, so the product list must outlive the Selection.
    const ProductIds& products;
    // When set, this decides the selection alone and the products are ignored.
    const std::vector<long>* batches = nullptr;
};

// What a pass sums: the closing balance before `after`, or a period from
// `first` up to `after` with the balance before it as opening.
struct PassDates {
    // A closing balance sets both dates to the same bound; a period has them apart.
    db::Value first, after;
    bool period = false;
    bool firstDay = false;  // a period from the year's first day: only the opening rows stand before it
};

// The WHERE of the batch headers a selection reads, its values appended.
QString selectionWhere(const BatchScope& scope, const Selection& which, db::Params& params)
{
    // The values are appended in the order of the returned placeholders. batchRows uses the text
    // both as a main WHERE and inside a subquery, so each call must come at the point where the
    // text joins the statement.
    const ProductIds& products = which.products;
    params.push_back(scope.companyId);
    if (which.batches) {
        params.push_back(idList(*which.batches));
        // "+NewId" keeps the look-up on the batches' own key.
        return QStringLiteral("+NewId = ? AND PrdEntId IN (SELECT value FROM json_each(?))");
    }
    // Unset products mean the whole company, which differs from a list that happens to be empty.
    if (!products)
        return QStringLiteral("NewId = ?");
    if (products->size() == 1) {
        params.push_back(products->front());
        return QStringLiteral("NewId = ? AND PrdId = ?");
    }
    params.push_back(idList(*products));
    return QStringLiteral("NewId = ? AND PrdId IN (SELECT value FROM json_each(?))");
}

// From this many batches on, a pass reads the documents that move stock as one set.
constexpr size_t kManyBatches = 2000;

// 1 for a receipt kind, -1 for an issue kind, 0 for any other.
int direction(qint64 kind)
{
    // Built once, on first use, so each movement row costs one array read instead of a search
    // through the kinds. The fixed kinds index the table unchecked here and must stay within 0 to
    // 255.
    static const std::array<signed char, 256> table = [] {
        std::array<signed char, 256> t{};
        for (int k : kBatchKinds.receipts)
            t[static_cast<size_t>(k)] = 1;
        for (int k : kBatchKinds.issues)
            t[static_cast<size_t>(k)] = -1;
        return t;
    }();
    // The range test keeps an unexpected stored kind from reading outside the table.
    return kind >= 0 && kind < 256 ? table[static_cast<size_t>(kind)] : 0;
}

// The row a rate pick keeps while the pass runs through one batch.
struct PickState {
    // While this is false, rowId and key may still hold values of an earlier batch and must not be
    // used.
    bool found = false;
    qint64 rowId = 0;
    std::string key;  // latest picks: the date, "#" and the row id in twelve digits
};

// "2024-05-01#000000001234": dates compare as stored text, then rows by id,
// so the latest date wins, then the latest row of that date.
void latestKey(std::string& key, QByteArrayView date, qint64 rowId)
{
    // Padding makes text order agree with number order: 9 becomes 000000000009 and sorts before
    // 000000000010. The caller's string is refilled, so its buffer serves row after row.
    char id[32];
    const int n = std::snprintf(id, sizeof id, "#%012lld", static_cast<long long>(rowId));
    key.assign(date.data(), static_cast<size_t>(date.size()));
    key.append(id, static_cast<size_t>(n));
}

// The batches of the selection by product and batch id, with their sums in
// the asked unit and the asked rates, in one ordered read of their movements
// summed here: opening rows (99) whatever their date; receipts and issues of
// the fixed kinds whose document moves stock; the scope's godown and
// location. The rate rows are of any godown, location or stock setting.
std::vector<BatchBalance> batchRows(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                    const Selection& which, const PassDates& dates, const RatePicks& picks)
{
    // Each pick writes to the slot of its own index in `rates`, so there may be no more picks than
    // slots. Q_ASSERT checks this in debug builds only.
    Q_ASSERT(picks.size() <= std::tuple_size_v<decltype(BatchBalance::rates)>);
    std::vector<BatchBalance> out;
    // Maps a batch id to its index in `out`. An index stays right while the vector grows, which a
    // pointer would not.
    std::unordered_map<qint64, size_t> position;
    {
        db::Params params;
        const QString where = selectionWhere(scope, which, params);
        year.scan(QStringLiteral("SELECT PrdEntId, PrdId, RgEntNo, RgPgNo FROM PrdEnt WHERE ") + where
                      + QStringLiteral(" ORDER BY PrdId, PrdEntId"),
                  params, [&](const db::Connection::RowView& r) {
                      // This runs before the push, so out.size() is the index the new element is
                      // about to take.
                      position.emplace(r.integer(0), out.size());
                      // The parts start empty, so a batch without movements stays in the result
                      // with zero quantities.
                      out.push_back({static_cast<long>(r.integer(0)), static_cast<long>(r.integer(1)), r.text(2),
                                     r.isNull(3) ? QDate() : parseExpiry(r.text(3)), {}});
                      return true;
                  });
    }
    if (out.empty())
        return out;

    // Columns: 0 batch, 1 kind, 2 quantity, 3 document moves stock (or its id), 4 dated
    // before `first`, 5 dated before `after`, 6 in the scope's godown and
    // location, 7 row id, 8 date. Every column but the row's place in the
    // document comes from the batch's balance index; the picked rows' rates
    // are read afterwards by row id, in stored order.
    db::Params params{dates.first, dates.after};
    // The godown and location are tested in a result column, not in the WHERE, because rows
    // outside them must still reach the rate picks. Without either, the column is the constant 1.
    QString inScope = QStringLiteral("1");
    if (scope.godownId > 0 || scope.locationId > 0) {
        QStringList tests;
        if (scope.godownId > 0) {
            tests << QStringLiteral("d.GdnId = ?");
            params.push_back(scope.godownId);
        }
        if (scope.locationId > 0) {
            tests << QStringLiteral("d.LocId = ?");
            params.push_back(scope.locationId);
        }
        inScope = tests.join(QStringLiteral(" AND "));
    }
    // Many batches have most documents among their movements: the documents
    // that move stock are then read once, instead of one look-up a movement.
    const bool manyBatches = out.size() >= kManyBatches;
    // Filled for many batches only. Column 3 then carries the row's document id and is looked up
    // here, and the join to SP is left out of the statement.
    std::unordered_set<qint64> movingDocuments;
    if (manyBatches)
        year.scan(QStringLiteral("SELECT SPId FROM SP WHERE UpStk = '1'"), {}, [&](const db::Connection::RowView& r) {
            movingDocuments.insert(r.integer(0));
            return true;
        });
    QString sql = QStringLiteral("SELECT d.PrdEntId, d.DocId, d.BasQty, %1, d.DocDate < ?, d.DocDate < ?, "
                                 "%2, d.PrdEntDetId, d.DocDate FROM PrdEntDet d")
                      .arg(manyBatches ? QStringLiteral("d.SpId") : QStringLiteral("s.UpStk = '1'"), inScope)
                  + (manyBatches ? QString() : kJoinSp) + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ?");
    // These follow the dates and the godown and location values, since those placeholders stand in
    // the SELECT list.
    params.push_back(scope.companyId);
    params.push_back(scope.yearId);
    // Rows of a batch outside the selection are passed over as they come.
    if (which.batches) {
        sql += QStringLiteral(" AND d.PrdEntId IN (SELECT value FROM json_each(?))");
        params.push_back(idList(*which.batches));
    } else if (which.products) {
        sql += QStringLiteral(" AND d.PrdEntId IN (SELECT PrdEntId FROM PrdEnt WHERE ")
               + selectionWhere(scope, which, params) + u')';
    }
    // The summing depends on this order. It closes a batch as soon as the id changes, so a batch
    // that came back later would start from zero and overwrite its first result.
    sql += QStringLiteral(" ORDER BY d.PrdEntId");

    // The rows come by batch; one batch's sums and picks are kept at a time.
    struct Sums {
        double opening = 0, receiptsBefore = 0, issuesBefore = 0, receipts = 0, issues = 0;
    };
    // Null before the first row and for a batch outside the selection. Pointing into `out` is
    // sound because the vector no longer grows by this point.
    BatchBalance* current = nullptr;
    qint64 currentId = 0;
    bool seen = false;
    Sums sums;
    std::array<PickState, std::tuple_size_v<decltype(BatchBalance::rates)>> kept;
    std::string key;
    struct Picked {
        qint64 rowId;
        size_t batch, pick;
    };
    std::vector<Picked> picked;
    // Closes the batch just read. It runs at each change of id and once more after the scan,
    // without which the last batch would keep zero parts and lose its picks.
    const auto finish = [&] {
        if (!current)
            return;
        // With an opening of 10, earlier receipts of 5 and earlier issues of 3, a period opens at
        // 12, or at 10 when it starts on the year's first day. For a closing balance the "before"
        // sums already hold everything up to the date.
        if (dates.period)
            current->parts = {sums.opening + (dates.firstDay ? 0 : sums.receiptsBefore - sums.issuesBefore),
                              sums.receipts, sums.issues};
        else
            current->parts = {sums.opening, sums.receiptsBefore, sums.issuesBefore};
        for (size_t i = 0; i < picks.size(); ++i)
            if (kept[i].found)
                picked.push_back({kept[i].rowId, static_cast<size_t>(current - out.data()), i});
    };
    year.scan(sql, params, [&](const db::Connection::RowView& r) {
        const qint64 id = r.integer(0);
        // `seen` is needed because currentId starts at 0, which a first row with batch id 0 would
        // otherwise match.
        if (!seen || id != currentId) {
            finish();
            seen = true;
            currentId = id;
            const auto it = position.find(id);
            current = it == position.end() ? nullptr : &out[it->second];
            // Sums and picks belong to one batch, so both are cleared here. The key strings are
            // left alone, as `found` says whether they count.
            sums = {};
            for (PickState& k : kept)
                k.found = false;
        }
        if (!current)
            return true;
        const qint64 kind = r.integer(1);
        const bool before = r.integer(4) != 0, upToAfter = r.integer(5) != 0;
        if (r.integer(6) != 0) {
            if (kind == kBatchKinds.opening) {
                sums.opening += r.real(2);
            } else if (const int dir = direction(kind);
                       dir != 0
                       && (manyBatches ? !r.isNull(3) && movingDocuments.count(r.integer(3)) : r.integer(3) != 0)) {
                // A period counts from `first` on; a closing balance everything before `after`.
                double& into = dates.period && !before ? (dir > 0 ? sums.receipts : sums.issues)
                                                       : (dir > 0 ? sums.receiptsBefore : sums.issuesBefore);
                // For the period from 1 to 31 May, an April row goes to the "before" sums, a May
                // row to the period's own, and a June row passes neither test and is dropped.
                if (dates.period ? (before || upToAfter) : upToAfter)
                    into += r.real(2);
            }
        }
        // Rate picks take rows before `after`, opening rows included. This comes after the scope
        // block, so a row of another godown or a document that moves no stock can still supply a
        // rate.
        if (!upToAfter)
            return true;
        for (size_t i = 0; i < picks.size(); ++i) {
            const RatePick& p = picks[i];
            if (std::find(p.kinds.begin(), p.kinds.end(), kind) == p.kinds.end())
                continue;
            PickState& k = kept[i];
            const qint64 rowId = r.integer(7);
            // A latest pick keeps the greatest key, that is the last date and then the highest row
            // id. Any other pick keeps the lowest row id, whatever its date.
            if (p.latest) {
                latestKey(key, r.utf8(8), rowId);
                if (k.found && key <= k.key)
                    continue;
                // Swapping hands the old buffer back to `key` for the next row, so nothing is
                // copied.
                k.key.swap(key);
            } else if (k.found && rowId >= k.rowId) {
                continue;
            }
            k.found = true;
            k.rowId = rowId;
        }
        return true;
    });
    finish();
    if (!picked.empty()) {
        // The rates are read in row id order, so the picks must be in the same order for the two
        // to be matched in one forward pass.
        std::sort(picked.begin(), picked.end(), [](const Picked& a, const Picked& b) { return a.rowId < b.rowId; });
        std::vector<long> ids;
        ids.reserve(picked.size());
        // Two picks may have settled on the same row. After the sort they are neighbours, so
        // comparing with the last id is enough to list it once.
        for (const Picked& p : picked)
            if (ids.empty() || ids.back() != p.rowId)
                ids.push_back(static_cast<long>(p.rowId));
        // The picked rows in stored order, each matched to its batches' picks.
        size_t at = 0;
        year.scan(QStringLiteral("SELECT PrdEntDetId, BasRate FROM PrdEntDet "
                                 "WHERE PrdEntDetId IN (SELECT value FROM json_each(?)) ORDER BY PrdEntDetId"),
                  {idList(ids)}, [&](const db::Connection::RowView& r) {
                      const qint64 rowId = r.integer(0);
                      // Passes over picks whose row did not come back; their rates keep the
                      // initial value.
                      while (at < picked.size() && picked[at].rowId < rowId)
                          ++at;
                      // One row may serve several picks. For picks on rows 7, 7 and 9, row 7 fills
                      // two rates and row 9 the third.
                      for (; at < picked.size() && picked[at].rowId == rowId; ++at)
                          out[picked[at].batch].rates[picked[at].pick] = r.real(1);
                      return true;
                  });
    }

    // Only the quantities are converted; the picked rates stay as stored. One converter serves the
    // whole list, made for the single product when there is just one and for the company
    // otherwise.
    if (scope.unitId > 0) {
        const ProductIds& products = which.products;
        const units::UnitConverter cnv = !which.batches && products && products->size() == 1
                                             ? units::UnitConverter(mst, scope.companyId, products->front())
                                             : units::UnitConverter(mst, scope.companyId);
        for (BatchBalance& b : out)
            b.parts = inUnit(b.parts, cnv, b.productId, scope.unitId);
    }
    return out;
}

std::vector<BatchBalance> closingBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                          const Selection& which, const QDate& date, const RatePicks& picks = {})
{
    // The same bound serves as both dates and the period flag is off, so every dated movement
    // before it lands in the "before" sums.
    const db::Value bound = isoDayAfter(date);
    return batchRows(year, mst, scope, which, {bound, bound, false, false}, picks);
}

} // namespace

std::vector<BatchBalance> batchBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                        const ProductIds& products, const QDate& date)
{
    return closingBalances(year, mst, scope, {products}, date);
}

std::vector<BatchBalance> balancesOfBatches(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                            const std::vector<long>& batchIds, const QDate& date,
                                            const RatePicks& rates)
{
    // A named local because Selection keeps a reference to it. It stays unset, and the batch list
    // alone decides what is read.
    const ProductIds none;
    return closingBalances(year, mst, scope, {none, &batchIds}, date, rates);
}

std::vector<BatchBalance> productBatchBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                               long productId, const QDate& date)
{
    return batchBalances(year, mst, scope, std::vector<long>{productId}, date);
}

std::vector<BatchBalance> batchPeriods(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                       const ProductIds& products, const QDate& from, const QDate& to,
                                       const QDate& yearStart, const RatePicks& rates)
{
    // The two flags mark a period and whether it begins on the year's first day, in which case
    // earlier movements stay out of the opening.
    return batchRows(year, mst, scope, {products}, {isoDay(from), isoDayAfter(to), true, from == yearStart}, rates);
}

// Builds an SQL expression for the ISO day of a stored expiry, null when the text has neither
// known form. The argument is repeated many times in the result, so it must be a column or
// expression and not a "?" placeholder.
QString expiryDaySql(const QString& text)
{
    // Leading blanks only are skipped: both forms are read from the start
    // and anything after them is ignored. (Built-in functions only, so any
    // SQLite reads it and it costs little on every batch of a range.)
    const QString x = QStringLiteral("ltrim(%1)").arg(text);
    const QString months = QStringLiteral("'JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC'");
    // For "05/Mar/2026", MAR stands at position 7 of the month list, (7 + 2) / 3 is 3, and the
    // result is 2026-03-05. The remainder test rejects letters that straddle two months, such as
    // ANF at position 2, and unknown ones, which give 0.
    return QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(%1, 1, 10) "
                          "WHEN %1 GLOB '[0-9][0-9]/[A-Za-z][A-Za-z][A-Za-z]/[0-9][0-9][0-9][0-9]*' "
                          "AND instr(%2, upper(substr(%1, 4, 3))) % 3 = 1 THEN substr(%1, 8, 4) || '-' || "
                          "substr('0' || ((instr(%2, upper(substr(%1, 4, 3))) + 2) / 3), -2) || '-' || substr(%1, 1, 2) "
                          "END)")
        .arg(x, months);
}

// The reverse of expiryDaySql's second form: for 2026-03-05 the month 3 leads to position 3 * 3 -
// 2 = 7, and the result is 05/Mar/2026. A null day gives an empty text. The argument is repeated
// here too.
QString expiryTextSql(const QString& isoDay)
{
    return QStringLiteral("(CASE WHEN %1 IS NULL THEN '' ELSE substr(%1, 9, 2) || '/' || "
                          "substr('JanFebMarAprMayJunJulAugSepOctNovDec', CAST(substr(%1, 6, 2) AS INTEGER) * 3 - 2, 3) "
                          "|| '/' || substr(%1, 1, 4) END)")
        .arg(isoDay);
}

// `e` is the alias of the PrdEnt row. Numbers match regardless of case and outer blanks, with null
// read as empty. A null day accepts any expiry, whereas a given day cannot match a batch whose
// stored text does not read as a date.
QString batchMatchSql(const QString& e, const QString& product, const QString& number, const QString& day)
{
    return QStringLiteral("%1.PrdId = %2 AND upper(trim(coalesce(%1.RgEntNo, ''))) = upper(trim(coalesce(%3, ''))) "
                          "AND (%4 IS NULL OR %5 = %4)")
        .arg(e, product, number, day, expiryDaySql(e + QStringLiteral(".RgPgNo")));
}

// Gives one row per batch and godown, so of the scope's filters just the location is applied; the
// godown is not. Quantities stay in the stored unit, as no conversion follows.
std::vector<GodownBalance> batchBalancesByGodown(db::Connection& year, const BatchScope& scope, const QDate& date,
                                                 bool latestReceipts)
{
    const db::Value bound = isoDayAfter(date);
    db::Params params{bound, bound};
    // The latest receipt: latest_row (platform/db/aggregates.h) over the
    // receiving rows up to the date, their day as the first ten characters.
    QString latest = QStringLiteral(", 0");
    // Without the flag the column is a constant 0, so the row reader below finds four columns
    // either way.
    if (latestReceipts) {
        // A row of another kind, or one on or after the bound, gets a null day. UpStk is not
        // tested here, unlike in the balance.
        latest = QStringLiteral(", latest_row(CASE WHEN d.DocId IN (%1, %2) AND d.DocDate < ? THEN substr(d.DocDate, 1, 10) "
                                "END, d.Rate1, d.Rate2, d.PrdEntDetId)")
                     .arg(kBatchKinds.opening)
                     .arg(receipts());
        // The latest column ends the SELECT list, so its bound comes after the two of the balance
        // and before the company and year.
        params.push_back(bound);
    }
    params.push_back(scope.companyId);
    params.push_back(scope.yearId);
    QString sql = QStringLiteral("SELECT d.PrdEntId, d.GdnId, total(CASE WHEN d.DocId = 99 THEN d.BasQty END) "
                                 "+ total(CASE WHEN %1 AND d.DocDate < ? THEN d.BasQty END) "
                                 "- total(CASE WHEN %2 AND d.DocDate < ? THEN d.BasQty END)%3 FROM PrdEntDet d")
                      .arg(moving(receipts()), moving(issues()), latest)
                  + kJoinSp + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ?");
    if (scope.locationId > 0) {
        sql += QStringLiteral(" AND d.LocId = ?");
        params.push_back(scope.locationId);
    }
    sql += QStringLiteral(" GROUP BY d.PrdEntId, d.GdnId ORDER BY d.PrdEntId, d.GdnId");
    std::vector<GodownBalance> out;
    year.scan(sql, params, [&](const db::Connection::RowView& r) {
        out.push_back({static_cast<long>(r.integer(0)), static_cast<int>(r.integer(1)), r.real(2), r.integer(3)});
        return true;
    });
    return out;
}

// Tests the issue days from the document's date on, as if the stored quantity were replaced by the
// new one. With a lowest balance of 8 and a stored 10, a new quantity of 5 leaves 3 and passes,
// while 0, as for a deletion, leaves -2 and is refused.
GuardResult checkEditDel(db::Connection& year, db::Connection& mst, const ReceiptLine& line,
                         const QDate& documentDate, double newQty)
{
    double newBase = 0;
    // The balances are in the stored unit, so the new quantity is converted to it before they are
    // compared. Zero needs no conversion in any unit.
    if (newQty != 0)
        newBase = line.scope.unitId == 0
                      ? newQty
                      : units::UnitConverter(mst, line.scope.companyId, line.productId)
                            .qtyOrKeep(line.productId, line.scope.unitId, 0, newQty);
    const double stored = storedQty(year, line, line.documentKind == kBatchKinds.opening);
    // With no issue date from that day on there is no balance to break, and the change is allowed.
    const auto lowest = lowestIssueBalance(year, line, documentDate, std::nullopt);
    if (lowest && negative(*lowest - stored + newBase))
        return {false, batchName(year, line.batchId)};
    return {};
}

// Moving a receipt later takes its quantity out of the days between. If a receipt of 10 moves from
// 1 to 10 May and the balance after an issue on 5 May is 3, that day would stand at -7 and the
// move is refused. The new date is left out of the test because the receipt counts again from then
// on.
bool checkMoveLater(db::Connection& year, const ReceiptLine& line, const QDate& oldDate, const QDate& newDate)
{
    if (newDate < oldDate)
        return true;
    const double stored = storedQty(year, line, false);
    const auto lowest = lowestIssueBalance(year, line, oldDate, newDate);
    return !(lowest && negative(*lowest - stored));
}

// Returns 0 when no batch fits. Among several that do, the lowest PrdEntId wins, so the same input
// keeps giving the same batch.
long findBatch(db::Connection& year, long productId, int companyId, const QString& batchNo, const QDate& expiry)
{
    // The typed number loses its leading blanks; the stored one is trimmed.
    QString typed = batchNo;
    while (!typed.isEmpty() && typed.front().isSpace())
        typed.remove(0, 1);
    static const QString sql =
        QStringLiteral("SELECT PrdEntId FROM PrdEnt WHERE PrdId = ? AND NewId = ? AND upper(trim(RgEntNo)) = ? AND ")
        + expiryDaySql(QStringLiteral("RgPgNo")) + QStringLiteral(" = ? ORDER BY PrdEntId LIMIT 1");
    const db::Recordset rs = year.query(sql, {productId, companyId, typed.toUpper(), db::Value(expiry)});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

namespace {

// A blank text gives an invalid date without going through the parsers.
QDate expiryDay(const QString& expiryText)
{
    return expiryText.trimmed().isEmpty() ? QDate() : parseExpiry(expiryText);
}

// A batch's expiry as a receipt stores it: the day's text when the text
// reads as a date, else the text trimmed.
db::Value storedExpiry(const QString& expiryText)
{
    // "2026-03-05" is stored as "05/Mar/2026", so receipts write dated expiries in one form
    // whatever was typed.
    const QDate expiry = expiryDay(expiryText);
    return expiry.isValid() ? db::Value(storedExpiryText(expiry)) : db::Value(expiryText.trimmed());
}

// The receipt's batch by the expiry's day, whichever form the batch keeps.
const QString& datedReceiptBatchSql()
{
    static const QString sql = QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? and NewId = ? and "
                                              "upper(trim(RgEntNo)) = upper(trim(?)) and ")
                               + expiryDaySql(QStringLiteral("RgPgNo"))
                               + QStringLiteral(" = ? order by PrdEntId limit 1");
    return sql;
}

} // namespace

qint64 findReceiptBatch(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                        const QString& expiryText)
{
    // A dated expiry compares by its day, an undated text as it stands.
    const QDate day = expiryDay(expiryText);
    // Both statements take the same four values in the same order and differ only in how the last
    // is compared: as a day, or as trimmed text. No match returns 0.
    const db::Recordset found = year.query(
        day.isValid() ? datedReceiptBatchSql()
                      : QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? and NewId = ? and "
                                       "upper(trim(RgEntNo)) = upper(trim(?)) and coalesce(trim(RgPgNo), '') = ? "
                                       "order by PrdEntId limit 1"),
        {productId, companyId, batchNo, day.isValid() ? db::Value(day) : db::Value(expiryText.trimmed())});
    return found.empty() ? 0 : found.field(0, 0).toInt();
}

qint64 addReceiptBatch(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                       const QString& expiryText, std::optional<qint64>& nextId)
{
    // The next id is read from the table once and then counted on in memory. The caller must pass
    // the same variable for all batches of one run, and nothing else may insert into PrdEnt
    // meanwhile. If 41 is the next id, this call returns 41 and leaves 42.
    if (!nextId)
        nextId = db::nextId(year, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"));
    const qint64 batchId = (*nextId)++;
    year.execute(QStringLiteral("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, "
                                "PrdExt5) values (?, ?, ?, ?, ?, '', '', '')"),
                 {batchId, companyId, productId, batchNo, storedExpiry(expiryText)});
    return batchId;
}

qint64 receiveBatchHeader(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                          const QString& expiryText, std::optional<qint64>& nextId)
{
    // An id of 0 means no batch was found, and control falls through to the insert. A batch that
    // was found takes over the number and expiry as given now, since the match ignores case, outer
    // blanks and the form of the date.
    if (const qint64 batchId = findReceiptBatch(year, productId, companyId, batchNo, expiryText)) {
        year.execute(QStringLiteral("Update PrdEnt set NewId = ?, PrdId = ?, RgEntNo = ?, RgPgNo = ?, PrdExt3 = '', "
                                    "PrdExt4 = '', PrdExt5 = '' where PrdEntId = ?"),
                     {companyId, productId, batchNo, storedExpiry(expiryText), batchId});
        return batchId;
    }
    return addReceiptBatch(year, productId, companyId, batchNo, expiryText, nextId);
}

namespace {

// Indexed by month - 1, and used for both reading and writing, so the two directions agree.
const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// "31/Mar/2026" (one- or two-digit day, English month in any case, four-digit
// year) read directly: every batch line, opening row and batch carries one,
// and the locale's format parser costs more than the rest of the line.
QDate quickShownDate(const QString& text)
{
    const QString t = text.trimmed();
    // The first slash at 1 or 2 gives the length of the day, and "/Mar/2026" adds nine characters.
    // "5/Mar/2026" has a = 1 and size 10. The size is tested before t[a + 4] is read, which keeps
    // that index inside the text.
    const qsizetype a = t.indexOf(u'/');
    if (a < 1 || a > 2 || t.size() != a + 9 || t[a + 4] != u'/')
        return {};
    auto number = [&](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            // One character that is not a digit makes the whole number -1, which the final return
            // turns into an invalid date.
            if (!t[i].isDigit())
                return -1;
            v = v * 10 + t[i].digitValue();
        }
        return v;
    };
    const int d = number(0, a), y = number(a + 5, 4);
    const QString mon = t.mid(a + 1, 3).toUpper();
    int m = 0;
    for (int i = 0; i < 12 && m == 0; ++i)
        if (mon.compare(QLatin1String(kMonths[i]), Qt::CaseInsensitive) == 0)
            m = i + 1;
    // QDate is itself invalid for an impossible day such as 31 February, so parseExpiry goes on to
    // its other readers.
    return d < 0 || y < 0 || m == 0 ? QDate() : QDate(y, m, d);
}

} // namespace

// 5 March 2026 gives "05/Mar/2026". The padding matters because expiryDaySql expects a day of
// exactly two digits. An invalid date gives an empty text.
QString storedExpiryText(const QDate& expiry)
{
    if (!expiry.isValid())
        return {};
    return QStringLiteral("%1/%2/%3")
        .arg(expiry.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[expiry.month() - 1]))
        .arg(expiry.year(), 4, 10, QLatin1Char('0'));
}

// Tries the shown form, then what db::Value reads as a date, then the display parser, and the
// first valid date wins. The result is invalid if the last one fails too, so callers must test it.
QDate parseExpiry(const QString& text)
{
    if (const QDate quick = quickShownDate(text); quick.isValid())
        return quick;
    const QString t = text.trimmed();
    if (const QDate iso = db::Value(t).toDate(); iso.isValid())
        return iso;
    return ui::parseDisplayDate(t);
}

// The test for movements is part of the DELETE, so there is no gap between checking and removing.
// False means the batch still has movements or does not exist.
bool deleteUnusedBatch(db::Connection& year, long batchId)
{
    return year.execute(QStringLiteral("DELETE FROM PrdEnt WHERE PrdEntId = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM PrdEntDet WHERE PrdEntId = ?)"),
                        {batchId, batchId})
           > 0;
}

// Gives number and expiry for messages. An expiry that does not read as a date is shown as stored,
// trimmed, and an unknown batch gives an empty text.
QString batchName(db::Connection& year, long batchId)
{
    const db::Recordset rs =
        year.query(QStringLiteral("SELECT RgEntNo, RgPgNo FROM PrdEnt WHERE PrdEntId = ?"), {batchId});
    if (rs.empty())
        return {};
    const QDate expiry = parseExpiry(rs.field(0, 1).toString());
    return rs.field(0, 0).toString().trimmed() + u' '
           + (expiry.isValid() ? ui::formatDisplayDate(expiry) : rs.field(0, 1).toString().trimmed());
}

} // namespace vv::services::batches

namespace vv {

using namespace services::batches;
using services::opened;

namespace {
db::Connection& masters() { return opened(ctx().gCnMst.get()); }

// Here 1 is opening, 2 receipts and 3 issues. RcvIssQty numbers its parts differently and does not
// use this.
double partOf(const BatchParts& p, int part)
{
    return part == 1 ? p.opening : part == 2 ? p.receipts : part == 3 ? p.issues : 0;
}
} // namespace

double BalQty(db::Connection* cn, int part, int companyId, int yearId, long batchId, const QDate& date, int godownId,
              int locationId, int unitId, const QString& kind)
{
    try {
        // An unknown kind or a part outside 1 to 3 returns 0 before any database is touched.
        const auto k = services::parsePosKind(kind);
        if (!k || part < 1 || part > 3)
            return 0;
        return partOf(batchBalance(opened(cn), masters(), {companyId, yearId, godownId, locationId, unitId}, batchId,
                                   *k, date),
                      part);
    } catch (...) {
        showStepError(QStringLiteral("Bal Qty"), services::describeCurrentError());
        // 0 also stands for a failed read; the message shown just before is what sets it apart
        // from a zero quantity.
        return 0;
    }
}

double RcvIssQty(db::Connection* cn, int companyId, int yearId, int godownId, int locationId, long productId,
                 const QDate& fromDate, const QDate& toDate, long batchId, int part, int unitId)
{
    Q_UNUSED(productId);  // the batch names its product
    try {
        if (part < 1 || part > 3)
            return 0;
        // The opening depends on the financial year held in the application context: when fromDate
        // is its first day, movements dated earlier are left out.
        const BatchParts p = batchMovement(opened(cn), masters(), {companyId, yearId, godownId, locationId, unitId},
                                           batchId, fromDate, toDate, ctx().gFinYrFrom);
        // The numbers here are 1 receipts, 2 issues and 3 opening, not the order BalQty uses.
        return part == 1 ? p.receipts : part == 2 ? p.issues : p.opening;
    } catch (...) {
        showStepError(QStringLiteral("Receive/Issue Qty"), services::describeCurrentError());
        return 0;
    }
}

// The answer is false both when the stock would go negative and when the check itself fails, so an
// error blocks the change. A message is shown in either case.
bool AllowEditDel(db::Connection* cn, int companyId, int yearId, const QDate& documentDate, int godownId,
                  int locationId, int unitId, long productId, long batchId, const QString& documentIds,
                  int documentKind, double newQty)
{
    try {
        const ReceiptLine line{{companyId, yearId, godownId, locationId, unitId}, productId, batchId,
                               services::parseIdList(documentIds), documentKind};
        const GuardResult r = checkEditDel(opened(cn), masters(), line, documentDate, newQty);
        if (!r.allowed)
            ui::MsgBox(QStringLiteral("Stock of batch No. ") + r.batchName + QStringLiteral(" will go negative."),
                       ui::vbInformation, QStringLiteral("Information message"));
        return r.allowed;
    } catch (...) {
        showNamedError(QStringLiteral("(AllowEditDel)"), services::describeCurrentError());
        return false;
    }
}

bool ChkBatchLater(db::Connection* cn, int companyId, int yearId, const QDate& oldDate, const QDate& newDate,
                   int godownId, int locationId, int unitId, long productId, long batchId, const QString& documentIds,
                   int documentKind)
{
    // There is no catch here, unlike in the functions around it, so a database error reaches the
    // caller.
    const ReceiptLine line{{companyId, yearId, godownId, locationId, unitId}, productId, batchId,
                           services::parseIdList(documentIds), documentKind};
    return checkMoveLater(opened(cn), line, oldDate, newDate);
}

long GetPrdEntId(long productId, int companyId, const QString& batchNo, const QDate& expiry, db::Connection* cn)
{
    try {
        return findBatch(opened(cn), productId, companyId, batchNo, expiry);
    } catch (...) {
        showNamedError(QStringLiteral("GetPrdEntId"), services::describeCurrentError());
        return 0;
    }
}

// A blank expiry searches for a batch that expires today. Any other text is parsed first, and the
// search and its error handling are left to the overload above.
long GetPrdEntId(long productId, int companyId, const QString& batchNo, const QString& expiry, db::Connection* cn)
{
    return GetPrdEntId(productId, companyId, batchNo,
                       expiry.trimmed().isEmpty() ? QDate::currentDate() : parseExpiry(expiry), cn);
}

void DelPrdEntRec(long batchId, db::Connection* cn)
{
    try {
        // The result is dropped, so the caller is not told when a batch with movements stays in
        // place.
        deleteUnusedBatch(opened(cn), batchId);
    } catch (...) {
        showNamedError(QStringLiteral("DelPrdEntRec"), services::describeCurrentError());
    }
}

} // namespace vv
