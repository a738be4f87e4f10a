#pragma once
// Database files as faults leave them.
//
// A save that a workstation was killed in part-way: the database file holds
// some of its changed pages, and the journal beside it their content before.
// SQLite plays such a journal back at the next open of that file; played back
// into any other file under the same name, it corrupts that file.

#include <QString>

namespace vv::test {

// Leaves such a save in the database `path`: most of the rows of `table`
// changed and a third of them deleted, then the process "killed" before the
// commit. Call under ASSERT_NO_FATAL_FAILURE.
void leaveHotJournal(const QString& path, const QString& table = QStringLiteral("OpBal"));

// Overwrites every fourth page of the file from the fourth on with noise, as
// a failing disk leaves it. Call under ASSERT_NO_FATAL_FAILURE.
void damagePages(const QString& path);

// Overwrites the first page of `table`'s b-tree in the database `path` with
// noise and moves the file's change counter on, so that a connection
// holding the file reads it again: its next use of the table finds it
// malformed. Call under ASSERT_NO_FATAL_FAILURE.
void damageTable(const QString& path, const QString& table);

// Adds rows to OpBal that an index of its (made for the purpose) does not
// hold, as a lost write of an index page leaves them: SQLite's quick check
// finds nothing, its full integrity check finds the rows missing from the
// index. Call under ASSERT_NO_FATAL_FAILURE.
void loseIndexRows(const QString& path);

} // namespace vv::test
