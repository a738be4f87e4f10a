#pragma once
// "Product Selection": the product popup the entry windows share. One
// instance lives from log-in to the next company selection; a caller shows it
// over the product cell being typed in, and reads the pick back from its
// hidden boxes once it hides again.
//
// How an entry window picks a product (the caller protocol):
//   1. FrmPrdSelect* p = FrmPrdSelect::shared();   // the one log-in loaded
//   2. p->txtPrd->setText(FrmPrdSelect::seedText(keyAscii, cellText));
//        Space hands over the cell's text, Backspace the text less its last
//        character, any other key that character upper-cased;
//   3. p->frmMe = this; p->fgMe = itemGrid;   // fgMe nullptr: no grid, the
//        popup lies under the caller's "lblPrdName" and takes its width;
//   4. p->showModal();   // returns when the user selected or closed;
//   5. p->txtPrd->text() empty: nothing chosen. Otherwise txtPrd holds the
//        product's name, txtPrdId its PrdId, TxtPrdCode its PrdCode,
//        TxtUnit1 its first unit id and TxtNoCtl its number control.
// The popup releases fgMe whenever it hides. An entry grid sets its minimum
// row height to the height of cmbPrd so the combo covers one row.
//
// The product lists are read in pages (productpopup.h) at every showing, so a
// product saved since the last showing is listed.

#include "masters/products/productpopup.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::masters::products {

class PagedProductList;

class FrmPrdSelect : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrdSelect(QWidget* parent = nullptr);
    ~FrmPrdSelect() override;

    // The instance loaded at log-in, created (hidden) when none lives.
    static FrmPrdSelect* shared();
    // The letters a caller hands over for the key that opened the popup.
    static QString seedText(int keyAscii, const QString& cellText);

    // Shows the popup modally (placed and reset as on every activation) and
    // returns when it hides.
    void showModal();

    // What every showing does first: placed, reset, the list positioned on
    // txtPrd, the normal layout.
    Q_INVOKABLE void Activate();
    Q_INVOKABLE void ShowNormal();
    Q_INVOKABLE void ShowAdvance();
    Q_INVOKABLE void ClearPick();
    Q_INVOKABLE void Select();
    Q_INVOKABLE void Close();
    // Reads the group lists again (after a product or group save).
    Q_INVOKABLE void FillCombos();
    // The two group boxes left (their checks when the focus leaves them).
    void mainGroupLeft();
    void subGroupLeft();

    bool advanced() const { return m_advanced; }
    // The list the user picks from now: cmbPrd or CmbPrdAdv.
    QComboBox* shownProductList() const;
    long mainGroupId() const { return m_mainGroupId; }
    long subGroupId() const { return m_subGroupId; }

    QPointer<QWidget> frmMe;
    QPointer<QWidget> fgMe;

    QLineEdit *txtPrd, *txtPrdId, *TxtPrdCode, *TxtUnit1, *TxtUnit2, *TxtUnit3, *TxtNoCtl, *TxtLeft, *TxtTop;
    QComboBox *cmbPrd, *CmbPrdAdv, *CmbMGroup, *CmbGroup;
    std::array<QComboBox*, 5> cmbPrdParts{};  // cmbPrd1 to cmbPrd5, never shown
    QPushButton *CmdF2, *CmdSelect, *CmdClose;
    QLabel *lblMnGr, *lblSubGr, *LblPrd;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void place();
    void toggleLayout();
    void showListAt1035(bool advancedList);
    void hidePopup();

    PagedProductList* m_normal = nullptr;
    PagedProductList* m_adv = nullptr;
    bool m_advanced = false;
    bool m_prdShown = true;   // cmbPrd is the shown list
    bool m_textRestored = false;
    long m_mainGroupId = 0, m_subGroupId = 0, m_productId = 0;
};

} // namespace vv::masters::products
