/*
 * Lists the lines of a stored document for labelling, then writes and removes the label rows to be
 * printed. labelSources reads the lines from the year connection and their product names from the
 * masters. labelCount turns the text typed for a line into a whole number, which goes into a
 * LabelRequest. writeLabels inserts that many rows per request and returns the block of PrintIds
 * it used. The caller has to keep that block, because removeLabels finds the rows of a run by
 * nothing else.
 */
#include "printing/labels.h"

#include "platform/db/transaction.h"
#include "services/servicecommon.h"

#include <QDate>
#include <cmath>
#include <map>

namespace vv::printing {

namespace {

// Stored expiry dates are ISO text; they show as the program shows dates.
QString expiryText(const db::Value& v)
{
    // Only the first ten characters are parsed, so a time after the date is dropped:
    // "2025-03-31T00:00:00" shows as 31/03/2025. Text that is no ISO date is shown as stored, and
    // null shows as empty.
    const QString text = v.isNull() ? QString() : v.toString();
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : text;
}

QString cell(const db::Value& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

std::vector<LabelSource> labelSources(db::Connection& year, db::Connection& masters, qint64 spId)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select d.SpDetId, d.PrdId, d.Qty, d.RetlCode, d.RgEntNo, d.RgPgNo from SP s "
                       "join SPDet d on d.SpId = s.SPId where s.SPId = ? order by d.SrNo, d.SpDetId"),
        {spId});
    std::vector<long> prdIds;
    for (size_t i = 0; i < rs.size(); ++i)
        prdIds.push_back(long(rs.field(i, "PrdId").toInt()));
    // The names come from another connection than the lines, so they are fetched in one query for
    // all ids and matched here by PrdId instead of by a join.
    std::map<qint64, QString> names;
    if (!prdIds.empty()) {
        masters.forEach(QStringLiteral("Select PrdId, PrdName from PrdMst where PrdId in (Select value from json_each(?))"),
                        {services::idList(prdIds)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                            names[r[0].toInt()] = cell(r[1]);
                            return true;
                        });
    }
    std::vector<LabelSource> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i) {
        LabelSource s;
        s.spDetId = rs.field(i, "SpDetId").toInt();
        s.prdId = rs.field(i, "PrdId").toInt();
        const db::Value& qty = rs.field(i, "Qty");
        s.qty = qty.isNull() ? QStringLiteral("0") : db::numberText(qty.toDouble());
        s.retlCode = cell(rs.field(i, "RetlCode"));
        // A product without a master row keeps its line in the list, with an empty name.
        s.prdName = names.count(s.prdId) ? names[s.prdId] : QString();
        s.batchNo = cell(rs.field(i, "RgEntNo"));
        s.expiry = expiryText(rs.field(i, "RgPgNo"));
        out.push_back(s);
    }
    return out;
}

int labelCount(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    // The default rounding mode takes a half to the even neighbour.
    const double n = std::nearbyint(v);
    // The limits are tested before the cast, since casting a double outside the range of int is
    // undefined. 0.5 rounds to 0, -3 gives 0 and 2000000 gives 1000000.
    return n <= 0 ? 0 : n > 1e6 ? 1000000 : int(n);
}

LabelBlock writeLabels(db::Connection& work, db::Connection& year, const std::vector<LabelRequest>& requests,
                       const std::function<void(int)>& progress)
{
    // The MRP of every line wanted, read before the work file is locked.
    std::vector<long> lineIds;
    for (const LabelRequest& r : requests)
        if (r.count > 0)
            lineIds.push_back(long(r.spDetId));
    std::map<qint64, double> mrp;
    if (!lineIds.empty()) {
        year.forEach(QStringLiteral("Select SpDetId, MRPRate from SPDet where SpDetId in (Select value from json_each(?))"),
                     {services::idList(lineIds)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                         mrp[r[0].toInt()] = r[1].isNull() ? 0.0 : r[1].toDouble();
                         return true;
                     });
    }

    LabelBlock block;
    db::Transaction tx(work);
    const qint64 first = work.query(QStringLiteral("Select coalesce(Max(PrintId), 0) + 1 from TblPrintLbl"))[0].toInt();
    qint64 next = first;
    int done = 0;
    for (const LabelRequest& r : requests) {
        const auto found = mrp.find(r.spDetId);
        const double rate = found == mrp.end() ? 0.0 : found->second;
        for (int i = 0; i < r.count; ++i)
            work.execute(QStringLiteral("Insert into TblPrintLbl (PrintId, PrdId, MRPRate, RetlCode) values (?, ?, ?, ?)"),
                         {next++, r.prdId, rate, r.retlCode});
        // This counts requests, not labels, and runs while the transaction is still open; an
        // exception thrown from the callback leaves before the commit.
        if (progress)
            progress(++done);
    }
    tx.commit();
    block.first = first;
    // With 40 as the largest PrintId and requests for 2 and 3 labels, first is 41, next ends at 46
    // and the block is 41 to 45. When no row was written, last is first - 1, which empty()
    // recognises.
    block.last = next - 1;
    return block;
}

void removeLabels(db::Connection& work, const LabelBlock& block)
{
    // Returning here keeps an empty block, such as a default one, from opening a transaction on
    // the shared work file.
    if (block.empty())
        return;
    db::Transaction tx(work);
    work.execute(QStringLiteral("Delete from TblPrintLbl where PrintId between ? and ?"), {block.first, block.last});
    tx.commit();
}

} // namespace vv::printing
