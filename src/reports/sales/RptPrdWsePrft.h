#pragma once
// "Product Wise Profit" (RptPrdWsePrft): the product tree (no godown, unit,
// source or stock filter), the period dtpStartDate / dtpEndDate, the method
// OptAll "All Transactions" / OptSale "Profit as per Sales" and, for the
// latter only, the cost basis in FrRate "Rate" (OptPurRate, OptMstRate,
// OptRvsRate). Ok checks the period (each date in the open year, the start
// not after the end), builds the PrdPrft run of the method (gDocId becomes
// 1 or 2), then shows it on LVWPrdPrft ("Screen"), runs RptPrdPrftAll.rpt or
// RptPrdPrftSale.rpt in the preview ("Print Preview") or writes it as plain
// text into PrdWsePrft.doc of the program folder ("File"). The run id is
// lSLID; closing the window drops the run.

#include "reports/stock/stocktreewindow.h"

#include <QPointer>

class QGroupBox;
class QRadioButton;

namespace vv::reports {

class LVWPrdPrft;
struct ProfitRequest;

class RptPrdWsePrft : public StockTreeWindow {
    Q_OBJECT
public:
    explicit RptPrdWsePrft(QWidget* parent = nullptr);

    QRadioButton* OptAll = nullptr;
    QRadioButton* OptSale = nullptr;
    QGroupBox* FrRate = nullptr;
    QRadioButton* OptPurRate = nullptr;
    QRadioButton* OptMstRate = nullptr;
    QRadioButton* OptRvsRate = nullptr;

    ProfitRequest request() const;
    // "From date : 01/04/2024    To Date : 30/04/2024".
    QString dateValues() const;
    // The list screen of the last Screen run (nullptr before one).
    LVWPrdPrft* screen() const { return m_screen.data(); }

protected:
    bool validate() override;
    void run() override;

private:
    QPointer<LVWPrdPrft> m_screen;
};

} // namespace vv::reports
