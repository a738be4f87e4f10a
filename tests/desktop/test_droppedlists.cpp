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

    // A command key while a list is dropped: the highlighted entry is taken first.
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

INSTANTIATE_TEST_SUITE_P(Windows, DroppedListTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
