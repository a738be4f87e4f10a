/*
 * Settles a party's open debit items against its open credit items and undoes earlier settlements,
 * with the database work left to the billwise service. Leaving the code box or the name combo
 * resolves the account, keeps its id in TxtParty's tag and calls LoadAccountItems(), which fills
 * the lists and resets the pick. From there m_anchor, m_anchorRow and m_removal record what the
 * ticks mean, and enabling or disabling lists keeps the user on one path. The list cells
 * themselves hold the working data: amounts and ids are read back from their text when a button is
 * pressed. After an adjustment or a removal the lists are read again from the year file, also when
 * the write failed.
 */
#include "entries/billwise/FrmBilAdjAct.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/validate.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "services/billwise/billwise.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace vv::entries {

namespace {
// Built during static initialisation, so the window can be made by its name without other code
// naming the class.
const app::RegisterWindow registration(QStringLiteral("FrmBilAdjAct"),
                                       [](QWidget* parent) { return new FrmBilAdjAct(parent); });

const QString kValidation = QStringLiteral("Validation Message");

// Turns a connection that is not open into a db::Error, so that the callers' catch blocks report
// it like any other failed step instead of a null pointer being followed.
db::Connection& need(const std::unique_ptr<db::Connection>& cn)
{
    if (!cn)
        throw db::Error(db::Error::Kind::Other, 3704,
                        QStringLiteral("Operation is not allowed when the object is closed."));
    return *cn;
}

// Enter never gets this far: the editor's key handler takes it first.
bool typedInAmount(int k)
{
    return k == ui::KeyAsciiBack || ui::isFigureKey(k);
}

// The order of the values must match the Col enum and the columns added in makeList(). The last
// two go into columns of zero width: the id that the buttons act on, and the amount that an edit
// is measured against.
QStringList itemRow(int srNo, const billwise::ItemRef& it, double amount, double original)
{
    return {QString::number(srNo),
            it.docDate.toString(QStringLiteral("dd-MM-yyyy")),
            billwise::docNoText(it.docId, it.docPref, it.docNo),
            GetDocType(it.docId),
            FmtNum(amount, 2),
            QString::number(it.itemId),
            FmtNum(original, 2)};
}

// An amount typed by the user is kept nowhere but in the cell, so sums and checks must read it
// from there and not from the loaded items.
double amountOf(const ui::ReportList* list, int row)
{
    return db::leadingNumber(list->text(row, FrmBilAdjAct::ColAmount));
}
} // namespace

FrmBilAdjAct::FrmBilAdjAct(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmBilAdjAct"));
    setWindowTitle(QStringLiteral("Bill Wise Account Adjustment"));
    resize(ui::twipsToPixels(11910), ui::twipsToPixels(7290));
    app::setPlacement(this, 0, 0);

    TxtParty = new QLineEdit(this);
    TxtParty->setObjectName(QStringLiteral("TxtParty"));
    CboParty = new QComboBox(this);
    CboParty->setObjectName(QStringLiteral("CboParty"));
    CboParty->setEditable(true);
    CboParty->setInsertPolicy(QComboBox::NoInsert);
    CboParty->setMinimumWidth(300);

    LUnAdDr = makeList("LUnAdDr", false);
    LUnAdCr = makeList("LUnAdCr", false);
    LToAd = makeList("LToAd", false);
    LAdj = makeList("LAdj", true);
    lblTotDr = new QLabel(QStringLiteral("0.00"), this);
    lblTotDr->setObjectName(QStringLiteral("lblTotDr"));
    lblTotCr = new QLabel(QStringLiteral("0.00"), this);
    lblTotCr->setObjectName(QStringLiteral("lblTotCr"));

    TxtDr = new QLineEdit(this);
    TxtDr->setObjectName(QStringLiteral("TxtDr"));
    txtGrid = new QLineEdit(this);
    txtGrid->setObjectName(QStringLiteral("txtGrid"));
    CmdAdjust = new QPushButton(QStringLiteral("&Adjust"), this);
    CmdAdjust->setObjectName(QStringLiteral("CmdAdjust"));
    CmdRemove = new QPushButton(QStringLiteral("&Remove"), this);
    CmdRemove->setObjectName(QStringLiteral("CmdRemove"));
    CmdClose = new QPushButton(QStringLiteral("&Close"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));

    auto* party = new QHBoxLayout;
    party->addWidget(new QLabel(QStringLiteral("Party"), this));
    party->addWidget(TxtParty);
    party->addWidget(CboParty, 1);
    auto* lists = new QGridLayout;
    auto captioned = [&](int row, int col, const char* caption, ui::ReportList* list, QLabel* total) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(QString::fromLatin1(caption), this));
        box->addWidget(list, 1);
        if (total) {
            auto* foot = new QHBoxLayout;
            foot->addStretch(1);
            foot->addWidget(new QLabel(QStringLiteral("Total :"), this));
            foot->addWidget(total);
            box->addLayout(foot);
        }
        lists->addLayout(box, row, col);
    };
    captioned(0, 0, "Unadjusted Debit", LUnAdDr, lblTotDr);
    captioned(0, 1, "Unadjusted Credit", LUnAdCr, lblTotCr);
    captioned(1, 0, "Adjusted Bills", LToAd, nullptr);
    captioned(1, 1, "Adjusted detail", LAdj, nullptr);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {CmdAdjust, CmdRemove, CmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(party);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    // Opening: editors hidden, lists disabled, nothing chosen.
    for (QLineEdit* e : {TxtDr, txtGrid}) {
        e->hide();
        ui::setTag(e, ui::NoEnterTag);
        // An amount of two decimals, read whole at Enter; the keys stay the editor's own.
        ui::setNumberRule(e, ui::NumberRule{QStringLiteral("Amount")});
        // Enter means "take this amount" here, and setting k to 0 uses the key up. Other keys that
        // are no part of a figure are dropped the same way.
        ui::onKeyPress(e, [this, e](int& k) {
            if (k == ui::KeyAsciiEnter) {
                k = 0;
                amountEditorEnter(e);
                return;
            }
            if (!typedInAmount(k))
                k = 0;
        });
        // Leaving the editor other than by Enter drops the typed figure: the editor is hidden and
        // the cell keeps its old amount. While m_checking is set the loss of focus comes from a
        // message box or from the code itself, and the editor must stay as it is.
        ui::onFocus(e, {}, [this, e] {
            if (m_checking)
                return;
            e->hide();
            ui::ReportList* list = listOf(e);
            if (list->isEnabled() && isVisible())
                list->setFocus();
        });
    }
    for (ui::ReportList* l : {LUnAdDr, LUnAdCr, LToAd, LAdj})
        l->setEnabled(false);
    CmdAdjust->setEnabled(false);
    CmdRemove->setEnabled(false);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(CboParty);
    ui::typeIntoDroppedList(CboParty);
    ui::onFocus(TxtParty, [this] { TxtParty->selectAll(); });
    // Checked on leaving; a refused party keeps the focus.
    ui::onValidate(TxtParty, [this] { return TxtParty_Validate(); });
    ui::onValidate(CboParty, [this] { return CboParty_Validate(); });
    ui::onKeyPress(TxtParty, [](int& k) {
        if (k == '\'')
            k = 0;
    });
    ui::onKeyPress(CboParty, [](int& k) {
        if (k == '\'')
            k = 0;
    });

    connect(LUnAdDr, &ui::ReportList::itemCheck, this, [this](int row) { onUnadjustedCheck(LUnAdDr, row); });
    connect(LUnAdCr, &ui::ReportList::itemCheck, this, [this](int row) { onUnadjustedCheck(LUnAdCr, row); });
    connect(LToAd, &ui::ReportList::itemCheck, this, [this](int row) { onAdjustedCheck(row); });
    connect(LAdj, &ui::ReportList::itemCheck, this, [this](int row) { onDetailCheck(row); });
    // The detail list follows the selected row and not the ticks, so both a click and a move by
    // keyboard refresh it.
    connect(LToAd, &ui::ReportList::itemClick, this, [this](int) { ShowItemAdjustments(); });
    ui::onKeyUp(LToAd, [this](int key, Qt::KeyboardModifiers) {
        // Qt numbers Home, End, the four arrows, Page Up and Page Down in one run, so this range
        // takes in just the keys that can move the selection.
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown)
            ShowItemAdjustments();
    });
    for (ui::ReportList* l : {LUnAdDr, LUnAdCr}) {
        ui::onKeyPress(l, [this, l](int& k) {
            // The key is used up only when an editor opened and took it as its seed; otherwise the
            // list still gets it.
            if ((k >= '0' && k <= '9') || k == ui::KeyAsciiBack) {
                if (openAmountEditor(l, k))
                    k = 0;
            }
        });
    }
    connect(CmdAdjust, &QPushButton::clicked, this, [this] { CmdAdjust_Click(); });
    connect(CmdRemove, &QPushButton::clicked, this, [this] { CmdRemove_Click(); });
    // Close acts once the party left is taken: refused, the box shows once
    // and the keyboard stays in the party.
    connect(CmdClose, &QPushButton::clicked, this, [this] {
        if (ui::validateForButton(this))
            close();
    });
}

// The widths are in twips, and openAmountEditor() places its box by them, so a change here needs
// one there. The id and original amount columns have zero width: they carry data for the code and
// are not meant to be seen.
ui::ReportList* FrmBilAdjAct::makeList(const char* name, bool adjustments)
{
    auto* l = new ui::ReportList(this);
    l->setObjectName(QString::fromLatin1(name));
    l->addColumn(QStringLiteral("SrNo"), 740);
    l->addColumn(QStringLiteral("Date"), 1100);
    l->addColumn(QStringLiteral("Doc No"), 1200);
    l->addColumn(QStringLiteral("Type"), 660);
    l->addColumn(QStringLiteral("Amount"), 1400, Qt::AlignRight);
    l->addColumn(adjustments ? QStringLiteral("AgA2Id") : QStringLiteral("AgA1Id"), 0);
    l->addColumn(QStringLiteral("OriAmt"), 0);
    l->setCheckBoxes(true);
    l->setMultiSelect(true);
    return l;
}

// A window can be shown many times in its life. Filling the combo again would wipe the chosen
// party's name, so only the first show does it.
void FrmBilAdjAct::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    fillParties();
}

void FrmBilAdjAct::fillParties()
{
    CboParty->clear();
    try {
        for (const billwise::Party& p : billwise::listParties(need(ctx().gCnMst), ctx().gNewId))
            CboParty->addItem(p.name, QVariant::fromValue(p.actId));
    } catch (...) {
        showStepError(QStringLiteral("Loading form"), currentErrInfo());
    }
    // Qt selects the first item added to an empty combo box. Without this the window would open
    // with a party's name that nobody chose and whose items are not loaded.
    CboParty->setCurrentIndex(-1);
    CboParty->setEditText(QString());
}

// The tag changes only when a party is checked, not while a code is being typed. An empty tag
// gives 0, which means no account.
qint64 FrmBilAdjAct::accountId() const { return ui::tag(TxtParty).toLongLong(); }

// An empty code passes and changes nothing. An unknown code is refused with the earlier account
// still in the tag, while the code of an account that is no party also clears the tag and the
// name. An error while looking up is shown and refuses too.
bool FrmBilAdjAct::TxtParty_Validate()
{
    const QString code = TxtParty->text();
    if (code.isEmpty())
        return true;
    try {
        db::Connection& mst = need(ctx().gCnMst);
        const qint64 act = billwise::findAccountByCode(mst, ctx().gNewId, code);
        if (act && billwise::isPartyAccount(mst, act)) {
            // The tag must be set before LoadAccountItems(), which takes the account from it
            // through accountId().
            ui::setTag(TxtParty, QString::number(act));
            CboParty->setEditText(billwise::accountName(mst, act));
            LoadAccountItems();
            return true;
        }
        ui::MsgBox(QStringLiteral("There is no party with this code."));
        if (act) {
            ui::setTag(TxtParty, QString());
            CboParty->setEditText(QString());
        }
    } catch (...) {
        showStepError(QStringLiteral("Party"), currentErrInfo());
    }
    return false;
}

// The account is looked up by the text in the box and not by the combo's selected item, so a name
// typed in full works as well as one picked from the list. An empty name is accepted and clears
// the code and the tag.
bool FrmBilAdjAct::CboParty_Validate()
{
    const QString name = CboParty->currentText();
    if (name.isEmpty()) {
        TxtParty->clear();
        ui::setTag(TxtParty, QString());
        return true;
    }
    try {
        db::Connection& mst = need(ctx().gCnMst);
        const qint64 act = billwise::findAccountByName(mst, ctx().gNewId, name);
        if (act && billwise::isPartyAccount(mst, act)) {
            TxtParty->setText(billwise::accountCode(mst, act));
            ui::setTag(TxtParty, QString::number(act));
            LoadAccountItems();
            return true;
        }
        ui::MsgBox(QStringLiteral("There is no party with this name."), ui::vbInformation, kValidation);
        if (act) {
            TxtParty->clear();
            ui::setTag(TxtParty, QString());
        }
    } catch (...) {
        showStepError(QStringLiteral("Party"), currentErrInfo());
    }
    return false;
}

// Brings the window back to its starting point for the account in the tag. The lists are emptied,
// disabled and hidden first; if reading fails they come back empty with totals of 0.00 and both
// buttons off, so nothing of the previous account can be acted on.
void FrmBilAdjAct::LoadAccountItems()
{
    for (ui::ReportList* l : {LUnAdDr, LUnAdCr, LToAd, LAdj}) {
        l->clearItems();
        l->setEnabled(false);
        l->hide();
    }
    lblTotDr->setText(QStringLiteral("0.00"));
    lblTotCr->setText(QStringLiteral("0.00"));
    // The lists are disabled by now, so an editor that loses the focus here does not push it into
    // one of them.
    TxtDr->hide();
    txtGrid->hide();
    const Context& c = ctx();
    try {
        const billwise::AccountItems items =
            billwise::loadAccountItems(need(c.gCnYear), c.gNewId, c.gYearId, accountId());
        // These items are only reported, one box for each, and loading goes on after them.
        for (const billwise::AccountItem& it : items.negative)
            ui::MsgBox(QStringLiteral("Negative differnce found for ") + it.item.docPref
                           + QString::number(it.item.docNo),
                       ui::vbInformation, kValidation);
        auto fill = [](ui::ReportList* list, const std::vector<billwise::AccountItem>& rows, bool adjusted) {
            int n = 0;
            for (const billwise::AccountItem& it : rows) {
                // For an open item both amounts start as what is outstanding, and only the visible
                // one changes later. An item of 500.00 cut to 200.00 keeps 500.00 in ColOriAmt, so
                // it can be raised to 500.00 again. An adjusted item shows its settled part and
                // keeps the document's amount.
                if (adjusted)
                    list->addItem(itemRow(++n, it.item, it.adjusted, it.docAmt));
                else
                    list->addItem(itemRow(++n, it.item, it.outstanding, it.outstanding));
            }
            list->setEnabled(list->rowCount() > 0);
        };
        fill(LUnAdDr, items.debit, false);
        fill(LUnAdCr, items.credit, false);
        fill(LToAd, items.adjusted, true);
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    RecalcListTotals();
    clearAnchor();
    m_removal = Removal::None;
    CmdAdjust->setEnabled(false);
    CmdRemove->setEnabled(false);
    for (ui::ReportList* l : {LUnAdDr, LUnAdCr, LToAd, LAdj})
        l->show();
}

// Adds up the whole of each unadjusted list, ticked or not, from the cells, so the totals follow
// an edited amount. Rounding after each addition stops binary fractions from building up: 0.10 +
// 0.20 stays 0.30 over any number of rows.
void FrmBilAdjAct::RecalcListTotals()
{
    auto sum = [](const ui::ReportList* l) {
        double s = 0;
        for (int r = 0; r < l->rowCount(); ++r)
            s = billwise::round2(s + amountOf(l, r));
        return s;
    };
    lblTotDr->setText(FmtNum(sum(LUnAdDr), 2));
    lblTotCr->setText(FmtNum(sum(LUnAdCr), 2));
}

// m_editRow goes with the anchor because it points into the counterpart list. At -1 a late Enter
// in an editor does nothing.
void FrmBilAdjAct::clearAnchor()
{
    m_anchor = Side::None;
    m_anchorRow = -1;
    m_editRow = -1;
}

ui::ReportList* FrmBilAdjAct::anchorList() const
{
    return m_anchor == Side::Debit ? LUnAdDr : m_anchor == Side::Credit ? LUnAdCr : nullptr;
}

// Null without an anchor. openAmountEditor() relies on that: no list equals null, so no amount can
// be edited before an anchor is ticked.
ui::ReportList* FrmBilAdjAct::counterpartList() const
{
    return m_anchor == Side::Debit ? LUnAdCr : m_anchor == Side::Credit ? LUnAdDr : nullptr;
}

ui::ReportList* FrmBilAdjAct::listOf(QLineEdit* editor) const { return editor == TxtDr ? LUnAdDr : LUnAdCr; }

QList<int> FrmBilAdjAct::tickedRows(const ui::ReportList* list)
{
    QList<int> rows;
    for (int r = 0; r < list->rowCount(); ++r) {
        if (list->isChecked(r))
            rows << r;
    }
    return rows;
}

// Only the first tick chooses the anchor. Ticks that follow in the other list find m_anchor set
// and return at once; they are counted when Adjust is pressed or an amount is checked.
void FrmBilAdjAct::onUnadjustedCheck(ui::ReportList* list, int row)
{
    const Side side = list == LUnAdDr ? Side::Debit : Side::Credit;
    if (m_anchor != Side::None || !list->isChecked(row))
        return;
    m_anchor = side;
    m_anchorRow = row;
    // With its list disabled the anchor can be neither unticked nor joined by a second one, and
    // with the lower lists disabled no removal can be started in between. LoadAccountItems() opens
    // the lists again.
    list->setEnabled(false);
    LToAd->setEnabled(false);
    LAdj->setEnabled(false);
    counterpartList()->setEnabled(true);
    CmdAdjust->setEnabled(true);
}

void FrmBilAdjAct::onAdjustedCheck(int)
{
    if (tickedRows(LToAd).isEmpty()) {
        CmdRemove->setEnabled(false);
        return;
    }
    // The kind of removal also says which list CmdRemove_Click() reads its ids from.
    m_removal = Removal::Whole;
    CmdRemove->setEnabled(true);
}

void FrmBilAdjAct::onDetailCheck(int)
{
    if (tickedRows(LAdj).isEmpty()) {
        CmdRemove->setEnabled(false);
        return;
    }
    m_removal = Removal::Single;
    CmdRemove->setEnabled(true);
    LUnAdDr->setEnabled(false);
    LUnAdCr->setEnabled(false);
    LToAd->setEnabled(false);
    // The ticks above are set to match the item whose details are shown. With no row selected,
    // shown is -1 and every row is unticked.
    const int shown = LToAd->selectedRow();
    for (int r = 0; r < LToAd->rowCount(); ++r)
        LToAd->setChecked(r, r == shown);
    clearAnchor();
}

// Lists the single adjustments behind the selected adjusted item. With no selection, or when
// reading fails before the first row, the detail list stays empty and disabled.
void FrmBilAdjAct::ShowItemAdjustments()
{
    LAdj->clearItems();
    LAdj->setEnabled(false);
    const int row = LToAd->selectedRow();
    if (row < 0)
        return;
    const qint64 itemId = LToAd->text(row, ColId).toLongLong();
    try {
        int n = 0;
        for (const billwise::Adjustment& a : billwise::itemAdjustments(need(ctx().gCnYear), ctx().gNewId, itemId)) {
            // The adjustment's own id goes where an item id would stand, so ColId of LAdj holds
            // adjustment ids while ColId of the other lists holds item ids.
            billwise::ItemRef ref{a.adjId, a.docId, a.docPref, a.docNo, a.docDate, a.effect};
            LAdj->addItem(itemRow(++n, ref, a.adjAmt, a.adjAmt));
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    LAdj->setEnabled(LAdj->rowCount() > 0);
}

// Opens only on a ticked row of the counterpart list; the anchor always counts with its full
// amount. False tells the caller that the key was not used.
bool FrmBilAdjAct::openAmountEditor(ui::ReportList* list, int keyAscii)
{
    if (list != counterpartList())
        return false;
    const int row = list->selectedRow();
    if (row < 0 || !list->isChecked(row))
        return false;
    QString seed;
    if (keyAscii == ui::KeyAsciiBack) {
        const QString amount = list->text(row, ColAmount);
        if (amount.isEmpty())
            return false;
        // Backspace on "500.00" seeds "500.0"; the digit 7 seeds "7" and so starts a new figure.
        seed = amount.left(amount.size() - 1);
    } else {
        seed = QChar(keyAscii);
    }
    QLineEdit* editor = list == LUnAdDr ? TxtDr : txtGrid;
    // Kept apart from the selection, so that Enter writes to the row the editor was opened on.
    m_editRow = row;
    QTreeWidgetItem* item = list->topLevelItem(row);
    const QRect rowRect = list->visualItemRect(item);
    // The editor is a child of the window and not of the list, so the row's position has to be
    // mapped from the viewport to the window.
    const QPoint top = list->viewport()->mapTo(this, rowRect.topLeft());
    const QPoint listLeft = list->mapTo(this, QPoint(0, 0));
    // The columns before Amount take 740 + 1100 + 1200 + 660 = 3700 twips, so the box starts 250
    // twips inside the Amount column.
    editor->setGeometry(listLeft.x() + ui::twipsToPixels(3950), top.y() + ui::twipsToPixels(50),
                        ui::twipsToPixels(1200), rowRect.height() > 0 ? rowRect.height() : editor->sizeHint().height());
    editor->setText(seed);
    editor->setCursorPosition(int(seed.size()));
    editor->show();
    editor->raise();
    editor->setFocus();
    return true;
}

void FrmBilAdjAct::amountEditorEnter(QLineEdit* editor)
{
    ui::ReportList* list = listOf(editor);
    ui::ReportList* anchor = anchorList();
    const int row = m_editRow;
    if (!anchor || row < 0 || row >= list->rowCount())
        return;
    // checkNumber() may take the focus away to report a bad figure. The flag keeps the leaving
    // handler from hiding the editor meanwhile.
    m_checking = true;
    const bool isNumber = ui::checkNumber(editor);
    m_checking = false;
    if (!isNumber)
        return;
    const double value = billwise::round2(ui::numberValue(editor->text()));
    QString refusal;
    // The value is rounded first, so 0.004 counts as zero. Amounts are compared as whole paise,
    // where equal sums are exactly equal.
    if (billwise::paise(value) == 0) {
        refusal = QStringLiteral("Amount can not be zero.");
    } else if (billwise::paise(value) > billwise::paise(db::leadingNumber(list->text(row, ColOriAmt)))) {
        refusal = QStringLiteral("Amount can not be more than original amount.");
    } else {
        // The edited row is left out because its cell still holds the old amount. With an anchor
        // of 1000.00 and another ticked row of 600.00, typing 500 gives 110000 against 100000 and
        // is refused, while 400 just fits.
        qint64 others = 0;
        for (int r : tickedRows(list)) {
            if (r != row)
                others += billwise::paise(amountOf(list, r));
        }
        if (others + billwise::paise(value) > billwise::paise(amountOf(anchor, m_anchorRow)))
            refusal = list == LUnAdDr ? QStringLiteral("Total Amount can not be more than selected Adjusted Cr amount.")
                                      : QStringLiteral("Total Amount can not be more than selected Adjusted Dr amount.");
    }
    if (!refusal.isEmpty()) {
        m_checking = true;
        ui::MsgBox(refusal, ui::vbInformation, kValidation);
        m_checking = false;
        if (editor->isVisible())
            editor->setFocus();
        return;
    }
    list->setText(row, ColAmount, FmtNum(value, 2));
    RecalcListTotals();
    // The editor is put away by hand here, so its leaving handler has to stay quiet.
    m_checking = true;
    editor->clear();
    editor->hide();
    list->setFocus();
    m_checking = false;
}

void FrmBilAdjAct::CmdAdjust_Click()
{
    ui::ReportList* anchor = anchorList();
    ui::ReportList* others = counterpartList();
    if (!anchor)
        return;
    if (others->rowCount() == 0) {
        ui::MsgBox(QStringLiteral("You have not selected any record for adjustment."), ui::vbInformation, kValidation);
        return;
    }
    // The ticked row decides; the row remembered at the tick is the fallback when no tick is
    // found.
    const QList<int> anchorTicks = tickedRows(anchor);
    const int anchorRow = anchorTicks.isEmpty() ? m_anchorRow : anchorTicks.first();
    const double anchorAmount = amountOf(anchor, anchorRow);
    std::vector<billwise::Counterpart> parts;
    qint64 total = 0;
    // The sum is checked again because amountEditorEnter() sees only typed amounts. Rows that are
    // ticked and left alone count in full: 700.00 and 500.00 against an anchor of 1000.00 get this
    // far and are refused below.
    for (int r : tickedRows(others)) {
        parts.push_back({others->text(r, ColId).toLongLong(), amountOf(others, r)});
        total += billwise::paise(amountOf(others, r));
    }
    const bool debitAnchor = m_anchor == Side::Debit;
    if (total > billwise::paise(anchorAmount)) {
        ui::MsgBox(debitAnchor ? QStringLiteral("Total of Cr amount is more than Adjusted Dr Amount.")
                               : QStringLiteral("Total of Dr amount is more than Adjusted Cr Amount."),
                   ui::vbInformation, kValidation);
        // Lists and ticks are left as they are, so the user can lower an amount and press Adjust
        // again.
        return;
    }
    const Context& c = ctx();
    try {
        billwise::adjustAgainstAnchor(need(c.gCnYear), c.gNewId, c.gLocId, anchor->text(anchorRow, ColId).toLongLong(),
                                      anchorAmount, debitAnchor, parts);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
    }
    // Runs after a failed save too, so the lists show what the year file holds and not what was
    // attempted.
    LoadAccountItems();
    clearAnchor();
    m_removal = Removal::None;
    TxtDr->hide();
    txtGrid->hide();
    RecalcListTotals();
}

// The two removals take different ids: item ids from LToAd, each standing for all adjustments of
// that item, and adjustment ids from LAdj. With no removal chosen it returns before the reload, so
// the lists stay untouched.
void FrmBilAdjAct::CmdRemove_Click()
{
    const Context& c = ctx();
    try {
        if (m_removal == Removal::Whole) {
            std::vector<qint64> ids;
            for (int r : tickedRows(LToAd))
                ids.push_back(LToAd->text(r, ColId).toLongLong());
            billwise::removeItemAdjustments(need(c.gCnYear), c.gNewId, c.gLocId, ids);
        } else if (m_removal == Removal::Single) {
            std::vector<qint64> ids;
            for (int r : tickedRows(LAdj))
                ids.push_back(LAdj->text(r, ColId).toLongLong());
            billwise::removeAdjustments(need(c.gCnYear), c.gNewId, c.gLocId, ids);
        } else {
            return;
        }
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
    }
    LoadAccountItems();
}

} // namespace vv::entries
