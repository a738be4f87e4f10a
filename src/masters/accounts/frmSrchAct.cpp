/*
 * Builds two modal pick lists, one for accounts and one for account groups, on a shared dialog
 * base. Each derived constructor passes its texts and control names to the base constructor, which
 * builds the controls, and then loads the rows through fill. The result goes back by control name:
 * select looks for lblId in the master and writes the id there, while any other way out empties
 * that label and the two named boxes. Both database reads happen during construction, so the rows
 * are in place before the dialog is shown.
 */
#include "masters/accounts/frmSrchAct.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "masters/accounts/acctsearch.h"
#include "masters/accounts/mastersfile.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::masters {

namespace {
// The values follow the order of the addColumn calls in the constructor and of the cells in fill.
// A column moved in one place must move in all three, or select() hands over the wrong text.
enum Column { ColName, ColCode, ColId };

// Opened by name, the dialogs serve the master's shared instance.
QWidget* masterOr(QWidget* parent, const char* master)
{
    return parent ? parent : app::WindowRegistry::instance().shared(QString::fromLatin1(master));
}

const app::RegisterWindow regAct(QStringLiteral("frmSrchAct"),
                                 [](QWidget* parent) { return new frmSrchAct(masterOr(parent, "frmActMst")); });
const app::RegisterWindow regGrp(QStringLiteral("frmSrchActGrp"),
                                 [](QWidget* parent) { return new frmSrchActGrp(masterOr(parent, "frmActGrpMst")); });

} // namespace

SearchDialog::SearchDialog(QWidget* master, const Shape& shape) : QDialog(master), m_master(master), m_shape(shape)
{
    setObjectName(QString::fromLatin1(shape.name));
    setWindowTitle(QString::fromLatin1(shape.caption));
    setModal(true);
    lvS = new ui::ReportList(this);
    lvS->setObjectName(QStringLiteral("lvS"));
    lvS->addColumn(QString::fromLatin1(shape.nameColumn), 4000);
    lvS->addColumn(QStringLiteral("Code"), 1500);
    // Width 0 keeps the id out of sight while select() can still read its text.
    lvS->addColumn(QString::fromLatin1(shape.idColumn), 0);
    lvS->setSorted(false);
    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdSelect->setDefault(true);
    cmdClose->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvS);
    layout->addLayout(buttons);
    resize(ui::twipsToPixels(6300), ui::twipsToPixels(5000));
    // The offsets are twips measured from the master window's corner, turned into pixels and then
    // into screen coordinates.
    if (master)
        move(master->window()->mapToGlobal(QPoint(ui::twipsToPixels(shape.leftTwips), ui::twipsToPixels(shape.topTwips))));

    connect(cmdSelect, &QPushButton::clicked, this, [this] { select(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { closeWithoutPick(); });
    connect(lvS, &ui::ReportList::itemDblClick, this, [this](int row) {
        // A negative row is ignored, so a double click that names no row does not take the earlier
        // selection.
        if (row < 0)
            return;
        lvS->setSelectedRow(row);
        select();
    });
    connect(lvS, &ui::ReportList::columnClick, this, [this](int col) {
        lvS->setSortKey(col);
        lvS->setSortOrder(Qt::AscendingOrder);
        lvS->setSorted(true);
    });
}

void SearchDialog::fill(const std::vector<SearchRow>& rows)
{
    lvS->clearItems();
    for (const SearchRow& r : rows)
        lvS->addItem(QStringList{r.name, r.code, QString::number(r.id)});
    // An empty result, also the fill({}) after a failed read, disables both the list and Select.
    const bool any = lvS->rowCount() > 0;
    lvS->setEnabled(any);
    cmdSelect->setEnabled(any);
    if (any)
        lvS->setSelectedRow(0);
}

void SearchDialog::select()
{
    const int row = lvS->selectedRow();
    // A double click calls this without going through the button, so the button's state is tested
    // here too.
    if (row < 0 || !cmdSelect->isEnabled())
        return;
    if (m_master)
        if (auto* id = m_master->findChild<QLabel*>(QStringLiteral("lblId")))
            id->setText(lvS->text(row, ColId));
    accept();
}

void SearchDialog::closeWithoutPick()
{
    if (m_master) {
        if (auto* id = m_master->findChild<QLabel*>(QStringLiteral("lblId")))
            id->clear();
        for (const char* box : {m_shape.nameBox, m_shape.codeBox})
            if (auto* e = m_master->findChild<QLineEdit*>(QString::fromLatin1(box)))
                e->clear();
    }
    // The base version is named explicitly, because the virtual reject() would come straight back
    // here.
    QDialog::reject();
}

// The close box and Escape count as Close.
void SearchDialog::reject() { closeWithoutPick(); }

frmSrchAct::frmSrchAct(QWidget* master)
    : SearchDialog(master, {"frmSrchAct", "Search Accounts", "Act Name", "ActId", "txtActName", "txtActCode", 2500, 1500})
{
    // The base constructor has already created the list, so fill can run here. A failed read is
    // reported and the dialog still opens, empty and with Select disabled.
    try {
        fill(accountSearchRows(masterFile(), ctx().gNewId));
    } catch (...) {
        showNamedError(QStringLiteral("Populating"), currentErrInfo());
        fill({});
    }
}

frmSrchActGrp::frmSrchActGrp(QWidget* master)
    : SearchDialog(master, {"frmSrchActGrp", "Search Account Group", "Act Group Name", "GrpId", "txtGrpName",
                            "txtGrpCode", 2500, 1000})
{
    try {
        fill(groupSearchRows(masterFile(), ctx().gNewId));
    } catch (...) {
        showNamedError(QStringLiteral("Populating"), currentErrInfo());
        fill({});
    }
}

} // namespace vv::masters
