#pragma once
// Closes each modal dialog that opens (the bill-wise adjustment after a save)
// as the user closing it would, counting them and keeping their names.

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QStringList>
#include <QTimer>

namespace vv::test {

class ModalCloser : public QObject {
public:
    explicit ModalCloser(QObject* parent = nullptr) : QObject(parent)
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++closed;
                titles << d->objectName();
                d->reject();
            }
        });
        m_timer.start();
    }
    int closed = 0;
    QStringList titles;

private:
    QTimer m_timer;
};

} // namespace vv::test
