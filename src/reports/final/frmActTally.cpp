#include "reports/final/frmActTally.h"

#include "app/appwindows.h"
#include "app/callforms.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/doctypes.h"
#include "common/liberrors.h"
#include "common/libfun01.h"
#include "common/libnum.h"
#include "platform/db/nameorder.h"
#include "platform/db/value.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/twips.h"
#include "printing/textbill/fields.h"
#include "services/balances/balances.h"
#include "services/balances/periods.h"
#include "platform/ui/progressstep.h"

#include <QChart>
#include <QChartView>
#include <QBarCategoryAxis>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPointer>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace vv::reports {

namespace {

const Qt::Alignment kR = Qt::AlignRight;

const std::vector<ScreenColumn> kActColumns{{QStringLiteral("Accounts"), 2300, Qt::AlignLeft},
                                            {QStringLiteral("Dr Amt."), 2000, kR},
                                            {QStringLiteral("Cr Amt."), 2000, kR},
                                            {QStringLiteral("Balance"), 2500, kR},
                                            {QStringLiteral("ActId"), 0, Qt::AlignLeft},
                                            {QStringLiteral("GrpId"), 0, Qt::AlignLeft}};
const std::vector<ScreenColumn> kYearColumns{{QStringLiteral("Months"), 2300, Qt::AlignLeft},
                                             {QStringLiteral("Dr Amt."), 2000, kR},
                                             {QStringLiteral("Cr Amt."), 2000, kR},
                                             {QStringLiteral("Balance"), 2500, kR},
                                             {QStringLiteral("Month"), 0, Qt::AlignLeft},
                                             {QStringLiteral("Year"), 0, Qt::AlignLeft}};
const std::vector<ScreenColumn> kMonthColumns{{QStringLiteral("Date"), 2000, Qt::AlignLeft},
                                              {QStringLiteral("Dr Amt."), 2000, kR},
                                              {QStringLiteral("Cr Amt."), 2000, kR},
                                              {QStringLiteral("Balance"), 2500, kR},
                                              {QStringLiteral("Date"), 0, Qt::AlignLeft}};
const std::vector<ScreenColumn> kDayColumns{{QStringLiteral("Date"), 1200, Qt::AlignLeft},
                                            {QStringLiteral("Doc No."), 1000, kR},
                                            {QStringLiteral("Type"), 800, kR},
                                            {QStringLiteral("Account"), 2800, kR},
                                            {QStringLiteral("Dr. Amt"), 1500, kR},
                                            {QStringLiteral("Cr. Amt"), 1500, kR},
                                            {QStringLiteral("File1"), 200, Qt::AlignLeft},
                                            {QStringLiteral("File2"), 0, Qt::AlignLeft}};
enum { colActId = 4 };
enum { colMonth = 4, colYear = 5 };
enum { colDate = 4 };
enum { colFile1 = 6 };

QString amount(double v) { return FmtNum(FmtNum(v, 2).toDouble(), 0); }
QString dMy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")); }

balances::Scope scope(int costId)
{
    const Context& c = ctx();
    return {c.gNewId, c.gYearId, costId, c.gFinYrFrom};
}

QLabel* caption(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

frmActTally::frmActTally(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmActTally"));
    setWindowTitle(QStringLiteral("Drill Down"));
    setProperty("vvPlacement", QPoint(0, 0));
    resize(ui::twipsToPixels(11930), ui::twipsToPixels(7290));

    const auto hidden = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setVisible(false);
        return e;
    };
    txtAct_0 = hidden("txtAct_0");
    txtAct_1 = hidden("txtAct_1");
    txtActGrp = hidden("txtActGrp");
    txtMonthName = hidden("txtMonthName");
    txtMonth = hidden("txtMonth");
    txtYear = hidden("txtYear");
    txtDay = hidden("txtDay");

    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    const auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    lblGrp = label("lblGrp");
    lblAct = label("lblAct");
    lblMonth = label("lblMonth");
    lblDay = label("lblDay");
    lblCostName = label("lblCostName");
    head->addWidget(caption(this, QStringLiteral("Group")), 0, 0);
    head->addWidget(lblGrp, 0, 1);
    head->addWidget(caption(this, QStringLiteral("Account")), 0, 2);
    head->addWidget(lblAct, 0, 3);
    head->addWidget(caption(this, QStringLiteral("Cost Centre")), 0, 4);
    head->addWidget(lblCostName, 0, 5);
    head->addWidget(caption(this, QStringLiteral("Month")), 1, 0);
    head->addWidget(lblMonth, 1, 1);
    head->addWidget(caption(this, QStringLiteral("Day")), 1, 2);
    head->addWidget(lblDay, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    head->setColumnStretch(5, 1);
    root->addLayout(head);

    // The chart of the year stands under its list, the width of the window.
    auto* lists = new QVBoxLayout;
    const auto makeList = [&](const char* name, const std::vector<ScreenColumn>& columns) {
        auto* l = new ui::ReportList(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->setRootIsDecorated(false);
        l->setAllColumnsShowFocus(true);
        addScreenColumns(*l, columns);
        l->setVisible(false);
        lists->addWidget(l, 1);
        connect(l, &ui::ReportList::itemClick, this, [this, l](int) { down(l); });
        ui::onKeyPress(l, [this, l](int& k) {
            if (k == ui::KeyAsciiEscape) {
                k = 0;
                up(l);
            } else if (k == ui::KeyAsciiEnter || (l == lwAct && k > 0 && k != ui::KeyAsciiTab)) {
                // In the account list any character key (Backspace and the
                // Ctrl letters among them) opens the year as Enter does.
                k = 0;
                down(l);
            }
        });
        return l;
    };
    lwAct = makeList("lwAct", kActColumns);
    lwYear = makeList("lwYear", kYearColumns);
    lwMonth = makeList("lwMonth", kMonthColumns);
    lwDay = makeList("lwDay", kDayColumns);
    chrt1 = new QChartView(this);
    chrt1->setObjectName(QStringLiteral("chrt1"));
    chrt1->setRenderHint(QPainter::Antialiasing);
    chrt1->setVisible(false);
    chrt1->setMinimumHeight(ui::twipsToPixels(2700));
    chrt1->setMaximumHeight(ui::twipsToPixels(2700));
    lists->addWidget(chrt1);
    root->addLayout(lists, 1);

    auto* bottom = new QHBoxLayout;
    picMsg = new QLabel(this);
    picMsg->setObjectName(QStringLiteral("picMsg"));
    pg = new QProgressBar(this);
    pg->setObjectName(QStringLiteral("pg"));
    pg->setVisible(false);  // shown while a list is filled
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(picMsg, 1);
    bottom->addWidget(pg, 1);
    bottom->addWidget(cmdClose);
    root->addLayout(bottom);
}

frmActTally::~frmActTally() { ui::dropFocusHandlers(this); }

void frmActTally::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_loaded)
        return;
    m_loaded = true;
    if (!txtAct_1->text().isEmpty() && !visibleList())
        DecideDisp();
}

ui::ReportList* frmActTally::visibleList() const
{
    for (ui::ReportList* l : {lwAct, lwYear, lwMonth, lwDay})
        if (!l->isHidden())
            return l;
    return nullptr;
}

void frmActTally::showOnly(ui::ReportList* list)
{
    for (ui::ReportList* l : {lwAct, lwYear, lwMonth, lwDay})
        l->setVisible(l == list);
    chrt1->setVisible(list == lwYear);
    if (list->rowCount() > 0 && list->selectedRow() < 0)
        list->setSelectedRow(0);
}

void frmActTally::step(const QString& what, int done, int total)
{
    picMsg->setText(what);
    pg->setMaximum(std::max(total, 1));
    pg->setValue(std::min(done, pg->maximum()));
}

QString frmActTally::groupName() const
{
    return GetFldVal(ctx().gCnMst.get(), QStringLiteral("Select ActGrpName from ActGrpMst where ActGrpId = ?"),
                     {db::Value(txtActGrp->text()).toInt()})
        .toString();
}

qint64 frmActTally::account() const { return db::Value(txtAct_1->text()).toInt(); }

void frmActTally::DecideDisp()
{
    // The caption follows the cost centre of every opening, whoever opened it.
    if (intCostIdACT == 0)
        lblCostName->setText(QStringLiteral("All cost centres"));
    else
        lblCostName->setText(GetFldVal(ctx().gCnMst.get(), QStringLiteral("Select CostName from CostMst where CostId = ?"),
                                       {intCostIdACT})
                                 .toString());
    const QString level = txtAct_0->text().trimmed().toUpper();
    if (level == QLatin1String("ACT"))
        DispAct();
    else if (level == QLatin1String("YER"))
        DispYear();
    else if (level != QLatin1String("MON") && level != QLatin1String("DAY") && level != QLatin1String("TRN"))
        close();
}

void frmActTally::DispAct()
{
    const ui::ProgressStep shown(pg);
    Context& c = ctx();
    chrt1->setVisible(false);
    lblGrp->setText(groupName());
    lblAct->clear();
    lblMonth->clear();
    lblDay->clear();
    std::vector<ScreenLine> lines;
    try {
        struct Account {
            qint64 id;
            QString name;
        };
        std::vector<Account> accounts;
        c.gCnMst->forEach(QStringLiteral("Select ActId, ActName from ActMst where ActGrpId = ? And NewId = ?")
                              + db::nameOrder(QStringLiteral("ActName"), QStringLiteral("ActId")),
                          {db::Value(txtActGrp->text()).toInt(), c.gNewId},
                          [&](const db::Recordset::Row& row, const std::vector<QString>&) {
                              accounts.push_back({row[0].toInt(), row[1].toString()});
                              return true;
                          });
        if (accounts.empty())
            ui::MsgBox(QStringLiteral("There are no accounts under this gruop."), ui::vbInformation,
                       QStringLiteral("Informative message"));
        step(QString(), 0, static_cast<int>(accounts.size()));
        const auto totals = balances::periodTotals(*c.gCnYear, c.gFinYrFrom, c.gFinYrTo, scope(intCostIdACT));
        const auto closing =
            balances::allBalances(*c.gCnYear, c.gFinYrTo, QStringLiteral("CL"), c.gNewId, c.gYearId, intCostIdACT);
        int read = 0;
        for (const Account& a : accounts) {
            ++read;
            // The label names each account as it is read; the bar moves to
            // the count read so far as each row is listed.
            picMsg->setText(a.name);
            const auto t = totals.find(a.id);
            const double dr = t == totals.end() ? 0 : FmtNum(t->second.dr, 2).toDouble();
            const double cr = t == totals.end() ? 0 : FmtNum(t->second.cr, 2).toDouble();
            const auto b = closing.find(a.id);
            const double bal = b == closing.end() ? 0 : b->second;
            if (dr == 0 && cr == 0 && bal == 0)
                continue;
            lines.push_back({{a.name, amount(dr), amount(cr), FmtDrCr(bal), QString::number(a.id), QString()}, {}, {}, {}});
            pg->setValue(std::min(read, pg->maximum()));
        }
        picMsg->setText(QStringLiteral("Completed ") + QString::number(read) + QStringLiteral(" A/c"));
    } catch (...) {
        showStepError(QStringLiteral("Accounts"), currentErrInfo());
    }
    fillScreenList(*lwAct, lines);
    showOnly(lwAct);
}

void frmActTally::DispYear()
{
    const ui::ProgressStep shown(pg);
    Context& c = ctx();
    lblGrp->setText(groupName());
    lblAct->setText(
        GetFldVal(c.gCnMst.get(), QStringLiteral("Select ActName from ActMst where ActId = ?"), {account()}).toString());
    lblMonth->clear();
    lblDay->clear();
    std::vector<ScreenLine> lines;
    auto* series = new QLineSeries;
    series->setName(QStringLiteral("Months"));
    QStringList months;
    double low = 0, high = 0;
    try {
        const std::vector<balances::PeriodRow> rows = balances::monthTotals(*c.gCnYear, account(), scope(intCostIdACT));
        int n = 0;
        for (const balances::PeriodRow& r : rows) {
            const QString name = QLocale::c().monthName(r.date.month());
            step(name, ++n, 12);
            lines.push_back({{name, amount(r.dr), amount(r.cr), FmtDrCr(r.balance), QString::number(r.date.month()),
                              QString::number(r.date.year())},
                             {},
                             {},
                             {}});
            series->append(n - 1, r.balance);
            months << name;
            low = std::min(low, r.balance);
            high = std::max(high, r.balance);
        }
    } catch (...) {
        showStepError(QStringLiteral("Months"), currentErrInfo());
    }
    fillScreenList(*lwYear, lines);

    auto* chart = new QChart;
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(months);
    auto* y = new QValueAxis;
    y->setRange(low, high == low ? low + 1 : high);
    y->setLabelFormat(QStringLiteral("%.2f"));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    chart->legend()->setVisible(true);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setMargins(QMargins(2, 2, 2, 2));
    QChart* old = chrt1->chart();
    chrt1->setChart(chart);
    delete old;
    showOnly(lwYear);
}

void frmActTally::DispMonth()
{
    const ui::ProgressStep shown(pg);
    Context& c = ctx();
    const int month = static_cast<int>(db::Value(txtMonth->text()).toInt());
    const int year = static_cast<int>(db::Value(txtYear->text()).toInt());
    lblMonth->setText(txtMonthName->text());
    lblDay->clear();
    std::vector<ScreenLine> lines;
    try {
        const QDate first(year, month, 1);
        const int days = GetMonthDays(month, year);
        step(QString(), 0, days);
        const std::vector<balances::PeriodRow> posted =
            balances::dayTotals(*c.gCnYear, account(), first, scope(intCostIdACT));
        auto next = posted.begin();
        // Every day of the month passes through the label and the bar; only
        // the days with postings get a row.
        for (int d = 1; d <= days; ++d) {
            const QDate date(year, month, d);
            step(dMy(date), d, days);
            while (next != posted.end() && next->date < date)
                ++next;
            if (next == posted.end() || next->date != date)
                continue;
            const balances::PeriodRow& r = *next;
            lines.push_back({{dMy(r.date), printing::textbill::plainNumber(FmtNum(r.dr, 2).toDouble()),
                              printing::textbill::plainNumber(FmtNum(r.cr, 2).toDouble()), FmtDrCr(r.balance),
                              dMy(r.date)},
                             {},
                             {},
                             {}});
        }
    } catch (...) {
        showStepError(QStringLiteral("Days"), currentErrInfo());
    }
    fillScreenList(*lwMonth, lines);
    showOnly(lwMonth);
}

void frmActTally::DispDay()
{
    std::optional<ui::ProgressStep> shown;
    Context& c = ctx();
    lblDay->setText(txtDay->text());
    const QDate day = QLocale::c().toDate(txtDay->text(), QStringLiteral("dd-MMM-yyyy"));
    std::vector<ScreenLine> lines;
    try {
        const QString stts = c.gSttsId.isEmpty() ? QStringLiteral("1") : c.gSttsId;
        const std::vector<balances::DayLine> rows =
            balances::dayLines(*c.gCnYear, *c.gCnMst, account(), day, stts, scope(intCostIdACT));
        // The bar tells a day with lines only; the label is left as it stands.
        if (!rows.empty()) {
            shown.emplace(pg);
            pg->setMaximum(static_cast<int>(rows.size()));
            pg->setValue(1);
        }
        for (const balances::DayLine& l : rows) {
            const QString amt = printing::textbill::plainNumber(l.amt);
            lines.push_back({{dMy(day), l.docPref + QStringLiteral(" ") + QString::number(l.docNo), GetDocType(l.docId),
                              l.otherName, l.debit ? amt : QStringLiteral("0"), l.debit ? QStringLiteral("0") : amt,
                              QString::number(l.file1Id), QString::number(l.file2Id)},
                             {},
                             {},
                             {}});
        }
    } catch (...) {
        showStepError(QStringLiteral("Vouchers"), currentErrInfo());
    }
    fillScreenList(*lwDay, lines);
    showOnly(lwDay);
}

// Going down: Enter or a click on a line of the list that shows.
void frmActTally::down(ui::ReportList* list)
{
    const int row = list->selectedRow();
    if (row < 0 || list->rowCount() == 0)
        return;
    if (list == lwAct) {
        txtAct_0->setText(QStringLiteral("ACT"));
        txtAct_1->setText(list->text(row, colActId));
        DispYear();
        lwYear->setFocus();
    } else if (list == lwYear) {
        txtMonthName->setText(list->text(row, 0));
        txtMonth->setText(list->text(row, colMonth));
        txtYear->setText(list->text(row, colYear));
        DispMonth();
        lwMonth->setFocus();
    } else if (list == lwMonth) {
        txtDay->setText(list->text(row, colDate));
        DispDay();
        lwDay->setFocus();
    } else if (list == lwDay) {
        app::CallForms(static_cast<long>(db::Value(list->text(row, colFile1)).toInt()), ctx().gCnYear.get(),
                       ctx().gCnMst.get());
    }
}

// Going up: Esc.
void frmActTally::up(ui::ReportList* list)
{
    if (list == lwAct) {
        close();
    } else if (list == lwYear) {
        // Entered at the account's year, the year is the top.
        if (txtAct_0->text() == QLatin1String("YER")) {
            close();
            return;
        }
        DispAct();
        lwAct->setFocus();
    } else if (list == lwMonth) {
        DispYear();
        lwYear->setFocus();
    } else if (list == lwDay) {
        DispMonth();
        lwMonth->setFocus();
    }
}

frmActTally* showDrillDown(const DrillDownRequest& r)
{
    // Made only for a user who may open it; filled before it shows.
    bool created = false;
    QPointer<frmActTally> w =
        qobject_cast<frmActTally*>(app::sharedWindowToFill(QStringLiteral("frmActTally"), &created));
    if (!w)
        return nullptr;
    w->intCostIdACT = r.costId;
    w->txtAct_1->setText(QString::number(r.actId));
    w->txtActGrp->setText(QString::number(r.groupId));
    w->txtAct_0->setText(r.level);
    w->DecideDisp();
    if (w && w->visibleList()) {
        app::openRegisteredWindow(QStringLiteral("frmActTally"));
        if (ui::ReportList* l = w ? w->visibleList() : nullptr)
            l->setFocus();
        return w;
    }
    // Nothing to show: a window made for this request is not kept hidden.
    if (w && created && !w->isVisible())
        delete w.data();
    return w;
}

namespace {
const app::RegisterWindow reg(QStringLiteral("frmActTally"), [](QWidget* p) { return new frmActTally(p); });
} // namespace

} // namespace vv::reports
