#include "utilities/frmMergePhrm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/merge/log.h"
#include "services/merge/merge.h"
#include "utilities/frmSelCmpPhrm.h"

#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmMergePhrm"), [](QWidget* parent) { return new frmMergePhrm(parent); });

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

frmMergePhrm::frmMergePhrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMergePhrm"));
    setWindowTitle(QStringLiteral("Merge"));
    resize(ui::twipsToPixels(10410), ui::twipsToPixels(6015));
    Label1 = new QLabel(QStringLiteral("Seelct Path of Source Data :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    // Drive and folder in one tree: the drives of this system are folders of "/".
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(m_folders);
    Dir1->setHeaderHidden(true);
    for (int c = 1; c < m_folders->columnCount(); ++c)
        Dir1->hideColumn(c);
    ui::setTag(Dir1, ui::NoEnterTag);
    CmdSelComp = new QPushButton(QStringLiteral("Selec&t Company ..."), this);
    CmdSelComp->setObjectName(QStringLiteral("CmdSelComp"));
    lblComp = new QLabel(QStringLiteral("Import From Company :"), this);
    lblComp->setObjectName(QStringLiteral("lblComp"));
    lblCompName = new QLabel(this);
    lblCompName->setObjectName(QStringLiteral("lblCompName"));
    CboCompName = new QComboBox(this);
    CboCompName->setObjectName(QStringLiteral("CboCompName"));
    CboCompName->hide();  // nothing fills it: the source is chosen through the picker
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
        grid->addWidget(box, 1 + i % 6, i / 6);
        m_kinds.push_back(box);
        ++i;
    }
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
    PrgBar1->hide();
    PrgBar2->hide();
    Picture1->hide();
    ui::setEnterAsTab(this);
    connect(CmdSelComp, &QPushButton::clicked, this, [this] { CmdSelComp_Click(); });
    connect(ChTrans, &QCheckBox::clicked, this, [this] { ChTrans_Click(); });
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void frmMergePhrm::selectFolder(const QString& path)
{
    const QModelIndex at = m_folders->index(path);
    Dir1->setCurrentIndex(at);
    Dir1->scrollTo(at);
}

QString frmMergePhrm::highlightedFolder() const { return m_folders->filePath(Dir1->currentIndex()); }

void frmMergePhrm::ChTrans_Click()
{
    const bool on = ChTrans->isChecked();
    if (on)
        ChMaster->setChecked(true);
    for (QCheckBox* b : m_kinds)
        b->setChecked(on);
}

void frmMergePhrm::CmdSelComp_Click()
{
    const QString folder = highlightedFolder();
    if (!merge::hasSystemFile(folder)) {
        ui::MsgBox(QStringLiteral("Database files not found in the Selected path."), ui::vbCritical,
                   QStringLiteral("Validation Message"));
        return;
    }
    frmSelCmpPhrm picker(folder, this);
    picker.exec();
    if (picker.gSrcNewId <= 0 || picker.gSrcOldId <= 0)
        return;
    try {
        merge::MergeSource src(folder);
        const auto y = src.year(picker.gSrcNewId, picker.gSrcOldId);
        if (!y) {
            ui::MsgBox(merge::kYearGone, ui::vbInformation, QStringLiteral("Validation Message"));
            return;
        }
        strAppPath = folder;
        intSrcNewId = picker.gSrcNewId;
        intSrcOldId = picker.gSrcOldId;
        m_sourceName = src.companyName(intSrcNewId);
        lblCompName->setText(merge::sourceCaption(m_sourceName, y->from, y->to));
    } catch (const merge::SourceError& e) {
        ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("Validation Message"));
    }
}

void frmMergePhrm::CmdOk_Click()
{
    if (intSrcNewId <= 0) {
        ui::MsgBox(QStringLiteral("No Company to import data."), ui::vbInformation, QStringLiteral("validation Message"));
        return;
    }
    if (ChTrans->isChecked())
        ChMaster->setChecked(true);
    Context& c = ctx();
    merge::MergeChoice choice;
    choice.masters = ChMaster->isChecked();
    choice.transactions.openingBalances = ChOpBal->isChecked();
    choice.transactions.openingStock = ChOpStk->isChecked();
    choice.transactions.excessStock = ChExStk->isChecked();
    choice.transactions.shortageStock = ChShStk->isChecked();
    choice.transactions.quotations = m_kinds[8]->isChecked();
    merge::MergeRun run;
    run.folder = strAppPath;
    run.sourceCompany = intSrcNewId;
    run.sourceYear = intSrcOldId;
    run.target = {c.gNewId, c.gYearId, c.gLocId, c.gUserId};
    const merge::LogNames names{QDateTime::currentDateTime(), lblCompName->text(), c.gCompName, c.gFinYrFrom,
                                c.gFinYrTo};
    const merge::OpenYear open{c.gFinYrFrom, c.gFinYrTo, c.gSttsId, QDate::currentDate()};
    Picture1->show();
    PrgBar1->show();
    maintenance::RunView view;
    view.status = [this](const QString& text) {
        Picture1->setText(text);
        Picture1->repaint();
    };
    view.bar = [this](int value, int maximum) {
        PrgBar1->setMaximum(std::max(maximum, 1));
        PrgBar1->setValue(value);
        PrgBar1->repaint();
    };
    view.input = [this](bool on) { setEnabled(on); };
    merge::MergeOutcome outcome;
    bool ran = false;
    try {
        if (c.gCnDatSet) {
            choice.transactions.excessKinds = merge::mergeKinds(*c.gCnDatSet, QStringLiteral("EXST"));
            choice.transactions.shortageKinds = merge::mergeKinds(*c.gCnDatSet, QStringLiteral("SHST"));
            // The first six boxes are the item-document kinds, in the run's order.
            for (int k = 0; k < merge::kDocumentTypes.size(); ++k)
                if (m_kinds[size_t(k)]->isChecked())
                    choice.transactions.documents.push_back(
                        {merge::kDocumentTypes[k], merge::mergeKinds(*c.gCnDatSet, merge::kDocumentTypes[k])});
        }
        merge::MergeSource src(strAppPath);
        maintenance::MaintenanceRun frame(view);
        outcome = merge::runMerge(run, src, *c.gCnMst, *c.gCnYear, c.gAppPath, choice, names, open, frame);
        ran = true;
    } catch (const merge::SourceError& e) {
        ui::MsgBox(e.message(), ui::vbInformation, QStringLiteral("Validation Message"));
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Nothing of the transactions was merged: ") + e.description, ui::vbInformation,
                   QStringLiteral("Information message"));
    }
    PrgBar1->hide();
    Picture1->hide();
    Picture1->clear();
    if (ran) {
        // Reported once, after every commit.
        if (!run.errors.isEmpty())
            ui::MsgBox(run.errors.join(QStringLiteral("\r\n")), ui::vbInformation, QStringLiteral("Information message"));
        if (!outcome.logFailure.isEmpty())
            ui::MsgBox(outcome.logFailure, ui::vbExclamation, QStringLiteral("Information message"));
        else if (!run.refusals.isEmpty())
            ui::MsgBox(QString::number(run.refusals.size()) + QStringLiteral(" rows were not merged: see ")
                           + QDir(c.gAppPath).filePath(QString::fromLatin1(merge::kMergeLogName)) + QStringLiteral("."),
                       ui::vbInformation, QStringLiteral("Information message"));
    }
    close();
}

} // namespace vv::utilities
