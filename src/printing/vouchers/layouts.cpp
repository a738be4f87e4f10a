/*
 * Describes seven kinds of voucher on two widths of stationery as plans of text blocks, which
 * renderVoucher() passes to the text-bill renderer. build() makes one VoucherLayout from a Style:
 * each kind gets a head and a closing block, the list kinds also get blocks for the page change,
 * and a body function turns the voucher's rows into pieces. The blocks hold their own copy of the
 * Style and reach the voucher through rec(). Heights are written as numbers apart from the
 * functions that print the lines, so a line added to a head or footer must be added to its count
 * too.
 */
#include "common/context.h"
#include "common/libprint.h"
#include "printing/textbill/fields.h"
#include "printing/vouchers/vouchers.h"

#include <QtMath>

namespace vv::printing::vouchers {

using textbill::Block;
using textbill::BlockInput;
using textbill::BodyPiece;
using textbill::C;
using textbill::KindPlan;
using textbill::L;
using textbill::Mid;
using textbill::R;
using textbill::RL;
using textbill::A;
using textbill::amt;
using textbill::dmy;
using textbill::kCondensed;
using textbill::kDoubleWidth;
using textbill::kNormal;
using textbill::rule;

namespace {

// These numbers arrive from the caller of PrintVoucher(), which also looks up the page margins by
// them, so they cannot be renumbered here alone.
enum Kind { Deposit = 62, Withdrawal = 63, Receipt = 67, Payment = 68, Journal = 69, DebitNote = 70, CreditNote = 71 };

// Where the two layouts differ.
struct Style {
    int head = 80;       // width of the heads
    int dateWidth = 50;  // the date on the number line
    bool condensed = false;
    // It keeps the files of the two layouts apart: a receipt goes to RptRVWP.txt on the wide form
    // and to RptRVWP5.txt on the narrow one.
    QString suffix;      // before ".txt"

    // A body line: in condensed pitch every line with text begins with
    // character 15 in place of the code it has in normal pitch; empty lines
    // carry no code.
    QString line(const QString& code, const QString& text) const
    {
        if (!condensed)
            return code + text;
        // The caller's code is dropped here, so a footer line asked for with kNormal still comes
        // out condensed on the narrow form.
        return text.isEmpty() ? QString() : kCondensed + text;
    }
    QString line(const QString& text) const { return line(QString(), text); }
    // The condensed form goes back to normal pitch here, which makes the rule 50 full-width
    // columns and ends the voucher out of condensed pitch.
    QString closingRule() const { return condensed ? kNormal + rule(50) : rule(80); }
};

const Style k8X6{80, 50, false, QString()};
const Style k5X6{50, 20, true, QStringLiteral("5")};

// A negative count gives an empty string; wideLine() relies on this when its text is wider than
// the head.
QString sp(int n) { return n > 0 ? QString(n, u' ') : QString(); }

// The record must hold a VoucherPrint, as renderVoucher() stores it; any other type makes any_cast
// throw std::bad_any_cast. The reference points into the record and copies nothing.
const VoucherPrint& rec(const BlockInput& in) { return std::any_cast<const VoucherPrint&>(*in.record); }

// Page 1 gives an empty string, so a voucher of a single page shows no page number in its footer.
QString pageNo(const BlockInput& in)
{
    return in.page >= 2 ? QStringLiteral("Page No ") + QString::number(in.page) : QString();
}

// A text printed condensed at double width takes six fifths of a column a
// character; it is centred in the head's width, never with a negative lead.
QString wideLine(int width, const QString& text)
{
    // For a name of 20 characters in a head of 80, the text takes 24 columns and the lead is (80 -
    // 24) / 2 = 28 blanks. They are counted in normal pitch, so kNormal has to come before them.
    const int lead = (width - qRound(text.size() * 6 / 5.0)) / 2;
    return kNormal + sp(lead) + kDoubleWidth + kCondensed + text + kNormal;
}

// The caption takes 13 columns and the number 15, so with the date width the line ends at column
// 78 (28 + 50) on the wide form and at 48 (28 + 20) on the narrow one, inside the head's width on
// both.
QString numberLine(const Style& s, const VoucherPrint& v)
{
    return QStringLiteral("     No.:    ") + L(15, v.doc.number) + R(s.dateWidth, QStringLiteral(" Date: ") + dmy(v.doc.date));
}

// The first page's head: 7 lines.
QStringList headT(const Style& s, const BlockInput& in)
{
    const Context& c = in.company;
    const VoucherPrint& v = rec(in);
    // The blank entry counts towards the 7 lines that listKind() and build() add into their
    // heights, so it cannot be dropped on its own.
    return {wideLine(s.head, c.gCompName),
            kNormal + C(s.head, c.gCompAdd1 + u' ' + c.gCompAdd2),
            C(s.head, c.gCompCity + u'-' + c.gCompPin + QStringLiteral(", ") + c.gCompState + QStringLiteral(", ") +
                          c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone + QStringLiteral(", ") +
                          c.gCompLine2),
            QString(),
            wideLine(s.head, v.title),
            kNormal + rule(s.head),
            numberLine(s, v)};
}

// The continuation head after a page break: 5 lines.
QStringList resumeHead(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    return {wideLine(s.head, in.company.gCompName), QString(), wideLine(s.head, v.title), kNormal + rule(s.head),
            numberLine(s, v)};
}

// ---- column headings (3 lines) and the B/F line ----

QStringList columnHead(const Style& s, int kind)
{
    // Each caption adds up to 75 columns, as the body lines do: 7 + 3 + 35 + 15 + 15 for a journal
    // and 10 + 3 + 47 + 15 for the others. A width changed here must change in journalLine() or
    // listBody() and in totalsLine().
    QString caption;
    switch (kind) {
    case Journal:
        caption = sp(7) + QStringLiteral("Sr ") + L(35, QStringLiteral("Account Name")) +
                  R(15, QStringLiteral("Debit Amount")) + R(15, QStringLiteral("Credit Amount"));
        break;
    case Receipt:
        caption = sp(10) + QStringLiteral("Sr ") + L(47, QStringLiteral("Received From Account")) +
                  R(15, QStringLiteral("Credit Amount"));
        break;
    case Payment:
        caption = sp(10) + QStringLiteral("Sr ") + L(47, QStringLiteral("Paid To")) + R(15, QStringLiteral("Debit Amount"));
        break;
    default:
        // The note debits the account it is addressed to, so the accounts listed under it stand on
        // the opposite side: a debit note lists credits and a credit note lists debits.
        caption = sp(10) + QStringLiteral("Sr ") + L(47, QStringLiteral("Account Name")) +
                  R(15, kind == DebitNote ? QStringLiteral("Credit Amount") : QStringLiteral("Debit Amount"));
        break;
    }
    const QString ruled = sp(5) + rule(72);
    return {s.line(ruled), s.line(caption), s.line(ruled)};
}

// The carried totals after a caption ("B/F  ", "C/F  "): both sides of a journal.
QString totalsLine(const Style& s, int kind, const QString& caption, const textbill::Totals& t)
{
    // The caption fills the 45 columns that serial and name take in a journal line (7 + 3 + 35),
    // which puts both totals under their own columns. The other kinds fill 60 (10 + 3 + 47) before
    // the single amount.
    if (kind == Journal)
        return s.line(sp(10) + R(35, caption) + A(15, t.debit) + A(15, t.credit));
    return s.line(sp(13) + R(47, caption) + A(15, t.amount));
}

// ---- the account lines before the list ----

QString dated(const VoucherDoc& d)
{
    // The cheque number decides, not the date: without a number a blank is printed, even if a
    // cheque date is stored.
    return QStringLiteral("Dated: ") + (d.chqNo.isEmpty() ? QStringLiteral(" ") : dmy(d.chqDate));
}

// The number of lines returned for each kind, blanks included, must agree with accountLineCount(),
// from which the head's height is worked out.
QStringList accountLines(const Style& s, const VoucherPrint& v)
{
    const VoucherDoc& d = v.doc;
    switch (v.kind) {
    case Receipt:
        return {s.line(QStringLiteral("  Received By Account: ") + d.account),
                s.line(QStringLiteral("  Ch.No.: ") + L(13, d.chqNo) + R(18, dated(d)) +
                       QStringLiteral(" Drawn On Bank: ") + d.drawnBank)};
    case Payment:
        return {s.line(QStringLiteral("     Paid By Account: ") + d.account),
                s.line(QStringLiteral("     Ch.No.: ") + L(15, d.chqNo) + R(50, dated(d)))};
    case DebitNote:
    case CreditNote:
        return {s.line(QStringLiteral("     To : ") + d.account), QString(),
                s.line(QStringLiteral("     Your Account has been ") +
                       (v.kind == DebitNote ? QStringLiteral("debited") : QStringLiteral("credited")) +
                       QStringLiteral(" as follows for the reason")),
                s.line(QStringLiteral("     mentioned in narration"))};
    // A journal gets no lines here because journalBody() prints its header account as the first
    // entry of the list.
    default:
        return {};
    }
}

int accountLineCount(int kind)
{
    switch (kind) {
    case Receipt:
    case Payment: return 2;
    case DebitNote:
    case CreditNote: return 4;
    default: return 0;
    }
}

// ---- bodies ----

// A name on its line and, past `first` characters, in pieces of `first`
// after 13 blanks, the last one padded.
QStringList namePieces(const Style& s, const QString& name, int first)
{
    // With `first` 47, a name of 100 characters leaves 53 for this function: one piece of 47, then
    // a last one of 6 padded to 47. A name of 47 or fewer gives no lines, and a rest of exactly 47
    // is left to the last step, so no empty piece follows it.
    QStringList out;
    QString rest = name.mid(first);
    while (rest.size() > first) {
        out << s.line(sp(13) + rest.left(first));
        rest.remove(0, first);
    }
    if (!rest.isEmpty())
        out << s.line(sp(13) + L(first, rest));
    return out;
}

std::vector<BodyPiece> listBody(const VoucherPrint& v, bool condensed)
{
    // A body function is told only whether the layout is condensed, so it picks the matching Style
    // itself; a third Style would need more than this flag.
    const Style& s = condensed ? k5X6 : k8X6;
    std::vector<BodyPiece> out;
    int serial = 1;
    for (const VoucherLine& l : v.doc.lines) {
        BodyPiece p;
        p.lines << s.line(sp(10) + L(3, QString::number(serial++)) + L(47, l.name) + A(15, l.amount));
        p.lines << namePieces(s, l.name, 47);
        // The carried and brought-forward lines print the sum of these amounts, so a piece that
        // left it out would be missing from the totals at a page change.
        p.adds.amount = l.amount;
        out.push_back(std::move(p));
    }
    return out;
}

BodyPiece journalLine(const Style& s, int serial, const QString& name, bool debit, double amount)
{
    BodyPiece p;
    const QString head = sp(7) + L(3, QString::number(serial)) + L(35, name);
    // A credit is pushed one amount column, 15 blanks, to the right; a debit line simply ends
    // after its own column.
    p.lines << s.line(debit ? head + A(15, amount) : head + sp(15) + A(15, amount));
    p.lines << namePieces(s, name, 35);
    (debit ? p.adds.debit : p.adds.credit) = amount;
    return p;
}

// The header account first, in the debit column when its effect is "1";
// the lines in the credit column when theirs is "2". No page test follows
// the header account's lines: a page they fill breaks at no later line.
std::vector<BodyPiece> journalBody(const VoucherPrint& v, bool condensed)
{
    const Style& s = condensed ? k5X6 : k8X6;
    std::vector<BodyPiece> out;
    // An effect other than "1", an empty one included, puts the header account in the credit
    // column. The lines below test the other way round: whatever is not "2" goes to the debit
    // column.
    out.push_back(journalLine(s, 1, v.doc.account, v.doc.effect == QLatin1String("1"), v.doc.amount));
    out.back().pageTested = false;
    int serial = 2;
    for (const VoucherLine& l : v.doc.lines)
        out.push_back(journalLine(s, serial++, l.name, l.effect != QLatin1String("2"), l.amount));
    return out;
}

std::vector<BodyPiece> depositBody(const VoucherPrint& v, bool condensed)
{
    const Style& s = condensed ? k5X6 : k8X6;
    std::vector<BodyPiece> out;
    for (const Denomination& n : v.doc.notes) {
        // For coins `nos` holds an amount of money and not a count. A note "500" with nos 4 gives
        // 2000, while "-1" with nos 37.5 gives 37.5 as it stands, without multiplying.
        const bool coins = n.note == QLatin1String("-1");
        const double count = coins ? 0 : n.nos;
        const double amount = coins ? n.nos : n.note.trimmed().toDouble() * n.nos;
        BodyPiece p;
        // A count of 0, which coins always have here, leaves its column blank. The widths 20 + 15
        // + 5 + 15 + 5 + 15 match the fixed heading text in depositHead() column for column.
        p.lines << s.line(sp(20) + R(15, coins ? QStringLiteral("Coins") : n.note) + QStringLiteral("    X") +
                          R(15, count == 0 ? QString() : textbill::plainNumber(count)) + QStringLiteral("    =") +
                          A(15, amount));
        out.push_back(std::move(p));
    }
    return out;
}

// ---- footers ----

QStringList totalLines(const Style& s, const VoucherPrint& v)
{
    // The total is the amount stored in the voucher's header, not a sum of the printed lines. It
    // is set to width 75, where the amounts of the list end.
    return {s.line(sp(5) + rule(72)), s.line(RL(75, QStringLiteral("Total: "), v.doc.amount)),
            s.line(sp(55) + rule(22))};
}

// Both kinds print 13 lines, the figure footerHeight() gives for them: 3 of totals, 2 of words, 3
// of narration, 1 for the cheque remark, 2 blank, the signatures and the closing rule.
QStringList footReceiptPayment(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    const bool receipt = v.kind == Receipt;
    QStringList out = totalLines(s, v);
    // The words get two lines of 60 characters and the narration two of 68; text past character
    // 120 or 136 is not printed.
    out << s.line(kNormal, QStringLiteral("     In Words: ") + v.words.left(60));
    const QString words2 = sp(15) + Mid(v.words, 61, 60);
    out << (receipt ? s.line(words2) : words2);  // the payment's second line of words carries no code
    out << s.line(QStringLiteral("     Narration: ")) << s.line(sp(10) + v.narration.left(68))
        << s.line(sp(10) + Mid(v.narration, 69, 68));
    // Without the remark an empty line takes its place, so the footer keeps its height whether or
    // not there is a cheque.
    out << (receipt && !v.doc.chqNo.isEmpty() ? s.line(QStringLiteral("     Subject to realisation of cheque"))
                                               : QString());
    out << QString() << QString();
    out << s.line((receipt ? QStringLiteral("     Authorised Signatory") + sp(40)
                           : QStringLiteral("     Prepared By    Checked By    Authorised By    Received By") + sp(5)) +
                  pageNo(in));
    out << s.closingRule();
    return out;
}

QStringList footNote(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    const Context& c = in.company;
    QStringList out = totalLines(s, v);
    out << s.line(kNormal, QStringLiteral("     Narration: ")) << s.line(sp(10) + v.narration.left(68))
        << s.line(sp(10) + Mid(v.narration, 69, 68)) << QString()
        << s.line(QStringLiteral("     Please note of this & make appropriate entry into your"))
        << s.line(QStringLiteral("     books of account.")) << QString() << QString() << QString();
    out << s.line(v.kind == DebitNote ? QStringLiteral("     For, ") + c.gCompName
                                      : QStringLiteral("     For, ") + L(55, c.gCompName) + pageNo(in));
    out << s.closingRule();
    return out;
}

QStringList footJournal(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    // The header amount is printed under both columns. The two sides are not added up or compared
    // here, so a journal whose lines do not balance still shows equal totals.
    QStringList out{s.line(sp(5) + rule(72)),
                    s.line(RL(60, QStringLiteral("Total: "), v.doc.amount) + A(15, v.doc.amount)),
                    s.line(sp(38) + rule(39))};
    out << s.line(kNormal, QStringLiteral("     Narration: ")) << s.line(sp(10) + v.narration.left(68))
        << s.line(sp(10) + Mid(v.narration, 69, 68)) << QString() << QString() << QString();
    out << s.line(QStringLiteral("     Prepared By          Checked By          Authorised By ") + sp(5) + pageNo(in));
    out << s.closingRule();
    return out;
}

QStringList footDeposit(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    QStringList out = totalLines(s, v);
    // On the wide form the second narration line switches to condensed pitch, and the signature
    // line starts with kNormal to switch back. The narrow form stays condensed until its closing
    // rule.
    out << s.line(kNormal, QStringLiteral("     In Words: ") + v.words.left(60))
        << s.line(sp(15) + Mid(v.words, 61, 60)) << QString() << s.line(QStringLiteral("     Narration:"))
        << s.line(sp(10) + v.narration.left(68)) << s.line(kCondensed, sp(10) + Mid(v.narration, 69, 68))
        << (s.condensed ? s.line(sp(55) + QStringLiteral("Signature"))
                        : kNormal + sp(50) + QStringLiteral("Signature"))
        << s.closingRule();
    return out;
}

// The deposit's bank and account lines with its own column heading: 5 lines.
QStringList depositHead(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    return {s.line(QStringLiteral("     Bank Name: ") + v.doc.account),
            s.line(QStringLiteral("     Account Name: ") + L(45, in.company.gCompName) + QStringLiteral(" No.")),
            s.line(sp(5) + rule(72)),
            s.line(sp(20) + QStringLiteral("           Note    X           Nos.    =         Amount")),
            s.line(sp(5) + rule(72))};
}

// The withdrawal: 14 lines, every one in condensed pitch on 5-inch stationery but the closing rule.
QStringList bodyWithdrawal(const Style& s, const BlockInput& in)
{
    const VoucherPrint& v = rec(in);
    const VoucherDoc& d = v.doc;
    // Unlike Style::line(), this puts the code before empty texts as well, so the two are not
    // interchangeable for the blank lines below.
    const auto w = [&s](const QString& text) { return s.condensed ? kCondensed + text : text; };
    return {w(QStringLiteral("     Withdrawal from Bank: ") + d.account),
            w(QStringLiteral("     By Cheque No.: ") + d.chqNo),
            w(QStringLiteral("     Sum of Rs.: ")),
            w(sp(10) + VxToWords(d.amount, 0)),
            w(sp(55) + rule(22)),
            w(RL(75, QStringLiteral("Rs. "), d.amount)),
            w(sp(55) + rule(22)),
            w(QStringLiteral("     Narration: ")),
            w(sp(10) + v.narration.left(68)),
            w(sp(10) + Mid(v.narration, 69, 68)),
            w(QString()),
            w(QString()),
            w(sp(50) + QStringLiteral("Signature")),
            s.condensed ? kNormal + rule(80) : rule(80)};
}

// These are the line counts of the foot functions. They enter the reserved lines, the closing
// block and the carry block, so a footer that gains a line needs its number raised here.
int footerHeight(int kind)
{
    switch (kind) {
    case Deposit:
    case Journal: return 11;
    // The withdrawal prints its whole text as the closing block, whose 14 lines build() states
    // itself.
    case Withdrawal: return 0;
    case Receipt:
    case Payment: return 13;
    default: return 14;
    }
}

// The carry block of a full page, of the footer's height.
QStringList carry(const Style& s, const BlockInput& in)
{
    QStringList out{QString(), totalsLine(s, in.kind, QStringLiteral("C/F  "), in.totals), rule(80)};
    // Three lines stand above and the page number follows, so fh - 4 blanks bring the block to the
    // footer's height: for a receipt 3 + 9 + 1 = 13.
    for (int i = 0; i < footerHeight(in.kind) - 4; ++i)
        out << QString();
    out << s.line(sp(65) + QStringLiteral("Page No ") + QString::number(in.page));
    return out;
}

// Builds the plan shared by the five kinds that print a list of accounts; only the foot function,
// the texts and the heights taken from the kind differ, besides the journal's own body.
VoucherKind listKind(const Style& s, int kind, const char* title, const char* file,
                     QStringList (*foot)(const Style&, const BlockInput&))
{
    VoucherKind k;
    k.kind = kind;
    k.title = QString::fromLatin1(title);
    k.file = QString::fromLatin1(file) + s.suffix + QStringLiteral(".txt");
    k.body = kind == Journal ? journalBody : listBody;
    const int fh = footerHeight(kind);
    KindPlan& p = k.plan;
    p.kinds = {kind};
    // Footer, head, account lines and column heading together: 13 + 7 + 2 + 3 = 25 for a receipt,
    // 11 + 7 + 0 + 3 = 21 for a journal and 14 + 7 + 4 + 3 = 28 for a note.
    p.reserved = fh + 7 + accountLineCount(kind) + 3;
    // Later pages have the 5-line head and no account lines, so a receipt keeps only 13 + 5 + 3 =
    // 21 lines from its list there.
    p.resumeReserved = fh + 5 + 3;
    p.topMargin = p.bottomMargin = true;
    p.head = Block{QStringLiteral("PrintHeadT"),
                   [s](const BlockInput& in) {
                       QStringList out = headT(s, in);
                       out << accountLines(s, rec(in)) << columnHead(s, in.kind);
                       return out;
                   },
                   7 + accountLineCount(kind) + 3};
    p.closing = Block{QStringLiteral("Footer"), [s, foot](const BlockInput& in) { return foot(s, in); }, fh};
    p.fill = textbill::Fill{textbill::Fill::To::Capacity, 0};
    p.breaks = true;
    // The last line's name stops where the page is full: its rest is not printed.
    p.lastNameCut = true;
    // The block has the footer's height, so it fits the room already kept free for the footer on a
    // page that turns out not to be the last.
    p.carry = Block{QStringLiteral("PageBreak"), [s](const BlockInput& in) { return carry(s, in); }, fh};
    p.resume = Block{QStringLiteral("PageBreak"),
                     [s](const BlockInput& in) {
                         QStringList out = resumeHead(s, in);
                         out << columnHead(s, in.kind);
                         return out;
                     },
                     8};
    // A continued page always opens with what it carries, whatever its sign.
    p.broughtForward = Block{QStringLiteral("B/F"),
                             [s](const BlockInput& in) {
                                 return QStringList{totalsLine(s, in.kind, QStringLiteral("B/F  "), in.totals)};
                             },
                             1};
    return k;
}

VoucherLayout build(const QString& name, const Style& s)
{
    VoucherLayout l;
    l.name = name;
    l.condensed = s.condensed;

    VoucherKind deposit;
    deposit.kind = Deposit;
    deposit.title = QStringLiteral("CASH DEPOSIT");
    deposit.file = QStringLiteral("RptCD") + s.suffix + QStringLiteral(".txt");
    deposit.body = depositBody;
    // PrintVoucher() passes this on to readVoucher(); without it the notes stay empty and
    // depositBody() has nothing to print.
    deposit.denominations = true;
    {
        KindPlan& p = deposit.plan;
        p.kinds = {Deposit};
        // The footer's 11 lines, the head's 7 and the 5 of depositHead() make 23; the last two are
        // the 12 given as the height of the head block.
        p.reserved = footerHeight(Deposit) + 7 + 5;
        p.topMargin = p.bottomMargin = true;
        p.head = Block{QStringLiteral("PrintHeadT"),
                       [s](const BlockInput& in) {
                           QStringList out = headT(s, in);
                           out << depositHead(s, in);
                           return out;
                       },
                       12};
        p.closing = Block{QStringLiteral("PrDetCD"), [s](const BlockInput& in) { return footDeposit(s, in); }, 11};
        p.fill = textbill::Fill{textbill::Fill::To::Capacity, 0};
    }

    VoucherKind withdrawal;
    withdrawal.kind = Withdrawal;
    withdrawal.title = QStringLiteral("CASH WITHDRAWAL");
    withdrawal.file = QStringLiteral("RptCW") + s.suffix + QStringLiteral(".txt");
    {
        // No body function is set for this kind, so renderVoucher() passes an empty list of pieces
        // and the page consists of the head and the closing block.
        KindPlan& p = withdrawal.plan;
        p.kinds = {Withdrawal};
        p.topMargin = p.bottomMargin = true;
        p.head = Block{QStringLiteral("PrintHeadT"), [s](const BlockInput& in) { return headT(s, in); }, 7};
        p.closing = Block{QStringLiteral("PrDetCw"), [s](const BlockInput& in) { return bodyWithdrawal(s, in); }, 14};
    }

    l.kinds = {deposit,
               withdrawal,
               listKind(s, Receipt, "RECEIPT VOUCHER", "RptRVWP", footReceiptPayment),
               listKind(s, Payment, "PAYMENT VOUCHER", "RptPVWP", footReceiptPayment),
               listKind(s, Journal, "JOURNAL VOUCHER", "RptJVWP", footJournal),
               listKind(s, DebitNote, "DEBIT NOTE", "RptDrNtWP", footNote),
               listKind(s, CreditNote, "CREDIT NOTE", "RptCrNtWP", footNote)};
    return l;
}

} // namespace

// Returns nullptr for a kind without a layout, on which PrintVoucher() stops without writing. The
// pointer leads into `kinds` and holds as long as the layout does.
const VoucherKind* VoucherLayout::find(int kind) const
{
    for (const VoucherKind& k : kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

const VoucherLayout& MdlLotPrint8X6()
{
    // Built on the first call and then shared, so pointers that find() gives into it stay valid
    // until the program ends.
    static const VoucherLayout layout = build(QStringLiteral("MdlLotPrint8X6"), k8X6);
    return layout;
}

const VoucherLayout& MdlLotPrint5X6()
{
    static const VoucherLayout layout = build(QStringLiteral("MdlLotPrint5X6"), k5X6);
    return layout;
}

} // namespace vv::printing::vouchers
