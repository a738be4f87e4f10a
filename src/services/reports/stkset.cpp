/*
 * Keeps a company's stock values for one year in StkSet and parses the text of a stock box. Both
 * save functions go through one helper, which makes sure the row exists before it updates it.
 * ReadStkSet gives the same columns back.
 */
#include "services/reports/stkset.h"

#include "platform/db/transaction.h"
#include "platform/db/value.h"

namespace vv::reports {

namespace {

void save(db::Connection& set, int companyId, int yearId, double opening, double closing,
          const std::optional<double>& profit)
{
    db::Transaction t(set);
    const db::Recordset found = set.query(
        QStringLiteral("Select StkSetId from StkSet where NewId = ? And OldId = ?"), {companyId, yearId});
    // The new row starts at zero and the update below fills it, so both cases share one path. MAX
    // without GROUP BY yields a row even on an empty table, so the first id is 0 + 1 = 1.
    if (found.rows().empty())
        set.execute(QStringLiteral("Insert into StkSet (StkSetId, NewId, OldId, OpStkVal, ClStkVal, OpStkValBS, Prof) "
                                   "Select IFNULL(MAX(StkSetId), 0) + 1, ?, ?, 0, 0, 0, 0 from StkSet"),
                    {companyId, yearId});
    set.execute(QStringLiteral("Update StkSet set OpStkVal = ?, ClStkVal = ? where NewId = ? And OldId = ?"),
                {opening, closing, companyId, yearId});
    // Without a profit the stored Prof is left as it is.
    if (profit)
        set.execute(QStringLiteral("Update StkSet set Prof = ? where NewId = ? And OldId = ?"),
                    {*profit, companyId, yearId});
    t.commit();
}

} // namespace

std::optional<StkSetValues> ReadStkSet(db::Connection& set, int companyId, int yearId)
{
    std::optional<StkSetValues> out;
    set.forEach(QStringLiteral("Select OpStkVal, ClStkVal, Prof from StkSet where NewId = ? And OldId = ?"),
                {companyId, yearId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    out = StkSetValues{row[0].toDouble(), row[1].toDouble(), row[2].toDouble()};
                    // One row is enough, so the walk ends here.
                    return false;
                });
    return out;
}

void SaveStkSet(db::Connection& set, int companyId, int yearId, double opening, double closing)
{
    save(set, companyId, yearId, opening, closing, std::nullopt);
}

void SaveBSStkSet(db::Connection& set, int companyId, int yearId, double opening, double closing, double profit)
{
    save(set, companyId, yearId, opening, closing, profit);
}

double stockBoxValue(const QString& text)
{
    // "1250.50/3" gives 1250.5; text with no slash is read whole.
    return db::Value(text.section(QLatin1Char('/'), 0, 0)).toDouble();
}

} // namespace vv::reports
