#include "utilities/layoutupgrade.h"

#include "data/layouts.h"
#include "services/batches/batches.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"
#include "platform/db/error.h"

#include <QRegularExpression>
#include <exception>
#include <set>

namespace vv::utilities {

namespace {

// Builds the statement list file by file; every text is a constant, the only
// outside value (the company id) is bound.
class Statements {
public:
    explicit Statements(std::vector<LayoutStatement>& out) : m_out(out) {}
    Statements& file(LayoutFile f)
    {
        m_file = f;
        return *this;
    }
    Statements& sql(const QString& text, bool bindsCompany = false)
    {
        m_out.push_back({m_file, text, bindsCompany});
        return *this;
    }
    Statements& script(const QString& text)
    {
        m_out.push_back({m_file, text, false, true});
        return *this;
    }
    // Columns an older table lacks; "duplicate column" on a newer one.
    Statements& addColumns(const char* table, std::initializer_list<std::pair<const char*, const char*>> cols)
    {
        for (const auto& [name, type] : cols)
            m_out.push_back({m_file,
                             QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                 .arg(QLatin1String(table), QLatin1String(name), QLatin1String(type)),
                             false});
        return *this;
    }
    // Non-unique indexes on single columns, named as the templates name them.
    Statements& indexes(const char* table, std::initializer_list<const char*> cols)
    {
        for (const char* col : cols)
            m_out.push_back({m_file,
                             QStringLiteral("CREATE INDEX IF NOT EXISTS idx_%1_%2 ON %1 (%2)")
                                 .arg(QLatin1String(table), QLatin1String(col)),
                             false});
        return *this;
    }
    // Sets a column to a value where it is Null (and, with notPositive, where
    // it is below 0). Only the rows that need it are written, so a second run
    // writes nothing.
    Statements& fill(const char* table, const char* col, const char* value, bool notPositive = false)
    {
        return fills(table, {{col, value, notPositive}});
    }
    struct Fill {
        const char* col;
        const char* value;
        bool notPositive = false;
    };
    // Several fills of one table in one pass over it.
    Statements& fills(const char* table, std::initializer_list<Fill> cols)
    {
        QStringList sets, wheres;
        for (const Fill& f : cols) {
            const QString c = QLatin1String(f.col);
            const QString cond = f.notPositive ? QStringLiteral("(%1 IS NULL OR %1 < 0)").arg(c)
                                               : QStringLiteral("%1 IS NULL").arg(c);
            sets << (cols.size() == 1 ? QStringLiteral("%1 = %2").arg(c, QLatin1String(f.value))
                                      : QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END")
                                            .arg(c, cond, QLatin1String(f.value)));
            wheres << cond;
        }
        m_out.push_back({m_file,
                         QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                             .arg(QLatin1String(table), sets.join(QStringLiteral(", ")),
                                  wheres.join(QStringLiteral(" OR "))),
                         false});
        return *this;
    }

private:
    std::vector<LayoutStatement>& m_out;
    LayoutFile m_file = LayoutFile::Masters;
};

// A table the upgrade creates carries its key under the constraint name the
// layout gives it.
void mastersFile(Statements& s)
{
    s.file(LayoutFile::Masters);
    // Areas. An older table keeps its rows and gains the columns it lacks.
    s.sql("CREATE TABLE IF NOT EXISTS AreaMst (AreaId INTEGER CONSTRAINT PrimaryKey PRIMARY KEY, NewId INTEGER, AreaCode TEXT, "
          "AreaName TEXT, AreaExt1 TEXT, AreaExt2 TEXT, AreaExt3 INTEGER, AreaExt4 REAL)")
        .addColumns("AreaMst", {{"NewId", "INTEGER"}, {"AreaCode", "TEXT"}, {"AreaName", "TEXT"}, {"AreaExt1", "TEXT"},
                                {"AreaExt2", "TEXT"}, {"AreaExt3", "INTEGER"}, {"AreaExt4", "REAL"}})
        .indexes("AreaMst", {"NewId", "AreaCode"});

    // A masters file copied from another company becomes the open company's.
    for (const char* table : {"ActMst", "ActGrpMst", "PrdCaption", "PrdFld", "PrdMst", "PrdGrpMst", "PrdGrpMn", "PrdMst1",
                              "PrdMst2", "PrdMst3", "PrdMst4", "PrdMst5", "PrtyWRate", "MsgMst", "UnitCnv"}) {
        s.sql(QStringLiteral("UPDATE %1 SET NewId = ?1 WHERE NewId IS NOT ?1").arg(QLatin1String(table)), true);
    }

    s.sql("CREATE TABLE IF NOT EXISTS SPFldMst (SPFldId INTEGER CONSTRAINT FPFldId PRIMARY KEY, SPFldNewId INTEGER, SPFldDocType TEXT, "
          "SPFldDocId INTEGER, SPFldName TEXT, SPFldValid TEXT)")
        .indexes("SPFldMst", {"SPFldNewId", "SPFldDocId", "SPFldValid"});

    s.addColumns("ActDet", {{"DLNo", "TEXT"}}).fill("ActDet", "DLNo", "' '");

    s.sql("CREATE TABLE IF NOT EXISTS PrdGdnSet (PrdGdnSetId INTEGER CONSTRAINT PrdGdnSetId PRIMARY KEY, NewId INTEGER, PrdId INTEGER, "
          "GdnId INTEGER, MinLevel REAL, MaxLevel REAL)")
        .indexes("PrdGdnSet", {"NewId", "GdnId", "PrdId"});
    // A product's minimum level in a godown, read line by line before a transfer is saved.
    s.sql("CREATE INDEX IF NOT EXISTS idx_PrdGdnSet_NewId_GdnId_PrdId ON PrdGdnSet (NewId, GdnId, PrdId)");

    s.sql("CREATE TABLE IF NOT EXISTS PrdUpd (PrdUpdId INTEGER CONSTRAINT PrdUpdId PRIMARY KEY, PrdUpd1 INTEGER)")
        .sql("INSERT INTO PrdUpd (PrdUpdId, PrdUpd1) SELECT 1, 0 WHERE NOT EXISTS "
             "(SELECT 1 FROM PrdUpd WHERE PrdUpdId = 1)");

    // The tax definitions of products, groups and main groups.
    s.addColumns("PrtyWRate", {{"DefType", "TEXT"}, {"TaxType", "TEXT"}, {"TaxRate", "REAL"}});

    // Kept by the unit conversions, written by no window.
    s.addColumns("UnitCnv", {{"DocDate", "TEXT"}});

    // The cached product list reads a company's products in this order, from the index alone.
    s.sql("CREATE INDEX IF NOT EXISTS idx_PrdMst_NewId_UPrdName ON PrdMst "
          "(NewId, upper(PrdName), PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3)");
    // The cached party list reads a company's accounts in name order, from the index alone.
    s.sql("CREATE INDEX IF NOT EXISTS idx_ActMst_NewId_ActName ON ActMst (NewId, ActName, ActGrpId)");
    // Account lists and searches read names without regard to case, in index order.
    s.sql("CREATE INDEX IF NOT EXISTS idx_ActMst_NewId_UActName ON ActMst (NewId, upper(ActName), ActId, ActName, ActGrpId)")
        .sql("CREATE INDEX IF NOT EXISTS idx_ActMst_UActName ON ActMst (upper(ActName))");
    // Product, group, part-list and unit lookups by trimmed, upper-cased text,
    // the tree's products of a sub group by name, and the dated rates of a unit.
    for (const char* index :
         {"idx_PrdMst_NewId_TName ON PrdMst (NewId, upper(trim(PrdName)))",
          "idx_PrdMst_NewId_TCode ON PrdMst (NewId, upper(trim(PrdCode)))",
          "idx_PrdMst_PrdGrpId_PrdName ON PrdMst (PrdGrpId, PrdName)",
          "idx_PrdMst1_NewId_TName ON PrdMst1 (NewId, upper(trim(PrdName1)))",
          "idx_PrdMst2_NewId_TName ON PrdMst2 (NewId, upper(trim(PrdName2)))",
          "idx_PrdMst3_NewId_TName ON PrdMst3 (NewId, upper(trim(PrdName3)))",
          "idx_PrdMst4_NewId_TName ON PrdMst4 (NewId, upper(trim(PrdName4)))",
          "idx_PrdMst5_NewId_TName ON PrdMst5 (NewId, upper(trim(PrdName5)))",
          "idx_PrdGrpMn_NewId_TName ON PrdGrpMn (NewId, upper(trim(PrdGrpMnName)))",
          "idx_PrdGrpMst_NewId_TName ON PrdGrpMst (NewId, upper(trim(PrdGrpName)))",
          "idx_UnitMst_TName ON UnitMst (upper(trim(UnitName)))",
          "idx_UnitMst_TSName ON UnitMst (upper(trim(UnitSName)))",
          "idx_PrtyWRate_PrdId_UnitId_RateDate ON PrtyWRate (PrdId, UnitId, RateDate)",
          "idx_PrdGdnRate_PrdId_UnitId_RateDate ON PrdGdnRate (PrdId, UnitId, RateDate)"})
        s.sql(QStringLiteral("CREATE INDEX IF NOT EXISTS ") + QLatin1String(index));
}

void yearFile(Statements& s)
{
    s.file(LayoutFile::Year);
    // The discount rate of a document stays on its header.
    s.sql("ALTER TABLE SPDet DROP COLUMN DiscRate")
        .addColumns("SPDet", {{"ExumRate", "REAL"}, {"SalRate", "REAL"}, {"LnkDocNo", "TEXT"}, {"LnkTrnId", "INTEGER"},
                              {"AddOnFG", "REAL"}, {"AddOth", "REAL"}, {"LessOth", "REAL"}, {"Disc3Rate", "REAL"},
                              {"Disc3Val", "REAL"}, {"ExVal", "REAL"}})
        // Documents are looked up by the line they came from.
        .indexes("SPDet", {"LnkTrnId"});
    s.fills("SPDet", {{"AddOnFG", "0", true},
                      {"AddOth", "0", true},
                      {"LessOth", "0", true},
                      {"Disc3Rate", "0", true},
                      {"Disc3Val", "0", true},
                      {"ExVal", "0"}});

    s.addColumns("PrdEntDet", {{"ExumRate", "REAL"}, {"SalRate", "REAL"}});
    // A product's batches and a batch's balance are read by index.
    s.sql("CREATE INDEX IF NOT EXISTS idx_PrdEnt_PrdId_NewId ON PrdEnt (PrdId, NewId)")
        // Expiry ranges read a company's batches by their expiry day.
        .sql(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_PrdEnt_NewId_ExpiryDay ON PrdEnt (NewId, %1)")
                 .arg(services::batches::expiryDaySql(QStringLiteral("RgPgNo"))))
        .sql("CREATE INDEX IF NOT EXISTS idx_PrdEntDet_PrdEntId_Balance ON PrdEntDet "
             "(PrdEntId, NewId, OldId, DocId, DocDate, GdnId, LocId, SpId, BasQty)");
    // A document's own bill-wise item and adjustments on an account.
    s.sql("CREATE INDEX IF NOT EXISTS idx_AgA1_ActId_DocNo ON AgA1 (ActId, DocNo)")
        .sql("CREATE INDEX IF NOT EXISTS idx_AgA2_ActId_DocNo ON AgA2 (ActId, DocNo)");
    // A group's items as on a date.
    s.sql("CREATE INDEX IF NOT EXISTS idx_AgA1_NewId_OldId_GrpId_DocDate ON AgA1 (NewId, OldId, GrpId, DocDate)");
    // A kind's voucher numbers by prefix as the number check compares it, and its vouchers by date.
    s.sql("CREATE INDEX IF NOT EXISTS idx_File1_NewId_OldId_DocId_TPref_DocNo ON File1 "
          "(NewId, OldId, DocId, upper(trim(DocPref)), DocNo)")
        .sql("CREATE INDEX IF NOT EXISTS idx_File1_NewId_OldId_DocId_DocDate ON File1 (NewId, OldId, DocId, DocDate)");
    // A kind's vouchers by prefix and number as the search lists them, read from the index alone.
    s.sql("CREATE INDEX IF NOT EXISTS idx_File1_NewId_OldId_DocId_TPref_DocNo_List ON File1 "
          "(NewId, OldId, DocId, upper(trim(DocPref)), DocNo, File1Id, SttsId, DocPref, DocDate)");

    s.addColumns("OpStk", {{"Rate1", "REAL"}, {"Rate2", "REAL"}, {"Rate3", "REAL"}, {"Rate4", "REAL"}, {"Rate5", "REAL"},
                           {"TaxType", "TEXT"}, {"TaxRate", "REAL"}, {"TaxVal", "REAL"}, {"Qty1", "REAL"}})
        .fills("OpStk", {{"TaxRate", "0", true}, {"TaxVal", "0", true}, {"TaxType", "' '"}});

    s.sql("CREATE TABLE IF NOT EXISTS File1FldDet (File1FldDetId INTEGER CONSTRAINT File1FldDetId PRIMARY KEY, File1Id INTEGER, "
          "File1FldDocType TEXT, File1FldId INTEGER, File1FldVal TEXT)")
        .indexes("File1FldDet", {"File1Id", "File1FldId"});

    s.sql("CREATE TABLE IF NOT EXISTS PatInfo (PatInfoId INTEGER CONSTRAINT PatInfoId PRIMARY KEY, SPId INTEGER, CustNo INTEGER, "
          "CustName TEXT, MedDate TEXT, PatName TEXT, PatAdd1 TEXT, PatAdd2 TEXT, PatAdd3 TEXT, PatCity TEXT, "
          "PatAge REAL, DrName TEXT, HsplName TEXT, HsplAdd1 TEXT, HsplAdd2 TEXT, HsplAdd3 TEXT, HsplCity TEXT, "
          "BillAmt REAL)")
        // The bill's patient is looked up by the bill.
        .indexes("PatInfo", {"BillAmt", "SPId", "PatName", "DrName"});

    // A party's open items of one direction, as the adjustment lists them:
    // without it every item of the company is read for each document.
    s.sql("CREATE INDEX IF NOT EXISTS idx_AgA1_ActId_ActEffect_NewId_OldId_DocDate ON AgA1 "
          "(ActId, ActEffect, NewId, OldId, DocDate)");
    // A commission entry names its bill; deleting a bill asks whether one does.
    s.addColumns("CommEnt", {{"SpId", "INTEGER"}}).indexes("CommEnt", {"SpId"});

    s.addColumns("TempTbl", {{"Opening", "REAL"}, {"Received", "REAL"}, {"Issued", "REAL"}, {"GdnName", "TEXT"}})
        .fills("TempTbl", {{"Opening", "0"}, {"Received", "0"}, {"Issued", "0"}, {"GdnName", "''"}});

    s.addColumns("SF2", {{"Qty1", "REAL"}, {"Qty2", "REAL"}, {"Qty3", "REAL"}, {"Qty4", "REAL"}, {"Qty5", "REAL"}});
    s.fills("SF2", {{"Qty1", "0"}, {"Qty2", "0"}, {"Qty3", "0"}, {"Qty4", "0"}, {"Qty5", "0"}});
    // Stock positions read the lines and opening rows from indexes: a
    // product's lines, and every product's lines document by document.
    s.sql("CREATE INDEX IF NOT EXISTS idx_SF2_PrdId_Stock ON SF2 (PrdId, SF1Id, UnitId, PGdnId, BasQty, Qty, Qty1)")
        .sql("CREATE INDEX IF NOT EXISTS idx_SF2_SF1Id_Stock ON SF2 (SF1Id, PrdId, UnitId, PGdnId, BasQty, Qty, Qty1)")
        .sql("CREATE INDEX IF NOT EXISTS idx_OpStk_PrdId_NewId_OldId ON OpStk (PrdId, NewId, OldId)");
    // The latest purchase line of a product, found from the index alone.
    s.sql("CREATE INDEX IF NOT EXISTS idx_SPDet_PrdId_SpId ON SPDet (PrdId, SpId, PGdnId)");
    // An account's balance reads its headers and lines from indexes alone.
    s.sql("CREATE INDEX IF NOT EXISTS idx_File1_ActId_Balance ON File1 "
          "(ActId, NewId, OldId, DocDate, CostId, ActEffect, DocAmt)")
        .sql("CREATE INDEX IF NOT EXISTS idx_File2_ActId_Balance ON File2 (ActId, File1Id, ActEffect, Amt)");
    // A party's last receipt looks through the company's latest receipts by day first.
    s.sql("CREATE INDEX IF NOT EXISTS idx_File1_NewId_DocId_Day ON File1 (NewId, DocId, substr(DocDate, 1, 10), File1Id)");
    // Balances as on a day add the accounts' kept day totals; an older file
    // gains them counted from its vouchers, all in one go.
    s.script(data::layoutScript(QStringLiteral("daytotals")));

    // Column switches of the tax register: one row, 1 shows a column.
    s.sql("CREATE TABLE IF NOT EXISTS TaxDetails (DocDate INTEGER, BillNo INTEGER, Party INTEGER, ExciseDBas INTEGER, "
          "ExciseDPer INTEGER, ExciseDVal INTEGER, ServiceBas INTEGER, ServicePer INTEGER, ServiceVal INTEGER, "
          "EcessVal INTEGER, HseVal INTEGER, Vat0Bas INTEGER, Vat4Bas INTEGER, Vat4Val INTEGER, Vat12Bas INTEGER, "
          "Vat12Val INTEGER, VatOthBas INTEGER, VatOthVal INTEGER, CSTBas INTEGER, CSTVal INTEGER, AddAmt INTEGER, "
          "LessAmt INTEGER, RoundAmt INTEGER, NetAmt INTEGER, BillNoNew INTEGER, Vat5Bas INTEGER, Vat5Val INTEGER, "
          "LSTNo INTEGER, CSTNo INTEGER, BillDate INTEGER)")
        .addColumns("TaxDetails", {{"Vat5Bas", "INTEGER"}, {"Vat5Val", "INTEGER"}, {"LSTNo", "INTEGER"},
                                   {"CSTNo", "INTEGER"}, {"BillDate", "INTEGER"}});
    // A stored row gets its new switches on; a table without one gets a row
    // with every switch on. Both read the table as it was before either ran.
    for (const char* col : {"Vat5Bas", "Vat5Val", "LSTNo", "CSTNo", "BillDate"}) {
        s.sql(QStringLiteral("UPDATE TaxDetails SET %1 = 1 WHERE %1 IS NULL AND EXISTS "
                             "(SELECT 1 FROM TaxDetails WHERE DocDate IS NOT NULL)")
                  .arg(QLatin1String(col)));
    }
    s.sql("INSERT INTO TaxDetails (DocDate, BillNo, Party, ExciseDBas, ExciseDPer, ExciseDVal, ServiceBas, ServicePer, "
          "ServiceVal, EcessVal, HseVal, Vat0Bas, Vat4Bas, Vat4Val, Vat12Bas, Vat12Val, VatOthBas, VatOthVal, CSTBas, "
          "CSTVal, AddAmt, LessAmt, RoundAmt, NetAmt, BillNoNew, Vat5Bas, Vat5Val, LSTNo, CSTNo, BillDate) "
          "SELECT 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 "
          "WHERE NOT EXISTS (SELECT 1 FROM TaxDetails WHERE DocDate IS NOT NULL)");

    // Deleting a godown, cost centre or area asks every year whether a
    // document, stock line, voucher or opening row names it.
    s.indexes("SP", {"GdnId", "CostId"})
        .sql("CREATE INDEX IF NOT EXISTS idx_SP_RemvTimeNum ON SP (CAST(RemvTime AS REAL))")
        .indexes("SF1", {"GdnId", "CostId"})
        .indexes("SF2", {"PGdnId"})
        .indexes("File1", {"CostId"})
        .indexes("OpStk", {"GdnId", "CostId"})
        .indexes("OpBal", {"CostId"});
    // Opening stock: a godown's and cost centre's rows as Show pages them,
    // and the save's key of product and batch.
    s.sql("CREATE INDEX IF NOT EXISTS idx_OpStk_NewId_OldId_DocId_GdnId_CostId ON OpStk "
          "(NewId, OldId, DocId, GdnId, CostId)")
        .sql("CREATE INDEX IF NOT EXISTS idx_OpStk_PrdId_NewId_UPrdExt1 ON OpStk (PrdId, NewId, upper(trim(PrdExt1)))");

    // Item-document saves and displays: the number check on the trimmed,
    // upper-cased prefix, a kind's documents by date, a document's lines in
    // order, a batch's movements in a godown, a document's engine links.
    s.sql("CREATE INDEX IF NOT EXISTS idx_SP_NewId_OldId_DocId_UDocPref_DocNo ON SP "
          "(NewId, OldId, DocId, upper(trim(DocPref)), DocNo, DocPref)")
        .sql("CREATE INDEX IF NOT EXISTS idx_SP_NewId_OldId_DocId_DocDate ON SP (NewId, OldId, DocId, DocDate)")
        .sql("CREATE INDEX IF NOT EXISTS idx_SPDet_SpId_SrNo ON SPDet (SpId, SrNo)")
        .sql("CREATE INDEX IF NOT EXISTS idx_PrdEntDet_PrdEntId_GdnId_DocDate_Rates ON PrdEntDet "
             "(PrdEntId, GdnId, DocDate, LocId, NewId, OldId, DocId, Rate1, Rate2, UnitId)")
        .sql("CREATE INDEX IF NOT EXISTS idx_MdlsDefM_MdlId_EngnId_MdlFrTrnId ON MdlsDefM "
             "(MdlId, EngnId, MdlFrTrnId)");
    // Stock vouchers: the number check on the trimmed, upper-cased prefix.
    s.sql("CREATE INDEX IF NOT EXISTS idx_SF1_NewId_OldId_DocId_UDocPrefix_DocNo ON SF1 "
          "(NewId, OldId, DocId, upper(trim(DocPrefix)), DocNo)");
    // Receipts: the sources a document took, released by the taker, and the
    // year's largest line serial.
    s.sql("CREATE INDEX IF NOT EXISTS idx_SP_DocId_LinkId ON SP (DocId, LinkId)")
        .sql("CREATE INDEX IF NOT EXISTS idx_SP_NewId_OldId_DocId_CNTId ON SP (NewId, OldId, DocId, CNTId)")
        .sql("CREATE INDEX IF NOT EXISTS idx_SPDet_Serial ON SPDet (CAST(substr(PrdExt4, 1, 6) AS INTEGER))");

    // Indexes that lead a wider index of the same table serve no look-up the
    // wider one does not, and every saved line pays for them.
    for (const char* index : {"idx_SPDet_SpId", "idx_SPDet_PrdId", "idx_SF2_SF1Id", "idx_SF2_PrdId",
                              "idx_PrdEntDet_PrdEntId", "idx_File1_ActId", "idx_File2_ActId",
                              "idx_PrdEntDet_PrdEntId_GdnId_DocDate"})
        s.sql(QStringLiteral("DROP INDEX IF EXISTS ") + QLatin1String(index));
}

void settingsFile(Statements& s)
{
    s.file(LayoutFile::Settings);
    s.sql("CREATE TABLE IF NOT EXISTS TaxSet1 (TaxSet1Id INTEGER CONSTRAINT TaxSet1Id PRIMARY KEY, NewId INTEGER, OldId INTEGER, "
          "TaxDt TEXT, DocId INTEGER, TaxRmk TEXT, TaxExt TEXT)")
        .indexes("TaxSet1", {"NewId", "OldId", "DocId"})
        // The dated look-up of a posting definition.
        .sql("CREATE INDEX IF NOT EXISTS idx_TaxSet1_NewId_OldId_DocId_TaxDt ON TaxSet1 (NewId, OldId, DocId, TaxDt)");

    s.sql("CREATE TABLE IF NOT EXISTS TaxSet2 (TaxSet2Id INTEGER CONSTRAINT TaxSet2Id PRIMARY KEY, TaxSet1Id INTEGER, ValType INTEGER, "
          "STaxType TEXT, ValActId INTEGER, TaxSet2Ext1 INTEGER, TaxSet2Ext2 TEXT)")
        .indexes("TaxSet2", {"TaxSet1Id", "ValActId"});

    s.sql("CREATE TABLE IF NOT EXISTS FormDef1 (FormDef1Id INTEGER CONSTRAINT FormDef1Id PRIMARY KEY, NewId INTEGER, FormName TEXT, "
          "DocId INTEGER, FormDef1Ext TEXT)")
        .indexes("FormDef1", {"NewId", "DocId"});

    s.sql("CREATE TABLE IF NOT EXISTS FormDef2 (FormDef2Id INTEGER CONSTRAINT FormDef2Id PRIMARY KEY, FormDef1Id INTEGER, CtrlType TEXT, "
          "CtrlName TEXT, CtrlName2 TEXT, CtrlLblName TEXT, Required INTEGER, FontName TEXT, CtrlCaption TEXT, "
          "CtrlAlign INTEGER, CtrlTop INTEGER, CtrlLeft INTEGER, CtrlWidth INTEGER, CtrlTabStop INTEGER, "
          "CtrlDefault TEXT, CtrlValidation TEXT, CtrlCompulsory TEXT)")
        .indexes("FormDef2", {"FormDef1Id"})
        .addColumns("FormDef2", {{"CtrlValidation", "TEXT"}, {"CtrlCompulsory", "TEXT"}})
        .fill("FormDef2", "CtrlValidation", "''")
        .sql("UPDATE FormDef2 SET CtrlCompulsory = '0' WHERE CtrlCompulsory IS NULL OR CtrlCompulsory = ''");

    s.sql("CREATE TABLE IF NOT EXISTS LclCostSet (LclCostSetId INTEGER CONSTRAINT LclCostSetId PRIMARY KEY, NewId INTEGER, CompName TEXT, "
          "GdnId INTEGER, CostId INTEGER)")
        .indexes("LclCostSet", {"NewId", "GdnId", "CostId"});

    s.sql("CREATE TABLE IF NOT EXISTS LockPeriod (NewId INTEGER PRIMARY KEY, LockFrom TEXT, LockTo TEXT)");
}

void systemFile(Statements& s)
{
    s.file(LayoutFile::System);
    // The edit/delete password is kept as a hash; text columns have no width.
    s.addColumns("VXCompSettings", {{"EditPass", "TEXT"}});
}

std::vector<LayoutStatement> buildStatements()
{
    std::vector<LayoutStatement> out;
    Statements s(out);
    mastersFile(s);
    yearFile(s);
    settingsFile(s);
    systemFile(s);
    return out;
}

db::Connection* target(const LayoutTargets& files, LayoutFile file)
{
    switch (file) {
    case LayoutFile::Masters: return files.masters;
    case LayoutFile::Year: return files.year;
    case LayoutFile::Settings: return files.settings;
    case LayoutFile::System: return files.system;
    }
    return nullptr;
}

} // namespace

const std::vector<LayoutStatement>& layoutStatements()
{
    static const std::vector<LayoutStatement> statements = buildStatements();
    return statements;
}

bool failedBecauseDone(const QString& sql, const QString& description)
{
    if (description.contains(QLatin1String("already exists"), Qt::CaseInsensitive)
        || description.contains(QLatin1String("duplicate column name"), Qt::CaseInsensitive))
        return true;
    return sql.contains(QLatin1String(" DROP COLUMN "), Qt::CaseInsensitive)
           && description.contains(QLatin1String("no such column"), Qt::CaseInsensitive);
}

std::vector<LayoutFailure> UpgradeLayout(const LayoutTargets& files, int companyId)
{
    std::vector<LayoutFailure> failures;
    std::set<LayoutFile> missing, broken;
    for (const LayoutStatement& st : layoutStatements()) {
        db::Connection* cn = target(files, st.file);
        if (broken.count(st.file))
            continue;
        if (!cn) {
            // Said once for the file, at its first statement.
            if (missing.insert(st.file).second)
                failures.push_back({st.file, st.sql, QStringLiteral("The file is not open.")});
            continue;
        }
        try {
            if (st.script) {
                db::Transaction t(*cn);
                cn->executeScript(st.sql);
                t.commit();
            } else if (st.bindsCompany)
                cn->execute(st.sql, {companyId});
            else
                cn->execute(st.sql);
        } catch (const db::Error& e) {
            const bool whole = e.isLocked() || e.isDamaged() || db::Error::isUnwritableNumber(e.number());
            if (whole)
                broken.insert(st.file);
            if (whole || !failedBecauseDone(st.sql, e.description()))
                failures.push_back({st.file, st.sql, e.description(), whole});
        } catch (const std::exception& e) {
            failures.push_back({st.file, st.sql, QString::fromLocal8Bit(e.what())});
        }
    }
    return failures;
}

QStringList layoutFailureLines(const std::vector<LayoutFailure>& failures)
{
    QStringList out;
    for (const LayoutFailure& f : failures)
        out << (f.wholeFile ? layoutFileName(f.file) + QStringLiteral(": ") + f.description
                            : layoutFileName(f.file) + QStringLiteral(": ") + f.sql + QStringLiteral(" (") + f.description
                                  + QStringLiteral(")"));
    return out;
}

QSet<QString> columnsAddedByUpgrade()
{
    static const QRegularExpression added(QStringLiteral("^ALTER TABLE (\\w+) ADD COLUMN (\\w+)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QSet<QString> out;
    for (const LayoutStatement& st : layoutStatements())
        if (const QRegularExpressionMatch m = added.match(st.sql); m.hasMatch())
            out.insert(m.captured(1).toUpper() + u'.' + m.captured(2).toUpper());
    return out;
}

QString layoutFileName(LayoutFile file)
{
    switch (file) {
    case LayoutFile::Masters: return QStringLiteral("masters file");
    case LayoutFile::Year: return QStringLiteral("year file");
    case LayoutFile::Settings: return QStringLiteral("settings file");
    case LayoutFile::System: return QStringLiteral("system file");
    }
    return {};
}

} // namespace vv::utilities
