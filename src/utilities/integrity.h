#pragma once
// Engine integrity checks of the year file: stock entries and vouchers whose
// document is gone, and duplicate engine links; and the reset of an entry
// window's customisation from the settings template.

class QProgressBar;

namespace vv::db {
class Connection;
}

namespace vv::utilities {

// Stock entries of the item-document kinds whose linked document is gone lose
// their lines, their header and the link. The bar (may be null) counts entries.
// Each check finds its rows with one query and removes them in one
// transaction, each entry under a savepoint: a failing entry is rolled back,
// reported once the transaction is over, and skipped.
void ChkStkEntries(QProgressBar* pg, vv::db::Connection* cnYear);
// The same for the vouchers of the sale, purchase and return kinds.
void ChkActEntries(QProgressBar* pg, vv::db::Connection* cnYear);
// Later links of one module, source row and engine lose the engine entry they
// name (unless a kept link names it too) and the link row itself.
void ChkDupEntries(QProgressBar* pg, vv::db::Connection* cnYear);

// Replaces the control rows of one form definition in the company settings
// file (gCnSet) with the template's rows of "VXDATS.MDB" in the program
// folder. Delete and copy form one transaction: any failure is reported and
// leaves the stored rows as they were. Returns true when the copy was stored.
// A template that cannot be opened throws vv::db::Error before anything changes.
bool UpdCustomisation(int formDef1Id);

} // namespace vv::utilities
