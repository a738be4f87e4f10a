#pragma once
// "Product Category": the entries of the part lists of which product names are
// composed, one list at a time; a rename re-composes the products' names.

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <vector>

namespace vv::ui {
class ReportList;
}

namespace vv::masters::products {

class frmPrdMst : public QWidget {
    Q_OBJECT
public:
    explicit frmPrdMst(QWidget* parent = nullptr);

    int chosenList() const { return m_list; }   // k, 0 when none
    int editedId() const { return m_editId; }   // 0 for a new entry
    bool save();
    void deleteSelected();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    void chooseList();
    void fill();
    void selectEntry(int row);
    void startNew();
    void focusListWhenLong();

    QComboBox* cmbPrdCat;
    ui::ReportList* lvwPrd;
    QLineEdit* txtName;
    QPushButton *cmdNew, *cmdSave, *cmdDelete, *cmdClose;
    int m_list = 0;
    int m_editId = 0;
    QString m_previousName;
    std::vector<int> m_ids;  // the entries' ids, row by row
    bool m_loaded = false;
};

} // namespace vv::masters::products
