/*
 * Imports products, customers or suppliers from a chosen folder into the open company, and stays
 * open for another import. A click on Ok checks that the folder holds the import file, greys the
 * window and runs the service for the ticked option, which reports back through the progress bar.
 * After a success the cached lists are read again before the other windows are notified, so a
 * window that answers finds the new rows unless that read failed. After a failure the error is
 * shown and neither lists nor windows are touched.
 */
#include "utilities/FrmImpPrd.h"

#include "app/windowregistry.h"
#include "common/cachedlists.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/masterlists.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/merge/importdb.h"

#include <QApplication>
#include <QDir>
#include <QPoint>
#include <QPointer>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("FrmImpPrd"), [](QWidget* parent) { return new FrmImpPrd(parent); });
} // namespace

FrmImpPrd::FrmImpPrd(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmImpPrd"));
    setWindowTitle(QStringLiteral("Import Products"));
    // Where the main window's area places it: its buttons in view beside the
    // windows already open there.
    setProperty("vvPlacement", QPoint(ui::twipsToPixels(2500), ui::twipsToPixels(500)));
    resize(ui::twipsToPixels(5580), ui::twipsToPixels(6750));
    // Each widget gets this window or Frame1 as its parent, so Qt deletes it with the window and
    // no destructor is needed.
    Dir1 = new ui::FolderTree(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    ui::setTag(Dir1, ui::NoEnterTag);
    Frame1 = new QGroupBox(QStringLiteral("Import options"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optPrd = new QRadioButton(QStringLiteral("Import products with groups"), Frame1);
    optPrd->setObjectName(QStringLiteral("optPrd"));
    optCust = new QRadioButton(QStringLiteral("Import customers"), Frame1);
    optCust->setObjectName(QStringLiteral("optCust"));
    optSupp = new QRadioButton(QStringLiteral("Import suppliers"), Frame1);
    optSupp->setObjectName(QStringLiteral("optSupp"));
    auto* options = new QVBoxLayout(Frame1);
    options->addWidget(optPrd);
    options->addWidget(optCust);
    options->addWidget(optSupp);
    // The three buttons share one parent, so Qt keeps exactly one ticked. CmdOk_Click relies on
    // this: neither products nor customers means suppliers.
    optPrd->setChecked(true);
    Label2 = new QLabel(QStringLiteral("Put the data into a database named \"Import.mdb\" first. The system looks for "
                                       "it in the folder selected above."),
                        this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    PgBar1 = new QProgressBar(this);
    PgBar1->setObjectName(QStringLiteral("PgBar1"));
    CmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    CmdCancel->setObjectName(QStringLiteral("CmdCancel"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Dir1, 1);
    layout->addWidget(Frame1);
    layout->addWidget(Label2);
    layout->addWidget(PgBar1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdCancel);
    layout->addLayout(buttons);
    PgBar1->setValue(0);
    // Must start hidden: the progress callback takes a hidden bar as the sign of a run's first
    // report.
    PgBar1->hide();
    ui::setEnterAsTab(this);
    connect(CmdOk, &QPushButton::clicked, this, [this] { CmdOk_Click(); });
    connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
}

void FrmImpPrd::selectFolder(const QString& path) { Dir1->showFolder(path); }

QString FrmImpPrd::highlightedFolder() const { return Dir1->folder(); }

void FrmImpPrd::CmdOk_Click()
{
    const QString folder = highlightedFolder();
    // An empty path means the folder has no import file. This is tested before the window is
    // greyed, so the early return has nothing to restore.
    if (merge::importFilePath(folder).isEmpty()) {
        ui::MsgBox(merge::kImportNotFound, ui::vbCritical, QStringLiteral("Validation Message"));
        return;
    }
    Context& c = ctx();
    const merge::ImportTarget target{c.gNewId, c.gYearId, c.gLocId, c.gUserId};
    const bool products = optPrd->isChecked();
    PgBar1->setValue(0);
    // The first report of a run finds the bar hidden and sets its maximum; totals in later reports
    // are ignored. A total of 0 becomes a maximum of 1, because Qt shows a range of 0 to 0 as a
    // busy indicator.
    const merge::ImportProgress progress = [this](int done, int total) {
        if (!PgBar1->isVisible()) {
            PgBar1->setMaximum(std::max(total, 1));
            PgBar1->show();
        }
        PgBar1->setValue(done);
        // Draws at once, without waiting for the event loop, which the running import holds up.
        PgBar1->repaint();
    };
    merge::ImportOutcome outcome;
    // The window stays open for a further import: the keys go on where the
    // clerk left them, not to the folder list that takes the focus while the
    // window is greyed, where an arrow key would choose another folder.
    const QPointer<QWidget> focused = isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    // The window is enabled first, since a disabled widget cannot take the focus. The guarded
    // pointer turns null if the widget was deleted meanwhile, and the focus is then left alone.
    const auto enable = [&] {
        setEnabled(true);
        if (focused)
            focused->setFocus(Qt::OtherFocusReason);
    };
    // While greyed, the window takes no second click on Ok and no change of option.
    setEnabled(false);
    try {
        if (!c.gCnMst)
            throw db::Error(db::Error::Kind::Other, 0, QStringLiteral("No company is open."));
        if (products)
            outcome = merge::importProducts(folder, *c.gCnMst, target, progress);
        else
            outcome = merge::importParties(folder, optCust->isChecked() ? merge::PartyKind::Customers : merge::PartyKind::Suppliers,
                                           *c.gCnMst, target, progress);
    } catch (const merge::ImportError& e) {
        enable();
        PgBar1->hide();
        ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("Validation Message"));
        return;
    } catch (...) {
        // Takes no argument and reads the exception being handled, so it must be called inside the
        // handler. The details are kept before the window is touched.
        const ErrInfo e = currentErrInfo();
        enable();
        PgBar1->hide();
        ui::MsgBox(QStringLiteral("(Importing) ") + e.description + QStringLiteral("\r\nNothing was imported."),
                   ui::vbCritical, QStringLiteral("Information message"));
        return;
    }
    enable();
    PgBar1->hide();
    // The open windows' lists take the new rows; a failed read leaves the old
    // lists, which the next opening of the company reads again.
    try {
        // Kept apart from the import's own try block: an error here must not bring up "Nothing was
        // imported.", as the import has already succeeded.
        if (products) {
            RequeryPrdLists();
            RequeryUnitList();
        } else {
            RequeryPartyList();
        }
    } catch (...) {
    }
    if (products) {
        NotifyMasterChanged(MasterKind::Product);
        NotifyMasterChanged(MasterKind::Unit);
    } else {
        NotifyMasterChanged(MasterKind::Account);
    }
    const QString what = products ? QStringLiteral("Products")
                                  : (optCust->isChecked() ? QStringLiteral("Customers") : QStringLiteral("Suppliers"));
    ui::MsgBox(QStringLiteral("Data Imported succesfully.\r\n\r\n") + merge::importSummary(outcome, what),
               ui::vbInformation, QStringLiteral("Message"));
}

} // namespace vv::utilities
