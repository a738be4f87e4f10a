// Importing a company kept by the previous version: its files are copied
// and brought to our layout in a temporary folder, the chosen folder is
// never written, and the import's own values stand where the previous
// version kept no godown, cost centre, salesman or batch.

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "data/layouts.h"
#include "platform/db/connection.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/maintenance/run.h"
#include "services/merge/log.h"
#include "services/merge/merge.h"
#include "services/merge/transactions.h"
#include "support/full_disk.h"
#include "support/killed_child.h"
#include "support/older_files.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/FrmImp10To11.h"
#include "utilities/frmSelCompFur.h"
#include "utilities/importsource.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <functional>

namespace vv {
namespace {

using test::dumpRows;

using test::lines;

// The master steps' lines of the fixture's import: one account, one unit
// and one product (n of each), nothing of the other masters.
QStringList masterStepLines(const QString& n)
{
    return {"Account Groups Merged : 0", "Accounts Merged : " + n, "Terms Merged : 0", "Units Merged : " + n,
            "Product Fields Merged : 0", "Product Main Groups Merged : 0", "Product Sub Groups Merged : 0",
            "Product Part1 Merged : 0", "Product Part2 Merged : 0", "Product Part3 Merged : 0",
            "Product Part4 Merged : 0", "Product Part5 Merged : 0", "Products Merged : " + n};
}

// Every file of a folder with the digest of its bytes.
QStringList folderBytes(const QString& folder)
{
    QStringList out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::ReadOnly);
        out << name + " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
    }
    return out;
}

const QDate kFrom(2024, 4, 1), kTo(2025, 3, 31);

QStringList rowsOf(db::Connection& cn, const QString& sql) { return dumpRows(cn, sql); }

// Every kind the import takes from company 2's year 5 of `source` into the
// open company 1 and year, with masters; the copies under `tempRoot`.
merge::MergeRun runImport(const QString& source, const QString& tempRoot, const std::array<bool, 7>& accounting = {},
                          bool documents = false)
{
    merge::MergeRun run;
    run.sourceCompany = 2;
    run.sourceYear = 5;
    run.target = {1, 1, 1, 7};
    run.variant = &merge::importVariant();
    merge::MergeChoice choice;
    choice.masters = true;
    choice.transactions.openingBalances = true;
    choice.transactions.openingStock = true;
    choice.transactions.excessStock = true;
    choice.transactions.shortageStock = true;
    choice.transactions.excessKinds = merge::runKinds(*ctx().gCnDatSet, "EXST", merge::importVariant());
    choice.transactions.shortageKinds = merge::runKinds(*ctx().gCnDatSet, "SHST", merge::importVariant());
    choice.transactions.accounting = accounting;
    if (documents) {
        for (const QString& type : merge::kDocumentTypes)
            choice.transactions.documents.push_back({type, merge::runKinds(*ctx().gCnDatSet, type, merge::importVariant())});
        choice.transactions.quotations = true;
    }
    const merge::LogNames names{QDateTime(QDate(2025, 1, 5), QTime(10, 30)), merge::sourceCaption("Old Traders", kFrom, kTo),
                                "Test Traders", kFrom, kTo};
    const merge::OpenYear open{kFrom, kTo, "1", QDate(2025, 1, 5)};
    utilities::RunSource from(merge::importVariant(), source, 2, 5, tempRoot);
    maintenance::MaintenanceRun frame;
    merge::runMerge(run, from.source(), *ctx().gCnMst, *ctx().gCnYear, ctx().gAppPath, choice, names, open, frame);
    return run;
}

// Company 1 with its year open (godown 1 "Main", cost centre 1 "Shop"); a
// folder of the previous version holds company 2 "Old Traders" with its year
// 5 (T25.sdb): a party, a product in two units, an opening balance, opening
// stock of two batches (kind 85) and one of this version's kind 99, a
// shortage voucher of kind 82 and a batch-wise one of kind 100, and a sale
// (7) and a purchase (8). Its files are in the older layout and its accounts
// were copied from company 7, as such files are before the layout upgrade.
class OlderImportTest : public test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ctx().gUserId = 7;
        mst().execute("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (1, 1, 1, 'Main')");
        mst().execute("insert into CostMst (CostId, NewId, LocId, CostName) values (1, 1, 1, 'Shop')");
        ASSERT_TRUE(srcDir.isValid());
        ASSERT_TRUE(tempRoot.isValid());
        data::createFromLayout(srcFile("VXSYSDB.mdb"), "system");
        data::createFromLayout(srcFile("M2.sdb"), "masters");
        data::createFromLayout(srcFile("T25.sdb"), "year");
        db::Connection sys(srcFile("VXSYSDB.mdb")), m(srcFile("M2.sdb")), y(srcFile("T25.sdb"));
        sys.execute("insert into NewMst (NewId, NewName) values (2, 'Old Traders')");
        sys.execute("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values (5, 2, '2024-04-01', '2025-03-31', 'T25.sdb')");
        for (const char* t : {"ActMst", "ActGrpMst", "PrdFld"})
            m.execute(QStringLiteral("update %1 set NewId = 2").arg(t));
        m.execute("insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, ActUsrCode1, ActUsrCode2, Mstts) "
                  "values (40, 2, 5, 'Mehta Medicals', 'CUST', 4, 'MM', 0, 0)");
        m.execute("insert into ActDet (ActId, MName, MAdd1) values (40, 'Mehta', 'Station Road')");
        m.execute("insert into UnitMst (UnitId, UnitName, UnitSName) values (2, 'Strip', 'Str')");
        m.execute("insert into PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
                  "values (60, 2, 'Crocin 500', 1, 2, '1')");
        m.execute("insert into UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) values (1, 2, 60, 2, 1, 10)");
        m.execute("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (2, 2, 1, 'Back Store')");
        m.execute("insert into CostMst (CostId, NewId, LocId, CostName) values (2, 2, 1, 'Depot')");
        y.execute("insert into OpBal (OpBalId, NewId, OldId, LocId, CostId, SttsId, DocPref, DocNo, DocDate, ActId, OpAmt, "
                  "OpRmk) values (1, 2, 5, 1, 2, '1', 'OB', 3, '2024-04-01', 40, 1500, 'b/f')");
        y.execute("insert into OpStk (OpStkId, NewId, OldId, LocId, GdnId, CostId, DocId, SrNo, PrdId, PrdExt1, PrdExt2, "
                  "Qty, UnitId, Rate, BasQty, BasRate, RefId) values "
                  "(1, 2, 5, 1, 2, 2, 85, 1, 60, 'B1', '', 10, 1, 5, 10, 5, 1), "
                  "(2, 2, 5, 1, 2, 2, 85, 2, 60, 'B2', '', 4, 1, 5.5, 4, 5.5, 1), "
                  "(3, 2, 5, 1, 2, 2, 99, 3, 60, 'B3', '', 7, 1, 6, 7, 6, 1)");
        itemdocs::ItemDocWriter w(y, m, FinYear{kFrom, kTo});
        itemdocs::ItemDoc sh = doc(82, "SH", 1);
        sh.Act1Id = 0;
        ASSERT_TRUE(w.save(sh, itemdocs::stockVoucherProfile(82)).ok());
        y.execute("insert into SF1 (SF1Id, NewId, OldId, LocId, DocId, DocPrefix, DocNo, DocDate, GdnId, CostId) "
                  "values (50, 2, 5, 1, 100, 'B', 1, '2024-05-02', 2, 2)");
        y.execute("insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate) values (50, 50, 1, 60, 2, 1, 5)");
        ASSERT_TRUE(w.save(doc(7, "S", 1), itemdocs::tradingProfile()).ok());
        ASSERT_TRUE(w.save(doc(8, "P", 1), *itemdocs::importDocProfile(8)).ok());
        ASSERT_NO_FATAL_FAILURE(addSourceDocuments(w, y));
        m.execute("update ActMst set NewId = 7");
        test::takeLayoutBack({&m, &y, nullptr, &sys});
    }

    // A document of the source: Mehta Medicals, the back store, 3 of Crocin 500 at 5.00.
    static itemdocs::ItemDoc doc(int kind, const char* prefix, int no)
    {
        itemdocs::ItemDoc d;
        d.DocPref = prefix;
        d.DocNo = no;
        d.NewId = 2;
        d.OldId = 5;
        d.DocId = kind;
        d.DocDate = QDate(2024, 5, 1);
        d.GdnId = 2;
        d.CostId = 2;
        d.Act1Id = 40;
        d.CNTId = 40;
        d.UserId = 3;
        itemdocs::ItemLine l;
        l.SrNo = 1;
        l.PrdId = 60;
        l.UnitId = 1;
        l.Qty = 3;
        l.Rate = 5;
        l.PGdnId = 2;
        d.lines = {l};
        d.netAmount = 15;
        return d;
    }

    // More documents of the source year, written before its layout is taken back.
    virtual void addSourceDocuments(itemdocs::ItemDocWriter&, db::Connection&) {}

    QString srcFile(const QString& name) const { return QDir(srcDir.path()).filePath(name); }
    static db::Connection& mst() { return *ctx().gCnMst; }
    static db::Connection& year() { return *ctx().gCnYear; }

    merge::MergeRun import() { return runImport(srcDir.path(), tempRoot.path()); }

    QTemporaryDir srcDir, tempRoot;
};


TEST_F(OlderImportTest, MastersAndOpeningFiguresComeOverWithTheImportsOwnValues)
{
    const QStringList before = folderBytes(srcDir.path());
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = import();
        const qint64 n = pass == 0 ? 1 : 0;
        const QStringList want = masterStepLines(QString::number(n)) + QStringList{
                               "",
                               QStringLiteral("Opening Balance Merged : %1").arg(n),
                               QStringLiteral("Opening Stock Merged : %1").arg(2 * n),
                               "Excess of Stock Merged : 0",
                               QStringLiteral("Shortage of Stock Merged : %1").arg(n),
                               "",
                               "Accounts"};
        EXPECT_EQ(lines(run.logBody()), lines(want));
        EXPECT_TRUE(run.errors.isEmpty()) << lines(run.errors);
    }
    // The party without its details, location or user; the product's first
    // unit found by name and its other units 0, without its conversion.
    EXPECT_EQ(lines(rowsOf(mst(), "select ActId, ActName, ActGrpId, LocId, UserId from ActMst where ActId >= 31")),
              "31|Mehta Medicals|4|0|0");
    EXPECT_EQ(lines(rowsOf(mst(), "select count(*) from ActDet where ActId = 31")), "0");
    EXPECT_EQ(lines(rowsOf(mst(), "select UnitId, UnitName from UnitMst order by UnitId")), "1|Numbers\n2|Strip");
    EXPECT_EQ(lines(rowsOf(mst(), "select PrdId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3 from PrdMst where NewId = 1")),
              "1|CROCIN 500|1|0|0");
    EXPECT_EQ(lines(rowsOf(mst(), "select count(*) from UnitCnv where PrdId = 1")), "0");
    // Cost centre 1 for the balance; godown and cost centre 1 for the stock,
    // both batches kept, the kind-99 row left; no batch rows at all.
    EXPECT_EQ(lines(rowsOf(year(), "select ActId, CostId, OpAmt, DocPref, DocNo from OpBal")), "31|1|1500|OB|3");
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, GdnId, CostId, PrdId, PrdExt1, Qty, Rate, BasQty, BasRate, UnitId, RefId "
                                   "from OpStk order by OpStkId")),
              "85|1|1|1|B1|10|5|10|5|1|1\n85|1|1|1|B2|4|5.5|4|5.5|1|1");
    EXPECT_EQ(lines(rowsOf(year(), "select (select count(*) from PrdEnt), (select count(*) from PrdEntDet)")), "0|0");
    // The shortage of kind 82 in godown 1 and cost centre 1, salesman 0; the
    // batch-wise one (kind 100, not among the previous version's kinds) left.
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, DocPrefix, DocNo, GdnId, CostId, SManId, PartyId from SF1")),
              "82|SH|1|1|1|0|0");
    EXPECT_EQ(lines(rowsOf(year(), "select SrNo, PrdId, Qty, UnitId, PGdnId from SF2")), "1|1|3|1|1");

    // The chosen folder is as it was, byte for byte, with no file added; the
    // copies are gone; the log is the import's.
    EXPECT_EQ(lines(folderBytes(srcDir.path())), lines(before));
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(ctx().gAppPath).filePath("KImp.log")));
    EXPECT_FALSE(QFile::exists(QDir(ctx().gAppPath).filePath("KMerge.log")));
}

// The older year's documents besides the sale (7) and purchase (8): a
// delivery challan (10), a goods-received note (9) of 4, a sales return (11)
// of 2 and a purchase return (12) of 1 at 5.00, and a quotation (77), each
// in the back store and cost centre 2 with salesman Mehta, and a wholesale
// challan of kind 95, a kind of this version's module that the import
// leaves alone.
class OlderImportDocumentsTest : public OlderImportTest {
protected:
    void addSourceDocuments(itemdocs::ItemDocWriter& w, db::Connection& y) override
    {
        const auto save = [&](int kind, const char* prefix, double qty) {
            itemdocs::ItemDoc d = doc(kind, prefix, 1);
            d.SManId = 40;
            d.lines[0].Qty = qty;
            d.netAmount = qty * 5;
            ASSERT_TRUE(w.save(d, *itemdocs::importDocProfile(kind)).ok()) << kind;
        };
        ASSERT_NO_FATAL_FAILURE(save(10, "C", 3));
        ASSERT_NO_FATAL_FAILURE(save(9, "G", 4));
        ASSERT_NO_FATAL_FAILURE(save(11, "SR", 2));
        ASSERT_NO_FATAL_FAILURE(save(12, "PR", 1));
        itemdocs::ItemDoc q = doc(77, "Q", 1);
        q.SManId = 40;
        ASSERT_TRUE(w.save(q, itemdocs::quotationProfile()).ok());
        y.execute("insert into SP (SpId, NewId, OldId, DocId, DocPref, DocNo, DocDate, Act1Id, GdnId, CostId, UpStk) "
                  "values (90, 2, 5, 95, 'X', 1, '2024-05-03', 40, 2, 2, '1')");
        y.execute("insert into SPDet (SpDetId, SpId, SrNo, PrdId, UnitId, Qty, Rate, PGdnId) values (90, 90, 1, 60, 1, 2, 5, 2)");
    }

    merge::MergeRun importDocuments() { return runImport(srcDir.path(), tempRoot.path(), {}, true); }
};

TEST_F(OlderImportDocumentsTest, DocumentsComeOverOnceInGodownOneWithoutSalesmanOrBatches)
{
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = importDocuments();
        const qint64 n = pass == 0 ? 1 : 0;
        const QStringList body = run.logBody();
        const qsizetype from = body.indexOf("") + 1;
        EXPECT_EQ(lines(body.mid(from, body.indexOf("Accounts") - from)),
                  lines({QStringLiteral("Delivery Challan Merged : %1").arg(n), QStringLiteral("GRN Merged : %1").arg(n),
                         QStringLiteral("Sales Invoice Merged : %1").arg(n),
                         QStringLiteral("Purchase Voucher Merged : %1").arg(n),
                         QStringLiteral("Sales Return Merged : %1").arg(n),
                         QStringLiteral("Purchase Return Merged : %1").arg(n),
                         QStringLiteral("Opening Balance Merged : %1").arg(n),
                         QStringLiteral("Opening Stock Merged : %1").arg(2 * n),
                         QStringLiteral("Quotation Stock Merged : %1").arg(n), "Excess of Stock Merged : 0",
                         QStringLiteral("Shortage of Stock Merged : %1").arg(n), ""}));
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
        EXPECT_TRUE(run.errors.isEmpty()) << lines(run.errors);
    }
    // Challan and note first, then the bills in the run's order. Salesman 0
    // and godown 1 everywhere; cost centre 1 but on the challan's and the
    // note's header, 0; the kind-95 challan not copied.
    EXPECT_EQ(lines(rowsOf(year(), "select SPId, DocId, DocPref, DocNo, Act1Id, SManId, GdnId, CostId, UserId, NewId, "
                                   "OldId, DCGRN, LinkId from SP order by SPId")),
              "1|10|C|1|31|0|1|0|7|1|1|0|0\n"
              "2|9|G|1|31|0|1|0|7|1|1|0|0\n"
              "3|7|S|1|31|0|1|1|7|1|1|0|0\n"
              "4|8|P|1|31|0|1|1|7|1|1|0|0\n"
              "5|11|SR|1|31|0|1|1|7|1|1|0|0\n"
              "6|12|PR|1|31|0|1|1|7|1|1|0|0\n"
              "7|77|Q|1|31|0|1|1|7|1|1|0|0");
    // Base quantity and rate are the quantity and rate; every line in godown 1.
    EXPECT_EQ(lines(rowsOf(year(), "select SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId from SPDet "
                                   "order by SpDetId")),
              "1|1|1|3|1|5|3|5|1\n"
              "2|1|1|4|1|5|4|5|1\n"
              "3|1|1|3|1|5|3|5|1\n"
              "4|1|1|3|1|5|3|5|1\n"
              "5|1|1|2|1|5|2|5|1\n"
              "6|1|1|1|1|5|1|5|1\n"
              "7|1|1|3|1|5|3|5|1");
    // Every stock entry in godown 1 and cost centre 1 (the challan's and the
    // note's too), salesman 0; the challan and the note name the user, the
    // bills' leave it unwritten. The shortage voucher's entry comes after.
    EXPECT_EQ(lines(rowsOf(year(), "select SF1Id, DocId, DocPrefix, DocNo, GdnId, CostId, SManId, UserId, PartyId from SF1 "
                                   "where DocId <> 82 order by SF1Id")),
              "1|10|C|1|1|1|0|7|31\n"
              "2|9|G|1|1|1|0|7|31\n"
              "3|7|S|1|1|1|0|<null>|31\n"
              "4|8|P|1|1|1|0|<null>|31\n"
              "5|11|SR|1|1|1|0|<null>|31\n"
              "6|12|PR|1|1|1|0|<null>|31");
    EXPECT_EQ(lines(rowsOf(year(), "select SF1Id from SF1 where DocId = 82")), "7");
    EXPECT_EQ(lines(rowsOf(year(), "select SF1Id, SrNo, PrdId, Qty, BasQty, BasRate, PGdnId from SF2 where SF1Id < 7 "
                                   "order by SF2Id")),
              "1|1|1|3|3|5|1\n"
              "2|1|1|4|4|5|1\n"
              "3|1|1|3|3|5|1\n"
              "4|1|1|3|3|5|1\n"
              "5|1|1|2|2|5|1\n"
              "6|1|1|1|1|5|1");
    // Crocin keeps batch control, yet no batch or batch movement is written.
    EXPECT_EQ(lines(rowsOf(mst(), "select PrdNoCtrl from PrdMst where PrdId = 1")), "1");
    EXPECT_EQ(lines(rowsOf(year(), "select (select count(*) from PrdEnt), (select count(*) from PrdEntDet)")), "0|0");
    // The sale debits Mehta against sales (2, group 6), the purchase credits
    // Mehta against purchases (3, group 7), the sales return credits Mehta
    // against sales, the purchase return debits Mehta against purchases.
    // Cost centre 1 on the voucher; its salesman and its line's cost centre
    // unwritten.
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, DocId, DocPref, DocNo, ActId, GrpId, ActEffect, DocAmt, CostId, "
                                   "SManId, UserId from File1 order by File1Id")),
              "1|7|S|1|31|4|1|15|1|<null>|7\n"
              "2|8|P|1|31|4|2|15|1|<null>|7\n"
              "3|11|SR|1|31|4|2|10|1|<null>|7\n"
              "4|12|PR|1|31|4|1|5|1|<null>|7");
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, ActId, GrpId, ActEffect, Amt, ACostId from File2 order by File2Id")),
              "1|2|6|2|15|<null>\n"
              "2|3|7|1|15|<null>\n"
              "3|2|6|1|10|<null>\n"
              "4|3|7|2|5|<null>");
    EXPECT_EQ(lines(rowsOf(year(), "select SPId, File1Id from SP where File1Id > 0 order by SPId")),
              "3|1\n4|2\n5|3\n6|4");
    // Links of module 2: the challan's and the note's stock link; each
    // bill's voucher and stock links.
    EXPECT_EQ(lines(rowsOf(year(), "select MdlId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM order by MdlDefMId")),
              "2|1|2|1\n"
              "2|2|2|2\n"
              "2|3|1|1\n2|3|2|3\n"
              "2|4|1|2\n2|4|2|4\n"
              "2|5|1|3\n2|5|2|5\n"
              "2|6|1|4\n2|6|2|6");
    // Each bill wholly on account for Mehta (the opening balance's item aside).
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, DocPref, DocNo, ActId, ActEffect, DocAmt, File1Id from AgA1 "
                                   "where DocId <> -1 order by AgA1Id")),
              "7|S|1|31|1|15|1\n"
              "8|P|1|31|2|15|2\n"
              "11|SR|1|31|2|10|3\n"
              "12|PR|1|31|1|5|4");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from AgA2")), "0");
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The previous version's documents keep their lines as they were written:
// the sale's second line, numbered 1 in the source, comes over second.
class OlderImportLineOrderTest : public OlderImportTest {
protected:
    void addSourceDocuments(itemdocs::ItemDocWriter&, db::Connection& y) override
    {
        y.execute("update SPDet set SrNo = 2 where SpId = (select SpId from SP where DocId = 7)");
        y.execute("insert into SPDet (SpDetId, SpId, SrNo, PrdId, UnitId, Qty, Rate, PGdnId) "
                  "select max(SpDetId) + 1, (select SpId from SP where DocId = 7), 1, 60, 1, 4, 5, 2 from SPDet");
    }
};

TEST_F(OlderImportLineOrderTest, ABillsLinesComeOverAsTheSourceKeepsThem)
{
    const merge::MergeRun run = runImport(srcDir.path(), tempRoot.path(), {}, true);
    EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    EXPECT_EQ(lines(rowsOf(year(), "select SrNo, Qty from SPDet where SpId = (select SPId from SP where DocId = 7) "
                                   "order by SrNo")),
              "1|3\n2|4");
}

// The import's whole log, each run: the head, the master steps, the
// document kinds, balances, stock and quotations, then the accounts heading.
TEST_F(OlderImportDocumentsTest, TheLogNamesEveryStepWithItsCount)
{
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        importDocuments();
        const QString n = pass == 0 ? "1" : "0";
        QStringList want{"Import/Merge                Date : 05-Jan-2025  Time : 10:30",
                               "Merged From (Source) : Old Traders  ",
                               " (From 01-Apr-2024  To 31-Mar-2025)",
                               "Current Company (Destination) : Test Traders",
                               "Current Financial year : From 01-Apr-2024  To 31-Mar-2025",
                               ""};
        want += masterStepLines(n);
        want += QStringList{"",
                               "Delivery Challan Merged : " + n,
                               "GRN Merged : " + n,
                               "Sales Invoice Merged : " + n,
                               "Purchase Voucher Merged : " + n,
                               "Sales Return Merged : " + n,
                               "Purchase Return Merged : " + n,
                               "Opening Balance Merged : " + n,
                               "Opening Stock Merged : " + (pass == 0 ? QString("2") : QString("0")),
                               "Quotation Stock Merged : " + n,
                               "Excess of Stock Merged : 0",
                               "Shortage of Stock Merged : " + n,
                               "",
                               "Accounts",
                               ""};
        QFile log(QDir(ctx().gAppPath).filePath("KImp.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_EQ(lines(QString::fromUtf8(log.readAll()).split('\n')), lines(want));
    }
}

// Source files that cannot be read, or whose upgrade fails, refuse the
// import before anything is written.
struct Refusal {
    const char* label;
    const char* file;
    int spoil;  // 0 bytes that are no database, 1 a table the upgrade needs gone, 2 the file gone
    const char* reason;
};
class OlderImportRefusalTest : public OlderImportTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(OlderImportRefusalTest, NothingIsWrittenAndTheFolderIsUntouched)
{
    const Refusal& k = GetParam();
    const QString file = srcFile(k.file);
    if (k.spoil == 0) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    } else if (k.spoil == 1) {
        db::Connection(file).execute("drop table TempTbl");
    } else {
        ASSERT_TRUE(QFile::remove(file));
    }
    const QStringList masters = rowsOf(mst(), "select count(*) from ActMst");
    const QStringList before = folderBytes(srcDir.path());
    try {
        import();
        ADD_FAILURE() << "imported";
    } catch (const merge::SourceError& e) {
        EXPECT_EQ(e.message().toStdString(),
                  ("The data of " + srcDir.path() + " cannot be read: " + k.reason).toStdString());
    }
    EXPECT_EQ(lines(rowsOf(mst(), "select count(*) from ActMst")), lines(masters));
    EXPECT_EQ(lines(rowsOf(year(), "select (select count(*) from OpBal), (select count(*) from OpStk), "
                                   "(select count(*) from SF1)")),
              "0|0|0");
    EXPECT_FALSE(QFile::exists(QDir(ctx().gAppPath).filePath("KImp.log")));
    EXPECT_EQ(lines(folderBytes(srcDir.path())), lines(before));
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Sources, OlderImportRefusalTest,
    ::testing::Values(Refusal{"NotADatabase", "M2.sdb", 0, "M2.sdb: file is not a database"},
                      Refusal{"SystemFileNotADatabase", "VXSYSDB.mdb", 0, "VXSYSDB.mdb: file is not a database"},
                      Refusal{"UpgradeFails", "T25.sdb", 1, "T25.sdb: no such table: TempTbl"},
                      Refusal{"YearFileMissing", "T25.sdb", 2, "T25.sdb is not in the folder."}),
    [](const auto& info) { return std::string(info.param.label); });

// Another workstation holding a save open on the year past the busy
// timeout fails the year step whole, the copies still removed; once it has
// saved the party's balance, the source's is not copied over it.
TEST_F(OlderImportTest, AnotherWorkstationHoldingTheYear)
{
    auto other = folder->open(QFileInfo(year().path()).fileName());
    other->execute("begin immediate");
    other->execute("insert into OpBal (OpBalId, NewId, OldId, CostId, ActId, OpAmt) values (50, 1, 1, 1, 31, 250)");
    EXPECT_THROW(import(), db::Error);
    EXPECT_FALSE(year().inTransaction());
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(lines(rowsOf(year(), "select (select count(*) from OpStk), (select count(*) from SF1)")), "0|0");
    other->execute("commit");
    const merge::MergeRun run = import();
    EXPECT_EQ(lines(rowsOf(year(), "select OpBalId, ActId, OpAmt from OpBal")), "50|31|250");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from OpStk")), "2");
}

// A disk too full for the copies: the import is refused with the disk's
// reason naming the file cut short before anything is written, its
// temporary folder goes (with the copies made before), the chosen folder
// stays as it was, and with room the next import comes through.
struct FullCopy {
    const char* label;
    const char* limitBelow;  // the limit is 1024 bytes under this source file's size
    const char* cut;         // the copy cut short
};
class OlderImportFullDiskTest : public OlderImportTest, public ::testing::WithParamInterface<FullCopy> {};

TEST_P(OlderImportFullDiskTest, TheImportIsRefusedAndTheNextComesThrough)
{
    const FullCopy& k = GetParam();
    // The system file is copied first, then the masters, then the year.
    const qint64 limit = QFileInfo(srcFile(k.limitBelow)).size() - 1024;
    ASSERT_GT(QFileInfo(srcFile(k.cut)).size(), limit);
    if (QString(k.cut) != "VXSYSDB.mdb")
        ASSERT_LT(QFileInfo(srcFile("VXSYSDB.mdb")).size(), limit);
    const QStringList before = folderBytes(srcDir.path());
    const QStringList masters = rowsOf(mst(), "select * from ActMst"), years = rowsOf(year(), "select * from OpBal");
    {
        test::FullDisk disk(static_cast<rlim_t>(limit));
        ASSERT_TRUE(disk.active());
        try {
            import();
            ADD_FAILURE() << "imported on a full disk";
        } catch (const merge::SourceError& e) {
            const QString head = "The data of " + srcDir.path() + " cannot be read: " + k.cut + ": ";
            EXPECT_TRUE(e.message().startsWith(head)) << e.message().toStdString();
            EXPECT_GT(e.message().size(), head.size()) << "no reason given";
        }
    }
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(lines(folderBytes(srcDir.path())), lines(before));
    EXPECT_EQ(lines(rowsOf(mst(), "select * from ActMst")), lines(masters));
    EXPECT_EQ(lines(rowsOf(year(), "select * from OpBal")), lines(years));
    EXPECT_EQ(lines(rowsOf(year(), "select (select count(*) from OpStk), (select count(*) from SF1)")), "0|0");
    EXPECT_FALSE(QFile::exists(QDir(ctx().gAppPath).filePath("KImp.log")));

    const merge::MergeRun run = import();
    EXPECT_TRUE(run.errors.isEmpty()) << lines(run.errors);
    EXPECT_EQ(lines(rowsOf(year(), "select ActId, CostId, OpAmt from OpBal")), "31|1|1500");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from OpStk")), "2");
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(lines(folderBytes(srcDir.path())), lines(before));
}

INSTANTIATE_TEST_SUITE_P(Copies, OlderImportFullDiskTest,
                         ::testing::Values(FullCopy{"TheSystemFile", "VXSYSDB.mdb", "VXSYSDB.mdb"},
                                           FullCopy{"BelowTheYearFile", "T25.sdb", "M2.sdb"}),
                         [](const auto& info) { return std::string(info.param.label); });

// Run by the kill test in a process of its own: imports and kills itself
// at the named point.
TEST(OlderImportChild, DISABLED_ImportsUntilKilled)
{
    const auto order = killedChildOrder();
    if (!order)
        GTEST_SKIP() << "run by the kill tests only";
    killAtMaintenanceStep(order->killAt);
    std::unique_ptr<app::VUZIrudiv> main;
    ASSERT_NO_FATAL_FAILURE(startChildProgram(order->folder, main));
    ctx().gUserId = 7;
    std::array<bool, 7> accounting{};
    if (qEnvironmentVariableIsSet("VEVARE_TEST_CHILD_VOUCHERS"))
        accounting.fill(true);
    runImport(qEnvironmentVariable("VEVARE_TEST_CHILD_SOURCE"), qEnvironmentVariable("VEVARE_TEST_CHILD_TEMP"), accounting);
    ADD_FAILURE() << "the run never reached " << order->killAt;
}

// The copies of a run that was killed stay behind; the next run removes
// them and imports. The killed run's year step never committed.
TEST_F(OlderImportTest, CopiesLeftByAKilledRunDoNotBlockTheNext)
{
    const QString root = tempRoot.path();
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("OlderImportChild", folder->path(), "year OpStk",
                                           {{"VEVARE_TEST_CHILD_SOURCE", srcDir.path()}, {"VEVARE_TEST_CHILD_TEMP", root}}));
    const QStringList left = QDir(root).entryList({"vevare-import-*"}, QDir::Dirs);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(QFile::exists(QDir(root).filePath(left.front() + "/T25.sdb")));

    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    ctx().gUserId = 7;
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from OpBal")), "0");
    EXPECT_EQ(lines(rowsOf(mst(), "select ActName from ActMst where ActId >= 31")), "Mehta Medicals");
    const merge::MergeRun run = import();
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(lines(rowsOf(year(), "select ActId, CostId, OpAmt from OpBal")), "31|1|1500");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from OpStk")), "2");
}

// The window from the menu, by the clerk's keys: the picker adds account 24
// once and leaves a stored one alone; Ok imports the ticked kinds into the
// open year and writes the import's log.
TEST_F(OlderImportTest, TheWindowFromTheMenuImportsTheTickedKinds)
{
    mst().execute("delete from ActMst where ActId = 24");
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    ctx().gUserId = 7;
    QAction* item = mainWindow->menuItem("mnuImp1");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "&Import Data from Tarnvale Quillet");
    item->trigger();
    auto* w = mainWindow->findChild<utilities::FrmImp10To11*>("FrmImp10To11");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Import Data From Tarnvale 1.0");
    w->strTempRoot = tempRoot.path();
    auto* select = w->findChild<QPushButton*>("CmdSelComp");
    auto pickTheYear = [&] {
        bool picked = false;
        QTimer pick;
        pick.setInterval(20);
        QObject::connect(&pick, &QTimer::timeout, [&] {
            auto* d = qobject_cast<utilities::frmSelCompFur*>(QApplication::activeModalWidget());
            if (!d || picked)
                return;
            picked = true;
            EXPECT_EQ(d->strSelPath, srcDir.path());
            // The keys go to the controls themselves: the picker opens over
            // a window of the main window's area, which keeps the focus here.
            auto* tree = d->findChild<QTreeWidget*>("TvwNewOld");
            QTest::keyClick(tree, Qt::Key_Home);
            QTest::keyClick(tree, Qt::Key_Down);
            QTest::keyClick(d->findChild<QPushButton*>("cmdOk"), Qt::Key_Space);
            if (d->isVisible())
                d->reject();
        });
        pick.start();
        QTest::keyClick(select, Qt::Key_Space);
        pick.stop();
        EXPECT_TRUE(picked);
    };
    w->selectFolder(srcDir.path());
    pickTheYear();
    EXPECT_EQ(w->findChild<QLabel*>("lblCompName")->text(), "Old Traders  \n (From 01-Apr-2024  To 31-Mar-2025)");
    const char* account24 = "select ActId, NewId, OldId, ActName, ActType, ActGrpId, ActUsrCode1, ActUsrCode2, Mstts "
                            "from ActMst where ActId = 24";
    EXPECT_EQ(lines(rowsOf(mst(), account24)), "24|1|1|Interest on Excise|EXPN|8|INT|0|0");
    mst().execute("update ActMst set ActUsrCode1 = 'IEX' where ActId = 24");
    pickTheYear();
    EXPECT_EQ(lines(rowsOf(mst(), account24)), "24|1|1|Interest on Excise|EXPN|8|IEX|0|0");

    for (const char* box : {"ChMaster", "ChOpBal", "ChOpStk", "ChShStk"})
        QTest::keyClick(w->findChild<QCheckBox*>(box), Qt::Key_Space);
    QTest::keyClick(w->findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(lines(rowsOf(year(), "select ActId, CostId, OpAmt from OpBal")), "31|1|1500");
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, GdnId, CostId, PrdExt1 from OpStk order by OpStkId")),
              "85|1|1|B1\n85|1|1|B2");
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, GdnId, CostId from SF1")), "82|1|1");
    QFile log(QDir(ctx().gAppPath).filePath("KImp.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList text = QString::fromUtf8(log.readAll()).split('\n');
    ASSERT_EQ(text.size(), 26) << lines(text);
    EXPECT_EQ(text[1], "Merged From (Source) : Old Traders  ");
    EXPECT_EQ(text[2], " (From 01-Apr-2024  To 31-Mar-2025)");
    EXPECT_EQ(text[3], "Current Company (Destination) : Test Traders");
    EXPECT_EQ(text[19], "");
    EXPECT_EQ(lines(text.mid(20)), "Opening Balance Merged : 1\nOpening Stock Merged : 2\nShortage of Stock Merged : 1\n\n"
                                   "Accounts\n");
    EXPECT_FALSE(QFile::exists(QDir(ctx().gAppPath).filePath("KMerge.log")));
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The older folder's year also holds accounting vouchers as the previous
// version stored them, each header and line in the source's cost centre 2:
// a receipt from Mehta Medicals into cash, a journal debiting Mehta Medicals
// against rounding, a cash deposit into Union Bank with two 500 notes, a
// journal that is a document's accounting entry (module 6), and a payment
// with a line of 0 (which the payment window would refuse). The sale and purchase of the base fixture carry their
// own vouchers (kinds 7 and 8).
class OlderImportVouchersTest : public OlderImportTest {
protected:
    void SetUp() override
    {
        OlderImportTest::SetUp();
        db::Connection m(srcFile("M2.sdb")), y(srcFile("T25.sdb"));
        m.execute("insert into ActMst (ActId, NewId, OldId, ActName, ActType, ActGrpId, ActUsrCode1, ActUsrCode2, Mstts) "
                  "values (41, 7, 5, 'Union Bank', 'BANK', 3, 'UB', 0, 0)");
        const auto head = [&](qint64 id, const char* kind, const char* pref, qint64 no, const char* date, qint64 act,
                              const char* effect, double amount) {
            y.execute("insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, SManId, LocId, DocDate, "
                      "DocTime, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, DrawnBank, LnId, LinkId, UserId, "
                      "CostId, File1Ext) values (?, ?, ?, ?, 2, 5, '1', 0, 1, ?, '11:00', 0, ?, ?, ?, ?, '', ?, 0, 0, 0, "
                      "3, 2, '')",
                      {id, kind, pref, no, date, act, effect, amount, QStringLiteral("by ") + QString::number(id), date});
        };
        const auto line = [&](qint64 id, qint64 file1Id, qint64 act, const char* effect, double amount) {
            y.execute("insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ACostId) values (?, ?, 0, ?, ?, ?, 2)",
                      {id, file1Id, act, effect, amount});
        };
        head(11, "67", "R", 1, "2024-06-01", 1, "1", 500);
        line(21, 11, 40, "2", 500);
        head(12, "69", "J", 1, "2024-06-02", 40, "1", 12.5);
        line(22, 12, 26, "2", 12.5);
        head(13, "62", "CD", 1, "2024-06-03", 41, "1", 1000);
        line(23, 13, 1, "2", 1000);
        y.execute("insert into File4 (File4Id, File1Id, Note, Nos) values (1, 13, '500', 2)");
        head(14, "69", "J", 2, "2024-06-04", 40, "1", 9);
        line(24, 14, 26, "2", 9);
        y.execute("insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) values (90, 6, 3, 1, 14)");
        head(15, "68", "P", 3, "2024-06-05", 1, "2", 30);
        line(25, 15, 26, "1", 30);
        line(26, 15, 40, "1", 0);
    }

    merge::MergeRun importVouchers() { return runImport(srcDir.path(), tempRoot.path(), All); }
    static constexpr std::array<bool, 7> All{true, true, true, true, true, true, true};

    static QString logText()
    {
        QFile f(QDir(ctx().gAppPath).filePath("KImp.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(OlderImportVouchersTest, VouchersComeOverOnceInCostCentreOneWithTheirItemsOnAccount)
{
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = importVouchers();
        const qint64 n = pass == 0 ? 1 : 0;
        const QStringList accounts = run.logBody().mid(run.logBody().indexOf("Accounts"), 8);
        EXPECT_EQ(lines(accounts), lines({"Accounts", QStringLiteral("Cash Deposit Merged : %1").arg(n),
                                          "Cash Withdrawal Merged : 0", QStringLiteral("Receipt Voucher Merged : %1").arg(n),
                                          QStringLiteral("Payment Voucher Merged : %1").arg(n),
                                          QStringLiteral("JV Merged : %1").arg(n), "Debit Note Voucher Merged : 0",
                                          "Credit Note Merged : 0"}));
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
        EXPECT_TRUE(run.errors.isEmpty()) << lines(run.errors);
        EXPECT_FALSE(logText().contains(QStringLiteral("Not merged"))) << logText().toStdString();
    }
    // Mehta Medicals is 31 and Union Bank 32 here; cash and rounding keep
    // their built-in ids. Cost centre 1 on every header and line; the
    // document's entry and the bills' own vouchers stay behind.
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, DocId, DocPref, DocNo, DocDate, ActId, GrpId, ActEffect, DocAmt, "
                                   "DocRmk, CostId, NewId, OldId, UserId from File1 order by File1Id")),
              "1|62|CD|1|2024-06-03|32|3|1|1000|by 13|1|1|1|7\n"
              "2|67|R|1|2024-06-01|1|2|1|500|by 11|1|1|1|7\n"
              "3|68|P|3|2024-06-05|1|2|2|30|by 15|1|1|1|7\n"
              "4|69|J|1|2024-06-02|31|4|1|12.5|by 12|1|1|1|7");
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, ActId, GrpId, ActEffect, Amt, ACostId from File2 order by File2Id")),
              "1|1|2|2|1000|1\n"
              "2|31|4|2|500|1\n"
              "3|26|8|1|30|1\n"
              "3|31|4|1|0|1\n"
              "4|26|8|2|12.5|1");
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, Note, Nos from File4")), "1|500|2");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from File3")), "0");
    // The party's item on account, from the receipt's line and the journal's
    // header (its opening balance's item, kind -1, aside); the payment's line
    // of 0 keeps none.
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, DocPref, DocNo, File1Id, ActId, GrpId, ActEffect, DocAmt, DueDate "
                                   "from AgA1 where DocId <> -1 order by AgA1Id")),
              "67|R|1|2|31|4|2|500|2025-01-05\n"
              "69|J|1|4|31|4|1|12.5|2025-01-05");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from AgA2")), "0");
}

// Another workstation's receipt " r "/1 in the open year keeps the source's
// R/1 out; a journal whose line fails part way is left out whole, header and
// item, with the failure collected, and the run goes on.
TEST_F(OlderImportVouchersTest, AVoucherAlreadyHereOrFailingPartWayIsLeftOutWhole)
{
    auto other = folder->open(QFileInfo(year().path()).fileName());
    other->execute("insert into File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, DocDate, ActId, DocAmt) values "
                   "(40, '67', ' r ', 1, 1, 1, '2024-05-01', 1, 7)");
    year().execute("create trigger refuse_line before insert on File2 when new.Amt = 12.5 "
                   "begin select raise(abort, 'line refused'); end");
    const merge::MergeRun run = importVouchers();
    EXPECT_EQ(lines(run.refusals), "Journal Voucher J/1 (T25.sdb, File1 12): line refused");
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(run.errors[0].startsWith("(Validating 4th Part) line refused")) << run.errors[0].toStdString();
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, DocId, DocPref, DocNo, CostId from File1 order by File1Id")),
              "40|67| r |1|<null>\n41|62|CD|1|1\n42|68|P|3|1");
    EXPECT_EQ(lines(rowsOf(year(), "select File1Id, Amt, ACostId from File2 order by File2Id")),
              "41|1000|1\n42|30|1\n42|0|1");
    EXPECT_EQ(lines(rowsOf(year(), "select count(*) from AgA1 where DocId <> -1")), "0");
}

// A run killed as it begins the journals, after the deposit and the receipt
// were written under their savepoints, leaves the year without any of them;
// the next run copies all four.
TEST_F(OlderImportVouchersTest, ARunKilledAmongTheVouchersLeavesTheYearAsItWas)
{
    const QString root = tempRoot.path();
    mainWindow.reset();
    resetContext();
    ASSERT_NO_FATAL_FAILURE(runKilledChild("OlderImportChild", folder->path(), "year File1 Journal Voucher",
                                           {{"VEVARE_TEST_CHILD_SOURCE", srcDir.path()},
                                            {"VEVARE_TEST_CHILD_TEMP", root},
                                            {"VEVARE_TEST_CHILD_VOUCHERS", "1"}}));
    InitGlobals(folder->path());
    ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
    ASSERT_TRUE(app::openCompany(1, 1));
    ctx().gUserId = 7;
    EXPECT_EQ(lines(rowsOf(year(), "select (select count(*) from File1), (select count(*) from File2), "
                                   "(select count(*) from File4), (select count(*) from AgA1)")),
              "0|0|0|0");
    importVouchers();
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, DocPref, DocNo, CostId from File1 order by File1Id")),
              "62|CD|1|1\n67|R|1|1\n68|P|3|1\n69|J|1|1");
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The import window's accounting boxes, ticked by the clerk's keys, copy
// their groups, the payment with its line of 0 too.
TEST_F(OlderImportVouchersTest, TheWindowsVoucherBoxesImportTheirVouchers)
{
    utilities::FrmImp10To11 w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The source as the picker hands it back.
    w.strAppPath = srcDir.path();
    w.intSrcNewId = 2;
    w.intSrcOldId = 5;
    w.strTempRoot = tempRoot.path();
    for (const char* box : {"ChMaster", "ChReceipt", "ChPayment", "ChJV"})
        QTest::keyClick(w.findChild<QCheckBox*>(box), Qt::Key_Space);
    QTest::keyClick(w.findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(lines(rowsOf(year(), "select DocId, DocPref, DocNo, CostId from File1 order by File1Id")),
              "67|R|1|1\n68|P|3|1\n69|J|1|1");
    EXPECT_EQ(lines(rowsOf(year(), "select ACostId from File2 order by File2Id")), "1\n1\n1\n1");
    const QString text = logText();
    EXPECT_TRUE(text.contains("\nAccounts\nReceipt Voucher Merged : 1\nPayment Voucher Merged : 1\nJV Merged : 1\n"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Cash Deposit Merged")) << text.toStdString();
    EXPECT_FALSE(text.contains("Not merged")) << text.toStdString();
    EXPECT_TRUE(QDir(tempRoot.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The kinds of a type code: the merge finds the sales returns, purchase
// returns and stock vouchers by the code as stored, letter case aside, and
// the other codes trimmed; the import finds every code trimmed.
TEST_F(OlderImportTest, EachRunFindsItsKindsByTheCodeAsItCompares)
{
    ctx().gCnDatSet->execute("INSERT INTO DocIdDef (DocIdDefId, DocId, MdlId, DocType) VALUES "
                             "(9001, 901, 20, ' SLRT '), (9002, 902, 20, 'slrt'), (9003, 903, 20, ' sale '), "
                             "(9004, 904, 20, 'EXST '), (9005, 905, 2, ' SLRT '), (9006, 906, 6, 'shst ')");
    struct Case {
        const merge::RunVariant& variant;
        const char* code;
        int found, notFound;
    };
    const Case cases[] = {
        {merge::mergeVariant(), "SLRT", 902, 901}, {merge::mergeVariant(), "SALE", 903, 0},
        {merge::mergeVariant(), "EXST", 0, 904},   {merge::importVariant(), "SLRT", 905, 901},
        {merge::importVariant(), "SHST", 906, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const std::vector<int> kinds = merge::runKinds(*ctx().gCnDatSet, c.code, c.variant);
        if (c.found)
            EXPECT_NE(std::find(kinds.begin(), kinds.end(), c.found), kinds.end());
        if (c.notFound)
            EXPECT_EQ(std::find(kinds.begin(), kinds.end(), c.notFound), kinds.end());
    }
}

} // namespace
} // namespace vv
