// A product's dated rate sets: the latest set a product opens with, saving
// and deleting a date's set for one unit, the party and godown grids typed by
// keyboard, the financial-year limits, the date search, and the product
// master handing its product to the window.

#include "common/context.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/datesearch.h"
#include "masters/products/frmPrdRate.h"
#include "masters/products/frmPrdTax.h"
#include "masters/products/modalrun.h"
#include "services/masters/products/prdrates.h"
#include "platform/ui/checktree.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

// The fixture inserts this product, and both saveOf and open use its id, so sets saved straight to
// the tables are the ones the window loads.
constexpr long kProduct = 7;
// Both days lie inside the open financial year, and May comes before June, so a June set counts as
// the later one wherever the two compete.
const QDate kMay(2024, 5, 1);
const QDate kJune(2024, 6, 1);

// The helpers come in two layers: saveOf, row and stored work on the rate tables directly, while
// open, enterDate, settle, typeCell and gridRows drive the window. Most tests prepare sets through
// the first layer, act through the second, and compare stored() at the end.
class RatesTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        // The base goes first because the inserts below run on the connection that mst() takes
        // from ctx().
        OpenCompanyTest::SetUp();
        // Unit 3 is given to no product here. A unit list that offered the whole unit master would
        // therefore show more than the three entries expected later.
        mst().execute("insert into UnitMst (UnitId, UnitName, UnitSName) values (2, 'Strips', 'Stp'), (3, 'Boxes', 'Box')");
        // The product has units 1 and 2 and a zero as its third. The zero becomes the blank third
        // entry of the unit list, which several tests select.
        mst().execute("insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3) "
                      "values (?, 1, 'PARACIP TAB', 1, 1, 2, 0)",
                      {kProduct});
        // Account 504 belongs to company 2, so that a look-up for company 1 can be seen to miss
        // its code OTH.
        mst().execute("insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) values "
                      "(501, 1, 'Shree Medicals', 'SHM', 4), (502, 1, 'City Chemists', 'CTC', 4), "
                      "(503, 1, 'Om Agencies', 'OMA', 5), (504, 2, 'Other Firm', 'OTH', 4)");
        // Both godowns stand at location 1, which lets a search at location 2 come back empty.
        mst().execute("insert into GdnMst (GdnId, NewId, LocId, GdnCode, GdnName) values "
                      "(601, 1, 1, 'G1', 'Front Store'), (602, 1, 1, 'G2', 'Back Store')");
    }
    void TearDown() override
    {
        // The modal scripts capture locals of the test body by reference, and those are gone by
        // now. The runner is emptied before the base teardown so that no stale script can be
        // called.
        setModalRunner({});
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }

    // Builds a set with general rates and no party or godown rows, which the tests add as needed.
    // The year limits travel with the set, because the save checks the date against yearFrom and
    // yearTo.
    RateSave saveOf(long unit, const QDate& date, double pur, double sal)
    {
        RateSave s;
        s.companyId = 1;
        s.userId = 3;
        s.productId = kProduct;
        s.unitId = unit;
        s.date = date;
        s.purRate = pur;
        s.salRate = sal;
        s.yearFrom = ctx().gFinYrFrom;
        s.yearTo = ctx().gFinYrTo;
        return s;
    }
    // Leaves code and name blank, since the id is what gets stored. An id of 0 stands for a row
    // without a party.
    static RateRow row(long id, double pur, double sal)
    {
        RateRow r;
        r.id = id;
        r.purRate = pur;
        r.salRate = sal;
        return r;
    }
    // Flattens both tables into one ordered list, with the godown rows last and marked G. For
    // example "1|2|2024-05-01|502|5|6" is unit 1, a party row (type 2) for account 502, bought at
    // 5 and sold at 6. Type 1 with account 0 is the general rate.
    QStringList stored()
    {
        return dumpRows(mst(), "select UnitId, RateType, RateDate, ActId, PurRate, SalRate from PrtyWRate "
                               "order by UnitId, RateDate, RateType, ActId")
               + dumpRows(mst(), "select 'G', UnitId, RateDate, GdnId, PurRate, SalRate from PrdGdnRate "
                                 "order by UnitId, RateDate, GdnId");
    }

    // The window as the product master opens it, shown and loaded.
    std::unique_ptr<frmPrdRate> open()
    {
        auto w = std::make_unique<frmPrdRate>();
        // The product id is in place before the window is shown, and pending events run before the
        // caller reads any control.
        w->intId = static_cast<int>(kProduct);
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        return w;
    }
    // Puts the date in and presses Return, then lets the queued check run. A question that the
    // date will raise has to be scripted before this call.
    static void enterDate(frmPrdRate& w, const QDate& date)
    {
        w.DTPDate->setFocus();
        w.DTPDate->setValue(date);
        QTest::keyClick(w.DTPDate, Qt::Key_Return);
        settle();
    }
    // Runs the queued steps (the move to the next control, then the date check).
    static void settle()
    {
        // Several rounds are run because a step handled in one round may queue the next.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // Types into the current cell of a grid: the first key opens the editor,
    // the rest go into it, then Enter.
    static void typeCell(ui::FlexGrid* grid, const QString& text)
    {
        QTest::keyClick(grid, text.at(0).toLatin1());
        // The two grids have separate editors beside them under the same parent, so the grid's
        // object name decides which one to look for.
        QWidget* editor = grid->parentWidget()->findChild<QLineEdit*>(grid->objectName() == "FG" ? "txtGrid" : "TxtGGrid");
        // A failed ASSERT returns from this helper but not from the test that called it, so the
        // test goes on and may report further failures.
        ASSERT_TRUE(editor && editor->isVisible());
        // For a one-letter text such as "9" nothing is left to type here, and the Return alone
        // ends the entry. The Return also moves the current cell on, which is why two calls in a
        // row fill the purchase and then the sales rate.
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Skips the heading row and joins six columns: number, code, name, purchase rate, sales rate
    // and id. The blank row kept for the next entry shows as its number alone, as in "2|||||".
    static QStringList gridRows(ui::FlexGrid* grid)
    {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << grid->textMatrix(r, c);
            out << cells.join('|');
        }
        return out;
    }
};

TEST_F(RatesTest, ASaveReplacesOnlyTheSetOfItsUnitAndDate)
{
    // Unit 1 is saved twice for May with unit 2 in between. The second save must drop party 501,
    // godown 601 and the 10/12 general rate, and leave the 100/120 of unit 2 as it was.
    RateSave first = saveOf(1, kMay, 10, 12);
    first.parties = {row(501, 9, 11), row(0, 1, 1)};  // a row without a party is not stored
    first.godowns = {row(601, 8, 10.5)};
    saveRateSet(mst(), first);
    saveRateSet(mst(), saveOf(2, kMay, 100, 120));
    // General rates of zero still produce a general row, so 0|0 is expected in the result beside
    // party 502.
    RateSave again = saveOf(1, kMay, 0, 0);
    again.parties = {row(502, 5, 6)};
    saveRateSet(mst(), again);

    EXPECT_EQ(stored(), QStringList({"1|1|2024-05-01|0|0|0", "1|2|2024-05-01|502|5|6", "2|1|2024-05-01|0|100|120"}));
    EXPECT_EQ(dumpRows(mst(), "select distinct UserId from PrtyWRate"), QStringList({"3"}));

    // The arguments after the connection are company, product, unit and date. Unit 2 has the same
    // product and date, so its surviving row shows that the unit is part of the key.
    deleteRateSet(mst(), 1, kProduct, 1, kMay);
    EXPECT_EQ(stored(), QStringList({"2|1|2024-05-01|0|100|120"}));
}

TEST_F(RatesTest, TheFinancialYearBoundsTheSaveAndAFailureKeepsTheOldSet)
{
    const QDate last = ctx().gFinYrTo;
    // Pins the year end, so that the dates used on either side of the limits are known ones.
    ASSERT_EQ(last, QDate(2025, 3, 31));
    // Both limits are inclusive: the last and the first day of the year are saved, while the day
    // after and the day before are refused.
    EXPECT_NO_THROW(saveRateSet(mst(), saveOf(1, last, 1, 2)));
    EXPECT_NO_THROW(saveRateSet(mst(), saveOf(1, ctx().gFinYrFrom, 1, 2)));
    for (const QDate& outside : {last.addDays(1), ctx().gFinYrFrom.addDays(-1)}) {
        // The exception is caught by hand because its text is compared as well. The window shows
        // the same words when its own save is refused.
        try {
            saveRateSet(mst(), saveOf(1, outside, 1, 2));
            ADD_FAILURE() << "saved on " << outside.toString(Qt::ISODate).toStdString();
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Out of financial year");
        }
    }
    // Two rows remain, one for each accepted limit day, so the refused saves left nothing behind.
    EXPECT_EQ(stored().size(), 2);

    RateSave old = saveOf(1, kMay, 10, 12);
    old.godowns = {row(601, 8, 9)};
    saveRateSet(mst(), old);
    const QStringList before = stored();
    // The trigger makes godown inserts fail while the rest of the save can go through. The save
    // must then undo whatever it had already removed or written.
    mst().execute("create trigger no_godown_rates before insert on PrdGdnRate begin select raise(abort, 'disk is full'); end");
    RateSave next = saveOf(1, kMay, 20, 22);
    // Without a godown row the trigger would not fire, and the save would succeed.
    next.godowns = {row(602, 1, 1)};
    EXPECT_THROW(saveRateSet(mst(), next), std::exception);
    EXPECT_EQ(stored(), before);
}

TEST_F(RatesTest, TheLatestSetIsTheLatestRowsUnitAndDate)
{
    // A product without rates gives an empty optional, not a set of zeros.
    EXPECT_FALSE(latestRateSet(mst(), 1, kProduct).has_value());
    saveRateSet(mst(), saveOf(1, kMay, 10, 12));
    saveRateSet(mst(), saveOf(2, kJune, 100, 120));
    RateSave unit1 = saveOf(1, kJune, 11, 13);
    unit1.parties = {row(501, 9, 10)};
    unit1.godowns = {row(601, 7, 8)};
    saveRateSet(mst(), unit1);
    // Saving unit 2 again replaces its June row with a new one, which now comes after the rows of
    // unit 1. Without this save unit 1 would win the tie with 11 and 13, and its party and godown
    // rows would come along.
    saveRateSet(mst(), saveOf(2, kJune, 101, 121));  // the same date again: the tie goes to the larger id

    auto latest = latestRateSet(mst(), 1, kProduct);
    ASSERT_TRUE(latest.has_value());
    EXPECT_EQ(latest->date, kJune);
    EXPECT_EQ(latest->unitId, 2);
    EXPECT_EQ(latest->purRate, 101);
    EXPECT_TRUE(latest->parties.empty());  // no rows of unit 1 mixed in
    EXPECT_TRUE(latest->godowns.empty());

    // The set was saved with just an id for the party, so the code and name checked here were
    // filled in from the account master on loading.
    const RateSet one = loadRateSet(mst(), 1, kProduct, 1, kJune);
    ASSERT_EQ(one.parties.size(), 1u);
    EXPECT_EQ(one.parties[0].code, "SHM");
    EXPECT_EQ(one.parties[0].name, "Shree Medicals");
    // A blank unit shows the godown rows of every unit.
    EXPECT_EQ(loadRateSet(mst(), 1, kProduct, 0, kJune).godowns.size(), 1u);
    // June has general rows for units 1 and 2 but none for unit 0, so the blank unit gets godown
    // rows and no general rate.
    EXPECT_FALSE(loadRateSet(mst(), 1, kProduct, 0, kJune).hasGeneral);
}

TEST_F(RatesTest, LookUpsMatchTrimmedUpperCasedWithinTheCompany)
{
    // A miss falls back to a blank row, so the test fails on a wrong id and does not read an empty
    // optional.
    EXPECT_EQ(partyByCode(mst(), 1, " shm ").value_or(RateRow{}).id, 501);
    EXPECT_EQ(partyByName(mst(), 1, "city chemists").value_or(RateRow{}).id, 502);
    EXPECT_FALSE(partyByCode(mst(), 1, "OTH").has_value());
    // A lone quote is treated as an ordinary character that matches no code; it must not upset the
    // query.
    EXPECT_FALSE(partyByCode(mst(), 1, "'").has_value());
    EXPECT_EQ(godownByCode(mst(), 1, "g2").value_or(RateRow{}).id, 602);
    EXPECT_EQ(godownByName(mst(), 1, 1, "front store").value_or(RateRow{}).id, 601);
    // The argument before the name is the location. The name exists, but at location 1.
    EXPECT_FALSE(godownByName(mst(), 1, 2, "front store").has_value());
}

TEST_F(RatesTest, AProductWithoutRatesOpensOnTodayAndANewDateAsksFirst)
{
    auto w = open();
    EXPECT_EQ(w->lblPrdName->text(), "PARACIP TAB");
    EXPECT_EQ(w->DTPDate->value(), QDate::currentDate());
    EXPECT_EQ(w->CboUnit->count(), 3);
    EXPECT_EQ(w->CboUnit->itemText(1), "Stp");
    EXPECT_EQ(w->CboUnit->itemText(2), "");
    EXPECT_TRUE(w->txtPurRate->text().isEmpty());
    EXPECT_FALSE(w->CmdEdit->isEnabled());
    EXPECT_FALSE(w->CmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // Two rows mean the heading and one blank row ready for entry.
    EXPECT_EQ(w->FG->rows(), 2);

    // Leaving the date asks too; No keeps the cursor in the date.
    scripted().expect("Do you want to add rate entries for this date?", ui::vbNo, "Question");
    QTest::keyClick(w->DTPDate, Qt::Key_Tab);
    settle();
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), w->DTPDate);

    // No: the date and the unit go back.
    w->CboUnit->setCurrentIndex(1);
    scripted().expect("Do you want to add rate entries for this date?", ui::vbNo, "Question");
    enterDate(*w, kMay);
    scripted().verify();
    EXPECT_EQ(w->DTPDate->value(), QDate::currentDate());
    EXPECT_EQ(w->CboUnit->currentIndex(), 0);
    // The streamed text names the control that has the focus when the check fails, with "none" for
    // no focus at all.
    EXPECT_EQ(QApplication::focusWidget(), w->DTPDate) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + "/" + QApplication::focusWidget()->metaObject()->className() : std::string("none"));

    // Yes, then Save with both boxes empty: a general row of 0 and 0.
    scripted().expect("Do you want to add rate entries for this date?", ui::vbYes, "Question");
    enterDate(*w, kMay);
    scripted().verify();
    EXPECT_TRUE(w->cmdSave->isEnabled());
    // The date and unit are locked while rates are entered, because together they are the key
    // under which the set will be saved.
    EXPECT_FALSE(w->DTPDate->isEnabled());
    EXPECT_FALSE(w->CboUnit->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->txtPurRate);
    w->cmdSave->click();
    EXPECT_EQ(stored(), QStringList({"1|1|2024-05-01|0|0|0"}));
    EXPECT_TRUE(w->CmdEdit->isEnabled());
    EXPECT_FALSE(w->cmdSave->isEnabled());
    // The empty box was saved as zero, and the window now shows the stored figure in two decimals.
    EXPECT_EQ(w->txtPurRate->text(), "0.00");
}

// No to a new date puts the date and the unit back with their own set shown,
// so Edit and Save store that set again and never another unit's figures.
TEST_F(RatesTest, DecliningANewDateShowsTheSetOfTheDateAndUnitPutBack)
{
    saveRateSet(mst(), saveOf(1, kMay, 10, 12));
    saveRateSet(mst(), saveOf(2, kMay, 100, 120));
    const QStringList before = stored();
    auto w = open();
    // The window opens on unit 2, whose set was saved last for the same date. Going to entry 0 and
    // then to entry 1 leaves 100 and 120 on show, while No will later put back entry 0. If the
    // boxes kept the old figures at that point, Edit and Save would write 100/120 under unit 1.
    for (int unit : {0, 1}) {
        w->CboUnit->setFocus();
        settle();
        w->CboUnit->hidePopup();
        w->CboUnit->setCurrentIndex(unit);
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the
        // signal is sent by hand to make the window load the unit's set.
        emit w->CboUnit->activated(unit);
        settle();
    }
    ASSERT_EQ(w->DTPDate->value(), kMay);
    EXPECT_EQ(w->txtPurRate->text(), "100.00");
    scripted().expect("Do you want to add rate entries for this date?", ui::vbNo, "Question");
    enterDate(*w, kJune);
    scripted().verify();
    EXPECT_EQ(w->DTPDate->value(), kMay);
    EXPECT_EQ(w->CboUnit->currentIndex(), 0);
    EXPECT_EQ(w->txtPurRate->text(), "10.00");
    EXPECT_EQ(w->txtSalRate->text(), "12.00");
    ASSERT_TRUE(w->CmdEdit->isEnabled());
    w->CmdEdit->click();
    w->cmdSave->click();
    settle();
    EXPECT_EQ(stored(), before);
}

TEST_F(RatesTest, OutsideTheYearTheSaveIsRefusedAndTheEntriesStay)
{
    auto w = open();
    scripted().expect("Do you want to add rate entries for this date?", ui::vbYes);
    // The date is 1 April 2025, one day past the year. The question about adding entries comes up
    // as for other new dates, and the limit is applied at Save.
    enterDate(*w, ctx().gFinYrTo.addDays(1));
    QTest::keyClicks(w->txtPurRate, "12.5");
    scripted().expect("Out of financial year", ui::vbOK, "Validation Message");
    w->cmdSave->click();
    scripted().verify();
    EXPECT_TRUE(w->cmdSave->isEnabled());
    // The text stays "12.5", not "12.50", since the refused save did not reload the boxes.
    EXPECT_EQ(w->txtPurRate->text(), "12.5");
    EXPECT_TRUE(stored().isEmpty());
}

TEST_F(RatesTest, TheOpeningSetIsTheLatestRowsUnit)
{
    saveRateSet(mst(), saveOf(1, kMay, 10, 12));
    RateSave strips = saveOf(2, kJune, 100, 120);
    // A party row on the later set shows that the opening load fills the grid too, and not just
    // the two general boxes.
    strips.parties = {row(502, 90, 110)};
    saveRateSet(mst(), strips);
    auto w = open();
    EXPECT_EQ(w->DTPDate->value(), kJune);
    EXPECT_EQ(w->CboUnit->currentText(), "Stp");
    EXPECT_EQ(w->txtPurRate->text(), "100.00");
    EXPECT_EQ(w->txtSalRate->text(), "120.00");
    EXPECT_EQ(gridRows(w->FG), QStringList({"1|CTC|City Chemists|90.00|110.00|502", "2|||||"}));
    EXPECT_TRUE(w->CmdEdit->isEnabled());

    // The blank unit entry only shows: no question, nothing to edit.
    w->CboUnit->setCurrentIndex(2);
    emit w->CboUnit->activated(2);
    // The blank unit has no set for this date either, yet no question is scripted, since none may
    // come up.
    enterDate(*w, kMay);
    EXPECT_FALSE(w->CmdEdit->isEnabled());
    EXPECT_FALSE(w->CmdDelete->isEnabled());
}

TEST_F(RatesTest, PartiesAreTypedByCodeAndNameAndAClearedCodeRemovesItsRow)
{
    saveRateSet(mst(), saveOf(1, kMay, 10, 12));
    auto w = open();
    w->CmdEdit->click();
    ASSERT_TRUE(w->FG->isEnabled());
    w->FG->setFocus();

    // A rate before the party is refused.
    w->FG->setCurrentCell(1, 3);
    scripted().expect("Please select the party first.", ui::vbOK, "Validation message");
    QTest::keyClick(w->FG, '5');
    scripted().verify();

    w->FG->setCurrentCell(1, 1);
    scripted().expect("There is no party with this code!", ui::vbOK, "Validation message");
    typeCell(w->FG, "xyz");
    scripted().verify();
    EXPECT_EQ(QApplication::focusWidget(), w->txtGrid);  // the editor stays for another try
    // The text is replaced as a whole, because the refused "xyz" is still in the editor.
    w->txtGrid->setText("shm");
    QTest::keyClick(w->txtGrid, Qt::Key_Return);
    EXPECT_EQ(w->FG->textMatrix(1, 2), "Shree Medicals");
    EXPECT_EQ(w->FG->col(), 2);
    // Return on the filled name moves on to the purchase rate, where the next typeCell begins.
    QTest::keyClick(w->FG, Qt::Key_Return);
    typeCell(w->FG, "9");
    typeCell(w->FG, "11.5");
    EXPECT_EQ(w->FG->col(), 1);  // from the sales rate back to the row's start

    w->FG->setCurrentCell(2, 1);
    typeCell(w->FG, "ctc");
    // Names are chosen in the list cmbAct, not in the text editor used for codes. The key that
    // opens the list becomes its first letter, so the "x" typed next gives the "ox" of the
    // message.
    w->FG->setCurrentCell(3, 2);
    QTest::keyClick(w->FG, 'o');
    ASSERT_TRUE(w->cmbAct->isVisible());
    EXPECT_EQ(w->cmbAct->currentText(), "o");
    w->cmbAct->hidePopup();
    scripted().expect("The following party not found in master.\nox", ui::vbOK, "Informative message");
    QTest::keyClicks(w->cmbAct, "x");
    QTest::keyClick(w->cmbAct, Qt::Key_Return);
    scripted().verify();
    ASSERT_TRUE(w->cmbAct->isVisible());  // stays open for another try
    w->cmbAct->setEditText("om agencies");
    QTest::keyClick(w->cmbAct, Qt::Key_Return);
    QCoreApplication::processEvents();
    // A code typed by hand stays as typed ("shm"), while choosing by name fills in the master's
    // own code ("OMA"). Rates not entered stay blank.
    EXPECT_EQ(gridRows(w->FG), QStringList({"1|shm|Shree Medicals|9.00|11.50|501", "2|ctc|City Chemists|||502",
                                            "3|OMA|Om Agencies|||503", "4|||||"}));

    // Clearing the middle row's code removes it; the numbers stay in order.
    w->FG->setCurrentCell(2, 1);
    // Backspace on the cell opens the editor with the last letter already removed, so "ctc"
    // becomes "ct" and two more presses empty it. Return on the empty code then removes the row.
    QTest::keyClick(w->FG, Qt::Key_Backspace);
    ASSERT_TRUE(w->txtGrid->isVisible());
    EXPECT_EQ(w->txtGrid->text(), "ct");
    QTest::keyClick(w->txtGrid, Qt::Key_Backspace);
    QTest::keyClick(w->txtGrid, Qt::Key_Backspace);
    QTest::keyClick(w->txtGrid, Qt::Key_Return);
    EXPECT_EQ(gridRows(w->FG), QStringList({"1|shm|Shree Medicals|9.00|11.50|501", "2|OMA|Om Agencies|||503", "3|||||"}));

    w->cmdSave->click();
    // The blank rates of party 503 are stored as zeros, the removed party 502 is absent, and the
    // general 10/12 passes through the edit unchanged.
    EXPECT_EQ(stored(), QStringList({"1|1|2024-05-01|0|10|12", "1|2|2024-05-01|501|9|11.5", "1|2|2024-05-01|503|0|0"}));
}

// Every rate box and rate cell under the bad-input table by its keys: what the
// number rule refuses is refused at the box or cell naming it, and only the
// figures taken, as they show, are saved.
TEST_F(RatesTest, ARateTheRuleRefusesIsRefusedWhereItIsTypedAndNeverSaved)
{
    RateSave set = saveOf(1, kMay, 10, 12);
    set.parties = {row(501, 9, 11)};
    set.godowns = {row(601, 8, 10.5)};
    saveRateSet(mst(), set);
    auto w = open();
    w->CmdEdit->click();
    ASSERT_TRUE(w->txtPurRate->isEnabled());
    // The bad-input helpers raise many messages that are not scripted one by one, so unexpected
    // ones are let through from here on.
    scripted().setLenient(true);
    // Handed to the helpers so that they can bring the window back to the front; typed keys and
    // focus changes depend on its being active.
    const auto activate = [&w] {
        w->activateWindow();
        QTest::qWaitForWindowActive(w.get());
    };
    EXPECT_EQ(ui::numberRuleOf(w->txtPurRate)->label, "Purchase Rate");
    EXPECT_EQ(ui::numberRuleOf(w->txtSalRate)->label, "Sales Rate");
    for (QLineEdit* box : {w->txtPurRate, w->txtSalRate})
        ASSERT_NO_FATAL_FAILURE(tryBadNumberBox(box, activate));
    // Runs four times: the purchase and sales columns, 3 and 4, of both grids, with the editor
    // that belongs to the grid.
    for (const auto& [grid, editor] : {std::pair{w->FG, w->txtGrid}, std::pair{w->FgGdn, w->TxtGGrid}})
        for (int col : {3, 4})
            ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(*grid, editor, 1, col, false, activate));
    EXPECT_EQ(w->FG->numberRule(3).label, "Purchase rate");
    EXPECT_EQ(w->FgGdn->numberRule(4).label, "Sales Rate");

    // A refused rate stays refused at Save: nothing of the set is written.
    activate();
    w->txtPurRate->setFocus();
    w->txtPurRate->selectAll();
    QTest::keyClicks(w->txtPurRate, "1.2.3");
    // Remembers how many messages were shown so far, so that the check below looks at those raised
    // by this Save and not at the same text from the earlier runs.
    const size_t from = scripted().shown().size();
    w->cmdSave->click();
    EXPECT_TRUE(shownSince(from, "Purchase Rate should be a number."));
    EXPECT_EQ(stored(), QStringList({"1|1|2024-05-01|0|10|12", "1|2|2024-05-01|501|9|11", "G|1|2024-05-01|601|8|10.5"}));

    // Figures with three decimals are kept rounded as they show, halves away from zero.
    activate();
    w->txtPurRate->setFocus();
    w->txtPurRate->selectAll();
    QTest::keyClicks(w->txtPurRate, "12.345");
    QTest::keyClick(w->txtPurRate, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->txtPurRate->text(), "12.35");
    // 7.125 is held exactly in binary, so this is a true tie: rounding halves to even would give
    // 7.12, and 7.13 is expected.
    QTest::keyClicks(w->txtSalRate, "7.125");
    QTest::keyClick(w->txtSalRate, Qt::Key_Return);
    settle();
    EXPECT_EQ(w->txtSalRate->text(), "7.13");
    w->FG->setCurrentCell(1, 3);
    typeCell(w->FG, "9.005");
    typeCell(w->FG, "11");
    w->FgGdn->setCurrentCell(1, 3);
    typeCell(w->FgGdn, "8.994");
    // A figure too small for two decimals becomes 0.00 in the cell and is stored as 0.
    typeCell(w->FgGdn, "0.0000001");
    EXPECT_EQ(gridRows(w->FG).front(), "1|SHM|Shree Medicals|9.01|11.00|501");
    EXPECT_EQ(gridRows(w->FgGdn).front(), "1|G1|Front Store|8.99|0.00|601");
    w->cmdSave->click();
    // The saved figures equal the shown ones, 12.35 and not the typed 12.345, so loading the set
    // again would show the same numbers.
    EXPECT_EQ(stored(), QStringList({"1|1|2024-05-01|0|12.35|7.13", "1|2|2024-05-01|501|9.01|11",
                                     "G|1|2024-05-01|601|8.99|0"}));
}

TEST_F(RatesTest, DeleteRemovesOnlyTheShownUnitsSetOfTheDate)
{
    RateSave nos = saveOf(1, kMay, 10, 12);
    nos.godowns = {row(601, 1, 2)};
    saveRateSet(mst(), nos);
    saveRateSet(mst(), saveOf(2, kMay, 100, 120));
    // An earlier set of the same unit must survive, which shows that the date limits the delete as
    // well as the unit.
    saveRateSet(mst(), saveOf(1, QDate(2024, 4, 20), 9, 11));
    auto w = open();
    // For equal dates the window opens on unit 2, saved last, so unit 1 has to be chosen before
    // its set can be deleted.
    w->CboUnit->setCurrentIndex(0);
    emit w->CboUnit->activated(0);
    ASSERT_EQ(w->txtPurRate->text(), "10.00");
    scripted().expect("Are you sure to Delete the Rate Entries?", ui::vbYes, "Confirmation Message");
    w->CmdDelete->click();
    scripted().verify();
    EXPECT_EQ(stored(), QStringList({"1|1|2024-04-20|0|9|11", "2|1|2024-05-01|0|100|120"}));
    EXPECT_EQ(w->CboUnit->currentText(), "Stp");  // the latest set again
}

TEST_F(RatesTest, TheDateSearchListsTheUnitsDatesOnceAndOkTakesTheOldest)
{
    RateSave may = saveOf(1, kMay, 10, 12);
    // With two parties the May set has three rows in the table, yet its date must be listed once.
    may.parties = {row(501, 1, 1), row(502, 2, 2)};
    saveRateSet(mst(), may);
    saveRateSet(mst(), saveOf(1, QDate(2024, 4, 20), 9, 11));
    saveRateSet(mst(), saveOf(2, kJune, 100, 120));
    EXPECT_EQ(rateDates(mst(), 1, kProduct, 1), std::vector<QDate>({QDate(2024, 4, 20), kMay}));

    auto w = open();
    w->CboUnit->setCurrentIndex(0);
    emit w->CboUnit->activated(0);
    QStringList listed;
    // The script runs in place of the dialog's modal loop: it reads the list, presses a button and
    // returns, after which the click on CmdSearch below goes on with the result.
    setModalRunner([&](QWidget* dlg) {
        auto* d = qobject_cast<frmSearchRate*>(dlg);
        ASSERT_NE(d, nullptr);
        for (int r = 0; r < d->lvwDoc->rowCount(); ++r)
            listed << d->lvwDoc->text(r, 0);
        // No row is picked before OK, so the first one is taken: 20/04/2024, the oldest.
        d->cmdDoc_0->click();
    });
    w->CmdSearch->click();
    EXPECT_EQ(listed, QStringList({"20/04/2024", "01/05/2024"}));
    EXPECT_EQ(w->DTPDate->value(), QDate(2024, 4, 20));
    EXPECT_EQ(w->txtPurRate->text(), "9.00");

    // A unit without rates: the message, and only Cancel.
    w->CboUnit->setCurrentIndex(2);
    bool onlyCancel = false;
    setModalRunner([&](QWidget* dlg) {
        auto* d = qobject_cast<frmSearchRate*>(dlg);
        onlyCancel = !d->cmdDoc_0->isEnabled() && !d->lvwDoc->isEnabled() && d->cmdDoc_1->isEnabled();
        d->cmdDoc_1->click();
    });
    scripted().expect("There is no Rate Entries for this Product with selected unit.", ui::vbOK, "Search for Voucher");
    w->CmdSearch->click();
    scripted().verify();
    EXPECT_TRUE(onlyCancel);
    // Cancel leaves the date found by the previous search in place.
    EXPECT_EQ(w->DTPDate->value(), QDate(2024, 4, 20));
}

TEST_F(RatesTest, TheProductMastersRateAndTaxButtonsOpenTheirWindowsOnTheChosenProduct)
{
    // The product carries group id 1, so it needs this main group and sub group above it to appear
    // in the master's tree.
    mst().execute("insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (1, 1, 'Tablets', '01')");
    mst().execute("insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values (1, 1, 1, 'Pain', '0101')");
    saveRateSet(mst(), saveOf(1, kMay, 10, 12));
    FrmProductMaster master;
    master.show();
    QTest::keyClick(master.TView1, Qt::Key_Home);
    // Right opens a node and Down steps to the next one, which walks from the top of the tree
    // towards the product. The check after the loop confirms where the walk ended before a button
    // is pressed.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(master.TView1, Qt::Key_Right);
        QTest::keyClick(master.TView1, Qt::Key_Down);
    }
    ASSERT_EQ(master.TView1->text(master.TView1->selectedNode()), "PARACIP TAB");
    QString shown;
    // Takes the place of the modal run started by CmdRate. The window must be shown and its events
    // run here before its labels are read, and Cancel ends it.
    setModalRunner([&](QWidget* dlg) {
        auto* w = qobject_cast<frmPrdRate*>(dlg);
        ASSERT_NE(w, nullptr);
        w->show();
        QCoreApplication::processEvents();
        shown = w->lblPrdName->text() + "|" + w->txtPurRate->text() + "|" + w->windowTitle();
        w->cmdCancel->click();
    });
    master.CmdRate->click();
    // The rate 10.00 comes from the set saved above, so the window got the product's id and not
    // merely its name.
    EXPECT_EQ(shown, "PARACIP TAB|10.00|Product Rate");

    // The tax window is another class, so the cast in the first script would fail on it. The text
    // left from the rate window differs from the one expected below, so a tax window that never
    // opened would be noticed.
    setModalRunner([&](QWidget* dlg) {
        auto* w = qobject_cast<frmPrdTax*>(dlg);
        ASSERT_NE(w, nullptr);
        w->show();
        QCoreApplication::processEvents();
        shown = w->lblPrdName->text() + "|" + w->windowTitle();
        w->cmdCancel->click();
    });
    master.CmdTax->click();
    EXPECT_EQ(shown, "PARACIP TAB|Product Tax");
}

} // namespace

} // namespace vv::test
