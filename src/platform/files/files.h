#pragma once
// File tests, copies and folders. The program folder may hold file names in
// any case (the names came from a system that ignored case), so look-ups by
// name ignore case too.

#include <QString>
#include <QStringList>

namespace vv::files {

// True for a bare file name: no folder part, no "..", nothing empty.
bool isPlainFileName(const QString& name);

// The path of the file called `name` in `folder`, matched without regard to
// case; empty when there is none. The name must be a plain file name.
QString findInFolder(const QString& folder, const QString& name);

// Path for a file of that name in the folder: an existing file's own spelling
// when one matches without regard to case, else the name as given.
QString pathInFolder(const QString& folder, const QString& name);

bool fileExists(const QString& path);
// Copies a file, the copy private; when `replace` is false an existing target stops the copy.
// Returns an empty text on success, else the reason.
QString copyFile(const QString& from, const QString& to, bool replace);
// Makes the folder and, with `withParents`, any missing folder above it; the
// folders made are private (below). True when the folder is there.
bool makeFolder(const QString& path, bool withParents = true);
// Data files and their folders are private to the installation's users: a
// file reads and writes for its owner and group (0660), a folder opens for
// both (0770, a group bit that hands new files the folder's group kept), and
// others get nothing. Workstations that share the program folder share its
// group. False when the mode cannot be set (a file of another account).
inline constexpr unsigned kPrivateFileMode = 0660;
inline constexpr unsigned kPrivateFolderMode = 0770;
bool makePrivate(const QString& path);
// Every file the program writes (data, print files, reports, workbooks,
// logs) comes through here before a byte goes in: a new file is made empty
// and private, never open to others for a moment; an existing one is made
// private. Writers then open it as usual (truncating keeps the mode). False
// when the file cannot be made or its mode cannot be set.
bool createPrivate(const QString& path);
// Writes `bytes` as the file `path`, whole or not at all: into a private
// file beside it, flushed to the disk, then put in its place. Returns an
// empty text on success, else the reason.
QString writeWhole(const QString& path, const QByteArray& bytes);
// The folder, and every file and folder under it, made private as
// makePrivate does; a link inside it is neither followed nor changed.
void closeToOthers(const QString& folder);
// Flushes a file, or a folder's entries, to the disk; false when it cannot.
bool syncToDisk(const QString& path);
// Puts `from` in the place of `to` in one step (a file of that name is
// replaced: a reader finds the old file or the new one, never a mix).
// Returns an empty text on success, else the reason.
QString renameOver(const QString& from, const QString& to);
// Files of the folder whose name ends with one of the suffixes (case ignored).
QStringList filesWithSuffix(const QString& folder, const QStringList& suffixes);

// The name of this computer (key of the per-computer settings).
QString computerName();

} // namespace vv::files
