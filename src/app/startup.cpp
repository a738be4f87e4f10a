/*
 * Gets the program ready to run: it settles the program folder, fills in missing working files,
 * looks for server information and opens the two connections kept in the context. The first
 * opening and the later retry share one table of files and one check, and both record their result
 * in a common list of damaged names. Exceptions caught in a step become a message box, so the
 * caller sees a false result or a connection left empty.
 */
#include "app/startup.h"

#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "data/layouts.h"
#include "platform/db/connection.h"
#include "platform/db/filecheck.h"
#include "platform/files/files.h"
#include "platform/report/reportjob.h"
#include "platform/ui/messages.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace vv::app {

namespace {
void showSettingsError()
{
    ui::MsgBox(QStringLiteral("Software has encountered a sever error of settings!") + QStringLiteral("\r\n")
                   + QStringLiteral("Either you install the software once more or contact the vendor of software."),
               ui::vbCritical, QStringLiteral("Critical message"));
}

// Called from catch blocks whose functions then return false; the error number comes before its
// text.
void showUntrapped(const ErrInfo& e)
{
    ui::MsgBox(QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbCritical,
               QStringLiteral("Tarnvale - Vevare 1.3"));
}

// Member pointers let the table stay constant while the path and the connection are looked up in
// the context at each use.
struct FixedFile {
    QString Context::*path;
    std::unique_ptr<db::Connection> Context::*connection;
    std::vector<const char*> tables;  // a readable file of its kind holds these
};
// Keep the definitions file last. fixedFilesReady returns at the first file that fails, so
// definitions opened before that point would count as open on the next call and CollectDocIds
// would never run for them.
const FixedFile kFixedFiles[] = {
    {&Context::gSysDbPath, &Context::gCnSys, {"NewMst", "OldMst"}},
    {&Context::gDatSetDbPath, &Context::gCnDatSet, {"DocIdDef"}},
};

// The connection is filled only when the damage text is empty.
struct Opened {
    std::unique_ptr<db::Connection> connection;
    QString damage;  // why the file counts as damaged; empty when it is sound
};

// Opens a fixed file and reads it whole. Other failures (missing, locked) throw.
Opened openChecked(const FixedFile& f)
{
    Opened result;
    try {
        auto cn = std::make_unique<db::Connection>(ctx().*f.path);
        QStringList tables;
        for (const char* table : f.tables)
            tables << QString::fromLatin1(table);
        result.damage = db::damageOf(*cn, tables);
        // On damage cn is not handed over and is destroyed at the end of this block.
        if (result.damage.isEmpty())
            result.connection = std::move(cn);
    } catch (const db::Error& e) {
        // Damage can already show while opening, so it ends in the same result as damage found by
        // the table check.
        if (!e.isDamaged())
            throw;
        result.damage = db::damageReason(e);
    }
    return result;
}

// The bare name serves both the messages and the damaged list, so adding and removing an entry use
// the same key.
QString fileName(const FixedFile& f) { return QFileInfo(ctx().*f.path).fileName(); }

// The names of the fixed files the latest check found damaged.
QStringList& damaged()
{
    static QStringList names;
    return names;
}

// Keeps the verdict of a check on a fixed file.
void noteVerdict(const FixedFile& f, bool isDamaged)
{
    // Removing first keeps a single entry per file however often it is checked, and drops a file
    // that has since been restored.
    damaged().removeAll(fileName(f));
    if (isDamaged)
        damaged() << fileName(f);
}

void showDamaged(const FixedFile& f, const QString& why)
{
    // Both values go in through one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    ui::MsgBox(QStringLiteral("The file \"%1\" in the program folder is damaged (%2).").arg(fileName(f), why)
                   + QStringLiteral("\r\n")
                   + QStringLiteral("No company can be created or opened until the file can be read again: "
                                    "restore it from a backup."),
               ui::vbCritical, QStringLiteral("Critical message"));
}
} // namespace

void openFixedFiles()
{
    Context& c = ctx();
    damaged().clear();
    // Dropping the old connection first means that a failed check leaves the member empty, which
    // fixedFilesReady reads as still to be opened. Each file has its own try, so a failure of the
    // first does not keep the second closed.
    for (const FixedFile& f : kFixedFiles) {
        (c.*f.connection).reset();
        try {
            Opened opened = openChecked(f);
            noteVerdict(f, !opened.damage.isEmpty());
            if (!opened.damage.isEmpty())
                showDamaged(f, opened.damage);
            else
                c.*f.connection = std::move(opened.connection);
        } catch (...) {
            // A missing or locked file ends here without a verdict and so is not listed as
            // damaged.
            showStepError(QStringLiteral("Main load"), currentErrInfo(), QStringLiteral("Informative message"));
        }
    }
}

bool fixedFilesReady()
{
    Context& c = ctx();
    bool definitionsOpened = false;
    for (const FixedFile& f : kFixedFiles) {
        // An open connection is taken as it is; its file is not read again.
        if (c.*f.connection)
            continue;
        try {
            Opened opened = openChecked(f);
            noteVerdict(f, !opened.damage.isEmpty());
            if (!opened.damage.isEmpty()) {
                showDamaged(f, opened.damage);
                // The files after this one are not tried in this call and keep their earlier
                // verdict.
                return false;
            }
            c.*f.connection = std::move(opened.connection);
            // Becomes true only if this call opened the definitions. With both files closed it is
            // false after the system file and true after the second, so the lists are collected
            // once.
            definitionsOpened = definitionsOpened || f.connection == &Context::gCnDatSet;
        } catch (...) {
            // This failure says nothing about damage, so an older verdict is withdrawn.
            damaged().removeAll(fileName(f));
            const ErrInfo e = currentErrInfo();
            ui::MsgBox(QStringLiteral("The file \"%1\" cannot be read: %2").arg(fileName(f), e.description)
                           + QStringLiteral("\r\n")
                           + QStringLiteral("No company can be created or opened until it can be read."),
                       ui::vbCritical, QStringLiteral("Critical message"));
            return false;
        }
    }
    // The direction lists come from the definitions file.
    if (definitionsOpened)
        CollectDocIds();
    return true;
}

QStringList damagedFixedFiles() { return damaged(); }

bool CopyWorkFiles()
{
    Context& c = ctx();
    try {
        db::Connection settings(c.gSettingsDbPath);
        const db::Recordset rs =
            settings.query(QStringLiteral("select * from Files where MdlId=16 and FileType = '1'"));
        if (rs.empty()) {
            showSettingsError();
            return false;
        }
        // A failure stops the loop but leaves earlier copies in place; the next run passes over
        // them because their targets exist.
        for (size_t i = 0; i < rs.size(); ++i) {
            if (rs.field(i, QStringLiteral("Ext1")).toString() != QLatin1String("0"))
                continue;
            const QString to = rs.field(i, QStringLiteral("ToFile")).toString();
            const QString from = rs.field(i, QStringLiteral("FrFile")).toString();
            // The names are file names of the program folder, never paths elsewhere.
            if (!files::isPlainFileName(to) || !files::isPlainFileName(from))
                throw db::Error(db::Error::Kind::Other, 52, QStringLiteral("Bad file name or number: ") + to + QStringLiteral(" / ") + from);
            // An existing target is left alone, so data already in a working file is not replaced
            // by the template.
            if (!files::findInFolder(c.gAppPath, to).isEmpty())
                continue;
            const QString source = files::findInFolder(c.gAppPath, from);
            if (source.isEmpty())
                throw db::Error(db::Error::Kind::Other, 53, QStringLiteral("File not found: ") + from);
            // The result is the reason for a failure; empty means the copy was made.
            const QString why = files::copyFile(source, QDir(c.gAppPath).filePath(to), false);
            if (!why.isEmpty())
                throw db::Error(db::Error::Kind::Other, 70, why);
        }
        return true;
    } catch (...) {
        // Provisioning is not trapped: the error is shown and the program ends.
        showUntrapped(currentErrInfo());
        return false;
    }
}

bool ReadServerInfo()
{
    bool found = false;
    try {
        db::Connection cn(QDir(ctx().gAppPath).filePath(QStringLiteral("VXiDatDet.MDB")));
        cn.forEach(QStringLiteral("Select * from DataDet"), {},
                   [&](const db::Recordset::Row&, const std::vector<QString>&) {
                       // Only the arrival of a row counts; its values are not read.
                       found = true;
                       return false;
                   });
    } catch (...) {
        showStepError(QStringLiteral("Main load"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    // After an error that came before any row, this message follows the one already shown.
    if (!found)
        ui::MsgBox(QStringLiteral("Server and database information not found."), ui::vbInformation,
                   QStringLiteral("Information message"));
    return found;
}

QString resolveProgramFolder(const QStringList& arguments)
{
    // Starts at 1 because the first argument is the program itself. The first match wins, and a
    // relative folder is taken from the current directory.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        // A final "--folder" with nothing after it is ignored, and the environment decides next.
        if (a == QLatin1String("--folder") && i + 1 < arguments.size())
            return QDir(arguments[i + 1]).absolutePath();
        // The prefix is 9 characters long, so "--folder=data" yields "data".
        if (a.startsWith(QLatin1String("--folder=")))
            return QDir(a.mid(9)).absolutePath();
    }
    const QString env = qEnvironmentVariable("VEVARE_FOLDER");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool prepareProgramFolder(const QString& folder)
{
    if (!files::makeFolder(folder)) {
        ui::MsgBox(QStringLiteral("The program folder %1 cannot be created.").arg(folder), ui::vbCritical,
                   QStringLiteral("Critical message"));
        return false;
    }
    // A folder an older start left readable by all is closed to others, and
    // so is every file and folder in it.
    files::closeToOthers(folder);
    try {
        data::ensureShippedFiles(folder);
        report::installTemplates(folder);
        return true;
    } catch (...) {
        showUntrapped(currentErrInfo());
        return false;
    }
}

} // namespace vv::app
