// Engine rows that no document owns any more, duplicate engine links, and the
// reset of an entry window's customisation from the settings template.

#include "app/company.h"
#include "common/context.h"
#include "platform/db/error.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/integrity.h"

#include <QFile>
#include <QProgressBar>
#include <QStringList>
#include <gtest/gtest.h>

using namespace vv;
using vv::test::scripted;

namespace {

using vv::test::dumpRows;

class CompanyFixture : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
    }
    db::Connection& year() const { return *ctx().gCnYear; }
    db::Connection& set() const { return *ctx().gCnSet; }
};

class EngineCheckTest : public CompanyFixture {
protected:
    void doc(int spId, int docId) const
    {
        year().execute("Insert into SP (SPId, NewId, OldId, DocId, DocDate) values (?, 1, 1, ?, '2024-05-05')",
                       {spId, docId});
    }
    void stock(int sf1Id, int docId, int newId = 1) const
    {
        year().execute("Insert into SF1 (SF1Id, NewId, OldId, DocId, DocDate) values (?, ?, 1, ?, '2024-05-05')",
                       {sf1Id, newId, docId});
        year().execute("Insert into SF2 (SF1Id, SrNo, PrdId, Qty) values (?, 1, 7, 10), (?, 2, 8, 5)", {sf1Id, sf1Id});
    }
    void voucher(int file1Id, const QString& docId) const
    {
        year().execute("Insert into File1 (File1Id, NewId, OldId, DocId, DocDate) values (?, 1, 1, ?, '2024-05-05')",
                       {file1Id, docId});
        year().execute("Insert into File2 (File1Id, ActId, Amt) values (?, 2, 100), (?, 40, 100)", {file1Id, file1Id});
    }
    void link(int id, int mdlId, int srcId, int engnId, int entryId) const
    {
        year().execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (?, ?, ?, ?, ?)",
                       {id, mdlId, srcId, engnId, entryId});
    }
    QStringList ids(const char* sql) const { return dumpRows(year(), sql); }
    QStringList engines() const
    {
        return ids("Select 'S' || SF1Id from SF1 order by SF1Id") + ids("Select 'V' || File1Id from File1 order by File1Id")
               + ids("Select 'L' || MdlDefMId from MdlsDefM order by MdlDefMId")
               + ids("Select 'l' || SF1Id || '/' || Count(*) from SF2 group by SF1Id order by SF1Id")
               + ids("Select 'v' || File1Id || '/' || Count(*) from File2 group by File1Id order by File1Id");
    }
    void runAll(QProgressBar* bar) const
    {
        utilities::ChkStkEntries(bar, &year());
        utilities::ChkActEntries(bar, &year());
        utilities::ChkDupEntries(bar, &year());
    }
};

TEST_F(EngineCheckTest, EntriesOfAGoneDocumentGoAndEverythingElseStays)
{
    // Invoice 1 deleted without its engine rows; invoice 2 intact.
    stock(10, 93), voucher(20, "93"), link(1, 20, 1, 2, 10), link(2, 20, 1, 1, 20);
    doc(2, 93), stock(11, 93), voucher(21, "93"), link(3, 20, 2, 2, 11), link(4, 20, 2, 1, 21);
    voucher(22, "67");                         // a receipt: no link
    stock(12, 191), link(5, 20, 3, 2, 12);     // a transfer: its kind is not examined
    voucher(23, "220"), link(6, 26, 4, 1, 23); // a patti posting: its kind is not examined
    stock(13, 92);                             // a purchase entry without a link

    QProgressBar bar;
    utilities::ChkStkEntries(&bar, &year());
    EXPECT_EQ(bar.maximum(), 3);  // entries 10, 11, 13
    EXPECT_EQ(bar.value(), 3);
    utilities::ChkActEntries(&bar, &year());
    EXPECT_EQ(bar.maximum(), 2);  // vouchers 20 and 21
    utilities::ChkDupEntries(&bar, &year());

    const QStringList expected{"S11", "S12", "S13", "V21", "V22", "V23", "L3", "L4", "L5", "L6",
                               "l11/2", "l12/2", "l13/2", "v21/2", "v22/2", "v23/2"};
    EXPECT_EQ(engines().join(" ").toStdString(), expected.join(" ").toStdString());
    runAll(&bar);  // a second run finds nothing
    EXPECT_EQ(engines().join(" ").toStdString(), expected.join(" ").toStdString());
}

TEST_F(EngineCheckTest, LaterLinksOfOneDocumentAndEngineAreDuplicates)
{
    doc(3, 93);
    voucher(30, "93"), voucher(31, "93"), stock(40, 93);
    link(1, 20, 3, 1, 30);
    link(2, 20, 3, 2, 40);
    link(3, 20, 3, 1, 31);   // a second voucher of document 3: goes with its link
    link(4, 20, 3, 2, 40);   // names the kept stock entry again: only the link goes
    voucher(32, "220");
    link(5, 26, 3, 1, 32);   // a patti with the same source id is another document

    QProgressBar bar;
    utilities::ChkDupEntries(&bar, &year());
    EXPECT_EQ(bar.maximum(), 5);
    EXPECT_EQ(bar.value(), 5);
    const QStringList expected{"S40", "V30", "V32", "L1", "L2", "L5", "l40/2", "v30/2", "v32/2"};
    EXPECT_EQ(engines().join(" ").toStdString(), expected.join(" ").toStdString());
    runAll(nullptr);
    EXPECT_EQ(engines().join(" ").toStdString(), expected.join(" ").toStdString());
}

TEST_F(EngineCheckTest, AFailedDeleteIsReportedAndLeavesThatEntryLinked)
{
    stock(10, 93), link(1, 20, 1, 2, 10);
    stock(11, 95), link(2, 20, 2, 2, 11);
    year().execute("Create trigger KeepSF1 before delete on SF1 when OLD.SF1Id = 10 "
                   "begin select raise(abort, 'entry held'); end");
    scripted().expect("(Checking stock entries) entry held", ui::vbOK, "Information message");

    utilities::ChkStkEntries(nullptr, &year());

    // The entry that could not go keeps its link, so the next run takes it up again.
    EXPECT_EQ(ids("Select SF1Id from SF1").join(" ").toStdString(), "10");
    EXPECT_EQ(ids("Select MdlDefMId from MdlsDefM").join(" ").toStdString(), "1");
    // Its lines were deleted before the header failed: they are back, with it.
    EXPECT_EQ(ids("Select Count(*) from SF2 where SF1Id = 10").join(" ").toStdString(), "2");
    EXPECT_EQ(scripted().shown().back().buttons, ui::vbInformation);
}

class RecopyTest : public CompanyFixture {
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        tpl = folder->open("VXDATS.MDB");
    }
    QStringList rowsOf(db::Connection& cn, int formDef1Id, bool withIds = true) const
    {
        return dumpRows(cn, QStringLiteral("Select %1FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, Required, "
                                       "FontName, CtrlCaption, CtrlAlign, CtrlTop, CtrlLeft, CtrlWidth, CtrlTabStop, "
                                       "CtrlDefault, CtrlValidation, CtrlCompulsory from FormDef2 where FormDef1Id = %2 "
                                       "order by FormDef2Id")
                            .arg(withIds ? "FormDef2Id, " : "")
                            .arg(formDef1Id));
    }
    std::unique_ptr<db::Connection> tpl;
};

TEST_F(RecopyTest, ResetCopiesTheTemplateRowsUnderNewIds)
{
    set().execute("Update FormDef2 set Required = 0, CtrlCaption = 'Mine' where FormDef1Id = 4");
    set().execute("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName) values (400, 4, 'TB', 'TxtExtra')");
    tpl->execute("Update FormDef2 set FontName = Null, CtrlTop = Null, CtrlDefault = Null, CtrlValidation = Null, "
                 "CtrlCompulsory = Null, CtrlLeft = Null where FormDef2Id = 193");
    const QStringList others = rowsOf(set(), 5) + rowsOf(set(), 6);

    EXPECT_TRUE(utilities::UpdCustomisation(4));

    const QStringList copied = rowsOf(set(), 4, false);
    ASSERT_EQ(copied.size(), 50);
    QStringList expected = rowsOf(*tpl, 4, false);
    expected[0] = "4|TB|TxtDueDays| |LblDueDay|1||Due Days|0|0|<null>|0|0|||";  // empty texts and top, left as stored
    EXPECT_EQ(copied.join("\n").toStdString(), expected.join("\n").toStdString());
    // New ids follow the largest id of the company's file, one by one.
    EXPECT_EQ(set().query("Select Min(FormDef2Id) || '-' || Max(FormDef2Id) from FormDef2 where FormDef1Id = 4")[0]
                  .toString(),
              "254-303");
    EXPECT_EQ((rowsOf(set(), 5) + rowsOf(set(), 6)).join("\n").toStdString(), others.join("\n").toStdString());

    // A definition the template has no rows for ends with none.
    set().execute("Insert into FormDef2 (FormDef2Id, FormDef1Id, CtrlType) values (500, 9, 'TB')");
    EXPECT_TRUE(utilities::UpdCustomisation(9));
    EXPECT_TRUE(rowsOf(set(), 9).isEmpty());
}

TEST_F(RecopyTest, AFailedRecopyLeavesTheStoredCustomisationAsItWas)
{
    set().execute("Update FormDef2 set Required = 0 where FormDef2Id in (195, 220)");
    const QStringList before = rowsOf(set(), 4);
    set().execute("Create trigger NoCity before insert on FormDef2 when NEW.CtrlName = 'TxtCity' "
                  "begin select raise(abort, 'row refused'); end");
    scripted().expect("(Updating customisation) row refused", ui::vbOK, "Information message");

    EXPECT_FALSE(utilities::UpdCustomisation(4));
    EXPECT_EQ(rowsOf(set(), 4).join("\n").toStdString(), before.join("\n").toStdString());
    EXPECT_FALSE(set().inTransaction());

    // Without the template nothing is touched and the caller hears why.
    tpl.reset();
    ASSERT_TRUE(QFile::remove(folder->file("VXDATS.MDB")));
    EXPECT_THROW(utilities::UpdCustomisation(4), db::Error);
    EXPECT_EQ(rowsOf(set(), 4).join("\n").toStdString(), before.join("\n").toStdString());
}

} // namespace
