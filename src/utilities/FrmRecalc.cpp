/*
 * Recalculates the ticked document classes one after another in a fixed order, then posts the
 * pattis if they are ticked. Each class runs in a maintenance run of its own, with one bar for the
 * run and another for the phases within it. A class that succeeds has its box unticked and
 * disabled; one that fails ends the whole click and keeps its tick, so the next click takes up
 * where this one stopped. The closing message depends on whether at least one step found a record.
 */
#include "utilities/FrmRecalc.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/maintenance/recalc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("FrmRecalc"), [](QWidget* parent) { return new FrmRecalc(parent); });

// Returns the widget in its own type, so a new widget can be placed and stored in one expression.
// Positions count from the widget's parent: the check boxes are placed within Frame1, not the
// window.
template <class W>
W* place(W* w, int left, int top, int width, int height, const char* name)
{
    using ui::twipsToPixels;
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Shows progress, or clears and hides the bar when the maximum is 0 or less. For example, 3 of 10
// draws 30%, while 0 of 0 hides it.
void bar(QProgressBar* b, int value, int maximum)
{
    if (maximum <= 0) {
        // Set to 1 rather than 0, as Qt treats a range of 0 to 0 as a busy indicator.
        b->setMaximum(1);
        b->setValue(0);
        b->hide();
        return;
    }
    b->show();
    // The maximum goes first: QProgressBar ignores a value outside its range, so 8 of 10 would be
    // lost while the maximum was still 1.
    b->setMaximum(maximum);
    b->setValue(value);
    b->repaint();
}

void showRecalcError(const maintenance::RecalcError& e)
{
    const QString cr = QStringLiteral("\r");
    QString text = QStringLiteral("Vantrel library detected following error.") + cr + cr + QString::number(e.info.number)
                   + QStringLiteral(" ") + e.info.description + cr + cr;
    if (!e.document.isEmpty())
        text += QStringLiteral("Document ") + e.document + cr + cr;
    ui::MsgBox(text + supportRequest(), ui::vbCritical, QStringLiteral("Vantrel internal error (Recalc I.M.R)"));
}
} // namespace

FrmRecalc::FrmRecalc(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("FrmRecalc"));
    setWindowTitle(QStringLiteral("Recalculate Utility"));
    setGeometry(twipsToPixels(2500), twipsToPixels(2000), twipsToPixels(5505), twipsToPixels(5265));
    Frame1 = place(new QGroupBox(QStringLiteral("Transaction"), this), 240, 120, 5000, 2640, "Frame1");
    auto box = [&](const char* caption, int left, int top, const char* name) {
        return place(new QCheckBox(QString::fromLatin1(caption), Frame1), left, top, 2300, 315, name);
    };
    ChkSales = box("&Sales", 240, 360, "ChkSales");
    ChkSalRet = box("Sa&le Return", 240, 780, "ChkSalRet");
    ChkPur = box("&Purchase", 240, 1200, "ChkPur");
    ChkPurRet = box("Purchase &Return", 240, 1620, "ChkPurRet");
    chkPatti = box("&Patti", 240, 2040, "chkPatti");
    chkSalEx = box("&Sales Excise Mfg", 2580, 360, "chkSalEx");
    chkSalExTrd = box("&Sales Excise Trading", 2580, 780, "chkSalExTrd");
    ChkPurExc = box("Purchase &Excise", 2580, 1200, "ChkPurExc");
    ChkDc = box("&DC", 2580, 1620, "ChkDc");
    ChkGRN = box("&GRN", 2580, 2040, "ChkGRN");
    ChkDc->setEnabled(false);
    ChkGRN->setEnabled(false);
    ProgressBar1 = place(new QProgressBar(this), 240, 2940, 5000, 255, "ProgressBar1");
    ProgressBar2 = place(new QProgressBar(this), 240, 3300, 5000, 255, "ProgressBar2");
    for (QProgressBar* b : {ProgressBar1, ProgressBar2})
        bar(b, 0, 0);
    CmdReCalc = place(new QPushButton(QStringLiteral("Re&calculate"), this), 1440, 4260, 1500, 405, "CmdReCalc");
    cmdClose = place(new QPushButton(QStringLiteral("C&lose"), this), 3060, 4260, 1500, 405, "cmdClose");
    // Captions keep their whole text.
    for (QCheckBox* b : Frame1->findChildren<QCheckBox*>())
        if (b->sizeHint().width() > b->width())
            b->resize(b->sizeHint().width(), b->height());
    // Ten widgets give nine links, each from one widget to the next: down the left column, then
    // the right one, then the buttons. This is the order of the keys, not the order in which the
    // classes run.
    QWidget* order[] = {ChkSales, ChkSalRet, ChkPur, ChkPurRet, chkPatti, chkSalEx, chkSalExTrd, ChkPurExc, CmdReCalc, cmdClose};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    cmdClose->setShortcut(Qt::Key_Escape);
    connect(CmdReCalc, &QPushButton::clicked, this, [this] { CmdReCalc_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

void FrmRecalc::CmdReCalc_Click()
{
    if (!ChkLockedYear())
        return;
    // Shared by every step of this click: once a step has counted a record it stays true.
    bool found = false;
    maintenance::RunView view;
    view.bar = [this](int value, int maximum) { bar(ProgressBar1, value, maximum); };
    view.input = [this](bool on) { setEnabled(on); };
    maintenance::RecalcProgress progress;
    progress.phase = [this](int value, int maximum) { bar(ProgressBar2, value, maximum); };
    // One class: its options' messages, its step, its box done. False when it failed.
    auto runClass = [&](maintenance::RecalcClass c, QCheckBox* box) {
        try {
            // Loaded afresh for each class, so its messages appear once per ticked class. They are
            // shown before the run is created.
            const maintenance::RecalcSetup setup = maintenance::loadRecalcSetup();
            for (const maintenance::RecalcMessage& m : setup.messages)
                ui::MsgBox(m.text, m.buttons, m.title);
            int n = 0;
            {
                // The inner block destroys the run before the bar and the box are reset; the count
                // is declared outside so that it survives.
                maintenance::MaintenanceRun run(view);
                n = maintenance::recalcClass(maintenance::recalcKinds(c), maintenance::recalcMarkKind(c), setup, run,
                                             progress);
            }
            found = found || n > 0;
        } catch (const maintenance::RecalcError& e) {
            // The box is left as it is, so the class can be tried again, while classes finished
            // earlier in the click stay disabled.
            bar(ProgressBar1, 0, 0);
            showRecalcError(e);
            return false;
        } catch (...) {
            // Other exceptions are wrapped without a document, so the same message appears minus
            // its "Document" line.
            showRecalcError(maintenance::RecalcError(currentErrInfo(), QString()));
            return false;
        }
        bar(ProgressBar1, 0, 0);
        box->setChecked(false);
        // Nothing in this window enables the box again, so a finished class cannot be run twice
        // until the window is created anew.
        box->setEnabled(false);
        return true;
    };
    // Gives true without asking when Purchase is not ticked. It is called after Sales and again
    // after Sales Return, and a No ends the whole click, including the later classes, the pattis
    // and the closing message.
    auto purchaseNext = [&] {
        if (!ChkPur->isChecked())
            return true;
        return ui::MsgBox(QStringLiteral("Sales Recalulation is Complited.") + QStringLiteral("\r")
                              + QStringLiteral("Are you want to continue Purchase Recalulation?"),
                          ui::vbYesNo + ui::vbQuestion)
               == ui::vbYes;
    };
    using maintenance::RecalcClass;
    if (ChkSales->isChecked()) {
        if (!runClass(RecalcClass::Sales, ChkSales) || !purchaseNext())
            return;
    }
    if (ChkSalRet->isChecked()) {
        if (!runClass(RecalcClass::SalesReturn, ChkSalRet) || !purchaseNext())
            return;
    }
    // The array order is the running order: Purchase comes first and Purchase Return last,
    // wherever their boxes stand. The first failure stops the rest.
    const std::pair<RecalcClass, QCheckBox*> rest[] = {{RecalcClass::Purchase, ChkPur},
                                                       {RecalcClass::SalesExciseMfg, chkSalEx},
                                                       {RecalcClass::SalesExciseTrading, chkSalExTrd},
                                                       {RecalcClass::PurchaseExcise, ChkPurExc},
                                                       {RecalcClass::PurchaseReturn, ChkPurRet}};
    for (const auto& [c, box] : rest)
        if (box->isChecked() && !runClass(c, box))
            return;
    // Pattis have no class and need no setup, so they do not go through runClass, but a success
    // likewise clears the bar and retires the box.
    if (chkPatti->isChecked()) {
        try {
            int n = 0;
            {
                maintenance::MaintenanceRun run(view);
                n = maintenance::postPattis(run);
            }
            found = found || n > 0;
        } catch (const maintenance::RecalcError& e) {
            bar(ProgressBar1, 0, 0);
            showRecalcError(e);
            return;
        }
        bar(ProgressBar1, 0, 0);
        chkPatti->setChecked(false);
        chkPatti->setEnabled(false);
    }
    // Reached only when no step failed and no question was answered No. Counts of 0 for Sales and
    // 12 for Purchase report success; zeros throughout, or no box ticked, report no record.
    ui::MsgBox(found ? QStringLiteral("Recalculation done successfully.")
                     : QStringLiteral("There is no record for Recalculation"),
               ui::vbInformation);
}

} // namespace vv::utilities
