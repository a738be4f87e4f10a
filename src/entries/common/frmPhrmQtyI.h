#pragma once
// "Quantity of Selected Product": the batch picker of the sales invoice and
// the delivery challan, and the "&Quick Stock" view.
//
// Picking mode (intDecide 0), the caller protocol:
//   1. the caller sets gDocId to its kind (the invoice puts the former value
//      back afterwards) and ParentFrm to itself, or hands its target with
//      setTarget (the invoice does, to have the rows it gets completed);
//   2. showPhrmQty(product, last day of the year, document on screen,
//      company, year, header godown, location, 0, party);
//   3. exec() — OK takes the selected batch (or, on the invoice, spreads a
//      typed quantity over the batches), Cancel gives the line up;
//   4. a batch balance above 0 in the grid row means a batch was taken.
// A fresh picker is made for every opening.
//
// Stock view (intDecide 1, opened by the menu as a new window each time):
// the product is chosen in the product popup and its batches are listed in
// this computer's default godown as of today; OK and Cancel close the view.

#include "entries/common/batchtarget.h"
#include "services/batches/batchlist.h"

#include <QDialog>
#include <QPointer>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class ReportList;
}

namespace vv::entries::common {

class frmPhrmQtyI : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int intDecide READ intDecide WRITE setIntDecide)

public:
    explicit frmPhrmQtyI(QWidget* parent = nullptr);

    int intDecide() const { return m_intDecide; }
    void setIntDecide(int mode);

    // The calling entry window (its FG grid and DTPDate date).
    QPointer<QWidget> ParentFrm;
    // The caller's own target; without one the target is found by gDocId.
    void setTarget(BatchTarget target) { m_target = std::move(target); }

    // Fills the list. Errors are shown ("(Showing Qty) ...") and the list stays as far as it came.
    void showPhrmQty(long lngPrdId, const QDate& dtpDate, long lngSpId, int companyId, int yearId, int godownId,
                     int locationId, int unitId, long lActId);

    // The split of a typed quantity over the listed batches (invoice).
    void BatchWseRowSplit();
    // Writes the listed batch into a grid row of the invoice.
    void PutData(int row, int listRow, double qty);

    // The stock view: the product chosen in the product popup, then its batches.
    void ShowProduct();
    // The stock view's list of one product.
    void showStockOf(long productId);

    // The rows of the caller's grid the last OK wrote, in writing order.
    const std::vector<int>& writtenRows() const { return m_written; }
    const services::batches::PickerList& list() const { return m_list; }
    double totalForSale() const { return m_totalForSale; }

    QLabel *lblPrdName, *LblUnit, *lblLocCap, *lblLocation, *LabQty;
    QLineEdit *txtPrd, *TxtQty;
    ui::ReportList* lvwClrQty;
    QPushButton *cmdOk, *cmdCancel;

public slots:
    void cmdOk_Click();
    void cmdCancel_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void DecideScreen();
    void DesignLvw();
    void SetCostGdn();
    void qtyChanged();
    std::optional<BatchTarget> target() const;
    void takeSingle(BatchTarget& t);
    void complete(const BatchTarget& t);

    int m_intDecide = 0;
    std::optional<BatchTarget> m_target;
    services::batches::PickerList m_list;
    double m_totalForSale = 0;
    std::vector<int> m_written;
    int m_gdnId = 0, m_costId = 0;
    bool m_firstActivation = false;
    bool m_closedBySplit = false;
};

} // namespace vv::entries::common
