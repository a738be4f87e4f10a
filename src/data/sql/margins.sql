-- VXDATFR.MDB: text print margins of one company (copied to "F" + company id + ".sdb").

-- One row per document kind: blank lines a text layout leaves at the top and the bottom of
-- each page. A layout refuses to print a kind that has no row, so every kind the system prints
-- as text ships with a row of zero margins; the margin setting window changes them.
CREATE TABLE Frmt1 (
    FrmtId    INTEGER PRIMARY KEY,
    DocId     INTEGER,
    FrmtName  TEXT,
    TopMargin INTEGER,
    BotMargin INTEGER
);
CREATE INDEX idx_Frmt1_DocId ON Frmt1 (DocId);

INSERT INTO Frmt1 (FrmtId, DocId, FrmtName, TopMargin, BotMargin) VALUES
    (1, 62, 'Standard', 0, 0),
    (2, 63, 'Standard', 0, 0),
    (3, 67, 'Standard', 0, 0),
    (4, 68, 'Standard', 0, 0),
    (5, 69, 'Standard', 0, 0),
    (6, 70, 'Standard', 0, 0),
    (7, 71, 'Standard', 0, 0),
    (8, 7, 'Standard', 0, 0),
    (9, 10, 'Standard', 0, 0),
    (10, 77, 'Standard', 0, 0),
    (11, 93, 'Standard', 0, 0),
    (12, 95, 'Standard', 0, 0),
    (13, 210, 'Standard', 0, 0),
    (14, 92, 'Standard', 0, 0),
    (15, 94, 'Standard', 0, 0),
    (16, 96, 'Standard', 0, 0),
    (17, 97, 'Standard', 0, 0),
    (18, 191, 'Standard', 0, 0);
