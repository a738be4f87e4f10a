/*
 * Fills a year file with linked rows by computing every id, date, product and party from loop
 * counters, so rows in different tables meet by arithmetic and not by lookup. Each fill first
 * reads the next free ids of the tables it numbers and holds them in memory, so nothing else may
 * insert into those tables until it commits. The inserts of a fill share one transaction. The
 * few-batch fill is the exception: it lets the engine-document fill run to its own commit, then
 * adds lines to those documents in a second transaction.
 */
#include "gen/repairyear.h"

#include "platform/db/transaction.h"

namespace vv::bench {

namespace {

// The maximum is taken over the whole table, not per company or year, so a fill for a second
// company in the same file cannot collide with the first.
qint64 nextId(db::Connection& cn, const QString& table, const QString& key)
{
    return cn.query(QStringLiteral("Select Max(%1) from %2").arg(key, table)).field(0, 0).toInt() + 1;
}

// Wraps after 365 days to stay inside the year: n = 364 gives 2025-03-31 and n = 365 is 2024-04-01
// again.
QString isoDay(int n) { return QDate(2024, 4, 1).addDays(n % 365).toString(Qt::ISODate); }

} // namespace

void addEngineDocuments(db::Connection& year, int companyId, int yearId, int documents, int linesPerDocument)
{
    // Read before the first insert: each base plus a loop offset is the id of a new row, and rows
    // written earlier in the loop would shift a base read later.
    const qint64 sp = nextId(year, "SP", "SPId"), sf1 = nextId(year, "SF1", "SF1Id"),
                 sf2 = nextId(year, "SF2", "SF2Id"), f1 = nextId(year, "File1", "File1Id"),
                 f2 = nextId(year, "File2", "File2Id"), link = nextId(year, "MdlsDefM", "MdlDefMId");
    db::Transaction tx(year);
    for (int i = 0; i < documents; ++i) {
        // Even i gives 92 and odd i gives 93. Both kinds draw on the one counter i + 1, so kind 92
        // gets the odd document numbers and kind 93 the even ones.
        const int kind = i % 2 ? 93 : 92;
        const QString date = isoDay(i / 300);
        year.execute("Insert into SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Act1Id, CostId, GdnId) "
                     "values (?, ?, ?, 1, ?, '', ?, ?, ?, 1, 1)",
                     {sp + i, companyId, yearId, kind, i + 1, date, 1000 + i % 500});
        year.execute("Insert into SF1 (SF1Id, NewId, OldId, LocId, DocId, DocNo, DocDate, CostId, GdnId) "
                     "values (?, ?, ?, 1, ?, ?, ?, 1, 1)",
                     {sf1 + i, companyId, yearId, kind, i + 1, date});
        // Each document owns a block of linesPerDocument ids: with 10 lines, document 2's line l =
        // 3 gets sf2 + 23. The widening to qint64 comes before the multiplication, so large fills
        // do not overflow int. Products stay within 1 to 1000.
        for (int l = 0; l < linesPerDocument; ++l)
            year.execute("Insert into SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, PGdnId) values (?, ?, ?, ?, 1, 1, 1)",
                         {sf2 + qint64(i) * linesPerDocument + l, sf1 + i, l + 1, 1 + (i * 7 + l) % 1000});
        year.execute("Insert into File1 (File1Id, NewId, OldId, LocId, DocId, DocNo, DocDate, ActId, DocAmt, CostId) "
                     "values (?, ?, ?, 1, ?, ?, ?, ?, 100, 1)",
                     {f1 + i, companyId, yearId, QString::number(kind), i + 1, date, 1000 + i % 500});
        // Two rows per voucher, hence the step of 2 in the ids. The first names the party that SP
        // and File1 carry, the second account 2, each for the voucher's full 100.
        year.execute("Insert into File2 (File2Id, File1Id, ActId, Amt, ACostId) values (?, ?, ?, 100, 1), "
                     "(?, ?, 2, 100, 1)",
                     {f2 + 2 * qint64(i), f1 + i, 1000 + i % 500, f2 + 2 * qint64(i) + 1, f1 + i});
        // Both links start from the SP row: the one with EngnId 2 leads to its SF1 row, the one
        // with EngnId 1 to its File1 row. addFewBatchLines joins through the EngnId 2 link.
        year.execute("Insert into MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId, EngnDat) "
                     "values (?, 20, ?, 2, ?, 'FY042003.MDB'), (?, 20, ?, 1, ?, 'FY042003.MDB')",
                     {link + 2 * qint64(i), sp + i, sf1 + i, link + 2 * qint64(i) + 1, sp + i, f1 + i});
    }
    tx.commit();
}

void addBatchDocuments(db::Connection& year, int companyId, int yearId, int documents, int linesPerDocument)
{
    const qint64 sp = nextId(year, "SP", "SPId"), det = nextId(year, "SPDet", "SpDetId"),
                 batch = nextId(year, "PrdEnt", "PrdEntId"), row = nextId(year, "PrdEntDet", "PrdEntDetId");
    constexpr int products = 1000, perProduct = 5;
    db::Transaction tx(year);
    // All 5,000 batches are written whatever the document count. Batch b = 7 is product 2's "B2"
    // dated 2026-03-28; the line loop below relies on this order to compute batch ids.
    for (int b = 0; b < products * perProduct; ++b)
        year.execute("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
                     "values (?, ?, ?, ?, ?, '', '', '')",
                     {batch + b, companyId, 1 + b / perProduct, QStringLiteral("B%1").arg(b % perProduct),
                      QDate(2026, 1 + b % perProduct, 28).toString(Qt::ISODate)});
    for (int i = 0; i < documents; ++i) {
        const int kind = i % 2 ? 93 : 92;
        const QString date = isoDay(i / 150);
        year.execute("Insert into SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, CostId, GdnId, UserId) "
                     "values (?, ?, ?, 1, ?, '', ?, ?, 1, 1, -1)",
                     {sp + i, companyId, yearId, kind, i + 1, date});
        for (int l = 0; l < linesPerDocument; ++l) {
            const qint64 id = det + qint64(i) * linesPerDocument + l;
            // Counted from 0 here and written as product + 1, so that product * perProduct + which
            // is the batch's place in the loop above. For i = 3, l = 2: product 47, which 0, so
            // the line names product 48 and "B0", and its movement row points to batch + 235,
            // which is that very batch.
            const int product = (i * 7 + l * 13) % products;
            const int which = (i + l) % perProduct;
            year.execute("Insert into SPDet (SpDetId, SpId, SrNo, PrdId, RgEntNo, RgPgNo, PGdnId, Qty, Qty1, Rate, "
                         "UnitId, BasQty, BasRate, MRPRate) values (?, ?, ?, ?, ?, ?, 1, 5, 0, 10, 1, 5, 10, 20)",
                         {id, sp + i, l + 1, product + 1, QStringLiteral("B%1").arg(which),
                          QDate(2026, 1 + which, 28).toString(Qt::ISODate)});
            // Repeats the line's quantity, rates, date and document number, and names the line by
            // the same id; changing a value in one insert means changing it in the other. SF1Id
            // and SF2Id are 0 because this fill makes no stock entries.
            year.execute("Insert into PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                         "SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, "
                         "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext) "
                         "values (?, ?, ?, ?, 1, 1, ?, ?, ?, 0, 0, ?, '', ?, 5, 1, 10, 5, 10, 0, 0, 0, 10, 10, 20, 1, -1, '')",
                         {row + qint64(i) * linesPerDocument + l, batch + product * perProduct + which, companyId,
                          yearId, kind, sp + i, id, date, i + 1});
        }
    }
    tx.commit();
}

// After the lines are in, SF2 rows still hold the products addEngineDocuments gave them, so the
// closing update copies each product from the SPDet line with the same SrNo, found through the
// EngnId 2 link. Its lower bound picks out this call's entries: if the largest SF1Id is now 500
// and 50 documents were made, it is 501 - 50 = 451.
void addFewBatchLines(db::Connection& year, int companyId, int yearId, int lines)
{
    constexpr int perDocument = 10, batches = 20;
    // Rounds down to whole documents: 95 lines give 9 documents and 90 lines.
    const int documents = lines / perDocument;
    // Must come before addEngineDocuments: sp is then the id that call gives its first SP row, and
    // sp + i below finds its documents. Read afterwards, it would point past them.
    const qint64 sp = nextId(year, "SP", "SPId"), det = nextId(year, "SPDet", "SpDetId"),
                 batch = nextId(year, "PrdEnt", "PrdEntId");
    addEngineDocuments(year, companyId, yearId, documents, perDocument);
    db::Transaction tx(year);
    // Batch b is of product b / 2 + 1, numbered "F<b>", expiring in 2026.
    for (int b = 0; b < batches; ++b)
        year.execute("Insert into PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
                     "values (?, ?, ?, ?, ?, '', '', '')",
                     {batch + b, companyId, 1 + b / 2, QStringLiteral("F%1").arg(b),
                      QDate(2026, 1 + b % 12, 28).toString(Qt::ISODate)});
    for (int i = 0; i < documents; ++i) {
        for (int l = 0; l < perDocument; ++l) {
            const qint64 n = qint64(i) * perDocument + l;
            // Every third line on batch 0, the others in turn over the rest.
            const int b = n % 3 == 0 ? 0 : 1 + int(n % (batches - 1));
            // Product, number and date follow from b by the same formulas as the batch rows, which
            // is what ties a line to its batch. Line n = 20 gets b = 2: product 2, "F2",
            // 2026-03-28.
            year.execute("Insert into SPDet (SpDetId, SpId, SrNo, PrdId, RgEntNo, RgPgNo, PGdnId, Qty, Qty1, Rate, "
                         "UnitId, BasQty, BasRate, MRPRate) values (?, ?, ?, ?, ?, ?, 1, 5, 0, 10, 1, 5, 10, 20)",
                         {det + n, sp + i, l + 1, 1 + b / 2, QStringLiteral("F%1").arg(b),
                          QDate(2026, 1 + b % 12, 28).toString(Qt::ISODate)});
        }
    }
    // The stock lines name the documents' products, as a save writes them.
    year.execute("Update SF2 set PrdId = (Select d.PrdId from SPDet d join MdlsDefM m on m.MdlFrTrnId = d.SpId "
                 "where m.MdlId = 20 and m.EngnId = 2 and m.EngnFrTrnId = SF2.SF1Id and d.SrNo = SF2.SrNo) "
                 "where SF1Id >= ?",
                 {nextId(year, "SF1", "SF1Id") - documents});
    tx.commit();
}

void addBillWise(db::Connection& year, int companyId, int yearId, int invoices, int receipts, int adjustments)
{
    constexpr int parties = 500;
    const qint64 sp = nextId(year, "SP", "SPId"), item = nextId(year, "AgA1", "AgA1Id"),
                 adj = nextId(year, "AgA2", "AgA2Id"), f1 = nextId(year, "File1", "File1Id"),
                 f2 = nextId(year, "File2", "File2Id");
    // Used as a divisor below, so any receipts need at least 500 invoices; with at least 4 per
    // party, the invoices one receipt adjusts are all different.
    const int perParty = invoices / parties;  // invoices of one party
    db::Transaction tx(year);
    const QString itemSql = QStringLiteral(
        "Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, "
        "ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) values (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, 4, ?, ?, ?, '', '')");
    for (int i = 0; i < invoices; ++i) {
        const QString date = isoDay(i / 200);
        year.execute("Insert into SP (SPId, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, Act1Id) "
                     "values (?, ?, ?, 1, 93, 'A', ?, ?, ?)",
                     {sp + i, companyId, yearId, i + 1, date, 1000 + i % parties});
        year.execute(itemSql, {item + i, companyId, yearId, 93, QStringLiteral("A"), i + 1, date, date, 0,
                               1000 + i % parties, QStringLiteral("1"), 1000.0});
    }
    qint64 nextAdj = adj;
    // Solves 4 * fours + 3 * (receipts - fours) = adjustments. For 1,000 receipts and 3,500
    // adjustments, the first 500 receipts adjust four invoices and the other 500 three.
    const int fours = adjustments - 3 * receipts;  // receipts that adjust four invoices
    for (int r = 0; r < receipts; ++r) {
        const int party = r % parties, base = r / parties;
        const int count = r < fours ? 4 : 3;
        const QString date = isoDay(r / 150);
        // The adjustments of 200 each plus the 100 left open: 900 for four invoices, 700 for
        // three.
        const double total = 200.0 * count + 100;
        year.execute("Insert into File1 (File1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, ActId, DocAmt) "
                     "values (?, ?, ?, 1, '67', '', ?, ?, 1, ?)",
                     {f1 + r, companyId, yearId, r + 1, date, total});
        year.execute("Insert into File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt) values (?, ?, 4, ?, '2', ?)",
                     {f2 + r, f1 + r, 1000 + party, total});
        // Receipts' open items take the ids after the invoices' items, and unlike those they name
        // their voucher in File1Id.
        year.execute(itemSql, {item + invoices + r, companyId, yearId, 67, QString(), r + 1, date, date, f1 + r,
                               1000 + party, QStringLiteral("2"), 100.0});
        for (int j = 0; j < count; ++j) {
            // Invoice i belongs to party i % parties, so stepping by parties stays with the
            // receipt's own party. With 5,000 invoices (10 per party), receipt r = 1203 has party
            // 203 and base 2; its j = 3 gives 11 % 10 = 1, so invoice 703, whose account is 1203
            // as well. The remainder starts a party's invoices over once they run out.
            const int invoice = party + parties * ((base * 4 + j) % perParty);
            year.execute("Insert into AgA2 (AgA2Id, AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                         "DueDate, File1Id, ActId, GrpId, ActEffect, DocAmt, AdjAmt, AgA2Ext) "
                         "values (?, ?, ?, ?, 1, 67, '', ?, ?, ?, ?, ?, 4, '2', ?, 200, '')",
                         {nextAdj++, item + invoice, companyId, yearId, r + 1, date, date, f1 + r, 1000 + party,
                          total});
        }
    }
    tx.commit();
}

} // namespace vv::bench
