/*
 * Lists debtors with their balances and prints reminder letters for the ticked ones. Show calls
 * PopListView to fill the list; Preview and Print both go through print(), which first has
 * PopTemTbl write the list as a run in the work database and then starts the template on that run.
 * The list is the only store between the two steps, so balances and account ids are read back from
 * its cells. m_runId ties the steps together: it names the run to replace at the next print and to
 * delete when the window goes.
 */
#include "reports/books/RptRmndLtr.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "services/reports/billwisereports.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

// The order follows the codes 1 to 3 held by CboPpr, as templateRun() takes entry code - 1.
const char* const kLetters[] = {"RptRemLet.Rpt", "RptRemLetPlain.Rpt", "RptRemLet5X6.Rpt"};

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, Enter pressed elsewhere in a dialog does not press one of these
    // buttons.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// Every control is created with a parent, so Qt deletes it with the window and the raw pointers
// need no delete. The constructor reads no balances; the list stays empty until Show is pressed.
RptRmndLtr::RptRmndLtr(QWidget* parent)
    : QWidget(parent),
      LblDate(new QLabel(QStringLiteral("Sundry Debitors As On Date"), this)),
      DTPDate(new ui::DatePicker(this)),
      cmdShow(button(this, "cmdShow", "&Show")),
      LVWAct(new ui::ReportList(this)),
      PrgBar(new QProgressBar(this)),
      OptLtrHead1(new QRadioButton(QStringLiteral("On Letter &Head"), this)),
      OptPlain1(new QRadioButton(QStringLiteral("On Plai&n Paper"), this)),
      CboPpr(new QComboBox(this)),
      CmdPreVw(button(this, "CmdPreVw", "Print Pre&view")),
      cmdPrint(button(this, "cmdPrint", "&Print")),
      cmdClose(button(this, "cmdClose", "C&lose"))
{
    setObjectName(QStringLiteral("RptRmndLtr"));
    setWindowTitle(QStringLiteral("Reminder Letters for Payment"));
    resize(ui::twipsToPixels(7200), ui::twipsToPixels(6600));
    LblDate->setObjectName(QStringLiteral("LblDate"));
    DTPDate->setObjectName(QStringLiteral("DTPDate"));
    DTPDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPDate->setValue(GoToDate(QDate::currentDate()));
    LVWAct->setObjectName(QStringLiteral("LVWAct"));
    LVWAct->setCheckBoxes(true);
    LVWAct->setMultiSelect(true);
    LVWAct->setGridLines(true);
    LVWAct->addColumn(QStringLiteral("Account Name"), 4500);
    LVWAct->addColumn(QStringLiteral("Dr Bal"), 1500, Qt::AlignRight);
    // A column of width 0 carries the account id out of sight. PopTemTbl reads by position, column
    // 1 for the balance and column 2 for the id, so a column inserted before them shifts both.
    LVWAct->addColumn(QStringLiteral("ActId"), 0);
    PrgBar->setObjectName(QStringLiteral("PrgBar"));
    PrgBar->setVisible(false);
    OptLtrHead1->setObjectName(QStringLiteral("OptLtrHead1"));
    OptPlain1->setObjectName(QStringLiteral("OptPlain1"));
    OptLtrHead1->setChecked(true);
    CboPpr->setObjectName(QStringLiteral("CboPpr"));
    // The number beside each caption is what templateRun() reads, so captions may be reworded but
    // the numbers must stay in step with kLetters.
    CboPpr->addItem(QStringLiteral("On Letter Head (A4)"), 1);
    CboPpr->addItem(QStringLiteral("On Plain Paper (A4)"), 2);
    CboPpr->addItem(QStringLiteral("On 5 X 6 Size Paper"), 3);
    CboPpr->setCurrentIndex(0);
    ui::setDropDownOnFocus(CboPpr);
    // There is nothing to print before the first fill; PopListView enables both buttons once the
    // list has rows.
    CmdPreVw->setEnabled(false);
    cmdPrint->setEnabled(false);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(LblDate);
    top->addWidget(DTPDate);
    top->addWidget(cmdShow);
    top->addStretch();
    root->addLayout(top);
    root->addWidget(LVWAct, 1);
    root->addWidget(PrgBar);
    auto* paper = new QGroupBox(QStringLiteral("Paper"), this);
    paper->setObjectName(QStringLiteral("FrPpr"));
    auto* pl = new QHBoxLayout(paper);
    pl->addWidget(OptLtrHead1);
    pl->addWidget(OptPlain1);
    pl->addWidget(CboPpr, 1);
    root->addWidget(paper);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {CmdPreVw, cmdPrint, cmdClose})
        buttons->addWidget(b);
    root->addLayout(buttons);
    // A widget that takes no focus would drop out of the tab chain below, so it is given strong
    // focus; the others keep their own policy.
    for (QWidget* w : std::initializer_list<QWidget*>{DTPDate, cmdShow, LVWAct, OptLtrHead1, OptPlain1, CboPpr,
                                                       CmdPreVw, cmdPrint, cmdClose})
        w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::StrongFocus : w->focusPolicy());
    // Each call places the second widget after the first, so the pairs must be made in this order
    // to form one chain.
    setTabOrder(DTPDate, cmdShow);
    setTabOrder(cmdShow, LVWAct);
    setTabOrder(LVWAct, OptLtrHead1);
    setTabOrder(OptLtrHead1, OptPlain1);
    setTabOrder(OptPlain1, CboPpr);
    setTabOrder(CboPpr, CmdPreVw);
    setTabOrder(CmdPreVw, cmdPrint);
    setTabOrder(cmdPrint, cmdClose);
    ui::setEnterAsTab(this);

    // Show is greyed after a fill and comes back when the date changes, so the same date is not
    // read twice in a row.
    connect(DTPDate, &QDateEdit::dateChanged, this, [this] { cmdShow->setEnabled(true); });
    connect(cmdShow, &QPushButton::clicked, this, [this] {
        PopListView();
        cmdShow->setEnabled(false);
    });
    connect(CmdPreVw, &QPushButton::clicked, this,
            [this] { print(report::Destination::Preview, QStringLiteral("Preview")); });
    connect(cmdPrint, &QPushButton::clicked, this,
            [this] { print(report::Destination::Printer, QStringLiteral("Printing")); });
    // close() goes through closeEvent, which deletes the run.
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
}

RptRmndLtr::~RptRmndLtr()
{
    // The handlers go while the child controls still exist; the children are destroyed later, by
    // the QWidget destructor.
    ui::dropFocusHandlers(this);
    // This covers a window destroyed without having been closed. After a normal close m_runId is 0
    // and the call does nothing.
    dropRun();
}

void RptRmndLtr::PopListView()
{
    Context& c = ctx();
    // The old rows go before the read, so a failure leaves an empty list and not the balances of
    // another date.
    LVWAct->clearItems();
    PrgBar->setValue(0);
    PrgBar->setVisible(true);
    try {
        std::vector<QStringList> rows;
        // The bar runs over the group's accounts, listed or not (1 for none).
        const Progress progress = [this](const QString&, qint64 done, qint64 total) {
            // A maximum of 0 would turn a Qt progress bar into a busy indicator, hence at least 1.
            // The value is capped as Qt ignores one beyond the maximum: 12 done of 10 is shown as
            // 10.
            PrgBar->setMaximum(static_cast<int>(std::max<qint64>(total, 1)));
            PrgBar->setValue(static_cast<int>(std::min<qint64>(done, PrgBar->maximum())));
        };
        for (const DebtorBalance& d :
             debtorBalances(*c.gCnYear, *c.gCnMst, DTPDate->value(), c.gNewId, c.gYearId, progress))
            rows.push_back({d.name, FmtNum(d.balance, 0), QString::number(d.actId)});
        // The rows are added in one go after the whole read, so a read that breaks off adds none
        // of them.
        LVWAct->addItems(rows);
    } catch (...) {
        showNamedError(QStringLiteral("(PopListView)"), currentErrInfo());
    }
    PrgBar->setVisible(false);
    if (LVWAct->rowCount() > 0) {
        CmdPreVw->setEnabled(true);
        cmdPrint->setEnabled(true);
    }
}

bool RptRmndLtr::PopTemTbl()
{
    // The bar runs over every listed row, ticked or not.
    PrgBar->setMaximum(std::max(LVWAct->rowCount(), 1));
    PrgBar->setValue(0);
    PrgBar->setVisible(true);
    std::vector<ReminderParty> rows;
    // Unticked rows are handed over too, each with its tick state, which keeps the progress count
    // in step with the list.
    for (int r = 0; r < LVWAct->rowCount(); ++r)
        rows.push_back({LVWAct->text(r, 2).toLongLong(), LVWAct->text(r, 1).toDouble(), LVWAct->isChecked(r)});
    const Progress progress = [this](const QString&, qint64 done, qint64) {
        PrgBar->setValue(static_cast<int>(std::min<qint64>(done, PrgBar->maximum())));
    };
    bool written = true;
    try {
        // The previous run goes first, its deletion committed on its own (on
        // a failure the id stays, to be deleted at unloading if still there).
        m_runId = writeReminderRun(*ctx().gCnWork, rows, m_runId, progress);
        // The id is also published as a dynamic property of the window, and is updated here after
        // each successful write.
        setProperty("lngRemLetId", m_runId);
    } catch (...) {
        written = false;
        showNamedError(QStringLiteral("(PopTemTbl)"), currentErrInfo());
    }
    PrgBar->setVisible(false);
    return written;
}

TemplateRun RptRmndLtr::templateRun() const
{
    const Context& c = ctx();
    TemplateRun t;
    // Item data that is missing or no number reads as 0 and is raised to 1, so the index stays
    // inside kLetters. Code 3, for example, takes kLetters[2], "RptRemLet5X6.Rpt".
    const int code = std::clamp(CboPpr->currentData().toInt(), 1, 3);
    t.templateName = QString::fromLatin1(kLetters[code - 1]);
    t.company = CompanySet::Full;
    t.parameters = {{QStringLiteral("CompPhone"), c.gCompPhone + QStringLiteral(" / ")},
                    {QStringLiteral("OnDate"), QLocale::c().toString(DTPDate->value(), QStringLiteral("dd-MM-yyyy"))}};
    t.runColumn = QStringLiteral("RemLet.RemLetId");
    t.runId = m_runId;
    t.dataFiles = {QStringLiteral("work"), QStringLiteral("masters")};
    return t;
}

void RptRmndLtr::print(report::Destination d, const QString& step)
{
    // Each preview or print writes a fresh run from the present ticks. If that fails the template
    // is not started, as it would show the previous letters or none.
    if (!PopTemTbl())
        return;
    runTemplate(CR, templateRun(), d, QString(), tellAsStep(step));
}

void RptRmndLtr::dropRun()
{
    // An id of 0 means there is no run. The connection is tested as well, because the window may
    // be destroyed after the work database has been closed.
    if (m_runId == 0 || !ctx().gCnWork)
        return;
    // Unloading tries once: a failure is told in one box, not again when
    // the window is destroyed.
    const qint64 run = m_runId;
    m_runId = 0;
    try {
        // The qualifier is needed: inside the class, the plain name finds the member dropRun(),
        // which hides the function of the namespace.
        reports::dropRun(*ctx().gCnWork, kRemLet, run);
    } catch (...) {
        showNamedError(QStringLiteral("(Form Unload)"), currentErrInfo());
    }
}

void RptRmndLtr::closeEvent(QCloseEvent* e)
{
    dropRun();
    QWidget::closeEvent(e);
}

namespace {
// Registration happens during static initialisation; the window itself is made when it is asked
// for by this name.
const app::RegisterWindow reg(QStringLiteral("RptRmndLtr"), [](QWidget* p) { return new RptRmndLtr(p); });
} // namespace

} // namespace vv::reports
