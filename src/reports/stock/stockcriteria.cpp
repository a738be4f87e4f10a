/*
 * Builds the product group, godown and unit controls shared by several stock windows, and holds
 * their common checks and the hand-over of the finished run to the report engine. The constructor
 * creates and fills the controls but does not lay them out, so a derived window calls
 * placeChoices() and works choiceTabs() into its own tab order. checkFile() leaves the accepted
 * path in m_file, where launch() picks it up.
 */
#include "reports/stock/stockcriteria.h"

#include "common/context.h"
#include "platform/report/reportjob.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace vv::reports {

namespace {

MasterChoice* choice(QWidget* w, const QString& caption, const QString& listSql, const QString& lookupSql,
                     const QString& notFound, const QString& prefix, const QString& combo,
                     const QString& failedLookUp, const QString& notFoundTitle = QStringLiteral("Validation Message"))
{
    MasterChoiceSpec s;
    s.frameCaption = caption;
    s.listSql = listSql;
    s.lookupSql = lookupSql;
    s.allClears = false;
    s.allZeroesTag = true;
    s.idFrom = MasterChoiceSpec::IdFrom::Tag;
    s.notFound = notFound;
    s.notFoundTitle = notFoundTitle;
    s.failedLookUpLabel = failedLookUp;
    auto* m = new MasterChoice(w, s);
    // With the prefix "Gdn" the frame becomes fraGdn and the options OptGdn_0 and OptGdn_1. The
    // combo's name is passed whole, since cmbPrdGrp and CboGdn do not follow from their prefixes.
    m->frame->setObjectName(QStringLiteral("fra") + prefix);
    m->OptAll->setObjectName(QStringLiteral("Opt%1_0").arg(prefix));
    m->OptSelected->setObjectName(QStringLiteral("Opt%1_1").arg(prefix));
    m->CmbSelected->setObjectName(combo);
    return m;
}

} // namespace

StockCriteriaWindow::StockCriteriaWindow(CriteriaLayout layout, QWidget* parent, const QString& fillStep)
    : ReportCriteriaWindow(std::move(layout), parent)
{
    const Context& c = ctx();
    // Both look-ups take the company id first and the name second, and compare the stored name
    // trimmed and in upper case: " Main Store " matches "MAIN STORE".
    groups = choice(this, QStringLiteral("Product Group"),
                    QStringLiteral("SELECT PrdGrpId, PrdGrpName FROM PrdGrpMst WHERE NewId = ? ORDER BY PrdGrpName"),
                    QStringLiteral("SELECT PrdGrpId FROM PrdGrpMst WHERE NewId = ? AND upper(trim(PrdGrpName)) = ?"),
                    QStringLiteral("Product Group Name not found."), QStringLiteral("Prd"), QStringLiteral("cmbPrdGrp"),
                    QStringLiteral("(PrdGrp Validating)"), QStringLiteral("validation Message"));
    // The location is a number of the working context, not outside text.
    godowns = choice(this, QStringLiteral("Godown"),
                     QStringLiteral("SELECT GdnId, coalesce(GdnName, '') FROM GdnMst WHERE NewId = ? AND LocId = %1 "
                                    "ORDER BY GdnName")
                         .arg(c.gLocId),
                     QStringLiteral("SELECT GdnId FROM GdnMst WHERE NewId = ? AND upper(trim(GdnName)) = ?"),
                     QStringLiteral("Godown name not found in the master."), QStringLiteral("Gdn"),
                     QStringLiteral("CboGdn"), QStringLiteral("(Gdn Validating)"));
    // A list that cannot be read is told, and the window goes on with the next.
    if (c.gCnMst) {
        groups->fill(*c.gCnMst, c.gNewId, fillStep);
        godowns->fill(*c.gCnMst, c.gNewId, fillStep);
    }
    CboUnit = new QComboBox(this);
    CboUnit->setObjectName(QStringLiteral("CboUnit"));
    CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
    loadStep([this] { CboUnit->setCurrentIndex(0); });
    ui::setDropDownOnFocus(CboUnit);
}

void StockCriteriaWindow::placeChoices()
{
    QGridLayout* g = criteria();
    // The row is read once so that both frames share it. With three rows in use both go to row 3;
    // asking again after the first frame would give 4.
    const int row = g->rowCount();
    g->addWidget(groups->frame, row, 0);
    g->addWidget(godowns->frame, row, 1);
    addCriterion(QStringLiteral("Unit :"), CboUnit);
}

std::vector<QWidget*> StockCriteriaWindow::choiceTabs() const
{
    return {groups->OptAll,  groups->OptSelected,  groups->CmbSelected, godowns->OptAll,
            godowns->OptSelected, godowns->CmbSelected, CboUnit};
}

bool StockCriteriaWindow::checkGodown()
{
    // "All" passes at once; under "Selected" an id of 0 means that no godown has been chosen.
    if (!godowns->selected() || godowns->id() != 0)
        return true;
    ui::MsgBox(QStringLiteral("Please select Godown"), ui::vbInformation, QStringLiteral("Message.."));
    godowns->CmbSelected->setFocus();
    return false;
}

bool StockCriteriaWindow::checkFile()
{
    // Cleared first, so that a path from an earlier run does not outlive a change to the printer
    // or a refused name.
    m_file.clear();
    if (destination()->output() != Destination::Output::File)
        return true;
    const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
    if (!path)
        return false;
    m_file = *path;
    return true;
}

bool StockCriteriaWindow::launch(const TemplateRun& run, const QString& firstSort)
{
    // With fileAtLaunch off, m_file is used as the last checkFile() left it, so the window must
    // have called that before.
    if (fileAtLaunch && !checkFile())
        return false;
    const Destination::Output o = destination()->output();
    fillTemplateJob(Cr, run,
                    o == Destination::Output::Printer ? report::Destination::Printer
                    : o == Destination::Output::File  ? report::Destination::File
                                                      : report::Destination::Preview,
                    m_file);
    Cr.setFirstSortField(firstSort);
    // The outcome of the run is not passed back: false from here means a refused file name, and
    // true that the job was handed over.
    if (launchStep.isEmpty())
        report::runReport(Cr);
    else
        report::runReport(Cr, tellAsStep(launchStep));
    return true;
}

} // namespace vv::reports
