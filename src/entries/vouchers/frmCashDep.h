#pragma once
// The cash deposit window frmCashDep (kind 62) and its twin, the cash
// withdrawal frmCashWi (kind 63), as one class with a table of what differs
// by kind. The window gathers and shows; cashposting.h checks, stores, loads
// and deletes; the numbers are the voucher service's (voucherposting.h).
//
// States: Idle (number fields, New, Search, Cancel, Close; the deposit also
// up and down), Viewing (plus Edit, Delete, Print; the deposit's grid takes
// no keys), New and Editing (every entry control, none of the number and
// navigation buttons).

#include <QDate>
#include <QString>
#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class DatePicker;
class FlexGrid;
}

namespace vv::vouchers {

struct CashKind {
    int docId;
    const char* windowName;
    const char* caption;
    const char* bankCaption;
    int widthTwips, heightTwips, leftTwips;
    bool notes;          // the denominations grid, its total and the series walk (deposit)
    bool cheque;         // the cheque number, required (withdrawal)
};
const CashKind* cashKind(int docId);

class frmCashDep : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint64 lngFile1Id READ file1Id WRITE setFile1Id)

public:
    // Grid columns.
    enum { ColSr = 0, ColNote = 1, ColNos = 2, ColAmt = 3, GridCols = 4 };

    explicit frmCashDep(int docId = 62, QWidget* parent = nullptr);
    ~frmCashDep() override;

    const CashKind& kind() const { return *m_kind; }
    qint64 file1Id() const { return m_file1Id; }
    void setFile1Id(qint64 id) { m_file1Id = id; }
    bool isNew() const { return m_state == State::New; }
    bool isEditing() const { return m_state == State::Editing; }
    bool saved() const { return m_saved; }

    // The nine buttons 0 New … 8 Close; up and down (deposit).
    Q_INVOKABLE void cmdVchr_Click(int index);
    Q_INVOKABLE void cmdUp_Click() { walk(true); }
    Q_INVOKABLE void cmdDown_Click() { walk(false); }

    // The checks run when the focus leaves a control (false keeps it there).
    bool txtDocNo0_Validate();
    bool txtDocNo1_Validate();
    bool dtpDate_Validate();
    bool txtBnkCode_Validate();
    bool cmbBnkName_Validate();
    bool CboCost_Validate();
    bool txtAmt_Validate();

    void ShowCash();   // fills the window from lngFile1Id
    void ClearCash();  // the idle state
    bool SaveCash();   // true when saved
    void FillNotes();
    void CalcNoteRow(int row, const QString& typed);
    void CalcNoteTotal();

    // Grid keys as the grid hands them; the cell editor's Enter.
    void gridKeyPress(int keyAscii);
    void EditNoteCell(int keyAscii);
    void txtGridEnter();

    // Controls (object names as the captions list them).
    QLineEdit* txtDocNo[2];
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    ui::DatePicker* dtpDate;
    QLineEdit* txtBnkCode;
    QComboBox* cmbBnkName;
    QLabel* lblBalance;
    QLineEdit* txtChq = nullptr;
    QLineEdit* txtAmt;
    QComboBox* CboCost;
    QLineEdit* txtRmk;
    QComboBox* cmbRmk;
    ui::FlexGrid* Fg = nullptr;
    QLineEdit* txtGrid = nullptr;
    QLabel* lblTotal = nullptr;
    QPushButton* cmdVchr[9];

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class State { Idle, Viewing, New, Editing };
    struct Acct {
        qint64 id = 0;
        QString code, name;
        qint64 grpId = 0;
    };
    void build();
    void PopCombo();
    void clearControls();
    void setAllEnabled(bool on);
    void enterNewState();
    void refillNumber();
    void completeNotes();
    void closeSeries() { m_seriesOpen = false; m_series.clear(); m_seriesNos.clear(); }
    bool readSeries();
    void walk(bool up);
    void doEdit();
    void doDelete();
    void doSearch();
    void doPrint();
    bool openByName(const QString& name);
    Acct lookup(const QString& by, const QString& text, const QString& typeCond) const;
    void takeBank(const Acct& a);
    void showBankName(const QString& name);
    QString balanceText(qint64 actId) const;
    qint64 selectedCostId() const;
    bool isCoinsRow(int row) const;

    const CashKind* m_kind;
    State m_state = State::Idle;
    qint64 m_file1Id = 0;
    bool m_saved = false;
    bool m_shownOnce = false;
    bool m_gridEdit = false;
    QString m_newDocPref;
    qint64 m_newDocNo = 0;
    QDate m_docDate;
    qint64 m_bankActId = 0, m_bankGrpId = 0;  // the tags of the bank code and name
    qint64 m_costId = 0;                      // the tag of the cost centre
    std::vector<qint64> m_series;
    std::vector<qint64> m_seriesNos;
    size_t m_seriesPos = 0;
    bool m_seriesOpen = false;
};

} // namespace vv::vouchers
