/*
 * Shows a two-level tree of companies and their financial years and makes the chosen year the open
 * one. FillTree gives each node a key, "N" plus the company id or "O" plus the year id, and the
 * tree's choice handler copies that key to strNodeKey. ok() accepts a year only, logs out of an
 * already open company, opens the new one, updates the main window's panels and ends by opening
 * the login window.
 */
#include "app/frmSelAccPhrm.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/company.h"
#include "app/session.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/treechoice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::app {

namespace {
// Runs during static initialisation, so the window can be opened by this name without its class
// being known to the caller.
RegisterWindow reg(QStringLiteral("frmSelAccPhrm"), [](QWidget* parent) { return new frmSelAccPhrm(parent); });

// The C locale keeps month names in English whatever the system language, e.g. 01/Apr/2024.
QString pickerText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString panelDate(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

// Closes the product windows an earlier login loaded hidden.
void UnloadPrdForms()
{
    try {
        // allWidgets() also returns hidden windows, which a walk over the visible ones would miss.
        for (QWidget* w : QApplication::allWidgets()) {
            const QString name = w->objectName();
            if (name == QLatin1String("FrmPrdSelect") || name == QLatin1String("FrmProductMaster"))
                w->close();
        }
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QString::number(e.number) + QStringLiteral("\r\n") + e.description, ui::vbInformation,
                   QStringLiteral("There is some problem (Unloading)"));
    }
}
} // namespace

frmSelAccPhrm::frmSelAccPhrm(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmSelAccPhrm"));
    setWindowTitle(QStringLiteral("Select Company"));
    markNotWorkWindow(this);
    // Integer division gives 506 by 328 pixels.
    resize(7590 / 15, 4920 / 15);
    setPlacement(this, 2500, 1300);
    TvwNewOld = new QTreeWidget(this);
    TvwNewOld->setObjectName(QStringLiteral("TvwNewOld"));
    TvwNewOld->setHeaderHidden(true);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TvwNewOld);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    ui::setEnterAsTab(this);
    ui::onNodeChosen(TvwNewOld, [this](QTreeWidgetItem* item) { strNodeKey = item->data(0, Qt::UserRole).toString(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    FillTree();
}

void frmSelAccPhrm::FillTree()
{
    TvwNewOld->clear();
    strNodeKey.clear();
    Context& c = ctx();
    // Without the system connection the tree stays empty, and ok() then stops at its first check.
    if (!c.gCnSys)
        return;
    try {
        const db::Recordset companies = c.gCnSys->query(QStringLiteral("Select * from NewMst order by NewName COLLATE NOCASE"));
        for (size_t i = 0; i < companies.size(); ++i) {
            const qint64 id = companies.field(i, QStringLiteral("NewId")).toInt();
            auto* node = new QTreeWidgetItem(TvwNewOld, {companies.field(i, QStringLiteral("NewName")).toString()});
            node->setData(0, Qt::UserRole, QStringLiteral("N") + QString::number(id));
            // Runs once per company, with the id bound as a parameter; a company without years
            // still gets its node but offers nothing that ok() accepts.
            const db::Recordset years =
                c.gCnSys->query(QStringLiteral("Select * from OldMst where NewId = ? order by OldFrDt"), {id});
            for (size_t y = 0; y < years.size(); ++y) {
                auto* child = new QTreeWidgetItem(
                    node, {QStringLiteral("From   ") + pickerText(years.field(y, QStringLiteral("OldFrDt")).toDate())
                           + QStringLiteral("  To  ") + pickerText(years.field(y, QStringLiteral("OldToDt")).toDate())});
                child->setData(0, Qt::UserRole, QStringLiteral("O") + QString::number(years.field(y, QStringLiteral("OldId")).toInt()));
            }
        }
        TvwNewOld->expandAll();
    } catch (...) {
        showStepError(QStringLiteral("Loading form"), currentErrInfo(), QStringLiteral("Informative message"));
    }
    // Whatever the handler stored during filling is dropped, so only a later choice by the user
    // counts.
    strNodeKey.clear();
}

bool frmSelAccPhrm::ok()
{
    QTreeWidgetItem* year = TvwNewOld->currentItem();
    // strNodeKey shows that a node was chosen, while the current item supplies the ids, so both
    // must point to a year. A key such as "N4" is a company and is turned down.
    if (strNodeKey.isEmpty() || strNodeKey.startsWith(u'N') || !year || !year->parent()
        || !year->data(0, Qt::UserRole).toString().startsWith(u'O')) {
        ui::MsgBox(QStringLiteral("Please select year."), ui::vbInformation, QStringLiteral("Validation Message"));
        return false;
    }
    Context& c = ctx();
    VUZIrudiv* main = mainWindow();
    // A logout that does not go through leaves the present company open and this window as it is.
    if (c.gNewId > 0 && !UserLogout(main))
        return false;
    // mid(1) drops the letter of the key: "O12" under "N4" gives year 12 of company 4.
    const int companyId = year->parent()->data(0, Qt::UserRole).toString().mid(1).toInt();
    const int yearId = year->data(0, Qt::UserRole).toString().mid(1).toInt();
    // After a failed open the company and year panels are blanked, and the window stays for
    // another choice.
    if (!openCompany(companyId, yearId)) {
        if (main) {
            main->setPanelText(1, QString());
            main->setPanelText(2, QString());
        }
        return false;
    }
    if (main) {
        main->setPanelText(1, year->parent()->text(0));
        // c refers to the shared context, so these dates are read after openCompany has run, not
        // before.
        main->setPanelText(2, panelDate(c.gFinYrFrom) + QStringLiteral(" - ") + panelDate(c.gFinYrTo));
    }
    UnloadPrdForms();
    close();
    openRegisteredWindow(QStringLiteral("frmLoginVevare"));
    return true;
}

} // namespace vv::app
