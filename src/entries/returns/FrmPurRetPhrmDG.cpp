#include "entries/returns/FrmPurRetPhrmDG.h"

#include "app/windowregistry.h"
#include "common/context.h"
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
#include "services/itemdocs/profile.h"
#include "services/rates/batchrates.h"
#include "services/rates/rates.h"
#include "services/units/units.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace vv::entries::returns {

using namespace dg;

FrmPurRetPhrmDG::FrmPurRetPhrmDG(QWidget* parent) : DGGridWindow<FrmPurRetPhrm>(true, parent)
{
    setObjectName(QStringLiteral("FrmPurRetPhrmDG"));
    rules.newQuestion = QStringLiteral("Do you want to add new Purchase Voucher?");
    // A name an account of another group type bears is offered in group 5.
    rules.addPartyGroupWhenNamed = 5;
    // Its save leaves the date of the last saved document alone.
    rules.setsLastDocDate = false;
}

FrmPurRetPhrmDG::~FrmPurRetPhrmDG() = default;

const itemdocs::DocProfile& FrmPurRetPhrmDG::profile() const { return itemdocs::purchaseReturnDgProfile(); }

qint64 FrmPurRetPhrmDG::lineGodown(int row) const { return qint64(FG->num(row, colGdnId)); }


// The window reads no entry-form options: every line has its tax, and so has the footer.
void FrmPurRetPhrmDG::loadSettings()
{
    DGGridWindow::loadSettings();
    settings = PRSettings{2, 2};
}

// ---------------------------------------------------------------- totals

void FrmPurRetPhrmDG::CalPurRetTotals() { dgLineTotals(QStringLiteral("Validating ")); }

// ---------------------------------------------------------------- keys

// ---------------------------------------------------------------- products and godowns

// ---------------------------------------------------------------- a stored return shown and gathered

void FrmPurRetPhrmDG::showDocument(const itemdocs::ItemDoc& d)
{
    showReturnHeader(d);
    TxtDcNo->setText(d.DcNo);
    DTPDCDate->setValue(d.DcDate);
    ShowPurRetLinesDG(d);
}

void FrmPurRetPhrmDG::ShowPurRetLinesDG(const itemdocs::ItemDoc& d) { showDGLines(d); }

itemdocs::ItemDoc FrmPurRetPhrmDG::gatherDocument() const
{
    itemdocs::ItemDoc d = FrmPurRetPhrm::gatherDocument();
    // The footer tax always stands; no tax type, no header godown of its own.
    d.STaxRate = footer->rate(1);
    d.STaxVal = footer->value(1);
    d.STaxType.clear();
    d.GdnId = d.lines.empty() ? 0 : d.lines.front().PGdnId;
    return d;
}

namespace {
const app::RegisterWindow regPurchaseReturnDg(QStringLiteral("FrmPurRetPhrmDG"),
                                              [](QWidget* p) { return new FrmPurRetPhrmDG(p); });
} // namespace

} // namespace vv::entries::returns
