#pragma once
// The transaction kinds of a merge, in one transaction on the open year's
// file: every balance, stock row and voucher under a savepoint of its own. Only a source year that begins inside the open year
// brings its opening balances.

#include "services/maintenance/run.h"
#include "services/merge/mergerun.h"
#include "services/merge/source.h"

#include "platform/db/connection.h"

#include <QStringList>
#include <array>
#include <vector>

namespace vv::merge {

// The item-document type codes in the run's order: challans and GRNs first.
inline const QStringList kDocumentTypes{QStringLiteral("DLCH"), QStringLiteral("MRNS"), QStringLiteral("SALE"),
                                        QStringLiteral("PURC"), QStringLiteral("SLRT"), QStringLiteral("PRRT")};

// One ticked type code and its kinds in the running program's definitions.
struct DocumentKind {
    QString type;
    std::vector<int> docIds;
};

struct TransactionChoice {
    bool openingBalances = false;
    bool openingStock = false;
    bool excessStock = false, shortageStock = false;
    // The kinds of each type code in the running program's definitions
    // (module 20): "EXST", "SHST".
    std::vector<int> excessKinds{}, shortageKinds{};
    // The ticked item-document type codes, in the order of kDocumentTypes.
    std::vector<DocumentKind> documents{};
    bool quotations = false;
    // The accounting boxes, in the order of voucherGroups() (vouchers.h):
    // cash deposit, cash withdrawal, receipt, payment, journal, debit note,
    // credit note.
    std::array<bool, 7> accounting{};
};

// Where the open year stands: its first and last day and the status of its rows.
struct OpenYear {
    QDate from, to;
    QString sttsId = QStringLiteral("1");
    QDate today;  // the due date of opening items
};

// The merge's kinds of a type code in the definitions file (module 20), as runKinds finds them.
std::vector<int> mergeKinds(db::Connection& definitions, const QString& docType);
// The kinds of a type code (any case; trimmed unless the variant compares it as stored) in the variant's modules.
std::vector<int> runKinds(db::Connection& definitions, const QString& docType, const RunVariant& variant);

// Runs the ticked kinds as one step of `frame` on `year` (the hook hears
// "year <kind>" as each begins); the source year file must be open. A
// failure of the whole transaction rolls the year back and is thrown on.
void mergeTransactions(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst,
                       const TransactionChoice& choice, const OpenYear& open, maintenance::MaintenanceRun& frame);

} // namespace vv::merge
