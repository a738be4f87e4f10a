#pragma once
// "Account Opening Balance": the opening balances of one cost centre of the
// open company and year. Pick a cost centre and press "S&how"; accounts are
// typed by code or chosen by name, amounts with "Dr" or "Cr" and a remark;
// "&Get Op. Stock Value" takes the opening stock's value; the Dr and Cr
// totals and the difference follow every change. "&Save" rewrites the cost
// centre's rows in one transaction and then hands each party's opening item
// to the bill-wise adjustment, one dialog after the other.
//
// The grid is never edited in place: a key on a cell lays the code/remark/
// amount box, the account list or the Dr/Cr list over it, and Enter in that
// editor commits the value. The last grid row is always the empty entry row.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vv::ui {
class FlexGrid;
}

namespace vv::masters {

struct OpRow;

class FrmOpenBal : public QWidget {
    Q_OBJECT
public:
    enum Col { ColSr = 0, ColCode = 1, ColName = 2, ColAmount = 3, ColDrCr = 4, ColRemark = 5, ColActId = 6 };

    explicit FrmOpenBal(QWidget* parent = nullptr);

    void cmdShow_Click();
    void cmdGetStkVal_Click();
    // True when the rows were saved.
    bool cmdSave_Click();
    void cmdPrint_Click();

    ui::FlexGrid* grid() const { return Fg; }
    bool changed() const { return m_changed; }
    int loadedCost() const { return m_costId; }
    // The grid's rows other than the entry row.
    std::vector<OpRow> gridRows() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void AddOpDiffAct();
    void FillOpLists();
    void SetOpGrid();
    void ResetOpEditors(bool keepCost);
    void ShowOpBal();
    void CalOpTotals();
    void onGridKey(int key);
    void EditTextCell(int key);
    void EditActCell(int key);
    void EditDrCrCell(int key);
    void onTextEnter();
    void onActEnter();
    void onActLeft();
    bool CheckOpCell(int col, const QString& text);
    bool FindActByCode(const QString& code);
    void SetOpAmt(const QString& text);
    void DelOpRow(int row);
    void addEntryRowWhenFilled();
    void nextColumn();
    double stockValue() const;
    bool entryRow(int row) const;

    QComboBox* CboCost;
    QPushButton *cmdShow, *cmdGetStkVal, *cmdSave, *cmdPrint, *cmdClose;
    QLineEdit* txtOpStkVal;
    QLabel *lblDrTotal, *lblCrTotal, *lblOpDiff;
    QProgressBar* pg;
    ui::FlexGrid* Fg;
    QLineEdit* txtGrid;
    QComboBox *cmbAct, *cmbDrCr;

    int m_costId = 0;             // the loaded cost centre; 0 until a Show succeeded
    bool m_changed = false;
    bool m_enterHandled = false;  // the editor's Enter did the work of leaving it
    bool m_checking = false;      // a message of the editor is up
    double m_drTotal = 0, m_crTotal = 0;
};

} // namespace vv::masters
