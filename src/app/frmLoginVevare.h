#pragma once
// "Login Tarnvale - Vevare": asks for a user of the open company.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vv::app {

class frmLoginVevare : public QWidget {
    Q_OBJECT
public:
    explicit frmLoginVevare(QWidget* parent = nullptr);
    // OK as the button does; true when a login holds.
    bool ok();

private:
    QLineEdit *txtUserName, *txtPassword;
    QPushButton *cmdOK, *cmdCancel;
    QLabel* picMsg;
};

} // namespace vv::app
