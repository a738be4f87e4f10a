/*
 * Runs the stock ledgers of a single product, plain or with FIFO rate layers, and holds the period
 * check, DateValues text and template sending that the tree ledgers also use. The chosen godown
 * lives in the tag of CboGdn, not in its text: validateGodown() stores the id a typed name
 * resolves to, chooseGodown() resets it for "All", and validate(), request() and dateValues() read
 * it back. On Ok, run() builds the lines first and then prints them by runId(). The spec row picks
 * the builder, the template, the output file and the wording of failures.
 */
#include "reports/stock/stockledgerwindows.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"
#include "reports/common/templaterun.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vv::reports {

namespace {

const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");

CriteriaLayout layoutOf(const StockLedgerWindowSpec& s)
{
    CriteriaLayout l;
    l.name = s.name;
    l.caption = s.caption;
    l.leftTwips = 3000;
    l.topTwips = 1000;
    l.widthTwips = 7530;
    l.heightTwips = 5115;
    // The end picker's caption comes from the spec, so the FIFO ledger can call it "As On Date :"
    // while the code still reads it as the period's end.
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kEnd, s.endLabel, QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkLdgr;
    l.runProperty = QStringLiteral("lSLID");
    return l;
}

// The key arrives by reference, so setting it to 0 cancels the apostrophe before it reaches the
// box.
void dropApostrophe(QWidget* w)
{
    ui::onKeyPress(w, [](int& k) {
        if (k == '\'')
            k = 0;
    });
}

} // namespace

const std::vector<StockLedgerWindowSpec>& stockLedgerWindows()
{
    // The values are positional: a field inserted in the middle of the struct would shift them.
    // The first row stops at fifo and takes the defaults for the rest. In the second, QString() is
    // the tag for all godowns; toInt() reads it as 0, the same as the "0" of the first row.
    static const std::vector<StockLedgerWindowSpec> specs{
        {QStringLiteral("RptStockLedger"), QStringLiteral("Stock Ledger Report"), QStringLiteral("RptStkLdgr.rpt"),
         QStringLiteral("StkLdgr.doc"), false},
        {QStringLiteral("RptStkLdgRate"), QStringLiteral("Stock Ledger Ratewise FIFO"),
         QStringLiteral("RptStkLdgrRate.rpt"), QStringLiteral("StkLdgrRate.doc"), true, QStringLiteral("As On Date :"),
         QStringLiteral("Billing.."), QString(), true},
    };
    return specs;
}

StockLedgerWindow::StockLedgerWindow(const StockLedgerWindowSpec& spec, QWidget* parent)
    : ReportCriteriaWindow(layoutOf(spec), parent), m_spec(spec)
{
    Context& c = ctx();
    cmdClose->setText(QStringLiteral("&Cancel"));
    product = new ProductPicker(this);
    // The code box and the search button share one widget so that they fit in a single grid cell.
    auto* codeRow = new QWidget(this);
    auto* codeLay = new QHBoxLayout(codeRow);
    codeLay->setContentsMargins(0, 0, 0, 0);
    codeLay->addWidget(product->txtPrdId);
    codeLay->addWidget(product->cmdAdvSrchPrd);
    // The code box and the search stand over the name, with no caption of their own.
    criteria()->addWidget(codeRow, criteria()->rowCount(), 1);
    addCriterion(QStringLiteral("Product Name:"), product->cboProduct);

    CboUnit = new QComboBox(this);
    CboUnit->setObjectName(QStringLiteral("CboUnit"));
    // The order is fixed by request(), which maps index 1 to the second unit and 2 to the third.
    CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
    CboUnit->setCurrentIndex(0);
    ui::setDropDownOnFocus(CboUnit);
    addCriterion(QStringLiteral("Unit :"), CboUnit);

    fraGdn = new QGroupBox(QStringLiteral("Godown"), this);
    fraGdn->setObjectName(QStringLiteral("fraGdn"));
    OptGdn_0 = new QRadioButton(QStringLiteral("All"), fraGdn);
    OptGdn_0->setObjectName(QStringLiteral("OptGdn_0"));
    OptGdn_1 = new QRadioButton(QStringLiteral("Selected"), fraGdn);
    OptGdn_1->setObjectName(QStringLiteral("OptGdn_1"));
    CboGdn = new QComboBox(fraGdn);
    CboGdn->setObjectName(QStringLiteral("CboGdn"));
    CboGdn->setEditable(true);
    // Text typed into the editable box is not added to the list, which therefore keeps only names
    // read from the master.
    CboGdn->setInsertPolicy(QComboBox::NoInsert);
    ui::keepTypedTextOnEnter(CboGdn);
    ui::setDropDownOnFocus(CboGdn);
    dropApostrophe(CboGdn);
    auto* g = new QHBoxLayout(fraGdn);
    g->addWidget(OptGdn_0);
    g->addWidget(OptGdn_1);
    g->addWidget(CboGdn, 1);
    fraGdn->setMinimumHeight(fraGdn->sizeHint().height());
    criteria()->addWidget(fraGdn, criteria()->rowCount(), 0, 1, 2);
    // Switching buttons fires toggled on both, off for one and on for the other; the test lets
    // only the newly chosen one act.
    connect(OptGdn_0, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseGodown(false);
    });
    connect(OptGdn_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseGodown(true);
    });
    ui::onValidate(CboGdn, [this] { return validateGodown(); });

    try {
        product->fill(*c.gCnMst, c.gNewId);
        c.gCnMst->forEach(QStringLiteral("SELECT GdnName FROM GdnMst WHERE NewId = ? AND LocId = ? ORDER BY GdnName"),
                          {c.gNewId, c.gLocId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                              CboGdn->addItem(r[0].toString());
                              return true;
                          });
        // Qt selects the first item added to an empty combo box, so the selection is cleared to
        // start with no godown named.
        CboGdn->setCurrentIndex(-1);
    } catch (...) {
        // A failed fill is told and the window still opens, with whatever was loaded before the
        // failure.
        if (m_spec.okErrorNamed)
            showNamedError(QStringLiteral("(FillCombo)"), currentErrInfo());
        else
            showStepError(QStringLiteral("FillCombo"), currentErrInfo());
    }
    // The window starts on "All" with the box disabled and the tag set, so request() reads godown
    // 0 even if the clerk never touches this group.
    OptGdn_0->setChecked(true);
    chooseGodown(false);
    // The File output is the ledger's fixed file: there is no name to type.
    txtFileName->setVisible(false);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);
    placeOutputsBeside();
    orderCriteriaTabs({product->txtPrdId, product->cmdAdvSrchPrd, product->cboProduct, CboUnit, OptGdn_0, OptGdn_1,
                       CboGdn});
}

// Choosing "All" resets the tag but leaves the text in the box. Going back to "Selected" does not
// restore the tag: it reads as 0, and validate() refuses it, until validateGodown() has resolved a
// name again.
void StockLedgerWindow::chooseGodown(bool selected)
{
    CboGdn->setEnabled(selected);
    if (!selected)
        ui::setTag(CboGdn, m_spec.godownAllTag);
}

// Turns the typed name into a godown id in the tag. True accepts the box, false refuses it.
bool StockLedgerWindow::validateGodown()
{
    const QString typed = CboGdn->currentText().trimmed();
    // An empty box is accepted here with the tag cleared, so the clerk can leave it; validate()
    // asks for a godown at Ok if "Selected" is still on.
    if (typed.isEmpty()) {
        ui::setTag(CboGdn, QString());
        return true;
    }
    const Context& c = ctx();
    db::Recordset rs;
    try {
        // Both sides are trimmed and upper-cased, so " main store " finds "Main Store". When
        // several godowns share a name, the lowest id is taken.
        rs = c.gCnMst->query(
            QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND upper(trim(GdnName)) = ? ORDER BY GdnId LIMIT 1"),
            {c.gNewId, typed.toUpper()});
    } catch (...) {
        // A failed read is told and the clerk goes on, no godown chosen.
        showNamedError(QStringLiteral("(Gdn Validate)"), currentErrInfo());
        ui::setTag(CboGdn, QString());
        return true;
    }
    // A name that is not in the master is kept apart from a failed read: this one refuses the box,
    // the failed read above lets the clerk go on.
    if (rs.empty()) {
        ui::MsgBox(kNoGodownName, ui::vbInformation, QStringLiteral("Validation Message"));
        return false;
    }
    ui::setTag(CboGdn, QString::number(rs[0].toInt()));
    return true;
}

StockLedgerRequest StockLedgerWindow::request() const
{
    const Context& c = ctx();
    StockLedgerRequest r;
    r.variant = LedgerVariant::Single;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.locationId = c.gLocId;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    // Both "0" and an empty tag convert to 0, which ledgerDateValues() words as all godowns.
    r.godownId = ui::tag(CboGdn).toInt();
    const int unit = CboUnit->currentIndex();
    // Index 0 gives the base unit, and so does -1 for no selection.
    r.unit = unit == 1 ? UnitChoice::Second : unit == 2 ? UnitChoice::Third : UnitChoice::Base;
    r.productId = product->id();
    return r;
}

QString ledgerDateValues(const QString& fromWord, const QDate& from, const QDate& to, int godownId,
                         const QString& godownName)
{
    const QString f = QStringLiteral("dd/MM/yyyy");
    QString s = fromWord + QStringLiteral(" : ") + from.toString(f) + QStringLiteral("    To Date : ") + to.toString(f);
    // The id decides, not the name: id 0 with "Main Store" left in the box still gives "For All
    // Godowns".
    if (godownId > 0)
        s += QStringLiteral("  For Godown : ") + godownName;
    else
        s += QStringLiteral("  For All Godowns");
    return s;
}

QString StockLedgerWindow::dateValues() const
{
    // The godown is printed as it stands in the box, not as the master spells it.
    return ledgerDateValues(QStringLiteral("From date"), date(kStart)->value(), date(kEnd)->value(),
                            ui::tag(CboGdn).toInt(), CboGdn->currentText());
}

bool StockLedgerWindow::validate()
{
    // Checks go product, godown, period, and stop at the first refusal, so one Ok shows one
    // message.
    if (product->nameText().trimmed().isEmpty()) {
        ui::MsgBox(kSelectProduct, ui::vbInformation, m_spec.noProductTitle);
        return false;
    }
    // A tag of 0 under "Selected" means that no name has been resolved, whether the box is empty
    // or its text was left over from before "All" was chosen.
    if (OptGdn_1->isChecked() && ui::tag(CboGdn).toInt() == 0) {
        ui::MsgBox(kSelectGodown, ui::vbInformation, QStringLiteral("Message.."));
        CboGdn->setFocus();
        return false;
    }
    return checkLedgerPeriod(date(kStart), date(kEnd));
}

bool checkLedgerPeriod(ui::DatePicker* start, ui::DatePicker* end)
{
    const Context& c = ctx();
    const QDate s = start->value(), e = end->value();
    // The conditions are worked out together, but the first that fails is the one told. For a year
    // from 01/04/2024 to 31/03/2025, a start of 01/03/2024 and an end of 30/04/2025 fail the first
    // and third; the clerk gets one message and the focus goes to the start. The year's first and
    // last days are themselves accepted.
    struct Check {
        bool fails;
        QWidget* focus;
    } const checks[] = {{s < c.gFinYrFrom, start}, {s > c.gFinYrTo, start}, {e > c.gFinYrTo, end},
                        {e < c.gFinYrFrom, start}};
    for (const Check& k : checks) {
        if (k.fails) {
            ui::MsgBox(QStringLiteral("Out of financial year."), ui::vbInformation, QStringLiteral("Validation Message"));
            k.focus->setFocus();
            return false;
        }
    }
    // Reached only with both dates inside the year. Equal dates pass, giving a ledger of one day.
    if (s > e) {
        ui::MsgBox(kStartAfterEnd, ui::vbInformation, QStringLiteral("Billing.."));
        return false;
    }
    return true;
}

void sendLedgerTemplate(report::ReportJob& job, const TemplateRun& t, report::Destination dest, const QString& file,
                        const QString& errorStep, bool named)
{
    // Filling and running are separate steps: a job that could not be filled is told here and
    // never run. The text format is set whatever the destination.
    try {
        fillTemplateJob(job, t, dest, file);
        // Every ".doc" or ".txt" output of the ledgers is plain text.
        job.setFileFormat(report::FileFormat::Text);
    } catch (...) {
        if (named)
            showNamedError(QStringLiteral("(") + errorStep + QStringLiteral(")"), currentErrInfo());
        else
            showStepError(errorStep, currentErrInfo(), QStringLiteral("Information message"));
        return;
    }
    // Without `named`, a failure while running is left to runReport's own reporting.
    if (!named) {
        report::runReport(job);
        return;
    }
    // The named form tells a missing template as any other failure of the run.
    report::runReport(job, [&errorStep](const report::ReportError& e) {
        // errorStep is captured by reference, so this handler may be called only while runReport()
        // is still on the stack.
        showNamedError(QStringLiteral("(") + errorStep + QStringLiteral(")"),
                       ErrInfo{e.number(), e.description(), e.source()});
    });
}

QString StockLedgerWindow::okStep() const
{
    return m_spec.okErrorNamed ? QStringLiteral("Ok Click") : QStringLiteral("Printing");
}

void StockLedgerWindow::run()
{
    Context& c = ctx();
    const StockLedgerRequest r = request();
    const services::stock::KindLists kinds = services::stock::KindLists::fromContext();
    // Both builders take the same arguments and give back a run id, so printing below does not
    // depend on which one ran. Nothing is printed when the build fails, as runId() would not stand
    // for this request.
    const bool built = buildRun(
        [&](qint64 previous, const Progress& progress) {
            return m_spec.fifo ? buildFifoLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, kinds, r, previous, progress).runId
                               : buildStockLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, kinds, r, previous, progress).runId;
        },
        okStep(), m_spec.okErrorNamed ? BuildError::Named : BuildError::Conventions);
    if (!built)
        return;
    TemplateRun t;
    t.templateName = m_spec.templateName;
    t.parameters = {{QStringLiteral("DateValues"), dateValues()}};
    t.runColumn = QStringLiteral("StkLdgr.SLId");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work")};
    // The preview is the default, and Screen keeps it: this window has no list screen of its own,
    // unlike the tree ledgers.
    report::Destination dest = report::Destination::Preview;
    QString file;
    switch (destination()->output()) {
    case Destination::Output::Screen:
        break;
    case Destination::Output::Printer:
        dest = report::Destination::Printer;
        break;
    case Destination::Output::File:
        dest = report::Destination::File;
        // The name is fixed per ledger, so the FIFO ledger goes to StkLdgrRate.doc in the program
        // folder on each File run.
        file = c.gAppPath + QLatin1Char('/') + m_spec.fileName;
        break;
    }
    sendLedgerTemplate(Cr, t, dest, file, okStep(), m_spec.okErrorNamed);
}

// Only the FIFO ledger needs its own removal, because its build writes rate layers besides the
// lines; the plain one keeps the frame's.
void StockLedgerWindow::dropRunRows(db::Connection& cn, qint64 id)
{
    // The layers go with the lines, in one transaction.
    if (m_spec.fifo)
        dropStockLedger(cn, id);
    else
        ReportCriteriaWindow::dropRunRows(cn, id);
}

void StockLedgerWindow::showUnloadError(const ErrInfo& e) const
{
    // Failures on closing follow the same flag as those of Ok, so one window words its errors in
    // one way.
    if (m_spec.okErrorNamed)
        showNamedError(QStringLiteral("(Form Unload)"), e);
    else
        ReportCriteriaWindow::showUnloadError(e);
}

namespace {
const bool registered = [] {
    for (const StockLedgerWindowSpec& s : stockLedgerWindows()) {
        // Points into the static table, not at a loop copy, so it is still good when the factory
        // is called later.
        const StockLedgerWindowSpec* spec = &s;
        app::WindowRegistry::instance().add(s.name,
                                            [spec](QWidget* parent) { return new StockLedgerWindow(*spec, parent); });
    }
    return true;
}();
} // namespace

} // namespace vv::reports
