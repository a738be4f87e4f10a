/*
 * Builds the source of a merge, runs the merge and works the windows around it for the tests. The
 * source is three database files filled by plain SQL; further documents go in through the item
 * document writer and need those files and their ids to be there first. The merge itself is run
 * through the services with the open company taken from ctx(), so a company must be open before
 * the source is made or merged. The last two helpers send keys to real windows and depend on focus
 * and on events being processed.
 */
#include "merge_fixture.h"

#include "common/context.h"
#include "data/layouts.h"
#include "entries/vouchers/vouchershell.h"
#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/maintenance/run.h"
#include "services/merge/log.h"
#include "services/merge/merge.h"
#include "utilities/frmMergePhrm.h"
#include "utilities/frmSelCmpPhrm.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace vv::test {

// The rows of the three files refer to each other by literal ids: company 2, year 5, accounts 40
// and 41, product 5, unit 20, godown 9, cost centre 7. addMergeDocuments and mergeOnce use the
// same numbers, so an id changed here has to be changed there too.
void makeMergeSource(const QString& dir)
{
    auto file = [&](const char* name) { return QDir(dir).filePath(QString::fromLatin1(name)); };
    data::createFromLayout(file("VXSYSDB.mdb"), QStringLiteral("system"));
    data::createFromLayout(file("M2.sdb"), QStringLiteral("masters"));
    data::createFromLayout(file("T25.sdb"), QStringLiteral("year"));
    db::Connection sys(file("VXSYSDB.mdb"));
    sys.execute(QStringLiteral("insert into NewMst (NewId, NewName) values (2, 'Source Co')"));
    // DbName leads from year 5 to its file and must stay the name created above.
    sys.execute(QStringLiteral("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values "
                               "(5, 2, '2024-04-01', '2025-03-31', 'T25.sdb')"));
    db::Connection m(file("M2.sdb"));
    // Accounts and groups already in the new masters file are handed to company 2. Later rows
    // count on them: Shah's group 10 and the cash account 1 are not inserted here.
    for (const char* t : {"ActMst", "ActGrpMst"})
        m.execute(QStringLiteral("update %1 set NewId = 2").arg(QLatin1String(t)));
    m.execute(QStringLiteral("insert into ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType, ActGrpCode) values "
                             "(35, 2, 'Stockists', 'CUST', 'STK')"));
    m.execute(QStringLiteral("insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, ActUsrCode1, ActUsrCode2, "
                             "Mstts) values (40, 2, 5, 'Mehta', 'CUST', 35, 'MEH', 0, 0), (41, 2, 5, 'Shah', 'CUST', 10, 'SHA', 0, 0)"));
    m.execute(QStringLiteral("insert into TermMst (TermId, TermName) values (1, 'Net 30')"));
    m.execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (20, 'Strip', 'STR')"));
    // PrdNoCtrl '1' puts Crocin under batch control, which is why its stock rows below carry batch
    // B1 and an expiry.
    m.execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdType, PrdGrpId, PrdUnit1Id, PrdUnit1Id2, "
                             "PrdUnit1Id3, PrdNoCtrl) values (5, 2, 'Crocin', '3', 0, 20, 0, 0, '1')"));
    // The company's location, here as there.
    m.execute(QStringLiteral("insert into LocMst (LocId, NewId, LocName) values (1, 2, 'MAIN')"));
    // This is the one write outside the source folder: it goes to the open company's masters. The
    // two names differ in letter case only.
    ctx().gCnMst->execute(QStringLiteral("insert into LocMst (LocId, NewId, LocName) values (1, 1, 'Main')"));
    m.execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnCode, GdnName) values (9, 2, 1, 'G9', 'Cold Room')"));
    m.execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostCode, CostName) values (7, 2, 1, 'C7', 'Branch')"));
    db::Connection y(file("T25.sdb"));
    y.execute(QStringLiteral("insert into OpBal (OpBalId, NewId, OldId, LocId, CostId, SttsId, DocPref, DocNo, DocDate, ActId, "
                             "OpAmt, OpRmk) values (1, 2, 5, 1, 7, '1', 'OB', 3, '2024-04-01', 40, 1000, ''), "
                             "(2, 2, 5, 1, 7, '1', 'OB', 4, '2024-04-01', 41, -250, '')"));
    // PrdExt1 and PrdExt2 hold the batch and its expiry, the same pair that PrdEnt keeps below as
    // RgEntNo and RgPgNo.
    y.execute(QStringLiteral("insert into OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, Qty, "
                             "UnitId, Rate, BasQty, BasRate, RefId, CostId) values "
                             "(1, 2, 5, 9, 1, 99, 1, 5, 'B1', '31/Dec/2026', 10, 20, 5.5, 10, 5.5, 1, 7)"));
    // Excess of stock E/1: 4 of Crocin B1 found in Cold Room.
    y.execute(QStringLiteral("insert into SF1 (SF1Id, NewId, OldId, LocId, DocId, DocPrefix, DocNo, DocDate, GdnId, CostId, "
                             "SttsId) values (1, 2, 5, 1, 101, 'E', 1, '2024-06-03', 9, 7, 1)"));
    y.execute(QStringLiteral("insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) values "
                             "(1, 1, 1, 5, 4, 20, 5.5, 4, 5.5, 9)"));
    y.execute(QStringLiteral("insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) values (1, 2, 5, 'B1', '31/Dec/2026')"));
    y.execute(QStringLiteral("insert into PrdEntDet (PrdEntDetId, PrdEntId, SF1Id, SF2Id, DocId) values (1, 1, 1, 1, 101)"));
    // Receipt R/1 of 400.00 from Mehta into cash; journal J/1 of 150.00,
    // Mehta debited and Shah credited.
    const QString head = QStringLiteral(
        "insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, LocId, DocDate, DocTime, GrpId, "
        "ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, UserId, CostId, File1Ext) values "
        "(?, ?, ?, 1, 2, 5, '1', 0, 1, ?, '10:15', 0, ?, ?, ?, ?, '', ?, 0, 0, 0, 1, 7, '')");
    // In the header above, DocNo is fixed at 1, so a second voucher of the same kind needs another
    // prefix. Both statements are filled by position: nine values for a header, five for a line.
    const QString line = QStringLiteral(
        "insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) values (?, ?, 0, ?, ?, ?)");
    // Effect "1" is the debit side and "2" the credit side: cash, account 1, is debited 400 in the
    // header and Mehta, 40, credited 400 in the line. The amounts of header and line must agree
    // for the voucher to balance.
    y.execute(head, {1, "67", "R", "2024-06-05", 1, "1", 400, "cheque returned in cash", "2024-06-05"});
    y.execute(line, {1, 1, 40, "2", 400});
    y.execute(head, {2, "69", "J", "2024-06-06", 40, "1", 150, "rate difference", "2024-06-06"});
    y.execute(line, {2, 2, 41, "2", 150});
}

// Needs the files of makeMergeSource in the same folder. A failed save ends this function only, so
// a caller has to check for fatal failures itself.
void addMergeDocuments(const QString& dir)
{
    db::Connection m(QDir(dir).filePath(QStringLiteral("M2.sdb"))), y(QDir(dir).filePath(QStringLiteral("T25.sdb")));
    // The same dates as year 5 in OldMst; the documents' date, 1 May 2024, lies within them.
    FinYear fy;
    fy.from = QDate(2024, 4, 1);
    fy.to = QDate(2025, 3, 31);
    itemdocs::ItemDocWriter w(y, m, fy);
    // Fills what the three documents share, with one line each. The net amount is given and not
    // worked out: 50 for the bill's 5 at 10, and 0 for the challan and the quotation.
    auto doc = [](int kind, const char* pref, qint64 no, double qty, double net) {
        itemdocs::ItemDoc d;
        d.NewId = 2;
        d.OldId = 5;
        d.LocId = 1;
        d.UserId = 1;
        d.DocId = kind;
        d.DocPref = QString::fromLatin1(pref);
        d.DocNo = no;
        d.DocDate = QDate(2024, 5, 1);
        d.Act1Id = d.CNTId = 40;
        d.GdnId = 9;
        d.CostId = 7;
        d.netAmount = net;
        itemdocs::ItemLine l;
        l.SrNo = 1;
        l.PrdId = 5;
        l.UnitId = 20;
        l.Qty = qty;
        l.Rate = 10;
        l.PGdnId = 9;
        d.lines = {l};
        return d;
    };
    // PrdEntId 1 is the batch row written by makeMergeSource, and the number and expiry repeat
    // that row's. The quotation is saved without a batch.
    auto batchLine = [](itemdocs::ItemDoc& d) {
        d.lines[0].RgEntNo = QStringLiteral("B1");
        d.lines[0].RgPgNo = QStringLiteral("31/Dec/2026");
        d.lines[0].batchCtrl = true;
        d.lines[0].PrdEntId = 1;
    };
    // The challan has to be saved before the bill, which takes the SPId the writer returns for it.
    itemdocs::ItemDoc dc = doc(95, "DC", 1, 5, 0);
    batchLine(dc);
    const itemdocs::SaveResult c = w.save(dc, itemdocs::challanProfile());
    ASSERT_TRUE(c.ok()) << c.message.toStdString();
    itemdocs::ItemDoc bill = doc(93, "A", 12, 5, 50);
    batchLine(bill);
    bill.UpStk = QStringLiteral("2");  // its stock moved with the challan
    // The bill is linked to the challan twice, in its header and on its line. The text DC/1 must
    // match the prefix and number given to the challan above.
    bill.DCGRN = c.SPId;
    bill.lines[0].LnkTrnId = c.SPId;
    bill.lines[0].LnkDocNo = QStringLiteral("DC/1");
    const itemdocs::SaveResult b = w.save(bill, itemdocs::salesProfile(93));
    ASSERT_TRUE(b.ok()) << b.message.toStdString();
    const itemdocs::SaveResult q = w.save(doc(77, "Q", 1, 2, 0), itemdocs::quotationProfile());
    ASSERT_TRUE(q.ok()) << q.message.toStdString();
}

// A caller that passes an outcome judges the failures itself; otherwise both failure texts are
// expected to be empty. The run is returned either way, as these checks are not fatal.
merge::MergeRun mergeOnce(const QString& sourceDir, merge::MergeOutcome* outcome, bool documents)
{
    Context& c = ctx();
    merge::MergeRun run;
    run.folder = sourceDir;
    run.sourceCompany = 2;
    run.sourceYear = 5;
    // The target is the open company and year, so the result depends on what ctx() holds at the
    // time of the call.
    run.target = {c.gNewId, c.gYearId, 1, 7};
    merge::MergeChoice choice;
    choice.masters = true;
    choice.transactions.openingBalances = true;
    choice.transactions.openingStock = true;
    choice.transactions.excessStock = true;
    choice.transactions.excessKinds = merge::mergeKinds(*c.gCnDatSet, QStringLiteral("EXST"));
    choice.transactions.accounting[2] = true;  // receipts
    choice.transactions.accounting[4] = true;  // journals
    // Challans and sales are ticked together, since the bill A/12 refers to the challan DC/1.
    if (documents) {
        for (const char* t : {"DLCH", "SALE"})
            choice.transactions.documents.push_back(
                {QString::fromLatin1(t), merge::mergeKinds(*c.gCnDatSet, QString::fromLatin1(t))});
        choice.transactions.quotations = true;
    }
    // A fixed moment, not the clock, goes into the log, so its text is the same on every run.
    const merge::LogNames names{QDateTime(QDate(2025, 1, 5), QTime(9, 7)),
                                merge::sourceCaption("Source Co", QDate(2024, 4, 1), QDate(2025, 3, 31)), c.gCompName,
                                c.gFinYrFrom, c.gFinYrTo};
    merge::MergeSource src(sourceDir);
    maintenance::MaintenanceRun frame;
    const merge::MergeOutcome out =
        merge::runMerge(run, src, *c.gCnMst, *c.gCnYear, c.gAppPath, choice, names,
                        {c.gFinYrFrom, c.gFinYrTo, "1", QDate(2025, 1, 5)}, frame, c.gCnSet.get());
    if (outcome) {
        *outcome = out;
    } else {
        EXPECT_EQ(out.logFailure, QString());
        EXPECT_EQ(out.settingsFailure, QString());
    }
    return run;
}

void pickMergeSource(utilities::frmMergePhrm& w, const QString& sourceDir)
{
    w.selectFolder(sourceDir);
    bool picked = false;
    // The picker is modal, so the key press that opens it does not return until it closes. The
    // timer has to run before that press, as its ticks are what work the picker from inside.
    QTimer pick;
    pick.setInterval(20);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        // Ticks before the picker is up find no such window and do nothing. A tick that finds it
        // still open sends the keys again.
        auto* d = qobject_cast<utilities::frmSelCmpPhrm*>(QApplication::activeModalWidget());
        if (!d)
            return;
        auto* tree = d->findChild<QTreeWidget*>("TvwNewOld");
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Home);
        QTest::keyClick(tree, Qt::Key_End);
        QTest::keyClick(d->findChild<QPushButton*>("cmdOk"), Qt::Key_Space);
        picked = true;
    });
    pick.start();
    QTest::keyClick(w.findChild<QPushButton*>("CmdSelComp"), Qt::Key_Space);
    pick.stop();
    // This proves only that the picker appeared and was sent its keys, not which year it took.
    ASSERT_TRUE(picked);
}

void typeVoucherNumber(vouchers::VoucherShell& w, const char* pref, const char* no)
{
    w.show();
    w.activateWindow();
    // Focus and the leaving of a box count only in an active window, so no key is sent before
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Handling one event may post another, so a single pass could leave work waiting.
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    for (QLineEdit* box : {w.txtDocNo[0], w.txtDocNo[1]}) {
        box->setFocus();
        settle();
        // With the old text selected, typing replaces it instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, box == w.txtDocNo[0] ? pref : no);
        QTest::keyClick(box, Qt::Key_Tab);
        // Lets what leaving the box set off finish before the next box, or the caller's checks,
        // come.
        settle();
    }
}

} // namespace vv::test
