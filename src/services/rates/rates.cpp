/*
 * Finds the rate of a product from dated rows in the rate masters, from its newest document line
 * or from its opening stock, and restates it per asked unit. The look-ups come in several forms:
 * one product, one product through TrappedSteps where each query may fail alone, many products
 * from one statement, and many products split by godown. They share helpers for the where-text,
 * the unit conversion and the net arithmetic, so a rule changed in a helper reaches its other
 * users too. A rate of 0 also means no rate, and sends a look-up with several sources to the next
 * one.
 */
#include "services/rates/rates.h"
#include "services/rates/linevalues.h"

#include "common/context.h"
#include "common/flatmap.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/steps.h"
#include "platform/ui/messages.h"
#include "services/sales/lineamounts.h"
#include "services/servicecommon.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace vv::services::rates {

namespace {

// Up to this many products are named in the set-based queries; more are read
// for the whole company and sorted out here.
constexpr size_t kFewProducts = 1000;

// The ids serve an IN test only, so their order does not matter.
std::vector<long> productsOf(const UnitOf& unitOf)
{
    std::vector<long> ids;
    ids.reserve(unitOf.size());
    for (const auto& [id, unit] : unitOf)
        ids.push_back(id);
    return ids;
}

// Adds its parameter at the end of `params`, so its text has to stand after all the placeholders
// already filled. With 1000 products they are named; with 1001 the text is empty and no parameter
// is added, so callers must test each row's product against unitOf themselves.
QString productFilter(const QString& column, const UnitOf& unitOf, db::Params& params)
{
    if (unitOf.size() > kFewProducts)
        return {};
    params.push_back(idList(productsOf(unitOf)));
    return QStringLiteral(" AND %1 IN (SELECT value FROM json_each(?))").arg(column);
}

// Any kind other than kPurchase reads SalRate, so the kind has to be checked before a query is
// built.
const char* rateColumn(int rateKind) { return rateKind == kPurchase ? "PurRate" : "SalRate"; }

// A rate-master row as a look-up finds it.
struct MasterRow {
    int unitId = 0;
    double rate = 0;
    // The day and id are filled only by generalRates, which compares rows here; the single-row
    // look-ups let SQL do the ordering and leave them empty.
    QString day;
    qint64 id = 0;
    // Kept apart from the rate because a Null read as a number is 0, and a rate of 0 is passed
    // over without a message while a Null is reported.
    bool nullRate = false;
};

// The rate of a master row per asked unit: divided by the number of asked
// units in one unit of the row. A Null rate or a factor of 0 gives no rate,
// so the next source is asked.
double perAskedUnit(const units::UnitConverter& units, long productId, const MasterRow& row, int unitId,
                    const RateFault& fault = {})
{
    if (row.nullRate) {
        if (fault)
            fault(ErrInfo{94, QStringLiteral("Invalid use of Null"), QString()});
        return 0;
    }
    // A rate of 0 is an ordinary empty entry, not a fault: nothing is reported.
    if (row.rate == 0)
        return 0;
    // The conversion gets the unit as it was asked, 0 included, and not the first unit that stood
    // in for it when the row was matched.
    const double n = convertedQty(units, productId, row.unitId, unitId, 1);
    if (n == 0) {
        if (fault)
            fault(ErrInfo{11, QStringLiteral("Division by zero"), QString()});
        return 0;
    }
    // A row at 120 for a unit that holds 12 of the asked unit gives n = 12 and a rate of 10.
    return row.rate / n;
}

// One source of the rate masters: the latest row in the asked unit, else the
// latest row in any unit.
std::optional<MasterRow> masterRow(db::Connection& mst, const QString& table, const QString& idColumn,
                                   const QString& where, db::Params params, int rateKind, const QDate& date,
                                   int unitId)
{
    // The parameters of `where` come first, then the day and the unit, in the order of the
    // placeholders in the statement.
    params.push_back(isoDayAfter(date));
    params.push_back(unitId);
    // The comparison UnitId = ? yields 1 or 0, so rows in the asked unit go ahead of all others
    // whatever their age. Asked in unit 2, a January row in unit 2 beats a March row in unit 3.
    const db::Recordset rs = mst.query(
        QStringLiteral("SELECT UnitId, %1 FROM %2 WHERE %3 AND RateDate < ? "
                       "ORDER BY UnitId = ? DESC, substr(RateDate, 1, 10) DESC, %4 DESC LIMIT 1")
            .arg(QLatin1String(rateColumn(rateKind)), table, where, idColumn),
        params);
    if (rs.empty())
        return std::nullopt;
    return MasterRow{static_cast<int>(rs.field(0, 0).toInt()), rs.field(0, 1).toDouble(), {}, 0,
                     rs.field(0, 1).isNull()};
}

// One try of a source: the latest row in the asked unit (`unitId` above 0),
// or the latest row in any unit.
std::optional<MasterRow> masterRowTry(db::Connection& mst, const QString& table, const QString& idColumn,
                                      const QString& where, db::Params params, int rateKind, const QDate& date,
                                      int unitId)
{
    params.push_back(isoDayAfter(date));
    QString unitCond;
    // Unit 0 drops the condition; masterRowSteps uses that for its second try. The condition's
    // place after the date in the statement follows the order in which the parameters are added.
    if (unitId > 0) {
        params.push_back(unitId);
        unitCond = QStringLiteral(" AND UnitId = ?");
    }
    const db::Recordset rs = mst.query(
        QStringLiteral("SELECT UnitId, %1 FROM %2 WHERE %3 AND RateDate < ?%5 "
                       "ORDER BY substr(RateDate, 1, 10) DESC, %4 DESC LIMIT 1")
            .arg(QLatin1String(rateColumn(rateKind)), table, where, idColumn, unitCond),
        params);
    if (rs.empty())
        return std::nullopt;
    return MasterRow{static_cast<int>(rs.field(0, 0).toInt()), rs.field(0, 1).toDouble(), {}, 0,
                     rs.field(0, 1).isNull()};
}

// The first unit stands for unit 0 when rows are matched by unit.
int matchUnit(const units::UnitConverter& units, long productId, int unitId)
{
    return unitId == 0 ? units.firstUnit(productId) : unitId;
}

double generalRateWith(db::Connection& mst, const units::UnitConverter& units, const QDate& date, long productId,
                       int unitId, int rateKind, int companyId, const RateFault& fault = {})
{
    // The row is matched by the first unit when unit 0 is asked, while perAskedUnit still gets the
    // 0 and converts to that.
    const auto row = masterRow(mst, QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"),
                               QStringLiteral("PrdId = ? AND RateType = '1' AND NewId = ?"), {productId, companyId},
                               rateKind, date, matchUnit(units, productId, unitId));
    return row ? perAskedUnit(units, productId, *row, unitId, fault) : 0;
}

// A product's last line with what its rates are computed from.
struct LastLine {
    int docKind = 0;
    int unitId = 0;
    bool rateNull = false, basRateNull = false;  // read from the one-product query only
    // Quantity and rate go with unitId; the Bas pair is read when unit 0 is asked of a line in
    // another unit, and by revisedPurchase.
    double qty = 0, rate = 0, basQty = 0, basRate = 0;
    double disc1Val = 0, disc2Val = 0, disc1Rate = 0, disc2Rate = 0, disc3Val = 0, disc3Rate = 0;
    double discRate = 0, sTaxRate = 0, addOthRate = 0, lessOthRate = 0;
    double exRate = 0, exPUnit = 0;
};

// The positions are relied on by both readLine functions: product at 0, kind at 1, unit at 2, then
// sixteen values in the order of their pointer arrays. A column added here has to be added there,
// in kRateColumns and in kLineColumnCount.
const QString kLineColumns = QStringLiteral(
    "d.PrdId, s.DocId, d.UnitId, d.Qty, d.Rate, d.BasQty, d.BasRate, d.Disc1Val, d.Disc2Val, d.Disc1Rate, "
    "d.Disc2Rate, d.Disc3Val, d.Disc3Rate, s.DiscRate, s.STaxRate, s.AddOthRate, s.LessOthRate, d.ExRate, d.ExPUnit");
// Only the ten characters of the day count, so a time of day does not rank documents; among those
// of one day the highest id wins, then the highest line id.
const QString kLatestFirst = QStringLiteral("substr(s.DocDate, 1, 10) DESC, s.SPId DESC, d.SpDetId DESC");

constexpr int kLineColumnCount = 19;  // of kLineColumns
// The same places with only what lineRate reads (the kind, the unit, the
// quantities and rates); the discounts and charges read as Null, so 0.
const QString kRateColumns = QStringLiteral(
    "d.PrdId, s.DocId, d.UnitId, d.Qty, d.Rate, d.BasQty, d.BasRate, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL");

LastLine readLine(const db::Recordset::Row& r)
{
    LastLine l;
    l.docKind = static_cast<int>(r[1].toInt());
    l.unitId = static_cast<int>(r[2].toInt());
    // Listed in the order of kLineColumns from its fourth column on; swapping two entries would
    // swap two values without any error.
    double* const values[] = {&l.qty,       &l.rate,      &l.basQty,   &l.basRate,  &l.disc1Val,   &l.disc2Val,
                              &l.disc1Rate, &l.disc2Rate, &l.disc3Val, &l.disc3Rate, &l.discRate,  &l.sTaxRate,
                              &l.addOthRate, &l.lessOthRate, &l.exRate,   &l.exPUnit};
    for (size_t i = 0; i < std::size(values); ++i)
        *values[i] = r[3 + i].toDouble();
    l.rateNull = r[4].isNull();
    l.basRateNull = r[6].isNull();
    return l;
}

// The same from a row read in place, its columns from `at` on.
LastLine readLine(const db::Connection::RowView& r, int at)
{
    LastLine l;
    l.docKind = static_cast<int>(r.integer(at + 1));
    l.unitId = static_cast<int>(r.integer(at + 2));
    // The same order as in the other readLine. The Null flags are not set here and stay false, so
    // lines read this way report no Null rate.
    double* const values[] = {&l.qty,       &l.rate,      &l.basQty,   &l.basRate,  &l.disc1Val,   &l.disc2Val,
                              &l.disc1Rate, &l.disc2Rate, &l.disc3Val, &l.disc3Rate, &l.discRate,  &l.sTaxRate,
                              &l.addOthRate, &l.lessOthRate, &l.exRate,   &l.exPUnit};
    for (size_t i = 0; i < std::size(values); ++i)
        *values[i] = r.real(at + 3 + static_cast<int>(i));
    return l;
}

// Appends its parameters in the order of its placeholders. A caller with a condition ahead of this
// text must have pushed that parameter first, as lastLine does with the product; one that adds
// conditions after it pushes afterwards. The text names d. only when a godown is asked, which
// lastLinesByGodown depends on.
QString lineWhere(const LineScope& scope, const QDate& date, db::Params& params)
{
    params.push_back(scope.companyId);
    params.push_back(scope.yearId);
    params.push_back(isoDayAfter(date));
    params.push_back(idList(scope.kinds));
    QString sql = QStringLiteral("s.NewId = ? AND s.OldId = ? AND s.DocDate < ? "
                                 "AND s.DocId IN (SELECT value FROM json_each(?))");
    if (scope.locationId > 0) {
        sql += QStringLiteral(" AND s.LocId = ?");
        params.push_back(scope.locationId);
    }
    if (scope.godownId > 0) {
        sql += QStringLiteral(" AND d.PGdnId = ?");
        params.push_back(scope.godownId);
    }
    return sql;
}

std::optional<LastLine> lastLine(db::Connection& year, const LineScope& scope, const QDate& date, long productId)
{
    db::Params params{productId};
    const QString where = lineWhere(scope, date, params);
    const db::Recordset rs = year.query(QStringLiteral("SELECT %1 FROM SPDet d JOIN SP s ON s.SPId = d.SpId "
                                                       "WHERE d.PrdId = ? AND %2 ORDER BY %3 LIMIT 1")
                                            .arg(kLineColumns, where, kLatestFirst),
                                        params);
    // No line is told apart from a line with a rate of 0, so the caller can leave before reading
    // any units.
    if (rs.empty())
        return std::nullopt;
    return readLine(rs.rows().front());
}

std::unordered_map<long, LastLine> lastLines(db::Connection& year, const LineScope& scope, const QDate& date,
                                             const UnitOf& unitOf)
{
    std::unordered_map<long, LastLine> out;
    // Without products or kinds nothing can match, so no query is run.
    if (unitOf.empty() || scope.kinds.empty())
        return out;
    db::Params params;
    QString where = lineWhere(scope, date, params);
    where += productFilter(QStringLiteral("d.PrdId"), unitOf, params);
    year.forEach(QStringLiteral("SELECT * FROM (SELECT %1, row_number() OVER (PARTITION BY d.PrdId ORDER BY %2) AS rn "
                                "FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE %3) WHERE rn = 1")
                     .arg(kLineColumns, kLatestFirst, where),
                 params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     // The query may have run without a product filter, and callers look the
                     // product up with unitOf.at, which throws for one that is not there.
                     const long product = static_cast<long>(r[0].toInt());
                     if (unitOf.count(product))
                         out.emplace(product, readLine(r));
                     return true;
                 });
    return out;
}

// Where a line stands in the order of kLatestFirst (the day's text, then
// the document and the line): by the day's text itself, or by the rank of
// its document among the documents read, sorted by day and id.
struct DayKey {
    std::string day;
    qint64 doc = 0, line = 0;
    // The day is compared as text, which for year-month-day is the order of the dates; the
    // document and the line break ties.
    bool operator<(const DayKey& o) const { return std::tie(day, doc, line) < std::tie(o.day, o.doc, o.line); }
};
struct RankKey {
    // One number stands for both the day and the document. Ranks are given in the order of day and
    // id and no two documents share one, so this key sorts lines as DayKey does without comparing
    // text.
    quint32 rank = 0;
    qint64 line = 0;
    bool operator<(const RankKey& o) const { return std::tie(rank, line) < std::tie(o.rank, o.line); }
};

// The latest line of each wanted product and godown, kept through a flat
// table keyed by the pair; a line's values are read only when it is the
// latest so far. The keys lie apart from the values, so that the many
// lines that are not the latest touch only the keys.
template <typename Key>
class LatestByPair {
public:
    explicit LatestByPair(const UnitOf& unitOf) : m_wanted(unitOf.size()), m_place(unitOf.size() * 4)
    {
        for (const auto& [product, unit] : unitOf)
            m_wanted[product] = 1;
        // Room for four godowns a product; the vectors grow when there are more.
        m_keys.reserve(unitOf.size() * 4);
        m_lines.reserve(unitOf.size() * 4);
    }
    // offer does not ask this itself, so a caller tests the product first and spares building a
    // key for a line it would drop.
    bool wanted(long product) const { return m_wanted.find(product) != nullptr; }
    // Takes the line when it is its pair's latest so far; `values` reads it.
    template <typename Values>
    void offer(long product, int godown, Key&& key, Values&& values)
    {
        // A pair not met before reads 0 here, so places are stored plus 1: the first pair gets 1
        // and its key lies at m_keys[0].
        quint32& at = m_place[godownPair(product, godown)];
        if (at == 0) {
            m_keys.push_back(std::move(key));
            m_lines.emplace_back(product, godown, values());
            at = static_cast<quint32>(m_keys.size());
            return;
        }
        // A line older than the one held is dropped on the key alone, before `values` is called.
        // Since a line's id is part of its key, two different lines do not tie.
        Key& held = m_keys[at - 1];
        if (key < held)
            return;
        held = std::move(key);
        std::get<2>(m_lines[at - 1]) = values();
    }
    // Moves the lines out, so it is called once, after the last offer.
    std::vector<std::tuple<long, int, LastLine>> take() { return std::move(m_lines); }

private:
    // Serves as a set: being found is what matters, the stored 1 is not read.
    FlatMap<char> m_wanted;
    FlatMap<quint32> m_place;  // the pair → its place in m_keys and m_lines, plus 1
    std::vector<Key> m_keys;
    std::vector<std::tuple<long, int, LastLine>> m_lines;
};

// The header of a document whose lines are wanted, with the header's part
// of a line's values.
struct Header {
    qint64 id = 0;
    std::string day;
    quint32 rank = 0;  // by day, then id
    int kind = 0;
    double discRate = 0, sTaxRate = 0, addOthRate = 0, lessOthRate = 0;
};

// A pass over every document line is taken when the documents asked are at
// least one in this many of the year's; fewer (a short kind list such as
// 147 alone) are read through the lines' document index. A line read
// through the index costs about four times a line read in a pass.
constexpr qint64 kWholeScanShare = 4;

// The latest line of each product in each godown of its lines (scope.godownId
// is not read). The lines are read once in place and the latest of each
// product and godown kept here, without sorting them.
std::vector<std::tuple<long, int, LastLine>> lastLinesByGodown(db::Connection& year, const LineScope& scope,
                                                               const QDate& date, const UnitOf& unitOf,
                                                               bool ratesOnly = false)
{
    if (unitOf.empty() || scope.kinds.empty())
        return {};
    // The godown is cleared because a line of each godown is wanted. It also keeps d. out of the
    // where-text, which the header query below needs: that query reads SP alone and has no d.
    LineScope every = scope;
    every.godownId = 0;
    db::Params params;
    const QString where = lineWhere(every, date, params);
    if (unitOf.size() > kFewProducts) {
        // Every product of the company: the scope's headers first; when they
        // are a large share of the year's, every line once in the table's
        // order, kept when its header is one of them.
        std::vector<Header> headers;
        year.scan(QStringLiteral("SELECT s.SPId, substr(s.DocDate, 1, 10), s.DocId%1 FROM SP s WHERE %2")
                      .arg(ratesOnly ? QString() : QStringLiteral(", s.DiscRate, s.STaxRate, s.AddOthRate, s.LessOthRate"),
                           where),
                  params, [&](const db::Connection::RowView& r) {
                      // The day's bytes are copied into a string because the header is kept after
                      // the row has passed.
                      const QByteArrayView day = r.utf8(1);
                      Header h{r.integer(0), std::string(day.data(), static_cast<size_t>(day.size())), 0,
                               static_cast<int>(r.integer(2))};
                      // With ratesOnly the four percentages are not in the select list, so columns
                      // 3 to 6 must not be read.
                      if (!ratesOnly) {
                          h.discRate = r.real(3);
                          h.sTaxRate = r.real(4);
                          h.addOthRate = r.real(5);
                          h.lessOthRate = r.real(6);
                      }
                      headers.push_back(std::move(h));
                      return true;
                  });
        if (headers.empty())
            return {};
        // Counts the whole table, not only the scope, because the pass below would read the lines
        // of all these documents.
        const qint64 documents = year.query(QStringLiteral("SELECT count(*) FROM SP"))[0].toInt();
        // Of 1000 documents, 300 in scope give 1200 and the pass is taken; 200 give 800 and the
        // lines are read through the join further down.
        if (static_cast<qint64>(headers.size()) * kWholeScanShare >= documents) {
            {
                // Indexes are sorted and not the headers, so the headers stay where they are and
                // only receive their rank. The block frees the index list before the lines are
                // read.
                std::vector<quint32> order(headers.size());
                for (size_t i = 0; i < order.size(); ++i)
                    order[i] = static_cast<quint32>(i);
                std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
                    return std::tie(headers[a].day, headers[a].id) < std::tie(headers[b].day, headers[b].id);
                });
                for (size_t i = 0; i < order.size(); ++i)
                    headers[order[i]].rank = static_cast<quint32>(i);
            }
            // Holds positions in `headers`, so that vector must not be reordered or resized from
            // here on.
            std::vector<std::pair<qint64, quint32>> places;  // SPId → its place in `headers`
            places.reserve(headers.size());
            for (size_t i = 0; i < headers.size(); ++i)
                places.emplace_back(headers[i].id, static_cast<quint32>(i));
            const IdTable<quint32> headerOf(places);
            LatestByPair<RankKey> latest(unitOf);
            // Columns: the document, the line, the product, the godown, then
            // the line's values in the order LastLine holds them.
            year.scan(QStringLiteral("SELECT SpId, SpDetId, PrdId, PGdnId, UnitId, Qty, Rate, BasQty, BasRate%1 FROM SPDet")
                          .arg(ratesOnly ? QString()
                                         : QStringLiteral(", Disc1Val, Disc2Val, Disc1Rate, Disc2Rate, Disc3Val, "
                                                          "Disc3Rate, ExRate, ExPUnit")),
                      {}, [&](const db::Connection::RowView& r) {
                          // A line without a document id belongs to no header; the test comes
                          // before the id is read as a number.
                          if (r.isNull(0))
                              return true;
                          // Lines of documents outside the scope are dropped here. The company,
                          // year, date, location and kind were tested on the header, so the line
                          // query needs no condition.
                          const quint32* at = headerOf.find(r.integer(0));
                          if (!at)
                              return true;
                          const long product = static_cast<long>(r.integer(2));
                          if (!latest.wanted(product))
                              return true;
                          const Header& h = headers[*at];
                          // The values are read inside the lambda, which runs only when this line
                          // is its pair's latest so far; most of the cost of a passed-over line is
                          // saved that way.
                          latest.offer(product, static_cast<int>(r.integer(3)), RankKey{h.rank, r.integer(1)}, [&] {
                              LastLine l;
                              l.docKind = h.kind;
                              l.unitId = static_cast<int>(r.integer(4));
                              l.qty = r.real(5);
                              l.rate = r.real(6);
                              l.basQty = r.real(7);
                              l.basRate = r.real(8);
                              // The select list ends at column 8 when only rates are wanted. The
                              // discounts and charges then keep their 0, which lineRate does not
                              // read.
                              if (!ratesOnly) {
                                  l.disc1Val = r.real(9);
                                  l.disc2Val = r.real(10);
                                  l.disc1Rate = r.real(11);
                                  l.disc2Rate = r.real(12);
                                  l.disc3Val = r.real(13);
                                  l.disc3Rate = r.real(14);
                                  l.exRate = r.real(15);
                                  l.exPUnit = r.real(16);
                                  // These four belong to the document and come from its header,
                                  // not from the line's columns.
                                  l.discRate = h.discRate;
                                  l.sTaxRate = h.sTaxRate;
                                  l.addOthRate = h.addOthRate;
                                  l.lessOthRate = h.lessOthRate;
                              }
                              return l;
                          });
                          return true;
                      });
            return latest.take();
        }
    }
    // A few products, or a narrow scope: the lines through the join.
    QString joined = where;
    // `params` still holds what lineWhere put in, so the filter's parameter lands behind it. More
    // than 1000 products get here too when the documents in scope are few; the filter is then
    // empty and the test on each row does the sorting out.
    joined += productFilter(QStringLiteral("d.PrdId"), unitOf, params);
    // Columns: the day, the document, the line, then kLineColumns (the
    // product first) and the godown.
    constexpr int kValues = 3;
    // 3 + 19 = 22: three key columns, then the nineteen of kLineColumns, then the godown.
    constexpr int kGodown = kValues + kLineColumnCount;
    LatestByPair<DayKey> latest(unitOf);
    year.scan(QStringLiteral("SELECT substr(s.DocDate, 1, 10), s.SPId, d.SpDetId, %1, d.PGdnId FROM SP s JOIN SPDet d "
                             "ON d.SpId = s.SPId WHERE %2")
                  .arg(ratesOnly ? kRateColumns : kLineColumns, joined),
              params, [&](const db::Connection::RowView& r) {
                  const long product = static_cast<long>(r.integer(kValues));
                  if (!latest.wanted(product))
                      return true;
                  const QByteArrayView bytes = r.utf8(0);
                  // The key is built for each wanted line, the values only for one that becomes
                  // the latest. readLine starts at kValues because the key columns stand in front.
                  latest.offer(product, static_cast<int>(r.integer(kGodown)),
                               DayKey{std::string(bytes.data(), static_cast<size_t>(bytes.size())), r.integer(1),
                                      r.integer(2)},
                               [&] { return readLine(r, kValues); });
                  return true;
              });
    return latest.take();
}

// The numbers and wording perAskedUnit uses as well, so a fault reads the same whether it comes
// from a master row or from a line.
const ErrInfo kNullUse{94, QStringLiteral("Invalid use of Null"), QString()};
const ErrInfo kDivisionByZero{11, QStringLiteral("Division by zero"), QString()};

// Equal units give the line's own rate, unit 0 against unit 0 included; another unit gives the
// converted rate; unit 0 asked of a line in some other unit gives BasRate. The Null test makes the
// same choice, so it looks at the column that would be used. It is made only when a fault handler
// was passed; otherwise a Null reads as 0.
double lineRate(const units::UnitConverter& units, long productId, const LastLine& l, int unitId,
                const RateFault& fault = {})
{
    // A Null rate on the line gives no rate.
    if (fault && (l.unitId == unitId || unitId != 0 ? l.rateNull : l.basRateNull)) {
        fault(kNullUse);
        return 0;
    }
    if (l.unitId == unitId)
        return l.rate;
    if (unitId != 0)
        return convertedRate(units, productId, l.unitId, unitId, l.rate);
    return l.basRate;
}

double landed(const units::UnitConverter& units, long productId, const LastLine& l, int unitId,
              bool zeroWithoutQty = false, const RateFault& fault = {})
{
    // The second discount is where the kind keeps it (a rate stands in the other column).
    const bool inDisc3 = lines::secondDiscountInDisc3(l.docKind);
    const double secondVal = inDisc3 ? l.disc3Val : l.disc2Val;
    const double secondRate = inDisc3 ? l.disc3Rate : l.disc2Rate;
    double qty = 0, value = 0, held = 0;
    // Both discounts are taken of the gross amount and not one after the other: 10 at 100 with 10
    // and 5 per cent leaves 1000 - 100 - 50 = 850.
    const auto byPercent = [&](double q, double rate) {
        qty = q;
        held = rate;
        const double gross = q * rate;
        value = gross - gross * l.disc1Rate / 100 - gross * secondRate / 100;
    };
    // In the line's own unit the discounts are taken as the stored amounts; in another unit they
    // are worked out again by percent.
    if (l.unitId == unitId) {
        qty = l.qty;
        held = l.rate;
        value = l.qty * l.rate - l.disc1Val - secondVal;
    } else if (unitId == 0) {
        byPercent(l.basQty, l.basRate);
    } else {
        // Quantity and rate move in opposite ways, so the gross amount holds: 2 at 120 in a unit
        // of 12 become 24 at 10, and both come to 240.
        byPercent(convertedQty(units, productId, l.unitId, unitId, l.qty),
                  convertedRate(units, productId, l.unitId, unitId, l.rate));
    }
    // A line without quantity has no rate per unit: the rate it was read at
    // stands, or 0 where the caller falls back on other rates.
    if (qty == 0) {
        // The caller that wants 0 expects lines without quantity, so nothing is reported to it.
        if (!zeroWithoutQty && fault)
            fault(kDivisionByZero);
        return zeroWithoutQty ? 0 : held;
    }
    // The document's percentages are each taken of `value`. With 850 for 10 units, 10 discount and
    // 5 tax give 850 - 85 + 42.5 = 807.5, which is 80.75 a unit.
    return (value - value * l.discRate / 100 + value * l.sTaxRate / 100 + value * l.addOthRate / 100
            - value * l.lessOthRate / 100)
           / qty;
}

// The net rate per base unit of a purchase line after its own discounts and
// excise, then the document's discount, tax and other charges. A line in unit
// 0 is taken by its values (its excise amount added), any other by its base
// quantity and rate with the discounts and excise by percent, each on what the
// one before left. The second discount is where the kind keeps it, as in `landed`. A line without quantity has no rate: 0.
double revisedPurchase(const LastLine& l)
{
    const bool inDisc3 = lines::secondDiscountInDisc3(l.docKind);
    double q = 0, a = 0;
    if (l.unitId == 0) {
        q = l.qty;
        // Here the excise is an amount already and is added as it stands; exRate is used only in
        // the other branch.
        a = l.rate * l.qty - l.disc1Val - (inDisc3 ? l.disc3Val : l.disc2Val) + l.exPUnit;
    } else {
        // For 10 at 100 with 10 and 5 off and 12 excise: d1 is 100, d2 is 5 per cent of 900 = 45,
        // e is 12 per cent of 855 = 102.6, so a is 957.6. `landed` would take the 5 per cent of
        // the full 1000.
        q = l.basQty;
        const double x = q * l.basRate;
        const double d1 = x * l.disc1Rate / 100;
        const double d2 = (x - d1) * (inDisc3 ? l.disc3Rate : l.disc2Rate) / 100;
        const double e = (x - d1 - d2) * l.exRate / 100;
        a = x - d1 - d2 + e;
    }
    if (q == 0)
        return 0;
    return (a - a * l.discRate / 100 + a * l.sTaxRate / 100 + a * l.addOthRate / 100 - a * l.lessOthRate / 100) / q;
}

// Holds no placeholder, so it can be put anywhere in a statement. It has to begin with the column
// name, because firstOpeningRows writes a + directly in front of it.
const QString kOpeningKinds = QStringLiteral("DocId IN (84, 85, 98, 99)");

struct OpeningRow {
    int unitId = 0;
    double rate = 0, basRate = 0;
};

double openingRate(const units::UnitConverter& units, long productId, const OpeningRow& r, int unitId)
{
    // Unit 0 takes BasRate even when the row itself is in unit 0, unlike lineRate, which gives the
    // line's own rate there.
    return unitId == 0 ? r.basRate : convertedRate(units, productId, r.unitId, unitId, r.rate);
}

} // namespace

double convertedQty(const units::UnitConverter& units, long productId, int from, int to, double quantity)
{
    return units.qtyOrKeep(productId, from, to, quantity);
}

double convertedRate(const units::UnitConverter& units, long productId, int from, int to, double rate)
{
    // lineRate and landed settle equal units before they call, so this branch is for callers that
    // do not, such as openingRate.
    if (from == to)
        return FmtNum(rate, 0).toDouble();
    // The quantity of `to` in one `from` divides the rate: 120 with a factor of 12 gives 10. A
    // factor of 0 leaves the rate as it was; perAskedUnit gives 0 in that case.
    const double q = convertedQty(units, productId, from, to, 1);
    return q != 0 ? rate / q : rate;
}

namespace {
double productRateWith(db::Connection& mst, const QDate& date, long productId, int unitId, long partyId,
                       int godownId, int rateKind, int companyId, const RateFault& fault);
} // namespace

double productRate(db::Connection& mst, const QDate& date, long productId, int unitId, long partyId, int godownId,
                   int rateKind, int companyId)
{
    // Every caller is told of a row that cannot give a rate; the next
    // source is then asked.
    const auto fault = [](const ErrInfo& e) { showNamedError(QStringLiteral("GetPrdRate"), e); };
    return productRateWith(mst, date, productId, unitId, partyId, godownId, rateKind, companyId, fault);
}

namespace {
double productRateWith(db::Connection& mst, const QDate& date, long productId, int unitId, long partyId,
                       int godownId, int rateKind, int companyId, const RateFault& fault)
{
    // Has to come before the look-ups, since rateColumn would read SalRate for an unknown kind.
    if (rateKind != kPurchase && rateKind != kSale)
        return 0;
    const units::UnitConverter units(mst, companyId, productId);
    const int match = matchUnit(units, productId, unitId);
    double rate = 0;
    // The sources are asked from the most particular to the most general: the party's rate, the
    // godown's, then the general one. Each later one is asked only while the rate is still 0, so a
    // party row at 0 or with a Null rate does not hide a godown row.
    if (partyId >= 1) {
        const auto row = masterRow(mst, QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"),
                                   QStringLiteral("PrdId = ? AND RateType = '2' AND ActId = ? AND NewId = ?"),
                                   {productId, partyId, companyId}, rateKind, date, match);
        if (row)
            rate = perAskedUnit(units, productId, *row, unitId, fault);
    }
    // A godown of 0 or less skips this source, and the general rate is asked next.
    if (rate == 0 && godownId > 0) {
        const auto row = masterRow(mst, QStringLiteral("PrdGdnRate"), QStringLiteral("PGRId"),
                                   QStringLiteral("PrdId = ? AND GdnId = ? AND NewId = ?"),
                                   {productId, godownId, companyId}, rateKind, date, match);
        if (row)
            rate = perAskedUnit(units, productId, *row, unitId, fault);
    }
    if (rate == 0)
        rate = generalRateWith(mst, units, date, productId, unitId, rateKind, companyId, fault);
    return rate;
}
} // namespace

namespace {
// A source of the rate masters, each of its two tries a step of its own: the
// row in the asked unit, else in any unit.
std::optional<MasterRow> masterRowSteps(TrappedSteps& step, db::Connection* mst,
                                        const std::function<const units::UnitConverter&()>& units, const QString& table,
                                        const QString& idColumn, const QString& where, const db::Params& params,
                                        int rateKind, const QDate& date, long productId, int unitId)
{
    // Stays empty when the first try fails as well as when it finds nothing, so the second try is
    // made either way. A row found with a Null rate counts as found and ends the search in this
    // source.
    std::optional<MasterRow> row;
    step([&] {
        // The connection is opened and the units are read inside the step, so a missing file is
        // reported by the step instead of leaving the whole look-up.
        row = masterRowTry(opened(mst), table, idColumn, where, params, rateKind, date,
                           matchUnit(units(), productId, unitId));
    });
    if (!row)
        step([&] { row = masterRowTry(opened(mst), table, idColumn, where, params, rateKind, date, 0); });
    return row;
}

double perAskedUnitStep(TrappedSteps& step, const std::function<const units::UnitConverter&()>& units,
                        long productId, const std::optional<MasterRow>& row, int unitId)
{
    // Remains 0 when there is no row or when the step fails, which sends the caller on to its next
    // source.
    double rate = 0;
    if (row)
        step([&] { rate = perAskedUnit(units(), productId, *row, unitId, [&](const ErrInfo& e) { step.fail(e); }); });
    return rate;
}

// The units of the product, read by the first step that needs them; a step
// whose connection is not there fails as its query would.
class LazyUnits {
public:
    LazyUnits(db::Connection* mst, int companyId, long productId)
        : m_mst(mst), m_companyId(companyId), m_productId(productId)
    {
    }
    const units::UnitConverter& operator()()
    {
        // If reading the units throws, the optional stays empty, so the next step that needs them
        // tries again and reports for itself.
        if (!m_units)
            m_units.emplace(opened(m_mst), m_companyId, m_productId);
        return *m_units;
    }

private:
    db::Connection* m_mst;
    int m_companyId;
    long m_productId;
    std::optional<units::UnitConverter> m_units;
};

double generalRateSteps(TrappedSteps& step, db::Connection* mst, LazyUnits& units, const QDate& date, long productId,
                        int unitId, int rateKind, int companyId)
{
    // std::function copies what it is given; std::ref makes it call the caller's object, so the
    // units read by one source are used again by the next.
    const std::function<const units::UnitConverter&()> u = std::ref(units);
    const auto row = masterRowSteps(step, mst, u, QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"),
                                    QStringLiteral("PrdId = ? AND RateType = '1' AND NewId = ?"),
                                    {productId, companyId}, rateKind, date, productId, unitId);
    return perAskedUnitStep(step, u, productId, row, unitId);
}
} // namespace

// Asks the same sources in the same order as productRateWith, but here a query that fails is
// reported through `step` and counts as a rate of 0, so the later sources are still tried.
double productRate(TrappedSteps& step, db::Connection* mst, const QDate& date, long productId, int unitId,
                   long partyId, int godownId, int rateKind, int companyId)
{
    if (rateKind != kPurchase && rateKind != kSale)
        return 0;
    // Nothing is read yet: the units wait for the first step, so that a failure to read them falls
    // inside one.
    LazyUnits units(mst, companyId, productId);
    const std::function<const units::UnitConverter&()> u = std::ref(units);
    double rate = 0;
    if (partyId >= 1) {
        const auto row = masterRowSteps(step, mst, u, QStringLiteral("PrtyWRate"), QStringLiteral("PrtyWRateId"),
                                        QStringLiteral("PrdId = ? AND RateType = '2' AND ActId = ? AND NewId = ?"),
                                        {productId, partyId, companyId}, rateKind, date, productId, unitId);
        rate = perAskedUnitStep(step, u, productId, row, unitId);
    }
    // Also reached after a failed party look-up, not only after an empty one.
    if (rate == 0 && godownId > 0) {
        const auto row = masterRowSteps(step, mst, u, QStringLiteral("PrdGdnRate"), QStringLiteral("PGRId"),
                                        QStringLiteral("PrdId = ? AND GdnId = ? AND NewId = ?"),
                                        {productId, godownId, companyId}, rateKind, date, productId, unitId);
        rate = perAskedUnitStep(step, u, productId, row, unitId);
    }
    if (rate == 0)
        rate = generalRateSteps(step, mst, units, date, productId, unitId, rateKind, companyId);
    return rate;
}

double generalRate(TrappedSteps& step, db::Connection* mst, const QDate& date, long productId, int unitId,
                   int rateKind, int companyId)
{
    // Gives 0 for an unknown kind without a message; PrdCurRateNo depends on this when its rate
    // kind is neither of the two words.
    if (rateKind != kPurchase && rateKind != kSale)
        return 0;
    LazyUnits units(mst, companyId, productId);
    return generalRateSteps(step, mst, units, date, productId, unitId, rateKind, companyId);
}

double generalRate(db::Connection& mst, const QDate& date, long productId, int unitId, int rateKind, int companyId)
{
    // Checked before the units are read, so an unknown kind costs no query.
    if (rateKind != kPurchase && rateKind != kSale)
        return 0;
    const units::UnitConverter units(mst, companyId, productId);
    // A row that cannot give a rate is shown; the rate is then 0.
    const auto fault = [](const ErrInfo& e) { showNamedError(QStringLiteral("PrdCurRateNo"), e); };
    return generalRateWith(mst, units, date, productId, unitId, rateKind, companyId, fault);
}

namespace {
double latestSaleRate(db::Connection& mst, const QString& where, db::Params params, const QDate& date)
{
    // Goes last because the date test follows `where` in the statement.
    params.push_back(isoDayAfter(date));
    // No unit takes part: the newest row wins in whatever unit it stands, and its rate is returned
    // without conversion.
    const db::Recordset rs = mst.query(QStringLiteral("SELECT SalRate FROM PrtyWRate WHERE %1 AND RateDate < ? "
                                                      "ORDER BY substr(RateDate, 1, 10) DESC, PrtyWRateId DESC LIMIT 1")
                                           .arg(where),
                                       params);
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}
} // namespace

double generalSaleRate(db::Connection& mst, int companyId, long productId, const QDate& date)
{
    return latestSaleRate(mst, QStringLiteral("PrdId = ? AND RateType = '1' AND NewId = ?"), {productId, companyId},
                          date);
}

double partySaleRate(db::Connection& mst, int companyId, long partyId, long productId, const QDate& date)
{
    // A party without a row gives 0; the general rate is not tried here.
    return latestSaleRate(mst, QStringLiteral("PrdId = ? AND RateType = '2' AND ActId = ? AND NewId = ?"),
                          {productId, partyId, companyId}, date);
}

double lastSaleRate(db::Connection& year, int companyId, long productId, const QDate& date)
{
    // Neither the party nor the year (OldId) limits this search, unlike the look-ups built on
    // lineWhere. The rate is that of the line's own unit and is not converted.
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT d.Rate FROM SPDet d JOIN SP s ON s.SPId = d.SpId WHERE d.PrdId = ? AND s.DocId = 7 "
                       "AND s.NewId = ? AND s.DocDate < ? ORDER BY %1 LIMIT 1")
            .arg(kLatestFirst),
        {productId, companyId, isoDayAfter(date)});
    return rs.empty() ? 0 : rs.field(0, 0).toDouble();
}

double lastLineRate(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                    long productId, int unitId, const RateFault& fault)
{
    if (scope.kinds.empty())
        return 0;
    const auto l = lastLine(year, scope, date, productId);
    if (!l)
        return 0;
    // Read only once a line is found, so a product without lines costs nothing on the masters
    // file.
    const units::UnitConverter units(mst, scope.companyId, productId);
    return lineRate(units, productId, *l, unitId, fault);
}

double landedRate(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                  long productId, int unitId, const RateFault& fault)
{
    if (scope.kinds.empty())
        return 0;
    const auto l = lastLine(year, scope, date, productId);
    if (!l)
        return 0;
    const units::UnitConverter units(mst, scope.companyId, productId);
    // The `false` keeps the rate the line was read at when it has no quantity, after the fault has
    // been told.
    return landed(units, productId, *l, unitId, false, fault);
}

double openingStockRate(db::Connection& year, db::Connection& mst, int companyId, int yearId, long productId,
                        int unitId, const RateFault& fault)
{
    // The row with the lowest OpStkId stands for the product's opening stock, the same choice
    // firstOpeningRows makes for many products.
    const db::Recordset rs = year.query(QStringLiteral("SELECT UnitId, Rate, BasRate FROM OpStk WHERE PrdId = ? "
                                                       "AND NewId = ? AND OldId = ? AND %1 ORDER BY OpStkId LIMIT 1")
                                            .arg(kOpeningKinds),
                                        {productId, companyId, yearId});
    if (rs.empty())
        return 0;
    // A Null rate on the row gives no rate.
    if (fault && rs.field(0, unitId == 0 ? 2 : 1).isNull()) {
        fault(kNullUse);
        return 0;
    }
    // Both rates are carried along, because openingRate picks between them by the asked unit.
    const OpeningRow r{static_cast<int>(rs.field(0, 0).toInt()), rs.field(0, 1).toDouble(), rs.field(0, 2).toDouble()};
    const units::UnitConverter units(mst, companyId, productId);
    return openingRate(units, productId, r, unitId);
}

std::unordered_map<long, double> lastLineRates(db::Connection& year, db::Connection& mst, const LineScope& scope,
                                               const QDate& date, const UnitOf& unitOf)
{
    std::unordered_map<long, double> out;
    const auto lines = lastLines(year, scope, date, unitOf);
    if (lines.empty())
        return out;
    // Built for the whole company and not for a product list, since the lines may cover very many
    // products.
    const units::UnitConverter units(mst, scope.companyId);
    // No fault handler is passed, so a Null rate is not reported and comes out as 0. Products
    // without a line have no entry in the result.
    for (const auto& [product, l] : lines)
        out.emplace(product, lineRate(units, product, l, unitOf.at(product)));
    return out;
}

std::unordered_map<long, double> landedRates(db::Connection& year, db::Connection& mst, const LineScope& scope,
                                             const QDate& date, const UnitOf& unitOf, bool zeroWithoutQty)
{
    std::unordered_map<long, double> out;
    const auto lines = lastLines(year, scope, date, unitOf);
    if (lines.empty())
        return out;
    const units::UnitConverter units(mst, scope.companyId);
    // A line without quantity still gets an entry: 0 with zeroWithoutQty, otherwise the rate it
    // was read at.
    for (const auto& [product, l] : lines)
        out.emplace(product, landed(units, product, l, unitOf.at(product), zeroWithoutQty));
    return out;
}

std::unordered_map<long, double> netLastLineRates(db::Connection& year, db::Connection& mst, const LineScope& scope,
                                                  const QDate& date, const UnitOf& unitOf)
{
    std::unordered_map<long, double> out;
    if (unitOf.empty() || scope.kinds.empty())
        return out;
    db::Params params;
    QString where = lineWhere(scope, date, params);
    where += productFilter(QStringLiteral("d.PrdId"), unitOf, params);
    // The lines are gathered first and converted afterwards, so the units are read only when at
    // least one line was found.
    struct Net {
        int unitId;
        LineRateValues v;
    };
    std::unordered_map<long, Net> lines;
    // The product and the unit stand in front of the eight rate columns, so lineRateValues starts
    // at 2.
    year.forEach(QStringLiteral("SELECT * FROM (SELECT d.PrdId, d.UnitId, %1, row_number() OVER (PARTITION BY d.PrdId "
                                "ORDER BY %2) AS rn FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE %3) WHERE rn = 1")
                     .arg(lineRateColumns(QStringLiteral("s"), QStringLiteral("d")), kLatestFirst, where),
                 params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     const long product = static_cast<long>(r[0].toInt());
                     if (unitOf.count(product))
                         lines.emplace(product, Net{static_cast<int>(r[1].toInt()), lineRateValues(r, 2)});
                     return true;
                 });
    if (lines.empty())
        return out;
    const units::UnitConverter units(mst, scope.companyId);
    for (const auto& [product, l] : lines) {
        // netRate would return the undivided amount for such a line, so it is given 0 before that.
        if (l.v.qty == 0) {
            out.emplace(product, 0.0);
            continue;
        }
        const double perLineUnit = netRate(l.v);
        const int asked = unitOf.at(product);
        // A line in the first unit needs no conversion when unit 0 is asked, because matchUnit
        // turns the 0 into the first unit. Otherwise a net rate of 240 with a factor of 12 becomes
        // 20.
        const double n = l.unitId == matchUnit(units, product, asked)
                             ? 1.0
                             : convertedQty(units, product, l.unitId, asked, 1);
        // With a factor of 0 the net rate stays per line unit.
        out.emplace(product, n == 0 ? perLineUnit : perLineUnit / n);
    }
    return out;
}

ByGodown lastLineRatesByGodown(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                               const UnitOf& unitOf)
{
    // The `true` asks for rates only: lineRate reads no discounts or charges, so they are left out
    // of the query.
    const auto lines = lastLinesByGodown(year, scope, date, unitOf, true);
    ByGodown out(lines.size());
    if (lines.empty())
        return out;
    const units::UnitConverter units(mst, scope.companyId);
    // A product has one entry for each godown it has a line in, so the key is the pair.
    for (const auto& [product, godown, l] : lines)
        out[godownPair(product, godown)] = lineRate(units, product, l, unitOf.at(product));
    return out;
}

ByGodown landedRatesByGodown(db::Connection& year, db::Connection& mst, const LineScope& scope, const QDate& date,
                             const UnitOf& unitOf, bool zeroWithoutQty)
{
    // Read with all columns, since `landed` needs the discounts and the document's percentages.
    const auto lines = lastLinesByGodown(year, scope, date, unitOf);
    ByGodown out(lines.size());
    if (lines.empty())
        return out;
    const units::UnitConverter units(mst, scope.companyId);
    for (const auto& [product, godown, l] : lines)
        out[godownPair(product, godown)] = landed(units, product, l, unitOf.at(product), zeroWithoutQty);
    return out;
}

std::unordered_map<long, double> revisedPurchaseRates(db::Connection& year, const LineScope& scope, const QDate& date,
                                                      const UnitOf& unitOf)
{
    std::unordered_map<long, double> out;
    // Only the ids in unitOf matter: revisedPurchase answers per base unit whatever unit is named,
    // so no converter is built.
    for (const auto& [product, l] : lastLines(year, scope, date, unitOf))
        out.emplace(product, revisedPurchase(l));
    return out;
}

ByGodown revisedPurchaseRatesByGodown(db::Connection& year, const LineScope& scope, const QDate& date,
                                      const UnitOf& unitOf)
{
    // A godown in the scope has no effect, as lastLinesByGodown clears it; the caller picks its
    // godown from the result.
    const auto lines = lastLinesByGodown(year, scope, date, unitOf);
    ByGodown out(lines.size());
    for (const auto& [product, godown, l] : lines)
        out[godownPair(product, godown)] = revisedPurchase(l);
    return out;
}

std::unordered_map<long, double> generalRates(db::Connection& mst, int companyId, const QDate& date, int rateKind,
                                              const UnitOf& unitOf)
{
    std::unordered_map<long, double> out;
    if (unitOf.empty() || (rateKind != kPurchase && rateKind != kSale))
        return out;
    const units::UnitConverter units(mst, companyId);
    // The latest row of each product in each unit; here the asked unit's row
    // is taken, else the latest of them.
    struct Pick {
        // `latest` is set with the first row that arrives, so a product in `picks` has at least
        // that one.
        std::optional<MasterRow> matched, latest;
    };
    std::unordered_map<long, Pick> picks;
    // Company and day fill the two placeholders of the inner query; the filter's own comes after
    // them, which is why its text stands at the end of the where.
    db::Params params{companyId, isoDayAfter(date)};
    const QString filter = productFilter(QStringLiteral("PrdId"), unitOf, params);
    // One row comes back for each product and unit, so the choice between units is made below from
    // few rows.
    mst.forEach(
        QStringLiteral("SELECT PrdId, UnitId, r, day, id FROM (SELECT PrdId, UnitId, %1 AS r, substr(RateDate, 1, 10) "
                       "AS day, PrtyWRateId AS id, row_number() OVER (PARTITION BY PrdId, UnitId ORDER BY "
                       "substr(RateDate, 1, 10) DESC, PrtyWRateId DESC) AS rn FROM PrtyWRate WHERE NewId = ? AND "
                       "RateType = '1' AND RateDate < ?%2) WHERE rn = 1")
            .arg(QLatin1String(rateColumn(rateKind)), filter),
        params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            const long product = static_cast<long>(r[0].toInt());
            const auto it = unitOf.find(product);
            if (it == unitOf.end())
                return true;
            const MasterRow row{static_cast<int>(r[1].toInt()), r[2].toDouble(), r[3].toString(), r[4].toInt()};
            Pick& p = picks[product];
            if (row.unitId == matchUnit(units, product, it->second))
                p.matched = row;
            // Compares the day first and then the id, as the ORDER BY does. With unit 1 of the 3rd
            // and unit 2 of the 9th, asking unit 1 takes the older matched row, and asking unit 5
            // takes that of the 9th and converts it.
            if (!p.latest || std::tie(row.day, row.id) > std::tie(p.latest->day, p.latest->id))
                p.latest = row;
            return true;
        });
    // A matched row is used even when its rate is 0; the latest row of another unit does not step
    // in. masterRow behaves the same way for one product.
    for (const auto& [product, p] : picks)
        out.emplace(product, perAskedUnit(units, product, p.matched ? *p.matched : *p.latest, unitOf.at(product)));
    return out;
}

namespace {

// The first opening-stock row (lowest OpStkId) of each product of `unitOf`.
std::unordered_map<long, OpeningRow> firstOpeningRows(db::Connection& year, int companyId, int yearId,
                                                      const UnitOf& unitOf)
{
    std::unordered_map<long, OpeningRow> rows;
    std::unordered_map<long, qint64> firstId;
    db::Params params{companyId, yearId};
    const QString filter = productFilter(QStringLiteral("PrdId"), unitOf, params);
    // A few named products are found through the product index; the other
    // terms are only tested (the "+"), not used to walk the rows: a year
    // file's opening rows are nearly all of its company and year, which are
    // read faster in one pass over the table than through their index.
    const QString plus = QStringLiteral("+");
    // The lowest id is kept per product as the rows come: no sort of the rows.
    year.scan(QStringLiteral("SELECT OpStkId, PrdId, UnitId, Rate, BasRate FROM OpStk "
                                "WHERE %3NewId = ? AND %3OldId = ? AND %3%1%2")
                     .arg(kOpeningKinds, filter, plus),
                 params, [&](const db::Connection::RowView& r) {
                     const long product = static_cast<long>(r.integer(1));
                     // Needed when the filter is empty, and it keeps the later unitOf.at from
                     // throwing.
                     if (!unitOf.count(product))
                         return true;
                     const qint64 id = r.integer(0);
                     // The first row of a product goes in at once and a later one replaces it only
                     // with a lower id: 40, then 12, then 30 leaves the row of 12.
                     auto [it, added] = firstId.try_emplace(product, id);
                     if (added || id < it->second) {
                         it->second = id;
                         rows[product] = OpeningRow{static_cast<int>(r.integer(2)), r.real(3), r.real(4)};
                     }
                     return true;
                 });
    return rows;
}

} // namespace

std::unordered_map<long, double> openingStockRates(db::Connection& year, db::Connection& mst, int companyId,
                                                   int yearId, const UnitOf& unitOf)
{
    std::unordered_map<long, double> out;
    if (unitOf.empty())
        return out;
    const auto rows = firstOpeningRows(year, companyId, yearId, unitOf);
    if (rows.empty())
        return out;
    // Only the conversions of the products found are read.
    std::vector<long> found;
    found.reserve(rows.size());
    for (const auto& [product, r] : rows)
        found.push_back(product);
    const units::UnitConverter units(mst, companyId, found);
    for (const auto& [product, r] : rows)
        out.emplace(product, openingRate(units, product, r, unitOf.at(product)));
    return out;
}

// For a caller that already holds a converter, so the conversions are not read again. The
// converter has to cover the company and the products asked.
std::unordered_map<long, double> openingStockRates(db::Connection& year, const units::UnitConverter& units,
                                                   int companyId, int yearId, const UnitOf& unitOf)
{
    std::unordered_map<long, double> out;
    if (unitOf.empty())
        return out;
    for (const auto& [product, r] : firstOpeningRows(year, companyId, yearId, unitOf))
        out.emplace(product, openingRate(units, product, r, unitOf.at(product)));
    return out;
}

} // namespace vv::services::rates

namespace vv {

using namespace services::rates;

namespace {
// Fetched from the context on each call and not kept, so a change of the working year or company
// is followed.
db::Connection& yearFile() { return services::opened(ctx().gCnYear.get()); }
db::Connection& mastersFile() { return services::opened(ctx().gCnMst.get()); }

// One failure anywhere in `f` ends the call with a message and 0. Routines that should go on to
// another source after a failure use TrappedSteps instead.
template <typename F>
double trapped(const char* label, F&& f)
{
    try {
        return f();
    } catch (...) {
        showNamedError(QString::fromLatin1(label), services::describeCurrentError());
        return 0;
    }
}

// A routine's message for a step that fails: its label, number and description.
TrappedSteps::Report routineSays(const char* label)
{
    // The label is copied into the lambda as a QString, so the report does not depend on the
    // pointer it was given.
    return [name = QString::fromLatin1(label)](const ErrInfo& e) { showNamedError(name, e); };
}
} // namespace

double GetPrdRate(db::Connection* cnMst, const QDate& date, long productId, int unitId, long partyId, int godownId,
                  long rateKind, int companyId, int lastSaleFlag)
{
    // The flag skips the rate masters altogether: the unit, godown, rate kind and company passed
    // in are not used, and the sale is looked up in the working year file.
    if (lastSaleFlag == 1)
        return GetLstSalRate(ctx().gCnYear.get(), date, productId, partyId);
    // Each query, and each row that cannot give a rate, is a step that says
    // so; the next one is asked.
    TrappedSteps step(routineSays("GetPrdRate"), &services::describeCurrentError);
    return productRate(step, cnMst, date, productId, unitId, partyId, godownId, static_cast<int>(rateKind), companyId);
}

double PrdCurRateNo(db::Connection* cn, int companyId, int yearId, const QDate& date, long productId,
                    const QString& kinds, const QString& source, const QString& rateKind, int godownId, int locationId,
                    int unitId)
{
    // Spaces and letter case are evened out first, so " mst " is accepted as MST.
    const QString src = source.trimmed().toUpper();
    if (src != QLatin1String("TNS") && src != QLatin1String("MST")) {
        ui::MsgBox(QStringLiteral("Enter parameters properly."), ui::vbInformation, QStringLiteral("Validation Message"));
        return 0;
    }
    // `cn` serves two purposes: with MST it is the masters file, with TNS the year file, and the
    // masters file then comes from the context.
    TrappedSteps step(routineSays("PrdCurRateNo"), &services::describeCurrentError);
    if (src == QLatin1String("MST")) {
        const QString k = rateKind.trimmed().toUpper();
        // Any other word gives kind 0, which generalRate answers with 0.
        const int kind = k == QLatin1String("PUR") ? kPurchase : k == QLatin1String("SAL") ? kSale : 0;
        return generalRate(step, cn, date, productId, unitId, kind, companyId);
    }
    double rate = 0;
    step([&] {
        std::vector<int> ids;
        for (long id : services::parseIdList(kinds))
            ids.push_back(static_cast<int>(id));
        // The scope is filled by position: company, year, kinds, godown, location. A Null rate is
        // handed to step.fail, so it is reported under the same label as a failed query.
        rate = lastLineRate(services::opened(cn), mastersFile(), {companyId, yearId, ids, godownId, locationId}, date,
                            productId, unitId, [&](const ErrInfo& e) { step.fail(e); });
    });
    return rate;
}

double GetGenSalRate(long productId, const QDate& date, int /*companyId*/, db::Connection* cnMst)
{
    // The company is the working context's; the one passed in is ignored.
    return trapped("GetGenSalRate",
                   [&] { return generalSaleRate(services::opened(cnMst), ctx().gNewId, productId, date); });
}

double GetPrtySalRate(long partyId, long productId, const QDate& date, int /*companyId*/, db::Connection* cnMst)
{
    // As in GetGenSalRate, the company comes from the context and not from the argument.
    return trapped("GetPrtySalRate",
                   [&] { return partySaleRate(services::opened(cnMst), ctx().gNewId, partyId, productId, date); });
}

double GetLstSalRate(db::Connection* cn, const QDate& date, long productId, long /*partyId*/)
{
    try {
        // The party is ignored, so the newest sale to anyone is what counts.
        return lastSaleRate(services::opened(cn), ctx().gNewId, productId, date);
    } catch (...) {
        const ErrInfo e = services::describeCurrentError();
        ui::MsgBox(QStringLiteral("Getting sal rate: ") + e.description + QStringLiteral(" ")
                       + QString::number(e.number) + QStringLiteral(" ") + e.source,
                   ui::vbExclamation, QStringLiteral("Informative message"));
        return 0;
    }
}

double GetOpStkRate(int companyId, int yearId, long productId, int unitId)
{
    TrappedSteps step(routineSays("GetOpStkRate"), &services::describeCurrentError);
    double rate = 0;
    step([&] {
        // The whole look-up is one step: if any part of it throws, the rate keeps its 0 and
        // nothing else is tried.
        rate = openingStockRate(yearFile(), mastersFile(), companyId, yearId, productId, unitId,
                                [&](const ErrInfo& e) { step.fail(e); });
    });
    return rate;
}

double LstRvsRate(const QDate& date, long productId, const QString& kinds, int godownId, int locationId, int unitId)
{
    TrappedSteps step(routineSays("LstRvsRate"), &services::describeCurrentError);
    double rate = 0;
    step([&] {
        std::vector<int> ids;
        for (long id : services::parseIdList(kinds))
            ids.push_back(static_cast<int>(id));
        // Company and year come from the working context, the kinds and places from the caller.
        const LineScope scope{ctx().gNewId, ctx().gYearId, ids, godownId, locationId};
        // A line without quantity is reported through step.fail, and the rate it was read at is
        // still returned.
        rate = landedRate(yearFile(), mastersFile(), scope, date, productId, unitId,
                          [&](const ErrInfo& e) { step.fail(e); });
    });
    return rate;
}

} // namespace vv
