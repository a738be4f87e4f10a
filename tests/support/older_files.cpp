/*
 * Takes files of the current layout back to an older one by dropping, recreating and altering
 * tables and indexes, then adds rows that fit the result. Each of the four connections is handled
 * on its own and skipped when null. The drops carry no IF EXISTS, so a file must have the full
 * current layout when it comes in, and taking the same file back twice makes SQLite report an
 * error.
 */
#include "support/older_files.h"

namespace vv::test {

// Runs the statements in the order given and opens no transaction of its own, so a caller that
// wants all or nothing has to begin one first.
void exec(db::Connection* cn, std::initializer_list<const char*> statements)
{
    for (const char* sql : statements)
        cn->execute(QString::fromLatin1(sql));
}

// SQLite drops one column per ALTER TABLE, hence a statement for each name. Table and column names
// cannot be bound as parameters, so they are put into the text itself.
void dropColumns(db::Connection* cn, const char* table, std::initializer_list<const char*> cols)
{
    for (const char* col : cols)
        cn->execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(QLatin1String(table), QLatin1String(col)));
}

void takeLayoutBack(const OlderFiles& f)
{
    // `AreaMst` is rebuilt rather than trimmed: it comes back with two columns and just the areas
    // North and South, whatever it held before. The other tables dropped here go with their rows.
    if (db::Connection* mst = f.masters) {
        exec(mst, {"DROP TABLE AreaMst", "CREATE TABLE AreaMst (AreaId INTEGER PRIMARY KEY, AreaName TEXT)",
                   "INSERT INTO AreaMst VALUES (1, 'North'), (2, 'South')", "DROP TABLE SPFldMst",
                   "DROP TABLE PrdGdnSet", "DROP TABLE PrdUpd", "DROP INDEX idx_PrdMst_NewId_UPrdName",
                   "DROP INDEX idx_ActMst_NewId_ActName", "DROP INDEX idx_ActMst_NewId_UActName",
                   "DROP INDEX idx_ActMst_UActName",
                   "DROP INDEX idx_PrdMst_NewId_TName", "DROP INDEX idx_PrdMst_PrdGrpId_PrdName",
                   "DROP INDEX idx_PrdGrpMst_NewId_TName", "DROP INDEX idx_UnitMst_TSName",
                   "DROP INDEX idx_PrtyWRate_PrdId_UnitId_RateDate"});
        dropColumns(mst, "ActDet", {"DLNo"});
        dropColumns(mst, "UnitCnv", {"DocDate"});
        dropColumns(mst, "PrtyWRate", {"DefType", "TaxType", "TaxRate"});
    }

    if (db::Connection* year = f.year) {
        exec(year, {"DROP INDEX idx_SPDet_LnkTrnId", "DROP INDEX idx_SF2_PGdnId", "DROP INDEX idx_SP_RemvTimeNum",
                    "DROP TABLE File1FldDet", "DROP TABLE PatInfo",
                    "DROP INDEX idx_SF2_PrdId_Stock", "DROP INDEX idx_SF2_SF1Id_Stock", "DROP INDEX idx_OpStk_PrdId_NewId_OldId",
                    "DROP INDEX idx_PrdEnt_PrdId_NewId", "DROP INDEX idx_PrdEnt_NewId_ExpiryDay", "DROP INDEX idx_PrdEntDet_PrdEntId_Balance",
                    "DROP INDEX idx_SPDet_PrdId_SpId",
                    "DROP INDEX idx_File1_ActId_Balance", "DROP INDEX idx_File2_ActId_Balance",
                    "DROP INDEX idx_File1_NewId_DocId_Day",
                    "DROP INDEX idx_File1_NewId_OldId_DocId_TPref_DocNo", "DROP INDEX idx_File1_NewId_OldId_DocId_DocDate",
                    "DROP INDEX idx_File1_NewId_OldId_DocId_TPref_DocNo_List",
                    "DROP INDEX idx_SP_NewId_OldId_DocId_UDocPref_DocNo", "DROP INDEX idx_SP_NewId_OldId_DocId_DocDate",
                    "DROP INDEX idx_SPDet_SpId_SrNo", "DROP INDEX idx_PrdEntDet_PrdEntId_GdnId_DocDate_Rates",
                    "DROP INDEX idx_MdlsDefM_MdlId_EngnId_MdlFrTrnId", "DROP INDEX idx_SP_DocId_LinkId",
                    "DROP INDEX idx_SP_NewId_OldId_DocId_CNTId",
                    "DROP INDEX idx_SPDet_Serial",
                    // Older files also carry the narrow indexes a wider one leads.
                    "CREATE INDEX idx_SPDet_SpId ON SPDet (SpId)", "CREATE INDEX idx_SPDet_PrdId ON SPDet (PrdId)",
                    "CREATE INDEX idx_SF2_SF1Id ON SF2 (SF1Id)", "CREATE INDEX idx_SF2_PrdId ON SF2 (PrdId)",
                    "CREATE INDEX idx_PrdEntDet_PrdEntId ON PrdEntDet (PrdEntId)",
                    "CREATE INDEX idx_File1_ActId ON File1 (ActId)", "CREATE INDEX idx_File2_ActId ON File2 (ActId)",
                    "CREATE INDEX idx_PrdEntDet_PrdEntId_GdnId_DocDate ON PrdEntDet (PrdEntId, GdnId, DocDate)"});
        // SQLite refuses to drop a column that an index still uses, so the index drops above must
        // stay ahead of these lines. The narrow indexes created above cover only columns that
        // remain.
        dropColumns(year, "SPDet", {"ExumRate", "SalRate", "LnkDocNo", "LnkTrnId", "AddOnFG", "AddOth", "LessOth",
                                    "Disc3Rate", "Disc3Val", "ExVal"});
        dropColumns(year, "PrdEntDet", {"ExumRate", "SalRate"});
        dropColumns(year, "OpStk", {"Rate1", "Rate2", "Rate3", "Rate4", "Rate5", "TaxType", "TaxRate", "TaxVal", "Qty1"});
        dropColumns(year, "TempTbl", {"Opening", "Received", "Issued", "GdnName"});
        dropColumns(year, "SF2", {"Qty1", "Qty2", "Qty3", "Qty4", "Qty5"});
        dropColumns(year, "TaxDetails", {"Vat5Bas", "Vat5Val", "LSTNo", "CSTNo", "BillDate"});
        // This one goes the other way: `DiscRate` belongs to the older layout and is put back. It
        // has no default, so lines already stored read Null in it until `addOlderRows` writes a
        // line with a rate of 5.
        exec(year, {"ALTER TABLE SPDet ADD COLUMN DiscRate REAL"});
    }

    // Five settings tables go with everything stored in them, while `FormDef2` keeps its rows and
    // loses two columns.
    if (db::Connection* set = f.settings) {
        exec(set, {"DROP TABLE TaxSet1", "DROP TABLE TaxSet2", "DROP TABLE FormDef1", "DROP TABLE LclCostSet",
                   "DROP TABLE LockPeriod"});
        dropColumns(set, "FormDef2", {"CtrlValidation", "CtrlCompulsory"});
    }

    if (f.system)
        dropColumns(f.system, "VXCompSettings", {"EditPass"});
}

void addOlderRows(const OlderFiles& f)
{
    // The two updates have no WHERE, so every account and group moves to company 7, not just some.
    // The conversion makes one of unit 2 equal ten of unit 1 for product 50. No account 99 is
    // inserted for the `ActDet` row, which is what leaves it without an owner.
    if (f.masters)
        exec(f.masters, {// Copied from company 7.
                         "UPDATE ActMst SET NewId = 7", "UPDATE ActGrpMst SET NewId = 7",
                         "INSERT INTO PrdMst (PrdId, NewId, PrdName) VALUES (50, 7, 'Paracetamol')",
                         "INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (1, 7, 50, 2, 1, 10)",
                         "INSERT INTO ActDet (ActId, MName) VALUES (99, 'Older party')"});
    // The first insert names `DiscRate`, so the year file must have been through `takeLayoutBack`.
    // The opening row belongs to company 1, although its product 50 was stored under company 7.
    // Parents of the other rows (SpId, SF1Id and PrdEntId 1) are not inserted here.
    if (f.year)
        exec(f.year, {"INSERT INTO SPDet (SpDetId, SpId, PrdId, Qty, DiscRate) VALUES (1, 1, 50, 10, 5)",
                      "INSERT INTO OpStk (OpStkId, NewId, OldId, PrdId, Qty) VALUES (1, 1, 1, 50, 4)",
                      "INSERT INTO TempTbl (TempId, PrdEntId, BalQty) VALUES (1, 1, 3)",
                      "INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty) VALUES (1, 1, 50, 10)"});
}

// The order matters: the rows need the older columns to be in place.
void makeOlder(const OlderFiles& f)
{
    takeLayoutBack(f);
    addOlderRows(f);
}

} // namespace vv::test
