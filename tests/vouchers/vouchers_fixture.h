/*
 * Seeds a small set of accounts, builds vouchers against them, posts them and reads the resulting
 * tables back as text rows to compare. A test usually fills a voucher with voucher(), posts it
 * with save(), and then checks File1, File2, File3, AgA1 and AgA2 through the dump methods. When a
 * save hands back bill-wise dialogs, onAccount() answers them in place of a user. Accounts go into
 * the master connection, while the dumps read the year connection.
 */
#pragma once
// A company with its year open and the accounts a voucher needs: the cash
// account, two banks, two parties, two expense accounts and a person (a
// personal sub-account) under an expense account.

#include "common/context.h"
#include "services/vouchers/voucherposting.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace vv::test {

class VoucherTest : public OpenCompanyTest {
protected:
    static constexpr qint64 CashAct = 1;
    // These ids are written explicitly as ActId in SetUp, so tests can name an account without
    // looking it up. SetUp inserts no row for CashAct.
    static constexpr qint64 Bank = 40, OtherBank = 41, PartyA = 50, PartyB = 51, Rent = 60, Salaries = 61,
                            Person = 70;
    const QDate day{2024, 6, 10};

    void SetUp() override
    {
        // Has to run first: the lines below dereference the master connection held in the context.
        OpenCompanyTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        // Person is put in this group, whose type PERS sets it apart from the other accounts added
        // here.
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Staff', 'PERS')");
        const struct { qint64 id; const char* name; const char* code; int grp; } acts[] = {
            {Bank, "State Bank", "SB", 3},   {OtherBank, "Canara Bank", "CB", 3}, {PartyA, "Ramesh Stores", "RS", 4},
            {PartyB, "Kiran Medicals", "KM", 4}, {Rent, "Rent", "RN", 9}, {Salaries, "Salaries", "SAL", 9},
            {Person, "Mohan", "MO", 100}};
        for (const auto& a : acts)
            m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) VALUES (?, 1, ?, ?, ?)",
                      {a.id, a.name, a.code, a.grp});
        ctx().gUserId = -1;
    }

    db::Connection& year() { return *ctx().gCnYear; }
    vouchers::Books books()
    {
        vouchers::Books b = vouchers::Books::fromContext();
        // Pinned so that results do not depend on the clock, and two days after `day`, so default
        // vouchers are dated in the past.
        b.today = QDate(2024, 6, 12);
        return b;
    }

    vouchers::Voucher voucher(int kind, qint64 header, std::vector<vouchers::VoucherLine> lines,
                              const QString& pref = "R", qint64 no = 1)
    {
        vouchers::Voucher v;
        v.docId = kind;
        v.docPref = pref;
        v.docNo = no;
        v.docDate = day;
        v.actId = header;
        v.actEffect = "1";
        v.lines = std::move(lines);
        // Sums v.lines because `lines` has been moved from. Lines of 100 and 250 make the voucher
        // amount 350.
        for (const auto& l : v.lines)
            v.amount += l.amount;
        return v;
    }
    vouchers::SaveResult save(vouchers::Voucher& v) { return vouchers::save(books(), v); }

    QStringList headers()
    {
        // Two fixed decimals make an amount read the same whether SQLite stored 70 or 70.0:
        // "70.00". Column order is part of what tests compare.
        return dumpRows(year(), "SELECT File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, LocId, DocDate, "
                                "DocTime, GrpId, ActId, ActEffect, printf('%.2f', DocAmt), DocRmk, ChqNo, ChqDate, "
                                "DrawnBank, LnId, LinkId, UserId, CostId, File1Ext FROM File1 ORDER BY File1Id");
    }
    QStringList lines()
    {
        return dumpRows(year(), "SELECT File2Id, File1Id, GrpId, ActId, ActEffect, printf('%.2f', Amt), ChqNo, ChqDate, "
                                "DrawnBank, DocRmk, File2Ext, ACostId FROM File2 ORDER BY File2Id");
    }
    QStringList personal()
    {
        return dumpRows(year(), "SELECT File3Id, File2Id, File1Id, PersId, ActEffect, printf('%.2f', Amt), ChqNo, "
                                "ChqDate, DrawnBank, File3Ext FROM File3 ORDER BY File3Id");
    }
    QStringList items()
    {
        return dumpRows(year(), "SELECT ActId, DocId, DocPref, DocNo, ActEffect, printf('%.2f', DocAmt) FROM AgA1 "
                                "ORDER BY AgA1Id");
    }
    QStringList adjustments()
    {
        // AgA1Id is shown so that an adjustment can be matched to its AgA1 row.
        return dumpRows(year(), "SELECT AgA1Id, ActId, DocId, DocNo, ActEffect, printf('%.2f', AdjAmt) FROM AgA2 "
                                "ORDER BY AgA2Id");
    }

    // What the dialog stores when the user keeps the whole amount on account.
    void onAccount(const vouchers::SaveResult& r)
    {
        for (const auto& d : r.dialogs) {
            // Each allocation is saved before the next is loaded; a save without dialogs leaves
            // nothing to do.
            billwise::Allocation a = d.mode == billwise::LoadMode::New
                                         ? billwise::loadNew(year(), *ctx().gCnMst, d.doc)
                                         : billwise::loadEdited(year(), *ctx().gCnMst, d.doc);
            billwise::acceptOnAccount(a);
            billwise::save(year(), *ctx().gCnMst, a);
        }
    }
};

} // namespace vv::test
