// The tree stock ledgers and the party-wise ledger driven with the clerk's
// keys: the product-tree criteria (a main group ticks its sub groups, a sub
// group nothing else, "Select All"), the godown choice, the Ok checks in
// order, the run shown on its list screen or written to its plain-text file,
// the party by code and by name, and the runs dropped on close.

#include "stockledger_fixture.h"
#include "support/on_shown.h"

#include "app/appwindows.h"
#include "app/VUZIrudiv.h"
#include "platform/report/reportjob.h"
#include "platform/ui/checktree.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/common/masterchoice.h"
#include "reports/common/producttree.h"
#include "reports/stock/stockledgerparty.h"
#include "reports/stock/stockledgertree.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using namespace vv;
using namespace vv::reports;
using vv::test::scripted;

namespace {

class TreeLedgerTest : public vv::test::StockLedgerFixture {
protected:
    void SetUp() override
    {
        StockLedgerFixture::SetUp();
        report::installTemplates(folder->path());
        mst().execute("INSERT INTO PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) VALUES (2, ?, 'Syrups'), (3, ?, 'Empty')",
                      {company(), company()});
        mst().execute("INSERT INTO PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) VALUES (21, ?, 2, 'Tonic'), "
                      "(20, ?, 2, 'Cough')",
                      {company(), company()});
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, ?, 1, 'Main'), (2, ?, 1, 'Back')",
                      {company(), company()});
    }
    void TearDown() override
    {
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        StockLedgerFixture::TearDown();
    }
    template <class W>
    W* open(const char* name)
    {
        logInAsSuperUser();
        mainWindow->show();
        auto* w = qobject_cast<W*>(app::openRegisteredWindow(QString::fromLatin1(name)));
        QApplication::processEvents();
        EXPECT_TRUE(w) << name;
        if (w) {
            w->date("dtpStartDate")->setValue(d(4, 2));
            w->date("dtpEndDate")->setValue(d(4, 30));
        }
        return w;
    }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, m);
        QApplication::processEvents();
    }
    static void typeInto(QWidget* box, const QString& text)
    {
        ui::closeDroppedLists();
        box->setFocus();
        QApplication::processEvents();
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        else if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit())
            c->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
        key(Qt::Key_Return);
    }
    // The clerk moves to the node and ticks or clears it with Space.
    static void tick(ui::CheckTree* tree, const QString& nodeKey)
    {
        ui::closeDroppedLists();
        tree->setFocus();
        tree->selectNode(tree->indexOfKey(nodeKey));
        QApplication::processEvents();
        QTest::keyClick(tree, Qt::Key_Space);
        QApplication::processEvents();
    }
    static void pressOk(ReportCriteriaWindow* w)
    {
        QPointer<QPushButton> ok = w->cmdOk;
        ui::closeDroppedLists();
        w->cmdOk->setFocus();
        key(Qt::Key_O, Qt::AltModifier);
        for (int i = 0; i < 500 && ok && ok->isDown(); ++i)
            QTest::qWait(10);
        QApplication::processEvents();
    }
    static void closeWindow(QWidget* w)
    {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->close();
        else
            w->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static bool hasFocus(QWidget* control)
    {
        QApplication::processEvents();
        ui::closeDroppedLists();
        QApplication::processEvents();
        QWidget* f = QApplication::focusWidget();
        if (auto* c = qobject_cast<QComboBox*>(control); c && f == c->view())
            return true;
        return f && (f == control || control->isAncestorOf(f));
    }
    static int count(const char* table)
    {
        return work().query(QStringLiteral("SELECT count(*) FROM %1").arg(table)).field(0, 0).toInt();
    }
    static QStringList ticked(ui::CheckTree* t)
    {
        QStringList k;
        for (int n = 0; n < t->nodeCount(); ++n)
            if (t->isChecked(n))
                k << t->key(n);
        return k;
    }
};

TEST_F(TreeLedgerTest, MainGroupsTickTheirSubGroupsAndSelectAllClearsEverything)
{
    auto* w = open<StockLedgerTreeWindow>("RptStkLdgrTree");
    ASSERT_TRUE(w);
    ui::CheckTree* t = w->tree->TvwPrd;
    QStringList keys, texts;
    for (int n = 0; n < t->nodeCount(); ++n) {
        keys << t->key(n);
        texts << t->text(n);
    }
    // Main groups by name, each followed by its sub groups by name.
    EXPECT_EQ(keys, QStringList({"M1", "S10", "M3", "M2", "S20", "S21"}));
    EXPECT_EQ(texts, QStringList({" Tablets", "General ", "Empty", "Syrups", "Cough", "Tonic"}));
    EXPECT_TRUE(ticked(t).isEmpty());

    tick(t, "M2");
    EXPECT_EQ(ticked(t), QStringList({"M2", "S20", "S21"}));
    tick(t, "S21");  // a sub group changes nothing else
    EXPECT_EQ(ticked(t), QStringList({"M2", "S20"}));
    EXPECT_EQ(w->tree->criteria().subGroups, (std::vector<int>{20}));
    tick(t, "M3");  // a main group without sub groups selects nothing
    EXPECT_EQ(w->tree->criteria().subGroups, (std::vector<int>{20}));

    w->tree->chSel->click();
    EXPECT_EQ(ticked(t).size(), 6);
    EXPECT_EQ(w->tree->criteria().subGroups, (std::vector<int>{10, 20, 21}));
    tick(t, "S10");  // the box is not updated by single nodes
    EXPECT_TRUE(w->tree->chSel->isChecked());
    w->tree->chSel->click();
    EXPECT_TRUE(ticked(t).isEmpty());
}

TEST_F(TreeLedgerTest, GodownChoiceAndOkChecksInOrder)
{
    auto* w = open<StockLedgerTreeWindow>("RptStkLdgrTree");
    ASSERT_TRUE(w);
    MasterChoice* g = w->tree->godowns;
    EXPECT_FALSE(g->CmbSelected->isEnabled());
    EXPECT_EQ(ui::tag(g->CmbSelected), "0");

    g->OptSelected->setChecked(true);
    scripted().expect("Please select Godown", ui::vbOK, "Message");
    pressOk(w);
    scripted().verify();
    EXPECT_TRUE(hasFocus(g->CmbSelected));

    scripted().expect("Godown name not found in the master.", ui::vbOK, "Validation Message");
    typeInto(g->CmbSelected, "Attic");
    scripted().verify();
    EXPECT_TRUE(hasFocus(g->CmbSelected));
    typeInto(g->CmbSelected, "back ");
    EXPECT_EQ(ui::tag(g->CmbSelected), "2");
    EXPECT_EQ(w->request().godownId, 2);
    EXPECT_EQ(g->CmbSelected->currentText(), "back ");  // the typed text stays as typed
    EXPECT_EQ(w->dateValues(), "From date : 02/04/2024    To Date : 30/04/2024  For Godown : back ");

    // Back to All: every godown, though the combo still shows the name.
    g->OptAll->setChecked(true);
    EXPECT_EQ(ui::tag(g->CmbSelected), "0");
    EXPECT_EQ(g->CmbSelected->currentText(), "back ");
    EXPECT_EQ(w->request().godownId, 0);

    w->date("dtpStartDate")->setValue(d(4, 10));
    w->date("dtpEndDate")->setValue(d(4, 9));
    scripted().expect("Start Date should not be greater than end date", ui::vbOK, "Billing..");
    pressOk(w);
    scripted().verify();
    EXPECT_EQ(count("StkLdgr"), 0);
}

// A godown look-up that fails is shown with the window's own step label and
// keeps the clerk in the combo.
TEST_F(TreeLedgerTest, AFailedGodownLookUpShowsTheWindowsLabel)
{
    struct Case {
        const char* window;
        const char* label;
    } const cases[] = {{"RptStkLdgrTree", "(Validating) "}, {"RptFrQtyLdgTree", "(Gdn Validating) "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto* w = open<StockLedgerTreeWindow>(c.window);
        ASSERT_TRUE(w);
        MasterChoice* g = w->tree->godowns;
        g->OptSelected->setChecked(true);
        mst().execute("ALTER TABLE GdnMst RENAME TO GdnMstGone");
        scripted().expect(c.label, ui::vbOK, "Information Message");
        typeInto(g->CmbSelected, "Main");
        scripted().verify();
        mst().execute("ALTER TABLE GdnMstGone RENAME TO GdnMst");
        EXPECT_TRUE(hasFocus(g->CmbSelected));
        EXPECT_EQ(w->request().godownId, 0);
        closeWindow(w);
    }
}

TEST_F(TreeLedgerTest, ScreenShowsTheTickedSubGroupsGroupedWithTotals)
{
    auto* w = open<StockLedgerTreeWindow>("RptStkLdgrTree");
    ASSERT_TRUE(w);
    tick(w->tree->TvwPrd, "M1");
    w->optScreen->setChecked(true);
    // The list is shown modally; Ok ends when it closes.
    test::OnShown<LedgerScreen> list([&](LedgerScreen& shown) {
    LedgerScreen* s = &shown;
    EXPECT_TRUE(s->isModal());
    EXPECT_EQ(w->screen(), s);
    EXPECT_EQ(s->objectName(), "LVWStkLdg");
    EXPECT_EQ(s->heading(0)->text(), " Stock Ledger  From : 02/04/2024 To : 30/04/2024   For All Godowns");
    const QString P1 = QString::number(p1), P2 = QString::number(p2), P3 = QString::number(p3);
    const QStringList expected{
        " | | |TABLETS| | | | | | | | ",
        " | | |  GENERAL| | | | | | | | ",
        " | | |    PARACIP 500| Strip| | | | | | | ",
        "02/04/2024| |OPST|Opening Stock|20.00|5.00| | |20.00|-1|99|0",
        "05/04/2024|A 12|PURC|Apex Traders|10.00|6.00| | |30.00|" + P1 + "|92|0",
        // a kind without direction: no receipt, issue or balance
        "07/04/2024|Q 3|QTN|Bright Chemist| |7.00| | | |" + P2 + "|77|0",
        "09/04/2024|B 7|SALE|Bright Chemist| | |25.00|8.00|5.00|" + P3 + "|93|0",
        " | | |Product Total|30.00| |25.00| | | | | ",
        " | | | | | | | | | | | ",
        " | | |    PRODUCT 200| Strip| | | | | | | ",
        "02/04/2024| |OPST|Opening Stock|4.00| | | |4.00|-1|0|0",
        " | | |Product Total|4.00| |0.00| | | | | ",
        " | | |Sub Group Total|34.00| |25.00| | | | | ",
        " | | |Main Group Total|34.00| |25.00| | | | | ",
    };
    QStringList shown;
    for (int r = 0; r < s->list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kStockLedgerColumns; ++c)
            cells << s->list->text(r, c);
        shown << cells.join('|');
    }
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(s->list->columnWidth(slTrnId), 0);  // the hidden columns are part of every row

    // Print asks for a mode first and prints nothing.
    scripted().expect(kSelectPrintMode, ui::vbOK, "Information message");
    s->cmdPrint->click();
    scripted().verify();
    EXPECT_FALSE(QFile::exists(folder->file("LvwPrint.txt")));
    });
    pressOk(w);
    EXPECT_EQ(list.ran, 1);

    // Closing the screen keeps the run; a second Ok with nothing ticked
    // replaces it by an empty run.
    EXPECT_EQ(count("StkLdgr"), 5);
    w->tree->chSel->click();
    w->tree->chSel->click();
    test::OnShown<LedgerScreen> empty([&](LedgerScreen& s) {
        EXPECT_EQ(count("StkLdgr"), 0);
        EXPECT_EQ(s.list->rowCount(), 0);
    });
    pressOk(w);
    EXPECT_EQ(empty.ran, 1);
    closeWindow(w);
}

// A ledger line of the text: each value at its column.
QString line(const QString& date, const QString& no, const QString& type, const QString& party, const QString& rct,
             const QString& isu, const QString& bal, const QString& rate)
{
    return date.leftJustified(11) + no.leftJustified(11) + type.leftJustified(7) + party.leftJustified(26)
           + rct.rightJustified(10) + u' ' + isu.rightJustified(10) + u' ' + bal.rightJustified(11) + u' '
           + rate.rightJustified(11);
}

TEST_F(TreeLedgerTest, FileOutputsAreTheTreeTemplateInPlainText)
{
    struct Case {
        const char* window;
        const char* heading;
        const char* dates;
        int rows;
    } const cases[] = {
        {"RptStkLdgrTree", "Stock Ledger Report", "From date : 02/04/2024    To Date : 30/04/2024  For All Godowns", 5},
        {"RptFrQtyLdgTree", "Free Quantity Ledger Report",
         "From Date : 02/04/2024    To Date : 30/04/2024  For All Godowns", 1},
    };
    // The purchase's free goods on its document.
    const long sp = document(92, d(4, 5));
    year().execute("UPDATE SP SET DocPref = 'A', DocNo = 12, Act1Id = 501 WHERE SPId = ?", {sp});
    year().execute("INSERT INTO SPDet (SpId, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, PGdnId) "
                   "VALUES (?, 100, 10, 2, 1, 6, 12, 6, 1)", {sp});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        auto* w = open<StockLedgerTreeWindow>(c.window);
        ASSERT_TRUE(w);
        tick(w->tree->TvwPrd, "S10");
        w->optFile->setChecked(true);
        scripted().expectWritten(folder->file("StkLdgr.doc"));
        pressOk(w);
        EXPECT_EQ(count("StkLdgr"), c.rows);
        QFile f(folder->file("StkLdgr.doc"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(f.readAll());
        EXPECT_FALSE(text.startsWith("%PDF"));
        EXPECT_TRUE(text.contains(c.heading)) << text.toStdString();
        EXPECT_TRUE(text.contains(c.dates)) << text.toStdString();
        EXPECT_TRUE(text.contains("PARACIP 500")) << text.toStdString();
        if (QLatin1String(c.window) == QLatin1String("RptStkLdgrTree")) {
            // Main group, sub group and product headings, the product's lines, a blank line after each product.
            const QString unit = QStringLiteral("Unit : Strip");
            const QStringList block{
                "TABLETS",
                "  GENERAL",
                QStringLiteral("    PARACIP 500").leftJustified(55) + unit,
                line("02/04/2024", "", "OPST", "Opening Stock", "20.00", "0.00", "20.00", "5.00"),
                line("05/04/2024", "A 12", "PURC", "Apex Traders", "10.00", "0.00", "30.00", "6.00"),
                line("07/04/2024", "Q 3", "QTN", "Bright Chemist", "", "", "", "7.00"),
                line("09/04/2024", "B 7", "SALE", "Bright Chemist", "0.00", "25.00", "5.00", "8.00"),
                "",
                QStringLiteral("    PRODUCT 200").leftJustified(55) + unit,
                line("02/04/2024", "", "OPST", "Opening Stock", "4.00", "0.00", "4.00", "0.00"),
            };
            EXPECT_TRUE(text.contains(block.join("\r\n") + "\r\n")) << text.toStdString();
        }
        closeWindow(w);
        EXPECT_EQ(count("StkLdgr"), 0);
    }
}

// The previous run is deleted in a transaction of its own before the new
// run is written: a run that fails leaves neither, and another window's run
// is left alone.
TEST_F(TreeLedgerTest, AFailedRunLeavesNoRunAndAnotherWindowsRunIsLeftAlone)
{
    auto* tree = open<StockLedgerTreeWindow>("RptStkLdgrTree");
    ASSERT_TRUE(tree);
    tick(tree->tree->TvwPrd, "S10");
    tree->optScreen->setChecked(true);
    {
        test::OnShown<LedgerScreen> list([](LedgerScreen&) {});
        pressOk(tree);
        EXPECT_EQ(list.ran, 1);
    }
    const qint64 first = tree->runId();
    ASSERT_EQ(count("StkLdgr"), 5);

    // Another window's run beside it (the purchase's free goods).
    const long sp = document(92, d(4, 5));
    year().execute("INSERT INTO SPDet (SpId, PrdId, Qty, Qty1, UnitId, Rate, BasQty, BasRate, PGdnId) "
                   "VALUES (?, 100, 10, 2, 1, 6, 12, 6, 1)", {sp});
    auto* free = open<StockLedgerTreeWindow>("RptFrQtyLdgTree");
    ASSERT_TRUE(free);
    tick(free->tree->TvwPrd, "S10");
    free->optScreen->setChecked(true);
    {
        // The free-quantity list too is shown modally, Ok ending when it closes.
        test::OnShown<LedgerScreen> list([](LedgerScreen& s) {
            EXPECT_EQ(s.objectName(), "LVWFrQtyLdg");
            EXPECT_TRUE(s.isModal());
        });
        pressOk(free);
        EXPECT_EQ(list.ran, 1);
    }
    ASSERT_NE(free->runId(), first);

    // The work file refuses the third row of the next run.
    work().execute("CREATE TRIGGER refuse BEFORE INSERT ON StkLdgr WHEN (SELECT count(*) FROM StkLdgr "
                   "WHERE SLId = NEW.SLId) >= 2 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(Printing) disk full", ui::vbOK, "Information message");
    pressOk(tree);
    scripted().verify();
    work().execute("DROP TRIGGER refuse");
    EXPECT_EQ(work().query("SELECT count(*) FROM StkLdgr WHERE SLId = ?", {first}).field(0, 0).toInt(), 0);
    EXPECT_EQ(count("StkLdgr"), 1);  // the free-quantity window's run
    EXPECT_EQ(tree->tree->criteria().subGroups, (std::vector<int>{10}));  // the choice is kept

    closeWindow(tree);
    EXPECT_EQ(count("StkLdgr"), 1);
    // The free-quantity build tells its own step, number before description.
    work().execute("CREATE TEMP TRIGGER refuseFree BEFORE INSERT ON StkLdgr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(InsertStockRecord) ", ui::vbOK, "Information Message");
    pressOk(free);
    scripted().verify();
    work().execute("DROP TRIGGER refuseFree");
    EXPECT_TRUE(QRegularExpression("^\\(InsertStockRecord\\) -?\\d+ disk full")
                    .match(scripted().shown().back().text)
                    .hasMatch())
        << scripted().shown().back().text.toStdString();

    closeWindow(free);
    EXPECT_EQ(count("StkLdgr"), 0);
}

// The criteria the movement and position windows add: the product source and
// the closing-stock filter, on a window of their own.
TEST_F(TreeLedgerTest, ProductSourceAndClosingStockFilter)
{
    // Two supplier accounts of one name, each the source of a product.
    account(504, "Apex Traders");
    mst().execute("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, 100, 501), (2, 100, 504)");
    QWidget window;
    ProductTreeSpec spec;
    spec.source = true;
    spec.stockOptions = {"Show Products with &Zero Stock", "Show &Non - Zero Stock Products",
                         "Show &All Selected Produtcs", "Filter Quantity"};
    spec.godownAllTag = "";
    spec.allAtLoad = true;
    ProductTreeCriteria criteria(&window, spec);
    criteria.fill(mst(), company());
    window.show();
    QApplication::processEvents();
    // A bare window has no Enter-as-Tab: the clerk leaves the box with Tab.
    auto typeAndLeave = [](QWidget* box, const QString& text) {
        ui::closeDroppedLists();
        box->setFocus();
        QApplication::processEvents();
        if (auto* c = qobject_cast<QComboBox*>(box); c && c->lineEdit())
            c->lineEdit()->selectAll();
        else if (auto* e = qobject_cast<QLineEdit*>(box))
            e->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), text);
        ui::closeDroppedLists();
        QApplication::processEvents();
        key(Qt::Key_Tab);
    };

    EXPECT_EQ(criteria.TvwPrd->nodeCount(), 6);
    EXPECT_TRUE(criteria.chSel->isChecked());
    EXPECT_EQ(criteria.criteria().subGroups, (std::vector<int>{10, 20, 21}));
    EXPECT_EQ(ui::tag(criteria.godowns->CmbSelected), "");
    // The suppliers named as a source, each account once.
    ASSERT_EQ(criteria.cmbSource->count(), 2);
    EXPECT_EQ(criteria.cmbSource->itemText(0), "Apex Traders");
    EXPECT_EQ(criteria.cmbSource->itemText(1), "Apex Traders");

    scripted().expect("Product Source not found.", ui::vbOK, "Validation Message");
    typeAndLeave(criteria.cmbSource, "Bright Chemist");  // an account that is no product's source
    scripted().verify();
    EXPECT_TRUE(hasFocus(criteria.cmbSource));
    typeAndLeave(criteria.cmbSource, " apex traders");
    EXPECT_EQ(criteria.cmbSource->currentText(), "Apex Traders");
    EXPECT_EQ(criteria.criteria().sourceId, 501);

    // Filter Quantity alone opens the compare choice and the quantity.
    EXPECT_TRUE(criteria.optStk[2]->isChecked());
    EXPECT_FALSE(criteria.TxtQty->isEnabled());
    criteria.optStk[3]->setChecked(true);
    EXPECT_TRUE(criteria.CboComp->isEnabled());
    typeAndLeave(criteria.TxtQty, "-1.5x7");  // digits only
    EXPECT_EQ(criteria.TxtQty->text(), "157");
    // Coming back to the quantity selects it whole.
    criteria.TxtQty->deselect();
    criteria.CboComp->setFocus();
    QApplication::processEvents();
    criteria.TxtQty->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(criteria.TxtQty->selectedText(), "157");
    criteria.optStk[1]->setChecked(true);
    EXPECT_EQ(criteria.TxtQty->text(), "0");
    EXPECT_FALSE(criteria.CboComp->isEnabled());

    struct Case {
        int option, compare;
        double quantity, closing;
        bool passes;
    } const cases[] = {
        {0, 0, 0, 0, true},    {0, 0, 0, -2, true},  {0, 0, 0, 1, false}, {1, 0, 0, 0, false},
        {1, 0, 0, 0.5, true},  {2, 0, 0, -9, true},  {3, 0, 5, 5, true},  {3, 0, 5, 4, false},
        {3, 1, 0, -1, true},   {3, 1, 0, 0, false},  {3, 2, 5, 6, true},  {3, 7, 5, 6, false},
        {-1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.option << " " << c.compare << " " << c.closing);
        EXPECT_EQ(passesClosingStock({c.option, c.compare, c.quantity}, c.closing), c.passes);
    }
    criteria.optStk[3]->setChecked(true);
    criteria.CboComp->setCurrentIndex(1);  // "Less Than"
    typeAndLeave(criteria.TxtQty, "0");
    EXPECT_TRUE(criteria.AddRecord(-0.5));
    EXPECT_FALSE(criteria.AddRecord(0));
}

class PartyLedgerTest : public TreeLedgerTest {
protected:
    void SetUp() override
    {
        TreeLedgerTest::SetUp();
        mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES "
                      "(901, ?, 'Sundry Creditors', 'LIAB'), (902, ?, 'Staff', 'EMPY'), (903, ?, 'Sales', 'SALE')",
                      {company(), company(), company()});
        mst().execute("UPDATE PrdMst SET PrdCode = 'P100' WHERE PrdId = 100");
        mst().execute("UPDATE ActMst SET ActGrpId = 901, ActUsrCode1 = 'AP1' WHERE ActId = 501");
        mst().execute("UPDATE ActMst SET ActGrpId = 903, ActUsrCode1 = 'BC2' WHERE ActId = 502");
        account(503, "Ravi Staff");
        mst().execute("UPDATE ActMst SET ActGrpId = 902, ActUsrCode1 = 'RS3' WHERE ActId = 503");
    }
};

TEST_F(PartyLedgerTest, PartyByCodeOrNameAmongThePartyGroups)
{
    // A staff group typed "EMPLY" beside the one typed "EMPY".
    mst().execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (904, ?, 'Employees', "
                  "'EMPLY')",
                  {company()});
    account(504, "Sita Clerk");
    mst().execute("UPDATE ActMst SET ActGrpId = 904, ActUsrCode1 = 'SC4' WHERE ActId = 504");
    auto* w = open<StockLedgerPartyWindow>("RptStkLdgParty");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Party Wise Stock Ledger Report");
    QStringList listed;
    for (int i = 0; i < w->party->name->count(); ++i)
        listed << w->party->name->itemText(i);
    // The list holds the "EMPLY" group's account, not the "EMPY" one's.
    EXPECT_TRUE(listed.contains("Apex Traders"));
    EXPECT_TRUE(listed.contains("Sita Clerk"));
    EXPECT_FALSE(listed.contains("Ravi Staff"));
    EXPECT_FALSE(listed.contains("Bright Chemist"));
    EXPECT_FALSE(w->product->txtPrdId->isEnabled());
    EXPECT_FALSE(w->product->cboProduct->isEnabled());

    // A code found names the party beside it; the code box keeps what was typed.
    typeInto(w->party->code, " ap1 ");
    EXPECT_EQ(w->party->name->currentText(), "Apex Traders");
    EXPECT_EQ(w->party->code->text(), " ap1 ");
    EXPECT_EQ(w->party->id(), 501);

    // An account outside the party groups: refused, its name cleared.
    scripted().expect("There is no party with this code.", ui::vbOK, "");
    typeInto(w->party->code, "BC2");
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->party->code));
    EXPECT_EQ(w->party->name->currentText(), "");
    EXPECT_EQ(w->party->id(), 0);

    w->party->code->clear();
    scripted().expect("There is no party with this name.", ui::vbOK, "Validation Message");
    typeInto(w->party->name, "Bright Chemist");
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->party->name));

    // The listed "EMPLY" account is refused when chosen; the unlisted "EMPY"
    // one is taken when its name is typed.
    scripted().expect("There is no party with this name.", ui::vbOK, "Validation Message");
    typeInto(w->party->name, "Sita Clerk");
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->party->name));
    typeInto(w->party->name, "ravi staff");
    EXPECT_EQ(w->party->code->text(), "RS3");
    EXPECT_EQ(w->party->name->currentText(), "ravi staff");  // the name box as typed
    EXPECT_EQ(w->party->id(), 503);
}

TEST_F(PartyLedgerTest, OkChecksInOrderThenTheFileOfThePartysLines)
{
    auto* w = open<StockLedgerPartyWindow>("RptStkLdgParty");
    ASSERT_TRUE(w);
    scripted().expect("Select the party.", ui::vbOK, "Validation Message");
    pressOk(w);
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->party->name));

    typeInto(w->party->name, "Apex Traders");
    w->OptPrd_1->setChecked(true);
    scripted().expect("Please select a product for Ledger", ui::vbOK, "Message..");
    pressOk(w);
    scripted().verify();
    EXPECT_TRUE(hasFocus(w->product->cboProduct));

    typeInto(w->product->cboProduct, "Paracip 500");
    EXPECT_EQ(w->product->txtPrdId->text(), "P100");
    w->godowns->OptSelected->setChecked(true);
    scripted().expect("Please select Godown", ui::vbOK, "Message..");
    pressOk(w);
    scripted().verify();
    EXPECT_EQ(count("StkLdgr"), 0);

    // With All products the product chosen by name is ignored.
    w->godowns->OptAll->setChecked(true);
    EXPECT_EQ(ui::tag(w->godowns->CmbSelected), "");
    w->OptPrd_0->setChecked(true);
    EXPECT_EQ(w->request().productId, 0);
    w->optFile->setChecked(true);
    scripted().expectWritten(folder->file("RptStkLdgrPrty.txt"));
    pressOk(w);
    EXPECT_EQ(count("StkLdgr"), 2);
    QFile f(folder->file("RptStkLdgrPrty.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(f.readAll());
    EXPECT_FALSE(text.startsWith("%PDF"));
    EXPECT_TRUE(text.contains("From date : 02/04/2024    To Date : 30/04/2024  For All Godowns"));
    // The party on every row, its opening on the opening row.
    const QStringList block{
        "Paracip 500",
        line("05/04/2024", "A 12", "PURC", "Apex Traders", "10.00", "0.00", "10.00", "6.00"),
        "",
        "Product 200",
        line("02/04/2024", "", "OPST", "Apex Traders", "0.00", "0.00", "4.00", "0.00"),
    };
    EXPECT_TRUE(text.contains(block.join("\r\n") + "\r\n")) << text.toStdString();

    // A build that fails is named "(Ok Click) " with its number and text.
    work().execute("CREATE TEMP TRIGGER refuseLine BEFORE INSERT ON StkLdgr BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    scripted().expect("(Ok Click) ", ui::vbOK, "Information Message");
    pressOk(w);
    scripted().verify();
    work().execute("DROP TRIGGER refuseLine");
    closeWindow(w);
    EXPECT_EQ(count("StkLdgr"), 0);
}

} // namespace
