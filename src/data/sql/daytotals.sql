-- Part of the year layout: each account's signed voucher total per company,
-- year, cost centre and day, kept by the triggers below, so a balance as on a
-- day adds at most one row a day instead of every voucher line. A header
-- counts its own amount on its account; a line counts its amount on its
-- account under its header's company, year, cost centre and date. A debit
-- ('1') counts plus, a credit ('2') minus, anything else nothing. A voucher
-- without a date is kept under '~', which no date comes after.
-- The whole script may run again on a year file: it sets the triggers anew
-- and its last statements count the totals afresh from the vouchers.
CREATE TABLE IF NOT EXISTS ActDay (
    ActId  INTEGER NOT NULL,
    NewId  INTEGER NOT NULL,
    OldId  INTEGER NOT NULL,
    CostId INTEGER NOT NULL,
    DocDay TEXT    NOT NULL,
    Amt    REAL    NOT NULL,
    PRIMARY KEY (ActId, NewId, OldId, CostId, DocDay)
);

-- What the triggers write through, each move once: a header with its lines
-- (the header's own values), and one line under its stored header. Sign is
-- 1 to add, -1 to take away.
DROP VIEW IF EXISTS ActDayHeaderMove;
CREATE VIEW ActDayHeaderMove AS
SELECT 0 AS Sign, File1Id, ActId, NewId, OldId, CostId, DocDate, ActEffect, DocAmt FROM File1 WHERE 0;
DROP VIEW IF EXISTS ActDayLineMove;
CREATE VIEW ActDayLineMove AS SELECT 0 AS Sign, File1Id, ActId, ActEffect, Amt FROM File2 WHERE 0;

CREATE TRIGGER ActDayHeaderMove_Insert INSTEAD OF INSERT ON ActDayHeaderMove BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT a, NEW.NewId, NEW.OldId, coalesce(NEW.CostId, 0), coalesce(substr(NEW.DocDate, 1, 10), '~'), NEW.Sign * v
    FROM (SELECT NEW.ActId AS a,
                 CASE NEW.ActEffect WHEN '1' THEN coalesce(NEW.DocAmt, 0) WHEN '2' THEN -coalesce(NEW.DocAmt, 0)
                 ELSE 0 END AS v
          UNION ALL
          SELECT f2.ActId, CASE f2.ActEffect WHEN '1' THEN coalesce(f2.Amt, 0) WHEN '2' THEN -coalesce(f2.Amt, 0)
                           ELSE 0 END
          FROM File2 f2 WHERE f2.File1Id = NEW.File1Id)
    WHERE a IS NOT NULL AND NEW.NewId IS NOT NULL AND NEW.OldId IS NOT NULL AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

CREATE TRIGGER ActDayLineMove_Insert INSTEAD OF INSERT ON ActDayLineMove BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT NEW.ActId, f1.NewId, f1.OldId, coalesce(f1.CostId, 0), coalesce(substr(f1.DocDate, 1, 10), '~'),
           NEW.Sign * (CASE NEW.ActEffect WHEN '1' THEN coalesce(NEW.Amt, 0) WHEN '2' THEN -coalesce(NEW.Amt, 0)
                       ELSE 0 END) AS v
    FROM File1 f1
    WHERE f1.File1Id = NEW.File1Id AND NEW.ActId IS NOT NULL AND f1.NewId IS NOT NULL AND f1.OldId IS NOT NULL
      AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

DROP TRIGGER IF EXISTS trg_ActDay_File1_Insert;
CREATE TRIGGER trg_ActDay_File1_Insert AFTER INSERT ON File1 BEGIN
    INSERT INTO ActDayHeaderMove
    VALUES (1, NEW.File1Id, NEW.ActId, NEW.NewId, NEW.OldId, NEW.CostId, NEW.DocDate, NEW.ActEffect, NEW.DocAmt);
END;

DROP TRIGGER IF EXISTS trg_ActDay_File1_Delete;
CREATE TRIGGER trg_ActDay_File1_Delete AFTER DELETE ON File1 BEGIN
    INSERT INTO ActDayHeaderMove
    VALUES (-1, OLD.File1Id, OLD.ActId, OLD.NewId, OLD.OldId, OLD.CostId, OLD.DocDate, OLD.ActEffect, OLD.DocAmt);
END;

DROP TRIGGER IF EXISTS trg_ActDay_File1_Update;
CREATE TRIGGER trg_ActDay_File1_Update
AFTER UPDATE OF File1Id, ActId, NewId, OldId, CostId, DocDate, ActEffect, DocAmt ON File1 BEGIN
    INSERT INTO ActDayHeaderMove
    VALUES (-1, OLD.File1Id, OLD.ActId, OLD.NewId, OLD.OldId, OLD.CostId, OLD.DocDate, OLD.ActEffect, OLD.DocAmt);
    INSERT INTO ActDayHeaderMove
    VALUES (1, NEW.File1Id, NEW.ActId, NEW.NewId, NEW.OldId, NEW.CostId, NEW.DocDate, NEW.ActEffect, NEW.DocAmt);
END;

DROP TRIGGER IF EXISTS trg_ActDay_File2_Insert;
CREATE TRIGGER trg_ActDay_File2_Insert AFTER INSERT ON File2 BEGIN
    INSERT INTO ActDayLineMove VALUES (1, NEW.File1Id, NEW.ActId, NEW.ActEffect, NEW.Amt);
END;

DROP TRIGGER IF EXISTS trg_ActDay_File2_Delete;
CREATE TRIGGER trg_ActDay_File2_Delete AFTER DELETE ON File2 BEGIN
    INSERT INTO ActDayLineMove VALUES (-1, OLD.File1Id, OLD.ActId, OLD.ActEffect, OLD.Amt);
END;

DROP TRIGGER IF EXISTS trg_ActDay_File2_Update;
CREATE TRIGGER trg_ActDay_File2_Update AFTER UPDATE OF File1Id, ActId, ActEffect, Amt ON File2 BEGIN
    INSERT INTO ActDayLineMove VALUES (-1, OLD.File1Id, OLD.ActId, OLD.ActEffect, OLD.Amt);
    INSERT INTO ActDayLineMove VALUES (1, NEW.File1Id, NEW.ActId, NEW.ActEffect, NEW.Amt);
END;

-- The totals counted afresh: every header moved in with its lines.
DELETE FROM ActDay;
INSERT INTO ActDayHeaderMove SELECT 1, File1Id, ActId, NewId, OldId, CostId, DocDate, ActEffect, DocAmt FROM File1;
