-- VXDATSet1.mdb: the catalogue shared by all companies.
CREATE TABLE DocIdDef (
    DocIdDefId INTEGER PRIMARY KEY,
    DocId      INTEGER NOT NULL,
    MdlId      INTEGER,
    DocName    TEXT,
    DocType    TEXT,
    DocStkType TEXT
);
CREATE INDEX idx_DocIdDef_DocId ON DocIdDef (DocId);
CREATE INDEX idx_DocIdDef_DocType ON DocIdDef (DocType);

INSERT INTO DocIdDef (DocIdDefId, DocId, MdlId, DocName, DocType, DocStkType) VALUES
    (1, 92, 20, 'Purchase', 'PURC', 'IN'),
    (2, 94, 20, 'Goods Received Note', 'MRNS', 'IN'),
    (3, 96, 20, 'Sales Return', 'SLRT', 'IN'),
    (4, 192, 20, 'Transfer In', 'TRIn', 'IN'),
    (5, 93, 20, 'Sales Invoice (Wholesale)', 'SALE', 'OUT'),
    (6, 210, 20, 'Sales Invoice (Retail)', 'SALE', 'OUT'),
    (7, 7, 2, 'Sales Bill', 'SALE', 'OUT'),
    (8, 95, 20, 'Delivery Challan', 'DLCH', 'OUT'),
    (9, 10, 2, 'Delivery Challan (Trading)', 'DLCH', 'OUT'),
    (10, 97, 20, 'Purchase Return', 'PRRT', 'OUT'),
    (11, 191, 20, 'Transfer Out', 'TROut', 'OUT'),
    (12, 77, 2, 'Quotation', 'QTN', 'NOT'),
    (13, 62, 9, 'Cash Deposit', 'CSDP', 'NOT'),
    (14, 63, 9, 'Cash Withdrawal', 'CSWT', 'NOT'),
    (15, 67, 9, 'Receipt', 'RCPT', 'NOT'),
    (16, 68, 9, 'Payment', 'PMNT', 'NOT'),
    (17, 69, 9, 'Journal', 'JV', 'NOT'),
    (18, 70, 9, 'Debit Note', 'DRNT', 'NOT'),
    (19, 71, 9, 'Credit Note', 'CRNT', 'NOT'),
    (20, 220, 26, 'Patti', 'PATTI', 'NOT'),
    (21, -1, 6, 'Opening Balance', 'OPBL', 'NOT'),
    (22, 99, 15, 'Opening Stock', 'OPSTK', 'NOT');
