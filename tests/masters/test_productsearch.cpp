// Finding products: the typed patterns, the key filter of the pattern boxes,
// parts, extra-field values and suppliers; and the pages of the selection
// popup's lists with their group filters and the pick by name.

#include "common/context.h"
#include "masters/products/productpopup.h"
#include "masters/products/productsearch.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/frmSrchPrdAll.h"
#include "masters/products/modalrun.h"
#include "platform/ui/checktree.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vv::test {

using namespace vv::masters::products;

namespace {

class ProductFindTest : public OpenCompanyTest {
protected:
    db::Connection& mst() { return *ctx().gCnMst; }
    void product(long id, const QString& name, const QString& code, int company = 1, long group = 10)
    {
        mst().execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, PrdNoCtrl) "
                      "values (?, ?, ?, ?, ?, 3, '1')",
                      {static_cast<long long>(id), company, name, code, static_cast<long long>(group)});
    }
    // PARA family and a few others; one of another company that no search finds.
    void fill()
    {
        product(1, "PARACETAMOL", "A100");
        product(2, " para ", "A200");
        product(3, "Paracip 500", "B100");
        product(4, "CROCIN", "B200");
        product(5, "SPARA GEL", "C100");
        product(6, "AMBRAX", "C200");
        product(7, "PARA", "Z999", 2);
    }
    static QString names(const std::vector<FoundProduct>& rows)
    {
        QStringList out;
        for (const auto& r : rows)
            out << QString::number(r.id);
        return out.join(',');
    }
    QString find(const QString& typed, SearchField f = SearchField::Name)
    {
        const auto rows = searchProducts(mst(), 1, f, typed);
        return rows ? names(*rows) : QStringLiteral("refused");
    }
};

TEST_F(ProductFindTest, PatternsFindByPrefixContainsAndPosition)
{
    fill();
    struct Case {
        const char* typed;
        const char* ids;  // in name order
    } cases[] = {
        {"PARA", "2,1,3"},           // stored " para " trims to PARA
        {"para", "2,1,3"},           // any case
        {" PARA ", "2"},             // compared over the typed length: only the name PARA itself
        {"PARACE", "1"},
        {"*PARA", "2,1,3,5"},        // contains
        {"*  para", "2,1,3,5"},
        {"??RA", "1,3"},             // third and fourth characters RA
        {"?PAR", "2,5"},             // the part read is trimmed: " para " has "par" from the second
        {"???A", "1,3"},
        {"?A?B", "refused"},
        {"PA?", "refused"},
        {"*", "2,6,4,1,3,5"},        // everything, by PrdName as stored
        {"??", "2,6,4,1,3,5"},
        {"", ""},
        {"XYZ", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(find(QString::fromLatin1(c.typed)), QString::fromLatin1(c.ids)) << c.typed;
}

TEST_F(ProductFindTest, CodeSearchUsesTheSamePatternsOrderedByCode)
{
    fill();
    EXPECT_EQ(find("b", SearchField::Code), "3,4");
    EXPECT_EQ(find("*100", SearchField::Code), "1,3,5");
    EXPECT_EQ(find("?2", SearchField::Code), "2,4,6");
    EXPECT_EQ(find("Z999", SearchField::Code), "");  // another company's
}

TEST(PatternKeyFilter, KeepsStarFirstAndNeverBesideAQuestionMark)
{
    struct Case {
        const char* box;
        char key;
        bool flagBefore;
        bool accepted;
    } cases[] = {
        {"", '*', false, true},      // an empty box sets the flag itself
        {"*", '*', false, false},    // a second star
        {"AB", '*', false, false},   // a star after text
        {"??", '*', true, false},    // a star beside a question mark
        {"*A", '?', false, false},   // a question mark beside a star
        {"??", '?', false, true},
        {"AB", '\'', false, false},  // the apostrophe, always
        {"", '\'', false, false},
        {"A*", 'B', false, false},   // anything after a star that is not first
        {"*A", 'B', false, true},
        {"*A", 8, false, true},      // Backspace and Enter pass
        {"A*", 13, false, true},
    };
    for (const Case& c : cases) {
        bool flag = c.flagBefore;
        const int out = filterPatternKey(QString::fromLatin1(c.box), c.key, flag);
        EXPECT_EQ(out != 0, c.accepted) << c.box << " + " << c.key;
        if (c.accepted) {
            EXPECT_EQ(out, c.key);
        }
    }
    // The flag: set by an empty box, cleared by a typed key, kept by Backspace.
    bool flag = false;
    filterPatternKey("", 'A', flag);
    EXPECT_FALSE(flag);
    flag = false;
    filterPatternKey("A", 8, flag);
    EXPECT_FALSE(flag);
    filterPatternKey("", 8, flag);
    EXPECT_TRUE(flag);
}

TEST_F(ProductFindTest, PartsJoinByOrAndFieldValuesListEachProductOnce)
{
    fill();
    mst().execute("Update PrdMst set PrdId1 = 7 where PrdId in (1, 4)");
    mst().execute("Update PrdMst set PrdId3 = 9 where PrdId in (4, 6)");
    EXPECT_EQ(names(productsWithParts(mst(), 1, {7, 0, 9, 0, 0})), "6,4,1");
    EXPECT_EQ(names(productsWithParts(mst(), 1, {0, 0, 0, 0, 0})), "");

    mst().execute("Insert into PrdMst1 (PrdId1, NewId, PrdName1) values (7, 1, 'Tab'), (8, 2, 'SYRUP'), (9, 1, 'Syrup')");
    EXPECT_EQ(partIdByName(mst(), 1, 1, " syrup "), 9);
    EXPECT_EQ(partIdByName(mst(), 1, 1, "Cap"), 0);

    // Product 4 matches both criteria and has two rows of field 1; product 1 has the value in another field.
    mst().execute("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) values "
                  "(4, 1, 'RED'), (4, 1, 'RED'), (4, 2, '10'), (1, 2, 'RED'), (3, 2, '10'), (5, 1, 'red')");
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {{1, "RED"}, {2, "10"}})), "4,3");
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {{1, "red"}})), "5");  // as typed
    // No value given: every product with a value row of any field, once each.
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {{1, ""}, {2, ""}})), "4,1,3,5");
    EXPECT_EQ(names(productsWithFieldValues(mst(), 1, {})), "4,1,3,5");
}

TEST_F(ProductFindTest, SuppliersByNameOrCodeAndOnlyPartyAccountsCount)
{
    fill();
    mst().execute("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) values "
                  "(900, 1, 'Suppliers', 'PRTY'), (901, 1, 'Banks', 'BANK')");
    mst().execute("Insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values "
                  "(500, 1, 'Medi Agencies', 900, 'MA01'), (501, 1, 'CITY BANK', 901, 'CB01'), "
                  "(502, 2, 'Other Firm', 900, 'OF01')");
    mst().execute("Insert into PrdSource (PrdId, ActId) values (3, 500), (1, 500), (4, 501)");

    const auto byName = findSource(mst(), 1, SourceBy::Name, " medi agencies ");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->actId, 500);
    EXPECT_EQ(byName->code, "MA01");
    EXPECT_TRUE(byName->party);
    const auto byCode = findSource(mst(), 1, SourceBy::Code, "ma01");
    ASSERT_TRUE(byCode);
    EXPECT_EQ(byCode->name, "Medi Agencies");
    const auto bank = findSource(mst(), 1, SourceBy::Name, "City Bank");
    ASSERT_TRUE(bank);
    EXPECT_FALSE(bank->party);
    EXPECT_FALSE(findSource(mst(), 1, SourceBy::Code, "OF01"));  // another company's

    EXPECT_EQ(names(productsOfSource(mst(), 1, 500)), "1,3");
    const auto list = sourceNames(mst(), 1);
    EXPECT_NE(std::find(list.begin(), list.end(), "Medi Agencies"), list.end());
    EXPECT_EQ(std::find(list.begin(), list.end(), "CITY BANK"), list.end());
}

// The popup's lists.
QString ids(const std::vector<PopupRow>& rows)
{
    QStringList out;
    for (const auto& r : rows)
        out << QString::number(r.id);
    return out.join(',');
}

TEST_F(ProductFindTest, PopupPagesStartAtTheTypedTextAndGoOnBothWays)
{
    fill();
    product(8, "PARA", "D100");  // the same key as product 2: ordered by id
    // List order: AMBRAX 6, CROCIN 4, PARA 2, PARA 8, PARACETAMOL 1, PARACIP 500 3, SPARA GEL 5
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, "", 3)), "6,4,2");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, " par", 3)), "2,8,1");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, "PB", 3)), "5");  // the first name not below the text
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {}, "ZZ", 3)), "");

    const auto from = popupPageFrom(mst(), 1, {}, "PARA", 2);  // 2, 8
    ASSERT_EQ(from.size(), 2u);
    EXPECT_EQ(ids(popupPageAfter(mst(), 1, {}, from.back(), 2)), "1,3");
    EXPECT_EQ(ids(popupPageBefore(mst(), 1, {}, from.back(), 5)), "6,4,2");
    EXPECT_EQ(ids(popupPageBefore(mst(), 1, {}, from.front(), 1)), "4");
}

TEST_F(ProductFindTest, PopupGroupFiltersAndTheFirstSubGroupOfTheTypedName)
{
    mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values (1, 1, 'Tablets'), (2, 1, 'Syrups')");
    // "General" under both main groups: the first row of that name, under any main group.
    mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) values "
                  "(10, 1, 1, 'General'), (11, 1, 1, 'Pain'), (20, 1, 2, 'General')");
    product(1, "ALPHA", "1", 1, 10);
    product(2, "BETA", "2", 1, 11);
    product(3, "GAMMA", "3", 1, 20);

    EXPECT_EQ(mainGroupIdByName(mst(), 1, " syrups "), 2);
    EXPECT_EQ(mainGroupIdByName(mst(), 1, "Capsules"), 0);
    EXPECT_EQ(subGroupIdByName(mst(), 1, " general "), 10);
    EXPECT_EQ(subGroupIdByName(mst(), 1, "Pain"), 11);
    EXPECT_EQ(subGroupIdByName(mst(), 1, "Cough"), 0);
    EXPECT_EQ(subGroupIdByName(mst(), 1, ""), 0);
    EXPECT_EQ(popupSubGroups(mst(), 1, 1).size(), 2u);

    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {1, 0}, "", 10)), "1,2");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {1, 11}, "", 10)), "2");
    EXPECT_EQ(ids(popupPageFrom(mst(), 1, {2, 0}, "B", 10)), "3");
}

TEST_F(ProductFindTest, PickByNameFillsWhatTheCallerReads)
{
    fill();
    mst().execute("Insert into PrdMst2 (PrdId2, NewId, PrdName2) values (4, 1, '500 MG')");
    mst().execute("Update PrdMst set PrdId2 = 4 where PrdId = 3");
    const auto p = pickProduct(mst(), 1, "  paracip 500 ");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, 3);
    EXPECT_EQ(p->code, "B100");
    EXPECT_EQ(p->unit1, 3);
    EXPECT_EQ(p->noCtrl, "1");
    EXPECT_EQ(p->partIds[1], 4);
    EXPECT_EQ(p->partNames[1], "500 MG");
    EXPECT_EQ(p->partIds[0], 0);
    EXPECT_FALSE(pickProduct(mst(), 1, "PARACIP"));
    EXPECT_FALSE(pickProduct(mst(), 1, ""));
}


// The dialogs, driven by keyboard.
class SearchDialogTest : public ProductFindTest {
protected:
    void TearDown() override
    {
        setModalRunner({});
        ProductFindTest::TearDown();
    }
    static void showActive(QWidget* w)
    {
        w->show();
        w->activateWindow();
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Types into the box with the focus and presses Enter, which moves the focus on.
    static void typeEnter(const QString& text)
    {
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    static QString listed(const ui::ReportList* l)
    {
        QStringList out;
        for (int r = 0; r < l->rowCount(); ++r)
            out << l->text(r, 2);
        return out.join(',');
    }
};

TEST_F(SearchDialogTest, TypedPatternsListProductsAndOkHandsBackTheFirstRow)
{
    fill();
    frmSrchPrdAll d;
    showActive(&d);
    ASSERT_EQ(QApplication::focusWidget(), d.txtPrdName);
    EXPECT_FALSE(d.cmdOk->isEnabled());
    // A star after text and the apostrophe are dropped while typing.
    QTest::keyClicks(d.txtPrdName, "PA*R'A");
    EXPECT_EQ(d.txtPrdName->text(), "PARA");
    d.txtPrdName->clear();
    typeEnter("*para");
    EXPECT_EQ(QApplication::focusWidget(), d.lvwPrd);
    EXPECT_EQ(listed(d.lvwPrd), "2,1,3,5");
    EXPECT_TRUE(d.cmdOk->isEnabled());

    // A refused pattern keeps the focus in the box and the list as it was.
    d.txtPrdName->setFocus();
    d.txtPrdName->clear();
    QTest::keyClicks(d.txtPrdName, "A?B");
    scripted().expect("Selection Criteria string is not correct.", ui::vbOK, "Validation Message");
    QTest::keyClick(d.txtPrdName, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(QApplication::focusWidget(), d.txtPrdName);
    EXPECT_EQ(listed(d.lvwPrd), "2,1,3,5");
    d.txtPrdName->clear();

    // The code box, then Ok without touching the list: the first row.
    d.optPrdSel_1->click();
    EXPECT_FALSE(d.txtPrdName->isEnabled());
    d.TxtPrdCode->setFocus();
    typeEnter("c");
    EXPECT_EQ(listed(d.lvwPrd), "5,6");
    ctx().gPrdId = -1;
    d.cmdOk->click();
    EXPECT_EQ(ctx().gPrdId, 5);
}

TEST_F(SearchDialogTest, NoResultDisablesOkAndCancelHandsBackNothing)
{
    fill();
    frmSrchPrdAll d;
    d.txtPrdName->setText("PARA");
    d.nameLeft();
    EXPECT_EQ(d.currentPick(), 2);
    d.lvwPrd->setSelectedRow(2);
    QTest::keyClick(d.lvwPrd, Qt::Key_Down);  // navigation keys move the pick
    EXPECT_EQ(d.currentPick(), d.lvwPrd->text(d.lvwPrd->selectedRow(), 2).toLong());
    d.txtPrdName->setText("NOTHING");
    d.nameLeft();
    EXPECT_FALSE(d.cmdOk->isEnabled());
    EXPECT_FALSE(d.lvwPrd->isEnabled());
    EXPECT_EQ(d.currentPick(), 0);
    ctx().gPrdId = 9;
    d.cmdCancel->click();
    EXPECT_EQ(ctx().gPrdId, 0);
}

// Each dialog of the family opens at its own place with its own size, in twips.
TEST_F(SearchDialogTest, EachDialogOpensAtItsPlaceWithItsSize)
{
    using ui::twipsToPixels;
    struct Case {
        const char* name;
        std::function<SrchPrdDialog*()> make;
        QRect twips;
    } const cases[] = {
        {"frmSrchPrdAll", [] { return new frmSrchPrdAll; }, {0, 1100, 11910, 7005}},
        {"frmSrchMultiPrd", [] { return new frmSrchMultiPrd; }, {0, 1100, 11910, 7005}},
        {"frmSrchPrd", [] { return new frmSrchPrd; }, {2500, 1000, 7905, 6810}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<SrchPrdDialog> d(c.make());
        d->show();
        EXPECT_EQ(d->size(), QSize(twipsToPixels(c.twips.width()), twipsToPixels(c.twips.height())));
        EXPECT_EQ(d->pos(), QPoint(twipsToPixels(c.twips.left()), twipsToPixels(c.twips.top())));
    }
}

// Closed by its title bar (the window's close) the dialog goes at the first
// attempt and hands back nothing, as Cancel.
TEST_F(SearchDialogTest, TitleBarCloseClosesAtOnceAndHandsBackNothing)
{
    fill();
    frmSrchPrdAll d;
    showActive(&d);
    typeEnter("para");
    ASSERT_NE(d.currentPick(), 0);
    ctx().gPrdId = 9;
    EXPECT_TRUE(d.close());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(ctx().gPrdId, 0);
}

TEST_F(SearchDialogTest, TheMultiDialogHandsBackTickedRowsInListOrder)
{
    fill();
    {
        frmSrchMultiPrd d;
        d.txtPrdName->setText("*");
        d.nameLeft();
        d.lvwPrd->setChecked(5, true);  // 5
        d.lvwPrd->setChecked(1, true);  // 6
        d.lvwPrd->setChecked(3, true);  // 1
        d.cmdOk->click();
        EXPECT_EQ(ctx().gPrdIdList, "6,1,5");
    }
    {
        frmSrchMultiPrd d;
        d.txtPrdName->setText("*");
        d.nameLeft();
        d.ChSelAll->setChecked(true);
        d.txtPrdName->setText("PARA");
        d.nameLeft();  // a new search keeps every row ticked
        for (int r = 0; r < d.lvwPrd->rowCount(); ++r)
            EXPECT_TRUE(d.lvwPrd->isChecked(r));
        d.cmdCancel->click();
        EXPECT_EQ(ctx().gPrdIdList, "");
    }
    {
        frmSrchMultiPrd d;
        d.txtPrdName->setText("CROCIN");
        d.nameLeft();
        emit d.lvwPrd->itemDblClick(0);  // the row goes to the report too
        EXPECT_EQ(ctx().gPrdId, 4);
        EXPECT_EQ(ctx().gPrdIdList, "4");
    }
}

TEST_F(SearchDialogTest, PartsSuppliersAndExtraFieldsAsCriteria)
{
    fill();
    mst().execute("Update PrdCaption set Cap1 = 'Brand', Cap2 = 'Form' where NewId = 1");
    mst().execute("Insert into PrdMst1 (PrdId1, NewId, PrdName1) values (7, 1, 'CIPLA')");
    mst().execute("Insert into PrdMst2 (PrdId2, NewId, PrdName2) values (3, 1, 'TAB')");
    mst().execute("Update PrdMst set PrdId1 = 7 where PrdId = 1");
    mst().execute("Update PrdMst set PrdId2 = 3 where PrdId = 4");
    mst().execute("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) values "
                  "(900, 1, 'Suppliers', 'PRTY'), (901, 1, 'Banks', 'BANK')");
    mst().execute("Insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values "
                  "(500, 1, 'Medi Agencies', 900, 'MA01'), (501, 1, 'CITY BANK', 901, 'CB01')");
    mst().execute("Insert into PrdSource (PrdId, ActId) values (3, 500)");
    mst().execute("Insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (91, 1, 'Colour', 0), (92, 1, 'Strength', 2)");
    mst().execute("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) values (4, 91, 'RED'), (4, 92, '10'), (6, 92, '10')");

    frmSrchPrdAll d;
    showActive(&d);
    EXPECT_EQ(d.lbl[0]->text(), "Brand");
    EXPECT_EQ(d.cmbPrd[0]->count(), 1);

    // Parts: an unknown value names the part's caption and keeps the focus.
    d.cmbPrd[1]->setFocus();
    d.cmbPrd[1]->setEditText("CAP");
    scripted().expect("Form not found.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(d.partLeft(2));
    EXPECT_FALSE(d.cmdShow1->isEnabled());
    d.cmbPrd[1]->setEditText("tab");
    EXPECT_TRUE(d.partLeft(2));
    d.cmbPrd[0]->setEditText("Cipla");
    EXPECT_TRUE(d.partLeft(1));
    ASSERT_TRUE(d.cmdShow1->isEnabled());
    d.cmdShow1->click();
    EXPECT_EQ(listed(d.lvwPrd), "4,1");
    d.cmbPrd[0]->setEditText("");
    d.cmbPrd[1]->setEditText("");
    d.partLeft(1);
    d.partLeft(2);
    EXPECT_FALSE(d.cmdShow1->isEnabled());

    // Suppliers: a bank is refused with the focus kept; a name that is no account lets the focus go.
    d.cmbPrdSrc->setEditText("City Bank");
    scripted().expect("Source Name not found.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(d.sourceNameLeft());
    d.cmbPrdSrc->setEditText("Nobody");
    scripted().expect("Source Name not found.", ui::vbOK, "Validation Message");
    EXPECT_TRUE(d.sourceNameLeft());
    d.txtPrdSrc->setText("ma01");
    EXPECT_TRUE(d.sourceCodeLeft());
    EXPECT_EQ(d.cmbPrdSrc->currentText(), "Medi Agencies");
    EXPECT_EQ(listed(d.lvwPrd), "3");

    // Extra fields: nothing typed lists every product with a value row, once
    // each (AMBRAX 6, CROCIN 4); a numeric field takes no letters.
    d.cmdShow2->click();
    EXPECT_EQ(listed(d.lvwPrd), "6,4");
    d.Fg->setFocus();
    d.Fg->setCurrentCell(3, 2);  // Strength, after the shipped field and Colour
    QTest::keyClick(d.Fg, Qt::Key_A);
    ASSERT_TRUE(d.txtGrid->isVisible());
    EXPECT_EQ(d.txtGrid->text(), "");
    QTest::keyClicks(d.txtGrid, "1x0");
    QTest::keyClick(d.txtGrid, Qt::Key_Return);
    EXPECT_EQ(d.Fg->textMatrix(3, 2), "10");
    EXPECT_FALSE(d.txtGrid->isVisible());
    d.Fg->setTextMatrix(2, 2, "RED");
    d.cmdShow2->click();
    EXPECT_EQ(listed(d.lvwPrd), "6,4");  // product 4 meets both, listed once
}

// A numeric field's criterion under the bad-input table by its keys: what the
// number rule refuses is refused at the cell; a field that takes any numeric
// value is searched for a negative value as the product master stores it.
TEST_F(SearchDialogTest, NumericCriteriaAreHeldToTheNumberRuleAndAnyNumericValueMayBeNegative)
{
    fill();
    mst().execute("Insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (92, 1, 'Strength', 2), "
                  "(93, 1, 'Shade', 4)");
    mst().execute("Insert into PrdDetFld (PrdId, PrdFldId, PrdFldVal) values (4, 92, '10'), (6, 93, '-5'), (5, 93, '5')");
    frmSrchPrdAll d;
    showActive(&d);
    scripted().setLenient(true);
    int strength = 0, shade = 0;
    for (int r = 1; r < d.Fg->rows(); ++r) {
        if (d.Fg->textMatrix(r, 3) == "92")
            strength = r;
        if (d.Fg->textMatrix(r, 3) == "93")
            shade = r;
    }
    ASSERT_TRUE(strength > 0 && shade > 0);
    const auto activate = [&d] { showActive(&d); };
    ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(*d.Fg, d.txtGrid, strength, 2, false, activate));
    ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(*d.Fg, d.txtGrid, shade, 2, true, activate));

    for (const auto& [row, typed] : {std::pair{strength, "10"}, std::pair{shade, "-5"}}) {
        activate();
        d.Fg->setFocus();
        d.Fg->setCurrentCell(row, 2);
        QTest::keyClicks(d.Fg, QString::fromLatin1(typed).left(1));
        ASSERT_TRUE(d.txtGrid->isVisible());
        QTest::keyClicks(d.txtGrid, QString::fromLatin1(typed).mid(1));
        QTest::keyClick(d.txtGrid, Qt::Key_Return);
        EXPECT_EQ(d.Fg->textMatrix(row, 2), typed);
    }
    d.cmdShow2->click();
    EXPECT_EQ(listed(d.lvwPrd), "6,4");
}

TEST_F(SearchDialogTest, TheTreeSelectsTheProductFoundByKeyboard)
{
    mst().execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName) values (1, 1, 'Tablets')");
    mst().execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName) values (10, 1, 1, 'Pain')");
    product(1, "PARACETAMOL", "A1", 1, 10);
    product(2, "ASPIRIN", "A2", 1, 10);
    FrmProductMaster w;
    w.show();
    setModalRunner([](QWidget* dlg) {
        ASSERT_TRUE(qobject_cast<frmSrchPrdAll*>(dlg));
        showActive(dlg);
        typeEnter("asp");
        // The list has the focus after the name box: Enter on its row hands it back.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(dlg->isVisible());
    });
    w.cmdSearch->click();
    EXPECT_EQ(ctx().gPrdId, 2);
    const int n = w.TView1->selectedNode();
    ASSERT_GE(n, 0);
    EXPECT_EQ(w.TView1->text(n), "ASPIRIN");
}

// The Show buttons carry no letter: Enter from the part lists reaches the
// first and presses it; Cancel is "&Cancel".
TEST_F(SearchDialogTest, EnterReachesShowAndPressesIt)
{
    fill();
    mst().execute("Update PrdCaption set Cap1 = 'Brand' where NewId = 1");
    mst().execute("Insert into PrdMst1 (PrdId1, NewId, PrdName1) values (7, 1, 'CIPLA')");
    mst().execute("Update PrdMst set PrdId1 = 7 where PrdId = 1");
    frmSrchPrdAll d;
    showActive(&d);
    EXPECT_EQ(d.cmdCancel->text(), "&Cancel");
    EXPECT_EQ(d.cmdShow1->text(), "Show");
    EXPECT_EQ(d.cmdShow2->text(), "Show");
    d.cmbPrd[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.cmbPrd[0]->hasFocus() || d.cmbPrd[0]->isAncestorOf(QApplication::focusWidget())
                                             || d.cmbPrd[0]->view()->isVisible(); }));
    d.cmbPrd[0]->setEditText("cipla");
    // Enter leaves the first part list (its value found) and walks the other four to Show.
    for (int k = 0; k < 5 && QApplication::focusWidget() != d.cmdShow1; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(QApplication::focusWidget(), d.cmdShow1);
    QTest::keyClick(d.cmdShow1, Qt::Key_Return);
    EXPECT_EQ(listed(d.lvwPrd), "1");
}

} // namespace
} // namespace vv::test
