#pragma once
// Item documents with the columns the sales, rate and landing routines read:
// a header with any of its columns set, and lines of any columns.

#include "services_fixture.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace vv::test {

using Cols = std::vector<std::pair<QString, db::Value>>;

class DocLinesTest : public ServicesTest {
protected:
    // A header of the open company and year; returns its SPId.
    static long header(int kind, const QDate& date, const Cols& cols = {})
    {
        const long id = document(kind, date);
        for (const auto& [col, value] : cols)
            year().execute(QStringLiteral("UPDATE SP SET %1 = ? WHERE SPId = ?").arg(col), {value, id});
        return id;
    }
    // A row of `table` with the columns given; returns its id (`idCol`, the largest + 1).
    static long row(db::Connection& cn, const QString& table, const QString& idCol, const Cols& cols)
    {
        const long id = cn.query(QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(idCol, table))
                            .field(0, 0)
                            .toInt();
        QStringList names{idCol};
        QStringList marks{QStringLiteral("?")};
        db::Params params{id};
        for (const auto& [col, value] : cols) {
            names << col;
            marks << QStringLiteral("?");
            params.push_back(value);
        }
        cn.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                   params);
        return id;
    }
    static long line(long spId, long product, const Cols& cols = {})
    {
        Cols all{{"SpId", spId}, {"PrdId", product}};
        all.insert(all.end(), cols.begin(), cols.end());
        return row(year(), QStringLiteral("SPDet"), QStringLiteral("SpDetId"), all);
    }
};

} // namespace vv::test
