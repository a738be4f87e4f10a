/*
 * Shows a product's batches in a dialog that works either as a picker writing into the caller's
 * grid or as a stock view that writes to no grid. In both modes showPhrmQty() fills m_list, and
 * the later steps find a batch by its position there. When picking, OK either takes the selected
 * batch or splits a typed quantity over several, and both ways record the grid rows they wrote and
 * then let the target complete them. In the stock view the product popup supplies the product and
 * starts the listing. The mode has to be set before the list is filled and the window shown, as
 * both depend on it.
 */
#include "entries/common/frmPhrmQtyI.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "masters/general/lclcostset.h"
#include "masters/products/FrmPrdSelect.h"
#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "services/servicecommon.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace vv::entries::common {

using services::batches::PickerKind;
using services::batches::PickerRow;

namespace {

// A namespace-scope object, so the window is registered under its name during static
// initialisation, without a call from elsewhere.
const app::RegisterWindow registration(QStringLiteral("frmPhrmQtyI"),
                                       [](QWidget* parent) { return new frmPhrmQtyI(parent); });

const QString kInfoTitle = QStringLiteral("Information Message");

// Halves go away from zero: 2.5 becomes 3 and 2.4 becomes 2. The split counts both the typed
// quantity and the balances in such whole numbers.
double wholeNumber(double v) { return std::round(v); }

// Gets no error handed over but asks currentErrInfo() for it, so it is called from inside catch
// blocks.
void showError(const QString& label)
{
    showNamedError(label, currentErrInfo());
}

} // namespace

frmPhrmQtyI::frmPhrmQtyI(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPhrmQtyI"));
    setWindowTitle(QStringLiteral("Quantity of Selected Product"));
    move(ui::twipsToPixels(1500), ui::twipsToPixels(2500));
    resize(ui::twipsToPixels(9645), ui::twipsToPixels(4710));

    // Returns the widget with its own type, so each one can be made, named and stored in a single
    // expression.
    auto named = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    lblPrdName = named(new QLabel(this), "lblPrdName");
    txtPrd = named(new QLineEdit(this), "txtPrd");
    LblUnit = named(new QLabel(this), "LblUnit");
    lblLocCap = named(new QLabel(QStringLiteral("Location"), this), "lblLocCap");
    lblLocation = named(new QLabel(this), "lblLocation");
    LabQty = named(new QLabel(QStringLiteral("Quantity"), this), "LabQty");
    TxtQty = named(new QLineEdit(this), "TxtQty");
    lvwClrQty = named(new ui::ReportList(this), "lvwClrQty");
    cmdOk = named(new QPushButton(QStringLiteral("&Ok"), this), "cmdOk");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");

    auto* top = new QHBoxLayout;
    top->addWidget(lblPrdName, 1);
    top->addWidget(txtPrd, 1);
    top->addWidget(LblUnit);
    auto* loc = new QHBoxLayout;
    loc->addWidget(lblLocCap);
    loc->addWidget(lblLocation, 1);
    loc->addWidget(LabQty);
    loc->addWidget(TxtQty);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(loc);
    all->addWidget(lvwClrQty, 1);
    all->addLayout(buttons);

    connect(cmdOk, &QPushButton::clicked, this, &frmPhrmQtyI::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmPhrmQtyI::cmdCancel_Click);
    // textChanged also fires when the program sets the text, not just on typing; qtyChanged() has
    // to bear being called from its own setText().
    connect(TxtQty, &QLineEdit::textChanged, this, [this] { qtyChanged(); });

    // The quantity box takes "." to "9", Backspace and Enter.
    ui::setNumberBox(TxtQty, ui::NumberRule{QStringLiteral("Quantity")});
    ui::onKeyDown(TxtQty, [this](int& key, Qt::KeyboardModifiers) {
        // Errors are caught inside the handler because an exception must not travel up through
        // Qt's event loop.
        try {
            if (key == Qt::Key_Right || key == Qt::Key_Down)
                lvwClrQty->setFocus();
        } catch (...) {
            showError(QStringLiteral("(TxtQty KeyDown)"));
        }
    });
    // A key typed in the product box of the stock view reopens the product
    // popup; Escape closes the window as everywhere.
    ui::onKeyPress(txtPrd, [this](int& key) {
        try {
            if (key == ui::KeyAsciiEnter || key == ui::KeyAsciiEscape)
                return;
            // The order counts: the seed is made from the box's text before clear() empties it,
            // and the popup gets it before ShowProduct() opens it.
            auto* popup = masters::products::FrmPrdSelect::shared();
            popup->txtPrd->setText(masters::products::FrmPrdSelect::seedText(key, txtPrd->text()));
            txtPrd->clear();
            key = 0;
            ShowProduct();
        } catch (...) {
            showError(QStringLiteral("(Product KeyPress)"));
        }
    });
    ui::setEnterAsTab(this);
    // Comes last because it touches the widgets made above. The mode is still 0 here, so the
    // window starts as a picker until setIntDecide() changes it.
    DecideScreen();
}

// Use 0 or 1 only: the layout and OK test for 1, while the quantity limit and Cancel test for 0,
// so another value would mix the two behaviours.
void frmPhrmQtyI::setIntDecide(int mode)
{
    m_intDecide = mode;
    DecideScreen();
}

void frmPhrmQtyI::DecideScreen()
{
    try {
        const bool view = m_intDecide == 1;
        lblPrdName->setVisible(!view);
        TxtQty->setVisible(!view);
        LabQty->setVisible(!view);
        txtPrd->setVisible(view);
        LblUnit->setFixedWidth(ui::twipsToPixels(view ? 4935 : 2055));
        // Both properties are switched, since push buttons in a QDialog are auto-default from the
        // start: clearing the default alone would let OK become the default button again.
        cmdOk->setDefault(!view);
        cmdOk->setAutoDefault(!view);
        if (view) {
            // The default godown is read now, because showStockOf() passes it on once the popup
            // has returned a product. The flag then arms showEvent() to open that popup.
            SetCostGdn();
            m_firstActivation = true;
        } else {
            m_gdnId = m_costId = 0;
            m_firstActivation = false;
        }
    } catch (...) {
        showError(QStringLiteral("(DecideScreen)"));
    }
}

// Both ids are zeroed first, so they stay 0 when there is no settings connection, when this
// computer has no defaults, or when the reading fails before they are assigned.
void frmPhrmQtyI::SetCostGdn()
{
    try {
        m_gdnId = m_costId = 0;
        const auto& c = ctx();
        if (!c.gCnSet)
            return;
        if (const auto d = masters::computerDefaults(*c.gCnSet, c.gNewId)) {
            m_gdnId = d->gdnId;
            m_costId = d->costId;
        }
    } catch (...) {
        showError(QStringLiteral("SetCostGdn"));
    }
}

// A window can be shown more than once, so the flag is dropped before the popup is queued and the
// popup opens by itself just once. The zero timer waits for the event loop, and with this as its
// context the call is dropped if the window is destroyed first.
void frmPhrmQtyI::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    try {
        if (m_intDecide == 1 && m_firstActivation) {
            m_firstActivation = false;
            // Once the view is on the screen.
            QTimer::singleShot(0, this, [this] { ShowProduct(); });
        }
    } catch (...) {
        showError(QStringLiteral("(Form Activate)"));
    }
}

// A target handed over by the caller wins; otherwise it is looked up afresh on each call from the
// current gDocId and ParentFrm, so both must still be right when a button is pressed. The result
// can be empty, and callers also test its grid pointer.
std::optional<BatchTarget> frmPhrmQtyI::target() const
{
    if (m_target)
        return m_target;
    return invoicePickerTarget(ctx().gDocId, ParentFrm);
}

// Needs m_list already read, because the caption and width of the party rate column come from its
// party and company types. The column order must match the cells that showPhrmQty() puts into each
// row.
void frmPhrmQtyI::DesignLvw()
{
    try {
        lvwClrQty->clearColumns();
        const auto right = Qt::AlignRight;
        lvwClrQty->addColumn(QStringLiteral("Batch No"), 1600);
        lvwClrQty->addColumn(QStringLiteral("Expiry Date"), 1600);
        lvwClrQty->addColumn(QStringLiteral("Quantity"), 1400, right);
        lvwClrQty->addColumn(QStringLiteral("Free Qty %"), 1400, right);
        lvwClrQty->addColumn(QStringLiteral("Pur. Rate"), 1400, right);
        lvwClrQty->addColumn(QStringLiteral("PrdEntId"), 0);
        const auto h = services::batches::partyRateHeader(m_list.partyType, m_list.companyType);
        lvwClrQty->addColumn(h.caption, h.width, right);
        lvwClrQty->addColumn(QStringLiteral("MRP"), 1400, right);
    } catch (...) {
        showError(QStringLiteral("(DesignLvw)"));
    }
}

void frmPhrmQtyI::showPhrmQty(long lngPrdId, const QDate& dtpDate, long lngSpId, int companyId, int yearId,
                              int godownId, int locationId, int unitId, long lActId)
{
    try {
        // Emptied before the reading, so that after a failed read OK finds no row in m_list and
        // cannot take a batch of the product listed before.
        m_totalForSale = 0;
        m_list = {};
        auto& c = ctx();
        m_list = services::batches::pickerList(
            services::opened(c.gCnYear.get()), services::opened(c.gCnMst.get()), services::opened(c.gCnSys.get()),
            {lngPrdId, dtpDate, lngSpId, companyId, yearId, godownId, locationId, unitId, lActId}, PickerKind::Invoice);
        DesignLvw();
        lblPrdName->setText(m_list.productName);
        LblUnit->setText(m_list.unitShortName);
        ui::setTag(LblUnit, QString::number(m_list.unitId));
        lblLocation->setText(m_list.location);

        std::vector<QStringList> rows;
        rows.reserve(m_list.rows.size());
        for (const PickerRow& r : m_list.rows)
            rows.push_back({r.batchNo, r.expiryText, r.balanceText, r.freeText, r.purRateText,
                            QString::number(r.batchId), r.partyRateText, r.mrpText});
        // Line n of the list stands for m_list.rows[n], and takeSingle() relies on that. Sorting
        // or leaving out lines here alone would make OK take a different batch from the one
        // selected.
        lvwClrQty->addItems(rows);
        // The total limits what may be typed, so it is needed for picking only. It is reckoned on
        // the document's date when a target is found, and on dtpDate, the date the list was read
        // for, when there is none.
        if (m_intDecide == 0) {
            const auto t = target();
            m_totalForSale = services::batches::totalForSale(m_list.rows, t ? t->docDate : dtpDate);
        }
        // With no batches the list and OK are disabled, which leaves Cancel; otherwise the first
        // batch is selected so that OK can be pressed at once.
        const bool any = !m_list.rows.empty();
        lvwClrQty->setEnabled(any);
        cmdOk->setEnabled(any);
        if (any)
            lvwClrQty->setSelectedRow(0);
    } catch (...) {
        showStepError(QStringLiteral("Showing Qty"), currentErrInfo());
    }
}

// Holds the typed quantity down to the total for sale while it is being typed. The total must
// therefore be set by showPhrmQty() first: before that it is 0 and any positive number is cut
// back.
void frmPhrmQtyI::qtyChanged()
{
    try {
        if (m_intDecide != 0)
            return;
        const double typed = db::leadingNumber(TxtQty->text());
        if (typed > m_totalForSale) {
            ui::MsgBox(QStringLiteral("Total quantity of product ") + m_list.productName
                           + QStringLiteral(" available for sale is ")
                           + services::batches::plainNumber(m_totalForSale) + QStringLiteral("."),
                       ui::vbInformation, kInfoTitle);
            // This calls the method once more through textChanged. With a total of 12 and 15
            // typed, the box is set to 12, and the inner call finds that 12 is not above 12 and
            // ends.
            TxtQty->setText(services::batches::plainNumber(m_totalForSale));
        }
    } catch (...) {
        showError(QStringLiteral("(PutData)"));
    }
}

// listRow is the position in m_list, not a batch id; a position outside the list, or a missing
// grid, writes nothing. The split hands in all that is still to be placed, so qty can be above
// this batch's balance.
void frmPhrmQtyI::PutData(int row, int listRow, double qty)
{
    try {
        const auto t = target();
        if (!t || !t->grid || listRow < 0 || listRow >= static_cast<int>(m_list.rows.size()))
            return;
        writeBatchCells(*t->grid, row, t->splitCells, {m_list.rows[listRow], m_list, qty});
    } catch (...) {
        showError(QStringLiteral("(PutData)"));
    }
}

// Works down the list in its order, starting at the grid's current row. With 25 typed, balances of
// 10, 8 and 20 and row 3 current, rows 3, 4 and 5 are handed 25, 15 and 7; after the third batch
// the rest is -13 and the loop stops. The selected line of the list plays no part.
void frmPhrmQtyI::BatchWseRowSplit()
{
    m_written.clear();
    try {
        auto t = target();
        if (!t || !t->grid)
            return;
        ui::FlexGrid& fg = *t->grid;
        const double typed = wholeNumber(db::leadingNumber(TxtQty->text()));
        double remaining = typed;
        int next = fg.row();
        bool first = true;
        size_t i = 0;
        for (; i < m_list.rows.size(); ++i) {
            if (remaining <= 0)
                break;
            const PickerRow& r = m_list.rows[i];
            // A batch past its expiry month on the document's date is passed over and takes
            // nothing off the rest. One without a valid expiry date is kept.
            if (r.expiry.isValid() && services::batches::monthsToExpiry(t->docDate, r.expiry) < 0)
                continue;
            // A batch already on the bill: its line takes the quantity.
            if (const int on = duplicateBatchRow(fg, t->batchIdCol, r.batchId, -1); on > 0) {
                // The smaller of rest and balance replaces the line's quantity: with 7 left and a
                // balance of 10 it becomes 7. The -1 given to the search leaves out no row, so the
                // current line is looked at too.
                fg.setTextMatrix(on, t->qtyCol,
                                 services::batches::plainNumber(remaining <= r.balance ? remaining : r.balance));
                m_written.push_back(on);
                remaining -= wholeNumber(r.balance);
                // first and next are left alone, so the current row still waits for the first
                // batch that is not on the bill yet.
                continue;
            }
            // Further batches go into rows of their own below the last one
            // written; the lines already below stay as they are.
            if (!first)
                insertGridRow(fg, next);
            // remaining is passed before this batch's balance is taken off it, as the cells need
            // the quantity still open at this batch.
            PutData(next, static_cast<int>(i), remaining);
            m_written.push_back(next);
            first = false;
            ++next;
            remaining -= wholeNumber(r.balance);
        }
        // The list ran out before the quantity did. With 30 typed and usable balances of 10 and 8,
        // 12 are left and the message names 18. The flag tells cmdOk_Click() that the window has
        // been closed here already.
        if (remaining > 0) {
            complete(*t);
            m_closedBySplit = true;
            ui::MsgBox(QStringLiteral("Qty avalable for sale are ") + services::batches::plainNumber(typed - remaining),
                       ui::vbInformation, kInfoTitle);
            done(QDialog::Accepted);
            return;
        }
        // When everything was placed the window stays open at this point; cmdOk_Click() closes it.
        complete(*t);
    } catch (...) {
        showError(QStringLiteral("(BatchWseRowSplit)"));
    }
}

// Runs after the cells are written, and not at all when no row was written or the target brings no
// completion step.
void frmPhrmQtyI::complete(const BatchTarget& t)
{
    if (t.completeRows && !m_written.empty())
        t.completeRows(m_written);
}

// Checks come before any batch cell is written: first expiry, where the target asks for it, then a
// batch held by another line. Nothing selected leaves the window open and the grid as it was. A
// negative quantity is passed on as 0.
void frmPhrmQtyI::takeSingle(BatchTarget& t)
{
    ui::FlexGrid& fg = *t.grid;
    const int sel = lvwClrQty->selectedRow();
    if (sel < 0 || sel >= static_cast<int>(m_list.rows.size()))
        return;
    const PickerRow& r = m_list.rows[sel];
    const int row = fg.row();
    if (t.expiryRule) {
        if (const auto notice = expiryNotice(t.docDate, r.expiry)) {
            ui::MsgBox(notice->text, notice->icon, QStringLiteral("Message"));
            if (notice->refused) {
                // The window closes as accepted even though the batch was refused, so the 0 in the
                // balance cell is what tells the caller that none was taken.
                fg.setTextMatrix(row, t.batchBalCol, QStringLiteral("0"));
                done(QDialog::Accepted);
                return;
            }
        }
    }
    // The line's own row is given to the search so that choosing its present batch again is not
    // taken for a duplicate.
    if (duplicateBatchRow(fg, t.batchIdCol, r.batchId, row) > 0) {
        ui::MsgBox(kDuplicateBatchText, ui::vbInformation, QStringLiteral("Message"));
        return;  // the picker stays open for another batch
    }
    // The quantity typed is the line's, where the kind takes it (at most the batch's balance).
    writeBatchCells(fg, row, t.okCells, {r, m_list, std::max(0.0, db::leadingNumber(TxtQty->text()))});
    m_written = {row};
    complete(t);
    done(QDialog::Accepted);
}

void frmPhrmQtyI::cmdOk_Click()
{
    if (m_intDecide == 1) {
        close();
        return;
    }
    // A quantity pasted that is no number that fits is refused, not split.
    if (!ui::checkNumber(TxtQty))
        return;
    try {
        m_written.clear();
        auto t = target();
        // Without a grid there is nothing to write to, so OK simply closes the window.
        if (!t || !t->grid) {
            done(QDialog::Accepted);
            return;
        }
        // Splitting needs both a target that allows it and a quantity above 0; with 0 typed, the
        // selected batch is taken instead.
        if (t->split && db::leadingNumber(TxtQty->text()) > 0) {
            // Cleared before every split, because a value left from an earlier one would keep the
            // window from being closed below.
            m_closedBySplit = false;
            BatchWseRowSplit();
            if (!m_closedBySplit)
                done(QDialog::Accepted);
            return;
        }
        takeSingle(*t);
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("(loading values from batch) ") + e.description + u' ' + QString::number(e.number),
                   ui::vbInformation, QStringLiteral("Information message"));
    }
}

// When picking, the 0 goes into the grid's current row, so the caller reads the line as having no
// batch. The stock view has no line to give up and just closes.
void frmPhrmQtyI::cmdCancel_Click()
{
    try {
        if (m_intDecide == 0) {
            if (const auto t = target(); t && t->grid)
                t->grid->setTextMatrix(t->grid->row(), t->batchBalCol, QStringLiteral("0"));
            done(QDialog::Rejected);
            return;
        }
        close();
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Canceling ") + QString::number(e.number) + QStringLiteral("  ") + e.description,
                   ui::vbInformation, kInfoTitle);
    }
}

void frmPhrmQtyI::ShowProduct()
{
    try {
        auto* popup = masters::products::FrmPrdSelect::shared();
        // The popup is one shared object, so its owner is set anew before each opening, and the
        // grid pointer is cleared because this window has no grid to be filled.
        popup->frmMe = this;
        popup->fgMe = nullptr;
        popup->showModal();
        // The popup opened as this window came up, before it had the
        // keyboard: the keyboard comes here once the pick is over.
        if (isVisible() && !isActiveWindow())
            activateWindow();
        // The pick is read from the popup's own boxes after it closes. An empty name or an id not
        // above 0 counts as no choice, and the batches listed so far stay.
        const long id = static_cast<long>(db::leadingNumber(popup->txtPrdId->text()));
        if (popup->txtPrd->text().isEmpty() || id <= 0)
            return;
        showStockOf(id);
    } catch (...) {
        showError(QStringLiteral("(Show Product)"));
    }
}

void frmPhrmQtyI::showStockOf(long productId)
{
    try {
        const auto& c = ctx();
        const db::Recordset rs = services::opened(c.gCnMst.get())
                                     .query(QStringLiteral("SELECT PrdName FROM PrdMst WHERE PrdId = ? AND NewId = ?"),
                                            {productId, c.gNewId});
        txtPrd->setText(rs.empty() ? QString() : rs.field(0, 0).toString());
        ui::setTag(txtPrd, QString::number(productId));
        // The old lines go before the new reading, since showPhrmQty() catches its errors itself
        // and would otherwise leave the former product's batches under the new name.
        lvwClrQty->clearItems();
        showPhrmQty(productId, QDate::currentDate(), 0, c.gNewId, c.gYearId, m_gdnId, c.gLocId, 0, 0);
    } catch (...) {
        showError(QStringLiteral("(Show Product)"));
    }
}

} // namespace vv::entries::common
