/*
 * Carries account balances, product stock and unadjusted bills into the next year, as ticked. The
 * constructor fits the rates frame around captions whose width depends on the font. The update
 * handler gathers the boxes and the rate into one set of choices, fetches the cost centres if
 * balances are wanted, and then opens the run that carries everything over. The status label and
 * the bar are visible only while it works.
 */
#include "utilities/frmUpBalStk.h"

#include "app/windowregistry.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/yearend/yearend.h"
#include "utilities/ratebybox.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmUpBalStk"), [](QWidget* parent) { return new frmUpBalStk(parent); });

// Returns the widget under its own type, so creating, placing and assigning to a typed member fit
// in one expression.
template <class W>
W* place(W* w, int left, int top, int width, int height, const char* name)
{
    using ui::twipsToPixels;
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
} // namespace

frmUpBalStk::frmUpBalStk(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmUpBalStk"));
    setWindowTitle(QStringLiteral("Update Next Year Balances"));
    setGeometry(twipsToPixels(1000), twipsToPixels(1500), twipsToPixels(7095), twipsToPixels(3105));
    chActBal = place(new QCheckBox(QStringLiteral("Update Account Balances"), this), 420, 270, 2355, 345, "chActBal");
    chPrdStk = place(new QCheckBox(QStringLiteral("Update Product Stock"), this), 420, 660, 2355, 345, "chPrdStk");
    chAgA = place(new QCheckBox(QStringLiteral("Update Unadjusted Amount"), this), 420, 1050, 2355, 345, "chAgA");
    cmdUpdate = place(new QPushButton(QStringLiteral("&Update"), this), 420, 1470, 1155, 405, "cmdUpdate");
    cmdClose = place(new QPushButton(QStringLiteral("C&lose"), this), 1620, 1470, 1155, 405, "cmdClose");
    lblMessage = place(new QLabel(QStringLiteral("lblMessage"), this), 450, 1950, 2700, 195, "lblMessage");
    lblMessage->hide();
    PrgBar = place(new QProgressBar(this), 240, 2220, 6480, 315, "PrgBar");
    PrgBar->setMaximum(100);
    PrgBar->hide();
    FrVal = new RateByBox(this);
    FrVal->setGeometry(twipsToPixels(3150), twipsToPixels(180), twipsToPixels(3525), twipsToPixels(1935));
    // Captions keep their whole text; the rates frame moves right of them.
    int right = 0;
    // Widens each box to its caption where needed and keeps the rightmost edge. In Qt, right() is
    // x + width - 1: a box at 28 that is 200 wide ends at 227.
    for (QCheckBox* b : {chActBal, chPrdStk, chAgA}) {
        if (b->sizeHint().width() > b->width())
            b->resize(b->sizeHint().width(), b->height());
        right = std::max(right, b->geometry().right());
    }
    // The frame moves only if the boxes come too close: with an edge at 227 a frame at 210 goes to
    // 243, one at 260 stays.
    FrVal->move(std::max(FrVal->x(), right + 16), FrVal->y());
    // Measured after the move, so the window grows with the frame; it never becomes narrower than
    // set above.
    resize(std::max(width(), FrVal->geometry().right() + 16), height());
    QWidget* order[] = {chActBal, chPrdStk, chAgA, cmdUpdate, cmdClose, FrVal->option(0), FrVal->option(1),
                        FrVal->option(2), FrVal->option(3), FrVal->option(4)};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    cmdClose->setShortcut(Qt::Key_Escape);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

void frmUpBalStk::cmdUpdate_Click()
{
    try {
        const auto next = yearend::nextYear();
        if (!next)
            return;
        // The boxes and the rate are read once here, before any work starts, and the run uses this
        // copy.
        yearend::Carries carries;
        carries.balances = chActBal->isChecked();
        carries.stock = chPrdStk->isChecked();
        carries.bills = chAgA->isChecked();
        carries.rate = FrVal->rate();
        lblMessage->show();
        // Told under the balances' caption, before the run takes its lock.
        std::vector<qint64> costs;
        if (carries.balances) {
            lblMessage->setText(QStringLiteral("Updating Account Balances ..."));
            PrgBar->setValue(0);
            lblMessage->repaint();
            costs = yearend::costCentres();
            // Only a notice: the handler goes on with the empty list, so ticked stock and bills
            // are still passed to the run.
            if (costs.empty())
                ui::MsgBox(QStringLiteral("There is no any cost centre defined, account balances will not be updated."),
                           ui::vbInformation, QStringLiteral("Informative message"));
        }
        maintenance::RunView view;
        view.status = [this](const QString& text) {
            // An empty text keeps the previous caption on the label.
            if (text.isEmpty())
                return;
            lblMessage->setText(text);
            lblMessage->repaint();
        };
        view.bar = [this](int value, int maximum) {
            PrgBar->show();
            // At least 1, because a maximum of 0 would turn the bar into Qt's busy animation.
            PrgBar->setMaximum(std::max(maximum, 1));
            PrgBar->setValue(value);
            PrgBar->repaint();
        };
        // Blocks the whole window during the run, so Update cannot be clicked a second time.
        view.input = [this](bool on) { setEnabled(on); };
        {
            // The inner block ends the run's lifetime before the label and the bar are hidden
            // below.
            maintenance::MaintenanceRun run(view);
            yearend::carryAgain(*next, carries, costs, run);
        }
    } catch (...) {
        // The details are taken first, then the progress widgets are hidden, so the error message
        // stands alone.
        const ErrInfo e = currentErrInfo();
        lblMessage->hide();
        PrgBar->hide();
        showStepError(QStringLiteral("Updating next year"), e);
        return;
    }
    // Success shows no message of its own; the window stays open with its ticks, ready for another
    // update.
    lblMessage->hide();
    PrgBar->hide();
}

} // namespace vv::utilities
