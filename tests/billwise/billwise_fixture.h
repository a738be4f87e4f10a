/*
 * Seeds a company's master file with a party group and a cash group and their accounts, then lets
 * tests write open items (AgA1) and adjustments against them (AgA2) straight into the year file.
 * The writing helpers take ids chosen by the test, and the reading helpers return rows in the
 * order of those ids, so expected lists can be written down exactly. Documents built by doc() are
 * only values in memory. All rows use company, year and location 1.
 */
#pragma once
// A company with its year open (made through the program's own code), two
// party accounts, a cash account, and small helpers that put open items and
// adjustments into the year file.

#include "common/context.h"
#include "services/billwise/billwise.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <QString>
#include <gtest/gtest.h>

namespace vv::test {

class BillwiseTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Party = 10;   // "Ramesh Stores", code "RS"
    static constexpr qint64 Other = 11;   // "Kiran Medicals", code "KM"
    static constexpr qint64 Cash = 12;    // "Cash", code "CA", not a party
    // Must stay equal to the group id in SetUp and to the literal 100 in the SQL of item() and
    // adj().
    static constexpr int PartyGroup = 100;

    void SetUp() override
    {
        // Opens the company first; the connections used below come from its context.
        OpenCompanyTest::SetUp();
        db::Connection& mst = *ctx().gCnMst;
        // The group type is what sets the two parties apart from the cash account: PRTY here, CASH
        // for group 101.
        mst.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        mst.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (101, 1, 'Cash', 'CASH')");
        mst.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES (10, 1, 'Ramesh Stores', 100, 'RS')");
        mst.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES (11, 1, 'Kiran Medicals', 100, 'KM')");
        mst.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES (12, 1, 'Cash', 101, 'CA')");
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }

    // An open item; returns its id.
    qint64 item(qint64 id, int docId, const QString& pref, qint64 no, const QDate& date, const QString& effect,
                double amount, qint64 act = Party, qint64 file1Id = 0)
    {
        // The due date falls 30 days after the document, so an item of 1 April 2024 is due on 1
        // May. GrpId is always 100, whichever account is passed.
        year().execute("INSERT INTO AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                       "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                       "VALUES (?, 1, 1, 1, ?, ?, ?, ?, ?, ?, 100, ?, ?, ?, '', '')",
                       {id, docId, pref, no, date, date.addDays(30), file1Id, act, effect, amount});
        // Hands back the id it was given, so a call can be used directly as the itemId of adj().
        return id;
    }
    // An adjustment of item `itemId` by a document.
    qint64 adj(qint64 id, qint64 itemId, int docId, const QString& pref, qint64 no, const QDate& date,
               const QString& effect, double docAmt, double adjAmt, qint64 act = Party, qint64 file1Id = 0)
    {
        // Due 15 days after its date, not 30 as for an item. docAmt is the whole amount of the
        // adjusting document and adjAmt the part set against this item.
        year().execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                       "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, AdjAmt, AgA2Ext) "
                       "VALUES (?, ?, 1, 1, 1, ?, ?, ?, ?, ?, ?, 100, ?, ?, ?, ?, '')",
                       {id, itemId, docId, pref, no, date, date.addDays(15), file1Id, act, effect, docAmt, adjAmt});
        return id;
    }

    // A document of the party: kind, prefix, number, own direction, amount.
    static billwise::DocIdentity doc(int docId, const QString& pref, qint64 no, const QString& own, double amount,
                                     qint64 act = Party)
    {
        billwise::DocIdentity d;
        d.companyId = 1;
        d.yearId = 1;
        d.locId = 1;
        d.docId = docId;
        d.docPref = pref;
        d.docNo = no;
        d.docDate = QDate(2024, 6, 1);
        d.dueDate = QDate(2024, 7, 1);
        // Differs from the default 0 of item() and adj(); a test whose rows should carry this
        // document's File1Id has to pass 77 to them.
        d.file1Id = 77;
        d.actId = act;
        d.ownEffect = own;
        // Derived from own, so the two sides are opposite in every document built here.
        d.listEffect = billwise::otherEffect(own);
        d.amount = amount;
        return d;
    }

    // Amounts are printed with two decimals, so 100 reads 100.00 and the strings compare exactly.
    QStringList items(qint64 act = Party)
    {
        return dumpRows(year(), QStringLiteral("SELECT DocId, DocPref, DocNo, ActEffect, printf('%.2f', DocAmt) "
                                               "FROM AgA1 WHERE ActId = %1 ORDER BY AgA1Id").arg(act));
    }
    QStringList adjustments(qint64 act = Party)
    {
        return dumpRows(year(), QStringLiteral("SELECT AgA1Id, DocId, DocPref, DocNo, ActEffect, "
                                               "printf('%.2f', AdjAmt) FROM AgA2 WHERE ActId = %1 ORDER BY AgA2Id")
                                    .arg(act));
    }
    // What is left of an item: 1000 with adjustments of 300 and 200 gives 500. Without adjustments
    // the sum is null and coalesce makes it 0, leaving the full amount. The item must exist, as
    // the outer query reads its row.
    double outstanding(qint64 itemId)
    {
        return year().query("SELECT DocAmt - coalesce((SELECT sum(AdjAmt) FROM AgA2 WHERE AgA1Id = ?), 0) "
                            "FROM AgA1 WHERE AgA1Id = ?",
                            {itemId, itemId})[0]
            .toDouble();
    }
};

} // namespace vv::test
