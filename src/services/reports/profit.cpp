/*
 * Builds the PrdPrft rows of the products in the requested sub-groups, either from opening stock,
 * purchases and sales, or from sales alone set against a cost rate. The products are first
 * gathered in a map sorted by id, then given their opening quantities and rates. One scan of the
 * document lines, sorted by product and date, is then merged with that map while ProfitWriter
 * carries the running balance. Both orders must stay ascending by product id, and a product's
 * opening must come before its lines.
 */
#include "services/reports/profit.h"

#include "common/doctypes.h"
#include "services/rates/rates.h"
#include "services/reports/accountnames.h"
#include "services/reports/rowbatch.h"
#include "services/servicecommon.h"
#include "services/valuation/valuation.h"

#include <limits>
#include <map>
#include <unordered_map>

namespace vv::reports {

namespace st = services::stock;
namespace rates = services::rates;

namespace {

// All writes an opening row plus PURC and SALE lines with signed values; Sale writes SALE lines
// only and puts the cost rate in the Profit column.
enum class Method { All, Sale };

// Up to this many products are named to the line statement; more are read
// in one pass and the others skipped.
constexpr size_t kNamedProducts = 1000;

// Filled in stages: readProducts sets the texts, prepareProducts the opening and rate,
// readOpeningRows the last two ids. It no longer changes once the line scan starts.
struct Product {
    QString name, subGroup, mainGroup, unitName;
    double opening = 0;      // q0, first unit
    double openingRate = 0;  // All: r0; Sale: the cost rate c
    // Set for Method::All only, where the opening row carries them as its DocId and DocUnitId.
    qint64 opDocId = 0, opUnitId = 0;
};

using Products = std::map<long, Product>;  // by id: the line statement's order

Products readProducts(db::Connection& mst, const ProfitRequest& r)
{
    Products out;
    // The left joins keep a product whose group, main group or unit row is missing. The sub-group
    // ids travel as one JSON parameter, so the statement text is the same for a list of any
    // length.
    mst.scan(QStringLiteral("SELECT p.PrdId, p.PrdName, g.PrdGrpName, m.PrdGrpMnName, u.UnitSName FROM PrdMst p "
                            "LEFT JOIN PrdGrpMst g ON g.PrdGrpId = p.PrdGrpId "
                            "LEFT JOIN PrdGrpMn m ON m.PrdGrpMnId = g.PrdGrpMnId "
                            "LEFT JOIN UnitMst u ON u.UnitId = p.PrdUnit1Id "
                            "WHERE p.NewId = ? AND p.PrdGrpId IN (SELECT value FROM json_each(?))"),
             {r.companyId, services::idList(r.subGroups)}, [&](const db::Connection::RowView& row) {
                 const long id = static_cast<long>(row.integer(0));
                 // Ids of 0 or less are dropped; buildProfit relies on this when it starts with
                 // currentId 0 for "no product yet".
                 if (id <= 0)
                     return true;
                 Product& x = out[id];
                 x.name = row.text(1).trimmed().toUpper();
                 x.subGroup = row.text(2).trimmed().toUpper();
                 x.mainGroup = row.text(3).trimmed().toUpper();
                 x.unitName = row.text(4);
                 return true;
             });
    return out;
}

// Ids come out ascending, as the map holds them.
std::vector<long> idsOf(const Products& products)
{
    std::vector<long> ids;
    ids.reserve(products.size());
    for (const auto& [id, x] : products)
        ids.push_back(id);
    return ids;
}

// The kind and unit of each product's first opening-stock row (lowest
// OpStkId), kept as the rows come.
void readOpeningRows(db::Connection& year, int companyId, Products& products)
{
    std::unordered_map<long, qint64> firstId;
    // There is no ORDER BY, so the lowest id is found by comparing: for rows 9, 4 and 7 of one
    // product, 9 is taken, 4 replaces it and 7 changes nothing.
    year.scan(QStringLiteral("SELECT OpStkId, PrdId, DocId, UnitId FROM OpStk WHERE NewId = ?"), {companyId},
              [&](const db::Connection::RowView& row) {
                  const auto it = products.find(static_cast<long>(row.integer(1)));
                  if (it == products.end())
                      return true;
                  const qint64 id = row.integer(0);
                  auto [first, added] = firstId.try_emplace(it->first, id);
                  if (added || id < first->second) {
                      first->second = id;
                      it->second.opDocId = row.integer(2);
                      it->second.opUnitId = row.integer(3);
                  }
                  return true;
              });
}

// Openings (q0), and the rate each product's rows are valued at: the opening
// rate r0 of "All Transactions" (only where there is an opening) or the cost
// rate of "Profit as per Sales", both in the first unit, both falling back on
// the opening-stock rate when their source gives 0.
void prepareProducts(db::Connection& year, db::Connection& mst, const st::KindLists& kinds, const ProfitRequest& r,
                     Method method, Products& products)
{
    // A product for which no position comes back keeps its opening of 0.
    const std::vector<long> ids = idsOf(products);
    const st::StockScope scope{r.companyId, r.yearId, 0, 0, 0, 0};
    for (const auto& [id, q] : st::positions(year, mst, scope, kinds, services::PosKind::Opening, r.from, 0, ids))
        if (auto it = products.find(id); it != products.end())
            it->second.opening = q;

    rates::UnitOf unitOf;
    // Under All a product without an opening gets no opening row, so its rate is never used and is
    // not looked up.
    for (const auto& [id, x] : products)
        if (method == Method::Sale || x.opening != 0)
            unitOf.emplace(id, 0);
    // Leaving here also skips readOpeningRows, which loses nothing: under All it means that no
    // product has an opening.
    if (unitOf.empty())
        return;

    const rates::LineScope purchases{r.companyId, r.yearId,
                                     st::KindLists::parse(services::valuation::kPurchaseKinds, QString()).in, 0, 0};
    std::unordered_map<long, double> found;
    if (method == Method::All) {
        // From the year's first day the opening stock is the opening; later,
        // the latest purchase up to the start date.
        if (r.from != r.yearFrom)
            found = rates::lastLineRates(year, mst, purchases, r.from, unitOf);
    } else {
        // One cost rate per product, taken as of the period's end, serves all its sales in the
        // period, early ones included.
        switch (r.basis) {
        case CostBasis::LastPurchase: found = rates::lastLineRates(year, mst, purchases, r.to, unitOf); break;
        case CostBasis::MasterPurchase:
            found = rates::generalRates(mst, r.companyId, r.to, rates::kPurchase, unitOf);
            break;
        case CostBasis::RevisedPurchase: found = rates::netLastLineRates(year, mst, purchases, r.to, unitOf); break;
        }
    }
    const auto stockRates = rates::openingStockRates(year, mst, r.companyId, r.yearId, unitOf);
    for (const auto& [id, unit] : unitOf) {
        // at() cannot throw here, since unitOf was filled from the keys of this same map.
        Product& x = products.at(id);
        const auto f = found.find(id);
        x.openingRate = f != found.end() ? f->second : 0.0;
        // A rate of 0 counts as not found: 0 from the source and 12.5 from the opening stock gives
        // 12.5. With neither, the rate stays 0 and the rows are still written.
        if (x.openingRate == 0) {
            const auto s = stockRates.find(id);
            x.openingRate = s != stockRates.end() ? s->second : 0.0;
        }
    }
    if (method == Method::All)
        readOpeningRows(year, r.companyId, products);
}

// Positions in the SELECT list of lineStatement; change both together.
enum Col { cPrd, cDate, cPrefix, cNo, cParty, cKind, cUnit, cBasQty, cBasRate, cEntry };

QString lineStatement(const ProfitRequest& r, const Products& products, db::Params& params)
{
    // A few named products are read through their lines' product index (the
    // lines drive the join), so the time follows their lines, not the year's.
    const bool named = products.size() <= kNamedProducts;
    // SQLite keeps the written table order for a CROSS JOIN, which is what makes SF2 drive the
    // join; a plain JOIN would let the planner turn it round.
    QString sql = QStringLiteral("SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, SF1.DocId, "
                                 "SF2.UnitId, SF2.BasQty, SF2.BasRate, SF1.SF1Id ")
                  + (named ? QStringLiteral("FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id ")
                           : QStringLiteral("FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "))
                  + QStringLiteral("WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND SF1.DocDate < ? "
                                   "AND SF1.DocId <> 147");
    params = {r.companyId, r.yearId, services::isoDay(r.from), services::isoDayAfter(r.to)};
    // The id list is the last placeholder, so it is added after the four common values. Without
    // it, at 1001 products or more, lines of other products come through too and buildProfit
    // passes over them.
    if (named) {
        sql += QStringLiteral(" AND SF2.PrdId IN (SELECT value FROM json_each(?))");
        params.push_back(services::idList(idsOf(products)));
    }
    // PrdId first matches the order of the product map, which the merge in buildProfit needs. The
    // remaining keys fix the order in which the running balance moves.
    return sql + QStringLiteral(" ORDER BY SF2.PrdId, SF1.DocDate, SF1.SF1Id, SF2.rowid");
}

// The direction of each kind: +1 in, -1 out, 0 none.
class Directions {
public:
    explicit Directions(const st::KindLists& kinds)
    {
        for (int k : kinds.out)
            m_sign[k] = -1;
        // Entered after the out kinds, so a kind in both lists counts as in.
        for (int k : kinds.in)
            m_sign[k] = 1;
    }
    int of(int kind) const
    {
        const auto it = m_sign.find(kind);
        return it == m_sign.end() ? 0 : it->second;
    }

private:
    std::unordered_map<int, int> m_sign;
};

// Holds the balance of one product at a time: call opening() once per product, then line() for
// each of its lines, and flush() after the last product.
class ProfitWriter {
public:
    ProfitWriter(RunWriter& w, const ProfitRequest& r, Method method, const st::KindLists& kinds,
                 const AccountNames& names)
        : m_w(w), m_method(method), m_dir(kinds), m_names(names),
          m_rows(w,
                 QStringLiteral("INSERT INTO PrdPrft (PrdPrftId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, "
                                "DocNo, DocType, PartyName, OpQty, ClStk, RctQty, IsuQty, Rate, Profit, TrnId, DocId, "
                                "MdlId, DocUnitId, Unit) VALUES "),
                 QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"), 21),
          m_from(r.from.toString(Qt::ISODate))
    {
    }

    void opening(long id, const Product& x)
    {
        // Set before the early return, so the balance is reset for each product even when no
        // opening row is written; otherwise it would run on from the product before.
        m_balance = x.opening;
        if (m_method != Method::All || x.opening == 0)
            return;
        // Opening stock counts as money spent: 10 at a rate of 5 gives a Profit of -50. The TrnId
        // is -1, as no document stands behind the row.
        write(id, x, m_from, QString(), QStringLiteral("OPST"), QStringLiteral("Opening Stock"), x.opening, 0, 0,
              x.openingRate, -(x.opening * x.openingRate), -1, x.opDocId, x.opUnitId);
    }

    void line(long id, const Product& x, const db::Connection::RowView& l)
    {
        const int kind = static_cast<int>(l.integer(cKind));
        const QString type = GetDocType(kind);
        const bool sale = type == QLatin1String("SALE");
        // Lines of other types leave before the balance is touched, so ClStk moves only with rows
        // that are written.
        if (!sale && (m_method == Method::Sale || type != QLatin1String("PURC")))
            return;
        const double qty = l.real(cBasQty), rate = l.real(cBasRate);
        double rct = 0, isu = 0, profit = 0;
        if (m_method == Method::Sale) {
            // Sales always lower the balance here, whatever the kind lists say: from 100, a sale
            // of 30 leaves 70. The quantity goes into both RctQty and IsuQty.
            m_balance -= qty;
            rct = isu = qty;
            // The cost rate per first unit, not an amount; the line's own rate goes into Rate.
            profit = x.openingRate;
        } else if (const int dir = m_dir.of(kind); dir != 0) {
            m_balance += dir * qty;
            (dir > 0 ? rct : isu) = qty;
            // Goods in cost money and goods out earn it: 10 bought at 5 gives -50, 4 sold at 8
            // gives 32. A kind with no direction is still written, with zero quantities and profit
            // and an unchanged balance.
            profit = dir * -1 * qty * rate;
        }
        const QString docNo = l.text(cPrefix) + QLatin1Char(' ') + l.text(cNo);
        // Cutting the date to ten characters drops any time part, giving the same form as the ISO
        // date of the opening row.
        write(id, x, l.text(cDate).left(10), docNo, type, m_names(l.integer(cParty)), m_balance, rct, isu, rate,
              profit, l.integer(cEntry), kind, l.integer(cUnit));
    }

    void flush() { m_rows.flush(); }

private:
    void write(long id, const Product& x, const QString& date, const QString& docNo, const QString& type,
               const QString& party, double cl, double rct, double isu, double rate, double profit, qint64 entry,
               qint64 kind, qint64 unit)
    {
        // The values must follow the 21 columns named in the constructor. OpQty repeats the
        // product's opening on each of its rows, and the order number is drawn as the row is
        // added, so rows are numbered in the order of the calls.
        m_rows.add({m_w.runId(), m_w.nextOrder(), static_cast<qint64>(id), x.name, x.subGroup, x.mainGroup, date,
                    docNo, type, party, x.opening, cl, rct, isu, rate, profit, entry, kind, 0, unit, x.unitName});
    }

    RunWriter& m_w;
    Method m_method;
    Directions m_dir;
    const AccountNames& m_names;
    RowBatch m_rows;
    QString m_from;
    double m_balance = 0;
};

ProfitResult buildProfit(db::Connection& year, db::Connection& mst, db::Connection& work, const st::KindLists& kinds,
                         const ProfitRequest& r, Method method, qint64 previousRun, const Progress& progress)
{
    Products products;
    // Without sub-groups or matching products the run is still replaced, leaving a new run without
    // rows.
    if (!r.subGroups.empty()) {
        products = readProducts(mst, r);
        if (!products.empty())
            prepareProducts(year, mst, kinds, r, method, products);
    }
    const AccountNames names(mst);

    ProfitResult out;
    out.runId = replaceRun(
        work, kPrdPrft, previousRun,
        [&](RunWriter& w) {
            if (products.empty())
                return;
            ProfitWriter pw(w, r, method, kinds, names);
            // Progress counts products, moving as each one is opened rather than when its lines
            // are done.
            w.step(QStringLiteral("Processing"), static_cast<qint64>(products.size()));
            // Each product's opening, then its lines; products without a
            // line still get their opening.
            auto next = products.begin();
            // Opens each product up to and including `id` that is still waiting. With products 3,
            // 5 and 9 and a first line of product 5, it opens 3 and 5; 9 waits for its own line or
            // the final call.
            const auto openUpTo = [&](long id) {
                while (next != products.end() && next->first <= id) {
                    pw.opening(next->first, next->second);
                    ++next;
                    w.advance();
                }
            };
            db::Params params;
            const QString sql = lineStatement(r, products, params);
            const Product* current = nullptr;
            long currentId = 0;
            year.scan(sql, params, [&](const db::Connection::RowView& l) {
                const long id = static_cast<long>(l.integer(cPrd));
                // The lookup runs once per change of product, since the lines arrive grouped. The
                // pointer stays valid because the map is not altered during the scan.
                if (id != currentId) {
                    openUpTo(id);
                    const auto it = products.find(id);
                    current = it == products.end() ? nullptr : &it->second;
                    currentId = id;
                }
                if (current)
                    pw.line(id, *current, l);
                return true;
            });
            // The largest possible id opens the products that come after the last line's product,
            // or all of them when the period has no lines.
            openUpTo(std::numeric_limits<long>::max());
            // Must come before rowsWritten is read, as the last rows may still be waiting in the
            // batch.
            pw.flush();
            out.rows = w.rowsWritten();
        },
        progress);
    return out;
}

} // namespace

// Values the opening row at the rate before the period, while purchases and sales keep their own
// line rates.
ProfitResult FillPrftAll(db::Connection& year, db::Connection& mst, db::Connection& work, const st::KindLists& kinds,
                         const ProfitRequest& r, qint64 previousRun, const Progress& progress)
{
    return buildProfit(year, mst, work, kinds, r, Method::All, previousRun, progress);
}

// Unlike FillPrftAll, this follows the request's cost basis and writes no opening rows, so a
// product without sales leaves no row.
ProfitResult FillPrftSale(db::Connection& year, db::Connection& mst, db::Connection& work, const st::KindLists& kinds,
                          const ProfitRequest& r, qint64 previousRun, const Progress& progress)
{
    return buildProfit(year, mst, work, kinds, r, Method::Sale, previousRun, progress);
}

} // namespace vv::reports
