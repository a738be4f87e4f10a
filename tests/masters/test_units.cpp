/*
 * Runs the unit functions and the two unit windows against the databases of an opened company. The
 * fixture seeds two units, hands out the connections and holds the list window and its entry
 * dialog. Some tests call the lookup, save and delete functions directly; others drive widgets
 * found by object name and then compare the table rows with the list. Message boxes are answered
 * from a script, so each expected message is queued before the action that raises it.
 */
#include "committed_probe.h"
#include "common/context.h"
#include "masters/products/frmUnitMaster.h"
#include "services/masters/products/units.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::masters::products;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

// The shipped unit has id 1, so these two are followed by 4, the id the tests expect for the first
// unit they save.
constexpr int kBox = 2;  // the units every test starts with, beside the shipped "Numbers"
constexpr int kStrip = 3;

class UnitsTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        // The base class goes first: the insert below needs the masters connection it provides.
        OpenCompanyTest::SetUp();
        mst().execute("insert into UnitMst (UnitId, UnitName, UnitSName) values (?, 'Box', 'Bx'), (?, 'Strip', 'Str')", {kBox, kStrip});
    }
    void TearDown() override
    {
        // Clearing the QPointer only forgets the dialog. Destroying the list window and then
        // running the deferred deletes gets rid of the widgets before the base class tears down
        // the company.
        entry.clear();
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& year() { return *ctx().gCnYear; }
    // Rows read id|name|short name in id order, so back() is the unit with the highest id.
    QStringList units() { return dumpRows(mst(), "select UnitId, UnitName, UnitSName from UnitMst order by UnitId"); }

    // A second, older year of the company: a copy of the open year's file, emptied.
    std::unique_ptr<db::Connection> addOlderYear(const QString& fileName)
    {
        const QString path = folder->file(fileName);
        EXPECT_TRUE(QFile::copy(ctx().gCnYear->path(), path));
        // The row ties the year to the open company through NewId and stores the bare file name.
        // The id 90 is fixed, so call this once per test.
        ctx().gCnSys->execute("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values (90, ?, '2023-04-01', '2024-03-31', ?)",
                              {ctx().gNewId, fileName});
        return folder->open(fileName);
    }
    UnitUse use(int unitId) { return unitUse(mst(), *ctx().gCnSys, ctx().gAppPath, ctx().gNewId, unitId); }

    frmUnitMaster& open()
    {
        w = std::make_unique<frmUnitMaster>();
        w->show();
        return *w;
    }
    frmUnitEntry& openEntry(int id)
    {
        // Id 0 opens the dialog for a new unit, another id for editing that unit.
        entry = w->openEntry(id);
        return *entry;
    }
    // Box 0 holds the name and box 1 the short name. The dialog must still exist, as entry is
    // dereferenced unchecked.
    QLineEdit* box(int i) { return entry->findChild<QLineEdit*>(QStringLiteral("txtUnit_%1").arg(i)); }
    QStringList listed()
    {
        // The id is the last column here but the first in units(): "Box|Bx|2" against "2|Box|Bx".
        auto* l = w->findChild<ui::ReportList*>("lvwUnitMst");
        QStringList out;
        for (int r = 0; r < l->rowCount(); ++r)
            out << l->text(r, 0) + u'|' + l->text(r, 1) + u'|' + l->text(r, 2);
        return out;
    }

    std::unique_ptr<frmUnitMaster> w;
    // A QPointer because the dialog is not owned here and deletes itself after a save; the pointer
    // then turns null, which the tests check.
    QPointer<frmUnitEntry> entry;
};

TEST_F(UnitsTest, NamesAndShortNamesAreUniqueUpToCaseAndBlanks)
{
    // exceptId is the unit being edited, or 0 for a new one. "BOX" is free for unit 2, which
    // already has that name, but taken for unit 3. Names and short names are compared separately,
    // so "Box" is free as a short name.
    struct Case {
        UnitField field;
        const char* text;
        int exceptId;
        bool taken;
    } cases[] = {
        {UnitField::Name, " box ", 0, true},     {UnitField::Name, "BOX", kBox, false},  // its own name
        {UnitField::Name, "BOX", kStrip, true},  {UnitField::Name, "Boxes", 0, false},
        {UnitField::Name, "   ", 0, false},      {UnitField::ShortName, "bx ", 0, true},
        {UnitField::ShortName, "Box", 0, false}, {UnitField::ShortName, "STR", kBox, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(unitTaken(mst(), c.field, c.text, c.exceptId), c.taken) << c.text << " except " << c.exceptId;

    // Taken meanwhile: refused inside the saving transaction.
    EXPECT_THROW(saveUnit(mst(), {0, "Tablet", " str"}), db::Error);
    // unitTaken reports a blank name as not taken, so the save has to refuse it by a check of its
    // own.
    EXPECT_THROW(saveUnit(mst(), {0, "  ", "T"}), db::Error);
    EXPECT_EQ(saveUnit(mst(), {kBox, "BOX", "BX"}), kBox);
    // The two refused saves above used up no id: the new unit still gets 4.
    EXPECT_EQ(saveUnit(mst(), {0, "Tablet", "Tab"}), 4);
    EXPECT_EQ(units(), (QStringList{"1|Numbers|Nos", "2|BOX|BX", "3|Strip|Str", "4|Tablet|Tab"}));
}

TEST_F(UnitsTest, ANewUnitIsTypedAndSavedByKeyboard)
{
    open();
    // The list is in id order; sorted by name, Box would precede Numbers. Other tests select rows
    // by this position.
    EXPECT_EQ(listed(), (QStringList{"Numbers|Nos|1", "Box|Bx|2", "Strip|Str|3"}));
    openEntry(0);
    // Qt reports a focus widget only for the active window, and the focus checks below depend on
    // it.
    QApplication::setActiveWindow(entry);
    box(0)->setFocus();
    // The apostrophe is typed on purpose: it must not reach the table, where the name is expected
    // as "Tablet".
    QTest::keyClicks(box(0), "Tab'let");
    QTest::keyClick(box(0), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), box(1));
    QTest::keyClicks(box(1), "Tab");
    QTest::keyClick(box(1), Qt::Key_Return);
    QCoreApplication::processEvents();
    auto* save = entry->findChild<QPushButton*>("Command1_0");
    EXPECT_EQ(QApplication::focusWidget(), save);
    {
        // Records messages shown while a masters transaction is open. The empty result means the
        // "saved" box appears outside the transaction, so waiting for the user holds no lock.
        vv::test::CommittedProbe::Handle probe(mst());
        scripted().expect("Unit Entry Saved.", ui::vbOK);
        QTest::keyClick(save, Qt::Key_Return);
        EXPECT_TRUE(probe.shownInTransaction().empty());
    }
    // The dialog is destroyed by a deferred delete, so this has to run before the pointer can be
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull());
    EXPECT_EQ(units().back(), "4|Tablet|Tab");
    EXPECT_EQ(listed().back(), "Tablet|Tab|4");
}

TEST_F(UnitsTest, SaveRefusesInOrderAndAnEditKeepsItsOwnName)
{
    open();
    openEntry(kBox);
    EXPECT_EQ(box(0)->text(), "Box");
    EXPECT_EQ(box(1)->text(), "Bx");
    // Each step spoils one field only. A blank field just brings the message, while a taken one
    // also empties its box; with -1 the boxes are not looked at afterwards.
    struct Step {
        const char* name;
        const char* shortName;
        const char* message;
        int emptied;  // the box emptied, -1 none
    } steps[] = {
        {" ", "Bx", "Enter Unit Name.", -1},
        {" strip", "Bx", "Unit Name already exist", 0},
        {"Box", "", "Enter Unit's Short Name.", -1},
        {"Box", "   ", "Enter Unit's Short Name.", -1},  // blanks only: an empty entry in every unit list
        {"Box", "STR ", "Unit's Short Name already exist", 1},
    };
    for (const Step& s : steps) {
        // Both boxes are filled anew each time, since the step before may have emptied one.
        box(0)->setText(s.name);
        box(1)->setText(s.shortName);
        scripted().expect(s.message, ui::vbOK, "Validation Message");
        EXPECT_FALSE(entry->SaveUnit()) << s.message;
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
        if (s.emptied >= 0)
            EXPECT_TRUE(box(s.emptied)->text().isEmpty()) << s.message;
    }
    EXPECT_EQ(units()[1], "2|Box|Bx");
    // Case and outer blanks are ignored when comparing, so the unit does not clash with itself,
    // yet the text is stored as typed, blanks included.
    box(0)->setText("  BOX ");
    box(1)->setText("bx");
    scripted().expect("Unit Entry Saved.");
    EXPECT_TRUE(entry->SaveUnit());
    EXPECT_EQ(units()[1], "2|  BOX |bx");
}

TEST_F(UnitsTest, LeavingABoxWithATakenNameEmptiesItAndKeepsTheFocus)
{
    open();
    openEntry(0);
    QApplication::setActiveWindow(entry);
    box(0)->setFocus();
    QTest::keyClicks(box(0), " STRIP");
    scripted().expect("Unit Name already exist", ui::vbOK, "Validation Message");
    QTest::keyClick(box(0), Qt::Key_Tab);
    EXPECT_TRUE(box(0)->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    // Cancel takes its own decision: no check, nothing saved.
    QTest::keyClicks(box(0), "Box");
    // "Box" is taken, but no message is scripted: moving to Cancel must not start the check that
    // Tab started above.
    entry->findChild<QPushButton*>("Command1_1")->setFocus();
    entry->findChild<QPushButton*>("Command1_1")->click();
    EXPECT_EQ(units().size(), 3);
}

TEST_F(UnitsTest, AFailedSaveRollsBackAndTheDialogStays)
{
    // The input is valid, so only the database can fail. In SQLite, abort undoes the statement but
    // leaves the transaction open, so the save must roll back itself; the last check proves it
    // does.
    mst().execute("create trigger no_units before insert on UnitMst begin select raise(abort, 'disk is full'); end");
    open();
    openEntry(0);
    box(0)->setText("Tablet");
    box(1)->setText("Tab");
    scripted().expect("Save Data ", ui::vbOK, "Information Message");
    EXPECT_FALSE(entry->SaveUnit());
    EXPECT_FALSE(entry.isNull());
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(units().size(), 3);
    EXPECT_FALSE(mst().inTransaction());
}

// Every place that names a unit keeps it; each case names kBox once.
TEST_F(UnitsTest, AUnitNamedAnywhereIsNotDeleted)
{
    auto older = addOlderYear("OLDYEAR.vvy");
    struct Case {
        const char* what;
        std::function<void()> name;
    } cases[] = {
        {"base unit", [&] { mst().execute("insert into PrdMst (PrdId, NewId, PrdUnit1Id) values (1, 1, ?)", {kBox}); }},
        {"second unit", [&] { mst().execute("insert into PrdMst (PrdId, NewId, PrdUnit1Id2) values (1, 1, ?)", {kBox}); }},
        {"third unit", [&] { mst().execute("insert into PrdMst (PrdId, NewId, PrdUnit1Id3) values (1, 1, ?)", {kBox}); }},
        {"conversion from", [&] { mst().execute("insert into UnitCnv (UnitCnvId, PrdId, FrUnitId, ToUnitId) values (1, 1, ?, 1)", {kBox}); }},
        {"conversion to", [&] { mst().execute("insert into UnitCnv (UnitCnvId, PrdId, FrUnitId, ToUnitId) values (1, 1, 1, ?)", {kBox}); }},
        {"rate", [&] { mst().execute("insert into PrtyWRate (PrtyWRateId, PrdId, UnitId) values (1, 1, ?)", {kBox}); }},
        {"godown rate", [&] { mst().execute("insert into PrdGdnRate (PGRId, PrdId, UnitId) values (1, 1, ?)", {kBox}); }},
        {"document line", [&] { year().execute("insert into SPDet (SpDetId, PrdId, UnitId) values (1, 1, ?)", {kBox}); }},
        {"older stock line", [&] { older->execute("insert into SF2 (SF2Id, PrdId, UnitId) values (1, 1, ?)", {kBox}); }},
        {"older opening stock", [&] { older->execute("insert into OpStk (OpStkId, PrdId, UnitId) values (1, 1, ?)", {kBox}); }},
        {"older opening stock, no stock table there", [&] {
             // Dropping the table cannot be undone by clear(), so this case stays last. A year
             // without SF2 must still have its OpStk searched.
             older->execute("drop table SF2");
             older->execute("insert into OpStk (OpStkId, PrdId, UnitId) values (1, 1, ?)", {kBox});
         }},
    };
    // Removes the row of the previous case, which would otherwise make the unit count as used
    // whatever the next case inserts.
    const auto clear = [&] {
        for (const char* t : {"PrdMst", "UnitCnv", "PrtyWRate", "PrdGdnRate"})
            mst().execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
        year().execute("delete from SPDet");
        for (const char* t : {"SF2", "OpStk"})
            if (older->tableExists(QString::fromLatin1(t)))
                older->execute(QStringLiteral("delete from %1").arg(QLatin1String(t)));
    };
    for (const Case& c : cases) {
        clear();
        c.name();
        EXPECT_EQ(use(kBox).kind, UnitUse::Used) << c.what;
        // Strip must stay free, which shows that the lookup compares the id instead of merely
        // finding rows.
        EXPECT_EQ(use(kStrip).kind, UnitUse::Free) << c.what;
    }
    clear();
    EXPECT_EQ(use(kBox).kind, UnitUse::Free);

    // Named in the masters file meanwhile: the delete itself refuses.
    mst().execute("insert into PrdMst (PrdId, NewId, PrdUnit1Id) values (1, 1, ?)", {kBox});
    // deleteUnit gets only the masters connection, so uses in year files have to be ruled out
    // beforehand through unitUse.
    EXPECT_FALSE(deleteUnit(mst(), kBox));
    EXPECT_TRUE(deleteUnit(mst(), kStrip));
    EXPECT_EQ(units(), (QStringList{"1|Numbers|Nos", "2|Box|Bx"}));
}

TEST_F(UnitsTest, AMissingOrUnsafeYearFileRefusesTheDelete)
{
    // One file does not exist, the other name leads out of the company folder. Both give the same
    // result with the name as stored, and the delete is refused because that year cannot be
    // searched.
    for (const char* name : {"GONE.vvy", "../outside.vvy"}) {
        ctx().gCnSys->execute("delete from OldMst where OldId = 90");
        ctx().gCnSys->execute("insert into OldMst (OldId, NewId, OldFrDt, DbName) values (90, ?, '2023-04-01', ?)", {ctx().gNewId, name});
        const UnitUse u = use(kBox);
        EXPECT_EQ(u.kind, UnitUse::YearFileMissing) << name;
        EXPECT_EQ(u.fileName, QString::fromLatin1(name));
    }
    open();
    // Row 1 is Box. The last name from the loop is still in OldMst, hence the file in the message.
    w->findChild<ui::ReportList*>("lvwUnitMst")->setSelectedRow(1);
    scripted().expect("File ../outside.vvy not found", ui::vbOK, "validation Message");
    w->DeleteUnit();
    EXPECT_EQ(units().size(), 3);
}

TEST_F(UnitsTest, TheListDeletesAfterAskingByButtonOrDeleteKey)
{
    year().execute("insert into SPDet (SpDetId, PrdId, UnitId) values (1, 1, ?)", {kStrip});
    open();
    auto* lvw = w->findChild<ui::ReportList*>("lvwUnitMst");
    // Row 2 is Strip, used by the document line above; row 1 is Box, which nothing uses.
    lvw->setSelectedRow(2);
    scripted().expect("Can't Delete. Some Tranactions are using this entry.", ui::vbOK, "Validation Message");
    w->findChild<QPushButton*>("Command1_2")->click();
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbCritical);

    lvw->setSelectedRow(1);
    lvw->setFocus();
    scripted().expect("Are you sure to delete the entry?", ui::vbNo, "Confirmation Message");
    QTest::keyClick(lvw, Qt::Key_Delete);
    // The second button is the default, so a stray Enter answers No.
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
    EXPECT_EQ(units().size(), 3);
    lvw->setSelectedRow(1);
    scripted().expect("Are you sure to delete the entry?", ui::vbYes);
    w->findChild<QPushButton*>("Command1_2")->click();
    EXPECT_EQ(listed(), (QStringList{"Numbers|Nos|1", "Strip|Str|3"}));
}

TEST_F(UnitsTest, AnEmptyUnitTableSaysSoAndOffersOnlyNew)
{
    mst().execute("delete from UnitMst");
    // Queued before open(), because the message comes up while the list window is being opened.
    scripted().expect("There is no record in the Unit master");
    open();
    EXPECT_FALSE(w->findChild<QPushButton*>("Command1_1")->isEnabled());
    EXPECT_FALSE(w->findChild<QPushButton*>("Command1_2")->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>("Command1_0")->isEnabled());
}

} // namespace
