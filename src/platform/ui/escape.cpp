#include "platform/ui/escape.h"

#include "platform/ui/flexgrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

namespace vv::ui {

namespace {

// A window's own top: a window of its own or the widget in an MDI frame.
bool isWindowTop(const QWidget* w)
{
    if (qobject_cast<const QMdiSubWindow*>(w->parentWidget()))
        return true;
    if (!w->isWindow() || qobject_cast<const QMainWindow*>(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The window (or MDI child window) a control lies in.
const QWidget* windowOf(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (isWindowTop(p))
            return p;
    return nullptr;
}

// A caption without its access-key marks and a trailing key name, in capitals.
QString plain(const QString& caption)
{
    QString s = caption;
    s.remove(u'&');
    if (const int bracket = s.indexOf(u'('); bracket > 0)
        s.truncate(bracket);
    return s.trimmed().toUpper();
}

// A cell editor open over a list or grid: Escape is the editor's (it
// cancels the edit), never the window's.
bool inCellEditor(const QWidget* origin)
{
    if (isCellEditor(origin))
        return true;
    for (const QWidget* p = origin ? origin->parentWidget() : nullptr; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(p))
            return true;
    return false;
}

// The dialogs of the toolkit itself (messages, files, printers) close by
// Escape as they always have.
bool isToolkitDialog(const QWidget* w)
{
    return qobject_cast<const QDialog*>(w) && QByteArray(w->metaObject()->className()).startsWith('Q');
}

void closeByEscape(QWidget* window)
{
    if (QAbstractButton* close = closeButtonOf(window)) {
        if (close->isEnabled())
            close->click();
        return;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->close();
    else
        window->close();
}

class EscapeCloses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Escape || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        // The control the key was pressed in sees it first; the window's top
        // only when no control on the way took it.
        // A key passed on goes from a control to the controls around it: a
        // receiver that is not around the last one starts a key of its own.
        auto* w = static_cast<QWidget*>(receiver);
        if (e != m_event || !m_origin || m_origin == w || !w->isAncestorOf(m_origin)) {
            m_event = e;
            m_origin = w;
        }
        if (!isWindowTop(w) || isToolkitDialog(w) || QApplication::activePopupWidget() || inCellEditor(m_origin))
            return false;
        closeByEscape(w);
        return true;
    }

private:
    const QEvent* m_event = nullptr;
    QPointer<QWidget> m_origin;
};

} // namespace

void escapeClosesWindows()
{
    static EscapeCloses* filter = nullptr;
    if (filter)
        return;
    filter = new EscapeCloses(qApp);
    qApp->installEventFilter(filter);
}

QAbstractButton* closeButtonOf(QWidget* window)
{
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (windowOf(b) != window || !b->isVisibleTo(window))
            continue;
        const QString caption = plain(b->text());
        const QString name = b->objectName().toUpper();
        if (caption == QLatin1String("CLOSE") || caption == QLatin1String("EXIT") || name == QLatin1String("CMDCLOSE")
            || name == QLatin1String("CMDEXIT"))
            return b;
        if (!cancel && caption == QLatin1String("CANCEL"))
            cancel = b;
    }
    return cancel;
}

} // namespace vv::ui
