#pragma once
// The merge log "KMerge.log" in the program folder: its head, then the run's
// lines. It is written after the last commit, under a temporary name first
// and then renamed, so the folder holds the earlier run's whole log or this
// one's, never a part.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vv::merge {

inline constexpr const char* kMergeLogName = "KMerge.log";

// The caption that names the chosen source: its company name, two blanks, a
// line feed and its year's period.
QString sourceCaption(const QString& companyName, const QDate& from, const QDate& to);

// The five head lines (the second holds the source caption's line feed).
QStringList logHead(const QDateTime& at, const QString& sourceCaption, const QString& companyName,
                    const QDate& yearFrom, const QDate& yearTo);

// Replaces the log `name` in `folder` with these lines; returns an empty
// text, or the log's path and the reason it could not be written. A
// temporary file left by a run cut off before its rename is written over.
// The hook hears "log written" before the rename.
QString writeLog(const QString& folder, const QStringList& lines,
                 const QString& name = QString::fromLatin1(kMergeLogName));

} // namespace vv::merge
