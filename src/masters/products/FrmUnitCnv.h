#pragma once
// "Unit Conversion" of one product: lists, adds, changes and deletes its
// conversions (1 CboUnit1 = TxtFactor X CboUnit2).
//
// Registered as "FrmUnitCnv"; a new instance per use, shown modally. The
// opener sets the public member lngPrdIdPub (the product id, a property of
// that name) before showing it; the window reads it when first shown and
// stays bound to that product. Nothing is handed back: UnitCnv is the result.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vv::masters::products {

// A factor box of the conversion windows takes only ".", "/" and the digits,
// Backspace and Enter, and selects its text when it gets the focus. Its text
// is held to the number rule when it is left: nine digits before the point
// and six decimals at most, fifteen figures that the list shows back as kept.
void makeFactorBox(QLineEdit* box);
// The factor box held to the number rule before a save reads it: false when
// the rule refuses a factor (its message shown, the focus in the box); a text
// that is no factor at all (empty, 0, "/5") is left to the window's own
// "Enter factor value.". The box then shows the factor kept.
bool takeFactor(QLineEdit* box);

class FrmUnitCnv : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int lngPrdIdPub MEMBER lngPrdIdPub)
public:
    explicit FrmUnitCnv(QWidget* parent = nullptr);

    int lngPrdIdPub = 0;

    // The product's units into both unit combos: the first entry in
    // CboUnit1, the second (the first when it is the only one) in CboUnit2.
    void FillPrdUnits();
    // The product's conversions into LstDef ("Box = 10 X Strip", item data UnitCnvId).
    void FillCnvList();
    // The chosen line of LstDef into the edit row.
    void ShowCnv();
    // The checks of a save; false after the message of the first that fails.
    bool ValidCnv();
    void save();
    void deleteCnv();

    QComboBox* cboProduct = nullptr;  // locked; its Tag holds the product id
    QComboBox* CboUnit1 = nullptr;
    QLineEdit* TxtFactor = nullptr;
    QComboBox* CboUnit2 = nullptr;
    QListWidget* LstDef = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdDelete = nullptr;
    QPushButton* CmdClose = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void validateProduct();
    long productId() const;
    int unitOf(const QComboBox* combo) const;
    bool m_loaded = false;
};

} // namespace vv::masters::products
