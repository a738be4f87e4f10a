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
    print::TextFile out(path);
    out.writeLines(lines);
    out.close();
}

namespace {
// Whether the name leads anywhere: a port to a device that exists, a queue
// that the print service has.
bool leadsSomewhere(const QString& name)
{
    if (print::isPortName(name)) {
        const QString device = print::printers().portDevice(name);
        return !device.isEmpty() && QFileInfo::exists(device);
    }
    const QString key = name.trimmed();
    for (const QString& queue : print::printers().installedPrinters())
        if (queue.trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

SendResult sendBill(const QString& path, const QString& printerName)
{
    if (!QFileInfo::exists(path))
        return {SendResult::Status::Other, {53, QStringLiteral("File not found: ") + path, QStringLiteral("Printer")}};
    if (printerName.trimmed().isEmpty())
        return {SendResult::Status::NoPrinter,
                {52, QStringLiteral("Bad file name or number: ") + printerName, QStringLiteral("Printer")}};
    if (!leadsSomewhere(printerName)) {
        // A queue name is wrong only when the print service answers without it;
        // a service that does not answer is a failure on the way, not a bad name.
        if (!print::isPortName(printerName) && !print::printers().serviceAnswers())
            return {SendResult::Status::Failed,
                    {482, QStringLiteral("Printer error: the print service does not answer (") + printerName
                              + QStringLiteral(")"),
                     QStringLiteral("Printer")}};
        return {SendResult::Status::NoPrinter,
                {52, QStringLiteral("Bad file name or number: ") + printerName, QStringLiteral("Printer")}};
    }
    try {
        print::sendFile(path, printerName);
    } catch (const print::PrintError& e) {
        return {SendResult::Status::Failed, errInfo(e)};
    } catch (const std::exception& e) {
        return {SendResult::Status::Other, errInfo(e)};
    }
    return {};
}

void showPrintFailure(const ErrInfo& e)
{
    ui::MsgBox(QString::number(e.number) + u'\n' + e.description, ui::vbCritical, QStringLiteral("Error"));
}

bool showSendResult(const SendResult& sent)
{
    switch (sent.status) {
    case SendResult::Status::Sent:
        return true;
    case SendResult::Status::NoPrinter:
        ui::MsgBox(QStringLiteral("Invalid Printer Name."), ui::vbCritical, QStringLiteral("Message"));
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
