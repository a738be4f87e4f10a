// On a clerk's desktop, every item window with footer charges, at the size
// it opens with: the widest figure each footer box holds, typed into it key
// by key, is all in view while the box has the keyboard (a box scrolls its
// text to the cursor, so End and Home must not move the text) and after the
// box is left, when it shows the figure with two decimals. The transfer's
// cost lists and the invoices' salesman list show a short name whole the
// same way.

#include "entrycommon/itemwindow_fixture.h"

#include "platform/ui/wholetext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using Window = ItemWindowKind;

// The footer's boxes and the widest figure each holds: an amount of eight
// digits and two decimals, a discount of at most 100 per cent.
const std::pair<const char*, const char*> kBoxes[] = {
    {"TxtDiscRate", "100.00"},     {"TxtDiscVal", "99999999.99"}, {"TxtSTaxRate", "99999999.99"},
    {"TxtSTaxVal", "99999999.99"}, {"TxtAORate", "99999999.99"},  {"TxtAOVal", "99999999.99"},
    {"TxtLORate", "99999999.99"},  {"TxtLOVal", "99999999.99"},   {"TxtFGRate", "99999999.99"},
    {"TxtFGVal", "99999999.99"},   {"TxtFrieghtValue", "99999999.99"}, {"TxtRound", "99999999.99"}};

// Where the box shows its cursor, at `position` of its text, once painted.
int cursorX(QLineEdit* box, int position, bool byKeys)
{
    if (byKeys)
        QTest::keyClick(box, position == 0 ? Qt::Key_Home : Qt::Key_End);
    else
        box->setCursorPosition(position);
    box->repaint();
    return box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The box's whole text is in view: from its start (Home) to its end (End)
// the cursor crosses the text's full advance, so the box did not scroll, and
// both places lie inside the box.
::testing::AssertionResult allInView(QLineEdit* box, bool byKeys)
{
    const int advance = box->fontMetrics().horizontalAdvance(box->text());
    const int end = cursorX(box, int(box->text().size()), byKeys);
    const int home = cursorX(box, 0, byKeys);
    if (end - home >= advance && home >= 0 && end < box->width())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << box->objectName().toStdString() << " shows \""
                                         << box->text().toStdString() << "\" (" << advance << " px) in "
                                         << box->width() << " px: Home at " << home << ", End at " << end;
}

std::vector<Window> windowsWithCharges()
{
    std::vector<Window> kinds;
    for (const Window& w : itemWindowKinds()) {
        const std::string name = w.name;
        if (name != "Quotation" && name != "Transfer" && name != "ShortageVoucher" && name != "ExcessVoucher")
            kinds.push_back(w);
    }
    return kinds;
}

class FooterFiguresTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {
protected:
    // LOOSE TABS on line 1: 10000 strips at 10000.00 and one free, a gross
    // above the widest discount.
    void firstLine()
    {
        typeLooseTabsLine(GetParam().registered, {{"colQty", "10000"}, {"colFreeQty", "1"}, {"colRate", "10000"}},
                          QStringLiteral("20000"));
    }
};

TEST_P(FooterFiguresTest, TheWidestFigureTypedIntoEachBoxIsAllInView)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    addLocalSalesAccount();
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    const QSize opened = window->size();
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    ASSERT_NO_FATAL_FAILURE(firstLine());
    int tried = 0;
    for (const auto& [name, figure] : kBoxes) {
        auto* box = control<QLineEdit>(name);
        if (!box || !box->isVisible() || !box->isEnabled() || box->isReadOnly())
            continue;
        SCOPED_TRACE(name);
        activate();
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        box->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(figure));
        ASSERT_EQ(box->text(), QString::fromLatin1(figure));
        ++tried;
        EXPECT_TRUE(allInView(box, true)) << "with the keyboard";
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus(); }, 2000));
        EXPECT_EQ(box->text(), QString::fromLatin1(figure));
        EXPECT_TRUE(allInView(box, false)) << "left";
    }
    EXPECT_GE(tried, 2);
    // The boxes found their room inside the window's own size.
    EXPECT_EQ(window->size(), opened);
}

// The transfer's cost lists, typed by keys: a short name of the usual
// width is all in view in each, with the keyboard and after Tab left it.
TEST_F(ItemWindowBase, TheTransfersCostListsShowTheNameTypedWhole)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'NONE'), "
                          "(3, 1, 1, 'DISPATCH')");
    scripted().setLenient(true);
    openItemWindow("FrmGdn191", {});
    const QSize opened = window->size();
    ASSERT_NO_FATAL_FAILURE(newDocument("Do you want to add new transfer?"));
    for (const auto& [name, typed] : {std::pair{"CboFrCost", "NONE"}, std::pair{"CboToCost", "DISPATCH"}}) {
        SCOPED_TRACE(name);
        auto* list = control<QComboBox>(name);
        ASSERT_TRUE(list && list->lineEdit() && list->isVisible() && list->isEnabled());
        QLineEdit* box = list->lineEdit();
        window->activateWindow();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        ASSERT_EQ(box->text(), QString::fromLatin1(typed));
        EXPECT_TRUE(allInView(box, true)) << "with the keyboard";
        QTest::keyClick(box, Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus() && !list->view()->isVisible(); }, 2000));
        EXPECT_EQ(list->currentText(), QString::fromLatin1(typed));
        EXPECT_TRUE(allInView(box, false)) << "left";
    }
    EXPECT_EQ(window->size(), opened);
}

// The invoices' salesman name, typed by keys: a name of the usual width is
// all in view in its list, with the keyboard and after Tab left it, and the
// window keeps its size.
class SalesmanNameTest : public ItemWindowBase, public ::testing::WithParamInterface<Window> {};

std::vector<Window> windowsWithSalesman()
{
    std::vector<Window> kinds;
    for (const Window& w : itemWindowKinds())
        if (std::string(w.name) == "Sales" || std::string(w.name) == "OlderInvoice")
            kinds.push_back(w);
    return kinds;
}

TEST_P(SalesmanNameTest, ANameOfTheUsualWidthTypedIsAllInView)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                          "VALUES (80, 1, 'RAVI KUMAR', 23, 'SM2')");
    scripted().setLenient(true);
    openItemWindow(GetParam().registered, GetParam().members);
    const QSize opened = window->size();
    ASSERT_NO_FATAL_FAILURE(newDocument(GetParam().newQuestion));
    auto* list = control<QComboBox>("CboSalName");
    ASSERT_TRUE(list && list->lineEdit() && list->isVisible() && list->isEnabled());
    QLineEdit* box = list->lineEdit();
    window->activateWindow();
    QTest::qWaitForWindowActive(window);
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->hasFocus(); }, 2000));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("RAVI KUMAR"));
    ASSERT_EQ(box->text(), QStringLiteral("RAVI KUMAR"));
    EXPECT_TRUE(allInView(box, true)) << "with the keyboard";
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !box->hasFocus() && !list->view()->isVisible(); }, 2000));
    EXPECT_EQ(list->currentText(), QStringLiteral("RAVI KUMAR"));
    EXPECT_EQ(control<QLineEdit>("TxtSalCode")->text(), QStringLiteral("SM2"));
    EXPECT_TRUE(allInView(box, false)) << "left";
    EXPECT_EQ(window->size(), opened);
}

INSTANTIATE_TEST_SUITE_P(Windows, SalesmanNameTest, ::testing::ValuesIn(windowsWithSalesman()),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, FooterFiguresTest, ::testing::ValuesIn(windowsWithCharges()),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
