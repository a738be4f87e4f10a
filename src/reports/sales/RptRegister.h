#pragma once
// The sales and purchase register windows: one class, a profile per window
// name (RptPhDtwse, RptPhPrtyWse, RptPhSummary, RptPhAreaWse, RptPhSManWse,
// RptPhAreaWseShort, RptPhPrdWse, RptPhPrdWsePnt13, rptSalCsCrPrhm, the
// kind-served RptSalesReport, RptSalesDatewise, RptSummary, RptPartyWise,
// RptProductWise and the trading purchase reports RptPurReport,
// RptPrtyWsePur, RptPrdWsePur, RptPurDatewise). A profile says the window's caption, size, date
// format, which period check it runs, whether it offers File output and
// shows the template in lblRpt, its data files, its Ok error form and the
// extra criteria group it adds; the conditions, title and template follow
// from its layout (registers.h).
//
// The kind is the one handed over when a menu last showed the window (the
// frame's rule). A window that a retail menu makes anew for one click (its
// flag intDailyCash, intCashInvoice, intRetailSum, intRetailSal, intCreditSal,
// intSalReturn or intSalReCrePrdWise set) keeps the kind of its creation. The flags are read when the window first shows and kept.

#include "common/liberrors.h"
#include "reports/common/criteriawindow.h"
#include "reports/common/periodcheck.h"
#include "reports/common/templaterun.h"
#include "reports/sales/registers.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QLabel;

namespace vv::reports::sales {

class RptRegister;

// A window's own criteria: its controls in tab order, filled when the
// window loads, checked at Ok after the period, and gathered into the criteria.
class RegisterGroup {
public:
    virtual ~RegisterGroup() = default;
    virtual std::vector<QWidget*> tabOrder() const = 0;
    virtual void load(RptRegister& window) = 0;
    virtual bool check() = 0;
    virtual void gather(RegisterCriteria& c) const = 0;
};

enum class OkErrors {
    ReportingDescription,  // "Reporting : number : description : source", "Informative Message"
    ReportingSource,       // "Reporting : number : source : description", "Informative Message"
    Printing,              // "Following file is missing." / "(Printing) …", "Information message"
    PrintingNumberTwice,   // "(Printing)  description number number", "Information message"
    PrintingNamed,         // "(Printing) number description", "Information Message", a missing template too
    Help,     // description, blank, two line breaks, number, blank, source; "Help message"
    Warning,  // description, blank, number, blank, source; warning icon, "Informative message"
};

enum class LoadErrors {
    Loading,   // "(Loading) number description", "Information Message"
    FormLoad,  // "(Form Load) number description", "Information Message"
    Party,     // "Loading" + number + source + description, "informative massage"
    ComboDist, // "(ComboDist) number description", "Information Message" (the lists' fill)
    ComboDisl, // "(ComboDisl) number description", "Information Message"
};

struct RegisterProfile {
    QString name;
    QString caption;  // designed caption; menus set their own
    RegisterLayout layout = RegisterLayout::General;
    int widthTwips = 5340, heightTwips = 4140, topTwips = 1500;
    QString dateFormat = QStringLiteral("dd-MM-yyyy");
    PeriodCheck check = PeriodCheck::YearBounds;
    bool fileOutput = true;
    bool templateLabel = true;  // lblRpt
    QStringList dataFiles{QStringLiteral("year"), QStringLiteral("masters")};
    OkErrors okErrors = OkErrors::ReportingDescription;
    LoadErrors loadErrors = LoadErrors::Loading;
    std::function<std::unique_ptr<RegisterGroup>(RptRegister&)> group;  // empty: none
    // The rules of the criteria; a register of its own layout gives its own.
    report::ReportFilter (*conditions)(const RegisterCriteria&) = registerConditions;
    QString (*title)(const RegisterCriteria&) = registerTitle;
    QString (*templateRule)(const RegisterCriteria&) = registerTemplate;
    // The template that reads the window's TmpArea run ("" for none): Ok
    // writes the run first and the template keeps to it.
    QString areaRunTemplate;
    bool patient = false;  // ProductWise: the register with the patient data
    QString titleParameter = QStringLiteral("RptTitle");  // the parameter the title goes to
    CompanySet company = CompanySet::Phone1;
    // ProductList: Ok with the gathered products writes their PrdAdv run first.
    bool productList = false;
    DateDefault toDefault = DateDefault::GoToToday;
    bool fitOnLeave = true;    // leaving a picker keeps its date in the year
    bool taxPosition = false;  // reads the sales bill's tax position at load
};

// The profile of a window name; nullptr for a name that is none of them.
const RegisterProfile* registerProfile(const QString& name);
const std::vector<RegisterProfile>& registerProfiles();

class RptRegister : public ReportCriteriaWindow {
    Q_OBJECT
public:
    RptRegister(const RegisterProfile& profile, QWidget* parent = nullptr);
    ~RptRegister() override;

    const RegisterProfile& profile() const { return m_profile; }
    QLabel* lblRpt = nullptr;

    // The criteria as they stand (the kind as handed over).
    RegisterCriteria currentCriteria() const;
    // The template run of those criteria (the TmpArea run of the last Ok for the short register).
    TemplateRun templateRun(const RegisterCriteria& c) const;
    // Whether Ok writes the TmpArea run for these criteria.
    bool usesAreaRun(const RegisterCriteria& c) const;
    // A public flag of the window (intDailyCash…), as kept at load.
    int flag(const char* name) const;

    // For the groups: add a criteria row spanning the grid.
    void addGroupWidget(QWidget* w);

protected:
    bool validate() override;
    void run() override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* e) override;

private:
    void load();
    void showOkError(const ErrInfo& e) const;
    void showUnloadError(const ErrInfo& e) const override;
    void showBuildError(const QString&, const ErrInfo& e) const override { showOkError(e); }

    const RegisterProfile& m_profile;
    std::unique_ptr<RegisterGroup> m_group;
    bool m_loaded = false;
    std::vector<std::pair<QByteArray, int>> m_flags;  // as read at load
    int m_taxPosition = 0;                             // as read at load
};

} // namespace vv::reports::sales
