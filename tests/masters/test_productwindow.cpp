// The product entry window driven from the product tree by keyboard: parts
// compose the name, a save opens the product's unit conversions and leaves
// the window ready for the next product; an edit keeps its code.

#include "app/windowregistry.h"
#include "common/context.h"
#include "masters/products/FrmProductAddMaster.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/modalrun.h"
#include "platform/ui/checktree.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <map>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

using namespace vv::masters::products;

namespace {

class ProductWindowTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("Insert into PrdGrpMn (PrdGrpMnId, NewId, PrdGrpMnName, PrdGrpMnCode) values (1, 1, 'TABS', '01')");
        m.execute("Insert into PrdGrpMst (PrdGrpId, NewId, PrdGrpMnId, PrdGrpName, PrdGrpCode) values "
                  "(1, 1, 1, 'PAIN', '0101'), (2, 1, 1, 'FEVER', '0102')");
        m.execute("Insert into UnitMst (UnitId, UnitName, UnitSName) values (101, 'BOX', 'BX'), (102, 'STRIP', 'ST')");
        m.execute("Delete from PrdCaption");
        m.execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, PrdType, PrdNoCtrl) values "
                  "(1, 1, 'CROCIN', '0101001', 1, 101, '3', '0')");
        // Codes locked and generated with three digits.
        ctx().gCnSys->execute("Update NewMst set NewRes1 = '100000000001' where NewId = 1");
        // The conversion window that follows each save: a stand-in noting the product.
        m_replaced = app::WindowRegistry::instance().add(QStringLiteral("FrmUnitCnv"), [this](QWidget*) {
            auto* w = new QWidget;
            w->setObjectName(QStringLiteral("FrmUnitCnv"));
            return w;
        });
    }
    void TearDown() override
    {
        setModalRunner({});
        if (m_replaced)
            app::WindowRegistry::instance().add(QStringLiteral("FrmUnitCnv"), m_replaced);
        else
            app::WindowRegistry::instance().remove(QStringLiteral("FrmUnitCnv"));
        OpenCompanyTest::TearDown();
    }

    static void settle()
    {
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    static void enter(QWidget* w)
    {
        QTest::keyClick(w, Qt::Key_Return);
        settle();
    }
    // Types into a combo as the clerk does: into its dropped list when it is down.
    static QWidget* keysTarget(QComboBox* c) { return c->view()->isVisible() ? c->view() : static_cast<QWidget*>(c); }
    static void typeInto(QComboBox* c, const char* text)
    {
        EXPECT_TRUE(c->hasFocus()) << c->objectName().toStdString();
        QTest::keyClicks(keysTarget(c), QString::fromUtf8(text));
        enter(keysTarget(c));
    }
    // Puts the keyboard on the node with that key (from the top, expanding as it goes).
    void selectNode(FrmProductMaster& w, const QString& key)
    {
        QTest::keyClick(w.TView1, Qt::Key_Home);
        for (int i = 0; i < 20 && w.selectedKey() != key; ++i) {
            QTest::keyClick(w.TView1, Qt::Key_Right);
            if (w.selectedKey() != key)
                QTest::keyClick(w.TView1, Qt::Key_Down);
        }
        ASSERT_EQ(w.selectedKey(), key);
        settle();
    }
    QStringList rows(const char* sql) { return dumpRows(*ctx().gCnMst, QString::fromUtf8(sql)); }

    // The windows shown modally: the entry window is driven by `drive`, a
    // conversion window notes its product and closes.
    void runWith(std::function<void(FrmProductAddMaster&)> drive)
    {
        setModalRunner([this, drive](QWidget* w) {
            if (auto* dlg = qobject_cast<FrmProductAddMaster*>(w)) {
                // The window deletes itself once closed, maybe while it is driven.
                QPointer<FrmProductAddMaster> alive(dlg);
                dlg->show();
                QApplication::setActiveWindow(dlg);
                settle();
                drive(*dlg);
                if (alive)
                    alive->close();
                return;
            }
            conversions.push_back(w->property("lngPrdIdPub").toInt());
            w->close();
        });
    }

    std::vector<int> conversions;
    app::WindowFactory m_replaced;
};

TEST_F(ProductWindowTest, AddByKeyboardComposesTheNameSavesAndClearsForTheNext)
{
    FrmProductMaster tree;
    tree.show();
    selectNode(tree, "'S1'");
    runWith([&](FrmProductAddMaster& w) {
        EXPECT_EQ(w.windowTitle(), "Add/Edit Product Add Master");
        EXPECT_EQ(w.cboMGroup->currentText(), "TABS");
        EXPECT_EQ(w.CboGroup->currentText(), "PAIN");
        EXPECT_EQ(w.txtCode->text(), "0101002");
        EXPECT_TRUE(w.txtCode->isReadOnly());
        EXPECT_EQ(w.lbl[0]->text(), "Unit");  // no caption row: the design captions
        EXPECT_EQ(w.lbl[2]->text(), "Min Level");

        w.cmbPrd[0]->setFocus();
        settle();
        scripted().expect("Enter Unit of the product.", ui::vbOK, "Validation Message");
        enter(keysTarget(w.cmbPrd[0]));
        EXPECT_EQ(QApplication::focusWidget(), w.cmbPrd[0]) << "an empty part 1 keeps the focus";

        scripted().expect("Unit not found in the master.\nDo you want to add new one?", ui::vbYes);
        typeInto(w.cmbPrd[0], "para");
        EXPECT_EQ(w.cmbPrd[0]->currentText(), "PARA");
        enter(keysTarget(w.cmbPrd[1]));  // part 2 left empty
        scripted().expect("Min Level not found in the master.", ui::vbYes);
        typeInto(w.cmbPrd[2], "500mg");
        scripted().expect("Record not found in the master.", ui::vbNo);
        typeInto(w.cmbPrd[3], "xyz");
        EXPECT_EQ(w.cmbPrd[3]->currentText(), "");
        EXPECT_TRUE(w.cmbPrd[4]->hasFocus()) << "No for part 4 moves on";
        EXPECT_EQ(w.TxtName->text(), "PARA-500mg");

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        settle();
        EXPECT_EQ(conversions, std::vector<int>{2});
        EXPECT_TRUE(tree.blnAddOk);
        // Ready for the next product of the same sub group.
        EXPECT_TRUE(w.adding());
        EXPECT_EQ(w.TxtName->text(), "");
        EXPECT_EQ(w.cmbPrd[0]->currentText(), "");
        EXPECT_EQ(w.txtCode->text(), "0101003");
        EXPECT_EQ(w.CboGroup->currentText(), "PAIN");
        EXPECT_EQ(w.fgSource->rows(), 2);

        // Cancel leaves the empty part 1 without its check.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        settle();
    });
    tree.CmdPAdd->click();
    settle();
    EXPECT_EQ(rows("Select PrdId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, PrdId1, PrdId2, PrdId3, PrdId4 from PrdMst "
                   "where PrdId = 2"),
              QStringList{"2|PARA-500MG|0101002|1|101|1|0|1|0"});
    EXPECT_EQ(rows("Select PrdName1 from PrdMst1"), QStringList{"PARA"});
    EXPECT_EQ(rows("Select PrdName3 from PrdMst3"), QStringList{"500mg"});
    EXPECT_EQ(rows("Select count(*) from PrdMst4"), QStringList{"0"});
    EXPECT_GE(tree.TView1->indexOfKey("'P2'"), 0) << "the tree was rebuilt";
    EXPECT_TRUE(ctx().gRsPrd2.seekCode(u"0101002"));
}

// The reorder quantity, the godown levels and a numeric field's value under
// the bad-input table by their keys: what the number rule refuses is refused
// where it is typed, naming the box or column; the figures taken are saved as
// they show.
TEST_F(ProductWindowTest, ANumberTheRuleRefusesIsRefusedWhereItIsTypedAndFiguresAreSavedAsShown)
{
    ctx().gCnMst->execute("Insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (801, 1, 'Weight', 2)");
    ctx().gCnMst->execute("Insert into GdnMst (GdnId, NewId, LocId, GdnName) values (901, 1, 1, 'MAIN STORE')");
    FrmProductMaster tree;
    tree.show();
    selectNode(tree, "'S1'");
    runWith([&](FrmProductAddMaster& w) {
        const auto activate = [&w] {
            w.activateWindow();
            QTest::qWaitForWindowActive(&w);
        };
        w.cmbPrd[0]->setFocus();
        settle();
        scripted().expect("Unit not found in the master.\nDo you want to add new one?", ui::vbYes);
        typeInto(w.cmbPrd[0], "para");
        scripted().verify();
        scripted().setLenient(true);

        EXPECT_EQ(ui::numberRuleOf(w.TxtRecord)->label, "Reorder Qty");
        ASSERT_NO_FATAL_FAILURE(tryBadNumberBox(w.TxtRecord, activate));

        ui::FlexGrid* g = w.FgGdn;
        g->setFocus();
        g->setCurrentCell(1, 1);
        QTest::keyClick(g, 'm');
        settle();
        w.cmbGdnName->setEditText("main store");
        enter(w.cmbGdnName);
        ASSERT_EQ(g->textMatrix(1, 4), "901");
        EXPECT_EQ(g->numberRule(2).label, "Min Value");
        for (int col : {2, 3})
            ASSERT_NO_FATAL_FAILURE(tryBadCellInputs(*g, w.txtGridGdn, 1, col, false, activate));

        // A numeric field's value: refused in its editor with the column's message, the cell as it was.
        ui::FlexGrid* fg = w.FG;
        int weight = 0;
        for (int r = 1; r < fg->rows(); ++r)
            if (fg->textMatrix(r, 3) == "801")
                weight = r;
        ASSERT_GT(weight, 0);
        const struct {
            const char* typed;
            const char* refusal;
        } values[] = {{"1.2.3", "value should be a number."},
                      {"5/2", "value should be a number."},
                      {"1234567890123456", "value is too large."}};
        for (const auto& v : values) {
            SCOPED_TRACE(v.typed);
            activate();
            fg->setFocus();
            fg->setCurrentCell(weight, 2);
            QTest::keyClicks(fg, QString::fromLatin1(v.typed).left(1));
            ASSERT_TRUE(w.cmbVal->isVisible());
            QTest::keyClicks(w.cmbVal, QString::fromLatin1(v.typed).mid(1));
            EXPECT_EQ(w.cmbVal->currentText(), v.typed);
            const size_t from = scripted().shown().size();
            enter(w.cmbVal);
            EXPECT_TRUE(shownSince(from, v.refusal));
            EXPECT_TRUE(w.cmbVal->isVisible());
            EXPECT_EQ(w.cmbVal->currentText(), v.typed);
            EXPECT_EQ(fg->textMatrix(weight, 2), "");
            QTest::keyClick(w.cmbVal, Qt::Key_Escape);
            settle();
        }

        // The figures kept: rounded halves away from zero, as they show.
        activate();
        fg->setFocus();
        fg->setCurrentCell(weight, 2);
        QTest::keyClicks(fg, "1");
        QTest::keyClicks(w.cmbVal, "2.345");
        enter(w.cmbVal);
        EXPECT_EQ(fg->textMatrix(weight, 2), "12.35");
        w.TxtRecord->setFocus();
        w.TxtRecord->selectAll();
        QTest::keyClicks(w.TxtRecord, "7.125");
        enter(w.TxtRecord);
        EXPECT_EQ(w.TxtRecord->text(), "7.13");
        g->setFocus();
        g->setCurrentCell(1, 2);
        QTest::keyClicks(g, "2");
        QTest::keyClicks(w.txtGridGdn, ".005");
        enter(w.txtGridGdn);
        QTest::keyClicks(g, "9");
        QTest::keyClicks(w.txtGridGdn, ".994");
        enter(w.txtGridGdn);
        EXPECT_EQ(g->textMatrix(1, 2), "2.01");
        EXPECT_EQ(g->textMatrix(1, 3), "9.99");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        settle();
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        settle();
    });
    tree.CmdPAdd->click();
    settle();
    EXPECT_EQ(rows("Select PrdReOrd from PrdMst where PrdId = 2"), QStringList{"7.13"});
    EXPECT_EQ(rows("Select PrdFldId, PrdFldVal from PrdDetFld where PrdId = 2 and PrdFldId = 801"), QStringList{"801|12.35"});
    EXPECT_EQ(rows("Select GdnId, MinLevel, MaxLevel from PrdGdnSet where PrdId = 2"), QStringList{"901|2.01|9.99"});
}

// The code box's lock and the number-control box come from the company's
// options as they stand at each reset (opening, and after each save); without
// the company's row both stay as they are.
TEST_F(ProductWindowTest, TheCompanyOptionsAtEachResetSetTheCodeLockAndNumberControlOrLeaveThem)
{
    struct Case {
        const char* name;
        const char* optionsAtOpen;  // nullptr: the company's row is missing
        bool lockedAtOpen, checkedAtOpen;
        bool tick;                  // the clerk ticks the number control
        const char* optionsAtSave;  // nullptr: the row is missing at the save
        bool lockedAfter, checkedAfter;
        const char* part;
    };
    const Case cases[] = {
        // Locked by the opening itself, never unlocked; the clerk's tick kept.
        {"row missing", nullptr, true, false, true, nullptr, true, true, "para"},
        // The options read again after the save, not those of the opening.
        {"options changed", "000000000001", false, false, false, "110000000001", true, true, "dolo"},
        // A row without options unlocks and clears.
        {"options emptied", "110000000001", true, true, false, "", false, false, "zeta"},
    };
    auto setOptions = [](const char* options) {
        if (options)
            ctx().gCnSys->execute("Update NewMst set NewRes1 = ? where NewId = 1", {QString::fromLatin1(options)});
        else
            ctx().gCnSys->execute("Delete from NewMst where NewId = 1");
    };
    ctx().gCnSys->execute("Create temp table CompanyKept as select * from NewMst where NewId = 1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctx().gCnSys->execute("Delete from NewMst where NewId = 1");
        ctx().gCnSys->execute("Insert into NewMst select * from CompanyKept");
        setOptions(c.optionsAtOpen);
        FrmProductMaster tree;
        tree.show();
        selectNode(tree, "'S1'");
        conversions.clear();
        runWith([&](FrmProductAddMaster& w) {
            EXPECT_TRUE(w.adding());
            EXPECT_EQ(w.txtCode->isReadOnly(), c.lockedAtOpen);
            EXPECT_EQ(w.ChEnbCtrl->isChecked(), c.checkedAtOpen);
            if (c.tick) {
                w.ChEnbCtrl->setFocus();
                settle();
                QTest::keyClick(w.ChEnbCtrl, Qt::Key_Space);
                EXPECT_TRUE(w.ChEnbCtrl->isChecked());
            }
            w.cmbPrd[0]->setFocus();
            settle();
            scripted().expect("Unit not found in the master.\nDo you want to add new one?", ui::vbYes);
            // Typed into its list when it has dropped.
            QTest::keyClicks(keysTarget(w.cmbPrd[0]), QString::fromLatin1(c.part));
            enter(keysTarget(w.cmbPrd[0]));
            setOptions(c.optionsAtSave);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
            settle();
            EXPECT_EQ(conversions.size(), 1u) << "saved";
            EXPECT_TRUE(w.adding());
            EXPECT_EQ(w.txtCode->isReadOnly(), c.lockedAfter);
            EXPECT_EQ(w.ChEnbCtrl->isChecked(), c.checkedAfter);
            w.cmdCancel->click();
        });
        tree.CmdPAdd->click();
        settle();
    }
}

TEST_F(ProductWindowTest, AnEditTabbedThroughKeepsItsCodeAndThenAddsNext)
{
    ctx().gCnMst->execute("Insert into PrdMst1 (PrdId1, NewID, PrdName1) values (1, 1, 'CROCIN')");
    ctx().gCnMst->execute("Update PrdMst set PrdId1 = 1 where PrdId = 1");
    FrmProductMaster tree;
    tree.show();
    selectNode(tree, "'P1'");
    runWith([&](FrmProductAddMaster& w) {
        EXPECT_FALSE(w.adding());
        EXPECT_EQ(w.TxtName->text(), "CROCIN");
        EXPECT_EQ(w.txtCode->text(), "0101001");
        EXPECT_FALSE(w.cboMGroup->isEnabled()) << "a locked code locks the groups in edit";
        // Leaving the main group unchanged renumbers nothing.
        w.cboMGroup->setEnabled(true);
        w.CboGroup->setEnabled(true);
        w.cboMGroup->setFocus();
        settle();
        QStringList passed;
        for (int i = 0; i < 30 && QApplication::focusWidget() != w.FG; ++i) {
            passed << QApplication::focusWidget()->objectName();
            enter(QApplication::focusWidget());
        }
        EXPECT_EQ(QApplication::focusWidget(), w.FG) << passed.join(' ').toStdString();
        EXPECT_EQ(w.txtCode->text(), "0101001");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        settle();
        EXPECT_EQ(conversions, std::vector<int>{1});
        EXPECT_TRUE(w.adding());
        EXPECT_EQ(w.txtCode->text(), "0101002");
        w.cmdCancel->click();
    });
    tree.CmdpEdit->click();
    settle();
    EXPECT_EQ(rows("Select PrdId, PrdCode, PrdGrpId from PrdMst order by PrdId"), QStringList{"1|0101001|1"});
}

// A stored product shows its own three units; its conversions give only the
// factors, also where a conversion names another unit than the product does.
// Its type shows as one of the four, or as stored when it is none of them.
TEST_F(ProductWindowTest, AStoredProductShowsItsOwnUnitsTypeAndItsConversionsFactors)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("Insert into UnitMst (UnitId, UnitName, UnitSName) values (103, 'TABLET', 'TB')");
    // CROCIN: base BOX, no second unit; a conversion BOX -> STRIP of 10 and STRIP -> TABLET of 15.
    m.execute("Insert into UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) values "
              "(1, 1, 1, 101, 102, 10), (2, 1, 1, 102, 103, 15)");
    m.execute("Insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3, "
              "PrdType, PrdNoCtrl) values (2, 1, 'DOLO', '0101002', 1, 101, 103, 0, '3', '0')");
    m.execute("Insert into UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) values (3, 1, 2, 101, 102, 12)");
    // DOLO's type is none of the four: it shows as stored.
    m.execute("Update PrdMst set PrdType = '7' where PrdId = 2");
    struct Case {
        const char* node;
        const char* unit1;
        const char* unit2;  // "" when nothing is selected
        const char* unit3;
        const char* factor1;
        const char* factor2;
        const char* type;
    } const cases[] = {
        {"'P1'", "BOX", "", "", "10", "", "Finished"},
        {"'P2'", "BOX", "TABLET", "", "12", "", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        FrmProductMaster tree;
        tree.show();
        selectNode(tree, QString::fromLatin1(c.node));
        bool shown = false;
        runWith([&](FrmProductAddMaster& w) {
            shown = true;
            EXPECT_EQ(w.CboUnit->currentText(), c.unit1);
            EXPECT_EQ(w.CboUnit2->currentIndex() < 0 ? QString() : w.CboUnit2->currentText(), c.unit2);
            EXPECT_EQ(w.CboUnit3->currentIndex() < 0 ? QString() : w.CboUnit3->currentText(), c.unit3);
            EXPECT_EQ(w.txtFactor1->text(), c.factor1);
            EXPECT_EQ(w.txtFactor2->text(), c.factor2);
            EXPECT_EQ(w.CboType->currentIndex() < 0 ? w.CboType->placeholderText() : w.CboType->currentText(), c.type);
            w.cmdCancel->click();
        });
        tree.CmdpEdit->click();
        settle();
        EXPECT_TRUE(shown);
    }
}

// Saving an edited product whose stored type is none of the four keeps it.
TEST_F(ProductWindowTest, AnEditSavedKeepsAStoredTypeThatIsNoneOfTheFour)
{
    ctx().gCnMst->execute("Insert into PrdMst1 (PrdId1, NewID, PrdName1) values (1, 1, 'CROCIN')");
    ctx().gCnMst->execute("Update PrdMst set PrdId1 = 1, PrdType = '7' where PrdId = 1");
    FrmProductMaster tree;
    tree.show();
    selectNode(tree, "'P1'");
    runWith([&](FrmProductAddMaster& w) {
        EXPECT_EQ(w.CboType->placeholderText(), "7");
        w.TxtRecord->setFocus();
        settle();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
        settle();
        EXPECT_EQ(conversions, std::vector<int>{1});
        w.cmdCancel->click();
    });
    tree.CmdpEdit->click();
    settle();
    EXPECT_EQ(rows("Select PrdId, PrdType from PrdMst"), QStringList{"1|7"});
}

// Keys as the clerk strikes them on whatever has the keyboard (a dropped
// list or the focused control): "<down>", "<esc>" and "<enter>" stand for
// their keys, every other character is typed.
void strike(const QString& keys)
{
    static const std::pair<const char*, Qt::Key> named[] = {
        {"<down>", Qt::Key_Down}, {"<esc>", Qt::Key_Escape}, {"<enter>", Qt::Key_Return}};
    for (int i = 0; i < keys.size();) {
        QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()->focusWidget()
                                                            : QApplication::focusWidget();
        if (!target)
            target = QApplication::activePopupWidget();
        ASSERT_NE(target, nullptr) << "no control has the keyboard";
        bool done = false;
        for (const auto& [text, key] : named) {
            if (keys.mid(i).startsWith(QLatin1String(text))) {
                QTest::keyClick(target, key);
                i += static_cast<int>(qstrlen(text));
                done = true;
            }
        }
        if (!done)
            QTest::keyClick(target, keys.at(i++).toLatin1());
        for (int k = 0; k < 4; ++k)
            QCoreApplication::processEvents();
    }
}

// The box has the keyboard, or its dropped list has.
bool holdsKeyboard(QComboBox* box)
{
    QWidget* f = QApplication::focusWidget();
    return f && (f == box || f == box->view() || box->view()->isAncestorOf(f));
}

// A part box names what the clerk typed or moved to in its list, never an
// entry the list happened to highlight; a typed value it does not hold is
// asked about.
TEST_F(ProductWindowTest, APartBoxKeepsWhatWasTypedAndTakesOnlyAnEntryMovedTo)
{
    db::Connection& m = *ctx().gCnMst;
    m.execute("Insert into PrdMst1 (PrdId1, NewID, PrdName1) values (1, 1, 'AMOXYCILLIN'), (2, 1, 'CROCIN')");
    m.execute("Insert into PrdMst2 (PrdId2, NewID, PrdName2) values (1, 1, '250MG'), (2, 1, '500MG')");
    const struct {
        int part;
        const char* keys;
        const char* question;  // "" none; answered Yes
        const char* text;
        const char* name;
    } cases[] = {
        {2, "<enter>", "", "", ""},
        {2, "100mg<enter>", "Type not found in the master.\nDo you want to add new one?", "100mg", "-100mg"},
        {2, "5<enter>", "Type not found in the master.", "5", "-5"},  // not 500MG, which begins with it
        {2, "<esc>50<enter>", "Type not found in the master.", "50", "-50"},  // nor completed in the closed box
        {2, "<down><down><enter>", "", "500MG", "-500MG"},
        {2, "<down>3<enter>", "Type not found in the master.", "3", "-3"},  // typed after moving
        {1, "kofrex<enter>", "Unit not found in the master.\nDo you want to add new one?", "KOFREX", "KOFREX"},
        {1, "<down><enter>", "", "AMOXYCILLIN", "AMOXYCILLIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("part ") + std::to_string(c.part) + " " + c.keys);
        FrmProductAddMaster w;
        w.show();
        QApplication::setActiveWindow(&w);
        settle();
        QComboBox* box = w.cmbPrd[c.part - 1];
        box->setFocus();
        settle();
        ASSERT_TRUE(box->view()->isVisible()) << "the list drops as the box is reached";
        if (*c.question)
            scripted().expect(QString::fromUtf8(c.question), ui::vbYes);
        strike(QString::fromUtf8(c.keys));
        EXPECT_FALSE(scripted().pending());
        EXPECT_EQ(box->currentText(), c.text);
        EXPECT_EQ(w.TxtName->text(), c.name);
        EXPECT_TRUE(holdsKeyboard(w.cmbPrd[c.part])) << "Enter moves on";
        m.execute("Delete from PrdMst1 where PrdId1 > 2");
        m.execute("Delete from PrdMst2 where PrdId2 > 2");
    }
}

// The unit conversions open in front of the product window after a save and
// take the keyboard: no list of the product window stays or comes down behind them.
TEST_F(ProductWindowTest, AfterASaveTheConversionWindowInFrontHasTheKeyboard)
{
    ASSERT_TRUE(m_replaced) << "the program's conversion window";
    app::WindowRegistry::instance().add(QStringLiteral("FrmUnitCnv"), m_replaced);
    db::Connection& m = *ctx().gCnMst;
    m.execute("Insert into PrdMst1 (PrdId1, NewID, PrdName1) values (1, 1, 'AMOXYCILLIN'), (2, 1, 'DOLO')");
    m.execute("Insert into PrdMst2 (PrdId2, NewID, PrdName2) values (1, 1, '250MG'), (2, 1, '500MG')");
    const struct {
        const char* how;
        const char* part1;          // moves to the product's part 1
        const char* keysBeforeF12;  // in part 2, whose list has dropped
    } saves[] = {{"F12 in the dropped list of part 2", "<down><enter>", ""},
                 {"F12 in part 2 with its list closed", "<down><down><enter>", "<esc>"}};
    FrmProductMaster tree;
    tree.show();
    selectNode(tree, "'S1'");
    for (const auto& save : saves) {
        SCOPED_TRACE(save.how);
        QString popupOwner = QStringLiteral("none");
        QString keyboardIn;
        bool closedByAltL = false;
        QPointer<FrmProductAddMaster> entry;
        setModalRunner([&](QWidget* w) {
            if (auto* dlg = qobject_cast<FrmProductAddMaster*>(w)) {
                entry = dlg;
                dlg->show();
                QApplication::setActiveWindow(dlg);
                settle();
                dlg->cmbPrd[0]->setFocus();
                settle();
                strike(QString::fromUtf8(save.part1));
                ASSERT_TRUE(dlg->cmbPrd[1]->view()->isVisible());
                strike(QString::fromUtf8(save.keysBeforeF12));
                QTest::keyClick(QApplication::activePopupWidget() ? dlg->cmbPrd[1]->view() : QApplication::focusWidget(),
                                Qt::Key_F12);
                settle();
                EXPECT_EQ(dlg->TxtName->text(), "") << "saved and cleared for the next";
                EXPECT_EQ(dlg->cmbPrd[0]->currentText(), "") << "the digit typed in front went nowhere behind";
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                dlg->close();
                return;
            }
            auto* cnv = qobject_cast<QDialog*>(w);
            ASSERT_NE(cnv, nullptr);
            QTimer::singleShot(0, cnv, [&, cnv] {
                QTest::qWait(100);  // what was queued behind the window has run
                if (QWidget* popup = QApplication::activePopupWidget()) {
                    QWidget* owner = popup->parentWidget();
                    while (owner && !qobject_cast<QComboBox*>(owner))
                        owner = owner->parentWidget();
                    popupOwner = owner ? owner->objectName() + "@" + owner->window()->objectName() : "?";
                    if (owner && owner->window() == cnv)  // a list of its own may drop
                        popup->close();
                }
                if (QWidget* f = QApplication::focusWidget())
                    keyboardIn = f->window()->objectName();
                strike("5");
                QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                                    : QApplication::focusWidget();
                QTest::keyClick(target ? target : cnv, Qt::Key_L, Qt::AltModifier);  // C&lose
                closedByAltL = QTest::qWaitFor([cnv] { return !cnv->isVisible(); }, 1000);
                if (cnv->isVisible())
                    cnv->reject();
            });
            cnv->exec();
        });
        tree.CmdPAdd->click();
        settle();
        EXPECT_TRUE(popupOwner == "none" || popupOwner.endsWith("@FrmUnitCnv")) << popupOwner.toStdString();
        EXPECT_EQ(keyboardIn, "FrmUnitCnv");
        EXPECT_TRUE(closedByAltL);
        selectNode(tree, "'S1'");
    }
    EXPECT_EQ(rows("Select PrdName from PrdMst where PrdId > 1 order by PrdId"), (QStringList{"AMOXYCILLIN", "DOLO"}));
}

// The window on its own (no tree: add mode without a group), for its grids.
class ProductGridsTest : public ProductWindowTest {
protected:
    void SetUp() override
    {
        ProductWindowTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("Insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (801, 1, 'Weight', 2), "
                  "(802, 1, 'Shade', 4), (803, 1, 'Colour', 0)");
        m.execute("Insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) values (901, 1, 'Parties', 'PRTY'), "
                  "(902, 1, 'Banks', 'BANK')");
        m.execute("Insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values "
                  "(901, 1, 'ALPHA TRADERS', 901, 'AT'), (902, 1, 'CITY BANK', 902, 'CB')");
        m.execute("Insert into GdnMst (GdnId, NewId, LocId, GdnName) values (901, 1, 1, 'MAIN STORE')");
        w = std::make_unique<FrmProductAddMaster>();
        w->show();
        QApplication::setActiveWindow(w.get());
        settle();
    }
    void TearDown() override
    {
        w.reset();
        ProductWindowTest::TearDown();
    }
    static void key(QWidget* target, char c)
    {
        QTest::keyClick(target, c);
        settle();
    }
    std::unique_ptr<FrmProductAddMaster> w;
};

TEST_F(ProductGridsTest, ExtraFieldValuesOpenByKeyAndKeepTheirKind)
{
    ui::FlexGrid* fg = w->FG;
    // The rows of the three fields (the company may hold others).
    std::map<int, int> rowOf;
    for (int r = 1; r < fg->rows(); ++r)
        rowOf[fg->textMatrix(r, 3).toInt()] = r;
    ASSERT_EQ(fg->textMatrix(rowOf[801], 1), "Weight");
    ASSERT_EQ(fg->textMatrix(rowOf[801], 4), "2");
    const int weight = rowOf[801], shade = rowOf[802], colour = rowOf[803];
    fg->setFocus();
    fg->setCurrentCell(weight, 2);
    key(fg, '5');  // a digit in a kind-2 value opens the editor with it
    EXPECT_TRUE(w->cmbVal->isVisible());
    EXPECT_EQ(w->cmbVal->currentText(), "5");
    scripted().expect("Value for field not found.\nDo you want add new one?", ui::vbNo);
    enter(w->cmbVal);
    EXPECT_EQ(fg->textMatrix(weight, 2), "5");
    EXPECT_FALSE(w->cmbVal->isVisible());
    EXPECT_EQ(dumpRows(*ctx().gCnMst, "Select count(*) from PrdFldValMst"), QStringList{"0"});

    fg->setCurrentCell(weight, 2);
    key(fg, 'a');  // a letter opens it empty
    EXPECT_EQ(w->cmbVal->currentText(), "");
    key(w->cmbVal, '-');  // no minus in kind 2
    EXPECT_EQ(w->cmbVal->currentText(), "");
    enter(w->cmbVal);

    fg->setCurrentCell(shade, 2);
    key(fg, '-');  // kind 4 takes minus five
    key(w->cmbVal, '5');
    EXPECT_EQ(w->cmbVal->currentText(), "-5");
    scripted().expect("Value for field not found.", ui::vbYes);
    enter(w->cmbVal);
    EXPECT_EQ(fg->textMatrix(shade, 2), "-5");
    EXPECT_EQ(dumpRows(*ctx().gCnMst, "Select PrdFldId, PrdFldVal from PrdFldValMst"), QStringList{"802|-5"});

    fg->setTextMatrix(colour, 2, "abc");
    fg->setCurrentCell(colour, 2);
    QTest::keyClick(fg, Qt::Key_Backspace);
    settle();
    EXPECT_EQ(w->cmbVal->currentText(), "ab");
}

// Allowed values that cannot be read are said under the key's label; the
// value editor opens all the same with the key typed.
TEST_F(ProductGridsTest, UnreadableAllowedValuesStillOpenTheEditor)
{
    ui::FlexGrid* fg = w->FG;
    int weight = 0;
    for (int r = 1; r < fg->rows(); ++r)
        if (fg->textMatrix(r, 3).toInt() == 801)
            weight = r;
    ASSERT_GT(weight, 0);
    ctx().gCnMst->execute("Alter table PrdFldValMst rename to PrdFldValAway");
    fg->setFocus();
    fg->setCurrentCell(weight, 2);
    scripted().expect("Key Press ", ui::vbOK, "Information Message");
    key(fg, '7');
    scripted().verify();
    ctx().gCnMst->execute("Alter table PrdFldValAway rename to PrdFldValMst");
    EXPECT_TRUE(scripted().shown().back().text.contains("no such table"));
    EXPECT_TRUE(w->cmbVal->isVisible());
    EXPECT_EQ(w->cmbVal->currentText(), "7");
    EXPECT_EQ(w->cmbVal->count(), 0);
}

// The value column is wide: whichever way its editor closes, the grid is back
// at its left edge and every row shows its field name again.
TEST_F(ProductGridsTest, TheFieldGridShowsItsNamesAgainOnceTheValueEditorCloses)
{
    ui::FlexGrid* fg = w->FG;
    int colour = 0;
    for (int r = 1; r < fg->rows(); ++r)
        if (fg->textMatrix(r, 3) == "803")
            colour = r;
    ASSERT_GT(colour, 0);
    // No wider than the names: the value cell lies beyond them.
    fg->setFixedWidth(fg->columnWidth(1));
    settle();
    const int namesAt = fg->columnViewportPosition(1);
    const struct {
        const char* how;
        std::function<void()> close;
    } closings[] = {
        {"Enter", [&] {
             scripted().expect("Value for field not found.", ui::vbNo);
             enter(w->cmbVal);
         }},
        {"leaving it", [&] {
             w->TxtTrfCls->setFocus();
             settle();
         }},
    };
    for (const auto& c : closings) {
        SCOPED_TRACE(c.how);
        fg->setFocus();
        fg->setCurrentCell(colour, 2);
        key(fg, 'x');
        ASSERT_TRUE(w->cmbVal->isVisible());
        ASSERT_LT(fg->columnViewportPosition(1), namesAt) << "the grid scrolled to the editor";
        c.close();
        EXPECT_FALSE(w->cmbVal->isVisible());
        EXPECT_EQ(fg->columnViewportPosition(1), namesAt) << "the names are in view";
    }
}

TEST_F(ProductGridsTest, SupplierRowsByDateAndAccount)
{
    ui::FlexGrid* g = w->fgSource;
    g->setFocus();
    g->setCurrentCell(1, 2);
    scripted().expect("Please enter the date.", ui::vbOK, "Validation message");
    key(g, 'a');
    EXPECT_FALSE(w->txtSGrid->isVisible());

    auto dateRow = [&](int row, QDate d) {
        g->setCurrentCell(row, 1);
        QTest::keyClick(g, Qt::Key_Space);
        settle();
        ASSERT_TRUE(w->DTPDate->isVisible());
        w->DTPDate->setValue(d);
        enter(w->DTPDate);
    };
    dateRow(1, QDate(2024, 5, 1));
    EXPECT_EQ(g->textMatrix(1, 1), "01/May/2024");
    EXPECT_EQ(g->rows(), 3) << "the last row's date adds a row";
    EXPECT_EQ(g->textMatrix(2, 0), "2");
    EXPECT_EQ(g->col(), 2);

    key(g, 'c');
    key(w->txtSGrid, 'b');
    scripted().expect("Account Name not found.", ui::vbOK, "Validation Message");  // a bank is no supplier
    enter(w->txtSGrid);
    EXPECT_TRUE(w->txtSGrid->isVisible());
    w->txtSGrid->setText("at");
    enter(w->txtSGrid);
    EXPECT_EQ(g->textMatrix(1, 3), "ALPHA TRADERS");
    EXPECT_EQ(g->textMatrix(1, 2), "AT");
    EXPECT_EQ(g->textMatrix(1, 5), "901");

    // A dated row without its account cannot be left for another row.
    dateRow(2, QDate(2024, 6, 2));
    g->setCurrentCell(2, 2);
    scripted().expect("Enter Account Name.", ui::vbOK, "Validation message");
    g->moveUp();
    settle();
    EXPECT_EQ(g->row(), 2);
    g->setTextMatrix(2, 5, "901");
    EXPECT_EQ(g->rows(), 4);
    // Clearing the middle row's date removes the row; the serials stay.
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_Space);
    settle();
    w->DTPDate->setValue(QDate());
    enter(w->DTPDate);
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->textMatrix(1, 1), "02/Jun/2024");
    EXPECT_EQ(g->textMatrix(1, 0), "1");
    EXPECT_EQ(g->textMatrix(2, 1), "");
}

// The supplier date picker opens on the cell's date for Space and on the date
// it holds (today when the window opened) for any other key.
TEST_F(ProductGridsTest, TheSupplierDatePickerOpensOnTheCellsDateOrTheOneItHolds)
{
    ui::FlexGrid* g = w->fgSource;
    const QString today = QDate::currentDate().toString("dd/MMM/yyyy");
    g->setFocus();
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_Space);  // an empty cell: the picker's own date
    settle();
    ASSERT_TRUE(w->DTPDate->isVisible());
    enter(w->DTPDate);
    EXPECT_EQ(g->textMatrix(1, 1), today);
    EXPECT_EQ(g->rows(), 3);

    g->setTextMatrix(1, 1, "01/May/2024");
    g->setCurrentCell(1, 1);
    key(g, '7');  // another key on a dated cell: the date the picker holds
    ASSERT_TRUE(w->DTPDate->isVisible());
    EXPECT_EQ(w->DTPDate->value(), QDate::currentDate());
    enter(w->DTPDate);
    EXPECT_EQ(g->textMatrix(1, 1), today);

    g->setTextMatrix(1, 1, "01/May/2024");
    g->setCurrentCell(1, 1);
    QTest::keyClick(g, Qt::Key_Space);  // Space on a dated cell: its date
    settle();
    EXPECT_EQ(w->DTPDate->value(), QDate(2024, 5, 1));
    enter(w->DTPDate);
    EXPECT_EQ(g->textMatrix(1, 1), "01/May/2024");
}

TEST_F(ProductGridsTest, GodownLevelsByKey)
{
    ui::FlexGrid* g = w->FgGdn;
    g->setFocus();
    g->setCurrentCell(1, 1);
    key(g, 'z');
    scripted().expect("The following Godowm not found in master.\nz", ui::vbOK, "Informative message");
    enter(w->cmbGdnName);
    EXPECT_EQ(g->rows(), 2) << "an unknown godown adds no row";
    w->cmbGdnName->setEditText("main store");
    enter(w->cmbGdnName);
    EXPECT_EQ(g->textMatrix(1, 1), "main store");
    EXPECT_EQ(g->textMatrix(1, 4), "901");
    EXPECT_EQ(g->rows(), 3);
    EXPECT_EQ(g->col(), 2);

    key(g, '5');
    enter(w->txtGridGdn);
    EXPECT_EQ(g->textMatrix(1, 2), "5.00");
    EXPECT_EQ(g->col(), 3);
    key(g, '9');
    enter(w->txtGridGdn);
    EXPECT_EQ(g->textMatrix(1, 3), "9.00");
    EXPECT_EQ(g->row(), 2) << "Enter in Max goes to the next row's godown";
    EXPECT_EQ(g->col(), 1);
}

// Enter in the field grid goes from a field's name to its value and from the
// value back to the name.
TEST_F(ProductGridsTest, EnterInTheFieldGridGoesToTheValueAndBack)
{
    ui::FlexGrid* fg = w->FG;
    ASSERT_GT(fg->rows(), 1);
    fg->setFocus();
    fg->setCurrentCell(1, 1);
    enter(fg);
    EXPECT_EQ(fg->col(), 2);
    EXPECT_FALSE(w->cmbVal->isVisible());
    enter(fg);
    EXPECT_EQ(fg->col(), 1);
    EXPECT_EQ(fg->row(), 1);
}

// An editor left with Tab closes without touching its cell and gives its grid
// the keyboard back.
TEST_F(ProductGridsTest, AnEditorLeftWithTabGivesItsGridTheKeyboardBack)
{
    int colour = 0;
    for (int r = 1; r < w->FG->rows(); ++r)
        if (w->FG->textMatrix(r, 3) == "803")
            colour = r;
    ASSERT_GT(colour, 0);
    w->fgSource->setTextMatrix(1, 1, "01/May/2024");  // a dated supplier row with its account
    w->fgSource->setTextMatrix(1, 5, "901");
    const struct {
        const char* editor;
        ui::FlexGrid* grid;
        int row, col;
        char key;
        QWidget* box;
    } cases[] = {
        {"value", w->FG, colour, 2, 'x', w->cmbVal},
        {"account code", w->fgSource, 1, 2, 'a', w->txtSGrid},
        {"account name", w->fgSource, 1, 3, 'a', w->cmbAct},
        {"supplier code", w->fgSource, 1, 4, 'a', w->txtSGrid},
        {"godown level", w->FgGdn, 1, 2, '5', w->txtGridGdn},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.editor);
        const QString before = c.grid->textMatrix(c.row, c.col);
        c.grid->setFocus();
        c.grid->setCurrentCell(c.row, c.col);
        key(c.grid, c.key);
        ASSERT_TRUE(c.box->isVisible());
        ASSERT_TRUE(c.box->hasFocus() || c.box->isAncestorOf(QApplication::focusWidget()));
        QWidget* at = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        if (QApplication::activePopupWidget()) {
            QApplication::activePopupWidget()->close();  // the list that dropped with it
            settle();
            at = QApplication::focusWidget();
        }
        QTest::keyClick(at, Qt::Key_Tab);
        settle();
        EXPECT_FALSE(c.box->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), c.grid);
        EXPECT_EQ(c.grid->textMatrix(c.row, c.col), before);
    }
}

TEST_F(ProductGridsTest, APartTypedInAnotherCaseIsTheStoredOne)
{
    ctx().gCnMst->execute("Insert into PrdMst1 (PrdId1, NewID, PrdName1) values (5, 1, 'PARA')");
    ctx().gCnMst->execute("Insert into PrdMst2 (PrdId2, NewID, PrdName2) values (6, 1, 'Strip')");
    w->cmbPrd[1]->setFocus();
    settle();
    typeInto(w->cmbPrd[1], "  STRIP ");
    EXPECT_EQ(w->cmbPrd[1]->currentText(), "Strip");
    EXPECT_EQ(w->TxtName->text(), "-Strip");  // no part 1 yet
    EXPECT_EQ(dumpRows(*ctx().gCnMst, "Select count(*) from PrdMst2"), QStringList{"1"});
}

TEST_F(ProductWindowTest, AFailedSaveOpensNoConversionsAndKeepsTheWindow)
{
    // Another workstation's row in the way of the extra-field values.
    db::Connection& m = *ctx().gCnMst;
    m.execute("Insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (801, 1, 'Weight', 0)");
    m.execute("Create unique index tmp_clash on PrdDetFld (PrdFldId)");
    m.execute("Insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) values (1, 99, 801, '')");
    FrmProductMaster tree;
    tree.show();
    selectNode(tree, "'S1'");
    runWith([&](FrmProductAddMaster& w) {
        w.cmbPrd[0]->setFocus();
        settle();
        scripted().expect("Unit not found in the master.", ui::vbYes);
        typeInto(w.cmbPrd[0], "dolo");
        scripted().expect("Someone else on network is working on same Master Entery", ui::vbOK,
                          "Help message - Save entry after some time");
        w.cmdSave->click();
        settle();
        EXPECT_EQ(scripted().shown().back().text, "Someone else on network is working on same Master Entery");
        EXPECT_TRUE(conversions.empty());
        EXPECT_FALSE(tree.blnAddOk);
        EXPECT_EQ(w.TxtName->text(), "DOLO") << "the window keeps what was typed";
        EXPECT_EQ(w.txtCode->text(), "0101002");
        w.cmdCancel->click();
    });
    tree.CmdPAdd->click();
    settle();
    EXPECT_EQ(rows("Select count(*) from PrdMst"), QStringList{"1"});
    EXPECT_EQ(rows("Select PrdUpd1 from PrdUpd"), QStringList{"0"});
}

} // namespace
} // namespace vv::test
