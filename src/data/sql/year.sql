-- VXDATF.MDB: one financial year of one company: item documents, stock and accounting engines, batches, bill-wise items, opening figures and year-file work tables.

-- Item document header: every sale, purchase, challan, return, transfer and quotation.
CREATE TABLE SP (
    SPId          INTEGER PRIMARY KEY,
    DocPref       TEXT,
    DocNo         INTEGER,
    NewId         INTEGER,
    OldId         INTEGER,
    SttsId        TEXT,
    LocId         INTEGER,
    GdnId         INTEGER,
    SManId        INTEGER,
    DocId         INTEGER,
    DocDate       TEXT,
    Grp1Id        INTEGER,
    Act1Id        INTEGER,
    Grp2Id        INTEGER,
    Act2Id        INTEGER,
    CNTId         INTEGER,
    DueDays       TEXT,
    DcNo          TEXT,
    DcDate        TEXT,
    PONo          TEXT,
    PODate        TEXT,
    DispThrough   TEXT,
    DispDocNo     TEXT,
    DispDocDate   TEXT,
    Destination   TEXT,
    TermsDelevary TEXT,
    BillNo        TEXT,
    BillDate      TEXT,
    DiscRate      REAL,
    DiscVal       REAL,
    STaxRate      REAL,
    STaxVal       REAL,
    SurRate       REAL,
    SurVal        REAL,
    TOTRate       REAL,
    TOTVal        REAL,
    AddOthRate    REAL,
    AddOthVal     REAL,
    LessOthRate   REAL,
    LessOthVal    REAL,
    STaxType      TEXT,
    AmtRct        REAL,
    LinkId        INTEGER,
    RoundUp       REAL,
    IssDate       TEXT,
    IssTime       TEXT,
    RemvDate      TEXT,
    RemvTime      TEXT,
    DocRmk        TEXT,
    File1Id       INTEGER,
    VehNo         TEXT,
    LRNo          TEXT,
    LRDate        TEXT,
    FreightType   TEXT,
    FreightVal    REAL,
    TPTName       TEXT,
    UpStk         TEXT,
    DCGRN         INTEGER,
    UserId        INTEGER,
    CostId        INTEGER,
    SpExt         TEXT
);
CREATE INDEX idx_SP_NewId_OldId_DocId_DocPref_DocNo ON SP (NewId, OldId, DocId, DocPref, DocNo);
CREATE INDEX idx_SP_DocDate ON SP (DocDate);
CREATE INDEX idx_SP_Act1Id ON SP (Act1Id);
CREATE INDEX idx_SP_CNTId ON SP (CNTId);
CREATE INDEX idx_SP_File1Id ON SP (File1Id);
CREATE INDEX idx_SP_DCGRN ON SP (DCGRN);
-- Deleting a godown, cost centre or area asks whether a document names it.
CREATE INDEX idx_SP_GdnId ON SP (GdnId);
CREATE INDEX idx_SP_CostId ON SP (CostId);
CREATE INDEX idx_SP_RemvTimeNum ON SP (CAST(RemvTime AS REAL));
-- The number check and the next number compare the prefix trimmed and upper-cased;
-- the prefix itself at the end lets the look-up read the index alone.
CREATE INDEX idx_SP_NewId_OldId_DocId_UDocPref_DocNo ON SP (NewId, OldId, DocId, upper(trim(DocPref)), DocNo, DocPref);
-- A kind's documents by date (display, registers, balances).
CREATE INDEX idx_SP_NewId_OldId_DocId_DocDate ON SP (NewId, OldId, DocId, DocDate);
-- The sources a document took (goods-received notes, challans), released by the taker.
CREATE INDEX idx_SP_DocId_LinkId ON SP (DocId, LinkId);
-- A supplier's purchases of the year, for the bill-number check.
CREATE INDEX idx_SP_NewId_OldId_DocId_CNTId ON SP (NewId, OldId, DocId, CNTId);

-- Item document lines. Discount, tax and other-charge percentages of a
-- document live on its header, not here.
CREATE TABLE SPDet (
    SpDetId   INTEGER PRIMARY KEY,
    SpId      INTEGER,
    SrNo      INTEGER,
    PrdId     INTEGER,
    Qty       REAL,
    UnitId    INTEGER,
    Rate      REAL,
    BasQty    REAL,
    BasRate   REAL,
    MRPRate   REAL,
    RetlCode  TEXT,
    Disc1Rate REAL,
    Disc1Val  REAL,
    Disc2Rate REAL,
    Disc2Val  REAL,
    ExRate    REAL,
    ExPUnit   REAL,
    RgEntNo   TEXT,
    RgPgNo    TEXT,
    PrdExt3   TEXT,
    PrdExt4   TEXT,
    PrdExt5   TEXT,
    Qty1      REAL,
    Qty2      REAL,
    Qty3      REAL,
    Qty4      REAL,
    SpDetExt  TEXT,
    PGdnId    INTEGER,
    ExumRate  REAL,
    SalRate   REAL,
    LnkDocNo  TEXT,
    LnkTrnId  INTEGER,
    AddOnFG   REAL,
    AddOth    REAL,
    LessOth   REAL,
    Disc3Rate REAL,
    Disc3Val  REAL,
    ExVal     REAL,
    -- Read by the tax, rate and posting routines; no entry window writes them.
    EduVal    REAL,
    HECessVal REAL,
    Col1Val   REAL,
    InsVal    REAL,
    DiscVal3  REAL,
    STVal     REAL,
    LessVal1  REAL,
    AddVal1   REAL
);
CREATE INDEX idx_SPDet_LnkTrnId ON SPDet (LnkTrnId);
CREATE INDEX idx_SPDet_UnitId ON SPDet (UnitId);
-- The latest purchase line of a product (landing rate) found from the index alone.
CREATE INDEX idx_SPDet_PrdId_SpId ON SPDet (PrdId, SpId, PGdnId);
-- A document's lines in line order.
CREATE INDEX idx_SPDet_SpId_SrNo ON SPDet (SpId, SrNo);
-- The year's largest line serial (first six characters of PrdExt4), read by each receipt's save.
CREATE INDEX idx_SPDet_Serial ON SPDet (CAST(substr(PrdExt4, 1, 6) AS INTEGER));

-- Terms and conditions attached to a quotation.
CREATE TABLE SPTerm (
    SPTermId INTEGER PRIMARY KEY,
    SPId     INTEGER,
    TermId   INTEGER,
    TermVal  TEXT
);
CREATE INDEX idx_SPTerm_SPId ON SPTerm (SPId);
CREATE INDEX idx_SPTerm_TermId ON SPTerm (TermId);

-- Orders: shipped with the company's data, only read.
CREATE TABLE SPOrd (
    SPOrdId    INTEGER PRIMARY KEY,
    DocId      INTEGER,
    NewId      INTEGER,
    OldId      INTEGER,
    DocPref    TEXT,
    DocNo      INTEGER,
    DocDate    TEXT,
    Act1Id     INTEGER,
    CNTId      INTEGER,
    GdnId      INTEGER,
    STaxVal    REAL,
    AddOthVal  REAL,
    PackChrgVal REAL,
    ExcVal     REAL,
    ETVal      REAL,
    OctrVal    REAL,
    AOVal2     REAL,
    DiscVal    REAL,
    LessOthVal REAL,
    LOVal2     REAL
);
CREATE INDEX idx_SPOrd_NewId_OldId_DocId ON SPOrd (NewId, OldId, DocId);

CREATE TABLE SPOrdDet (
    SPOrdDetId INTEGER PRIMARY KEY,
    SPOrdId    INTEGER,
    PrdId      INTEGER,
    Qty        REAL,
    Qty3       REAL,
    Rate       REAL,
    Disc1Val   REAL,
    Disc2Val   REAL,
    LessVal1   REAL,
    STVal      REAL,
    AddVal1    REAL
);
CREATE INDEX idx_SPOrdDet_SPOrdId ON SPOrdDet (SPOrdId);
CREATE INDEX idx_SPOrdDet_PrdId ON SPOrdDet (PrdId);

-- Stock engine header; the direction follows from the document kind.
CREATE TABLE SF1 (
    SF1Id     INTEGER PRIMARY KEY,
    DocPrefix TEXT,
    DocNo     INTEGER,
    NewId     INTEGER,
    OldId     INTEGER,
    SManId    INTEGER,
    LocId     INTEGER,
    UserId    INTEGER,
    GdnId     INTEGER,
    CostId    INTEGER,
    DocId     INTEGER,
    DocDate   TEXT,
    PartyId   INTEGER,
    LinkId    INTEGER,
    SttsId    INTEGER,
    SF1Ext    TEXT
);
CREATE INDEX idx_SF1_NewId_OldId_DocId ON SF1 (NewId, OldId, DocId);
CREATE INDEX idx_SF1_DocDate ON SF1 (DocDate);
CREATE INDEX idx_SF1_PartyId ON SF1 (PartyId);
CREATE INDEX idx_SF1_GdnId ON SF1 (GdnId);
CREATE INDEX idx_SF1_CostId ON SF1 (CostId);
-- A stock voucher's number check and next number on the trimmed, upper-cased prefix.
CREATE INDEX idx_SF1_NewId_OldId_DocId_UDocPrefix_DocNo ON SF1 (NewId, OldId, DocId, upper(trim(DocPrefix)), DocNo);

-- Stock engine lines.
CREATE TABLE SF2 (
    SF2Id   INTEGER PRIMARY KEY,
    SF1Id   INTEGER,
    SrNo    INTEGER,
    PrdId   INTEGER,
    Qty     REAL,
    UnitId  INTEGER,
    Rate    REAL,
    SF2Ext  TEXT,
    BasQty  REAL,
    BasRate REAL,
    PGdnId  INTEGER,
    Qty1    REAL,
    Qty2    REAL,
    Qty3    REAL,
    Qty4    REAL,
    Qty5    REAL
);
CREATE INDEX idx_SF2_UnitId ON SF2 (UnitId);
-- A product's stock lines read from the index alone.
CREATE INDEX idx_SF2_PrdId_Stock ON SF2 (PrdId, SF1Id, UnitId, PGdnId, BasQty, Qty, Qty1);
-- Every product's stock read document by document from the index alone.
CREATE INDEX idx_SF2_SF1Id_Stock ON SF2 (SF1Id, PrdId, UnitId, PGdnId, BasQty, Qty, Qty1);
CREATE INDEX idx_SF2_PGdnId ON SF2 (PGdnId);

-- Accounting engine: voucher header, posting its account on one side.
-- DocId holds the document kind as text.
CREATE TABLE File1 (
    File1Id   INTEGER PRIMARY KEY,
    DocId     TEXT,
    DocPref   TEXT,
    DocNo     INTEGER,
    NewId     INTEGER,
    OldId     INTEGER,
    SttsId    TEXT,
    SManId    INTEGER,
    LocId     INTEGER,
    DocDate   TEXT,
    DocTime   TEXT,
    GrpId     INTEGER,
    ActId     INTEGER,
    ActEffect TEXT,
    DocAmt    REAL,
    DocRmk    TEXT,
    ChqNo     TEXT,
    ChqDate   TEXT,
    DrawnBank INTEGER,
    LnId      INTEGER,
    LinkId    INTEGER,
    UserId    INTEGER,
    CostId    INTEGER,
    File1Ext  TEXT
);
CREATE INDEX idx_File1_NewId_OldId_DocId_DocPref_DocNo ON File1 (NewId, OldId, DocId, DocPref, DocNo);
-- A kind's numbers by prefix as the number check compares it, and its vouchers by date.
CREATE INDEX idx_File1_NewId_OldId_DocId_TPref_DocNo ON File1 (NewId, OldId, DocId, upper(trim(DocPref)), DocNo);
CREATE INDEX idx_File1_NewId_OldId_DocId_DocDate ON File1 (NewId, OldId, DocId, DocDate);
-- A kind's vouchers by prefix and number as the search lists them, read from the index alone.
CREATE INDEX idx_File1_NewId_OldId_DocId_TPref_DocNo_List ON File1 (NewId, OldId, DocId, upper(trim(DocPref)), DocNo, File1Id, SttsId, DocPref, DocDate);
CREATE INDEX idx_File1_DocDate ON File1 (DocDate);
CREATE INDEX idx_File1_CostId ON File1 (CostId);
-- An account's balance read from the index alone.
CREATE INDEX idx_File1_ActId_Balance ON File1 (ActId, NewId, OldId, DocDate, CostId, ActEffect, DocAmt);
-- A company's receipts (or any kind's vouchers) by day, latest first, and on one day by the highest id.
CREATE INDEX idx_File1_NewId_DocId_Day ON File1 (NewId, DocId, substr(DocDate, 1, 10), File1Id);

-- Voucher lines, posting the other side.
CREATE TABLE File2 (
    File2Id   INTEGER PRIMARY KEY,
    File1Id   INTEGER,
    GrpId     INTEGER,
    ActId     INTEGER,
    ActEffect TEXT,
    Amt       REAL,
    ChqNo     TEXT,
    ChqDate   TEXT,
    DrawnBank INTEGER,
    DocRmk    TEXT,
    File2Ext  TEXT,
    ACostId   INTEGER
);
CREATE INDEX idx_File2_File1Id ON File2 (File1Id);
-- An account's lines in header order, with their amounts.
CREATE INDEX idx_File2_ActId_Balance ON File2 (ActId, File1Id, ActEffect, Amt);

-- Personal sub-account of a voucher line.
CREATE TABLE File3 (
    File3Id   INTEGER PRIMARY KEY,
    File2Id   INTEGER,
    File1Id   INTEGER,
    PersId    INTEGER,
    ActEffect TEXT,
    Amt       REAL,
    ChqNo     TEXT,
    ChqDate   TEXT,
    DrawnBank INTEGER,
    File3Ext  TEXT
);
CREATE INDEX idx_File3_File2Id ON File3 (File2Id);
CREATE INDEX idx_File3_File1Id ON File3 (File1Id);
CREATE INDEX idx_File3_PersId ON File3 (PersId);

-- Notes and coins of a cash deposit; Note "-1" is the coins row.
CREATE TABLE File4 (
    File4Id INTEGER PRIMARY KEY,
    File1Id INTEGER,
    Note    TEXT,
    Nos     REAL
);
CREATE INDEX idx_File4_File1Id ON File4 (File1Id);

-- Extra field values attached to a voucher.
CREATE TABLE File1FldDet (
    File1FldDetId   INTEGER CONSTRAINT File1FldDetId PRIMARY KEY,
    File1Id         INTEGER,
    File1FldDocType TEXT,
    File1FldId      INTEGER,
    File1FldVal     TEXT
);
CREATE INDEX idx_File1FldDet_File1Id ON File1FldDet (File1Id);
CREATE INDEX idx_File1FldDet_File1FldId ON File1FldDet (File1FldId);

-- Commission entries: come with the data; a payment made from one updates it.
CREATE TABLE CommEnt (
    CommEntId  INTEGER PRIMARY KEY,
    Commission REAL,
    CommDate   TEXT,
    SpId       INTEGER  -- the bill the commission was given on
);
CREATE INDEX idx_CommEnt_SpId ON CommEnt (SpId);

-- Patti entries: come with the data; posted as vouchers by the recalculation.
CREATE TABLE Patti1 (
    Patti1Id INTEGER PRIMARY KEY,
    NewId    INTEGER,
    OldId    INTEGER,
    DocId    INTEGER,
    DocPref  TEXT,
    DocNo    INTEGER,
    DocDate  TEXT,
    Grp1Id   INTEGER,
    Act1Id   INTEGER,
    DocRmk   TEXT,
    DueDays  TEXT,
    NetAmt   REAL,
    ComAmt   REAL,
    HamAmt   REAL,
    KirAmt   REAL,
    TolAmt   REAL,
    ChatAmt  REAL,
    WarAmt   REAL,
    OthExp   REAL,
    Ext1     REAL
);
CREATE INDEX idx_Patti1_NewId_OldId ON Patti1 (NewId, OldId);

-- Links from a source row (document, commission entry, patti) to its engine
-- rows: EngnId 1 a voucher in File1, 2 a stock entry in SF1. A source id is
-- unique only within its module.
CREATE TABLE MdlsDefM (
    MdlDefMId   INTEGER PRIMARY KEY,
    MdlId       INTEGER,
    MdlEntType  TEXT,
    MdlFrDate   TEXT,
    MdlToDate   TEXT,
    MdlFrTrnId  INTEGER,
    MdlToTrnId  INTEGER,
    EngnId      INTEGER,
    EngnDat     TEXT,
    EngnEntType TEXT,
    EngnFrTrnId INTEGER,
    EngnToTrnId INTEGER
);
CREATE INDEX idx_MdlsDefM_MdlId_MdlFrTrnId ON MdlsDefM (MdlId, MdlFrTrnId);
CREATE INDEX idx_MdlsDefM_EngnFrTrnId_EngnId ON MdlsDefM (EngnFrTrnId, EngnId);
-- A document's link to one engine.
CREATE INDEX idx_MdlsDefM_MdlId_EngnId_MdlFrTrnId ON MdlsDefM (MdlId, EngnId, MdlFrTrnId);

-- Batches of batch-controlled products; RgPgNo is the expiry as text,
-- "dd/MMM/yyyy" (ISO in files written before).
CREATE TABLE PrdEnt (
    PrdEntId INTEGER PRIMARY KEY,
    NewId    INTEGER,
    PrdId    INTEGER,
    RgEntNo  TEXT,
    RgPgNo   TEXT,
    PrdExt3  TEXT,
    PrdExt4  TEXT,
    PrdExt5  TEXT
);
CREATE INDEX idx_PrdEnt_PrdId ON PrdEnt (PrdId);
CREATE INDEX idx_PrdEnt_NewId ON PrdEnt (NewId);
CREATE INDEX idx_PrdEnt_PrdId_NewId ON PrdEnt (PrdId, NewId);
-- A company's batches by expiry day, whichever form the text is in (the
-- expression of services/batches expiryDaySql over RgPgNo, exactly).
CREATE INDEX idx_PrdEnt_NewId_ExpiryDay ON PrdEnt (NewId, (CASE WHEN ltrim(RgPgNo) GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]*' THEN substr(ltrim(RgPgNo), 1, 10) WHEN ltrim(RgPgNo) GLOB '[0-9][0-9]/[A-Za-z][A-Za-z][A-Za-z]/[0-9][0-9][0-9][0-9]*' AND instr('JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC', upper(substr(ltrim(RgPgNo), 4, 3))) % 3 = 1 THEN substr(ltrim(RgPgNo), 8, 4) || '-' || substr('0' || ((instr('JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC', upper(substr(ltrim(RgPgNo), 4, 3))) + 2) / 3), -2) || '-' || substr(ltrim(RgPgNo), 1, 2) END));

-- Batch movements, one per document line (or opening-stock row, DocId 99,
-- whose SpId is the OpStkId). Balances are summed from here, never stored.
CREATE TABLE PrdEntDet (
    PrdEntDetId INTEGER PRIMARY KEY,
    PrdEntId    INTEGER,
    NewId       INTEGER,
    OldId       INTEGER,
    GdnId       INTEGER,
    LocId       INTEGER,
    DocId       INTEGER,
    SpId        INTEGER,
    SpDetId     INTEGER,
    SF1Id       INTEGER,
    SF2Id       INTEGER,
    DocDate     TEXT,
    DocPref     TEXT,
    DocNo       INTEGER,
    PrdQty      REAL,
    UnitId      INTEGER,
    PrdRate     REAL,
    BasQty      REAL,
    BasRate     REAL,
    Qty1        REAL,
    Qty2        REAL,
    Qty3        REAL,
    Rate1       REAL,
    Rate2       REAL,
    MRPRate     REAL,
    CostId      INTEGER,
    UserId      INTEGER,
    Ext         TEXT,
    ExumRate    REAL,
    SalRate     REAL,
    -- Excise rate of a receipt, read by the batch information routine.
    ExPRate     REAL
);
CREATE INDEX idx_PrdEntDet_SpId_SpDetId ON PrdEntDet (SpId, SpDetId);
CREATE INDEX idx_PrdEntDet_DocId ON PrdEntDet (DocId);
CREATE INDEX idx_PrdEntDet_SF1Id ON PrdEntDet (SF1Id);
-- A batch's movements in one godown up to a date, with what a sale reads of
-- the batch's latest receipt there, from the index alone.
CREATE INDEX idx_PrdEntDet_PrdEntId_GdnId_DocDate_Rates ON PrdEntDet (PrdEntId, GdnId, DocDate, LocId, NewId, OldId, DocId, Rate1, Rate2, UnitId);
-- A batch's balance read from the index alone.
CREATE INDEX idx_PrdEntDet_PrdEntId_Balance ON PrdEntDet (PrdEntId, NewId, OldId, DocId, DocDate, GdnId, LocId, SpId, BasQty);

-- Bill-wise open items: one per document and party. Inserted by position,
-- so the column order matters.
CREATE TABLE AgA1 (
    AgA1Id    INTEGER PRIMARY KEY,
    NewId     INTEGER,
    OldId     INTEGER,
    LocId     INTEGER,
    DocId     INTEGER,
    DocPref   TEXT,
    DocNo     INTEGER,
    DocDate   TEXT,
    DueDate   TEXT,
    File1Id   INTEGER,
    GrpId     INTEGER,
    ActId     INTEGER,
    ActEffect TEXT,
    DocAmt    REAL,
    DocRmk    TEXT,
    AgA1Ext   TEXT
);
CREATE INDEX idx_AgA1_ActId ON AgA1 (ActId);
CREATE INDEX idx_AgA1_DocId_DocPref_DocNo ON AgA1 (DocId, DocPref, DocNo);
CREATE INDEX idx_AgA1_File1Id ON AgA1 (File1Id);
-- A document's own item on an account.
CREATE INDEX idx_AgA1_ActId_DocNo ON AgA1 (ActId, DocNo);
-- A group's items as on a date (the group outstanding).
CREATE INDEX idx_AgA1_NewId_OldId_GrpId_DocDate ON AgA1 (NewId, OldId, GrpId, DocDate);
-- A party's open items of one direction, oldest first, as the adjustment lists them.
CREATE INDEX idx_AgA1_ActId_ActEffect_NewId_OldId_DocDate ON AgA1 (ActId, ActEffect, NewId, OldId, DocDate);

-- Bill-wise adjustments: the amount of an adjusting document set against one open item.
CREATE TABLE AgA2 (
    AgA2Id    INTEGER PRIMARY KEY,
    AgA1Id    INTEGER,
    NewId     INTEGER,
    OldId     INTEGER,
    LocId     INTEGER,
    DocId     INTEGER,
    DocPref   TEXT,
    DocNo     INTEGER,
    DocDate   TEXT,
    DueDate   TEXT,
    File1Id   INTEGER,
    GrpId     INTEGER,
    ActId     INTEGER,
    ActEffect TEXT,
    DocAmt    REAL,
    AdjAmt    REAL,
    AgA2Ext   TEXT
);
CREATE INDEX idx_AgA2_AgA1Id ON AgA2 (AgA1Id);
CREATE INDEX idx_AgA2_ActId ON AgA2 (ActId);
CREATE INDEX idx_AgA2_DocId_DocPref_DocNo ON AgA2 (DocId, DocPref, DocNo);
CREATE INDEX idx_AgA2_File1Id ON AgA2 (File1Id);
-- A document's own adjustments on an account.
CREATE INDEX idx_AgA2_ActId_DocNo ON AgA2 (ActId, DocNo);

-- Batch-wise opening stock; each kind-99 row has one PrdEntDet row.
CREATE TABLE OpStk (
    OpStkId INTEGER PRIMARY KEY,
    NewId   INTEGER,
    OldId   INTEGER,
    GdnId   INTEGER,
    LocId   INTEGER,
    DocId   INTEGER,
    SrNo    INTEGER,
    PrdId   INTEGER,
    PrdExt1 TEXT,
    PrdExt2 TEXT,
    PrdExt3 TEXT,
    PrdExt4 TEXT,
    PrdExt5 TEXT,
    Qty     REAL,
    UnitId  INTEGER,
    Rate    REAL,
    BasQty  REAL,
    BasRate REAL,
    TaxType TEXT,
    TaxRate REAL,
    TaxVal  REAL,
    RefId   INTEGER,
    Rmk     TEXT,
    CostId  INTEGER,
    UserId  INTEGER,
    Rate1   REAL,
    Rate2   REAL,
    Rate3   REAL,
    Rate4   REAL,
    Rate5   REAL,
    Qty1    REAL
);
CREATE INDEX idx_OpStk_PrdId ON OpStk (PrdId);
CREATE INDEX idx_OpStk_PrdId_NewId_OldId ON OpStk (PrdId, NewId, OldId);
CREATE INDEX idx_OpStk_NewId_OldId_DocId ON OpStk (NewId, OldId, DocId);
CREATE INDEX idx_OpStk_GdnId ON OpStk (GdnId);
CREATE INDEX idx_OpStk_CostId ON OpStk (CostId);
-- A godown's and cost centre's stored rows, in OpStkId order, as Show pages them.
CREATE INDEX idx_OpStk_NewId_OldId_DocId_GdnId_CostId ON OpStk (NewId, OldId, DocId, GdnId, CostId);
-- The opening save's key: product and batch as typed (trimmed, any case).
CREATE INDEX idx_OpStk_PrdId_NewId_UPrdExt1 ON OpStk (PrdId, NewId, upper(trim(PrdExt1)));

-- Account opening balances: OpAmt positive is a debit, negative a credit.
CREATE TABLE OpBal (
    OpBalId INTEGER PRIMARY KEY,
    NewId   INTEGER,
    OldId   INTEGER,
    LocId   INTEGER,
    CostId  INTEGER,
    UserId  INTEGER,
    SttsId  TEXT,
    DocPref TEXT,
    DocNo   INTEGER,
    DocDate TEXT,
    ActId   INTEGER,
    OpAmt   REAL,
    OpRmk   TEXT,
    OpExt   TEXT
);
CREATE INDEX idx_OpBal_ActId ON OpBal (ActId);
CREATE INDEX idx_OpBal_NewId_OldId_CostId ON OpBal (NewId, OldId, CostId);
CREATE INDEX idx_OpBal_CostId ON OpBal (CostId);

-- Patient and hospital details of a retail sale or counter customer.
CREATE TABLE PatInfo (
    PatInfoId INTEGER CONSTRAINT PatInfoId PRIMARY KEY,
    SPId      INTEGER,
    CustNo    INTEGER,
    CustName  TEXT,
    MedDate   TEXT,
    PatName   TEXT,
    PatAdd1   TEXT,
    PatAdd2   TEXT,
    PatAdd3   TEXT,
    PatCity   TEXT,
    PatAge    REAL,
    DrName    TEXT,
    HsplName  TEXT,
    HsplAdd1  TEXT,
    HsplAdd2  TEXT,
    HsplAdd3  TEXT,
    HsplCity  TEXT,
    BillAmt   REAL
);
CREATE INDEX idx_PatInfo_BillAmt ON PatInfo (BillAmt);
CREATE INDEX idx_PatInfo_SPId ON PatInfo (SPId);
-- The stored patient and doctor names offered on every retail bill, read from the index alone.
CREATE INDEX idx_PatInfo_PatName ON PatInfo (PatName);
CREATE INDEX idx_PatInfo_DrName ON PatInfo (DrName);

-- Column switches of the tax report (1 shows a column, 0 hides it); one row.
CREATE TABLE TaxDetails (
    DocDate    INTEGER,
    BillNo     INTEGER,
    Party      INTEGER,
    ExciseDBas INTEGER,
    ExciseDPer INTEGER,
    ExciseDVal INTEGER,
    ServiceBas INTEGER,
    ServicePer INTEGER,
    ServiceVal INTEGER,
    EcessVal   INTEGER,
    HseVal     INTEGER,
    Vat0Bas    INTEGER,
    Vat4Bas    INTEGER,
    Vat4Val    INTEGER,
    Vat12Bas   INTEGER,
    Vat12Val   INTEGER,
    VatOthBas  INTEGER,
    VatOthVal  INTEGER,
    CSTBas     INTEGER,
    CSTVal     INTEGER,
    AddAmt     INTEGER,
    LessAmt    INTEGER,
    RoundAmt   INTEGER,
    NetAmt     INTEGER,
    BillNoNew  INTEGER,
    Vat5Bas    INTEGER,
    Vat5Val    INTEGER,
    LSTNo      INTEGER,
    CSTNo      INTEGER,
    BillDate   INTEGER
);

-- Work table of the batch-wise stock summary; holds the last run only.
CREATE TABLE TempTbl (
    TempId   INTEGER PRIMARY KEY,
    PrdEntId INTEGER,
    Opening  REAL,
    Received REAL,
    Issued   REAL,
    BalQty   REAL,
    GdnName  TEXT,
    PurRate  REAL,
    SalRate  REAL
);

-- Work table of the batch-wise stock ledger; holds the last run only.
CREATE TABLE TempTblLedg (
    TempLedgId INTEGER PRIMARY KEY,
    PrdEntId   INTEGER,
    DocDate    TEXT,
    DocNo      TEXT,
    DocId      INTEGER,
    Particular TEXT,
    ReIs       REAL,
    BalQty     REAL,
    DocType    TEXT
);

-- Spare tables, only ever emptied by the data deletion.
CREATE TABLE TblExt1 (
    TblExt1Id INTEGER PRIMARY KEY
);
CREATE TABLE TblExt2 (
    TblExt2Id INTEGER PRIMARY KEY
);

-- Copies of the company's accounts and products for the reports that read
-- the year file alone; same columns in the same order as in the masters file,
-- refreshed after a product is saved.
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

-- A new year shows every tax report column until the user chooses otherwise.
INSERT INTO TaxDetails (DocDate, BillNo, Party, ExciseDBas, ExciseDPer, ExciseDVal,
    ServiceBas, ServicePer, ServiceVal, EcessVal, HseVal, Vat0Bas, Vat4Bas, Vat4Val,
    Vat12Bas, Vat12Val, VatOthBas, VatOthVal, CSTBas, CSTVal, AddAmt, LessAmt, RoundAmt,
    NetAmt, BillNoNew, Vat5Bas, Vat5Val, LSTNo, CSTNo, BillDate)
VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

-- Book entries of an older kind: read only by the deletion scans of accounts and products.
CREATE TABLE Book1 (
    Book1Id INTEGER PRIMARY KEY,
    NewId   INTEGER,
    OldId   INTEGER,
    ActId   INTEGER
);
CREATE INDEX idx_Book1_ActId ON Book1 (ActId);
CREATE TABLE Book2 (
    Book2Id INTEGER PRIMARY KEY,
    Book1Id INTEGER,
    PrdId   INTEGER
);
CREATE INDEX idx_Book2_Book1Id ON Book2 (Book1Id);
CREATE INDEX idx_Book2_PrdId ON Book2 (PrdId);
