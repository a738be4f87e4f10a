#include "services/batches/rebuild.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/units/units.h"

#include "platform/ui/messages.h"
#include <QProgressBar>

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

class Rebuilder {
public:
    Rebuilder(db::Connection& year, db::Connection* mst, const RebuildScope& scope)
        : m_year(year), m_mst(mst), m_scope(scope)
    {
        readIds();
    }

    RebuildResult result;

    void readIds()
    {
        m_nextBatch = largestId(m_year, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId")) + 1;
        m_nextRow = largestId(m_year, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId")) + 1;
    }

    // One line or opening row, all or nothing.
    void add(const Source& s, const QString& what)
    {
        const int batchesBefore = result.batchesAdded;
        try {
            db::Savepoint sp(m_year, kLine);
            const qint64 batchId = findOrCreateBatch(s);
            writeRow(s, batchId);
            sp.commit();
            ++result.rowsAdded;
        } catch (...) {
            const ErrInfo e = currentErrInfo();
            result.batchesAdded = batchesBefore;
            result.failures << QStringLiteral("Updating Entries %1 %2 (%3)").arg(e.number).arg(e.description, what);
            readIds();
        }
    }

private:
    qint64 findOrCreateBatch(const Source& s)
    {
        const QDate expiry = parseExpiry(s.expiry);
        // An expiry that is no date matches the product's batch by number alone.
        static const QString sql = QStringLiteral("Select PrdEntId from PrdEnt where NewId = ?1 and ")
                                   + batchMatchSql(QStringLiteral("PrdEnt"), QStringLiteral("?2"), QStringLiteral("?3"),
                                                   QStringLiteral("?4"))
                                   + QStringLiteral(" order by PrdEntId limit 1");
        const db::Recordset rs = m_year.query(
            sql, {m_scope.companyId, s.prdId, s.batchNo, expiry.isValid() ? db::Value(expiry) : db::Value()});
        if (!rs.empty())
            return rs.field(0, 0).toInt();
        const qint64 id = m_nextBatch;
        m_year.execute(QStringLiteral("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, "
                                      "PrdExt5) values (?, ?, ?, ?, ?, '', '', '')"),
                       {id, m_scope.companyId, s.prdId, s.batchNo,
                        db::Value(expiry.isValid() ? expiry : QDate::currentDate())});
        ++m_nextBatch;
        ++result.batchesAdded;
        return id;
    }

    void writeRow(const Source& s, qint64 batchId)
    {
        qint64 sf1Id = 0, sf2Id = 0;
        if (s.spDetId != 0) {
            const db::Recordset link = m_year.query(
                QStringLiteral("Select EngnFrTrnId from MdlsDefM where MdlId = 20 and EngnId = 2 and MdlFrTrnId = ? "
                               "order by MdlDefMId limit 1"),
                {s.spId});
            if (!link.empty())
                sf1Id = link.field(0, 0).toInt();
            if (sf1Id != 0) {
                // The stock line of the same product (and number, where both carry one).
                const db::Recordset line = m_year.query(
                    QStringLiteral("Select SF2Id from SF2 where SF1Id = ? and PrdId = ? "
                                   "and (? <= 0 or coalesce(SrNo, 0) <= 0 or SrNo = ?) order by SF2Id limit 1"),
                    {sf1Id, qint64(s.prdId), s.srNo, s.srNo});
                if (!line.empty())
                    sf2Id = line.field(0, 0).toInt();
            }
        }
        const double rate1 = rate2(batchRate(m_year, m_mst, m_scope.companyId, m_scope.yearId, long(batchId),
                                             s.docDate, int(s.unitId), int(s.gdnId), m_scope.locId, 3));
        const double rateTwo = rate2(batchRate(m_year, m_mst, m_scope.companyId, m_scope.yearId, long(batchId),
                                               s.docDate, int(s.unitId), int(s.gdnId), m_scope.locId, 4));
        m_year.execute(
            QStringLiteral("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, SpId, SpDetId, "
                           "SF1Id, SF2Id, DocId, DocDate, DocPref, DocNo, PrdQty, PrdRate, UnitId, BasQty, BasRate, "
                           "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, ?, ?, '')"),
            {m_nextRow, batchId, m_scope.companyId, m_scope.yearId, s.gdnId, m_scope.locId, s.spId, s.spDetId, sf1Id,
             sf2Id, s.docId, db::Value(s.docDate), s.docPref, s.docNo, s.qty, s.rate, s.unitId, s.basQty, s.basRate,
             rate1, rateTwo, s.mrp, s.costId, s.userId});
        ++m_nextRow;
    }

    db::Connection& m_year;
    db::Connection* m_mst;
    const RebuildScope& m_scope;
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
    r.result.documents = int(
        year.query(QStringLiteral("Select Count(*) from SP where NewId = ? and DocId in (%1)").arg(kinds),
                   {scope.companyId})
            .field(0, 0)
            .toInt());
    r.result.openingRows = int(
        year.query(QStringLiteral("Select Count(*) from OpStk where NewId = ? and DocId = 99"), {scope.companyId})
            .field(0, 0)
            .toInt());
    const int maximum = r.result.documents + r.result.openingRows;
    if (progress)
        progress(0, maximum);

    // Only the lines without a movement row are read; a line that has one is
    // left alone, whatever its batch.
    const db::Recordset lines = year.query(
        QStringLiteral("Select d.SpDetId, d.SpId, d.SrNo, d.PrdId, d.RgEntNo, d.RgPgNo, d.PGdnId, d.Qty, d.Qty1, "
                       "d.Rate, d.UnitId, d.BasQty, d.BasRate, d.MRPRate, s.DocId, s.DocDate, s.DocPref, s.DocNo, "
                       "s.CostId, s.UserId from SP s join SPDet d on d.SpId = s.SPId "
                       "where s.NewId = ? and s.DocId in (%1) and not exists (Select 1 from PrdEntDet e "
                       "where e.SpId = s.SPId and e.SpDetId = d.SpDetId) order by s.SPId, d.SpDetId")
            .arg(kinds),
        {scope.companyId});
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
        r.add(s, QStringLiteral("document %1, line %2").arg(s.spId).arg(s.spDetId));
    }
    if (progress)
        progress(r.result.documents, maximum);

    const db::Recordset opening = year.query(
        QStringLiteral("Select o.OpStkId, o.PrdId, o.PrdExt1, o.PrdExt2, o.GdnId, o.Qty, o.Rate, o.UnitId, o.BasQty, "
                       "o.BasRate, o.Rate3, o.CostId, o.UserId from OpStk o where o.NewId = ? and o.DocId = 99 "
                       "and not exists (Select 1 from PrdEntDet e where e.SpId = o.OpStkId and e.DocId = 99) "
                       "order by o.OpStkId"),
        {scope.companyId});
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
    for (const QString& f : res.failures)
        ui::MsgBox(f, ui::vbInformation, QStringLiteral("Information Message"));
}

} // namespace vv
