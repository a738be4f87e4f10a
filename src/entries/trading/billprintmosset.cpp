/*
 * Turns an open sales bill window into a plain bill record and hands it to the printing code.
 * PrintBill finds the window and billOf reads its controls and grid as text, so edits not yet
 * saved print as they stand. The party's details alone come from the database, by the id tagged on
 * the party box.
 */
#include "entries/trading/billprintmosset.h"

#include "common/context.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/trading/FrmSalesBill.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::trading::mdlBillPrintMosset {

printing::trading::MossetBill billOf(const FrmSalesBill& w)
{
    const Context& c = ctx();
    printing::trading::MossetBill b;
    const qint64 party = ItemDocWindow::tagId(w.TxtParty);
    printing::trading::readMossetParty(*c.gCnMst, party, b);
    b.prefix = w.TxtDocPrefix->text();
    b.number = w.TxtDocNo->text();
    b.date = w.DTPDate->value();
    const TBCols& k = w.cols();
    for (int r = 1; r < w.FG->rows(); ++r) {
        // The item keeps its grid row as its number, so a row without a name leaves a gap: names
        // in rows 1 and 3 give items 1 and 3.
        if (w.FG->textMatrix(r, k.name).isEmpty())
            continue;
        b.items.push_back({r, w.FG->textMatrix(r, k.name), w.FG->textMatrix(r, k.qty), w.FG->textMatrix(r, k.rate),
                           w.FG->textMatrix(r, k.discVal), w.FG->textMatrix(r, k.amount)});
    }
    b.gross = w.footer->label(QStringLiteral("LblGross"))->text();
    b.discount = w.footer->valueBox(0)->text();
    b.transport = w.footer->valueBox(2)->text();
    b.net = w.footer->label(QStringLiteral("LblNet"))->text();
    b.orderNo = w.dispatch->TxtOrderNo->text();
    b.orderDate = w.dispatch->DTPOrderDate->value();
    b.destination = w.dispatch->TxtDestination->text();
    b.dcNo = w.TxtDcNo->text();
    b.dcDate = w.DTPDCDate->value();
    b.dispatchedThrough = w.dispatch->TxtDispTrue->text();
    return b;
}

bool PrintBill()
{
    // allWidgets also reaches a bill window nested inside another, which a list of top-level
    // widgets would leave out.
    for (QWidget* top : QApplication::allWidgets())
        if (auto* w = qobject_cast<FrmSalesBill*>(top); w && !w->perLine())
            return printing::trading::printMosset(billOf(*w));
    return false;
}

} // namespace vv::entries::trading::mdlBillPrintMosset
