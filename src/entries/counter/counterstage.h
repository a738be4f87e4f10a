#pragma once
// The counter's work-file tables: the customers of the day (SalCnt) and the
// items staged for them (SalCntDet) while they wait. No window: the counter
// window gathers its grid rows into these calls and shows what they return.
//
// A day's rows are those from the date up to the next day, so a stored time
// of day hides no row and the date index serves the range. Every write is one
// short transaction of the work file with its ids read inside it; an error
// rolls it back and reaches the caller.

#include "entries/counter/counterline.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries::counter {

// An open customer of the day as the list shows it.
struct CntCustomer {
    int listNo = 0;      // running number from 1
    int srNo = 0;        // customer number of the day
    QString patName;
    // Its staged items' totals: Qty x Rate - Disc1Val, plus TaxVal unless the
    // tax is contained (code 6).
    double amount = 0;
    qint64 salCntId = 0;
};
// The open customers of the day with their staged amounts, in one grouped query.
std::vector<CntCustomer> FillCustList(db::Connection& work, const QDate& day);
// The bill amounts of the day's billed customers (0 when none).
double DayBilledTotal(db::Connection& work, const QDate& day);

struct CntOpenCustomer {
    qint64 salCntId = 0;
    QString patName, drName;
    QString drActId;     // as stored, "" for nothing
    qint64 patInfoId = 0;
};
// The open customer of the day with that number.
std::optional<CntOpenCustomer> FindOpenCustomer(db::Connection& work, const QDate& day, int srNo);
// The customer row's patient record id (0 when none).
qint64 CustomerPatInfoId(db::Connection& work, qint64 salCntId);

// One staged row, as SalCntDet stores it.
struct CntStagedItem {
    qint64 salCntDetId = 0;  // 0: not staged yet
    qint64 salCntId = 0;
    long prdId = 0;
    QString batchNo, expDate;
    double qty = 0, free = 0, rate = 0, mrp = 0;
    int unitId = 0;
    double discRate = 0, discVal = 0;
    QString taxType;
    double taxRate = 0, taxVal = 0;
    double totQty = 0;
    long prdEntId = 0;
    QString noCtrl;
    double basMRP = 0, basQty = 0, basRate = 0;
};
// The row a grid line stages: quantity plus free and the rate in the
// product's first unit (through the converter; none: the line's unit is the
// first unit). Throws NoConversion without a path.
CntStagedItem StagedFromLine(const CounterLine& line, const services::units::UnitConverter* units);

inline const QString kCustomerGoneText = QStringLiteral("Customer No. not found.");

struct CntStageIds {
    qint64 salCntDetId = 0;
    int srNo = 0;  // the line's number within its customer
};
// Writes the line: its row updated in place when it is staged already (its
// number kept), else added with the next id and the customer's next number.
// A customer no longer open (billed or purged by another workstation) takes
// no line: ServiceError with kCustomerGoneText, nothing written.
CntStageIds SaveCntItem(db::Connection& work, const CntStagedItem& item);
// Removes a staged row (0: nothing).
void DelCntItem(db::Connection& work, qint64 salCntDetId);

// The alias of the work file attached to the year connection for a bill's save.
inline const QString kWorkAlias = QStringLiteral("cntwork");
// Marks the open customer billed with its amount, on the connection's
// current transaction; `attached` reads the table through kWorkAlias. False
// when the customer is no longer open (billed or purged meanwhile).
bool MarkBilled(db::Connection& cn, bool attached, qint64 salCntId, double billAmt);

// What the grid loader reads.
struct CntLoadArgs {
    QDate day;
    qint64 salCntId = 0;  // 0: every open customer of the day, else this one's items with a product
    bool byStagingOrder = true;  // customers by number, then their items in staging order
    // The batch balances: the company's year as of the year's last day,
    // godown 1, the working location.
    int companyId = 0;
    int yearId = 0;
    QDate asOf;
    int locationId = 1;
};
// The staged items as grid lines (columns of counterline.h, the line number
// in column 0): product code and name and unit short name from the masters,
// and for a batch line the quantity available to it (the batch balance less
// what the other open customers hold) and the batch's MRP per first unit as
// of the day. Set-based: a fixed number of queries whatever the lines.
std::vector<CounterLine> LoadCntItems(db::Connection& work, db::Connection& year, db::Connection& mst,
                                      const CntLoadArgs& args);

// What the open customers' staged lines hold of each batch, in the first
// unit, the line `exceptDetId` left out; one grouped query.
std::map<long, double> HeldByOpenCustomers(db::Connection& work, const std::vector<long>& batchIds,
                                           qint64 exceptDetId);

} // namespace vv::entries::counter
