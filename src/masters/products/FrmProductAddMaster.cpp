/*
 * Dialog that adds or edits one product with its groups, name parts, units, extra fields,
 * suppliers and godown levels. The constructor builds the controls, hooks up the handlers and
 * fills the lists; in add mode it also proposes a code, while for an edit TxtDisplay loads the
 * product named by the master window's intId. Grid cells are typed into floating editors that
 * write back to the grid, and m_busy tells a focus handler that Enter has already committed.
 * save() gathers one ProductEntry, checks it twice, stores it, then readies the window for the
 * next product.
 */
#include "masters/products/FrmProductAddMaster.h"

#include "app/VUZIrudiv.h"
#include "app/windowregistry.h"
#include "common/steps.h"
#include "common/context.h"
#include "common/formdef.h"
#include "common/libcombo.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "masters/products/FrmProductMaster.h"
#include "masters/products/captions.h"
#include "masters/products/formhelp.h"
#include "masters/products/mastersfile.h"
#include "masters/products/modalrun.h"
#include "services/masters/products/prdgroups.h"
#include "masters/products/prdtree.h"
#include "masters/products/steperror.h"
#include "platform/db/error.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {

// The rows of a query, kept alive for the loop that walks them.
std::vector<db::Recordset::Row> rowsOf(db::Recordset&& r) { return r.rows(); }

const app::RegisterWindow registration(QStringLiteral("FrmProductAddMaster"),
                                       [](QWidget* parent) { return new FrmProductAddMaster(parent); });

const QString kInfo = QStringLiteral("Information Message");
const QString kValidationMsg = QStringLiteral("Validation Message");
const QString kValidationLower = QStringLiteral("Validation message");
// The order is part of the stored data: a product's type is the list index plus one, so "Raw" is 1
// and "Service" is 4. TxtDisplay and gather() both count on it, and index 2 ("Finished") is the
// default set for a new product.
const QStringList kTypes{QStringLiteral("Raw"), QStringLiteral("Semi"), QStringLiteral("Finished"),
                         QStringLiteral("Service")};
// Shown above the part boxes until Combolist finds captions of the company's own; without those,
// these stay.
const std::array<const char*, 5> kDesignCaptions{"Unit", "Type", "Min Level", "Record", "Max Level"};

// Grid columns.
enum FgCol { FgName = 1, FgValue = 2, FgFldId = 3, FgKind = 4 };
// The numbers must follow the column order of the format string in SetProperties. SrcActId is a
// zero-width column that carries the account id, and it is the last one, so dateCommit passes 5 as
// the column count when it deletes a row.
enum SrcCol { SrcDate = 1, SrcActCode = 2, SrcActName = 3, SrcSupplCode = 4, SrcActId = 5 };
// GdnId is likewise a hidden id column and the last one, which is why gdnCommit deletes rows with
// a column count of 4.
enum GdnCol { GdnName = 1, GdnMin = 2, GdnMax = 3, GdnId = 4 };

// Dates are written into the supplier grid with this format and parsed back with it in gather(),
// so both directions have to share the one constant; a cell in another format would come back as
// an invalid date.
const QString kDateFormat = QStringLiteral("dd/MMM/yyyy");

// NoInsert keeps Qt from adding typed text to the list when Enter is pressed. Entries come only
// from the code, as when partValidate adds a confirmed part together with its id.
QComboBox* combo(QWidget* parent, const char* name, bool editable)
{
    auto* c = named(new QComboBox(parent), name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

// A maxLength of 0 leaves the line edit's own default limit in place.
QLineEdit* box(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* b = named(new QLineEdit(parent), name);
    if (maxLength > 0)
        b->setMaxLength(maxLength);
    return b;
}

// Gives 0 both for a box with nothing chosen and for the blank first entry of the second and third
// unit lists, so the two read the same when saved.
int itemId(const QComboBox* c)
{
    return c->currentIndex() < 0 ? 0 : c->currentData().toInt();
}

// A positive id that is not listed clears the box, since findData returns -1. Id 0 picks the first
// entry only when that entry itself carries 0: with a first entry of id 7 the box is cleared, with
// a blank entry of id 0 that entry is shown.
void selectById(QComboBox* c, int id)
{
    c->setCurrentIndex(id > 0 ? c->findData(id) : (c->count() && c->itemData(0).toInt() == 0 ? 0 : -1));
}

// Both ends are included.
bool inKeys(int key, int from, int to) { return key >= from && key <= to; }

} // namespace

FrmProductAddMaster::FrmProductAddMaster(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmProductAddMaster"));
    setWindowTitle(QStringLiteral("Add/Edit Product Add Master"));
    setModal(true);
    placeTwips(this, 500, 500, 11370, 7890);

    cboMGroup = combo(this, "cboMGroup", false);
    CboGroup = combo(this, "CboGroup", false);
    for (int k = 0; k < 5; ++k) {
        // The temporary byte array behind constData() lives until the end of the whole statement,
        // so the pointer is valid throughout the call but must not be kept in a variable.
        cmbPrd[k] = combo(this, QStringLiteral("cmbPrd%1").arg(k + 1).toLatin1().constData(), true);
        lbl[k] = named(new QLabel(QString::fromLatin1(kDesignCaptions[k]), this),
                       QStringLiteral("lbl%1").arg(k + 1).toLatin1().constData());
    }
    // The clerk cannot type here; composeName builds the text from the five part boxes and raises
    // this limit when the result is longer.
    TxtName = box(this, "TxtName", 200);
    TxtName->setReadOnly(true);
    txtCode = box(this, "txtCode", 20);
    cmbSpec = combo(this, "cmbSpec", true);
    txtSpec = box(this, "txtSpec");
    txtSpec->hide();
    CboUnit = combo(this, "CboUnit", false);
    CboUnit2 = combo(this, "CboUnit2", false);
    CboUnit3 = combo(this, "CboUnit3", false);
    CboType = combo(this, "CboType", false);
    txtFactor1 = box(this, "txtFactor1");
    txtFactor2 = box(this, "txtFactor2");
    TxtRecord = box(this, "TxtRecord", 20);
    TxtTrfCls = box(this, "TxtTrfCls", 25);
    TxtChptHd = box(this, "TxtChptHd", 25);
    ChEnbCtrl = named(new QCheckBox(QStringLiteral("Enable &Number Control"), this), "ChEnbCtrl");
    FG = named(new ui::FlexGrid(this), "FG");
    fgSource = named(new ui::FlexGrid(this), "fgSource");
    FgGdn = named(new ui::FlexGrid(this), "FgGdn");
    cmbVal = combo(this, "cmbVal", true);
    cmbAct = combo(this, "cmbAct", true);
    cmbGdnName = combo(this, "cmbGdnName", true);
    txtSGrid = box(this, "txtSGrid");
    txtGridGdn = box(this, "txtGridGdn");
    txtGrid = box(this, "txtGrid");
    DTPDate = named(new ui::DatePicker(this), "DTPDate");
    // An empty date is a real answer here: dateCommit takes it as clearing the row's date.
    DTPDate->setNullable(true);
    cmdSave = button(this, "cmdSave", "&Save(F12)");
    cmdCancel = button(this, "cmdCancel", "&Cancel");
    // Enter moves on; it presses no default button of the dialog.
    for (QPushButton* b : {cmdSave, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* fields = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    fields->addWidget(label("Main Group"), 0, 0);
    fields->addWidget(cboMGroup, 0, 1);
    fields->addWidget(label("Sub Group"), 0, 2);
    fields->addWidget(CboGroup, 0, 3);
    auto* parts = new QGridLayout;
    for (int k = 0; k < 5; ++k) {
        parts->addWidget(lbl[k], 0, k);
        parts->addWidget(cmbPrd[k], 1, k);
    }
    fields->addLayout(parts, 1, 0, 1, 6);
    fields->addWidget(label("Name"), 2, 0);
    fields->addWidget(TxtName, 2, 1, 1, 3);
    fields->addWidget(label("Code"), 2, 4);
    fields->addWidget(txtCode, 2, 5);
    fields->addWidget(label("Specifications"), 3, 0);
    fields->addWidget(cmbSpec, 3, 1, 1, 3);
    fields->addWidget(label("Type"), 3, 4);
    fields->addWidget(CboType, 3, 5);
    fields->addWidget(label("Base Unit"), 4, 0);
    fields->addWidget(CboUnit, 4, 1);
    fields->addWidget(label("Factor"), 4, 2);
    fields->addWidget(txtFactor1, 4, 3);
    fields->addWidget(label("Second Unit"), 4, 4);
    fields->addWidget(CboUnit2, 4, 5);
    fields->addWidget(label("Factor"), 5, 2);
    fields->addWidget(txtFactor2, 5, 3);
    fields->addWidget(label("Third Unit"), 5, 4);
    fields->addWidget(CboUnit3, 5, 5);
    fields->addWidget(label("Reorder Qty"), 6, 0);
    fields->addWidget(TxtRecord, 6, 1);
    fields->addWidget(label("Teriff Heading No"), 6, 2);
    fields->addWidget(TxtTrfCls, 6, 3);
    fields->addWidget(label("Chapter Heading"), 6, 4);
    fields->addWidget(TxtChptHd, 6, 5);
    fields->addWidget(ChEnbCtrl, 7, 0, 1, 2);

    // Putting the grid into the box's layout makes the group box its parent in place of the
    // window.
    auto framed = [this](const char* title, QWidget* grid) {
        auto* g = new QGroupBox(QString::fromLatin1(title), this);
        auto* l = new QVBoxLayout(g);
        l->addWidget(grid);
        return g;
    };
    auto* grids = new QHBoxLayout;
    grids->addWidget(framed("Extra Fields", FG));
    auto* right = new QVBoxLayout;
    right->addWidget(framed("Source/Supplier Of Product :", fgSource));
    right->addWidget(framed("Godown wise Product min, max level", FgGdn));
    grids->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    // The grids have the only stretch factor, so extra window height goes to them and not to the
    // entry fields.
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);

    // Tab order as the clerk fills the window.
    QWidget* order[] = {cboMGroup, CboGroup, cmbPrd[0], cmbPrd[1], cmbPrd[2], cmbPrd[3], cmbPrd[4], TxtName,
                        txtCode,   cmbSpec,  CboType,   CboUnit,   txtFactor1, CboUnit2, txtFactor2, CboUnit3,
                        TxtRecord, TxtTrfCls, TxtChptHd, ChEnbCtrl, FG,        fgSource, FgGdn,    cmdSave,
                        cmdCancel};
    // Links neighbours pairwise: 25 widgets give 24 calls, and the i + 1 bound keeps the last one
    // from reading past the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    // Keys: Enter as Tab, F12 saves while Save is enabled.
    ui::setKeyPreview(
        this, [](QWidget* active, int& key) { ui::EnterToTab(active, key); },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            ui::EnterToTabDn(active, key);
            // F12 obeys the same enabled state as the button. The key is zeroed before save() so
            // that it counts as handled; the focus stays where it is, which is why save() first
            // validates the active control itself.
            if (key == Qt::Key_F12 && cmdSave->isEnabled()) {
                key = 0;
                save();
            }
        });
    for (QLineEdit* b : {TxtName, txtCode, TxtTrfCls, TxtChptHd, txtSGrid, txtGridGdn})
        dropApostrophes(b);
    for (QComboBox* c : {cmbSpec, cmbPrd[0], cmbPrd[1], cmbPrd[2], cmbPrd[3], cmbPrd[4], cmbVal, cmbAct, cmbGdnName}) {
        dropApostrophes(c->lineEdit());
        ui::onKeyPress(c, [](int& key) {
            if (key == u'\'')
                key = 0;
        });
    }
    for (QComboBox* c : {cmbSpec, cmbPrd[0], cmbPrd[1], cmbPrd[2], cmbPrd[3], cmbPrd[4], cmbVal, cmbAct, cmbGdnName})
        ui::typeIntoDroppedList(c);
    // A part box names what the clerk typed or chose: Enter never takes an entry the clerk did not move to.
    for (QComboBox* c : cmbPrd)
        ui::keepTypedTextOnEnter(c);
    // A part or specification holds at most 40 characters, pasted text included.
    for (QComboBox* c : {cmbSpec, cmbPrd[0], cmbPrd[1], cmbPrd[2], cmbPrd[3], cmbPrd[4]})
        c->lineEdit()->setMaxLength(kPartLength);
    // The window filters the reorder quantity's keys itself ("/" among them); the text is held to the number rule.
    ui::setNumberRule(TxtRecord, ui::NumberRule{QStringLiteral("Reorder Qty")});
    ui::onValidate(TxtRecord, [this] { return ui::checkNumber(TxtRecord); });
    // Only figure keys get through, besides Backspace, Enter and a key already zeroed by an
    // earlier handler.
    ui::onKeyPress(TxtRecord, [](int& key) {
        if (key != ui::KeyAsciiBack && key != ui::KeyAsciiEnter && key != 0 && !ui::isFigureKey(key))
            key = 0;
    });
    for (QLineEdit* b : {TxtName, txtCode, TxtRecord, TxtTrfCls, TxtChptHd})
        ui::onFocus(b, [b] { SelAllTxt(b); });
    for (QComboBox* c : {CboType, CboUnit, CboUnit2, CboUnit3, cmbSpec, cmbPrd[0], cmbPrd[1], cmbPrd[2], cmbPrd[3],
                         cmbPrd[4]})
        ui::setDropDownOnFocus(c);
    // The group boxes take their tab stop back on the focus; the name box takes it away.
    for (QComboBox* c : {cboMGroup, CboGroup}) {
        ui::setDropDownOnFocus(c);
        // Entering either box restores the tab stop of both, so Tab can go on from the main group
        // to the sub group.
        ui::onFocus(c, [this] {
            cboMGroup->setFocusPolicy(Qt::StrongFocus);
            CboGroup->setFocusPolicy(Qt::StrongFocus);
        });
    }
    ui::onFocus(TxtName, [this] {
        SelAllTxt(TxtName);
        // ClickFocus still lets the mouse in but takes the boxes out of the tab chain. Tabbing on
        // from Cancel then skips both groups and lands on the first part box, which suits entering
        // several products of one group.
        cboMGroup->setFocusPolicy(Qt::ClickFocus);
        CboGroup->setFocusPolicy(Qt::ClickFocus);
    });
    // Only the leaving is handled; the empty first handler means nothing happens on entry. txtSpec
    // is a hidden copy, and gather() reads cmbSpec itself.
    ui::onFocus(cmbSpec, {}, [this] { txtSpec->setText(cmbSpec->currentText()); });

    // Parts are numbered from 1 in partValidate, as in the tables PrdMst1 to PrdMst5, while the
    // arrays count from 0.
    for (int k = 0; k < 5; ++k)
        ui::onValidate(cmbPrd[k], [this, k] { return partValidate(k + 1); });
    ui::onValidate(cboMGroup, [this] { return mainGroupValidate(); });
    ui::onValidate(CboGroup, [this] { return subGroupValidate(); });
    ui::onValidate(fgSource, [this] {
        // Going into one of the grid's own editors is no leaving of the row.
        QWidget* to = QApplication::focusWidget();
        // The ancestor test is needed because the keyboard may sit in a child of the editor, such
        // as the line edit inside cmbAct, and not in the editor widget itself.
        for (QWidget* editor : std::initializer_list<QWidget*>{DTPDate, txtSGrid, cmbAct})
            if (to && (to == editor || editor->isAncestorOf(to)))
                return true;
        return ChkSourceRow(fgSource->row());
    });
    // After Enter the commit has already run, so the flag is used up here and nothing is committed
    // twice. Left any other way, the name is committed now; the result is not looked at, so an
    // unknown godown brings its message, the box closes and the cell keeps its old content.
    ui::onValidate(cmbGdnName, [this] {
        if (m_busy) {
            m_busy = false;
            cmbGdnName->hide();
            return true;
        }
        gdnCommit(false);
        cmbGdnName->hide();
        return true;
    });
    // Without this a blank first part, whose validation refuses to let go, would also hold the
    // clerk back from cancelling.
    ui::setCausesValidation(cmdCancel, false);

    connect(FG, &ui::FlexGrid::keyPress, this, [this](int key) { fgKeyPress(key); });
    connect(fgSource, &ui::FlexGrid::keyPress, this, [this](int key) { sourceKeyPress(key); });
    connect(FgGdn, &ui::FlexGrid::keyPress, this, [this](int key) { gdnKeyPress(key); });
    // Remembers the row being left, so that the enterCell handler below can tell a change of row
    // from a move within the row and knows which row to check.
    connect(fgSource, &ui::FlexGrid::leaveCell, this, [this] { m_sourceRow = fgSource->row(); });
    // A dated row without an account is not left behind: the selection goes back to it. Moves
    // between columns of one row are not checked, so the clerk can reach the account columns after
    // entering the date.
    connect(fgSource, &ui::FlexGrid::enterCell, this, [this] {
        if (fgSource->row() != m_sourceRow && !ChkSourceRow(m_sourceRow))
            fgSource->setRow(m_sourceRow);
    });
    ui::onKeyPress(cmbVal, [this](int& key) { valKeyPress(key); });
    ui::onKeyPress(txtSGrid, [this](int& key) { sGridKeyPress(key); });
    ui::onKeyPress(cmbAct, [this](int& key) { actKeyPress(key); });
    ui::onKeyPress(txtGridGdn, [this](int& key) { gridGdnKeyPress(key); });
    ui::onKeyPress(cmbGdnName, [this](int& key) {
        if (key == u'\'')
            key = 0;
        else if (key == ui::KeyAsciiEnter) {
            key = 0;
            // Set before the commit because gdnCommit hides the box, and losing the focus runs the
            // validation above. When the commit fails the box stays open, so the flag is dropped
            // again and a later leaving is validated normally.
            m_busy = true;
            if (!gdnCommit(true))
                m_busy = false;
        }
    });
    ui::onKeyDown(DTPDate, [this](int& key, Qt::KeyboardModifiers) {
        if (ui::isEnterKey(key)) {
            key = 0;
            // dateCommit hides the picker, which makes it lose the focus; the flag keeps the focus
            // handler below from committing the same date again, which could act on the next
            // column or a row already deleted.
            m_busy = true;
            dateCommit();
        }
    });
    // The first branch uses up the flag set by Enter. The visibility test keeps a picker that is
    // already hidden from writing its date into the grid.
    ui::onFocus(DTPDate, {}, [this] {
        if (m_busy)
            m_busy = false;
        else if (DTPDate->isVisible())
            dateCommit();
    });
    // An editor left other than by Enter closes and gives its grid the keyboard back.
    ui::onFocus(cmbVal, {}, [this] {
        hideValueEditor();
        hideEditor(cmbVal, FG);
    });
    // Closing this way drops what was typed: the text and account editors write to the grid only
    // in their Enter handlers. The date picker and the godown name box differ, as they commit when
    // left too.
    ui::onFocus(txtSGrid, {}, [this] { hideEditor(txtSGrid, fgSource); });
    ui::onFocus(cmbAct, {}, [this] { hideEditor(cmbAct, fgSource); });
    // The flag is read and cleared before anything is hidden. After Enter, gridGdnKeyPress gives
    // the grid the focus and moves the cell itself, so only the hiding is left to do here.
    ui::onFocus(txtGridGdn, {}, [this] {
        const bool busy = m_busy;
        m_busy = false;
        if (busy)
            txtGridGdn->hide();
        else
            hideEditor(txtGridGdn, FgGdn);
    });
    // Opens with the row's stored godown selected, found by its hidden id and not by name. An
    // empty id cell reads as 0, which leaves the box blank unless the first entry carries 0.
    ui::onFocus(cmbGdnName, [this] {
        if (FgGdn->col() == GdnName)
            selectById(cmbGdnName, FgGdn->textMatrix(FgGdn->row(), GdnId).toInt());
    });
    ui::setDropDownOnFocus(cmbGdnName);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { close(); });

    // The opening, in order.
    try {
        // Locked until DefaultSet has read the company's options; if the company has no row there,
        // it stays locked.
        txtCode->setReadOnly(true);
        DTPDate->setValue(QDate::currentDate());
        // Keeps the company's option text for GenPrdCode, which takes its twelfth character. With
        // no company row it is empty, and mid() on an empty string gives an empty string, not an
        // error.
        m_options = systemFile()
                        .query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {ctx().gNewId})
                        .empty()
                        ? QString()
                        : systemFile().query(QStringLiteral("Select NewRes1 from NewMst where NewId = ?"),
                                             {ctx().gNewId})[0]
                              .toString();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Loading "), e);
    }
    // The order matters. Combolist fills the unit list that DefaultSet then picks from, and it
    // takes the sub group's code prefix that GenPrdCode needs further down.
    Combolist();
    SetProperties();
    DefaultSet();
    Popcombo();
    // Starts as "nothing saved"; save() turns it to true once a product is stored, so the master
    // window can tell the two outcomes apart.
    setMaster("blnAddOk", false);
    QWidget* m = master();
    // With no master window the dialog opens for adding. For an edit nothing of the product is
    // loaded here; TxtDisplay has to be called for that.
    m_adding = !m || m->property("blnAdd").toBool();
    if (m_adding) {
        // Must come before the unit, type and code are set below, since it empties all three.
        ClearPrdFields();
        cboMGroup->setEnabled(true);
        CboGroup->setEnabled(true);
        if (CboUnit->count())
            CboUnit->setCurrentIndex(0);
        CboType->setCurrentIndex(2);
        GenPrdCode();
        txtCode->setText(m_generated);
        try {
            fillFieldRows(companyFields(mastersFile(), ctx().gNewId), companyFieldNames(mastersFile(), ctx().gNewId));
        } catch (const std::exception& e) {
            stepError(QStringLiteral("Loading "), e);
        }
    } else {
        // The code follows the sub group, so the groups of an existing product may be changed only
        // where the code box is open to typing.
        cboMGroup->setEnabled(!txtCode->isReadOnly());
        CboGroup->setEnabled(!txtCode->isReadOnly());
    }
    try {
        ApplyFormDef(this, 0);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Loading "), e);
    }
}

// Prefers the registered shared window and otherwise searches the application's widgets for one of
// that class, so a master window opened outside the registry is found too. Returns null when there
// is none, and each caller has to allow for that.
QWidget* FrmProductAddMaster::master() const
{
    if (QWidget* w = app::WindowRegistry::instance().shared(QStringLiteral("FrmProductMaster")))
        return w;
    for (QWidget* w : QApplication::allWidgets())
        if (qobject_cast<FrmProductMaster*>(w))
            return w;
    return nullptr;
}

// The windows talk through properties addressed by name. Qt accepts an undeclared name by creating
// a dynamic property, so a misspelt member fails without any message. With no master window the
// call does nothing.
void FrmProductAddMaster::setMaster(const char* member, const QVariant& value)
{
    if (QWidget* m = master())
        m->setProperty(member, value);
}

// Loads the lists of the window and presets the groups from the node chosen in the master's tree.
// All of it stands in one try block, so a failing query is reported and the lists after it stay
// unfilled.
void FrmProductAddMaster::Combolist()
{
    try {
        db::Connection& mst = mastersFile();
        const int company = ctx().gNewId;
        CboType->clear();
        CboType->addItems(kTypes);
        CboType->setCurrentIndex(2);
        cboMGroup->clear();
        for (const auto& row : rowsOf(mst.query(QStringLiteral("Select PrdGrpMnId, PrdGrpMnName from PrdGrpMn where NewId = ? "
                                                        "order by PrdGrpMnName"),
                                         {company})
                                   ))
            cboMGroup->addItem(row[1].toString(), static_cast<int>(row[0].toInt()));
        // The group context of the node chosen in the tree.
        int subId = 0;
        // A product node leads to the sub group it lies in. With a main group node, or with
        // nothing selected, subId stays 0.
        if (auto* m = qobject_cast<FrmProductMaster*>(master())) {
            const QString key = m->selectedKey();
            if (kindOfKey(key) == NodeKind::SubGroup)
                subId = static_cast<int>(idOfKey(key));
            else if (kindOfKey(key) == NodeKind::Product)
                subId = static_cast<int>(placeOfProduct(mst, idOfKey(key)).subGroupId);
        }
        // Only a sub group that really exists presets the boxes; otherwise the group members and
        // the code prefix are left as they were.
        bool found = false;
        const SubGroupRow sub = loadSubGroup(mst, subId, &found);
        if (found) {
            cboMGroup->setCurrentIndex(cboMGroup->findData(sub.mainGroupId));
            // The shown texts are recorded as already handled, so that leaving the boxes unchanged
            // does not look like a new choice to the group validation.
            m_lastMain = cboMGroup->currentText();
            fillSubGroups(sub.mainGroupId);
            CboGroup->setCurrentIndex(CboGroup->findData(sub.id));
            m_lastSub = CboGroup->currentText();
            m_subGroupId = sub.id;
            m_prefix = sub.code;
        }
        for (QComboBox* c : {CboUnit, CboUnit2, CboUnit3})
            c->clear();
        // The blank entry with id 0 stands for "no such unit". The base unit list gets none, as a
        // product has to have one.
        CboUnit2->addItem(QString(), 0);
        CboUnit3->addItem(QString(), 0);
        for (const auto& row : rowsOf(mst.query(QStringLiteral("Select UnitId, UnitName from UnitMst order by UnitName"))))
            for (QComboBox* c : {CboUnit, CboUnit2, CboUnit3})
                c->addItem(row[1].toString(), static_cast<int>(row[0].toInt()));
        if (CboUnit->count())
            CboUnit->setCurrentIndex(0);
        cmbAct->clear();
        for (const auto& row : rowsOf(mst.query(QStringLiteral("Select ActName from ActMst, ActGrpMst where ActMst.NewId = ? "
                                                        "And ActMst.ActGrpId = ActGrpMst.ActGrpId And ActGrpType in "
                                                        "('ASST', 'LIAB', 'EMPY', 'PRTY', 'CASH') order by upper(ActName), ActMst.ActId"),
                                         {company})
                                   ))
            cmbAct->addItem(row[0].toString());
        // No captions stored for the company leaves the design captions on the labels.
        if (const auto caps = readCaptions(mst, company))
            for (int k = 0; k < 5; ++k)
                lbl[k]->setText((*caps)[k]);
        // arg() replaces every %1 at once, so k = 0 reads PrdId1 and PrdName1 from PrdMst1 and k =
        // 4 reads the fifth table. Only this loop's number enters the text; the company is bound
        // as a parameter.
        for (int k = 0; k < 5; ++k) {
            cmbPrd[k]->clear();
            for (const auto& row : rowsOf(mst.query(QStringLiteral("Select PrdId%1, PrdName%1 from PrdMst%1 where NewID = ? "
                                                            "order by PrdName%1")
                                                 .arg(k + 1),
                                             {company})
                                       ))
                cmbPrd[k]->addItem(row[1].toString(), static_cast<int>(row[0].toInt()));
            // Qt selects the first entry when a list is filled from empty, so the choice and the
            // text are both cleared; otherwise each new product would open with the first part
            // values in its boxes.
            cmbPrd[k]->setCurrentIndex(-1);
            cmbPrd[k]->setEditText(QString());
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Combolist "), e);
    }
}

// Has no try block of its own: errors go up to the caller, which reports them. A main group
// without sub groups leaves the box empty, and mainGroupValidate tests for that; the other callers
// choose the entry themselves afterwards.
void FrmProductAddMaster::fillSubGroups(int mainGroupId)
{
    CboGroup->clear();
    for (const auto& row : rowsOf(mastersFile()
                               .query(QStringLiteral("Select PrdGrpId, PrdGrpName from PrdGrpMst where PrdGrpMnId = ? "
                                                     "And NewId = ? order by PrdGrpName"),
                                      {mainGroupId, ctx().gNewId})
                               ))
        CboGroup->addItem(row[1].toString(), static_cast<int>(row[0].toInt()));
}

// Sets up the three grids and hides their floating editors. It has to run before rows are filled,
// since it fixes the columns and cuts each grid back to its starting rows.
void FrmProductAddMaster::SetProperties()
{
    for (QWidget* w : std::initializer_list<QWidget*>{FG, fgSource, FgGdn, txtGrid, cmbVal, txtSGrid, DTPDate, cmbAct,
                                                      txtGridGdn, cmbGdnName}) {
        // These widgets act on Enter in their own key handlers, to commit a cell or move within a
        // grid.
        ui::setTag(w, ui::NoEnterTag);
        if (!qobject_cast<ui::FlexGrid*>(w))
            w->hide();
    }
    FgGdn->setCols(5);
    FgGdn->setFormatString(QStringLiteral("Sr.|Godown Name                 |>Min Value  |>Max Value  |GdnId"));
    // Zero width hides the id from the clerk while its text stays readable for gather().
    FgGdn->setColWidth(GdnId, 0);
    FG->setCols(5);
    FG->setFormatString(QStringLiteral("Sr.|Extra Field                                      |value                      "
                                       "                        |PrdFldId|FldValid"));
    FG->setColWidth(FgFldId, 0);
    FG->setColWidth(FgKind, 0);
    fgSource->setCols(6);
    fgSource->setFormatString(QStringLiteral("Sr.|Date                   |ActCode      |Account Name                  "
                                             "           |Supplier Code      |ActId"));
    fgSource->setColWidth(SrcActId, 0);
    resetRows(fgSource);
    resetRows(FgGdn);
    // The extra fields grid keeps only its header: its rows come from the company's field list, so
    // it has no blank row at the end for adding, unlike the other two.
    FG->setRows(1);
}

// Cutting back to the header first throws the old rows away; going straight to two rows would keep
// the content of row 1. The result is the starting state both grids rely on: a header and one
// blank row numbered 1.
void FrmProductAddMaster::resetRows(ui::FlexGrid* grid)
{
    grid->setRows(1);
    grid->setRows(2);
    grid->setTextMatrix(1, 0, QStringLiteral("1"));
    grid->setCurrentCell(1, 1);
}

// Field i goes to grid row i + 1, below the header. The name list may be shorter than the field
// list; a field without a name shows a blank one, while its hidden id and kind are still set for
// the checks and the save.
void FrmProductAddMaster::fillFieldRows(const std::vector<ProductEntry::FieldValue>& fields,
                                        const std::vector<QString>& names)
{
    FG->setRows(1);
    FG->setRows(static_cast<int>(fields.size()) + 1);
    for (size_t i = 0; i < fields.size(); ++i) {
        const int r = static_cast<int>(i) + 1;
        FG->setTextMatrix(r, 0, QString::number(r));
        FG->setTextMatrix(r, FgName, i < names.size() ? names[i] : QString());
        FG->setTextMatrix(r, FgValue, fields[i].value);
        FG->setTextMatrix(r, FgFldId, QString::number(fields[i].fieldId));
        FG->setTextMatrix(r, FgKind, fields[i].kind);
    }
}

void FrmProductAddMaster::DefaultSet()
{
    try {
        // The company's options as they stand now; without its row the code
        // box and the check box stay as they are.
        const db::Recordset company = systemFile().query(
            QStringLiteral("Select NewRes1 from NewMst where NewId = ?"), {ctx().gNewId});
        if (!company.empty()) {
            const QString options = company[0].toString();
            // An empty option text opens the code box and unticks the number control. Otherwise
            // the first character decides about the code and the second about the control: "10"
            // locks the code and leaves the control off, "01" does the reverse. A missing second
            // character counts as off.
            if (options.isEmpty()) {
                txtCode->setReadOnly(false);
                ChEnbCtrl->setChecked(false);
            } else {
                txtCode->setReadOnly(options.mid(0, 1) == QLatin1String("1"));
                ChEnbCtrl->setChecked(options.mid(1, 1) == QLatin1String("1"));
            }
        }
        CboType->setCurrentIndex(2);
        if (CboUnit->count())
            CboUnit->setCurrentIndex(0);
        // No choice reads as id 0 in itemId, the same as the blank entry.
        CboUnit2->setCurrentIndex(-1);
        CboUnit3->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("DefaultSet "), e);
    }
}

void FrmProductAddMaster::Popcombo()
{
    try {
        db::Connection& mst = mastersFile();
        cmbGdnName->clear();
        for (const auto& row : rowsOf(mst.query(QStringLiteral("Select GdnId, GdnName from GdnMst where NewId = ? Order by GdnName"),
                                         {ctx().gNewId})
                                   ))
            cmbGdnName->addItem(row[1].toString(), static_cast<int>(row[0].toInt()));
        cmbSpec->clear();
        for (const auto& row : rowsOf(mst.query(QStringLiteral("Select distinct(PrdSpec) from PrdMst where NewId = ? Order by PrdSpec"),
                                         {ctx().gNewId})
                                   ))
            cmbSpec->addItem(row[0].toString());
        // Filling the list has selected its first entry, which would otherwise stand as the
        // specification of a new product.
        cmbSpec->setCurrentIndex(-1);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Popcombo "), e);
    }
}

// m_generated changes only when a code comes back. On an error or with no code it keeps its
// previous value, so a caller that must not reuse an old code clears it first, as takeSubGroup
// does.
void FrmProductAddMaster::GenPrdCode()
{
    try {
        // The option used is the twelfth character, counted from 1; a shorter option text gives an
        // empty string here.
        if (const auto code = nextProductCode(mastersFile(), ctx().gNewId, m_prefix, m_options.mid(11, 1)))
            m_generated = *code;
    } catch (const std::exception& e) {
        stepError(QStringLiteral("GenPrdCode "), e);
    }
}

// Leaves the groups, the second and third unit and the number control alone. DefaultSet resets the
// units and, from the company's options, the control; the groups are meant to stay for the next
// product.
void FrmProductAddMaster::ClearPrdFields()
{
    for (QLineEdit* b : {TxtName, txtSpec, txtCode, TxtRecord, TxtTrfCls, TxtChptHd, txtFactor1, txtFactor2, txtGrid,
                         txtSGrid})
        b->clear();
    CboUnit->setCurrentIndex(-1);
    CboType->setCurrentIndex(-1);
    // The placeholder may hold an unusual stored type from the product shown before, and gather()
    // would save it for the next product if it were left.
    CboType->setPlaceholderText(QString());
    cmbSpec->setCurrentIndex(-1);
    cmbSpec->setEditText(QString());
    for (QComboBox* c : cmbPrd) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // The ids are kept apart from the box texts, so they have to be cleared with them; gather()
    // saves the ids.
    m_partIds = {};
    cmbVal->setEditText(QString());
}

// Turns the window to adding, whatever it was showing. The sub group and its prefix stay, so the
// next product is proposed in the same group. The constructor does not use it; save() calls it
// after each stored product.
void FrmProductAddMaster::NewProduct()
{
    try {
        setMaster("blnAdd", true);
        m_adding = true;
        m_prdId = 0;
        m_loadedBatch = false;
        cboMGroup->setEnabled(true);
        CboGroup->setEnabled(true);
        GenPrdCode();
        ClearPrdFields();
        DefaultSet();
        // The rows belong to the company's fields and stay; only the values go.
        for (int r = 1; r < FG->rows(); ++r)
            FG->setTextMatrix(r, FgValue, QString());
        resetRows(fgSource);
        DTPDate->setValue(QDate::currentDate());
        resetRows(FgGdn);
        // Comes after ClearPrdFields, which has just emptied the code box.
        txtCode->setText(m_generated);
        m_storedCode.clear();
        m_storedSubGroupId = 0;
        cmbPrd[0]->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("New Product "), e);
    }
}

// Fills the window from the stored product whose id the master window holds in intId and switches
// to editing. The group members, the prefix and the stored code are set along with the boxes,
// since later group validation compares against them.
void FrmProductAddMaster::TxtDisplay()
{
    try {
        QWidget* m = master();
        const int id = m ? m->property("intId").toInt() : 0;
        m_adding = false;
        m_prdId = id;
        cboMGroup->setFocusPolicy(Qt::ClickFocus);
        CboGroup->setFocusPolicy(Qt::ClickFocus);
        bool found = false;
        const StoredProduct p = loadProduct(mastersFile(), ctx().gNewId, id, &found);
        if (found) {
            const ProductEntry& e = p.entry;
            m_subGroupId = e.subGroupId;
            // Together with m_storedCode this lets takeSubGroup give the product its own code back
            // when the clerk returns to the original sub group.
            m_storedSubGroupId = e.subGroupId;
            cboMGroup->setCurrentIndex(cboMGroup->findData(p.mainGroupId));
            fillSubGroups(p.mainGroupId);
            CboGroup->setCurrentIndex(CboGroup->findData(e.subGroupId));
            m_lastMain = cboMGroup->currentText();
            m_lastSub = CboGroup->currentText();
            bool sub = false;
            m_prefix = loadSubGroup(mastersFile(), e.subGroupId, &sub).code;
            selectById(CboUnit, e.unit1);
            CboUnit2->setCurrentIndex(e.unit2 ? CboUnit2->findData(e.unit2) : -1);
            CboUnit3->setCurrentIndex(e.unit3 ? CboUnit3->findData(e.unit3) : -1);
            TxtName->setText(e.name);
            txtSpec->setText(e.spec);
            cmbSpec->setEditText(e.spec);
            txtCode->setText(e.code);
            m_storedCode = e.code;
            TxtRecord->setText(db::numberText(e.reorder));
            TxtTrfCls->setText(e.tariff);
            TxtChptHd->setText(e.chapter);
            // A stored type that is none of the four shows as it is stored.
            const int type = e.type.toInt();
            // Stored "3" gives index 2, "Finished". Stored "7" gives no index; it is shown as
            // placeholder text and gather() writes "7" back unless the clerk chooses a type.
            const bool known = type >= 1 && type <= 4;
            CboType->setPlaceholderText(known ? QString() : e.type);
            CboType->setCurrentIndex(known ? type - 1 : -1);
            ChEnbCtrl->setChecked(e.batchControl);
            m_loadedBatch = e.batchControl;
            for (int k = 0; k < 5; ++k) {
                // The stored id is kept even when the part is missing from the list; the box then
                // shows the stored name as plain text, so an untouched part is saved with the id
                // it had.
                m_partIds[k] = e.parts[k];
                const int at = e.parts[k] > 0 ? cmbPrd[k]->findData(e.parts[k]) : -1;
                cmbPrd[k]->setCurrentIndex(at);
                if (at < 0)
                    cmbPrd[k]->setEditText(p.partNames[k]);
            }
            // The units shown are the product's own; its stored conversions give the factors.
            if (p.cnvUnit1 > 0)
                txtFactor1->setText(p.factor1);
            if (!p.factor2.isEmpty())
                txtFactor2->setText(p.factor2);
        }
        fillFieldRows(p.entry.fields, p.fieldNames);
        fgSource->setRows(1);
        // Two more than the suppliers: the header and the blank row for a new entry. Three
        // suppliers give five rows, with 1 to 3 filled and row 4 blank.
        fgSource->setRows(static_cast<int>(p.suppliers.size()) + 2);
        for (size_t i = 0; i < p.suppliers.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const auto& s = p.suppliers[i];
            fgSource->setTextMatrix(r, 0, QString::number(r));
            fgSource->setTextMatrix(r, SrcDate, s.date.toString(kDateFormat));
            fgSource->setTextMatrix(r, SrcActCode, s.code);
            fgSource->setTextMatrix(r, SrcActName, s.name);
            fgSource->setTextMatrix(r, SrcSupplCode, s.supplierCode);
            fgSource->setTextMatrix(r, SrcActId, QString::number(s.actId));
        }
        // Numbers the blank last row, which the loop above does not reach.
        fgSource->setTextMatrix(fgSource->rows() - 1, 0, QString::number(fgSource->rows() - 1));
        FgGdn->setRows(1);
        // Same layout as the suppliers: header, one row for each godown, and a blank row at the
        // end.
        FgGdn->setRows(static_cast<int>(p.godowns.size()) + 2);
        for (size_t i = 0; i < p.godowns.size(); ++i) {
            const int r = static_cast<int>(i) + 1;
            const auto& g = p.godowns[i];
            FgGdn->setTextMatrix(r, 0, QString::number(r));
            FgGdn->setTextMatrix(r, GdnName, g.name);
            FgGdn->setTextMatrix(r, GdnMin, FmtNum(g.minLevel, 2));
            FgGdn->setTextMatrix(r, GdnMax, FmtNum(g.maxLevel, 2));
            FgGdn->setTextMatrix(r, GdnId, QString::number(g.gdnId));
        }
        FgGdn->setTextMatrix(FgGdn->rows() - 1, 0, QString::number(FgGdn->rows() - 1));
        cboMGroup->setEnabled(!txtCode->isReadOnly());
        CboGroup->setEnabled(!txtCode->isReadOnly());
    } catch (const std::exception& e) {
        stepError(QStringLiteral("TxtDisplay "), e);
    }
}

// ---- parts and name ----

bool FrmProductAddMaster::partValidate(int k)
{
    // k counts from 1. The function settles the text, the id and the composed name together, so
    // the three agree when the focus moves on; its result says whether the focus may leave the
    // box.
    QComboBox* c = cmbPrd[k - 1];
    bool keep = true;
    try {
        const QString text = c->currentText();
        if (text.isEmpty()) {
            // An empty part has id 0. Only the first part is compulsory and holds the focus; the
            // other four may stay blank.
            m_partIds[k - 1] = 0;
            if (k == 1) {
                ui::MsgBox(QStringLiteral("Enter ") + lbl[0]->text() + QStringLiteral(" of the product."),
                           ui::vbInformation, kValidationMsg);
                keep = false;
            }
        } else {
            // Only the first part is forced to upper case, and before the lookup, so a value added
            // from here is stored that way too.
            if (k == 1 && text != text.toUpper())
                c->setEditText(text.toUpper());
            if (const auto found = findPartValue(mastersFile(), ctx().gNewId, k, c->currentText())) {
                // Takes the master's own spelling, so the composed name does not depend on how the
                // clerk typed the part.
                c->setEditText(found->name);
                m_partIds[k - 1] = found->id;
            } else if (ui::MsgBox(lbl[k - 1]->text() + QStringLiteral(" not found in the master.\nDo you want to add new one?"),
                                  ui::vbYesNo | ui::vbQuestion)
                       == ui::vbYes) {
                // The value goes into the part master at once and does not wait for the product's
                // save; cancelling the product afterwards does not take it back.
                const PartValue added = addPartValue(mastersFile(), ctx().gNewId, k, c->currentText());
                c->addItem(added.name, added.id);
                m_partIds[k - 1] = added.id;
            } else {
                c->setEditText(QString());
                m_partIds[k - 1] = 0;
                // A refused new value empties the box. For the first part that would leave the
                // product without it, so the focus stays; the others may be left blank.
                keep = k != 1;
            }
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Validating "), e);
    }
    // Runs on every path, also after a refusal or an error, so the name matches what the boxes now
    // show.
    composeName();
    return keep;
}

void FrmProductAddMaster::composeName()
{
    std::array<QString, 5> parts;
    for (int k = 0; k < 5; ++k)
        parts[k] = cmbPrd[k]->currentText();
    // The composed name is never cut: five parts of 40 and four dashes fit.
    const QString name = composeProductName(parts);
    // The box starts at 200 characters, but five parts of 40 with four dashes make 204. setText
    // would cut the last four, so the limit is raised to the name's length first.
    if (name.size() > TxtName->maxLength())
        TxtName->setMaxLength(name.size());
    TxtName->setText(name);
}

// ---- groups ----

void FrmProductAddMaster::takeSubGroup(bool regenerate)
{
    m_subGroupId = itemId(CboGroup);
    if (!regenerate)
        return;
    bool found = false;
    // The prefix has to be renewed before GenPrdCode runs, as the new code is built from it.
    m_prefix = loadSubGroup(mastersFile(), m_subGroupId, &found).code;
    // An edited product keeps its code while it stays in its own sub group.
    if (!m_adding && m_subGroupId == m_storedSubGroupId) {
        txtCode->setText(m_storedCode);
        return;
    }
    // Cleared so that a failed generation leaves the code box empty, not filled with the code of
    // the previous sub group.
    m_generated.clear();
    GenPrdCode();
    txtCode->setText(m_generated);
}

bool FrmProductAddMaster::mainGroupValidate()
{
    try {
        // When editing with the groups locked there is nothing to check, and the stored code must
        // not be touched.
        if (!m_adding && !CboGroup->isEnabled())
            return true;
        // Compared by text with the group last handled, so the sub group list is rebuilt only when
        // the main group has changed; rebuilding each time would throw away the clerk's sub group.
        if (cboMGroup->currentText() != m_lastMain) {
            m_lastMain = cboMGroup->currentText();
            fillSubGroups(itemId(cboMGroup));
            if (CboGroup->count() == 0) {
                ui::MsgBox(QStringLiteral("There are no SubGroups under this group."), ui::vbInformation, kValidationMsg);
                return false;
            }
            CboGroup->setCurrentIndex(0);
        }
        // Recorded before the code is made, so leaving the sub group box next with the same text
        // does not generate it a second time.
        m_lastSub = CboGroup->currentText();
        takeSubGroup(true);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Validating "), e);
    }
    return true;
}

// The id is taken over on each leaving, but the prefix and code are renewed only when the shown
// text has changed and the groups are open. It does not hold the focus; a failure is only
// reported.
bool FrmProductAddMaster::subGroupValidate()
{
    try {
        m_subGroupId = itemId(CboGroup);
        if ((m_adding || CboGroup->isEnabled()) && CboGroup->currentText() != m_lastSub) {
            m_lastSub = CboGroup->currentText();
            takeSubGroup(true);
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Validating "), e);
    }
    return true;
}

// ---- grids ----

void FrmProductAddMaster::hideEditor(QWidget* editor, ui::FlexGrid* grid)
{
    // Hiding an editor that has the focus fires its focus handler, which may call this function
    // again; hiding it twice changes nothing. The grid is focused after that, so that it ends up
    // with the keyboard, unless it is disabled.
    editor->hide();
    if (grid->isEnabled())
        grid->setFocus(Qt::OtherFocusReason);
}

void FrmProductAddMaster::hideValueEditor()
{
    cmbVal->hide();
    // The value column is wide: back at the left, every row shows its field name again.
    QScrollBar* across = FG->horizontalScrollBar();
    across->setValue(across->minimum());
}

// Copies each row from the one below and then drops the last grid row. The row after last must
// exist, so callers pass the last row less one: with blank row 4 at the end, deleting row 2 runs
// from 2 to 3, moves 3 and 4 up and leaves the blank row as 3. Column 0 is not copied, so the row
// numbers stay in sequence.
void FrmProductAddMaster::DeleteGridRow(ui::FlexGrid* grid, int first, int last, int cols)
{
    for (int r = first; r <= last; ++r)
        for (int c = 1; c <= cols; ++c)
            grid->setTextMatrix(r, c, grid->textMatrix(r + 1, c));
    grid->setRows(grid->rows() - 1);
}

void FrmProductAddMaster::fgKeyPress(int key)
{
    try {
        if (key == ui::KeyAsciiEnter) {
            // Enter goes from the name to the value, and from the value back to the row's first column.
            const bool fromValue = FG->col() == FgValue;
            FG->moveRight();
            if (fromValue)
                FG->moveHome();
            return;
        }
        // The name column is fixed and row 0 is the header; no editor opens on either.
        if (FG->col() != FgValue || FG->row() < 1)
            return;
        if (key == u'\'')
            key = 0;
        // Kinds 2, 3 and 4 hold numbers, 0 and 1 hold text, and for anything else no editor opens.
        // valKeyPress applies the finer rules: 1 must not be blank, 2 must not be negative, 3 must
        // be above zero.
        const QString kind = FG->textMatrix(FG->row(), FgKind);
        const bool numeric = kind == QLatin1String("2") || kind == QLatin1String("3") || kind == QLatin1String("4");
        if (!numeric && kind != QLatin1String("0") && kind != QLatin1String("1"))
            return;
        // The one box serves every row, so the allowed values of the field edited before have to
        // go first.
        cmbVal->clear();
        // Allowed values that cannot be read are said; the editor opens all the same.
        TrappedSteps step([](const ErrInfo& e) { showNamedError(QStringLiteral("Key Press"), e); });
        step([&] {
            for (const QString& v : fieldValues(mastersFile(), FG->textMatrix(FG->row(), FgFldId).toInt()))
                cmbVal->addItem(v);
        });
        // Otherwise the first allowed value would be preselected and Enter could store it without
        // the clerk choosing it.
        cmbVal->setCurrentIndex(-1);
        // A numeric field's value is held to the number rule (its sign is the field's own check).
        ui::setNumberRule(cmbVal->lineEdit(), numeric ? std::optional(ui::NumberRule{FG->numberRule(FgValue).label, 12,
                                                                                     true, true})
                                                      : std::nullopt);
        FG->openListEditor(cmbVal, key, numeric);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Key Press "), e);
    }
}

// Filters the keys by the field's kind and, on Enter, checks the value and writes it to the grid.
// A refused value returns with the editor still open, so the clerk can correct it.
void FrmProductAddMaster::valKeyPress(int& key)
{
    const int row = FG->row();
    const QString kind = FG->textMatrix(row, FgKind);
    if (key != ui::KeyAsciiEnter) {
        if (key == u'\'')
            key = 0;
        else if (key != ui::KeyAsciiBack && (kind == QLatin1String("2") || kind == QLatin1String("3"))
                 && !ui::isFigureKey(key))
            key = 0;
        else if (key != ui::KeyAsciiBack && kind == QLatin1String("4") && !inKeys(key, 43, 57))
            key = 0;
        return;
    }
    // Enter is used up here; left standing it could go on to be handled as a move to the next
    // control.
    key = 0;
    try {
        if (ui::numberRuleOf(cmbVal->lineEdit()) && !ui::checkNumber(cmbVal->lineEdit()))
            return;
        const QString text = cmbVal->currentText();
        const double v = ui::numberValue(text);
        const QString title = QStringLiteral("Validaiton Message");
        if (kind == QLatin1String("1") && text.trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Blank Value is not allowded."), ui::vbInformation, title);
            return;
        }
        // A blank value passes for this kind, unlike the next one, where a value has to be given.
        if (kind == QLatin1String("2") && !text.isEmpty() && v < 0) {
            ui::MsgBox(QStringLiteral("Value less than zero is not allowded."), ui::vbInformation, title);
            return;
        }
        if (kind == QLatin1String("3") && v <= 0) {
            ui::MsgBox(QStringLiteral("Value less than or equal to zero or blank is not allowded."), ui::vbInformation,
                       title);
            return;
        }
        // Answering No only keeps the value out of the field's list of known values; it is still
        // written to this product's cell below.
        if (!text.isEmpty()) {
            const int fieldId = FG->textMatrix(row, FgFldId).toInt();
            if (!fieldValueKnown(mastersFile(), fieldId, text)
                && ui::MsgBox(QStringLiteral("Value for field not found.\nDo you want add new one?"),
                              ui::vbYesNo | ui::vbQuestion)
                       == ui::vbYes)
                addFieldValue(mastersFile(), fieldId, text);
        }
        FG->setTextMatrix(row, FgValue, text);
        hideValueEditor();
        hideEditor(cmbVal, FG);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Key Press "), e);
    }
}

void FrmProductAddMaster::sourceKeyPress(int key)
{
    try {
        // Read before moveRight changes it; the test for the supplier code column needs the column
        // Enter was pressed in.
        const int col = fgSource->col();
        if (key == ui::KeyAsciiEnter) {
            fgSource->moveRight();
            if (col == SrcSupplCode)
                fgSource->moveHome();
            return;
        }
        // The date opens a row: gather() and the check on leaving a row both start from it, so the
        // other columns take no entry until it is there.
        if (col > SrcDate && fgSource->textMatrix(fgSource->row(), SrcDate).isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter the date."), ui::vbInformation, kValidationLower);
            fgSource->setFocus();
            return;
        }
        if (key == u'\'')
            key = 0;
        if (col == SrcDate) {
            // Drops a flag left over from an earlier editor, which would make the picker's first
            // loss of focus skip its commit.
            m_busy = false;
            // Space takes the cell's date; any other key (Backspace on a dated
            // cell too) shows the picker with the date it holds.
            const bool fromCell = key == ui::KeyAsciiSpace && !fgSource->textMatrix(fgSource->row(), SrcDate).isEmpty();
            // Taken before the editor opens, because opening may load another date into the
            // picker; it is put back unless the clerk asked for the cell's own date.
            const QDate held = DTPDate->value();
            if (fgSource->openDateEditor(DTPDate, key == ui::KeyAsciiBack ? key : ui::KeyAsciiSpace) && !fromCell)
                DTPDate->setValue(held);
        } else if (col == SrcActCode || col == SrcSupplCode) {
            fgSource->openTextEditor(txtSGrid, key);
        } else if (col == SrcActName) {
            fgSource->openListEditor(cmbAct, key);
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Key Press "), e);
    }
}

// Writes the picker's date to the current row and keeps one undated row at the end of the grid.
// The row and the last row are read first, since moving and resizing change what the grid would
// answer.
void FrmProductAddMaster::dateCommit()
{
    const int row = fgSource->row();
    const int last = fgSource->rows() - 1;
    if (!DTPDate->isNull() && DTPDate->value().isValid()) {
        fgSource->setTextMatrix(row, SrcDate, DTPDate->value().toString(kDateFormat));
        fgSource->moveRight();
        // The last row has just been dated, so a new blank one is added. With last = 2 the grid
        // goes to 4 rows and row 3 gets the number 3; row equals last here, which is why row + 1
        // is the right number.
        if (!fgSource->textMatrix(last, SrcDate).isEmpty()) {
            fgSource->setRows(last + 2);
            fgSource->setTextMatrix(last + 1, 0, QString::number(row + 1));
        }
    } else {
        // Clearing the date removes the whole row with its account. The blank row at the end is
        // kept, as the next supplier is entered there.
        fgSource->setTextMatrix(row, SrcDate, QString());
        if (row != last)
            DeleteGridRow(fgSource, row, last - 1, 5);
    }
    hideEditor(DTPDate, fgSource);
}

void FrmProductAddMaster::sGridKeyPress(int& key)
{
    if (key != ui::KeyAsciiEnter)
        return;
    key = 0;
    try {
        const int row = fgSource->row();
        const QString text = txtSGrid->text();
        if (fgSource->col() == SrcActCode) {
            // An empty code is no error: the cells stay as they are and the cursor moves on to the
            // account name.
            if (!text.isEmpty()) {
                SupplierAccount a;
                const AccountLookup l = supplierByCode(mastersFile(), ctx().gNewId, text, a);
                if (l != AccountLookup::Found) {
                    ui::MsgBox(l == AccountLookup::NotFound ? QStringLiteral("Account Code not found.")
                                                            : QStringLiteral("Account Name not found."),
                               ui::vbInformation, kValidationMsg);
                    // Returns with the editor open and the cells untouched, so the row keeps its
                    // previous account.
                    return;
                }
                // Name, code and hidden id are written together from the one account found;
                // gather() saves only the id, so the three must not drift apart.
                fgSource->setTextMatrix(row, SrcActName, a.name);
                fgSource->setTextMatrix(row, SrcActCode, a.code);
                fgSource->setTextMatrix(row, SrcActId, QString::number(a.id));
            }
            fgSource->moveRight();
            hideEditor(txtSGrid, fgSource);
        } else if (fgSource->col() == SrcSupplCode) {
            // The supplier's own code is free text and is not looked up. The cursor then returns
            // to the date column of the same row.
            fgSource->setTextMatrix(row, SrcSupplCode, text);
            fgSource->setCol(SrcDate);
            hideEditor(txtSGrid, fgSource);
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Key Press "), e);
    }
}

void FrmProductAddMaster::actKeyPress(int& key)
{
    if (key == u'\'') {
        key = 0;
        return;
    }
    if (key != ui::KeyAsciiEnter)
        return;
    key = 0;
    try {
        const int row = fgSource->row();
        const QString text = cmbAct->currentText();
        // A blank name takes the account off the row, hidden id included. If the row still has a
        // date, ChkSourceRow will ask for an account before the row is left.
        if (text.isEmpty()) {
            for (int c : {SrcActName, SrcActCode, SrcActId})
                fgSource->setTextMatrix(row, c, QString());
            hideEditor(cmbAct, fgSource);
            return;
        }
        SupplierAccount a;
        if (supplierByName(mastersFile(), ctx().gNewId, text, a) != AccountLookup::Found) {
            ui::MsgBox(QStringLiteral("Account Name not found."), ui::vbInformation, kValidationMsg);
            return;
        }
        fgSource->setTextMatrix(row, SrcActName, a.name);
        fgSource->setTextMatrix(row, SrcActCode, a.code);
        fgSource->setTextMatrix(row, SrcActId, QString::number(a.id));
        fgSource->moveRight();
        hideEditor(cmbAct, fgSource);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("Key Press "), e);
    }
}

// True means the row may be left. Rows outside the grid pass, because the remembered row may have
// been deleted meanwhile, and so do undated rows. A row with a date needs an account id; an empty
// id cell reads as 0.
bool FrmProductAddMaster::ChkSourceRow(int row)
{
    if (row < 1 || row >= fgSource->rows())
        return true;
    if (!fgSource->textMatrix(row, SrcDate).isEmpty() && fgSource->textMatrix(row, SrcActId).toInt() == 0) {
        ui::MsgBox(QStringLiteral("Enter Account Name."), ui::vbInformation, kValidationLower);
        return false;
    }
    return true;
}

void FrmProductAddMaster::gdnKeyPress(int key)
{
    try {
        const int col = FgGdn->col();
        if (key == ui::KeyAsciiEnter) {
            FgGdn->moveRight();
            // The column was read before the move: from the max level, Enter goes on to the start
            // of the next row.
            if (col == GdnMax) {
                FgGdn->moveHome();
                FgGdn->moveDown();
            }
            return;
        }
        if (key == u'\'')
            key = 0;
        if (col == GdnName) {
            // A flag left over from an earlier Enter would make the box close without committing
            // the name.
            m_busy = false;
            FgGdn->openListEditor(cmbGdnName, key);
        } else if (col == GdnMin || col == GdnMax) {
            m_busy = false;
            FgGdn->openTextEditor(txtGridGdn, key, true);
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("FgGdn Key Press "), e);
    }
}

void FrmProductAddMaster::gridGdnKeyPress(int& key)
{
    if (key == ui::KeyAsciiEnter) {
        key = 0;
        // Set before hideEditor so that the focus handler of this box only hides it and does not
        // pull the focus about a second time.
        m_busy = true;
        const QString text = txtGridGdn->text();
        const int col = FgGdn->col();
        // An empty entry closes the box and leaves the level in the cell as it was.
        if (text.isEmpty()) {
            hideEditor(txtGridGdn, FgGdn);
            return;
        }
        FgGdn->setTextMatrix(FgGdn->row(), col, FmtNum(ui::numberValue(text), 2));
        txtGridGdn->clear();
        hideEditor(txtGridGdn, FgGdn);
        // The cell moves only after the value is written, because setTextMatrix above uses the
        // current row. After the max level the entry goes on at the name in the next row.
        if (col == GdnMax) {
            FgGdn->moveDown();
            FgGdn->setCol(GdnName);
        } else {
            FgGdn->moveRight();
        }
        return;
    }
    if (key == u'\'' || (key != ui::KeyAsciiBack && key != 0 && !ui::isFigureKey(key)))
        key = 0;
}

// Commits the godown name to the current row, either on Enter or when the box is left, and returns
// false when the name is unknown or a step fails. Only Enter moves the cell and returns the focus
// to the grid; when the clerk leaves for another control, the focus is not taken back.
bool FrmProductAddMaster::gdnCommit(bool byEnter)
{
    try {
        const int row = FgGdn->row();
        const int last = FgGdn->rows() - 1;
        const QString text = cmbGdnName->currentText();
        // A blank name clears the godown. Leaving the box then also deletes the row, unless it is
        // the blank one at the end; Enter keeps the row so the clerk can go on in it.
        if (text.isEmpty()) {
            FgGdn->setTextMatrix(row, GdnId, QString());
            FgGdn->setTextMatrix(row, GdnName, QString());
            if (!byEnter && row != last)
                DeleteGridRow(FgGdn, row, last - 1, 4);
            cmbGdnName->hide();
            if (byEnter)
                FgGdn->setFocus();
            return true;
        }
        const int id = godownByName(mastersFile(), ctx().gNewId, text);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("The following Godowm not found in master.\n") + text, ui::vbInformation,
                       QStringLiteral("Informative message"));
            return false;
        }
        FgGdn->setTextMatrix(row, GdnName, text);
        FgGdn->setTextMatrix(row, GdnId, QString::number(id));
        if (byEnter && FgGdn->col() < FgGdn->cols() - 1)
            FgGdn->moveRight();
        // Once the last row holds a godown a new blank one follows: with last = 2 the grid goes to
        // 4 rows and the new row is numbered 3. gather() skips the last row, so without this the
        // newest godown would not be saved.
        if (FgGdn->textMatrix(last, GdnId).toInt() > 0) {
            FgGdn->setRows(last + 2);
            FgGdn->setTextMatrix(last + 1, 0, QString::number(last + 1));
        }
        cmbGdnName->hide();
        if (byEnter)
            FgGdn->setFocus();
        return true;
    } catch (const std::exception& e) {
        stepError(byEnter ? QStringLiteral("Key Press ") : QStringLiteral("Validating "), e);
        return false;
    }
}

// ---- save ----

ProductEntry FrmProductAddMaster::gather() const
{
    ProductEntry e;
    // Id 0 marks a new product. m_prdId may still hold the id of the product just saved, so the
    // mode decides and not the id alone.
    e.id = m_adding ? 0 : m_prdId;
    e.name = TxtName->text();
    e.spec = cmbSpec->currentText();
    e.code = txtCode->text();
    // A stored type none of the four stays as it is stored.
    e.type = CboType->currentIndex() >= 0 ? QString::number(CboType->currentIndex() + 1) : CboType->placeholderText();
    e.subGroupId = CboGroup->currentIndex() >= 0 ? itemId(CboGroup) : 0;
    e.unit1 = CboUnit->currentIndex() >= 0 ? itemId(CboUnit) : 0;
    e.unit2 = itemId(CboUnit2);
    e.unit3 = itemId(CboUnit3);
    e.reorder = ui::numberValue(TxtRecord->text());
    e.tariff = TxtTrfCls->text();
    e.chapter = TxtChptHd->text();
    e.batchControl = ChEnbCtrl->isChecked();
    // The ids come from the last validation of each part box and not from the texts shown; save()
    // therefore validates the active box before gathering.
    e.parts = m_partIds;
    // Runs over every row, since this grid has no blank row at the end.
    for (int r = 1; r < FG->rows(); ++r)
        e.fields.push_back({FG->textMatrix(r, FgFldId).toInt(), FG->textMatrix(r, FgKind), FG->textMatrix(r, FgValue)});
    // Stops before the last row, the blank one for new entries: a grid of 4 rows gives suppliers
    // from rows 1 and 2. The godown loop below does the same.
    for (int r = 1; r < fgSource->rows() - 1; ++r)
        e.suppliers.push_back({QDate::fromString(fgSource->textMatrix(r, SrcDate), kDateFormat),
                               fgSource->textMatrix(r, SrcActId).toInt(), fgSource->textMatrix(r, SrcSupplCode)});
    for (int r = 1; r < FgGdn->rows() - 1; ++r)
        e.godowns.push_back({FgGdn->textMatrix(r, GdnId).toInt(), db::leadingNumber(FgGdn->textMatrix(r, GdnMin)),
                             db::leadingNumber(FgGdn->textMatrix(r, GdnMax))});
    return e;
}

void FrmProductAddMaster::focusRefusal(const Refusal& r)
{
    ui::FlexGrid* grid = nullptr;
    switch (r.field) {
    case EntryField::Name: TxtName->setFocus(); break;
    case EntryField::Code: txtCode->setFocus(); break;
    case EntryField::SubGroup: CboGroup->setFocus(); break;
    case EntryField::BaseUnit: CboUnit->setFocus(); break;
    case EntryField::SecondUnit: CboUnit2->setFocus(); break;
    case EntryField::ThirdUnit: CboUnit3->setFocus(); break;
    case EntryField::Fields: grid = FG; break;
    case EntryField::Suppliers: grid = fgSource; break;
    case EntryField::Godowns: grid = FgGdn; break;
    case EntryField::None: break;
    }
    if (grid) {
        // Refusals count their rows from 0 and the grid has a header, so a refusal for row 0
        // selects grid row 1. The extra fields go to the value column, as the name beside it
        // cannot be typed into.
        grid->setCurrentCell(r.row + 1, grid == FG ? FgValue : 1);
        grid->setFocus();
    }
}

void FrmProductAddMaster::save()
{
    // F12 does not move the focus, so the control being edited has not been validated yet; this
    // settles its part id or group before the values are gathered.
    if (!ui::validateActive(this) || !ui::checkNumber(TxtRecord))
        return;
    Context& c = ctx();
    // Gathered once, so that both checks and the save work on the same values.
    ProductEntry e = gather();
    try {
        const Refusal r = FormValidating(mastersFile(), c.gNewId, e);
        if (r) {
            ui::MsgBox(r.message, ui::vbInformation, r.title);
            focusRefusal(r);
            return;
        }
    } catch (const std::exception& ex) {
        stepError(QStringLiteral("FormValidating "), ex);
        return;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmbVal, txtSGrid, cmbAct})
        w->hide();
    try {
        const GridCheck g = ValidatePrdGrids(c.gCnYear.get(), c.gNewId, c.gYearId, e, m_loadedBatch);
        // Warnings are shown and the save goes on; only a refusal stops it. The number control as
        // loaded is passed along so that the check can compare it with the value now chosen.
        for (const QString& w : g.warnings)
            ui::MsgBox(w, ui::vbCritical, QStringLiteral("Important message"));
        if (g.refusal) {
            ui::MsgBox(g.refusal.message, ui::vbInformation, g.refusal.title);
            focusRefusal(g.refusal);
            return;
        }
    } catch (const std::exception& ex) {
        stepError(QStringLiteral("Validating "), ex);
        return;
    }
    int id = 0;
    try {
        id = SavePrdMst(mastersFile(), c.gNewId, c.gLocId, c.gUserId, e);
    } catch (const ProductRefused& r) {
        // Handlers are tried from top to bottom, so the specific ones have to stand before
        // std::exception. A refusal raised during the save is shown like those of the checks, with
        // the entry left in the window.
        ui::MsgBox(r.refusal.message, ui::vbInformation, r.refusal.title);
        focusRefusal(r.refusal);
        return;
    } catch (const db::Error& ex) {
        // A lock or a key clash is told as another user being at work, so the clerk can simply
        // save again; the window still holds the whole entry.
        if (ex.kind() == db::Error::Kind::Locked || ex.kind() == db::Error::Kind::KeyClash) {
            ui::MsgBox(QStringLiteral("Someone else on network is working on same Master Entery"),
                       ui::vbInformation, QStringLiteral("Help message - Save entry after some time"));
        } else {
            const ErrInfo info = errInfo(ex);
            ui::MsgBox(savingFailure(info, QStringLiteral("Please save this entry after some time.")),
                       ui::vbExclamation, QStringLiteral("Informative message"));
        }
        return;
    } catch (const std::exception& ex) {
        const ErrInfo info = errInfo(ex);
        ui::MsgBox(savingFailure(info, QStringLiteral("Please save this entry after some time.")),
                   ui::vbExclamation, QStringLiteral("Informative message"));
        return;
    }
    // Committed: what follows is reported and the product stays saved.
    setMaster("blnAddOk", true);
    const bool wasAdding = m_adding;
    const QString savedName = TxtName->text().toUpper();
    try {
        PutPrdInLists(mastersFile(), id);
        if (wasAdding)
            AddPrdToCbos(id, savedName);
    } catch (const std::exception& ex) {
        const ErrInfo info = errInfo(ex);
        ui::MsgBox(QStringLiteral("(After saving) ") + info.description + QStringLiteral(" ") + QString::number(info.number)
                       + QStringLiteral(" ") + info.source,
                   ui::vbInformation, QStringLiteral("Information message"));
    }
    // The open windows' product lists offer it at once.
    NotifyMasterChanged(MasterKind::Product);
    NewProduct();
    // NewProduct has just set this to 0, so the saved id is put back afterwards. The window is in
    // adding mode, so gather() still sends 0 for the next product.
    m_prdId = id;
    // The conversion window runs its own event loop, in which this dialog may be closed and
    // destroyed. The guarded pointer shows that, and the function returns before it touches a
    // member.
    QPointer<FrmProductAddMaster> self(this);
    if (QWidget* w = app::WindowRegistry::instance().create(QStringLiteral("FrmUnitCnv"), nullptr)) {
        w->setProperty("lngPrdIdPub", id);
        // The window deletes itself on closing, so w must not be used after runModal returns.
        w->setAttribute(Qt::WA_DeleteOnClose);
        runModal(w);
    } else {
        app::showNotAvailable();
    }
    if (!self)
        return;
    setMaster("blnAddOk", true);
    // The product picker is loaded again, hidden, so its lists hold the product.
    try {
        app::WindowRegistry& reg = app::WindowRegistry::instance();
        if (QWidget* old = reg.shared(QStringLiteral("FrmPrdSelect"))) {
            // Read before the delete, since the picker cannot be asked for its parent afterwards.
            QWidget* host = old->parentWidget();
            delete old;
            // A subwindow frame in the main window's area would stay behind empty, so it goes too;
            // deleteLater leaves that to the event loop. Any other parent is left alone.
            if (host && host->windowType() == Qt::SubWindow)
                host->deleteLater();
            if (QWidget* fresh = reg.sharedOrCreate(QStringLiteral("FrmPrdSelect"), nullptr))
                fresh->hide();
        }
    } catch (const std::exception& ex) {
        const ErrInfo info = errInfo(ex);
        ui::MsgBox(QStringLiteral("(After saving) ") + info.description + QStringLiteral(" ") + QString::number(info.number)
                       + QStringLiteral(" ") + info.source,
                   ui::vbInformation, QStringLiteral("Information message"));
    }
    cmbPrd[0]->setFocus(Qt::OtherFocusReason);
}

} // namespace vv::masters::products
