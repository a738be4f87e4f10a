/*
 * Drives the company side of the program against a folder of database files: creating a company,
 * opening one of its years, logging in and out, and backing up on exit. The fixtures build on each
 * other: CompanyTest starts the program, LoginTest then creates company "A" and opens its year 1,
 * and CreationKillTest has a child process die in mid-creation before it creates again. Results
 * are read back from the system database, from the files in the folder and from the shared context
 * that opening and login fill. Message boxes are answered by a script, so an expected message must
 * be queued before the action that shows it.
 */
#include "support/killed_child.h"
#include "support/damaged_files.h"
#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/frmCompInfo.h"
#include "app/frmLoginVevare.h"
#include "app/frmSelAccPhrm.h"
#include "app/session.h"
#include "app/unfinished.h"
#include "common/context.h"
#include "common/passwords.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <csignal>

using namespace vv;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

// Starts with no company in the folder. Tests that need one call create(), which leaves it closed,
// and then select() to open it.
class CompanyTest : public vv::test::ProgramTest {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a started
    // program and a main window in the context.
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_EQ(start(), app::StartupOutcome::Ready);
        ctx().gMdiForm = mainWindow.get();
    }

    // The end is the day before the same date a year later, the longest period allowed: from 1
    // April 2024 it comes to 31 March 2025.
    app::CreateResult create(const QString& name, const QDate& from = QDate(2024, 4, 1), int type = 1)
    {
        app::CompanyInfo info;
        info.name = name;
        info.from = from;
        info.to = from.addYears(1).addDays(-1);
        info.typeId = type;
        return app::createCompany(info);
    }

    // Looks the connection up in the context at each call, so it follows whatever the context
    // holds at that moment.
    db::Connection& sys() { return *ctx().gCnSys; }

    // Opens company and year through the selection window, as a user would.
    bool select(int companyId, int yearId)
    {
        app::frmSelAccPhrm w;
        auto* tree = w.findChild<QTreeWidget*>("TvwNewOld");
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* company = tree->topLevelItem(i);
            // Tree nodes are told apart by their key: "N" and the company id at the top level, "O"
            // and the year id below. select(2, 2) looks for "O2" under "N2".
            if (company->data(0, Qt::UserRole).toString() != "N" + QString::number(companyId))
                continue;
            for (int y = 0; y < company->childCount(); ++y) {
                if (company->child(y)->data(0, Qt::UserRole).toString() == "O" + QString::number(yearId)) {
                    // ok() acts on the node that is current, so the year has to be made current
                    // first.
                    tree->setCurrentItem(company->child(y));
                    return w.ok();
                }
            }
        }
        // A refused opening returns false too. The added failure keeps a test that expects a
        // refusal from passing because the node was not in the tree at all.
        ADD_FAILURE() << "no such node";
        return false;
    }
};

TEST(CompanyPeriodTest, DefaultPeriodAndItsLimit)
{
    // The default year runs from 1 April. 15 February 2025 still lies in the year begun on 1 April
    // 2024, while 15 April 2025 already lies in the one begun that month.
    EXPECT_EQ(app::defaultPeriodFrom(QDate(2025, 2, 15)), QDate(2024, 4, 1));
    EXPECT_EQ(app::defaultPeriodTo(QDate(2024, 4, 1)), QDate(2025, 3, 31));
    EXPECT_EQ(app::defaultPeriodFrom(QDate(2025, 4, 15)), QDate(2025, 4, 1));
    EXPECT_EQ(app::defaultPeriodTo(QDate(2025, 4, 1)), QDate(2026, 3, 31));
    // Both ends count: 1 January 2025 to 1 January 2026 is one day over a year and too long, while
    // an end on 31 December 2025 is exactly a year and passes.
    EXPECT_TRUE(app::periodTooLong(QDate(2025, 1, 1), QDate(2026, 1, 1)));
    EXPECT_FALSE(app::periodTooLong(QDate(2025, 1, 1), QDate(2025, 12, 31)));
    EXPECT_FALSE(app::periodTooLong(QDate(2024, 4, 1), QDate(2025, 3, 31)));
}

TEST_F(CompanyTest, FirstCompanyGetsIdsOneAndItsFiles)
{
    const app::CreateResult r = create("Shree Medicals", QDate(2024, 4, 1), 3);
    ASSERT_EQ(r.status, app::CreateResult::Created);
    // Ids follow the highest one in use, so the first company and its first year both get 1. The
    // year file's name joins the two, "T" + "1" + "1"; the other five files carry the company id
    // alone.
    EXPECT_EQ(r.companyId, 1);
    EXPECT_EQ(r.yearId, 1);
    for (const char* f : {"M1.sdb", "F1.sdb", "X1.sdb", "S1.sdb", "P1.sdb", "T11.sdb"})
        EXPECT_TRUE(folder->exists(f)) << f;
    const db::Recordset comp = sys().query("select * from NewMst");
    EXPECT_EQ(comp["NewName"].toString(), "Shree Medicals");
    // The company type is kept as text padded with zeros to ten digits, so type 3 reads
    // "0000000003".
    EXPECT_EQ(comp["NewRes1"].toString(), "0000000003");
    const db::Recordset year = sys().query("select * from OldMst");
    EXPECT_EQ(year["DbName"].toString(), "T11.sdb");
    EXPECT_EQ(year["OldFrDt"].toDate(), QDate(2024, 4, 1));
    EXPECT_EQ(year["OldToDt"].toDate(), QDate(2025, 3, 31));
    // Every copied masters row and settings row carries the company.
    auto mst = folder->open("M1.sdb");
    EXPECT_EQ(mst->query("select count(*) from ActMst where NewId <> 1")[0].toInt(), 0);
    // Without this the check above would also pass on a table that was copied empty.
    EXPECT_GT(mst->query("select count(*) from ActMst")[0].toInt(), 0);
    auto set = folder->open("X1.sdb");
    // The form definitions belong to a company and a year, so both ids must have been stamped on
    // the copied rows.
    EXPECT_EQ(set->query("select count(*) from FormDef where NewId <> 1 or OldId <> 1")[0].toInt(), 0);
    EXPECT_EQ(set->query("select count(*) from PrnFrmt where NewId <> 1")[0].toInt(), 0);
    // The print formats are stamped with the company, but their OldId may be 1 or 2, so it is not
    // compared with the year id.
    EXPECT_EQ(set->query("select count(*) from PrnFrmt where OldId not in (1, 2)")[0].toInt(), 0);
    EXPECT_EQ(set->query("select count(*) from FormDef1 where NewId <> 1")[0].toInt(), 0);
    EXPECT_GT(set->query("select count(*) from FormDef1")[0].toInt(), 0);
    // The working context is left as it was.
    EXPECT_EQ(ctx().gNewId, 0);
}

TEST_F(CompanyTest, YearIdsAreUniqueOverAllCompanies)
{
    // Years 1 to 7 are spread over two companies, odd ones to company 2 and even ones to company
    // 1. The next year id is therefore 8 even for a new company, and company 3 gets T38.sdb.
    sys().execute("INSERT INTO NewMst (NewId, NewName) VALUES (1, 'A'), (2, 'B')");
    for (int y = 1; y <= 7; ++y)
        sys().execute("INSERT INTO OldMst (OldId, NewId, DbName) VALUES (?, ?, ?)", {y, y % 2 + 1, QString("Tx%1.sdb").arg(y)});
    const app::CreateResult r = create("C");
    EXPECT_EQ(r.companyId, 3);
    EXPECT_EQ(r.yearId, 8);
    EXPECT_TRUE(folder->exists("T38.sdb"));
}

TEST_F(CompanyTest, AnExistingYearFileIsNeverWrittenOver)
{
    sys().execute("INSERT INTO NewMst (NewId, NewName) VALUES (11, 'K')");
    // This row names T112.sdb, which keeps it out of the files a creation moves aside as
    // leftovers. Without the row the name could be read as company 1, year 12, newer than the last
    // year, and the clash would never arise.
    sys().execute("INSERT INTO OldMst (OldId, NewId, DbName) VALUES (2, 11, 'T112.sdb')");
    for (int y = 3; y <= 11; ++y)
        sys().execute("INSERT INTO OldMst (OldId, NewId, DbName) VALUES (?, 11, 'x')", {y});
    {
        QFile f(folder->file("T112.sdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("year 2 of company 11");
    }
    // Company 1 with year 12 would also be T112.sdb.
    sys().execute("DELETE FROM NewMst");
    // With no company rows left the next company id is 1, and with 11 as the highest year id the
    // next year is 12, which leads to the name already taken.
    sys().execute("INSERT INTO OldMst (OldId, NewId, DbName) VALUES (1, 11, 'x')");
    scripted().expect("The file \"T112.sdb\" already exists in the program folder.", ui::vbOK, "Critical error");
    const app::CreateResult r = create("Clash");
    EXPECT_EQ(r.status, app::CreateResult::Failed);
    QFile f(folder->file("T112.sdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The content is compared, not just the file's presence, since an overwritten file would be
    // present as well.
    EXPECT_EQ(f.readAll(), "year 2 of company 11");
    EXPECT_EQ(sys().query("select count(*) from NewMst")[0].toInt(), 0);
    // The clash over the year file must fail the whole creation: the masters file of the new
    // company may not stay behind either.
    EXPECT_FALSE(folder->exists("M1.sdb"));
}

TEST_F(CompanyTest, FailedCreationLeavesNoRowsAndNoFiles)
{
    // Taking one template away makes the copying fail after the creation has begun, so there is
    // something to undo.
    QFile::remove(folder->file("VXDATF.MDB"));
    scripted().expect("Following error occured while creating new company, Try again or else install once more.",
                      ui::vbOK, "Critical error");
    EXPECT_EQ(create("Broken").status, app::CreateResult::Failed);
    EXPECT_EQ(sys().query("select count(*) from NewMst")[0].toInt(), 0);
    EXPECT_EQ(sys().query("select count(*) from OldMst")[0].toInt(), 0);
    for (const char* f : {"M1.sdb", "F1.sdb", "X1.sdb", "S1.sdb", "P1.sdb", "T11.sdb"})
        EXPECT_FALSE(folder->exists(f)) << f;
    // The files are copied under temporary names first, so those and the database journals must be
    // gone too, not just the six final names.
    EXPECT_TRUE(QDir(folder->path()).entryList({"*.new", "*.part", "*-journal"}, QDir::Files).isEmpty());
}

TEST_F(CompanyTest, TemplateNamesAreMatchedWithoutRegardToCase)
{
    // The rows now give the template names in small letters while the files in the folder keep
    // theirs, such as VXDATF.MDB. A plain open would not find them on a file system that tells
    // case apart.
    folder->open("Settings.mdb")->execute("UPDATE Files SET FrFile = lower(FrFile) WHERE MdlId = 12");
    ASSERT_EQ(create("Lower").status, app::CreateResult::Created);
    EXPECT_TRUE(folder->exists("M1.sdb"));
    EXPECT_TRUE(folder->exists("T11.sdb"));
}

TEST_F(CompanyTest, NoTemplateRowsIsTheCriticalSettingsError)
{
    folder->open("Settings.mdb")->execute("DELETE FROM Files WHERE MdlId = 12");
    scripted().expect("Software has encountered a sever error of settings!", ui::vbOK, "Critical message");
    // Having no template rows is a status of its own, apart from Failed, and it is found before a
    // company row is left behind.
    EXPECT_EQ(create("None").status, app::CreateResult::NoTemplates);
    EXPECT_EQ(sys().query("select count(*) from NewMst")[0].toInt(), 0);
}

// The window opens the settings file as it opens: a file that cannot be read
// is said then, and the window opens all the same with its defaults.
TEST_F(CompanyTest, CompanyWindowSaysAnUnreadableSettingsFileAsItOpens)
{
    {
        // The file exists and has a size, but its content is no database, so the trouble shows
        // when it is read and not as an absent file.
        QFile f(ctx().gSettingsDbPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    }
    scripted().expect("(Loading form) ", ui::vbOK, "Informative message");
    app::frmCompInfo w;
    scripted().verify();
    ASSERT_EQ(scripted().shown().size(), 1u);
    // The icon is held in the bits under 0x70 of the button value; the mask leaves out the bits
    // that choose the buttons.
    EXPECT_EQ(scripted().shown()[0].buttons & 0x70, ui::vbInformation);
    // With no settings to read, the window still offers the current financial year and a company
    // type.
    EXPECT_EQ(w.findChild<QDateEdit*>("dtpFinDate")->date(), app::defaultPeriodFrom(QDate::currentDate()));
    EXPECT_EQ(w.findChild<QComboBox*>("cboType")->currentText(), "Super Stockist");
}

TEST_F(CompanyTest, CompanyWindowRefusesAnEmptyNameAndALongPeriod)
{
    app::frmCompInfo w;
    // The window is never shown here; save() is called directly and the message has to be queued
    // before it.
    scripted().expect("Please enter company name.", ui::vbOK, "Validation message");
    EXPECT_FALSE(w.save());
    auto* from = w.findChild<QDateEdit*>("dtpFinDate");
    auto* to = w.findChild<QDateEdit*>("DTPToDt");
    EXPECT_EQ(from->displayFormat(), "dd/MMM/yyyy");
    from->setDate(QDate(2025, 1, 1));
    to->setDate(QDate(2026, 1, 1));
    scripted().expect("The accounting period is more than one year.\r\nPeriod can be up to maximum of one year.",
                      ui::vbOK, "Validation message");
    // The period is checked when the end date loses the focus, not when the date is set. As the
    // window is not on screen, the event is sent by hand.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(to, &leave);
    // 1 January to 31 December 2025 is exactly one year, the longest period accepted.
    to->setDate(QDate(2025, 12, 31));
    QApplication::sendEvent(to, &leave);  // accepted without a message
}

TEST_F(CompanyTest, CompanyWindowTakesANameOfBlanksAsNoName)
{
    auto* w = new app::frmCompInfo;
    mainWindow->showChild(w);
    auto* name = w->findChild<QLineEdit*>("txtname");
    auto* save = w->findChild<QPushButton*>("cmdsave");
    // Blanks are typed as a user would type them: the button must stay disabled, since a name
    // counts only once it holds something other than blanks.
    QTest::keyClicks(name, "   ");
    EXPECT_FALSE(save->isEnabled());
    scripted().expect("Please enter company name.", ui::vbOK, "Validation message");
    // Calling save() directly goes round the disabled button and shows that the save makes the
    // same check itself.
    EXPECT_FALSE(w->save());
    // This asks the window for its own focus widget, which works even when the main window is not
    // the active one.
    EXPECT_EQ(w->focusWidget(), name);
    QTest::keyClicks(name, "x");
    EXPECT_TRUE(save->isEnabled());
    EXPECT_EQ(sys().query("select count(*) from NewMst")[0].toInt(), 0);
}

// A period typed into the company window and whether the save must refuse it.
struct PeriodCase {
    QDate from, to;
    bool refused;
};

// GoogleTest finds this by the argument type and shows the dates when a case fails, instead of the
// raw bytes of the struct.
void PrintTo(const PeriodCase& p, std::ostream* os)
{
    *os << p.from.toString(Qt::ISODate).toStdString() << " to " << p.to.toString(Qt::ISODate).toStdString();
}

// Runs the whole path of a user's save, from typed name to stored row, once for each period.
class CompanyWindowPeriodTest : public CompanyTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(CompanyWindowPeriodTest, SaveRefusesAPeriodThatEndsBeforeItBegins)
{
    const PeriodCase& p = GetParam();
    auto* w = new app::frmCompInfo;
    mainWindow->showChild(w);
    mainWindow->show();
    mainWindow->activateWindow();
    // QApplication::focusWidget() gives nothing while no window of the program is active, so the
    // focus check below needs an active main window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    // An accepted save closes the window, which may destroy it. The guarded pointer turns null
    // then, so the refused case can first make sure that the window is still there.
    QPointer<app::frmCompInfo> alive(w);
    auto* to = w->findChild<QDateEdit*>("DTPToDt");
    QTest::keyClicks(w->findChild<QLineEdit*>("txtname"), "Period Traders");
    w->findChild<QDateEdit*>("dtpFinDate")->setDate(p.from);
    to->setDate(p.to);
    if (p.refused)
        scripted().expect("The period ends before it begins.", ui::vbOK, "Validation message");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
    if (p.refused) {
        ASSERT_TRUE(alive);
        // The refusal leads the user back to the end date, the field to be changed.
        EXPECT_EQ(QApplication::focusWidget(), to);
        EXPECT_EQ(sys().query("select count(*) from NewMst")[0].toInt(), 0);
        EXPECT_EQ(sys().query("select count(*) from OldMst")[0].toInt(), 0);
    } else {
        EXPECT_TRUE(app::shownWorkWindows(mainWindow.get()).isEmpty());
        // dumpRows gives one text per row with the fields joined by "|". The one-day period must
        // be stored as "2025-04-01|2025-04-01", in a single row.
        EXPECT_EQ(dumpRows(sys(), "select OldFrDt, OldToDt from OldMst"),
                  QStringList{p.from.toString(Qt::ISODate) + "|" + p.to.toString(Qt::ISODate)});
    }
}

// The end lies one day before the begin, then a year before it, then on the same day. The last is
// the limit: a period of one day is accepted.
INSTANTIATE_TEST_SUITE_P(Periods, CompanyWindowPeriodTest,
                         ::testing::Values(PeriodCase{QDate(2025, 4, 1), QDate(2025, 3, 31), true},
                                           PeriodCase{QDate(2025, 4, 1), QDate(2024, 4, 1), true},
                                           PeriodCase{QDate(2025, 4, 1), QDate(2025, 4, 1), false}));

// --- Interrupted creations ---------------------------------------------------

QByteArray contents(const QString& path)
{
    // A file that cannot be opened gives a marker text, so it does not compare equal to an empty
    // file.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The assertion leaves this helper only. The caller goes on with the failure recorded, unless it
// checks for it.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

// Draws the line between leftovers of a creation and files that must stay. A file moves when its
// name is one that a creation writes, its id lies above the last one in the rows, and no year row
// names it.
TEST_F(CompanyTest, OnlyFilesNewerThanTheLastRowsThatNoRowNamesAreMovedAside)
{
    // Company 3 is the last one, so M4 is a leftover. M2 fills the gap below it and stays, though
    // no row names company 2.
    sys().execute("INSERT INTO NewMst (NewId, NewName) VALUES (1, 'A'), (3, 'C')");
    // Year 5 is the last one. T14 would be year 4 and stays, T46 would be company 4 with year 6
    // and goes. The odd spelling 't15.SDB' must still protect T15.sdb.
    sys().execute("INSERT INTO OldMst (OldId, NewId, DbName) VALUES (1, 1, 'T11.sdb'), (2, 3, 'T32.sdb'), (5, 1, 't15.SDB')");
    const QStringList stay = {
        "M1.sdb", "M2.sdb",  // a company row, and a gap below the last company
        "M1.sdb.new",        // not newer than the last company
        "T11.sdb", "T15.sdb", "T32.sdb-journal",  // named by years (any case), a live journal
        "T14.sdb", "T32.sdb.new",  // year 4 lies below the last year; a named year's copy
        "M04.sdb", "M5.sdb.bak", "Q9.sdb", "notes.txt", "VXDATM1.MDB.part",  // no names a creation writes
    };
    // A year above every year, whether of a new company or of one that exists
    // (a generated year: company 3 year 6, or company 1 year 12 / 11 year 2).
    const QStringList moved = {"M4.sdb", "M4.sdb-journal", "P4.sdb.new.part", "T46.sdb", "T46.sdb.new-journal",
                               "T47.sdb.part", "X4.sdb.new", "s4.sdb", "T36.sdb.new", "T112.sdb"};
    // Each file holds its own name as its content, so the checks below can tell which file ended
    // up where.
    for (const QString& n : stay + moved)
        writeFile(folder->file(n), n.toLatin1());
    const QDate day(2026, 12, 21);
    const QString aside = folder->file("Unfinished-21-Dec-2026");
    ASSERT_TRUE(QDir().mkpath(aside));
    // An earlier move on the same day already left a journal of this name, so the place beside
    // M4.sdb is taken before the call.
    writeFile(aside + "/M4.sdb-journal", "earlier");

    const app::UnfinishedFiles f = app::MoveUnfinishedCreations(sys(), folder->path(), day);
    EXPECT_EQ(f.folder, "Unfinished-21-Dec-2026");
    QStringList got = f.moved;
    // Both lists are sorted because the order of moving is not part of the rule.
    got.sort();
    QStringList want = moved;
    want.sort();
    EXPECT_EQ(got, want);
    EXPECT_TRUE(f.notMoved.isEmpty());
    for (const QString& n : stay)
        EXPECT_EQ(contents(folder->file(n)), n.toLatin1()) << n.toStdString();
    for (const QString& n : moved)
        EXPECT_FALSE(folder->exists(n)) << n.toStdString();
    // Nothing there is written over; a file keeps its journal beside it under a free name.
    EXPECT_EQ(contents(aside + "/M4.sdb-journal"), "earlier");
    // M4.sdb itself would be free in the folder, but its journal would not. SQLite finds a journal
    // by the database's name, so both must take the same new name, "M4 (2)".
    EXPECT_EQ(contents(aside + "/M4 (2).sdb"), "M4.sdb");
    EXPECT_EQ(contents(aside + "/M4 (2).sdb-journal"), "M4.sdb-journal");
    // The first two entries, M4.sdb and its journal, got new names and were checked above; the
    // others keep theirs.
    for (const QString& n : moved.mid(2))
        EXPECT_EQ(contents(aside + "/" + n), n.toLatin1()) << n.toStdString();
    // Ten files moved and the earlier journal make eleven, so nothing was lost and nothing was
    // added.
    EXPECT_EQ(QDir(aside).entryList(QDir::Files).size(), moved.size() + 1);
    // A second run finds nothing more to move, so it can be repeated at each start or creation.
    EXPECT_TRUE(app::MoveUnfinishedCreations(sys(), folder->path(), day).empty());
    EXPECT_EQ(app::unfinishedFolderName(QDate(2026, 9, 3)), "Unfinished-03-Sep-2026");
}

// Run by the kill tests in a process of their own: creates "Second" in the
// folder they name and kills itself at the step they name.
TEST(CompanyCreationChild, DISABLED_CreatesACompanyUntilKilled)
{
    // In an ordinary run the name's DISABLED_ prefix keeps this test out. If it is run by hand
    // without an order from a parent process, it skips itself.
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    const auto& [folder, killAt] = *order;
    // SIGKILL cannot be caught, so no destructor and no clean-up runs. The files and the database
    // stay just as they were at that step.
    app::setCreationStepHook([killAt](const char* step) {
        if (killAt == step)
            std::raise(SIGKILL);
    });
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(folder, main, false));
    app::CompanyInfo info;
    info.name = "Second";
    info.from = QDate(2024, 4, 1);
    info.to = QDate(2025, 3, 31);
    app::createCompany(info);
    // Reached when no step had the name asked for, or when the creation ended before it. The
    // failure keeps a mistyped step from passing as a kill.
    ADD_FAILURE() << "the creation never reached " << killAt;
}

// Creates "Second" in a child process that is killed at `step`.
void createKilledAt(const QString& folder, const QString& step)
{
    // The child works on this test's own folder, so the parent finds what it left there.
    ASSERT_NO_FATAL_FAILURE(runKilledChild("CompanyCreationChild", folder, step));
}

// The files of company 1 with year 1, the company that must come through another company's killed
// creation unchanged.
const char* const kOtherFiles[] = {"M1.sdb", "F1.sdb", "X1.sdb", "S1.sdb", "P1.sdb", "T11.sdb"};

// One moment at which the creation is killed. The step must be spelled as createCompany reports it
// to the hook.
struct KillCase {
    const char* step;
    QStringList left;  // what the killed creation leaves behind
};

void PrintTo(const KillCase& k, std::ostream* os) { *os << k.step; }

// Each case creates "Other" whole, kills the creation of "Second" at one step and then creates
// "Third" in the same folder.
class CreationKillTest : public CompanyTest, public ::testing::WithParamInterface<KillCase> {
protected:
    // The other company's files and rows.
    QList<QByteArray> other()
    {
        // Collects file contents and row texts in one list, so that a single comparison before and
        // after covers both.
        QList<QByteArray> out;
        for (const char* f : kOtherFiles)
            out << contents(folder->file(f));
        out << dumpRows(sys(), "select * from NewMst where NewId = 1").join('\n').toUtf8()
            << dumpRows(sys(), "select * from OldMst where NewId = 1").join('\n').toUtf8();
        return out;
    }
};

TEST_P(CreationKillTest, TheNextCreationSucceedsAndNoOtherCompanyChanges)
{
    const KillCase& k = GetParam();
    // "committed" is the one step after which the rows of "Second" stay. Killed anywhere earlier,
    // the company does not exist and its ids are free again.
    const bool committed = QLatin1String(k.step) == QLatin1String("committed");
    ASSERT_EQ(create("Other").status, app::CreateResult::Created);
    // Taken before the kill, so it covers both the killed creation and the one that follows.
    const QList<QByteArray> before = other();

    ASSERT_NO_FATAL_FAILURE(createKilledAt(folder->path(), k.step));

    const QString aside = app::unfinishedFolderName(QDate::currentDate());
    // The message is expected when there is something to move. The text given is just the folder's
    // name, since the message also lists the files.
    if (!k.left.isEmpty())
        scripted().expect(aside, ui::vbOK, "Information message");
    const app::CreateResult r = create("Third");
    ASSERT_EQ(r.status, app::CreateResult::Created);
    // Ids follow the committed rows: after a finished "Second" the new company is 3 with year 3,
    // otherwise it takes over 2 with year 2, the same file names the killed creation used.
    EXPECT_EQ(r.companyId, committed ? 3 : 2);
    EXPECT_EQ(r.yearId, committed ? 3 : 2);
    EXPECT_EQ(other(), before);
    const QStringList companies = committed ? QStringList{"1|Other", "2|Second", "3|Third"} : QStringList{"1|Other", "2|Third"};
    EXPECT_EQ(dumpRows(sys(), "select NewId, NewName from NewMst order by NewId"), companies);
    // No temporary copy or journal stays in the program folder.
    EXPECT_TRUE(QDir(folder->path()).entryList({"*.new", "*.part", "*-journal"}, QDir::Files).isEmpty());

    // Whatever the killed creation left lies aside as it was left, and the message names it.
    QStringList moved = QDir(folder->file(aside)).entryList(QDir::Files);
    // The case's list is compared as a whole, so a file moved without need fails the test as much
    // as one left out.
    QStringList want = k.left;
    moved.sort();
    want.sort();
    EXPECT_EQ(moved, want);
    // The last message shown must list each moved file on a line of its own, begun by a carriage
    // return.
    for (const QString& n : k.left)
        EXPECT_TRUE(scripted().shown().back().text.contains("\r" + n)) << n.toStdString();

    if (committed) {
        // The interrupted creation had finished: company 2 is whole and opens.
        ASSERT_TRUE(select(2, 2));
        EXPECT_EQ(ctx().gCompName, "Second");
        EXPECT_EQ(folder->open("M2.sdb")->query("select count(*) from ActMst where NewId <> 2")[0].toInt(), 0);
        EXPECT_EQ(folder->open("X2.sdb")->query("select count(*) from FormDef where NewId <> 2 or OldId <> 2")[0].toInt(), 0);
    }
    // The new company must open as well, not merely have its rows and files.
    ASSERT_TRUE(select(r.companyId, r.yearId));
    EXPECT_EQ(ctx().gCompName, "Third");
}

// The temporary names in the order they are copied, so the first n entries are what a kill after
// the nth copy leaves. mid(0, 2) gives M2.sdb.new and F2.sdb.new.
const QStringList kTemps = {"M2.sdb.new", "F2.sdb.new", "X2.sdb.new", "S2.sdb.new", "P2.sdb.new", "T22.sdb.new"};

// Follows the creation from its first rows to its commit. During the stamping of the masters a
// journal lies beside the copy; after the first rename M2.sdb has its final name and the other
// five are still temporary.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, CreationKillTest,
    ::testing::Values(KillCase{"rows added", {}}, KillCase{"copied M", kTemps.mid(0, 1)},
                      KillCase{"copied F", kTemps.mid(0, 2)}, KillCase{"copied X", kTemps.mid(0, 3)},
                      KillCase{"copied S", kTemps.mid(0, 4)}, KillCase{"copied P", kTemps.mid(0, 5)},
                      KillCase{"copied T", kTemps}, KillCase{"stamping masters", kTemps + QStringList{"M2.sdb.new-journal"}},
                      KillCase{"stamped masters", kTemps}, KillCase{"stamped settings", kTemps},
                      KillCase{"renamed first", QStringList{"M2.sdb"} + kTemps.mid(1)},
                      KillCase{"renamed all", {"M2.sdb", "F2.sdb", "X2.sdb", "S2.sdb", "P2.sdb", "T22.sdb"}},
                      KillCase{"committed", {}}),
    [](const ::testing::TestParamInfo<KillCase>& info) {
        // GoogleTest allows letters, digits and underscores in these names, so "copied M" becomes
        // copied_M.
        return QString::fromLatin1(info.param.step).replace(' ', '_').toStdString();
    });

TEST_F(CompanyTest, StartUpMovesWhatAKilledCreationLeftAndSaysSo)
{
    ASSERT_EQ(create("Other").status, app::CreateResult::Created);
    // The hardest state to recognise: all six files have their final names, and just the lack of
    // rows shows that the creation did not finish.
    ASSERT_NO_FATAL_FAILURE(createKilledAt(folder->path(), "renamed all"));
    const QString aside = folder->file(app::unfinishedFolderName(QDate::currentDate()));
    ASSERT_TRUE(QDir().mkpath(aside));
    // Takes the name that the moved masters file would get, so the move has to find a free one.
    writeFile(aside + "/M2.sdb", "earlier");

    // Stands for a new start on the same folder: the old window and context go first, then the
    // globals are set again, before start() looks for leftovers.
    mainWindow.reset();
    resetContext();
    InitGlobals(folder->path());
    scripted().expect("An earlier creation of a company or a year did not finish.", ui::vbOK, "Information message");
    ASSERT_EQ(start(), app::StartupOutcome::Ready);
    const QString text = scripted().shown().back().text;
    for (const char* f : {"M2.sdb", "F2.sdb", "X2.sdb", "S2.sdb", "P2.sdb", "T22.sdb"}) {
        EXPECT_TRUE(text.contains(QString("\r") + f)) << f;
        EXPECT_FALSE(folder->exists(f)) << f;
    }
    EXPECT_EQ(contents(aside + "/M2.sdb"), "earlier");
    // The moved masters file is the killed creation's, stamped with its company.
    db::Connection moved(aside + "/M2 (2).sdb");
    // The stamp of company 2 shows that the renamed file is the one the killed creation wrote, not
    // the earlier file of that name.
    EXPECT_EQ(moved.query("select count(*) from ActMst where NewId <> 2")[0].toInt(), 0);
    for (const char* f : kOtherFiles)
        EXPECT_TRUE(folder->exists(f)) << f;
    ctx().gMdiForm = mainWindow.get();
    const app::CreateResult r = create("Again");
    // The killed creation left no rows, so its id 2 is given again, and the final file names are
    // free now that the leftovers have moved.
    EXPECT_EQ(r.companyId, 2);
    EXPECT_TRUE(folder->exists("T22.sdb"));
}

TEST_F(CompanyTest, SavedCompanyWindowLeavesNoFrameBehindAndOpensNothingElse)
{
    // The selection window is closed first so that the list of shown windows below holds the
    // company window alone.
    if (auto* shown = mainWindow->findChild<app::frmSelAccPhrm*>())  // the one start-up showed
        shown->close();
    auto* w = new app::frmCompInfo;
    mainWindow->showChild(w);
    ASSERT_EQ(app::shownWorkWindows(mainWindow.get()), QStringList{"Company Information"});
    QTest::keyClicks(w->findChild<QLineEdit*>("txtname"), "Typed Traders");
    QTest::mouseClick(w->findChild<QPushButton*>("cmdsave"), Qt::LeftButton);
    EXPECT_TRUE(app::shownWorkWindows(mainWindow.get()).isEmpty());
    EXPECT_EQ(sys().query("select NewName from NewMst")[0].toString(), "Typed Traders");
    // The save closes the window and leaves no company open; nothing else opens.
    for (const auto* selection : mainWindow->findChildren<app::frmSelAccPhrm*>())
        EXPECT_FALSE(selection->isVisibleTo(mainWindow.get()));
    EXPECT_EQ(ctx().gNewId, 0);
    EXPECT_EQ(ctx().gYearId, 0);
}

TEST_F(CompanyTest, OptionStringRepair)
{
    // The option string needs at least two characters. Null or empty becomes "00", a single "5" is
    // filled up on the right to "50", and a longer text or one with a leading blank stays as it
    // is.
    struct Case { const char* stored; bool null; const char* repaired; } cases[] = {
        {"", true, "00"}, {"", false, "00"}, {"5", false, "50"}, {"0001", false, "0001"}, {" 1", false, " 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::repairedOptionString(c.stored, c.null), c.repaired) << c.stored;
}

TEST_F(CompanyTest, OpeningSetsTheContextPanelsAndRepairs)
{
    ASSERT_EQ(create("Shree Medicals").status, app::CreateResult::Created);
    // The null option string and the altered rows below are what opening must repair; each is read
    // back after select().
    sys().execute("UPDATE NewMst SET NewRes1 = NULL, NewCity = 'Pune'");
    auto mst = folder->open("M1.sdb");
    mst->execute("UPDATE ActGrpMst SET ActGrpName = 'Staff', ActGrpCode = 'X' WHERE ActGrpId = 23");
    // Product 3 belongs to company 2 and must not reach the cached list, which is why exactly two
    // products are expected.
    mst->execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode) VALUES (1, 1, 'paracip tab', 'p1'), "
                 "(2, 1, 'Crocin Tab', 'c1'), (3, 2, 'other company', 'x')");
    auto year = folder->open("T11.sdb");
    year->execute("INSERT INTO SP (SPId, DocPref) VALUES (1, NULL)");
    ASSERT_TRUE(select(1, 1));
    // The cached product list: this company's products by name, name and code in capitals.
    ASSERT_EQ(ctx().gRsPrd.size(), 2u);
    EXPECT_EQ(ctx().gRsPrd.list()[0].PrdName.toString(), "CROCIN TAB");
    EXPECT_EQ(ctx().gRsPrd.list()[0].PrdCode.toString(), "C1");
    EXPECT_EQ(ctx().gRsPrd.list()[1].PrdName.toString(), "PARACIP TAB");
    const Context& c = ctx();
    EXPECT_EQ(c.gNewId, 1);
    EXPECT_EQ(c.gYearId, 1);
    EXPECT_EQ(c.gFinYrFrom, QDate(2024, 4, 1));
    EXPECT_EQ(c.gFinYrTo, QDate(2025, 3, 31));
    EXPECT_EQ(c.gStdFilter, "NewId = 1 And OldId = 1 And SttsId = '1'");
    EXPECT_EQ(c.gCompName, "Shree Medicals");
    EXPECT_EQ(c.gCompCity, "Pune");
    EXPECT_TRUE(c.gCnMst && c.gCnYear && c.gCnSet && c.gCnSec && c.gCnFrmt && c.gCnWork && c.gCnStkLog);
    EXPECT_EQ(mainWindow->panelText(1), "Shree Medicals");
    EXPECT_EQ(mainWindow->panelText(2), "01-Apr-2024 - 31-Mar-2025");
    EXPECT_EQ(sys().query("select NewRes1 from NewMst")[0].toString(), "00");
    // Joining the columns checks all three at once; in SQL a null in one of them would make the
    // whole text null.
    EXPECT_EQ(mst->query("select ActGrpName || ActGrpType || ActGrpCode from ActGrpMst where ActGrpId = 23")[0].toString(),
              "SalesmenEMPYSM01");
    EXPECT_EQ(year->query("select DocPref from SP")[0].toString(), "");
    // A null also reads as an empty text, so the line above alone could not tell whether the null
    // was replaced.
    EXPECT_FALSE(year->query("select DocPref from SP")[0].isNull());
    // The login window follows.
    EXPECT_TRUE(mainWindow->findChild<app::frmLoginVevare*>());
}

TEST_F(CompanyTest, SelectingACompanyNodeAsksForAYear)
{
    ASSERT_EQ(create("A").status, app::CreateResult::Created);
    app::frmSelAccPhrm w;
    EXPECT_EQ(w.findChild<QPushButton*>("cmdOk")->text(), "OK");
    EXPECT_EQ(w.findChild<QPushButton*>("cmdCancel")->text(), "&Cancel");
    auto* tree = w.findChild<QTreeWidget*>("TvwNewOld");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "From   01/Apr/2024  To  31/Mar/2025");
    scripted().expect("Please select year.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w.ok());
    // A company node is no better than no node: opening needs a year, so both end in the same
    // message.
    tree->setCurrentItem(tree->topLevelItem(0));
    scripted().expect("Please select year.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w.ok());
    EXPECT_EQ(ctx().gNewId, 0);
}

TEST_F(CompanyTest, CollapsingTheCompanyAfterPickingAYearAsksForAYearAgain)
{
    ASSERT_EQ(create("A").status, app::CreateResult::Created);
    app::frmSelAccPhrm w;
    auto* tree = w.findChild<QTreeWidget*>("TvwNewOld");
    QTreeWidgetItem* company = tree->topLevelItem(0);
    tree->setCurrentItem(company->child(0));
    tree->collapseItem(company);
    // The key moves up from the year to its company when the year is folded away, so OK cannot
    // open a year the user no longer sees.
    EXPECT_EQ(w.strNodeKey, "N1");
    scripted().expect("Please select year.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w.ok());
    tree->expandItem(company);
    tree->setCurrentItem(company->child(0));
    // The window is not shown, so no mouse can reach the tree and the signal of the click is sent
    // by hand.
    emit tree->itemClicked(company->child(0), 0);  // the year clicked again
    EXPECT_TRUE(w.ok());
    EXPECT_EQ(ctx().gYearId, 1);
}

TEST_F(CompanyTest, StartUpWithoutCompaniesShowsAnEmptySelection)
{
    auto* selection = mainWindow->findChild<app::frmSelAccPhrm*>();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->findChild<QTreeWidget*>("TvwNewOld")->topLevelItemCount(), 0);
}

TEST_F(CompanyTest, MissingYearFileNamesTheFileAndLeavesNoCompanyOpen)
{
    ASSERT_EQ(create("A").status, app::CreateResult::Created);
    // The year's row still names the file, so the year can be chosen in the tree and the trouble
    // shows on opening.
    QFile::remove(folder->file("T11.sdb"));
    scripted().expect("T11.sdb", ui::vbOK, "Critical message");
    EXPECT_FALSE(select(1, 1));
    // A refused opening leaves neither ids nor a year connection nor the company's name in the
    // panel, so nothing can work on a half-opened company.
    EXPECT_EQ(ctx().gNewId, 0);
    EXPECT_EQ(ctx().gYearId, 0);
    EXPECT_FALSE(ctx().gCnYear);
    EXPECT_EQ(mainWindow->panelText(1), "");
}

// A company file left empty (or without its tables) is refused as a missing
// one is, naming it, and the company is not opened.
TEST_F(CompanyTest, AnEmptyOrTablelessCompanyFileIsRefusedNamingIt)
{
    // Each case names the file to spoil, how, and the reason the message must give. A file emptied
    // to zero bytes needs a check of its own, since SQLite opens one as a new database without
    // tables.
    const struct {
        const char* file;
        const char* drop;  // a table dropped, or nullptr to empty the file
        const char* why;
    } cases[] = {
        {"M1.sdb", nullptr, "the file is empty"},
        {"T11.sdb", nullptr, "the file is empty"},
        {"X1.sdb", nullptr, "the file is empty"},
        {"M1.sdb", "PrdMst", "the table PrdMst is missing"},
    };
    ASSERT_EQ(create("A").status, app::CreateResult::Created);
    // Whole copies are kept in a folder of their own, from which each case puts its spoiled file
    // back.
    ASSERT_TRUE(QDir(folder->path()).mkdir("sound"));
    for (const QString& n : QDir(folder->path()).entryList({"*.sdb"}, QDir::Files))
        ASSERT_TRUE(QFile::copy(folder->file(n), folder->file("sound/" + n)));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.drop)
            folder->open(c.file)->execute(QString("DROP TABLE ") + c.drop);
        else
            QFile(folder->file(c.file)).resize(0);
        scripted().expect(QString("The company could not be opened.\r\n\r\n11 The file %1 is damaged (%2). Restore it "
                                  "from a backup.")
                              .arg(c.file, c.why),
                          ui::vbOK, "Critical message");
        EXPECT_FALSE(select(1, 1));
        // From the second case on, company 1 is still open from the case before. The zero then
        // also shows that a refused opening gives up what was open.
        EXPECT_EQ(ctx().gNewId, 0);
        // The masters connection must be gone even when another file, such as X1.sdb, was the one
        // refused.
        EXPECT_FALSE(ctx().gCnMst);
        ASSERT_TRUE(QFile::remove(folder->file(c.file)));
        ASSERT_TRUE(QFile::copy(folder->file(QString("sound/") + c.file), folder->file(c.file)));
        // With the file restored the same year opens again, so the refusal left nothing that
        // stands in the way, and the next case starts from sound files.
        EXPECT_TRUE(select(1, 1));
    }
}

// A workstation killed in the middle of a save leaves the file with some of
// the save's pages and the journal of their content before: the company
// opens all the same, with no message, each file as it was before that save.
TEST_F(CompanyTest, AFileASaveKilledPartWayLeftOpensAsItWasBeforeThatSave)
{
    ASSERT_EQ(create("A").status, app::CreateResult::Created);
    for (const char* file : {"M1.sdb", "T11.sdb", "X1.sdb", "S1.sdb", "F1.sdb"}) {
        SCOPED_TRACE(file);
        {
            auto cn = folder->open(file);
            cn->execute("CREATE TABLE Kept (NewId INTEGER, Txt TEXT)");
            // 300 rows with texts of 500 digits make about 150,000 characters. That fills many
            // database pages, so a save can be stopped with some of them written.
            cn->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                        "INSERT INTO Kept SELECT 1, printf('%0500d', i) FROM n");
        }
        ASSERT_NO_FATAL_FAILURE(test::leaveHotJournal(folder->file(file), "Kept"));
        // The company opened for the previous file still holds its connections. They are closed so
        // that openCompany opens the file anew and meets the journal.
        ctx().closeCompanyConnections();
        EXPECT_TRUE(app::openCompany(1, 1));
        // In SQLite a comparison counts as 1 or 0, so the sum is the number of rows whose NewId is
        // still 1. "300|300" means that no row was lost and none kept a changed value.
        EXPECT_EQ(dumpRows(*folder->open(file), "select count(*), sum(NewId = 1) from Kept"), QStringList{"300|300"});
    }
}

// Adds an open company to the fixture, which login needs: ordinary users are kept in the company's
// own security database.
class LoginTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ASSERT_EQ(create("A").status, app::CreateResult::Created);
        ASSERT_TRUE(select(1, 1));
    }
    app::LoginResult login(const QString& user, const QString& pass)
    {
        // Calls the login directly instead of typing into the login window that opening has shown.
        return app::attemptLogin(mainWindow.get(), user, pass);
    }
    void setSuPassword(const QString& stored)
    {
        // The old rows go first, so the table holds one password. A value given in plain text
        // stands for one stored before hashing.
        sys().execute("DELETE FROM VXCompSettings");
        sys().execute("INSERT INTO VXCompSettings (usPass) VALUES (?)", {stored});
    }
};

TEST_F(LoginTest, FirstSuperUserLoginSetsAHashedPassword)
{
    // No password is stored yet, so the empty one typed is not checked; a new one is asked for
    // twice.
    scripted().expectInput("new password", QString("Secret1"));
    scripted().expectInput("again", QString("Secret1"));
    scripted().expect("Welcome su", ui::vbOK, "Login success.");
    EXPECT_EQ(login("su", ""), app::LoginResult::SuperUser);
    // The super user has the id -1, apart from the ids of ordinary users; 0 means that nobody is
    // logged in.
    EXPECT_EQ(ctx().gUserId, -1);
    EXPECT_TRUE(ctx().gLoggedIn);
    EXPECT_EQ(mainWindow->panelText(3), "User: su");
    const QString stored = sys().query("select usPass from VXCompSettings")[0].toString();
    EXPECT_TRUE(isPasswordHash(stored));
    EXPECT_FALSE(stored.contains("Secret1"));
    // From then on the password is checked; blanks around name and password are ignored.
    scripted().expect("Welcome  su ");
    // Name and password are compared without the blanks around them, but the greeting repeats the
    // name as typed, hence its two spaces.
    EXPECT_EQ(login(" su ", "Secret1 "), app::LoginResult::SuperUser);
    scripted().expect("User name or Password is not correct..!", ui::vbOK, "Login message");
    EXPECT_EQ(login("su", "secret1"), app::LoginResult::Failed);
    // The super user was logged in until here. A failed attempt ends that login too, instead of
    // leaving the former user in place.
    EXPECT_EQ(ctx().gUserId, 0);
    EXPECT_FALSE(ctx().gLoggedIn);
}

TEST_F(LoginTest, OlderPlainPasswordWorksOnceAndIsReplacedByItsHash)
{
    setSuPassword("old");
    scripted().expect("Welcome su");
    EXPECT_EQ(login("su", "old"), app::LoginResult::SuperUser);
    // A successful login is the moment when the plain password is known, so the stored text is
    // replaced by its hash then.
    EXPECT_TRUE(isPasswordHash(sys().query("select usPass from VXCompSettings")[0].toString()));
    scripted().expect("Welcome su");
    // The same password must now pass against the hash, so the user notices no change.
    EXPECT_EQ(login("su", "old"), app::LoginResult::SuperUser);
}

TEST_F(LoginTest, OrdinaryUsers)
{
    setSuPassword(hashPassword("x"));
    // With no users in the table two messages come in turn: first that there are none, then the
    // ordinary refusal.
    scripted().expect("Not even a single user been defined yet now.!", ui::vbOK, "Login Message");
    scripted().expect("User name or Password is not correct..!", ui::vbOK, "Login message");
    EXPECT_EQ(login("ravi", "pw"), app::LoginResult::Failed);

    // Two equal rows in company 1 test which one is taken; the row of company 2 has the right
    // password but must not open company 1.
    ctx().gCnSec->execute("INSERT INTO UserMst (UserId, NewId, UserName, UserPass) VALUES (1, 1, 'ravi', ?), (2, 1, 'ravi', ?),"
                          " (3, 2, 'mona', ?)",
                          {hashPassword("pw"), hashPassword("pw"), hashPassword("pw")});
    scripted().expect("Welcome ravi");
    EXPECT_EQ(login("ravi", "pw"), app::LoginResult::User);
    EXPECT_EQ(ctx().gUserId, 1);  // the first of two equal rows
    // Ordinary names are matched exactly: a trailing blank or capitals fail, unlike the blanks
    // allowed around "su". "SU" is not the super user either, and "mona" belongs to the other
    // company.
    for (const char* name : {"ravi ", "RAVI", "mona", "SU"}) {
        scripted().expect("User name or Password is not correct..!");
        EXPECT_EQ(login(name, "pw"), app::LoginResult::Failed) << name;
    }
    EXPECT_FALSE(ctx().gLoggedIn);
}

TEST_F(LoginTest, LogOutIsRefusedWhileWorkWindowsAreOpen)
{
    setSuPassword(hashPassword("x"));
    scripted().expect("Welcome su");
    login("su", "x");
    auto* invoice = new QWidget;
    invoice->setWindowTitle("Sales Invoice");
    mainWindow->showChild(invoice);
    auto* ledger = new QWidget;
    ledger->setWindowTitle("Ledger");
    mainWindow->showChild(ledger);
    // The confirmation comes first and the open windows are looked at after the Yes, so both
    // messages are queued in this order.
    scripted().expect("Are you sure you want to log out?", ui::vbYes, "Confirmation message.");
    scripted().expect("Sales Invoice\rLedger\r\rVantrel Detector has detected", ui::vbOK, "Some forms are opened.");
    EXPECT_FALSE(app::LogOut(mainWindow.get()));
    // The refused log-out changes nothing: user and company are both still set.
    EXPECT_EQ(ctx().gUserId, -1);
    EXPECT_EQ(ctx().gNewId, 1);

    mainWindow->mdiArea()->closeAllSubWindows();
    // Lets the events left over from closing the windows run before the log-out looks for open
    // ones.
    QApplication::processEvents();
    scripted().expect("Are you sure you want to log out?", ui::vbYes);
    EXPECT_TRUE(app::LogOut(mainWindow.get()));
    EXPECT_EQ(ctx().gUserId, 0);
    EXPECT_EQ(ctx().gNewId, 0);
    EXPECT_EQ(mainWindow->panelText(3), "User: Not log in.");
    EXPECT_EQ(mainWindow->panelText(1), "");
    EXPECT_TRUE(ctx().gCnMst);  // connections stay open
    // With nobody logged in there is no question to confirm, just this message.
    scripted().expect("Nobody is logged in");
    EXPECT_FALSE(app::LogOut(mainWindow.get()));
}

TEST_F(LoginTest, SelectingACompanyIsRefusedWhileAWorkWindowIsOpen)
{
    setSuPassword(hashPassword("x"));
    scripted().expect("Welcome su");
    login("su", "x");
    auto* invoice = new QWidget;
    invoice->setWindowTitle("Sales Invoice");
    mainWindow->showChild(invoice);
    scripted().expect("Sales Invoice\r\rVantrel Detector", ui::vbOK, "Some forms are opened.");
    // The selection window refuses before it opens anything, so the logged-in user and the open
    // company stay as they were.
    EXPECT_FALSE(select(1, 1));
    EXPECT_EQ(ctx().gUserId, -1);
    EXPECT_EQ(ctx().gNewId, 1);
}

TEST_F(LoginTest, WindowsStandingOnTheirOwnAlsoKeepLogOutFromHappening)
{
    setSuPassword(hashPassword("x"));
    scripted().expect("Welcome su");
    login("su", "x");
    // A window of its own, with the main window as parent but outside the MDI area. Looking
    // through the area alone would not find it.
    auto* own = new QWidget(mainWindow.get(), Qt::Window);
    own->setWindowTitle("Update Database");
    own->show();
    scripted().expect("Are you sure you want to log out?", ui::vbYes);
    scripted().expect("Update Database\r\rVantrel Detector", ui::vbOK, "Some forms are opened.");
    EXPECT_FALSE(app::LogOut(mainWindow.get()));
    EXPECT_EQ(ctx().gNewId, 1);
    // Closing hides this widget but does not destroy it, so the log-out that follows shows that
    // hidden windows do not count.
    own->close();
    scripted().expect("Are you sure you want to log out?", ui::vbYes);
    EXPECT_TRUE(app::LogOut(mainWindow.get()));
}

TEST_F(LoginTest, ExitBackupCopiesEveryDatabaseFile)
{
    {
        QFile f(folder->file("notes.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(app::backupFolderName(QDate(2026, 12, 20)), "AutoBack-20-Dec-2026");
    EXPECT_TRUE(app::takeBackup(folder->path(), QDate(2026, 12, 20)).isEmpty());
    const QDir backup(folder->file("AutoBack-20-Dec-2026"));
    // System, template, settings and company files are all among the copies, under either ending,
    // .mdb or .sdb and in any case of letters.
    for (const char* f : {"VXSYSDB.MDB", "VXDATSet1.mdb", "Settings.mdb", "DataWork.mdb", "M1.sdb", "T11.sdb", "VXDATF.MDB"})
        EXPECT_TRUE(backup.exists(f)) << f;
    EXPECT_FALSE(backup.exists("notes.txt"));
    // A second backup the same day replaces the copies.
    sys().execute("UPDATE NewMst SET NewName = 'Renamed'");
    EXPECT_TRUE(app::takeBackup(folder->path(), QDate(2026, 12, 20)).isEmpty());
    // Opening the copy as a database shows that it can be read, and the new name that it is the
    // later state.
    db::Connection copy(backup.filePath("VXSYSDB.MDB"));
    EXPECT_EQ(copy.query("select NewName from NewMst")[0].toString(), "Renamed");
}

TEST_F(LoginTest, ClosingTheMainWindowClosesConnectionsAndOffersTheBackup)
{
    const QString today = folder->file(app::backupFolderName(QDate::currentDate()));
    scripted().expect("Do you want to take backup?", ui::vbNo, "Do you want to take back u?");
    mainWindow->close();
    // Connections are closed on the way out whatever the answer to the backup question; the No
    // just keeps the day's folder from being made.
    EXPECT_FALSE(ctx().gCnYear);
    EXPECT_FALSE(ctx().gCnDatSet);
    EXPECT_FALSE(QFile::exists(today));
}

TEST_F(LoginTest, ExitWithBackupFillsTodaysFolder)
{
    const QString today = folder->file(app::backupFolderName(QDate::currentDate()));
    scripted().expect("Do you want to take backup?", ui::vbYes);
    mainWindow->close();
    EXPECT_TRUE(QFile::exists(today + "/T11.sdb"));
    EXPECT_TRUE(QFile::exists(today + "/VXSYSDB.MDB"));
}

// The copy of a file the disk damaged reads malformed: it never takes the
// place of the day's older copy, and the exit says so.
TEST_F(LoginTest, ExitBackupKeepsTheOlderCopyOfAFileWhoseCopyIsMalformed)
{
    // The amounts are 10, 20 and so on to 3000, which add up to 10 * 300 * 301 / 2 = 451500. The
    // long remarks spread the table over many pages.
    ctx().gCnYear->execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                           "INSERT INTO OpBal (OpBalId, NewId, OldId, ActId, OpAmt, OpRmk) "
                           "SELECT i, 1, 1, 1, 10 * i, printf('%0500d', i) FROM n");
    ASSERT_TRUE(app::takeBackup(folder->path(), QDate(2026, 12, 20)).isEmpty());
    const QString older = folder->file("AutoBack-20-Dec-2026/T11.sdb");
    // The digest of the good copy is taken before the damage, to show later that not a byte of it
    // changed.
    const QByteArray sound = test::fileDigest(older);
    // The program's own connections are closed first, so the pages are damaged in a file that it
    // no longer holds open.
    ctx().closeCompanyConnections();
    ASSERT_NO_FATAL_FAILURE(test::damagePages(folder->file("T11.sdb")));
    // The backup returns the files it could not bring up to date, here the damaged one alone; the
    // others are copied as usual.
    EXPECT_EQ(app::takeBackup(folder->path(), QDate(2026, 12, 20)), QStringList{"T11.sdb"});
    EXPECT_EQ(test::fileDigest(older), sound);
    EXPECT_EQ(dumpRows(*db::Connection::openReadOnly(older), "select count(*), sum(OpAmt) from OpBal"),
              QStringList{"300|451500"});
    // The rejected copy must not stay behind under its temporary name.
    EXPECT_TRUE(QDir(folder->file("AutoBack-20-Dec-2026")).entryList({"*.part"}, QDir::Files).isEmpty());
}

TEST_F(LoginTest, BackupReportsEachFileItCouldNotCopy)
{
    const QString target = folder->file("AutoBack-20-Dec-2026");
    // A folder cannot be replaced by a file, so this one copy fails while its neighbours can still
    // succeed.
    ASSERT_TRUE(QDir().mkpath(target + "/M1.sdb"));  // a folder in the way of one copy
    const QStringList failed = app::takeBackup(folder->path(), QDate(2026, 12, 20));
    EXPECT_EQ(failed, QStringList{"M1.sdb"});
    // One failure does not end the backup: the year file is copied all the same.
    EXPECT_TRUE(QFile::exists(target + "/T11.sdb"));
}

} // namespace
