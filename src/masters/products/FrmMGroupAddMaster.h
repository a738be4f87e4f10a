#pragma once
// Adds or edits a main group of products (modal, opened by the product master).

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace vv::masters::products {

class FrmMGroupAddMaster : public QDialog {
    Q_OBJECT
public:
    // add: a new main group; otherwise the main group `id`. `addOk` is the
    // opener's flag: True after a save, False after Cancel.
    FrmMGroupAddMaster(bool add, long id, bool* addOk, QWidget* parent = nullptr);

    // Shows the stored name, code and remark of the edited main group.
    Q_INVOKABLE void TxtNameChange();

    QLineEdit* txtCode = nullptr;
    QLineEdit* TxtName = nullptr;
    QLineEdit* TxtRemark = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void save();
    bool validate();
    bool m_add;
    long m_id;
    bool* m_addOk;
    bool m_shown = false;
};

} // namespace vv::masters::products
