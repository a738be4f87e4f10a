/*
 * Keeps the customers waiting at the counter and their staged items in the work file, and turns
 * rows into grid lines and back. A grid line goes through StagedFromLine, which works out its
 * first-unit figures, and then SaveCntItem; LoadCntItems reads the rows back and adds names,
 * balances and rates from the other two connections. The functions share one state, the Billed
 * column: '2' is open and '1' is billed. MarkBilled moves a customer from the first to the second,
 * after which the lists, the holds and the loader no longer see it.
 */
#include "entries/counter/counterstage.h"

#include "common/libnum.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/rates/batchrates.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <QLocale>
#include <set>

namespace vv::entries::counter {

namespace {

// The two values bind to "DocDate >= ? and DocDate < ?" in this order, so a query using them keeps
// those placeholders together. For 5 March they are 5 March and 6 March, and a row of 6 March
// falls outside.
db::Params dayRange(const QDate& day) { return {db::Value(day), db::Value(day.addDays(1))}; }

// Text that parseExpiry cannot read comes back unchanged, so the grid still shows what is stored.
// The C locale keeps the month names English whatever the workstation's language, as in
// 31/Mar/2026.
QString expiryText(const QString& stored)
{
    const QDate d = services::batches::parseExpiry(stored);
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")) : stored;
}

} // namespace

// The left join keeps a customer with nothing staged yet; its sum is null and coalesce makes it 0.
// For 2 at 50 with discount 10 and tax 5 the amount is 95, or 90 when the tax type begins with 6.
std::vector<CntCustomer> FillCustList(db::Connection& work, const QDate& day)
{
    std::vector<CntCustomer> list;
    work.forEach(QStringLiteral("Select c.SalCntId, c.SrNo, c.PatName, "
                                "coalesce(sum(d.Qty * d.Rate - d.Disc1Val + "
                                "case when substr(d.TaxType, 1, 1) = '6' then 0 else d.TaxVal end), 0) from SalCnt c "
                                "left join SalCntDet d on d.SalCntId = c.SalCntId "
                                "where c.DocDate >= ? and c.DocDate < ? and c.Billed = '2' "
                                "group by c.SalCntId order by c.SalCntId"),
                 dayRange(day), [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     CntCustomer c;
                     c.listNo = int(list.size()) + 1;
                     c.salCntId = r[0].toInt();
                     c.srNo = int(r[1].toInt());
                     c.patName = r[2].isNull() ? QString() : r[2].toString();
                     // Going through the two-decimal text and back drops the binary residue that
                     // summing products of doubles leaves.
                     c.amount = FmtNum(r[3].toDouble(), 2).toDouble();
                     list.push_back(c);
                     return true;
                 });
    return list;
}

double DayBilledTotal(db::Connection& work, const QDate& day)
{
    const db::Recordset rs = work.query(
        QStringLiteral("Select Sum(BillAmt) from SalCnt where Billed = '1' and DocDate >= ? and DocDate < ?"),
        dayRange(day));
    // A Sum over no rows still returns one row, holding null, so the null test is what gives 0 on
    // a day without bills.
    return rs.empty() || rs.field(0, 0).isNull() ? 0 : rs.field(0, 0).toDouble();
}

// Should two open customers of the day share a number, the one with the lowest SalCntId is taken.
std::optional<CntOpenCustomer> FindOpenCustomer(db::Connection& work, const QDate& day, int srNo)
{
    db::Params p = dayRange(day);
    // The number goes last because SrNo is the third placeholder, after the two of the day range.
    p.emplace_back(srNo);
    const db::Recordset rs = work.query(
        QStringLiteral("Select SalCntId, PatName, DrName, DrActId, PatInfoId from SalCnt where Billed = '2' and "
                       "DocDate >= ? and DocDate < ? and SrNo = ? order by SalCntId limit 1"),
        p);
    if (rs.empty())
        return std::nullopt;
    CntOpenCustomer c;
    c.salCntId = rs.field(0, 0).toInt();
    c.patName = rs.field(0, 1).isNull() ? QString() : rs.field(0, 1).toString();
    c.drName = rs.field(0, 2).isNull() ? QString() : rs.field(0, 2).toString();
    c.drActId = rs.field(0, 3).isNull() ? QString() : rs.field(0, 3).toString();
    c.patInfoId = rs.field(0, 4).isNull() ? 0 : rs.field(0, 4).toInt();
    return c;
}

// Billed is not tested here, so the id can be read before or after the customer is billed. A
// missing row and a null id both give 0.
qint64 CustomerPatInfoId(db::Connection& work, qint64 salCntId)
{
    const db::Recordset rs =
        work.query(QStringLiteral("Select PatInfoId from SalCnt where SalCntId = ?"), {salCntId});
    return rs.empty() || rs.field(0, 0).isNull() ? 0 : rs.field(0, 0).toInt();
}

// The entered quantity, unit and rate are stored as they stand, and the bas values beside them
// restate the line in the first unit so that lines in different units can be added up. With a unit
// worth 10 first units, quantity 2 plus free 1 gives basQty 30, and a rate of 50 gives basRate 5.
CntStagedItem StagedFromLine(const CounterLine& l, const services::units::UnitConverter* units)
{
    CntStagedItem s;
    s.salCntDetId = qint64(l.num(colSalCntDetId));
    s.salCntId = qint64(l.num(colSalCntId));
    s.prdId = long(l.num(colPrdId));
    s.batchNo = l.cell[colBatchNo];
    s.expDate = l.cell[colExpiry];
    s.qty = l.num(colQty);
    s.free = l.num(colFreeQty);
    s.unitId = int(l.num(colUnitId));
    s.rate = l.num(colRate);
    s.mrp = l.num(colMRP);
    s.discRate = l.num(colDiscRate);
    s.discVal = l.num(colDiscVal);
    // One character is kept because the customer list and the loader recognise a contained tax by
    // the leading 6.
    s.taxType = l.cell[colTaxCode].trimmed().left(1);
    s.taxRate = l.num(colTaxRate);
    s.taxVal = l.num(colTaxVal);
    s.totQty = l.num(colAvlQty);
    s.prdEntId = long(l.num(colPrdEntId));
    s.noCtrl = l.cell[colNoCtrl];
    s.basMRP = l.num(colBasMRP);
    // These values stand when there is no converter, when the product has no first unit (0), or
    // when the line is already in it.
    s.basQty = s.qty + s.free;
    s.basRate = s.rate;
    if (units) {
        const int first = units->firstUnit(s.prdId);
        if (first != 0 && s.unitId != first) {
            s.basQty = units->qty(s.prdId, s.unitId, first, s.qty + s.free);
            const double perUnit = units->qty(s.prdId, s.unitId, first, 1);
            // A factor of zero would make the division meaningless, so the rate then stays as
            // entered.
            s.basRate = perUnit != 0 ? s.rate / perUnit : s.rate;
        }
    }
    return s;
}

// The open test, the numbering and the write share one transaction. The caller must keep the
// returned ids: passing them in the next save of the same line updates the row instead of adding
// another.
CntStageIds SaveCntItem(db::Connection& work, const CntStagedItem& s)
{
    db::Transaction tx(work);
    // Another workstation may have billed the customer, or purged the day, meanwhile.
    if (work.query(QStringLiteral("Select 1 from SalCnt where SalCntId = ? and Billed = '2'"), {s.salCntId}).empty())
        throw services::ServiceError(0, kCustomerGoneText);
    CntStageIds ids;
    // The id is looked up rather than trusted to exist: a row deleted since then gives an empty
    // result, and the line is added again under a new id and number.
    const db::Recordset held = s.salCntDetId > 0
                                   ? work.query(QStringLiteral("Select SrNo from SalCntDet where SalCntDetId = ?"),
                                                {s.salCntDetId})
                                   : db::Recordset();
    if (!held.empty()) {
        ids.salCntDetId = s.salCntDetId;
        ids.srNo = int(held.field(0, 0).toInt());
    } else {
        ids.salCntDetId = db::nextId(work, QStringLiteral("SalCntDet"), QStringLiteral("SalCntDetId"));
        const db::Recordset last =
            work.query(QStringLiteral("Select Max(SrNo) from SalCntDet where SalCntId = ?"), {s.salCntId});
        // Max over no rows is null, which makes the first line number 1. Numbering goes on from
        // the highest, so after 1 and 3 comes 4 and the gap stays.
        ids.srNo = last.empty() || last.field(0, 0).isNull() ? 1 : int(last.field(0, 0).toInt()) + 1;
        // Just the keys go in here; the update below fills the remaining columns for new and held
        // rows alike, so there is one column list to maintain.
        work.execute(QStringLiteral("Insert into SalCntDet (SalCntDetId, SalCntId, SrNo) values (?, ?, ?)"),
                     {ids.salCntDetId, s.salCntId, ids.srNo});
    }
    // Values bind by position: the free quantity goes to Qty1, right after the MRP. A column added
    // here needs its value at the same place in the list.
    work.execute(QStringLiteral("Update SalCntDet set SalCntId = ?, PrdId = ?, BatchNo = ?, ExpDate = ?, BarCode = '', "
                                "Qty = ?, UnitId = ?, Rate = ?, MRPRate = ?, Qty1 = ?, Qty2 = 0, Disc1Rate = ?, "
                                "Disc1Val = ?, TaxType = ?, TaxRate = ?, TaxVal = ?, TotQty = ?, PrdEntId = ?, "
                                "NoCtrl = ?, BasMRP = ?, BasQty = ?, BasRate = ? where SalCntDetId = ?"),
                 {s.salCntId, qint64(s.prdId), s.batchNo, s.expDate, s.qty, s.unitId, s.rate, s.mrp, s.free,
                  s.discRate, s.discVal, s.taxType, s.taxRate, s.taxVal, s.totQty, qint64(s.prdEntId), s.noCtrl,
                  s.basMRP, s.basQty, s.basRate, ids.salCntDetId});
    tx.commit();
    return ids;
}

// The customer's other lines are not renumbered.
void DelCntItem(db::Connection& work, qint64 salCntDetId)
{
    db::Transaction tx(work);
    work.execute(QStringLiteral("Delete from SalCntDet where SalCntDetId = ?"), {salCntDetId});
    tx.commit();
}

// The condition on Billed = '2' is the guard against billing twice: a second call matches no row
// and returns false without touching the stored amount. No transaction is opened here, so the
// caller's commit or rollback decides the mark together with the bill.
bool MarkBilled(db::Connection& cn, bool attached, qint64 salCntId, double billAmt)
{
    const QString table = attached ? kWorkAlias + QStringLiteral(".SalCnt") : QStringLiteral("SalCnt");
    return cn.execute(QStringLiteral("Update ") + table
                          + QStringLiteral(" set BillAmt = ?, Billed = '1' where SalCntId = ? and Billed = '2'"),
                      {billAmt, salCntId})
           > 0;
}

// BasQty is summed, not Qty, because only first-unit figures add up across lines. The customers of
// every day count, not just today's. A batch that nobody holds has no entry, which the caller must
// read as 0.
std::map<long, double> HeldByOpenCustomers(db::Connection& work, const std::vector<long>& batchIds,
                                           qint64 exceptDetId)
{
    std::map<long, double> held;
    if (batchIds.empty())
        return held;
    work.forEach(QStringLiteral("Select d.PrdEntId, sum(d.BasQty) from SalCntDet d join SalCnt c on "
                                "c.SalCntId = d.SalCntId where c.Billed = '2' and d.SalCntDetId <> ? and "
                                "d.PrdEntId in (Select value from json_each(?)) group by d.PrdEntId"),
                 {exceptDetId, services::idList(batchIds)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     held[long(r[0].toInt())] = r[1].isNull() ? 0 : r[1].toDouble();
                     return true;
                 });
    return held;
}

// Works in three steps: the staged rows are read into lines, the masters, balances, holds and
// rates are fetched for all of them together, and a last pass fills the cells that depend on
// those.
std::vector<CounterLine> LoadCntItems(db::Connection& work, db::Connection& year, db::Connection& mst,
                                      const CntLoadArgs& a)
{
    // Carries the ids and the first-unit quantity as numbers beside the line's text cells, so the
    // last pass uses the unrounded quantity.
    struct Staged {
        CounterLine line;
        long prdId = 0, batchId = 0;
        double basQty = 0;
    };
    std::vector<Staged> staged;
    // The reader below takes these columns by index, r[0] to r[18], so their order must match it.
    const QString cols = QStringLiteral(
        "Select c.SrNo, c.SalCntId, d.SalCntDetId, d.PrdId, d.UnitId, d.Qty, d.Qty1, d.Rate, d.Disc1Rate, d.Disc1Val, "
        "d.TaxType, d.TaxRate, d.TaxVal, d.BatchNo, d.ExpDate, d.NoCtrl, d.PrdEntId, d.MRPRate, d.BasQty "
        "from SalCnt c join SalCntDet d on d.SalCntId = c.SalCntId where c.Billed = '2' and ");
    const QString order = a.byStagingOrder ? QStringLiteral(" order by c.SrNo, d.SalCntDetId")
                                           : QStringLiteral(" order by c.SrNo");
    // Each form needs its own parameters below: one id for a single customer, two dates for the
    // day.
    const QString sql = a.salCntId > 0 ? cols + QStringLiteral("c.SalCntId = ? and d.PrdId > 0 order by d.SalCntDetId")
                                       : cols + QStringLiteral("c.DocDate >= ? and c.DocDate < ?") + order;
    const db::Params params = a.salCntId > 0 ? db::Params{a.salCntId} : dayRange(a.day);
    work.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        Staged s;
        CounterLine& l = s.line;
        l.set(colSr, QString::number(staged.size() + 1));
        l.putPlain(colCustNo, r[0].toDouble());
        l.set(colSalCntId, QString::number(r[1].toInt()));
        l.set(colSalCntDetId, QString::number(r[2].toInt()));
        s.prdId = long(r[3].toInt());
        l.set(colPrdId, QString::number(s.prdId));
        l.set(colUnitId, QString::number(r[4].toInt()));
        l.putPlain(colQty, r[5].toDouble());
        l.putPlain(colFreeQty, r[6].toDouble());
        l.put2(colRate, r[7].toDouble());
        // The free quantity is left out of the amount.
        l.put2(colAmount, r[7].toDouble() * r[5].toDouble());
        l.put2(colDiscRate, r[8].toDouble());
        l.put2(colDiscVal, r[9].toDouble());
        const QString code = r[10].isNull() ? QString() : r[10].toString().left(1);
        l.set(colTaxCode, code);
        l.set(colTaxType, cntTaxTypeName(int(db::leadingNumber(code))));
        l.put2(colTaxRate, r[11].toDouble());
        l.put2(colTaxVal, r[12].toDouble());
        // A contained tax (code 6) is part of the amount already.
        const double tax = code == QLatin1String("6") ? 0 : r[12].toDouble();
        // For 3 at 20 with discount 6 and tax 2.70 the total is 56.70; with code 6 it is 54.
        l.put2(colTotAmt, r[5].toDouble() * r[7].toDouble() - r[9].toDouble() + tax);
        l.set(colBatchNo, r[13].isNull() ? QString() : r[13].toString());
        l.set(colExpiry, r[14].isNull() ? QString() : expiryText(r[14].toString()));
        l.set(colNoCtrl, r[15].isNull() ? QString() : r[15].toString());
        s.batchId = long(r[16].toInt());
        l.set(colPrdEntId, QString::number(s.batchId));
        l.put2(colMRP, r[17].toDouble());
        s.basQty = r[18].toDouble();
        // Lines without batch control get their zeros now, since the last pass fills these two
        // cells for batch lines alone.
        if (!l.batchControlled()) {
            l.set(colAvlQty, QStringLiteral("0"));
            l.set(colBasRate, QStringLiteral("0"));
        }
        staged.push_back(std::move(s));
        return true;
    });
    if (staged.empty())
        return {};

    // The masters of every line's product and unit: two queries.
    std::vector<long> products, batches;
    std::set<long> seenPrd, seenBatch;
    // The sets drop repeats while the vectors keep the order of first appearance.
    for (const Staged& s : staged) {
        if (seenPrd.insert(s.prdId).second)
            products.push_back(s.prdId);
        if (s.line.batchControlled() && s.batchId > 0 && seenBatch.insert(s.batchId).second)
            batches.push_back(s.batchId);
    }
    struct Prd {
        QString code, name;
    };
    std::map<long, Prd> prd;
    mst.forEach(QStringLiteral("Select PrdId, PrdCode, PrdName from PrdMst where PrdId in (Select value from json_each(?))"),
                {services::idList(products)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    prd[long(r[0].toInt())] = {r[1].isNull() ? QString() : r[1].toString(),
                                               r[2].isNull() ? QString() : r[2].toString()};
                    return true;
                });
    std::map<long, QString> unitNames;
    mst.forEach(QStringLiteral("Select UnitId, UnitSName from UnitMst"), {},
                [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    unitNames[long(r[0].toInt())] = r[1].isNull() ? QString() : r[1].toString();
                    return true;
                });
    const services::units::UnitConverter units(mst, a.companyId, products);

    // The batches: balances in one query, what every open customer holds in one more.
    const services::batches::BatchScope scope{a.companyId, a.yearId, 1, a.locationId, 0};
    std::map<long, double> balance;
    for (const services::batches::BatchBalance& b :
         services::batches::balancesOfBatches(year, mst, scope, batches, a.asOf))
        balance[b.batchId] = b.parts.balance();
    // The exception id 0 leaves no stored line out, so the holds include the very lines being
    // loaded; each one's own share is taken off again further down.
    const std::map<long, double> held = HeldByOpenCustomers(work, batches, 0);
    std::vector<std::pair<long, long>> batchProducts;
    for (const Staged& s : staged)
        if (s.line.batchControlled() && s.batchId > 0)
            batchProducts.emplace_back(s.batchId, s.prdId);
    // Each batch's MRP per first unit as of the day, in one query.
    const std::map<long, double> mrp = services::rates::batchDocRates(
        year, mst, {a.companyId, a.yearId, 1, a.locationId}, batchProducts, a.day, 1);

    std::vector<CounterLine> lines;
    lines.reserve(staged.size());
    for (Staged& s : staged) {
        CounterLine& l = s.line;
        const auto p = prd.find(s.prdId);
        // A product missing from the master leaves code and name unset, and the line is still
        // returned.
        if (p != prd.end()) {
            l.set(colPrdCode, p->second.code);
            l.set(colPrdName, p->second.name);
        }
        const auto u = unitNames.find(long(l.num(colUnitId)));
        l.set(colUnit, u == unitNames.end() ? QString() : u->second);
        if (l.batchControlled()) {
            const auto b = balance.find(s.batchId);
            const auto h = held.find(s.batchId);
            // The line's own hold is not held against it.
            const double others = (h == held.end() ? 0 : h->second) - s.basQty;
            // With a balance of 100, holds of 30 in all and 10 of them this line's, the others
            // hold 20 and 80 is available. The customer's other lines on the same batch count
            // among the others.
            l.put2(colAvlQty, (b == balance.end() ? 0 : b->second) - others);
            const auto m = mrp.find(s.batchId);
            l.put2(colBasRate, m == mrp.end() ? 0 : m->second);
        }
        double perUnit = 1;
        try {
            // Here a unit without a conversion path counts as 1, so the line still loads with its
            // MRP undivided, whereas StagedFromLine lets the exception through.
            perUnit = units.qty(s.prdId, int(l.num(colUnitId)), 0, 1);
        } catch (const services::units::NoConversion&) {
            perUnit = 1;
        }
        // Worked out afresh from the line's MRP, not read from the stored BasMRP: an MRP of 120 on
        // a unit worth 10 gives 12.
        l.put2(colBasMRP, perUnit != 0 ? l.num(colMRP) / perUnit : l.num(colMRP));
        lines.push_back(std::move(l));
    }
    return lines;
}

} // namespace vv::entries::counter
