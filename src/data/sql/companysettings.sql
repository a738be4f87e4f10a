-- VXDATS.MDB: entry-form, print and posting settings of one company (copied to "X" + company id + ".sdb").

-- Entry-form setting per company, financial year and main-window menu item: the entry window
-- chosen for the menu and its option string Ext1 (50 one-character positions).
CREATE TABLE FormDef (
    FormDefId  INTEGER PRIMARY KEY,
    NewId      INTEGER,
    OldId      INTEGER,
    MenuListId INTEGER,
    MenuName   TEXT,
    FormListId INTEGER,
    FormName   TEXT,
    Ext1       TEXT,
    CapCol1    TEXT,
    CapQty1    TEXT
);
CREATE INDEX idx_FormDef_NewId_OldId_MenuName ON FormDef (NewId, OldId, MenuName);
CREATE INDEX idx_FormDef_NewId_OldId_MenuListId ON FormDef (NewId, OldId, MenuListId);
CREATE INDEX idx_FormDef_NewId_OldId_FormName ON FormDef (NewId, OldId, FormName);

-- Entry-form customisation: one definition per customisable entry window ...
CREATE TABLE FormDef1 (
    FormDef1Id  INTEGER CONSTRAINT FormDef1Id PRIMARY KEY,
    NewId       INTEGER,
    FormName    TEXT,
    DocId       INTEGER,
    FormDef1Ext TEXT
);
CREATE INDEX idx_FormDef1_NewId ON FormDef1 (NewId);
CREATE INDEX idx_FormDef1_DocId ON FormDef1 (DocId);

-- ... and one control row per field or grid column of it (Required 0 hides it).
CREATE TABLE FormDef2 (
    FormDef2Id     INTEGER CONSTRAINT FormDef2Id PRIMARY KEY,
    FormDef1Id     INTEGER,
    CtrlType       TEXT,
    CtrlName       TEXT,
    CtrlName2      TEXT,
    CtrlLblName    TEXT,
    Required       INTEGER,
    FontName       TEXT,
    CtrlCaption    TEXT,
    CtrlAlign      INTEGER,
    CtrlTop        INTEGER,
    CtrlLeft       INTEGER,
    CtrlWidth      INTEGER,
    CtrlTabStop    INTEGER,
    CtrlDefault    TEXT,
    CtrlValidation TEXT,
    CtrlCompulsory TEXT
);
CREATE INDEX idx_FormDef2_FormDef1Id ON FormDef2 (FormDef1Id);

-- Print format per company, document kind and way of printing (OldId 1 report template,
-- 2 text layout); FrmtName is the template file name or the text layout number.
CREATE TABLE PrnFrmt (
    PrnFrmtId  INTEGER PRIMARY KEY,
    NewId      INTEGER,
    OldId      INTEGER,
    DocId      INTEGER,
    FrmtListId INTEGER,
    FormListId INTEGER,
    FrmtName   TEXT,
    RptHdng    TEXT
);
CREATE INDEX idx_PrnFrmt_NewId_DocId_OldId ON PrnFrmt (NewId, DocId, OldId);
CREATE INDEX idx_PrnFrmt_FormListId ON PrnFrmt (FormListId);
CREATE INDEX idx_PrnFrmt_FrmtListId ON PrnFrmt (FrmtListId);

-- Text printer and local print folder of the company (one row per company).
CREATE TABLE PrintSet (
    PrintSetId INTEGER PRIMARY KEY,
    NewId      INTEGER,
    PrintName  TEXT,
    LocFldr    TEXT,
    PrintExt1  TEXT
);
CREATE INDEX idx_PrintSet_NewId ON PrintSet (NewId);

-- Footer captions of printed bills per company and document kind (FldCap1 is always empty).
CREATE TABLE CapSet (
    CapSetId INTEGER PRIMARY KEY,
    NewId    INTEGER,
    DocId    INTEGER,
    FldCap1  TEXT,
    FldCap2  TEXT,
    FldCap3  TEXT,
    FldCap4  TEXT,
    FldCap5  TEXT
);
CREATE INDEX idx_CapSet_NewId_DocId ON CapSet (NewId, DocId);

-- Fixed heading lines per company and document kind.
CREATE TABLE RptHead (
    RptHeadId INTEGER PRIMARY KEY,
    NewId     INTEGER,
    DocId     INTEGER,
    Line1     TEXT,
    Line2     TEXT,
    Line3     TEXT,
    Line4     TEXT,
    Line5     TEXT
);
CREATE INDEX idx_RptHead_NewId_DocId ON RptHead (NewId, DocId);

-- Dated account-posting definitions per company, year and document kind ...
CREATE TABLE TaxSet1 (
    TaxSet1Id INTEGER CONSTRAINT TaxSet1Id PRIMARY KEY,
    NewId     INTEGER,
    OldId     INTEGER,
    TaxDt     TEXT,
    DocId     INTEGER,
    TaxRmk    TEXT,
    TaxExt    TEXT
);
CREATE INDEX idx_TaxSet1_NewId ON TaxSet1 (NewId);
CREATE INDEX idx_TaxSet1_OldId ON TaxSet1 (OldId);
CREATE INDEX idx_TaxSet1_DocId ON TaxSet1 (DocId);
CREATE INDEX idx_TaxSet1_NewId_OldId_DocId_TaxDt ON TaxSet1 (NewId, OldId, DocId, TaxDt);

-- ... and their value lines: the account that takes one kind of amount.
CREATE TABLE TaxSet2 (
    TaxSet2Id   INTEGER CONSTRAINT TaxSet2Id PRIMARY KEY,
    TaxSet1Id   INTEGER,
    ValType     INTEGER,
    STaxType    TEXT,
    ValActId    INTEGER,
    TaxSet2Ext1 INTEGER,
    TaxSet2Ext2 TEXT
);
CREATE INDEX idx_TaxSet2_TaxSet1Id ON TaxSet2 (TaxSet1Id);
CREATE INDEX idx_TaxSet2_ValActId ON TaxSet2 (ValActId);

-- Stock values and profit kept for the final accounts, one row per company and year.
CREATE TABLE StkSet (
    StkSetId   INTEGER PRIMARY KEY,
    NewId      INTEGER,
    OldId      INTEGER,
    OpStkVal   REAL,
    ClStkVal   REAL,
    OpStkValBS REAL,
    Prof       REAL
);
CREATE INDEX idx_StkSet_NewId_OldId ON StkSet (NewId, OldId);

-- Default godown and cost centre per computer name.
CREATE TABLE LclCostSet (
    LclCostSetId INTEGER CONSTRAINT LclCostSetId PRIMARY KEY,
    NewId        INTEGER,
    CompName     TEXT,
    GdnId        INTEGER,
    CostId       INTEGER
);
CREATE INDEX idx_LclCostSet_NewId ON LclCostSet (NewId);
CREATE INDEX idx_LclCostSet_GdnId ON LclCostSet (GdnId);
CREATE INDEX idx_LclCostSet_CostId ON LclCostSet (CostId);

-- Spare settings tables kept in the file; nothing reads or writes them yet.
CREATE TABLE FormSet (
    FormSetId INTEGER PRIMARY KEY,
    NewId     INTEGER
);
CREATE TABLE EntFrmDef (
    EntFrmDefId INTEGER PRIMARY KEY,
    NewId       INTEGER
);
CREATE TABLE DocSet (
    DocSetId INTEGER PRIMARY KEY,
    NewId    INTEGER
);

-- Code lengths of the purchase retail codes; the first row of the company is used.
CREATE TABLE CodeSet (
    NewId     INTEGER,
    PrdCdLen  INTEGER,
    PrtyCdLen INTEGER,
    RateCdLen INTEGER
);
CREATE INDEX idx_CodeSet_NewId ON CodeSet (NewId);

-- Shipped rows. Company creation stamps the company (and, for FormDef, the first year) into
-- the rows it copies; until then they carry 0.

-- Entry window chosen for every menu item that can choose one, each with the option string the
-- entry-form setting window stores when saved unchanged (tax in products, tax on MRP).
INSERT INTO FormDef (FormDefId, NewId, OldId, MenuListId, MenuName, FormListId, FormName, Ext1, CapCol1, CapQty1) VALUES
    (1, 0, 0, 1, 'mnuSales1', 8, 'FrmSalesPhrmI', '000221   2210000000000000                         ', '                              0', ''),
    (2, 0, 0, 2, 'mnuSalCNT1', 9, 'FrmSalesPhrmI', '000221   2210000000000000                         ', '                              0', ''),
    (3, 0, 0, 3, 'mnuSalCntr1', 10, 'FrmSalCounter', '000221   2210000000000000                         ', '                              0', ''),
    (4, 0, 0, 4, 'mnuDC1', 3, 'FrmDCPhrm', '000221   2210000000000000                         ', '                              0', ''),
    (5, 0, 0, 5, 'mnuSalRet1', 19, 'FrmSalRetPhrm', '000221   2210000000000000                         ', '                              0', ''),
    (6, 0, 0, 6, 'mnuMRN1', 17, 'FrmPurPhrmI', '000221   2210000000000000                         ', '                              0', ''),
    (7, 0, 0, 7, 'mnuPurch1', 16, 'FrmPurPhrmI', '000221   2210000000000000                         ', '                              0', ''),
    (8, 0, 0, 8, 'mnuPurRet1', 20, 'FrmPurRetPhrm', '000221   2210000000000000                         ', '                              0', ''),
    (9, 0, 0, 9, 'mnuGdnTrn1', 22, 'FrmGdn191', '000221   2210000000000000                         ', '                              0', ''),
    (10, 0, 0, 10, 'mnuQtn1', 15, 'frmQuatation', '000221   2210000000000000                         ', '                              0', '');

-- Print format of every document kind the print dialogs handle: a report template (OldId 1)
-- and a text layout (OldId 2) chosen from the catalogue of formats.
INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtListId, FormListId, FrmtName, RptHdng) VALUES
    (1, 0, 1, 93, 1, 8, 'RptPhrmSalBil01.rpt', ''),
    (2, 0, 2, 93, 8, 8, '2', ''),
    (3, 0, 1, 210, 29, 9, 'RptPhrmSalBil01.rpt', ''),
    (4, 0, 2, 210, 36, 9, '2', ''),
    (5, 0, 1, 92, 54, 16, 'RptPhrmPurBill.rpt', ''),
    (6, 0, 2, 92, 55, 16, '13', ''),
    (7, 0, 1, 94, 62, 17, 'RptPhrmGRNBill.rpt', ''),
    (8, 0, 2, 94, 63, 17, '13', ''),
    (9, 0, 1, 95, 70, 3, 'RptPhrmDCBill.rpt', ''),
    (10, 0, 2, 95, 71, 3, '9', ''),
    (11, 0, 1, 96, 80, 19, 'RptPhrmSlsRetBill.rpt', ''),
    (12, 0, 2, 96, 81, 19, '13', ''),
    (13, 0, 1, 97, 88, 20, 'RptPhrmPurRet.rpt', ''),
    (14, 0, 2, 97, 89, 20, '13', ''),
    (15, 0, 1, 191, 96, 22, 'RptPhrmPurRet.rpt', ''),
    (16, 0, 2, 191, 97, 22, '13', ''),
    (17, 0, 1, 7, 130, 5, 'RptSalBill.rpt', ''),
    (18, 0, 2, 7, 131, 5, '1', ''),
    (19, 0, 1, 10, 145, 1, 'RptDCAsm.rpt', ''),
    (20, 0, 2, 10, 148, 1, '1', ''),
    (21, 0, 1, 77, 157, 15, 'RptQuotation.rpt', ''),
    (22, 0, 1, 67, 158, 25, 'RptRcptVchr.rpt', ''),
    (23, 0, 2, 67, 159, 25, '8', ''),
    (24, 0, 1, 68, 162, 26, 'RptPayVchr.rpt', ''),
    (25, 0, 2, 68, 163, 26, '8', ''),
    (26, 0, 1, 69, 166, 29, 'RptJVVchr.rpt', ''),
    (27, 0, 2, 69, 167, 29, '8', ''),
    (28, 0, 1, 70, 170, 30, 'RptDrNtVchr.rpt', ''),
    (29, 0, 2, 70, 171, 30, '8', ''),
    (30, 0, 1, 71, 174, 31, 'RptCrNtVchr.rpt', ''),
    (31, 0, 2, 71, 175, 31, '8', ''),
    (32, 0, 1, 62, 178, 27, 'RptCashDepVchr.rpt', ''),
    (33, 0, 2, 62, 179, 27, '8', ''),
    (34, 0, 1, 63, 182, 28, 'RptCashWiVchr.rpt', ''),
    (35, 0, 2, 63, 183, 28, '8', '');

-- Customisable entry windows: sales invoice, purchase and goods received, batch-wise opening stock.
INSERT INTO FormDef1 (FormDef1Id, NewId, FormName, DocId, FormDef1Ext) VALUES
    (4, 0, 'FrmSalesPhrmI', 93, ' '),
    (5, 0, 'FrmPurPhrmI', 92, ' '),
    (6, 0, 'FrmOpStkPhrm', 99, ' ');

-- Their control rows; every field and grid column starts shown. The customisation reset
-- copies these rows back into a company's file.
INSERT INTO FormDef2 (FormDef2Id, FormDef1Id, CtrlType, CtrlName, CtrlName2, CtrlLblName, Required, FontName, CtrlCaption, CtrlAlign, CtrlTop, CtrlLeft, CtrlWidth, CtrlTabStop, CtrlDefault, CtrlValidation, CtrlCompulsory) VALUES
    (156, 5, 'TB', 'TxtDueDays', ' ', 'LblDueDay', 1, ' ', 'DueDays', 0, 0, 0, 0, 0, ' ', '', '0'),
    (157, 5, 'DT', 'DTPDueDate', ' ', 'LblDueDt', 1, ' ', 'Due Date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (158, 5, 'TB', 'txtGRNNo', 'CmdGRN', 'LblGrnNo', 1, ' ', 'Grn No', 0, 0, 0, 0, 0, ' ', '', '0'),
    (159, 5, 'DT', 'DTPGRNDate', ' ', 'LblGrnDt', 1, ' ', 'GRN Date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (160, 5, 'TB', 'TxtOrderNo', ' ', 'LblOrdNo', 1, ' ', 'OrdNo', 0, 0, 0, 0, 0, ' ', '', '0'),
    (161, 5, 'DT', 'DTPOrderDate', ' ', 'LblOrdDt', 1, ' ', 'Order Date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (162, 5, 'CB', 'CboGdn', ' ', 'LblGdn', 1, ' ', 'Godown', 0, 0, 0, 0, 0, ' ', '', '0'),
    (163, 5, 'TB', 'TxtBillNo', ' ', 'LblBillNo', 1, ' ', 'Party Bill No', 0, 0, 0, 0, 0, ' ', '', '0'),
    (164, 5, 'CB', 'CboCost', ' ', 'LblCost', 1, ' ', 'Cost', 0, 0, 0, 0, 0, ' ', '', '0'),
    (165, 5, 'TB', 'TxtDiscVal', 'TxtDiscRate', 'LblDisc', 1, ' ', 'Discount', 0, 0, 0, 0, 0, ' ', '', '0'),
    (166, 5, 'TB', 'TxtSTaxVal', 'TxtSTaxRate', 'CboTax', 1, ' ', 'Tax', 0, 0, 0, 0, 0, ' ', '', '0'),
    (167, 5, 'TB', 'TxtAOVal', 'TxtAORate', 'LblAO', 1, ' ', 'Add Other', 0, 0, 0, 0, 0, ' ', '', '0'),
    (168, 5, 'TB', 'TxtLOVal', 'TxtLORate', 'LblLO', 1, ' ', 'Less Other', 0, 0, 0, 0, 0, ' ', '', '0'),
    (169, 5, 'TB', 'TxtFGVal', 'TxtFGRate', 'Label1', 1, ' ', 'Add on Free Goods', 0, 0, 0, 0, 0, ' ', '', '0'),
    (170, 5, 'CH', 'ChkUpStk', ' ', ' ', 1, ' ', 'Don''t Update Stock', 0, 0, 0, 0, 0, ' ', '', '0'),
    (171, 5, 'TB', 'txtRmk', ' ', 'LblRmk', 1, ' ', 'Narration', 0, 0, 0, 0, 0, ' ', '', '0'),
    (172, 5, 'FG', 'FG', '1', ' ', 1, ' ', 'Prod.Code', 0, 0, 0, 0, 0, ' ', '', '0'),
    (175, 5, 'FG', 'FG', '5', ' ', 1, ' ', 'Bal. Stk.', 0, 0, 0, 0, 0, ' ', '', '0'),
    (176, 5, 'FG', 'FG', '7', ' ', 1, ' ', 'Free Qty', 0, 0, 0, 0, 0, ' ', '', '0'),
    (179, 5, 'FG', 'FG', '10', ' ', 1, ' ', 'Actual Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (180, 5, 'FG', 'FG', '11', ' ', 1, ' ', 'MRP', 0, 0, 0, 0, 0, ' ', '', '0'),
    (181, 5, 'FG', 'FG', '12', ' ', 1, ' ', 'Amount', 0, 0, 0, 0, 0, ' ', '', '0'),
    (182, 5, 'FG', 'FG', '13', ' ', 1, ' ', 'Disc Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (183, 5, 'FG', 'FG', '14', ' ', 1, ' ', 'Disc Val', 0, 0, 0, 0, 0, ' ', '', '0'),
    (184, 5, 'FG', 'FG', '15', ' ', 1, ' ', 'Disc Rate2', 0, 0, 0, 0, 0, ' ', '', '0'),
    (185, 5, 'FG', 'FG', '16', ' ', 1, ' ', 'Disc Val2', 0, 0, 0, 0, 0, ' ', '', '0'),
    (186, 5, 'FG', 'FG', '17', ' ', 1, ' ', 'Tax Type', 0, 0, 0, 0, 0, ' ', '', '0'),
    (187, 5, 'FG', 'FG', '18', ' ', 1, ' ', 'Tax %', 0, 0, 0, 0, 0, ' ', '', '0'),
    (188, 5, 'FG', 'FG', '19', ' ', 1, ' ', 'Tax Val', 0, 0, 0, 0, 0, ' ', '', '0'),
    (189, 5, 'FG', 'FG', '20', ' ', 1, ' ', 'Total Amount', 0, 0, 0, 0, 0, ' ', '', '0'),
    (190, 5, 'FG', 'FG', '21', ' ', 1, ' ', 'Stockist Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (191, 5, 'FG', 'FG', '22', ' ', 1, ' ', 'Retail Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (192, 5, 'DT', 'DTPBillDate', ' ', 'LblBillDt', 1, ' ', 'Bill Date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (193, 4, 'TB', 'TxtDueDays', ' ', 'LblDueDay', 1, ' ', 'Due Days', 0, 0, 0, 0, 0, ' ', '', '0'),
    (194, 4, 'DT', 'DTPDueDate', ' ', 'LblDueDt', 1, ' ', 'DueDate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (195, 4, 'TB', 'TxtDcNo', 'CmdDC', 'LblDcNo', 1, ' ', 'DC No.', 0, 0, 0, 0, 0, ' ', '', '0'),
    (196, 4, 'CB', 'CboSalName', 'TxtSalCode', 'LblSalMan', 1, ' ', 'Sales Man', 0, 0, 0, 0, 0, ' ', '', '0'),
    (197, 4, 'TB', 'TxtOrderNo', ' ', 'LblOrdNo', 1, ' ', 'Order No', 0, 0, 0, 0, 0, ' ', '', '0'),
    (198, 4, 'DT', 'DTPOrderDate', ' ', 'LblOrdDt', 1, ' ', 'Order date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (199, 4, 'TB', 'TxtDispDocNo', ' ', 'LblDispNo', 1, ' ', 'Dispatch Doc No.', 0, 0, 0, 0, 0, ' ', '', '0'),
    (200, 4, 'CB', 'CboCost', ' ', 'LblCost', 1, ' ', 'Cost', 0, 0, 0, 0, 0, ' ', '', '0'),
    (201, 4, 'CB', 'CboGdn', ' ', 'LblGdn', 1, ' ', 'Godown', 0, 0, 0, 0, 0, ' ', '', '0'),
    (202, 4, 'DT', 'DTPDCDate', ' ', 'LblDCDt', 1, ' ', 'DC Date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (203, 4, 'TB', 'TxtDestination', ' ', 'LblDest', 1, ' ', 'Destination', 0, 0, 0, 0, 0, ' ', '', '0'),
    (204, 4, 'CB', 'CboArea', ' ', 'lblArea', 1, ' ', 'Sales Area', 0, 0, 0, 0, 0, ' ', '', '0'),
    (205, 4, 'DT', 'DTPDispDocDate', ' ', 'LblDispDt', 1, ' ', 'Dispatch Date', 0, 0, 0, 0, 0, ' ', '', '0'),
    (206, 4, 'TB', 'TxtDispTrue', ' ', 'LblDispThru', 1, ' ', 'Dispatch through', 0, 0, 0, 0, 0, ' ', '', '0'),
    (207, 4, 'CB', 'CboDrName', ' ', 'Label6', 1, ' ', 'Doctor''s Name', 0, 0, 0, 0, 0, ' ', '', '0'),
    (208, 4, 'CB', 'CboPatName', ' ', 'Label7', 1, ' ', 'Patient Name', 0, 0, 0, 0, 0, ' ', '', '0'),
    (209, 4, 'TB', 'TxtAdd1', ' ', 'Label4', 1, ' ', 'Address', 0, 0, 0, 0, 0, ' ', '', '0'),
    (210, 4, 'TB', 'TxtCity', ' ', 'Label2', 1, ' ', 'City', 0, 0, 0, 0, 0, ' ', '', '0'),
    (211, 4, 'FG', 'FG', '1', ' ', 1, ' ', 'Prod code', 0, 0, 0, 0, 0, ' ', '', '0'),
    (216, 4, 'FG', 'FG', '7', ' ', 1, ' ', 'Free Qty', 0, 0, 0, 0, 0, ' ', '', '0'),
    (218, 4, 'FG', 'FG', '9', ' ', 1, ' ', 'Actual Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (219, 4, 'FG', 'FG', '10', ' ', 1, ' ', 'Amount', 0, 0, 0, 0, 0, ' ', '', '0'),
    (220, 4, 'FG', 'FG', '11', ' ', 1, ' ', 'Disc Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (221, 4, 'FG', 'FG', '12', ' ', 1, ' ', 'Disc value', 0, 0, 0, 0, 0, ' ', '', '0'),
    (222, 4, 'FG', 'FG', '13', ' ', 1, ' ', 'Disc Rate 2', 0, 0, 0, 0, 0, ' ', '', '0'),
    (223, 4, 'FG', 'FG', '14', ' ', 1, ' ', 'Disc value', 0, 0, 0, 0, 0, ' ', '', '0'),
    (224, 4, 'FG', 'FG', '15', ' ', 1, ' ', 'TaxType', 0, 0, 0, 0, 0, ' ', '', '0'),
    (225, 4, 'FG', 'FG', '16', ' ', 1, ' ', 'STax Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (226, 4, 'FG', 'FG', '17', ' ', 1, ' ', 'STax value', 0, 0, 0, 0, 0, ' ', '', '0'),
    (227, 4, 'FG', 'FG', '18', ' ', 1, ' ', 'Add On FG', 0, 0, 0, 0, 0, ' ', '', '0'),
    (228, 4, 'FG', 'FG', '19', ' ', 1, ' ', 'Add Other', 0, 0, 0, 0, 0, ' ', '', '0'),
    (229, 4, 'FG', 'FG', '20', ' ', 1, ' ', 'Less Other', 0, 0, 0, 0, 0, ' ', '', '0'),
    (230, 4, 'FG', 'FG', '21', ' ', 1, ' ', 'Tot Amount', 0, 0, 0, 0, 0, ' ', '', '0'),
    (231, 4, 'FG', 'FG', '28', ' ', 1, ' ', 'MRP', 0, 0, 0, 0, 0, ' ', '', '0'),
    (232, 4, 'TB', 'TxtDiscRate', 'TxtDiscVal', 'LblDisc', 1, ' ', 'Discount', 0, 0, 0, 0, 0, ' ', '', '0'),
    (233, 4, 'TB', 'TxtSTaxRate', 'TxtSTaxVal', 'CboTax', 1, ' ', 'Tax', 0, 0, 0, 0, 0, ' ', '', '0'),
    (234, 4, 'TB', 'TxtAORate', 'TxtAOVal', 'LblAO', 1, ' ', 'Add other', 0, 0, 0, 0, 0, ' ', '', '0'),
    (235, 4, 'TB', 'TxtLORate', 'TxtLOVal', 'LblLO', 1, ' ', 'Less other', 0, 0, 0, 0, 0, ' ', '', '0'),
    (236, 4, 'TB', 'TxtFGRate', 'TxtFGVal', 'Label1', 1, ' ', 'Add on Free Goods', 0, 0, 0, 0, 0, ' ', '', '0'),
    (237, 4, 'CB', 'TxtTermDelevary', ' ', 'LblTerm', 1, ' ', 'Terms Of Delivery', 0, 0, 0, 0, 0, ' ', '', '0'),
    (238, 4, 'CH', 'ChkUpStk', ' ', ' ', 1, ' ', 'Don''t Update Stock', 0, 0, 0, 0, 0, ' ', '', '0'),
    (239, 4, 'CB', 'CmbFrieghtType', ' ', 'LblFrType', 1, ' ', 'Frieght Type', 0, 0, 0, 0, 0, ' ', '', '0'),
    (240, 4, 'TB', 'TxtFrieghtValue', ' ', 'LblFrVal', 1, ' ', 'Frieght Value', 0, 0, 0, 0, 0, ' ', '', '0'),
    (241, 4, 'TB', 'txtRmk', ' ', 'LblRmk', 1, ' ', 'Narration', 0, 0, 0, 0, 0, ' ', '', '0'),
    (242, 5, 'FG', 'FG', '29', ' ', 1, ' ', 'GRNNo', 0, 0, 0, 0, 0, ' ', '', '0'),
    (243, 4, 'FG', 'FG', '31', ' ', 1, ' ', 'Profit', 0, 0, 0, 0, 0, ' ', '', '0'),
    (244, 4, 'FG', 'FG', '33', ' ', 1, ' ', 'DC No', 0, 0, 0, 0, 0, ' ', '', '0'),
    (245, 4, 'LB', 'lblDoctor', ' ', 'LblDrName', 1, ' ', 'Doctor', 0, 0, 0, 0, 0, ' ', '', '0'),
    (246, 4, 'LB', 'lblPatient', ' ', 'LblPatName', 1, ' ', 'Patient', 0, 0, 0, 0, 0, ' ', '', '0'),
    (247, 4, 'LB', 'LblNetPrft', ' ', 'Label3', 1, ' ', 'Total Profit', 0, 0, 0, 0, 0, ' ', '', '0'),
    (248, 4, 'LB', 'LblTotFG', ' ', 'LblFGT', 1, ' ', 'Free Goods Total', 0, 0, 0, 0, 0, ' ', '', '0'),
    (249, 5, 'LB', 'LblTotFG', ' ', 'LblFGT', 1, ' ', 'Free Goods Total', 0, 0, 0, 0, 0, ' ', '', '0'),
    (250, 6, 'FG', 'FG', '1', ' ', 1, ' ', 'Prod.Code', 0, 0, 0, 0, 0, ' ', '', '0'),
    (251, 6, 'FG', 'FG', '8', ' ', 1, ' ', 'Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (252, 6, 'FG', 'FG', '9', ' ', 1, ' ', 'Stockist Rate', 0, 0, 0, 0, 0, ' ', '', '0'),
    (253, 6, 'FG', 'FG', '11', ' ', 1, ' ', 'MRP', 0, 0, 0, 0, 0, ' ', '', '0');

-- The locked period of a company: documents dated from LockFrom to LockTo ("yyyy-MM-dd") are
-- changed and deleted by the super user only. No row means nothing is locked.
CREATE TABLE LockPeriod (
    NewId    INTEGER PRIMARY KEY,
    LockFrom TEXT,
    LockTo   TEXT
);
