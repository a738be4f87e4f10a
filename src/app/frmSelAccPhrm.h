#pragma once
// "Select Company": the tree of companies and their financial years; OK opens
// the chosen year as the working context and shows the login.

#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

namespace vv::app {

class frmSelAccPhrm : public QWidget {
    Q_OBJECT
public:
    explicit frmSelAccPhrm(QWidget* parent = nullptr);

    QString strNodeKey;  // key of the node last clicked or collapsed

    void FillTree();
    // OK as the button does; true when the company was opened.
    bool ok();

private:
    QTreeWidget* TvwNewOld;
    QPushButton *cmdOk, *cmdCancel;
};

} // namespace vv::app
