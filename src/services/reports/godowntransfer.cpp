/*
 * Lists goods transfers between godowns by pairing SP rows of DocId 191 (out) with those of DocId
 * 192 (in). A pair shares company, year, number and prefix, the prefix compared without case or
 * outer spaces. One joined query on the year file returns the detail lines in document order, and
 * gdnTransfers cuts them into groups as they arrive. Names live in the masters file, so they are
 * loaded into maps beforehand and looked up for each row.
 */
#include "services/reports/godowntransfer.h"

#include "services/servicecommon.h"

#include <unordered_map>

namespace vv::reports {

namespace {

// Expects the id in the first column and the name in the second; if an id occurs twice, the first
// name stays.
std::unordered_map<qint64, QString> names(db::Connection& mst, const QString& sql, const db::Params& params)
{
    std::unordered_map<qint64, QString> out;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        out.emplace(r[0].toInt(), r[1].toString());
        return true;
    });
    return out;
}

// An id without a name gives an empty string, so the line is still listed.
QString nameOf(const std::unordered_map<qint64, QString>& m, const db::Value& id)
{
    const auto it = m.find(id.toInt());
    return it == m.end() ? QString() : it->second;
}

} // namespace

// Adds the quantities as stored, without converting between units; a group without lines gives 0.
double TransferGroup::total() const
{
    double t = 0;
    for (const TransferLine& l : lines)
        t += l.qty;
    return t;
}

QString transferTaxName(const QString& taxCode)
{
    // Only the first character decides, so "23" gives "CST". An empty code or a leading letter
    // converts to 0 and gets the single blank, as does 5.
    switch (taxCode.left(1).toInt()) {
    case 1: return QStringLiteral("VATE");
    case 2: return QStringLiteral("CST");
    case 3: return QStringLiteral("LST");
    case 4: return QStringLiteral("RST");
    case 6: return QStringLiteral("VATI");
    default: return QStringLiteral(" ");
    }
}

std::vector<TransferGroup> gdnTransfers(db::Connection& year, db::Connection& mst, const TransferCriteria& c)
{
    // Values are bound by position, so each must be pushed in the order its placeholder appears in
    // the text: the optional join conditions first, then company, year and dates, and the source
    // godown last.
    db::Params params;
    QString sql = QStringLiteral(
        "SELECT o.SPId, o.DocDate, coalesce(o.DocPref, ''), o.DocNo, o.GdnId, i.SPId, i.GdnId, d.PrdId, "
        "coalesce(d.RgEntNo, ''), d.RgPgNo, d.Qty, d.UnitId, d.Rate, d.MRPRate, coalesce(d.PrdExt5, ''), d.ExRate "
        "FROM SP o JOIN SP i ON i.NewId = o.NewId AND i.OldId = o.OldId AND i.DocId = 192 "
        "AND upper(trim(i.DocPref)) = upper(trim(o.DocPref)) AND i.DocNo = o.DocNo");
    if (c.toGodown > 0) {
        sql += QStringLiteral(" AND i.GdnId = ?");
        params.push_back(c.toGodown);
    }
    // The product lines come from the in document, not from the out document.
    sql += QStringLiteral(" JOIN SPDet d ON d.SpId = i.SPId");
    if (c.productId > 0) {
        sql += QStringLiteral(" AND d.PrdId = ?");
        params.push_back(static_cast<qint64>(c.productId));
    }
    // The period is tested on the out document's date only. The end is exclusive at the day after
    // the last date, so the whole last day counts.
    sql += QStringLiteral(" WHERE o.NewId = ? AND o.OldId = ? AND o.DocId = 191 AND o.DocDate >= ? AND o.DocDate < ?");
    params.push_back(c.companyId);
    params.push_back(c.yearId);
    params.push_back(services::isoDay(c.from));
    params.push_back(services::isoDayAfter(c.to));
    if (c.fromGodown > 0) {
        sql += QStringLiteral(" AND o.GdnId = ?");
        params.push_back(c.fromGodown);
    }
    // Grouping compares each row only with the one before it, so the lines of a document pair must
    // arrive together. Without this order one transfer could split into several groups.
    sql += QStringLiteral(" ORDER BY o.SPId, o.DocDate, i.SPId, d.SrNo, d.SpDetId");

    // Each name table is read once, instead of once for every transfer line.
    const auto godowns = names(mst, QStringLiteral("SELECT GdnId, GdnName FROM GdnMst WHERE NewId = ?"), {c.companyId});
    const auto products = names(mst, QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ?"), {c.companyId});
    const auto units = names(mst, QStringLiteral("SELECT UnitId, UnitName FROM UnitMst"), {});

    // A group is one transfer-in document of one transfer-out document: an in
    // document that shares its prefix and number with two out documents is
    // listed under each.
    std::vector<TransferGroup> groups;
    std::pair<qint64, qint64> docs{0, 0};  // out, in
    year.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        const std::pair<qint64, qint64> these{r[0].toInt(), r[5].toInt()};
        // The empty test makes the first row open a group whatever its ids, so groups.back() below
        // is always valid.
        if (groups.empty() || these != docs) {
            docs = these;
            TransferGroup g;
            g.fromGodown = nameOf(godowns, r[4]);
            g.toGodown = nameOf(godowns, r[6]);
            g.date = r[1].toDate();
            // Prefix and number are joined without a separator: "GT/" and 12 give "GT/12". A null
            // number leaves the prefix alone.
            g.docNo = (r[2].toString() + (r[3].isNull() ? QString() : r[3].toString())).trimmed();
            groups.push_back(std::move(g));
        }
        TransferLine l;
        l.product = nameOf(products, r[7]);
        l.batch = r[8].toString().trimmed();
        l.expiry = r[9].toDate();
        l.qty = r[10].toDouble();
        l.unit = nameOf(units, r[11]);
        l.rate = r[12].toDouble();
        l.mrp = r[13].toDouble();
        l.taxCode = r[14].toString();
        l.taxRate = r[15].toDouble();
        groups.back().lines.push_back(std::move(l));
        return true;
    });
    return groups;
}

} // namespace vv::reports
