#pragma once
// "Select Company" of the merge: the companies of the chosen folder's system
// file by name, each with its years; OK on a year hands back the company and
// the year, anything else asks for a year.

#include <QDialog>
#include <QPushButton>
#include <QTreeWidget>

namespace vv::utilities {

class frmSelCmpPhrm : public QDialog {
    Q_OBJECT
public:
    // Reads the system file of `folder`; a file that cannot be read is
    // reported and leaves the tree empty.
    explicit frmSelCmpPhrm(const QString& folder, QWidget* parent = nullptr);

    QString strNodeKey;  // key of the node last chosen or collapsed
    int gSrcNewId = 0;   // the chosen company and year; 0 until OK on a year
    int gSrcOldId = 0;

    void FillTree();

protected:
    // After OK on a year, before the picker closes.
    virtual void yearChosen() {}

private:
    void ok();

    QString m_folder;
    QTreeWidget* TvwNewOld;
    QPushButton *cmdOk, *cmdCancel;
};

} // namespace vv::utilities
