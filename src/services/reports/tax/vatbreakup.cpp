#include "services/reports/tax/vatbreakup.h"

#include <QLocale>
#include <QStringList>

namespace vv::reports {

namespace {

const char* const kFieldNames[kTaxFieldCount] = {
    "DocDate", "BillNo", "BillNoNew", "BillDate", "Party", "LSTNo", "CSTNo",
    "ExciseDBas", "ExciseDPer", "ExciseDVal", "ServiceBas", "ServicePer", "ServiceVal", "EcessVal", "HseVal",
    "Vat0Bas", "Vat4Bas", "Vat4Val", "Vat5Bas", "Vat5Val", "Vat12Bas", "Vat12Val", "VatOthBas", "VatOthVal",
    "CSTBas", "CSTVal", "AddAmt", "LessAmt", "RoundAmt", "NetAmt",
};

// The line's tax kind and value inside the grouped statements.
const QString kKind = QStringLiteral("IFNULL(substr(D.PrdExt5, 1, 1), '')");
const QString kValue = QStringLiteral("(D.Qty * D.Rate - D.Disc1Val)");
const QString kMasters = QStringLiteral("vtmst");

QString kindList(int docClass)
{
    QStringList parts;
    for (int k : vatClassKinds(docClass))
        parts << QString::number(k);
    return parts.join(QLatin1Char(','));
}

// The bill's header columns and party, from the grouped rows `g` and the
// party's rows `a` and `d` (partyJoins); columns 0 to 13.
QString headerColumns()
{
    return QStringLiteral(
        "g.SpId, g.DocId, g.DocDate, trim(IFNULL(g.DocPref, '') || IFNULL(g.DocNo, '')), trim(IFNULL(g.BillNo, '')), "
        "g.BillDate, "
        "a.ActName, d.BSTNo, d.CSTNo, "
        "g.Lines, g.AddAmt, g.LessHead, g.Disc2, g.RoundAmt");
}

// One row or none each: ActId is the key of both tables.
const QString kPartyJoins = QStringLiteral(" LEFT JOIN vtmst.ActMst a ON a.ActId = g.PartyId"
                                           " LEFT JOIN vtmst.ActDet d ON d.ActId = g.PartyId");

// The grouped header part of the inner statement.
QString innerHeader()
{
    return QStringLiteral(
        "S.SPId AS SpId, S.DocId AS DocId, S.DocDate AS DocDate, S.DocPref AS DocPref, S.DocNo AS DocNo, "
        "S.BillNo AS BillNo, S.BillDate AS BillDate, "
        "CASE WHEN S.DocId = 1 THEN S.Act2Id ELSE S.Act1Id END AS PartyId, COUNT(*) AS Lines, "
        "S.TOTVal + S.AddOthVal AS AddAmt, S.DiscVal + S.LessOthVal AS LessHead, SUM(D.Disc2Val) AS Disc2, "
        "S.RoundUp AS RoundAmt");
}

// The period, class, company and year; dates by calendar day. The bills are
// read in their id order (SP NOT INDEXED), so the lines come grouped by bill
// and the grouping needs no sort of every line: for a whole year that halves
// the time, and a month's scan of the headers costs about what the index saves.
QString conditions(const VatQuery& q, db::Params& p)
{
    p.push_back(q.companyId);
    p.push_back(q.yearId);
    p.push_back(QLocale::c().toString(q.from, QStringLiteral("yyyy-MM-dd")));
    p.push_back(QLocale::c().toString(q.to.addDays(1), QStringLiteral("yyyy-MM-dd")));
    return QStringLiteral("S.NewId = ? AND S.OldId = ? AND S.DocId IN (") + kindList(q.docClass)
           + QStringLiteral(") AND S.DocDate >= ? AND S.DocDate < ?");
}

QDate isoDate(const db::Connection::RowView& r, int c)
{
    return r.isNull(c) ? QDate() : QDate::fromString(r.text(c).left(10), Qt::ISODate);
}

bool disc2HoldsRates(int docId) { return docId == 92 || docId == 93 || docId == 210; }

// Columns 0 to 13 into the row; the less amount with or without the lines' Disc2Val.
void readHeader(const db::Connection::RowView& r, BillRow& b, bool disc2Always)
{
    b.spId = r.integer(0);
    b.docId = static_cast<int>(r.integer(1));
    b.docDate = isoDate(r, 2);
    b.docNo = r.text(3);
    b.billNo = r.text(4);
    b.billDate = isoDate(r, 5);
    b.partyName = r.text(6);
    b.lstNo = r.text(7);
    b.cstNo = r.text(8);
    b.lines = r.integer(9);
    amountOf(b.sums, TaxField::AddAmt) = r.real(10);
    double less = r.real(11);
    if (disc2Always || !disc2HoldsRates(b.docId))
        less += r.real(12);
    amountOf(b.sums, TaxField::LessAmt) = less;
    amountOf(b.sums, TaxField::RoundAmt) = r.real(13);
}

QString rateText(const db::Connection::RowView& r, int c)
{
    return r.isNull(c) ? QString() : QString::number(r.real(c), 'g', 15);
}

} // namespace

QString taxFieldName(TaxField f) { return QString::fromLatin1(kFieldNames[static_cast<int>(f)]); }

std::vector<int> vatClassKinds(int docClass)
{
    switch (docClass) {
    case 1:
        return {2, 5, 7, 14, 87, 93, 108, 110, 112, 114, 116, 118, 120, 122, 124, 135, 141, 142, 146, 148, 162, 163,
                165, 186, 210, 224};
    case 2:
        return {1, 6, 8, 13, 86, 92, 107, 109, 111, 113, 115, 117, 119, 121, 123, 134, 150, 151, 170, 225};
    case 3:
        return {11, 80, 90, 96, 142};
    case 4:
        return {12, 81, 91, 97};
    case 5:
        return {5};
    case 6:
        return {225};
    case 7:
        return {224};
    default:
        return {};
    }
}

QString vatClassName(int docClass)
{
    static const char* const names[] = {"Sales", "Purchase", "Sales Return", "Purchase Return", "Cash Memo",
                                        "Purchase Manufacturing", "Sales Manufacturing"};
    return docClass >= 1 && docClass <= 7 ? QString::fromLatin1(names[docClass - 1]) : QString();
}

QString taxKindText(const QString& kind)
{
    return kind == QLatin1String("1") ? QStringLiteral("VAT") : kind == QLatin1String("2") ? QStringLiteral("CST") : QString();
}

VatBreakup standardBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q)
{
    VatBreakup out;
    if (vatClassKinds(q.docClass).empty())
        return out;
    // The kind by comparisons on PrdExt5 rather than a function per bucket:
    // "starts with 1" is >= '1' and < '2'. Each line passes eleven buckets.
    const QString v = kValue;
    const auto sumIf = [](const QString& cond, const QString& what) {
        return QStringLiteral("SUM(CASE WHEN ") + cond + QStringLiteral(" THEN ") + what + QStringLiteral(" END)");
    };
    const QString vat = QStringLiteral("D.PrdExt5 >= '1' AND D.PrdExt5 < '2'");
    const QString cst = QStringLiteral("D.PrdExt5 >= '2' AND D.PrdExt5 < '3'");
    const QString none = QStringLiteral("NOT IFNULL(D.PrdExt5 >= '1' AND D.PrdExt5 < '3', 0)");
    const QString other = QStringLiteral("(D.ExRate IS NULL OR D.ExRate NOT IN (0, 4, 5, 12.5)) AND ") + vat;
    const QString tax = QStringLiteral("D.ExPUnit");
    const QStringList buckets{
        sumIf(QStringLiteral("(D.ExRate = 0 AND ") + vat + QStringLiteral(") OR ") + none, v),
        sumIf(QStringLiteral("D.ExRate = 4 AND ") + vat, v),
        sumIf(QStringLiteral("D.ExRate = 4 AND ") + vat, tax),
        sumIf(QStringLiteral("D.ExRate = 5 AND ") + vat, v),
        sumIf(QStringLiteral("D.ExRate = 5 AND ") + vat, tax),
        sumIf(QStringLiteral("D.ExRate = 12.5 AND ") + vat, v),
        sumIf(QStringLiteral("D.ExRate = 12.5 AND ") + vat, tax),
        sumIf(other, v),
        sumIf(other, tax),
        sumIf(cst, v),
        sumIf(cst, tax),
    };
    QStringList names;
    for (int i = 0; i < buckets.size(); ++i)
        names << QStringLiteral("g.B%1").arg(i);
    QStringList inner;
    for (int i = 0; i < buckets.size(); ++i)
        inner << buckets[i] + QStringLiteral(" AS B%1").arg(i);
    db::Params p;
    const QString where = conditions(q, p);
    const QString sql = QStringLiteral("SELECT ") + headerColumns() + QStringLiteral(", ") + names.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM (SELECT ") + innerHeader() + QStringLiteral(", ")
                        + inner.join(QStringLiteral(", "))
                        + QStringLiteral(" FROM SP S NOT INDEXED JOIN SPDet D ON D.SpId = S.SPId WHERE ") + where
                        + QStringLiteral(" GROUP BY S.SPId) g") + kPartyJoins + QStringLiteral(" ORDER BY substr(g.DocDate, 1, 10), g.SpId");

    static const TaxField order[] = {TaxField::Vat0Bas,  TaxField::Vat4Bas,  TaxField::Vat4Val,   TaxField::Vat5Bas,
                                     TaxField::Vat5Val,  TaxField::Vat12Bas, TaxField::Vat12Val,  TaxField::VatOthBas,
                                     TaxField::VatOthVal, TaxField::CSTBas,  TaxField::CSTVal};
    const db::Attachment masters(year, mastersPath, kMasters, true);
    year.scan(sql, p, [&](const db::Connection::RowView& r) {
        BillRow b;
        readHeader(r, b, false);
        for (int i = 0; i < 11; ++i)
            amountOf(b.sums, order[i]) = r.real(14 + i);
        const auto a = [&](TaxField f) { return amountOf(b.sums, f); };
        amountOf(b.sums, TaxField::NetAmt) =
            a(TaxField::AddAmt) + a(TaxField::RoundAmt) + a(TaxField::Vat0Bas) + a(TaxField::Vat4Bas)
            + a(TaxField::Vat5Bas) + a(TaxField::Vat12Bas) + a(TaxField::VatOthBas) + a(TaxField::Vat4Val)
            + a(TaxField::Vat5Val) + a(TaxField::Vat12Val) + a(TaxField::VatOthVal) + a(TaxField::CSTVal)
            + a(TaxField::CSTBas) - a(TaxField::LessAmt);
        for (size_t i = 0; i < b.sums.size(); ++i)
            out.totals[i] += b.sums[i];
        out.lines += b.lines;
        out.bills.push_back(std::move(b));
        return true;
    });
    return out;
}

VatBreakup customBreakup(db::Connection& year, const QString& mastersPath, const VatQuery& q, bool exciseSet)
{
    VatBreakup out;
    if (vatClassKinds(q.docClass).empty())
        return out;
    const QString counted = QStringLiteral("(P.t = 'All Tax' OR ") + kKind + QStringLiteral(" = P.t)");
    db::Params p{q.taxType};
    QString where = conditions(q, p);
    if (q.rate >= 0) {
        where += QStringLiteral(" AND (S.STaxRate = ? OR D.ExRate = ?)");
        p.push_back(q.rate);
        p.push_back(q.rate);
    }
    const QString sql =
        QStringLiteral("WITH P(t) AS (SELECT ?) SELECT ") + headerColumns()
        + QStringLiteral(", g.Counted, g.TaxBas, g.TaxVal, "
                         "(SELECT IFNULL(substr(x.PrdExt5, 1, 1), '') FROM SPDet x WHERE x.SpDetId = g.LastCounted), "
                         "(SELECT x.ExRate FROM SPDet x WHERE x.SpDetId = g.LastCounted) FROM (SELECT ")
        + innerHeader() + QStringLiteral(", SUM(CASE WHEN ") + counted + QStringLiteral(" THEN 1 ELSE 0 END) AS Counted, ")
        + QStringLiteral("MAX(CASE WHEN ") + counted + QStringLiteral(" THEN D.SpDetId END) AS LastCounted, ")
        + QStringLiteral("SUM(CASE WHEN ") + counted + QStringLiteral(" THEN ") + kValue + QStringLiteral(" END) AS TaxBas, ")
        + QStringLiteral("SUM(CASE WHEN ") + counted + QStringLiteral(" THEN D.ExPUnit END) AS TaxVal ")
        + QStringLiteral("FROM SP S NOT INDEXED JOIN SPDet D ON D.SpId = S.SPId, P WHERE ") + where
        + QStringLiteral(" GROUP BY S.SPId) g") + kPartyJoins + QStringLiteral(" ORDER BY substr(g.DocDate, 1, 10), g.SpId");

    const db::Attachment masters(year, mastersPath, kMasters, true);
    year.scan(sql, p, [&](const db::Connection::RowView& r) {
        out.lines += r.integer(9);
        if (!exciseSet && r.integer(14) == 0)
            return true;
        BillRow b;
        readHeader(r, b, true);
        b.taxBas = r.real(15);
        b.taxVal = r.real(16);
        b.taxKind = r.text(17);
        b.taxRate = rateText(r, 18);
        amountOf(b.sums, TaxField::NetAmt) = amountOf(b.sums, TaxField::AddAmt) + amountOf(b.sums, TaxField::RoundAmt)
                                             + b.taxBas + b.taxVal - amountOf(b.sums, TaxField::LessAmt);
        out.totalTaxVal += b.taxVal;
        for (size_t i = 0; i < b.sums.size(); ++i)
            out.totals[i] += b.sums[i];
        out.bills.push_back(std::move(b));
        return true;
    });
    return out;
}

} // namespace vv::reports
