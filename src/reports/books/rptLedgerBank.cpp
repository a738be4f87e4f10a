/*
 * Builds the ledger rows of one bank account between two dates and sends them to a screen, a
 * printer or a text file. The layout function describes the window to the base class, validate
 * checks the date order, and run builds first and only then looks at the destination. The outputs
 * read the finished run through its id, so nothing may be shown or printed before the build has
 * succeeded.
 */
#include "reports/books/rptLedgerBank.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "reports/books/RptLedger.h"
#include "reports/books/ledgertext.h"
#include "reports/common/pagedrawing.h"
#include "reports/common/textreport.h"

#include <QProgressBar>

#include <algorithm>

namespace vv::reports {

namespace {

const TextReport kBankText{QStringLiteral("BnkLedger.txt"), TextFolder::Program, TextPrinter::Lpt1};

CriteriaLayout bankLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptLedgerBank");
    l.caption = QStringLiteral("Bank Ledger");
    l.heightTwips = 4770;
    l.account = AccountPickerSpec{AccountPickerSpec::Kind::Account, {QStringLiteral("BANK")}};
    l.costCentre = true;
    l.costDropsOnFocus = false;
    l.stepStrip = false;  // the progress bar alone tells the run
    l.dates = {{QStringLiteral("DTPFrDt"), QStringLiteral("From Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::Today, false},
               {QStringLiteral("DTPToDt"), QStringLiteral("To Date"), QStringLiteral("dd-MMM-yyyy"),
                DateDefault::Today, false}};
    l.destination = DestinationVariant::Books;
    l.table = kActLedg;
    l.runProperty = QStringLiteral("lngActLedgId");
    // The bank book's progress bar stands shown; Ok only advances it.
    l.progressAlwaysShown = true;
    return l;
}

} // namespace

rptLedgerBank::rptLedgerBank(QWidget* parent) : ReportCriteriaWindow(bankLayout(), parent)
{
    // The window keeps its width; it is as high as its controls need in our fonts.
    resize(width(), std::max(height(), sizeHint().height()));
}

bool rptLedgerBank::validate()
{
    // Only a From date later than the To date is refused. Equal dates pass and give a ledger of
    // one day.
    if (date(QStringLiteral("DTPFrDt"))->value() > date(QStringLiteral("DTPToDt"))->value()) {
        ui::MsgBox(QStringLiteral("ToDate Should be Greater than From Date"));
        return false;
    }
    return true;
}

void rptLedgerBank::run()
{
    Context& c = ctx();
    // The criteria are read once. The heading below takes its dates from this same request, so the
    // printed period matches the one the rows were built for.
    const LedgerRequest r = ledgerRequest(*this);
    // The build stands outside the try block below: its failure comes back as false and ends the
    // Ok, while the catch covers only the output.
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return buildLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, progress);
        },
        QStringLiteral("Pros Ledg"), BuildError::Named);
    if (!built)
        return;
    LedgerHeading heading;
    heading.title = QStringLiteral("  Bank Ledger of ");
    heading.accountName = account()->nameText();
    heading.from = r.from;
    heading.to = r.to;
    try {
        switch (destination()->output()) {
        case Destination::Output::Screen:
            showLedgerScreen(*this, 2);
            return;
        case Destination::Output::Printer: {
            // No first page means no printing, but the run is already built by then and keeps its
            // id.
            const std::optional<int> first = destination()->firstPage();
            if (!first)
                return;
            if (destination()->textMode()) {
                // A port that takes nothing leaves "BnkLedger.txt" in the program folder, unsaid.
                printTextReport(kBankText, ledgerTextOf(runId(), heading, *first));
                return;
            }
            // Window mode draws from the rows themselves, not from the ledger text, so a change to
            // the text layout does not reach this page.
            printBook(ledgerRows(*c.gCnWork, runId()),
                      {DrawnBook::Bank, CashPeriod::Monthly, heading.accountName, r.from, r.to, *first});
            return;
        }
        case Destination::Output::File:
            // A file is not asked for a first page; its numbering starts at 1. Without a path
            // nothing is written.
            if (const std::optional<QString> path = destination()->filePath(c.gAppPath))
                writeTextReport(*path, ledgerTextOf(runId(), heading, 1));
            return;
        }
    } catch (...) {
        // The error must be read inside the handler, while the exception is still current.
        // Catching everything here keeps a failed output from leaving run.
        showNamedError(QStringLiteral("(OK Click)"), currentErrInfo());
    }
}

namespace {
const app::RegisterWindow reg(QStringLiteral("rptLedgerBank"), [](QWidget* p) { return new rptLedgerBank(p); });
} // namespace

} // namespace vv::reports
