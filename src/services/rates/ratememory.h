#pragma once
// The rate memory: dated sale rates per product in PrtyWRate (masters file),
// a general rate (RateType "1", account 0) and party rates (RateType "2").
// A saved sale remembers the rate each line was billed at, dated with the
// bill date, unless the rate valid on that date (the latest row dated on or
// before it) is already the same:
//   no valid row                          -> add a row
//   valid row of another day, other rate  -> add a row
//   valid row of the bill day             -> overwrite its rate
//   valid row of another day, same rate   -> nothing
// A rate is per the line's unit, so each row carries the line's UnitId and
// the valid row is sought among rows of that unit.
//
// The memory is written only after the document has been committed, from its
// stored lines, in one BEGIN IMMEDIATE transaction on the masters file: a
// rolled-back bill remembers nothing, and a failure here leaves the bill saved.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>
#include <vector>

namespace vv::services::rates {

struct RateLine {
    long productId = 0;
    int unitId = 0;
    double rate = 0;
};

struct RateMemory {
    int companyId = 0;
    QDate date;                 // the bill date
    std::vector<long> accounts; // in order; an account of 0 or less is no party
    int generalFlag = 0;        // on only at 1
    int partyFlag = 0;          // on only at 1
};

// The stored lines of a document, in line order: product, unit and the rate as typed.
std::vector<RateLine> savedRateLines(db::Connection& year, long documentId);

// For each line and each account: the party memory (account above 0 and
// party flag 1), then the general memory (general flag 1). One transaction
// for all; nothing is opened when neither memory applies. Throws.
void rememberRates(db::Connection& mst, const RateMemory& memory, const std::vector<RateLine>& lines);

} // namespace vv::services::rates

namespace vv {

// After the document's commit: remembers the rates of its stored lines. A
// failure shows "(ZNUtil01.UpRatePrd) " with the error; the document stays saved.
void UpRatePrd(db::Connection* cnYear, db::Connection* cnMst, long documentId,
               const services::rates::RateMemory& memory);

} // namespace vv
