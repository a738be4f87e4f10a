// The item windows' grid plumbing: the grid with its unit and tax-type lists
// and their Enter, the Delete key's common part, the cell being typed taken
// before a command, and the header fields every kind shows and gathers.

#include "entries/common/itemdocform.h"

#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::entries {

ItemDocForm::ItemDocForm(QWidget* parent) : ItemDocWindow(parent) {}

ItemDocForm::~ItemDocForm() = default;

// ---------------------------------------------------------------- clearing

void ItemDocForm::clearInputs()
{
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
        QWidget* p = e->parentWidget();
        if (qobject_cast<QComboBox*>(p) || qobject_cast<QDateEdit*>(p) || (FG && (p == FG || FG->isEditor(e))))
            continue;
        if (rules.clearKeepsNumber && (e == TxtDocPrefix || e == TxtDocNo))
            continue;
        e->clear();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
        if (FG && FG->isEditor(c))
            continue;
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(QString());
    }
    if (ChkUpStk)
        ChkUpStk->setChecked(false);
    footer->clearAll();
    FG->resetLines();
    inputsCleared();
}

// ---------------------------------------------------------------- header shown and gathered

void ItemDocForm::showHeader(const itemdocs::ItemDoc& d)
{
    TxtDocPrefix->setText(d.DocPref);
    TxtDocNo->setText(d.DocNo > 0 ? QString::number(d.DocNo) : QString());
    DTPDate->setValue(d.DocDate);
    dtBillDate = d.DocDate;
    TxtDueDays->setText(d.DueDays);
    DTPDueDate->setValue(d.DocDate.addDays(qint64(db::leadingNumber(d.DueDays))));
    if (TxtOrderNo) {
        TxtOrderNo->setText(d.PONo);
        DTPOrderDate->setValue(d.PODate);
    }
    footer->setPair(0, d.DiscRate, d.DiscVal);
    footer->setPair(1, d.STaxRate, d.STaxVal);
    footer->setPair(2, d.AddOthRate, d.AddOthVal);
    footer->setPair(3, d.LessOthRate, d.LessOthVal);
    footer->setPair(4, d.TOTRate, d.TOTVal);
    footer->setFigure(QStringLiteral("LblRound"), d.RoundUp);
    setTagId(CboCost, d.CostId);
    selectById(CboCost, d.CostId);
    if (txtRmk)
        txtRmk->setText(d.DocRmk);
    ChkUpStk->setChecked(d.UpStk.trimmed() == QLatin1String("2"));
}

void ItemDocForm::gatherHeader(itemdocs::ItemDoc& d) const
{
    const Context& c = ctx();
    if (!blnNewBill && m_shown) {
        d.SPId = m_shown->SPId;
        d.heldSF1Id = m_shown->heldSF1Id;
        d.heldFile1Id = m_shown->heldFile1Id;
        d.heldLink1Id = m_shown->heldLink1Id;
        d.heldLink2Id = m_shown->heldLink2Id;
        d.formerAct1Id = m_shown->formerAct1Id;
    }
    d.DocPref = TxtDocPrefix->text();
    d.DocNo = TxtDocNo->text().trimmed().toLongLong();
    d.NewId = c.gNewId;
    d.OldId = c.gYearId;
    d.SttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    d.LocId = c.gLocId;
    d.DocId = docId();
    d.DocDate = DTPDate->value();
    const qint64 party = tagId(TxtParty);
    d.Act1Id = cashChosen() ? 1 : party;
    d.CNTId = party;
    d.GdnId = rules.headerGodown && CboGdn ? tagId(CboGdn) : 0;
    d.SManId = TxtSalCode ? tagId(TxtSalCode) : 0;
    d.DueDays = TxtDueDays->text();
    if (TxtOrderNo) {
        d.PONo = TxtOrderNo->text();
        d.PODate = DTPOrderDate->value();
    }
    d.DiscRate = footer->rate(0);
    d.DiscVal = footer->value(0);
    d.STaxRate = footer->rate(1);
    d.STaxVal = footer->value(1);
    d.AddOthRate = footer->rate(2);
    d.AddOthVal = footer->value(2);
    d.LessOthRate = footer->rate(3);
    d.LessOthVal = footer->value(3);
    d.TOTRate = footer->rate(4);
    d.TOTVal = footer->value(4);
    d.RoundUp = footer->figure(QStringLiteral("LblRound"));
    if (txtRmk)
        d.DocRmk = txtRmk->text();
    d.UpStk = ChkUpStk->isChecked() ? QStringLiteral("2") : QStringLiteral("1");
    d.UserId = c.gUserId;
    d.CostId = tagId(CboCost);
    d.netAmount = footer->figure(QStringLiteral("LblRndNet"));
}

void ItemDocForm::beginShownLines() { FG->setRows(1); }

// The footer is not worked out again here: the stored charges are shown.
void ItemDocForm::endShownLines(double gross)
{
    const int last = FG->rows();
    FG->setRows(last + 1);
    FG->setTextMatrix(last, 0, QString::number(last));
    footer->setFigure(QStringLiteral("LblGross"), gross);
    const double net = gross - footer->value(0) + footer->value(1) + footer->value(2) - footer->value(3)
                       + footer->value(4);
    footer->setFigure(QStringLiteral("LblNet"), net);
    footer->setFigure(QStringLiteral("LblRndNet"), net + footer->figure(QStringLiteral("LblRound")));
}

// ---------------------------------------------------------------- grid

void ItemDocForm::buildGrid(bool taxTypeList)
{
    FG = new ItemGrid(this);
    FG->setObjectName(QStringLiteral("FG"));
    body()->addWidget(FG, 1);
    CboUnit1 = new QComboBox(FG);
    CboUnit1->setObjectName(QStringLiteral("CboUnit1"));
    CboUnit1->setEditable(true);
    CboUnit1->setInsertPolicy(QComboBox::NoInsert);
    CboUnit1->hide();
    FG->addEditor(CboUnit1, [this] { return unitEnter(); });
    if (taxTypeList) {
        cboTaxType = new QComboBox(FG);
        cboTaxType->setObjectName(QStringLiteral("cboTaxType"));
        cboTaxType->hide();
        FG->addEditor(cboTaxType, [this] { return taxTypeEnter(); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{FG, FG->txtGrid, FG->DTPFgDate, CboUnit1, cboTaxType})
        if (w)
            ui::setTag(w, ui::NoEnterTag);
    wireGrid();
}

void ItemDocForm::wireGrid()
{
    FG->rowCheck = [this](int row) { return lineCheck(row); };
    FG->onEnter = [this](int row, int col) { gridEnter(row, col); };
    FG->keyGuard = [this](int row, int col, int& key) { return gridKeyGuard(row, col, key); };
    FG->openList = [this](int row, int col, int key) { gridOpenList(row, col, key); };
    FG->commitText = [this](int row, int col, const QString& text) { return gridCommitText(row, col, text); };
    // A command button clicked while a cell is typed takes the cell first.
    FG->keepEditorFor = [this](const QWidget* w) {
        for (int c = 0; c < kCommands; ++c)
            if (w && w == button(Command(c)))
                return true;
        return false;
    };
    connect(FG, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) { gridKeyDown(key); });
    connect(FG, &ui::FlexGrid::enterCell, this, [this] {
        CboUnit1->hide();
        if (cboTaxType)
            cboTaxType->hide();
    });
    for (QComboBox* list : {CboUnit1, cboTaxType}) {
        if (!list)
            continue;
        ui::onKeyPress(list, [this, list](int& k) {
            if (k == '\'') {
                k = 0;
            } else if (k == ui::KeyAsciiEnter) {
                k = 0;
                list == CboUnit1 ? unitEnter() : taxTypeEnter();
            }
        });
        ui::onFocus(list, [list] { ui::dropDown(list); }, [this, list] {
            // The list's own drop-down taking the focus is no leaving of the list.
            const QWidget* f = QApplication::focusWidget();
            if (f && (f == list->view() || list->view()->isAncestorOf(f)))
                return;
            if (!FG->cellDone() && !FG->keepsEditor()) {
                list->hide();
                if (FG->isEnabled())
                    FG->setFocus();
            }
        });
    }
}

int ItemDocForm::col(const char* name) const { return FG->colOf(QLatin1String(name)); }

bool ItemDocForm::commitPendingEdit() { return !FG || FG->commitOpenEditor(); }

void ItemDocForm::gridKeyDown(int key)
{
    if (key != Qt::Key_Delete || !FG->acceptsKeys())
        return;
    const int row = FG->row(), col = FG->col();
    if ((col != FG->colOf(QStringLiteral("colPrdCode")) && col != FG->colOf(QStringLiteral("colPrdName")))
        || FG->num(row, FG->colOf(QStringLiteral("colPrdId"))) <= 0)
        return;
    try {
        gridDeleteKey(row, col);
    } catch (...) {
        trapped(QStringLiteral("FG Keydown "));
    }
}

void ItemDocForm::FillUnitCombo(long prdId)
{
    try {
        CboUnit1->clear();
        const db::Recordset rs = ctx().gCnMst->query(
            QStringLiteral("Select p.PrdUnit1Id, p.PrdUnit1Id2, p.PrdUnit1Id3, u1.UnitSName, u2.UnitSName, "
                           "u3.UnitSName from PrdMst p left join UnitMst u1 on u1.UnitId = p.PrdUnit1Id "
                           "left join UnitMst u2 on u2.UnitId = p.PrdUnit1Id2 "
                           "left join UnitMst u3 on u3.UnitId = p.PrdUnit1Id3 where p.PrdId = ?"),
            {qint64(prdId)});
        if (rs.empty())
            return;
        for (int i = 0; i < 3; ++i) {
            const int unit = rs[i].toInt();
            if (unit != 0)
                CboUnit1->addItem(rs[i + 3].toString(), unit);
        }
    } catch (...) {
        trapped(QStringLiteral("Populating "));
    }
}

// Enter in the unit list: the typed unit must be one of the product's; the
// kind then works the line out in it.
bool ItemDocForm::unitEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    const QString typed = CboUnit1->currentText();
    auto close = [this] {
        CboUnit1->hide();
        FG->setFocus();
    };
    try {
        if (typed.isEmpty()) {
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colUnitId")), QString());
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colUnit")), QString());
            close();
            return true;
        }
        int found = -1;
        for (int i = 0; i < CboUnit1->count() && found < 0; ++i)
            if (CboUnit1->itemText(i).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
                found = i;
        if (found < 0) {
            FG->setCellDone(false);
            ui::MsgBox(QStringLiteral("The following Unit not found in master.") + QStringLiteral("\r\n") + typed,
                       rules.listIcon, QStringLiteral("Informative message"));
            return false;
        }
        if (!unitTaken(row, CboUnit1->itemData(found).toInt(), CboUnit1->itemText(found))) {
            FG->setCellDone(false);
            return false;
        }
        FG->moveRight();
        close();
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
    }
    return true;
}

bool ItemDocForm::taxTypeEnter()
{
    FG->setCellDone(true);
    const int row = FG->row();
    try {
        if (cboTaxType->currentText().isEmpty() && cboTaxType->currentIndex() < 0) {
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colTaxTypeId")), QString());
            FG->setTextMatrix(row, FG->colOf(QStringLiteral("colTaxType")), QString());
        } else if (cboTaxType->currentIndex() < 0) {
            return false;
        } else if (!taxTypeTaken(row, cboTaxType->currentData().toInt(), cboTaxType->currentText())) {
            FG->setCellDone(false);
            return false;
        } else {
            FG->moveRight();
        }
        cboTaxType->hide();
        FG->setFocus();
    } catch (...) {
        trapped(QStringLiteral("Key Press "));
    }
    return true;
}

} // namespace vv::entries
