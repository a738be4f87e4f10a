#pragma once
// The capital accounts' profit shares in ActExt (masters file): one row per
// capital account and cost centre once the account is saved. Shares are read
// and added in hundredths of a percent, so 33.33 + 33.33 + 33.34 is 100 and
// 0.10 + 0.20 is 0.30, however the file keeps the number.

#include "platform/db/connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace vv::reports {

struct ShareLine {
    qint64 id = 0;  // ActId or CostId
    QString name;
    qint64 share = 0;  // hundredths of a percent
};

// The accounts of group 1 with their total share, in the table's order.
std::vector<ShareLine> capitalAccountShares(db::Connection& mst, int companyId);
// The company's cost centres with the account's share of each (0 without a row).
std::vector<ShareLine> costCentreShares(db::Connection& mst, int companyId, qint64 actId);

// Replaces the account's rows by one per cost centre, in one transaction;
// ids are read inside it. Throws after the rollback.
void SaveShare(db::Connection& mst, qint64 actId, const std::vector<ShareLine>& costShares);

// A share cell's text in hundredths ("33.33" -> 3333; read up to a slash).
qint64 shareHundredths(const QString& text);
// "#########0.00" of hundredths.
QString shareText(qint64 hundredths);

// ChkTotal: nothing when the total is 100.00, else the three-line message.
std::optional<QString> shareTotalRefusal(qint64 totalHundredths);
// The refusal of cost-centre shares that do not add up to the account's share.
QString costShareRefusal(qint64 expectedHundredths);

} // namespace vv::reports
