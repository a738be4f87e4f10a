/*
 * Drives the window that settles a party's open debits against its open credits by hand, using
 * ticks, real key presses and direct calls to its handlers. A settling test seeds open items
 * (AgA1) and adjustments (AgA2), chooses a party so that the lists fill, ticks the anchor row
 * first and its counterparts after it, and then calls the adjust or remove handler. The item an
 * AgA2 row points to keeps its stored amount, and what is open is that amount less its AgA2 rows.
 * The item on the other side is lowered instead, and deleted once it is used up. An expected
 * message is announced to scripted() before the action that raises it.
 */
#include "billwise_fixture.h"
#include "support/bad_inputs.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "entries/billwise/FrmBilAdjAct.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace vv;
using vv::test::dumpRows;
using entries::FrmBilAdjAct;
using vv::test::scripted;

namespace {

// The lists show these as 10-04-2024 and 10-05-2024, while the tables hold 2024-04-10 and
// 2024-05-10, so expected texts differ by where they are read.
const QDate Apr10(2024, 4, 10), May10(2024, 5, 10);

// Gives each test a freshly opened window over the bill-wise fixture's database. The helpers find
// widgets by object name, which must match the window's own spelling exactly.
class BillAdjActTest : public vv::test::BillwiseTest {
protected:
    void SetUp() override
    {
        BillwiseTest::SetUp();
        // Built after the base set-up, so that the data the window reads is there first. Waiting
        // for exposure matters because later steps send keys and move the focus.
        w = std::make_unique<FrmBilAdjAct>();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override
    {
        // The window goes before the base takes down what it works on, the reverse of the order in
        // SetUp.
        w.reset();
        BillwiseTest::TearDown();
    }

    ui::ReportList* list(const char* name) { return w->findChild<ui::ReportList*>(name); }
    // Joins each row's cells with bars, so one comparison covers the whole row. Columns of width
    // zero are read too: in "1|10-04-2024|SI1|SALE|700.00|1|700.00" the last cell is the hidden
    // original amount and the one before it the item's id.
    QStringList rows(const char* name)
    {
        QStringList out;
        ui::ReportList* l = list(name);
        for (int r = 0; r < l->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < l->columnCount(); ++c)
                cells << l->text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }
    // A tick as the user makes it.
    void tick(const char* name, int row)
    {
        ui::ReportList* l = list(name);
        // The row is selected before it is ticked, since typeAmount later types over the selected
        // row and counts on this having been done.
        l->setSelectedRow(row);
        l->topLevelItem(row)->setCheckState(0, Qt::Checked);
    }
    QLineEdit* edit(const char* name) { return w->findChild<QLineEdit*>(name); }
    QPushButton* button(const char* name) { return w->findChild<QPushButton*>(name); }
    // A code that passes the check is what fills the lists, so items must be seeded before this
    // call. The assertion inside leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void chooseParty(const QString& code)
    {
        // Checked once, as when the user leaves the code box.
        button("CmdClose")->setFocus();
        edit("TxtParty")->setText(code);
        ASSERT_TRUE(w->TxtParty_Validate());
    }
    // Types an amount over the selected row of a counterpart list.
    void typeAmount(const char* listName, const char* editor, const QString& value)
    {
        ui::ReportList* l = list(listName);
        l->setFocus();
        // The first character goes to the list, which opens the editor with it, and the rest goes
        // to the editor: for "260" the list gets 2 and the editor 60. The value must therefore not
        // be empty. Enter is what has the amount checked and taken.
        QTest::keyClick(l, value.at(0).toLatin1());
        ASSERT_TRUE(edit(editor)->isVisible());
        QTest::keyClicks(edit(editor), value.mid(1));
        QTest::keyClick(edit(editor), Qt::Key_Return);
    }

    // A test that opens the window from the menu may empty this early; the reset in TearDown then
    // does nothing.
    std::unique_ptr<FrmBilAdjAct> w;
};

TEST_F(BillAdjActTest, IsRegisteredForTheMenuAndListsOnlyParties)
{
    EXPECT_TRUE(app::WindowRegistry::instance().contains("FrmBilAdjAct"));
    EXPECT_EQ(w->windowTitle(), "Bill Wise Account Adjustment");
    auto* cbo = w->findChild<QComboBox*>("CboParty");
    QStringList names;
    for (int i = 0; i < cbo->count(); ++i)
        names << cbo->itemText(i);
    // indexOf gives -1 for a missing name, so this check and the next together prove that both
    // parties are listed and stand in name order.
    EXPECT_GE(names.indexOf("Ramesh Stores"), names.indexOf("Kiran Medicals"));
    EXPECT_GE(names.indexOf("Kiran Medicals"), 0);
    EXPECT_FALSE(names.contains("Cash"));
    EXPECT_EQ(list("LAdj")->columnCaption(5), "AgA2Id");
    EXPECT_EQ(list("LUnAdDr")->colWidth(FrmBilAdjAct::ColOriAmt), 0);
    // No party is chosen yet, so there is nothing to tick.
    EXPECT_FALSE(list("LUnAdDr")->isEnabled());
}

TEST_F(BillAdjActTest, EntriesBillsAdjustmentShowsItsOneWindow)
{
    mainWindow->show();
    ctx().gLoggedIn = true;
    // A disabled QAction ignores trigger(), so the menus have to be enabled before the item is
    // used.
    mainWindow->EnableAllMenus();
    QAction* a = mainWindow->menuItem("mnuBillsAdjust1");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(), "&Bills Adjustment");
    a->trigger();
    // The second trigger has to bring back the window already open; the count below would be 2 if
    // it made another.
    a->trigger();
    QWidget* shown = app::WindowRegistry::instance().shared("FrmBilAdjAct");
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->isVisible());
    int windows = 0;
    // Counts windows inside the MDI area, so the fixture's own w, a top-level window, does not
    // disturb the figure. Each comparison adds 0 or 1.
    for (QMdiSubWindow* sub : mainWindow->mdiArea()->subWindowList())
        windows += sub->widget() && sub->widget()->objectName() == "FrmBilAdjAct";
    EXPECT_EQ(windows, 1);
    shown->close();
}

// Close's letter pressed with a code or a name that is no party's: the
// refusal shows once, the window stays open with the keyboard in the field
// as typed; with the field emptied the same key closes the window.
TEST_F(BillAdjActTest, CloseWithAnUnknownPartyIsRefusedOnceAndTheWindowStays)
{
    // The fixture's window is dropped so that the one from the menu is the only one of its kind to
    // take focus and keys.
    w.reset();
    mainWindow->show();
    ctx().gLoggedIn = true;
    mainWindow->EnableAllMenus();
    QAction* menu = mainWindow->menuItem("mnuBillsAdjust1");
    ASSERT_TRUE(menu);
    struct Case { const char* field; const char* typed; const char* refusal; const char* title; };
    // "ca" is the cash account's code: the account exists but is no party, so it meets the same
    // refusal as the unknown "zz". The code's message is expected with an empty title, the name's
    // with its own.
    for (const Case& c : {Case{"TxtParty", "zz", "There is no party with this code.", ""},
                          Case{"TxtParty", "ca", "There is no party with this code.", ""},
                          Case{"CboParty", "nobody", "There is no party with this name.", "Validation Message"}}) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        menu->trigger();
        // A QPointer turns null if closing deletes the window, so it can be tested after the close
        // without touching a dead object.
        QPointer<QWidget> shown = app::WindowRegistry::instance().shared("FrmBilAdjAct");
        ASSERT_TRUE(shown);
        shown->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown->window()));
        auto* field = shown->findChild<QWidget*>(c.field);
        auto* close = shown->findChild<QPushButton*>("CmdClose");
        field->setFocus();
        // An editable combo box hands the focus to the line edit inside it, so a focused
        // descendant counts as well as the field itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()); }, 2000));
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
        // Typing may have opened the combo's list, which would take the next key in place of the
        // window.
        if (auto* combo = qobject_cast<QComboBox*>(field))
            combo->hidePopup();
        scripted().expect(c.refusal, ui::vbOK, c.title);
        // The shortcut can reach the party check by two ways, the focus leaving the field and the
        // button's click. One expected message followed by verify() holds it to a single box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // The button's press and release run their course.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !close || !close->isDown(); }, 2000));
        QApplication::processEvents();
        scripted().verify();
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()); }, 2000));
        const QString text = qobject_cast<QComboBox*>(field) ? qobject_cast<QComboBox*>(field)->currentText()
                                                              : qobject_cast<QLineEdit*>(field)->text();
        EXPECT_EQ(text, c.typed);
        // Emptied, the field lets the window close.
        if (auto* combo = qobject_cast<QComboBox*>(field))
            combo->setEditText(QString());
        else
            qobject_cast<QLineEdit*>(field)->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        // The null test comes first because the window may be deleted, not just hidden, by the
        // time this is polled.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, 2000));
        scripted().verify();
    }
}

TEST_F(BillAdjActTest, PartyByCodeOrNameWithItsMessages)
{
    edit("TxtParty")->setText("zz");
    scripted().expect("There is no party with this code.");
    EXPECT_FALSE(w->TxtParty_Validate());
    edit("TxtParty")->setText(" ca ");  // the cash account
    scripted().expect("There is no party with this code.");
    EXPECT_FALSE(w->TxtParty_Validate());
    // Neither refused code has left anything in the field's tag.
    EXPECT_EQ(ui::tag(edit("TxtParty")), "");

    auto* cbo = w->findChild<QComboBox*>("CboParty");
    cbo->setEditText("nobody");
    scripted().expect("There is no party with this name.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(w->CboParty_Validate());
    // The leading blank and small letters still find the party. A match by name also fills in the
    // code, and a match by code further down fills in the name.
    cbo->setEditText(" ramesh stores");
    EXPECT_TRUE(w->CboParty_Validate());
    EXPECT_EQ(edit("TxtParty")->text(), "RS");
    EXPECT_EQ(w->accountId(), Party);

    edit("TxtParty")->setText("km");
    EXPECT_TRUE(w->TxtParty_Validate());
    EXPECT_EQ(cbo->currentText(), "Kiran Medicals");
    EXPECT_EQ(w->accountId(), Other);
}

TEST_F(BillAdjActTest, APartlyAdjustedItemIsListedTwiceAndANegativeOneNowhere)
{
    // 300.00 of the invoice's 1000.00 is settled, so it shows as 700.00 among the open debits and
    // again as 300.00 among the adjusted items, there with the full 1000.00 beside it.
    item(1, 93, "SI", 1, Apr10, "1", 1000);
    adj(1, 1, 67, "RC", 1, May10, "2", 300, 300);
    item(2, 67, "RC", 2, May10, "2", 250);
    item(3, 93, "SI", 3, May10, "1", 100);
    // 150.00 against an item of 100.00 leaves -50.00. Such an item is reported while the lists
    // load and then left out of them and of the totals.
    adj(2, 3, 67, "RC", 4, May10, "2", 150, 150);
    scripted().expect("Negative differnce found for SI3", ui::vbOK, "Validation Message");
    ASSERT_NO_FATAL_FAILURE(chooseParty("rs"));
    EXPECT_EQ(rows("LUnAdDr"), QStringList{"1|10-04-2024|SI1|SALE|700.00|1|700.00"});
    EXPECT_EQ(rows("LUnAdCr"), QStringList{"1|10-05-2024|RC2|RCPT|250.00|2|250.00"});
    EXPECT_EQ(rows("LToAd"), QStringList{"1|10-04-2024|SI1|SALE|300.00|1|1000.00"});
    EXPECT_EQ(w->findChild<QLabel*>("lblTotDr")->text(), "700.00");
    EXPECT_EQ(w->findChild<QLabel*>("lblTotCr")->text(), "250.00");
    list("LToAd")->setSelectedRow(0);
    // The lower list follows the selected row of LToAd, so the selection has to be made first. The
    // sixth cell here is the adjustment's id, not the item's.
    w->ShowItemAdjustments();
    EXPECT_EQ(rows("LAdj"), QStringList{"1|10-05-2024|RC1|RCPT|300.00|1|300.00"});
}

TEST_F(BillAdjActTest, AdjustWithNothingOnTheOtherSideIsRefused)
{
    item(1, 93, "SI", 1, Apr10, "1", 1000);
    ASSERT_NO_FATAL_FAILURE(chooseParty("RS"));
    tick("LUnAdDr", 0);
    // A single tick is enough to enable the button, so it falls to the handler to notice that no
    // counterpart was ticked.
    EXPECT_TRUE(button("CmdAdjust")->isEnabled());
    scripted().expect("You have not selected any record for adjustment.", ui::vbOK, "Validation Message");
    w->CmdAdjust_Click();
    EXPECT_TRUE(adjustments().isEmpty());
}

TEST_F(BillAdjActTest, AWholeReceiptSettledTwiceIsOneRowAndItsItemGoes)
{
    item(1, 93, "SI", 1, Apr10, "1", 1000);
    // The last argument ends up as File1Id 44 in the adjustment, which shows that the row takes
    // the identity of the counterpart's document.
    item(2, 67, "RC", 2, May10, "2", 250, Party, 44);
    item(3, 67, "RC", 2, May10, "2", 100);  // the same receipt's second amount
    ASSERT_NO_FATAL_FAILURE(chooseParty("RS"));
    tick("LUnAdDr", 0);
    // The first tick makes the debit side the anchor: its own list is locked and the opposite one
    // opens for counterparts.
    EXPECT_TRUE(list("LUnAdCr")->isEnabled());
    EXPECT_FALSE(list("LUnAdDr")->isEnabled());
    tick("LUnAdCr", 0);
    w->CmdAdjust_Click();
    // The row hangs on the invoice's item and describes the receipt. Its DocAmt equals the
    // invoice's 1000 and not the 250 settled.
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, DocId, DocPref, DocNo, DocDate, File1Id, ActEffect, DocAmt, AdjAmt "
                               "FROM AgA2"),
              QStringList{"1|67|RC|2|2024-05-10|44|2|1000|250"});
    // The receipt's item of 250.00 is used up and gone. The invoice keeps its stored 1000.00 and
    // shows 750.00 open only because its adjustment is taken off.
    EXPECT_EQ(items(), QStringList({"93|SI|1|1|1000.00", "67|RC|2|2|100.00"}));
    EXPECT_EQ(rows("LUnAdDr"), QStringList{"1|10-04-2024|SI1|SALE|750.00|1|750.00"});

    // The lists were filled again after the adjustment, so row 0 of the credits is now the
    // receipt's second amount and the anchor must be ticked anew.
    tick("LUnAdDr", 0);
    tick("LUnAdCr", 0);
    w->CmdAdjust_Click();
    // A second settlement between the same item and document is added to the existing row, 250 +
    // 100 = 350, which leaves 1000 - 350 = 650 open.
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, DocNo, AdjAmt FROM AgA2"), QStringList{"1|2|350"});
    EXPECT_EQ(items(), QStringList{"93|SI|1|1|1000.00"});
    EXPECT_DOUBLE_EQ(outstanding(1), 650);
}

TEST_F(BillAdjActTest, TypedAmountsAreCheckedAndSettleAPart)
{
    item(1, 93, "SI", 1, Apr10, "1", 300);
    item(2, 67, "RC", 2, May10, "2", 250);
    item(3, 67, "RC", 3, May10, "2", 200);
    ASSERT_NO_FATAL_FAILURE(chooseParty("RS"));
    tick("LUnAdDr", 0);
    tick("LUnAdCr", 0);
    scripted().expect("Amount can not be more than original amount.", ui::vbOK, "Validation Message");
    // 260 is above the receipt's 250.00. After a refusal the editor stays open, so the next tries
    // just replace its text and press Enter.
    ASSERT_NO_FATAL_FAILURE(typeAmount("LUnAdCr", "txtGrid", "260"));
    EXPECT_TRUE(edit("txtGrid")->isVisible());
    edit("txtGrid")->setText("0");
    scripted().expect("Amount can not be zero.", ui::vbOK, "Validation Message");
    QTest::keyClick(edit("txtGrid"), Qt::Key_Return);
    edit("txtGrid")->setText("120");
    QTest::keyClick(edit("txtGrid"), Qt::Key_Return);
    EXPECT_FALSE(edit("txtGrid")->isVisible());
    EXPECT_EQ(list("LUnAdCr")->text(0, FrmBilAdjAct::ColAmount), "120.00");
    // The total follows the typed amount and not the stored one: 120.00 + 200.00.
    EXPECT_EQ(w->findChild<QLabel*>("lblTotCr")->text(), "320.00");

    tick("LUnAdCr", 1);
    scripted().expect("Total Amount can not be more than selected Adjusted Dr amount.", ui::vbOK,
                      "Validation Message");
    // 190 fits the second receipt's 200.00, but 120 + 190 = 310 is more than the invoice's 300.00.
    // With 180 the sum is exactly 300, which is allowed.
    ASSERT_NO_FATAL_FAILURE(typeAmount("LUnAdCr", "txtGrid", "190"));
    edit("txtGrid")->setText("180");
    QTest::keyClick(edit("txtGrid"), Qt::Key_Return);
    w->CmdAdjust_Click();
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, DocNo, AdjAmt FROM AgA2 ORDER BY AgA2Id"),
              QStringList({"1|2|120", "1|3|180"}));
    // The receipts keep what was not used, 250 - 120 = 130 and 200 - 180 = 20.
    EXPECT_EQ(items(), QStringList({"93|SI|1|1|300.00", "67|RC|2|2|130.00", "67|RC|3|2|20.00"}));
}

// The amount editor reads its text whole at Enter: what is no amount of two
// decimals is refused with the amount's message, the editor keeping it; a
// figure with more decimals is taken rounded as the row then shows it, and
// that is the amount adjusted.
TEST_F(BillAdjActTest, TypedAmountsAreHeldToTheNumberRule)
{
    item(1, 93, "SI", 1, Apr10, "1", 300);
    item(2, 67, "RC", 2, May10, "2", 250);
    ASSERT_NO_FATAL_FAILURE(chooseParty("RS"));
    tick("LUnAdDr", 0);
    tick("LUnAdCr", 0);
    // Messages in the loop are read back from shown() and so need no announcement one by one.
    scripted().setLenient(true);
    QLineEdit* editor = edit("txtGrid");
    int tried = 0;
    for (const vv::test::BadInput& in : vv::test::kBadInputs) {
        // Entries with neither a refusal nor a kept value are passed over too, since they give
        // this test nothing to compare. The pasted ones are ruled out before the first character
        // is looked at.
        const QString text = QString::fromUtf8(in.text);
        // The editor opens on a digit and takes no paste.
        if (in.pasted || !text.at(0).isDigit() || (!*in.refusal && !in.kept))
            continue;
        SCOPED_TRACE(in.name);
        ++tried;
        const QString before = list("LUnAdCr")->text(0, FrmBilAdjAct::ColAmount);
        // Marks how many messages were shown so far, so that an earlier row's message cannot pass
        // for this one's.
        const size_t from = scripted().shown().size();
        ASSERT_NO_FATAL_FAILURE(typeAmount("LUnAdCr", "txtGrid", text));
        // Two kinds of refusal meet here: text that breaks the number rule, and a figure the rule
        // accepts but whose value becomes zero, which the window itself turns down.
        if (*in.refusal || in.asZero) {
            const QString why = *in.refusal ? "Amount" + QString::fromUtf8(in.refusal)
                                            : QStringLiteral("Amount can not be zero.");
            EXPECT_TRUE(vv::test::shownSince(from, why)) << editor->text().toStdString();
            EXPECT_TRUE(editor->isVisible());
            // A figure the rule took shows as it is kept (0.00) when the window refuses it.
            EXPECT_EQ(editor->text(), in.asZero ? QStringLiteral("0.00") : text);
            EXPECT_EQ(list("LUnAdCr")->text(0, FrmBilAdjAct::ColAmount), before);
            // Empties and leaves the editor, then lets pending events run, so the next entry
            // starts again from the list.
            editor->clear();
            list("LUnAdCr")->setFocus();
            QTest::qWait(1);
            continue;
        }
        EXPECT_EQ(scripted().shown().size(), from);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(list("LUnAdCr")->text(0, FrmBilAdjAct::ColAmount), FmtNum(QByteArray(in.kept).toDouble(), 2));
    }
    // Guards against a filter that skips nearly everything and lets the test pass with nothing
    // tried.
    EXPECT_GE(tried, 6);
    // The last taken is the amount adjusted: 12.345 as 12.35.
    ASSERT_EQ(list("LUnAdCr")->text(0, FrmBilAdjAct::ColAmount), "12.35");
    w->CmdAdjust_Click();
    EXPECT_EQ(dumpRows(year(), "SELECT AgA1Id, DocNo, AdjAmt FROM AgA2"), QStringList{"1|2|12.35"});
    EXPECT_DOUBLE_EQ(outstanding(1), 287.65);
}

TEST_F(BillAdjActTest, AnAnchorSmallerThanItsCounterpartsIsRefused)
{
    item(1, 67, "RC", 1, Apr10, "2", 100);
    item(2, 93, "SI", 2, May10, "1", 250);
    ASSERT_NO_FATAL_FAILURE(chooseParty("RS"));
    // The credit is ticked first and so is the anchor here, with 100.00 to cover a debit of
    // 250.00. The ticks go through; the sums are compared when Adjust is pressed.
    tick("LUnAdCr", 0);
    tick("LUnAdDr", 0);
    scripted().expect("Total of Dr amount is more than Adjusted Cr Amount.", ui::vbOK, "Validation Message");
    w->CmdAdjust_Click();
    EXPECT_TRUE(adjustments().isEmpty());
}

// An invoice settled by two receipts (one with its item used up, one with a
// remainder left on it).
class RemovalWindowTest : public BillAdjActTest {
protected:
    void SetUp() override
    {
        BillAdjActTest::SetUp();
        item(1, 93, "SI", 1, Apr10, "1", 1000);
        adj(1, 1, 67, "RC", 2, May10, "2", 1000, 300, Party, 45);
        adj(2, 1, 67, "RC", 3, May10, "2", 1000, 200);
        item(2, 67, "RC", 3, May10, "2", 50);
        // Chosen last, because the lists show what was stored when the party was checked.
        ASSERT_NO_FATAL_FAILURE(chooseParty("RS"));
    }
};

TEST_F(RemovalWindowTest, WholeItemRemovalReturnsEveryAdjustment)
{
    // Ticking the item itself marks all its adjustments for removal, with no need to show them in
    // the lower list.
    tick("LToAd", 0);
    ASSERT_TRUE(button("CmdRemove")->isEnabled());
    w->CmdRemove_Click();
    EXPECT_TRUE(adjustments().isEmpty());
    // RC3 still has an item of 50, which grows to 50 + 200 = 250. RC2 has none, so a new one is
    // made at the end for 300, with File1Id 45 from its adjustment and a due date 15 days after
    // its date, where the seeded items have 30.
    EXPECT_EQ(dumpRows(year(), "SELECT DocNo, DocDate, DueDate, File1Id, ActEffect, DocAmt, AgA1Ext FROM AgA1 "
                               "ORDER BY AgA1Id"),
              QStringList({"1|2024-04-10|2024-05-10|0|1|1000|", "3|2024-05-10|2024-06-09|0|2|250|",
                           "2|2024-05-10|2024-05-25|45|2|300|        "}));
    EXPECT_EQ(rows("LUnAdDr").size(), 1);
    EXPECT_TRUE(rows("LToAd").isEmpty());
}

TEST_F(RemovalWindowTest, SingleRemovalLeavesTheOtherAdjustments)
{
    list("LToAd")->setSelectedRow(0);
    w->ShowItemAdjustments();
    ASSERT_EQ(rows("LAdj").size(), 2);
    // Row 1 is RC3's 200.00. Ticking it also ticks the item above and locks that list, so the
    // removal stays with this one invoice.
    tick("LAdj", 1);
    EXPECT_TRUE(list("LToAd")->isChecked(0));
    EXPECT_FALSE(list("LToAd")->isEnabled());
    w->CmdRemove_Click();
    EXPECT_EQ(adjustments(), QStringList{"1|67|RC|2|2|300.00"});
    // RC3 gets its 200.00 back on the item of 50.00, while RC2's 300.00 stays settled and RC2
    // gains no item.
    EXPECT_EQ(items(), QStringList({"93|SI|1|1|1000.00", "67|RC|3|2|250.00"}));
    EXPECT_EQ(rows("LToAd"), QStringList{"1|10-04-2024|SI1|SALE|300.00|1|1000.00"});
}

} // namespace
