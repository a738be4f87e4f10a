-- VXSYSDB.MDB: companies, financial years and global settings.

-- One row per company. NewRes1 and NewRes2 are the company option strings, one character
-- per position (position 10 of NewRes1 is the company type).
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
CREATE INDEX idx_NewMst_NewName ON NewMst (NewName);

-- One row per financial year; year ids are unique over all companies. DbName is the
-- year file's name in the program folder.
CREATE TABLE OldMst (
    OldId   INTEGER PRIMARY KEY,
    NewId   INTEGER,
    OldFrDt TEXT,
    OldToDt TEXT,
    DbName  TEXT,
    OldRes1 TEXT
);
CREATE INDEX idx_OldMst_NewId ON OldMst (NewId, OldFrDt);

-- Global settings; the first row is the one read. usPass (the super user "su") and
-- EditPass (the edit/delete password) hold salted hash strings, never the password.
-- No password ships: both are Null until they are set.
CREATE TABLE VXCompSettings (
    usPass   TEXT,
    EditPass TEXT
);
INSERT INTO VXCompSettings (usPass, EditPass) VALUES (NULL, NULL);

-- Company preferences that come with the system file; no window reads or writes them.
CREATE TABLE CompPref1 (
    CompPref1Id INTEGER PRIMARY KEY,
    NewId       INTEGER
);
CREATE INDEX idx_CompPref1_NewId ON CompPref1 (NewId);
