/*
 * Collects a new company's fields and first period and hands them to createCompany, whose status
 * decides whether the window closes, stays open or ends the program. The constructor tries the
 * settings file first and then proposes a period based on today's date. Leaving the end date runs
 * a length check, which shows a message and brings the focus back.
 */
#include "app/frmCompInfo.h"

#include "app/appwindows.h"
#include "app/company.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmCompInfo"), [](QWidget* parent) { return new frmCompInfo(parent); });
}

frmCompInfo::frmCompInfo(QWidget* parent) : QWidget(parent), m_fields(this)
{
    setObjectName(QStringLiteral("frmCompInfo"));
    setWindowTitle(QStringLiteral("Company Information"));
    try {
        // Opening reads the file's layout, so a file that cannot be read is said now.
        auto settings = std::make_unique<db::Connection>(ctx().gSettingsDbPath);
        settings->query(QStringLiteral("select count(*) from sqlite_master"));
        // Kept only once the query has succeeded. After an error m_settings stays null, the
        // message is shown and the rest of the window is still built.
        m_settings = std::move(settings);
    } catch (...) {
        showStepError(QStringLiteral("Loading form"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    // A new company starts with the first entry, so read gives type 1 until another is picked.
    m_fields.type()->setCurrentIndex(0);
    dtpFinDate = new ui::DatePicker(this);
    dtpFinDate->setObjectName(QStringLiteral("dtpFinDate"));
    DTPToDt = new ui::DatePicker(this);
    DTPToDt->setObjectName(QStringLiteral("DTPToDt"));
    setPickerFormat(dtpFinDate);
    setPickerFormat(DTPToDt);
    const QDate from = defaultPeriodFrom(QDate::currentDate());
    dtpFinDate->setDate(from);
    // The end is worked out from the start just set, so both defaults rest on one reading of
    // today's date.
    DTPToDt->setDate(defaultPeriodTo(from));
    // Only the end picker is watched: changing the start date does not run checkPeriod by itself.
    DTPToDt->installEventFilter(this);
    cmdsave = new QPushButton(QStringLiteral("&Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdsave->setEnabled(false);
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));

    // Two columns of fields: the company on the left, office, taxes and period on the right.
    auto* grid = new QGridLayout(this);
    // The row variable goes on counting in the right column. With layOut returning {12, 11}, the
    // period takes row 11, and the buttons take row 12, below both columns.
    auto [leftRows, row] = m_fields.layOut(grid);
    auto* period = new QHBoxLayout;
    period->addWidget(dtpFinDate);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(DTPToDt);
    grid->addWidget(new QLabel(QStringLiteral("Period From"), this), row, 2);
    grid->addLayout(period, row++, 3);
    row = std::max(row, leftRows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmdclose);
    grid->addLayout(buttons, row, 0, 1, 4);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(m_fields.type());

    // A name of blanks is no name.
    connect(m_fields.name(), &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdsave->setEnabled(!t.trimmed().isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

// The flag is cleared whenever the window is destroyed, whether or not a company was created.
frmCompInfo::~frmCompInfo() { ctx().gNewCompFromLogin = false; }

bool frmCompInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DTPToDt && event->type() == QEvent::FocusOut)
        checkPeriod();
    // The event is passed on, so the picker still handles its own loss of focus.
    return QWidget::eventFilter(watched, event);
}

void frmCompInfo::checkPeriod()
{
    if (!periodTooLong(dtpFinDate->date(), DTPToDt->date()))
        return;
    ui::MsgBox(QStringLiteral("The accounting period is more than one year.") + QStringLiteral("\r\n")
                   + QStringLiteral("Period can be up to maximum of one year."),
               ui::vbInformation, QStringLiteral("Validation message"));
    // The focus is still moving away while this runs, so it is set back once the current event is
    // done. The picker is the timer's context object, so the call is dropped if the picker is
    // destroyed first.
    QTimer::singleShot(0, DTPToDt, [d = DTPToDt] { d->setFocus(); });
}

bool frmCompInfo::save()
{
    CompanyInfo info = m_fields.read();
    // The shared fields do not include the period, so both dates must be added before
    // createCompany gets the record.
    info.from = dtpFinDate->date();
    info.to = DTPToDt->date();
    const CreateResult r = createCompany(info);
    switch (r.status) {
    // This refusal and the next put the focus on the field to correct and leave the window open
    // with what was typed.
    case CreateResult::NoName:
        m_fields.name()->setFocus();
        return false;
    case CreateResult::PeriodReversed:
        DTPToDt->setFocus();
        return false;
    case CreateResult::NoTemplates:
        // This only asks the event loop to end with code 1; control comes back here, so the method
        // still has to return.
        QCoreApplication::exit(1);
        return false;
    case CreateResult::Failed:
        return false;
    case CreateResult::Created:
        break;
    }
    // The window closes; the new company waits for Select Company.
    close();
    return true;
}

} // namespace vv::app
