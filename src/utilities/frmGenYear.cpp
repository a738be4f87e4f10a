/*
 * Builds the window that generates the next or previous financial year, and runs the generation.
 * The option handlers keep dependent controls in step, and showPeriod() displays the period that
 * cmdGenerate_Click() will work out again from the same controls. Generating goes through a fixed
 * order: check the year, move unfinished files aside, plan, ask about an existing file, gather the
 * carries, then run yearend::generateYear() inside a MaintenanceRun. Status lines and the bar are
 * fed by callbacks in a RunView. The first showEvent() sets the starting choice, so the next
 * period's label is empty until then.
 */
#include "utilities/frmGenYear.h"

#include "app/unfinished.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/yearend/yearend.h"
#include "utilities/ratebybox.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmGenYear"), [](QWidget* parent) { return new frmGenYear(parent); });

template <class W>
W* place(W* w, int left, int top, int width, int height, const char* name)
{
    using ui::twipsToPixels;
    w->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
// A caption wider than its twips place keeps its whole text; a frame grows
// round what it holds.
void fitCaptions(QWidget* w)
{
    // The search goes through all levels, so captions inside the frames are fitted as well. Widths
    // only grow; the list and the progress bar keep their places.
    for (QWidget* c : w->findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(c) || qobject_cast<QLabel*>(c) || qobject_cast<QDateEdit*>(c))
            if (c->sizeHint().width() > c->width())
                c->resize(c->sizeHint().width(), c->height());
    }
}

void growFrame(QWidget* frame)
{
    // Starting from the present width means the frame never shrinks. Only direct children count,
    // since their positions are relative to this frame. A child at x 18 and 220 wide ends at pixel
    // 237, so a frame of 215 grows to 249.
    int right = frame->width();
    for (QWidget* c : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        right = std::max(right, c->geometry().right() + 12);
    frame->resize(right, frame->height());
}
} // namespace

frmGenYear::frmGenYear(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmGenYear"));
    setWindowTitle(QStringLiteral("Generate Year"));
    setGeometry(twipsToPixels(2000), twipsToPixels(1000), twipsToPixels(7395), twipsToPixels(5745));
    const Context& c = ctx();

    place(new QLabel(QStringLiteral("Company Name :"), this), 480, 180, 1215, 195, "Label1_0");
    place(new QLabel(QStringLiteral("Current Period :"), this), 480, 480, 1215, 195, "Label1_1");
    place(new QLabel(QStringLiteral("Next Period :"), this), 480, 780, 1215, 195, "Label1_2");
    lblCompName = place(new QLabel(QStringLiteral(" ") + c.gCompName, this), 1740, 180, 5235, 255, "lblCompName");
    lblCurDate = place(new QLabel(yearend::periodCaption({c.gFinYrFrom, c.gFinYrTo}), this), 1740, 480, 5235, 255,
                       "lblCurDate");
    // Left without text here; showPeriod() fills it.
    lblNextDate = place(new QLabel(this), 1740, 780, 5235, 255, "lblNextDate");

    auto* Frame1 = place(new QGroupBox(QStringLiteral("Select Option"), this), 330, 1140, 3225, 1935, "Frame1");
    optYear[0] = place(new QRadioButton(QStringLiteral("Generate Next Financial Year"), Frame1), 270, 240, 2775, 315, "optYear_0");
    optYear[1] = place(new QRadioButton(QStringLiteral("Generate Previous Financial Year"), Frame1), 270, 540, 2775, 315,
                       "optYear_1");
    ChOvrWrt = place(new QCheckBox(QStringLiteral("Overwrite Existing Data"), Frame1), 270, 930, 2595, 255, "ChOvrWrt");
    ChClD = place(new QCheckBox(QStringLiteral("Close on Date"), Frame1), 270, 1260, 1875, 225, "ChClD");
    DTPClDate = place(new ui::DatePicker(Frame1), 540, 1530, 1700, 315, "DTPClDate");
    // The closing date may run from the day after this year ends to one year after its end. For a
    // year ending on 31 March that is 1 April to the following 31 March, and the last day is the
    // starting value.
    DTPClDate->setDateRange(c.gFinYrTo.addDays(1), c.gFinYrTo.addYears(1));
    DTPClDate->setValue(c.gFinYrTo.addYears(1));
    DTPClDate->setEnabled(false);

    auto* Frame2 = place(new QGroupBox(QStringLiteral("Carry Balances / Stock"), this), 330, 3210, 3225, 1305, "Frame2");
    chActBal = place(new QCheckBox(QStringLiteral("Carry Account Balances"), Frame2), 180, 210, 2175, 345, "chActBal");
    chPrdStk = place(new QCheckBox(QStringLiteral("Carry Product Stock"), Frame2), 180, 540, 2175, 345, "chPrdStk");
    chAgA = place(new QCheckBox(QStringLiteral("Carry Unadjusted Amount"), Frame2), 180, 870, 2175, 345, "chAgA");

    FrVal = new RateByBox(this);
    FrVal->setGeometry(twipsToPixels(3720), twipsToPixels(1140), twipsToPixels(3225), twipsToPixels(1935));

    PicPrg = place(new QListWidget(this), 3720, 3180, 3225, 1335, "PicPrg");
    // Keeps the progress list out of the way of the keyboard and mouse focus, as it only shows
    // text.
    PicPrg->setFocusPolicy(Qt::NoFocus);
    PicPrg->hide();
    PrgBar = place(new QProgressBar(this), 360, 4740, 2805, 375, "PrgBar");
    PrgBar->hide();
    CmdHelp = place(new QPushButton(QStringLiteral("&Help"), this), 3270, 4740, 1215, 405, "CmdHelp");
    cmdGenerate = place(new QPushButton(QStringLiteral("&Generate"), this), 4500, 4740, 1215, 405, "cmdGenerate");
    cmdClose = place(new QPushButton(QStringLiteral("C&lose"), this), 5730, 4740, 1215, 405, "cmdClose");

    // Captions must reach their final width before the frames are measured around them and the
    // value labels are moved clear of them.
    fitCaptions(this);
    // The three values share one column, pushed right if a caption needs the room. With values at
    // x 116 and the longer caption ending at 130, they all move to 138.
    for (QLabel* value : {lblCompName, lblCurDate, lblNextDate})
        value->move(std::max({value->x(), findChild<QLabel*>(QStringLiteral("Label1_0"))->geometry().right() + 8,
                              findChild<QLabel*>(QStringLiteral("Label1_1"))->geometry().right() + 8}),
                    value->y());
    growFrame(Frame1);
    growFrame(Frame2);
    // Each frame has first grown to its own content; now the wider of the two sets the width of
    // both. The rate frame is placed only after that, because its position depends on the final
    // right edge.
    Frame2->resize(std::max(Frame1->width(), Frame2->width()), Frame2->height());
    Frame1->resize(Frame2->width(), Frame1->height());
    growFrame(FrVal);
    FrVal->move(Frame1->geometry().right() + 12, FrVal->y());
    PicPrg->setGeometry(FrVal->x(), PicPrg->y(), FrVal->width(), PicPrg->height());
    const int right = FrVal->geometry().right();
    for (QPushButton* b : {cmdClose, cmdGenerate, CmdHelp})
        b->move(b->x() + (right - cmdClose->geometry().right()), b->y());
    // The window widens to leave 24 pixels beside the rate frame, and is never made narrower.
    resize(std::max(width(), right + 24), height());

    // Tab follows the layout: the options with the closing date, the carries
    // under them, the rates beside them, then the buttons from left to right.
    QWidget* order[] = {optYear[0],       optYear[1],       ChOvrWrt,         ChClD,            DTPClDate,
                        chActBal,         chPrdStk,         chAgA,            FrVal->option(0), FrVal->option(1),
                        FrVal->option(2), FrVal->option(3), FrVal->option(4), CmdHelp,          cmdGenerate,
                        cmdClose};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The clicked signal comes from the user and not from setChecked(), so code that changes a
    // tick has to call the matching handler itself. dateChanged has no such limit and also follows
    // changes made in code.
    connect(optYear[0], &QRadioButton::clicked, this, [this] { optYear_Click(0); });
    connect(optYear[1], &QRadioButton::clicked, this, [this] { optYear_Click(1); });
    connect(ChClD, &QCheckBox::clicked, this, [this] { ChClD_Click(); });
    connect(ChOvrWrt, &QCheckBox::clicked, this, [this] { ChOvrWrt_Click(); });
    connect(DTPClDate, &QDateEdit::dateChanged, this, [this] { showPeriod(); });
    connect(cmdGenerate, &QPushButton::clicked, this, [this] { cmdGenerate_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
}

void frmGenYear::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange() returns the old flag while setting it, so the starting choice is made on the
    // first show only. Showing the window again keeps what the clerk has chosen.
    if (std::exchange(m_shown, true))
        return;
    optYear[0]->setChecked(true);
    optYear_Click(0);
}

void frmGenYear::showPeriod()
{
    // Must choose the period as cmdGenerate_Click() does, or the label would promise a different
    // year from the one generated. Without the tick, nullopt tells nextPeriod() that no closing
    // date was given.
    const bool next = optYear[0]->isChecked();
    const yearend::Period p = next ? yearend::nextPeriod(ChClD->isChecked() ? std::optional<QDate>(DTPClDate->value())
                                                                              : std::nullopt)
                                   : yearend::previousPeriod();
    lblNextDate->setText(yearend::periodCaption(p));
}

void frmGenYear::optYear_Click(int index)
{
    const bool next = index == 0;
    // A closing date belongs to a next year only. The handler is called here because clearing the
    // tick alone would leave the date field enabled and the overwrite box disabled.
    if (!next && ChClD->isChecked()) {
        ChClD->setChecked(false);
        ChClD_Click();
    }
    // Going to the previous year clears these ticks as well as disabling them. Coming back to the
    // next year enables the boxes but doesn't restore the ticks.
    for (QCheckBox* b : {chActBal, chPrdStk, chAgA, ChClD}) {
        b->setEnabled(next);
        if (!next)
            b->setChecked(false);
    }
    showPeriod();
}

void frmGenYear::ChClD_Click()
{
    const bool on = ChClD->isChecked();
    DTPClDate->setEnabled(on);
    // Closing on a date and overwriting exclude each other: ticking this box clears the overwrite
    // tick and locks its box. Unticking frees the box but leaves it clear.
    if (on)
        ChOvrWrt->setChecked(false);
    ChOvrWrt->setEnabled(!on);
    showPeriod();
}

void frmGenYear::ChOvrWrt_Click()
{
    // Clearing the tick needs no confirmation.
    if (!ChOvrWrt->isChecked())
        return;
    const int answer = ui::MsgBox(QStringLiteral("Enabling this option will overwrite existing data, \n"
                                                 "that means your data for Next/Previous year will lost.\n"
                                                 "Are you sure you want to overwrite?"),
                                  ui::vbExclamation | ui::vbYesNo, QString());
    // Any answer but Yes takes the tick back. This doesn't start the handler again, because
    // setChecked() emits no clicked signal.
    ChOvrWrt->setChecked(answer == ui::vbYes);
}

void frmGenYear::line(const QString& text)
{
    PicPrg->addItem(text);
    // The generation works inside a click handler, so control doesn't return to the event loop
    // between lines; repaint() asks for the drawing now instead of queuing it.
    PicPrg->repaint();
}

void frmGenYear::cmdGenerate_Click()
{
    const bool next = optYear[0]->isChecked();
    PicPrg->clear();
    PicPrg->show();
    line(next ? QStringLiteral("Generating Next Financial year ...") : QStringLiteral("Generating Previous Financial year ..."));
    const yearend::Period period = next ? yearend::nextPeriod(ChClD->isChecked() ? std::optional<QDate>(DTPClDate->value())
                                                                                  : std::nullopt)
                                        : yearend::previousPeriod();
    const bool overwrite = ChOvrWrt->isChecked();
    // Shared by the three ways out after this point: a refused year, an error and a finished run.
    const auto hideProgress = [this] {
        PicPrg->clear();
        PicPrg->hide();
        PrgBar->hide();
    };
    // Every question before the run takes any lock.
    try {
        // A refused year ends the click with the window still open and the choices unchanged.
        if (!yearend::checkYear(period, overwrite)) {
            hideProgress();
            return;
        }
        // What a cut-off generation left half made never blocks this one; a
        // whole year file under the new year's name is asked about below.
        app::ShowUnfinishedFiles(app::MoveUnfinishedCreations(*ctx().gCnSys, ctx().gAppPath, QDate::currentDate(), true));
        const yearend::GenerationPlan plan = yearend::planGeneration(period, !next, overwrite);
        // True means the existing year file is replaced. The overwrite tick gives true without a
        // question; with no file it stays false; with a file, Yes keeps the existing data and No
        // gives true.
        bool replaceFile = overwrite;
        if (!overwrite && plan.fileExists) {
            const int answer = ui::MsgBox(QStringLiteral("Database for this year exits, do you want to use existing data? ")
                                              + QStringLiteral("If you say no, then existing data, will be erased."),
                                          ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                                          QStringLiteral("Confirmation question"));
            replaceFile = answer != ui::vbYes;
        }
        yearend::Carries carries;
        // Carries apply to a next year only. The boxes are already cleared for a previous year,
        // and testing the direction here keeps the rule even if that handler changes.
        carries.balances = next && chActBal->isChecked();
        carries.stock = next && chPrdStk->isChecked();
        carries.bills = next && chAgA->isChecked();
        carries.rate = FrVal->rate();
        // Cost centres are looked up only when balances were asked for. Finding none drops that
        // carry alone; stock and unadjusted amounts still go ahead.
        if (carries.balances && yearend::costCentres().empty()) {
            ui::MsgBox(QStringLiteral("There is no any cost centre defined, account balances will not be updated."),
                       ui::vbInformation, QStringLiteral("Informative message"));
            carries.balances = false;
        }
        maintenance::RunView view;
        view.status = [this](const QString& text) {
            if (!text.isEmpty())
                line(text);
        };
        view.bar = [this](int value, int maximum) {
            PrgBar->show();
            // QProgressBar shows a busy animation when its minimum and maximum are both zero. A
            // call with value 0 and maximum 0 therefore becomes 0 of 1, an empty bar.
            PrgBar->setMaximum(std::max(maximum, 1));
            PrgBar->setValue(value);
            PrgBar->repaint();
        };
        view.input = [this](bool on) { setEnabled(on); };
        {
            // The inner block ends the run before the completion message, and the view, declared
            // outside it, outlives the run that uses its callbacks.
            maintenance::MaintenanceRun run(view);
            yearend::generateYear(plan, replaceFile, carries, run);
        }
    } catch (...) {
        // The error is copied out first, before the clean-up and the message box do further work.
        // Failures in the checks and the plan arrive here too, not just those of the run.
        const ErrInfo e = currentErrInfo();
        hideProgress();
        showStepError(QStringLiteral("Generating year"), e);
        return;
    }
    // The progress lines stay readable behind this message and are cleared once it is answered.
    // The window remains open.
    ui::MsgBox(QStringLiteral("Completed Process."), ui::vbInformation, QString());
    hideProgress();
}

} // namespace vv::utilities
