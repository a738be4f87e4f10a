// The writer's stock-only save (the shortage and excess vouchers): the SF1
// row is the document and carries its prefix and number, one SF2 row per
// line with its quantity and rate in the product's first unit and its own
// godown (the header's when it names none), and for the batch-wise kinds one batch row per line (SpId and
// SpDetId 0, the line's SF2Id) on the batch found by product, number and
// expiry or added, as a receipt finds it. A re-save keeps the SF1 row, its
// prefix and number, and writes the lines and batch rows again. One
// transaction; a key clash is rolled back and reported, never repeated.

#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include "platform/db/savepoint.h"

#include "common/context.h"
#include "common/editguard.h"
#include "common/libnum.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <map>
#include <set>

namespace vv::itemdocs {

// writer.cpp: a failure's result, from inside the catch block.
SaveResult failureResult(SaveResult r, const DocProfile& p, qint64 id);
// writer.cpp: the locked period's hold on a stored document.
std::optional<QString> lockedStoredRefusal(db::Connection& year, const QString& dateOf, qint64 id);
const QString kStoredSF1Date = QStringLiteral("Select DocDate from SF1 where SF1Id = ?");

namespace {

struct Gone {};

struct VoucherProducts {
    std::map<qint64, QString> names;  // the products found in the masters
    std::optional<services::units::UnitConverter> units;
};

VoucherProducts readProducts(db::Connection& mst, const ItemDoc& d)
{
    VoucherProducts m;
    std::set<long> ids;
    for (const ItemLine& l : d.lines)
        ids.insert(long(l.PrdId));
    const std::vector<long> list(ids.begin(), ids.end());
    mst.forEach(QStringLiteral("Select PrdId, PrdName from PrdMst where PrdId in (Select value from json_each(?))"),
                {services::idList(list)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    m.names[r[0].toInt()] = r[1].toString();
                    return true;
                });
    m.units.emplace(mst, d.NewId, list);
    return m;
}

struct Base {
    double qty = 0, rate = 0;
};

// Quantity and rate in the product's first unit, two decimals; a line in
// that unit keeps its own. Throws NoConversion when the units have no path.
Base baseOf(const VoucherProducts& m, const ItemLine& l)
{
    const long prd = long(l.PrdId);
    const int first = m.units->firstUnit(prd);
    if (l.UnitId == first || first == 0 || l.UnitId == 0)
        return {RoundNum(l.Qty, 2), RoundNum(l.Rate, 2)};
    const double perUnit = m.units->qty(prd, l.UnitId, first, 1);
    return {RoundNum(m.units->qty(prd, l.UnitId, first, l.Qty), 2),
            RoundNum(perUnit != 0 ? l.Rate / perUnit : l.Rate, 2)};
}

bool found(db::Connection& mst, const QString& sql, qint64 id) { return !mst.query(sql, {id}).empty(); }

// What no window lets through, found before BEGIN.
std::optional<QString> refusal(db::Connection& mst, const ItemDoc& d, const DocProfile& p, const VoucherProducts& m,
                               const FinYear& open)
{
    if (d.lines.empty())
        return QStringLiteral("Please select at least one product.");
    if (!open.holds(d.DocDate))
        return QStringLiteral("Date is out of financial year");
    if (auto locked = lockedPeriodRefusal(ctx().gUserId, d.DocDate))
        return locked;
    if (d.GdnId != 0 && !found(mst, QStringLiteral("Select 1 from GdnMst where GdnId = ?"), d.GdnId))
        return QStringLiteral("Godown not found in the master.");
    if (d.CostId != 0 && !found(mst, QStringLiteral("Select 1 from CostMst where CostId = ?"), d.CostId))
        return QStringLiteral("Cost Name not found in the master.");
    for (const ItemLine& l : d.lines) {
        const auto it = m.names.find(l.PrdId);
        if (it == m.names.end())
            return QStringLiteral("Product of line %1 not found in the master.").arg(l.SrNo);
        if (!found(mst, QStringLiteral("Select 1 from UnitMst where UnitId = ?"), l.UnitId))
            return QStringLiteral("Unit of ") + it->second + QStringLiteral(" not found in the master.");
        if (const QString f = figureFault(l.Qty); !f.isEmpty())
            return QStringLiteral("The quantity of ") + it->second + QStringLiteral(" ") + f;
        if (const QString f = figureFault(l.Rate); !f.isEmpty())
            return QStringLiteral("The rate of ") + it->second + QStringLiteral(" ") + f;
        if (l.Qty < 0)
            return QStringLiteral("The quantity of ") + it->second + QStringLiteral(" can not be negative.");
        if (l.Rate < 0)
            return QStringLiteral("The rate of ") + it->second + QStringLiteral(" can not be negative.");
        // Every batch-wise line names its batch; the expiry may stay empty.
        if (p.batches == BatchMode::Create && l.RgEntNo.trimmed().isEmpty())
            return QStringLiteral("Please enter the batch number of ") + it->second;
    }
    return std::nullopt;
}

const QString kSF1Cols = QStringLiteral(
    "NewId, OldId, SManId, LocId, UserId, GdnId, CostId, DocId, DocDate, PartyId, LinkId, SttsId, SF1Ext");

// The plain kinds write their extra columns empty; the batch-wise kinds leave them unwritten.
db::Value extraOf(const DocProfile& p) { return p.batches == BatchMode::Create ? db::Value() : db::Value(QString()); }

db::Params sf1Values(const ItemDoc& d, const DocProfile& p)
{
    // The windows name no party, salesman or link (all 0); a merged copy keeps its own.
    return {d.NewId, d.OldId, d.SManId, d.LocId, d.UserId, d.GdnId, d.CostId, d.DocId, d.DocDate, d.Act1Id, d.LinkId,
            qint64(d.SttsId.trimmed().toLongLong()), extraOf(p)};
}

class StockRun {
public:
    StockRun(db::Connection& year, const ItemDoc& d, const DocProfile& p, const VoucherProducts& m, SaveResult& r)
        : y(year), d(d), p(p), m(m), r(r)
    {
    }

    void run()
    {
        // Inside a caller's transaction (the merge) the save is one savepoint of it.
        db::allOrNothing(y, QStringLiteral("stockvoucher_save"), [&] { write(); });
        r.status = SaveResult::Status::Saved;
        r.SPId = sf1Id;
        r.SF1Id = sf1Id;
        r.DocPref = pref;
        r.DocNo = number;
    }

private:
    void write()
    {
        header();
        qint64 nextLine = db::nextId(y, QStringLiteral("SF2"), QStringLiteral("SF2Id"));
        qint64 nextMovement = db::nextId(y, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"));
        std::optional<qint64> nextBatch;
        const bool batches = p.batches == BatchMode::Create;
        static const QString lineSql = QStringLiteral(
            "Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, PGdnId) "
            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        static const QString movementSql = QStringLiteral(
            "Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, "
            "SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate) "
            "values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const ItemLine& l : d.lines) {
            const Base b = baseOf(m, l);
            const qint64 sf2Id = nextLine++;
            // A line moves in its own godown; one naming none, in the header's.
            const qint64 gdn = l.PGdnId != 0 ? l.PGdnId : d.GdnId;
            y.execute(lineSql, {sf2Id, sf1Id, l.SrNo, l.PrdId, l.Qty, l.UnitId, l.Rate, extraOf(p), b.qty, b.rate, gdn});
            if (!batches)
                continue;
            const qint64 batchId =
                services::batches::receiveBatchHeader(y, l.PrdId, d.NewId, l.RgEntNo, l.RgPgNo, nextBatch);
            // A shortage's batch row carries no rate of its own.
            const double rate = p.stock == StockDirection::Out ? 0 : l.Rate;
            y.execute(movementSql, {nextMovement++, batchId, d.NewId, d.OldId, gdn, d.LocId, d.DocId, sf1Id,
                                    sf2Id, d.DocDate, pref, number, l.Qty, l.UnitId, rate, b.qty, b.rate});
        }
    }

    // A new voucher takes the next SF1Id and its typed number, or the next
    // number of its prefix when that one is taken; a stored one keeps its
    // row, prefix and number and loses its lines and batch rows.
    void header()
    {
        const Series s{d.NewId, d.OldId, d.DocId, true};
        if (d.isNew()) {
            sf1Id = db::nextId(y, QStringLiteral("SF1"), QStringLiteral("SF1Id"));
            pref = d.DocPref;
            number = freeNumber(y, s, pref, d.DocNo);
            r.numberChanged = number != d.DocNo;
            db::Params v{sf1Id, pref, number};
            for (const db::Value& x : sf1Values(d, p))
                v.push_back(x);
            static const QString sql = QStringLiteral("Insert into SF1 (SF1Id, DocPrefix, DocNo, ") + kSF1Cols
                                       + QStringLiteral(") values (") + services::placeholders(16)
                                       + QStringLiteral(")");
            y.execute(sql, v);
            return;
        }
        sf1Id = d.SPId;
        const db::Recordset stored =
            y.query(QStringLiteral("Select DocPrefix, DocNo from SF1 where SF1Id = ?"), {sf1Id});
        if (stored.empty())
            throw Gone{};
        pref = stored.field(0, 0).toString();
        number = stored.field(0, 1).toInt();
        static const QString sql = [] {
            QStringList sets;
            for (const QString& c : kSF1Cols.split(u','))
                sets << c.trimmed() + QStringLiteral(" = ?");
            return QStringLiteral("Update SF1 set ") + sets.join(QStringLiteral(", "))
                   + QStringLiteral(" where SF1Id = ?");
        }();
        db::Params v = sf1Values(d, p);
        v.emplace_back(sf1Id);
        y.execute(sql, v);
        y.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {sf1Id});
        y.execute(QStringLiteral("Delete from PrdEntDet where SF1Id = ?"), {sf1Id});
    }

    db::Connection& y;
    const ItemDoc& d;
    const DocProfile& p;
    const VoucherProducts& m;
    SaveResult& r;
    qint64 sf1Id = 0;
    QString pref;
    qint64 number = 0;
};

SaveResult refused(const QString& message, const QString& title)
{
    SaveResult r;
    r.status = SaveResult::Status::Refused;
    r.message = message;
    r.title = title;
    r.icon = SaveResult::Icon::Information;
    return r;
}

SaveResult gone()
{
    SaveResult r;
    r.status = SaveResult::Status::Deleted;
    r.message = kGoneText;
    r.icon = SaveResult::Icon::Exclamation;
    return r;
}

} // namespace

SaveResult ItemDocWriter::saveStockVoucher(const ItemDoc& doc, const DocProfile& profile)
{
    std::optional<VoucherProducts> products;
    try {
        if (!doc.isNew())
            if (const auto locked = lockedStoredRefusal(m_year, kStoredSF1Date, doc.SPId))
                return refused(*locked, QStringLiteral("Validation message"));
        products.emplace(readProducts(m_mst, doc));
        if (const auto why = refusal(m_mst, doc, profile, *products, m_open))
            return refused(*why, QStringLiteral("Validation message"));
        for (const ItemLine& l : doc.lines)
            baseOf(*products, l);  // no path between the units: refused before BEGIN
    } catch (const services::units::NoConversion& e) {
        return refused(e.description(), QStringLiteral("Informative message"));
    } catch (...) {
        return failureResult(SaveResult{}, profile, doc.SPId);
    }
    SaveResult r;
    try {
        StockRun(m_year, doc, profile, *products, r).run();
    } catch (const Gone&) {
        return gone();
    } catch (const SeriesFull&) {
        return refused(kSeriesFullText, QStringLiteral("Validation message"));
    } catch (...) {
        return failureResult(SaveResult{}, profile, doc.SPId);
    }
    return r;
}

// Lines, header and batch rows in one transaction; the batches stay (unless
// the profile drops those nothing refers to any more).
SaveResult ItemDocWriter::removeStockVoucher(qint64 sf1Id, const DocProfile& profile)
{
    SaveResult r;
    r.SPId = sf1Id;
    try {
        if (const auto locked = lockedStoredRefusal(m_year, kStoredSF1Date, sf1Id))
            return refused(*locked, QStringLiteral("Validation message"));
        db::Transaction tx(m_year);
        const db::Recordset stored =
            m_year.query(QStringLiteral("Select DocPrefix, DocNo from SF1 where SF1Id = ?"), {sf1Id});
        if (stored.empty())
            throw Gone{};
        std::vector<long> batches;
        if (profile.dropsUnusedBatches) {
            const db::Recordset used = m_year.query(
                QStringLiteral("Select distinct PrdEntId from PrdEntDet where SF1Id = ? order by PrdEntId"), {sf1Id});
            for (const auto& row : used.rows())
                batches.push_back(long(row[0].toInt()));
        }
        m_year.execute(QStringLiteral("Delete from SF2 where SF1Id = ?"), {sf1Id});
        m_year.execute(QStringLiteral("Delete from SF1 where SF1Id = ?"), {sf1Id});
        m_year.execute(QStringLiteral("Delete from PrdEntDet where SF1Id = ?"), {sf1Id});
        for (const long b : batches)
            services::batches::deleteUnusedBatch(m_year, b);
        tx.commit();
        r.status = SaveResult::Status::Saved;
        r.DocPref = stored.field(0, 0).toString();
        r.DocNo = stored.field(0, 1).toInt();
        return r;
    } catch (const Gone&) {
        return gone();
    } catch (...) {
        return failureResult(r, profile, sf1Id);
    }
}

// ---------------------------------------------------------------- reading

std::optional<ItemDoc> readStockVoucher(db::Connection& year, qint64 sf1Id)
{
    const db::Recordset h = year.query(
        QStringLiteral("Select SF1Id, DocPrefix, DocNo, NewId, OldId, LocId, UserId, GdnId, CostId, DocId, DocDate, "
                       "SttsId from SF1 where SF1Id = ?"),
        {sf1Id});
    if (h.empty())
        return std::nullopt;
    ItemDoc d;
    d.SPId = h[0].toInt();
    d.heldSF1Id = d.SPId;
    d.DocPref = h[1].toString();
    d.DocNo = h[2].toInt();
    d.NewId = int(h[3].toInt());
    d.OldId = int(h[4].toInt());
    d.LocId = int(h[5].toInt());
    d.UserId = int(h[6].toInt());
    d.GdnId = h[7].toInt();
    d.CostId = h[8].toInt();
    d.DocId = int(h[9].toInt());
    d.DocDate = h[10].toDate();
    d.SttsId = h[11].toString();
    // Each line with the batch its batch row names (none for the plain kinds).
    year.forEach(
        QStringLiteral("Select f.SF2Id, f.SrNo, f.PrdId, f.Qty, f.UnitId, f.Rate, f.BasQty, f.BasRate, f.PGdnId, "
                       "b.PrdEntId, e.RgEntNo, e.RgPgNo from SF2 f "
                       "left join PrdEntDet b on b.PrdEntDetId = (Select min(x.PrdEntDetId) from PrdEntDet x "
                       "where x.SF1Id = f.SF1Id and x.SF2Id = f.SF2Id) "
                       "left join PrdEnt e on e.PrdEntId = b.PrdEntId where f.SF1Id = ? order by f.SrNo, f.SF2Id"),
        {sf1Id}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            ItemLine l;
            l.SpDetId = r[0].toInt();
            l.SrNo = int(r[1].toInt());
            l.PrdId = r[2].toInt();
            l.Qty = r[3].toDouble();
            l.UnitId = int(r[4].toInt());
            l.Rate = r[5].toDouble();
            l.BasQty = r[6].toDouble();
            l.BasRate = r[7].toDouble();
            l.PGdnId = r[8].toInt();
            l.PrdEntId = r[9].toInt();
            l.RgEntNo = r[10].toString();
            const QDate expiry = services::batches::parseExpiry(r[11].toString());
            l.RgPgNo = expiry.isValid() ? expiry.toString(QStringLiteral("dd/MMM/yyyy")) : r[11].toString();
            d.lines.push_back(l);
            return true;
        });
    return d;
}

std::vector<SeriesEntry> stockVoucherSeries(db::Connection& year, const Series& s, const QString& prefix,
                                            bool activeOnly)
{
    const bool anyPrefix = prefix.trimmed().isEmpty();
    QString sql = QStringLiteral("Select SF1Id, DocNo from SF1 where NewId = ? and OldId = ? and DocId = ?");
    db::Params params{s.companyId, s.yearId, s.docId};
    if (activeOnly)
        sql += QStringLiteral(" and SttsId = 1");
    if (!anyPrefix) {
        sql += QStringLiteral(" and upper(trim(DocPrefix)) = upper(trim(?))");
        params.emplace_back(prefix);
    }
    sql += QStringLiteral(" order by SF1Id");
    std::vector<SeriesEntry> out;
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.push_back({r[0].toInt(), r[1].toInt()});
        return true;
    });
    return out;
}

} // namespace vv::itemdocs
