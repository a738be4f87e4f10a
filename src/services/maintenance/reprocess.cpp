/*
 * Deletes and writes again what sales (93) and purchase (92) documents post in the year file, and
 * can rebuild the year's batch rows from opening stock, documents and stock vouchers. reprocess
 * takes its settings once from reprocessScope and runs the work inside one maintenance step:
 * resetPostings for the chosen kinds, then rebuildBatchRows or rebuildPostings depending on
 * batchWise. The functions pass work between statements through temp tables on the year
 * connection, so statement order matters: headers are numbered before rows that refer to them, and
 * receipts are written before the issues that read their rates.
 */
#include "services/maintenance/reprocess.h"

#include "common/context.h"
#include "common/libnum.h"
#include "platform/db/nextid.h"
#include "services/batches/batches.h"
#include "services/billwise/billwise.h"
#include "services/billwise/reallocate.h"
#include "services/maintenance/unitrecalc.h"
#include "services/servicecommon.h"

#include <QStringList>
#include <unordered_set>

namespace vv::maintenance {

namespace {

namespace bat = services::batches;

// The chosen kinds: 93 before 92.
std::vector<int> kindsOf(const ReprocessKinds& k)
{
    // The vector feeds both the number of placeholders and the bound values, so the two agree. An
    // empty result means nothing was chosen, and both posting functions return early on it, since
    // an IN list without values would match nothing.
    std::vector<int> out;
    if (k.sales)
        out.push_back(93);
    if (k.purchase)
        out.push_back(92);
    return out;
}

// Builds the placeholder list of an IN clause; n = 2 gives "?, ?".
QString marks(size_t n)
{
    QStringList m;
    for (size_t i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// Company, year and the days of the range, for a header table's DocDate.
db::Params rangeParams(const ReprocessScope& s, const ReprocessRange& r)
{
    // The order must follow the placeholders of kInRange: NewId holds the company, OldId the year,
    // then come the two days. The upper bound is the day after the last one and is compared with
    // "<", so a document stored with a time on the last day still falls in the range.
    return {s.companyId, s.yearId, services::isoDay(r.from), services::isoDayAfter(r.to)};
}

// Follows an IN list on DocId, so the kinds are bound first and the values of rangeParams after
// them.
const QString kInRange = QStringLiteral(" AND NewId = ? AND OldId = ? AND DocDate >= ? AND DocDate < ?");

} // namespace

// Copies the working context into a plain value, so that one run works with the same company, year
// and current day from beginning to end. The line rules are read only when the settings connection
// is there; without it they keep their defaults.
ReprocessScope reprocessScope()
{
    const Context& c = ctx();
    ReprocessScope s;
    s.companyId = c.gNewId;
    s.yearId = c.gYearId;
    s.yearStart = c.gFinYrFrom;
    // An empty status falls back to "1", so the vouchers written later do not carry an empty
    // SttsId.
    s.sttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    s.engnDat = c.gEngnDat;
    s.today = QDate::currentDate();
    if (c.gCnSet)
        s.lines = services::lines::lineRulesOf(*c.gCnSet, c.gNewId, c.gYearId);
    return s;
}

// Removes the vouchers and stock entries of the chosen kinds in the range, lines before headers.
// Rows are found by kind, company, year and date, not through the links, so a voucher goes even
// when no link points to it. The links stay here; rebuildPostings replaces those of the documents
// it posts.
void resetPostings(MaintenanceStep& step, const ReprocessScope& s, const ReprocessRange& range,
                   const ReprocessKinds& kinds)
{
    const std::vector<int> list = kindsOf(kinds);
    if (list.empty())
        return;
    db::Connection& y = step.cn;
    // The same condition runs against two tables with different kind columns: File1 holds DocId as
    // text, as the CAST in rebuildPostings shows, and SF1 holds it as a number. Each list binds
    // the kinds in the type of its table, so the comparison does not hang on type conversion.
    db::Params numbers, texts;
    for (const int k : list) {
        numbers.emplace_back(k);
        texts.emplace_back(QString::number(k));
    }
    const db::Params r = rangeParams(s, range);
    numbers.insert(numbers.end(), r.begin(), r.end());
    texts.insert(texts.end(), r.begin(), r.end());
    const QString in = QStringLiteral("DocId IN (") + marks(list.size()) + QStringLiteral(")") + kInRange;
    // The lines carry no company, kind or date to select by here, so they are found through their
    // headers. Deleting File1 first would leave this subselect empty and the lines orphaned.
    y.execute(QStringLiteral("DELETE FROM File2 WHERE File1Id IN (SELECT File1Id FROM File1 WHERE ") + in
                  + QStringLiteral(")"),
              texts);
    y.execute(QStringLiteral("DELETE FROM File1 WHERE ") + in, texts);
    reachedMaintenanceStep(QStringLiteral("reset vouchers"));
    // Same order as for the vouchers: SF2 is found through SF1, so SF1 must still be there.
    y.execute(QStringLiteral("DELETE FROM SF2 WHERE SF1Id IN (SELECT SF1Id FROM SF1 WHERE ") + in
                  + QStringLiteral(")"),
              numbers);
    y.execute(QStringLiteral("DELETE FROM SF1 WHERE ") + in, numbers);
    reachedMaintenanceStep(QStringLiteral("reset stock"));
}

// Posts each chosen document that has lines and returns how many were posted. It totals and
// numbers the documents in temp.rp_doc, writes stock entries, links and vouchers from that table
// with set-based statements, then runs the bill-wise step in memory. It only adds stock entries
// and vouchers, so those from before must be gone first, or a document would stand twice.
int rebuildPostings(MaintenanceStep& step, db::Connection& mst, const ReprocessScope& s,
                    const ReprocessRange& range, const ReprocessKinds& kinds)
{
    const std::vector<int> list = kindsOf(kinds);
    if (list.empty())
        return 0;
    db::Connection& y = step.cn;
    db::Params sel;
    for (const int k : list)
        sel.emplace_back(k);
    const db::Params r = rangeParams(s, range);
    sel.insert(sel.end(), r.begin(), r.end());

    // The documents with lines, each with its bill total: the nets of its
    // lines and its charges as the one definition of a line's amounts gives
    // them, summed in one grouped query and rounded as the number format rounds.
    const services::lines::LineSql line =
        services::lines::lineSql(QStringLiteral("s"), QStringLiteral("d"), s.lines);
    // N numbers the documents 1, 2, 3 and so on without gaps, and the ids below are worked out
    // from it. SF1Id is 0 for a document that keeps no stock.
    y.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS rp_doc (SPId INTEGER PRIMARY KEY, N INTEGER, "
                             "DocId INTEGER, SF1Id INTEGER, File1Id INTEGER, Total REAL)"));
    // A temp table lives as long as its connection, so rows of an earlier run could still be there
    // and would be posted again or clash on SPId.
    y.execute(QStringLiteral("DELETE FROM temp.rp_doc"));
    // One document in memory; the entry at index i is the row of temp.rp_doc with N = i + 1, and
    // the bill-wise step relies on that match.
    struct Doc {
        qint64 spId;
        int docId;
        // False when the document's UpStk is '2'; then no stock entry is written for it.
        bool keepsStock;
        double total;
        qint64 lines;
    };
    std::vector<Doc> docs;
    // The inner join leaves out documents without lines. total() gives 0.0 instead of null when a
    // document's nets are all null, while line.charges goes in as it is and so must already be a
    // single value per document. The order by SPId sets both the numbering and the order of the
    // bill-wise step.
    y.scan(QStringLiteral("SELECT s.SPId, s.DocId, coalesce(trim(s.UpStk), '') = '2', total(") + line.net
               + QStringLiteral("), ") + line.charges
               + QStringLiteral(", count(*) FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.DocId IN (") + marks(list.size())
               + QStringLiteral(") AND s.NewId = ? AND s.OldId = ? AND s.DocDate >= ? AND s.DocDate < ? "
                                "GROUP BY s.SPId ORDER BY s.SPId"),
           sel, [&](const db::Connection::RowView& v) {
               // Net and charges are added before rounding. Rounding them apart could differ by
               // one: 100.4 and 20.4 make 120.8, which rounds to 121, while 100 and 20 would make
               // 120.
               const double bill = v.real(3) + v.real(4);
               docs.push_back({v.integer(0), int(v.integer(1)), v.integer(2) == 0, FmtNum(bill, 0).toDouble(),
                               v.integer(5)});
               return true;
           });
    if (docs.empty())
        return 0;

    // Moves only for documents that keep stock, so SF1 ids run without gaps, unlike the voucher
    // ids, which follow N.
    qint64 nextSf1 = db::nextId(y, QStringLiteral("SF1"), QStringLiteral("SF1Id"));
    const qint64 firstFile1 = db::nextId(y, QStringLiteral("File1"), QStringLiteral("File1Id"));
    {
        qint64 n = 0;
        for (const Doc& d : docs) {
            ++n;
            // With firstFile1 = 501, three documents take vouchers 501, 502 and 503. If the second
            // keeps no stock and nextSf1 starts at 80, their stock entries are 80, 0 and 81.
            y.execute(QStringLiteral("INSERT INTO temp.rp_doc (SPId, N, DocId, SF1Id, File1Id, Total) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {d.spId, n, d.docId, d.keepsStock ? nextSf1++ : qint64(0), firstFile1 + n - 1, d.total});
        }
    }
    const db::Params ids{s.companyId, s.yearId};

    // Stock entries, then their lines (Qty with the free quantity).
    y.execute(QStringLiteral("INSERT INTO SF1 (SF1Id, DocPrefix, DocNo, NewId, OldId, SManId, LocId, UserId, GdnId, "
                             "CostId, DocId, DocDate, PartyId, LinkId, SttsId, SF1Ext) SELECT r.SF1Id, s.DocPref, "
                             "s.DocNo, ?, ?, 0, s.LocId, s.UserId, s.GdnId, s.CostId, s.DocId, s.DocDate, s.Act1Id, "
                             "0, 0, '' FROM temp.rp_doc r JOIN SP s ON s.SPId = r.SPId WHERE r.SF1Id > 0"),
              ids);
    // row_number starts at 1, hence the -1: the first line takes exactly the id bound here. Qty1
    // goes into Qty and is also kept in its own column, so 10 with 2 free is stored as Qty 12,
    // Qty1 2. Basic quantity and rate are copied unchanged.
    y.execute(QStringLiteral("INSERT INTO SF2 (SF2Id, SF1Id, SrNo, PrdId, Qty, UnitId, Rate, SF2Ext, BasQty, BasRate, "
                             "PGdnId, Qty1) SELECT ? + row_number() OVER (ORDER BY d.SpId, d.SpDetId) - 1, r.SF1Id, "
                             "d.SrNo, d.PrdId, coalesce(d.Qty, 0) + coalesce(d.Qty1, 0), d.UnitId, d.Rate, '', "
                             "d.BasQty, d.BasRate, d.PGdnId, d.Qty1 FROM temp.rp_doc r JOIN SPDet d ON d.SpId = r.SPId "
                             "WHERE r.SF1Id > 0"),
              {db::nextId(y, QStringLiteral("SF2"), QStringLiteral("SF2Id"))});
    reachedMaintenanceStep(QStringLiteral("reprocess stock"));

    // The links: a document's earlier ones are replaced.
    y.execute(QStringLiteral("DELETE FROM MdlsDefM WHERE MdlId = 20 AND EngnId IN (1, 2) "
                             "AND MdlFrTrnId IN (SELECT SPId FROM temp.rp_doc)"));
    // Read after the delete above, so that the numbering starts from the rows that remain.
    const qint64 link = db::nextId(y, QStringLiteral("MdlsDefM"), QStringLiteral("MdlDefMId"));
    // Each document gets two links, EngnId 2 to its stock entry and 1 to its voucher. With a first
    // id of 1000, document N = 1 takes 1000 and 1001, and N = 2 takes 1002 and 1003. A document
    // without stock still gets its stock link, pointing to 0; rebuildBatchRows reads that as no
    // stock entry. Numbered parameters let both halves of the UNION share the two bound values.
    y.execute(QStringLiteral("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlEntType, MdlFrDate, MdlToDate, MdlFrTrnId, "
                             "MdlToTrnId, EngnId, EngnDat, EngnEntType, EngnFrTrnId, EngnToTrnId) "
                             "SELECT ?1 + 2 * r.N - 2, 20, '1', s.DocDate, s.DocDate, s.SPId, s.SPId, 2, ?2, '1', "
                             "r.SF1Id, r.SF1Id FROM temp.rp_doc r JOIN SP s ON s.SPId = r.SPId "
                             "UNION ALL SELECT ?1 + 2 * r.N - 1, 20, '1', s.DocDate, s.DocDate, s.SPId, s.SPId, 1, ?2, "
                             "'1', r.File1Id, r.File1Id FROM temp.rp_doc r JOIN SP s ON s.SPId = r.SPId"),
              {link, s.engnDat});

    // Vouchers: the party or cash side, then the one counter line.
    const QString today = s.today.toString(Qt::ISODate);
    // The header stands on the document's own account with effect '1' for a sale and '2' for a
    // purchase. The kind is cast to text, the form in which resetPostings looks for it on the next
    // run.
    y.execute(QStringLiteral("INSERT INTO File1 (File1Id, DocPref, DocNo, NewId, OldId, SttsId, LocId, UserId, SManId, "
                             "DocDate, DocTime, DocId, GrpId, ActId, ActEffect, DocAmt, DocRmk, ChqNo, ChqDate, "
                             "DrawnBank, LnId, LinkId, CostId, File1Ext) SELECT r.File1Id, s.DocPref, s.DocNo, ?, ?, ?, "
                             "s.LocId, s.UserId, 0, s.DocDate, '00:00', CAST(s.DocId AS TEXT), s.Grp1Id, s.Act1Id, "
                             "CASE WHEN s.DocId = 93 THEN '1' ELSE '2' END, r.Total, s.DocRmk, '', ?, 0, 0, 0, "
                             "s.CostId, '' FROM temp.rp_doc r JOIN SP s ON s.SPId = r.SPId"),
              {s.companyId, s.yearId, s.sttsId, today});
    // One line per voucher with the header's amount and the opposite effect, so the two sides
    // balance: a sale of 1200 puts '1' on the party and '2' on account 2, and a purchase puts '2'
    // on the party and '1' on account 3. As there is one line each, the id follows directly from
    // N.
    y.execute(QStringLiteral("INSERT INTO File2 (File2Id, File1Id, GrpId, ActId, ActEffect, Amt, ChqNo, ChqDate, "
                             "DrawnBank, DocRmk, File2Ext, ACostId) SELECT ? + r.N - 1, r.File1Id, "
                             "CASE WHEN s.DocId = 93 THEN 6 ELSE 7 END, CASE WHEN s.DocId = 93 THEN 2 ELSE 3 END, "
                             "CASE WHEN s.DocId = 93 THEN '2' ELSE '1' END, r.Total, '', ?, 0, '', '', s.CostId "
                             "FROM temp.rp_doc r JOIN SP s ON s.SPId = r.SPId"),
              {db::nextId(y, QStringLiteral("File2"), QStringLiteral("File2Id")), today});
    // The document names its voucher, as a save leaves it.
    y.execute(QStringLiteral("UPDATE SP SET File1Id = r.File1Id FROM temp.rp_doc r WHERE SP.SPId = r.SPId"));
    reachedMaintenanceStep(QStringLiteral("reprocess vouchers"));

    // The bill-wise step of party documents, each re-allocated after those
    // before it; cash, bank and nominal accounts have none.
    std::unordered_set<qint64> noBills;
    // The account groups are read through the masters connection, not the year's, so the accounts
    // are gathered in a set and tested in memory instead of being joined.
    mst.scan(QStringLiteral("SELECT a.ActId FROM ActMst a JOIN ActGrpMst g ON g.ActGrpId = a.ActGrpId "
                            "WHERE g.ActGrpType IN ('CASH', 'BANK', 'INCO', 'EXPN', 'SALE', 'PURC')"),
             {}, [&](const db::Connection::RowView& v) {
                 noBills.insert(v.integer(0));
                 return true;
             });
    std::vector<billwise::DocIdentity> parties;
    // Stays -1 for a document whose account has no bill-wise step. With three documents, the
    // second a cash sale, it holds 0, -1, 1.
    std::vector<int> partyOf(docs.size(), -1);  // each document's place in `parties`
    y.scan(QStringLiteral("SELECT s.SPId, s.DocId, coalesce(s.DocPref, ''), s.DocNo, s.DocDate, "
                          "coalesce(s.DueDays, 0), r.File1Id, s.Act1Id, r.Total, s.LocId, r.N FROM temp.rp_doc r "
                          "JOIN SP s ON s.SPId = r.SPId ORDER BY r.N"),
           {}, [&](const db::Connection::RowView& v) {
               if (noBills.count(v.integer(7)))
                   return true;
               // N counts from 1 and the vector from 0. The place must be taken before the
               // push_back below, while the size is still the index of the new entry.
               partyOf[size_t(v.integer(10) - 1)] = int(parties.size());
               billwise::DocIdentity d;
               d.companyId = s.companyId;
               d.yearId = s.yearId;
               d.locId = int(v.integer(9));
               d.docId = int(v.integer(1));
               d.docPref = v.text(2);
               d.docNo = v.integer(3);
               // Only the first ten characters are the day; a stored time after them would make
               // the ISO date parse fail.
               d.docDate = QDate::fromString(v.text(4).left(10), Qt::ISODate);
               // Without due days the bill falls due on its own day. An unreadable document date
               // stays invalid here too, as addDays on an invalid date gives an invalid one.
               d.dueDate = d.docDate.addDays(int(v.real(5)));
               d.file1Id = v.integer(6);
               d.actId = v.integer(7);
               // Must agree with the ActEffect written to File1 above: 93 is the debit side,
               // otherwise credit. The adjustments are then looked for on the other side.
               d.ownEffect = d.docId == 93 ? billwise::Debit : billwise::Credit;
               d.listEffect = billwise::otherEffect(d.ownEffect);
               d.amount = v.real(8);
               parties.push_back(d);
               return true;
           });
    // The accounts' rows are read once and the documents walked in their
    // order in memory; the rows they change are written after the last.
    billwise::Reallocation bills(y, mst, parties);
    // The bar's maximum is the number of lines selected; it moves by one
    // after each document that another follows.
    qint64 lineCount = 0;
    for (const Doc& d : docs)
        lineCount += d.lines;
    step.progress(0, int(lineCount));
    // Each call handles the documents from `from` up to but not including `to`. The chunks must
    // run in order, because a document's allocation builds on those before it.
    step.chunks(
        docs.size(),
        [&](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i) {
                if (partyOf[i] >= 0)
                    bills.document(parties[size_t(partyOf[i])]);
                if (i + 1 < docs.size())
                    step.progress(int(i + 1), int(lineCount));
            }
        },
        100, false);
    // The allocations are held in memory until this call; leaving before it would lose them.
    bills.write();
    y.execute(QStringLiteral("DELETE FROM temp.rp_doc"));
    return int(docs.size());
}

namespace {

// The item-document kinds of the batch rebuild, receipts before issues, and
// each step's name.
struct BatchStep {
    const char* name;
    std::vector<int> kinds;
    bool issue;
};
// The order within the table is the order of writing, and the issue flag decides in which of two
// passes a step runs. A receipt kind added here must also be added to the list of kinds in the
// rate look-up of rebuildBatchRows, or issues will not take rates from it. The kinds are also what
// the delete clears, so a kind here is both removed and rewritten.
const std::vector<BatchStep>& lineSteps()
{
    static const std::vector<BatchStep> steps{
        {"Purchase", {92}, false},           {"GRN", {94}, false},
        {"Sales return", {96}, false},       {"Other receipts", {117, 119}, false},
        {"Transfer in", {192}, false},       {"Sales", {93, 210}, true},
        {"DC", {95}, true},                  {"Purchase return", {97}, true},
        {"Other issues", {118, 120}, true},  {"Transfer out", {191}, true},
    };
    return steps;
}

// The kinds go into the SQL text as plain numbers, for example "117, 119", because the numbered
// parameters of those statements are already taken by company, year and next id.
QString kindText(const std::vector<int>& kinds)
{
    QStringList k;
    for (const int i : kinds)
        k << QString::number(i);
    return k.join(QStringLiteral(", "));
}

} // namespace

// Clears the year's batch rows in PrdEntDet and writes them again for the whole company and year,
// whatever range was chosen for the postings. Batches in PrdEnt are not deleted: existing ones are
// matched and only those lacking are added, so their ids stay valid. The order is opening stock,
// receipts, stock vouchers, then issues.
void rebuildBatchRows(MaintenanceStep& step, db::Connection& mst, const ReprocessScope& s,
                      const std::function<void(const QString&)>& stepName)
{
    db::Connection& y = step.cn;
    // The callback is optional; calling an empty std::function would throw.
    const auto named = [&](const QString& n) {
        if (stepName)
            stepName(n);
    };
    const db::Params ids{s.companyId, s.yearId};
    // The stock vouchers' batches, kept by stock line before their rows go.
    y.execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS rp_sv (SF2Id INTEGER PRIMARY KEY, PrdEntId INTEGER)"));
    y.execute(QStringLiteral("DELETE FROM temp.rp_sv"));
    // SF2 rows are not read for a batch anywhere here, so the old PrdEntDet rows are the source of
    // which batch a stock voucher line moved. Should a line have several rows, the lowest batch id
    // is kept, so that the line comes back as one row.
    y.execute(QStringLiteral("INSERT INTO temp.rp_sv (SF2Id, PrdEntId) SELECT SF2Id, min(PrdEntId) FROM PrdEntDet "
                             "WHERE NewId = ? AND OldId = ? AND DocId IN (100, 101) AND SF2Id > 0 GROUP BY SF2Id"),
              ids);
    // Every kind written back below, and no other, loses its rows.
    std::vector<int> all{99, 100, 101};
    for (const BatchStep& b : lineSteps())
        all.insert(all.end(), b.kinds.begin(), b.kinds.end());
    // Every opening row of the year is written back under its own kind, so
    // the kinds the year's opening rows carry go too.
    y.execute(QStringLiteral("DELETE FROM PrdEntDet WHERE NewId = ?1 AND OldId = ?2 AND (DocId IN (%1) OR DocId IN "
                             "(SELECT o.DocId FROM OpStk o WHERE o.NewId = ?1 AND o.OldId = ?2) OR (DocId IS NULL AND "
                             "EXISTS (SELECT 1 FROM OpStk o WHERE o.NewId = ?1 AND o.OldId = ?2 AND o.DocId IS NULL)))")
                  .arg(kindText(all)),
              ids);
    reachedMaintenanceStep(QStringLiteral("batch rows deleted"));

    // Issue rates are turned from the receipt's unit into the line's.
    fillUnitFactors(y, mst, s.companyId,
                    QStringLiteral("SELECT d.PrdId, coalesce(d.UnitId, 0) FROM SPDet d JOIN SP s ON s.SPId = d.SpId "
                                   "WHERE s.NewId = ?1 AND s.OldId = ?2 UNION SELECT PrdId, coalesce(UnitId, 0) "
                                   "FROM OpStk WHERE NewId = ?1 AND OldId = ?2"),
                    ids);

    // The ten document steps plus opening stock and stock vouchers, 12 in total.
    const int total = int(lineSteps().size()) + 2;
    int done = 0;

    // Opening stock: every opening row of the year, whatever its kind, each
    // moving in its own godown under its own kind.
    named(QStringLiteral("Opening stock"));
    const QString openingDay = bat::expiryDaySql(QStringLiteral("o.PrdExt2"));
    // Adds the opening batches that do not exist yet. Numbers are grouped without regard to case
    // or outer spaces; as SQLite takes plain columns from the row that holds the min(), the
    // spelling stored is that of the earliest row. With " ab1" in row 5 and "AB1" in row 9, same
    // product and day, one batch is added and written as " ab1". The arguments go in by one arg
    // call, which does not scan inserted SQL for further place markers.
    y.execute(QStringLiteral("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, PrdExt5) "
                             "SELECT ?3 + row_number() OVER (ORDER BY first) - 1, ?1, PrdId, no, %3, "
                             "'', '', '' FROM (SELECT o.PrdId, o.PrdExt1 AS no, %1 AS day, min(o.OpStkId) AS first "
                             "FROM OpStk o WHERE o.NewId = ?1 AND o.OldId = ?2 AND NOT EXISTS "
                             "(SELECT 1 FROM PrdEnt e WHERE e.NewId = ?1 AND %2) "
                             "GROUP BY o.PrdId, upper(trim(coalesce(o.PrdExt1, ''))), day)")
                  .arg(openingDay,
                       bat::batchMatchSql(QStringLiteral("e"), QStringLiteral("o.PrdId"), QStringLiteral("o.PrdExt1"),
                                          openingDay),
                       bat::expiryTextSql(QStringLiteral("day"))),
              {s.companyId, s.yearId, db::nextId(y, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"))});
    // Runs after the batches are added, so the look-up by product, number and day can find them;
    // with several matches the lowest id wins. SpId holds the OpStkId here, and the line and stock
    // ids are 0. The date is the start of the year.
    y.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                             "SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, "
                             "Qty1, Qty2, Qty3, Rate1, Rate2, MRPRate, CostId, UserId, Ext, SalRate, ExumRate) "
                             "SELECT ?3 + row_number() OVER (ORDER BY o.OpStkId) - 1, (SELECT e.PrdEntId FROM PrdEnt e "
                             "WHERE e.NewId = ?1 AND %1 ORDER BY e.PrdEntId LIMIT 1), ?1, ?2, o.GdnId, o.LocId, o.DocId, "
                             "o.OpStkId, 0, 0, 0, ?4, '', 0, o.Qty, o.UnitId, o.Rate, o.BasQty, o.BasRate, 0, 0, 0, "
                             "o.Rate1, o.Rate2, o.Rate3, o.CostId, o.UserId, '', 0, 0 FROM OpStk o "
                             "WHERE o.NewId = ?1 AND o.OldId = ?2")
                  .arg(bat::batchMatchSql(QStringLiteral("e"), QStringLiteral("o.PrdId"), QStringLiteral("o.PrdExt1"),
                                          openingDay)),
              {s.companyId, s.yearId, db::nextId(y, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId")),
               db::Value(s.yearStart)});
    step.progress(++done, total);

    const QString lineDay = bat::expiryDaySql(QStringLiteral("d.RgPgNo"));
    // Refers to the aliases e and d, so it can only be used where PrdEnt and SPDet stand under
    // those names, as in the ln part below.
    const QString lineMatch = bat::batchMatchSql(QStringLiteral("e"), QStringLiteral("d.PrdId"),
                                                 QStringLiteral("d.RgEntNo"), lineDay);
    // Writes one step in two statements: first the batches its lines name and PrdEnt lacks, then
    // one PrdEntDet row per line. The second relies on the first, because it takes the batch id by
    // look-up.
    const auto lines = [&](const BatchStep& b) {
        named(QString::fromLatin1(b.name));
        const QString kinds = kindText(b.kinds);
        // The lines' batches first, each looked for once: the look-up is
        // the same for every line of a batch.
        y.execute(QStringLiteral("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo, PrdExt3, PrdExt4, "
                                 "PrdExt5) SELECT ?3 + row_number() OVER (ORDER BY first) - 1, ?1, PrdId, no, "
                                 "%4, '', '', '' FROM (SELECT d.PrdId, d.RgEntNo AS no, %1 AS day, "
                                 "min(d.SpDetId) AS first FROM SP s JOIN SPDet d ON d.SpId = s.SPId "
                                 "WHERE s.NewId = ?1 AND s.OldId = ?2 AND s.DocId IN (%2) "
                                 "GROUP BY d.PrdId, upper(trim(coalesce(d.RgEntNo, ''))), day) b "
                                 "WHERE NOT EXISTS (SELECT 1 FROM PrdEnt e WHERE e.NewId = ?1 AND %3)")
                      .arg(lineDay, kinds,
                           bat::batchMatchSql(QStringLiteral("e"), QStringLiteral("b.PrdId"), QStringLiteral("b.no"),
                                              QStringLiteral("b.day")),
                           bat::expiryTextSql(QStringLiteral("day"))),
                  {s.companyId, s.yearId, db::nextId(y, QStringLiteral("PrdEnt"), QStringLiteral("PrdEntId"))});
        // A receipt keeps the batch rates its line holds; an issue takes those
        // of the batch's latest receipt up to its day in its godown, per its unit.
        const QString rates =
            b.issue ? QStringLiteral(
                          "round(coalesce(r.Rate1 * fl.Factor / rf.Factor, r.Rate1, 0), 2), "
                          "round(coalesce(r.Rate2 * fl.Factor / rf.Factor, r.Rate2, 0), 2)")
                    : QStringLiteral("round(coalesce(ln.Disc2Rate, 0), 2), round(coalesce(ln.Disc2Val, 0), 2)");
        // Left joins keep an issue line that has no earlier receipt. The receipt must be of the
        // same batch, godown and location; DayAfter lets one from the issue's own day count even
        // with a later time. On equal dates the higher Rate1 wins, then the higher Rate2. LIMIT 1
        // keeps an issue from being doubled by several receipts.
        const QString receipt =
            b.issue ? QStringLiteral(
                          " LEFT JOIN PrdEntDet r ON r.PrdEntDetId = (SELECT x.PrdEntDetId FROM PrdEntDet x "
                          "WHERE x.PrdEntId = ln.PrdEntId AND x.GdnId = ln.Gdn AND x.DocDate < ln.DayAfter "
                          "AND x.LocId = ln.LocId AND x.NewId = ?1 AND x.OldId = ?2 "
                          "AND x.DocId IN (92, 94, 96, 99, 101, 117, 119, 192) "
                          "ORDER BY x.DocDate DESC, x.Rate1 DESC, x.Rate2 DESC LIMIT 1) "
                          "LEFT JOIN temp.unit_factor fl ON fl.PrdId = ln.PrdId AND fl.UnitId = coalesce(ln.UnitId, 0) "
                          "LEFT JOIN temp.unit_factor rf ON rf.PrdId = ln.PrdId AND rf.UnitId = coalesce(r.UnitId, 0) "
                          "AND rf.Factor <> 0")
                    : QString();
        y.execute(
            QStringLiteral(
                "INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, SpDetId, "
                "SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate, Qty1, Qty2, Qty3, "
                "Rate1, Rate2, MRPRate, CostId, UserId, Ext, SalRate, ExumRate) "
                "WITH ln AS (SELECT s.SPId, s.DocId, s.DocDate, s.DocPref, s.DocNo, s.LocId, s.CostId, s.UserId, "
                "d.SpDetId, d.SrNo, d.PrdId, d.Qty, d.Qty1, d.UnitId, d.Rate, d.BasQty, d.BasRate, d.MRPRate, "
                "d.RetlCode, d.Disc2Rate, d.Disc2Val, "
                "CASE WHEN coalesce(d.PGdnId, 0) > 0 THEN d.PGdnId ELSE s.GdnId END AS Gdn, "
                "date(substr(s.DocDate, 1, 10), '+1 day') AS DayAfter, "
                "(SELECT e.PrdEntId FROM PrdEnt e WHERE e.NewId = ?1 AND %1 ORDER BY e.PrdEntId LIMIT 1) AS PrdEntId, "
                "coalesce((SELECT m.EngnFrTrnId FROM MdlsDefM m WHERE m.MdlFrTrnId = s.SPId AND m.MdlId = 20 "
                "AND m.EngnId = 2 ORDER BY m.MdlDefMId LIMIT 1), 0) AS SF1Id "
                "FROM SP s JOIN SPDet d ON d.SpId = s.SPId WHERE s.NewId = ?1 AND s.OldId = ?2 AND s.DocId IN (%2)) "
                "SELECT ?3 + row_number() OVER (ORDER BY ln.SPId, ln.SpDetId) - 1, ln.PrdEntId, ?1, ?2, ln.Gdn, "
                "ln.LocId, ln.DocId, ln.SPId, ln.SpDetId, ln.SF1Id, "
                "coalesce((SELECT f.SF2Id FROM SF2 f WHERE f.SF1Id = ln.SF1Id AND ln.SF1Id > 0 AND f.PrdId = ln.PrdId "
                "AND (coalesce(ln.SrNo, 0) <= 0 OR coalesce(f.SrNo, 0) <= 0 OR f.SrNo = ln.SrNo) "
                "ORDER BY f.SF2Id LIMIT 1), 0), "
                "ln.DocDate, ln.DocPref, ln.DocNo, coalesce(ln.Qty, 0) + coalesce(ln.Qty1, 0), ln.UnitId, ln.Rate, "
                "ln.BasQty, ln.BasRate, coalesce(ln.Qty1, 0), 0, 0, %3, ln.MRPRate, ln.CostId, ln.UserId, "
                "coalesce(ln.RetlCode, ''), 0, 0 FROM ln%4")
                .arg(lineMatch, kinds, rates, receipt),
            {s.companyId, s.yearId, db::nextId(y, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"))});
        step.progress(++done, total);
        reachedMaintenanceStep(QStringLiteral("batch step ") + QString::fromLatin1(b.name));
    };
    const auto& steps = lineSteps();
    // The first pass writes receipts only, as the issues read their rates from the PrdEntDet rows
    // written here.
    for (const BatchStep& b : steps)
        if (!b.issue)
            lines(b);

    // The stock vouchers' rows from their stock lines, by the stock-only
    // rule: no document line, the line's SF2Id, a shortage without a rate.
    // Before the issues, whose rates may come from an excess.
    named(QStringLiteral("Shortage of stock"));
    // The batch comes from temp.rp_sv, filled before the delete; the inner join leaves out stock
    // lines that had no batch row then.
    y.execute(QStringLiteral("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, "
                             "SpDetId, SF1Id, SF2Id, DocDate, DocPref, DocNo, PrdQty, UnitId, PrdRate, BasQty, BasRate) "
                             "SELECT ?3 + row_number() OVER (ORDER BY h.SF1Id, f.SF2Id) - 1, v.PrdEntId, ?1, ?2, "
                             "h.GdnId, h.LocId, h.DocId, 0, 0, h.SF1Id, f.SF2Id, h.DocDate, h.DocPrefix, h.DocNo, "
                             "f.Qty, f.UnitId, CASE WHEN h.DocId = 100 THEN 0 ELSE f.Rate END, f.BasQty, f.BasRate "
                             "FROM SF1 h JOIN SF2 f ON f.SF1Id = h.SF1Id JOIN temp.rp_sv v ON v.SF2Id = f.SF2Id "
                             "WHERE h.NewId = ?1 AND h.OldId = ?2 AND h.DocId IN (100, 101)"),
              {s.companyId, s.yearId, db::nextId(y, QStringLiteral("PrdEntDet"), QStringLiteral("PrdEntDetId"))});
    step.progress(++done, total);

    // The issue kinds are not among those the rate look-up reads, so the order of these steps does
    // not change one another's rates.
    for (const BatchStep& b : steps)
        if (b.issue)
            lines(b);
    // The temp tables outlast this step on the connection, so they are emptied to leave no rows of
    // this run behind.
    y.execute(QStringLiteral("DELETE FROM temp.rp_sv"));
    y.execute(QStringLiteral("DELETE FROM temp.unit_factor"));
}

// Runs the reset and the rebuild in one step on the year connection, so both belong to the same
// unit of work. The step name callback is used only by the batch rebuild.
ReprocessResult reprocess(const ReprocessRange& range, const ReprocessKinds& kinds, bool batchWise, MaintenanceRun& run,
                          const std::function<void(const QString&)>& stepName)
{
    Context& c = ctx();
    const ReprocessScope s = reprocessScope();
    ReprocessResult out;
    run.step(QStringLiteral("reprocess"), QString(), *c.gCnYear, [&](MaintenanceStep& step) {
        // Starts from an empty result whenever the body runs, so that no flag or count of an
        // earlier pass is carried over.
        out = {};
        if (kinds.any()) {
            resetPostings(step, s, range, kinds);
            out.reset = true;
        }
        if (batchWise) {
            rebuildBatchRows(step, *c.gCnMst, s, stepName);
            out.batches = true;
        } else {
            out.documents = rebuildPostings(step, *c.gCnMst, s, range, kinds);
        }
    });
    return out;
}

} // namespace vv::maintenance
