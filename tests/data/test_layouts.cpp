// A company and year made from the shipped templates take a representative
// write of each engine, and the shipped catalogue says what the library expects.

#include "app/company.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "common/libfun01.h"
#include "data/layouts.h"
#include "platform/db/transaction.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vv;

namespace {

class LayoutTest : public vv::test::ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(startWithMainWindow());
        ASSERT_NO_FATAL_FAILURE(addCompany("Layout Traders"));
        year = folder->open("T11.sdb");
        masters = folder->open("M1.sdb");
    }
    std::unique_ptr<db::Connection> year, masters;
};

TEST_F(LayoutTest, ItemDocumentWithStockBatchVoucherAndLinks)
{
    db::Transaction tx(*year);
    const auto spId = GetNextId(year.get(), "Select Max(SPId) from SP");
    const auto docNo = GetNextId(year.get(), "Select Max(DocNo) from SP where NewId = ? and OldId = ? and DocId = ? and UCase(DocPref) = ?",
                                 "", {1, 1, 93, "S"});
    year->execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, SttsId, LocId, GdnId, DocId, DocDate, Act1Id, "
                  "DiscRate, STaxRate, RoundUp, UpStk, File1Id, CostId) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                  {spId, "S", docNo, 1, 1, "1", 1, 1, 93, QDate(2024, 5, 5), 40, 0.0, 12.5, 0.25, "1", 1, 0});
    year->execute("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, LocId, GdnId, DocId, DocDate, PartyId, SttsId) "
                  "VALUES (1, 'S', ?, 1, 1, 1, 1, 93, ?, 40, 1)", {docNo, QDate(2024, 5, 5)});
    year->execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, MRPRate, RgEntNo, RgPgNo, PGdnId) "
                  "VALUES (1, ?, 1, 7, 10, 1, 12.5, 10, 12.5, 15, 'B001', '2026-03-31', 1)", {spId});
    year->execute("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, BasQty, BasRate, PGdnId) "
                  "VALUES (1, 1, 1, 7, 10, 1, 12.5, 10, 12.5, 1)");
    year->execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (1, 1, 7, 'B001', '2026-03-31')");
    year->execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, SF1Id, SF2Id, "
                  "DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate) "
                  "VALUES (1, 1, 1, 1, 1, 1, 93, ?, 1, 1, 1, ?, 'S', ?, 10, 1, 12.5, 10, 12.5)",
                  {spId, QDate(2024, 5, 5), docNo});
    year->execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, GrpId, ActId, "
                  "ActEffect, DocAmt, LinkId) VALUES (1, '93', 'S', ?, 1, 1, '1', 1, ?, 4, 40, '1', 140.88, ?)",
                  {docNo, QDate(2024, 5, 5), spId});
    year->execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) VALUES (1, 1, 6, 2, '2', 140.88)");
    year->execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnDat, EngnFrTrnId) VALUES "
                  "(1, 20, ?, 1, ?, 1), (2, 20, ?, 2, ?, 1)",
                  {spId, ctx().gEngnDat, spId, ctx().gEngnDat});
    tx.commit();

    // The document reads back through its links and its engine rows.
    const db::Recordset links = year->query(
        "Select MdlsDefM.EngnId, File1.DocAmt, SF1.DocNo from MdlsDefM left join File1 on MdlsDefM.EngnId = 1 and "
        "File1.File1Id = MdlsDefM.EngnFrTrnId left join SF1 on MdlsDefM.EngnId = 2 and SF1.SF1Id = MdlsDefM.EngnFrTrnId "
        "where MdlsDefM.MdlId = 20 and MdlsDefM.MdlFrTrnId = ? order by MdlsDefM.EngnId", {spId});
    ASSERT_EQ(links.size(), 2u);
    EXPECT_DOUBLE_EQ(links.field(0, "DocAmt").toDouble(), 140.88);
    EXPECT_EQ(links.field(1, "DocNo").toInt(), docNo);
    // The batch balance sums movements of the out kinds against the batch.
    EXPECT_DOUBLE_EQ(year->query("Select Sum(BasQty) from PrdEntDet where PrdEntId = 1 and DocId in (93, 95, 97, 210)")[0].toDouble(), 10);
    EXPECT_EQ(year->query("Select Count(*) from SP, SPDet where SP.SPId = SPDet.SpId and Format(SP.DocDate,'yyyyMMdd') <= '20240531'")[0].toInt(), 1);
    // Engine rows of another company stay apart by their scoping columns.
    EXPECT_EQ(year->query("Select Count(*) from File1 where NewId = 1 and OldId = 1 and DocId = '93'")[0].toInt(), 1);
}

TEST_F(LayoutTest, VoucherWithLinesAndPersonalSubAccounts)
{
    db::Transaction tx(*year);
    year->execute("INSERT INTO File1 (File1Id, DocId, DocPref, DocNo, NewId, OldId, SttsId, LocId, DocDate, GrpId, ActId, "
                  "ActEffect, DocAmt, ChqNo) VALUES (1, '68', '', 1, 1, 1, '1', 1, ?, 2, 1, '2', 300, '')",
                  {QDate(2024, 6, 1)});
    year->execute("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) VALUES (1, 1, 9, 27, '1', 100), (2, 1, 9, 28, '1', 200)");
    year->execute("INSERT INTO File3 (File3Id, File2Id, File1Id, PersId, ActEffect, Amt) VALUES (1, 2, 1, 5, '1', 200)");
    year->execute("INSERT INTO File4 (File4Id, File1Id, Note, Nos) VALUES (1, 1, '100', 3)");
    tx.commit();
    EXPECT_DOUBLE_EQ(year->query("Select Sum(Amt) from File2 where File1Id = 1 and ActEffect = '1'")[0].toDouble(),
                     year->query("Select DocAmt from File1 where File1Id = 1")[0].toDouble());
    EXPECT_EQ(year->query("Select Count(*) from File3 where File1Id = 1")[0].toInt(), 1);
}

TEST_F(LayoutTest, BillWiseItemAndAdjustment)
{
    db::Transaction tx(*year);
    year->execute("INSERT INTO AgA1 VALUES (1, 1, 1, 1, 93, 'S', 1, ?, ?, 1, 4, 40, '1', 1000, '', '')",
                  {QDate(2024, 5, 5), QDate(2024, 6, 4)});
    year->execute("INSERT INTO AgA1 VALUES (2, 1, 1, 1, -1, '', 0, ?, ?, 0, 4, 40, '1', 50, '', '')",
                  {QDate(2024, 4, 1), QDate(2024, 4, 1)});
    year->execute("INSERT INTO AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, File1Id, GrpId, ActId, "
                  "ActEffect, DocAmt, AdjAmt) VALUES (1, 1, 1, 1, 1, 67, '', 1, ?, 2, 4, 40, '2', 700, 600), "
                  "(2, 2, 1, 1, 1, 67, '', 1, ?, 2, 4, 40, '2', 700, 50)",
                  {QDate(2024, 6, 10), QDate(2024, 6, 10)});
    tx.commit();
    const db::Recordset rs = year->query(
        "Select AgA1.AgA1Id, AgA1.DocAmt - IfNull((Select Sum(AdjAmt) from AgA2 where AgA2.AgA1Id = AgA1.AgA1Id), 0) as Pending "
        "from AgA1 where ActId = ? order by AgA1Id", {40});
    ASSERT_EQ(rs.size(), 2u);
    EXPECT_DOUBLE_EQ(rs.field(0, "Pending").toDouble(), 400);
    EXPECT_DOUBLE_EQ(rs.field(1, "Pending").toDouble(), 0);
}

TEST_F(LayoutTest, BuiltInAccountsAndGroupsCarryTheCompany)
{
    struct Case { int actId; int groupId; } cases[] = {{1, 2}, {2, 6}, {3, 7}, {13, 19}, {14, 19}};
    for (const Case& c : cases) {
        const db::Recordset rs = masters->query("Select ActGrpId, NewId from ActMst where ActId = ?", {c.actId});
        ASSERT_FALSE(rs.empty()) << c.actId;
        EXPECT_EQ(rs["ActGrpId"].toInt(), c.groupId) << c.actId;
        EXPECT_EQ(rs["NewId"].toInt(), 1) << c.actId;
    }
    EXPECT_EQ(masters->query("Select ActName from ActMst where ActId = 13")[0].toString(), "Opening Balance Difference");
    EXPECT_EQ(masters->query("Select ActName from ActMst where ActId = 14")[0].toString(), "Closing Stock Value");
    EXPECT_EQ(masters->query("Select ActGrpName || '/' || ActGrpType || '/' || ActGrpCode from ActGrpMst where ActGrpId = 23")[0].toString(),
              "Salesmen/EMPY/SM01");
    // Every account that names a group names one that exists.
    EXPECT_EQ(masters->query("Select Count(*) from ActMst where ActGrpId <> 0 and ActGrpId not in (Select ActGrpId from ActGrpMst)")[0].toInt(), 0);
}

TEST_F(LayoutTest, CatalogueGivesTheDirectionsAndTypeCodesOfTheWrittenKinds)
{
    struct Case { int kind; const char* type; const char* dir; } cases[] = {
        {92, "PURC", "IN"}, {94, "MRNS", "IN"}, {96, "SLRT", "IN"}, {192, "TRIn", "IN"}, {93, "SALE", "OUT"},
        {210, "SALE", "OUT"}, {7, "SALE", "OUT"}, {95, "DLCH", "OUT"}, {10, "DLCH", "OUT"}, {97, "PRRT", "OUT"},
        {191, "TROut", "OUT"}, {77, "QTN", "NOT"}, {62, "CSDP", "NOT"}, {63, "CSWT", "NOT"}, {67, "RCPT", "NOT"},
        {68, "PMNT", "NOT"}, {69, "JV", "NOT"}, {70, "DRNT", "NOT"}, {71, "CRNT", "NOT"}, {220, "PATTI", "NOT"},
        {-1, "OPBL", "NOT"},
    };
    const QStringList in = ctx().gInDocIds.split(','), out = ctx().gOutDocIds.split(',');
    for (const Case& c : cases) {
        const db::Recordset rs = ctx().gCnDatSet->query("Select DocType, DocStkType from DocIdDef where DocId = ?", {c.kind});
        ASSERT_EQ(rs.size(), 1u) << c.kind;
        EXPECT_EQ(rs["DocType"].toString(), c.type) << c.kind;
        EXPECT_EQ(rs["DocStkType"].toString(), c.dir) << c.kind;
        EXPECT_EQ(GetDocType(c.kind), c.type) << c.kind;
        EXPECT_EQ(in.contains(QString::number(c.kind)), QString(c.dir) == "IN") << c.kind;
        EXPECT_EQ(out.contains(QString::number(c.kind)), QString(c.dir) == "OUT") << c.kind;
    }
    // Each entry-form menu offers at least one window of its own type code.
    EXPECT_EQ(ctx().gCnDatSet->query("Select Count(*) from MenuList m where not exists (Select 1 from FormList f where "
                                     "Trim(UCase(f.DocType)) = Trim(UCase(m.DocType)))")[0].toInt(), 0);
}

TEST(LayoutFilesTest, YearCopiesOfMastersKeepTheMastersColumnOrder)
{
    // The reports copy masters rows into the year file column by column.
    QTemporaryDir dir;
    data::createFromLayout(dir.filePath("m.db"), "masters");
    data::createFromLayout(dir.filePath("y.db"), "year");
    db::Connection masters(dir.filePath("m.db")), year(dir.filePath("y.db"));
    for (const char* table : {"ActMst", "PrdMst"}) {
        const QString sql = QString("Select name, type from pragma_table_info('%1') order by cid").arg(table);
        EXPECT_EQ(vv::test::dumpRows(year, sql), vv::test::dumpRows(masters, sql)) << table;
        EXPECT_FALSE(vv::test::dumpRows(year, sql).isEmpty()) << table;
    }
}

TEST(LayoutFilesTest, EveryFileHoldsItsTables)
{
    struct Case { const char* layout; std::vector<const char*> tables; } cases[] = {
        {"system", {"NewMst", "OldMst", "VXCompSettings", "CompPref1"}},
        {"definitions", {"DocIdDef", "FrmtList", "MenuList", "FormList", "TaxMst"}},
        {"serverinfo", {"DataDet"}},
        {"filelist", {"Files"}},
        {"work", {"ActLedg", "DayBook", "JVTempReg", "TmpBW", "RemLet", "TBStd", "PLStd", "PLStdDiff", "StkLdgr", "StkMnt",
                  "StkMntGdn", "StkMntDtPrd", "StkPos", "TempStkRate", "TempTbl1", "TmpMedExp", "TmpArea", "PrdPrft",
                  "TblPrintLbl", "SalCnt", "SalCntDet"}},
        {"stocklog", {"StkLog"}},
        {"masters", {"ActMst", "ActDet", "ActExt", "ActGrpMst", "PrdMst", "PrdMst1", "PrdMst2", "PrdMst3", "PrdMst4", "PrdMst5",
                     "PrdCaption", "PrdFld", "PrdDetFld", "PrdFldValMst", "PrdSource", "PrdTax", "PrdGdnSet", "PrdUpd",
                     "PrdGrpMst", "PrdGrpMn", "UnitMst", "UnitCnv", "GdnMst", "CostMst", "AreaMst", "TermMst", "MsgMst",
                     "PrtyWRate", "PrdGdnRate", "SPFldMst", "LocMst", "CityMst", "StateMst", "CountryMst"}},
        {"companysettings", {"FormDef", "FormDef1", "FormDef2", "PrnFrmt", "PrintSet", "CapSet", "RptHead", "TaxSet1",
                             "TaxSet2", "StkSet", "LclCostSet", "FormSet", "EntFrmDef", "DocSet", "CodeSet"}},
        {"margins", {"Frmt1"}},
        {"security", {"UserMst", "UserRights"}},
        {"year", {"SP", "SPDet", "SPTerm", "SF1", "SF2", "File1", "File2", "File3", "File4", "File1FldDet", "MdlsDefM",
                  "PrdEnt", "PrdEntDet", "AgA1", "AgA2", "OpStk", "OpBal", "PatInfo", "TaxDetails", "TempTbl", "TempTblLedg",
                  "Book1", "Book2"}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString(c.layout) + ".db");
        data::createFromLayout(path, c.layout);
        db::Connection cn(path);
        for (const char* t : c.tables)
            EXPECT_TRUE(cn.tableExists(t)) << c.layout << ": " << t;
    }
}

} // namespace
