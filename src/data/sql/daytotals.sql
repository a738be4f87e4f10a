-- Part of the year layout: each account's signed voucher total per company,
-- year, cost centre and day, kept by the triggers below, so a balance as on a
-- day adds at most one row a day instead of every voucher line. A header
-- counts its own amount on its account; a line counts its amount on its
-- account under its header's company, year, cost centre and date. A debit
-- ('1') counts plus, a credit ('2') minus, anything else nothing. A voucher
-- without a date is kept under '~', which no date comes after.
-- Every statement here may run again on a file that has them: the last one
-- counts the totals afresh from the vouchers.
CREATE TABLE IF NOT EXISTS ActDay (
    ActId  INTEGER NOT NULL,
    NewId  INTEGER NOT NULL,
    OldId  INTEGER NOT NULL,
    CostId INTEGER NOT NULL,
    DocDay TEXT    NOT NULL,
    Amt    REAL    NOT NULL,
    PRIMARY KEY (ActId, NewId, OldId, CostId, DocDay)
);

CREATE TRIGGER IF NOT EXISTS trg_ActDay_File1_Insert AFTER INSERT ON File1 BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT a, NEW.NewId, NEW.OldId, coalesce(NEW.CostId, 0), coalesce(substr(NEW.DocDate, 1, 10), '~'), v FROM (
        SELECT NEW.ActId AS a,
               CASE NEW.ActEffect WHEN '1' THEN coalesce(NEW.DocAmt, 0) WHEN '2' THEN -coalesce(NEW.DocAmt, 0) ELSE 0 END AS v
        UNION ALL
        SELECT f2.ActId, CASE f2.ActEffect WHEN '1' THEN coalesce(f2.Amt, 0) WHEN '2' THEN -coalesce(f2.Amt, 0) ELSE 0 END
        FROM File2 f2 WHERE f2.File1Id = NEW.File1Id)
    WHERE a IS NOT NULL AND NEW.NewId IS NOT NULL AND NEW.OldId IS NOT NULL AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

CREATE TRIGGER IF NOT EXISTS trg_ActDay_File1_Delete AFTER DELETE ON File1 BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT a, OLD.NewId, OLD.OldId, coalesce(OLD.CostId, 0), coalesce(substr(OLD.DocDate, 1, 10), '~'), -v FROM (
        SELECT OLD.ActId AS a,
               CASE OLD.ActEffect WHEN '1' THEN coalesce(OLD.DocAmt, 0) WHEN '2' THEN -coalesce(OLD.DocAmt, 0) ELSE 0 END AS v
        UNION ALL
        SELECT f2.ActId, CASE f2.ActEffect WHEN '1' THEN coalesce(f2.Amt, 0) WHEN '2' THEN -coalesce(f2.Amt, 0) ELSE 0 END
        FROM File2 f2 WHERE f2.File1Id = OLD.File1Id)
    WHERE a IS NOT NULL AND OLD.NewId IS NOT NULL AND OLD.OldId IS NOT NULL AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

CREATE TRIGGER IF NOT EXISTS trg_ActDay_File1_Update
AFTER UPDATE OF File1Id, ActId, NewId, OldId, CostId, DocDate, ActEffect, DocAmt ON File1 BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT a, OLD.NewId, OLD.OldId, coalesce(OLD.CostId, 0), coalesce(substr(OLD.DocDate, 1, 10), '~'), -v FROM (
        SELECT OLD.ActId AS a,
               CASE OLD.ActEffect WHEN '1' THEN coalesce(OLD.DocAmt, 0) WHEN '2' THEN -coalesce(OLD.DocAmt, 0) ELSE 0 END AS v
        UNION ALL
        SELECT f2.ActId, CASE f2.ActEffect WHEN '1' THEN coalesce(f2.Amt, 0) WHEN '2' THEN -coalesce(f2.Amt, 0) ELSE 0 END
        FROM File2 f2 WHERE f2.File1Id = OLD.File1Id)
    WHERE a IS NOT NULL AND OLD.NewId IS NOT NULL AND OLD.OldId IS NOT NULL AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT a, NEW.NewId, NEW.OldId, coalesce(NEW.CostId, 0), coalesce(substr(NEW.DocDate, 1, 10), '~'), v FROM (
        SELECT NEW.ActId AS a,
               CASE NEW.ActEffect WHEN '1' THEN coalesce(NEW.DocAmt, 0) WHEN '2' THEN -coalesce(NEW.DocAmt, 0) ELSE 0 END AS v
        UNION ALL
        SELECT f2.ActId, CASE f2.ActEffect WHEN '1' THEN coalesce(f2.Amt, 0) WHEN '2' THEN -coalesce(f2.Amt, 0) ELSE 0 END
        FROM File2 f2 WHERE f2.File1Id = NEW.File1Id)
    WHERE a IS NOT NULL AND NEW.NewId IS NOT NULL AND NEW.OldId IS NOT NULL AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

CREATE TRIGGER IF NOT EXISTS trg_ActDay_File2_Insert AFTER INSERT ON File2 BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT NEW.ActId, f1.NewId, f1.OldId, coalesce(f1.CostId, 0), coalesce(substr(f1.DocDate, 1, 10), '~'),
           CASE NEW.ActEffect WHEN '1' THEN coalesce(NEW.Amt, 0) WHEN '2' THEN -coalesce(NEW.Amt, 0) ELSE 0 END AS v
    FROM File1 f1
    WHERE f1.File1Id = NEW.File1Id AND NEW.ActId IS NOT NULL AND f1.NewId IS NOT NULL AND f1.OldId IS NOT NULL
      AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

CREATE TRIGGER IF NOT EXISTS trg_ActDay_File2_Delete AFTER DELETE ON File2 BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT OLD.ActId, f1.NewId, f1.OldId, coalesce(f1.CostId, 0), coalesce(substr(f1.DocDate, 1, 10), '~'),
           -(CASE OLD.ActEffect WHEN '1' THEN coalesce(OLD.Amt, 0) WHEN '2' THEN -coalesce(OLD.Amt, 0) ELSE 0 END) AS v
    FROM File1 f1
    WHERE f1.File1Id = OLD.File1Id AND OLD.ActId IS NOT NULL AND f1.NewId IS NOT NULL AND f1.OldId IS NOT NULL
      AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

CREATE TRIGGER IF NOT EXISTS trg_ActDay_File2_Update AFTER UPDATE OF File1Id, ActId, ActEffect, Amt ON File2 BEGIN
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT OLD.ActId, f1.NewId, f1.OldId, coalesce(f1.CostId, 0), coalesce(substr(f1.DocDate, 1, 10), '~'),
           -(CASE OLD.ActEffect WHEN '1' THEN coalesce(OLD.Amt, 0) WHEN '2' THEN -coalesce(OLD.Amt, 0) ELSE 0 END) AS v
    FROM File1 f1
    WHERE f1.File1Id = OLD.File1Id AND OLD.ActId IS NOT NULL AND f1.NewId IS NOT NULL AND f1.OldId IS NOT NULL
      AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
    INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
    SELECT NEW.ActId, f1.NewId, f1.OldId, coalesce(f1.CostId, 0), coalesce(substr(f1.DocDate, 1, 10), '~'),
           CASE NEW.ActEffect WHEN '1' THEN coalesce(NEW.Amt, 0) WHEN '2' THEN -coalesce(NEW.Amt, 0) ELSE 0 END AS v
    FROM File1 f1
    WHERE f1.File1Id = NEW.File1Id AND NEW.ActId IS NOT NULL AND f1.NewId IS NOT NULL AND f1.OldId IS NOT NULL
      AND v <> 0
    ON CONFLICT (ActId, NewId, OldId, CostId, DocDay) DO UPDATE SET Amt = Amt + excluded.Amt;
END;

-- The totals counted afresh: every key the vouchers give is set, and a key
-- they no longer give goes.
DELETE FROM ActDay;
INSERT INTO ActDay (ActId, NewId, OldId, CostId, DocDay, Amt)
SELECT a, n, o, c, d, total(v) FROM (
    SELECT f1.ActId AS a, f1.NewId AS n, f1.OldId AS o, coalesce(f1.CostId, 0) AS c,
           coalesce(substr(f1.DocDate, 1, 10), '~') AS d,
           CASE f1.ActEffect WHEN '1' THEN coalesce(f1.DocAmt, 0) WHEN '2' THEN -coalesce(f1.DocAmt, 0) ELSE 0 END AS v
    FROM File1 f1
    UNION ALL
    SELECT f2.ActId, f1.NewId, f1.OldId, coalesce(f1.CostId, 0), coalesce(substr(f1.DocDate, 1, 10), '~'),
           CASE f2.ActEffect WHEN '1' THEN coalesce(f2.Amt, 0) WHEN '2' THEN -coalesce(f2.Amt, 0) ELSE 0 END
    FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id)
WHERE a IS NOT NULL AND n IS NOT NULL AND o IS NOT NULL AND v <> 0
GROUP BY a, n, o, c, d;
