#pragma once
// The inter-godown transfer list: every transfer-out document (kind 191) of
// a period paired with the transfer-in documents (kind 192) of the same
// prefix (trimmed, any case) and number, and their lines; one group per
// transfer-in document with lines. Nothing is written.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::reports {

struct TransferCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate from, to;       // the transfer-out documents' period
    int fromGodown = 0;   // 0: any
    int toGodown = 0;     // 0: any
    long productId = 0;   // 0: every line
};

struct TransferLine {
    QString product, batch;
    QDate expiry;  // invalid: none
    double qty = 0;
    QString unit;
    double rate = 0, mrp = 0;
    QString taxCode;  // the line's PrdExt5
    double taxRate = 0;
};

struct TransferGroup {
    QString fromGodown, toGodown;
    QDate date;
    QString docNo;  // prefix and number joined, trimmed
    std::vector<TransferLine> lines;
    double total() const;
};

// In one query of the pairs and their lines; names in one read each.
std::vector<TransferGroup> gdnTransfers(db::Connection& year, db::Connection& mst, const TransferCriteria& c);

// "VATE", "CST", "LST", "RST", "VATI" by the first character of the tax
// code; " " for any other.
QString transferTaxName(const QString& taxCode);

} // namespace vv::reports
