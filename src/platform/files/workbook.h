#pragma once
// Reading the cells of a workbook's first worksheet. The content is read by
// its signature, whatever the file's name: a BIFF workbook (.xls) through
// FreeXL, a file starting with the ZIP signature (Office Open XML, as
// spreadsheet programs now save) through libzip. Every cell comes back as
// text: numbers plain ("12", "2.5"), date cells as "dd/MMM/yyyy", an empty
// or missing cell as "".

#include <QString>
#include <map>
#include <stdexcept>
#include <utility>

namespace vv::files {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

class Workbook {
public:
    // Throws WorkbookError when the file cannot be read as a workbook.
    static Workbook open(const QString& path);

    // Row from 1, column from 0 (A is 0), as a worksheet addresses them.
    QString cell(int row, int col) const;
    // "B7": the cell of that address.
    QString cell(const QString& address) const;
    int lastRow() const { return m_lastRow; }

    void set(int row, int col, const QString& text);

private:
    std::map<std::pair<int, int>, QString> m_cells;
    int m_lastRow = 0;
};

} // namespace vv::files
