/*
 * Collects the clerk's choices for two medicine expiry reports and turns them into rows in one
 * shared work table and a template launch. Both windows start from the same layout and add their
 * own controls to the grid the base window supplies. validate() refuses unusable input, then run()
 * copies the controls and the context's ids into a criteria struct and passes buildRun() a
 * callback that calls the fill service. launchTemplate() follows only when the build succeeded,
 * and templateRun() is called at that point because it reads runId() afresh.
 */
#include "reports/stock/expirywindows.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "platform/ui/messages.h"
#include "reports/stock/launchtemplate.h"
#include "services/reports/batchreports.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>

namespace vv::reports {

namespace {

// The layout declares the as-on picker under this key and date(kAsOn) finds it again, so both
// sides must use the same text.
const QString kAsOn = QStringLiteral("DTPDate");
const QString kMessage = QStringLiteral("Message");

// Holds what the two windows share. Name, height and date label differ: the range window passes an
// empty label because a radio button takes the caption's place.
CriteriaLayout expiryLayout(const char* name, int heightTwips, const QString& dateLabel)
{
    CriteriaLayout l;
    l.name = QLatin1String(name);
    l.caption = QStringLiteral("Medicine Expiry Report");
    l.leftTwips = 500;
    l.topTwips = 500;
    l.widthTwips = 6525;
    l.heightTwips = heightTwips;
    l.dates = {{kAsOn, dateLabel, QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, false}};
    l.destination = DestinationVariant::Registers;
    l.table = kTmpMedExp;
    l.runProperty = QStringLiteral("lngMedExpId");
    return l;
}

// Radio buttons under the same parent exclude one another in Qt, so the parent passed here decides
// which options form a group.
QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

RptMedExp::RptMedExp(QWidget* parent)
    : ReportCriteriaWindow(expiryLayout("RptMedExp", 4620, QStringLiteral("As on Date :")), parent)
{
    pg->setObjectName(QStringLiteral("PgBar1"));
    // A widget of their own keeps these two options one exclusive pair, whatever other radio
    // buttons the window holds.
    auto* kind = new QWidget(this);
    auto* h = new QHBoxLayout(kind);
    h->setContentsMargins(0, 0, 0, 0);
    OptExpry = option(kind, "OptExpry", QStringLiteral("Expir&y Report"));
    OptExpd = option(kind, "OptExpd", QStringLiteral("Expire&d Report"));
    h->addWidget(OptExpry);
    h->addWidget(OptExpd);
    // Checked before toggled is connected, so no signal reaches labelBands() here; the constructor
    // calls it once itself.
    OptExpry->setChecked(true);
    QGridLayout* g = criteria();
    g->addWidget(kind, g->rowCount(), 0, 1, 2);

    auto* ages = new QGroupBox(this);
    ages->setObjectName(QStringLiteral("fraAgeing"));
    auto* a = new QGridLayout(ages);
    auto* heading = new QLabel(QStringLiteral("<--------------------------------------Ageing period monthss"
                                              "-------------------------------->"),
                               ages);
    heading->setObjectName(QStringLiteral("lblAgeing"));
    // By default a label guesses from its content whether it is rich text; plain text makes the
    // angle brackets show as typed.
    heading->setTextFormat(Qt::PlainText);
    a->addWidget(heading, 0, 0, 1, 4);
    for (int i = 0; i < 4; ++i) {
        auto* number = new QLabel(QString::number(i + 1), ages);
        number->setObjectName(QStringLiteral("Label1%1").arg(i + 1));
        LblCnd[i] = new QLabel(ages);
        LblCnd[i]->setObjectName(QStringLiteral("LblCnd%1").arg(i + 1));
        a->addWidget(number, 1, i);
        a->addWidget(LblCnd[i], 2, i);
    }
    // Three limits bound four bands, so the fourth column has a label but no box: its band starts
    // where the third limit ends.
    for (int i = 0; i < 3; ++i) {
        txtAge[i] = new QLineEdit(ages);
        txtAge[i]->setObjectName(QStringLiteral("txtAge%1").arg(i + 1));
        // Month limits are whole numbers: digits, Enter and Backspace only.
        ui::setNumberBox(txtAge[i], ui::wholeNumber(QStringLiteral("Ageing month")));
        a->addWidget(txtAge[i], 3, i);
    }
    ui::onFocus(txtAge[0], [this] { SelAllTxt(txtAge[0]); });
    g->addWidget(ages, g->rowCount(), 0, 1, 2);
    // The pair is exclusive, so this one signal fires for a change in either direction and OptExpd
    // needs no connection.
    connect(OptExpry, &QRadioButton::toggled, this, [this] { labelBands(); });
    labelBands();
    orderCriteriaTabs({OptExpry, OptExpd, txtAge[0], txtAge[1], txtAge[2]});
    fitToControls();
}

// Changes the captions alone; the choice itself reaches the fill through r.expired and the
// template through RptType. With limits 3, 6 and 12 the expiring captions stand for up to 3, over
// 3 up to 6, over 6 up to 12, and over 12 months.
void RptMedExp::labelBands()
{
    const bool expiring = OptExpry->isChecked();
    LblCnd[0]->setText(expiring ? QStringLiteral("<=") : QStringLiteral(">="));
    // A label with no access key shows its text as it stands: one "&" reads "and".
    LblCnd[1]->setText(expiring ? QStringLiteral("> & <=") : QStringLiteral("< & >="));
    LblCnd[2]->setText(LblCnd[1]->text());
    LblCnd[3]->setText(expiring ? QStringLiteral(">") : QStringLiteral("<"));
}

// The cast to int needs a value within int's range, which is why validate() runs checkNumber() on
// the three boxes before its first call to this.
int RptMedExp::limit(int i) const { return static_cast<int>(db::leadingNumber(txtAge[i]->text())); }

bool RptMedExp::validate()
{
    const auto refuse = [](const char* text, QLineEdit* box) {
        ui::MsgBox(QLatin1String(text), ui::vbInformation, kMessage);
        box->setFocus();
        return false;
    };
    // A limit pasted that is no whole number, or one of more months than a
    // count holds, is refused before it is compared.
    for (QLineEdit* box : txtAge)
        if (!ui::checkNumber(box))
            return false;
    // Tested before the comparisons, since 0, 0, 0 would otherwise be refused with the message
    // about the second limit. A first limit of 0 alone is accepted: 0, 3, 6 passes, while 3, 3, 6
    // stops at the second box because the limits must rise strictly.
    if (limit(0) == 0 && limit(1) == 0 && limit(2) == 0)
        return refuse("Enter aging month conditions properly.", txtAge[0]);
    if (limit(1) <= limit(0))
        return refuse("Second aging month should be more than first.", txtAge[1]);
    if (limit(2) <= limit(1))
        return refuse("Third aging month should be more than second.", txtAge[2]);
    return true;
}

TemplateRun RptMedExp::templateRun() const
{
    TemplateRun t;
    t.templateName = QStringLiteral("RptMedExp.rpt");
    t.company = CompanySet::Registers;
    const bool expiring = OptExpry->isChecked();
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2},
                    {QStringLiteral("Mnth1"), QString::number(limit(0))},
                    {QStringLiteral("Mnth2"), QString::number(limit(1))},
                    {QStringLiteral("Mnth3"), QString::number(limit(2))},
                    {QStringLiteral("OnDate"), date(kAsOn)->value()},
                    {QStringLiteral("RptType"), expiring ? QStringLiteral("1") : QStringLiteral("2")},
                    {QStringLiteral("RptHdng"), expiring ? QStringLiteral("Medicine Expiry Report")
                                                         : QStringLiteral("Medicine Expired Report")}};
    t.runColumn = QStringLiteral("TmpMedExp.MedExpId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work"), QStringLiteral("year"), QStringLiteral("masters")};
    return t;
}

void RptMedExp::run()
{
    const Context& c = ctx();
    ExpiryAgeingCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.locationId = c.gLocId;
    r.asOn = date(kAsOn)->value();
    r.expired = OptExpd->isChecked();
    for (int i = 0; i < 3; ++i)
        r.limits[i] = limit(i);
    // The callback holds r and c by reference, so it may be used only while run() is still
    // executing.
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return FillExpAgeing(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("Printing"));
    // Hidden whether or not the build succeeded, so a failed run leaves no bar behind.
    pg->setVisible(false);
    if (built)
        launchTemplate(*this, templateRun());
}

RptMedExp1::RptMedExp1(QWidget* parent)
    : ReportCriteriaWindow(expiryLayout("RptMedExp1", 5010, QString()), parent)
{
    pg->setObjectName(QStringLiteral("PgBar1"));
    ui::DatePicker* asOn = date(kAsOn);
    OptOnDt = option(this, "OptOnDt", QStringLiteral("&As On Date :"));
    OptInRng = option(this, "OptInRng", QStringLiteral("&Medicine Expiring within follwing range :"));
    const auto picker = [this](const char* name) {
        auto* p = new ui::DatePicker(this);
        p->setObjectName(QLatin1String(name));
        p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        // Nullable and empty at the start, so that validate() can tell a date the clerk entered
        // from one left out.
        p->setNullable(true);
        p->setValue(QDate());
        p->setEnabled(false);
        return p;
    };
    dtpEx1 = picker("dtpEx1");
    dtpEx2 = picker("dtpEx2");
    lblrpt = new QLabel(this);
    lblrpt->setObjectName(QStringLiteral("lblrpt"));
    QGridLayout* g = criteria();
    // The as-on option is the date's caption; the range pickers stand under
    // their option with no caption of their own.
    int row = 0, column = 0, rows = 0, columns = 0;
    // Looks up the row where the base window put the as-on picker, as the option has to take the
    // caption's cell in that same row.
    g->getItemPosition(g->indexOf(asOn), &row, &column, &rows, &columns);
    // Deleting the label also takes it out of the layout, which frees column 0 for OptOnDt. The
    // cell may hold no item, hence the test.
    if (QLayoutItem* caption = g->itemAtPosition(row, 0))
        delete caption->widget();
    g->addWidget(OptOnDt, row, 0);
    g->addWidget(OptInRng, g->rowCount(), 0, 1, 2);
    auto* range = new QWidget(this);
    auto* h = new QHBoxLayout(range);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(dtpEx1);
    h->addWidget(dtpEx2);
    g->addWidget(range, g->rowCount(), 1);
    g->addWidget(lblrpt, g->rowCount(), 0, 1, 2);
    // The as-on date stays the date of the stock in range mode.
    connect(OptOnDt, &QRadioButton::toggled, this, [this, asOn](bool on) {
        // Disabling a picker does not clear it. run() still passes all three dates, and r.inRange
        // says which mode applies.
        asOn->setEnabled(on);
        dtpEx1->setEnabled(!on);
        dtpEx2->setEnabled(!on);
    });
    // Comes after the connection on purpose: the toggled signal sets the first enabled states of
    // the pickers.
    OptOnDt->setChecked(true);
    orderCriteriaTabs({OptOnDt, OptInRng, dtpEx1, dtpEx2});
    // The as-on option comes before its date, as it stands beside it.
    setTabOrder(OptOnDt, asOn);
    setTabOrder(asOn, OptInRng);
    fitToControls();
}

void RptMedExp1::showEvent(QShowEvent* e)
{
    ReportCriteriaWindow::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    // Queued so that the focus is set after the show event has been handled, and done on the first
    // show only, so showing the window again leaves the focus alone. The call is dropped if the
    // window is destroyed first; the QPointer covers the button itself being gone.
    QPointer<QRadioButton> first = OptOnDt;
    QMetaObject::invokeMethod(
        this,
        [first] {
            if (first)
                first->setFocus();
        },
        Qt::QueuedConnection);
}

bool RptMedExp1::validate()
{
    // Refused only when both ends are empty. One date is enough, and the missing end goes to the
    // fill as a null QDate.
    if (OptInRng->isChecked() && dtpEx1->isNull() && dtpEx2->isNull()) {
        ui::MsgBox(QStringLiteral("Please enter date range."), ui::vbInformation, kMessage);
        dtpEx1->setFocus();
        return false;
    }
    return true;
}

TemplateRun RptMedExp1::templateRun() const
{
    TemplateRun t;
    t.templateName = QStringLiteral("RptMedExp1.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2}};
    t.runColumn = QStringLiteral("TmpMedExp.MedExpId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("year"), QStringLiteral("work"), QStringLiteral("masters")};
    return t;
}

void RptMedExp1::run()
{
    const Context& c = ctx();
    ExpiryRangeCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.locationId = c.gLocId;
    r.asOn = date(kAsOn)->value();
    r.inRange = OptInRng->isChecked();
    r.first = dtpEx1->isNull() ? QDate() : dtpEx1->value();
    r.last = dtpEx2->isNull() ? QDate() : dtpEx2->value();
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return FillExpRange(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("Populating"), BuildError::Named);
    pg->setVisible(false);
    // The order of the conditions matters: templateRun() is evaluated only after a successful
    // build. When launchTemplate() returns false because no output file was settled, the label
    // keeps the name it had.
    if (built && launchTemplate(*this, templateRun(), tellAsStep(QStringLiteral("Printing"))))
        lblrpt->setText(Cr.reportFileName());
}

namespace {
// Constructing these static objects registers the factories, and each call of a factory makes a
// new window under the parent given.
const app::RegisterWindow regAgeing(QStringLiteral("RptMedExp"), [](QWidget* p) { return new RptMedExp(p); });
const app::RegisterWindow regRange(QStringLiteral("RptMedExp1"), [](QWidget* p) { return new RptMedExp1(p); });
} // namespace

} // namespace vv::reports
