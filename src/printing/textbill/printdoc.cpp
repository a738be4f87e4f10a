/*
 * Gathers a document and what its layout asks for into one PrintDoc. The header is read first and
 * nothing follows without it; then come the lines, the party, whose id the balance may need, and
 * the names, which are filled into the lines already in place. The further reads depend on the
 * flags in ReadNeeds. Documents come from the year connection, accounts, products and units from
 * the master connection, so ids are carried from one to the other in code instead of being joined.
 */
#include "printing/textbill/printdoc.h"

#include "common/context.h"
#include "common/printsettings.h"
#include "platform/db/value.h"
#include "services/balances/balances.h"
#include "services/itemdocs/reader.h"

#include <cmath>

#include <map>
#include <set>

namespace vv::printing::textbill {

namespace {

// The SPDet columns the layouts of every family print or compute with (the
// line amounts, the tax classes, the challan headings); the others keep their
// defaults. A layout that reads another line field adds it here.
const std::vector<const char*> kPrintedColumns = {
    "SpDetId", "SpId", "SrNo", "PrdId", "Qty", "UnitId", "Rate", "MRPRate", "Disc1Rate", "Disc1Val", "Disc2Val",
    "ExRate", "ExPUnit", "RgEntNo", "RgPgNo", "PrdExt5", "Qty1", "Qty2", "ExumRate", "LnkDocNo", "LnkTrnId",
    "Disc3Val", "Disc2Rate", "Qty3", "AddOnFG",
};

// The party printed: the bill's account, or for a cash bill of a layout that
// asks for it the party chosen on the bill.
qint64 readParty(db::Connection& mst, PrintDoc& d, const ReadNeeds& needs)
{
    PrintParty& p = d.party;
    // The cash test looks at Act1Id even when the party printed turns out to be CNTId. The id
    // returned is the one printed, which readBalance needs.
    p.cash = IsActGrpType(&mst, long(d.header.Act1Id), QStringLiteral("'CASH'"));
    const qint64 id = p.cash && needs.cashPartyFromCnt ? d.header.CNTId : d.header.Act1Id;
    // The one-row table k with its left joins gives a row even for an account that has neither an
    // ActMst nor an ActDet row, so row 0 can be read without an empty test. The null ActId of t
    // then shows that there are no details.
    const db::Recordset rs = mst.query(
        QStringLiteral("Select a.ActName, t.ActId, t.MAdd1, t.MAdd2, t.MAdd3, t.MCity, t.MPin, t.BSTNo, t.CSTNo, "
                       "t.ExRegNo from (Select ? as Id) k "
                       "left join ActMst a on a.ActId = k.Id left join ActDet t on t.ActId = k.Id"),
        {id});
    p.name = rs.field(0, 0).toString();
    p.hasDetail = !rs.field(0, 1).isNull();
    p.add1 = rs.field(0, 2).toString();
    p.add2 = rs.field(0, 3).toString();
    p.add3 = rs.field(0, 4).toString();
    p.city = rs.field(0, 5).toString();
    p.pin = rs.field(0, 6).toString();
    p.bstNo = rs.field(0, 7).toString();
    p.cstNo = rs.field(0, 8).toString();
    p.exRegNo = rs.field(0, 9).toString();
    return id;
}

// With Balance::Party this takes the id readParty returned, so a cash bill printed for its chosen
// party shows that party's balance and not the cash account's. Call it only when a balance is
// wanted: None would be treated like Cnt.
void readBalance(db::Connection& year, PrintDoc& d, qint64 partyId, const ReadNeeds& needs)
{
    const qint64 id = needs.balance == ReadNeeds::Balance::Party ? partyId : d.header.CNTId;
    const Context& c = ctx();
    const double b = balances::accountBalance(year, id, d.header.DocDate, QStringLiteral("CL"), c.gNewId, c.gYearId,
                                              int(d.header.CostId));
    // Halves round away from zero: 1234.567 becomes 1234.57.
    d.balance = std::round(b * 100.0) / 100.0;
}

void readDoctor(db::Connection& mst, PrintDoc& d)
{
    const qint64 id = qint64(db::leadingNumber(d.header.IssTime));
    if (id == 0) {
        d.doctor = d.header.VehNo;
        return;
    }
    // VehNo stands in only when no id was found. An id without an ActMst row leaves the doctor
    // empty.
    const db::Recordset rs = mst.query(QStringLiteral("Select ActName from ActMst where ActId = ?"), {id});
    d.doctor = rs.empty() ? QString() : rs.field(0, 0).toString();
}

// Writes the ids as a JSON array for json_each, so a list of varying length fits one bound
// parameter: 3 and 7 give [3,7], an empty set gives [].
QString idList(const std::set<qint64>& ids)
{
    QStringList out;
    for (const qint64 id : ids)
        out << QString::number(id);
    return u'[' + out.join(u',') + u']';
}

// Names and part lists of the lines' products and the names of their
// units, in one query: a row for each line in line order (0), then the
// units' rows (1).
void readNames(db::Connection& mst, PrintDoc& d)
{
    if (d.lines.empty())
        return;
    std::set<qint64> units;
    QString products;
    products.reserve(qsizetype(d.lines.size()) * 8);
    // One entry goes in for each line, repeats included, because json_each returns the array
    // position as key and that position must be the index in d.lines. Products 12, 12, 5 give
    // [12,12,5] and the keys 0, 1, 2. Dropping repeats would put names on the wrong lines. Units
    // are matched by id, so a set will do for them.
    for (const PrintLine& l : d.lines) {
        products += products.isEmpty() ? u'[' : u',';
        products += QString::number(l.item.PrdId);
        units.insert(l.item.UnitId);
    }
    products += u']';
    std::map<qint64, std::pair<QString, QString>> unitNames;  // short name, name
    mst.forEach(
        QStringLiteral("Select 0, j.key, p.PrdName, p1.PrdName1, p2.PrdName2, p3.PrdName3, p4.PrdName4, p5.PrdName5, "
                       "p.PrdId is not null, u.UnitSName from json_each(?) j left join PrdMst p on p.PrdId = j.value "
                       "left join PrdMst1 p1 on p1.PrdId1 = p.PrdId1 left join PrdMst2 p2 on p2.PrdId2 = p.PrdId2 "
                       "left join PrdMst3 p3 on p3.PrdId3 = p.PrdId3 left join PrdMst4 p4 on p4.PrdId4 = p.PrdId4 "
                       "left join PrdMst5 p5 on p5.PrdId5 = p.PrdId5 left join UnitMst u on u.UnitId = p.PrdUnit1Id "
                       "union all Select 1, UnitId, UnitSName, UnitName, null, null, null, null, 0, null from UnitMst "
                       "where UnitId in (Select value from json_each(?))"),
        {products, idList(units)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            // Column 1 is a line index in a product row and a UnitId in a unit row; column 0 tells
            // which.
            const qint64 key = r[1].toInt();
            if (r[0].toInt() != 0) {
                unitNames[key] = {r[2].toString(), r[3].toString()};
            } else if (key >= 0 && size_t(key) < d.lines.size() && r[8].toInt() != 0) {
                // Reached only when PrdMst has the product (column 8). Otherwise the line keeps
                // empty names and product stays false.
                PrintLine& l = d.lines[size_t(key)];
                l.name = r[2].toString();
                for (size_t i = 0; i < l.parts.size(); ++i)
                    l.parts[i] = r[3 + i].toString();
                l.firstUnit = r[9].toString();
                l.product = true;
            }
            return true;
        });
    // Units are handed out after the query has ended, so the result does not depend on the order
    // in which product and unit rows arrive.
    for (PrintLine& l : d.lines)
        if (const auto it = unitNames.find(l.item.UnitId); it != unitNames.end()) {
            l.unit = it->second.first;
            l.unitName = it->second.second;
        }
}

void readChallans(db::Connection& year, PrintDoc& d)
{
    // A challan that several lines share is asked for once, and lines without a link add nothing.
    std::set<qint64> ids;
    for (const PrintLine& l : d.lines)
        if (l.item.LnkTrnId > 0)
            ids.insert(l.item.LnkTrnId);
    if (ids.empty())
        return;
    struct Challan {
        QString no;
        QDate date;
    };
    std::map<qint64, Challan> found;
    year.forEach(QStringLiteral("Select SPId, DocPref, DocNo, DocDate from SP where SPId in (Select value from json_each(?))"),
                 {idList(ids)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     // Prefix and number are joined without a blank: CH and 45 give CH45.
                     found[r[0].toInt()] = Challan{r[1].toString() + r[2].toString(), r[3].toDate()};
                     return true;
                 });
    // A line whose challan is not found keeps an empty number and an invalid date.
    for (PrintLine& l : d.lines)
        if (const auto it = found.find(l.item.LnkTrnId); it != found.end()) {
            l.challanNo = it->second.no;
            l.challanDate = it->second.date;
        }
}

void readPatient(db::Connection& year, PrintDoc& d)
{
    // Of several patient rows the one with the lowest PatInfoId counts. Without a row, found stays
    // false.
    const db::Recordset rs = year.query(
        QStringLiteral("Select PatName, PatAdd1, PatCity, DrName from PatInfo where SPId = ? order by PatInfoId limit 1"),
        {d.header.SPId});
    if (rs.empty())
        return;
    d.patient = PrintPatient{true, rs.field(0, 0).toString(), rs.field(0, 1).toString(), rs.field(0, 2).toString(),
                             rs.field(0, 3).toString()};
}

} // namespace

// Only a missing header gives nullopt. A document without lines is still returned, and readAll
// decides by the layout's readsLines whether to refuse it.
std::optional<PrintDoc> readPrintDoc(db::Connection& year, db::Connection& mst, qint64 spId, const ReadNeeds& needs)
{
    std::optional<itemdocs::ItemDoc> header = itemdocs::readHeader(year, spId);
    if (!header)
        return std::nullopt;
    PrintDoc d;
    d.header = std::move(*header);
    d.lineRules = services::lines::currentLineRules();
    std::vector<itemdocs::ItemLine> lines = itemdocs::readLines(year, spId, kPrintedColumns);
    // The lines must be in place before readNames and readChallans, which fill them in.
    d.lines.resize(lines.size());
    for (size_t i = 0; i < lines.size(); ++i)
        d.lines[i].item = std::move(lines[i]);
    const qint64 partyId = readParty(mst, d, needs);
    readNames(mst, d);
    if (needs.balance != ReadNeeds::Balance::None)
        readBalance(year, d, partyId, needs);
    if (needs.doctor)
        readDoctor(mst, d);
    if (needs.challans)
        readChallans(year, d);
    if (needs.patient)
        readPatient(year, d);
    if (needs.customer) {
        // Only the address falls back to the posted account. With CNTId 0 and Act1Id 51 the
        // address is read for 51, while the name and the details row are still looked up under 0.
        const qint64 addressOf = namedParty(d.header);
        const db::Recordset rs = mst.query(QStringLiteral("Select (Select ActName from ActMst where ActId = ?), "
                                                          "(Select MAdd1 from ActDet where ActId = ?)"),
                                           {d.header.CNTId, addressOf});
        d.customer = rs.field(0, 0).toString();
        d.customerAdd1 = rs.field(0, 1).toString();
        const db::Recordset det =
            mst.query(QStringLiteral("Select MAdd1, MCity, CSTNo, BSTNo from ActDet where ActId = ? limit 1"),
                      {d.header.CNTId});
        if (!det.empty())
            d.customerDetail = {true, det.field(0, 0).toString(), det.field(0, 1).toString(), det.field(0, 2).toString(),
                                det.field(0, 3).toString()};
    }
    // The linked document is read with default needs, where linked is false, so the recursion goes
    // one level deep even when two documents link to each other. A link to itself is skipped, and
    // a linked document that is gone leaves linkedHeader unset.
    if (needs.linked && d.header.LinkId > 0 && d.header.LinkId != d.header.SPId) {
        ReadNeeds plain;
        if (std::optional<PrintDoc> linked = readPrintDoc(year, mst, d.header.LinkId, plain)) {
            d.linkedHeader = std::move(linked->header);
            d.linkedLines = std::move(linked->lines);
        }
    }
    if (needs.memo) {
        const itemdocs::ItemDoc& h = d.header;
        // Each value is a subselect of its own, so one row comes back whatever is missing, and a
        // missing value reads as empty. The coalesce calls in the name are needed because joining
        // with null would make the whole name null.
        const db::Recordset rs = mst.query(
            QStringLiteral("Select (Select ActName from ActMst where ActId = ?), "
                           "(Select upper(trim(ActGrpType)) from ActGrpMst where ActGrpId = ?), "
                           "(Select coalesce(FName, '') || ' ' || coalesce(MName, '') || ' ' || coalesce(LName, '') "
                           "from CNTMst where CNTId = ?), (Select CNTCode from CNTMst where CNTId = ?), "
                           "(Select coalesce(Msg, '') from MsgMst where DocId = ? and NewId = ? limit 1)"),
            {h.SManId, h.Grp1Id, h.CNTId, h.CNTId, h.DocId, h.NewId});
        d.memo = PrintMemo{rs.field(0, 0).toString(), rs.field(0, 1).toString(), rs.field(0, 2).toString(),
                           rs.field(0, 3).toString(), rs.field(0, 4).toString()};
    }
    // The captions and report lines are still empty here; readAll fills them from the settings
    // connection.
    return d;
}

} // namespace vv::printing::textbill
