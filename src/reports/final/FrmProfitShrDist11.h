#pragma once
// "Profit Share Distribution": the capital accounts with their total share
// (Fg) and the current account's share of each cost centre (FgCost), typed
// through the overlay boxes txtGrid and TxtGridCost. Enter on an account's
// new share moves to the cost centres; leaving them is refused until their
// shares add up to the account's share, and then saves the account's rows
// (SaveShare). The window closes when the shares total 100.00, or, in a
// company without capital accounts or cost centres, while every share is 0.00.
// Reached by its name only.

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vv::ui {
class FlexGrid;
}

namespace vv::reports {

class FrmProfitShrDist11 : public QWidget {
    Q_OBJECT
public:
    explicit FrmProfitShrDist11(QWidget* parent = nullptr);

    ui::FlexGrid* Fg = nullptr;
    ui::FlexGrid* FgCost = nullptr;
    QLineEdit* txtGrid = nullptr;
    QLineEdit* TxtGridCost = nullptr;
    QLabel* LblNet = nullptr;
    QPushButton* CmdClose = nullptr;

    void FillGrids();
    void DisplayShare();
    void CalcTotal();
    bool ChkTotal();
    // Leaving the cost-centre grid: the check, then SaveShare; false when refused.
    bool leaveCostGrid();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void gridKey(ui::FlexGrid* grid, QLineEdit* box, int keyAscii);
    void boxEnter(ui::FlexGrid* grid, QLineEdit* box);
    qint64 gridTotal(ui::FlexGrid* grid) const;

    qint64 m_current = 0;   // the account whose cost-centre shares show
    qint64 m_expected = 0;  // its share, hundredths
    bool m_checking = false;
    bool m_closedByEnter = false;  // the open box was closed with Enter
};

} // namespace vv::reports
