#pragma once
// The two screens of the VAT computation, on the report screen frame:
//   RptLvTax  the standard break-up, one column per switched-on field of
//             TaxDetails, a sub-heading row under the captions, a row per
//             bill and a bold total row; "Window Mode" prints the A4 pages;
//   RptNewTax the custom list, the tax set (tax type, rate, tax value, bill
//             amount) or the excise set, and a bold total row that always
//             shows; "Window Mode" prints the list in the Paper Mode's
//             orientation.
// "Text Mode (A4)" prints either list through Printing (LvwPrint.txt).
// Both fill once, when opened, and write nothing.

#include "reports/common/reportscreen.h"
#include "services/reports/tax/taxcolumns.h"
#include "services/reports/tax/vatbreakup.h"

#include <QDate>
#include <optional>

class QGroupBox;
class QProgressBar;
class QRadioButton;

namespace vv::reports {

// "dd-MMM-yyyy" in English month names; empty for no date.
// Inside a catch: a failed document-class query is told first, "(GetQry) "
// + number + " - " + description under "Information"; anything else, nothing.
void tellClassQueryFailure();

QString taxDate(const QDate& d);

struct TaxScreenContent {
    std::vector<ScreenColumn> columns;
    std::vector<ScreenLine> lines;
};
// The standard list: "Sr.No." (0 wide), the shown fields, the sub-heading
// row, the bills and the total row.
TaxScreenContent standardScreenContent(const TaxColumns& columns, int docClass, const VatBreakup& r);
// The custom list, the tax set or (exciseSet) the excise set.
TaxScreenContent customScreenContent(bool exciseSet, int docClass, const VatBreakup& r);

inline const QString kNoColumnOptions =
    QStringLiteral("You have not selected any coloumn options. Please select required coloumn option");

// What the criteria window hands to a screen.
struct TaxScreenCriteria {
    QDate FrDate, ToDate;
    int intOptType = 1;
    // Custom screen only.
    int intDecideSrc = 1;
    int intDecideCol = 1;
    QString strTaxType;
    double dblTaxPer = -1;
    QString taxTypeText, taxPerText;  // the criteria window's texts, for the heading
};

class TaxScreenBase : public ReportScreen {
    Q_OBJECT
public:
    QGroupBox* frPrMode = nullptr;
    QRadioButton* optWinMode = nullptr;  // optText is the frame's, captioned "Text Mode (A4)"
    QGroupBox* frPaperMode = nullptr;
    QRadioButton* optPortate = nullptr;
    QRadioButton* optLandscape = nullptr;
    QPushButton* cmdOk = nullptr;  // the frame's close button

    const TaxScreenCriteria& criteria() const { return m_criteria; }
    const VatBreakup& breakup() const { return m_breakup; }

protected:
    TaxScreenBase(const QString& name, int widthTwips, int heightTwips, TaxScreenCriteria c, QProgressBar* pg,
                  QWidget* parent);
    // Runs a break-up with the criteria window's progress bar shown; a failure
    // shows "(Populating) " and gives nothing.
    bool compute(const std::function<VatBreakup()>& run);
    void fill(const TaxScreenContent& content);
    virtual void printWindowMode() = 0;

    TaxScreenCriteria m_criteria;
    QProgressBar* m_pg;
    VatBreakup m_breakup;

private:
    void print();
};

class RptLvTax : public TaxScreenBase {
    Q_OBJECT
public:
    RptLvTax(TaxScreenCriteria c, QProgressBar* pg, QWidget* parent = nullptr);
    QPushButton* cmdPrnSet = nullptr;
    // The switches the list was laid out by; nullopt without a TaxDetails row.
    const std::optional<TaxColumns>& columns() const { return m_columns; }

protected:
    void printWindowMode() override;

private:
    std::optional<TaxColumns> m_columns;
};

class RptNewTax : public TaxScreenBase {
    Q_OBJECT
public:
    RptNewTax(TaxScreenCriteria c, QProgressBar* pg, QWidget* parent = nullptr);

protected:
    void printWindowMode() override;
};

} // namespace vv::reports
