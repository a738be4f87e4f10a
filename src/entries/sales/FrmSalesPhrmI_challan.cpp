// The sales invoice's patient frame and its bills made from delivery
// challans (kind 95).
//
// Patient: a retail bill names its patient and doctor in the frame; the row
// is written after the bill's commit in a transaction of its own. A wholesale
// bill shows the stored doctor and patient in its labels.
//
// Challans: the "..." button beside "DC No" lists the party's open challans
// up to the bill date; the ticked ones become the bill's lines, each with its
// challan's number and id, so the save sets every such challan's LinkId to
// the bill. A challan number typed into a new bill is looked up on leaving the
// box and, after a question, copied with its header; its lines too carry the
// challan's number and id (the bill also keeps it in DCGRN), so a challan
// once billed is not offered again. Either way "Don't Update Stock" is ticked
// and locked: the challan has already moved the stock.

#include "entries/sales/FrmSalesPhrmI.h"

#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/printsettings.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/patient.h"
#include "entries/sales/patientframe.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"
#include "services/batches/batches.h"
#include "services/itemdocs/reader.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/taxes/taxes.h"
#include "services/units/units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace vv::entries::sales {

namespace {

const QString kInfoMsg = QStringLiteral("Inforamtion Message");
const QString kPurKinds = QStringLiteral("92,94,96,99,101,117,119");

db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

} // namespace

// ---------------------------------------------------------------- patient

void FrmSalesPhrmI::buildPatientFrame(QGridLayout* head, int row)
{
    patient = new PatientFrame(this);
    fremDoctor = patient;
    CboPatName = patient->findChild<QComboBox*>(QStringLiteral("CboPatName"));
    CboDrName = patient->findChild<QComboBox*>(QStringLiteral("CboDrName"));
    TxtAdd1 = patient->findChild<QLineEdit*>(QStringLiteral("TxtAdd1"));
    TxtCity = patient->findChild<QLineEdit*>(QStringLiteral("TxtCity"));
    QWidget* labels = patient->labels();
    lblDoctor = labels->findChild<QLabel*>(QStringLiteral("lblDoctor"));
    lblPatient = labels->findChild<QLabel*>(QStringLiteral("lblPatient"));
    LblDrName = labels->findChild<QLabel*>(QStringLiteral("LblDrName"));
    LblPatName = labels->findChild<QLabel*>(QStringLiteral("LblPatName"));
    // The frame stands 200 twips below the party label and 100 twips left of
    // it, over the boxes a retail bill hides; its slot in the layout keeps
    // the room it takes.
    m_patientSlot = new QWidget(this);
    m_patientSlot->setObjectName(QStringLiteral("patientSlot"));
    m_patientSlot->setFixedHeight(patient->sizeHint().height() + ui::twipsToPixels(200));
    m_patientSlot->setVisible(false);
    head->addWidget(m_patientSlot, row, 0, 1, 8);
    head->addWidget(labels, row + 1, 0, 1, 8);
    for (QWidget* w : {static_cast<QWidget*>(patient), static_cast<QWidget*>(LblPrty), m_patientSlot})
        w->installEventFilter(this);
}

void FrmSalesPhrmI::placePatientFrame()
{
    if (!m_patientSlot)
        return;
    const QPoint below = LblPrty->mapTo(this, QPoint(0, LblPrty->height()));
    const int x = below.x() - ui::twipsToPixels(100);
    const int right = m_patientSlot->mapTo(this, QPoint(m_patientSlot->width(), 0)).x();
    fremDoctor->setGeometry(x, below.y() + ui::twipsToPixels(200), std::max(right - x, fremDoctor->sizeHint().width()),
                            fremDoctor->sizeHint().height());
    fremDoctor->raise();
}

bool FrmSalesPhrmI::eventFilter(QObject* watched, QEvent* event)
{
    if (m_patientSlot) {
        const QEvent::Type t = event->type();
        if (watched == fremDoctor && (t == QEvent::ShowToParent || t == QEvent::HideToParent))
            m_patientSlot->setVisible(t == QEvent::ShowToParent);
        if ((watched == LblPrty || watched == m_patientSlot) && (t == QEvent::Move || t == QEvent::Resize))
            placePatientFrame();
    }
    return ItemDocForm::eventFilter(watched, event);
}

void FrmSalesPhrmI::patientStateApplied(DocState state)
{
    const bool editing = state == DocState::New || state == DocState::Edit;
    patient->setMode(state == DocState::New    ? PatientFrame::Mode::New
                     : state == DocState::Edit ? PatientFrame::Mode::Edit
                     : state == DocState::Shown ? PatientFrame::Mode::Shown
                                                : PatientFrame::Mode::Idle);
    CmdDC->setEnabled(editing);
    // A bill bound to challans keeps "Don't Update Stock" as the challans left it.
    if (editing && (tagId(TxtDcNo) > 0 || blnFromDC))
        ChkUpStk->setEnabled(false);
}

// "Walk In" selected by its trimmed text: the list holds every stored patient.
void FrmSalesPhrmI::patientWalkIn()
{
    const QString wanted = kWalkIn.toUpper();
    for (int i = 0; i < CboPatName->count(); ++i) {
        if (CboPatName->itemText(i).trimmed().toUpper() == wanted) {
            CboPatName->setCurrentIndex(i);
            return;
        }
    }
    CboPatName->setCurrentIndex(-1);
    CboPatName->setEditText(kWalkIn);
}

// ---------------------------------------------------------------- challans

void FrmSalesPhrmI::wireChallanImport()
{
    connect(CmdDC, &QPushButton::clicked, this, [this] { CmdDC_Click(); });
    ui::onValidate(TxtDcNo, [this] { return TxtDcNo_Validate(); });
}

// Challans are the bill's source documents.
SourceLink FrmSalesPhrmI::challanLink() const
{
    SourceLink l;
    l.docId = 95;
    l.numberBox = TxtDcNo;
    l.dateBox = DTPDCDate;
    l.copyQuestion = QStringLiteral("Do you want to copy contents of DC.");
    l.otherPartyQuestion =
        QStringLiteral("This DC no. is not of selected party. Do you want to copy and change the party name.");
    l.heldByNumber = QStringLiteral("Sales Invoice is already prepared from this DC.");
    l.heldByLink = QStringLiteral("Invoice is already prepared from this DC.");
    return l;
}

void FrmSalesPhrmI::CmdDC_Click() { importSourceList(challanLink(), QStringLiteral("Dc Click ")); }

bool FrmSalesPhrmI::TxtDcNo_Validate() { return sourceNumberLeft(challanLink()); }

// A challan typed by its number brings its party (and whether it was cash),
// dispatch, order, godown, cost centre and charge rates; the charges' values
// follow their rates when the bill is worked out.
void FrmSalesPhrmI::copySourceHeader(const itemdocs::ItemDoc& dc)
{
    const bool cash = IsActGrpType(ctx().gCnMst.get(), long(dc.Act1Id), QStringLiteral("'CASH'"));
    (cash ? optCash : optCredit)->setChecked(true);
    cash ? optCash_Click() : optCredit_Click();
    showParty(dc.Act1Id);
    lngAct1Id = dc.Act1Id;
    dispatch->show(dc, false);
    setTagId(CboCost, dc.CostId);
    selectById(CboCost, dc.CostId);
    showGodown(dc.GdnId);
    intGdnId = dc.GdnId;
    // The rates only; the amounts stay as the boxes hold them where the copy
    // is worked out with the box last typed in.
    const auto amount = [this](int pair) { return rules.copyKeepsFooterAsTyped ? footer->value(pair) : 0.0; };
    footer->setPair(0, dc.DiscRate, amount(0));
    footer->setPair(1, dc.STaxRate, amount(1));
    footer->setPair(2, dc.AddOthRate, amount(2));
    footer->setPair(3, dc.LessOthRate, amount(3));
    const int ti = CboTax->findData(int(db::leadingNumber(dc.STaxType)));
    if (ti >= 0)
        CboTax->setCurrentIndex(ti);
}

// One challan line into one grid row, priced as of this bill.
void FrmSalesPhrmI::fillSourceLine(int row, const itemdocs::ItemDoc& dc, const itemdocs::ItemLine& x, bool fromList)
{
    Context& c = ctx();
    const QDate billDate = DTPDate->value();
    const long prdId = long(x.PrdId);
    const int gdnId = int(tagId(CboGdn));
    const qint64 partyId = tagId(TxtParty);
    SalesLine l;
    const db::Recordset p =
        mst().query(QStringLiteral("Select PrdCode, PrdName, PrdNoCtrl from PrdMst where PrdId = ?"), {x.PrdId});
    const db::Recordset u = mst().query(QStringLiteral("Select UnitSName from UnitMst where UnitId = ?"), {x.UnitId});
    l.set(colPrdCode, p.empty() ? QString() : p[0].toString());
    l.set(colPrdName, p.empty() ? QString() : p[1].toString());
    l.putPlain(colUnitId, x.UnitId);
    l.set(colUnit, u.empty() ? QString() : u[0].toString());
    l.putPlain(colQty, x.Qty);
    l.putPlain(colFreeQty, x.Qty1);

    const int taxCode = int(db::leadingNumber(x.PrdExt5.left(1)));
    if (x.Rate != 0) {
        l.put2(colRate, x.Qty4 != 0 ? x.Qty4 : x.Rate);
        l.put2(colActRate, x.Rate);
    } else {
        double rate = GetLastTrnRate(c.gCnSys.get(), c.gCnMst.get(), c.gCnYear.get(), c.gNewId, c.gYearId, billDate,
                                     prdId, QStringLiteral("92"), long(partyId), gdnId, c.gLocId, x.UnitId, 1);
        if (rate == 0)
            rate = GetPrdRate(c.gCnMst.get(), billDate, prdId, x.UnitId, long(partyId), gdnId, 2, c.gNewId, 0);
        l.put2(colRate, rate != 0 ? rate : 1.0);
        l.put2(colActRate, settings.taxOnRate()
                               ? RateExclTax(l.num(colRate), l.num(colQty), x.ExRate, 0, taxCode)
                               : l.num(colRate));
    }
    l.put2(colAmount, l.num(colActRate) * x.Qty);
    l.put2(colMRP, x.MRPRate);
    {
        int from = x.UnitId, to = 0;
        l.put2(colBasMRP, CnvRate(c.gNewId, prdId, from, to, 1, x.MRPRate));
    }
    l.put2(colDiscRate, x.Disc1Rate);
    l.put2(colDiscVal, l.num(colAmount) * x.Disc1Rate / 100);

    l.putPlain(colTaxTypeId, taxCode);
    l.set(colTaxType, QString::fromLatin1(salesTaxName(taxCode)));
    l.put2(colTaxRate, x.ExRate);
    if (settings.taxInFooter()) {
        l.set(colTaxRate, QStringLiteral("0"));
        l.set(colTaxVal, QStringLiteral("0"));
    } else if (settings.taxOnRate()) {
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colActRate) - (l.num(colDiscVal) + l.num(colDisc2Val)),
                                  l.num(colTaxRate), 0, 0));
    } else {
        l.put2(colTaxVal, CalcTax(l.num(colQty) * l.num(colMRP), l.num(colTaxRate), 0, taxCode));
    }
    l.put2(colTotAmt, CalTotAmt(l.num(colActRate), l.num(colQty), l.num(colDiscVal) + l.num(colDisc2Val),
                                l.num(colTaxVal), taxCode, settings.intTaxPos, settings.intTaxOnMRP,
                                l.num(colAddOnFG), l.num(colAddOther), l.num(colLessOther)));

    l.putPlain(colPrdId, x.PrdId);
    l.set(colBatchNo, x.RgEntNo);
    const QDate exp = services::batches::parseExpiry(x.RgPgNo);
    l.set(colExpiry, ItemGrid::dateText(exp));
    l.set(colBatchCtrl, p.empty() ? QString() : p[2].toString().trimmed());
    long batch = 0;
    if (!l.batchControlled()) {
        l.set(colBatchBal, QStringLiteral("0"));
        if (fromList)
            l.put2(colPurRate, PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, billDate, prdId, kPurKinds,
                                            QStringLiteral("Tns"), QStringLiteral("Pur"), gdnId, c.gLocId, x.UnitId));
    } else {
        // The batch the challan's line moved (its own movement row); a line
        // without one by its number and expiry, as stored batches keep them.
        batch = x.PrdEntId > 0 ? long(x.PrdEntId)
                               : services::batches::findBatch(year(), prdId, c.gNewId, x.RgEntNo, exp);
        double bal = 0;
        if (batch > 0) {
            services::batches::BatchScope scope{c.gNewId, c.gYearId, gdnId, c.gLocId, 0};
            bal = services::batches::batchBalance(year(), mst(), scope, batch, services::PosKind::Closing, c.gFinYrTo)
                      .balance();
            // What this very challan took out of the batch is there for the bill.
            const db::Recordset own = year().query(
                QStringLiteral("Select d.BasQty from PrdEntDet d join SP s on s.SPId = d.SpId "
                               "where d.PrdEntId = ? and d.SpId = ? and d.DocId <> 99 and s.UpStk = '1' "
                               "order by d.PrdEntDetId limit 1"),
                {batch, dc.SPId});
            if (!own.empty())
                bal += own[0].toDouble();
        }
        l.putPlain(colBatchBal, bal);
        if (fromList)
            l.put2(colPurRate, services::rates::batchFirstReceiptRate(year(), c.gNewId, c.gYearId, batch, billDate));
    }
    {
        int from = x.UnitId, to = 0;
        l.putPlain(colBasRate, CnvRate(c.gNewId, prdId, from, to, 1, l.num(colRate)));
    }
    l.putPlain(colPrdEntId, batch);
    // Every line names its challan, so the save links the challan to the bill.
    l.set(colDCNo, dc.DocPref.trimmed() + QString::number(dc.DocNo));
    l.putPlain(colDCId, dc.SPId);
    if (fromList) {
        try {
            l.put2(colProfit, CalPrft(prdId, l.num(colPurRate), l.num(colRate), l.num(colQty), x.UnitId,
                                      &unitsFor(prdId)));
        } catch (...) {
        }
    }
    putLine(row, l);
}

} // namespace vv::entries::sales
