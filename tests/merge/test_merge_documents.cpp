// Merging the item documents and quotations of another installation's year:
// the source is a second program folder whose documents were saved through
// the writer, as its windows save them.

#include "common/context.h"
#include "data/layouts.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/FrmSalesPhrmI.h"
#include "entries/sales/salesgrid.h"
#include "masters/general/lclcostset.h"
#include "platform/db/connection.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/maintenance/run.h"
#include "services/merge/documents.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"
#include "utilities/frmMergePhrm.h"
#include "utilities/frmSelCmpPhrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace vv {
namespace {

using test::dumpRows;
using itemdocs::ItemDoc;
using itemdocs::ItemLine;

using test::lines;

using test::fileDigest;

// Company 1 with its year 1 open (April 2024 to March 2025) holds MEHTA (a
// debtor, 31), SHAH (a creditor, 32), CROCIN (301, batches) and GAUZE (302)
// in STRIP (90), godown MAIN STORE (4), cost centre SHOP (3) and the term
// DELIVERY (8). The source folder holds company 2 with year 5 in T25.sdb:
// the same names in other ids and cases, and Crocin 500 and Gone Traders,
// which the company lacks.
class MergeDocumentsTest : public test::OpenCompanyTest {
protected:
    // Sets up both sides of a merge. The base class opens the company first because mst() and
    // year() dereference the connections held in the context. User 7 is the one mergeYear passes
    // as its target user, so the copied SP rows must carry 7 and not the 3 that doc() puts in the
    // source.
    void SetUp() override
    {
        test::OpenCompanyTest::SetUp();
        ctx().gUserId = 7;
        // A fatal failure here ends SetUp, and the test body is then not run against a folder that
        // does not exist.
        ASSERT_TRUE(srcDir.isValid());
        data::createFromLayout(srcFile("VXSYSDB.mdb"), QStringLiteral("system"));
        data::createFromLayout(srcFile("M2.sdb"), QStringLiteral("masters"));
        data::createFromLayout(srcFile("T25.sdb"), QStringLiteral("year"));
        {
            // The system file is needed just long enough to register company 2 and its year 5. The
            // block ends the connection's life before a merge opens the same folder.
            auto sys = std::make_unique<db::Connection>(srcFile("VXSYSDB.mdb"));
            sys->execute(QStringLiteral("insert into NewMst (NewId, NewName) values (2, 'Source Co')"));
            sys->execute(QStringLiteral("insert into OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) values "
                                        "(5, 2, '2024-04-01', '2025-03-31', 'T25.sdb')"));
        }
        srcMst = std::make_unique<db::Connection>(srcFile("M2.sdb"));
        srcYear = std::make_unique<db::Connection>(srcFile("T25.sdb"));
        // There is no where clause, so all accounts and groups the layout brought pass to company
        // 2. The tests rely on such accounts: 1 is the cash party and 2 is credited by a bill, and
        // neither is inserted here.
        for (const char* t : {"ActMst", "ActGrpMst"})
            srcMst->execute(QStringLiteral("update %1 set NewId = 2").arg(QLatin1String(t)));
        // Source ids differ from the open company's for the same name, so an id copied without
        // translation shows up in the row dumps. Units go 20 to 90, godowns 9 to 4, cost centres 7
        // to 3, products 5 to 301 and 8 to 302, parties 40 to 31 and 41 to 32, terms 3 to 8.
        srcMst->execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (20, 'Strip', 'STR')"));
        srcMst->execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (9, 2, 1, 'Main Store')"));
        srcMst->execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostName) values (7, 2, 1, 'Shop')"));
        // Product 6 has no namesake in the open company, so a document with a line of it must be
        // refused. Product 5 is the one kept by batches.
        srcMst->execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdNoCtrl) values "
                                       "(5, 2, 'Crocin', 20, '1'), (6, 2, 'Crocin 500', 20, '0'), (8, 2, 'Gauze', 20, '0')"));
        srcMst->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values "
                                       "(40, 2, 'Mehta', 4), (41, 2, 'Shah', 5), (42, 2, 'Gone Traders', 4)"));
        srcMst->execute(QStringLiteral("insert into TermMst (TermId, TermName) values (3, 'Delivery')"));
        // These rows hold the expiry as 2026-12-31, while the document lines carry 31/Dec/2026.
        // The merged PrdEnt rows are expected in the form of the lines.
        srcYear->execute(QStringLiteral("insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) values "
                                        "(1, 2, 5, 'B1', '2026-12-31'), (2, 2, 5, 'N7', '2027-06-30')"));

        // The open company's side of the same masters. The names differ from the source's in case,
        // so a match has to ignore case to find them.
        db::Connection& m = mst();
        m.execute(QStringLiteral("insert into UnitMst (UnitId, UnitName, UnitSName) values (90, 'STRIP', 'STP')"));
        m.execute(QStringLiteral("insert into GdnMst (GdnId, NewId, LocId, GdnName) values (4, 1, 1, 'MAIN STORE')"));
        m.execute(QStringLiteral("insert into CostMst (CostId, NewId, LocId, CostName) values (3, 1, 1, 'SHOP')"));
        m.execute(QStringLiteral("insert into PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) "
                                 "values (301, 1, 'CROCIN', 'CR', 90, 0, '1'), (302, 1, 'GAUZE', 'GZ', 90, 0, '0')"));
        m.execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) values "
                                 "(31, 1, 'MEHTA', 4, 'M1'), (32, 1, 'SHAH', 5, 'S1')"));
        m.execute(QStringLiteral("insert into TermMst (TermId, TermName) values (8, 'DELIVERY')"));
    }

    QString srcFile(const QString& name) const { return QDir(srcDir.path()).filePath(name); }
    db::Connection& mst() { return *ctx().gCnMst; }
    db::Connection& year() { return *ctx().gCnYear; }

    // A source document of company 2, year 5, in Main Store and Shop.
    static ItemDoc doc(int kind, const QString& pref, qint64 no, const QDate& date, qint64 party, double net)
    {
        // Everything set here is in source terms: company 2, year 5, user 3 and the source's own
        // godown and cost centre ids. None of these values may reach a copy unchanged.
        ItemDoc d;
        d.NewId = 2;
        d.OldId = 5;
        d.UserId = 3;
        d.DocId = kind;
        d.DocPref = pref;
        d.DocNo = no;
        d.DocDate = date;
        d.Act1Id = party;
        // Account 1 is cash, which leaves CNTId at 0; another party is its own contact, so party
        // 40 gives CNTId 40. Tests of returns and quotations reset it to 0 afterwards.
        d.CNTId = party == 1 ? 0 : party;
        d.GdnId = 9;
        d.CostId = 7;
        // The net is given by the caller and not worked out from the lines, so each test must pass
        // a figure that fits them, such as 50 for 5 at 10.
        d.netAmount = net;
        return d;
    }
    // A line in strips, typed at its rate; a batch line names the source batch.
    static ItemLine line(int srNo, qint64 product, double qty, double rate, const QString& batch = {},
                         const QString& expiry = {}, qint64 batchId = 0)
    {
        ItemLine l;
        l.SrNo = srNo;
        l.PrdId = product;
        l.Qty = qty;
        l.UnitId = 20;
        l.Rate = rate;
        l.Qty4 = rate;
        l.PGdnId = 9;
        l.RgEntNo = batch;
        l.RgPgNo = expiry;
        // Batch control follows from the batch text alone, not from the product. Product 5 without
        // a batch, as in the quotations, is therefore a plain line.
        l.batchCtrl = !batch.isEmpty();
        // Zero names no source batch even when batch text is given, as on the GRN line for B9.
        l.PrdEntId = batchId;
        return l;
    }
    // Saved in the source through the writer, as the kind's window saves it.
    qint64 store(const ItemDoc& d, const itemdocs::DocProfile& p)
    {
        // These bounds match the OldMst row of year 5, and the dates the tests give their
        // documents fall inside them.
        FinYear fy;
        fy.from = QDate(2024, 4, 1);
        fy.to = QDate(2025, 3, 31);
        // The writer takes the year connection before the masters. Both are the fixture's own
        // source connections, so store() must run before a test resets srcYear.
        itemdocs::ItemDocWriter w(*srcYear, *srcMst, fy);
        const itemdocs::SaveResult r = w.save(d, p);
        // A failed save is reported with the writer's message but does not stop the test; the
        // returned id is then whatever the result holds.
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }

    // The ticked type codes (and quotations) merged into the open year.
    merge::MergeRun mergeYear(const QStringList& types, bool quotations = false)
    {
        merge::TransactionChoice choice;
        // One type code can stand for several document kinds. SALE, for instance, brings over
        // kinds 93, 118 and 120, as the tests below show.
        for (const QString& t : types)
            choice.documents.push_back({t, merge::mergeKinds(*ctx().gCnDatSet, t)});
        choice.quotations = quotations;
        merge::MergeRun run;
        run.sourceCompany = 2;
        run.sourceYear = 5;
        // The target is the company and year open in the context, with user 7. The copies' NewId,
        // OldId and UserId come out as 1, 1 and 7.
        run.target = {ctx().gNewId, ctx().gYearId, 1, 7};
        // The merge opens the source folder through its own object, separately from srcMst and
        // srcYear. The year is looked up first because its start date goes into the run and its
        // entry is what openYear takes; masters and year are both open before merging starts.
        merge::MergeSource from(srcDir.path());
        const auto y = from.year(2, 5);
        run.sourceFrom = y->from;
        from.openMasters(2);
        from.openYear(*y);
        maintenance::MaintenanceRun frame;
        // An exception passes straight through to the caller, which the test of an interrupted run
        // relies on. The first two dates are the same bounds store() saves under.
        merge::mergeTransactions(run, from, year(), mst(), choice,
                                 {QDate(2024, 4, 1), QDate(2025, 3, 31), "1", QDate(2025, 1, 5)}, frame);
        return run;
    }
    static QStringList counts(const merge::MergeRun& run)
    {
        // Entries with a negative number are left out, so what remains is the lines that carry a
        // count. The text already ends in its separator: "Sales Invoice Merged : " and 2 give
        // "Sales Invoice Merged : 2".
        QStringList out;
        for (const auto& [text, n] : run.lines)
            if (n >= 0)
                out << text + QString::number(n);
        return out;
    }

    // A challan, the bill made from it (its stock left to the challan), a
    // cash sale of two lines of one batch not yet in the open year (numbered
    // "N7" and "n7"), and " a "/13, the same bill as "A"/13.
    void challanAndSales()
    {
        // The challan is saved first because the bill needs its id. In a fresh source it becomes
        // SP 1, and the bills after it become 2, 3 and 4; refusal messages quote these source ids.
        const qint64 dc = store([] {
            ItemDoc d = doc(95, "DC", 1, QDate(2024, 5, 1), 40, 0);
            d.lines = {line(1, 5, 5, 10, "B1", "31/Dec/2026", 1)};
            return d;
        }(), itemdocs::challanProfile());
        // The link to the challan is set twice, on the document through DCGRN and on the line
        // through LnkTrnId and LnkDocNo. Both have to be translated to the copied challan's id.
        store([&] {
            ItemDoc d = doc(93, "A", 12, QDate(2024, 5, 2), 40, 50);
            d.UpStk = "2";
            d.DCGRN = dc;
            d.lines = {line(1, 5, 5, 10, "B1", "31/Dec/2026", 1)};
            d.lines[0].LnkTrnId = dc;
            d.lines[0].LnkDocNo = "DC/1";
            return d;
        }(), itemdocs::salesProfile(93));
        // Party 1 makes this the cash sale, and 55 is 2 at 11 plus 3 at 11. Both lines name source
        // batch 2 although their batch texts differ in case.
        store([] {
            ItemDoc d = doc(93, "A", 13, QDate(2024, 5, 3), 1, 55);
            d.lines = {line(1, 5, 2, 11, "N7", "30/Jun/2027", 2), line(2, 5, 3, 11, "n7", "30/Jun/2027", 2)};
            return d;
        }(), itemdocs::salesProfile(93));
        // Saved as number 14 and then renumbered 13 straight in the table. Prefixes are compared
        // without spaces or case, so this row counts as a repeat of the cash sale; the cash sale
        // has the lower SPId and is the one that comes over.
        const qint64 again = store([] {
            ItemDoc d = doc(93, " a ", 14, QDate(2024, 5, 4), 40, 4);
            d.lines = {line(1, 8, 1, 4)};
            return d;
        }(), itemdocs::salesProfile(93));
        srcYear->execute(QStringLiteral("update SP set DocNo = 13 where SPId = ?"), {again});
        // A challan moves its stock whatever the flag says.
        srcYear->execute(QStringLiteral("update SP set UpStk = '2' where SPId = ?"), {dc});
    }

    // Declared before the connections, and members are destroyed in reverse order, so the
    // databases close before the temporary folder is removed.
    QTemporaryDir srcDir;
    // Tests that let go of the source year file call reset() on srcYear once their documents are
    // stored.
    std::unique_ptr<db::Connection> srcMst, srcYear;
};

// Every row of the copies as the Parts and the writer give them.
TEST_F(MergeDocumentsTest, AChallanAndTheBillsComeOverWithTheirRowsAndLinks)
{
    // The source now holds one challan and three bills, of which two bills can be copied.
    challanAndSales();
    // The second pass must copy nothing, because the documents are already in the open year. The
    // dumps below run after both passes, so a doubled row would show in them.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeYear({"DLCH", "SALE"});
        EXPECT_EQ(lines(counts(run)), pass == 0 ? "Delivery Challan Merged : 1\nSales Invoice Merged : 2"
                                                : "Delivery Challan Merged : 0\nSales Invoice Merged : 0");
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    }
    // The bill names the copied challan, which names the bill; the cash sale
    // posts in the cash group; the bill under "Don't Update Stock" has no stock entry.
    EXPECT_EQ(lines(dumpRows(year(), "select SPId, DocId, DocPref, DocNo, DocDate, NewId, OldId, UserId, Act1Id, CNTId, "
                                     "Grp1Id, GdnId, CostId, UpStk, LinkId, DCGRN, File1Id from SP order by SPId")),
              "1|95|DC|1|2024-05-01|1|1|7|31|31|4|4|3|1|2|0|0\n"
              "2|93|A|12|2024-05-02|1|1|7|31|31|4|4|3|2|0|1|1\n"
              "3|93|A|13|2024-05-03|1|1|7|1|0|2|4|3|1|0|0|2");
    // Product, unit and godown are the open company's ids, while quantity, rate and batch text are
    // the source's. The text n7 stays as typed on its line even though it shares N7's batch.
    EXPECT_EQ(lines(dumpRows(year(), "select SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId, RgEntNo, "
                                     "RgPgNo, LnkTrnId from SPDet order by SpDetId")),
              "1|1|301|5|90|10|5|10|4|B1|31/Dec/2026|0\n"
              "2|1|301|5|90|10|5|10|4|B1|31/Dec/2026|1\n"
              "3|1|301|2|90|11|2|11|4|N7|30/Jun/2027|0\n"
              "3|2|301|3|90|11|3|11|4|n7|30/Jun/2027|0");
    // There is no row for A/12, so stock entry 2 belongs to SP 3. The challan has its entry in
    // spite of the flag 2 set in the source.
    EXPECT_EQ(lines(dumpRows(year(), "select SF1Id, DocId, DocPrefix, DocNo, GdnId, CostId, PartyId from SF1 order by SF1Id")),
              "1|95|DC|1|4|3|31\n2|93|A|13|4|3|1");
    EXPECT_EQ(lines(dumpRows(year(), "select SF1Id, SrNo, PrdId, Qty, PGdnId from SF2 order by SF2Id")),
              "1|1|301|5|4\n2|1|301|2|4\n2|2|301|3|4");
    // One batch for the two lines of N7.
    EXPECT_EQ(lines(dumpRows(year(), "select PrdEntId, NewId, PrdId, RgEntNo, RgPgNo from PrdEnt order by PrdEntId")),
              "1|1|301|B1|31/Dec/2026\n2|1|301|N7|30/Jun/2027");
    // Bill 2 still records its 5 of batch 1, but with SF1Id and SF2Id at 0 because it has no stock
    // entry to point to. The cash sale's two rows share batch 2 and point to separate stock lines.
    EXPECT_EQ(lines(dumpRows(year(), "select PrdEntId, DocId, SpId, SF1Id, SF2Id, GdnId, PrdQty from PrdEntDet "
                                     "order by PrdEntDetId")),
              "1|95|1|1|1|4|5\n1|93|2|0|0|4|5\n2|93|3|2|2|4|2\n2|93|3|2|3|4|3");
    // The challan makes no voucher, so File1 numbering starts with A/12. The party side has effect
    // 1, and the cash sale posts to account 1 in group 2.
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, DocId, DocPref, DocNo, ActId, GrpId, ActEffect, DocAmt from File1 "
                                     "order by File1Id")),
              "1|93|A|12|31|4|1|50\n2|93|A|13|1|2|1|55");
    // The other side of each voucher: account 2 with effect 2, for the same amount as the party
    // side.
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, ActId, GrpId, ActEffect, Amt from File2 order by File2Id")),
              "1|2|6|2|50\n2|2|6|2|55");
    // Rows with EngnId 1 give a document's File1Id and rows with EngnId 2 its SF1Id. Bill 2 keeps
    // its stock row with 0, and the challan has no voucher row at all.
    EXPECT_EQ(lines(dumpRows(year(), "select MdlId, MdlFrTrnId, EngnId, EngnFrTrnId from MdlsDefM order by MdlDefMId")),
              "20|1|2|1\n20|2|1|1\n20|2|2|0\n20|3|1|2\n20|3|2|2");
    // Mehta's bill is wholly on account; the cash sale keeps no item.
    EXPECT_EQ(lines(dumpRows(year(), "select DocId, DocPref, DocNo, ActId, ActEffect, DocAmt, File1Id from AgA1")),
              "93|A|12|31|1|50|1");
    EXPECT_TRUE(dumpRows(year(), "select 1 from AgA2").isEmpty());
}

// A GRN, a purchase, and both returns: the voucher sides by kind and the
// purchase's voucher at the source's own amount. The purchase's line is 10 x
// 5.00 less 2.00, its bill 1.00 off, 3.00 tax, 0.40 rounding and 7.00
// freight; the source voucher holds 50.40.
TEST_F(MergeDocumentsTest, PurchasesAndReturnsPostTheirSidesAtTheSourcesVoucherAmount)
{
    store([] {
        ItemDoc d = doc(94, "G", 1, QDate(2024, 6, 1), 41, 0);
        // Batch B9 is in neither PrdEnt set up above and the line names no batch id, so the merge
        // has to find or add it in the open year from its number and expiry.
        d.lines = {line(1, 5, 10, 5, "B9", "31/Mar/2027")};
        return d;
    }(), itemdocs::purchaseProfile(94));
    store([] {
        // The net works out as 50 less 2 less 1 plus 3 plus 0.40, which is 50.40. Freight is not
        // in it: a voucher recomputed with the 7.00 would come to 57.40 and fail the File1 check.
        ItemDoc d = doc(92, "P", 3, QDate(2024, 6, 2), 41, 50.40);
        d.DiscVal = 1;
        d.STaxVal = 3;
        d.RoundUp = 0.40;
        d.FreightVal = 7;
        d.lines = {line(1, 8, 10, 5)};
        d.lines[0].Disc1Val = 2;
        return d;
    }(), itemdocs::purchaseProfile(92));
    store([] {
        // A sales return of 1 at 4, with CNTId cleared by hand because doc() would have set it to
        // the party.
        ItemDoc d = doc(96, "SR", 1, QDate(2024, 6, 3), 40, 4);
        d.CNTId = 0;
        d.lines = {line(1, 8, 1, 4)};
        return d;
    }(), itemdocs::salesReturnProfile());
    store([] {
        ItemDoc d = doc(97, "PR", 1, QDate(2024, 6, 4), 41, 10);
        d.CNTId = 0;
        d.lines = {line(1, 8, 2, 5)};
        return d;
    }(), itemdocs::purchaseReturnProfile());
    // A flag the source left Null reads "update stock".
    srcYear->execute(QStringLiteral("update SP set UpStk = null where DocId = 96"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeYear({"MRNS", "PURC", "SLRT", "PRRT"});
        // QString::arg replaces every occurrence of the same marker, so one value fills all four
        // counts.
        const char* n = pass == 0 ? "1" : "0";
        EXPECT_EQ(lines(counts(run)), QStringLiteral("GRN Merged : %1\nPurchase Voucher Merged : %1\n"
                                                     "Sales Return Merged : %1\nPurchase Return Merged : %1")
                                          .arg(QLatin1String(n))
                                          .toStdString());
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    }
    // The amounts beside the lines, such as tax, rounding and freight, are carried over as they
    // stand. The sales return reads UpStk 1 although its source flag is null.
    EXPECT_EQ(lines(dumpRows(year(), "select SPId, DocId, DocPref, DocNo, Act1Id, Grp1Id, GdnId, CostId, DiscVal, STaxVal, "
                                     "RoundUp, FreightVal, UpStk from SP order by SPId")),
              "1|94|G|1|32|5|4|3|0|0|0|0|1\n"
              "2|92|P|3|32|5|4|3|1|3|0.4|7|1\n"
              "3|96|SR|1|31|4|4|3|0|0|0|0|1\n"
              "4|97|PR|1|32|5|4|3|0|0|0|0|1");
    // All four kinds move stock, the GRN among them.
    EXPECT_EQ(lines(dumpRows(year(), "select DocId, DocPrefix from SF1 order by SF1Id")), "94|G\n92|P\n96|SR\n97|PR");
    EXPECT_EQ(lines(dumpRows(year(), "select PrdId, RgEntNo, RgPgNo from PrdEnt")), "301|B9|31/Mar/2027");
    // The GRN has no voucher. The party is credited (2) by the purchase and by the sales return,
    // and debited (1) by the purchase return.
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, DocId, DocPref, DocNo, ActId, GrpId, ActEffect, DocAmt from File1 "
                                     "order by File1Id")),
              "1|92|P|3|32|5|2|50.4\n2|96|SR|1|31|4|2|4\n3|97|PR|1|32|5|1|10");
    // Each contra row takes the opposite effect to its party. Purchases and their returns use
    // account 3, the sales return account 2.
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, ActId, GrpId, ActEffect, Amt from File2 order by File2Id")),
              "1|3|7|1|50.4\n2|2|6|1|4\n3|3|7|2|10");
    EXPECT_EQ(lines(dumpRows(year(), "select DocId, DocPref, DocNo, ActId, GrpId, ActEffect, DocAmt, File1Id from AgA1 "
                                     "order by AgA1Id")),
              "92|P|3|32|5|2|50.4|1\n96|SR|1|31|4|2|4|2\n97|PR|1|32|5|1|10|3");
}

TEST_F(MergeDocumentsTest, ADocumentTheCompanyCannotHoldIsRefusedAndNamed)
{
    // The first line's product exists in the company and the second's does not. One unknown
    // product refuses the whole document, not just its line.
    store([] {
        ItemDoc d = doc(93, "A", 45, QDate(2024, 7, 1), 40, 6);
        d.lines = {line(1, 8, 1, 3), line(2, 6, 1, 3)};
        return d;
    }(), itemdocs::salesProfile(93));
    const qint64 noVoucher = store([] {
        ItemDoc d = doc(93, "A", 46, QDate(2024, 7, 2), 40, 3);
        d.lines = {line(1, 8, 1, 3)};
        return d;
    }(), itemdocs::salesProfile(93));
    // The voucher is removed by way of the File1Id in SP, and the next statement removes the link
    // row to it. The SP row stays, so the merge finds a bill whose voucher is gone.
    srcYear->execute(QStringLiteral("delete from File1 where File1Id = (select File1Id from SP where SPId = ?)"), {noVoucher});
    srcYear->execute(QStringLiteral("delete from MdlsDefM where MdlFrTrnId = ? and EngnId = 1"), {noVoucher});
    // Here the lines are fine, but party 42 has no namesake in the open company.
    store([] {
        ItemDoc d = doc(93, "A", 47, QDate(2024, 7, 3), 42, 3);
        d.lines = {line(1, 8, 1, 3)};
        return d;
    }(), itemdocs::salesProfile(93));
    // A refused document is not remembered as done, so the second run names the same three again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const merge::MergeRun run = mergeYear({"SALE"});
        EXPECT_EQ(lines(counts(run)), "Sales Invoice Merged : 0");
        EXPECT_EQ(lines(run.refusals),
                  "Sales Invoice A/45 (T25.sdb, SP 1): product 'Crocin 500' not found in this company.\n"
                  "Sales Invoice A/46 (T25.sdb, SP 2): its voucher is not in the source.\n"
                  "Sales Invoice A/47 (T25.sdb, SP 3): party 'Gone Traders' not found in this company.");
    }
    // The known line of A/45 must leave nothing behind either, nor may a voucher, link or open
    // item of a refused bill.
    for (const char* t : {"SP", "SPDet", "File1", "MdlsDefM", "AgA1"})
        EXPECT_TRUE(dumpRows(year(), QStringLiteral("select 1 from %1").arg(QLatin1String(t))).isEmpty()) << t;
}

// The account-wise bills credit what their source voucher credits, each
// account found by name: one row per line (118) or the bill's one account (120).
TEST_F(MergeDocumentsTest, AccountWiseBillsCreditTheSourceVouchersAccountsByName)
{
    // The same account in both companies, as 43 and 33. It is added before the bills are stored
    // because they credit it.
    srcMst->execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (43, 2, 'Service Income', 10)"));
    mst().execute(QStringLiteral("insert into ActMst (ActId, NewId, ActName, ActGrpId) values (33, 1, 'SERVICE INCOME', 10)"));
    store([] {
        // The net 14 is 1 at 4 plus 2 at 5, and each line names the account it credits and its
        // share: 4 to account 2 and 10 to account 43.
        ItemDoc d = doc(118, "B", 1, QDate(2024, 9, 1), 40, 14);
        d.lines = {line(1, 8, 1, 4), line(2, 8, 2, 5)};
        d.lines[0].CrActId = 2;
        d.lines[0].CrAmt = 4;
        d.lines[1].CrActId = 43;
        d.lines[1].CrAmt = 10;
        return d;
    }(), itemdocs::accountWiseSalesProfile(118));
    // Kind 120 names its credited account once, on the document, so the line carries none.
    store([] {
        ItemDoc d = doc(120, "C", 1, QDate(2024, 9, 2), 40, 7);
        d.CrActId = 43;
        d.lines = {line(1, 8, 1, 7)};
        return d;
    }(), itemdocs::accountWiseSalesProfile(120));
    const merge::MergeRun run = mergeYear({"SALE"});
    EXPECT_EQ(lines(counts(run)), "Sales Invoice Merged : 2");
    EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, DocId, ActId, ActEffect, DocAmt from File1 order by File1Id")),
              "1|118|31|1|14\n2|120|31|1|7");
    // The first bill's credits of 4 and 10 add up to its 14. Account 43 has become 33, while
    // account 2 has the same id on both sides.
    EXPECT_EQ(lines(dumpRows(year(), "select File1Id, ActId, GrpId, ActEffect, Amt from File2 order by File2Id")),
              "1|2|6|2|4\n1|33|10|2|10\n2|33|10|2|7");
    // PrdExt3 holds the credited account of each line, so it has to be translated like the
    // voucher's.
    EXPECT_EQ(lines(dumpRows(year(), "select SpId, SrNo, PrdExt3 from SPDet where SpId = 1 order by SrNo")),
              "1|1|2\n1|2|33");
}

// Lines read as the source keeps them (SrNo 5, 2 and 9) are written 1, 2 and 3.
// A quotation's second account comes over by name, its group the one the
// open company gives that account (0 for an account the company lacks); its
// salesman id comes over as it stands.
TEST_F(MergeDocumentsTest, QuotationsComeOverWithTheirLinesRenumberedAndTheirTerms)
{
    const qint64 first = store([] {
        ItemDoc d = doc(77, "Q", 1, QDate(2024, 8, 1), 40, 0);
        d.CNTId = 0;
        // In the source 41 is also the id of a party account. The copy must still read 41;
        // translating it as an account would give 32.
        d.SManId = 41;
        d.lines = {line(5, 5, 5, 10), line(2, 5, 2, 10), line(9, 8, 9, 1)};
        // The term is found by name, so source term 3 is written as 8 with its text unchanged.
        d.terms = {{3, "7 days"}};
        return d;
    }(), itemdocs::quotationProfile());
    const qint64 second = store([] {
        ItemDoc d = doc(77, "Q", 2, QDate(2024, 8, 2), 40, 0);
        d.CNTId = 0;
        d.lines = {line(1, 8, 1, 1)};
        return d;
    }(), itemdocs::quotationProfile());
    // Shah (41) in the source's group 5, SHAH (32) in the company's group 9.
    srcYear->execute(QStringLiteral("update SP set Act2Id = 41, Grp2Id = 5 where SPId = ?"), {first});
    // Account 42 is missing from the company. As a second account it becomes 0 with group 0 and
    // the quotation still comes over, whereas as the party of a bill it causes a refusal.
    srcYear->execute(QStringLiteral("update SP set Act2Id = 42, Grp2Id = 4 where SPId = ?"), {second});
    mst().execute(QStringLiteral("update ActMst set ActGrpId = 9 where ActId = 32"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // No document types are ticked, so the quotations flag alone brings these over.
        const merge::MergeRun run = mergeYear({}, true);
        EXPECT_EQ(lines(counts(run)), pass == 0 ? "Quotation Stock Merged : 2" : "Quotation Stock Merged : 0");
        EXPECT_TRUE(run.refusals.isEmpty()) << lines(run.refusals);
    }
    EXPECT_EQ(lines(dumpRows(year(), "select SPId, DocId, DocPref, DocNo, Act1Id, CNTId, SManId, GdnId, CostId, File1Id, "
                                     "LinkId, DCGRN, Act2Id, Grp2Id from SP order by SPId")),
              "1|77|Q|1|31|0|41|4|3|0|0|0|32|9\n"
              "2|77|Q|2|31|0|0|4|3|0|0|0|0|0");
    // The lines keep the order in which they were stored: 5, 2, 9. Sorting by the source's SrNo
    // would have put the quantity 2 first.
    EXPECT_EQ(lines(dumpRows(year(), "select SrNo, PrdId, Qty, PGdnId from SPDet where SPId = 1 order by SrNo")),
              "1|301|5|4\n2|301|2|4\n3|302|9|4");
    EXPECT_EQ(lines(dumpRows(year(), "select SPId, TermId, TermVal from SPTerm")), "1|8|7 days");
    // A quotation leaves no stock entry, batch movement, voucher or link row.
    for (const char* t : {"SF1", "PrdEntDet", "File1", "MdlsDefM"})
        EXPECT_TRUE(dumpRows(year(), QStringLiteral("select 1 from %1").arg(QLatin1String(t))).isEmpty()) << t;
}

// A line the open year refuses (a trigger standing for a failing statement)
// leaves its bill out whole, the challan's link to it too; the rest comes
// over and the next run brings the bill, which names no challan then: the
// challan was copied by another run.
TEST_F(MergeDocumentsTest, ADocumentWhoseSaveFailsIsLeftOutWholeAndTheRestMerged)
{
    challanAndSales();
    // The trigger hits lines that name a challan, which here is just the line of A/12. The link is
    // already translated when the insert is tried, so the failure comes in the middle of saving
    // the bill.
    year().execute(QStringLiteral("create trigger refuse_line before insert on SPDet when new.LnkTrnId > 0 "
                                  "begin select raise(abort, 'line refused'); end"));
    merge::MergeRun run = mergeYear({"DLCH", "SALE"});
    EXPECT_EQ(lines(counts(run)), "Delivery Challan Merged : 1\nSales Invoice Merged : 1");
    // Asserted, not just expected, because the next line indexes the list. The messages are
    // compared by their start; the rest is not fixed by this test.
    ASSERT_EQ(run.refusals.size(), 1);
    EXPECT_TRUE(run.refusals[0].startsWith("Sales Invoice A/12 (T25.sdb, SP 2): ")) << lines(run.refusals);
    ASSERT_EQ(run.errors.size(), 1);
    EXPECT_TRUE(run.errors[0].startsWith("(Merging sales) ")) << lines(run.errors);
    // The challan's LinkId is back at 0, so the update made for the bill was undone with it. The
    // cash sale is saved afterwards as SP 2, the id the failed bill would have had.
    EXPECT_EQ(lines(dumpRows(year(), "select DocPref, DocNo, LinkId from SP order by SPId")), "DC|1|0\nA|13|0");
    EXPECT_EQ(lines(dumpRows(year(), "select DocNo from File1")), "13");
    EXPECT_EQ(lines(dumpRows(year(), "select SpId from PrdEntDet where DocId = 93")), "2\n2");
    // The cash sale keeps no open item, so a row here could come only from the failed bill.
    EXPECT_TRUE(dumpRows(year(), "select 1 from AgA1").isEmpty());

    year().execute(QStringLiteral("drop trigger refuse_line"));
    run = mergeYear({"DLCH", "SALE"});
    EXPECT_EQ(lines(counts(run)), "Delivery Challan Merged : 0\nSales Invoice Merged : 1");
    // The bill now arrives as SP 3 with its own voucher, but DCGRN is 0 even though the challan is
    // in the year. Links are translated for challans copied in the same run.
    EXPECT_EQ(lines(dumpRows(year(), "select SPId, DocNo, DCGRN, File1Id from SP where DocNo = 12")), "3|12|0|2");
    EXPECT_EQ(lines(dumpRows(year(), "select SpId, LnkTrnId from SPDet where SpId = 3")), "3|0");
}

// A bill left out after its new batch was added takes the batch with it;
// the next bill of that batch adds it again and names the batch it added.
TEST_F(MergeDocumentsTest, ABatchAddedForABillLeftOutIsAddedAgainForTheNext)
{
    // Lambdas in C++17 cannot capture structured bindings by name, so both are copied into new
    // captures. The nets are 77 and 22.
    for (const auto& [no, qty] : {std::pair{20, 7.0}, std::pair{21, 2.0}})
        store([no = no, qty = qty] {
            ItemDoc d = doc(93, "A", no, QDate(2024, 6, 1), 1, qty * 11);
            d.lines = {line(1, 5, qty, 11, "N7", "30/Jun/2027", 2)};
            return d;
        }(), itemdocs::salesProfile(93));
    // Quantity 7 picks out the line of A/20, the first of the two bills.
    year().execute(QStringLiteral("create trigger refuse_line before insert on SPDet when new.Qty = 7 "
                                  "begin select raise(abort, 'line refused'); end"));
    const merge::MergeRun run = mergeYear({"SALE"});
    EXPECT_EQ(lines(counts(run)), "Sales Invoice Merged : 1");
    ASSERT_EQ(run.refusals.size(), 1);
    EXPECT_TRUE(run.refusals[0].startsWith("Sales Invoice A/20 (T25.sdb, SP 1): ")) << lines(run.refusals);
    EXPECT_EQ(lines(dumpRows(year(), "select DocNo from SP")), "21");
    // The surviving batch has id 1, so the one added for A/20 went away with that bill. A
    // remembered id that outlived the rollback would point to nothing or to the wrong batch.
    EXPECT_EQ(lines(dumpRows(year(), "select PrdEntId, PrdId, RgEntNo, RgPgNo from PrdEnt")), "1|301|N7|30/Jun/2027");
    // The left join keeps a movement whose batch is missing and shows it with nulls, where an
    // inner join would hide it.
    EXPECT_EQ(lines(dumpRows(year(), "select e.PrdEntId, e.RgEntNo, d.PrdQty from PrdEntDet d "
                                     "left join PrdEnt e on e.PrdEntId = d.PrdEntId")),
              "1|N7|2");
}

TEST_F(MergeDocumentsTest, AThrownStepOrABusyYearLeavesTheYearAsItWas)
{
    challanAndSales();
    // The fixture's connection is closed before the digest is taken, so the bytes compared at the
    // end can differ only through what the merge does.
    srcYear.reset();
    const QByteArray bytes = fileDigest(srcFile("T25.sdb"));
    // Thrown after the challans were copied: nothing of the year stays.
    maintenance::setMaintenanceStepHook([](const char* name) {
        if (QLatin1String(name) == QLatin1String("year SP Sales Invoice"))
            throw std::runtime_error("cut off");
    });
    // By this step the challan has been written, so the empty tables below show that the year is
    // merged in one transaction and not kind by kind.
    EXPECT_THROW(mergeYear({"DLCH", "SALE"}), std::runtime_error);
    // The hook outlasts a single run; left in place it would stop the merges below as well.
    maintenance::setMaintenanceStepHook({});
    for (const char* t : {"SP", "SPDet", "SF1", "PrdEnt", "PrdEntDet", "MdlsDefM"})
        EXPECT_TRUE(dumpRows(year(), QStringLiteral("select 1 from %1").arg(QLatin1String(t))).isEmpty()) << t;

    // Another workstation holding the year past the busy timeout: nothing written.
    auto other = folder->open(QFileInfo(year().path()).fileName());
    // In SQLite this takes the write lock at once, so the merge cannot start writing while the
    // second connection holds it.
    other->execute(QStringLiteral("begin immediate"));
    // Not committed yet. The prefix is a small a, which still has to count as the source's A/12
    // once it is saved.
    other->execute(QStringLiteral("insert into SP (SPId, NewId, OldId, DocId, DocPref, DocNo, DocDate) values "
                                  "(50, 1, 1, 93, 'a', 12, '2024-05-02')"));
    EXPECT_THROW(mergeYear({"DLCH", "SALE"}), db::Error);
    // The failed run must not leave a transaction open on the shared connection, or the next merge
    // could not begin its own.
    EXPECT_FALSE(year().inTransaction());
    // Once it saved its own A/12, the source's is not copied, and the copied
    // challan is named by no bill.
    other->execute(QStringLiteral("commit"));
    const merge::MergeRun run = mergeYear({"DLCH", "SALE"});
    EXPECT_EQ(lines(counts(run)), "Delivery Challan Merged : 1\nSales Invoice Merged : 1");
    // New ids follow the other workstation's 50. Its row keeps a null LinkId, and the challan's 0
    // shows that its bill was not copied.
    EXPECT_EQ(lines(dumpRows(year(), "select SPId, DocPref, DocNo, LinkId from SP order by SPId")),
              "50|a|12|<null>\n51|DC|1|0\n52|A|13|0");
    // Three merges, two of them broken off, have left the source file byte for byte as it was.
    EXPECT_EQ(fileDigest(srcFile("T25.sdb")), bytes);
}

// The merge window with "Delivery Challan" and "Sales" ticked by keys; the
// copied bill then opens in the sales invoice by its prefix and number.
TEST_F(MergeDocumentsTest, TheWindowsBoxesMergeAndTheBillReopensWithTheSourcesFigures)
{
    challanAndSales();
    srcYear.reset();
    utilities::frmMergePhrm w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.selectFolder(srcDir.path());
    // The company dialog is modal, so the key press that opens it does not return until it closes.
    // The timer fires inside the dialog's own event loop and works it from there.
    QTimer pick;
    pick.setInterval(20);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        // Null until the dialog is the active modal window, so earlier ticks do nothing and the
        // next one tries again.
        auto* d = qobject_cast<utilities::frmSelCmpPhrm*>(QApplication::activeModalWidget());
        if (!d)
            return;
        auto* tree = d->findChild<QTreeWidget*>("TvwNewOld");
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Home);
        // End moves to the last row of the tree, which is the choice the dialog is then accepted
        // with.
        QTest::keyClick(tree, Qt::Key_End);
        d->findChild<QPushButton*>("cmdOk")->click();
    });
    pick.start();
    QTest::keyClick(w.findChild<QPushButton*>("CmdSelComp"), Qt::Key_Space);
    // Reached once the dialog has closed; the timer is stopped so that it cannot act on a later
    // window.
    pick.stop();
    for (const char* box : {"ChDC", "ChSale"})
        QTest::keyClick(w.findChild<QCheckBox*>(box), Qt::Key_Space);
    QTest::keyClick(w.findChild<QPushButton*>("CmdOk"), Qt::Key_Space);
    // The merge runs within the key press, and the window has closed itself by the time it
    // returns.
    EXPECT_FALSE(w.isVisible());
    QFile log(QDir(ctx().gAppPath).filePath("KMerge.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    // The counts are the ones the direct merge gives for the same documents. The Accounts heading
    // follows with no count, the kind of line counts() leaves out.
    EXPECT_TRUE(text.contains("\nDelivery Challan Merged : 1\nSales Invoice Merged : 2\n\nAccounts\n")) << text.toStdString();

    Context& c = ctx();
    // Godown 1 and cost centre 1 are added because the local defaults saved below refer to those
    // ids.
    c.gCnMst->execute("insert into GdnMst (GdnId, NewId, GdnName) values (1, 1, 'MAIN GODOWN')");
    c.gCnMst->execute("insert into CostMst (CostId, NewId, LocId, CostName) values (1, 1, 1, 'MAIN')");
    // The machine name and the defaults are in place before the window is built. The two spellings
    // differ in case.
    qputenv("COMPUTERNAME", "SALESDESK");
    masters::saveLocalDefaults(*c.gCnSet, 1, QStringLiteral("SalesDesk"), 1, 1);
    // The window deletes itself on close. QPointer turns null if that happens, so the delete at
    // the end is then harmless.
    QPointer<entries::sales::FrmSalesPhrmI> bill = new entries::sales::FrmSalesPhrmI;
    bill->setAttribute(Qt::WA_DeleteOnClose);
    // Kind 93 is that of the copied bill, and it is set before the window is shown.
    bill->setProperty("intLocalDocId", 93);
    bill->setProperty("pubSalCash", 0);
    bill->show();
    bill->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bill));
    bill->TxtDocNo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bill->TxtDocNo->hasFocus(); }, 2000));
    bill->TxtDocPrefix->setText("A");
    // Selecting the text first makes the typed 12 replace what the field holds instead of adding
    // to it.
    bill->TxtDocNo->selectAll();
    QTest::keyClicks(bill->TxtDocNo, "12");
    QTest::keyClick(bill->TxtDocNo, Qt::Key_Return);
    // Waits up to two seconds for the document to be shown; reading the grid earlier could find it
    // still empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return bill->docState() == entries::ItemDocWindow::DocState::Shown; }, 2000));
    using namespace entries::sales;
    // Row 1 is the bill's single line: 5 at 10.00 gives 50.00, and the footer's gross is the same
    // because there is no other line.
    EXPECT_EQ(bill->FG->textMatrix(1, colQty), "5");
    EXPECT_EQ(bill->FG->textMatrix(1, colRate), "10.00");
    EXPECT_EQ(bill->FG->textMatrix(1, colTotAmt), "50.00");
    EXPECT_EQ(bill->footer->label("LblGross")->text(), "50.00");
    delete bill.data();
}

} // namespace
} // namespace vv
