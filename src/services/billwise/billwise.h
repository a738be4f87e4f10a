#pragma once
// Bill-wise state of party accounts: open items (AgA1) and the adjustments
// that settle them (AgA2), both in the year file. An item's outstanding amount
// is never stored: it is the item's amount less the sum of its adjustments.
//
// Every write here is all or nothing: with no transaction open on the year
// connection it runs in one of its own; inside a caller's transaction it runs
// under a savepoint, and a failure undoes only the bill-wise rows and throws,
// leaving the caller's transaction open for the caller to decide. Nothing here
// shows a message: errors are thrown (vv::db::Error and the like).
//
// Amounts are written rounded to two decimals and compared in whole paise.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::billwise {

// Amounts as they are written and compared. Paise never wrap round to the
// other sign: an amount whose paise a qint64 cannot hold counts as the
// largest it holds, with its sign, and one that is not a number as none.
// The services refuse such amounts before they store anything.
double round2(double amount);
qint64 paise(double amount);
// A sum of paise, held at the largest a qint64 holds rather than wrapping.
qint64 addPaise(qint64 a, qint64 b);

// Directions on a party account.
inline const QString Debit = QStringLiteral("1");
inline const QString Credit = QStringLiteral("2");
QString otherEffect(const QString& effect);

// One document on one party account, as its rows carry it.
struct DocIdentity {
    int companyId = 0;  // NewId
    int yearId = 0;     // OldId
    int locId = 1;      // LocId
    int docId = 0;      // document kind; -1 for an opening item
    QString docPref;    // compared trimmed and upper-cased
    qint64 docNo = 0;
    QDate docDate;
    QDate dueDate;
    qint64 file1Id = 0;  // voucher header, 0 when none
    qint64 actId = 0;
    QString ownEffect;   // the document's own direction, "1" or "2"
    QString listEffect;  // the direction of the items it adjusts (the other one)
    double amount = 0;   // the document's current amount on this account
};

// An open item as a list shows it.
struct ItemRef {
    qint64 itemId = 0;  // AgA1Id
    int docId = 0;
    QString docPref;
    qint64 docNo = 0;
    QDate docDate;
    QString effect;
};
// "Doc No" of an item: prefix followed by number; empty for an opening item.
QString docNoText(int docId, const QString& docPref, qint64 docNo);

// ---- The adjustment of one document ----

enum class LoadMode { New = 1, Edited = 2 };

struct AllocRow {
    ItemRef item;
    double available = 0;             // what the item has open for this document
    double adjusted = 0;              // what this document adjusts against it
    qint64 storedAdjId = 0;           // this document's stored adjustment of the item, 0 when none
    std::optional<double> storedAdj;  // its amount (edited documents)
};

struct Allocation {
    DocIdentity doc;
    LoadMode mode = LoadMode::New;
    QString accountName;
    double total = 0;   // the document amount
    double adjBy = 0;   // what others adjusted against this document's own item
    double preAmt = 0;  // the amount as last saved (new documents: the amount)
    std::vector<AllocRow> rows;
    // The document's own item (id, amount) as loadEdited found it, its
    // direction compared trimmed; nothing when it had none.
    std::optional<std::pair<qint64, double>> ownAtLoad;

    double adjusted() const;    // sum of the rows' adjusted amounts
    double unadjusted() const;  // total − adjusted by others − adjusted; may be negative
};

// A new document: the open items of the listed direction oldest first (same
// date by id), the amount pre-allocated over them.
Allocation loadNew(db::Connection& year, db::Connection& mst, const DocIdentity& doc);
// An edited document: its own adjustments first (with what each item would
// have open without it), then the other open items; nothing re-allocated.
Allocation loadEdited(db::Connection& year, db::Connection& mst, const DocIdentity& doc);
// The same with the account's name already read from the masters.
Allocation loadEdited(db::Connection& year, const DocIdentity& doc, const QString& accountName);

// Allocates total − adjusted by others over the rows in their order.
void autoAdjust(Allocation& a);
// The whole amount stays on the document's own item: every row 0.00.
void acceptOnAccount(Allocation& a);
// For an edited document: each row back at its stored adjustment (0 when none).
void restoreStored(Allocation& a);

enum class EditCheck { Ok, MoreThanDocAmount, MoreThanTotal, TotalMoreThanTotal };
EditCheck checkEdit(const Allocation& a, size_t row, double value);
// Checks, then sets the row's adjusted amount when the check passes.
EditCheck setAdjusted(Allocation& a, size_t row, double value);

struct SaveCheck {
    enum Kind { Ok, NotAdjusted, MoreThanDocAmount } kind = Ok;
    size_t row = 0;  // the refused row (MoreThanDocAmount)
};
SaveCheck validate(const Allocation& a);

// Writes the adjustments and the document's own item. Does not check: call
// validate() first. The document's identity is taken as it stands in `a.doc`.
void save(db::Connection& year, db::Connection& mst, const Allocation& a);
// The document's whole amount as its own open item, adjusted against no bill:
// load (New or Edited), accept on account, save; no dialog. For copies and
// other saves without a user. An amount of 0 stores no item.
void saveOnAccount(db::Connection& year, db::Connection& mst, const DocIdentity& doc,
                   LoadMode mode = LoadMode::New);
// The same writes with the account's group (ActMst.ActGrpId) already read,
// for a caller whose own transaction is the unit: no savepoint of its own, so
// after a failure the caller must roll its transaction back. Refused with no
// transaction open. With `asLoaded`, the own item is taken as loadEdited
// found it, for a caller that saves in the same transaction right after
// loading, with nothing written between.
void saveInUnit(db::Connection& year, const Allocation& a, qint64 grpId, bool asLoaded = false);

// The two tests of an amount that fell too low for the document.
bool tooLowByUnadjusted(const Allocation& a);  // nothing available: unadjusted below zero
bool tooLowByAdjustedBy(const Allocation& a);  // total below what others adjusted

// A deleted document: its adjustments and its own item go (any direction);
// what others adjusted against the item goes back to those documents.
void removeDocument(db::Connection& year, const DocIdentity& doc);
// A document whose new amount (doc.amount) no longer covers what others
// adjusted against it: those adjustments are cut down to the new amount and
// the cut parts given back, its own adjustments dropped, its item set to the
// new amount.
void shrink(db::Connection& year, const DocIdentity& doc);

// ---- Account-wise adjustment ----

struct Party {
    qint64 actId = 0;
    QString name;
};
// The party accounts of a company by name, without regard to case.
std::vector<Party> listParties(db::Connection& mst, int companyId);
// The account of that user code or name (trimmed, without regard to case); 0 when none.
qint64 findAccountByCode(db::Connection& mst, int companyId, const QString& code);
qint64 findAccountByName(db::Connection& mst, int companyId, const QString& name);
bool isPartyAccount(db::Connection& mst, qint64 actId);
QString accountCode(db::Connection& mst, qint64 actId);
QString accountName(db::Connection& mst, qint64 actId);

struct AccountItem {
    ItemRef item;
    double docAmt = 0;
    double adjusted = 0;     // sum of the adjustments against it
    double outstanding = 0;  // docAmt − adjusted
};
struct AccountItems {
    std::vector<AccountItem> debit;     // direction "1", something outstanding
    std::vector<AccountItem> credit;    // direction "2", something outstanding
    std::vector<AccountItem> adjusted;  // something adjusted against it
    std::vector<AccountItem> negative;  // outstanding below zero: listed nowhere
};
AccountItems loadAccountItems(db::Connection& year, int companyId, int yearId, qint64 actId);

struct Adjustment {
    qint64 adjId = 0;  // AgA2Id
    qint64 itemId = 0;
    int companyId = 0, yearId = 0, locId = 0;
    int docId = 0;
    QString docPref;
    qint64 docNo = 0;
    QDate docDate, dueDate;
    qint64 file1Id = 0;
    qint64 grpId = 0;
    qint64 actId = 0;
    QString effect;
    double docAmt = 0;
    double adjAmt = 0;
    QString ext;
};
// The adjustments against one item, by date.
std::vector<Adjustment> itemAdjustments(db::Connection& year, int companyId, qint64 itemId);

struct Counterpart {
    qint64 itemId = 0;
    double amount = 0;  // the amount to settle
};
// Settles the counterparts (items of the other direction) against the anchor
// item; `anchorAmount` is the anchor's amount as shown.
void adjustAgainstAnchor(db::Connection& year, int companyId, int locId, qint64 anchorItemId, double anchorAmount,
                         bool debitAnchor, const std::vector<Counterpart>& counterparts);
// Every adjustment against each item goes back to its document.
void removeItemAdjustments(db::Connection& year, int companyId, int locId, const std::vector<qint64>& itemIds);
// The chosen adjustments go back to their documents.
void removeAdjustments(db::Connection& year, int companyId, int locId, const std::vector<qint64>& adjIds);
// Returns an adjustment's amount to its document's own item, created when
// missing. Part of the caller's unit of work (writes only; no transaction).
void ReopenAdjustingItem(db::Connection& year, int companyId, int locId, const Adjustment& r);

// The adjustments that a condition on AgA2 selects (values bound), in stored order.
std::vector<Adjustment> adjustmentsWhere(db::Connection& year, const QString& where, const db::Params& params);
// Gives `amount` back to the first open item that a condition on AgA1 selects,
// or adds the adjusting document's item from `r` with that amount and `ext`.
// Part of the caller's unit of work (writes only; no transaction).
void giveBackTo(db::Connection& year, const QString& where, const db::Params& params, const Adjustment& r,
                int companyId, int yearId, int locId, double amount, const QString& ext);

} // namespace vv::billwise
