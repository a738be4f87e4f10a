#pragma once
// A voucher of the voucher windows (receipt 67, payment 68, journal 69, debit
// note 70, credit note 71) as the windows gather it and the posting service
// stores and loads it: one header account on one side, lines on the other.

#include <QDate>
#include <QString>
#include <vector>

namespace vv::vouchers {

// A line: the account the user names (the person of a personal line) and,
// on a personal line, the account it is posted to (0 on a plain line).
struct VoucherLine {
    qint64 lineActId = 0;
    qint64 underActId = 0;
    double amount = 0;

    bool personal() const { return underActId > 0; }
    qint64 postedActId() const { return underActId != 0 ? underActId : lineActId; }
};

// The document a voucher was entered from, as its link row names it.
struct SourceLink {
    qint64 mdlDefMId = 0;  // the link row, 0 without one
    qint64 spId = 0;       // receipt, journal: the sales bill
    QString billNo;        // its number (receipt "pref no", journal "prefno")
    qint64 commEntId = 0;  // payment: the commission entry
    int mdlId = 0;         // the link's module (17 a commission entry)
    QDate commDate;
};

struct Voucher {
    int docId = 67;        // the kind
    qint64 file1Id = 0;    // 0 for a new voucher
    QString docPref;       // as typed
    qint64 docNo = 0;
    QDate docDate;
    qint64 actId = 0;      // header account
    QString actEffect;     // journal: "1" or "2" as chosen; the other kinds by kind
    double amount = 0;     // the voucher's amount (the typed amount; receipt and payment their total)
    QString docRmk;        // narration
    QString chqNo;         // receipt, payment through a bank account
    QDate chqDate;
    qint64 drawnBank = 0;  // receipt into a bank: the bank the cheque is drawn on
    int depositList = 0;   // receipt: bank deposit list 1 to 3, 0 none
    qint64 costId = 0;
    int linkId = 0;        // journal entered from a sales bill: 3, 4 or 5
    SourceLink source;
    std::vector<VoucherLine> lines;
};

// What differs by kind.
struct KindInfo {
    int docId;
    const char* headerEffect;  // "" where the user chooses (journal)
    bool headerTakesPart;      // the header account is adjusted bill-wise
    bool cheque;               // cheque fields where the header is a bank account
    bool drawnBank;
    bool depositList;
    bool linkId;
    const char* savedMessage;
};
// nullptr for a kind that is not one of the five.
const KindInfo* kindInfo(int docId);

// The effect of the header ("1" debit, "2" credit) and of the lines.
QString headerEffect(const Voucher& v);
QString lineEffect(const Voucher& v);

} // namespace vv::vouchers
