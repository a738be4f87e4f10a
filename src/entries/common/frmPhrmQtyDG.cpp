/*
 * Lists a product's batches in one godown and offers that window as a picker for grids with a
 * godown per line. The variant brings its own reading and columns, while OK, Cancel and the
 * writing into the grid stay with the base window. pick() runs the whole course in a fixed order:
 * target, list, modal loop, then a look into the grid row.
 */
#include "entries/common/frmPhrmQtyDG.h"

#include "common/context.h"
#include "platform/db/value.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "services/servicecommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vv::entries::common {

frmPhrmQtyDG::frmPhrmQtyDG(QWidget* parent) : frmPhrmQtyNew(parent)
{
    setObjectName(QStringLiteral("frmPhrmQtyDG"));
    move(ui::twipsToPixels(2500), ui::twipsToPixels(1500));
    resize(ui::twipsToPixels(7020), ui::twipsToPixels(4680));
    captionTopLine();
}

// Hides the base's longer version; the party it lacks goes into the arguments as 0.
void frmPhrmQtyDG::showPhrmQty(long lngPrdId, const QDate& dtpDate, long lngSpId, int companyId, int yearId,
                               int godownId, int locationId, int unitId)
{
    fillList({lngPrdId, dtpDate, lngSpId, companyId, yearId, godownId, locationId, unitId, 0, {}});
}

void frmPhrmQtyDG::fillList(const services::batches::PickerListArgs& args)
{
    auto& c = ctx();
    m_list = services::batches::pickerList(services::opened(c.gCnYear.get()), services::opened(c.gCnMst.get()),
                                           services::opened(c.gCnSys.get()), args,
                                           services::batches::PickerKind::PerLineGodown);
    // The five columns must keep the order of the cells put into each row below; the batch id sits
    // in the last one, which has no width.
    lvwClrQty->clearColumns();
    lvwClrQty->addColumn(QStringLiteral("Batch No"), 1600);
    lvwClrQty->addColumn(QStringLiteral("Expiry Date"), 1600);
    lvwClrQty->addColumn(QStringLiteral("Quantity"), 1500);
    lvwClrQty->addColumn(QStringLiteral("Rate"), 1500);
    lvwClrQty->addColumn(QStringLiteral("PrdEntId"), 0);
    lblPrdName->setText(m_list.productName);
    LblUnit->setText(m_list.unitShortName);
    ui::setTag(LblUnit, QString::number(m_list.unitId));
    std::vector<QStringList> rows;
    rows.reserve(m_list.rows.size());
    for (const services::batches::PickerRow& r : m_list.rows)
        rows.push_back({r.batchNo, r.expiryText, r.balanceText, r.firstMrpText, QString::number(r.batchId)});
    lvwClrQty->addItems(rows);
    const bool any = !m_list.rows.empty();
    lvwClrQty->setEnabled(any);
    cmdOk->setEnabled(any);
    if (any)
        lvwClrQty->setSelectedRow(0);
}

bool PerLineGodownPicker::pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap&,
                               const BatchPickRequest& req)
{
    frmPhrmQtyDG dlg(parentFrm);
    dlg.setTarget(perLineGodownTarget(grid, req.docDate, m_docId));
    dlg.showPhrmQty(req.prdId, req.yearEnd, long(req.spId), req.companyId, req.yearId, int(req.gdnId), req.locId,
                    req.unitId);
    dlg.exec();
    // The result of exec() is not used: a number above 0 in column 16 counts as a batch taken. OK
    // and Cancel write to the grid's current row, so row has to be that row when pick() is called.
    return db::leadingNumber(grid.textMatrix(row, 16)) > 0;
}

} // namespace vv::entries::common
