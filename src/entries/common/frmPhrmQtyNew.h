#pragma once
// "Quantity of Selected Product": the batch picker of the purchase return
// (97), the inter cost-centre transfer (191) and the older wholesale invoice
// (93). Batches in stored order with their unrounded balances; OK takes the
// selected batch into the current row of the grid of the window that gDocId
// names (only the older invoice refuses an expired batch), Cancel gives the
// line up. The caller sets gDocId, calls showPhrmQty and exec(); afterwards a
// batch balance above 0 in its row means a batch was taken.
//
// The list's errors are not caught here: they reach the calling window.

#include "entries/common/batchtarget.h"
#include "services/batches/batchlist.h"

#include <QDialog>
#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::entries::common {

class frmPhrmQtyNew : public QDialog {
    Q_OBJECT
public:
    explicit frmPhrmQtyNew(QWidget* parent = nullptr);

    // The caller's own target; without one the target is found by gDocId.
    void setTarget(BatchTarget target) { m_target = std::move(target); }

    // Fills the list; throws what the reading throws.
    void showPhrmQty(long lngPrdId, const QDate& dtpDate, long lngSpId, int companyId, int yearId, int godownId,
                     int locationId, int unitId, long lActId);

    const services::batches::PickerList& list() const { return m_list; }

    QLabel *lblPrdName, *LblUnit;
    ui::ReportList* lvwClrQty;
    QPushButton *cmdOk, *cmdCancel;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    // Reads the list and fills the window: a variant lists its own columns.
    virtual void fillList(const services::batches::PickerListArgs& args);

    services::batches::PickerList m_list;
    // The product's name and first unit, over the list.
    QHBoxLayout* m_top = nullptr;
    // Each of the two beside its caption ("Product Name :  ", "Unit :  ").
    void captionTopLine();

private:
    std::optional<BatchTarget> target() const;

    std::optional<BatchTarget> m_target;
};

} // namespace vv::entries::common
