/*
 * Runs the window that creates, shows, edits and deletes one account together with its address and
 * tax details. The table kDetailBoxes drives the detail boxes: they are created, laid out,
 * limited, filled and saved by walking it in step with m_details. ClearActMst sets the idle state
 * and openFields the open or closed one, while m_newMode and lblId tell the save whether it writes
 * a new account or a stored one. A search hands over its id in lblId, and startNewParty lets
 * another window begin an account with a given name.
 */
#include "masters/accounts/frmActMst.h"

#include "app/appwindows.h"
#include "common/masterlists.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/editguard.h"
#include "common/libform.h"
#include "common/libfun01.h"
#include "common/liberrors.h"
#include "masters/accounts/actdelete.h"
#include "services/masters/accounts/actgrpservice.h"
#include "services/masters/accounts/actmstservice.h"
#include "masters/accounts/frmSrchAct.h"
#include "masters/accounts/mastersfile.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "services/years/yearscan.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::masters {

namespace {
// AddParty asks for the window by this name and casts the result to frmActMst, so the name and the
// class have to stay paired.
const app::RegisterWindow registration(QStringLiteral("frmActMst"), [](QWidget* parent) { return new frmActMst(parent); });

const QString kValidation = QStringLiteral("Validation message");

// Ties one detail box to the field it edits. A further text field of ActDetails needs only one
// more entry in the table below to be created, limited, shown and read back by this window.
struct DetailBox {
    const char* name;
    const char* caption;
    int limit;
    // A pointer to member picks the field at run time: ShowActMst reads through it and
    // cmdSave_Click writes through it, with no code per field.
    QString ActDetails::*member;
};
// The index is the link: entry i describes m_details[i] and also fixes the place of that box in
// the frame.
const DetailBox kDetailBoxes[] = {
    {"TxtAdd1", "Address1", 100, &ActDetails::add1},
    {"TxtAdd2", "Address2", 100, &ActDetails::add2},
    {"TxtAdd3", "Address3", 100, &ActDetails::add3},
    {"TxtCity", "City", 30, &ActDetails::city},
    {"TxtPin", "Pin", 10, &ActDetails::pin},
    {"TxtState", "State", 50, &ActDetails::state},
    {"TxtCountry", "Country", 50, &ActDetails::country},
    {"TxtPhoneR", "Phone-R", 30, &ActDetails::phoneR},
    {"TxtPhoneO", "Phone-O", 30, &ActDetails::phoneO},
    {"TxtMobile", "Mobile", 50, &ActDetails::mobile},
    {"TxtEmail", "Email", 50, &ActDetails::email},
    {"TxtMURL", "URL", 50, &ActDetails::url},
    {"TxtCSTNo", "CST No.", 20, &ActDetails::cstNo},
    {"TxtBSTNo", "BST No.", 20, &ActDetails::bstNo},
    {"TxtExRegNo", "Exsice Reg No.", 50, &ActDetails::exRegNo},
    {"TxtEccNo", "ECC No", 50, &ActDetails::eccBox},
    {"TxtExRng", "Exsice Range", 50, &ActDetails::exRng},
    {"TxtExDiv", "Exsice Division", 50, &ActDetails::exDiv},
    {"TxtExCom", "ExCom", 50, &ActDetails::exCom},
};

// Hands the control back with its own type, so that creation, name and assignment fit in one
// statement.
template <typename T>
T* named(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A saved or deleted account shows in the open windows' lists at once.
void reloadPartyList() { MasterChanged(MasterKind::Account); }
} // namespace

frmActMst::frmActMst(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmActMst"));
    setWindowTitle(QStringLiteral("Account Master"));

    txtActName = named(new QLineEdit(this), "txtActName");
    txtActCode = named(new QLineEdit(this), "txtActCode");
    cmbGrp = named(new QComboBox(this), "cmbGrp");
    lblId = named(new QLabel(this), "lblId");
    ui::setTag(lblId, QStringLiteral("VAL"));
    lblId->setMinimumWidth(ui::twipsToPixels(900));
    FrameActMst = named(new QGroupBox(this), "FrameActMst");
    CboMType = named(new QComboBox(FrameActMst), "CboMType");
    cboActType = named(new QComboBox(FrameActMst), "cboActType");
    // Filled in table order, because later loops run to m_details.size() and index kDetailBoxes
    // with the same i.
    for (const DetailBox& d : kDetailBoxes)
        m_details.push_back(named(new QLineEdit(FrameActMst), d.name));
    cmdNew = named(new QPushButton(QStringLiteral("&New"), this), "cmdNew");
    cmdEdit = named(new QPushButton(QStringLiteral("&Edit"), this), "cmdEdit");
    cmdDel = named(new QPushButton(QStringLiteral("&Delete"), this), "cmdDel");
    cmdSearch = named(new QPushButton(QStringLiteral("Sea&rch"), this), "cmdSearch");
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), "cmdSave");
    cmdCancel = named(new QPushButton(QStringLiteral("&Cancel"), this), "cmdCancel");
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), "cmdClose");

    auto label = [](QWidget* parent, const char* caption, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(caption), parent);
        l->setBuddy(buddy);
        return l;
    };
    auto* head = new QGridLayout;
    head->addWidget(label(this, "Account Name", txtActName), 0, 0);
    head->addWidget(txtActName, 0, 1, 1, 3);
    head->addWidget(label(this, "Account Code", txtActCode), 1, 0);
    head->addWidget(txtActCode, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("Id"), this), 1, 2, Qt::AlignRight);
    head->addWidget(lblId, 1, 3);
    head->addWidget(label(this, "Under Group", cmbGrp), 2, 0);
    head->addWidget(cmbGrp, 2, 1, 1, 3);

    auto* frame = new QGridLayout(FrameActMst);
    frame->addWidget(label(FrameActMst, "Type", CboMType), 0, 0);
    frame->addWidget(CboMType, 0, 1);
    frame->addWidget(label(FrameActMst, "Vevare Type ", cboActType), 0, 2);
    frame->addWidget(cboActType, 0, 3);
    for (size_t i = 0; i < m_details.size(); ++i) {
        // Two boxes share a row, below row 0 with the two type lists, and each takes a label
        // column and a field column. Box 3 (City) has its label in row 2, column 2 and its field
        // in column 3; box 18 (ExCom) starts in row 10, column 0.
        const int row = 1 + static_cast<int>(i) / 2;
        const int col = (i % 2) * 2;
        frame->addWidget(label(FrameActMst, kDetailBoxes[i].caption, m_details[i]), row, col);
        frame->addWidget(m_details[i], row, col + 1);
    }
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDel, cmdSearch, cmdSave, cmdCancel, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(FrameActMst);
    layout->addStretch();
    layout->addLayout(buttons);

    resize(ui::twipsToPixels(9450), ui::twipsToPixels(6900));
    app::setPlacement(this, 1150, 0);

    ui::setEnterAsTab(this);
    // Every text box selects its text on entry and takes no apostrophe; the
    // name takes its letters in capitals.
    std::vector<QLineEdit*> boxes = m_details;
    // The name and the code join a copy, since extra entries in m_details would shift it against
    // kDetailBoxes.
    boxes.insert(boxes.begin(), {txtActName, txtActCode});
    for (QLineEdit* e : boxes) {
        ui::onFocus(e, [e] { SelAllTxt(e); });
        // The key handler outlives the loop, so it keeps its own copy of this flag: a typed "a"
        // becomes "A" in the name and stays as it is elsewhere.
        const bool upper = e == txtActName;
        ui::onKeyPress(e, [upper](int& key) {
            if (key == '\'')
                key = 0;
            else if (upper && key > 0 && QChar(key).isLower())
                key = QChar(key).toUpper().unicode();
        });
    }
    // The type list is chosen with the mouse only.
    ui::onKeyDown(CboMType, [](int& key, Qt::KeyboardModifiers) {
        // Enter and Tab still pass, or the keyboard could not leave the list.
        if (!ui::isEnterKey(key) && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            key = 0;
    });
    for (QComboBox* c : {cmbGrp, CboMType, cboActType}) {
        c->setEditable(false);
        ui::setDropDownOnFocus(c);
    }

    connect(cmdNew, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDel, &QPushButton::clicked, this, [this] { cmdDel_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    CboMType->setEnabled(false);
    FrameActMst->setEnabled(false);
    m_newMode = false;
    // The order counts: the limits need the boxes in m_details, and ClearActMst selects the first
    // item of lists that FillActLists has to fill before.
    SetActMaxLen();
    FillActLists();
    ClearActMst();
}

void frmActMst::SetActMaxLen()
{
    txtActName->setMaxLength(50);
    txtActCode->setMaxLength(15);
    for (size_t i = 0; i < m_details.size(); ++i)
        m_details[i]->setMaxLength(kDetailBoxes[i].limit);
}

// The items carry a number as data, the group id or the type code, and the save reads that number,
// not the caption or the position.
void frmActMst::FillActLists()
{
    cmbGrp->clear();
    CboMType->clear();
    cboActType->clear();
    try {
        const db::Recordset rs = masterFile().query(
            QStringLiteral("select ActGrpId, ActGrpName from ActGrpMst where NewId = ?") + QLatin1String(kGroupNameOrder),
            {ctx().gNewId});
        for (const db::Recordset::Row& r : rs.rows())
            cmbGrp->addItem(r[1].toString(), static_cast<int>(r[0].toInt()));
    } catch (...) {
        showNamedError(QStringLiteral("Populating"), currentErrInfo());
    }
    // Also reached after a failed read. The return leaves both type lists empty, which is why
    // ClearActMst and cmdNew_Click test count() before they select item 0.
    if (cmbGrp->count() == 0) {
        ui::MsgBox(QStringLiteral("There is no group defined. First add some group then proceed"), ui::vbOKOnly,
                   QStringLiteral("Information message"));
        return;
    }
    cmbGrp->setCurrentIndex(-1);
    // "None" has a value of its own, 4, and stands first as the default. The save sends 0 only
    // when the list has no current item.
    const std::pair<const char*, int> types[] = {{"None", 4}, {"Manufacturer", 1}, {"Importer", 2}, {"Supplier", 3}};
    for (const auto& [caption, data] : types)
        CboMType->addItem(QString::fromLatin1(caption), data);
    const std::pair<const char*, int> parties[] = {
        {"Super Stockist", 1}, {"Stockist", 2}, {"Retail Shop", 3}, {"End Customer", 4}};
    for (const auto& [caption, data] : parties)
        cboActType->addItem(QString::fromLatin1(caption), data);
    CboMType->setCurrentIndex(0);
    cboActType->setCurrentIndex(0);
}

// True opens the window for New and Edit; false shows a found account with closed fields and with
// Edit, Delete and Search at hand.
void frmActMst::openFields(bool open)
{
    // EnableCtrls is given the whole window, so it runs first and the lines below have the last
    // word on the controls they name.
    if (open)
        EnableCtrls(this);
    for (QWidget* w : std::initializer_list<QWidget*>{txtActName, txtActCode, cmbGrp, CboMType, cboActType})
        w->setEnabled(open);
    for (QLineEdit* e : m_details)
        e->setEnabled(open);
    // A disabled group box keeps its children disabled whatever their own setting, so it has to
    // open together with them.
    FrameActMst->setEnabled(open);
    cmdSave->setEnabled(open);
    cmdCancel->setEnabled(true);
    cmdClose->setEnabled(true);
    // The button returns only through ClearActMst, which also empties the window.
    cmdNew->setEnabled(false);
    cmdEdit->setEnabled(!open);
    cmdSearch->setEnabled(!open);
    // Delete while a found account is shown.
    cmdDel->setEnabled(!open);
}

// Cancel, a finished save, a search without a result and a deletion end here, and startNewParty
// begins here.
void frmActMst::ClearActMst()
{
    cmdNew->setEnabled(true);
    cmdSearch->setEnabled(true);
    cmdClose->setEnabled(true);
    for (QPushButton* b : {cmdEdit, cmdDel, cmdSave, cmdCancel})
        b->setEnabled(false);
    m_newMode = false;
    for (QLineEdit* e : {txtActName, txtActCode}) {
        e->clear();
        e->setEnabled(false);
    }
    // startNewParty locks the name. Without this, an account found later would open for editing
    // with its name still locked.
    txtActName->setReadOnly(false);
    lblId->clear();
    for (QLineEdit* e : m_details) {
        e->clear();
        e->setEnabled(false);
    }
    cmbGrp->setCurrentIndex(-1);
    cmbGrp->setEnabled(false);
    for (QComboBox* c : {CboMType, cboActType}) {
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
        c->setEnabled(false);
    }
    FrameActMst->setEnabled(false);
}

void frmActMst::cmdNew_Click()
{
    // Reached from the idle state, which has cleared the window.
    openFields(true);
    // The name and the group are left as they are, because startNewParty fills them before it
    // calls this method.
    m_newMode = true;
    for (QComboBox* c : {CboMType, cboActType})
        c->setCurrentIndex(c->count() > 0 ? 0 : -1);
    txtActName->setReadOnly(false);
    // The label stays empty for a new account; the save passes id 0 and does not read it.
    lblId->clear();
    txtActName->setFocus();
}

// The order of steps is fixed. ClearActMst empties the name and the group, so it runs before they
// are filled; cmdNew_Click unlocks the name, so the lock comes after it.
void frmActMst::startNewParty(const QString& partyName, int groupId)
{
    // A new party never inherits what the account on screen held.
    ClearActMst();
    // setText raises no key press, so the capitals that the key handler gives to typed letters
    // have to be made here.
    txtActName->setText(partyName.toUpper());
    // A group file that cannot be read shows the library's message and leaves the group empty.
    const QString groupName =
        GetFldVal(ctx().gCnMst.get(), QStringLiteral("select ActGrpName from ActGrpMst where ActGrpId = ?"), {groupId})
            .toString();
    // MatchFixedString compares the whole text without regard to case. A name that is not in the
    // list gives -1, and the party opens without a group.
    cmbGrp->setCurrentIndex(groupName.isEmpty() ? -1 : cmbGrp->findText(groupName, Qt::MatchFixedString));
    cmdNew_Click();
    // The account is saved under the name the entry window was given.
    txtActName->setReadOnly(true);
}

void frmActMst::cmdSearch_Click()
{
    // The dialog's result is not looked at; what lblId holds after it closes decides.
    frmSrchAct dialog(this);
    dialog.exec();
    afterSearch();
}

void frmActMst::afterSearch()
{
    // The empty label is tested first, so ShowActMst only looks up an id that is there. It returns
    // false for a failed read and for a missing row, and both lead to the idle state.
    if (lblId->text().isEmpty() || !ShowActMst())
        ClearActMst();
    else
        openFields(false);
    // Shown or idle again: the keyboard starts at the first control that works.
    ui::focusFirstControl(this);
}

// The match is on the item's data, not its position: 4 in CboMType selects "None" at index 0. With
// noneWhenZero, a zero clears the selection.
void frmActMst::selectByData(QComboBox* list, int value, bool noneWhenZero)
{
    if (value == 0 && noneWhenZero) {
        list->setCurrentIndex(-1);
        return;
    }
    const int i = list->findData(value);
    if (i >= 0)
        list->setCurrentIndex(i);
}

// Fills the controls only; which of them are enabled is left to afterSearch.
bool frmActMst::ShowActMst()
{
    std::optional<ActRow> row;
    try {
        row = findAct(masterFile(), lblId->text().toInt());
    } catch (...) {
        showNamedError(QStringLiteral("Searching"), currentErrInfo());
        return false;
    }
    if (!row) {
        ui::MsgBox(QStringLiteral("Some body else might have deleted this record.\r\nPlease search once again"));
        lblId->clear();
        return false;
    }
    txtActName->setText(row->name);
    txtActCode->setText(row->code);
    cmbGrp->setCurrentIndex(row->groupName.isEmpty() ? -1 : cmbGrp->findText(row->groupName, Qt::MatchFixedString));
    for (size_t i = 0; i < m_details.size(); ++i)
        m_details[i]->setText(row->details.*(kDetailBoxes[i].member));
    // An account without a details row shows the type "None" (data 4) and no party type, and the
    // save sends party type 0 until one is chosen.
    if (row->hasDetails) {
        selectByData(CboMType, row->mType, true);
        selectByData(cboActType, row->partyType, true);
    } else {
        CboMType->setCurrentIndex(CboMType->findData(4));
        cboActType->setCurrentIndex(-1);
    }
    return true;
}

void frmActMst::cmdEdit_Click()
{
    if (!ChkEditDelPass(ctx().gUserId, QDate()))
        return;
    // A reserved account is refused outright, where the group master only warns. The id
    // kLastReservedId itself still counts as reserved.
    if (lblId->text().toInt() <= kLastReservedId) {
        ui::MsgBox(QStringLiteral("Upto 30 are reserved accounts, those cannot be edited or deleted."), ui::vbOKOnly,
                   kValidation);
        return;
    }
    openFields(true);
    m_newMode = false;
    txtActName->setFocus();
}

void frmActMst::cmdDel_Click()
{
    if (!ChkEditDelPass(ctx().gUserId, QDate()))
        return;
    const int id = lblId->text().toInt();
    // Whatever stops the deletion from here on, the window goes back to idle.
    auto idle = [this] {
        // New has to be enabled by ClearActMst before it can take the focus.
        ClearActMst();
        cmdNew->setFocus();
    };
    if (id <= kLastReservedId) {
        ui::MsgBox(QStringLiteral("Upto 30 are reserved accounts, those cannot be edited or deleted."), ui::vbOKOnly,
                   kValidation);
        idle();
        return;
    }
    // Turns true only when the scan completes without finding a use, so an exception of either
    // kind counts as a refusal.
    bool free = false;
    try {
        // Both connections are dereferenced for the scan below, so a null one has to stop here.
        // The error thrown ends in the general handler, which reports it under "Deleting".
        if (!ctx().gCnSys || !ctx().gCnSet)
            throw db::Error(db::Error::Kind::Other, 3704,
                            QStringLiteral("Operation is not allowed when the object is closed."));
        free = CanDelAct({*ctx().gCnSys, masterFile(), *ctx().gCnSet, ctx().gAppPath}, ctx().gNewId, id);
        if (!free)
            ui::MsgBox(QStringLiteral(" There are some transactions posted to this account, therefore it can't be delete"),
                       ui::vbCritical, QStringLiteral("Deletion Message"));
    } catch (const services::years::YearFileError& e) {
        ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("validation Message"));
    } catch (...) {
        // The scan could not decide: refused, and the user is told why.
        showNamedError(QStringLiteral("Deleting"), currentErrInfo());
    }
    if (!free) {
        idle();
        return;
    }
    // No is the default button, and any answer but Yes takes the window back to idle, where the
    // group master keeps its group on screen.
    if (ui::MsgBox(QStringLiteral("Are you sure you want to delete?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Warning")) != ui::vbYes) {
        idle();
        return;
    }
    try {
        // A throw here skips the reload, so the other windows refresh their lists only after a
        // deletion that went through.
        deleteAct(masterFile(), id);
        reloadPartyList();
    } catch (...) {
        showNamedError(QStringLiteral("Deleting"), currentErrInfo());
    }
    idle();
}

void frmActMst::cmdSave_Click()
{
    ActInput in;
    // Id 0 marks a new account.
    in.id = m_newMode ? 0 : lblId->text().toInt();
    in.name = txtActName->text();
    in.code = txtActCode->text();
    // 0 stands for "nothing selected" in these three lists; no item of the two type lists carries
    // it, so it cannot be mistaken for a choice there.
    in.groupId = cmbGrp->currentIndex() < 0 ? 0 : cmbGrp->currentData().toInt();
    in.mType = CboMType->currentIndex() < 0 ? 0 : CboMType->currentData().toInt();
    in.partyType = cboActType->currentIndex() < 0 ? 0 : cboActType->currentData().toInt();
    for (size_t i = 0; i < m_details.size(); ++i)
        in.details.*(kDetailBoxes[i].member) = m_details[i]->text();
    ActSaved saved;
    try {
        // The check and the save have separate handlers, so the message names the step that
        // failed.
        saved.fault = ValidateActMst(masterFile(), in, ctx().gNewId);
    } catch (...) {
        // A check that cannot be made saves nothing.
        showNamedError(QStringLiteral("Valid Form"), currentErrInfo());
        return;
    }
    try {
        // The save's result replaces that of the check and may bring a fault of its own, so the
        // fault is tested after both.
        if (saved.fault == ActFault::None)
            saved = SaveActMst(masterFile(), in, ctx().gNewId, ctx().gYearId, ctx().gLocId);
    } catch (...) {
        // Both rows are written in one transaction: nothing was saved, the window keeps what was typed.
        showNamedError(QStringLiteral("Saving"), currentErrInfo());
        return;
    }
    if (saved.fault != ActFault::None) {
        // A fault without a case of its own points to the name.
        QWidget* focus = txtActName;
        switch (saved.fault) {
        case ActFault::NoPartyType: focus = cboActType; break;
        case ActFault::NoType: focus = CboMType; break;
        case ActFault::NoGroup: focus = cmbGrp; break;
        case ActFault::CodeTaken: focus = txtActCode; break;
        default: break;
        }
        // The fields stay open and filled, so the user can correct one and save again.
        ui::MsgBox(actFaultText(saved.fault), ui::vbInformation, kValidation);
        focus->setFocus();
        return;
    }
    // The other windows reload their lists only when the account was still there to be saved.
    if (saved.gone)
        ui::MsgBox(QStringLiteral("Some body else might have deleted this record.\r\nPlease search once again"));
    else
        reloadPartyList();
    // ClearActMst also resets m_newMode, so a later edit sends its real id and not 0.
    ClearActMst();
    cmdNew->setFocus();
}

void frmActMst::cmdCancel_Click()
{
    ClearActMst();
    cmdNew->setFocus();
    m_newMode = false;
}

} // namespace vv::masters
