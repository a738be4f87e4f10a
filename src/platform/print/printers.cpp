/*
 * Sends print data to its destination and reports failures as PrintError with a number and a text.
 * sendFile reads a file and hands it to sendRaw, which picks one of two ways by the name: port
 * names go through portDevice to writeToDevice, other names go to sendToQueue as a raw CUPS job.
 * Both ways ask the one PrinterSystem held by current(), which setPrinterSystem can swap. Graphic
 * documents take a separate path through beginDocument, which paints on a Qt printer.
 */
#include "platform/print/printers.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSettings>

#include <cups/cups.h>

namespace vv::print {

PrintError::PrintError(int number, const QString& description)
    : std::runtime_error(description.toStdString()), m_number(number), m_description(description)
{
}

bool isPortName(const QString& name)
{
    // Anchored at both ends: " lpt2 " is a port after trimming, while "LPT0", "LPT10" and "LPT1:"
    // are taken as queue names.
    static const QRegularExpression port(QStringLiteral("^(LPT[1-9]|PRN)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return port.match(name.trimmed()).hasMatch();
}

QStringList portNames()
{
    QStringList names;
    for (int i = 1; i <= 9; ++i)
        names << QStringLiteral("LPT%1").arg(i);
    names << QStringLiteral("PRN");
    return names;
}

QString portSettingName(const QString& port)
{
    QString key = port.trimmed().toUpper();
    if (key == QLatin1String("PRN"))
        key = QStringLiteral("LPT1");
    return QStringLiteral("Ports/") + key;
}

namespace {
// Built on first use and returned by reference, so setPrinterSystem can replace the pointer
// itself.
std::unique_ptr<PrinterSystem>& current()
{
    static std::unique_ptr<PrinterSystem> system = std::make_unique<SystemPrinters>();
    return system;
}

// One inch of fanfold paper is six lines; a sheet is eleven inches.
constexpr double kDefaultPageHeight = 11 * 1440.0;

// CUPS keeps only the last error, so read this before making another CUPS call.
QString cupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}
} // namespace

PrinterSystem& printers() { return *current(); }

// Ownership of the previous system passes to the caller. References obtained from printers()
// before the call point into that object and last only as long as the caller keeps it.
std::unique_ptr<PrinterSystem> setPrinterSystem(std::unique_ptr<PrinterSystem> system)
{
    std::unique_ptr<PrinterSystem> previous = std::move(current());
    current() = system ? std::move(system) : std::make_unique<SystemPrinters>();
    return previous;
}

SystemPrinters::SystemPrinters(const QString& settingsFile) : m_settingsFile(settingsFile) {}

QStringList SystemPrinters::installedPrinters()
{
    QStringList names;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(dests[i].name);
        // CUPS lists a queue once more for each saved instance of it, under the same name, so
        // repeats are dropped.
        if (!names.contains(name))
            names << name;
    }
    // The names were copied into QStrings above; dests must not be read after this.
    cupsFreeDests(count, dests);
    return names;
}

bool SystemPrinters::serviceAnswers()
{
    // The scheduler's own address (a local socket or a host); a short wait,
    // so a stopped service is told at once.
    http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 3000, nullptr);
    if (!http)
        return false;
    httpClose(http);
    return true;
}

QString SystemPrinters::defaultPrinter()
{
    // The print service's default, or the user's own choice of one (lpoptions).
    QString name;
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    for (int i = 0; i < count; ++i)
        if (dests[i].is_default) {
            name = QString::fromUtf8(dests[i].name);
            break;
        }
    cupsFreeDests(count, dests);
    return name;
}

namespace {
QString portSetting(const QString& settingsFile, const QString& port)
{
    // An empty path means the application's own settings; otherwise the given file is read as INI.
    // A value of blanks only is trimmed to nothing and so counts as not set.
    const std::unique_ptr<QSettings> settings = settingsFile.isEmpty()
                                                    ? std::make_unique<QSettings>()
                                                    : std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
    return settings->value(portSettingName(port)).toString().trimmed();
}
} // namespace

QString SystemPrinters::portDevice(const QString& port)
{
    const QString set = portSetting(m_settingsFile, port);
    if (!set.isEmpty())
        return set;
    // Drops the six characters of "Ports/". With no setting, "lpt3" gives key "LPT3" and device
    // /dev/lp2, and "PRN" has already become "LPT1", so it gives /dev/lp0.
    const QString key = portSettingName(port).mid(6);
    if (key.startsWith(QLatin1String("LPT")))
        return QStringLiteral("/dev/lp%1").arg(key.mid(3).toInt() - 1);
    return {};
}

bool SystemPrinters::portIsSet(const QString& port) { return !portSetting(m_settingsFile, port).isEmpty(); }

void SystemPrinters::sendToQueue(const QString& queue, const QByteArray& data, const QString& title)
{
    // The stored name may differ from the queue's own in case and blanks.
    QString target = queue.trimmed();
    // CUPS is given the installed spelling when one matches. A name that matches nothing is still
    // tried as trimmed, and the failure then comes from CUPS with its reason.
    for (const QString& installed : installedPrinters())
        if (installed.trimmed().compare(target, Qt::CaseInsensitive) == 0) {
            target = installed;
            break;
        }
    const QByteArray name = target.toUtf8();
    const QByteArray jobTitle = title.toUtf8();
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
    // Job ids start above zero; 0 means that no job was created, so there is nothing to cancel
    // here.
    if (job == 0)
        throw PrintError(482, QStringLiteral("Printer error: printer %1 did not take the job (%2)")
                                  .arg(queue, cupsError()));
    // The steps must run in this order, and the first failure skips the rest. CUPS_FORMAT_RAW
    // keeps filters from altering the bytes, and the closing 1 marks this as the job's last
    // document.
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), CUPS_FORMAT_RAW, 1)
            != HTTP_STATUS_CONTINUE
        || cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), static_cast<size_t>(data.size()))
               != HTTP_STATUS_CONTINUE
        || cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK) {
        // Saved before the cancel, which is a CUPS call too and would replace the error text.
        const QString reason = cupsError();
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        throw PrintError(482, QStringLiteral("Printer error: printer %1 did not take the job (%2)").arg(queue, reason));
    }
}

double SystemPrinters::printableHeight()
{
    // Without a default printer, or when the height reads as zero, a sheet of 11 inches is
    // assumed: 11 * 1440 = 15840 twips.
    if (QPrinterInfo::defaultPrinter().isNull())
        return kDefaultPageHeight;
    QPrinter printer(QPrinter::HighResolution);
    const double inches = printer.pageLayout().paintRect(QPageLayout::Inch).height();
    return inches > 0 ? inches * 1440.0 : kDefaultPageHeight;
}

std::unique_ptr<PageCanvas> SystemPrinters::beginDocument(const QString& title)
{
    if (QPrinterInfo::defaultPrinter().isNull())
        throw PrintError(482, QStringLiteral("Printer error: no printer is installed."));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(title);
    // Set before the canvas is made, because PainterCanvas starts painting in its constructor and
    // the first page takes the layout in force then.
    printer->setPageOrientation(landscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    return std::make_unique<PainterCanvas>(std::move(printer));
}

void writeToDevice(const QString& device, const QByteArray& data)
{
    QFile out(device);
    // ExistingOnly: a port whose device is missing must fail, not leave a stray file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::ExistingOnly))
        throw PrintError(75, QStringLiteral("Path/File access error: %1 (%2)").arg(device, out.errorString()));
    // A short write counts as a failure. The flush brings errors held back by buffering to light
    // here, while they can still be thrown.
    if (out.write(data) != data.size() || !out.flush())
        throw PrintError(57, QStringLiteral("Device I/O error: %1 (%2)").arg(device, out.errorString()));
    out.close();
}

void sendRaw(const QString& printerName, const QByteArray& data, const QString& title)
{
    if (printerName.trimmed().isEmpty())
        throw PrintError(482, QStringLiteral("Printer error: no printer is named."));
    // Port names win: a queue that is itself called "LPT1" cannot be reached through this
    // function.
    if (!isPortName(printerName)) {
        printers().sendToQueue(printerName, data, title);
        return;
    }
    const QString device = printers().portDevice(printerName);
    if (device.isEmpty())
        throw PrintError(482, QStringLiteral("Printer error: printer port %1 leads to no device.")
                                  .arg(printerName.trimmed()));
    writeToDevice(device, data);
}

// The file is opened and read whole before a printer is contacted, so a missing file sends
// nothing. The job title is the bare file name, "day.txt" for "/tmp/day.txt".
void sendFile(const QString& path, const QString& printerName)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw PrintError(53, QStringLiteral("File not found: %1").arg(path));
    const QByteArray data = in.readAll();
    in.close();
    sendRaw(printerName, data, QFileInfo(path).fileName());
}

} // namespace vv::print
