/*
 * Runs counter sales for one day: lines of several customers share a grid and are staged in the
 * working database until a customer's bill is finalised and saved. Start fixes the day and loads
 * its customers and staged lines. Grid hooks check keys, commit cells and refresh totals, and the
 * row check stages a line. Finalising loads one customer's lines and sets blnFinalise, which Save
 * and Save & Print require; after these or Cancel the day is loaded again. The cells, hidden ones
 * included, hold the line data, and CounterLine copies are read from and written back to them.
 */
#include "entries/counter/FrmSalCounter.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "common/masterlists.h"
#include "common/printsettings.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/common/opendialog.h"
#include "entries/counter/FrmScrollSet.h"
#include "entries/counter/counterprint.h"
#include "entries/counter/countersave.h"
#include "entries/counter/counterstage.h"
#include "entries/counter/frmSalCntBalQty.h"
#include "masters/patients/FrmPatInfo.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/place.h"
#include "platform/ui/validate.h"
#include "services/rates/rates.h"
#include "services/servicecommon.h"
#include "services/units/units.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace vv::entries::counter {

namespace {

// The name serves as the object name, as the name the window is registered under and, in capitals,
// as the FormDef key that load reads Ext1 by, so a change here reaches all three.
const QString kFormName = QStringLiteral("FrmSalCounter");
const QString kMessageTitle = QStringLiteral("Message");
const QString kValidation = QStringLiteral("Validation message");
const QString kValidationCaption = QStringLiteral("Validation Message");

// Editor kinds of columns 1 to 16; 17 to 27 take none.
constexpr int kKinds[17] = {-1, 1, 0, 2, 0, 4, 2, 1, 1, 1, 1, 1, 1, 2, 1, 1, -1};
// These columns get width 0 in load but still carry data. The product id, the tax code, the
// customer's id and the staged record's id are read back from these cells by the key guard, the
// lists, the staging and the save, so hiding a column must not mean leaving it empty.
constexpr int kHiddenCols[] = {colSr, colPrdId, colAvlQty, colUnitId, colNoCtrl, colBasRate, colPrdEntId, colTaxCode,
                               colBasMRP, colSalCntId, colSalCntDetId};

// The pieces between the bars are the captions in column order, 28 of them, from "Sr." as column 0
// to the last blank one as column 27. A column added or moved needs its piece at the same place
// here, and its entry in kKinds when it falls below column 17.
QString gridFormat()
{
    const QString batchCap = ItemGrid::batchCaption();
    const QString expiryCap = ItemGrid::expiryCaption();
    return QStringLiteral("Sr.|CustNo|Prod.Code|Product Name                                          |") + batchCap
           + QStringLiteral("     |") + expiryCap + QStringLiteral("         ")
           + QStringLiteral("|Unit       |>Qty       |>Free Qty  |>Rate        |>Amount        |>Disc Rate|>Disc value "
                            "|>TaxType  |>STax Rate|>STax value |>Tot Amount     ")
           + QStringLiteral("|   |   |   |   |   |   |>MRP          |   |   |   |   ");
}

// ChargeFooter takes a fixed number of pairs, so a fifth one is given although the counter does
// not use it; build hides the boxes of index 4.
std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> counterCharges()
{
    const QString gross = QStringLiteral("LblGross");
    return {{{QStringLiteral("TxtDiscRate"), QStringLiteral("TxtDiscVal"), QStringLiteral(" Discount "), gross},
             {QStringLiteral("TxtSTaxRate"), QStringLiteral("TxtSTaxVal"), QStringLiteral("Tax"), gross},
             {QStringLiteral("TxtAORate"), QStringLiteral("TxtAOVal"), QStringLiteral("Add Other"), gross},
             {QStringLiteral("TxtLORate"), QStringLiteral("TxtLOVal"), QStringLiteral("Less Other"), gross},
             {QStringLiteral("TxtFGRate"), QStringLiteral("TxtFGVal"), QString(), gross}}};
}

// Puts the caption at the given column and the value label at the next one, so callers step by
// two: columns 0, 2, 4 and 6 for the four patient figures. The returned label is the empty value
// label, not the caption.
QLabel* captioned(QGridLayout* g, int row, int col, const QString& caption, const char* name, QWidget* parent)
{
    g->addWidget(new QLabel(caption, parent), row, col);
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setMinimumWidth(ui::twipsToPixels(1200));
    g->addWidget(l, row, col + 1);
    return l;
}

struct Product {
    bool found = false;
    CntProduct p;
};

// Looks a product up by one column, ignoring case and outer blanks on both sides; when several
// match, the lowest PrdId wins. The column name is joined into the SQL as it stands, so it must be
// a PrdMst column written in code, as PrdCode and PrdName are here, while the text is bound. A
// failed query is thrown to the caller, not reported as "not found".
Product productWhere(const QString& column, const QString& text)
{
    const Context& c = ctx();
    const db::Recordset rs = c.gCnMst->query(
        QStringLiteral("Select p.PrdId, p.PrdCode, p.PrdName, p.PrdUnit1Id, p.PrdNoCtrl, u.UnitSName from PrdMst p "
                       "left join UnitMst u on u.UnitId = p.PrdUnit1Id where p.NewId = ? and upper(trim(p.")
            + column + QStringLiteral(")) = upper(trim(?)) order by p.PrdId limit 1"),
        {c.gNewId, text});
    Product out;
    if (rs.empty() || rs.field(0, 0).toInt() < 1)
        return out;
    out.found = true;
    out.p.prdId = long(rs.field(0, 0).toInt());
    out.p.code = rs.field(0, 1).toString();
    out.p.name = rs.field(0, 2).toString();
    out.p.firstUnit = int(rs.field(0, 3).toInt());
    out.p.noCtrl = rs.field(0, 4).isNull() ? QString() : rs.field(0, 4).toString().trimmed();
    out.p.unitShortName = rs.field(0, 5).isNull() ? QString() : rs.field(0, 5).toString();
    return out;
}

} // namespace

// The order matters: wireGrid attaches handlers to the grid and lists that build creates, and load
// then sizes the grid, fills the lists and puts the window in its idle state.
FrmSalCounter::FrmSalCounter(QWidget* parent) : ItemDocWindow(parent)
{
    setObjectName(kFormName);
    setWindowTitle(QStringLiteral("Counter Sales"));
    resize(ui::twipsToPixels(11940), ui::twipsToPixels(7170));
    ui::placeInWorkArea(this, 0, 0);
    build();
    wireGrid();
    load();
}

FrmSalCounter::~FrmSalCounter() = default;

void FrmSalCounter::build()
{
    setNumberRowShown(false);
    // The common document window brings commands that have no use at the counter; what stays is
    // Save, Save & Print, Cancel and Close, renamed below to this form's own captions and object
    // names.
    for (Command c : {CmdNew, CmdEdit, CmdDelete, CmdPrint, CmdSearch}) {
        setCommandOffered(c, false);
        button(c)->hide();
    }
    button(CmdSave)->setText(QStringLiteral("&Save"));
    button(CmdSave)->setObjectName(QStringLiteral("CmdSave"));
    button(CmdSavePrint)->setText(QStringLiteral("Save && &Print"));
    button(CmdSavePrint)->setObjectName(QStringLiteral("CmdPrint"));
    button(CmdCancel)->setText(QStringLiteral("&Cancel"));
    button(CmdCancel)->setObjectName(QStringLiteral("CmdCancel"));
    button(CmdClose)->setText(QStringLiteral("C&lose"));
    button(CmdClose)->setObjectName(QStringLiteral("CmdClose"));

    auto* top = new QHBoxLayout;
    DTPDate = new ui::DatePicker(this);
    DTPDate->setObjectName(QStringLiteral("DTPDate"));
    CmdStart = new QPushButton(QStringLiteral("&Start"), this);
    CmdStart->setObjectName(QStringLiteral("CmdStart"));
    top->addWidget(new QLabel(QStringLiteral("Date"), this));
    top->addWidget(DTPDate);
    top->addWidget(CmdStart);
    LblHlp = new QLabel(QStringLiteral("Press 'F3' to add new Customer"), this);
    LblHlp->setObjectName(QStringLiteral("LblHlp"));
    top->addSpacing(ui::twipsToPixels(300));
    top->addWidget(LblHlp);
    top->addStretch(1);
    top->addWidget(new QLabel(QStringLiteral("Customer No."), this));
    TxtCustNo = new QLineEdit(this);
    TxtCustNo->setObjectName(QStringLiteral("TxtCustNo"));
    TxtCustNo->setMaximumWidth(ui::twipsToPixels(900));
    top->addWidget(TxtCustNo);
    CmdFinBil = new QPushButton(QStringLiteral("&Finalise Bill"), this);
    CmdFinBil->setObjectName(QStringLiteral("CmdFinBil"));
    top->addWidget(CmdFinBil);
    body()->addLayout(top);

    auto* middle = new QHBoxLayout;
    LVWCust = new ui::ReportList(this);
    LVWCust->setObjectName(QStringLiteral("LVWCust"));
    middle->addWidget(LVWCust);
    FG = new ItemGrid(this);
    FG->setObjectName(QStringLiteral("FG"));
    middle->addWidget(FG, 1);
    body()->addLayout(middle, 1);

    // The three lists are children of the grid, so that they can be laid over its cells. The
    // product and unit lists accept typed text that is looked up afterwards, and NoInsert keeps a
    // typed name from becoming a new item; the tax list only offers its fixed choices.
    cmbPrd = new QComboBox(FG);
    cmbPrd->setObjectName(QStringLiteral("cmbPrd"));
    CboUnit1 = new QComboBox(FG);
    CboUnit1->setObjectName(QStringLiteral("CboUnit1"));
    cboTaxType = new QComboBox(FG);
    cboTaxType->setObjectName(QStringLiteral("cboTaxType"));
    for (QComboBox* list : {cmbPrd, CboUnit1}) {
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
    }
    for (QComboBox* list : {cmbPrd, CboUnit1, cboTaxType}) {
        list->hide();
        ui::setTag(list, ui::NoEnterTag);
    }

    auto* patient = new QGridLayout;
    LblPatName = captioned(patient, 0, 0, QStringLiteral("Patient :"), "LblPatName", this);
    LblDrName = captioned(patient, 0, 2, QStringLiteral("Doctor Name :"), "LblDrName", this);
    LblPreBillAmt = captioned(patient, 0, 4, QStringLiteral("Previous Bill Amount :"), "LblPreBillAmt", this);
    LblToDayAmt = captioned(patient, 0, 6, QStringLiteral("Todays Total Amount :"), "LblToDayAmt", this);
    body()->addLayout(patient);

    footer = new ChargeFooter(counterCharges(),
                              {{QStringLiteral("LblGross"), QStringLiteral("Gross")},
                               {QStringLiteral("LblNet"), QStringLiteral("Current Net :")}},
                              this);
    footer->setObjectName(QStringLiteral("footer"));
    // The counter has four charges.
    footer->rateBox(4)->hide();
    footer->valueBox(4)->hide();
    footer->captionLabel(4)->hide();
    CboTax = new QComboBox(this);
    CboTax->setObjectName(QStringLiteral("CboTax"));
    ui::setDropDownOnFocus(CboTax);
    // columnCount() is one past the last column in use, so the tax list lands to the right of the
    // charge boxes.
    footer->grid()->addWidget(CboTax, 1, footer->grid()->columnCount());
    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("Narration"), this));
    txtRmk = new QLineEdit(this);
    txtRmk->setObjectName(QStringLiteral("txtRmk"));
    notes->addWidget(txtRmk, 1);
    body()->addWidget(footer);
    body()->addLayout(notes);

    auto* stripRow = new QHBoxLayout;
    lblExpiring = new QLabel(this);
    lblExpiring->setObjectName(QStringLiteral("lblExpiring"));
    lblExpiring->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the window filters the label's events, and eventFilter
    // turns a mouse release on it into lblExpiring_Click.
    lblExpiring->installEventFilter(this);
    picExpiring = new QLabel(this);
    picExpiring->setObjectName(QStringLiteral("picExpiring"));
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::TypeWriter);
    picExpiring->setFont(courier);
    picExpiring->setFrameShape(QFrame::Box);
    stripRow->addWidget(lblExpiring);
    stripRow->addWidget(picExpiring, 1);
    body()->addLayout(stripRow);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, [this] { picExpiring->setText(strip.tick()); });

    registerInputs({});
    dropQuotesIn({txtRmk, TxtCustNo});

    connect(CmdStart, &QPushButton::clicked, this, [this] { CmdStart_Click(); });
    connect(CmdFinBil, &QPushButton::clicked, this, [this] { CmdFinBil_Click(); });
    // A date outside the financial year is fitted into it rather than refused, hence the constant
    // true. Start and the save fit the date again, so neither depends on this check having run.
    ui::onValidate(DTPDate, [this] {
        const Context& c = ctx();
        DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
        return true;
    });
    ui::onFocus(TxtCustNo, [this] { TxtCustNo->selectAll(); });
    ui::setNumberBox(TxtCustNo, ui::wholeNumber(QStringLiteral("Customer No.")));
    footer->recalc = [this] { CalCntTotals(); };
    // The bill boxes take "." to "9" only.
    footer->dropKey = [](int, int k) { return k >= ui::KeyAsciiSpace && !ui::isFigureKey(k); };
}

// Connects the grid's hooks to this form. The hooks split the work: keyGuard decides whether a key
// may start an edit, openList shows the list of a list column, commitText takes typed text, and
// rowCheck stages the line. The lists commit through their own Enter and leave handlers instead of
// commitText.
void FrmSalCounter::wireGrid()
{
    FG->setColumnNames(cntColumnNames());
    FG->addEditor(cmbPrd, [this] { return productListEnter(); });
    FG->addEditor(CboUnit1, [this] { return unitListEnter(); });
    FG->addEditor(cboTaxType, [this] { return taxListEnter(); });
    // On the total, the last column shown, Enter goes back to the customer number instead of
    // moving right into the columns behind it.
    FG->onEnter = [this](int, int col) {
        if (col == colTotAmt)
            FG->setCol(colCustNo);
        else
            FG->moveRight();
    };
    FG->keyGuard = [this](int row, int col, int& key) { return gridKeyGuard(row, col, key); };
    FG->openList = [this](int row, int col, int key) { gridOpenList(row, col, key); };
    FG->commitText = [this](int row, int col, const QString& text) { return gridCommitText(row, col, text); };
    // The row check is also what stages the line: ChkSaveCntItem writes the row to the working
    // database and returns false when the row is refused or the write fails.
    FG->rowCheck = [this](int row) { return ChkSaveCntItem(row); };
    // A focus that moves to one of the window's command buttons keeps the open editor, so the
    // leave handlers of the lists do not close it; for any other widget, or none, the answer is
    // false.
    FG->keepEditorFor = [this](const QWidget* w) {
        for (int c = 0; c < kCommands; ++c)
            if (w && w == button(Command(c)))
                return true;
        return false;
    };
    // Delete works on a whole line, and only from the product code or name cell of a row that
    // holds a product. The second button, No, is the default, so an Enter pressed by habit deletes
    // nothing.
    connect(FG, &ui::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete || !FG->acceptsKeys())
            return;
        const int row = FG->row(), col = FG->col();
        if ((col != colPrdCode && col != colPrdName) || FG->num(row, colPrdId) <= 0)
            return;
        if (ui::MsgBox(QStringLiteral("Are you sure to delete the product?"),
                       ui::vbYesNo + ui::vbDefaultButton2 + ui::vbQuestion)
            == ui::vbYes)
            DelCntItem(row);
        FG->setFocus();
    });
    // Another cell entered: no list stays over the cell it was opened on.
    connect(FG, &ui::FlexGrid::enterCell, this, [this] {
        CboUnit1->hide();
        cmbPrd->hide();
        cboTaxType->hide();
    });
    for (QComboBox* list : {cmbPrd, CboUnit1, cboTaxType}) {
        ui::onKeyPress(list, [this, list](int& k) {
            if (k == '\'') {
                k = 0;
            } else if (k == ui::KeyAsciiEnter) {
                k = 0;
                // Set before the list's handler runs, because hiding the list moves the focus, and
                // the leave handler below must then see the cell as done. The product and unit
                // handlers set it back to false when they refuse the text, which makes a later
                // leave count again.
                FG->setCellDone(true);
                if (list == cmbPrd)
                    productListEnter();
                else if (list == CboUnit1)
                    unitListEnter();
                else
                    taxListEnter();
            }
        });
        ui::onFocus(list, [list] { ui::dropDown(list); }, [this, list] {
            // Opening the drop-down moves the focus into the list's own view; that is still the
            // same edit, not a leave.
            const QWidget* f = QApplication::focusWidget();
            if (f && (f == list->view() || list->view()->isAncestorOf(f)))
                return;
            // A list left without Enter closes, so that its choice can
            // never land on a line it was not opened over.
            if (FG->cellDone() || FG->keepsEditor())
                return;
            // Only the product list takes its text when left. The unit and tax lists just close,
            // and the line keeps the unit or tax type it had.
            if (list == cmbPrd) {
                productListLeft();
                return;
            }
            list->hide();
            if (FG->isEnabled())
                FG->setFocus();
        });
    }
}

void FrmSalCounter::load()
{
    auto& c = ctx();
    LVWCust->clearColumns();
    LVWCust->addColumn(QStringLiteral("SrNo"), 0);
    LVWCust->addColumn(QStringLiteral("CustNo"), 600);
    LVWCust->addColumn(QStringLiteral("Patient Name"), 1500);
    // The amount column is wide enough to read a day's amount.
    LVWCust->addColumn(QStringLiteral("Amount"), 1100, Qt::AlignRight);
    LVWCust->addColumn(QStringLiteral("PatId"), 0);
    // The list is as wide as its columns, so none is cut off.
    int shown = 0;
    for (int col = 0; col < LVWCust->columnCount(); ++col)
        shown += ui::twipsToPixels(LVWCust->colWidth(col));
    LVWCust->setFixedWidth(shown + 2 * LVWCust->frameWidth() + LVWCust->verticalScrollBar()->sizeHint().width());

    FG->clear();
    FG->setCols(kCntGridCols);
    FG->setRows(2);
    FG->setFixedRows(1);
    FG->setFormatString(gridFormat());
    FG->setTextMatrix(1, colSr, QStringLiteral("1"));
    FG->setRowHeightMin(ui::pixelsToTwips(cmbPrd->sizeHint().height()));
    for (int col : kHiddenCols)
        FG->setColWidth(col, 0);
    // kKinds has 17 entries, for columns 0 to 16, so the index is checked before it is used; the
    // columns from 17 on get KindNone, and gridKeyGuard refuses keys there.
    for (int col = 0; col < kCntGridCols; ++col)
        FG->setColKind(col, col < 17 ? kKinds[col] : ItemGrid::KindNone);
    // A customer number is a whole number: "1.5" is no customer 1.
    FG->setColWhole(colCustNo, true);

    for (QComboBox* list : {CboTax, cboTaxType}) {
        list->clear();
        for (const CntTaxType& t : cntTaxTypes())
            list->addItem(t.name, t.code);
    }
    CboTax->setCurrentIndex(0);
    cboTaxType->setCurrentIndex(-1);
    // A failed read is shown but does not stop the window from opening: the steps below still run,
    // so the form reaches its idle state with whatever was loaded.
    try {
        fillMasterList(cmbPrd, MasterKind::Product,
                       QStringLiteral("Select PrdName, PrdId from PrdMst where NewId = ? order by PrdName"), {c.gNewId});
        const db::Recordset rs = c.gCnSet->query(
            QStringLiteral("Select Ext1 from FormDef where upper(trim(FormName)) = ? and NewId = ? and OldId = ?"),
            {kFormName.toUpper(), c.gNewId, c.gYearId});
        const QString ext1 = rs.empty() ? QString() : rs[0].toString();
        // The tax base is the sixth character of Ext1, at position 5 counted from zero: "000002"
        // gives 2. It goes into every line context, so the tax figures of the lines depend on it.
        intTaxBase = int(db::leadingNumber(ext1.mid(5, 1)));
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
    }
    footer->clearAll();
    setDocState(DocState::Idle);
    // Resets the bill and then marks the day as not started; the grid takes no keys until
    // CmdStart_Click turns both around.
    ResetCntBill();
    blnStarted = false;
    FG->setAcceptsKeys(false);
    iExpMnth = 3;
    // The interval of Timer1 in milliseconds: at 125 the strip moves about eight times a second.
    // iExpMnth above is the number of months that the caption and the strip's query are given.
    iSpeed = 125;
    BuildExpStrip();
}

// ---------------------------------------------------------------- states and keys

void FrmSalCounter::stateApplied(DocState state)
{
    // Save needs both a started day and a finalised customer, so the handlers clear blnFinalise
    // before they call setDocState; the other way round the buttons would stay enabled.
    // CmdFinBil_Click changes no state and enables the two buttons itself.
    const bool started = state != DocState::Idle;
    DTPDate->setEnabled(!started);
    CmdStart->setEnabled(!started);
    button(CmdSave)->setEnabled(started && blnFinalise);
    button(CmdSavePrint)->setEnabled(started && blnFinalise);
    button(CmdCancel)->setEnabled(started);
    button(CmdClose)->setEnabled(true);
    lblExpiring->setEnabled(true);
}

void FrmSalCounter::previewKeyDown(QWidget*, int& key)
{
    // F3 is swallowed in either case but adds a customer only after Start. The other function keys
    // are swallowed after Start and passed on before it; all remaining keys go through untouched.
    if (key == Qt::Key_F3) {
        key = 0;
        if (blnStarted)
            AddCustomer();
        return;
    }
    // After Start the window itself answers no other key: the controls have them.
    if (blnStarted && key >= Qt::Key_F1 && key <= Qt::Key_F35)
        key = 0;
}

bool FrmSalCounter::commitPendingEdit() { return FG->commitOpenEditor(); }

void FrmSalCounter::closing() { Timer1->stop(); }

bool FrmSalCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblExpiring && event->type() == QEvent::MouseButtonRelease) {
        lblExpiring_Click();
        return true;
    }
    return ItemDocWindow::eventFilter(watched, event);
}

QDate FrmSalCounter::savingDay() const { return DTPDate->value(); }

void FrmSalCounter::onCommand(Command c)
{
    switch (c) {
    case CmdSave: CmdSave_Click(); break;
    case CmdSavePrint: CmdPrint_Click(); break;
    case CmdCancel: CmdCancel_Click(); break;
    default: break;
    }
}

// Failed reads come through here as well as failed saves, so the "(Saving)" in front does not tell
// which of the two went wrong.
void FrmSalCounter::showSavingFailure(const QString& description)
{
    ui::MsgBox(QStringLiteral("(Saving) ") + description, ui::vbInformation);
}

// ---------------------------------------------------------------- the day and its customers

void FrmSalCounter::CmdStart_Click()
{
    const Context& c = ctx();
    // The date is fitted before anything is loaded, since the customer list and the day's lines
    // are both read by it. setDocState(New) then disables the date and Start, which keeps the
    // loaded lines and the date together.
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    blnStarted = true;
    setDocState(DocState::New);
    FG->setAcceptsKeys(true);
    FillCustList();
    LoadDayItems();
    FG->setFocus();
}

void FrmSalCounter::AddCustomer()
{
    // The flag is cleared before the dialog opens and read after it closes, so the list is filled
    // again only when it was set in between. The dialog is a shared instance, so its settings are
    // given anew on each call.
    blnAddNew = false;
    masters::patients::FrmPatInfo* dialog = masters::patients::FrmPatInfo::instance();
    dialog->setIntDecide(1);
    dialog->setPatSPId(0);
    dialog->setPubParent(this);
    dialog->exec();
    if (blnAddNew)
        FillCustList();
}

void FrmSalCounter::FillCustList()
{
    LVWCust->clearItems();
    try {
        // The counter:: prefix is needed because the method hides the free function of the same
        // name. Column 1 holds the customer number that CalCustAmts reads back and column 3 the
        // amount it overwrites; the hidden column headed PatId carries the customer's salCntId.
        for (const CntCustomer& cu : counter::FillCustList(*ctx().gCnWork, DTPDate->value()))
            LVWCust->addItem({QString::number(cu.listNo), QString::number(cu.srNo), cu.patName, FmtNum(cu.amount, 2),
                              QString::number(cu.salCntId)});
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
    }
}

// Shows the given lines followed by an empty entry row. Three lines make 5 rows: the header as row
// 0, the lines as rows 1 to 3 and the entry row as row 4, numbered 4. With no lines the grid has 2
// rows, which CmdFinBil_Click relies on.
void FrmSalCounter::loadGrid(const std::vector<CounterLine>& lines)
{
    FG->resetLines();
    FG->setRows(int(lines.size()) + 2);
    for (size_t i = 0; i < lines.size(); ++i)
        FG->putLine(int(i) + 1, lines[i]);
    FG->setTextMatrix(FG->rows() - 1, colSr, QString::number(FG->rows() - 1));
    for (int c = 1; c < kCntGridCols; ++c)
        FG->setTextMatrix(FG->rows() - 1, c, QString());
    CalCntTotals();
}

void FrmSalCounter::LoadDayItems(bool byStagingOrder)
{
    // No customer is set in the arguments here, while CmdFinBil_Click sets salCntId to load a
    // single customer. When the load throws, loadGrid is not reached and the grid keeps its former
    // lines.
    const Context& c = ctx();
    try {
        CntLoadArgs a;
        a.day = DTPDate->value();
        a.byStagingOrder = byStagingOrder;
        a.companyId = c.gNewId;
        a.yearId = c.gYearId;
        a.asOf = c.gFinYrTo;
        a.locationId = c.gLocId;
        loadGrid(LoadCntItems(*c.gCnWork, *c.gCnYear, *c.gCnMst, a));
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
    }
}

// Clears what belongs to one bill: the editors, the patient and doctor, the ids, the finalised
// flag and the footer's edit marks. It leaves the grid's lines and the document state alone, so
// callers set the state and load the lines themselves.
void FrmSalCounter::ResetCntBill()
{
    button(CmdClose)->setEnabled(true);
    FG->hideEditors();
    for (QComboBox* list : {cmbPrd, CboUnit1, cboTaxType})
        list->hide();
    LblPatName->clear();
    LblDrName->clear();
    ui::setTag(LblDrName, QString());
    // Every picker takes the default date; a started day stays fixed until
    // the window closes.
    const QDate day = DTPDate->date();
    SetDtpDefaults(this);
    if (blnStarted)
        DTPDate->setDate(day);
    lngSalCntId = 0;
    lngTrnId = 0;
    blnFinalise = false;
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    footer->accepted.fill(-1);
}

// ---------------------------------------------------------------- amounts

CounterLine FrmSalCounter::lineAt(int row) const { return FG->lineAt<CounterLine>(row); }
void FrmSalCounter::putLine(int row, const CounterLine& line) { FG->putLine(row, line); }

// Reads the lines from row 1 on, as row 0 is the header. With 5 rows, false gives rows 1 to 3 and
// true also gives the entry row 4. The totals use true, so a line still being entered there
// counts; the save uses false.
std::vector<CounterLine> FrmSalCounter::gridLines(bool withEntryRow) const
{
    std::vector<CounterLine> lines;
    const int last = withEntryRow ? FG->rows() - 1 : FG->rows() - 2;
    for (int r = 1; r <= last; ++r)
        lines.push_back(lineAt(r));
    return lines;
}

// The context holds a bare pointer to m_units, and each call replaces that converter, so a context
// must be used before the next call and not be kept. Without a product, or when the converter
// can't be built, the pointer is null.
CntLineContext FrmSalCounter::lineContext(long prdId)
{
    m_units.reset();
    try {
        if (prdId > 0)
            m_units = std::make_unique<services::units::UnitConverter>(*ctx().gCnMst, ctx().gNewId, prdId);
    } catch (...) {
        m_units.reset();
    }
    return {intTaxBase, m_units.get()};
}

// Reads the charges from the footer, lets the free function work out the totals from the lines,
// and writes the pairs back together with gross and net. The day's total is read from the working
// database each time; if that fails it shows 0 without a message, as this runs after each
// committed amount.
void FrmSalCounter::CalCntTotals()
{
    CntFooter f;
    for (int p = 0; p < kCntPairs; ++p) {
        f.rate[size_t(p)] = footer->rate(p);
        f.value[size_t(p)] = footer->value(p);
    }
    const CntTotals t = counter::CalCntTotals(gridLines(true), f, footer->intEditSrc);
    footer->setFigure(QStringLiteral("LblGross"), t.gross);
    for (int p = 0; p < kCntPairs; ++p)
        footer->setPair(p, f.rate[size_t(p)], f.value[size_t(p)]);
    footer->setFigure(QStringLiteral("LblNet"), t.net);
    try {
        LblToDayAmt->setText(CntPlain(DayBilledTotal(*ctx().gCnWork, DTPDate->value())));
    } catch (...) {
        LblToDayAmt->setText(QStringLiteral("0"));
    }
}

void FrmSalCounter::CalCustAmts()
{
    // The numbers are gathered in list order and the sums come back in the same order, so one
    // index serves both. The sums come from the lines now in the grid, unstaged ones included, not
    // from the database.
    std::vector<int> numbers;
    for (int i = 0; i < LVWCust->rowCount(); ++i)
        numbers.push_back(int(db::leadingNumber(LVWCust->text(i, 1))));
    const std::vector<double> sums = counter::CalCustAmts(gridLines(true), numbers);
    for (int i = 0; i < LVWCust->rowCount(); ++i)
        LVWCust->setText(i, 3, FmtNum(sums[size_t(i)], 2));
}

// Call this after putLine, not before: both calculations read the grid's cells, not the caller's
// copy of the line.
void FrmSalCounter::refreshAfterLine()
{
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalCntTotals();
    CalCustAmts();
}

// ---------------------------------------------------------------- grid keys and cells

bool FrmSalCounter::gridKeyGuard(int row, int col, int& key)
{
    // Returning false drops the key. The checks below run from left to right across the line: each
    // one asks for what the columns further right build on. They compare column numbers, so moving
    // a column in the enum changes which checks apply to it.
    if (key == ui::KeyAsciiBack && FG->textMatrix(row, col).isEmpty())
        return false;
    const CounterLine l = lineAt(row);
    // For a batch-controlled product these two cells are not typed in, so the key is dropped
    // without a message; placeProduct opens the batch picker for such products.
    if ((col == colBatchNo || col == colExpiry) && l.batchControlled())
        return false;
    if (FG->colKind(col) == ItemGrid::KindNone)
        return false;
    auto refuse = [this](const QString& text, const QString& title, int icon) {
        ui::MsgBox(text, icon, title);
        FG->setFocus();
        return false;
    };
    if (col > colCustNo && l.num(colSalCntId) <= 0)
        return refuse(QStringLiteral("Enter Customer No."), kMessageTitle, ui::vbInformation);
    if (col >= colBatchNo && l.cell[colPrdId].trimmed().isEmpty())
        return refuse(QStringLiteral("Please select the product first."), kValidation, ui::vbInformation);
    // Quantity itself can be typed while it is still 0, as the check starts one column further on:
    // with quantity 0, a key in Free Qty or beyond is refused.
    if (col >= colFreeQty && l.num(colQty) == 0)
        return refuse(QStringLiteral("Quantity can not be zero."), kValidationCaption, ui::vbExclamation);
    if (col > colAmount && l.num(colAmount) == 0)
        return refuse(QStringLiteral("Amount can not be zero."), kValidationCaption, ui::vbExclamation);
    // Nothing is left to tax when the discount takes the whole amount: with amount 100 and
    // discount 100 the difference is 0, and the tax type and the columns after it are refused.
    if (col >= colTaxType && l.num(colAmount) - l.num(colDiscVal) == 0)
        return refuse(QStringLiteral("Amount and Discount can not be same."), kValidationCaption, ui::vbExclamation);
    if (key == '\'')
        key = 0;
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    return key != 0;
}

void FrmSalCounter::gridOpenList(int row, int col, int key)
{
    if (col == colPrdName) {
        FG->openListEditor(cmbPrd, key);
    } else if (col == colUnit) {
        CboUnit1->clear();
        try {
            const db::Recordset rs = ctx().gCnMst->query(
                QStringLiteral("Select p.PrdUnit1Id, p.PrdUnit1Id2, p.PrdUnit1Id3, u1.UnitSName, u2.UnitSName, "
                               "u3.UnitSName from PrdMst p left join UnitMst u1 on u1.UnitId = p.PrdUnit1Id "
                               "left join UnitMst u2 on u2.UnitId = p.PrdUnit1Id2 "
                               "left join UnitMst u3 on u3.UnitId = p.PrdUnit1Id3 where p.PrdId = ?"),
                {qint64(FG->num(row, colPrdId))});
            // The query returns three unit ids followed by their three names, so the name of id i
            // is at i + 3: the second unit is rs[1] with its name in rs[4]. A product with fewer
            // units has 0 in the unused places, and these are skipped.
            for (int i = 0; !rs.empty() && i < 3; ++i)
                if (rs[i].toInt() != 0)
                    CboUnit1->addItem(rs[i + 3].toString(), rs[i].toInt());
        } catch (...) {
            showSavingFailure(services::describeCurrentError().description);
        }
        FG->openListEditor(CboUnit1, key);
    } else if (col == colTaxType) {
        // This list takes no typed text, so it is placed and shown here, without the key, and
        // starts on the line's own tax code. A code that the list lacks gives index -1 and selects
        // nothing.
        FG->placeOver(cboTaxType, false);
        const int code = int(FG->num(row, colTaxCode));
        cboTaxType->setCurrentIndex(cboTaxType->findData(code));
        cboTaxType->show();
        cboTaxType->setFocus();
    }
}

// Takes text typed into a cell; false means it was refused. Customer number and product code have
// their own lookups, and a batch number is stored as typed because no amount depends on it. The
// remaining columns go through CommitCntCell, which checks the text and recalculates the line.
bool FrmSalCounter::gridCommitText(int row, int col, const QString& text)
{
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    if (col == colCustNo)
        return customerEntered(row, text);
    if (col == colPrdCode) {
        if (!productByCode(row, text))
            return false;
        if (row < FG->rows() && FG->num(row, colPrdId) > 0)
            FG->setTextMatrix(row, colPrdCode, text);
        FG->setCol(colUnit);
        return true;
    }
    if (col == colBatchNo) {
        FG->setTextMatrix(row, col, text);
        FG->moveRight();
        return true;
    }
    // The cell is committed on a copy of the line, so a refused text leaves the grid as it was;
    // only an accepted result is put back and totalled.
    CounterLine l = lineAt(row);
    const CntCellResult r = CommitCntCell(l, col, text, lineContext(long(l.num(colPrdId))));
    if (!r.accepted) {
        if (!r.message.isEmpty())
            ui::MsgBox(r.message, ui::vbInformation, r.title);
        return false;
    }
    putLine(row, l);
    refreshAfterLine();
    if (!FG->IsLastCol(col))
        FG->moveRight();
    return true;
}

// Accepts only a number that is open on the chosen day. The hidden colSalCntId cell set here is
// what gridKeyGuard asks for before it lets the rest of the line be typed, and what ChkSaveCntItem
// needs to stage the line.
bool FrmSalCounter::customerEntered(int row, const QString& text)
{
    const int number = int(db::leadingNumber(text));
    if (number == 0)
        return false;
    std::optional<CntOpenCustomer> found;
    try {
        found = FindOpenCustomer(*ctx().gCnWork, DTPDate->value(), number);
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return false;
    }
    if (!found) {
        ui::MsgBox(QStringLiteral("Customer No. not found."), ui::vbInformation, kMessageTitle);
        return false;
    }
    lngSalCntId = found->salCntId;
    FG->setTextMatrix(row, colSalCntId, QString::number(found->salCntId));
    FG->setTextMatrix(row, colCustNo, CntPlain(number));
    // Giving a line to another customer changes the sums of both, so the list is worked out again;
    // the bill's totals do not depend on the customer.
    CalCustAmts();
    FG->moveRight();
    return true;
}

bool FrmSalCounter::productByCode(int row, const QString& text)
{
    if (text.trimmed().isEmpty()) {
        FG->setTextMatrix(row, colPrdCode, QString());
        FG->setTextMatrix(row, colPrdName, QString());
        // An emptied code gives the line up: a line above the entry row is deleted along with its
        // staged record, while the entry row stays.
        if (row < FG->rows() - 1)
            DelCntItem(row);
        return true;
    }
    Product found;
    try {
        found = productWhere(QStringLiteral("PrdCode"), text);
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return false;
    }
    if (!found.found) {
        ui::MsgBox(QStringLiteral("There is no product with this code!"), ui::vbInformation, kValidation);
        return false;
    }
    // False here means that a batch product was found but no batch was taken, and pickBatch has
    // already deleted the line. The typed code is cleared, yet the result stays true, since the
    // code itself was valid.
    if (!placeProduct(row, found.p))
        FG->txtGrid->clear();
    return true;
}

bool FrmSalCounter::productListEnter()
{
    const int row = FG->row();
    const QString typed = cmbPrd->currentText();
    auto close = [this] {
        cmbPrd->hide();
        FG->setFocus();
    };
    if (typed.trimmed().isEmpty()) {
        for (int c : {colPrdId, colPrdName, colPrdCode})
            FG->setTextMatrix(row, c, QString());
        if (row < FG->rows() - 1)
            DelCntItem(row);
        close();
        return true;
    }
    Product found;
    try {
        found = productWhere(QStringLiteral("PrdName"), typed);
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return false;
    }
    if (!found.found) {
        FG->setCellDone(false);
        ui::MsgBox(QStringLiteral("The following product not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbInformation, QStringLiteral("Informative message"));
        cmbPrd->setFocus();
        return false;
    }
    // The list is hidden before the product is placed, because placeProduct may open the batch
    // picker and move the focus; productListLeft does nothing once the list is hidden.
    close();
    // The line keeps the name as typed, not as the master spells it: "abc" stays "abc" although
    // the lookup matched "ABC".
    found.p.name = typed;
    if (placeProduct(row, found.p))
        FG->setCurrentCell(row, colUnit);
    return true;
}

// The product list left without Enter takes what it holds on the line it
// was opened over: an emptied name gives the line up (the entry row only
// empties), a name the masters hold fills the line without moving on, and
// a name they lack keeps the list with its text.
void FrmSalCounter::productListLeft()
{
    // Message boxes and the batch picker move the focus and can bring this handler up again while
    // it runs, so the flag lets only the first call work. Each way out below clears it by hand; a
    // new return must do so too, or the list would no longer react to being left.
    if (m_leavingProductList || !cmbPrd->isVisible())
        return;
    m_leavingProductList = true;
    const int row = FG->row();
    const QString typed = cmbPrd->currentText();
    auto close = [this] {
        cmbPrd->hide();
        if (FG->isEnabled())
            FG->setFocus();
    };
    if (typed.trimmed().isEmpty()) {
        // Unlike Enter on an empty name, which also empties the code, this leaves the code cell
        // alone.
        for (int c : {colPrdId, colPrdName})
            FG->setTextMatrix(row, c, QString());
        close();
        if (row < FG->rows() - 1)
            DelCntItem(row);
        m_leavingProductList = false;
        return;
    }
    Product found;
    try {
        found = productWhere(QStringLiteral("PrdName"), typed);
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
    }
    if (!found.found) {
        ui::MsgBox(QStringLiteral("The following product not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbInformation, QStringLiteral("Informative message"));
        // The list takes the focus back once the focus it lost has settled.
        QTimer::singleShot(0, cmbPrd, [this] {
            if (cmbPrd->isVisible())
                cmbPrd->setFocus();
        });
        m_leavingProductList = false;
        return;
    }
    close();
    found.p.name = typed;
    placeProduct(row, found.p);
    m_leavingProductList = false;
}

bool FrmSalCounter::unitListEnter()
{
    const int row = FG->row();
    QString typed = CboUnit1->currentText();
    typed.remove(u'\'');
    auto close = [this] {
        CboUnit1->hide();
        FG->setFocus();
    };
    CounterLine l = lineAt(row);
    if (typed.isEmpty()) {
        // An emptied unit sets unit id 0 and an empty name. The cursor stays on the cell, whereas
        // a chosen unit moves it to the right.
        ChangeCntUnit(l, 0, QString(), {});
        putLine(row, l);
        close();
        return true;
    }
    int found = -1;
    for (int i = 0; i < CboUnit1->count() && found < 0; ++i)
        if (CboUnit1->itemText(i).trimmed().compare(typed.trimmed(), Qt::CaseInsensitive) == 0)
            found = i;
    if (found < 0) {
        FG->setCellDone(false);
        ui::MsgBox(QStringLiteral("The following Unit not found in master.") + QStringLiteral("\r\n") + typed,
                   ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    // The change needs the product's unit converter, which lineContext supplies. It works on a
    // copy of the line, so when the change is refused the row keeps its former unit.
    const CntCellResult r =
        ChangeCntUnit(l, CboUnit1->itemData(found).toInt(), CboUnit1->itemText(found), lineContext(long(l.num(colPrdId))));
    if (!r.accepted) {
        FG->setCellDone(false);
        ui::MsgBox(r.message, ui::vbInformation, QStringLiteral("Informative message"));
        return false;
    }
    putLine(row, l);
    refreshAfterLine();
    // Moving right enters another cell, and the enterCell handler already hides the lists; close
    // then hands the focus to the grid.
    FG->moveRight();
    close();
    return true;
}

bool FrmSalCounter::taxListEnter()
{
    const int row = FG->row();
    CounterLine l = lineAt(row);
    const QString typed = cboTaxType->currentText();
    if (typed.isEmpty()) {
        ChangeCntTaxType(l, 0, QString(), {});
    } else {
        // MatchFixedString compares the whole text without regard to case, so part of a tax name
        // finds nothing.
        const int i = cboTaxType->findText(typed, Qt::MatchFixedString);
        if (i < 0)
            return false;
        ChangeCntTaxType(l, cboTaxType->itemData(i).toInt(), cboTaxType->itemText(i),
                         lineContext(long(l.num(colPrdId))));
    }
    putLine(row, l);
    footer->intEditSrc = ChargeFooter::kEditSrcNone;
    CalCntTotals();
    if (!typed.isEmpty())
        FG->moveRight();
    cboTaxType->hide();
    FG->setFocus();
    return true;
}

// A column's kind holds for the whole grid, not for one row, so it follows the product placed
// last. gridKeyGuard therefore also asks the row itself whether it is batch controlled.
void FrmSalCounter::setBatchKinds(bool batch)
{
    FG->setColKind(colBatchNo, batch ? ItemGrid::KindNone : ItemGrid::KindText);
    FG->setColKind(colExpiry, batch ? ItemGrid::KindNone : ItemGrid::KindDate);
}

// Fills the row with the product, its rate on the document date and its first unit, refreshes the
// totals and, for a batch-controlled product, goes on to the batch picker. False means that no
// batch was taken and the line is gone, so callers must not go on working with the row as theirs.
bool FrmSalCounter::placeProduct(int row, const CntProduct& given)
{
    const Context& c = ctx();
    CntProduct p = given;
    p.rate = GetPrdRate(c.gCnMst.get(), DTPDate->value(), p.prdId, p.firstUnit, 1, 1, 2, c.gNewId, 0);
    CounterLine l = lineAt(row);
    FillCntLine(l, p, lineContext(p.prdId));
    putLine(row, l);
    refreshAfterLine();
    // A newly added entry row gets the next serial number: after filling row 4 it is row 5,
    // numbered 5. This comes before the batch picker, so that a cancelled pick finds an entry row
    // below and removes the line instead of only emptying it.
    if (FG->ensureEntryRow(colPrdId))
        FG->setTextMatrix(FG->rows() - 1, colSr, QString::number(row + 1));
    const bool batch = p.noCtrl == QLatin1String("1");
    setBatchKinds(batch);
    if (!batch)
        return true;
    return pickBatch(row);
}

bool FrmSalCounter::pickBatch(int row)
{
    auto& c = ctx();
    const int keptDocId = c.gDocId;
    // The shared document id is set to the counter's own while the picker runs and is put back
    // afterwards. The catch below stops exceptions, so the restoring line is reached even when the
    // picker fails.
    c.gDocId = kCounterDocId;
    FG->setCurrentCell(row, FG->col());
    try {
        frmSalCntBalQty picker(*FG, this);
        picker.showPhrmQty(long(FG->num(row, colPrdId)), c.gFinYrTo, long(FG->num(row, colSalCntDetId)), c.gNewId,
                           c.gYearId, 1, c.gLocId, 0, 1);
        picker.exec();
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
    }
    c.gDocId = keptDocId;
    // The result is read from the grid and not from the dialog's return value: no available
    // quantity on the row means no batch was taken, whether the clerk cancelled or the picker
    // failed, and the line is deleted with its staged record.
    if (FG->num(row, colAvlQty) <= 0) {
        DelCntItem(row);
        return false;
    }
    CounterLine l = lineAt(row);
    CntLineAfterPick(l, lineContext(long(l.num(colPrdId))));
    putLine(row, l);
    refreshAfterLine();
    return true;
}

// ---------------------------------------------------------------- staging

bool FrmSalCounter::ChkSaveCntItem(int row)
{
    // True lets the row pass, and not every passing row is staged: the header, an empty row and a
    // line without a customer go through unwritten. Only a line with a product, a total above 0
    // and a customer reaches the working database.
    if (row < 1 || row >= FG->rows())
        return true;
    const CounterLine l = lineAt(row);
    if (!l.hasProduct())
        return true;
    if (l.num(colTotAmt) <= 0) {
        ui::MsgBox(QStringLiteral("Amount should not be less than or zero."), ui::vbInformation, kValidation);
        return false;
    }
    if (l.num(colSalCntId) <= 0)
        return true;
    try {
        const CntLineContext cx = lineContext(long(l.num(colPrdId)));
        const CntStageIds ids = SaveCntItem(*ctx().gCnWork, StagedFromLine(l, cx.units));
        // The staged record's id goes back into the row, because DelCntItem deletes the record by
        // it and the batch picker is given it as well.
        FG->setTextMatrix(row, colSalCntDetId, QString::number(ids.salCntDetId));
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return false;
    }
    return true;
}

void FrmSalCounter::DelCntItem(int row)
{
    // The staged record goes first. If that fails, the row stays on the grid, so the screen
    // doesn't lose a line that the working database still holds.
    try {
        counter::DelCntItem(*ctx().gCnWork, qint64(FG->num(row, colSalCntDetId)));
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return;
    }
    // A line above the entry row is taken out, with rows() - 2 as the last real line. The entry
    // row is only emptied from column 1 on, which keeps its serial number and leaves the grid a
    // row to type in.
    if (row < FG->rows() - 1) {
        FG->RemoveGridRow(row, FG->rows() - 2, kCntGridCols - 1);
    } else {
        for (int c = 1; c < kCntGridCols; ++c)
            FG->setTextMatrix(row, c, QString());
    }
    refreshAfterLine();
}

// ---------------------------------------------------------------- finalise, save, cancel

void FrmSalCounter::CmdFinBil_Click()
{
    // Brings one customer's staged lines onto the grid and readies them for saving. Zero is
    // refused by name here; a number that matches no open customer gives an empty patient and
    // doctor and an empty grid, and stops at the row count below.
    if (!ui::checkNumber(TxtCustNo))
        return;
    const int number = int(ui::numberValue(TxtCustNo->text()));
    if (number == 0) {
        ui::MsgBox(QStringLiteral("Enter Customer No."), ui::vbInformation, kMessageTitle);
        TxtCustNo->setFocus();
        return;
    }
    const Context& c = ctx();
    try {
        const std::optional<CntOpenCustomer> cu = FindOpenCustomer(*c.gCnWork, DTPDate->value(), number);
        LblPatName->setText(cu ? cu->patName : QString());
        LblDrName->setText(cu ? cu->drName : QString());
        // The doctor's account id travels in the label's tag; SaveCntBill reads it from there, and
        // ResetCntBill clears it along with the text.
        ui::setTag(LblDrName, cu ? cu->drActId : QString());
        lngSalCntId = cu ? cu->salCntId : 0;
        CntLoadArgs a;
        a.day = DTPDate->value();
        a.salCntId = lngSalCntId;
        a.companyId = c.gNewId;
        a.yearId = c.gYearId;
        a.asOf = c.gFinYrTo;
        a.locationId = c.gLocId;
        loadGrid(lngSalCntId > 0 ? LoadCntItems(*c.gCnWork, *c.gCnYear, *c.gCnMst, a) : std::vector<CounterLine>{});
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return;
    }
    CalCustAmts();
    // A grid without lines has 2 rows, the header and the entry row; one line makes 3. Below that
    // there is nothing to bill, and the Save buttons are not enabled.
    if (FG->rows() < 3)
        return;
    blnFinalise = true;
    button(CmdSave)->setEnabled(true);
    button(CmdSavePrint)->setEnabled(true);
}

void FrmSalCounter::CmdSave_Click()
{
    if (!blnFinalise)
        return;
    // A refused or failed save leaves the lines on the grid and the bill finalised, so the clerk
    // can correct it and save again. Only after a success is the grid filled with the day's lines.
    if (!SaveCntBill())
        return;
    blnFinalise = false;
    setDocState(DocState::New);
    LoadDayItems(false);
    FillCustList();
}

void FrmSalCounter::CmdPrint_Click()
{
    if (!blnFinalise)
        return;
    if (!SaveCntBill())
        return;
    // Printing depends on shared values: the document id set here, and gSpId and the amount in
    // words, which SaveCntBill has just left in the context. It must therefore come after the
    // save.
    ctx().gDocId = kCounterDocId;
    // A bill that could not reach the printer is offered on the screen, as
    // every print command offers it.
    if (PrintCntBill(ctx().gSpId)) {
        // The empty request takes its defaults, so the RptPhrmBill dialog is shown with its own
        // caption, set to the screen output.
        offerPrintOnScreen(this, PrintRequest{});
    }
    blnFinalise = false;
    setDocState(DocState::New);
    LoadDayItems();
    FillCustList();
}

void FrmSalCounter::CmdCancel_Click()
{
    // Gives up the finalising, not the lines: nothing is deleted from the working database, and
    // the day's staged lines of all customers come back onto the grid.
    blnFinalise = false;
    ResetCntBill();
    setDocState(DocState::New);
    LoadDayItems();
    FillCustList();
}

// Collects the header from the controls, validates, saves, and then publishes the result for
// printing. Any refusal or failure returns false before the reset, so the bill on screen is kept.
bool FrmSalCounter::SaveCntBill()
{
    blnSaved = false;
    FG->txtGrid->hide();
    auto& c = ctx();
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, DTPDate->value()));
    CntBillHeader h;
    h.billDate = DTPDate->value();
    h.today = c.today();
    h.companyId = c.gNewId;
    h.yearId = c.gYearId;
    h.locationId = c.gLocId;
    h.userId = c.gUserId;
    h.sttsId = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
    for (int p = 0; p < kCntPairs; ++p) {
        h.footer.rate[size_t(p)] = footer->rate(p);
        h.footer.value[size_t(p)] = footer->value(p);
    }
    // Gross and net are taken as the footer shows them and are not worked out again here, so
    // CalCntTotals must have run after the last change to a line or charge.
    h.gross = footer->figure(QStringLiteral("LblGross"));
    h.net = footer->figure(QStringLiteral("LblNet"));
    h.narration = txtRmk->text();
    h.patName = LblPatName->text();
    h.drName = LblDrName->text();
    h.drActId = ui::tag(LblDrName);
    const std::vector<CounterLine> lines = gridLines(false);
    CntSaveOutcome out;
    try {
        const CntBillCheck check = ValidateCntBill(*c.gCnYear, *c.gCnMst, lines, h, c.gFinYrTo);
        if (!check.ok) {
            ui::MsgBox(check.message, check.errorIcon ? ui::vbCritical : ui::vbInformation, check.title);
            if (check.row > 0)
                FG->setCurrentCell(check.row, FG->col());
            FG->setFocus();
            return false;
        }
        // The customer comes from the first line and not from lngSalCntId, which customerEntered
        // also changes whenever a number is typed in the grid.
        const qint64 salCntId = qint64(lines.front().num(colSalCntId));
        const qint64 patInfoId = CustomerPatInfoId(*c.gCnWork, salCntId);
        out = counter::SaveCntBill(*c.gCnYear, *c.gCnMst, c.gWorkDbPath, CntBillDoc(lines, h), salCntId, patInfoId);
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
        return false;
    }
    if (!out.result.ok()) {
        const int icon = out.result.icon == itemdocs::SaveResult::Icon::Information ? ui::vbInformation
                                                                                     : ui::vbExclamation;
        ui::MsgBox(out.result.message, icon, out.result.title);
        return false;
    }
    blnSaved = true;
    lngTrnId = out.result.SPId;
    // gSpId carries the new bill's id out to CmdPrint_Click, because ResetCntBill below sets
    // lngTrnId back to 0.
    c.gSpId = out.result.SPId;
    c.gAmtWords = VxToWords(h.net, 0);
    c.gAmtInWords = c.gAmtWords;
    c.gLastDocDate = h.billDate;
    // A follow-up failure comes after the bill itself is stored, so it is shown but the save still
    // counts as done; returning false here would invite saving the same bill twice.
    if (!out.followUpFailure.isEmpty())
        ui::MsgBox(out.followUpFailure, ui::vbInformation);
    // The reset comes last, since it clears the patient and doctor labels and the ids that the
    // steps above read.
    ResetCntBill();
    return true;
}

// ---------------------------------------------------------------- the strip

void FrmSalCounter::BuildExpStrip()
{
    // The timer is stopped while the messages are replaced and started again with the current
    // speed. It starts even when the query failed or the connections are absent; the strip then
    // has no messages to show.
    Timer1->stop();
    picExpiring->clear();
    const Context& c = ctx();
    lblExpiring->setText(ExpiringCaption(c.today(), iExpMnth));
    std::vector<QString> messages;
    try {
        if (c.gCnYear && c.gCnMst)
            messages = counter::BuildExpStrip(*c.gCnYear, *c.gCnMst,
                                              {c.gNewId, c.gYearId, c.gLocId, c.today(), iExpMnth});
    } catch (...) {
        showSavingFailure(services::describeCurrentError().description);
    }
    strip.setMessages(std::move(messages));
    Timer1->start(iSpeed);
}

void FrmSalCounter::lblExpiring_Click()
{
    FrmScrollSet dialog(this);
    dialog.exec();
    // The strip is built again however the dialog was closed, so a changed period or speed takes
    // effect at once.
    BuildExpStrip();
}

namespace {
// Building this object at program start registers the window under its name. kFormName is defined
// earlier in the same source, and such objects are initialised in order of definition, so the name
// is ready by then.
const app::RegisterWindow regCounter(kFormName, [](QWidget* p) { return new FrmSalCounter(p); });
}

} // namespace vv::entries::counter
