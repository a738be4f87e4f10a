-- VXDATSEC.MDB: users and menu rights of one company (copied to "S" + company id + ".sdb").
-- The super user "su" is not a row here; its password stays in the system file.

-- One row per user; UserPass holds the salted one-way hash of the password
-- (older data may still hold the plain text, which login compares directly).
CREATE TABLE UserMst (
    UserId      INTEGER PRIMARY KEY,
    NewId       INTEGER,
    UserName    TEXT,
    UserSName   TEXT,
    UserCode    TEXT,
    UserWinName TEXT,
    UserPass    TEXT
);
CREATE INDEX idx_UserMst_NewId ON UserMst (NewId);

-- One row per menu item granted to a user, per section (the main window's caption) and company.
CREATE TABLE UserRights (
    UserRightsId INTEGER PRIMARY KEY,
    NewId        INTEGER,
    UserId       INTEGER,
    SecCd        TEXT,
    MdlName      TEXT,
    MenuName     TEXT,
    Rights       TEXT
);
CREATE INDEX idx_UserRights_UserId_SecCd_NewId ON UserRights (UserId, SecCd, NewId);
