#include "app/windowregistry.h"

#include <QMetaObject>
#include <QWidget>
#include <QtDebug>

namespace vv::app {

namespace {
void invoke(QWidget* w, const WindowCall& call)
{
    // Up to four arguments: the procedures windows offer take few.
    QGenericArgument a[4];
    const int n = static_cast<int>(std::min<qsizetype>(call.args.size(), 4));
    for (int i = 0; i < n; ++i)
        a[i] = QGenericArgument(call.args[i].typeName(), call.args[i].constData());
    if (!QMetaObject::invokeMethod(w, call.method.constData(), Qt::DirectConnection, a[0], a[1], a[2], a[3]))
        qWarning() << "window" << w->objectName() << "offers no procedure" << call.method;
}
} // namespace

void callProcedures(QWidget* w, const std::vector<WindowCall>& calls)
{
    for (const WindowCall& c : calls)
        invoke(w, c);
}

void applyHandOver(QWidget* w, const HandOver& h)
{
    if (!w)
        return;
    for (const auto& [name, value] : h.members)
        w->setProperty(name.constData(), value);
    if (!h.caption.isEmpty())
        w->setWindowTitle(h.caption);
    if (!h.captionSuffix.isEmpty())
        w->setWindowTitle(w->windowTitle() + h.captionSuffix);
    for (const auto& [control, caption] : h.controlCaptions) {
        if (QWidget* c = w->findChild<QWidget*>(control))
            c->setProperty("text", caption);
        else
            qWarning() << "window" << w->objectName() << "has no control" << control;
    }
    callProcedures(w, h.calls);
}

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

const WindowRegistry::Entry* WindowRegistry::find(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

WindowRegistry::Entry* WindowRegistry::find(const QString& name)
{
    return const_cast<Entry*>(std::as_const(*this).find(name));
}

WindowFactory WindowRegistry::add(const QString& name, WindowFactory factory)
{
    if (Entry* e = find(name)) {
        std::swap(e->factory, factory);
        return factory;
    }
    m_entries.push_back({name, std::move(factory), {}});
    return {};
}

bool WindowRegistry::remove(const QString& name)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->name.compare(name, Qt::CaseInsensitive) == 0) {
            m_entries.erase(it);
            return true;
        }
    }
    return false;
}

bool WindowRegistry::contains(const QString& name) const { return find(name) != nullptr; }

WindowFactory WindowRegistry::factory(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->factory : WindowFactory();
}

QWidget* WindowRegistry::create(const QString& name, QWidget* parent) const
{
    const Entry* e = find(name);
    if (!e || !e->factory)
        return nullptr;
    QWidget* w = e->factory(parent);
    if (w && w->objectName().isEmpty())
        w->setObjectName(e->name);
    return w;
}

QStringList WindowRegistry::names() const
{
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.name;
    return out;
}

QWidget* WindowRegistry::shared(const QString& name) const
{
    const Entry* e = find(name);
    return e ? e->sharedInstance.data() : nullptr;
}

QWidget* WindowRegistry::sharedOrCreate(const QString& name, QWidget* parent, bool* created)
{
    if (created)
        *created = false;
    Entry* e = find(name);
    if (!e)
        return nullptr;
    if (e->sharedInstance)
        return e->sharedInstance.data();
    QWidget* w = create(name, parent);
    // Look the entry up again: a window's construction may have registered others.
    if (Entry* again = find(name))
        again->sharedInstance = w;
    if (created)
        *created = w != nullptr;
    return w;
}

} // namespace vv::app
