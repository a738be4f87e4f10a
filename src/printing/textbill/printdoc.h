#pragma once
// A document as a text bill prints it, read whole before the bill file is
// made: the SP row and its SPDet lines (in SrNo, then SPDetId order; of a
// line only the columns the layouts print, the others at their defaults), the
// party with its address row and the cash test, every line's product name,
// part lists and unit short name in one query, and, where the layout asks
// for them, the challans the lines came from and the patient row. Null
// amounts read as 0 and Null texts as empty. Reading only: nothing here
// writes. Failures are thrown (db::Error).

#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"
#include "services/sales/lineamounts.h"

#include <QDate>
#include <QTime>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vv::printing::textbill {

struct PrintLine {
    itemdocs::ItemLine item;      // the columns the layouts print (printdoc.cpp)
    QString name;                 // PrdMst.PrdName
    std::array<QString, 5> parts; // PrdName1 to PrdName5 of the product's part lists
    QString unit;                 // UnitMst.UnitSName
    QString unitName;             // UnitMst.UnitName
    QString firstUnit;            // UnitMst.UnitSName of the product's first unit (PrdUnit1Id)
    // The challan the line came from (LnkTrnId), when the layout reads it.
    QString challanNo;            // DocPref & DocNo
    QDate challanDate;
    bool product = false;         // the product has a PrdMst row
};

struct PrintParty {
    QString name;          // ActMst.ActName; empty when the account is gone
    bool hasDetail = false;  // an ActDet row exists
    QString add1, add2, add3, city, pin;
    QString bstNo, cstNo, exRegNo;  // the party's registrations (ExRegNo: its drug licence)
    bool cash = false;     // the bill's account (Act1Id) is of a group of type "CASH"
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

// What the memo layouts print of the bill's people and the company's message.
struct PrintMemo {
    QString salesman;       // ActMst.ActName of SManId
    QString groupType;      // ActGrpMst.ActGrpType of Grp1Id, trimmed and upper-cased
    QString counterName;    // CNTMst FName, MName and LName of CNTId, joined by single blanks
    QString counterCode;    // CNTMst.CNTCode
    QString message;        // the first MsgMst.Msg of the document's kind and company
};

struct PrintDoc {
    itemdocs::ItemDoc header;  // the SP row; its lines are in `lines`
    // What the company's entry forms say of a line's tax, for the line nets
    // the layouts print by the one definition of a line's amounts.
    services::lines::LineRules lineRules;
    std::vector<PrintLine> lines;
    PrintParty party;
    PrintPatient patient;
    PrintParty contact;        // the named party (namedParty), its third address line too
    PrintAccount account;
    QString preparedBy;        // the user who saved it: "Super User" for -1, "" for an id without a row
    QString creditText;        // the installation's credit line ("BillCreditText"), "" unless set
    QTime printedAt;           // the time of the print
    double balance = 0;  // the ledger balance the layout asked for, rounded to two decimals
    QString doctor;      // the doctor the layout asked for
    QString customer;  // ActMst.ActName of CNTId, when the layout reads it
    QString customerAdd1;  // ActDet.MAdd1 of CNTId, or of Act1Id when CNTId is 0 (with the customer)
    // The customer's own details row (ActDet of CNTId), with the customer.
    struct CustomerDetail {
        bool found = false;
        QString add1, city, cstNo, bstNo;
    } customerDetail;
    // The document the header's LinkId names, printed after the lines and
    // taken off the totals (the sales return of a sale), when the layout reads it.
    std::optional<itemdocs::ItemDoc> linkedHeader;
    std::vector<PrintLine> linkedLines;
    QString reportLine1, reportLine2;  // RptHead.Line1 and Line2 of the company's sales bill (kind 7), with the captions
    PrintMemo memo;    // when the layout reads it
    // CapSet FldCap1 to FldCap4 of the company's sales bill (kind 7), when the layout reads them.
    std::array<QString, 4> captions;
};

// What a layout prints beyond the document, its lines and the party.
struct ReadNeeds {
    bool challans = false;
    bool patient = false;
    bool contact = false;
    bool account = false;
    bool preparedBy = false;
    bool creditText = false;
    // A cash bill (its Act1Id of a cash group) is printed for the party chosen on it, CNTId.
    bool cashPartyFromCnt = false;
    // The closing balance ("CL") at DocDate in the bill's cost centre, of the
    // party printed or of CNTId.
    enum class Balance { None, Party, Cnt };
    Balance balance = Balance::None;
    // The doctor: the account whose id IssTime leads with, or VehNo when it leads with no id.
    bool doctor = false;
    bool customer = false;  // the name of the account in CNTId
    bool memo = false;      // PrintMemo
    bool captions = false;  // PrintDoc::captions, from the settings file
    bool linked = false;    // the document of LinkId with its lines
};

// The party a document names: the account chosen on it (CNTId), or, on a
// document that keeps none there (a transfer side), the account it posts (Act1Id).
inline qint64 namedParty(const itemdocs::ItemDoc& h) { return h.CNTId > 0 ? h.CNTId : h.Act1Id; }

// The document of that id; nullopt when it is gone.
std::optional<PrintDoc> readPrintDoc(db::Connection& year, db::Connection& mst, qint64 spId,
                                     const ReadNeeds& needs = {});

} // namespace vv::printing::textbill
