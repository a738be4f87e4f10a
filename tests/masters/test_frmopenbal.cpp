/*
 * Works the opening balance window as a user would: opened from the menu, a cost centre chosen and
 * shown, then codes, names, amounts and Dr/Cr marks entered through editors that keys on the grid
 * open. A test calls open() first, since it sets the pointers the other helpers use, and show()
 * before it fills rows. Enter in an editor checks the text and moves it into the grid, and a save
 * writes the grid's rows to OpBal and then opens the bill-wise dialogs. Those dialogs block the
 * save, so answerDialogs() must be started before it.
 */
#include "app/VUZIrudiv.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "masters/openbal/FrmOpenBal.h"
#include "openbal_fixture.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "support/bad_inputs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace vv;
using namespace vv::masters;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

class FrmOpenBalTest : public vv::test::OpenBalTest {
protected:
    // The queued messages are verified while the script is still strict; after that, closing a
    // changed window may ask its question freely. The windows and their posted deletions are
    // finished before the base takes its own set-up down.
    void TearDown() override
    {
        scripted().verify();
        scripted().setLenient(true);  // a window left with changes asks on the way out
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenBalTest::TearDown();
    }

    // The login flag is set before the menus are enabled and the entry is triggered. A fatal
    // assertion cannot be used in a function that returns a value, so a window that did not open
    // comes back as null and callers assert on the result.
    FrmOpenBal* open()
    {
        ctx().gLoggedIn = true;
        mainWindow->EnableAllMenus();
        mainWindow->show();
        mainWindow->menuItem("mnuActStk1")->trigger();
        w = mainWindow->findChild<FrmOpenBal*>();
        EXPECT_TRUE(w);
        if (w) {
            fg = w->grid();
            txt = w->findChild<QLineEdit*>("txtGrid");
            act = w->findChild<QComboBox*>("cmbAct");
            drcr = w->findChild<QComboBox*>("cmbDrCr");
        }
        return w;
    }
    // Choosing the cost centre is not enough: the grid is loaded by the button. A name not in the
    // combo gives index -1, which clears the choice.
    void show(const QString& cost)
    {
        auto* c = w->findChild<QComboBox*>("CboCost");
        c->setCurrentIndex(c->findText(cost));
        w->findChild<QPushButton*>("cmdShow")->click();
    }
    // The key goes to the grid and not to an editor, so this is what opens the editor of that
    // column.
    void key(int row, int col, char k)
    {
        fg->setCurrentCell(row, col);
        fg->setFocus();
        QTest::keyClick(fg, k);
    }
    void enterIn(QWidget* editor) { QTest::keyClick(editor, Qt::Key_Return); }
    // The code typed into a row's first column.
    void code(int row, const QString& c)
    {
        // The first character opens the box through the grid and the rest is typed into the box:
        // for "rs", r goes to the grid and s to the editor. The text must not be empty.
        key(row, FrmOpenBal::ColCode, c[0].toLatin1());
        QTest::keyClicks(txt, c.mid(1));
        enterIn(txt);
    }
    // Works as code() does: for "1500" the grid gets the 1 and the box gets 500. The row needs an
    // account first, or the box stays closed.
    void amount(int row, const QString& a)
    {
        key(row, FrmOpenBal::ColAmount, a[0].toLatin1());
        QTest::keyClicks(txt, a.mid(1));
        enterIn(txt);
    }
    QString cell(int row, int col) { return fg->textMatrix(row, col); }
    // Starts at row 1, below the header. A last entry such as "3:" is the blank row kept ready for
    // the next account.
    QStringList serials()
    {
        QStringList out;
        for (int r = 1; r < fg->rows(); ++r)
            out << cell(r, 0) + ":" + cell(r, FrmOpenBal::ColCode);
        return out;
    }
    QString label(const char* name) { return w->findChild<QLabel*>(name)->text(); }

    // Answers every bill-wise dialog that opens, noting what it was given.
    struct Seen {
        qint64 actId;
        // "1" for a debit and "2" for a credit, the same marks the stored items carry.
        QString effect;
        double total;
        // Whether the year file had a transaction open while the dialog was up; it must not.
        bool inTransaction;
        // Rows of cost centre 1 readable at that moment. A full count means the save was finished
        // before the dialog opened.
        qint64 storedRows;
    };
    std::vector<Seen> seen;
    void answerDialogs(bool onAccount)
    {
        // The save sits in the dialog's own event loop, and a timer still fires there. It belongs
        // to the window, so it ends with it.
        auto* t = new QTimer(w);
        t->setInterval(0);
        QObject::connect(t, &QTimer::timeout, [this, onAccount] {
            // Ticks with no bill-wise dialog in front do nothing. The click at the end closes the
            // dialog, so each one is noted once and a later tick meets the next.
            auto* d = qobject_cast<entries::FrmBilAdjDoc*>(QApplication::activeModalWidget());
            if (!d)
                return;
            seen.push_back({d->allocation().doc.actId, d->allocation().doc.ownEffect, d->total(), year().inTransaction(),
                            year().query("SELECT count(*) FROM OpBal WHERE CostId = 1")[0].toInt()});
            if (onAccount)
                d->chZero()->setChecked(true);
            d->findChild<QPushButton*>("CmdSaveClose")->click();
        });
        t->start();
    }

    // Null until open() has run. They point into the window, so after it is closed they must not
    // be used until open() is called again.
    FrmOpenBal* w = nullptr;
    ui::FlexGrid* fg = nullptr;
    QLineEdit* txt = nullptr;
    QComboBox *act = nullptr, *drcr = nullptr;
};

TEST_F(FrmOpenBalTest, KeysOpenTheEditorsAndTheirEnterFillsTheRow)
{
    ASSERT_TRUE(open());
    EXPECT_EQ(w->windowTitle(), "Account Opening Balance");
    EXPECT_EQ(w->findChild<QComboBox*>("CboCost")->currentText(), "BRANCH");  // the first entry
    show("MAIN");
    EXPECT_FALSE(w->findChild<QProgressBar*>("pg")->isVisible());  // shown only while the balances are filled in
    EXPECT_EQ(fg->cols(), 7);
    // The account id is kept in a column of no width. An empty cell there means the row has no
    // account.
    EXPECT_EQ(fg->colWidth(FrmOpenBal::ColActId), 0);
    // Enter has its own meaning in these four: it takes the editor's text and moves on along the
    // row.
    for (QWidget* e : std::initializer_list<QWidget*>{fg, txt, act, drcr})
        EXPECT_EQ(ui::tag(e), ui::NoEnterTag);

    scripted().expect("Please select the Account first.", ui::vbOK, "Validation message");
    key(1, FrmOpenBal::ColAmount, '5');
    EXPECT_FALSE(txt->isVisible());

    code(1, "rs");
    EXPECT_EQ(cell(1, FrmOpenBal::ColName), "RAMESH STORES");
    EXPECT_EQ(cell(1, FrmOpenBal::ColActId), "40");
    EXPECT_EQ(fg->col(), FrmOpenBal::ColName);
    // The code stays as typed, "rs", though the account was found without regard to case. Filling
    // the last row also adds a new blank one.
    EXPECT_EQ(serials(), (QStringList{"1:rs", "2:"}));

    // A letter opens an empty amount box, which takes only the amount keys.
    key(1, FrmOpenBal::ColAmount, 'x');
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(txt->text(), "");
    // The a is dropped as it is typed, while the slash is let through and is refused only at
    // Enter.
    QTest::keyClicks(txt, "1a2/5");
    EXPECT_EQ(txt->text(), "12/5");
    // A slash, a second point or too many digits: refused with the amount's message, kept as typed.
    for (const auto& [typed, refusal] : {std::pair{"12/5", " should be a number."}, {"1.2.3", " should be a number."},
                                         {"1234567890123456", " is too large."}}) {
        SCOPED_TRACE(typed);
        txt->setText(QString::fromLatin1(typed));
        // Marks where the new messages begin, so that the first one after Enter is compared. The
        // script is lenient for that one key only.
        const size_t from = scripted().shown().size();
        scripted().setLenient(true);
        enterIn(txt);
        scripted().setLenient(false);
        ASSERT_GT(scripted().shown().size(), from);
        EXPECT_TRUE(scripted().shown()[from].text.endsWith(QString::fromLatin1(refusal)))
            << scripted().shown()[from].text.toStdString();
        EXPECT_TRUE(txt->isVisible());
        EXPECT_EQ(txt->text(), typed);
        EXPECT_EQ(cell(1, FrmOpenBal::ColAmount), "");
    }
    // More decimals than an amount keeps: rounded as shown before it is kept.
    txt->setText("12.345");
    enterIn(txt);
    EXPECT_EQ(cell(1, FrmOpenBal::ColAmount), "12.35");
    EXPECT_EQ(fg->col(), FrmOpenBal::ColDrCr);
    EXPECT_TRUE(w->changed());

    key(1, FrmOpenBal::ColDrCr, ' ');
    EXPECT_TRUE(drcr->isVisible());
    drcr->setCurrentIndex(drcr->findText("Cr"));
    enterIn(drcr);
    EXPECT_EQ(cell(1, FrmOpenBal::ColDrCr), "Cr");
    EXPECT_EQ(fg->col(), FrmOpenBal::ColRemark);
    EXPECT_EQ(label("lblCrTotal"), "12.35");
    // A lone credit of 12.35 needs as much on the other side, so the difference is marked Dr.
    EXPECT_EQ(label("lblOpDiff"), "12.35 Dr");
    // Enter on the grid: from the remark back to the code.
    QTest::keyClick(fg, Qt::Key_Return);
    EXPECT_EQ(fg->col(), FrmOpenBal::ColCode);

    // By name, in any case, through the account list.
    key(2, FrmOpenBal::ColName, 't');
    EXPECT_TRUE(act->isVisible());
    // Replaces whatever the opening key left in the combo. The name stays as typed while the code
    // CA comes from the master.
    act->setEditText("till");
    enterIn(act);
    EXPECT_EQ(cell(2, FrmOpenBal::ColCode), "CA");
    EXPECT_EQ(cell(2, FrmOpenBal::ColName), "till");
    EXPECT_EQ(fg->col(), FrmOpenBal::ColAmount);
    code(3, "RE");
    EXPECT_EQ(serials(), (QStringList{"1:rs", "2:CA", "3:RE", "4:"}));

    scripted().expect("There is no Account with this code!", ui::vbOK, "Validation message");
    code(4, "ZZ");
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(cell(4, FrmOpenBal::ColActId), "");
    // An unknown code leaves the box open over the grid, so it is put away by hand before the next
    // cell is used.
    txt->hide();
    scripted().expect("The following Account not found in master.\r\nNOBODY", ui::vbOK, "Informative message");
    key(3, FrmOpenBal::ColName, ' ');
    act->setEditText("NOBODY");
    enterIn(act);
    EXPECT_EQ(cell(3, FrmOpenBal::ColName), "RENT");

    // Removing a middle row's account removes the row; the serials stay in order.
    act->setEditText("");
    fg->setCurrentCell(2, FrmOpenBal::ColName);
    // Character 8 is the backspace, which opens the account list here. Taking the emptied name
    // removes row 2, and RE moves up from 3 to 2.
    key(2, FrmOpenBal::ColName, 8);
    act->setEditText("");
    enterIn(act);
    EXPECT_EQ(serials(), (QStringList{"1:rs", "2:RE", "3:"}));
    // An empty code on a row removes it too.
    key(2, FrmOpenBal::ColCode, 8);
    txt->clear();
    enterIn(txt);
    EXPECT_EQ(serials(), (QStringList{"1:rs", "2:"}));
}

TEST_F(FrmOpenBalTest, SaveIsRefusedUntilAShowSucceeded)
{
    ASSERT_TRUE(open());
    scripted().expect("Please select the Cost and press Show first.", ui::vbOK, "Validation message");
    EXPECT_FALSE(w->cmdSave_Click());
    // "&Print" shows the opening-balance list under its own caption.
    w->findChild<QPushButton*>("cmdPrint")->click();
    QWidget* report = app::WindowRegistry::instance().shared("RptOpBal");
    ASSERT_TRUE(report);
    EXPECT_EQ(report->windowTitle(), "Opening Balance Report");
    report->close();
    mainWindow->mdiArea()->closeAllSubWindows();
    // The closed window must really be gone, or the next open() could find it again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With no cost centre at all the save gives another message, as pressing Show could not help.
    mst().execute("DELETE FROM CostMst");
    ASSERT_TRUE(open());
    scripted().expect("You have not yet created any cost centre.", ui::vbOK, "Validation message");
    EXPECT_FALSE(w->cmdSave_Click());
    EXPECT_EQ(year().query("SELECT count(*) FROM OpBal")[0].toInt(), 0);
}

TEST_F(FrmOpenBalTest, SaveWritesTheRowsThenOpensOneDialogPerPartyAfterTheCommit)
{
    // The branch holds a credit opening of the same party.
    saveOpBal(year(), mst(), who(), Branch, {row(Ramesh, 300, true)}, 0, QDate(2024, 5, 1));
    billwise::save(year(), mst(), billwise::loadNew(year(), mst(), openingItem(who(), Ramesh, true, 300, QDate(2024, 5, 1))));
    // Account, direction and amount: Ramesh, credit, 300.
    ASSERT_EQ(items(), QStringList{"40|2|300.00"});

    ASSERT_TRUE(open());
    show("MAIN");
    code(1, "CA");
    amount(1, "1500");
    key(1, FrmOpenBal::ColDrCr, ' ');
    drcr->setCurrentIndex(drcr->findText("Cr"));
    enterIn(drcr);
    code(2, "RS");
    amount(2, "1000");  // its Dr/Cr stays empty: a debit
    w->findChild<QLineEdit*>("txtOpStkVal")->setText("200");
    // Debits of 1000 and stock of 200 stand against a credit of 1500, which leaves 300 to come on
    // the debit side.
    EXPECT_EQ(label("lblOpDiff"), "300.00 Dr");

    answerDialogs(true);
    scripted().expect("Records Saved.");
    EXPECT_TRUE(w->cmdSave_Click());
    // Grid rows in their order, then the difference (13) and the stock value (14). Credits are
    // negative, and -1500 + 1000 + 300 + 200 comes to zero.
    EXPECT_EQ(stored(Main), (QStringList{"42|-1500.00", "40|1000.00", "13|300.00", "14|200.00"}));
    // The cash row has no dialog; the party's own row comes first, then its branch row.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].actId, Ramesh);
    EXPECT_EQ(seen[0].effect, "1");
    EXPECT_EQ(seen[0].total, 1000);
    EXPECT_EQ(seen[1].effect, "2");
    EXPECT_EQ(seen[1].total, 300);
    for (const Seen& s : seen) {
        EXPECT_FALSE(s.inTransaction);
        EXPECT_EQ(s.storedRows, 4);
    }
    // Both cost centres' opening items of the party are there.
    EXPECT_EQ(items(), (QStringList{"40|1|1000.00", "40|2|300.00"}));
    EXPECT_FALSE(w->changed());
    EXPECT_EQ(w->findChild<QComboBox*>("CboCost")->currentText(), "MAIN");
    EXPECT_EQ(w->loadedCost(), Main);

    // Shown again: the credit as its amount marked "Cr".
    show("MAIN");
    EXPECT_EQ(cell(1, FrmOpenBal::ColAmount), "1500.00");
    EXPECT_EQ(cell(1, FrmOpenBal::ColDrCr), "Cr");
    EXPECT_EQ(cell(2, FrmOpenBal::ColDrCr), "Dr");
    EXPECT_EQ(w->findChild<QLineEdit*>("txtOpStkVal")->text(), "200.00");
    EXPECT_EQ(serials(), (QStringList{"1:CA", "2:RS", "3:"}));
}

// The stock value box under the bad-input table by its keys: what the number
// rule refuses keeps the focus with the box named, is refused at Save with
// nothing written, and a value taken is saved as it shows.
TEST_F(FrmOpenBalTest, AStockValueTheRuleRefusesIsNeverSaved)
{
    ASSERT_TRUE(open());
    show("MAIN");
    code(1, "CA");
    amount(1, "1500");
    auto* stock = w->findChild<QLineEdit*>("txtOpStkVal");
    scripted().setLenient(true);
    // Focus can be given only in an active window, and a message box may have taken that away, so
    // this is repeated before typing.
    const auto activate = [this] {
        mainWindow->activateWindow();
        QTest::qWaitForWindowActive(mainWindow.get());
    };
    EXPECT_EQ(ui::numberRuleOf(stock)->label, "Opening Stock Value");
    ASSERT_NO_FATAL_FAILURE(vv::test::tryBadNumberBox(stock, activate));

    auto stockRows = [this] { return stored(Main).filter(QRegularExpression("^14\\|")); };
    activate();
    stock->setFocus();
    stock->selectAll();
    // The box is not left after typing, so it is the save itself that has to check the text.
    QTest::keyClicks(stock, "200.0.5");
    const size_t from = scripted().shown().size();
    EXPECT_FALSE(w->cmdSave_Click());
    EXPECT_TRUE(vv::test::shownSince(from, "Opening Stock Value should be a number."));
    // The whole save is refused, the good row for CA included.
    EXPECT_EQ(stored(Main), QStringList());

    activate();
    stock->setFocus();
    stock->selectAll();
    QTest::keyClicks(stock, "200.005");
    enterIn(stock);
    // The rounded text may appear a little after the key, so the test waits for it, up to two
    // seconds, before it saves.
    EXPECT_TRUE(QTest::qWaitFor([&] { return stock->text() == "200.01"; }, 2000)) << stock->text().toStdString();
    EXPECT_TRUE(w->cmdSave_Click());
    EXPECT_EQ(stockRows(), QStringList{"14|200.01"});
}

TEST_F(FrmOpenBalTest, AFailedSaveKeepsTheStoredRowsAndTheGrid)
{
    // Rent is loaded into row 1, so the new account goes into row 2.
    saveOpBal(year(), mst(), who(), Main, {row(Rent, 100, false)}, 0, QDate(2024, 5, 1));
    ASSERT_TRUE(open());
    show("MAIN");
    code(2, "CA");
    amount(2, "40");
    year().execute("CREATE TRIGGER refuse BEFORE INSERT ON OpBal WHEN NEW.ActId = 42 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(Saving): ", ui::vbOK, "Informative message");
    EXPECT_FALSE(w->cmdSave_Click());
    // The refused insert came after Rent's row in the same save. The stored pair is the old one,
    // 100 and its balancing -100, while the grid keeps the new row for another try.
    EXPECT_EQ(stored(Main), (QStringList{"43|100.00", "13|-100.00"}));
    EXPECT_EQ(serials(), (QStringList{"1:RE", "2:CA", "3:"}));
    EXPECT_TRUE(w->changed());
}

TEST_F(FrmOpenBalTest, CloseAsksToSaveTheChanges)
{
    ASSERT_TRUE(open());
    show("MAIN");
    code(1, "RE");
    // Cancel keeps the window and its changes; No, asked next, closes it with nothing written.
    scripted().expect("Do you want to save the changes?", ui::vbCancel);
    EXPECT_FALSE(w->close());
    scripted().expect("Do you want to save the changes?", ui::vbNo);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(year().query("SELECT count(*) FROM OpBal")[0].toInt(), 0);
}

} // namespace
