// "Update Database" on a company whose files were made from an older template:
// the files reach the layout of the current templates, the fills mend the old
// rows, a second run changes nothing, and real failures are named at the end.

#include "app/company.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/passwords.h"
#include "data/layouts.h"
#include "support/older_files.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmUpDatPhrm.h"
#include "utilities/layoutupgrade.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vv;
using utilities::LayoutTargets;

namespace {

// Tables, their columns (name, type, key) and indexes (name, table, columns),
// each sorted, so files whose columns were added in another order compare equal.
QStringList layoutOf(db::Connection& cn)
{
    // Only names, types and key membership are gathered. Defaults, NOT NULL and constraint names
    // never reach the result, so two files that differ just there compare equal; the key
    // constraint names are checked by CreatedTablesNameTheirKeys.
    QStringList out;
    const db::Recordset tables = cn.query("Select name from sqlite_master where type = 'table' and name not like 'sqlite_%'");
    for (const auto& t : tables.rows()) {
        const QString table = t[0].toString();
        QStringList cols;
        // The type is raised to upper case so that "integer" and "INTEGER" count as one. pk is
        // above 0 for a key column, which gives entries such as "AreaId INTEGER key".
        const db::Recordset info = cn.query(QStringLiteral("Select name, upper(type), pk from pragma_table_info('%1')").arg(table));
        for (const auto& c : info.rows())
            cols << c[0].toString() + " " + c[1].toString() + (c[2].toInt() ? " key" : "");
        cols.sort(Qt::CaseInsensitive);
        out << table + "(" + cols.join(", ") + ")";
    }
    // SQLite stores no text for the indexes it makes itself for key and unique constraints; the
    // null test leaves those out and keeps the ones created by a statement.
    const db::Recordset idx = cn.query("Select name, tbl_name from sqlite_master where type = 'index' and sql is not null");
    for (const auto& i : idx.rows()) {
        QStringList cols;
        // Unlike the table columns, these are not sorted: the order of the columns is part of what
        // an index is, so (A, B) and (B, A) must differ.
        const db::Recordset info = cn.query(QStringLiteral("Select name from pragma_index_info('%1') order by seqno").arg(i[0].toString()));
        for (const auto& c : info.rows())
            cols << c[0].toString();
        out << "index " + i[0].toString() + " on " + i[1].toString() + "(" + cols.join(", ") + ")";
    }
    out.sort(Qt::CaseInsensitive);
    return out;
}

// The layout text as stored and every row of every table.
QStringList dump(db::Connection& cn)
{
    QStringList out;
    // Ordering by name keeps two dumps of one file comparable line by line, whatever order the
    // objects were created in.
    const db::Recordset objects = cn.query("Select name, sql from sqlite_master where sql is not null order by name");
    for (const auto& t : objects.rows()) {
        out << t[1].toString();
        // Indexes and other objects add their text alone; there are no rows to select from them.
        if (!t[1].toString().startsWith("CREATE TABLE"))
            continue;
        const db::Recordset rows = cn.query(QStringLiteral("Select * from \"%1\" order by rowid").arg(t[0].toString()));
        for (const auto& row : rows.rows()) {
            // Null gets a word of its own, so a fill that turns a null into an empty text shows up
            // as a changed line.
            QStringList cells;
            for (const auto& v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << t[0].toString() + ": " + cells.join('|');
        }
    }
    return out;
}

// The first row of a query, its values joined by '|' as the program reads them.
QString firstRow(db::Connection* cn, const QString& sql)
{
    // A null and an empty text both come out as nothing between the bars. Where the difference
    // matters, the query has to ask "is null" as a further column.
    const db::Recordset rs = cn->query(sql);
    if (rs.empty())
        return QStringLiteral("<no row>");
    QStringList cells;
    for (const auto& v : rs.rows().front())
        cells << v.toString();
    return cells.join('|');
}

std::string lines(const QStringList& list) { return list.join('\n').toStdString(); }

// What one list has and the other lacks ("-" only in the first, "+" only in
// the second); empty when both hold the same lines.
std::string difference(const QStringList& a, const QStringList& b)
{
    // Two passes of membership tests, blind to order and to repeats: {x, x} against {x} finds
    // nothing either way. The last comparison of the whole lists catches such cases, so an empty
    // result does mean equal lists.
    QStringList out;
    for (const QString& line : a)
        if (!b.contains(line))
            out << "- " + line;
    for (const QString& line : b)
        if (!a.contains(line))
            out << "+ " + line;
    if (out.isEmpty() && a != b)
        out << "same lines in another order or count";
    return lines(out);
}

// Every test here starts with a newly made company, open on files of the current layout. Tests
// that need old files call makeOlder() first; the others damage or empty just the table they are
// about.
class LayoutUpgradeTest : public vv::test::ProgramTest {
protected:
    // The ASSERT macros return from SetUp at the first failure, and gtest then skips the test
    // body, so no test runs on a company that did not open. The new company and its year are
    // opened as 1 and 1, which is why later checks compare NewId with 1.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        app::CompanyInfo info;
        info.name = "Upgrade Traders";
        info.from = QDate(2024, 4, 1);
        info.to = QDate(2025, 3, 31);
        ASSERT_EQ(app::createCompany(info).status, app::CreateResult::Created);
        ASSERT_TRUE(app::openCompany(1, 1));
        ctx().gMdiForm = mainWindow.get();
    }

    // The pointers are borrowed from the context, which keeps the connections. The order is
    // masters, year, settings, system, and the brace initialisation relies on it.
    static LayoutTargets targets()
    {
        Context& c = ctx();
        return {c.gCnMst.get(), c.gCnYear.get(), c.gCnSet.get(), c.gCnSys.get()};
    }
    static std::vector<db::Connection*> files()
    {
        Context& c = ctx();
        return {c.gCnMst.get(), c.gCnYear.get(), c.gCnSet.get(), c.gCnSys.get()};
    }
    // The dashes mark where one file's lines end, so the same text moving across a file boundary
    // still makes two dumps unequal.
    static QStringList dumpAll()
    {
        QStringList out;
        for (db::Connection* cn : files())
            out << dump(*cn) << "----";
        return out;
    }
    static QStringList failureTexts(const std::vector<utilities::LayoutFailure>& failures)
    {
        QStringList out;
        for (const auto& f : failures)
            out << utilities::layoutFileName(f.file) + ": " + f.sql + " (" + f.description + ")";
        return out;
    }

    static void exec(db::Connection* cn, std::initializer_list<const char*> statements) { test::exec(cn, statements); }
    static void dropColumns(db::Connection* cn, const char* table, std::initializer_list<const char*> cols)
    {
        test::dropColumns(cn, table, cols);
    }

    // The open company's files taken back to the layout before the upgrade,
    // with rows written then.
    static void makeOlder()
    {
        // The files are changed through the connections already open, so pointers taken from the
        // context before this call stay usable after it.
        Context& c = ctx();
        test::makeOlder({c.gCnMst.get(), c.gCnYear.get(), c.gCnSet.get(), c.gCnSys.get()});
    }
};

// The upgraded files are measured against files created on the spot rather than against a written
// list, so a change to a template is held against the upgrade without touching this test.
TEST_F(LayoutUpgradeTest, OlderFilesReachTheTemplateLayoutAndASecondRunChangesNothing)
{
    makeOlder();
    const auto failures = utilities::UpgradeLayout(targets(), ctx().gNewId);
    EXPECT_TRUE(failures.empty()) << lines(failureTexts(failures));

    // Each file has exactly the layout a file made from today's template has.
    QTemporaryDir dir;
    const std::pair<db::Connection*, const char*> kinds[] = {
        {ctx().gCnMst.get(), "masters"}, {ctx().gCnYear.get(), "year"},
        {ctx().gCnSet.get(), "companysettings"}, {ctx().gCnSys.get(), "system"}};
    for (const auto& [cn, layout] : kinds) {
        const QString path = dir.filePath(QString(layout) + ".db");
        data::createFromLayout(path, layout);
        db::Connection fresh(path);
        // In the message "-" marks what only the upgraded file has and "+" what the upgrade failed
        // to bring. An empty text means the layouts agree.
        EXPECT_EQ(difference(layoutOf(*cn), layoutOf(fresh)), "") << layout;
    }

    // A second run fails nowhere and changes no layout and no row.
    const QStringList before = dumpAll();
    // The dump to compare with was taken after the first run, so it already holds the filled rows;
    // a line that differs now was written by the second run.
    EXPECT_TRUE(utilities::UpgradeLayout(targets(), ctx().gNewId).empty());
    EXPECT_EQ(difference(dumpAll(), before), "");
}

TEST_F(LayoutUpgradeTest, OlderRowsAreKeptStampedAndFilled)
{
    makeOlder();
    ASSERT_TRUE(utilities::UpgradeLayout(targets(), ctx().gNewId).empty());
    Context& c = ctx();

    // The older area table keeps its rows.
    EXPECT_EQ(c.gCnMst->query("Select group_concat(AreaName, ',') from (Select AreaName from AreaMst order by AreaId)")[0].toString(),
              "North,South");
    // The copied masters belong to the open company.
    for (const char* table : {"ActMst", "ActGrpMst", "PrdMst", "UnitCnv"})
        EXPECT_EQ(c.gCnMst->query(QStringLiteral("Select Count(*) from %1 where NewId is null or NewId <> 1").arg(table))[0].toInt(), 0)
            << table;
    // Joining with || yields null as soon as one part is null, so this single comparison also
    // fails when the id or the switch was left unset.
    EXPECT_EQ(c.gCnMst->query("Select PrdUpdId || ',' || PrdUpd1 from PrdUpd")[0].toString(), "1,0");
    // The expected fill is one blank, not an empty text; SQLite treats the two as different
    // values.
    EXPECT_EQ(c.gCnMst->query("Select Count(*) from ActDet where DLNo is null or DLNo <> ' '")[0].toInt(), 0);

    const db::Recordset line = c.gCnYear->query("Select * from SPDet where SpDetId = 1");
    for (const char* col : {"AddOnFG", "AddOth", "LessOth", "Disc3Rate", "Disc3Val", "ExVal"}) {
        EXPECT_FALSE(line[col].isNull()) << col;
        EXPECT_EQ(line[col].toDouble(), 0) << col;
    }
    EXPECT_TRUE(line["ExumRate"].isNull());  // added without a fill
    EXPECT_EQ(line.columnIndex("DiscRate"), -1);

    const db::Recordset op = c.gCnYear->query("Select TaxType, TaxRate, TaxVal, Rate1, Qty from OpStk where OpStkId = 1");
    EXPECT_EQ(op["TaxType"].toString(), " ");
    EXPECT_FALSE(op["TaxRate"].isNull());
    EXPECT_FALSE(op["TaxVal"].isNull());
    // Rate1 is left null while the three tax columns beside it are filled, and the quantity of 4
    // from the older row survives.
    EXPECT_TRUE(op["Rate1"].isNull());
    EXPECT_EQ(op["Qty"].toDouble(), 4);
    // Read from the left: three quantities filled with 0, an empty GdnName, then 0 for "is null",
    // which proves that the name is an empty text and not a null, and last the older row's own 3.
    EXPECT_EQ(firstRow(c.gCnYear.get(), "Select Opening, Received, Issued, GdnName, GdnName is null, BalQty from TempTbl"),
              "0|0|0||0|3");
    EXPECT_EQ(firstRow(c.gCnYear.get(), "Select Qty1, Qty2, Qty3, Qty4, Qty5, Qty1 is null or Qty5 is null from SF2"),
              "0|0|0|0|0|0");

    // The stored switch row keeps its one row and gains its new switches on.
    const db::Recordset tax = c.gCnYear->query("Select * from TaxDetails");
    ASSERT_EQ(tax.size(), 1u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(tax[i].toInt(), 1) << tax.columns()[size_t(i)].toStdString();

    // A null in either column makes the condition unknown and drops the row from the second count,
    // so equal counts mean that both columns are filled in every row.
    EXPECT_EQ(c.gCnSet->query("Select Count(*) from FormDef2")[0].toInt(),
              c.gCnSet->query("Select Count(*) from FormDef2 where CtrlValidation = '' and CtrlCompulsory = '0'")[0].toInt());

    // The added password column holds a whole hash.
    const QString hash = hashPassword("Edit#2024");
    c.gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hash});
    EXPECT_TRUE(verifyPassword(c.gCnSys->query("Select EditPass from VXCompSettings")[0].toString(), "Edit#2024"));
}

// The tables the upgrade creates, and the same tables of a file made from
// today's template, name their keys as the layout names them.
TEST_F(LayoutUpgradeTest, CreatedTablesNameTheirKeys)
{
    struct Key {
        const char* layout;
        const char* table;
        const char* column;
        const char* constraint;
        bool createdOnOlderFiles;  // else an older table is kept as it stands
    };
    // The constraint does not always carry the column's name: SPFldId is keyed under FPFldId and
    // AreaId under PrimaryKey. For that reason both names are spelled out and compared as text.
    const Key keys[] = {
        {"masters", "AreaMst", "AreaId", "PrimaryKey", false},
        {"masters", "SPFldMst", "SPFldId", "FPFldId", true},
        {"masters", "PrdGdnSet", "PrdGdnSetId", "PrdGdnSetId", true},
        {"masters", "PrdUpd", "PrdUpdId", "PrdUpdId", true},
        {"year", "File1FldDet", "File1FldDetId", "File1FldDetId", true},
        {"year", "PatInfo", "PatInfoId", "PatInfoId", true},
        {"companysettings", "TaxSet1", "TaxSet1Id", "TaxSet1Id", true},
        {"companysettings", "TaxSet2", "TaxSet2Id", "TaxSet2Id", true},
        {"companysettings", "FormDef1", "FormDef1Id", "FormDef1Id", true},
        {"companysettings", "FormDef2", "FormDef2Id", "FormDef2Id", false},
        {"companysettings", "LclCostSet", "LclCostSetId", "LclCostSetId", true},
    };
    makeOlder();
    ASSERT_TRUE(utilities::UpgradeLayout(targets(), ctx().gNewId).empty());
    QTemporaryDir dir;
    for (const Key& k : keys) {
        SCOPED_TRACE(k.table);
        const QString path = dir.filePath(QString(k.layout) + ".db");
        // Several entries share a layout, so its file is created by the first of them and only
        // opened by the rest.
        if (!QFileInfo::exists(path))
            data::createFromLayout(path, k.layout);
        db::Connection fresh(path);
        // For the first entry this gives "AreaId INTEGER CONSTRAINT PrimaryKey PRIMARY KEY". The
        // stored statement is passed through simplified() before the search, so line breaks and
        // indents in the layout text do not matter.
        const QString key = QStringLiteral("%1 INTEGER CONSTRAINT %2 PRIMARY KEY").arg(k.column, k.constraint);
        const QString sql = "Select sql from sqlite_master where type = 'table' and name = '" + QString(k.table) + "'";
        EXPECT_TRUE(fresh.query(sql)[0].toString().simplified().contains(key)) << fresh.query(sql)[0].toString().toStdString();
        // Whatever is neither "masters" nor "year" is looked up in the settings file. An entry for
        // the system layout would need a branch of its own.
        db::Connection* upgraded = QString(k.layout) == "masters" ? ctx().gCnMst.get()
                                   : QString(k.layout) == "year"  ? ctx().gCnYear.get()
                                                                  : ctx().gCnSet.get();
        // AreaMst and FormDef2 are already present in older files, so for them only the newly
        // created file is held to the key's wording.
        if (k.createdOnOlderFiles)
            EXPECT_TRUE(upgraded->query(sql)[0].toString().simplified().contains(key))
                << upgraded->query(sql)[0].toString().toStdString();
    }
}

// A new company already has the columns and tables the upgrade would add, so here the run must
// neither report them as failures nor alter a stored value.
TEST_F(LayoutUpgradeTest, OnAFreshCompanyTheRunChangesNothing)
{
    const QStringList before = dumpAll();
    const auto failures = utilities::UpgradeLayout(targets(), ctx().gNewId);
    EXPECT_TRUE(failures.empty()) << lines(failureTexts(failures));
    EXPECT_EQ(difference(dumpAll(), before), "");
}

TEST_F(LayoutUpgradeTest, FillsTouchOnlyNullsAndValuesNotAboveZero)
{
    Context& c = ctx();
    // In SPDet, AddOth goes from -2 to 0, LessOth keeps its 3 and AddOnFG goes from null to 0.
    // ExVal keeps its -1, because that column is filled only when null. In OpStk the rate of -1
    // becomes 0, while 'V' and 2.5 stay.
    exec(c.gCnYear.get(), {"INSERT INTO SPDet (SpDetId, AddOth, LessOth, AddOnFG, ExVal) VALUES (1, -2, 3, NULL, -1)",
                           "INSERT INTO OpStk (OpStkId, TaxType, TaxRate, TaxVal) VALUES (1, 'V', -1, 2.5)",
                           // The user switched two columns off; the new ones are not set yet.
                           "DELETE FROM TaxDetails",
                           "INSERT INTO TaxDetails (DocDate, BillNo, Party, Vat5Bas) VALUES (1, 0, 0, NULL)"});
    exec(c.gCnMst.get(), {"UPDATE PrdUpd SET PrdUpd1 = 1"});
    // Row 156 holds settings of the user's own and must come through untouched. Row 157 holds an
    // empty flag and a null validation, which become '0' and an empty text.
    exec(c.gCnSet.get(), {"UPDATE FormDef2 SET CtrlCompulsory = '1', CtrlValidation = 'N' WHERE FormDef2Id = 156",
                          "UPDATE FormDef2 SET CtrlCompulsory = '', CtrlValidation = NULL WHERE FormDef2Id = 157"});
    ASSERT_TRUE(utilities::UpgradeLayout(targets(), c.gNewId).empty());

    // For TaxDetails the leading 1 is the row count, so no second row was added. BillNo and Party
    // stay off at 0, while Vat5Bas, stored as null, and BillDate, not named in the insert, both
    // read 1.
    struct Case { db::Connection* cn; const char* sql; const char* expected; } cases[] = {
        {c.gCnYear.get(), "Select AddOth, LessOth, AddOnFG, ExVal from SPDet", "0|3|0|-1"},
        {c.gCnYear.get(), "Select TaxType, TaxRate, TaxVal from OpStk", "V|0|2.5"},
        {c.gCnYear.get(), "Select Count(*), BillNo, Party, Vat5Bas, BillDate from TaxDetails", "1|0|0|1|1"},
        {c.gCnMst.get(), "Select PrdUpd1 from PrdUpd where PrdUpdId = 1", "1"},
        {c.gCnSet.get(), "Select CtrlCompulsory, CtrlValidation, CtrlValidation is null from FormDef2 where FormDef2Id = 156",
         "1|N|0"},
        {c.gCnSet.get(), "Select CtrlCompulsory, CtrlValidation, CtrlValidation is null from FormDef2 where FormDef2Id = 157",
         "0||0"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(firstRow(k.cn, k.sql), k.expected) << k.sql;
}

// Stricter than comparing dumps: an UPDATE that writes the value already stored leaves a dump
// equal, yet still counts as a change to the connection.
TEST_F(LayoutUpgradeTest, ASecondRunWritesNoRow)
{
    Context& c = ctx();
    // Lines at 0 and a company stamp already in place are no work.
    exec(c.gCnYear.get(), {"INSERT INTO SPDet (SpDetId, AddOth, LessOth, AddOnFG, Disc3Rate, Disc3Val, ExVal) "
                           "VALUES (1, 0, 0, 0, 0, 0, 0), (2, -1, 0, 0, 0, 0, NULL)"});
    ASSERT_TRUE(utilities::UpgradeLayout(targets(), c.gNewId).empty());
    // Row 2 is the one with work to do, -1 and null both becoming 0. It shows that the first run
    // did write, so the silence of the second means something.
    EXPECT_EQ(firstRow(c.gCnYear.get(), "Select AddOth, ExVal from SPDet where SpDetId = 2"), "0|0");
    db::Connection* files[] = {c.gCnMst.get(), c.gCnYear.get(), c.gCnSet.get(), c.gCnSys.get()};
    std::vector<int> before;
    // sqlite3_total_changes counts the rows inserted, updated or deleted since the connection was
    // opened, so the figure before the second run has to be kept for each file and compared with
    // the one after.
    for (db::Connection* cn : files)
        before.push_back(sqlite3_total_changes(cn->handle()));
    ASSERT_TRUE(utilities::UpgradeLayout(targets(), c.gNewId).empty());
    for (size_t i = 0; i < std::size(files); ++i)
        EXPECT_EQ(sqlite3_total_changes(files[i]->handle()), before[i]) << files[i]->path().toStdString();
}

TEST_F(LayoutUpgradeTest, SwitchRowIsAddedWhenNoneIsStored)
{
    exec(ctx().gCnYear.get(), {"DELETE FROM TaxDetails"});
    ASSERT_TRUE(utilities::UpgradeLayout(targets(), ctx().gNewId).empty());
    const db::Recordset tax = ctx().gCnYear->query("Select * from TaxDetails");
    ASSERT_EQ(tax.size(), 1u);
    // The column count is pinned so that the loop below covers the whole row; a column added to
    // the table fails here first.
    ASSERT_EQ(tax.columns().size(), 30u);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(tax[i].toInt(), 1) << i;
}

TEST_F(LayoutUpgradeTest, OnlyRealFailuresAreReported)
{
    // Statement and message are judged together. Adding a column that exists or dropping one that
    // is gone means the work was done before, but the same "no such column" from an UPDATE means
    // that a fill could not run.
    EXPECT_TRUE(utilities::failedBecauseDone("ALTER TABLE SPDet ADD COLUMN ExVal REAL", "duplicate column name: ExVal"));
    EXPECT_TRUE(utilities::failedBecauseDone("ALTER TABLE SPDet DROP COLUMN DiscRate", "no such column: \"DiscRate\""));
    EXPECT_FALSE(utilities::failedBecauseDone("UPDATE SPDet SET ExVal = 0 WHERE ExVal IS NULL", "no such column: ExVal"));

    // A year file without the stock work table: its statements fail for real
    // and are named; everything else still runs.
    exec(ctx().gCnYear.get(), {"DROP TABLE TempTbl"});
    // With the column taken from another file, its return further down proves that the failures in
    // the year file did not stop the run.
    dropColumns(ctx().gCnSys.get(), "VXCompSettings", {"EditPass"});
    const auto failures = utilities::UpgradeLayout(targets(), ctx().gNewId);
    // The number follows the upgrade's statements on TempTbl and has to move with them when one is
    // added or removed.
    ASSERT_EQ(failures.size(), 5u) << lines(failureTexts(failures));
    for (const auto& f : failures) {
        EXPECT_EQ(f.file, utilities::LayoutFile::Year);
        EXPECT_TRUE(f.sql.contains("TempTbl")) << f.sql.toStdString();
        EXPECT_TRUE(f.description.contains("no such table")) << f.description.toStdString();
    }
    EXPECT_TRUE(ctx().gCnSys->columnExists("VXCompSettings", "EditPass"));

    // A file that is not open is said once, not per statement.
    LayoutTargets partial = targets();
    partial.settings = nullptr;
    int settings = 0;
    // The comparison adds 1 or 0. Filtering by file is needed because TempTbl is still missing and
    // the year file goes on reporting its own failures in this run.
    for (const auto& f : utilities::UpgradeLayout(partial, ctx().gNewId))
        settings += f.file == utilities::LayoutFile::Settings;
    EXPECT_EQ(settings, 1);
}

// Adds nothing to the fixture; it gives the window's tests a suite name of their own with the same
// open company and helpers.
class UpdateWindowTest : public LayoutUpgradeTest {};

// The button runs the update at once, asking nothing first; the report
// after it names each statement that failed.
TEST_F(UpdateWindowTest, RunsAtOnceAndNamesWhatFailed)
{
    // One change the update can mend and one it cannot: the column must come back, and the missing
    // table must end up in the report.
    dropColumns(ctx().gCnSys.get(), "VXCompSettings", {"EditPass"});
    exec(ctx().gCnYear.get(), {"DROP TABLE TempTbl"});
    utilities::frmUpDatPhrm w;
    w.show();
    auto* update = w.findChild<QPushButton*>("cmdUpdate");
    ASSERT_NE(update, nullptr);

    // Both answers are set up before the click, since the click runs the whole update and returns
    // after the last box. The bill-wise message comes first and the report last, which is why
    // back() below is the report.
    test::scripted().expect("Removing of last year bill wise adjustments are removed.", ui::vbOK, "Information message");
    test::scripted().expect("these statements failed", ui::vbOK, "Update Database");
    QTest::mouseClick(update, Qt::LeftButton);
    EXPECT_TRUE(ctx().gCnSys->columnExists("VXCompSettings", "EditPass"));
    EXPECT_FALSE(w.isVisible());
    const QString shown = test::scripted().shown().back().text;
    EXPECT_TRUE(shown.contains("year file: ALTER TABLE TempTbl ADD COLUMN GdnName TEXT (no such table")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("duplicate")) << shown.toStdString();
}

// Another workstation holds the year file all through the run: the report
// names the file and what to do, once, in words, and no statement.
TEST_F(UpdateWindowTest, AYearFileAnotherWorkstationHoldsIsSaidInWordsOnce)
{
    const QString year = ctx().gCnYear->path();
    // Each write that meets the lock gives up after 50 milliseconds; a longer wait would be paid
    // again for every statement tried.
    sqlite3_busy_timeout(ctx().gCnYear->handle(), 50);
    db::Connection other(year);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without a row being written. The
    // program's own connection can still read the file but cannot change it.
    other.execute("BEGIN IMMEDIATE");
    utilities::frmUpDatPhrm w;
    w.show();
    // How many boxes come before the report, and what they say, is left open here; only the last
    // one is examined.
    test::scripted().setLenient(true);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdUpdate"), Qt::LeftButton);
    test::scripted().setLenient(false);
    // The lock is given up before the first assertion, so an early return from the test does not
    // leave the file held.
    other.execute("ROLLBACK");
    ASSERT_FALSE(test::scripted().shown().empty());
    const QString shown = test::scripted().shown().back().text;
    const QString words = "The file '" + year + "' is locked by another workstation. Try again when it has finished.";
    // The line break straight after the sentence matters: it shows that no statement or SQLite
    // message was appended to it.
    EXPECT_TRUE(shown.startsWith("The database is updated, but these statements failed:\n\nyear file: " + words + "\n"))
        << shown.toStdString();
    EXPECT_EQ(shown.count("year file: "), 1) << shown.toStdString();
    // The search ignores case, so the blank after each keyword is needed: without it "UPDATE"
    // would match the word "updated" in the report's own opening.
    for (const char* sql : {"UPDATE ", "ALTER ", "CREATE ", "INSERT ", "DELETE ", "database is locked"})
        EXPECT_FALSE(shown.contains(sql, Qt::CaseInsensitive)) << sql << "\n" << shown.toStdString();
}

TEST_F(UpdateWindowTest, RefusesWithNoCompanyOpenWhileFilesAreStillConnected)
{
    // After a deletion or log-out the connections stay while no company is open:
    // stamping company 0 into the masters would hide all their rows.
    const int before = ctx().gCnMst->query("Select Count(*) from ActMst where NewId = ?", {ctx().gNewId})[0].toInt();
    // The company's number is kept before the context is cleared, because the last count has to
    // ask for the same company again.
    const int company = ctx().gNewId;
    ctx().gNewId = 0;
    ctx().gYearId = 0;
    utilities::frmUpDatPhrm w;
    test::scripted().expect("Please select the company then proceed.", ui::vbOK);
    QTest::mouseClick(w.findChild<QPushButton*>("cmdUpdate"), Qt::LeftButton);
    EXPECT_EQ(ctx().gCnMst->query("Select Count(*) from ActMst where NewId = ?", {company})[0].toInt(), before);
    // Without this the comparison above would also hold for an account table with no rows, and
    // prove nothing.
    EXPECT_GT(before, 0);
}

TEST_F(UpdateWindowTest, FromTheUtilitiesMenuUpgradesOlderFilesAndRunsTheEngineChecks)
{
    ASSERT_TRUE(app::WindowRegistry::instance().contains("frmUpDatPhrm"));
    makeOlder();
    // A stock entry whose document is gone.
    exec(ctx().gCnYear.get(), {"INSERT INTO SF1 (SF1Id, NewId, OldId, DocId, DocDate) VALUES (5, 1, 1, 93, '2024-05-05')",
                               "INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty) VALUES (5, 5, 50, 1)",
                               "INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) VALUES (5, 20, 999, 2, 5)"});

    // Logged in as the super user.
    ctx().gUserId = -1;
    ctx().gLoggedIn = true;
    // A disabled QAction ignores trigger(), so the menus are enabled for the logged-in user before
    // the item is used.
    mainWindow->EnableAllMenus();
    QAction* item = mainWindow->menuItem("mnuUpDat1");
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto* w = mainWindow->findChild<utilities::frmUpDatPhrm*>("frmUpDatPhrm");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Update Database");

    test::scripted().expect("Removing of last year bill wise adjustments are removed.", ui::vbOK, "Information message");
    // The plain text of this box is part of the test: the run on older files must end without the
    // list of failed statements.
    test::scripted().expect("The database is updated.", ui::vbOK, "Update Database");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdUpdate"), Qt::LeftButton);
    // The older files are upgraded in place.
    EXPECT_TRUE(ctx().gCnSys->columnExists("VXCompSettings", "EditPass"));
    EXPECT_TRUE(ctx().gCnYear->tableExists("PatInfo"));
    EXPECT_FALSE(ctx().gCnYear->columnExists("SPDet", "DiscRate"));
    // The two areas are the older rows North and South; the upgrade must not replace the table
    // that holds them.
    EXPECT_EQ(ctx().gCnMst->query("Select Count(*) from AreaMst")[0].toInt(), 2);
    // The orphaned entry and its link are gone after the same click, so the engine checks do run
    // as part of the update.
    EXPECT_EQ(ctx().gCnYear->query("Select Count(*) from SF1 where SF1Id = 5")[0].toInt(), 0);
    EXPECT_EQ(ctx().gCnYear->query("Select Count(*) from MdlsDefM where MdlDefMId = 5")[0].toInt(), 0);
}

} // namespace
