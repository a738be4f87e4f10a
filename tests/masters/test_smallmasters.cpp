/*
 * Drives the list window and entry dialog of four small masters (godown, cost, area, term) through
 * one set of parameterised tests, then checks what is special to some of them in plain tests. A
 * row of kMembers supplies captions, control names, table and columns, so a test body branches
 * only for terms, which have no code. Windows are opened through the main menu, and results are
 * read both from the list and straight from the masters database. Message boxes are answered from
 * a script, so an expected message has to be queued before the action that raises it.
 */
#include "masters/general/frmsmallmasters.h"
#include "services/masters/general/smallmasters.h"
#include "platform/ui/reportlist.h"
#include "app/windowregistry.h"
#include "reports/books/masterlists.h"
#include "support/scripted_messages.h"
#include "yearfiles_fixture.h"
#include "common/print_fixture.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QPointer>

using namespace vv;
using masters::SmallMaster;
using vv::test::scripted;

namespace {

// What tells the four members apart in these tests.
struct Member {
    SmallMaster kind;
    const char* menuItem;
    const char* listWindow;
    const char* listCaption;
    const char* entryCaption;
    const char* word;      // "Godown" in "Enter Godown Name."
    const char* nameBox;
    const char* table;
    const char* idCol;
    // The code column is derived from this by swapping Name for Code, GdnName giving GdnCode, so a
    // new coded entry must keep that pattern.
    const char* nameCol;
    // Rows of a year that name the row 7, each on its own.
    std::vector<const char*> uses;
};

std::ostream& operator<<(std::ostream& os, const Member& m) { return os << m.listWindow; }

// The statements under uses name id 7, so a test that runs them must first store the master row
// under that id.
const Member kMembers[] = {
    {SmallMaster::Godown, "mnuGdnMst1", "FrmGdnMst", "Godown Master", "Add/Edit Godown Entry", "Godown", "TxtGdn",
     "GdnMst", "GdnId", "GdnName",
     {"INSERT INTO SP (SPId, GdnId) VALUES (1, 7)", "INSERT INTO SF1 (SF1Id, GdnId) VALUES (1, 7)",
      "INSERT INTO OpStk (OpStkId, GdnId) VALUES (1, 7)",
      // Only a line of a document that keeps godowns per product.
      "INSERT INTO SF2 (SF2Id, SF1Id, PGdnId) VALUES (1, 1, 7)"}},
    {SmallMaster::CostCentre, "mnuCostMst1", "FrmCostMst", "Cost Master", "Add/Edit Cost Entry", "Cost", "TxtCost",
     "CostMst", "CostId", "CostName",
     {"INSERT INTO SP (SPId, CostId) VALUES (1, 7)", "INSERT INTO SF1 (SF1Id, CostId) VALUES (1, 7)",
      "INSERT INTO File1 (File1Id, CostId) VALUES (1, 7)", "INSERT INTO OpBal (OpBalId, CostId) VALUES (1, 7)",
      "INSERT INTO OpStk (OpStkId, CostId) VALUES (1, 7)"}},
    {SmallMaster::Area, "mnuAreaMst1", "FrmAreaMst", "Area Master", "Add/Edit Area Entry", "Area", "TxtName",
     "AreaMst", "AreaId", "AreaName",
     // The area id is kept as text and compared as a number.
     {"INSERT INTO SP (SPId, RemvTime) VALUES (1, '7')", "INSERT INTO SP (SPId, RemvTime) VALUES (1, ' 7.0')"}},
    {SmallMaster::Term, "mnuTrmMst1", "frmTermMaster", "Term Master", "Add/Edit Term Entry", "Term", "txtTerm",
     "TermMst", "TermId", "TermName", {"INSERT INTO SPTerm (SPTermId, SPId, TermId) VALUES (1, 1, 7)"}},
};

class SmallMastersTest : public vv::test::YearsTest, public ::testing::WithParamInterface<Member> {
protected:
    const Member& m() const { return GetParam(); }
    bool isTerm() const { return m().kind == SmallMaster::Term; }

    // EXPECT_TRUE does not stop the test, so a window of another class comes back as null and the
    // callers assert on it before use.
    masters::SmallMasterList* list()
    {
        auto* w = qobject_cast<masters::SmallMasterList*>(fromMenu(m().menuItem));
        EXPECT_TRUE(w);
        return w;
    }
    // Joins the cells of a row with bars, the number first and the id last: 1|a1|Main Store|1 for
    // a coded master, one field less for a term.
    static QStringList rows(masters::SmallMasterList& w)
    {
        QStringList out;
        ui::ReportList* l = w.list();
        for (int r = 0; r < l->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < l->columnCount(); ++c)
                cells << l->text(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // Returns a QPointer because the dialog is deleted after it closes; the pointer then turns
    // null, which the tests take as proof that it is gone.
    QPointer<masters::SmallMasterEntry> entry(masters::SmallMasterList& w, bool edit)
    {
        click(&w, edit ? "Command1_1" : "Command1_0");
        auto* e = w.findChild<masters::SmallMasterEntry*>();
        EXPECT_TRUE(e);
        return e;
    }
    // Types the code (not for terms) and the name.
    void fill(QWidget* e, const QString& code, const QString& name)
    {
        if (!isTerm())
            type(e, "TxtCode", code);
        type(e, m().nameBox, name);
    }
    QString saved() const { return QString::fromLatin1(m().word) + " Entry Saved."; }
    // Writes straight into the masters table, past the dialog and its checks, with a chosen id.
    // Call it before list(), since nothing here refreshes a list already open.
    void addRow(int id, const QString& name, const QString& code = {})
    {
        if (isTerm())
            mst().execute("INSERT INTO TermMst (TermId, TermName) VALUES (?, ?)", {id, name});
        else if (m().kind == SmallMaster::Area)
            mst().execute("INSERT INTO AreaMst (AreaId, NewId, AreaCode, AreaName) VALUES (?, 1, ?, ?)", {id, code, name});
        else
            mst().execute(QStringLiteral("INSERT INTO %1 (%2, NewId, LocId, %3, %4) VALUES (?, 1, 1, ?, ?)")
                              .arg(m().table, m().idCol, QString(m().nameCol).replace("Name", "Code"), m().nameCol),
                          {id, code, name});
    }
    QStringList stored()
    {
        // An empty literal takes the place of a term's code, so the dump has three fields in
        // either case: 4||New one against 4|N1|New one.
        const QString code = isTerm() ? QStringLiteral("''") : QString(m().nameCol).replace("Name", "Code");
        return vv::test::dumpRows(mst(), QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                                             .arg(m().idCol, code, m().nameCol, m().table));
    }
};

TEST_P(SmallMastersTest, ListAndEntryDialog)
{
    // Filling an empty list raises this message, so it is queued before the window opens.
    scripted().expect(QStringLiteral("There is no record in the %1 master").arg(m().word));
    masters::SmallMasterList* w = list();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), m().listCaption);
    EXPECT_FALSE(w->button(1)->isEnabled());
    EXPECT_FALSE(w->button(2)->isEnabled());
    EXPECT_EQ(fromMenu(m().menuItem), w);  // one instance

    QPointer<masters::SmallMasterEntry> e = entry(*w, false);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->windowTitle(), m().entryCaption);
    EXPECT_EQ(e->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(box(e, m().nameBox)->maxLength(), 50);
    if (!isTerm()) {
        EXPECT_EQ(box(e, "TxtCode")->maxLength(), 20);
        type(e, "TxtCode", "a'1");
        EXPECT_EQ(box(e, "TxtCode")->text(), "a1");  // the apostrophe is discarded
    }
    // A name of blanks is no name.
    type(e, m().nameBox, "   ");
    scripted().expect(QStringLiteral("Enter %1 Name.").arg(m().word), ui::vbOK, "Validation Message");
    EXPECT_FALSE(e->SaveEntry());
    EXPECT_TRUE(e && e->isVisible());

    type(e, m().nameBox, isTerm() ? "Goods once sold, it's final" : "Main Store");
    scripted().expect(saved());
    // Button names repeat between the windows: Command1_0 saves here but adds a row in the list,
    // and Command1_1 cancels here but edits there.
    click(e, "Command1_0");
    flush();
    EXPECT_FALSE(e);
    const QString firstName = isTerm() ? "Goods once sold, it's final" : "Main Store";
    EXPECT_EQ(rows(*w), QStringList{isTerm() ? "1|" + firstName + "|1" : "1|a1|" + firstName + "|1"});
    EXPECT_TRUE(w->button(1)->isEnabled());

    // The same code or name apart from case and outer blanks is refused; the dialog stays.
    e = entry(*w, false);
    if (!isTerm()) {
        // Code a1 is stored, so A1 between blanks has to count as the same. The name Second is
        // new, which leaves only the code to cause the refusal.
        fill(e, " A1 ", "Second");
        scripted().expect("Code already exist.", ui::vbOK, "Validation Message");
        EXPECT_FALSE(e->SaveEntry());
        EXPECT_EQ(e->focusWidget(), box(e, "TxtCode"));
        // An empty code passes the code check, so MAIN STORE with its trailing blank gets as far
        // as the name check.
        fill(e, "", firstName.toUpper() + " ");
        scripted().expect(QStringLiteral("%1 Name already exist.").arg(m().word), ui::vbOK, "Validation Message");
        EXPECT_FALSE(e->SaveEntry());
        EXPECT_EQ(box(e, m().nameBox)->text(), firstName.toUpper() + " ");
    } else {
        type(e, m().nameBox, " GOODS ONCE SOLD, IT'S FINAL");
        scripted().expect("Term Name already exist", ui::vbOK, "Validation Message");
        EXPECT_FALSE(e->SaveEntry());
        EXPECT_EQ(box(e, m().nameBox)->text(), "");  // a term already there is emptied
    }
    ASSERT_TRUE(e && e->isVisible());
    // Several rows may go without a code.
    for (const char* name : {"Second", "Third"}) {
        // The second pass stores another empty code beside the first, so uniqueness may apply only
        // to codes that are filled in.
        fill(e, "", name);
        scripted().expect(saved());
        EXPECT_TRUE(e->SaveEntry());
        flush();
        // A successful save closes the dialog, so the next round needs a new one; the last one
        // opened is left for Cancel.
        e = entry(*w, false);
    }
    click(e, "Command1_1");  // Cancel
    flush();
    EXPECT_FALSE(e);

    // Edit shows the stored row; saved unchanged it is accepted (its own id is left out).
    const QStringList before = stored();
    w->list()->setSelectedRow(isTerm() ? 0 : 0);
    const int id = w->list()->text(0, w->list()->columnCount() - 1).toInt();
    e = entry(*w, true);
    EXPECT_EQ(e->entryId(), id);
    if (!isTerm())
        EXPECT_EQ(box(e, "TxtCode")->text(), "a1");
    EXPECT_EQ(box(e, m().nameBox)->text(), firstName);
    scripted().expect(saved());
    EXPECT_TRUE(e->SaveEntry());
    // Equal dumps show that the row was updated in place: an insert would have added a fourth row.
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(before.size(), 3);
}

// The deletion has to look through the open year and the earlier one, as a reference in either is
// enough to block it. The refusal comes without the confirmation question.
TEST_P(SmallMastersTest, ARowThatAnyYearUsesCannotBeDeleted)
{
    addRow(7, "Seventh");
    ASSERT_TRUE(QCoreApplication::instance());
    masters::SmallMasterList* w = list();
    ASSERT_TRUE(w);
    for (db::Connection* cn : {&year(), earlier.get()}) {
        for (const char* use : m().uses) {
            cn->execute(QString::fromLatin1(use));
            scripted().expect("Can't Delete. Some Tranactions are using this entry.", ui::vbOK, "Validation Message");
            click(w, "Command1_2");
            EXPECT_EQ(stored().size(), 1) << use << (cn == earlier.get() ? " in the earlier year" : " in the open year");
            // Emptied after each use, otherwise the row left behind would block the next deletion
            // too and hide a use that is not looked at.
            for (const char* table : {"SP", "SF1", "SF2", "OpStk", "OpBal", "File1", "SPTerm"})
                cn->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        }
    }
    // Rows naming other ids do not count; No keeps the row, Yes deletes it.
    year().execute("INSERT INTO SP (SPId, GdnId, CostId, RemvTime) VALUES (1, 8, 8, '70')");
    // With the row before, these are near misses: id 8 for godown, cost and term, and the area
    // text 70, which a comparison by leading characters would take for 7.
    year().execute("INSERT INTO SPTerm (SPTermId, TermId) VALUES (1, 8)");
    scripted().expect("Are you sure to delete the entry?", ui::vbNo, "Confirmation Message");
    click(w, "Command1_2");
    EXPECT_EQ(stored().size(), 1);
    scripted().expect("Are you sure to delete the entry?", ui::vbYes, "Confirmation Message");
    // Deleting the only row leaves the list empty, so this message follows the question and is
    // queued after it.
    scripted().expect(QStringLiteral("There is no record in the %1 master").arg(m().word));
    QTest::keyClick(w->list(), Qt::Key_Delete);
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_FALSE(w->button(2)->isEnabled());
    QTest::keyClick(w->list(), Qt::Key_Delete);  // an empty list: nothing happens
}

// A year file that cannot be read might still name the row, so the missing file has to be reported
// and the row kept, with no confirmation asked.
TEST_P(SmallMastersTest, AnUnreadableYearFileBlocksTheDeletion)
{
    addRow(7, "Seventh");
    masters::SmallMasterList* w = list();
    ASSERT_TRUE(w);
    earlier.reset();
    ASSERT_TRUE(QFile::remove(folder->file(earlierName)));
    scripted().expect("File " + earlierName + " not found", ui::vbOK, "validation Message");
    click(w, "Command1_2");
    EXPECT_EQ(stored().size(), 1);
}

TEST_P(SmallMastersTest, SortingByTheNumberColumnIsByText)
{
    // Names run from Row A to Row K in step with the ids, so the order by name is also the order
    // by number.
    for (int i = 1; i <= 11; ++i)
        addRow(i, QStringLiteral("Row %1").arg(QChar(u'A' + i - 1)));
    masters::SmallMasterList* w = list();
    ASSERT_TRUE(w);
    emit w->list()->header()->sectionClicked(0);
    QStringList order;
    for (int r = 0; r < 4; ++r)
        order << w->list()->text(r, 0);
    // As text, 10 and 11 come before 2 because the first character decides; by value the four
    // would read 1, 2, 3, 4.
    EXPECT_EQ(order, (QStringList{"1", "10", "11", "2"}));
    w->ShowList();  // the next fill is by name again
    EXPECT_EQ(w->list()->text(1, 0), "2");
}

TEST_P(SmallMastersTest, AFailedSaveStoresNothingAndKeepsTheDialog)
{
    addRow(3, "Old");
    masters::SmallMasterList* w = list();
    ASSERT_TRUE(w);
    // The masters connection refuses every write to the table, as a full disk would.
    for (const char* when : {"INSERT", "UPDATE"})
        mst().execute(QStringLiteral("CREATE TEMP TRIGGER refuse_%1 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END")
                          .arg(QLatin1String(when), m().table));
    QPointer<masters::SmallMasterEntry> e = entry(*w, false);
    fill(e, "N1", "New one");
    scripted().expect("disk I/O error", ui::vbOK, "Information Message");
    EXPECT_FALSE(e->SaveEntry());
    ASSERT_TRUE(e && e->isVisible());
    EXPECT_EQ(box(e, m().nameBox)->text(), "New one");
    // Still 0, the mark of a new entry: with an id taken over from the failed save, the retry
    // would look like an edit.
    EXPECT_EQ(e->entryId(), 0);
    // SQLite's ABORT undoes the failing statement but leaves an open transaction open, so a save
    // that began one must also have ended it.
    EXPECT_FALSE(mst().inTransaction());
    EXPECT_EQ(stored().size(), 1);

    // Only inserts are let through again. The update trigger stays, so the retry can succeed only
    // by adding a row.
    mst().execute("DROP TRIGGER refuse_INSERT");
    scripted().expect(saved());
    EXPECT_TRUE(e->SaveEntry());
    // The highest id was 3, so the new row gets 4 and comes last in a dump ordered by id.
    EXPECT_EQ(stored().last(), isTerm() ? "4||New one" : "4|N1|New one");
}

// The list window names become test name suffixes, such as FrmGdnMst. GoogleTest wants them unique
// and made of letters, digits and underscores, which a new table entry must respect.
INSTANTIATE_TEST_SUITE_P(Members, SmallMastersTest, ::testing::ValuesIn(kMembers),
                         [](const auto& info) { return std::string(info.param.listWindow); });

class SmallMasterWindowsTest : public vv::test::YearsTest {};

TEST_F(SmallMasterWindowsTest, GodownsAndCostCentresShowTheWorkingLocationAndKeepIt)
{
    mst().execute("INSERT INTO LocMst (LocId, NewId, LocName) VALUES (1, 1, 'Head Office'), (2, 1, 'Branch')");
    ctx().gUserId = 5;
    scripted().expect("There is no record in the Godown master");
    auto* w = qobject_cast<masters::SmallMasterList*>(fromMenu("mnuGdnMst1"));
    ASSERT_TRUE(w);
    QPointer<masters::SmallMasterEntry> e = w->openEntry(false) ? w->findChild<masters::SmallMasterEntry*>() : nullptr;
    ASSERT_TRUE(e);
    auto* loc = e->findChild<QComboBox*>("CboLoc");
    ASSERT_TRUE(loc);
    EXPECT_EQ(loc->count(), 2);
    // Locations are listed by name, so Branch comes first despite its higher id; the one
    // preselected is the working location, id 1.
    EXPECT_EQ(loc->itemText(0), "Branch");
    EXPECT_EQ(loc->currentText(), "Head Office");
    loc->setCurrentIndex(0);  // the choice is not stored: a row is of the working location
    // Enter moves on from the code to the name.
    ASSERT_TRUE(activate(e));
    EXPECT_EQ(QApplication::focusWidget(), box(e, "TxtCode"));
    QTest::keyClick(box(e, "TxtCode"), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box(e, "TxtGdn"));
    type(e, "TxtGdn", "Counter");
    scripted().expect("Godown Entry Saved.");
    EXPECT_TRUE(e->SaveEntry());
    // The third field is LocId 1 although Branch, id 2, was picked. The code is empty because
    // Enter passed it by, and the last field is the user set above.
    EXPECT_EQ(vv::test::dumpRows(mst(), "SELECT GdnId, NewId, LocId, GdnCode, GdnName, GdnRmk, GdnExt, UserId FROM GdnMst"),
              QStringList{"1|1|1||Counter|||5"});
}

TEST_F(SmallMasterWindowsTest, PrintOpensTheReportByNameOrPrintsTheAreaList)
{
    struct Case {
        const char* menuItem;
        int docId;
        const char* report;
        const char* templateName;
    };
    // Godowns and cost centres share the report window RptLocMst and are told apart by gDocId, 2
    // and 4; terms have a window of their own and leave the id at 0.
    for (const Case& c : {Case{"mnuGdnMst1", 2, "RptLocMst", "RptGdnMst.rpt"},
                          Case{"mnuCostMst1", 4, "RptLocMst", "RptCostMst.rpt"},
                          Case{"mnuTrmMst1", 0, "RptTermMst", "RptTermMst.rpt"}}) {
        // Reset first, so that an id left by the previous case cannot pass for the one this click
        // sets.
        ctx().gDocId = 0;
        scripted().setLenient(true);  // the empty-list message
        auto* w = qobject_cast<masters::SmallMasterList*>(fromMenu(c.menuItem));
        scripted().setLenient(false);
        ASSERT_TRUE(w);
        click(w, "Command1_3");
        EXPECT_EQ(ctx().gDocId, c.docId) << c.menuItem;
        // The list's report window opens by name and prints the list of the kind handed over.
        auto* report = qobject_cast<reports::MasterListWindow*>(app::WindowRegistry::instance().shared(c.report));
        ASSERT_TRUE(report) << c.report;
        EXPECT_EQ(report->templateRun().templateName, c.templateName) << c.menuItem;
        // RptLocMst serves two cases in a row. Closing the windows and delivering their deferred
        // deletes keeps the cost case from finding the godown report still open under that name.
        mainWindow->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The area list goes straight to the printer instead of a report window. LPT1 is mapped to a
    // file, so the printed bytes can be read back.
    test::ScopedPrinters printers;
    const QString port = folder->file("lpt1.dev");
    QFile(port).open(QIODevice::WriteOnly);
    printers->ports["LPT1"] = port;
    mst().execute("INSERT INTO AreaMst (AreaId, NewId, AreaCode, AreaName) VALUES (1, 1, 'N', 'North Zone')");
    auto* w = qobject_cast<masters::SmallMasterList*>(fromMenu("mnuAreaMst1"));
    ASSERT_TRUE(w);
    click(w, "Command1_3");
    const QByteArray printed = test::readAll(port);
    EXPECT_TRUE(printed.contains("Area Master")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("North Zone"));
}

} // namespace
