#pragma once
// A product's dated tax sets (PrdTax): for one product and one date a rate or
// a value for each tax of the catalogue (TaxMst of the definitions file). A
// row is stored only when its rate or its value is above 0.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::masters::products {

struct TaxLine {
    long taxId = 0;
    QString taxName;
    double rate = 0;
    double value = 0;
};

// Whether the product has a PrdTax row of the company and date.
bool taxSetExists(db::Connection& mst, int companyId, long productId, const QDate& date);

// One line per catalogue tax by TaxId, with the product's rate and value of
// the date, 0 and 0 for a tax without a row (a date without a set gives every
// tax at 0).
std::vector<TaxLine> loadTaxSet(db::Connection& mst, db::Connection& definitions, int companyId, long productId,
                                const QDate& date);

struct TaxSave {
    int companyId = 0;
    int locId = 1;
    long productId = 0;
    QDate date;
    std::vector<TaxLine> lines;
    QDate yearFrom, yearTo;  // the open financial year, both days included
};

// Replaces the product's tax set of the date in one transaction (a failure
// keeps the old set); lines with rate and value not above 0 are not stored.
// Refuses (throws) with "Out of financial year" before any write.
void saveTaxSet(db::Connection& mst, const TaxSave& save);

void deleteTaxSet(db::Connection& mst, int companyId, long productId, const QDate& date);

// The distinct dates of the product's tax rows, oldest first.
std::vector<QDate> taxDates(db::Connection& mst, int companyId, long productId);

} // namespace vv::masters::products
