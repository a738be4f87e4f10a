/*
 * Puts a fixed set of accounts and cost centres into the master file and gives the cash voucher
 * tests short ways to reach the year file, the books and a stored voucher. SetUp runs the base
 * fixture first, because the connections it writes through are taken from the context after that.
 * A test can then post through stored() and read the rows back through year().
 */
#pragma once
// A company with its year open, two cost centres, two banks, a second cash
// account and a party, for the cash deposit, the withdrawal and the
// renumbering.

#include "common/context.h"
#include "common/passwords.h"
#include "services/vouchers/cashposting.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace vv::test {

class CashTest : public OpenCompanyTest {
protected:
    static constexpr qint64 CashAct = 1;
    static constexpr qint64 Bank = 40, OtherBank = 41, PettyCash = 42, PartyA = 50, Rent = 60;
    // Lies inside the financial year, 1 April 2024 to 31 March 2025; the service refuses dates
    // after it.
    const QDate day{2024, 6, 10};

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        const struct { qint64 id; const char* name; const char* code; int grp; } acts[] = {
            {Bank, "State Bank", "SB", 3}, {OtherBank, "Canara Bank", "CB", 3}, {PettyCash, "Petty Cash", "PC", 2},
            {PartyA, "Ramesh Stores", "RS", 4}, {Rent, "Rent", "RN", 9}};
        for (const auto& a : acts)
            m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) VALUES (?, 1, ?, ?, ?)",
                      {a.id, a.name, a.code, a.grp});
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'WEST')");
        ctx().gUserId = -1;
        // Only the hash is stored, so password() must script this same plain text for the two to
        // match.
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("Sesame")});
    }

    db::Connection& year() { return *ctx().gCnYear; }
    vouchers::Books books() { return vouchers::Books::fromContext(); }
    void password() { scripted().expectInput("Password for edit / delete?", QString("Sesame")); }

    // A stored deposit or withdrawal through the service.
    qint64 stored(int kind, const QString& pref, qint64 no, double amount, qint64 cost = 1, QDate date = {},
                  std::vector<vouchers::cash::Denomination> notes = {})
    {
        vouchers::cash::CashVoucher v;
        v.docId = kind;
        v.docPref = pref;
        v.docNo = no;
        // A default QDate is invalid, so a caller that leaves the date out gets day.
        v.docDate = date.isValid() ? date : day;
        v.bankActId = Bank;
        v.amount = amount;
        // A deposit gets an empty cheque number.
        v.chqNo = kind == vouchers::cash::Withdrawal ? "C1" : "";
        v.costId = cost;
        v.notes = std::move(notes);
        return vouchers::cash::save(books(), v).file1Id;
    }
    QString today() const { return QDate::currentDate().toString(Qt::ISODate); }
};

} // namespace vv::test
