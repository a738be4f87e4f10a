#pragma once

#include "platform/ui/foldertree.h"
// "Merge": the masters and chosen kinds of one company and year of another
// installation's folder brought into the open company and year.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QWidget>

#include <functional>

namespace vv::utilities {

class frmSelCmpPhrm;

class frmMergePhrm : public QWidget {
    Q_OBJECT
public:
    explicit frmMergePhrm(QWidget* parent = nullptr);

    QString strAppPath;  // the source folder
    int intSrcNewId = 0, intSrcOldId = 0;

    // Highlights a folder in the folder tree, as the clerk's keys would.
    void selectFolder(const QString& path);
    QString highlightedFolder() const;

    void CmdSelComp_Click();
    void CmdOk_Click();

private:
    void ChTrans_Click();

    QString m_sourceName;
    QDate m_from, m_to;
    ui::FolderTree* Dir1;
    QLabel *Label1, *lblComp, *lblCompName, *Picture1;
    QComboBox* CboCompName;
    QGroupBox* Frame1;
    QCheckBox *ChMaster, *ChTrans;
    std::vector<QCheckBox*> m_kinds;  // the 18 kind boxes, in the run's order
    QCheckBox *ChOpBal, *ChOpStk, *ChExStk, *ChShStk;
    QProgressBar *PrgBar1, *PrgBar2;
    QPushButton *CmdSelComp, *CmdOk, *CmdCancel;
};

} // namespace vv::utilities
