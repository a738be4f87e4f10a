#pragma once
// Patient rows (PatInfo of the year file) and the counter customers of the day
// (SalCnt of the work file, with their staged items in SalCntDet).
//
// A counter customer is registered in two steps, in this order: its patient
// row is written and committed in the year file, then its SalCnt row in the
// work file, in the work file's own transaction. When the work-file step
// fails, the patient row stays without a counter customer.
//
// Customer numbers (SrNo) are the smallest positive number not held by an
// open customer ("2") of the date, so the numbers of billed customers are
// given again; day numbers (DayNo) run on within the date and are never reused.
// Registering a customer deletes the customers of every other date with their
// staged items, billed or not.

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::masters::patients {

// The names offered by the patient and doctor lists: every distinct stored
// name, as stored (a trailing blank included), leaving out names that are
// blank after trimming.
struct PatientNameLists {
    std::vector<QString> doctors;
    std::vector<QString> patients;
};
PatientNameLists FillPatLists(db::Connection& year);

// What the patient dialog gathers.
struct PatInfoEntry {
    QString patName;
    QString drName;
    QString add1, add2, add3;
    QString city;
};

// The refusal of an entry ("Enter Patient Name." or "Enter Doctor Name.").
enum class PatInfoCheck { Valid, NoPatient, NoDoctor };
PatInfoCheck ValidPatInfo(const PatInfoEntry& e);

// The next customer number of the counter's date.
int NextCustNo(db::Connection& work, const QDate& counterDate);

// Adds a patient row in a transaction of its own: every text is the typed
// text followed by one blank, so none is ever empty. Returns its PatInfoId.
qint64 SavePatInfo(db::Connection& year, const PatInfoEntry& e, qint64 spId, int custNo, const QDate& medDate);

// The counter customer registered.
struct CounterCustomer {
    qint64 salCntId = 0;
    int dayNo = 0;
    int srNo = 0;
    qint64 patInfoId = 0;
};

// Registers the next counter customer of the date (see above). `custNoShown`
// is the customer number the dialog showed, written into the patient row; the
// SalCnt row takes the number computed again inside its transaction. Throws
// std::invalid_argument for an entry that ValidPatInfo refuses, and the
// database's error when a step fails (nothing of the failed file is kept).
CounterCustomer AddCntCust(db::Connection& work, db::Connection& year, const PatInfoEntry& e,
                           const QDate& counterDate, int custNoShown);

} // namespace vv::masters::patients
