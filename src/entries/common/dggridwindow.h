#pragma once
// The grid of an item window whose every line names its own godown and
// batch (the 22 columns of dgline): its keys and guards, the cells' commits,
// the product by code and by the grid's own name list, the godown list over
// the Godown cells, the unit list, the line check and the Delete key. A
// batch-controlled line's batch is picked in its godown once that is chosen.
// The per-line-godown purchase return and delivery challan derive from it
// over their one-godown windows (Base) and answer its hooks: their totals
// and their batch picker's kind.

#include "common/context.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dgline.h"
#include "entries/common/itemdocform.h"
#include "entries/common/itemgrid.h"
#include "entries/common/linegodown.h"
#include "entries/common/lineunit.h"
#include "entries/common/productnamelist.h"
#include "platform/db/connection.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>

namespace vv::entries {

template <class Base>
class DGGridWindow : public Base {
public:
    template <class... Args>
    explicit DGGridWindow(Args&&... args) : Base(std::forward<Args>(args)...)
    {
        productList = new ProductNameList(this->FG, dg::colPrdCode, dg::colPrdName, dg::colPrdId);
        productList->taken = [this](int row, long prdId) { fillProduct(row, prdId, false); };
        productList->removeLine = [this](int row) { this->removeGridLine(row); };
        productList->notFoundIcon = this->rules.listIcon;
        cmbPrd = productList->list();
        godownList = new LineGodown(this->FG, LineGodown::Form::Names, dg::colGodown, dg::colGdnId);
        godownList->taken = [this](int row, qint64 gdn) { godownTaken(row, gdn); };
        this->CboGdn = godownList->list();
        // Every line takes a godown of the working location, and the
        // document a cost centre of that location.
        this->rules.costsOfLocation = true;
    }

    ProductNameList* productList = nullptr;
    LineGodown* godownList = nullptr;
    QComboBox* cmbPrd = nullptr;

    DGLine lineAtDG(int row) const { return this->FG->template lineAt<DGLine>(row); }

    bool SelectPrdByCodeDG(int row, const QString& text)
    {
        try {
            if (this->productCodeCleared(row, text))
                return true;
            const std::optional<ProductPick> p = this->productOfCode(text);
            if (!p)
                return false;
            this->FG->setTextMatrix(row, dg::colPrdCode, text);
            fillProduct(row, p->prdId, true);
            this->FG->moveRight();
            return true;
        } catch (...) {
            this->trapped(dgErrorLabel());
            return true;
        }
    }

protected:
    // ---- What the window answers.
    virtual void dgTotals() = 0;
    virtual int dgBatchKind() const = 0;
    // The label a trapped error of the grid's routines shows.
    virtual QString dgErrorLabel() const { return QStringLiteral("Validating "); }

    // The grid back to its heading row and one line.
    void loadSettings() override
    {
        this->FG->resetGrid(dg::kGridCols);
    }

    // The heading with the batch and expiry captions of the company, the
    // column map, widths and kinds; the gross and net are the print's figures.
    void SetProp() override
    {
        const QString batchCap = ItemGrid::batchCaption();
        const QString expiryCap = ItemGrid::expiryCaption();
        const QString sp = QStringLiteral(" ");
        ItemGrid* g = this->FG;
        g->setFormatString(QStringLiteral("Sr.|Prod.Code|Product Name") + sp.repeated(22) + QStringLiteral("|Godown")
                           + sp.repeated(13) + QStringLiteral("|") + batchCap + sp.repeated(5) + QStringLiteral("|")
                           + expiryCap + sp.repeated(11) + QStringLiteral("|Unit") + sp.repeated(8)
                           + QStringLiteral("|>Qty") + sp.repeated(7) + QStringLiteral("|>Rate") + sp.repeated(8)
                           + QStringLiteral("|>Amount") + sp.repeated(11) + QStringLiteral("|>Disc Rate|>Disc value ")
                           + QStringLiteral("|>STax Rate|>STax value |>Tot Amount") + sp.repeated(7)
                           + QStringLiteral("|   |   |   |   |   |   |   "));
        g->setCols(dg::kGridCols);
        g->setColumnNames({"colSrNo",      "colPrdCode", "colPrdName", "colGodown",  "colBatchNo",  "colExpiry",
                           "colUnit",      "colQty",     "colRate",    "colAmount",  "colDiscRate", "colDiscVal",
                           "colTaxRate",   "colTaxVal",  "colTotAmt",  "colPrdId",   "colBatchBal", "colUnitId",
                           "colBatchCtrl", "colGdnId",   "colBasRate", "colPrdEntId"});
        g->setTextMatrix(1, 0, QStringLiteral("1"));
        g->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
        for (int col = dg::colPrdId; col < dg::kGridCols; ++col)
            g->setColWidth(col, 0);
        g->setColKind(dg::colPrdCode, ItemGrid::KindText);
        for (int col : {dg::colPrdName, dg::colGodown, dg::colUnit})
            g->setColKind(col, ItemGrid::KindList);
        for (int col = dg::colQty; col <= dg::colTaxVal; ++col)
            g->setColKind(col, ItemGrid::KindNumber);
        for (int col = dg::colTotAmt; col < dg::kGridCols; ++col)
            g->setColKind(col, ItemGrid::KindLocked);
        this->setBatchKinds(false);
        for (const QString& n : QStringList{"LblGross", "LblNet"})
            if (QLabel* l = this->footer->label(n))
                ui::setTag(l, QStringLiteral("val"));
    }

    void FillLists() override
    {
        this->fillHeaderLists();
        productList->fill(*ctx().gCnMst, ctx().gNewId);
    }

    // The stored lines, each in its own godown, with the balance its batch
    // has for this document and the batch's first receipt's MRP per first
    // unit; the footer as stored.
    void showDGLines(const itemdocs::ItemDoc& d)
    {
        const Context& c = ctx();
        this->beginShownLines();
        double gross = 0;
        ItemGrid* g = this->FG;
        for (const itemdocs::ItemLine& x : d.lines) {
            const int row = g->rows();
            g->setRows(row + 1);
            this->step(QStringLiteral("Displaying "), [&] {
                this->showStoredLine(row, x);
                DGLine l = lineAtDG(row);
                const db::Recordset gdn =
                    c.gCnMst->query(QStringLiteral("Select GdnName from GdnMst where GdnId = ?"), {x.PGdnId});
                l.putPlain(dg::colGdnId, double(x.PGdnId));
                l.set(dg::colGodown, gdn.empty() ? QString() : gdn[0].toString());
                l.put2(dg::colDiscVal, x.Disc1Val);
                l.put2(dg::colTaxRate, x.ExRate);
                l.put2(dg::colTaxVal, x.ExPUnit);
                l.put2(dg::colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
                qint64 batch = 0;
                if (l.cell[dg::colBatchCtrl] == QLatin1String("1")) {
                    batch = x.PrdEntId > 0 ? x.PrdEntId
                                           : services::batches::findBatch(*c.gCnYear, long(x.PrdId), c.gNewId, x.RgEntNo,
                                                                          services::batches::parseExpiry(x.RgPgNo));
                    l.putPlain(dg::colBatchBal, this->storedBatchBalance(d.SPId, batch, x.PGdnId));
                    l.put2(dg::colBasRate, GetBatchDocRate(c.gCnYear.get(), c.gNewId, c.gYearId, long(x.PrdId),
                                                           long(batch), d.DocDate, int(x.PGdnId), c.gLocId, 1));
                } else {
                    l.set(dg::colBatchBal, QStringLiteral("0"));
                    l.set(dg::colBasRate, QStringLiteral("0"));
                }
                l.putPlain(dg::colPrdEntId, double(batch));
                g->putLine(row, l);
            });
            gross += g->num(row, dg::colTotAmt);
        }
        this->endShownLines(gross);
        this->totals.gross = this->footer->figure(QStringLiteral("LblGross"));
        this->totals.net = this->footer->figure(QStringLiteral("LblNet"));
    }

    // The gross and net of the lines and the four footer pairs (no free
    // goods); a trapped error shows `errorLabel`.
    void dgLineTotals(const QString& errorLabel)
    {
        try {
            FooterPairs pairs = this->footer->pairs(4);
            const DGTotals t = calcDGTotals(this->FG->template lines<DGLine>(), pairs, this->footer->intEditSrc);
            this->footer->setPairs(pairs, 4);
            this->footer->setFigure(QStringLiteral("LblGross"), t.gross);
            this->footer->setFigure(QStringLiteral("LblNet"), t.net);
            this->totals.gross = t.gross;
            this->totals.net = t.net;
        } catch (...) {
            this->trapped(errorLabel);
        }
    }

    bool gridKeyGuard(int row, int col, int& key) override
    {
        if (!this->cellOpen(row, col))
            return false;
        const DGLine l = lineAtDG(row);
        if (col > dg::colPrdName && l.cell[dg::colPrdId].trimmed().isEmpty())
            return this->refuseCell(QStringLiteral("Please select the product first."), ui::vbInformation,
                                    kValidationTitle);
        if (col >= dg::colBatchNo && l.num(dg::colGdnId) == 0)
            return this->refuseCell(QStringLiteral("Enter godown of the product."), ui::vbExclamation,
                                    kValidationCaption);
        if (!this->figuresGuard(row, col, dg::colRate, dg::colDiscRate))
            return false;
        if (key == '\'')
            key = 0;
        this->footer->intEditSrc = ChargeFooter::kEditSrcNone;
        return true;
    }

    void gridOpenList(int row, int col, int key) override
    {
        if (col == dg::colPrdName)
            productList->open(row, key);
        else if (col == dg::colGodown)
            godownList->open(row, key);
        else if (col == dg::colUnit) {
            this->FillUnitCombo(long(this->FG->num(row, dg::colPrdId)));
            this->FG->openListEditor(this->CboUnit1, key);
        }
    }

    bool gridCommitText(int row, int col, const QString& text) override
    {
        try {
            if (col == dg::colPrdCode)
                return SelectPrdByCodeDG(row, text) || text.isEmpty();
            // An emptied cell is checked as empty: a discount or tax becomes
            // 0, a quantity, rate or amount leaves the line; the cursor stays.
            const bool emptied = text.isEmpty();
            if (emptied && col == dg::colBatchNo)
                return true;
            DGLine l = lineAtDG(row);
            const DGCellResult r = commitDgCell(l, col, text, [this](const DGLine& x, double q) {
                const long prd = long(x.num(dg::colPrdId));
                return this->unitsFor(prd).qtyOrKeep(prd, int(x.num(dg::colUnitId)), 0, q);
            });
            if (!this->accepted(r))
                return emptied;
            this->FG->putLine(row, l);
            dgTotals();
            if (!emptied && !this->FG->IsLastCol(col))
                this->FG->moveRight();
            return true;
        } catch (...) {
            this->trapped(dgErrorLabel());
            return true;
        }
    }

    // A line with a product needs a positive total and its godown: the row
    // check (and the window's save) refuse a line that moves stock in no godown.
    bool lineCheck(int row) override
    {
        if (row < 1 || row >= this->FG->rows() || this->FG->num(row, dg::colPrdId) <= 0)
            return true;
        if (this->FG->num(row, dg::colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidationTitle);
            return false;
        }
        if (this->FG->num(row, dg::colGdnId) <= 0) {
            ui::MsgBox(QStringLiteral("Enter Godown of the product."), ui::vbInformation, QStringLiteral("Message"));
            return false;
        }
        return true;
    }

    void gridDeleteKey(int row, int col) override
    {
        if ((col != dg::colPrdCode && col != dg::colPrdName) || this->FG->num(row, dg::colPrdId) <= 0)
            return;
        this->removeLineAsked(row);
    }

    // A batch line takes its whole balance at the batch's rate in the new
    // unit; a line without batches keeps its own quantity and rate, converted.
    bool unitTaken(int row, int unitId, const QString& name) override
    {
        DGLine l = lineAtDG(row);
        const long prd = long(l.num(dg::colPrdId));
        const services::units::UnitConverter& units = this->unitsFor(prd);
        const LineUnitFactor own = lineUnitFactor(&units, prd, int(l.num(dg::colUnitId)), unitId);
        if (!own.ok && l.cell[dg::colBatchCtrl] != QLatin1String("1")) {
            ui::MsgBox(own.message, ui::vbInformation, QStringLiteral("Informative message"));
            return false;
        }
        changeDgUnit(l, unitId, name, units.qtyOrKeep(prd, 0, unitId, 1), own.factor);
        this->FG->putLine(row, l);
        dgTotals();
        return true;
    }

    double lineRate(int row) const
    {
        const Context& c = ctx();
        return GetPrdRate(c.gCnMst.get(), this->DTPDate->value(), long(this->FG->num(row, dg::colPrdId)),
                          int(this->FG->num(row, dg::colUnitId)), long(ItemDocWindow::tagId(this->TxtParty)),
                          int(this->FG->num(row, dg::colGdnId)), 2, c.gNewId, 0);
    }

    // Another product on a line takes its godown, batch and figures off
    // first; the godown (and the batch) are chosen again.
    void fillProduct(int row, long prdId, bool byCode)
    {
        const db::Recordset rs = ctx().gCnMst->query(
            QStringLiteral("Select p.PrdName, p.PrdCode, p.PrdUnit1Id, p.PrdNoCtrl, u.UnitSName from PrdMst p "
                           "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
            {qint64(prdId)});
        if (rs.empty())
            return;
        DGLine l = lineAtDG(row);
        if (l.num(dg::colPrdId) != prdId)
            for (int col = dg::colGodown; col < dg::kGridCols; ++col)
                l.set(col, QString());
        l.putPlain(dg::colPrdId, double(prdId));
        if (byCode)
            l.set(dg::colPrdName, rs[0].toString());
        else
            l.set(dg::colPrdCode, rs[1].toString());
        l.putPlain(dg::colUnitId, double(rs[2].toInt()));
        l.set(dg::colUnit, rs[4].toString());
        l.set(dg::colBatchCtrl, rs[3].isNull() ? QString() : rs[3].toString());
        l.put2(dg::colQty, l.cell[dg::colBatchCtrl] == QLatin1String("1") ? 0 : 1);
        this->FG->putLine(row, l);
        this->FG->setNum(row, dg::colRate, lineRate(row));
        l = lineAtDG(row);
        dgLineAmounts(l);
        this->FG->putLine(row, l);
        dgTotals();
        this->FG->ensureEntryRow(dg::colPrdId);
    }

    // The line's godown chosen: its rate there, and for a batch-controlled
    // product its batch picked in that godown (the line goes when none is).
    void godownTaken(int row, qint64 gdn)
    {
        this->FG->setNum(row, dg::colRate, lineRate(row));
        DGLine l = lineAtDG(row);
        dgLineAmounts(l);
        this->FG->putLine(row, l);
        const bool batched = l.cell[dg::colBatchCtrl] == QLatin1String("1");
        this->setBatchKinds(batched);
        if (batched) {
            if (!this->pickRowBatch(row, dgBatchKind(), gdn, ItemDocWindow::tagId(this->TxtParty),
                                    this->blnNewBill ? 0 : this->lngTrnId, true)) {
                // The line goes; the cursor moves on from the godown cell as after any choice.
                this->removeGridLine(row);
                this->FG->setFocus();
                this->FG->moveRight();
                return;
            }
            DGLine picked = lineAtDG(row);
            dgLineAmounts(picked);
            this->FG->putLine(row, picked);
        }
        dgTotals();
        this->FG->setFocus();
        this->FG->moveRight();
    }
};

} // namespace vv::entries
