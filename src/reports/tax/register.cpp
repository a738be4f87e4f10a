/*
 * Collects the criteria of a sales or purchase tax register and prints it through a report
 * template. One class serves two windows: the constructor builds either the product-wise or the
 * bill-wise controls, and the pointers of the other set stay null, so shared methods test m_which
 * before touching them. On a run, an optional reverse calculation comes first and leaves a
 * temporary run behind. Printing then reads the controls into a criteria record, turns that into a
 * job, and hands the job to the report object Cr. The order matters, because the criteria carry
 * the id of the run just written.
 */
#include "reports/tax/register.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/report/reporterror.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "reports/common/templaterun.h"
#include "services/reports/tax/revtax.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

namespace vv::reports::tax {

namespace {

// These names serve twice: they label the pickers in the layout and find them again through
// date().
const QString kFrom = QStringLiteral("DTPFrDt");
const QString kTo = QStringLiteral("DTPToDt");

// Gives the base window its frame before any control of this class exists. The temporary table and
// the run property are named for the product-wise window alone, since the reverse calculation that
// writes such runs is offered there.
CriteriaLayout registerLayout(RegisterWindow which)
{
    CriteriaLayout l;
    const bool products = which == RegisterWindow::ProductWise;
    l.name = products ? QStringLiteral("RptTaxVorn") : QStringLiteral("RptTaxRegNew");
    l.caption = products ? QStringLiteral("Tax Register - Sales") : QStringLiteral("Tax Register Sales - Bill Wise");
    l.leftTwips = 2500;
    l.topTwips = products ? 1000 : 1500;
    l.widthTwips = products ? 5400 : 5055;
    l.heightTwips = products ? 7455 : 4605;
    // Ok fits the product-wise period into the year; leaving a picker does not.
    l.dates = {{kFrom, QStringLiteral("Date From"), QStringLiteral("dd-MMM-yyyy"), DateDefault::YearStart, false},
               {kTo, QStringLiteral("To Date"), QStringLiteral("dd-MMM-yyyy"), DateDefault::FitToday, false}};
    l.destination = DestinationVariant::Registers;
    if (products) {
        l.table = kTempTax;
        l.runProperty = QStringLiteral("lngTempId");
    }
    return l;
}

// Radio buttons with the same parent exclude one another, so the parent passed in decides which
// group the button joins.
QRadioButton* option(const char* name, const QString& caption, QWidget* parent, QLayout* into)
{
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(QString::fromLatin1(name));
    into->addWidget(o);
    return o;
}

// The list is editable, but typed text is not added to it. The current text can therefore differ
// from every entry, which is why registerCriteria looks the id up by name instead of taking it
// from the selected entry.
QComboBox* listBox(const char* name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    ui::setDropDownOnFocus(c);
    return c;
}

// The id of the company's row whose name, trimmed and upper-cased, is the
// text's; 0 when none is.
qint64 idByName(const char* sql, const QString& text)
{
    const Context& c = ctx();
    // Without a master connection the answer is 0, the same as for a name that is not found, so
    // callers cannot tell the two apart. The statement must take the company id as its first
    // placeholder and the text as its second.
    if (!c.gCnMst)
        return 0;
    const db::Recordset rs = c.gCnMst->query(QString::fromLatin1(sql), {c.gNewId, text});
    return rs.empty() ? 0 : rs.rows()[0][0].toInt();
}

} // namespace

RptTaxRegister::RptTaxRegister(RegisterWindow which, QWidget* parent)
    : ReportCriteriaWindow(registerLayout(which), parent), m_which(which)
{
    // From here the base window's controls get the object names of this window.
    Frame2->setObjectName(QStringLiteral("frOPut"));
    Frame2->setTitle(QStringLiteral("OutPut"));
    txtFileName->setObjectName(QStringLiteral("TxtFilename"));
    // The label must be looked up under the base window's name before it is renamed. It may be
    // absent, hence the null checks here and in showFile.
    lblFilename = findChild<QLabel*>(QStringLiteral("lblFileName"));
    if (lblFilename)
        lblFilename->setObjectName(QStringLiteral("lblFilename"));
    picMsg->setObjectName(QStringLiteral("pic"));
    // The file box shows for "&File" only.
    const auto showFile = [this](bool on) {
        txtFileName->setVisible(on);
        if (lblFilename)
            lblFilename->setVisible(on);
    };
    // Called once by hand, because toggled reports changes and says nothing about the state at the
    // start.
    showFile(false);
    connect(optFile, &QRadioButton::toggled, this, showFile);

    if (which == RegisterWindow::ProductWise)
        buildProductWise();
    else
        buildBillWise();

    lblRpt = new QLabel(this);
    lblRpt->setObjectName(QStringLiteral("lblRpt"));
    auto* root = qobject_cast<QVBoxLayout*>(QDialog::layout());
    // Inserting at count - 1 puts the label just before the last item of the window's layout,
    // whatever rows the base has added above it.
    root->insertWidget(root->count() - 1, lblRpt);
    // The product-wise criteria fill most of the window's height.
    if (which == RegisterWindow::ProductWise)
        compactFrames();
    // Comes last, when the controls it has to fit are all in place.
    fitToControls();
}

// Builds the criteria from top to bottom, then sets the tab order and the mode. Both account lists
// are created and filled at once, so that SalOrPur can switch between them later without a query.
void RptTaxRegister::buildProductWise()
{
    QGridLayout* g = criteria();
    auto* accounts = new QWidget(this);
    auto* ah = new QHBoxLayout(accounts);
    ah->setContentsMargins(0, 0, 0, 0);
    CmbActSal = listBox("CmbActSal", accounts);
    CmbActPur = listBox("CmbActPur", accounts);
    ah->addWidget(CmbActSal);
    ah->addWidget(CmbActPur);
    addCriterion(QStringLiteral("Select Account"), accounts);
    fillAccounts(CmbActPur, "PURC");
    fillAccounts(CmbActSal, "SALE");
    CmbActPur->setVisible(false);

    CboTax = new QComboBox(this);
    CboTax->setObjectName(QStringLiteral("CboTax"));
    ui::setDropDownOnFocus(CboTax);
    // The tax type's code travels as item data, but registerCriteria passes on the position in the
    // list, so the order of kTaxTypes matters to whoever reads taxTypeIndex.
    for (const TaxTypeEntry& t : kTaxTypes)
        CboTax->addItem(QString::fromLatin1(t.text), t.code);
    CboTax->setCurrentIndex(0);
    addCriterion(QStringLiteral("Tax type"), CboTax);
    txtTax = new QLineEdit(this);
    txtTax->setObjectName(QStringLiteral("txtTax"));
    addCriterion(QStringLiteral("Tax %age"), txtTax);

    Frame3 = new QGroupBox(QStringLiteral("Report options"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* f3 = new QVBoxLayout(Frame3);
    optSal = option("optSal", QStringLiteral("Sales"), Frame3, f3);
    optSalNCM = option("optSalNCM", QStringLiteral("Sales && Cash Memo"), Frame3, f3);
    optCashMem = option("optCashMem", QStringLiteral("Cash Memo"), Frame3, f3);
    optSalRet = option("optSalRet", QStringLiteral("Sales Return"), Frame3, f3);
    optSal->setChecked(true);

    // A second group box keeps this pair of options apart from the four above; in one parent,
    // choosing "Without Products" would clear "Sales".
    fraReport = new QGroupBox(QStringLiteral("Report option"), this);
    fraReport->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QVBoxLayout(fraReport);
    optPrd = option("optPrd", QStringLiteral("&With Products"), fraReport, f2);
    optNoPrd = option("optNoPrd", QStringLiteral("Without Products"), fraReport, f2);
    optPrd->setChecked(true);

    auto* layoutRow = new QWidget(this);
    auto* lh = new QHBoxLayout(layoutRow);
    lh->setContentsMargins(0, 0, 0, 0);
    OptDetail = option("OptDetail", QStringLiteral("Detail"), layoutRow, lh);
    OptShort = option("OptShort", QStringLiteral("Short"), layoutRow, lh);
    // Detail and Short exclude each other.
    auto* detailOrShort = new QButtonGroup(this);
    detailOrShort->addButton(OptDetail);
    detailOrShort->addButton(OptShort);
    OptShort->setChecked(true);
    chkRev = new QCheckBox(QStringLiteral("Perform reverse calculation"), this);
    chkRev->setObjectName(QStringLiteral("chkRev"));

    auto* frames = new QWidget(this);
    auto* fh = new QHBoxLayout(frames);
    fh->setContentsMargins(0, 0, 0, 0);
    fh->addWidget(Frame3);
    fh->addWidget(fraReport);
    // rowCount is asked anew for each line, so every widget opens a new row below the previous one
    // and spans both columns.
    g->addWidget(frames, g->rowCount(), 0, 1, 2);
    g->addWidget(layoutRow, g->rowCount(), 0, 1, 2);
    g->addWidget(chkRev, g->rowCount(), 0, 1, 2);

    orderCriteriaTabs({CmbActSal, CmbActPur, CboTax, txtTax, optSal, optSalNCM, optCashMem, optSalRet, optPrd,
                       optNoPrd, OptDetail, OptShort, chkRev});
    // Starts in sales mode with "Report option" shown and moves intRegMode from 0 to 1. It has to
    // stay at the end, since SalOrPur uses both account lists, the report options and fraReport
    // without null checks.
    SalOrPur(1, 1);
}

// The bill-wise window has the cost centre as its one extra criterion.
void RptTaxRegister::buildBillWise()
{
    CmbCostCnt = listBox("CmbCostCnt", this);
    addCriterion(QStringLiteral("Cost Centre"), CmbCostCnt);
    fillCostCentres();
    orderCriteriaTabs({CmbCostCnt});
}

// "All Account" is added before the query, so the list has a first entry to select even when the
// query fails or finds nothing. Accounts follow in the order the database returns them, as the
// statement asks for none.
void RptTaxRegister::fillAccounts(QComboBox* list, const char* groupType)
{
    list->clear();
    list->addItem(QStringLiteral("All Account"));
    const Context& c = ctx();
    try {
        if (c.gCnMst)
            c.gCnMst->forEach(QStringLiteral("SELECT ActMst.ActName FROM ActMst JOIN ActGrpMst ON ActMst.ActGrpId = "
                                             "ActGrpMst.ActGrpId WHERE ActMst.NewId = ? AND ActGrpType = ?"),
                              {c.gNewId, QString::fromLatin1(groupType)},
                              [list](const db::Recordset::Row& row, const std::vector<QString>&) {
                                  list->addItem(row[0].toString());
                                  return true;
                              });
    } catch (...) {
        showStepError(QStringLiteral("Populating"), currentErrInfo(), QStringLiteral("Information Message"));
    }
    list->setCurrentIndex(0);
}

// Works like fillAccounts, but sorted by name and with the cost centre's id, or 0 for all, kept as
// item data.
void RptTaxRegister::fillCostCentres()
{
    CmbCostCnt->clear();
    CmbCostCnt->addItem(QStringLiteral("All Cost Centres"), 0);
    const Context& c = ctx();
    try {
        if (c.gCnMst)
            c.gCnMst->forEach(QStringLiteral("SELECT CostId, CostName FROM CostMst WHERE NewId = ? ORDER BY CostName"),
                              {c.gNewId}, [this](const db::Recordset::Row& row, const std::vector<QString>&) {
                                  CmbCostCnt->addItem(row[1].toString(), row[0].toInt());
                                  return true;
                              });
    } catch (...) {
        showStepError(QStringLiteral("Populating"), currentErrInfo(), QStringLiteral("Information Message"));
    }
    CmbCostCnt->setCurrentIndex(0);
}

// Switches the product-wise window between sales and purchases by showing and hiding controls.
// Nothing is reloaded, so each account list keeps its own selection across a change of mode.
void RptTaxRegister::SalOrPur(int Indicator, int ShowOrHid)
{
    // The bill-wise window has none of the controls used below.
    if (m_which != RegisterWindow::ProductWise)
        return;
    if (Indicator != 1 && Indicator != 2) {
        ui::MsgBox(QStringLiteral("Invalid Indicator Passed"));
        return;
    }
    const bool sales = Indicator == 1;
    CmbActSal->setVisible(sales);
    CmbActPur->setVisible(!sales);
    optSalNCM->setVisible(sales);
    optCashMem->setVisible(sales);
    // A choice the purchase side does not show is not kept out of sight.
    if (!sales && (optSalNCM->isChecked() || optCashMem->isChecked()))
        optSal->setChecked(true);
    fraReport->setVisible(ShowOrHid == 1);
    // registerCriteria goes by this value to choose the account list, so it is set together with
    // the visibility above.
    intRegMode = Indicator;
}

// Reads the controls afresh at each call and changes nothing. The product-wise part must run after
// a reverse calculation, because runId() is taken here.
TaxRegisterCriteria RptTaxRegister::registerCriteria() const
{
    const Context& c = ctx();
    TaxRegisterCriteria r;
    r.window = m_which;
    r.kind = handedTaxRegKind();
    r.from = date(kFrom)->value();
    r.to = date(kTo)->value();
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.compName = c.gCompName;
    r.compAdd1 = c.gCompAdd1;
    r.compAdd2 = c.gCompAdd2;
    r.compCity = c.gCompCity;
    // Returns early for the bill-wise window, because the fields below read controls it does not
    // have.
    if (m_which == RegisterWindow::BillWise) {
        r.costId = idByName("SELECT CostId FROM CostMst WHERE NewId = ? AND upper(trim(CostName)) = upper(trim(?)) "
                            "ORDER BY CostId LIMIT 1",
                            CmbCostCnt->currentText());
        return r;
    }
    // The checks end in Sales, which is thus the result when none of the other three options is
    // checked.
    r.option = optSalRet->isChecked()    ? RegisterOption::Return
               : optCashMem->isChecked() ? RegisterOption::CashMemo
               : optSalNCM->isChecked()  ? RegisterOption::SalesAndCashMemo
                                         : RegisterOption::Sales;
    r.withProducts = optPrd->isChecked();
    r.detail = OptDetail->isChecked();
    r.reverse = chkRev->isChecked();
    r.reverseRun = runId();
    // Mode 2 reads the purchase list and any other mode the sales list, matching the one SalOrPur
    // leaves visible.
    const QComboBox* list = intRegMode == 2 ? CmbActPur : CmbActSal;
    r.accountName = list->currentText();
    // The comparison ignores case and outer blanks, so " cash sales" finds "Cash Sales". Where
    // names repeat, the lowest id wins. Text that matches no account gives 0, and the name is
    // passed on beside the id.
    r.accountId = idByName("SELECT ActId FROM ActMst WHERE NewId = ? AND upper(trim(ActName)) = upper(trim(?)) "
                           "ORDER BY ActId LIMIT 1",
                           r.accountName);
    r.taxTypeIndex = CboTax->currentIndex();
    r.rateText = txtTax->text();
    return r;
}

bool RptTaxRegister::validate()
{
    const Context& c = ctx();
    ui::DatePicker* from = date(kFrom);
    ui::DatePicker* to = date(kTo);
    // Both dates are fitted before they are compared, so the test below judges the period that
    // will really be printed. A date that already fits is left untouched.
    if (m_which == RegisterWindow::ProductWise) {
        for (ui::DatePicker* p : {from, to}) {
            const QDate fitted = FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, p->value());
            if (fitted != p->value())
                p->setValue(fitted);
        }
    }
    // Equal dates pass and give a period of one day. On a reversed period both pickers go to today
    // and the result is still false, so the corrected period is not run unseen. For the
    // product-wise window, today may lie outside the financial year; the next call fits it again.
    if (from->value() > to->value()) {
        ui::MsgBox(QStringLiteral("Invalid Date Entered.\rPlease Enter New Date"), ui::vbExclamation,
                   QStringLiteral("Date Input Error"));
        from->setValue(QDate::currentDate());
        to->setValue(QDate::currentDate());
        return false;
    }
    return true;
}

// Counts the products, asks, and then calculates. With no product to work on, or an answer other
// than Yes, the earlier run is dropped and the result of that is returned, so run still prints the
// register. A failed count returns false and leaves the earlier run alone.
bool RptTaxRegister::reverseCalculation()
{
    Context& c = ctx();
    // One request serves the count, the list of misses and the calculation, so all three cover the
    // same period, company and year.
    const RevTaxRequest r{date(kFrom)->value(), date(kTo)->value(), c.gNewId, c.gYearId};
    qint64 products = 0;
    try {
        products = revTaxProducts(*c.gCnYear, r);
    } catch (...) {
        showInformativeError(currentErrInfo());
        return false;
    }
    // Goes through buildRun with a step that just removes the window's earlier run and returns 0.
    // Otherwise a register printed after "No" could still draw on taxes worked out before.
    const auto dropPrevious = [&] {
        return buildRun(
            [&](qint64 previous, const Progress&) {
                dropRun(*c.gCnWork, kTempTax, previous);
                return qint64(0);
            },
            QStringLiteral("RevTaxCalc"), BuildError::Informative);
    };
    if (products == 0)
        return dropPrevious();
    // The number of products stands in the strip, over a bar at 0 of them,
    // while the question is asked and through the calculation.
    const QString count = QString::number(products);
    const auto showCount = [&] {
        pg->setMinimum(0);
        // The bar counts in int, so a larger total is capped: 3000000000 products would give a
        // maximum of 2147483647. The text beside it still shows the true number.
        pg->setMaximum(static_cast<int>(std::min<qint64>(products, INT_MAX)));
        pg->setValue(0);
        picMsg->setText(count);
        pg->setVisible(true);
        picMsg->setVisible(true);
    };
    showCount();
    // The second button, No, is the default, so a hasty Enter does not start the long calculation.
    const int answer = ui::MsgBox(
        QStringLiteral("You have asked to calculate in reverse fashion. \r\r"
                       "This is used when you had not given tax type and tax rate in bills, and, you want software "
                       "to calculate tax as per definition in product master.\r"
                       "Now it will start searching tax definition for ")
            + QString::number(products)
            + QStringLiteral(" products, and time taken will depend of the speed of computer.\r"
                             "Do you want to continue?"),
        ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("It may take some time"));
    if (answer != ui::vbYes) {
        const bool dropped = dropPrevious();
        // Shown again after dropPrevious has been through buildRun, so that the strip ends on the
        // number of products.
        showCount();
        return dropped;
    }
    // A product that reaches its main group without one is told of, and the
    // calculation goes on with the others.
    try {
        // The misses are told before the calculation starts, one message for each, with the id
        // standing in for an empty name. If this lookup itself fails, the error is shown and the
        // calculation still goes ahead.
        for (const RevTaxMiss& m : revTaxWithoutMainGroup(*c.gCnYear, *c.gCnMst, *c.gCnWork, r))
            showInformativeError({-1,
                                  QStringLiteral("No main group found for the product ")
                                      + (m.prdName.isEmpty() ? QString::number(m.prdId) : m.prdName),
                                  QStringLiteral("Vevare")});
    } catch (...) {
        showInformativeError(currentErrInfo());
    }
    const bool done = buildRun(
        [&](qint64 previous, const Progress& progress) {
            // Passes position and total through unchanged but replaces the step's own text with
            // the product count, so the strip keeps showing that number.
            const Progress counted = [&](const QString&, qint64 at, qint64 total) { progress(count, at, total); };
            return RevTaxCalc(*c.gCnYear, *c.gCnMst, *c.gCnWork, r, previous, counted);
        },
        QStringLiteral("RevTaxCalc"), BuildError::Informative);
    // The products are looked up in one statement: done, the bar stands at all of them.
    showCount();
    // After a failure the bar stays at the 0 that showCount has just set.
    if (done)
        pg->setValue(pg->maximum());
    return done;
}

// The reverse calculation has to finish before print, which reads the new run's id when it gathers
// the criteria.
void RptTaxRegister::run()
{
    // A failed reverse calculation prints nothing: its register would show
    // the taxes of an earlier run or none.
    if (m_which == RegisterWindow::ProductWise && chkRev->isChecked() && !reverseCalculation())
        return;
    print();
}

// Settles the destination first, then builds the job and runs it on Cr. Errors from building and
// from printing end in the same handlers, and both handlers return, so the closing message is
// reached after success alone.
void RptTaxRegister::print()
{
    const Context& c = ctx();
    const Destination::Output o = destination()->output();
    QString file;
    if (o == Destination::Output::File) {
        // No path means there is nothing to print to, and the method ends without a message.
        const std::optional<QString> path = destination()->filePath(c.gAppPath);
        if (!path)
            return;
        // The ending is appended, not exchanged: a path ending in "Sales" becomes "Sales.Txt".
        file = *path + QStringLiteral(".Txt");
    }
    try {
        const TaxRegisterJob j = taxRegisterJob(registerCriteria());
        TemplateRun t;
        t.templateName = j.templateName;
        t.company = CompanySet::Registers;
        t.parameters = j.parameters;
        // The lambda holds j by reference, so j has to outlive t; both live to the end of the try
        // block. It replaces the whole filter instead of adding to it.
        t.conditions = [&j](report::ReportFilter& f) { f = j.filter; };
        t.dataFiles = j.dataFiles;
        fillTemplateJob(Cr, t,
                        o == Destination::Output::Printer ? report::Destination::Printer
                        : o == Destination::Output::File  ? report::Destination::File
                                                          : report::Destination::Preview,
                        file);
        if (o == Destination::Output::File) {
            Cr.setFileFormat(report::FileFormat::Text);
            Cr.setTellsFile(false);  // the register names its file in its own words below
        }
        Cr.setChoosePrinter(m_which == RegisterWindow::ProductWise);
        // A subreport carries its own filter and data files, so the settings made for the main
        // report have to be repeated for "Summary".
        if (j.summary) {
            report::SubreportSettings& s = Cr.subreport(QStringLiteral("Summary"));
            s.filter = j.summaryFilter;
            for (const QString& alias : j.summaryFiles)
                s.setDataFile(alias, dataFilePath(alias));
        }
        Cr.run();
        // Set after the run has succeeded, so after an error the label still shows the name from
        // the last good run.
        lblRpt->setText(Cr.reportFileName());
    } catch (const report::ReportError& e) {
        // The product-wise register names a missing template; the bill-wise
        // register reports it as any other error of its Ok.
        if (e.isMissingTemplate() && m_which == RegisterWindow::ProductWise)
            report::showReportError(e, Cr.reportFileName());
        else
            showLibraryError(QStringLiteral("Printing"), errInfo(e));
        return;
    } catch (...) {
        showLibraryError(QStringLiteral("Printing"), currentErrInfo());
        return;
    }
    if (o == Destination::Output::File)
        ui::MsgBox(QStringLiteral("Report Transferd in ") + file + QStringLiteral(" File Successfully."),
                   ui::vbInformation, QStringLiteral("Information Message"));
}

namespace {
// These two objects are constructed at program start and register a factory under each window's
// name. The names are the same as those registerLayout gives the windows, so a change to one needs
// the other.
const app::RegisterWindow product(QStringLiteral("RptTaxVorn"),
                                  [](QWidget* p) { return new RptTaxRegister(RegisterWindow::ProductWise, p); });
const app::RegisterWindow bill(QStringLiteral("RptTaxRegNew"),
                               [](QWidget* p) { return new RptTaxRegister(RegisterWindow::BillWise, p); });
} // namespace

} // namespace vv::reports::tax
