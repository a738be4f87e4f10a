#pragma once
// Delivery challans (kind 95) written straight as rows, as the challan
// window will save them: the header SP (UpStk "1", LinkId 0), its lines
// SPDet, the stock entry SF1/SF2 and a batch row PrdEntDet per batch line.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::test {

struct ChallanLine {
    long productId = 0;
    int unitId = 0;
    double qty = 0;
    double freeQty = 0;
    double rate = 0;
    double basQty = 0;     // quantity plus free quantity in the first unit
    double mrp = 0;
    long batchId = 0;      // 0: not batch-controlled
    QString batchNo;
    QString expiry;        // as a line holds it ("dd/MMM/yyyy")
};

struct Challan {
    int companyId = 1;
    int yearId = 1;
    QString docPref = QStringLiteral("DC");
    long docNo = 1;
    QDate docDate;
    long partyId = 0;
    int godownId = 1;
    int locationId = 1;
    int costId = 1;
    std::vector<ChallanLine> lines;
};

// Writes the challan in one transaction; returns its SPId.
long writeChallan(db::Connection& year, const Challan& challan);

} // namespace vv::test
