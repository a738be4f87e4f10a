#pragma once
// Reprocessing the derived rows of stored item documents of the open year:
// the reset removes the stock entries (SF1/SF2) and vouchers (File1/File2)
// of the chosen kinds (93 wholesale invoices, 92 purchase bills) dated in a
// range; the posting rebuild writes them again from the documents with their
// link rows and the bill-wise adjustment of the party; the batch rebuild
// writes the year's batch movements again from the opening stock, the item
// documents and the stock vouchers. The documents themselves never change.
//
// Everything a run writes is one transaction on the year file: a failure or
// a kill anywhere leaves the year as it was. Each table is written by one
// INSERT…SELECT with ids counted up from the largest.

#include "services/maintenance/run.h"

#include "services/sales/lineamounts.h"

#include <QDate>
#include <QString>
#include <functional>

namespace vv::maintenance {

struct ReprocessRange {
    QDate from, to;  // both included
};

struct ReprocessKinds {
    bool sales = false;     // 93
    bool purchase = false;  // 92
    bool any() const { return sales || purchase; }
};

// What the run reads of the working context, filled by reprocessScope().
struct ReprocessScope {
    int companyId = 0;
    int yearId = 0;
    QDate yearStart;
    QString sttsId = QStringLiteral("1");
    QString engnDat;
    services::lines::LineRules lines;  // the entry forms' tax settings the lines' amounts follow
    QDate today;
};
// The working context's scope, the tax settings read from the entry-form
// rows of the settings file.
ReprocessScope reprocessScope();

// The four deletions of the reset, inside the caller's step. With no kind
// chosen nothing is deleted.
void resetPostings(MaintenanceStep& step, const ReprocessScope& s, const ReprocessRange& range,
                   const ReprocessKinds& kinds);

// The posting rebuild of the documents of the kinds in the range that have
// lines, inside the caller's step; returns how many documents it rebuilt.
int rebuildPostings(MaintenanceStep& step, db::Connection& mst, const ReprocessScope& s,
                    const ReprocessRange& range, const ReprocessKinds& kinds);

// The batch rebuild of the whole year, inside the caller's step; `stepName`
// is told the name of each step as it starts ("Opening stock", "Purchase"…).
void rebuildBatchRows(MaintenanceStep& step, db::Connection& mst, const ReprocessScope& s,
                      const std::function<void(const QString&)>& stepName = {});

struct ReprocessResult {
    bool reset = false;     // the reset ran (a kind was chosen)
    int documents = -1;     // documents rebuilt; -1 when the posting rebuild did not run
    bool batches = false;   // the batch rebuild ran
};
// Reset, then the chosen rebuild, in one step on the year file (gCnYear).
ReprocessResult reprocess(const ReprocessRange& range, const ReprocessKinds& kinds, bool batchWise,
                          MaintenanceRun& run, const std::function<void(const QString&)>& stepName = {});

} // namespace vv::maintenance
