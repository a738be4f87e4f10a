#pragma once
// Every window of the program joins this registry under its name, so menus,
// the entry-form settings and the document opener can open a window by name
// without knowing its class.

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vv::app {

using WindowFactory = std::function<QWidget*(QWidget* parent)>;

class WindowRegistry {
public:
    static WindowRegistry& instance();

    void add(const QString& name, WindowFactory factory);
    bool contains(const QString& name) const;  // names compare without regard to case
    // A new window of that name, or nullptr when no such window is registered.
    QWidget* create(const QString& name, QWidget* parent) const;
    QStringList names() const;

private:
    struct Entry {
        QString name;
        WindowFactory factory;
    };
    std::vector<Entry> m_entries;
};

// Registers a window class at program start: static vv::app::RegisterWindow r("frmX", factory);
struct RegisterWindow {
    RegisterWindow(const QString& name, WindowFactory factory)
    {
        WindowRegistry::instance().add(name, std::move(factory));
    }
};

} // namespace vv::app
