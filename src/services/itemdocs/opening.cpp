// The writer's opening-stock save (kind 99): OpStk rows in place of SP and
// SPDet, each with its batch found or created by the receipt step and its
// one batch movement (PrdEntDet of kind 99, SpId the row's OpStkId, dated
// the year's first day). What the profile switches decide: whether the free
// quantity reaches the movement, whether a line without a stored row takes
// the year's row of its key, whether removed rows' batches stay.

#include "services/itemdocs/writer.h"

#include "platform/db/savepoint.h"

#include "common/context.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/db/error.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace vv::itemdocs {

namespace {

// Thrown when a line names a stored row that no longer exists. It leaves run() through
// allOrNothing, so the rows written before it are undone, and saveOpening turns it into the
// Deleted status.
struct Gone {};

// What the save needs to know of one product. found stays false when the master has no such
// product; openingRefusal turns that line away before baseOf could reckon with a firstUnit of 0.
struct OpeningProduct {
    bool found = false;
    QString name;
    int firstUnit = 0;
    std::vector<services::units::CnvRow> conversions;
};
using OpeningProducts = std::map<qint64, OpeningProduct>;

// Gives every line's product an entry, found or not, so the later m.at(PrdId) calls can't throw.
// emplace reports true only for a new key, so lines with products 5, 5 and 8 ask for 5 and 8 once
// each, and two queries serve the whole entry.
OpeningProducts readProducts(db::Connection& mst, const OpeningEntry& e)
{
    OpeningProducts m;
    std::vector<long> ids;
    for (const OpeningLine& l : e.lines)
        if (m.emplace(l.PrdId, OpeningProduct{}).second)
            ids.push_back(long(l.PrdId));
    if (ids.empty())
        return m;
    const db::Value list = services::idList(ids);
    mst.forEach(QStringLiteral("Select PrdId, PrdName, PrdUnit1Id from PrdMst where PrdId in "
                               "(Select value from json_each(?))"),
                {list}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    OpeningProduct& p = m[r[0].toInt()];
                    p.found = true;
                    p.name = r[1].toString();
                    p.firstUnit = int(r[2].toInt());
                    return true;
                });
    // The plus before NewId keeps SQLite from using an index on that column, which leaves the
    // product list to drive the search.
    mst.forEach(QStringLiteral("Select PrdId, FrUnitId, ToUnitId, Factor from UnitCnv where PrdId in "
                               "(Select value from json_each(?)) and +NewId = ? order by PrdId, UnitCnvId"),
                {list, e.NewId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    services::units::CnvRow c;
                    c.from = int(r[1].toInt());
                    c.to = int(r[2].toInt());
                    // A null Factor leaves c.factor as CnvRow sets it up, rather than storing a
                    // number that was never entered.
                    if (!r[3].isNull())
                        c.factor = r[3].toDouble();
                    m[r[0].toInt()].conversions.push_back(c);
                    return true;
                });
    return m;
}

// Quantity and rate in the product's first unit; the line's own when it is
// in that unit. Throws NoConversion when the units have no path.
struct OpeningBase {
    double qty = 0, rate = 0;
};
// Quantity is multiplied and rate divided by the same factor, so the value of the line is kept:
// with a factor of 12, 5 at 240 becomes 60 at 20, both worth 1200. A factor of 0 leaves the rate
// undivided.
OpeningBase baseOf(const OpeningProduct& p, const OpeningLine& l)
{
    // Both figures must be given; with only one of them the pair is worked out anew, so the two
    // can't come from different sources.
    if (l.BasQty && l.BasRate)
        return {*l.BasQty, *l.BasRate};
    if (l.UnitId == p.firstUnit || p.firstUnit == 0 || l.UnitId == 0)
        return {l.Qty, l.Rate};
    const double perUnit = services::units::conversionFactor(p.conversions, l.UnitId, p.firstUnit);
    return {l.Qty * perUnit, perUnit != 0 ? l.Rate / perUnit : l.Rate};
}

bool found(db::Connection& mst, const QString& sql, qint64 id) { return !mst.query(sql, {id}).empty(); }

// What no window lets through, found before BEGIN.
std::optional<QString> openingRefusal(db::Connection& mst, const OpeningEntry& e, const OpeningProducts& m)
{
    // The entry's godown and cost centre are checked first, then the lines in their order. The
    // first fault ends the check, so the user sees one message at a time.
    if (!found(mst, QStringLiteral("Select 1 from GdnMst where GdnId = ?"), e.GdnId))
        return QStringLiteral("Select Godown of the product.");
    if (!found(mst, QStringLiteral("Select 1 from CostMst where CostId = ?"), e.CostId))
        return QStringLiteral("Select cost enter.");
    // The distinct units are looked up in one query, and unitFound then answers for each line
    // without another read.
    std::set<long> units;
    for (const OpeningLine& l : e.lines)
        units.insert(l.UnitId);
    std::set<qint64> unitFound;
    mst.forEach(QStringLiteral("Select UnitId from UnitMst where UnitId in (Select value from json_each(?))"),
                {services::idList(std::vector<long>(units.begin(), units.end()))},
                [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    unitFound.insert(r[0].toInt());
                    return true;
                });
    for (const OpeningLine& l : e.lines) {
        // Tested ahead of the map entry, since a line without a product would otherwise be
        // reported as missing from the master.
        if (l.PrdId <= 0)
            return QStringLiteral("Please select the product first.");
        const OpeningProduct& p = m.at(l.PrdId);
        if (!p.found)
            return QStringLiteral("Product of line %1 not found in the master.").arg(l.SrNo);
        if (!unitFound.count(l.UnitId))
            return QStringLiteral("Unit of ") + p.name + QStringLiteral(" not found in the master.");
        for (const double v : {l.Qty, l.Qty1})
            if (const QString f = figureFault(v); !f.isEmpty())
                return QStringLiteral("The quantity of ") + p.name + QStringLiteral(" ") + f;
        // Opening stock below 0 is no stock a batch can start with.
        if (l.Qty < 0 || l.Qty1 < 0)
            return QStringLiteral("The quantity of ") + p.name + QStringLiteral(" can not be negative.");
        if (l.Rate < 0)
            return QStringLiteral("The rate of ") + p.name + QStringLiteral(" can not be negative.");
        for (const double v : {l.Rate, l.Rate1, l.Rate2, l.Rate3, l.Rate4, l.Rate5, l.TaxRate})
            if (const QString f = figureFault(v); !f.isEmpty())
                return QStringLiteral("The rate of ") + p.name + QStringLiteral(" ") + f;
        if (const QString f = figureFault(l.TaxVal); !f.isEmpty())
            return QStringLiteral("An amount on the line of ") + p.name + QStringLiteral(" ") + f;
    }
    return std::nullopt;
}

// Two expiries are one when both are empty or both name the same day.
bool sameExpiry(const QString& a, const QString& b)
{
    const bool emptyA = a.trimmed().isEmpty(), emptyB = b.trimmed().isEmpty();
    if (emptyA || emptyB)
        return emptyA && emptyB;
    // If the first text parses as a date the days are compared, so two spellings of one day match,
    // and a second text that is no date doesn't. If the first doesn't parse, the trimmed texts are
    // compared in any case.
    const QDate da = services::batches::parseExpiry(a), db_ = services::batches::parseExpiry(b);
    return da.isValid() ? da == db_ : a.trimmed().toUpper() == b.trimmed().toUpper();
}

// Every column after OpStkId, in the order the statements bind them.
const QString kOpStkCols = QStringLiteral(
    "NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, PrdExt3, PrdExt4, PrdExt5, Qty, UnitId, Rate, "
    "BasQty, BasRate, TaxType, TaxRate, TaxVal, RefId, Rmk, CostId, UserId, Rate1, Rate2, Rate3, Rate4, Rate5, Qty1");

// The values follow kOpStkCols position by position, 30 of each. OpStkId isn't among them because
// its place differs: the insert binds it first, the update last. The batch number is passed apart
// from the line, as a row matched by key stores it trimmed.
db::Params opStkValues(const OpeningEntry& e, const OpeningLine& l, const OpeningBase& b, const QString& batchNo,
                       int docId)
{
    return {e.NewId,  e.OldId,   e.GdnId,   e.LocId,   docId,        l.SrNo,    l.PrdId,   batchNo,
            l.PrdExt2, l.PrdExt3, l.PrdExt4, l.PrdExt5, l.Qty,     l.UnitId,  l.Rate,    b.qty,
            b.rate,   l.TaxType, l.TaxRate, l.TaxVal,  1,         l.Rmk,     e.CostId,  e.UserId,
            l.Rate1,  l.Rate2,   l.Rate3,   l.Rate4,   l.Rate5,   l.Qty1};
}

// The 31 placeholders are OpStkId and the 30 columns of kOpStkCols. A column added there needs
// this count and opStkValues changed with it.
const QString& insertOpStkSql()
{
    static const QString sql = QStringLiteral("Insert into OpStk (OpStkId, ") + kOpStkCols
                               + QStringLiteral(") values (") + services::placeholders(31) + QStringLiteral(")");
    return sql;
}

// Built from the column list on the first call, so it follows the order of kOpStkCols by itself.
// The trim removes the spaces after the commas: "NewId, OldId" becomes "NewId = ?, OldId = ?".
const QString& updateOpStkSql()
{
    static const QString sql = [] {
        QStringList sets;
        for (const QString& c : kOpStkCols.split(u','))
            sets << c.trimmed() + QStringLiteral(" = ?");
        return QStringLiteral("Update OpStk set ") + sets.join(QStringLiteral(", "))
               + QStringLiteral(" where OpStkId = ?");
    }();
    return sql;
}

// movement() binds its 27 values in this order for both the update and the insert; the insert puts
// PrdEntDetId in front, which makes 28.
const QString kMovementCols = QStringLiteral(
    "PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, "
    "UnitId, PrdRate, BasQty, BasRate, Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext");

// Carries out one save. It holds only references to the connection, entry, profile, products and
// result, so these must outlive it. The key maps are never cleared, so one object serves one run.
class OpeningRun {
public:
    OpeningRun(db::Connection& year, const OpeningEntry& e, const DocProfile& p, const OpeningProducts& m,
               OpeningSaveResult& r)
        : y(year), e(e), p(p), m(m), r(r)
    {
    }

    void run()
    {
        // Inside a caller's transaction (the merge) the save is one savepoint of it.
        db::allOrNothing(y, QStringLiteral("opening_save"), [&] { write(); });
    }

private:
    void write()
    {
        // Both numbers are read once, inside the transaction and before anything is deleted, then
        // counted up in memory, so an insert needs no query for its id.
        nextRow = db::nextId(y, QStringLiteral("OpStk"), QStringLiteral("OpStkId"));
        nextMovement = db::nextId(y, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"));
        // Removals go ahead of loadKeys; otherwise a line could match the key of a row that is
        // about to be deleted and update nothing.
        removals();
        if (p.takesStoredRowByKey)
            loadKeys();
        for (const OpeningLine& l : e.lines)
            line(l);
    }

    // A removal may name a row, a movement or both; an id of 0 or less means there is nothing of
    // that sort to delete.
    void removals()
    {
        std::set<qint64> batches;
        for (const OpeningRemoval& x : e.removals) {
            if (x.OpStkId > 0)
                y.execute(QStringLiteral("Delete from OpStk where OpStkId = ?"), {x.OpStkId});
            if (x.PrdEntDetId <= 0)
                continue;
            if (!p.keepsRemovedBatches) {
                // The batch has to be read while the movement still exists, since the movement
                // holds the only link to it used here.
                const db::Recordset b = y.query(
                    QStringLiteral("Select PrdEntId from PrdEntDet where PrdEntDetId = ?"), {x.PrdEntDetId});
                if (!b.empty())
                    batches.insert(b.field(0, 0).toInt());
            }
            y.execute(QStringLiteral("Delete from PrdEntDet where PrdEntDetId = ?"), {x.PrdEntDetId});
        }
        // Batches are handled after all the movements are gone, because two removed rows may share
        // one. The set makes sure each is tried once.
        for (const qint64 b : batches)
            services::batches::deleteUnusedBatch(y, long(b));
    }

    // The year's rows of the lines' products by their key: product and batch
    // (trimmed, any case), then expiry (by day) and MRP (by paise); read in
    // one query and kept as the save writes rows.
    struct KeyRow {
        qint64 id = 0;
        QString expiry;
        qint64 mrpPaise = 0;
    };
    using Key = std::pair<qint64, QString>;
    // " b1 " and "B1" give the same key. The stored rows and the lines both go through this
    // function, so they can't be normalised differently.
    static QString batchKey(const QString& batch) { return batch.trimmed().toUpper(); }
    // Whole hundredths make the MRP comparison one of integers: 120.1 and 120.1000001 both give
    // 12010.
    static qint64 paise(double v) { return std::llround(v * 100); }

    // Reads the rows of the lines' products only, which is enough because a key starts with the
    // product. Each row goes through remember, the same way as rows written later.
    void loadKeys()
    {
        std::set<long> products;
        for (const OpeningLine& l : e.lines)
            products.insert(long(l.PrdId));
        y.forEach(QStringLiteral("Select OpStkId, PrdId, PrdExt1, PrdExt2, Rate3 from OpStk where PrdId in "
                                 "(Select value from json_each(?)) and NewId = ? order by OpStkId"),
                  {services::idList(std::vector<long>(products.begin(), products.end())), e.NewId},
                  [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                      remember(r[0].toInt(), r[1].toInt(), r[2].toString(), r[3].toString(), r[4].toDouble());
                      return true;
                  });
    }

    // Files a row under its present key. A known row is first taken out of its old list: if row 7
    // changes from batch A1 to B2, it must no longer be found under A1. Each list stays sorted by
    // id, wherever the row is inserted.
    void remember(qint64 id, qint64 prdId, const QString& batch, const QString& expiry, double mrp)
    {
        if (const auto old = keyOf.find(id); old != keyOf.end()) {
            auto& rows = keys[old->second];
            rows.erase(std::remove_if(rows.begin(), rows.end(), [id](const KeyRow& k) { return k.id == id; }),
                       rows.end());
        }
        const Key key{prdId, batchKey(batch)};
        auto& rows = keys[key];
        const auto at = std::lower_bound(rows.begin(), rows.end(), id,
                                         [](const KeyRow& k, qint64 v) { return k.id < v; });
        rows.insert(at, KeyRow{id, expiry, paise(mrp)});
        keyOf[id] = key;
    }

    // Returns the lowest OpStkId that fits, or 0 for none. The map settles product and batch; MRP
    // and expiry are compared row by row, since expiry equality goes by sameExpiry and can't be a
    // plain map key.
    qint64 rowByKey(const OpeningLine& l) const
    {
        const auto it = keys.find(Key{l.PrdId, batchKey(l.PrdExt1)});
        if (it == keys.end())
            return 0;
        for (const KeyRow& k : it->second)
            if (k.mrpPaise == paise(l.Rate3) && sameExpiry(k.expiry, l.PrdExt2))
                return k.id;
        return 0;
    }

    // Saves one line in a fixed order: the OpStk row first, because its id goes into the
    // movement's SpId, then the batch, whose id goes into PrdEntId, and the movement last.
    void line(const OpeningLine& l)
    {
        const OpeningBase b = baseOf(m.at(l.PrdId), l);
        qint64 id = 0;
        QString batchNo = l.PrdExt1;
        // A line that names its row must still find it. An update of a missing row would change
        // nothing and raise no error, so the row is asked for first and Gone ends the whole save.
        if (l.OpStkId > 0) {
            if (y.query(QStringLiteral("Select 1 from OpStk where OpStkId = ?"), {l.OpStkId}).empty())
                throw Gone{};
            id = l.OpStkId;
        } else if (p.takesStoredRowByKey) {
            id = rowByKey(l);
            batchNo = l.PrdExt1.trimmed();
        }
        // The trimmed batch number is stored only when the row was found by key. A new row, or one
        // the line named itself, keeps the text as typed.
        db::Params v = opStkValues(e, l, b, id > 0 && l.OpStkId == 0 ? batchNo : l.PrdExt1, p.DocId);
        // 0 stands for "no stored row", whether the line named none or rowByKey found none.
        const bool added = id == 0;
        if (!added) {
            // The id goes last, to meet the "where OpStkId = ?" at the end of the update.
            v.emplace_back(id);
            y.execute(updateOpStkSql(), v);
        } else {
            id = nextRow++;
            v.insert(v.begin(), db::Value(id));
            y.execute(insertOpStkSql(), v);
        }
        // One id per line in the order of entry.lines, for updated rows as well as new ones, so
        // the caller can match them by position.
        r.OpStkIds.push_back(id);
        if (p.takesStoredRowByKey)
            remember(id, l.PrdId, l.PrdExt1, l.PrdExt2, l.Rate3);
        // Rows kept without batches (taken over from the previous version)
        // take no part in batch balances.
        if (p.batches == BatchMode::None)
            return;

        // nextBatch is the same variable for every line of the run, so what the receipt step
        // leaves in it is there for the next line.
        const qint64 batchId =
            services::batches::receiveBatchHeader(y, l.PrdId, e.NewId, l.PrdExt1, l.PrdExt2, nextBatch);
        movement(l, b, id, batchId, added);
    }

    // The row's one movement: the one it carried while its stock was shown,
    // else the one linked to its row, else a new one.
    // A row added now has none yet.
    void movement(const OpeningLine& l, const OpeningBase& b, qint64 rowId, qint64 batchId, bool added)
    {
        // 0 means no movement found yet. Each look-up is tried only while det is still 0, and
        // neither is for an added row.
        qint64 det = 0;
        // The carried id is checked in the table first, as the movement may have gone since it was
        // shown; the search by row then takes over.
        if (!added && l.PrdEntDetId > 0
            && !y.query(QStringLiteral("Select 1 from PrdEntDet where PrdEntDetId = ?"), {l.PrdEntDetId}).empty())
            det = l.PrdEntDetId;
        if (det == 0 && !added) {
            // SpId holds an OpStkId only under kind 99, so without the DocId condition another
            // kind's movement with the same number could be taken. If several are linked, the
            // lowest id is used.
            const db::Recordset rs = y.query(QStringLiteral("Select PrdEntDetId from PrdEntDet where SpId = ? and "
                                                            "+DocId = 99 order by PrdEntDetId limit 1"),
                                             {rowId});
            det = rs.empty() ? 0 : rs.field(0, 0).toInt();
        }
        // With the switch on, a quantity of 10 with 2 free moves 12; with it off, 10.
        const double qty = p.freeQtyInBatchRow ? l.Qty + l.Qty1 : l.Qty;
        // The list is complete, so an update rewrites every column of the movement, including the
        // batch: a row whose batch was changed has its movement carried over to the new one.
        db::Params v{batchId, e.NewId,  e.OldId, e.GdnId,   e.LocId,   99,      rowId,   0,       0,
                     0,       e.yearStart, QString(), 0,     qty,       l.UnitId, l.Rate,  b.qty,   b.rate,
                     0,       0,        0,       l.Rate1,   l.Rate2,   l.Rate3, e.CostId, e.UserId, QString()};
        if (det > 0) {
            static const QString sql = [] {
                QStringList sets;
                for (const QString& c : kMovementCols.split(u','))
                    sets << c.trimmed() + QStringLiteral(" = ?");
                return QStringLiteral("Update PrdEntDet set ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" where PrdEntDetId = ?");
            }();
            v.emplace_back(det);
            y.execute(sql, v);
        } else {
            static const QString sql = QStringLiteral("Insert into PrdEntDet (PrdEntDetId, ") + kMovementCols
                                       + QStringLiteral(") values (") + services::placeholders(28)
                                       + QStringLiteral(")");
            // The counter advances only on an insert, so lines that reuse a movement use up no
            // number.
            v.insert(v.begin(), db::Value(nextMovement++));
            y.execute(sql, v);
        }
    }

    db::Connection& y;
    const OpeningEntry& e;
    const DocProfile& p;
    const OpeningProducts& m;
    OpeningSaveResult& r;
    qint64 nextRow = 1, nextMovement = 1;
    // Empty until the receipt step fills it; unlike the two counters above it isn't read in
    // write().
    std::optional<qint64> nextBatch;
    // The rows of each product and batch, in ascending OpStkId.
    std::map<Key, std::vector<KeyRow>> keys;
    // The key under which each row is filed, so remember can find its old list after the batch has
    // changed.
    std::map<qint64, Key> keyOf;
};

const QString kOpeningBusy = QStringLiteral(
    "Someone else on network is working on same bill OR same data. Please save this bill after some time.");

// The message of a failure, from inside the catch block.
void describeFailure(SaveResult& r)
{
    bool locked = false;
    QString file;
    try {
        // Raises the exception being handled once more to test its type. This works only while a
        // catch block is active; without one, a bare throw ends the program. When the inner
        // handlers are done, the caller's exception is the current one again, ready for
        // describeCurrentError.
        throw;
    } catch (const db::Error& e) {
        locked = e.isLocked();
        file = e.file();
    } catch (...) {
    }
    // A lock is told apart from other failures because trying again later can succeed; the message
    // then names the busy file.
    if (locked) {
        r.status = SaveResult::Status::Busy;
        r.message = withBusyFile(kOpeningBusy, file);
        r.title = QStringLiteral("Help message - Save bill after some time");
        r.icon = SaveResult::Icon::Information;
        return;
    }
    const ErrInfo e = services::describeCurrentError();
    r.status = SaveResult::Status::Failed;
    r.message = savingFailure(e, QStringLiteral("Please save this bill after some time."));
    r.title = QStringLiteral("Informative message");
    r.icon = SaveResult::Icon::Exclamation;
}

} // namespace

// Sums the year's opening stock and stores it in the settings file: rows of 10 at 25 and 4 at 50
// give 450. The transaction covers the settings only; the sum is read before it begins, so the
// OpStk rows must already be written.
void saveOpeningStockValue(db::Connection& year, db::Connection& settings, int companyId, int yearId)
{
    const db::Recordset v = year.query(QStringLiteral("Select Sum(Qty * Rate) from OpStk where NewId = ? and OldId = ?"),
                                       {companyId, yearId});
    // Sum over no rows still returns one row, holding null, so an emptied opening stock is stored
    // as 0.
    const double value = v.empty() || v.field(0, 0).isNull() ? 0 : v.field(0, 0).toDouble();
    db::Transaction tx(settings);
    const db::Recordset row = settings.query(
        QStringLiteral("Select StkSetId from StkSet where NewId = ? and OldId = ? order by StkSetId limit 1"),
        {companyId, yearId});
    // Insert and update leave the same figures: the new value in OpStkValBS, and 0 in OpStkVal and
    // ClStkVal.
    if (row.empty())
        settings.execute(QStringLiteral("Insert into StkSet (StkSetId, NewId, OldId, OpStkValBS, OpStkVal, ClStkVal) "
                                        "values (?, ?, ?, ?, 0, 0)"),
                         {db::nextId(settings, QStringLiteral("StkSet"), QStringLiteral("StkSetId")), companyId,
                          yearId, value});
    else
        settings.execute(
            QStringLiteral("Update StkSet set OpStkValBS = ?, OpStkVal = 0, ClStkVal = 0 where StkSetId = ?"),
            {value, row.field(0, 0).toInt()});
    tx.commit();
}

// Works in three stages: reading and checking without a write, the save of all lines as one unit,
// then the follow-up steps. No exception caught in them is passed on; the outcome is in the
// status, and a failed follow-up is in afterCommit while the status stays Saved.
OpeningSaveResult ItemDocWriter::saveOpening(const OpeningEntry& entry, const DocProfile& profile,
                                             db::Connection* settings)
{
    OpeningSaveResult r;
    OpeningProducts products;
    try {
        products = readProducts(m_mst, entry);
        // The opening stock is the stock of the year's first day.
        std::optional<QString> why = lockedPeriodRefusal(ctx().gUserId, m_open.from);
        // The locked period is checked first, and its message wins over any fault in the lines.
        if (!why)
            why = openingRefusal(m_mst, entry, products);
        if (why) {
            r.status = SaveResult::Status::Refused;
            r.message = *why;
            r.title = QStringLiteral("Validation Message");
            r.icon = SaveResult::Icon::Information;
            return r;
        }
        // The results are dropped; only the exception matters. OpeningRun repeats the calls with
        // the same products and lines, so NoConversion can't first turn up halfway through the
        // writes.
        for (const OpeningLine& l : entry.lines)
            baseOf(products.at(l.PrdId), l);  // no path between the units: refused before BEGIN
    } catch (const services::units::NoConversion& e) {
        r.status = SaveResult::Status::Refused;
        r.message = e.description();
        r.title = QStringLiteral("Informative message");
        return r;
    } catch (...) {
        describeFailure(r);
        return r;
    }

    try {
        OpeningRun(m_year, entry, profile, products, r).run();
    } catch (const Gone&) {
        // A fresh result drops the ids collected before the missing row was met, since those rows
        // were rolled back.
        r = OpeningSaveResult{};
        r.status = SaveResult::Status::Deleted;
        r.message = kGoneText;
        r.icon = SaveResult::Icon::Exclamation;
        return r;
    } catch (...) {
        // The ids pushed so far belong to rows that were undone, so the caller mustn't get them.
        r.OpStkIds.clear();
        describeFailure(r);
        return r;
    }
    r.status = SaveResult::Status::Saved;
    // After the lines' commit, each step on its own: the stock value in the
    // settings file, then the rows without a cost centre (carried forward
    // without batches), which belong to the first. A failure stops there;
    // the lines stay saved.
    try {
        // A null settings connection skips the stock value only; the cost centre step still runs.
        if (settings)
            saveOpeningStockValue(m_year, *settings, entry.NewId, entry.OldId);
        db::allOrNothing(m_year, QStringLiteral("opening_cost_repair"), [&] {
            m_year.execute(QStringLiteral("Update OpStk set CostId = 1 where CostId = 0"));
        });
    } catch (...) {
        // Written to afterCommit and not to r, so the status and ids of the saved lines are kept
        // beside the message.
        describeFailure(r.afterCommit);
    }
    return r;
}

} // namespace vv::itemdocs
