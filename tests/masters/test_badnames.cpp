// The name and code boxes of the masters, typed and pasted as a clerk would:
// a NUL, a tab, a line break, a right-to-left override. What holds a control
// character or an override is refused as it comes in, with a message naming
// the box by its caption, and nothing of it reaches the box; line breaks
// pasted are dropped.

#include "app/windowregistry.h"
#include "common/context.h"
#include "support/bad_inputs.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QPointer>
#include <QPushButton>

namespace vv::test {
namespace {

struct Master {
    const char* registered;
    const char* newButton;  // "" for a window that opens ready to add
    std::vector<std::pair<const char*, const char*>> boxes;  // object name, caption the message names
};

void PrintTo(const Master& m, std::ostream* os) { *os << m.registered; }

const Master kMasters[] = {
    {"FrmGdnEntry", "", {{"TxtCode", "Code"}, {"TxtGdn", "Godown Name"}}},
    {"FrmCostEntry", "", {{"TxtCode", "Code"}, {"TxtCost", "Cost Name"}}},
    {"FrmAreaEntry", "", {{"TxtCode", "Code"}, {"TxtName", "Area Name"}}},
    {"frmTermEntry", "", {{"txtTerm", "Term"}}},
    {"frmUnitEntry", "", {{"txtUnit_0", "Unit Name"}, {"txtUnit_1", "Unit's Short Name"}}},
    {"frmActGrpMst", "cmdNew", {{"txtGrpName", "Group Name"}, {"txtGrpCode", "Group Code"}}},
    {"frmActMst", "cmdNew", {{"txtActName", "Account Name"}}},
};

class BadNamesTest : public OpenCompanyTest, public ::testing::WithParamInterface<Master> {
protected:
    void TearDown() override
    {
        delete window.data();
        OpenCompanyTest::TearDown();
    }
    void activate() { window->activateWindow(); QTest::qWaitForWindowActive(window); }
    QPointer<QWidget> window;
};

TEST_P(BadNamesTest, ControlCharactersAreRefusedWithTheBoxNamed)
{
    scripted().setLenient(true);
    ctx().gLoggedIn = true;
    window = app::WindowRegistry::instance().create(QString::fromLatin1(GetParam().registered), nullptr);
    ASSERT_TRUE(window);
    window->show();
    activate();
    if (*GetParam().newButton) {
        auto* add = window->findChild<QPushButton*>(QString::fromLatin1(GetParam().newButton));
        ASSERT_TRUE(add && add->isEnabled());
        add->click();
    }
    for (const auto& [name, caption] : GetParam().boxes) {
        auto* box = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_TRUE(box) << name;
        ASSERT_TRUE(box->isEnabled()) << name;
        ASSERT_NO_FATAL_FAILURE(tryBadNames(box, QString::fromLatin1(caption), [this] { activate(); }));
    }
}

INSTANTIATE_TEST_SUITE_P(Masters, BadNamesTest, ::testing::ValuesIn(kMasters),
                         [](const ::testing::TestParamInfo<Master>& i) { return std::string(i.param.registered); });

} // namespace
} // namespace vv::test
