#pragma once
// "Add/Edit User Entry": one user of the open company. The opener sets the
// public member UserId (0 or unset for a new user) before showing it.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vv::app {

class frmUserEntry : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int UserId READ userId WRITE setUserId)
public:
    explicit frmUserEntry(QWidget* parent = nullptr);

    int userId() const { return m_userId; }
    void setUserId(int id) { m_userId = id; }

    // Save as the button does; true when the user was stored (the window then closes).
    bool save();

signals:
    void closed();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void load();
    void nameLeft();

    QLineEdit *txtName, *txtSName, *txtCode, *txtPass, *txtConfirmPass;
    QPushButton *cmdSave, *cmdCancel;
    int m_userId = 0;
    bool m_loaded = false;
    bool m_nameRefused = false;  // the last leaving of the name was refused
};

} // namespace vv::app
