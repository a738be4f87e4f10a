-- DataWork.mdb (template VXDATWRK.MDB): report work tables, each filled under a run id, and the counter-sale tables.

-- Ledger, cash-book and bank-book lines; one run per ActLedgId, read back in write order.
CREATE TABLE ActLedg (
    ActLedgId   INTEGER,
    PageNo      INTEGER,
    DocDate     TEXT,
    DocNo       TEXT,
    DocType     TEXT,
    DocIND      TEXT,
    Particulars TEXT,
    Narration   TEXT,
    ChNo        TEXT,
    ChBank      TEXT,
    InnerCol    REAL,
    DrAmt       REAL,
    CrAmt       REAL,
    BalAmt      REAL,
    TrnId       INTEGER,
    DocId       INTEGER,
    MdlId       INTEGER,
    DocPref     TEXT,
    DocNoRpt    INTEGER,
    RowNo       INTEGER
);
CREATE INDEX idx_ActLedg_ActLedgId_RowNo ON ActLedg (ActLedgId, RowNo);
CREATE INDEX idx_ActLedg_RowNo ON ActLedg (RowNo);

-- Traditional day book of one date: condensed sales/purchase accounts, then voucher sides and lines.
CREATE TABLE DayBook (
    DBId    INTEGER,
    DocNo   TEXT,
    DocType TEXT,
    ActId   INTEGER,
    DbtAmt  REAL,
    CdtAmt  REAL,
    OpBal   REAL,
    ClBal   REAL
);
CREATE INDEX idx_DayBook_DBId ON DayBook (DBId);
CREATE INDEX idx_DayBook_ActId ON DayBook (ActId);

-- Voucher registers (day book, JV, debit and credit notes) and the income/expense summaries.
CREATE TABLE JVTempReg (
    TempId     INTEGER,
    SrNo       INTEGER,
    File1Id    INTEGER,
    DocDate    TEXT,
    DocNo      TEXT,
    DocId      TEXT,
    Particuler TEXT,
    DocRmk     TEXT,
    DrAmt      REAL,
    CrAmt      REAL,
    OpAmt      REAL
);
CREATE INDEX idx_JVTempReg_TempId_SrNo ON JVTempReg (TempId, SrNo);
CREATE INDEX idx_JVTempReg_File1Id ON JVTempReg (File1Id);

-- Bill-wise outstanding, adjustment, group and ageing report lines.
CREATE TABLE TmpBW (
    TmpBWId  INTEGER,
    AgId     INTEGER,
    DocPref  TEXT,
    DocNo    INTEGER,
    DocDate  TEXT,
    DocType  TEXT,
    DueDate  TEXT,
    DocAmt   REAL,
    BalAmt   REAL,
    Ext      TEXT,
    CurDate  TEXT,
    Interest REAL,
    Account  TEXT,
    DocPrefA TEXT,
    DocNoA   INTEGER,
    DocDateA TEXT,
    DocTypeA TEXT,
    AdjAmt   REAL
);
CREATE INDEX idx_TmpBW_TmpBWId_DocDate ON TmpBW (TmpBWId, DocDate);

-- Parties chosen for reminder letters.
CREATE TABLE RemLet (
    RemLetId INTEGER,
    ActId    INTEGER,
    DrBal    REAL
);
CREATE INDEX idx_RemLet_RemLetId ON RemLet (RemLetId);
CREATE INDEX idx_RemLet_ActId ON RemLet (ActId);

-- Trial balance and schedule rows: one per account with a non-zero balance.
CREATE TABLE TBStd (
    TBStdId  INTEGER,
    SrNo     INTEGER,
    Amt      REAL,
    ActId    INTEGER,
    ActGrpId INTEGER
);
CREATE INDEX idx_TBStd_TBStdId_ActGrpId_SrNo ON TBStd (TBStdId, ActGrpId, SrNo);
CREATE INDEX idx_TBStd_TBStdId_ActGrpId_ActId ON TBStd (TBStdId, ActGrpId, ActId);

-- Two-sided statement lines of the profit and loss account and the balance sheet.
-- Lines that carry text only leave val1 at its default, which readers take as 0.
CREATE TABLE PLStd (
    PLStdId INTEGER,
    SrNo    INTEGER,
    Sec     INTEGER,
    Part1   TEXT,
    val1    REAL DEFAULT 0,
    Part2   TEXT,
    val2    REAL,
    GrpId1  INTEGER,
    ActId1  INTEGER,
    GrpId2  INTEGER,
    ActId2  INTEGER,
    Ext     TEXT
);
CREATE INDEX idx_PLStd_PLStdId_Sec_SrNo ON PLStd (PLStdId, Sec, SrNo);

-- Result carried from one statement section into the next.
CREATE TABLE PLStdDiff (
    PLStdId INTEGER,
    Sec     INTEGER,
    PreDiff REAL
);
CREATE INDEX idx_PLStdDiff_PLStdId_Sec ON PLStdDiff (PLStdId, Sec);

-- Stock ledger lines of every stock-ledger report; TempId numbers the lines across the table.
CREATE TABLE StkLdgr (
    SLId      INTEGER,
    TempId    INTEGER,
    PrdId     INTEGER,
    PrdName   TEXT,
    PrdSubGrp TEXT,
    PrdMnGrp  TEXT,
    DocDate   TEXT,
    DocNo     TEXT,
    DocType   TEXT,
    PartyName TEXT,
    OpQty     REAL,
    ClStk     REAL,
    RctQty    REAL,
    IsuQty    REAL,
    Rate      REAL,
    TrnId     INTEGER,
    DocId     INTEGER,
    MdlId     INTEGER,
    DocUnitId INTEGER,
    Unit      TEXT
);
CREATE INDEX idx_StkLdgr_SLId_TempId ON StkLdgr (SLId, TempId);
CREATE INDEX idx_StkLdgr_TempId ON StkLdgr (TempId);
CREATE INDEX idx_StkLdgr_SLId_PrdMnGrp_PrdSubGrp_PrdName ON StkLdgr (SLId, PrdMnGrp, PrdSubGrp, PrdName, TempId);

-- FIFO cost layers in hand after each stock ledger line; layer order is write order.
CREATE TABLE TempStkRate (
    SLId   INTEGER,
    TempId INTEGER,
    BalQty REAL,
    Rate   REAL
);
CREATE INDEX idx_TempStkRate_SLId_TempId ON TempStkRate (SLId, TempId);
CREATE INDEX idx_TempStkRate_TempId ON TempStkRate (TempId);

-- Stock movement and bank stock statement: one row per product.
CREATE TABLE StkMnt (
    StkId     INTEGER,
    PrdId     INTEGER,
    PrdName   TEXT,
    PrdSubGrp TEXT,
    PrdMnGrp  TEXT,
    OpQty     REAL,
    RctQty    REAL,
    IsuQty    REAL,
    ClStk     REAL,
    Rate      REAL,
    Unit      TEXT,
    SalQty    REAL,
    SalRate   REAL
);
CREATE INDEX idx_StkMnt_StkId_PrdMnGrp_PrdSubGrp_PrdName ON StkMnt (StkId, PrdMnGrp, PrdSubGrp, PrdName);
CREATE INDEX idx_StkMnt_PrdId ON StkMnt (PrdId);

-- Product stock per godown over a period.
CREATE TABLE StkMntGdn (
    StkGdnId INTEGER,
    PrdId    INTEGER,
    GdnId    INTEGER,
    OpQty    REAL,
    ClStk    REAL,
    RctQty   REAL,
    IsuQty   REAL,
    Rate     REAL
);
CREATE INDEX idx_StkMntGdn_StkGdnId ON StkMntGdn (StkGdnId);
CREATE INDEX idx_StkMntGdn_PrdId ON StkMntGdn (PrdId);
CREATE INDEX idx_StkMntGdn_GdnId ON StkMntGdn (GdnId);

-- Date-wise stock movement: one row per product and day; holds one run at a time.
CREATE TABLE StkMntDtPrd (
    StdId   INTEGER,
    PrdId   INTEGER,
    PrdName TEXT,
    DocDate TEXT,
    OpQty   REAL,
    RctQty  REAL,
    IsuQty  REAL,
    ClStk   REAL
);
CREATE INDEX idx_StkMntDtPrd_StdId_PrdId_DocDate ON StkMntDtPrd (StdId, PrdId, DocDate);

-- Stock position against minimum and maximum levels.
CREATE TABLE StkPos (
    StkPosId INTEGER,
    PrdId    INTEGER,
    BalStk   REAL,
    MinLevel REAL,
    MaxLevel REAL,
    Dificit  REAL,
    OverStk  REAL
);
CREATE INDEX idx_StkPos_StkPosId ON StkPos (StkPosId);
CREATE INDEX idx_StkPos_PrdId ON StkPos (PrdId);

-- Stock valuation and slow, fast and non-moving items: one row per product.
CREATE TABLE TempTbl1 (
    TempTbl1Id INTEGER,
    PrdGrpId   INTEGER,
    PrdId      INTEGER,
    BalQty     REAL,
    Rate       REAL,
    TotQty     REAL
);
CREATE INDEX idx_TempTbl1_TempTbl1Id_TotQty ON TempTbl1 (TempTbl1Id, TotQty);
CREATE INDEX idx_TempTbl1_PrdId ON TempTbl1 (PrdId);

-- Expiry and expiry-ageing reports: one row per batch in stock.
CREATE TABLE TmpMedExp (
    MedExpId INTEGER,
    PrdEntId INTEGER,
    GdnId    INTEGER,
    Stock    REAL,
    PurRate  REAL,
    SalRate  REAL,
    Mnth1Stk REAL,
    Mnth2Stk REAL,
    Mnth3Stk REAL,
    Mnth4Stk REAL,
    PurActId INTEGER
);
CREATE INDEX idx_TmpMedExp_MedExpId ON TmpMedExp (MedExpId);
CREATE INDEX idx_TmpMedExp_PrdEntId ON TmpMedExp (PrdEntId);

-- Area number of each document, for the short area-wise register.
CREATE TABLE TmpArea (
    TAreaId   INTEGER,
    SpId      INTEGER,
    TmpAreaID REAL
);
CREATE INDEX idx_TmpArea_TAreaId_TmpAreaID ON TmpArea (TAreaId, TmpAreaID);
CREATE INDEX idx_TmpArea_SpId ON TmpArea (SpId);

-- Products picked for the product-wise sales register.
CREATE TABLE PrdAdv (
    Id      INTEGER,
    PrdId   INTEGER,
    PrdCode TEXT,
    PrdName TEXT
);
CREATE INDEX idx_PrdAdv_Id_PrdId ON PrdAdv (Id, PrdId);

-- Purchase lines with their net unit rates; holds one run at a time.
CREATE TABLE TmpPurRate (
    TmpPurRateId INTEGER PRIMARY KEY,
    DocDate      TEXT,
    DocNo        TEXT,
    PrdId        INTEGER,
    Product      TEXT,
    PurRate      REAL,
    FinalRate    REAL
);
CREATE INDEX idx_TmpPurRate_PrdId_DocDate ON TmpPurRate (PrdId, DocDate);

-- Product-wise profit lines.
CREATE TABLE PrdPrft (
    PrdPrftId INTEGER,
    TempId    INTEGER PRIMARY KEY,
    PrdId     INTEGER,
    PrdName   TEXT,
    PrdSubGrp TEXT,
    PrdMnGrp  TEXT,
    DocDate   TEXT,
    DocNo     TEXT,
    DocType   TEXT,
    PartyName TEXT,
    OpQty     REAL,
    ClStk     REAL,
    RctQty    REAL,
    IsuQty    REAL,
    Rate      REAL,
    Profit    REAL,
    TrnId     INTEGER,
    DocId     INTEGER,
    MdlId     INTEGER,
    DocUnitId INTEGER,
    Unit      TEXT
);
CREATE INDEX idx_PrdPrft_PrdPrftId_PrdMnGrp_PrdSubGrp_PrdName ON PrdPrft (PrdPrftId, PrdMnGrp, PrdSubGrp, PrdName, TempId);
CREATE INDEX idx_PrdPrft_PrdId ON PrdPrft (PrdId);

-- Delivery challans that no invoice has taken over.
CREATE TABLE SPTmp (
    TmpId    INTEGER,
    SpTmpId  INTEGER,
    SourceId INTEGER
);
CREATE INDEX idx_SPTmp_TmpId ON SPTmp (TmpId);
CREATE INDEX idx_SPTmp_SpTmpId ON SPTmp (SpTmpId);

-- Tax type and rate found per product for the reverse tax calculation.
CREATE TABLE TempTax (
    TempId   INTEGER,
    PrdId    INTEGER,
    TaxType  TEXT,
    TaxRate  REAL,
    PrdGrpId INTEGER
);
CREATE INDEX idx_TempTax_TempId_PrdId ON TempTax (TempId, PrdId);
CREATE INDEX idx_TempTax_PrdId ON TempTax (PrdId);

-- One row per shelf label to print.
CREATE TABLE TblPrintLbl (
    PrintId  INTEGER PRIMARY KEY,
    PrdId    INTEGER,
    MRPRate  REAL,
    RetlCode TEXT
);
CREATE INDEX idx_TblPrintLbl_PrdId ON TblPrintLbl (PrdId);

-- Counter customers of the day; Billed '2' open, '1' billed.
CREATE TABLE SalCnt (
    SalCntId  INTEGER PRIMARY KEY,
    DayNo     INTEGER,
    SrNo      INTEGER,
    DocDate   TEXT,
    CustName  TEXT,
    PatName   TEXT,
    DrName    TEXT,
    PatAge    INTEGER,
    PatInfoId INTEGER,
    Billed    TEXT,
    BillAmt   REAL,
    DrActId   INTEGER
);
CREATE INDEX idx_SalCnt_DocDate_Billed_SrNo ON SalCnt (DocDate, Billed, SrNo);
CREATE INDEX idx_SalCnt_PatInfoId ON SalCnt (PatInfoId);

-- Items staged for a counter customer until the bill is saved.
CREATE TABLE SalCntDet (
    SalCntDetId INTEGER PRIMARY KEY,
    SalCntId    INTEGER,
    SrNo        INTEGER,
    PrdId       INTEGER,
    BatchNo     TEXT,
    ExpDate     TEXT,
    BarCode     TEXT,
    Qty         REAL,
    UnitId      INTEGER,
    Rate        REAL,
    MRPRate     REAL,
    Qty1        REAL,
    Qty2        REAL,
    Disc1Rate   REAL,
    Disc1Val    REAL,
    TaxType     TEXT,
    TaxRate     REAL,
    TaxVal      REAL,
    TotQty      REAL,
    PrdEntId    INTEGER,
    NoCtrl      TEXT,
    BasMRP      REAL,
    BasQty      REAL,
    BasRate     REAL
);
CREATE INDEX idx_SalCntDet_SalCntId_SrNo ON SalCntDet (SalCntId, SrNo);
CREATE INDEX idx_SalCntDet_PrdEntId ON SalCntDet (PrdEntId);
CREATE INDEX idx_SalCntDet_PrdId ON SalCntDet (PrdId);
