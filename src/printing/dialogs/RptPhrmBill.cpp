/*
 * Prints an item document or shows it on screen, through either a text layout or a report
 * template. cmdOk_Click sends Printer with Text Mode to printInTextFormat and hands other choices
 * to runTemplate, which fills the inherited report job Cr and runs it. Both paths read the kind,
 * the document's id and the company's data from the shared Context, so these must be set before
 * OK. The template's name decides, through billTemplateExtras, whether setBalances or the Summary
 * sub-report adds to the job.
 */
#include "printing/dialogs/RptPhrmBill.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"
#include "printing/dialogs/textformats.h"
#include "services/balances/balances.h"
#include "services/balances/receipts.h"

#include <QLocale>
#include <QRadioButton>

namespace vv::printing::dialogs {

namespace {

const QString kInformative = QStringLiteral("Informative message");

// Registers the factory while the program's static objects are built, so the window can be opened
// by name without its class. The window deletes itself on closing, so a pointer to it must not be
// used after that.
const app::RegisterWindow reg(QStringLiteral("RptPhrmBill"), [](QWidget* parent) {
    auto* w = new RptPhrmBill(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
});

PrintDialogProfile billProfile()
{
    PrintDialogProfile p;
    p.name = QStringLiteral("RptPhrmBill");
    p.printModes = {{QStringLiteral("optWinMode"), QStringLiteral("Window Mode")},
                    {QStringLiteral("optTextMode"), QStringLiteral("Text Mode")}};
    // Index into printModes, so Text Mode is selected on opening. outputRule stays None: the Print
    // Mode frame and the file box remain enabled whichever output is chosen.
    p.selectedMode = 1;
    return p;
}

void showPrintingError() { showStepError(QStringLiteral("Printing"), currentErrInfo(), kInformative); }

// A date as the templates print it: "01-Jun-2024", in English whatever the
// computer's language.
QString dayMonthYear(const QDate& d)
{
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")) : QString();
}

} // namespace

BillTemplateExtras billTemplateExtras(const QString& templateName)
{
    // Names are compared trimmed and in upper case, so " RptBilCnt.rpt " finds "RPTBILCNT.RPT" and
    // gives None. Entries in these lists must therefore be upper case; a name in neither list
    // falls through to Balances.
    const QString n = templateName.trimmed().toUpper();
    static const QStringList none{
        QStringLiteral("RPTPHRMDCBILL.RPT"),  QStringLiteral("RPTPHRMPURBILL.RPT"),
        QStringLiteral("RPTPHRMSLSRETBILL.RPT"), QStringLiteral("RPTPHRMGRNBILL.RPT"),
        QStringLiteral("RPTPHRMPURRET.RPT"),  QStringLiteral("RPTBILCNT.RPT"),
        QStringLiteral("RPTSALPHRMWS1.RPT"),  QStringLiteral("RPTSALPHRMSER.RPT"),
        QStringLiteral("RPTPHRMSALBIL01.RPT")};
    if (none.contains(n))
        return BillTemplateExtras::None;
    if (n == QLatin1String("RPTMORVANEBILL.RPT") || n == QLatin1String("RPTSTOKISTBILL.RPT"))
        return BillTemplateExtras::Summary;
    return BillTemplateExtras::Balances;
}

RptPhrmBill::RptPhrmBill(QWidget* parent) : PrintDialog(billProfile(), parent)
{
    // The names must match those in billProfile: printMode gives nullptr for an unknown one, and
    // cmdOk_Click uses optTextMode without a check.
    optWinMode = printMode(QStringLiteral("optWinMode"));
    optTextMode = printMode(QStringLiteral("optTextMode"));
}

void RptPhrmBill::cmdOk_Click()
{
    // Cleared first, so a miss from an earlier OK does not survive a print that succeeds or stops
    // early.
    setPrinterMissed(false);
    try {
        if (output() == Output::Printer && optTextMode->isChecked()) {
            // Only PrinterMissed sets the flag; a format that prints nothing or is refused gives
            // NotPrinted and leaves it false.
            Context& c = ctx();
            setPrinterMissed(printInTextFormat(GetPrnFrmt(c.gDocId, 2)[0], c.gDocId, c.gSpId)
                             == textbill::BillPrint::PrinterMissed);
            return;
        }
        runTemplate();
    } catch (...) {
        showPrintingError();
    }
}

void RptPhrmBill::runTemplate()
{
    Context& c = ctx();
    // Must come before every other setting of Cr, since it clears what the previous run left, the
    // destination included.
    resetReport();
    if (!setReportDestination())
        return;
    // Element 0 is the template's file name, element 1 the heading passed on as RptHdng.
    const std::array<QString, 2> format = GetPrnFrmt(c.gDocId, 1);
    if (format[0].isEmpty()) {
        ui::MsgBox(QStringLiteral("Report file Name not found."), ui::vbInformation,
                   QStringLiteral("Validation Message"));
        return;
    }
    Cr.setTemplate(c.gAppPath, format[0]);
    const std::pair<const char*, QString> company[] = {
        {"CompName", c.gCompName},   {"CompAdd1", c.gCompAdd1},
        {"CompAdd2", c.gCompAdd2},   {"CompCity", c.gCompCity},
        {"CompPin", c.gCompPin},     {"CompState", c.gCompState},
        {"CompPhone", c.gCompPhone}, {"LST", c.gSstNo},
        {"CST", c.gCstNo},           {"RptHdng", format[1]},
        {"RIW", c.gAmtInWords + QStringLiteral(" Only")}, {"DrugLicNo", c.gExRegNo},
    };
    for (const auto& [name, value] : company)
        Cr.setParameter(QString::fromLatin1(name), value);
    // The document's header; the template joins its lines.
    Cr.filter().equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
    Cr.setDataFile(QStringLiteral("year"), c.gYearDbPath);
    Cr.setDataFile(QStringLiteral("masters"), c.gMstDbPath);
    switch (billTemplateExtras(format[0])) {
    case BillTemplateExtras::None:
        break;
    case BillTemplateExtras::Summary: {
        // The sub-report carries its own filter and data file, so the document's id is set here as
        // well as on the main report.
        report::SubreportSettings& summary = Cr.subreport(QStringLiteral("Summary"));
        summary.filter.equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
        summary.setDataFile(QStringLiteral("year"), c.gYearDbPath);
        break;
    }
    case BillTemplateExtras::Balances:
        setBalances();
        break;
    }
    // Checked last, immediately before the run, to keep short the time in which another
    // workstation could delete the document.
    if (!documentStillStored(StoredDoc::ItemDocument, c.gSpId))
        return;
    // Caught here and not in cmdOk_Click, because the error number is needed: OutputFailed counts
    // as a missed printer only when Printer was chosen, so a file that fails the same way leaves
    // the flag false.
    try {
        Cr.run();
    } catch (const report::ReportError& e) {
        // No printer, or one that could not be opened.
        setPrinterMissed(output() == Output::Printer && e.number() == report::ReportError::OutputFailed);
        showPrintingError();
    } catch (...) {
        showPrintingError();
    }
}

// The party's balance up to the bill date with and without this bill, and
// its last receipt. A window that names no party gets 0 and no date.
void RptPhrmBill::setBalances()
{
    Context& c = ctx();
    // With a balance of 500 and a dblBilAmt of 120.50, PreBal becomes 379.50 and TotBal stays 500.
    // Without a party or a valid date the total stays 0, and PreBal is then 0 less dblBilAmt.
    double total = 0;
    balances::LastReceipt last;
    if (lngPartyId != 0 && dtDocDate1.isValid()) {
        total = ZNActBal(lngPartyId, dtDocDate1, QStringLiteral("Cl"), c.gCnYear.get(), c.gCnMst.get(), c.gNewId,
                         c.gYearId, QStringLiteral("1"), 0);
        // A failed receipt lookup is reported but does not stop the print: the balance is already
        // known and last keeps its initial values. A failure in ZNActBal is not caught here and
        // ends the run in cmdOk_Click.
        try {
            last = balances::lastReceipt(*c.gCnYear, c.gNewId, lngPartyId, dtDocDate1);
        } catch (...) {
            showPrintingError();
        }
    }
    // Whole paise: the bill's net less the balance is what the previous balance was.
    Cr.setParameter(QStringLiteral("PreBal"), FmtNum(total - dblBilAmt, 2).toDouble());
    Cr.setParameter(QStringLiteral("TotBal"), total);
    Cr.setParameter(QStringLiteral("LastPayAmt"), last.amount);
    Cr.setParameter(QStringLiteral("LastPayDate"), dayMonthYear(last.date));
}

} // namespace vv::printing::dialogs
