// The quotation driven with the clerk's keys: a line by code, its unit
// changed (the sales rate in the new unit), an amount typed for a quantity,
// terms with a value holding an apostrophe; saved with no postings, shown
// again by number, edited under new line and term ids, re-saved from the
// walk only past the edit/delete guard, deleted with its terms; the checks
// before a save; a failure part way and a quotation deleted meanwhile.

#include "trading_fixture.h"

namespace vv::test {
namespace {

using namespace entries::trading::qt;

class QuotationTest : public TradingTest {
protected:
    void startQuotation(frmQuotation& w)
    {
        startNew(w, w.TxtDocPrefix, w.TxtDocNo, "Q", "Do you want to add new Quotation?", w.DTPDate);
    }
    void chooseTerm(frmQuotation& w, int row, const QString& name, const QString& value)
    {
        activate(w);
        w.fgTerm->setFocus();
        w.fgTerm->setCurrentCell(row, colTerm);
        QTest::keyClicks(w.fgTerm, name.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbTerm->isVisible(); }, 2000));
        w.cmbTerm->hidePopup();
        w.cmbTerm->setEditText(name);
        QTest::keyClick(w.cmbTerm, Qt::Key_Return);
        ASSERT_EQ(w.fgTerm->col(), colValue);
        QTest::keyClicks(w.fgTerm, value.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.txtValue->hasFocus(); }, 2000));
        QTest::keyClicks(w.txtValue, value.mid(1));
        QTest::keyClick(w.txtValue, Qt::Key_Return);
    }
    void typeLines(frmQuotation& w)
    {
        typeCell(w, w.FG, 1, colPrdCode, "BS");
        EXPECT_EQ(cells(w.FG, 1, {colPrdName, colQty, colUnit, colRate, colAmount}),
                  (QStringList{"BOXED SYRUP", "1.00", "Box", "144.00", "144.00"}));
        // The unit changed: the sales rate of a strip (12.00), never the purchase rate (9.50).
        chooseUnit(w, w.FG, w.CboUnit1, 1, colUnit, "Str");
        EXPECT_EQ(cells(w.FG, 1, {colUnit, colUnitId, colRate}), (QStringList{"Str", "1", "12.00"}));
        typeCell(w, w.FG, 1, colQty, "3");
        typeCell(w, w.FG, 1, colAmount, "100");
        EXPECT_EQ(cells(w.FG, 1, {colRate, colAmount}), (QStringList{"33.33", "100.00"}));
        EXPECT_EQ(w.footer->label("LblNet")->text(), "100.00");
    }
};

TEST_F(QuotationTest, SavedShownEditedAndDeleted)
{
    frmQuotation& w = openQuotation();
    EXPECT_EQ(w.windowTitle(), "Quotation");
    EXPECT_EQ(w.FG->cols(), 9);
    EXPECT_EQ(w.fgTerm->cols(), 4);
    startQuotation(w);
    typeIn(w.TxtParty, "R1");
    EXPECT_EQ(w.CmbParty->currentText(), "Ramesh Stores");
    // The party's reference keeps the apostrophe.
    typeIn(w.TxtBillNo, "REF'9");
    EXPECT_EQ(w.TxtBillNo->text(), "REF'9");
    typeLines(w);
    chooseTerm(w, 1, "payment", "30 days");
    chooseTerm(w, 2, "DELIVERY", "Ex 'godown'");
    EXPECT_EQ(w.fgTerm->rows(), 4);
    ASSERT_TRUE(save(w));
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Idle);
    EXPECT_EQ(ItemDocWindow::tagId(w.TxtParty), 0);
    const QString sp = rows("Select SPId from SP where DocId = 77").value(0);
    EXPECT_EQ(rows("Select DocPref, DocNo, Act1Id, Grp1Id, BillNo, UpStk, GdnId from SP where DocId = 77"),
              QStringList{"Q|1|40|100|REF'9|1|0"});
    EXPECT_EQ(rows("Select SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate from SPDet"),
              QStringList{"1|502|3|1|33.33|0.25|399.96"});
    EXPECT_EQ(rows("Select TermId, TermVal from SPTerm order by SPTermId"),
              (QStringList{"1|30 days", "2|Ex 'godown'"}));
    for (const char* t : {"SF1", "SF2", "File1", "MdlsDefM"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;

    // Shown again: the amount from the stored rate.
    showNumber(w, "1");
    EXPECT_EQ(cells(w.FG, 1, {colPrdCode, colQty, colUnit, colRate, colAmount}),
              (QStringList{"BS", "3", "Str", "33.33", "99.99"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "99.99");
    EXPECT_EQ(cells(w.fgTerm, 2, {colTerm, colValue, colTermId}), (QStringList{"DELIVERY", "Ex 'godown'", "2"}));
    EXPECT_EQ(w.TxtBillNo->text(), "REF'9");
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_EQ(ReturnPrintStandIn::runs().size(), 1u);
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].caption, "Quotation Report");
    EXPECT_EQ(ReturnPrintStandIn::runs()[0].docId, 77);

    // Edited: the SPId and number kept, lines and terms under new ids.
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    scripted().verify();
    typeCell(w, w.FG, 1, colQty, "4");
    ASSERT_TRUE(save(w));
    EXPECT_EQ(rows("Select SPId, DocNo from SP where DocId = 77"), QStringList{sp + "|1"});
    EXPECT_EQ(rows("Select SpDetId, Qty from SPDet"), QStringList{"2|4"});
    EXPECT_EQ(rows("Select SPTermId from SPTerm order by SPTermId"), (QStringList{"3", "4"}));

    // Walked to, Save & Print saves it again only past the edit/delete guard.
    w.TxtDocNo->clear();
    QTest::mouseClick(w.cmdUp, Qt::LeftButton);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);
    ASSERT_TRUE(w.button(ItemDocWindow::CmdSavePrint)->isEnabled());
    scripted().expectInput("Password for edit / delete?", QString("no"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    w.runCommand(ItemDocWindow::CmdSavePrint);
    scripted().verify();
    EXPECT_EQ(rows("Select SpDetId from SPDet"), QStringList{"2"});
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdSavePrint);
    scripted().verify();
    EXPECT_EQ(rows("Select SpDetId from SPDet"), QStringList{"3"});
    EXPECT_EQ(ReturnPrintStandIn::runs().size(), 2u);

    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w.runCommand(ItemDocWindow::CmdDelete);
    scripted().verify();
    for (const char* t : {"SP where DocId = 77", "SPDet", "SPTerm"})
        EXPECT_EQ(rows(QString("Select count(*) from %1").arg(t)), QStringList{"0"}) << t;
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.cmdUp->hasFocus(); }, 2000));
}

// A product by name: the name cell keeps the text as typed, the code comes
// from the master; a name emptied with Enter takes its line out (the blank
// last row is only emptied).
TEST_F(QuotationTest, ANameTypedIsKeptAndAnEmptiedNameTakesItsLineOut)
{
    frmQuotation& w = openQuotation();
    startQuotation(w);
    typeIn(w.TxtParty, "R1");
    chooseUnit(w, w.FG, w.cmbPrd, 1, colPrdName, "boxed Syrup ");
    EXPECT_EQ(cells(w.FG, 1, {colPrdCode, colPrdName, colQty, colUnit, colRate}),
              (QStringList{"BS", "boxed Syrup ", "1.00", "Box", "144.00"}));
    typeCell(w, w.FG, 2, colPrdCode, "LT");
    ASSERT_EQ(w.FG->rows(), 4);
    activate(w);
    w.FG->setFocus();
    w.FG->setCurrentCell(1, colPrdName);
    QTest::keyClick(w.FG, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbPrd->isVisible(); }, 2000));
    w.cmbPrd->hidePopup();
    w.cmbPrd->setEditText(QString());
    QTest::keyClick(w.cmbPrd, Qt::Key_Return);
    EXPECT_EQ(w.FG->rows(), 3);
    EXPECT_EQ(cells(w.FG, 1, {colPrdCode, colPrdName, colAmount}), (QStringList{"LT", "LOOSE TABS", "10.00"}));
    EXPECT_EQ(w.footer->label("LblNet")->text(), "10.00");
}

// The term list and the value editor left without Enter: a term the master
// holds is taken as typed (the cursor stays), one it lacks is named and the
// row kept as it was, an emptied term takes its row out; the list goes and
// the terms grid has the keyboard. A value typed and left is dropped.
TEST_F(QuotationTest, TheTermListAndValueLeftWithoutEnter)
{
    frmQuotation& w = openQuotation();
    startQuotation(w);
    auto openTerm = [&](int row, const QString& text) {
        activate(w);
        w.fgTerm->setFocus();
        w.fgTerm->setCurrentCell(row, colTerm);
        QTest::keyClick(w.fgTerm, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbTerm->isVisible(); }, 2000));
        w.cmbTerm->hidePopup();
        w.cmbTerm->setEditText(text);
    };
    openTerm(1, "payment ");
    w.txtRmk->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.cmbTerm->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.fgTerm->hasFocus(); }, 2000));
    EXPECT_EQ(cells(w.fgTerm, 1, {colTerm, colTermId}), (QStringList{"payment ", "1"}));
    EXPECT_EQ(w.fgTerm->col(), colTerm);
    EXPECT_EQ(w.fgTerm->rows(), 3);

    openTerm(1, "warranty");
    scripted().expect("The following term not found in master. ", ui::vbOK, "Informative message");
    w.txtRmk->setFocus();
    scripted().verify();
    EXPECT_EQ(scripted().shown().back().text, "The following term not found in master. \r\nwarranty");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.cmbTerm->isVisible(); }, 2000));
    EXPECT_EQ(cells(w.fgTerm, 1, {colTerm, colTermId}), (QStringList{"payment ", "1"}));

    // A value typed and left without Enter is dropped.
    activate(w);
    w.fgTerm->setFocus();
    w.fgTerm->setCurrentCell(1, colValue);
    QTest::keyClicks(w.fgTerm, "3");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.txtValue->hasFocus(); }, 2000));
    QTest::keyClicks(w.txtValue, "0 days");
    w.txtRmk->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.txtValue->isVisible(); }, 2000));
    EXPECT_EQ(w.fgTerm->textMatrix(1, colValue), "");

    openTerm(1, QString());
    w.txtRmk->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.cmbTerm->isVisible(); }, 2000));
    EXPECT_EQ(w.fgTerm->rows(), 2);
    EXPECT_EQ(cells(w.fgTerm, 1, {colTerm, colTermId}), (QStringList{"", ""}));

    // The term list takes the apostrophe as typed.
    activate(w);
    w.fgTerm->setFocus();
    w.fgTerm->setCurrentCell(1, colTerm);
    QTest::keyClick(w.fgTerm, '\'');
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.cmbTerm->isVisible(); }, 2000));
    EXPECT_EQ(w.cmbTerm->currentText(), "'");
    w.cmbTerm->hidePopup();
    QTest::keyClick(w.cmbTerm, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.cmbTerm->isVisible(); }, 2000));
}

// Both grids, their editors and lists are in Verdana; Enter on the terms
// grid walks right onto the hidden term id, then back to the term.
TEST_F(QuotationTest, TheGridsFontAndEnterAcrossTheTerms)
{
    frmQuotation& w = openQuotation();
    for (QWidget* shown : std::initializer_list<QWidget*>{w.FG, w.FG->txtGrid, w.fgTerm, w.cmbPrd, w.txtValue, w.cmbTerm})
        EXPECT_EQ(shown->font().family(), "Verdana") << shown->objectName().toStdString();
    startQuotation(w);
    w.fgTerm->setTextMatrix(1, colTerm, "PAYMENT");
    w.fgTerm->setTextMatrix(1, colValue, "30 days");
    w.fgTerm->setTextMatrix(1, colTermId, "1");
    activate(w);
    w.fgTerm->setFocus();
    w.fgTerm->setCurrentCell(1, colTerm);
    QStringList walked;
    for (int step = 0; step < 3; ++step) {
        QTest::keyClick(w.fgTerm, Qt::Key_Return);
        walked << QString::number(w.fgTerm->col());
    }
    EXPECT_EQ(walked, (QStringList{QString::number(colValue), QString::number(colTermId), QString::number(colTerm)}));
}

TEST_F(QuotationTest, ChecksFailuresAndAQuotationDeletedMeanwhile)
{
    frmQuotation& w = openQuotation();
    startQuotation(w);
    scripted().expect("Please select the party.", ui::vbOK, "Validation message");
    EXPECT_FALSE(save(w));
    scripted().verify();
    scripted().expect("There is no account with this name!", ui::vbOK, "Search message");
    typeIn(w.CmbParty, "Nobody");
    scripted().verify();
    w.CmbParty->setEditText(QString());
    typeIn(w.TxtParty, "E1");  // an employee account is a party
    scripted().expect("Please select at least one product.", ui::vbOK, "Validation message");
    EXPECT_FALSE(save(w));
    scripted().verify();
    // A term without a value is not left.
    activate(w);
    w.fgTerm->setFocus();
    w.fgTerm->setCurrentCell(1, colValue);
    scripted().expect("Please select the term first.");
    QTest::keyClicks(w.fgTerm, "x");
    scripted().verify();
    typeLines(w);

    year().execute("CREATE TRIGGER fail BEFORE INSERT ON SPDet BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    scripted().expect("disk is full");
    EXPECT_FALSE(save(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::New);
    EXPECT_EQ(w.FG->textMatrix(1, colAmount), "100.00");
    EXPECT_EQ(rows("Select count(*) from SP where DocId = 77"), QStringList{"0"});
    year().execute("DROP TRIGGER fail");
    ASSERT_TRUE(save(w));

    showNumber(w, "1");
    scripted().expectInput("Password for edit / delete?", QString("pw"));
    w.runCommand(ItemDocWindow::CmdEdit);
    {
        db::Connection other(year().path());
        ASSERT_TRUE(itemdocs::ItemDocWriter(other, *ctx().gCnMst).remove(w.lngTrnId, itemdocs::quotationProfile()).ok());
    }
    scripted().expect(itemdocs::kGoneText);
    EXPECT_FALSE(save(w));
    scripted().verify();
    EXPECT_EQ(w.docState(), ItemDocWindow::DocState::Edit);
    EXPECT_EQ(w.FG->textMatrix(1, colQty), "3");
}

// The first Up with the last quotation's number shows the first; Close asks
// "Are you sure to Quit?" with No preselected.
TEST_F(QuotationTest, FirstUpOnTheLastShowsTheFirstAndQuitDefaultsToNo)
{
    for (int no : {1, 2})
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Act1Id, UpStk) "
                       "VALUES (?, 1, 1, 1, 77, 'Q', ?, '2024-06-01', 40, '1')",
                       {90 + no, no});
    frmQuotation& w = openQuotation();
    activate(w);
    w.TxtDocPrefix->setText("Q");
    w.TxtDocNo->setText("2");
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "1");
    w.cmdUp->click();
    EXPECT_EQ(w.TxtDocNo->text(), "2");
    scripted().expect("Last Bill of the series");
    w.cmdUp->click();
    scripted().verify();

    scripted().expect("Are you sure to Quit?", ui::vbNo);
    w.runCommand(ItemDocWindow::CmdClose);
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2);
}

} // namespace
} // namespace vv::test
