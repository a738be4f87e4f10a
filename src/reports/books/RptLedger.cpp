/*
 * Builds a ledger run for one account and period and hands it to one of three outputs. The path is
 * ledgerValidForm for the checks, ledgerRequest to read the controls, buildRun to write the rows
 * into the work database, then toScreen, toPrinter or toFile. Those outputs receive no rows from
 * run(): they find them by runId(), so the build has to succeed first. The free functions take a
 * ReportCriteriaWindow rather than an RptLedger, so another ledger window can use them if it has
 * an account picker and dates named DTPFrDt and DTPToDt.
 */
#include "reports/books/RptLedger.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "reports/books/frmLedger.h"
#include "reports/common/textreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QGridLayout>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

const TextReport kLedgerText{QStringLiteral("Ledger.txt"), TextFolder::Program, TextPrinter::Lpt1};

CriteriaLayout ledgerLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptLedger");
    l.caption = QStringLiteral("Ledger");
    l.account = AccountPickerSpec{};
    l.costCentre = true;
    l.stepStrip = false;  // the progress bar alone tells the run
    // These two names are the keys by which w.date() finds the pickers in the checks, the request
    // and the headings; a rename here has to be made there too.
    l.dates = {{QStringLiteral("DTPFrDt"), QStringLiteral("From Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::YearStart, true},
               {QStringLiteral("DTPToDt"), QStringLiteral("To Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Books;
    l.table = kActLedg;
    l.runProperty = QStringLiteral("lngActLedgId");
    return l;
}

// The C locale keeps the month names English on every workstation: 5 April 2024 gives
// "05-Apr-2024".
QString dMy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

} // namespace

TextLines ledgerTextOf(qint64 runId, const LedgerHeading& heading, int firstPage)
{
    // Nothing is read here; the rows are fetched when the writer calls the returned function. The
    // captures are copies, so the caller's heading may be gone by then.
    return [runId, heading, firstPage](const std::function<void(const QString&)>& line) {
        ledgerText(ledgerRows(*ctx().gCnWork, runId), heading, firstPage, line);
    };
}

bool ledgerValidForm(ReportCriteriaWindow& w)
{
    // An id of 0 means that no account is chosen. The checks stop at the first failure, so one
    // attempt points to one control.
    if (w.account()->id() == 0) {
        ui::MsgBox(QStringLiteral("Please select account."), ui::vbInformation, QStringLiteral("Message"));
        w.account()->name->setFocus();
        return false;
    }
    ui::DatePicker* from = w.date(QStringLiteral("DTPFrDt"));
    ui::DatePicker* to = w.date(QStringLiteral("DTPToDt"));
    // From is tested before To, and the focus goes to the first date that fails. The loop shows no
    // box of its own.
    for (ui::DatePicker* d : {from, to}) {
        if (!IsValidDate(d->value())) {
            d->setFocus();
            return false;
        }
    }
    // Equal dates pass, so a ledger of a single day can be run.
    if (from->value() > to->value()) {
        ui::MsgBox(QStringLiteral("ToDate Should be Greater than From Date"));
        from->setFocus();
        return false;
    }
    return true;
}

LedgerRequest ledgerRequest(const ReportCriteriaWindow& w)
{
    const Context& c = ctx();
    LedgerRequest r;
    r.actId = w.account()->id();
    r.from = w.date(QStringLiteral("DTPFrDt"))->value();
    r.to = w.date(QStringLiteral("DTPToDt"))->value();
    r.costId = w.costId();
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    // An empty status id is replaced by "1", so the request does not go out with a blank one.
    r.sttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    return r;
}

QString ledgerScreenHeading(const ReportCriteriaWindow& w)
{
    const QString f = QStringLiteral("dd-MM-yyyy");
    return QStringLiteral("  Ledger of ") + w.account()->nameText() + QStringLiteral("  From : ")
           + w.date(QStringLiteral("DTPFrDt"))->value().toString(f) + QStringLiteral("  To : ")
           + w.date(QStringLiteral("DTPToDt"))->value().toString(f) + QStringLiteral(". Cost Centre: ")
           + w.costText();
}

void showLedgerScreen(const ReportCriteriaWindow& w, int docId)
{
    // The kind is put into the shared context before the window is opened, so it is already in
    // place while frmLedger comes up.
    ctx().gDocId = docId;
    QString address;
    try {
        address = ledgerAddress(*ctx().gCnMst, w.account()->id());
    } catch (...) {
        // A failed address lookup is told, but the ledger still opens, with the second heading
        // left without its address.
        showStepError(QStringLiteral("Printing"), currentErrInfo());
    }
    // The cast gives null when no window came back or it is of another class; then nothing is
    // shown.
    auto* screen = qobject_cast<frmLedger*>(app::openRegisteredWindow(QStringLiteral("frmLedger")));
    if (screen)
        screen->showRun(w.runId(), ledgerScreenHeading(w), QStringLiteral("  ") + address);
}

RptLedger::RptLedger(QWidget* parent) : ReportCriteriaWindow(ledgerLayout(), parent)
{
    chkDlyBal = new QCheckBox(QStringLiteral("Only Daily Balances"), frPrMode);
    chkDlyBal->setObjectName(QStringLiteral("chkDlyBal"));
    // A position can be given to a box layout but not to a plain QLayout, hence the cast; frPrMode
    // must therefore keep a QVBoxLayout.
    qobject_cast<QVBoxLayout*>(frPrMode->layout())->insertWidget(2, chkDlyBal);
    lblRpt = new QLabel(this);
    lblRpt->setObjectName(QStringLiteral("lblRpt"));
    // rowCount() is the first row below the existing criteria, and the label spans both columns.
    criteria()->addWidget(lblRpt, criteria()->rowCount(), 0, 1, 2);
    orderTabs({chkDlyBal});
}

QString RptLedger::screenHeading() const { return ledgerScreenHeading(*this); }

LedgerHeading RptLedger::textHeading() const
{
    LedgerHeading h;
    h.accountName = account()->nameText();
    h.from = date(QStringLiteral("DTPFrDt"))->value();
    h.to = date(QStringLiteral("DTPToDt"))->value();
    return h;
}

TemplateRun RptLedger::templateRun() const
{
    const LedgerHeading h = textHeading();
    TemplateRun t;
    // The check box chooses between two templates over the same run. The build does not read it,
    // nor do the screen and the text outputs.
    t.templateName = chkDlyBal->isChecked() ? QStringLiteral("rptLedgDlyBal.rpt") : QStringLiteral("rptLedger.rpt");
    t.company = CompanySet::Ledger;
    t.parameters = {{QStringLiteral("RptTitle"), QStringLiteral("Ledger of ") + h.accountName + QStringLiteral(" from ")
                                                     + dMy(h.from) + QStringLiteral(" to ") + dMy(h.to)}};
    t.runColumn = QStringLiteral("ActLedg.ActLedgId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work")};
    return t;
}

bool RptLedger::validate() { return ledgerValidForm(*this); }

void RptLedger::run()
{
    Context& c = ctx();
    // The controls are read once, before the build, so the whole build works from one set of
    // criteria.
    const LedgerRequest r = ledgerRequest(*this);
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return buildLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("Validating 4th Part"));
    // Without a built run there is nothing to look up by runId(), so no output is started.
    if (!built)
        return;
    switch (destination()->output()) {
    case Destination::Output::Screen:
        toScreen();
        return;
    case Destination::Output::Printer:
        // An empty first page ends the command without printing; the run has been built by then
        // and stays with the window.
        if (const std::optional<int> first = destination()->firstPage())
            toPrinter(*first);
        return;
    case Destination::Output::File:
        if (const std::optional<QString> path = destination()->filePath(c.gAppPath))
            toFile(*path);
        return;
    }
}

void RptLedger::toScreen() { showLedgerScreen(*this, 1); }

void RptLedger::toPrinter(int firstPage)
{
    try {
        if (destination()->textMode()) {
            // A port that takes nothing leaves "Ledger.txt" in the program folder, unsaid.
            printTextReport(kLedgerText, ledgerTextOf(runId(), textHeading(), firstPage));
            return;
        }
        const TemplateRun t = templateRun();
        // In Window Mode the printer choice opens the template as a preview. The job has to be
        // filled before its file name is put into lblRpt.
        fillTemplateJob(Cr, t, report::Destination::Preview);
        lblRpt->setText(Cr.reportFileName());
        report::runReport(Cr, tellWithSource(QStringLiteral("Printing"), QStringLiteral("Information message")));
    } catch (...) {
        showStepError(QStringLiteral("Printing"), currentErrInfo());
    }
}

void RptLedger::toFile(const QString& path)
{
    try {
        // A file starts at page 1; a first page is asked for the printer alone.
        writeTextReport(path, ledgerTextOf(runId(), textHeading(), 1));
    } catch (...) {
        showStepError(QStringLiteral("Printing"), currentErrInfo());
    }
}

namespace {
// Constructing this object enters the window under its name during static initialisation, so it
// can be opened by that name later.
const app::RegisterWindow reg(QStringLiteral("RptLedger"), [](QWidget* p) { return new RptLedger(p); });
} // namespace

} // namespace vv::reports
