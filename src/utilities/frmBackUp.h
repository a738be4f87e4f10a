#pragma once

#include "platform/ui/foldertree.h"
// "BackUp Data" and "Restore Data": the data files copied to and from a
// folder chosen in a folder tree, with "Please wait..." (frmMsg) showing.

#include <QDialog>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vv::utilities {

// The small wait window shown while files are copied.
class frmMsg : public QDialog {
    Q_OBJECT
public:
    explicit frmMsg(QWidget* parent = nullptr);
    void setText(const QString& text);

private:
    QLabel* Label1 = nullptr;
};

// The window of both: `restore` chooses the restore's captions and run.
class frmBackUp : public QWidget {
    Q_OBJECT
public:
    explicit frmBackUp(bool restore, QWidget* parent = nullptr);
    // The folder chosen in the tree: the one it opened on until the clerk
    // moves the highlight.
    QString chosenFolder() const;
    void chooseFolder(const QString& path);
    void cmdBackUp_Click();

private:
    void runBackUp(const QString& folder);
    void runRestore(const QString& folder);

    bool m_restore = false;
    ui::FolderTree* Dir1 = nullptr;
    QPushButton* cmdBackUp = nullptr;
    QPushButton* cmdCancel = nullptr;
};

} // namespace vv::utilities
