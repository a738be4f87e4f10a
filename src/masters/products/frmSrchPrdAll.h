#pragma once
// The three "Search Product" dialogs. Each is shown modally with nothing
// handed over; the caller reads the working context afterwards:
//  - frmSrchPrdAll (the product tree): gPrdId, the chosen product, 0 when cancelled;
//  - frmSrchMultiPrd (the product-wise report): gPrdIdList, the ticked
//    products' ids in list order joined by commas ("12,15,40"; empty when
//    cancelled or none is ticked), and gPrdId; a double click or Enter on a
//    row hands that row back in both;
//  - frmSrchPrd (the stock ledgers): gPrdId.
// The two larger dialogs also search by supplier, parts and extra-field
// values; frmSrchPrd only by name or code pattern (productsearch.h).

#include "masters/products/productsearch.h"

#include <QDialog>
#include <array>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vv::ui {
class FlexGrid;
class ReportList;
}

namespace vv::masters::products {

class SrchPrdDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { All, Multi, Plain };
    SrchPrdDialog(Kind kind, QWidget* parent);
    ~SrchPrdDialog() override;

    Kind kind() const { return m_kind; }
    long currentPick() const { return m_pick; }

    // The checks run when the focus leaves a box (also called by tests).
    // Each returns false when the box refused its text and keeps the focus.
    bool nameLeft();
    bool codeLeft();
    bool partLeft(int n);  // 1 to 5
    bool sourceNameLeft();
    bool sourceCodeLeft();
    void showParts();   // cmdShow1
    void showFields();  // cmdShow2

    void ok();
    void cancel();

    QRadioButton* optPrdSel_0 = nullptr;
    QRadioButton* optPrdSel_1 = nullptr;
    QLineEdit* txtPrdName = nullptr;
    QLineEdit* TxtPrdCode = nullptr;
    std::array<QComboBox*, 5> cmbPrd{};
    std::array<QLabel*, 5> lbl{};
    QPushButton* cmdShow1 = nullptr;
    ui::FlexGrid* Fg = nullptr;
    QLineEdit* txtGrid = nullptr;
    QPushButton* cmdShow2 = nullptr;
    QComboBox* cmbPrdSrc = nullptr;
    QLineEdit* txtPrdSrc = nullptr;
    ui::ReportList* lvwPrd = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* Label1 = nullptr;
    QCheckBox* ChSelAll = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    void build();
    void popUpData();
    bool patternLeft(QLineEdit* box, SearchField field);
    void fill(const std::vector<FoundProduct>& rows, bool sortingOff);
    void enbShow1();
    void pickSelected();
    void handBackRow(int row);
    void gridKey(int key);
    void editorKey(int& key);
    QString fieldKind(int row) const;
    bool sourceFound(const std::optional<SourceAccount>& a, const QString& message);
    void handBack(long prdId, const QString& list);
    void record(long prdId, const QString& list);

    Kind m_kind;
    long m_pick = 0;
    bool m_nameEmpty = true, m_codeEmpty = true;
    bool m_handedBack = false;
    bool m_shown = false;
    std::optional<QString> m_searched;  // the text Enter searched, before the focus left
};

class frmSrchPrdAll : public SrchPrdDialog {
    Q_OBJECT
public:
    explicit frmSrchPrdAll(QWidget* parent = nullptr) : SrchPrdDialog(Kind::All, parent) {}
};

class frmSrchMultiPrd : public SrchPrdDialog {
    Q_OBJECT
public:
    explicit frmSrchMultiPrd(QWidget* parent = nullptr) : SrchPrdDialog(Kind::Multi, parent) {}
};

class frmSrchPrd : public SrchPrdDialog {
    Q_OBJECT
public:
    explicit frmSrchPrd(QWidget* parent = nullptr) : SrchPrdDialog(Kind::Plain, parent) {}
};

} // namespace vv::masters::products
