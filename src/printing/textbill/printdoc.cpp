#include "printing/textbill/printdoc.h"

#include "common/printsettings.h"
#include "services/itemdocs/reader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <map>
#include <set>

namespace vv::printing::textbill {

namespace {

void readParty(db::Connection& mst, PrintDoc& d)
{
    const qint64 id = d.header.Act1Id;
    const db::Recordset rs = mst.query(
        QStringLiteral("Select a.ActName, t.ActId, t.MAdd1, t.MAdd2, t.MCity, t.MPin from (Select ? as Id) k "
                       "left join ActMst a on a.ActId = k.Id left join ActDet t on t.ActId = k.Id"),
        {id});
    PrintParty& p = d.party;
    p.name = rs.field(0, 0).toString();
    p.hasDetail = !rs.field(0, 1).isNull();
    p.add1 = rs.field(0, 2).toString();
    p.add2 = rs.field(0, 3).toString();
    p.city = rs.field(0, 4).toString();
    p.pin = rs.field(0, 5).toString();
    p.cash = IsActGrpType(&mst, long(id), QStringLiteral("'CASH'"));
}

// Names, part lists and units of every line in one query: the lines go in as
// a list of [product, unit] pairs and come back by their position.
void readNames(db::Connection& mst, PrintDoc& d)
{
    if (d.lines.empty())
        return;
    QJsonArray pairs;
    for (const PrintLine& l : d.lines)
        pairs.append(QJsonArray{double(l.item.PrdId), double(l.item.UnitId)});
    const QString list = QString::fromUtf8(QJsonDocument(pairs).toJson(QJsonDocument::Compact));
    mst.forEach(
        QStringLiteral("Select j.key, p.PrdName, p1.PrdName1, p2.PrdName2, p3.PrdName3, p4.PrdName4, p5.PrdName5, "
                       "u.UnitSName from json_each(?) j "
                       "left join PrdMst p on p.PrdId = json_extract(j.value, '$[0]') "
                       "left join PrdMst1 p1 on p1.PrdId1 = p.PrdId1 left join PrdMst2 p2 on p2.PrdId2 = p.PrdId2 "
                       "left join PrdMst3 p3 on p3.PrdId3 = p.PrdId3 left join PrdMst4 p4 on p4.PrdId4 = p.PrdId4 "
                       "left join PrdMst5 p5 on p5.PrdId5 = p.PrdId5 "
                       "left join UnitMst u on u.UnitId = json_extract(j.value, '$[1]')"),
        {list}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            const qint64 at = r[0].toInt();
            if (at < 0 || at >= qint64(d.lines.size()))
                return true;
            PrintLine& l = d.lines[size_t(at)];
            l.name = r[1].toString();
            for (size_t i = 0; i < l.parts.size(); ++i)
                l.parts[i] = r[2 + i].toString();
            l.unit = r[7].toString();
            return true;
        });
}

void readChallans(db::Connection& year, PrintDoc& d)
{
    std::set<qint64> ids;
    for (const PrintLine& l : d.lines)
        if (l.item.LnkTrnId > 0)
            ids.insert(l.item.LnkTrnId);
    if (ids.empty())
        return;
    QJsonArray list;
    for (const qint64 id : ids)
        list.append(double(id));
    struct Challan {
        QString no;
        QDate date;
    };
    std::map<qint64, Challan> found;
    year.forEach(QStringLiteral("Select SPId, DocPref, DocNo, DocDate from SP where SPId in (Select value from json_each(?))"),
                 {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     found[r[0].toInt()] = Challan{r[1].toString() + r[2].toString(), r[3].toDate()};
                     return true;
                 });
    for (PrintLine& l : d.lines)
        if (const auto it = found.find(l.item.LnkTrnId); it != found.end()) {
            l.challanNo = it->second.no;
            l.challanDate = it->second.date;
        }
}

void readPatient(db::Connection& year, PrintDoc& d)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select PatName, PatAdd1, PatCity, DrName from PatInfo where SPId = ? order by PatInfoId limit 1"),
        {d.header.SPId});
    if (rs.empty())
        return;
    d.patient = PrintPatient{true, rs.field(0, 0).toString(), rs.field(0, 1).toString(), rs.field(0, 2).toString(),
                             rs.field(0, 3).toString()};
}

} // namespace

std::optional<PrintDoc> readPrintDoc(db::Connection& year, db::Connection& mst, qint64 spId, const ReadNeeds& needs)
{
    std::optional<itemdocs::ItemDoc> doc = itemdocs::readDocument(year, mst, spId);
    if (!doc)
        return std::nullopt;
    PrintDoc d;
    d.lines.reserve(doc->lines.size());
    for (itemdocs::ItemLine& l : doc->lines)
        d.lines.push_back(PrintLine{std::move(l), {}, {}, {}, {}, {}});
    doc->lines.clear();
    d.header = std::move(*doc);
    readParty(mst, d);
    readNames(mst, d);
    if (needs.challans)
        readChallans(year, d);
    if (needs.patient)
        readPatient(year, d);
    return d;
}

} // namespace vv::printing::textbill
