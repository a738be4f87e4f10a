#pragma once
// An accounting voucher as its text layouts print it, read whole before any
// file is made: the File1 row with the names of its account and drawn-on
// bank, its File2 lines in File2Id order with their account names (one query
// over the year file with the masters attached), and for a cash deposit its
// File4 denominations, the highest note first (notes compared by numeric
// value, coins "-1" last; rows of one note value in their stored order).
// A missing account reads as an empty name, Null amounts as 0 and Null
// texts as empty. Reading only; failures are thrown (db::Error).

#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::printing::vouchers {

struct VoucherLine {
    QString name;    // ActMst.ActName of File2.ActId
    QString effect;  // File2.ActEffect: "1" debit, "2" credit
    double amount = 0;
};

struct Denomination {
    QString note;  // the note value as text, "-1" for coins
    double nos = 0;  // the count of notes, or the amount of the coins
};

struct VoucherDoc {
    qint64 file1Id = 0;
    QString number;    // DocPref & DocNo
    QDate date;
    QString account;   // ActMst.ActName of File1.ActId
    QString effect;    // File1.ActEffect
    double amount = 0; // DocAmt
    QString remark;    // DocRmk as stored
    QString chqNo;
    QDate chqDate;
    QString drawnBank; // ActMst.ActName of File1.DrawnBank
    std::vector<VoucherLine> lines;
    std::vector<Denomination> notes;
};

// The voucher of that File1Id, with its denominations when asked for;
// nullopt when it is gone.
std::optional<VoucherDoc> readVoucher(db::Connection& year, db::Connection& mst, qint64 file1Id,
                                      bool denominations);

} // namespace vv::printing::vouchers
