/*
 * Links a menu document to the entry screen it opens and edits the options of that screen. Picking
 * a document finds the row stored for the company and year, and picking a screen takes its window
 * name from the catalogue; both put that name in m_formName before showOptions runs. showOptions
 * asks layoutOf which options the window has, then shows and loads just those controls from the
 * stored row, mainly from single characters of ext1. save looks up document and screen again by
 * their visible texts, and passes the values of all controls to storeFormSetting together with the
 * set of options that apply.
 */
#include "settings/frmFormSetting.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <initializer_list>
#include <vector>

namespace vv::settings {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmFormSetting"),
                                       [](QWidget* parent) { return new frmFormSetting(parent); });

// Returns the widget it names, with its own type, so that making, naming and assigning a control
// fit in one expression.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

using Items = std::vector<std::pair<QString, int>>;
using O = FormOption;

// The enum value of an option is its bit number in the set, and has() below reads it back the same
// way.
FormOptionSet optionSet(std::initializer_list<FormOption> options)
{
    FormOptionSet s;
    for (FormOption o : options)
        s.set(static_cast<size_t>(o));
    return s;
}

bool has(const FormOptionSet& s, FormOption o) { return s.test(static_cast<size_t>(o)); }

// Padding and letter case don't count, so "frmdc " matches "frmDC". Two blank names would match as
// well, which is why layoutOf tests for blank names before it compares.
bool sameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// The number at a position of an option string; -1 when the character is blank or not a digit.
int numberAt(const QString& ext1, int position)
{
    // Positions count from 1 but mid counts from 0. In "1203" position 4 reads index 3 and gives
    // 3; position 5 lies past the end, mid returns an empty string and the result is -1.
    const QString c = ext1.mid(position - 1, 1);
    return c.size() == 1 && c[0] >= u'0' && c[0] <= u'9' ? c[0].digitValue() : -1;
}

// Each pair is the text shown and the number kept as the combo's item data. Loading searches by
// that number and saving returns it, so a text may be moved or reworded but its number must stay.
const Items kEntryColumns = {{QStringLiteral("Standard"), 1},
                             {QStringLiteral("Remarks"), 2},
                             {QStringLiteral("Liters"), 3},
                             {QStringLiteral("Liters & Remarks"), 4}};
const Items kShortage = {{QStringLiteral("With shortage of qty"), 1}, {QStringLiteral("Without shortage of qty"), 2}};
const QString kDiscAmount = QStringLiteral("Discount on Amount");
const QString kDiscNone = QStringLiteral("No Discount on Products");
const Items kDiscAll = {{kDiscAmount, 1},
                        {QStringLiteral("Discount on Liters"), 2},
                        {QStringLiteral("Discount on Quantity"), 3},
                        {kDiscNone, 4}};
// The shorter lists keep the numbers of the full one: "No Discount on Products" is the second item
// here and still stands for 4.
const Items kDiscPrdNo = {{kDiscAmount, 1}, {kDiscNone, 4}};
const Items kDiscPurchase = {{kDiscAmount, 1}, {QStringLiteral("Discount on Quantity"), 3}, {kDiscNone, 4}};

} // namespace

// One entry describes a group of windows that share the same options. The lists for entry columns
// and discounts matter only when the matching option is in the set.
struct frmFormSetting::Layout {
    QStringList windows;     // catalogue window names
    QStringList catalogue;   // catalogue names, where only those are known
    FormOptionSet options;
    Items entryColumns;
    int entryColumnsAt = 1;  // the position the entry-columns combo is loaded from
    Items discounts;
    bool fromMenuRow = false;  // loaded from the menu's own row of this window
};

// Finds the entry by window name first and by catalogue name second, each time over the whole
// table, so a match by window name wins even when the catalogue name belongs to an earlier entry.
// A blank name skips its pass.
const frmFormSetting::Layout& frmFormSetting::layoutOf(const QString& formName, const QString& catalogueName) const
{
    // Built at the first call and never changed afterwards, so the references handed out stay
    // valid.
    static const std::vector<frmFormSetting::Layout> layouts = [] {
        std::vector<frmFormSetting::Layout> l;
        // The defaults suit an entry without combos of its own lists: no items, position 1, and a
        // row found by window name.
        const auto add = [&l](QStringList windows, QStringList catalogue, FormOptionSet options,
                              Items entryColumns = {}, int entryColumnsAt = 1, Items discounts = {},
                              bool fromMenuRow = false) {
            l.push_back(Layout{std::move(windows), std::move(catalogue), options, std::move(entryColumns),
                               entryColumnsAt, std::move(discounts), fromMenuRow});
        };
        add({QStringLiteral("frmSalBilNew")},
                     {QStringLiteral("Sales Invoice - Standard with settings")},
                     optionSet({O::EntryColumns, O::Discount, O::TaxPosition, O::FreeQty, O::TaxExempted, O::Mrp,
                                O::SecondDiscount, O::RateDecimals, O::NoProductList, O::Packing, O::AddColumn,
                                O::BasicRateForAdd, O::Excise, O::DcMoreLength, O::SecondQty, O::QtyBreakUp}),
                     kEntryColumns, 1, kDiscAll);
        add({QStringLiteral("FrmSalPrdNo")}, {}, optionSet({O::Discount}), {}, 1, kDiscPrdNo);
        add({QStringLiteral("frmDC")}, {QStringLiteral("DC (Standard)")}, optionSet({O::Packing}));
        // This window uses the entry-columns combo for the shortage choice and loads it from
        // position 3 instead of 1: a "2" there selects "Without shortage of qty".
        add({QStringLiteral("FrmPurNew")},
                     {QStringLiteral("Purchase bill - with settings")},
                     optionSet({O::TaxPosition, O::Discount, O::EntryColumns, O::FreeQty, O::TaxExempted,
                                O::AddOtherInTax, O::Excise, O::AddColumn, O::BasicRateForAdd, O::SecondDiscount,
                                O::RateDecimals, O::NoProductList, O::Packing}),
                     kShortage, 3, kDiscPurchase);
        add({QStringLiteral("frmSalesBill"), QStringLiteral("FrmSalesNew")},
                     {},
                     optionSet({O::TaxPosition, O::FreeQty, O::Mrp}));
        add({QStringLiteral("FrmSalesRet")}, {}, optionSet({O::Mrp}));
        add({QStringLiteral("frmPur"), QStringLiteral("frmPurDG")},
                     {},
                     optionSet({O::TaxPosition, O::TaxOn, O::FreeQty}));
        add({QStringLiteral("FrmPurRet")}, {}, optionSet({O::FreeQty}));
        add({QStringLiteral("FrmSalNRetTP")},
                     {QStringLiteral("Sales Invoice (Exchange Retail)"), QStringLiteral("Purchase (Retail - TP)")},
                     optionSet({O::TaxPosition}));
        add({QStringLiteral("FrmPurRetlTP"), QStringLiteral("FrmPurPhrm"), QStringLiteral("FrmPurPhrmI"),
                      QStringLiteral("FrmDCPhrm"), QStringLiteral("FrmSalesPhrm"), QStringLiteral("FrmSalRetPhrm"),
                      QStringLiteral("FrmPurRetPhrm")},
                     {QStringLiteral("Purchase (Vevare)"), QStringLiteral("Delivery Challan - Vevare"),
                      QStringLiteral("Sales Invoice - Vevare"), QStringLiteral("Sales Return (Vevare)"),
                      QStringLiteral("Purchase Return (Vevare)")},
                     optionSet({O::TaxPosition, O::TaxOn}));
        add({QStringLiteral("FrmSalesPhrmI")},
                     {QStringLiteral("Sales Invoice - Vevare - New")},
                     optionSet({O::TaxPosition, O::TaxOn, O::AddOtherColumn}));
        // Entries without window names can be reached only through the catalogue name, after the
        // window name has matched nothing.
        add({},
                     {QStringLiteral("Sales Invoice - Godown in header."),
                      QStringLiteral("Sales Invoice - Godown is product wise."),
                      QStringLiteral("Sales Invoice - Godown in header - New"),
                      QStringLiteral("Purchase Bill - Godown in header."),
                      QStringLiteral("Purchase Bill - Godown in products."),
                      QStringLiteral("Purchase bill - Godown in header - New")},
                     optionSet({O::TaxPosition, O::FreeQty}));
        add({},
                     {QStringLiteral("Sales Return - Godown in header"),
                      QStringLiteral("Purchase Return Godown in header")},
                     optionSet({O::Mrp}));
        // The last argument makes showOptions take the row by the chosen menu document and not by
        // window name.
        add({}, {QStringLiteral("Sales Invoice (Retail) - Counter")}, optionSet({O::NoProductList}), {}, 1,
                     {}, true);
        // Must stay the last entry, because layoutOf returns the back of the table when nothing
        // matches.
        add({}, {}, {});  // any other window: nothing
        return l;
    }();
    if (!formName.trimmed().isEmpty())
        for (const Layout& l : layouts)
            for (const QString& w : l.windows)
                if (sameName(w, formName))
                    return l;
    if (!catalogueName.trimmed().isEmpty())
        for (const Layout& l : layouts)
            for (const QString& c : l.catalogue)
                if (sameName(c, catalogueName))
                    return l;
    return layouts.back();
}

// Builds every control once; later only visibility, lists and values change. Signals are connected
// before the lists are filled, and the filling comes last because it already runs the handlers,
// which need all controls and the company and year.
frmFormSetting::frmFormSetting(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("frmFormSetting"));
    setWindowTitle(QStringLiteral("Form Setting"));
    setGeometry(twipsToPixels(600), twipsToPixels(300), twipsToPixels(10800), twipsToPixels(6690));

    lstFrmSet = named(new QListWidget(this), "lstFrmSet");
    lstFrmSet->setFixedWidth(ui::twipsToPixels(3000));
    cboFrmSet = named(new QComboBox(this), "cboFrmSet");
    // The user may type a name, but Enter doesn't add it to the list. save therefore works from
    // the text and looks it up in the catalogue.
    cboFrmSet->setEditable(true);
    cboFrmSet->setInsertPolicy(QComboBox::NoInsert);
    txtFrmSet = named(new QLineEdit(this), "txtFrmSet");
    txtFrmSet->setReadOnly(true);

    // The option controls have to be direct children of this frame, since that is how hideOptions
    // finds them.
    Frame1 = named(new QGroupBox(this), "Frame1");
    const auto label = [this](const char* name, const QString& text) {
        return named(new QLabel(text, Frame1), name);
    };
    const auto check = [this](const char* name, const QString& text) {
        return named(new QCheckBox(text, Frame1), name);
    };
    lblEntColOpt = label("lblEntColOpt", QStringLiteral("Entry columns options"));
    cboEntColOpt = named(new QComboBox(Frame1), "cboEntColOpt");
    lblDiscOpt = label("lblDiscOpt", QStringLiteral("Discount optios"));
    cboDiscOpt = named(new QComboBox(Frame1), "cboDiscOpt");
    lblTaxOpt = label("lblTaxOpt", QStringLiteral("Tax position"));
    cboTaxOpt = named(new QComboBox(Frame1), "cboTaxOpt");
    lblTaxWhat = label("lblTaxWhat", QStringLiteral("Tax on what?"));
    cboTaxWhat = named(new QComboBox(Frame1), "cboTaxWhat");
    chkFreeQty = check("chkFreeQty", QStringLiteral("Free Qty column required"));
    chkTaxExump = check("chkTaxExump", QStringLiteral("Tax Exumpted required."));
    chkMRP = check("chkMRP", QStringLiteral("MRP column required."));
    chkAOBT = check("chkAOBT", QStringLiteral("Do not consider 'Add other' in tax calculation"));
    chkExcise = check("chkExcise", QStringLiteral("Excise duty required in purchase voucher."));
    chkIns = check("chkIns", QStringLiteral("Add col in purchase"));
    txtCol1 = named(new QLineEdit(Frame1), "txtCol1");
    chkAddInTot = check("chkAddInTot", QStringLiteral("Add this in total amount"));
    chkDisc2 = check("chkDisc2", QStringLiteral("Second discount required"));
    lblDecRate = label("lblDecRate", QStringLiteral("Decimal in rate"));
    txtDecRate = named(new QLineEdit(Frame1), "txtDecRate");
    chkPrdList = check("chkPrdList", QStringLiteral("Do not open product list in selection"));
    chkPack = check("chkPack", QStringLiteral("Packing column required"));
    // The three states carry the values 0, 1 and 2 of the packing option: unchecked, checked and
    // partly checked.
    chkPack->setTristate(true);
    txtPack = named(new QLineEdit(Frame1), "txtPack");
    chkRateForAdd = check("chkRateForAdd", QStringLiteral("Basic rate is required "));
    chkDCMore = check("chkDCMore", QStringLiteral("More length in DC required."));
    chkQty2Sys = check("chkQty2Sys", QStringLiteral("Use second quantity for calculation"));
    chkQtyBreak = check("chkQtyBreak", QStringLiteral("Quantity break up required."));
    // The three buttons share this frame as parent, which makes them exclude one another, and they
    // appear and disappear with it.
    Frame2 = named(new QGroupBox(QStringLiteral("Add other col options"), Frame1), "Frame2");
    optOth1 = named(new QRadioButton(QStringLiteral("Add other col not required"), Frame2), "optOth1");
    optOth3 = named(new QRadioButton(QStringLiteral("Add other col required"), Frame2), "optOth3");
    optOth2 = named(new QRadioButton(QStringLiteral("Add on free goods required"), Frame2), "optOth2");
    auto* frame2Box = new QVBoxLayout(Frame2);
    frame2Box->addWidget(optOth1);
    frame2Box->addWidget(optOth3);
    frame2Box->addWidget(optOth2);

    // r goes up in the call that places the last control of a line: cboDiscOpt still lands in row
    // 0, and lblTaxOpt then starts row 1.
    auto* grid = new QGridLayout(Frame1);
    int r = 0;
    grid->addWidget(lblEntColOpt, r, 0);
    grid->addWidget(cboEntColOpt, r, 1);
    grid->addWidget(lblDiscOpt, r, 2);
    grid->addWidget(cboDiscOpt, r++, 3);
    grid->addWidget(lblTaxOpt, r, 0);
    grid->addWidget(cboTaxOpt, r, 1);
    grid->addWidget(lblTaxWhat, r, 2);
    grid->addWidget(cboTaxWhat, r++, 3);
    grid->addWidget(chkFreeQty, r, 0, 1, 2);
    grid->addWidget(chkTaxExump, r++, 2, 1, 2);
    grid->addWidget(chkMRP, r, 0, 1, 2);
    grid->addWidget(chkAOBT, r++, 2, 1, 2);
    grid->addWidget(chkExcise, r, 0, 1, 2);
    grid->addWidget(chkDisc2, r++, 2, 1, 2);
    grid->addWidget(chkIns, r, 0);
    grid->addWidget(txtCol1, r, 1);
    grid->addWidget(chkAddInTot, r++, 2, 1, 2);
    grid->addWidget(lblDecRate, r, 0);
    grid->addWidget(txtDecRate, r, 1);
    grid->addWidget(chkPrdList, r++, 2, 1, 2);
    grid->addWidget(chkPack, r, 0);
    grid->addWidget(txtPack, r, 1);
    grid->addWidget(chkRateForAdd, r++, 2, 1, 2);
    grid->addWidget(chkDCMore, r, 0, 1, 2);
    grid->addWidget(chkQty2Sys, r++, 2, 1, 2);
    grid->addWidget(chkQtyBreak, r, 0, 1, 2);
    grid->addWidget(Frame2, r++, 2, 1, 2);
    grid->setRowStretch(r, 1);

    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), "cmdClose");

    auto* left = new QVBoxLayout;
    // The list's caption stands over it: the window reads from the list.
    auto* listCaption = named(new QLabel(QStringLiteral("Document Name"), this), "lblFrmSet");
    listCaption->setBuddy(lstFrmSet);
    left->addWidget(listCaption);
    left->addWidget(lstFrmSet);
    auto* top = new QGridLayout;
    top->addWidget(named(new QLabel(QStringLiteral("Entry Screen"), this), "lblEntScr"), 0, 0);
    top->addWidget(cboFrmSet, 0, 1);
    top->addWidget(named(new QLabel(QStringLiteral("Description"), this), "lblDesc"), 1, 0);
    top->addWidget(txtFrmSet, 1, 1);
    top->setColumnStretch(1, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(Frame1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    // The order of the items matters as well as their numbers, because showCombo falls back to the
    // second item when nothing is stored. That is "Tax in products" here and "Tax on MRP" in the
    // next combo, whose first item has the number 2.
    cboTaxOpt->addItem(QStringLiteral("Tax in footer."), 1);
    cboTaxOpt->addItem(QStringLiteral("Tax in products"), 2);
    cboTaxWhat->addItem(QStringLiteral("Tax on Rate."), 2);
    cboTaxWhat->addItem(QStringLiteral("Tax on MRP"), 1);
    cboTaxOpt->setCurrentIndex(-1);
    cboTaxWhat->setCurrentIndex(-1);
    // The decimals in rate are one digit: anything else is refused as it is
    // left and at the save, never stored as another figure without a word.
    ui::NumberRule decimals = ui::wholeNumber(QStringLiteral("Decimal in rate"));
    decimals.digits = 1;
    ui::setNumberBox(txtDecRate, decimals);
    ui::onValidate(txtDecRate, [this] { return ui::checkNumber(txtDecRate); });
    // showCombo fills some of these lists anew for each window, so the width has to follow the
    // present items and not those of the first show.
    for (QComboBox* c : {cboEntColOpt, cboDiscOpt, cboTaxOpt, cboTaxWhat})
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    ui::setEnterAsTab(this);
    for (QComboBox* c : {cboFrmSet, cboEntColOpt, cboDiscOpt, cboTaxOpt, cboTaxWhat})
        ui::setDropDownOnFocus(c);
    connect(lstFrmSet, &QListWidget::currentRowChanged, this, [this] { lstFrmSet_Click(); });
    // activated comes only from a choice by the user, so lstFrmSet_Click can set the screen from
    // code without starting this handler. The tax combo below uses currentIndexChanged, which also
    // answers to changes made by code.
    connect(cboFrmSet, &QComboBox::activated, this, [this](int i) { cboFrmSet_Click(i); });
    connect(cboTaxOpt, &QComboBox::currentIndexChanged, this, [this] { cboTaxOpt_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Taken once at opening: the window goes on reading and saving for this company and year even
    // if the context's values change meanwhile.
    const Context& c = ctx();
    m_companyId = c.gNewId;
    m_yearId = c.gYearId;
    hideOptions();
    fillMenus();
}

void frmFormSetting::fillMenus()
{
    if (!ctx().gCnDatSet)
        return;
    try {
        const db::Recordset rs = ctx().gCnDatSet->query(
            QStringLiteral("Select MenuUsrName, MenuListId from MenuList where ProdId = 6 order by MenuListId"));
        // With no documents no row becomes current, so lstFrmSet_Click doesn't run and the options
        // stay hidden.
        if (rs.empty()) {
            ui::MsgBox(QStringLiteral("Sorry no records"), ui::vbOKOnly, QStringLiteral("Print Format"));
            return;
        }
        // Keeps the list quiet while it is filled. The blocker ends with the try block, so the
        // selection made after it is signalled again.
        QSignalBlocker quiet(lstFrmSet);
        for (size_t i = 0; i < rs.size(); ++i) {
            auto* item = new QListWidgetItem(rs.field(i, 0).toString(), lstFrmSet);
            item->setData(Qt::UserRole, rs.field(i, 1).toInt());
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
        return;
    }
    lstFrmSet->setCurrentRow(0);
    lstFrmSet_Click();
}

// Hides the controls but leaves their values, so a control that showOptions doesn't show keeps
// what it last held. Buttons inside Frame2 vanish with their parent and keep their own shown or
// hidden state.
void frmFormSetting::hideOptions()
{
    for (QWidget* w : Frame1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->hide();
}

// With the exclusion off, checking one button doesn't uncheck the others either, so a caller has
// to clear the whole set before it chooses one.
void frmFormSetting::setOption(QRadioButton* button, bool on)
{
    // An option of a set can be cleared only with the set's exclusion off.
    button->setAutoExclusive(false);
    button->setChecked(on);
    button->setAutoExclusive(true);
}

// Loads the screens of the document's type and the one stored for this company and year. An
// unknown document or a failed read ends before showOptions, with the options hidden.
void frmFormSetting::lstFrmSet_Click()
{
    hideOptions();
    // Cleared before anything is read, so that a failure further down can't leave the previous
    // document's window name in force.
    m_menuListId = 0;
    m_menuDocType.clear();
    m_formName.clear();
    QListWidgetItem* item = lstFrmSet->currentItem();
    const QString text = item ? item->text() : QString();
    db::Connection& def = *ctx().gCnDatSet;
    try {
        // The document is found by its visible text, trimmed and in capitals. If several share a
        // text, the order makes it the one with the lowest MenuListId.
        const db::Recordset menu =
            def.query(QStringLiteral("Select MenuListId, DocType from MenuList where upper(trim(MenuUsrName)) = ? "
                                     "order by MenuListId"),
                      {text.trimmed().toUpper()});
        if (menu.empty()) {
            ui::MsgBox(QStringLiteral("NO records"));
            return;
        }
        m_menuListId = menu[0].toInt();
        m_menuDocType = menu[1].toString();
        const db::Recordset forms =
            def.query(QStringLiteral("Select FormUsrName, FormListId from FormList where upper(trim(DocType)) = ? "
                                     "order by FormListId"),
                      {m_menuDocType.trimmed().toUpper()});
        QSignalBlocker quiet(cboFrmSet);
        cboFrmSet->clear();
        for (size_t i = 0; i < forms.size(); ++i)
            cboFrmSet->addItem(forms.field(i, 0).toString(), static_cast<int>(forms.field(i, 1).toInt()));
        // Adding items has selected the first one. It is undone so that a document without a
        // stored row shows no screen, not one that was never chosen.
        cboFrmSet->setCurrentIndex(-1);
        cboFrmSet->setEditText(QString());
        txtFrmSet->clear();

        if (m_companyId > 0 && ctx().gCnSet) {
            if (const auto row = findFormDefByMenu(*ctx().gCnSet, m_companyId, m_yearId, m_menuListId)) {
                const db::Recordset form = def.query(
                    QStringLiteral("Select FormUsrName, FormDesc from FormList where FormListId = ?"), {row->formListId});
                if (!form.empty()) {
                    // The stored screen may be missing from the list, for instance when its type
                    // differs from the document's. The index is then left at -1 and the
                    // catalogue's name is still put in as text.
                    const int at = cboFrmSet->findData(static_cast<int>(row->formListId));
                    if (at >= 0)
                        cboFrmSet->setCurrentIndex(at);
                    cboFrmSet->setEditText(form[0].toString());
                    txtFrmSet->setText(form[1].toString());
                }
                // Taken from the stored row and not from the catalogue, so the options can be
                // found even when the catalogue entry no longer exists.
                m_formName = row->formName;
            }
        }
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
        return;
    }
    showOptions();
}

// Runs when the user picks a screen. m_formName must be set before showOptions, which reads it; if
// the catalogue has no such id the name becomes empty and the options are sought by the combo's
// text alone.
void frmFormSetting::cboFrmSet_Click(int index)
{
    if (index < 0)
        return;
    try {
        const db::Recordset form =
            ctx().gCnDatSet->query(QStringLiteral("Select FormName from FormList where FormListId = ?"),
                                   {cboFrmSet->itemData(index).toInt()});
        m_formName = form.empty() ? QString() : form[0].toString();
        showOptions();
        const db::Recordset desc = ctx().gCnDatSet->query(
            QStringLiteral("Select FormDesc from FormList where upper(trim(FormUsrName)) = ? order by FormListId"),
            {cboFrmSet->currentText().trimmed().toUpper()});
        txtFrmSet->setText(desc.empty() ? QString() : desc[0].toString());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
}

// In this one window the choice for free goods is offered only with tax in products, number 2. It
// is unchecked as well as hidden, because optionsFromControls reads the buttons whether they can
// be seen or not.
void frmFormSetting::cboTaxOpt_Click()
{
    if (!sameName(m_formName, QStringLiteral("FrmSalesPhrmI")))
        return;
    const bool inProducts = cboTaxOpt->currentIndex() >= 0 && cboTaxOpt->currentData().toInt() == 2;
    optOth2->setVisible(inProducts);
    if (!inProducts)
        setOption(optOth2, false);
}

// Shows the options of the current window with their stored values. Relies on m_formName,
// m_menuListId and the combo's text being up to date.
void frmFormSetting::showOptions()
{
    hideOptions();
    const Layout& l = layoutOf(m_formName, cboFrmSet->currentText());
    if (l.options.none())
        return;

    std::optional<FormDefRow> row;
    if (m_companyId > 0 && ctx().gCnSet && !m_formName.isEmpty()) {
        try {
            // A row found by menu document may belong to another screen, namely when the user has
            // just picked a different one. Its options would mean nothing here, so it is dropped
            // and the defaults are shown.
            if (l.fromMenuRow) {
                row = findFormDefByMenu(*ctx().gCnSet, m_companyId, m_yearId, m_menuListId);
                if (row && !sameName(row->formName, m_formName))
                    row.reset();
            } else {
                row = findFormDefByForm(*ctx().gCnSet, m_companyId, m_yearId, m_formName);
            }
        } catch (...) {
            // The error is reported and the work goes on without a row, so the controls appear
            // with the values of an empty string.
            showStepError(QStringLiteral("Loading"), currentErrInfo());
        }
    }
    const QString ext1 = row ? row->ext1 : QString();
    const QString capCol1 = row ? row->capCol1 : QString();

    const auto at = [&](int position) { return ext1.mid(position - 1, 1); };
    // A null items keeps the list already in the combo, as the two tax combos need. Otherwise the
    // list is replaced with signals off, so that only the final selection is signalled.
    const auto showCombo = [&](QComboBox* combo, QLabel* label, const Items* items, int position) {
        combo->show();
        label->show();
        if (items) {
            QSignalBlocker quiet(combo);
            combo->clear();
            for (const auto& [text, data] : *items)
                combo->addItem(text, data);
        }
        const int n = numberAt(ext1, position);
        // A blank, a missing position or "0" selects the second item. With the full discount list,
        // an empty string gives "Discount on Liters", while "4" is searched as a number and gives
        // "No Discount on Products". A digit the list doesn't have selects nothing.
        combo->setCurrentIndex(n <= 0 ? (combo->count() > 1 ? 1 : -1) : combo->findData(n));
    };
    // Only "1" ticks the box; "0", a blank or a string that is too short leave it unticked. A box
    // outside the window's options isn't touched.
    const auto showCheck = [&](QCheckBox* box, FormOption o, int position) {
        if (!has(l.options, o))
            return;
        box->show();
        box->setChecked(at(position) == QLatin1String("1"));
    };

    if (has(l.options, O::EntryColumns))
        showCombo(cboEntColOpt, lblEntColOpt, &l.entryColumns, l.entryColumnsAt);
    if (has(l.options, O::Discount))
        showCombo(cboDiscOpt, lblDiscOpt, &l.discounts, 2);
    if (has(l.options, O::TaxPosition))
        showCombo(cboTaxOpt, lblTaxOpt, nullptr, 4);
    if (has(l.options, O::TaxOn))
        showCombo(cboTaxWhat, lblTaxWhat, nullptr, 6);
    showCheck(chkFreeQty, O::FreeQty, 5);
    showCheck(chkTaxExump, O::TaxExempted, 10);
    showCheck(chkMRP, O::Mrp, 11);
    if (has(l.options, O::AddOtherInTax)) {
        chkAOBT->show();
        // Loaded the other way round from the other boxes: "1" clears it, and anything else, a
        // missing row included, ticks it.
        chkAOBT->setChecked(at(12) != QLatin1String("1"));
    }
    showCheck(chkExcise, O::Excise, 14);
    showCheck(chkIns, O::AddColumn, 15);
    if (has(l.options, O::AddColumn)) {
        txtCol1->show();
        chkAddInTot->show();
        // capCol1 is cut by index from 0: the caption starts at index 10, and the single character
        // at index 30 tells whether the column counts in the total.
        txtCol1->setText(capCol1.mid(10, kAddColumnCaptionLength));
        chkAddInTot->setChecked(capCol1.mid(30, 1) == QLatin1String("1"));
    }
    showCheck(chkDisc2, O::SecondDiscount, 16);
    if (has(l.options, O::RateDecimals)) {
        lblDecRate->show();
        txtDecRate->show();
        // Puts in the character as it is stored, so position 17 holding "3" shows 3 and a missing
        // one leaves the box empty.
        txtDecRate->setText(at(17));
    }
    showCheck(chkPrdList, O::NoProductList, 18);
    if (has(l.options, O::Packing)) {
        chkPack->show();
        txtPack->show();
        // Anything but 1 and 2 counts as unchecked. The caption beside it comes from capQty1 and
        // not from ext1, and is empty without a row.
        const int n = numberAt(ext1, 19);
        chkPack->setCheckState(n == 1 ? Qt::Checked : n == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
        txtPack->setText(row ? row->capQty1 : QString());
    }
    showCheck(chkRateForAdd, O::BasicRateForAdd, 22);
    showCheck(chkDCMore, O::DcMoreLength, 23);
    showCheck(chkQty2Sys, O::SecondQty, 24);
    showCheck(chkQtyBreak, O::QtyBreakUp, 25);
    if (has(l.options, O::AddOtherColumn)) {
        Frame2->show();
        // Each button is shown by its own call because cboTaxOpt_Click may have hidden optOth2
        // earlier. All three are cleared first, since setOption doesn't clear the others.
        for (QRadioButton* b : {optOth1, optOth3, optOth2}) {
            b->show();
            setOption(b, false);
        }
        // "0" and a blank differ here: "0" chooses "not required", while a blank leaves no button
        // chosen, a case optionsFromControls treats separately.
        const QString v = at(20);
        if (v == QLatin1String("0"))
            setOption(optOth1, true);
        else if (v == QLatin1String("1"))
            setOption(optOth3, true);
        else if (v == QLatin1String("2"))
            setOption(optOth2, true);
        // Has to follow the loop and the choice above: it hides optOth2 again, and clears it if
        // "2" had just set it, when tax isn't in products.
        cboTaxOpt_Click();
    }
}

// Reads all controls, those hidden for the current window included. The result is therefore meant
// to be used together with the set in s.shown, which save fills from layoutOf.
EntryFormOptions frmFormSetting::optionsFromControls() const
{
    // Nothing selected counts as 0, a number that none of the lists uses.
    const auto data = [](const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); };
    EntryFormOptions o;
    o.entryColumns = data(cboEntColOpt);
    o.discount = data(cboDiscOpt);
    o.taxPosition = data(cboTaxOpt);
    o.freeQty = chkFreeQty->isChecked();
    o.taxOn = data(cboTaxWhat);
    o.taxExempted = chkTaxExump->isChecked();
    o.mrp = chkMRP->isChecked();
    o.addOtherNotInTax = chkAOBT->isChecked();
    o.excise = chkExcise->isChecked();
    o.addColumn = chkIns->isChecked();
    o.secondDiscount = chkDisc2->isChecked();
    o.rateDecimals = rateDecimalsOf(txtDecRate->text());
    o.noProductList = chkPrdList->isChecked();
    // The reverse of the loading in showOptions: checked is 1, partly checked 2, unchecked 0.
    o.packing = chkPack->checkState() == Qt::Checked ? 1 : chkPack->checkState() == Qt::PartiallyChecked ? 2 : 0;
    // With no button chosen the value comes from m_lastPos20, the character kept after the last
    // save: "1" gives 1, and an empty string or a character that isn't a digit gives 0.
    if (optOth1->isChecked())
        o.addOtherColumn = 0;
    else if (optOth3->isChecked())
        o.addOtherColumn = 1;
    else if (optOth2->isChecked())
        o.addOtherColumn = 2;
    else
        o.addOtherColumn = numberAt(m_lastPos20, 1) < 0 ? 0 : numberAt(m_lastPos20, 1);
    o.basicRateForAdd = chkRateForAdd->isChecked();
    o.dcMoreLength = chkDCMore->isChecked();
    o.secondQty = chkQty2Sys->isChecked();
    o.qtyBreakUp = chkQtyBreak->isChecked();
    o.addColumnCaption = txtCol1->text();
    o.addColumnInTotal = chkAddInTot->isChecked();
    o.packingCaption = txtPack->text();
    return o;
}

// Returns true only after the setting has been stored. A refused entry or a failed lookup ends
// before anything is written, and without a company or settings connection it returns false with
// no message.
bool frmFormSetting::save()
{
    QListWidgetItem* item = lstFrmSet->currentItem();
    const QString menuText = item ? item->text() : QString();
    if (menuText.isEmpty()) {
        ui::MsgBox(QStringLiteral("Select one item form list "), ui::vbInformation);
        return false;
    }
    const QString comboText = cboFrmSet->currentText();
    if (comboText.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select item form combo"), ui::vbInformation);
        return false;
    }
    if (m_companyId <= 0 || !ctx().gCnSet)
        return false;
    // isHidden is true only for a box that was itself hidden, so the check runs when the option
    // belongs to the window. A hidden box is passed over, as the user couldn't correct it.
    if (!txtDecRate->isHidden() && !ui::checkNumber(txtDecRate))
        return false;

    FormSetting s;
    QString catalogueName;
    try {
        // Document and screen are read again from their texts, because the combo can be typed in
        // and m_formName changes only when a list entry is picked.
        db::Connection& def = *ctx().gCnDatSet;
        const db::Recordset menu = def.query(
            QStringLiteral("Select MenuListId, MenuName, DocType from MenuList where upper(trim(MenuUsrName)) = ? "
                           "order by MenuListId"),
            {menuText.trimmed().toUpper()});
        if (menu.empty()) {
            ui::MsgBox(QStringLiteral("NO records"));
            return false;
        }
        // Only a window of the menu's own type can be chosen; the catalogue
        // name, trimmed, is compared with the combo's text as it stands.
        const db::Recordset form = def.query(
            QStringLiteral("Select FormName, FormListId, FormUsrName from FormList where upper(trim(FormUsrName)) = ? "
                           "and upper(trim(DocType)) = ? order by FormListId"),
            {comboText.toUpper(), menu[2].toString().trimmed().toUpper()});
        // A typed name that isn't in the catalogue for this document's type ends here with the
        // same message as an empty combo.
        if (form.empty()) {
            ui::MsgBox(QStringLiteral("Please select item form combo"), ui::vbInformation);
            return false;
        }
        s.menuListId = menu[0].toInt();
        s.menuName = menu[1].toString();
        s.formName = form[0].toString();
        s.formListId = form[1].toInt();
        catalogueName = form[2].toString();
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    s.options = optionsFromControls();
    // Uses the names just looked up and not m_formName, so the set of options belongs to the
    // window being stored.
    s.shown = layoutOf(s.formName, catalogueName).options;

    QString stored;
    try {
        // Returns the option string as stored, from which the line after the try keeps one
        // character.
        stored = storeFormSetting(*ctx().gCnSet, m_companyId, m_yearId, s);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    // Index 19 is position 20, the one for the other added column. optionsFromControls falls back
    // on it at the next save if no button is chosen.
    m_lastPos20 = stored.mid(19, 1);
    ui::MsgBox(QStringLiteral("Record saved"), ui::vbInformation);
    ui::MsgBox(QStringLiteral("The new setting will not changed the values of already saved data as per your new "
                              "setting.")
                   + QStringLiteral("You need to edit the vouchers and save them to update the values as per your "
                                    "new settings."),
               ui::vbOKOnly, QStringLiteral("Help message"));
    return true;
}

} // namespace vv::settings
