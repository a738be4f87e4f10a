#include "services/batches/rebuild.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "common/libnum.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/units/units.h"

#include "platform/ui/messages.h"
#include <QProgressBar>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vv::services::batches {

namespace {

const QString kLine = QStringLiteral("rebuild_line");

// Rates are stored as the number format shows them with two decimals.
double rate2(double v) { return FmtNum(v, 0).toDouble(); }

qint64 largestId(db::Connection& year, const QString& table, const QString& key)
{
    return year.query(QStringLiteral("Select Max(%1) from %2").arg(key, table)).field(0, 0).toInt();
}

// What a line or an opening row hands to the batch and movement writes.
struct Source {
    qint64 spId = 0;      // document id, or the opening row's id
    qint64 spDetId = 0;   // 0 for an opening row
    qint64 srNo = 0;
    long prdId = 0;
    QString batchNo;
    QString expiry;       // as stored on the line
    qint64 gdnId = 0;
    double qty = 0;
    double rate = 0;
    qint64 unitId = 0;
    double basQty = 0;
    double basRate = 0;
    double mrp = 0;
    int docId = 0;
    QDate docDate;
    QString docPref;
    qint64 docNo = 0;
    qint64 costId = 0;
    qint64 userId = 0;
};

// The receiving movement rows of the batches the rebuild touches, kept in
// order so that each batch rate is read in one step, never by a query over
// every movement of the batch: a batch's rows are read once, when a line
// first names it, and every row the rebuild adds that receives goes in too.
// A rate is what batchRate() reads: the latest receipt dated on or before
// the day (compared by day), in the godown when one is given, the highest
// Rate1 and then Rate2 among receipts of one day.
class Receipts {
public:
    Receipts(db::Connection& year, const RebuildScope& scope) : m_year(year), m_scope(scope) {}

    struct Found {
        double rate1 = 0, rate2 = 0;
        int unitId = 0;
        long prdId = 0;
    };
    std::optional<Found> latest(qint64 batchId, const QDate& day, qint64 godownId)
    {
        const Batch& b = batch(batchId);
        const auto& rows = godownId > 0 ? b.byGodown(godownId) : b.all;
        // Every row whose day is on or before `day`: its text sorts before the
        // day followed by the highest character.
        const auto after = rows.lower_bound(Key{day.toString(Qt::ISODate) + QChar(0xFFFF), kNone, kNone, 0});
        if (after == rows.begin())
            return std::nullopt;
        const Key& k = std::prev(after)->first;
        return Found{k.rate1 == kNone ? 0 : k.rate1, k.rate2 == kNone ? 0 : k.rate2, std::prev(after)->second,
                     b.prdId};
    }
    // A row the rebuild added: kept when its kind receives.
    void added(qint64 batchId, int docId, const QDate& date, qint64 godownId, double rate1, double rate2, int unitId)
    {
        if (!receives(docId) || !date.isValid())
            return;
        const auto it = m_batches.find(batchId);
        if (it != m_batches.end())
            it->second.add(date.toString(Qt::ISODate), godownId, rate1, rate2, unitId);
    }

    // A batch whose row was rolled back: read anew if its id comes again.
    void forget(qint64 batchId) { m_batches.erase(batchId); }

private:
    // Null rates sort below every rate, as SQLite sorts them.
    static constexpr double kNone = -std::numeric_limits<double>::infinity();
    struct Key {
        QString date;  // as stored
        double rate1, rate2;
        qint64 seq;    // rows alike in all three stay apart
        bool operator<(const Key& o) const
        {
            if (const int c = QString::compare(date, o.date); c != 0)
                return c < 0;
            if (rate1 != o.rate1)
                return rate1 < o.rate1;
            if (rate2 != o.rate2)
                return rate2 < o.rate2;
            return seq < o.seq;
        }
    };
    using Rows = std::map<Key, int>;  // → the row's unit
    struct Batch {
        long prdId = 0;
        Rows all;
        std::unordered_map<qint64, Rows> godowns;
        qint64 seq = 0;
        const Rows& byGodown(qint64 g) const
        {
            static const Rows none;
            const auto it = godowns.find(g);
            return it == godowns.end() ? none : it->second;
        }
        void add(const QString& date, qint64 godownId, double rate1, double rate2, int unitId)
        {
            const Key k{date, rate1, rate2, ++seq};
            all.emplace(k, unitId);
            godowns[godownId].emplace(k, unitId);
        }
    };
    static bool receives(int docId)
    {
        switch (docId) {
        case 92: case 94: case 96: case 99: case 101: case 117: case 119: case 192: return true;
        default: return false;
        }
    }
    const Batch& batch(qint64 batchId)
    {
        const auto found = m_batches.find(batchId);
        if (found != m_batches.end())
            return found->second;
        Batch b;
        const db::Recordset product =
            m_year.query(QStringLiteral("Select PrdId from PrdEnt where PrdEntId = ?"), {batchId});
        // A batch without its row has no receipts to read, as the join finds none.
        if (!product.empty()) {
            b.prdId = long(product.field(0, 0).toInt());
            m_year.scan(QStringLiteral("Select DocDate, Rate1, Rate2, UnitId, GdnId from PrdEntDet where PrdEntId = ? "
                                       "and NewId = ? and OldId = ? and DocId in (92, 94, 96, 99, 101, 117, 119, 192) "
                                       "and DocDate is not null and (? <= 0 or LocId = ?)"),
                        {batchId, m_scope.companyId, m_scope.yearId, m_scope.locId, m_scope.locId},
                        [&](const db::Connection::RowView& r) {
                            b.add(r.text(0), r.integer(4), r.isNull(1) ? kNone : r.real(1),
                                  r.isNull(2) ? kNone : r.real(2), int(r.integer(3)));
                            return true;
                        });
        }
        return m_batches.emplace(batchId, std::move(b)).first->second;
    }

    db::Connection& m_year;
    const RebuildScope& m_scope;
    std::unordered_map<qint64, Batch> m_batches;
};

class Rebuilder {
public:
    Rebuilder(db::Connection& year, db::Connection* mst, const RebuildScope& scope)
        : m_year(year), m_mst(mst), m_scope(scope), m_receipts(year, scope)
    {
        readIds();
    }

    RebuildResult result;

    void readIds()
    {
        m_nextBatch = largestId(m_year, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId")) + 1;
        m_nextRow = largestId(m_year, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId")) + 1;
    }

    // One line or opening row, all or nothing: a batch it makes is written
    // with its row in one savepoint; a row alone is one statement.
    void add(const Source& s, const QString& what)
    {
        const BatchKey key{s.prdId, s.batchNo, parseExpiry(s.expiry)};
        std::optional<qint64> made;
        try {
            qint64 batchId = 0;
            if (const auto known = m_batchIds.find(key); known != m_batchIds.end()) {
                batchId = known->second;
                writeRow(s, batchId);
            } else if (const std::optional<qint64> found = findBatch(key)) {
                batchId = *found;
                m_batchIds.emplace(key, batchId);
                writeRow(s, batchId);
            } else {
                db::Savepoint sp(m_year, kLine);
                made = batchId = createBatch(key);
                writeRow(s, batchId);
                sp.commit();
                m_batchIds.emplace(key, batchId);
                ++result.batchesAdded;
            }
            ++result.rowsAdded;
        } catch (...) {
            const ErrInfo e = currentErrInfo();
            // A batch made for the line went with it; its id is taken again.
            if (made)
                m_receipts.forget(*made);
            tellFailure(e, what);
            readIds();
        }
    }

    // The batch a line names, made when no batch of the company matches it;
    // the line's movement is there already.
    void ensureBatch(const Source& s, const QString& what)
    {
        const BatchKey key{s.prdId, s.batchNo, parseExpiry(s.expiry)};
        if (m_batchIds.count(key))
            return;
        try {
            if (const std::optional<qint64> found = findBatch(key)) {
                m_batchIds.emplace(key, *found);
                return;
            }
            m_batchIds.emplace(key, createBatch(key));
            ++result.batchesAdded;
        } catch (...) {
            tellFailure(currentErrInfo(), what);
            readIds();
        }
    }

    void tellFailure(const ErrInfo& e, const QString& what)
    {
        QString text = QStringLiteral("Updating Entries %1 %2").arg(e.number).arg(e.description);
        if (m_scope.failuresNameTheLine)
            text += QStringLiteral(" (%1)").arg(what);
        result.failures << text;
    }

private:
    // A batch as a line names it: the product, the number as stored and the
    // expiry's day (none when it is no date). Equal keys find the same batch
    // all through the run, so each is looked up once.
    struct BatchKey {
        long prdId;
        QString number;
        QDate expiry;
        bool operator<(const BatchKey& o) const
        {
            if (prdId != o.prdId)
                return prdId < o.prdId;
            if (const int c = QString::compare(number, o.number); c != 0)
                return c < 0;
            return expiry.isValid() != o.expiry.isValid() ? !expiry.isValid() : expiry < o.expiry;
        }
    };

    std::optional<qint64> findBatch(const BatchKey& k)
    {
        // An expiry that is no date matches the product's batch by number alone.
        static const QString sql = QStringLiteral("Select PrdEntId from PrdEnt where NewId = ?1 and ")
                                   + batchMatchSql(QStringLiteral("PrdEnt"), QStringLiteral("?2"), QStringLiteral("?3"),
                                                   QStringLiteral("?4"))
                                   + QStringLiteral(" order by PrdEntId limit 1");
        const db::Recordset rs = m_year.query(
            sql, {m_scope.companyId, k.prdId, k.number, k.expiry.isValid() ? db::Value(k.expiry) : db::Value()});
        if (rs.empty())
            return std::nullopt;
        return rs.field(0, 0).toInt();
    }

    qint64 createBatch(const BatchKey& k)
    {
        const qint64 id = m_nextBatch;
        m_year.execute(QStringLiteral("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, "
                                      "PrdExt5) values (?, ?, ?, ?, ?, '', '', '')"),
                       {id, m_scope.companyId, k.prdId, k.number,
                        storedExpiryText(k.expiry.isValid() ? k.expiry : QDate::currentDate())});
        ++m_nextBatch;
        return id;
    }

    // The stock entry of a document and its lines, read once for all its lines.
    struct StockLine {
        qint64 sf2Id;
        qint64 prdId;
        qint64 srNo;
    };
    void readStockEntry(const Source& s)
    {
        const qint64 spId = s.spId;
        if (m_entryOf == spId)
            return;
        m_entryOf = spId;
        m_sf1Id = 0;
        m_stockLines.clear();
        const db::Recordset link = m_year.query(
            QStringLiteral("Select EngnFrTrnId from MdlsDefM where MdlId = 20 and EngnId = 2 and MdlFrTrnId = ? "
                           "order by MdlDefMId limit 2"),
            {spId});
        // A document has one stock link: with two the look-up fails, and its
        // lines carry no stock ids.
        if (link.size() > 1) {
            result.lookupFailures.push_back({-1,
                                        QStringLiteral("Document %1/%2 has more than one stock link.")
                                            .arg(s.docPref.trimmed())
                                            .arg(s.docNo),
                                        QStringLiteral("Vevare")});
            return;
        }
        if (!link.empty())
            m_sf1Id = link.field(0, 0).toInt();
        if (m_sf1Id == 0)
            return;
        m_year.scan(QStringLiteral("Select SF2Id, PrdId, coalesce(SrNo, 0) from SF2 where SF1Id = ? order by SF2Id"),
                    {m_sf1Id}, [&](const db::Connection::RowView& r) {
                        m_stockLines.push_back({r.integer(0), r.integer(1), r.integer(2)});
                        return true;
                    });
    }

    // The batch's rates for the row, in the row's unit, as stored.
    std::pair<double, double> rates(const Source& s, qint64 batchId)
    {
        const auto found = m_receipts.latest(batchId, s.docDate, s.gdnId);
        if (!found)
            return {0, 0};
        const auto convert = [&](double rate) {
            int from = found->unitId, to = int(s.unitId);
            if (rate > 0 && from != to && m_mst) {
                try {
                    return units::convertRate(*m_mst, m_scope.companyId, found->prdId, from, to, 1, rate);
                } catch (...) {
                    // Without a conversion the rate stays as the receipt holds it.
                }
            }
            return rate;
        };
        return {rate2(convert(found->rate1)), rate2(convert(found->rate2))};
    }

    // Writes the movement row; a receiving one counts for the rates of the
    // rows after it.
    void writeRow(const Source& s, qint64 batchId)
    {
        qint64 sf1Id = 0, sf2Id = 0;
        if (s.spDetId != 0) {
            readStockEntry(s);
            sf1Id = m_sf1Id;
            // The stock line of the same product (and number, where both carry one).
            for (const StockLine& l : m_stockLines)
                if (l.prdId == s.prdId && (s.srNo <= 0 || l.srNo <= 0 || l.srNo == s.srNo)) {
                    sf2Id = l.sf2Id;
                    break;
                }
        }
        const auto [rate1, rateTwo] = rates(s, batchId);
        m_year.execute(
            QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, "
                           "SF1Id, SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, "
                           "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?, '')"),
            {m_nextRow, batchId, m_scope.companyId, m_scope.yearId, s.gdnId, m_scope.locId, s.spId, s.spDetId, sf1Id,
             sf2Id, s.docId, db::Value(s.docDate), s.docPref, s.docNo, s.qty, s.rate, s.unitId, s.basQty, s.basRate,
             rate1, rateTwo, s.mrp, s.costId, s.userId});
        ++m_nextRow;
        m_receipts.added(batchId, s.docId, s.docDate, s.gdnId, rate1, rateTwo, int(s.unitId));
    }

    db::Connection& m_year;
    db::Connection* m_mst;
    const RebuildScope& m_scope;
    Receipts m_receipts;
    std::map<BatchKey, qint64> m_batchIds;
    qint64 m_entryOf = -1;  // the document whose stock entry is read
    qint64 m_sf1Id = 0;
    std::vector<StockLine> m_stockLines;
    qint64 m_nextBatch = 1;
    qint64 m_nextRow = 1;
};

} // namespace

double batchRate(db::Connection& year, db::Connection* mst, int companyId, int yearId, long batchId,
                 const QDate& date, int unitId, int godownId, int locId, int which)
{
    static const char* const columns[] = {"PrdRate", "MRPRate", "Rate1", "Rate2"};
    if (which < 1 || which > 4)
        return 0;
    const db::Recordset rs = year.query(
        QStringLiteral("Select d.%1, d.UnitId, e.PrdId from PrdEntDet d join PrdEnt e on e.PrdEntId = d.PrdEntId "
                       "where d.PrdEntId = ? and d.NewId = ? and d.OldId = ? "
                       "and d.DocId in (92, 94, 96, 99, 101, 117, 119, 192) and substr(d.DocDate, 1, 10) <= ? "
                       "and (? <= 0 or d.GdnId = ?) and (? <= 0 or d.LocId = ?) "
                       "order by d.DocDate desc, d.Rate1 desc, d.Rate2 desc limit 1")
            .arg(QLatin1String(columns[which - 1])),
        {qint64(batchId), companyId, yearId, db::Value(date), godownId, godownId, locId, locId});
    if (rs.empty())
        return 0;
    const double rate = rs.field(0, 0).toDouble();
    int from = int(rs.field(0, 1).toInt());
    int to = unitId;
    if (rate > 0 && from != to && mst) {
        try {
            return units::convertRate(*mst, companyId, long(rs.field(0, 2).toInt()), from, to, 1, rate);
        } catch (...) {
            // Without a conversion the rate stays as the receipt holds it.
        }
    }
    return rate;
}

RebuildResult rebuildMovements(db::Connection& year, db::Connection* mst, const RebuildScope& scope,
                               const RebuildProgress& progress)
{
    db::Transaction tx(year);
    const QString kinds = QLatin1String(kRebuildKinds);
    Rebuilder r(year, mst, scope);
    const QString company = scope.everyCompany ? QStringLiteral("? = ?") : QStringLiteral("s.NewId = ?");
    const db::Params companyParams =
        scope.everyCompany ? db::Params{scope.companyId, scope.companyId} : db::Params{scope.companyId};
    r.result.documents = int(
        year.query(QStringLiteral("Select Count(*) from SP s where %1 and s.DocId in (%2)").arg(company, kinds),
                   companyParams)
            .field(0, 0)
            .toInt());
    r.result.openingRows =
        scope.openingRows
            ? int(year.query(QStringLiteral("Select Count(*) from OpStk where NewId = ? and DocId = 99"),
                             {scope.companyId})
                      .field(0, 0)
                      .toInt())
            : 0;
    const int maximum = r.result.documents + r.result.openingRows;
    if (progress)
        progress(0, maximum);

    // The lines without a movement row are read; a line that has one is left
    // alone, whatever its batch, unless the scope completes its batch too.
    const QString moved = QStringLiteral("exists (Select 1 from PrdEntDet e where e.SpId = s.SPId and e.SpDetId = d.SpDetId)");
    const db::Recordset lines = year.query(
        QStringLiteral("Select d.SpDetId, d.SpId, d.SrNo, d.PrdId, d.RgEntNo, d.RgPgNo, d.PGdnId, d.Qty, d.Qty1, "
                       "d.Rate, d.UnitId, d.BasQty, d.BasRate, d.MRPRate, s.DocId, s.DocDate, s.DocPref, s.DocNo, "
                       "s.CostId, s.UserId, %3 from SP s join SPDet d on d.SpId = s.SPId "
                       "where %1 and s.DocId in (%2)%4 order by s.SPId, d.SpDetId")
            .arg(company, kinds, moved,
                 scope.batchForMovedLines ? QString() : QStringLiteral(" and not ") + moved),
        companyParams);
    int walked = 0;
    qint64 lastDoc = 0;
    for (const auto& row : lines.rows()) {
        Source s;
        s.spDetId = row[0].toInt();
        s.spId = row[1].toInt();
        s.srNo = row[2].toInt();
        s.prdId = long(row[3].toInt());
        s.batchNo = row[4].toString();
        s.expiry = row[5].toString();
        s.gdnId = row[6].toInt();
        s.qty = row[7].toDouble() + row[8].toDouble();
        s.rate = row[9].toDouble();
        s.unitId = row[10].toInt();
        s.basQty = row[11].toDouble();
        s.basRate = row[12].toDouble();
        s.mrp = row[13].toDouble();
        s.docId = int(row[14].toInt());
        s.docDate = row[15].toDate();
        s.docPref = row[16].toString();
        s.docNo = row[17].toInt();
        s.costId = row[18].toInt();
        s.userId = row[19].toInt();
        if (s.spId != lastDoc) {
            lastDoc = s.spId;
            if (progress && walked < r.result.documents)
                progress(++walked, maximum);
        }
        const QString what = QStringLiteral("document %1, line %2").arg(s.spId).arg(s.spDetId);
        if (row[20].toInt() != 0)
            r.ensureBatch(s, what);
        else
            r.add(s, what);
    }
    if (progress)
        progress(r.result.documents, maximum);

    const db::Recordset opening =
        scope.openingRows
            ? year.query(QStringLiteral(
                             "Select o.OpStkId, o.PrdId, o.PrdExt1, o.PrdExt2, o.GdnId, o.Qty, o.Rate, o.UnitId, "
                             "o.BasQty, o.BasRate, o.Rate3, o.CostId, o.UserId from OpStk o where o.NewId = ? and "
                             "o.DocId = 99 and not exists (Select 1 from PrdEntDet e where e.SpId = o.OpStkId and "
                             "e.DocId = 99) order by o.OpStkId"),
                         {scope.companyId})
            : db::Recordset{};
    int done = r.result.documents;
    for (const auto& row : opening.rows()) {
        Source s;
        s.spId = row[0].toInt();
        s.prdId = long(row[1].toInt());
        s.batchNo = row[2].toString();
        s.expiry = row[3].toString();
        s.gdnId = row[4].toInt();
        s.qty = row[5].toDouble();
        s.rate = row[6].toDouble();
        s.unitId = row[7].toInt();
        s.basQty = row[8].toDouble();
        s.basRate = row[9].toDouble();
        s.mrp = row[10].toDouble();
        s.costId = row[11].toInt();
        s.userId = row[12].toInt();
        s.docId = 99;
        s.docDate = scope.yearStart;
        r.add(s, QStringLiteral("opening row %1").arg(s.spId));
        if (progress)
            progress(++done, maximum);
    }
    if (progress)
        progress(maximum, maximum);
    tx.commit();
    return r.result;
}

} // namespace vv::services::batches

namespace vv {

services::batches::RebuildProgress progressOn(QProgressBar* pg)
{
    if (!pg)
        return {};
    return [pg](int value, int maximum) {
        pg->setMinimum(0);
        if (pg->maximum() != maximum)
            pg->setMaximum(maximum);
        pg->setValue(value);
    };
}

void UpdatingEntries(QProgressBar* pg)
{
    const Context& c = ctx();
    if (!c.gCnYear)
        return;
    if (pg) {
        pg->setMinimum(0);
        pg->setValue(0);
        pg->setVisible(true);
    }
    services::batches::RebuildResult res;
    try {
        res = services::batches::rebuildMovements(*c.gCnYear, c.gCnMst.get(),
                                                  {c.gNewId, c.gYearId, c.gLocId, c.gFinYrFrom}, progressOn(pg));
    } catch (...) {
        showNamedError(QStringLiteral("Updating Entries"), currentErrInfo());
        return;
    }
    // Shown only once the rebuild is committed.
    for (const ErrInfo& e : res.lookupFailures)
        showFldValError(e);
    for (const QString& f : res.failures)
        ui::MsgBox(f, ui::vbInformation, QStringLiteral("Information Message"));
}

} // namespace vv
