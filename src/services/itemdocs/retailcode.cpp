/*
 * Builds the retail code of one line from settings read beforehand. readRetailScheme picks out the
 * scheme and year digit by character position, and its result is passed to GetRetlCode with the
 * line's own figures. Scheme "2" alone goes back to the year file, to reuse or count earlier
 * codes; the others work from their arguments alone. Nothing here writes, so the caller stores the
 * code.
 */
#include "services/itemdocs/retailcode.h"

#include "services/batches/batches.h"

namespace vv::itemdocs {

namespace {

// The character at a 1-based position, "" beyond the end.
QString at(const QString& text, int position)
{
    return text.size() >= position ? text.mid(position - 1, 1) : QString();
}

qint64 numberOf(const QString& text) { return db::Value(text).toInt(); }

// Amounts match when they agree to the paisa.
const QString kPaise = QStringLiteral("round(%1 * 100)");

// The party's own sequence for the product: counting up from 1 along its
// codes in order while each code's last `len` characters read as the count.
qint64 nextSequence(db::Connection& year, const RetailCodeLine& l, int len)
{
    // The counter is the next number to give, so no earlier codes yield 1. With a length of 2,
    // endings 01, 02 and 04 yield 3: the gap is taken before any higher number.
    qint64 counter = 1;
    year.forEach(QStringLiteral("Select l.RetlCode from SPDet l join SP h on h.SPId = l.SpId where l.PrdId = ? "
                                "and h.NewId = ? and h.OldId = ? and h.DocId in (134, 147) and h.Act1Id = ? "
                                "order by l.RetlCode"),
                 {l.productId, l.companyId, l.yearId, l.partyId},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     const QString code = r[0].toString();
                     // A length of 0 leaves no digits to compare, so the count stays at 1 and
                     // padCode then drops it from the code.
                     if (len <= 0 || numberOf(code.right(len)) != counter)
                         return false;
                     ++counter;
                     return true;
                 });
    return counter;
}

QString partyCode(db::Connection& year, const RetailScheme& s, const RetailCodeLine& l)
{
    // Rate and MRP are doubles, so both sides are rounded to whole paise before comparing: 10.5
    // matches as 1050. The lowest SpDetId decides when several lines match.
    const db::Recordset same = year.query(
        QStringLiteral("Select l.RetlCode from SPDet l join SP h on h.SPId = l.SpId where l.PrdId = ? "
                       "and h.NewId = ? and h.OldId = ? and h.DocId in (134, 147) and h.Act1Id = ? and ")
            + kPaise.arg(QStringLiteral("l.Rate")) + QStringLiteral(" = ") + kPaise.arg(QStringLiteral("?"))
            + QStringLiteral(" and ") + kPaise.arg(QStringLiteral("l.MRPRate")) + QStringLiteral(" = ")
            + kPaise.arg(QStringLiteral("?")) + QStringLiteral(" order by l.SpDetId limit 1"),
        {l.productId, l.companyId, l.yearId, l.partyId, l.rate, l.mrp});
    if (!same.empty())
        return same.field(0, 0).toString();
    return padCode(s.prdCdLen, l.productCode) + padCode(s.prtyCdLen, l.partyCode)
           + padCode(s.rateCdLen, QString::number(nextSequence(year, l, s.rateCdLen)));
}

} // namespace

RetailScheme readRetailScheme(db::Connection& sys, db::Connection& set, int companyId, int yearId)
{
    RetailScheme s;
    const db::Recordset company =
        sys.query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {companyId});
    // A missing company row leaves the scheme empty, which matches no branch of GetRetlCode and so
    // gives no code.
    s.scheme = company.empty() ? QString() : at(company.field(0, 0).toString(), 6);
    const db::Recordset year =
        sys.query(QStringLiteral("Select OldRes1 from OldMst where OldId = ? and NewId = ?"), {yearId, companyId});
    s.yearDigit = year.empty() ? 0 : int(numberOf(at(year.field(0, 0).toString(), 2)));
    if (s.scheme == QStringLiteral("2")) {
        const db::Recordset len = set.query(
            QStringLiteral("Select PrdCdLen, PrtyCdLen, RateCdLen from CodeSet where NewId = ? order by rowid limit 1"),
            {companyId});
        if (!len.empty()) {
            s.prdCdLen = int(len.field(0, 0).toInt());
            s.prtyCdLen = int(len.field(0, 1).toInt());
            s.rateCdLen = int(len.field(0, 2).toInt());
        }
    }
    return s;
}

QString padCode(int n, const QString& text)
{
    if (n <= 0)
        return {};
    // With n = 6, "42" becomes "000042" and "1234567" becomes "123456": the cut keeps the leading
    // characters.
    return text.size() > n ? text.left(n) : text.rightJustified(n, u'0');
}

QString GetRetlCode(db::Connection& year, const RetailScheme& s, const RetailCodeLine& l)
{
    const QString digit = QString::number(s.yearDigit);
    const qint64 serial = numberOf(l.serial.left(6));
    // Needs the line's id already assigned. Product "AB12", digit 5 and id 42 give "000AB12" + "5"
    // + "000042".
    if (s.scheme == QStringLiteral("1"))
        return padCode(7, l.productCode.left(7)) + digit + padCode(6, QString::number(l.spDetId));
    if (s.scheme == QStringLiteral("2"))
        return partyCode(year, s, l);
    // Unpadded, so the length varies: digit 5 and serial "000123" give "5123", where scheme "4"
    // gives "5000123".
    if (s.scheme == QStringLiteral("3"))
        return digit + QString::number(serial);
    if (s.scheme == QStringLiteral("4"))
        return digit + padCode(6, QString::number(serial));
    if (s.scheme == QStringLiteral("6")) {
        // An empty or unreadable expiry adds nothing, leaving the batch number alone as the code.
        const QDate expiry = l.expiry.trimmed().isEmpty() ? QDate() : services::batches::parseExpiry(l.expiry);
        return (expiry.isValid() ? expiry.toString(QStringLiteral("yyyyMMdd")) : QString()) + l.batchNo;
    }
    return {};
}

} // namespace vv::itemdocs
