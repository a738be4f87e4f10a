#pragma once
// Rows of a run written by statements of several rows each: one statement
// of up to kRows rows prepared once for the run (and one for the last,
// shorter batch), so a build of many rows does not pay a statement's start
// for each. A wide row takes fewer rows a statement, so that the statement
// stays short enough for the connection to keep it prepared.
//
//     RowBatch rows(w, QStringLiteral("INSERT INTO T (TId, A, B) VALUES "), QStringLiteral("(?,?,?)"), 3);
//     rows.add({w.runId(), a, b});
//     rows.flush();  // before the write returns
//
// A batch on a plain connection writes the same way, outside any run.

#include "services/reports/workrun.h"

#include <algorithm>

namespace vv::reports {

class RowBatch {
public:
    static constexpr int kRows = 64;

    // `head` is "INSERT INTO … VALUES ", `row` one row's "(?, …)" with
    // `columns` placeholders. With `advance`, each row written advances the
    // writer's step by one.
    RowBatch(RunWriter& w, QString head, QString row, int columns, bool advance = false)
        : RowBatch(w.connection(), &w, std::move(head), std::move(row), columns, advance)
    {
    }
    RowBatch(db::Connection& cn, QString head, QString row, int columns)
        : RowBatch(cn, nullptr, std::move(head), std::move(row), columns, false)
    {
    }

    void add(std::initializer_list<db::Value> values)
    {
        m_values.insert(m_values.end(), values);
        if (++m_pending == m_perStatement)
            flush();
    }

    void flush()
    {
        if (m_pending == 0)
            return;
        const QString& sql = m_pending == m_perStatement ? m_full : statement(m_pending);
        if (m_w)
            m_w->insert(sql, m_values);
        else
            m_cn.execute(sql, m_values);
        if (m_advance)
            m_w->advance(m_pending);
        m_values.clear();
        m_pending = 0;
    }

private:
    RowBatch(db::Connection& cn, RunWriter* w, QString head, QString row, int columns, bool advance)
        : m_cn(cn), m_w(w), m_head(std::move(head)), m_row(std::move(row)), m_columns(columns), m_advance(advance),
          m_perStatement(rowsPerStatement(m_head, m_row)), m_full(statement(m_perStatement))
    {
        m_values.reserve(static_cast<size_t>(m_perStatement * columns));
    }

    static int rowsPerStatement(const QString& head, const QString& row)
    {
        const qsizetype fit = (db::Connection::kKeptWriteLength - 1 - head.size()) / (row.size() + 1);
        return static_cast<int>(std::clamp<qsizetype>(fit, 1, kRows));
    }

    QString statement(int rows) const
    {
        QString sql = m_head;
        for (int i = 0; i < rows; ++i) {
            if (i != 0)
                sql += u',';
            sql += m_row;
        }
        return sql;
    }

    db::Connection& m_cn;
    RunWriter* m_w;
    QString m_head, m_row;
    int m_columns;
    bool m_advance;
    int m_perStatement;
    QString m_full;
    db::Params m_values;
    int m_pending = 0;
};

} // namespace vv::reports
