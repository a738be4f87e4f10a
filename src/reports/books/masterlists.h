#pragma once
// The master lists printed through their templates with no criteria but the
// output: the opening balances (RptOpBal), the term list (RptTermMst), the
// godown, cost-centre, location or store list (RptLocMst, by the kind handed
// over in gDocId: 2 godowns, 4 cost centres, 1 locations, 3 stores), the
// product or account list (RptPrdMst: gDocId 2 products, 1 accounts), the
// unit list (RptUnitMst), the stock log of the company (RptStkLog) and the
// stock shortage or excess voucher on display (RptStock: gDocId 82 or 83,
// the voucher window's lngTemp; its caption follows the kind at every
// activation).

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

class QPushButton;

namespace vv::reports {

enum class MasterList { OpeningBalances, Terms, Locations, ProductsOrAccounts, Units, StockLog, StockVoucher };

class MasterListWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    MasterListWindow(MasterList list, QWidget* parent = nullptr);

    QPushButton* CmdFile = nullptr;  // RptLocMst: "&File Name ..."
    TemplateRun templateRun() const;
    // RptLocMst's template for a kind.
    static QString locationTemplate(int docId);

    // RptStock's caption for a kind ("" for another kind).
    static QString stockCaption(int docId);

protected:
    bool validate() override;
    void changeEvent(QEvent* e) override;
    void run() override;

private:
    MasterList m_list;
    QString m_file;
    QString m_chosen;  // the file the dialog chose
};

} // namespace vv::reports
