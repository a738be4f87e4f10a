/*
 * Fills in the parts of a PrintDoc that come from outside the document itself. readExtras is the
 * entry and needs doc.header filled beforehand, because the contact, the account and the user are
 * looked up by ids in it. ReadNeeds switches the single lookups on, so a layout pays only for what
 * it prints. The print time comes from a replaceable clock kept in this file.
 */
#include "printing/textbill/docextras.h"

#include "common/context.h"
#include "services/balances/balances.h"
#include "services/balances/receipts.h"

#include <QSettings>

namespace vv::printing::textbill {

namespace {

// An empty function here stands for the computer's clock; printTime tests for it at each call.
std::function<QTime()>& clock()
{
    static std::function<QTime()> c;
    return c;
}

// The document's named party and its address row: an account without one
// counts as no account.
void readContact(db::Connection& mst, PrintDoc& d)
{
    const db::Recordset rs = mst.query(QStringLiteral("Select a.ActName, t.MAdd1, t.MAdd2, t.MAdd3, t.MCity, t.MPin "
                                                      "from ActMst a join ActDet t on t.ActId = a.ActId "
                                                      "where a.ActId = ? limit 1"),
                                       {namedParty(d.header)});
    // The inner join gives no row for an account without an ActDet row, and hasDetail then keeps
    // the value it had.
    if (rs.empty())
        return;
    PrintParty& p = d.contact;
    p.hasDetail = true;
    p.name = rs.field(0, 0).toString();
    p.add1 = rs.field(0, 1).toString();
    p.add2 = rs.field(0, 2).toString();
    p.add3 = rs.field(0, 3).toString();
    p.city = rs.field(0, 4).toString();
    p.pin = rs.field(0, 5).toString();
}

void readAccount(PrintDoc& d)
{
    Context& c = ctx();
    const itemdocs::ItemDoc& h = d.header;
    // Balance and last receipt are both taken for Act1Id at the document's date, not at today's.
    d.account.closing = ZNActBal(h.Act1Id, h.DocDate, QStringLiteral("CL"), c.gCnYear.get(), c.gCnMst.get(), c.gNewId,
                                 c.gYearId, QStringLiteral("1"), 0);
    const balances::LastReceipt last = balances::lastReceipt(*c.gCnYear, c.gNewId, h.Act1Id, h.DocDate);
    d.account.lastReceipt = last.amount;
    d.account.lastReceiptDate = last.date;
}

} // namespace

QString preparedBy(int userId)
{
    Context& c = ctx();
    if (userId == -1 || !c.gCnSec)
        return QStringLiteral("Super User");
    const db::Recordset rs =
        c.gCnSec->query(QStringLiteral("Select UserName from UserMst where UserId = ? limit 1"), {userId});
    return rs.empty() ? QString() : rs.field(0, 0).toString();
}

void readExtras(PrintDoc& doc, const ReadNeeds& needs)
{
    Context& c = ctx();
    if (needs.contact && c.gCnMst)
        readContact(*c.gCnMst, doc);
    if (needs.account)
        readAccount(doc);
    if (needs.preparedBy)
        doc.preparedBy = preparedBy(doc.header.UserId);
    // The print time is set whatever the needs say.
    doc.printedAt = printTime();
    if (needs.creditText)
        doc.creditText = QSettings().value(kCreditTextKey).toString();
}

QTime printTime() { return clock() ? clock()() : QTime::currentTime(); }

std::function<QTime()> setPrintClock(std::function<QTime()> c)
{
    // The old clock is moved out, which leaves the static in an unspecified state, so the
    // assignment after it must follow. Handing the returned clock back to this function restores
    // it.
    std::function<QTime()> previous = std::move(clock());
    clock() = std::move(c);
    return previous;
}

} // namespace vv::printing::textbill
