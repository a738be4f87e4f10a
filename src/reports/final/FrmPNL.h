#pragma once
// The two-sided statement screens: FrmPNL (profit and loss) and FrmBS
// (balance sheet). One list LvwPNL of four visible columns and the row's four
// ids hidden; group lines bold and coloured by the sign of their balance.
// Enter or a double-click on a line that names a group or account shows
// lstAct with its names (side 1 first; an empty first entry when only side 2
// names one); Enter on an entry opens frmActTally with the run's cost centre.
// Esc hides lstAct, and a second Esc closes. A screen is filled once; showing
// a run while it is open only brings it forward.

#include "reports/common/reportscreen.h"
#include "services/reports/statements.h"

#include <QDate>

class QListWidget;

namespace vv::reports {

enum StatementColumn { colPart1, colAmt1, colPart2, colAmt2, colGrpId1, colActId1, colGrpId2, colActId2 };

// The lines of each screen, by the reading rule of its statement.
std::vector<ScreenLine> pnlScreenLines(const std::vector<StatementRow>& rows);
std::vector<ScreenLine> bsScreenLines(const std::vector<StatementRow>& rows);

class FrmStatement : public ReportScreen {
    Q_OBJECT
public:
    QString strPLBS;
    int intCostIdPNL = 0;
    QListWidget* lstAct = nullptr;

    ui::ReportList* LvwPNL() const { return list; }
    void showRun(qint64 runId, const QDate& date, const QString& costText);
    // The line's names into lstAct (Enter or a double-click on the line).
    void chooseLine(int row);
    // The selected entry of lstAct opens the drill-down.
    void chooseEntry();

protected:
    enum class Kind { PNL, BS };
    FrmStatement(Kind kind, QWidget* parent);

private:
    Kind m_kind;
    bool m_filled = false;
};

class FrmPNL : public FrmStatement {
    Q_OBJECT
public:
    explicit FrmPNL(QWidget* parent = nullptr) : FrmStatement(Kind::PNL, parent) {}
};

class FrmBS : public FrmStatement {
    Q_OBJECT
public:
    explicit FrmBS(QWidget* parent = nullptr) : FrmStatement(Kind::BS, parent) {}
};

} // namespace vv::reports
