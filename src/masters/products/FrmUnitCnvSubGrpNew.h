#pragma once
// "Unit Conversion" of a sub group: gives every product of one sub group the
// same base, second and third unit and the two factors between them, either
// only to the products without any conversion or to all of them.
//
// Registered as "FrmUnitCnvSubGrpNew", shown modally by the product master
// for its chosen sub group. The sub group is the public member intId (a
// property of that name) when the opener sets it above 0; left at 0, the
// window takes intId of the product master window ("FrmProductMaster") when
// it is first shown.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace vv::masters::products {

class FrmUnitCnvSubGrpNew : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit FrmUnitCnvSubGrpNew(QWidget* parent = nullptr);

    int intId = 0;

    // Every unit into the three combos, none chosen.
    void FillAllUnits();
    // Gives the sub group's products the units and factors; says "Definition Saved.".
    void apply();

    QLabel* lblSubGroup = nullptr;  // the sub group's name; its Tag holds the sub group id
    QComboBox* CboUnit = nullptr;
    QLineEdit* txtFactor1 = nullptr;
    QComboBox* CboUnit2 = nullptr;
    QLineEdit* txtFactor2 = nullptr;
    QComboBox* CboUnit3 = nullptr;
    QRadioButton* optSelected = nullptr;
    QRadioButton* optAll = nullptr;
    QProgressBar* pb = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    bool m_loaded = false;
};

} // namespace vv::masters::products
