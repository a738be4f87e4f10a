#pragma once
// The column options of the VAT computation, "Customize Coloumns": a check
// box per switch of TaxDetails, "Select All" and "&Ok". Loading checks the
// boxes of the stored switches, always "DocDate" and "Doc No"; for
// "Purchase" the supplier's "Bill No" and "Bill Date" show checked and fixed,
// otherwise they are hidden and keep their stored state. "&Ok" replaces the
// row in one transaction; a failure is shown and the dialog stays open with
// its boxes as they were.

#include "services/reports/tax/taxcolumns.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QPushButton;

namespace vv::reports {

class frmColOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmColOptions(QWidget* parent = nullptr);

    QString strReport;  // "Purchase", or empty; set before showing

    QCheckBox* box(TaxField f) const { return m_boxes[static_cast<size_t>(f)]; }
    QCheckBox* ChkAll = nullptr;
    QPushButton* cmdOk = nullptr;
    // The switches as the boxes stand.
    TaxColumns chosen() const;

public slots:
    void cmdOk_Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void load();

    std::array<QCheckBox*, kTaxFieldCount> m_boxes{};
    bool m_loaded = false;
};

} // namespace vv::reports
