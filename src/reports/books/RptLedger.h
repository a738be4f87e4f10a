#pragma once
// The ledger window: an account, a cost centre and a period; "&Ok" builds the
// ledger run into ActLedg and sends it to the ledger screen, to the printer
// ("Ledger.txt" to LPT1 in Text Mode, the template "rptLedger.rpt" or, with
// "Only Daily Balances", "rptLedgDlyBal.rpt" in Window Mode) or to a text file
// named in "File Name". Closing the window drops its run.

#include "platform/report/reportjob.h"
#include "reports/books/ledgertext.h"
#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"
#include "reports/common/textreport.h"

class QCheckBox;
class QLabel;

namespace vv::reports {

// What the ledger, the cash book and the bank book share.
// The ledger's checks before a run: an account, both dates in the year, From
// not after To; false after the message, the focus on the failing control.
bool ledgerValidForm(ReportCriteriaWindow& w);
// The build's request from the window's account, dates and cost centre.
LedgerRequest ledgerRequest(const ReportCriteriaWindow& w);
// "  Ledger of <name>  From : dd-MM-yyyy  To : dd-MM-yyyy. Cost Centre: <text>".
QString ledgerScreenHeading(const ReportCriteriaWindow& w);
// Shows a run on frmLedger with the window's headings; `docId` is the
// hand-over kind of the run's owner (1 the ledger, 2 the bank book).
void showLedgerScreen(const ReportCriteriaWindow& w, int docId);
// The ledger text of a run of the work file ("Ledger.txt", "BnkLedger.txt"),
// written as the run is read.
TextLines ledgerTextOf(qint64 runId, const LedgerHeading& heading, int firstPage);

class RptLedger : public ReportCriteriaWindow {
    Q_OBJECT
public:
    explicit RptLedger(QWidget* parent = nullptr);

    qint64 lngActLedgId() const { return runId(); }

    QCheckBox* chkDlyBal = nullptr;
    QLabel* lblRpt = nullptr;

    // The first heading of the screen and the text of the chosen account.
    QString screenHeading() const;
    LedgerHeading textHeading() const;
    // The template run of the window's run (formulas 0-6 as typed parameters).
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;

private:
    void toScreen();
    void toPrinter(int firstPage);
    void toFile(const QString& path);
};

} // namespace vv::reports
