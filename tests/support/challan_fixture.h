#pragma once
// Delivery challans (kind 95) written by the item-document writer with the
// challan's profile, as the challan window saves them: the header SP
// (UpStk "1", LinkId 0), its lines SPDet, the stock entry SF1/SF2, a batch
// row PrdEntDet per batch line and the stock link. The party, godown,
// products and units must be in the masters, as the writer checks.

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
    double rate = 0;       // as typed; also the actual rate
    double basQty = 0;     // as the caller reckons it; the writer works it out from the product's units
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

// Saves the challan (a taken number becomes the next free one); returns its
// SPId, 0 after a failure of the test when the writer refused it.
long writeChallan(db::Connection& year, const Challan& challan);

} // namespace vv::test
