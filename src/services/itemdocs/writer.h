#pragma once
// The one writer of item documents. A save is one BEGIN IMMEDIATE
// transaction on the year file, writing header, lines, stock entry, batch
// rows, voucher and links in that order; ids are the largest plus one, read
// once per table inside it and then counted up. Nothing here shows a
// message: the result says what happened and carries the message the window
// shows after the rollback. The masters file is only read, before the
// transaction begins.
//
// What no window can store is refused before BEGIN, nothing written: a date
// outside the open year, a party, godown, product or unit that is not in the
// masters, no lines, a figure that is not a number or is beyond
// ±kLargestFigure. A series with no number left is refused as the save
// looks for its number.
//
// Called while the year connection is already in a transaction (the
// caller's, writing another file attached to it in the same commit), the
// save runs under a savepoint of it: a failure undoes only the document's
// rows, and the caller commits or rolls back the whole.

#include "common/libnum.h"
#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/profile.h"

#include <functional>

namespace vv::itemdocs {

inline const QString kKeyClashText = QStringLiteral("Primary key constraint");
inline const QString kGoneText = QStringLiteral("Can't save. Somebody else has deleted this record.");

// The two documents of a pair saved together (the transfer's out and in
// documents): both saved, or neither with the same result on both sides.
struct PairResult {
    SaveResult out;
    SaveResult in;
    bool ok() const { return out.ok() && in.ok(); }
    static PairResult both(const SaveResult& r) { return {r, r}; }
};

// The year's opening stock value (every opening row of the year, in entry
// units) into the company's stock settings, in a transaction of its own on
// the settings file: what the opening-stock save writes after its commit.
void saveOpeningStockValue(db::Connection& year, db::Connection& settings, int companyId, int yearId);

class ItemDocWriter {
public:
    // The open year is the working context's unless one is handed.
    ItemDocWriter(db::Connection& year, db::Connection& mst, const FinYear& open = openFinYear())
        : m_year(year), m_mst(mst), m_open(open)
    {
    }

    // Called after a key clash has been rolled back and before the save runs
    // once more (profiles that repeat): the window shows kKeyClashText.
    std::function<void()> onKeyClash;

    SaveResult save(const ItemDoc& doc, const DocProfile& profile);
    // Deletes the stored document with every row of it, its source links
    // released and its bill-wise item removed, in one transaction.
    SaveResult remove(qint64 spId, const DocProfile& profile);
    // Opening stock: removals, rows with their batches and movements, and
    // "CostId 1 where 0" in one transaction on the year file; then the
    // year's opening stock value into the settings file (when given) in a
    // transaction of its own.
    OpeningSaveResult saveOpening(const OpeningEntry& entry, const DocProfile& profile,
                                  db::Connection* settings = nullptr);

    // A pair in one transaction: the first document with its number rule,
    // then the second under the same prefix and number, ids counted on. A
    // stored first document whose second one is gone (or not handed) is
    // refused as deleted; any failure leaves neither written.
    PairResult savePair(const ItemDoc& out, const ItemDoc& in, const DocProfile& outProfile,
                        const DocProfile& inProfile);
    // Both documents of a pair with every row of them and their bill-wise
    // items, in one transaction (inId 0 or gone: the first one alone).
    SaveResult removePair(qint64 outId, qint64 inId, const DocProfile& outProfile, const DocProfile& inProfile);

private:
    // Stock-only profiles (save and remove hand them on).
    SaveResult saveStockVoucher(const ItemDoc& doc, const DocProfile& profile);
    SaveResult removeStockVoucher(qint64 sf1Id, const DocProfile& profile);

    db::Connection& m_year;
    db::Connection& m_mst;
    FinYear m_open;
};

} // namespace vv::itemdocs
