#pragma once
// Recalculation of stored item documents and the patti pass.
//
// A class of documents (a list of kinds) is recalculated in one step, one
// transaction on the year file: the lines in one UPDATE, the document sums in
// one grouped query, the headers in one UPDATE, then every document re-posted
// once (repost.h). A failure rolls the whole class back; a re-run redoes it.
// The pattis of the year are posted in one step of their own.
//
// The options and the posting definitions are read before the step; the
// messages they call for are returned to the window, which shows them before
// the step begins.

#include "common/liberrors.h"
#include "platform/ui/messages.h"
#include "services/maintenance/run.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

namespace vv::maintenance {

enum class RecalcClass { Sales, SalesReturn, Purchase, SalesExciseMfg, SalesExciseTrading, PurchaseExcise, PurchaseReturn };

// The kinds a class recalculates, and the kind whose STaxType it marks "1"
// before its pass (0: none).
const std::vector<int>& recalcKinds(RecalcClass c);
int recalcMarkKind(RecalcClass c);

struct RecalcMessage {
    QString text;
    QString title;
    int buttons = ui::vbInformation;
};

// The entry-form and company options of one class's pass.
struct RecalcSetup {
    int taxPosition = 0;        // 1 tax in the footer, 2 in the products
    bool wholeTax224 = false;   // kind 224's header tax to whole rupees
    QString roundCode;          // the company's rounding step "0".."6"; "0" when unusable
    int roundStyle = 0;
    std::vector<RecalcMessage> messages;  // to show before the pass, in order
};
// Read from FormDef (frmSalBilNew) and NewMst of the working company and year.
RecalcSetup loadRecalcSetup();

// A failure inside a class, after its rollback: the error and the document
// being passed ("" when the failing statement was one over the whole class).
struct RecalcError : std::runtime_error {
    RecalcError(ErrInfo e, QString doc) : std::runtime_error(e.description.toStdString()), info(std::move(e)), document(std::move(doc)) {}
    ErrInfo info;
    QString document;
};

// Progress of a pass besides the run's bar (the documents): the phases of
// the set-based passes (lines, sums, headers), then hidden (maximum 0).
struct RecalcProgress {
    std::function<void(int value, int maximum)> phase;
};

// Recalculates the documents of the kinds and re-posts them; returns how many
// documents were found. Throws RecalcError (the class rolled back).
int recalcClass(const std::vector<int>& kinds, int markKind, const RecalcSetup& setup, MaintenanceRun& run,
                const RecalcProgress& progress = {});

// Posts every patti of the working year; returns how many there were.
// Throws RecalcError (nothing of the pass kept).
int postPattis(MaintenanceRun& run, const RecalcProgress& progress = {});

} // namespace vv::maintenance
