#pragma once
// Batches of one product (300, strips) expiring around an as-on date of
// 15/03/2025, each with opening stock of as many strips as its place below:
// FEB 10/02/2025 1, MAR1 01/03/2025 2, MAR31 31/03/2025 3, MAY 20/05/2025 5,
// JUN 30/06/2025 6, JUL 01/07/2025 7, AUG 15/08/2024 8, NOV 30/11/2024 9,
// SEP 05/09/2025 13, OCT 05/10/2025 14, NONE without expiry 10; APR
// 01/04/2025 bought 3 at 2.50 and 2 at 3.00 from Apex Traders and 1 sold at
// 4.00 (4 left); ZERO 10/04/2025 5 all sold; LATE 15/04/2025 bought on
// 16/03/2025 only.

#include "services/services_fixture.h"

namespace vv::test {

class ExpiryFixture : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Strip");
        addProduct(300, 1);
        mst().execute("INSERT INTO ActMst (ActId, NewId, ActName) VALUES (501, ?, 'Apex Traders')", {company()});
        const auto stocked = [&](const char* no, const char* expiry, double qty) {
            const long b = batch(300, no, expiry);
            if (qty)
                movement(b, 99, d(4, 1), qty, 0);
            return b;
        };
        feb = stocked("FEB", "2025-02-10", 1);
        mar1 = stocked("MAR1", "2025-03-01", 2);
        mar31 = stocked("MAR31", "2025-03-31", 3);
        apr = stocked("APR", "2025-04-01", 0);
        may = stocked("MAY", "2025-05-20", 5);
        jun = stocked("JUN", "2025-06-30", 6);
        jul = stocked("JUL", "2025-07-01", 7);
        aug = stocked("AUG", "2024-08-15", 8);
        nov = stocked("NOV", "2024-11-30", 9);
        stocked("NONE", "", 10);
        const long zero = stocked("ZERO", "2025-04-10", 5);
        const long late = stocked("LATE", "2025-04-15", 0);
        sep = stocked("SEP", "2025-09-05", 13);
        oct = stocked("OCT", "2025-10-05", 14);
        // April: bought 3 at 2.50 and 2 at 3.00 from Apex Traders, 1 sold at 4.00.
        rated(apr, 92, d(2, 1), 3, 2.5, 501);
        rated(apr, 92, d(2, 2), 2, 3.0, 501);
        rated(apr, 93, d(2, 3), 1, 4.0, 0);
        rated(zero, 93, d(3, 1), 5, 4.0, 0);
        // Bought the day after the as-on date: no stock on it.
        rated(late, 92, d(3, 16), 4, 2.0, 501);
    }
    static void rated(long b, int kind, const QDate& date, double qty, double rate, long party)
    {
        const long sp = document(kind, date);
        year().execute("UPDATE SP SET Act1Id = ? WHERE SPId = ?", {party, sp});
        movement(b, kind, date, qty, sp);
        year().execute("UPDATE PrdEntDet SET BasRate = ? WHERE PrdEntDetId = (SELECT max(PrdEntDetId) FROM PrdEntDet)",
                       {rate});
    }
    long feb = 0, mar1 = 0, mar31 = 0, apr = 0, may = 0, jun = 0, jul = 0, aug = 0, nov = 0, sep = 0, oct = 0;
};

} // namespace vv::test
