#pragma once
// Runs a script on the next window of type T once it is shown (a modal
// list a report's Ok shows, for one): the script acts in it and closes it,
// and the Ok that showed it then returns. Driven by the window's own Show
// event, not by time.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace vv::test {

template <class T>
class OnShown : public QObject {
public:
    explicit OnShown(std::function<void(T&)> script) : m_script(std::move(script)) { qApp->installEventFilter(this); }
    ~OnShown() override { qApp->removeEventFilter(this); }
    int ran = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && m_waiting) {
            if (auto* w = qobject_cast<T*>(o); w && w->isWindow()) {
                m_waiting = false;
                QPointer<T> shown(w);
                QTimer::singleShot(0, this, [this, shown] {
                    if (!shown)
                        return;
                    ++ran;
                    m_script(*shown);
                    if (shown)
                        shown->close();
                });
            }
        }
        return false;
    }

private:
    std::function<void(T&)> m_script;
    bool m_waiting = true;
};

} // namespace vv::test
