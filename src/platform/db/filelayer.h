#pragma once

namespace vv::db {

// The file layer every connection of ours opens its files through: the
// system's own, except that the rollback journal's small writes (a page's
// number, the page, its checksum: three writes per page) are gathered in
// memory and reach the file as one write when SQLite next syncs, reads,
// sizes, truncates or closes the journal. Nothing SQLite relies on changes:
// its rule is that a write is safe only once synced, and every sync of the
// journal writes what is gathered first. The database file itself is opened
// by the system's layer untouched.
//
// Registered on first use; returns the name to pass to sqlite3_open_v2.
const char* fileLayer();

// For the working files of an open company: a finished journal is not
// deleted but kept beside its file as "<file>-journal.spare", and the next
// transaction writes its journal into it, taking the journal's name at the
// first sync, once its own header and pages are on the disk. On a local
// disk, creating, growing and deleting the journal on every save costs more
// than the save. Between transactions no journal exists, as SQLite and every
// other workstation expect. Files made and renamed (a new company's, a
// layout's) keep none, so no spare is left under a passing name.
// `databaseFullName` is the file's full name as SQLite reports it.
void keepJournalSpare(const char* databaseFullName);

} // namespace vv::db
