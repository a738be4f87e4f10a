#pragma once
// The bank stock statement window: the period, the product tree with the
// godown, unit, source and closing-stock (zero / non-zero / all) criteria,
// "Print with &Rate" with the rate basis OptVal_0..4 and the percentage
// txtRate that raises (or, negative, lowers) the rate. "&Ok" checks the
// godown and the period, builds the StkMnt run (FillBnkStkSt) and hands it to
// "rptBnkStVal.rpt" with the rate or "rptBnkStkSt.rpt" without, on the
// screen, the printer or the text file "StockMVRpt.txt".
//
// txtRate takes a sign as its first character only, digits and one decimal
// point, so what the box shows is the number the rate is raised by.

#include "reports/stock/stocktreewindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace vv::reports {

class rptBnkStkSt : public StockTreeWindow {
    Q_OBJECT
public:
    explicit rptBnkStkSt(QWidget* parent = nullptr);

    QCheckBox* chRate = nullptr;
    QGroupBox* FrVal = nullptr;
    std::array<QRadioButton*, 5> OptVal{};
    QLineEdit* txtRate = nullptr;

    // "From date : 01/04/2024    To Date : 31/03/2025".
    QString dateValues() const;
    TemplateRun templateRun() const;

protected:
    bool validate() override;
    void run() override;
};

// Whether the percentage box takes key `k` with `text` in it and the cursor
// at `cursor` (the selection, which typing replaces, already taken out).
bool rateBoxTakes(const QString& text, int cursor, int k);

} // namespace vv::reports
