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

#include "services/merge/variant.h"

#include <functional>
#include <memory>

namespace vv::utilities {

class frmSelCmpPhrm;

// The window of both runs: what differs between the merge and the import
// is the variant handed in, and the picker a subclass makes.
class frmMergePhrm : public QWidget {
    Q_OBJECT
public:
    explicit frmMergePhrm(QWidget* parent = nullptr, const merge::RunVariant& variant = merge::mergeVariant());

    QString strAppPath;  // the source folder
    int intSrcNewId = 0, intSrcOldId = 0;

    // Highlights a folder in the folder tree, as the clerk's keys would.
    void selectFolder(const QString& path);
    QString highlightedFolder() const;

    void CmdSelComp_Click();
    void CmdOk_Click();

    // Where the import copies the source files for its run.
    QString strTempRoot;

protected:
    virtual std::unique_ptr<frmSelCmpPhrm> makePicker(const QString& folder);

private:
    void ChTrans_Click();

    const merge::RunVariant& m_variant;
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
