/*
 * Reads and writes the PatInfo row that belongs to a sales bill, and fetches the names for the
 * frame's two lists. The reading functions and SavePatient find the row through one helper, so
 * they agree on which row is the bill's even when several carry the same SPId. The reading
 * functions answer nullopt when there is no row, while SavePatient adds one. Database errors are
 * not caught here and go on to the caller.
 */
#include "entries/sales/patient.h"

#include "masters/patients/patinfo.h"
#include "platform/db/nextid.h"
#include "platform/db/transaction.h"
#include "platform/ui/keyboard.h"

namespace vv::entries::sales {

namespace {

db::Recordset billRow(db::Connection& year, qint64 spId, const QString& columns)
{
    // The column list becomes part of the SQL text, so callers pass fixed literals; the bill's id
    // is bound as a parameter. With rows 7 and 12 for one bill, the order and the limit pick 7.
    return year.query(
        QStringLiteral("SELECT %1 FROM PatInfo WHERE SPId = ? ORDER BY PatInfoId LIMIT 1").arg(columns), {spId});
}

// The text and its one blank; trailing blanks it already has count as that blank.
QString withOneBlank(const QString& text)
{
    // An empty text, or one made of blanks alone, comes out as a single blank.
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end) + u' ';
}

} // namespace

PatientLists PopCombo(db::Connection& year)
{
    masters::patients::PatientNameLists lists = masters::patients::FillPatLists(year);
    return {std::move(lists.doctors), std::move(lists.patients)};
}

std::optional<StoredPatient> ShowPatient(db::Connection& year, qint64 patSPId)
{
    if (patSPId <= 0)
        return std::nullopt;
    const db::Recordset rs = billRow(year, patSPId, QStringLiteral("PatInfoId, DrName, PatName, PatAdd1, PatCity"));
    if (rs.empty())
        return std::nullopt;
    return StoredPatient{rs[0].toInt(), rs[1].toString(), rs[2].toString(), rs[3].toString().trimmed(),
                         rs[4].toString().trimmed()};
}

std::optional<PatientLabels> ShowPatLabels(db::Connection& year, qint64 lngTrnId)
{
    const db::Recordset rs = billRow(year, lngTrnId, QStringLiteral("DrName, PatName"));
    if (rs.empty())
        return std::nullopt;
    return PatientLabels{rs[0].toString(), rs[1].toString()};
}

QString doctorLabelRefusal(bool editing) { return editing ? QString() : kNotInAddEditMode; }

bool nameKeyAccepted(const QString& text, int keyAscii)
{
    return keyAscii < ui::KeyAsciiSpace || text.size() <= 48;
}

qint64 SavePatient(db::Connection& year, qint64 spId, const PatientEntry& e)
{
    const QString blank = QStringLiteral(" ");
    db::Transaction tx(year);
    const db::Recordset found = billRow(year, spId, QStringLiteral("PatInfoId"));
    qint64 id = 0;
    if (found.empty()) {
        id = db::nextId(year, QStringLiteral("PatInfo"), QStringLiteral("PatInfoId"));
        // The new row gets just its keys, and the UPDATE below fills new and existing rows alike.
        // Both statements share the transaction, so a row with bare keys is not committed.
        year.execute(QStringLiteral("INSERT INTO PatInfo (PatInfoId, SPId) VALUES (?, ?)"), {id, spId});
    } else {
        id = found[0].toInt();
    }
    year.execute(QStringLiteral("UPDATE PatInfo SET SPId = ?, CustNo = 0, CustName = ?, MedDate = ?, PatName = ?, "
                                "PatAdd1 = ?, PatAdd2 = ?, PatAdd3 = ?, PatCity = ?, PatAge = 0, DrName = ?, "
                                "HsplName = ?, HsplAdd1 = ?, HsplAdd2 = ?, HsplAdd3 = ?, HsplCity = ? "
                                "WHERE PatInfoId = ?"),
                 {spId, blank, db::Value(e.billDate), withOneBlank(e.patName), withOneBlank(e.add1), blank, blank,
                  withOneBlank(e.city), withOneBlank(e.drName), blank, blank, blank, blank, blank, id});
    tx.commit();
    return id;
}

} // namespace vv::entries::sales
