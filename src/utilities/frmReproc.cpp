/*
 * Lets the clerk clear or rebuild the postings of sales invoices and purchase bills between two
 * dates, or rebuild the batch movements. Both handlers test the period lock first, copy the ticked
 * boxes and dates into plain values, and hand them to the maintenance service inside a run that
 * reports back through the view made by viewOf. Exceptions end in one error message per handler.
 * Outcome messages wait until the run object is gone, so no dialog about the result appears while
 * it is still open.
 */
#include "utilities/frmReproc.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/place.h"
#include "services/maintenance/reprocess.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace vv::utilities {

namespace {
// Constructed with the static objects of the program; it gives the registry the window's name and
// a factory that makes a new window for a given parent.
const app::RegisterWindow registration(QStringLiteral("frmReproc"), [](QWidget* parent) { return new frmReproc(parent); });

// Serves both as text and as title, in the reset and in the reprocess handler.
const QString kSelectDocument = QStringLiteral("Please select document option");
} // namespace

frmReproc::frmReproc(QWidget* parent) : QWidget(parent)
{
    using ui::placeTwips;
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmReproc"));
    setWindowTitle(QStringLiteral("Reprocess Entries"));
    setGeometry(twipsToPixels(2500), twipsToPixels(300), twipsToPixels(6675), twipsToPixels(4965));
    Label1 = placeTwips(new QLabel(QStringLiteral("From"), this), 240, 300, 600, 285, "Label1");
    DTPFrDt = placeTwips(new ui::DatePicker(this), 900, 240, 1800, 345, "DTPFrDt");
    Label2 = placeTwips(new QLabel(QStringLiteral("To"), this), 3000, 300, 400, 285, "Label2");
    DTPToDt = placeTwips(new ui::DatePicker(this), 3480, 240, 1800, 345, "DTPToDt");
    Frame1 = placeTwips(new QGroupBox(QStringLiteral("Entries"), this), 240, 780, 6120, 1500, "Frame1");
    chkSalPhrm = placeTwips(new QCheckBox(QStringLiteral("Sales invoice Vevare"), Frame1), 240, 330, 2700, 300, "chkSalPhrm");
    chkPurPhrm = placeTwips(new QCheckBox(QStringLiteral("Purchase Bill Vevare"), Frame1), 3120, 330, 2700, 300, "chkPurPhrm");
    chkRepBatch = placeTwips(new QCheckBox(QStringLiteral("Reprocess Batch Wise Stock"), Frame1), 240, 870, 3600, 300,
                             "chkRepBatch");
    for (QCheckBox* b : {chkSalPhrm, chkPurPhrm, chkRepBatch})
        ui::keepCaption(b);
    lblInfo = placeTwips(new QLabel(QString(), this), 240, 2460, 6120, 285, "lblInfo");
    pg = placeTwips(new QProgressBar(this), 240, 2820, 6120, 315, "pg");
    pg->setValue(0);
    cmdReset = placeTwips(new QPushButton(QStringLiteral("&Reset Data"), this), 1140, 3540, 1400, 405, "cmdReset");
    cmdProc = placeTwips(new QPushButton(QStringLiteral("Re&process"), this), 2640, 3540, 1400, 405, "cmdProc");
    cmdClose = placeTwips(new QPushButton(QStringLiteral("C&lose"), this), 4140, 3540, 1400, 405, "cmdClose");

    const Context& c = ctx();
    // The range starts at the first day of the financial year, while the end is today's date
    // passed through FitDtInRange with both ends of that year.
    DTPFrDt->setValue(c.gFinYrFrom);
    DTPToDt->setValue(FitDtInRange(c.gFinYrFrom, c.gFinYrTo, QDate::currentDate()));

    QWidget* order[] = {DTPFrDt, DTPToDt, chkSalPhrm, chkPurPhrm, chkRepBatch, cmdReset, cmdProc, cmdClose};
    // setTabOrder links two widgets at a time, so the loop starts at 1 and joins each widget to
    // the one before it: eight widgets give seven links.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Escape acts as a click on Close and so takes the same path to close().
    cmdClose->setShortcut(Qt::Key_Escape);
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdProc, &QPushButton::clicked, this, [this] { cmdProc_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

// The batch box is left out on purpose: a reset needs one of these two kinds, while a reprocess
// also accepts the batch box alone and tests it separately.
bool frmReproc::anyKind() const { return chkSalPhrm->isChecked() || chkPurPhrm->isChecked(); }

namespace {

// The callbacks keep the bare pointers they are given, so the view must not be used after the
// window is gone. The handlers meet this by building it as a temporary for a run local to them.
maintenance::RunView viewOf(QWidget* w, QProgressBar* pg)
{
    maintenance::RunView view;
    view.bar = [pg](int value, int maximum) {
        pg->setMinimum(0);
        // A QProgressBar whose minimum and maximum are both 0 shows a busy animation. Raising a
        // maximum of 0 to 1 keeps an empty job as a plain bar at 0 of 1.
        pg->setMaximum(std::max(maximum, 1));
        pg->setValue(value);
        // Painted at once, because a handler that is still working does not return to the event
        // loop, where an ordinary update would be drawn.
        pg->repaint();
    };
    // Disabling the window also disables its children, so neither the buttons nor Escape on Close
    // can act until input is switched on again.
    view.input = [w](bool on) { w->setEnabled(on); };
    return view;
}

} // namespace

void frmReproc::cmdReset_Click()
{
    if (!ChkLockedPeriod(ctx().gUserId, DTPFrDt->value(), DTPToDt->value()))
        return;
    if (!anyKind()) {
        ui::MsgBox(kSelectDocument, ui::vbInformation, kSelectDocument);
        return;
    }
    maintenance::ReprocessKinds kinds{chkSalPhrm->isChecked(), chkPurPhrm->isChecked()};
    const maintenance::ReprocessRange range{DTPFrDt->value(), DTPToDt->value()};
    try {
        // Read inside the try block, so a failure here is reported in the same way as a failure of
        // the reset itself.
        const maintenance::ReprocessScope s = maintenance::reprocessScope();
        // Local to the try block: when something throws, the run is destroyed before the handler
        // below shows its message.
        maintenance::MaintenanceRun run(viewOf(this, pg));
        run.step(QStringLiteral("reset"), QString(), *ctx().gCnYear,
                 [&](maintenance::MaintenanceStep& step) { maintenance::resetPostings(step, s, range, kinds); });
    } catch (...) {
        // catch (...) gives no exception object to inspect, so the number and text come from
        // currentErrInfo(), called while the exception is still being handled.
        showStepError(QStringLiteral("Reset Data"), currentErrInfo());
        return;
    }
    ui::MsgBox(QStringLiteral("Data has been reset successfully."), ui::vbInformation, QStringLiteral("Reset successfull"));
}

// The checks go in this order: lock, confirmation, selection, dates. A clerk who ticked nothing
// therefore answers the question first and is told about the selection afterwards.
void frmReproc::cmdProc_Click()
{
    // The batch movements are rebuilt over the whole year.
    if (chkRepBatch->isChecked() ? !ChkLockedYear()
                                 : !ChkLockedPeriod(ctx().gUserId, DTPFrDt->value(), DTPToDt->value()))
        return;
    // The second button, No, is the default, so pressing Enter does not start the run; any answer
    // other than Yes leaves the data untouched.
    if (ui::MsgBox(QStringLiteral("This will start reprocessing of transactions as you selected. This may take some "
                                  "time depending on the volume of data. You shold take back up before proceding.")
                       + QStringLiteral("\n\n") + QStringLiteral("Are you sure you want to start process?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, QStringLiteral("Confirmation question"))
        != ui::vbYes)
        return;
    const bool batchWise = chkRepBatch->isChecked();
    if (!anyKind() && !batchWise) {
        ui::MsgBox(QStringLiteral("Please select at least one transaction type."), ui::vbInformation,
                   QStringLiteral("Transaction not selected"));
        return;
    }
    const maintenance::ReprocessRange range{DTPFrDt->value(), DTPToDt->value()};
    // Equal dates pass and mean a single day. The test also applies when only the batch box is
    // ticked.
    if (range.to < range.from) {
        ui::MsgBox(QStringLiteral("To date should be either more than or equal to from date."), ui::vbInformation,
                   QStringLiteral("Date are wrong"));
        return;
    }
    // Reached without a kind only when the batch box is ticked. The message does not stop the
    // handler, which goes on with both kinds false.
    if (!anyKind())
        ui::MsgBox(kSelectDocument, ui::vbInformation, kSelectDocument);
    const maintenance::ReprocessKinds kinds{chkSalPhrm->isChecked(), chkPurPhrm->isChecked()};
    // Declared outside the try block so that the messages below can read it after the run has been
    // destroyed.
    maintenance::ReprocessResult done;
    try {
        maintenance::MaintenanceRun run(viewOf(this, pg));
        done = maintenance::reprocess(range, kinds, batchWise, run, [this](const QString& name) {
            lblInfo->setText(name);
            lblInfo->repaint();
        });
    } catch (...) {
        // Nothing of the run stays: the year is as it was.
        showStepError(QStringLiteral("Reprocess transactions"), currentErrInfo());
        return;
    }
    // The messages of the run, once it is committed.
    if (done.reset)
        ui::MsgBox(QStringLiteral("Data has been reset successfully."), ui::vbInformation,
                   QStringLiteral("Reset successfull"));
    // A batch rebuild ends the handler here with the window open; the number of documents is not
    // looked at in that case.
    if (done.batches) {
        ui::MsgBox(QStringLiteral("Batch wise stock reporcess completed successfully"), ui::vbInformation,
                   QStringLiteral("Information message"));
        return;
    }
    // With no document found the window stays open, so other dates or boxes can be tried at once.
    if (done.documents <= 0) {
        ui::MsgBox(QStringLiteral("Not found any transaction from your selected options."), ui::vbInformation,
                   QStringLiteral("Not found any transaction"));
        return;
    }
    ui::MsgBox(QStringLiteral("Reprocess of data completed."), ui::vbInformation, QStringLiteral("Reprocess completed."));
    // Of all the outcomes, only a rebuild that found documents closes the window.
    close();
}

} // namespace vv::utilities
