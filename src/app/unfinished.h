#pragma once
// Files an interrupted company creation left in the program folder.
//
// A creation copies and stamps its files under temporary names (".new"),
// renames them into place just before it commits the company and year rows,
// and holds the system file's write lock throughout. So, while we hold that
// lock, a company or year file is a leftover of an interrupted creation when
// no row names it and it is newer than the last row: a company file whose id
// lies above every company id, a year file that no year names and whose name
// reads as a year above every year (a year generation works the same way:
// its file is put in place just before its row commits, under that lock). Their
// temporary copies (".new", ".part") and journals ("-journal") go with them.
// Leftovers are moved aside into "Unfinished-" + dd-mmm-yyyy, never deleted:
// a file no row names may still be someone's data.

#include <QDate>
#include <QString>
#include <QStringList>

namespace vv::db {
class Connection;
}

namespace vv::app {

// "Unfinished-" + dd-mmm-yyyy, the month in English.
QString unfinishedFolderName(const QDate& day);

struct UnfinishedFiles {
    QString folder;        // the folder's name inside the program folder
    QStringList moved;     // names in the program folder that were moved
    QStringList notMoved;  // names that could not be moved
    bool empty() const { return moved.isEmpty() && notMoved.isEmpty(); }
};

// Moves the leftovers of `folder` aside into the day's folder, under the
// system file's write lock. A name taken in that folder is never written
// over: the file and its companions get a free name together. Throws on a
// database error (nothing is moved then). With `keepWholeYears` a year file
// standing alone (no copy, half copy or journal beside it) that opens and
// passes the check of its tables stays where it is: a whole year, whose use
// the year generation asks about.
UnfinishedFiles MoveUnfinishedCreations(db::Connection& sys, const QString& folder, const QDate& day,
                                        bool keepWholeYears = false);

// Tells the user, in one message, which files were moved; nothing when none.
void ShowUnfinishedFiles(const UnfinishedFiles& files);

// At start-up: moves the leftovers aside and says so. A system file that
// cannot be read moves nothing and says nothing here (start-up reports it).
void ClearUnfinishedCreations();

} // namespace vv::app
