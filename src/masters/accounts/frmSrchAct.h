#pragma once
// The two pick lists of the account masters: "Search Accounts" (frmSrchAct)
// for the account master and "Search Account Group" (frmSrchActGrp) for the
// group master. Select (or a double click) writes the picked id into the
// master's lblId; Close empties the master's lblId, name and code boxes.

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::masters {

struct SearchRow;

class SearchDialog : public QDialog {
    Q_OBJECT
public:
    // Writes the selected row's id into the master and closes.
    void select();
    // Empties the master's id, name and code and closes.
    void closeWithoutPick();

    ui::ReportList* list() const { return lvS; }

protected:
    struct Shape {
        const char* name;
        const char* caption;
        const char* nameColumn;
        const char* idColumn;
        const char* nameBox;
        const char* codeBox;
        int leftTwips, topTwips;
    };
    SearchDialog(QWidget* master, const Shape& shape);
    void fill(const std::vector<SearchRow>& rows);
    void reject() override;

private:
    QPointer<QWidget> m_master;
    Shape m_shape;
    ui::ReportList* lvS;
    QPushButton *cmdSelect, *cmdClose;
};

class frmSrchAct : public SearchDialog {
    Q_OBJECT
public:
    // master: the account master whose lblId receives the pick.
    explicit frmSrchAct(QWidget* master);
};

class frmSrchActGrp : public SearchDialog {
    Q_OBJECT
public:
    explicit frmSrchActGrp(QWidget* master);
};

} // namespace vv::masters
