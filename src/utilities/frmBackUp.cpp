/*
 * Copies the data files of the program folder to a folder the user picks, or puts them back from
 * one; a single widget does both, told apart by the flag given to its constructor. A button click
 * reads the chosen folder and passes it to the backup or the restore routine, which runs the copy
 * service under a wait box and turns its result into a message. A restore first has to pass the
 * period lock and the check for other open windows, and it ends by logging the open company out
 * when the files may have changed. Both windows share the folder of the last successful backup,
 * kept for the run of the program.
 */
#include "utilities/frmBackUp.h"

#include "app/VUZIrudiv.h"
#include "app/session.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/files/files.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/backup/backup.h"
#include "settings/lockperiod.h"
#include "utilities/layoutupgrade.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace vv::utilities {

namespace {
// Both names lead to the same class: false builds the backup window, true the restore window. The
// constructor sets the matching object name from that flag, so the names here and there must stay
// in step.
const app::RegisterWindow backUp(QStringLiteral("frmBackUp"), [](QWidget* parent) { return new frmBackUp(false, parent); });
const app::RegisterWindow restore(QStringLiteral("frmRestore"), [](QWidget* parent) { return new frmBackUp(true, parent); });

// The folder the last backup of this run went to, where both windows open.
QString& lastBackupFolder()
{
    // Created empty on the first call and handed out by reference, so that a finished backup can
    // assign to it. It lives only as long as the process; a new start opens at the home folder
    // again.
    static QString folder;
    return folder;
}

// Where the folder tree opens: the last backup folder, else the user's home,
// never the program folder itself.
QString openingFolder()
{
    QString folder = lastBackupFolder();
    // The remembered folder may be gone by now, for instance on a drive that was unplugged, so it
    // is tested again at each opening.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString program = ctx().gAppPath;
    // A non-empty reason means the folder counts as the program folder itself. With the program in
    // /opt/app and that same folder proposed, the tree opens at /opt; where there is no parent to
    // go up to, it opens at the root.
    if (!program.isEmpty() && !backup::sameFilesReason(program, folder).isEmpty()) {
        QDir up(program);
        folder = up.cdUp() ? up.path() : QDir::rootPath();
    }
    return folder;
}

// Shows frmMsg for the length of a copy.
class Waiting {
public:
    // The copy that follows keeps this thread busy, so the box is painted here by running the
    // pending events once. User input is left out of that run: a second click on the button waits
    // in the queue instead of starting another copy inside this one.
    Waiting(QWidget* parent, const QString& text) : m_msg(parent)
    {
        m_msg.setText(text);
        m_msg.show();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Closing in the destructor ties the box to the enclosing block, so it also goes away when the
    // copy throws.
    ~Waiting() { m_msg.close(); }

private:
    frmMsg m_msg;
};
} // namespace

// Modeless, so that show() returns at once and the caller can go on to the copy. The position is
// given in twips, 1440 to the inch: 3225 is about 2.24 inches from the left.
frmMsg::frmMsg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("Please wait..."));
    setModal(false);
    move(ui::twipsToPixels(3225), ui::twipsToPixels(3465));
    Label1 = new QLabel(QStringLiteral("Please wait, now taking back up of data..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
}

void frmMsg::setText(const QString& text) { Label1->setText(text); }

frmBackUp::frmBackUp(bool restore, QWidget* parent) : QWidget(parent), m_restore(restore)
{
    using ui::twipsToPixels;
    setObjectName(restore ? QStringLiteral("frmRestore") : QStringLiteral("frmBackUp"));
    setWindowTitle(restore ? QStringLiteral("Restore Data") : QStringLiteral("BackUp Data"));
    resize(twipsToPixels(5595), twipsToPixels(5295));
    setProperty("vvPlacement", QPoint(twipsToPixels(2000), twipsToPixels(1000)));
    auto* Label1 = new QLabel(restore ? QStringLiteral("Restore Data From :") : QStringLiteral("BackUp Data To :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Dir1 = new ui::FolderTree(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    // Needs Dir1, so it must come after the tree is created.
    chooseFolder(openingFolder());
    cmdBackUp = new QPushButton(restore ? QStringLiteral("&Restore") : QStringLiteral("&BackUp"), this);
    cmdBackUp->setObjectName(QStringLiteral("cmdBackUp"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdBackUp, &QPushButton::clicked, this, [this] { cmdBackUp_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdBackUp);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Dir1, 1);
    layout->addLayout(buttons);
}

void frmBackUp::chooseFolder(const QString& path) { Dir1->showFolder(path); }

QString frmBackUp::chosenFolder() const { return Dir1->folder(); }

void frmBackUp::cmdBackUp_Click()
{
    const QString folder = chosenFolder();
    if (m_restore)
        runRestore(folder);
    else
        runBackUp(folder);
}

void frmBackUp::runBackUp(const QString& folder)
{
    // Declared outside the block so that it outlives the wait box, which is closed before any
    // result message appears.
    backup::CopyResult r;
    {
        Waiting wait(this, QStringLiteral("Please wait, now taking back up of data..."));
        r = backup::copyDataFiles(ctx().gAppPath, folder);
    }
    if (!r.reason.isEmpty()) {
        ui::MsgBox(QStringLiteral("The data cannot be backed up to ") + r.reason, ui::vbCritical,
                   QStringLiteral("Informative message"));
        return;
    }
    if (!r.failed.isEmpty()) {
        ui::MsgBox(QStringLiteral("These files could not be copied: ") + r.failed.join(QStringLiteral(", "))
                       + QStringLiteral("\nNo file of the backup in ") + folder
                       + QStringLiteral(" was changed: the backup there is as it was."),
                   ui::vbCritical, QStringLiteral("Informative message"));
        return;
    }
    // Reached only when there is neither a reason nor a failed file, so an unsuccessful backup
    // leaves the remembered folder as it was.
    lastBackupFolder() = folder;
    ui::MsgBox(QStringLiteral("Completed back up of data"), ui::vbInformation, QStringLiteral("Informative message"));
}

namespace {

// A restore puts back the files of every company and year: while a period
// is locked in any of them, the super user alone restores. A settings file
// without the locked periods (before Update Database) locks nothing.
bool restoreAllowed()
{
    const Context& c = ctx();
    // User id -1 is the super user, who passes before the settings are read. The null test has to
    // stay ahead of the read below, which dereferences the connection.
    if (c.gUserId == -1 || !c.gCnSet)
        return true;
    std::optional<settings::LockDates> locked;
    try {
        locked = settings::readAnyLockPeriod(*c.gCnSet, c.gNewId);
    } catch (const db::Error&) {
    }
    if (!locked)
        return true;
    ui::MsgBox(lockedPeriodText({locked->from, locked->to}), ui::vbExclamation, QStringLiteral("Validation message"));
    return false;
}

} // namespace

// The checks run before anything is copied, and each can end the restore. After the copy, only the
// two outcomes that may leave changed data files go past the switch to the log-out; the others
// return with the company still open.
void frmBackUp::runRestore(const QString& folder)
{
    if (!restoreAllowed())
        return;
    Context& c = ctx();
    auto* main = qobject_cast<app::VUZIrudiv*>(c.gMdiForm);
    // Every data file is replaced: no other window of this program may go on
    // working on the data it holds, before the restore or after one that
    // failed.
    QStringList others = main ? app::shownWorkWindows(main) : QStringList();
    // This window is itself among the open ones, so its title is taken out once. With "Restore
    // Data" and "Ledger" open, "Ledger" remains and blocks the restore.
    others.removeOne(windowTitle());
    if (!others.isEmpty()) {
        ui::MsgBox(QStringLiteral("The data cannot be restored while these windows are open:\r")
                       + others.join(QStringLiteral("\r")) + QStringLiteral("\rClose them, then restore."),
                   ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    }
    backup::RestoreChecks checks;
    checks.addedByUpgrade = columnsAddedByUpgrade();
    // Asked by the restore service while the wait box is still up; true means go on without the
    // lacking files. The captured context is used only during that call.
    checks.goOnWithout = [&c](const QStringList& lacking) {
        // What the restore leaves: the backup's files in place of the
        // folder's, and of the files it lacks the folder's own where it has
        // them (its company then opens with both), else none.
        QStringList kept, missing;
        // The conditional picks the list itself, not a copy, and the name is appended to it. If A
        // and B are lacking and only A is found in the program folder, A goes to kept and B to
        // missing, so each name lands in exactly one list.
        for (const QString& n : lacking)
            (files::findInFolder(c.gAppPath, n).isEmpty() ? missing : kept) << n;
        QString text = QStringLiteral("The backup lacks these files of the companies: ")
                       + lacking.join(QStringLiteral(", "))
                       + QStringLiteral(".\rEvery other data file of the program folder is replaced by the "
                                        "backup's copy.");
        if (!kept.isEmpty())
            text += QStringLiteral("\rThese stay as they are in the program folder, and their companies open with "
                                   "them beside the files from the backup: ")
                    + kept.join(QStringLiteral(", ")) + QStringLiteral(".");
        if (!missing.isEmpty())
            text += QStringLiteral("\rThese are not in the program folder either, so their companies cannot be "
                                   "opened after the restore: ")
                    + missing.join(QStringLiteral(", ")) + QStringLiteral(".");
        // The second button, No, is the default, so pressing Enter without reading does not start
        // the restore.
        return ui::MsgBox(text + QStringLiteral("\rRestore the other files all the same?"),
                          ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Confirmation message."))
               == ui::vbYes;
    };
    backup::RestoreResult r;
    {
        Waiting wait(this, QStringLiteral("Please wait, now restoring data..."));
        r = backup::restoreData(c.gAppPath, folder, QDate::currentDate(), checks);
    }
    switch (r.status) {
    // The one outcome that ends without a message.
    case backup::RestoreResult::Declined:
        return;
    case backup::RestoreResult::Busy:
        ui::MsgBox(r.reason, ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    case backup::RestoreResult::NoFiles:
        ui::MsgBox(QStringLiteral("No data files found in ") + folder, ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    case backup::RestoreResult::Refused:
        ui::MsgBox(QStringLiteral("The data cannot be restored from ") + r.reason, ui::vbExclamation,
                   QStringLiteral("Informative message"));
        return;
    case backup::RestoreResult::SafetyFailed:
        ui::MsgBox(QStringLiteral("Nothing was restored: the safety copy could not be taken. ") + r.reason
                       + (r.failed.isEmpty() ? QString() : QStringLiteral("These files could not be copied: ") + r.failed.join(QStringLiteral(", "))),
                   ui::vbCritical, QStringLiteral("Informative message"));
        return;
    // The old files are still in place, so the open company can stay open and the routine returns.
    case backup::RestoreResult::Failed:
        ui::MsgBox(QStringLiteral("These files could not be copied: ") + r.failed.join(QStringLiteral(", ")) + r.reason
                       + QStringLiteral("\nThe data files are as they were before the restore."),
                   ui::vbCritical, QStringLiteral("Informative message"));
        return;
    case backup::RestoreResult::PutBackFailed:
        // Nothing may be saved into the files until they are back: the
        // company is closed, and none opens while the marker stands.
        ui::MsgBox(QStringLiteral("These files could not be copied: ") + r.failed.join(QStringLiteral(", ")) + r.reason
                       + QStringLiteral("\n") + backup::notBackMessage(r.notBack, r.missingSafety),
                   ui::vbCritical, QStringLiteral("Informative message"));
        // Leaves the switch instead of returning, so that the company is closed below just as
        // after a successful restore.
        break;
    case backup::RestoreResult::Restored:
        ui::MsgBox(QStringLiteral("Completed restoring of data")
                       + (r.note.isEmpty() ? QString() : QStringLiteral("\r") + r.note),
                   ui::vbInformation, QStringLiteral("Informative message"));
        break;
    }
    // The open company's cached lists are of the old data: it is closed as
    // log-out closes it, and the user selects it again.
    if (c.gNewId == 0)
        return;
    close();
    // Runs once control is back in the event loop, after this click handler has ended. It captures
    // the main window and not this one, which has been closed by then, and fetches the context
    // anew; with the main window as context object, the call is dropped if that window is
    // destroyed first.
    QTimer::singleShot(0, main, [main] {
        Context& cx = ctx();
        // A log-out that returns false ends the sequence here, before the ids and panels are
        // cleared.
        if (!app::UserLogout(main))
            return;
        // Zero stands for no open company, the same value tested before this call was queued. The
        // ids are cleared before the selection is triggered, so that it starts with no company
        // set.
        cx.gNewId = 0;
        cx.gYearId = 0;
        main->setPanelText(1, QString());
        main->setPanelText(2, QString());
        if (QAction* select = main->menuItem(QStringLiteral("mnuSelComp")))
            select->trigger();
    });
}

} // namespace vv::utilities
