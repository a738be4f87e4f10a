#pragma once
// A voucher printed the way a clerk prints it: the port LPT1 set in the
// program settings ("Ports/LPT1") to a file, the company header the voucher
// golden files print, and the print dialog driven by its keys once it shows
// (Alt+P for Printer, Text Mode as it opens, Alt+O for OK, Esc to close).

#include "common/context.h"
#include "platform/print/printers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace vv::test {

class LptToFile {
public:
    LptToFile()
    {
        const QString ini = m_dir.filePath("vevare.ini");
        device = m_dir.filePath("lpt1.dev");
        QFile(device).open(QIODevice::WriteOnly);
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("Ports/LPT1", device);
        s.sync();
        m_previous = print::setPrinterSystem(std::make_unique<print::SystemPrinters>(ini));
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompLine1.clear();
        c.gCompPhone = "0484 220011";
        c.gCompLine2.clear();
    }
    ~LptToFile() { print::setPrinterSystem(std::move(m_previous)); }
    QByteArray sent() const
    {
        QFile f(device);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString device;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<print::PrinterSystem> m_previous;
};

// Once a modal dialog of that name shows, prints with its keys and closes
// it; `shown` counts the dialogs handled.
inline void printTextWhenShown(const QString& dialog, int& shown)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, dialog, &shown] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != dialog || !d->isActiveWindow())
            return;
        poll->stop();
        poll->deleteLater();
        ++shown;
        const auto key = [d](Qt::Key k, Qt::KeyboardModifiers m) {
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, k, m);
        };
        // A button taken by its Alt key is drawn down and clicks as it comes up.
        const auto alt = [d, key](Qt::Key k, const char* button) {
            const QPointer<QAbstractButton> b = d->findChild<QAbstractButton*>(QString::fromLatin1(button));
            key(k, Qt::AltModifier);
            for (int i = 0; i < 100 && b && b->isDown(); ++i)
                QTest::qWait(10);
        };
        alt(Qt::Key_P, "optPrinter");
        alt(Qt::Key_O, "cmdOk");
        key(Qt::Key_Escape, Qt::NoModifier);
    });
    poll->start(10);
}

} // namespace vv::test
