#pragma once
// Start-up: provisioning the working files, the server-information check and
// the connections that live for the whole run.

#include <QString>
#include <QStringList>

namespace vv::app {

// Copies each missing working file listed in the settings file from its
// template. Returns false when the program must end (the message was shown).
bool CopyWorkFiles();

// True when the server-information file holds a row; otherwise the message
// was shown.
bool ReadServerInfo();

// Opens the connections to the system file and the definitions file that
// live for the whole run. A file SQLite cannot read whole is named in a
// message as damaged and stays closed; it is never written to or made anew.
// Any other failure (a missing file, a lock) is reported as a step of loading.
void openFixedFiles();

// True when the system file and the definitions file are open. A file still
// closed is tried once more (it may have been restored meanwhile); when it
// cannot be read the message names it and the answer is false. Company
// selection, opening and creation ask this first.
bool fixedFilesReady();

// The fixed files found damaged by the latest check, by file name.
QStringList damagedFixedFiles();

// How start-up ended.
enum class StartupOutcome {
    Ready,           // the company selection (or the main window) waits for the user
    EndSettings,     // the working-file list is unusable
    EndServerInfo,   // no server information
};

// Resolves the program folder: --folder DIR, else the VEVARE_FOLDER setting
// of the environment, else the user's data folder.
QString resolveProgramFolder(const QStringList& arguments);

// Makes sure the folder exists and holds the shipped files; false (after a
// message) when it cannot.
bool prepareProgramFolder(const QString& folder);

} // namespace vv::app
