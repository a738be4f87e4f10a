#include "app/VUZIrudiv.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QDir>
#include <QMdiSubWindow>
#include <QStatusBar>

namespace vv::app {

VUZIrudiv::VUZIrudiv(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("VUZIrudiv"));
    setWindowTitle(QStringLiteral("Tarnvale - Vevare 1.3"));
    setCentralWidget(m_mdi);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("StatusBar1_Panel%1").arg(i + 1));
        statusBar()->addPermanentWidget(m_panels[i], i == 2 ? 0 : 1);
    }
    m_timerRpt.setObjectName(QStringLiteral("TimerRpt"));
    resize(1024, 720);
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

void VUZIrudiv::DisableMenus() { setPanelText(3, QStringLiteral("User: Not log in")); }

QWidget* VUZIrudiv::showChild(QWidget* w)
{
    if (!w)
        return nullptr;
    QMdiSubWindow* sub = m_mdi->addSubWindow(w);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    return w;
}

void VUZIrudiv::showCompanySelection()
{
    // Until the company selection window is part of the program the main window simply waits.
    if (WindowRegistry::instance().contains(QStringLiteral("frmSelAccPhrm")))
        showChild(WindowRegistry::instance().create(QStringLiteral("frmSelAccPhrm"), nullptr));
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
    if (!CopyWorkFiles())
        return StartupOutcome::EndSettings;
    trap([&] { DisableMenus(); });
    if (!ReadServerInfo()) {
        ui::MsgBox(QStringLiteral("Please provide the server information then start."), ui::vbInformation,
                   QStringLiteral("Information message"));
        return StartupOutcome::EndServerInfo;
    }
    trap([&] { c.gCnSys = std::make_unique<db::Connection>(c.gSysDbPath); });
    trap([&] { c.gCnDatSet = std::make_unique<db::Connection>(c.gDatSetDbPath); });
    trap([&] { CollectDocIds(); });
    trap([&] { showCompanySelection(); });
    return StartupOutcome::Ready;
}

int Main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarnvale"));
    QApplication::setApplicationName(QStringLiteral("Vevare"));
    const QString folder = resolveProgramFolder(QApplication::arguments());
    if (!prepareProgramFolder(folder))
        return 1;
    InitGlobals(folder);
    VUZIrudiv main;
    main.show();
    if (main.load() != StartupOutcome::Ready)
        return 1;
    ctx().gMdiForm = &main;
    ctx().gMdiScaleHeight = main.mdiArea()->height() * 15;  // twips at 96 dots an inch
    return QApplication::exec();
}

} // namespace vv::app
