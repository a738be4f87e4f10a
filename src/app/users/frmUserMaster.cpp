/*
 * Lists the users of the open company and starts every action on them. fill() rebuilds the list
 * from the table and is run at the first show, after a deletion and whenever an entry window
 * closes, so the list is not patched row by row. Edit and Delete find their user through the id
 * held in the list's last column. Print hands over to the registered report window if there is
 * one, and otherwise lays out the built-in template itself and shows it in a preview.
 */
#include "app/users/frmUserMaster.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/users/frmUserEntry.h"
#include "app/users/usersservice.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/report/layout.h"
#include "platform/report/preview.h"
#include "platform/report/query.h"
#include "platform/report/reportjob.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmUserMaster"), [](QWidget* parent) { return new frmUserMaster(parent); });

const QString kReportCaption = QStringLiteral("User Master Report");
// The values are column positions, so their order must follow both the addColumn() calls in the
// constructor and the string list built in fill(). If they drift apart, selectedUserId() reads the
// id from the wrong column.
enum Column { ColSrNo, ColName, ColShortName, ColId };

// The printed user list, for as long as no master-list report window prints it.
const char* const kUserListTemplate = R"({
  "format": "vevare-report/1",
  "title": "User Master Report",
  "page": { "columns": 80, "lines": 60, "orientation": "portrait" },
  "files": ["security"],
  "parameters": [
    { "name": "NewId", "type": "number" },
    { "name": "CompName", "type": "text" },
    { "name": "CompAdd1", "type": "text" },
    { "name": "CompAdd2", "type": "text" },
    { "name": "CompCity", "type": "text" },
    { "name": "CompPin", "type": "text" }
  ],
  "query": "SELECT UserId, UserName, UserSName, UserCode FROM UserMst WHERE NewId = :NewId ORDER BY UserName COLLATE NOCASE, UserId",
  "pageHead": [
    [ { "param": "CompName", "col": 0, "width": 80, "align": "center", "bold": true } ],
    [ { "param": "CompAdd1", "col": 0, "width": 80, "align": "center" } ],
    [ { "param": "CompAdd2", "col": 0, "width": 80, "align": "center" } ],
    [ { "text": "{CompCity} - {CompPin}", "col": 0, "width": 80, "align": "center" } ],
    [],
    [ { "text": "User Master Report", "col": 0, "width": 80, "align": "center", "bold": true } ],
    [ { "fill": "-", "col": 0, "width": 80 } ],
    [ { "text": "Sr. No.", "col": 0, "width": 7, "bold": true },
      { "text": "User Name", "col": 9, "width": 30, "bold": true },
      { "text": "User Short Name", "col": 41, "width": 20, "bold": true },
      { "text": "User Code", "col": 63, "width": 17, "bold": true } ],
    [ { "fill": "-", "col": 0, "width": 80 } ]
  ],
  "detail": [
    [ { "special": "recordNumber", "col": 0, "width": 6, "align": "right" },
      { "field": "UserName", "col": 9, "width": 30 },
      { "field": "UserSName", "col": 41, "width": 20 },
      { "field": "UserCode", "col": 63, "width": 17 } ]
  ],
  "reportFoot": [
    [ { "fill": "-", "col": 0, "width": 80 } ],
    [ { "text": "Total Users :", "col": 0, "width": 14 },
      { "count": "*", "col": 14, "width": 6, "align": "left" } ]
  ],
  "pageFoot": [
    [ { "fill": "-", "col": 0, "width": 80 } ],
    [ { "text": "Page {page} of {pages}", "col": 0, "width": 80, "align": "right" } ]
  ]
})";

// The rows of the printed list come from the company's security file.
class UserRows : public report::RowSource {
public:
    // Keeps only a reference, so the connection must outlive this object; printThroughEngine()
    // uses it as a local for one layout.
    explicit UserRows(db::Connection& sec) : m_sec(sec) {}

    db::Recordset rows(const report::ReportTemplate& t, const QString&, const report::ParamValues& params) override
    {
        db::Params values;
        // expandQuery() returns the SQL and fills values as it goes, so it has to finish before
        // the query is run. Names are looked up in lower case: :NewId in the template finds the
        // entry "newid".
        const QString sql = report::expandQuery(
            t.query, [&](const QString& name) { return params.value(name.toLower()); }, QString(), {}, values);
        return m_sec.query(sql, values);
    }

    const report::ReportTemplate& subTemplate(const report::SubreportDef& def) override
    {
        // The built-in template defines no sub-reports, so a request for one is an error;
        // printThroughEngine() catches it and shows it.
        throw report::ReportError(report::ReportError::BadSettings,
                                  QStringLiteral("The report has no sub-report %1.").arg(def.name));
    }

private:
    db::Connection& m_sec;
};

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
} // namespace

frmUserMaster::frmUserMaster(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmUserMaster"));
    setWindowTitle(QStringLiteral("User Master"));
    resize(560, 400);
    lvwUser = new ui::ReportList(this);
    lvwUser->setObjectName(QStringLiteral("lvwUser"));
    lvwUser->addColumn(QStringLiteral("Sr. No."), 800);
    lvwUser->addColumn(QStringLiteral("User Name"), 3000);
    lvwUser->addColumn(QStringLiteral("User Short Name"), 2400);
    // Width 0 keeps the id out of sight while its text can still be read back by selectedUserId().
    lvwUser->addColumn(QStringLiteral("User Id"), 0);
    cmdNew = button(this, "cmdNew", "&New");
    cmdEdit = button(this, "cmdEdit", "&Edit");
    cmdDelete = button(this, "cmdDelete", "&Delete");
    cmdPrint = button(this, "cmdPrint", "&Print");
    cmdClose = button(this, "cmdClose", "&Close");

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdNew, cmdEdit, cmdDelete, cmdPrint, cmdClose})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvwUser);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    ui::onKeyDown(lvwUser, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            deleteSelected();
    });
    // A click on a header sorts by that column, ascending each time; a second click on the same
    // header does not reverse the order.
    connect(lvwUser, &ui::ReportList::columnClick, this, [this](int col) {
        lvwUser->setSortKey(col);
        lvwUser->setSortOrder(Qt::AscendingOrder);
        lvwUser->setSorted(true);
    });
    connect(cmdNew, &QPushButton::clicked, this, [this] { openEntry(0); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] {
        // The check matters because 0 means "new user" to openEntry(): without it, Edit with
        // nothing selected would open an empty entry window.
        if (const int id = selectedUserId())
            openEntry(id);
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { print(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] {
        // m_report is a QPointer and turns null by itself when the report window is destroyed, so
        // a report closed earlier is not touched here.
        if (m_report)
            m_report->close();
        close();
    });
}

void frmUserMaster::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_loaded)
        return;
    m_loaded = true;
    fill();
}

void frmUserMaster::fill()
{
    lvwUser->clearItems();
    try {
        const std::vector<users::UserRow> rows = users::listUsers(users::need(ctx().gCnSec), ctx().gNewId);
        // Counted afresh on each fill, so the serial numbers run 1, 2, 3 in the order listUsers()
        // returns and have no tie to the user ids.
        int n = 0;
        for (const users::UserRow& u : rows)
            lvwUser->addItem(QStringList{QString::number(++n), u.name, u.shortName, QString::number(u.userId)});
    } catch (...) {
        showStepError(QStringLiteral("Fill"), currentErrInfo());
    }
    // Selecting the first row gives Edit and Delete a target at once; with an empty list both are
    // disabled. New and Print stay enabled either way.
    const bool any = lvwUser->rowCount() > 0;
    if (any)
        lvwUser->setSelectedRow(0);
    else
        ui::MsgBox(QStringLiteral("There is no record in the User master"), ui::vbInformation);
    cmdEdit->setEnabled(any);
    cmdDelete->setEnabled(any);
}

int frmUserMaster::selectedUserId() const
{
    const int row = lvwUser->selectedRow();
    return row < 0 ? 0 : lvwUser->text(row, ColId).toInt();
}

// Returns as soon as the window is shown, without waiting for the user; the outcome comes back
// through closed(). The window deletes itself on closing, so the returned pointer must not be used
// after that.
frmUserEntry* frmUserMaster::openEntry(int userId)
{
    auto* entry = new frmUserEntry(this);
    entry->setWindowFlags(Qt::Dialog);
    entry->setAttribute(Qt::WA_DeleteOnClose);
    entry->setWindowModality(Qt::ApplicationModal);
    // Has to come before show(), since the entry window reads its id while it is first being
    // shown.
    entry->setUserId(userId);
    // closed() comes after Cancel as well as after Save, so the list is read again in both cases
    // and the selection returns to the first row.
    connect(entry, &frmUserEntry::closed, this, [this] {
        fill();
        lvwUser->setFocus();
    });
    entry->show();
    return entry;
}

void frmUserMaster::deleteSelected()
{
    const int id = selectedUserId();
    // The Delete key in the list arrives here even while the button is disabled, so an empty
    // selection has to be caught before the question is asked.
    if (id == 0)
        return;
    // The second button, No, is the default, so pressing Enter by reflex deletes nothing.
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the entry?"), ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2,
                   QStringLiteral("Confirmation Message"))
        != ui::vbYes)
        return;
    try {
        users::deleteUser(users::need(ctx().gCnSec), id);
    } catch (...) {
        showStepError(QStringLiteral("Deleting"), currentErrInfo());
    }
    // Runs after a failed deletion too, so the list shows what the table really holds.
    fill();
}

void frmUserMaster::print()
{
    WindowRegistry& registry = WindowRegistry::instance();
    if (!registry.contains(QStringLiteral("RptTermMst"))) {
        printThroughEngine();
        return;
    }
    // Written to the shared context before the report window is created, as are the settings
    // collected in h before they are handed over.
    ctx().gDocId = 3;
    HandOver h;
    h.caption = kReportCaption;
    h.modal = true;
    // The list's own print: it stands on the user master's right.
    h.right = objectName();
    if (VUZIrudiv* main = mainWindow()) {
        m_report = main->openWindow(QStringLiteral("RptTermMst"), Instance::Shared, h);
        return;
    }
    // Without a main window the steps are done here by hand: create, hand over, make modal, show.
    // The hand-over comes before show(), so the window has its caption and rights when it appears.
    QWidget* w = registry.create(QStringLiteral("RptTermMst"), nullptr);
    applyHandOver(w, h);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    m_report = w;
}

// Parses the template, resolves its parameters, lays the rows out and passes the finished document
// to the preview. An error in any of these steps skips the rest, so no half-made preview opens.
void frmUserMaster::printThroughEngine()
{
    const Context& c = ctx();
    try {
        const report::ReportTemplate t = report::parseTemplate(QByteArray(kUserListTemplate), kReportCaption);
        report::ParamValues given;
        // The keys are in lower case to match the lookup in UserRows::rows(), while the template
        // spells the same names in mixed case. A parameter added to the template needs its value
        // inserted here as well.
        given.insert(QStringLiteral("newid"), c.gNewId);
        given.insert(QStringLiteral("compname"), c.gCompName);
        given.insert(QStringLiteral("compadd1"), c.gCompAdd1);
        given.insert(QStringLiteral("compadd2"), c.gCompAdd2);
        given.insert(QStringLiteral("compcity"), c.gCompCity);
        given.insert(QStringLiteral("comppin"), c.gCompPin);
        UserRows rows(users::need(c.gCnSec));
        report::Document doc = report::layOut(t, report::resolveParams(t, given), rows);
        m_report = report::showPreview(std::move(doc), c.gMdiForm, kReportCaption, true);
    } catch (const report::ReportError& e) {
        report::showReportError(e, kReportCaption);
    } catch (const db::Error& e) {
        // A database error is wrapped as a ReportError, so both kinds reach the user in the same
        // box. This includes the error need() throws when the security connection is not open.
        report::showReportError(report::ReportError(e.number(), e.description(), db::Error::source()), kReportCaption);
    }
}

} // namespace vv::app
