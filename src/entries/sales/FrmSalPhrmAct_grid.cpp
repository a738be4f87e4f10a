// The account-wise bills' grid: its key guards, Enter, the cells' commits,
// products by code (by name through the product list), the duplicate check,
// the line placed with its batch, the unit, the line's account (118), the
// row check and taking a line off.

#include "entries/sales/FrmSalPhrmAct.h"

#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/common/productnamelist.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "services/rates/rates.h"

#include <QApplication>
#include <QComboBox>

namespace vv::entries::sales {

using namespace acctwise;

namespace {
// Both ways of naming a line's account, ActByCode and actEnter, compare the account's group type
// with this and turn down an account of another type.
const QString kSale = QStringLiteral("SALE");
const QString kAccountTitle = QStringLiteral("validation Message");
} // namespace

// Takes the row's first kSharedCols cells as text, so that amounts are worked out on a copy and
// reach the grid through putAmounts. Product id, unit id, batch control and account are read
// through the kind's own column numbers instead.
AWLine FrmSalPhrmAct::amountsAt(int row) const
{
    AWLine l;
    for (int c = 0; c < kSharedCols; ++c)
        l.cell[size_t(c)] = FG->textMatrix(row, c);
    return l;
}

// Writes back just the cells whose text differs. The line must have started from amountsAt of the
// same row, since a cell left blank in it would blank the grid's cell.
void FrmSalPhrmAct::putAmounts(int row, const AWLine& l)
{
    for (int c = 0; c < kSharedCols; ++c)
        if (FG->textMatrix(row, c) != l.cell[size_t(c)])
            FG->setTextMatrix(row, c, l.cell[size_t(c)]);
}

bool FrmSalPhrmAct::isBatchLine(int row) const
{
    return FG->textMatrix(row, kind.colBatchCtrl).trimmed() == QLatin1String("1");
}

// ---------------------------------------------------------------- keys

// Enter moves one cell right; from the last shown column back to the code.
void FrmSalPhrmAct::gridEnter(int row, int col)
{
    if (col == kind.lastVisible)
        FG->setCurrentCell(row, colPrdCode);
    else
        FG->moveRight();
}

// False refuses the key. Locked cells refuse silently, and then product, quantity and amount are
// asked for in that order, so the clerk sees the first thing missing.
bool FrmSalPhrmAct::gridKeyGuard(int row, int col, int& key)
{
    // Asked of the row itself, because the column kinds set in FillPrdLine hold for the whole
    // column and follow the product placed last, which may stand on another line.
    if ((col == colBatchNo || col == colExpiry) && isBatchLine(row))
        return false;
    const int k = FG->colKind(col);
    if (k == ItemGrid::KindLocked || k == ItemGrid::KindNone)
        return false;
    auto refuse = [this](const QString& text, int icon, const QString& title) {
        ui::MsgBox(text, icon, title);
        FG->setFocus();
        return false;
    };
    if (col > colPrdName && FG->textMatrix(row, kind.colPrdId).trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationTitle);
    // Tests columns to the right alone: with quantity 0 the quantity cell still takes keys while
    // the rate after it does not.
    if (col > colQty && FG->num(row, colQty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), ui::vbExclamation, kValidationCaption);
    if (col > colAmount && FG->num(row, colAmount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), ui::vbExclamation, kValidationCaption);
    // An apostrophe is swallowed: the key becomes 0 though the cell stays open to typing.
    if (key == '\'')
        key = 0;
    return true;
}

void FrmSalPhrmAct::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName) {
        products->open(row, key);
    } else if (col == colUnit) {
        FG->openListEditor(CboUnit1, key);
        // Opens on the line's present unit; a unit id that is not in the list gives index -1, so
        // nothing is selected.
        CboUnit1->setCurrentIndex(CboUnit1->findData(int(FG->num(row, kind.colUnitId))));
    } else if (col == kind.colActName) {
        FG->openListEditor(cmbAct, key);
    }
}

bool FrmSalPhrmAct::gridCommitText(int row, int col, const QString& text)
{
    try {
        if (col == colPrdCode)
            return PrdByCode(row, text);
        if (col == kind.colActCode)
            return ActByCode(row, text);
        if (col == colBatchNo) {
            // An emptied batch number commits nothing: the cell keeps its text
            // and the clerk stays in the column.
            if (text.trimmed().isEmpty())
                return true;
            FG->setTextMatrix(row, col, text);
            FG->moveRight();
            return true;
        }
        // The entry is tried on a copy. A refused one returns before putAmounts, which leaves the
        // grid's figures and the bill totals as they were.
        AWLine l = amountsAt(row);
        const AWCellResult r = commitCell(l, col, text, isBatchLine(row), FG->num(row, kind.colBatchBal));
        if (!r.accepted) {
            // A refusal may carry no message, and then the cell is refused without a box.
            if (!r.message.isEmpty())
                ui::MsgBox(r.message, ui::vbInformation, kValidationTitle);
            return false;
        }
        putAmounts(row, l);
        CalBillTotals();
        if (!text.trimmed().isEmpty() && !FG->IsLastCol(col))
            FG->moveRight();
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

void FrmSalPhrmAct::gridDeleteKey(int row, int col)
{
    // Delete works from the code or name cell of a line that holds a product; elsewhere it does
    // nothing. The question's default button is No, so a stray Enter keeps the line.
    if ((col != colPrdCode && col != colPrdName) || FG->num(row, kind.colPrdId) <= 0)
        return;
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                   ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2, QApplication::applicationName())
        == ui::vbYes)
        removeGridLine(row);
    FG->setFocus();
}

void FrmSalPhrmAct::removeGridLine(int row)
{
    FG->removeLine(row);
    CalBillTotals();
}

bool FrmSalPhrmAct::lineCheck(int row)
{
    // Rows out of range and lines without a product pass, so the blank entry row does not hold the
    // clerk up.
    if (row < 1 || row >= FG->rows() || FG->textMatrix(row, kind.colPrdId).trimmed().isEmpty())
        return true;
    if (FG->num(row, colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
        return false;
    }
    if (kind.accountPerLine && FG->num(row, kind.colActId) <= 0) {
        ui::MsgBox(QStringLiteral("Enter Account Name."), ui::vbInformation, kValidationTitle);
        return false;
    }
    return true;
}

// A unit changes nothing else: quantity and rate stay in the line's unit.
bool FrmSalPhrmAct::unitTaken(int row, int unitId, const QString& name)
{
    FG->setTextMatrix(row, colUnit, name);
    FG->setTextMatrix(row, kind.colUnitId, QString::number(unitId));
    return true;
}

// ---------------------------------------------------------------- products

bool FrmSalPhrmAct::ChkDupPrd(long prdId, int row) const
{
    // Row 0 is the heading. The row being filled is skipped, so entering its own product again is
    // no duplicate. The message is shown here, and PrdByCode just returns false.
    for (int r = 1; r < FG->rows(); ++r) {
        if (r == row || FG->textMatrix(r, kind.colPrdId).trimmed().isEmpty())
            continue;
        if (long(FG->num(r, kind.colPrdId)) == prdId) {
            ui::MsgBox(QStringLiteral("This product is already selected!"), ui::vbInformation, kValidationTitle);
            return true;
        }
    }
    return false;
}

bool FrmSalPhrmAct::PrdByCode(int row, const QString& text)
{
    if (productCodeCleared(row, text))
        return true;
    const std::optional<ProductPick> p = productOfCode(text);
    if (!p || ChkDupPrd(p->prdId, row))
        return false;
    FG->setTextMatrix(row, colPrdName, p->name);
    // The line given up by the picker takes no code.
    if (FillPrdLine(row, *p)) {
        FG->setTextMatrix(row, colPrdCode, text);
        FG->setCurrentCell(row, colPrdCode);
        FG->moveRight();
    }
    return true;
}

// Expects the duplicate check to be done already. The line is written and totalled before the
// batch is picked, so giving up the picker has to take the whole line off again.
bool FrmSalPhrmAct::FillPrdLine(int row, const ProductPick& p)
{
    const Context& c = ctx();
    FG->setTextMatrix(row, kind.colPrdId, QString::number(p.prdId));
    FG->setTextMatrix(row, kind.colUnitId, QString::number(p.unitId));
    FG->setTextMatrix(row, colUnit, p.unitName);
    // Read after the direct writes above: putAmounts writes the whole copy back, and an older copy
    // would undo them in the shared columns.
    AWLine l = amountsAt(row);
    l.set(colQty, QStringLiteral("1.00"));
    l.put2(colRate, GetPrdRate(c.gCnMst.get(), DTPDate->value(), p.prdId, p.unitId, long(tagId(TxtParty)), 0, 2,
                               c.gNewId, 0));
    lineAmounts(l);
    putAmounts(row, l);
    FG->setTextMatrix(row, kind.colBatchCtrl, p.batchCtrl);
    CalBillTotals();
    FG->ensureEntryRow(kind.colPrdId);
    const bool batches = p.batchCtrl == QLatin1String("1");
    // The last product placed decides whether batch and expiry are typed.
    FG->setColKind(colBatchNo, batches ? ItemGrid::KindLocked : ItemGrid::KindText);
    FG->setColKind(colExpiry, batches ? ItemGrid::KindLocked : ItemGrid::KindDate);
    if (!batches)
        return true;
    if (!pickRowBatch(row, kind.docId, tagId(CboGdn), tagId(TxtParty), lngTrnId)) {
        removeGridLine(row);
        return false;
    }
    // The picker has written into the grid, so the earlier copy is stale. If the batch's balance
    // is 40, the quantity has gone from 1.00 to 40 and the amounts must be worked out anew.
    AWLine picked = amountsAt(row);
    lineAmounts(picked);
    putAmounts(row, picked);
    CalBillTotals();
    return true;
}

// ---------------------------------------------------------------- the line's account (118)

bool FrmSalPhrmAct::ActByCode(int row, const QString& text)
{
    // An emptied code leaves the line's account as it was, whereas an emptied name in actEnter
    // clears it.
    if (text.isEmpty())
        return true;
    const PartyAccount a = accountWhere(QStringLiteral("ActUsrCode1"), text);
    if (a.id <= 0) {
        ui::MsgBox(QStringLiteral("There is no account with this code!"), ui::vbInformation, kValidationTitle);
        return false;
    }
    if (a.grpType != kSale) {
        ui::MsgBox(QStringLiteral("There is no Account with this Code."), ui::vbInformation, kAccountTitle);
        return false;
    }
    // Id, name and code are written together once both checks have passed, so a refused code
    // leaves the former account whole. The id is what lineCheck looks at.
    FG->setTextMatrix(row, kind.colActId, QString::number(a.id));
    FG->setTextMatrix(row, kind.colActName, a.name);
    FG->setTextMatrix(row, kind.colActCode, text);
    FG->moveRight();
    return true;
}

// Takes the name typed in cmbAct for the grid's current row. The cell is marked done at first and
// each refusal takes that back before its message; the list then stays open for another try.
bool FrmSalPhrmAct::actEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    const QString typed = cmbAct->currentText();
    auto close = [this] {
        cmbAct->hide();
        FG->setFocus();
    };
    // Clears all three account cells, since an id left behind a blank name would still satisfy
    // lineCheck.
    if (typed.trimmed().isEmpty()) {
        for (int c : {kind.colActId, kind.colActName, kind.colActCode})
            FG->setTextMatrix(row, c, QString());
        close();
        return true;
    }
    const PartyAccount a = accountWhere(QStringLiteral("ActName"), typed);
    if (a.id <= 0) {
        FG->setCellDone(false);
        ui::MsgBox(QStringLiteral("There is no account with this name!"), ui::vbExclamation,
                   QStringLiteral("Search message"));
        return false;
    }
    if (a.grpType != kSale) {
        FG->setCellDone(false);
        ui::MsgBox(QStringLiteral("There is no Account with this name."), ui::vbInformation, kAccountTitle);
        return false;
    }
    FG->setTextMatrix(row, kind.colActName, typed);
    FG->setTextMatrix(row, kind.colActId, QString::number(a.id));
    FG->setTextMatrix(row, kind.colActCode, a.code);
    CalBillTotals();
    // The account ends the line's entry, so the cursor returns to the product code of the same row
    // before the list closes and the grid gets the focus.
    FG->setCurrentCell(row, colPrdCode);
    close();
    return true;
}

} // namespace vv::entries::sales
