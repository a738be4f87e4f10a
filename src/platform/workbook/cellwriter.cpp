/*
 * Gathers the cells of one sheet in memory and writes them out together through libxlsxwriter. The
 * setters check the position, then append a small record; texts run together in one string and
 * each number format is kept once, with the records holding offsets and indexes into them. Saving
 * sorts the records, passes over those that a later one for the same cell replaces, and writes the
 * rest. The records stay after a save, so cells can be added and the sheet saved again.
 */
#include "platform/workbook/cellwriter.h"

#include "platform/files/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

namespace vv::workbook {

QString columnLetters(int col)
{
    QString s;
    // These letters have no zero digit, hence n - 1 at each step: column 29 gives n = 30, then 29
    // % 26 = 3 for "D", then n = 29 / 26 = 1 for "A", so "AD".
    for (int n = col + 1; n > 0; n = (n - 1) / 26)
        s.prepend(QChar(u'A' + (n - 1) % 26));
    return s;
}

void parseAddress(const QString& address, int& row, int& col)
{
    int i = 0, c = 0;
    while (i < address.size() && address[i] >= u'A' && address[i] <= u'Z')
        c = c * 26 + (address[i++].unicode() - u'A' + 1);
    bool ok = false;
    const int r = i > 0 && i < address.size() ? address.mid(i).toInt(&ok) : 0;
    // The digit test refuses what toInt would accept, such as the sign in "C+1". It stands last
    // because only a true ok proves that address[i] exists. On a throw row and col keep their old
    // values.
    if (!ok || c < 1 || c > kMaxColumns || r < 1 || r > kMaxRows || !address[i].isDigit())
        throw WorkbookError(QStringLiteral("Bad cell address '%1'.").arg(address));
    row = r;
    col = c - 1;
}

void CellWriter::check(int row, int col) const
{
    if (row < 1 || row > kMaxRows || col < 0 || col >= kMaxColumns)
        throw WorkbookError(QStringLiteral("Cell %1%2 lies outside the sheet.").arg(columnLetters(std::max(col, 0))).arg(row));
}

// Records hold the index, so formats are only appended, never moved or removed; a format met
// before gets its first index back.
quint16 CellWriter::formatIndex(const QString& format)
{
    const QByteArray f = format.toUtf8();
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (m_formats[i] == f)
            return static_cast<quint16>(i);
    m_formats.push_back(f);
    return static_cast<quint16>(m_formats.size() - 1);
}

void CellWriter::set(int row, int col, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    set(row, col, utf8.constData(), int(utf8.size()));
}

void CellWriter::set(int row, int col, const char* utf8, int length)
{
    check(row, col);
    // The offset is the size of m_text before the append below, so the record must come first:
    // after one text of 4 bytes the next starts at 4.
    m_cells.push_back({row, col, static_cast<quint32>(m_text.size()), static_cast<quint32>(length), 0, Kind::Text, 0});
    m_text.append(utf8, static_cast<size_t>(length));
}

void CellWriter::setNumber(int row, int col, double value, const QString& format)
{
    check(row, col);
    m_cells.push_back({row, col, 0, 0, value, Kind::Number, formatIndex(format)});
}

void CellWriter::setDate(int row, int col, const QDate& date, const QString& format)
{
    check(row, col);
    // An invalid date is an empty cell, as an empty text is.
    if (!date.isValid()) {
        // Recorded rather than skipped, so that it also blanks a value set earlier for this cell.
        m_cells.push_back({row, col, 0, 0, 0, Kind::Text, 0});
        return;
    }
    // The sheet counts days from 30 December 1899 (the 1900 date system).
    const double day = double(QDate(1899, 12, 30).daysTo(date));
    // 1 January 2000, for example, is stored as 36526.
    m_cells.push_back({row, col, 0, 0, day, Kind::Date, formatIndex(format)});
}

void CellWriter::set(const QString& address, const QString& text)
{
    int row = 0, col = 0;
    parseAddress(address, row, col);
    set(row, col, text);
}

void CellWriter::save(const QString& path)
{
    // Rows go out in order (the library then keeps one row in memory); the
    // sort is stable, so the later of two texts for a cell is the one kept.
    const auto before = [](const Cell& a, const Cell& b) { return a.row != b.row ? a.row < b.row : a.col < b.col; };
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), before))
        std::stable_sort(m_cells.begin(), m_cells.end(), before);

    const QFileInfo target(path);
    // In the target's own folder, so that the rename stays within one file system; the process id
    // keeps two programs saving the same name apart.
    const QString part = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part").arg(target.fileName()).arg(QCoreApplication::applicationPid()));
    const QByteArray partName = QFile::encodeName(part);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    // The library writes into the part as it finds it: made private first.
    QFile::remove(part);
    files::createPrivate(part);
    lxw_workbook* wb = workbook_new_opt(partName.constData(), &options);
    if (!wb) {
        QFile::remove(part);
        throw WorkbookError(QStringLiteral("The workbook could not be started."));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    // Formats before the first cell: the library writes rows as they come.
    std::vector<lxw_format*> formats;
    for (const QByteArray& f : m_formats) {
        lxw_format* format = workbook_add_format(wb);
        if (format)
            format_set_num_format(format, f.constData());
        // A null is pushed too: Cell::format is a position in this list, and a gap would shift
        // every later format.
        formats.push_back(format);
    }
    std::string cell;
    lxw_error err = ws ? LXW_NO_ERROR : LXW_ERROR_MEMORY_MALLOC_FAILED;
    for (size_t i = 0; i < m_cells.size() && err == LXW_NO_ERROR; ++i) {
        const Cell& c = m_cells[i];
        // Equal positions are neighbours after the sort, so of three records for C1 the first two
        // are passed over, whatever their kinds.
        if (i + 1 < m_cells.size() && m_cells[i + 1].row == c.row && m_cells[i + 1].col == c.col)
            continue;
        const auto row = static_cast<lxw_row_t>(c.row - 1);
        const auto col = static_cast<lxw_col_t>(c.col);
        if (c.kind != Kind::Text) {
            err = worksheet_write_number(ws, row, col, c.number, formats[c.format]);
            continue;
        }
        if (c.length == 0)
            continue;
        // The copy supplies the terminating null the library needs; in m_text the next text
        // follows directly.
        cell.assign(m_text, c.offset, c.length);
        err = worksheet_write_string(ws, row, col, cell.c_str(), nullptr);
    }
    errno = 0;
    // Closing also frees the workbook, so it runs after a failed write as well; the earlier error
    // is then the one reported.
    const lxw_error closed = workbook_close(wb);
    if (err == LXW_NO_ERROR)
        err = closed;
    if (err != LXW_NO_ERROR) {
        // Taken before the remove, which may change errno.
        const int sysErr = errno;
        QFile::remove(part);
        QString text = QString::fromUtf8(lxw_strerror(err));
        if (sysErr != 0 && (err == LXW_ERROR_CREATING_XLSX_FILE || err == LXW_ERROR_CREATING_TMPFILE
                            || err == LXW_ERROR_ZIP_FILE_OPERATION || err == LXW_ERROR_ZIP_FILE_ADD
                            || err == LXW_ERROR_ZIP_CLOSE))
            text += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(sysErr));
        throw WorkbookError(text);
    }
    if (std::rename(partName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        const QString text = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(part);
        throw WorkbookError(text);
    }
}

} // namespace vv::workbook
