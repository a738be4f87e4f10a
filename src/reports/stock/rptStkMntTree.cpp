/*
 * Collects the criteria of the stock movement report, stores the matching movements as a run and
 * shows them in a list window or through a report template. FrmTransOpt and the main window share
 * the chosen document types through gRctTypes and gIsuTypes in the context: the constructor clears
 * them, the dialog's Ok writes them, ValidateCriteria supplies defaults and run copies them into
 * the criteria. ValidateCriteria therefore has to come before run. After FillStkMnt has built the
 * rows, the screen output opens LVWStkMnt, while the other outputs go through templateRun and
 * sendTemplate.
 */
#include "reports/stock/rptStkMntTree.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/twips.h"
#include "reports/stock/LVWStkMnt.h"
#include "services/reports/stockmovement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");
const QString kFile = QStringLiteral("StockMVRpt.txt");

CriteriaLayout movementLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptStkMntTree");
    l.caption = QStringLiteral("Stock Movement Report");
    l.leftTwips = 200;
    l.topTwips = 100;
    l.widthTwips = 11505;
    l.heightTwips = 6825;
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kEnd, QStringLiteral("End Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkMnt;
    l.runProperty = QStringLiteral("lngStkMntId");
    return l;
}

ProductTreeSpec movementTree()
{
    ProductTreeSpec t;
    t.godownTitle = QStringLiteral("Message..");
    t.source = true;
    // The positions are the filter values run uses: 0 to 3 are cast to ClosingFilter, with "Filter
    // Quantity" as the last. A new option has to fit that enum and the limit of 3 in run.
    t.stockOptions = {QStringLiteral("Show Products with &Zero Closing Stock"),
                      QStringLiteral("Show &Non - Zero Closing Stock Products"),
                      QStringLiteral("Show &All Selected Produtcs"), QStringLiteral("Filter Quantity")};
    // "Select All" traps nothing here.
    t.labels = {QStringLiteral("Populating"), QStringLiteral("Tree View Node Click"), QString(),
                QStringLiteral("Gdn Click"),  QStringLiteral("Validating"), QStringLiteral("Validating"),
                QStringLiteral("Stock Click"), QStringLiteral("Add Record")};
    return t;
}

// Builds a titled frame of radio buttons and stores each new button through the pointer given with
// it, so the window's members are set by this call. Each frame is the parent of its own buttons,
// and Qt makes radio buttons exclusive only among those of one parent; choosing a quantity option
// therefore leaves the movement option alone.
QGroupBox* optionFrame(QWidget* parent, const QString& name, const QString& caption,
                       std::initializer_list<std::pair<QRadioButton**, std::pair<const char*, const char*>>> options)
{
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    auto* v = new QVBoxLayout(f);
    for (const auto& [out, o] : options) {
        *out = new QRadioButton(QString::fromLatin1(o.second), f);
        (*out)->setObjectName(QString::fromLatin1(o.first));
        v->addWidget(*out);
    }
    return f;
}

// The C locale keeps the date text the same on every machine, whatever its regional settings.
QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Builds the modal choice of document types, outward on the left and inward on the right. All
// boxes start clear, and no earlier choice is read back from the context.
FrmTransOpt::FrmTransOpt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmTransOpt"));
    setWindowTitle(QStringLiteral("Transaction option"));
    setModal(true);
    setGeometry(ui::twipsToPixels(2000), ui::twipsToPixels(1500), ui::twipsToPixels(4230), ui::twipsToPixels(2850));
    const auto box = [this](const char* name, const char* caption) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    ChDelCh = box("ChDelCh", "Delivery Challan");
    ChSale = box("ChSale", "Sales Invoice");
    ChPurRet = box("ChPurRet", "Purchase Return");
    ChShStk = box("ChShStk", "Shortage of Stock");
    ChGRN = box("ChGRN", "GRN");
    ChPur = box("ChPur", "Purchase Voucher");
    ChSalRet = box("ChSalRet", "Sales Return");
    ChExcStk = box("ChExcStk", "Excess of Stock");
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* grid = new QGridLayout(this);
    auto* out = new QGroupBox(QStringLiteral("Outward"), this);
    auto* in = new QGroupBox(QStringLiteral("Inward"), this);
    auto* ov = new QVBoxLayout(out);
    // The boxes were made as children of the dialog; adding them to the frame's layout moves them
    // under the frame, which then owns them.
    for (QCheckBox* b : {ChDelCh, ChSale, ChPurRet, ChShStk})
        ov->addWidget(b);
    auto* iv = new QVBoxLayout(in);
    for (QCheckBox* b : {ChGRN, ChPur, ChSalRet, ChExcStk})
        iv->addWidget(b);
    grid->addWidget(out, 0, 0);
    grid->addWidget(in, 0, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
    ui::setEnterAsTab(this);
    connect(cmdOk, &QPushButton::clicked, this, &FrmTransOpt::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Writes both type lists to the context and closes the dialog. Each Ok replaces the earlier lists
// completely, while Cancel leaves them as they were.
void FrmTransOpt::cmdOk_Click()
{
    // Joins the codes of the ticked boxes with commas, each code keeping its own single quotes:
    // Delivery Challan and Sales Invoice give 'DLCH','SALE'. With nothing ticked the result is an
    // empty text.
    const auto codes = [](std::initializer_list<std::pair<QCheckBox*, const char*>> boxes) {
        QStringList list;
        for (const auto& [b, code] : boxes)
            if (b->isChecked())
                list << QString::fromLatin1(code);
        return list.join(u',');
    };
    Context& c = ctx();
    // The two sides are independent. Ticking only GRN gives 'MRNS' for receipts and an empty issue
    // list, and ValidateCriteria leaves that pair as it is.
    c.gIsuTypes = codes({{ChDelCh, "'DLCH'"}, {ChSale, "'SALE'"}, {ChPurRet, "'PRRT'"}, {ChShStk, "'SHST'"}});
    c.gRctTypes = codes({{ChGRN, "'MRNS'"}, {ChPur, "'PURC'"}, {ChSalRet, "'SLRT'"}, {ChExcStk, "'EXST'"}});
    accept();
}

rptStkMntTree::rptStkMntTree(QWidget* parent) : StockTreeWindow(movementLayout(), movementTree(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    picMsg->setObjectName(QStringLiteral("Picture1"));
    cmdClose->setText(QStringLiteral("C&lose"));
    // The printer choice is relabelled as a preview, and the flag after it goes with that caption;
    // change both together.
    optPrinter->setText(QStringLiteral("&Print Preview"));
    m_printerPreviews = true;
    // "&File" always writes StockMVRpt.txt: there is no name to type.
    txtFileName->setVisible(false);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);

    // None of the three quantity options is checked at the start, unlike the movement options,
    // where OptAll is. run allows for that.
    QGroupBox* qty = optionFrame(this, QStringLiteral("fraQty"), QStringLiteral("Qty Options"),
                                 {{&optBillFreeQty, {"optBillFreeQty", "Billed Qty + Free Qty"}},
                                  {&optBillQty, {"optBillQty", "Billed Qty only"}},
                                  {&optFreeQty, {"optFreeQty", "Free Qty only"}}});
    QGroupBox* mov = optionFrame(this, QStringLiteral("fraMov"), QStringLiteral("Movement Options"),
                                 {{&OptMov, {"OptMov", "Show Only &Moved Products"}},
                                  {&OptNonMov, {"OptNonMov", "S&how Only Non-Moving Products"}},
                                  {&OptAll, {"OptAll", "&Show All Products"}}});
    OptAll->setChecked(true);
    auto* options = new QWidget(this);
    auto* oh = new QHBoxLayout(options);
    oh->setContentsMargins(0, 0, 0, 0);
    oh->addWidget(qty);
    oh->addWidget(mov);

    ChkSalQty = new QCheckBox(QStringLiteral("Sales &Quantity"), this);
    ChkSalQty->setObjectName(QStringLiteral("ChkSalQty"));
    chRate = new QCheckBox(QStringLiteral("Print with &Rate"), this);
    chRate->setObjectName(QStringLiteral("chRate"));
    chkSpec = new QCheckBox(QStringLiteral("Display Report as per Specification"), this);
    chkSpec->setObjectName(QStringLiteral("chkSpec"));
    CmdTransOpt = new QPushButton(QStringLiteral("&Transaction Options"), this);
    CmdTransOpt->setObjectName(QStringLiteral("CmdTransOpt"));
    auto* checks = new QWidget(this);
    auto* ch = new QHBoxLayout(checks);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->addWidget(ChkSalQty);
    ch->addWidget(chRate);
    ch->addWidget(CmdTransOpt);

    OptVal = {};
    FrVal = new QGroupBox(QStringLiteral("Calculate Value By"), this);
    FrVal->setObjectName(QStringLiteral("FrVal"));
    auto* fv = new QGridLayout(FrVal);
    const char* captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                              "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    // The index is the rate method run passes on. The buttons fill two columns: i = 3 goes to row
    // 1, column 1, and i = 4 to row 2, column 0.
    for (size_t i = 0; i < OptVal.size(); ++i) {
        OptVal[i] = new QRadioButton(QString::fromLatin1(captions[i]), FrVal);
        OptVal[i]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        fv->addWidget(OptVal[i], static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    OptVal[0]->setChecked(true);
    // toggled fires only on a change and chRate starts unchecked, so the frame also has to be
    // disabled once by hand.
    connect(chRate, &QCheckBox::toggled, FrVal, &QWidget::setEnabled);
    FrVal->setEnabled(false);
    connect(CmdTransOpt, &QPushButton::clicked, this, &rptStkMntTree::CmdTransOpt_Click);

    Context& c = ctx();
    // The lists live in the shared context and could still hold the choice of an earlier window.
    // Clearing them makes a new window start with the defaults of ValidateCriteria.
    c.gRctTypes.clear();
    c.gIsuTypes.clear();
    std::vector<QWidget*> tabs{optBillFreeQty, optBillQty, optFreeQty, OptMov, OptNonMov, OptAll,
                               ChkSalQty,      chRate,     CmdTransOpt};
    // The rate buttons go in after CmdTransOpt and before chkSpec, which matches the order in
    // which placeTree receives the widgets.
    tabs.insert(tabs.end(), OptVal.begin(), OptVal.end());
    tabs.push_back(chkSpec);
    placeTree({options, checks, FrVal, chkSpec}, tabs);
}

void rptStkMntTree::CmdTransOpt_Click()
{
    // A new dialog for each click, destroyed on return. The result of exec() is not needed,
    // because Ok has already written the choice to the context.
    FrmTransOpt dialog(this);
    dialog.exec();
}

// Completes the document types and then checks the period and the godown, stopping at the first
// refusal. The types are set before the checks, so they stay in the context even when a date is
// refused.
bool rptStkMntTree::ValidateCriteria()
{
    Context& c = ctx();
    // The defaults apply only when both lists are empty, that is, when no type was chosen at all.
    // They are the bare words IN and OUT, without the quotes that the dialog's codes carry.
    if (c.gRctTypes.isEmpty() && c.gIsuTypes.isEmpty()) {
        c.gRctTypes = QStringLiteral("IN");
        c.gIsuTypes = QStringLiteral("OUT");
    }
    ui::DatePicker* start = date(kStart);
    ui::DatePicker* end = date(kEnd);
    if (!IsValidDate(start->value())) {
        start->setFocus();
        return false;
    }
    if (!IsValidDate(end->value()))
        return false;
    if (!checkStartNotAfterEnd(start->value(), end->value()))
        return false;
    return tree->checkGodown();
}

// Sales quantity outranks the rate: with both ticked the sales-quantity template is used, and
// chkSpec then only picks its Spec form. With all three ticked the result is
// rptStkMntSalQtySpec.rpt.
QString rptStkMntTree::templateName() const
{
    const bool spec = chkSpec->isChecked();
    if (ChkSalQty->isChecked())
        return spec ? QStringLiteral("rptStkMntSalQtySpec.rpt") : QStringLiteral("RptStkMntSalQty.rpt");
    if (chRate->isChecked())
        return spec ? QStringLiteral("rptStkMntSpecVal.rpt") : QStringLiteral("rptStkMntValue.rpt");
    return spec ? QStringLiteral("rptStkMntSpec.rpt") : QStringLiteral("rptStkMnt.rpt");
}

TemplateRun rptStkMntTree::templateRun() const
{
    TemplateRun t;
    t.templateName = templateName();
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2},
                    {QStringLiteral("DateValues"), QStringLiteral("From date : ") + dmy(date(kStart)->value())
                                                       + QStringLiteral("    To Date : ") + dmy(date(kEnd)->value())},
                    {QStringLiteral("PrdSource"), sourceLine(QStringLiteral("Source/Supplier of the Product: "))}};
    // Ties the template to the StkMnt rows by StkId, so it may be called only once the run has
    // been built.
    selectRun(t, QStringLiteral("StkMnt"), QStringLiteral("StkId"));
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

void rptStkMntTree::run()
{
    Context& c = ctx();
    // With no quantity option checked, none of the branches applies and m_qtyKind keeps the value
    // it had.
    if (optBillFreeQty->isChecked())
        m_qtyKind = 0;
    else if (optBillQty->isChecked())
        m_qtyKind = 1;
    else if (optFreeQty->isChecked())
        m_qtyKind = 2;
    const TreeCriteria t = tree->criteria();
    StockMovementCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    r.subGroups = subGroups();
    r.sourceId = t.sourceId;
    r.godownId = t.godownId;
    r.locationId = c.gLocId;
    r.unitChoice = t.unitIndex;
    // The tree gives a negative option when none is chosen. That case becomes the quantity filter
    // and works together with the comparison of -1 below; the two lines must change together.
    // Otherwise the index is cast directly, limited to 3: option 2 stays 2.
    r.closing = t.filter.option < 0 ? ClosingFilter::Quantity : static_cast<ClosingFilter>(std::min(t.filter.option, 3));
    // No option chosen lets no product pass: a comparison that keeps nothing.
    r.comparison = t.filter.option < 0 ? -1 : t.filter.compare;
    r.compareQty = t.filter.quantity;
    // Anything but the first two buttons counts as all products, which is also the state the
    // window opens with.
    r.movement = OptMov->isChecked()      ? MovementFilter::Moved
                 : OptNonMov->isChecked() ? MovementFilter::NonMoving
                                          : MovementFilter::All;
    r.withRate = chRate->isChecked();
    // The method is passed on even when the rate is not wanted; withRate tells whether it counts.
    for (size_t i = 0; i < OptVal.size(); ++i)
        if (OptVal[i]->isChecked())
            r.method = static_cast<int>(i);
    r.salesQty = ChkSalQty->isChecked();
    r.qtyMode = m_qtyKind;
    // Copied from the context after ValidateCriteria, so at least one of the two lists has
    // content.
    r.receiptTypes = c.gRctTypes;
    r.issueTypes = c.gIsuTypes;
    picMsg->setText(QStringLiteral("Generating Report. Please Wait ..."));
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            // The year, master and work connections are dereferenced and must be open. gCnDatSet
            // goes as a plain pointer instead, so this call does not itself require it to be set.
            return FillStkMnt(*c.gCnYear, *c.gCnMst, c.gCnDatSet.get(), *c.gCnWork,
                              services::stock::KindLists::fromContext(), r, previous, progress);
        },
                  QStringLiteral("Printing")))
        return;
    // The screen output skips the template and fills a list window straight from the stored rows
    // of this run.
    if (destination()->output() == Destination::Output::Screen) {
        try {
            // The list of the previous run is closed first, so this window keeps one list at a
            // time.
            if (m_screen)
                m_screen->close();
            // The window is opened by its registered name, so its type is checked afterwards. If
            // no LVWStkMnt comes back, the pointer is null and nothing is filled.
            m_screen = qobject_cast<LVWStkMnt*>(app::openRegisteredWindow(QStringLiteral("LVWStkMnt")));
            if (m_screen)
                m_screen->FillStkMntList(*c.gCnWork, runId(),
                                         stockMovementHeading(r.from, r.to, r.godownId, tree->godownName()),
                                         r.withRate, r.salesQty);
        } catch (...) {
            showStepError(QStringLiteral("Printing"), currentErrInfo(), QStringLiteral("Information Message"));
        }
        return;
    }
    // Reached only for outputs other than the screen. The file path is always given, though only a
    // file output has a use for it.
    sendTemplate(templateRun(), c.gAppPath + QLatin1Char('/') + kFile, true);
    pg->setVisible(false);
}

namespace {
// Registers the window by name while the program loads; the function makes a new window each time
// that name is opened.
const app::RegisterWindow reg(QStringLiteral("rptStkMntTree"), [](QWidget* p) { return new rptStkMntTree(p); });
} // namespace

} // namespace vv::reports
