#pragma once
// "Quantity of Selected Product" of the counter: the batches of one product
// with what is left of them for the counter, that is each batch's closing
// balance less what the other waiting customers' staged lines hold (the line
// being edited not counted). Batches in stored order, expired ones too; OK
// writes the selected batch into the counter grid's current row, Cancel
// writes "0" as its available quantity (the counter then gives the line up).
// No expiry rule and no split.

#include "entries/common/frmPhrmQtyNew.h"

namespace vv::ui {
class FlexGrid;
}

namespace vv::entries::counter {

class frmSalCntBalQty : public common::frmPhrmQtyNew {
    Q_OBJECT
public:
    explicit frmSalCntBalQty(ui::FlexGrid& counterGrid, QWidget* parent = nullptr);

protected:
    void fillList(const services::batches::PickerListArgs& args) override;
};

// The counter's target: the OK cells, "0" into the available quantity on Cancel.
common::BatchTarget counterTarget(ui::FlexGrid& grid);

} // namespace vv::entries::counter
