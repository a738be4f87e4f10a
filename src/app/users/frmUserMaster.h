#pragma once
// "User Master": the users of the open company, with New, Edit, Delete and
// Print of the list.

#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace vv::ui {
class ReportList;
}

namespace vv::app {

class frmUserEntry;

class frmUserMaster : public QWidget {
    Q_OBJECT
public:
    explicit frmUserMaster(QWidget* parent = nullptr);

    // Fills the list again from the user table.
    void fill();
    // Opens the entry window, modally, for a user (0 for a new one).
    frmUserEntry* openEntry(int userId);
    // The selected user's id, 0 when none is selected.
    int selectedUserId() const;
    // Asks, then deletes the selected user.
    void deleteSelected();
    // Prints the user list.
    void print();
    // The report window that Print opened, while it is open.
    QWidget* reportWindow() const { return m_report; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printThroughEngine();

    ui::ReportList* lvwUser;
    QPushButton *cmdNew, *cmdEdit, *cmdDelete, *cmdPrint, *cmdClose;
    QPointer<QWidget> m_report;
    bool m_loaded = false;
};

} // namespace vv::app
