/*
 * Reads a voucher with a single query whose three parts share one set of columns, then sorts the
 * rows into a VoucherDoc by their Part number. Fields are taken by position, so the select lists
 * and the indexes below must change together.
 */
#include "printing/vouchers/voucherdoc.h"

namespace vv::printing::vouchers {

std::optional<VoucherDoc> readVoucher(db::Connection& year, db::Connection& mst, qint64 file1Id,
                                      bool denominations)
{
    // The query names the master tables through vchm, so this object has to exist before it runs,
    // although nothing else refers to it.
    const db::Attachment names(year, mst.path(), QStringLiteral("vchm"));
    // The header (0), its lines (1) and its denominations (2) in one read.
    const db::Recordset rs = year.query(
        QStringLiteral(
            "Select 0 as Part, 0 as Ord, f.DocPref, f.DocNo, f.DocDate, a.ActName, f.ActEffect, f.DocAmt, f.DocRmk, "
            "f.ChqNo, f.ChqDate, b.ActName, null, 0 as Key from File1 f "
            "left join vchm.ActMst a on a.ActId = f.ActId left join vchm.ActMst b on b.ActId = f.DrawnBank "
            "where f.File1Id = ?1 "
            "union all Select 1, l.File2Id, null, null, null, a.ActName, l.ActEffect, l.Amt, null, null, null, null, "
            "null, 0 from File2 l left join vchm.ActMst a on a.ActId = l.ActId where l.File1Id = ?1 "
            "union all Select 2, n.File4Id, null, null, null, null, null, n.Nos, null, null, null, null, n.Note, "
            "-Val(n.Note) from File4 n where n.File1Id = ?1 and ?2 "
            "order by Part, Key, Ord"),
        {file1Id, denominations ? 1 : 0});
    // Part 0 sorts first, so a first row of another part means that lines remain but their header
    // is gone; that counts as no voucher.
    if (rs.size() == 0 || rs.field(0, 0).toInt() != 0)
        return std::nullopt;
    VoucherDoc d;
    d.file1Id = file1Id;
    d.number = rs.field(0, 2).toString() + rs.field(0, 3).toString();
    // Only the first ten characters, yyyy-MM-dd, are parsed, so a time stored after the date does
    // no harm. An empty text gives an invalid QDate.
    d.date = QDate::fromString(rs.field(0, 4).toString().left(10), Qt::ISODate);
    d.account = rs.field(0, 5).toString();
    d.effect = rs.field(0, 6).toString();
    d.amount = rs.field(0, 7).toDouble();
    d.remark = rs.field(0, 8).toString();
    d.chqNo = rs.field(0, 9).toString();
    d.chqDate = QDate::fromString(rs.field(0, 10).toString().left(10), Qt::ISODate);
    d.drawnBank = rs.field(0, 11).toString();
    // Row 0 was the header. The rest keep the query's order, which is the order they are printed
    // in.
    for (size_t i = 1; i < rs.size(); ++i) {
        if (rs.field(i, 0).toInt() == 1)
            d.lines.push_back({rs.field(i, 5).toString(), rs.field(i, 6).toString(), rs.field(i, 7).toDouble()});
        else
            d.notes.push_back({rs.field(i, 12).toString(), rs.field(i, 7).toDouble()});
    }
    return d;
}

} // namespace vv::printing::vouchers
