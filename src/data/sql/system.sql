-- VXSYSDB.MDB: companies, financial years and global settings.
CREATE TABLE NewMst (
    NewId     INTEGER PRIMARY KEY,
    NewName   TEXT,
    NewSName  TEXT,
    NewAdd1   TEXT,
    NewAdd2   TEXT,
    NewCity   TEXT,
    NewZip    TEXT,
    NewState  TEXT,
    NewPhone  TEXT,
    NewFax    TEXT,
    NewEmail  TEXT,
    NewURL    TEXT,
    NewCoType TEXT,
    NewBType  TEXT,
    NewROAdd1 TEXT,
    NewROAdd2 TEXT,
    NewROCity TEXT,
    NewROZip  TEXT,
    EccNo     TEXT,
    ExRegNo   TEXT,
    ExRange   TEXT,
    ExDiv     TEXT,
    ExComm    TEXT,
    CSTNo     TEXT,
    SSTNo     TEXT,
    NewRes1   TEXT,
    NewRes2   TEXT
);
CREATE TABLE OldMst (
    OldId   INTEGER PRIMARY KEY,
    NewId   INTEGER NOT NULL,
    OldFrDt TEXT,
    OldToDt TEXT,
    DbName  TEXT,
    OldRes1 TEXT
);
CREATE INDEX idx_OldMst_NewId ON OldMst (NewId);
