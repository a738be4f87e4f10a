#pragma once
// "Delete Company / Year": the tree of companies and their years; Delete
// removes the chosen year, or the chosen company with all its years.

#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

namespace vv::app {

class frmDelCmpPhrm : public QWidget {
    Q_OBJECT
public:
    explicit frmDelCmpPhrm(QWidget* parent = nullptr);

    QString strNodeKey;  // key of the node last clicked or collapsed

    void FillTree();
    // Delete as the button does; true when something was deleted.
    bool deleteSelected();

private:
    QTreeWidget* TvwNewOld;
    QPushButton *cmdDelete, *cmdClose;
};

} // namespace vv::app
