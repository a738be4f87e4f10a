// The trading challans, driven with the clerk's keys: a challan from the
// header's godown typed, saved into its rows, found by its number with the
// same figures, printed, edited and deleted; one with a godown per line,
// each line's godown chosen from the list of godowns with their stock; the
// footer's discount and rounding; the refusals; a failure part way, another
// workstation deleting the challan meanwhile, a challan a trading bill took.

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"
#include "support/bad_inputs.h"

#include "common/libprint.h"
#include "entries/challans/frmDCDG.h"
#include "entries/challans/tctotals.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/frmSearchDoc.h"
#include "entries/common/linegodown.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::challans::frmDC;
using entries::challans::frmDCDG;

class TradingDCTest : public ItemDocWindowTest<SalesBatchTest, frmDC> {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (2, 1, 1, 'SIDE GODOWN'), "
                  "(3, 1, 1, 'BACK GODOWN'), (4, 1, 2, 'FAR GODOWN')");
        m.execute("UPDATE GdnMst SET LocId = 1 WHERE GdnId = 1");
        setEditPassword();
        // Rounding of the net: up to the rupee.
        setCompanyOptions("6", "0", "0");
        standInPrint("RptSalesBill");
        // The loose tablets: 10 strips in the main godown, 4 in the side godown at the year's start.
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, BasQty, "
                       "CostId) VALUES (1, 1, 1, 1, 1, 99, 501, 10, 1, 10, 1), (2, 1, 1, 2, 1, 99, 501, 4, 1, 4, 1)");
    }
    void TearDown() override
    {
        delete window.data();
        app::WindowRegistry::instance().remove("RptSalesBill");
        SalesBatchTest::TearDown();
    }

    template <class W>
    W& open(const char* name)
    {
        return openWindow<W>(QString::fromLatin1(name));
    }
    static void chooseUnit(frmDC& w, int row, const QString& typed) { chooseUnitIn(w, row, w.columns().unit, typed); }
    // The godown list over the line's Godown cell: its entries, then the one at `index` taken by Enter.
    static QStringList chooseGodown(frmDCDG& w, int row, int index)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, w.columns().godown);
        QTest::keyClicks(w.FG, "x");
        QComboBox* list = w.godownList->list();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->itemText(i);
        list->hidePopup();
        list->setCurrentIndex(index);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::qWait(5);
        return entries;
    }
    static QString figure(const frmDC& w, const char* name) { return w.footer->label(name)->text(); }
    static QStringList footerTexts(const frmDC& w)
    {
        return {figure(w, "LblGross"), w.footer->rateBox(0)->text(), w.footer->valueBox(0)->text(), w.TxtRound->text(),
                figure(w, "LblNet")};
    }
    void start(frmDC& w, const QString& prefix = "T")
    {
        startNew(w, prefix, "Do you want to add new delivery challan?", QDate(2024, 6, 1));
    }
    // 5 strips of the boxed syrup at 3.10 and 4 strips of the loose tablets at 10.00, 10 % discount.
    void twoLines(frmDC& w)
    {
        const auto& c = w.columns();
        typeCell(w, 1, c.prdCode, "bs");
        chooseUnit(w, 1, "Str");
        typeCell(w, 1, c.qty, "5");
        typeCell(w, 1, c.rate, "3.10");
        typeCell(w, 2, c.prdCode, "LT");
        typeCell(w, 2, c.qty, "4");
        typeCell(w, 2, c.rate, "10");
        activate(w);
        typeIn(w.footer->rateBox(0), "10");
    }
    static QStringList rows(const QString& sql) { return dumpRows(year(), sql); }
};

// The footer: the side the clerk typed last holds, the other follows the lines.
TEST(TradingDCTotals, TheDiscountSideTypedLastHolds)
{
    using namespace entries::challans;
    const auto toRupee = [](double n) { return std::ceil(n - 1e-9); };
    struct Case {
        const char* name;
        std::vector<double> amounts;
        DiscMode mode;
        TCDiscount disc;
        TCDiscount wantDisc;
        double gross, net, round;
    } cases[] = {
        {"a rate follows new lines", {15.5, 40, 0}, DiscMode::Rate, {10, 1.55}, {10, 5.55}, 55.5, 50, 0.05},
        {"no discount typed: the rate's value", {100, 0}, DiscMode::None, {0, 7}, {0, 0}, 100, 100, 0},
        {"a value moves the rate", {50, 30, 0}, DiscMode::Value, {10, 4}, {5, 4}, 80, 76, 0},
        {"a value on gross 0 leaves the rate", {0}, DiscMode::Value, {12.5, 3}, {12.5, 3}, 0, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCDiscount d = c.disc;
        const TCTotals t = CalcDCTotals(c.amounts, c.mode, d, toRupee);
        EXPECT_DOUBLE_EQ(d.rate, c.wantDisc.rate);
        EXPECT_DOUBLE_EQ(d.value, c.wantDisc.value);
        EXPECT_DOUBLE_EQ(t.gross, c.gross);
        EXPECT_DOUBLE_EQ(t.net, c.net);
        EXPECT_NEAR(t.round, c.round, 1e-9);
    }
    // A stored challan's net takes its own rounding difference.
    EXPECT_DOUBLE_EQ(storedNet(55.5, 5.55, 0.05), 50);
}

// One product's stock in every godown in one statement: opening stock, an
// inward and outward kind before the date, a later issue that does not count
// yet, kind 147 whatever its date, another location left out.
TEST_F(TradingDCTest, GodownPositionsOfOneProduct)
{
    struct Doc { int id, kind; const char* date; int loc, godown; double qty; } docs[] = {
        {100, 92, "2024-05-01", 1, 3, 5}, {101, 10, "2024-07-01", 1, 1, 3}, {102, 147, "2024-12-01", 1, 2, 2},
        {103, 93, "2024-05-10", 2, 1, 1}, {104, 7, "2024-05-20", 1, 3, 1},
    };
    for (const Doc& d : docs) {
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, CostId, DocId, DocDate) VALUES (?, 1, 1, ?, 1, ?, ?)",
                       {d.id, d.loc, d.kind, d.date});
        year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, BasQty, PGdnId) VALUES (?, ?, 501, ?, 1, ?, ?)",
                       {d.id, d.id, d.qty, d.qty, d.godown});
    }
    const services::stock::StockScope scope{1, 1, 0, 1, 0, 0};
    const std::map<int, double> got = services::stock::godownPositions(
        year(), scope, services::stock::KindLists::fromContext(), Loose, services::PosKind::Closing, QDate(2024, 6, 1));
    EXPECT_EQ(got, (std::map<int, double>{{1, 10}, {2, 6}, {3, 4}}));
}

TEST_F(TradingDCTest, HeaderGodownChallanSavedShownPrintedEditedDeleted)
{
    frmDC& w = open<frmDC>("frmDC");
    EXPECT_EQ(w.windowTitle(), "DC");
    EXPECT_EQ(w.FG->cols(), 10);
    start(w);
    EXPECT_EQ(w.CboGdn->currentText(), "BACK GODOWN");  // the first godown by name
    w.CboGdn->setCurrentIndex(w.CboGdn->findText("MAIN GODOWN"));
    EXPECT_TRUE(w.CboGdn_Validate());
    const auto& c = w.columns();
    twoLines(w);
    EXPECT_EQ(cells(w, 1, {c.prdCode, c.prdName, c.qty, c.unit, c.rate, c.amount}),
              (QStringList{"bs", "BOXED SYRUP", "5", "Str", "3.10", "15.50"}));
    // The loose tablets' stock in the main godown beside the line.
    EXPECT_EQ(cells(w, 2, {c.prdName, c.stock, c.qty, c.amount}), (QStringList{"LOOSE TABS", "10 Str", "4", "40.00"}));
    EXPECT_EQ(footerTexts(w), (QStringList{"55.50", "10.00", "5.55", "0.05", "50.00"}));
    // A third line takes the discount from its rate.
    typeCell(w, 3, c.prdCode, "lt");
    typeCell(w, 3, c.rate, "4.50");
    EXPECT_EQ(footerTexts(w), (QStringList{"60.00", "10.00", "6.00", "0.00", "54.00"}));
    w.FG->setFocus();
    w.FG->setCurrentCell(3, c.prdCode);
    scripted().expect("Are you sure to delete the product?", ui::vbYes);
    QTest::keyClick(w.FG, Qt::Key_Delete);
    scripted().verify();
    EXPECT_EQ(footerTexts(w), (QStringList{"55.50", "10.00", "5.55", "0.05", "50.00"}));
    w.dispatch->CmbFrieghtType->setCurrentIndex(w.dispatch->CmbFrieghtType->findText("To Pay"));
    typeIn(w.dispatch->TxtDispTrue, "Blue Dart");

    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    const QString sp = rows("Select SPId from SP where DocId = 10").value(0);
    // The transporter is the dispatched-through text, kept in both.
    EXPECT_EQ(rows("Select DispThrough, TPTName from SP where DocId = 10"), QStringList{"Blue Dart|Blue Dart"});
    EXPECT_EQ(rows("Select DocPref, DocNo, GdnId, CNTId, Act1Id, Grp2Id, Act2Id, DiscRate, DiscVal, RoundUp, "
                   "STaxType, FreightType, UpStk, File1Id, IssTime from SP where DocId = 10"),
              QStringList{"T|1|1|0|40|6|2|10|5.55|0.05||1|1|0|00:00"});
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, MRPRate from SPDet order by SrNo"),
              (QStringList{"1|502|5|1|3.1|0.42|37.2|1|0", "2|501|4|1|10|4|10|1|0"}));
    EXPECT_EQ(rows("Select DocPrefix, DocNo, DocId, GdnId, PartyId from SF1"), QStringList{"T|1|10|1|40"});
    EXPECT_EQ(rows("Select SrNo, PGdnId, BasQty from SF2 order by SrNo"), (QStringList{"1|1|0.42", "2|1|4"}));
    EXPECT_EQ(rows("Select MdlId, EngnId, MdlFrTrnId from MdlsDefM"), QStringList{"2|2|" + sp});
    EXPECT_EQ(rows("Select count(*) from PrdEntDet where DocId = 10"), QStringList{"0"});
    EXPECT_EQ(rows("Select count(*) from File1"), QStringList{"0"});
    const QStringList ids = rows("Select SF1Id from SF1") + rows("Select MdlDefMId from MdlsDefM");

    // Found by its number with the same figures, even after the company's rounding changed.
    setCompanyOptions("0", "0", "0");
    showNumber(w, "1");
    EXPECT_EQ(cells(w, 1, {c.prdCode, c.prdName, c.qty, c.unit, c.rate, c.amount}),
              (QStringList{"BS", "BOXED SYRUP", "5.00", "Str", "3.10", "15.50"}));
    EXPECT_EQ(cells(w, 2, {c.stock, c.qty, c.amount}), (QStringList{"6 Str", "4.00", "40.00"}));
    EXPECT_EQ(footerTexts(w), (QStringList{"55.50", "10.00", "5.55", "0.05", "50.00"}));
    EXPECT_EQ(w.dispatch->CmbFrieghtType->currentText(), "To Pay");
    EXPECT_EQ(w.CboGdn->currentText(), "MAIN GODOWN");
    // A shown challan's grid takes no typing.
    w.FG->setFocus();
    w.FG->setCurrentCell(1, c.qty);
    QTest::keyClicks(w.FG, "7");
    EXPECT_FALSE(w.FG->txtGrid->isVisible());

    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Delivery Challan Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 10);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].spId, sp.toLong());
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].words, VxToWords(50, 0));

    // Search is the trading windows' dialog over item documents; Cancel shows the challan again.
    int searchedWith = -1, searchedKind = -1;
    onModal<entries::frmSearchDoc>([&](entries::frmSearchDoc& d) {
        searchedWith = d.intInd;
        searchedKind = ctx().gDocId;
        d.reject();
    });
    w.runCommand(ItemDocWindow::CmdSearch);
    EXPECT_EQ(searchedWith, 1);
    EXPECT_EQ(searchedKind, 10);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.lngTrnId, sp.toLongLong());

    // Edited and saved again: the same ids, the lines written anew.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    typeCell(w, 2, c.qty, "6");
    EXPECT_EQ(footerTexts(w), (QStringList{"75.50", "10.00", "7.55", "0.00", "67.95"}));
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(rows("Select SPId from SP where DocId = 10"), QStringList{sp});
    EXPECT_EQ(rows("Select SF1Id from SF1") + rows("Select MdlDefMId from MdlsDefM"), ids);
    EXPECT_EQ(rows("Select DocPrefix, DocNo from SF1"), QStringList{"T|1"});
    EXPECT_EQ(rows("Select SrNo, Qty from SF2 order by SrNo"), (QStringList{"1|5", "2|6"}));

    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete this DC?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "MdlsDefM"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;

    // Close asks, with No preselected; No keeps the window.
    scripted().expect("Are you sure to Quit?", ui::vbNo);
    w.runCommand(ItemDocWindow::CmdClose);
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
    scripted().expect("Are you sure to Quit?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdClose);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
}

// The refusals of the grid and of the checks before a save; a taken number
// gives the next free one; a quantity above the stock is taken.
TEST_F(TradingDCTest, RefusalsAndATakenNumber)
{
    frmDC& w = open<frmDC>("frmDC");
    const auto& c = w.columns();
    start(w);
    scripted().expect("Please select the product first.", ui::vbOK, "Validation message");
    w.FG->setFocus();
    w.FG->setCurrentCell(1, c.qty);
    QTest::keyClicks(w.FG, "3");
    scripted().verify();
    scripted().expect("There is no product with this code!", ui::vbOK, "Validation message");
    typeCell(w, 1, c.prdCode, "zz");
    scripted().verify();
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    typeCell(w, 1, c.prdCode, "lt");
    // A quantity of 0 is refused without a word; the editor stays.
    typeCell(w, 1, c.qty, "0");
    EXPECT_TRUE(w.FG->txtGrid->isVisible());
    QTest::keyClick(w.FG->txtGrid, Qt::Key_Escape);
    // Above the stock of 10: taken.
    typeCell(w, 1, c.qty, "25");
    typeCell(w, 1, c.rate, "2");
    EXPECT_EQ(cells(w, 1, {c.qty, c.amount}), (QStringList{"25", "50.00"}));
    // A name a list does not hold: the typed name first, the message on the next line.
    scripted().expect("The following Unit not found in master.", ui::vbOK, "Informative message");
    chooseUnit(w, 1, "Box");
    scripted().verify();
    EXPECT_EQ(scripted().shown().back().text, QStringLiteral("Box\r\nThe following Unit not found in master."));
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    w.CboUnit1->setEditText("Str");
    QTest::keyClick(w.CboUnit1, Qt::Key_Return);

    // A product by its name: a name no product bears is refused, the list
    // stays; the stored one fills the line with its code and moves on.
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(2, c.prdName);
    QTest::keyClicks(w.FG, "b");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboPrd->isVisible(); }, 2000));
    w.CboPrd->hidePopup();
    w.CboPrd->setEditText("boxed syrups");
    scripted().expect("The following product not found in master.", ui::vbOK, "Informative message");
    QTest::keyClick(w.CboPrd, Qt::Key_Return);
    scripted().verify();
    EXPECT_EQ(scripted().shown().back().text,
              QStringLiteral("boxed syrups\r\nThe following product not found in master."));
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
    EXPECT_TRUE(w.CboPrd->isVisible());
    w.CboPrd->setEditText("boxed syrup");
    QTest::keyClick(w.CboPrd, Qt::Key_Return);
    // The name as typed; the code from the master.
    EXPECT_EQ(cells(w, 2, {c.prdCode, c.prdName, c.stock, c.qty, c.unit}),
              (QStringList{"BS", "boxed syrup", "0 Box", "1.00", "Box"}));
    EXPECT_EQ(w.FG->col(), c.stock);
    EXPECT_EQ(w.FG->rows(), 4);

    // The party check comes first at the save.
    w.TxtParty->clear();
    ItemDocWindow::setTagId(w.TxtParty, 0);
    scripted().expect("Please select the party.", ui::vbOK, "Validation message");
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    typeIn(w.TxtParty, "R1");


    // Another workstation stores T/1 meanwhile: this challan becomes T/2.
    {
        db::Connection other(year().path());
        itemdocs::ItemDoc d;
        d.DocPref = "t ";
        d.DocNo = 1;
        d.NewId = d.OldId = 1;
        d.DocId = 10;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = Party;
        d.GdnId = 1;
        itemdocs::ItemLine x;
        x.SrNo = 1;
        x.PrdId = Loose;
        x.UnitId = Strip;
        x.Qty = 1;
        x.PGdnId = 1;
        d.lines = {x};
        const itemdocs::SaveResult r =
            itemdocs::ItemDocWriter(other, *ctx().gCnMst).save(d, itemdocs::tradingChallanProfile(false));
        ASSERT_TRUE(r.ok()) << r.message.toStdString();
    }
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(rows("Select DocPref, DocNo from SP where DocId = 10 order by SPId"), (QStringList{"t |1", "T|2"}));
    // The freight "Paid" the window starts with is stored as 2.
    EXPECT_EQ(rows("Select FreightType, count(*) from SPDet join SP using (SPId) where DocPref = 'T'"),
              QStringList{"2|2"});
}

// The rounding difference may be typed over: what is no figure of two
// decimals is refused at the box, a figure with more is kept rounded as it
// then shows, and the figure shown is the one stored.
TEST_F(TradingDCTest, RoundingTypedOverIsHeldToTheNumberRule)
{
    frmDC& w = open<frmDC>("frmDC");
    start(w);
    twoLines(w);
    EXPECT_EQ(w.TxtRound->text(), "0.05");
    // The party's list the header left dropped is closed, as the clerk's Esc closes it.
    ui::closeDroppedLists();
    scripted().setLenient(true);
    tryBadNumberBox(w.TxtRound, [&w] { activate(w); });
    scripted().setLenient(false);
    for (const auto& [typed, refusal] : {std::pair{"1.2.3", "Rounded To should be a number."},
                                         std::pair{"-5/2", "Rounded To should be a number."},
                                         std::pair{"-1234567890123", "Rounded To is too large."}}) {
        SCOPED_TRACE(typed);
        scripted().expect(refusal, ui::vbOK, "Validation Message");
        typeIn(w.TxtRound, typed);
        scripted().verify();
        EXPECT_TRUE(w.TxtRound->hasFocus());
        EXPECT_EQ(w.TxtRound->text(), typed);
    }
    typeIn(w.TxtRound, "-0.455");
    EXPECT_FALSE(w.TxtRound->hasFocus());
    EXPECT_EQ(w.TxtRound->text(), "-0.46");
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(rows("Select RoundUp from SP where DocId = 10"), QStringList{"-0.46"});
}

// Number 0 is no number: a challan typed under it is refused at the save.
TEST_F(TradingDCTest, NumberNoughtIsRefused)
{
    frmDC& w = open<frmDC>("frmDC");
    activate(w);
    typeIn(w.TxtDocPrefix, "Z");
    w.TxtDocNo->setFocus();
    w.TxtDocNo->selectAll();
    QTest::keyClicks(w.TxtDocNo, "0");
    scripted().expect("Do you want to add new delivery challan?", ui::vbYes, "Question");
    QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == DocState::New; }, 2000));
    scripted().verify();
    typeIn(w.TxtParty, "R1");
    typeCell(w, 1, w.columns().prdCode, "lt");
    scripted().expect("Please enter the document number.", ui::vbOK, "Validation message");
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(rows("Select count(*) from SP where DocId = 10"), QStringList{"0"});
}

// A product name emptied by Enter takes its line out when the line is not
// the last: the lines below move up under the same line numbers; on the
// entry row only its product cells are emptied.
TEST_F(TradingDCTest, EmptiedNameTakesItsLineOut)
{
    frmDC& w = open<frmDC>("frmDC");
    const auto& c = w.columns();
    start(w);
    typeCell(w, 1, c.prdCode, "bs");
    typeCell(w, 2, c.prdCode, "lt");
    typeCell(w, 2, c.qty, "4");
    typeCell(w, 2, c.rate, "10");
    ASSERT_EQ(w.FG->rows(), 4);
    auto emptyName = [&](int row) {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, c.prdName);
        QTest::keyClicks(w.FG, "b");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.CboPrd->isVisible(); }, 2000));
        w.CboPrd->hidePopup();
        w.CboPrd->setEditText("");
        QTest::keyClick(w.CboPrd, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.CboPrd->isVisible(); }, 2000));
    };
    emptyName(1);
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(cells(w, 1, {0, c.prdCode, c.prdName, c.qty, c.amount}),
              (QStringList{"1", "lt", "LOOSE TABS", "4", "40.00"}));
    EXPECT_EQ(w.FG->textMatrix(2, 0), "2");
    EXPECT_EQ(figure(w, "LblGross"), "40.00");
    // The entry row stays, emptied.
    emptyName(2);
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(cells(w, 2, {0, c.prdCode, c.prdName, c.prdId}), (QStringList{"2", "", "", ""}));
}

// The header's godown may be left empty: the save asks for none and the
// challan, its stock entry and its lines name godown 0.
TEST_F(TradingDCTest, EmptiedGodownIsSavedAsGodownNought)
{
    frmDC& w = open<frmDC>("frmDC");
    start(w);
    activate(w);
    w.CboGdn->setFocus();
    w.CboGdn->lineEdit()->selectAll();
    QTest::keyClick(w.CboGdn->lineEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(w.CboGdn_Validate());
    EXPECT_EQ(ItemDocWindow::tagId(w.CboGdn), 0);
    typeCell(w, 1, w.columns().prdCode, "lt");
    typeCell(w, 1, w.columns().qty, "2");
    const size_t before = scripted().shown().size();
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(scripted().shown().size(), before);
    EXPECT_EQ(rows("Select s.GdnId, f.GdnId, d.PGdnId, d.Qty from SP s join SF1 f on f.DocId = s.DocId "
                   "join SPDet d on d.SPId = s.SPId where s.DocId = 10"),
              QStringList{"0|0|0|2"});
}

// Every line from its own godown: the list names each godown of the location
// with the product's stock there; a line left on the blank entry is saved
// with godown 0 and no warning; the header carries no godown; the cost
// centres are those of the location, another location's refused by name.
TEST_F(TradingDCTest, GodownPerLineChallanSavedAndShown)
{
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 2, 'FAR COST')");
    frmDCDG& w = open<frmDCDG>("frmDCDG");
    EXPECT_EQ(w.windowTitle(), "DC");
    EXPECT_EQ(w.FG->cols(), 12);
    const auto& c = w.columns();
    start(w);
    QStringList costs;
    for (int i = 0; i < w.CboCost->count(); ++i)
        costs << w.CboCost->itemText(i);
    EXPECT_EQ(costs, QStringList{"MAIN"});
    activate(w);
    scripted().expect("Cost Name not found in the master.", ui::vbOK, "Validation Message");
    typeIn(w.CboCost, "far cost");
    scripted().verify();
    typeIn(w.CboCost, "main");
    EXPECT_EQ(entries::ItemDocForm::tagId(w.CboCost), 1);
    typeCell(w, 1, c.prdCode, "lt");
    // Before a godown is chosen the line shows the stock of every godown.
    EXPECT_EQ(w.FG->textMatrix(1, c.stock), "14 Str");
    EXPECT_EQ(chooseGodown(w, 1, 1),
              (QStringList{"BACK GODOWN (0.00 Str)", "MAIN GODOWN (10.00 Str)", "SIDE GODOWN (4.00 Str)", " "}));
    EXPECT_EQ(cells(w, 1, {c.godown, c.gdnId, c.stock}), (QStringList{"MAIN GODOWN (10.00 Str)", "1", "10.00 Str"}));
    EXPECT_EQ(w.FG->col(), c.stock);
    typeCell(w, 1, c.qty, "3");
    typeCell(w, 1, c.rate, "10");
    typeCell(w, 2, c.prdCode, "lt");
    chooseGodown(w, 2, 2);
    typeCell(w, 2, c.qty, "6");  // above the 4 there: taken
    typeCell(w, 2, c.rate, "10");
    typeCell(w, 3, c.prdCode, "bs");
    chooseGodown(w, 3, 3);  // the blank entry
    EXPECT_EQ(cells(w, 3, {c.godown, c.gdnId}), (QStringList{" ", "0"}));
    typeCell(w, 3, c.rate, "36");
    EXPECT_EQ(figure(w, "LblGross"), "126.00");
    typeIn(w.dispatch->TxtDispTrue, "By Hand");

    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    EXPECT_EQ(rows("Select GdnId, CostId, DispThrough, TPTName from SP where DocId = 10"),
              QStringList{"0|1|By Hand|By Hand"});
    EXPECT_EQ(rows("Select GdnId from SF1"), QStringList{"0"});
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, Rate, PGdnId from SPDet order by SrNo"),
              (QStringList{"1|501|3|10|1", "2|501|6|10|2", "3|502|1|36|0"}));
    EXPECT_EQ(rows("Select SrNo, PGdnId from SF2 order by SrNo"), (QStringList{"1|1", "2|2", "3|0"}));

    // Shown again: the bare godown names and each godown's stock as it stands.
    showNumber(w, "1");
    EXPECT_EQ(cells(w, 1, {c.godown, c.stock, c.qty}), (QStringList{"MAIN GODOWN", "7.00 Str", "3.00"}));
    EXPECT_EQ(cells(w, 2, {c.godown, c.stock}), (QStringList{"SIDE GODOWN", "-2.00 Str"}));
    EXPECT_EQ(cells(w, 3, {c.godown, c.gdnId}), (QStringList{"", "0"}));
    EXPECT_EQ(figure(w, "LblNet"), "126.00");
}

// The party list names the group type EMPLY: an account of group type EMPY
// is not offered, yet taken when its code or name is typed; an expense
// account is refused.
TEST_F(TradingDCTest, PartyListLeavesOutEmployeeTypeTakenWhenTyped)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (101, 1, 'Staff', 'EMPY'), "
              "(102, 1, 'Expenses', 'EXPN')");
    m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
              "(41, 1, 'SUNIL STAFF', 101, 'S1'), (42, 1, 'RENT PAID', 102, 'X1')");
    frmDC& w = open<frmDC>("frmDC");
    start(w);
    EXPECT_GE(w.CmbParty->findText("Ramesh Stores"), 0);
    EXPECT_EQ(w.CmbParty->findText("SUNIL STAFF"), -1);
    EXPECT_EQ(w.CmbParty->findText("RENT PAID"), -1);
    typeIn(w.TxtParty, "s1");
    EXPECT_EQ(entries::ItemDocForm::tagId(w.TxtParty), 41);
    EXPECT_EQ(w.CmbParty->currentText(), "SUNIL STAFF");
    scripted().expect("There is no party with this code.");
    typeIn(w.TxtParty, "x1");
    scripted().verify();
}

// A save failing part way leaves nothing and keeps the lines; a delete failing
// part way keeps every row; another workstation deleting the challan while it
// is edited refuses the save; a challan a trading bill took is kept.
TEST_F(TradingDCTest, FailuresAnotherWorkstationAndABilledChallan)
{
    frmDC& w = open<frmDC>("frmDC");
    const auto& c = w.columns();
    start(w);
    twoLines(w);
    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SF2 WHEN NEW.SrNo = 2 "
                   "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("disk is full", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_FALSE(w.blnSaved);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(cells(w, 2, {c.prdCode, c.qty}), (QStringList{"LT", "4"}));
    for (const char* t : {"SP", "SPDet", "SF1", "SF2", "MdlsDefM"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    year().execute("DROP TRIGGER fail");
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);

    showNumber(w, "1");
    year().execute("CREATE TRIGGER fail BEFORE DELETE ON SF2 BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete this DC?", ui::vbYes);
    scripted().expect("Deleting ", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    year().execute("DROP TRIGGER fail");
    for (const char* t : {"SP", "SF1", "MdlsDefM"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"1"}) << t;
    EXPECT_EQ(rows("Select count(*) from SF2"), QStringList{"2"});

    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    typeCell(w, 2, c.qty, "6");
    {
        db::Connection other(year().path());
        itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(w.lngTrnId, itemdocs::tradingChallanProfile(false));
    }
    scripted().expect(itemdocs::kGoneText, ui::vbOK);
    w.runCommand(ItemDocWindow::CmdSave);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(2, c.qty), "6");
    w.runCommand(ItemDocWindow::CmdCancel);

    // Saved anew and taken by trading bill S/4.
    start(w);
    twoLines(w);
    w.runCommand(ItemDocWindow::CmdSave);
    ASSERT_TRUE(w.blnSaved);
    const QString sp = rows("Select SPId from SP where DocId = 10").value(0);
    year().execute("INSERT INTO SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate, DCGRN) "
                   "VALUES (90, 1, 1, 7, 'S', 4, '2024-06-03', ?)",
                   {sp.toLongLong()});
    showNumber(w, "1");
    scripted().expect("Can't Edit/Update. Sales bill 'S4 Dated 03-06-2024' is prepared using this challan.", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    scripted().expect("Can't Delete. Sales bill 'S4 Dated 03-06-2024' is prepared using this challan.", ui::vbOK);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    EXPECT_EQ(rows("Select count(*) from SPDet where SpId = " + sp), QStringList{"2"});
}

// The document opener's hand-over: ShowForm opens the window the entry-form
// setting names for "mnuDC1", which shows the challan of gMdlTrnId.
TEST_F(TradingDCTest, ShowFormOpensTheSettingsWindowWithTheHandedChallan)
{
    itemdocs::ItemDoc d;
    d.DocPref = "T";
    d.DocNo = 7;
    d.NewId = d.OldId = 1;
    d.DocId = 10;
    d.DocDate = QDate(2024, 6, 1);
    d.Act1Id = Party;
    d.CostId = 1;
    d.DiscVal = 2;
    d.RoundUp = 0.5;
    itemdocs::ItemLine x;
    x.SrNo = 1;
    x.PrdId = Loose;
    x.UnitId = Strip;
    x.Qty = 3;
    x.Rate = 10.5;
    x.PGdnId = 2;
    d.lines = {x};
    const itemdocs::SaveResult r = itemdocs::ItemDocWriter(year(), *ctx().gCnMst).save(d, itemdocs::tradingChallanProfile(true));
    ASSERT_TRUE(r.ok());
    ctx().gCnSet->execute("DELETE FROM FormDef WHERE MenuName = 'mnuDC1'");
    ctx().gCnSet->execute("INSERT INTO FormDef (FormDefId, NewId, OldId, MenuName, FormName) "
                          "VALUES (901, 1, 1, 'mnuDC1', 'frmDCDG')");
    ctx().gMdlTrnId = long(r.SPId);
    logInAsSuperUser();
    mainWindow->show();
    mainWindow->ShowForm(ctx().gCnSet.get(), nullptr, "mnuDC1");
    auto* shownWindow = mainWindow->findChild<frmDCDG*>();
    ASSERT_TRUE(shownWindow);
    window = shownWindow;
    frmDCDG& w = *shownWindow;
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.loaded(); }, 2000));
    EXPECT_EQ(ctx().gMdlTrnId, 0);
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.TxtDocNo->text(), "7");
    const auto& c = w.columns();
    EXPECT_EQ(cells(w, 1, {c.prdCode, c.godown, c.qty, c.rate, c.amount}),
              (QStringList{"LT", "SIDE GODOWN", "3.00", "10.50", "31.50"}));
    EXPECT_EQ(footerTexts(w), (QStringList{"31.50", "0.00", "2.00", "0.50", "30.00"}));
}

// A challan is read with its lines: a stored header without any is not
// found, and its number is offered as a new challan.
TEST_F(TradingDCTest, AHeaderWithoutLinesIsNotFound)
{
    year().execute("INSERT INTO SP (SPId, DocId, DocPref, DocNo, NewId, OldId, DocDate, Act1Id, GdnId) "
                   "VALUES (9, 10, 'T', 5, 1, 1, '2024-06-01', 40, 1)");
    for (const char* name : {"frmDC", "frmDCDG"}) {
        SCOPED_TRACE(name);
        frmDC& w = open<frmDC>(name);
        EXPECT_FALSE(w.showStored(9));
        EXPECT_NE(w.docState(), DocState::Shown);
        EXPECT_EQ(w.lngTrnId, 0);
        delete window.data();
    }
}

// A key typed into a line's godown list moves its choice as a list's keys
// do (the apostrophe is dropped), and Enter takes the entry so reached.
TEST_F(TradingDCTest, KeysTypedIntoTheLineGodownListChooseFromIt)
{
    frmDCDG& w = open<frmDCDG>("frmDCDG");
    const auto& c = w.columns();
    start(w);
    typeCell(w, 1, c.prdCode, "lt");
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, c.godown);
    QTest::keyClicks(w.FG, "x");
    QComboBox* list = w.godownList->list();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 2000));
    list->hidePopup();
    EXPECT_EQ(list->currentText(), " ") << "a new line opens on the blank entry";
    QTest::keyClicks(list, "'s");
    EXPECT_EQ(list->currentText(), "SIDE GODOWN (4.00 Str)");
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(cells(w, 1, {c.godown, c.gdnId}), (QStringList{"SIDE GODOWN (4.00 Str)", "2"}));
}

} // namespace
} // namespace vv::test
