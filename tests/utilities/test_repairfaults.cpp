// Each check of Update Database is one unit of work: a failure partway
// through it, or another workstation holding the file, leaves every row of
// the check as it was, with the check's message; once the cause is gone the
// same check repairs all of it.

#include "common/context.h"
#include "platform/db/transaction.h"
#include "support/program_folder.h"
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
    {"DefaultAccounts",
     [](RepairFaultTest& t) {
         t.mst().execute("Delete from ActGrpMst where ActGrpId = 24");
         t.mst().execute("Delete from ActMst where ActId in (27, 29)");
     },
     "Create trigger refuse before insert on ActMst when NEW.ActId = 29 begin select raise(abort, 'refused partway'); end",
     true,
     [](RepairFaultTest& t) {
         return utilities::repairDefaultAccounts(t.mst(), {ctx().gNewId, ctx().gYearId, 1, -1});
     },
     "Updating accounts",
     "Select ActGrpId, ActGrpName from ActGrpMst where ActGrpId = 24 "
     "union all Select ActId, ActName from ActMst where ActId in (27, 29)",
     {"24|Duties & Taxes", "27|VAT", "29|TDS"}},
};

INSTANTIATE_TEST_SUITE_P(Checks, CheckFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepairFaultTest, AnotherWorkstationHoldingTheFileGetsTheLockMessageAndNothingIsHalfDone)
{
    emptyDocument(1), emptyDocument(2);
    const QStringList before = snapshot();
    // Our connection waits a short while for the other workstation, then gives up.
    db::Connection mine(year().path(), 50);
    {
        db::Connection other(year().path());
        db::Transaction held(other);
        other.execute("Update SP set DocRmk = 'held' where SPId = 1");

        const QStringList failures = utilities::repairEmptyDocs(mine);
        ASSERT_EQ(failures.size(), 1);
        EXPECT_TRUE(failures[0].startsWith("(Deleting empty documents) ")) << failures[0].toStdString();
        EXPECT_TRUE(failures[0].contains("is locked by another workstation") && failures[0].contains(year().path()))
            << failures[0].toStdString();
        EXPECT_FALSE(mine.inTransaction());
    }  // the other workstation gives up its change
    EXPECT_EQ(snapshot().join('\n').toStdString(), before.join('\n').toStdString());

    EXPECT_TRUE(utilities::repairEmptyDocs(mine).isEmpty());
    EXPECT_EQ(rows("Select Count(*) from SP"), QStringList({"0"}));
}

} // namespace
