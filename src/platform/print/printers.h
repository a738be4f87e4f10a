#pragma once
// The printers of this computer, as the program sees them. Text files go raw,
// byte for byte, either to a printer port (a name such as "LPT1", mapped to a
// device path by the program setting "Ports/<port>") or to a print queue of the
// system's print service (CUPS). No shell is involved. Graphic documents go to
// the default printer. A failure throws PrintError; nothing fails silently.

#include "platform/print/pagecanvas.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>

namespace vv::print {

class PrintError : public std::runtime_error {
public:
    PrintError(int number, const QString& description);
    int number() const { return m_number; }
    const QString& description() const { return m_description; }

private:
    int m_number;
    QString m_description;
};

// True for a printer port name ("LPT1" to "LPT9", "PRN"), any case, blanks ignored.
bool isPortName(const QString& name);
// The port names a printer list offers beside the print queues, whatever the
// computer has: "LPT1" to "LPT9", then "PRN".
QStringList portNames();
// The program setting that names a port's device ("Ports/LPT1"; PRN is LPT1's).
QString portSettingName(const QString& port);

class PrinterSystem {
public:
    virtual ~PrinterSystem() = default;
    // Names of the print queues installed on this computer.
    virtual QStringList installedPrinters() = 0;
    // Whether the print service answers at all: when it does not, no queue
    // can be named, whatever its name.
    virtual bool serviceAnswers() { return true; }
    // Name of the default print queue; empty when none is set.
    virtual QString defaultPrinter() { return QString(); }
    // Device path of a printer port; empty when the port leads nowhere.
    virtual QString portDevice(const QString& port) = 0;
    // Whether a program setting names the port's device (the device is then
    // the one meant, present or not).
    virtual bool portIsSet(const QString&) { return false; }
    // Sends the bytes unchanged as one raw job to the queue. Throws PrintError.
    virtual void sendToQueue(const QString& queue, const QByteArray& data, const QString& title) = 0;
    // Printable height of a page of the default printer, in twips.
    virtual double printableHeight() = 0;
    // Starts a graphic document on the default printer. Throws PrintError.
    virtual std::unique_ptr<PageCanvas> beginDocument(const QString& title) = 0;

    // The default printer's orientation, kept for the documents begun after it is set.
    bool landscape() const { return m_landscape; }
    void setLandscape(bool on) { m_landscape = on; }

private:
    bool m_landscape = false;
};

// The printer system in force (the computer's own unless a test installed another).
PrinterSystem& printers();
// Installs a printer system; returns the previous one. nullptr restores the computer's own.
std::unique_ptr<PrinterSystem> setPrinterSystem(std::unique_ptr<PrinterSystem> system);

// The computer's printers: CUPS queues, ports from the program settings (or
// from the given settings file), the default printer through Qt Print Support.
class SystemPrinters : public PrinterSystem {
public:
    explicit SystemPrinters(const QString& settingsFile = QString());
    QStringList installedPrinters() override;
    bool serviceAnswers() override;
    QString defaultPrinter() override;
    // "Ports/LPT1" of the settings; without one, LPTn is /dev/lp(n-1) and PRN is LPT1.
    QString portDevice(const QString& port) override;
    bool portIsSet(const QString& port) override;
    void sendToQueue(const QString& queue, const QByteArray& data, const QString& title) override;
    double printableHeight() override;
    std::unique_ptr<PageCanvas> beginDocument(const QString& title) override;

private:
    QString m_settingsFile;
};

// Writes the bytes to an existing device or file (a file is appended to, never
// created). Throws PrintError.
void writeToDevice(const QString& device, const QByteArray& data);
// Sends the bytes raw to a port or a queue of the printer system. Throws PrintError.
void sendRaw(const QString& printerName, const QByteArray& data, const QString& title);
// Sends a file's bytes raw to a port or a queue. Throws PrintError.
void sendFile(const QString& path, const QString& printerName);

} // namespace vv::print
