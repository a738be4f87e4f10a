-- VXDATM1.MDB: masters of one company for all its years (copied to "M" + company id + ".sdb").
-- Rows shipped here carry NewId 0; company creation stamps the new company's id into them.

-- ---------------------------------------------------------------- accounts

-- Account groups; ids 1 to 30 are built in. Inserts write all ten columns by position.
CREATE TABLE ActGrpMst (
    ActGrpId   INTEGER PRIMARY KEY,
    NewId      INTEGER,
    OldId      INTEGER,
    ActGrpRes  INTEGER,
    ActGrpName TEXT,
    ActGrpType TEXT,
    ActGrpCode TEXT,
    MnGrpId    INTEGER,
    ActGrpExt  TEXT,
    UserId     INTEGER
);
CREATE INDEX idx_ActGrpMst_NewId ON ActGrpMst (NewId);
CREATE INDEX idx_ActGrpMst_ActGrpType ON ActGrpMst (ActGrpType);

-- Accounts; ids 1 to 30 are built in. Inserts write all eleven columns by position,
-- and the year file keeps a copy in the same column order.
CREATE TABLE ActMst (
    ActId       INTEGER PRIMARY KEY,
    NewId       INTEGER,
    OldId       INTEGER,
    LocId       INTEGER,
    ActName     TEXT,
    ActType     TEXT,
    ActGrpId    INTEGER,
    ActUsrCode1 TEXT,
    ActUsrCode2 INTEGER,
    Mstts       INTEGER,
    UserId      INTEGER
);
CREATE INDEX idx_ActMst_NewId ON ActMst (NewId);
CREATE INDEX idx_ActMst_ActGrpId ON ActMst (ActGrpId);
CREATE INDEX idx_ActMst_ActName ON ActMst (ActName);
CREATE INDEX idx_ActMst_ActUsrCode1 ON ActMst (ActUsrCode1);
-- The cached party list reads a company's accounts in name order, from the index alone.
CREATE INDEX idx_ActMst_NewId_ActName ON ActMst (NewId, ActName, ActGrpId);
-- Account lists and searches show names without regard to case: a company's
-- accounts in that order (read from the index alone where only the name and
-- group are wanted), and every account in that order.
CREATE INDEX idx_ActMst_NewId_UActName ON ActMst (NewId, upper(ActName), ActId, ActName, ActGrpId);
CREATE INDEX idx_ActMst_UActName ON ActMst (upper(ActName));

-- Addresses, registrations and party type of an account (first character of MWLL).
CREATE TABLE ActDet (
    ActId      INTEGER PRIMARY KEY,
    MName      TEXT,
    MSirName   TEXT,
    MAdd1      TEXT,
    MAdd2      TEXT,
    MAdd3      TEXT,
    MCity      TEXT,
    MCityId    INTEGER,
    MPin       TEXT,
    MStateId   INTEGER,
    MState     TEXT,
    MCountryId INTEGER,
    MCountry   TEXT,
    MPhoneR    TEXT,
    MPhoneO    TEXT,
    MPhoneO1   TEXT,
    MPhoneO2   TEXT,
    MPhoneO3   TEXT,
    MPhoneO4   TEXT,
    MWLL       TEXT,
    MFax       TEXT,
    MMobile    TEXT,
    MEmail     TEXT,
    MURL       TEXT,
    CSTNo      TEXT,
    ExRegNo    TEXT,
    BSTNo      TEXT,
    EccNo      TEXT,
    ExRng      TEXT,
    ExCom      TEXT,
    ExDiv      TEXT,
    MType      INTEGER,
    DLNo       TEXT
);

-- Profit share of a capital account per cost centre, in percent.
CREATE TABLE ActExt (
    ActExtId   INTEGER PRIMARY KEY,
    ActId      INTEGER,
    LocId      INTEGER,
    CostId     INTEGER,
    CapShare   REAL,
    Message    TEXT,
    ActExtExt1 REAL,
    ActExtExt2 REAL,
    ActExtExt3 TEXT,
    ActExtExt4 TEXT
);
CREATE INDEX idx_ActExt_ActId ON ActExt (ActId);
CREATE INDEX idx_ActExt_CostId ON ActExt (CostId);

-- Bye-down accounts: ByDnType "1" the company's own, "2" one per supplier.
CREATE TABLE ActDef1 (
    ActDef1Id INTEGER PRIMARY KEY,
    NewId     INTEGER,
    ByDnType  TEXT,
    SupActId  INTEGER,
    ByDnActId INTEGER
);
CREATE INDEX idx_ActDef1_NewId ON ActDef1 (NewId);
CREATE INDEX idx_ActDef1_SupActId ON ActDef1 (SupActId);
CREATE INDEX idx_ActDef1_ByDnActId ON ActDef1 (ByDnActId);

-- Credit accounts of a company; read only by the account deletion check.
CREATE TABLE ActDef2 (
    NewId     INTEGER,
    CrdActId1 INTEGER,
    CrdActId2 INTEGER
);
CREATE INDEX idx_ActDef2_NewId ON ActDef2 (NewId);
CREATE INDEX idx_ActDef2_CrdActId1 ON ActDef2 (CrdActId1);
CREATE INDEX idx_ActDef2_CrdActId2 ON ActDef2 (CrdActId2);

-- Account limits; only emptied by the data deletion.
CREATE TABLE ActLimit (
    ActLimitId INTEGER PRIMARY KEY,
    NewId      INTEGER
);

-- Customers named on trading bills by SP.CNTId; nothing in the system writes them.
CREATE TABLE CNTMst (
    CNTId   INTEGER PRIMARY KEY,
    CNTCode TEXT,
    FName   TEXT,
    MName   TEXT,
    LName   TEXT
);

-- ---------------------------------------------------------------- products

-- One row per product. The year file keeps a copy in the same column order.
CREATE TABLE PrdMst (
    PrdId        INTEGER PRIMARY KEY,
    NewId        INTEGER,
    LocId        INTEGER,
    PrdName      TEXT,
    PrdSpec      TEXT,
    PrdCode      TEXT,
    PrdType      TEXT,
    PrdGrpId     INTEGER,
    PrdUnit1Id   INTEGER,
    PrdUnit1Id2  INTEGER,
    PrdUnit1Id3  INTEGER,
    PrdMinLevel  REAL,
    PrdMaxLevel  REAL,
    PrdReOrd     REAL,
    PrdTerifCls  TEXT,
    PrdIdMark    TEXT,
    PrdChaptHead TEXT,
    PrdNoCtrl    TEXT,
    PrdExt1      TEXT,
    PrdExt2      TEXT,
    PrdId1       INTEGER,
    PrdId2       INTEGER,
    PrdId3       INTEGER,
    PrdId4       INTEGER,
    PrdId5       INTEGER,
    UserId       INTEGER
);
CREATE INDEX idx_PrdMst_NewId ON PrdMst (NewId);
CREATE INDEX idx_PrdMst_PrdGrpId ON PrdMst (PrdGrpId);
CREATE INDEX idx_PrdMst_PrdName ON PrdMst (PrdName);
-- The cached product list reads a company's products in this order, from the
-- index alone: it holds every column the list keeps.
CREATE INDEX idx_PrdMst_NewId_UPrdName ON PrdMst (NewId, upper(PrdName), PrdId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3);
CREATE INDEX idx_PrdMst_PrdCode ON PrdMst (PrdCode);
CREATE INDEX idx_PrdMst_PrdId1 ON PrdMst (PrdId1);
CREATE INDEX idx_PrdMst_PrdId2 ON PrdMst (PrdId2);
CREATE INDEX idx_PrdMst_PrdId3 ON PrdMst (PrdId3);
CREATE INDEX idx_PrdMst_PrdId4 ON PrdMst (PrdId4);
CREATE INDEX idx_PrdMst_PrdId5 ON PrdMst (PrdId5);
-- Name and code lookups compare trimmed, upper-cased texts; the tree reads a
-- sub group's products in name order.
CREATE INDEX idx_PrdMst_NewId_TName ON PrdMst (NewId, upper(trim(PrdName)));
CREATE INDEX idx_PrdMst_NewId_TCode ON PrdMst (NewId, upper(trim(PrdCode)));
CREATE INDEX idx_PrdMst_PrdGrpId_PrdName ON PrdMst (PrdGrpId, PrdName);

-- The five part lists of which product names are composed. The id stays the first
-- column and the name the third: the part-list window reads them by position.
CREATE TABLE PrdMst1 (
    PrdId1    INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdName1  TEXT
);
CREATE INDEX idx_PrdMst1_NewId ON PrdMst1 (NewId);
CREATE INDEX idx_PrdMst1_NewId_TName ON PrdMst1 (NewId, upper(trim(PrdName1)));
CREATE TABLE PrdMst2 (
    PrdId2    INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdName2  TEXT
);
CREATE INDEX idx_PrdMst2_NewId ON PrdMst2 (NewId);
CREATE INDEX idx_PrdMst2_NewId_TName ON PrdMst2 (NewId, upper(trim(PrdName2)));
CREATE TABLE PrdMst3 (
    PrdId3    INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdName3  TEXT
);
CREATE INDEX idx_PrdMst3_NewId ON PrdMst3 (NewId);
CREATE INDEX idx_PrdMst3_NewId_TName ON PrdMst3 (NewId, upper(trim(PrdName3)));
CREATE TABLE PrdMst4 (
    PrdId4    INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdName4  TEXT
);
CREATE INDEX idx_PrdMst4_NewId ON PrdMst4 (NewId);
CREATE INDEX idx_PrdMst4_NewId_TName ON PrdMst4 (NewId, upper(trim(PrdName4)));
CREATE TABLE PrdMst5 (
    PrdId5    INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdName5  TEXT
);
CREATE INDEX idx_PrdMst5_NewId ON PrdMst5 (NewId);
CREATE INDEX idx_PrdMst5_NewId_TName ON PrdMst5 (NewId, upper(trim(PrdName5)));

-- Captions of the five part lists, one row per company.
CREATE TABLE PrdCaption (
    PrdCapId INTEGER PRIMARY KEY,
    NewId    INTEGER,
    OldId    INTEGER,
    Cap1     TEXT,
    Cap2     TEXT,
    Cap3     TEXT,
    Cap4     TEXT,
    Cap5     TEXT
);
CREATE INDEX idx_PrdCaption_NewId ON PrdCaption (NewId);

-- Main groups (two-digit codes) and sub groups (main group code + two digits).
CREATE TABLE PrdGrpMn (
    PrdGrpMnId   INTEGER PRIMARY KEY,
    NewId        INTEGER,
    PrdGrpMnName TEXT,
    PrdGrpMnCode TEXT,
    PrdGrpMnRmk  TEXT,
    LocId        INTEGER,
    PrdGrpMnExt  TEXT,
    UserId       INTEGER
);
CREATE INDEX idx_PrdGrpMn_NewId ON PrdGrpMn (NewId);
CREATE INDEX idx_PrdGrpMn_NewId_TName ON PrdGrpMn (NewId, upper(trim(PrdGrpMnName)));

CREATE TABLE PrdGrpMst (
    PrdGrpId   INTEGER PRIMARY KEY,
    NewId      INTEGER,
    PrdGrpMnId INTEGER,
    PrdGrpName TEXT,
    PrdGrpCode TEXT,
    PrdGrpRmk  TEXT,
    LocId      INTEGER,
    UserId     INTEGER,
    PrdGrpExt  TEXT
);
CREATE INDEX idx_PrdGrpMst_NewId ON PrdGrpMst (NewId);
CREATE INDEX idx_PrdGrpMst_PrdGrpMnId ON PrdGrpMst (PrdGrpMnId);
CREATE INDEX idx_PrdGrpMst_NewId_TName ON PrdGrpMst (NewId, upper(trim(PrdGrpName)));

-- Extra fields every product carries; PrdFldValId is the validation kind 0 to 4.
CREATE TABLE PrdFld (
    PrdFldId    INTEGER PRIMARY KEY,
    NewId       INTEGER,
    PrdFldName  TEXT,
    PrdFldValId INTEGER
);
CREATE INDEX idx_PrdFld_NewId ON PrdFld (NewId);

-- A product's value of each extra field, one row per field, empty values included.
CREATE TABLE PrdDetFld (
    PrdDetFldId INTEGER PRIMARY KEY,
    PrdId       INTEGER,
    PrdFldId    INTEGER,
    PrdFldVal   TEXT
);
CREATE INDEX idx_PrdDetFld_PrdId ON PrdDetFld (PrdId);
CREATE INDEX idx_PrdDetFld_PrdFldId ON PrdDetFld (PrdFldId);

-- Known values offered for an extra field.
CREATE TABLE PrdFldValMst (
    PrdFldValId INTEGER PRIMARY KEY,
    PrdFldId    INTEGER,
    PrdFldVal   TEXT
);
CREATE INDEX idx_PrdFldValMst_PrdFldId ON PrdFldValMst (PrdFldId);

-- Suppliers of a product.
CREATE TABLE PrdSource (
    PrdSourceId  INTEGER PRIMARY KEY,
    PrdSourceDt  TEXT,
    PrdId        INTEGER,
    ActId        INTEGER,
    SupplCode    TEXT,
    PrdSourceExt TEXT
);
CREATE INDEX idx_PrdSource_PrdId ON PrdSource (PrdId);
CREATE INDEX idx_PrdSource_ActId ON PrdSource (ActId);

-- Dated tax sets of a product; TaxId names a tax of the definitions file.
CREATE TABLE PrdTax (
    PrdTaxId   INTEGER PRIMARY KEY,
    NewId      INTEGER,
    LocId      INTEGER,
    PrdId      INTEGER,
    PrdTaxDate TEXT,
    TaxId      INTEGER,
    PrdTaxRate REAL,
    PrdTaxVal  REAL,
    PrdTaxExt  TEXT
);
CREATE INDEX idx_PrdTax_PrdId_PrdTaxDate ON PrdTax (PrdId, PrdTaxDate);
CREATE INDEX idx_PrdTax_NewId ON PrdTax (NewId);
CREATE INDEX idx_PrdTax_TaxId ON PrdTax (TaxId);

-- Minimum and maximum stock level of a product in a godown.
CREATE TABLE PrdGdnSet (
    PrdGdnSetId INTEGER CONSTRAINT PrdGdnSetId PRIMARY KEY,
    NewId       INTEGER,
    PrdId       INTEGER,
    GdnId       INTEGER,
    MinLevel    REAL,
    MaxLevel    REAL
);
CREATE INDEX idx_PrdGdnSet_NewId ON PrdGdnSet (NewId);
CREATE INDEX idx_PrdGdnSet_GdnId ON PrdGdnSet (GdnId);
CREATE INDEX idx_PrdGdnSet_PrdId ON PrdGdnSet (PrdId);
-- A product's minimum level in a godown, read line by line before a transfer is saved.
CREATE INDEX idx_PrdGdnSet_NewId_GdnId_PrdId ON PrdGdnSet (NewId, GdnId, PrdId);

-- One-row flag: 1 once a product changed, so the year file's copy of the masters is stale.
CREATE TABLE PrdUpd (
    PrdUpdId INTEGER CONSTRAINT PrdUpdId PRIMARY KEY,
    PrdUpd1  INTEGER
);

-- Product tables that only the data deletion empties.
CREATE TABLE PrdDet (
    PrdDetId INTEGER PRIMARY KEY,
    NewId    INTEGER
);
CREATE TABLE PrdDisc (
    PrdDiscId INTEGER PRIMARY KEY,
    NewId     INTEGER
);
CREATE TABLE PrdSetMst (
    PrdSetMstId INTEGER PRIMARY KEY,
    NewId       INTEGER
);
CREATE TABLE PrdSetDet (
    PrdSetDetId INTEGER PRIMARY KEY,
    NewId       INTEGER
);

-- Packing methods; kept with the masters, merged by neither merge nor import.
CREATE TABLE PackMst (
    PackId INTEGER PRIMARY KEY,
    NewId  INTEGER
);

-- ---------------------------------------------------------------- units

-- Units; no company column, the file belongs to one company.
CREATE TABLE UnitMst (
    UnitId    INTEGER PRIMARY KEY,
    UnitName  TEXT,
    UnitSName TEXT,
    UnitExt   TEXT,
    UserId    INTEGER
);
CREATE INDEX idx_UnitMst_UnitSName ON UnitMst (UnitSName);
CREATE INDEX idx_UnitMst_TName ON UnitMst (upper(trim(UnitName)));
CREATE INDEX idx_UnitMst_TSName ON UnitMst (upper(trim(UnitSName)));

-- Unit conversions of a product: 1 FrUnitId = Factor ToUnitId.
CREATE TABLE UnitCnv (
    UnitCnvId INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdId     INTEGER,
    FrUnitId  INTEGER,
    ToUnitId  INTEGER,
    Factor    REAL,
    DocDate   TEXT
);
CREATE INDEX idx_UnitCnv_PrdId_FrUnitId_ToUnitId ON UnitCnv (PrdId, FrUnitId, ToUnitId);
CREATE INDEX idx_UnitCnv_NewId ON UnitCnv (NewId);

-- ---------------------------------------------------------------- rates

-- Dated purchase and sale rates: RateType "1" general (ActId 0), "2" for one party.
-- The tax definitions among the rows (read by the reverse tax calculation):
-- DefType "1" a product, "2" a product group, "3" a main group, named by PrdId.
CREATE TABLE PrtyWRate (
    PrtyWRateId  INTEGER PRIMARY KEY,
    NewId        INTEGER,
    PrdId        INTEGER,
    UnitId       INTEGER,
    RateType     TEXT,
    RateDate     TEXT,
    ActId        INTEGER,
    PurRate      REAL,
    SalRate      REAL,
    PrtyWRateExt TEXT,
    UserId       INTEGER,
    DefType      TEXT,
    TaxType      TEXT,
    TaxRate      REAL
);
CREATE INDEX idx_PrtyWRate_PrdId_RateType_RateDate ON PrtyWRate (PrdId, RateType, RateDate);
CREATE INDEX idx_PrtyWRate_ActId ON PrtyWRate (ActId);
CREATE INDEX idx_PrtyWRate_NewId ON PrtyWRate (NewId);
CREATE INDEX idx_PrtyWRate_PrdId_UnitId_RateDate ON PrtyWRate (PrdId, UnitId, RateDate);

-- Dated purchase and sale rates of a product in one godown.
CREATE TABLE PrdGdnRate (
    PGRId     INTEGER PRIMARY KEY,
    NewId     INTEGER,
    PrdId     INTEGER,
    LocId     INTEGER,
    GdnId     INTEGER,
    UnitId    INTEGER,
    RateDate  TEXT,
    PurRate   REAL,
    SalRate   REAL,
    PrdGdnExt TEXT,
    UserId    INTEGER
);
CREATE INDEX idx_PrdGdnRate_PrdId_GdnId_RateDate ON PrdGdnRate (PrdId, GdnId, RateDate);
CREATE INDEX idx_PrdGdnRate_NewId ON PrdGdnRate (NewId);
CREATE INDEX idx_PrdGdnRate_PrdId_UnitId_RateDate ON PrdGdnRate (PrdId, UnitId, RateDate);

-- Dated rates of a doctor.
CREATE TABLE DctrSet (
    NewId    INTEGER,
    LocId    INTEGER,
    DctrId   INTEGER,
    DctrDate TEXT,
    DctrRate REAL
);
CREATE INDEX idx_DctrSet_DctrId_DctrDate ON DctrSet (DctrId, DctrDate);
CREATE INDEX idx_DctrSet_NewId ON DctrSet (NewId);

-- Sales targets by period, for an account or account group and a product or product group.
CREATE TABLE Target (
    FrDt       TEXT,
    ToDt       TEXT,
    ActId      INTEGER,
    ActGrpId   INTEGER,
    PrdId      INTEGER,
    PrdGrpId   INTEGER,
    PrdGrpMnId INTEGER,
    TrgtVal    REAL
);
CREATE INDEX idx_Target_FrDt ON Target (FrDt);
CREATE INDEX idx_Target_ActId ON Target (ActId);
CREATE INDEX idx_Target_PrdId ON Target (PrdId);

-- ---------------------------------------------------------------- general masters

CREATE TABLE GdnMst (
    GdnId   INTEGER PRIMARY KEY,
    NewId   INTEGER,
    LocId   INTEGER,
    GdnCode TEXT,
    GdnName TEXT,
    GdnRmk  TEXT,
    GdnExt  TEXT,
    UserId  INTEGER
);
CREATE INDEX idx_GdnMst_NewId_LocId ON GdnMst (NewId, LocId);

CREATE TABLE CostMst (
    CostId   INTEGER PRIMARY KEY,
    NewId    INTEGER,
    LocId    INTEGER,
    CostCode TEXT,
    CostName TEXT,
    CostRmk  TEXT,
    CostExt  TEXT,
    UserId   INTEGER
);
CREATE INDEX idx_CostMst_NewId_LocId ON CostMst (NewId, LocId);

-- Sales areas; a sale keeps its area id as text in SP.RemvTime.
CREATE TABLE AreaMst (
    AreaId   INTEGER CONSTRAINT PrimaryKey PRIMARY KEY,
    NewId    INTEGER,
    AreaCode TEXT,
    AreaName TEXT,
    AreaExt1 TEXT,
    AreaExt2 TEXT,
    AreaExt3 INTEGER,
    AreaExt4 REAL
);
CREATE INDEX idx_AreaMst_NewId ON AreaMst (NewId);
CREATE INDEX idx_AreaMst_AreaCode ON AreaMst (AreaCode);

-- Terms and conditions attached to quotations; no company column.
CREATE TABLE TermMst (
    TermId   INTEGER PRIMARY KEY,
    TermName TEXT
);

-- Message line printed at the foot of a bill, per company and document kind.
CREATE TABLE MsgMst (
    NewId INTEGER,
    DocId INTEGER,
    Msg   TEXT
);
CREATE INDEX idx_MsgMst_DocId_NewId ON MsgMst (DocId, NewId);

-- Cash denominations of the cash deposit; Note -1 stands for coins.
CREATE TABLE NoteMst (
    Note INTEGER
);

-- Extra header fields of documents; rows come only from merge and import.
CREATE TABLE SPFldMst (
    SPFldId      INTEGER CONSTRAINT FPFldId PRIMARY KEY,
    SPFldNewId   INTEGER,
    SPFldDocType TEXT,
    SPFldDocId   INTEGER,
    SPFldName    TEXT,
    SPFldValid   TEXT
);
CREATE INDEX idx_SPFldMst_SPFldNewId ON SPFldMst (SPFldNewId);
CREATE INDEX idx_SPFldMst_SPFldDocId ON SPFldMst (SPFldDocId);
CREATE INDEX idx_SPFldMst_SPFldValid ON SPFldMst (SPFldValid);

-- Excise masters kept with the company; merged by neither merge nor import.
CREATE TABLE NatRmvMst (
    NatRmvId INTEGER PRIMARY KEY,
    NewId    INTEGER
);
CREATE TABLE CngeeCat (
    CngeeCatId INTEGER PRIMARY KEY,
    NewId      INTEGER
);
CREATE TABLE StoreMst (
    StoreId INTEGER PRIMARY KEY,
    NewId   INTEGER
);

-- ---------------------------------------------------------------- places

-- Locations; godowns and cost centres belong to one through LocId.
CREATE TABLE LocMst (
    LocId        INTEGER PRIMARY KEY,
    NewId        INTEGER,
    LocCode      TEXT,
    LocName      TEXT,
    LocRmk       TEXT,
    LocAdd1      TEXT,
    LocAdd2      TEXT,
    LocAdd3      TEXT,
    LocPin       TEXT,
    LocPhone1    TEXT,
    LocPhone2    TEXT,
    LocFax       TEXT,
    LocEmail     TEXT,
    LocHead1     TEXT,
    LocHead2     TEXT,
    LocCityId    INTEGER,
    LocStateId   INTEGER,
    LocCountryId INTEGER,
    UserId       INTEGER
);
CREATE INDEX idx_LocMst_NewId ON LocMst (NewId);

CREATE TABLE CityMst (
    CityId   INTEGER PRIMARY KEY,
    CityCode TEXT,
    CityName TEXT,
    StateId  INTEGER
);
CREATE INDEX idx_CityMst_StateId ON CityMst (StateId);

CREATE TABLE StateMst (
    StateId   INTEGER PRIMARY KEY,
    StateCode TEXT,
    StateName TEXT,
    CountryId INTEGER
);
CREATE INDEX idx_StateMst_CountryId ON StateMst (CountryId);

CREATE TABLE CountryMst (
    CountryId   INTEGER PRIMARY KEY,
    CountryCode TEXT,
    CountryName TEXT
);

-- ---------------------------------------------------------------- shipped rows

-- Built-in account groups. The code relies on 1 capital, 2 cash, 4 sundry debtors,
-- 5 sundry creditors, 6 sales, 7 purchase, 8 direct expenses, 19 the opening-difference
-- and closing-stock accounts, 23 salesmen and 24 duties and taxes. Every group has its
-- own code: the group master refuses a second group with the same code, an empty one too.
-- Group 19 takes a type that no balance-sheet, profit-and-loss or entry-window party list
-- picks up, so account 13 is shown once, on the balance sheet's opening-difference line.
INSERT INTO ActGrpMst VALUES ( 1, 0, 0, 0, 'Capital Account', 'LIAB', 'CAP', 0, '0', 0);
INSERT INTO ActGrpMst VALUES ( 2, 0, 0, 0, 'Cash-in-Hand', 'CASH', 'CASH', 0, '0', 0);
INSERT INTO ActGrpMst VALUES ( 3, 0, 0, 0, 'Bank Accounts', 'BANK', 'BANK', 0, '0', 0);
INSERT INTO ActGrpMst VALUES ( 4, 0, 0, 0, 'Sundry Debtors', 'ASST', 'SD', 0, '0', 0);
INSERT INTO ActGrpMst VALUES ( 5, 0, 0, 0, 'Sundry Creditors', 'LIAB', 'SC', 0, '0', 0);
INSERT INTO ActGrpMst VALUES ( 6, 0, 0, 0, 'Sales Accounts', 'SALE', 'SAL', 0, '1', 0);
INSERT INTO ActGrpMst VALUES ( 7, 0, 0, 0, 'Purchase Accounts', 'PURC', 'PUR', 0, '1', 0);
INSERT INTO ActGrpMst VALUES ( 8, 0, 0, 0, 'Direct Expenses', 'EXPN', 'DEXP', 0, '1', 0);
INSERT INTO ActGrpMst VALUES ( 9, 0, 0, 0, 'Indirect Expenses', 'EXPN', 'IEXP', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (10, 0, 0, 0, 'Direct Incomes', 'INCO', 'DINC', 0, '1', 0);
INSERT INTO ActGrpMst VALUES (11, 0, 0, 0, 'Indirect Incomes', 'INCO', 'IINC', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (12, 0, 0, 0, 'Fixed Assets', 'ASST', 'FA', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (13, 0, 0, 0, 'Current Assets', 'ASST', 'CA', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (14, 0, 0, 0, 'Current Liabilities', 'LIAB', 'CL', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (15, 0, 0, 0, 'Loans (Liability)', 'LIAB', 'LOAN', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (16, 0, 0, 0, 'Loans & Advances (Asset)', 'ASST', 'LADV', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (17, 0, 0, 0, 'Investments', 'ASST', 'INV', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (18, 0, 0, 0, 'Deposits (Asset)', 'ASST', 'DEP', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (19, 0, 0, 0, 'Opening Balance & Stock', 'CUST', 'OPSTK', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (20, 0, 0, 0, 'Reserves & Surplus', 'LIAB', 'RES', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (21, 0, 0, 0, 'Provisions', 'LIAB', 'PROV', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (22, 0, 0, 0, 'Bank OD Accounts', 'BANK', 'BOD', 0, '0', 0);
INSERT INTO ActGrpMst VALUES (23, 0, 0, 0, 'Salesmen', 'EMPY', 'SM01', 0, '', 0);
INSERT INTO ActGrpMst VALUES (24, 0, 0, 0, 'Duties & Taxes', 'LIAB', 'DT', 0, '', 0);

-- Built-in accounts: cash, sales and purchase, the opening-difference and closing-stock
-- accounts, and the accounts that the database update adds when they are missing.
INSERT INTO ActMst VALUES ( 1, 0, 0, 1, 'Cash Account', 'CASH', 2, '', 0, 0, 0);
INSERT INTO ActMst VALUES ( 2, 0, 0, 1, 'Sales Account', 'SALE', 6, '', 0, 0, 0);
INSERT INTO ActMst VALUES ( 3, 0, 0, 1, 'Purchase Account', 'PURC', 7, '', 0, 0, 0);
INSERT INTO ActMst VALUES (13, 0, 0, 1, 'Opening Balance Difference', 'ASST', 19, 'OPBDIF', 0, 0, 0);
INSERT INTO ActMst VALUES (14, 0, 0, 1, 'Closing Stock Value', 'ASST', 19, 'CLSTK', 0, 0, 0);
INSERT INTO ActMst VALUES (24, 0, 0, 1, 'Interest on Excise', 'EXPN', 8, 'INT', 0, 0, 0);
INSERT INTO ActMst VALUES (25, 0, 0, 1, 'Profit & Loss Account', '', 0, 'PNL', 0, 0, 0);
INSERT INTO ActMst VALUES (26, 0, 0, 1, 'Rounding', '', 8, 'RND', 0, 0, 0);
INSERT INTO ActMst VALUES (27, 0, 0, 1, 'VAT', '', 24, 'VAT', 0, 0, 0);
INSERT INTO ActMst VALUES (28, 0, 0, 1, 'Excise', '', 24, 'EX', 0, 0, 0);
INSERT INTO ActMst VALUES (29, 0, 0, 1, 'TDS', '', 8, 'TDS', 0, 0, 0);
INSERT INTO ActMst VALUES (30, 0, 0, 1, 'Patti Account', '', 7, 'PATTI', 0, 0, 0);

-- Captions of the five parts of a product name, so the part lists can be filled at once.
INSERT INTO PrdCaption VALUES (1, 0, 0, 'Product', 'Strength', 'Form', 'Pack', 'Manufacturer');

-- Extra field 1 is shown as the product's shelf location by the batch picker.
INSERT INTO PrdFld VALUES (1, 0, 'Location', 0);

-- Base unit offered to a new product, and the unit that merged products fall back to.
INSERT INTO UnitMst VALUES (1, 'Numbers', 'Nos', '', 0);

INSERT INTO PrdUpd VALUES (1, 0);

INSERT INTO NoteMst VALUES (1000);
INSERT INTO NoteMst VALUES (500);
INSERT INTO NoteMst VALUES (100);
INSERT INTO NoteMst VALUES (50);
INSERT INTO NoteMst VALUES (20);
INSERT INTO NoteMst VALUES (10);
INSERT INTO NoteMst VALUES (5);
INSERT INTO NoteMst VALUES (2);
INSERT INTO NoteMst VALUES (1);
INSERT INTO NoteMst VALUES (-1);
