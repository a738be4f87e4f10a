#include "app/windowregistry.h"

#include <QWidget>

namespace vv::app {

WindowRegistry& WindowRegistry::instance()
{
    static WindowRegistry registry;
    return registry;
}

void WindowRegistry::add(const QString& name, WindowFactory factory)
{
    for (Entry& e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            e.factory = std::move(factory);
            return;
        }
    }
    m_entries.push_back({name, std::move(factory)});
}

bool WindowRegistry::contains(const QString& name) const
{
    for (const Entry& e : m_entries)
        if (e.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QWidget* WindowRegistry::create(const QString& name, QWidget* parent) const
{
    for (const Entry& e : m_entries) {
        if (e.name.compare(name, Qt::CaseInsensitive) == 0) {
            QWidget* w = e.factory(parent);
            if (w && w->objectName().isEmpty())
                w->setObjectName(e.name);
            return w;
        }
    }
    return nullptr;
}

QStringList WindowRegistry::names() const
{
    QStringList out;
    for (const Entry& e : m_entries)
        out << e.name;
    return out;
}

} // namespace vv::app
