#pragma once
// "User Rights": the menu items granted to a user, ticked in a tree built from
// the main window's own menus; also sets the user's password.

#include "platform/ui/checktree.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QWidget>

namespace vv::app {

class UserMngPhama : public QWidget {
    Q_OBJECT
public:
    explicit UserMngPhama(QWidget* parent = nullptr);

    // The buttons, as a click on them does.
    void cmdShow_Click();
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    // Enter presses the default button, as it does in a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillUsers();
    void setReady();
    void setDefaultButton(QPushButton* b);
    void selectUser(int index);
    void buildTree();
    void updateIcon(int node);
    void onNodeCheck(int node);

    QComboBox *Combo1, *Combo2;
    QLabel *lblNewPass, *lblConfirmPass;
    QLineEdit *Text1, *Text2;
    ui::CheckTree* TreeView1;
    QPushButton *cmdShow, *cmdSave, *cmdCancel, *cmdExit;

    int m_userId = 0;
    // Per node: its tag and its level (-1 the root, -2 a control other than a menu).
    QStringList m_tags;
    QList<int> m_levels;
};

} // namespace vv::app
