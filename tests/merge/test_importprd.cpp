// Products, customers and suppliers added from a user's "Import.mdb".

#include "common/context.h"
#include "platform/db/connection.h"
#include "services/merge/importdb.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/FrmImpPrd.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace vv {
namespace {

using test::dumpRows;

using test::lines;

// The product masters as the import leaves them, one text per table.
struct ProductMasters {
    // Each text holds one line per row, fields joined by "|", in id order; an empty text means the
    // import must have added no row to that table. Parts 1 to 5 come from Name, Type, Capacity,
    // Company and Part5 of the source row.
    const char* parts1;
    const char* parts2;
    const char* parts3;
    const char* parts4;
    const char* parts5;
    const char* units;       // UnitId|UnitName|UnitSName of the units added (unit 1 is shipped)
    const char* mainGroups;  // PrdGrpMnId|PrdGrpMnName
    const char* groups;      // PrdGrpId|PrdGrpMnId|PrdGrpName
    const char* products;    // PrdId|PrdName|PrdSpec|PrdCode|PrdType|PrdGrpId|PrdUnit1Id|PrdId1..5|PrdNoCtrl
};

// Unlike the other master queries this one has no filter on NewId, so a product put there before
// the import shows up in the expected text too.
const char* const kProductSql =
    "select PrdId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, PrdId1, PrdId2, PrdId3, PrdId4, "
    "PrdId5, PrdNoCtrl from PrdMst order by PrdId";

// Company 1, year 1 open (user 7); a folder holds "Import.mdb" with the three
// tables, their columns in mixed case and an extra column first, so columns
// are found by name whatever their case and place.
class ImportTest : public test::OpenCompanyTest {
protected:
    // The base set-up comes first because it makes the company that ctx() and mst() reach; the
    // source file is made only once the temporary folder is known to be valid.
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ctx().gUserId = 7;
        ctx().gLocId = 1;
        ASSERT_TRUE(dir.isValid());
        imp = db::Connection::create(path());
        // The Suppliers table is copied from Customers while that is still empty, so it gets the
        // same thirteen columns in the same order and no rows. Rows put in later go to one table
        // only.
        imp->executeScript(QStringLiteral(
            "create table Products (Remark text, name text, TYPE text, Capacity text, company text, PART5 text, "
            "baseunit text, Specification text, productcode text, SUBGROUP text, MainGroup text);"
            "create table Customers (Remark text, NAME text, code text, Address1 text, Address2 text, City text, "
            "pin text, Phone1 text, Phone2 text, Phone3 text, Phone4 text, lst text, cst text);"
            "create table Suppliers as select * from Customers;"));
    }
    QString path() const { return QDir(dir.path()).filePath("Import.mdb"); }
    db::Connection& mst() { return *ctx().gCnMst; }

    // Name, Type, Capacity, Company, Part5, BaseUnit, Specification, ProductCode, SubGroup, MainGroup.
    void product(const std::vector<const char*>& v)
    {
        // The leading "note" fills the extra Remark column. The statement has eleven placeholders,
        // so the caller must give exactly ten values. A nullptr becomes Null while "" stays an
        // empty text, which lets a case try both kinds of missing value.
        db::Params p{QStringLiteral("note")};
        for (const char* s : v)
            p.push_back(s ? db::Value(QString::fromUtf8(s)) : db::Value());
        imp->execute(QStringLiteral("insert into Products values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), p);
    }
    // Name, Code, Address1, Address2, City, PIN, phone1..4, LST, CST; missing ones Null.
    void party(const char* table, std::vector<const char*> v)
    {
        // Short rows are padded to twelve with nullptr, so {"Mehta Medicals", "MM01"} gives a
        // name, a code and ten Nulls. With the leading note that makes the thirteen values the
        // insert needs.
        v.resize(12, nullptr);
        db::Params p{QStringLiteral("note")};
        for (const char* s : v)
            p.push_back(s ? db::Value(QString::fromUtf8(s)) : db::Value());
        // The table name is put into the text by arg() because an SQL placeholder can stand for a
        // value but not for a table.
        imp->execute(QStringLiteral("insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(table), p);
    }

    // The last number is the user, the same 7 that SetUp puts in the context; the product test
    // looks for it in UserId of the units added.
    merge::ImportTarget target() const { return {1, 1, 1, 7}; }
    merge::ImportOutcome products() { return merge::importProducts(dir.path(), mst(), target()); }
    merge::ImportOutcome parties(merge::PartyKind k) { return merge::importParties(dir.path(), k, mst(), target()); }

    // Compares all nine texts with EXPECT, so one wrong table does not hide the state of the
    // others. An id that differs in one table usually shows again in the product row that points
    // to it.
    void expectMasters(const ProductMasters& m)
    {
        auto rows = [&](const char* sql) { return lines(dumpRows(mst(), QString::fromLatin1(sql))); };
        EXPECT_EQ(rows("select PrdId1, PrdName1 from PrdMst1 where NewId = 1 order by 1"), m.parts1);
        EXPECT_EQ(rows("select PrdId2, PrdName2 from PrdMst2 where NewId = 1 order by 1"), m.parts2);
        EXPECT_EQ(rows("select PrdId3, PrdName3 from PrdMst3 where NewId = 1 order by 1"), m.parts3);
        EXPECT_EQ(rows("select PrdId4, PrdName4 from PrdMst4 where NewId = 1 order by 1"), m.parts4);
        EXPECT_EQ(rows("select PrdId5, PrdName5 from PrdMst5 where NewId = 1 order by 1"), m.parts5);
        EXPECT_EQ(rows("select UnitId, UnitName, UnitSName from UnitMst where UnitId > 1 order by 1"), m.units);
        EXPECT_EQ(rows("select PrdGrpMnId, PrdGrpMnName from PrdGrpMn where NewId = 1 order by 1"), m.mainGroups);
        EXPECT_EQ(rows("select PrdGrpId, PrdGrpMnId, PrdGrpName from PrdGrpMst where NewId = 1 order by 1"), m.groups);
        EXPECT_EQ(rows(kProductSql), m.products);
    }

    // Every product master table, for "nothing changed".
    QStringList allMasters()
    {
        // The "--" after each table keeps the tables apart, so a row missing from one and added to
        // the next cannot give the same list. The account tables are included as well, since a
        // product import must not touch them either.
        QStringList out;
        for (const char* sql : {"select * from PrdMst1", "select * from PrdMst2", "select * from PrdMst3",
                                "select * from PrdMst4", "select * from PrdMst5", "select * from UnitMst",
                                "select * from PrdGrpMn", "select * from PrdGrpMst", "select * from PrdMst",
                                "select * from ActMst", "select * from ActDet"})
            out << dumpRows(mst(), QString::fromLatin1(sql)) << "--";
        return out;
    }

    // The folder is declared before the connection because members are destroyed in reverse order:
    // the connection closes its file first and the folder is removed after it.
    QTemporaryDir dir;
    std::unique_ptr<db::Connection> imp;
};

struct ProductCase {
    const char* label;
    std::vector<std::vector<const char*>> rows;
    // Products added by the first pass; the second pass must add 0 whatever stands here. Rows that
    // name a product already there, or are refused, do not count.
    qint64 added;
    // Each text is the whole message, with %1 where the test puts the path of the source file,
    // which is known only at run time.
    std::vector<const char*> refused;  // messages after "Row n of Products in <path>: "
    ProductMasters after;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ProductCase. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const ProductCase& c, std::ostream* os) { *os << c.label; }

class ImportProductsTest : public ImportTest, public ::testing::WithParamInterface<ProductCase> {};

// Each case runs twice: the second import finds every name and adds nothing.
TEST_P(ImportProductsTest, RowsBecomeProductsWithTheirPartsUnitAndGroups)
{
    // The product below takes id 9, so the first one an import adds gets 10, while ids in the part
    // and group tables still start at 1. Its parts, unit and group are all 0, which shows whether
    // an import fills them in afterwards; it must not.
    const ProductCase& k = GetParam();
    // A product the company has already: a row naming it adds only its parts and unit.
    mst().execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, "
                                 "PrdUnit1Id, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5, PrdNoCtrl) values "
                                 "(9, 1, 'DOLO-650', '', '', '3', 0, 0, 0, 0, 0, 0, 0, '0')"));
    for (const auto& r : k.rows)
        product(r);
    // The same expected masters serve both passes, so any part, unit or group added twice fails
    // the second one. Refused rows were never stored and are therefore refused again with the same
    // messages.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first import" : "second import");
        const merge::ImportOutcome out = products();
        // Every source row counts here, the refused ones too: the last case has five rows, two
        // added and three refused, and must still give 5.
        EXPECT_EQ(out.rows, static_cast<qint64>(k.rows.size()));
        EXPECT_EQ(out.added, pass == 0 ? k.added : 0);
        QStringList refused;
        for (const char* m : k.refused)
            refused << QString::fromUtf8(m).arg(path());
        EXPECT_EQ(lines(out.refused), lines(refused));
        expectMasters(k.after);
        // Every unit added names the importing user and no extra text.
        EXPECT_EQ(dumpRows(mst(), "select UnitId, UnitExt, UserId from UnitMst where UnitId > 1 and "
                                  "(UnitExt is not '' or UserId is not 7)"),
                  QStringList());
    }
    // A transaction left open would keep the masters file locked for the other workstations.
    EXPECT_FALSE(mst().inTransaction());
}

// 26 letters, 10 digits and 5 letters make 41 characters, one more than a part name keeps. The
// part loses its final "e", while the product name is built from the uncut text and keeps all 41.
const char* const kLong41 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcde";

// The product name is its non-empty parts in capitals joined by "-": Paracetamol, Tab, "", Acme
// gives PARACETAMOL-TAB-ACME with part ids 1, 1, 0, 1, 0. Names are trimmed and lose apostrophes,
// so " CRO'CIN " is CROCIN again: its unit Box is added, its group Other is not. A missing main
// group becomes MAIN GROUP. A group is found by name in any case and under any main group, so
// "tonic" of Other takes group 1, yet Other itself is added. Code "av-1 " clashes with AV-1.
// Refused Cetzine leaves no part, so AVIL gets part id 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportProductsTest,
    ::testing::Values(
        ProductCase{"pieces of the name",
                    {{"Paracetamol", "Tab", "", "Acme", nullptr, "Strip", "500 mg 'SR'", "P'01", "Analgesic", "Pharma"}},
                    1,
                    {},
                    {"1|PARACETAMOL", "1|Tab", "", "1|Acme", "", "2|Strip|Strip", "1|Pharma", "1|1|Analgesic",
                     "9|DOLO-650|||3|0|0|0|0|0|0|0|0\n10|PARACETAMOL-TAB-ACME|500 MG 'SR'|P'01|3|1|2|1|1|0|1|0|0"}},
        ProductCase{"two rows of one name",
                    {{"Crocin", "", "", "", "", "Tab", "", "", "Fever", "Pharma"},
                     {" CRO'CIN ", "", "", "", "", "Box", "", "", "Other", "Pharma"}},
                    1,
                    {},
                    {"1|CROCIN", "", "", "", "", "2|Tab|Tab\n3|Box|Box", "1|Pharma", "1|1|Fever",
                     "9|DOLO-650|||3|0|0|0|0|0|0|0|0\n10|CROCIN|||3|1|2|1|0|0|0|0|0"}},
        ProductCase{"existing product adds its missing part and unit",
                    {{"Dolo", "650", "", "", "", "Strip", "", "", "Fever", "Pharma"}},
                    0,
                    {},
                    {"1|DOLO", "1|650", "", "", "", "2|Strip|Strip", "", "", "9|DOLO-650|||3|0|0|0|0|0|0|0|0"}},
        ProductCase{"a part longer than 40 characters",
                    {{"Zinc", kLong41, "", "", "", "Btl", "", "", "Syrup", "Pharma"},
                     {"Iron", kLong41, "", "", "", "Btl", "", "", "Syrup", "Pharma"}},
                    2,
                    {},
                    {"1|ZINC\n2|IRON", "1|ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd", "", "", "", "2|Btl|Btl",
                     "1|Pharma", "1|1|Syrup",
                     "9|DOLO-650|||3|0|0|0|0|0|0|0|0\n"
                     "10|ZINC-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDE|||3|1|2|1|1|0|0|0|0\n"
                     "11|IRON-ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDE|||3|1|2|2|1|0|0|0|0"}},
        ProductCase{"no main group",
                    {{"Tonic A", "", "", "", "", "Btl", "", "", "Tonic", ""},
                     {"Syrup B", "", "", "", "", "Btl", "", "", "Syrups", nullptr},
                     {"Tonic C", "", "", "", "", "Btl", "", "", "tonic", "Other"}},
                    3,
                    {},
                    {"1|TONIC A\n2|SYRUP B\n3|TONIC C", "", "", "", "", "2|Btl|Btl", "1|MAIN GROUP\n2|Other",
                     "1|1|Tonic\n2|1|Syrups",
                     "9|DOLO-650|||3|0|0|0|0|0|0|0|0\n10|TONIC A|||3|1|2|1|0|0|0|0|0\n"
                     "11|SYRUP B|||3|2|2|2|0|0|0|0|0\n12|TONIC C|||3|1|2|3|0|0|0|0|0"}},
        ProductCase{"refused rows leave nothing of theirs",
                    {{"Cetzine", "", "", "", "", "", "", "", "Allergy", "Pharma"},
                     {"Avil", "", "", "", "", "Tab", "", "AV-1", "Allergy", "Pharma"},
                     {"Avil", "25", "", "", "", "Strip", "", "av-1 ", "Allergy", "Pharma"},
                     {"", "", "", "", "", "Tab", "", "", "Allergy", "Pharma"},
                     {"Brufen", "25", "", "", "", "Strip", "", "", "Allergy", "Pharma"}},
                    2,
                    {"Row 1 of Products in %1: Enter Unit Name.", "Row 3 of Products in %1: This code already exists.",
                     "Row 4 of Products in %1: Please enter Product name"},
                    {"1|AVIL\n2|BRUFEN", "1|25", "", "", "", "2|Tab|Tab\n3|Strip|Strip", "1|Pharma", "1|1|Allergy",
                     "9|DOLO-650|||3|0|0|0|0|0|0|0|0\n10|AVIL||AV-1|3|1|2|1|0|0|0|0|0\n"
                     "11|BRUFEN-25|||3|1|3|2|1|0|0|0|0"}}));

// An empty table is a valid source: the import returns zero counts instead of throwing, unlike the
// missing table in the next test.
TEST_F(ImportTest, ProductsTableOfNoRowsAddsNothing)
{
    const merge::ImportOutcome out = products();
    EXPECT_EQ(out.rows, 0);
    EXPECT_EQ(out.added, 0);
    EXPECT_TRUE(out.refused.isEmpty());
    EXPECT_EQ(lines(dumpRows(mst(), "select count(*) from PrdMst")), "0");
}

// A missing file, a file that is no database, a missing table or column: the
// message tells which, and nothing is written.
TEST_F(ImportTest, AnUnreadableSourceWritesNothing)
{
    // This row could be imported as it is, so in the later steps only the damaged source can be
    // what stops the import.
    product({"Crocin", "", "", "", "", "Tab", "", "", "Fever", "Pharma"});
    const QStringList before = allMasters();
    // Wants an ImportError with exactly this message. Any other exception type is not caught here
    // and fails the test, which keeps a bad source distinct from a database error in the masters.
    // The checks after the catch run for each source in turn.
    auto expectRefused = [&](const QString& folder, const QString& message) {
        try {
            merge::importProducts(folder, mst(), target());
            ADD_FAILURE() << "imported from " << folder.toStdString();
        } catch (const merge::ImportError& e) {
            EXPECT_EQ(e.message().toStdString(), message.toStdString());
        }
        EXPECT_FALSE(mst().inTransaction());
        EXPECT_EQ(lines(allMasters()), lines(before));
    };
    QTemporaryDir empty;
    expectRefused(empty.path(), "Database 'Import.mdb' not found in the Selected path.");
    // A folder of that name is no file.
    QDir(empty.path()).mkdir("Import.mdb");
    expectRefused(empty.path(), "Database 'Import.mdb' not found in the Selected path.");

    QTemporaryDir text;
    // The file name is written in another case than "Import.mdb". The message expected below
    // quotes this spelling, so the file must have been found whatever its case and then refused
    // for its content.
    const QString textFile = QDir(text.path()).filePath("import.MDB");
    {
        QFile f(textFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 21 bytes repeated 40 times make 840, more than the 100 bytes of an SQLite header, so
        // there is enough text to be read as a wrong header.
        f.write(QByteArray("Name,Type\nCrocin,Tab\n").repeated(40));
    }
    expectRefused(text.path(), "File " + textFile + " cannot be read: file is not a database");

    // The column goes before the table, as the second step leaves nothing to alter. The message
    // spells the column BaseUnit, the import's own name for it, although the table had it as
    // baseunit.
    imp->execute("alter table Products drop column baseunit");
    expectRefused(dir.path(), "Table Products of " + path() + " has no column BaseUnit.");
    imp->execute("drop table Products");
    expectRefused(dir.path(), "Database " + path() + " has no table Products.");
}

TEST_F(ImportTest, TheImportDatabaseIsOnlyRead)
{
    product({"Crocin", "", "", "", "", "Tab", "", "", "Fever", "Pharma"});
    // Closes the test's own connection so that the bytes and the folder listing taken next are
    // final and nothing but the import can change them.
    imp.reset();
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // Hidden files are listed too, so that a journal or lock file left beside the source would
    // show in the comparison at the end.
    const QStringList files = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    // One product added proves the source was really read; otherwise an unchanged file would prove
    // nothing.
    EXPECT_EQ(products().added, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), files);
}

// A statement failing part way (here a trigger refusing the second product)
// rolls the whole import back; once it is gone the next import adds all.
TEST_F(ImportTest, AFailurePartWayLeavesTheMastersAsTheyWere)
{
    product({"Crocin", "", "", "", "", "Tab", "", "", "Fever", "Pharma"});
    product({"Iron", "", "", "", "", "Btl", "", "", "Tonic", "Other"});
    product({"Zinc", "", "", "", "", "Btl", "", "", "Tonic", "Other"});
    const QStringList before = allMasters();
    // The trigger compares with 'IRON' because names are stored in capitals. When it fires, Crocin
    // with its part, unit and groups has already been written, so there is something to roll back.
    mst().execute(QStringLiteral("create trigger cut_off before insert on PrdMst when new.PrdName = 'IRON' "
                                 "begin select raise(abort, 'disk gone'); end"));
    EXPECT_THROW(products(), db::Error);
    EXPECT_FALSE(mst().inTransaction());
    EXPECT_EQ(lines(allMasters()), lines(before));
    mst().execute(QStringLiteral("drop trigger cut_off"));
    EXPECT_EQ(products().added, 3);
    // The ids follow on as if the failed import had never run: Tab is unit 2 after the shipped
    // unit 1, Btl is 3, and Iron and Zinc share group 2 and unit 3.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdName, PrdGrpId, PrdUnit1Id from PrdMst order by PrdId")),
              "CROCIN|1|2\nIRON|2|3\nZINC|2|3");
}

// The disk fills while the import grows the masters file: the import fails
// whole (the window's "Nothing was imported."), the masters read as before
// and are sound, and with room the same file adds every product.
TEST_F(ImportTest, AFullDiskLeavesTheMastersAsTheyWereAndTheNextImportAddsAll)
{
    // Enough products that the masters file must grow by more than the 1024 bytes allowed below;
    // the size check near the end confirms it.
    const int n = 300;
    for (int i = 1; i <= n; ++i) {
        // The array needs a name of its own because product() is handed a bare pointer into it,
        // which must stay valid until the row is inserted.
        const QByteArray name = "Product " + QByteArray::number(i);
        product({name.constData(), "", "", "", "", "Tab", "", "", "Fever", "Pharma"});
    }
    const QStringList before = allMasters();
    const qint64 size = QFileInfo(mst().path()).size();
    {
        // The limit lasts as long as this object, so the closing brace gives the room back before
        // the checks and the second import.
        test::FullDisk disk(static_cast<rlim_t>(size) + 1024);
        // Without a working limit the import would simply succeed, so the test stops here rather
        // than blame the import.
        ASSERT_TRUE(disk.active());
        EXPECT_THROW(products(), db::Error);
    }
    EXPECT_FALSE(mst().inTransaction());
    EXPECT_EQ(lines(allMasters()), lines(before));
    EXPECT_EQ(lines(dumpRows(mst(), "pragma integrity_check")), "ok");
    {
        // A second connection reads the file itself, so pages still cached by the first one cannot
        // make the masters look restored.
        db::Connection fresh(mst().path());
        EXPECT_EQ(lines(dumpRows(fresh, "select count(*) from PrdMst")), "0");
    }

    EXPECT_EQ(products().added, n);
    // The import needed more room than the file had: the limit bit.
    EXPECT_GT(QFileInfo(mst().path()).size(), size + 1024);
    // The largest name is PRODUCT 99 and not PRODUCT 300 because names compare as text and "9"
    // sorts after "3".
    EXPECT_EQ(lines(dumpRows(mst(), "select count(*), min(PrdName), max(PrdName) from PrdMst")),
              "300|PRODUCT 1|PRODUCT 99");
}

// Another workstation holding the masters file past the busy timeout stops
// the import whole; a product it saved meanwhile is found by name.
TEST_F(ImportTest, AnotherWorkstationsSaveIsWaitedForAndItsProductCounts)
{
    product({"Crocin", "", "", "", "", "Tab", "", "", "Fever", "Pharma"});
    product({"Iron", "", "", "", "", "Btl", "", "", "Tonic", "Other"});
    const QStringList before = allMasters();
    // A separate connection to the same masters file plays the other workstation; SQLite locks the
    // two against each other as it would two programs.
    auto other = folder->open(QFileInfo(mst().path()).fileName());
    // An immediate transaction takes the write lock at once, and the insert stays uncommitted, so
    // the import can neither write nor see the new product yet.
    other->execute(QStringLiteral("begin immediate"));
    other->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId, PrdUnit1Id) values "
                                  "(40, 1, 'CROCIN', 0, 0)"));
    try {
        products();
        ADD_FAILURE() << "imported past the other workstation's lock";
    } catch (const db::Error& e) {
        // The kind matters: a plain SQL error would also be a db::Error, but only Locked shows
        // that the import gave up waiting for the file.
        EXPECT_EQ(e.kind(), db::Error::Kind::Locked);
    }
    EXPECT_FALSE(mst().inTransaction());
    // Read while the other transaction is still open, so product 40 must not appear here yet.
    EXPECT_EQ(lines(allMasters()), lines(before));
    other->execute(QStringLiteral("commit"));
    const merge::ImportOutcome out = products();
    EXPECT_EQ(out.added, 1);
    // Iron gets 41, one above the id the other workstation saved, so ids are worked out from the
    // masters as they stand when the import runs and not from an earlier reading.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdId, PrdName from PrdMst order by PrdId")), "40|CROCIN\n41|IRON");
    // Crocin's row still added its part and unit; its group was not needed.
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdGrpName from PrdGrpMst order by PrdGrpId")), "Tonic");
    EXPECT_EQ(lines(dumpRows(mst(), "select UnitName from UnitMst where UnitId > 1 order by UnitId")), "Tab\nBtl");
}

// Run by the kill test in a process of its own: imports into the masters
// file it names and kills itself when the row it names is done.
TEST(ImportProductsChild, DISABLED_ImportsUntilKilled)
{
    // The DISABLED_ prefix keeps this out of ordinary runs. If it is run by hand with no masters
    // file named, it skips itself before it opens anything.
    const QString masters = qEnvironmentVariable("VEVARE_TEST_CHILD_FOLDER");
    const int killAt = qEnvironmentVariable("VEVARE_TEST_CHILD_KILL_AT").toInt();
    if (masters.isEmpty())
        GTEST_SKIP() << "run by the kill test only";
    db::Connection mst(masters);
    mst.useAsWorkingFile();
    // The callback gets the number of rows done. SIGKILL cannot be caught, so no destructor and no
    // rollback runs in this process, just as when the power fails.
    merge::importProducts(qEnvironmentVariable("VEVARE_TEST_IMPORT_FOLDER"), mst, {1, 1, 1, 7}, [&](int done, int) {
        if (done == killAt)
            std::raise(SIGKILL);
    });
    // Reached only when the import ends without the callback ever giving the chosen row, for
    // example when the source has fewer rows.
    ADD_FAILURE() << "the import never reached row " << killAt;
}

TEST_F(ImportTest, AnImportKilledPartWayLeavesTheMastersAsTheyWere)
{
    product({"Crocin", "", "", "", "", "Tab", "", "", "Fever", "Pharma"});
    product({"Iron", "", "", "", "", "Btl", "", "", "Tonic", "Other"});
    product({"Zinc", "", "", "", "", "Btl", "", "", "Tonic", "Other"});
    const QStringList before = allMasters();
    // "2" kills the child after Crocin and Iron are done and before Zinc, so the transaction is
    // open with work in it. The macro is needed because a fatal failure inside a helper ends only
    // the helper, not this test.
    ASSERT_NO_FATAL_FAILURE(
        runKilledChild("ImportProductsChild", mst().path(), "2", {{"VEVARE_TEST_IMPORT_FOLDER", dir.path()}}));
    // This is the first read after the kill. If the child left a half-written transaction behind,
    // SQLite undoes it at this point, before the tables are compared.
    EXPECT_EQ(lines(dumpRows(mst(), "pragma integrity_check")), "ok");
    EXPECT_EQ(lines(allMasters()), lines(before));
    EXPECT_EQ(products().added, 3);
}

struct PartyCase {
    const char* label;
    // Chooses the source table and also the account group: customers go to group 4, suppliers to
    // group 5.
    merge::PartyKind kind;
    std::vector<std::vector<const char*>> rows;
    qint64 added;
    // Whole messages again, with %1 for the table name and %2 for the path.
    std::vector<const char*> refused;
    const char* accounts;  // ActId|ActName|ActGrpId|ActUsrCode1|ActUsrCode2|Mstts|ActType|OldId|NewId of ids above 30
    // Empty when no row may be added: an account gets a details row only if its source row has
    // more than a name and a code.
    const char* details;   // ActId|MName|MAdd1|MAdd2|MAdd3|MCity|MPin|MPhoneO|MPhoneO1|MPhoneO2|MPhoneO3|BSTNo|CSTNo|MEmail|MCountry|MCityId|MWLL
};

void PrintTo(const PartyCase& c, std::ostream* os) { *os << c.label; }

class ImportPartiesTest : public ImportTest, public ::testing::WithParamInterface<PartyCase> {};

// The account keeps the first 50 characters, so its expected name ends in the blank after
// "Wholesale"; the details keep the first 30, ending in "Gener". The code in the same case is cut
// to 15.
const char* const kName60 = "Shree Ganesh Medical and General Stores Wholesale Distributr";  // 60 characters

TEST_P(ImportPartiesTest, RowsBecomeAccountsOfTheirGroup)
{
    const PartyCase& k = GetParam();
    for (const auto& r : k.rows)
        party(k.kind == merge::PartyKind::Customers ? "Customers" : "Suppliers", r);
    const QString table = k.kind == merge::PartyKind::Customers ? "Customers" : "Suppliers";
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first import" : "second import");
        const merge::ImportOutcome out = parties(k.kind);
        EXPECT_EQ(out.added, pass == 0 ? k.added : 0);
        // Both values go into one arg() call, which fills %1 and %2 together, so a "%" inside the
        // table name or path would not be taken for another place marker.
        QStringList refused;
        for (const char* m : k.refused)
            refused << QString::fromUtf8(m).arg(table, path());
        EXPECT_EQ(lines(out.refused), lines(refused));
        EXPECT_EQ(lines(dumpRows(mst(), "select ActId, ActName, ActGrpId, ActUsrCode1, ActUsrCode2, Mstts, ActType, "
                                        "OldId, NewId from ActMst where ActId > 30 order by ActId")),
                  k.accounts);
        EXPECT_EQ(lines(dumpRows(mst(), "select ActId, MName, MAdd1, MAdd2, MAdd3, MCity, MPin, MPhoneO, MPhoneO1, "
                                        "MPhoneO2, MPhoneO3, BSTNo, CSTNo, MEmail, MCountry, MCityId, MWLL from ActDet "
                                        "where ActId > 30 order by ActId")),
                  k.details);
    }
}

// "sales account " matches an account the company already has, so it is neither added nor refused.
// D'Souza keeps its apostrophe, unlike a product name, and gets a details row for its city alone.
// Shah is refused because "ds1" equals DS1 whatever the case, and goes on being refused in the
// second pass. New accounts start at 31, above the ids the queries leave out.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportPartiesTest,
    ::testing::Values(
        PartyCase{"customer with name and code only",
                  merge::PartyKind::Customers,
                  {{"Mehta Medicals", "MM01"}},
                  1,
                  {},
                  "31|Mehta Medicals|4|MM01|0|1||1|1",
                  ""},
        PartyCase{"supplier with details and a long name",
                  merge::PartyKind::Suppliers,
                  {{kName60, "SG-0001-PUNE-WEST-1", "12 Main Road", nullptr, "Pune", "411001", "020-1234", "", "",
                    "98-765", "L-1", "C-1"}},
                  1,
                  {},
                  "31|Shree Ganesh Medical and General Stores Wholesale |5|SG-0001-PUNE-WE|0|1||1|1",
                  "31|Shree Ganesh Medical and Gener|12 Main Road|||Pune|411001|020-1234|||98-765|L-1|C-1||0|0|"},
        PartyCase{"names the company has and refused rows",
                  merge::PartyKind::Suppliers,
                  {{"sales account ", "S1"},
                   {"D'Souza & Co", "DS1", "", "", "Goa"},
                   {"Shah", "ds1"},
                   {"", "X1"}},
                  1,
                  {"Row 3 of %1 in %2: This code already exists.", "Row 4 of %1 in %2: Please enter Account name"},
                  "31|D'Souza & Co|5|DS1|0|1||1|1",
                  "31|D'Souza & Co||||Goa|||||||||0|0|"}));

// The window by the clerk's keys: no file, then a product import, then
// customers; the window stays open between imports.
TEST_F(ImportTest, TheWindowImportsFromTheChosenFolder)
{
    product({"Paracetamol", "Tab", "", "Acme", "", "Strip", "", "", "Analgesic", "Pharma"});
    // Has no unit, so it is refused; it is here to make the closing message list a row that was
    // not imported.
    product({"Cetzine", "", "", "", "", "", "", "", "Allergy", "Pharma"});
    party("Customers", {"Mehta Medicals", "MM01"});
    // "Import &Data" of the Utilities menu opens the window.
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    auto* item = mainWindow->findChild<QAction*>("mnuImpDat1");
    ASSERT_TRUE(item);
    item->trigger();
    // Lets the new window be shown and become the active one before it is looked up.
    QApplication::processEvents();
    ASSERT_TRUE(mainWindow->mdiArea()->activeSubWindow());
    auto* opened = qobject_cast<utilities::FrmImpPrd*>(mainWindow->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(opened);
    utilities::FrmImpPrd& w = *opened;
    EXPECT_EQ(w.windowTitle(), "Import Products");
    auto* ok = w.findChild<QPushButton*>("CmdOk");
    auto* bar = w.findChild<QProgressBar*>("PgBar1");
    EXPECT_TRUE(w.findChild<QRadioButton*>("optPrd")->isChecked());
    EXPECT_FALSE(bar->isVisible());
    // One label: where the data goes and where it is looked for.
    const QList<QLabel*> labels = w.findChildren<QLabel*>();
    // An ASSERT, since the next line takes the first label of the list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0]->text().contains("Import.mdb"));

    QTemporaryDir empty;
    w.selectFolder(empty.path());
    // The answer is laid ready before the key press, because the press runs the import and brings
    // up the message before it returns.
    test::scripted().expect("Database 'Import.mdb' not found in the Selected path.", ui::vbOK, "Validation Message");
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(lines(dumpRows(mst(), "select count(*) from PrdMst")), "0");

    w.selectFolder(dir.path());
    test::scripted().expect("Data Imported succesfully.", ui::vbOK, "Message");
    QTest::keyClick(ok, Qt::Key_Space);
    ASSERT_FALSE(test::scripted().shown().empty());
    // The scripted line above gives only the opening words; the full text, with its count and the
    // refused row, is compared here.
    EXPECT_EQ(test::scripted().shown().back().text.toStdString(),
              ("Data Imported succesfully.\r\n\r\nProducts Imported : 1\r\n1 rows were not imported:\r\nRow 2 of "
               "Products in "
               + path() + ": Enter Unit Name.")
                  .toStdString());
    EXPECT_EQ(lines(dumpRows(mst(), "select PrdName from PrdMst")), "PARACETAMOL-TAB-ACME");
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(bar->isVisible());

    // The options by the arrow keys, as a radio group takes them.
    auto* prd = w.findChild<QRadioButton*>("optPrd");
    prd->setFocus();
    // In a radio group the arrow key moves the focus and the choice together, so customers are now
    // what Ok will import.
    QTest::keyClick(prd, Qt::Key_Down);
    EXPECT_TRUE(w.findChild<QRadioButton*>("optCust")->isChecked());
    // A failure part way is told after the rollback; the window keeps its choices.
    mst().execute(QStringLiteral("create trigger cut_off before insert on ActMst "
                                 "begin select raise(abort, 'disk gone'); end"));
    // The text in brackets names the step that failed, then comes the database's own message as
    // raised by the trigger.
    test::scripted().expect("(Importing) disk gone\r\nNothing was imported.", ui::vbOK, "Information message");
    QTest::keyClick(ok, Qt::Key_Space);
    EXPECT_EQ(lines(dumpRows(mst(), "select count(*) from ActMst where ActId > 30")), "0");
    EXPECT_TRUE(w.findChild<QRadioButton*>("optCust")->isChecked());
    EXPECT_EQ(w.highlightedFolder(), dir.path());
    mst().execute(QStringLiteral("drop trigger cut_off"));
    // Enter leaves the options for Ok.
    auto* cust = w.findChild<QRadioButton*>("optCust");
    cust->setFocus();
    // Return on an option only moves the focus. No message is scripted for this key, as the import
    // must wait for the Space on Ok.
    QTest::keyClick(cust, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), ok) << QApplication::focusWidget()->objectName().toStdString();
    test::scripted().expect("Data Imported succesfully.", ui::vbOK, "Message");
    QTest::keyClick(ok, Qt::Key_Space);
    // With every row taken the message ends after the count and has no part about rows not
    // imported.
    EXPECT_EQ(test::scripted().shown().back().text.toStdString(),
              "Data Imported succesfully.\r\n\r\nCustomers Imported : 1");
    EXPECT_EQ(lines(dumpRows(mst(), "select ActName, ActGrpId from ActMst where ActId > 30")), "Mehta Medicals|4");

    QTest::keyClick(w.findChild<QPushButton*>("CmdCancel"), Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
}

// A clerk who ran one import by Alt+O goes on from the option he left: the
// next arrow key chooses the next table, not another folder of the list.
TEST_F(ImportTest, AfterAnImportTheKeysGoOnFromTheControlTheClerkLeft)
{
    party("Customers", {"Mehta Medicals", "MM01"});
    party("Suppliers", {"Acme Pharma", "AP01"});
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    mainWindow->menuItem("mnuImpDat1")->trigger();
    QApplication::processEvents();
    auto* w = qobject_cast<utilities::FrmImpPrd*>(mainWindow->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(w);
    w->selectFolder(dir.path());
    auto* prd = w->findChild<QRadioButton*>("optPrd");
    // The test starts from an option and not from Ok, so that there is a place for the focus to
    // come back to after the import.
    prd->setFocus();
    QTest::keyClick(prd, Qt::Key_Down);
    auto* cust = w->findChild<QRadioButton*>("optCust");
    ASSERT_EQ(QApplication::focusWidget(), cust);
    test::scripted().expect("Data Imported succesfully.", ui::vbOK, "Message");
    // The letter presses Ok as a click does, a moment later.
    QTest::keyClick(cust, Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return !test::scripted().shown().empty(); }, 2000));
    EXPECT_EQ(test::scripted().shown().back().text.toStdString(),
              "Data Imported succesfully.\r\n\r\nCustomers Imported : 1");
    // Checked before the next arrow key: if the focus had gone to the folder list, Down would
    // choose another folder and the second import would read from there.
    ASSERT_EQ(QApplication::focusWidget(), cust)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

    QTest::keyClick(cust, Qt::Key_Down);
    EXPECT_TRUE(w->findChild<QRadioButton*>("optSupp")->isChecked());
    EXPECT_EQ(w->highlightedFolder(), dir.path());
    test::scripted().expect("Data Imported succesfully.", ui::vbOK, "Message");
    // Sent to whatever has the focus, as a real key press would be, so this also depends on the
    // arrow key having moved the focus within the options.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
    // The list of shown messages keeps growing, so the second import is finished when it holds
    // two; waiting for "not empty" would be satisfied by the first one.
    ASSERT_TRUE(QTest::qWaitFor([] { return test::scripted().shown().size() == 2; }, 2000));
    EXPECT_EQ(test::scripted().shown().back().text.toStdString(),
              "Data Imported succesfully.\r\n\r\nSuppliers Imported : 1");
    // Ordered by id, so the customer of the first import comes before the supplier of the second,
    // each in the group of its own kind.
    EXPECT_EQ(lines(dumpRows(mst(), "select ActName, ActGrpId from ActMst where ActId > 30 order by ActId")),
              "Mehta Medicals|4\nAcme Pharma|5");
}

} // namespace
} // namespace vv
