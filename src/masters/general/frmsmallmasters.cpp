/*
 * Supplies the list window and the entry dialog for four small masters: godown, cost centre, area
 * and term. One pair of classes serves them all, and the kind given at construction chooses
 * control names, columns, texts and branches. The list passes a row to the dialog by writing its
 * id into a hidden label that the dialog finds by name in its parent; an empty label means a new
 * entry. When the dialog closes, its closed signal makes the list read its rows again. Committed
 * saves and deletes also go through smallMasterChanged, which tells other windows about every kind
 * but terms.
 */
#include "masters/general/frmsmallmasters.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "common/lvwprint.h"
#include "common/masterlists.h"
#include "platform/db/error.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "services/years/yearscan.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::masters {

namespace {

// The open windows' lists of the master follow a committed save or delete.
void smallMasterChanged(SmallMaster kind)
{
    switch (kind) {
    case SmallMaster::Godown: MasterChanged(MasterKind::Godown); break;
    case SmallMaster::CostCentre: MasterChanged(MasterKind::CostCentre); break;
    case SmallMaster::Area: MasterChanged(MasterKind::Area); break;
    // Terms send no notice; the case is listed so that the switch covers all four kinds.
    case SmallMaster::Term: break;
    }
}

using app::RegisterWindow;
// The names registered here must match listWindow and entryWindow in textsOf, because makeEntry
// asks the registry for the dialog by that text.
const RegisterWindow regGdnMst(QStringLiteral("FrmGdnMst"), [](QWidget* p) { return new FrmGdnMst(p); });
const RegisterWindow regCostMst(QStringLiteral("FrmCostMst"), [](QWidget* p) { return new FrmCostMst(p); });
const RegisterWindow regAreaMst(QStringLiteral("FrmAreaMst"), [](QWidget* p) { return new FrmAreaMst(p); });
const RegisterWindow regTermMaster(QStringLiteral("frmTermMaster"), [](QWidget* p) { return new frmTermMaster(p); });
const RegisterWindow regGdnEntry(QStringLiteral("FrmGdnEntry"), [](QWidget* p) { return new FrmGdnEntry(p); });
const RegisterWindow regCostEntry(QStringLiteral("FrmCostEntry"), [](QWidget* p) { return new FrmCostEntry(p); });
const RegisterWindow regAreaEntry(QStringLiteral("FrmAreaEntry"), [](QWidget* p) { return new FrmAreaEntry(p); });
const RegisterWindow regTermEntry(QStringLiteral("frmTermEntry"), [](QWidget* p) { return new frmTermEntry(p); });

const QString kValidation = QStringLiteral("Validation Message");
const QString kInformation = QStringLiteral("Information Message");

// The names and texts the windows of a member differ in.
struct WindowTexts {
    const char* listWindow;
    const char* entryWindow;
    const char* listControl;
    // Both classes use this name: the list gives it to its hidden label, and the dialog's load()
    // searches the parent for it. A change here therefore changes the two sides together.
    const char* listIdLabel;
    const char* entryIdLabel;
    const char* nameBox;
    const char* checkLabel;   // step label of the deletion check
    const char* deleteLabel;  // step label of the delete
};

// The initialisers below are positional and must keep the member order of WindowTexts. The objects
// are static, so callers may hold the returned reference for as long as they like.
const WindowTexts& textsOf(SmallMaster kind)
{
    static const WindowTexts godown{"FrmGdnMst", "FrmGdnEntry", "lvwGdnMst", "lblGdnId", "lblGdn1Id",
                                    "TxtGdn",    "DelValid",    "Delete Data"};
    static const WindowTexts cost{"FrmCostMst", "FrmCostEntry", "lvwCostMst", "lblCostId", "lblCost1Id",
                                  "TxtCost",    "Validating",   "Deleting"};
    static const WindowTexts area{"FrmAreaMst", "FrmAreaEntry", "lvwAreaMst", "lblAreaId", "lblArea1Id",
                                  "TxtName",    "DelValid",     "Delete Data"};
    static const WindowTexts term{"frmTermMaster", "frmTermEntry", "lvwTermMst", "lblTermId", "lblTerm1Id",
                                  "txtTerm",       "DelValid",     "Delete Data"};
    switch (kind) {
    case SmallMaster::Godown: return godown;
    case SmallMaster::CostCentre: return cost;
    case SmallMaster::Area: return area;
    case SmallMaster::Term: return term;
    }
    // Reached only with a value outside the four kinds; it still gives the caller a valid
    // reference.
    return godown;
}

// A step's database error: the label, the number and the description.
void showStep(const QString& label) { showNamedError(label, currentErrInfo()); }

QString S(const char* text) { return QString::fromLatin1(text); }

QPushButton* commandButton(QWidget* parent, int index, const char* caption)
{
    auto* b = new QPushButton(S(caption), parent);
    // The suffix is the button's index in Command1, so the list's Delete button, index 2, is named
    // Command1_2.
    b->setObjectName(QStringLiteral("Command1_%1").arg(index));
    return b;
}

// Typing an apostrophe into a code or name box is discarded.
void swallowApostrophe(QWidget* box)
{
    ui::onKeyPress(box, [](int& key) {
        if (key == u'\'')
            key = 0;
    });
}

// A report window opened by name for a list's print (standing on the list's
// own right); the registry says when it is not there yet.
QWidget* openReport(const QString& name, bool modal, const QString& list)
{
    // The result is null when the name is not registered, after a message, and also when no window
    // could be made. print() keeps the result in m_report, so that pointer has to be tested before
    // use.
    if (!app::WindowRegistry::instance().contains(name)) {
        app::showNotAvailable();
        return nullptr;
    }
    app::HandOver h;
    h.modal = modal;
    h.right = list;
    // With a main window, opening is left to it and the hand-over carries modality and right. The
    // steps below serve the case where there is none.
    if (app::VUZIrudiv* main = app::mainWindow())
        return main->openWindow(name, app::Instance::Shared, h);
    QWidget* w = app::WindowRegistry::instance().sharedOrCreate(name, nullptr);
    if (!w)
        return nullptr;
    // Applied before show(), so the window already has its hand-over when its first show event
    // runs.
    app::applyHandOver(w, h);
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        w->setWindowModality(Qt::ApplicationModal);
    w->show();
    return w;
}

} // namespace

// ---------------------------------------------------------------- list window

SmallMasterList::SmallMasterList(SmallMaster kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    const SmallMasterInfo& info = smallMasterInfo(kind);
    const WindowTexts& t = textsOf(kind);
    setObjectName(S(t.listWindow));
    setWindowTitle(info.listCaption);
    resize(520, 380);

    m_list = new ui::ReportList(this);
    m_list->setObjectName(S(t.listControl));
    // Edit and Delete act on the one id that selectedId() returns, so only one row may be
    // selected.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Terms have no code and get three columns, the other kinds four. In both layouts the id
    // stands last with width 0, and selectedId() relies on that position.
    if (kind == SmallMaster::Term) {
        m_list->addColumn(QStringLiteral("Sr. No."), 1000);
        m_list->addColumn(QStringLiteral("Term Name"), 3900);
        m_list->addColumn(QStringLiteral("Term Id"), 0);
    } else {
        const QString word = kind == SmallMaster::Godown ? QStringLiteral("Godown")
                             : kind == SmallMaster::CostCentre ? QStringLiteral("Cost")
                                                               : QStringLiteral("Area");
        m_list->addColumn(QStringLiteral("SrNo "), 700);
        m_list->addColumn(QStringLiteral("Code"), 1500);
        m_list->addColumn(word + QStringLiteral(" Name"), 2500);
        m_list->addColumn(info.idCol, 0);
    }
    // Carries the id to the entry dialog. It has to stay a direct child of this window, because
    // the dialog searches direct children only.
    m_idLabel = new QLabel(this);
    m_idLabel->setObjectName(S(t.listIdLabel));
    m_idLabel->hide();

    Command1[0] = commandButton(this, 0, "&New");
    Command1[1] = commandButton(this, 1, "&Edit");
    Command1[2] = commandButton(this, 2, "&Delete");
    Command1[3] = commandButton(this, 3, "&Print");
    Command1[4] = commandButton(this, 4, "&Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : Command1)
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    ui::onKeyDown(m_list, [this](int& key, Qt::KeyboardModifiers) {
        if (key != Qt::Key_Delete)
            return;
        // Terms answer the key always; with no row selected nothing happens.
        if (m_kind == SmallMaster::Term || Command1[2]->isEnabled())
            DeleteEntry();
    });
    connect(m_list, &ui::ReportList::columnClick, this, [this](int col) {
        m_list->setSortKey(col);
        m_list->setSortOrder(Qt::AscendingOrder);
        m_list->setSorted(true);
    });
    connect(Command1[0], &QPushButton::clicked, this, [this] { openEntry(false); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { openEntry(true); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { DeleteEntry(); });
    connect(Command1[3], &QPushButton::clicked, this, [this] { print(); });
    connect(Command1[4], &QPushButton::clicked, this, [this] {
        // The term report is opened without being modal, so it can still be open when the list
        // closes; it is closed along with the list.
        if (m_kind == SmallMaster::Term && m_report)
            m_report->close();
        close();
    });
}

void SmallMasterList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Only the first show reads the rows here; later refreshes come from openEntry's closed
    // handler and from DeleteEntry.
    if (m_loaded)
        return;
    m_loaded = true;
    ShowList();
}

void SmallMasterList::ShowList()
{
    const SmallMasterInfo& info = smallMasterInfo(m_kind);
    // A header click leaves sorting switched on. It is switched off before the refill so that rows
    // stand in the order read and the serial numbers run 1, 2, 3 down the list.
    m_list->setSorted(false);
    m_list->clearItems();
    try {
        const std::vector<SmallMasterRow> rows = listSmallMaster(*ctx().gCnMst, m_kind, ctx().gNewId);
        if (rows.empty())
            ui::MsgBox(info.emptyList, ui::vbInformation);
        int n = 0;
        for (const SmallMasterRow& r : rows) {
            const QString id = QString::number(r.id);
            if (m_kind == SmallMaster::Term)
                m_list->addItem(QStringList{QString::number(++n), r.name, id});
            else
                m_list->addItem(QStringList{QString::number(++n), r.code, r.name, id});
        }
    } catch (...) {
        showStep(QStringLiteral("Show List"));
    }
    // Counted from the list, which was cleared before the read. A read that fails at once
    // therefore ends like an empty master: no row selected, Edit and Delete disabled.
    const bool any = m_list->rowCount() > 0;
    if (any)
        m_list->setSelectedRow(0);
    Command1[1]->setEnabled(any);
    Command1[2]->setEnabled(any);
}

// Takes the id from the last column, which is index 2 for terms and index 3 for the other kinds.
// Without a selected row it returns 0, which the callers treat as nothing to act on.
int SmallMasterList::selectedId() const
{
    const int row = m_list->selectedRow();
    return row < 0 ? 0 : m_list->text(row, m_list->columnCount() - 1).toInt();
}

QWidget* SmallMasterList::makeEntry()
{
    // The registry supplies the class registered for the name; if it returns null, the general
    // dialog is built directly. Both paths name this list as the parent, which the dialog needs to
    // find the handed id.
    QWidget* w = app::WindowRegistry::instance().create(S(textsOf(m_kind).entryWindow), this);
    if (!w)
        w = new SmallMasterEntry(m_kind, this);
    return w;
}

QWidget* SmallMasterList::openEntry(bool edit)
{
    // The label must be set before the dialog is shown, because the dialog reads it in its first
    // show event. For a new entry it is cleared, or the id of the last edit would be opened again.
    if (edit) {
        const int id = selectedId();
        if (id == 0)
            return nullptr;
        m_idLabel->setText(QString::number(id));
    } else {
        m_idLabel->clear();
    }
    QWidget* entry = makeEntry();
    // A widget with a parent would be drawn inside the list. The Dialog flag makes it a window of
    // its own while the list stays its parent.
    entry->setWindowFlags(Qt::Dialog);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->setWindowModality(Qt::ApplicationModal);
    // show() returns at once even for a modal window, so the refresh hangs on the closed signal
    // and not on code after show(). Cancel closes the dialog too and so also refreshes the list.
    if (auto* e = qobject_cast<SmallMasterEntry*>(entry)) {
        connect(e, &SmallMasterEntry::closed, this, [this] {
            ShowList();
            m_list->setFocus();
        });
    }
    entry->show();
    return entry;
}

bool SmallMasterList::DelValid()
{
    const int id = selectedId();
    if (id == 0)
        return false;
    const Context& c = ctx();
    // Only a check that ran to its end and found no use lets the delete go on. A year file error
    // has a handler of its own because it brings its own message; other errors are shown under the
    // step label of the kind.
    bool used = true;
    try {
        used = smallMasterInUse(*c.gCnSys, c.gAppPath, c.gNewId, m_kind, id);
    } catch (const services::years::YearFileError& e) {
        ui::MsgBox(e.message(), ui::vbCritical, QStringLiteral("validation Message"));
        m_list->setFocus();
        return false;
    } catch (...) {
        // Unsure is no: the row stays.
        showStep(S(textsOf(m_kind).checkLabel));
        m_list->setFocus();
        return false;
    }
    if (used) {
        ui::MsgBox(QStringLiteral("Can't Delete. Some Tranactions are using this entry."), ui::vbCritical, kValidation);
        m_list->setFocus();
        return false;
    }
    return true;
}

void SmallMasterList::DeleteEntry()
{
    const int id = selectedId();
    if (id == 0)
        return;
    // The check comes before the question, so the user is not asked to confirm a delete that would
    // then be refused.
    if (!DelValid())
        return;
    // The second button, No, is the default, so pressing Enter alone does not delete.
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the entry?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Confirmation Message"))
        == ui::vbYes) {
        // A throwing delete skips the notice to the other windows. ShowList runs in both cases, so
        // the list shows what the file holds afterwards.
        try {
            deleteSmallMaster(*ctx().gCnMst, m_kind, id);
            smallMasterChanged(m_kind);
        } catch (...) {
            showStep(S(textsOf(m_kind).deleteLabel));
        }
        ShowList();
    }
    m_list->setFocus();
}

void SmallMasterList::print()
{
    switch (m_kind) {
    case SmallMaster::Godown:
    case SmallMaster::CostCentre:
        // One master-list report serves both lists; the kind says which.
        ctx().gDocId = m_kind == SmallMaster::Godown ? 2 : 4;
        // The list's object name, such as FrmGdnMst, goes along as the right the report is opened
        // under. This report is modal, while the term report below leaves the list usable.
        m_report = openReport(QStringLiteral("RptLocMst"), true, objectName());
        break;
    case SmallMaster::Term:
        m_report = openReport(QStringLiteral("RptTermMst"), false, objectName());
        break;
    case SmallMaster::Area:
        // No report of its own: the list is printed as it stands.
        m_list->setProperty("Tag", QStringLiteral("Area Master~"));
        Printing(*m_list, 0, 0);
        break;
    }
}

// --------------------------------------------------------------- entry dialog

SmallMasterEntry::SmallMasterEntry(SmallMaster kind, QWidget* parent) : QWidget(parent), m_kind(kind)
{
    const SmallMasterInfo& info = smallMasterInfo(kind);
    const WindowTexts& t = textsOf(kind);
    setObjectName(S(t.entryWindow));
    setWindowTitle(info.entryCaption);

    auto* grid = new QGridLayout(this);
    // Each optional control takes a row only when it exists. A godown has code in row 0, name in
    // 1, location in 2 and the buttons in 3; a term has its name in row 0 and the buttons in 1.
    int row = 0;
    // A term gets no code box, so uses of m_code elsewhere in the class test the pointer first.
    if (kind != SmallMaster::Term) {
        m_code = new QLineEdit(this);
        m_code->setObjectName(QStringLiteral("TxtCode"));
        grid->addWidget(new QLabel(QStringLiteral("Code :"), this), row, 0);
        grid->addWidget(m_code, row++, 1, 1, 2);
    }
    m_name = new QLineEdit(this);
    m_name->setObjectName(S(t.nameBox));
    const QString caption = kind == SmallMaster::Term ? QStringLiteral("Term :")
                            : kind == SmallMaster::Godown ? QStringLiteral("Godown Name :")
                            : kind == SmallMaster::CostCentre ? QStringLiteral("Cost Name :")
                                                              : QStringLiteral("Area Name :");
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(m_name, row++, 1, 1, 2);
    if (kind == SmallMaster::Godown || kind == SmallMaster::CostCentre) {
        m_loc = new QComboBox(this);
        m_loc->setObjectName(QStringLiteral("CboLoc"));
        grid->addWidget(new QLabel(QStringLiteral("Location :"), this), row, 0);
        grid->addWidget(m_loc, row++, 1, 1, 2);
        ui::setDropDownOnFocus(m_loc);
    }
    m_idLabel = new QLabel(this);
    m_idLabel->setObjectName(S(t.entryIdLabel));
    m_idLabel->hide();
    Command1[0] = commandButton(this, 0, "&Save");
    Command1[1] = commandButton(this, 1, "&Cancel");
    grid->addWidget(Command1[0], row, 1);
    grid->addWidget(Command1[1], row, 2);

    ui::setEnterAsTab(this);
    for (QLineEdit* box : {m_code, m_name}) {
        if (!box)
            continue;
        ui::onFocus(box, [box] { SelAllTxt(box); });
        // Term names may contain an apostrophe; for the other kinds the key is discarded in both
        // boxes.
        if (kind != SmallMaster::Term)
            swallowApostrophe(box);
    }
    // A term name is checked as soon as its box is left. The other kinds get no check before
    // SaveEntry.
    if (kind == SmallMaster::Term)
        ui::onFocus(m_name, [this] { SelAllTxt(m_name); }, [this] { termLeft(); });
    connect(Command1[0], &QPushButton::clicked, this, [this] { SaveEntry(); });
    connect(Command1[1], &QPushButton::clicked, this, &QWidget::close);
}

void SmallMasterEntry::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading waits for the first show, since openEntry sets the window up after construction.
    // Later show events must not overwrite typed text.
    if (m_loaded)
        return;
    m_loaded = true;
    load();
}

void SmallMasterEntry::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Save and Cancel both end in close(), so this one place reports both. With delete on close,
    // Qt destroys the dialog only later, so it is still alive while the list handles the signal.
    if (event->isAccepted())
        emit closed();
}

void SmallMasterEntry::load()
{
    const SmallMasterInfo& info = smallMasterInfo(m_kind);
    if (m_loc)
        FillLoc();
    // The list window hands over the id of the row to edit in its label.
    QString id;
    // The search stays with the list's own children and does not descend into this dialog. Without
    // a parent, or without such a label in it, id stays empty and the dialog starts as a new
    // entry.
    if (parentWidget())
        if (const auto* handed = parentWidget()->findChild<QLabel*>(S(textsOf(m_kind).listIdLabel),
                                                                    Qt::FindDirectChildrenOnly))
            id = handed->text();
    m_idLabel->setText(id.trimmed());
    if (!m_idLabel->text().isEmpty())
        ShowEntry();
    // The limits are set after ShowEntry has filled the boxes. setMaxLength also cuts text already
    // present, so a stored value longer than the limit appears shortened.
    if (m_code)
        m_code->setMaxLength(info.codeLength);
    m_name->setMaxLength(info.nameLength);
    QLineEdit* first = m_code ? m_code : m_name;
    first->setFocus();
    SelAllTxt(first);
}

void SmallMasterEntry::FillLoc()
{
    m_loc->clear();
    // findData gives -1 when the working location is not among the rows, and the combo then shows
    // no selection.
    try {
        for (const LocationRow& l : listLocations(*ctx().gCnMst, ctx().gNewId))
            m_loc->addItem(l.name, l.id);
        // The row is always stored with the working location; the combo shows it.
        m_loc->setCurrentIndex(m_loc->findData(ctx().gLocId));
    } catch (...) {
        showStep(QStringLiteral("Populating"));
    }
}

void SmallMasterEntry::ShowEntry()
{
    try {
        // When no row has this id, the boxes stay empty and no message appears.
        if (const auto row = findSmallMaster(*ctx().gCnMst, m_kind, entryId())) {
            if (m_code)
                m_code->setText(row->code);
            m_name->setText(row->name);
        }
    } catch (...) {
        showStep(QStringLiteral("Loading"));
    }
}

void SmallMasterEntry::termLeft()
{
    // Save and Cancel make their own decision about the text.
    const QWidget* next = QApplication::focusWidget();
    // An empty box is left to the check at save. The visibility test keeps a closing dialog from
    // raising a message when its box loses the focus.
    if (next == Command1[0] || next == Command1[1] || !isVisible() || m_name->text().isEmpty())
        return;
    try {
        if (smallNameTaken(*ctx().gCnMst, m_kind, ctx().gNewId, m_name->text(), entryId())) {
            ui::MsgBox(smallMasterInfo(m_kind).nameTaken, ui::vbInformation, kValidation);
            // The taken name is removed and the focus brought back, so the user has to type
            // another name or cancel.
            m_name->clear();
            m_name->setFocus();
        }
    } catch (...) {
        showStep(QStringLiteral("Validating"));
    }
}

bool SmallMasterEntry::ValidEntry()
{
    // An empty optional means the entry is accepted. Otherwise the refusal carries the message,
    // the box it concerns and whether that box is to be emptied.
    std::optional<SmallMasterRefusal> refusal;
    try {
        refusal = validateSmallMaster(*ctx().gCnMst, m_kind, ctx().gNewId, entryId(),
                                      m_code ? m_code->text() : QString(), m_name->text());
    } catch (...) {
        showStep(QStringLiteral("Validating"));
        // A check that could not be completed counts as a refusal, so SaveEntry does not write.
        return false;
    }
    if (!refusal)
        return true;
    // A refusal about the code falls back to the name box when there is no code box, so box is not
    // null below.
    QLineEdit* box = refusal->box == SmallMasterRefusal::Box::Code && m_code ? m_code : m_name;
    ui::MsgBox(refusal->message, ui::vbInformation, kValidation);
    if (refusal->clearBox)
        box->clear();
    box->setFocus();
    return false;
}

bool SmallMasterEntry::SaveEntry()
{
    if (!ValidEntry())
        return false;
    const Context& c = ctx();
    try {
        // For a term the code is passed as an empty string. The location comes from the context
        // and not from the combo, and the id returned goes into the label.
        const int id = saveSmallMaster(*c.gCnMst, m_kind, Saver{c.gNewId, c.gLocId, c.gUserId}, entryId(),
                                       m_code ? m_code->text() : QString(), m_name->text());
        m_idLabel->setText(QString::number(id));
        // Reached only when the save did not throw, so other windows are not told about an entry
        // that was not stored.
        smallMasterChanged(m_kind);
    } catch (...) {
        // Nothing was written: the dialog stays with what was typed.
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QStringLiteral("Saving ") + QString::number(e.number) + u' ' + e.description + QStringLiteral("\r\r")
                       + QStringLiteral("The entry has not been saved."),
                   ui::vbInformation, kInformation);
        // The focus goes to the name box for all kinds, also where a code box exists.
        m_name->setFocus();
        return false;
    }
    // Said once the row is committed, so no write lock is held while the message waits.
    ui::MsgBox(smallMasterInfo(m_kind).saved, ui::vbInformation);
    // Closing emits closed, and through it the list reads its rows again and shows the saved
    // entry.
    close();
    return true;
}

} // namespace vv::masters
