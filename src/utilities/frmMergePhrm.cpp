/*
 * Builds the window that merges another company's masters and documents into the open year, and
 * runs the merge. CmdSelComp_Click() checks the highlighted folder, lets the clerk pick a company
 * and year, and stores the folder and both ids as the source. CmdOk_Click() needs that source: it
 * turns the tick boxes into a MergeChoice, calls merge::runMerge() with progress callbacks and
 * reports the outcome. The boxes are held in m_kinds in the order of the kKinds table, and several
 * steps reach them by index.
 */
#include "utilities/frmMergePhrm.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/merge/log.h"
#include "services/merge/merge.h"
#include "utilities/frmSelCmpPhrm.h"
#include "utilities/importsource.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPoint>
#include <QVBoxLayout>
#include <algorithm>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmMergePhrm"), [](QWidget* parent) { return new frmMergePhrm(parent); });

// One tick box: its object name and its caption. The position of a row in the table carries
// meaning, because the constructor and CmdOk_Click() use fixed indexes; a row inserted in the
// middle would tie later boxes to the wrong kinds.
struct KindBox {
    const char* name;
    const char* caption;
};
// The kind boxes in the run's order.
constexpr KindBox kKinds[] = {
    {"ChDC", "Delivery Challan"}, {"ChGRN", "GRN"},           {"ChSale", "Sales"},
    {"ChPur", "Purchase"},        {"ChSalRet", "Sales Return"}, {"ChPurRet", "Purchase Return"},
    {"ChOpBal", "Opening Balance"}, {"ChOpStk", "Opening Stock"}, {"ChQuot", "Quotation"},
    {"ChExStk", "Excess of Stock"}, {"ChShStk", "Shortage of Stock"}, {"ChCashDep", "Cash Deposit"},
    {"ChCashWi", "Cash Withdrawal"}, {"ChReceipt", "Receipt Voucher"}, {"ChPayment", "Payment Voucher"},
    {"ChJV", "JV"},               {"ChDr", "Debit Note"},     {"ChCr", "Credit Note"},
};
} // namespace

frmMergePhrm::frmMergePhrm(QWidget* parent, const merge::RunVariant& variant)
    : QWidget(parent), strTempRoot(QDir::tempPath()), m_variant(variant)
{
    setObjectName(QStringLiteral("frmMergePhrm"));
    setWindowTitle(QStringLiteral("Merge"));
    resize(ui::twipsToPixels(10410), ui::twipsToPixels(6015));
    // Where the main window's area places it: its buttons and bars in view
    // beside the windows already open there.
    setProperty("vvPlacement", QPoint(ui::twipsToPixels(1000), ui::twipsToPixels(500)));
    Label1 = new QLabel(QStringLiteral("Seelct Path of Source Data :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Dir1 = new ui::FolderTree(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    ui::setTag(Dir1, ui::NoEnterTag);
    CmdSelComp = new QPushButton(QStringLiteral("Selec&t Company ..."), this);
    CmdSelComp->setObjectName(QStringLiteral("CmdSelComp"));
    lblComp = new QLabel(QStringLiteral("Import From Company :"), this);
    lblComp->setObjectName(QStringLiteral("lblComp"));
    lblCompName = new QLabel(this);
    lblCompName->setObjectName(QStringLiteral("lblCompName"));
    CboCompName = new QComboBox(this);
    CboCompName->setObjectName(QStringLiteral("CboCompName"));
    // Nothing fills the list: the source is chosen through the picker. The
    // box drops its list when it gets the focus.
    ui::setDropDownOnFocus(CboCompName);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    ChMaster = new QCheckBox(QStringLiteral("Masters"), Frame1);
    ChMaster->setObjectName(QStringLiteral("ChMaster"));
    ChTrans = new QCheckBox(QStringLiteral("Transactions"), Frame1);
    ChTrans->setObjectName(QStringLiteral("ChTrans"));
    grid->addWidget(ChMaster, 0, 0);
    grid->addWidget(ChTrans, 0, 1);
    int i = 0;
    for (const KindBox& k : kKinds) {
        auto* box = new QCheckBox(QString::fromLatin1(k.caption), Frame1);
        box->setObjectName(QString::fromLatin1(k.name));
        // Fills the grid downwards, six boxes to a column, below the row that holds Masters and
        // Transactions. Opening Stock, at i = 7, lands in row 1 + 7 % 6 = 2 and column 7 / 6 = 1.
        grid->addWidget(box, 1 + i % 6, i / 6);
        m_kinds.push_back(box);
        ++i;
    }
    // These four get names of their own but remain in m_kinds, so loops over all kinds include
    // them. Index 8, skipped here, is Quotation.
    ChOpBal = m_kinds[6];
    ChOpStk = m_kinds[7];
    ChExStk = m_kinds[9];
    ChShStk = m_kinds[10];
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    PrgBar1 = new QProgressBar(this);
    PrgBar1->setObjectName(QStringLiteral("PrgBar1"));
    PrgBar2 = new QProgressBar(this);
    PrgBar2->setObjectName(QStringLiteral("PrgBar2"));
    CmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));

    auto* left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(Dir1, 1);
    left->addWidget(CmdSelComp);
    auto* right = new QVBoxLayout;
    auto* comp = new QHBoxLayout;
    comp->addWidget(lblComp);
    comp->addWidget(lblCompName, 1);
    right->addLayout(comp);
    right->addWidget(CboCompName);
    right->addWidget(Frame1);
    right->addWidget(Picture1);
    right->addWidget(PrgBar1);
    right->addWidget(PrgBar2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);
    // Progress controls take up no room in the layout while hidden; CmdOk_Click() and its
    // callbacks show them.
    PrgBar1->hide();
    PrgBar2->hide();
    Picture1->hide();
    ui::setEnterAsTab(this);
    connect(CmdSelComp, &QPushButton::clicked, this, [this] { CmdSelComp_Click(); });
    connect(ChTrans, &QCheckBox::clicked, this, [this] { ChTrans_Click(); });
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void frmMergePhrm::selectFolder(const QString& path) { Dir1->showFolder(path); }

QString frmMergePhrm::highlightedFolder() const { return Dir1->folder(); }

void frmMergePhrm::ChTrans_Click()
{
    const bool on = ChTrans->isChecked();
    // Ticking Transactions brings in the masters too; unticking it leaves Masters as it is.
    if (on)
        ChMaster->setChecked(true);
    // Every kind follows this box, but not the other way round: the kinds have no handler, so
    // clearing them one by one leaves Transactions ticked.
    for (QCheckBox* b : m_kinds)
        b->setChecked(on);
}

void frmMergePhrm::CmdSelComp_Click()
{
    const QString folder = highlightedFolder();
    // Tested before the picker is made, so a folder without the system file ends here with the
    // earlier source still in place.
    if (!merge::hasSystemFile(folder)) {
        ui::MsgBox(QStringLiteral("Database files not found in the Selected path."), ui::vbCritical,
                   QStringLiteral("Validation Message"));
        return;
    }
    const std::unique_ptr<frmSelCmpPhrm> pickerBox = makePicker(folder);
    frmSelCmpPhrm& picker = *pickerBox;
    picker.exec();
    // The ids decide whether something was chosen; the result of exec() is not looked at. Both
    // must be positive, since a source is a company together with a year.
    if (picker.gSrcNewId <= 0 || picker.gSrcOldId <= 0)
        return;
    try {
        merge::MergeSource src(folder);
        // The year is looked up again in the folder after the picker has closed, as it may no
        // longer be there.
        const auto y = src.year(picker.gSrcNewId, picker.gSrcOldId);
        if (!y) {
            ui::MsgBox(merge::kYearGone, ui::vbInformation, QStringLiteral("Validation Message"));
            return;
        }
        // Nothing is stored until the year has been found. The folder and ids belong together:
        // CmdOk_Click() passes all three on without checking them against each other.
        strAppPath = folder;
        intSrcNewId = picker.gSrcNewId;
        intSrcOldId = picker.gSrcOldId;
        m_sourceName = src.companyName(intSrcNewId);
        lblCompName->setText(merge::sourceCaption(m_sourceName, y->from, y->to));
    } catch (const merge::SourceError& e) {
        ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("Validation Message"));
    }
}

// The dialog has this window as its Qt parent, but the unique_ptr deletes it when
// CmdSelComp_Click() returns. A destroyed QObject removes itself from its parent, so it isn't
// deleted twice.
std::unique_ptr<frmSelCmpPhrm> frmMergePhrm::makePicker(const QString& folder)
{
    return std::make_unique<frmSelCmpPhrm>(folder, this);
}

void frmMergePhrm::CmdOk_Click()
{
    // The documents come into the open year; masters alone touch no period.
    const bool documents = ChTrans->isChecked() || ChOpBal->isChecked() || ChOpStk->isChecked()
                           || ChExStk->isChecked() || ChShStk->isChecked()
                           || std::any_of(m_kinds.begin(), m_kinds.end(), [](QCheckBox* b) { return b->isChecked(); });
    // A positive company id is the sign that a source was picked, as only CmdSelComp_Click()
    // stores one here.
    if (intSrcNewId <= 0) {
        ui::MsgBox(QStringLiteral("No Company to import data."), ui::vbInformation, QStringLiteral("validation Message"));
        return;
    }
    // The order of the test matters: a run of masters alone never reaches the locked-year check.
    if (documents && !ChkLockedYear())
        return;
    // Repeats the rule of ChTrans_Click(), because the clerk can untick Masters after ticking
    // Transactions.
    if (ChTrans->isChecked())
        ChMaster->setChecked(true);
    Context& c = ctx();
    merge::MergeChoice choice;
    choice.masters = ChMaster->isChecked();
    choice.transactions.openingBalances = ChOpBal->isChecked();
    choice.transactions.openingStock = ChOpStk->isChecked();
    choice.transactions.excessStock = ChExStk->isChecked();
    choice.transactions.shortageStock = ChShStk->isChecked();
    // Quotation is read by its index. In the loop below, g = 0 is box 11, Cash Deposit, and g = 6
    // is box 17, Credit Note, the last in the table; an accounting list longer than seven would
    // read past the end.
    choice.transactions.quotations = m_kinds[8]->isChecked();
    // The accounting boxes follow Shortage of Stock, in the run's order.
    for (size_t g = 0; g < choice.transactions.accounting.size(); ++g)
        choice.transactions.accounting[g] = m_kinds[11 + g]->isChecked();
    // Carries the ids in and brings results back: its errors and refusals are read after the
    // merge, next to the returned outcome. The variant is passed by address, which holds because
    // the window outlives this local.
    merge::MergeRun run;
    run.folder = strAppPath;
    run.sourceCompany = intSrcNewId;
    run.sourceYear = intSrcOldId;
    run.target = {c.gNewId, c.gYearId, c.gLocId, c.gUserId};
    run.variant = &m_variant;
    const merge::LogNames names{QDateTime::currentDateTime(), lblCompName->text(), c.gCompName, c.gFinYrFrom,
                                c.gFinYrTo};
    const merge::OpenYear open{c.gFinYrFrom, c.gFinYrTo, c.gSttsId, QDate::currentDate()};
    Picture1->show();
    PrgBar1->setValue(0);
    PrgBar1->show();
    maintenance::RunView view;
    view.status = [this](const QString& text) {
        Picture1->setText(text);
        Picture1->repaint();
    };
    // A step's bar counts its source rows; a step without rows keeps the
    // maximum the bar has.
    view.bar = [this](int value, int maximum) {
        if (maximum > 0)
            PrgBar1->setMaximum(maximum);
        // QProgressBar ignores a value above its maximum, so the value is capped to keep the bar
        // moving. With a maximum of 40 left from an earlier step, a call with 45 and 0 shows 40.
        PrgBar1->setValue(std::min(value, PrgBar1->maximum()));
        PrgBar1->repaint();
    };
    view.subBar = [this](int value, int maximum) {
        // The second bar is visible only while a step reports a maximum for it; a maximum of zero
        // hides it and leaves its old figures alone.
        PrgBar2->setVisible(maximum > 0);
        if (maximum > 0) {
            PrgBar2->setMaximum(maximum);
            PrgBar2->setValue(value);
        }
        PrgBar2->repaint();
    };
    view.input = [this](bool on) { setEnabled(on); };
    merge::MergeOutcome outcome;
    // Set only after runMerge() has returned, so the reports below are skipped when an exception
    // cut the run short.
    bool ran = false;
    try {
        // Without this connection the excess, shortage and item-document lists stay empty. With
        // it, each ticked item box adds its type and kinds, so box 2, Sales, is paired with the
        // third document type.
        if (c.gCnDatSet) {
            choice.transactions.excessKinds = merge::runKinds(*c.gCnDatSet, QStringLiteral("EXST"), m_variant);
            choice.transactions.shortageKinds = merge::runKinds(*c.gCnDatSet, QStringLiteral("SHST"), m_variant);
            // The first six boxes are the item-document kinds, in the run's order.
            for (int k = 0; k < merge::kDocumentTypes.size(); ++k)
                if (m_kinds[size_t(k)]->isChecked())
                    choice.transactions.documents.push_back(
                        {merge::kDocumentTypes[k], merge::runKinds(*c.gCnDatSet, merge::kDocumentTypes[k], m_variant)});
        }
        // The source is opened before the maintenance run starts, so a failure to open it is
        // reported without a run having begun. Destruction goes the other way: the run ends first
        // and the source after it.
        RunSource src(m_variant, strAppPath, intSrcNewId, intSrcOldId, strTempRoot);
        maintenance::MaintenanceRun frame(view);
        // The master and year connections are dereferenced and must exist. The settings connection
        // is passed as a pointer instead.
        outcome = merge::runMerge(run, src.source(), *c.gCnMst, *c.gCnYear, c.gAppPath, choice, names, open, frame,
                                  c.gCnSet.get());
        ran = true;
    } catch (const merge::SourceError& e) {
        // Unwinding has already destroyed the run and the source when a handler shows its message.
        ui::MsgBox(e.message(), ui::vbInformation, QStringLiteral("Validation Message"));
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Nothing of the transactions was merged: ") + e.description, ui::vbInformation,
                   QStringLiteral("Information message"));
    }
    // Reached after success and failure alike, so no bar or status text is left from this run.
    PrgBar1->hide();
    PrgBar2->hide();
    Picture1->hide();
    Picture1->clear();
    if (ran) {
        // Reported once, after every commit.
        if (!run.errors.isEmpty())
            ui::MsgBox(run.errors.join(QStringLiteral("\r\n")), ui::vbInformation, QStringLiteral("Information message"));
        if (!outcome.settingsFailure.isEmpty())
            ui::MsgBox(outcome.settingsFailure, ui::vbExclamation, QStringLiteral("Informative message"));
        // The count of refused rows points to the log, so it is given only when no log failure was
        // reported. Three refusals read "3 rows were not merged: see" followed by the log's path.
        if (!outcome.logFailure.isEmpty())
            ui::MsgBox(outcome.logFailure, ui::vbExclamation, QStringLiteral("Information message"));
        else if (!run.refusals.isEmpty())
            ui::MsgBox(QString::number(run.refusals.size()) + QStringLiteral(" rows were not merged: see ")
                           + QDir(c.gAppPath).filePath(m_variant.logName) + QStringLiteral("."),
                       ui::vbInformation, QStringLiteral("Information message"));
    }
    // Once a run has been tried the window closes, even if it failed. The two early returns above
    // keep it open so the source or the ticks can be changed.
    close();
}

} // namespace vv::utilities
