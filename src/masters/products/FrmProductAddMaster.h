#pragma once
// Adds or edits one product (modal, opened by the product master's "&Add
// Product" and "&Edit Product"): five parts composing the name, groups,
// generated code, units, headings, batch control, and the grids of extra
// fields (FG), suppliers (fgSource) and godown levels (FgGdn). Each save
// opens the product's unit conversions and leaves the window ready for the
// next product of the same sub group.

#include "services/masters/products/productentry.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class DatePicker;
class FlexGrid;
}

namespace vv::masters::products {

class FrmProductAddMaster : public QDialog {
    Q_OBJECT
public:
    explicit FrmProductAddMaster(QWidget* parent = nullptr);

    // Loads the product FrmProductMaster.intId (edit mode).
    Q_INVOKABLE void TxtDisplay();

    QComboBox *cboMGroup, *CboGroup;
    std::array<QComboBox*, 5> cmbPrd{};
    std::array<QLabel*, 5> lbl{};
    QLineEdit *TxtName, *txtCode, *txtSpec;
    QComboBox* cmbSpec;
    QComboBox *CboUnit, *CboUnit2, *CboUnit3, *CboType;
    QLineEdit *txtFactor1, *txtFactor2, *TxtRecord, *TxtTrfCls, *TxtChptHd;
    QCheckBox* ChEnbCtrl;
    ui::FlexGrid *FG, *fgSource, *FgGdn;
    QComboBox *cmbVal, *cmbAct, *cmbGdnName;
    QLineEdit *txtSGrid, *txtGridGdn, *txtGrid;
    ui::DatePicker* DTPDate;
    QPushButton *cmdSave, *cmdCancel;

    bool adding() const { return m_adding; }

private:
    QWidget* master() const;
    void setMaster(const char* member, const QVariant& value);

    void Combolist();
    void SetProperties();
    void DefaultSet();
    void Popcombo();
    void GenPrdCode();
    void ClearPrdFields();
    void NewProduct();
    void fillFieldRows(const std::vector<ProductEntry::FieldValue>& fields, const std::vector<QString>& names);
    void resetRows(ui::FlexGrid* grid);
    void fillSubGroups(int mainGroupId);
    void takeSubGroup(bool regenerate);

    bool partValidate(int k);
    void composeName();
    bool mainGroupValidate();
    bool subGroupValidate();

    void fgKeyPress(int key);
    void sourceKeyPress(int key);
    void gdnKeyPress(int key);
    void valKeyPress(int& key);
    void sGridKeyPress(int& key);
    void actKeyPress(int& key);
    void gridGdnKeyPress(int& key);
    void dateCommit();
    bool gdnCommit(bool byEnter);
    bool ChkSourceRow(int row);
    static void DeleteGridRow(ui::FlexGrid* grid, int first, int last, int cols);
    void hideEditor(QWidget* editor, ui::FlexGrid* grid);
    void hideValueEditor();

    ProductEntry gather() const;
    void focusRefusal(const Refusal& r);
    void save();

    bool m_adding = true;
    int m_prdId = 0;
    QString m_options;
    QString m_prefix;
    QString m_generated;
    int m_subGroupId = 0;
    int m_storedSubGroupId = 0;
    QString m_storedCode;
    QString m_lastMain, m_lastSub;
    bool m_loadedBatch = false;
    bool m_busy = false;
    int m_sourceRow = 1;
    std::array<int, 5> m_partIds{};
};

} // namespace vv::masters::products
