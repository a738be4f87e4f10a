#pragma once
// The batch-wise reports: the stock summary (TempTbl) and the stock ledger
// (TempTblLedg), both in the year file and holding one run for the whole
// file, and the expiry reports (TmpMedExp in the work file, by run id).
//
// Quantities come from the batch balances of services/batches: opening rows
// (kind 99) plus receipts minus issues of the fixed kind lists, counted only
// when the document moves stock (UpStk "1").

#include "platform/db/connection.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::reports {

inline const WorkTable kTempTbl{QStringLiteral("TempTbl"), QString(), QStringLiteral("TempId")};
inline const WorkTable kTempTblLedg{QStringLiteral("TempTblLedg"), QString(), QStringLiteral("TempLedgId")};
inline const WorkTable kTmpMedExp{QStringLiteral("TmpMedExp"), QStringLiteral("MedExpId"), QString()};

// Which batches a batch report lists: every batch of the company or of one
// product, optionally only those of one number (trimmed, any case) and, with
// a number, of one expiry day.
struct BatchChoice {
    int companyId = 0;
    long productId = 0;  // 0: every product
    QString batchNo;     // empty: every number
    QDate expiry;        // invalid: every expiry; read only with a number
};

// The chosen batches by id, in one query of bound values.
std::vector<long> chooseBatches(db::Connection& year, const BatchChoice& choice);

struct BatchStockCriteria {
    int companyId = 0;
    int yearId = 0;
    BatchChoice choice;
    QDate from, asOn, yearStart;
    int godownId = 0;  // 0: every godown
    QString godownName;  // "All Godowns" or the godown's name
    int unitChoice = 0;  // 0 base, 1 second, 2 third unit of each product
    bool zeroStock = false;
};

// Replaces TempTbl by the summary: a row per chosen batch whose balance is
// not 0 (every chosen batch with zeroStock), quantities in the chosen unit,
// PurRate and SalRate the balance valued at the batch's latest purchase
// (92) and sale (93, 210) row on or before the as-on date, that row's base
// rate converted to the chosen unit. Step "Processing", one per batch.
void FillBatchStock(db::Connection& year, db::Connection& mst, const BatchStockCriteria& c,
                    const Progress& progress = {});

struct BatchLedgerCriteria {
    int companyId = 0;
    int yearId = 0;
    int locationId = 0;  // 0: every location
    BatchChoice choice;
    QDate from, to, yearStart;
    bool zeroStock = false;
};

// Opening-stock rows without a cost centre go to cost centre 1, in a
// transaction of their own.
void normaliseOpeningCostCentre(db::Connection& year);

// Replaces TempTblLedg by the ledger: per chosen batch with an opening
// balance, a movement in the period or zeroStock, the opening line (dated the
// year's first day, the balance before the from date) and a line per
// movement of the period in date order with its running balance, base
// units, every godown. Step "Populating", one per movement. The table is
// emptied first in a transaction of its own.
void FillBatchLedger(db::Connection& year, db::Connection& mst, const BatchLedgerCriteria& c,
                     const Progress& progress = {});

// The expiry reports list the batches in stock (closing balance above 0 at
// the as-on date, every godown, base units) by their expiry month; a batch
// without expiry is in neither. PurRate is the base rate of the batch's
// earliest stored receipt row (92, 94, 96) on or before the as-on date.
struct ExpiryAgeingCriteria {
    int companyId = 0;
    int yearId = 0;
    int locationId = 0;
    QDate asOn;
    bool expired = false;  // expired up to the as-on month, else expiring from it
    int limits[3] = {0, 0, 0};  // the month limits, each above the one before
};

// The age column (1 to 4) of an expiry month: counted forward from the as-on
// month for the expiring, backward for the expired; 0 when none holds.
int ageingBand(const ExpiryAgeingCriteria& c, const QDate& expiry);

// Replaces the previous run by one row per batch in stock, its stock in its
// age column, SalRate 0, PurActId empty; batches by product. The previous
// run's delete is committed first, on its own (the range build's goes with
// its new run). Returns the run id. Step "PopMedExp", one per batch.
qint64 FillExpAgeing(db::Connection& year, db::Connection& mst, db::Connection& work, const ExpiryAgeingCriteria& c,
                     qint64 previousRun, const Progress& progress = {});

struct ExpiryRangeCriteria {
    int companyId = 0;
    int yearId = 0;
    int locationId = 0;
    QDate asOn;
    bool inRange = false;  // false: the month of the as-on date
    QDate first, last;     // the range's months; an invalid one leaves that side open
};

// Replaces the previous run by one row per batch in stock expiring in the
// month of the as-on date (by product) or in the range (by expiry, then
// product); a range with both ends open lists nothing. SalRate is the base
// rate of the earliest issue row (93, 95, 97, 210) up to the as-on date,
// PurActId the party of the earliest purchase bill row (92) of the batch.
// Step "Populating", one per batch.
qint64 FillExpRange(db::Connection& year, db::Connection& mst, db::Connection& work, const ExpiryRangeCriteria& c,
                    qint64 previousRun, const Progress& progress = {});

} // namespace vv::reports
