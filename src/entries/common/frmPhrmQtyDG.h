#pragma once
// "Quantity of Selected Product" of the windows with a godown per line (the
// purchase return, later the challan and the older invoice): the product's
// batches with a balance in the line's godown, each with its balance to two
// decimals and the MRP of its first receipt as its rate. OK refuses a batch
// another line holds and takes the chosen one into the current line through
// the caller's target (perLineGodownTarget); Cancel gives the line up.

#include "entries/common/batchpicker.h"
#include "entries/common/frmPhrmQtyNew.h"

namespace vv::entries::common {

class frmPhrmQtyDG : public frmPhrmQtyNew {
    Q_OBJECT
public:
    explicit frmPhrmQtyDG(QWidget* parent = nullptr);

    void showPhrmQty(long lngPrdId, const QDate& dtpDate, long lngSpId, int companyId, int yearId, int godownId,
                     int locationId, int unitId);

protected:
    void fillList(const services::batches::PickerListArgs& args) override;
};

// The picker of a kind's window with a godown per line: "Quantity of
// Selected Product" over its grid (perLineGodownTarget), one batch of the
// line's godown taken by OK, none by Cancel. Registered for the kind with
// PickerLayout::GodownPerLine.
class PerLineGodownPicker : public BatchPicker {
public:
    explicit PerLineGodownPicker(int docId) : m_docId(docId) {}
    bool pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap& columns,
              const BatchPickRequest& request) override;

private:
    int m_docId;
};

} // namespace vv::entries::common
