#include "platform/ui/selectall.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace vv::ui {

namespace {

class SelectOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
            if (auto* box = qobject_cast<QLineEdit*>(watched); box && !box->isReadOnly()) {
                // The press that brought the focus places the cursor after this event: select once it is done.
                QPointer<QLineEdit> guard(box);
                QTimer::singleShot(0, box, [guard] {
                    if (guard && guard->hasFocus() && !guard->hasSelectedText())
                        guard->selectAll();
                });
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Hands the box its focus as one that selects nothing.
class CursorOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::FocusIn)
            return QObject::eventFilter(watched, event);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason)
            return QObject::eventFilter(watched, event);
        // The box's own handling only: the program's filters saw this entry already.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        watched->event(&plain);
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->setCursorPosition(int(box->text().size()));
        return true;
    }
};

} // namespace

void keepCursorOnEntry(QLineEdit* box)
{
    if (box)
        box->installEventFilter(new CursorOnEntry(box));
}

void selectWholeTextOnEntry()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new SelectOnEntry(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vv::ui
