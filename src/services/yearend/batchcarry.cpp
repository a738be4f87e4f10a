// The batch-wise carry into the next year's file.

#include "services/yearend/batchcarry.h"

#include "common/context.h"
#include "platform/db/cachesize.h"
#include "platform/db/nextid.h"
#include "services/batches/batches.h"
#include "services/batches/rebuild.h"
#include "services/reports/rowbatch.h"
#include "services/units/units.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <map>
#include <unordered_map>
#include <unordered_set>

namespace vv::yearend {

namespace {

namespace bat = services::batches;
namespace val = services::valuation;

// The expiry as the opening-stock entry writes it into OpStk.PrdExt2.
QString expiryText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MMM/yyyy")) : QString(); }
// An expiry that did not parse gives an empty text, so two batches of one product and number whose
// expiries are both unreadable get the same key.
QString isoOf(const QDate& d) { return d.isValid() ? d.toString(Qt::ISODate) : QString(); }
// Makes identities ignore case and outer spaces: " ab1 " and "AB1" are the same batch number in
// the keys below. The stored number itself is never changed by this.
QString numberKey(const QString& no) { return no.trimmed().toUpper(); }

// One PrdEnt row of the open year for a product that is carried. The expiry is held twice: parsed
// for the keys, and as read for writing back when it cannot be parsed.
struct Batch {
    long id = 0;
    long productId = 0;
    QString number;   // as stored
    QString rawExpiry;
    QDate expiry;
};

// What the carry needs of a batch-controlled product. The unit is 0 when the master has none; it
// is written as the unit of the carried quantities and rates.
struct Product {
    int unit = 0;  // the first unit
};

// A batch's latest receipt in a godown up to the last day, as batchRate takes
// it (latest day, then the higher rates first): the rates per base unit.
struct BatchRates {
    // Zero stands for no rate, and is also what a balance without a receipt is carried with.
    double rate1 = 0, rate2 = 0, mrp = 0;
};

// The rates of the receipt rows the balance read picked, by row id, read in
// stored order.
std::unordered_map<qint64, BatchRates> receiptRates(db::Connection& year, db::Connection& mst, int companyId,
                                                    std::vector<qint64> rows)
{
    std::unordered_map<qint64, BatchRates> out;
    if (rows.empty())
        return out;
    // The ids are sorted and made unique so that each receipt row is looked up once and the table
    // is read in its own id order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The ids travel as one JSON array in a single bound parameter, so their number is not held to
    // the limit on bound parameters. Rows 4, 9 and 12 give "[4,9,12]"; a size above 1 means an id
    // already follows the bracket, so a comma is due.
    QString ids = QStringLiteral("[");
    for (const qint64 id : rows) {
        if (ids.size() > 1)
            ids += u',';
        ids += QString::number(id);
    }
    ids += u']';
    // Rates of a line in another unit are turned into the first unit's, once
    // per product and unit.
    std::map<std::pair<long, int>, std::optional<double>> factor;
    const auto perBase = [&](long product, int unit, double rate) {
        // A zero rate stays zero under any factor, and a line without a unit has nothing to
        // convert from, so both skip the lookup in the masters.
        if (rate == 0 || unit == 0)
            return rate;
        auto it = factor.find({product, unit});
        if (it == factor.end()) {
            // Left empty when the conversion throws, and cached like that too: a product and unit
            // that cannot be converted are tried once and not again for every receipt.
            std::optional<double> f;
            try {
                int from = unit, toUnit = 0;
                f = services::units::convertRate(mst, companyId, product, from, toUnit, 1, 1);
            } catch (...) {
                // Without a conversion the rate stays as the receipt holds it.
            }
            it = factor.emplace(std::make_pair(product, unit), f).first;
        }
        // The factor is multiplied in: with a factor of 0.1, a rate of 120 for the line's unit
        // becomes 12 for the first unit.
        return it->second ? rate * *it->second : rate;
    };
    out.reserve(rows.size());
    year.scan(QStringLiteral("SELECT d.PrdEntDetId, e.PrdId, d.UnitId, d.Rate1, d.Rate2, d.MRPRate FROM PrdEntDet d "
                             "JOIN PrdEnt e ON e.PrdEntId = d.PrdEntId "
                             "WHERE d.PrdEntDetId IN (SELECT value FROM json_each(?)) ORDER BY d.PrdEntDetId"),
              {ids}, [&](const db::Connection::RowView& r) {
                  const long product = long(r.integer(1));
                  const int unit = int(r.integer(2));
                  out[r.integer(0)] = {perBase(product, unit, r.real(3)), perBase(product, unit, r.real(4)),
                                       perBase(product, unit, r.real(5))};
                  return true;
              });
    return out;
}

// The tax type (first character of PrdExt5 as a number) and ExRate of each
// asked product's latest purchase line of the open year, whatever its date:
// the latest by day, then document, then line.
std::unordered_map<long, std::pair<QString, double>> latestPurchaseTax(db::Connection& year, int companyId, int yearId,
                                                                       const std::unordered_set<long>& products)
{
    // The best purchase line seen so far for one product. It owns a copy of the day, because the
    // row gives a view of its bytes and not a text that may be kept.
    struct Latest {
        std::string day;  // the day's bytes, compared as the text they are
        qint64 doc = 0, line = 0;
        QString ext;
        double exRate = 0;
    };
    std::unordered_map<long, Latest> latest;
    size_t found = 0;
    std::string day;  // the day being read, latest first
    // Both scans below feed this, so a product's lines may come in any order and from either kind
    // of stored date: a line replaces the one held only when it is later.
    const auto take = [&](const db::Connection::RowView& r) {
        const long product = long(r.integer(0));
        if (!products.count(product))
            return;
        const QByteArrayView d = r.utf8(1);
        const std::string_view rowDay(d.data(), size_t(d.size()));
        const qint64 doc = r.integer(2), line = r.integer(3);
        // The product's first line creates an empty entry. The flag from the insertion counts the
        // product as found and lets that line in without a comparison against the empty entry.
        auto [it, added] = latest.try_emplace(product);
        Latest& o = it->second;
        if (added)
            ++found;
        // The tuple decides by day, then document, then line: (2024-03-31, 12, 5) replaces
        // (2024-03-31, 12, 4), but not (2024-04-01, 3, 1).
        if (added || std::tie(rowDay, doc, line) > std::tuple(std::string_view(o.day), o.doc, o.line))
            o = Latest{std::string(rowDay), doc, line, r.text(4), r.real(5)};
    };
    // In SQLite a CROSS JOIN keeps the tables in the order written, so the purchases are the outer
    // loop and can be walked by date; a reordered join would lose the early stop below.
    const QString columns = QStringLiteral("SELECT d.PrdId, substr(s.DocDate, 1, 10), s.SPId, d.SpDetId, d.PrdExt5, "
                                           "d.ExRate FROM SP s CROSS JOIN SPDet d ON d.SpId = s.SPId "
                                           "WHERE s.NewId = ? AND s.OldId = ? AND s.DocId = 92 ");
    const db::Params params{companyId, yearId};
    // Dates stored as text, latest first through the purchases' date index:
    // a later full date never has an earlier day, so once a day is read
    // whole with every product found, no earlier row can be a latest.
    if (!products.empty())
        year.scan(columns + QStringLiteral("AND s.DocDate >= '' ORDER BY s.DocDate DESC"), params,
                  [&](const db::Connection::RowView& r) {
                      const QByteArrayView d = r.utf8(1);
                      const std::string_view rowDay(d.data(), size_t(d.size()));
                      if (rowDay != day) {
                          // The stop is tested at a change of day and not as soon as the last
                          // product is found, because the rest of the same day may still hold a
                          // higher document or line. A product without any purchase keeps the
                          // count short, and the scan then runs to its end.
                          if (found == products.size())
                              return false;
                          day.assign(rowDay);
                      }
                      take(r);
                      return true;
                  });
    // A date stored as a number sorts before every text; its day is its
    // text, compared as the others.
    year.scan(columns + QStringLiteral("AND s.DocDate < ''"), params,
              [&](const db::Connection::RowView& r) {
                  take(r);
                  return true;
              });
    std::unordered_map<long, std::pair<QString, double>> out;
    for (const auto& [product, l] : latest) {
        // Text that is empty or does not start with a digit gives 0: "3abc" becomes "3" and "x"
        // becomes "0". A product without a purchase line gets no entry here, and the carry then
        // writes "0" and a rate of 0.
        const int code = l.ext.isEmpty() ? 0 : l.ext.left(1).toInt();
        out[product] = {QString::number(code), l.exRate};
    }
    return out;
}

// The next year's rows, the first by id of each identity.
struct NextRows {
    // The stored values of a batch row, kept so that the carry can tell from memory whether the
    // row needs an update.
    struct StoredBatch {
        qint64 id = 0;
        QString number, expiry;
        bool blank = true;  // PrdExt3 to PrdExt5 empty, NewId the company's
    };
    QHash<QString, StoredBatch> batches;  // product|number|expiry day
    QHash<QString, qint64> stock;    // product|godown|number|expiry day (location and year fixed)
    QHash<QString, qint64> moves;    // batch|godown (location, year and kind fixed)
    // Ids and serial numbers are counted on in memory once read, since new rows wait in batches
    // and the file cannot yet tell that their numbers are used.
    qint64 nextBatch = 1, nextStock = 1, nextMove = 1, srNo = 1;
};

// Number and expiry are filled in by one arg call, so a batch number that contains something like
// "%3" is not taken for a place marker. Product 12, number "ab1" and 30 June 2025 give
// "12|AB1|2025-06-30".
QString batchKey(long product, const QString& number, const QDate& expiry)
{
    return QStringLiteral("%1|%2|%3").arg(product).arg(numberKey(number), isoOf(expiry));
}
// Built from the number and expiry rather than from a batch id, because an OpStk row holds no
// PrdEntId: these texts are its tie to the batch.
QString stockKey(long product, int godown, const QString& number, const QDate& expiry)
{
    return QStringLiteral("%1|%2|%3|%4").arg(product).arg(godown).arg(numberKey(number), isoOf(expiry));
}
// The batch id here is the one of the next year's file, not that of the open year.
QString moveKey(qint64 batch, int godown) { return QStringLiteral("%1|%2").arg(batch).arg(godown); }

// Reads what an earlier carry or the user already put in the next year's file, so that a repeated
// carry updates those rows instead of adding them twice. It must run before the first write, as
// the counters start from what the file holds then.
NextRows readNext(db::Connection& next, int companyId, int nextYearId, int locId)
{
    NextRows n;
    // The last column is 1 when all three texts are empty. Each is passed through coalesce because
    // a single NULL would turn the whole concatenation into NULL.
    next.scan(QStringLiteral("SELECT PrdEntId, PrdId, RgEntNo, RgPgNo, coalesce(PrdExt3, '') || coalesce(PrdExt4, '') || "
                             "coalesce(PrdExt5, '') = '' FROM PrdEnt WHERE NewId = ? ORDER BY PrdEntId"),
              {companyId}, [&](const db::Connection::RowView& r) {
                  const QString key = batchKey(long(r.integer(1)), r.text(2), bat::parseExpiry(r.text(3)));
                  // The rows come in id order, so keeping the first makes the lowest id stand for
                  // the identity; a later row with the same key is not entered and the carry does
                  // not touch it.
                  if (!n.batches.contains(key))
                      n.batches.insert(key, {r.integer(0), r.text(2), r.text(3), r.integer(4) != 0});
                  return true;
              });
    next.scan(QStringLiteral("SELECT OpStkId, PrdId, GdnId, PrdExt1, PrdExt2 FROM OpStk WHERE NewId = ? AND OldId = ? "
                             "AND LocId = ? ORDER BY OpStkId"),
              {companyId, nextYearId, locId}, [&](const db::Connection::RowView& r) {
                  const QString key =
                      stockKey(long(r.integer(1)), int(r.integer(2)), r.text(3), bat::parseExpiry(r.text(4).trimmed()));
                  if (!n.stock.contains(key))
                      n.stock.insert(key, r.integer(0));
                  return true;
              });
    // Kind 99 is what the carry writes on its own movements, so movements of other kinds in the
    // next year are never matched, updated or deleted.
    next.scan(QStringLiteral("SELECT PrdEntDetId, PrdEntId, GdnId FROM PrdEntDet WHERE NewId = ? AND OldId = ? "
                             "AND LocId = ? AND DocId = 99 ORDER BY PrdEntDetId"),
              {companyId, nextYearId, locId}, [&](const db::Connection::RowView& r) {
                  const QString key = moveKey(r.integer(1), int(r.integer(2)));
                  if (!n.moves.contains(key))
                      n.moves.insert(key, r.integer(0));
                  return true;
              });
    n.nextBatch = db::nextId(next, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"));
    n.nextStock = db::nextId(next, QStringLiteral("OpStk"), QStringLiteral("OpStkId"));
    n.nextMove = db::nextId(next, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"));
    const db::Recordset rs = next.query(QStringLiteral("SELECT Max(SrNo) FROM OpStk WHERE NewId = ? AND OldId = ?"),
                                        {companyId, nextYearId});
    // Max over no rows still returns one row, holding NULL; the serial then stays at 1. A largest
    // serial of 40 gives 41. It runs over all locations of the company and year, unlike the rows
    // read above.
    if (!rs.empty() && !rs[0].isNull())
        n.srNo = rs[0].toInt() + 1;
    return n;
}

} // namespace

// Brings the closing balance of each batch and godown into the next year as three linked rows: the
// batch, its opening stock and its movement. Everything is read first and matched in memory; the
// step's connection is the next year's file, while the open year and the masters are only read.
void carryBatches(maintenance::MaintenanceStep& step, int nextYearId, RateBy rate)
{
    Context& c = ctx();
    db::Connection& next = step.cn;
    db::Connection& year = *c.gCnYear;
    const QDate nextFrom = c.gFinYrTo.addDays(1);

    std::unordered_map<long, Product> products;
    // The type is passed through coalesce so that a product with a NULL type is kept; compared
    // directly, NULL would drop it.
    c.gCnMst->scan(QStringLiteral("SELECT PrdId, coalesce(PrdUnit1Id, 0) FROM PrdMst WHERE NewId = ? "
                                  "AND trim(PrdNoCtrl) = '1' AND coalesce(trim(PrdType), '') <> '4'"),
                   {c.gNewId}, [&](const db::Connection::RowView& r) {
                       products[long(r.integer(0))] = {int(r.integer(1))};
                       return true;
                   });
    std::vector<int> godowns;
    c.gCnMst->scan(QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND LocId = ? ORDER BY GdnName, GdnId"),
                   {c.gNewId, c.gLocId}, [&](const db::Connection::RowView& r) {
                       godowns.push_back(int(r.integer(0)));
                       return true;
                   });
    // Without products or godowns there is nothing to match, and the next year's rows stay as they
    // are.
    if (products.empty() || godowns.empty())
        return;

    std::vector<Batch> batches;
    // The order by product is required: the ranges per product are cut from this list in one pass.
    // The query has no company condition; the product map, which holds the company's own, drops
    // the rest.
    year.scan(QStringLiteral("SELECT PrdEntId, PrdId, RgEntNo, RgPgNo FROM PrdEnt ORDER BY PrdId, PrdEntId"), {},
              [&](const db::Connection::RowView& r) {
                  const long product = long(r.integer(1));
                  if (products.count(product)) {
                      const QString raw = r.text(3);
                      batches.push_back({long(r.integer(0)), product, r.text(2), raw, bat::parseExpiry(raw)});
                  }
                  return true;
              });
    if (batches.empty())
        return;

    // The year's reads below look up the movements' rows in batch order
    // again and again: a larger page cache keeps them in memory meanwhile.
    std::optional<db::ScopedCacheSize> readCache(std::in_place, year, 256 * 1024);
    // The balances and, in the same read, each one's latest receipt.
    std::map<std::pair<long, int>, std::pair<double, qint64>> balance;
    std::vector<qint64> receiptRows;
    for (const bat::GodownBalance& b :
         bat::batchBalancesByGodown(year, {c.gNewId, c.gYearId, 0, c.gLocId, 0}, c.gFinYrTo, true)) {
        balance[{b.batchId, b.godownId}] = {b.balance, b.latestReceipt};
        // Receipts are collected for non-zero balances alone, since a zero balance writes no
        // rates. An id of 0 means no receipt and is kept out, so looking up 0 later finds nothing.
        if (b.latestReceipt != 0 && b.balance != 0)
            receiptRows.push_back(b.latestReceipt);
    }

    // Rates by option for the products with a balance somewhere.
    val::UnitOf wanted;
    // A product is entered once, however many of its batches and godowns hold a balance; products
    // without any need neither a rate nor a purchase tax.
    for (const Batch& b : batches)
        for (const int g : godowns) {
            const auto it = balance.find({b.id, g});
            if (it != balance.end() && it->second.first != 0)
                wanted.emplace(b.productId, 0);
        }
    const val::GodownRates rates = carryRates(rate, wanted, godowns);
    // A product and godown without a rate are carried at 0 rather than left out, so the quantity
    // still arrives.
    const auto rateOf = [&](long product, int godown) {
        const double* at = rates.find(godownPair(product, godown));
        return at ? *at : 0.0;
    };
    const auto receipts = receiptRates(year, *c.gCnMst, c.gNewId, std::move(receiptRows));
    std::unordered_set<long> taxed;
    for (const auto& [product, unit] : wanted)
        taxed.insert(product);
    const auto taxes = latestPurchaseTax(year, c.gNewId, c.gYearId, taxed);

    // The reads of the open year end here, so its enlarged cache is given up before the next
    // year's file gets one of the same size.
    readCache.reset();
    NextRows n = readNext(next, c.gNewId, nextYearId, c.gLocId);

    // New rows go in statements of many rows each, in id order; an update or
    // a deletion first writes out what is pending, so the file sees every
    // row in the order the carry decides them.
    const db::ScopedCacheSize cache(next, 256 * 1024);
    // The last argument is the number of values added per row and must equal the question marks in
    // the row's text: 5 here, 20 for the stock and 17 for the movements. A column added to one of
    // them changes the text, the number and the add call together.
    reports::RowBatch newBatches(next, QStringLiteral("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, "
                                                      "PrdExt3, PrdExt4, PrdExt5) VALUES "),
                                 QStringLiteral("(?,?,?,?,?,'','','')"), 5);
    reports::RowBatch newStock(next, QStringLiteral("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, SrNo, PrdId, LocId, "
                                                    "GdnId, Qty, BasQty, UnitId, Rate, BasRate, RefId, Rmk, PrdExt3, "
                                                    "PrdExt4, PrdExt5, PrdExt1, PrdExt2, UserId, CostId, Rate1, Rate2, "
                                                    "Rate3, Rate4, Rate5, TaxVal, TaxType, TaxRate) VALUES "),
                               QStringLiteral("(?,?,?,99,?,?,?,?,?,?,?,?,?,1,'','','','',?,?,?,1,?,?,?,0,0,0,?,?)"), 20);
    reports::RowBatch newMoves(next, QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, DocId, "
                                                    "SpDetId, SF1Id, SF2Id, DocNo, DocDate, DocPref, SpId, GdnId, LocId, "
                                                    "PrdQty, BasQty, UnitId, PrdRate, BasRate, Qty1, Qty2, Qty3, Rate1, "
                                                    "Rate2, MRPRate, CostId, UserId, Ext) VALUES "),
                               QStringLiteral("(?,?,?,?,99,0,0,0,0,?,'',?,?,?,?,?,?,?,?,0,0,0,?,?,?,1,?,'')"), 17);
    const auto writePending = [&] {
        // The batch goes first, then the stock, then the movement, because a movement holds the
        // ids of the other two. The maps also list rows still waiting here, so an update or
        // deletion by id must find them in the file.
        newBatches.flush();
        newStock.flush();
        newMoves.flush();
    };

    // The bar counts the batch-controlled products, one step each; the
    // batches are in product order, so each product's batches lie together.
    std::vector<long> productIds;
    productIds.reserve(products.size());
    for (const auto& [id, p] : products)
        productIds.push_back(id);
    // The map has no order; sorting by id gives the same order as the batch list, which the next
    // loop relies on.
    std::sort(productIds.begin(), productIds.end());
    // Half-open ranges into the batch list. Products 3, 5 and 8 with batches of 3, 3 and 8 give
    // {0,2}, {2,2} and {2,3}: a product without batches gets an empty range and still counts on
    // the bar.
    std::vector<std::pair<size_t, size_t>> ofProduct(productIds.size());
    for (size_t k = 0, i = 0; k < productIds.size(); ++k) {
        const size_t first = i;
        while (i < batches.size() && batches[i].productId == productIds[k])
            ++i;
        ofProduct[k] = {first, i};
    }
    const int productCount = static_cast<int>(productIds.size());
    step.chunks(productIds.size(), [&](size_t fromProduct, size_t toProduct) {
        for (size_t k = fromProduct; k < toProduct; ++k) {
            for (size_t i = ofProduct[k].first; i < ofProduct[k].second; ++i) {
                const Batch& b = batches[i];
                const int unit = products[b.productId].unit;
                const QString bKey = batchKey(b.productId, b.number, b.expiry);
                const QString expText = expiryText(b.expiry);
                // A readable expiry is written in the stored form; one that cannot be parsed is
                // passed on as it was read, so its text is not lost in the new year.
                const db::Value expiryValue =
                    b.expiry.isValid() ? db::Value(bat::storedExpiryText(b.expiry)) : db::Value(b.rawExpiry);
                for (const int g : godowns) {
                    const auto bal = balance.find({b.id, g});
                    const double q = bal == balance.end() ? 0.0 : bal->second.first;
                    const QString sKey = stockKey(b.productId, g, b.number, b.expiry);
                    // Looked up anew for each godown, because the godown before may have just
                    // added the batch or brought its row up to date.
                    const auto foundBatch = n.batches.constFind(bKey);
                    // Nothing left in this godown: the movement and opening stock of an earlier
                    // carry are removed, so that a repeat does not leave stock that is gone since.
                    // The batch row stays, as other godowns may share it.
                    if (q == 0) {
                        if (foundBatch != n.batches.cend()) {
                            const QString mKey = moveKey(foundBatch->id, g);
                            if (const auto m = n.moves.constFind(mKey); m != n.moves.cend()) {
                                writePending();
                                next.execute(QStringLiteral("DELETE FROM PrdEntDet WHERE PrdEntDetId = ?"), {*m});
                                n.moves.remove(mKey);
                            }
                        }
                        if (const auto s = n.stock.constFind(sKey); s != n.stock.cend()) {
                            writePending();
                            next.execute(QStringLiteral("DELETE FROM OpStk WHERE OpStkId = ?"), {*s});
                            n.stock.remove(sKey);
                        }
                        continue;
                    }
                    // The batch, shared by every godown; a row that already holds
                    // what would be written is left alone.
                    qint64 batchId = 0;
                    if (foundBatch != n.batches.cend()) {
                        batchId = foundBatch->id;
                        // The key ignores case and spaces, so a matching row may still read
                        // differently: "ab1" stored for batch "AB1" is found and then rewritten.
                        if (foundBatch->number != b.number || foundBatch->expiry != expiryValue.toString()
                            || !foundBatch->blank) {
                            writePending();
                            next.execute(QStringLiteral("UPDATE PrdEnt SET NewId = ?, PrdId = ?, RgEntNo = ?, RgPgNo = ?, "
                                                        "PrdExt3 = '', PrdExt4 = '', PrdExt5 = '' WHERE PrdEntId = ?"),
                                         {c.gNewId, qint64(b.productId), b.number, expiryValue, batchId});
                            // The memory copy follows the file, so the next godown sees equal
                            // values and does not repeat the update.
                            n.batches[bKey] = {batchId, b.number, expiryValue.toString(), true};
                        }
                    } else {
                        // The id is taken at once although the row is only queued, so the stock
                        // and movement rows below can already refer to it.
                        batchId = n.nextBatch++;
                        newBatches.add({batchId, c.gNewId, qint64(b.productId), b.number, expiryValue});
                        n.batches.insert(bKey, {batchId, b.number, expiryValue.toString(), true});
                    }
                    const double r = rateOf(b.productId, g);
                    const auto rec = receipts.find(bal == balance.end() ? 0 : bal->second.second);
                    // A balance without a known receipt gets zeros for all three rates.
                    const BatchRates br = rec == receipts.end() ? BatchRates{} : rec->second;
                    const auto tax = taxes.find(b.productId);
                    const QString taxType = tax == taxes.end() ? QStringLiteral("0") : tax->second.first;
                    const double taxRate = tax == taxes.end() ? 0.0 : tax->second.second;

                    // The fields of each carry; a new row adds its own first.
                    qint64 stockId = 0;
                    if (const auto s = n.stock.constFind(sKey); s != n.stock.cend()) {
                        stockId = *s;
                        writePending();
                        // The serial number and the identity columns are not in the list, so an
                        // updated row keeps its place. The quantity goes into both Qty and BasQty,
                        // and the rate into both Rate and BasRate, as the unit written is the
                        // product's first.
                        next.execute(QStringLiteral("UPDATE OpStk SET LocId = ?, GdnId = ?, Qty = ?, BasQty = ?, UnitId = ?, "
                                                    "Rate = ?, BasRate = ?, RefId = 1, Rmk = '', PrdExt3 = '', PrdExt4 = '', "
                                                    "PrdExt5 = '', PrdExt1 = ?, PrdExt2 = ?, UserId = ?, CostId = 1, "
                                                    "Rate1 = ?, Rate2 = ?, Rate3 = ?, Rate4 = 0, Rate5 = 0, TaxVal = 0, "
                                                    "TaxType = ?, TaxRate = ? WHERE OpStkId = ?"),
                                     {c.gLocId, g, q, q, unit, r, r, b.number, expText, c.gUserId, br.rate1, br.rate2,
                                      br.mrp, taxType, taxRate, stockId});
                    } else {
                        stockId = n.nextStock++;
                        newStock.add({stockId, c.gNewId, nextYearId, n.srNo++, qint64(b.productId), c.gLocId, g, q, q, unit,
                                      r, r, b.number, expText, c.gUserId, br.rate1, br.rate2, br.mrp, taxType, taxRate});
                        n.stock.insert(sKey, stockId);
                    }

                    // Built only now, since for a new batch the id did not exist before this
                    // point.
                    const QString mKey = moveKey(batchId, g);
                    if (const auto m = n.moves.constFind(mKey); m != n.moves.cend()) {
                        writePending();
                        // SpId is written again because the opening stock row may be a new one,
                        // with another id than the movement held.
                        next.execute(QStringLiteral("UPDATE PrdEntDet SET SpId = ?, GdnId = ?, LocId = ?, PrdQty = ?, "
                                                    "BasQty = ?, UnitId = ?, PrdRate = ?, BasRate = ?, Qty1 = 0, Qty2 = 0, "
                                                    "Qty3 = 0, Rate1 = ?, Rate2 = ?, MRPRate = ?, CostId = 1, UserId = ?, "
                                                    "Ext = '' WHERE PrdEntDetId = ?"),
                                     {stockId, g, c.gLocId, q, q, unit, r, r, br.rate1, br.rate2, br.mrp, c.gUserId, *m});
                    } else {
                        const qint64 moveId = n.nextMove++;
                        // Dated the first day of the next year, so a year ending on 31 March gives
                        // movements of 1 April. The stock id ties the movement to its opening row.
                        newMoves.add({moveId, batchId, c.gNewId, nextYearId, db::Value(nextFrom), stockId, g, c.gLocId, q, q,
                                      unit, r, r, br.rate1, br.rate2, br.mrp, c.gUserId});
                        n.moves.insert(mKey, moveId);
                    }
                }
            }
            step.progress(static_cast<int>(k + 1), productCount);
        }
    });
    // Writes the rows that did not fill a whole statement; without it the last new rows would stay
    // in memory while the step ends.
    writePending();
}

// Completes the open year's movements first and then carries the balances, since the carry reads
// them from those movements.
BatchTransfer transferBatches(const NextYear& next, RateBy rate, maintenance::MaintenanceRun& run)
{
    Context& c = ctx();
    BatchTransfer out;
    run.status(QStringLiteral("Updating Product Stock ..."));
    // The completion adds only rows a save should have written; it commits
    // before the carry reads the balances.
    bat::RebuildScope scope{c.gNewId, c.gYearId, c.gLocId, c.gFinYrFrom};
    scope.everyCompany = true;
    scope.openingRows = false;
    scope.batchForMovedLines = true;
    scope.failuresNameTheLine = false;
    run.progress(0, 0);
    const bat::RebuildResult done = bat::rebuildMovements(*c.gCnYear, c.gCnMst.get(), scope,
                                                          [&run](int value, int maximum) { run.progress(value, maximum); });
    // Lines the completion could not handle are handed back to the caller and do not stop the
    // carry, which goes on with the movements there are.
    out.failures = done.failures;
    out.lookupFailures = done.lookupFailures;
    maintenance::reachedMaintenanceStep(QStringLiteral("completed"));
    // A connection of its own to the next year's file, closed when the function returns.
    db::Connection cn(next.path);
    run.step(QStringLiteral("batch carry"), QString(), cn,
             [&](maintenance::MaintenanceStep& step) { carryBatches(step, next.yearId, rate); });
    run.status(QStringLiteral("Product Stock Updated"));
    return out;
}

} // namespace vv::yearend
