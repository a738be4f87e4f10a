// The delivery challan window: its controls, loading and options, the
// reset to idle, the stored challan shown, the challan gathered for the
// writer, the checks before a save, and the guards of Edit and Delete.

#include "entries/challans/FrmDCPhrm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/batches/batches.h"
#include "services/itemdocs/numbering.h"
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/stock/issuecheck.h"
#include "services/stock/stocklog.h"
#include "services/units/units.h"
#include "settings/companyoptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace vv::entries::challans {

namespace {

// One name serves three uses that must agree: the window's object name, the key its options are
// read under, and the name it is registered by.
const QString kFormName = QStringLiteral("FrmDCPhrm");
// Document kinds whose rates count as purchase rates when ShowDCPhrmLines looks up the rate of a
// line without batch control.
const QString kPurchaseKinds = QStringLiteral("92,94,96,99,101,117,119");
const QString kValidation = QStringLiteral("Validation message");

// Both helpers look the connection up in the context at each call and keep no copy, so they follow
// the context. They dereference it unchecked: the context must hold open connections before they
// are used.
db::Connection& mst() { return *ctx().gCnMst; }
db::Connection& year() { return *ctx().gCnYear; }

// One name for each grid column, by position: the order here must match the captions in SetProp's
// format string, 28 of each. A column added in one place only shifts the names of those after it.
std::vector<QString> columnNames()
{
    return {"colSrNo",    "colPrdCode", "colPrdName",  "colBatchNo", "colExpiry",    "colUnit",   "colQty",
            "colFreeQty", "colRate",    "colActRate",  "colAmount",  "colDiscRate",  "colDiscVal", "colTaxType",
            "colTaxRate", "colTaxVal",  "colTotAmt",   "colPrdId",   "colBatchBal",  "colUnitId", "colBatchCtrl",
            "colBasRate", "colPrdEntId", "colMRP",     "colTaxTypeId", "colBasMRP",  "colProfit", "colPurRate"};
}

} // namespace

FrmDCPhrm::FrmDCPhrm(QWidget* parent) : FrmDCPhrm(false, parent) {}

// The flag decides the layout in one place: false puts one godown in the header with the doctor's
// label and the full footer, true leaves the godown to the lines and builds the shorter footer.
// rules.headerGodown is its opposite, so the rules and the controls agree.
FrmDCPhrm::FrmDCPhrm(bool godownPerLine, QWidget* parent) : ItemDocForm(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("DC"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(7170));
    move(ui::twipsToPixels(50), 0);
    plainCaptions();
    docLabel();
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    rules.newQuestion = QStringLiteral("Do you want to add new Sales bill?");
    // Up past the last challan (or from a number not in the series) starts the series again.
    rules.walkFromLastWraps = true;
    rules.showNeedsLines = true;
    rules.addPartyGroup = 4;
    // The name list offers group type EMPLY where the checks take EMPY.
    rules.partyListTypes = kEmplyPartyList;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.printCaption = QStringLiteral("Delivery Challan");
    rules.savePrintCaption = QStringLiteral("Delivery Challan Report");
    rules.deleteQuestion = QStringLiteral("Are you sure to delete the DC?");
    rules.headerGodown = !godownPerLine;
    build(godownPerLine);
}

FrmDCPhrm::~FrmDCPhrm() = default;

const itemdocs::DocProfile& FrmDCPhrm::profile() const { return itemdocs::challanProfile(); }

void FrmDCPhrm::build(bool godownPerLine)
{
    QGridLayout* head = addDispatchHeader(godownPerLine);
    // The doctor's label exists only in this layout, so code that touches LblDrName relies on the
    // window having been built with a header godown.
    if (!godownPerLine) {
        LblDrName = new QLabel(this);
        LblDrName->setObjectName(QStringLiteral("LblDrName"));
        head->addWidget(labelled(CboGdn, QStringLiteral("Godown")), 1, 0);
        head->addWidget(CboGdn, 1, 1);
        head->addWidget(labelled(LblDrName, QStringLiteral("DrName")), 1, 4);
        head->addWidget(LblDrName, 1, 5, 1, 3);
    }
    head->addWidget(labelled(CboCost, QStringLiteral("Cost")), 1, 2);
    head->addWidget(CboCost, 1, 3);
    dispatch->layOut(head, 2, [this](QWidget* box, const QString& text) { return labelled(box, text); });

    buildGrid(true);

    QHBoxLayout* foot = addNarrationFreight(!godownPerLine).row;
    if (godownPerLine) {
        footer = new ChargeFooter(standardCharges(), {{"LblGross", "Gross"}, {"LblNet", "Net"}}, this);
        foot->addWidget(footer, 1);
        // Entry 1 of the standard charges is the sales tax. Here it keeps a fixed caption; in the
        // other layout its caption is emptied and the tax type list takes that cell.
        footer->captionLabel(1)->setText(QStringLiteral("S.Tax "));
        footer->captionLabel(1)->setObjectName(QStringLiteral("LblSTax"));
        // Four pairs: no free goods.
        for (QWidget* w : std::initializer_list<QWidget*>{footer->captionLabel(4), footer->rateBox(4), footer->valueBox(4)})
            w->hide();
    } else {
        footer = new ChargeFooter(standardCharges(),
                                  {{"LblGross", "Gross"}, {"LblNet", "Net"}, {"LblRound", ""},
                                   {"LblRndNet", "Rounded Net"}, {"LblTotMRP", ""}, {"LblTotFG", "Free Goods Total"},
                                   {"LblNetPrft", "Total Profit"}},
                                  this);
        foot->addWidget(footer, 1);
        footer->captionLabel(1)->clear();
        footer->grid()->addWidget(CboTax, 1, 0);
        // Both hooks read the settings and the chosen tax type when they run, not now, so options
        // loaded after the window is built still take effect. They are set for this footer only;
        // the godown-per-line one gets neither here.
        footer->recalc = [this] { CalcDCPhrmTotals(); };
        // Typing is judged per key: the flag passed on is true only when tax is taken in the
        // footer and the chosen type is tax included.
        footer->dropKey = [this](int code, int) {
            return footer->refusesTyping(code, settings.taxInFooter() && footerTaxCode() == kTaxIncluded);
        };
    }

    wireHeader();
    registerInputs({FG});
}

// ---------------------------------------------------------------- loading

void FrmDCPhrm::loadSettings()
{
    FG->resetGrid(kDCGridCols);
    const QString ext1 = formOptions(kFormName, QStringLiteral("Read Settings "));
    // Tax position and tax basis are two digits of the same option string, at places 4 and 6.
    // SetProp, clearDocument and gatherDocument branch on these settings, so they must be read
    // before any of those run.
    settings.intTaxPos = optionDigit(ext1, 4);
    settings.intTaxOn = optionDigit(ext1, 6);
    taxPositionNotice(settings.intTaxPos, QStringLiteral("Tax options"));
    step(QStringLiteral("Read Settings "), [this] {
        const Context& c = ctx();
        // When the company has no stored options, the rounding step and style stay as they were.
        if (const std::optional<settings::CompanyOptions> o = settings::readCompanyOptions(*c.gCnSys, c.gNewId)) {
            settings.roundingStep = o->roundingStep;
            settings.roundingStyle = o->roundingStyle;
        }
    });
}

// Lays out the grid from the settings, so loadSettings has to come first: it fixes the column
// count and tells whether the line tax columns are shown.
void FrmDCPhrm::SetProp()
{
    const QString batchCap = ItemGrid::batchCaption();
    const QString expiryCap = ItemGrid::expiryCaption();
    FG->setFormatString(
        QStringLiteral("Sr.|Prod.Code|Product Name") + QString(62, QLatin1Char(' ')) + QStringLiteral("|") + batchCap
        + QStringLiteral("   |") + expiryCap + QString(6, QLatin1Char(' '))
        + QStringLiteral("|Unit            |>Qty       |>Free Qty  |>Rate        |>Actual Rate|>Amount           "
                         "|>Disc Rate|>Disc value |>TaxType  |>STax Rate|>STax value |>Tot Amount       ")
        + QStringLiteral("|   |   |   |   |   |   |>MRP             |   |   |>Profit      |PurRate"));
    nameGridColumns(columnNames());
    // Width 0 hides a column but keeps its text. These cells carry the ids, balances and base
    // rates that ValidateDCPhrm and the line calculations read back, so they must stay in the
    // grid.
    for (int col : {colPrdId, colBatchBal, colUnitId, colBatchCtrl, colBasRate, colPrdEntId, colTaxTypeId, colBasMRP,
                    colPurRate})
        FG->setColWidth(col, 0);
    if (!settings.taxPerLine())
        for (int col : {colTaxType, colTaxRate, colTaxVal})
            FG->setColWidth(col, 0);
    FG->setColKind(colPrdCode, ItemGrid::KindText);
    for (int col : {colPrdName, colUnit, colTaxType})
        FG->setColKind(col, ItemGrid::KindList);
    for (int col : {colQty, colFreeQty, colRate, colAmount, colDiscRate, colDiscVal, colTaxRate, colTaxVal})
        FG->setColKind(col, ItemGrid::KindNumber);
    FG->setColKind(colActRate, ItemGrid::KindLocked);
    // Relies on the column order: everything from the line total to the last column is worked out
    // or looked up, so a new column the user may type in has to go before colTotAmt or get its
    // kind after this loop.
    for (int col = colTotAmt; col < kDCGridCols; ++col)
        FG->setColKind(col, ItemGrid::KindLocked);
    setBatchKinds(false);
}

void FrmDCPhrm::FillLists()
{
    fillTaxTypeLists(kDCTaxTypes);
}

// ---------------------------------------------------------------- reset and states

void FrmDCPhrm::clearDocument()
{
    // Open cell editors go first, so none is left over a grid that is being emptied.
    hideGridEditors();
    clearParty();
    setTagId(LblDrName, 0);
    LblDrName->clear();
    // Tax is shown in one place: the footer has it only when the lines do not.
    showFooterTax(!settings.taxPerLine());
    SetDtpDefaults(this);
    footer->clearAll();
    // The kept totals are reset along with the footer's labels, so the next calculation does not
    // start from the figures of the challan shown before.
    totals = DCTotals();
    // With the id at 0 and the stored copy dropped, nothing ties the window to a stored challan
    // any more; ValidateDCPhrm and takingBill both go by lngTrnId.
    lngTrnId = 0;
    m_shown.reset();
    forgetUnits();
    intGdnId = 0;
    // The first cost centre and godown, each with its id.
    firstCostGdn();
    blnNewBill = false;
    dispatch->firstFreightType();
    CboTax->setCurrentIndex(0);
    defaultPrefixInto(QStringLiteral("Default "));
    setBatchKinds(false);
    setDocState(DocState::Idle);
}


// ---------------------------------------------------------------- showing a stored challan

void FrmDCPhrm::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    // The party comes from CNTId when that is set, otherwise from the document's first account.
    showParty(d.CNTId > 0 ? d.CNTId : d.Act1Id);
    // IssTime holds the doctor's account id as text, the way gatherDocument writes it. With \"57\"
    // the name is read from account 57 as it is now; with \"0\" or no leading number the name
    // stored in VehNo is shown.
    const qint64 doctor = qint64(db::leadingNumber(d.IssTime));
    setTagId(LblDrName, doctor);
    LblDrName->setText(doctor != 0 ? accountById(doctor).name : d.VehNo);
    showFooterTaxType(d);
    intGdnId = d.GdnId;
    showGodown(d.GdnId);
    ShowDCPhrmLines(d);
}

// Each stored line with the balance and rates editing needs; the totals are
// the lines' own and the footer's as stored (not worked out again).
void FrmDCPhrm::ShowDCPhrmLines(const itemdocs::ItemDoc& d)
{
    const Context& c = ctx();
    beginShownLines();
    double gross = 0, totFG = 0, totMRP = 0, prft = 0;
    const services::batches::BatchScope scope{c.gNewId, c.gYearId, int(d.GdnId), c.gLocId, 0};
    for (const itemdocs::ItemLine& x : d.lines) {
        // The row count before growing is the index of the new row: with 3 rows, the line goes
        // into row 3 and the count becomes 4.
        const int row = FG->rows();
        FG->setRows(row + 1);
        step(QStringLiteral("Displaying "), [&] {
            showStoredLine(row, x);
            // lineAt reads back the row showStoredLine has just filled. The changes below go into
            // this copy and reach the grid only at putLine, so the order of these three calls
            // matters.
            DCLine l = lineAt(row);
            l.put2(colDiscVal, x.Disc1Val);
            // The first character of PrdExt5 is the line's tax type code, and ExRate and ExPUnit
            // hold its tax rate and tax value; gatherDocument writes them the same way round.
            const int code = int(db::leadingNumber(x.PrdExt5.left(1)));
            l.set(colTaxTypeId, x.PrdExt5.left(1));
            l.set(colTaxType, dcTaxName(code));
            l.put2(colTaxRate, x.ExRate);
            l.put2(colTaxVal, x.ExPUnit);
            // Amount less discount plus tax: 10 at 20.00 with 15.00 discount and 9.25 tax gives
            // 194.25.
            l.put2(colTotAmt, x.Qty * x.Rate - x.Disc1Val + x.ExPUnit);
            qint64 batch = 0;
            if (l.cell[colBatchCtrl] == QLatin1String("1")) {
                // The batch the line moved; a line without a movement row by its number and expiry.
                batch = x.PrdEntId > 0 ? x.PrdEntId
                                       : services::batches::findBatch(year(), long(x.PrdId), c.gNewId, x.RgEntNo,
                                                                      services::batches::parseExpiry(x.RgPgNo));
                // Stays 0 when no batch was found, and colPrdEntId then carries no batch id
                // either.
                double bal = 0;
                if (batch > 0) {
                    bal = services::batches::batchBalance(year(), mst(), scope, long(batch), services::PosKind::Closing,
                                                          c.gFinYrTo)
                              .balance();
                    // What this challan holds of the batch is there for it.
                    const db::Recordset own = year().query(
                        QStringLiteral("Select d.BasQty from PrdEntDet d join SP s on s.SPId = d.SpId where d.SpId = ? "
                                       "and d.PrdEntId = ? and +d.DocId = ? and s.UpStk = '1' order by d.PrdEntDetId "
                                       "limit 1"),
                        {d.SPId, batch, kChallanDocId});
                    // A closing balance of 40 with a BasQty of 10 in this challan shows as 50.
                    // Only a challan marked UpStk '1' is added back; for any other the query finds
                    // no row and the balance stands.
                    if (!own.empty())
                        bal += own[0].toDouble();
                }
                l.putPlain(colBatchBal, bal);
                // The batch's own inward rate, wherever it came in.
                l.put2(colPurRate, services::rates::batchInwardRate(year(), {c.gNewId, c.gYearId, 0, 0}, long(batch),
                                                                    d.DocDate));
            } else {
                l.set(colBatchBal, QStringLiteral("0"));
                l.put2(colPurRate, PrdCurRateNo(c.gCnYear.get(), c.gNewId, c.gYearId, d.DocDate, long(x.PrdId),
                                                kPurchaseKinds, QStringLiteral("Tns"), QStringLiteral("Pur"),
                                                int(d.GdnId), c.gLocId, 0));
            }
            l.putPlain(colPrdEntId, double(batch));
            l.putPlain(colBasRate, x.BasRate);
            const services::units::UnitConverter& units = unitsFor(long(x.PrdId));
            const double perLineUnit = units.qtyOrKeep(long(x.PrdId), x.UnitId, 0, 1);
            // The printed price brought down to one base unit: a price of 120 for a unit of 10
            // gives 12. A factor of 0 would divide by zero, so the price is then kept as it is.
            l.put2(colBasMRP, perLineUnit != 0 ? x.MRPRate / perLineUnit : x.MRPRate);
            l.put2(colProfit, CalcDCLineProfit(long(x.PrdId), l.num(colPurRate), l.num(colRate), l.num(colQty),
                                               x.UnitId, &units));
            putLine(row, l);
        });
        // These sums read the cells putLine has written, so they must follow it. Gross adds up
        // line totals, which means discount and line tax are already in it.
        gross += FG->num(row, colTotAmt);
        // Free goods are valued at the actual rate when tax is worked on the rate, otherwise at
        // MRP: 2 free at an MRP of 50 add 100.
        totFG += FG->num(row, colFreeQty) * (settings.taxOnRate() ? FG->num(row, colActRate) : FG->num(row, colMRP));
        totMRP += FG->num(row, colQty) * FG->num(row, colMRP);
        prft += FG->num(row, colProfit);
    }
    footer->setFigure(QStringLiteral("LblTotFG"), totFG);
    footer->setFigure(QStringLiteral("LblTotMRP"), totMRP);
    footer->setFigure(QStringLiteral("LblNetPrft"), prft);
    endShownLines(gross);
}

// ---------------------------------------------------------------- the challan gathered

itemdocs::ItemDoc FrmDCPhrm::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    // The shared header fields are filled first because the assignments below override some of
    // them.
    gatherHeader(d);
    // Tax is stored once, on the lines or in the footer. Here the footer's share is cleared, and
    // in the loop the lines' share when the footer has it; a reloaded line total would otherwise
    // include tax that belongs to the footer.
    if (settings.taxPerLine())
        d.STaxRate = d.STaxVal = 0;
    d.DcNo = QStringLiteral("0");
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    // Stores the code behind the chosen entry, not its place in the list; with nothing chosen the
    // text stays empty.
    d.STaxType = CboTax->currentIndex() >= 0 ? QString::number(CboTax->currentData().toInt()) : QString();
    // The doctor a stored challan named, as it stands now.
    d.IssTime = QString::number(tagId(LblDrName));
    d.VehNo = tagId(LblDrName) != 0 ? accountById(tagId(LblDrName)).name : LblDrName->text();
    // The amount in words after the save is that of the net.
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    // Row 0 is the heading and the last row is left out, so a grid of 5 rows yields lines from
    // rows 1 to 3. ValidateDCPhrm walks the same range, and the two must stay alike.
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        itemdocs::ItemLine x = gatherLine(r);
        if (!settings.taxPerLine())
            x.ExRate = x.ExPUnit = 0;
        x.PrdExt5 = settings.taxPerLine() ? FG->textMatrix(r, colTaxTypeId).trimmed().left(1) : QStringLiteral("0");
        // The challan has one godown, so every line takes the header's.
        x.PGdnId = d.GdnId;
        d.lines.push_back(x);
    }
    return d;
}

// ---------------------------------------------------------------- checks before a save

bool FrmDCPhrm::ValidateDCPhrm()
{
    // Runs the checks from cheap to costly questions: header, batches and stock, net, then due
    // date. The first one that fails ends the method with false.
    if (!checkHeaderBeforeSave())
        return false;
    const Context& c = ctx();
    services::stock::IssueCheckInput in;
    in.mode = services::stock::IssueCheckInput::Mode::Challan;
    in.companyId = c.gNewId;
    in.yearId = c.gYearId;
    in.docId = kChallanDocId;
    // A new challan has no stored id yet and passes 0; an edited one passes its own.
    in.spId = blnNewBill ? 0 : long(lngTrnId);
    in.billDate = DTPDate->value();
    in.yearEnd = c.gFinYrTo;
    in.godownId = int(tagId(CboGdn));
    in.locationId = c.gLocId;
    in.docPref = TxtDocPrefix->text();
    in.docNo = TxtDocNo->text().trimmed().toLong();
    in.partyName = CmbParty->currentText();
    std::vector<int> batchRows;
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        const DCLine l = lineAt(r);
        // Lines without batch control take no part in the stock check or in the search for
        // duplicates.
        if (l.cell[colBatchCtrl] != QLatin1String("1"))
            continue;
        batchRows.push_back(r);
        // The grid row goes along with the line, so an outcome's row can be compared with r below
        // and the cursor put on the right line.
        in.lines.push_back({r, l.cell[colPrdName], l.cell[colBatchNo], long(l.num(colPrdId)), long(l.num(colPrdEntId)),
                            int(l.num(colUnitId)), l.num(colQty), l.num(colFreeQty), true});
    }
    std::optional<services::stock::IssueCheck> check;
    step(QStringLiteral("Validating "), [&] { check.emplace(year(), mst(), in); });
    using Kind = services::stock::IssueCheckOutcome::Kind;
    services::stock::IssueCheckOutcome next = check ? check->next() : services::stock::IssueCheckOutcome{};
    for (const int r : batchRows) {
        // Batch ids come out of the cells as doubles. They are whole numbers, exact up to 2^53, so
        // comparing them with == holds.
        const double batch = FG->num(r, colPrdEntId);
        for (const int other : batchRows)
            if (other != r && FG->num(other, colPrdEntId) == batch) {
                // Each line is compared with all other batch lines, so the upper one of a pair is
                // reported: if rows 1 and 3 share a batch, the cursor goes to row 1.
                ui::MsgBox(QStringLiteral("Product with same Batch no & Expiry date."), ui::vbInformation,
                           kValidationCaption);
                focusLine(r);
                return false;
            }
        // The line's year-end question: No keeps the challan, Yes logs the over-issue.
        while (next.kind == Kind::Ask && next.row == r) {
            if (ui::MsgBox(next.text, next.buttons, next.title) != ui::vbYes) {
                focusLine(r);
                return false;
            }
            const services::stock::StockLogEntry& e = next.logRow;
            SaveStkLog(e.label, e.docPref, e.docNo, e.docDate, e.party, next.productName, e.balanceQty, e.issueQty);
            next = check->next();
        }
    }
    // A challan may be worth nothing, never less.
    if (refuseNegativeNet())
        return false;
    // A due date equal to the document date passes; only an earlier one is refused.
    if (DTPDueDate->value() < DTPDate->value()) {
        ui::MsgBox(QStringLiteral("The due date should be greather than or equal to document date"), ui::vbInformation,
                   kValidation);
        focusIfShown(DTPDueDate);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- Edit, Delete, Print

// A retail bill made from the challan holds it as a wholesale bill does.
qint64 FrmDCPhrm::takingBill(bool* byNumber) const
{
    const Context& c = ctx();
    // Looks first for a bill of the same company and year that names this challan in DCGRN; with
    // several, the one with the lowest SPId is returned.
    const db::Recordset bill = year().query(
        QStringLiteral("Select SPId from SP where NewId = ? and OldId = ? and DocId in (93, 210) and DCGRN = ? "
                       "order by SPId limit 1"),
        {c.gNewId, c.gYearId, lngTrnId});
    // Tells deleteAllowed which of the two searches found the bill. It is set before either
    // return, and callers that do not care pass null.
    if (byNumber)
        *byNumber = !bill.empty();
    if (!bill.empty())
        return bill[0].toInt();
    // Without such a bill, the challan's own LinkId decides; a challan with no stored row counts
    // as not taken and gives 0.
    const db::Recordset link = year().query(QStringLiteral("Select LinkId from SP where SPId = ?"), {lngTrnId});
    return link.empty() ? 0 : link[0].toInt();
}

// Prefix and number run together, then the date: prefix SB, number 12 and 5 April 2024 read \"SB12
// Dated 05-04-2024\". The C locale keeps the date the same under any regional setting. A missing
// bill gives an empty name.
QString FrmDCPhrm::billName(qint64 spId) const
{
    const db::Recordset rs = year().query(QStringLiteral("Select DocPref, DocNo, DocDate from SP where SPId = ?"), {spId});
    if (rs.empty())
        return QString();
    return rs[0].toString() + rs[1].toString() + QStringLiteral(" Dated ")
           + QLocale::c().toString(rs[2].toDate(), QStringLiteral("dd-MM-yyyy"));
}

bool FrmDCPhrm::editAllowed()
{
    // The bill is looked up first, so the shared guard is asked only for a challan that no bill
    // has taken.
    const qint64 bill = takingBill();
    if (bill > 0) {
        ui::MsgBox(QStringLiteral("Can't Edit/Update. Sales bill '") + billName(bill)
                       + QStringLiteral("' is prepared using this challan."),
                   ui::vbCritical);
        return false;
    }
    return ItemDocForm::editAllowed();
}

bool FrmDCPhrm::deleteAllowed()
{
    // The shared guard comes first here, the reverse of editAllowed, and its refusal ends the
    // matter before any bill is looked up.
    if (!ItemDocForm::deleteAllowed())
        return false;
    bool byNumber = false;
    const qint64 bill = takingBill(&byNumber);
    // A bill found through DCGRN gets the general message; one known only through LinkId is named
    // in the message that follows.
    if (bill > 0 && byNumber) {
        ui::MsgBox(QStringLiteral("Can't delete. Sales has been made from this DC."), ui::vbCritical,
                   QStringLiteral("Message"));
        return false;
    }
    if (bill > 0) {
        ui::MsgBox(QStringLiteral("Can't Delete. Sales bill '") + billName(bill)
                       + QStringLiteral("' is prepared using this challan."),
                   ui::vbCritical);
        return false;
    }
    return true;
}

// The same footer figure gatherDocument stores as the net, so the printed amount and the saved one
// agree.
double FrmDCPhrm::printAmount() const { return footer->figure(QStringLiteral("LblNet")); }

namespace {
// Registers the window while the program's static objects are built. kFormName is defined earlier
// in this same source, which guarantees it is ready by then. Opened by name, the window uses the
// one-argument constructor and so has the header godown.
const app::RegisterWindow regChallan(kFormName, [](QWidget* p) { return new FrmDCPhrm(p); });
} // namespace

} // namespace vv::entries::challans
