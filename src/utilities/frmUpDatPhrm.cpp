/*
 * Lets the user bring the open company's files to the current layout and then run the data repairs
 * and engine checks on them. The button handler refuses to start unless a company is open, then
 * calls runUpdate, which upgrades the layout first and runs the repairs one after another. The
 * repair methods are thin wrappers that take connections and ids from the shared context and
 * append what they could not do to m_failures. Errors thrown out of a step go to a separate local
 * list, and the two are joined for the closing message.
 */
#include "utilities/frmUpDatPhrm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/rebuild.h"
#include "utilities/bwrepair.h"
#include "utilities/integrity.h"
#include "utilities/layoutupgrade.h"
#include "utilities/repairs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::utilities {

namespace {

const QString kTitle = QStringLiteral("Update Database");

// Constructing this namespace-scope object hands over the window's name and the function that
// creates it, so nothing else here has to register the window.
const app::RegisterWindow registration(QStringLiteral("frmUpDatPhrm"),
                                       [](QWidget* parent) { return new frmUpDatPhrm(parent); });

} // namespace

frmUpDatPhrm::frmUpDatPhrm(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmUpDatPhrm"));
    setWindowTitle(kTitle);
    setGeometry(twipsToPixels(300), twipsToPixels(200), twipsToPixels(6135), twipsToPixels(3765));

    auto* lblMsg = new QLabel(QStringLiteral("This will update the database for new changes in Tarnvale "), this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);

    pg = new QProgressBar(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setValue(0);

    lblinfo = new QLabel(this);
    lblinfo->setObjectName(QStringLiteral("lblinfo"));

    cmdUpdate = new QPushButton(QStringLiteral("&Update"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdUpdate);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblMsg);
    layout->addStretch();
    layout->addWidget(pg);
    layout->addWidget(lblinfo);
    layout->addStretch();
    layout->addLayout(buttons);
}

void frmUpDatPhrm::cmdUpdate_Click()
{
    const Context& c = ctx();
    // The repairs dereference the year and masters connections without a check of their own, so a
    // run must not start until the ids are positive and the four files are open.
    if (c.gNewId <= 0 || c.gYearId <= 0 || !c.gCnMst || !c.gCnYear || !c.gCnSet || !c.gCnSys) {
        ui::MsgBox(QStringLiteral("Please select the company then proceed."), ui::vbInformation, kTitle);
        return;
    }
    // The button is the request: the run starts at once and reports what it did.
    cmdUpdate->setEnabled(false);
    // Close is disabled as well, because message boxes appear during the run and the window must
    // outlive the steps that use its bar and label.
    cmdClose->setEnabled(false);
    const QStringList failures = runUpdate();
    if (failures.isEmpty())
        ui::MsgBox(QStringLiteral("The database is updated."), ui::vbInformation, kTitle);
    else
        ui::MsgBox(QStringLiteral("The database is updated, but these statements failed:\n\n") + failures.join('\n'),
                   ui::vbExclamation, kTitle);
    // Reached after either message, so a run with failures closes the window too; only the early
    // return above leaves it open.
    close();
}

QStringList frmUpDatPhrm::runUpdate()
{
    Context& c = ctx();
    QStringList failures;
    // The member outlives a run, so it is emptied here; otherwise a second run would report the
    // first one's failures again.
    m_failures.clear();

    const LayoutTargets files{c.gCnMst.get(), c.gCnYear.get(), c.gCnSet.get(), c.gCnSys.get()};
    // The layout comes first so that the repairs meet upgraded tables. A failed statement is only
    // listed and does not stop the repairs.
    failures << layoutFailureLines(UpgradeLayout(files, c.gNewId));

    // A failure that a step does not handle itself ends that step only.
    const auto step = [&failures](const QString& label, const auto& run) {
        try {
            run();
        } catch (...) {
            // The catch names no exception object, so the error has to be read here, while it is
            // still being handled. A line reads like "(Batch numbers) " followed by the
            // description.
            failures << QStringLiteral("(") + label + QStringLiteral(") ") + currentErrInfo().description;
        }
    };
    db::Connection* year = c.gCnYear.get();
    step(QStringLiteral("Batch numbers"), [this] { UpdBatchNos(); });
    step(QStringLiteral("Batch entries"), [this] { UpdatePrdEntEntry(pg); });
    step(QStringLiteral("Empty documents"), [this] { DelEmptyDocs(); });
    step(QStringLiteral("Document kinds"), [this] { UpdKindNumbers(); });
    step(QStringLiteral("Opening stock batches"), [this] { DelDupOpStkBatch(); });
    step(QStringLiteral("Default accounts"), [this] { UpdDefaultAccounts(); });
    // The three engine checks show their own database errors through showStepError, so those
    // errors do not appear in the list returned here. Orphaned links are removed before duplicates
    // are looked for, so the duplicate check chooses the link to keep among those that remain.
    step(QStringLiteral("Checking stock entries"), [this, year] { ChkStkEntries(pg, year); });
    step(QStringLiteral("Checking accounts entries"), [this, year] { ChkActEntries(pg, year); });
    step(QStringLiteral("Checking duplicate entries"), [this, year] { ChkDupEntries(pg, year); });
    step(QStringLiteral("Bill wise adjustments"), [this] { ChkBWAdj(pg, lblinfo); });
    step(QStringLiteral("Last year bill wise adjustments"), [this] { UpdBWAdjLastYear(pg); });
    step(QStringLiteral("Cost centres and godowns"), [this] { UpdCostGdnIds(); });
    step(QStringLiteral("Tax types of lines"), [this] { UpdPrdExt5(); });
    // The result is grouped by origin, not by step: layout lines, then thrown errors, then what
    // the repairs reported. An error thrown by the last step therefore stands before a line
    // reported by the first.
    return failures + m_failures;
}

namespace {

// Read afresh from the context at each call, so a repair works with the ids that are current when
// it starts.
RepairScope workingScope()
{
    const Context& c = ctx();
    return {c.gNewId, c.gYearId, c.gLocId, c.gUserId};
}

} // namespace

void frmUpDatPhrm::UpdBatchNos() { m_failures << repairBatchNos(*ctx().gCnYear); }

void frmUpDatPhrm::UpdatePrdEntEntry(QProgressBar* bar)
{
    const Context& c = ctx();
    // A null bar is allowed and skips only this preparation; the rebuild still runs.
    if (bar) {
        bar->setMinimum(0);
        bar->setValue(0);
        bar->setVisible(true);
    }
    const services::batches::RebuildResult res = services::batches::rebuildMovements(
        *c.gCnYear, c.gCnMst.get(), {c.gNewId, c.gYearId, c.gLocId, c.gFinYrFrom}, progressOn(bar));
    // Shown once the rebuild is committed.
    for (const ErrInfo& e : res.lookupFailures)
        showFldValError(e);
    // Lookup failures were only shown above; just these failures reach the closing message.
    m_failures << res.failures;
}

void frmUpDatPhrm::DelEmptyDocs() { m_failures << repairEmptyDocs(*ctx().gCnYear); }
// No result is taken from this repair, so it can add to the report only by throwing, which
// runUpdate turns into a line. UpdPrdExt5 works the same way.
void frmUpDatPhrm::UpdKindNumbers() { repairKindNumbers(*ctx().gCnYear); }
void frmUpDatPhrm::DelDupOpStkBatch() { m_failures << repairDupOpStkBatch(*ctx().gCnYear, workingScope()); }
void frmUpDatPhrm::UpdDefaultAccounts() { m_failures << repairDefaultAccounts(*ctx().gCnMst, workingScope()); }

void frmUpDatPhrm::ChkBWAdj(QProgressBar* bar, QLabel* label)
{
    m_failures << checkBillWise(*ctx().gCnYear, bwScope(), bwProgressOn(bar, label));
}

void frmUpDatPhrm::UpdBWAdjLastYear(QProgressBar* bar)
{
    // Progress goes to the bar alone; unlike ChkBWAdj, no label is passed.
    const LastYearResult res = removeLastYearItems(*ctx().gCnYear, bwScope(), bwProgressOn(bar, nullptr));
    m_failures << res.failures;
    // Shown in the middle of the run, before the cost centre step, and whether or not failures
    // were added.
    ui::MsgBox(res.message(), ui::vbInformation, QStringLiteral("Information message"));
}

void frmUpDatPhrm::UpdCostGdnIds() { m_failures << repairCostGdnIds(*ctx().gCnYear); }
void frmUpDatPhrm::UpdPrdExt5() { repairPrdExt5(*ctx().gCnYear); }

} // namespace vv::utilities
