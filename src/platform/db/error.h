#pragma once
// Database errors, told apart the way the saves and messages need them.

#include <QString>
#include <stdexcept>

namespace vv::db {

class Error : public std::runtime_error {
public:
    enum class Kind {
        KeyClash,      // a row with the same key exists ("Primary key constraint")
        Locked,        // another workstation holds the file
        MissingTable,  // the table (or the file's layout) is not there
        Other
    };

    Error(Kind kind, int number, const QString& description, const QString& sql = {}, const QString& file = {});

    Kind kind() const { return m_kind; }
    int number() const { return m_number; }             // SQLite extended result code
    const QString& description() const { return m_description; }
    const QString& sql() const { return m_sql; }
    // The file another workstation held (locked errors), for the message's own line.
    const QString& file() const { return m_file; }
    // The source part of the messages ("… number source").
    static QString source() { return QStringLiteral("SQLite"); }

    bool isKeyClash() const { return m_kind == Kind::KeyClash; }
    bool isLocked() const { return m_kind == Kind::Locked; }
    bool isMissingTable() const { return m_kind == Kind::MissingTable; }
    // The file is no database or is malformed.
    bool isDamaged() const { return isDamageNumber(m_number); }

    // What a result number says of a file as a whole, where waiting for
    // another workstation does not help: it is damaged; or it cannot be
    // written (read-only, replaced while open, a full or failing disk).
    static bool isDamageNumber(int number);
    static bool isUnwritableNumber(int number);

private:
    Kind m_kind;
    int m_number;
    QString m_description;
    QString m_sql;
    QString m_file;
};

// What keeps the database file `path` from being written: "the file is
// read-only", "its folder is read-only", "its journal <name> is read-only"
// (for this program's user), or kDiskFull when the disk has no room left.
// Empty when none of these holds (a failing disk, say).
QString unwritableCause(const QString& path);
inline const QString kDiskFull = QStringLiteral("the disk is full");

} // namespace vv::db
