#pragma once
// A stand-in for the counter-sales window in the tests of the windows it
// opens: registered as "FrmSalCounter" while an instance of
// StandinCounterRegistration lives, holding only what those windows read and
// write: its date picker DTPDate and its public member blnAddNew.

#include "app/windowregistry.h"

#include <QDate>
#include <QWidget>

namespace vv::ui {
class DatePicker;
}

namespace vv::test {

class StandinCounter : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool blnAddNew MEMBER blnAddNew)
public:
    explicit StandinCounter(QWidget* parent = nullptr);

    void setDate(const QDate& date);
    // What the counter's F3 does: blnAddNew false, the patient dialog in its
    // registering mode (intDecide 1, PatSPId 0), shown modally.
    void openPatientDialog();

    bool blnAddNew = false;
    ui::DatePicker* DTPDate;
};

// Registers the stand-in for its lifetime and puts back what was registered before.
class StandinCounterRegistration {
public:
    StandinCounterRegistration();
    ~StandinCounterRegistration();
    // The shared instance, created on first use.
    StandinCounter* counter();

private:
    app::WindowFactory m_previous;
};

} // namespace vv::test
