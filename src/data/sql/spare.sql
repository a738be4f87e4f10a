-- VXDATP.MDB: spare file of one company (copied to "P" + company id + ".sdb"); never opened, holds no data.
-- One empty table so that the template is written out as a complete database file.
CREATE TABLE Spare (
    SpareId INTEGER PRIMARY KEY
);
