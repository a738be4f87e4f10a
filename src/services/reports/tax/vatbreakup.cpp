#include "services/reports/tax/vatbreakup.h"

#include "services/sales/lineamounts.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <exception>
#include <thread>

namespace vv::reports {

namespace {

const char* const kFieldNames[kTaxFieldCount] = {
    "DocDate", "BillNo", "BillNoNew", "BillDate", "Party", "LSTNo", "CSTNo",
    "ExciseDBas", "ExciseDPer", "ExciseDVal", "ServiceBas", "ServicePer", "ServiceVal", "EcessVal", "HseVal",
    "Vat0Bas", "Vat4Bas", "Vat4Val", "Vat5Bas", "Vat5Val", "Vat12Bas", "Vat12Val", "VatOthBas", "VatOthVal",
    "CSTBas", "CSTVal", "AddAmt", "LessAmt", "RoundAmt", "NetAmt",
};

// A bill taxed in the footer holds its tax on the header (STaxVal, at the
// header's STaxType and STaxRate) and none on its lines: such a line, one
// without a tax kind of its own, is of the header's kind and rate, and the
// header's tax counts once for the bill in that kind and rate. A line with a
// tax kind of its own keeps it. The rule is the line definition's
// (headerTaxedSql), which the registers read too; bucketStep below applies
// it to the values of a line.
// A bill whose footer tax came to 0.00 is still taxed in its footer, at the
// footer's kind and rate.
QString footerLine(const QString& line)
{
    return QStringLiteral("(") + services::lines::headerTaxedSql(QStringLiteral("S"), line)
           + QStringLiteral(" OR (IFNULL(substr(S.STaxType, 1, 1), '') IN ('1', '2') AND IFNULL(substr(%1.PrdExt5, "
                            "1, 1), '') NOT IN ('1', '2')))")
                 .arg(line);
}

// The line's tax kind inside the grouped statements; its taxable value, tax
// and rate are those of the one definition of a line's amounts.
const QString kKind = QStringLiteral("IFNULL(substr(CASE WHEN ") + footerLine(QStringLiteral("D"))
                      + QStringLiteral(" THEN S.STaxType ELSE D.PrdExt5 END, 1, 1), '')");
const QString kMasters = QStringLiteral("vtmst");

services::lines::LineSql lineSql() { return services::lines::lineSql(QStringLiteral("S"), QStringLiteral("D"), services::lines::currentLineRules()); }

QString kindList(int docClass)
{
    QStringList parts;
    for (int k : vatClassKinds(docClass))
        parts << QString::number(k);
    return parts.join(QLatin1Char(','));
}

// The bill's header columns and party, from the grouped rows `g` and the
// party's rows `a` and `d` (partyJoins); columns 0 to 12.
QString headerColumns()
{
    return QStringLiteral(
        "g.SpId, g.DocId, g.DocDate, trim(IFNULL(g.DocPref, '') || IFNULL(g.DocNo, '')), trim(IFNULL(g.BillNo, '')), "
        "g.BillDate, "
        "a.ActName, d.BSTNo, d.CSTNo, "
        "g.Lines, g.AddAmt, g.LessHead, g.RoundAmt");
}

// One row or none each: ActId is the key of both tables.
const QString kPartyJoins = QStringLiteral(" LEFT JOIN vtmst.ActMst a ON a.ActId = g.PartyId"
                                           " LEFT JOIN vtmst.ActDet d ON d.ActId = g.PartyId");

// The grouped header part of the inner statement.
QString innerHeader()
{
    return QStringLiteral(
        "S.SPId AS SpId, S.DocId AS DocId, S.DocDate AS DocDate, S.DocPref AS DocPref, S.DocNo AS DocNo, "
        "S.BillNo AS BillNo, S.BillDate AS BillDate, "
        "CASE WHEN S.DocId = 1 THEN S.Act2Id ELSE S.Act1Id END AS PartyId, COUNT(*) AS Lines, "
        "S.TOTVal + S.AddOthVal AS AddAmt, S.DiscVal + S.LessOthVal AS LessHead, S.RoundUp AS RoundAmt");
}

// The footer's tax of a bill with a line it taxes, and its kind and rate.
QString footerColumns()
{
    return QStringLiteral("CASE WHEN MAX(") + footerLine(QStringLiteral("D"))
           + QStringLiteral(") THEN IFNULL(S.STaxVal, 0) ELSE 0 END AS FooterTax, "
                            "IFNULL(substr(S.STaxType, 1, 1), '') AS FooterKind, S.STaxRate AS FooterRate");
}

// The kind ("1" VAT, "2" CST, else none) and rate of a bill's footer tax,
// columns `c` to `c + 2` of its row (FooterTax, FooterKind, FooterRate).
struct FooterTax {
    double tax = 0;
    QString kind;
    bool hasRate = false;
    double rate = 0;
};
FooterTax footerTax(const db::Connection::RowView& r, int c)
{
    FooterTax f;
    f.tax = r.real(c);
    f.kind = r.text(c + 1);
    f.hasRate = !r.isNull(c + 2);
    f.rate = f.hasRate ? r.real(c + 2) : 0;
    return f;
}

// The period, class, company and year; dates by calendar day. The bills are
// read in their id order (SP NOT INDEXED), so the lines come grouped by bill
// and the grouping needs no sort of every line: for a whole year that halves
// the time, and a month's scan of the headers costs about what the index saves.
QString conditions(const VatQuery& q, db::Params& p)
{
    p.push_back(q.companyId);
    p.push_back(q.yearId);
    p.push_back(QLocale::c().toString(q.from, QStringLiteral("yyyy-MM-dd")));
    p.push_back(QLocale::c().toString(q.to.addDays(1), QStringLiteral("yyyy-MM-dd")));
    return QStringLiteral("S.NewId = ? AND S.OldId = ? AND S.DocId IN (") + kindList(q.docClass)
           + QStringLiteral(") AND S.DocDate >= ? AND S.DocDate < ?");
}

QDate isoDate(const db::Connection::RowView& r, int c)
{
    return r.isNull(c) ? QDate() : QDate::fromString(r.text(c).left(10), Qt::ISODate);
}

// Columns 0 to 12 into the row. A line's second discount is in its taxable
// value already (the definition of its amounts says which column holds it),
// so the less amount is the header's.
void readHeader(const db::Connection::RowView& r, BillRow& b)
{
    b.spId = r.integer(0);
    b.docId = static_cast<int>(r.integer(1));
    b.docDate = isoDate(r, 2);
    b.docNo = r.text(3);
    b.billNo = r.text(4);
    b.billDate = isoDate(r, 5);
    b.partyName = r.text(6);
    b.lstNo = r.text(7);
    b.cstNo = r.text(8);
    b.lines = r.integer(9);
    amountOf(b.sums, TaxField::AddAmt) = r.real(10);
    amountOf(b.sums, TaxField::LessAmt) = r.real(11);
    amountOf(b.sums, TaxField::RoundAmt) = r.real(12);
}

QString rateText(const db::Connection::RowView& r, int c)
{
    return r.isNull(c) ? QString() : db::numberText(r.real(c));
}

} // namespace

QString taxFieldName(TaxField f) { return QString::fromLatin1(kFieldNames[static_cast<int>(f)]); }

std::vector<int> vatClassKinds(int docClass)
{
    switch (docClass) {
    case 1:
        return {2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, 146, 148, 162, 163,
                165, 186, 210, 224};
    case 2:
        return {1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170, 225};
    case 3:
        return {11, 80, 90, 96, 142};
    case 4:
        return {12, 81, 91, 97};
    case 5:
        return {5};
    case 6:
        return {225};
    case 7:
        return {224};
    default:
        return {};
    }
}

QString vatClassName(int docClass)
{
    static const char* const names[] = {"Sales", "Purchase", "Sales Return", "Purchase Return", "Cash Memo",
                                        "Purchase Manufacturing", "Sales Manufacturing"};
    return docClass >= 1 && docClass <= 7 ? QString::fromLatin1(names[docClass - 1]) : QString();
}

QString taxKindText(const QString& kind)
{
    return kind == QLatin1String("1") ? QStringLiteral("VAT") : kind == QLatin1String("2") ? QStringLiteral("CST") : QString();
}

namespace {

// The eleven sums of a bill's lines, in the order of kBucketFields, by one
// aggregate: a statement with a SUM(CASE ...) per bucket spends most of its
// time stepping eleven aggregates per line. Each line adds to its buckets by
// SQLite's own SUM rule (Null left out; a text by its numeric reading), in
// the statement's line order, so the sums are those the eleven SUMs give.
// On a bill taxed in the footer a line without a tax kind of its own is of
// the header's kind and rate, and the first such line brings the header's
// tax into the bill (footerLine above).
//   VatBuckets(PrdExt5, ExRate, value, tax, STaxType, STaxRate, STaxVal)
//     -> a blob of eleven doubles
const TaxField kBucketFields[] = {TaxField::Vat0Bas,  TaxField::Vat4Bas,  TaxField::Vat4Val,   TaxField::Vat5Bas,
                                  TaxField::Vat5Val,  TaxField::Vat12Bas, TaxField::Vat12Val,  TaxField::VatOthBas,
                                  TaxField::VatOthVal, TaxField::CSTBas,  TaxField::CSTVal};
constexpr int kBuckets = 11;
struct BucketSums {
    double sum[kBuckets];
    double footerTaken;  // 1 once the footer's tax is in
};

void addTo(double& sum, sqlite3_value* v)
{
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER:
        sum += static_cast<double>(sqlite3_value_int64(v));
        return;
    default:
        sum += sqlite3_value_double(v);
    }
}

// The tax kind: a text starting with "1" is VAT, with "2" CST; anything else
// (another text, Null, a number) none.
int kindOf(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return 0;
    const unsigned char* t = sqlite3_value_text(v);
    return t && (t[0] == '1' || t[0] == '2') ? t[0] - '0' : 0;
}

// A VAT line's bucket by its rate, compared exactly: 0, 4, 5, 12.5 or other
// (Null and texts included).
int rateBucket(sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return 4;
    const double r = sqlite3_value_double(v);
    return r == 0 ? 0 : r == 4 ? 1 : r == 5 ? 2 : r == 12.5 ? 3 : 4;
}

void bucketStep(sqlite3_context* cx, int, sqlite3_value** argv)
{
    auto* s = static_cast<BucketSums*>(sqlite3_aggregate_context(cx, sizeof(BucketSums)));
    if (!s) {
        sqlite3_result_error_nomem(cx);
        return;
    }
    sqlite3_value* value = argv[2];
    sqlite3_value* tax = argv[3];
    const bool footer = kindOf(argv[0]) == 0
                        && (kindOf(argv[4]) != 0
                            || (sqlite3_value_numeric_type(argv[6]) != SQLITE_NULL && sqlite3_value_double(argv[6]) != 0));
    sqlite3_value* kind = footer ? argv[4] : argv[0];
    sqlite3_value* rate = footer ? argv[5] : argv[1];
    // The footer's tax once, on its first line, beside that line's own.
    const bool footerTax = footer && s->footerTaken == 0;
    if (footerTax)
        s->footerTaken = 1;
    switch (kindOf(kind)) {
    case 1: {
        // VAT 0 %: the value only; its tax counts nowhere.
        static const int valueAt[] = {0, 1, 3, 5, 7};
        const int b = rateBucket(rate);
        addTo(s->sum[valueAt[b]], value);
        if (b > 0) {
            addTo(s->sum[valueAt[b] + 1], tax);
            if (footerTax)
                addTo(s->sum[valueAt[b] + 1], argv[6]);
        }
        break;
    }
    case 2:
        addTo(s->sum[9], value);
        addTo(s->sum[10], tax);
        if (footerTax)
            addTo(s->sum[10], argv[6]);
        break;
    default:
        // No tax kind: the value in VAT 0 %, the tax nowhere.
        addTo(s->sum[0], value);
    }
}

void bucketFinal(sqlite3_context* cx)
{
    auto* s = static_cast<BucketSums*>(sqlite3_aggregate_context(cx, 0));
    if (s)
        sqlite3_result_blob(cx, s, sizeof(BucketSums), SQLITE_TRANSIENT);
    else
        sqlite3_result_null(cx);
}

void addBucketFunction(db::Connection& cn)
{
    const int rc = sqlite3_create_function_v2(cn.handle(), "VatBuckets", 7, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                              nullptr, bucketStep, bucketFinal, nullptr);
    if (rc != SQLITE_OK)
        throw db::makeError(rc, sqlite3_extended_errcode(cn.handle()), QString::fromUtf8(sqlite3_errmsg(cn.handle())),
                            QStringLiteral("VatBuckets"), cn.path());
}

// One bill as read, with the date it sorts by: DocDate as stored, a time of
// day included, compared bytewise as SQLite compares texts.
struct ReadBill {
    QByteArray date;
    BillRow row;
};

// The bills of one statement, in its order (by date, then bill id).
std::vector<ReadBill> readStandard(db::Connection& cn, const QString& sql, const db::Params& p)
{
    addBucketFunction(cn);
    std::vector<ReadBill> bills;
    cn.scan(sql, p, [&](const db::Connection::RowView& r) {
        ReadBill rb{r.utf8(2).toByteArray(), {}};
        BillRow& b = rb.row;
        readHeader(r, b);
        // The blob's bytes as stored (a bill has at least one line, so it is there).
        const QByteArrayView sums = r.utf8(13);
        if (sums.size() == static_cast<qsizetype>(sizeof(BucketSums))) {
            BucketSums s;
            std::memcpy(&s, sums.data(), sizeof s);
            for (int i = 0; i < kBuckets; ++i)
                amountOf(b.sums, kBucketFields[i]) = s.sum[i];
        }
        const auto a = [&](TaxField f) { return amountOf(b.sums, f); };
        amountOf(b.sums, TaxField::NetAmt) =
            a(TaxField::AddAmt) + a(TaxField::RoundAmt) + a(TaxField::Vat0Bas) + a(TaxField::Vat4Bas)
            + a(TaxField::Vat5Bas) + a(TaxField::Vat12Bas) + a(TaxField::VatOthBas) + a(TaxField::Vat4Val)
            + a(TaxField::Vat5Val) + a(TaxField::Vat12Val) + a(TaxField::VatOthVal) + a(TaxField::CSTVal)
            + a(TaxField::CSTBas) - a(TaxField::LessAmt);
        bills.push_back(std::move(rb));
        return true;
    });
    return bills;
}

// Below this many bill ids the year is read by one statement: opening the
// other connections would cost more than it saves.
constexpr qint64 kPartedFrom = 20000;

int partsFor(db::Connection& year, qint64 firstId, qint64 lastId, int parts)
{
    if (parts == 1 || year.inTransaction() || !QFileInfo(year.path()).isFile() || lastId <= firstId)
        return 1;
    if (parts > 1)
        return static_cast<int>(std::min<qint64>(parts, lastId - firstId + 1));
    if (lastId - firstId + 1 < kPartedFrom)
        return 1;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

} // namespace

namespace {
VatBreakup readStandardBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, int parts)
{
    VatBreakup out;
    if (vatClassKinds(q.docClass).empty())
        return out;
    db::Params p;
    const QString where = conditions(q, p);
    const services::lines::LineSql line = lineSql();
    const auto statement = [&](const QString& ids) {
        return QStringLiteral("SELECT ") + headerColumns() + QStringLiteral(", g.Buckets FROM (SELECT ") + innerHeader()
               + QStringLiteral(", VatBuckets(D.PrdExt5, ") + line.taxRate + QStringLiteral(", ") + line.taxable
               + QStringLiteral(", ") + line.tax + QStringLiteral(", S.STaxType, S.STaxRate, S.STaxVal) AS Buckets")
               + QStringLiteral(" FROM SP S NOT INDEXED JOIN SPDet D ON D.SpId = S.SPId WHERE ") + where + ids
               + QStringLiteral(" GROUP BY S.SPId) g") + kPartyJoins
               + QStringLiteral(" ORDER BY g.DocDate, g.SpId");
    };

    const db::Recordset span = year.query(QStringLiteral("SELECT min(SPId), max(SPId) FROM SP"));
    const qint64 firstId = span.field(0, 0).toInt(), lastId = span.field(0, 1).toInt();
    const int n = partsFor(year, firstId, lastId, parts);
    std::vector<std::vector<ReadBill>> read(static_cast<size_t>(n));
    if (n == 1) {
        const db::Attachment masters(year, mastersPath, kMasters, true);
        read[0] = readStandard(year, statement(QString()), p);
    } else {
        // A large year: disjoint ranges of bill ids, each read by the same
        // grouped statement on a connection of its own at once, so every
        // bill's sums are those of the single statement. Each range comes in
        // the statement's order; the ranges are merged into it below.
        const QString sql = statement(QStringLiteral(" AND S.SPId >= ? AND S.SPId < ?"));
        const qint64 width = (lastId - firstId + n) / n;
        std::vector<std::exception_ptr> failed(static_cast<size_t>(n));
        std::vector<std::thread> threads;
        for (int i = 0; i < n; ++i) {
            db::Params pi = p;
            pi.push_back(firstId + i * width);
            pi.push_back(i + 1 == n ? lastId + 1 : firstId + (i + 1) * width);
            threads.emplace_back([&, i, pi = std::move(pi)] {
                try {
                    db::Connection cn(year.path());
                    const db::Attachment masters(cn, mastersPath, kMasters, true);
                    read[static_cast<size_t>(i)] = readStandard(cn, sql, pi);
                } catch (...) {
                    failed[static_cast<size_t>(i)] = std::current_exception();
                }
            });
        }
        for (std::thread& t : threads)
            t.join();
        for (const std::exception_ptr& e : failed)
            if (e)
                std::rethrow_exception(e);
    }

    size_t count = 0;
    for (const auto& part : read)
        count += part.size();
    out.bills.reserve(count);
    std::vector<size_t> next(read.size(), 0);
    while (out.bills.size() < count) {
        // The part whose next bill comes first: by date, then by id.
        size_t best = read.size();
        for (size_t i = 0; i < read.size(); ++i) {
            if (next[i] == read[i].size())
                continue;
            if (best == read.size())
                best = i;
            else {
                const ReadBill& a = read[i][next[i]];
                const ReadBill& b = read[best][next[best]];
                if (a.date < b.date || (a.date == b.date && a.row.spId < b.row.spId))
                    best = i;
            }
        }
        BillRow& b = read[best][next[best]++].row;
        for (size_t i = 0; i < b.sums.size(); ++i)
            out.totals[i] += b.sums[i];
        out.lines += b.lines;
        out.bills.push_back(std::move(b));
    }
    return out;
}

VatBreakup readCustomBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, bool exciseSet)
{
    VatBreakup out;
    if (vatClassKinds(q.docClass).empty())
        return out;
    const QString counted = QStringLiteral("(P.t = 'All Tax' OR ") + kKind + QStringLiteral(" = P.t)");
    const services::lines::LineSql line = lineSql();
    db::Params p{q.taxType};
    QString where = conditions(q, p);
    if (q.rate >= 0) {
        where += QStringLiteral(" AND (S.STaxRate = ? OR ") + line.taxRate + QStringLiteral(" = ?)");
        p.push_back(q.rate);
        p.push_back(q.rate);
    }
    const QString sql =
        QStringLiteral("WITH P(t) AS (SELECT ?) SELECT ") + headerColumns()
        + QStringLiteral(", g.Counted, g.TaxBas, g.TaxVal, "
                         "(SELECT CASE WHEN g.FooterTax <> 0 AND IFNULL(substr(x.PrdExt5, 1, 1), '') NOT IN ('1', '2') "
                         "THEN g.FooterKind ELSE IFNULL(substr(x.PrdExt5, 1, 1), '') END "
                         "FROM SPDet x WHERE x.SpDetId = g.LastCounted), "
                         "(SELECT CASE WHEN g.FooterTax <> 0 AND IFNULL(substr(x.PrdExt5, 1, 1), '') NOT IN ('1', '2') "
                         "THEN g.FooterRate ELSE x.ExRate END FROM SPDet x WHERE x.SpDetId = g.LastCounted), "
                         "g.FooterTax, g.FooterKind, g.FooterRate, g.Disc2Rest FROM (SELECT ")
        + innerHeader() + QStringLiteral(", ") + footerColumns()
        + QStringLiteral(", SUM(CASE WHEN ") + counted + QStringLiteral(" THEN 1 ELSE 0 END) AS Counted, ")
        + QStringLiteral("MAX(CASE WHEN ") + counted + QStringLiteral(" THEN D.SpDetId END) AS LastCounted, ")
        + QStringLiteral("SUM(CASE WHEN ") + counted + QStringLiteral(" THEN ") + line.taxable + QStringLiteral(" END) AS TaxBas, ")
        + QStringLiteral("SUM(CASE WHEN ") + counted + QStringLiteral(" THEN ") + line.tax + QStringLiteral(" END) AS TaxVal, ")
        + QStringLiteral("IFNULL(SUM(CASE WHEN ") + counted + QStringLiteral(" THEN 0 ELSE ") + line.disc2
        + QStringLiteral(" END), 0) AS Disc2Rest ")
        + QStringLiteral("FROM SP S NOT INDEXED JOIN SPDet D ON D.SpId = S.SPId, P WHERE ") + where
        + QStringLiteral(" GROUP BY S.SPId) g") + kPartyJoins + QStringLiteral(" ORDER BY g.DocDate, g.SpId");

    const db::Attachment masters(year, mastersPath, kMasters, true);
    year.scan(sql, p, [&](const db::Connection::RowView& r) {
        out.lines += r.integer(9);
        if (!exciseSet && r.integer(13) == 0)
            return true;
        BillRow b;
        readHeader(r, b);
        // Every line's second discount lowers the bill: a counted line's is in
        // its taxable value, the others' are added to the less amount.
        amountOf(b.sums, TaxField::LessAmt) += r.real(21);
        b.taxBas = r.real(14);
        b.taxVal = r.real(15);
        // The footer's tax when its kind counts.
        if (const FooterTax f = footerTax(r, 18); q.taxType == kAllTax || f.kind == q.taxType)
            b.taxVal += f.tax;
        b.taxKind = r.text(16);
        b.taxRate = rateText(r, 17);
        amountOf(b.sums, TaxField::NetAmt) = amountOf(b.sums, TaxField::AddAmt) + amountOf(b.sums, TaxField::RoundAmt)
                                             + b.taxBas + b.taxVal - amountOf(b.sums, TaxField::LessAmt);
        out.totalTaxVal += b.taxVal;
        for (size_t i = 0; i < b.sums.size(); ++i)
            out.totals[i] += b.sums[i];
        out.bills.push_back(std::move(b));
        return true;
    });
    return out;
}

} // namespace

// A statement of the document-class query that fails is the query's failure.
template <typename F> VatBreakup asClassQuery(F&& read)
{
    try {
        return read();
    } catch (const VatQueryError&) {
        throw;
    } catch (const db::Error& e) {
        throw VatQueryError(e);
    }
}

VatBreakup standardBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, int parts)
{
    return asClassQuery([&] { return readStandardBreakup(year, mastersPath, q, parts); });
}

VatBreakup customBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, bool exciseSet)
{
    return asClassQuery([&] { return readCustomBreakup(year, mastersPath, q, exciseSet); });
}

} // namespace vv::reports
