// A refusal answered on a clerk's desktop (a real display, a window
// manager), by a real message box and by the tests' scripted messages
// alike: the refused box has the keyboard again with what was typed
// selected, the key typed next types it over, no got-focus work of the box
// runs again (a cash bill's code box is not filled with "CASH") and no list
// is left dropped.

#include "entrycommon/itemwindow_fixture.h"

#include "support/desktop_fixture.h"

#include <QMessageBox>
#include <QTimer>

#include <memory>

namespace vv::test {
namespace {

using entries::ItemDocWindow;
using entries::ItemGrid;

enum class Service { Scripted, MessageBox };

void PrintTo(Service s, std::ostream* os) { *os << (s == Service::Scripted ? "Scripted" : "MessageBox"); }

class MessageKeysTest : public ItemWindowBase, public ::testing::WithParamInterface<Service> {
protected:
    static QWidget* focused() { return QApplication::focusWidget(); }
    static void typeKeys(const QString& text)
    {
        for (QChar c : text)
            QTest::keyClicks(focused(), QString(c));
    }

    // From here on the messages are the service's under test.
    void useService()
    {
        if (GetParam() == Service::MessageBox)
            m_real = std::make_unique<RealMessages>();
    }

    // Enter in the control with the keyboard; the refusal it brings is
    // answered by Enter once it is up. Back once the answer is handled.
    void enterRefused(const QString& message)
    {
        if (GetParam() == Service::Scripted) {
            scripted().expect(message);
            QTest::keyClick(focused(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([] { return !scripted().pending(); }, 3000));
            QTest::qWait(1);
            scripted().verify();
            return;
        }
        // A box runs its own loop: it is watched from a timer, and answered
        // once it has the keyboard.
        QString shown;
        bool answered = false, done = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (!answered && box->isActiveWindow()) {
                    answered = true;
                    shown = box->text();
                    QTimer::singleShot(0, [] { QTest::keyClick(focused(), Qt::Key_Return); });
                }
                return;
            }
            done = answered;
        });
        watch.start();
        QTimer::singleShot(0, [] { QTest::keyClick(focused(), Qt::Key_Return); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 8000));
        EXPECT_TRUE(shown.contains(message)) << shown.toStdString();
        // The window manager hands the window its activation back.
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow() && focused(); }, 3000));
        QTest::qWait(100);
    }

    // The refused box has the keyboard with `typed` selected; `key` types it over.
    static void refusedKeeps(QWidget* box, QLineEdit* text, const QString& typed, const QString& key)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return focused() == box; }, 3000))
            << (focused() ? focused()->objectName().toStdString() : "none");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a list is left dropped";
        EXPECT_EQ(text->text(), typed);
        EXPECT_EQ(text->selectedText(), typed);
        typeKeys(key);
        EXPECT_EQ(text->text(), key);
    }

    std::unique_ptr<RealMessages> m_real;
};

TEST_P(MessageKeysTest, AnUnknownPartyCodeOfACashBillStaysAsTyped)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ItemDocWindow& w = openItemWindow("FrmSalesPhrmI", {{"intLocalDocId", 93}, {"pubSalCash", 0}});
    w.TxtDocPrefix->setText("T");
    scripted().expect("Do you want to add new Sales bill?", ui::vbYes, "Question");
    w.runCommand(ItemDocWindow::CmdNew);
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::New);
    auto* party = control<QLineEdit>("TxtParty");
    useService();
    party->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return party->hasFocus(); }, 3000));
    // Entering the code box of a cash bill puts the cash account in.
    ASSERT_EQ(party->text(), "CASH");
    typeKeys("ZZ");
    ASSERT_NO_FATAL_FAILURE(enterRefused("There is no party with this code."));
    refusedKeeps(party, party, "ZZ", "Q");
}

TEST_P(MessageKeysTest, ARefusedRateIsTypedOver)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    openItemWindow("FrmSalesPhrmI", {{"intLocalDocId", 93}, {"pubSalCash", 0}});
    scripted().setLenient(true);
    ASSERT_NO_FATAL_FAILURE(newDocument("Do you want to add new Sales bill?"));
    ASSERT_NO_FATAL_FAILURE(typeCell(1, col("colPrdCode"), "LT", true));
    ItemGrid& g = grid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.num(1, col("colPrdId")) == 501; }, 3000));
    scripted().setLenient(false);
    useService();
    ASSERT_NO_FATAL_FAILURE(typeCell(1, col("colRate"), "12345678901234567890", false));
    ASSERT_NO_FATAL_FAILURE(enterRefused("is too large."));
    refusedKeeps(g.txtGrid, g.txtGrid, "12345678901234567890", "7");
}

TEST_P(MessageKeysTest, AnUnknownCostCentreOfTheOpeningStockLeavesNoListDown)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    openItemWindow("FrmOpStkPhrm", {});
    auto* cost = control<QComboBox>("CboCost");
    useService();
    cost->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return focused() == cost; }, 3000));
    cost->lineEdit()->selectAll();
    typeKeys("XYZ");
    ASSERT_EQ(cost->currentText(), "XYZ");
    ASSERT_NO_FATAL_FAILURE(enterRefused("Cost Name not found in the master."));
    refusedKeeps(cost, cost->lineEdit(), "XYZ", "Q");
}

INSTANTIATE_TEST_SUITE_P(Services, MessageKeysTest, ::testing::Values(Service::Scripted, Service::MessageBox),
                         [](const ::testing::TestParamInfo<Service>& i) {
                             return std::string(i.param == Service::Scripted ? "Scripted" : "MessageBox");
                         });

} // namespace
} // namespace vv::test
