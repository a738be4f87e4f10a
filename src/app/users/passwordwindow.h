#pragma once
// The fields and buttons that "Change Password" and "Change Edit/Del Password"
// share. Both close at once when nobody is logged in.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace vv::app {

class PasswordWindow : public QWidget {
    Q_OBJECT
public:
    // Save as the button does; true when the password was changed (the window then closes).
    virtual bool save() = 0;

protected:
    PasswordWindow(const QString& name, const QString& caption, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    // Fills the window for gUserId, who is logged in.
    virtual void load() {}

    // Focus on the old password with its text selected.
    void focusOldPass();
    // Focus on the new password with the caret at its end.
    void focusNewPass();
    // "Validation error" / "Save Error": description, a blank and the number of
    // the error being handled, in a plain box (inside a catch block).
    static void showError(const QString& title);

    QLineEdit *txtUsrName, *txtOldPass, *txtNewPass, *txtConPass;
    QPushButton *cmdSave, *cmdClose;

private:
    bool m_loaded = false;
};

} // namespace vv::app
