/*
 * Carries the rates of a stored document's lines into the dated rate rows of the masters file.
 * UpRatePrd checks the flags, reads the lines from the year file and hands them to rememberRates,
 * which opens one transaction and calls remember for each line, account and memory that applies.
 * An error from either file ends in a message, not in an exception to the caller.
 */
#include "services/rates/ratememory.h"

#include "platform/db/transaction.h"
#include "platform/ui/messages.h"

namespace vv::services::rates {

namespace {

// One memory of one line: the valid row decides between add, overwrite and nothing.
void remember(db::Connection& mst, int companyId, const QDate& date, long accountId, const RateLine& line)
{
    // The account alone decides the type: 0 stands for the general rate, so callers pass 0 for it.
    const QString rateType = accountId < 1 ? QStringLiteral("1") : QStringLiteral("2");
    const db::Value day = isoDay(date);
    const db::Recordset rs = mst.query(
        QStringLiteral("SELECT PrtyWRateId, substr(RateDate, 1, 10), SalRate FROM PrtyWRate WHERE NewId = ? "
                       "AND PrdId = ? AND UnitId = ? AND RateType = ? AND ActId = ? AND RateDate < ? "
                       "ORDER BY RateDate DESC, PrtyWRateId DESC LIMIT 1"),
        {companyId, line.productId, line.unitId, rateType, accountId, isoDayAfter(date)});
    if (!rs.empty()) {
        // With 50 held from the 1st, a bill of the 5th at 52 adds a row; a second bill of the 5th
        // at 50 overwrites that row; a bill of the 7th at 50 then writes nothing.
        if (rs.field(0, 1).toString() == day.toString()) {
            mst.execute(QStringLiteral("UPDATE PrtyWRate SET PrdId = ?, UnitId = ?, RateType = ?, RateDate = ?, "
                                       "ActId = ?, SalRate = ? WHERE PrtyWRateId = ?"),
                        {line.productId, line.unitId, rateType, day, accountId, line.rate, rs.field(0, 0)});
            return;
        }
        // A Null rate never counts as the same rate, so a new row is added after it.
        if (!rs.field(0, 2).isNull() && rs.field(0, 2).toDouble() == line.rate)
            return;
    }
    // The new id is taken inside the INSERT itself, so reading the highest id and using it are one
    // statement.
    mst.execute(QStringLiteral("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                               "SalRate) VALUES ((SELECT coalesce(max(PrtyWRateId), 0) + 1 FROM PrtyWRate), "
                               "?, ?, ?, ?, ?, ?, ?)"),
                {companyId, line.productId, line.unitId, rateType, day, accountId, line.rate});
}

} // namespace

std::vector<RateLine> savedRateLines(db::Connection& year, long documentId)
{
    std::vector<RateLine> lines;
    // The rate is taken from Qty4. The order matters: when a product and unit stand on two lines,
    // the later line's rate is the one that stays.
    year.forEach(QStringLiteral("SELECT PrdId, UnitId, Qty4 FROM SPDet WHERE SpId = ? ORDER BY SrNo, SpDetId"),
                 {documentId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     lines.push_back({static_cast<long>(r[0].toInt()), static_cast<int>(r[1].toInt()), r[2].toDouble()});
                     return true;
                 });
    return lines;
}

void rememberRates(db::Connection& mst, const RateMemory& m, const std::vector<RateLine>& lines)
{
    const bool general = m.generalFlag == 1;
    const bool party = m.partyFlag == 1;
    // Settled before the transaction is opened. An empty account list also ends here, general flag
    // or not, because the general memory is written inside the loop over accounts.
    bool any = general;
    for (long a : m.accounts)
        any = any || (party && a > 0);
    if (!any || lines.empty() || m.accounts.empty())
        return;

    db::Transaction tx(mst);
    for (const RateLine& line : lines) {
        for (long account : m.accounts) {
            if (party && account > 0)
                remember(mst, m.companyId, m.date, account, line);
            // Repeated for each account without adding rows: the second time round the bill day's
            // row is overwritten with the same rate, or the equal older rate is found again.
            if (general)
                remember(mst, m.companyId, m.date, 0, line);
        }
    }
    // Reached only when every line went through; an exception leaves before it.
    tx.commit();
}

} // namespace vv::services::rates

namespace vv {

void UpRatePrd(db::Connection* cnYear, db::Connection* cnMst, long documentId,
               const services::rates::RateMemory& memory)
{
    using namespace services::rates;
    if (memory.generalFlag != 1 && memory.partyFlag != 1)
        return;  // neither memory is on: nothing is read or written
    try {
        rememberRates(services::opened(cnMst), memory, savedRateLines(services::opened(cnYear), documentId));
    } catch (...) {
        const ErrInfo e = services::describeCurrentError();
        ui::MsgBox(QStringLiteral("(ZNUtil01.UpRatePrd) ") + QString::number(e.number) + QStringLiteral(" ") + e.source
                       + QStringLiteral("\n") + e.description,
                   ui::vbInformation, QStringLiteral("Informative message"));
    }
}

} // namespace vv
