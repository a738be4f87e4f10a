#pragma once
// The reverse tax calculation: for every product on a document line of the
// period (any kind), the tax type and rate of its definition in PrtyWRate,
// looked up at the product's own level ("1"), else at its group's ("2"), else
// at its main group's ("3"). A definition counts when it is the company's,
// its TaxRate is above 0 and its RateDate falls on or before the period's
// first day; of several at one level the latest RateDate wins, then the
// highest PrtyWRateId. A product without any definition gets no row.
//
// The rows go into TempTax of the work file as a run of the window's own
// (replaceRun), written by one INSERT ... SELECT with the year and masters
// files attached read only; the window asks its question before and drops
// the run when it closes.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <vector>

namespace vv::reports::tax {

inline const WorkTable kTempTax{QStringLiteral("TempTax"), QStringLiteral("TempId"), QString()};

struct RevTaxRequest {
    QDate from, to;
    int companyId = 1, yearId = 1;
};

// The number of distinct products on the period's document lines.
qint64 revTaxProducts(db::Connection& year, const RevTaxRequest& r);

// The period's products that reach the main-group level (no definition of
// their own or of their group) while they have no group, or their group no
// main group: their main group cannot be looked up and they get no row.
struct RevTaxMiss {
    long prdId = 0;
    QString prdName;
};
std::vector<RevTaxMiss> revTaxWithoutMainGroup(db::Connection& year, db::Connection& mst, db::Connection& work,
                                               const RevTaxRequest& r);

// Replaces `previousRun` by the run of the definitions found; returns its id.
qint64 RevTaxCalc(db::Connection& year, db::Connection& mst, db::Connection& work, const RevTaxRequest& r,
                  qint64 previousRun, const Progress& progress = {});

} // namespace vv::reports::tax
