/*
 * Fills the work table with one row per purchase line. Groups, products and lines are read into
 * memory first, then one replaceRun call writes them, walking groups, then their products, then
 * the lines of each. The lines sit in one vector sorted by product, and a hash of index ranges
 * finds those of a product, so no query runs per product. The same helpers build the product text
 * for the table and for a single line.
 */
#include "services/reports/purchaserates.h"

#include "services/rates/linevalues.h"

#include <QHash>
#include <QStringBuilder>
#include <algorithm>
#include <vector>

namespace vv::reports {

namespace {

struct Product {
    qint64 id;
    qint64 group;
    QString name, spec;
};

struct PurLine {
    qint64 product;
    db::Value date;
    QString docNo;
    int kind;
    // Their meaning follows kind: lineText shows entNo as the colour or the batch, and pgNo as the
    // expiry.
    QString entNo, pgNo;
    double rate;
    double finalRate;
};

// The kinds are integer constants of the program, so they go into the SQL as text ("1, 6, 8, ...")
// and add nothing to the parameter list.
QString kindList()
{
    QStringList k;
    for (int kind : kPurRateKinds)
        k << QString::number(kind);
    return k.join(QStringLiteral(", "));
}

} // namespace

namespace {

// Name "Soap" with spec "100 g" gives "Soap   ( 100 g )"; an empty spec leaves the bare name,
// without brackets.
QString described(const QString& name, const QString& spec)
{
    return spec.isEmpty() ? name : name % QLatin1String("   ( ") % spec % QLatin1String(" )");
}

// The text after the description: the colour, or the batch and expiry.
QString lineText(const QString& described, int kind, const QString& entNo, const QString& pgNo, const QString& batch,
                 const QString& expiry)
{
    switch (kind) {
    case 13:
    case 113:
    case 115:
        return described % QLatin1String(" Color : ") % entNo;
    case 92:
    case 117:
    case 119:
        return described % batch % entNo % expiry % pgNo;
    default:
        return described;
    }
}

// The caption's own trailing blanks are kept, since they are part of the printed text.
QString batchText(const PurRateRequest& r) { return QLatin1String(" ") % r.batchCaption % QLatin1String(" : "); }
QString expiryText(const PurRateRequest& r) { return QLatin1String(" ") % r.expiryCaption % QLatin1String(" : "); }

} // namespace

// Gives the same text as a row of the table, because both go through described and lineText; a
// change to the wording belongs there.
QString purRateProduct(const QString& name, const QString& spec, int kind, const QString& entNo, const QString& pgNo,
                       const PurRateRequest& r)
{
    return lineText(described(name, spec), kind, entNo, pgNo, batchText(r), expiryText(r));
}

qint64 fillTmpPurRate(db::Connection& mst, db::Connection& year, db::Connection& work, const PurRateRequest& r,
                      const Progress& progress)
{
    // The groups and products as read, the lines by product.
    std::vector<qint64> groups;
    // This order decides the order of the written rows, as byGroup is a hash and has none of its
    // own.
    mst.forEach(QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? ORDER BY rowid"), {r.companyId},
                [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    groups.push_back(row[0].toInt());
                    return true;
                });
    QHash<qint64, std::vector<Product>> byGroup;
    // The product id is bound twice: 0 makes the first test true and switches the filter off.
    mst.forEach(QStringLiteral("SELECT PrdId, PrdGrpId, coalesce(PrdName, ''), coalesce(PrdSpec, '') FROM PrdMst "
                               "WHERE NewId = ? AND (? = 0 OR PrdId = ?) ORDER BY rowid"),
                {r.companyId, r.productId, r.productId}, [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                    // A product with a null group is filed under -1, so it is written only if a
                    // group has that id.
                    const qint64 group = row[1].isNull() ? -1 : row[1].toInt();
                    byGroup[group].push_back({row[0].toInt(), group, row[2].toString(), row[3].toString()});
                    return true;
                });
    std::vector<PurLine> lines;
    // A range can describe a product's lines only because the query sorts by PrdId first, which
    // keeps them adjacent. Indexes are stored, not pointers, so they stay valid while the vector
    // grows.
    QHash<qint64, std::pair<size_t, size_t>> ofProduct;  // [begin, end) in lines
    year.forEach(
        QStringLiteral("SELECT d.PrdId, s.DocDate, coalesce(s.DocPref, '') || ' ' || coalesce(s.DocNo, ''), s.DocId, "
                       "coalesce(d.RgEntNo, ''), coalesce(d.RgPgNo, ''), coalesce(d.Rate, 0), ")
            + services::rates::lineRateColumns(QStringLiteral("s"), QStringLiteral("d"))
            + QStringLiteral(" FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = ? AND s.OldId = ? "
                             "AND s.DocId IN (")
            + kindList()
            + QStringLiteral(") AND (? = 0 OR d.PrdId = ?) ORDER BY d.PrdId, s.DocDate, d.SrNo, d.SpDetId"),
        {r.companyId, r.yearId, r.productId, r.productId},
        [&](const db::Recordset::Row& row, const std::vector<QString>&) {
            const qint64 product = row[0].toInt();
            // Each row's final rate is its own line's, not the first line of the product on the bill.
            lines.push_back({product, row[1], row[2].toString(), static_cast<int>(row[3].toInt()), row[4].toString(),
                             row[5].toString(), row[6].toDouble(),
                             services::rates::netRate(services::rates::lineRateValues(row, 7))});
            // A new entry starts as {0, 0}, and an end of 0 marks it as new, since the end is at
            // least 1 once a line is in. A product whose lines are at 3, 4 and 5 ends with [3, 6).
            auto& range = ofProduct[product];
            if (range.second == 0)
                range.first = lines.size() - 1;
            range.second = lines.size();
            return true;
        });

    const QString batch = batchText(r), expiry = expiryText(r);
    qint64 written = 0;
    // The table has no run column, so there is no previous run id to pass.
    replaceRun(
        work, kTmpPurRate, 0,
        [&](RunWriter& w) {
            const QString insert = QStringLiteral("INSERT INTO TmpPurRate (TmpPurRateId, DocDate, DocNo, PrdId, "
                                                  "Product, PurRate, FinalRate) VALUES (?, ?, ?, ?, ?, ?, ?)");
            qint64 total = 0;
            // The total counts products, with or without lines, to match the one advance per
            // product below.
            for (qint64 g : groups)
                total += static_cast<qint64>(byGroup.value(g).size());
            w.step(QStringLiteral("Product"), total);
            for (qint64 g : groups) {
                const auto it = byGroup.constFind(g);
                if (it == byGroup.cend())
                    continue;
                for (const Product& p : *it) {
                    // A product without purchase lines gets the empty range {0, 0} and writes no
                    // row.
                    const auto range = ofProduct.value(p.id, {0, 0});
                    const QString description = described(p.name, p.spec);
                    for (size_t i = range.first; i < range.second; ++i) {
                        const PurLine& l = lines[i];
                        w.insert(insert, {w.nextOrder(), l.date, l.docNo, p.id,
                                          lineText(description, l.kind, l.entNo, l.pgNo, batch, expiry), l.rate,
                                          l.finalRate});
                        ++written;
                    }
                    w.advance();
                }
            }
        },
        progress);
    return written;
}

void clearTmpPurRate(db::Connection& work) { work.execute(QStringLiteral("DELETE FROM TmpPurRate")); }

} // namespace vv::reports
