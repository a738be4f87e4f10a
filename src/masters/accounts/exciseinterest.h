#pragma once
// Account 24 "Interest on Excise", which documents taken over from the
// previous version post to. A company made by this version has it among its
// built-in accounts; one whose masters lost it gets it back before an import.

namespace vv::db {
class Connection;
}

namespace vv::masters {

// Adds account 24 to the company in a transaction of its own when no row
// holds id 24; a stored row is never touched. True when it was added.
bool ensureExciseInterestAccount(db::Connection& mst, int companyId, int yearId);

} // namespace vv::masters
