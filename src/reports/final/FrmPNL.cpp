/*
 * Shows a stored statement run as two sides of one list and leads from a line to the drill-down
 * window. showRun reads the rows once, and pnlScreenLines or bsScreenLines turns them into cells,
 * bold and colours, with the group and account ids in hidden columns. Choosing a line reads those
 * ids back and puts up to two entries into lstAct, whose Tag records what each entry is. Choosing
 * an entry combines its key with that Tag and the cost centre into a drill-down request.
 */
#include "reports/final/FrmPNL.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "reports/final/frmActTally.h"
#include "services/balances/balances.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>

namespace vv::reports {

namespace {

// The columns must stand in the order of StatementColumn, since lines are built and ids read back
// by those numbers. The id columns have width 0, so they stay out of sight but readable. No
// idColumn is given because a line can name two things, one per side, and chooseLine handles the
// choice instead. longRun stays false, so the screen works with `list`.
ScreenLayout statementScreen(const QString& name, const QString& caption, const QString& left, const QString& right)
{
    ScreenLayout l;
    l.name = name;
    l.caption = caption;
    l.leftTwips = 10;
    l.topTwips = 10;
    l.widthTwips = 11880;
    l.heightTwips = 7110;
    l.listName = QStringLiteral("LvwPNL");
    l.columns = {{left, 4000, Qt::AlignLeft},          {QStringLiteral("Amount"), 1500, Qt::AlignRight},
                 {right, 4000, Qt::AlignLeft},         {QStringLiteral("Amount"), 1500, Qt::AlignRight},
                 {QStringLiteral("GrpId1"), 0, Qt::AlignLeft}, {QStringLiteral("ActId1"), 0, Qt::AlignLeft},
                 {QStringLiteral("GrpId2"), 0, Qt::AlignLeft}, {QStringLiteral("ActId2"), 0, Qt::AlignLeft}};
    l.idColumn = -1;
    l.printing = false;
    return l;
}

bool blank(const QString& s) { return s.trimmed().isEmpty(); }
// Takes whole paise: 12345 is formatted as 123.45 rupees.
QString num(qint64 paise) { return FmtNum(paise / 100.0, 0); }
QString indent(const QString& part, qint64 actId) { return (actId > 0 ? QStringLiteral("    ") : QString()) + part; }

// A row's line: texts, hidden ids, and its group lines bold and coloured
// (red a credit balance, blue a debit one).
ScreenLine rowLine(const StatementRow& r, const QString& amt1, const QString& amt2, bool side1Red, bool side2Red)
{
    ScreenLine l;
    l.cells = {indent(r.part1, r.actId1), amt1, indent(r.part2, r.actId2), amt2, QString::number(r.grpId1),
               QString::number(r.actId1), QString::number(r.grpId2), QString::number(r.actId2)};
    // A group id without an account id marks a group line. Account lines carry an account id and
    // stay plain, and a side with neither id gets no emphasis, so each side is judged on its own.
    if (r.actId1 == 0 && r.grpId1 > 0) {
        l.boldColumns.insert(l.boldColumns.end(), {colPart1, colAmt1});
        l.colours.emplace_back(colAmt1, side1Red ? QColor(Qt::red) : QColor(Qt::blue));
    }
    if (r.actId2 == 0 && r.grpId2 > 0) {
        l.boldColumns.insert(l.boldColumns.end(), {colPart2, colAmt2});
        l.colours.emplace_back(colAmt2, side2Red ? QColor(Qt::red) : QColor(Qt::blue));
    }
    return l;
}

// The four id cells are empty because results, totals and spacers stand for no group or account.
// They are still present, so the line has all eight cells.
ScreenLine plain(const QString& a, const QString& b, const QString& c, const QString& d)
{
    ScreenLine l;
    l.cells = {a, b, c, d, QString(), QString(), QString(), QString()};
    return l;
}

// A result on one side: caption bold, amount bold in `colour`.
ScreenLine result(int side, const QString& label, qint64 amount, const QColor& colour)
{
    ScreenLine l = side == 1 ? plain(label, num(amount), QStringLiteral(" "), QStringLiteral(" "))
                             : plain(QStringLiteral(" "), QStringLiteral(" "), label, num(amount));
    // The amount is found at c + 1 only because the enum puts each side's amount directly after
    // its caption.
    const int c = side == 1 ? colPart1 : colPart2;
    l.boldColumns = {c, c + 1};
    l.colours.emplace_back(c + 1, colour);
    return l;
}

ScreenLine totals(qint64 left, qint64 right)
{
    ScreenLine l = plain(QStringLiteral(" "), num(left), QStringLiteral(" "), num(right));
    l.boldColumns = {colAmt1, colAmt2};
    l.colours = {{colAmt1, Qt::magenta}, {colAmt2, Qt::magenta}};
    return l;
}

} // namespace

std::vector<ScreenLine> pnlScreenLines(const std::vector<StatementRow>& rows)
{
    std::vector<ScreenLine> out;
    const QString sp = QStringLiteral(" ");
    for (const StatementItem& item : readStatement(rows)) {
        switch (item.kind) {
        case StatementItem::Row: {
            const StatementRow& r = *item.row;
            // A named row with amount 0 is marked Dr here, as only amounts above 0 count as Cr; a
            // side without a name shows a blank.
            const QString amt2 = blank(r.part2) ? sp
                                 : r.val2 > 0  ? FmtNum(r.val2, 0) + QStringLiteral(" Cr")
                                               : FmtNum(std::fabs(r.val2), 0) + QStringLiteral(" Dr");
            out.push_back(rowLine(r, blank(r.part1) ? sp : FmtDrCr(r.val1), amt2, r.val1 < 0, r.val2 > 0));
            break;
        }
        case StatementItem::Gross:
            // A gross profit balances the left side, then is carried down to the right. With debit
            // 70000, credit 100000 and result 30000 paise, the lines are profit 300 on the left,
            // totals 1000 and 1000, a spacer, and profit 300 on the right. A result of 0 takes
            // this branch too.
            if (item.result >= 0) {
                out.push_back(result(1, QStringLiteral("Gross Profit"), item.result, Qt::blue));
                out.push_back(totals(item.credit, item.credit));
                out.push_back(plain(sp, sp, sp, sp));
                out.push_back(result(2, QStringLiteral("Gross Profit"), item.result, Qt::blue));
            } else {
                // A loss mirrors this: it is negative in `result`, so it is negated for display,
                // balances the right side up to the debit total and is carried down to the left.
                out.push_back(result(2, QStringLiteral("Gross Loss"), -item.result, Qt::red));
                out.push_back(totals(item.debit, item.debit));
                out.push_back(plain(sp, sp, sp, sp));
                out.push_back(result(1, QStringLiteral("Gross Loss"), -item.result, Qt::red));
            }
            break;
        case StatementItem::Net:
            if (item.result >= 0) {
                out.push_back(result(1, QStringLiteral("Net Profit"), item.result, Qt::blue));
                // The side that receives the result has it added to its total. Debit 40000, credit
                // 50000 and result 10000 give 50000 on both sides.
                out.push_back(totals(item.debit + item.result, item.credit));
            } else {
                out.push_back(result(2, QStringLiteral("Net Loss"), -item.result, Qt::red));
                // Subtracting a negative result adds the loss: debit 50000, credit 40000 and
                // result -10000 give 40000 + 10000 = 50000 on the right.
                out.push_back(totals(item.debit, item.credit - item.result));
            }
            break;
        }
    }
    return out;
}

// Every row becomes one line and a single totals line closes the list, even when there are no
// rows. Amounts are signed differently on the two sides, so side 1 gets its Cr or Dr here, while
// side 2 goes through FmtDrCr.
std::vector<ScreenLine> bsScreenLines(const std::vector<StatementRow>& rows)
{
    std::vector<ScreenLine> out;
    const QString sp = QStringLiteral(" ");
    qint64 left = 0, right = 0;
    for (const StatementRow& r : rows) {
        // Only rows without an account id are summed; an account line is the detail of its group,
        // and adding both would count the money twice. Rounding to whole paise per row keeps the
        // sum exact: 0.29 * 100 is slightly below 29 in floating point, and cutting it off would
        // lose a paisa.
        if (r.actId1 == 0)
            left += std::llround(r.val1 * 100.0);
        if (r.actId2 == 0)
            right += std::llround(r.val2 * 100.0);
        const qint64 v1 = std::llround(r.val1 * 100.0), v2 = std::llround(r.val2 * 100.0);
        // Zero is tested in paise, so 0.004 rounds to 0 and shows a blank instead of a zero with a
        // sign.
        const QString amt1 = blank(r.part1) || v1 == 0 ? sp
                             : v1 > 0                  ? num(v1) + QStringLiteral(" Cr")
                                                       : num(-v1) + QStringLiteral(" Dr");
        const QString amt2 = blank(r.part2) || v2 == 0 ? sp : FmtDrCr(r.val2);
        out.push_back(rowLine(r, amt1, amt2, r.val1 < 0, r.val2 > 0));
    }
    out.push_back(totals(left, right));
    return out;
}

FrmStatement::FrmStatement(Kind kind, QWidget* parent)
    : ReportScreen(kind == Kind::PNL ? statementScreen(QStringLiteral("FrmPNL"), QStringLiteral("Profit & Loss Report"),
                                                       QStringLiteral("Particulars"), QStringLiteral("Particulars"))
                                     : statementScreen(QStringLiteral("FrmBS"), QStringLiteral("Balance Sheet"),
                                                       QStringLiteral("Liabilities"), QStringLiteral("Assets")),
                   parent),
      m_kind(kind)
{
    lstAct = new QListWidget(this);
    lstAct->setObjectName(QStringLiteral("lstAct"));
    lstAct->setVisible(false);
    lstAct->setProperty("Tag", QStringLiteral("00"));
    // The name list goes directly below the statement. It starts hidden, so it takes no room until
    // chooseLine shows it.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(box->indexOf(list) + 1, lstAct);
    lstAct->setMaximumHeight(60);

    connect(list, &ui::ReportList::itemDblClick, this, [this](int row) { chooseLine(row); });
    ui::onKeyPress(list, [this](int& k) {
        if (k == ui::KeyAsciiEnter) {
            // Setting the key to 0 marks it as used, so that the list does not handle the same
            // Enter again.
            k = 0;
            chooseLine(list->selectedRow());
        }
    });
    ui::onKeyPress(lstAct, [this](int& k) {
        if (k == ui::KeyAsciiEnter) {
            k = 0;
            chooseEntry();
        }
    });
    // A mouse button pressed on an entry opens it as Enter does.
    connect(lstAct, &QListWidget::itemPressed, this, [this] { chooseEntry(); });
    ui::setKeyPreview(this, {}, [this](QWidget*, int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Escape)
            return;
        key = 0;
        // The focus goes back to the statement so that the next Enter chooses a line again.
        if (lstAct->isVisible()) {
            lstAct->setVisible(false);
            list->setFocus();
        } else {
            cmdClose->click();
        }
    });
}

void FrmStatement::showRun(qint64 runId, const QDate& date, const QString& costText)
{
    if (m_filled) {
        raise();
        activateWindow();
        return;
    }
    // Set before the reading, so a run that failed to load also counts as shown, and a later call
    // only raises the window.
    m_filled = true;
    try {
        const std::vector<StatementRow> rows = readStatementRows(*ctx().gCnWork, runId);
        if (m_kind == Kind::PNL) {
            heading(0)->setText(QStringLiteral("  Profit & Loss Amount As On ") + date.toString(QStringLiteral("dd-MM-yyyy"))
                                + QStringLiteral(" for ") + costText);
            // A caption takes no ampersand escape: it shows both.
            setWindowTitle(QStringLiteral("Profit && Loss Amount"));
            setLines(pnlScreenLines(rows));
        } else {
            heading(0)->setText(QStringLiteral("  Balance Sheet As On ") + date.toString(QStringLiteral("dd-MM-yyyy"))
                                + QStringLiteral(" for ") + costText);
            setLines(bsScreenLines(rows));
        }
    } catch (...) {
        showStepError(QStringLiteral("Displaying"), currentErrInfo());
    }
    // A first selection lets Enter work at once; an empty or failed run has no row to select.
    if (list->rowCount() > 0)
        list->setSelectedRow(0);
}

// Tag holds one character per side: A for an account, G for a group, 0 for nothing. Group 12 on
// the left and account 345 on the right give "GA" and entries with keys 12 and 345.
void FrmStatement::chooseLine(int row)
{
    lstAct->clear();
    if (row < 0)
        return;
    QString tag = QStringLiteral("00");
    const auto id = [&](int col) { return db::Value(list->text(row, col)).toInt(); };
    db::Connection* mst = ctx().gCnMst.get();
    const auto add = [&](const QString& text, qint64 data) {
        auto* item = new QListWidgetItem(text, lstAct);
        item->setData(Qt::UserRole, data);
    };
    const auto nameOf = [&](qint64 act, qint64 grp) {
        return act > 0 ? GetFldVal(mst, QStringLiteral("Select ActName from ActMst where ActId = ?"), {act}).toString()
                       : GetFldVal(mst, QStringLiteral("Select ActGrpName from ActGrpMst where ActGrpId = ?"), {grp})
                             .toString();
    };
    // Account lines may carry their group's id as well, so the account id is looked at first and
    // the group id serves only when there is no account.
    if (id(colActId1) > 0 || id(colGrpId1) > 0) {
        tag[0] = id(colActId1) > 0 ? QLatin1Char('A') : QLatin1Char('G');
        add(nameOf(id(colActId1), id(colGrpId1)), id(colActId1) > 0 ? id(colActId1) : id(colGrpId1));
    }
    if (id(colActId2) > 0 || id(colGrpId2) > 0) {
        tag[1] = id(colActId2) > 0 ? QLatin1Char('A') : QLatin1Char('G');
        // chooseEntry uses the entry's position as the index into Tag, so side 2 must be the
        // second entry. With only account 345 on the right, Tag is "0A" and the filler with key 0
        // holds the first place.
        if (lstAct->count() == 0)
            add(QString(), 0);
        add(nameOf(id(colActId2), id(colGrpId2)), id(colActId2) > 0 ? id(colActId2) : id(colGrpId2));
    }
    lstAct->setProperty("Tag", tag);
    if (tag != QStringLiteral("00")) {
        lstAct->setVisible(true);
        lstAct->setFocus();
        lstAct->setCurrentRow(0);
    }
}

void FrmStatement::chooseEntry()
{
    const int row = lstAct->currentRow();
    // Tag has two characters, so a row beyond 1 would read past its end; -1 means that no entry is
    // current.
    if (row < 0 || row > 1)
        return;
    const qint64 key = lstAct->item(row)->data(Qt::UserRole).toLongLong();
    // Key 0 is the filler entry of an empty side.
    if (key == 0)
        return;
    const QString tag = lstAct->property("Tag").toString();
    DrillDownRequest r;
    r.costId = intCostIdPNL;
    r.actId = key;
    // An account opens at level YER and needs its group looked up in the masters; a group opens at
    // level ACT, and its key is already the group id.
    if (tag.at(row) == QLatin1Char('A')) {
        r.level = QStringLiteral("YER");
        r.groupId =
            GetFldVal(ctx().gCnMst.get(), QStringLiteral("Select ActGrpId from ActMst where ActId = ?"), {key}).toInt();
    } else {
        r.level = QStringLiteral("ACT");
        r.groupId = key;
    }
    showDrillDown(r);
}

namespace {
// These objects register the windows during program start-up. Each name equals the one
// statementScreen is given for that kind.
const app::RegisterWindow regPNL(QStringLiteral("FrmPNL"), [](QWidget* p) { return new FrmPNL(p); });
const app::RegisterWindow regBS(QStringLiteral("FrmBS"), [](QWidget* p) { return new FrmBS(p); });
} // namespace

} // namespace vv::reports
