/*
 * Enters, shows and edits the opening stock of one cost centre and godown in a grid. ShowOpStk
 * reads the totals of the whole stock at once but its rows page by page through PopFlexNext, as
 * the user scrolls, searches or saves. The grid's hooks pass keys through keyGuard and typed text
 * through commitText, which keep tax, value and totals in step. SaveOpStk loads the pages still
 * left, gathers the rows and hands them to the document writer. Two flags steer it: blnShow says
 * that the grid holds stored stock, and blnViewLock keeps that stock read-only until Edit.
 */
#include "entries/openingstock/FrmOpStkPhrm.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/formdef.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "entries/common/itemgrid.h"
#include "entries/common/opendialog.h"
#include "entries/openingstock/workbookimport.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/place.h"
#include "platform/ui/validate.h"
#include "services/batches/batches.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "services/rates/rates.h"
#include "services/servicecommon.h"
#include "services/taxes/taxes.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QVBoxLayout>
#include <map>

namespace vv::entries {

namespace {

const app::RegisterWindow registration(QStringLiteral("FrmOpStkPhrm"), [](QWidget* p) { return new FrmOpStkPhrm(p); });

const QString kValidationMsg = QStringLiteral("Validation Message");
const QString kValidationLower = QStringLiteral("Validation message");
const QString kInfoTitle = QStringLiteral("Information Message");

// Headings for the sixteen visible columns. The six id columns that follow have no heading here;
// SetProp adds them with setCols and gives them width 0.
const QString kFormat =
    QStringLiteral("Sr.  |Prod.Code|Prod Name") + QString(68, u' ')
    + QStringLiteral("|Batch No              |Expiry Date             |Qty               |Free Qty          |>Unit  "
                     "         |>Rate                |>Stockist Rate |>Retailer Rate |>MRP            |Tax Type|>Tax "
                     "Rate|>Tax Val|>Value             ");

// The documented names of the columns, in order.
const std::vector<QString> kColNames{
    "colSr",      "colPrdCode", "colPrdName", "colBatchNo", "colExpDate", "colQty",     "colFreeQty", "colUnit",
    "colRate",    "colStkRate", "colRetRate", "colMRP",     "colTaxType", "colTaxRate", "colTaxVal",  "colValue",
    "colPrdId",   "colUnitId",  "colOpStkId", "colPrdEntId", "colTaxTypeId", "colPrdEntDetId"};

struct TaxType {
    const char* name;
    int code;
};
// The codes stored with a line, and the source of both the drop-down list and the text in the
// grid. There is no entry for 5, so a code must be looked up by its value and not by its place in
// the table.
const TaxType kTaxTypes[] = {{"VATE", 1}, {"CST", 2}, {"LST", 3}, {"RST", 4}, {"VATI", 6}};

// An unknown code, 0 included, gives an empty text, so the cell stays blank.
QString taxTypeName(int code)
{
    for (const TaxType& t : kTaxTypes)
        if (t.code == code)
            return QString::fromLatin1(t.name);
    return {};
}

QString plain(double v) { return db::numberText(v); }
QString two(double v) { return FmtNum(v, 0); }

// Both helpers dereference the shared connections without a test, so the year and the master
// database must be open before the window is used.
db::Connection& year() { return *ctx().gCnYear; }
db::Connection& mst() { return *ctx().gCnMst; }

// A trapped error of a step: its label, the number and the description.
void trapped(const QString& label)
{
    // Describes the exception being handled, so this must be called inside a catch block.
    const ErrInfo e = services::describeCurrentError();
    ui::MsgBox(label + QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbInformation, kInfoTitle);
}

// Runs one user action and turns an exception into a message. The caller then carries on as if the
// action had returned, so a caller that needs a result sets it beforehand to the value that should
// hold after a failure.
template <class F>
void step(const QString& label, F&& f)
{
    try {
        f();
    } catch (...) {
        trapped(label);
    }
}

// Whatever is not marked as information is shown with the exclamation icon.
int resultIcon(const itemdocs::SaveResult& r)
{
    return r.icon == itemdocs::SaveResult::Icon::Information ? ui::vbInformation : ui::vbExclamation;
}

} // namespace

// One row of OpStk with its movement and batch ids and the names from the master database.
// PopFlexNext fills it in two rounds, first the stored figures, then code, name and unit; rate1,
// rate2 and mrp are the stored Rate1, Rate2 and Rate3.
struct StoredRow {
    qint64 opStkId = 0, prdId = 0, gdnId = 0, prdEntDetId = 0, prdEntId = 0;
    int unitId = 0, taxType = 0;
    QString batch, expiry, code, name, unit;
    double qty = 0, free = 0, rate = 0, rate1 = 0, rate2 = 0, mrp = 0, taxRate = 0, taxVal = 0;
};

// Builds the controls, connects them, and only then runs the set-up, because filling the lists
// relies on signals that are connected by that time. The states of the buttons come last, since
// ResetForm switches Save off.
FrmOpStkPhrm::FrmOpStkPhrm(QWidget* parent) : ItemDocWindow(parent)
{
    setObjectName(QStringLiteral("FrmOpStkPhrm"));
    setWindowTitle(QStringLiteral("Opening Stock"));
    setNumberRowShown(false);
    closeQuestion = QStringLiteral("Are you sure to Quit?");
    closeDefaultNo = true;
    for (Command c : {CmdNew, CmdDelete, ItemDocWindow::CmdSearch, CmdSavePrint}) {
        setCommandOffered(c, false);
        button(c)->hide();
    }
    // The window's own search button carries the name.
    button(ItemDocWindow::CmdSearch)->setObjectName(QStringLiteral("CmdDocSearch"));

    // Names a new control and returns it with its own type, so that creation, naming and
    // assignment fit in one line.
    auto named = [this](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    CboCost = named(new QComboBox(this), "CboCost");
    CboGdn = named(new QComboBox(this), "CboGdn");
    for (QComboBox* c : {CboCost, CboGdn}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        // Wide enough for a name, narrow enough that the header row fits the window's width.
        c->setMinimumWidth(ui::twipsToPixels(2000));
    }
    CmdShow = named(new QPushButton(QStringLiteral("S&how"), this), "CmdShow");
    TxtFrom = named(new QLineEdit(this), "TxtFrom");
    TxtTo = named(new QLineEdit(this), "TxtTo");
    for (QLineEdit* e : {TxtFrom, TxtTo})
        e->setMaximumWidth(ui::twipsToPixels(900));
    cmdExcel = named(new QPushButton(QStringLiteral("E&xcel Data"), this), "cmdExcel");
    CboSrchPrd = named(new QComboBox(this), "CboSrchPrd");
    CboSrchPrd->setEditable(true);
    CboSrchPrd->setInsertPolicy(QComboBox::NoInsert);
    CboSrchPrd->setMinimumWidth(ui::twipsToPixels(3000));
    CmdSearch = named(new QPushButton(QStringLiteral("Sea&rch"), this), "CmdSearch");
    // Off until the search box holds some text; the editTextChanged handler below switches it.
    CmdSearch->setEnabled(false);

    auto* head = new QGridLayout;
    auto* lblCost = named(new QLabel(QStringLiteral("Cost"), this), "lblCost");
    auto* lblGdn = named(new QLabel(QStringLiteral("Godown"), this), "lblGdn");
    auto* lblFrom = named(new QLabel(QStringLiteral("Record From"), this), "LblPrty");
    auto* lblTo = named(new QLabel(QStringLiteral("To"), this), "Label1");
    head->addWidget(lblCost, 0, 0);
    head->addWidget(CboCost, 0, 1);
    head->addWidget(lblGdn, 0, 2);
    head->addWidget(CboGdn, 0, 3);
    head->addWidget(CmdShow, 0, 4);
    head->addWidget(lblFrom, 0, 5);
    head->addWidget(TxtFrom, 0, 6);
    head->addWidget(lblTo, 0, 7);
    head->addWidget(TxtTo, 0, 8);
    head->addWidget(cmdExcel, 0, 9);
    head->setColumnStretch(10, 1);
    body()->addLayout(head);

    Fg = named(new ItemGrid(this), "Fg");
    body()->addWidget(Fg, 1);
    cmbPrd = named(new QComboBox(Fg), "cmbPrd");
    cmbPrd->setEditable(true);
    cmbPrd->setInsertPolicy(QComboBox::NoInsert);
    CboUnit1 = named(new QComboBox(Fg), "CboUnit1");
    CboUnit1->setEditable(true);
    CboUnit1->setInsertPolicy(QComboBox::NoInsert);
    cboTaxType = named(new QComboBox(Fg), "cboTaxType");
    // The lists are built by the window as the user types: no completion of their own.
    for (QComboBox* c : {cmbPrd, CboSrchPrd, CboUnit1})
        c->setCompleter(nullptr);
    // These three are children of the grid and stay hidden until openList places one of them on a
    // cell.
    for (QComboBox* c : {cmbPrd, CboUnit1, cboTaxType}) {
        c->hide();
        ui::setTag(c, ui::NoEnterTag);
    }

    auto* foot = new QHBoxLayout;
    foot->addWidget(CboSrchPrd);
    foot->addWidget(CmdSearch);
    // Paging moves the bar's value even while it is hidden; it is visible during a search.
    PrgBar1 = named(new QProgressBar(this), "PrgBar1");
    PrgBar1->hide();
    foot->addWidget(PrgBar1);
    foot->addStretch(1);
    lblTot = named(new QLabel(QStringLiteral("Total Qty :"), this), "lblTot");
    lblTotQty = named(new QLabel(this), "lblTotQty");
    LblTotAmt = named(new QLabel(this), "LblTotAmt");
    for (QLabel* l : {lblTotQty, LblTotAmt}) {
        l->setMinimumWidth(ui::twipsToPixels(1400));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    foot->addWidget(lblTot);
    foot->addWidget(lblTotQty);
    foot->addWidget(LblTotAmt);
    body()->addLayout(foot);

    resize(ui::twipsToPixels(11160), ui::twipsToPixels(6705));
    ui::placeInWorkArea(this, 400, 150);

    registerInputs({Fg, CboCost, CboGdn, CmdShow, CboSrchPrd, CmdSearch});
    // The search under the grid comes after it.
    setTabOrder(Fg, CboSrchPrd);
    setTabOrder(CboSrchPrd, CmdSearch);
    dropQuotesIn({CboCost, CboGdn});

    // ---- Header.
    for (QComboBox* c : {CboCost, CboGdn})
        ui::onFocus(c, [c] { ui::dropDown(c); });
    ui::onValidate(CboCost, [this] { return CboCost_Validate(); });
    ui::onValidate(CboGdn, [this] { return CboGdn_Validate(); });
    connect(CmdShow, &QPushButton::clicked, this, [this] { step(QStringLiteral("Displaying "), [this] { ShowOpStk(); }); });
    connect(cmdExcel, &QPushButton::clicked, this, [this] { importWorkbook(); });
    for (QLineEdit* e : {TxtFrom, TxtTo})
        ui::onFocus(e, [e] { e->selectAll(); });

    // ---- Grid.
    Fg->setAcceptsKeys(true);
    // A failure of the key's checks or of a list's opening is said under its own label.
    Fg->keyGuard = [this](int row, int col, int& key) {
        // Starts as false, so if the check itself fails, the key is refused and the cell stays
        // closed.
        bool open = false;
        step(QStringLiteral("FG Key Press "), [&] { open = keyGuard(row, col, key); });
        return open;
    };
    Fg->openList = [this](int row, int col, int key) {
        step(QStringLiteral("FGPrdName "), [&] { openList(row, col, key); });
    };
    Fg->commitText = [this](int row, int col, const QString& text) { return commitText(row, col, text); };
    Fg->onEnter = [this](int row, int col) { gridEnter(row, col); };
    // Tells the grid which controls may take the focus without the open editor being dropped: the
    // command buttons, since a command takes over the typed cell itself in commitPendingEdit.
    Fg->keepEditorFor = [this](const QWidget* w) {
        for (int c = 0; c < kCommands; ++c)
            if (w && w == button(Command(c)))
                return true;
        return false;
    };
    connect(Fg, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            step(QStringLiteral("Key Down "), [this] { deleteKey(); });
    });
    // A scroll pages in once the move that scrolled is done: the cursor
    // settles on its cell before rows are added under it.
    connect(
        Fg, &ui::FlexGrid::scrolled, this,
        [this] {
            // Further pages exist for stored stock alone; a new entry has nothing to fetch.
            if (blnShow)
                step(QStringLiteral("Populating Flex "), [this] { PopFlexNext(); });
        },
        Qt::QueuedConnection);
    // Moving to another cell puts away a unit or tax list left open on the previous one.
    connect(Fg, &ui::FlexGrid::enterCell, this, [this] {
        CboUnit1->hide();
        cboTaxType->hide();
    });
    Fg->addEditor(cmbPrd, [this] { return productEnter(false); });
    Fg->addEditor(CboUnit1, [this] { return unitEnter(); });
    Fg->dropsAndGoesWhenLeft(CboUnit1);
    Fg->addEditor(cboTaxType, [this] { return taxTypeEnter(); });

    // Quote and Escape are swallowed. Enter is swallowed too, but runs the same product check that
    // the grid uses for this editor.
    ui::onKeyPress(cmbPrd, [this](int& k) {
        if (k == '\'' || k == ui::KeyAsciiEscape) {
            k = 0;
        } else if (k == ui::KeyAsciiEnter) {
            k = 0;
            step(QStringLiteral("Key Press "), [this] { productEnter(false); });
        }
    });
    // textEdited comes from the user's typing and not from setEditText, so the list can be rebuilt
    // and its text put back without calling this handler again.
    connect(cmbPrd->lineEdit(), &QLineEdit::textEdited, this, [this] {
        step(QStringLiteral("Key Press "), [this] { productTyped(); });
    });
    // Leaving the list runs the same check with leaving set, which clears or fills the row by
    // slightly different rules and does not move the cursor on.
    ui::onValidate(cmbPrd, [this] { return productEnter(true); });
    for (QComboBox* list : {CboUnit1, cboTaxType}) {
        ui::onKeyPress(list, [this, list](int& k) {
            if (k == '\'') {
                k = 0;
            } else if (k == ui::KeyAsciiEnter) {
                k = 0;
                step(QStringLiteral("Key Press "), [this, list] { list == CboUnit1 ? unitEnter() : taxTypeEnter(); });
            }
        });
    }
    // Scrolling an open product list appends ten more names.
    for (QComboBox* c : {cmbPrd, CboSrchPrd}) {
        // The bar's value reaches its maximum at the end of the list; short of that nothing is
        // loaded.
        connect(c->view()->verticalScrollBar(), &QScrollBar::valueChanged, this, [this, c](int v) {
            if (v < c->view()->verticalScrollBar()->maximum())
                return;
            step(QStringLiteral("Search Prd "), [this, c] {
                // The two lists page separately, so that scrolling one does not move the place
                // reached in the other.
                ProductNames& names = c == cmbPrd ? m_prdNames : m_srchNames;
                // The text is kept and put back because adding items can change what an editable
                // combo box shows.
                const QString text = c->currentText();
                c->addItems(names.more(mst()));
                c->setEditText(text);
            });
        });
    }

    // ---- Search.
    ui::onKeyPress(CboSrchPrd, [](int& k) {
        if (k == '\'')
            k = 0;
    });
    connect(CboSrchPrd->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        step(QStringLiteral("Key Press "), [this, text] {
            // The caret is read before the list is cleared: clear and setEditText both move it,
            // and typing in the middle of a name would otherwise jump to the end.
            const int caret = CboSrchPrd->lineEdit()->cursorPosition();
            const QStringList names = m_srchNames.typed(mst(), text);
            CboSrchPrd->clear();
            CboSrchPrd->addItems(names);
            CboSrchPrd->setEditText(text);
            CboSrchPrd->lineEdit()->setCursorPosition(caret);
        });
    });
    connect(CboSrchPrd, &QComboBox::editTextChanged, this,
            [this](const QString& t) { CmdSearch->setEnabled(!t.trimmed().isEmpty()); });
    ui::onValidate(CboSrchPrd, [this] {
        const QString text = CboSrchPrd->currentText().trimmed();
        // Forgotten before the lookup, so an empty or unknown name cannot leave the previous
        // product as the one to search for.
        m_srchPrdId = 0;
        if (text.isEmpty()) {
            CmdSearch->setEnabled(false);
            return true;
        }
        const db::Recordset rs = mst().query(
            QStringLiteral("Select PrdId, PrdSpec from PrdMst where NewId = ? and upper(trim(PrdName)) = upper(trim(?))"),
            {ctx().gNewId, text});
        m_srchPrdId = rs.empty() ? 0 : rs.field(0, 0).toInt();
        if (m_srchPrdId == 0) {
            ui::MsgBox(QStringLiteral("Product Name not found."), ui::vbInformation, QStringLiteral("message"));
            // False holds the focus in the box until the name is known or emptied.
            return false;
        }
        CmdSearch->setEnabled(true);
        return true;
    });
    connect(CmdSearch, &QPushButton::clicked, this, [this] { step(QStringLiteral("Searching "), [this] { search(); }); });

    // ---- Set-up.
    step(QStringLiteral("Loading "), [this] {
        // The company comes first, because PopGdnCost already asks both name lists for their first
        // names. ResetForm follows PopGdnCost and sets the last checked ids back to 0, and
        // ApplyFormDef comes after the columns are set up.
        m_prdNames.setCompany(ctx().gNewId);
        m_srchNames.setCompany(ctx().gNewId);
        lblTotQty->clear();
        intShowCostId = 0;
        SetProp();
        PopGdnCost();
        ResetForm();
        ApplyFormDef(this, 99);
    });
    // The lock acts only together with blnShow, so a new entry can be typed although the lock is
    // on.
    blnViewLock = true;
    blnShow = false;
    setDocState(DocState::New);
    // Save is switched on again here, as ResetForm in the set-up has switched it off.
    setButtons(true, false);
    CboCost->setEnabled(true);
    cmdExcel->setEnabled(true);
}

FrmOpStkPhrm::~FrmOpStkPhrm() = default;

void FrmOpStkPhrm::SetProp()
{
    step(QStringLiteral("Set Prop "), [this] {
        Fg->setFont(QFont(QStringLiteral("Verdana"), 8));
        Fg->txtGrid->setFont(Fg->font());
        Fg->setRows(2);
        Fg->setFormatString(kFormat);
        // The format string covers the visible columns alone; the full count must be set before
        // names and widths reach the id columns.
        Fg->setCols(kCols);
        Fg->setColumnNames(kColNames);
        Fg->setTextMatrix(1, 0, QStringLiteral("1"));
        // The lists open on top of a cell, so a row must be at least as high as a combo box.
        Fg->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
        for (int c = ColPrdId; c < kCols; ++c)
            Fg->setColWidth(c, 0);
        // The company type decides which price columns show: type 2 hides the stockist rate, type
        // 3 the stockist and the retailer rate. Hidden columns still hold their figures and are
        // saved.
        intCompType = GetCompPartyType(ctx().gCnSys.get(), ctx().gNewId);
        if (intCompType == 2)
            Fg->setColWidth(ColStkRate, 0);
        if (intCompType == 3) {
            Fg->setColWidth(ColStkRate, 0);
            Fg->setColWidth(ColRetRate, 0);
        }
        // The kind given to a column decides which editor it gets, and keyGuard turns keys away
        // from the locked ones.
        for (int c : {ColPrdCode, ColBatchNo})
            Fg->setColKind(c, ItemGrid::KindText);
        for (int c : {ColQty, ColFreeQty, ColRate, ColStkRate, ColRetRate, ColMRP, ColTaxRate, ColTaxVal})
            Fg->setColKind(c, ItemGrid::KindNumber);
        // The quantity is taken as the plain number; the free quantity, tax
        // rate and tax value as typed.
        for (int c : {ColQty, ColFreeQty, ColTaxRate, ColTaxVal})
            Fg->setColAsTyped(c, true);
        // The unit is a figure of the line, chosen from its product's units.
        for (int c : {ColPrdName, ColUnit, ColTaxType})
            Fg->setColKind(c, ItemGrid::KindList);
        // The value is computed and the columns after it hold ids, so the user may type into none
        // of them.
        for (int c = ColValue; c < kCols; ++c)
            Fg->setColKind(c, ItemGrid::KindLocked);
        Fg->setColKind(ColExpDate, ItemGrid::KindDate);
    });
}

void FrmOpStkPhrm::PopGdnCost()
{
    step(QStringLiteral("Populating "), [this] {
        const int company = ctx().gNewId;
        fillMasterList(CboCost, MasterKind::CostCentre,
                       QStringLiteral("Select CostName, CostId from CostMst where NewId = ? Order by CostName"), {company});
        fillMasterList(CboGdn, MasterKind::Godown,
                       QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ? Order by GdnName"), {company});
        // The first cost centre and godown are preset, with their ids in the tags. The tag, not
        // the text, is what Show, Save and the rate lookup read.
        if (CboCost->count() > 0) {
            CboCost->setCurrentIndex(0);
            setTagId(CboCost, CboCost->itemData(0).toLongLong());
        }
        if (CboGdn->count() > 0) {
            CboGdn->setCurrentIndex(0);
            setTagId(CboGdn, CboGdn->itemData(0).toLongLong());
            intShowGdnId = CboGdn->itemData(0).toLongLong();
        }
        cmbPrd->addItems(m_prdNames.top(mst()));
        CboSrchPrd->addItems(m_srchNames.top(mst()));
        // Adding items puts the first name into the box; emptying it keeps the search blank and,
        // through editTextChanged, switches its button off.
        CboSrchPrd->setEditText(QString());
        cboTaxType->clear();
        for (const TaxType& t : kTaxTypes)
            cboTaxType->addItem(QString::fromLatin1(t.name), t.code);
        cboTaxType->setCurrentIndex(0);
    });
}

// Puts flags, editors and paging back to a new entry. The grid's lines, the totals and the two
// boxes at the top are left alone; cancel clears those itself.
void FrmOpStkPhrm::ResetForm()
{
    button(CmdClose)->setEnabled(true);
    button(CmdPrint)->setEnabled(true);
    Fg->hideEditors();
    for (QComboBox* c : {cmbPrd, CboUnit1, cboTaxType})
        c->hide();
    Fg->DTPFgDate->setValue(QDate::currentDate());
    CboCost->setEnabled(true);
    // Deletions noted but not yet saved are dropped here, so a later save cannot carry them out.
    removals.clear();
    blnShow = false;
    // With 0 as the last ids, the next valid name counts as a change in listValidate, even if it
    // is the same one as before.
    lngLastCostId = lngLastGdnId = 0;
    m_pagesLeft = false;
    m_lastPagedId = 0;
    setButtons(false, false);
}

void FrmOpStkPhrm::setButtons(bool save, bool edit)
{
    button(CmdSave)->setEnabled(save);
    button(CmdEdit)->setEnabled(edit);
}

void FrmOpStkPhrm::stateApplied(DocState)
{
    // Search follows its box's text in every state.
    CmdSearch->setEnabled(CmdSearch->isEnabled() && !CboSrchPrd->currentText().trimmed().isEmpty());
    // Print covers every stored row, whatever the window shows.
    button(CmdPrint)->setEnabled(true);
    button(CmdCancel)->setEnabled(true);
    button(CmdClose)->setEnabled(true);
}

// ---- Cost centre and godown ----

bool FrmOpStkPhrm::listValidate(QComboBox* list, bool cost)
{
    // Stays true if the lookup itself fails: the user sees the error and can still leave the box.
    bool ok = true;
    step(QStringLiteral("Validating "), [&] {
        const QString text = list->currentText().trimmed();
        // An empty box may be left, but its id becomes 0, and Show and Save refuse that.
        if (text.isEmpty()) {
            setTagId(list, 0);
            return;
        }
        const db::Recordset rs = mst().query(
            cost ? QStringLiteral("Select CostId from CostMst where NewId = ? and upper(trim(CostName)) = upper(?)")
                 : QStringLiteral("Select GdnId from GdnMst where NewId = ? and upper(trim(GdnName)) = upper(?)"),
            {ctx().gNewId, text});
        const qint64 id = rs.empty() ? 0 : rs.field(0, 0).toInt();
        // Stored before the test, so an unknown name also leaves 0 and not the id of the name
        // before it.
        setTagId(list, id);
        if (id == 0) {
            ui::MsgBox(cost ? QStringLiteral("Cost Name not found in the master.")
                            : QStringLiteral("Godown Name not found in the master."),
                       ui::vbInformation, kValidationMsg);
            ok = false;
            return;
        }
        // The last checked id of whichever list is being validated; the reference lets one body
        // serve both.
        qint64& last = cost ? lngLastCostId : lngLastGdnId;
        // A different id turns the grid into a new entry. If the rows shown belong to godown 1 and
        // the user picks godown 2, gather then leaves out their stored ids and the noted removals,
        // and the lines are saved as new ones for godown 2.
        if (id != last) {
            // The grid's lines are an entry of new lines from now on.
            blnShow = false;
            CboCost->setEnabled(true);
            button(CmdSave)->setEnabled(true);
            last = id;
        }
    });
    return ok;
}

bool FrmOpStkPhrm::CboCost_Validate() { return listValidate(CboCost, true); }
bool FrmOpStkPhrm::CboGdn_Validate() { return listValidate(CboGdn, false); }

// Asks for every grid row with a batch whether its stock may leave the godown that was shown, with
// a quantity of 0 standing for none left there. The first refusal gives the message and puts the
// focus back on the godown.
bool FrmOpStkPhrm::godownChangeAllowed(qint64 newGdnId)
{
    if (newGdnId == intShowGdnId)
        return true;
    const Context& c = ctx();
    for (int r = 1; r < Fg->rows(); ++r) {
        const long batch = long(cellNum(r, ColPrdEntId));
        if (batch <= 0)
            continue;
        if (!AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, c.gFinYrFrom, int(intShowGdnId), c.gLocId,
                          int(cellNum(r, ColUnitId)), long(cellNum(r, ColPrdId)), batch, QString(), 99, 0)) {
            ui::MsgBox(QStringLiteral("Can't Change. Some Transactions are using this entry."), ui::vbCritical);
            CboGdn->setFocus();
            return false;
        }
    }
    return true;
}

// ---- Show and paging ----

void FrmOpStkPhrm::ShowOpStk()
{
    // The test is on the ids in the tags, so a name that has not been found in the master counts
    // as missing.
    if (tagId(CboCost) == 0) {
        ui::MsgBox(QStringLiteral("Enter Cost Center."), ui::vbInformation, QStringLiteral("Message"));
        CboCost->setFocus();
        return;
    }
    if (tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Enter Godown."), ui::vbInformation, QStringLiteral("Message"));
        CboGdn->setFocus();
        return;
    }
    const Context& c = ctx();
    // Stock that is shown starts out locked; Edit takes the lock off.
    blnViewLock = true;
    removals.clear();
    // The ids are remembered apart from the boxes, because later pages must come from the same
    // stock even after the boxes change.
    intShowCostId = tagId(CboCost);
    intShowGdnId = tagId(CboGdn);
    // Pages take ids above this one, so 0 starts from the first stored row.
    m_lastPagedId = 0;
    m_pagesLeft = true;

    // The totals come from one query over the whole stock, since the grid holds just the first
    // page at this point. From then on UpdTot moves them by differences.
    const db::Recordset sums = year().query(
        QStringLiteral("Select Count(*), Sum(Qty), Sum(Qty * Rate + coalesce(TaxVal, 0)) from OpStk where NewId = ? "
                       "and OldId = ? and DocId = 99 and RefId = 1 and CostId = ? and GdnId = ? and LocId = ?"),
        {c.gNewId, c.gYearId, intShowCostId, intShowGdnId, c.gLocId});
    const qint64 count = sums.field(0, 0).toInt();
    PrgBar1->setMinimum(0);
    PrgBar1->setValue(0);
    // The maximum is at least 1: a QProgressBar with minimum and maximum both 0 turns into a busy
    // indicator.
    PrgBar1->setMaximum(count > 0 ? int(count) : 1);

    // The lines are emptied before the first page, which then starts in the blank row 1.
    Fg->resetLines();
    PopFlexNext();
    lblTotQty->setText(two(sums.field(0, 1).toDouble()));
    LblTotAmt->setText(two(sums.field(0, 2).toDouble()));
    // Show leaves Save and the cost centre as they were (after Edit:
    // Save on, the cost centre locked).
    const bool saveOn = button(CmdSave)->isEnabled();
    // Both states are read before setDocState, which may change them, and are put back afterwards.
    const bool costOn = CboCost->isEnabled();
    blnShow = true;
    setDocState(DocState::Shown);
    button(CmdEdit)->setEnabled(true);
    button(CmdSave)->setEnabled(saveOn);
    cmdExcel->setEnabled(false);
    CboCost->setEnabled(costOn);
}

// The next fifteen stored rows after the last one paged in, with their
// movement and batch, product code and name and unit: four queries a page.
void FrmOpStkPhrm::PopFlexNext()
{
    // Does nothing once the last page is in, and does not start again while a page is still being
    // filled.
    if (!m_pagesLeft || m_paging)
        return;
    m_paging = true;
    // Clears the flag on each way out, exceptions included. A flag left on would stop the paging
    // for good.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{m_paging};
    const Context& c = ctx();
    std::vector<StoredRow> page;
    std::vector<long> products, units;
    // Asks for one row more than a page. With fifteen to a page and 40 stored rows, the first call
    // gets sixteen, shows fifteen and knows that more follow. The inner select takes the lowest
    // PrdEntDetId, so a row with several movements still gives one line, and the left join keeps a
    // row that has none.
    year().forEach(
        QStringLiteral("Select o.OpStkId, o.PrdId, o.PrdExt1, o.PrdExt2, o.Qty, o.Qty1, o.UnitId, o.Rate, o.Rate1, "
                       "o.Rate2, o.Rate3, o.TaxType, o.TaxRate, o.TaxVal, o.GdnId, d.PrdEntDetId, d.PrdEntId "
                       "from OpStk o left join PrdEntDet d on d.PrdEntDetId = (Select e.PrdEntDetId from PrdEntDet e "
                       "where e.SpId = o.OpStkId and e.DocId = 99 and e.NewId = o.NewId and e.OldId = o.OldId and "
                       "e.GdnId = o.GdnId order by e.PrdEntDetId limit 1) "
                       "where o.NewId = ? and o.OldId = ? and o.DocId = 99 and o.RefId = 1 and o.CostId = ? and "
                       "o.GdnId = ? and o.LocId = ? and o.OpStkId > ? order by o.OpStkId limit ?"),
        {c.gNewId, c.gYearId, intShowCostId, intShowGdnId, c.gLocId, m_lastPagedId, kPage + 1},
        [&](const db::Recordset::Row& r, const std::vector<QString>&) {
            StoredRow s;
            s.opStkId = r[0].toInt();
            s.prdId = r[1].toInt();
            s.batch = r[2].toString();
            // The stored text is parsed and written again in the grid's date form, so expiries
            // stored in different forms look alike.
            s.expiry = ItemGrid::dateText(services::batches::parseExpiry(r[3].toString()));
            s.qty = r[4].toDouble();
            s.free = r[5].toDouble();
            s.unitId = int(r[6].toInt());
            s.rate = r[7].toDouble();
            s.rate1 = r[8].toDouble();
            s.rate2 = r[9].toDouble();
            s.mrp = r[10].toDouble();
            // The tax type is stored as text, and its leading number is the code.
            s.taxType = int(db::leadingNumber(r[11].toString()));
            s.taxRate = r[12].toDouble();
            s.taxVal = r[13].toDouble();
            s.gdnId = r[14].toInt();
            s.prdEntDetId = r[15].toInt();
            s.prdEntId = r[16].toInt();
            page.push_back(s);
            products.push_back(long(s.prdId));
            units.push_back(long(s.unitId));
            return true;
        });
    // The extra row proves that another page exists. It is dropped here and read again as the
    // first row of that page.
    m_pagesLeft = int(page.size()) > kPage;
    if (m_pagesLeft)
        page.pop_back();
    // An empty stock still needs a blank row for typing.
    if (page.empty()) {
        Fg->ensureEntryRow(ColPrdId);
        return;
    }
    // Names live in the master database, apart from the stock rows, so they cannot be joined in
    // the query above. The ids of the whole page go over as one list, which costs one query and
    // not one per row.
    std::map<qint64, std::pair<QString, QString>> names;
    mst().forEach(QStringLiteral("Select PrdId, upper(PrdCode), upper(PrdName) from PrdMst where PrdId in "
                                 "(Select value from json_each(?))"),
                  {services::idList(products)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                      names[r[0].toInt()] = {r[1].toString(), r[2].toString()};
                      return true;
                  });
    std::map<qint64, QString> unitNames;
    mst().forEach(QStringLiteral("Select UnitId, UnitSName from UnitMst where UnitId in (Select value from json_each(?))"),
                  {services::idList(units)}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                      unitNames[r[0].toInt()] = r[1].toString();
                      return true;
                  });
    // A page goes after the last row, into the empty entry row when the grid ends with one.
    const int last = Fg->rows() - 1;
    // After Show the grid has its heading and the blank row 1, so the first page starts at row 1.
    // If that page ends at row 15 with a product in it, the next one starts at row 16.
    int row = last >= 1 && Fg->textMatrix(last, ColPrdId).isEmpty() && cellNum(last, ColOpStkId) == 0 ? last
                                                                                                       : last + 1;
    for (StoredRow& s : page) {
        // A product not found in the master leaves code and name blank; the row is shown all the
        // same, with its stored figures.
        if (const auto it = names.find(s.prdId); it != names.end()) {
            s.code = it->second.first;
            s.name = it->second.second;
        }
        s.unit = unitNames[s.unitId];
        if (Fg->rows() <= row)
            Fg->setRows(row + 1);
        fillStoredRow(row, s);
        ++row;
        // Rows added since the count was taken must not push the bar past its maximum.
        if (PrgBar1->value() < PrgBar1->maximum())
            PrgBar1->setValue(PrgBar1->value() + 1);
    }
    // The next page continues after this id. Since it goes by id and not by a row count, deleting
    // grid rows does not make the paging skip stored ones.
    m_lastPagedId = page.back().opStkId;
    // The blank entry row comes after the last page; the pages before it leave the end of the grid
    // to the next one.
    if (!m_pagesLeft)
        Fg->ensureEntryRow(ColPrdId);
    button(CmdEdit)->setEnabled(blnViewLock);
}

// Builds the whole row as text and sets it in one call. The cells are filled by column number, so
// the list must first hold kCols entries.
void FrmOpStkPhrm::fillStoredRow(int row, const StoredRow& s)
{
    QStringList cells;
    for (int c = 0; c < kCols; ++c)
        cells << QString();
    cells[ColSr] = QString::number(row);
    cells[ColPrdCode] = s.code;
    cells[ColPrdName] = s.name;
    cells[ColBatchNo] = s.batch;
    cells[ColExpDate] = s.expiry;
    cells[ColQty] = two(s.qty);
    cells[ColFreeQty] = two(s.free);
    cells[ColUnit] = s.unit;
    cells[ColRate] = two(s.rate);
    cells[ColStkRate] = two(s.rate1);
    cells[ColRetRate] = two(s.rate2);
    cells[ColMRP] = two(s.mrp);
    cells[ColTaxType] = taxTypeName(s.taxType);
    cells[ColTaxRate] = two(s.taxRate);
    cells[ColTaxVal] = two(s.taxVal);
    // The same sum as in setValue and in the query of ShowOpStk: 10 pieces at 12.50 with 6.25 tax
    // make 131.25. If one of the three changes, the row values and the total drift apart.
    cells[ColValue] = two(s.qty * s.rate + s.taxVal);
    cells[ColPrdId] = QString::number(s.prdId);
    cells[ColUnitId] = QString::number(s.unitId);
    cells[ColOpStkId] = QString::number(s.opStkId);
    cells[ColPrdEntId] = QString::number(s.prdEntId);
    cells[ColTaxTypeId] = QString::number(s.taxType);
    cells[ColPrdEntDetId] = QString::number(s.prdEntDetId);
    Fg->setRowCells(row, cells);
}

// Ends because each page either raises the last paged id or reports that nothing is left. Errors
// are not caught here; they go to the caller.
void FrmOpStkPhrm::loadAllPages()
{
    while (blnShow && m_pagesLeft)
        PopFlexNext();
}

// ---- Commands ----

QDate FrmOpStkPhrm::savingDay() const { return ctx().gFinYrFrom; }

void FrmOpStkPhrm::onCommand(Command c)
{
    switch (c) {
    case CmdEdit:
        // With the lock off, keyGuard lets keys through. blnShow stays on, so the lines keep their
        // stored ids and are saved as changes to existing rows.
        blnViewLock = false;
        setDocState(DocState::Edit);
        // The cost centre is held while stored rows are edited. These button states come after
        // setDocState, which may set them differently.
        CboCost->setEnabled(false);
        button(CmdSave)->setEnabled(true);
        button(CmdEdit)->setEnabled(false);
        cmdExcel->setEnabled(false);
        Fg->setFocus();
        break;
    case CmdSave: SaveOpStk(); break;
    case CmdCancel: cancel(); break;
    case CmdPrint: {
        // The document number goes into the shared context before the print dialog opens.
        ctx().gDocId = 99;
        PrintRequest p;
        p.dialog = QStringLiteral("RptPhrmStock");
        p.caption = QStringLiteral("Opening Stock Report");
        openPrintDialog(this, p);
        break;
    }
    default: break;
    }
}

// The cell being typed is taken first; then the box the command leaves runs
// its check, as leaving it would (a godown typed and saved at once).
bool FrmOpStkPhrm::commitPendingEdit()
{
    // A cell that refuses its text stops the command, so that Save cannot run on a half-typed
    // value.
    if (!Fg->commitOpenEditor())
        return false;
    const QWidget* f = focusWidget();
    // With the focus in the grid or in one of its editors, the step above was the whole check.
    // Otherwise the box with the focus is validated.
    if (f && (f == Fg || Fg->isEditor(f)))
        return true;
    return ui::validateActive(this);
}

// Lines typed as a new entry, or a shown stock being edited, are work
// Cancel asks about; a shown stock still locked is not.
bool FrmOpStkPhrm::holdsTypedWork() const
{
    if (blnShow && blnViewLock)
        return false;
    // A name without a product id counts as well, since the user typed it even if it was not taken
    // yet.
    for (int r = 1; r < Fg->rows(); ++r)
        if (Fg->num(r, ColPrdId) > 0 || !Fg->textMatrix(r, ColPrdName).trimmed().isEmpty())
            return true;
    return false;
}

// Clears the window for a new entry and also serves as the last step of a successful save.
// ResetForm goes first, so that the flags no longer speak of stored stock when the lines are
// emptied.
void FrmOpStkPhrm::cancel()
{
    ResetForm();
    for (QComboBox* c : {CboCost, CboGdn}) {
        // For an editable box both are needed: index -1 takes the selection away, and the empty
        // text clears what was typed.
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        setTagId(c, 0);
        c->setEnabled(true);
    }
    Fg->resetLines();
    LblTotAmt->clear();
    lblTotQty->clear();
    setDocState(DocState::New);
    // Save stays off until a cost centre or godown has been checked; listValidate switches it on
    // again.
    setButtons(false, false);
    cmdExcel->setEnabled(true);
    CboCost->setFocus();
}

// Copies the header ids and the grid's rows into the entry to be saved. badRow is 0 when the rows
// are complete; otherwise it is the first row without a product and the entry is unfinished, so
// the caller must test it before using the result.
itemdocs::OpeningEntry FrmOpStkPhrm::gather(int& badRow) const
{
    const Context& c = ctx();
    itemdocs::OpeningEntry e;
    e.NewId = c.gNewId;
    e.OldId = c.gYearId;
    e.LocId = c.gLocId;
    e.GdnId = tagId(CboGdn);
    e.CostId = tagId(CboCost);
    e.UserId = c.gUserId;
    e.yearStart = c.gFinYrFrom;
    badRow = 0;
    const int last = Fg->rows() - 1;
    for (int r = 1; r <= last; ++r) {
        // The last row is the entry row when it holds no product.
        if (r == last && Fg->textMatrix(r, ColPrdId).trimmed().isEmpty())
            break;
        // Only the last row may be blank. With products in rows 1 and 3 and none in row 2, the
        // result is badRow 2.
        if (cellNum(r, ColPrdId) <= 0) {
            badRow = r;
            return e;
        }
        itemdocs::OpeningLine l;
        // The serial number is the grid row, not the text in the first column.
        l.SrNo = r;
        l.PrdId = qint64(cellNum(r, ColPrdId));
        l.PrdExt1 = Fg->textMatrix(r, ColBatchNo);
        l.PrdExt2 = Fg->textMatrix(r, ColExpDate);
        l.Qty = cellNum(r, ColQty);
        l.Qty1 = cellNum(r, ColFreeQty);
        l.UnitId = int(cellNum(r, ColUnitId));
        l.Rate = cellNum(r, ColRate);
        l.Rate1 = cellNum(r, ColStkRate);
        l.Rate2 = cellNum(r, ColRetRate);
        l.Rate3 = cellNum(r, ColMRP);
        l.TaxType = QString::number(int(cellNum(r, ColTaxTypeId)));
        l.TaxRate = cellNum(r, ColTaxRate);
        l.TaxVal = cellNum(r, ColTaxVal);
        // Stored references count only while the stock they came from is shown.
        if (blnShow) {
            l.OpStkId = qint64(cellNum(r, ColOpStkId));
            l.PrdEntDetId = qint64(cellNum(r, ColPrdEntDetId));
        }
        e.lines.push_back(l);
    }
    // Removals name stored rows, so they count under the same condition as the stored ids above.
    if (blnShow)
        e.removals = removals;
    return e;
}

// Checks the ids, completes the grid, gathers and writes. On each failure the window keeps its
// lines, so the user can correct something and save again; cancel empties it after full success
// only.
void FrmOpStkPhrm::SaveOpStk()
{
    if (tagId(CboGdn) == 0) {
        ui::MsgBox(QStringLiteral("Select Godown of the product."), ui::vbInformation, kValidationMsg);
        CboGdn->setFocus();
        return;
    }
    if (tagId(CboCost) == 0) {
        ui::MsgBox(QStringLiteral("Select cost enter."), ui::vbInformation, kValidationMsg);
        CboCost->setFocus();
        return;
    }
    itemdocs::OpeningSaveResult r;
    try {
        // Every stored line of the shown stock is in the grid before it is saved.
        loadAllPages();
        int badRow = 0;
        const itemdocs::OpeningEntry e = gather(badRow);
        if (badRow > 0) {
            ui::MsgBox(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationLower);
            // Puts the cursor where the product is missing, so typing can go on at once.
            Fg->setCurrentCell(badRow, ColPrdCode);
            Fg->setFocus();
            return;
        }
        r = itemdocs::ItemDocWriter(year(), mst()).saveOpening(e, itemdocs::openingStockProfile(), ctx().gCnSet.get());
    } catch (...) {
        trapped(QStringLiteral("(Saving): "));
        return;
    }
    if (!r.ok()) {
        ui::MsgBox(r.message, resultIcon(r), r.title);
        return;
    }
    // A step after the lines' commit failed: said, and the window keeps its
    // lines for the save to be run again.
    if (!r.afterCommit.message.isEmpty()) {
        ui::MsgBox(r.afterCommit.message, resultIcon(r.afterCommit), r.afterCommit.title);
        return;
    }
    ui::MsgBox(QStringLiteral("Records Saved."), ui::vbInformation);
    cancel();
}

// ---- Cells ----

double FrmOpStkPhrm::cellNum(int row, int col) const { return Fg->num(row, col); }

// Value = Qty × Rate + Tax Val, two decimals.
void FrmOpStkPhrm::setValue(int row)
{
    Fg->setTextMatrix(row, ColValue,
                      two(cellNum(row, ColQty) * cellNum(row, ColRate) + cellNum(row, ColTaxVal)));
}

// Moves the shown totals by a difference, because the grid may hold only some pages of the stock
// and a sum over its rows would be too small. With 120 shown and a line going from 50 to 65, the
// caller passes 15 and the label becomes 135.
void FrmOpStkPhrm::UpdTot(double qty, double amount, bool add)
{
    const double sign = add ? 1 : -1;
    lblTotQty->setText(two(db::leadingNumber(lblTotQty->text()) + sign * qty));
    LblTotAmt->setText(two(db::leadingNumber(LblTotAmt->text()) + sign * amount));
}

// Sums the grid itself, which is right only when the grid holds the complete entry, as after an
// import. The last row is left out as the entry row, so that row must exist before the call.
void FrmOpStkPhrm::CalcTotQty()
{
    double sum = 0;
    for (int r = 1; r <= Fg->rows() - 2; ++r)
        sum += cellNum(r, ColQty);
    lblTotQty->setText(two(sum));
}

void FrmOpStkPhrm::CalcTotAmt()
{
    double sum = 0;
    for (int r = 1; r <= Fg->rows() - 2; ++r)
        sum += cellNum(r, ColValue);
    LblTotAmt->setText(two(sum));
}

// Tells whether the row's batch may go down to this quantity in this unit. Callers pass 0 when the
// product is changed or deleted and the new quantity otherwise. A row without a batch has nothing
// that depends on it and is allowed.
bool FrmOpStkPhrm::guardAllows(int row, int unitId, double qty)
{
    const long batch = long(cellNum(row, ColPrdEntId));
    if (batch <= 0)
        return true;
    const Context& c = ctx();
    return AllowEditDel(c.gCnYear.get(), c.gNewId, c.gYearId, c.gFinYrFrom, int(tagId(CboGdn)), c.gLocId, unitId,
                        long(cellNum(row, ColPrdId)), batch, QString(), 99, qty);
}

// Decides whether a key may open or change a cell. The lock and the column kind are tested first
// and refuse silently; the later tests give a message. A quote is turned into 0, but the cell may
// still open.
bool FrmOpStkPhrm::keyGuard(int row, int col, int& key)
{
    if (blnViewLock && blnShow)
        return false;
    if (Fg->colKind(col) == ItemGrid::KindLocked)
        return false;
    if (key == '\'')
        key = 0;
    // From code to expiry these cells identify the batch, so the test uses a quantity of 0, as if
    // the entry were gone.
    if (col >= ColPrdCode && col <= ColExpDate && cellNum(row, ColPrdEntId) > 0 && !guardAllows(row, int(cellNum(row, ColUnitId)), 0)) {
        ui::MsgBox(QStringLiteral("Can't Delete/Change. Some Transactions are using this entry."), ui::vbCritical);
        Fg->setFocus();
        return false;
    }
    // Code and name are left out of this test, because they are where the product gets chosen.
    if (col >= ColBatchNo && cellNum(row, ColPrdId) <= 0) {
        ui::MsgBox(QStringLiteral("Please select the product first."), ui::vbInformation, kValidationLower);
        Fg->setFocus();
        return false;
    }
    return true;
}

void FrmOpStkPhrm::gridEnter(int, int col)
{
    // Read before the move, which changes the current column. After the last column the cursor
    // goes to the start of the next row.
    const bool last = Fg->IsLastCol(col);
    Fg->moveRight();
    if (last) {
        Fg->moveHome();
        Fg->moveDown();
    }
}

void FrmOpStkPhrm::openList(int row, int col, int key)
{
    // Backspace in an empty cell has nothing to remove, so no list opens.
    if (key == ui::KeyAsciiBack && Fg->textMatrix(row, col).isEmpty())
        return;
    // Marks the cell as open again, so that leaving the list runs its check; productEnter skips
    // that check for a finished cell.
    Fg->setCellDone(false);
    if (col == ColPrdName) {
        // The key becomes the start of the text, which narrows the list at once; without a text
        // the first names are offered.
        const auto seed = ui::seedFromKey(key, Fg->textMatrix(row, col), false);
        const QString text = seed ? seed->text : QString();
        cmbPrd->clear();
        cmbPrd->addItems(text.isEmpty() ? m_prdNames.top(mst()) : m_prdNames.typed(mst(), text));
        Fg->openListEditor(cmbPrd, key);
        cmbPrd->setEditText(text);
    } else if (col == ColUnit) {
        FillUnitCbo(qint64(cellNum(row, ColPrdId)));
        Fg->openListEditor(CboUnit1, key);
    } else if (col == ColTaxType) {
        Fg->openListEditor(cboTaxType, 0);
        // Looks the entry up by its code: 6 selects VATI, and both 0 and a code not in the table
        // select nothing.
        const int code = int(cellNum(row, ColTaxTypeId));
        cboTaxType->setCurrentIndex(code == 0 ? -1 : cboTaxType->findData(code));
        ui::dropDown(cboTaxType);
    }
}

void FrmOpStkPhrm::FillUnitCbo(qint64 prdId)
{
    step(QStringLiteral("Populating "), [&] {
        CboUnit1->clear();
        // Offers the product's own units, three at most, its first unit on top. Unused places hold
        // 0 and are filtered out. The id goes along as item data, which unitEnter reads back.
        const db::Recordset rs = mst().query(
            QStringLiteral("Select u.UnitId, u.UnitSName from PrdMst p join UnitMst u on u.UnitId in "
                           "(p.PrdUnit1Id, p.PrdUnit1Id2, p.PrdUnit1Id3) where p.PrdId = ? and u.UnitId <> 0 "
                           "order by case u.UnitId when p.PrdUnit1Id then 1 when p.PrdUnit1Id2 then 2 else 3 end"),
            {prdId});
        for (size_t i = 0; i < rs.size(); ++i)
            CboUnit1->addItem(rs.field(i, 1).toString(), rs.field(i, 0).toInt());
    });
}

// Takes a typed cell into the grid, then recomputes what depends on it. False keeps the editor
// open, for a refused quantity or code. An error during the step is shown, but the text counts as
// accepted.
bool FrmOpStkPhrm::commitText(int row, int col, const QString& text)
{
    bool accepted = true;
    const bool empty = text.isEmpty();
    const double v = db::leadingNumber(text);
    step(QStringLiteral("Validating "), [&] {
        // Taken before any cell changes, so that totals() can pass on the difference the edit
        // makes.
        const double oldQty = cellNum(row, ColQty), oldValue = cellNum(row, ColValue);
        auto totals = [&] {
            UpdTot(cellNum(row, ColQty) - oldQty, cellNum(row, ColValue) - oldValue, true);
        };
        // The tax follows from quantity, rate and percentage: 10 pieces at 20 with 5 percent give
        // 10 × 20 × 5 / 100 = 10.
        auto taxValue = [&](bool twoDecimals) {
            const double tv = cellNum(row, ColQty) * cellNum(row, ColRate) * cellNum(row, ColTaxRate) / 100;
            Fg->setTextMatrix(row, ColTaxVal, twoDecimals ? two(tv) : plain(tv));
        };
        switch (col) {
        case ColPrdCode: accepted = SetPrdByCode(text); return;
        case ColQty:
            // Tested before the cell is written, so a refused quantity leaves the line and the
            // totals as they were.
            if (cellNum(row, ColPrdEntId) > 0 && !guardAllows(row, int(cellNum(row, ColUnitId)), v)) {
                ui::MsgBox(QStringLiteral("New Quantity results in  negative stock."), ui::vbInformation,
                           QStringLiteral("Message"));
                accepted = false;
                return;
            }
            // The order from here matters: the tax needs the new quantity, the value needs the new
            // tax, and the totals need the new value. The cases below keep the same order.
            Fg->setTextMatrix(row, ColQty, plain(v));
            taxValue(false);
            setValue(row);
            totals();
            break;
        case ColRate:
            Fg->setTextMatrix(row, ColRate, two(v));
            taxValue(false);
            setValue(row);
            totals();
            break;
        case ColTaxRate:
            Fg->setTextMatrix(row, ColTaxRate, empty ? plain(0) : text);
            taxValue(true);
            setValue(row);
            totals();
            break;
        case ColTaxVal: {
            Fg->setTextMatrix(row, ColTaxVal, empty ? plain(0) : text);
            // A typed tax value works backwards to the percentage: 10 on a base of 10 × 20 = 200
            // gives 10 × 100 / 200 = 5. With a base of 0 there is no percentage, so a message
            // appears and the old one stays, while the value still takes in the tax.
            const double base = cellNum(row, ColQty) * cellNum(row, ColRate);
            if (base != 0)
                Fg->setTextMatrix(row, ColTaxRate, two(v * 100 / base));
            else
                ui::MsgBox(QStringLiteral("Validating 11 Division by zero"), ui::vbInformation, kInfoTitle);
            setValue(row);
            totals();
            break;
        }
        default:
            // In the remaining columns an empty text changes nothing, whereas an emptied quantity,
            // rate or tax cell counts as 0.
            if (empty)
                break;
            if (col == ColStkRate || col == ColRetRate || col == ColMRP)
                Fg->setTextMatrix(row, col, two(v));
            else
                Fg->setTextMatrix(row, col, text);
            break;
        }
    });
    if (!accepted)
        return false;
    // An empty Enter leaves the cell where it is.
    if (!empty)
        Fg->moveRight();
    return true;
}

// ---- Products ----

bool FrmOpStkPhrm::ChkDupPrd(qint64 prdId)
{
    const db::Recordset rs =
        ctx().gCnSys->query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {ctx().gNewId});
    // The seventh character of the company's options switches the check: "0" permits the same
    // product twice. Anything else, a missing or short text included, keeps the check on.
    const QString options = rs.empty() ? QString() : rs.field(0, 0).toString();
    if (options.mid(6, 1) == QStringLiteral("0"))
        return false;
    const int current = Fg->row();
    for (int r = 1; r < Fg->rows(); ++r) {
        // The current row is passed over, so choosing its own product again is no duplicate.
        if (r == current || Fg->textMatrix(r, ColPrdId).trimmed().isEmpty())
            continue;
        if (qint64(cellNum(r, ColPrdId)) == prdId) {
            ui::MsgBox(QStringLiteral("This product is already selected!"), ui::vbInformation, kValidationLower);
            return true;
        }
    }
    return false;
}

void FrmOpStkPhrm::productTyped()
{
    QLineEdit* e = cmbPrd->lineEdit();
    const QString text = e->text();
    // Kept, because rebuilding the list would move the caret to the end of the text.
    const int caret = e->cursorPosition();
    const QStringList names = m_prdNames.typed(mst(), text);
    cmbPrd->clear();
    cmbPrd->addItems(names);
    cmbPrd->setEditText(text);
    e->setCursorPosition(caret);
}

// Enter in the name list, or leaving it: the product of the name.
bool FrmOpStkPhrm::productEnter(bool leaving)
{
    // A hidden list has already been dealt with, so there is nothing to take.
    if (!cmbPrd->isVisible())
        return true;
    // Hiding the list after Enter also makes it lose the focus; this stops the product from being
    // taken a second time.
    if (leaving && Fg->cellDone())
        return true;
    const int row = Fg->row();
    const QString text = cmbPrd->currentText().trimmed();
    bool keepOpen = false;
    step(leaving ? QStringLiteral("Validating ") : QStringLiteral("Key Press "), [&] {
        if (text.isEmpty()) {
            clearProduct(row, leaving ? 1 : 0);
            return;
        }
        const db::Recordset rs = mst().query(
            QStringLiteral("Select PrdId, PrdSpec from PrdMst where NewId = ? and upper(trim(PrdName)) = upper(?)"),
            {ctx().gNewId, text});
        const qint64 id = rs.empty() ? 0 : rs.field(0, 0).toInt();
        if (id == 0) {
            ui::MsgBox(QStringLiteral("The following product not found in master.") + QStringLiteral("\r\n") + text,
                       ui::vbInformation, QStringLiteral("Informative message"));
            keepOpen = true;
            return;
        }
        // A product already in the grid leaves the row as it was, and the list closes below.
        if (ChkDupPrd(id))
            return;
        fillProduct(row, id, leaving ? 1 : 0);
        Fg->ensureEntryRow(ColPrdId);
    });
    // An unknown name keeps the list open with its text, so it can be corrected.
    if (keepOpen) {
        cmbPrd->setFocus();
        return false;
    }
    // Set before the list is hidden, since hiding moves the focus and can bring on the leaving
    // check.
    Fg->setCellDone(true);
    cmbPrd->hide();
    Fg->setFocus();
    // Enter moves on to the next cell only if the row now holds a product; leaving the list does
    // not move the cursor.
    if (!leaving && !text.isEmpty() && !Fg->textMatrix(row, ColPrdId).isEmpty())
        Fg->moveRight();
    return true;
}

// Finds the product by its code, ignoring case and outer blanks. False, for an unknown code or a
// repeated product, leaves the cell open, and the row is not changed. An empty code clears the
// row's product and is accepted.
bool FrmOpStkPhrm::SetPrdByCode(const QString& text)
{
    const int row = Fg->row();
    if (text.trimmed().isEmpty()) {
        clearProduct(row, 2);
        return true;
    }
    const db::Recordset rs = mst().query(
        QStringLiteral("Select PrdId, PrdSpec from PrdMst where NewId = ? and upper(trim(PrdCode)) = upper(trim(?))"),
        {ctx().gNewId, text});
    const qint64 id = rs.empty() ? 0 : rs.field(0, 0).toInt();
    if (id < 1) {
        ui::MsgBox(QStringLiteral("There is no product with this code!"), ui::vbInformation, kValidationLower);
        return false;
    }
    if (ChkDupPrd(id))
        return false;
    Fg->setTextMatrix(row, ColPrdCode, text);
    fillProduct(row, id, 2);
    Fg->ensureEntryRow(ColPrdId);
    return true;
}

// What a chosen product puts into its row: path 0 Enter in the name list,
// 1 leaving it, 2 the code. The totals move by the row's change.
void FrmOpStkPhrm::fillProduct(int row, qint64 prdId, int path)
{
    const Context& c = ctx();
    const db::Recordset p = mst().query(
        QStringLiteral("Select upper(p.PrdName), upper(p.PrdCode), p.PrdUnit1Id, u.UnitSName from PrdMst p left join "
                       "UnitMst u on u.UnitId = p.PrdUnit1Id where p.PrdId = ?"),
        {prdId});
    // A product that is no longer there leaves the row untouched, as the old figures have not been
    // overwritten yet.
    if (p.empty())
        return;
    // The row may already hold another product, so its old share must come off the totals: a line
    // of 2 worth 50 replaced by 1 worth 40 moves them by -1 and -10.
    const double oldQty = cellNum(row, ColQty), oldValue = cellNum(row, ColValue);
    const int unit = int(p.field(0, 2).toInt());
    // A code brings the name from the master; the name list keeps the text as it stands in the
    // box.
    Fg->setTextMatrix(row, ColPrdName, path == 2 ? p.field(0, 0).toString() : cmbPrd->currentText());
    Fg->setTextMatrix(row, ColPrdId, QString::number(prdId));
    if (path != 2)
        Fg->setTextMatrix(row, ColPrdCode, p.field(0, 1).toString());
    Fg->setTextMatrix(row, ColUnitId, QString::number(unit));
    Fg->setTextMatrix(row, ColUnit, p.field(0, 3).toString());
    // The rate asked for is today's, for the product's first unit and the chosen godown.
    const double rate = GetPrdRate(c.gCnMst.get(), QDate::currentDate(), long(prdId), unit, 0, int(tagId(CboGdn)), 1,
                                   c.gNewId, 0);
    Fg->setTextMatrix(row, ColRate, two(rate));
    // Choosing by name sets the other three prices to 0; choosing by code keeps what the row
    // holds.
    if (path != 2)
        for (int col : {ColStkRate, ColRetRate, ColMRP})
            Fg->setTextMatrix(row, col, two(0));
    // A newly chosen product starts with a quantity of 1, so value and totals count it at once.
    Fg->setTextMatrix(row, ColQty, QStringLiteral("1"));
    if (path == 2)
        Fg->setTextMatrix(row, ColTaxVal, two(cellNum(row, ColQty) * cellNum(row, ColRate) * cellNum(row, ColTaxRate) / 100));
    setValue(row);
    UpdTot(cellNum(row, ColQty) - oldQty, cellNum(row, ColValue) - oldValue, true);
}

// Clearing a row's product: path 0 Enter on an empty name (cells only), 1
// leaving an empty name and 2 an empty code (recorded for the save, taken
// off the totals, and off the grid while a stored stock is shown).
void FrmOpStkPhrm::clearProduct(int row, int path)
{
    Fg->setTextMatrix(row, ColPrdId, QString());
    Fg->setTextMatrix(row, ColPrdName, QString());
    if (path != 1)
        Fg->setTextMatrix(row, ColPrdCode, QString());
    // Enter on an empty name stops here: no removal is noted and the totals stay.
    if (path == 0)
        return;
    // The ids are read while the row still exists. For a line that was never stored they hold no
    // stored row, and gather passes removals on only while stored stock is shown.
    removals.push_back({qint64(cellNum(row, ColOpStkId)), qint64(cellNum(row, ColPrdEntDetId))});
    UpdTot(cellNum(row, ColQty), cellNum(row, ColValue), false);
    // The last row stays, because it is the one for new entries. After a deletion the next page,
    // if there is one, is fetched to fill the grid up.
    if (blnShow && row != Fg->rows() - 1) {
        DelFgRow(row);
        PopFlexNext();
    }
}

void FrmOpStkPhrm::DelFgRow(int row) { Fg->RemoveGridRow(row, Fg->rows() - 2, Fg->cols() - 1); }

void FrmOpStkPhrm::deleteKey()
{
    if (blnViewLock && blnShow)
        return;
    const int row = Fg->row(), col = Fg->col();
    // Delete removes a line only from its code or name cell; in other columns the key has no
    // effect here.
    if ((col != ColPrdCode && col != ColPrdName) || cellNum(row, ColPrdId) <= 0)
        return;
    // The test with quantity 0 asks whether later transactions could do without this stock
    // entirely.
    if (cellNum(row, ColPrdEntId) > 0 && !guardAllows(row, int(cellNum(row, ColUnitId)), 0)) {
        ui::MsgBox(QStringLiteral("Can't Delete. Some Transactions are using this entry."), ui::vbCritical);
        Fg->setFocus();
        return;
    }
    // No is the default button, so an Enter pressed too soon deletes nothing.
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"), ui::vbYesNo + ui::vbQuestion + ui::vbDefaultButton2)
        != ui::vbYes) {
        Fg->setFocus();
        return;
    }
    // Ids and figures are taken before DelFgRow, after which the row number belongs to the
    // following line.
    removals.push_back({qint64(cellNum(row, ColOpStkId)), qint64(cellNum(row, ColPrdEntDetId))});
    UpdTot(cellNum(row, ColQty), cellNum(row, ColValue), false);
    DelFgRow(row);
    if (blnShow)
        PopFlexNext();
    Fg->setFocus();
}

bool FrmOpStkPhrm::unitEnter()
{
    const int row = Fg->row();
    const QString text = CboUnit1->currentText().trimmed();
    // Set at the start, so that closing the list does not run the check again; the two refusals
    // below take it back, because the list then stays open.
    Fg->setCellDone(true);
    if (text.isEmpty()) {
        Fg->setTextMatrix(row, ColUnitId, QString());
        Fg->setTextMatrix(row, ColUnit, QString());
        CboUnit1->hide();
        Fg->setFocus();
        return true;
    }
    // The text may be typed, so it is compared with the product's own units without regard to case
    // or outer blanks.
    int found = -1;
    for (int i = 0; i < CboUnit1->count(); ++i)
        if (CboUnit1->itemText(i).trimmed().toUpper() == text.toUpper())
            found = i;
    if (found < 0) {
        Fg->setCellDone(false);
        ui::MsgBox(QStringLiteral("The following Unit not found in master.") + QStringLiteral("\r\n") + text,
                   ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    const int unit = CboUnit1->itemData(found).toInt();
    // The same figure in another unit is a different amount of stock, so a new unit has to pass
    // the check as a new quantity would.
    if (cellNum(row, ColPrdEntId) > 0 && !guardAllows(row, unit, cellNum(row, ColQty))) {
        Fg->setCellDone(false);
        ui::MsgBox(QStringLiteral("New Quantity results in negative stock."), ui::vbInformation, QStringLiteral("Message"));
        return false;
    }
    const double oldValue = cellNum(row, ColValue);
    Fg->setTextMatrix(row, ColUnit, CboUnit1->itemText(found));
    Fg->setTextMatrix(row, ColUnitId, QString::number(unit));
    const Context& c = ctx();
    // The price depends on the unit, so the rate is looked up again and replaces one typed by
    // hand.
    Fg->setTextMatrix(row, ColRate, two(GetPrdRate(c.gCnMst.get(), QDate::currentDate(), long(cellNum(row, ColPrdId)),
                                                   unit, 0, int(tagId(CboGdn)), 1, c.gNewId, 0)));
    setValue(row);
    // The quantity figure has not changed, so just the amount moves.
    UpdTot(0, cellNum(row, ColValue) - oldValue, true);
    CboUnit1->hide();
    Fg->setFocus();
    Fg->moveRight();
    return true;
}

// Takes the chosen tax type into the row, its text for the eye and its code for the save. The
// percentage is left as it is and the tax is computed from it anew. A blank choice clears both
// cells and is accepted.
bool FrmOpStkPhrm::taxTypeEnter()
{
    const int row = Fg->row(), col = Fg->col();
    Fg->setCellDone(true);
    if (cboTaxType->currentText().trimmed().isEmpty()) {
        Fg->setTextMatrix(row, ColTaxTypeId, QString());
        Fg->setTextMatrix(row, ColTaxType, QString());
        cboTaxType->hide();
        Fg->setFocus();
        return true;
    }
    // A text that matches no entry is refused, as it has no code to store.
    if (cboTaxType->currentIndex() < 0)
        return false;
    const double oldValue = cellNum(row, ColValue);
    Fg->setTextMatrix(row, ColTaxType, cboTaxType->currentText());
    Fg->setTextMatrix(row, ColTaxTypeId, QString::number(cboTaxType->currentData().toInt()));
    Fg->setTextMatrix(row, ColTaxVal,
                      plain(cellNum(row, ColQty) * cellNum(row, ColRate) * cellNum(row, ColTaxRate) / 100));
    setValue(row);
    UpdTot(0, cellNum(row, ColValue) - oldValue, true);
    cboTaxType->hide();
    Fg->setFocus();
    if (!Fg->IsLastCol(col))
        Fg->moveRight();
    return true;
}

// ---- Search ----

bool FrmOpStkPhrm::FindPrdRow(int first, int last)
{
    // The search starts at row 1 at the earliest, below the heading. The model's rows do not count
    // the heading, hence r - 1 for scrolling.
    for (int r = std::max(first, 1); r <= last && r < Fg->rows(); ++r)
        if (qint64(cellNum(r, ColPrdId)) == m_srchPrdId && !Fg->textMatrix(r, ColPrdId).isEmpty()) {
            Fg->setFocus();
            Fg->setRow(r);
            Fg->scrollTo(Fg->model()->index(r - 1, 0));
            return true;
        }
    return false;
}

// Looks below the cursor first, then in pages not yet loaded, then from the top down to the
// cursor. From row 4 of 15 it tries rows 5 to 15, each new page, and rows 1 to 4, so repeating the
// search goes from one hit to the next and round again.
void FrmOpStkPhrm::search()
{
    PrgBar1->show();
    const int start = Fg->row();
    int last = Fg->rows() - 1;
    if (m_srchPrdId > 0) {
        bool found = FindPrdRow(start + 1, last);
        while (!found && blnShow && m_pagesLeft) {
            PopFlexNext();
            // Starts at the old last row and not after it, because a page may begin in that row
            // when it was blank. The new last row is then kept for the next round.
            found = FindPrdRow(last, Fg->rows() - 1);
            last = Fg->rows() - 1;
        }
        if (!found)
            FindPrdRow(1, start);
    }
    PrgBar1->hide();
}

// ---- Workbook ----

void FrmOpStkPhrm::importWorkbook()
{
    try {
        // Both numbers must be whole and above 0. An empty box fails the conversion and ends in
        // the same message.
        const QString fromText = TxtFrom->text().trimmed(), toText = TxtTo->text().trimmed();
        bool okFrom = false, okTo = false;
        const long from = fromText.toLong(&okFrom), to = toText.toLong(&okTo);
        if (!okFrom || !okTo || from <= 0 || to <= 0) {
            ui::MsgBox(QStringLiteral("Please provide From recod to To record"), ui::vbInformation, kInfoTitle);
            TxtFrom->setFocus();
            return;
        }
        const Context& c = ctx();
        openingstock::ImportScope scope{c.gNewId, c.gYearId, c.gLocId, c.gUserId};
        const openingstock::ImportResult r = openingstock::importWorkbook(
            openingstock::workbookPath(c.gAppPath), int(from), int(to), scope, *c.gCnMst, *c.gCnYear, c.gCnSys.get());
        // The message comes first and does not end the import by itself; rows may have come along
        // with it.
        if (!r.message.isEmpty())
            ui::MsgBox(r.message, r.icon, r.title);
        if (r.rows.empty() && !r.imported) {
            // An import that ends with its message leaves the grid as a new
            // entry, its cost centre fixed and Edit unavailable.
            blnShow = false;
            button(CmdEdit)->setEnabled(false);
            CboCost->setEnabled(false);
            CalcTotQty();
            CalcTotAmt();
            return;
        }
        Fg->resetLines();
        int g = 1;
        for (const openingstock::ImportedRow& x : r.rows) {
            // The cells are filled by column number, so the list gets its full length first. What
            // is not set below, such as the free quantity and the stored row id, stays empty.
            QStringList cells;
            for (int col = 0; col < kCols; ++col)
                cells << QString();
            cells[ColSr] = QString::number(g);
            cells[ColBatchNo] = x.batchNo;
            cells[ColExpDate] = x.expiry;
            cells[ColQty] = two(x.qty);
            cells[ColRate] = two(x.rate);
            cells[ColStkRate] = two(x.rate1);
            cells[ColRetRate] = two(x.rate2);
            cells[ColMRP] = two(x.mrp);
            cells[ColUnit] = x.unitName;
            cells[ColUnitId] = QString::number(x.unitId);
            cells[ColPrdId] = QString::number(x.prdId);
            // With the batch id in place, the checks on changing and deleting apply to imported
            // rows too.
            cells[ColPrdEntId] = QString::number(x.batchId);
            cells[ColPrdEntDetId] = QStringLiteral("0");
            cells[ColPrdCode] = x.code;
            cells[ColPrdName] = x.name;
            // Without a tax code both the text and the code stay blank, so no type is shown that
            // has no code behind it.
            cells[ColTaxType] = x.taxCode > 0 ? x.taxText : QString();
            cells[ColTaxTypeId] = x.taxCode > 0 ? QString::number(x.taxCode) : QString();
            cells[ColTaxRate] = two(x.taxRate);
            cells[ColTaxVal] = two(x.taxVal);
            cells[ColValue] = two(x.qty * x.rate + x.taxVal);
            if (Fg->rows() <= g)
                Fg->setRows(g + 1);
            Fg->setRowCells(g, cells);
            ++g;
        }
        // Must come before the totals, which leave out the last row; without the entry row the
        // last imported line would not be counted.
        Fg->ensureEntryRow(ColPrdId);
        // The rows count as a new entry: gather sends no stored ids for them, and they can be
        // edited without Edit.
        blnShow = false;
        setDocState(DocState::New);
        // The buttons are set after setDocState, so that these states are the ones that hold.
        button(CmdEdit)->setEnabled(false);
        button(CmdSave)->setEnabled(true);
        CboCost->setEnabled(false);
        CalcTotQty();
        CalcTotAmt();
    } catch (...) {
        // Has its own catch, as it puts its own label and spacing into the message. Rows already
        // in the grid at the time of the error stay there.
        const ErrInfo e = services::describeCurrentError();
        ui::MsgBox(QStringLiteral("Excel Import ") + QString::number(e.number) + QStringLiteral("  ") + e.description,
                   ui::vbInformation, kInfoTitle);
    }
}

} // namespace vv::entries
