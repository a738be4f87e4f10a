#include "services/itemdocs/reader.h"

#include "services/servicecommon.h"

#include <unordered_map>

namespace vv::itemdocs {

namespace {

// The columns of one recordset by name: each name is looked for once and
// its position kept, so a document of many lines is not searched line by line.
class Columns {
public:
    explicit Columns(const db::Recordset& rs) : m_rs(rs) {}
    int operator()(const char* name)
    {
        if (const auto it = m_found.find(name); it != m_found.end())
            return it->second;
        const int i = m_rs.columnIndex(QLatin1String(name));
        if (i < 0)
            m_rs.field(0, QLatin1String(name));  // throws the missing column's error
        m_found.emplace(name, i);
        return i;
    }

private:
    const db::Recordset& m_rs;
    std::unordered_map<const char*, int> m_found;  // by the literal's address
};

struct Cols {
    const db::Recordset& rs;
    size_t row;
    Columns& columns;
    const db::Value& operator()(const char* name) const { return rs.field(row, columns(name)); }
};

ItemDoc header(const Cols& c)
{
    ItemDoc d;
    d.SPId = c("SPId").toInt();
    d.DocPref = c("DocPref").toString();
    d.DocNo = c("DocNo").toInt();
    d.NewId = int(c("NewId").toInt());
    d.OldId = int(c("OldId").toInt());
    d.SttsId = c("SttsId").toString();
    d.LocId = int(c("LocId").toInt());
    d.GdnId = c("GdnId").toInt();
    d.SManId = c("SManId").toInt();
    d.DocId = int(c("DocId").toInt());
    d.DocDate = c("DocDate").toDate();
    d.Grp1Id = c("Grp1Id").toInt();
    d.Act1Id = c("Act1Id").toInt();
    d.Grp2Id = c("Grp2Id").toInt();
    d.Act2Id = c("Act2Id").toInt();
    d.CNTId = c("CNTId").toInt();
    d.DueDays = c("DueDays").toString();
    d.DcNo = c("DcNo").toString();
    d.DcDate = c("DcDate").toDate();
    d.PONo = c("PONo").toString();
    d.PODate = c("PODate").toDate();
    d.DispThrough = c("DispThrough").toString();
    d.DispDocNo = c("DispDocNo").toString();
    d.DispDocDate = c("DispDocDate").toDate();
    d.Destination = c("Destination").toString();
    d.TermsDelevary = c("TermsDelevary").toString();
    d.BillNo = c("BillNo").toString();
    d.BillDate = c("BillDate").toDate();
    d.DiscRate = c("DiscRate").toDouble();
    d.DiscVal = c("DiscVal").toDouble();
    d.STaxRate = c("STaxRate").toDouble();
    d.STaxVal = c("STaxVal").toDouble();
    d.SurRate = c("SurRate").toDouble();
    d.SurVal = c("SurVal").toDouble();
    d.TOTRate = c("TOTRate").toDouble();
    d.TOTVal = c("TOTVal").toDouble();
    d.AddOthRate = c("AddOthRate").toDouble();
    d.AddOthVal = c("AddOthVal").toDouble();
    d.LessOthRate = c("LessOthRate").toDouble();
    d.LessOthVal = c("LessOthVal").toDouble();
    d.STaxType = c("STaxType").toString();
    d.AmtRct = c("AmtRct").toDouble();
    d.LinkId = c("LinkId").toInt();
    d.RoundUp = c("RoundUp").toDouble();
    d.IssDate = c("IssDate").toDate();
    d.IssTime = c("IssTime").toString();
    d.RemvDate = c("RemvDate").toDate();
    d.RemvTime = c("RemvTime").toString();
    d.DocRmk = c("DocRmk").toString();
    d.File1Id = c("File1Id").toInt();
    d.VehNo = c("VehNo").toString();
    d.LRNo = c("LRNo").toString();
    d.LRDate = c("LRDate").toDate();
    d.FreightType = c("FreightType").toString();
    d.FreightVal = c("FreightVal").toDouble();
    d.TPTName = c("TPTName").toString();
    d.UpStk = c("UpStk").toString();
    d.DCGRN = c("DCGRN").toInt();
    d.UserId = int(c("UserId").toInt());
    d.CostId = c("CostId").toInt();
    d.SpExt = c("SpExt").toString();
    return d;
}

ItemLine line(const Cols& c)
{
    ItemLine l;
    l.SpDetId = c("SpDetId").toInt();
    l.SpId = c("SpId").toInt();
    l.SrNo = int(c("SrNo").toInt());
    l.PrdId = c("PrdId").toInt();
    l.Qty = c("Qty").toDouble();
    l.UnitId = int(c("UnitId").toInt());
    l.Rate = c("Rate").toDouble();
    l.BasQty = c("BasQty").toDouble();
    l.BasRate = c("BasRate").toDouble();
    l.MRPRate = c("MRPRate").toDouble();
    l.RetlCode = c("RetlCode").toString();
    l.Disc1Rate = c("Disc1Rate").toDouble();
    l.Disc1Val = c("Disc1Val").toDouble();
    l.Disc2Rate = c("Disc2Rate").toDouble();
    l.Disc2Val = c("Disc2Val").toDouble();
    l.ExRate = c("ExRate").toDouble();
    l.ExPUnit = c("ExPUnit").toDouble();
    l.RgEntNo = c("RgEntNo").toString();
    l.RgPgNo = c("RgPgNo").toString();
    l.PrdExt3 = c("PrdExt3").toString();
    l.PrdExt4 = c("PrdExt4").toString();
    l.PrdExt5 = c("PrdExt5").toString();
    l.Qty1 = c("Qty1").toDouble();
    l.Qty2 = c("Qty2").toDouble();
    l.Qty3 = c("Qty3").toDouble();
    l.Qty4 = c("Qty4").toDouble();
    l.SpDetExt = c("SpDetExt").toString();
    l.PGdnId = c("PGdnId").toInt();
    l.ExumRate = c("ExumRate").toDouble();
    l.SalRate = c("SalRate").toDouble();
    l.LnkDocNo = c("LnkDocNo").toString();
    l.LnkTrnId = c("LnkTrnId").toInt();
    l.AddOnFG = c("AddOnFG").toDouble();
    l.AddOth = c("AddOth").toDouble();
    l.LessOth = c("LessOth").toDouble();
    l.Disc3Rate = c("Disc3Rate").toDouble();
    l.Disc3Val = c("Disc3Val").toDouble();
    if (!c("ExVal").isNull())
        l.ExVal = c("ExVal").toDouble();
    l.EduVal = c("EduVal").toDouble();
    l.HECessVal = c("HECessVal").toDouble();
    l.Col1Val = c("Col1Val").toDouble();
    l.InsVal = c("InsVal").toDouble();
    l.DiscVal3 = c("DiscVal3").toDouble();
    l.STVal = c("STVal").toDouble();
    l.LessVal1 = c("LessVal1").toDouble();
    l.AddVal1 = c("AddVal1").toDouble();
    l.PrdEntId = c("BatchId").toInt();
    l.Rate1 = c("BatchRate1").toDouble();
    l.Rate2 = c("BatchRate2").toDouble();
    return l;
}

} // namespace

std::optional<ItemDoc> readDocument(db::Connection& year, db::Connection& mst, qint64 spId, int mdlId)
{
    const db::Recordset h = year.query(QStringLiteral("Select * from SP where SPId = ?"), {spId});
    if (h.empty())
        return std::nullopt;
    Columns headerColumns(h);
    ItemDoc d = header(Cols{h, 0, headerColumns});

    // The batch of a line is the one its own movement row names.
    const db::Recordset ls = year.query(
        QStringLiteral("Select l.*, b.PrdEntId as BatchId, b.Rate1 as BatchRate1, b.Rate2 as BatchRate2 "
                       "from SPDet l left join PrdEntDet b on b.PrdEntDetId = (Select c.PrdEntDetId from PrdEntDet c "
                       "where c.SpId = l.SpId and c.SpDetId = l.SpDetId and +c.DocId = ? limit 1) "
                       "where l.SpId = ? order by l.SrNo, l.SpDetId"),
        {d.DocId, spId});
    std::vector<long> products;
    d.lines.reserve(ls.size());
    Columns lineColumns(ls);
    for (size_t i = 0; i < ls.size(); ++i) {
        d.lines.push_back(line(Cols{ls, i, lineColumns}));
        products.push_back(long(d.lines.back().PrdId));
    }
    if (!products.empty()) {
        std::unordered_map<qint64, bool> ctrl;
        mst.forEach(QStringLiteral("Select PrdId, PrdNoCtrl from PrdMst where PrdId in (Select value from json_each(?))"),
                    {services::idList(products)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                        ctrl[r[0].toInt()] = r[1].toString().trimmed() == QStringLiteral("1");
                        return true;
                    });
        for (ItemLine& l : d.lines)
            l.batchCtrl = ctrl[l.PrdId];
    }

    // The ids a save of this document reuses.
    d.formerAct1Id = d.Act1Id;
    d.heldFile1Id = d.File1Id;
    const db::Recordset eng = year.query(
        QStringLiteral("Select MdlDefMId, EngnId, EngnFrTrnId from MdlsDefM where MdlId = ? and MdlFrTrnId = ? "
                       "and EngnId in (1, 2) order by MdlDefMId"),
        {mdlId, spId});
    for (size_t i = 0; i < eng.size(); ++i) {
        if (eng.field(i, 1).toInt() == 1) {
            d.heldLink1Id = eng.field(i, 0).toInt();
            if (d.heldFile1Id <= 0)
                d.heldFile1Id = eng.field(i, 2).toInt();
        } else {
            d.heldLink2Id = eng.field(i, 0).toInt();
            d.heldSF1Id = eng.field(i, 2).toInt();
        }
    }
    return d;
}

std::optional<ItemDoc> readByNumber(db::Connection& year, db::Connection& mst, const Series& s,
                                    const QString& prefix, qint64 number, int mdlId)
{
    const qint64 id = numberHolder(year, s, prefix, number);
    return id > 0 ? readDocument(year, mst, id, mdlId) : std::nullopt;
}

std::vector<qint64> seriesIds(db::Connection& year, const Series& s)
{
    std::vector<qint64> ids;
    year.forEach(QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? order by SPId"),
                 {s.companyId, s.yearId, s.docId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     ids.push_back(r[0].toInt());
                     return true;
                 });
    return ids;
}

std::vector<SeriesEntry> seriesOf(db::Connection& year, const Series& s, const QString& prefix)
{
    const QString p = prefix.trimmed();
    std::vector<SeriesEntry> series;
    year.forEach(QStringLiteral("Select SPId, DocNo from SP where NewId = ? and OldId = ? and DocId = ?")
                     + (p.isEmpty() ? QString() : QStringLiteral(" and upper(trim(DocPref)) = upper(?)"))
                     + QStringLiteral(" order by SPId"),
                 p.isEmpty() ? db::Params{s.companyId, s.yearId, s.docId} : db::Params{s.companyId, s.yearId, s.docId, p},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     series.push_back({r[0].toInt(), r[1].toInt()});
                     return true;
                 });
    return series;
}

qint64 stepDocument(db::Connection& year, const Series& s, qint64 fromSpId, bool forward)
{
    const db::Recordset rs = year.query(
        forward ? QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? and SPId > ? "
                                 "order by SPId limit 1")
                : QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId = ? and SPId < ? "
                                 "order by SPId desc limit 1"),
        {s.companyId, s.yearId, s.docId, fromSpId});
    return rs.empty() ? 0 : rs.field(0, 0).toInt();
}

} // namespace vv::itemdocs
