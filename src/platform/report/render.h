#pragma once
// The destinations' drawing of laid-out pages: plain text, and painting on a
// printer (a real one, a PDF file or the preview).

#include "platform/report/layout.h"

#include <QByteArray>
#include <QString>

class QFont;
class QPaintDevice;
class QPrinter;
class QPainter;
class QRectF;

namespace vv::report {

// The pages as text: CR LF line ends, a form feed between pages, no trailing
// blanks on a line.
QString documentText(const Document& doc);
// The same in the single-byte code page of the text files (Windows-1252; other characters as '?').
QByteArray documentTextBytes(const Document& doc);

// One page as text, its lines each ended by CR LF (the pages of a document
// stand with a form feed between them).
QString pageText(const Page& page, int columns);

// Sets paper (A4) and orientation of the printer for the document.
void preparePrinter(QPrinter& printer, const PageFormat& format);
inline void preparePrinter(QPrinter& printer, const Document& doc) { preparePrinter(printer, doc.format()); }
// Paints the pages `from` to `to` (from 1; 0: to the last), `copies` times
// over when the printer cannot make copies itself, each laid out as it is
// painted. Returns false when painting could not start (the file or printer
// would not open).
bool paintPages(PageSource& pages, QPrinter& printer, int copies = 1, int from = 1, int to = 0);
bool paintDocument(const Document& doc, QPrinter& printer, int copies = 1);

// The fixed-pitch font whose characters fill cells of the size given (in the
// device's pixels), and one page painted over `area` with it.
QFont cellFont(QPaintDevice& device, double cellWidth, double lineHeight);
void paintPage(QPainter& painter, const Page& page, const PageFormat& format, const QRectF& area, const QFont& font);

} // namespace vv::report

namespace vv::report {

// Writes the document as a PDF file or a text file; false when the file
// cannot be written (a text file is replaced only once it is complete).
bool writePdfFile(PageSource& pages, const QString& path);
bool writeTextFile(PageSource& pages, const QString& path);
bool writePdfFile(const Document& doc, const QString& path);
bool writeTextFile(const Document& doc, const QString& path);

// A file name the clerk gave without an extension gets the one of what is
// written into it: ".txt" for text, ".pdf" for PDF. A name with one keeps it.
QString withFileExtension(const QString& path, bool text);
// Tells the clerk which file a report output wrote.
void tellFileWritten(const QString& path);

} // namespace vv::report
