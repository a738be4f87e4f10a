#pragma once
// A product's tax sets by date: one grid row per tax of the catalogue with
// the product's rate or value of the date. Opened modally by the product
// master for the product in its intId.

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class DatePicker;
class FlexGrid;
}

namespace vv::masters::products {

class frmPrdTax : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit frmPrdTax(QWidget* parent = nullptr);

    // The product; when the opener hands none, the product master's intId.
    int intId = 0;

    QLabel* lblPrdName = nullptr;
    ui::DatePicker* DTPDate = nullptr;
    ui::FlexGrid* FG = nullptr;
    QLineEdit* txtGrid = nullptr;
    QComboBox* cmbAct = nullptr;  // hidden; gives the grid its row height
    QPushButton *CmdSearch, *CmdEdit, *CmdDelete, *cmdSave, *cmdCancel;

    // Runs once, when the window is first shown (the opener sets intId before).
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reset();
    void showDate(bool blank);
    void viewMode();
    // True when the date may be left (its set loaded, or adding one agreed).
    bool checkDate();
    // One check per leaving of the date, run once the focus has moved.
    void queueCheck();
    // A button pressed while the date's check waits runs the check first;
    // false when the clerk was sent back to the date.
    bool dateCheckedFirst();
    void dateChanged();
    void edit();
    void search();
    void save();
    void remove();
    void gridKey(int k);
    void editorKey(int& k);
    void editorEnter();

    bool m_loaded = false;
    bool m_checkQueued = false;
    bool m_loading = false;
    bool m_checking = false;
    QDate m_lastDate;
};

} // namespace vv::masters::products
