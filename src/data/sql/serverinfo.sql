-- VXiDatDet.MDB: server information. Start-up needs one row; nothing reads the values.
CREATE TABLE DataDet (
    ServerName TEXT,
    UserName   TEXT,
    UserPass   TEXT
);
INSERT INTO DataDet (ServerName, UserName, UserPass) VALUES ('LOCAL', '', '');
