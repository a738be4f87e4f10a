// The locked period kept in the company's settings file: both dates or
// neither, one company's its own. (Company Preferences sets it: see
// test_frmPrdSet.cpp.)

#include "common/context.h"
#include "settings/lockperiod.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <gtest/gtest.h>

namespace vv::test {
namespace {

using settings::LockDates;

class LockPeriodTest : public OpenCompanyTest {
protected:
    static db::Connection& set() { return *ctx().gCnSet; }
};

TEST_F(LockPeriodTest, DatesAreKeptBothOrNeither)
{
    const QDate june1(2024, 6, 1), june30(2024, 6, 30);
    struct Case {
        QDate from, to;
        const char* refusal;
    };
    const Case cases[] = {
        {june1, june30, ""},
        {june30, june30, ""},
        {QDate(), QDate(), ""},
        {june1, QDate(), "Please give both dates of the locked period, or neither."},
        {QDate(), june30, "Please give both dates of the locked period, or neither."},
        {june30, june1, "The locked period should end on or after the day it starts."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(settings::lockPeriodRefusal(c.from, c.to), QString::fromLatin1(c.refusal)) << c.from.toString().toStdString();

    EXPECT_FALSE(settings::readLockPeriod(set(), 1));
    settings::storeLockPeriod(set(), 1, june1, june30);
    const std::optional<LockDates> kept = settings::readLockPeriod(set(), 1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->from, june1);
    EXPECT_EQ(kept->to, june30);
    EXPECT_FALSE(settings::readLockPeriod(set(), 2));  // another company's is its own
    // Both blank: nothing is locked any more.
    settings::storeLockPeriod(set(), 1, QDate(), QDate());
    EXPECT_FALSE(settings::readLockPeriod(set(), 1));
    EXPECT_EQ(dumpRows(set(), "Select Count(*) from LockPeriod"), QStringList{"0"});
}

} // namespace
} // namespace vv::test
