#pragma once
// A kind's batch picker on a "Quantity of Selected Product" dialog
// (frmPhrmQtyI or frmPhrmQtyNew) over the kind's grid: the dialog writes
// through the kind's target (its column map and document date); one batch
// is taken by OK into the current row, none by Cancel. A batch was taken
// when the row's batch balance is above 0 afterwards.

#include "entries/common/batchpicker.h"
#include "entries/common/batchtarget.h"
#include "platform/db/value.h"
#include "platform/ui/flexgrid.h"

namespace vv::entries::common {

template <class Dialog>
class TargetBatchPicker : public BatchPicker {
public:
    using TargetOf = BatchTarget (*)(ui::FlexGrid&, const QDate&);
    using Prepare = void (*)(Dialog&, QWidget* parentFrm);

    // `prepare` sets the dialog up before it takes the target (nullptr: nothing).
    TargetBatchPicker(TargetOf target, int batchBalCol, Prepare prepare = nullptr)
        : m_target(target), m_batchBalCol(batchBalCol), m_prepare(prepare)
    {
    }

    bool pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap&,
              const BatchPickRequest& req) override
    {
        Dialog dlg(parentFrm);
        if (m_prepare)
            m_prepare(dlg, parentFrm);
        dlg.setTarget(m_target(grid, req.docDate));
        dlg.showPhrmQty(req.prdId, req.yearEnd, long(req.spId), req.companyId, req.yearId, int(req.gdnId), req.locId,
                        req.unitId, long(req.partyId));
        dlg.exec();
        return db::leadingNumber(grid.textMatrix(row, m_batchBalCol)) > 0;
    }

private:
    TargetOf m_target;
    int m_batchBalCol;
    Prepare m_prepare;
};

} // namespace vv::entries::common
