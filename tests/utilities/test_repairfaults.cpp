// Each check of Update Database is one unit of work: a failure partway
// through it, or another workstation holding the file, leaves every row of
// the check as it was, with the check's message; once the cause is gone the
// same check repairs all of it.

#include "common/context.h"
#include "platform/db/transaction.h"
#include "support/program_folder.h"
#include "utilities/bwrepair.h"
#include "utilities/repairs.h"

#include <functional>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::dumpRows;

namespace {

class RepairFaultTest : public vv::test::OpenCompanyTest {
public:  // the cases of the table below plant their rows through these
    db::Connection& year() const { return *ctx().gCnYear; }
    db::Connection& mst() const { return *ctx().gCnMst; }
    void exec(const char* sql, const db::Params& p = {}) const { year().execute(QString::fromUtf8(sql), p); }
    utilities::BwScope scope() const { return {ctx().gNewId, ctx().gYearId, 1, QDate(2024, 4, 1), QDate(2025, 3, 31)}; }

    // Document `id` without lines, with its voucher, stock entry, movement row and links.
    void emptyDocument(int id) const
    {
        exec("Insert into SP (SPId, NewId, OldId, DocId, DocDate) values (?, ?, ?, 93, '2024-05-05')",
             {id, ctx().gNewId, ctx().gYearId});
        exec("Insert into File1 (File1Id, DocId) values (?, '93')", {id});
        exec("Insert into File2 (File1Id, ActId, Amt) values (?, 9, 100), (?, 2, 100)", {id, id});
        exec("Insert into SF1 (SF1Id, DocId) values (?, 93)", {id});
        exec("Insert into SF2 (SF1Id, PrdId, Qty) values (?, 5, 1)", {id});
        exec("Insert into PrdEntDet (SpId, DocId) values (?, 93)", {id});
        exec("Insert into MdlsDefM (MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (20, ?, 1, ?), (20, ?, 2, ?)",
             {id, id, id, id});
    }
    void item(int id, int kind, int no, int party, double amt, const char* date = "2024-05-05", int file1Id = 0) const
    {
        exec("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, "
             "ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) values (?, ?, ?, 1, ?, '', ?, ?, ?, ?, 4, ?, '1', ?, '', '')",
             {id, ctx().gNewId, ctx().gYearId, kind, no, date, date, file1Id, party, amt});
    }
    void adj(int id, int itemId, int kind, int no, int party, double docAmt, double adjAmt, int file1Id = 0) const
    {
        exec("Insert into AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, "
             "ActId, GrpId, ActEffect, DocAmt, AdjAmt, AgA2Ext) "
             "values (?, ?, ?, ?, 1, ?, '', ?, '2024-06-01', '2024-06-01', ?, ?, 4, '2', ?, ?, '')",
             {id, itemId, ctx().gNewId, ctx().gYearId, kind, no, file1Id, party, docAmt, adjAmt});
    }
    // A receipt voucher with one line of the party.
    void receipt(int file1Id, int no, int party, double amt) const
    {
        exec("Insert into File1 (File1Id, NewId, OldId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, DocAmt) "
             "values (?, ?, ?, '67', '', ?, '2024-06-01', 1, '1', ?)",
             {file1Id, ctx().gNewId, ctx().gYearId, no, amt});
        exec("Insert into File2 (File1Id, GrpId, ActId, ActEffect, Amt) values (?, 4, ?, '2', ?)", {file1Id, party, amt});
    }
    // A sales-return voucher of two parties' lines.
    void salesReturn(int file1Id, int no) const
    {
        exec("Insert into File1 (File1Id, NewId, OldId, DocId, DocPref, DocNo, DocDate, ActId, ActEffect, DocAmt) "
             "values (?, ?, ?, '90', 'R', ?, '2024-06-01', 1, '1', 1500)",
             {file1Id, ctx().gNewId, ctx().gYearId, no});
        exec("Insert into File2 (File1Id, GrpId, ActId, ActEffect, Amt) values (?, 4, 9, '2', 1000), (?, 4, 10, '2', 500)",
             {file1Id, file1Id});
    }

    QStringList snapshot() const
    {
        QStringList out;
        for (const char* t : {"SP", "File1", "File2", "SF1", "SF2", "PrdEntDet", "MdlsDefM", "AgA1", "AgA2"})
            out << QString::fromLatin1(t) << dumpRows(year(), QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(t)));
        for (const char* t : {"ActGrpMst", "ActMst"})
            out << QString::fromLatin1(t) << dumpRows(mst(), QStringLiteral("Select * from %1 order by 1").arg(QLatin1String(t)));
        return out;
    }
    QStringList rows(const char* sql) const { return dumpRows(year(), QString::fromUtf8(sql)); }
};

// One check with rows to repair, a trigger that refuses its last write, and
// what the check does once the trigger is gone.
struct FaultCase {
    const char* name;
    std::function<void(RepairFaultTest&)> plant;
    const char* trigger;  // on the year file, or on the masters file when `onMasters`
    bool onMasters;       // the trigger and the repaired rows are the masters file's
    std::function<QStringList(RepairFaultTest&)> run;
    const char* label;    // the check's text at the head of its message
    const char* repaired; // a query whose rows show the repair
    QStringList expected; // its rows after the repair
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class CheckFaultTest : public RepairFaultTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CheckFaultTest, AFailurePartwayLeavesEveryRowOfTheCheckAsItWas)
{
    const FaultCase& c = GetParam();
    c.plant(*this);
    const QStringList before = snapshot();
    db::Connection& target = c.onMasters ? mst() : year();
    target.execute(QString::fromUtf8(c.trigger));

    const QStringList failures = c.run(*this);
    ASSERT_EQ(failures.size(), 1) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("(%1) ").arg(QLatin1String(c.label)))) << failures[0].toStdString();
    EXPECT_TRUE(failures[0].contains("refused partway")) << failures[0].toStdString();
    EXPECT_EQ(snapshot().join('\n').toStdString(), before.join('\n').toStdString());
    EXPECT_FALSE(year().inTransaction());
    EXPECT_FALSE(mst().inTransaction());

    target.execute("Drop trigger refuse");
    EXPECT_TRUE(c.run(*this).isEmpty());
    EXPECT_EQ(dumpRows(target, QString::fromUtf8(c.repaired)), c.expected);
}

const FaultCase kFaultCases[] = {
    {"EmptyDocuments",
     [](RepairFaultTest& t) {
         t.emptyDocument(1), t.emptyDocument(2), t.emptyDocument(3);
     },
     // The documents themselves go last: by then every engine row is deleted.
     "Create trigger refuse before delete on SP when OLD.SPId = 3 begin select raise(abort, 'refused partway'); end",
     false, [](RepairFaultTest& t) { return utilities::repairEmptyDocs(t.year()); }, "Deleting empty documents",
     "Select (Select Count(*) from SP) || (Select Count(*) from File2) || (Select Count(*) from SF2) "
     "|| (Select Count(*) from PrdEntDet) || (Select Count(*) from MdlsDefM)",
     {"00000"}},
    {"AdjustmentsOfGoneInvoices",
     [](RepairFaultTest& t) {
         t.receipt(60, 1, 9, 500), t.item(1, 67, 1, 9, 500, "2024-06-01", 60);
         // Invoices 5 and 6 were deleted after they adjusted the receipt.
         t.adj(1, 1, 93, 5, 9, 300, 300), t.adj(2, 1, 93, 6, 9, 200, 200);
     },
     "Create trigger refuse before delete on AgA2 when OLD.AgA2Id = 2 begin select raise(abort, 'refused partway'); end",
     false, [](RepairFaultTest& t) { return utilities::checkBillWise(t.year(), t.scope()); }, "Checking step 1 of 12",
     "Select AgA1Id, DocAmt from AgA1 union all Select 'adjustments', Count(*) from AgA2", {"1|500", "adjustments|0"}},
    {"ItemsOfNoKind",
     [](RepairFaultTest& t) {
         t.receipt(60, 1, 9, 300), t.receipt(61, 2, 9, 100);
         t.item(1, 0, 1, 9, 500), t.item(2, 0, 2, 9, 500);
         t.adj(1, 1, 67, 1, 9, 300, 300, 60), t.adj(2, 2, 67, 2, 9, 100, 100, 61);
     },
     // The released items themselves go last.
     "Create trigger refuse before delete on AgA1 when OLD.AgA1Id = 2 begin select raise(abort, 'refused partway'); end",
     false, [](RepairFaultTest& t) { return utilities::checkBillWise(t.year(), t.scope()); }, "Checking step 5 of 12",
     "Select DocId, DocNo, DocAmt from AgA1 order by AgA1Id", {"67|1|300", "67|2|100"}},
    {"MissingLineItems",
     [](RepairFaultTest& t) { t.salesReturn(70, 1), t.salesReturn(71, 2); },
     "Create trigger refuse before insert on AgA1 when NEW.DocNo = 2 and NEW.ActId = 10 "
     "begin select raise(abort, 'refused partway'); end",
     false, [](RepairFaultTest& t) { return utilities::checkBillWise(t.year(), t.scope()); }, "Checking missing adj",
     "Select DocNo, ActId, DocAmt from AgA1 order by AgA1Id", {"1|9|1000", "1|10|500", "2|9|1000", "2|10|500"}},
    {"ShortLineItems",
     [](RepairFaultTest& t) {
         t.salesReturn(70, 1);
         // Party 9 has 100 open of its 1000; party 10 has 200, though in another location, of its 500.
         t.exec("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocAmt) values "
                "(1, ?, ?, 1, 90, 'R', 1, 100), (2, ?, ?, 2, 90, 'R', 1, 200)",
                {ctx().gNewId, ctx().gYearId, ctx().gNewId, ctx().gYearId});
         t.exec("Update AgA1 set ActId = 8 + AgA1Id");
     },
     "Create trigger refuse before insert on AgA1 when NEW.ActId = 10 begin select raise(abort, 'refused partway'); end",
     false, [](RepairFaultTest& t) { return utilities::checkBillWise(t.year(), t.scope()); }, "Checking short adj",
     "Select LocId, ActId, DocAmt from AgA1 order by AgA1Id", {"1|9|1000", "2|10|200", "1|10|300"}},
    {"Remainders",
     [](RepairFaultTest& t) {
         t.exec("Insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, Act1Id) values (5, ?, ?, 93, '', 5, 9)",
                {ctx().gNewId, ctx().gYearId});
         t.item(1, 93, 5, 9, 2000);
         // Receipt 1 adjusted 600 of 1000 and holds 100 open; receipt 2 adjusted 300 of 700 and holds nothing.
         t.receipt(60, 1, 9, 1000), t.item(2, 67, 1, 9, 100, "2024-06-01", 60);
         t.receipt(61, 2, 9, 700);
         t.adj(1, 1, 67, 1, 9, 1000, 600, 60), t.adj(2, 1, 67, 2, 9, 700, 300, 61);
     },
     "Create trigger refuse before insert on AgA1 when NEW.DocNo = 2 begin select raise(abort, 'refused partway'); end",
     false, [](RepairFaultTest& t) { return utilities::checkBillWise(t.year(), t.scope()); }, "Checking step 12 of 12",
     "Select DocId, DocNo, DocAmt from AgA1 order by AgA1Id", {"93|5|2000", "67|1|400", "67|2|400"}},
};

INSTANTIATE_TEST_SUITE_P(Checks, CheckFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepairFaultTest, AnotherWorkstationHoldingTheFileGetsTheLockMessageAndNothingIsHalfDone)
{
    emptyDocument(1), emptyDocument(2);
    receipt(60, 1, 9, 500), item(1, 67, 1, 9, 500, "2024-06-01", 60), adj(1, 1, 93, 5, 9, 300, 300);
    const QStringList before = snapshot();
    // Our connection waits a short while for the other workstation, then gives up.
    db::Connection mine(year().path(), 50);
    {
        db::Connection other(year().path());
        db::Transaction held(other);
        other.execute("Update AgA1 set DocRmk = 'held' where AgA1Id = 1");

        const QStringList failures = utilities::repairEmptyDocs(mine) + utilities::checkBillWise(mine, scope());
        ASSERT_FALSE(failures.isEmpty());
        for (const QString& f : failures)
            EXPECT_TRUE(f.contains("is locked by another workstation") && f.contains(year().path())) << f.toStdString();
        EXPECT_TRUE(failures[0].startsWith("(Deleting empty documents) ")) << failures[0].toStdString();
        EXPECT_FALSE(mine.inTransaction());
    }  // the other workstation gives up its change
    EXPECT_EQ(snapshot().join('\n').toStdString(), before.join('\n').toStdString());

    EXPECT_TRUE(utilities::repairEmptyDocs(mine).isEmpty());
    EXPECT_TRUE(utilities::checkBillWise(mine, scope()).isEmpty());
    EXPECT_EQ(rows("Select Count(*) from SP"), QStringList({"0"}));
    EXPECT_EQ(rows("Select Count(*) from AgA2"), QStringList({"0"}));
}

} // namespace
