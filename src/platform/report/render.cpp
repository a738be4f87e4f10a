/*
 * Turns laid-out pages into character lines, code page bytes or painted output. The text side
 * places cells in lines of fixed width with putCell, or with appendAsciiLine when the line is
 * plain ASCII; both must place a cell alike, or a file would differ from the text. paintPages
 * drives the paper and PDF side: it measures the area and font once, then fetches, paints and
 * hands back one page at a time. For painting and file writing a whole Document is wrapped in a
 * DocumentView, so it takes the same path as any page source.
 */
#include "platform/report/render.h"

#include "platform/print/textfile.h"

#include <QFontDatabase>
#include <algorithm>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace vv::report {

namespace {
// The cell's `width` characters written over the line at its column: the text
// placed by its alignment (cut to the width) and blanks around it; a later
// cell overwrites an earlier one, and nothing passes the line's end.
void putCell(QChar* line, int columns, const Cell& c)
{
    if (c.width <= 0 || c.col < 0 || c.col >= columns)
        return;
    // A cell 10 wide at column 75 of an 80-column line has room for 5 characters.
    const int room = std::min(c.width, columns - c.col);
    const int length = static_cast<int>(c.text.size());
    const int pad = c.width - length;
    // Blanks before the text: for "Total" in a width of 10, pad is 5, so lead is 5 to the right, 2
    // centred (the odd blank goes after) and 0 to the left. Text too long for the cell starts at
    // its first character and loses its end, whatever the alignment.
    const int lead = pad <= 0 ? 0 : c.align == Align::Right ? pad : c.align == Align::Center ? pad / 2 : 0;
    const QChar* text = c.text.constData();
    QChar* out = line + c.col;
    for (int i = 0; i < room; ++i) {
        const int t = i - lead;
        out[i] = t >= 0 && t < length ? text[t] : QChar(u' ');
    }
}

// One printed line, its trailing blanks dropped, onto the end of `out`.
void appendLine(QString& out, const Line& line, int columns)
{
    const qsizetype start = out.size();
    out.resize(start + columns, u' ');
    QChar* d = out.data() + start;
    for (const Cell& c : line.cells)
        putCell(d, columns, c);
    // Stops at `start`, so that an empty line does not eat into the lines before it.
    qsizetype end = start + columns;
    while (end > start && out.at(end - 1) == u' ')
        --end;
    out.truncate(end);
}
} // namespace

namespace {
// A document's pages, not copied.
class DocumentView : public PageSource {
public:
    // Keeps a reference, so the document must outlive the view; page() hands out a copy of the one
    // page asked for, counted from 0.
    explicit DocumentView(const Document& doc) : m_doc(doc), m_format(doc.format()) {}
    const PageFormat& format() const override { return m_format; }
    int pageCount() const override { return static_cast<int>(m_doc.pages.size()); }
    Page page(int index) override { return m_doc.pages.at(static_cast<size_t>(index)); }

private:
    const Document& m_doc;
    PageFormat m_format;
};
} // namespace

namespace {
// A page's lines in the code page onto the end of `out`, each as the text
// file holds it; `line` is room for one line.
// A line whose cells hold only ASCII, as its bytes straight onto the end of
// `out` (trailing blanks dropped); false, with nothing added, for any other.
bool appendAsciiLine(QByteArray& out, const Line& line, int columns)
{
    // The line is filled in place; `at` is where to cut back to when a character turns out not to
    // be ASCII.
    const qsizetype at = out.size();
    out.append(columns, ' ');
    char* const d = out.data() + at;
    for (const Cell& c : line.cells) {
        if (c.width <= 0 || c.col < 0 || c.col >= columns)
            continue;
        const int room = std::min(c.width, columns - c.col);
        const int length = static_cast<int>(c.text.size());
        const int pad = c.width - length;
        // The same placing as in putCell; change both together.
        const int lead = pad <= 0 ? 0 : c.align == Align::Right ? pad : c.align == Align::Center ? pad / 2 : 0;
        const QChar* text = c.text.constData();
        char* o = d + c.col;
        for (int i = 0; i < room; ++i) {
            const int t = i - lead;
            const char16_t u = t >= 0 && t < length ? text[t].unicode() : u' ';
            // One such character gives up the whole line, and appendPageBytes builds it again as
            // QChars for the code page.
            if (u >= 0x80) {
                out.truncate(at);
                return false;
            }
            o[i] = char(u);
        }
    }
    qsizetype end = columns;
    while (end > 0 && d[end - 1] == ' ')
        --end;
    out.truncate(at + end);
    return true;
}

void appendPageBytes(QByteArray& out, const Page& page, int columns, QString& line)
{
    for (const Line& l : page.lines) {
        if (appendAsciiLine(out, l, columns)) {
            out += "\r\n";
            continue;
        }
        // fill also sets the length, so `line` can come in with the text of an earlier line.
        line.fill(u' ', columns);
        QChar* d = line.data();
        for (const Cell& c : l.cells)
            putCell(d, columns, c);
        qsizetype end = columns;
        while (end > 0 && d[end - 1] == u' ')
            --end;
        print::appendCodePage(out, QStringView(d, end));
        out += "\r\n";
    }
}
} // namespace

QString pageText(const Page& page, int columns)
{
    columns = std::max(columns, 0);
    QString out;
    out.reserve(static_cast<qsizetype>(page.lines.size()) * (columns + 2));
    for (const Line& l : page.lines) {
        appendLine(out, l, columns);
        out += QLatin1String("\r\n");
    }
    return out;
}

QString documentText(const Document& doc)
{
    const int columns = std::max(doc.columns, 0);
    qsizetype lines = 0;
    for (const Page& p : doc.pages)
        lines += static_cast<qsizetype>(p.lines.size());
    QString out;
    // Room for each line in full width with its CR LF, and a form feed per page: two pages of 60
    // lines at 80 columns reserve 120 * 82 + 2 = 9842 characters.
    out.reserve(lines * (columns + 2) + static_cast<qsizetype>(doc.pages.size()));
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        if (p > 0)
            out += u'\f';
        for (const Line& l : doc.pages[p].lines) {
            appendLine(out, l, columns);
            out += QLatin1String("\r\n");
        }
    }
    return out;
}

QByteArray documentTextBytes(const Document& doc) { return print::toCodePage(documentText(doc)); }

// To be called before painting, as paintPages takes its area from the printer's page layout. The
// margins leave 186 by 273 mm of an upright A4 sheet.
void preparePrinter(QPrinter& printer, const PageFormat& doc)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(doc.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    if (!doc.title.isEmpty())
        printer.setDocName(doc.title);
}

QFont cellFont(QPaintDevice& printer, double cellWidth, double lineHeight)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    const double dpi = printer.logicalDpiY();
    double px = lineHeight * 0.8;
    font.setPointSizeF(px * 72.0 / dpi);
    const double advance = QFontMetricsF(font, &printer).horizontalAdvance(QLatin1Char('M'));
    // The line height sets the size first, and the width can only shrink it: with px 80, a cell 40
    // wide and an M of 48, px becomes 80 * 39.2 / 48, about 65.
    if (advance > cellWidth * 0.98) {
        px *= cellWidth * 0.98 / advance;
        font.setPointSizeF(px * 72.0 / dpi);
    }
    return font;
}

void paintPage(QPainter& painter, const Page& page, const PageFormat& doc, const QRectF& area, const QFont& font)
{
    // The page is a grid over `area`: 800 pixels for 80 columns make cells 10 wide, and a cell at
    // column 5 with width 20 spans 50 to 250 from the left edge.
    const double cw = area.width() / doc.columns;
    const double lh = area.height() / doc.lines;
    QFont bold = font;
    bold.setBold(true);
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, lh / 16));
    painter.setPen(pen);
    for (size_t r = 0; r < page.lines.size(); ++r) {
        for (const Cell& c : page.lines[r].cells) {
            const QRectF rect(area.left() + c.col * cw, area.top() + static_cast<double>(r) * lh, c.width * cw, lh);
            // Rules are drawn as lines across the cell, not as text, so they join up between
            // neighbouring cells.
            if (c.fill == u'-' || c.fill == u'=') {
                const double y = rect.center().y();
                if (c.fill == u'-') {
                    painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
                } else {
                    painter.drawLine(QPointF(rect.left(), y - lh / 8), QPointF(rect.right(), y - lh / 8));
                    painter.drawLine(QPointF(rect.left(), y + lh / 8), QPointF(rect.right(), y + lh / 8));
                }
                continue;
            }
            Qt::Alignment a = Qt::AlignVCenter;
            a |= c.align == Align::Right ? Qt::AlignRight : c.align == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
            painter.setFont(c.bold ? bold : font);
            painter.drawText(rect, static_cast<int>(a), c.text);
        }
    }
}

bool paintPages(PageSource& pages, QPrinter& printer, int copies, int from, int to)
{
    const PageFormat& doc = pages.format();
    const int count = pages.pageCount();
    // With 5 pages, a `from` of 0 becomes 1 and a `to` of 0 becomes 5; from 4 to 2 prints page 4
    // alone.
    from = std::clamp(from, 1, count);
    to = to <= 0 ? count : std::clamp(to, from, count);
    copies = std::max(1, copies);
    printer.setCopyCount(copies);
    // Copies made here repeat the whole range: 2 copies of pages 1 to 3 go out as 1 2 3 1 2 3.
    const int passes = printer.supportsMultipleCopies() ? 1 : copies;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is already the corner of the printable area, so only the size is taken
    // from the layout.
    const QRectF area(QPointF(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QFont font = cellFont(printer, area.width() / doc.columns, area.height() / doc.lines);
    bool first = true;
    for (int pass = 0; pass < passes; ++pass) {
        for (int p = from; p <= to; ++p) {
            // begin() has opened the first page; a newPage() before each later one leaves no blank
            // sheet at the end.
            if (!first)
                printer.newPage();
            first = false;
            Page page = pages.page(p - 1);
            paintPage(painter, page, doc, area, font);
            pages.recycle(std::move(page));
        }
    }
    return painter.end();
}

bool paintDocument(const Document& doc, QPrinter& printer, int copies)
{
    DocumentView view(doc);
    return paintPages(view, printer, copies);
}

} // namespace vv::report

#include "platform/files/files.h"
#include "platform/ui/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace vv::report {

bool writePdfFile(PageSource& pages, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The printer writes into the file as it finds it: made private first.
    const bool existed = QFileInfo::exists(path);
    files::createPrivate(path);
    printer.setOutputFileName(path);
    preparePrinter(printer, pages.format());
    if (paintPages(pages, printer))
        return true;
    // Only a file this call made is removed after a failure.
    if (!existed)
        QFile::remove(path);
    return false;
}

bool writeTextFile(PageSource& pages, const QString& path)
{
    // Page by page into a private file beside it, synced, then put in its
    // place: the file is replaced only once it is complete.
    const QString part = path + QStringLiteral(".part");
    QFile::remove(part);
    bool ok = files::createPrivate(part);
    if (ok) {
        QFile f(part);
        ok = f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        const int columns = std::max(pages.format().columns, 0);
        // The buffers serve every page; a form feed between pages.
        QString line;
        QByteArray bytes;
        for (int p = 0; ok && p < pages.pageCount(); ++p) {
            bytes.resize(0);
            if (p > 0)
                bytes += '\f';
            Page page = pages.page(p);
            appendPageBytes(bytes, page, columns, line);
            pages.recycle(std::move(page));
            ok = f.write(bytes) == bytes.size();
        }
        // Buffered bytes can still fail to reach the file, so the flush counts as part of the
        // writing.
        ok = ok && f.flush();
    }
    // The file is closed with the block above. Syncing comes before renaming, so that the new name
    // cannot stand for contents that did not reach the disk; a failure before the rename leaves
    // `path` untouched.
    ok = ok && files::syncToDisk(part) && files::renameOver(part, path).isEmpty();
    if (!ok)
        QFile::remove(part);
    return ok;
}

bool writePdfFile(const Document& doc, const QString& path)
{
    DocumentView view(doc);
    return writePdfFile(view, path);
}

bool writeTextFile(const Document& doc, const QString& path)
{
    DocumentView view(doc);
    return writeTextFile(view, path);
}

QString withFileExtension(const QString& path, bool text)
{
    // Whatever follows the last dot counts as an extension: "sales" becomes "sales.pdf", but
    // "sales.2" stays as it is.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (text ? QStringLiteral(".txt") : QStringLiteral(".pdf"));
}

void tellFileWritten(const QString& path)
{
    ui::MsgBox(QStringLiteral("The report is written to the file ") + QDir::toNativeSeparators(path) + u'.',
               ui::vbInformation, QStringLiteral("Information message"));
}


} // namespace vv::report
