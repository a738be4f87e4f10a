/*
 * Serves a whole family of report windows with one class: a table of profiles gives each window
 * its texts, sizes, checks, error wording and group of extra controls. The profiles are registered
 * by name, and a window is built from its profile. The first show runs load(), which freezes the
 * menu flags and fills the group. At Ok, validate() checks period and group; run() then gathers
 * the criteria, builds work rows where the report needs them and starts the template. Menu flags
 * have to be set before the first show, and rows have to exist before templateRun() reads their
 * id.
 */
#include "reports/sales/RptRegister.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "reports/sales/registergroups.h"
#include "services/reports/arearegister.h"
#include "services/reports/productlist.h"

#include <QGridLayout>
#include <QLayout>
#include <QMdiSubWindow>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShowEvent>

namespace vv::reports::sales {

namespace {

// The keys of the two pickers: criteriaLayout() declares the dates under them, and
// currentCriteria() and validate() look them up again.
const QString kFrom = QStringLiteral("DTPFrDt");
const QString kTo = QStringLiteral("DTPToDt");

// The public flags a menu sets before showing a window it made for one click.
const char* const kFlags[] = {"intDailyCash", "intCashInvoice", "intRetailSum", "intRetailSal",
                              "intCreditSal", "intSalReturn",   "intSalReCrePrdWise"};

// Several profiles start as a copy of an earlier one and then change what differs, so the copy
// takes over each field as it stands at that point. A change to area, for instance, also reaches
// RptPhSManWse and RptPhAreaWseShort unless they set the field again. Fields not set here keep the
// defaults of RegisterProfile.
std::vector<RegisterProfile> makeProfiles()
{
    std::vector<RegisterProfile> t;
    RegisterProfile general;
    general.name = QStringLiteral("RptPhDtwse");
    general.caption = QStringLiteral("Date Wise Report");
    general.layout = RegisterLayout::General;
    general.widthTwips = 5340;
    general.heightTwips = 4140;
    t.push_back(general);

    RegisterProfile party;
    party.name = QStringLiteral("RptPhPrtyWse");
    party.caption = QStringLiteral("Party wise Report");
    party.layout = RegisterLayout::PartyWise;
    party.widthTwips = 6405;
    party.heightTwips = 5000;
    party.dateFormat = QStringLiteral("dd/MM/yyyy");
    party.fileOutput = false;
    party.okErrors = OkErrors::Printing;
    party.loadErrors = LoadErrors::Party;
    party.group = partyGroup;
    t.push_back(party);

    RegisterProfile summary;
    summary.name = QStringLiteral("RptPhSummary");
    summary.caption = QStringLiteral("Summary Report");
    summary.layout = RegisterLayout::Summary;
    summary.widthTwips = 5760;
    summary.heightTwips = 4665;
    summary.okErrors = OkErrors::ReportingSource;
    summary.loadErrors = LoadErrors::FormLoad;
    summary.group = numbersGroup;
    t.push_back(summary);

    RegisterProfile area;
    area.name = QStringLiteral("RptPhAreaWse");
    area.caption = QStringLiteral("Sales Man wise Report");
    area.layout = RegisterLayout::AreaWise;
    area.widthTwips = 6135;
    area.heightTwips = 4305;
    area.dateFormat = QStringLiteral("dd/MM/yyyy");
    area.check = PeriodCheck::ValidDate;
    area.fileOutput = false;
    area.templateLabel = false;
    area.okErrors = OkErrors::Printing;
    area.group = areaGroup;
    t.push_back(area);

    RegisterProfile salesman = area;
    salesman.name = QStringLiteral("RptPhSManWse");
    salesman.layout = RegisterLayout::SalesmanWise;
    salesman.group = salesmanGroup;
    t.push_back(salesman);

    RegisterProfile shortArea = area;
    shortArea.name = QStringLiteral("RptPhAreaWseShort");
    shortArea.layout = RegisterLayout::AreaShort;
    shortArea.dataFiles = {QStringLiteral("year"), QStringLiteral("masters"), QStringLiteral("work")};
    // This name does two jobs. Being non-empty, it gives the window the TmpArea table in
    // criteriaLayout(); and usesAreaRun() compares it with the name templateRule gives, so the two
    // have to match to the letter, backslash included.
    shortArea.areaRunTemplate = QStringLiteral("\\RptPhAreaWseSort.rpt");
    t.push_back(shortArea);

    RegisterProfile product;
    product.name = QStringLiteral("RptPhPrdWse");
    product.caption = QStringLiteral("Product Wise Report");
    product.layout = RegisterLayout::ProductWise;
    product.widthTwips = 6075;
    product.heightTwips = 4665;
    product.topTwips = 1200;
    product.dateFormat = QStringLiteral("dd/MM/yyyy");
    product.fileOutput = false;
    product.okErrors = OkErrors::Printing;
    product.loadErrors = LoadErrors::ComboDist;
    product.group = productGroup;
    t.push_back(product);

    RegisterProfile patient = product;
    patient.name = QStringLiteral("RptPhPrdWsePnt13");
    patient.heightTwips = 4320;
    patient.templateLabel = false;
    // The layout stays ProductWise as in the copied profile, so this flag is what parts the two
    // windows: currentCriteria() passes it on and then skips the search for a retail statement.
    patient.patient = true;
    patient.okErrors = OkErrors::PrintingNamed;
    patient.loadErrors = LoadErrors::ComboDisl;
    patient.group = patientProductGroup;
    t.push_back(patient);

    RegisterProfile cashCredit;
    cashCredit.name = QStringLiteral("rptSalCsCrPrhm");
    cashCredit.caption = QStringLiteral("Sales Report Cash-Credit");
    cashCredit.layout = RegisterLayout::CashCredit;
    cashCredit.widthTwips = 5340;
    cashCredit.heightTwips = 7200;
    cashCredit.topTwips = 300;
    cashCredit.dateFormat = QStringLiteral("dd/MM/yyyy");
    cashCredit.check = PeriodCheck::YearEnds;
    cashCredit.okErrors = OkErrors::PrintingNumberTwice;
    cashCredit.group = cashCreditGroup;
    cashCredit.titleParameter = QStringLiteral("DateRange");
    cashCredit.company = CompanySet::Full;  // CompPhone
    t.push_back(cashCredit);

    RegisterProfile list;
    list.name = QStringLiteral("RptPrdWseAdv");
    list.caption = QStringLiteral("Product Wise Sales Report");
    list.layout = RegisterLayout::ProductList;
    list.widthTwips = 6030;
    list.heightTwips = 6225;
    list.topTwips = 1200;
    list.dateFormat = QStringLiteral("dd/MM/yyyy");
    list.fileOutput = false;
    list.templateLabel = false;
    list.okErrors = OkErrors::Help;
    list.group = productListGroup;
    list.dataFiles = {QStringLiteral("year"), QStringLiteral("masters"), QStringLiteral("work")};
    // Gives the window the PrdAdv table and its run id property in criteriaLayout(). run() still
    // fills that table only when the Advance choice of products is made.
    list.productList = true;
    t.push_back(list);

    // The kind-served reports: quotations from their menus, any family by the kind handed over.
    RegisterProfile sales;
    sales.name = QStringLiteral("RptSalesReport");
    sales.caption = QStringLiteral("Sales Report");
    sales.layout = RegisterLayout::KindGeneral;
    sales.widthTwips = 6120;
    sales.heightTwips = 3810;
    sales.topTwips = 2500;
    sales.dateFormat = QStringLiteral("dd/MM/yyyy");
    sales.check = PeriodCheck::FitOrder;
    sales.templateLabel = false;
    sales.okErrors = OkErrors::Help;
    sales.toDefault = DateDefault::Today;
    sales.fitOnLeave = false;  // Ok moves the dates into the year
    // Makes load() read the tax position of the sales bill and show a message when it is not above
    // zero.
    sales.taxPosition = true;
    t.push_back(sales);

    RegisterProfile datewise;
    datewise.name = QStringLiteral("RptSalesDatewise");
    datewise.caption = QStringLiteral("Date Wise Sales Report");
    datewise.layout = RegisterLayout::KindDatewise;
    datewise.widthTwips = 5340;
    datewise.heightTwips = 3540;
    datewise.templateLabel = false;
    datewise.okErrors = OkErrors::Printing;
    t.push_back(datewise);

    RegisterProfile vouchers = datewise;
    vouchers.name = QStringLiteral("RptSummary");
    vouchers.layout = RegisterLayout::VoucherDatewise;
    vouchers.templateLabel = true;
    vouchers.okErrors = OkErrors::Help;
    vouchers.group = exciseGroup;
    t.push_back(vouchers);

    RegisterProfile partyWise;
    partyWise.name = QStringLiteral("RptPartyWise");
    partyWise.caption = QStringLiteral("Party wise Sales Report");
    partyWise.layout = RegisterLayout::KindPartyWise;
    partyWise.widthTwips = 6135;
    partyWise.heightTwips = 4305;
    partyWise.dateFormat = QStringLiteral("dd/MM/yyyy");
    partyWise.check = PeriodCheck::FitYear;
    partyWise.fileOutput = false;
    partyWise.templateLabel = false;
    partyWise.okErrors = OkErrors::Printing;
    partyWise.group = kindPartyGroup;
    partyWise.taxPosition = true;
    t.push_back(partyWise);

    RegisterProfile productWise = partyWise;
    productWise.name = QStringLiteral("RptProductWise");
    productWise.caption = QStringLiteral("Product Wise Sales Report");
    productWise.layout = RegisterLayout::KindProductWise;
    productWise.widthTwips = 6075;
    productWise.heightTwips = 4320;
    productWise.topTwips = 1200;
    productWise.check = PeriodCheck::YearBounds;
    productWise.okErrors = OkErrors::Warning;
    productWise.group = kindProductGroup;
    // Has to be turned off here, because the copy from partyWise brought it in as true.
    productWise.taxPosition = false;
    t.push_back(productWise);

    // The trading purchase reports: their twins' frames, one template each,
    // the period checked at Ok and never moved.
    RegisterProfile purchase = sales;
    // The copy from sales brings a tax position, dates that are not fitted on leaving and a To
    // date of Today. The fields below set each of these again, so a new setting on sales needs a
    // look here too.
    purchase.name = QStringLiteral("RptPurReport");
    purchase.caption = QStringLiteral("Purchase Report");
    purchase.layout = RegisterLayout::PurGeneral;
    purchase.topTwips = 1500;
    purchase.check = PeriodCheck::YearEach;
    purchase.okErrors = OkErrors::Printing;
    purchase.toDefault = DateDefault::GoToToday;
    purchase.fitOnLeave = true;
    purchase.taxPosition = false;
    t.push_back(purchase);

    RegisterProfile purParty = partyWise;
    purParty.name = QStringLiteral("RptPrtyWsePur");
    purParty.caption = QStringLiteral("Party wise Purchase Report");
    purParty.layout = RegisterLayout::PurPartyWise;
    purParty.check = PeriodCheck::YearEach;
    purParty.group = purPartyGroup;
    purParty.taxPosition = false;
    t.push_back(purParty);

    // Copied from productWise, not partyWise, so the sizes, the group and the switched-off tax
    // position come from there.
    RegisterProfile purProduct = productWise;
    purProduct.name = QStringLiteral("RptPrdWsePur");
    purProduct.caption = QStringLiteral("Product Wise Purchase Report");
    purProduct.layout = RegisterLayout::PurProductWise;
    purProduct.check = PeriodCheck::YearEach;
    purProduct.okErrors = OkErrors::Printing;
    t.push_back(purProduct);

    RegisterProfile purDatewise = datewise;
    purDatewise.name = QStringLiteral("RptPurDatewise");
    purDatewise.caption = QStringLiteral("Date Wise Purchase Report");
    purDatewise.layout = RegisterLayout::PurDatewise;
    purDatewise.check = PeriodCheck::YearEach;
    t.push_back(purDatewise);
    return t;
}

// Translates a profile into the layout the base constructor takes. It is a free function because
// it has to run before any member of the window exists.
CriteriaLayout criteriaLayout(const RegisterProfile& p)
{
    CriteriaLayout l;
    l.name = p.name;
    l.caption = p.caption;
    l.leftTwips = 2500;
    l.topTwips = p.topTwips;
    l.widthTwips = p.widthTwips;
    l.heightTwips = p.heightTwips;
    l.dates = {{kFrom, QStringLiteral("From Date"), p.dateFormat, DateDefault::YearStart, p.fitOnLeave},
               {kTo, QStringLiteral("To Date"), p.dateFormat, p.toDefault, p.fitOnLeave}};
    l.destination = DestinationVariant::Registers;
    // A window gets a run table only if its report reads work rows. If a profile set both this and
    // productList, the second block would overwrite the first; in the table above no profile does.
    if (!p.areaRunTemplate.isEmpty()) {
        l.table = kTmpArea;
        l.runProperty = QStringLiteral("lngTAreaId");
    }
    if (p.productList) {
        l.table = kPrdAdv;
        l.runProperty = QStringLiteral("lngPrdAdvId");
    }
    return l;
}

} // namespace

const std::vector<RegisterProfile>& registerProfiles()
{
    // Built on the first call and not changed afterwards, so pointers to its elements stay valid
    // for the life of the program. Being local to the function, it is also ready when the
    // registration below asks for it during static initialization.
    static const std::vector<RegisterProfile> profiles = makeProfiles();
    return profiles;
}

// The search ignores case, so "rptphsummary" finds RptPhSummary. An unknown name gives nullptr;
// the pointer otherwise refers into the shared table and must not be deleted.
const RegisterProfile* registerProfile(const QString& name)
{
    for (const RegisterProfile& p : registerProfiles())
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

RptRegister::RptRegister(const RegisterProfile& profile, QWidget* parent)
    : ReportCriteriaWindow(criteriaLayout(profile), parent), m_profile(profile)
{
    Frame2->setTitle(profile.fileOutput ? QStringLiteral("Out Put") : QStringLiteral("Destination"));
    // The file controls are hidden, not removed, so code that refers to them still works while the
    // user cannot pick a file.
    if (!profile.fileOutput) {
        optFile->setVisible(false);
        txtFileName->setVisible(false);
        if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
            l->setVisible(false);
    }
    // A profile that names no group leaves m_group empty, which is why each later use tests it
    // first.
    if (profile.group)
        m_group = profile.group(*this);
    // Added after the group has been made, because addGroupWidget() takes the next free row: the
    // template name then stands below the rows already there.
    if (profile.templateLabel) {
        lblRpt = new QLabel(this);
        lblRpt->setObjectName(QStringLiteral("lblRpt"));
        lblRpt->setWordWrap(true);
        addGroupWidget(lblRpt);
    }
    // Comes after the group and the label, once all controls exist. Without a group an empty list
    // is passed.
    orderCriteriaTabs(m_group ? m_group->tabOrder() : std::vector<QWidget*>{});
    compactFrames();
    // The sizes are the designed ones; a window whose controls need more in
    // our fonts (the party-wise Detail rows) grows rather than squeezing them.
    QDialog::layout()->setSizeConstraint(QLayout::SetMinimumSize);
}

RptRegister::~RptRegister() = default;

// The base handles the event first, and its result is what is returned. The frame then grows to
// the hint but never shrinks, as expandedTo() takes the larger value for each side: a frame of 400
// x 300 with a hint of 380 x 340 becomes 400 x 340. A window that is not in an MDI frame is passed
// over by the cast.
bool RptRegister::event(QEvent* e)
{
    const bool handled = ReportCriteriaWindow::event(e);
    // Controls shown later (Detail's group rows) take the frame with them.
    if (e->type() == QEvent::LayoutRequest)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
    return handled;
}

// Each call appends a row across both columns, so the order of the calls is the order on the
// window.
void RptRegister::addGroupWidget(QWidget* w) { criteria()->addWidget(w, criteria()->rowCount(), 0, 1, 2); }

// Before load() this reads the live property; afterwards it reads the copy taken then, so a
// property changed later has no effect on an open window. A name outside kFlags falls through to
// the property even after loading, and a property that was not set counts as 0.
int RptRegister::flag(const char* name) const
{
    if (m_loaded)
        for (const auto& [n, v] : m_flags)
            if (n == name)
                return v;
    return property(name).toInt();
}

// Loading waits for the first show because the menu sets its flags on the finished window, after
// the constructor has run. Later shows find m_loaded set and leave the user's choices alone.
void RptRegister::showEvent(QShowEvent* e)
{
    ReportCriteriaWindow::showEvent(e);
    if (!m_loaded)
        load();
}

void RptRegister::load()
{
    bool retail = false;
    for (const char* n : kFlags) {
        const int v = property(n).toInt();
        m_flags.emplace_back(QByteArray(n), v);
        // Only the exact value 1 counts as set, as in the tests of currentCriteria(); one such
        // flag is enough.
        retail = retail || v == 1;
    }
    // Set before anything below can fail or ask for a flag. From here flag() answers from the
    // copies, and a group that fails to load is not tried again at the next show.
    m_loaded = true;
    // A retail menu's window serves the one click that made it.
    if (retail)
        keepHandOver();
    // Read once per load: a changed setting reaches the window when it opens next.
    if (m_profile.taxPosition) {
        try {
            m_taxPosition = salesBillTaxPosition();
        } catch (...) {
            // A failed read does not end the load. The error is shown, the test below may add its
            // message about the tax position, and the group is still loaded.
            showNamedError(QStringLiteral("(Loading)"), currentErrInfo());
        }
        if (m_taxPosition <= 0)
            showTaxPositionMessage();
    }
    if (!m_group)
        return;
    try {
        // Runs last, when the flags and the tax position are in place. If it throws, the window
        // stays open with what was filled so far, and loadErrors decides only the wording of the
        // message.
        m_group->load(*this);
    } catch (...) {
        const ErrInfo err = currentErrInfo();
        switch (m_profile.loadErrors) {
        case LoadErrors::Party:
            ui::MsgBox(QStringLiteral("Loading") + QString::number(err.number) + err.source + err.description,
                       ui::vbInformation, QStringLiteral("informative massage"));
            break;
        case LoadErrors::FormLoad:
            showNamedError(QStringLiteral("(Form Load)"), err);
            break;
        case LoadErrors::Loading:
            showNamedError(QStringLiteral("(Loading)"), err);
            break;
        case LoadErrors::ComboDist:
            showNamedError(QStringLiteral("(ComboDist)"), err);
            break;
        case LoadErrors::ComboDisl:
            showNamedError(QStringLiteral("(ComboDisl)"), err);
            break;
        }
    }
}

// Takes a snapshot of the window: the context and dates first, then the menu flags, then the
// group's choices. A flag counts only in the layout it belongs to, so intDailyCash on a Summary
// window changes nothing.
RegisterCriteria RptRegister::currentCriteria() const
{
    const Context& x = ctx();
    RegisterCriteria c;
    c.layout = m_profile.layout;
    c.docId = handedDocId();
    c.companyId = x.gNewId;
    c.yearId = x.gYearId;
    c.from = date(kFrom)->value();
    c.to = date(kTo)->value();
    c.dailyCash = m_profile.layout == RegisterLayout::General && flag("intDailyCash") == 1;
    c.cashSubmission = m_profile.layout == RegisterLayout::Summary && flag("intRetailSum") == 1;
    // Cash submission wins: with intRetailSum and intCashInvoice both 1, cashSubmission is true
    // and this stays false.
    c.cashInvoice = m_profile.layout == RegisterLayout::Summary && !c.cashSubmission && flag("intCashInvoice") == 1;
    c.taxPosition = m_taxPosition;
    if (m_profile.layout == RegisterLayout::ProductWise) {
        c.patient = m_profile.patient;
        // At most one flag is set; the first that is chooses the statement.
        const std::pair<const char*, RetailStatement> statements[] = {
            {"intRetailSal", RetailStatement::Sales},
            {"intSalReturn", RetailStatement::SalesReturn},
            {"intCreditSal", RetailStatement::CreditSales},
            {"intSalReCrePrdWise", RetailStatement::CreditSalesReturn}};
        if (!c.patient)
            for (const auto& [n, r] : statements)
                if (flag(n) == 1) {
                    c.retail = r;
                    break;
                }
    }
    // The group writes last, so it sees the values above and can replace them.
    if (m_group)
        m_group->gather(c);
    return c;
}

// The test for an empty name has to come first: in a window without an area template, a rule that
// finds no template would otherwise compare empty with empty and count as a match. run() and
// templateRun() both ask here, so the rows are built exactly when the filter refers to them.
bool RptRegister::usesAreaRun(const RegisterCriteria& c) const
{
    return !m_profile.areaRunTemplate.isEmpty() && m_profile.templateRule(c) == m_profile.areaRunTemplate;
}

TemplateRun RptRegister::templateRun(const RegisterCriteria& c) const
{
    TemplateRun t;
    t.templateName = m_profile.templateRule(c);
    t.company = m_profile.company;
    t.parameters = {{m_profile.titleParameter, m_profile.title(c)}};
    const bool areaRun = usesAreaRun(c);
    // Read at this moment, so run() has to build the rows before it calls this method; otherwise
    // the filter would carry the id from before the build.
    const qint64 run = runId();
    const auto conditions = m_profile.conditions;
    // Everything is captured by value, because the closure is stored in t and may be called after
    // this method has returned.
    t.conditions = [c, areaRun, run, conditions](report::ReportFilter& f) {
        // The assignment replaces the whole filter, so the run condition has to be added after it
        // or it would be lost.
        f = conditions(c);
        if (areaRun)
            f.equals(QStringLiteral("TmpArea.TAreaId"), run);
    };
    t.dataFiles = m_profile.dataFiles;
    return t;
}

bool RptRegister::validate()
{
    // The kind-served reports take the kind the last menu or window left
    // when Ok is pressed (a window that sets another meanwhile, a bill that
    // printed or searched, gives the next Ok that kind).
    const RegisterLayout l = m_profile.layout;
    // Has to happen before run(), where currentCriteria() takes the kind from handedDocId() and
    // the template follows from it.
    if (l == RegisterLayout::KindGeneral || l == RegisterLayout::KindDatewise || l == RegisterLayout::VoucherDatewise)
        takeHandOver();
    // The group is checked only once the period has passed, so the user is not told of both at the
    // same time.
    if (!checkPeriod(m_profile.check, date(kFrom), date(kTo)))
        return false;
    return !m_group || m_group->check();
}

// Each form but the last two returns early. The wording differs from window to window, the facts
// are the same: number, source and description, though some forms leave out the source.
void RptRegister::showOkError(const ErrInfo& e) const
{
    const QString n = QString::number(e.number);
    if (m_profile.okErrors == OkErrors::PrintingNamed) {
        showNamedError(QStringLiteral("(Printing)"), e);
        return;
    }
    if (m_profile.okErrors == OkErrors::PrintingNumberTwice) {
        // The number really appears twice: error 13 with the text "Type mismatch" ends in "Type
        // mismatch 13 13".
        ui::MsgBox(QStringLiteral("(Printing) ") + u' ' + e.description + u' ' + n + u' ' + n, ui::vbInformation,
                   QStringLiteral("Information message"));
        return;
    }
    if (m_profile.okErrors == OkErrors::Help) {
        ui::MsgBox(e.description + QStringLiteral(" \r\n\r\n") + n + u' ' + e.source, ui::vbInformation,
                   QStringLiteral("Help message"));
        return;
    }
    if (m_profile.okErrors == OkErrors::Warning) {
        ui::MsgBox(e.description + u' ' + n + u' ' + e.source, ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    }
    // The two remaining forms differ only in order. For error 5, ReportingSource gives "Reporting
    // : 5 : source : description", and the other puts the description before the source.
    const QString sep = QStringLiteral(" : ");
    const QString text = m_profile.okErrors == OkErrors::ReportingSource
                             ? QStringLiteral("Reporting") + sep + n + sep + e.source + sep + e.description
                             : QStringLiteral("Reporting") + sep + n + sep + e.description + sep + e.source;
    ui::MsgBox(text, ui::vbInformation, QStringLiteral("Informative Message"));
}

// The rows of a run that would not go when the window closes.
void RptRegister::showUnloadError(const ErrInfo& e) const
{
    // AreaShort and ProductList are the layouts whose profiles have a run table, and each has its
    // own wording; other layouts are left to the base class.
    if (m_profile.layout == RegisterLayout::AreaShort) {
        showNamedError(QStringLiteral("(Unloading)"), e);
        return;
    }
    if (m_profile.layout != RegisterLayout::ProductList) {
        ReportCriteriaWindow::showUnloadError(e);
        return;
    }
    ui::MsgBox(QStringLiteral("FormUnload(). Err. number = ") + QString::number(e.number) + QStringLiteral(" Description = ")
                   + e.description + QStringLiteral("Sourch =") + e.source,
               ui::vbInformation, QStringLiteral("Informative message..."));
}

void RptRegister::run()
{
    // Gathered once, so that the builds, the template choice and the filter work from the same
    // choices. It is not const because productRun is filled in further down.
    RegisterCriteria c = currentCriteria();
    report::Destination dest = report::Destination::Preview;
    QString file;
    switch (destination()->output()) {
    // Screen needs no step of its own, as dest already starts as Preview.
    case Destination::Output::Screen:
        break;
    case Destination::Output::Printer:
        dest = report::Destination::Printer;
        break;
    case Destination::Output::File: {
        // Nothing is built or run for a name that is no plain file name.
        const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
        if (!path)
            return;
        dest = report::Destination::File;
        file = *path;
        break;
    }
    }
    // Most area reports read no work rows; this is true only when the rule has picked the template
    // that reads TmpArea.
    if (usesAreaRun(c)) {
        Context& x = ctx();
        const AreaRunRequest r{c.companyId, c.yearId, c.docId};
        // A run that cannot be written starts no template.
        if (!buildRun([&](qint64 previous,
                          const Progress& progress) { return fillTmpArea(*x.gCnYear, *x.gCnWork, r, previous, progress); },
                      QStringLiteral("Printing")))
            return;
    }
    // Only the Advance choice hands over a list of products that has to be written out as rows.
    // For the others productRun keeps what currentCriteria() gave it.
    if (m_profile.productList && c.products == RegisterCriteria::Products::Advance) {
        Context& x = ctx();
        // The gathered products first; a run that cannot be written starts no template.
        if (!buildRun([&](qint64 previous,
                          const Progress& progress) { return fillPrdAdv(*x.gCnMst, *x.gCnWork, c.productIds, previous, progress); },
                      QStringLiteral("Printing"), BuildError::Own))
            return;
        // Has to be set before templateRun(), whose filter closure copies c; a later assignment
        // would not reach the filter.
        c.productRun = runId();
    }
    const TemplateRun t = templateRun(c);
    if (t.templateName.isEmpty() && c.layout == RegisterLayout::KindGeneral
        && kindFamily(c.docId, FamilyWindow::General) == KindFamily::Sales) {
        // A sales kind with no tax position has no template: the setting is what is missing.
        showTaxPositionMessage();
        return;
    }
    // A window that tells its own failures in a warning tells a kind of no
    // template so too; the others name the file it would read.
    const bool ownWarning = m_profile.okErrors == OkErrors::Warning;
    // The two branches differ in who reports a failed run. Here only filling the job is guarded,
    // and the start is left to report::runReport(); in the other branch Cr.run() is inside the try
    // as well and showOkError() speaks in the window's own wording. With an empty template name
    // RptSalesReport (Help) comes here, while RptProductWise (Warning) takes the other branch.
    if (m_profile.okErrors == OkErrors::Printing || (t.templateName.isEmpty() && !ownWarning)) {
        // No template (a kind of no family) starts nothing: the file it would read is named.
        try {
            fillTemplateJob(Cr, t, dest, file);
        } catch (...) {
            showStepError(QStringLiteral("Printing"), currentErrInfo(), QStringLiteral("Information message"));
            return;
        }
        report::runReport(Cr);
    } else {
        try {
            fillTemplateJob(Cr, t, dest, file);
            Cr.run();
        } catch (...) {
            showOkError(currentErrInfo());
            return;
        }
    }
    // Reached only if no step above returned early, so after a failure caught here the label still
    // shows the earlier text. Profiles without templateLabel have no label.
    if (lblRpt)
        lblRpt->setText(Cr.reportFileName());
}

namespace {
// One registration per profile, each window its own name.
const bool registered = [] {
    for (const RegisterProfile& p : registerProfiles()) {
        // The factory runs long after this loop has ended, so it captures a pointer to the element
        // in the shared table, which stays valid, and not the loop's reference.
        const RegisterProfile* profile = &p;
        app::WindowRegistry::instance().add(p.name, [profile](QWidget* parent) { return new RptRegister(*profile, parent); });
    }
    // The value itself carries nothing; initializing the constant is what makes the loop run at
    // program start.
    return true;
}();
} // namespace

} // namespace vv::reports::sales
