-- Settings.mdb: the list of working files that start-up provisions (MdlId 16)
-- and the templates that company creation copies (MdlId 12).
CREATE TABLE Files (
    MdlId    INTEGER,
    FileType TEXT,
    FrFile   TEXT,
    ToFile   TEXT,
    Ext1     TEXT
);
CREATE INDEX idx_Files_MdlId ON Files (MdlId, FileType);

INSERT INTO Files (MdlId, FileType, FrFile, ToFile, Ext1) VALUES
    (16, '1', 'VXDATWRK.MDB', 'DataWork.mdb', '0'),
    (16, '1', 'VXDATSLG.MDB', 'StockLog.mdb', '0'),
    (12, '1', 'VXDATM1.MDB',  'M',  '0'),
    (12, '1', 'VXDATFR.MDB',  'F',  '0'),
    (12, '1', 'VXDATS.MDB',   'X',  '0'),
    (12, '1', 'VXDATSEC.MDB', 'S',  '0'),
    (12, '1', 'VXDATP.MDB',   'P',  '0'),
    (12, '1', 'VXDATF.MDB',   'T',  '0');
