/*
 * Turns one filled MossetBill into a fixed text page, writes it to disk and sends it to the
 * printer. readMossetParty fills just the name and address fields and belongs before printMosset,
 * which reads nothing from the masters. printMosset has mossetLines lay out the whole page in
 * memory before the file is written. Amounts arrive as text and are placed, not added up; the net
 * becomes a number only for its wording.
 */
#include "printing/trading/mosset.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libprint.h"
#include "common/printsettings.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/value.h"
#include "platform/ui/messages.h"
#include "printing/textbill/billfile.h"
#include "printing/textbill/fields.h"

#include <cmath>

namespace vv::printing::trading {

using namespace textbill;

namespace {

constexpr int kItemArea = 33;

// The code goes in front after the text has been padded, so it takes up none of the 75 counted
// columns.
QString cond(const QString& text) { return kCondensed + text; }

} // namespace

// There are 14 fixed lines above the item area and 19 below it, so a bill of up to 33 items gives
// 66 lines. Adding or dropping a line changes that height.
QStringList mossetLines(const MossetBill& b, const Context& c)
{
    QStringList out;
    const QString ruled = cond(rule(75));
    out << QString();
    // The name stands a half of its length left of the middle, the blanks rounded half to even.
    const int lead = int(std::nearbyint((75.0 - c.gCompName.size() / 2.0) / 2.0));
    // A name of 20 characters gives (75 - 10) / 2 = 32.5, rounded to 32 blanks. A very long name
    // would make the count negative, hence the floor of 0.
    out << cond(QString(std::max(0, lead), u' ') + c.gCompName);
    out << cond(C(75, c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2));
    out << cond(C(75, c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState
                          + QStringLiteral(", ") + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone
                          + QStringLiteral(", ") + c.gCompLine2));
    out << QStringLiteral("     ") + cond(QStringLiteral("Distributors of VELTARO PVC SWR & PLUMBING PIPES & FITTINGS"));
    out << QString(20, u' ') + cond(QStringLiteral("INVOICE CUM DELIVERY CHALLAN"));
    out << ruled;
    out << cond(L(50, QStringLiteral(" M/s. ") + b.partyName) + QStringLiteral("   Bill No. :") + b.prefix
                + QStringLiteral(" ") + b.number);
    out << cond(L(50, QStringLiteral("      ") + b.add1));
    out << cond(L(50, QStringLiteral("      ") + b.add2) + QStringLiteral("   Date     :") + dmy(b.date));
    out << cond(L(50, QStringLiteral("      ") + b.city + QStringLiteral(" ") + b.pin));
    out << ruled;
    // Headings and item rows both add up to 74 columns: 3 + 37 here match 1 + 2 + 1 + 36 below,
    // and the four number columns are equally wide. Change a width in both places.
    out << cond(R(3, QStringLiteral("Sr")) + L(37, QStringLiteral(" Particulars")) + R(4, QStringLiteral("Qty"))
                + R(9, QStringLiteral("Rate")) + R(9, QStringLiteral("Discount")) + R(12, QStringLiteral("Amount")));
    out << ruled;
    for (const MossetItem& i : b.items)
        out << cond(QStringLiteral(" ") + R(2, QString::number(i.row)) + QStringLiteral(" ") + L(36, i.name)
                    + R(4, i.qty) + R(9, i.rate) + R(9, i.discount) + R(12, i.amount));
    // Five items leave 28 blank lines; 33 or more leave none.
    for (int n = int(b.items.size()); n < kItemArea; ++n)
        out << QString();
    const QString words = VxToWords(db::leadingNumber(b.net), 0);
    out << ruled;
    out << cond(L(50, QStringLiteral(" C.S.T.No.") + c.gCstNo) + QStringLiteral(" Gross     :") + R(12, b.gross));
    out << cond(L(50, QStringLiteral(" B.S.T.No.") + c.gSstNo) + QStringLiteral(" Discount  :")
                + R(12, QStringLiteral("-") + b.discount));
    // The words are cut by count, even inside a word: 5 + 45 characters fill the 50 columns, and
    // the rest goes to the next line, which stays blank there for a short text.
    out << cond(L(50, QStringLiteral(" Rs. ") + words.left(45)) + QStringLiteral(" Transport :") + R(12, b.transport));
    out << cond(L(50, QStringLiteral("     ") + words.mid(45)) + QStringLiteral(" Round Off :")
                + R(12, QStringLiteral("0.00")));
    out << ruled;
    // The closing blank ends the net in column 74, under the amounts above.
    out << cond(R(75, QStringLiteral("  Net Amt :   ") + b.net + QStringLiteral(" ")));
    out << cond(L(20, QStringLiteral(" Order No  :") + b.orderNo) + L(20, QStringLiteral("  Dated :") + dmy(b.orderDate))
                + QStringLiteral(" Dispatch To : ") + b.destination);
    out << cond(L(20, QStringLiteral(" Challan No:") + b.dcNo) + L(20, QStringLiteral("  Dated :") + dmy(b.dcDate))
                + QStringLiteral(" Throught    : ") + b.dispatchedThrough);
    out << ruled;
    out << cond(QStringLiteral(" Payment must be made within 8 days,           ")
                + QStringLiteral(" M/s. MARVALE ENTERPRISERS"));
    out << cond(QStringLiteral(" afterwords int. will be charged at 24%"));
    out << cond(QStringLiteral(" I/We hereby certify that my/our registration "));
    out << cond(QStringLiteral(" certificate under the Bombay Sales Tax Act 1959 is in "));
    out << cond(QStringLiteral(" force on the date on which the sale of the goods "));
    out << cond(QStringLiteral(" specified in this Bills/Cash Memo is made by me/us."));
    out << cond(QStringLiteral(" Subject to Dunmoor Jurisdiction only.") + QStringLiteral("                     Signature"));
    out << ruled;
    out << QString();
    return out;
}

void readMossetParty(db::Connection& mst, qint64 partyId, MossetBill& bill)
{
    const db::Recordset name = mst.query(QStringLiteral("Select ActName from ActMst where ActId = ?"), {partyId});
    bill.partyName = name.empty() ? QString() : name.field(0, 0).toString();
    // An address query that throws is not caught here and reaches the caller; the handler below
    // covers only the field reads.
    const db::Recordset det =
        mst.query(QStringLiteral("Select MAdd1, MAdd2, MCity, MPin from ActDet where ActId = ?"), {partyId});
    // The order must match the columns of the Select, since the index picks both.
    QString* const into[] = {&bill.add1, &bill.add2, &bill.city, &bill.pin};
    for (int i = 0; i < 4; ++i) {
        // Cleared first, so a failed read cannot leave an earlier party's value.
        into[i]->clear();
        try {
            *into[i] = det.field(0, i).toString();
        } catch (const db::Error& e) {
            showPrintFailure(errInfo(e));
        }
    }
}

bool printMosset(const MossetBill& bill)
{
    Context& c = ctx();
    QString path;
    try {
        // Runs before gPrnFldr is read through the reference, so the path uses the folder as it
        // stands after this call.
        SetLocFldr(c.gNewId);
        path = billPath(c.gPrnFldr, QStringLiteral("SalesBillMosset.txt"));
        writeBill(path, mossetLines(bill, c));
    } catch (...) {
        // A failure up to here returns before sendBill, so nothing is sent.
        showPrintFailure(currentErrInfo());
        return false;
    }
    return showSendResult(sendBill(path, GetPrnName(c.gNewId)));
}

} // namespace vv::printing::trading
