#pragma once

#include "platform/ui/foldertree.h"
// "Import Products": products with their groups, part entries and units,
// customers or suppliers added to the open company from "Import.mdb" in the
// folder the user chooses.

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QWidget>

namespace vv::utilities {

class FrmImpPrd : public QWidget {
    Q_OBJECT
public:
    explicit FrmImpPrd(QWidget* parent = nullptr);

    // Highlights a folder in the folder tree, as the clerk's keys would.
    void selectFolder(const QString& path);
    QString highlightedFolder() const;

    void CmdOk_Click();

private:
    ui::FolderTree* Dir1;
    QLabel* Label2;
    QGroupBox* Frame1;
    QRadioButton *optPrd, *optCust, *optSupp;
    QProgressBar* PgBar1;
    QPushButton *CmdOk, *CmdCancel;
};

} // namespace vv::utilities
