// Merging the accounting vouchers of another installation's company year:
// copied column by column with their accounts, banks and cost centres found
// by name, the party accounts' items wholly on account.

#include "merge_fixture.h"
#include "common/context.h"
#include "data/layouts.h"
#include "entries/vouchers/frmCashDep.h"
#include "entries/vouchers/frmVchrWP.h"
#include "entries/vouchers/vouchershell.h"
#include "platform/db/connection.h"
#include "platform/ui/flexgrid.h"
#include "services/maintenance/run.h"
#include "services/merge/mergerun.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmMergePhrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace vv {
namespace {

using test::dumpRows;

using test::lines;

// Company 1, year 1 (2024-25) open, with a bank, a second bank, two parties,
// rent and a person by upper-case names and cost centres Shop and Depot. The
// source folder holds company 2, year 5 (T25.sdb), whose masters give the same
// names in other cases under other ids, and one party the company lacks.
class MergeVouchersTest : public test::OpenCompanyTest {
protected:
    static constexpr qint64 Bank = 40, OtherBank = 41, Ramesh = 50, Kiran = 51, Rent = 60, Mohan = 70;

    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ctx().gUserId = 7;
        ASSERT_TRUE(srcDir.isValid());
        data::createFromLayout(srcFile("VXSYSDB.mdb"), QStringLiteral("system"));
        data::createFromLayout(srcFile("M2.sdb"), QStringLiteral("masters"));
        data::createFromLayout(srcFile("T25.sdb"), QStringLiteral("year"));
        auto sys = std::make_unique<db::Connection>(srcFile("VXSYSDB.mdb"));
        sys->execute("insert into NewMst (NewId, NewName) values (2, 'Source Co')");
        sys->execute("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values (5, 2, '2024-04-01', "
                     "'2025-03-31', 'T25.sdb')");
        src = std::make_unique<db::Connection>(srcFile("M2.sdb"));
        src->execute("update ActMst set NewId = 2");
        srcYear = std::make_unique<db::Connection>(srcFile("T25.sdb"));

        mst().execute("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) values (100, 1, 'Staff', 'PERS')");
        const struct { qint64 id; const char* name; int grp; } acts[] = {
            {Bank, "STATE BANK", 3}, {OtherBank, "CANARA BANK", 3}, {Ramesh, "RAMESH STORES", 4},
            {Kiran, "KIRAN MEDICALS", 4}, {Rent, "RENT", 9}, {Mohan, "MOHAN", 100}};
        for (const auto& a : acts)
            mst().execute("insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) values (?, 1, ?, '', ?)",
                          {a.id, a.name, a.grp});
        mst().execute("insert into CostMst (CostId, NewId, LocId, CostName) values (1, 1, 1, 'Shop'), (2, 1, 1, 'Depot')");
        src->execute("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (140, 2, 'State Bank', 3), "
                     "(141, 2, 'Canara Bank', 3), (150, 2, ' Ramesh Stores', 4), (151, 2, 'kiran medicals', 4), "
                     "(160, 2, 'Rent', 9), (170, 2, 'Mohan', 31), (199, 2, 'Gone Traders', 4)");
        src->execute("insert into CostMst (CostId, NewId, LocId, CostName) values (7, 2, 1, 'SHOP'), (8, 2, 1, 'depot ')");
    }
    QString srcFile(const QString& name) const { return QDir(srcDir.path()).filePath(name); }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& year() { return *ctx().gCnYear; }

    void head(qint64 id, int kind, const QString& pref, qint64 no, const QString& date, qint64 act,
              const QString& effect, double amount, const QString& chqNo = "", qint64 drawnBank = 0, qint64 cost = 0)
    {
        srcYear->execute("insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, LocId, DocDate, "
                         "DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, "
                         "UserId, CostId, File1Ext) values (?, ?, ?, ?, 2, 5, '1', 3, 1, ?, '10:15', 0, ?, ?, ?, ?, ?, ?, "
                         "?, ?, 0, 1, ?, '')",
                         {id, QString::number(kind), pref, no, date, act, effect, amount,
                          QStringLiteral("by ") + QString::number(id), chqNo, date, drawnBank, id + 100, cost});
    }
    void line(qint64 file2Id, qint64 file1Id, qint64 act, const QString& effect, double amount, qint64 person = 0)
    {
        srcYear->execute("insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, DocRmk) values (?, ?, 0, ?, ?, "
                         "?, ?)",
                         {file2Id, file1Id, act, effect, amount, QStringLiteral("line ") + QString::number(file2Id)});
        if (person)
            srcYear->execute("insert into File3 (File3Id, File2Id, File1Id, PersId, ActEffect, Amt) values (?, ?, ?, ?, ?, ?)",
                             {file2Id, file2Id, file1Id, person, effect, amount});
    }

    merge::MergeRun mergeYear(const std::array<bool, 7>& groups)
    {
        merge::MergeRun run;
        run.sourceCompany = 2;
        run.sourceYear = 5;
        run.target = {ctx().gNewId, ctx().gYearId, 1, 7};
        merge::MergeSource from(srcDir.path());
        const auto y = from.year(2, 5);
        run.sourceFrom = y->from;
        from.openMasters(2);
        from.openYear(*y);
        merge::TransactionChoice choice;
        choice.accounting = groups;
        maintenance::MaintenanceRun frame;
        merge::mergeTransactions(run, from, year(), mst(), choice,
                                 {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
        return run;
    }
    static constexpr std::array<bool, 7> All{true, true, true, true, true, true, true};

    // One voucher of every family and the ones that must stay behind. Every
    // header carries salesman 3, time 10:15 and LnId 100 + its id.
    void everyFamily()
    {
        head(11, 67, "R", 1, "2024-06-01", 1, "1", 300, "", 0, 7);  // receipt into cash from two parties
        line(1, 11, 150, "2", 100);
        line(2, 11, 151, "2", 200);
        head(12, 15, "R", 1, "2024-06-02", 140, "1", 50, "778", 141);  // older receipt kind, same number, by cheque
        line(3, 12, 150, "2", 50);
        srcYear->execute("update File1 set LinkId = 9 where File1Id = 12");
        srcYear->execute("update File2 set ChqNo = '778', ChqDate = '2024-06-02', DrawnBank = 141, ACostId = 8 "
                         "where File2Id = 3");
        head(13, 67, "R", 2, "2024-06-02", 1, "1", 10);  // a party the company lacks
        line(4, 13, 199, "2", 10);
        head(14, 67, " r ", 1, "2024-06-02", 1, "1", 5);  // R/1 again
        line(5, 14, 150, "2", 5);
        head(15, 67, "R", 3, "2025-04-01", 1, "1", 5);  // after the open year
        line(6, 15, 150, "2", 5);
        head(16, 68, "P", 4, "2024-06-03", 140, "2", 200, "900");  // rent and a personal line under rent
        line(7, 16, 160, "1", 120);
        line(8, 16, 160, "1", 80, 170);
        srcYear->execute("update File3 set DrawnBank = 141 where File3Id = 8");
        head(17, 68, "P", 9, "2024-06-03", 1, "2", 30);  // a line of 0, which the payment window refuses
        line(9, 17, 160, "1", 30);
        line(10, 17, 150, "1", 0);
        head(18, 64, "J", 2, "2024-06-04", 151, "2", 75);  // older journal kind, the header credited
        line(11, 18, 150, "1", 75);
        head(19, 69, "J", 5, "2024-06-04", 151, "2", 9);  // a sales bill's accounting entry
        line(12, 19, 150, "1", 9);
        srcYear->execute("insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (1, 20, 4, 1, 19)");
        head(20, 70, "D", 1, "2024-06-07", 150, "1", 40);
        line(13, 20, 160, "2", 40);
        head(21, 66, "C", 1, "2024-06-08", 151, "2", 25);
        line(14, 21, 160, "1", 25);
        head(22, 62, "CD", 1, "2024-06-05", 140, "1", 1500, "", 0, 8);  // deposit of three 500s
        line(15, 22, 1, "2", 1500);
        srcYear->execute("insert into File4 (File4Id, File1Id, Note, Nos) values (1, 22, '500', 3)");
        head(23, 63, "CW", 1, "2024-06-06", 140, "2", 200, "901");
        line(16, 23, 1, "1", 200);
    }

    QTemporaryDir srcDir;
    std::unique_ptr<db::Connection> src, srcYear;
};

qint64 count(const merge::MergeRun& run, const QString& text)
{
    for (const auto& [t, n] : run.lines)
        if (t == text)
            return n;
    ADD_FAILURE() << "no line " << text.toStdString();
    return -1;
}

TEST_F(MergeVouchersTest, EveryFamilyComesOverOnceColumnByColumnWithItsItemsOnAccount)
{
    everyFamily();
    // A party the company lacks and a line of 0 are copied all the same.
    const struct { const char* text; qint64 first; } counts[] = {
        {"Cash Deposit Merged : ", 1}, {"Cash Withdrawal Merged : ", 1}, {"Receipt Voucher Merged : ", 3},
        {"Payment Voucher Merged : ", 2}, {"JV Merged : ", 1}, {"Debit Note Voucher Merged : ", 1},
        {"Credit Note Merged : ", 1}};
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeYear(All);
        for (const auto& c : counts)
            EXPECT_EQ(count(run, c.text), pass == 0 ? c.first : 0) << c.text;
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
        EXPECT_TRUE(run.errors.isEmpty()) << lines(run.errors);
    }
    // Groups in the run's order, every column as the source holds it but the
    // ids: accounts, banks and the header's cost centre by name (0 without a
    // namesake), a cash voucher's header naming no bank.
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, DocTime, SManId, SttsId, "
                                     "LocId, ActId, GrpId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, CostId, "
                                     "LnId, LinkId, UserId, File1Ext from File1 order by File1Id")),
              "1|62|CD|1|1|1|2024-06-05|10:15|3|1|1|40|3|1|1500|by 22||2024-06-05|0|2|122|0|7|\n"
              "2|63|CW|1|1|1|2024-06-06|10:15|3|1|1|40|3|2|200|by 23|901|2024-06-06|0|0|123|0|7|\n"
              "3|67|R|1|1|1|2024-06-01|10:15|3|1|1|1|2|1|300|by 11||2024-06-01|0|1|111|0|7|\n"
              "4|15|R|1|1|1|2024-06-02|10:15|3|1|1|40|3|1|50|by 12|778|2024-06-02|41|0|112|9|7|\n"
              "5|67|R|2|1|1|2024-06-02|10:15|3|1|1|1|2|1|10|by 13||2024-06-02|0|0|113|0|7|\n"
              "6|68|P|4|1|1|2024-06-03|10:15|3|1|1|40|3|2|200|by 16|900|2024-06-03|0|0|116|0|7|\n"
              "7|68|P|9|1|1|2024-06-03|10:15|3|1|1|1|2|2|30|by 17||2024-06-03|0|0|117|0|7|\n"
              "8|64|J|2|1|1|2024-06-04|10:15|3|1|1|51|4|2|75|by 18||2024-06-04|0|0|118|0|7|\n"
              "9|70|D|1|1|1|2024-06-07|10:15|3|1|1|50|4|1|40|by 20||2024-06-07|0|0|120|0|7|\n"
              "10|66|C|1|1|1|2024-06-08|10:15|3|1|1|51|4|2|25|by 21||2024-06-08|0|0|121|0|7|");
    // A cash voucher's lines on cash with no cost centre; a line's cost
    // centre found by name, its bank too.
    EXPECT_EQ(lines(dumpRows(year(), "select File2Id, File1Id, ActId, GrpId, ActEffect, Amt, DocRmk, ChqNo, ChqDate, "
                                     "DrawnBank, ACostId, File2Ext from File2 order by File2Id")),
              "1|1|1|2|2|1500|line 15||<null>|0|<null>|\n"
              "2|2|1|2|1|200|line 16||<null>|0|<null>|\n"
              "3|3|50|4|2|100|line 1||<null>|0|0|\n"
              "4|3|51|4|2|200|line 2||<null>|0|0|\n"
              "5|4|50|4|2|50|line 3|778|2024-06-02|41|2|\n"
              "6|5|0|0|2|10|line 4||<null>|0|0|\n"
              "7|6|60|9|1|120|line 7||<null>|0|0|\n"
              "8|6|60|9|1|80|line 8||<null>|0|0|\n"
              "9|7|60|9|1|30|line 9||<null>|0|0|\n"
              "10|7|50|4|1|0|line 10||<null>|0|0|\n"
              "11|8|50|4|1|75|line 11||<null>|0|0|\n"
              "12|9|60|9|2|40|line 13||<null>|0|0|\n"
              "13|10|60|9|1|25|line 14||<null>|0|0|");
    EXPECT_EQ(lines(dumpRows(year(), "select File3Id, File1Id, File2Id, PersId, ActEffect, Amt, ChqNo, ChqDate, DrawnBank, "
                                     "File3Ext from File3")),
              "1|6|8|70|1|80||<null>|41|");
    EXPECT_EQ(lines(dumpRows(year(), "select File4Id, File1Id, Note, Nos from File4")), "1|1|500|3");
    // The header's and every line's account when a party's (not cash, bank or
    // rent; account 0 too), each whole on account against no bill; a line
    // of 0 keeps none.
    EXPECT_EQ(lines(dumpRows(year(), "select DocId, DocPref, DocNo, File1Id, ActId, GrpId, ActEffect, DocAmt, DueDate "
                                     "from AgA1 order by AgA1Id")),
              "67|R|1|3|50|4|2|100|2025-01-05\n"
              "67|R|1|3|51|4|2|200|2025-01-05\n"
              "15|R|1|4|50|4|2|50|2025-01-05\n"
              "67|R|2|5|0|0|2|10|2025-01-05\n"
              "64|J|2|8|51|4|2|75|2025-01-05\n"
              "64|J|2|8|50|4|1|75|2025-01-05\n"
              "70|D|1|9|50|4|1|40|2025-01-05\n"
              "66|C|1|10|51|4|2|25|2025-01-05");
    EXPECT_TRUE(dumpRows(year(), "select 1 from AgA2").isEmpty());
}

// Two lines of one party in one voucher: its one item holds both; a negative
// line stores none and is named.
TEST_F(MergeVouchersTest, APartysLinesInOneVoucherMakeOneItem)
{
    head(11, 67, "R", 1, "2024-06-01", 1, "1", 150);
    line(1, 11, 150, "2", 100);
    line(2, 11, 150, "2", 50);
    head(12, 67, "R", 2, "2024-06-01", 1, "1", 5);
    line(3, 12, 151, "2", -5);
    const merge::MergeRun run = mergeYear({false, false, true});
    EXPECT_EQ(count(run, "Receipt Voucher Merged : "), 2);
    EXPECT_EQ(lines(run.refusals), "Receipt Voucher R/2 (T25.sdb, File1 12): Amount is not adjusted properly");
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, ActId, ActEffect, DocAmt from AgA1")), "1|50|2|150");
}

// Another workstation's voucher of the same kind and number is kept, and the
// source's not copied; a statement failing part way leaves that voucher out
// whole and the next one comes.
TEST_F(MergeVouchersTest, AVoucherAlreadyHereOrFailingPartWayIsLeftOutWhole)
{
    head(11, 67, "R", 1, "2024-06-01", 1, "1", 100);
    line(1, 11, 150, "2", 100);
    head(12, 67, "R", 2, "2024-06-01", 1, "1", 66.6);
    line(2, 12, 151, "2", 66.6);
    head(13, 67, "R", 3, "2024-06-01", 1, "1", 20);
    line(3, 13, 151, "2", 20);
    auto other = folder->open(QFileInfo(year().path()).fileName());
    other->execute("insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, ActId, DocAmt) values "
                   "(90, '67', 'r', 1, 1, 1, '2024-05-01', 1, 1)");
    year().execute("create trigger refuse_line before insert on File2 when new.Amt = 66.6 "
                   "begin select raise(abort, 'line refused'); end");
    const merge::MergeRun run = mergeYear({false, false, true});
    EXPECT_EQ(count(run, "Receipt Voucher Merged : "), 1);
    EXPECT_EQ(lines(run.refusals), "Receipt Voucher R/2 (T25.sdb, File1 12): line refused");
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(run.errors[0].startsWith("(Validating 4th Part) line refused")) << run.errors[0].toStdString();
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, DocNo, DocAmt from File1 order by File1Id")), "90|1|1\n91|3|20");
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, ActId, Amt from File2")), "91|51|20");
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, ActId, DocAmt from AgA1")), "91|51|20");
}

// A workstation holding the year past the busy timeout fails the year whole:
// nothing of it written, and the next run merges everything.
TEST_F(MergeVouchersTest, AYearHeldByAnotherWorkstationIsMergedWholeOrNotAtAll)
{
    everyFamily();
    auto other = folder->open(QFileInfo(year().path()).fileName());
    other->execute("begin immediate");
    EXPECT_ANY_THROW(mergeYear(All));
    EXPECT_FALSE(year().inTransaction());
    other->execute("rollback");
    for (const char* t : {"File1", "File2", "File3", "File4", "AgA1"})
        EXPECT_TRUE(dumpRows(year(), QStringLiteral("select 1 from %1").arg(t)).isEmpty()) << t;

    // Cut off at the end of the year step: as it was.
    maintenance::setMaintenanceStepHook([](const char* name) {
        if (QLatin1String(name) == QLatin1String("year done"))
            throw std::runtime_error("cut off");
    });
    EXPECT_THROW(mergeYear(All), std::runtime_error);
    maintenance::setMaintenanceStepHook({});
    for (const char* t : {"File1", "File2", "File3", "File4", "AgA1"})
        EXPECT_TRUE(dumpRows(year(), QStringLiteral("select 1 from %1").arg(t)).isEmpty()) << t;
    EXPECT_EQ(count(mergeYear(All), "Receipt Voucher Merged : "), 3);
    EXPECT_EQ(dumpRows(year(), "select count(*) from File1")[0], "10");
}

// The merged vouchers open in their windows with the source's figures.
TEST_F(MergeVouchersTest, MergedVouchersOpenInTheirWindows)
{
    everyFamily();
    mergeYear(All);

    vouchers::frmVchrWP receipt(67);
    ASSERT_NO_FATAL_FAILURE(test::typeVoucherNumber(receipt, "R", "1"));
    EXPECT_EQ(receipt.file1Id(), 3);
    EXPECT_EQ(receipt.lblTotal->text(), "300.00");
    ASSERT_GE(receipt.Fg->rows(), 3);
    EXPECT_EQ(receipt.Fg->textMatrix(1, 2), "RAMESH STORES");
    EXPECT_EQ(receipt.Fg->textMatrix(1, 4), "100.00");
    EXPECT_EQ(receipt.Fg->textMatrix(2, 2), "KIRAN MEDICALS");
    EXPECT_EQ(receipt.Fg->textMatrix(2, 4), "200.00");
    EXPECT_EQ(receipt.txtRmk->text(), "by 11");
    EXPECT_EQ(receipt.CboCost->currentText(), "Shop");

    vouchers::frmCashDep deposit(62);
    ASSERT_NO_FATAL_FAILURE(test::typeVoucherNumber(deposit, "CD", "1"));
    EXPECT_EQ(deposit.file1Id(), 1);
    EXPECT_EQ(deposit.txtAmt->text(), "1500.00");
    EXPECT_EQ(deposit.cmbBnkName->currentText(), "STATE BANK");
    EXPECT_EQ(deposit.txtRmk->text(), "by 22");
    EXPECT_EQ(deposit.CboCost->currentText(), "Depot");
}

// The merge window's accounting boxes, ticked by the clerk's keys, run their
// groups; the log has a line for each ticked group.
TEST_F(MergeVouchersTest, TheWindowsAccountingBoxesMergeTheirVouchers)
{
    everyFamily();
    utilities::frmMergePhrm w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The source as the picker hands it back.
    w.strAppPath = srcDir.path();
    w.intSrcNewId = 2;
    w.intSrcOldId = 5;
    for (const char* box : {"ChCashDep", "ChReceipt"})
        QTest::keyClick(w.findChild<QCheckBox*>(box), Qt::Key_Space);
    const QString log = QDir(ctx().gAppPath).filePath("KMerge.log");
    QTest::keyClick(w.findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(lines(dumpRows(year(), "select DocId, DocPref, DocNo from File1 order by File1Id")),
              "62|CD|1\n67|R|1\n15|R|1\n67|R|2");
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("\nAccounts\nCash Deposit Merged : 1\nReceipt Voucher Merged : 3\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("Payment Voucher Merged")) << text.toStdString();
    EXPECT_FALSE(text.contains("Not merged")) << text.toStdString();
}

} // namespace
} // namespace vv
