/*
 * Checks the small database lookups, the document type codes and the collected lists of document
 * ids. The lookups get a connection, a query and optional bound values; on a refused query they
 * show a message and return a fallback instead of throwing. CollectDocIds takes no arguments: it
 * reads its table through ctx().gCnDatSet and leaves its results in ctx().gInDocIds and
 * ctx().gOutDocIds, so its fixture resets the context before and after each test.
 */
#include "common/context.h"
#include "common/doctypes.h"
#include "common/libfun01.h"
#include "platform/db/transaction.h"
#include "support/scripted_messages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

// Each test starts with a new database whose two tables are empty, so the tests insert just the
// rows they need and do not depend on their order.
class LibFunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        cn = db::Connection::create(dir.filePath("x.sdb"));
        cn->executeScript("CREATE TABLE SP (SPId INTEGER PRIMARY KEY, DocNo INTEGER, Name TEXT);"
                          "CREATE TABLE NewMst (NewId INTEGER PRIMARY KEY, NewRes1 TEXT);");
    }
    // Has to stay ahead of the connection: members are destroyed in reverse order, so the database
    // is closed before its folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> cn;
};

TEST_F(LibFunTest, GetFldValReadsTheFirstColumnOfTheFirstRow)
{
    // No row at all reads as empty text, and so does the NULL name of row 1 below; a caller cannot
    // tell the two apart.
    EXPECT_EQ(GetFldVal(cn.get(), "Select Name from SP").toString(), "");
    cn->execute("INSERT INTO SP VALUES (1, 0, NULL), (2, 5, 'b'), (3, 6, 'c')");
    EXPECT_EQ(GetFldVal(cn.get(), "Select Name from SP where SPId = ?", {1}).toString(), "");
    const db::Value zero = GetFldVal(cn.get(), "Select DocNo from SP where SPId = 1");
    EXPECT_TRUE(zero.isNumber());  // 0 stays a number, it is not ""
    EXPECT_EQ(zero.toInt(), 0);
    // Rows 2 and 3 both match and two columns are asked for; the answer is the first column of the
    // lowest id, "b".
    EXPECT_EQ(GetFldVal(cn.get(), "Select Name, SPId from SP where SPId > 1 order by SPId").toString(), "b");
}

TEST_F(LibFunTest, GetNextIdInsideASavingTransaction)
{
    // The ids are read while the transaction is still open, so the lookup has to see its
    // uncommitted rows: after 41 is inserted the next id is 42.
    db::Transaction tx(*cn);
    // Max over an empty table is NULL, which has to lead to 1 as the first id.
    EXPECT_EQ(GetNextId(cn.get(), "Select Max(SPId) from SP"), 1);
    cn->execute("INSERT INTO SP (SPId) VALUES (41)");
    EXPECT_EQ(GetNextId(cn.get(), "Select Max(SPId) from SP"), 42);
    // The third argument is the caller's name for the error title; it is left empty here to reach
    // the bound values. No row matches, so Max is NULL again.
    EXPECT_EQ(GetNextId(cn.get(), "Select Max(DocNo) from SP where Name = ?", "", {"none"}), 1);
    tx.commit();
}

TEST_F(LibFunTest, RefusedQueriesShowTheLibraryMessageAndReturnEmpty)
{
    scripted().expect("Vantrel library detected following error.", ui::vbOK, "Vantrel internal error (LibFun01/01)");
    EXPECT_EQ(GetFldVal(cn.get(), "Select X from Nowhere").toString(), "");
    scripted().expect("Vantrel library detected following error (01/03).", ui::vbOK,
                      "Vantrel internal error(LibFun01/03) [frmSales]");
    // A failure gives 0, which stays distinct from a real result because numbering starts at 1.
    // The form name appears in brackets in the title.
    EXPECT_EQ(GetNextId(cn.get(), "Select Max(X) from Nowhere", "frmSales"), 0);
    scripted().expect("Vantrel library detected following error (01/04).", ui::vbOK, "Vantrel internal error(LibFun01/04)");
    EXPECT_FALSE(RecExists(cn.get(), "Select * from Nowhere"));
    scripted().expect("Vantrel library detected following error (01/04).");
    // A null connection is handled like a refused query: a message and false, with no crash.
    EXPECT_FALSE(RecExists(nullptr, "Select 1"));
    // The query form: first line, empty line, number and description, empty line, request.
    const QString text = scripted().shown()[0].text;
    EXPECT_TRUE(text.startsWith("Vantrel library detected following error.\r\r"));
    EXPECT_TRUE(text.contains("no such table"));
    EXPECT_TRUE(text.endsWith("the screen by 'Print Screen' key and save it."));
}

TEST_F(LibFunTest, RecExists)
{
    EXPECT_FALSE(RecExists(cn.get(), "Select * from SP"));
    cn->execute("INSERT INTO SP (SPId) VALUES (1)");
    EXPECT_TRUE(RecExists(cn.get(), "Select * from SP where SPId = ?", {1}));
}

TEST_F(LibFunTest, GetCompOpt)
{
    cn->execute("INSERT INTO NewMst VALUES (1, '0000000'), (2, '0000000123'), (3, NULL)");
    // Positions count from 1: in "0000000123" the eighth character is 1, the ninth 2 and the tenth
    // 3.
    EXPECT_EQ(GetCompOpt(2, 9, cn.get()), "2");
    EXPECT_EQ(GetCompOpt(2, 10, cn.get()), "3");
    // This text has seven characters, so position 8 lies past its end and gives empty text without
    // a message.
    EXPECT_EQ(GetCompOpt(1, 8, cn.get()), "");
    scripted().expect("The requested company information can not be retrieved. (LibFun01/20)", ui::vbOK,
                      "Internal working error");
    // A missing row gives "E", whereas a row whose text is NULL gives an empty string; each shows
    // its own message.
    EXPECT_EQ(GetCompOpt(9, 8, cn.get()), "E");
    scripted().expect("(01/20) ", ui::vbOK, "Information message");
    EXPECT_EQ(GetCompOpt(3, 8, cn.get()), "");
}

// Many kinds share one code, as 7, 93 and 210 all give SALE, so a kind cannot be recovered from
// its code. Negative numbers are not refused as such: -1 has a code and -2 has none. A kind
// without a code gives empty text, not an error.
TEST(DocTypeTest, EveryKindGivesItsCode)
{
    struct Case { int kind; const char* code; } cases[] = {
        {-1, "OPBL"}, {93, "SALE"}, {210, "SALE"}, {7, "SALE"}, {92, "PURC"}, {94, "MRNS"}, {95, "DLCH"},
        {10, "DLCH"}, {96, "SLRT"}, {97, "PRRT"}, {13, "PURC"}, {14, "SALE"}, {17, ""}, {30, ""}, {48, ""},
        {62, "CSDP"}, {63, "CSWT"}, {67, "RCPT"}, {68, "PMNT"}, {69, "JV"}, {70, "DRNT"}, {71, "CRNT"},
        {77, "QTN"}, {99, "OPSTK"}, {85, "OPSTK"}, {202, "OPSTK"}, {140, "OPD"}, {220, "PATTI"}, {176, "TR-6"},
        {191, "TROut"}, {192, "TRIn"}, {193, "TROut"}, {194, "TRIn"}, {0, ""}, {226, ""}, {-2, ""},
        {52, "EXSTK"}, {53, "SHSTK"}, {72, "GDM"}, {75, "BILL"}, {200, "MCONV"}, {183, "TRANS"}, {225, "PURC"},
        {224, "SALE"}, {199, "MRNS"}, {173, "DLCH"}, {142, "SLRT"}, {91, "PRRT"}, {175, "RCPT"}, {16, "PMNT"},
        {139, "JV"}, {154, "DRNT"}, {66, "CRNT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDocType(c.kind), c.code) << c.kind;
}

class CollectDocIdsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetContext();
        // The context owns this connection, since CollectDocIds looks for its table there.
        ctx().gCnDatSet = db::Connection::create(dir.filePath("d.mdb"));
        ctx().gCnDatSet->executeScript("CREATE TABLE DocIdDef (DocIdDefId INTEGER, DocId INTEGER, DocStkType TEXT);");
    }
    void TearDown() override { resetContext(); }
    QTemporaryDir dir;
};

TEST_F(CollectDocIdsTest, DirectionsAreReadTrimmedAndUpperCased)
{
    ctx().gCnDatSet->execute("INSERT INTO DocIdDef VALUES (1, 92, 'IN'), (2, 94, ' in'), (3, 93, 'OUT'),"
                             " (4, 77, 'NOT'), (5, 69, ''), (6, 70, NULL), (7, 96, 'in ')");
    CollectDocIds();
    // " in" and "in " both count as IN, so ids 92, 94 and 96 are listed. NOT, empty text and NULL
    // belong to neither list. The numbers come from DocId, not from DocIdDefId.
    EXPECT_EQ(ctx().gInDocIds, "92,94,96");
    EXPECT_EQ(ctx().gOutDocIds, "93");
}

TEST_F(CollectDocIdsTest, NoOutKindsLeavesAnEmptyList)
{
    ctx().gCnDatSet->execute("INSERT INTO DocIdDef VALUES (1, 92, 'IN')");
    CollectDocIds();
    EXPECT_EQ(ctx().gInDocIds, "92");
    // With nothing to join the list is plain empty text, without a stray comma.
    EXPECT_EQ(ctx().gOutDocIds, "");
}

// The routine goes on after a failing read: the walk over the rows and their
// close fail in turn on rows never read, each saying so.
TEST_F(CollectDocIdsTest, UnreadableTableIsReportedAndTheRoutineGoesOn)
{
    ctx().gCnDatSet->execute("DROP TABLE DocIdDef");
    // The refused read reports the database's own words; the two later steps report the closed
    // object instead.
    scripted().expect("(Collecting DocIds) no such table", ui::vbOK, "Information message");
    for (int i = 0; i < 2; ++i)
        scripted().expect("(Collecting DocIds) Operation is not allowed when the object is closed. 3704 ", ui::vbOK,
                          "Information message");
    CollectDocIds();
    scripted().verify();
    EXPECT_EQ(ctx().gInDocIds, "");
    EXPECT_EQ(ctx().gOutDocIds, "");
}

} // namespace
