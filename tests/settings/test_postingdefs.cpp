/*
 * Tests how posting definitions, the accounts chosen for a document kind and date, are stored,
 * looked up and edited. A definition is one header row in TaxSet1 with a TaxSet2 line for each box
 * that has an account. The storage tests call the service functions through save() and read the
 * raw rows back. The window tests call open(), drive the controls by object name and compare what
 * the boxes show. A message has to be expected before the action that raises it, so each
 * scripted().expect() stands ahead of its click or call.
 */
#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/reportlist.h"
#include "settings/frmActSetPrdNo.h"
#include "services/settings/postingdefs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace vv;
using namespace vv::settings;
using vv::test::scripted;

namespace {

// Raised whenever the window loads here, so it is expected before each opening. The date picker
// then holds 31 March 2025.
const QString kLoadDate = QStringLiteral("Date is after the selected financial year. 31-03-2025 will be assigned.");

// Index of a box in the stored order.
size_t boxIndex(const char* name)
{
    const auto& boxes = postingBoxes();
    for (size_t i = 0; i < boxes.size(); ++i)
        if (QLatin1String(boxes[i].box) == QLatin1String(name))
            return i;
    // An unknown name fails the test without stopping it; index 0 merely keeps the caller within
    // the array.
    ADD_FAILURE() << name;
    return 0;
}

// Boxes not named stay 0, which means no account. So {{"cboVAT", 101}} gives 101 in the VAT slot
// and 0 in the other 20.
PostingAccounts accounts(std::initializer_list<std::pair<const char*, qint64>> chosen)
{
    PostingAccounts a{};
    for (const auto& [box, id] : chosen)
        a[boxIndex(box)] = id;
    return a;
}

class PostingTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below need the open connection in ctx().
        OpenCompanyTest::SetUp();
        // Accounts whose names sort apart from their ids.
        for (const auto& [id, name] : std::initializer_list<std::pair<int, const char*>>{
                 {101, "VAT Payable"}, {102, "CST Payable"}, {103, "Discount Allowed"}, {104, "Commission"},
                 {105, "Hamali Charges"}, {106, "Advance Received"}})
            ctx().gCnMst->execute("Insert into ActMst (ActId, NewId, ActName, ActGrpId) values (?, 1, ?, 24)",
                                  {id, QString::fromLatin1(name)});
    }
    void TearDown() override
    {
        // The window is destroyed before the base class tears down the company it was opened on.
        window.reset();
        OpenCompanyTest::TearDown();
    }

    db::Connection& set() { return *ctx().gCnSet; }
    // The two 1s are the company and the year, stored as NewId and OldId in the header.
    qint64 save(int docId, const QDate& d, const PostingAccounts& a) { return savePostingDefinition(set(), 1, 1, docId, d, a); }
    QStringList headers() { return vv::test::dumpRows(set(), "Select TaxSet1Id, NewId, OldId, TaxDt, DocId, TaxRmk, TaxExt from TaxSet1 order by TaxSet1Id"); }
    QStringList lines() { return vv::test::dumpRows(set(), "Select * from TaxSet2 order by TaxSet2Id"); }

    frmActSetPrdNo& open()
    {
        // Queued before the window is built, since the message comes up during construction or
        // show().
        scripted().expect(kLoadDate, ui::vbOK, "Validation message");
        window = std::make_unique<frmActSetPrdNo>();
        window->show();
        return *window;
    }
    template <class T> T* ctl(const char* name)
    {
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QComboBox* cbo(const char* name) { return ctl<QComboBox>(name); }
    // An absent kind makes findData() return -1, which clears the selection and fails the
    // assertion. That assertion leaves only this helper; the calling test goes on.
    void kind(int docId)
    {
        QComboBox* c = cbo("cboDocId");
        c->setCurrentIndex(c->findData(docId));
        ASSERT_GE(c->currentIndex(), 0) << docId;
    }
    void date(const QDate& d) { ctl<ui::DatePicker>("DTPDate")->setValue(d); }
    // Picks by the visible name. "None" is a real entry and so passes the check, unlike index -1.
    void choose(const char* box, const QString& account)
    {
        QComboBox* c = cbo(box);
        c->setCurrentIndex(c->findText(account));
        ASSERT_GE(c->currentIndex(), 0) << account.toStdString();
    }
    // The account names the 21 boxes show ("" for no choice), in stored order.
    QStringList shown()
    {
        QStringList out;
        for (const PostingBox& b : postingBoxes())
            out << cbo(b.box)->currentText();
        // An unselected box gives "" but one set to "None" gives "None", so the comparison tells
        // the two apart.
        return out;
    }
    // Fills a list as long as shown(), with "" for each box not named, so one comparison also
    // proves that the other boxes are blank.
    QStringList onlyShown(std::initializer_list<std::pair<const char*, const char*>> chosen)
    {
        QStringList out(kPostingBoxCount);
        for (const auto& [box, name] : chosen)
            out[static_cast<qsizetype>(boxIndex(box))] = QString::fromLatin1(name);
        return out;
    }
    // Runs `act` on the search dialog once it is up, then clicks `button` on it.
    void inSearch(const char* button, std::function<void(frmSrchActSet&)> act = {})
    {
        // The timer is set before the click because the modal dialog holds up cmdSearch's click
        // until it closes. The lambda therefore runs inside the dialog's own event loop.
        QTimer::singleShot(0, [this, button, act] {
            auto* d = qobject_cast<frmSrchActSet*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "no search dialog";
                return;
            }
            if (act)
                act(*d);
            // Closes the dialog so that the cmdSearch click can return; whatever `act` captured by
            // reference is filled in by then.
            d->findChild<QPushButton*>(QLatin1String(button))->click();
        });
        ctl<QPushButton>("cmdSearch")->click();
    }

    // Null until open() is called. The menu test leaves it so and looks for its window under
    // mainWindow.
    std::unique_ptr<frmActSetPrdNo> window;
};

const QDate kMay(2024, 5, 1);
const QDate kAug(2024, 8, 1);

TEST_F(PostingTest, DefinitionInForceIsTheLatestDatedOnOrBeforeTheDate)
{
    save(93, kMay, accounts({{"cboVAT", 101}}));
    save(93, kAug, accounts({{"cboVAT", 102}}));
    save(210, kMay, accounts({{"cboVAT", 103}}));
    // The value type of the cboVAT box.
    const PostingValueType vat{2, "1"};

    struct Case {
        int docId;
        QDate date;
        qint64 account;  // 0: no definition
    };
    const Case cases[] = {
        {93, QDate(2024, 4, 30), 0},  // before the first
        {93, kMay, 101},               // on its date
        {93, QDate(2024, 7, 31), 101},  // between two: the earlier
        {93, kAug, 102},
        {93, QDate(2025, 3, 31), 102},
        {210, QDate(2024, 9, 1), 103},  // each kind has its own
        {7, QDate(2024, 9, 1), 0},
    };
    // Loaded after the three saves so that it holds them all. The loop checks that this set and
    // the direct database lookups agree for each case, including those where no definition is
    // found.
    const PostingDefinitions all = PostingDefinitions::load(set(), 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString() + " kind " + std::to_string(c.docId));
        EXPECT_EQ(definitionInForce(set(), 1, 1, c.docId, c.date).has_value(), c.account != 0);
        EXPECT_EQ(postingAccountOn(set(), 1, 1, c.docId, c.date, vat), c.account);
        EXPECT_EQ(all.accountOn(c.docId, c.date, vat), c.account);
        EXPECT_EQ(all.inForce(c.docId, c.date), definitionInForce(set(), 1, 1, c.docId, c.date));
    }
    // A definition in force without a line of the value type gives no account;
    // another year or company has none of these definitions.
    EXPECT_EQ(postingAccountOn(set(), 1, 1, 93, kAug, {2, "2"}), 0);
    // {1, ""} is the type of the cboDisc box, which the August definition leaves empty.
    EXPECT_EQ(all.accountOn(93, kAug, {1, ""}), 0);
    EXPECT_FALSE(definitionInForce(set(), 1, 2, 93, kAug));
    EXPECT_FALSE(definitionInForce(set(), 2, 1, 93, kAug));
}

TEST_F(PostingTest, SavingAKindAndDateAgainChangesTheLinesOfItsOneHeader)
{
    // A header stored with a time of day is the same day's definition.
    set().execute("Insert into TaxSet1 values (7, 1, 1, '2024-05-01 00:00:00', 93, '', '')");
    // The id returned is that of the existing header 7: the match is by day, whatever time is
    // stored with it.
    const qint64 id = save(93, kMay, accounts({{"cboVAT", 101}, {"cboCST", 102}, {"cmbComm", 104}}));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(lines(), (QStringList{"1|7|2|1|101|0|", "2|7|2|2|102|0|", "3|7|8||104|0|"}));

    // Changed, kept and cleared ("None") lines; CST and the patti charge go alike.
    save(93, kMay, accounts({{"cboVAT", 103}, {"cboDisc", 101}}));
    // The VAT line keeps id 1 and only its account changes, from 101 to 103. The new discount line
    // gets id 4, not the freed 2 or 3.
    EXPECT_EQ(lines(), (QStringList{"1|7|2|1|103|0|", "4|7|1||101|0|"}));
    EXPECT_EQ(headers().size(), 1);

    // Another date of the kind is a header of its own, with the next id.
    EXPECT_EQ(save(93, kAug, accounts({{"cmbAdv", 106}})), 8);
    EXPECT_EQ(headers().last(), "8|1|1|2024-08-01|93||");
    EXPECT_EQ(lines().last(), "5|8|15||106|0|");
}

TEST_F(PostingTest, NoneInAnyBoxDeletesItsLine)
{
    // Every box once: each value type has its own line, and "None" removes each.
    PostingAccounts all{};
    // The same account may stand in every box, as lines are told apart by value type and not by
    // account.
    all.fill(101);
    save(7, kMay, all);
    ASSERT_EQ(lines().size(), kPostingBoxCount);
    const auto stored = findPostingDefinition(set(), 1, 1, 7, kMay);
    ASSERT_TRUE(stored);
    for (const PostingBox& b : postingBoxes())
        EXPECT_EQ(stored->accounts.count(b.type), 1u) << b.box;

    // One account is given, so the other 20 slots are 0 and their lines go. {2, "14"} below is the
    // type of cboHse, and the May definition is still in force in August.
    save(7, kMay, accounts({{"cboHse", 102}}));
    EXPECT_EQ(lines().size(), 1);
    EXPECT_EQ(postingAccountOn(set(), 1, 1, 7, kAug, {2, "14"}), 102);
}

TEST_F(PostingTest, ASaveWithoutKindOrAccountOrThatFailsStoresNothing)
{
    EXPECT_THROW(save(0, kMay, accounts({{"cboVAT", 101}})), std::invalid_argument);
    EXPECT_THROW(save(93, kMay, PostingAccounts{}), std::invalid_argument);
    EXPECT_TRUE(headers().isEmpty());

    // The lines cannot be written: the header added in the same save goes too.
    set().execute("Alter table TaxSet2 rename to TaxSet2Away");
    // With TaxSet2 renamed the header can be written but its lines cannot, so an empty TaxSet1
    // shows that both belong to one transaction.
    EXPECT_THROW(save(93, kMay, accounts({{"cboVAT", 101}})), db::Error);
    EXPECT_TRUE(headers().isEmpty());
    // A transaction left open would get in the way of the next save on this connection.
    EXPECT_FALSE(set().inTransaction());
}

TEST_F(PostingTest, WindowOpensFromItsMenuAsOneInstanceWithEmptyLists)
{
    ctx().gLoggedIn = true;
    // Triggering a disabled action does nothing, so the menus are enabled first.
    mainWindow->EnableAllMenus();
    scripted().expect(kLoadDate, ui::vbOK, "Validation message");
    mainWindow->menuItem("mnuActPost1")->trigger();
    // The second trigger must reuse the open window: only one load message is expected, and one
    // instance is found below.
    mainWindow->menuItem("mnuActPost1")->trigger();
    const auto found = mainWindow->findChildren<frmActSetPrdNo*>();
    ASSERT_EQ(found.size(), 1);
    frmActSetPrdNo* w = found.front();
    EXPECT_EQ(w->windowTitle(), "Account Posting Definition");

    auto* docs = w->findChild<QComboBox*>("cboDocId");
    ASSERT_EQ(docs->count(), 21);
    EXPECT_EQ(docs->itemText(0), "Sales invoice - Standard");
    EXPECT_EQ(docs->itemData(20).toInt(), 220);
    EXPECT_EQ(docs->currentIndex(), -1);
    EXPECT_EQ(w->findChild<ui::DatePicker*>("DTPDate")->value(), QDate(2025, 3, 31));

    // Counted from the table rather than fixed at six, so accounts already in the company do not
    // upset the check. Each box has one entry more, for "None".
    const int accountsInFile = static_cast<int>(ctx().gCnMst->query("Select count(*) from ActMst")[0].toInt());
    for (const PostingBox& b : postingBoxes()) {
        auto* box = w->findChild<QComboBox*>(QLatin1String(b.box));
        ASSERT_TRUE(box) << b.box;
        EXPECT_EQ(box->currentIndex(), -1) << b.box;
        ASSERT_EQ(box->count(), accountsInFile + 1) << b.box;
        EXPECT_EQ(box->itemText(0), "None");
        EXPECT_EQ(box->itemData(0).toInt(), 0);
        EXPECT_EQ(box->itemText(1), "Advance Received");  // by name
        EXPECT_EQ(box->itemData(1).toInt(), 106);
    }
    for (const char* name : {"cmdShow", "cmdSearch", "cmdSave", "cmdClose"})
        EXPECT_TRUE(w->findChild<QPushButton*>(name)) << name;
}

TEST_F(PostingTest, ShowingADefinitionShowsOnlyItsOwnAccounts)
{
    save(93, kMay, accounts({{"cboVAT", 101}, {"cboTOT", 103}, {"cmbComm", 104}}));
    save(93, kAug, accounts({{"cboCST", 102}}));
    open();

    scripted().expect("Please select any of the document.", ui::vbOK, "Validation message");
    ctl<QPushButton>("cmdShow")->click();

    kind(93);
    date(kMay);
    ctl<QPushButton>("cmdShow")->click();
    EXPECT_EQ(shown(), onlyShown({{"cboVAT", "VAT Payable"}, {"cboTOT", "Discount Allowed"}, {"cmbComm", "Commission"}}));

    date(kAug);  // B after A: nothing of A stays
    ctl<QPushButton>("cmdShow")->click();
    EXPECT_EQ(shown(), onlyShown({{"cboCST", "CST Payable"}}));

    date(kMay);
    ctl<QPushButton>("cmdShow")->click();
    // Show wants a definition of exactly this date. The lookup by date in force would give May's
    // for 1 June, but here the boxes are cleared.
    date(QDate(2024, 6, 1));
    scripted().expect("Definition Not found for this date.", ui::vbOK, "Informative message");
    ctl<QPushButton>("cmdShow")->click();
    EXPECT_EQ(shown(), QStringList(kPostingBoxCount));
}

TEST_F(PostingTest, WindowSaveChecksThenStoresWhatTheBoxesShow)
{
    open();
    choose("cboVAT", "VAT Payable");
    scripted().expect("Please select any of the document.", ui::vbOK, "Validation message");
    // Called directly rather than clicked, to check that it returns false when nothing is saved.
    EXPECT_FALSE(window->cmdSave_Click());

    kind(210);
    date(kMay);
    // "None" carries the id 0, so choosing it still counts as no account and the save is refused.
    choose("cboVAT", "None");
    scripted().expect("You had not select and of the above accounts. Pleas select the accounts then click 'Save' button",
                      ui::vbOK, "Validation message");
    ctl<QPushButton>("cmdSave")->click();
    EXPECT_TRUE(headers().isEmpty());

    choose("cboLST", "CST Payable");
    choose("cmbHamali", "Hamali Charges");
    scripted().expect("Definition saved.", ui::vbOK, "Informative message");
    ctl<QPushButton>("cmdSave")->click();
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    EXPECT_EQ(headers(), QStringList{"1|1|1|2024-05-01|210||"});
    EXPECT_EQ(lines(), (QStringList{"1|1|2|3|102|0|", "2|1|9||105|0|"}));
    EXPECT_TRUE(window->isVisible());  // stays open with its entries
    EXPECT_EQ(cbo("cmbHamali")->currentText(), "Hamali Charges");

    // A failing save is rolled back and reported; the entries stay.
    set().execute("Alter table TaxSet2 rename to TaxSet2Away");
    date(kAug);
    scripted().expect("(Saving) ", ui::vbOK, "Information message");
    EXPECT_FALSE(window->cmdSave_Click());
    set().execute("Alter table TaxSet2Away rename to TaxSet2");
    // Only the May header remains; the one for August was rolled back with its lines.
    EXPECT_EQ(headers().size(), 1);
    EXPECT_EQ(cbo("cboLST")->currentText(), "CST Payable");
}

TEST_F(PostingTest, SearchListsTheYearsDefinitionsAndAPickShowsOne)
{
    // Saved out of date order, so these get ids 1, 2 and 3 while the list below, sorted by date,
    // starts with id 2.
    save(210, kAug, accounts({{"cboRST", 101}}));
    save(93, kMay, accounts({{"cboEx", 102}}));
    save(220, kAug, accounts({{"cmbWarai", 105}}));
    ctx().gCnSet->execute("Insert into TaxSet1 values (9, 1, 2, '2024-06-01', 93, '', '')");  // another year
    open();
    // An entry that belongs to no definition, there to show that the pick clears it.
    choose("cboVAT", "VAT Payable");

    QStringList listed;
    // Neither a row nor the -1 of no selection, so it would show that the lambda never ran.
    int selected = -2;
    inSearch("cmdSelect", [&](frmSrchActSet& d) {
        EXPECT_EQ(d.windowTitle(), "Search Accounts Defnition");
        auto* lvS = d.findChild<ui::ReportList*>("lvS");
        for (int r = 0; r < lvS->rowCount(); ++r)
            listed << lvS->text(r, 0) + "|" + lvS->text(r, 1) + "|" + lvS->text(r, 2);
        // The third column holds the header id; its zero width hides it from the user, but its
        // text can still be read.
        EXPECT_EQ(lvS->colWidth(2), 0);
        selected = lvS->selectedRow();
        // Row 1 is the sales definition of 1 August with id 1, which the labels must show after
        // the pick.
        lvS->setSelectedRow(1);
    });
    EXPECT_EQ(listed, (QStringList{"01-May-2024|SALE|2", "01-Aug-2024|SALE|1", "01-Aug-2024|PATTI|3"}));
    EXPECT_EQ(selected, 0);  // the first row starts selected

    // The pick sets kind and date and shows that definition alone.
    EXPECT_EQ(window->lblId->text(), "1");
    EXPECT_EQ(window->lblDocId->text(), "210");
    EXPECT_EQ(cbo("cboDocId")->currentData().toInt(), 210);
    EXPECT_EQ(ctl<ui::DatePicker>("DTPDate")->value(), kAug);
    EXPECT_EQ(shown(), onlyShown({{"cboRST", "VAT Payable"}}));

    // Show uses the chosen kind and date again, not the pick.
    kind(93);
    date(kMay);
    ctl<QPushButton>("cmdShow")->click();
    EXPECT_EQ(shown(), onlyShown({{"cboEx", "CST Payable"}}));

    // Closing without a pick empties lblId and shows nothing.
    inSearch("cmdClose");
    EXPECT_EQ(window->lblId->text(), "");
    EXPECT_EQ(shown(), QStringList(kPostingBoxCount));
    // The kind chosen before the search stays, though the accounts are cleared.
    EXPECT_EQ(cbo("cboDocId")->currentData().toInt(), 93);
}

TEST_F(PostingTest, SearchWithoutDefinitionsOffersNoPick)
{
    open();
    // Left through cmdClose, because a click on the disabled cmdSelect would have no effect and
    // the dialog would stay open.
    inSearch("cmdClose", [](frmSrchActSet& d) {
        EXPECT_FALSE(d.findChild<QPushButton*>("cmdSelect")->isEnabled());
        EXPECT_FALSE(d.findChild<ui::ReportList*>("lvS")->isEnabled());
    });
    EXPECT_EQ(window->lblId->text(), "");
}

TEST_F(PostingTest, EnterMovesOnFromTheDateToTheFirstAccount)
{
    open();
    window->activateWindow();
    // Keyboard focus needs an active window, so the test waits for it before sending the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* picker = ctl<ui::DatePicker>("DTPDate");
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Return);
    // Lets queued events run, so that the focus has moved before it is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->focusWidget(), cbo("cboVAT"));
}

} // namespace
