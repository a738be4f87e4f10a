/*
 * Produces the cash book from the same ledger build that the ledger window uses, with checks and
 * request taken from RptLedger.h. The choice of daily or monthly balances is not part of the
 * build: period() is read afterwards and passed to whichever output is chosen. The screen, the
 * text and the drawn book each work from the finished run by its id, so run() stops when the build
 * fails.
 */
#include "reports/books/RptLedgerCash.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/datepicker.h"
#include "reports/books/RptLedger.h"
#include "reports/books/cashtext.h"
#include "reports/books/frmLedgerCash.h"
#include "reports/common/pagedrawing.h"
#include "reports/common/textreport.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include <algorithm>

namespace vv::reports {

namespace {

const TextReport kCashText{QStringLiteral("CashLedger.txt"), TextFolder::Program, TextPrinter::Lpt1};

// The book's text, going to the file line by line as the run is read.
TextLines cashTextOf(qint64 runId, const LedgerHeading& heading, CashPeriod period, int firstPage)
{
    // The captures are copies because the function is called after cashTextOf has returned; the
    // rows are read at that call.
    return [runId, heading, period, firstPage](const std::function<void(const QString&)>& line) {
        cashText(ledgerRows(*ctx().gCnWork, runId), heading, period, firstPage, line);
    };
}

CriteriaLayout cashLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptLedgerCash");
    l.caption = QStringLiteral("Cash Ledger");
    l.heightTwips = 5055;
    // The picker is limited to accounts of type CASH, while the shared request and build work for
    // whatever account id they are given.
    l.account = AccountPickerSpec{AccountPickerSpec::Kind::Account, {QStringLiteral("CASH")}};
    l.costCentre = true;
    l.stepStrip = false;  // the progress bar alone tells the run
    l.dates = {{QStringLiteral("DTPFrDt"), QStringLiteral("From Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::YearStart, true},
               {QStringLiteral("DTPToDt"), QStringLiteral("To Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Books;
    l.table = kActLedg;
    l.runProperty = QStringLiteral("lngActLedgId");
    return l;
}

} // namespace

RptLedgerCash::RptLedgerCash(QWidget* parent) : ReportCriteriaWindow(cashLayout(), parent)
{
    frBal = new QGroupBox(QStringLiteral("Balances"), this);
    frBal->setObjectName(QStringLiteral("frBal"));
    auto* h = new QHBoxLayout(frBal);
    // Neither button is checked here, so the window opens without a choice and period() answers
    // Monthly until "&Daily" is chosen.
    optBal_0 = new QRadioButton(QStringLiteral("&Daily"), frBal);
    optBal_0->setObjectName(QStringLiteral("optBal_0"));
    optBal_1 = new QRadioButton(QStringLiteral("&Monthly"), frBal);
    optBal_1->setObjectName(QStringLiteral("optBal_1"));
    h->addWidget(optBal_0);
    h->addWidget(optBal_1);
    h->addStretch();
    // The next free row of the criteria grid puts the box below the dates, across both columns.
    criteria()->addWidget(frBal, criteria()->rowCount(), 0, 1, 2);
    orderTabs({optBal_0, optBal_1});
    // The window keeps its width; it is as high as its controls need in our fonts.
    resize(width(), std::max(height(), sizeHint().height()));
}

CashPeriod RptLedgerCash::period() const
{
    // Neither option chosen: the book is monthly, as its headings say.
    return optBal_0->isChecked() ? CashPeriod::Daily : CashPeriod::Monthly;
}

bool RptLedgerCash::validate() { return ledgerValidForm(*this); }

void RptLedgerCash::run()
{
    Context& c = ctx();
    // The request carries no balance period; daily and monthly books are two presentations of the
    // same rows.
    const LedgerRequest r = ledgerRequest(*this);
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return buildLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("ProsLedg"), BuildError::Named);
    if (!built)
        return;
    LedgerHeading heading;
    heading.title = cashTitle(period());
    heading.accountName = account()->nameText();
    // The dates come from the request rather than from the pickers, so the heading names the
    // period that was built.
    heading.from = r.from;
    heading.to = r.to;
    // One handler covers all three outputs, so a failure in any of them is told under the same
    // step name.
    try {
        switch (destination()->output()) {
        case Destination::Output::Screen:
            if (auto* screen = qobject_cast<frmLedgerCash*>(app::openRegisteredWindow(QStringLiteral("frmLedgerCash"))))
                screen->showRun(runId(), r.actId, r.from, r.to, period());
            return;
        case Destination::Output::Printer: {
            // The first page is asked before the mode is looked at, so an empty answer stops the
            // text and the drawn book alike.
            const std::optional<int> first = destination()->firstPage();
            if (!first)
                return;
            if (destination()->textMode()) {
                // A port that takes nothing leaves "CashLedger.txt" in the program folder, unsaid.
                printTextReport(kCashText, cashTextOf(runId(), heading, period(), *first));
                return;
            }
            // The drawn book gets the rows themselves, read back from the work database, together
            // with its own set of headings.
            printBook(ledgerRows(*c.gCnWork, runId()),
                      {DrawnBook::Cash, period(), heading.accountName, r.from, r.to, *first});
            return;
        }
        case Destination::Output::File:
            if (const std::optional<QString> path = destination()->filePath(c.gAppPath))
                writeTextReport(*path, cashTextOf(runId(), heading, period(), 1));
            return;
        }
    } catch (...) {
        showNamedError(QStringLiteral("(Ok Click)"), currentErrInfo());
    }
}

namespace {
// The name given here has to match the one by which the window is opened.
const app::RegisterWindow reg(QStringLiteral("RptLedgerCash"), [](QWidget* p) { return new RptLedgerCash(p); });
} // namespace

} // namespace vv::reports
