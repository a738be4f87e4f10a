#pragma once
// The batch lists of the two batch pickers: the batches of one product that
// hold stock in a godown as on a date, each with its balance, the figures of
// its latest receipt and the rate that suits the party.
//
// The invoice and challan picker lists soonest expiry first (a batch without
// expiry first of all), balances rounded to two decimals; the picker of
// returns and transfers lists in stored order with the balance unrounded and
// no free-goods figure; the picker of the windows with a godown per line
// lists in stored order with the balance to two decimals and the MRP of the
// batch's first receipt. Each adds back what the document on screen issued
// from each batch, so an edited document counts only its change.
//
// The whole list is read in a handful of set-based queries: the balances of
// every batch of the product, the document's own issues grouped by batch, and
// the latest receipt of every batch, whatever the number of batches.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <map>
#include <vector>

namespace vv::services::batches {

// The two layouts.
enum class PickerKind {
    Invoice,  // invoice and challan: by expiry, free-goods column, rounded balance
    Returns,  // purchase return, transfer, older invoice: stored order, unrounded balance
    // a godown per line (purchase return, challan, older invoice): stored
    // order, balance to two decimals, the MRP of the first receipt
    PerLineGodown,
    // the counter: stored order, unrounded balance; the rates and tax of the
    // batch's first receiving line (no transfer-in) in the stored order
    Counter,
};

struct PickerListArgs {
    long productId = 0;
    QDate asOf;           // the balances' date (the last day of the open year)
    long spId = 0;        // the document on screen, 0 for a new one
    int companyId = 0;
    int yearId = 0;
    int godownId = 0;     // 0: every godown
    int locationId = 0;   // 0: every location
    int unitId = 0;       // unit of the balances, 0 for the product's first unit
    long partyId = 0;     // 0 for none (party type 0)
    // What other documents not yet saved hold of each batch (the counter's
    // waiting customers), in the first unit: taken off its balance.
    std::map<long, double> heldElsewhere;
};

// One list row, its texts as the list shows them.
struct PickerRow {
    long batchId = 0;
    QString batchNo;
    QDate expiry;         // invalid when the batch has none
    QString expiryText;   // "dd-MMM-yyyy" (invoice), "dd/MMM/yyyy" (returns); "" without expiry
    double balance = 0;
    QString balanceText;  // the balance as a plain number
    QString freeText;     // free-goods percentage of the latest receipt (invoice only)
    QString purRateText;  // BasRate of the latest receipt, two decimals
    double partyRate = 0;
    QString partyRateText;
    double mrp = 0;
    QString mrpText;
    // The MRP of the batch's first receipt up to the date, per first unit
    // (the list of a godown per line).
    double firstMrp = 0;
    QString firstMrpText;
    // The tax of the latest receipt's document line: its type code (first
    // character of PrdExt5, 0 without one) and percent (ExRate).
    int taxCode = 0;
    double taxRate = 0;
    bool hasReceipt = false;  // a receiving line gave the rates and the tax
};

struct PickerList {
    QString productName;
    int unitId = 0;        // the product's first unit
    QString unitShortName;
    QString location;      // extra field 1, "Not defined" when empty (invoice only)
    int partyType = 0;     // 0 none, 1 super stockist, 2 stockist, 3 retail shop, 4 end customer
    int companyType = 0;
    std::vector<PickerRow> rows;
};

// The product caption and the batches with a balance above 0.
PickerList pickerList(db::Connection& year, db::Connection& mst, db::Connection& sys, const PickerListArgs& args,
                      PickerKind kind);

// Header and width (twips) of the party-rate column.
struct RateHeader {
    QString caption;
    int width = 1400;
};
RateHeader partyRateHeader(int partyType, int companyType);

// Calendar months from the document's month to the expiry's month; the days
// play no part (same month 0, an earlier month below 0).
int monthsToExpiry(const QDate& documentDate, const QDate& expiry);

// What a typed quantity may take: the balances of the batches that expire
// after the document's month (a batch without expiry is not counted).
double totalForSale(const std::vector<PickerRow>& rows, const QDate& documentDate);

// A number as the lists and messages show it: plain, no grouping, as many
// decimals as it has.
QString plainNumber(double value);

} // namespace vv::services::batches
