#include "services/reports/ledger.h"

#include "common/doctypes.h"
#include "services/balances/balances.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace vv::reports {

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO ActLedg (ActLedgId, PageNo, DocDate, DocNo, DocType, DocIND, Particulars, Narration, ChNo, ChBank, "
    "InnerCol, DrAmt, CrAmt, BalAmt, TrnId, DocId, MdlId, DocPref, DocNoRpt, RowNo) "
    "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The voucher lines of the account: a header of the account with each of its
// lines, and each line of the account under another header. The two halves
// read their own index (File1 by account and date, File2 by account).
const QString kColumns = QStringLiteral(
    "f1.File1Id AS F1Id, f1.DocDate, f1.DocPref, f1.DocNo, CAST(f1.DocId AS INTEGER), f1.DocAmt, f1.ActId AS Act1Id, "
    "CAST(f1.ActEffect AS INTEGER) AS Effect1, f1.DocRmk AS Rmk1, f1.ChqNo AS ChqNo1, f1.DrawnBank AS DrawnBank1, "
    "f2.File2Id, f2.ActId AS Act2Id, CAST(f2.ActEffect AS INTEGER) AS Effect2, f2.Amt, f2.DocRmk AS Rmk2, "
    "f2.ChqNo AS ChqNo2, "
    "f2.DrawnBank AS DrawnBank2");

// ActEffect: "1" debit, "2" credit, read as numbers.
constexpr qint64 kDebit = 1, kCredit = 2;

enum Col {
    cF1Id, cDocDate, cDocPref, cDocNo, cDocId, cDocAmt, cAct1, cEffect1, cRmk1, cChq1, cBank1,
    cF2Id, cAct2, cEffect2, cAmt, cRmk2, cChq2, cBank2
};

QString sourceQuery(bool cost)
{
    const QString common = QStringLiteral(
        " And f1.NewId = ? And f1.OldId = ? And f1.SttsId = ? And f1.DocDate >= ? And f1.DocDate < ?");
    const QString costPart = cost ? QStringLiteral(" And f1.CostId = ?") : QString();
    return QStringLiteral("SELECT ") + kColumns
           + QStringLiteral(" FROM File1 f1 JOIN File2 f2 ON f2.File1Id = f1.File1Id WHERE f1.ActId = ?") + common
           + costPart + QStringLiteral(" UNION ALL SELECT ") + kColumns
           + QStringLiteral(" FROM File2 f2 JOIN File1 f1 ON f1.File1Id = f2.File1Id"
                            " WHERE f2.ActId = ? And f1.ActId IS NOT ?")
           + common + costPart + QStringLiteral(" ORDER BY DocDate, F1Id, File2Id");
}

db::Params sourceParams(const LedgerRequest& r)
{
    db::Params common{r.companyId, r.yearId, r.sttsId, r.from, r.to.addDays(1)};
    if (r.costId != 0)
        common.emplace_back(r.costId);
    db::Params p{r.actId};
    p.insert(p.end(), common.begin(), common.end());
    p.emplace_back(r.actId);
    p.emplace_back(r.actId);
    p.insert(p.end(), common.begin(), common.end());
    return p;
}

double paise(double v) { return std::round(v * 100.0) / 100.0; }

class Names {
public:
    explicit Names(db::Connection& mst)
    {
        mst.forEach(QStringLiteral("SELECT ActId, ActName FROM ActMst"), {},
                    [this](const db::Recordset::Row& r, const std::vector<QString>&) {
                        m_names.emplace(r[0].toInt(), r[1].toString());
                        return true;
                    });
    }
    QString operator()(const db::Value& id) const
    {
        const auto it = m_names.find(id.toInt());
        return it == m_names.end() ? QString() : it->second;
    }

private:
    std::unordered_map<qint64, QString> m_names;
};

// Writes the rows of one build.
class LedgerWriter {
public:
    LedgerWriter(RunWriter& w, const Names& names, qint64 actId) : m_w(w), m_names(names), m_actId(actId) {}

    void opening(const QDate& from, double balance)
    {
        m_balance = balance;
        write({db::Value(from), QString(), QString(), QStringLiteral("0"), kOpeningText, QString(), QString(), QString(), 0.0,
               balance >= 0 ? balance : 0.0, balance < 0 ? -balance : 0.0, 0.0, 0, 0, 0, QString(), 0});
    }

    // The lines [first, last) of one voucher.
    void voucher(const std::vector<db::Recordset::Row>& rows, size_t first, size_t last)
    {
        const db::Recordset::Row& v = rows[first];
        const bool header = v[cAct1].toInt() == m_actId;
        if (last - first == 1) {
            const double amount = header ? v[cDocAmt].toDouble() : v[cAmt].toDouble();
            const qint64 effect = header ? v[cEffect1].toInt() : v[cEffect2].toInt();
            voucherRow(v, header ? m_names(v[cAct2]) : m_names(v[cAct1]), amount, effect);
            return;
        }
        if (header) {
            voucherRow(v, kDetailText, v[cDocAmt].toDouble(), v[cEffect1].toInt());
        } else {
            // The account on several lines under another header: the net of its own lines.
            double net = 0;
            for (size_t i = first; i < last; ++i)
                net += signedLine(rows[i], true);
            voucherRow(v, kDetailText, std::fabs(net), net < 0 ? kCredit : kDebit);
        }
        for (size_t i = first; i < last; ++i) {
            const db::Recordset::Row& l = rows[i];
            const bool firstLine = i == first;
            write({db::Value(), QString(), QString(), firstLine ? QStringLiteral(" ") : QStringLiteral("1"),
                   m_names(l[cAct2]).left(100), firstLine ? l[cRmk2].toString().trimmed().left(255) : QString(),
                   firstLine ? l[cChq2].toString().left(20) : QString(),
                   firstLine ? m_names(l[cBank2]).left(50) : QString(), signedLine(l, false), 0.0, 0.0, 0.0,
                   l[cF1Id].toInt(), static_cast<int>(l[cDocId].toInt()), 14,
                   firstLine ? db::Value() : db::Value(l[cDocPref].toString()),
                   firstLine ? db::Value() : db::Value(l[cDocNo].toInt())});
        }
    }

private:
    struct Out {
        db::Value date;  // ISO text, Null on detail rows
        QString docNo, docType, ind, particulars, narration, chNo, chBank;
        double inner, dr, cr, bal;
        qint64 trnId;
        int docId, mdlId;
        db::Value docPref, docNoRpt;
    };

    // A line's amount as the detail rows show it (plus credited, minus
    // debited), or as its effect on the account (debit plus).
    static double signedLine(const db::Recordset::Row& l, bool asEffect)
    {
        const double amt = l[cAmt].toDouble();
        const bool debit = l[cEffect2].toInt() == kDebit;
        if (asEffect)
            return debit ? amt : (l[cEffect2].toInt() == kCredit ? -amt : 0.0);
        return debit ? -amt : amt;
    }

    void voucherRow(const db::Recordset::Row& v, const QString& particulars, double amount, qint64 effect)
    {
        const double dr = effect == kDebit ? amount : 0.0;
        const double cr = effect == kCredit ? amount : 0.0;
        m_balance = paise(m_balance + dr - cr);
        const QString docNo = (v[cDocPref].toString() + v[cDocNo].toString().trimmed()).left(20);
        const int kind = static_cast<int>(v[cDocId].toInt());
        write({storedDate(v[cDocDate]), docNo, GetDocType(kind).left(10), QStringLiteral(" "), particulars.left(100),
               v[cRmk1].toString().trimmed().left(255), v[cChq1].toString().left(20), m_names(v[cBank1]).left(50),
               0.0, dr, cr, m_balance, v[cF1Id].toInt(), kind, 14, v[cDocPref].toString(), v[cDocNo].toInt()});
    }

    // The voucher's date as the work table keeps it: its stored "yyyy-MM-dd" as it is.
    static db::Value storedDate(const db::Value& v)
    {
        const QDate d = v.toDate();
        if (!d.isValid())
            return db::Value();
        return v.type() == db::Value::Type::Text && v.toString().size() == 10 ? v : db::Value(d);
    }

    // One row through the run's statement; its values go into one list kept
    // for the whole build.
    void write(const Out& o)
    {
        db::Params& p = m_values;
        p.resize(19);
        p[0] = m_w.runId();
        p[1] = o.date;
        p[2] = o.docNo;
        p[3] = o.docType;
        p[4] = o.ind;
        p[5] = o.particulars;
        p[6] = o.narration;
        p[7] = o.chNo;
        p[8] = o.chBank;
        p[9] = o.inner;
        p[10] = o.dr;
        p[11] = o.cr;
        p[12] = o.bal;
        p[13] = o.trnId;
        p[14] = o.docId;
        p[15] = o.mdlId;
        p[16] = o.docPref;
        p[17] = o.docNoRpt;
        p[18] = m_w.nextOrder();
        m_w.insert(kInsert, p);
    }

    RunWriter& m_w;
    const Names& m_names;
    qint64 m_actId;
    double m_balance = 0;
    db::Params m_values;
};

} // namespace

qint64 buildLedger(db::Connection& year, db::Connection& mst, db::Connection& work, const LedgerRequest& r,
                   qint64 previousRun, const Progress& progress)
{
    // The opening balance and the names are read before the work file's
    // write lock is taken; the lines are read as they are written, one
    // voucher at a time, so a book of some hundred thousand lines is never
    // held whole. The progress runs to the number of source lines (1 for
    // none) and moves by one per voucher written.
    const QString source = sourceQuery(r.costId != 0);
    const db::Params params = sourceParams(r);
    const qint64 sourceRows =
        std::max<qint64>(1, year.query(QStringLiteral("SELECT COUNT(*) FROM (") + source + QStringLiteral(")"), params)[0]
                                .toInt());
    const double opening =
        balances::accountBalance(year, r.actId, r.from, QStringLiteral("OP"), r.companyId, r.yearId, r.costId);
    const Names names(mst);

    return replaceRun(
        work, kActLedg, previousRun,
        [&](RunWriter& w) {
            LedgerWriter out(w, names, r.actId);
            w.step(QStringLiteral("Ledger"), sourceRows);
            out.opening(r.from, opening);
            // The lines of the voucher at hand, their rows kept from voucher
            // to voucher and read over.
            std::vector<db::Recordset::Row> lines;
            size_t held = 0;
            const auto flush = [&] {
                if (held == 0)
                    return;
                out.voucher(lines, 0, held);
                w.advance();
                held = 0;
            };
            const int columns = cBank2 + 1;
            year.scan(source, params, [&](const db::Connection::RowView& v) {
                if (held > 0 && v.whole(cF1Id) != lines.front()[cF1Id].toInt())
                    flush();
                if (held == lines.size())
                    lines.emplace_back(columns);
                db::Recordset::Row& row = lines[held++];
                for (int i = 0; i < columns; ++i)
                    row[size_t(i)] = v.value(i);
                return true;
            });
            flush();
        },
        progress);
}

namespace {

// The rows of a run in their order, from `from` (a RowNo, or none) and at
// most `limit` of them (0: all).
void scanLedgerRows(db::Connection& work, qint64 runId, std::optional<qint64> from, qint64 limit,
                    const std::function<void(const LedgerRow&)>& row)
{
    QString sql = QStringLiteral("SELECT DocDate, DocNo, DocType, DocIND, Particulars, Narration, ChNo, ChBank, "
                                 "InnerCol, DrAmt, CrAmt, BalAmt, TrnId, DocId FROM ActLedg WHERE ")
                  + kActLedg.runColumn + QStringLiteral(" = ?");
    db::Params params{runId};
    if (from) {
        sql += QStringLiteral(" AND ") + kActLedg.orderColumn + QStringLiteral(" >= ?");
        params.emplace_back(*from);
    }
    sql += runOrder(kActLedg);
    if (limit > 0) {
        sql += QStringLiteral(" LIMIT ?");
        params.emplace_back(limit);
    }
    // One row read over the last one: its texts reuse their strings.
    LedgerRow r;
    work.scan(sql, params, [&](const db::Connection::RowView& v) {
        r.docDate = v.date(0);
        v.textInto(1, r.docNo);
        v.textInto(2, r.docType);
        v.textInto(3, r.docInd);
        v.textInto(4, r.particulars);
        v.textInto(5, r.narration);
        v.textInto(6, r.chNo);
        v.textInto(7, r.chBank);
        r.innerCol = v.number(8);
        r.drAmt = v.number(9);
        r.crAmt = v.number(10);
        r.balAmt = v.number(11);
        r.trnId = v.whole(12);
        r.docId = static_cast<int>(v.whole(13));
        row(r);
        return true;
    });
}

} // namespace

void forEachLedgerRow(db::Connection& work, qint64 runId, const std::function<void(const LedgerRow&)>& row)
{
    scanLedgerRows(work, runId, std::nullopt, 0, row);
}

void forEachLedgerRowFrom(db::Connection& work, qint64 runId, qint64 fromRowNo, qint64 count,
                          const std::function<void(const LedgerRow&)>& row)
{
    if (count > 0)
        scanLedgerRows(work, runId, fromRowNo, count, row);
}

LedgerRows ledgerRows(db::Connection& work, qint64 runId)
{
    return [&work, runId](const std::function<void(const LedgerRow&)>& row) { forEachLedgerRow(work, runId, row); };
}

LedgerRows heldRows(const std::vector<LedgerRow>& rows)
{
    return [&rows](const std::function<void(const LedgerRow&)>& row) {
        for (const LedgerRow& r : rows)
            row(r);
    };
}

std::vector<LedgerRow> readLedger(db::Connection& work, qint64 runId)
{
    std::vector<LedgerRow> out;
    forEachLedgerRow(work, runId, [&out](const LedgerRow& r) { out.push_back(r); });
    return out;
}

void LedgerSums::add(const LedgerRow& row)
{
    grandDr += row.drAmt;
    grandCr += row.crAmt;
    if (!row.opening()) {
        periodDr += row.drAmt;
        periodCr += row.crAmt;
    }
}

QString ledgerAddress(db::Connection& mst, qint64 actId)
{
    const db::Recordset rs =
        mst.query(QStringLiteral("SELECT MAdd1, MAdd2, MCity, MPhoneO FROM ActDet WHERE ActId = ?"), {actId});
    if (rs.empty())
        return QString();
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        if (rs[i].toString().isEmpty())
            return QString();
        parts << rs[i].toString();
    }
    return parts.join(u' ');
}

} // namespace vv::reports
