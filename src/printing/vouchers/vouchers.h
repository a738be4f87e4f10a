#pragma once
// The voucher text layouts: receipts, payments, journals, debit and credit
// notes, cash deposits and withdrawals as fixed-width text on 36-line pages.
// MdlLotPrint8X6 prints for 8-inch stationery (80-column heads, normal
// pitch); MdlLotPrint5X6 is the same layout for 5-inch stationery, written
// as its differences: 50-column heads in normal pitch, every body line in
// condensed pitch, a 50-hyphen closing rule and "5" before ".txt".
//
// Both are descriptions on the text-bill frame. Per kind: the title, the
// file, the first page's head (company, title, number and date, then the
// account lines and the column heading), the list body, the page break (a
// carry block of the footer's height, the continuation head with the column
// heading again and a B/F line) and the footer after the page is filled to
// its capacity. A deposit never breaks its page; a withdrawal is one short
// page of head and body.

#include "printing/textbill/frame.h"
#include "printing/vouchers/voucherdoc.h"

#include <QString>
#include <vector>

namespace vv::printing::vouchers {

// What a voucher's blocks read: the voucher and the texts made of it.
struct VoucherPrint {
    VoucherDoc doc;
    int kind = 0;
    QString title;
    QString words;      // the amount in words, " Only" after it
    QString narration;  // DocRmk with its line breaks as blanks
};

struct VoucherKind {
    int kind = 0;
    QString title;  // "RECEIPT VOUCHER"
    QString file;   // "RptRVWP.txt"
    textbill::KindPlan plan;
    std::vector<textbill::BodyPiece> (*body)(const VoucherPrint&, bool condensed) = nullptr;
    bool denominations = false;  // reads its File4 rows
};

struct VoucherLayout {
    QString name;
    textbill::FrameLayout frame;
    bool condensed = false;  // body lines in condensed pitch
    std::vector<VoucherKind> kinds;

    const VoucherKind* find(int kind) const;
};

const VoucherLayout& MdlLotPrint8X6();
const VoucherLayout& MdlLotPrint5X6();

// Every line of the voucher in that layout, without line ends.
QStringList renderVoucher(const VoucherLayout& layout, const VoucherKind& kind, const VoucherDoc& doc,
                          const Context& company, const textbill::Margins& margins);

// Prints the voucher (File1Id) of that kind: the margin row of the kind, the
// voucher read whole, the kind's file in the print folder, sent to the
// company's text printer. Every message is shown here: no margin row
// ("Please define settings of Voucher printing."), a voucher deleted on
// another workstation ("Somebody else has deleted this record."), a read
// failure ("Print Voucher " and the error), and the send's failures; in each
// case nothing is written. A kind the layouts do not print prints nothing. A
// deposit without denominations (one moved in from another year file) prints
// its voucher with an empty denomination list and its amount as the total.
// True when the bytes reached the printer.
bool PrintVoucher(const VoucherLayout& layout, int kind, qint64 file1Id);

} // namespace vv::printing::vouchers
