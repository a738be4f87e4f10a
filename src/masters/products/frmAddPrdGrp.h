#pragma once
// Adds or edits a sub group of products (modal, opened by the product master).

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vv::masters::products {

class frmAddPrdGrp : public QDialog {
    Q_OBJECT
public:
    // add: a new sub group under the main group of the chosen tree node, whose
    // key and those of its parent and grandparent `nodeKeys` holds (in that
    // order); otherwise the sub group `id`. `addOk` as for the main groups.
    frmAddPrdGrp(bool add, long id, const QStringList& nodeKeys, bool* addOk, QWidget* parent = nullptr);

    // Shows the edited sub group: its main group, name, code and remark.
    Q_INVOKABLE void TxtDisplay();

    QComboBox* CboGroup = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* TxtName = nullptr;
    QLineEdit* TxtRemark = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ComboList();
    void chooseMainGroup(long mainGroupId);
    void save();
    bool validate();
    bool m_add;
    long m_id;
    bool* m_addOk;
    bool m_shown = false;
    int m_lockedIndex = -1;
};

} // namespace vv::masters::products
