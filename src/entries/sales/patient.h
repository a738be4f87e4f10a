#pragma once
// The patient and doctor of a retail sales bill: one PatInfo row of the year
// file per bill, found by the bill's SPId.
//
// The row is written after the bill itself is committed, in a transaction of
// its own, so a failure here leaves the bill saved. Every text column gets the
// frame's text followed by one blank (never an empty text); a text shown from
// a stored row already ends in its blank and keeps that one blank when saved
// again, so saving a bill twice stores the same names.
//
// The lists offer every distinct stored name as stored, a trailing blank
// included, leaving out names that are blank after trimming. A walk-in
// customer is named "Walk In".
//
// Windows use these through PatientFrame (patientframe.h).

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::entries::sales {

inline const QString kWalkIn = QStringLiteral("Walk In");
// Said when the doctor label is clicked on a bill that is not new or being edited.
inline const QString kNotInAddEditMode = QStringLiteral("Presently this bill is not in 'add' or 'edit' mode.");
inline const QString kNotInAddEditTitle = QStringLiteral("Control message");

// The names offered in the doctor and patient lists.
struct PatientLists {
    std::vector<QString> doctors;
    std::vector<QString> patients;
};
PatientLists PopCombo(db::Connection& year);

// The patient row of a bill as the frame shows it: the names as stored, the
// address line and the city trimmed.
struct StoredPatient {
    qint64 patInfoId = 0;
    QString drName;
    QString patName;
    QString add1;
    QString city;
};
// The row of the bill `patSPId`; nullopt for no bill (0) or no row.
std::optional<StoredPatient> ShowPatient(db::Connection& year, qint64 patSPId);

// What the doctor and patient labels of a stored bill say; nullopt when the
// bill has no patient row (the labels are then left as they are).
struct PatientLabels {
    QString doctor;
    QString patient;
};
std::optional<PatientLabels> ShowPatLabels(db::Connection& year, qint64 lngTrnId);

// The refusal of a click on the doctor label: empty while the bill is new or
// being edited (the patient dialog may open), the message otherwise.
QString doctorLabelRefusal(bool editing);

// A name list takes at most 49 typed characters: a character typed while its
// text is longer than 48 is refused. Control keys (Enter, Backspace) pass.
bool nameKeyAccepted(const QString& text, int keyAscii);

// What the frame holds when the bill is saved.
struct PatientEntry {
    QString patName;
    QString drName;
    QString add1;
    QString city;
    QDate billDate;
};
// Writes the patient row of the saved bill `spId` in its own transaction:
// the bill's row is updated in place, or one is added with the largest
// PatInfoId plus one (1 in a new year file). Returns its PatInfoId.
qint64 SavePatient(db::Connection& year, qint64 spId, const PatientEntry& e);

} // namespace vv::entries::sales
