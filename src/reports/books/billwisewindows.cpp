/*
 * Serves four bill-wise reports with one window class, each described by a row of kProfiles. The
 * profile's report kind decides the criteria layout, the extra controls, the checks, the build and
 * the template. On Ok, validate() checks the input and settles the destination and file name in
 * m_dest and m_file; run() then builds a run in the work database and starts the template on it.
 * The Adjustment report skips the build and filters the year's data directly. Only the controls of
 * the chosen report are created, so code that touches them must look at the report kind first.
 */
#include "reports/books/billwisewindows.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>

namespace vv::reports {

namespace {

// One row makes one window: the name serves as registry key and as layout name. A new report kind
// also needs its branch in the constructor, validate(), templateRun() and run().
const std::vector<BillWiseProfile> kProfiles{
    {QStringLiteral("rptBWOST"), QStringLiteral("Bill Wise Outstanding"), BillWiseReport::Outstanding},
    {QStringLiteral("rptBWOSTGrp"), QStringLiteral("Bill Wise Outstanding Group"), BillWiseReport::Group},
    {QStringLiteral("rptBWAgin"), QStringLiteral("Bill Wise Aging Analysis"), BillWiseReport::Ageing},
    {QStringLiteral("RptBWDetl"), QStringLiteral("Bill Wise Outstanding Detail Report"), BillWiseReport::Adjustment},
};

const QString kDMY = QStringLiteral("dd-MMM-yyyy");

// Takes the profile as an argument because it runs while the base class is being constructed, when
// m_profile is not yet set.
CriteriaLayout layoutOf(const BillWiseProfile& p)
{
    CriteriaLayout l;
    l.name = p.name;
    l.caption = p.caption;
    l.leftTwips = 2000;
    l.topTwips = 800;
    l.widthTwips = 7400;
    l.heightTwips = 6600;
    AccountPickerSpec a;
    // In the group window the picker chooses an account group, so account()->id() is a group id
    // there and goes into GroupRequest::groupId.
    if (p.report == BillWiseReport::Group) {
        a.kind = AccountPickerSpec::Kind::Group;
        a.groupTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"), QStringLiteral("PERS")};
        a.lookUpAnyType = true;  // a typed group of another type is taken too
    } else if (p.report == BillWiseReport::Adjustment) {
        // Accounts of these types are kept out of the picker; the outstanding and ageing windows
        // leave the picker at its defaults.
        a.excludedTypes = {QStringLiteral("CASH"), QStringLiteral("BANK"), QStringLiteral("EXPN"),
                           QStringLiteral("PURC"), QStringLiteral("SALE"), QStringLiteral("INCO")};
    }
    l.account = a;
    // Only these two windows have a From date. Asking for DTPFrDt in the others would look for a
    // picker that does not exist.
    if (p.report == BillWiseReport::Group || p.report == BillWiseReport::Adjustment)
        l.dates.push_back({QStringLiteral("DTPFrDt"), QStringLiteral("From Date"), kDMY, DateDefault::YearStart,
                           false});
    l.dates.push_back({QStringLiteral("DTPToDt"), QStringLiteral("As on Date"), kDMY,
                       p.report == BillWiseReport::Adjustment ? DateDefault::Today : DateDefault::FitToday,
                       p.report != BillWiseReport::Adjustment});
    // The group window's two dates both end on the date default.
    l.datesToDefault = p.report == BillWiseReport::Group;
    l.destination = DestinationVariant::Books;
    if (p.report == BillWiseReport::Outstanding)
        l.stepStrip = false;  // the progress bar alone tells the run
    // The adjustment report stores no run, so it has neither a work table nor a run id to publish.
    if (p.report != BillWiseReport::Adjustment) {
        l.table = kTmpBW;
        l.runProperty = QStringLiteral("lngTmpBWId");
        // A run's rows go with "&Close" (or the next run) only.
        l.closeButtonDropsRun = true;
    }
    if (p.report == BillWiseReport::Ageing)
        l.stepStrip = false;  // the ageing's bar stands alone
    return l;
}

report::Destination engineDestination(Destination::Output o)
{
    if (o == Destination::Output::Printer)
        return report::Destination::Printer;
    if (o == Destination::Output::File)
        return report::Destination::File;
    // Screen is what remains after printer and file, and it means the preview of the report
    // engine.
    return report::Destination::Preview;
}

// A limit written back as text: a leading blank for values of zero and above.
QString limitText(const QString& typed)
{
    // An empty box reads as 0 and so gets the leading blank as well; a negative value gets none,
    // its sign standing in that place.
    const double v = typed.trimmed().toDouble();
    return (v >= 0 ? QStringLiteral(" ") : QString()) + db::numberText(v);
}

} // namespace

// The pointer leads into kProfiles, which lives as long as the program, so callers may keep it and
// must not delete it. An unknown name gives null.
const BillWiseProfile* billWiseProfile(const QString& name)
{
    for (const BillWiseProfile& p : kProfiles)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool ageingDaysValid(const QString& age1, const QString& age2, const QString& age3)
{
    // Only three empty boxes are refused at this point; when at least one is filled, the tests
    // below decide.
    if (age1.trimmed().isEmpty() && age2.trimmed().isEmpty() && age3.trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the ageing days."), ui::vbInformation,
                   QStringLiteral("Validation message"));
        return false;
    }
    // A day count pasted that is no number or too large is refused by the
    // common rule; one below 0 by its own message below.
    const ui::NumberRule days{QStringLiteral("Ageing days"), ui::WholeNumberDigits, true, true};
    // The boxes are tested from left to right and the first refusal ends the check, so one box is
    // shown at a time.
    for (const QString* t : {&age1, &age2, &age3})
        if (const std::optional<QString> why = ui::numberRefusal(*t, days)) {
            ui::MsgBox(*why, ui::vbInformation, ui::kNumberTitle);
            return false;
        }
    const double a = ui::numberValue(age1), b = ui::numberValue(age2), c = ui::numberValue(age3);
    if (a < 0 || b < 0 || c < 0) {
        ui::MsgBox(QStringLiteral("Ageing days should not be less than zero"));
        return false;
    }
    // The limits must rise strictly, but a first limit of 0 skips this comparison. 30, 60, 90
    // passes; 30, 30, 90 is refused here; 0, 60, 90 goes on to the next test.
    if (a > 0 && !(a < b)) {
        ui::MsgBox(QStringLiteral("Second ageing days sould be more than first."), ui::vbInformation,
                   QStringLiteral("Validation message"));
        return false;
    }
    // The same rule for the next pair: 30, 60, 0 is refused here because 60 is not below 0, while
    // 0, 0, 90 passes both tests.
    if (b > 0 && !(b < c)) {
        ui::MsgBox(QStringLiteral("Third ageing days sould be more than second."), ui::vbInformation,
                   QStringLiteral("Validation message"));
        return false;
    }
    return true;
}

// Qt makes radio buttons with the same parent exclude each other, so each box holds one
// independent choice. The box must already have a layout, which the group lambda in the
// constructor gives it.
QRadioButton* BillWiseWindow::option(QWidget* box, const char* name, const char* caption)
{
    auto* o = new QRadioButton(QString::fromUtf8(caption), box);
    o->setObjectName(QString::fromLatin1(name));
    box->layout()->addWidget(o);
    return o;
}

BillWiseWindow::BillWiseWindow(const BillWiseProfile& profile, QWidget* parent)
    : ReportCriteriaWindow(layoutOf(profile), parent), m_profile(profile)
{
    // Collects the report's own controls in the order in which Tab is to visit them.
    std::vector<QWidget*> extras;
    auto group = [&](const char* name, const char* caption) {
        auto* g = new QGroupBox(QString::fromUtf8(caption), this);
        g->setObjectName(QString::fromLatin1(name));
        // Created with the box as parent, the layout installs itself on the box and is owned by
        // it, so the pointer need not be kept.
        new QHBoxLayout(g);
        criteria()->addWidget(g, criteria()->rowCount(), 0, 1, 2);
        return g;
    };
    // Some members serve two reports: optAll belongs to Outstanding and Group, optRec and optPay
    // to Group and Ageing. Each window creates its own set, with its own captions.
    switch (m_profile.report) {
    case BillWiseReport::Outstanding: {
        QGroupBox* rpt = group("frmRpt", "Report options");
        optPend = option(rpt, "optPend", "P&ending bills.");
        optAdj = option(rpt, "optAdj", "&Adjusted bills");
        optPendLet = option(rpt, "optPendLet", "P&ending bills with letter");
        QGroupBox* bills = group("Frame2", "Bills options");
        optAll = option(bills, "optAll", "Show all documents");
        optSal = option(bills, "optSal", "Sales bills only");
        optPur = option(bills, "optPur", "Purchase bills only");
        optPend->setChecked(true);
        optAll->setChecked(true);
        chkInt = new QCheckBox(QStringLiteral("Calculate interest by rate"), this);
        chkInt->setObjectName(QStringLiteral("chkInt"));
        txtIntRate = new QLineEdit(this);
        txtIntRate->setObjectName(QStringLiteral("txtIntRate"));
        // The whole rate is selected on entry, so typing replaces it.
        ui::onFocus(txtIntRate, [this] { txtIntRate->selectAll(); });
        // The yearly rate in per cent, of two decimals; kept as it is shown.
        ui::setNumberBox(txtIntRate, ui::NumberRule{QStringLiteral("Interest rate")});
        ui::onValidate(txtIntRate, [this] { return ui::checkNumber(txtIntRate); });
        // The row is taken once, before anything is added. Calling rowCount() again for the second
        // widget would put the rate one row below its check box.
        const int row = criteria()->rowCount();
        criteria()->addWidget(chkInt, row, 0);
        criteria()->addWidget(txtIntRate, row, 1);
        extras = {optPend, optAdj, optPendLet, optAll, optSal, optPur, chkInt, txtIntRate};
        break;
    }
    case BillWiseReport::Group: {
        // The base window makes this label, so it is found by its text. If that caption changes
        // there, the test no longer matches and the label keeps its text.
        for (QLabel* l : findChildren<QLabel*>())
            if (l->text() == QLatin1String("Account"))
                l->setText(QStringLiteral("Account GrP"));
        QGroupBox* side = group("Frame2", "Recievables or payables");
        optRec = option(side, "optRec", "Receivable");
        optPay = option(side, "optPay", "Payable");
        OptRecPay = option(side, "OptRecPay", "Both");
        QGroupBox* docs = group("Frame3", "Document options");
        optSalPur = option(docs, "optSalPur", "Sales / Purchase bills");
        optAll = option(docs, "optAll", "All documents");
        // The widest choice is set first on both questions: both sides and all documents.
        OptRecPay->setChecked(true);
        optAll->setChecked(true);
        extras = {optRec, optPay, OptRecPay, optSalPur, optAll};
        break;
    }
    case BillWiseReport::Ageing: {
        QGroupBox* side = group("Frame1", "");
        optRec = option(side, "optRec", "Receivable");
        optPay = option(side, "optPay", "P&ayable");
        optRec->setChecked(true);
        QGroupBox* age = group("Frame4", "<--------------------------------------Ageing period days"
                                         "-------------------------------->");
        auto* grid = new QGridLayout;
        // A widget accepts one layout, and setLayout does nothing while another is installed. The
        // row layout made by the lambda has to go before the grid can take its place.
        delete age->layout();
        age->setLayout(grid);
        // Four bands need three limits. Labels sit in the even grid columns and boxes in the odd
        // ones, so the fourth band, ">", stands in column 6 with no box after it. With 30, 60 and
        // 90 the bands are up to 30, over 30 to 60, over 60 to 90, and over 90.
        const char* relations[] = {"<=", "> & <=", "> & <=", ">"};
        // The addresses of the members let the loop fill txtAge1 to txtAge3, which validate() and
        // templateRun() read by name.
        QLineEdit** boxes[] = {&txtAge1, &txtAge2, &txtAge3};
        const char* defaults[] = {"30", "60", "90"};
        for (int i = 0; i < 4; ++i) {
            grid->addWidget(new QLabel(QString::number(i + 1), age), 0, i * 2);
            auto* rel = new QLabel(QString::fromLatin1(relations[i]), age);
            // Plain text keeps Qt from testing the "<" and "&" signs for rich text.
            rel->setTextFormat(Qt::PlainText);
            grid->addWidget(rel, 1, i * 2);
            if (i < 3) {
                auto* box = new QLineEdit(QString::fromLatin1(defaults[i]), age);
                box->setObjectName(QStringLiteral("txtAge%1").arg(i + 1));
                box->setMaximumWidth(60);
                // Only the full stop, the slash and the digits can be typed.
                ui::onKeyPress(box, [](int& k) {
                    // Enter (13) and Backspace (8) are let through as well; setting the key to 0
                    // swallows it. Pasted text does not come by this way, so ageingDaysValid still
                    // has to check the boxes.
                    if (k != 13 && k != 8 && (k < 46 || k > 57))
                        k = 0;
                });
                *boxes[i] = box;
                grid->addWidget(box, 1, i * 2 + 1);
            }
        }
        extras = {optRec, optPay, txtAge1, txtAge2, txtAge3};
        break;
    }
    case BillWiseReport::Adjustment:
        break;
    }
    // The list is empty for the adjustment report, which has no controls beyond those of the base
    // window.
    orderTabs(extras);
}

// Gathers what the builds have in common. Company, year and location are taken from the context at
// the moment of the call, and the "As on" date from the picker.
BillWiseScope BillWiseWindow::scope() const
{
    const Context& c = ctx();
    BillWiseScope s;
    s.companyId = c.gNewId;
    s.yearId = c.gYearId;
    s.locId = c.gLocId;
    s.asOn = date(QStringLiteral("DTPToDt"))->value();
    return s;
}

bool BillWiseWindow::validate()
{
    switch (m_profile.report) {
    case BillWiseReport::Outstanding:
        // The rate is checked even when the interest box is not ticked, because the text goes into
        // the request and the heading either way.
        if (!ui::checkNumber(txtIntRate))
            return false;
        // Written as not greater than zero, so that a rate of 0 is refused together with a
        // negative one.
        if (chkInt->isChecked() && !(ui::numberValue(txtIntRate->text()) > 0)) {
            ui::MsgBox(QStringLiteral("You have asked to calculate interest but you have not given rate interest."),
                       ui::vbInformation, QStringLiteral("Help message"));
            txtIntRate->setFocus();
            return false;
        }
        break;
    case BillWiseReport::Ageing:
        // A refused day count leaves the focus where it was.
        if (!ageingDaysValid(txtAge1->text(), txtAge2->text(), txtAge3->text()))
            return false;
        break;
    case BillWiseReport::Adjustment:
        // Equal dates pass, so a period of one day is accepted.
        if (date(QStringLiteral("DTPFrDt"))->value() > date(QStringLiteral("DTPToDt"))->value()) {
            // A plain box; the focus stays where it was.
            ui::MsgBox(QStringLiteral("ToDate can not be smaller than From Date"));
            return false;
        }
        break;
    case BillWiseReport::Group:
        break;
    }
    // The destination is settled after the criteria have passed, so a file name is not asked for a
    // report that would be refused anyway.
    m_dest = engineDestination(destination()->output());
    // Cleared each time, so a file name from an earlier run does not reach a preview or a print.
    m_file.clear();
    if (*m_dest == report::Destination::File) {
        const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
        // Without a path the check fails and run() is not to follow, although every criterion was
        // in order.
        if (!path)
            return false;
        m_file = *path;
    }
    return true;
}

// Describes the template for the current state of the controls. The common part is set first and
// each report then adds to it or overrides it. It reads runId(), so for the three reports with a
// run it has to be called after the build.
TemplateRun BillWiseWindow::templateRun() const
{
    const Context& c = ctx();
    TemplateRun t;
    // The bill-wise header: name, address, city and pin, and the phone with " / ".
    t.company = CompanySet::Address;
    const QString name = account()->nameText();
    const QString onDate = QLocale::c().toString(date(QStringLiteral("DTPToDt"))->value(), kDMY);
    // The order matters: the group report replaces the entry at index 1, AccountName, by its own
    // heading.
    t.parameters = {{QStringLiteral("CompPhone"), c.gCompPhone + QStringLiteral(" / ")},
                    {QStringLiteral("AccountName"), name},
                    {QStringLiteral("OnDate"), onDate}};
    // Ties the template to the rows of this run in the work file; the adjustment report clears it
    // again below.
    t.runColumn = QStringLiteral("TmpBW.TmpBWId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work")};
    switch (m_profile.report) {
    case BillWiseReport::Outstanding:
        if (optPendLet->isChecked()) {
            t.templateName = QStringLiteral("rptBillWRLet.rpt");
            QStringList address;
            try {
                const db::Recordset rs = c.gCnMst->query(
                    QStringLiteral("SELECT MAdd1, MAdd2, MAdd3, MCity, MPhoneO FROM ActDet WHERE ActId = ?"),
                    {account()->id()});
                // An account without an address row gives five empty texts.
                for (int i = 0; i < 5; ++i)
                    address << (rs.empty() ? QString() : rs[i].toString());
            } catch (...) {
                showNamedError(QStringLiteral("(Printing)"), currentErrInfo());
            }
            // A read that failed part way leaves fewer than five entries. Filling them up keeps
            // the index below in range and gives the template all its address parameters, so the
            // letter is still made, with blanks.
            while (address.size() < 5)
                address << QString();
            const char* addressNames[] = {"ActAdd1", "ActAdd2", "ActAdd3", "ActCity", "ActPhone"};
            for (int i = 0; i < 5; ++i)
                t.parameters.emplace_back(QString::fromLatin1(addressNames[i]), address[i]);
        } else {
            t.templateName = optAdj->isChecked() ? QStringLiteral("rptBillWRAdj.rpt") : QStringLiteral("rptBillWisRpt.rpt");
            // The rate is shown as typed, without outer blanks: 12 gives "Int @ 12%".
            t.parameters.emplace_back(QStringLiteral("Interest"),
                                      QStringLiteral("Int @ ") + txtIntRate->text().trimmed() + QStringLiteral("%"));
        }
        break;
    case BillWiseReport::Group: {
        // With neither side checked the choice is "Both", which gives the neutral heading "Bills
        // of " and the group's name.
        const QString lead = optRec->isChecked()   ? QStringLiteral("Bills receivable of ")
                             : optPay->isChecked() ? QStringLiteral("Bills payable of ")
                                                   : QStringLiteral("Bills of ");
        t.templateName = QStringLiteral("rptBillWisGrp.rpt");
        t.parameters[1].second = lead + name;
        break;
    }
    case BillWiseReport::Ageing:
        t.templateName = QStringLiteral("rptBillWisAge.rpt");
        // The limits reach the report here and not through the build, whose request carries no day
        // counts. The template gets them twice, as values and as band captions.
        t.parameters.emplace_back(QStringLiteral("Days1"), limitText(txtAge1->text()));
        t.parameters.emplace_back(QStringLiteral("Days2"), limitText(txtAge2->text()));
        t.parameters.emplace_back(QStringLiteral("Days3"), limitText(txtAge3->text()));
        // With 30, 60 and 90 the captions read "below 30", "30 to 60", "60 to 90" and "above 90".
        t.parameters.emplace_back(QStringLiteral("txtAmt1"), QStringLiteral("below ") + txtAge1->text());
        t.parameters.emplace_back(QStringLiteral("txtAmt2"), txtAge1->text() + QStringLiteral(" to ") + txtAge2->text());
        t.parameters.emplace_back(QStringLiteral("txtAmt3"), txtAge2->text() + QStringLiteral(" to ") + txtAge3->text());
        t.parameters.emplace_back(QStringLiteral("txtAmt4"), QStringLiteral("above ") + txtAge3->text());
        break;
    case BillWiseReport::Adjustment: {
        t.templateName = QStringLiteral("RptAgAAdj.rpt");
        // There is no run to select by, so the conditions set below do the narrowing on the year's
        // own tables.
        t.runColumn.clear();
        t.dataFiles = {QStringLiteral("year"), QStringLiteral("masters"), QStringLiteral("definitions")};
        // Comparing with "before the next day" takes in the whole last day even where a document
        // date carries a time: up to 31 March becomes earlier than 1 April.
        const QDate next = date(QStringLiteral("DTPToDt"))->value().addDays(1);
        const int company = c.gNewId, year = c.gYearId;
        const qint64 act = account()->id();
        // The function is called after templateRun() has returned, so it captures copies of the
        // day, the ids and the account and no reference to a local.
        t.conditions = [=](report::ReportFilter& f) {
            f.where(QStringLiteral("AgA1.DocDate < ?"), {next});
            f.where(QStringLiteral("AgA2.DocDate < ?"), {next});
            f.equals(QStringLiteral("AgA1.NewId"), company);
            f.equals(QStringLiteral("AgA1.OldId"), year);
            f.equals(QStringLiteral("AgA1.ActId"), act);
        };
        break;
    }
    }
    return t;
}

// Names the step under which a failed build is told. The report kind is tested first because
// optAdj exists in the outstanding window alone.
QString BillWiseWindow::buildStep() const
{
    if (m_profile.report != BillWiseReport::Outstanding)
        return QStringLiteral("ProsRpt");
    return optAdj->isChecked() ? QStringLiteral("ProsRptAd") : QStringLiteral("Populating");
}

void BillWiseWindow::run()
{
    Context& c = ctx();
    if (m_profile.report != BillWiseReport::Adjustment) {
        // Declared outside the lambda so that itemsRead is still at hand once buildRun has
        // returned.
        BillWiseResult result;
        const bool built = buildRun(
            [&](qint64 previous, const Progress& progress) {
                switch (m_profile.report) {
                case BillWiseReport::Outstanding:
                    if (optAdj->isChecked()) {
                        result = buildAdjustedBills(*c.gCnYear, *c.gCnDatSet, *c.gCnWork, account()->id(), scope(),
                                                    previous, progress);
                    } else {
                        PendingRequest r;
                        r.actId = account()->id();
                        // Neither sales nor purchase checked means all documents.
                        r.bills = optSal->isChecked()   ? PendingRequest::Bills::Sales
                                  : optPur->isChecked() ? PendingRequest::Bills::Purchase
                                                        : PendingRequest::Bills::All;
                        r.rate = ui::numberValue(txtIntRate->text());
                        r.scope = scope();
                        result = buildPendingBills(*c.gCnYear, *c.gCnDatSet, *c.gCnWork, r, previous,
                                                   progress);
                    }
                    break;
                case BillWiseReport::Group: {
                    GroupRequest r;
                    r.groupId = account()->id();
                    // As in the heading, neither side checked stands for both.
                    r.side = optRec->isChecked()   ? GroupRequest::Side::Receivable
                             : optPay->isChecked() ? GroupRequest::Side::Payable
                                                   : GroupRequest::Side::Both;
                    r.salesPurchaseOnly = optSalPur->isChecked();
                    r.scope = scope();
                    // Passed into the build so that it can report this failure by itself, in a box
                    // of its own, without throwing through buildRun.
                    r.restampFailed = [](const QString& description) {
                        ui::MsgBox(QStringLiteral("(Updating Group) ") + description, ui::vbInformation,
                                   QStringLiteral("Information message"));
                    };
                    result = buildGroupBills(*c.gCnYear, *c.gCnMst, *c.gCnDatSet, *c.gCnWork, r, previous, progress);
                    break;
                }
                case BillWiseReport::Ageing: {
                    // Ok deletes the previous run in a transaction of its own
                    // before the build takes its id; a failure there is Ok's,
                    // told under its step, and the build goes on.
                    try {
                        dropRun(*c.gCnWork, kTmpBW, previous);
                    } catch (...) {
                        showNamedError(QStringLiteral("(Ok Click)"), currentErrInfo());
                    }
                    AgeingRequest r;
                    r.actId = account()->id();
                    r.receivable = optRec->isChecked();
                    r.scope = scope();
                    // The previous id is passed as 0 because the deletion of the old run has
                    // already been attempted above.
                    result = buildAgeing(*c.gCnYear, *c.gCnDatSet, *c.gCnWork, r, 0, progress);
                    break;
                }
                // Not reached, as the enclosing test leaves this report out; the case keeps the
                // switch complete.
                case BillWiseReport::Adjustment:
                    break;
                }
                // buildRun takes the new id from here; the rest of the result stays in the
                // captured variable.
                return result.runId;
            },
            buildStep(), BuildError::Named);
        if (!built)
            return;
        // The report runs also when nothing was read: it shows no lines.
        if (result.itemsRead == 0)
            ui::MsgBox(m_profile.report == BillWiseReport::Outstanding && optAdj->isChecked()
                           ? QStringLiteral("There is no any document.")
                           : QStringLiteral("There is no any document pending."),
                       ui::vbInformation, QStringLiteral("Informative message"));
    }
    // Each window tells a failed run under the step of its Ok.
    const QString step = m_profile.report == BillWiseReport::Adjustment ? QStringLiteral("Reporting")
                         : m_profile.report == BillWiseReport::Ageing  ? QStringLiteral("Ok Click")
                                                                       : QStringLiteral("Printing");
    // Falls back to the preview if no destination has been settled. m_file is empty unless a file
    // was chosen.
    runTemplate(Cr, templateRun(), m_dest.value_or(report::Destination::Preview), m_file, tellAsStep(step));
}

namespace {

// Enters a window for each profile when its single object is constructed, which takes the place of
// one registration line per window.
struct Registration {
    Registration()
    {
        for (const BillWiseProfile& p : kProfiles) {
            const QString name = p.name;
            // The lambda keeps a copy of the name and looks the profile up when the window is
            // opened. The result can be dereferenced because the name comes from the same table.
            app::WindowRegistry::instance().add(name, [name](QWidget* parent) -> QWidget* {
                return new BillWiseWindow(*billWiseProfile(name), parent);
            });
        }
    }
};
// Must stay below kProfiles: objects at namespace scope in one source file are initialised in the
// order of their definitions, and this constructor reads the table.
const Registration registration;

} // namespace

} // namespace vv::reports
