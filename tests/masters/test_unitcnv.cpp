// Unit conversions of a product and of a whole sub group: the factor rule,
// the pair and reverse-pair rules, the one-unit product, the sub-group run
// in one transaction, and both windows driven from the product master by
// keyboard.

#include "committed_probe.h"
#include "common/context.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/FrmUnitCnv.h"
#include "masters/products/FrmUnitCnvSubGrpNew.h"
#include "masters/products/modalrun.h"
#include "services/masters/products/unitconversions.h"
#include "platform/ui/checktree.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

constexpr int kNos = 1;  // shipped with every company
constexpr int kBox = 2;
constexpr int kStrip = 3;
constexpr int kTablet = 4;
constexpr int kSub = 10;     // sub group "Pain" of main group "Tablets"
constexpr int kOther = 11;   // sub group "Fever"

class UnitCnvTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        mst().execute("insert into UnitMst (UnitId, UnitName, UnitSName) values (2, 'Box', 'Bx'), (3, 'Strip', 'Str'), "
                      "(4, 'Tablet', 'Tab')");
        mst().execute("insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (1, 1, 'Tablets', '01')");
        mst().execute("insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values "
                      "(10, 1, 1, 'Pain', '0101'), (11, 1, 1, 'Fever', '0102')");
    }
    void TearDown() override
    {
        setModalRunner({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    void product(int id, int sub, const char* name, int u1, int u2 = 0, int u3 = 0, int company = 1)
    {
        mst().execute("insert into PrdMst (PrdId, NewId, PrdName, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3) "
                      "values (?, ?, ?, ?, ?, ?, ?)",
                      {id, company, name, sub, u1, u2, u3});
    }
    void conversion(int prd, int from, int to, double factor, int company = 1)
    {
        mst().execute("insert into UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) "
                      "values ((select coalesce(max(UnitCnvId), 0) + 1 from UnitCnv), ?, ?, ?, ?, ?)",
                      {company, prd, from, to, factor});
    }
    QStringList conversions()
    {
        return dumpRows(mst(), "select NewId, PrdId, FrUnitId, ToUnitId, Factor from UnitCnv order by PrdId, UnitCnvId");
    }
    QStringList productUnitsOf()
    {
        return dumpRows(mst(), "select PrdId, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst order by PrdId");
    }
    QStringList everything() { return conversions() + productUnitsOf(); }

    static QStringList listed(const FrmUnitCnv& w)
    {
        QStringList out;
        for (int i = 0; i < w.LstDef->count(); ++i)
            out << w.LstDef->item(i)->text();
        return out;
    }
    static QStringList entries(const QComboBox* c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i) + "=" + c->itemData(i).toString();
        return out;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static void closeLists()
    {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        settle();
    }
    static void choose(QComboBox* c, int unitId)
    {
        c->setCurrentIndex(c->findData(unitId));
        ASSERT_GE(c->currentIndex(), 0) << unitId;
    }
    // The window opened for a product, with the keyboard, as the clerk finds it.
    static void showActiveFor(FrmUnitCnv& w, int prdId)
    {
        w.lngPrdIdPub = prdId;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

// ---------------------------------------------------------------- factors

TEST(UnitCnvFactors, OnlyAWholeNumberAboveZeroIsAFactor)
{
    struct Case {
        const char* text;
        double value;  // 0: refused
    } cases[] = {
        {"10", 10},  {" 12.5 ", 12.5}, {".5", 0.5}, {"5.", 5},  {"0010", 10},
        {"0", 0},    {"", 0},          {"   ", 0}, {"/5", 0},  {"1/4", 0},
        {".", 0},    {"0.00", 0},      {"1.2.3", 0}, {"-1", 0}, {"1e3", 0}, {"1 0", 0},
    };
    for (const Case& c : cases) {
        const auto f = factorOf(c.text);
        EXPECT_EQ(f.has_value(), c.value != 0) << '"' << c.text << '"';
        if (f && c.value != 0) {
            EXPECT_DOUBLE_EQ(*f, c.value) << c.text;
        }
    }
}

// ---------------------------------------------------------------- one product

TEST_F(UnitCnvTest, ConversionChecksComeInTheirOrder)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip);
    conversion(100, kBox, kStrip, 10);
    struct Case {
        int from, to;
        const char* factor;
        CnvFault fault;
    } cases[] = {
        {0, 0, "", CnvFault::NoFromUnit},          {kBox, 0, "", CnvFault::NoToUnit},
        {kBox, kBox, "0", CnvFault::NoFactor},     {kBox, kBox, "1/4", CnvFault::NoFactor},
        {kBox, kBox, "2", CnvFault::SameUnit},     {kStrip, kBox, "2", CnvFault::ReverseDefined},
        {kBox, kStrip, "12", CnvFault::None},      {kStrip, kTablet, "10", CnvFault::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkConversion(mst(), 1, 100, {c.from, c.to, c.factor}), c.fault) << c.from << ">" << c.to << " " << c.factor;
    // Another company's reverse row does not count.
    EXPECT_EQ(checkConversion(mst(), 2, 100, {kStrip, kBox, "2"}), CnvFault::None);
    // The save checks again inside its transaction.
    EXPECT_THROW(saveConversion(mst(), 1, 100, {kStrip, kBox, "2"}), db::Error);
    EXPECT_EQ(conversions(), QStringList{"1|100|2|3|10"});
}

TEST_F(UnitCnvTest, BoxToStripSavedTwiceLeavesOneRowAndTheReverseIsRefused)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip);
    FrmUnitCnv w;
    w.lngPrdIdPub = 100;
    w.show();
    EXPECT_EQ(w.cboProduct->currentText(), "PARACETAMOL");
    EXPECT_EQ(entries(w.CboUnit1), (QStringList{"Box=2", "Strip=3"}));
    EXPECT_EQ(entries(w.CboUnit2), (QStringList{"Box=2", "Strip=3"}));
    EXPECT_EQ(w.CboUnit1->currentText(), "Box");
    EXPECT_EQ(w.CboUnit2->currentText(), "Strip");

    CommittedProbe::Handle probe(mst());
    w.TxtFactor->setText("10");
    scripted().expect("Definition Saved.", ui::vbOK, "Message");
    w.CmdSave->click();
    EXPECT_EQ(listed(w), QStringList{"Box = 10 X Strip"});
    w.TxtFactor->setText("12");
    scripted().expect("Definition Saved.", ui::vbOK, "Message");
    w.CmdSave->click();
    EXPECT_EQ(conversions(), QStringList{"1|100|2|3|12"});
    EXPECT_EQ(listed(w), QStringList{"Box = 12 X Strip"});

    choose(w.CboUnit1, kStrip);
    choose(w.CboUnit2, kBox);
    w.TxtFactor->setText("0.1");
    scripted().expect("Unt conversion already defined.", ui::vbOK, "Message");
    w.CmdSave->click();
    EXPECT_EQ(conversions(), QStringList{"1|100|2|3|12"});
    EXPECT_TRUE(probe.shownInTransaction().empty());
}

TEST_F(UnitCnvTest, FactorsReadOnlyInPartAreRefusedWithTheFocusOnTheFactor)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip);
    FrmUnitCnv w;
    ASSERT_NO_FATAL_FAILURE(showActiveFor(w, 100));
    for (const char* text : {"0", "", "/5", "1/4", "."}) {
        closeLists();
        // Set while the focus is elsewhere: leaving the box would hold it to the number rule first.
        w.TxtFactor->clear();
        w.CboUnit1->setFocus();
        w.TxtFactor->setText(QString::fromLatin1(text));
        scripted().expect("Enter factor value.", ui::vbOK, "Validation Message");
        w.CmdSave->click();
        settle();
        EXPECT_EQ(QApplication::focusWidget(), w.TxtFactor) << text;
    }
    EXPECT_TRUE(conversions().isEmpty());
}

// The factor by its keys: what the number rule refuses is refused when the
// box is left, naming the factor, and never saved; a factor taken is saved
// and listed as it shows, six decimals at most.
TEST_F(UnitCnvTest, AFactorTheRuleRefusesIsRefusedAtItsBoxAndNeverSaved)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip);
    FrmUnitCnv w;
    ASSERT_NO_FATAL_FAILURE(showActiveFor(w, 100));
    scripted().setLenient(true);
    auto type = [&](const char* text) {
        closeLists();
        w.activateWindow();
        w.TxtFactor->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtFactor->hasFocus(); }, 2000));
        w.TxtFactor->selectAll();
        QTest::keyClicks(w.TxtFactor, QString::fromLatin1(text));
        QTest::keyClick(w.TxtFactor, Qt::Key_Return);
        settle();
        closeLists();
    };
    const struct {
        const char* typed;
        const char* left;    // the refusal when the box is left
        const char* saved;   // the refusal at Save
    } refused[] = {
        {"1.2.3", "Factor should be a number.", "Enter factor value."},
        {"5/2", "Factor should be a number.", "Enter factor value."},
        {"1234567890", "Factor is too large.", "Factor is too large."},
        {"12345678901234567890", "Factor is too large.", "Factor is too large."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        const size_t from = scripted().shown().size();
        type(c.typed);
        ASSERT_GT(scripted().shown().size(), from);
        EXPECT_EQ(scripted().shown()[from].text, c.left);
        EXPECT_TRUE(QTest::qWaitFor([&] { return w.TxtFactor->hasFocus(); }, 2000));
        EXPECT_EQ(w.TxtFactor->text(), c.typed);
        const size_t atSave = scripted().shown().size();
        w.CmdSave->click();
        settle();
        ASSERT_GT(scripted().shown().size(), atSave);
        EXPECT_EQ(scripted().shown()[atSave].text, c.saved);
    }
    EXPECT_TRUE(conversions().isEmpty());

    const struct {
        const char* typed;
        const char* shown;
        const char* stored;  // "" where refused as 0 is
    } taken[] = {
        {"0.125", "0.125", "1|100|2|3|0.125"},
        {"2.1234565", "2.123457", "1|100|2|3|2.123457"},
        {"0.0000001", "0.000000", ""},
    };
    for (const auto& c : taken) {
        SCOPED_TRACE(c.typed);
        type(c.typed);
        EXPECT_EQ(w.TxtFactor->text(), c.shown);
        const size_t atSave = scripted().shown().size();
        w.CmdSave->click();
        settle();
        ASSERT_GT(scripted().shown().size(), atSave);
        if (*c.stored) {
            EXPECT_EQ(scripted().shown()[atSave].text, "Definition Saved.");
            EXPECT_EQ(conversions(), QStringList{c.stored});
        } else {
            EXPECT_EQ(scripted().shown()[atSave].text, "Enter factor value.");
        }
    }
    EXPECT_EQ(conversions(), QStringList{"1|100|2|3|2.123457"});
    EXPECT_EQ(listed(w), QStringList{"Box = 2.123457 X Strip"});
}

TEST_F(UnitCnvTest, AOneUnitProductOffersItsUnitOnBothSidesAndNeverSaves)
{
    product(100, kSub, "PARACETAMOL", kBox);
    product(101, kSub, "NO UNITS", 0);
    {
        FrmUnitCnv w;
        w.lngPrdIdPub = 100;
        w.show();
        EXPECT_EQ(entries(w.CboUnit1), QStringList{"Box=2"});
        EXPECT_EQ(w.CboUnit1->currentText(), "Box");
        EXPECT_EQ(w.CboUnit2->currentText(), "Box");
        w.TxtFactor->setText("10");
        scripted().expect("Covnersion Definition can not have same unit on both side.", ui::vbOK, "Validation Message");
        w.CmdSave->click();
    }
    FrmUnitCnv w;
    w.lngPrdIdPub = 101;
    w.show();
    EXPECT_EQ(w.CboUnit1->count(), 0);
    w.TxtFactor->setText("10");
    scripted().expect("Select Unit.", ui::vbOK, "Validation Messgae");
    w.CmdSave->click();
    EXPECT_TRUE(conversions().isEmpty());
}

TEST_F(UnitCnvTest, ALineChosenByArrowKeyIsShownAndDeletedOnlyAfterYes)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip, kTablet);
    conversion(100, kBox, kStrip, 10);
    conversion(100, kStrip, kTablet, 2.5);
    conversion(200, kBox, kStrip, 5);  // another product's
    FrmUnitCnv w;
    w.lngPrdIdPub = 100;
    w.show();
    EXPECT_EQ(listed(w), (QStringList{"Box = 10 X Strip", "Strip = 2.5 X Tablet"}));

    w.CmdDelete->click();  // nothing chosen: nothing happens
    closeLists();
    w.LstDef->setFocus();
    QTest::keyClick(w.LstDef, Qt::Key_End);
    EXPECT_EQ(w.CboUnit1->currentText(), "Strip");
    EXPECT_EQ(w.CboUnit2->currentText(), "Tablet");
    EXPECT_EQ(w.TxtFactor->text(), "2.5");

    scripted().expect("Are you sure to delete this conversion?", ui::vbNo, "Message");
    w.CmdDelete->click();
    EXPECT_EQ(conversions().size(), 3);
    scripted().expect("Are you sure to delete this conversion?", ui::vbYes, "Message");
    w.CmdDelete->click();
    EXPECT_EQ(listed(w), QStringList{"Box = 10 X Strip"});
    EXPECT_EQ(conversions(), (QStringList{"1|100|2|3|10", "1|200|2|3|5"}));
}

TEST_F(UnitCnvTest, LeavingTheProductLooksItUpAgainByName)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip);
    FrmUnitCnv w;
    ASSERT_NO_FATAL_FAILURE(showActiveFor(w, 100));
    closeLists();
    EXPECT_TRUE(w.cboProduct->lineEdit()->isReadOnly());

    // Found: the unit combos start again from their first and second entries.
    w.cboProduct->setFocus();
    choose(w.CboUnit2, kBox);
    w.TxtFactor->setFocus();
    settle();
    EXPECT_EQ(w.CboUnit2->currentText(), "Strip");
    EXPECT_EQ(QApplication::focusWidget(), w.TxtFactor);

    // Renamed meanwhile: the focus stays; only Close lets it go.
    mst().execute("update PrdMst set PrdName = 'CROCIN' where PrdId = 100");
    w.cboProduct->setFocus();
    settle();
    scripted().expect("product not found in the master.", ui::vbOK, "Validation Message");
    w.TxtFactor->setFocus();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.cboProduct);
    w.CmdClose->setFocus();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), w.CmdClose);
}

// The product box drops its list as the clerk enters it, as the unit boxes
// do. It holds only its text: entering it then drops nothing and the keys
// typed next still move the clerk on.
TEST_F(UnitCnvTest, TheProductBoxDropsItsListOnEntryAndEmptyKeepsTheKeyboard)
{
    product(100, kSub, "PARACETAMOL", kBox, kStrip);
    FrmUnitCnv w;
    ASSERT_NO_FATAL_FAILURE(showActiveFor(w, 100));
    auto droppedFor = [](QComboBox* c) {
        return QTest::qWaitFor([c] { return c->view()->isVisible(); });
    };
    closeLists();
    ASSERT_EQ(QApplication::focusWidget(), w.CboUnit1);

    // Back into the product box: nothing to drop, the keyboard stays with the window.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), w.cboProduct);
    EXPECT_EQ(w.cboProduct->count(), 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(droppedFor(w.CboUnit1));
    EXPECT_EQ(w.cboProduct->currentText(), "PARACETAMOL");
    closeLists();

    // The box's list drops on entry like the unit boxes' (here holding its name).
    w.cboProduct->addItem(QStringLiteral("PARACETAMOL"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(droppedFor(w.cboProduct));
    closeLists();
    EXPECT_EQ(QApplication::focusWidget(), w.cboProduct);
}

// ---------------------------------------------------------------- a sub group

class SubGroupCnvTest : public UnitCnvTest {
protected:
    // Pain: 100 without conversions, 101 with one of its own, 102 with a
    // third unit; Fever and another company keep theirs.
    void fill()
    {
        product(100, kSub, "ASPIRIN", kNos);
        product(101, kSub, "PARACETAMOL", kBox, kTablet);
        product(102, kSub, "DISPRIN", kBox, kStrip, kNos);
        product(103, kOther, "CROCIN", kBox, kStrip);
        product(104, kSub, "ELSEWHERE", kBox, kStrip, 0, 2);
        conversion(101, kBox, kTablet, 100);
        conversion(102, kBox, kStrip, 10);
        conversion(102, kStrip, kNos, 3);
        conversion(103, kBox, kStrip, 10);
        conversion(104, kBox, kStrip, 10, 2);
    }
    SubGroupCnv input(bool all, const char* factor1, const char* factor2)
    {
        SubGroupCnv in;
        in.subGroupId = kSub;
        in.base = kBox;
        in.second = kStrip;
        in.third = kTablet;
        in.factor1 = QString::fromLatin1(factor1);
        in.factor2 = QString::fromLatin1(factor2);
        in.all = all;
        return in;
    }
};

TEST_F(SubGroupCnvTest, OnlyProductsWithoutConversionsChangeAndASecondRunChangesNothing)
{
    fill();
    const QStringList before = everything();
    EXPECT_EQ(applyToSubGroup(mst(), 1, input(false, "10", "")).changed, 1);
    EXPECT_EQ(conversions(), (QStringList{"1|100|2|3|10", "1|101|2|4|100", "1|102|2|3|10", "1|102|3|1|3",
                                          "1|103|2|3|10", "2|104|2|3|10"}));
    EXPECT_EQ(productUnitsOf().first(), "100|2|3|0");
    const QStringList once = everything();
    EXPECT_NE(once, before);

    const ApplyOutcome again = applyToSubGroup(mst(), 1, input(false, "12", "5"));
    EXPECT_EQ(again.products, 3);
    EXPECT_EQ(again.changed, 0);
    EXPECT_EQ(everything(), once);

    // An incomplete first pair leaves every product alone, even one without conversions.
    mst().execute("delete from UnitCnv where PrdId = 100");
    const QStringList cleared = everything();
    EXPECT_EQ(applyToSubGroup(mst(), 1, input(false, " ", "5")).changed, 0);
    EXPECT_EQ(everything(), cleared);
    // Both pairs complete: the second pair follows the first.
    applyToSubGroup(mst(), 1, input(false, "10", "5"));
    EXPECT_EQ(dumpRows(mst(), "select FrUnitId, ToUnitId, Factor from UnitCnv where PrdId = 100 order by UnitCnvId"),
              (QStringList{"2|3|10", "3|4|5"}));
    EXPECT_EQ(productUnitsOf().first(), "100|2|3|4");
}

TEST_F(SubGroupCnvTest, ApplyToAllReplacesEveryConversionOfTheSubGroup)
{
    fill();
    // The first pair only: exactly one conversion each, the third unit as it was.
    applyToSubGroup(mst(), 1, input(true, "12", ""));
    EXPECT_EQ(conversions(), (QStringList{"1|100|2|3|12", "1|101|2|3|12", "1|102|2|3|12", "1|103|2|3|10",
                                          "2|104|2|3|10"}));
    EXPECT_EQ(productUnitsOf(), (QStringList{"100|2|3|0", "101|2|3|0", "102|2|3|1", "103|2|3|0", "104|2|3|0"}));

    // Neither pair: every product of the sub group loses its conversions, no unit changes.
    const QStringList units = productUnitsOf();
    EXPECT_EQ(applyToSubGroup(mst(), 1, input(true, "", "")).products, 3);
    EXPECT_EQ(conversions(), (QStringList{"1|103|2|3|10", "2|104|2|3|10"}));
    EXPECT_EQ(productUnitsOf(), units);
}

TEST_F(SubGroupCnvTest, FaultyPairsAreRefusedBeforeAnyWrite)
{
    fill();
    struct Case {
        int base, second, third;
        const char *factor1, *factor2;
        ApplyFault fault;
    } cases[] = {
        {kBox, kStrip, kTablet, "0", "", ApplyFault::Factor1},
        {kBox, kStrip, kTablet, "/5", "", ApplyFault::Factor1},
        {kBox, kBox, kTablet, "10", "", ApplyFault::SameUnit1},
        {kBox, kStrip, kTablet, "10", "1/4", ApplyFault::Factor2},
        {kBox, kStrip, kStrip, "10", "5", ApplyFault::SameUnit2},
        {kBox, kStrip, kBox, "10", "5", ApplyFault::ThirdIsBase},
        {kBox, kStrip, kBox, "", "5", ApplyFault::ThirdIsBase},
        {kBox, 0, kTablet, "0", "0", ApplyFault::None},  // both pairs incomplete: nothing to refuse
        {kBox, kStrip, kTablet, "10", "5", ApplyFault::None},
    };
    const QStringList before = everything();
    for (const Case& c : cases) {
        SubGroupCnv in = input(true, c.factor1, c.factor2);
        in.base = c.base;
        in.second = c.second;
        in.third = c.third;
        EXPECT_EQ(checkApply(in), c.fault) << c.factor1 << " " << c.factor2;
        if (c.fault != ApplyFault::None) {
            EXPECT_THROW(applyToSubGroup(mst(), 1, in), db::Error);
        }
    }
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(applyFaultText(ApplyFault::Factor2), "Enter factor value.");
    EXPECT_EQ(applyFaultText(ApplyFault::SameUnit1), "Covnersion Definition can not have same unit on both side.");
    EXPECT_EQ(applyFaultText(ApplyFault::ThirdIsBase), "Unt conversion already defined.");
}

// A factor the number rule refuses is refused at Apply, naming the factor,
// before anything is written.
TEST_F(SubGroupCnvTest, AFactorTheRuleRefusesIsRefusedBeforeAnyWrite)
{
    fill();
    const QStringList before = everything();
    FrmUnitCnvSubGrpNew w;
    w.intId = kSub;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    closeLists();
    choose(w.CboUnit, kBox);
    choose(w.CboUnit2, kStrip);
    scripted().setLenient(true);
    for (QLineEdit* box : {w.txtFactor1, w.txtFactor2}) {
        w.txtFactor1->setText("10");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "1234567890");
        const size_t from = scripted().shown().size();
        w.CmdSave->click();
        settle();
        ASSERT_GT(scripted().shown().size(), from);
        EXPECT_EQ(scripted().shown()[from].text, "Factor is too large.");
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(SubGroupCnvTest, AFailureMidRunKeepsTheProductsBeforeItAndLeavesItsOwnWhole)
{
    fill();
    // The last product's unit update fails, after the earlier ones were written.
    mst().execute("create trigger fail_102 before update on PrdMst when old.PrdId = 102 "
                  "begin select raise(abort, 'disk full'); end");
    const char* const pairs = "select PrdId, FrUnitId, ToUnitId, Factor from UnitCnv where NewId = 1 "
                              "order by PrdId, FrUnitId";
    // 100 and 101 have both pairs and all three units; 102 keeps its own
    // conversions, its deleted ones included, and its units.
    const QStringList pairsAfter{"100|2|3|10", "100|3|4|5", "101|2|3|10", "101|3|4|5",
                                 "102|2|3|10", "102|3|1|3", "103|2|3|10"};
    const QStringList unitsAfter{"100|2|3|4", "101|2|3|4", "102|2|3|1", "103|2|3|0", "104|2|3|0"};
    EXPECT_THROW(applyToSubGroup(mst(), 1, input(true, "10", "5")), db::Error);
    EXPECT_EQ(dumpRows(mst(), pairs), pairsAfter);
    EXPECT_EQ(productUnitsOf(), unitsAfter);
    EXPECT_FALSE(mst().inTransaction());

    // The window reports it after the failing product is undone.
    FrmUnitCnvSubGrpNew w;
    w.intId = kSub;
    w.show();
    choose(w.CboUnit, kBox);
    choose(w.CboUnit2, kStrip);
    choose(w.CboUnit3, kTablet);
    w.txtFactor1->setText("10");
    w.txtFactor2->setText("5");
    scripted().expect("It will replace all Units in Master.");
    w.optAll->setChecked(true);
    CommittedProbe::Handle probe(mst());
    scripted().expect("(Saving) ", ui::vbOK, "Information Message");
    w.CmdSave->click();
    EXPECT_TRUE(probe.shownInTransaction().empty());
    EXPECT_EQ(dumpRows(mst(), pairs), pairsAfter);
    EXPECT_EQ(productUnitsOf(), unitsAfter);
}

TEST_F(SubGroupCnvTest, ASubGroupWithoutProductsStillSaysSaved)
{
    FrmUnitCnvSubGrpNew w;
    w.intId = kOther;
    w.show();
    EXPECT_EQ(w.lblSubGroup->text(), "Fever");
    EXPECT_EQ(entries(w.CboUnit), (QStringList{"Numbers=1", "Box=2", "Strip=3", "Tablet=4"}));
    for (QComboBox* c : {w.CboUnit, w.CboUnit2, w.CboUnit3})
        EXPECT_EQ(c->currentIndex(), -1);
    EXPECT_TRUE(w.optSelected->isChecked());
    EXPECT_TRUE(w.pb->isHidden());
    choose(w.CboUnit, kBox);
    choose(w.CboUnit2, kStrip);
    w.txtFactor1->setText("10");
    scripted().expect("Definition Saved.", ui::vbOK, "Message");
    w.CmdSave->click();
    EXPECT_TRUE(conversions().isEmpty());
}

// ---------------------------------------------------------------- from the product master, by keyboard

class FromTreeTest : public SubGroupCnvTest {
protected:
    // Puts the tree's keyboard on the node with that text.
    static void goTo(FrmProductMaster& m, const QString& text)
    {
        auto selected = [&m] {
            const int n = m.TView1->selectedNode();
            return n < 0 ? QString() : m.TView1->text(n);
        };
        QTest::keyClick(m.TView1, Qt::Key_Home);
        for (int i = 0; i < 30 && selected() != text; ++i) {
            QTest::keyClick(m.TView1, Qt::Key_Right);
            if (selected() != text)
                QTest::keyClick(m.TView1, Qt::Key_Down);
        }
        ASSERT_EQ(selected(), text);
    }
    static void showActive(QWidget* dlg)
    {
        dlg->setWindowModality(Qt::ApplicationModal);
        dlg->show();
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        QTest::qWait(50);
    }
    // Presses a key on whatever has the focus and lets a closing list close.
    static void key(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mod);  // a list that is down has the focus
        QTest::qWait(30);
        settle();
    }
    static void type(const char* text)
    {
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        settle();
    }
    // The control with the focus: a combo box also while its list is down.
    static QWidget* focused()
    {
        QWidget* f = QApplication::focusWidget();
        for (QWidget* p = f; p; p = p->parentWidget())
            if (auto* combo = qobject_cast<QComboBox*>(p))
                return combo;
        return f;
    }
    // Waits for the focus; a unit list drops down as it comes.
    static void waitFocus(QWidget* w)
    {
        (void)QTest::qWaitFor([w] { return focused() == w; }, 2000);
        if (qobject_cast<QComboBox*>(w))
            (void)QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 500);
    }
    // Alt + the key until the button was pressed: a caption letter that two
    // buttons share only moves the focus between them, and Space then presses it.
    static void mnemonic(QPushButton* b, Qt::Key k, const std::function<bool()>& done)
    {
        for (int i = 0; i < 4 && !done(); ++i) {
            closeLists();
            QTest::keyClick(QApplication::focusWidget(), k, Qt::AltModifier);
            (void)QTest::qWaitFor(done, 300);  // a button of its own letter is pressed after a short animation
            if (!done() && QApplication::focusWidget() == b)
                QTest::keyClick(b, Qt::Key_Space);
        }
        ASSERT_TRUE(done());
    }
};

TEST_F(FromTreeTest, AProductsConversionIsKeptByKeyboardAlone)
{
    fill();
    FrmProductMaster m;
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.TView1->setFocus();
    goTo(m, "ASPIRIN");
    mst().execute("update PrdMst set PrdUnit1Id = 2, PrdUnit1Id2 = 3 where PrdId = 100");

    bool opened = false;
    setModalRunner([&](QWidget* dlg) {
        opened = true;
        auto* w = qobject_cast<FrmUnitCnv*>(dlg);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->lngPrdIdPub, 100);
        showActive(w);
        waitFocus(w->CboUnit1);
        ASSERT_EQ(focused(), w->CboUnit1);
        key(Qt::Key_Return);  // Box, as offered
        waitFocus(w->TxtFactor);
        ASSERT_EQ(focused(), w->TxtFactor);
        type("1x0");  // a letter is not taken
        EXPECT_EQ(w->TxtFactor->text(), "10");
        key(Qt::Key_Return);
        waitFocus(w->CboUnit2);
        ASSERT_EQ(focused(), w->CboUnit2);
        key(Qt::Key_Return);  // Strip, as offered
        waitFocus(w->CmdSave);
        ASSERT_EQ(focused(), w->CmdSave);
        scripted().expect("Definition Saved.", ui::vbOK, "Message");
        key(Qt::Key_Return);
        EXPECT_EQ(listed(*w), QStringList{"Box = 10 X Strip"});
        // C&lose: the window goes, and is deleted with its closing.
        mnemonic(w->CmdClose, Qt::Key_L, [shown = QPointer<FrmUnitCnv>(w)] { return !shown || !shown->isVisible(); });
    });
    mnemonic(m.CmdUnitCnv, Qt::Key_U, [&] { return opened; });
    EXPECT_EQ(dumpRows(mst(), "select FrUnitId, ToUnitId, Factor from UnitCnv where PrdId = 100"), QStringList{"2|3|10"});
}

TEST_F(FromTreeTest, ASubGroupIsGivenItsUnitsByKeyboardAlone)
{
    fill();
    FrmProductMaster m;
    m.show();
    m.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.TView1->setFocus();
    goTo(m, "Pain");

    bool opened = false;
    setModalRunner([&](QWidget* dlg) {
        opened = true;
        auto* w = qobject_cast<FrmUnitCnvSubGrpNew*>(dlg);
        ASSERT_NE(w, nullptr);
        showActive(w);
        EXPECT_EQ(w->lblSubGroup->text(), "Pain");
        waitFocus(w->CboUnit);
        ASSERT_EQ(focused(), w->CboUnit);
        // Its list is down: the first letter picks the unit, Enter takes it and moves on.
        type("B");
        key(Qt::Key_Return);
        EXPECT_EQ(w->CboUnit->currentText(), "Box");
        waitFocus(w->txtFactor1);
        type("10");
        key(Qt::Key_Return);
        waitFocus(w->CboUnit2);
        type("S");
        key(Qt::Key_Return);
        EXPECT_EQ(w->CboUnit2->currentText(), "Strip");
        waitFocus(w->txtFactor2);
        type("5");
        key(Qt::Key_Return);
        waitFocus(w->CboUnit3);
        type("T");
        key(Qt::Key_Return);
        EXPECT_EQ(w->CboUnit3->currentText(), "Tablet");
        closeLists();
        scripted().expect("It will replace all Units in Master.", ui::vbOK);
        key(Qt::Key_P, Qt::AltModifier);
        (void)QTest::qWaitFor([] { return !scripted().pending(); }, 2000);
        EXPECT_TRUE(w->optAll->isChecked());
        scripted().expect("Definition Saved.", ui::vbOK, "Message");
        key(Qt::Key_A, Qt::AltModifier);
        (void)QTest::qWaitFor([] { return !scripted().pending(); }, 2000);
        EXPECT_TRUE(w->pb->isVisible());
        EXPECT_EQ(w->pb->value(), w->pb->maximum());
        // "C&lose" shares its letter with "App&ly to having no Unit conversion":
        // the window goes, and is deleted with its closing.
        EXPECT_EQ(w->CmdClose->text(), "C&lose");
        mnemonic(w->CmdClose, Qt::Key_L, [shown = QPointer<QWidget>(w)] { return !shown || !shown->isVisible(); });
    });
    mnemonic(m.CmdUnitCnv, Qt::Key_U, [&] { return opened; });  // shared with "Edit S&ub"
    EXPECT_EQ(conversions(), (QStringList{"1|100|2|3|10", "1|100|3|4|5", "1|101|2|3|10", "1|101|3|4|5",
                                          "1|102|2|3|10", "1|102|3|4|5", "1|103|2|3|10", "2|104|2|3|10"}));
    EXPECT_EQ(productUnitsOf(), (QStringList{"100|2|3|4", "101|2|3|4", "102|2|3|4", "103|2|3|0", "104|2|3|0"}));
}

} // namespace
} // namespace vv::test
