/*
 * Stores cash paid into or drawn from a bank as one voucher over three tables: File1 holds the
 * bank side, File2 the cash side with the opposite effect, and File4 the notes and coins of a
 * deposit. save tests the voucher, its date and the bank before it opens a transaction or
 * savepoint, so a refusal at that stage leaves nothing to undo. load reads a voucher back together
 * with the bank's name and balance, and remove deletes its rows from all three tables. Totals are
 * compared in whole paise, and errors caught around the database work are passed on through
 * rethrowAsPostingError.
 */
#include "services/vouchers/cashposting.h"

#include "platform/db/connection.h"
#include "platform/db/nextid.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/balances/balances.h"
#include "services/billwise/billwise.h"

namespace vv::vouchers::cash {

namespace {

using billwise::paise;
using billwise::round2;

QString kindText(int docId) { return QString::number(docId); }

// Deposit: the bank is debited and the cash credited; a withdrawal the other way.
QString headerEffect(int docId) { return docId == Withdrawal ? QStringLiteral("2") : QStringLiteral("1"); }
// This must stay the mirror of headerEffect. A deposit of 500 gives the bank row effect 1 and the
// cash row effect 2, both with 500, so debit and credit agree.
QString lineEffect(int docId) { return docId == Withdrawal ? QStringLiteral("1") : QStringLiteral("2"); }

[[noreturn]] void refuse(const QString& text)
{
    throw PostingError(PostingError::Kind::Refused, PostingError::Step::Saving, text);
}

} // namespace

double Denomination::amount() const
{
    // For coins the figure entered is already the money, not a number of pieces.
    if (coins())
        return nos;
    // Text that is not a number converts to 0, and the count is then taken as the amount. So "500"
    // with 4 gives 2000, while "COINS" with 37.5 gives 37.5.
    const double face = note.trimmed().toDouble();
    return face > 0 ? face * nos : nos;
}

qint64 notesPaise(const std::vector<Denomination>& notes)
{
    qint64 sum = 0;
    // Whole paise add up exactly, where doubles may not: 0.1 + 0.2 is not equal to 0.3, but 10 +
    // 20 paise is 30. The match against the voucher amount in check needs this.
    for (const Denomination& d : notes)
        sum = billwise::addPaise(sum, paise(d.amount()));
    return sum;
}

std::optional<Refusal> check(const CashVoucher& v)
{
    if (v.bankActId <= 0)
        return Refusal{QStringLiteral("Enter Account name."), Field::Bank};
    // The cash account on both sides would post nothing.
    if (v.bankActId == CashAccount)
        return Refusal{QStringLiteral("Cash Account can not be selected."), Field::Bank};
    // Figures out of range are refused before their paise are counted.
    if (const QString fault = figureFault(v.amount); !fault.isEmpty())
        return Refusal{QStringLiteral("Amount ") + fault, Field::Amount};
    if (paise(v.amount) <= 0)
        return Refusal{QStringLiteral("Amount can not be zero."), Field::Amount};
    if (v.docId == Deposit) {
        // The count and the product are both tested, since a count within range can still give an
        // amount beyond it. This has to come before notesPaise, which converts the same amounts.
        for (const Denomination& d : v.notes)
            for (const double figure : {d.nos, d.amount()})
                if (const QString fault = figureFault(figure); !fault.isEmpty())
                    return Refusal{QStringLiteral("Amount of the notes ") + fault, Field::None};
        // Denominations are optional: a total of 0 is accepted.
        const qint64 total = notesPaise(v.notes);
        // Two notes of 500 and one of 100 make 1100 and match only an amount of 1100. With no
        // notes entered the total is 0 and the amount stands alone.
        if (total != 0 && total != paise(v.amount))
            return Refusal{QStringLiteral("Total Amount is not matching."), Field::Amount};
    } else if (v.chqNo.isEmpty()) {
        // This branch takes every kind but a deposit; save has already refused kinds other than
        // the two before it calls check. The notes of a withdrawal are neither tested nor stored.
        return Refusal{QStringLiteral("Enter Cheque No."), Field::Cheque};
    }
    // Only a new voucher is tested, because a stored one keeps the number it has in File1,
    // whatever docNo holds.
    if (v.file1Id == 0 && v.docNo > kLargestVoucherNo)
        return Refusal{QStringLiteral("Voucher number is too large."), Field::None};
    return std::nullopt;
}

CashSaveResult save(const Books& b, CashVoucher& v)
{
    if (v.docId != Deposit && v.docId != Withdrawal)
        refuse(QStringLiteral("This is not a voucher kind."));
    if (const std::optional<Refusal> r = check(v))
        refuse(r->message);

    if (!b.finYear.holds(v.docDate))
        refuse(QStringLiteral("Date is out of financial year"));
    refuseLocked(b, v.docDate, PostingError::Step::Saving);
    // The bank's group is copied into the File1 row, so it is read first; the same read shows that
    // the account exists.
    const db::Recordset grp =
        b.mst.query(QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {v.bankActId});
    if (grp.empty())
        refuse(QStringLiteral("Bank not found in the master."));
    const qint64 grpId = grp[0].toInt();
    const bool isNew = v.file1Id == 0;
    const QString kind = kindText(v.docId);
    // A cheque number left in a deposit is not stored.
    const QString chqNo = v.docId == Withdrawal ? v.chqNo : QString();

    CashSaveResult result;
    qint64 id = v.file1Id;
    qint64 docNo = v.docNo;
    // Inside a transaction the caller holds, the save is a savepoint of it.
    std::optional<db::Transaction> t;
    // At most one of the two guards is filled. They are declared outside the try so that the catch
    // block can end them and the commit can follow it.
    std::optional<db::Savepoint> sp;
    try {
        if (b.year.inTransaction())
            sp.emplace(b.year, QStringLiteral("cash_save"));
        else
            t.emplace(b.year);
        if (isNew) {
            id = db::nextId(b.year, QStringLiteral("File1"), QStringLiteral("File1Id"));
            // A number taken meanwhile is replaced by the next one, without a word.
            if (findByNumber(b, v.docId, v.docPref, v.docNo) > 0) {
                docNo = nextNumber(b, v.docId, v.docPref);
                // The caller learns of the change from this flag and from the new docNo.
                result.renumbered = true;
            }
            b.year.execute(
                QStringLiteral("Insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, "
                               "LocId, CostId, DocDate, DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, "
                               "ChqDate, DrawnBank, LnId, LinkId, UserId, File1Ext) values (?, ?, ?, ?, ?, ?, ?, 0, "
                               "?, ?, ?, '00:00', ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, '')"),
                {id, kind, v.docPref, docNo, b.companyId, b.yearId, b.sttsId, b.locId, v.costId, v.docDate, grpId,
                 v.bankActId, headerEffect(v.docId), round2(v.amount), v.docRmk, chqNo, b.today, b.userId});
        } else {
            const db::Recordset old =
                b.year.query(QStringLiteral("Select DocNo, DocDate from File1 where File1Id = ?"), {v.file1Id});
            // The voucher may have been deleted since it was loaded. The separate kind Deleted
            // lets the caller tell this from a refused entry.
            if (old.empty())
                throw PostingError(PostingError::Kind::Deleted, PostingError::Step::Saving,
                                   QStringLiteral("The voucher no longer exists."));
            // The new date was tested before the transaction; the stored date is tested as well,
            // so that a voucher cannot be moved out of a locked period by changing its date.
            refuseLocked(b, old[1].toDate(), PostingError::Step::Saving);
            // The stored number wins over the one in v. The update below leaves DocId, DocPref and
            // DocNo alone, so an edit changes neither the kind nor the number of a voucher.
            docNo = old[0].toInt();
            b.year.execute(
                QStringLiteral("Update File1 set NewId = ?, OldId = ?, SttsId = ?, SManId = 0, LocId = ?, "
                               "CostId = ?, DocDate = ?, DocTime = '00:00', GrpId = ?, ActId = ?, ActEffect = ?, "
                               "DocAmt = ?, DocRmk = ?, ChqNo = ?, ChqDate = ?, DrawnBank = 0, LnId = 0, "
                               "LinkId = 0, UserId = ?, File1Ext = '' where File1Id = ?"),
                {b.companyId, b.yearId, b.sttsId, b.locId, v.costId, v.docDate, grpId, v.bankActId,
                 headerEffect(v.docId), round2(v.amount), v.docRmk, chqNo, b.today, b.userId, id});
        }

        // The cash line is replaced rather than updated, so new and edited vouchers share one path
        // and each ends with a single File2 row. That row gets a new File2Id at every save.
        b.year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {id});
        // Amount and date are the same values as in the File1 row; the two must change together or
        // the sides differ. Without a line cost centre ACostId is stored as Null, not 0.
        b.year.execute(QStringLiteral("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, DocRmk, "
                                      "ChqNo, ChqDate, DrawnBank, File2Ext, ACostId) values (?, ?, ?, ?, ?, ?, '', '', "
                                      "?, 0, '', ?)"),
                       {db::nextId(b.year, QStringLiteral("File2"), QStringLiteral("File2Id")), id, CashGroup,
                        CashAccount, lineEffect(v.docId), round2(v.amount), b.today,
                        v.lineCostId ? db::Value(*v.lineCostId) : db::Value()});

        if (v.docId == Deposit) {
            b.year.execute(QStringLiteral("Delete from File4 where File1Id = ?"), {id});
            // The next id is read once and counted up in add, so three rows starting at 41 get 41,
            // 42 and 43.
            qint64 f4 = db::nextId(b.year, QStringLiteral("File4"), QStringLiteral("File4Id"));
            auto add = [&](const QString& note, double nos) {
                b.year.execute(QStringLiteral("Insert into File4 (File4Id, File1Id, Note, Nos) values (?, ?, ?, ?)"),
                               {f4++, id, note, nos});
            };
            if (notesPaise(v.notes) == 0) {
                // Every deposit keeps at least one row: the coins row with nothing.
                add(QStringLiteral("-1"), 0.0);
            } else {
                // Lines without a count are left out. Coins are stored under "-1" whichever way
                // they were marked, other notes under their trimmed text. A coins figure is money
                // and is rounded to two decimals; a count of notes is stored as given.
                for (const Denomination& d : v.notes)
                    if (d.nos > 0)
                        add(d.coins() || d.note.trimmed().toUpper() == QLatin1String("COINS")
                                ? QStringLiteral("-1")
                                : d.note.trimmed(),
                            d.coins() ? round2(d.nos) : d.nos);
            }
        }
        // This ends only the savepoint. The rows become final when the caller commits the
        // surrounding transaction, and are lost if it rolls back.
        if (sp)
            sp->commit();
    } catch (...) {
        // The open guard is ended before the error is passed on, so the caller does not handle it
        // with this save's transaction still open.
        sp.reset();
        t.reset();
        rethrowAsPostingError(PostingError::Step::Saving);
    }
    // An own transaction is committed outside the try, so a failure of the commit itself is left
    // to commitSave and not reported by the handler above.
    if (t)
        commitSave(t);
    // v is changed only after the writes have succeeded. A new voucher whose save failed still has
    // file1Id 0, and a second attempt inserts it instead of updating a row that is not there.
    v.file1Id = id;
    v.docNo = docNo;
    result.file1Id = id;
    result.docNo = docNo;
    return result;
}

void remove(const Books& b, qint64 file1Id)
{
    std::optional<db::Transaction> t;
    try {
        t.emplace(b.year);
        const db::Recordset stored =
            b.year.query(QStringLiteral("Select DocDate from File1 where File1Id = ?"), {file1Id});
        if (stored.empty())
            throw PostingError(PostingError::Kind::Deleted, PostingError::Step::Deleting,
                               QStringLiteral("The voucher no longer exists."));
        // The lock is tested on the stored date, read inside the same transaction as the deletes,
        // not on a date held by the caller.
        refuseLocked(b, stored[0].toDate(), PostingError::Step::Deleting);
        // The rows that refer to the voucher go first and the File1 row last; the single
        // transaction keeps a failure halfway from leaving a voucher without its lines.
        b.year.execute(QStringLiteral("Delete from File4 where File1Id = ?"), {file1Id});
        b.year.execute(QStringLiteral("Delete from File2 where File1Id = ?"), {file1Id});
        b.year.execute(QStringLiteral("Delete from File1 where File1Id = ?"), {file1Id});
        t->commit();
    } catch (...) {
        t.reset();
        rethrowAsPostingError(PostingError::Step::Deleting);
    }
}

std::optional<ShownCash> load(const Books& b, qint64 file1Id, qint64 selectedCostId)
{
    try {
        const db::Recordset rs = b.year.query(QStringLiteral("Select DocId, DocPref, DocNo, DocDate, ActId, GrpId, "
                                                             "DocAmt, DocRmk, ChqNo, CostId from File1 "
                                                             "where File1Id = ?"),
                                              {file1Id});
        // A missing voucher is an empty result here, not an error as in save and remove.
        if (rs.empty())
            return std::nullopt;
        ShownCash s;
        CashVoucher& v = s.v;
        v.file1Id = file1Id;
        v.docId = int(rs[0].toInt());
        v.docPref = rs[1].toString();
        v.docNo = rs[2].toInt();
        v.docDate = rs[3].toDate();
        v.bankActId = rs[4].toInt();
        s.grpId = rs[5].toInt();
        v.amount = rs[6].toDouble();
        v.docRmk = rs[7].toString();
        v.chqNo = rs[8].toString();
        v.costId = rs[9].toInt();
        // save numbers the rows upwards, so File4Id order is the order of entry. A deposit saved
        // without notes comes back with one "-1" row of 0, which again totals 0 in check.
        b.year.forEach(QStringLiteral("Select Note, Nos from File4 where File1Id = ? order by File4Id"), {file1Id},
                       [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                           v.notes.push_back({r[0].toString().trimmed(), r[1].toDouble()});
                           return true;
                       });
        const db::Recordset act = b.mst.query(
            QStringLiteral("Select ActUsrCode1, ActName from ActMst where ActId = ?"), {v.bankActId});
        // If the account is no longer in the master, code and name stay empty and the voucher is
        // still shown.
        if (!act.empty()) {
            s.bankCode = act[0].toString();
            s.bankName = act[1].toString();
        }
        // The voucher's own cost centre comes first: with 7 stored and 3 selected the balance is
        // for 7, with 0 stored it is for 3.
        const qint64 cost = v.costId > 0 ? v.costId : selectedCostId;
        const auto bal = balances::accountBalances(b.year, {v.bankActId}, v.docDate, QStringLiteral("CL"),
                                                   b.companyId, b.yearId, int(cost));
        const auto it = bal.find(v.bankActId);
        // An account absent from the balances is shown with 0.
        s.balance = it == bal.end() ? 0.0 : it->second;
        return s;
    } catch (...) {
        rethrowAsPostingError(PostingError::Step::Loading);
    }
}

std::vector<int> noteList(db::Connection& mst)
{
    std::vector<int> out;
    // The statement already sorts from the highest note down, and the rows are added as they come.
    mst.forEach(QStringLiteral("Select Note from NoteMst order by Note desc"), {},
                [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                    out.push_back(int(r[0].toInt()));
                    return true;
                });
    return out;
}

} // namespace vv::vouchers::cash
