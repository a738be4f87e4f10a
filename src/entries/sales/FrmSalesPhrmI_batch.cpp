// The sales invoice's batch part and what its commands do of their own: the
// batch picker and the rows it writes, the batch stock checks before the
// save, the footer boxes' own key rules, the print dialog's hand-over, and
// Search and Edit on a stored bill.

#include "entries/sales/FrmSalesPhrmI.h"

#include "common/context.h"
#include "common/libcombo.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "entries/common/batchpicker.h"
#include "entries/common/batchtarget.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyI.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/itemdocs/profile.h"
#include "services/rates/rates.h"
#include "services/stock/issuecheck.h"
#include "services/stock/stocklog.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"
#include "settings/companyoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <optional>

namespace vv::entries::sales {

namespace {

const QString kInfoMsg = QStringLiteral("Inforamtion Message");
const QString kPrintDialog = QStringLiteral("RptPhrmBill");
const QString kWalkIn = QStringLiteral("Walk In");

db::Connection& year() { return *ctx().gCnYear; }
db::Connection& mst() { return *ctx().gCnMst; }

// A step's failure: its label, the error number, a blank and the description.
void showStep(const QString& label, const QString& title = kInfoMsg)
{
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(label + QString::number(e.number) + QLatin1Char(' ') + e.description, ui::vbInformation, title);
}

// The rate sources B2 asks again for a batch line (general and party rates).
class BatchRateSources : public LineSources {
public:
    BatchRateSources(QDate date, qint64 party) : m_date(date), m_party(party) {}
    double lastTrnRate(long, int, int) override { return 0; }
    double genSalRate(long prdId) override { return GetGenSalRate(prdId, m_date, ctx().gNewId, ctx().gCnMst.get()); }
    double partySalRate(long prdId) override
    {
        return GetPrtySalRate(long(m_party), prdId, m_date, ctx().gNewId, ctx().gCnMst.get());
    }
    double purchaseRate(long) override { return 0; }
    double lastProductValue(long, int, int) override { return 0; }

private:
    QDate m_date;
    qint64 m_party;
};

// The invoice's batch picker: "Quantity of Selected Product" over the
// invoice, writing through the invoice's column map; the invoice completes
// the rows it wrote.
class InvoiceBatchPicker : public BatchPicker {
public:
    bool pick(QWidget* parentFrm, ui::FlexGrid& grid, int row, const BatchColumnMap&,
              const BatchPickRequest& req) override
    {
        common::frmPhrmQtyI dlg(parentFrm);
        dlg.setIntDecide(0);
        dlg.ParentFrm = parentFrm;
        common::BatchTarget t = common::invoiceTarget(grid, req.docDate, req.docId);
        QPointer<FrmSalesPhrmI> invoice = qobject_cast<FrmSalesPhrmI*>(parentFrm);
        t.completeRows = [invoice](const std::vector<int>& rows) {
            if (invoice)
                invoice->completeBatchRows(rows);
        };
        dlg.setTarget(std::move(t));
        dlg.showPhrmQty(req.prdId, req.yearEnd, long(req.spId), req.companyId, req.yearId, int(req.gdnId),
                        req.locId, req.unitId, long(req.partyId));
        dlg.exec();
        return !dlg.writtenRows().empty() || db::leadingNumber(grid.textMatrix(row, colBatchBal)) > 0;
    }
};

// The product-level values every batch row of a product takes from the first.
constexpr int kProductCols[] = {colPrdCode,  colFreeQty, colDiscRate, colDisc2Rate, colTaxType,  colTaxRate,
                                colAddOther, colLessOther, colPrdId,  colUnitId,    colBatchCtrl, colTaxTypeId,
                                colBasMRP,   colDCNo,    colDCId,     colOldQty};

} // namespace

void registerSalesBatchPickers()
{
    setBatchPicker(kWholesaleDocId, std::make_unique<InvoiceBatchPicker>());
    setBatchPicker(kRetailDocId, std::make_unique<InvoiceBatchPicker>());
}

struct FrmSalesPhrmI::StockChecks {
    std::unique_ptr<services::stock::IssueCheck> check;
    std::optional<services::stock::IssueCheckOutcome> pending;
    bool done = false;
};

void FrmSalesPhrmI::initBatchPart()
{
    // Key rules of the footer boxes beyond the shared filter: the discount
    // takes no keys under a tax-inclusive footer tax, an amount box none
    // while its base shows 0.
    footer->dropKey = [this](int code, int) {
        return footer->refusesTyping(code, settings.taxInFooter() && footerTaxCode() == kTaxInclusive);
    };
}

void FrmSalesPhrmI::batchStateApplied(DocState state)
{
    const bool entering = state == DocState::New || state == DocState::Edit;
    footer->setBoxesEnabled(entering);
    CboTax->setEnabled(entering);
}

// ---------------------------------------------------------------- batch rows

void FrmSalesPhrmI::completeBatchRows(const std::vector<int>& rows)
{
    try {
        const int cur = FG->row();
        if (std::find(rows.begin(), rows.end(), cur) != rows.end()) {
            SalesLine l = lineAt(cur);
            const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
            BatchRateSources src(DTPDate->value(), tagId(TxtParty));
            RecalcBatchLine(l, m_pickBy, src, lineContext(&units));
            putLine(cur, l);
        }
        SetBatchWseRwos(rows);
        // Rows went in below the current one: every row keeps its number.
        for (int r = std::max(cur, 1); r < FG->rows(); ++r)
            FG->setTextMatrix(r, gc(colSrNo), QString::number(r));
    } catch (...) {
        showStep(QStringLiteral("(SetBatchWseRwos) "), QStringLiteral("Information Message"));
    }
}

// Every row the picker wrote is completed as if typed: a new batch row takes
// the product-level values of the current row (the first batch row), a line
// already holding the batch keeps its own; then each row's figures follow
// from its own quantity, rate and MRP by the line rules of the tax settings.
void FrmSalesPhrmI::SetBatchWseRwos(const std::vector<int>& rows)
{
    const int cur = FG->row();
    if (cur < 1 || cur >= FG->rows() || FG->num(cur, gc(colPrdId)) <= 0)
        return;
    SalesLine first = lineAt(cur);
    // By code the current row takes the code as typed only after the picker
    // closes; the other batch rows show the product's stored code.
    if (first.cell[colPrdCode].trimmed().isEmpty()) {
        const db::Recordset c =
            mst().query(QStringLiteral("Select PrdCode from PrdMst where PrdId = ?"), {qint64(first.num(colPrdId))});
        if (!c.empty())
            first.set(colPrdCode, c[0].toString());
    }
    for (int r : rows) {
        if (r < 1 || r >= FG->rows())
            continue;
        try {
            SalesLine l = lineAt(r);
            const bool fresh = r == cur || l.num(colPrdId) <= 0;
            const SalesLine& src = fresh ? first : l;
            if (r != cur && fresh)
                for (int c : kProductCols)
                    l.set(c, src.cell[size_t(c)]);
            const services::units::UnitConverter& units = unitsFor(long(l.num(colPrdId)));
            const int type = settings.taxInFooter() ? footerTaxCode() : int(l.num(colTaxTypeId));
            const double taxRate = settings.taxInFooter() ? footer->rate(1) : l.num(colTaxRate);
            // Actual rate: the included tax taken out under tax on rate.
            if (settings.taxOnRate())
                l.put2(colActRate, services::taxes::rateExclTax(l.num(colRate), l.num(colQty), taxRate, 0, type));
            else
                l.put2(colActRate, l.num(colRate));
            l.put2(colAmount, l.num(colQty) * l.num(colActRate));
            l.put2(colDiscRate, l.num(colDiscRate));
            l.put2(colDiscVal, l.num(colAmount) * l.num(colDiscRate) / 100);
            // The retail tax-reverse discount (its percent is written on retail bills only).
            l.put2(colDisc2Val, l.num(colDisc2Rate) * (l.num(colRate) * l.num(colQty) - l.num(colDiscVal)) / 100);
            // Tax: none on the line with the tax in the footer; else on the
            // discounted amount (tax on rate) or on the MRP value.
            if (settings.taxInFooter()) {
                l.put2(colTaxVal, 0);
            } else {
                l.put2(colTaxRate, l.num(colTaxRate));
                if (settings.taxOnRate())
                    l.put2(colTaxVal, services::taxes::lineTax(l.num(colQty) * l.num(colActRate)
                                                                   - (l.num(colDiscVal) + l.num(colDisc2Val)),
                                                               l.num(colTaxRate), 0, 0));
                else
                    l.put2(colTaxVal, services::taxes::lineTax(l.num(colQty) * l.num(colMRP), l.num(colTaxRate), 0,
                                                               int(l.num(colTaxTypeId))));
            }
            if (settings.intAddColOpt == 2) {
                const double price = settings.taxOnRate() ? l.num(colActRate) : l.num(colMRP);
                l.put2(colAddOnFG, l.num(colFreeQty) * price * l.num(colTaxRate) / 100);
            } else if (r != cur && fresh) {
                l.set(colAddOnFG, src.cell[colAddOnFG]);
            }
            l.put2(colTotAmt, LineTotal(l, settings));
            l.put2(colProfit, CalPrft(long(l.num(colPrdId)), l.num(colPurRate), l.num(colRate), l.num(colQty),
                                      int(l.num(colUnitId)), &units));
            putLine(r, l);
        } catch (...) {
            showStep(QStringLiteral("(SetBatchWseRwos) "), QStringLiteral("Information Message"));
        }
    }
}

// ---------------------------------------------------------------- batch stock checks

// The bill's batch lines as the stock checks take them: its kind, the bill
// on screen (none while new), its dates, header godown and stock choice.
services::stock::IssueCheckInput FrmSalesPhrmI::stockCheckInput() const
{
    const Context& c = ctx();
    services::stock::IssueCheckInput in;
    in.companyId = c.gNewId;
    in.yearId = c.gYearId;
    in.docId = intLocalDocId;
    in.spId = blnNewBill ? 0 : long(lngTrnId);
    in.billDate = DTPDate->value();
    in.keptBillDate = dtBillDate;
    in.yearEnd = c.gFinYrTo;
    in.godownId = int(tagId(CboGdn));
    in.locationId = c.gLocId;
    in.dontUpdateStock = ChkUpStk->isChecked();
    in.docPref = TxtDocPrefix->text();
    in.docNo = TxtDocNo->text().trimmed().toLong();
    in.partyName = CmbParty->currentText();
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const SalesLine l = lineAt(r);
        if (!l.batchControlled())
            continue;
        services::stock::IssueCheckLine x;
        x.row = r;
        x.productName = l.cell[colPrdName];
        x.batchNo = l.cell[colBatchNo];
        x.productId = long(l.num(colPrdId));
        x.batchId = long(l.num(colPrdEntId));
        x.unitId = int(l.num(colUnitId));
        x.qty = l.num(colQty);
        x.freeQty = l.num(colFreeQty);
        x.batchCtrl = true;
        in.lines.push_back(x);
    }
    return in;
}

void FrmSalesPhrmI::beginStockChecks()
{
    m_stockChecks = std::make_shared<StockChecks>();
    try {
        services::stock::IssueCheckInput in = stockCheckInput();
        m_stockChecks->check = std::make_unique<services::stock::IssueCheck>(year(), mst(), std::move(in));
    } catch (...) {
        m_stockChecks->done = true;
        showStep(QStringLiteral("Validating "));
    }
}

bool FrmSalesPhrmI::CheckLineStock(int row)
{
    using Kind = services::stock::IssueCheckOutcome::Kind;
    StockChecks* s = m_stockChecks.get();
    if (!s || s->done || !s->check)
        return true;
    try {
        for (;;) {
            if (!s->pending)
                s->pending = s->check->next();
            const services::stock::IssueCheckOutcome& o = *s->pending;
            if (o.kind == Kind::Pass) {
                s->done = true;
                return true;
            }
            if (o.row != row)
                return true;  // a later line's turn
            // A refusal, or No to the year-end question, ends the checks on this line.
            const int answer = ui::MsgBox(o.text, o.buttons, o.title);
            if (o.kind == Kind::Refuse || answer != ui::vbYes) {
                s->done = true;
                FG->setFocus();
                FG->setCurrentCell(row, gc(colPrdName));
                return false;
            }
            const services::stock::StockLogEntry& e = o.logRow;
            SaveStkLog(e.label, e.docPref, e.docNo, e.docDate, e.party, o.productName, e.balanceQty, e.issueQty);
            s->pending.reset();
        }
    } catch (...) {
        s->done = true;
        showStep(QStringLiteral("Validating "));
        return true;
    }
}

// ---------------------------------------------------------------- print

// The print dialog of the bill, driven by the print mode: 0 the text layout
// to the printer, 1 the report template to the printer, 2 the template on
// the screen, each without showing the dialog; 3 the dialog shown for the
// user; any other mode prints nothing. It is told the party, date and net of
// the bill besides gDocId, gSpId and gAmtInWords.
PrintRequest FrmSalesPhrmI::printRequest() const
{
    PrintRequest r;
    r.caption = intLocalDocId == kRetailDocId ? QStringLiteral("Retail Report") : QStringLiteral("Sales Invoice Report");
    r.values = {{"lngPartyId", tagId(TxtParty)},
                {"dtDocDate1", DTPDate->value()},
                {"dblBilAmt", footer->figure(QStringLiteral("LblNet"))}};
    r.mode = intPrnMode;
    // The company's setting as it stands now: one saved in Company
    // Preferences holds for a window opened before it.
    try {
        if (const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*ctx().gCnSys, ctx().gNewId))
            r.mode = printModeOf(*o);
    } catch (...) {
        trapped(rules.printLabel);
    }
    return r;
}

// ---------------------------------------------------------------- search, edit, delete

// A bill found by Search keeps its prefix and challan number; a retail bill
// is only looked at, and an empty number starts the next walk-in bill.
void FrmSalesPhrmI::searchDone(bool shown)
{
    if (shown) {
        TxtDocPrefix->setEnabled(false);
        TxtDcNo->setEnabled(false);
        if (retail()) {
            for (QWidget* w : std::initializer_list<QWidget*>{CboDrName, CboPatName, TxtAdd1, TxtCity, FG, TxtParty,
                                                              CmbParty, TxtDocPrefix, TxtDocNo, DTPDate, txtRmk, CboTax,
                                                              button(CmdSave), button(CmdSavePrint)})
                w->setEnabled(false);
            footer->setBoxesEnabled(false);
        }
    }
    if (retail() && TxtDocNo->text().trimmed().isEmpty())
        runCommand(CmdCancel);
}

// A bill made from challans keeps "Don't Update Stock" as the challans left it.
void FrmSalesPhrmI::editStarted() { ChkUpStk->setEnabled(!(tagId(TxtDcNo) > 0 || blnFromDC)); }

} // namespace vv::entries::sales
