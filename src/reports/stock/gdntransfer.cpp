/*
 * Asks for two godowns, a product and a period, and lists the matching stock transfers with group
 * totals and a grand total. RptGdnTransfer checks the choices and opens a new LvwGdnTransfer on
 * each accepted Ok. The list's constructor reads the criteria, fetches the groups through
 * gdnTransfers() and has transferLines() turn them into coloured rows. It uses the criteria window
 * only while it is being constructed, so later changes there do not touch a list already open. The
 * nine-column layout is shared by position between the screen definition and the row builders.
 */
#include "reports/stock/gdntransfer.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

// Serves both masters; the godown flag switches the queries and the not-found message together.
// The company id is bound first in each query. In the lookup only the column is trimmed and
// upper-cased, so the name bound second must arrive in that form: "MAIN STORE" finds a row stored
// as " Main Store ", but "Main Store" does not.
MasterChoice* choice(QWidget* w, const QString& caption, const char* all, const char* sel, const char* combo,
                     bool godown)
{
    MasterChoiceSpec s;
    s.frameCaption = caption;
    s.listSql = godown ? QStringLiteral("SELECT GdnId, GdnName FROM GdnMst WHERE NewId = ? ORDER BY GdnName")
                       : QStringLiteral("SELECT PrdId, PrdName FROM PrdMst WHERE NewId = ? ORDER BY PrdName");
    s.lookupSql = godown ? QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND upper(trim(GdnName)) = ?")
                         : QStringLiteral("SELECT PrdId FROM PrdMst WHERE NewId = ? AND upper(trim(PrdName)) = ?");
    s.allClears = false;
    s.idFrom = MasterChoiceSpec::IdFrom::Tag;
    s.notFound = godown ? QStringLiteral("Godown name not found in the master.")
                        : QStringLiteral("Product name not found in the master.");
    auto* m = new MasterChoice(w, s);
    m->OptAll->setObjectName(QLatin1String(all));
    m->OptSelected->setObjectName(QLatin1String(sel));
    m->CmbSelected->setObjectName(QLatin1String(combo));
    const Context& c = ctx();
    // Without an open masters connection the combo is left unfilled and the window can still be
    // built.
    if (c.gCnMst)
        m->fill(*c.gCnMst, c.gNewId);
    return m;
}

// The column order is a contract with transferLines() and blueLine(), which fill cells by
// position. Adding or moving a column means changing the nine cells there too, and index 3, Qty,
// where the totals are written.
ScreenLayout transferScreen()
{
    ScreenLayout l;
    l.name = QStringLiteral("LvwGdnTransfer");
    l.caption = QStringLiteral("Stock Movement");
    l.leftTwips = 10;
    l.topTwips = 1000;
    l.headings = {QStringLiteral("lblHdng"), QStringLiteral("lblHead2")};
    l.listName = QStringLiteral("lvwGdn");
    l.columns = {{QStringLiteral("Product Name"), 3000, Qt::AlignLeft}, {QStringLiteral("Batch No"), 1000, Qt::AlignLeft},
                 {QStringLiteral("Expiry Date"), 1200, Qt::AlignRight}, {QStringLiteral("Qty"), 1200, Qt::AlignRight},
                 {QStringLiteral("Unit"), 600, Qt::AlignLeft},         {QStringLiteral("Rate"), 1200, Qt::AlignRight},
                 {QStringLiteral("MRP"), 1200, Qt::AlignRight},        {QStringLiteral("Tax"), 700, Qt::AlignRight},
                 {QStringLiteral("Tax %"), 900, Qt::AlignRight}};
    return l;
}

const QColor kBlue(Qt::blue);

// Builds a heading or total row. Column 0 is styled in any case, and boldColumn adds a second
// styled cell, with -1 meaning none. cell3 goes to column 3 whatever boldColumn says, so a total
// passes 3 for both to match: "Group Total" in column 0 and its figure under Qty, both bold blue.
ScreenLine blueLine(const QString& text, int boldColumn = -1, const QString& cell3 = QStringLiteral(" "))
{
    ScreenLine l;
    // Both row builders must give nine cells; the writes to cells 0 and 3 below also rely on the
    // list having that length.
    l.cells = QStringList(9, QStringLiteral(" "));
    l.cells[0] = text;
    l.cells[3] = cell3;
    l.boldColumns = {0};
    l.colours = {{0, kBlue}};
    if (boldColumn >= 0) {
        l.boldColumns.push_back(boldColumn);
        l.colours.push_back({boldColumn, kBlue});
    }
    return l;
}

} // namespace

RptGdnTransfer::RptGdnTransfer(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RptGdnTransfer"));
    setWindowTitle(QStringLiteral("Inter Godown Transfer Report"));
    fromGodown = choice(this, QStringLiteral("From Godown"), "OptAll", "optSel", "cmbFrGdn", true);
    toGodown = choice(this, QStringLiteral("To Godown"), "OptToAll", "OptToSel", "CmbToGdn", true);
    product = choice(this, QStringLiteral("Product"), "OptPrdAll", "OptPrdSel", "cmbPrd", false);
    auto* range = new QGroupBox(QStringLiteral("Date Range"), this);
    auto* rg = new QGridLayout(range);
    const auto picker = [&](const char* name, const QString& label, const QDate& value, int row) {
        auto* p = new ui::DatePicker(range);
        p->setObjectName(QLatin1String(name));
        p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        p->setValue(value);
        auto* l = new QLabel(label, range);
        l->setBuddy(p);
        rg->addWidget(l, row, 0);
        rg->addWidget(p, row, 1);
        return p;
    };
    const Context& c = ctx();
    dtpFrDt = picker("dtpFrDt", QStringLiteral("From Date :"), c.gFinYrFrom, 0);
    dtpToDt = picker("dtpToDt", QStringLiteral("To Date :"), GoToDate(QDate::currentDate()), 1);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(fromGodown->frame, 0, 0);
    grid->addWidget(toGodown->frame, 0, 1);
    grid->addWidget(product->frame, 1, 0);
    grid->addWidget(range, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    grid->addLayout(buttons, 2, 0, 1, 2);
    for (MasterChoice* m : {fromGodown, toGodown, product})
        ui::setDropDownOnFocus(m->CmbSelected);
    QWidget* order[] = {fromGodown->OptAll, fromGodown->OptSelected, fromGodown->CmbSelected, toGodown->OptAll,
                        toGodown->OptSelected, toGodown->CmbSelected, product->OptAll, product->OptSelected,
                        product->CmbSelected, dtpFrDt, dtpToDt, cmdOk, cmdClose};
    // Each call places one control directly after the one before it, so the chain has to be linked
    // from front to back. A new control needs its place in the array above to join it.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    ui::setEnterAsTab(this);
    connect(cmdOk, &QPushButton::clicked, this, &RptGdnTransfer::cmdOk_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    app::setPlacement(this, 1500, 1000);
    // At 15 twips to the pixel (96 dpi), 8340 by 4935 twips comes to 556 by 329 pixels.
    resize(ui::twipsToPixels(8340), ui::twipsToPixels(4935));
}

// Reads the controls as they stand and checks nothing, so ValidForm() has to pass first. The casts
// narrow the ids to the types used here, which means godown ids must fit an int.
TransferCriteria RptGdnTransfer::criteria() const
{
    const Context& c = ctx();
    TransferCriteria t;
    t.companyId = c.gNewId;
    t.yearId = c.gYearId;
    t.from = dtpFrDt->value();
    t.to = dtpToDt->value();
    t.fromGodown = static_cast<int>(fromGodown->id());
    t.toGodown = static_cast<int>(toGodown->id());
    t.productId = static_cast<long>(product->id());
    return t;
}

// Stops at the first problem and puts the focus on the combo to correct. An id of 0 while the
// "selected" option is on means that no master row has been chosen.
bool RptGdnTransfer::ValidForm()
{
    const auto refuse = [](const char* text, QWidget* focus) {
        ui::MsgBox(QLatin1String(text), ui::vbInformation, QStringLiteral("Information Message"));
        focus->setFocus();
        return false;
    };
    if (fromGodown->selected() && fromGodown->id() == 0)
        return refuse("Please select From Godown", fromGodown->CmbSelected);
    if (toGodown->selected() && toGodown->id() == 0)
        return refuse("Please select To Godown", toGodown->CmbSelected);
    if (product->selected() && product->id() == 0)
        return refuse("Please select Product Name", product->CmbSelected);
    // Comes after the checks for missing choices, because two unset godowns both have id 0 and
    // would be reported as the same. The rule applies only when both sides name a godown, so
    // leaving either on all is accepted.
    if (fromGodown->selected() && toGodown->selected() && fromGodown->id() == toGodown->id())
        return refuse("From Godown and To Godown cannot be same.", fromGodown->CmbSelected);
    return true;
}

void RptGdnTransfer::cmdOk_Click()
{
    if (!ValidForm())
        return;
    // The list is created without a parent and frees itself on closing through WA_DeleteOnClose,
    // so no pointer to it is kept here.
    app::showInMainWindow(new LvwGdnTransfer(*this));
}

// Works from its argument alone and touches no widget. Two groups of two and one transfer lines
// give nine rows: heading, two lines and total, a blank, heading, one line and total, then the
// grand total. With no groups the result is the single "Grand Total" row for 0.
std::vector<ScreenLine> LvwGdnTransfer::transferLines(const std::vector<TransferGroup>& groups)
{
    const QLocale c = QLocale::c();
    std::vector<ScreenLine> out;
    double grand = 0;
    for (const TransferGroup& g : groups) {
        // Rows already present mean this is not the first group, so the blank falls between groups
        // and not at the top.
        if (!out.empty())
            out.push_back({QStringList(9, QStringLiteral(" ")), {}, {}, {}});
        // The C locale keeps the month abbreviation in English, such as "Apr", whatever the
        // system's language.
        out.push_back(blueLine(g.fromGodown + QStringLiteral(" - ") + g.toGodown + u' '
                               + c.toString(g.date, QStringLiteral("dd-MMM-yyyy")) + u' ' + g.docNo));
        for (const TransferLine& l : g.lines) {
            ScreenLine s;
            // The cells follow the column order of transferScreen(). A missing expiry date and a
            // quantity that is not above 0 show as a space instead of a value.
            s.cells = {l.product,
                       l.batch,
                       l.expiry.isValid() ? c.toString(l.expiry, QStringLiteral("dd-MM-yyyy")) : QStringLiteral(" "),
                       l.qty > 0 ? FmtNum(l.qty, 0) : QStringLiteral(" "),
                       l.unit,
                       FmtNum(l.rate, 0),
                       FmtNum(l.mrp, 0),
                       transferTaxName(l.taxCode),
                       FmtNum(l.taxRate, 0)};
            out.push_back(std::move(s));
        }
        out.push_back(blueLine(QStringLiteral("Group Total"), 3, FmtNum(g.total(), 0)));
        // Adds the group's number itself, not the text formatted for the row above.
        grand += g.total();
    }
    out.push_back(blueLine(QStringLiteral("Grand Total"), 3, FmtNum(grand, 0)));
    return out;
}

LvwGdnTransfer::LvwGdnTransfer(const RptGdnTransfer& rptFrm, QWidget* parent) : ReportScreen(transferScreen(), parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The print frame offers the dot-matrix and the laser printer.
    optText->setObjectName(QStringLiteral("OptDest_0"));
    optText->setText(QStringLiteral("Dot Matrix Printer"));
    optWin->setObjectName(QStringLiteral("OptDest_1"));
    optWin->setText(QStringLiteral("Laser Printer"));
    // The cast gives null when the options' parent is no group box, and the title is then left as
    // it was.
    if (auto* frame = qobject_cast<QGroupBox*>(optText->parentWidget()))
        frame->setTitle(QStringLiteral("Print"));
    optText->setChecked(true);

    const TransferCriteria t = rptFrm.criteria();
    const auto day = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); };
    // The combo's text is used only with an id above 0, so text left in the combo does not reach
    // the heading when no godown is in force. An empty name becomes "Any Godown".
    const QString from = t.fromGodown > 0 ? rptFrm.fromGodown->CmbSelected->currentText() : QString();
    const QString to = t.toGodown > 0 ? rptFrm.toGodown->CmbSelected->currentText() : QString();
    const QString head = QStringLiteral("Inter Godown Stock Transfer report from - ")
                         + (from.isEmpty() ? QStringLiteral("Any Godown") : from) + QStringLiteral(" to - ")
                         + (to.isEmpty() ? QStringLiteral("Any Godown.") : to);
    heading(0)->setText(head);
    heading(1)->setText(QStringLiteral("Between date %1 and %2.").arg(day(t.from), day(t.to)));
    setPrintTitle(heading(0)->text() + u'~' + heading(1)->text() + u'~');
    const Context& c = ctx();
    std::vector<TransferGroup> groups;
    try {
        groups = gdnTransfers(*c.gCnYear, *c.gCnMst, t);
    } catch (...) {
        // The error is reported and the constructor carries on. groups is still empty then, so the
        // window opens with just the "Grand Total" row.
        showNamedError(QStringLiteral("(Populating list)"), currentErrInfo());
    }
    setLines(transferLines(groups));
}

namespace {
// The list window is not registered, as its constructor needs a criteria window to read from.
const app::RegisterWindow reg(QStringLiteral("RptGdnTransfer"), [](QWidget* p) { return new RptGdnTransfer(p); });
} // namespace

} // namespace vv::reports
