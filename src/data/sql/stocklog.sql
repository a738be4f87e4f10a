-- StockLog.mdb (template VXDATSLG.MDB): issues confirmed above the stock balance, per company.

-- Rows are written by position, so the column order is part of the layout. The dates are
-- kept as the "dd-MM-yyyy" text and the time as "HH:MM" text they are logged with.
CREATE TABLE StkLog (
    StkLogId    INTEGER PRIMARY KEY,
    NewId       INTEGER,
    LogCompName TEXT,
    LogText     TEXT,
    LogDocPref  TEXT,
    LogDocNo    INTEGER,
    LogDocDate  TEXT,
    LogParty    TEXT,
    LogBalQty   REAL,
    LogIssQty   REAL,
    LogDate     TEXT,
    LogTime     TEXT,
    LogUser     TEXT
);
CREATE INDEX idx_StkLog_NewId ON StkLog (NewId);
