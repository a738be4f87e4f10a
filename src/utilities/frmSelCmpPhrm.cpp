/*
 * Shows companies and their years as a two-level tree and turns the chosen year into a pair of
 * ids. FillTree stores a key in each node, the tree's choice callback copies it to strNodeKey, and
 * ok() checks it, decodes both ids, calls the yearChosen hook and accepts the dialog.
 */
#include "utilities/frmSelCmpPhrm.h"

#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/treechoice.h"
#include "platform/ui/twips.h"
#include "services/merge/source.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace vv::utilities {

namespace {
// No item gives an empty key, which ok() refuses.
QString keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, Qt::UserRole).toString() : QString(); }
// The C locale keeps month names English on any machine: 1 April 2023 reads 01/Apr/2023.
QString day(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
} // namespace

frmSelCmpPhrm::frmSelCmpPhrm(const QString& folder, QWidget* parent) : QDialog(parent), m_folder(folder)
{
    setObjectName(QStringLiteral("frmSelCmpPhrm"));
    setWindowTitle(QStringLiteral("Select Company"));
    resize(ui::twipsToPixels(7590), ui::twipsToPixels(4920));
    move(ui::twipsToPixels(2500), ui::twipsToPixels(1300));
    TvwNewOld = new QTreeWidget(this);
    TvwNewOld->setObjectName(QStringLiteral("TvwNewOld"));
    TvwNewOld->setHeaderHidden(true);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Buttons in a QDialog are auto-default, so Enter could click one of them; switching that off
    // leaves Enter to the tab handling set below.
    cmdOk->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TvwNewOld);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    ui::setEnterAsTab(this);
    ui::onNodeChosen(TvwNewOld, [this](QTreeWidgetItem* item) { strNodeKey = keyOf(item); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Comes last, since it needs the tree to exist.
    FillTree();
}

void frmSelCmpPhrm::FillTree()
{
    TvwNewOld->clear();
    try {
        merge::MergeSource src(m_folder);
        for (const merge::SourceCompany& c : src.companies()) {
            auto* node = new QTreeWidgetItem(TvwNewOld, {c.name});
            // The letter tells the levels apart even when numbers coincide: company 3 is N3, a
            // year with id 3 is O3.
            node->setData(0, Qt::UserRole, QStringLiteral("N") + QString::number(c.id));
            for (const merge::SourceYear& y : c.years) {
                auto* child = new QTreeWidgetItem(
                    node, {QStringLiteral("From   ") + day(y.from) + QStringLiteral("  To  ") + day(y.to)});
                child->setData(0, Qt::UserRole, QStringLiteral("O") + QString::number(y.yearId));
            }
        }
        TvwNewOld->expandAll();
    } catch (const merge::SourceError& e) {
        ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("Validation Message"));
    }
    // Drops a key left by an earlier fill, whose node has been deleted.
    strNodeKey.clear();
}

void frmSelCmpPhrm::ok()
{
    QTreeWidgetItem* node = TvwNewOld->currentItem();
    // Both the key and the current node must point to a year; a company key is refused even while
    // a year is current.
    if (strNodeKey.isEmpty() || strNodeKey.startsWith(u'N') || !node || !node->parent()) {
        ui::MsgBox(QStringLiteral("Please select year."), ui::vbInformation, QStringLiteral("Validation Message"));
        return;
    }
    // mid(1) skips the letter, so N3 gives 3. Both ids are set before the hook runs.
    gSrcNewId = keyOf(node->parent()).mid(1).toInt();
    gSrcOldId = keyOf(node).mid(1).toInt();
    yearChosen();
    accept();
}

} // namespace vv::utilities
