#pragma once
// The criteria window every report of the books, statements, sales, stock and
// tax reports is made of: a window of the main window, one instance, on the
// print-dialog frame (destinations, Print Mode, file box, "&Ok", "&Close").
//
// A report window is a layout (its pickers, account choice, cost-centre
// combo, destination variant and size) plus validate() and run(); everything
// else is here:
//   - Enter moves on as Tab, Esc closes;
//   - the date pickers get their format and default, and leaving one keeps
//     its date inside the open year (FitDtInFinYr) where the layout says so;
//   - cboCost is filled by PopCost, "All cost centres" chosen;
//   - the progress bar pg with the step text picMsg shows while a build runs
//     (builds report their steps through progress()), or pg stands shown
//     from the opening where the layout says so;
//   - the run id is the Qt property named by the layout (lngActLedgId…), and
//     closing the window drops the run from its work table: in any way, or
//     only by "&Close" (and Esc) where the layout says so;
//   - the hand-over kind (gDocId, gTaxRegKind) is taken each time a menu or a
//     caller shows the window, and kept for its Ok.
//
// Ok runs validate(), then run(), which builds through buildRun() and sends
// the run to the chosen destination.

#include "common/liberrors.h"
#include "platform/db/connection.h"
#include "printing/dialogs/printdialog.h"
#include "reports/common/accountpicker.h"
#include "reports/common/destination.h"
#include "services/reports/workrun.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QProgressBar;

namespace vv::ui {
class DatePicker;
}

namespace vv::reports {

enum class DateDefault {
    YearStart,  // gFinYrFrom
    GoToToday,  // GoToDate(today): today, or the year's last day
    FitToday,   // FitDtInFinYr(today), announced when moved
    Today,
    LastDocument,  // SetDtpDefaults: the last saved document's date in the year, else today in the year
};

struct DatePickerSpec {
    QString name;   // "DTPFrDt"
    QString label;  // "From Date"
    QString format = QStringLiteral("dd-MMM-yyyy");
    DateDefault initial = DateDefault::YearStart;
    bool fitOnLeave = true;  // leaving passes the date through FitDtInFinYr
};

struct CriteriaLayout {
    QString name;     // "RptLedger"
    QString caption;  // "Ledger"
    int leftTwips = 2500, topTwips = 1000, widthTwips = 6015, heightTwips = 5235;
    std::optional<AccountPickerSpec> account;  // label "Account"
    bool costCentre = false;                   // cboCost, label "Cost Centre"
    bool costDropsOnFocus = true;              // cboCost drops its list down when it gets the focus
    std::vector<DatePickerSpec> dates;
    bool datesToDefault = false;  // then every picker takes the window's date default (SetDtpDefaults)
    DestinationVariant destination = DestinationVariant::Books;
    WorkTable table;      // the run's table
    bool yearTable = false;  // the table lies in the year file, not the work file
    QString runProperty;  // "lngActLedgId"
    QString accountLabel = QStringLiteral("Account");  // the label of the account choice
    bool progressAlwaysShown = false;  // pg shown from the opening; a build neither shows nor hides it
    bool stepStrip = true;  // picMsg tells the run's steps beside pg (else the bar stands alone)
    bool stepNames = true;  // the build writes its step names into picMsg (else picMsg keeps the window's text)
    bool barAwaitsUnits = false;  // pg shows once the build has units to count, not for an empty build
    // The step text and the progress bar stay shown after a build, at its last step.
    bool progressStaysShown = false;
    bool closeButtonDropsRun = false;  // only "&Close" drops the run; closing otherwise leaves its rows
    // "(Form Load)": each step of the load (the dates' defaults, the window's
    // own choices) is trapped under it and the load goes on; empty: untrapped.
    QString loadStep;
};

class ReportCriteriaWindow : public printing::dialogs::PrintDialog {
    Q_OBJECT
public:
    ~ReportCriteriaWindow() override;

    const CriteriaLayout& layoutSpec() const { return m_layout; }

    // The window's run (0 before the first build).
    qint64 runId() const;

    ui::DatePicker* date(const QString& name) const;
    AccountPicker* account() const { return m_account; }
    // The label of the account choice (nullptr without one).
    QLabel* accountLabel() const { return m_accountLabel; }
    QComboBox* cboCost = nullptr;
    Destination* destination() const { return m_destination.get(); }
    QProgressBar* pg = nullptr;
    QLabel* picMsg = nullptr;

    // The chosen cost centre (0: all) and its text.
    int costId() const;
    QString costText() const;

    // The hand-over values as they stood when the window was last shown.
    int handedDocId() const { return m_docId; }
    int handedTaxRegKind() const { return m_taxRegKind; }
    // Called by the opener each time it shows the window.
    Q_INVOKABLE void takeHandOver();

public slots:
    void cmdOk_Click() override;

protected:
    ReportCriteriaWindow(CriteriaLayout layout, QWidget* parent);

    // The criteria grid, two columns (label, control), below which the
    // window puts its own controls.
    QGridLayout* criteria() const { return m_criteria; }
    // Appends a labelled control to the criteria grid.
    void addCriterion(const QString& label, QWidget* control);
    // Runs one step of the load, trapped under the layout's loadStep.
    void loadStep(const std::function<void()>& step);
    // The output frames stand beside the criteria, on their right, in place of
    // under them: a low window keeps every control in its height.
    void placeOutputsBeside();
    bool outputsBeside() const { return m_outputsBeside; }
    // Sets the frames of options close, as the rows of a form, and the output
    // choices side by side under the criteria: many options in a low window.
    void compactFrames();
    // Called once the window's controls are in: the window takes its designed
    // size wherever its controls fit in it, and grows only as far as they need.
    void fitToControls();
    // Puts the tab order back after the window added its own controls:
    // criteria, destinations, print modes, `extras`, file box, buttons.
    void orderTabs(const std::vector<QWidget*>& extras = {});
    // The same with the window's own criteria right after the frame's
    // criteria, before the destinations.
    void orderCriteriaTabs(const std::vector<QWidget*>& criteriaExtras);
    // From now on the window keeps the hand-over it holds: a window made
    // anew for one menu click keeps the kind of its creation.
    void keepHandOver() { m_keepHandOver = true; }

    virtual bool validate() = 0;
    // Builds and outputs; a build goes through buildRun().
    virtual void run() = 0;
    // A failed deletion of the run's rows when the window closes: the step
    // named with the error; a window may word it its own way.
    virtual void showUnloadError(const ErrInfo& e) const;
    // Deletes the rows of the window's run (the layout's table); a window
    // whose run has rows in more tables deletes them all.
    virtual void dropRunRows(db::Connection& cn, qint64 id);

    // Runs a build that replaces the window's run: shows pg and picMsg, hands
    // the build the previous run id and the progress, and keeps the new id.
    // A failure shows "(<step>) " with description, number and source (or,
    // in the named form, with number and description under "Information
    // Message"; in the informative form description, number and source
    // alone under "Informative message" with the warning icon) and gives
    // false; the previous run stands as the build left it.
    // In the window's own form (Own) a failure is told by showBuildError.
    enum class BuildError { Conventions, Named, Informative, Own };
    virtual void showBuildError(const QString& stepLabel, const ErrInfo& e) const;
    // The informative form: description + " " + number + " " + source.
    static void showInformativeError(const ErrInfo& e);
    bool buildRun(const std::function<qint64(qint64 previousRun, const Progress&)>& build,
                  const QString& stepLabel, BuildError form = BuildError::Conventions);
    // The same, a failure told by the window's own handler.
    bool buildRun(const std::function<qint64(qint64 previousRun, const Progress&)>& build,
                  const std::function<void(const ErrInfo&)>& tell);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void cmdClose_Click() override;

private:
    void orderAllTabs(const std::vector<QWidget*>& criteriaExtras, const std::vector<QWidget*>& extras);
    void dropOwnRun();
    void setRunId(qint64 id);

    CriteriaLayout m_layout;
    QGridLayout* m_criteria = nullptr;
    AccountPicker* m_account = nullptr;  // a child of the window
    QLabel* m_accountLabel = nullptr;
    std::unique_ptr<Destination> m_destination;
    std::vector<ui::DatePicker*> m_dates;
    qint64 m_runId = 0;  // also the dynamic property of the layout's name
    int m_docId = 0, m_taxRegKind = 0;
    bool m_loaded = false;
    bool m_keepHandOver = false;
    bool m_closeButton = false;  // the close under way is "&Close"'s
    bool m_outputsBeside = false;
};

} // namespace vv::reports
