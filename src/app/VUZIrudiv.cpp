#include "app/VUZIrudiv.h"

#include "app/guardedapp.h"
#include "app/menus.h"
#include "app/rights.h"
#include "app/session.h"
#include "app/unfinished.h"
#include "services/backup/backup.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "entries/challans/FrmDCPhrm.h"
#include "entries/returns/FrmPurRetPhrm.h"
#include "entries/transfer/FrmGdn191.h"
#include "entries/sales/FrmSalesPhrmI.h"
#include "entries/sales/FrmSalesPhrmDG.h"
#include "entries/sales/FrmSalPhrmAct.h"
#include "platform/db/connection.h"
#include "platform/report/preview.h"
#include "platform/ui/closing.h"
#include "platform/ui/escape.h"
#include "platform/ui/keyboardreturn.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/mdikeyboard.h"
#include "platform/ui/messages.h"

#include <QActionGroup>
#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLinearGradient>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSet>
#include <QStatusBar>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QToolBar>

namespace vv::app {

namespace {

// A toolbar picture: a rounded tile with a letter.
QIcon buttonPicture(const QColor& colour, const QString& letter)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(18);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, letter);
    return QIcon(pm);
}

} // namespace

void showNotAvailable()
{
    ui::MsgBox(QStringLiteral("This window is not available yet."), ui::vbInformation,
               QStringLiteral("Information message"));
}

VUZIrudiv::VUZIrudiv(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("VUZIrudiv"));
    setWindowTitle(QStringLiteral("Tarnvale - Vevare 1.3"));
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    QLinearGradient background(0, 0, 0, 900);
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x5f));
    background.setColorAt(1, QColor(0x0b, 0x23, 0x2e));
    m_mdi->setBackground(background);
    ui::keepChildWindowKeys(m_mdi);
    ui::keepAltChordsOutOfBoxes();
    ui::tabOnlyToControlsInSight();
    ui::escapeClosesWindows();
    setCentralWidget(m_mdi);
    buildMenus();
    buildToolbar();
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(160);
        statusBar()->addPermanentWidget(m_panels[i], i == 2 ? 0 : 1);
    }
    m_timerRpt.setObjectName(QStringLiteral("TimerRpt"));
    resize(1024, 720);
}

void VUZIrudiv::buildMenus()
{
    // The menus open so far, by depth: an item goes into the latest menu one level up.
    QMenu* open[6] = {};
    for (const MenuEntry& e : menuTree()) {
        QMenu* parentMenu = e.depth > 0 && e.depth < 6 ? open[e.depth - 1] : nullptr;
        switch (e.kind) {
        case MenuEntry::Kind::Menu: {
            QMenu* m = parentMenu ? parentMenu->addMenu(e.caption) : menuBar()->addMenu(e.caption);
            m->setObjectName(e.name);
            m->menuAction()->setObjectName(e.name);
            if (e.depth < 6)
                open[e.depth] = m;
            if (e.name == QLatin1String("mnuWind"))
                connect(m, &QMenu::aboutToShow, this, [this, m] { fillWindowList(m); });
            break;
        }
        case MenuEntry::Kind::Separator:
            if (parentMenu)
                parentMenu->addSeparator();
            break;
        case MenuEntry::Kind::Window:
        case MenuEntry::Kind::Command: {
            if (!parentMenu)
                break;
            QAction* a = parentMenu->addAction(e.caption);
            a->setObjectName(e.name);
            if (!e.shortcut.isEmpty())
                a->setShortcut(e.shortcut);
            const MenuEntry* item = &e;
            connect(a, &QAction::triggered, this, [this, item] { runMenu(*item); });
            break;
        }
        }
    }
}

void VUZIrudiv::buildToolbar()
{
    m_toolbar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setMovable(false);
    // The toolbar is always there: no menu of the main window may hide it.
    m_toolbar->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    m_toolbar->setIconSize(QSize(32, 32));
    // Two picture buttons; what each opens is in its tip.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QAction* pay = m_toolbar->addAction(buttonPicture(QColor(0xb0, 0x3a, 0x2e), QStringLiteral("P")),
                                        QStringLiteral("Payment"));
    pay->setObjectName(QStringLiteral("Toolbar1_Payment"));
    pay->setToolTip(QStringLiteral("Payment Voucher"));
    connect(pay, &QAction::triggered, this, [this] { toolbarClick(1); });
    QAction* rec = m_toolbar->addAction(buttonPicture(QColor(0x2e, 0x7d, 0x32), QStringLiteral("R")),
                                        QStringLiteral("Receipt"));
    rec->setObjectName(QStringLiteral("Toolbar1_Receipt"));
    rec->setToolTip(QStringLiteral("Receipt Voucher"));
    connect(rec, &QAction::triggered, this, [this] { toolbarClick(2); });
}

void VUZIrudiv::fillWindowList(QMenu* menu)
{
    menu->clear();
    auto* group = new QActionGroup(menu);
    int n = 0;
    const QMdiSubWindow* active = m_mdi->activeSubWindow();
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible())
            continue;
        ++n;
        const QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
        QAction* a = menu->addAction((n < 10 ? QStringLiteral("&%1 ").arg(n) : QStringLiteral("%1 ").arg(n)) + title);
        a->setCheckable(true);
        a->setChecked(sub == active);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, sub] {
            m_mdi->setActiveSubWindow(sub);
            sub->raise();
        });
    }
}

void VUZIrudiv::setPanelText(int panel, const QString& text)
{
    if (panel >= 1 && panel <= 3)
        m_panels[panel - 1]->setText(text);
}

QString VUZIrudiv::panelText(int panel) const
{
    return panel >= 1 && panel <= 3 ? m_panels[panel - 1]->text() : QString();
}

QAction* VUZIrudiv::menuItem(const QString& name) const
{
    for (QAction* a : menuItems(*this))
        if (a->objectName() == name)
            return a;
    return nullptr;
}

void VUZIrudiv::DisableMenus() { app::DisableMenus(*this); }

void VUZIrudiv::EnableAllMenus() { app::EnableAllMenus(*this); }

void VUZIrudiv::ApplyUserRights(int userId)
{
    app::ApplyUserRights(userId, windowTitle(), ctx().gCnSec.get(), *this, ctx().gNewId);
}

bool VUZIrudiv::isOwnWindow(const QString& name)
{
    static const QSet<QString> own = {
        QStringLiteral("FrmDocCapSet"),  QStringLiteral("FrmRPUC"),       QStringLiteral("RptOpBal"),
        QStringLiteral("RptPhPrdWse"),   QStringLiteral("RptPhrmStkLedg"), QStringLiteral("RptStkLog"),
        QStringLiteral("frmAbout"),      QStringLiteral("frmChangePwd"),  QStringLiteral("frmChnPwdEdt"),
        QStringLiteral("frmPhrmQtyI"),   QStringLiteral("frmStkNxtYr"),   QStringLiteral("frmUpBalStk"),
        QStringLiteral("frmUpDatPhrm"),
    };
    return own.contains(name);
}

namespace {
// A window inside the main window that closes or hides itself takes its frame
// with it; the empty frame would otherwise stay on the screen. A hidden
// window (kept loaded for its next showing) leaves only the screen; a closed
// one's frame is closed too.
class ChildCloser : public QObject {
public:
    explicit ChildCloser(QMdiSubWindow* sub) : QObject(sub), m_frame(sub) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Null while the frame is being destroyed: a window that hides itself as
        // the frame deletes it (a dialog does) then leaves nothing to do.
        QMdiSubWindow* sub = qobject_cast<QMdiSubWindow*>(m_frame);
        if (!sub)
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Close) {
            // The frame's own close closes the window once more: a window that
            // has agreed to close is not asked again.
            if (m_closed)
                return true;
            // Looked at once the close has run: the window may have refused it.
            QTimer::singleShot(0, sub, [this, sub, w] {
                if (sub->widget() == w && w->isHidden()) {
                    m_closed = true;
                    sub->close();
                }
            });
        } else if (event->type() == QEvent::Hide && w->isHidden() && sub->widget() == w) {
            // The window itself was hidden, not its frame.
            sub->hide();
        }
        return false;
    }

private:
    QObject* m_frame;
    bool m_closed = false;  // the window has closed; its frame follows
};
} // namespace

namespace {
// A window stands wholly inside the room it opens in: moved up and to the
// left as far as it must, and no larger than the room (its layout, where it
// has one, fits its controls into what is left).
QRect keptInside(QRect frame, const QRect& room)
{
    frame.setSize(frame.size().boundedTo(room.size()));
    frame.moveLeft(std::clamp(frame.left(), room.left(), room.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), room.top(), room.bottom() + 1 - frame.height()));
    return frame;
}
} // namespace

QWidget* VUZIrudiv::showChild(QWidget* w)
{
    if (!w)
        return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
    if (!sub || sub->mdiArea() != m_mdi) {
        // A window that gave itself a size keeps it inside its frame.
        const QSize wanted = w->testAttribute(Qt::WA_Resized) ? w->size() : QSize();
        sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        if (wanted.isValid()) {
            // The frame's own margins (its title bar as drawn, its borders)
            // around the size the window gave itself.
            sub->ensurePolished();
            const QMargins m = sub->contentsMargins();
            const int frame = sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, sub);
            const int title = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
            const bool known = m.top() > 0;
            sub->resize(wanted.width() + (known ? m.left() + m.right() : 2 * frame),
                        wanted.height() + (known ? m.top() + m.bottom() : title + 2 * frame));
        }
        // Never narrower or lower than its controls need: a size given in
        // the design does not cut a caption or a box.
        sub->resize(sub->size().expandedTo(sub->minimumSizeHint()));
        const QVariant placement = w->property("vvPlacement");
        if (placement.isValid())
            sub->move(placement.toPoint());
        sub->setGeometry(keptInside(sub->geometry(), m_mdi->viewport()->rect()));
        // A window that closes itself takes its frame with it.
        w->installEventFilter(new ChildCloser(sub));
    }
    w->show();
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    sub->raise();
    return w;
}

void VUZIrudiv::showOwnWindow(QWidget* w, bool modal)
{
    if (w->parentWidget() != this)
        w->setParent(this, w->windowFlags() | Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The report preview of such a window stands in front of it.
    w->setProperty(report::kOwnWindowProperty, true);
    // A window already on the screen keeps the modality it was shown with.
    if (!w->isVisible())
        w->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
    const bool placing = !w->isVisible();
    if (placing) {
        // Over the main window's work area; a window that gave itself no place
        // stands in its middle.
        w->ensurePolished();
        if (!w->testAttribute(Qt::WA_Moved)) {
            QRect r(QPoint(0, 0), w->size());
            r.moveCenter(workArea().center());
            w->move(r.topLeft());
        }
        w->setGeometry(keptInside(w->geometry(), workArea()));
    }
    w->show();
    w->raise();
    w->activateWindow();
    // Once the window manager has framed it, the frame too stands inside.
    if (placing)
        QTimer::singleShot(50, w, [this, w] {
            const QRect frame = w->frameGeometry();
            const QRect inside = keptInside(frame, workArea());
            if (inside.topLeft() != frame.topLeft())
                w->move(w->pos() + inside.topLeft() - frame.topLeft());
        });
}

QRect VUZIrudiv::workArea() const
{
    QRect room(m_mdi->mapToGlobal(QPoint(0, 0)), m_mdi->size());
    if (const QScreen* s = screen())
        room &= s->availableGeometry();
    return room;
}

namespace {
// The user's rights for a window, refused with the message.
bool rightsHeld(const VUZIrudiv& main, const QString& name, const HandOver& handOver)
{
    if (mayOpenWindow(main, name, handOver))
        return true;
    ui::MsgBox(noRightsText(), ui::vbExclamation, QStringLiteral("Informative message"));
    return false;
}
} // namespace

QWidget* VUZIrudiv::sharedWindowToFill(const QString& name, bool* created)
{
    if (created)
        *created = false;
    if (!rightsHeld(*this, name, {}))
        return nullptr;
    QWidget* w = WindowRegistry::instance().sharedOrCreate(name, nullptr, created);
    if (!w)
        showNotAvailable();
    return w;
}

QWidget* VUZIrudiv::openWindow(const QString& name, Instance how, const HandOver& handOver)
{
    // Every road to a window comes here: a window outside the user's rights
    // is neither loaded nor handed anything.
    if (!rightsHeld(*this, name, handOver))
        return nullptr;
    WindowRegistry& registry = WindowRegistry::instance();
    QWidget* w = how == Instance::New ? registry.create(name, nullptr) : registry.sharedOrCreate(name, nullptr);
    if (!w) {
        showNotAvailable();
        return nullptr;
    }
    applyHandOver(w, handOver);
    // A window opened modally stands on its own in front of the others.
    if (isOwnWindow(name) || handOver.modal)
        showOwnWindow(w, handOver.modal);
    else
        showChild(w);
    // A window that takes its hand-over at every showing, also when it was
    // open already (a stored document, the kind a report's Ok reads), takes it now.
    if (w->metaObject()->indexOfMethod("takeHandOver()") >= 0)
        QMetaObject::invokeMethod(w, "takeHandOver");
    callProcedures(w, handOver.callsAfterShow);
    return w;
}

namespace {
void showNobodyLoggedIn() { ui::MsgBox(QStringLiteral("Nobody is logged in"), ui::vbExclamation); }
} // namespace

void VUZIrudiv::runMenu(const MenuEntry& item)
{
    if (item.kind == MenuEntry::Kind::Window && isWorkingItem(item.name)) {
        if (!ctx().gLoggedIn) {
            showNobodyLoggedIn();
            return;
        }
        if (const QAction* a = menuItem(item.name); a && (!a->isEnabled() || !a->isVisible()))
            return;
    }
    switch (item.kind) {
    case MenuEntry::Kind::Window:
        // Nothing is handed over to a window that is not there.
        if (!WindowRegistry::instance().contains(item.window)) {
            showNotAvailable();
            return;
        }
        if (item.docId)
            ctx().gDocId = *item.docId;
        if (item.taxRegKind)
            ctx().gTaxRegKind = *item.taxRegKind;
        {
            HandOver h = item.handOver;
            h.right = item.name;
            openWindow(item.window, item.instance, h);
        }
        return;
    case MenuEntry::Kind::Command:
        if (item.name == QLatin1String("mnuLogIn"))
            mnuLogIn_Click();
        else if (item.name == QLatin1String("mnuLogOut"))
            mnuLogOut_Click();
        else if (item.name == QLatin1String("mnuSelComp"))
            mnuSelComp_Click();
        else if (item.name == QLatin1String("mnuExit"))
            mnuExit_Click();
        return;
    case MenuEntry::Kind::Menu:
    case MenuEntry::Kind::Separator:
        return;
    }
}

void VUZIrudiv::toolbarClick(int button)
{
    // A bar that the rights or the log-out disabled answers nothing.
    if (!m_toolbar->isEnabled())
        return;
    if (ctx().gNewId == 0) {
        ui::MsgBox(QStringLiteral("Please select the company then proceed."), ui::vbInformation,
                   QStringLiteral("Informative message."));
        return;
    }
    if (!ctx().gLoggedIn) {
        showNobodyLoggedIn();
        return;
    }
    if (button == 1)
        openWindow(QStringLiteral("frmPayVchrWP"));
    else if (button == 2)
        openWindow(QStringLiteral("frmRecVchrWP"));
}

void VUZIrudiv::ShowForm(db::Connection* conSet, db::Connection*, const QString& VX_Menu)
{
    // Stored window names and the windows they open; compared exactly.
    static const std::pair<QString, QString> forms[] = {
        {QStringLiteral("frmDC"), QStringLiteral("frmDC")},
        {QStringLiteral("frmDCDG"), QStringLiteral("frmDCDG")},
        {QStringLiteral("frmSalesBill"), QStringLiteral("FrmSalesBill")},
        {QStringLiteral("frmSalesBillDG"), QStringLiteral("FrmSalesBillDG")},
        {QStringLiteral("frmQuatation"), QStringLiteral("frmQuotation")},
    };
    const Context& c = ctx();
    try {
        if (!conSet)
            throw db::Error(db::Error::Kind::Other, 3704,
                            QStringLiteral("Operation is not allowed when the object is closed."));
        // Menu names compare without regard to case.
        const db::Recordset rs = conSet->query(
            QStringLiteral("Select FormName from FormDef where NewId = ? and OldId = ? and MenuName = ? COLLATE NOCASE"),
            {c.gNewId, c.gYearId, VX_Menu});
        if (rs.empty()) {
            ui::MsgBox(QStringLiteral("You have not defined which entry form you want to work on.")
                           + QStringLiteral("Please go to menu 'Utilities\\Entry Form Setting' then start working."),
                       ui::vbInformation, QStringLiteral("Informative message"));
            return;
        }
        const QString formName = rs.field(0, 0).toString();
        for (const auto& [stored, window] : forms) {
            if (formName == stored) {
                // The window the setting names for a menu stands on that menu's right.
                HandOver h;
                h.right = VX_Menu;
                openWindow(window, Instance::Shared, h);
                return;
            }
        }
    } catch (...) {
        showUntrappedError(currentErrInfo());
    }
}

void VUZIrudiv::ShowPurchase150()
{
    ctx().gDocId = 150;
    openWindow(QStringLiteral("RptPurDatewise"));
}

void VUZIrudiv::mnuLogIn_Click()
{
    Context& c = ctx();
    if (c.gNewId > 0) {
        openWindow(QStringLiteral("frmLoginVevare"));
        return;
    }
    if (!fixedFilesReady())
        return;
    if (!RecExists(c.gCnSys.get(), QStringLiteral("select NewId from NewMst"))) {
        if (!WindowRegistry::instance().contains(QStringLiteral("frmCompInfo"))) {
            showNotAvailable();
            return;
        }
        c.gNewCompFromLogin = true;
        // The first company is made before anybody can log in.
        HandOver h;
        h.right = QStringLiteral("mnuLogIn");
        openWindow(QStringLiteral("frmCompInfo"), Instance::Shared, h);
        return;
    }
    openWindow(QStringLiteral("frmSelAccPhrm"));
}

void VUZIrudiv::mnuLogOut_Click() { LogOut(this); }

void VUZIrudiv::mnuSelComp_Click()
{
    if (!fixedFilesReady())
        return;
    if (RecExists(ctx().gCnSys.get(), QStringLiteral("select NewId from NewMst"))) {
        openWindow(QStringLiteral("frmSelAccPhrm"));
    } else {
        HandOver h;
        h.right = QStringLiteral("mnuSelComp");
        openWindow(QStringLiteral("frmCompInfo"), Instance::Shared, h);
    }
}

void VUZIrudiv::mnuExit_Click()
{
    if (ui::MsgBox(QStringLiteral("Are you sure you want to Exit?"), ui::vbYesNo | ui::vbQuestion,
                   QStringLiteral("Confirmation question."))
        == ui::vbYes)
        close();
}

void VUZIrudiv::UnloadAllForms()
{
    const ui::UnloadingWindows unloading;
    m_mdi->closeAllSubWindows();
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            w->close();
}

namespace {
const char* const kPlaceKey = "MainWindow/geometry";
}

void VUZIrudiv::showAtLastPlace()
{
    if (!restoreGeometry(QSettings().value(QLatin1String(kPlaceKey)).toByteArray())) {
        showMaximized();
        return;
    }
    show();
}

void VUZIrudiv::closeEvent(QCloseEvent* event)
{
    QSettings().setValue(QLatin1String(kPlaceKey), saveGeometry());
    auto step = [](auto&& work) {
        try {
            work();
        } catch (...) {
            ui::MsgBox(QStringLiteral("(Unloading) ") + currentErrInfo().description, ui::vbInformation,
                       QStringLiteral("Information message"));
        }
    };
    step([&] { UnloadAllForms(); });
    step([&] { CloseConnections(); });
    bool backup = false;
    step([&] {
        backup = ui::MsgBox(QStringLiteral("Do you want to take backup?"), ui::vbYesNo | ui::vbQuestion,
                            QStringLiteral("Do you want to take back u?"))
                 == ui::vbYes;
    });
    // Each file is copied on its own; the ones that could not be copied are named.
    if (backup) {
        QStringList failed;
        try {
            failed = takeBackup(ctx().gAppPath, QDate::currentDate(), damagedFixedFiles());
        } catch (...) {
            failed << currentErrInfo().description;
        }
        if (!failed.isEmpty())
            ui::MsgBox(QStringLiteral("These files could not be copied into the backup folder ") + backupFolderName(QDate::currentDate())
                           + QStringLiteral(":\r") + failed.join(QStringLiteral("\r")),
                       ui::vbExclamation, QStringLiteral("Backup"));
    }
    event->accept();
}

void VUZIrudiv::showCompanySelection()
{
    // Until the company selection window is part of the program the main window simply waits.
    if (WindowRegistry::instance().contains(QStringLiteral("frmSelAccPhrm")))
        openWindow(QStringLiteral("frmSelAccPhrm"));
    emit companySelectionRequested();
}

StartupOutcome VUZIrudiv::load()
{
    Context& c = ctx();
    auto trap = [](auto&& step) {
        try {
            step();
        } catch (...) {
            showStepError(QStringLiteral("Main load"), currentErrInfo(), QStringLiteral("Informative message"));
        }
    };
    // The idle timer: its tick does nothing.
    trap([&] {
        m_timerRpt.setInterval(60000);
        m_timerRpt.start();
    });
    trap([&] { c.gNewCompFromLogin = false; });
    // A restore cut off is put back before anything reads the data files.
    trap([&] {
        // One still running elsewhere is left to it: no company opens until it ends.
        if (const auto put = backup::undoCutRestore(c.gAppPath); put && !put->running)
            ui::MsgBox(put->notBack.isEmpty() ? backup::cutRestoreMessage(put->source)
                                              : backup::notBackMessage(put->notBack, put->missingSafety),
                       put->notBack.isEmpty() ? ui::vbExclamation : ui::vbCritical, QStringLiteral("Information message"));
    });
    if (!CopyWorkFiles())
        return StartupOutcome::EndSettings;
    trap([&] { DisableMenus(); });
    if (!ReadServerInfo()) {
        ui::MsgBox(QStringLiteral("Please provide the server information then start."), ui::vbInformation,
                   QStringLiteral("Information message"));
        return StartupOutcome::EndServerInfo;
    }
    trap([&] { openFixedFiles(); });
    if (c.gCnDatSet)
        trap([&] { CollectDocIds(); });
    // Without its fixed files no company can be listed, opened or created.
    if (c.gCnSys && c.gCnDatSet) {
        trap([&] { ClearUnfinishedCreations(); });
        trap([&] { showCompanySelection(); });
    }
    return StartupOutcome::Ready;
}

namespace {
// Password boxes show a "*" for each character, whatever the desktop's style draws.
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};
} // namespace

int Main(int argc, char** argv)
{
    GuardedApplication app(argc, argv);
    QApplication::setStyle(new StarPasswordStyle);
    QApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    QApplication::setApplicationName(QStringLiteral("Vevare"));
    return runProgram(QApplication::arguments());
}

int runProgram(const QStringList& arguments)
{
    const QString folder = resolveProgramFolder(arguments);
    if (!prepareProgramFolder(folder))
        return 1;
    InitGlobals(folder);
    entries::sales::registerSalesBatchPickers();
    entries::sales::registerSalesDgBatchPicker();
    entries::challans::registerChallanBatchPicker();
    entries::transfer::registerTransferBatchPicker();
    entries::returns::registerPurchaseReturnBatchPicker();
    entries::sales::registerAcctWiseBatchPicker();
    ui::keyboardReturnsAfterModals();
    VUZIrudiv main;
    main.showAtLastPlace();
    // The first window has the keyboard, also where no window manager hands it over.
    main.activateWindow();
    if (main.load() != StartupOutcome::Ready)
        return 1;
    ctx().gMdiForm = &main;
    ctx().gMdiScaleHeight = main.mdiArea()->height() * 15;  // twips at 96 dots an inch
    return QApplication::exec();
}

} // namespace vv::app
