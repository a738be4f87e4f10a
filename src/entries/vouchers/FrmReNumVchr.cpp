/*
 * Builds the window in its constructor, and from there the buttons drive it in two steps. A Show
 * List button sets the mode, resolves the type chosen in its combo box to codes and fills the
 * prefix list; ReNumber then reads the mode and those codes, checks the year lock, the start
 * number and the selected prefix, and hands a Run to the renumber functions. The mode and the
 * codes are the state shared between the two steps, so listing must come before renumbering.
 * Progress comes back through a callback during the run.
 */
#include "entries/vouchers/FrmReNumVchr.h"

#include "app/windowregistry.h"
#include "common/editguard.h"
#include "common/context.h"
#include "entries/vouchers/renumber.h"
#include "platform/db/connection.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace vv::vouchers {

namespace {
const QString kMessage = QStringLiteral("Message");

void fill(QComboBox* c, const std::vector<renumber::DocType>& types)
{
    for (const renumber::DocType& t : types)
        c->addItem(QString::fromLatin1(t.text), t.value);
    c->setCurrentIndex(0);
}

// Searches the item types first, then the voucher types, so a value shared by both lists would
// give the item type. The pointer refers into those lists, not to a copy, and is null for an
// unknown value.
const renumber::DocType* typeOf(int value)
{
    for (const auto* list : {&renumber::itemTypes(), &renumber::voucherTypes()})
        for (const renumber::DocType& t : *list)
            if (t.value == value)
                return &t;
    return nullptr;
}
} // namespace

FrmReNumVchr::FrmReNumVchr(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmReNumVchr"));
    setWindowTitle(QStringLiteral("ReNumber Vouchers"));
    resize(ui::twipsToPixels(7425), ui::twipsToPixels(6240));
    move(ui::twipsToPixels(1500), ui::twipsToPixels(500));

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    CboDocSP = static_cast<QComboBox*>(named(new QComboBox(this), "CboDocSP"));
    CmdShowSp = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Sho&w List ..."), this), "CmdShowSp"));
    CboDocFile1 = static_cast<QComboBox*>(named(new QComboBox(this), "CboDocFile1"));
    CmdShowFile1 =
        static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("Show L&ist ..."), this), "CmdShowFile1"));
    LstPref = static_cast<QListWidget*>(named(new QListWidget(this), "LstPref"));
    TxtNewPref = static_cast<QLineEdit*>(named(new QLineEdit(this), "TxtNewPref"));
    TxtDocNo = static_cast<QLineEdit*>(named(new QLineEdit(this), "TxtDocNo"));
    CmdReNum = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("&ReNumber"), this), "CmdReNum"));
    CmdClose = static_cast<QPushButton*>(named(new QPushButton(QStringLiteral("C&lose"), this), "CmdClose"));
    PrgBar1 = static_cast<QProgressBar*>(named(new QProgressBar(this), "PrgBar1"));

    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Documents"), this), 0, 0);
    grid->addWidget(CboDocSP, 0, 1);
    grid->addWidget(CmdShowSp, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Vouchers"), this), 1, 0);
    grid->addWidget(CboDocFile1, 1, 1);
    grid->addWidget(CmdShowFile1, 1, 2);
    root->addLayout(grid);
    root->addWidget(new QLabel(QStringLiteral("List of Existing Prefixes"), this));
    root->addWidget(LstPref, 1);
    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("New Prefix"), this), 0, 0);
    entry->addWidget(TxtNewPref, 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Start No"), this), 1, 0);
    entry->addWidget(TxtDocNo, 1, 1);
    root->addLayout(entry);
    root->addWidget(PrgBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdReNum);
    buttons->addWidget(CmdClose);
    root->addLayout(buttons);

    PrgBar1->hide();
    fill(CboDocSP, renumber::itemTypes());
    fill(CboDocFile1, renumber::voucherTypes());
    // The validator also holds for text pasted from the context menu, which the key filter below
    // doesn't see. It accepts an empty box, so run still checks the start number.
    TxtDocNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    ui::onKeyPress(TxtDocNo, [](int& k) {
        // Setting k to 0 drops the key; Enter and Backspace pass so that moving on and correcting
        // still work.
        if (!(k >= '0' && k <= '9') && k != ui::KeyAsciiEnter && k != ui::KeyAsciiBack)
            k = 0;
    });
    ui::setDropDownOnFocus(CboDocSP);
    ui::setDropDownOnFocus(CboDocFile1);
    for (QLineEdit* e : {TxtNewPref, TxtDocNo})
        ui::onFocus(e, [e] { e->selectAll(); });
    // Esc chooses Close.
    ui::setKeyPreview(
        this, [](QWidget* active, int& key) { ui::EnterToTab(active, key); },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_Escape) {
                key = 0;
                CmdClose->click();
                return;
            }
            ui::EnterToTabDn(active, key);
        });

    connect(CmdShowSp, &QPushButton::clicked, this, [this] { CmdShowSp_Click(); });
    connect(CmdShowFile1, &QPushButton::clicked, this, [this] { CmdShowFile1_Click(); });
    connect(CmdReNum, &QPushButton::clicked, this, [this] { CmdReNum_Click(); });
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        // Inside an MDI area the sub-window is the parent and must be the one closed; closing just
        // this widget would leave its frame standing.
        if (QWidget* sub = parentWidget(); sub && sub->inherits("QMdiSubWindow"))
            sub->close();
        else
            close();
    });
}

FrmReNumVchr::~FrmReNumVchr() = default;

void FrmReNumVchr::CmdShowSp_Click()
{
    m_mode = 1;
    TxtNewPref->clear();
    TxtDocNo->clear();
    showPrefixes(CboDocSP, true);
}

void FrmReNumVchr::CmdShowFile1_Click()
{
    m_mode = 2;
    TxtNewPref->clear();
    TxtDocNo->clear();
    showPrefixes(CboDocFile1, false);
}

void FrmReNumVchr::showPrefixes(QComboBox* list, bool itemDocuments)
{
    if (list->currentIndex() < 0)
        return;
    const renumber::DocType* t = typeOf(list->currentData().toInt());
    if (!t)
        return;
    // Kept for run, which renumbers the listed type even if the combo box has been moved to
    // another since.
    m_docTypes = t->codes;
    LstPref->clear();
    Context& c = ctx();
    const std::vector<int> kinds = renumber::kindsOf(*c.gCnDatSet, m_docTypes);
    LstPref->addItems(renumber::prefixes(*c.gCnYear, kinds, itemDocuments));
    if (LstPref->count() > 0)
        LstPref->setCurrentRow(0);
    // With no prefix in use there is no series to pick, so the button stays off until a listing
    // finds one.
    CmdReNum->setEnabled(LstPref->count() > 0);
}

void FrmReNumVchr::CmdReNum_Click()
{
    // In mode 0 nothing has been listed and the click does nothing.
    if (m_mode == 1)
        run(true);
    else if (m_mode == 2)
        run(false);
}

// The checks come before anything is renumbered, and a refused one returns with the typed values
// and the selection still in place.
void FrmReNumVchr::run(bool itemDocuments)
{
    // A series is numbered through the whole year.
    if (!ChkLockedYear())
        return;
    if (renumber::startNoRefused(TxtDocNo->text())) {
        ui::MsgBox(QStringLiteral("Enter Number To Start From."), ui::vbCritical, kMessage);
        TxtDocNo->setFocus();
        return;
    }
    // Row -1 means no current prefix; currentItem below would then be null.
    if (LstPref->currentRow() < 0)
        return;
    Context& c = ctx();
    renumber::Run r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.kinds = renumber::kindsOf(*c.gCnDatSet, m_docTypes);
    r.oldPrefix = LstPref->currentItem()->text();
    r.newPrefix = TxtNewPref->text();
    r.startNo = TxtDocNo->text().toLongLong();
    // Painted at once, a step in a hundred: no events are taken while the run is open.
    r.progress = [this](int done, int count) {
        // A maximum of 0 would turn QProgressBar into a busy indicator, so an empty run uses 1.
        PrgBar1->setMaximum(count > 0 ? count : 1);
        PrgBar1->setValue(done);
        // For 250 entries the step is 2, giving a repaint at 2, 4, 6 and so on to 250. With 40
        // entries the division would give 0 and the modulo below would divide by zero, so the step
        // is 1. The last entry is painted whatever the step.
        const int step = count > 100 ? count / 100 : 1;
        if (done % step == 0 || done == count)
            PrgBar1->repaint();
    };
    PrgBar1->setValue(0);
    PrgBar1->show();
    try {
        if (itemDocuments)
            renumber::renumberDocuments(*c.gCnYear, r);
        else
            renumber::renumberVouchers(*c.gCnYear, r);
    } catch (const renumber::RenumberError& e) {
        // Rolled back already: every number is as it was.
        PrgBar1->hide();
        ui::MsgBox(e.message(), ui::vbExclamation, kMessage);
        return;
    }
    // Hidden when the run ends, for documents as for vouchers.
    PrgBar1->hide();
    ui::MsgBox(QStringLiteral("Vouchers Renumbered."), ui::vbInformation, kMessage);
}

namespace {
// Constructed during static initialisation, which registers the window under its name before it is
// opened.
const app::RegisterWindow reg(QStringLiteral("FrmReNumVchr"), [](QWidget* p) { return new FrmReNumVchr(p); });
} // namespace

} // namespace vv::vouchers
