#pragma once
// A product's rate sets by date and unit: the general purchase and sale rate,
// rates for parties (FG) and for godowns (FgGdn). Opened modally by the
// product master for the product in its intId. View mode shows a date's set;
// Edit, or Yes to adding a set for a new date, enters it; Save stores it.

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

struct RateSet;

class frmPrdRate : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intId MEMBER intId)
public:
    explicit frmPrdRate(QWidget* parent = nullptr);

    // The product; when the opener hands none, the product master's intId.
    int intId = 0;

    QLabel* lblPrdName = nullptr;
    ui::DatePicker* DTPDate = nullptr;
    QComboBox* CboUnit = nullptr;
    QLineEdit* txtPurRate = nullptr;
    QLineEdit* txtSalRate = nullptr;
    ui::FlexGrid* FG = nullptr;
    ui::FlexGrid* FgGdn = nullptr;
    QLineEdit* txtGrid = nullptr;
    QComboBox* cmbAct = nullptr;
    QLineEdit* TxtGGrid = nullptr;
    QComboBox* CboGdn = nullptr;
    QPushButton *CmdSearch, *CmdEdit, *CmdDelete, *cmdSave, *cmdCancel;

    // The window's load: product, lists, then the latest rate set. Runs once,
    // when the window is first shown (the opener sets intId before).
    void load();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A grid with its cell editors: the code box and the name list.
    struct Grid {
        ui::FlexGrid* grid = nullptr;
        QLineEdit* text = nullptr;
        QComboBox* combo = nullptr;
        bool godown = false;
    };

    long unitId() const;
    void chooseUnit(long unitId);
    void reset();
    void showSet(const RateSet& set);
    void clearEntries();
    void viewMode();
    void entryMode();
    void checkDate();
    // One check per leaving of the date, run once the focus has moved.
    void queueCheck();
    void dateChanged();
    void unitChanged();
    void search();
    void edit();
    void save();
    void remove();
    // Leaving a rate box: a rate the rule refuses keeps the focus; a rate taken shows with two decimals.
    bool rateBoxLeft(QLineEdit* box);

    void gridKey(Grid& g, int k);
    void editorKey(Grid& g, int& k);
    void editorEnter(Grid& g);
    void editorLeft(Grid& g);
    void comboEnter(Grid& g, bool byEnter);
    void closeEditors(Grid& g);
    void setRowCount(Grid& g, int dataRows);
    void addRowIfLastFilled(Grid& g);
    void removeRow(Grid& g, int row);
    void fillRow(Grid& g, int row, long id, const QString& code, const QString& name);

    bool m_loaded = false;
    bool m_checkQueued = false;
    bool m_loading = false;   // dates and units set by the window itself
    bool m_checking = false;  // a message or question is up
    bool m_hasSet = false;
    QDate m_lastDate;
    int m_lastUnitIndex = 0;
    Grid m_party;
    Grid m_godown;
};

} // namespace vv::masters::products
