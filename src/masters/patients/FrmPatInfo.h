#pragma once
// "Patient Info": who a retail sale is for (patient, address, city and the
// prescribing doctor).
//
// One shared modal instance ("FrmPatInfo" in the window registry, see
// FrmPatInfo::instance()). Its public members keep their values between
// openings, so a caller sets every one that selects a mode each time:
//  - intDecide 1: register the next counter customer of the counter's date
//    (the counter window "FrmSalCounter" sets it, with PatSPId 0). Save adds
//    the patient row and the counter customer, sets the counter's blnAddNew
//    and closes; Cancel clears the counter's blnAddNew and closes.
//  - any other value: nothing is saved (the sales invoice opens the dialog
//    with intDecide 0 every time); Save does nothing, Cancel closes.
// The counter's date is the date of its DTPDate.

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::masters::patients {

class FrmPatInfo : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intDecide READ intDecide WRITE setIntDecide)
    Q_PROPERTY(qlonglong PatSPId READ patSPId WRITE setPatSPId)
    Q_PROPERTY(QObject* pubParent READ pubParent WRITE setPubParent)
public:
    explicit FrmPatInfo(QWidget* parent = nullptr);

    // The one shared instance, created on first use.
    static FrmPatInfo* instance();

    int intDecide() const { return m_intDecide; }
    void setIntDecide(int mode) { m_intDecide = mode; }
    qlonglong patSPId() const { return m_patSPId; }
    void setPatSPId(qlonglong id) { m_patSPId = id; }
    QObject* pubParent() const { return m_pubParent; }
    void setPubParent(QObject* parent) { m_pubParent = parent; }

    // The PatInfo row added by this opening; 0 when none.
    qint64 addedPatInfoId() const { return m_patInfoId; }

    void FillPatLists();
    int NextCustNo();
    bool ValidPatInfo();
    // Save in mode 1; false when nothing was registered.
    bool AddCntCust();

    void CmdSave_Click();
    void CmdCancel_Click();
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void load();
    QWidget* counter() const;
    QDate counterDate() const;
    void setCounterAddNew(bool value) const;

    QComboBox *CboDrName, *CboPatName;
    QLineEdit *TxtAdd1, *TxtAdd2, *TxtAdd3, *TxtCity;
    QPushButton *CmdSave, *CmdCancel;
    QLabel* LblSrNo;

    int m_intDecide = 0;
    qlonglong m_patSPId = 0;
    QPointer<QObject> m_pubParent;
    qint64 m_patInfoId = 0;
};

} // namespace vv::masters::patients
