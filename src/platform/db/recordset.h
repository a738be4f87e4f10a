#pragma once
// The rows of a query, read completely, with access by column name (any case)
// or position, and a cursor for the walk-through style of the windows.

#include "platform/db/value.h"

#include <QString>
#include <vector>

namespace vv::db {

class Recordset {
public:
    using Row = std::vector<Value>;

    Recordset() = default;
    Recordset(std::vector<QString> columns, std::vector<Row> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

    // Cursor
    bool eof() const { return m_pos >= m_rows.size(); }
    bool bof() const { return m_rows.empty(); }
    bool empty() const { return m_rows.empty(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }
    void moveLast() { m_pos = m_rows.empty() ? 0 : m_rows.size() - 1; }
    size_t position() const { return m_pos; }

    // Field of the current row; an unknown column throws vv::db::Error.
    const Value& operator[](const QString& column) const { return field(m_pos, column); }
    const Value& operator[](int index) const { return field(m_pos, index); }
    const Value& field(size_t row, const QString& column) const;
    const Value& field(size_t row, int index) const;

    int columnIndex(const QString& column) const;  // -1 when absent
    const std::vector<QString>& columns() const { return m_columns; }
    const std::vector<Row>& rows() const { return m_rows; }
    size_t size() const { return m_rows.size(); }

private:
    std::vector<QString> m_columns;
    std::vector<Row> m_rows;
    size_t m_pos = 0;
};

} // namespace vv::db
