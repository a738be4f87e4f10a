/*
 * Runs the unit recalculation for the open company and year as a single maintenance step. The run
 * is given two callbacks, one that moves the progress bar and one that enables or disables the
 * window. Success ends quietly with the bar hidden, while a failure also shows the error.
 */
#include "utilities/FrmRPUC.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/place.h"
#include "services/maintenance/unitrecalc.h"

#include <QProgressBar>
#include <QPushButton>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("FrmRPUC"), [](QWidget* parent) { return new FrmRPUC(parent); });
} // namespace

FrmRPUC::FrmRPUC(QWidget* parent) : QWidget(parent)
{
    using ui::placeTwips;
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("FrmRPUC"));
    setWindowTitle(QStringLiteral("Reprocess Unit Conversion"));
    setGeometry(twipsToPixels(3000), twipsToPixels(1500), twipsToPixels(4740), twipsToPixels(3600));
    PrgBar = placeTwips(new QProgressBar(this), 240, 1200, 4140, 315, "PrgBar");
    PrgBar->hide();
    CmdOk = placeTwips(new QPushButton(QStringLiteral("&ReProcess"), this), 960, 2280, 1335, 405, "CmdOk");
    CmdCancel = placeTwips(new QPushButton(QStringLiteral("&Cancel"), this), 2445, 2280, 1335, 405, "CmdCancel");
    setTabOrder(CmdOk, CmdCancel);
    CmdCancel->setShortcut(Qt::Key_Escape);
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

void FrmRPUC::CmdOk_Click()
{
    // A refusal returns before the bar is shown or a run begins.
    if (!ChkLockedYear())
        return;
    const Context& c = ctx();
    PrgBar->setValue(0);
    PrgBar->show();
    maintenance::RunView view;
    view.bar = [this](int value, int maximum) {
        // A maximum of 0 is raised to 1, since Qt would draw a range of 0 to 0 as a busy
        // indicator.
        PrgBar->setMaximum(std::max(maximum, 1));
        PrgBar->setValue(value);
        PrgBar->repaint();
    };
    view.input = [this](bool on) { setEnabled(on); };
    try {
        // The run lives inside the try block, so it is already destroyed when the handler resets
        // the bar and shows the error. The view is declared outside and outlives it.
        maintenance::MaintenanceRun run(view);
        run.step(QStringLiteral("units"), QString(), *c.gCnYear, [&](maintenance::MaintenanceStep& step) {
            maintenance::recalcUnits(step, *c.gCnMst, {c.gNewId, c.gYearId});
        });
    } catch (...) {
        // Rolled back: every figure as it was.
        const ErrInfo e = currentErrInfo();
        PrgBar->setValue(0);
        PrgBar->hide();
        showStepError(QStringLiteral("Reprocess Unit Conversion"), e);
        return;
    }
    PrgBar->setValue(0);
    PrgBar->hide();
}

} // namespace vv::utilities
