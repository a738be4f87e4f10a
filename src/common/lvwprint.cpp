/*
 * Prints a list either as a fixed-pitch text file that can be sent to the printer, or straight
 * onto a graphic page. LvwFromTree and LvwFromRunList turn a widget into an LvwList, and Printing
 * hands it to an LvwPrinter, whose text() or graphic() runs head, details and foot in that order.
 * After each row PageBreak decides, by line count or by height on the page, whether to close the
 * page and start another. Most steps catch their own errors and show them, so one failing step or
 * row does not stop the rest.
 */
#include "common/lvwprint.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "common/printsettings.h"
#include "platform/files/files.h"
#include "platform/print/pagecanvas.h"
#include "platform/print/printers.h"
#include "platform/print/textfile.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/runlist.h"
#include "platform/ui/twips.h"

#include <QFile>
#include <QRegularExpression>
#include <QTreeWidget>
#include <cmath>
#include <memory>

namespace vv {

namespace {
const QString kFileName = QStringLiteral("LvwPrint.txt");
const QChar kDouble(14);     // double width for one line
const QChar kCondensed(15);  // condensed pitch
const QChar kNormal(18);     // normal pitch

// CInt: nearest whole number, halves to the even one.
int cint(double v) { return static_cast<int>(std::nearbyint(v)); }

QString dashes() { return RepStr(QStringLiteral("-"), 80); }

// Accepts a sign, commas after the first digit, a bare fraction and an exponent, as in "1,234.50",
// "-.5" or "1e3". At least one digit is required, so blank cells and texts like "12/5" are left as
// they are.
bool isNumericText(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral(R"(^\s*[+-]?(\d[\d,]*(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*$)"));
    return number.match(text).hasMatch();
}

QString twoDecimals(const QString& text)
{
    QString t = text.trimmed();
    t.remove(u',');
    // Asking FmtNum for 0 decimals yields two, so "1,234.5" becomes "1234.50", without the commas.
    return FmtNum(t.toDouble(), 0);
}

// Works only inside a catch block: the bare throw raises the current exception again to sort it by
// type, and with none active it would end the program. Print errors keep their own number and
// description.
ErrInfo caught()
{
    try {
        throw;
    } catch (const print::PrintError& e) {
        return {e.number(), e.description(), QString()};
    } catch (...) {
        return currentErrInfo();
    }
}

// "(Print THead) 57 Device I/O error…" under "Information Message".
void stepMessage(const QString& label, const ErrInfo& e) { showNamedError(label, e); }

// Carries one print run. The page number starts at 1 and is never reset, so a new object is needed
// for each run. text() and graphic() share the row handling and PageBreak but use separate output
// members.
class LvwPrinter {
public:
    explicit LvwPrinter(const LvwList& list) : m_list(list) {}

    void text(int keepFile);
    void graphic();

private:
    // Common
    QString addressLine() const;
    QString cityLine() const;
    QStringList titles() const;
    QString cell(const LvwRow& row, size_t col) const;
    bool isGroupHeading(const LvwRow& row) const;
    void forEachRow(const std::function<void(const LvwRow&)>& fn) const;

    // Text mode
    void takeColumns();
    void write(const QString& line);
    void PrintTHead();
    void PrintHeadings();
    void PrintTDetails();
    void PrintTFoot(int kind);
    void PageBreak();

    // Printer mode
    void PrintWHead();
    void PrintWDetails();
    void PrintWFoot();
    void printAt(double x, double width, const QString& text, int alignment, double y, bool newLine);

    // A reference, not a copy: the list must outlive the printer object.
    const LvwList& m_list;
    int m_page = 1;
    // 0 for text, 1 for graphic; PageBreak chooses its test, and with it the output member it
    // touches, by this.
    int m_mode = 0;
    std::vector<int> m_width;  // characters
    // "N" for normal or "C" for condensed; it decides the control character that starts the column
    // heads and the detail lines.
    QString m_pitch;
    // Lines counted on the current text page: set by PrintTHead, raised by PageBreak for each row
    // and by PrintTFoot.
    int m_lines = 0;
    int m_linesPerPage = 0;
    // Filled by text() only, as the next member is by graphic() only; the other one stays null
    // during a run.
    std::unique_ptr<print::TextFile> m_file;
    std::unique_ptr<print::PageCanvas> m_printer;
    double m_x = 0, m_y = 0;
};

QString LvwPrinter::addressLine() const
{
    const Context& c = ctx();
    return c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2;
}

QString LvwPrinter::cityLine() const
{
    const Context& c = ctx();
    return c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState
           + QStringLiteral(", ") + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone
           + QStringLiteral(", ") + c.gCompLine2;
}

QStringList LvwPrinter::titles() const
{
    QStringList parts = m_list.tag.split(u'~');
    // Each title must be closed by "~": "A~B~" gives A and B, while a tag without any "~" gives no
    // title. Splitting always yields at least one part, so removing the last is valid even for an
    // empty tag.
    parts.removeLast();  // what follows the last "~" is no title
    return parts;
}

QString LvwPrinter::cell(const LvwRow& row, size_t col) const
{
    // value() gives an empty string for a column the row does not have, so short rows need no
    // check here.
    const QString t = row.cells.value(static_cast<qsizetype>(col));
    if (col < m_list.columns.size() && m_list.columns[col].alignment == AlignRight && isNumericText(t))
        return twoDecimals(t);
    return t;
}

bool LvwPrinter::isGroupHeading(const LvwRow& row) const
{
    if (!row.bold)
        return false;
    // Starts at 1 because the heading text stands in column 0. Columns narrower than one twip
    // count as hidden, and what they hold does not matter. With a single column, every bold row is
    // a heading.
    for (size_t c = 1; c < m_list.columns.size(); ++c)
        if (m_list.columns[c].width >= 1 && !row.cells.value(static_cast<qsizetype>(c)).trimmed().isEmpty())
            return false;
    return true;
}

void LvwPrinter::forEachRow(const std::function<void(const LvwRow&)>& fn) const
{
    // When a feed is set it replaces the stored rows, which are then not read.
    if (m_list.feed) {
        m_list.feed(fn);
        return;
    }
    for (const LvwRow& row : m_list.rows)
        fn(row);
}

// ---- text mode ----

void LvwPrinter::takeColumns()
{
    m_width.clear();
    double total = 0;
    for (const LvwColumn& c : m_list.columns) {
        // Twips become characters at ten to the inch, less one for the blank written after each
        // column: 1440 twips give 9. A hidden column would come to -1, which VxSpcmnge reports as
        // an error, so it is held at 0.
        m_width.push_back(std::max(0, cint(c.width / 1440.0 * 10 - 1)));
        total = cint(total + c.width / 1440.0 * 10);
    }
    // The total includes the separating blanks. Up to 80 characters stay at normal pitch; anything
    // wider is printed condensed.
    m_pitch = total < 81 ? QStringLiteral("N") : QStringLiteral("C");
}

void LvwPrinter::write(const QString& line) { m_file->writeLine(line); }

void LvwPrinter::PrintTHead()
{
    // The widths first: the detail lines need them even when a heading line fails.
    takeColumns();
    try {
        const Context& c = ctx();
        write(QString());
        write(QString());
        // The name prints at double width, so each of its characters counts twice: 15 characters
        // get (110 - 30) / 4 = 20 blanks before them, 25 get 15. For a very long name the count
        // falls to zero or below and Spc returns "".
        write(Spc(cint((110.0 - 2.0 * c.gCompName.size()) / 4.0)) + kDouble + c.gCompName);
        write(kNormal + VxSpcmnge(80, addressLine(), AlignCentre));
        write(kNormal + VxSpcmnge(80, cityLine(), AlignCentre));
        write(QString());
        PrintHeadings();
        write(kNormal + Spc(65) + QStringLiteral("Page No - ") + QString::number(m_page));
        write(kNormal + dashes());
        QString heads = m_pitch == QLatin1String("C") ? QString(kCondensed) : QString(kNormal);
        for (size_t i = 0; i < m_list.columns.size(); ++i)
            heads += VxSpcmnge(m_width[i], m_list.columns[i].text, m_list.columns[i].alignment)
                     + QStringLiteral(" ");
        write(heads);
        write(kNormal + dashes());
    } catch (...) {
        stepMessage(QStringLiteral("(Print THead)"), caught());
    }
    // Stands after the catch so that the count restarts for the new page even if a heading line
    // failed; otherwise PageBreak would go on from the old page's count and break after every row.
    m_lines = 11;
}

void LvwPrinter::PrintHeadings()
{
    try {
        for (const QString& t : titles()) {
            // Titles up to 79 characters go out at normal pitch on 80 columns; longer ones switch
            // to condensed pitch and are cut at 130.
            if (t.size() <= 79)
                write(kNormal + VxSpcmnge(80, t, AlignLeft));
            else
                write(kCondensed + VxSpcmnge(130, t, AlignLeft));
        }
    } catch (...) {
        stepMessage(QStringLiteral("(PrintHeadings)"), caught());
    }
}

void LvwPrinter::PrintTDetails()
{
    forEachRow([&](const LvwRow& row) {
        // The try block is inside the row function, so a row that fails is reported and the next
        // one is still printed. PageBreak counts the failed row too.
        try {
            if (isGroupHeading(row)) {
                // A heading is written at its full length, not cut to the first column's width as
                // the cells are.
                write(QString(kDouble) + kCondensed + row.cells.value(0));
            } else {
                QString line = m_pitch == QLatin1String("C") ? QString(kCondensed) : QString(kNormal);
                for (size_t i = 0; i < m_list.columns.size(); ++i)
                    line += VxSpcmnge(m_width[i], cell(row, i), m_list.columns[i].alignment)
                            + QStringLiteral(" ");
                write(line);
            }
        } catch (...) {
            stepMessage(QStringLiteral("(Print TDetails)"), caught());
        }
        PageBreak();
    });
}

void LvwPrinter::PrintTFoot(int kind)
{
    try {
        write(kNormal + dashes());
        ++m_lines;
        // Kind 2, the end of the list, fills the page with blank lines; kind 1, a page break,
        // writes only the rule. With 66 lines to a page and 21 counted after the rule, 46 blank
        // lines follow.
        if (kind == 2)
            while (m_lines <= m_linesPerPage) {
                write(QString());
                ++m_lines;
            }
    } catch (...) {
        stepMessage(QStringLiteral("(Print TFoot)"), caught());
    }
}

void LvwPrinter::PageBreak()
{
    try {
        if (m_mode == 0) {
            ++m_lines;
            // Leaves room for the closing rule: with 66 lines to a page, the break comes once the
            // count reaches 64. PrintTHead then sets the count afresh, so the page number must be
            // raised before it is called.
            if (m_lines + 2 >= m_linesPerPage) {
                PrintTFoot(1);
                ++m_page;
                PrintTHead();
            }
            return;
        }
        // Breaks when less than about three text heights remain below the current position. The
        // foot has to be drawn before newPage(), since it belongs to the page being left.
        if (cint(3 * m_printer->textHeight(QStringLiteral("A")) + m_printer->currentY()) >= m_printer->scaleHeight()) {
            PrintWFoot();
            m_printer->newPage();
            m_x = m_y = 360;
            m_printer->setCurrentX(360);
            m_printer->setCurrentY(360);
            ++m_page;
            PrintWHead();
        }
    } catch (...) {
        stepMessage(QStringLiteral("(Page Break)"), caught());
    }
}

void LvwPrinter::text(int keepFile)
{
    m_mode = 0;
    const QString path = files::pathInFolder(ctx().gAppPath, kFileName);
    try {
        // Printable height in twips at six lines to the inch: 15840 twips give 66 lines.
        m_linesPerPage = cint(print::printers().printableHeight() / 1440.0 * 6);
        m_file = std::make_unique<print::TextFile>(path);
    } catch (...) {
        stepMessage(QStringLiteral("(Printing)"), caught());
        // Without an open file the later steps would write through a null pointer, so the run ends
        // here.
        return;
    }
    PrintTHead();
    PrintTDetails();
    PrintTFoot(2);
    try {
        // The file is complete on disk before it is copied to the printer.
        m_file->close();
        // Any value of keepFile other than 0 leaves the finished file in the application folder
        // and sends nothing.
        if (keepFile == 0)
            print::sendFile(path, GetPrnName(ctx().gNewId));
    } catch (...) {
        stepMessage(QStringLiteral("(Printing)"), caught());
    }
}

// ---- printer mode ----

void LvwPrinter::printAt(double x, double width, const QString& text, int alignment, double y, bool newLine)
{
    // Sets the printer's position as well as cutting the text, so it has to run immediately before
    // the print call.
    const QString shown = VXSpcMngW(*m_printer, x, width, text, alignment, y);
    m_printer->print(shown, newLine);
}

void LvwPrinter::PrintWHead()
{
    try {
        const Context& c = ctx();
        print::PageCanvas& p = *m_printer;
        p.setBold(true);
        p.setFontSize(12);
        printAt(360, 11520, c.gCompName, AlignCentre, 360, true);
        p.setFontSize(9);
        p.setBold(false);
        printAt(360, 11520, addressLine(), AlignCentre, p.currentY(), true);
        printAt(360, 11520, cityLine(), AlignCentre, p.currentY(), true);
        p.setBold(true);
        for (const QString& t : titles())
            printAt(360, 11520, t, AlignLeft, p.currentY(), true);
        p.setBold(false);
        p.setCurrentX(360);
        p.print(QStringLiteral(" Page No:-") + QString::number(m_page));
        p.setBold(true);
        p.line(360, p.currentY(), 11520, p.currentY());
        // Fixed before the loop so that all column heads stand at the same height.
        const double y = p.currentY();
        double x = 360;
        for (size_t i = 0; i < m_list.columns.size(); ++i) {
            const LvwColumn& col = m_list.columns[i];
            printAt(x, col.width, col.text, col.alignment, y, false);
            x += std::nearbyint(col.width);
        }
        p.print(QString());
        p.line(360, p.currentY(), 11520, p.currentY());
        m_x = 360;
        m_y = p.currentY();
    } catch (...) {
        stepMessage(QStringLiteral("(Print WHead)"), caught());
    }
}

void LvwPrinter::PrintWDetails()
{
    print::PageCanvas& p = *m_printer;
    p.setBold(false);
    forEachRow([&](const LvwRow& row) {
        try {
            m_x = 360;
            m_y = p.currentY();
            // Set again for every row, because PrintWHead and PrintWFoot leave bold switched on
            // and a page break may have come between two rows.
            p.setBold(row.bold);
            if (isGroupHeading(row)) {
                // Here the heading is cut to the first column's width; a list without columns
                // passes 0, which leaves no text.
                printAt(360, m_list.columns.empty() ? 0 : m_list.columns[0].width, row.cells.value(0), AlignLeft, m_y,
                        true);
            } else {
                for (size_t i = 0; i < m_list.columns.size(); ++i) {
                    const LvwColumn& col = m_list.columns[i];
                    if (i < static_cast<size_t>(row.cells.size())) {
                        printAt(m_x, col.width, cell(row, i), col.alignment, m_y, false);
                    } else {
                        // The list has no such sub-item: say so, and leave the cell empty.
                        stepMessage(QStringLiteral("(Print WDetails)"),
                                    {35600, QStringLiteral("Index out of bounds"), QString()});
                    }
                    m_x += col.width;
                }
                // Puts the height back to the top of the row, so that where the next row starts
                // does not depend on which cell was printed last.
                p.setCurrentY(m_y);
                p.print(QString());
            }
        } catch (...) {
            stepMessage(QStringLiteral("(Print WDetails)"), caught());
        }
        PageBreak();
    });
}

void LvwPrinter::PrintWFoot()
{
    try {
        const double h = m_printer->scaleHeight();
        m_printer->setBold(true);
        m_printer->line(360, h - 360, 11520, h - 360);
    } catch (...) {
        stepMessage(QStringLiteral("(Print WFoot)"), caught());
    }
}

void LvwPrinter::graphic()
{
    // Must be set before any row is printed: in mode 0 PageBreak would write the page change to
    // the text file, which does not exist in this run.
    m_mode = 1;
    m_pitch.clear();
    try {
        m_printer = print::printers().beginDocument(QStringLiteral("LvwPrint"));
    } catch (...) {
        stepMessage(QStringLiteral("(Printing)"), caught());
        // The steps below use the canvas without checking it, so they may not run when no document
        // could be started.
        return;
    }
    PrintWHead();
    PrintWDetails();
    PrintWFoot();
    try {
        m_printer->endDoc();
    } catch (...) {
        stepMessage(QStringLiteral("(Printing)"), caught());
    }
}
} // namespace

// Copies the tree's content, so the result no longer depends on the widget. Only top-level items
// become rows; child items are not visited.
LvwList LvwFromTree(const QTreeWidget& tree)
{
    // A report list keeps its widths in twips as set; any other tree gives pixels.
    const auto* report = qobject_cast<const ui::ReportList*>(&tree);
    LvwList list;
    const QTreeWidgetItem* header = tree.headerItem();
    for (int c = 0; c < tree.columnCount(); ++c) {
        LvwColumn col;
        col.text = header ? header->text(c) : QString();
        // Hidden columns of an ordinary tree get width 0, which isGroupHeading ignores and the
        // graphic page prints as nothing.
        if (report)
            col.width = report->colWidth(c);
        else
            col.width = tree.isColumnHidden(c) ? 0 : ui::pixelsToTwips(tree.columnWidth(c));
        const int align = report ? int(report->colAlignment(c))
                                 : (header ? header->textAlignment(c) & Qt::AlignHorizontal_Mask : 0);
        // Right is tested before centre, and whatever is neither counts as left, including a
        // column with no alignment set.
        col.alignment = (align & Qt::AlignRight) ? AlignRight : (align & Qt::AlignHCenter) ? AlignCentre : AlignLeft;
        list.columns.push_back(col);
    }
    for (int r = 0; r < tree.topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = tree.topLevelItem(r);
        LvwRow row;
        for (int c = 0; c < tree.columnCount(); ++c)
            row.cells << item->text(c);
        // The font of the first column decides for the whole row, and a bold row may be taken for
        // a group heading.
        row.bold = item->font(0).bold();
        list.rows.push_back(row);
    }
    list.tag = tree.property("Tag").toString();
    return list;
}

// Copies only the columns and the tag; rows are fetched while printing, so a long list is never
// held in memory as a whole.
LvwList LvwFromRunList(const ui::RunList& runList)
{
    LvwList list;
    for (int c = 0; c < runList.columnCount(); ++c) {
        LvwColumn col;
        col.text = runList.columnCaption(c);
        col.width = runList.colWidth(c);
        const int align = int(runList.colAlignment(c));
        col.alignment = (align & Qt::AlignRight) ? AlignRight : (align & Qt::AlignHCenter) ? AlignCentre : AlignLeft;
        list.columns.push_back(col);
    }
    list.tag = runList.property("Tag").toString();
    ui::LineSource* source = runList.source();
    const int count = runList.rowCount();
    const int columns = runList.columnCount();
    // Captures the bare source pointer and the counts as they are now: the source must still exist
    // when the list is printed, and rows added later are not seen. A null source gives no rows.
    list.feed = [source, count, columns](const std::function<void(const LvwRow&)>& fn) {
        constexpr int kChunk = 512;
        std::vector<ui::ListLine> lines;
        LvwRow row;
        // Reads in blocks: 1000 rows take two calls, for 512 and then 488.
        for (int first = 0; source && first < count; first += kChunk) {
            lines.clear();
            source->lines(first, std::min(kChunk, count - first), lines);
            for (const ui::ListLine& l : lines) {
                row.cells = l.cells;
                // Fills short lines up to the column count; otherwise PrintWDetails would show an
                // error message for each missing cell.
                while (row.cells.size() < columns)
                    row.cells << QString();
                row.bold = std::find(l.boldColumns.begin(), l.boldColumns.end(), 0) != l.boldColumns.end();
                // The same row object is reused for the next line, so the receiver must be done
                // with it when it returns.
                fn(row);
            }
        }
    };
    return list;
}

void Printing(const LvwList& list, int mode, int keepFile)
{
    // Any other mode is ignored without a message.
    if (mode != 0 && mode != 1)
        return;
    // A copy, so that the caller's list keeps its own alignment. Forcing the first column to the
    // left also keeps numbers there as written, since cell() reformats right-aligned columns only.
    LvwList shown = list;
    if (!shown.columns.empty())
        shown.columns[0].alignment = AlignLeft;  // a list's first column is always left-aligned
    LvwPrinter printer(shown);
    if (mode == 0)
        printer.text(keepFile);
    else
        printer.graphic();
}

void Printing(const QTreeWidget& list, int mode, int keepFile) { Printing(LvwFromTree(list), mode, keepFile); }

} // namespace vv
