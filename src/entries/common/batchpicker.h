#pragma once
// How an item document reaches the batch picker of its kind. The picker lists
// the batches of a product with a balance in the document's godown and writes
// the batches chosen into the caller's grid through the caller's column map;
// it may split the quantity over several rows below the current one.
//
// A window asks `batchPicker(kind)` (a window with a godown per line asks for
// its kind's per-line-godown picker); without a registered picker a
// batch-controlled product is given up as after Cancel (no batch chosen).
// The caller sets the hand-over kind gDocId before the picker runs and puts
// its former value back afterwards.

#include <QDate>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace vv::ui {
class FlexGrid;
}

namespace vv::entries {

// What the picker is asked for.
struct BatchPickRequest {
    long prdId = 0;
    QDate yearEnd;      // balances as of the last day of the open year
    QDate docDate;      // the expiry tests use the document's date
    qint64 spId = 0;    // the document on screen (its own issue counts back), 0 for a new one
    int companyId = 0;
    int yearId = 0;
    qint64 gdnId = 0;
    int locId = 1;
    int unitId = 0;     // 0: the product's first unit
    qint64 partyId = 0;
    int docId = 0;      // the caller's kind
};

// Where the picker writes in the caller's grid: the column of each value it
// fills, by the documented column names ("colBatchNo", "colExpiry", "colUnit",
// "colUnitId", "colQty", "colRate", "colBasRate", "colBatchBal",
// "colPrdEntId", "colMRP", "colPurRate" ...); -1 for a column the grid lacks.
using BatchColumnMap = std::function<int(const QString& name)>;

class BatchPicker {
public:
    virtual ~BatchPicker() = default;
    // Runs the picker for the grid's current row; true when a batch was written.
    virtual bool pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap& columns,
                      const BatchPickRequest& request) = 0;
};

// Which of a kind's windows asks: the one with the document's godown, or
// the one with a godown per line.
enum class PickerLayout { DocumentGodown, GodownPerLine };

namespace detail {
using PickerKey = std::pair<int, PickerLayout>;
inline std::map<PickerKey, std::unique_ptr<BatchPicker>>& batchPickers()
{
    static std::map<PickerKey, std::unique_ptr<BatchPicker>> pickers;
    return pickers;
}
} // namespace detail

// Registers the picker of a document kind (nullptr takes it out).
inline void setBatchPicker(int docId, std::unique_ptr<BatchPicker> picker,
                           PickerLayout layout = PickerLayout::DocumentGodown)
{
    if (picker)
        detail::batchPickers()[{docId, layout}] = std::move(picker);
    else
        detail::batchPickers().erase({docId, layout});
}

// The picker of a document kind; nullptr while none is registered.
inline BatchPicker* batchPicker(int docId, PickerLayout layout = PickerLayout::DocumentGodown)
{
    auto& m = detail::batchPickers();
    const auto it = m.find({docId, layout});
    return it == m.end() ? nullptr : it->second.get();
}

} // namespace vv::entries
