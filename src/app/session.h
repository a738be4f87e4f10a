#pragma once
// Login, log-out and exit: the open-window check, the login test itself, and
// the backup that exit offers.

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace vv::app {

class VUZIrudiv;

// The captions of the work windows shown in the main window, in the order they
// were opened (windows marked as not being work windows do not count).
QStringList shownWorkWindows(VUZIrudiv* main);
// ChkOpenForms: sets gFormsOpen and lists the open work windows in a message.
void ChkOpenForms(VUZIrudiv* main);
// Marks a window (the company selection, the login) that does not keep log-out from happening.
void markNotWorkWindow(QWidget* w);

// UserLogout: ends the login unless work windows are open; true when it ended.
bool UserLogout(VUZIrudiv* main);
// "Log Out" of the menu, with its questions; true when the user was logged out.
bool LogOut(VUZIrudiv* main);

enum class LoginResult { Failed, SuperUser, User };
// Tests the typed user and password for the open company and, on success,
// applies the menus and the status bar; on failure ends any login that held.
// While work windows are shown nothing is tested: the open-window message
// lists them and the login that holds stays.
LoginResult attemptLogin(VUZIrudiv* main, const QString& userName, const QString& password);

// Loads the product selection popup and the product master window hidden,
// ready for the entry windows (a login does it); a later login finds them
// loaded already.
void PreloadProductWindows();

// The backup folder name of a day: "AutoBack-" + dd-mmm-yyyy.
QString backupFolderName(const QDate& day);
// Copies every .mdb and .sdb file of the folder into the day's backup folder;
// returns the names of the files that could not be copied. The files named in
// `leaveOut` (damaged ones, whose copy would replace a sound one of the day)
// are not copied and are returned with the others.
QStringList takeBackup(const QString& folder, const QDate& day, const QStringList& leaveOut = {});
// CloseConnections: the working connections, in their order; an open transaction is rolled back.
void CloseConnections();

} // namespace vv::app
