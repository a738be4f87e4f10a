// Every window that saves a document, beside the item windows whose whole
// save is typed elsewhere: a new document dated inside the locked period is
// refused by the window's save key for a clerk, with the period's message and
// nothing stored, before any check of the window's own; the super user's save
// key goes on to the window's own checks; a clerk's document dated the day
// after the period does too.

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "entries/common/itemdocwindow.h"
#include "entries/vouchers/vouchershell.h"
#include "masters/general/lclcostset.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "support/command_keys.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace vv::test {
namespace {

using entries::ItemDocWindow;

const QString kLocked = QStringLiteral("Data has been lock for the period from 01-Jun-2024 to 30-Jun-2024");

// Answers every question Yes and every other message OK, keeping each text.
class AnsweringMessages : public ui::MessageService {
public:
    int msgBox(const QString& prompt, int buttons, const QString&) override
    {
        shown << prompt;
        const int kind = buttons & 7;
        return kind == ui::vbYesNo || kind == ui::vbYesNoCancel ? ui::vbYes : ui::vbOK;
    }
    std::optional<QString> inputBox(const QString& prompt, const QString&, const QString&, bool) override
    {
        shown << prompt;
        return std::nullopt;
    }
    QStringList shown;
};

struct Window {
    const char* name;  // as registered
    bool voucher;      // the voucher shell, else the item-document shell
};
void PrintTo(const Window& w, std::ostream* os) { *os << w.name; }

const Window kWindows[] = {
    {"FrmSalRetPhrm", false},   {"FrmPurRetPhrm", false},  {"FrmPurRetPhrmDG", false}, {"frmQuotation", false},
    {"FrmGdn191", false},       {"FrmShortStk", false},    {"FrmExcsStk", false},      {"FrmShortStkPhrm", false},
    {"FrmExcsStkPhrm", false},  {"frmDC", false},          {"frmDCDG", false},         {"FrmDCPhrmDG", false},
    {"FrmSalesPhrm", false},    {"FrmSalesPhrmDG", false}, {"FrmSalPhrmAct", false},   {"FrmSalPhrmN", false},
    {"frmRecVchrWP", true},     {"frmPayVchrWP", true},    {"frmJVWP", true},          {"frmJVDbtWP", true},
    {"frmJVCdtWP", true},       {"frmCashDep", true},      {"frmCashWi", true},
};

class LockedWindowTest : public OpenCompanyTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        db::Connection& m = *c.gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, 1, 1, 'MAIN GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        qputenv("COMPUTERNAME", "DESK");
        masters::saveLocalDefaults(*c.gCnSet, 1, QStringLiteral("Desk"), 1, 1);
        auto answering = std::make_unique<AnsweringMessages>();
        messages = answering.get();
        m_scripted = ui::setMessageService(std::move(answering));
        setLockedPeriod(QDate(2024, 6, 1), QDate(2024, 6, 30));
    }
    void TearDown() override
    {
        delete window.data();
        delete masters::products::FrmPrdSelect::shared();
        ui::setMessageService(std::move(m_scripted));
        OpenCompanyTest::TearDown();
    }

    void open()
    {
        window = app::WindowRegistry::instance().create(QString::fromLatin1(GetParam().name), nullptr);
        ASSERT_TRUE(window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
    }
    // A new document numbered `no` as the clerk starts one (the question to
    // add it answered Yes), dated `day`.
    void startNew(int no, const QDate& day)
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
        if (GetParam().voucher) {
            auto* v = qobject_cast<vouchers::VoucherShell*>(window.data());
            ASSERT_TRUE(v);
            v->txtDocNo[0]->setText("R");
            v->txtDocNo[1]->setText(QString::number(no));
            ASSERT_TRUE(v->txtDocNo1_Validate());
            v->dtpDate->setValue(day);
            // The clerk goes on to the narration.
            auto* narration = v->findChild<QLineEdit*>("txtRmk");
            ASSERT_TRUE(narration);
            narration->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return narration->hasFocus(); }, 2000));
            return;
        }
        auto* w = qobject_cast<ItemDocWindow*>(window.data());
        ASSERT_TRUE(w);
        w->TxtDocPrefix->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->TxtDocPrefix->hasFocus(); }, 2000));
        w->TxtDocPrefix->selectAll();
        QTest::keyClicks(w->TxtDocPrefix, "T");
        pressCommandKey(*w, w->TxtDocPrefix, ItemDocWindow::CmdNew);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->docState() == ItemDocWindow::DocState::New; }, 2000));
        auto* date = w->findChild<ui::DatePicker*>("DTPDate");
        ASSERT_TRUE(date);
        date->setValue(day);
    }
    // The save key of the window's shell, given where the cursor stands.
    void pressSave()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.data()));
        QWidget* at = QApplication::focusWidget();
        if (!at || !window->isAncestorOf(at))
            at = window;
        if (GetParam().voucher) {
            // The button its Alt key presses is drawn down and clicks as it comes up.
            QPointer<QPushButton> save = qobject_cast<vouchers::VoucherShell*>(window.data())->cmdVchr[6];
            QTest::keyClick(at, Qt::Key_S, Qt::AltModifier);
            (void)QTest::qWaitFor([&] { return !save || !save->isDown(); }, 3000);
        } else
            pressCommandKey(*qobject_cast<ItemDocWindow*>(window.data()), at, ItemDocWindow::CmdSave);
    }
    static int stored()
    {
        db::Connection& y = *ctx().gCnYear;
        int n = 0;
        for (const char* t : {"SP", "SPDet", "SF1", "SF2", "File1", "File2", "OpStk"})
            n += int(y.query(QStringLiteral("Select Count(*) from ") + QLatin1String(t))[0].toInt());
        return n;
    }

    QPointer<QWidget> window;
    AnsweringMessages* messages = nullptr;
    std::unique_ptr<ui::MessageService> m_scripted;
};

TEST_P(LockedWindowTest, TheSaveKeyRefusesAClerksNewDocumentInsideThePeriod)
{
    ASSERT_NO_FATAL_FAILURE(open());
    ctx().gUserId = 5;
    ASSERT_NO_FATAL_FAILURE(startNew(1, QDate(2024, 6, 10)));
    messages->shown.clear();
    pressSave();
    EXPECT_EQ(messages->shown, QStringList{kLocked});
    EXPECT_EQ(stored(), 0);

    // The super user is not held: the window's own checks answer the key.
    ctx().gUserId = -1;
    messages->shown.clear();
    pressSave();
    EXPECT_FALSE(messages->shown.isEmpty() || messages->shown.contains(kLocked))
        << messages->shown.join(" / ").toStdString();

    // Nor is a clerk's document dated after the period.
    delete window.data();
    ASSERT_NO_FATAL_FAILURE(open());
    ctx().gUserId = 5;
    ASSERT_NO_FATAL_FAILURE(startNew(1, QDate(2024, 7, 1)));
    messages->shown.clear();
    pressSave();
    EXPECT_FALSE(messages->shown.isEmpty() || messages->shown.contains(kLocked))
        << messages->shown.join(" / ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, LockedWindowTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
