/*
 * Builds a report's criteria window from a layout description and manages the run of rows its
 * report produces. The constructor lays out account, cost centre and dates above the base dialog's
 * outputs; the first show takes the handed-over values and fills the cost list. OK calls validate
 * and then run. buildRun wraps a build with the progress bar and error messages and stores the new
 * run id through setRunId. dropOwnRun deletes those rows when the window closes or is destroyed,
 * as the layout's closeButtonDropsRun decides.
 */
#include "reports/common/criteriawindow.h"

#include "common/context.h"
#include "common/libcombo.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "common/libnum.h"
#include "common/steps.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QGroupBox>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

QDate initialDate(DateDefault d)
{
    const Context& c = ctx();
    const QDate today = QDate::currentDate();
    switch (d) {
    case DateDefault::YearStart:
        return c.gFinYrFrom;
    case DateDefault::GoToToday:
        return GoToDate(today);
    case DateDefault::FitToday:
        return FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, today);
    case DateDefault::Today:
        return today;
    case DateDefault::LastDocument:
        return DtpDefaultDate();
    }
    // Reached for a value that none of the cases names.
    return today;
}

} // namespace

// The base is initialised before m_layout, so it reads layout while its strings are still there;
// moving it earlier would hand the base empty ones.
ReportCriteriaWindow::ReportCriteriaWindow(CriteriaLayout layout, QWidget* parent)
    : PrintDialog(destinationProfile(layout.destination, layout.name, layout.caption), parent),
      m_layout(std::move(layout))
{
    // A window of the main window: a child, not a dialog of its own.
    setWindowFlags(Qt::Widget);
    setProperty("vvPlacement", QPoint(ui::twipsToPixels(m_layout.leftTwips), ui::twipsToPixels(m_layout.topTwips)));
    resize(ui::twipsToPixels(m_layout.widthTwips), ui::twipsToPixels(m_layout.heightTwips));
    setRunId(0);

    auto* box = new QWidget(this);
    m_criteria = new QGridLayout(box);
    m_criteria->setContentsMargins(0, 0, 0, 0);
    // Relies on the base dialog's layout being a QVBoxLayout. Index 0 puts the criteria above
    // everything the base made.
    qobject_cast<QVBoxLayout*>(QDialog::layout())->insertWidget(0, box);

    if (m_layout.account) {
        m_account = new AccountPicker(this, *m_layout.account);
        auto* pair = new QWidget(this);
        auto* h = new QHBoxLayout(pair);
        h->setContentsMargins(0, 0, 0, 0);
        m_account->code->setParent(pair);
        m_account->name->setParent(pair);
        m_account->code->setMaximumWidth(ui::twipsToPixels(1100));
        h->addWidget(m_account->code);
        h->addWidget(m_account->name, 1);
        addCriterion(m_layout.accountLabel, pair);
        // addCriterion has just filled the last row, so its label is in column 0 of row rowCount()
        // - 1.
        m_accountLabel = qobject_cast<QLabel*>(m_criteria->itemAtPosition(m_criteria->rowCount() - 1, 0)->widget());
        // A layout with an account needs the masters connection open before the window is made.
        m_account->fill(*ctx().gCnMst, ctx().gNewId);
    }
    if (m_layout.costCentre) {
        cboCost = new QComboBox(this);
        cboCost->setObjectName(QStringLiteral("cboCost"));
        if (m_layout.costDropsOnFocus)
            ui::setDropDownOnFocus(cboCost);
        addCriterion(QStringLiteral("Cost Centre"), cboCost);
    }
    for (const DatePickerSpec& d : m_layout.dates) {
        auto* p = new ui::DatePicker(this);
        p->setObjectName(d.name);
        p->setDisplayFormat(d.format);
        // d is captured by reference, which holds because loadStep runs the step before it
        // returns.
        loadStep([p, &d] { p->setValue(initialDate(d.initial)); });
        if (d.fitOnLeave) {
            // The empty first handler means nothing happens on entry. On leaving, the year is read
            // from the context afresh, and a date that already fits is not set again.
            ui::onFocus(p, {}, [p] {
                const Context& c = ctx();
                const QDate fitted = FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, p->value());
                if (fitted != p->value())
                    p->setValue(fitted);
            });
        }
        m_dates.push_back(p);
        addCriterion(d.label, p);
    }
    // Overrides the initial value of every date, whatever its own spec asked for.
    if (m_layout.datesToDefault)
        for (ui::DatePicker* p : m_dates)
            p->setValue(DtpDefaultDate());

    m_destination = std::make_unique<Destination>(*this, m_layout.destination);

    pg = new QProgressBar(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setVisible(m_layout.progressAlwaysShown);
    picMsg = new QLabel(this);
    picMsg->setObjectName(QStringLiteral("picMsg"));
    picMsg->setVisible(false);
    auto* root = qobject_cast<QVBoxLayout*>(QDialog::layout());
    // Each insert goes before the layout's last item, so the order becomes message, bar, last
    // item.
    root->insertWidget(root->count() - 1, picMsg);
    root->insertWidget(root->count() - 1, pg);

    // Has to come after m_destination is made, as the tab order reads its controls.
    orderTabs();
}

// Covers a window destroyed without a close event. After a close that dropped the rows the run id
// is 0, and dropOwnRun does nothing. With closeButtonDropsRun the rows are left alone here.
ReportCriteriaWindow::~ReportCriteriaWindow()
{
    ui::dropFocusHandlers(this);
    if (!m_layout.closeButtonDropsRun)
        dropOwnRun();
}

// Without a label an exception from the step leaves the constructor. With one, the step runs under
// TrappedSteps, whose handler shows the error under that label.
void ReportCriteriaWindow::loadStep(const std::function<void()>& step)
{
    if (m_layout.loadStep.isEmpty()) {
        step();
        return;
    }
    TrappedSteps trapped([this](const ErrInfo& e) { showNamedError(m_layout.loadStep, e); });
    trapped(step);
}

void ReportCriteriaWindow::addCriterion(const QString& label, QWidget* control)
{
    // An empty QGridLayout already reports one row, so the first criterion lands in row 1, the
    // next in row 2, and row 0 stays empty.
    const int row = m_criteria->rowCount();
    auto* l = new QLabel(label, this);
    l->setBuddy(control);
    m_criteria->addWidget(l, row, 0);
    m_criteria->addWidget(control, row, 1);
}

// Moves the layout that holds Frame2 from below the criteria to their right. A second call changes
// nothing: Frame2's layout is then nested deeper, and the search looks only at the root's direct
// items.
void ReportCriteriaWindow::placeOutputsBeside()
{
    auto* root = qobject_cast<QVBoxLayout*>(QDialog::layout());
    QWidget* box = m_criteria->parentWidget();
    QLayout* outputs = nullptr;
    for (int i = 0; i < root->count() && !outputs; ++i)
        if (QLayout* l = root->itemAt(i)->layout(); l && l->indexOf(Frame2) >= 0)
            outputs = l;
    if (!outputs)
        return;
    // Both have to leave the root first, since a layout that still has a parent cannot be added to
    // another.
    root->removeWidget(box);
    root->removeItem(outputs);
    auto* side = new QVBoxLayout;
    side->addLayout(outputs);
    side->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addLayout(side);
    root->insertLayout(0, row);
    m_criteria->setVerticalSpacing(3);
    m_outputsBeside = true;
}

// Tightens the frames that exist at the time of the call, so it belongs after a window has added
// its own. Call placeOutputsBeside before it: m_outputsBeside keeps outputs at the side stacked,
// where otherwise they are turned into one row.
void ReportCriteriaWindow::compactFrames()
{
    m_criteria->setVerticalSpacing(2);
    QDialog::layout()->setSpacing(4);
    QDialog::layout()->setContentsMargins(6, 6, 6, 6);
    for (QGroupBox* frame : findChildren<QGroupBox*>()) {
        if (QLayout* l = frame->layout()) {
            l->setContentsMargins(6, 2, 6, 2);
            l->setSpacing(0);
        }
    }
    if (auto* outputs = qobject_cast<QBoxLayout*>(Frame2->layout()); outputs && !m_outputsBeside)
        outputs->setDirection(QBoxLayout::LeftToRight);
}

void ReportCriteriaWindow::fitToControls()
{
    const QSize designed(ui::twipsToPixels(m_layout.widthTwips), ui::twipsToPixels(m_layout.heightTwips));
    // Takes the larger value in each direction: a design of 400 x 300 with a hint of 380 x 340
    // gives 400 x 340.
    resize(designed.expandedTo(minimumSizeHint()));
}

void ReportCriteriaWindow::orderTabs(const std::vector<QWidget*>& extras) { orderAllTabs({}, extras); }

// These controls follow the dates wherever they sit, while orderTabs sorts its extras by their
// parent.
void ReportCriteriaWindow::orderCriteriaTabs(const std::vector<QWidget*>& criteriaExtras)
{
    orderAllTabs(criteriaExtras, {});
}

// Collects the controls in reading order, leaving out those this layout lacks, and then chains
// them. Each call sets the whole chain again.
void ReportCriteriaWindow::orderAllTabs(const std::vector<QWidget*>& criteriaExtras,
                                        const std::vector<QWidget*>& extras)
{
    std::vector<QWidget*> order;
    if (m_account) {
        order.push_back(m_account->code);
        order.push_back(m_account->name);
    }
    if (cboCost)
        order.push_back(cboCost);
    order.insert(order.end(), m_dates.begin(), m_dates.end());
    order.insert(order.end(), criteriaExtras.begin(), criteriaExtras.end());
    // A window's own controls among the criteria are read with them, above
    // the outputs; those it put among the outputs come after them.
    const QWidget* criteriaBox = m_criteria->parentWidget();
    std::vector<QWidget*> amongOutputs;
    for (QWidget* w : extras)
        (criteriaBox->isAncestorOf(w) ? order : amongOutputs).push_back(w);
    order.insert(order.end(), {static_cast<QWidget*>(optScreen), optPrinter, optFile});
    for (const char* m : {"optTextMode", "optWinMode"})
        if (QRadioButton* o = printMode(QString::fromLatin1(m)))
            order.push_back(o);
    for (QWidget* w : {static_cast<QWidget*>(m_destination->OptA4), static_cast<QWidget*>(m_destination->Opt12)})
        if (w)
            order.push_back(w);
    order.insert(order.end(), amongOutputs.begin(), amongOutputs.end());
    if (m_destination->chSelPg)
        order.insert(order.end(), {static_cast<QWidget*>(m_destination->chSelPg), m_destination->txtPgNo});
    order.insert(order.end(), {static_cast<QWidget*>(txtFileName), cmdOk, cmdClose});
    // setTabOrder links one pair at a time, so A, B, C needs (A, B) and then (B, C), in that
    // order.
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Gives null for a name the layout does not have.
ui::DatePicker* ReportCriteriaWindow::date(const QString& name) const
{
    for (ui::DatePicker* p : m_dates)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

// 0 also comes back when no row is current or the row carries no number.
int ReportCriteriaWindow::costId() const { return cboCost ? cboCost->currentData().toInt() : 0; }

QString ReportCriteriaWindow::costText() const { return cboCost ? cboCost->currentText() : QString(); }

qint64 ReportCriteriaWindow::runId() const { return m_runId; }

// Keeps the member and the window's property equal, so changes of the run id should go through
// here.
void ReportCriteriaWindow::setRunId(qint64 id)
{
    m_runId = id;
    if (!m_layout.runProperty.isEmpty())
        setProperty(m_layout.runProperty.toLatin1(), id);
}

// Copies the values, so a later change in the context does not reach this window. m_keepHandOver
// leaves those already held.
void ReportCriteriaWindow::takeHandOver()
{
    if (m_keepHandOver)
        return;
    m_docId = ctx().gDocId;
    m_taxRegKind = ctx().gTaxRegKind;
}

void ReportCriteriaWindow::showEvent(QShowEvent* e)
{
    PrintDialog::showEvent(e);
    // A window can be shown many times; the steps below belong to the first.
    if (m_loaded)
        return;
    m_loaded = true;
    takeHandOver();
    // The clerk starts typing at the first criterion.
    QWidget* first = m_account ? static_cast<QWidget*>(m_account->code)
                               : (cboCost ? static_cast<QWidget*>(cboCost)
                                          : (m_dates.empty() ? static_cast<QWidget*>(optScreen) : m_dates.front()));
    // Queued so that the focus is set after the show has finished. With first as context object,
    // Qt drops the call if that control is gone by then.
    QMetaObject::invokeMethod(first, [first] { first->setFocus(); }, Qt::QueuedConnection);
    if (cboCost) {
        PopCost(cboCost);
        if (cboCost->count() > 0)
            cboCost->setCurrentIndex(0);
    }
}

void ReportCriteriaWindow::cmdOk_Click()
{
    if (!validate())
        return;
    run();
}

void ReportCriteriaWindow::showInformativeError(const ErrInfo& e)
{
    ui::MsgBox(e.description + QStringLiteral(" ") + QString::number(e.number) + QStringLiteral(" ") + e.source,
               ui::vbExclamation, QStringLiteral("Informative message"));
}

bool ReportCriteriaWindow::buildRun(const std::function<qint64(qint64, const Progress&)>& build,
                                    const QString& stepLabel, BuildError form)
{
    // Picks the form of the message and leaves the work to the other overload. Named puts the
    // label in brackets, so "Build" is shown as "(Build)"; a form not tested here gets the step
    // message.
    return buildRun(build, [&](const ErrInfo& e) {
        if (form == BuildError::Named)
            showNamedError(QStringLiteral("(") + stepLabel + QStringLiteral(")"), e);
        else if (form == BuildError::Informative)
            showInformativeError(e);
        else if (form == BuildError::Own)
            showBuildError(stepLabel, e);
        else
            showStepError(stepLabel, e);
    });
}

bool ReportCriteriaWindow::buildRun(const std::function<qint64(qint64, const Progress&)>& build,
                                    const std::function<void(const ErrInfo&)>& tell)
{
    // A bar that is always shown is neither revealed nor hidden by a run.
    const bool toggle = !m_layout.progressAlwaysShown;
    pg->setValue(0);
    if (toggle) {
        pg->setVisible(!m_layout.barAwaitsUnits);
        picMsg->setVisible(m_layout.stepStrip);
    }
    const Progress progress = [this, toggle](const QString& step, qint64 done, qint64 total) {
        if (m_layout.stepNames)
            picMsg->setText(step);
        // isHidden asks about the bar itself; isVisible would also be false while the window is
        // hidden.
        if (toggle && m_layout.barAwaitsUnits && total > 0 && pg->isHidden())
            pg->setVisible(true);
        // The bar takes int, so larger counts are cut to INT_MAX. An unknown total becomes 1,
        // because a maximum of 0 would turn the bar into a busy indicator: done 7 of total 0 shows
        // 1 of 1.
        pg->setMaximum(total > 0 ? static_cast<int>(std::min<qint64>(total, INT_MAX)) : 1);
        pg->setValue(static_cast<int>(std::min<qint64>(done, pg->maximum())));
        // The build holds the event loop, so the controls are painted at once instead of waiting
        // for it.
        pg->repaint();
        picMsg->repaint();
    };
    bool ok = true;
    try {
        // The build receives the previous run's id and returns the new one. If it throws, the
        // previous id stays.
        setRunId(build(runId(), progress));
    } catch (...) {
        ok = false;
        const ErrInfo e = currentErrInfo();
        // Hidden before tell, so the bar does not stand behind the message while it is open.
        if (toggle) {
            pg->setVisible(false);
            picMsg->setVisible(false);
        }
        tell(e);
    }
    if (toggle && (!ok || !m_layout.progressStaysShown)) {
        pg->setVisible(false);
        picMsg->setVisible(false);
    }
    return ok;
}

void ReportCriteriaWindow::showBuildError(const QString& stepLabel, const ErrInfo& e) const
{
    showStepError(stepLabel, e);
}

// Does nothing without a run, a connection or a table name. The id becomes 0 on success and on
// failure alike, so a close followed by destruction neither deletes nor reports twice.
void ReportCriteriaWindow::dropOwnRun()
{
    const qint64 id = runId();
    db::Connection* cn = m_layout.yearTable ? ctx().gCnYear.get() : ctx().gCnWork.get();
    if (id == 0 || !cn || m_layout.table.name.isEmpty())
        return;
    try {
        dropRunRows(*cn, id);
        setRunId(0);
    } catch (...) {
        // Told once: the window closes and lets its rows go.
        setRunId(0);
        showUnloadError(currentErrInfo());
    }
}

void ReportCriteriaWindow::showUnloadError(const ErrInfo& e) const { showNamedError(QStringLiteral("Unloading"), e); }

void ReportCriteriaWindow::dropRunRows(db::Connection& cn, qint64 id) { dropRun(cn, m_layout.table, id); }

void ReportCriteriaWindow::cmdClose_Click()
{
    // close() delivers closeEvent before it returns, so the flag marks exactly the closes that
    // come from this button.
    m_closeButton = true;
    close();
    m_closeButton = false;
}

void ReportCriteriaWindow::closeEvent(QCloseEvent* e)
{
    // With closeButtonDropsRun set, a close by other means, such as the title bar, leaves the rows
    // in the table; without it every accepted path here drops them.
    if (!m_layout.closeButtonDropsRun || m_closeButton)
        dropOwnRun();
    PrintDialog::closeEvent(e);
}

} // namespace vv::reports
