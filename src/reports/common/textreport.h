#pragma once
// The text prints of the reports for dot-matrix printers: a file in the
// program folder or the company's print folder, made anew at every print,
// in the bill files' code page and line ends (printing/textbill/billfile),
// then sent as a whole to "LPT1" or to the company's text printer
// (GetPrnName). A file output writes the same lines into a file the user
// names and sends nothing.

#include <QString>
#include <QStringList>
#include <functional>

namespace vv::reports {

enum class TextFolder { Program, Print };
enum class TextPrinter { Lpt1, Company };

struct TextReport {
    QString fileName;  // "Ledger.txt"
    TextFolder folder = TextFolder::Program;
    TextPrinter printer = TextPrinter::Lpt1;
};

QString textReportPath(const TextReport& r);
QString textPrinterName(const TextReport& r);

// Writes and sends. A file that cannot be written throws print::PrintError;
// a send that fails leaves the file where it is and says nothing (false).
bool printTextReport(const TextReport& r, const QStringList& lines);
// Writes the lines into `path` (".txt" added to a name without an extension)
// and says which file it wrote; throws print::PrintError.
void writeTextReport(const QString& path, const QStringList& lines);
// Writes the lines into `path` as it is named, adding nothing and saying nothing.
void writeTextReportAsNamed(const QString& path, const QStringList& lines);

// The same for a report that writes its lines as it makes them: `write`
// hands each line to the function it is given.
using TextLines = std::function<void(const std::function<void(const QString&)>& line)>;
bool printTextReport(const TextReport& r, const TextLines& write);
void writeTextReport(const QString& path, const TextLines& write);

} // namespace vv::reports
