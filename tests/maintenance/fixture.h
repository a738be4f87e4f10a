/*
 * Opens a company for each test, seeds it, and gives the tests short calls that insert or read
 * rows directly through SQL. SetUp lets the base class open the connections, then puts a checking
 * message service in front of the scripted one, and TearDown undoes this in reverse. The writing
 * helpers bypass the program's own save code, so a test decides exactly what is stored. All the
 * helpers go through the connections held in the global context, which are also the ones the
 * message check looks at.
 */
#pragma once
// Company 1, year 1 (1 April 2024 to 31 March 2025) with a debtor, a
// creditor, a discount and a CST account, the standard bill's options set
// (tax in the footer) and the company rounding to the rupee; helpers that
// write documents, definitions and pattis as stored rows.

#include "app/company.h"
#include "common/context.h"
#include "platform/ui/messages.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>

namespace vv::test {

// Fails the test when a message shows while a write transaction is open on
// the year or masters file, then passes it on to the scripted service.
class NoMessageInTransaction : public ui::MessageService {
public:
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        check(prompt);
        return scripted().msgBox(prompt, buttons, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& def,
                                    bool password) override
    {
        check(prompt);
        return scripted().inputBox(prompt, title, def, password);
    }

private:
    // Uses a non-fatal failure, so the prompt still reaches the scripted service and the test runs
    // on to its end. A connection that is not open is skipped, and the settings connection is
    // checked as well as the year and masters.
    static void check(const QString& prompt)
    {
        for (const auto* cn : {ctx().gCnYear.get(), ctx().gCnMst.get(), ctx().gCnSet.get()})
            if (cn && cn->inTransaction())
                ADD_FAILURE() << "message shown inside a transaction: " << prompt.toStdString();
    }
};

class MaintenanceTest : public OpenCompanyTest {
protected:
    // Ids up to 30 are built-in accounts, which the deletion tests expect to survive. Ids 100 to
    // 103 are the rows SetUp inserts, so the two lists must be changed together.
    enum Account : int { Cash = 1, Sales = 2, Purchase = 3, Rounding = 26, Vat = 27, Tds = 29, Patti = 30,
                         Debtor = 100, Creditor = 101, DiscountAct = 102, CstAct = 103 };

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        // The replaced service is kept so that TearDown can hand it back. This comes after the
        // base SetUp, whose context the rest of this method writes to.
        m_previous = ui::setMessageService(std::make_unique<NoMessageInTransaction>());
        Context& c = ctx();
        // Rounding to the rupee, halves up.
        c.gCnSys->execute("UPDATE NewMst SET NewRes1 = substr(coalesce(NewRes1, '') || '00000', 1, 3) || '62' || "
                          "substr(coalesce(NewRes1, ''), 6) WHERE NewId = 1");
        setOptions("0101100001");
        c.gCnMst->execute("INSERT INTO ActMst (ActId, NewId, LocId, ActName, ActGrpId) VALUES "
                          "(100, 1, 1, 'Ravi Medicals', 4), (101, 1, 1, 'Deccan Pharma', 5), "
                          "(102, 1, 1, 'Discount Allowed', 9), (103, 1, 1, 'CST Payable', 24)");
    }
    void TearDown() override
    {
        ui::setMessageService(std::move(m_previous));
        OpenCompanyTest::TearDown();
    }
    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& set() { return *ctx().gCnSet; }

    // Removes the form's row before inserting the new one, so a test may call this again to
    // replace the options that SetUp stored.
    void setOptions(const QString& ext1)
    {
        set().execute("DELETE FROM FormDef WHERE FormName = 'frmSalBilNew'");
        set().execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES "
                      "((SELECT coalesce(max(FormDefId), 0) + 1 FROM FormDef), 1, 1, 'frmSalBilNew', ?)",
                      {ext1});
    }

    // The defaults describe a complete document dated inside the year, so a test names only the
    // fields it cares about. The default id 1 matches the default spId of Line.
    struct Doc {
        qint64 id = 1;
        int kind = 93;
        const char* pref = "A";
        qint64 no = 1;
        const char* date = "2024-06-10";
        qint64 party = Debtor;
        qint64 own = Sales;
        double discRate = 0, taxRate = 0;
        const char* taxType = "1";
        double addRate = 0, addVal = 0, lessRate = 0;
    };
    void doc(const Doc& d)
    {
        // The group is read from the masters, so it agrees with the party: Debtor gives 4 and
        // Creditor gives 5. The party must exist in ActMst, because the first row is taken
        // unchecked.
        const qint64 grp = mst().query("SELECT ActGrpId FROM ActMst WHERE ActId = ?", {d.party})[0].toInt();
        // Only the rates and addVal come from the caller. The discount, tax and less amounts and
        // the round-up are stored as 0.
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Grp1Id, Act1Id, "
                       "Act2Id, DueDays, DiscRate, DiscVal, STaxRate, STaxVal, STaxType, AddOthRate, AddOthVal, "
                       "LessOthRate, LessOthVal, TOTRate, TOTVal, SurRate, SurVal, RoundUp, UpStk) VALUES "
                       "(?, 1, 1, 1, ?, ?, ?, ?, ?, ?, ?, '30', ?, 0, ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, '1')",
                       {d.id, d.kind, d.pref, d.no, d.date, grp, d.party, d.own, d.discRate, d.taxRate, d.taxType,
                        d.addRate, d.addVal, d.lessRate});
    }
    struct Line {
        qint64 spId = 1;
        double qty = 0, rate = 0, disc1 = 0, disc3 = 0;
        const char* type = "0";
        double exRate = 0, addOn = 0;
    };
    // The new id also serves as SrNo, so numbering runs across all documents: after two lines on
    // one bill, the first line of the next bill gets 3. An empty table starts at 1.
    qint64 line(const Line& l)
    {
        const qint64 id = year().query("SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet")[0].toInt();
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Rate, Disc1Rate, Disc1Val, Disc3Rate, "
                       "Disc3Val, ExRate, ExPUnit, PrdExt5, AddOnFG) VALUES (?, ?, ?, 1, ?, ?, ?, 0, ?, 0, ?, 0, ?, ?)",
                       {id, l.spId, id, l.qty, l.rate, l.disc1, l.disc3, l.exRate, l.type, l.addOn});
        return id;
    }
    // A definition of the kind from the date: (value type, tax type, account) lines.
    struct DefLine {
        int valType;
        const char* taxType;
        qint64 act;
    };
    // Writes one header and then its lines in the order given, and returns the header's id. An
    // empty list leaves a header with no lines.
    qint64 definition(int kind, const char* date, std::initializer_list<DefLine> lines)
    {
        const qint64 id = set().query("SELECT coalesce(max(TaxSet1Id), 0) + 1 FROM TaxSet1")[0].toInt();
        set().execute("INSERT INTO TaxSet1 (TaxSet1Id, NewId, OldId, TaxDt, DocId) VALUES (?, 1, 1, ?, ?)",
                      {id, date, kind});
        for (const DefLine& l : lines)
            set().execute("INSERT INTO TaxSet2 (TaxSet2Id, TaxSet1Id, ValType, STaxType, ValActId) VALUES "
                          "((SELECT coalesce(max(TaxSet2Id), 0) + 1 FROM TaxSet2), ?, ?, ?, ?)",
                          {id, l.valType, l.taxType, l.act});
        return id;
    }

    QStringList voucherRows()
    {
        // Amounts are formatted in SQL to two decimals, so 1000 compares as the text 1000.00 and
        // not as a floating-point value.
        return dumpRows(year(), "SELECT File1Id, DocId, DocPref, DocNo, ActId, ActEffect, printf('%.2f', DocAmt) "
                                "FROM File1 ORDER BY File1Id");
    }
    // Lines of every voucher: account, side, amount, tag.
    QStringList lineRows()
    {
        return dumpRows(year(), "SELECT File1Id, GrpId, ActId, ActEffect, printf('%.2f', Amt), ChqNo FROM File2 "
                                "ORDER BY File1Id, File2Id");
    }

private:
    std::unique_ptr<ui::MessageService> m_previous;
};

} // namespace vv::test
