// Every header list of every item window, dropped on a clerk's desktop as
// the focus comes to it: an entry chosen in the dropped list with the arrow
// key and Enter is the one the window keeps; an unknown name typed into the
// dropped list is refused with the list's message, whether Enter or Esc
// closes it; and a command key pressed while the list is dropped takes the
// highlighted entry first.

#include "entrycommon/itemwindow_fixture.h"

#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/validate.h"
#include "support/modal_closer.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vv::test {
namespace {

using entries::ItemDocWindow;

struct Window {
    const char* name;
    const char* registered;
    ItemWindowBase::Members members;
    const char* newQuestion;
};

const Window kWindows[] = {
    {"Sales", "FrmSalesPhrmI", {{"intLocalDocId", 93}, {"pubSalCash", 0}}, "Do you want to add new Sales bill?"},
    {"Purchase", "FrmPurPhrmI", {{"localDocId", 92}}, "Do you want to add new purchase voucher?"},
    {"DeliveryChallan", "FrmDCPhrm", {}, "Do you want to add new Sales bill?"},
    {"TradingChallan", "frmDC", {}, "Do you want to add new delivery challan?"},
    {"SalesReturn", "FrmSalRetPhrm", {}, "Do you want to add new document?"},
    {"PurchaseReturn", "FrmPurRetPhrm", {}, "Do you want to add new Purchase Return?"},
    {"TradingBill", "FrmSalesBill", {}, "Do you want to add new Sales bill?"},
    {"Quotation", "frmQuotation", {}, "Do you want to add new Quotation?"},
    {"Transfer", "FrmGdn191", {}, "Do you want to add new transfer?"},
    {"ShortageVoucher", "FrmShortStk", {}, "Do you want to add new record?"},
};

void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

class DroppedListTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override
    {
        ItemWindowBase::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (2, 1, 1, 'SIDE GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'STORE')");
        m.execute("INSERT INTO AreaMst (AreaId, NewId, AreaName) VALUES (1, 1, 'EAST'), (2, 1, 'WEST')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(41, 1, 'Kiran Medicals', 100, 'K1'), (60, 1, 'Sunil', 23, 'SM1')");
    }

    void activate() { window->activateWindow(); QTest::qWaitForWindowActive(window); }

    // The control whose id the window keeps for the list's choice.
    QWidget* keeper(QComboBox* list) const
    {
        const QString name = list->objectName();
        if (name == QLatin1String("CmbParty"))
            return control<QLineEdit>("TxtParty");
        if (name == QLatin1String("CmbFrParty"))
            return control<QLineEdit>("TxtFrParty");
        if (name == QLatin1String("CmbToParty"))
            return control<QLineEdit>("TxtToParty");
        if (name == QLatin1String("CboSalName"))
            return control<QLineEdit>("TxtSalCode");
        return list;
    }

    // The editable header lists the window checks on leaving, that take
    // the keyboard now.
    std::vector<QComboBox*> checkedLists() const
    {
        std::vector<QComboBox*> out;
        for (QComboBox* c : window->findChildren<QComboBox*>())
            if (c->isEditable() && c->isVisible() && c->isEnabled() && c->count() > 1
                && c->findChild<QObject*>(QStringLiteral("vvValidate"), Qt::FindDirectChildrenOnly)
                && !window->findChild<entries::ItemGrid*>()->isEditor(c))
                out.push_back(c);
        return out;
    }

    // The list given the keyboard as Tab gives it; it drops down.
    void enter(QComboBox* list)
    {
        ui::closeDroppedLists();
        activate();
        if (list->hasFocus())
            ui::dropDown(list);  // as F4 on the box that has the keyboard
        else
            list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->view()->isVisible(); }, 3000)) << name(list);
        list->lineEdit()->selectAll();
    }
    static std::string name(const QWidget* w) { return w->objectName().toStdString(); }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    static bool shownSince(size_t from, const char* text)
    {
        for (size_t i = from; i < scripted().shown().size(); ++i)
            if (scripted().shown()[i].text == QString::fromLatin1(text))
                return true;
        return false;
    }
};

TEST_P(DroppedListTest, WhatTheDroppedListShowsIsWhatTheWindowChecksAndKeeps)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    scripted().setLenient(true);
    ItemDocWindow& w = openItemWindow(GetParam().registered, GetParam().members);
    w.TxtDocPrefix->setText("T");
    scripted().expect(QString::fromLatin1(GetParam().newQuestion), ui::vbYes, "Question");
    w.runCommand(ItemDocWindow::CmdNew);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
    // Where New puts the keyboard, and what that drops, settles first.
    QTest::qWait(300);
    const std::vector<QComboBox*> lists = checkedLists();
    ASSERT_GE(lists.size(), 1u);
    for (QComboBox* list : lists) {
        SCOPED_TRACE(name(list));
        // The second entry, by the arrow key and Enter: the window keeps its id.
        enter(list);
        const int first = list->view()->currentIndex().row();
        key(Qt::Key_Down);
        const int chosen = list->view()->currentIndex().row();
        ASSERT_NE(chosen, first);
        size_t from = scripted().shown().size();
        key(Qt::Key_Return);
        QTest::qWait(100);
        EXPECT_EQ(list->currentIndex(), chosen);
        if (const QVariant id = list->itemData(chosen); id.isValid() && id.toInt() > 0) {
            EXPECT_EQ(ItemDocWindow::tagId(keeper(list)), id.toInt());
        }
        EXPECT_EQ(scripted().shown().size(), from) << scripted().shown().back().text.toStdString();

        // An unknown name, closed by Enter and by Esc: refused with the list's message.
        for (const Qt::Key closing : {Qt::Key_Return, Qt::Key_Escape}) {
            SCOPED_TRACE(closing == Qt::Key_Return ? "Enter" : "Esc");
            enter(list);
            from = scripted().shown().size();
            QTest::keyClicks(QApplication::focusWidget(), "NOBODY");
            EXPECT_EQ(list->currentText(), "NOBODY");
            key(closing);
            EXPECT_TRUE(QTest::qWaitFor([&] { return scripted().shown().size() > from; }, 3000));
            EXPECT_FALSE(ui::validateNow(list));
            // The refused list has the keyboard back; the clerk takes a name it holds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->hasFocus() || list->view()->isVisible(); }, 3000));
            ui::closeDroppedLists();
            list->setEditText(list->itemText(chosen));
            EXPECT_TRUE(ui::validateNow(list));
            QTest::qWait(50);
        }
    }

    // A command key while a list is dropped: the highlighted entry is taken
    // first. The transfer has no command key. The trading bill's party list
    // at load is the cash bills' (the cash account among them, which a credit
    // bill refuses): it is tried on a cash bill.
    if (QByteArray(GetParam().registered) == "FrmGdn191")
        return;
    if (QByteArray(GetParam().registered) == "FrmSalesBill")
        if (auto* cash = w.findChild<QRadioButton*>(QStringLiteral("optCash")))
            QTest::mouseClick(cash, Qt::LeftButton);
    QComboBox* list = lists.front();
    enter(list);
    const int first = list->view()->currentIndex().row();
    key(first == 0 ? Qt::Key_Down : Qt::Key_Up);
    const int chosen = list->view()->currentIndex().row();
    ModalCloser billwise;
    key(Qt::Key_F6);
    QTest::qWait(100);
    EXPECT_FALSE(list->view()->isVisible());
    EXPECT_EQ(list->currentIndex(), chosen);
    if (const QVariant id = list->itemData(chosen); id.isValid() && id.toInt() > 0) {
        EXPECT_EQ(ItemDocWindow::tagId(keeper(list)), id.toInt());
    }
}

using TransferListsTest = DroppedListTest;

// The transfer's four lists, each given the keyboard in turn and dropped
// with Alt+Down, moved in with the arrow keys and closed with Enter: what
// each shows chosen is what the window keeps, and the save takes the two
// godowns the lists show as two.
TEST_F(TransferListsTest, EachListDroppedInTurnKeepsWhatItShows)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    scripted().setLenient(true);
    ItemDocWindow& w = openItemWindow("FrmGdn191", {});
    w.TxtDocPrefix->setText("T");
    scripted().expect("Do you want to add new transfer?", ui::vbYes, "Question");
    w.runCommand(ItemDocWindow::CmdNew);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
    QTest::qWait(300);
    control<QLineEdit>("TxtFrParty")->setText("R1");
    ASSERT_TRUE(ui::validateNow(control<QLineEdit>("TxtFrParty")));
    control<QLineEdit>("TxtToParty")->setText("K1");
    ASSERT_TRUE(ui::validateNow(control<QLineEdit>("TxtToParty")));
    // One list of each side to the entry that is not the computer's default
    // (MAIN GODOWN, MAIN), the other there and back by the arrows.
    const std::pair<const char*, std::vector<Qt::Key>> turns[] = {
        {"CboFrGdn", {Qt::Key_Down}},
        {"CboFrCost", {Qt::Key_Down, Qt::Key_Up}},
        {"CboToGdn", {Qt::Key_Down, Qt::Key_Up}},
        {"CboToCost", {Qt::Key_Down}},
    };
    const size_t from = scripted().shown().size();
    for (const auto& [name, arrows] : turns) {
        SCOPED_TRACE(name);
        auto* list = control<QComboBox>(name);
        ASSERT_TRUE(list);
        ui::closeDroppedLists();
        activate();
        list->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return list->hasFocus(); }, 3000));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
        for (const Qt::Key k : arrows)
            key(k);
        key(Qt::Key_Return);
        // The list closed on the choice, and the keyboard went on.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->hasFocus() && !list->view()->isVisible(); }, 3000));
    }
    for (const auto& [name, arrows] : turns) {
        auto* list = control<QComboBox>(name);
        EXPECT_EQ(ItemDocWindow::tagId(list), list->currentData().toInt())
            << name << " shows " << list->currentText().toStdString();
    }
    EXPECT_EQ(control<QComboBox>("CboFrGdn")->currentText(), "SIDE GODOWN");
    EXPECT_EQ(control<QComboBox>("CboToGdn")->currentText(), "MAIN GODOWN");
    EXPECT_EQ(control<QComboBox>("CboFrCost")->currentText(), "MAIN");
    EXPECT_EQ(control<QComboBox>("CboToCost")->currentText(), "STORE");
    // Save (Alt+S; the window has no function keys) then finds no fault in
    // the two sides: the first it finds is the missing line.
    activate();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scripted().shown().size() > from; }, 3000));
    EXPECT_EQ(scripted().shown()[from].text, "Please select at least one product.");
    EXPECT_FALSE(shownSince(from, "'To Godown' can not be same as 'From Godown'."));
}

INSTANTIATE_TEST_SUITE_P(Windows, DroppedListTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
