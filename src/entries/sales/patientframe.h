#pragma once
// The patient frame of the sales invoice ("fremDoctor": patient and doctor
// lists, address line and city) and the doctor and patient labels of a
// stored bill, over the patient service of patient.h.
//
// How a sales window uses it:
//   auto* patient = new PatientFrame(this);      // child of the window
//   layout->addWidget(patient);                   // the frame, where it stands
//   layout->addWidget(patient->labels());         // LblDrName/lblDoctor, LblPatName/lblPatient
//   patient->setRetail(retail);                   // SetRetailLayout: frame in retail, labels in wholesale
//   patient->clearForNextBill();                  // ClearSalBill (also at loading): InitPatient,
//                                                 // labels emptied, patient back to "Walk In"
//   patient->setMode(PatientFrame::Mode::New);    // with every change of the window's state, after
//                                                 // the window's own enabling of its controls
//   patient->showFor(spId);                       // ShowSalBill: the bill's row in frame and labels
//   patient->save(spId, billDate);                // after the bill's commit (retail only; a failure
//                                                 // is shown here and the bill stays saved)
// The frame remembers the last bill shown or saved (PatSPId), so after a save
// or Cancel the next bill starts with that bill's doctor, address and city and
// "Walk In" as patient. Leaving the patient list sets the window's caption to
// "Sales Bill\Invoice - " and the patient name. Clicking the doctor label on a
// new or edited bill opens the patient dialog with no saving mode.

#include <QDate>
#include <QGroupBox>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

namespace vv::entries::sales {

class PatientFrame : public QGroupBox {
    Q_OBJECT
public:
    // The states of the bill on the window.
    enum class Mode { Idle, Shown, New, Edit };

    // `window` is the sales window: the frame and its labels widget are its children.
    explicit PatientFrame(QWidget* window);

    // The doctor and patient labels of a stored bill, for the window to place.
    QWidget* labels() const { return m_labels; }

    void setRetail(bool retail);
    bool retail() const { return m_retail; }
    void setMode(Mode mode);
    Mode mode() const { return m_mode; }

    void clearForNextBill();
    void showFor(qint64 spId);
    // Writes the bill's patient row; false when it was not written (wholesale,
    // or after the error message).
    bool save(qint64 spId, const QDate& billDate);

    void InitPatient();
    void PopCombo();
    void ShowPatient();
    void ShowPatLabels(qint64 lngTrnId);
    void lblDoctor_Click();

    qint64 PatSPId() const { return m_patSPId; }
    qint64 lngSalPatId() const { return m_salPatId; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    QComboBox *CboPatName, *CboDrName;
    QLineEdit *TxtAdd1, *TxtCity;
    QWidget* m_labels;
    QLabel *LblDrName, *lblDoctor, *LblPatName, *lblPatient;

    bool m_retail = false;
    Mode m_mode = Mode::Idle;
    qint64 m_patSPId = 0;   // the bill last shown or saved; never cleared
    qint64 m_salPatId = 0;  // its PatInfoId once saved
};

} // namespace vv::entries::sales
