/*
 * Builds stock ledger runs in the work database: opening and movement rows with a running balance,
 * one product after another. A profile fixes where the lines come from, how openings are found and
 * which columns are filled. Products are read and given their units, openings and rates first;
 * then writeLedger merges the id-ordered product map with one statement sorted the same way and
 * hands both to LedgerWriter. That writer keeps a single balance, so a product's opening call must
 * come before its lines. The FIFO build runs the same walk and uses the writer's afterRow hook to
 * keep rate layers in TempStkRate.
 */
#include "services/reports/stockledger.h"

#include "common/doctypes.h"
#include "services/rates/rates.h"
#include "services/reports/accountnames.h"
#include "services/reports/rowbatch.h"
#include "services/servicecommon.h"
#include "services/stock/partystock.h"
#include "services/units/units.h"
#include "platform/db/transaction.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <cmath>
#include <map>
#include <unordered_map>

namespace vv::reports {

namespace st = services::stock;
namespace rates = services::rates;

namespace {

// clang-format off
const LedgerProfile kLedgerProfiles[] = {
    // variant                 source                        opening               base   upper  groups entry  blank  party
    {LedgerVariant::Tree,    LineSource::StockEngine,  OpeningRule::Position, true,  true,  true,  true,  true,  PartyRule::Movement},
    {LedgerVariant::Single,  LineSource::StockEngine,  OpeningRule::Position, true,  false, false, false, true,  PartyRule::Movement},
    {LedgerVariant::FreeQty, LineSource::FreeQuantity, OpeningRule::None,     false, true,  true,  true,  false, PartyRule::Movement},
    {LedgerVariant::Party,   LineSource::StockEngine,  OpeningRule::Party,    false, false, false, false, true,  PartyRule::Chosen},
};
// clang-format on

// The FIFO ledger's lines: the single product's fields, every line converted.
const LedgerProfile kFifoProfile{LedgerVariant::Single, LineSource::StockEngine, OpeningRule::Position, false, false,
                                 false, false, true, PartyRule::Movement};

// The column order is shared with LedgerWriter::write, which passes its values by position, and
// the 20 names must match the placeholders in kInsertRow and the number in kInsertColumns. Adding
// a column means changing them together.
const QString kInsertHead = QStringLiteral(
    "INSERT INTO StkLdgr (SLId, TempId, PrdId, PrdName, PrdSubGrp, PrdMnGrp, DocDate, DocNo, DocType, PartyName, "
    "OpQty, ClStk, RctQty, IsuQty, Rate, TrnId, DocId, MdlId, DocUnitId, Unit) VALUES ");
const QString kInsertRow = QStringLiteral("(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
constexpr int kInsertColumns = 20;
const QString kInsertLayer = QStringLiteral("INSERT INTO TempStkRate (SLId, TempId, BalQty, Rate) VALUES (?, ?, ?, ?)");

// Up to this many products are named to the line statement; more are read
// in one pass and the others skipped.
constexpr size_t kNamedProducts = 1000;

// One product with what the ledger repeats on its rows. Where the profile has storedBase, a
// reportUnit of 0 selects the stored base figures. opDocId and opUnitId stay null when no
// opening-stock row was read.
struct Product {
    long id = 0;
    QString name, subGroup, mainGroup;
    int unit1 = 0, unit2 = 0, unit3 = 0;
    int reportUnit = 0;
    QString unitName;
    double opening = 0;
    double openingRate = 0;
    db::Value opDocId, opUnitId;
};

using Products = std::map<long, Product>;  // by id: the line statement's order

// Unit ids are read as real numbers and rounded, so a stored 2.9999 gives 3 where a plain cast
// would give 2.
int unitNumber(const db::Connection::RowView& row, int column)
{
    return static_cast<int>(std::lround(row.real(column)));
}

// Reads the products named by ids, or those of the request's subgroups when ids is null. The id
// list travels as one JSON parameter, so the statement has the same shape for one product or
// thousands. The left joins keep a product whose group row is missing.
Products readProducts(db::Connection& mst, const StockLedgerRequest& r, const LedgerProfile& p,
                      const std::vector<long>* ids)
{
    Products out;
    db::Params params{r.companyId};
    QString where;
    if (ids) {
        where = QStringLiteral(" AND p.PrdId IN (SELECT value FROM json_each(?))");
        params.push_back(services::idList(*ids));
    } else {
        where = QStringLiteral(" AND p.PrdGrpId IN (SELECT value FROM json_each(?))");
        params.push_back(services::idList(r.subGroups));
    }
    // A group's name is made once and shared by its products.
    std::unordered_map<qint64, QString> subNames, mainNames;
    auto groupName = [](std::unordered_map<qint64, QString>& names, const db::Connection::RowView& row, int id,
                        int name) {
        auto [it, added] = names.try_emplace(row.isNull(id) ? -1 : row.integer(id));
        if (added)
            it->second = row.text(name).trimmed().toUpper();
        return it->second;
    };
    mst.scan(QStringLiteral("SELECT p.PrdId, p.PrdName, p.PrdUnit1Id, p.PrdUnit1Id2, p.PrdUnit1Id3, g.PrdGrpName, "
                            "m.PrdGrpMnName, g.PrdGrpId, m.PrdGrpMnId FROM PrdMst p "
                            "LEFT JOIN PrdGrpMst g ON g.PrdGrpId = p.PrdGrpId "
                            "LEFT JOIN PrdGrpMn m ON m.PrdGrpMnId = g.PrdGrpMnId WHERE p.NewId = ?")
                 + where,
             params, [&](const db::Connection::RowView& row) {
                 Product x;
                 x.id = static_cast<long>(row.integer(0));
                 // writeLedger starts from product id 0 as its "none yet" mark, so ids of 0 or
                 // less must stay out of the map.
                 if (x.id <= 0)
                     return true;
                 x.name = p.upperName ? row.text(1).trimmed().toUpper() : row.text(1);
                 x.unit1 = unitNumber(row, 2);
                 x.unit2 = unitNumber(row, 3);
                 x.unit3 = unitNumber(row, 4);
                 if (p.groups) {
                     x.subGroup = groupName(subNames, row, 7, 5);
                     x.mainGroup = groupName(mainNames, row, 8, 6);
                 }
                 // The end hint makes the insert cheap when rows come in id order; in another
                 // order the map still sorts them, and a repeated id keeps its first row.
                 out.emplace_hint(out.end(), x.id, std::move(x));
                 return true;
             });
    return out;
}

// The unit the product's figures are shown in. With the stored base figures
// "Base Unit" is 0 (BasQty, BasRate); the converting ledgers take the first
// unit for it.
int reportUnit(const Product& x, UnitChoice choice, bool storedBase)
{
    // A second or third unit of 0 is passed on as it is; with storedBase that gives the same
    // result as choosing the base unit.
    switch (choice) {
    case UnitChoice::Second: return x.unit2;
    case UnitChoice::Third: return x.unit3;
    case UnitChoice::Base: break;
    }
    return storedBase ? 0 : x.unit1;
}

std::unordered_map<int, QString> unitNames(db::Connection& mst)
{
    std::unordered_map<int, QString> names;
    mst.forEach(QStringLiteral("SELECT UnitId, UnitSName FROM UnitMst"), {},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    names.emplace(static_cast<int>(row[0].toInt()), row[1].toString());
                    return true;
                });
    return names;
}

// Report units, unit names, openings and opening rates of every product.
void prepareProducts(db::Connection& year, db::Connection& mst, const st::KindLists& kinds,
                     const StockLedgerRequest& r, const LedgerProfile& p,
                     const services::units::UnitConverter& units, Products& products)
{
    const auto names = unitNames(mst);
    rates::UnitOf unitOf;
    // A stock scope holds one unit, so products are grouped by theirs: report units 4, 4 and 7
    // need two position reads, not three.
    std::map<int, std::vector<long>> byUnit;
    for (auto& [id, x] : products) {
        x.reportUnit = reportUnit(x, r.unit, p.storedBase);
        // Report unit 0 has no name of its own, so it is shown under the first unit's name; an id
        // missing from UnitMst gives an empty name.
        const auto it = names.find(x.reportUnit != 0 ? x.reportUnit : x.unit1);
        x.unitName = it == names.end() ? QString() : it->second;
        unitOf.emplace(id, x.reportUnit);
        byUnit[x.reportUnit].push_back(id);
    }
    // The free quantity ledger stops here with openings and rates at 0. It needs no opening-stock
    // fields either, as LedgerWriter::opening writes no row under OpeningRule::None.
    if (products.empty() || p.opening == OpeningRule::None)
        return;

    if (p.opening == OpeningRule::Position) {
        for (const auto& [unit, ids] : byUnit) {
            const st::StockScope scope{r.companyId, r.yearId, r.godownId, r.locationId, 0, unit};
            const auto pos = st::positions(year, mst, scope, kinds, services::PosKind::Opening, r.from, 0, ids);
            for (const auto& [id, q] : pos)
                if (auto it = products.find(id); it != products.end())
                    it->second.opening = q;
        }
    } else {
        std::vector<long> ids;
        for (const auto& [id, x] : products)
            ids.push_back(id);
        const st::PartyScope scope{r.companyId, r.yearId, r.partyId, r.godownId, r.locationId};
        for (const auto& [id, q] : st::partyPositions(year, mst, scope, kinds, r.from, unitOf, ids))
            if (auto it = products.find(id); it != products.end())
                it->second.opening = q;
    }
    // Rates are asked for the ids in unitOf, the same ids as in the product map; at() would throw
    // on an id outside it.
    for (const auto& [id, rate] : rates::openingStockRates(year, units, r.companyId, r.yearId, unitOf))
        products.at(id).openingRate = rate;

    if (p.entryFields) {
        // The kind and unit of each product's first opening-stock row (lowest
        // OpStkId), read in place with no sort of the rows, in one pass over
        // the table: its rows are nearly all of the company ("+": tested, not
        // walked through the index).
        std::unordered_map<long, qint64> firstId;
        year.scan(QStringLiteral("SELECT OpStkId, PrdId, DocId, UnitId FROM OpStk WHERE +NewId = ?"), {r.companyId},
                  [&](const db::Connection::RowView& row) {
                      const auto it = products.find(static_cast<long>(row.integer(1)));
                      if (it == products.end())
                          return true;
                      const qint64 id = row.integer(0);
                      auto [first, added] = firstId.try_emplace(it->first, id);
                      // For OpStkId 9, then 4, then 7 of one product, row 9 is taken first, 4
                      // replaces it and 7 is passed over. The lowest id wins whatever order the
                      // scan returns.
                      if (added || id < first->second) {
                          first->second = id;
                          it->second.opDocId = row.integer(2);
                          it->second.opUnitId = row.isNull(3) ? db::Value() : db::Value(row.integer(3));
                      }
                      return true;
                  });
    }
}

// One movement line as the statements give it.
enum Col { cPrd, cDate, cPrefix, cNo, cParty, cQty, cKind, cRate, cUnit, cBasQty, cBasRate, cEntry };

// Builds the ordered line statement for either source. Both SELECT lists must keep the order of
// Col, since LedgerWriter reads the columns by position, and params must be filled in the order
// the placeholders are appended: period, location, godown, party, product ids.
QString lineStatement(const StockLedgerRequest& r, const LedgerProfile& p, const Products& products,
                      db::Params& params)
{
    const bool sf = p.source == LineSource::StockEngine;
    // A few named products are read through their lines' product index (the
    // lines drive the join), so the time follows their lines, not the year's.
    const bool named = products.size() <= kNamedProducts;
    const QString from = sf ? (named ? QStringLiteral("FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id ")
                                     : QStringLiteral("FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "))
                            : (named ? QStringLiteral("FROM SPDet CROSS JOIN SP ON SP.SPId = SPDet.SPId ")
                                     : QStringLiteral("FROM SP JOIN SPDet ON SPDet.SPId = SP.SPId "));
    QString sql = sf ? QStringLiteral("SELECT SF2.PrdId, SF1.DocDate, SF1.DocPrefix, SF1.DocNo, SF1.PartyId, SF2.Qty, "
                                      "SF1.DocId, SF2.Rate, SF2.UnitId, SF2.BasQty, SF2.BasRate, SF1.SF1Id ")
                           + from
                           + QStringLiteral("WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? AND SF1.DocDate < ?")
                     : QStringLiteral("SELECT SPDet.PrdId, SP.DocDate, SP.DocPref, SP.DocNo, SP.Act1Id, SPDet.Qty1, "
                                      "SP.DocId, SPDet.Rate, SPDet.UnitId, SPDet.BasQty, SPDet.BasRate, SP.SPId ")
                           + from
                           + QStringLiteral("WHERE SP.NewId = ? AND SP.OldId = ? AND SP.DocDate >= ? AND SP.DocDate < ? "
                                            "AND SPDet.Qty1 > 0");
    const QString head = sf ? QStringLiteral("SF1") : QStringLiteral("SP");
    const QString line = sf ? QStringLiteral("SF2") : QStringLiteral("SPDet");
    // The end is the day after r.to and is compared with <, so an entry with a time of day on the
    // last day still counts.
    params = {r.companyId, r.yearId, services::isoDay(r.from), services::isoDayAfter(r.to)};
    if (r.locationId > 0) {
        sql += QStringLiteral(" AND %1.LocId = ?").arg(head);
        params.push_back(r.locationId);
    }
    if (r.godownId > 0) {
        sql += QStringLiteral(" AND %1.PGdnId = ?").arg(line);
        params.push_back(r.godownId);
    }
    if (p.party == PartyRule::Chosen) {
        sql += QStringLiteral(" AND SF1.PartyId = ?");
        params.push_back(static_cast<qint64>(r.partyId));
    }
    if (named) {
        std::vector<long> ids;
        for (const auto& [id, x] : products)
            ids.push_back(id);
        sql += QStringLiteral(" AND %1.PrdId IN (SELECT value FROM json_each(?))").arg(line);
        params.push_back(services::idList(ids));
    }
    // Product id comes first because writeLedger merges the lines with a map in that order. Day,
    // entry id and rowid then fix the sequence within a product, on which the running balance and
    // the FIFO layers depend.
    return sql + QStringLiteral(" ORDER BY %1.PrdId, %2.DocDate, %2.%3, %1.rowid")
                     .arg(line, head, sf ? QStringLiteral("SF1Id") : QStringLiteral("SPId"));
}

// The direction of each kind: +1 in, -1 out, 0 none.
class Directions {
public:
    explicit Directions(const st::KindLists& kinds)
    {
        for (int k : kinds.out)
            m_sign[k] = -1;
        // Set after the out kinds, so a kind found in both lists counts as in.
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

db::Value orNull(bool filled, const db::Value& v) { return filled ? v : db::Value(); }

// Writes the ledger rows product by product; FIFO layers through `afterRow`.
class LedgerWriter {
public:
    LedgerWriter(RunWriter& w, const StockLedgerRequest& r, const LedgerProfile& p, const st::KindLists& kinds,
                 const AccountNames& names, const services::units::UnitConverter& units)
        : m_w(w), m_r(r), m_p(p), m_dir(kinds), m_names(names), m_units(units),
          m_rows(w, kInsertHead, kInsertRow, kInsertColumns)
    {
    }

    // Writes the rows still held; before the run's transaction ends.
    void finish() { m_rows.flush(); }

    // Called with the row's TempId, its direction (+1, -1, 0 none, 2 the
    // opening), quantity and rate in the report unit, and the line's rate as
    // stored (the opening: its rate).
    std::function<void(qint64, int, double, double, double)> afterRow;

    void opening(Product& x)
    {
        // Set before the early return: a product without an opening row must still start from its
        // own opening, not from the last product's balance.
        m_balance = x.opening;
        if (x.opening == 0 || m_p.opening == OpeningRule::None)
            return;
        const QString party = m_p.party == PartyRule::Chosen ? m_r.partyName : QStringLiteral("Opening Stock");
        const qint64 temp = m_w.nextOrder();
        // The opening row carries -1 where a movement has its entry id. Its quantity goes to OpQty
        // and ClStk, while receipt and issue stay 0.
        write(x, temp, m_r.from.toString(Qt::ISODate), QString(), QStringLiteral("OPST"), party, x.opening, 0.0, 0.0,
              x.openingRate, -1, x.opDocId.isNull() ? db::Value(0) : x.opDocId, x.opUnitId);
        if (afterRow)
            afterRow(temp, 2, x.opening, x.openingRate, x.openingRate);
    }

    void line(const Product& x, const db::Connection::RowView& l)
    {
        const int kind = static_cast<int>(l.integer(cKind));
        const Kind& k = kindOf(kind);
        QString party;
        if (m_p.party == PartyRule::Chosen)
            party = m_r.partyName;
        else if (!k.party.isNull())
            party = k.party;
        else
            party = m_names(l.integer(cParty));
        const int lineUnit = static_cast<int>(l.integer(cUnit));
        // Base figures are taken as stored only under a storedBase profile with report unit 0;
        // otherwise the line's unit is converted to the report unit. Quantity and rate must take
        // the same branch, or they would be in different units.
        const bool stored = m_p.storedBase && x.reportUnit == 0;
        const double qty =
            stored ? l.real(cBasQty) : rates::convertedQty(m_units, x.id, lineUnit, x.reportUnit, l.real(cQty));
        const double rate =
            stored ? l.real(cBasRate) : rates::convertedRate(m_units, x.id, lineUnit, x.reportUnit, l.real(cRate));
        const int dir = m_dir.of(kind);
        // These stay null for a kind with no direction: its row is listed, but the balance is left
        // alone and no closing stock is shown.
        db::Value cl, rct, isu;
        if (dir != 0) {
            // With a balance of 10, an issue of 4 gives 10 + (-1 * 4) = 6: ClStk 6, RctQty 0,
            // IsuQty 4. A balance below zero is kept as it is.
            m_balance += dir * qty;
            cl = m_balance;
            rct = dir > 0 ? qty : 0.0;
            isu = dir < 0 ? qty : 0.0;
        }
        const QString prefix = l.text(cPrefix);
        const QString no = l.text(cNo);
        const QString docNo = m_p.docNoBlank ? prefix + QLatin1Char(' ') + no : prefix + no;
        // Taken before the write because afterRow needs the same number to tie its layers to this
        // row.
        const qint64 temp = m_w.nextOrder();
        write(x, temp, dayOf(l), docNo, k.type, party, cl, rct, isu, rate, l.integer(cEntry), kind,
              l.isNull(cUnit) ? db::Value() : db::Value(l.integer(cUnit)));
        if (afterRow)
            afterRow(temp, dir, qty, rate, l.real(cRate));
    }

private:
    void write(const Product& x, qint64 temp, const QString& date, const QString& docNo, const QString& type,
               const QString& party, const db::Value& cl, const db::Value& rct, const db::Value& isu, double rate,
               const db::Value& entry, const db::Value& kind, const db::Value& docUnit)
    {
        const bool e = m_p.entryFields;
        const double op = m_p.opening == OpeningRule::None ? 0.0 : x.opening;
        m_rows.add({m_w.runId(), temp, static_cast<qint64>(x.id), x.name, orNull(m_p.groups, x.subGroup),
                    orNull(m_p.groups, x.mainGroup), date, docNo, type, party, op, cl, rct, isu, rate,
                    orNull(e, entry), orNull(e, kind), orNull(e, 0), orNull(e, docUnit), orNull(e, x.unitName)});
    }

    // A kind's type code and, for the stock corrections, its fixed party.
    struct Kind {
        QString type, party;
    };
    // Works a kind out once and keeps it. A null party means that the kind has no fixed one and
    // that line() looks up the account, so the text is set just for the two stock corrections.
    const Kind& kindOf(int kind)
    {
        auto [it, added] = m_kinds.try_emplace(kind);
        if (added) {
            it->second.type = GetDocType(kind);
            if (it->second.type == QLatin1String("EXSTK"))
                it->second.party = QStringLiteral("Excess of Stock");
            else if (it->second.type == QLatin1String("SHSTK"))
                it->second.party = QStringLiteral("Shortage of Stock");
        }
        return it->second;
    }

    // The line's day ("yyyy-MM-dd"), one text shared by every line of that day.
    QString dayOf(const db::Connection::RowView& l)
    {
        // The date is cut to its first 10 bytes, which drops a time of day; the min guards shorter
        // text, since first() must not be asked for more than there is.
        const QByteArrayView whole = l.utf8(cDate);
        const QByteArrayView date = whole.first(std::min<qsizetype>(whole.size(), 10));
        auto [it, added] = m_days.try_emplace(std::string(date.data(), static_cast<size_t>(date.size())));
        if (added)
            it->second = QString::fromUtf8(date);
        return it->second;
    }

    RunWriter& m_w;
    const StockLedgerRequest& m_r;
    const LedgerProfile& m_p;
    Directions m_dir;
    const AccountNames& m_names;
    const services::units::UnitConverter& m_units;
    RowBatch m_rows;
    std::unordered_map<int, Kind> m_kinds;
    std::unordered_map<std::string, QString> m_days;
    double m_balance = 0;
};

std::vector<long> idsOf(const Products& products)
{
    std::vector<long> ids;
    ids.reserve(products.size());
    for (const auto& [id, x] : products)
        ids.push_back(id);
    return ids;
}

// Every product the party moved in the year (line godown and location as asked).
std::vector<long> partyProducts(db::Connection& year, const StockLedgerRequest& r)
{
    // There is no condition on the period: a product the party moved only before r.from can still
    // have an opening to show.
    QString sql = QStringLiteral("SELECT DISTINCT SF2.PrdId FROM SF1 JOIN SF2 ON SF2.SF1Id = SF1.SF1Id "
                                 "WHERE SF1.NewId = ? AND SF1.OldId = ? AND SF1.PartyId = ?");
    db::Params params{r.companyId, r.yearId, static_cast<qint64>(r.partyId)};
    if (r.godownId > 0) {
        sql += QStringLiteral(" AND SF2.PGdnId = ?");
        params.push_back(r.godownId);
    }
    if (r.locationId > 0) {
        sql += QStringLiteral(" AND SF1.LocId = ?");
        params.push_back(r.locationId);
    }
    std::vector<long> ids;
    year.forEach(sql, params, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
        if (row[0].toInt() > 0)
            ids.push_back(static_cast<long>(row[0].toInt()));
        return true;
    });
    return ids;
}

// Picks the products by variant. No chosen subgroups means no products, not the whole company. The
// party ledger takes the asked product even if the party has no lines for it, or else the products
// it moved.
Products productsOf(db::Connection& year, db::Connection& mst, const StockLedgerRequest& r, const LedgerProfile& p)
{
    switch (p.variant) {
    case LedgerVariant::Tree:
    case LedgerVariant::FreeQty:
        if (r.subGroups.empty())
            return {};
        return readProducts(mst, r, p, nullptr);
    case LedgerVariant::Single: {
        const std::vector<long> one{r.productId};
        return readProducts(mst, r, p, &one);
    }
    case LedgerVariant::Party: {
        if (r.productId > 0) {
            const std::vector<long> one{r.productId};
            return readProducts(mst, r, p, &one);
        }
        const std::vector<long> ids = partyProducts(year, r);
        return ids.empty() ? Products{} : readProducts(mst, r, p, &ids);
    }
    }
    return {};
}

// The stock-engine lines of one product of the company and year in the
// period, wherever they lie (no location or godown condition).
qint64 productLineCount(db::Connection& year, const StockLedgerRequest& r)
{
    return year
        .query(QStringLiteral("SELECT count(SF1.SF1Id) FROM SF2 CROSS JOIN SF1 ON SF1.SF1Id = SF2.SF1Id "
                              "WHERE SF2.PrdId = ? AND SF1.NewId = ? AND SF1.OldId = ? AND SF1.DocDate >= ? "
                              "AND SF1.DocDate < ?"),
               {static_cast<qint64>(r.productId), r.companyId, r.yearId, services::isoDay(r.from),
                services::isoDayAfter(r.to)})
        .field(0, 0)
        .toInt();
}

// How a build counts its progress: by product; by line, of the product's
// lines anywhere (the ledger of one product); by line, of the lines it lists
// (the party's and the FIFO ledgers).
enum class LineProgress { PerProduct, PerLineAnywhere, PerLineListed };

LineProgress progressOf(LedgerVariant v)
{
    return v == LedgerVariant::Single  ? LineProgress::PerLineAnywhere
           : v == LedgerVariant::Party ? LineProgress::PerLineListed
                                       : LineProgress::PerProduct;
}

// Walks the ordered lines product by product: each product's opening row,
// then its lines; products without a line still get their opening.
void writeLedger(db::Connection& year, RunWriter& w, LedgerWriter& lw, const StockLedgerRequest& r,
                 const LedgerProfile& p, Products& products, LineProgress counting)
{
    const bool byLine = counting != LineProgress::PerProduct;
    db::Params params;
    const QString sql = lineStatement(r, p, products, params);
    // For the party and FIFO ledgers the total comes from running the line statement itself inside
    // a count, with the same parameters, so it matches the lines walked below.
    qint64 total = static_cast<qint64>(products.size());
    if (counting == LineProgress::PerLineAnywhere)
        total = productLineCount(year, r);
    else if (counting == LineProgress::PerLineListed)
        total = year.query(QStringLiteral("SELECT count(*) FROM (") + sql + QStringLiteral(")"), params)
                    .field(0, 0)
                    .toInt();
    w.step(QStringLiteral("Stock ledger"), total);
    auto next = products.begin();
    // With products 3, 5 and 9 and lines for 5 only, the walk opens 3 and 5 at the first line and
    // 9 after the scan. This works because products and lines both ascend by id, so next does not
    // have to go back.
    auto openUpTo = [&](long id) {  // opens every product up to and including id
        while (next != products.end() && next->first <= id) {
            lw.opening(next->second);
            ++next;
            if (!byLine)
                w.advance();
        }
    };
    Product* current = nullptr;
    long currentId = 0;
    year.scan(sql, params, [&](const db::Connection::RowView& l) {
        const long id = static_cast<long>(l.integer(cPrd));
        if (id != currentId) {
            // Openings go first because lw.opening resets the balance that the lines then move. An
            // id outside the map leaves current null, and its lines are passed over.
            openUpTo(id);
            const auto it = products.find(id);
            current = it == products.end() ? nullptr : &it->second;
            currentId = id;
        }
        if (byLine)
            w.advance();
        if (current)
            lw.line(*current, l);
        return true;
    });
    // The largest long opens the products after the last line's, or the whole list when no line
    // came back.
    openUpTo(std::numeric_limits<long>::max());
    lw.finish();
}

} // namespace

const LedgerProfile& ledgerProfile(LedgerVariant variant)
{
    for (const LedgerProfile& p : kLedgerProfiles)
        if (p.variant == variant)
            return p;
    // A variant without a row in the table falls back to the tree ledger's profile, the first
    // entry.
    return kLedgerProfiles[0];
}

// Units, openings and rates are read before replaceRun is called, so an exception there leaves the
// previous run untouched. The lines are read inside the run's callback, as their rows are written.
StockLedgerResult buildStockLedger(db::Connection& year, db::Connection& mst, db::Connection& work,
                                   const st::KindLists& kinds, const StockLedgerRequest& r, qint64 previousRun,
                                   const Progress& progress)
{
    const LedgerProfile& p = ledgerProfile(r.variant);
    Products products = productsOf(year, mst, r, p);
    // One converter for the opening rates and the lines; many products read
    // the company's conversions whole rather than through a list of ids.
    const std::vector<long> ids = idsOf(products);
    const services::units::UnitConverter units = ids.size() > kNamedProducts
                                                     ? services::units::UnitConverter(mst, r.companyId)
                                                     : services::units::UnitConverter(mst, r.companyId, ids);
    prepareProducts(year, mst, kinds, r, p, units, products);
    const AccountNames names(mst);

    StockLedgerResult out;
    out.runId = replaceRun(
        work, kStkLdgr, previousRun,
        [&](RunWriter& w) {
            if (products.empty())
                return;
            LedgerWriter lw(w, r, p, kinds, names, units);
            writeLedger(year, w, lw, r, p, products, progressOf(r.variant));
            out.rows = w.rowsWritten();
        },
        progress, PreviousRun::DeletedFirst);
    return out;
}

StockLedgerResult buildFifoLedger(db::Connection& year, db::Connection& mst, db::Connection& work,
                                  const st::KindLists& kinds, const StockLedgerRequest& request, qint64 previousRun,
                                  const Progress& progress)
{
    // The request is copied so that its variant can be set to Single whatever the caller passed.
    // kFifoProfile has no storedBase, so the base choice means the product's first unit here.
    StockLedgerRequest r = request;
    r.variant = LedgerVariant::Single;
    const LedgerProfile& p = kFifoProfile;
    const std::vector<long> one{r.productId};
    Products products = readProducts(mst, r, p, &one);
    const services::units::UnitConverter units(mst, r.companyId, one);
    prepareProducts(year, mst, kinds, r, p, units, products);
    const AccountNames names(mst);

    // One parcel of stock at one rate. The vector holds them in the order they were opened, and a
    // negative quantity records an issue that found too little stock.
    struct Layer {
        double qty, rate;
    };
    // Rates meet when they are the same to the paisa in the report unit.
    auto paise = [](double rate) { return std::llround(rate * 100.0); };

    StockLedgerResult out;
    // The previous run's lines and layers go first, in a transaction of their
    // own: a build that then fails leaves neither run.
    out.runId = replaceRun(
        work, kStkLdgr, previousRun,
        [&](RunWriter& w) {
            if (products.empty())
                return;
            std::vector<Layer> layers;
            LedgerWriter lw(w, r, p, kinds, names, units);
            // Keeps the layers in step with the ledger: an opening or receipt adds stock, an issue
            // uses it up from the front. A kind without direction changes nothing, but the layers
            // in hand are still written under its TempId.
            lw.afterRow = [&](qint64 temp, int dir, double q, double rate, double stored) {
                if (dir == 2 || dir > 0) {
                    // A receipt joins the first layer held at its rate as the
                    // line stores it (a layer holds its rate in the report unit).
                    auto it = dir == 2 ? layers.end()
                                       : std::find_if(layers.begin(), layers.end(),
                                                      [&](const Layer& l) { return paise(l.rate) == paise(stored); });
                    if (it == layers.end())
                        layers.push_back({q, rate});
                    else {
                        // The joined layer keeps its place in the queue and takes the new line's
                        // rate for its whole quantity.
                        it->qty += q;
                        it->rate = rate;
                    }
                } else if (dir < 0) {
                    // Layers of 10 at rate 5 and 6 at rate 7 with an issue of 12: the first is
                    // used up and leaves 2 to take, the second drops to 4, and remaining ends at
                    // 0.
                    double remaining = q;
                    for (Layer& l : layers) {
                        if (remaining <= 0)
                            break;
                        // A negative layer also enters this branch, and taking it off adds to the
                        // rest: with -3 and then 10 in hand, an issue of 4 becomes 7, which leaves
                        // 3, the same as -3 + 10 - 4.
                        if (remaining > l.qty) {
                            remaining -= l.qty;
                            l.qty = 0;
                        } else {
                            l.qty -= remaining;
                            remaining = 0;
                        }
                    }
                    // An issue larger than the stock leaves its shortage as a negative layer at
                    // the issue's own rate. A receipt at another rate stands beside that layer;
                    // the next issue absorbs it in the loop above.
                    if (remaining > 0)
                        layers.push_back({-remaining, rate});
                }
                // Only the layers still in hand are kept and written.
                layers.erase(std::remove_if(layers.begin(), layers.end(), [](const Layer& l) { return l.qty == 0; }),
                             layers.end());
                // The whole set is written again for the row, a snapshot of the stock after it.
                // Layers may reach their table before the ledger row does, since the row can still
                // be held in the batch; run id and TempId tie them together.
                for (const Layer& l : layers) {
                    w.connection().execute(kInsertLayer, {w.runId(), temp, l.qty, l.rate});
                    ++out.layers;
                }
            };
            // The counting is passed directly, because progressOf would give the Single variant
            // the count over lines anywhere.
            writeLedger(year, w, lw, r, p, products, LineProgress::PerLineListed);
            out.rows = w.rowsWritten();
        },
        progress, PreviousRun::DeletedFirst,
        [&](db::Connection& cn) {
            // The layers sit in a table of their own under the same run id, so the previous run's
            // are deleted here beside its ledger rows.
            cn.execute(QStringLiteral("DELETE FROM TempStkRate WHERE SLId = ?"), {previousRun});
        });
    return out;
}

// Removes a run's rows from both tables in one transaction, so the two deletes are committed
// together. Id 0 stands for no run and does nothing; a run without layers just finds nothing to
// delete in TempStkRate.
void dropStockLedger(db::Connection& work, qint64 runId)
{
    if (runId == 0)
        return;
    db::Transaction t(work, db::Transaction::Commit::RunRows);
    work.execute(QStringLiteral("DELETE FROM StkLdgr WHERE SLId = ?"), {runId});
    work.execute(QStringLiteral("DELETE FROM TempStkRate WHERE SLId = ?"), {runId});
    t.commit();
}

} // namespace vv::reports
