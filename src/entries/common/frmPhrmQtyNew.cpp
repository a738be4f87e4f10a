/*
 * Lets the user pick one batch of a product and writes it into the current row of the caller's
 * grid. showPhrmQty() hands its arguments to the virtual fillList(), which reads m_list and draws
 * it; a derived window replaces that step and keeps the rest. OK finds the batch by its line
 * number in m_list, so the drawn lines and that list must stay in the same order. The caller
 * learns the outcome from the grid row.
 */
#include "entries/common/frmPhrmQtyNew.h"

#include "common/context.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "services/servicecommon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::entries::common {

using services::batches::PickerKind;
using services::batches::PickerRow;

// The list is not filled here: a virtual call from a constructor would not reach a derived class's
// fillList().
frmPhrmQtyNew::frmPhrmQtyNew(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPhrmQtyNew"));
    setWindowTitle(QStringLiteral("Quantity of Selected Product"));
    move(ui::twipsToPixels(1500), ui::twipsToPixels(2500));
    resize(ui::twipsToPixels(9645), ui::twipsToPixels(4710));

    lblPrdName = new QLabel(this);
    lblPrdName->setObjectName(QStringLiteral("lblPrdName"));
    LblUnit = new QLabel(this);
    LblUnit->setObjectName(QStringLiteral("LblUnit"));
    LblUnit->setFixedWidth(ui::twipsToPixels(2055));
    lvwClrQty = new ui::ReportList(this);
    lvwClrQty->setObjectName(QStringLiteral("lvwClrQty"));
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    // Kept as a member because a derived window can still add captions to this line through
    // captionTopLine().
    m_top = new QHBoxLayout;
    m_top->addWidget(lblPrdName, 1);
    m_top->addWidget(LblUnit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(m_top);
    all->addWidget(lvwClrQty, 1);
    all->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &frmPhrmQtyNew::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPhrmQtyNew::cmdCancel_Click);
    ui::setEnterAsTab(this);
}

// Each position is looked up at the moment of its insertion: the first caption moves LblUnit from
// place 1 to place 2, so an index taken beforehand would be wrong. Call it once, as a second call
// adds a second pair of captions.
void frmPhrmQtyNew::captionTopLine()
{
    m_top->insertWidget(m_top->indexOf(lblPrdName), new QLabel(QStringLiteral("Product Name :  "), this));
    m_top->insertWidget(m_top->indexOf(LblUnit), new QLabel(QStringLiteral("Unit :  "), this));
}

// The caller's own target goes first; the lookup by gDocId happens on each call, so that number
// must not change while the window is open.
std::optional<BatchTarget> frmPhrmQtyNew::target() const
{
    if (m_target)
        return m_target;
    return returnsPickerTarget(ctx().gDocId);
}

void frmPhrmQtyNew::showPhrmQty(long lngPrdId, const QDate& dtpDate, long lngSpId, int companyId, int yearId,
                                int godownId, int locationId, int unitId, long lActId)
{
    fillList({lngPrdId, dtpDate, lngSpId, companyId, yearId, godownId, locationId, unitId, lActId, {}});
}

void frmPhrmQtyNew::fillList(const services::batches::PickerListArgs& args)
{
    auto& c = ctx();
    // Read before any widget is touched: if this throws, m_list and the window keep what they had,
    // and the error passes on through showPhrmQty().
    m_list = services::batches::pickerList(services::opened(c.gCnYear.get()), services::opened(c.gCnMst.get()),
                                           services::opened(c.gCnSys.get()), args, PickerKind::Returns);

    lvwClrQty->clearColumns();
    lvwClrQty->addColumn(QStringLiteral("Batch No"), 1600);
    lvwClrQty->addColumn(QStringLiteral("Expiry Date"), 1600);
    lvwClrQty->addColumn(QStringLiteral("Quantity"), 1400);
    lvwClrQty->addColumn(QStringLiteral("Pur. Rate"), 1400);
    lvwClrQty->addColumn(QStringLiteral("PrdEntId"), 0);
    // The heading depends on the party and company types just read, so it cannot be set up before
    // the list is there.
    const auto h = services::batches::partyRateHeader(m_list.partyType, m_list.companyType);
    lvwClrQty->addColumn(h.caption, h.width);
    lvwClrQty->addColumn(QStringLiteral("MRP"), 1400);

    lblPrdName->setText(m_list.productName);
    LblUnit->setText(m_list.unitShortName);
    ui::setTag(LblUnit, QString::number(m_list.unitId));

    std::vector<QStringList> rows;
    rows.reserve(m_list.rows.size());
    for (const PickerRow& r : m_list.rows)
        rows.push_back({r.batchNo, r.expiryText, r.balanceText, r.purRateText, QString::number(r.batchId),
                        r.partyRateText, r.mrpText});
    lvwClrQty->addItems(rows);
    const bool any = !m_list.rows.empty();
    lvwClrQty->setEnabled(any);
    cmdOk->setEnabled(any);
    if (any)
        lvwClrQty->setSelectedRow(0);
}

// Takes the selected batch after its checks. With no grid the window just closes; with nothing
// selected it stays open.
void frmPhrmQtyNew::cmdOk_Click()
{
    auto t = target();
    if (!t || !t->grid) {
        done(QDialog::Accepted);
        return;
    }
    ui::FlexGrid& fg = *t->grid;
    const int sel = lvwClrQty->selectedRow();
    if (sel < 0 || sel >= static_cast<int>(m_list.rows.size()))
        return;
    const PickerRow& r = m_list.rows[sel];
    const int row = fg.row();
    // The notice may be a mere warning, after which the batch is still taken. A refusal puts 0
    // into the balance cell and closes as accepted, so that cell and not the dialog's result shows
    // that no batch was taken.
    if (t->expiryRule) {
        if (const auto notice = expiryNotice(t->docDate, r.expiry)) {
            ui::MsgBox(notice->text, notice->icon, QStringLiteral("Message"));
            if (notice->refused) {
                fg.setTextMatrix(row, t->batchBalCol, QStringLiteral("0"));
                done(QDialog::Accepted);
                return;
            }
        }
    }
    // Only targets that ask for it refuse a batch held by another line; the window then stays open
    // for another choice.
    if (t->refusesTakenBatch && duplicateBatchRow(fg, t->batchIdCol, r.batchId, row) > 0) {
        ui::MsgBox(kDuplicateBatchText, ui::vbInformation, QStringLiteral("Message"));
        return;
    }
    // The quantity is 0 because this window has no box to type one in. The completion step follows
    // the writing, so it finds the new batch in the row.
    writeBatchCells(fg, row, t->okCells, {r, m_list, 0});
    if (t->completeRows)
        t->completeRows({row});
    done(QDialog::Accepted);
}

// Writing 0 into the current row's balance cell also gives up a batch the line held before.
void frmPhrmQtyNew::cmdCancel_Click()
{
    if (const auto t = target(); t && t->grid)
        t->grid->setTextMatrix(t->grid->row(), t->batchBalCol, QStringLiteral("0"));
    done(QDialog::Rejected);
}

} // namespace vv::entries::common
