#include "utilities/bwrepair.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "utilities/worktables.h"

#include <QLabel>
#include <QProgressBar>

namespace vv::utilities {

const char* const kBwTradeKinds = "2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 146, "
                                  "148, 186, 1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, "
                                  "150, 151, 170, 11, 80, 90, 96, 142, 12, 81, 91, 97";

namespace {

const QString kVoucherKinds = QStringLiteral("67, 68, 69, 70, 71");
const QString kScope = QStringLiteral("NewId = ? and OldId = ? and LocId = ?");
// A prefix as the release and steps 2, 5 and 6 compare it.
const QString kPrefKey = QStringLiteral("upper(trim(coalesce(%1DocPref, '')))");

QString trade() { return QLatin1String(kBwTradeKinds); }
QString prefKey(const QString& alias) { return kPrefKey.arg(alias); }

db::Params scopeParams(const BwScope& s) { return {s.companyId, s.yearId, s.locId}; }

QString failure(const QString& what, const ErrInfo& e)
{
    QString text = QStringLiteral("(") + what + QStringLiteral(") ") + e.description;
    if (!e.source.isEmpty())
        text += QStringLiteral(" ") + e.source;
    if (e.number != 0)
        text += QStringLiteral(" ") + QString::number(e.number);
    return text;
}

// Whole paise of an amount as billwise::paise reads it, in SQL: the value as
// we read any stored number (Null as 0), halves away from zero with the same
// allowance as round2. A check's sums then come out of one statement exactly
// as they would row by row.
QString paiseSql(const QString& amount)
{
    const QString value = QStringLiteral("coalesce(Val(%1), 0)").arg(amount);
    const QString cents = QStringLiteral("abs(%1) * 100").arg(value);
    return QStringLiteral("((case when %1 < 0 then -1 else 1 end) * (cast(%2 as integer) + "
                          "(%2 - cast(%2 as integer) >= 0.5 - 5e-7)))")
        .arg(value, cents);
}

// A stored date as we read one into a date ("yyyy-MM-dd" and anything after
// it), Null when it is none.
QString daySql(const QString& date)
{
    // "+0 days" carries a day past the month's end over, so such a day reads as none.
    return QStringLiteral("(case when typeof(%1) = 'text' and date(substr(%1, 1, 10), '+0 days') = substr(%1, 1, 10) "
                          "then substr(%1, 1, 10) end)")
        .arg(date);
}

// The first eight places of a released item's extension, trimmed and padded
// to eight, that lead the extension of the items its release creates.
QString headSql(const QString& ext)
{
    return QStringLiteral("substr(trim(substr(coalesce(%1, ''), 1, 8), char(32, 9, 10, 11, 12, 13)) || '        ', 1, 8)")
        .arg(ext);
}

// One check of the repair as one unit of work, in one transaction: its rows
// all change, or none does, and a failure is reported under the check's text.
// `work` returns how many rows the check went over, which the bar then shows.
template <typename Work>
void oneCheck(db::Connection& year, const QString& what, const BwProgress& progress, QStringList& failures,
              Work&& work)
{
    try {
        db::Transaction tx(year);
        const int rows = work();
        tx.commit();
        if (rows > 0 && progress.done)
            progress.done(rows);
    } catch (...) {
        failures << failure(what, currentErrInfo());
    }
}

// The adjustments `adjustmentsSql` selects (their AgA2Id) are deleted.
int dropAdjustments(db::Connection& year, const QString& adjustmentsSql, const db::Params& params)
{
    return year.execute(QStringLiteral("Delete from AgA2 where AgA2Id in (%1)").arg(adjustmentsSql), params);
}

// The items `itemsSql` selects (their AgA1Id) are released together, with the
// result of releasing them one by one in the order of their ids. Every
// adjustment against them goes back to its document's own open item of the
// same party (prefix trimmed and upper-cased), the first by id that is still
// there at its item's turn: an item of the set released earlier has gone by
// then. A document without one gets a new item from its first adjustment, and
// its later ones add to it. The adjustments are deleted, and the items too
// when `deleteItems`. Returns how many items were released.
int releaseItems(db::Connection& year, const QString& itemsSql, const db::Params& params, bool deleteItems)
{
    makeWorkTable(year, QStringLiteral("vv_released"), QStringLiteral("AgA1Id integer primary key, head text"));
    const int count = year.execute(QStringLiteral("Insert into temp.vv_released (AgA1Id, head) Select x.AgA1Id, %1 "
                                                  "from AgA1 x where x.AgA1Id in (%2)")
                                       .arg(headSql(QStringLiteral("x.AgA1Ext")), itemsSql),
                                   params);
    if (count > 0) {
        makeWorkTable(year, QStringLiteral("vv_given"),
                      QStringLiteral("AgA2Id integer primary key, turn integer, item integer, NewId, OldId, LocId, "
                                     "DocId, pref, DocNo, ActId, paise integer, head text, target integer"));
        year.execute(QStringLiteral("Insert into temp.vv_given (AgA2Id, turn, item, NewId, OldId, LocId, DocId, pref, "
                                    "DocNo, ActId, paise, head) "
                                    "Select a.AgA2Id, row_number() over (order by a.AgA1Id, a.AgA2Id), a.AgA1Id, "
                                    "coalesce(a.NewId, 0), coalesce(a.OldId, 0), coalesce(a.LocId, 0), "
                                    "coalesce(a.DocId, 0), %1, coalesce(a.DocNo, 0), coalesce(a.ActId, 0), %2, r.head "
                                    "from temp.vv_released r join AgA2 a on a.AgA1Id = r.AgA1Id")
                         .arg(prefKey(QStringLiteral("a.")), paiseSql(QStringLiteral("a.AdjAmt"))));
        const QString stillThere = deleteItems ? QStringLiteral(" and (e.AgA1Id >= vv_given.item or e.AgA1Id not in "
                                                                "(Select AgA1Id from temp.vv_released))")
                                               : QString();
        year.execute(QStringLiteral("Update temp.vv_given set target = (Select Min(e.AgA1Id) from AgA1 e "
                                    "where e.ActId = vv_given.ActId and e.DocNo = vv_given.DocNo "
                                    "and e.DocId = vv_given.DocId and e.NewId = vv_given.NewId "
                                    "and e.OldId = vv_given.OldId and e.LocId = vv_given.LocId and %1 = vv_given.pref%2)")
                         .arg(prefKey(QStringLiteral("e.")), stillThere));
        // What goes to an item that is itself released and deleted is gone with it.
        year.execute(QStringLiteral("Update AgA1 set DocAmt = (%1 + g.paise) / 100.0 from (Select target, Sum(paise) "
                                    "as paise from temp.vv_given where target is not null group by target) g "
                                    "where AgA1.AgA1Id = g.target%2")
                         .arg(paiseSql(QStringLiteral("AgA1.DocAmt")),
                              deleteItems ? QStringLiteral(" and AgA1.AgA1Id not in (Select AgA1Id from temp.vv_released)")
                                          : QString()));
        year.execute(QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                    "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                                    "Select ? + row_number() over (order by f.turn) - 1, g.NewId, g.OldId, g.LocId, "
                                    "g.DocId, coalesce(a.DocPref, ''), g.DocNo, %1, %2, coalesce(a.File1Id, 0), "
                                    "coalesce(a.GrpId, 0), g.ActId, coalesce(a.ActEffect, ''), f.paise / 100.0, '', "
                                    "g.head || coalesce(a.AgA2Ext, '') "
                                    "from (Select Min(turn) as turn, Sum(paise) as paise from temp.vv_given "
                                    "where target is null group by NewId, OldId, LocId, DocId, pref, DocNo, ActId) f "
                                    "join temp.vv_given g on g.turn = f.turn join AgA2 a on a.AgA2Id = g.AgA2Id")
                         .arg(daySql(QStringLiteral("a.DocDate")), daySql(QStringLiteral("a.DueDate"))),
                     {db::nextId(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id"))});
        year.execute(QStringLiteral("Delete from AgA2 where AgA1Id in (Select AgA1Id from temp.vv_released)"));
        if (deleteItems)
            year.execute(QStringLiteral("Delete from AgA1 where AgA1Id in (Select AgA1Id from temp.vv_released)"));
        dropWorkTable(year, QStringLiteral("vv_given"));
    }
    dropWorkTable(year, QStringLiteral("vv_released"));
    return count;
}

// The voucher-line test of steps 3 and 4 on a row of `table` (alias r): the
// voucher it names has no line of its party; for journals and notes, nor a
// header of that party.
QString voucherPartyGone()
{
    return QStringLiteral("not exists (Select 1 from File2 l where l.File1Id = r.File1Id and l.ActId = r.ActId) "
                          "and not (r.DocId in (69, 70, 71) and exists (Select 1 from File1 h "
                          "where h.File1Id = r.File1Id and h.ActId = r.ActId))");
}

// ---- Voucher lines of one kind ----

// Gathers the voucher lines of the kind (company and year) into vv_lines, each
// with the key of its document and party (prefix as stored), and the sums
// and counts of the kind's bill-wise rows per key (company only) into
// vv_sums. Returns the number of lines.
int gatherLines(db::Connection& year, const BwScope& s, int kind)
{
    makeWorkTable(year, QStringLiteral("vv_lines"),
                  QStringLiteral("f1 integer, f2 integer, p, n, a, amt integer, dt, grp, eff"));
    const int lines = year.execute(
        QStringLiteral("Insert into temp.vv_lines (f1, f2, p, n, a, amt, dt, grp, eff) "
                       "Select h.File1Id, l.File2Id, coalesce(h.DocPref, ''), coalesce(h.DocNo, 0), "
                       "coalesce(l.ActId, 0), %1, h.DocDate, coalesce(l.GrpId, 0), coalesce(l.ActEffect, '') "
                       "from File1 h join File2 l on l.File1Id = h.File1Id "
                       "where h.NewId = ? and h.OldId = ? and h.DocId = ?")
            .arg(paiseSql(QStringLiteral("l.Amt"))),
        {s.companyId, s.yearId, QString::number(kind)});
    makeWorkTable(year, QStringLiteral("vv_sums"),
                  QStringLiteral("p, n, a, open integer, adjusted integer, cnt integer, primary key (p, n, a)"));
    if (lines > 0)
        year.execute(QStringLiteral("Insert into temp.vv_sums (p, n, a, open, adjusted, cnt) "
                                    "Select p, n, a, Sum(open), Sum(adjusted), Sum(cnt) from ("
                                    "Select coalesce(DocPref, '') as p, coalesce(DocNo, 0) as n, coalesce(ActId, 0) as a, "
                                    "%1 as open, 0 as adjusted, Count(*) as cnt from AgA1 where DocId = ? and NewId = ? "
                                    "group by 1, 2, 3 union all "
                                    "Select coalesce(DocPref, ''), coalesce(DocNo, 0), coalesce(ActId, 0), 0, %2, Count(*) "
                                    "from AgA2 where DocId = ? and NewId = ? group by 1, 2, 3) group by 1, 2, 3")
                         .arg(paiseSql(QStringLiteral("Sum(DocAmt)")), paiseSql(QStringLiteral("Sum(AdjAmt)"))),
                     {kind, s.companyId, kind, s.companyId});
    return lines;
}

// One check of the voucher lines of the kind, in one transaction; `work` runs
// only when the kind has lines.
template <typename Work>
QStringList lineCheck(db::Connection& year, const BwScope& s, int kind, const QString& what,
                      const BwProgress& progress, Work&& work)
{
    QStringList failures;
    oneCheck(year, what, progress, failures, [&] {
        const int lines = gatherLines(year, s, kind);
        if (lines > 0)
            work();
        dropWorkTable(year, QStringLiteral("vv_sums"));
        dropWorkTable(year, QStringLiteral("vv_lines"));
        return lines;
    });
    return failures;
}

// The due date of a new item of the line `alias`: its voucher's item document's
// date plus its due days, else the voucher's date.
QString dueSql(const QString& alias)
{
    return QStringLiteral("coalesce((Select case when %1 is not null then date(%1, "
                          "cast(coalesce(Val(d.DueDays), 0) as integer) || ' days') end "
                          "from MdlsDefM m join SP d on d.SPId = m.MdlFrTrnId "
                          "where m.EngnId = 1 and m.EngnFrTrnId = %2.f1 order by m.MdlDefMId limit 1), %2.dt)")
        .arg(daySql(QStringLiteral("d.DocDate")), alias);
}

// New items of the kind from the lines `fromSql` gives (alias v: f1, f2, p, n,
// a, dt, grp, eff and the amount in paise `paise`), ids in the order of the lines.
void addLineItems(db::Connection& year, const BwScope& s, int kind, const QString& fromSql)
{
    year.execute(QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, File1Id, DocPref, DocNo, "
                                "DocDate, DueDate, DocAmt, GrpId, ActId, ActEffect, DocRmk, AgA1Ext) "
                                "Select ? + row_number() over (order by v.f1, v.f2) - 1, ?, ?, ?, ?, 0, v.p, v.n, "
                                "v.dt, %1, v.paise / 100.0, v.grp, v.a, v.eff, '', '' from %2")
                     .arg(dueSql(QStringLiteral("v")), fromSql),
                 {db::nextId(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id")), s.companyId, s.yearId, s.locId,
                  kind});
}

// ---- Remainders ----

// Each adjusting document and party of the scope whose adjustments leave part
// of its amount (R) open has R as its own open item: its first item by id is
// set to it, or a new item is made from its first such row. Every row of the
// document gives its own R, and the last one stays.
void remainders(db::Connection& year, const BwScope& s)
{
    const db::Params sp = scopeParams(s);
    makeWorkTable(year, QStringLiteral("vv_remain"),
                  QStringLiteral("d, p, n, a, adjusted integer, low integer, high integer, first integer, last integer, "
                                 "kinds integer, rest integer, item integer, primary key (d, p, n, a)"));
    // Per document and party: what it adjusted, and the range of its rows' amounts.
    year.execute(QStringLiteral("Insert into temp.vv_remain (d, p, n, a, adjusted, low, high, first, last, kinds) "
                                "Select coalesce(DocId, 0), coalesce(DocPref, ''), coalesce(DocNo, 0), coalesce(ActId, 0), "
                                "%1, Min(%2), Max(%2), Min(AgA2Id), Max(AgA2Id), 1 from AgA2 where %3 group by 1, 2, 3, 4")
                     .arg(paiseSql(QStringLiteral("Sum(AdjAmt)")), paiseSql(QStringLiteral("DocAmt")), kScope),
                 sp);
    // Rows of one amount all leave the same R. Where the amounts differ, only
    // the rows that leave something count: they are looked at one by one.
    if (!year.query(QStringLiteral("Select 1 from temp.vv_remain where low < high limit 1")).empty())
        year.execute(QStringLiteral("Update temp.vv_remain set first = g.first, last = g.last, kinds = g.kinds from "
                                    "(Select t.d, t.p, t.n, t.a, Min(r.AgA2Id) as first, Max(r.AgA2Id) as last, "
                                    "Count(distinct %1) as kinds from AgA2 r cross join temp.vv_remain t "
                                    "on t.d = coalesce(r.DocId, 0) and t.p = coalesce(r.DocPref, '') "
                                    "and t.n = coalesce(r.DocNo, 0) and t.a = coalesce(r.ActId, 0) "
                                    "where r.NewId = ? and r.OldId = ? and r.LocId = ? and t.low < t.high "
                                    "and %1 > t.adjusted group by 1, 2, 3, 4) g "
                                    "where g.d = vv_remain.d and g.p = vv_remain.p and g.n = vv_remain.n "
                                    "and g.a = vv_remain.a")
                         .arg(paiseSql(QStringLiteral("r.DocAmt"))),
                     sp);
    year.execute(QStringLiteral("Update temp.vv_remain set rest = (case when low = high then high else "
                                "(Select %1 from AgA2 r where r.AgA2Id = vv_remain.last) end) - adjusted")
                     .arg(paiseSql(QStringLiteral("r.DocAmt"))));
    year.execute(QStringLiteral("Delete from temp.vv_remain where rest <= 0"));
    year.execute(QStringLiteral("Update temp.vv_remain set item = (Select Min(e.AgA1Id) from AgA1 e "
                                "where e.ActId = vv_remain.a and e.DocNo = vv_remain.n and e.DocId = vv_remain.d "
                                "and coalesce(e.DocPref, '') = vv_remain.p and e.NewId = ? and e.OldId = ? "
                                "and e.LocId = ?)"),
                 sp);
    // Set one row at a time, the item would change whenever a row's R differs from what it holds.
    year.execute(QStringLiteral("Update AgA1 set DocAmt = m.rest / 100.0 from temp.vv_remain m "
                                "where m.item = AgA1.AgA1Id and (m.kinds > 1 or m.rest <> %1)")
                     .arg(paiseSql(QStringLiteral("AgA1.DocAmt"))));
    year.execute(QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, "
                                "DueDate, File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                                "Select ? + row_number() over (order by m.first) - 1, ?, ?, ?, r.DocId, r.DocPref, "
                                "r.DocNo, r.DocDate, r.DueDate, r.File1Id, r.GrpId, r.ActId, r.ActEffect, "
                                "m.rest / 100.0, '', '' from temp.vv_remain m join AgA2 r on r.AgA2Id = m.first "
                                "where m.item is null"),
                 {db::nextId(year, QStringLiteral("AgA1"), QStringLiteral("AgA1Id")), s.companyId, s.yearId,
                  s.locId});
    dropWorkTable(year, QStringLiteral("vv_remain"));
}

} // namespace

QStringList ChkExcessAdj(db::Connection& year, const BwScope& s, int kind, const BwProgress& progress)
{
    // A document and party whose adjustments exceed a line's amount keeps the
    // adjustments, in stored order, up to the first that passes it (the
    // smallest such line of the key decides); that one and every one after it
    // go. None is shortened.
    return lineCheck(year, s, kind, QStringLiteral("Checking excess adj"), progress, [&] {
        year.execute(QStringLiteral(
                         "With cap as (Select l.p, l.n, l.a, Min(l.amt) as amt from temp.vv_lines l join temp.vv_sums t "
                         "on t.p = l.p and t.n = l.n and t.a = l.a where t.adjusted > l.amt group by 1, 2, 3), "
                         "walk as (Select r.AgA2Id as id, c.p, c.n, c.a, c.amt, Sum(%1) over (partition by c.p, c.n, c.a "
                         "order by r.AgA2Id) as total from cap c join AgA2 r on r.DocId = ? and coalesce(r.DocPref, '') = c.p "
                         "and r.DocNo = c.n and r.ActId = c.a where r.NewId = ? and r.OldId = ? and r.LocId = ?), "
                         "cut as (Select p, n, a, Min(id) as id from walk where total > amt group by 1, 2, 3) "
                         "Delete from AgA2 where AgA2Id in (Select w.id from walk w join cut c on c.p = w.p "
                         "and c.n = w.n and c.a = w.a where w.id >= c.id)")
                         .arg(paiseSql(QStringLiteral("r.AdjAmt"))),
                     {kind, s.companyId, s.yearId, s.locId});
    });
}

QStringList ChkShortAdj(db::Connection& year, const BwScope& s, int kind, const BwProgress& progress)
{
    // A document and party with something open or adjusted (T) that falls short
    // of a line's amount gets the shortfall on its own item; the largest line
    // of the key decides, the first line that falls short makes a new item.
    return lineCheck(year, s, kind, QStringLiteral("Checking short adj"), progress, [&] {
        makeWorkTable(year, QStringLiteral("vv_short"),
                      QStringLiteral("f1 integer, f2 integer, p, n, a, paise integer, dt, grp, eff, item integer"));
        year.execute(QStringLiteral(
                         "Insert into temp.vv_short (f1, f2, p, n, a, paise, dt, grp, eff, item) "
                         "With k as (Select m.p, m.n, m.a, m.top, coalesce(t.open, 0) + coalesce(t.adjusted, 0) as t "
                         "from (Select p, n, a, Max(amt) as top from temp.vv_lines group by 1, 2, 3) m "
                         "left join temp.vv_sums t on t.p = m.p and t.n = m.n and t.a = m.a), "
                         "f as (Select l.f1, l.f2, l.p, l.n, l.a, k.top - k.t as paise, l.dt, l.grp, l.eff, "
                         "row_number() over (partition by l.p, l.n, l.a order by l.f1, l.f2) as turn "
                         "from temp.vv_lines l join k on k.p = l.p and k.n = l.n and k.a = l.a "
                         "where k.t > 0 and k.top > k.t and l.amt > k.t) "
                         "Select f1, f2, p, n, a, paise, dt, grp, eff, (Select Min(e.AgA1Id) from AgA1 e "
                         "where e.DocId = ? and coalesce(e.DocPref, '') = f.p and e.DocNo = f.n and e.ActId = f.a "
                         "and e.NewId = ? and e.OldId = ? and e.LocId = ?) from f where turn = 1"),
                     {kind, s.companyId, s.yearId, s.locId});
        year.execute(QStringLiteral("Update AgA1 set DocAmt = (%1 + v.paise) / 100.0 from temp.vv_short v "
                                    "where v.item = AgA1.AgA1Id")
                         .arg(paiseSql(QStringLiteral("AgA1.DocAmt"))));
        addLineItems(year, s, kind, QStringLiteral("temp.vv_short v where v.item is null"));
        dropWorkTable(year, QStringLiteral("vv_short"));
    });
}

QStringList ChkMissingAdj(db::Connection& year, const BwScope& s, int kind, const BwProgress& progress)
{
    // A document and party without any bill-wise row gets an item of its first
    // line's own amount: a voucher of two parties is not put whole on each.
    return lineCheck(year, s, kind, QStringLiteral("Checking missing adj"), progress, [&] {
        addLineItems(year, s, kind,
                     QStringLiteral("(Select l.*, l.amt as paise, row_number() over (partition by l.p, l.n, l.a "
                                    "order by l.f1, l.f2) as turn from temp.vv_lines l where not exists "
                                    "(Select 1 from temp.vv_sums t where t.p = l.p and t.n = l.n and t.a = l.a)) v "
                                    "where v.turn = 1"));
    });
}

QStringList checkBillWise(db::Connection& year, const BwScope& s, const BwProgress& progress)
{
    QStringList failures;
    const db::Params sp = scopeParams(s);
    const auto label = [&](int n) {
        const QString text = QStringLiteral("Checking step %1 of 12...").arg(n);
        if (progress.label)
            progress.label(text);
        return QStringLiteral("Checking step %1 of 12").arg(n);
    };
    // Each numbered step is one check: one transaction, all of its rows or none.
    const auto check = [&](int n, const auto& work) { oneCheck(year, label(n), progress, failures, work); };
    const auto release = [&](const QString& sql) { return releaseItems(year, sql, sp, true); };
    const auto drop = [&](const QString& sql) { return dropAdjustments(year, sql, sp); };
    const QString adjScope = QStringLiteral("r.NewId = ? and r.OldId = ? and r.LocId = ?");

    // 1. Adjustments of trade documents that are gone or no longer of that party.
    check(1, [&] {
        // "+" keeps SQLite from walking every document of the kind (or of the
        // party) for each row: it looks the documents up by number instead.
        return drop(QStringLiteral("Select r.AgA2Id from AgA2 r left join SP d on +d.DocId = r.DocId and d.DocNo = r.DocNo "
                                   "and coalesce(d.DocPref, '') = coalesce(r.DocPref, '') and +d.Act1Id = r.ActId where ")
                    + adjScope + QStringLiteral(" and r.DocId in (%1) and d.SPId is null").arg(trade()));
    });

    // 2. Trade items whose document now names another party.
    check(2, [&] {
        return release(QStringLiteral("Select r.AgA1Id from AgA1 r join SP d on +d.DocId = r.DocId and d.DocNo = r.DocNo "
                                      "and %1 = %2 where ").arg(prefKey(QStringLiteral("d.")), prefKey(QStringLiteral("r.")))
                       + adjScope
                       + QStringLiteral(" and r.DocId in (%1) group by r.AgA1Id having Sum(d.Act1Id = r.ActId) = 0")
                             .arg(trade()));
    });

    // 3 and 4. Rows of vouchers that no longer name the party.
    check(3, [&] {
        return drop(QStringLiteral("Select r.AgA2Id from AgA2 r where ") + adjScope
                    + QStringLiteral(" and r.DocId in (%1) and %2").arg(kVoucherKinds, voucherPartyGone()));
    });
    check(4, [&] {
        return release(QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope
                       + QStringLiteral(" and r.DocId in (%1) and %2").arg(kVoucherKinds, voucherPartyGone()));
    });

    // 5. Voucher items of the wrong direction, then items of no kind.
    check(5, [&] {
        return release(QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope
                       + QStringLiteral(" and r.DocId in (%1) and exists (Select 1 from File1 h where h.ActId = r.ActId "
                                        "and h.DocId = cast(r.DocId as text) and h.DocNo = r.DocNo and %2 = %3 "
                                        "and coalesce(h.ActEffect, '') <> coalesce(r.ActEffect, ''))")
                             .arg(kVoucherKinds, prefKey(QStringLiteral("h.")), prefKey(QStringLiteral("r."))))
               + release(QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope + QStringLiteral(" and r.DocId = 0"));
    });

    // 6. Items that with their document's adjustments exceed its amount.
    check(6, [&] {
        return release(QStringLiteral("with g as (Select DocId, ") + prefKey(QString())
                       + QStringLiteral(" as p, DocNo, ActId, Sum(AdjAmt) as s, Min(AgA2Id) as first from AgA2 "
                                        "group by 1, 2, 3, 4) "
                                        "Select r.AgA1Id from AgA1 r join g on g.DocId = r.DocId and g.DocNo = r.DocNo "
                                        "and g.ActId = r.ActId and g.p = ") + prefKey(QStringLiteral("r."))
                       + QStringLiteral(" join AgA2 f on f.AgA2Id = g.first where ") + adjScope
                       + QStringLiteral(" and f.DocAmt > 0 and round((r.DocAmt + g.s - f.DocAmt) * 100) >= 1"));
    });

    // 7. Trade items adjusted by another party: every adjustment goes back, the item stays.
    check(7, [&] {
        return releaseItems(year,
                            QStringLiteral("Select r.AgA1Id from AgA1 r join AgA2 a on a.AgA1Id = r.AgA1Id where ")
                                + adjScope + QStringLiteral(" and r.DocId in (%1) and a.ActId <> r.ActId").arg(trade()),
                            sp, false);
    });

    // 8 and 9. Opening rows of accounts without an opening balance.
    check(8, [&] {
        return drop(QStringLiteral("Select r.AgA2Id from AgA2 r where ") + adjScope
                    + QStringLiteral(" and r.DocId = -1 and not exists (Select 1 from OpBal o where o.ActId = r.ActId)"));
    });
    check(9, [&] {
        return release(QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope
                       + QStringLiteral(" and r.DocId = -1 and not exists (Select 1 from OpBal o where o.ActId = r.ActId)"));
    });

    // 10 to 12. The sales-return vouchers' lines, then the remainders.
    label(10);
    failures << ChkExcessAdj(year, s, 90, progress);
    label(11);
    failures << ChkShortAdj(year, s, 90, progress);
    const QString step12 = label(12);
    failures << ChkMissingAdj(year, s, 90, progress);
    oneCheck(year, step12, {}, failures, [&] {
        remainders(year, s);
        return 0;
    });
    return failures;
}

QString LastYearResult::message() const
{
    if (failed == 0)
        return QStringLiteral("Removing of last year bill wise adjustments are removed.");
    return QStringLiteral("Removing of last year bill wise adjustments: %1 items were not removed.").arg(failed);
}

LastYearResult removeLastYearItems(db::Connection& year, const BwScope& s, const BwProgress& progress)
{
    LastYearResult res;
    QList<qint64> ids;
    try {
        const db::Recordset rs = year.query(
                 QStringLiteral("Select AgA1Id from AgA1 where NewId = ? and LocId = ? and DocId in (%1) "
                                "and coalesce(DocDate, '') <> '' and (substr(DocDate, 1, 10) < ? "
                                "or substr(DocDate, 1, 10) > ?)")
                     .arg(trade()),
                 {s.companyId, s.locId, db::Value(s.yearFrom), db::Value(s.yearTo)});
        for (const auto& r : rs.rows())
            ids << r[0].toInt();
    } catch (...) {
        res.failures << failure(QStringLiteral("Updating bill wise adjustement last year"), currentErrInfo());
        return res;
    }
    if (!ids.isEmpty() && progress.at)
        progress.at(0, int(ids.size()));
    // Each item is released and deleted in a transaction of its own: a run
    // that stops partway keeps the items removed so far.
    int turn = 0;
    for (const qint64 id : ids) {
        QStringList failures;
        oneCheck(year, QStringLiteral("Updating bill wise adjustement last year"), {}, failures,
                 [&] { return releaseItems(year, QStringLiteral("Select ?"), {id}, true); });
        if (failures.isEmpty())
            ++res.removed;
        else
            ++res.failed, res.failures << failures;
        if (progress.at)
            progress.at(++turn, int(ids.size()));
    }
    return res;
}

BwScope bwScope()
{
    const Context& c = ctx();
    return {c.gNewId, c.gYearId, c.gLocId, c.gFinYrFrom, c.gFinYrTo};
}

BwProgress bwProgressOn(QProgressBar* pg, QLabel* lblinfo)
{
    BwProgress p;
    if (lblinfo)
        p.label = [lblinfo](const QString& text) {
            lblinfo->setText(text);
            lblinfo->repaint();
        };
    if (pg)
        p.done = [pg](int rows) {
            pg->setVisible(true);
            pg->setMinimum(0);
            pg->setMaximum(rows);
            pg->setValue(rows);
        };
    if (pg)
        p.at = [pg](int value, int maximum) {
            pg->setVisible(true);
            pg->setMinimum(0);
            pg->setMaximum(maximum);
            pg->setValue(value);
        };
    return p;
}

} // namespace vv::utilities
