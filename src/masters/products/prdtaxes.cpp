/*
 * Reads, replaces and deletes the tax rows one company holds for a product on a date. The
 * catalogue comes through a connection of its own, so loadTaxSet matches it with the product's
 * rows in memory instead of in SQL. A save deletes the date's rows and inserts the lines given, so
 * the caller must pass the full set: a tax left out loses its row.
 */
#include "masters/products/prdtaxes.h"

#include "services/masters/products/common.h"
#include "services/masters/products/prdrates.h"
#include "platform/db/transaction.h"

#include <map>

namespace vv::masters::products {

// The company's test (a unary +) stays off the company index, which holds
// nearly every row of the file; the product and date index finds the set.
bool taxSetExists(db::Connection& mst, int companyId, long productId, const QDate& date)
{
    return !mst.query(QStringLiteral("select PrdTaxId from PrdTax where PrdId = ? and PrdTaxDate = ? and +NewId = ? limit 1"),
                      {productId, date, companyId})
                .empty();
}

std::vector<TaxLine> loadTaxSet(db::Connection& mst, db::Connection& definitions, int companyId, long productId,
                                const QDate& date)
{
    // Keyed by tax id, so if a tax has two rows the one with the higher PrdTaxId wins. The
    // catalogue decides which lines come out: with taxes 1, 2 and 3 and one stored row, tax 2 at
    // rate 5, the rates are 0, 5, 0. A stored tax missing from the catalogue gives no line.
    std::map<long, std::pair<double, double>> stored;
    const db::Recordset rs = mst.query(QStringLiteral("select TaxId, PrdTaxRate, PrdTaxVal from PrdTax where PrdId = ? "
                                                      "and PrdTaxDate = ? and +NewId = ? order by PrdTaxId"),
                                       {productId, date, companyId});
    for (size_t i = 0; i < rs.size(); ++i)
        stored[static_cast<long>(rs.field(i, 0).toInt())] = {rs.field(i, 1).toDouble(), rs.field(i, 2).toDouble()};
    const db::Recordset taxes = definitions.query(QStringLiteral("select TaxId, TaxName from TaxMst order by TaxId"));
    std::vector<TaxLine> out;
    out.reserve(taxes.size());
    for (size_t i = 0; i < taxes.size(); ++i) {
        TaxLine t;
        t.taxId = static_cast<long>(taxes.field(i, 0).toInt());
        t.taxName = taxes.field(i, 1).toString();
        if (const auto it = stored.find(t.taxId); it != stored.end()) {
            t.rate = it->second.first;
            t.value = it->second.second;
        }
        out.push_back(t);
    }
    return out;
}

void saveTaxSet(db::Connection& mst, const TaxSave& s)
{
    if (!inFinancialYear(s.date, s.yearFrom, s.yearTo))
        refuseSave(OutOfYearMessage);
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("delete from PrdTax where PrdId = ? and PrdTaxDate = ? and +NewId = ?"),
                {s.productId, s.date, s.companyId});
    // Asked for once, inside the transaction, then counted up here. If it gives 41 and the lines
    // have rates 5, 0 and 12 with no values, the first and third get 41 and 42; the skipped line
    // uses up no id.
    int id = nextId(mst, QStringLiteral("PrdTax"), QStringLiteral("PrdTaxId"));
    for (const TaxLine& t : s.lines)
        if (t.taxId > 0 && (t.rate > 0 || t.value > 0))
            mst.execute(QStringLiteral("insert into PrdTax (PrdTaxId, NewId, LocId, PrdId, PrdTaxDate, TaxId, PrdTaxRate, "
                                       "PrdTaxVal, PrdTaxExt) values (?, ?, ?, ?, ?, ?, ?, ?, '')"),
                        {id++, s.companyId, s.locId, s.productId, s.date, t.taxId, t.rate, t.value});
    tx.commit();
}

void deleteTaxSet(db::Connection& mst, int companyId, long productId, const QDate& date)
{
    // A date without rows is no error: the delete matches nothing and the commit goes through.
    db::Transaction tx(mst);
    mst.execute(QStringLiteral("delete from PrdTax where PrdId = ? and PrdTaxDate = ? and +NewId = ?"),
                {productId, date, companyId});
    tx.commit();
}

std::vector<QDate> taxDates(db::Connection& mst, int companyId, long productId)
{
    const db::Recordset rs = mst.query(
        QStringLiteral("select distinct PrdTaxDate from PrdTax where NewId = ? and PrdId = ? order by PrdTaxDate"),
        {companyId, productId});
    std::vector<QDate> out;
    out.reserve(rs.size());
    for (size_t i = 0; i < rs.size(); ++i)
        out.push_back(rs.field(i, 0).toDate());
    return out;
}

} // namespace vv::masters::products
