/*
 * Grants pass through here in both directions: the rights tree offers names to tick,
 * saveUserRights stores them as rows, and ApplyUserRights turns the rows into the visible and
 * enabled state of the main window's actions and controls. Afterwards that state is itself the
 * record of what an ordinary user holds, since holdsMenuRight reads it and no query is made again.
 * Questions about a window are first turned into menu names, through the menu tree, the entry-form
 * table or the owners table, and then answered by the same test. So the rights must have been
 * applied before a user's answers mean anything.
 */
#include "app/rights.h"

#include "app/VUZIrudiv.h"
#include "app/menus.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/passwords.h"
#include "platform/db/transaction.h"

#include <QAction>
#include <QHash>
#include <QSet>
#include <QToolBar>

#include <algorithm>

namespace vv::app {

namespace {

// The level a menu item's name gives: its last character "0" to "5"; -1 otherwise.
int menuLevel(const QString& name)
{
    // back() needs at least one character, so an unnamed action has to leave here.
    if (name.isEmpty())
        return -1;
    const QChar last = name.back();
    // "mnuSales1" gives 1, while a name ending in "6" or "X" gives -1. The result never exceeds 5,
    // and rightsTree relies on that when it indexes its six-place array with it.
    return last >= QLatin1Char('0') && last <= QLatin1Char('5') ? last.digitValue() : -1;
}

// A stored right as a flag: "1" (or any other number but 0) and "True" grant.
bool rightsFlag(const db::Value& v)
{
    const QString text = v.toString().trimmed();
    // The word is tested before the number because "True" holds no digits for leadingNumber to
    // read.
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    return db::leadingNumber(text) != 0;
}

void setToolbar(VUZIrudiv& w, bool visible, bool enabled)
{
    QToolBar* t = w.toolbar();
    if (!t)
        return;
    t->setVisible(visible);
    t->setEnabled(enabled);
    // The buttons' actions too, so that nothing triggers them behind a disabled bar.
    for (QAction* a : t->actions())
        a->setEnabled(enabled);
}

} // namespace

QString rightsCaption(const QString& caption)
{
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar ch = caption[i];
        if (ch != QLatin1Char('&')) {
            out += ch;
            continue;
        }
        // The pair must be tested before the blanks. In "A && B" neither "&" has a blank on both
        // sides, so the test below would drop both; here one is written and the second skipped,
        // giving "A & B".
        if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
            out += ch;
            ++i;
            continue;
        }
        // An "&" at either end of the caption has no neighbour on that side and so counts as an
        // access key: "&Save" becomes "Save", while "R & D" stays whole.
        const bool blankBefore = i > 0 && caption[i - 1] == QLatin1Char(' ');
        const bool blankAfter = i + 1 < caption.size() && caption[i + 1] == QLatin1Char(' ');
        if (blankBefore && blankAfter)
            out += ch;
    }
    return out;
}

// Builds the tree in one pass over the flat menu list, taking the depth from the names alone. It
// therefore depends on menuItems giving each item after its parent.
std::vector<RightsNode> rightsTree(const VUZIrudiv& w)
{
    const QString root = QStringLiteral("M");
    std::vector<RightsNode> nodes;
    nodes.push_back({root, QStringLiteral("MainMenu"), QStringLiteral("MainMenu"), QString(), -1});
    // Keys are unique over menu items and other controls together, with the root's own key
    // reserved from the start. Of two items with the same name the first gets the node.
    QSet<QString> keys{root};
    // The latest item seen at each level, 0 to 5. An item of level 2 hangs under the entry at
    // index 1, and under the root when that is still empty.
    QString lastOfLevel[6];
    QString topText;
    for (const QAction* a : menuItems(w)) {
        const QString name = a->objectName();
        const int level = menuLevel(name);
        if (level < 0 || keys.contains(name))
            continue;
        RightsNode n;
        n.key = name;
        n.text = rightsCaption(a->text());
        n.level = level;
        if (level == 0) {
            n.parentKey = root;
            n.tag = name;
            topText = n.text;
        } else {
            n.parentKey = lastOfLevel[level - 1].isEmpty() ? root : lastOfLevel[level - 1];
            n.tag = topText;
        }
        lastOfLevel[level] = name;
        keys.insert(name);
        nodes.push_back(n);
    }
    // Controls outside the menus come last, directly under the root with level -2. Their "Tag"
    // property serves as both text and tag, as they have no caption taken from a menu.
    for (const QWidget* c : otherControls(w)) {
        const QString name = c->objectName();
        if (!name.endsWith(QLatin1Char('X')) || keys.contains(name))
            continue;
        const QString tag = c->property("Tag").toString();
        keys.insert(name);
        nodes.push_back({name, tag, tag, root, -2});
    }
    return nodes;
}

QStringList userRights(db::Connection& sec, int userId, const QString& section, int companyId)
{
    QStringList names;
    // saveUserRights numbers its rows upwards, so ordering by UserRightsId gives the names back in
    // the order they were saved.
    const db::Recordset rs = sec.query(
        QStringLiteral("select MenuName from UserRights where UserId = ? and SecCd = ? and NewId = ? order by UserRightsId"),
        {userId, section, companyId});
    for (size_t i = 0; i < rs.size(); ++i)
        names << rs.field(i, 0).toString();
    return names;
}

bool saveUserRights(db::Connection& sec, int userId, const QString& section, int companyId,
                    const QStringList& menuNames, const std::optional<QString>& password)
{
    db::Transaction tx(sec);
    // Checked inside the transaction and before the first write, so the early return leaves
    // nothing to undo.
    if (sec.query(QStringLiteral("select UserId from UserMst where UserId = ?"), {userId}).empty())
        return false;
    // Without a password the stored one stays as it is; a given one is stored only as its hash.
    if (password)
        sec.execute(QStringLiteral("UPDATE UserMst SET UserPass = ? WHERE UserId = ?"), {hashPassword(*password), userId});
    sec.execute(QStringLiteral("delete from UserRights where UserId = ? and SecCd = ? and NewId = ?"),
                {userId, section, companyId});
    // The highest id is taken over the whole table, not just this user's rows, because the ids are
    // shared by all users. With a maximum of 40, three names get 41, 42 and 43.
    qint64 id = sec.query(QStringLiteral("Select Max(UserRightsId) from UserRights"))[0].toInt();
    for (const QString& name : menuNames)
        sec.execute(QStringLiteral("INSERT INTO UserRights (UserRightsId, NewId, UserId, SecCd, MdlName, MenuName, Rights)"
                                   " VALUES (?, ?, ?, ?, ?, ?, '1')"),
                    {++id, companyId, userId, section, section, name});
    tx.commit();
    return true;
}

namespace {

// The entry windows the entry-form settings name for a menu, with the menu
// whose setting names them for the documents the opener shows in them.
const std::pair<const char*, const char*> kEntryFormWindows[] = {
    {"FrmSalesBill", "mnuSales1"}, {"FrmSalesBillDG", "mnuSales1"}, {"frmDC", "mnuDC1"}, {"frmDCDG", "mnuDC1"},
};

// A menu item that hands the window nothing the hand-over gives otherwise.
bool agrees(const MenuEntry& e, const HandOver& h)
{
    // Only a member named on both sides with different values counts against the entry. A member
    // that one side leaves out is passed over, so an empty hand-over agrees with every entry.
    for (const auto& [name, value] : h.members)
        for (const auto& [mine, given] : e.handOver.members)
            if (mine == name && given != value)
                return false;
    return true;
}

// The windows no menu item opens, with the windows they belong to (the ones
// that open them): each stands on its owners' rights. A registered window
// that is neither opened by a menu item nor listed here belongs to nothing.
struct Owned {
    const char* window;
    // The list only points at its elements. They live as long as the table because its rows are
    // braced in place; an Owned copied out of a temporary would be left pointing at nothing.
    std::initializer_list<const char*> owners;
};
// Owners may be owned themselves: frmActTally leads to frmTotBal, and that to rptTotBal. A row
// counts only while the window has no menu item and no entry in kEntryFormWindows.
const Owned kOwned[] = {
    // Entry dialogs and pickers of the masters.
    {"frmUserEntry", {"frmUserMaster"}},
    {"frmUnitEntry", {"frmUnitMaster"}},
    {"FrmGdnEntry", {"FrmGdnMst"}},
    {"FrmCostEntry", {"FrmCostMst"}},
    {"FrmAreaEntry", {"FrmAreaMst"}},
    {"frmTermEntry", {"frmTermMaster"}},
    {"RptLocMst", {"FrmGdnMst", "FrmCostMst"}},
    {"frmFldEntry", {"frmFldMaster"}},
    {"frmSrchAct", {"frmActMst", "frmActGrpMst"}},
    {"frmSrchActGrp", {"frmSrchAct", "frmActGrpMst"}},
    {"FrmProductAddMaster", {"FrmProductMaster"}},
    {"FrmUnitCnvSubGrpNew", {"FrmProductMaster"}},
    {"FrmUnitCnv", {"FrmProductMaster", "FrmProductAddMaster", "FrmUnitCnvSubGrpNew"}},
    {"frmPrdRate", {"FrmProductMaster"}},
    {"frmPrdTax", {"FrmProductMaster"}},
    {"frmSrchPrdAll", {"FrmProductMaster"}},
    {"frmSrchPrd", {"frmSrchPrdAll", "RptStockLedger", "RptStkLdgRate", "RptStkLdgParty"}},
    {"frmSrchMultiPrd", {"frmSrchPrdAll", "RptPrdWseAdv"}},
    {"FrmPrdSelect", {"FrmSalesPhrmI", "FrmPurPhrmI", "FrmSalRetPhrm", "FrmPurRetPhrm", "FrmDCPhrm", "FrmGdn191",
                      "FrmSalPhrmAct", "FrmSalPhrmN", "FrmSalesBill", "FrmSalesBillDG", "frmDC", "frmDCDG",
                      "frmQuotation", "frmPhrmQtyI", "FrmProductAddMaster"}},
    {"frmLclCostSet", {"frmPrdSet"}},
    // What the entry windows open over themselves.
    {"FrmPatInfo", {"FrmSalesPhrmI", "FrmSalCounter"}},
    {"frmLabel", {"FrmPurPhrmI"}},
    {"frmPhrmQty", {"FrmSalPhrmAct", "FrmSalPhrmN"}},
    {"frmSearchVchrWP", {"frmRecVchrWP", "frmPayVchrWP", "frmJVWP", "frmJVDbtWP", "frmJVCdtWP"}},
    {"frmSearchVchr", {"frmCashDep", "frmCashWi"}},
    {"RptVoucherWP", {"frmRecVchrWP", "frmPayVchrWP", "frmJVWP", "frmJVDbtWP", "frmJVCdtWP", "frmCashDep", "frmCashWi"}},
    {"RptPhrmBill", {"FrmSalesPhrmI", "FrmPurPhrmI", "FrmSalRetPhrm", "FrmPurRetPhrm", "FrmDCPhrm", "FrmGdn191",
                     "FrmSalPhrmAct", "FrmSalPhrmN"}},
    {"RptSales", {"FrmSalesBill", "FrmSalesBillDG"}},
    {"RptSalesBill", {"frmDC", "frmDCDG"}},
    {"RptQuotBill", {"frmQuotation"}},
    {"RptStock", {"FrmShortStk", "FrmExcsStk"}},
    {"RptPhrmStock", {"FrmOpStkPhrm", "FrmShortStkPhrm", "FrmExcsStkPhrm"}},
    // The screens of the reports, and their drill-downs.
    {"frmLedger", {"RptLedger"}},
    {"frmLedgerCash", {"RptLedgerCash"}},
    {"frmTotBal", {"rptTotBal"}},
    {"FrmPNL", {"RptPNL"}},
    {"FrmBS", {"RptBS"}},
    {"frmActTally", {"frmTotBal", "FrmPNL", "FrmBS"}},
    {"FrmSchedule", {"RptSchedule"}},
    {"LVWStkLdg", {"RptStkLdgrTree"}},
    {"LVWFrQtyLdg", {"RptFrQtyLdgTree"}},
    {"LVWStkMnt", {"rptStkMntTree"}},
};

const char* const kOpenToAll[] = {"frmLoginVevare", "frmSelAccPhrm"};

// Declared ahead because this function and ownersRights call each other.
QStringList rightsOf(const QString& window, const HandOver& handOver, int depth);

// The rights of the windows a window belongs to, in the order listed.
QStringList ownersRights(const QString& window, int depth)
{
    QStringList rights;
    // Owners stand on menu items within a few steps; a longer chain is a loop.
    if (depth > 4)
        return rights;
    // The search goes on after a match, so several rows for one window add up. Owners are asked
    // with an empty hand-over, which lets any menu item of theirs count, and a right reached
    // through two owners is listed once.
    for (const Owned& o : kOwned) {
        if (window.compare(QLatin1String(o.window), Qt::CaseInsensitive) != 0)
            continue;
        for (const char* owner : o.owners)
            for (const QString& r : rightsOf(QString::fromLatin1(owner), {}, depth + 1))
                if (!rights.contains(r))
                    rights << r;
    }
    return rights;
}

// Collects every item that opens the window and, apart from them, those that agree with the
// hand-over; the narrower list wins when it has anything in it.
QStringList rightsOf(const QString& window, const HandOver& handOver, int depth)
{
    QStringList opening, agreeing;
    for (const MenuEntry& e : menuTree()) {
        if (e.kind != MenuEntry::Kind::Window || e.window.compare(window, Qt::CaseInsensitive) != 0)
            continue;
        opening << e.name;
        if (agrees(e, handOver))
            agreeing << e.name;
    }
    // A hand-over no menu item gives stands on any of the window's items, never on none.
    QStringList rights = agreeing.isEmpty() ? opening : agreeing;
    // These menus are added to whatever the tree gave, so holding either kind of right is enough.
    // Owners are asked only when both sources give nothing.
    for (const auto& [name, menu] : kEntryFormWindows)
        if (window.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            rights << QString::fromLatin1(menu);
    return rights.isEmpty() ? ownersRights(window, depth) : rights;
}

// The id alone does not prove a login: attemptLogin clears gLoggedIn while gUserId can still be -1
// from the login before.
bool isSuperUser()
{
    const Context& c = ctx();
    return c.gLoggedIn && c.gUserId == -1;
}

// A window's rights held: one of them, or for a window without any the super user.
bool holdsWindowRight(const VUZIrudiv& w, const QString& window, const HandOver& handOver = {})
{
    if (isOpenToAll(window))
        return true;
    const QStringList rights = windowRights(window, handOver);
    // An empty list must be caught here, as any_of over it would refuse the super user as well.
    if (rights.isEmpty())
        return isSuperUser();
    return std::any_of(rights.begin(), rights.end(), [&](const QString& r) { return holdsMenuRight(w, r); });
}

} // namespace

// The order of the tests matters: uncontrolled items are answered before the login is looked at,
// and the super user before any action is looked up.
bool holdsMenuRight(const VUZIrudiv& w, const QString& menuName)
{
    if (!isWorkingItem(menuName))
        return true;
    const Context& c = ctx();
    if (!c.gLoggedIn)
        return false;
    if (c.gUserId == -1)
        return true;
    // The action's state stands for the grant, so hiding or disabling a working item for another
    // reason also takes the right away. A name with no action on the main window is refused.
    const QAction* a = w.menuItem(menuName);
    return a && a->isVisible() && a->isEnabled();
}

QStringList windowRights(const QString& window, const HandOver& handOver) { return rightsOf(window, handOver, 0); }

bool isOpenToAll(const QString& window)
{
    return std::any_of(std::begin(kOpenToAll), std::end(kOpenToAll),
                       [&](const char* w) { return window.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; });
}

bool mayOpenWindow(const VUZIrudiv& w, const QString& window, const HandOver& handOver)
{
    const QString& road = handOver.right;
    if (road.isEmpty())
        return holdsWindowRight(w, window, handOver);
    // The named right replaces the window's own rights. A menu item's name is tested as that item,
    // "mnuSales1" for example; a name that is only a registered window needs one of that window's
    // rights. A name that is neither is tested as a menu right.
    if (findMenuEntry(road) || !WindowRegistry::instance().contains(road))
        return holdsMenuRight(w, road);
    return holdsWindowRight(w, road);
}

QString noRightsText() { return QStringLiteral("You have no rights for this window."); }

void disableWorkingItems(VUZIrudiv& w)
{
    DisableMenus(w);
    setToolbar(w, true, false);
}

void ApplyUserRights(int userId, const QString& section, db::Connection* cnSec, VUZIrudiv& w, int companyId)
{
    try {
        // A missing connection is raised as an error so that it ends in the handler below, with
        // the menus disabled and a message shown.
        if (!cnSec)
            throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
        const db::Recordset rs = cnSec->query(
            QStringLiteral("select MenuName, Rights  from UserRights Where UserRights.UserId = ? and UserRights.SecCd = ?"
                           " and NewId = ? order by UserRightsId"),
            {userId, section, companyId});
        if (rs.empty()) {
            disableWorkingItems(w);
            return;
        }
        // With several rows for one item the last one read holds.
        QHash<QString, bool> granted;
        for (size_t i = 0; i < rs.size(); ++i)
            granted.insert(rs.field(i, 0).toString(), rightsFlag(rs.field(i, 1)));
        // Gives visible and enabled for a name: no row gives shown but disabled, a "1" gives shown
        // and enabled, a "0" gives hidden and disabled.
        auto rightOf = [&](const QString& name) -> std::pair<bool, bool> {
            const auto it = granted.constFind(name);
            return it == granted.constEnd() ? std::pair{true, false} : std::pair{*it, *it};
        };
        for (QAction* a : menuItems(w)) {
            if (!isWorkingItem(a->objectName()))
                continue;
            const auto [visible, enabled] = rightOf(a->objectName());
            a->setVisible(visible);
            a->setEnabled(enabled);
        }
        // A toolbar whose name the rights do not control keeps the state it had.
        if (QToolBar* t = w.toolbar(); t && isWorkingItem(t->objectName())) {
            const auto [visible, enabled] = rightOf(t->objectName());
            setToolbar(w, visible, enabled);
        }
        // The other controls that the rights tree offers take their grants too,
        // so none stays enabled from an earlier login.
        for (QWidget* c : otherControls(w)) {
            if (!c->objectName().endsWith(QLatin1Char('X')))
                continue;
            const auto [visible, enabled] = rightOf(c->objectName());
            c->setVisible(visible);
            c->setEnabled(enabled);
        }
    } catch (...) {
        // The error is read first, then the menus are disabled, and only then does the message
        // appear, so no item is left half applied behind it. The exception ends here and the
        // caller is not told of it.
        const ErrInfo e = currentErrInfo();
        disableWorkingItems(w);
        showStepError(QStringLiteral("User Rights"), e, QStringLiteral("Informative message"));
    }
}

} // namespace vv::app
