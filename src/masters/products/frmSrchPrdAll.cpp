/*
 * Finds products by name or code pattern, source, parts or extra fields, and hands the choice back
 * through the shared context. One class serves three windows: Plain has the pattern boxes and list
 * alone, while All and Multi add the criteria panels, and Multi also has check boxes. Each search
 * ends in fill, which replaces the list and picks its first row. Ok, Cancel, Enter and a double
 * click go through handBack, which records the result before closing, because closing itself
 * records a cancel when nothing was recorded yet.
 */
#include "masters/products/frmSrchPrdAll.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "masters/products/captions.h"
#include "services/masters/products/fields.h"
#include "masters/products/formhelp.h"
#include "masters/products/mastersfile.h"
#include "services/masters/products/parts.h"
#include "masters/products/steperror.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vv::masters::products {

namespace {

// The three names are separate registry entries, so openers choose the variant by name.
const app::RegisterWindow regAll(QStringLiteral("frmSrchPrdAll"), [](QWidget* p) { return new frmSrchPrdAll(p); });
const app::RegisterWindow regMulti(QStringLiteral("frmSrchMultiPrd"), [](QWidget* p) { return new frmSrchMultiPrd(p); });
const app::RegisterWindow regPlain(QStringLiteral("frmSrchPrd"), [](QWidget* p) { return new frmSrchPrd(p); });

// Must match the order in which build adds the list's columns.
enum ListColumn { ColCode, ColName, ColId };
// Must match the caption string given to Fg in build. The last two columns have zero width and
// carry the field id and the kind code for gridKey, editorKey and showFields.
enum FieldColumn { FgSr, FgName, FgValue, FgFldId, FgValid };

const QString kValidation = QStringLiteral("Validation Message");
const QColor kCurrentCell(192, 255, 255);

void refuseInBox(QWidget* box, const QString& message)
{
    ui::MsgBox(message, ui::vbInformation, kValidation);
    // The refusal usually comes from a focus-lost handler, while the focus is still on its way to
    // another control; a direct setFocus could be overridden by that move. Posting it lets the
    // move finish first. With the box as context, the call is dropped if the box is deleted before
    // it runs.
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

// The field criteria: the value of a field that takes any numeric value may
// be negative, as the product master stores it.
class CriteriaGrid : public ui::FlexGrid {
public:
    using ui::FlexGrid::FlexGrid;
    ui::NumberRule numberRule(int col) const override
    {
        ui::NumberRule rule = ui::FlexGrid::numberRule(col);
        // The rule depends on the row and not only on the column: each row is another field with
        // its own kind, so the current row's hidden code is read on every call.
        rule.negative = textMatrix(row(), FgValid) == QLatin1String("4");
        return rule;
    }
};

// The keys that can move the list's selection; after one of them is released, the picked product
// has to be read again.
bool isNavigationKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home
        || key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

} // namespace

// The boxes' lost-focus handlers search through this dialog's members; its
// base parts take the focus from them as they delete them.
SrchPrdDialog::~SrchPrdDialog() { ui::dropFocusHandlers(this); }

SrchPrdDialog::SrchPrdDialog(Kind kind, QWidget* parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(QString::fromLatin1(kind == Kind::All ? "frmSrchPrdAll" : kind == Kind::Multi ? "frmSrchMultiPrd" : "frmSrchPrd"));
    setWindowTitle(QStringLiteral("Search Product"));
    setModal(true);
    build();
    // Plain has no criteria widgets, and popUpData would write to them. For the others a failed
    // load is reported and the dialog opens with whatever was filled up to then, so the pattern
    // search can still be used.
    if (m_kind != Kind::Plain) {
        try {
            popUpData();
        } catch (const std::exception& e) {
            stepError(QStringLiteral("(PopUpData) "), e);
        }
    }
}

// Creates the controls, then connects them. The list, labels and pattern boxes exist in every
// variant; the source, part and field controls exist only when large is true, so code that touches
// them must not run for Plain.
void SrchPrdDialog::build()
{
    const bool large = m_kind != Kind::Plain;
    if (large) {
        resize(ui::twipsToPixels(11910), ui::twipsToPixels(7005));
        move(0, ui::twipsToPixels(1100));
    } else {
        resize(ui::twipsToPixels(7905), ui::twipsToPixels(6810));
        move(ui::twipsToPixels(2500), ui::twipsToPixels(1000));
    }

    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    optPrdSel_0 = new QRadioButton(QStringLiteral("Product &Name"), this);
    optPrdSel_1 = new QRadioButton(QStringLiteral("Product &Code"), this);
    named(optPrdSel_0, "optPrdSel_0");
    named(optPrdSel_1, "optPrdSel_1");
    txtPrdName = new QLineEdit(this);
    named(txtPrdName, "txtPrdName");
    TxtPrdCode = new QLineEdit(this);
    named(TxtPrdCode, "TxtPrdCode");
    lvwPrd = new ui::ReportList(this);
    named(lvwPrd, "lvwPrd");
    lvwPrd->addColumn(QStringLiteral("Product Code"), large ? 1200 : 1500);
    lvwPrd->addColumn(QStringLiteral("Product Name"), large ? 4000 : 5400);
    // Zero width hides the id, yet pickSelected, handBackRow and ok read the product from this
    // column.
    lvwPrd->addColumn(QStringLiteral("Product Id "), 0);
    lvwPrd->setCheckBoxes(m_kind == Kind::Multi);
    lvwPrd->setMultiSelect(m_kind == Kind::Multi);
    // Enter in the list hands the row back, so it must not be turned into a Tab.
    ui::setTag(lvwPrd, ui::NoEnterTag);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    named(cmdOk, "cmdOk");
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    named(cmdCancel, "cmdCancel");
    for (QPushButton* b : {cmdOk, cmdCancel})
        b->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Type * in start & type some text, then press ENTER key, this will search products "
                                       "containing the text you typed. Type numbers of ? in start, & type some text, then "
                                       "press ENTER key, this will search the products by matching the text you typed "
                                       "from the position, after numbers of ? you typed."),
                        this);
    named(Label1, "Label1");
    Label1->setWordWrap(true);

    auto* top = new QGridLayout;
    top->addWidget(optPrdSel_0, 0, 0);
    top->addWidget(txtPrdName, 0, 1);
    top->addWidget(optPrdSel_1, 1, 0);
    top->addWidget(TxtPrdCode, 1, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(lvwPrd, 1);
    left->addWidget(Label1);
    auto* buttons = new QHBoxLayout;
    // ChSelAll is created for Multi alone; the code that uses it tests the pointer first.
    if (m_kind == Kind::Multi) {
        ChSelAll = new QCheckBox(QStringLiteral("&Select All"), this);
        named(ChSelAll, "ChSelAll");
        buttons->addWidget(ChSelAll);
    }
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    left->addLayout(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    if (large) {
        auto* right = new QVBoxLayout;
        auto* fr3 = new QGroupBox(QStringLiteral("Product Source"), this);
        named(fr3, "fr3");
        cmbPrdSrc = new QComboBox(fr3);
        named(cmbPrdSrc, "cmbPrdSrc");
        cmbPrdSrc->setEditable(true);
        cmbPrdSrc->setInsertPolicy(QComboBox::NoInsert);
        txtPrdSrc = new QLineEdit(fr3);
        named(txtPrdSrc, "txtPrdSrc");
        auto* src = new QHBoxLayout(fr3);
        src->addWidget(cmbPrdSrc, 3);
        src->addWidget(txtPrdSrc, 1);
        right->addWidget(fr3);

        auto* fr1 = new QGroupBox(QStringLiteral("Product Parts"), this);
        named(fr1, "fr1");
        auto* parts = new QGridLayout(fr1);
        // Stand until popUpData replaces them with the company's own captions, and remain if it
        // has none.
        const char* designed[5] = {"Unit", "Type", "Min Level", "Record", "Max Level"};
        for (int k = 0; k < 5; ++k) {
            lbl[k] = new QLabel(QString::fromLatin1(designed[k]), fr1);
            lbl[k]->setObjectName(QStringLiteral("lbl%1").arg(k + 1));
            cmbPrd[k] = new QComboBox(fr1);
            cmbPrd[k]->setObjectName(QStringLiteral("cmbPrd%1").arg(k + 1));
            cmbPrd[k]->setEditable(true);
            cmbPrd[k]->setInsertPolicy(QComboBox::NoInsert);
            parts->addWidget(lbl[k], k, 0);
            parts->addWidget(cmbPrd[k], k, 1);
        }
        cmdShow1 = new QPushButton(QStringLiteral("Show"), fr1);
        named(cmdShow1, "cmdShow1");
        cmdShow1->setAutoDefault(false);
        // Stays off until partLeft has resolved at least one part name to an id.
        cmdShow1->setEnabled(false);
        parts->addWidget(cmdShow1, 5, 1, Qt::AlignRight);
        right->addWidget(fr1);

        auto* fr2 = new QGroupBox(QStringLiteral("Extra Filelds"), this);
        named(fr2, "fr2");
        Fg = new CriteriaGrid(fr2);
        named(Fg, "Fg");
        Fg->setFormatString(QStringLiteral("Sr.|Extra Field                                 |value                                             |PrdFldId|FldValid"));
        Fg->setColWidth(FgFldId, 0);
        Fg->setColWidth(FgValid, 0);
        Fg->setRows(1);
        // A child of the grid, so its position is relative to Fg.
        txtGrid = new QLineEdit(Fg);
        named(txtGrid, "txtGrid");
        txtGrid->hide();
        ui::setTag(Fg, ui::NoEnterTag);
        ui::setTag(txtGrid, ui::NoEnterTag);
        // Rows are made at least as tall as the editor, so it fits inside the cell it covers.
        Fg->setRowHeightMin(ui::pixelsToTwips(txtGrid->sizeHint().height()));
        cmdShow2 = new QPushButton(QStringLiteral("Show"), fr2);
        named(cmdShow2, "cmdShow2");
        cmdShow2->setAutoDefault(false);
        auto* fl = new QVBoxLayout(fr2);
        fl->addWidget(Fg);
        fl->addWidget(cmdShow2, 0, Qt::AlignRight);
        right->addWidget(fr2, 1);
        layout->addLayout(right, 2);
    }
    // Nothing can be picked before a search has found rows; fill switches both on and off from
    // then on.
    lvwPrd->setEnabled(false);
    cmdOk->setEnabled(false);

    // Keys and checks.
    // Enter in a pattern box searches at once and, with rows found, goes on to the list.
    ui::setKeyPreview(this, [this](QWidget* active, int& key) {
        if (key == ui::KeyAsciiEnter && (active == txtPrdName || active == TxtPrdCode)) {
            auto* box = static_cast<QLineEdit*>(active);
            const bool ok = patternLeft(box, box == txtPrdName ? SearchField::Name : SearchField::Code);
            // Remembered even when the pattern was refused, so the focus loss that may follow does
            // not repeat the same search and message.
            m_searched = box->text();
            if (!ok)
                return;
            // With rows found the focus goes to the list, where a second Enter hands back the
            // selected row. An empty box or an empty result falls through to the ordinary
            // Enter-as-Tab.
            if (lvwPrd->isEnabled() && !box->text().isEmpty()) {
                lvwPrd->setFocus();
                return;
            }
        }
        ui::EnterToTab(active, key);
    }, [](QWidget* active, int& key, Qt::KeyboardModifiers) { ui::EnterToTabDn(active, key); });
    ui::onKeyPress(txtPrdName, [this](int& key) { key = filterPatternKey(txtPrdName->text(), key, m_nameEmpty); });
    ui::onKeyPress(TxtPrdCode, [this](int& key) { key = filterPatternKey(TxtPrdCode->text(), key, m_codeEmpty); });
    auto leaving = [this] { return focusLeftToButton(this, {cmdCancel}); };
    // Leaving a box searches, unless Enter searched its text already.
    auto boxLeft = [this, leaving](QLineEdit* box, SearchField field) {
        // Enter on "*oil" searches and remembers the text, so leaving the box straight afterwards
        // does not search again. If the text became "*oil 5" in between, it differs and is
        // searched. The memory is cleared at each leaving, so it covers one departure only.
        const bool searched = m_searched && *m_searched == box->text();
        m_searched.reset();
        // On the way to Cancel no search runs, so a faulty pattern cannot hold the clerk in the
        // dialog.
        if (!searched && !leaving())
            patternLeft(box, field);
    };
    ui::onFocus(txtPrdName, {}, [boxLeft, this] { boxLeft(txtPrdName, SearchField::Name); });
    ui::onFocus(TxtPrdCode, {}, [boxLeft, this] { boxLeft(TxtPrdCode, SearchField::Code); });
    // Only the box of the chosen option stays enabled, so one pattern at a time is in use.
    connect(optPrdSel_0, &QRadioButton::clicked, this, [this] {
        txtPrdName->setEnabled(true);
        TxtPrdCode->setEnabled(false);
    });
    connect(optPrdSel_1, &QRadioButton::clicked, this, [this] {
        txtPrdName->setEnabled(false);
        TxtPrdCode->setEnabled(true);
    });
    connect(lvwPrd, &ui::ReportList::itemClick, this, [this](int) { pickSelected(); });
    connect(lvwPrd, &ui::ReportList::itemDblClick, this, [this](int row) { handBackRow(row); });
    connect(lvwPrd, &ui::ReportList::columnClick, this, [this](int col) {
        // Each click sorts ascending, also on a column already sorted. The order lasts until a
        // fill that switches sorting off.
        lvwPrd->setSortKey(col);
        lvwPrd->setSortOrder(Qt::AscendingOrder);
        lvwPrd->setSorted(true);
    });
    // Handled on release, when the list has already moved its selection; on key down the old row
    // would still be read.
    ui::onKeyUp(lvwPrd, [this](int key, Qt::KeyboardModifiers) {
        if (isNavigationKey(key))
            pickSelected();
    });
    ui::onKeyPress(lvwPrd, [this](int& key) {
        if (key == ui::KeyAsciiEnter) {
            key = 0;
            handBackRow(lvwPrd->selectedRow());
        }
    });
    connect(cmdOk, &QPushButton::clicked, this, [this] { ok(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cancel(); });
    if (ChSelAll)
        connect(ChSelAll, &QCheckBox::toggled, this, [this](bool on) {
            // Checks the rows present now; fill gives the state of the box to rows that arrive
            // later.
            for (int r = 0; r < lvwPrd->rowCount(); ++r)
                lvwPrd->setChecked(r, on);
        });
    // The widgets connected below were not created for Plain, so going on would use missing
    // controls.
    if (!large)
        return;

    for (int k = 0; k < 5; ++k) {
        QComboBox* c = cmbPrd[k];
        ui::setDropDownOnFocus(c);
        ui::onKeyPress(c, [](int& key) {
            // An apostrophe is swallowed in the criteria boxes by zeroing the key.
            if (key == '\'')
                key = 0;
        });
        ui::onFocus(c, {}, [this, k, leaving] {
            // Part numbers run from 1 to 5 while the arrays run from 0 to 4, hence the + 1;
            // partLeft subtracts it again.
            if (!leaving())
                partLeft(k + 1);
        });
    }
    ui::setDropDownOnFocus(cmbPrdSrc);
    ui::onKeyPress(cmbPrdSrc, [](int& key) {
        if (key == '\'')
            key = 0;
    });
    ui::onKeyPress(txtPrdSrc, [](int& key) {
        if (key == '\'')
            key = 0;
    });
    ui::onFocus(cmbPrdSrc, {}, [this, leaving] {
        if (!leaving())
            sourceNameLeft();
    });
    ui::onFocus(txtPrdSrc, [this] { SelAllTxt(txtPrdSrc); }, [this, leaving] {
        if (!leaving())
            sourceCodeLeft();
    });
    connect(cmdShow1, &QPushButton::clicked, this, [this] { showParts(); });
    connect(cmdShow2, &QPushButton::clicked, this, [this] { showFields(); });

    ui::onFocus(Fg, [this] { Fg->setCellBackColor(Fg->row(), Fg->col(), kCurrentCell); });
    connect(Fg, &ui::FlexGrid::enterCell, this, [this] { Fg->setCellBackColor(Fg->row(), Fg->col(), kCurrentCell); });
    // Works through row() and col(), so it relies on the signal arriving while the cell being left
    // is still the current one; enterCell then colours the new cell.
    connect(Fg, &ui::FlexGrid::leaveCell, this, [this] { Fg->setCellBackColor(Fg->row(), Fg->col(), Qt::white); });
    connect(Fg, &ui::FlexGrid::keyPress, this, [this](int key) { gridKey(key); });
    ui::onKeyPress(txtGrid, [this](int& key) { editorKey(key); });
    // Text not confirmed with Enter is not written to the cell; the editor just disappears and the
    // grid takes the focus back.
    ui::onFocus(txtGrid, {}, [this] {
        txtGrid->hide();
        if (Fg->isEnabled())
            Fg->setFocus();
    });
}

// Fills the choices in sequence: sources, captions, part lists, then the extra fields. An
// exception at one step skips all that follow, and the constructor reports it.
void SrchPrdDialog::popUpData()
{
    db::Connection& mst = mastersFile();
    const int company = ctx().gNewId;
    for (const QString& name : sourceNames(mst, company))
        cmbPrdSrc->addItem(name);
    // Adding the first item to an empty combo box selects it. Going back to -1 leaves the box
    // blank, so no source counts as chosen by accident.
    cmbPrdSrc->setCurrentIndex(-1);
    if (const auto caps = readCaptions(mst, company))
        for (int k = 0; k < 5; ++k)
            lbl[k]->setText((*caps)[k]);
    for (int k = 0; k < 5; ++k) {
        // listParts numbers the lists from 1, like partLeft does.
        for (const PartEntry& p : listParts(mst, company, k + 1))
            cmbPrd[k]->addItem(p.name);
        cmbPrd[k]->setCurrentIndex(-1);
    }
    // The company's fields in table order.
    const db::Recordset rs = mst.query(
        QStringLiteral("select PrdFldId, PrdFldName, PrdFldValId from PrdFld where NewId = ? order by PrdFldId"), {company});
    // One caption row plus one row per field; a company without fields leaves the captions alone.
    Fg->setRows(1 + static_cast<int>(rs.size()));
    for (size_t i = 0; i < rs.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        Fg->setTextMatrix(row, FgSr, QString::number(row));
        Fg->setTextMatrix(row, FgName, rs.field(i, 1).toString());
        Fg->setTextMatrix(row, FgValue, QString());
        Fg->setTextMatrix(row, FgFldId, rs.field(i, 0).toString());
        // gridKey and editorKey compare this code by exact text, so padding from the database has
        // to go first.
        Fg->setTextMatrix(row, FgValid, rs.field(i, 2).toString().trimmed().toUpper());
    }
}

void SrchPrdDialog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing places the cursor; a later one leaves the focus where the clerk had
    // it.
    if (!m_shown) {
        m_shown = true;
        txtPrdName->setFocus();
    }
}

// Returns false only when searchProducts rejects the pattern itself. A valid pattern without
// matches still reaches fill, which empties the list and disables Ok. An empty box changes
// nothing, and an error is reported but does not hold the focus.
bool SrchPrdDialog::patternLeft(QLineEdit* box, SearchField field)
{
    try {
        const QString typed = box->text();
        if (typed.isEmpty())
            return true;
        const auto rows = searchProducts(mastersFile(), ctx().gNewId, field, typed);
        if (!rows) {
            refuseInBox(box, QStringLiteral("Selection Criteria string is not correct."));
            return false;
        }
        // Plain drops a sort chosen by a column click; the other variants keep it for pattern
        // searches.
        fill(*rows, m_kind == Kind::Plain);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Validating) "), e);
    }
    return true;
}

bool SrchPrdDialog::nameLeft() { return patternLeft(txtPrdName, SearchField::Name); }
bool SrchPrdDialog::codeLeft() { return patternLeft(TxtPrdCode, SearchField::Code); }

// Replaces the whole list and brings the pick, the selection, Ok and the check marks into line
// with it. Every search must come through here, or Ok could hand back a product that is no longer
// listed.
void SrchPrdDialog::fill(const std::vector<FoundProduct>& rows, bool sortingOff)
{
    if (sortingOff)
        lvwPrd->setSorted(false);
    // Repainting is held back until all rows are in, which spares the redrawing of a long list.
    lvwPrd->setUpdatesEnabled(false);
    lvwPrd->clearItems();
    std::vector<QStringList> texts;
    texts.reserve(rows.size());
    for (const FoundProduct& p : rows)
        texts.push_back(QStringList{p.code, p.name, QString::number(p.id)});
    lvwPrd->addItems(texts);
    lvwPrd->setUpdatesEnabled(true);
    const bool any = lvwPrd->rowCount() > 0;
    // Read from the list and not from rows[0]: when a sort is active, another product may stand on
    // top. An empty list resets the pick to 0, so no earlier product lingers.
    m_pick = any ? lvwPrd->text(0, ColId).toLong() : 0;
    if (any)
        lvwPrd->setSelectedRow(0);
    cmdOk->setEnabled(any);
    lvwPrd->setEnabled(any);
    if (ChSelAll)
        for (int r = 0; r < lvwPrd->rowCount(); ++r)
            lvwPrd->setChecked(r, ChSelAll->isChecked());
}

// Turns the typed name of part n (1 to 5) into an id and keeps it in the combo's tag, where
// enbShow1 and showParts read it. The text alone is not used for the search.
bool SrchPrdDialog::partLeft(int n)
{
    QComboBox* c = cmbPrd[n - 1];
    try {
        const QString text = c->currentText();
        if (text.isEmpty()) {
            // An empty tag reads as 0, so a cleared box no longer counts as a criterion.
            ui::setTag(c, QString());
            enbShow1();
            return true;
        }
        const long id = partIdByName(mastersFile(), ctx().gNewId, n, text);
        ui::setTag(c, QString::number(id));
        // 0 stands for a name that was not found. It is written to the tag before the refusal, so
        // an id from an earlier name cannot remain behind the new text.
        if (id == 0) {
            refuseInBox(c, lbl[n - 1]->text() + QStringLiteral(" not found."));
            return false;
        }
        enbShow1();
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Validating) "), e);
    }
    return true;
}

// With the tags "", "7", "", "", "" one id is non-zero and Show is enabled; once that box is
// cleared as well, all read as 0 and it is disabled.
void SrchPrdDialog::enbShow1()
{
    bool any = false;
    for (QComboBox* c : cmbPrd)
        any = any || ui::tag(c).toLong() != 0;
    cmdShow1->setEnabled(any);
}

void SrchPrdDialog::showParts()
{
    try {
        // The position in the array tells which part is meant and 0 means not set: if only the
        // second part is chosen, with id 7, the search gets {0, 7, 0, 0, 0}.
        std::array<long, 5> ids{};
        for (int k = 0; k < 5; ++k)
            ids[k] = ui::tag(cmbPrd[k]).toLong();
        fill(productsWithParts(mastersFile(), ctx().gNewId, ids), true);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Show1 Click) "), e);
    }
}

void SrchPrdDialog::showFields()
{
    try {
        std::vector<FieldValue> criteria;
        // Starts below the caption row and takes only rows with a value, each paired with its
        // field id from the hidden column. Three fields with one filled in give a single
        // criterion.
        for (int r = 1; r < Fg->rows(); ++r)
            if (!Fg->textMatrix(r, FgValue).isEmpty())
                criteria.push_back({Fg->textMatrix(r, FgFldId).toLong(), Fg->textMatrix(r, FgValue)});
        fill(productsWithFieldValues(mastersFile(), ctx().gNewId, criteria), true);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Show2 Click) "), e);
    }
}

QString SrchPrdDialog::fieldKind(int row) const { return Fg->textMatrix(row, FgValid); }

void SrchPrdDialog::gridKey(int key)
{
    try {
        if (key == ui::KeyAsciiEnter) {
            // Remembered before moveRight changes it; Enter on the value column is followed by
            // moveHome.
            const int col = Fg->col();
            Fg->moveRight();
            if (col == FgValue)
                Fg->moveHome();
            return;
        }
        // The value is the only column that can be typed in; serial number and field name are for
        // display.
        if (Fg->col() != FgValue || key == '\'')
            return;
        const QString kind = fieldKind(Fg->row());
        // Kinds 0 and 1 open the editor as free text, 2 to 4 as a number. For any other code no
        // editor opens, so such a field cannot be given a value.
        if (kind == QLatin1String("0") || kind == QLatin1String("1"))
            Fg->openTextEditor(txtGrid, key, false);
        else if (kind == QLatin1String("2") || kind == QLatin1String("3") || kind == QLatin1String("4"))
            Fg->openTextEditor(txtGrid, key, true);
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Key Press) "), e);
    }
}

void SrchPrdDialog::editorKey(int& key)
{
    if (key == '\'') {
        key = 0;
        return;
    }
    if (key == ui::KeyAsciiEnter) {
        key = 0;
        // The text is copied before the editor is cleared. Confirming an empty editor empties the
        // cell, which takes the field out of the criteria in showFields.
        Fg->setTextMatrix(Fg->row(), Fg->col(), txtGrid->text());
        txtGrid->clear();
        txtGrid->hide();
        Fg->setFocus();
        return;
    }
    // Backspace has code 8, below both ranges tested next, so it has to be let through first.
    if (key == ui::KeyAsciiBack)
        return;
    const QString kind = fieldKind(Fg->row());
    // Codes 46 to 57 run from the point to the digit 9. Kind 4 starts at 43, the plus sign, which
    // also lets in the minus sign at 45, in keeping with the negative values that CriteriaGrid
    // allows for it.
    if ((kind == QLatin1String("2") || kind == QLatin1String("3")) && (key < 46 || key > 57))
        key = 0;
    else if (kind == QLatin1String("4") && (key < 43 || key > 57))
        key = 0;
}

// Has three outcomes. Without an account it shows the message itself and returns true. An account
// that is no party returns false, and the caller refuses and brings the focus back. A party fills
// both source boxes and lists its products.
bool SrchPrdDialog::sourceFound(const std::optional<SourceAccount>& a, const QString& message)
{
    if (!a) {
        // Nothing of that name: the old source stays and the focus may leave.
        ui::MsgBox(message, ui::vbInformation, kValidation);
        return true;
    }
    if (!a->party)
        return false;
    // Both boxes are written from the record found, so entering the name supplies the code and
    // entering the code supplies the name.
    cmbPrdSrc->setEditText(a->name);
    txtPrdSrc->setText(a->code);
    ui::setTag(txtPrdSrc, QString::number(a->actId));
    lvwPrd->setSorted(false);
    fill(productsOfSource(mastersFile(), ctx().gNewId, a->actId), true);
    return true;
}

bool SrchPrdDialog::sourceNameLeft()
{
    try {
        const QString text = cmbPrdSrc->currentText();
        if (text.isEmpty()) {
            // Clearing the name also clears the code and the stored account id, so the boxes
            // cannot disagree. The product list stays as it was.
            txtPrdSrc->clear();
            ui::setTag(txtPrdSrc, QString());
            return true;
        }
        const auto a = findSource(mastersFile(), ctx().gNewId, SourceBy::Name, text);
        if (!sourceFound(a, QStringLiteral("Source Name not found."))) {
            refuseInBox(cmbPrdSrc, QStringLiteral("Source Name not found."));
            return false;
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Validating) "), e);
    }
    return true;
}

bool SrchPrdDialog::sourceCodeLeft()
{
    try {
        const QString text = txtPrdSrc->text();
        // An empty code is simply passed over; the name and the stored account id are kept. Only
        // an emptied name box clears the source.
        if (text.isEmpty())
            return true;
        const auto a = findSource(mastersFile(), ctx().gNewId, SourceBy::Code, text);
        if (!sourceFound(a, QStringLiteral("Source Code not found."))) {
            refuseInBox(txtPrdSrc, QStringLiteral("Source Code not found."));
            return false;
        }
    } catch (const std::exception& e) {
        stepError(QStringLiteral("(Validating) "), e);
    }
    return true;
}

void SrchPrdDialog::pickSelected()
{
    const int row = lvwPrd->selectedRow();
    // With no row selected the earlier pick is kept.
    if (row >= 0)
        m_pick = lvwPrd->text(row, ColId).toLong();
}

void SrchPrdDialog::handBackRow(int row)
{
    // Enter in the list passes selectedRow() on directly, which may be no row at all; the dialog
    // then stays open and nothing is recorded.
    if (row < 0 || row >= lvwPrd->rowCount())
        return;
    const QString id = lvwPrd->text(row, ColId);
    // The report reads only the list: the row goes into it too.
    handBack(id.toLong(), m_kind == Kind::Multi ? id : QString());
}

void SrchPrdDialog::ok()
{
    QString list;
    if (m_kind == Kind::Multi) {
        QStringList ids;
        for (int r = 0; r < lvwPrd->rowCount(); ++r)
            if (lvwPrd->isChecked(r))
                ids << lvwPrd->text(r, ColId);
        list = ids.join(QLatin1Char(','));
    }
    handBack(m_pick, list);
}

// Product 0 with an empty list is how the opener learns that nothing was chosen.
void SrchPrdDialog::cancel() { handBack(0, QString()); }

void SrchPrdDialog::handBack(long prdId, const QString& list)
{
    // Has to come before close(): closing a visible QDialog runs reject(), which would record 0
    // over the choice if m_handedBack were not yet set.
    record(prdId, list);
    close();
}

void SrchPrdDialog::record(long prdId, const QString& list)
{
    m_handedBack = true;
    ctx().gPrdId = prdId;
    // The other variants leave the shared list alone, so a list stored earlier by a multiple
    // search is not overwritten by them.
    if (m_kind == Kind::Multi)
        ctx().gPrdIdList = list;
}

void SrchPrdDialog::reject()
{
    // Closed without Ok (Escape, the title bar): as Cancel. The dialog goes
    // here and now; a close() from inside its own closing would be refused.
    if (!m_handedBack)
        record(0, QString());
    QDialog::reject();
}

} // namespace vv::masters::products
