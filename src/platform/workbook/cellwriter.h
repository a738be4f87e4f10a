#pragma once
// Writing a workbook: the cells of one worksheet set by address ("C1",
// "AD10") or by row and column, then saved under a name as Office Open XML.
// A cell is a text, a number or a date; numbers and dates carry the number
// format that shows them (an amount "0.00", a date "dd-mmm-yyyy"), so a
// spreadsheet reckons with them while they read as they always did.
// Cells are kept compactly until the save, which writes them row by row
// into a file of a temporary name beside the target and then renames it
// over the target, so a failed save leaves no file and never a half-written
// one; an existing file of the name is replaced only by a complete workbook.

#include <QDate>
#include <QString>
#include <stdexcept>
#include <string>
#include <vector>

namespace vv::workbook {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const { return m_description; }

private:
    QString m_description;
};

// A worksheet's rows (1 to 1,048,576) and columns (A to XFD).
inline constexpr int kMaxRows = 1048576;
inline constexpr int kMaxColumns = 16384;

// "A" is 0, "Z" 25, "AA" 26, "AD" 29.
QString columnLetters(int col);
// "C1" → row 1, column 2; throws WorkbookError for anything else.
void parseAddress(const QString& address, int& row, int& col);

class CellWriter {
public:
    // Row from 1, column from 0. A later text for the same cell replaces the
    // earlier one; an empty text leaves the cell empty. Throws WorkbookError
    // outside the sheet.
    void set(int row, int col, const QString& text);
    void set(const QString& address, const QString& text);
    // The same with the text as UTF-8 bytes.
    void set(int row, int col, const char* utf8, int length);
    // A number shown by `format`, a spreadsheet's number format.
    void setNumber(int row, int col, double value, const QString& format = QStringLiteral("0.00"));
    // A date (no time) shown by `format`; an invalid date leaves the cell empty.
    void setDate(int row, int col, const QDate& date, const QString& format = QStringLiteral("dd-mmm-yyyy"));

    size_t cellCount() const { return m_cells.size(); }
    // Saves as `path`. Throws WorkbookError with the library's or the
    // system's description; nothing is left of a failed save.
    void save(const QString& path);

private:
    enum class Kind : quint8 { Text, Number, Date };
    struct Cell {
        int row, col;
        quint32 offset, length;  // a text's bytes in m_text
        double number;           // a number, or a date as the sheet's day number
        Kind kind;
        quint16 format;          // index in m_formats
    };
    void check(int row, int col) const;
    quint16 formatIndex(const QString& format);

    std::vector<Cell> m_cells;
    std::string m_text;  // every text cell's UTF-8 text, one after another
    std::vector<QByteArray> m_formats;
};

} // namespace vv::workbook
