/*
 * Writes rows straight into the open company's databases, so a test fixes every stored figure
 * itself instead of going through the program's save routines. Units, products and conversion
 * factors go to the master connection; stock, documents and batches go to the year connection,
 * stamped with the current company and, where the row has one, the year id. The ids that document
 * and batch return are what movement needs to tie a quantity to both.
 */
#pragma once
// A company opened through the program's own code, and small writers of the
// rows the stock, batch and unit services read: units, products, conversion
// rows, opening stock, stock-engine lines, documents and batch movements.

#include "common/context.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QDate>
#include <gtest/gtest.h>

namespace vv::test {

class ServicesTest : public OpenCompanyTest {
protected:
    static db::Connection& mst() { return *ctx().gCnMst; }
    static db::Connection& year() { return *ctx().gCnYear; }
    static db::Connection& sys() { return *ctx().gCnSys; }
    static int company() { return ctx().gNewId; }
    static int yearId() { return ctx().gYearId; }
    // Keeps dates inside one April to March year: d(5, 10) is 10 May 2024, while d(3, 31) is 31
    // March 2025.
    static QDate d(int month, int day) { return QDate(month >= 4 ? 2024 : 2025, month, day); }

    // OR REPLACE overwrites a unit that clashes on a unique key, where the plain INSERT of
    // addProduct would fail.
    static void addUnit(int id, const QString& shortName)
    {
        mst().execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (?, ?, ?)",
                      {id, shortName + " unit", shortName});
    }
    static void addProduct(long id, int unit1, int unit2 = 0, int unit3 = 0)
    {
        mst().execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdUnit1Id, PrdUnit1Id2, PrdUnit1Id3) "
                      "VALUES (?, ?, ?, ?, ?, ?)",
                      {id, company(), QStringLiteral("Product %1").arg(id), unit1, unit2, unit3});
    }
    // The factor is how many `to` units make one `from` unit: with 10 from box to first unit, a
    // balance of 5 reads as 0.5 box.
    static void addCnv(long product, int from, int to, const db::Value& factor)
    {
        const long id = mst().query("SELECT coalesce(max(UnitCnvId), 0) + 1 FROM UnitCnv").field(0, 0).toInt();
        mst().execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (?, ?, ?, ?, ?, ?)",
                      {id, company(), product, from, to, factor});
    }

    // Nothing here works out `bas` from the other figures: 2 boxes and 1 free at 10 to the box
    // need bas = 30 from the caller.
    struct Line {
        int unit = 1;
        double qty = 0;
        double free = 0;
        double bas = 0;  // quantity in the first unit, free included
        int godown = 1;
        int cost = 0;
        int location = 1;
    };
    static void opening(long product, const Line& l, int kind = 84)
    {
        const long id = year().query("SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk").field(0, 0).toInt();
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, BasQty, "
                       "CostId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       {id, company(), yearId(), l.godown, l.location, kind, product, l.qty, l.unit, l.free, l.bas, l.cost});
    }
    // One stock-engine document of one line.
    static void stock(int kind, const QDate& date, long product, const Line& l)
    {
        // On an empty table coalesce gives 0, so the first id is 1. The header goes in first
        // because the line stores its id.
        const long h = year().query("SELECT coalesce(max(SF1Id), 0) + 1 FROM SF1").field(0, 0).toInt();
        year().execute("INSERT INTO SF1 (SF1Id, NewId, OldId, LocId, CostId, DocId, DocDate) VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {h, company(), yearId(), l.location, l.cost, kind, date});
        // The godown is kept on the line, whereas location and cost centre are on the header.
        year().execute("INSERT INTO SF2 (SF2Id, SF1Id, PrdId, Qty, UnitId, BasQty, PGdnId, Qty1) "
                       "VALUES ((SELECT coalesce(max(SF2Id), 0) + 1 FROM SF2), ?, ?, ?, ?, ?, ?, ?)",
                       {h, product, l.qty, l.unit, l.bas, l.godown, l.free});
    }

    // An item document header; returns its SPId.
    static long document(int kind, const QDate& date, const QString& upStk = "1")
    {
        const long id = year().query("SELECT coalesce(max(SPId), 0) + 1 FROM SP").field(0, 0).toInt();
        // With upStk "2" the document moves no stock, and batch balances leave its movements out.
        year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, UpStk) VALUES (?, ?, ?, 1, ?, ?, ?)",
                       {id, company(), yearId(), kind, date, upStk});
        return id;
    }
    static long batch(long product, const QString& number, const QString& expiry)
    {
        const long id = year().query("SELECT coalesce(max(PrdEntId), 0) + 1 FROM PrdEnt").field(0, 0).toInt();
        // Number and expiry are stored exactly as given, spaces and date form included, so
        // look-ups can be tried against untidy text.
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (?, ?, ?, ?, ?)",
                       {id, company(), product, number, expiry});
        return id;
    }
    // A batch movement of a document (or, for kind 99, of an opening row).
    static void movement(long batchId, int kind, const QDate& date, double bas, long spId, int godown = 1)
    {
        // `bas` is positive for receipts and issues alike; the kind decides the direction. Opening
        // 10 (99), purchase 20 (92) and sale 25 (93) leave 5.
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                       "BasQty, UnitId) VALUES ((SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM PrdEntDet), ?, ?, ?, ?, 1, "
                       "?, ?, ?, ?, 1)",
                       {batchId, company(), yearId(), godown, kind, spId, date, bas});
    }
    static void setNewRes1(const QString& text)
    {
        // Changes only the stored row of the open company; values already held in ctx() are not
        // touched here.
        sys().execute("UPDATE NewMst SET NewRes1 = ? WHERE NewId = ?", {text, company()});
    }
};

} // namespace vv::test
