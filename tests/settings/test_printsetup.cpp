/*
 * Drives the windows for print formats, print margins and footer captions through their controls
 * and checks what ends up in the database tables. A test opens a window, picks a document, types
 * or chooses values, saves, and then reads the rows back with SQL, so that screen and storage are
 * checked separately. The message a save will show has to be scripted before the save is called.
 * The fixtures share one base, which owns the open window and finds its controls by object name.
 * The last test goes through the menus of the main window instead.
 */
#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "settings/FrmDocCapSet.h"
#include "settings/frmFormDef.h"
#include "settings/frmPrnFrmt.h"
#include "settings/frmPrntFrmt.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

// Holds one window at a time under the plain QWidget type. A derived fixture casts it back without
// a check, so its helpers may be called only while its own kind of window is open.
class PrintSetupTest : public vv::test::OpenCompanyTest {
protected:
    // The window goes first, so that its destructor still runs with everything the base fixture
    // set up in place.
    void TearDown() override
    {
        window.reset();
        OpenCompanyTest::TearDown();
    }
    // Opening again replaces the earlier window, which is destroyed at that moment; references and
    // control pointers taken from it are then dead.
    template <class W> W& open()
    {
        window = std::make_unique<W>();
        window->show();
        return static_cast<W&>(*window);
    }
    // EXPECT and not ASSERT, because a function that returns a value cannot use ASSERT. A misspelt
    // name is logged here before the null pointer reaches the caller.
    template <class T> T* ctl(const char* name)
    {
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QComboBox* cbo(const char* name) { return ctl<QComboBox>(name); }
    // The clerk's road: into the list, the entry chosen (none for an empty
    // text), Enter leaves the list for the box after it.
    void leaveList(const char* list, const QString& item, const char* next)
    {
        // Keyboard focus exists only in the active window; without this the hasFocus checks below
        // could not come true.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QComboBox* c = cbo(list);
        // Into the list from the box after it; the keys come before its list drops.
        txt(next)->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return txt(next)->hasFocus(); }));
        c->setFocus();
        ASSERT_TRUE(c->hasFocus());
        // -1 means two things here, no choice wanted and entry not found; the assertion after it
        // lets only the first pass.
        const int i = item.isEmpty() ? -1 : c->findText(item);
        ASSERT_TRUE(item.isEmpty() || i >= 0) << item.toStdString();
        if (i >= 0) {
            // Home, then Down to the entry.
            QTest::keyClick(c, Qt::Key_Home);
            // The count starts from where Home has landed. With Home on entry 0 and entry 3
            // wanted, Down is pressed three times.
            for (int k = c->currentIndex(); k < i; ++k)
                QTest::keyClick(c, Qt::Key_Down);
        } else {
            // Home and Down only land on entries, so the state without a choice is set directly.
            c->setCurrentIndex(-1);
        }
        EXPECT_EQ(c->currentIndex(), i);
        QTest::keyClick(c, Qt::Key_Return);
        // Waiting runs the event loop, so a focus change that is queued rather than made at once
        // is seen too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return txt(next)->hasFocus(); }));
    }
    QLineEdit* txt(const char* name) { return ctl<QLineEdit>(name); }
    // Sets the index from code, without focus or keys. Only the index-change signals fire, and
    // none at all if the entry is already the current one; a test that depends on leaving the list
    // needs leaveList.
    void choose(const char* combo, const QString& item)
    {
        QComboBox* c = cbo(combo);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
    }
    // Goes through real key presses, so the box's validator and length limit apply and the result
    // can differ from the text given. The old content is selected first and replaced by the first
    // key; an empty text sends no keys, hence the Backspace to clear the box.
    void type(const char* name, const QString& text)
    {
        QLineEdit* e = txt(name);
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }
    // Three databases are in play: PrnFrmt and CapSet are reached through set(), Frmt1 through
    // frmt(), and the format catalogue FrmtList through def().
    db::Connection& set() { return *ctx().gCnSet; }
    db::Connection& frmt() { return *ctx().gCnFrmt; }
    db::Connection& def() { return *ctx().gCnDatSet; }

    std::unique_ptr<QWidget> window;
};

// ---- Print formats

settings::frmPrntFrmt* formats(std::unique_ptr<QWidget>& w) { return static_cast<settings::frmPrntFrmt*>(w.get()); }

class PrintFormatTest : public PrintSetupTest {
protected:
    // Demands exactly one entry with this text, so a doubled name in the list cannot lead the test
    // to the wrong document.
    void document(const char* name)
    {
        auto* list = ctl<QListWidget>("lstPrnt");
        const auto found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        list->setCurrentItem(found[0]);
    }
    void saved()
    {
        scripted().expect("Record saved", ui::vbOK);
        EXPECT_TRUE(formats(window)->save());
    }
    // Ordered by OldId, so the template row (1) comes first and the text row (2) last; the tests
    // lean on this with first() and last(). PrnFrmtId is left out of the comparison.
    QStringList rows(int docId)
    {
        return dumpRows(set(), QStringLiteral("Select OldId, DocId, FrmtListId, FormListId, FrmtName, RptHdng "
                                              "from PrnFrmt where NewId = 1 and DocId = %1 order by OldId")
                                   .arg(docId));
    }
    // Reads the catalogue itself, not the combo box, so a rename counts only once it is stored.
    // The id must exist, as the first result is used unchecked.
    QString catalogueName(int id)
    {
        return def().query("Select FrmtUsrName from FrmtList where FrmtListId = ?", {id})[0].toString();
    }
};

// Follows one template choice and one text choice of kind 93 from the controls to their two rows
// and back to the heading box.
TEST_F(PrintFormatTest, ChoicesOfAKindAreShownAndStoredOnceForEachWayOfPrinting)
{
    open<settings::frmPrntFrmt>();
    EXPECT_EQ(window->windowTitle(), "Document Print Format Definition");
    EXPECT_EQ(ctl<QListWidget>("lstPrnt")->currentRow(), 0);
    document("Sales Invoice - Vevare - New");
    EXPECT_EQ(cbo("cboPrnt")->currentText(), "Sales Invoice");
    EXPECT_EQ(ctl<QLabel>("Label4")->text(), "RptPhrmSalBil01.rpt");
    EXPECT_EQ(txt("txtPrnt")->text(), "Sales invoice.");
    EXPECT_TRUE(txt("txtPrnt")->isReadOnly());
    EXPECT_EQ(cbo("cboText")->currentText(), "Tax Invoice 8 X 6");
    // Both counts come from the catalogue the test starts with; a format added there for this kind
    // changes them.
    EXPECT_EQ(cbo("cboPrnt")->count(), 6);
    EXPECT_EQ(cbo("cboText")->count(), 22);

    choose("cboPrnt", "Morvane Bill");
    EXPECT_EQ(ctl<QLabel>("Label4")->text(), "RptMorvaneBill.rpt");
    EXPECT_EQ(txt("txtNewName")->text(), "");  // no heading stored with it
    type("txtNewName", "Morvane Pharma Distributors - Tax Invoice");  // 41 characters
    choose("cboText", "Standard Bill");
    saved();
    // The first 30 of the 41 characters typed. The trailing space is the 30th, so it belongs to
    // the stored heading.
    const QString heading = QStringLiteral("Morvane Pharma Distributors - ");
    // Row 1 holds template format 2 with its file and heading; row 2 holds text format 7, whose
    // FrmtName is 1, with an empty heading.
    const QStringList expected{"1|93|2|8|RptMorvaneBill.rpt|" + heading, "2|93|7|8|1|"};
    EXPECT_EQ(rows(93), expected);
    // The second save must find the two rows and update them; an insert would show as extra rows.
    saved();
    EXPECT_EQ(rows(93), expected);

    // Each template format shows the heading stored with it for the kind.
    choose("cboPrnt", "Sales Invoice");
    // Going to a format without a heading first proves that the box is refilled on each choice and
    // does not just keep what was typed.
    EXPECT_EQ(txt("txtNewName")->text(), "");
    choose("cboPrnt", "Morvane Bill");
    EXPECT_EQ(txt("txtNewName")->text(), heading);
}

// The rename goes to the catalogue and the choice to PrnFrmt, two databases, so the test checks
// each one after a good save, an empty text and a failed save.
TEST_F(PrintFormatTest, TheLastPickedFormatIsRenamedNeverToNothingAndTheRenameOutlivesAFailedSave)
{
    open<settings::frmPrntFrmt>();
    document("Sales Invoice - Vevare - New");
    choose("cboPrnt", "Morvane Bill");
    // Changes only the text in the box. The entry picked just before decides which catalogue row
    // gets the new name, here id 2.
    cbo("cboPrnt")->setEditText("Morvane A4");
    saved();
    EXPECT_EQ(catalogueName(2), "Morvane A4");
    EXPECT_EQ(rows(93).first(), "1|93|2|8|RptMorvaneBill.rpt|");

    // An empty text renames nothing and stores no template choice; the text row is still saved.
    set().execute("Update PrnFrmt set FrmtListId = 1, FrmtName = 'RptPhrmSalBil01.rpt' where DocId = 93 and OldId = 1");
    // The update above put the stored choice back to format 1, so a save that still wrote the
    // earlier pick, format 2, would show in row 1.
    cbo("cboPrnt")->setEditText("");
    choose("cboText", "Dulmar Cash Memo");
    saved();
    EXPECT_EQ(catalogueName(2), "Morvane A4");
    EXPECT_EQ(rows(93), (QStringList{"1|93|1|8|RptPhrmSalBil01.rpt|", "2|93|16|8|10|"}));

    // A failing store leaves the rows as they were; the rename was its own step.
    const QStringList before = rows(93);
    // Picked and renamed before the save that fails, so that this one save has both a rename and a
    // row change to make.
    choose("cboPrnt", "Stockist Bill");
    cbo("cboPrnt")->setEditText("Stockist A5");
    set().execute("Create trigger refuse before update on PrnFrmt begin select raise(abort, 'disk full'); end");
    // The part after the prefix is the text raised by the trigger, which shows that the database
    // error reaches the user.
    scripted().expect("(Saving) disk full");
    EXPECT_FALSE(formats(window)->save());
    // Checked on both connections, since the save writes through both and a transaction left open
    // would spill into later work.
    EXPECT_FALSE(set().inTransaction());
    EXPECT_FALSE(def().inTransaction());
    EXPECT_EQ(rows(93), before);
    // The new name stands although save() returned false; callers cannot take false to mean that
    // nothing was written.
    EXPECT_EQ(catalogueName(3), "Stockist A5");
}

// Stored formats that belong to another kind: none is picked, yet the text
// format's name and the template's file show, and a save keeps both rows.
TEST_F(PrintFormatTest, StoredFormatsOfAnotherKindShowTheirNameAndFileAndASaveKeepsThem)
{
    // Both formats belong to kind 210, so the lists offered for kind 93 contain neither 900, the
    // text format, nor 901, the template.
    def().execute("Insert into FrmtList (FrmtListId, DocId, FrmtName, FrmtUsrName, FrmtDesc, WinText) values "
                  "(900, 210, '9', 'Ledger Slip 80', 'Slip of 80 columns.', 'T'), "
                  "(901, 210, 'RptLedger.rpt', 'Ledger Sheet', 'Ledger sheet.', 'W')");
    set().execute("Update PrnFrmt set FrmtListId = 901 where NewId = 1 and DocId = 93 and OldId = 1");
    set().execute("Update PrnFrmt set FrmtListId = 900 where NewId = 1 and DocId = 93 and OldId = 2");
    // Taken after the two updates, so it holds 901 and 900. A save that took the empty selection
    // for a choice would alter these rows.
    const QStringList before = rows(93);
    open<settings::frmPrntFrmt>();
    document("Sales Invoice - Vevare - New");
    EXPECT_EQ(cbo("cboPrnt")->currentIndex(), -1);
    EXPECT_EQ(cbo("cboPrnt")->currentText(), "");
    EXPECT_EQ(txt("txtPrnt")->text(), "");
    EXPECT_EQ(txt("txtNewName")->text(), "");
    EXPECT_EQ(ctl<QLabel>("Label4")->text(), "RptLedger.rpt");
    EXPECT_EQ(cbo("cboText")->currentIndex(), -1);
    EXPECT_EQ(cbo("cboText")->currentText(), "Ledger Slip 80");
    saved();
    EXPECT_EQ(rows(93), before);

    // A text format picked from the kind's own list is stored.
    choose("cboText", "Standard Bill");
    saved();
    // Only now does the text row change, from format 900 to 7: a real pick replaces a stored
    // format of another kind.
    EXPECT_EQ(rows(93).last(), "2|93|7|8|1|");
}

// With both lists empty there is nothing to choose, yet the save succeeds and writes a text row
// whose format columns are null.
TEST_F(PrintFormatTest, AKindWithoutFormatsGetsOnlyItsTextRow)
{
    open<settings::frmPrntFrmt>();
    document("Opening Stock (Vevare)");
    EXPECT_EQ(cbo("cboPrnt")->count(), 0);
    EXPECT_EQ(cbo("cboText")->count(), 0);
    const qint64 next = set().query("Select max(PrnFrmtId) from PrnFrmt")[0].toInt() + 1;
    saved();
    // The star follows the column order of the table: id, NewId 1, OldId 2, kind 99, then four
    // nulls. The id was worked out before the save as the highest one plus 1.
    EXPECT_EQ(dumpRows(set(), "Select * from PrnFrmt where DocId = 99"),
              QStringList{QString::number(next) + "|1|2|99|<null>|<null>|<null>|<null>"});
    // The second save has to recognise that row by its kind, as it has no format to go by.
    saved();
    EXPECT_EQ(dumpRows(set(), "Select count(*) from PrnFrmt where DocId = 99"), QStringList{"1"});
}

// ---- Print margins

class MarginTest : public PrintSetupTest {
protected:
    void saved()
    {
        scripted().expect("Print Format Setting for selected doument saved.", ui::vbOK, "Validation Message");
        EXPECT_TRUE(static_cast<settings::frmPrnFrmt*>(window.get())->save());
    }
    // Returns an empty list when the kind has no row, and more than one entry if a save ever
    // doubled it, so one comparison covers both cases.
    QStringList row(int docId)
    {
        return dumpRows(frmt(), QStringLiteral("Select DocId, FrmtName, TopMargin, BotMargin from Frmt1 "
                                               "where DocId = %1").arg(docId));
    }
    // Uses leaveList and not choose, because the boxes are filled when the list is left, even if
    // the choice has not changed.
    void pick(const QString& item) { leaveList("cmbDocName", item, "txtFrmtName"); }
};

TEST_F(MarginTest, MarginsAreWholeNumbersAndEmptyIsZero)
{
    // Without a row for the kind, the boxes start blank and the first save has to insert.
    frmt().execute("Delete from Frmt1 where DocId = 93");
    open<settings::frmPrnFrmt>();
    auto* save = ctl<QPushButton>("cmdSave");
    EXPECT_EQ(cbo("cmbDocName")->currentIndex(), -1);
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(cbo("cmbDocName")->count(), 30);

    pick("Sales Invoice Vevare");
    EXPECT_TRUE(save->isEnabled());
    for (const char* box : {"txtFrmtName", "TxtTop", "txtBottom"})
        EXPECT_EQ(txt(box)->text(), "") << box;
    // The name is still empty here, so the save stops with this message and must not have written
    // a row.
    scripted().expect("Enter format name.", ui::vbOK, "validation Message");
    EXPECT_FALSE(static_cast<settings::frmPrnFrmt*>(window.get())->save());
    EXPECT_TRUE(row(93).isEmpty());

    type("txtFrmtName", "Pre-printed A5");  // cut at 10
    // The letters and the minus never get into the box, which leaves 12.
    type("TxtTop", "1a2-b");
    EXPECT_EQ(txt("TxtTop")->text(), "12");
    // A margin is the typed number, however many lines it is.
    type("TxtTop", "1200");
    saved();
    // The name is cut to 10 characters, and the bottom margin, never filled in, is stored as 0.
    EXPECT_EQ(row(93), QStringList{"93|Pre-printe|1200|0"});
    // The inserted row must carry the highest FrmtId in the table.
    EXPECT_EQ(frmt().query("Select max(FrmtId) from Frmt1")[0].toInt(),
              frmt().query("Select FrmtId from Frmt1 where DocId = 93")[0].toInt());

    // Leaving the list again, the same choice kept, shows the stored row:
    // what was typed and not saved goes, and another workstation's change shows.
    type("TxtTop", "5");
    type("txtFrmtName", "Unsaved");
    frmt().execute("Update Frmt1 set BotMargin = 3 where DocId = 93");
    pick("Sales Invoice Vevare");
    EXPECT_EQ(txt("txtFrmtName")->text(), "Pre-printe");
    EXPECT_EQ(txt("TxtTop")->text(), "1200");
    EXPECT_EQ(txt("txtBottom")->text(), "3");
    // No choice: the three boxes blank and Save disabled.
    pick("");
    for (const char* box : {"txtFrmtName", "TxtTop", "txtBottom"})
        EXPECT_EQ(txt(box)->text(), "") << box;
    EXPECT_FALSE(save->isEnabled());
}

// Two entries of the list lead to kind 87. What is saved under the first has to appear under the
// second, and saving there must update the same row.
TEST_F(MarginTest, TheTwoEntriesOfKind87EditOneRow)
{
    frmt().execute("Delete from Frmt1 where DocId = 87");
    open<settings::frmPrnFrmt>();
    pick("Sales Invoice (Appliances)");
    type("txtFrmtName", "Appl");
    type("TxtTop", "4");
    type("txtBottom", "6");
    saved();
    pick("Sales Invoice (PrdNos)");
    EXPECT_EQ(txt("txtFrmtName")->text(), "Appl");
    EXPECT_EQ(txt("TxtTop")->text(), "4");
    EXPECT_EQ(txt("txtBottom")->text(), "6");
    // Emptying a filled box must overwrite the stored 6 with 0, not leave it as it was.
    type("txtBottom", "");
    saved();
    EXPECT_EQ(row(87), QStringList{"87|Appl|4|0"});

    // The trigger refuses updates only. The row exists by now, so the save takes that path and
    // fails.
    frmt().execute("Create trigger refuse before update on Frmt1 begin select raise(abort, 'disk full'); end");
    type("TxtTop", "9");
    scripted().expect("(Saving) disk full");
    EXPECT_FALSE(static_cast<settings::frmPrnFrmt*>(window.get())->save());
    EXPECT_EQ(row(87), QStringList{"87|Appl|4|0"});
}

// The margins typed and pasted as a clerk does, in the window as the menu
// opens it: what the number rule refuses is refused at the box with the
// margin's name and the focus kept there, and the save refuses it again;
// what is stored is what the box shows.
TEST_F(MarginTest, AMarginTheRuleRefusesIsRefusedAtTheBoxAndNeverStored)
{
    frmt().execute("Delete from Frmt1 where DocId = 93");
    // The registry hands back a bare pointer and is given no parent, so the fixture's unique_ptr
    // becomes the owner.
    window.reset(app::WindowRegistry::instance().create(QStringLiteral("frmPrnFrmt"), nullptr));
    ASSERT_TRUE(window);
    window->show();
    // Also passed to the helper below, so that it can make the window active again while it works
    // on a box.
    auto activate = [this] {
        window->activateWindow();
        QTest::qWaitForWindowActive(window.get());
    };
    activate();
    pick("Sales Invoice Vevare");
    type("txtFrmtName", "A5");
    scripted().setLenient(true);
    for (const char* box : {"TxtTop", "txtBottom"}) {
        SCOPED_TRACE(box);
        vv::test::tryBadNumberBox(txt(box), activate);
    }
    // Lenient mode is kept to the helper's inputs; the refusals below are scripted one by one.
    scripted().setLenient(false);

    // Pasted, what the keys would not take.
    const std::pair<QString, QString> pasted[] = {{"1.2.3", "Top Margin should be a number."},
                                                  {"5/2", "Top Margin should be a number."},
                                                  {"1234567890", "Top Margin is too large."}};
    // The first two texts are no whole numbers. The third is one and would even fit a 32-bit int,
    // so it is the margin rule's own limit that refuses it.
    for (const auto& [text, refusal] : pasted) {
        SCOPED_TRACE(text.toStdString());
        QApplication::clipboard()->setText(text);
        txt("TxtTop")->selectAll();
        // Shift+Insert pastes where the keys take only digits.
        QTest::keyClick(txt("TxtTop"), Qt::Key_Insert, Qt::ShiftModifier);
        // The paste arrives whole, unlike typed keys, so the refusal has to come from the save.
        EXPECT_EQ(txt("TxtTop")->text(), text);
        scripted().expect(refusal, ui::vbOK, "Validation Message");
        EXPECT_FALSE(static_cast<settings::frmPrnFrmt*>(window.get())->save());
        EXPECT_TRUE(row(93).isEmpty());
    }
    type("TxtTop", "12");
    type("txtBottom", "007");
    saved();
    EXPECT_EQ(row(93), QStringList{"93|A5|12|7"});
    // The save turns 007 into 7 and writes it back to the box, so the screen and the row agree.
    EXPECT_EQ(txt("txtBottom")->text(), "7");
}

// ---- Footer captions

class CaptionTest : public PrintSetupTest {
protected:
    void saved()
    {
        scripted().expect("Setting Saved.", ui::vbOK);
        EXPECT_TRUE(static_cast<settings::FrmDocCapSet*>(window.get())->save());
    }
    // Ordered by id, so last() is the newest row. A null prints as <null> and an empty text as
    // nothing, which keeps the two apart.
    QStringList rows()
    {
        return dumpRows(set(), "Select NewId, DocId, FldCap1, FldCap2, FldCap3, FldCap4, FldCap5 from CapSet "
                               "order by CapSetId");
    }
};

// Starts from one row with id 4 for kind 7, then saves that kind twice and a second kind once, so
// an update and an insert are both covered.
TEST_F(CaptionTest, OpensOnTheSalesInvoiceAndKeepsOneRowPerKind)
{
    set().execute("Delete from CapSet");
    set().execute("Insert into CapSet values (4, 1, 7, 'x', 'VAT', 'Freight', NULL, 'Cess')");
    open<settings::FrmDocCapSet>();
    EXPECT_EQ(window->windowTitle(), "Set Caption for Document Footer Part");
    EXPECT_EQ(cbo("CboDoc")->currentText(), "Sales Invoice");
    EXPECT_EQ(txt("TxtFld2")->text(), "VAT");
    EXPECT_EQ(txt("TxtFld3")->text(), "Freight");
    // The fourth caption is null in the row and shows as an empty box.
    EXPECT_EQ(txt("TxtFld4")->text(), "");
    EXPECT_EQ(txt("TxtFld5")->text(), "Cess");

    type("TxtFld3", "");
    type("TxtFld4", "Octroi's charges and more");  // the apostrophe dropped, cut at 15
    // Seven letters, a space and seven more make up the 15, so the dropped apostrophe takes no
    // place.
    EXPECT_EQ(txt("TxtFld4")->text(), "Octrois charges");
    saved();
    saved();
    // Still one row after two saves. All the captions are written: the first goes from x to empty,
    // and the cleared third is stored as empty text, not null.
    EXPECT_EQ(rows(), QStringList{"1|7||VAT||Octrois charges|Cess"});

    choose("CboDoc", "Purchase Voucher 150");
    // This kind has no row yet, so the captions of the kind shown before must not stay in the
    // boxes.
    for (const char* box : {"TxtFld2", "TxtFld3", "TxtFld4", "TxtFld5"})
        EXPECT_EQ(txt(box)->text(), "") << box;
    type("TxtFld2", "Tax");
    saved();
    EXPECT_EQ(rows().last(), "1|150||Tax|||");
    EXPECT_EQ(rows().size(), 2);
    // The highest id was 4, so the new row takes 5.
    EXPECT_EQ(set().query("Select CapSetId from CapSet where DocId = 150")[0].toInt(), 5);

    set().execute("Create trigger refuse before update on CapSet begin select raise(abort, 'disk full'); end");
    type("TxtFld2", "Other");
    scripted().expect("(Saving) disk full");
    EXPECT_FALSE(static_cast<settings::FrmDocCapSet*>(window.get())->save());
    EXPECT_EQ(rows().last(), "1|150||Tax|||");
}

// Leaving the document list, the same kind kept, shows its stored captions
// again: what was typed and not saved goes.
TEST_F(CaptionTest, LeavingTheListShowsTheStoredCaptionsAgain)
{
    set().execute("Delete from CapSet");
    set().execute("Insert into CapSet values (4, 1, 7, 'x', 'VAT', 'Freight', NULL, 'Cess')");
    open<settings::FrmDocCapSet>();
    type("TxtFld2", "Unsaved");
    type("TxtFld5", "");
    leaveList("CboDoc", "Sales Invoice", "TxtFld2");
    EXPECT_EQ(txt("TxtFld2")->text(), "VAT");
    EXPECT_EQ(txt("TxtFld5")->text(), "Cess");
    // Neither typing nor leaving the list writes anything: x and the null are still as inserted,
    // where a save would have made both empty.
    EXPECT_EQ(rows(), QStringList{"1|7|x|VAT|Freight|<null>|Cess"});
}

// A caption typed and pasted with control characters, a next-line or a
// byte-order mark among them: refused as they come in; what is saved is the
// caption as the clerk can see it.
TEST_F(CaptionTest, ACaptionRefusesControlCharactersTypedOrPasted)
{
    set().execute("Delete from CapSet");
    open<settings::FrmDocCapSet>();
    scripted().setLenient(true);
    // An ASSERT inside the helper ends only the helper; this wrapper makes such a failure end the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(vv::test::tryBadNames(txt("TxtFld2"), QString(), [this] {
        window->activateWindow();
        QTest::qWaitForWindowActive(window.get());
    }));
    scripted().setLenient(false);
    type("TxtFld2", "VAT");
    saved();
    EXPECT_EQ(rows(), QStringList{"1|7||VAT|||"});
}

// ---- Opening from the menus

TEST_F(PrintSetupTest, EachSettingsMenuOpensItsOneWindow)
{
    // Pairs each menu item with the title of the window it opens; the count below finds windows by
    // that title.
    const std::pair<const char*, const char*> menus[] = {
        {"mnuEntFrmSet1", "Form Setting"},
        {"mnuEntFrmCust1", "Entry form customisation"},
        {"mnuPrnFrmSet1", "Document Print Format Definition"},
        {"mnuPrnBilSet1", "Document Print Margin Setting"},
        {"mnuDocCapSet1", "Set Caption for Document Footer Part"},
    };
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    for (const auto& [menu, caption] : menus) {
        SCOPED_TRACE(menu);
        mainWindow->menuItem(menu)->trigger();
        // The second trigger must lead back to the window already open and not create another.
        mainWindow->menuItem(menu)->trigger();
        int found = 0;
        // The MDI frame around a form takes over the form's title, so without the exclusions one
        // open window could be counted more than once.
        for (QWidget* w : QApplication::allWidgets())
            if (w->windowTitle() == QLatin1String(caption) && w->objectName() != QLatin1String("qt_scrollarea_viewport")
                && !w->inherits("QMdiSubWindow"))
                ++found;
        EXPECT_EQ(found, 1);
    }
}

} // namespace
