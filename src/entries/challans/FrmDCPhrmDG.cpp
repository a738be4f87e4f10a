#include "entries/challans/FrmDCPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "entries/common/lineunit.h"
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
#include "services/units/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::challans {


FrmDCPhrmDG::FrmDCPhrmDG(QWidget* parent) : DGGridWindow<FrmDCPhrm>(true, parent)
{
    setObjectName(QStringLiteral("FrmDCPhrmDG"));
    setWindowTitle(QStringLiteral("Delivery Challan"));
    resize(ui::twipsToPixels(11745), ui::twipsToPixels(6825));
    closeQuestion.clear();
    rules.newQuestion = QStringLiteral("Do you want to add new DC?");
    rules.lastOfSeries = QStringLiteral("Last DC of the series");
    rules.firstOfSeries = QStringLiteral("First DC of the series");
    rules.noRecordsTitle = QStringLiteral("Search DC");
    rules.printCaption = QStringLiteral("Delivery Challan Report");
    rules.setsLastDocDate = false;
    footer->recalc = [this] { CalcDCPhrmDGTotals(); };
}

FrmDCPhrmDG::~FrmDCPhrmDG() = default;

const itemdocs::DocProfile& FrmDCPhrmDG::profile() const { return itemdocs::challanDgProfile(); }


// No entry-form options: every line has its tax, and so has the footer.
// The reset: the date pickers take their defaults once, when the window
// opens, and keep what they hold afterwards; no godown is chosen.
void FrmDCPhrmDG::clearDocument()
{
    FG->hideEditors();
    CboUnit1->hide();
    cmbPrd->hide();
    CboGdn->hide();
    clearParty();
    if (!m_datesSet) {
        SetDtpDefaults(this);
        m_datesSet = true;
    }
    footer->clearAll();
    totals = DCTotals();
    lngTrnId = 0;
    m_shown.reset();
    firstCostGdn();
    blnNewBill = false;
    dispatch->firstFreightType();
    defaultPrefixInto(QStringLiteral("Default "));
    setBatchKinds(false);
    setDocState(DocState::Idle);
}

// ---------------------------------------------------------------- totals

void FrmDCPhrmDG::CalcDCPhrmDGTotals() { dgLineTotals(QStringLiteral("Calculating ")); }

// ---------------------------------------------------------------- keys

// Enter one cell right; on the line total back to the same line's first cell.
void FrmDCPhrmDG::gridEnter(int, int col)
{
    FG->moveRight();
    if (col == dg::colTotAmt)
        FG->moveHome();
}

void FrmDCPhrmDG::removeGridLine(int row)
{
    FG->removeLine(row);
    CalcDCPhrmDGTotals();
}

bool FrmDCPhrmDG::ValidateDCPhrmDG()
{
    try {
        return checkHeaderBeforeSave() && checkDGLines() && checkTotalsBeforeSave(true);
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return false;
    }
}

// Per line, in order: its total, the same batch on another line, the
// batch's balance in the line's godown (all read at once). A refusal, never
// a question. A line left without its godown is the line check's to refuse;
// the save stores it in godown 0.
bool FrmDCPhrmDG::checkDGLines()
{
    const std::optional<services::stock::IssueCheckOutcome> refusal =
        batchIssueRefusal([this](int r) { return qint64(FG->num(r, dg::colGdnId)); }, true);
    for (int r = 1; r <= FG->rows() - 2; ++r) {
        if (FG->num(r, dg::colTotAmt) <= 0) {
            ui::MsgBox(QStringLiteral("Total Amount can not be zero."), ui::vbInformation, kValidationCaption);
            focusLine(r);
            return false;
        }
        if (FG->textMatrix(r, dg::colBatchCtrl) == QLatin1String("1") && !batchLineChecks(r, refusal))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- a stored challan shown and gathered

void FrmDCPhrmDG::showDocument(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    LoadDCPhrmDGLines(d);
}

void FrmDCPhrmDG::LoadDCPhrmDGLines(const itemdocs::ItemDoc& d) { showDGLines(d); }

itemdocs::ItemDoc FrmDCPhrmDG::gatherDocument() const
{
    const QDate today = QDate::currentDate();
    itemdocs::ItemDoc d;
    gatherHeader(d);
    d.CNTId = 0;
    d.DcNo.clear();
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = today;
    d.STaxType.clear();
    d.IssTime = QStringLiteral("00:00");
    d.VehNo.clear();
    // The transporter's name is the dispatched-through text.
    d.TPTName = d.DispThrough;
    d.netAmount = footer->figure(QStringLiteral("LblNet"));
    for (int r = 1; r <= FG->rows() - 2; ++r)
        d.lines.push_back(gatherDGLine(lineAtDG(r)));
    d.GdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
    return d;
}

namespace {
const app::RegisterWindow regChallanDg(QStringLiteral("FrmDCPhrmDG"), [](QWidget* p) { return new FrmDCPhrmDG(p); });
} // namespace

} // namespace vv::entries::challans
