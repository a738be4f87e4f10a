#pragma once
// Reading the cells of a workbook's first worksheet. The content is read by
// its signature, whatever the file's name: a BIFF workbook (.xls) through
// FreeXL, a file starting with the ZIP signature (Office Open XML, as
// spreadsheet programs now save) through libzip. Every cell comes back as
// text: numbers plain ("12", "2.5", or with the decimals of a fixed number
// format such as "0.00"), date cells as "dd/MMM/yyyy", an empty or missing
// cell as ""; and with its type.
//
// A formula cell gives the value the file keeps for it (Office Open XML
// keeps the last computed value). One whose value the file does not keep is
// of type NoValue. FreeXL gives no value for any formula cell of a BIFF
// file, nor a way to tell it from an empty cell: there an empty cell may be
// a formula (formulasKept() is false).

#include <QString>
#include <map>
#include <stdexcept>
#include <utility>

namespace vv::files {

class WorkbookError : public std::runtime_error {
public:
    explicit WorkbookError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

enum class CellType { Empty, Text, Number, Date, NoValue };

class Workbook {
public:
    // Throws WorkbookError when the file cannot be read as a workbook.
    static Workbook open(const QString& path);

    // Row from 1, column from 0 (A is 0), as a worksheet addresses them.
    QString cell(int row, int col) const;
    // "B7": the cell of that address.
    QString cell(const QString& address) const;
    CellType type(int row, int col) const;
    CellType type(const QString& address) const;
    int lastRow() const { return m_lastRow; }
    // The first worksheet's name.
    const QString& sheetName() const { return m_sheetName; }
    // Whether the file keeps the values of its formulas (an empty cell is then empty).
    bool formulasKept() const { return m_formulasKept; }

    void set(int row, int col, const QString& text, CellType type = CellType::Text);
    void setSheetName(const QString& name) { m_sheetName = name; }
    void setFormulasKept(bool kept) { m_formulasKept = kept; }

private:
    struct Cell {
        QString text;
        CellType type = CellType::Empty;
    };
    std::map<std::pair<int, int>, Cell> m_cells;
    int m_lastRow = 0;
    QString m_sheetName;
    bool m_formulasKept = true;
};

} // namespace vv::files
