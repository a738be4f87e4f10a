/*
 * Puts a bare widget with a date picker into the window registry under the counter window's name
 * and opens the patient dialog from it. The registration's constructor keeps the factory it
 * displaces, which its destructor needs to put the registry back.
 */
#include "support/standin_counter.h"

#include "masters/patients/FrmPatInfo.h"
#include "platform/ui/datepicker.h"

namespace vv::test {

namespace {
const QString kName = QStringLiteral("FrmSalCounter");
}

StandinCounter::StandinCounter(QWidget* parent) : QWidget(parent)
{
    setObjectName(kName);
    DTPDate = new ui::DatePicker(this);
    DTPDate->setObjectName(QStringLiteral("DTPDate"));
}

void StandinCounter::setDate(const QDate& date) { DTPDate->setDate(date); }

void StandinCounter::openPatientDialog()
{
    blnAddNew = false;
    masters::patients::FrmPatInfo* dialog = masters::patients::FrmPatInfo::instance();
    // Mode and patient id are set before exec, which does not return until the dialog closes.
    dialog->setIntDecide(1);
    dialog->setPatSPId(0);
    dialog->exec();
}

StandinCounterRegistration::StandinCounterRegistration()
{
    m_previous = app::WindowRegistry::instance().add(kName, [](QWidget* parent) { return new StandinCounter(parent); });
}

StandinCounterRegistration::~StandinCounterRegistration()
{
    // The window goes before its factory does; deleting a null pointer does nothing.
    delete app::WindowRegistry::instance().shared(kName);
    if (m_previous)
        app::WindowRegistry::instance().add(kName, m_previous);
    else
        app::WindowRegistry::instance().remove(kName);
}

StandinCounter* StandinCounterRegistration::counter()
{
    return qobject_cast<StandinCounter*>(app::WindowRegistry::instance().sharedOrCreate(kName, nullptr));
}

} // namespace vv::test
