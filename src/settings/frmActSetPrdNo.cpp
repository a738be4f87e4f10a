/*
 * Edits which account each tax, charge or duty is posted to, per document kind and date. One row
 * index ties everything together: entry i of postingBoxes() describes box i, m_boxes[i] is its
 * widget and accounts[i] its chosen id. All account boxes share one list model that is read once.
 * Show looks a definition up by kind and date, Save writes the chosen ids back, and Search opens a
 * modal dialog that hands its pick over through two hidden labels. Failures are caught in the
 * handlers and shown as messages.
 */
#include "settings/frmActSetPrdNo.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/db/error.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace vv::settings {

namespace {
const app::RegisterWindow registration(QStringLiteral("frmActSetPrdNo"),
                                       [](QWidget* parent) { return new frmActSetPrdNo(parent); });

// Titles and texts used by more than one handler are kept here so that the handlers show the same
// wording.
const QString kValidation = QStringLiteral("Validation message");
const QString kInformative = QStringLiteral("Informative message");
const QString kNoDocument = QStringLiteral("Please select any of the document.");
const QString kNoAccount = QStringLiteral(
    "You had not select and of the above accounts. Pleas select the accounts then click 'Save' button");

template <typename T>
T* named(T* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// "(Searching) " + number + " " + description.
void showSearchError(const ErrInfo& e)
{
    ui::MsgBox(QStringLiteral("(Searching) ") + QString::number(e.number) + QStringLiteral(" ") + e.description,
               ui::vbInformation, QStringLiteral("Information Messgae"));
}
} // namespace

// The accounts offered by every account box: "None" (item data 0), then each
// account by name without regard to case. One model read once serves all boxes.
class AccountListModel : public QAbstractListModel {
public:
    // "None" is added here and not in load(), so the boxes have that item even when there is no
    // connection to read accounts from.
    explicit AccountListModel(QObject* parent) : QAbstractListModel(parent)
    {
        m_names.push_back(QStringLiteral("None"));
        m_ids.push_back(0);
    }

    // Appends behind "None" without clearing, so it is meant to be called once per model; a second
    // call would list each account twice.
    void load(db::Connection& cnMst)
    {
        // Brackets the whole load as one reset, so the attached boxes are told once instead of
        // once per account.
        beginResetModel();
        cnMst.forEach(QStringLiteral("Select ActId, ActName from ActMst order by upper(ActName), ActId"), {},
                      [this](const db::Recordset::Row& row, const std::vector<QString>&) {
                          m_names.push_back(row[1].toString());
                          m_ids.push_back(row[0].toInt());
                          return true;
                      });
        m_rows.reserve(static_cast<qsizetype>(m_ids.size()));
        // Runs from the last row down to row 1, and insert() replaces an earlier entry. With ids
        // 0, 7, 9, 7 the id 7 is first mapped to row 3 and then to row 1. Row 0, "None", is never
        // entered.
        for (size_t i = m_ids.size(); i-- > 1;)
            m_rows.insert(m_ids[i], static_cast<int>(i));  // the first row of an id wins
        endResetModel();
    }

    // The row of an account; -1 when no item has it.
    int rowOf(qint64 id) const { return id > 0 ? m_rows.value(id, -1) : -1; }
    // Gives 0 for "None" and also for -1, the index of a box with nothing chosen, so callers need
    // no separate test.
    qint64 idAt(int row) const { return row >= 0 && row < rowCount() ? m_ids[static_cast<size_t>(row)] : 0; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat list: only the invisible root has rows. Item views expect 0 for a valid parent.
        return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
    }
    // The name serves as display and edit text, the id as item data. Other roles get an empty
    // value, which leaves fonts, colours and the like to the view.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const auto r = static_cast<size_t>(index.row());
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_names[r];
        if (role == Qt::UserRole)
            return m_ids[r];
        return {};
    }

private:
    // Names and ids run in parallel, one entry per row, and must grow together. The hash is
    // derived from the ids for rowOf(), which would otherwise search the full list for each box.
    std::vector<QString> m_names;
    std::vector<qint64> m_ids;
    QHash<qint64, int> m_rows;
};

// The model is created before the boxes that attach to it. Lists and date are filled last, once
// all widgets exist.
frmActSetPrdNo::frmActSetPrdNo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmActSetPrdNo"));
    setWindowTitle(QStringLiteral("Account Posting Definition"));
    m_accounts = new AccountListModel(this);

    auto* top = new QGridLayout;
    top->addWidget(named(new QLabel(QStringLiteral("Documents"), this), QStringLiteral("lblDocuments")), 0, 0);
    cboDocId = named(new QComboBox(this), QStringLiteral("cboDocId"));
    cboDocId->setMinimumWidth(260);
    top->addWidget(cboDocId, 0, 1);
    top->addWidget(named(new QLabel(QStringLiteral("Effective Date"), this), QStringLiteral("lblDate")), 0, 2);
    DTPDate = named(new ui::DatePicker(this), QStringLiteral("DTPDate"));
    top->addWidget(DTPDate, 0, 3);
    top->setColumnStretch(1, 1);

    // Taxes and charges of a document, the duties, and the charges of a patti entry.
    auto* fraDoc = named(new QGroupBox(this), QStringLiteral("fraDoc"));
    auto* fraDuty = named(new QGroupBox(this), QStringLiteral("fraDuty"));
    auto* fraPatti = named(new QGroupBox(this), QStringLiteral("fraPatti"));
    auto* gridDoc = new QGridLayout(fraDoc);
    auto* gridDuty = new QGridLayout(fraDuty);
    auto* gridPatti = new QGridLayout(fraPatti);
    const auto& boxes = postingBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The position in the table decides the frame: 0 to 8 go to fraDoc, 9 to 12 to fraDuty,
        // the rest to fraPatti. Index 10 lands in row 1 of fraDuty, index 13 in row 0 of fraPatti.
        // Inserting an entry in the table shifts these limits, which stand in three lines here.
        QGroupBox* frame = i < 9 ? fraDoc : i < 13 ? fraDuty : fraPatti;
        QGridLayout* grid = i < 9 ? gridDoc : i < 13 ? gridDuty : gridPatti;
        const int row = static_cast<int>(i < 9 ? i : i < 13 ? i - 9 : i - 13);
        const QString name = QString::fromLatin1(boxes[i].box);
        // The label takes the name of its box with the first three characters replaced by "lbl".
        auto* label = named(new QLabel(QString::fromLatin1(boxes[i].label), frame), QStringLiteral("lbl") + name.mid(3));
        QComboBox* box = named(new QComboBox(frame), name);
        // The model is shared, but each box keeps its own current index.
        box->setModel(m_accounts);
        // Sized by a name length, not by measuring every account.
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(24);
        // With uniform sizes the popup measures one row and takes its size for the rest, so
        // opening a long account list stays quick.
        if (auto* view = qobject_cast<QListView*>(box->view()))
            view->setUniformItemSizes(true);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        grid->setColumnStretch(1, 1);
        // This position is what later pairs the box with its table entry when a definition is
        // shown or saved.
        m_boxes[i] = box;
    }
    // The duties fill rows 0 to 3; the empty row 4 takes up spare height and keeps them together
    // at the top.
    gridDuty->setRowStretch(4, 1);
    gridPatti->setRowStretch(8, 1);

    cmdShow = named(new QPushButton(QStringLiteral("S&how"), this), QStringLiteral("cmdShow"));
    cmdSearch = named(new QPushButton(QStringLiteral("Sea&rch"), this), QStringLiteral("cmdSearch"));
    cmdSave = named(new QPushButton(QStringLiteral("&Save"), this), QStringLiteral("cmdSave"));
    cmdClose = named(new QPushButton(QStringLiteral("C&lose"), this), QStringLiteral("cmdClose"));
    lblId = named(new QLabel(this), QStringLiteral("lblId"));
    lblDocId = named(new QLabel(this), QStringLiteral("lblDocId"));
    // Never shown: these labels only carry the search dialog's result back to this form.
    lblId->hide();
    lblDocId->hide();

    auto* frames = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(fraDoc);
    left->addWidget(fraDuty);
    frames->addLayout(left);
    frames->addWidget(fraPatti);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {cmdShow, cmdSearch, cmdSave, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(frames);
    layout->addLayout(buttons);

    // Focus order: the kind, the date, the boxes in table order, the buttons.
    QWidget* previous = cboDocId;
    // Each call links one pair, so the widget just placed becomes the start of the next link.
    for (QWidget* next : std::initializer_list<QWidget*>{DTPDate})
        QWidget::setTabOrder(previous, next), previous = next;
    for (QComboBox* box : m_boxes)
        QWidget::setTabOrder(previous, box), previous = box;
    for (QPushButton* b : {cmdShow, cmdSearch, cmdSave, cmdClose})
        QWidget::setTabOrder(previous, b), previous = b;

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(cboDocId);
    for (QComboBox* box : m_boxes)
        ui::setDropDownOnFocus(box);

    connect(cmdShow, &QPushButton::clicked, this, [this] { cmdShow_Click(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    const Context& c = ctx();
    // Both connections are needed. If one is missing the company id stays 0, and Show, Search and
    // Save return at once without touching a connection.
    if (c.gCnSet && c.gCnMst) {
        m_companyId = c.gNewId;
        m_yearId = c.gYearId;
    }
    fillLists();
    DTPDate->setValue(FitDtInFinYr(c.gFinYrFrom, c.gFinYrTo, QDate::currentDate()));
}

frmActSetPrdNo::~frmActSetPrdNo() = default;

// The document kinds are added even if reading the accounts failed, so the form still opens, with
// "None" as the account that is certain to be there.
void frmActSetPrdNo::fillLists()
{
    if (ctx().gCnMst) {
        try {
            m_accounts->load(*ctx().gCnMst);
        } catch (...) {
            showStepError(QStringLiteral("Loading"), currentErrInfo());
        }
    }
    for (const PostingDocKind& k : postingDocKinds())
        cboDocId->addItem(QString::fromLatin1(k.name), k.docId);
    // Adding the first item selects it. Going back to -1 makes the user choose a kind, which Show
    // and Save test for.
    cboDocId->setCurrentIndex(-1);
    clearBoxes();
}

// Index -1 leaves a box blank, while row 0 would display "None". Both count as id 0 when the
// accounts are collected.
void frmActSetPrdNo::clearBoxes()
{
    for (QComboBox* box : m_boxes)
        box->setCurrentIndex(-1);
}

// Collects the ids in table order, the order in which savePostingDefinition receives them.
PostingAccounts frmActSetPrdNo::chosenAccounts() const
{
    PostingAccounts accounts{};
    for (size_t i = 0; i < m_boxes.size(); ++i)
        accounts[i] = m_accounts->idAt(m_boxes[i]->currentIndex());
    return accounts;
}

// Used by Show and, after a pick, by Search. If the lookup fails or finds nothing, the boxes stay
// blank.
void frmActSetPrdNo::showDefinition(int docId, const QDate& date)
{
    // A definition shows only its own accounts: nothing of the one shown before stays.
    clearBoxes();
    std::optional<PostingDefinition> d;
    try {
        d = findPostingDefinition(*ctx().gCnSet, m_companyId, m_yearId, docId, date);
    } catch (...) {
        showStepError(QStringLiteral("Showing"), currentErrInfo());
        return;
    }
    if (!d) {
        ui::MsgBox(QStringLiteral("Definition Not found for this date."), ui::vbInformation, kInformative);
        return;
    }
    const auto& boxes = postingBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        // The stored accounts are keyed by the type of the table entry, not by its position. A
        // type without a line leaves its box blank, and so does an id of 0 or an account missing
        // from the list, since rowOf() then gives -1.
        const auto line = d->accounts.find(boxes[i].type);
        if (line != d->accounts.end())
            m_boxes[i]->setCurrentIndex(m_accounts->rowOf(line->second));
    }
}

void frmActSetPrdNo::cmdShow_Click()
{
    if (m_companyId <= 0)
        return;
    if (cboDocId->currentIndex() < 0) {
        ui::MsgBox(kNoDocument, ui::vbInformation, kValidation);
        return;
    }
    // The document id comes from the item data; the row in the box has no meaning of its own.
    showDefinition(cboDocId->currentData().toInt(), DTPDate->value());
}

void frmActSetPrdNo::cmdSearch_Click()
{
    if (m_companyId <= 0)
        return;
    // Cleared before the dialog opens, so the boxes are blank after a cancelled search as well.
    clearBoxes();
    {
        // The inner block destroys the dialog before its result is used. exec() returns only when
        // the dialog has been closed.
        frmSrchActSet dialog(*lblId, *lblDocId, this);
        dialog.exec();
    }
    // The label tells the outcome, not the return value of exec(): closing without a pick empties
    // it.
    if (lblId->text().isEmpty())
        return;
    // A pick sets the kind and the date, then shows that definition.
    try {
        // Only the id is known at this point. This read supplies the kind and the date, which
        // showDefinition then uses for its own lookup.
        const std::optional<PostingDefinition> d =
            readPostingDefinition(*ctx().gCnSet, m_companyId, m_yearId, lblId->text().toLongLong());
        if (!d) {
            ui::MsgBox(QStringLiteral("Definition Not found for this date."), ui::vbInformation, kInformative);
            return;
        }
        // findData() gives -1 for a kind the box does not offer; the box then shows no kind,
        // though the accounts are still displayed.
        cboDocId->setCurrentIndex(cboDocId->findData(d->header.docId));
        DTPDate->setValue(d->header.taxDate);
        showDefinition(d->header.docId, d->header.taxDate);
    } catch (const std::exception& e) {
        showSearchError(errInfo(e));
    }
}

// Both checks come before any write, so a refused save leaves the stored definition untouched.
// True is returned only after the save went through.
bool frmActSetPrdNo::cmdSave_Click()
{
    if (m_companyId <= 0)
        return false;
    if (cboDocId->currentIndex() < 0) {
        ui::MsgBox(kNoDocument, ui::vbInformation, kValidation);
        return false;
    }
    const PostingAccounts accounts = chosenAccounts();
    // Blank boxes and "None" both arrive as 0, so a form with nothing but these has no account to
    // post to and is refused.
    if (!anyPostingAccount(accounts)) {
        ui::MsgBox(kNoAccount, ui::vbInformation, kValidation);
        return false;
    }
    try {
        savePostingDefinition(*ctx().gCnSet, m_companyId, m_yearId, cboDocId->currentData().toInt(), DTPDate->value(),
                              accounts);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Definition saved."), ui::vbInformation, kInformative);
    return true;
}

// The labels are held by reference and must outlive the dialog. The list is filled at the end,
// after the columns and the Select button it changes have been created.
frmSrchActSet::frmSrchActSet(QLabel& lblId, QLabel& lblDocId, QWidget* parent)
    : QDialog(parent), m_lblId(lblId), m_lblDocId(lblDocId)
{
    setObjectName(QStringLiteral("frmSrchActSet"));
    setWindowTitle(QStringLiteral("Search Accounts Defnition"));
    setModal(true);

    lvS = named(new ui::ReportList(this), QStringLiteral("lvS"));
    lvS->addColumn(QStringLiteral("Definition Date "), 3000);
    lvS->addColumn(QStringLiteral("Document "), 4000);
    // The id column has width 0, so it is not seen, but it moves with its row when the list is
    // sorted and cmdSelect_Click can read it from there.
    lvS->addColumn(QStringLiteral("TaxSet1Id"), 0);
    cmdSelect = named(new QPushButton(QStringLiteral("&Select"), this), QStringLiteral("cmdSelect"));
    cmdClose = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("cmdClose"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSelect);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvS);
    layout->addLayout(buttons);
    resize(500, 320);

    // A click on a header sorts by that column, ascending in each case; a second click does not
    // reverse the order.
    connect(lvS, &ui::ReportList::columnClick, this, [this](int col) {
        lvS->setSortKey(col);
        lvS->setSortOrder(Qt::AscendingOrder);
        lvS->setSorted(true);
    });
    connect(lvS, &ui::ReportList::itemDblClick, this, [this](int) { cmdSelect_Click(); });
    connect(cmdSelect, &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    fillList();
}

void frmSrchActSet::fillList()
{
    const Context& c = ctx();
    std::vector<PostingHeader> headers;
    // With no connection or a failed read the vector stays empty, and the dialog opens with an
    // empty, disabled list.
    if (c.gCnSet) {
        try {
            headers = listPostingDefinitions(*c.gCnSet, c.gNewId, c.gYearId);
        } catch (const std::exception& e) {
            showSearchError(errInfo(e));
        }
    }
    // The C locale gives English month names whatever the system language, for example
    // 05-Apr-2024.
    const QLocale english = QLocale::c();
    for (const PostingHeader& h : headers)
        lvS->addItem({english.toString(h.taxDate, QStringLiteral("dd-MMM-yyyy")), GetDocType(h.docId),
                      QString::number(h.id)});
    // Without rows there is nothing to select, so button and list are disabled. Otherwise the
    // first row is preselected, which gives Select a target from the start.
    const bool any = lvS->rowCount() > 0;
    cmdSelect->setEnabled(any);
    lvS->setEnabled(any);
    if (any)
        lvS->setSelectedRow(0);
}

void frmSrchActSet::cmdSelect_Click()
{
    const int row = lvS->selectedRow();
    if (row < 0)
        return;
    // Column 2 is the hidden id.
    const qint64 id = lvS->text(row, 2).toLongLong();
    // Set before the read below. If that read fails or finds nothing, the caller still gets the id
    // and does its own lookup with it.
    m_lblId.setText(QString::number(id));
    try {
        const std::optional<PostingDefinition> d = readPostingDefinition(*ctx().gCnSet, ctx().gNewId, ctx().gYearId, id);
        m_lblDocId.setText(d ? QString::number(d->header.docId) : QString());
    } catch (const std::exception& e) {
        showSearchError(errInfo(e));
    }
    // Closes the dialog without going through reject(), so the id in the label survives.
    accept();
}

// Goes through the override below, so this button counts as a cancelled search.
void frmSrchActSet::cmdClose_Click() { reject(); }

// QDialog also comes here for Escape and for the title bar's close button. The label may still
// hold the id of an earlier search, so it has to be emptied or the caller would take that id for a
// new pick.
void frmSrchActSet::reject()
{
    m_lblId.clear();
    QDialog::reject();
}

} // namespace vv::settings
