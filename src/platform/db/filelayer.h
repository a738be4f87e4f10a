#pragma once

namespace vv::db {

// The file layer every connection of ours opens its files through: the
// system's own, except that the rollback journal's small writes (a page's
// number, the page, its checksum: three writes per page) are gathered in
// memory and reach the file as one write when SQLite next syncs, reads,
// sizes, truncates or closes the journal. Nothing SQLite relies on changes:
// its rule is that a write is safe only once synced, and every sync of the
// journal writes what is gathered first; what failed to go out once SQLite
// was told is never written later. The database file itself is opened
// by the system's layer untouched. A folder sync after a delete (a
// transaction over several files is committed by deleting its
// super-journal) that the file system refuses with EINVAL is taken as done,
// as SQLite takes it after a new journal's first sync: the save stands.
//
// Registered on first use; returns the name to pass to sqlite3_open_v2.
const char* fileLayer();

} // namespace vv::db
