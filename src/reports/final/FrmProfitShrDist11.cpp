/*
 * Lets the user divide shares among capital accounts in one grid and divide each account's share
 * among cost centres in a second. The row entered in Fg sets m_current, and FgCost shows that
 * account's cost centres. Moving the keyboard from FgCost to another control checks that the cost
 * centres add up to the account's share and saves them; closing checks the total of the accounts.
 * Shares are compared and added as whole hundredths and turned into text only for display.
 */
#include "reports/final/FrmProfitShrDist11.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/value.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/reports/shares.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

constexpr int colSr = 0, colName = 1, colShare = 2, colId = 3;

// The format string sets captions and column widths, so the id column is narrowed to 0 after it.
// Its text stays readable through textMatrix.
void setColumns(ui::FlexGrid* g, const QString& name, int width)
{
    g->clear();
    g->setCols(4);
    g->setRows(2);
    g->setFixedRows(1);
    g->setFixedCols(1);
    g->setFormatString(QStringLiteral("Sr.  |") + name.leftJustified(width) + QStringLiteral("|>")
                       + QStringLiteral("Share").leftJustified(16) + QStringLiteral("|"));
    g->setTextMatrix(1, colSr, QStringLiteral("1"));
    // The columns are as wide as their padded captions; the id column is hidden.
    g->setColWidth(colId, 0);
}

// The grid gets a heading, one row per line and an empty last row: three lines make five rows,
// with 1 to 3 filled and 4 empty. No lines make two rows, which closeEvent uses to recognise an
// empty grid.
void fill(ui::FlexGrid* g, const std::vector<ShareLine>& lines)
{
    g->setRows(static_cast<int>(lines.size()) + 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        g->setTextMatrix(r, colSr, QString::number(r));
        g->setTextMatrix(r, colName, lines[i].name);
        g->setTextMatrix(r, colShare, shareText(lines[i].share));
        g->setTextMatrix(r, colId, QString::number(lines[i].id));
    }
    // The last row is cleared because it may hold text from before, such as the "1" that
    // setColumns writes or a line of a longer earlier list.
    const int last = g->rows() - 1;
    for (int c = 0; c < 4; ++c)
        g->setTextMatrix(last, c, QString());
}

} // namespace

FrmProfitShrDist11::FrmProfitShrDist11(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmProfitShrDist11"));
    setWindowTitle(QStringLiteral("Profit Share Distribution"));
    resize(ui::twipsToPixels(5895), ui::twipsToPixels(5160));
    setProperty("vvPlacement", QPoint(ui::twipsToPixels(500), ui::twipsToPixels(2500)));
    auto* root = new QVBoxLayout(this);
    Fg = new ui::FlexGrid(this);
    Fg->setObjectName(QStringLiteral("Fg"));
    FgCost = new ui::FlexGrid(this);
    FgCost->setObjectName(QStringLiteral("FgCost"));
    txtGrid = new QLineEdit(Fg);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    TxtGridCost = new QLineEdit(FgCost);
    TxtGridCost->setObjectName(QStringLiteral("TxtGridCost"));
    root->addWidget(Fg, 1);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Total"), this));
    LblNet = new QLabel(this);
    LblNet->setObjectName(QStringLiteral("LblNet"));
    total->addWidget(LblNet);
    root->addLayout(total);
    root->addWidget(FgCost, 1);
    CmdClose = new QPushButton(QStringLiteral("&Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdClose);
    root->addLayout(buttons);
    for (QWidget* w : std::initializer_list<QWidget*>{Fg, FgCost, txtGrid, TxtGridCost})
        ui::setTag(w, QStringLiteral("NOENTER"));

    setColumns(Fg, QStringLiteral("Account Name"), 70);
    setColumns(FgCost, QStringLiteral("Cost Centre"), 74);
    // Rows are at least as high as the edit box that is laid over a cell.
    Fg->setRowHeightMin(ui::pixelsToTwips(txtGrid->sizeHint().height()));
    FgCost->setRowHeightMin(ui::pixelsToTwips(TxtGridCost->sizeHint().height()));
    // Filled before the signals are connected, so no enterCell handler runs meanwhile and
    // FillGrids sets the current account itself.
    FillGrids();
    txtGrid->hide();
    TxtGridCost->hide();

    connect(Fg, &ui::FlexGrid::keyPress, this, [this](int k) { gridKey(Fg, txtGrid, k); });
    connect(FgCost, &ui::FlexGrid::keyPress, this, [this](int k) { gridKey(FgCost, TxtGridCost, k); });
    connect(Fg, &ui::FlexGrid::enterCell, this, [this] {
        txtGrid->hide();
        // Any row entered makes its account current; the empty last row has
        // none, so its cost-centre grid is empty and nothing is saved for it.
        if (Fg->row() < Fg->rows() - 1) {
            m_current = db::Value(Fg->textMatrix(Fg->row(), colId)).toInt();
            DisplayShare();
        } else {
            m_current = 0;
            m_expected = 0;
            fill(FgCost, {});
        }
    });
    // An edit box belongs to the cell it was opened on, so moving to another cell hides it.
    connect(FgCost, &ui::FlexGrid::enterCell, this, [this] { TxtGridCost->hide(); });
    for (QLineEdit* box : {txtGrid, TxtGridCost})
        ui::onKeyPress(box, [this, box](int& k) {
            if (k == ui::KeyAsciiEnter) {
                k = 0;
                boxEnter(box == txtGrid ? Fg : FgCost, box);
                return;
            }
            // Keys other than digits, point, slash and backspace are dropped by setting them to 0.
            if (!((k >= '0' && k <= '9') || k == '.' || k == '/' || k == ui::KeyAsciiBack))
                k = 0;
        });
    FgCost->installEventFilter(this);
    txtGrid->installEventFilter(this);
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// The first account becomes current, matching the row 1 that leaveCostGrid falls back to. Without
// accounts the current id is 0, which means there is nothing to check or save.
void FrmProfitShrDist11::FillGrids()
{
    db::Connection& mst = *ctx().gCnMst;
    const std::vector<ShareLine> accounts = capitalAccountShares(mst, ctx().gNewId);
    fill(Fg, accounts);
    m_current = accounts.empty() ? 0 : accounts.front().id;
    m_expected = accounts.empty() ? 0 : accounts.front().share;
    DisplayShare();
    CalcTotal();
}

void FrmProfitShrDist11::DisplayShare()
{
    try {
        fill(FgCost, costCentreShares(*ctx().gCnMst, ctx().gNewId, m_current));
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("(Display share) ") + e.description + QStringLiteral(" ") + QString::number(e.number)
                       + QStringLiteral(" ") + e.source,
                   ui::vbInformation, QStringLiteral("Informative message"));
    }
}

// Whole hundredths add without rounding drift: 33.33, 33.33 and 33.34 are 3333 + 3333 + 3334 =
// 10000 exactly.
qint64 FrmProfitShrDist11::gridTotal(ui::FlexGrid* grid) const
{
    qint64 sum = 0;
    for (int r = 1; r < grid->rows(); ++r)
        sum += shareHundredths(grid->textMatrix(r, colShare));
    return sum;
}

void FrmProfitShrDist11::CalcTotal() { LblNet->setText(shareText(gridTotal(Fg))); }

// Judges the text of LblNet, not the grid, so CalcTotal must have run after the last change to an
// account's share; FillGrids and boxEnter see to that.
bool FrmProfitShrDist11::ChkTotal()
{
    const std::optional<QString> refusal = shareTotalRefusal(shareHundredths(LblNet->text()));
    if (!refusal)
        return true;
    ui::MsgBox(*refusal, ui::vbInformation);
    return false;
}

void FrmProfitShrDist11::gridKey(ui::FlexGrid* grid, QLineEdit* box, int k)
{
    // The empty last row belongs to no account or cost centre, so its share cell takes no entry.
    if (grid->col() == colShare && grid->row() == grid->rows() - 1)
        return;
    if (k == ui::KeyAsciiEnter) {
        // Enter walks the grid: from another column it goes right, and from Share it goes to the
        // start of the next row.
        if (grid->col() == colShare) {
            grid->moveHome();
            grid->moveDown();
        } else {
            grid->moveRight();
        }
        return;
    }
    if (grid->col() == colShare) {
        // Cleared at each opening, so that eventFilter can tell a box left half-typed from one
        // closed by Enter.
        m_closedByEnter = false;
        grid->openTextEditor(box, k, true, ui::NumberKeys::Amount);
    }
}

void FrmProfitShrDist11::boxEnter(ui::FlexGrid* grid, QLineEdit* box)
{
    // Set before the box is hidden, because hiding it takes the keyboard away and eventFilter
    // would otherwise treat that as leaving and pull the focus back to Fg.
    m_closedByEnter = true;
    // Enter on an empty box keeps the share that the cell already has.
    if (box->text().isEmpty()) {
        box->hide();
        grid->setFocus();
        return;
    }
    grid->setTextMatrix(grid->row(), colShare, shareText(shareHundredths(box->text())));
    box->clear();
    box->hide();
    // A new account share changes what the cost centres must add up to, so the total, the current
    // account and the expected share are refreshed before the keyboard moves to FgCost. With 40
    // typed, the cost centres must make 4000 hundredths.
    if (grid == Fg) {
        CalcTotal();
        m_current = db::Value(Fg->textMatrix(Fg->row(), colId)).toInt();
        m_expected = shareHundredths(Fg->textMatrix(Fg->row(), colShare));
        DisplayShare();
        FgCost->setFocus();
    } else {
        FgCost->setFocus();
    }
}

// Returns false when the keyboard must stay in FgCost, either because the sum does not match or
// because saving failed; both have been shown to the user by then.
bool FrmProfitShrDist11::leaveCostGrid()
{
    if (m_current == 0)
        return true;
    // Read anew because entering a row in Fg changes m_current but leaves m_expected as it was.
    // Row 0 is the heading, so the first account stands in for it.
    m_expected = shareHundredths(Fg->textMatrix(Fg->row() > 0 ? Fg->row() : 1, colShare));
    if (gridTotal(FgCost) != m_expected) {
        ui::MsgBox(costShareRefusal(m_expected), ui::vbInformation);
        return false;
    }
    std::vector<ShareLine> lines;
    // Stops before the empty last row, which is no cost centre. SaveShare gets the account id and
    // these lines; the share in Fg is not passed to it.
    for (int r = 1; r < FgCost->rows() - 1; ++r)
        lines.push_back({db::Value(FgCost->textMatrix(r, colId)).toInt(), FgCost->textMatrix(r, colName),
                         shareHundredths(FgCost->textMatrix(r, colShare))});
    try {
        SaveShare(*ctx().gCnMst, m_current, lines);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    return true;
}

bool FrmProfitShrDist11::eventFilter(QObject* watched, QEvent* event)
{
    // The account box left without Enter drops what was typed; a message box
    // or another window taking the keyboard is no leaving.
    if (watched == txtGrid && event->type() == QEvent::FocusOut && txtGrid->isVisible()
        && !m_closedByEnter) {
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
            txtGrid->clear();
            txtGrid->hide();
            // The focus is set only once the current focus change has finished; setting it inside
            // the FocusOut event would interfere with the change under way.
            if (Fg->isEnabled())
                QTimer::singleShot(0, Fg, [this] { Fg->setFocus(); });
        }
    }
    if (watched == FgCost && event->type() == QEvent::FocusOut && !m_checking) {
        // Leaving is the keyboard moving to another control of this window;
        // another window or a message box taking it is none.
        QWidget* next = QApplication::focusWidget();
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        const bool toOwnControl = next && isAncestorOf(next) && why != Qt::ActiveWindowFocusReason
                                  && why != Qt::PopupFocusReason;
        // Opening the cell's own edit box is work inside the grid, not leaving it.
        if (toOwnControl && next != TxtGridCost && next != FgCost) {
            // The check can open a message box and move the focus, which may bring further
            // FocusOut events for FgCost; the flag keeps them from starting a second check.
            m_checking = true;
            // Refused, the keyboard stays in the cost centres; saved, it goes to
            // the accounts, or stays on Close when Tab brought it there.
            if (!leaveCostGrid())
                QTimer::singleShot(0, FgCost, [this] { FgCost->setFocus(); });
            else if (next != CmdClose)
                Fg->setFocus();
            m_checking = false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FrmProfitShrDist11::closeEvent(QCloseEvent* e)
{
    // Without a capital account or a cost centre no total can be met: the
    // window closes while nothing is shared. Otherwise the shares total 100.
    const bool nothingToShare = Fg->rows() <= 2 || FgCost->rows() <= 2;
    // The order matters: ChkTotal shows a message when it refuses, so it is asked only if the
    // nothing-to-share case does not already allow closing. Nothing is saved here; saving happens
    // on leaving FgCost.
    if ((nothingToShare && gridTotal(Fg) == 0) || ChkTotal())
        e->accept();
    else
        e->ignore();
}

namespace {
const app::RegisterWindow reg(QStringLiteral("FrmProfitShrDist11"),
                              [](QWidget* p) { return new FrmProfitShrDist11(p); });
} // namespace

} // namespace vv::reports
