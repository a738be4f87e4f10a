/*
 * Writes a report's lines to a text file and, for the print functions, hands the finished file to
 * a printer. Lines come as a complete list or from a callback that produces them one at a time;
 * both forms share the choice of path and printer.
 */
#include "reports/common/textreport.h"

#include "common/context.h"
#include "common/printsettings.h"
#include "platform/print/textfile.h"
#include "platform/report/render.h"
#include "printing/textbill/billfile.h"

#include <QDir>

namespace vv::reports {

QString textReportPath(const TextReport& r)
{
    // The print folder counts only when one is set; an empty setting falls back to the program
    // folder.
    const QString folder = r.folder == TextFolder::Print && !ctx().gPrnFldr.isEmpty() ? ctx().gPrnFldr : ctx().gAppPath;
    return printing::textbill::billPath(folder, r.fileName);
}

QString textPrinterName(const TextReport& r)
{
    return r.printer == TextPrinter::Company ? GetPrnName(ctx().gNewId) : QStringLiteral("LPT1");
}

bool printTextReport(const TextReport& r, const QStringList& lines)
{
    const QString path = textReportPath(r);
    printing::textbill::writeBill(path, lines);
    return printing::textbill::sendBill(path, textPrinterName(r)).status
           == printing::textbill::SendResult::Status::Sent;
}

void writeTextReport(const QString& path, const QStringList& lines)
{
    // The completed name serves both the write and the message, so the user is told the real file.
    // A write that throws skips the message.
    const QString file = report::withFileExtension(path, true);
    printing::textbill::writeBill(file, lines);
    report::tellFileWritten(file);
}

void writeTextReportAsNamed(const QString& path, const QStringList& lines)
{
    printing::textbill::writeBill(path, lines);
}

namespace {
void writeLines(const QString& path, const TextLines& write)
{
    print::TextFile out(path);
    // The line function refers to the local file, so `write` must not keep it for use after it
    // returns.
    write([&out](const QString& line) { out.writeLine(line); });
    // Closed here because the callers send or announce the file next.
    out.close();
}
} // namespace

bool printTextReport(const TextReport& r, const TextLines& write)
{
    const QString path = textReportPath(r);
    writeLines(path, write);
    return printing::textbill::sendBill(path, textPrinterName(r)).status
           == printing::textbill::SendResult::Status::Sent;
}

void writeTextReport(const QString& path, const TextLines& write)
{
    const QString file = report::withFileExtension(path, true);
    writeLines(file, write);
    report::tellFileWritten(file);
}

} // namespace vv::reports
