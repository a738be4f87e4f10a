/*
 * Takes a counter bill from grid lines to stored document in three steps: ValidateCntBill checks
 * the lines and totals, CntBillDoc maps them to the shared item document, and SaveCntBill writes
 * that document and marks the customer billed. SaveCntBill does not repeat the checks, so the
 * caller must run them first. Bill and billed mark share one transaction, so neither is stored
 * without the other. The patient record is updated afterwards, and a failure there is reported
 * separately while the bill stays saved.
 */
#include "entries/counter/countersave.h"

#include "common/libnum.h"
#include "entries/counter/counterstage.h"
#include "platform/db/transaction.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <QLocale>
#include <cmath>
#include <map>
#include <set>

namespace vv::entries::counter {

namespace {

double round2(double v) { return RoundNum(v, 2); }

CntBillCheck refuse(int row, const QString& message, const QString& title, bool errorIcon = false)
{
    return {false, row, message, title, errorIcon};
}

// Text that does not parse as an expiry is kept as typed. The C locale keeps month names in
// English whatever the machine's language.
QString expiryCell(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    const QDate d = services::batches::parseExpiry(text);
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")) : text;
}

QString savingText(const QString& description) { return QStringLiteral("(Saving) ") + description; }

} // namespace

// Stops at the first refusal. Its row is counted from 1 in the order of the lines; 0 means the
// bill as a whole.
CntBillCheck ValidateCntBill(db::Connection& year, db::Connection& mst, const std::vector<CounterLine>& lines,
                             const CntBillHeader& h, const QDate& yearEnd)
{
    if (lines.empty())
        return refuse(0, QStringLiteral("Please select at least one product."), QStringLiteral("Validation message"));

    // Every batch line's balance and product units, read once.
    std::vector<long> batches, products;
    // The sets drop repeats, as insert() reports true only for a new id, while the vectors keep
    // the ids in line order for the reads below.
    std::set<long> seenB, seenP;
    for (const CounterLine& l : lines)
        if (l.batchControlled()) {
            if (seenB.insert(long(l.num(colPrdEntId))).second)
                batches.push_back(long(l.num(colPrdEntId)));
            if (seenP.insert(long(l.num(colPrdId))).second)
                products.push_back(long(l.num(colPrdId)));
        }
    std::map<long, double> balance;
    if (!batches.empty()) {
        const services::batches::BatchScope scope{h.companyId, h.yearId, 1, h.locationId, 0};
        for (const auto& b : services::batches::balancesOfBatches(year, mst, scope, batches, yearEnd))
            balance[b.batchId] = b.parts.balance();
    }
    const services::units::UnitConverter units(mst, h.companyId, products);

    const QString title = QStringLiteral("Validation Message");
    for (size_t i = 0; i < lines.size(); ++i) {
        const CounterLine& l = lines[i];
        const int row = int(i) + 1;
        if (l.num(colTotAmt) <= 0)
            return refuse(row, QStringLiteral("Total Amount can not be zero."), title);
        if (!l.batchControlled())
            continue;
        const long batch = long(l.num(colPrdEntId));
        // A batch may stand on one line only, because the balance check below looks at each line
        // alone: two lines of 6 would both pass against a balance of 10. Lines are matched by
        // colPrdEntId, not by batch text.
        for (size_t j = 0; j < lines.size(); ++j)
            if (j != i && lines[j].batchControlled() && long(lines[j].num(colPrdEntId)) == batch)
                return refuse(row, QStringLiteral("Product with same Batch no & Expiry date."), title);
        // The bill issues the quantity and the free quantity both.
        const double issue = l.num(colQty) + l.num(colFreeQty);
        double needed = issue;
        try {
            needed = units.qty(long(l.num(colPrdId)), int(l.num(colUnitId)), 0, issue);
        } catch (const services::units::NoConversion&) {
            needed = issue;
        }
        // A batch missing from the balances counts as 0 available, so an issue of 0.01 or more
        // from it is refused.
        const auto b = balance.find(batch);
        const double available = b == balance.end() ? 0 : b->second;
        if (round2(available) < round2(needed))
            return refuse(row, QStringLiteral("Product Quantity is more than balance quantity"),
                          QStringLiteral("Message"), true);
    }
    if (h.gross <= 0)
        return refuse(0, QStringLiteral("The gross value of voucher is zero."), QStringLiteral("Validation message"));
    // Compared in whole hundredths, so a trace such as -0.004 rounds to 0 and gets the zero
    // message below, while -0.01 is called negative.
    if (std::llround(h.net * 100) < 0)
        return refuse(0, QStringLiteral("The net value is negative."), QStringLiteral("Validation message"));
    if (h.net <= 0)
        return refuse(0, QStringLiteral("The net value is zero."), QStringLiteral("Validation message"));
    return {};
}

itemdocs::ItemDoc CntBillDoc(const std::vector<CounterLine>& lines, const CntBillHeader& h)
{
    itemdocs::ItemDoc d;
    d.DocPref = QString();
    d.DocNo = 0;  // the series' next number, read as the bill is written
    d.NewId = h.companyId;
    d.OldId = h.yearId;
    d.SttsId = h.sttsId;
    d.LocId = h.locationId;
    d.UserId = h.userId;
    d.GdnId = 1;
    d.CostId = 1;
    d.SManId = 0;
    d.DocId = kCounterDocId;
    d.DocDate = h.billDate;
    d.Act1Id = 1;  // cash
    d.CNTId = 1;
    // These dates take today, while DocDate above takes the bill's own date; the two may differ.
    d.DcDate = d.PODate = d.DispDocDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = h.today;
    enum { Disc = 0, Tax = 1, AddOth = 2, LessOth = 3 };
    d.DiscRate = h.footer.rate[Disc];
    d.DiscVal = h.footer.value[Disc];
    d.STaxRate = h.footer.rate[Tax];
    d.STaxVal = h.footer.value[Tax];
    d.AddOthRate = h.footer.rate[AddOth];
    d.AddOthVal = h.footer.value[AddOth];
    d.LessOthRate = h.footer.rate[LessOth];
    d.LessOthVal = h.footer.value[LessOth];
    d.STaxType = QStringLiteral("0");
    // IssTime carries the number in drActId, not a time. VehNo and TPTName below likewise carry
    // the doctor's and patient's names, cut to 20 and 50 characters, so code that reads these
    // bills back must use the same mapping.
    d.IssTime = QString::number(qint64(db::leadingNumber(h.drActId)));
    d.RemvTime = QStringLiteral("00:00");
    d.DocRmk = h.narration;
    d.VehNo = h.drName.left(20);
    d.TPTName = h.patName.left(50);
    d.UpStk = QStringLiteral("1");
    d.netAmount = h.net;
    for (const CounterLine& l : lines) {
        itemdocs::ItemLine w;
        w.SrNo = int(l.num(colSr));
        w.PrdId = qint64(l.num(colPrdId));
        w.Qty = l.num(colQty);
        w.Qty1 = l.num(colFreeQty);
        w.UnitId = int(l.num(colUnitId));
        w.Rate = l.num(colRate);
        w.Disc1Rate = l.num(colDiscRate);
        w.Disc1Val = l.num(colDiscVal);
        // The line's tax percent and value travel in ExRate and ExPUnit, and its batch number and
        // expiry in RgEntNo and RgPgNo.
        w.ExRate = l.num(colTaxRate);
        w.ExPUnit = l.num(colTaxVal);
        w.RgEntNo = l.cell[colBatchNo];
        w.RgPgNo = expiryCell(l.cell[colExpiry]);
        w.PrdExt5 = l.cell[colTaxCode].trimmed().left(1);
        w.MRPRate = l.num(colMRP);
        w.PGdnId = 1;
        w.batchCtrl = l.batchControlled();
        // A line without batch control stores 0 even if its cell still holds an id.
        w.PrdEntId = w.batchCtrl ? qint64(l.num(colPrdEntId)) : 0;
        d.lines.push_back(w);
    }
    return d;
}

CntSaveOutcome SaveCntBill(db::Connection& year, db::Connection& mst, const QString& workPath,
                           const itemdocs::ItemDoc& bill, qint64 salCntId, qint64 patInfoId)
{
    CntSaveOutcome out;
    try {
        // Declared ahead of the transaction, so on every way out of the block the transaction
        // object is destroyed first and the attachment after it.
        const db::Attachment work(year, workPath, kWorkAlias);
        // The work file commits with the year file: the same durable journal.
        const db::Recordset mode = year.query(QStringLiteral("PRAGMA ") + kWorkAlias
                                              + QStringLiteral(".journal_mode=PERSIST"));
        if (mode.empty() || mode.field(0, 0).toString().compare(QLatin1String("persist"), Qt::CaseInsensitive) != 0)
            throw db::Error(db::Error::Kind::Other, 1,
                            QStringLiteral("The work file could not be set up for saving."));
        year.execute(QStringLiteral("PRAGMA ") + kWorkAlias + QStringLiteral(".synchronous=FULL"));

        db::Transaction tx(year);
        itemdocs::ItemDocWriter writer(year, mst);
        out.result = writer.save(bill, itemdocs::counterProfile());
        if (!out.result.ok())
            return out;  // rolled back: nothing of the bill, the customer open
        // The bill is already written at this point but not committed; returning here undoes it.
        // The result is overwritten because the writer had just reported success.
        if (!MarkBilled(year, true, salCntId, bill.netAmount)) {
            out.customerGone = true;
            out.result.status = itemdocs::SaveResult::Status::Deleted;
            out.result.message = itemdocs::kGoneText;
            out.result.title.clear();
            out.result.icon = itemdocs::SaveResult::Icon::Exclamation;
            return out;
        }
        tx.commit();
    } catch (...) {
        const ErrInfo e = services::describeCurrentError();
        out.result.status = itemdocs::SaveResult::Status::Failed;
        out.result.message = savingText(e.description);
        out.result.title = QStringLiteral("Informative message");
        out.result.icon = itemdocs::SaveResult::Icon::Exclamation;
        return out;
    }

    // The patient record, after the commit and in its own transaction.
    if (patInfoId > 0) {
        // The bill is committed by now, so a failure fills only followUpFailure and leaves the
        // successful result and its SPId untouched.
        try {
            db::Transaction tx(year);
            year.execute(QStringLiteral("Update PatInfo set SPId = ?, BillAmt = ? where PatInfoId = ?"),
                         {out.result.SPId, bill.netAmount, patInfoId});
            tx.commit();
        } catch (...) {
            out.followUpFailure = savingText(services::describeCurrentError().description);
        }
    }
    return out;
}

} // namespace vv::entries::counter
