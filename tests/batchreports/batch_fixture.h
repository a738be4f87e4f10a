#pragma once
// One small year of batches. Product 100 is kept in strips (a box is 10
// strips), product 200 has no second unit; godowns Main (1) and Back (2);
// accounts Apex Traders (501, supplier) and Bright Chemist (502).
//
//   B1 100 "AB12"  30/06/2025  opening 20 (Main); bought 10 on 09/04 at 9.00 a
//      strip, 30 on 10/04 into Back at 10.00, 10 on 30/04 at 11.00 and 50 on
//      01/05 at 20.00; sold 15 on 20/04 at 12.00; moved 5 Main -> Back on
//      22/04; a sale of 5 at 13.00 on 25/04 saved without stock update.
//   B2 100 "ab12"  31/07/2025  opening 5, sold 5 on 12/04.
//   B3 200 "C9"    31/05/2025  opening 8, sold 3 on 15/04 at 4.00, 1 back on 16/04.
//   B4 200 "AB12 " 30/06/2025  nothing.

#include "services/services_fixture.h"

namespace vv::test {

class BatchFixture : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Strip");
        addUnit(2, "Box");
        addProduct(100, 1, 2);
        addCnv(100, 2, 1, 10.0);
        addProduct(200, 1);
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, ?, 1, 'Main'), (2, ?, 1, 'Back')",
                      {company(), company()});
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (501, ?, 'Apex Traders'), "
                      "(502, ?, 'Bright Chemist')",
                      {company(), company()});
        b1 = batch(100, "AB12", "2025-06-30");
        b2 = batch(100, "ab12", "2025-07-31");
        b3 = batch(200, "C9", "2025-05-31");
        b4 = batch(200, "AB12 ", "2025-06-30");

        move(b1, 99, d(4, 1), 20, 8, 0);
        move(b1, 92, d(4, 9), 10, 9, doc(92, d(4, 9), 501, "A", 1));
        move(b1, 92, d(4, 10), 30, 10, doc(92, d(4, 10), 501, "A", 2), 2);
        move(b1, 93, d(4, 20), 15, 12, doc(93, d(4, 20), 502, "B", 5));
        const long tr = doc(191, d(4, 22), 0, "T", 1);
        move(b1, 191, d(4, 22), 5, 0, tr, 1);
        move(b1, 192, d(4, 22), 5, 0, tr, 2);
        move(b1, 93, d(4, 25), 5, 13, doc(93, d(4, 25), 502, "B", 6, "0"));
        move(b1, 92, d(4, 30), 10, 11, doc(92, d(4, 30), 501, "A", 3));
        move(b1, 92, d(5, 1), 50, 20, doc(92, d(5, 1), 501, "A", 4));

        move(b2, 99, d(4, 1), 5, 8, 0);
        move(b2, 93, d(4, 12), 5, 12, doc(93, d(4, 12), 502, "B", 4));

        move(b3, 99, d(4, 1), 8, 3, 0);
        move(b3, 93, d(4, 15), 3, 4, doc(93, d(4, 15), 502, "B", 7));
        move(b3, 96, d(4, 16), 1, 4, doc(96, d(4, 16), 502, "R", 1));
    }

    static long doc(int kind, const QDate& date, long party, const QString& prefix, int no, const QString& upStk = "1")
    {
        const long id = document(kind, date, upStk);
        year().execute("UPDATE SP SET Act1Id = ?, DocPref = ?, DocNo = ? WHERE SPId = ?", {party, prefix, no, id});
        return id;
    }
    // A batch row as the writer stores it: the document's prefix and number,
    // the quantity and rate in strips.
    static void move(long batchId, int kind, const QDate& date, double bas, double basRate, long spId, int godown = 1)
    {
        QString prefix;
        db::Value no;
        if (spId) {
            const db::Recordset rs = year().query("SELECT DocPref, DocNo FROM SP WHERE SPId = ?", {spId});
            prefix = rs.field(0, 0).toString();
            no = rs.field(0, 1);
        }
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                       "DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate) VALUES "
                       "((SELECT coalesce(max(PrdEntDetId), 0) + 1 FROM PrdEntDet), ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 1, "
                       "?, ?, ?)",
                       {batchId, company(), yearId(), godown, kind, spId, date, prefix, no, bas, basRate, bas, basRate});
    }

    long b1 = 0, b2 = 0, b3 = 0, b4 = 0;
};

} // namespace vv::test
