/*
 * Shows and edits the patient and doctor of a sales bill, either as entry fields (retail) or as
 * two read-out labels (wholesale). The widget holds the bill's id in m_patSPId, and ShowPatient
 * reads the row of that id, so the id has to be set before the fields are loaded. Loading for the
 * next bill goes from the lists to the stored row and then to the "Walk In" name, each step
 * overwriting part of the one before. Database failures are caught at this level and shown as
 * messages, so they do not reach the window.
 */
#include "entries/sales/patientframe.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "entries/sales/patient.h"
#include "masters/patients/FrmPatInfo.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace vv::entries::sales {

namespace {

// Hands its argument back, so a widget can be created, named and stored in one expression.
template <class T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The frame's trapped errors: label, number and description, and it goes on.
void showTrapped(const QString& label)
{
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(label + QString::number(e.number) + u' ' + e.description, ui::vbInformation,
               QStringLiteral("Inforamtion Message"));
}

// "Walk In" is selected from the list when it is there (by its trimmed text,
// any case), else it becomes the text. The patient list has no selection
// handler, so the item is found without walking the selection over a list
// that holds every patient of the year.
void selectWalkIn(QComboBox* combo)
{
    const QString wanted = kWalkIn.toUpper();
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).trimmed().toUpper() == wanted) {
            combo->setCurrentIndex(i);
            return;
        }
    }
    // The selection is dropped before the text is set: clearing the index of an editable combo
    // also empties its edit text, so the reverse order would lose "Walk In".
    combo->setCurrentIndex(-1);
    combo->setEditText(kWalkIn);
}

} // namespace

PatientFrame::PatientFrame(QWidget* window) : QGroupBox(window), m_window(window)
{
    setObjectName(QStringLiteral("fremDoctor"));
    CboPatName = named(new QComboBox(this), "CboPatName");
    CboDrName = named(new QComboBox(this), "CboDrName");
    TxtAdd1 = named(new QLineEdit(this), "TxtAdd1");
    TxtCity = named(new QLineEdit(this), "TxtCity");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Patient Name :"), this), 0, 0);
    grid->addWidget(CboPatName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Doctor's Name :"), this), 1, 0);
    grid->addWidget(CboDrName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Address :"), this), 2, 0);
    grid->addWidget(TxtAdd1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("City :"), this), 3, 0);
    grid->addWidget(TxtCity, 3, 1);
    setTabOrder(CboPatName, CboDrName);
    setTabOrder(CboDrName, TxtAdd1);
    setTabOrder(TxtAdd1, TxtCity);

    // The labels hang on the window and not on this group box. As children of the box they would
    // vanish with it in wholesale, which is when they are needed.
    m_labels = new QWidget(window);
    m_labels->setObjectName(QStringLiteral("patientLabels"));
    LblDrName = named(new QLabel(QStringLiteral("Doctor"), m_labels), "LblDrName");
    lblDoctor = named(new QLabel(m_labels), "lblDoctor");
    LblPatName = named(new QLabel(QStringLiteral("Patient"), m_labels), "LblPatName");
    lblPatient = named(new QLabel(m_labels), "lblPatient");
    auto* labelGrid = new QGridLayout(m_labels);
    labelGrid->setContentsMargins(0, 0, 0, 0);
    labelGrid->addWidget(LblDrName, 0, 0);
    labelGrid->addWidget(lblDoctor, 0, 1);
    labelGrid->addWidget(LblPatName, 1, 0);
    labelGrid->addWidget(lblPatient, 1, 1);
    lblDoctor->setCursor(Qt::PointingHandCursor);
    lblDoctor->installEventFilter(this);

    for (QComboBox* combo : {CboPatName, CboDrName}) {
        combo->setEditable(true);
        // Names outside the list may be typed, but pressing Enter must not add them to it; the
        // list stays what the database gave.
        combo->setInsertPolicy(QComboBox::NoInsert);
        ui::setDropDownOnFocus(combo);
        ui::onKeyPress(combo, [combo](int& key) {
            if (!nameKeyAccepted(combo->currentText(), key))
                key = 0;
        });
    }
    // The empty first handler is for gaining the focus; the caption is set on leaving. m_window is
    // a QPointer, so the test fails once the window has been destroyed.
    ui::onFocus(CboPatName, {}, [this] {
        if (m_window)
            m_window->setWindowTitle(QStringLiteral("Sales Bill\\Invoice - ") + CboPatName->currentText());
    });
    for (QLineEdit* box : {TxtAdd1, TxtCity}) {
        ui::onKeyPress(box, [](int& key) {
            if (key == u'\'')
                key = 0;
        });
        ui::onFocus(box, [box] { SelAllTxt(box); });
    }
    // Brings visibility and enabling in line with the members' starting values; both calls need
    // the widgets created above.
    setRetail(false);
    setMode(Mode::Idle);
}

void PatientFrame::setRetail(bool retail)
{
    m_retail = retail;
    setVisible(retail);
    m_labels->setVisible(!retail);
}

void PatientFrame::setMode(Mode mode)
{
    m_mode = mode;
    const bool editing = mode == Mode::New || mode == Mode::Edit;
    // The frame stays enabled; its fields only while the bill is new or edited.
    setEnabled(true);
    // A child of a disabled parent stays disabled in Qt, so the box had to be enabled first for
    // these settings to take effect.
    for (QWidget* w : std::initializer_list<QWidget*>{CboPatName, CboDrName, TxtAdd1, TxtCity})
        w->setEnabled(editing);
}

void PatientFrame::InitPatient()
{
    // The length limits come first because QLineEdit also cuts text set by code, here the address
    // and city that ShowPatient loads. ShowPatient must follow PopCombo, which empties both lists
    // and would wipe the names again.
    TxtAdd1->setMaxLength(100);
    TxtCity->setMaxLength(30);
    PopCombo();
    ShowPatient();
}

void PatientFrame::PopCombo()
{
    CboDrName->clear();
    CboPatName->clear();
    try {
        const PatientLists lists = sales::PopCombo(*ctx().gCnYear);
        CboDrName->addItems(QStringList(lists.doctors.begin(), lists.doctors.end()));
        CboPatName->addItems(QStringList(lists.patients.begin(), lists.patients.end()));
    } catch (...) {
        showTrapped(QStringLiteral("PopCombo "));
    }
    // Adding items to an empty combo selects the first one, so the selection is taken off again.
    // These lines also run after a failed load, which leaves no doctor chosen and "Walk In" as the
    // patient.
    CboDrName->setCurrentIndex(-1);
    CboPatName->setCurrentIndex(-1);
    CboPatName->setEditText(kWalkIn);
}

void PatientFrame::ShowPatient()
{
    try {
        const std::optional<StoredPatient> row = sales::ShowPatient(*ctx().gCnYear, m_patSPId);
        if (!row)
            return;
        // Reached only when the bill has a row; without one the fields keep what they held. The
        // names go in as edit text, so they need not be in the lists.
        CboDrName->setEditText(row->drName);
        CboPatName->setEditText(row->patName);
        TxtAdd1->setText(row->add1);
        TxtCity->setText(row->city);
    } catch (...) {
        showTrapped(QStringLiteral("Displaying "));
    }
}

void PatientFrame::ShowPatLabels(qint64 lngTrnId)
{
    try {
        if (const std::optional<PatientLabels> shown = sales::ShowPatLabels(*ctx().gCnYear, lngTrnId)) {
            lblDoctor->setText(shown->doctor);
            lblPatient->setText(shown->patient);
        }
    } catch (...) {
        showTrapped(QStringLiteral("Validating "));
    }
}

void PatientFrame::clearForNextBill()
{
    lblDoctor->clear();
    lblPatient->clear();
    // Reloads the row of the bill in m_patSPId, patient name included. In retail that name is then
    // replaced, while doctor, address and city carry over.
    InitPatient();
    if (m_retail)
        selectWalkIn(CboPatName);
}

void PatientFrame::showFor(qint64 spId)
{
    m_patSPId = spId;
    ShowPatient();
    ShowPatLabels(spId);
}

bool PatientFrame::save(qint64 spId, const QDate& billDate)
{
    if (!m_retail)
        return false;
    // Remembered before the write, so after a failed save the frame still refers to this bill,
    // while m_salPatId keeps its earlier value.
    m_patSPId = spId;
    try {
        // The braces fill PatientEntry by position, patient before doctor. StoredPatient has them
        // the other way round, and a swap would compile unnoticed because both are QString.
        m_salPatId = SavePatient(*ctx().gCnYear, spId,
                                 {CboPatName->currentText(), CboDrName->currentText(), TxtAdd1->text(),
                                  TxtCity->text(), billDate});
    } catch (...) {
        showStepError(QStringLiteral("Saving patient"), currentErrInfo());
        return false;
    }
    return true;
}

void PatientFrame::lblDoctor_Click()
{
    const QString refusal = doctorLabelRefusal(m_mode == Mode::New || m_mode == Mode::Edit);
    if (!refusal.isEmpty()) {
        ui::MsgBox(refusal, ui::vbInformation, kNotInAddEditTitle);
        return;
    }
    masters::patients::FrmPatInfo* dialog = masters::patients::FrmPatInfo::instance();
    if (!dialog)
        return;
    // The dialog keeps its members between openings: the counter may have
    // left its registering mode in it, and the invoice saves nothing there.
    dialog->setIntDecide(0);
    dialog->setPubParent(m_window);
    dialog->exec();
}

bool PatientFrame::eventFilter(QObject* watched, QEvent* event)
{
    // QLabel has no click signal, so the left button's release on the doctor label stands in for
    // one and is consumed. Other events take the normal path of the group box.
    if (watched == lblDoctor && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lblDoctor_Click();
        return true;
    }
    return QGroupBox::eventFilter(watched, event);
}

} // namespace vv::entries::sales
