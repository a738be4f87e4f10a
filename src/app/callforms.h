#pragma once
// The document opener: from an accounting voucher that a ledger or day list
// shows, opens the entry window of the document that made it, loaded with that
// document. The document goes over in gMdlTrnId (an item-document id when the
// voucher was posted by one, else the voucher id, also for a voucher of the
// voucher windows entered from another document), which the window reads
// while it loads; whatever happens, gMdlTrnId is 0 again when the opener returns.

namespace vv::db {
class Connection;
}

namespace vv::app {

// The entry point: the voucher id of the clicked row, the year connection and
// the masters connection (not used).
void CallForms(long voucherId, db::Connection* cnYear, db::Connection* cnMst);
// Picks and shows the window for a voucher posted by an item document.
void DecideFormFurFin(long voucherId, db::Connection* cnYear);
// Picks and shows the window for a voucher of the voucher windows.
void DecideFormTiveno(long voucherId, db::Connection* cnYear);

} // namespace vv::app
