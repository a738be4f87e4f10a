/*
 * Shows the companies and their years as a tree and deletes the chosen node. Every node carries a
 * key, N with the company id or O with the year id, which deleteSelected turns back into a target.
 * The steps then run in a fixed order: refusal check, question, deletion, messages, closing,
 * logout. strNodeKey tells that a node was chosen, while the target comes from the tree's current
 * item.
 */
#include "app/frmDelCmpPhrm.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/companyedit.h"
#include "app/session.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/messages.h"
#include "platform/ui/treechoice.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmDelCmpPhrm"), [](QWidget* parent) { return new frmDelCmpPhrm(parent); });

// Gives an empty text when there is no item, so callers need no null check of their own.
QString keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }

// Work windows shown in the main window other than this one.
bool otherWorkWindowsOpen(VUZIrudiv* main, const QWidget* self)
{
    QStringList captions = shownWorkWindows(main);
    // The list holds captions, not windows, so this window is taken out by its title, and only one
    // entry is removed. It is done only while visible, as the list is of shown windows. With this
    // window alone the list becomes empty and the answer is false.
    if (self->isVisible())
        captions.removeOne(self->windowTitle());
    return !captions.isEmpty();
}
} // namespace

frmDelCmpPhrm::frmDelCmpPhrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDelCmpPhrm"));
    setWindowTitle(QStringLiteral("Delete Company / Year"));
    TvwNewOld = new QTreeWidget(this);
    TvwNewOld->setObjectName(QStringLiteral("TvwNewOld"));
    TvwNewOld->setHeaderHidden(true);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), this);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TvwNewOld);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    ui::onNodeChosen(TvwNewOld, [this](QTreeWidgetItem* item) { strNodeKey = keyOf(item); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { close(); });
    FillTree();
}

void frmDelCmpPhrm::FillTree()
{
    TvwNewOld->clear();
    // Clearing the tree destroys its items, so a key kept from before would stand for a node that
    // no longer exists.
    strNodeKey.clear();
    if (!ctx().gCnSys)
        return;
    try {
        for (const CompanyNode& company : companyTree()) {
            auto* node = new QTreeWidgetItem(TvwNewOld, {company.text});
            node->setData(0, Qt::UserRole, QStringLiteral("N") + QString::number(company.id));
            for (const YearNode& year : company.years) {
                auto* child = new QTreeWidgetItem(node, {year.text});
                child->setData(0, Qt::UserRole, QStringLiteral("O") + QString::number(year.id));
            }
        }
        TvwNewOld->expandAll();
    } catch (...) {
        showStepError(QStringLiteral("Loading form"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    // Whatever the tree reported while it was filled and expanded is not the user's choice, so
    // Delete starts without a key.
    strNodeKey.clear();
}

bool frmDelCmpPhrm::deleteSelected()
{
    QTreeWidgetItem* node = TvwNewOld->currentItem();
    if (strNodeKey.isEmpty() || !node) {
        ui::MsgBox(QStringLiteral("Please select Company / year to delete."), ui::vbInformation,
                   QStringLiteral("Validation Message"));
        return false;
    }
    // A year node O12 under N3 gives company 3 and year 12. The company node N3 gives company 3
    // and leaves yearId at 0, which means the whole company. Year nodes are created only under a
    // company node, so their parent is there to read.
    DeletionTarget target;
    const QString key = keyOf(node);
    if (key.startsWith(u'O')) {
        target.companyId = keyOf(node->parent()).mid(1).toInt();
        target.yearId = key.mid(1).toInt();
    } else {
        target.companyId = key.mid(1).toInt();
    }
    VUZIrudiv* main = mainWindow();
    // Checked before the question, so nobody is asked to confirm a deletion that would then be
    // refused.
    if (const QString why = deletionRefusal(target, otherWorkWindowsOpen(main, this)); !why.isEmpty()) {
        ui::MsgBox(why, ui::vbInformation, QStringLiteral("Validation Message"));
        return false;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the Company / Year."), ui::vbYesNo | ui::vbQuestion) != ui::vbYes)
        return false;
    const DeletionResult result = deleteCompanyOrYear(target);
    // The error has been shown by then; the window stays open with its tree as it was.
    if (!result.deleted)
        return false;
    ui::MsgBox(QStringLiteral("Company / Year Deleted."), ui::vbInformation, QStringLiteral("Information"));
    // The rows are already gone here, so files left behind are only listed and the method still
    // returns true.
    if (!result.notDeleted.isEmpty())
        ui::MsgBox(QStringLiteral("The following file(s) could not be deleted from the program folder:") + QStringLiteral("\r\n")
                       + result.notDeleted.join(QStringLiteral("\r\n")),
                   ui::vbExclamation, QStringLiteral("Information"));
    // What follows uses only locals and the context, so it does not depend on this window
    // outliving its close.
    close();

    // A deletion ends the login and leaves no company open, even when open
    // windows keep the login from ending.
    UserLogout(main);
    Context& c = ctx();
    c.gNewId = 0;
    c.gYearId = 0;
    // The ids are reset with or without a main window; only the panels need one.
    if (main) {
        main->setPanelText(1, QString());
        main->setPanelText(2, QString());
    }
    return true;
}

} // namespace vv::app
