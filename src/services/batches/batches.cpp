#include "services/batches/batches.h"

#include "platform/db/nextid.h"

#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/units/units.h"

#include <QStringList>
#include <functional>

namespace vv::services::batches {

namespace {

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

const QString kJoinSp = QStringLiteral(" LEFT JOIN SP s ON s.SPId = d.SpId AND d.DocId <> 99");

long productOf(db::Connection& year, long batchId)
{
    const db::Recordset rs = year.query(QStringLiteral("SELECT PrdId FROM PrdEnt WHERE PrdEntId = ?"), {batchId});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

BatchParts inUnit(const BatchParts& p, const units::UnitConverter& cnv, long productId, int unitId)
{
    return {cnv.qtyOrKeep(productId, 0, unitId, p.opening), cnv.qtyOrKeep(productId, 0, unitId, p.receipts),
            cnv.qtyOrKeep(productId, 0, unitId, p.issues)};
}

BatchParts inUnit(const BatchParts& p, db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId)
{
    if (scope.unitId <= 0)
        return p;
    const long product = productOf(year, batchId);
    return inUnit(p, units::UnitConverter(mst, scope.companyId, product), product, scope.unitId);
}

// The stored quantity of the batch on the documents, every row counted.
double storedQty(db::Connection& year, const ReceiptLine& line, bool openingForm)
{
    const BatchScope& s = line.scope;
    if (openingForm)
        return year
            .query(QStringLiteral("SELECT total(BasQty) FROM PrdEntDet WHERE NewId = ? AND OldId = ? AND PrdEntId = ? "
                                  "AND DocId = 99"),
                   {s.companyId, s.yearId, line.batchId})
            .field(0, 0)
            .toDouble();
    db::Params params{s.companyId, s.yearId, line.batchId};
    QString sql = QStringLiteral("SELECT total(d.BasQty) FROM PrdEntDet d JOIN SP s ON s.SPId = d.SpId "
                                 "WHERE d.NewId = ? AND d.OldId = ? AND d.PrdEntId = ? AND d.DocId <> 99 "
                                 "AND s.UpStk = '1'");
    sql += filters(s, params);
    sql += QStringLiteral(" AND d.SpId IN (SELECT value FROM json_each(?))");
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
    QString sql = QStringLiteral(
                      "WITH mv AS (SELECT CASE WHEN d.DocId = 99 THEN '' ELSE substr(d.DocDate, 1, 10) END AS day, "
                      "CASE WHEN d.DocId = 99 THEN d.BasQty WHEN %1 THEN d.BasQty WHEN %2 THEN -d.BasQty END AS q, "
                      "d.DocId IN (%3) AS issue FROM PrdEntDet d")
                      .arg(moving(receipts()), moving(issues()), issues())
                  + kJoinSp
                  + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ? AND d.PrdEntId = ? "
                                   "AND (d.DocId = 99 OR d.DocDate IS NOT NULL)");
    sql += filters(s, params);
    sql += QStringLiteral("), days AS (SELECT day, sum(total(q)) OVER (ORDER BY day) AS bal, max(issue) AS issue "
                          "FROM mv GROUP BY day) SELECT min(bal) FROM days WHERE issue = 1 AND day >= ?");
    params.push_back(isoDay(fromDay));
    if (beforeDay) {
        sql += QStringLiteral(" AND day < ?");
        params.push_back(isoDay(*beforeDay));
    }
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

BatchParts batchMovement(db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId,
                         const QDate& from, const QDate& to, const QDate& yearStart)
{
    const db::Value first = isoDay(from);
    const db::Value after = isoDayAfter(to);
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
    BatchParts parts{rs.field(0, 0).toDouble(), rs.field(0, 1).toDouble(), rs.field(0, 2).toDouble()};
    // On the year's first day only the opening rows stand before it.
    if (from != yearStart)
        parts.opening += rs.field(0, 3).toDouble() - rs.field(0, 4).toDouble();
    return inUnit(parts, year, mst, scope, batchId);
}

namespace {

// The batches of the products with the sums the columns ask for, converted
// to the asked unit; `columns` are summed over the batch's movements with the
// values of `columnParams` bound first.
// The batches a query reads: those of the products (every batch of the
// company for none), or, when `batches` names some, those batches.
struct Selection {
    const ProductIds& products;
    const std::vector<long>* batches = nullptr;
};

std::vector<BatchBalance> batchRows(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                    const Selection& which, const QString& columns,
                                    const db::Params& columnParams,
                                    const std::function<BatchParts(const db::Recordset::Row&)>& parts)
{
    const ProductIds& products = which.products;
    db::Params params = columnParams;
    params.push_back(scope.companyId);
    params.push_back(scope.yearId);
    QString sql = QStringLiteral("SELECT e.PrdEntId, e.PrdId, e.RgEntNo, e.RgPgNo, ") + columns
                  + QStringLiteral(" FROM PrdEnt e LEFT JOIN PrdEntDet d ON d.PrdEntId = e.PrdEntId "
                                   "AND d.NewId = ? AND d.OldId = ?");
    sql += filters(scope, params);
    if (which.batches) {
        // "+e.NewId" keeps the look-up on the batches' own key.
        sql += kJoinSp + QStringLiteral(" WHERE +e.NewId = ? AND e.PrdEntId IN (SELECT value FROM json_each(?))");
        params.push_back(scope.companyId);
        params.push_back(idList(*which.batches));
    } else {
        sql += kJoinSp + QStringLiteral(" WHERE e.NewId = ?");
        params.push_back(scope.companyId);
    }
    if (!which.batches && products) {
        if (products->size() == 1) {
            sql += QStringLiteral(" AND e.PrdId = ?");
            params.push_back(products->front());
        } else {
            sql += QStringLiteral(" AND e.PrdId IN (SELECT value FROM json_each(?))");
            params.push_back(idList(*products));
        }
    }
    sql += QStringLiteral(" GROUP BY e.PrdEntId ORDER BY e.PrdId, e.PrdEntId");

    std::vector<BatchBalance> out;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.push_back({static_cast<long>(r[0].toInt()), static_cast<long>(r[1].toInt()), r[2].toString(), r[3].toDate(),
                       parts(r)});
        return true;
    });
    if (scope.unitId > 0 && !out.empty()) {
        const units::UnitConverter cnv = !which.batches && products && products->size() == 1
                                             ? units::UnitConverter(mst, scope.companyId, products->front())
                                             : units::UnitConverter(mst, scope.companyId);
        for (BatchBalance& b : out)
            b.parts = inUnit(b.parts, cnv, b.productId, scope.unitId);
    }
    return out;
}

} // namespace

namespace {

std::vector<BatchBalance> closingBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                          const Selection& which, const QDate& date)
{
    const db::Value bound = isoDayAfter(date);
    const QString columns = QStringLiteral("total(CASE WHEN d.DocId = 99 THEN d.BasQty END), "
                                           "total(CASE WHEN %1 AND d.DocDate < ? THEN d.BasQty END), "
                                           "total(CASE WHEN %2 AND d.DocDate < ? THEN d.BasQty END)")
                                .arg(moving(receipts()), moving(issues()));
    return batchRows(year, mst, scope, which, columns, {bound, bound}, [](const db::Recordset::Row& r) {
        return BatchParts{r[4].toDouble(), r[5].toDouble(), r[6].toDouble()};
    });
}

} // namespace

std::vector<BatchBalance> batchBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                        const ProductIds& products, const QDate& date)
{
    return closingBalances(year, mst, scope, {products}, date);
}

std::vector<BatchBalance> balancesOfBatches(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                            const std::vector<long>& batchIds, const QDate& date)
{
    const ProductIds none;
    return closingBalances(year, mst, scope, {none, &batchIds}, date);
}

std::vector<BatchBalance> productBatchBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                               long productId, const QDate& date)
{
    return batchBalances(year, mst, scope, std::vector<long>{productId}, date);
}

std::vector<BatchBalance> batchPeriods(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                       const ProductIds& products, const QDate& from, const QDate& to,
                                       const QDate& yearStart)
{
    const db::Value first = isoDay(from);
    const db::Value after = isoDayAfter(to);
    const QString columns = QStringLiteral("total(CASE WHEN d.DocId = 99 THEN d.BasQty END), "
                                           "total(CASE WHEN %1 AND d.DocDate >= ? AND d.DocDate < ? THEN d.BasQty END), "
                                           "total(CASE WHEN %2 AND d.DocDate >= ? AND d.DocDate < ? THEN d.BasQty END), "
                                           "total(CASE WHEN %1 AND d.DocDate < ? THEN d.BasQty END), "
                                           "total(CASE WHEN %2 AND d.DocDate < ? THEN d.BasQty END)")
                                .arg(moving(receipts()), moving(issues()));
    const bool firstDay = from == yearStart;
    return batchRows(year, mst, scope, {products}, columns, {first, after, first, after, first, first},
                     [firstDay](const db::Recordset::Row& r) {
                         // On the year's first day only the opening rows stand before it.
                         const double before = firstDay ? 0 : r[7].toDouble() - r[8].toDouble();
                         return BatchParts{r[4].toDouble() + before, r[5].toDouble(), r[6].toDouble()};
                     });
}

QString expiryDaySql(const QString& text)
{
    const QString x = QStringLiteral("trim(coalesce(%1, ''))").arg(text);
    const QString months = QStringLiteral("'JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC'");
    return QStringLiteral("(CASE WHEN %1 GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(%1, 1, 10) "
                          "WHEN %1 GLOB '[0-9][0-9]/[A-Za-z][A-Za-z][A-Za-z]/[0-9][0-9][0-9][0-9]*' "
                          "AND instr(%2, upper(substr(%1, 4, 3))) > 0 THEN substr(%1, 8, 4) || '-' || "
                          "substr('0' || ((instr(%2, upper(substr(%1, 4, 3))) + 2) / 3), -2) || '-' || substr(%1, 1, 2) "
                          "END)")
        .arg(x, months);
}

QString batchMatchSql(const QString& e, const QString& product, const QString& number, const QString& day)
{
    return QStringLiteral("%1.PrdId = %2 AND upper(trim(coalesce(%1.RgEntNo, ''))) = upper(trim(coalesce(%3, ''))) "
                          "AND (%4 IS NULL OR substr(%1.RgPgNo, 1, 10) = %4)")
        .arg(e, product, number, day);
}

std::vector<GodownBalance> batchBalancesByGodown(db::Connection& year, const BatchScope& scope, const QDate& date)
{
    const db::Value bound = isoDayAfter(date);
    db::Params params{bound, bound, scope.companyId, scope.yearId};
    QString sql = QStringLiteral("SELECT d.PrdEntId, d.GdnId, total(CASE WHEN d.DocId = 99 THEN d.BasQty END) "
                                 "+ total(CASE WHEN %1 AND d.DocDate < ? THEN d.BasQty END) "
                                 "- total(CASE WHEN %2 AND d.DocDate < ? THEN d.BasQty END) FROM PrdEntDet d")
                      .arg(moving(receipts()), moving(issues()))
                  + kJoinSp + QStringLiteral(" WHERE d.NewId = ? AND d.OldId = ?");
    if (scope.locationId > 0) {
        sql += QStringLiteral(" AND d.LocId = ?");
        params.push_back(scope.locationId);
    }
    sql += QStringLiteral(" GROUP BY d.PrdEntId, d.GdnId ORDER BY d.PrdEntId, d.GdnId");
    std::vector<GodownBalance> out;
    year.scan(sql, params, [&](const db::Connection::RowView& r) {
        out.push_back({static_cast<long>(r.integer(0)), static_cast<int>(r.integer(1)), r.real(2)});
        return true;
    });
    return out;
}

GuardResult checkEditDel(db::Connection& year, db::Connection& mst, const ReceiptLine& line,
                         const QDate& documentDate, double newQty)
{
    double newBase = 0;
    if (newQty != 0)
        newBase = line.scope.unitId == 0
                      ? newQty
                      : units::UnitConverter(mst, line.scope.companyId, line.productId)
                            .qtyOrKeep(line.productId, line.scope.unitId, 0, newQty);
    const double stored = storedQty(year, line, line.documentKind == kBatchKinds.opening);
    const auto lowest = lowestIssueBalance(year, line, documentDate, std::nullopt);
    if (lowest && negative(*lowest - stored + newBase))
        return {false, batchName(year, line.batchId)};
    return {};
}

bool checkMoveLater(db::Connection& year, const ReceiptLine& line, const QDate& oldDate, const QDate& newDate)
{
    if (newDate < oldDate)
        return true;
    const double stored = storedQty(year, line, false);
    const auto lowest = lowestIssueBalance(year, line, oldDate, newDate);
    return !(lowest && negative(*lowest - stored));
}

long findBatch(db::Connection& year, long productId, int companyId, const QString& batchNo, const QDate& expiry)
{
    // The typed number loses its leading blanks; the stored one is trimmed.
    QString typed = batchNo;
    while (!typed.isEmpty() && typed.front().isSpace())
        typed.remove(0, 1);
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT PrdEntId FROM PrdEnt WHERE PrdId = ? AND NewId = ? AND upper(trim(RgEntNo)) = ? "
                       "AND substr(RgPgNo, 1, 10) = ? ORDER BY PrdEntId LIMIT 1"),
        {productId, companyId, typed.toUpper(), db::Value(expiry)});
    return rs.empty() ? 0 : static_cast<long>(rs.field(0, 0).toInt());
}

qint64 receiveBatchHeader(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                          const QString& expiryText, std::optional<qint64>& nextId)
{
    const QDate expiry = expiryText.trimmed().isEmpty() ? QDate() : parseExpiry(expiryText);
    const db::Value stored = expiry.isValid() ? db::Value(expiry) : db::Value(expiryText.trimmed());
    const db::Recordset found = year.query(
        expiry.isValid()
            ? QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? and NewId = ? and "
                             "upper(trim(RgEntNo)) = upper(trim(?)) and substr(RgPgNo, 1, 10) = ? "
                             "order by PrdEntId limit 1")
            : QStringLiteral("Select PrdEntId from PrdEnt where PrdId = ? and NewId = ? and "
                             "upper(trim(RgEntNo)) = upper(trim(?)) and coalesce(trim(RgPgNo), '') = ? "
                             "order by PrdEntId limit 1"),
        {productId, companyId, batchNo, stored});
    if (!found.empty()) {
        const qint64 batchId = found.field(0, 0).toInt();
        year.execute(QStringLiteral("Update PrdEnt set NewId = ?, PrdId = ?, RgEntNo = ?, RgPgNo = ?, PrdExt3 = '', "
                                    "PrdExt4 = '', PrdExt5 = '' where PrdEntId = ?"),
                     {companyId, productId, batchNo, stored, batchId});
        return batchId;
    }
    if (!nextId)
        nextId = db::nextId(year, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"));
    const qint64 batchId = (*nextId)++;
    year.execute(QStringLiteral("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, "
                                "PrdExt5) values (?, ?, ?, ?, ?, '', '', '')"),
                 {batchId, companyId, productId, batchNo, stored});
    return batchId;
}

namespace {

// "31/Mar/2026" (one- or two-digit day, English month in any case, four-digit
// year) read directly: every batch line and opening row carries one, and
// the locale's format parser costs more than the rest of the line.
QDate quickShownDate(const QString& text)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const QString t = text.trimmed();
    const qsizetype a = t.indexOf(u'/');
    if (a < 1 || a > 2 || t.size() != a + 9 || t[a + 4] != u'/')
        return {};
    auto number = [&](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i) {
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
        if (mon == QLatin1String(months[i]))
            m = i + 1;
    return d < 0 || y < 0 || m == 0 ? QDate() : QDate(y, m, d);
}

} // namespace

QDate parseExpiry(const QString& text)
{
    if (const QDate quick = quickShownDate(text); quick.isValid())
        return quick;
    const QDate shown = ui::parseDisplayDate(text);
    if (shown.isValid())
        return shown;
    return db::Value(text.trimmed()).toDate();
}

bool deleteUnusedBatch(db::Connection& year, long batchId)
{
    return year.execute(QStringLiteral("DELETE FROM PrdEnt WHERE PrdEntId = ? "
                                       "AND NOT EXISTS (SELECT 1 FROM PrdEntDet WHERE PrdEntId = ?)"),
                        {batchId, batchId})
           > 0;
}

QString batchName(db::Connection& year, long batchId)
{
    const db::Recordset rs =
        year.query(QStringLiteral("SELECT RgEntNo, RgPgNo FROM PrdEnt WHERE PrdEntId = ?"), {batchId});
    if (rs.empty())
        return {};
    const QDate expiry = rs.field(0, 1).toDate();
    return rs.field(0, 0).toString().trimmed() + u' '
           + (expiry.isValid() ? ui::formatDisplayDate(expiry) : rs.field(0, 1).toString().trimmed());
}

} // namespace vv::services::batches

namespace vv {

using namespace services::batches;
using services::opened;

namespace {
db::Connection& masters() { return opened(ctx().gCnMst.get()); }

double partOf(const BatchParts& p, int part)
{
    return part == 1 ? p.opening : part == 2 ? p.receipts : part == 3 ? p.issues : 0;
}
} // namespace

double BalQty(db::Connection* cn, int part, int companyId, int yearId, long batchId, const QDate& date, int godownId,
              int locationId, int unitId, const QString& kind)
{
    try {
        const auto k = services::parsePosKind(kind);
        if (!k || part < 1 || part > 3)
            return 0;
        return partOf(batchBalance(opened(cn), masters(), {companyId, yearId, godownId, locationId, unitId}, batchId,
                                   *k, date),
                      part);
    } catch (...) {
        showStepError(QStringLiteral("Bal Qty"), services::describeCurrentError());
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
        const BatchParts p = batchMovement(opened(cn), masters(), {companyId, yearId, godownId, locationId, unitId},
                                           batchId, fromDate, toDate, ctx().gFinYrFrom);
        return part == 1 ? p.receipts : part == 2 ? p.issues : p.opening;
    } catch (...) {
        showStepError(QStringLiteral("Receive/Issue Qty"), services::describeCurrentError());
        return 0;
    }
}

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

long GetPrdEntId(long productId, int companyId, const QString& batchNo, const QString& expiry, db::Connection* cn)
{
    return GetPrdEntId(productId, companyId, batchNo,
                       expiry.trimmed().isEmpty() ? QDate::currentDate() : parseExpiry(expiry), cn);
}

void DelPrdEntRec(long batchId, db::Connection* cn)
{
    try {
        deleteUnusedBatch(opened(cn), batchId);
    } catch (...) {
        showNamedError(QStringLiteral("DelPrdEntRec"), services::describeCurrentError());
    }
}

} // namespace vv
