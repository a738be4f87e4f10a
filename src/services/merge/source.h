#pragma once
// The data of another installation to merge from: its system file, one
// company's masters file and one year file, all in the folder the user chose.
// Every file is opened for reading only, and only by a plain file name in that
// folder, so a name stored in the source cannot lead outside it.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace vv::merge {

// A source file that is missing, is no database or cannot be read; the text
// is the message shown: "File " + name + " cannot be read: " + reason.
class SourceError : public std::runtime_error {
public:
    explicit SourceError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

struct SourceYear {
    int yearId = 0;
    QDate from, to;
    QString dbName;
};

struct SourceCompany {
    int id = 0;
    QString name;
    std::vector<SourceYear> years;  // by first day
};

inline constexpr const char* kSourceSystemFile = "VXSYSDB.mdb";

// Whether the folder holds a system file (its name in any case).
bool hasSystemFile(const QString& folder);

class MergeSource {
public:
    // Opens the folder's system file; throws SourceError.
    explicit MergeSource(const QString& folder);

    const QString& folder() const { return m_folder; }
    db::Connection& system() { return *m_sys; }

    // Every company of the system file by name, each with its years.
    std::vector<SourceCompany> companies();
    // The company's name; empty when the system file has none of that id.
    QString companyName(int companyId);
    // The year as the system file holds it now; none when it is gone.
    std::optional<SourceYear> year(int companyId, int yearId);

    // Opens "M<company>.sdb" and reads it whole; throws SourceError, also
    // for a file that is damaged or lacks the tables of its kind.
    db::Connection& openMasters(int companyId);
    // Opens the year's file and reads it whole; throws SourceError as above
    // (also for a stored name that is not a plain file name).
    db::Connection& openYear(const SourceYear& y);

    db::Connection& masters() { return *m_mst; }
    db::Connection& yearFile() { return *m_year; }

private:
    std::unique_ptr<db::Connection> openFile(const QString& name);
    std::unique_ptr<db::Connection> openWhole(const QString& name, const QString& layout);

    QString m_folder;
    std::unique_ptr<db::Connection> m_sys, m_mst, m_year;
};

} // namespace vv::merge
