#pragma once
// Small read-only questions about sales documents and products: the last
// wholesale sale of a product to a party, what a party bought or sold of a
// product in a period, the sales target of an account, the party's side in a
// document kind, the effective rate of a line and the product whose extra
// fields 6 and 7 bound a number.
//
// The service functions throw; the library routines below them show their
// message and return 0 (or the empty text). An argument that has no meaning
// (a kind group, level or source we do not know) gives 0 without a query.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::services::sales {

struct LastSale {
    double qty = 0;
    double rate = 0;
    QString docPref;
    long docNo = 0;
    QDate docDate;
};

// The latest wholesale sale (kind 93) line of the product to the party of the
// company and year, dated on or before the date.
std::optional<LastSale> lastSale(db::Connection& year, int companyId, int yearId, long productId, long partyId,
                                 const QDate& date);
// "Last sales of Name Qty: 5, Rate: 12.5, Doc.No.A17, Date: 05-May-2024", or the not-found text.
QString lastSaleText(const std::optional<LastSale>& sale, const QString& productName);

// The document kinds of a kind group: 1 sales, 2 purchases, 3 sales returns,
// 4 purchase returns, 5 kind 5 alone; empty for any other group.
const std::vector<int>& kindGroup(int group);

struct PartyProductQuery {
    long accountId = 0;  // the header's Act1Id
    long productId = 0;
    int companyId = 0;
    int yearId = 0;
    QDate from;
    QDate to;  // both included
    int group = 0;
};
// Sum of Qty x Rate (value) or of Qty over the matching lines; 0 for none or an unknown group.
double partyProductValue(db::Connection& year, const PartyProductQuery& q);
double partyProductQty(db::Connection& year, const PartyProductQuery& q);

// Sum of TrgtVal of the targets lying inside the period, of the account
// (level 1) or account group (2), and of the product (product level 1), sub
// group (2) or main group (3), any product for 0. Unknown levels give 0.
double targetValue(db::Connection& mst, const QDate& from, const QDate& to, long accountOrGroupId, int accountLevel,
                   int productLevel, long productOrGroupId);

// 2 when the party stands on the credit side of the kind, 1 on the debit
// side; 0 for the kinds that carry no party value and for every other kind.
int partyEffect(int documentKind);

// The effective rate of the first line of the product: its own value over its
// quantity plus the header's charges over the document's total quantity.
// Source 1 a document (SP/SPDet), 2 an order (SPOrd/SPOrdDet); 0 for another
// source, a missing header, line or product. A quantity of 0 throws.
double effectiveRate(db::Connection& year, long documentId, long productId, int source);

// The first product (by PrdId) whose extra field 6 is at most the number and
// whose extra field 7 is at least it; 0 when none.
long productByCodeRange(db::Connection& mst, long number);

} // namespace vv::services::sales

namespace vv {

// The library routines, on the working context's company, year and masters.
QString ShowLstSal(long productId, long partyId, db::Connection* cnYear, const QDate& date);
double GetPrtyPrdVal(long accountId, long productId, int companyId, int yearId, const QDate& fromDate,
                     const QDate& toDate, db::Connection* cnYear, int group);
double GetPrtyPrdQty(long accountId, long productId, int companyId, int yearId, const QDate& fromDate,
                     const QDate& toDate, db::Connection* cnYear, int group);
double GetTrgtVal(const QDate& fromDate, const QDate& toDate, long accountOrGroupId, int accountLevel,
                  db::Connection* cnMst, int productLevel, long productOrGroupId);
int GetPrtyEffect(int documentKind);
double GetERateRetl(long documentId, long productId, db::Connection* cnYear, const QString& unused1,
                    const QString& unused2, long source);
long GetPrdCodeRange(long number);
double GetOpExciseVal(long value);

} // namespace vv
