/*
 * Builds the four-tab company preferences window, shows what is stored for the company open in the
 * session and writes it back on Save. The constructor builds the tabs, then fills the lists, and
 * only then loads the stored values, because those are looked up among the list items. Company
 * options travel as short text codes in a CompanyOptions over the gCnSys connection; printer,
 * working folder, heading lines and locked period use gCnSet. Heading lines are kept in memory per
 * document kind while the user moves between kinds. save() runs its checks before the first store,
 * and a failed check brings up the tab and control concerned.
 */
#include "settings/frmPrdSet.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "platform/files/files.h"
#include "platform/print/printers.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "settings/lockperiod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
// Constructing this object at program start registers the factory, so the window can be opened by
// its name without the caller knowing the class.
const app::RegisterWindow registration(QStringLiteral("frmPrdSet"), [](QWidget* parent) { return new frmPrdSet(parent); });

const QString kMessage = QStringLiteral("Message");
// The index of a caption is also the stored value of its option. The doubled ampersand shows as a
// single one, since Qt takes a lone one as the mark of a shortcut key.
const QString kPrintCaptions[4] = {
    QStringLiteral("Print in text mode directly to printer."),
    QStringLiteral("Print in graphics mode directly to printer"),
    QStringLiteral("Print in graphics mode && preview on screen"),
    QStringLiteral("Show printing options"),
};

// Returns the widget it was given, so a control can be created, named and assigned in one
// expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QCheckBox(caption, parent), name);
}

QRadioButton* option(QWidget* parent, const char* name, const QString& caption)
{
    return named(new QRadioButton(caption, parent), name);
}

// The stored form of a tick box. Options with the opposite sense, such as productCodeLock, do not
// go through here but write their "0" and "1" out.
QString yesNo(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }

// The value of the first chosen option of a set; `none` when none is chosen.
QString chosen(std::initializer_list<std::pair<QRadioButton*, const char*>> options, const QString& none)
{
    // The order of the list matters only if several buttons are checked. Buttons under one parent
    // exclude each other, so normally one at most matches.
    for (const auto& [button, value] : options)
        if (button->isChecked())
            return QString::fromLatin1(value);
    return none;
}

// Chooses the option whose value the position holds; none when no option has it.
void choose(std::initializer_list<std::pair<QRadioButton*, const char*>> options, const QString& value)
{
    // A value that matches nothing leaves the buttons as they were, so an unknown code does not
    // clear an earlier choice.
    for (const auto& [button, v] : options)
        if (value == QLatin1String(v))
            button->setChecked(true);
}

// Four print options under a frame; they take the values "0" to "3".
QGroupBox* printOptions(QWidget* parent, const QString& title, QRadioButton* (&buttons)[4], const char* const names[4])
{
    // The buttons get the frame as parent, which makes each frame its own exclusive set: a choice
    // for wholesale does not undo the one for retail. The caller receives the buttons through the
    // array, in the order of the names.
    auto* frame = new QGroupBox(title, parent);
    auto* box = new QVBoxLayout(frame);
    for (int i = 0; i < 4; ++i) {
        buttons[i] = option(frame, names[i], kPrintCaptions[i]);
        box->addWidget(buttons[i]);
    }
    return frame;
}
} // namespace

frmPrdSet::frmPrdSet(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrdSet"));
    setWindowTitle(QStringLiteral("Company Preferences Setting"));

    // The order of these four calls fixes the tab numbers, 0 to 3, that focusFirstOfTab() and the
    // refuse() calls in save() rely on.
    SSTab1 = named(new QTabWidget(this), "SSTab1");
    SSTab1->addTab(buildGeneralTab(), QStringLiteral("&General"));
    SSTab1->addTab(buildPrinterTab(), QStringLiteral(" &Printer / Other"));
    SSTab1->addTab(buildHeadingTab(), QStringLiteral("&Fixed Heading"));
    SSTab1->addTab(buildPharmaTab(), QStringLiteral("P&harma"));
    // The tabs are changed by their keys (Alt + letter, Ctrl+Tab); the focus
    // then goes to the first control of the tab.
    SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
    SSTab1->setFocusPolicy(Qt::NoFocus);
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) { focusFirstOfTab(tab); });

    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    SSTab1->setCurrentIndex(0);
    // A starting choice, so the pair on the last tab is never without one. showOptions() replaces
    // it when a stored row is found.
    OptPurRate->setChecked(true);
    for (QLineEdit* line : TxtLine)
        line->setMaxLength(kHeadingLineLength);

    // The company is taken once, here, and only with both connections present. A positive
    // m_companyId therefore tells showStored() and save() that gCnSys and gCnSet can be
    // dereferenced; otherwise it keeps its initial value and showEvent() closes the window.
    const Context& c = ctx();
    if (c.gNewId > 0 && c.gCnSys && c.gCnSet)
        m_companyId = c.gNewId;
    fillLists();
    showStored();
}

QWidget* frmPrdSet::buildGeneralTab()
{
    // The page is made without a parent because addTab() in the constructor takes ownership of it.
    auto* page = named(new QWidget, "Tab0");
    ChPrdCode = checkBox(page, "ChPrdCode", QStringLiteral("Pro&duct Code Editable"));
    ChEnbNoCtrl = checkBox(page, "ChEnbNoCtrl", QStringLiteral("&By Default Enable Product Number Control"));
    ChkPurRate = checkBox(page, "ChkPurRate",
                          QStringLiteral("&Update purchase rate and product source automatically from purchase voucher"));
    ChRound = checkBox(page, "ChRound", QStringLiteral("&Round Sales Invoice Net Amount by"));
    CboRound = named(new QComboBox(page), "CboRound");
    auto* lblStyle = named(new QLabel(QStringLiteral("Rounding Style"), page), "lblRndStyle");
    CboRndStyle = named(new QComboBox(page), "CboRndStyle");
    ChDupPrd = checkBox(page, "ChDupPrd", QStringLiteral("All&ow Duplicate Products in Opening Stock"));

    auto* codes = named(new QGroupBox(QStringLiteral("Product code system"), page), "fraPrdCode");
    optPrdCode7 = option(codes, "optPrdCode7", QStringLiteral("7 digit code, 2 for main group, 2 for sub group, 3 for product."));
    optPrdCode8 = option(codes, "optPrdCode8", QStringLiteral("8 digit code, 2 for main group, 2 for sub group, 4 for product."));
    optPrdCodeNo = option(codes, "optPrdCodeNo", QStringLiteral("Do not generate product code."));
    auto* codesBox = new QVBoxLayout(codes);
    codesBox->addWidget(optPrdCode7);
    codesBox->addWidget(optPrdCode8);
    codesBox->addWidget(optPrdCodeNo);

    auto* rates = named(new QGroupBox(QStringLiteral("Sales Rate Pick Up System"), page), "fraRateSys");
    optRateSys7 = option(rates, "optRateSys7", QStringLiteral("1. Pick from general rate definition"));
    optRateSys8 = option(rates, "optRateSys8", QStringLiteral("2. Pick from party rate definition."));
    optFromPur = option(rates, "optFromPur", QStringLiteral("3. Pick from Purchase"));
    auto* ratesBox = new QVBoxLayout(rates);
    ratesBox->addWidget(optRateSys7);
    ratesBox->addWidget(optRateSys8);
    ratesBox->addWidget(optFromPur);

    chkUpRatePrty = checkBox(page, "chkUpRatePrty",
                             QStringLiteral("Automatic update , product party wise rates, in master from sales and purchase."));

    auto* round = new QHBoxLayout;
    round->addWidget(ChRound);
    round->addWidget(CboRound);
    round->addSpacing(16);
    round->addWidget(lblStyle);
    round->addWidget(CboRndStyle);
    round->addStretch();
    auto* box = new QVBoxLayout(page);
    box->addWidget(ChPrdCode);
    box->addWidget(ChEnbNoCtrl);
    box->addWidget(ChkPurRate);
    box->addLayout(round);
    box->addWidget(ChDupPrd);
    box->addWidget(codes);
    box->addWidget(rates);
    box->addWidget(chkUpRatePrty);

    // The locked period: the super user's alone, so no one else sees it.
    fraLock = named(new QGroupBox(QStringLiteral("Locked period"), page), "fraLock");
    DTPLockFrom = named(new ui::DatePicker(fraLock), "DTPLockFrom");
    DTPLockTo = named(new ui::DatePicker(fraLock), "DTPLockTo");
    auto* lock = new QHBoxLayout(fraLock);
    lock->addWidget(named(new QLabel(QStringLiteral("Data locked from"), fraLock), "lblLockFrom"));
    lock->addWidget(DTPLockFrom);
    lock->addWidget(named(new QLabel(QStringLiteral("to"), fraLock), "lblLockTo"));
    lock->addWidget(DTPLockTo);
    lock->addStretch();
    // Nullable pickers can be empty, which is how the absence of a locked period is shown. They
    // start that way until showStored() reads the dates.
    for (ui::DatePicker* d : {DTPLockFrom, DTPLockTo}) {
        d->setNullable(true);
        d->setValue(QDate());
    }
    // The flag is kept as a member because loading and saving test it too: for other users the
    // lock is neither read, checked nor written, whatever the hidden pickers hold.
    m_lockOffered = ctx().gUserId == -1;
    fraLock->setVisible(m_lockOffered);
    box->addWidget(fraLock);
    box->addStretch();

    connect(ChRound, &QCheckBox::toggled, this, [this](bool on) { ChRound_Click(on); });
    return page;
}

QWidget* frmPrdSet::buildPrinterTab()
{
    auto* page = named(new QWidget, "Tab1");
    auto* lblPrinter = named(new QLabel(QStringLiteral("For Text Mode Printing Use Printer - "), page), "lblPrinter");
    CboPrinter = named(new QComboBox(page), "CboPrinter");
    CboPrinter->setMinimumWidth(220);
    ChkPrn = checkBox(page, "ChkPrn", QStringLiteral("Default Printer"));
    auto* lblFldr = named(new QLabel(QStringLiteral("Local working folder :"), page), "lblFldr");
    TxtFldr = named(new QLineEdit(page), "TxtFldr");
    // One folder chooser in place of a drive list and a folder list.
    Dir1 = named(new QPushButton(QStringLiteral("Bro&wse..."), page), "Dir1");

    static const char* const wholesale[4] = {"optPrnTxt", "optPrnWP", "optPrnWS", "optPrnUsual"};
    static const char* const retail[4] = {"optPrnTxtRetail", "optPrnWPRetail", "optPrnWSRetail", "optPrnURetail"};
    // printOptions() fills plain arrays, which are then spread over the named members. Position i
    // must mean the same option in the name list, the array and the assignments, or a button would
    // be stored under another one's value.
    QRadioButton* w[4];
    QRadioButton* r[4];
    QGroupBox* fraWhole = printOptions(page, QStringLiteral("Bill printing options for Whole Sales"), w, wholesale);
    fraWhole->setObjectName(QStringLiteral("fraPrnWhole"));
    QGroupBox* fraRetail = printOptions(page, QStringLiteral("Bill printing options for Retail"), r, retail);
    fraRetail->setObjectName(QStringLiteral("fraPrnRetail"));
    optPrnTxt = w[0], optPrnWP = w[1], optPrnWS = w[2], optPrnUsual = w[3];
    optPrnTxtRetail = r[0], optPrnWPRetail = r[1], optPrnWSRetail = r[2], optPrnURetail = r[3];

    chkbCompWsSet = checkBox(page, "chkbCompWsSet", QStringLiteral("Compu&ter wise setting required."));
    cmdCompSet = named(new QPushButton(QStringLiteral("C&omputer Wise Setting"), page), "cmdCompSet");
    cmdCompSet->setEnabled(false);

    auto* grid = new QGridLayout;
    grid->addWidget(lblPrinter, 0, 0);
    grid->addWidget(CboPrinter, 0, 1);
    grid->addWidget(ChkPrn, 0, 2);
    grid->addWidget(lblFldr, 1, 0);
    grid->addWidget(TxtFldr, 1, 1);
    grid->addWidget(Dir1, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* frames = new QHBoxLayout;
    frames->addWidget(fraWhole);
    frames->addWidget(fraRetail);
    auto* comp = new QHBoxLayout;
    comp->addWidget(chkbCompWsSet);
    comp->addWidget(cmdCompSet);
    comp->addStretch();
    auto* box = new QVBoxLayout(page);
    box->addLayout(grid);
    box->addLayout(frames);
    box->addLayout(comp);
    box->addStretch();

    // The tab starts at "Default Printer", then the printer list.
    QWidget::setTabOrder(ChkPrn, CboPrinter);
    ui::setDropDownOnFocus(CboPrinter);
    // The tick and the list drive each other: ticking selects the default printer, and a change in
    // the list sets or clears the tick. This ends by itself because Qt signals only real changes.
    // With default A and B selected, ticking moves the list to A, and CboPrinter_Validate() then
    // finds the tick already right.
    connect(ChkPrn, &QCheckBox::toggled, this, [this](bool on) { ChkPrn_Click(on); });
    connect(CboPrinter, &QComboBox::currentIndexChanged, this, [this] { CboPrinter_Validate(); });
    connect(Dir1, &QPushButton::clicked, this, [this] { Dir1_Click(); });
    // The signal comes only when the tick changes, so the button starts disabled above and
    // showOptions() sets its state once more after loading.
    connect(chkbCompWsSet, &QCheckBox::toggled, cmdCompSet, &QWidget::setEnabled);
    connect(cmdCompSet, &QPushButton::clicked, this,
            [] { app::openRegisteredWindow(QStringLiteral("frmLclCostSet")); });
    return page;
}

QWidget* frmPrdSet::buildHeadingTab()
{
    auto* page = named(new QWidget, "Tab2");
    auto* grid = new QGridLayout(page);
    grid->addWidget(named(new QLabel(QStringLiteral("Document :"), page), "lblDoc"), 0, 0);
    CboDoc = named(new QComboBox(page), "CboDoc");
    grid->addWidget(CboDoc, 0, 1);
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        auto* label = new QLabel(QStringLiteral("Line ") + n + QStringLiteral(" :"), page);
        label->setObjectName(QStringLiteral("lblLine") + n);
        TxtLine[i] = new QLineEdit(page);
        TxtLine[i]->setObjectName(QStringLiteral("TxtLine") + n);
        TxtLine[i]->setEnabled(false);  // until a document kind is chosen
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(TxtLine[i], i + 1, 1);
        // A local copy of the pointer for the lambda, which outlives the loop and must keep its
        // own line, not the loop index.
        QLineEdit* line = TxtLine[i];
        ui::onFocus(line, [line] { SelAllTxt(line); });
    }
    grid->setColumnStretch(1, 1);
    // Row 6 lies below the heading row and the five lines, and takes up the spare height so that
    // the lines stay together at the top.
    grid->setRowStretch(6, 1);
    connect(CboDoc, &QComboBox::currentIndexChanged, this, [this] { showHeading(); });
    return page;
}

QWidget* frmPrdSet::buildPharmaTab()
{
    auto* page = named(new QWidget, "Tab3");
    auto* label = named(new QLabel(QStringLiteral("Product Rate for Sales for which 'No. Ctrl' is not enabled :"), page),
                        "lblPharma");
    OptPurRate = option(page, "OptPurRate", QStringLiteral("Pick from &latest Purchase"));
    OptMstRate = option(page, "OptMstRate", QStringLiteral("Pick from &Master Rate Definition"));
    auto* box = new QVBoxLayout(page);
    box->addWidget(label);
    box->addWidget(OptPurRate);
    box->addWidget(OptMstRate);
    box->addStretch();
    return page;
}

void frmPrdSet::showEvent(QShowEvent* event)
{
    // Without a company the user is told once, and m_told keeps a later show event from repeating
    // it. The close is queued with a zero timer so that it runs after the show event has been
    // dealt with, not in the middle of it.
    QWidget::showEvent(event);
    if (m_companyId > 0 || m_told)
        return;
    m_told = true;
    ui::MsgBox(QStringLiteral("Please select the company then proceed."), ui::vbInformation,
               QStringLiteral("Informative message."));
    QTimer::singleShot(0, this, [this] { close(); });
}

void frmPrdSet::fillLists()
{
    // The item data, 1 to 6, is what gets stored, not the amount: "25 Paise" is the fourth step
    // and is saved as "4".
    static const char* const steps[] = {"5 Paise", "10 Paise", "20 Paise", "25 Paise", "50 Paise", "1 Rupee"};
    for (int i = 0; i < 6; ++i)
        CboRound->addItem(QString::fromLatin1(steps[i]), i + 1);
    CboRndStyle->addItem(QStringLiteral("Full Rounding"), 1);
    CboRndStyle->addItem(QStringLiteral("Half Rounding"), 2);
    // Adding the first item to an empty list selects it, so both rounding lists are put back to
    // disabled with no selection.
    ChRound_Click(false);

    try {
        print::PrinterSystem& system = print::printers();
        // The default is read before the list is filled, because filling it changes the selection
        // and CboPrinter_Validate() compares with this name. If the call fails, the name stays
        // empty and the ports below are still added.
        m_defaultPrinter = system.defaultPrinter();
        CboPrinter->addItems(system.installedPrinters());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    // The ports are always offered, so a computer without a print queue can still choose one.
    CboPrinter->addItems(print::portNames());
    // Takes back the selection that adding items made. Through CboPrinter_Validate() this also
    // clears the default printer tick, so nothing looks chosen before the stored printer is shown.
    CboPrinter->setCurrentIndex(-1);

    if (!ctx().gCnDatSet)
        return;
    try {
        const db::Recordset rs =
            ctx().gCnDatSet->query(QStringLiteral("Select DocId, DocName from DocIdDef order by DocIdDefId"));
        // Adding the first item would select it and make showHeading() read lines for a kind
        // nobody chose. The signals stay off until the selection is cleared again.
        QSignalBlocker quiet(CboDoc);
        for (size_t i = 0; i < rs.size(); ++i)
            CboDoc->addItem(rs.field(i, 1).toString(), static_cast<int>(rs.field(i, 0).toInt()));
        CboDoc->setCurrentIndex(-1);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

void frmPrdSet::showStored()
{
    if (m_companyId <= 0)
        return;
    // Each part loads under its own try block, so an error in one is reported and the others are
    // still shown. A company without a row leaves the controls at their starting state.
    try {
        if (const std::optional<CompanyOptions> o = readCompanyOptions(*ctx().gCnSys, m_companyId))
            showOptions(*o);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    showPrinter();
    if (m_lockOffered) {
        try {
            const std::optional<LockDates> lock = readLockPeriod(*ctx().gCnSet, m_companyId);
            DTPLockFrom->setValue(lock ? lock->from : QDate());
            DTPLockTo->setValue(lock ? lock->to : QDate());
        } catch (...) {
            showStepError(QStringLiteral("Loading"), currentErrInfo());
        }
    }
}

void frmPrdSet::showOptions(const CompanyOptions& o)
{
    // Stored as a lock but shown as a permission, so the sense is turned round: only "1" clears
    // the tick. The opening stock duplicates below work the same way, and optionsFromControls()
    // turns both back.
    ChPrdCode->setChecked(o.productCodeLock != QLatin1String("1"));
    ChEnbNoCtrl->setChecked(o.numberControlDefault == QLatin1String("1"));
    ChkPurRate->setChecked(o.autoPurchaseRate == QLatin1String("1"));

    // The step is found by its number: "4" gives index 3, "25 Paise". A value outside 1 to 6, such
    // as "0", finds nothing and counts as no rounding.
    const int step = CboRound->findData(static_cast<int>(db::leadingNumber(o.roundingStep)));
    if (step >= 0) {
        // The tick must come before the selections. Its signal runs ChRound_Click(), which puts
        // both lists on their first entry and would overwrite stored values set earlier.
        ChRound->setChecked(true);
        CboRound->setEnabled(true);
        CboRound->setCurrentIndex(step);
        if (o.roundingStyle == QLatin1String("1") || o.roundingStyle == QLatin1String("2")) {
            CboRndStyle->setEnabled(true);
            CboRndStyle->setCurrentIndex(o.roundingStyle == QLatin1String("1") ? 0 : 1);
        } else {
            CboRndStyle->setCurrentIndex(-1);
            CboRndStyle->setEnabled(false);
        }
    } else {
        ChRound->setChecked(false);
        // Called directly because setChecked(false) sends no signal when the box is already clear.
        ChRound_Click(false);
    }

    ChDupPrd->setChecked(o.openingStockDuplicates != QLatin1String("1"));
    (o.saleRateUncontrolled == QLatin1String("1") ? OptPurRate : OptMstRate)->setChecked(true);
    choose({{optPrdCode7, "1"}, {optPrdCodeNo, "2"}, {optPrdCode8, "3"}}, o.productCodeSystem);
    choose({{optRateSys7, "9"}, {optRateSys8, "A"}, {optFromPur, "0"}}, o.salesRatePickUp);
    // Only "1" and "0" are acted on; any other stored value leaves the box as it is.
    if (o.partyRateMemory == QLatin1String("1"))
        chkUpRatePrty->setChecked(true);
    else if (o.partyRateMemory == QLatin1String("0"))
        chkUpRatePrty->setChecked(false);
    choose({{optPrnTxt, "0"}, {optPrnWP, "1"}, {optPrnWS, "2"}, {optPrnUsual, "3"}}, o.wholesaleBillPrinting);
    choose({{optPrnTxtRetail, "0"}, {optPrnWPRetail, "1"}, {optPrnWSRetail, "2"}, {optPrnURetail, "3"}},
           o.retailBillPrinting);
    chkbCompWsSet->setChecked(o.computerWiseSetting == QLatin1String("1"));
    cmdCompSet->setEnabled(chkbCompWsSet->isChecked());
}

void frmPrdSet::showPrinter()
{
    std::optional<PrintSettings> print;
    try {
        print = readPrintSettings(*ctx().gCnSet, m_companyId);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    // A failed read ends up here as well, after its message, and is shown like a company with no
    // print settings: no printer and an empty folder.
    if (!print) {
        CboPrinter->setCurrentIndex(-1);
        TxtFldr->clear();
        return;
    }
    TxtFldr->setText(print->locFldr);
    // The name must match exactly, including case. Selecting the entry also sets the default
    // printer tick through CboPrinter_Validate().
    const int found = CboPrinter->findText(print->printName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    CboPrinter->setCurrentIndex(found);
    if (found < 0) {
        // Cleared directly, because a list that already had no selection sends no signal. save()
        // will then ask for a printer until one is chosen.
        ChkPrn->setChecked(false);
        ui::MsgBox(QStringLiteral("Printer ") + print->printName + QStringLiteral(" not found in the collection."),
                   ui::vbCritical, kMessage);
    }
}

void frmPrdSet::ChRound_Click(bool checked)
{
    // Ticking selects "5 Paise" and "Full Rounding" as the starting choice; clearing leaves both
    // lists disabled and without a selection.
    for (QComboBox* cbo : {CboRound, CboRndStyle}) {
        cbo->setEnabled(checked);
        cbo->setCurrentIndex(checked ? 0 : -1);
    }
}

void frmPrdSet::ChkPrn_Click(bool checked)
{
    // Clearing the tick does nothing, since it also happens when the user picks another printer,
    // and that choice must stand. A default that is unknown or not in the list leaves no printer
    // selected.
    if (checked)
        CboPrinter->setCurrentIndex(
            m_defaultPrinter.isEmpty() ? -1 : CboPrinter->findText(m_defaultPrinter, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void frmPrdSet::CboPrinter_Validate()
{
    // The test for an empty default is needed because a list without a selection has an empty text
    // too, and the two would otherwise count as equal.
    ChkPrn->setChecked(!m_defaultPrinter.isEmpty() && CboPrinter->currentText() == m_defaultPrinter);
}

void frmPrdSet::Dir1_Click()
{
    const QString start = TxtFldr->text().trimmed().isEmpty() ? ctx().gAppPath : TxtFldr->text();
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Local working folder"), start);
    // A cancelled dialog returns an empty string, and the folder already entered is then kept.
    if (!folder.isEmpty())
        TxtFldr->setText(QDir::toNativeSeparators(folder));
}

void frmPrdSet::keepShownLines()
{
    // Copies the five edits into m_lines under m_shownDoc. With no kind shown the edits are blank
    // and belong to nothing, so they are not copied.
    if (!m_docShown)
        return;
    HeadingLines& lines = m_lines[m_shownDoc];
    for (int i = 0; i < 5; ++i)
        lines[static_cast<size_t>(i)] = TxtLine[i]->text();
}

void frmPrdSet::showHeading()
{
    // The lines of the kind left stay as edited until Save.
    keepShownLines();
    m_docShown = CboDoc->currentIndex() >= 0;
    for (QLineEdit* line : TxtLine)
        line->setEnabled(m_docShown);
    if (!m_docShown) {
        for (QLineEdit* line : TxtLine)
            line->clear();
        return;
    }
    m_shownDoc = CboDoc->currentData().toInt();
    // A kind is read from the database on its first showing only. Going from kind 3 to 5 and back
    // finds 3 in m_lines and shows the edits, not the stored text.
    if (!m_lines.count(m_shownDoc)) {
        HeadingLines read;
        try {
            read = readHeadingLines(*ctx().gCnSet, m_companyId, m_shownDoc);
        } catch (...) {
            showStepError(QStringLiteral("Loading"), currentErrInfo());
        }
        // Two copies are kept: m_readLines stays as read, m_lines takes the edits, and save()
        // compares them. After a failed read both hold the same blank lines, so the kind is not
        // written unless something is typed.
        m_readLines[m_shownDoc] = read;
        m_lines[m_shownDoc] = read;
    }
    const HeadingLines& lines = m_lines[m_shownDoc];
    for (int i = 0; i < 5; ++i)
        TxtLine[i]->setText(lines[static_cast<size_t>(i)]);
}

CompanyOptions frmPrdSet::optionsFromControls() const
{
    // The fields not set below, among them the two rounding fields when rounding is off, keep what
    // zeroOptions() gives.
    CompanyOptions o = zeroOptions();
    o.productCodeLock = ChPrdCode->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    o.numberControlDefault = yesNo(ChEnbNoCtrl->isChecked());
    o.autoPurchaseRate = yesNo(ChkPurRate->isChecked());
    if (ChRound->isChecked()) {
        o.roundingStep = QString::number(CboRound->currentIndex() < 0 ? 0 : CboRound->currentData().toInt());
        // The data is 1 for full and 2 for half rounding. save() has already refused a ticked
        // rounding box without a style, so there is a selection here.
        o.roundingStyle = QString::number(CboRndStyle->currentData().toInt());
    }
    o.openingStockDuplicates = ChDupPrd->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
    o.saleRateUncontrolled = chosen({{OptPurRate, "1"}, {OptMstRate, "2"}}, QStringLiteral("0"));
    o.productCodeSystem = chosen({{optPrdCode7, "1"}, {optPrdCode8, "3"}, {optPrdCodeNo, "2"}}, QStringLiteral("0"));
    o.salesRatePickUp = chosen({{optRateSys7, "9"}, {optRateSys8, "A"}, {optFromPur, "0"}}, QStringLiteral("0"));
    o.partyRateMemory = yesNo(chkUpRatePrty->isChecked());
    // With nothing chosen the result is a null string, which stays distinct from "0", the value of
    // the text mode option.
    o.wholesaleBillPrinting =
        chosen({{optPrnTxt, "0"}, {optPrnWP, "1"}, {optPrnWS, "2"}, {optPrnUsual, "3"}}, QString());
    o.retailBillPrinting = chosen(
        {{optPrnTxtRetail, "0"}, {optPrnWPRetail, "1"}, {optPrnWSRetail, "2"}, {optPrnURetail, "3"}},
        QStringLiteral("0"));
    o.computerWiseSetting = yesNo(chkbCompWsSet->isChecked());
    return o;
}

void frmPrdSet::focusFirstOfTab(int tab)
{
    // One entry per tab, in tab order. The last tab goes to whichever button of the pair is
    // chosen, so that moving there does not land on the other one.
    QWidget* first[] = {ChPrdCode, ChkPrn, CboDoc, OptPurRate->isChecked() ? OptPurRate : OptMstRate};
    if (tab >= 0 && tab < 4 && isVisible())
        first[tab]->setFocus(Qt::TabFocusReason);
}

bool frmPrdSet::refuse(const QString& message, int tab, QWidget* focus)
{
    ui::MsgBox(message, ui::vbCritical, kMessage);
    // Changing the tab runs focusFirstOfTab(), so the focus is set afterwards to end on the
    // control at fault. The result is false so that save() can return the call directly.
    SSTab1->setCurrentIndex(tab);
    focus->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmPrdSet::save()
{
    // No message here, as showEvent() has already told the user that a company is needed.
    if (m_companyId <= 0)
        return false;
    Context& c = ctx();
    // Without the company's row there is nothing to store the options in:
    // refused before anything is written.
    try {
        if (!readCompanyOptions(*c.gCnSys, m_companyId)) {
            ui::MsgBox(QStringLiteral("The requested company information can not be retrieved. (LibFun01/20)"),
                       ui::vbCritical, QStringLiteral("Internal working error"));
            return false;
        }
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }

    if (CboPrinter->currentIndex() < 0)
        return refuse(QStringLiteral("Select Printer Nmae"), 1, CboPrinter);
    if (ChRound->isChecked() && CboRndStyle->currentIndex() < 0) {
        // A style that did not match the stored one leaves the list disabled: open it to the choice asked for.
        CboRndStyle->setEnabled(true);
        return refuse(QStringLiteral("Please select the method of rounding."), 0, CboRndStyle);
    }
    // Any space refuses the name: a queue called "Front Desk" can be selected in the list but not
    // saved.
    if (CboPrinter->currentText().contains(u' '))
        return refuse(QStringLiteral("Printer Name contains spaces. ") + QChar(u'\n')
                          + QStringLiteral("Select another printer OR Change name of printer using printer properties."),
                      1, CboPrinter);
    const QString folder = TxtFldr->text();
    // A blank folder is allowed and skips the creation; it stands for the program folder further
    // down.
    if (!folder.trimmed().isEmpty() && !files::makeFolder(folder, false))
        return refuse(QStringLiteral("The local working folder ") + folder + QStringLiteral(" can not be created."), 1,
                      TxtFldr);

    // The lock is the super user's whichever tab is in front when Save is pressed.
    if (m_lockOffered) {
        const QString refusal = lockPeriodRefusal(DTPLockFrom->value(), DTPLockTo->value());
        // The focus goes to the first date if that is missing, otherwise to the second: with a
        // start date and no end date it lands on the end date.
        if (!refusal.isEmpty())
            return refuse(refusal, 0, DTPLockFrom->value().isValid() ? DTPLockTo : DTPLockFrom);
    }

    // The lines on screen reach m_lines only when the kind is changed, so the kind now shown has
    // to be copied before the comparison.
    keepShownLines();
    std::map<int, HeadingLines> edited;
    // Only kinds whose lines differ from what was read are handed on. If kinds 2 and 5 were opened
    // and only 5 changed, only 5 is stored; text typed and then put back counts as unchanged.
    for (const auto& [docId, lines] : m_lines)
        if (lines != m_readLines[docId])
            edited[docId] = lines;
    // An error skips the stores that follow it and leaves the window open with its entries, so
    // that Save can be pressed again.
    try {
        storeCompanyOptions(*c.gCnSys, m_companyId, optionsFromControls());
        storePrintSettings(*c.gCnSet, m_companyId, {CboPrinter->currentText(), folder}, edited);
        if (m_lockOffered)
            storeLockPeriod(*c.gCnSet, m_companyId, DTPLockFrom->value(), DTPLockTo->value());
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    // As the print-folder routine sets it: a blank folder is the program folder.
    if (m_companyId == c.gNewId) {
        c.gPrnFldr = folder.trimmed().isEmpty() ? c.gAppPath : folder;
        // The lock is read back from the database, so the session works with the period as it was
        // stored.
        if (m_lockOffered)
            applyLockPeriod(readLockPeriod(*c.gCnSet, m_companyId));
    }
    ui::MsgBox(QStringLiteral("Settings Saved"), ui::vbInformation, QStringLiteral("Product Master Settings"));
    close();
    return true;
}

} // namespace vv::settings
