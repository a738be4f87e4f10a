#pragma once
// The invoice-cum-delivery-challan of the trading sales bill open in its
// window: one condensed page of 75 columns whose item area always holds 33
// lines (a longer bill runs on past it), the totals, the net in words, the
// order and challan references and the fixed trade terms, written into
// "SalesBillMosset.txt" in the company's print folder and sent to its text
// printer. Every value is the window's as it stands; the party's name and
// address are read from the masters.

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace vv {
struct Context;
}
namespace vv::db {
class Connection;
}

namespace vv::printing::trading {

struct MossetItem {
    int row = 0;  // the grid row, printed as the line's number
    QString name, qty, rate, discount, amount;  // the cells as shown
};

struct MossetBill {
    QString partyName, add1, add2, city, pin;
    QString prefix, number;
    QDate date;
    std::vector<MossetItem> items;  // rows whose product name is empty are left out by the caller
    QString gross, discount, transport, net;
    QString orderNo, destination, dcNo, dispatchedThrough;
    QDate orderDate, dcDate;
};

// The party's name and address lines from the masters. A party without an
// address row shows the failure of each of its four reads (the first and
// second address line, the city, the pin) as every failure of the print is
// shown, and leaves them empty.
void readMossetParty(db::Connection& mst, qint64 partyId, MossetBill& bill);
// The lines of the file, without line ends.
QStringList mossetLines(const MossetBill& bill, const Context& company);
// Writes the file and sends it; failures are shown ("Network Error.",
// "Invalid Printer Name.", or the number and description). True when sent.
bool printMosset(const MossetBill& bill);

} // namespace vv::printing::trading
