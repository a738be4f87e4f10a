#include "window_doubles.h"

#include "app/VUZIrudiv.h"
#include "common/context.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QRadioButton>

namespace vv::test {

StandInWindow::StandInWindow(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(name);
    // The tax register's two option buttons, whose captions its menus set.
    (new QRadioButton(QStringLiteral("Sales"), this))->setObjectName(QStringLiteral("optSal"));
    (new QRadioButton(QStringLiteral("Sales Return"), this))->setObjectName(QStringLiteral("optSalRet"));
    resize(300, 200);
}

void StandInWindow::SalOrPur(int kind, int showFrame) { salOrPur.push_back({{kind, showFrame}, isVisible()}); }

void StandInWindow::FormDef() { formDef.push_back({{}, isVisible()}); }

void StandInWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Later shows return here, so a window hidden and shown again keeps the values it first found
    // and leaves gMdlTrnId alone.
    if (loads++ > 0)
        return;
    // As the entry windows do: take the handed-over document and clear it.
    documentAtLoad = ctx().gMdlTrnId;
    docIdAtLoad = ctx().gDocId;
    ctx().gMdlTrnId = 0;
}

StandIns::StandIns(const QStringList& names)
{
    for (const QString& name : names) {
        // What add() returns is kept as the earlier factory; it is empty for a new name, which the
        // destructor then removes.
        m_previous.emplace_back(name, app::WindowRegistry::instance().add(
                                          name, [name](QWidget* parent) { return new StandInWindow(name, parent); }));
    }
}

StandIns::~StandIns()
{
    for (auto& [name, factory] : m_previous) {
        if (factory)
            app::WindowRegistry::instance().add(name, factory);
        else
            app::WindowRegistry::instance().remove(name);
    }
}

Missing::Missing(const QStringList& names)
{
    for (const QString& name : names) {
        app::WindowFactory f = app::WindowRegistry::instance().factory(name);
        // Names without a factory are not remembered, so the destructor never registers an empty
        // one.
        if (f) {
            app::WindowRegistry::instance().remove(name);
            m_previous.emplace_back(name, std::move(f));
        }
    }
}

Missing::~Missing()
{
    for (auto& [name, factory] : m_previous)
        app::WindowRegistry::instance().add(name, factory);
}

QList<StandInWindow*> shownWindows(const app::VUZIrudiv& main, const QString& name)
{
    QList<StandInWindow*> out;
    for (StandInWindow* w : main.findChildren<StandInWindow*>())
        if (w->objectName() == name && w->isVisible())
            out << w;
    return out;
}

void closeAllWindows(app::VUZIrudiv& main)
{
    main.mdiArea()->closeAllSubWindows();
    for (QWidget* w : main.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            w->close();
    // Windows that delete themselves on close only have that deletion posted; sending it now
    // destroys them without waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vv::test
