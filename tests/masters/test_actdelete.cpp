/*
 * Checks when an account may be deleted, first through the search for its uses and then through
 * the Delete button of the account master. actFirstUse looks through the master, settings and year
 * files and returns a use as "Table.Column", or nothing when the account is free; CanDelAct has to
 * refuse in the same cases. The window tests queue the answers and expected messages before the
 * click, in the order the dialogs come: the password, then a refusal or the confirmation.
 */
#include "common/passwords.h"
#include "masters/accounts/actdelete.h"
#include "masters/accounts/frmActMst.h"
#include "services/years/yearscan.h"
#include "support/scripted_messages.h"
#include "yearfiles_fixture.h"

#include <QFile>
#include <QLabel>

using namespace vv;
using namespace vv::masters;
using vv::test::scripted;

namespace {

const QString kPrompt = QStringLiteral("Password for edit / delete?");
const QString kInUse = QStringLiteral(" There are some transactions posted to this account, therefore it can't be delete");

// Company 1 open in year 1 with an earlier year 2; account 40 with its details.
class ActDeleteTest : public vv::test::YearsTest {
protected:
    void SetUp() override
    {
        YearsTest::SetUp();
        // An ASSERT that fails in the base SetUp returns only from there, so without this check
        // the inserts would go on with a fixture that is not ready.
        ASSERT_FALSE(HasFatalFailure());
        // Id 40 lies above the reserved accounts up to 30, so the refusal for those does not hide
        // the one for uses.
        mst().execute("INSERT INTO ActMst (ActId, NewId, OldId, LocId, ActName, ActGrpId) VALUES (40, 1, 1, 1, 'RAVI TRADERS', 4)");
        mst().execute("INSERT INTO ActDet (ActId, MWLL) VALUES (40, '3')");
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
        ctx().gUserId = -1;
    }
    ActDelFiles files() { return {*ctx().gCnSys, mst(), *ctx().gCnSet, ctx().gAppPath}; }
    std::optional<QString> use(qint64 id = 40) { return actFirstUse(files(), 1, id); }
    qint64 count(db::Connection& cn, const QString& sql) { return cn.query(sql)[0].toInt(); }

    // The account master showing an account, as after Search.
    std::unique_ptr<frmActMst> showing(int id)
    {
        auto w = std::make_unique<frmActMst>();
        // afterSearch is given no id, so the label must hold it beforehand.
        w->findChild<QLabel*>("lblId")->setText(QString::number(id));
        w->afterSearch();
        return w;
    }
};

TEST_F(ActDeleteTest, AnyUseInAnyYearOrInTheMastersRefusesTheDeletion)
{
    enum File { Earlier, Open, Masters, Settings };
    // OldId is the year a row belongs to and must fit its file: 2 for Earlier, 1 for Open. The
    // File2 and TaxSet2 rows name no company or year and are tied to them through their File1 and
    // TaxSet1 rows. Both ActId values in the File cases are 1, which leaves DrawnBank as the sole
    // use of 40.
    struct Case {
        File file;
        QStringList sql;
        QString found;
    } cases[] = {
        // Only in the year before the open one.
        {Earlier, {"INSERT INTO SP (SPId, NewId, OldId, Act1Id) VALUES (1, 1, 2, 40)"}, "SP.Act1Id"},
        {Open, {"INSERT INTO SP (SPId, NewId, OldId, SManId) VALUES (1, 1, 1, 40)"}, "SP.SManId"},
        {Earlier,
         {"INSERT INTO File1 (File1Id, NewId, OldId, ActId) VALUES (7, 1, 2, 1)",
          "INSERT INTO File2 (File2Id, File1Id, ActId, DrawnBank) VALUES (1, 7, 1, 40)"},
         "File2.DrawnBank"},
        {Open, {"INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (1, 1, 1, 1, 40, 10)"}, "OpBal.ActId"},
        {Earlier, {"INSERT INTO OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) VALUES (1, 1, 2, 1, 40, -5)"}, "OpBal.ActId"},
        {Earlier, {"INSERT INTO AgA1 (AgA1Id, NewId, OldId, ActId, DocAmt) VALUES (1, 1, 2, 40, 5)"}, "AgA1.ActId"},
        {Masters, {"INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, ActId) VALUES (1, 1, 1, '2', 40)"}, "PrtyWRate.ActId"},
        {Masters, {"INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, 1, 40)"}, "PrdSource.ActId"},
        {Masters, {"INSERT INTO ActDef1 (ActDef1Id, NewId, SupActId, ByDnActId) VALUES (1, 1, 0, 40)"}, "ActDef1.ByDnActId"},
        {Settings,
         {"INSERT INTO TaxSet1 (TaxSet1Id, NewId, OldId, DocId) VALUES (1, 1, 1, 93)",
          "INSERT INTO TaxSet2 (TaxSet2Id, TaxSet1Id, ValActId) VALUES (1, 1, 40)"},
         "TaxSet2.ValActId"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.found.toStdString());
        db::Connection& cn = c.file == Earlier ? *earlier : c.file == Open ? year() : c.file == Masters ? mst() : *ctx().gCnSet;
        for (const QString& s : c.sql)
            cn.execute(s);
        EXPECT_EQ(use(), c.found);
        EXPECT_FALSE(CanDelAct(files(), 1, 40));
        // Account 41 has no rows, so a search that ignored the account id would fail here.
        EXPECT_FALSE(use(41));
        // Both year files are emptied whichever one the case used, so that its rows cannot be
        // found in the next case.
        for (const char* t : {"SP", "File1", "File2", "OpBal", "AgA1"}) {
            earlier->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
            year().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        }
        for (const char* t : {"PrtyWRate", "PrdSource", "ActDef1"})
            mst().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        ctx().gCnSet->execute("DELETE FROM TaxSet2");
        ctx().gCnSet->execute("DELETE FROM TaxSet1");
        // Finding nothing now shows that the use came from this case's rows and that none is left
        // over.
        EXPECT_FALSE(use());
    }
}

TEST_F(ActDeleteTest, RowsOfAnotherCompanyOrOfAnotherYearCopiedIntoTheFileDoNotCount)
{
    earlier->execute("INSERT INTO SP (SPId, NewId, OldId, Act1Id) VALUES (1, 1, 1, 40)");  // year 1's row in year 2's file
    // NewId 2 is another company while OldId fits the open year, so the company alone must rule
    // this row out.
    year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, PartyId) VALUES (1, 2, 1, 40)");
    mst().execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, RateType, ActId) VALUES (1, 2, 1, '2', 40)");
    EXPECT_FALSE(use());
}

TEST_F(ActDeleteTest, AYearWithoutBookOneDoesNotBlockAndAMissingYearFileDoes)
{
    earlier->execute("DROP TABLE Book1");
    EXPECT_FALSE(use());
    // The connection goes first because some platforms refuse to delete a file that is open.
    earlier.reset();
    ASSERT_TRUE(QFile::remove(folder->file(earlierName)));
    // A try block rather than EXPECT_THROW, so that the message can be checked too; an exception
    // of another type passes the catch and fails the test.
    try {
        use();
        ADD_FAILURE() << "no error";
    } catch (const services::years::YearFileError& e) {
        EXPECT_EQ(e.message(), "File " + earlierName + " not found");
    }

    // The same error met through the window ends in a message box instead of leaving the click
    // handler, and the account stays.
    auto w = showing(40);
    scripted().expectInput(kPrompt, QString("pw"));
    scripted().expect("File " + earlierName + " not found", ui::vbOK, "validation Message");
    w->cmdDel_Click();
    EXPECT_EQ(count(mst(), "SELECT count(*) FROM ActMst WHERE ActId = 40"), 1);
    EXPECT_TRUE(w->findChild<QLabel*>("lblId")->text().isEmpty());  // idle again
}

TEST_F(ActDeleteTest, DeleteAsksThePasswordFirstThenKeepsReservedAndUsedAccounts)
{
    // Account 14 is a reserved one. The wrong password stops the click before that check, so the
    // reserved message is queued only for the second try; the label keeps 14, which lets that try
    // use the same window.
    auto w = showing(14);
    scripted().expectInput(kPrompt, QString("wrong"));
    scripted().expect("Sorry your passward for Edit / Delete is not correct!");
    w->cmdDel_Click();
    EXPECT_EQ(w->findChild<QLabel*>("lblId")->text(), "14");  // still shown
    scripted().expectInput(kPrompt, QString("pw"));
    scripted().expect("Upto 30 are reserved accounts, those cannot be edited or deleted.", ui::vbOK, "Validation message");
    w->cmdDel_Click();
    EXPECT_EQ(count(mst(), "SELECT count(*) FROM ActMst WHERE ActId = 14"), 1);

    // One row in PrdSource is enough. The use is found before the confirmation, so no yes/no
    // question is queued.
    mst().execute("INSERT INTO PrdSource (PrdSourceId, PrdId, ActId) VALUES (1, 1, 40)");
    w = showing(40);
    scripted().expectInput(kPrompt, QString("pw"));
    scripted().expect(kInUse, ui::vbOK, "Deletion Message");
    w->cmdDel_Click();
    EXPECT_EQ(count(mst(), "SELECT count(*) FROM ActMst WHERE ActId = 40"), 1);
}

TEST_F(ActDeleteTest, AnUnusedAccountGoesWithItsDetailsAfterYes)
{
    auto w = showing(40);
    scripted().expectInput(kPrompt, QString("pw"));
    scripted().expect("Are you sure you want to delete?", ui::vbNo, "Warning");
    w->cmdDel_Click();
    EXPECT_EQ(count(mst(), "SELECT count(*) FROM ActMst WHERE ActId = 40"), 1);

    w = showing(40);
    scripted().expectInput(kPrompt, QString("pw"));
    scripted().expect("Are you sure you want to delete?", ui::vbYes, "Warning");
    w->cmdDel_Click();
    EXPECT_EQ(count(mst(), "SELECT count(*) FROM ActMst WHERE ActId = 40"), 0);
    EXPECT_EQ(count(mst(), "SELECT count(*) FROM ActDet WHERE ActId = 40"), 0);
    EXPECT_TRUE(w->findChild<QLabel*>("lblId")->text().isEmpty());
}

} // namespace
