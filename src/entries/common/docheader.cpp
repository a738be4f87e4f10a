// The header masters of the item windows: building the header boxes, their
// key habits and checks, the party, godown, cost centre, salesman and area
// look-ups and the document date with its due days and due date.

#include "entries/common/itemdocform.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libcombo.h"
#include "common/libnum.h"
#include "common/masterlists.h"
#include "entries/common/chargefooter.h"
#include "entries/common/dispatchfields.h"
#include "entries/common/itemgrid.h"
#include "masters/accounts/addparty.h"
#include "masters/general/lclcostset.h"
#include "platform/db/connection.h"
#include "platform/db/nameorder.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"
#include "platform/ui/validate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace vv::entries {

namespace {

// Builds, fills and checks the header boxes above an item grid. The building methods create the
// boxes, wireHeader() then hangs the checks on them, and the fill and default methods load their
// lists and first values. Each look-up check turns typed text into a master id and keeps it in a
// box's tag, where TxtParty and TxtSalCode hold the id for their name boxes as well. A check
// returns true to let the clerk leave the box and false to refuse it. The document date, due days
// and due date are kept in step by two connections and the date check.
const QString kValidationCap = QStringLiteral("Validation Message");
const QString kInformation = QStringLiteral("Information message");
// One notice, saying what holds: this computer has no godown and cost centre of
// its own, the first ones are taken, and where to set them.
const QString kNoComputerDefaults =
    QStringLiteral("You had not set Cost center and Godown for this computer. The first Cost center and Godown "
                   "will be considered. ")
    + QStringLiteral("Please goto menu 'Utilities\\Settings - Rounding, Printing & Others' in 'Printer/Other' section ")
    + QStringLiteral("and click on 'Computer wise setting'.")
    + QStringLiteral("In 'Computer name type your computer name, and select the one godown and cost center and save");

// The masters connection, taken from the context at each call rather than kept.
db::Connection& mst() { return *ctx().gCnMst; }

// Reads by column position, so it depends on the column order of kAccountSelect: id, name, code,
// group type. An empty result gives back an untouched PartyAccount, which the checks recognise by
// id 0. The group type is trimmed and put in capitals because the checks compare it with the
// rules' type lists by an exact contains().
PartyAccount accountFrom(const db::Recordset& rs)
{
    PartyAccount a;
    if (!rs.empty()) {
        a.id = rs[0].toInt();
        a.name = rs[1].toString();
        a.code = rs[2].toString();
        a.grpType = rs[3].toString().trimmed().toUpper();
    }
    return a;
}

// The left join keeps an account whose group is missing: it is still found by id, name or code,
// but comes without a group type. The trailing space matters, since the callers append their where
// clause directly.
const QString kAccountSelect = QStringLiteral(
    "Select a.ActId, a.ActName, a.ActUsrCode1, g.ActGrpType from ActMst a left join ActGrpMst g "
    "on a.ActGrpId = g.ActGrpId ");

// The due days: a whole number of days that fits, refused on leaving otherwise.
const ui::NumberRule kDueDays = ui::wholeNumber(QStringLiteral("Due Days"));

// The days the box holds, 0 while it holds no whole number that fits.
qint64 dueDays(const QLineEdit* box)
{
    // A refused text counts as 0 here, so a half-typed or empty box makes the due date equal to
    // the document date instead of stopping the calculation.
    return ui::numberRefusal(box->text(), kDueDays) ? 0 : qint64(ui::numberValue(box->text()));
}

} // namespace

// ---------------------------------------------------------------- look-ups

PartyAccount ItemDocForm::accountWhere(const QString& column, const QString& text, const QString& extraCondition)
{
    // `column` and `extraCondition` are our own names; the typed text is bound.
    return accountFrom(mst().query(kAccountSelect + QStringLiteral("where a.NewId = ? and upper(trim(a.") + column
                                       + QStringLiteral(")) = upper(trim(?))") + extraCondition
                                       + QStringLiteral(" order by a.ActId"),
                                   {ctx().gNewId, text}));
}

// Looks by id alone, without the company condition that accountWhere() adds.
PartyAccount ItemDocForm::accountById(qint64 id)
{
    return accountFrom(mst().query(kAccountSelect + QStringLiteral("where a.ActId = ?"), {id}));
}

// An id that is not in the list gives index -1, which leaves nothing selected. An editable box is
// emptied too, so it cannot go on showing the name of an earlier choice.
void ItemDocForm::selectById(QComboBox* combo, qint64 id)
{
    const int i = combo->findData(int(id));
    combo->setCurrentIndex(i);
    if (i < 0 && combo->isEditable())
        combo->setEditText(QString());
}

// A document without the cash and credit buttons counts as credit, as optCash is then null.
bool ItemDocForm::cashChosen() const { return optCash && optCash->isChecked(); }

// Shows a stored party without checking its type. The party may be absent from the list, because
// fillPartyList() leaves out some types and ids; its name is then written as plain text and the
// tag on TxtParty still carries the right id.
void ItemDocForm::showParty(qint64 id)
{
    const PartyAccount a = accountById(id);
    const int i = CmbParty->findData(int(id));
    if (i >= 0)
        CmbParty->setCurrentIndex(i);
    else
        CmbParty->setEditText(a.name);
    TxtParty->setText(a.code);
    setTagId(TxtParty, id);
}

// ---------------------------------------------------------------- building

QLineEdit* ItemDocForm::lineBox(const char* name, int maxLength)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    // Zero or less leaves Qt's own length limit in place.
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

QComboBox* ItemDocForm::comboBox(const char* name, bool editable)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    // Without this, Enter in an editable box would add the typed text to the list as if it were a
    // master entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    // A list may narrow below its longest entry, so the header fits the window.
    c->setMinimumWidth(ui::twipsToPixels(900));
    return c;
}

ui::DatePicker* ItemDocForm::datePicker(const char* name)
{
    auto* d = new ui::DatePicker(this);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

QPushButton* ItemDocForm::searchButton(const char* name)
{
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setMaximumWidth(28);
    ui::passOverByEnter(b);
    return b;
}

// Remembers the label under its control so that hideWith() can find it later. The caller still has
// to place the label in a layout.
QLabel* ItemDocForm::labelled(QWidget* control, const QString& caption)
{
    auto* l = new QLabel(caption, this);
    m_labels[control] = l;
    return l;
}

// A control that never went through labelled() has no entry in the map, and then just the control
// itself is shown or hidden.
void ItemDocForm::hideWith(QWidget* control, bool hidden)
{
    control->setVisible(!hidden);
    if (const auto it = m_labels.find(control); it != m_labels.end())
        it->second->setVisible(!hidden);
}

void ItemDocForm::addDateRow(bool cashCredit)
{
    DTPDate = datePicker("DTPDate");
    numberRow()->addWidget(labelled(DTPDate, QStringLiteral("Date")));
    numberRow()->addWidget(DTPDate);
    if (!cashCredit)
        return;
    // Both buttons get the same parent, so Qt makes them exclusive without a button group. Neither
    // is checked here, and until optCash is checked cashChosen() answers credit.
    optCredit = new QRadioButton(QStringLiteral("Credit"), this);
    optCredit->setObjectName(QStringLiteral("optCredit"));
    optCash = new QRadioButton(QStringLiteral("Cash"), this);
    optCash->setObjectName(QStringLiteral("optCash"));
    numberRow()->addWidget(optCredit);
    numberRow()->addWidget(optCash);
}

// Everything goes into row 0 of the grid: the party label in column 0, code and name together
// across columns 1 to 3, the due days in 4 and 5, the due date in 6 and 7. A caller adding to the
// same grid has to keep clear of these cells. The party label is handed back so the caller can
// work on it.
QLabel* ItemDocForm::addPartyRow(QGridLayout* head, const QString& dueDaysCaption, const QString& dueDateCaption)
{
    TxtParty = lineBox("TxtParty");
    TxtParty->setMaximumWidth(90);
    CmbParty = comboBox("CmbParty");
    TxtDueDays = lineBox("TxtDueDays");
    TxtDueDays->setMaximumWidth(50);
    DTPDueDate = datePicker("DTPDueDate");
    QLabel* partyLabel = labelled(CmbParty, QStringLiteral("Party"));
    auto* party = new QHBoxLayout;
    party->addWidget(TxtParty);
    party->addWidget(CmbParty, 1);
    head->addWidget(partyLabel, 0, 0);
    head->addLayout(party, 0, 1, 1, 3);
    head->addWidget(labelled(TxtDueDays, dueDaysCaption), 0, 4);
    head->addWidget(TxtDueDays, 0, 5);
    head->addWidget(labelled(DTPDueDate, dueDateCaption), 0, 6);
    head->addWidget(DTPDueDate, 0, 7);
    return partyLabel;
}

// Creates the box without placing it; the caller puts it in a layout.
QCheckBox* ItemDocForm::upStockBox()
{
    ChkUpStk = new QCheckBox(QStringLiteral("Don't Update Stock"), this);
    ChkUpStk->setObjectName(QStringLiteral("ChkUpStk"));
    return ChkUpStk;
}

// The array is sized by ChargeFooter::kPairs, so a further row here does not compile until that
// count grows with it.
std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> ItemDocForm::standardCharges()
{
    return {{{"TxtDiscRate", "TxtDiscVal", " Discount ", "LblGross"},
             {"TxtSTaxRate", "TxtSTaxVal", "Tax", "LblTotMRP"},
             {"TxtAORate", "TxtAOVal", "Add Other", "LblGross"},
             {"TxtLORate", "TxtLOVal", "Less Other", "LblGross"},
             {"TxtFGRate", "TxtFGVal", "Add on Free Goods", "LblTotFG"}}};
}

// Must run after addDateRow() and addPartyRow(), because the party, due days and date boxes are
// used here without a null test. The godown, cost centre, area, salesman and tax boxes are
// optional and are tested first.
void ItemDocForm::wireHeader()
{
    // The dispatch particulars, order boxes included, wire their own.
    QLineEdit* orderNo = dispatch ? nullptr : TxtOrderNo;
    // True when the order number and remark lose their quotes like the master boxes do; the rule
    // quotesInNotes turns this off for the note boxes alone.
    const bool notesQuoted = !rules.quotesInNotes;
    std::vector<QWidget*> noQuote;
    for (QWidget* w : std::initializer_list<QWidget*>{TxtParty, CmbParty, rules.headerGodown ? CboGdn : nullptr,
                                                      CboCost, CboArea, TxtSalCode, CboSalName,
                                                      notesQuoted ? orderNo : nullptr, notesQuoted ? txtRmk : nullptr})
        if (w)
            noQuote.push_back(w);
    // wire() must be called even when quotes are allowed in the notes, since the call itself does
    // the wiring of the dispatch boxes. The condition belongs inside the loop and not around it.
    if (dispatch)
        for (QWidget* w : dispatch->wire())
            if (notesQuoted)
                noQuote.push_back(w);
    dropQuotesIn(noQuote);
    if (TxtDueDays) {
        ui::setNumberBox(TxtDueDays, kDueDays);
        ui::onValidate(TxtDueDays, [this] { return ui::checkNumber(TxtDueDays); });
    }
    for (QComboBox* c : {CmbParty, rules.headerGodown ? CboGdn : nullptr, CboCost, CboArea, CboSalName, CboTax})
        if (c)
            ui::setDropDownOnFocus(c);
    for (QLineEdit* e : {TxtParty, TxtDueDays, TxtSalCode, orderNo})
        if (e)
            ui::onFocus(e, [e] { e->selectAll(); });
    ui::onValidate(TxtParty, [this] { return TxtParty_Validate(); });
    ui::onValidate(CmbParty, [this] { return CmbParty_Validate(); });
    if (CboGdn && rules.headerGodown)
        ui::onValidate(CboGdn, [this] { return CboGdn_Validate(); });
    if (CboCost)
        ui::onValidate(CboCost, [this] { return CboCost_Validate(); });
    if (CboArea)
        ui::onValidate(CboArea, [this] { return CboArea_Validate(); });
    if (TxtSalCode)
        ui::onValidate(TxtSalCode, [this] { return TxtSalCode_Validate(); });
    if (CboSalName)
        ui::onValidate(CboSalName, [this] { return CboSalName_Validate(); });
    ui::onValidate(DTPDate, [this] { return DTPDate_Validate(); });
    if (CboTax)
        ui::onValidate(CboTax, [this] {
            // The edit source is reset before the recalculation, so that the footer works from the
            // new tax choice and not from a charge box edited earlier.
            footer->intEditSrc = ChargeFooter::kEditSrcNone;
            if (footer->recalc)
                footer->recalc();
            return true;
        });
    // Due days move the due date; a due date picked sets the days between.
    connect(TxtDueDays, &QLineEdit::textEdited, this, [this] {
        // textEdited fires for typing and not for setText(), so the days written by the connection
        // below do not come back here.
        DTPDueDate->setValue(DTPDate->value().addDays(dueDays(TxtDueDays)));
    });
    connect(DTPDueDate, &QDateEdit::dateChanged, this, [this] {
        // The focus test keeps the two connections from feeding each other. When the clerk empties
        // the due days, the due date moves to the document date and dateChanged fires; without the
        // test the box would at once be filled with 0 under the typing. With a document date on
        // the 10th, picking the 25th in the due date writes 15.
        if (DTPDueDate->hasFocus() && DTPDate->value().isValid() && DTPDueDate->value().isValid())
            TxtDueDays->setText(QString::number(DTPDate->value().daysTo(DTPDueDate->value())));
    });
}

// ---------------------------------------------------------------- lists and defaults

void ItemDocForm::fillPartyList()
{
    // The list follows the cash or credit choice, so it holds only for the choice made at the time
    // of filling.
    const bool cash = cashChosen();
    const QStringList& creditList =
        rules.creditPartyListTypes.isEmpty() ? rules.creditPartyTypes : rules.creditPartyListTypes;
    // For credit with creditPartyTypes given, the list uses creditPartyListTypes, or
    // creditPartyTypes if that is empty. In the other cases it uses partyListTypes, or partyTypes
    // if that is empty. These are the types offered; the checks test against partyTypes or
    // creditPartyTypes, so a party can be valid without being in the list.
    const QStringList& types = !cash && !rules.creditPartyTypes.isEmpty() ? creditList
                               : rules.partyListTypes.isEmpty()            ? rules.partyTypes
                                                                           : rules.partyListTypes;
    // creditPartyListExcluded is optional: unset means credit shares the common exclusions, while
    // a set but empty text means credit excludes nothing.
    const QString excluded =
        cash || !rules.creditPartyListExcluded ? rules.partyListExcluded : *rules.creditPartyListExcluded;
    // The parameters are bound by position: company first, then the types, then the excluded ids,
    // in the order of the question marks in the query. Two types and excluded ids "5, 9" give five
    // parameters. A new condition has to keep both orders alike.
    db::Params params{ctx().gNewId};
    QStringList marks;
    for (const QString& t : types) {
        params.push_back(t);
        marks << QStringLiteral("?");
    }
    QStringList ids;
    for (const QString& id : excluded.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        params.push_back(id.trimmed().toLongLong());
        ids << QStringLiteral("?");
    }
    fillMasterList(
        CmbParty, MasterKind::Account,
        QStringLiteral("Select a.ActName, a.ActId from ActMst a join ActGrpMst g on a.ActGrpId = g.ActGrpId "
                       "where a.NewId = ? and g.ActGrpType in (")
            + marks.join(QLatin1Char(',')) + QLatin1Char(')')
            + (ids.isEmpty() ? QString() : QStringLiteral(" and a.ActId not in (") + ids.join(QLatin1Char(',')) + QLatin1Char(')'))
            // Names sort without regard to case ("Cash Account" among the capitals).
            + QStringLiteral(" order by upper(a.ActName), a.ActId"),
        params);
    // No party is chosen after a refill, so the clerk does not start with the first name of the
    // list by accident.
    CmbParty->setCurrentIndex(-1);
    CmbParty->setEditText(QString());
}

void ItemDocForm::fillHeaderLists()
{
    const int co = ctx().gNewId;
    // Boxes that a document does not have are null and are skipped. The last argument tells
    // whether the query returns an id as its second column.
    auto fill = [co](QComboBox* c, MasterKind kind, const QString& sql, bool ids) {
        if (c)
            fillMasterList(c, kind, sql, {co}, ids);
    };
    fill(CboGdn, MasterKind::Godown, QStringLiteral("Select GdnName, GdnId from GdnMst where NewId = ?") + db::nameOrder(QStringLiteral("GdnName"), QStringLiteral("GdnId")), true);
    // Narrows the list to the current location. The check in CboCost_Validate() has its own rule,
    // costCheckOfLocation, so the two can be set differently.
    if (CboCost && rules.costsOfLocation)
        fillMasterList(CboCost, MasterKind::CostCentre,
                       QStringLiteral("Select CostName, CostId from CostMst where NewId = ? and LocId = ?")
                           + db::nameOrder(QStringLiteral("CostName"), QStringLiteral("CostId")),
                       {co, ctx().gLocId}, true);
    else
        fill(CboCost, MasterKind::CostCentre,
             QStringLiteral("Select CostName, CostId from CostMst where NewId = ?")
                 + db::nameOrder(QStringLiteral("CostName"), QStringLiteral("CostId")), true);
    // This list carries names without ids; the area id comes from the look-up in
    // CboArea_Validate().
    fill(CboArea, MasterKind::Area, QStringLiteral("Select AreaName from AreaMst where NewId = ?") + db::nameOrder(QStringLiteral("AreaName"), QStringLiteral("AreaId")), false);
    // Group 23 is also the condition in both salesman checks. If one changes, the others must
    // follow, or the list would offer names that the checks refuse.
    fill(CboSalName, MasterKind::Account,
         QStringLiteral("Select ActName, ActId from ActMst where NewId = ? and ActGrpId = 23 order by upper(ActName), ActId"),
         true);
    fillPartyList();
}

// Sets the tag along with the index, because the selection alone does not store the id. An empty
// list leaves its box and tag as they were. intGdnId is set as well, so that askGodownChange()
// compares with the godown shown.
void ItemDocForm::firstCostGdn()
{
    if (CboCost && CboCost->count() > 0) {
        CboCost->setCurrentIndex(0);
        setTagId(CboCost, CboCost->itemData(0).toInt());
    }
    if (rules.headerGodown && CboGdn && CboGdn->count() > 0) {
        CboGdn->setCurrentIndex(0);
        setTagId(CboGdn, CboGdn->itemData(0).toInt());
        intGdnId = CboGdn->itemData(0).toInt();
    }
}

void ItemDocForm::SetCostGdn()
{
    try {
        // The computer's own defaults are read over the settings connection, not the masters
        // connection used by the other look-ups.
        if (const std::optional<masters::LocalDefaults> d = masters::computerDefaults(*ctx().gCnSet, ctx().gNewId)) {
            selectById(CboCost, d->costId);
            setTagId(CboCost, d->costId);
            if (rules.headerGodown) {
                selectById(CboGdn, d->gdnId);
                setTagId(CboGdn, d->gdnId);
                // Records the default godown as the current one, so leaving the box unchanged
                // raises no question in askGodownChange().
                intGdnId = d->gdnId;
            }
            return;
        }
        // A second notice while the window loads would wait for the keys
        // the clerk types once the first is answered.
        if (!(m_loading && m_costGdnNoticed))
            ui::MsgBox(kNoComputerDefaults, rules.costGdnNoticeIcon, kInformation);
        // Keeps the notice to one per load: the first call while loading shows it and sets the
        // flag, a second call finds both flags true and stays silent. A call outside loading shows
        // the notice and clears the flag again.
        m_costGdnNoticed = m_loading;
        firstCostGdn();
    } catch (...) {
        trapped(QStringLiteral("SetCostGdn "), rules.costGdnErrorTitle.isEmpty() ? rules.errorTitle : rules.costGdnErrorTitle);
    }
}

// ---------------------------------------------------------------- checks

bool ItemDocForm::TxtParty_Validate()
{
    try {
        const QString code = TxtParty->text();
        // An empty code is let through and changes neither the name box nor the stored id;
        // clearing the party is done by emptying the name box.
        if (code.isEmpty())
            return true;
        // A look-up that fails counts as no such party.
        PartyAccount a;
        step(rules.headerCheckLabel, [&] { a = accountWhere(QStringLiteral("ActUsrCode1"), code); });
        lngActId = a.id;
        // Gives the document a chance to accept an unknown code itself. It comes after lngActId
        // has been set to 0 and before the refusal message.
        if (a.id == 0 && takeUnknownPartyCode(code))
            return true;
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("There is no party with this code."));
            return false;
        }
        const bool cash = cashChosen();
        const QStringList& types = cash || rules.creditPartyTypes.isEmpty() ? rules.partyTypes : rules.creditPartyTypes;
        // An account of the wrong type gets the same message as an unknown code, but the party
        // boxes are cleared too. For example, a cash document tests partyTypes even when
        // creditPartyTypes would have allowed the account.
        if (!types.contains(a.grpType)) {
            ui::MsgBox(QStringLiteral("There is no party with this code."));
            clearParty();
            return false;
        }
        setTagId(TxtParty, a.id);
        // A valid party can be missing from the list, as list and check may use different types or
        // the id may be excluded. Its name is then shown as text.
        const int i = CmbParty->findData(int(a.id));
        if (i >= 0)
            CmbParty->setCurrentIndex(i);
        else
            CmbParty->setEditText(a.name);
        blnAddParty = false;
        return true;
    } catch (...) {
        trapped(rules.headerCheckLabel);
        return true;
    }
}

bool ItemDocForm::CmbParty_Validate()
{
    try {
        const QString name = CmbParty->currentText();
        if (name.isEmpty()) {
            // Emptying the name removes the party altogether: the code and the stored id go with
            // it.
            TxtParty->clear();
            setTagId(TxtParty, 0);
            blnAddParty = false;
            return true;
        }
        PartyAccount a;
        try {
            // A failure here is reported and then treated as a name not found, so the question
            // about adding a party follows. Without the inner try the outer one would accept the
            // name unchecked.
            a = accountWhere(QStringLiteral("ActName"), name);
        } catch (...) {
            trapped(rules.headerCheckLabel, headerListCheckTitle());
        }
        lngActId = a.id;
        const bool cash = cashChosen();
        const QStringList& types = cash || rules.creditPartyTypes.isEmpty() ? rules.partyTypes : rules.creditPartyTypes;
        // On a match the code and id are taken from the account found, so the name decides over
        // any code typed before.
        if (a.id > 0 && types.contains(a.grpType)) {
            // A party just added from here joins the list by its name alone.
            if (blnAddParty)
                CmbParty->addItem(name.toUpper());
            blnAddParty = false;
            TxtParty->setText(a.code);
            setTagId(TxtParty, a.id);
            return true;
        }
        if (ui::MsgBox(QStringLiteral("There is no party with this name.") + QLatin1Char('\n')
                           + QStringLiteral(" Do you want to add new one?"),
                       ui::vbYesNo + ui::vbQuestion)
            == ui::vbYes) {
            // Remembers that the add was started from here. When the box is checked again and the
            // name is then found, the new party is put into the list.
            blnAddParty = true;
            // An id above 0 at this point means the name exists but its group type is not allowed.
            // Such a name can have its own starting group; with addPartyGroupWhenNamed at 0 both
            // cases use addPartyGroup.
            const int group = a.id > 0 && rules.addPartyGroupWhenNamed > 0 ? rules.addPartyGroupWhenNamed
                                                                           : rules.addPartyGroup;
            addPartyInFront(rules.addPartyUpper ? name.toUpper() : name, group);
            // Refuses the box although the clerk said yes, so the focus waits in the name box and
            // the name is checked again after the master closes.
            return false;
        }
        if (a.id > 0) {
            TxtParty->clear();
            setTagId(TxtParty, 0);
        }
        blnAddParty = false;
        return false;
    } catch (...) {
        trapped(rules.headerCheckLabel, headerListCheckTitle());
        return true;
    }
}

// The account master for the new party comes to the front once the name box
// has taken the focus back, and when it closes the document gets the
// keyboard again in the name box.
void ItemDocForm::addPartyInFront(const QString& name, int group)
{
    // The document or the box may be closed before the queued steps run or while the master is
    // open. The guarded pointers turn null then, and the later steps do nothing.
    QPointer<ItemDocForm> self(this);
    // The name box the party was typed into (a transfer's To box too).
    QPointer<QComboBox> box(CmbParty);
    const auto show = [self, box, name, group] {
        if (!self)
            return;
        masters::AddParty(name, group);
        QWidget* master = app::WindowRegistry::instance().shared(QStringLiteral("frmActMst"));
        if (!master)
            return;
        // With self as the context object, Qt drops this connection when the document is destroyed
        // first.
        QObject::connect(master, &QObject::destroyed, self, [self, box] {
            if (!self || !box)
                return;
            // Inside an MDI area the subwindow must be made active before the box can usefully
            // take the focus. A document standing on its own skips this and is just activated.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(self->parentWidget()); sub && sub->mdiArea())
                sub->mdiArea()->setActiveSubWindow(sub);
            self->activateWindow();
            self->focusIfShown(box);
        });
    };
    // The refused name box takes the focus back in a queued step; the master comes after it.
    QTimer::singleShot(0, this, [self, show] {
        if (self)
            QTimer::singleShot(0, self, show);
    });
}

bool ItemDocForm::CboGdn_Validate()
{
    try {
        const QString text = CboGdn->currentText();
        if (text.isEmpty()) {
            // An empty godown is allowed and stored as id 0. intGdnId keeps the last godown, so a
            // later choice is still compared with it.
            setTagId(CboGdn, 0);
            return true;
        }
        qint64 id = 0;
        try {
            // A failed look-up leaves the id at 0 and so ends in the refusal below, unlike a
            // failure elsewhere in the check, which lets the clerk go on.
            id = masters::godownIdByName(mst(), ctx().gNewId, text);
        } catch (...) {
            trapped(rules.headerCheckLabel, headerListCheckTitle());
        }
        setTagId(CboGdn, id);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("Godown Name not found in the master."), ui::vbInformation, kValidationCap);
            return false;
        }
        // The name is known, but the document can still refuse the change here.
        return godownChanged(id);
    } catch (...) {
        trapped(rules.headerCheckLabel, headerListCheckTitle());
        return true;
    }
}

bool ItemDocForm::askGodownChange(qint64 id)
{
    // No question is needed when the godown is the same, none was set before, or the grid has
    // fewer than three rows. With intGdnId 4, choosing 7 on a grid of five rows asks; on two rows
    // it simply takes 7.
    if (id == intGdnId || intGdnId <= 0 || FG->rows() < 3) {
        intGdnId = id;
        return true;
    }
    if (ui::MsgBox(QStringLiteral("Changing godown will remove all selected products.")
                       + QStringLiteral("Do You want to proceed?"),
                   ui::vbYesNo + ui::vbQuestion)
        != ui::vbYes)
        return false;
    // Taken over only after a yes. On a no the old id stays, so leaving the box again with the new
    // godown asks again. The totals are recalculated after the lines are gone.
    intGdnId = id;
    FG->resetLines();
    if (footer->recalc)
        footer->recalc();
    return true;
}

bool ItemDocForm::CboCost_Validate()
{
    try {
        const QString text = CboCost->currentText();
        if (text.isEmpty()) {
            setTagId(CboCost, 0);
            return true;
        }
        const Context& c = ctx();
        qint64 id = 0;
        try {
            // With the location rule on, a cost centre of another location counts as not found.
            // Where names repeat, the lowest id is taken.
            if (rules.costCheckOfLocation) {
                const db::Recordset rs = mst().query(
                    QStringLiteral("Select CostId from CostMst where NewId = ? and LocId = ? and "
                                   "upper(trim(CostName)) = upper(trim(?)) order by CostId limit 1"),
                    {c.gNewId, c.gLocId, text});
                id = rs.empty() ? 0 : rs[0].toInt();
            } else {
                id = masters::costIdByName(mst(), c.gNewId, text);
            }
        } catch (...) {
            trapped(rules.headerCheckLabel, headerListCheckTitle());
        }
        setTagId(CboCost, id);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("Cost Name not found in the master."), ui::vbInformation, kValidationCap);
            return false;
        }
        return true;
    } catch (...) {
        trapped(rules.headerCheckLabel, headerListCheckTitle());
        return true;
    }
}

bool ItemDocForm::CboArea_Validate()
{
    try {
        const QString text = CboArea->currentText().trimmed();
        if (text.isEmpty()) {
            setTagId(CboArea, 0);
            return true;
        }
        // There is no inner try here, so a failing query goes to the outer catch: the box is let
        // go and the tag keeps its earlier id.
        const db::Recordset rs = mst().query(
            QStringLiteral("Select AreaId from AreaMst where NewId = ? and upper(trim(AreaName)) = upper(trim(?))"),
            {ctx().gNewId, text});
        const qint64 id = rs.empty() ? 0 : rs[0].toInt();
        setTagId(CboArea, id);
        if (id == 0) {
            ui::MsgBox(QStringLiteral("Area Name not found in the master."), ui::vbInformation, QStringLiteral("Message"));
            return false;
        }
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

bool ItemDocForm::TxtSalCode_Validate()
{
    try {
        const QString code = TxtSalCode->text().trimmed();
        // An empty code passes without change; the salesman is removed by emptying the name box.
        if (code.isEmpty())
            return true;
        const PartyAccount a = accountWhere(QStringLiteral("ActUsrCode1"), code, QStringLiteral(" and a.ActGrpId = 23"));
        // The salesman id is kept on the code box by this check and by CboSalName_Validate(), so
        // whichever box was checked last decides it. An unknown code stores 0 before the refusal.
        setTagId(TxtSalCode, a.id);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("Sales Man Code not found in the master."), ui::vbInformation,
                       QStringLiteral("Message"));
            return false;
        }
        SetCboVal(CboSalName, 0, a.name);
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

bool ItemDocForm::CboSalName_Validate()
{
    try {
        const QString name = CboSalName->currentText().trimmed();
        if (name.isEmpty()) {
            // An empty name means no salesman, so the id and the code are cleared together.
            ui::setTag(TxtSalCode, QStringLiteral("0"));
            TxtSalCode->clear();
            return true;
        }
        const PartyAccount a = accountWhere(QStringLiteral("ActName"), name, QStringLiteral(" and a.ActGrpId = 23"));
        setTagId(TxtSalCode, a.id);
        if (a.id == 0) {
            ui::MsgBox(QStringLiteral("Sales Man Name not found in the master."), ui::vbInformation,
                       QStringLiteral("Message"));
            return false;
        }
        // Brings the code in line with the name, replacing any code typed before.
        TxtSalCode->setText(a.code);
        return true;
    } catch (...) {
        trapped(QStringLiteral("Validating "));
        return true;
    }
}

bool ItemDocForm::DTPDate_Validate()
{
    const QDate d = DTPDate->value();
    // A date outside the financial year is adjusted by FitDtInFinYr() rather than refused, which
    // is why this check returns true in every case.
    if (d.isValid())
        DTPDate->setValue(FitDtInFinYr(ctx().gFinYrFrom, ctx().gFinYrTo, d));
    // Must follow the adjustment, so that the due date counts from the final date: the 10th with
    // 15 due days gives the 25th. The days are kept and the due date moves.
    DTPDueDate->setValue(DTPDate->value().addDays(dueDays(TxtDueDays)));
    return true;
}

} // namespace vv::entries
