/*
 * Runs a modal patient-entry dialog whose name lists come from the year database and whose
 * customer number comes from the work database. Each fresh showing resets the boxes, refills the
 * lists and, in mode 1, proposes a number. Save checks the names, hands the entry to the free
 * functions of the patient module and closes only on success. The outcome reaches the counter
 * window as a property on that window, set before the dialog closes. Database errors are caught
 * and shown here.
 */
#include "masters/patients/FrmPatInfo.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "masters/patients/patinfo.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

namespace vv::masters::patients {

namespace {
const QString kName = QStringLiteral("FrmPatInfo");
const QString kCounter = QStringLiteral("FrmSalCounter");

// Objects at namespace scope are initialised in order of definition, so this must stay below
// kName, which it reads.
const app::RegisterWindow registration(kName, [](QWidget* parent) { return new FrmPatInfo(parent); });

// Called only from catch blocks, where the current error is the one being handled.
void showStep(const QString& label) { showNamedError(label, currentErrInfo()); }

template <class T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A name box takes at most 49 typed characters: a character that would make
// the text longer is discarded (one typed over a selection replaces it).
// Enter, Backspace and the other control keys still work.
void limitTypedName(QComboBox* combo)
{
    ui::onKeyPress(combo, [combo](int& key) {
        const QLineEdit* edit = combo->lineEdit();
        // Counts what remains once the selection is replaced: 49 characters with 3 selected leave
        // 46, so the key is accepted; 49 with none selected is refused.
        const qsizetype kept = combo->currentText().size() - (edit ? edit->selectedText().size() : 0);
        if (key >= ui::KeyAsciiSpace && kept > 48)
            key = 0;
    });
}

void dropQuote(QLineEdit* box)
{
    ui::onKeyPress(box, [](int& key) {
        if (key == u'\'')
            key = 0;
    });
}
} // namespace

FrmPatInfo::FrmPatInfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(kName);
    setWindowTitle(QStringLiteral("Patient Info"));
    setModal(true);
    CboDrName = named(new QComboBox(this), "CboDrName");
    CboPatName = named(new QComboBox(this), "CboPatName");
    TxtAdd1 = named(new QLineEdit(this), "TxtAdd1");
    TxtAdd2 = named(new QLineEdit(this), "TxtAdd2");
    TxtAdd3 = named(new QLineEdit(this), "TxtAdd3");
    TxtCity = named(new QLineEdit(this), "TxtCity");
    CmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "CmdSave");
    CmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "CmdCancel");
    LblSrNo = named(new QLabel(this), "LblSrNo");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one instead of moving to the next box.
    CmdSave->setAutoDefault(false);
    CmdCancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("CustNo :"), this), 0, 0);
    grid->addWidget(LblSrNo, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Doctor's Name :"), this), 1, 0);
    grid->addWidget(CboDrName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Patient Name :"), this), 2, 0);
    grid->addWidget(CboPatName, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Address :"), this), 3, 0);
    grid->addWidget(TxtAdd1, 3, 1);
    grid->addWidget(TxtAdd2, 4, 1);
    grid->addWidget(TxtAdd3, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("City :"), this), 6, 0);
    grid->addWidget(TxtCity, 6, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdSave);
    buttons->addWidget(CmdCancel);
    grid->addLayout(buttons, 7, 0, 1, 2);
    // Each call places its second widget right after its first, so the pairs must form one chain
    // in this order.
    setTabOrder(CboDrName, CboPatName);
    setTabOrder(CboPatName, TxtAdd1);
    setTabOrder(TxtAdd1, TxtAdd2);
    setTabOrder(TxtAdd2, TxtAdd3);
    setTabOrder(TxtAdd3, TxtCity);
    setTabOrder(TxtCity, CmdSave);
    setTabOrder(CmdSave, CmdCancel);
    resize(420, 260);

    ui::setEnterAsTab(this);
    for (QComboBox* combo : {CboDrName, CboPatName}) {
        // The combo has a line edit only once it is editable; the key filter reads that edit for
        // its selection.
        combo->setEditable(true);
        // Without this, Enter would add the typed name to a list meant to hold stored names.
        combo->setInsertPolicy(QComboBox::NoInsert);
        ui::setDropDownOnFocus(combo);
        limitTypedName(combo);
    }
    for (QLineEdit* box : {TxtAdd1, TxtAdd2, TxtAdd3, TxtCity}) {
        dropQuote(box);
        ui::onFocus(box, [box] { SelAllTxt(box); });
    }
    connect(CmdSave, &QPushButton::clicked, this, [this] { CmdSave_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { CmdCancel_Click(); });
}

FrmPatInfo* FrmPatInfo::instance()
{
    return qobject_cast<FrmPatInfo*>(app::WindowRegistry::instance().sharedOrCreate(kName, ctx().gMdiForm));
}

void FrmPatInfo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, such as restoring a minimised window;
    // reloading then would wipe a half-typed entry.
    if (!event->spontaneous())
        load();
}

void FrmPatInfo::load()
{
    // Every opening starts afresh; only the public members are kept.
    m_patInfoId = 0;
    try {
        TxtAdd1->setMaxLength(100);
        TxtAdd2->setMaxLength(100);
        TxtAdd3->setMaxLength(100);
        TxtCity->setMaxLength(30);
        for (QLineEdit* box : {TxtAdd1, TxtAdd2, TxtAdd3, TxtCity})
            box->clear();
        CboDrName->setEditText(QString());
        LblSrNo->clear();
        // Handles its own errors, so a failed list still lets the number below be fetched.
        FillPatLists();
        if (m_intDecide == 1)
            LblSrNo->setText(QString::number(NextCustNo()));
    } catch (...) {
        showStep(QStringLiteral("Loading"));
    }
    CboDrName->setFocus();
}

void FrmPatInfo::FillPatLists()
{
    CboDrName->clear();
    CboPatName->clear();
    try {
        // Qualified because the member of the same name hides the free function.
        const PatientNameLists lists = masters::patients::FillPatLists(*ctx().gCnYear);
        CboDrName->addItems(QStringList(lists.doctors.begin(), lists.doctors.end()));
        CboPatName->addItems(QStringList(lists.patients.begin(), lists.patients.end()));
    } catch (...) {
        showStep(QStringLiteral("Populating Combo"));
    }
    // Adding items to an empty combo selects the first one. Index -1 undoes that and clears the
    // edit text, so the default patient name must be set afterwards.
    CboDrName->setCurrentIndex(-1);
    CboPatName->setCurrentIndex(-1);
    CboPatName->setEditText(QStringLiteral("Walk In"));
}

QWidget* FrmPatInfo::counter() const
{
    if (QWidget* w = app::WindowRegistry::instance().shared(kCounter))
        return w;
    // A counter window opened as an instance of its own.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == kCounter)
            return w;
    return nullptr;
}

QDate FrmPatInfo::counterDate() const
{
    // Found by object name and type; if either differs, today's date is used instead.
    if (QWidget* w = counter())
        if (auto* picker = w->findChild<QDateEdit*>(QStringLiteral("DTPDate")))
            return picker->date();
    return QDate::currentDate();
}

void FrmPatInfo::setCounterAddNew(bool value) const
{
    if (QWidget* w = counter())
        w->setProperty("blnAddNew", value);
}

// Proposes the lowest free number of the day: with 1, 2 and 4 taken it gives 3. Nothing is
// reserved, and 0 means the lookup failed.
int FrmPatInfo::NextCustNo()
{
    try {
        return masters::patients::NextCustNo(*ctx().gCnWork, counterDate());
    } catch (...) {
        showStep(QStringLiteral("Generating No."));
        return 0;
    }
}

bool FrmPatInfo::ValidPatInfo()
{
    // The address fields stay empty because the check reads only the two names.
    const PatInfoEntry e{CboPatName->currentText(), CboDrName->currentText(), {}, {}, {}, {}};
    switch (masters::patients::ValidPatInfo(e)) {
    case PatInfoCheck::NoPatient:
        ui::MsgBox(QStringLiteral("Enter Patient Name."), ui::vbOKOnly, QStringLiteral("Message"));
        CboPatName->setFocus();
        return false;
    case PatInfoCheck::NoDoctor:
        ui::MsgBox(QStringLiteral("Enter Doctor Name."), ui::vbOKOnly, QStringLiteral("Massage"));
        CboDrName->setFocus();
        return false;
    case PatInfoCheck::Valid:
        break;
    }
    return true;
}

bool FrmPatInfo::AddCntCust()
{
    // Must come first: the database function throws when a name is missing.
    if (!ValidPatInfo())
        return false;
    const PatInfoEntry e{CboPatName->currentText(), CboDrName->currentText(), TxtAdd1->text(),
                         TxtAdd2->text(),           TxtAdd3->text(),          TxtCity->text()};
    try {
        // The number on the label goes into the patient row; an empty label converts to 0. The
        // counter customer's own number is looked up again during the save, and the label then
        // takes that result.
        const CounterCustomer c = masters::patients::AddCntCust(*ctx().gCnWork, *ctx().gCnYear, e, counterDate(),
                                                                static_cast<int>(LblSrNo->text().toInt()));
        m_patInfoId = c.patInfoId;
        LblSrNo->setText(QString::number(c.srNo));
    } catch (...) {
        // Both transactions have ended here: a patient row committed before
        // the work file failed stays.
        showStep(QStringLiteral("Saving"));
        return false;
    }
    // Set before closing, so a caller waiting on the dialog finds it ready.
    setCounterAddNew(true);
    QDialog::accept();
    return true;
}

void FrmPatInfo::CmdSave_Click()
{
    if (m_intDecide == 1)
        AddCntCust();
}

void FrmPatInfo::CmdCancel_Click() { reject(); }

// Escape and the window's close button also arrive here, so they count as Cancel.
void FrmPatInfo::reject()
{
    if (m_intDecide == 1)
        setCounterAddNew(false);
    // The base version does the closing; an unqualified call would recurse.
    QDialog::reject();
}

} // namespace vv::masters::patients
