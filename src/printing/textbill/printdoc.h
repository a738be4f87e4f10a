#pragma once
// A document as a text bill prints it, read whole before the bill file is
// made: the SP row and its SPDet lines (in SrNo, then SPDetId order), the
// party with its address row and the cash test, every line's product name,
// part lists and unit short name in one query, and, where the layout asks
// for them, the challans the lines came from and the patient row. Null
// amounts read as 0 and Null texts as empty. Reading only: nothing here
// writes. Failures are thrown (db::Error).

#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <QTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vv::printing::textbill {

struct PrintLine {
    itemdocs::ItemLine item;
    QString name;                 // PrdMst.PrdName
    std::array<QString, 5> parts; // PrdName1 to PrdName5 of the product's part lists
    QString unit;                 // UnitMst.UnitSName
    QString unitName;             // UnitMst.UnitName
    // The challan the line came from (LnkTrnId), when the layout reads it.
    QString challanNo;            // DocPref & DocNo
    QDate challanDate;
};

struct PrintParty {
    QString name;          // ActMst.ActName; empty when the account is gone
    bool hasDetail = false;  // an ActDet row exists
    QString add1, add2, city, pin;
    QString add3;          // read for the contact (ReadNeeds::contact)
    bool cash = false;     // the account's group is of type "CASH"
};

struct PrintPatient {
    bool found = false;
    QString name, address, city, doctor;  // PatName, PatAdd1, PatCity, DrName
};

// The posted account's standing at the bill date (ReadNeeds::account).
struct PrintAccount {
    double closing = 0;      // balance up to and including the bill date, every cost centre
    double lastReceipt = 0;  // the latest receipt on or before that date; 0 without one
    QDate lastReceiptDate;   // invalid without one
};

struct PrintDoc {
    itemdocs::ItemDoc header;  // the SP row; its lines are in `lines`
    std::vector<PrintLine> lines;
    PrintParty party;
    PrintPatient patient;
    PrintParty contact;        // the account of SP.CNTId, its third address line too
    PrintAccount account;
    QString preparedBy;        // the user who saved it: "Super User" for -1, "" for an id without a row
    QString creditText;        // the installation's credit line ("BillCreditText"), "" unless set
    QTime printedAt;           // the time of the print
};

// What a layout prints beyond the document, its lines and the party.
struct ReadNeeds {
    bool challans = false;
    bool patient = false;
    bool contact = false;
    bool account = false;
    bool preparedBy = false;
    bool creditText = false;
};

// The document of that id; nullopt when it is gone.
std::optional<PrintDoc> readPrintDoc(db::Connection& year, db::Connection& mst, qint64 spId,
                                     const ReadNeeds& needs = {});

} // namespace vv::printing::textbill
