#include "utilities/bwrepair.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libprint.h"
#include "platform/db/savepoint.h"
#include "platform/db/transaction.h"
#include "services/billwise/billwise.h"

#include <QLabel>
#include <QProgressBar>
#include <map>
#include <tuple>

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

qint64 paise(double v) { return billwise::paise(v); }

QString failure(const QString& what, const ErrInfo& e)
{
    QString text = QStringLiteral("(") + what + QStringLiteral(") ") + e.description;
    if (!e.source.isEmpty())
        text += QStringLiteral(" ") + e.source;
    if (e.number != 0)
        text += QStringLiteral(" ") + QString::number(e.number);
    return text;
}

// The ids a step's one query finds, then one action per id; a failing action
// is reported and the scan goes on.
template <typename Act>
void scan(db::Connection& year, const QString& what, const QString& sql, const db::Params& params,
          const BwProgress& progress, QStringList& failures, Act&& act)
{
    std::vector<qint64> ids;
    try {
        const db::Recordset rs = year.query(sql, params);
        ids.reserve(rs.size());
        for (const auto& r : rs.rows())
            ids.push_back(r[0].toInt());
    } catch (...) {
        failures << failure(what, currentErrInfo());
        return;
    }
    if (ids.empty())
        return;
    if (progress.start)
        progress.start(int(ids.size()));
    for (const qint64 id : ids) {
        try {
            act(id);
        } catch (...) {
            failures << failure(what, currentErrInfo()) + QStringLiteral(" (row %1)").arg(id);
        }
        if (progress.step)
            progress.step();
    }
}

void deleteAdjustment(db::Connection& year, qint64 id)
{
    db::Transaction tx(year);
    year.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {id});
    tx.commit();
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

struct VoucherLine {
    qint64 file1Id = 0;
    QString pref;  // as stored, Null as empty
    qint64 docNo = 0;
    db::Value docDate;
    qint64 actId = 0;
    qint64 grpId = 0;
    QString effect;
    double amt = 0;
};

using LineKey = std::tuple<QString, qint64, qint64>;  // prefix, number, party

std::vector<VoucherLine> voucherLines(db::Connection& year, const BwScope& s, int kind)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select h.File1Id, coalesce(h.DocPref, ''), h.DocNo, h.DocDate, l.ActId, l.GrpId, "
                       "l.ActEffect, l.Amt from File1 h join File2 l on l.File1Id = h.File1Id "
                       "where h.NewId = ? and h.OldId = ? and h.DocId = ? order by h.File1Id, l.File2Id"),
        {s.companyId, s.yearId, QString::number(kind)});
    std::vector<VoucherLine> out;
    out.reserve(rs.size());
    for (const auto& r : rs.rows())
        out.push_back({r[0].toInt(), r[1].toString(), r[2].toInt(), r[3], r[4].toInt(), r[5].toInt(), r[6].toString(),
                       r[7].toDouble()});
    return out;
}

struct LineSums {
    qint64 open = 0;      // paise of the open items
    qint64 adjusted = 0;  // paise of the adjustments
    int rows = 0;         // items and adjustments
};

// The bill-wise rows of the kind per prefix, number and party (company only).
std::map<LineKey, LineSums> lineSums(db::Connection& year, const BwScope& s, int kind)
{
    std::map<LineKey, LineSums> out;
    const db::Recordset items = year.query(QStringLiteral("Select coalesce(DocPref, ''), DocNo, ActId, Sum(DocAmt), "
                                                          "Count(*) from AgA1 where DocId = ? and NewId = ? "
                                                          "group by 1, 2, 3"),
                                           {kind, s.companyId});
    for (const auto& r : items.rows()) {
        LineSums& x = out[{r[0].toString(), r[1].toInt(), r[2].toInt()}];
        x.open = paise(r[3].toDouble());
        x.rows += int(r[4].toInt());
    }
    const db::Recordset adjs = year.query(QStringLiteral("Select coalesce(DocPref, ''), DocNo, ActId, Sum(AdjAmt), "
                                                         "Count(*) from AgA2 where DocId = ? and NewId = ? "
                                                         "group by 1, 2, 3"),
                                          {kind, s.companyId});
    for (const auto& r : adjs.rows()) {
        LineSums& x = out[{r[0].toString(), r[1].toInt(), r[2].toInt()}];
        x.adjusted = paise(r[3].toDouble());
        x.rows += int(r[4].toInt());
    }
    return out;
}

// The due date of a new item of the voucher: its item document's date plus
// its due days, else the voucher's date.
db::Value dueDateOf(db::Connection& year, const VoucherLine& l)
{
    const db::Recordset rs = year.query(
        QStringLiteral("Select s.DocDate, s.DueDays from MdlsDefM m join SP s on s.SPId = m.MdlFrTrnId "
                       "where m.EngnId = 1 and m.EngnFrTrnId = ? order by m.MdlDefMId limit 1"),
        {l.file1Id});
    if (rs.empty())
        return l.docDate;
    const QDate d = rs.field(0, 0).toDate();
    if (!d.isValid())
        return l.docDate;
    return db::Value(d.addDays(rs.field(0, 1).toInt()));
}

// Adds `amount` to the line's open item of the year and location, or creates
// it (File1Id 0) unless `onlyWhenMissing` and it exists.
void addToLineItem(db::Connection& year, const BwScope& s, int kind, const VoucherLine& l, double amount,
                   bool onlyWhenMissing)
{
    const db::Recordset it = year.query(
        QStringLiteral("Select AgA1Id, DocAmt from AgA1 where DocId = ? and coalesce(DocPref, '') = ? and DocNo = ? "
                       "and ActId = ? and ") + kScope + QStringLiteral(" order by AgA1Id limit 1"),
        {kind, l.pref, l.docNo, l.actId, s.companyId, s.yearId, s.locId});
    if (!it.empty()) {
        if (!onlyWhenMissing)
            year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"),
                         {billwise::round2(it.field(0, 1).toDouble() + amount), it.field(0, 0)});
        return;
    }
    const qint64 id = year.query(QStringLiteral("Select Max(AgA1Id) from AgA1")).field(0, 0).toInt() + 1;
    year.execute(QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, File1Id, DocPref, DocNo, "
                                "DocDate, DueDate, DocAmt, GrpId, ActId, ActEffect, DocRmk, AgA1Ext) "
                                "values (?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, '', '')"),
                 {id, s.companyId, s.yearId, s.locId, kind, l.pref, l.docNo, l.docDate, dueDateOf(year, l),
                  billwise::round2(amount), l.grpId, l.actId, l.effect});
}

template <typename Act>
QStringList walkLines(db::Connection& year, const BwScope& s, int kind, const QString& what,
                      const BwProgress& progress, Act&& act)
{
    QStringList failures;
    std::vector<VoucherLine> lines;
    std::map<LineKey, LineSums> sums;
    try {
        lines = voucherLines(year, s, kind);
        if (lines.empty())
            return failures;
        sums = lineSums(year, s, kind);
    } catch (...) {
        return {failure(what, currentErrInfo())};
    }
    if (progress.start)
        progress.start(int(lines.size()));
    for (const VoucherLine& l : lines) {
        try {
            act(l, sums[{l.pref, l.docNo, l.actId}]);
        } catch (...) {
            failures << failure(what, currentErrInfo()) + QStringLiteral(" (voucher %1)").arg(l.file1Id);
        }
        if (progress.step)
            progress.step();
    }
    return failures;
}

// ---- Remainders ----

QStringList remainders(db::Connection& year, const BwScope& s)
{
    const QString what = QStringLiteral("Checking step 12 of 12");
    QStringList failures;
    using Key = std::tuple<qint64, QString, qint64, qint64>;  // kind, prefix, number, party
    std::map<Key, qint64> adjusted;                            // paise
    std::map<Key, std::pair<qint64, qint64>> items;            // id, paise
    db::Recordset rows;
    try {
        rows = year.query(QStringLiteral("Select * from AgA2 where ") + kScope + QStringLiteral(" order by AgA2Id"),
                          scopeParams(s));
        if (rows.empty())
            return failures;
        const db::Recordset sums = year.query(QStringLiteral("Select DocId, coalesce(DocPref, ''), DocNo, ActId, "
                                                             "Sum(AdjAmt) from AgA2 where ") + kScope
                                                  + QStringLiteral(" group by 1, 2, 3, 4"),
                                              scopeParams(s));
        for (const auto& r : sums.rows())
            adjusted[{r[0].toInt(), r[1].toString(), r[2].toInt(), r[3].toInt()}] = paise(r[4].toDouble());
        const db::Recordset own = year.query(QStringLiteral("Select DocId, coalesce(DocPref, ''), DocNo, ActId, "
                                                            "AgA1Id, DocAmt from AgA1 where ") + kScope
                                                 + QStringLiteral(" order by AgA1Id desc"),
                                             scopeParams(s));
        for (const auto& r : own.rows())
            items[{r[0].toInt(), r[1].toString(), r[2].toInt(), r[3].toInt()}] = {r[4].toInt(), paise(r[5].toDouble())};
    } catch (...) {
        return {failure(what, currentErrInfo())};
    }
    const int cDocId = rows.columnIndex(QStringLiteral("DocId")), cPref = rows.columnIndex(QStringLiteral("DocPref")),
              cNo = rows.columnIndex(QStringLiteral("DocNo")), cAct = rows.columnIndex(QStringLiteral("ActId")),
              cAmt = rows.columnIndex(QStringLiteral("DocAmt")), cId = rows.columnIndex(QStringLiteral("AgA2Id"));
    for (const auto& r : rows.rows()) {
        const Key key{r[cDocId].toInt(), r[cPref].toString(), r[cNo].toInt(), r[cAct].toInt()};
        const qint64 rest = paise(r[cAmt].toDouble()) - adjusted[key];
        if (rest <= 0)
            continue;
        try {
            const auto it = items.find(key);
            if (it != items.end()) {
                if (it->second.second != rest) {
                    year.execute(QStringLiteral("Update AgA1 set DocAmt = ? where AgA1Id = ?"),
                                 {double(rest) / 100.0, it->second.first});
                    it->second.second = rest;
                }
                continue;
            }
            const qint64 id = year.query(QStringLiteral("Select Max(AgA1Id) from AgA1")).field(0, 0).toInt() + 1;
            db::Transaction tx(year);
            year.execute(
                QStringLiteral("Insert into AgA1 (AgA1Id, NewId, OldId, LocId, DocId, DocPref, DocNo, DocDate, DueDate, "
                               "File1Id, GrpId, ActId, ActEffect, DocAmt, DocRmk, AgA1Ext) "
                               "Select ?, ?, ?, ?, DocId, DocPref, DocNo, DocDate, DueDate, File1Id, GrpId, ActId, "
                               "ActEffect, ?, '', '' from AgA2 where AgA2Id = ?"),
                {id, s.companyId, s.yearId, s.locId, double(rest) / 100.0, r[cId]});
            tx.commit();
            items[key] = {id, rest};
        } catch (...) {
            failures << failure(what, currentErrInfo()) + QStringLiteral(" (row %1)").arg(r[cId].toInt());
        }
    }
    return failures;
}

} // namespace

void ReleaseOpenItem(db::Connection& year, qint64 itemId, bool deleteItem)
{
    db::allOrNothing(year, QStringLiteral("bw_release"), [&] {
        const db::Recordset it = year.query(QStringLiteral("Select AgA1Ext from AgA1 where AgA1Id = ?"), {itemId});
        // The new items carry the released item's own eight places.
        const QString head = VxSpcmnge(8, (it.empty() ? QString() : it.field(0, 0).toString()).left(8).trimmed(),
                                       AlignLeft);
        for (const billwise::Adjustment& r : billwise::adjustmentsWhere(year, QStringLiteral("AgA1Id = ?"), {itemId})) {
            billwise::giveBackTo(year,
                                 QStringLiteral("NewId = ? and OldId = ? and DocId = ? and ") + prefKey(QString())
                                     + QStringLiteral(" = ? and DocNo = ? and ActId = ? and LocId = ?"),
                                 {r.companyId, r.yearId, r.docId, r.docPref.trimmed().toUpper(), r.docNo, r.actId,
                                  r.locId},
                                 r, r.companyId, r.yearId, r.locId, r.adjAmt, head + r.ext);
            year.execute(QStringLiteral("Delete from AgA2 where AgA2Id = ?"), {r.adjId});
        }
        if (deleteItem)
            year.execute(QStringLiteral("Delete from AgA1 where AgA1Id = ?"), {itemId});
    });
}

QStringList ChkExcessAdj(db::Connection& year, const BwScope& s, int kind, const BwProgress& progress)
{
    return walkLines(year, s, kind, QStringLiteral("Checking excess adj"), progress,
                     [&](const VoucherLine& l, LineSums& sum) {
                         const qint64 limit = paise(l.amt);
                         if (sum.adjusted <= limit)
                             return;
                         // Walked in stored order: the first adjustment past the
                         // amount and every one after it go; none is shortened.
                         const db::Recordset adj = year.query(
                             QStringLiteral("Select AgA2Id, AdjAmt from AgA2 where DocId = ? and coalesce(DocPref, '') = ? "
                                            "and DocNo = ? and ActId = ? and ") + kScope + QStringLiteral(" order by AgA2Id"),
                             {kind, l.pref, l.docNo, l.actId, s.companyId, s.yearId, s.locId});
                         qint64 total = 0;
                         bool over = false;
                         for (const auto& a : adj.rows()) {
                             total += paise(a[1].toDouble());
                             over = over || total > limit;
                             if (over)
                                 deleteAdjustment(year, a[0].toInt());
                         }
                     });
}

QStringList ChkShortAdj(db::Connection& year, const BwScope& s, int kind, const BwProgress& progress)
{
    return walkLines(year, s, kind, QStringLiteral("Checking short adj"), progress,
                     [&](const VoucherLine& l, LineSums& sum) {
                         const qint64 t = sum.open + sum.adjusted;
                         const qint64 amt = paise(l.amt);
                         if (t > 0 && t < amt) {
                             addToLineItem(year, s, kind, l, double(amt - t) / 100.0, false);
                             sum.open += amt - t;
                         }
                     });
}

QStringList ChkMissingAdj(db::Connection& year, const BwScope& s, int kind, const BwProgress& progress)
{
    // Each line gets its own amount: a voucher of two parties is not put
    // whole on each of them.
    return walkLines(year, s, kind, QStringLiteral("Checking missing adj"), progress,
                     [&](const VoucherLine& l, LineSums& sum) {
                         if (sum.rows == 0) {
                             addToLineItem(year, s, kind, l, l.amt, true);
                             sum.rows = 1;
                         }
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
    const auto release = [&](qint64 id) { ReleaseOpenItem(year, id, true); };
    const auto drop = [&](qint64 id) { deleteAdjustment(year, id); };
    const QString adjScope = QStringLiteral("r.NewId = ? and r.OldId = ? and r.LocId = ?");

    // 1. Adjustments of trade documents that are gone or no longer of that party.
    scan(year, label(1),
         // "+" keeps SQLite from walking every document of the kind (or of the
         // party) for each row: it looks the documents up by number instead.
         QStringLiteral("Select r.AgA2Id from AgA2 r left join SP d on +d.DocId = r.DocId and d.DocNo = r.DocNo "
                        "and coalesce(d.DocPref, '') = coalesce(r.DocPref, '') and +d.Act1Id = r.ActId "
                        "where ") + adjScope + QStringLiteral(" and r.DocId in (%1) and d.SPId is null order by r.AgA2Id")
             .arg(trade()),
         sp, progress, failures, drop);

    // 2. Trade items whose document now names another party.
    scan(year, label(2),
         QStringLiteral("Select r.AgA1Id from AgA1 r join SP d on +d.DocId = r.DocId and d.DocNo = r.DocNo "
                        "and %1 = %2 where ").arg(prefKey(QStringLiteral("d.")), prefKey(QStringLiteral("r.")))
             + adjScope
             + QStringLiteral(" and r.DocId in (%1) group by r.AgA1Id having Sum(d.Act1Id = r.ActId) = 0 "
                              "order by r.AgA1Id").arg(trade()),
         sp, progress, failures, release);

    // 3 and 4. Rows of vouchers that no longer name the party.
    scan(year, label(3),
         QStringLiteral("Select r.AgA2Id from AgA2 r where ") + adjScope
             + QStringLiteral(" and r.DocId in (%1) and %2 order by r.AgA2Id").arg(kVoucherKinds, voucherPartyGone()),
         sp, progress, failures, drop);
    scan(year, label(4),
         QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope
             + QStringLiteral(" and r.DocId in (%1) and %2 order by r.AgA1Id").arg(kVoucherKinds, voucherPartyGone()),
         sp, progress, failures, release);

    // 5. Voucher items of the wrong direction, then items of no kind.
    const QString step5 = label(5);
    scan(year, step5,
         QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope
             + QStringLiteral(" and r.DocId in (%1) and exists (Select 1 from File1 h where h.ActId = r.ActId "
                              "and h.DocId = cast(r.DocId as text) and h.DocNo = r.DocNo and %2 = %3 "
                              "and coalesce(h.ActEffect, '') <> coalesce(r.ActEffect, '')) order by r.AgA1Id")
                   .arg(kVoucherKinds, prefKey(QStringLiteral("h.")), prefKey(QStringLiteral("r."))),
         sp, progress, failures, release);
    scan(year, step5,
         QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope + QStringLiteral(" and r.DocId = 0 order by r.AgA1Id"),
         sp, progress, failures, release);

    // 6. Items that with their document's adjustments exceed its amount.
    scan(year, label(6),
         QStringLiteral("with g as (Select DocId, ") + prefKey(QString())
             + QStringLiteral(" as p, DocNo, ActId, Sum(AdjAmt) as s, Min(AgA2Id) as first from AgA2 "
                              "group by 1, 2, 3, 4) "
                              "Select r.AgA1Id from AgA1 r join g on g.DocId = r.DocId and g.DocNo = r.DocNo "
                              "and g.ActId = r.ActId and g.p = ") + prefKey(QStringLiteral("r."))
             + QStringLiteral(" join AgA2 f on f.AgA2Id = g.first where ") + adjScope
             + QStringLiteral(" and f.DocAmt > 0 and round((r.DocAmt + g.s - f.DocAmt) * 100) >= 1 order by r.AgA1Id"),
         sp, progress, failures, release);

    // 7. Trade items adjusted by another party: every adjustment goes back.
    scan(year, label(7),
         QStringLiteral("Select distinct r.AgA1Id from AgA1 r join AgA2 a on a.AgA1Id = r.AgA1Id where ") + adjScope
             + QStringLiteral(" and r.DocId in (%1) and a.ActId <> r.ActId order by r.AgA1Id").arg(trade()),
         sp, progress, failures, [&](qint64 id) { ReleaseOpenItem(year, id, false); });

    // 8 and 9. Opening rows of accounts without an opening balance.
    scan(year, label(8),
         QStringLiteral("Select r.AgA2Id from AgA2 r where ") + adjScope
             + QStringLiteral(" and r.DocId = -1 and not exists (Select 1 from OpBal o where o.ActId = r.ActId) "
                              "order by r.AgA2Id"),
         sp, progress, failures, drop);
    scan(year, label(9),
         QStringLiteral("Select r.AgA1Id from AgA1 r where ") + adjScope
             + QStringLiteral(" and r.DocId = -1 and not exists (Select 1 from OpBal o where o.ActId = r.ActId) "
                              "order by r.AgA1Id"),
         sp, progress, failures, release);

    // 10 to 12. The sales-return vouchers' lines, then the remainders.
    label(10);
    failures << ChkExcessAdj(year, s, 90, progress);
    label(11);
    failures << ChkShortAdj(year, s, 90, progress);
    label(12);
    failures << ChkMissingAdj(year, s, 90, progress);
    failures << remainders(year, s);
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
    const QString what = QStringLiteral("Updating bill wise adjustement last year");
    scan(year, what,
         QStringLiteral("Select AgA1Id from AgA1 where NewId = ? and LocId = ? and DocId in (%1) "
                        "and coalesce(DocDate, '') <> '' and (substr(DocDate, 1, 10) < ? or substr(DocDate, 1, 10) > ?) "
                        "order by AgA1Id")
             .arg(trade()),
         {s.companyId, s.locId, db::Value(s.yearFrom), db::Value(s.yearTo)}, progress, res.failures, [&](qint64 id) {
             try {
                 db::Transaction tx(year);
                 ReleaseOpenItem(year, id, true);
                 tx.commit();
                 ++res.removed;
             } catch (...) {
                 ++res.failed;
                 throw;
             }
         });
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
    if (pg) {
        p.start = [pg](int maximum) {
            pg->setVisible(true);
            pg->setMinimum(0);
            pg->setMaximum(maximum);
            pg->setValue(0);
        };
        p.step = [pg] {
            if (pg->value() < pg->maximum())
                pg->setValue(pg->value() + 1);
        };
    }
    return p;
}

} // namespace vv::utilities
