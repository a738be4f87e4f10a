// A product's dated tax sets: one line per catalogue tax, a rate clearing the
// value and a value the rate, only lines above 0 stored, the set replaced in
// one transaction, and the tax date search.

#include "common/context.h"
#include "masters/products/datesearch.h"
#include "masters/products/frmPrdTax.h"
#include "masters/products/modalrun.h"
#include "masters/products/prdtaxes.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

constexpr long kProduct = 7;
const QDate kMay(2024, 5, 1);

class TaxesTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        mst().execute("insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId, PrdUnit1Id) values (?, 1, 'PARACIP TAB', 1, 1)",
                      {kProduct});
    }
    void TearDown() override
    {
        setModalRunner({});
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    QStringList stored()
    {
        return dumpRows(mst(), "select PrdTaxDate, TaxId, PrdTaxRate, PrdTaxVal, LocId from PrdTax order by PrdTaxDate, TaxId");
    }
    TaxSave saveOf(const QDate& date, std::vector<TaxLine> lines)
    {
        TaxSave s;
        s.companyId = 1;
        s.productId = kProduct;
        s.date = date;
        s.lines = std::move(lines);
        s.yearFrom = ctx().gFinYrFrom;
        s.yearTo = ctx().gFinYrTo;
        return s;
    }
    static TaxLine line(long taxId, double rate, double value)
    {
        TaxLine t;
        t.taxId = taxId;
        t.rate = rate;
        t.value = value;
        return t;
    }
    std::unique_ptr<frmPrdTax> open()
    {
        auto w = std::make_unique<frmPrdTax>();
        w->intId = static_cast<int>(kProduct);
        w->show();
        QApplication::setActiveWindow(w.get());
        QCoreApplication::processEvents();
        return w;
    }
    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    static void enterDate(frmPrdTax& w, const QDate& date)
    {
        w.DTPDate->setFocus();
        w.DTPDate->setValue(date);
        QTest::keyClick(w.DTPDate, Qt::Key_Return);
        settle();
    }
    static void typeCell(frmPrdTax& w, int row, int col, const QString& text)
    {
        w.FG->setCurrentCell(row, col);
        QTest::keyClick(w.FG, text.at(0).toLatin1());
        ASSERT_TRUE(w.txtGrid->isVisible());
        QTest::keyClicks(w.txtGrid, text.mid(1));
        QTest::keyClick(w.txtGrid, Qt::Key_Return);
    }
    static QStringList gridRows(const frmPrdTax& w)
    {
        QStringList out;
        for (int r = 1; r < w.FG->rows(); ++r)
            out << QStringList({w.FG->textMatrix(r, 0), w.FG->textMatrix(r, 1), w.FG->textMatrix(r, 2),
                                w.FG->textMatrix(r, 3), w.FG->textMatrix(r, 4)})
                       .join('|');
        return out;
    }
};

TEST_F(TaxesTest, ASaveStoresOnlyLinesAboveZeroAndReplacesTheDatesSet)
{
    saveTaxSet(mst(), saveOf(kMay, {line(1, 5, 0), line(2, 0, 2.5), line(3, 0, 0)}));
    saveTaxSet(mst(), saveOf(kMay.addDays(1), {line(1, 4, 0)}));
    EXPECT_EQ(stored(), QStringList({"2024-05-01|1|5|0|1", "2024-05-01|2|0|2.5|1", "2024-05-02|1|4|0|1"}));

    // All zeros: the date keeps no row; the other date stays.
    saveTaxSet(mst(), saveOf(kMay, {line(1, 0, 0), line(2, 0, 0)}));
    EXPECT_EQ(stored(), QStringList({"2024-05-02|1|4|0|1"}));
    EXPECT_FALSE(taxSetExists(mst(), 1, kProduct, kMay));

    // Outside the year, and a failure on the way: the old set stays.
    EXPECT_THROW(saveTaxSet(mst(), saveOf(ctx().gFinYrTo.addDays(1), {line(1, 1, 0)})), std::exception);
    EXPECT_NO_THROW(saveTaxSet(mst(), saveOf(ctx().gFinYrTo, {line(1, 1, 0)})));
    mst().execute("create trigger no_taxes before insert on PrdTax when new.TaxId = 2 "
                  "begin select raise(abort, 'disk is full'); end");
    const QStringList before = stored();
    EXPECT_THROW(saveTaxSet(mst(), saveOf(kMay.addDays(1), {line(1, 9, 0), line(2, 1, 0)})), std::exception);
    EXPECT_EQ(stored(), before);

    deleteTaxSet(mst(), 1, kProduct, kMay.addDays(1));
    EXPECT_EQ(stored(), QStringList({"2025-03-31|1|1|0|1"}));
}

TEST_F(TaxesTest, EveryCatalogueTaxIsListedAndALaterOneShowsZero)
{
    saveTaxSet(mst(), saveOf(kMay, {line(3, 12.5, 0)}));
    ctx().gCnDatSet->execute("insert into TaxMst (TaxId, TaxName) values (9, 'Cess')");
    const std::vector<TaxLine> lines = loadTaxSet(mst(), *ctx().gCnDatSet, 1, kProduct, kMay);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2].taxName, "LST");
    EXPECT_EQ(lines[2].rate, 12.5);
    EXPECT_EQ(lines[6].taxId, 9);
    EXPECT_EQ(lines[6].rate, 0);
    EXPECT_EQ(lines[6].value, 0);
}

TEST_F(TaxesTest, ARateTypedOverAValueClearsItAndOneRowIsStored)
{
    saveTaxSet(mst(), saveOf(kMay, {line(2, 0, 2.5)}));
    auto w = open();
    EXPECT_EQ(w->lblPrdName->text(), "PARACIP TAB");
    EXPECT_EQ(w->DTPDate->value(), QDate::currentDate());
    EXPECT_EQ(w->FG->rows(), 7);  // every tax of the catalogue, no empty last row
    EXPECT_TRUE(w->CmdEdit->isEnabled());  // also on a date without a set

    w->DTPDate->setValue(kMay);  // scrolled to a date with a set: shown
    EXPECT_EQ(gridRows(*w)[1], "2|CST|0.00|2.50|2");
    EXPECT_EQ(gridRows(*w)[0], "1|VATE|0|0|1");
    w->CmdEdit->click();
    ASSERT_TRUE(w->FG->isEnabled());
    typeCell(*w, 2, 2, "5");
    EXPECT_EQ(gridRows(*w)[1], "2|CST|5.00|0|2");
    EXPECT_EQ(w->FG->col(), 3);  // on to the value
    // An apostrophe is dropped: the editor opens empty, and Enter on it leaves the cell.
    QTest::keyClick(w->FG, '\'');
    ASSERT_TRUE(w->txtGrid->isVisible());
    EXPECT_EQ(w->txtGrid->text(), "");
    QTest::keyClick(w->txtGrid, Qt::Key_Return);
    EXPECT_FALSE(w->txtGrid->isVisible());
    EXPECT_EQ(gridRows(*w)[1], "2|CST|5.00|0|2");
    w->cmdSave->click();
    EXPECT_EQ(stored(), QStringList({"2024-05-01|2|5|0|1"}));
    EXPECT_FALSE(w->cmdSave->isEnabled());
    EXPECT_FALSE(w->FG->isEnabled());
}

// Only a value asks for its tax kind first; a rate cell opens its editor.
TEST_F(TaxesTest, AValueWithoutItsTaxKindIsRefusedButARateIsTyped)
{
    auto w = open();
    w->CmdEdit->click();
    ASSERT_TRUE(w->FG->isEnabled());
    w->FG->setTextMatrix(1, 4, "");  // a row without its tax kind
    w->FG->setFocus();
    w->FG->setCurrentCell(1, 3);
    scripted().expect("Please select the tax first.", ui::vbOK, "Validation message");
    QTest::keyClick(w->FG, '5');
    EXPECT_FALSE(w->txtGrid->isVisible());
    w->FG->setCurrentCell(1, 2);
    QTest::keyClick(w->FG, '5');
    ASSERT_TRUE(w->txtGrid->isVisible());
    EXPECT_EQ(w->txtGrid->text(), "5");
}

// The rate and value cells under the bad-input table by their keys: what the
// number rule refuses is refused at the cell naming its column, and only the
// figures taken, as they show, are saved.
TEST_F(TaxesTest, ATaxTheRuleRefusesIsRefusedAtItsCellAndOnlyFiguresShownAreSaved)
{
    saveTaxSet(mst(), saveOf(kMay, {line(2, 0, 2.5)}));
    auto w = open();
    w->DTPDate->setValue(kMay);
    w->CmdEdit->click();
    ASSERT_TRUE(w->FG->isEnabled());
    scripted().setLenient(true);
    const auto activate = [&w] {
        w->activateWindow();
        QTest::qWaitForWindowActive(w.get());
    };
    EXPECT_EQ(w->FG->numberRule(2).label, "Tax Rate");
    EXPECT_EQ(w->FG->numberRule(3).label, "Tax Value");
    for (int col : {2, 3})
        ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(*w->FG, w->txtGrid, 2, col, false, activate));

    activate();
    w->FG->setFocus();
    typeCell(*w, 1, 2, "2.345");
    typeCell(*w, 2, 3, "3.005");
    EXPECT_EQ(gridRows(*w)[0], "1|VATE|2.35|0|1");
    EXPECT_EQ(gridRows(*w)[1], "2|CST|0|3.01|2");
    w->cmdSave->click();
    EXPECT_EQ(stored(), QStringList({"2024-05-01|1|2.35|0|1", "2024-05-01|2|0|3.01|1"}));
}

TEST_F(TaxesTest, ADateWithoutASetShowsZerosAndEnterAsksBeforeAdding)
{
    saveTaxSet(mst(), saveOf(kMay, {line(1, 5, 0)}));
    auto w = open();
    w->DTPDate->setValue(kMay);
    w->DTPDate->setValue(kMay.addDays(3));
    EXPECT_EQ(gridRows(*w)[0], "1|VATE|0|0|1");

    scripted().expect("Do you want to add tax entries for this date?", ui::vbNo, "Question");
    enterDate(*w, kMay.addDays(3));
    scripted().verify();
    EXPECT_EQ(w->DTPDate->value(), kMay);  // the last date shown
    EXPECT_EQ(QApplication::focusWidget(), w->DTPDate);

    scripted().expect("Do you want to add tax entries for this date?", ui::vbYes, "Question");
    enterDate(*w, kMay.addDays(3));
    scripted().verify();
    EXPECT_TRUE(w->FG->isEnabled());
    EXPECT_FALSE(w->DTPDate->isEnabled());
    EXPECT_FALSE(w->CmdEdit->isEnabled());
    typeCell(*w, 1, 3, "1.25");
    EXPECT_EQ(w->FG->col(), 1);  // from the value back to the row's start
    w->cmdSave->click();
    EXPECT_EQ(stored(), QStringList({"2024-05-01|1|5|0|1", "2024-05-04|1|0|1.25|1"}));

    scripted().expect("Are you sure to Delete the Tax Entries?", ui::vbYes, "Confirmation Message");
    w->CmdDelete->click();
    scripted().verify();
    EXPECT_EQ(stored(), QStringList({"2024-05-01|1|5|0|1"}));
    EXPECT_EQ(gridRows(*w)[0], "1|VATE|0|0|1");
}

// No to adding a new date puts the date back with that date's own set in the
// grid, so Edit and Save then store that set again, not the new date's zeros.
TEST_F(TaxesTest, DecliningANewDateShowsTheLastDatesSetAgain)
{
    saveTaxSet(mst(), saveOf(kMay, {line(1, 5, 0), line(2, 0, 2.5)}));
    const QStringList before = stored();
    auto w = open();
    enterDate(*w, kMay);
    ASSERT_EQ(gridRows(*w).mid(0, 2), QStringList({"1|VATE|5.00|0.00|1", "2|CST|0.00|2.50|2"}));
    w->DTPDate->setValue(kMay.addDays(3));
    EXPECT_EQ(gridRows(*w)[0], "1|VATE|0|0|1");
    scripted().expect("Do you want to add tax entries for this date?", ui::vbNo, "Question");
    enterDate(*w, kMay.addDays(3));
    scripted().verify();
    EXPECT_EQ(w->DTPDate->value(), kMay);
    EXPECT_EQ(gridRows(*w).mid(0, 2), QStringList({"1|VATE|5.00|0.00|1", "2|CST|0.00|2.50|2"}));
    ASSERT_TRUE(w->CmdEdit->isEnabled());
    w->CmdEdit->click();
    w->cmdSave->click();
    settle();
    EXPECT_EQ(stored(), before);
}

// Leaving the date for Edit asks as leaving it any other way does; No sends
// the clerk back to the date, Yes opens the blank set for adding.
TEST_F(TaxesTest, LeavingADateWithoutASetForEditAsksFirst)
{
    saveTaxSet(mst(), saveOf(kMay, {line(1, 5, 0)}));
    auto w = open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->DTPDate->setValue(kMay);
    for (const int answer : {ui::vbNo, ui::vbYes}) {
        SCOPED_TRACE(answer);
        w->DTPDate->setFocus();
        w->DTPDate->setValue(kMay.addDays(3));
        ASSERT_TRUE(w->CmdEdit->isEnabled());
        scripted().expect("Do you want to add tax entries for this date?", answer, "Question");
        QTest::mouseClick(w->CmdEdit, Qt::LeftButton);
        settle();
        scripted().verify();
        EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo);
        if (answer == ui::vbNo) {
            EXPECT_TRUE(w->DTPDate->isEnabled());  // back in the date, Edit not done
            EXPECT_FALSE(w->cmdSave->isEnabled());
        }
    }
    // After Yes the blank set of the new date is open for adding.
    EXPECT_EQ(w->DTPDate->value(), kMay.addDays(3));
    EXPECT_FALSE(w->DTPDate->isEnabled());
    EXPECT_TRUE(w->FG->isEnabled());
    EXPECT_TRUE(w->cmdSave->isEnabled());
    EXPECT_EQ(gridRows(*w)[0], "1|VATE|0|0|1");
}

TEST_F(TaxesTest, TheDateSearchListsEachDateOnceOldestFirst)
{
    saveTaxSet(mst(), saveOf(kMay, {line(1, 5, 0), line(2, 1, 0)}));
    saveTaxSet(mst(), saveOf(QDate(2024, 4, 2), {line(1, 4, 0)}));
    auto w = open();
    QStringList listed;
    setModalRunner([&](QWidget* dlg) {
        auto* d = qobject_cast<frmSearchTax*>(dlg);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Search Tax");
        for (int r = 0; r < d->lvwDoc->rowCount(); ++r)
            listed << d->lvwDoc->text(r, 0);
        d->lvwDoc->setSelectedRow(1);
        emit d->lvwDoc->itemClick(1);
        d->cmdDoc_0->click();
    });
    w->CmdSearch->click();
    EXPECT_EQ(listed, QStringList({"02/04/2024", "01/05/2024"}));
    EXPECT_EQ(w->DTPDate->value(), kMay);
    EXPECT_EQ(gridRows(*w)[1], "2|CST|1.00|0.00|2");  // a stored row shows both with two decimals

    deleteTaxSet(mst(), 1, kProduct, kMay);
    deleteTaxSet(mst(), 1, kProduct, QDate(2024, 4, 2));
    setModalRunner([](QWidget* dlg) { qobject_cast<frmSearchTax*>(dlg)->cmdDoc_1->click(); });
    scripted().expect("There is no Tax Entries for this Product.", ui::vbOK, "Search for Voucher");
    w->CmdSearch->click();
    scripted().verify();
}

} // namespace

} // namespace vv::test
