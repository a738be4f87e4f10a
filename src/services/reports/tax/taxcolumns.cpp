/*
 * Loads and stores the column switches kept in TaxDetails. Both directions take the column names
 * from taxFieldName in TaxField order, so index i means the same field in the SQL, in
 * TaxColumns::on and in the bound values.
 */
#include "services/reports/tax/taxcolumns.h"

#include "platform/db/transaction.h"

#include <QStringList>

namespace vv::reports {

namespace {

QStringList fieldNames()
{
    QStringList names;
    for (int i = 0; i < kTaxFieldCount; ++i)
        names << taxFieldName(static_cast<TaxField>(i));
    return names;
}

} // namespace

std::optional<TaxColumns> taxColumns(db::Connection& year)
{
    std::optional<TaxColumns> out;
    year.scan(QStringLiteral("SELECT ") + fieldNames().join(QStringLiteral(", ")) + QStringLiteral(" FROM TaxDetails LIMIT 1"),
              {}, [&](const db::Connection::RowView& r) {
                  TaxColumns c;
                  for (int i = 0; i < kTaxFieldCount; ++i)
                      c.on[static_cast<size_t>(i)] = !r.isNull(i) && r.integer(i) == 1;
                  // Set only when a row arrives, so an empty table stays distinct from a row with
                  // every column hidden.
                  out = c;
                  return false;
              });
    return out;
}

void saveTaxColumns(db::Connection& year, const TaxColumns& columns)
{
    const QStringList names = fieldNames();
    QStringList marks;
    db::Params values;
    for (int i = 0; i < kTaxFieldCount; ++i) {
        marks << QStringLiteral("?");
        values.push_back(columns.on[static_cast<size_t>(i)] ? 1 : 0);
    }
    db::Transaction t(year);
    // Has no WHERE, so surplus rows go as well and the insert leaves exactly one.
    year.execute(QStringLiteral("DELETE FROM TaxDetails"));
    year.execute(QStringLiteral("INSERT INTO TaxDetails (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
                     + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                 values);
    t.commit();
}

} // namespace vv::reports
