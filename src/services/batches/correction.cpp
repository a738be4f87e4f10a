#include "services/batches/correction.h"

#include "platform/db/transaction.h"
#include "platform/ui/datepicker.h"
#include "services/batches/batches.h"
#include "services/servicecommon.h"

#include <QLocale>
#include <unordered_map>

namespace vv::services::batches {

namespace {

// Two expiries in the same month, or both none (an empty or undated text
// stands for none).
bool sameMonth(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    return a.year() == b.year() && a.month() == b.month();
}

// "2026-03-31" (as receipts store it) read from its stored bytes without the
// general parser: the list reads one a batch.
QDate isoDay(QByteArrayView t)
{
    if (t.size() < 10 || t[4] != '-' || t[7] != '-')
        return {};
    auto digits = [&](int from, int n) {
        int v = 0;
        for (int i = from; i < from + n; ++i) {
            if (t[i] < '0' || t[i] > '9')
                return -1;
            v = v * 10 + (t[i] - '0');
        }
        return v;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    return y < 0 || m < 0 || d < 0 ? QDate() : QDate(y, m, d);
}

// "" for no expiry, as the writers store a batch without one.
QString shownDate(const QDate& d)
{
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")) : QString();
}
db::Value storedDate(const QDate& d) { return db::Value(storedExpiryText(d)); }

// The ids of the rows of `table` with the product and number whose expiry
// column falls in the month.
std::vector<qint64> rowsInMonth(db::Connection& year, const QString& sql, long productId, const QString& batchNo,
                                const QDate& month)
{
    std::vector<qint64> ids;
    year.forEach(sql, {productId, batchNo}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        if (sameMonth(parseExpiry(r[1].toString()), month))
            ids.push_back(r[0].toInt());
        return true;
    });
    return ids;
}

} // namespace

std::vector<BatchListRow> batchesWithMovements(db::Connection& year, db::Connection& mst, int companyId)
{
    std::vector<BatchListRow> rows;
    // The batch ids that movements name, straight from the movements' batch
    // index (ascending), then the company's batches read through the table in
    // id order beside them: two sequential reads instead of a look-up per batch.
    std::vector<qint64> moved;
    year.scan(QStringLiteral("Select distinct PrdEntId from PrdEntDet order by PrdEntId"), {},
              [&](const db::Connection::RowView& r) {
                  moved.push_back(r.integer(0));
                  return true;
              });
    if (moved.empty())
        return rows;
    rows.reserve(moved.size());
    auto next = moved.cbegin();
    year.scan(QStringLiteral("Select PrdEntId, PrdId, RgEntNo, RgPgNo from PrdEnt where +NewId = ? order by PrdEntId"),
              {companyId}, [&](const db::Connection::RowView& r) {
                  const qint64 id = r.integer(0);
                  while (next != moved.cend() && *next < id)
                      ++next;
                  if (next == moved.cend())
                      return false;
                  if (*next != id)
                      return true;
                  BatchListRow& b = rows.emplace_back();
                  b.batchId = long(id);
                  b.productId = long(r.integer(1));
                  b.batchNo = r.text(2);
                  // The text is kept only for an expiry that reads as no date.
                  const QByteArrayView stored = r.utf8(3);
                  b.expiry = isoDay(stored);
                  if (!b.expiry.isValid() && !stored.isEmpty()) {
                      const QString text = r.text(3);
                      b.expiry = parseExpiry(text);
                      if (!b.expiry.isValid())
                          b.expiryText = text;
                  }
                  return true;
              });
    if (rows.empty())
        return rows;
    // The names of the company's products in one read, however many batches.
    std::unordered_map<long, QString> names;
    mst.scan(QStringLiteral("Select PrdId, PrdName from PrdMst where NewId = ?"), {companyId},
             [&](const db::Connection::RowView& r) {
                 names.emplace(long(r.integer(0)), r.text(1));
                 return true;
             });
    for (BatchListRow& b : rows)
        if (const auto it = names.find(b.productId); it != names.end())
            b.productName = it->second;
    return rows;
}

bool duplicateBatch(db::Connection& year, long productId, long batchId, const QString& batchNo, const QDate& expiry)
{
    bool found = false;
    year.forEach(QStringLiteral("Select RgPgNo from PrdEnt where PrdId = ? and PrdEntId <> ? and "
                                "upper(trim(RgEntNo)) = upper(trim(?))"),
                 {productId, batchId, batchNo}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     found = sameMonth(parseExpiry(r[0].toString()), expiry);
                     return !found;
                 });
    return found;
}

CorrectionCounts correctBatch(db::Connection& year, const BatchCorrection& c)
{
    CorrectionCounts n;
    const QString number = c.newBatchNo.trimmed();
    db::Transaction tx(year);
    // The batch keeps its expiry as a receipt stores it, so a later purchase
    // of the corrected batch finds it.
    year.execute(QStringLiteral("Update PrdEnt set RgEntNo = ?, RgPgNo = ? where PrdEntId = ?"),
                 {number, storedDate(c.newExpiry), c.batchId});
    const std::vector<qint64> lines = rowsInMonth(
        year, QStringLiteral("Select SpDetId, RgPgNo from SPDet where PrdId = ? and upper(trim(RgEntNo)) = upper(trim(?))"),
        c.productId, c.oldBatchNo, c.oldExpiry);
    for (const qint64 id : lines)
        year.execute(QStringLiteral("Update SPDet set RgEntNo = ?, RgPgNo = ? where SpDetId = ?"),
                     {number, shownDate(c.newExpiry), id});
    const std::vector<qint64> opening = rowsInMonth(
        year, QStringLiteral("Select OpStkId, PrdExt2 from OpStk where PrdId = ? and upper(trim(PrdExt1)) = upper(trim(?))"),
        c.productId, c.oldBatchNo, c.oldExpiry);
    for (const qint64 id : opening)
        year.execute(QStringLiteral("Update OpStk set PrdExt1 = ?, PrdExt2 = ? where OpStkId = ?"),
                     {number, shownDate(c.newExpiry), id});
    tx.commit();
    n.lines = int(lines.size());
    n.opening = int(opening.size());
    return n;
}

} // namespace vv::services::batches
