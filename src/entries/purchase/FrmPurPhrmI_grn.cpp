// The purchase window's bills made from goods-received notes (kind 94), and
// its shelf labels.
//
// Notes: the "..." button beside "GRN No" lists the party's open notes up to
// the bill date; the ticked ones become the bill's lines, each with its
// note's number and id, so the save sets every such note's LinkId to the
// bill. A note number typed into a new bill is looked up on leaving the box
// and, after a question, copied with its header; its lines too carry the
// note's number and id (the bill also keeps it in DCGRN), so a note once
// billed is offered neither by the list nor by its number again. Either way
// "Don't Update Stock" is ticked and locked: the note has already moved the
// stock. The copied lines are priced as of the bill and the whole bill is
// recomputed as after an edit of the grid.
//
// Labels: "Print La&bels" on a shown document opens "frmLabel" over it.

#include "entries/purchase/FrmPurPhrmI.h"

#include "common/context.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/purchase/purchasegrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"
#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/stock/stock.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace vv::entries::purchase {

namespace {

const QString kAlreadyBilled = QStringLiteral("Purchase Voucher is already prepared from this GRN.");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

void selectData(QComboBox* combo, qint64 id)
{
    const int i = combo->findData(int(id));
    if (i >= 0)
        combo->setCurrentIndex(i);
}

} // namespace

void FrmPurPhrmI::wireGrnImport()
{
    connect(CmdGRN, &QPushButton::clicked, this, [this] { ImportGrnLines(); });
    connect(CmdPrintLbl, &QPushButton::clicked, this, [this] { CmdPrintLbl_Click(); });
    ui::onValidate(txtGRNNo, [this] { return ValidateGrnNo(); });
    ui::onFocus(txtGRNNo, [this] { txtGRNNo->selectAll(); });
    ui::onKeyPress(txtGRNNo, [](int& k) {
        if (k == '\'')
            k = 0;
    });
}

void FrmPurPhrmI::grnStateApplied(DocState state)
{
    const bool entering = state == DocState::New || state == DocState::Edit;
    if (CmdGRN)
        CmdGRN->setEnabled(entering && !isGrn());
    if (CmdPrintLbl)
        CmdPrintLbl->setEnabled(state == DocState::Shown);
    // A bill bound to notes keeps "Don't Update Stock" as the notes left it.
    if (entering && (tagId(txtGRNNo) > 0 || blnGRNLines))
        ChkUpStk->setEnabled(false);
}

// One note line into a grid row, priced as of this bill. The note's number
// and id go with the line on both paths, so the save links the note.
PurchaseLine FrmPurPhrmI::grnLine(const itemdocs::ItemDoc& note, const itemdocs::ItemLine& x) const
{
    Context& c = ctx();
    const QDate billDate = DTPDate->value();
    const long prdId = long(x.PrdId);
    PurchaseLine l;
    const db::Recordset p =
        mst().query(QStringLiteral("Select PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId = ?"), {x.PrdId});
    const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {x.UnitId});
    l.set(colPrdCode, p.empty() ? QString() : p[0].toString());
    l.set(colPrdName, p.empty() ? QString() : p[1].toString());
    l.putPlain(colUnitId, x.UnitId);
    l.set(colUnit, u.empty() ? QString() : u[0].toString());
    l.putPlain(colQty, x.Qty);
    l.putPlain(colFreeQty, x.Qty1);
    l.set(colBalStk, balanceText(prdId, x.PGdnId));

    const int taxCode = int(db::leadingNumber(x.PrdExt5.left(1)));
    if (x.Rate != 0) {
        l.put2(colRate, x.Qty4 != 0 ? x.Qty4 : x.Rate);
        l.put2(colActRate, x.Rate);
    } else {
        const double rate = GetPrdRate(c.gCnMst.get(), billDate, prdId, x.UnitId, long(tagId(TxtParty)),
                                       int(tagId(CboGdn)), 1, c.gNewId, 0);
        l.put2(colRate, rate != 0 ? rate : 1.0);
        l.put2(colActRate, settings.taxOnRate() ? RateExclTax(l.num(colRate), x.Qty, x.ExRate, 0, taxCode)
                                                : l.num(colRate));
    }
    l.put2(colAmount, l.num(colActRate) * x.Qty);

    const QString batchCtrl = p.empty() ? QString() : p[2].toString().trimmed();
    l.set(colBatchCtrl, batchCtrl);
    const QDate exp = services::batches::parseExpiry(x.RgPgNo);
    long batch = 0;
    if (batchCtrl == QLatin1String("1"))
        batch = services::batches::findBatch(year(), prdId, c.gNewId, x.RgEntNo, exp);
    l.putPlain(colPrdEntId, batch);
    l.set(colBatchNo, x.RgEntNo);
    l.set(colExpiry, exp.isValid() ? QLocale::c().toString(exp, QStringLiteral("dd/MMM/yyyy")) : QString());

    double mrp = x.MRPRate;
    if (mrp == 0)
        mrp = GetBatchDocRate(c.gCnYear.get(), c.gNewId, c.gYearId, prdId, batch, billDate, int(x.PGdnId), c.gLocId,
                              1);
    l.put2(colMRP, mrp != 0 ? mrp : 1.0);

    l.put2(colDiscRate, x.Disc1Rate);
    l.put2(colDiscRate2, x.Disc3Rate);
    l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
    l.put2(colDiscVal2, l.num(colDiscRate2) * (l.num(colAmount) - l.num(colDiscVal)) / 100);

    l.putPlain(colTaxTypeId, taxCode);
    const int ti = cboTaxType->findData(taxCode);
    l.set(colTaxType, ti >= 0 ? cboTaxType->itemText(ti) : QString());
    l.put2(colTaxRate, x.ExRate);
    const double disc = l.num(colDiscVal) + l.num(colDiscVal2);
    if (settings.intTaxPos == 1) {
        l.set(colTaxRate, QStringLiteral("0"));
        l.set(colTaxVal, QStringLiteral("0"));
    } else if (settings.taxOnRate()) {
        l.put2(colTaxVal, CalcTax(x.Qty * l.num(colActRate) - disc, l.num(colTaxRate), 0, 0));
    } else {
        l.put2(colTaxVal, CalcTax(x.Qty * l.num(colMRP), l.num(colTaxRate), 0, taxCode));
    }
    l.put2(colTotAmt, CalTotAmt(l.num(colActRate), x.Qty, disc, l.num(colTaxVal), taxCode, settings.intTaxPos,
                                settings.taxOnRate() ? 2 : 1));
    l.putPlain(colPrdId, x.PrdId);
    // The stockist and retail rates of the batch, as the note received it.
    l.put2(colStkRate, x.Disc2Rate);
    l.put2(colRetRate, x.Disc2Val);
    l.set(colGRNNo, note.DocPref.trimmed() + QString::number(note.DocNo));
    l.putPlain(colGRNId, note.SPId);
    return l;
}

// Goods-received notes are the purchase's source documents.
SourceLink FrmPurPhrmI::grnLink() const
{
    SourceLink l;
    l.docId = kGrnDocId;
    l.numberBox = txtGRNNo;
    l.dateBox = DTPGRNDate;
    l.copyQuestion = QStringLiteral("Do you want to copy contents of GRN.");
    l.otherPartyQuestion =
        QStringLiteral("This GRN no. is not of selected party. Do you want to copy and change the party name.");
    l.heldByNumber = l.heldByLink = kAlreadyBilled;
    return l;
}

void FrmPurPhrmI::fillSourceLine(int row, const itemdocs::ItemDoc& note, const itemdocs::ItemLine& x, bool)
{
    putLine(row, grnLine(note, x));
}

void FrmPurPhrmI::ImportGrnLines() { importSourceList(grnLink(), QStringLiteral("GRN Click ")); }

bool FrmPurPhrmI::ValidateGrnNo() { return sourceNumberLeft(grnLink()); }

// A note typed by its number brings its party, order, supplier's bill,
// godown, cost centre, charge rates and footer tax; the charges' values
// follow their rates when the bill is worked out.
void FrmPurPhrmI::copySourceHeader(const itemdocs::ItemDoc& note)
{
    showParty(note.Act1Id);
    TxtOrderNo->setText(note.PONo);
    DTPOrderDate->setValue(note.PODate);
    TxtBillNo->setText(note.BillNo);
    DTPBillDate->setValue(note.BillDate);
    setTagId(CboCost, note.CostId);
    selectData(CboCost, note.CostId);
    intGdnId = note.GdnId;
    setTagId(CboGdn, note.GdnId);
    selectData(CboGdn, note.GdnId);
    footer->rateBox(0)->setText(FmtNum(note.DiscRate, 2));
    footer->rateBox(1)->setText(FmtNum(note.STaxRate, 2));
    footer->rateBox(2)->setText(FmtNum(note.AddOthRate, 2));
    footer->rateBox(3)->setText(FmtNum(note.LessOthRate, 2));
    selectData(CboTax, qint64(db::leadingNumber(note.STaxType)));
}

void FrmPurPhrmI::CmdPrintLbl_Click()
{
    try {
        putBackStoredNumber();
        ctx().gSpId = long(lngTrnId);
        openModal(this, QStringLiteral("frmLabel"));
        modalShown();
    } catch (...) {
        trapped(QStringLiteral("Label Printing "));
    }
}

} // namespace vv::entries::purchase
