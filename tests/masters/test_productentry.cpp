// The product entry's services: the code generator, the window's checks,
// the grid checks with the batch-control warnings, the save in one
// transaction, and the cached product lists after a save.

#include "common/cachedlists.h"
#include "common/context.h"
#include "services/masters/products/productentry.h"
#include "platform/db/error.h"
#include "support/program_folder.h"

#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

// ---- code generator -------------------------------------------------------

struct CodeCase {
    // The next four-part rule is driven by this string: in the cases below "1" gives a three-digit
    // running number, "3" a four-digit one, and "2" or an empty string gives no code at all.
    const char* mode;
    std::vector<QString> stored;
    // Holds std::nullopt where no code is to be generated, which is different from an empty code.
    std::optional<QString> next;
};

// Builds consecutive stored codes with both ends included: run(1, 3) gives 0102001, 0102002 and
// 0102003. The padding only widens, so a number longer than width keeps all its digits.
std::vector<QString> run(int from, int to, int width = 3)
{
    std::vector<QString> v;
    for (int i = from; i <= to; ++i)
        v.push_back(QStringLiteral("0102") + QString::number(i).rightJustified(width, u'0'));
    return v;
}

class NextCode : public ::testing::TestWithParam<CodeCase> {};

TEST_P(NextCode, TakesTheFirstMissingRunningNumber)
{
    EXPECT_EQ(nextProductCode(QStringLiteral("0102"), QString::fromLatin1(GetParam().mode), GetParam().stored),
              GetParam().next);
}

// Stored codes need not be sorted: with 0102003 and 0102001 held, the gap at 0102002 is still
// found. A gap also wins over the end of the range, so 001, 002 and 004 lead to 003 and not 005.
INSTANTIATE_TEST_SUITE_P(
    Codes, NextCode,
    ::testing::Values(CodeCase{"1", {}, QStringLiteral("0102001")},
                      CodeCase{"1", {"0102001", "0102002", "0102004"}, QStringLiteral("0102003")},
                      CodeCase{"1", {"0102003", "0102001"}, QStringLiteral("0102002")},
                      CodeCase{"3", {}, QStringLiteral("01020001")},
                      CodeCase{"3", run(1, 12, 4), QStringLiteral("01020013")},
                      CodeCase{"2", run(1, 3), std::nullopt},
                      CodeCase{"", {}, std::nullopt},
                      // The thousandth code wraps to "000"; the one after repeats "001".
                      CodeCase{"1", run(1, 999), QStringLiteral("0102000")},
                      CodeCase{"1", run(0, 999), QStringLiteral("0102001")}));

class ProductEntryTest : public OpenCompanyTest {
protected:
    // The base SetUp has to run first, because mst() dereferences the connection held by the
    // context. The sub groups get ids 1 and 2 with codes 0101 and 0102, and the tests rely on
    // these.
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (1, 1, 'TABS', '01')");
        mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values "
                      "(1, 1, 1, 'PAIN', '0101'), (2, 1, 1, 'FEVER', '0102')");
        mst().execute("Insert into UnitMst (UnitId, UnitName, UnitSName) values (101, 'BOX', 'BX'), (102, 'STRIP', 'ST'), "
                      "(103, 'TABLET', 'TB')");
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    // Inserts by plain SQL and so goes round SavePrdMst and its checks. That lets a test plant
    // rows of another company, codes shorter than a prefix or repeated names. The base unit is
    // fixed at 1.
    void product(int id, const char* name, const char* code, int company = 1, int group = 1)
    {
        mst().execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id) values (?, ?, ?, ?, ?, 1)",
                      {id, company, name, code, group});
    }
    // The smallest entry that passes the grid checks: a name, a sub group and a base unit. Each
    // case then changes just what it is about, so a refusal can be put down to that change.
    static ProductEntry entry(const char* name = "PARA-500MG", const char* code = "")
    {
        ProductEntry e;
        e.name = QString::fromUtf8(name);
        e.code = QString::fromUtf8(code);
        e.subGroupId = 1;
        e.unit1 = 1;
        return e;
    }
};

TEST_F(ProductEntryTest, TheGeneratorReadsOnlyTheSubGroupsCodesOfTheCompany)
{
    product(1, "A", "0101001");
    product(2, "B", "0101002");
    product(3, "C", "0102001", 1, 2);
    product(4, "D", "0101003", 2);  // another company
    product(5, "E", "010");         // shorter than the prefix
    // Company 1 holds 001 and 002 under this prefix. The 0101003 of company 2 must not count, so
    // 003 is still free; if it were read, the answer would be 004.
    EXPECT_EQ(nextProductCode(mst(), 1, "0101", "1"), QStringLiteral("0101003"));
    EXPECT_EQ(nextProductCode(mst(), 1, "0102", "1"), QStringLiteral("0102002"));
    // No product has this prefix, so numbering starts at 1, with four digits because the mode is
    // "3".
    EXPECT_EQ(nextProductCode(mst(), 1, "0103", "3"), QStringLiteral("01030001"));
    EXPECT_EQ(nextProductCode(mst(), 1, "0101", "2"), std::nullopt);
}

// ---- the window's checks ---------------------------------------------------

struct FormCase {
    const char* label;
    // Applied to a fresh entry() and not to a shared one, so cases can be added or reordered
    // without affecting each other.
    std::function<void(ProductEntry&)> change;
    const char* message;  // "" passes
    // The field the refusal points to; EntryField::None goes together with an empty message.
    EntryField field;
};

TEST_F(ProductEntryTest, FormChecksRefuseInOrder)
{
    // This is also the default name of entry(), so a case that is not about the name must set
    // another one or be an edit of product 1. Otherwise the name check would refuse it first.
    product(1, "PARA-500MG", "0101001");
    // Has an empty code on purpose: a new entry without a code must not count as a duplicate of
    // it.
    product(2, "CROCIN", "", 1);
    product(3, "DOLO", "0101009", 2);  // same name and code in another company
    // Names are compared without outer blanks and case, so "  para-500mg " clashes with
    // PARA-500MG; the code " 0101001" is likewise trimmed before comparison. Setting id to 1 makes
    // the entry an edit of product 1, whose own name and code are then left out of the search.
    const std::vector<FormCase> cases = {
        {"blank name", [](ProductEntry& e) { e.name = "   "; }, "Please enter Product name", EntryField::Name},
        {"name up to case and blanks", [](ProductEntry& e) { e.name = "  para-500mg "; }, "This name already exists.",
         EntryField::Name},
        {"own name in edit", [](ProductEntry& e) { e.id = 1; e.name = "Para-500mg"; }, "", EntryField::None},
        {"another company's name", [](ProductEntry& e) { e.name = "DOLO"; e.code = "0101009"; }, "", EntryField::None},
        {"two empty codes", [](ProductEntry& e) { e.name = "NEW"; }, "", EntryField::None},
        {"duplicate code", [](ProductEntry& e) { e.name = "NEW"; e.code = " 0101001"; }, "This code already exists.",
         EntryField::Code},
        {"own code in edit", [](ProductEntry& e) { e.id = 1; e.code = "0101001"; e.name = "PARA-500MG"; }, "",
         EntryField::None},
        {"no sub group", [](ProductEntry& e) { e.name = "NEW"; e.subGroupId = 0; }, "Please select group.",
         EntryField::SubGroup},
        {"no base unit", [](ProductEntry& e) { e.name = "NEW"; e.unit1 = 0; }, "Please select Unit.",
         EntryField::BaseUnit},
    };
    for (const FormCase& c : cases) {
        ProductEntry e = entry();
        c.change(e);
        const Refusal r = FormValidating(mst(), 1, e);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.label;
        EXPECT_EQ(r.field, c.field) << c.label;
    }
}

// ---- the grid checks -----------------------------------------------------------

TEST_F(ProductEntryTest, GridChecksRefuseInOrder)
{
    using F = ProductEntry::FieldValue;
    using G = ProductEntry::GodownLevel;
    // F is field id, kind, value; G is godown id, minimum, maximum. A kind 0 field may be blank
    // but a kind 1 field may not, and a single space counts as blank. The row G{1, 1, -3} has a
    // maximum below its minimum too, yet expects the message about the maximum alone, so the sign
    // has to be tested before the two levels are compared.
    const std::vector<FormCase> cases = {
        {"second = base", [](ProductEntry& e) { e.unit2 = 1; }, "Second Unit can not be same as Base Unit.",
         EntryField::SecondUnit},
        {"third = second", [](ProductEntry& e) { e.unit2 = 2; e.unit3 = 2; }, "Third Unit can not be same as Second Unit.",
         EntryField::ThirdUnit},
        {"third = base, no second", [](ProductEntry& e) { e.unit3 = 1; }, "Third Unit can not be same as Base Unit.",
         EntryField::ThirdUnit},
        {"third without second", [](ProductEntry& e) { e.unit3 = 3; }, "", EntryField::None},
        {"kind 1 blank", [](ProductEntry& e) { e.fields = {F{1, "0", ""}, F{2, "1", " "}}; },
         "Blank Value is not allowded.", EntryField::Fields},
        {"kind 2 below 0", [](ProductEntry& e) { e.fields = {F{1, "2", "-1"}}; }, "Value less than zero is not allowded.",
         EntryField::Fields},
        {"kind 2 zero", [](ProductEntry& e) { e.fields = {F{1, "2", "0"}}; }, "", EntryField::None},
        {"kind 3 blank", [](ProductEntry& e) { e.fields = {F{1, "3", ""}}; },
         "Value can not be Less than or equal to zero or blank.", EntryField::Fields},
        {"kind 4 negative", [](ProductEntry& e) { e.fields = {F{1, "4", "-5"}}; }, "", EntryField::None},
        {"supplier with date, no account",
         [](ProductEntry& e) { e.suppliers = {{QDate(2024, 5, 1), 7, ""}, {QDate(2024, 5, 2), 0, "X"}}; },
         "Enter Account Name.", EntryField::Suppliers},
        {"godown min 5 max 3", [](ProductEntry& e) { e.godowns = {G{1, 5, 3}}; }, "Enter Proper Max Value and Min Value.",
         EntryField::Godowns},
        {"godown levels without godown", [](ProductEntry& e) { e.godowns = {G{0, 1, 3}}; }, "Enter Godown Name.",
         EntryField::Godowns},
        {"negative max", [](ProductEntry& e) { e.godowns = {G{1, 1, -3}}; }, "Enter Proper Max Value.",
         EntryField::Godowns},
        {"negative min", [](ProductEntry& e) { e.godowns = {G{1, -1, 3}}; }, "Enter Proper Min Value.",
         EntryField::Godowns},
        {"both 0", [](ProductEntry& e) { e.godowns = {G{1, 0, 0}}; }, "", EntryField::None},
    };
    for (const FormCase& c : cases) {
        ProductEntry e = entry();
        c.change(e);
        // The null year connection works because these entries are not edits that switch batch
        // control, so no movements are looked up. The last argument is the batch-control flag as
        // it was before the edit.
        const GridCheck g = ValidatePrdGrids(nullptr, 1, 1, e, false);
        EXPECT_EQ(g.refusal.message, QString::fromUtf8(c.message)) << c.label;
        EXPECT_EQ(g.refusal.field, c.field) << c.label;
        EXPECT_TRUE(g.warnings.empty()) << c.label;
    }
    ProductEntry e = entry();
    // The grid check tests the base unit on its own, with a wording that differs from the one
    // FormValidating gives for the same gap.
    e.unit1 = 0;
    EXPECT_EQ(ValidatePrdGrids(nullptr, 1, 1, e, false).refusal.message, "Enter Base Unit of the Product.");
    e = entry();
    // Rows count from 0: the first godown is valid with 1 and 2, the second fails with minimum 5
    // over maximum 3, so the refused row is 1.
    e.godowns = {G{1, 1, 2}, G{2, 5, 3}};
    EXPECT_EQ(ValidatePrdGrids(nullptr, 1, 1, e, false).refusal.row, 1);
}

TEST_F(ProductEntryTest, SwitchingBatchControlWarnsFromTheOpenYearAndStillSaves)
{
    db::Connection& year = *ctx().gCnYear;
    product(1, "PARA", "");
    // Keeps the stored name, and the id set next makes it an edit; the saves below therefore
    // update product 1 instead of clashing with it.
    ProductEntry e = entry("PARA");
    e.id = 1;

    // Switched off while batch movements exist.
    e.batchControl = false;
    // The old flag is true and the new one false, but the year has no batch movement of the
    // product yet, so there is nothing to warn about.
    EXPECT_TRUE(ValidatePrdGrids(&year, 1, 1, e, true).warnings.empty());
    year.execute("Insert into PrdEnt (PrdEntId, NewId, PrdId) values (1, 1, 1)");
    year.execute("Insert into PrdEntDet (PrdEntId, NewId, OldId) values (1, 1, 1)");
    GridCheck g = ValidatePrdGrids(&year, 1, 1, e, true);
    EXPECT_EQ(g.warnings, std::vector<QString>{BatchSwitchWarning});
    // A warning is kept apart from a refusal: the refusal stays empty, so the caller may go on and
    // save, as the next step does.
    EXPECT_FALSE(g.refusal);
    SavePrdMst(mst(), 1, 1, 0, e);
    EXPECT_EQ(dumpRows(mst(), "Select PrdNoCtrl from PrdMst where PrdId = 1"), QStringList{"0"});

    // Switched on with a bill line and an opening-stock row: two warnings.
    e.batchControl = true;
    // The PrdEnt rows from the first half are still there and give no warning now. Switching on
    // looks at bill lines and opening stock, switching off at batch movements.
    EXPECT_TRUE(ValidatePrdGrids(&year, 1, 1, e, false).warnings.empty());
    year.execute("Insert into SP (SPId, NewId, OldId) values (1, 1, 1)");
    year.execute("Insert into SPDet (SpId, PrdId) values (1, 1)");
    year.execute("Insert into OpStk (NewId, OldId, PrdId) values (1, 1, 1)");
    g = ValidatePrdGrids(&year, 1, 1, e, false);
    // One warning comes from the SP and SPDet pair and one from OpStk; the two sources are
    // reported separately.
    EXPECT_EQ(g.warnings.size(), 2u);
    SavePrdMst(mst(), 1, 1, 0, e);
    EXPECT_EQ(dumpRows(mst(), "Select PrdNoCtrl from PrdMst where PrdId = 1"), QStringList{"1"});

    // A new product is never warned; nor an unchanged flag.
    EXPECT_TRUE(ValidatePrdGrids(&year, 1, 1, e, true).warnings.empty());
    // Old flag false and new flag true would warn for product 1, as just shown. With id 0 the
    // entry is new and the same call stays silent, although the movements still exist.
    e.id = 0;
    EXPECT_TRUE(ValidatePrdGrids(&year, 1, 1, e, false).warnings.empty());
}

// ---- the save ------------------------------------------------------------------

ProductEntry fullEntry()
{
    ProductEntry e;
    // Name and spec are in lower case so that the tests can see the save turn them into capitals.
    e.name = "para-500mg";
    e.spec = "white";
    e.code = "0101001";
    e.type = "1";
    e.subGroupId = 1;
    e.unit1 = 1;
    e.unit2 = 2;
    e.unit3 = 0;
    e.reorder = 12.5;
    e.tariff = "T1";
    e.chapter = "C9";
    e.batchControl = true;
    // The zeros between the filled parts show whether each value lands in its own column: 3
    // belongs in PrdId1 and 7 in PrdId3.
    e.parts = {3, 0, 7, 0, 0};
    // The second value is blank, which kind "0" allows; it must still be written as a row.
    e.fields = {{1, "0", "RED"}, {2, "0", ""}};
    e.suppliers = {{QDate(2024, 4, 3), 11, "S-1"}};
    // The second godown has both levels 0 and is expected in the table all the same.
    e.godowns = {{4, 5, 10}, {5, 0, 0}};
    return e;
}

TEST_F(ProductEntryTest, SaveWritesEveryTableAndAnEditRewritesItsRows)
{
    product(1, "OTHER", "");
    // Product 1 exists, so the new row gets id 2. The 9 is the user and comes back as UserId in
    // the row read below.
    const int id = SavePrdMst(mst(), 1, 1, 9, fullEntry());
    EXPECT_EQ(id, 2);
    EXPECT_EQ(dumpRows(mst(), "Select NewId, LocId, PrdName, PrdSpec, PrdCode, PrdType, PrdGrpId, PrdUnit1Id, "
                              "PrdUnit1Id2, PrdUnit1Id3, PrdMinLevel, PrdMaxLevel, PrdReOrd, PrdTerifCls, PrdIdMark, "
                              "PrdChaptHead, PrdNoCtrl, PrdId1, PrdId2, PrdId3, PrdId4, PrdId5, UserId "
                              "from PrdMst where PrdId = 2"),
              QStringList{"1|1|PARA-500MG|WHITE|0101001|1|1|1|2|0|0|0|12.5|T1||C9|1|3|0|7|0|0|9"});
    EXPECT_EQ(dumpRows(mst(), "Select PrdId, PrdFldId, PrdFldVal from PrdDetFld order by PrdDetFldId"),
              (QStringList{"2|1|RED", "2|2|"}));
    EXPECT_EQ(dumpRows(mst(), "Select PrdSourceDt, PrdId, ActId, SupplCode, PrdSourceExt from PrdSource"),
              QStringList{"2024-04-03|2|11|S-1|"});
    EXPECT_EQ(dumpRows(mst(), "Select PrdId, GdnId, MinLevel, MaxLevel, NewId from PrdGdnSet order by PrdGdnSetId"),
              (QStringList{"2|4|5|10|1", "2|5|0|0|1"}));
    // A successful save leaves 1 here, while the failed saves in the next test must leave 0.
    EXPECT_EQ(dumpRows(mst(), "Select PrdUpd1 from PrdUpd"), QStringList{"1"});

    ProductEntry edit = fullEntry();
    edit.id = id;
    edit.name = "PARA-650MG";
    // Same field ids with new values: the query below must return two rows, not four, which proves
    // the old rows were replaced and not added to.
    edit.fields = {{1, "0", "BLUE"}, {2, "0", "X"}};
    // An empty list is a real change: the stored supplier row has to go, not stay as it was.
    edit.suppliers.clear();
    edit.godowns = {{6, 1, 2}};
    EXPECT_EQ(SavePrdMst(mst(), 1, 1, 9, edit), id);
    EXPECT_EQ(dumpRows(mst(), "Select count(*), max(PrdName) from PrdMst where PrdId = 2"), QStringList{"1|PARA-650MG"});
    EXPECT_EQ(dumpRows(mst(), "Select PrdFldVal from PrdDetFld where PrdId = 2 order by PrdFldId"),
              (QStringList{"BLUE", "X"}));
    EXPECT_EQ(dumpRows(mst(), "Select count(*) from PrdSource"), QStringList{"0"});
    // Read without a where clause, so leftover rows for godowns 4 and 5 would show up next to 6.
    EXPECT_EQ(dumpRows(mst(), "Select GdnId from PrdGdnSet"), QStringList{"6"});
}

TEST_F(ProductEntryTest, AFailedSaveChangesNothing)
{
    const QStringList before = dumpRows(mst(), "Select * from PrdMst");
    // Expects the three detail tables to be wholly empty, so a test row planted in one of them has
    // to be deleted before this is called.
    auto unchanged = [&](const char* label) {
        EXPECT_EQ(dumpRows(mst(), "Select * from PrdMst"), before) << label;
        for (const char* t : {"PrdDetFld", "PrdSource", "PrdGdnSet"})
            EXPECT_EQ(dumpRows(mst(), QStringLiteral("Select count(*) from %1").arg(t)), QStringList{"0"}) << label;
        EXPECT_EQ(dumpRows(mst(), "Select PrdUpd1 from PrdUpd"), QStringList{"0"}) << label;
    };

    // A key clash on the last table written.
    mst().execute("Create unique index tmp_clash on PrdGdnSet (NewId, GdnId)");
    // Belongs to product 99 but shares company 1 and godown 4 with the first godown of
    // fullEntry(), so the save fails there, after its product, field and supplier rows were
    // written. Only a rollback can remove those again.
    mst().execute("Insert into PrdGdnSet (PrdGdnSetId, NewId, PrdId, GdnId) values (1, 1, 99, 4)");
    // A try block instead of EXPECT_THROW, because the kind of the error matters and not just that
    // one was thrown.
    try {
        SavePrdMst(mst(), 1, 1, 0, fullEntry());
        ADD_FAILURE() << "saved over a clash";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::KeyClash);
    }
    // Removes the planted row so that the count is 0 again; with the index dropped as well, the
    // later saves cannot fail for this reason.
    mst().execute("Delete from PrdGdnSet");
    mst().execute("Drop index tmp_clash");
    unchanged("key clash");

    // Another workstation holding the file.
    auto other = std::make_unique<db::Connection>(mst().path(), 50);
    // The save needs a connection of its own, since a lock only stands between two separate
    // connections to the same file.
    auto mine = std::make_unique<db::Connection>(mst().path(), 50);
    // Takes SQLite's write lock at once, without having to change a row first.
    other->execute("BEGIN IMMEDIATE");
    try {
        SavePrdMst(*mine, 1, 1, 0, fullEntry());
        ADD_FAILURE() << "saved past a lock";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.kind(), db::Error::Kind::Locked);
    }
    // Releases the lock; without this the later writes through mst() would meet it too.
    other->execute("ROLLBACK");
    unchanged("lock");

    // A name saved meanwhile by another workstation is found inside the transaction.
    product(1, "PARA-500MG", "");
    try {
        // FormValidating is not called here, so the refusal can only come from the save's own
        // check. The stored capitals clash with the lower-case "para-500mg" of the entry.
        SavePrdMst(mst(), 1, 1, 0, fullEntry());
        ADD_FAILURE() << "saved a taken name";
    } catch (const ProductRefused& r) {
        EXPECT_EQ(r.refusal.message, "This name already exists.");
    }
    // An edited product deleted meanwhile is not written again.
    ProductEntry gone = fullEntry();
    gone.id = 50;
    // PARA-500MG is taken by now, so the entry needs a free name; otherwise the name would be
    // refused and the missing row never be the cause.
    gone.name = "GONE";
    EXPECT_THROW(SavePrdMst(mst(), 1, 1, 0, gone), db::Error);
    // The save must not fall back to inserting the product under its old id.
    EXPECT_EQ(dumpRows(mst(), "Select count(*) from PrdMst where PrdId = 50"), QStringList{"0"});
}

TEST_F(ProductEntryTest, CachedListsAfterASaveEqualAFreshRead)
{
    product(1, "ZINC", "Z1");
    product(2, "ASPIRIN", "A1");
    product(3, "ZINC", "Z2");  // equal names keep id order
    // Fills the cached lists once in full. From here on they change only through PutPrdInLists,
    // and that is what gets compared with a fresh read.
    RequeryPrdLists();
    // Compares row by row, so a right row in the wrong place fails as well.
    auto same = [&](const char* label) {
        const auto fresh = ReadPrdList(mst(), 1);
        const ProductList& held = ctx().gRsPrd.list();
        // Stops this lambda when the sizes differ, since the loop indexes both lists by the size
        // of the held one. It returns from the lambda only; the test itself goes on.
        ASSERT_EQ(held.size(), fresh->size()) << label;
        for (size_t i = 0; i < held.size(); ++i) {
            EXPECT_EQ(held[i].PrdId, (*fresh)[i].PrdId) << label << " row " << i;
            EXPECT_EQ(held[i].PrdName, (*fresh)[i].PrdName) << label;
            EXPECT_EQ(held[i].PrdCode, (*fresh)[i].PrdCode) << label;
            EXPECT_EQ(held[i].PrdUnit1Id2, (*fresh)[i].PrdUnit1Id2) << label;
            // The id and code indexes came along with the rows.
            EXPECT_EQ(held.findId(held[i].PrdId), i) << label;
            // Compared with the fresh list's answer and not with i, so the check does not depend
            // on codes being unique.
            EXPECT_EQ(held.findCode(held[i].PrdCode), fresh->findCode(held[i].PrdCode)) << label;
        }
        EXPECT_EQ(held.findId(999), ProductList::npos) << label;
        // The three record sets must point to one and the same list object, not to equal copies,
        // so an update reaches them together.
        EXPECT_EQ(ctx().gRsPrd2.shared(), ctx().gRsPrd.shared());
        EXPECT_EQ(ctx().gRsPrd3.shared(), ctx().gRsPrd.shared());
    };
    ProductEntry e = fullEntry();
    // Becomes MAG, which belongs between ASPIRIN and the two ZINC rows. The new row thus goes into
    // the middle and shifts the positions that the indexes hold.
    e.name = "mag";
    e.code = "m1";
    const int id = SavePrdMst(mst(), 1, 1, 0, e);
    // Has to follow the save, because it takes the product as it now stands in the table.
    PutPrdInLists(mst(), id);
    same("added");
    // Found in capitals although "m1" was entered, and through the second record set, which was
    // not updated by a call of its own.
    EXPECT_TRUE(ctx().gRsPrd2.seekCode(u"M1"));

    e.id = id;
    // The name now sorts after both ZINC rows, so the product must move to the end and not just
    // change its text in place.
    e.name = "ZINC-X";
    SavePrdMst(mst(), 1, 1, 0, e);
    PutPrdInLists(mst(), id);
    same("renamed");

    mst().execute("Delete from PrdMst where PrdId = 2");
    // The row no longer exists, so the same call has to take the product out of the lists; ASPIRIN
    // was first, and every remaining row moves up by one.
    PutPrdInLists(mst(), 2);
    same("deleted elsewhere");
}

} // namespace
} // namespace vv::test
