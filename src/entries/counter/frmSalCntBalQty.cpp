/*
 * Feeds the counter's batch picker and says which counter grid cells a chosen batch goes into. The
 * constructor hands counterTarget's column map to the base dialog, which keeps the grid, and
 * fillList supplies the rows. fillList works in a fixed order: the product's batch ids, what
 * waiting customers hold of them, the balances, then the visible list. The rows kept in m_list and
 * the rows shown in lvwClrQty are built from the same data in the same order.
 */
#include "entries/counter/frmSalCntBalQty.h"

#include "common/context.h"
#include "common/libnum.h"
#include "entries/counter/counterline.h"
#include "entries/counter/counterstage.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

#include <QLabel>
#include <map>
#include <QPushButton>

namespace vv::entries::counter {

using common::BatchValue;

// Pairs grid columns with batch values; the dialog itself knows no counter column. The grid is
// kept by address, so it must outlive the target.
common::BatchTarget counterTarget(ui::FlexGrid& grid)
{
    common::BatchTarget t;
    t.grid = &grid;
    t.docId = kCounterDocId;
    t.batchBalCol = colAvlQty;
    t.batchIdCol = colPrdEntId;
    t.qtyCol = colQty;
    t.expiryRule = false;
    t.split = false;
    // Another customer's line may take the same batch: the save refuses a
    // batch taken twice within one bill.
    t.refusesTakenBatch = false;
    // One value may feed several columns: Mrp fills the rate, the basic rate, the MRP and the
    // basic MRP, and Balance2 fills both quantity cells. A batch with 12 left therefore starts the
    // line at quantity 12 with 12 available.
    t.okCells = {{colBatchNo, BatchValue::BatchNo}, {colExpiry, BatchValue::Expiry},
                 {colUnit, BatchValue::UnitName},   {colQty, BatchValue::Balance2},
                 {colRate, BatchValue::Mrp},        {colTaxType, BatchValue::TaxName},
                 {colTaxRate, BatchValue::TaxRate}, {colAvlQty, BatchValue::Balance2},
                 {colUnitId, BatchValue::UnitId},   {colBasRate, BatchValue::Mrp},
                 {colPrdEntId, BatchValue::BatchId}, {colMRP, BatchValue::Mrp},
                 {colTaxCode, BatchValue::TaxCode}, {colBasMRP, BatchValue::Mrp}};
    return t;
}

frmSalCntBalQty::frmSalCntBalQty(ui::FlexGrid& counterGrid, QWidget* parent) : frmPhrmQtyNew(parent)
{
    setObjectName(QStringLiteral("frmSalCntBalQty"));
    move(ui::twipsToPixels(500), ui::twipsToPixels(1500));
    resize(ui::twipsToPixels(10140), ui::twipsToPixels(4710));
    captionTopLine();
    setTarget(counterTarget(counterGrid));
}

void frmSalCntBalQty::fillList(const services::batches::PickerListArgs& given)
{
    auto& c = ctx();
    db::Connection& year = services::opened(c.gCnYear.get());
    db::Connection& mst = services::opened(c.gCnMst.get());
    // A copy, because the given arguments are const and three of their fields change below.
    services::batches::PickerListArgs args = given;
    // What the waiting customers hold, of every batch of the product at once.
    std::vector<long> batchIds;
    // The raw text from PrdEnt by batch id, a null kept as an empty string. It stands in later for
    // rows that come back without an expiry text.
    std::map<long, QString> storedExpiry;
    year.forEach(QStringLiteral("Select PrdEntId, RgPgNo from PrdEnt where PrdId = ?"), {qint64(args.productId)},
                 [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                     batchIds.push_back(long(r[0].toInt()));
                     storedExpiry[long(r[0].toInt())] = r[1].isNull() ? QString() : r[1].toString();
                     return true;
                 });
    // This must run before spId is set to 0 below: here it still names the staged line being
    // edited, whose own hold must not reduce what that line may take.
    args.heldElsewhere = HeldByOpenCustomers(services::opened(c.gCnWork.get()), batchIds, args.spId);
    args.spId = 0;  // the staged line is no document of the year
    args.partyId = 0;
    m_list = services::batches::pickerList(year, mst, services::opened(c.gCnSys.get()), args,
                                           services::batches::PickerKind::Counter);
    // The expiry as the batch stores it, whatever its form.
    for (services::batches::PickerRow& r : m_list.rows)
        if (r.expiryText.isEmpty())
            r.expiryText = storedExpiry[r.batchId];

    // The columns are built anew on each fill. Their order is the order of the string lists below,
    // ten entries in both; the columns of width 0 carry ids and the rate without showing them.
    lvwClrQty->clearColumns();
    lvwClrQty->addColumn(QStringLiteral("Batch No"), 1600);
    lvwClrQty->addColumn(QStringLiteral("Expiry Date"), 1600);
    lvwClrQty->addColumn(QStringLiteral("Quantity"), 1400, Qt::AlignRight);
    lvwClrQty->addColumn(QStringLiteral("Pur. Rate"), 1400, Qt::AlignRight);
    lvwClrQty->addColumn(QStringLiteral("PrdEntId"), 0);
    lvwClrQty->addColumn(QStringLiteral("Rate"), 0);
    lvwClrQty->addColumn(QStringLiteral("MRP"), 1400, Qt::AlignRight);
    lvwClrQty->addColumn(QStringLiteral("Tax"), 700);
    lvwClrQty->addColumn(QStringLiteral("Tax Rate"), 1200, Qt::AlignRight);
    lvwClrQty->addColumn(QStringLiteral("TaxId"), 0);

    lblPrdName->setText(m_list.productName);
    LblUnit->setText(m_list.unitShortName);
    ui::setTag(LblUnit, QString::number(m_list.unitId));

    std::vector<QStringList> rows;
    // A batch with no receiving line lists no rate and no tax.
    for (const services::batches::PickerRow& r : m_list.rows)
        rows.push_back(r.hasReceipt ? QStringList{r.batchNo, r.expiryText, FmtNum(r.balance, 2), r.purRateText,
                                                  QString::number(r.batchId), r.mrpText, r.mrpText,
                                                  services::taxes::taxTypeName(r.taxCode), FmtNum(r.taxRate, 2),
                                                  QString::number(r.taxCode)}
                                    : QStringList{r.batchNo, r.expiryText, FmtNum(r.balance, 2), r.purRateText,
                                                  QString::number(r.batchId), QStringLiteral("0"), QStringLiteral("0"),
                                                  QString(), QString(), QString()});
    lvwClrQty->addItems(rows);
    // A product without batches leaves nothing to choose, so list and OK are both disabled.
    // Otherwise the first row is selected, so OK has a batch without a click.
    const bool any = !m_list.rows.empty();
    lvwClrQty->setEnabled(any);
    cmdOk->setEnabled(any);
    if (any)
        lvwClrQty->setSelectedRow(0);
}

} // namespace vv::entries::counter
