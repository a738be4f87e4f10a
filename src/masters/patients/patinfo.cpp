#include "masters/patients/patinfo.h"

#include "platform/db/nextid.h"
#include "platform/db/transaction.h"

#include <stdexcept>

namespace vv::masters::patients {

namespace {

std::vector<QString> distinctNames(db::Connection& year, const QString& column)
{
    // Blank-only and missing names are not offered; the rest as stored.
    const db::Recordset rs = year.query(
        QStringLiteral("SELECT DISTINCT %1 FROM PatInfo WHERE %1 IS NOT NULL AND Trim(%1) <> ''").arg(column));
    std::vector<QString> names;
    names.reserve(rs.size());
    for (const db::Recordset::Row& row : rs.rows())
        names.push_back(row[0].toString());
    return names;
}

// The day's rows are those from the date up to (not including) the next day,
// so a stored time of day does not hide a row and the index serves the range.
db::Params dayRange(const QDate& day) { return {db::Value(day), db::Value(day.addDays(1))}; }

// The typed text and its one blank. A name picked from the lists comes with
// the blank it was stored with; that blank (or a run of them) counts as the
// one, so the same name picked again is stored the same and the lists keep
// one entry for it.
QString withBlank(const QString& typed)
{
    qsizetype end = typed.size();
    while (end > 0 && typed.at(end - 1) == u' ')
        --end;
    return typed.left(end) + u' ';
}

} // namespace

PatientNameLists FillPatLists(db::Connection& year)
{
    return {distinctNames(year, QStringLiteral("DrName")), distinctNames(year, QStringLiteral("PatName"))};
}

PatInfoCheck ValidPatInfo(const PatInfoEntry& e)
{
    if (e.patName.trimmed().isEmpty())
        return PatInfoCheck::NoPatient;
    if (e.drName.trimmed().isEmpty())
        return PatInfoCheck::NoDoctor;
    return PatInfoCheck::Valid;
}

int NextCustNo(db::Connection& work, const QDate& counterDate)
{
    const db::Recordset rs = work.query(
        QStringLiteral("SELECT DISTINCT SrNo FROM SalCnt WHERE DocDate >= ? AND DocDate < ? AND Billed = '2' "
                       "AND SrNo > 0 ORDER BY SrNo"),
        dayRange(counterDate));
    int next = 1;
    for (const db::Recordset::Row& row : rs.rows()) {
        if (row[0].toInt() != next)
            return next;
        ++next;
    }
    return next;
}

qint64 SavePatInfo(db::Connection& year, const PatInfoEntry& e, qint64 spId, int custNo, const QDate& medDate)
{
    const QString blank = QStringLiteral(" ");
    db::Transaction tx(year);
    const qint64 id = db::nextId(year, QStringLiteral("PatInfo"), QStringLiteral("PatInfoId"));
    year.execute(QStringLiteral("INSERT INTO PatInfo (PatInfoId, SPId, CustNo, CustName, MedDate, PatName, PatAdd1, "
                                "PatAdd2, PatAdd3, PatCity, PatAge, DrName, HsplName, HsplAdd1, HsplAdd2, HsplAdd3, "
                                "HsplCity) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"),
                 {id, spId, custNo, blank, db::Value(medDate), withBlank(e.patName), withBlank(e.add1),
                  withBlank(e.add2), withBlank(e.add3), withBlank(e.city), withBlank(e.drName), blank, blank, blank,
                  blank, blank});
    tx.commit();
    return id;
}

CounterCustomer AddCntCust(db::Connection& work, db::Connection& year, const PatInfoEntry& e,
                           const QDate& counterDate, int custNoShown)
{
    if (ValidPatInfo(e) != PatInfoCheck::Valid)
        throw std::invalid_argument("patient or doctor name missing");
    const db::Params day = dayRange(counterDate);
    db::Transaction tx(work);
    // Customers of every other date go, with their staged items.
    const QString otherDates = QStringLiteral("DocDate IS NULL OR DocDate < ? OR DocDate >= ?");
    work.execute(QStringLiteral("DELETE FROM SalCntDet WHERE SalCntId IN (SELECT SalCntId FROM SalCnt WHERE %1)")
                     .arg(otherDates),
                 day);
    work.execute(QStringLiteral("DELETE FROM SalCnt WHERE %1").arg(otherDates), day);

    CounterCustomer c;
    c.patInfoId = SavePatInfo(year, e, 0, custNoShown, counterDate);

    c.salCntId = db::nextId(work, QStringLiteral("SalCnt"), QStringLiteral("SalCntId"));
    const db::Recordset last =
        work.query(QStringLiteral("SELECT Max(DayNo) FROM SalCnt WHERE DocDate >= ? AND DocDate < ?"), day);
    c.dayNo = last.empty() || last[0].isNull() ? 1 : static_cast<int>(last[0].toInt()) + 1;
    c.srNo = NextCustNo(work, counterDate);
    work.execute(QStringLiteral("INSERT INTO SalCnt (SalCntId, DayNo, SrNo, DocDate, CustName, PatName, DrName, "
                                "PatAge, PatInfoId, Billed) VALUES (?, ?, ?, ?, '', ?, ?, 0, ?, '2')"),
                 {c.salCntId, c.dayNo, c.srNo, db::Value(counterDate), e.patName.trimmed(), e.drName.trimmed(),
                  c.patInfoId});
    tx.commit();
    return c;
}

} // namespace vv::masters::patients
