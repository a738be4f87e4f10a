/*
 * Writes a bill to a text file, sends that file to a printer and tells the user when it did not
 * arrive. writeBill must have finished before sendBill, which starts by checking that the file
 * exists. sendBill decides from the name whether it deals with a port or a print queue, and sendTo
 * does the sending and turns exceptions into a SendResult. showSendResult takes that result, shows
 * the matching message and adds to the count that printerMisses returns.
 */
#include "printing/textbill/billfile.h"

#include "platform/files/files.h"
#include "platform/print/printers.h"
#include "platform/print/textfile.h"
#include "platform/ui/messages.h"

#include <QFileInfo>

namespace vv::printing::textbill {

QString billPath(const QString& folder, const QString& file) { return files::pathInFolder(folder, file); }

void writeBill(const QString& path, const QStringList& lines)
{
    // The file is closed before returning, so that sendBill can read it back complete.
    print::TextFile out(path);
    out.writeLines(lines);
    out.close();
}

namespace {
// Blanks around the names and differences in case are ignored, so " epson" matches a queue called
// "EPSON ".
bool queueInstalled(const QString& name)
{
    const QString key = name.trimmed();
    for (const QString& queue : print::printers().installedPrinters())
        if (queue.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

const QString kChoosesPrinter = QStringLiteral(
    "The printer of Company Preferences Setting (Utilities, Settings - Rounding, Print & Other) chooses it.");

bool deviceExists(const QString& device) { return !device.isEmpty() && QFileInfo::exists(device); }

// The user gets to see `tried`, not the error: showSendResult prints only `tried` for NoPrinter.
// The number and description are there for callers that look at the result themselves.
SendResult noPrinter(const QString& printerName, const QString& tried)
{
    return {SendResult::Status::NoPrinter,
            {52, QStringLiteral("Bad file name or number: ") + printerName, QStringLiteral("Printer")},
            tried};
}

SendResult sendTo(const QString& path, const QString& target)
{
    // The kind of exception decides what the user sees. A PrintError becomes Failed, which counts
    // as a miss and shows "Network Error."; any other exception becomes Other, which is not
    // counted and shows its own number and description.
    try {
        print::sendFile(path, target);
    } catch (const print::PrintError& e) {
        return {SendResult::Status::Failed, errInfo(e), {}};
    } catch (const std::exception& e) {
        return {SendResult::Status::Other, errInfo(e), {}};
    }
    // A default SendResult has the status Sent.
    return {};
}

// A port that leads nowhere: the default queue when no setting chose the
// port's device, else the words of what was tried.
SendResult sendForPort(const QString& path, const QString& port)
{
    print::PrinterSystem& system = print::printers();
    const QString device = system.portDevice(port);
    const QString setting = print::portSettingName(port);
    const QString portWords = QStringLiteral("The printer port ") + port.trimmed()
                              + (device.isEmpty() ? QStringLiteral(" leads to no device")
                                                  : QStringLiteral(" leads to ") + device
                                                        + QStringLiteral(", which does not exist"));
    // A device chosen by the program setting is never replaced by the default printer; the bill is
    // refused with the name of the setting, so that the setting can be corrected.
    if (system.portIsSet(port))
        return noPrinter(port, portWords + QStringLiteral(". The program setting ") + setting
                                   + QStringLiteral(" chooses the port's device."));
    const QString chooses = QStringLiteral(" The program setting ") + setting
                            + QStringLiteral(" chooses the port's device; the system's print settings choose its "
                                             "default printer.");
    // A service that does not answer cannot say whether there is a default printer.
    if (!system.serviceAnswers())
        return noPrinter(port, portWords + QStringLiteral(", and the print service does not answer.") + chooses);
    const QString queue = system.defaultPrinter();
    if (queue.isEmpty())
        return noPrinter(port, portWords + QStringLiteral(", and the system has no default printer.") + chooses);
    // Whatever goes wrong at the default printer is reported as NoPrinter for the port, not as
    // Failed. This way the message can name the port, the queue tried and the reason, where Failed
    // would show just "Network Error."
    SendResult sent = sendTo(path, queue);
    if (sent.status == SendResult::Status::Sent)
        return sent;
    return noPrinter(port, portWords + QStringLiteral(", and the default printer ") + queue
                               + QStringLiteral(" did not take the bill (") + sent.error.description
                               + QStringLiteral(").") + chooses);
}
} // namespace

SendResult sendBill(const QString& path, const QString& printerName)
{
    // The file is checked before the printer, so a missing file ends as Other with number 53 and
    // does not count as a printer miss.
    if (!QFileInfo::exists(path))
        return {SendResult::Status::Other, {53, QStringLiteral("File not found: ") + path, QStringLiteral("Printer")}, {}};
    // With a blank name nothing was tried, so the message stays at its first line.
    if (printerName.trimmed().isEmpty())
        return noPrinter(printerName, QString());
    // A port whose device exists falls through to sendTo at the end under its own name; the
    // fallback is taken only when the device is empty or does not exist.
    if (print::isPortName(printerName)) {
        if (!deviceExists(print::printers().portDevice(printerName)))
            return sendForPort(path, printerName);
    } else if (!queueInstalled(printerName)) {
        // A queue name is wrong only when the print service answers without it;
        // a service that does not answer is a failure on the way, not a bad name.
        if (!print::printers().serviceAnswers())
            return {SendResult::Status::Failed,
                    {482, QStringLiteral("Printer error: the print service does not answer (") + printerName
                              + QStringLiteral(")"),
                     QStringLiteral("Printer")},
                    {}};
        return noPrinter(printerName, QStringLiteral("The system has no print queue ") + printerName.trimmed()
                                          + QStringLiteral(". ") + kChoosesPrinter);
    }
    return sendTo(path, printerName);
}

void showPrintFailure(const ErrInfo& e)
{
    ui::MsgBox(QString::number(e.number) + u'\n' + e.description, ui::vbCritical, QStringLiteral("Error"));
}

namespace {
// The count lives in a function-local static, shared by printerMisses and showSendResult. It
// starts at 0 and is never reset.
int& misses()
{
    static int count = 0;
    return count;
}
} // namespace

int printerMisses() { return misses(); }

bool showSendResult(const SendResult& sent)
{
    // Misses are counted here and not in sendBill, so a result that is not passed to this function
    // is missing from printerMisses. Passing the same result twice counts it twice.
    if (sent.status == SendResult::Status::NoPrinter || sent.status == SendResult::Status::Failed)
        ++misses();
    switch (sent.status) {
    case SendResult::Status::Sent:
        return true;
    case SendResult::Status::NoPrinter:
        ui::MsgBox(QStringLiteral("Invalid Printer Name.")
                       + (sent.tried.isEmpty() ? QString() : QStringLiteral("\n") + sent.tried),
                   ui::vbCritical, QStringLiteral("Message"));
        break;
    case SendResult::Status::Failed:
        ui::MsgBox(QStringLiteral("Network Error."), ui::vbCritical, QStringLiteral("Message"));
        break;
    case SendResult::Status::Other:
        showPrintFailure(sent.error);
        break;
    }
    return false;
}

} // namespace vv::printing::textbill
