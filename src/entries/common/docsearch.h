#pragma once
// The stored documents the three "Search for Voucher" dialogs list: the item
// documents of one kind in the open company and year (or its orders), with
// the names shown beside them. Each list is one query on the year file and
// one query per kind of name on the masters file, however many rows it holds.

#include <QDate>
#include <QString>
#include <vector>

namespace vv::db {
class Connection;
}

namespace vv::entries {

struct DocSearchRow {
    qint64 id = 0;        // SPId, or SPOrdId for an order
    QString docNo;        // DocPref followed by DocNo
    QDate docDate;
    QString patName;      // the document's patient (frmSrchPhrmDoc only)
    QString name;         // party (or godown) name as the dialog shows it
    QString billNo;       // the party's bill number (frmSrchPhrmDoc only)
};

// Which company, year and kind a list is for.
struct DocSearchScope {
    int companyId = 0;   // NewId
    int yearId = 0;      // OldId
    int docId = 0;       // the document kind (gDocId)
};

// frmSrchPhrmDoc: every document of the kind, by SPId, with its patient
// name, its party (Act1Id) name and its bill number.
std::vector<DocSearchRow> phrmDocRows(db::Connection& year, db::Connection& mst, const DocSearchScope& scope);

// frmSearchDoc: intInd 3 or 4 lists the kind's orders (SPOrd by SPOrdId), any
// other value its documents (SP by SPId). The name is the godown's for the
// transfer kinds 183 and 204, else the cash customer's (CNTId) for a cash
// document (Act1Id 1), else the party's.
std::vector<DocSearchRow> searchDocRows(db::Connection& year, db::Connection& mst, const DocSearchScope& scope,
                                        int intInd);

// FrmMultiDocSrch: the kind's documents of one party (Act1Id) not yet taken
// into another document (LinkId 0), dated on or before `upTo`, by SPId.
std::vector<DocSearchRow> multiDocRows(db::Connection& year, db::Connection& mst, const DocSearchScope& scope,
                                       qint64 partyId, const QDate& upTo);

// "dd/MMM/yyyy" (English month names) and the sort key "yyyyMMdd"; "" for no date.
QString docDateShown(const QDate& date);
QString docDateKey(const QDate& date);

} // namespace vv::entries
