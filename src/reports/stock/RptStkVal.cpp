#include "reports/stock/RptStkVal.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/messages.h"
#include "services/reports/stockvaluation.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLocale>
#include <QProgressBar>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

const QString kDate = QStringLiteral("DTPDate");

CriteriaLayout valuationLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptStkVal");
    l.caption = QStringLiteral("Stock Valuation Report");
    l.leftTwips = 1500;
    l.topTwips = 1000;
    l.widthTwips = 8370;
    l.heightTwips = 5115;
    l.dates = {{kDate, QStringLiteral("Stock Value As On Date :"), QStringLiteral("dd/MM/yyyy"),
                DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kTempTbl1;
    l.runProperty = QStringLiteral("lngTempTbl1Id");
    return l;
}

MasterChoice* choice(QWidget* w, const QString& caption, const QString& listSql, const QString& lookupSql,
                     const QString& notFound, const QString& prefix, const QString& combo)
{
    MasterChoiceSpec s;
    s.frameCaption = caption;
    s.listSql = listSql;
    s.lookupSql = lookupSql;
    s.allClears = false;
    s.idFrom = MasterChoiceSpec::IdFrom::Tag;
    s.notFound = notFound;
    auto* m = new MasterChoice(w, s);
    m->frame->setObjectName(QStringLiteral("fra") + prefix);
    m->OptAll->setObjectName(QStringLiteral("Opt%1_0").arg(prefix));
    m->OptSelected->setObjectName(QStringLiteral("Opt%1_1").arg(prefix));
    m->CmbSelected->setObjectName(combo);
    return m;
}

} // namespace

RptStkVal::RptStkVal(QWidget* parent) : ReportCriteriaWindow(valuationLayout(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    cmdClose->setText(QStringLiteral("C&lose"));
    const Context& c = ctx();
    groups = choice(this, QStringLiteral("Product Group"),
                    QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = ? ORDER BY PrdGrpName"),
                    QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? AND upper(trim(PrdGrpName)) = ?"),
                    QStringLiteral("Product Group Name not found."), QStringLiteral("Prd"), QStringLiteral("cmbPrdGrp"));
    // The location is a number of the working context, not outside text.
    godowns = choice(this, QStringLiteral("Godown"),
                     QStringLiteral("SELECT GdnId, coalesce(GdnName, '') FROM GdnMst WHERE NewId = ? AND LocId = %1 "
                                    "ORDER BY GdnName")
                         .arg(c.gLocId),
                     QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND upper(trim(GdnName)) = ?"),
                     QStringLiteral("Godown name not found in the master."), QStringLiteral("Gdn"),
                     QStringLiteral("CboGdn"));
    if (c.gCnMst) {
        groups->fill(*c.gCnMst, c.gNewId);
        godowns->fill(*c.gCnMst, c.gNewId);
    }
    CboUnit = new QComboBox(this);
    CboUnit->setObjectName(QStringLiteral("CboUnit"));
    CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
    CboUnit->setCurrentIndex(0);

    auto* byValue = new QGroupBox(QStringLiteral("Calculate Value By"), this);
    byValue->setObjectName(QStringLiteral("fraVal"));
    auto* v = new QVBoxLayout(byValue);
    const char* captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                              "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    for (int i = 0; i < 5; ++i) {
        OptVal[static_cast<size_t>(i)] = new QRadioButton(QString::fromLatin1(captions[i]), byValue);
        OptVal[static_cast<size_t>(i)]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        v->addWidget(OptVal[static_cast<size_t>(i)]);
    }
    OptVal[0]->setChecked(true);

    QGridLayout* g = criteria();
    const int row = g->rowCount();
    g->addWidget(groups->frame, row, 0);
    g->addWidget(godowns->frame, row, 1);
    addCriterion(QStringLiteral("Unit :"), CboUnit);
    g->addWidget(byValue, g->rowCount(), 0, 1, 2);
    orderCriteriaTabs({groups->OptAll, groups->OptSelected, groups->CmbSelected, godowns->OptAll,
                       godowns->OptSelected, godowns->CmbSelected, CboUnit, OptVal[0], OptVal[1], OptVal[2],
                       OptVal[3], OptVal[4]});
    // The frames need their height: the window grows to show them whole.
    resize(size().expandedTo(sizeHint()));
}

int RptStkVal::method() const
{
    for (size_t i = 0; i < OptVal.size(); ++i)
        if (OptVal[i]->isChecked())
            return static_cast<int>(i);
    return 0;
}

TemplateRun RptStkVal::templateRun() const
{
    const QDate asOn = date(kDate)->value();
    QString heading = QStringLiteral("Stock Valuation Report As On Date ") +
                      QLocale::c().toString(asOn, QStringLiteral("dd/MM/yyyy"));
    heading += godowns->id() > 0 ? QStringLiteral("  For Godown : ") + godowns->CmbSelected->currentText()
                                 : QStringLiteral("  For All Godowns");
    TemplateRun t;
    t.templateName = QStringLiteral("RptStkVal.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2}, {QStringLiteral("RptHdng"), heading}};
    t.runColumn = QStringLiteral("TempTbl1.TempTbl1Id");
    t.runId = runId();
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

bool RptStkVal::validate()
{
    const Context& c = ctx();
    pg->setVisible(true);
    const auto day = [](const QDate& d) { return QLocale::c().toString(d, QStringLiteral("yyyyMMdd")); };
    ui::DatePicker* asOn = date(kDate);
    const QString on = day(asOn->value());
    if (on < day(c.gFinYrFrom) || on > day(c.gFinYrTo)) {
        ui::MsgBox(QStringLiteral("Out of financial year."), ui::vbInformation, QStringLiteral("Validation Message"));
        pg->setVisible(false);
        asOn->setFocus();
        return false;
    }
    if (on > day(QDate::currentDate())) {
        ui::MsgBox(QStringLiteral("As on Date is greater than currrent date"));
        pg->setVisible(false);
        return false;
    }
    if (godowns->selected() && godowns->id() == 0) {
        ui::MsgBox(QStringLiteral("Please select Godown"), ui::vbInformation, QStringLiteral("Message.."));
        pg->setVisible(false);
        godowns->CmbSelected->setFocus();
        return false;
    }
    m_file.clear();
    if (destination()->output() == Destination::Output::File) {
        const std::optional<QString> path = destination()->filePath(c.gAppPath);
        if (!path)
            return false;
        m_file = *path;
    }
    return true;
}

void RptStkVal::run()
{
    Context& c = ctx();
    StockValuationRequest r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.yearFrom = c.gFinYrFrom;
    r.date = date(kDate)->value();
    // "Selected" without a group found values every product, as "All".
    r.groupId = groups->selected() ? static_cast<long>(groups->id()) : 0;
    r.godownId = static_cast<int>(godowns->id());
    r.locationId = c.gLocId;
    r.unitChoice = CboUnit->currentIndex();
    r.method = method();
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return buildStockValuation(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(),
                                       r, previous, progress);
        },
                  QStringLiteral("PopTempTbl")))
        return;
    const Destination::Output o = destination()->output();
    runTemplate(Cr, templateRun(),
                o == Destination::Output::Printer ? report::Destination::Printer
                : o == Destination::Output::File  ? report::Destination::File
                                                  : report::Destination::Preview,
                m_file);
    pg->setVisible(false);
    pg->setMaximum(1);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("RptStkVal"), [](QWidget* p) { return new RptStkVal(p); });
} // namespace

} // namespace vv::reports
