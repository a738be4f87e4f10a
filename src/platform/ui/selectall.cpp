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

} // namespace

void selectWholeTextOnEntry()
{
    static QPointer<QObject> installed;
    if (installed || !qApp)
        return;
    installed = new SelectOnEntry(qApp);
    qApp->installEventFilter(installed);
}

} // namespace vv::ui
