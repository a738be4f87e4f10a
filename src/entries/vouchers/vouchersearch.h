#pragma once
// The stored vouchers of one kind as the voucher search dialogs list them,
// and the kinds those dialogs serve: which dialog, which voucher window takes
// the pick back, and what is said when a kind has no voucher yet.

#include <QDate>
#include <QString>
#include <vector>

namespace vv::db {
class Connection;
}

namespace vv::vouchers {

struct SearchKind {
    int docId;                 // File1.DocId as a number
    const char* window;        // the voucher window whose lngFile1Id takes the pick
    const char* dialog;        // the search dialog that serves it
    const char* emptyMessage;  // shown when the kind has no voucher in the open year
};

// The kinds served: 62, 63 (frmSearchVchr) and 67 to 71 (frmSearchVchrWP).
const std::vector<SearchKind>& searchKinds();
// nullptr for a kind no search dialog serves.
const SearchKind* searchKind(int docId);

struct SearchRow {
    qint64 file1Id = 0;
    QString docPref;  // as stored
    qint64 docNo = 0;
    QDate docDate;
};

// The live vouchers of a kind in a company's year, by prefix (trimmed, any
// case), then number, then id: one query, served by the File1 index on
// (NewId, OldId, DocId, upper(trim(DocPref)), DocNo).
std::vector<SearchRow> searchRows(db::Connection& year, int companyId, int yearId, const QString& sttsId, int docId);
// Its statement: company, year, kind (as text) and status bound in that order.
QString searchSql();

} // namespace vv::vouchers
