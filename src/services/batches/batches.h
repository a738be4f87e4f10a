#pragma once
// Batches of a batch-controlled product: a header per batch (PrdEnt: number
// and expiry) and a movement row per document line (PrdEntDet, quantity in
// the product's first unit). A batch's balance is opening + receipts - issues
// over the fixed kind lists below, whatever the document-kind table says;
// receipts and issues count only when their document moves stock (UpStk "1").
//
// The service functions throw; the library routines below them show their
// message and return 0 (False); ChkBatchLater lets an error through to the
// window, as its callers expect.

#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vv::services::batches {

// The kinds that make up a batch balance.
struct BatchKinds {
    int opening;                  // batch-wise opening stock, every row whatever its date
    std::array<int, 7> receipts;  // purchase, goods received, sales return, excess, 117, 119, transfer in
    std::array<int, 8> issues;    // sale, challan, purchase return, shortage, 118, 120, transfer out, retail sale
};
inline constexpr BatchKinds kBatchKinds{99, {92, 94, 96, 101, 117, 119, 192}, {93, 95, 97, 100, 118, 120, 191, 210}};

struct BatchScope {
    int companyId = 0;
    int yearId = 0;
    int godownId = 0;    // 0 or less: every godown
    int locationId = 0;  // 0 or less: every location
    int unitId = 0;      // 0: the product's first unit
};

struct BatchParts {
    double opening = 0;
    double receipts = 0;
    double issues = 0;
    double balance() const { return opening + receipts - issues; }
};

// A batch's parts as on a date: "OP" movements before it, "CL" up to and
// including it (opening rows always). `mst` is read only for a unit other than 0.
BatchParts batchBalance(db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId,
                        PosKind kind, const QDate& date);

// Receipts and issues between two dates (both included), and as opening the
// balance before the first date; on the year's first day the opening rows alone.
BatchParts batchMovement(db::Connection& year, db::Connection& mst, const BatchScope& scope, long batchId,
                         const QDate& from, const QDate& to, const QDate& yearStart);

struct BatchBalance {
    long batchId = 0;
    long productId = 0;
    QString batchNo;
    QDate expiry;
    BatchParts parts;  // in the asked unit
    std::array<double, 2> rates{};  // the rate picks asked, in their order; 0 without a row
};

// A rate read beside the balances, in the same pass over the movements: per
// batch, the base rate (BasRate) of one of its rows of the kinds dated on or
// before the balance date (a period's last day), of any godown, location or
// stock setting. At most two picks a call.
struct RatePick {
    std::vector<int> kinds;
    bool latest = true;  // the latest dated row, then the latest stored of that date; else the earliest stored
};
using RatePicks = std::vector<RatePick>;
// The products asked: nullopt for every product of the company.
using ProductIds = std::optional<std::vector<long>>;

// Every batch of the products with its balance ("CL") as on the date, in one
// read of their movements, by product and batch id.
std::vector<BatchBalance> batchBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                        const ProductIds& products, const QDate& date);
// The batches asked, by their ids, with their balances as on the date, in one
// read of their movements.
std::vector<BatchBalance> balancesOfBatches(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                            const std::vector<long>& batchIds, const QDate& date,
                                            const RatePicks& rates = {});
// The pickers' list: the batches of one product.
std::vector<BatchBalance> productBatchBalances(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                               long productId, const QDate& date);
// Every batch of the products with its receipts and issues between two
// dates and its balance before them (as batchMovement), in one read of
// their movements.
std::vector<BatchBalance> batchPeriods(db::Connection& year, db::Connection& mst, const BatchScope& scope,
                                       const ProductIds& products, const QDate& from, const QDate& to,
                                       const QDate& yearStart, const RatePicks& rates = {});

// A batch's closing balance ("CL", first unit) in one godown.
struct GodownBalance {
    long batchId = 0;
    int godownId = 0;
    double balance = 0;
    // Asked for: the row id of the batch's latest receipt in the godown up to
    // the date (an opening row or a receipt kind, of any stock setting; the
    // latest day, then the higher Rate1, then Rate2, then the first stored);
    // 0 without one.
    qint64 latestReceipt = 0;
};
// Every batch of the company that has a movement in a godown of the scope's
// location (the scope's godown is not read), with its closing balance there
// as on the date, in one grouped query, by batch and godown; with
// `latestReceipts` the same query also picks each one's latest receipt.
std::vector<GodownBalance> batchBalancesByGodown(db::Connection& year, const BatchScope& scope, const QDate& date,
                                                 bool latestReceipts = false);

// A batch's expiry (PrdEnt.RgPgNo) is kept as "dd/MMM/yyyy" text with
// English month names whatever the computer's language, "" for none: the
// one date column not kept as ISO text. Files written before hold ISO
// ("yyyy-MM-dd", perhaps with a time), so every reader takes both forms:
// parseExpiry in C++, expiryDaySql in SQL. Every writer stores
// storedExpiryText (or expiryTextSql in set-based SQL).
QString storedExpiryText(const QDate& expiry);

// The batch identity as SQL, shared by every set-based writer and reader of
// batch rows: the ISO day of an expiry text ("dd/MMM/yyyy" with the month in
// any case, or ISO; Null for anything else), the stored text of an ISO day
// ("" for Null), and the test that batch row `e` is the one a row names: the
// product, the number trimmed and upper-cased, and the expiry day when the
// row has one (any expiry when it has none). The arguments are SQL terms.
QString expiryDaySql(const QString& text);
QString expiryTextSql(const QString& isoDay);
QString batchMatchSql(const QString& e, const QString& product, const QString& number, const QString& day);

// A change to a batch line of a receipt document, for the guards.
struct ReceiptLine {
    BatchScope scope;                // the line's stored godown, the location, the line's unit
    long productId = 0;
    long batchId = 0;
    std::vector<long> documentIds;   // the document's own SPId
    int documentKind = 0;
};

struct GuardResult {
    bool allowed = true;
    QString batchName;  // batch number, a blank and the expiry as dd/MMM/yyyy, when refused
};

// Whether changing the stored quantity of the batch on the documents to
// `newQty` (0 when removed or deleted) keeps the balance at or above 0 on
// every issue date from the document date on.
GuardResult checkEditDel(db::Connection& year, db::Connection& mst, const ReceiptLine& line, const QDate& documentDate,
                         double newQty);
// Whether moving the receipt from its old date to a later one keeps the
// balance at or above 0 on every issue date before the new date.
bool checkMoveLater(db::Connection& year, const ReceiptLine& line, const QDate& oldDate, const QDate& newDate);

// The batch header of the product and company with that number (trimmed, any
// case) and expiry (by calendar day); 0 when there is none.
long findBatch(db::Connection& year, long productId, int companyId, const QString& batchNo, const QDate& expiry);
// A receipt's batch header (the purchase's receipt step, which opening stock
// shares): the company's batch of the product with that number (trimmed, any
// case) and expiry (by day; no expiry matches no expiry), rewritten with the
// number as typed, or a new one. The expiry is stored as storedExpiryText; `nextId`
// holds the next batch id once read (inside the caller's transaction).
qint64 receiveBatchHeader(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                          const QString& expiryText, std::optional<qint64>& nextId);
// The two halves of it: the batch found (0 when none), untouched, and a new
// batch header with the number as given.
qint64 findReceiptBatch(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                        const QString& expiryText);
qint64 addReceiptBatch(db::Connection& year, qint64 productId, int companyId, const QString& batchNo,
                       const QString& expiryText, std::optional<qint64>& nextId);
// Expiry as a line or a batch holds it: "dd/MMM/yyyy" text (month in any
// case), or ISO (perhaps with a time); an invalid date otherwise.
QDate parseExpiry(const QString& text);
// Deletes the header when no movement refers to it, on the caller's
// transaction when one is open. Returns whether it was deleted.
bool deleteUnusedBatch(db::Connection& year, long batchId);
// "B12 15/Jun/2026": the name the guards' message gives.
QString batchName(db::Connection& year, long batchId);

} // namespace vv::services::batches

namespace vv {

double BalQty(db::Connection* cn, int part, int companyId, int yearId, long batchId, const QDate& date, int godownId,
              int locationId, int unitId, const QString& kind);
double RcvIssQty(db::Connection* cn, int companyId, int yearId, int godownId, int locationId, long productId,
                 const QDate& fromDate, const QDate& toDate, long batchId, int part, int unitId);
bool AllowEditDel(db::Connection* cn, int companyId, int yearId, const QDate& documentDate, int godownId,
                  int locationId, int unitId, long productId, long batchId, const QString& documentIds,
                  int documentKind, double newQty);
bool ChkBatchLater(db::Connection* cn, int companyId, int yearId, const QDate& oldDate, const QDate& newDate,
                   int godownId, int locationId, int unitId, long productId, long batchId, const QString& documentIds,
                   int documentKind);
// A caller inside its own write transaction uses findBatch and
// deleteUnusedBatch, which throw instead of showing a message.
long GetPrdEntId(long productId, int companyId, const QString& batchNo, const QDate& expiry, db::Connection* cn);
// The expiry as a line holds it ("dd/MMM/yyyy"; ISO also read); an empty one is today.
long GetPrdEntId(long productId, int companyId, const QString& batchNo, const QString& expiry, db::Connection* cn);
void DelPrdEntRec(long batchId, db::Connection* cn);

} // namespace vv
