/*
 * Builds the criteria controls a stock report asks for, fills them from the master database and
 * turns the user's choices into a plain TreeCriteria. The spec given to the constructor decides
 * which optional controls exist; later code tests the control pointers, which stay null for those
 * not made. fill has to run before a source can be validated, since it supplies the connection and
 * company. Handlers go through trapped, so an error becomes a message or passes on to the caller,
 * depending on the label.
 */
#include "reports/common/producttree.h"

#include "common/liberrors.h"
#include "common/libform.h"
#include "platform/db/value.h"
#include "platform/ui/checktree.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/ui/validate.h"
#include "reports/common/masterchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QHash>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

void dropApostrophe(QWidget* w)
{
    ui::onKeyPress(w, [](int& k) {
        if (k == '\'')
            k = 0;
    });
}

} // namespace

// With option 3, compare 1 and quantity 10, a stock of 9.5 passes and 10 does not. Equality is
// exact, with no tolerance for rounding. An option or compare outside the listed values, such as
// -1 for nothing chosen, lets no product pass.
bool passesClosingStock(const ClosingStockFilter& f, double q)
{
    switch (f.option) {
    case 0:
        return q <= 0;
    case 1:
        return q > 0;
    case 2:
        return true;
    case 3:
        switch (f.compare) {
        case 0:
            return q == f.quantity;
        case 1:
            return q < f.quantity;
        case 2:
            return q > f.quantity;
        default:
            return false;
        }
    default:
        return false;
    }
}

MasterChoice* makeGodownChoice(QWidget* window, int locationId, const QString& allTag, const QString& failedLabel)
{
    MasterChoiceSpec g;
    g.frameCaption = QStringLiteral("Godown");
    // The location is a number of the working context, not outside text.
    g.listSql = QStringLiteral("SELECT GdnId, coalesce(GdnName, '') FROM GdnMst WHERE NewId = ? AND LocId = %1 "
                               "ORDER BY GdnName")
                    .arg(locationId);
    g.lookupSql = QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND upper(trim(GdnName)) = ? "
                                 "ORDER BY GdnId LIMIT 1");
    g.allClears = false;
    g.idFrom = MasterChoiceSpec::IdFrom::Tag;
    g.notFound = kGodownNotFound;
    g.keepTypedText = true;
    g.failedLookUpLabel = failedLabel;
    auto* m = new MasterChoice(window, g);
    m->frame->setObjectName(QStringLiteral("fraGdn"));
    m->OptAll->setObjectName(QStringLiteral("OptGdn_0"));
    m->OptSelected->setObjectName(QStringLiteral("OptGdn_1"));
    m->CmbSelected->setObjectName(QStringLiteral("CboGdn"));
    // m is the context object, so the connection ends with it. allTag is captured by value because
    // the reference may be gone by the time the button is used.
    QObject::connect(m->OptAll, &QRadioButton::toggled, m, [m, allTag](bool on) {
        if (on) {
            m->CmbSelected->setEnabled(false);
            ui::setTag(m->CmbSelected, allTag);
        }
    });
    // toggled fires only on a change, so the starting Tag is set by hand.
    ui::setTag(m->CmbSelected, allTag);
    return m;
}

// The template body is here and not in the header, so only this source file can use it. With a
// label, the caller carries on after an error as if step had returned, so a result that step sets
// needs a sensible value beforehand.
template <class F>
void ProductTreeCriteria::trapped(const QString& label, F step) const
{
    if (label.isEmpty()) {
        step();
        return;
    }
    try {
        step();
    } catch (...) {
        showNamedError(label, currentErrInfo());
    }
}

ProductTreeCriteria::ProductTreeCriteria(QWidget* window, ProductTreeSpec spec)
    : QObject(window), m_spec(std::move(spec))
{
    TvwPrd = new ui::CheckTree(window);
    TvwPrd->setObjectName(QStringLiteral("TvwPrd"));
    TvwPrd->setCheckBoxes(true);
    chSel = new QCheckBox(QStringLiteral("Select All"), window);
    chSel->setObjectName(QStringLiteral("chSel"));
    connect(TvwPrd, &ui::CheckTree::nodeCheck, this, [this](int node) {
        trapped(m_spec.labels.nodeCheck, [&] { nodeCheck(node); });
    });
    // The program ticking the box at load counts as a click too.
    connect(chSel, &QCheckBox::toggled, this,
            [this](bool on) { trapped(m_spec.labels.selectAll, [&] { selectAll(on); }); });

    if (m_spec.godown) {
        godowns = makeGodownChoice(window, m_spec.locationId, m_spec.godownAllTag,
                                   m_spec.labels.godownValidate.isEmpty() ? QStringLiteral("(Validating)")
                                                                          : m_spec.labels.godownValidate);
        // The tag is set again inside the window's trap.
        connect(godowns->OptAll, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                trapped(m_spec.labels.godownOption, [&] { godownOption(); });
        });
    }
    if (m_spec.unit) {
        CboUnit = new QComboBox(window);
        CboUnit->setObjectName(QStringLiteral("CboUnit"));
        ui::setDropDownOnFocus(CboUnit);
    }
    if (m_spec.source) {
        cmbSource = new QComboBox(window);
        cmbSource->setObjectName(QStringLiteral("cmbSource"));
        cmbSource->setEditable(true);
        cmbSource->setInsertPolicy(QComboBox::NoInsert);
        ui::keepTypedTextOnEnter(cmbSource);
        ui::setDropDownOnFocus(cmbSource);
        dropApostrophe(cmbSource);
        ui::onValidate(cmbSource, [this] {
            // Starts as false: if the look-up throws and the error is shown, the name counts as
            // not accepted.
            bool ok = false;
            trapped(m_spec.labels.sourceValidate, [&] { ok = validateSource(); });
            return ok;
        });
    }
    if (!m_spec.stockOptions.isEmpty()) {
        fraStk = new QGroupBox(window);
        fraStk->setObjectName(QStringLiteral("fraStk"));
        auto* v = new QVBoxLayout(fraStk);
        for (int i = 0; i < m_spec.stockOptions.size(); ++i) {
            auto* o = new QRadioButton(m_spec.stockOptions[i], fraStk);
            o->setObjectName(QStringLiteral("optStk_%1").arg(i));
            v->addWidget(o);
            optStk.push_back(o);
            // A change of option sends toggled from the button going off and from the one going
            // on; acting on the second alone runs stockOption once.
            connect(o, &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    trapped(m_spec.labels.stockOption, [&] { stockOption(); });
            });
        }
        // CboComp exists only when optStk has a fourth entry, which is what lets stockOption use
        // optStk[3] after testing CboComp alone.
        if (optStk.size() > 3) {
            CboComp = new QComboBox(fraStk);
            CboComp->setObjectName(QStringLiteral("CboComp"));
            TxtQty = new QLineEdit(fraStk);
            TxtQty->setObjectName(QStringLiteral("TxtQty"));
            v->addWidget(CboComp);
            v->addWidget(TxtQty);
            if (m_spec.compDropsDown)
                ui::setDropDownOnFocus(CboComp);
            ui::setNumberBox(TxtQty, ui::NumberRule{QStringLiteral("Quantity"), 12, false, false});
            ui::onFocus(TxtQty, [this] { SelAllTxt(TxtQty); });
        }
    }
}

// The order matters: the connection is stored before the lists are read, the lists are filled
// before an item is made current, and the nodes exist before Select All ticks them.
void ProductTreeCriteria::fill(db::Connection& mst, int companyId)
{
    m_mst = &mst;
    m_companyId = companyId;
    if (optStk.size() > 2)
        optStk[2]->setChecked(true);
    // Called directly because ticking a button that is already ticked sends no toggled, as on a
    // second fill.
    stockOption();
    // The two traps are separate: with a label set, a failure in the lists still lets the tree be
    // loaded.
    trapped(m_spec.labels.fill, [&] { FillCriteriaLists(); });
    trapped(m_spec.labels.fill, [&] { FillPrdTree(); });
    if (godowns) {
        godowns->OptAll->setChecked(true);
        godownOption();
    }
    if (CboUnit)
        CboUnit->setCurrentIndex(0);
    if (m_spec.allAtLoad) {
        chSel->setChecked(true);
        selectAll(true);  // also when the box was already ticked
    }
}

void ProductTreeCriteria::FillCriteriaLists()
{
    if (CboComp) {
        CboComp->clear();
        // The item data are the compare codes of passesClosingStock, so the two must change
        // together.
        CboComp->addItem(QStringLiteral("Equal To"), 0);
        CboComp->addItem(QStringLiteral("Less Than"), 1);
        CboComp->addItem(QStringLiteral("Greater Than"), 2);
        CboComp->setCurrentIndex(0);
    }
    if (cmbSource) {
        cmbSource->clear();
        // One item per supplier account: two accounts of one name are both listed.
        m_mst->forEach(QStringLiteral("SELECT DISTINCT a.ActId, a.ActName FROM PrdSource s JOIN ActMst a "
                                      "ON a.ActId = s.ActId WHERE a.NewId = ? ORDER BY a.ActName, a.ActId"),
                       {m_companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                           cmbSource->addItem(r[1].toString());
                           return true;
                       });
        cmbSource->setCurrentIndex(-1);
        ui::setTag(cmbSource, QString());
    }
    if (godowns)
        godowns->fill(*m_mst, m_companyId);
    if (CboUnit) {
        CboUnit->clear();
        CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
    }
}

// The sub groups are read first into a map by main group, so the second query can add each main
// node and its children in one pass. With M1 holding S5 and S6, followed by M2, the nodes are 0,
// 1, 2 and 3. A sub group whose main group is not listed gets no node.
void ProductTreeCriteria::FillPrdTree()
{
    TvwPrd->clearNodes();
    struct Sub {
        int id;
        QString name;
    };
    // Main groups by name, each followed by its own sub groups by name: a main
    // group's children take the node numbers right after it.
    std::vector<std::pair<QString, QString>> mains;  // key, name
    QHash<int, std::vector<Sub>> subs;
    m_mst->forEach(QStringLiteral("SELECT PrdGrpMnId, PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = ? "
                                  "ORDER BY PrdGrpName, PrdGrpId"),
                   {m_companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                       subs[r[0].toInt()].push_back({static_cast<int>(r[1].toInt()), r[2].toString()});
                       return true;
                   });
    m_mst->forEach(QStringLiteral("SELECT PrdGrpMnId, PrdGrpMnName FROM PrdGrpMn WHERE NewId = ? "
                                  "ORDER BY PrdGrpMnName, PrdGrpMnId"),
                   {m_companyId}, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
                       const int mainId = static_cast<int>(r[0].toInt());
                       const QString key = QStringLiteral("M") + QString::number(mainId);
                       TvwPrd->addNode(QString(), key, r[1].toString());
                       for (const Sub& s : subs.value(mainId))
                           TvwPrd->addNode(key, QStringLiteral("S") + QString::number(s.id), s.name);
                       return true;
                   });
    TvwPrd->expandAll();
}

// Relies on the numbering made by FillPrdTree: for M1 at node 0 with two children, nodes 1 and 2
// take its state. A sub group's key starts with S and returns at once, so its main group's tick is
// left alone.
void ProductTreeCriteria::nodeCheck(int node)
{
    if (!TvwPrd->key(node).startsWith(u'M'))
        return;
    const bool on = TvwPrd->isChecked(node);
    const int children = TvwPrd->childCount(node);
    for (int k = 1; k <= children; ++k)
        TvwPrd->setChecked(node + k, on);
}

void ProductTreeCriteria::selectAll(bool on)
{
    for (int n = 0; n < TvwPrd->nodeCount(); ++n)
        TvwPrd->setChecked(n, on);
}

void ProductTreeCriteria::godownOption()
{
    godowns->CmbSelected->setEnabled(false);
    ui::setTag(godowns->CmbSelected, m_spec.godownAllTag);
}

bool ProductTreeCriteria::validateSource()
{
    const QString typed = cmbSource->currentText();
    if (typed.isEmpty()) {
        ui::setTag(cmbSource, QString());
        return true;
    }
    // The nested SELECT yields one product the account supplies; with none it is null, reads as 0
    // and the name is refused below. Among accounts of one name the lowest ActId is taken.
    const db::Recordset rs = m_mst->query(
        QStringLiteral("SELECT a.ActId, a.ActName, (SELECT s.PrdId FROM PrdSource s WHERE s.ActId = a.ActId "
                       "ORDER BY s.rowid LIMIT 1) FROM ActMst a WHERE a.NewId = ? AND upper(trim(a.ActName)) = ? "
                       "ORDER BY a.ActId LIMIT 1"),
        {m_companyId, typed.trimmed().toUpper()});
    if (rs.empty() || rs[0].toInt() == 0 || rs.field(0, 2).toInt() == 0) {
        ui::MsgBox(kSourceNotFound, ui::vbInformation, QStringLiteral("Validation Message"));
        return false;
    }
    ui::setTag(cmbSource, QString::number(rs[0].toInt()));
    cmbSource->setEditText(rs.field(0, 1).toString());
    return true;
}

// Outside the filter option the quantity goes back to 0, so criteria and checkGodown, which read
// TxtQty whichever option is ticked, do not meet an old entry.
void ProductTreeCriteria::stockOption()
{
    if (!CboComp)
        return;
    const bool filter = optStk[3]->isChecked();
    CboComp->setEnabled(filter);
    TxtQty->setEnabled(filter);
    if (!filter)
        TxtQty->setText(QStringLiteral("0"));
}

// Main group nodes are skipped even when ticked, so a group without sub groups adds nothing. A key
// of S12 gives 12.
std::vector<int> ProductTreeCriteria::checkedSubGroups() const
{
    std::vector<int> out;
    for (int n = 0; n < TvwPrd->nodeCount(); ++n) {
        const QString k = TvwPrd->key(n);
        if (k.startsWith(u'S') && TvwPrd->isChecked(n))
            out.push_back(static_cast<int>(db::leadingNumber(k.mid(1))));
    }
    return out;
}

TreeCriteria ProductTreeCriteria::criteria() const
{
    TreeCriteria c;
    c.subGroups = checkedSubGroups();
    if (godowns)
        c.godownId = static_cast<int>(godowns->id());
    if (CboUnit)
        c.unitIndex = std::max(0, CboUnit->currentIndex());
    if (cmbSource)
        c.sourceId = static_cast<long>(db::leadingNumber(ui::tag(cmbSource)));
    // Replaces the struct's default of 2: with no button ticked, or no options in the spec, the
    // filter stays -1 and passesClosingStock turns every product down.
    c.filter.option = -1;
    for (size_t i = 0; i < optStk.size(); ++i)
        if (optStk[i]->isChecked()) {
            c.filter.option = static_cast<int>(i);
            break;
        }
    if (CboComp) {
        c.filter.compare = CboComp->currentIndex() < 0 ? -1 : CboComp->currentData().toInt();
        c.filter.quantity = db::leadingNumber(TxtQty->text());
    }
    return c;
}

// The quantity is checked first, whichever option is ticked. The godown then passes when the
// window has no such choice, when "Selected" is not chosen or when an id is held.
bool ProductTreeCriteria::checkGodown() const
{
    // The closing-stock quantity compared with is a number that fits.
    if (TxtQty && !ui::checkNumber(TxtQty))
        return false;
    if (!godowns || !godowns->selected() || godowns->id() != 0)
        return true;
    ui::MsgBox(kPleaseSelectGodown, ui::vbInformation, m_spec.godownTitle);
    godowns->CmbSelected->setFocus();
    return false;
}

QString ProductTreeCriteria::godownName() const
{
    if (!godowns || godowns->id() <= 0)
        return QString();
    return godowns->CmbSelected->currentText();
}

// Reads the controls again on every call, tree included, since criteria gathers everything and
// only its filter is used here. That reading is outside the trap; pass stays false if the trapped
// step fails.
bool ProductTreeCriteria::AddRecord(double closingQty) const
{
    bool pass = false;
    const ClosingStockFilter f = criteria().filter;
    trapped(m_spec.labels.addRecord, [&] { pass = passesClosingStock(f, closingQty); });
    return pass;
}

} // namespace vv::reports
