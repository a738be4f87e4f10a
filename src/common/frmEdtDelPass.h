#pragma once
// The edit/delete password window: one masked box and "&OK". Closing it by
// its close box counts as an empty entry.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vv {

class frmEdtDelPass : public QDialog {
public:
    explicit frmEdtDelPass(QWidget* parent = nullptr);

    // What was typed when "&OK" ended the window; empty otherwise.
    QString entry() const;

    QLabel* lblPassword = nullptr;
    QLineEdit* txtPassword = nullptr;
    QPushButton* cmdOK = nullptr;

private:
    bool m_ok = false;
};

} // namespace vv
