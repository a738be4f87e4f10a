#pragma once
// "Counter Sales": the walk-in customers of one counter day. The clerk picks
// the day and starts it; F3 registers a customer through the patient dialog
// (a number of the day and a SalCnt row); the items of every open customer
// are typed into one grid, each line naming its customer by number, and are
// staged in SalCntDet as the cursor leaves the line. "&Finalise Bill" takes
// one customer's items; "&Save" writes them as a cash bill of kind 93 and
// marks the customer billed, "Save && &Print" prints it too in the company's
// text layout for kind 93. A strip of expiring batches runs along the foot.
//
// States of the shell: loaded = Idle (only the day, Start and Close), started
// = New with both saves off, finalising = New with them on.

#include "entries/common/itemdocwindow.h"
#include "entries/counter/counterline.h"
#include "entries/counter/expirystrip.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace vv::ui {
class DatePicker;
class ReportList;
}

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries {
class ChargeFooter;
class ItemGrid;
}

namespace vv::entries::counter {

class FrmSalCounter : public ItemDocWindow {
    Q_OBJECT
    Q_PROPERTY(bool blnAddNew MEMBER blnAddNew)
    Q_PROPERTY(int iExpMnth MEMBER iExpMnth)
    Q_PROPERTY(int iSpeed MEMBER iSpeed)
    Q_PROPERTY(qlonglong lngTrnId MEMBER lngTrnId)
public:
    explicit FrmSalCounter(QWidget* parent = nullptr);
    ~FrmSalCounter() override;

    // Public members of the other windows.
    bool blnAddNew = false;
    int iExpMnth = 3;
    int iSpeed = 125;
    qlonglong lngTrnId = 0;

    bool blnStarted = false;
    bool blnFinalise = false;
    bool blnSaved = false;
    qint64 lngSalCntId = 0;
    int intTaxBase = 0;

    // Controls.
    ui::DatePicker* DTPDate;
    QPushButton* CmdStart;
    QPushButton* CmdFinBil;
    ui::ReportList* LVWCust;
    QLineEdit* TxtCustNo;
    ItemGrid* FG;
    QComboBox* cmbPrd;
    QComboBox* CboUnit1;
    QComboBox* cboTaxType;
    QComboBox* CboTax;
    QLabel *LblPatName, *LblDrName, *LblToDayAmt, *LblPreBillAmt, *LblHlp;
    QLineEdit* txtRmk;
    ChargeFooter* footer;
    QLabel *picExpiring, *lblExpiring;
    QTimer* Timer1;
    ExpiryStrip strip;

    // Operations.
    void CmdStart_Click();
    void AddCustomer();  // F3
    void FillCustList();
    void LoadDayItems(bool byStagingOrder = true);
    void CalCntTotals();
    void CalCustAmts();
    void ResetCntBill();
    void CmdFinBil_Click();
    void CmdSave_Click();
    void CmdPrint_Click();
    void CmdCancel_Click();
    bool SaveCntBill();
    void BuildExpStrip();
    void lblExpiring_Click();

    CounterLine lineAt(int row) const;
    void putLine(int row, const CounterLine& line);
    bool ChkSaveCntItem(int row);
    void DelCntItem(int row);

protected:
    void onCommand(Command c) override;
    void previewKeyDown(QWidget* active, int& key) override;
    void stateApplied(DocState state) override;
    bool commitPendingEdit() override;
    void closing() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The bills of the counter are dated on the day it works.
    QDate savingDay() const override;

private:
    bool m_leavingProductList = false;
    void build();
    void wireGrid();
    void load();
    void loadGrid(const std::vector<CounterLine>& lines);
    CntLineContext lineContext(long prdId);
    std::vector<CounterLine> gridLines(bool withEntryRow) const;
    bool gridKeyGuard(int row, int col, int& key);
    void gridOpenList(int row, int col, int key);
    bool gridCommitText(int row, int col, const QString& text);
    bool customerEntered(int row, const QString& text);
    bool productByCode(int row, const QString& text);
    bool productListEnter();
    void productListLeft();
    bool unitListEnter();
    bool taxListEnter();
    bool placeProduct(int row, const CntProduct& product);
    bool pickBatch(int row);
    void setBatchKinds(bool batch);
    void refreshAfterLine();
    void showSavingFailure(const QString& description);

    std::unique_ptr<services::units::UnitConverter> m_units;
};

} // namespace vv::entries::counter
