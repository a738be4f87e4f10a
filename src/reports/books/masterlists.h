#pragma once
// The master lists printed through their templates with no criteria but the
// output: the opening balances (RptOpBal), the term list (RptTermMst) and the
// godown, cost-centre, location or store list (RptLocMst, by the kind handed
// over in gDocId: 2 godowns, 4 cost centres, 1 locations, 3 stores).

#include "reports/common/criteriawindow.h"
#include "reports/common/templaterun.h"

class QPushButton;

namespace vv::reports {

enum class MasterList { OpeningBalances, Terms, Locations };

class MasterListWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    MasterListWindow(MasterList list, QWidget* parent = nullptr);

    QPushButton* CmdFile = nullptr;  // RptLocMst: "&File Name ..."
    TemplateRun templateRun() const;
    // RptLocMst's template for a kind.
    static QString locationTemplate(int docId);

protected:
    bool validate() override;
    void run() override;

private:
    MasterList m_list;
    QString m_file;
    QString m_chosen;  // the file the dialog chose
};

} // namespace vv::reports
