#pragma once
// Every window of the program joins this registry under its name, so menus,
// the entry-form settings and the document opener can open a window by name
// without knowing its class.
//
// What a registered window offers to the code that opens it:
//  - its public members are Qt properties of the same name (Q_PROPERTY, or a
//    dynamic property that the window reads back with property()); the opener
//    sets them after the window is created and before it is shown;
//  - its public procedures are Q_INVOKABLE methods (or slots) of the same name
//    taking int arguments, called by name;
//  - its caption is its window title, and its controls carry their names as
//    object names (a control caption is set through the control's "text");
//  - the work that depends on what was handed over (the document kind, the
//    stored document in gMdlTrnId…) runs when the window is first shown, since
//    the members are only set after construction.

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

class QWidget;

namespace vv::app {

using WindowFactory = std::function<QWidget*(QWidget* parent)>;

// One shared instance of a window, or a new one on every opening.
enum class Instance { Shared, New };

// A public procedure of a window with its arguments.
struct WindowCall {
    QByteArray method;
    QVariantList args;
};

// What the opener hands to a window before (and right after) it shows.
struct HandOver {
    QString caption;                                       // replaces the caption when not empty
    QString captionSuffix;                                 // appended to the caption the window has
    std::vector<std::pair<QByteArray, QVariant>> members;  // public members, in order
    std::vector<std::pair<QString, QString>> controlCaptions;  // control name, its new caption
    std::vector<WindowCall> calls;                         // before the window shows
    std::vector<WindowCall> callsAfterShow;
    bool modal = false;
    // The right this opening stands on: the name of a menu item, or of the
    // window whose own print or list this is (that window's rights then).
    // Empty: the rights of the menu items that open the window with what this
    // hand-over gives it.
    QString right;
};

// Sets the members, caption, control captions and calls the procedures of
// `calls` on a window (everything of the hand-over that comes before showing).
void applyHandOver(QWidget* w, const HandOver& h);
// Calls the procedures of `calls` on a window, in order.
void callProcedures(QWidget* w, const std::vector<WindowCall>& calls);

class WindowRegistry {
public:
    static WindowRegistry& instance();

    // Registers a window; returns the factory it replaces (empty when none).
    WindowFactory add(const QString& name, WindowFactory factory);
    // Takes a window out of the registry; false when it was not there.
    bool remove(const QString& name);
    bool contains(const QString& name) const;  // names compare without regard to case
    // The factory of a window; empty when no such window is registered.
    WindowFactory factory(const QString& name) const;
    // A new window of that name, or nullptr when no such window is registered.
    QWidget* create(const QString& name, QWidget* parent) const;
    QStringList names() const;

    // The shared instance of a window while it lives (nullptr otherwise).
    QWidget* shared(const QString& name) const;
    // The shared instance, created first when none lives; nullptr when no such
    // window is registered. `created` tells whether it was made now.
    QWidget* sharedOrCreate(const QString& name, QWidget* parent, bool* created = nullptr);

private:
    struct Entry {
        QString name;
        WindowFactory factory;
        QPointer<QWidget> sharedInstance;
    };
    const Entry* find(const QString& name) const;
    Entry* find(const QString& name);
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
