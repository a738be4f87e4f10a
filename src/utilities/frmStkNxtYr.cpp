/*
 * Starts the transfer of batch stock into the following year and shows its progress. The handler
 * looks up the next year, fills a view with callbacks for the status line and the bar, and passes
 * the chosen rate and the run to the year-end service. What comes back is a result holding
 * problems that did not stop the transfer; they are shown one by one at the end, whereas an
 * exception skips them and shows a single message.
 */
#include "utilities/frmStkNxtYr.h"

#include "app/windowregistry.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/place.h"
#include "services/yearend/batchcarry.h"
#include "utilities/ratebybox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmStkNxtYr"), [](QWidget* parent) { return new frmStkNxtYr(parent); });
} // namespace

frmStkNxtYr::frmStkNxtYr(QWidget* parent) : QWidget(parent)
{
    using ui::placeTwips;
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmStkNxtYr"));
    setWindowTitle(QStringLiteral("Transfer Stock Next Year"));
    setGeometry(twipsToPixels(3000), twipsToPixels(1500), twipsToPixels(4485), twipsToPixels(3885));
    lblUpBal = placeTwips(new QLabel(QStringLiteral("Update Stock Balance Next Year"), this), 180, 60, 2955, 240, "lblUpBal");
    // Works on a copy of the label's font, so only this heading turns bold.
    QFont heading = lblUpBal->font();
    heading.setBold(true);
    lblUpBal->setFont(heading);
    ui::keepCaption(lblUpBal);
    FrVal = new RateByBox(this);
    FrVal->setGeometry(twipsToPixels(180), twipsToPixels(360), twipsToPixels(3825), twipsToPixels(1935));
    cmdUpdate = placeTwips(new QPushButton(QStringLiteral("&Update"), this), 1012, 2400, 1155, 405, "cmdUpdate");
    cmdClose = placeTwips(new QPushButton(QStringLiteral("C&lose"), this), 2212, 2400, 1155, 405, "cmdClose");
    lblMessage = placeTwips(new QLabel(QStringLiteral("lblMessage"), this), 315, 2850, 795, 195, "lblMessage");
    lblMessage->hide();
    PrgBar = placeTwips(new QProgressBar(this), 105, 3090, 4140, 315, "PrgBar");
    PrgBar->hide();
    QWidget* order[] = {FrVal->option(0), FrVal->option(1), FrVal->option(2), FrVal->option(3), FrVal->option(4),
                        cmdUpdate, cmdClose};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    cmdClose->setShortcut(Qt::Key_Escape);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

void frmStkNxtYr::cmdUpdate_Click()
{
    // Lives outside the try block because its lists are read after the run has ended.
    yearend::BatchTransfer done;
    try {
        // Without a next year the handler leaves before the status label or the bar is shown.
        const auto next = yearend::nextYear();
        if (!next)
            return;
        lblMessage->show();
        maintenance::RunView view;
        view.status = [this](const QString& text) {
            // An empty text leaves the last status standing.
            if (text.isEmpty())
                return;
            lblMessage->setText(text);
            // The status line keeps its whole text.
            lblMessage->resize(std::max(lblMessage->width(), lblMessage->sizeHint().width()), lblMessage->height());
            lblMessage->repaint();
        };
        // The bar appears with the first report. A maximum of 0 is raised to 1, since a range of 0
        // to 0 would show Qt's busy animation.
        view.bar = [this](int value, int maximum) {
            PrgBar->show();
            PrgBar->setMaximum(std::max(maximum, 1));
            PrgBar->setValue(value);
            PrgBar->repaint();
        };
        // Clears the value left by an earlier transfer in the same window.
        PrgBar->setValue(0);
        maintenance::MaintenanceRun run(view);
        done = yearend::transferBatches(*next, FrVal->rate(), run);
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        // Hidden before the message, so no half-filled bar stands behind the dialog.
        PrgBar->hide();
        ui::MsgBox(QStringLiteral("Updating ") + QString::number(e.number) + QStringLiteral(" ") + e.description,
                   ui::vbInformation, QStringLiteral("Information message"));
        return;
    }
    // Reached only when no exception was thrown.
    PrgBar->hide();
    // The completion's failed look-ups and lines, shown once everything is committed.
    for (const ErrInfo& e : done.lookupFailures)
        showFldValError(e);
    for (const QString& f : done.failures)
        ui::MsgBox(f, ui::vbInformation, QStringLiteral("Information Message"));
}

} // namespace vv::utilities
