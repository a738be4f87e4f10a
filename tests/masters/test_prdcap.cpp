/*
 * Drives the captions window and its helper functions against an SQLite company database and
 * compares the rows left behind. A test puts in the rows it needs, opens the window, types into
 * its boxes and clicks Save. A message is scripted, with the answer to give, before the click that
 * raises it. A stored row is compared as one string with its fields joined by bars, where <null>
 * marks a column that was not written and an empty field marks saved empty text.
 */
#include "common/context.h"
#include "masters/products/captions.h"
#include "masters/products/frmPrdCap.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::masters::products;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

class CaptionsTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        // mst() reads the connection out of ctx(), so the base set-up has to run before the
        // deletes.
        OpenCompanyTest::SetUp();
        mst().execute("delete from PrdCaption");
        mst().execute("delete from PrdMst");
    }
    void TearDown() override
    {
        // Without this the window would live until the fixture is destroyed, which is after the
        // base has torn the company down.
        w.reset();
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    QStringList rows() { return dumpRows(mst(), "select PrdCapId, NewId, OldId, Cap1, Cap2, Cap3, Cap4, Cap5 from PrdCaption order by PrdCapId"); }
    frmPrdCap& open()
    {
        // On a second call in one test the new window is built while the old one still exists; the
        // assignment then destroys the old one.
        w = std::make_unique<frmPrdCap>();
        w->show();
        return *w;
    }
    QLineEdit* cap(int i) { return w->findChild<QLineEdit*>(QStringLiteral("txtCap%1").arg(i)); }
    QPushButton* save() { return w->findChild<QPushButton*>("cmdSave"); }
    void type(int i, const QString& text)
    {
        // Keys are inserted at the cursor, so an existing caption has to go first.
        cap(i)->clear();
        QTest::keyClicks(cap(i), text);
    }
    std::unique_ptr<frmPrdCap> w;
};

TEST_F(CaptionsTest, PartListsAreTheNonEmptyCaptionsUnderTheirNumbers)
{
    // A number is the caption's place counted from 1. The empty third place is left out without
    // closing the gap, so Pack stays 4, and the two blanks in fifth place count as empty.
    const std::vector<std::pair<int, QString>> lists = partLists({"Brand", "Strength", "", "Pack", "  "});
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0], std::make_pair(1, QString("Brand")));
    EXPECT_EQ(lists[1], std::make_pair(2, QString("Strength")));
    EXPECT_EQ(lists[2], std::make_pair(4, QString("Pack")));
}

TEST_F(CaptionsTest, ACompanyWithoutARowGetsOneOnTheFirstSave)
{
    // Id 7 belongs to another company, yet the new row must become 8: ids are counted over the
    // whole table.
    mst().execute("insert into PrdCaption (PrdCapId, NewId, Cap1) values (7, 99, 'Other company')");
    open();
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(cap(i)->text().isEmpty());
    type(1, "Bra'nd");  // the apostrophe is dropped
    type(4, "Pack");
    save()->click();
    EXPECT_EQ(rows(), (QStringList{"7|99|<null>|Other company|<null>|<null>|<null>|<null>",
                                   QStringLiteral("8|%1|%2|Brand|||Pack|").arg(ctx().gNewId).arg(ctx().gYearId)}));
    EXPECT_FALSE(save()->isEnabled());
}

TEST_F(CaptionsTest, AnEmptyFirstCaptionIsRefusedAndSaveStays)
{
    open();
    // Blanks alone count as an empty caption.
    type(1, "   ");
    type(2, "Strength");
    scripted().expect("Enter Caption Name.", ui::vbOK, "Validation Message");
    save()->click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_EQ(cap(2)->text(), "Strength");  // what was typed stays
}

TEST_F(CaptionsTest, WithProductsTheWarningDecides)
{
    const int company = ctx().gNewId;
    mst().execute("insert into PrdCaption (PrdCapId, NewId, Cap1, Cap2) values (1, ?, 'Brand', 'Form')", {company});
    mst().execute("insert into PrdMst (PrdId, NewId, PrdName) values (1, ?, 'X')", {company});
    open();
    EXPECT_EQ(cap(2)->text(), "Form");
    type(2, "Strength");
    scripted().expect("Data Integrity Error. There are Products in the Product Master.\nDo you want to continue?", ui::vbNo);
    save()->click();
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbYesNo | ui::vbExclamation);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|%1|<null>|Brand|Form|<null>|<null>|<null>").arg(company)});
    // Answering No disables Save, unlike a refused caption, so the second half needs a fresh
    // window.
    EXPECT_FALSE(save()->isEnabled());

    // Opened again and answered Yes.
    open();
    type(2, "Strength");
    scripted().expect("Data Integrity Error.", ui::vbYes);
    save()->click();
    // The save also fills OldId and turns the null captions 3 to 5 into empty texts.
    EXPECT_EQ(rows(), QStringList{QStringLiteral("1|%1|%2|Brand|Strength|||").arg(company).arg(ctx().gYearId)});
}

TEST_F(CaptionsTest, TwoRowsOfACompanyAreReducedToTheLowestId)
{
    const int company = ctx().gNewId;
    // Id 5 goes in before id 3, so taking the first inserted row would give the wrong caption.
    mst().execute("insert into PrdCaption (PrdCapId, NewId, Cap1) values (5, ?, 'Second')", {company});
    mst().execute("insert into PrdCaption (PrdCapId, NewId, Cap1) values (3, ?, 'First')", {company});
    EXPECT_EQ(readCaptions(mst(), company)->at(0), "First");
    open();
    EXPECT_EQ(cap(1)->text(), "First");
    EXPECT_EQ(rows(), QStringList{QStringLiteral("3|%1|<null>|First|<null>|<null>|<null>|<null>").arg(company)});
}

TEST_F(CaptionsTest, AFailedSaveStoresNothingAndMaySaveAgain)
{
    // SetUp emptied the table, so this save has to insert and meets the trigger.
    mst().execute("create trigger no_caps before insert on PrdCaption begin select raise(abort, 'disk is full'); end");
    open();
    type(1, "Brand");
    scripted().expect("(Saving) disk is full");
    save()->click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(save()->isEnabled());
    EXPECT_EQ(cap(1)->text(), "Brand");
}

} // namespace
