/*
 * Gives the product-tree stock reports their common parts: laying out the criteria, wording the
 * source and godown line, narrowing the printed rows to a source and sending the template. The
 * constructor only creates the controls; a derived window must then call placeTree() to place and
 * fill them. The other methods read the current choices from the tree, and selectRun() prepares
 * the template that sendTemplate() later prints.
 */
#include "reports/stock/stocktreewindow.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/checktree.h"
#include "platform/ui/messages.h"
#include "reports/common/masterchoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vv::reports {

StockTreeWindow::StockTreeWindow(CriteriaLayout layout, ProductTreeSpec spec, QWidget* parent)
    : ReportCriteriaWindow(std::move(layout), parent)
{
    // The location is always that of the context; a value the caller put in the spec is
    // overwritten.
    spec.locationId = ctx().gLocId;
    tree = new ProductTreeCriteria(this, std::move(spec));
}

void StockTreeWindow::placeTree(const std::vector<QWidget*>& ownRows, const std::vector<QWidget*>& ownTabs)
{
    QGridLayout* g = criteria();
    // Tab stops are collected as the controls are placed, so the keyboard order follows the
    // layout. Controls that this window's tree does not have are null and skipped.
    std::vector<QWidget*> tabs;
    if (tree->godowns) {
        g->addWidget(tree->godowns->frame, g->rowCount(), 0, 1, 2);
        tabs.insert(tabs.end(), {tree->godowns->OptAll, tree->godowns->OptSelected, tree->godowns->CmbSelected});
    }
    if (tree->CboUnit) {
        addCriterion(QStringLiteral("Unit :"), tree->CboUnit);
        tabs.push_back(tree->CboUnit);
    }
    if (tree->cmbSource) {
        addCriterion(QStringLiteral("Product Source :"), tree->cmbSource);
        tabs.push_back(tree->cmbSource);
    }
    if (tree->fraStk) {
        g->addWidget(tree->fraStk, g->rowCount(), 0, 1, 2);
        tabs.insert(tabs.end(), tree->optStk.begin(), tree->optStk.end());
        // TxtQty is taken to exist whenever CboComp does; only the latter is tested.
        if (tree->CboComp)
            tabs.insert(tabs.end(), {tree->CboComp, tree->TxtQty});
    }
    for (QWidget* w : ownRows)
        g->addWidget(w, g->rowCount(), 0, 1, 2);
    tabs.insert(tabs.end(), ownTabs.begin(), ownTabs.end());
    // Must come after the left-hand rows, since it measures them. With 8 rows, the tree spans rows
    // 0 to 6 and "Select All" takes row 7, level with the last criterion.
    g->addWidget(tree->TvwPrd, 0, 2, g->rowCount() - 1, 1);
    g->addWidget(tree->chSel, g->rowCount() - 1, 2);
    g->setColumnStretch(2, 1);
    tree->TvwPrd->setMinimumWidth(260);
    tree->TvwPrd->setHeaderHidden(true);
    tabs.insert(tabs.end(), {static_cast<QWidget*>(tree->TvwPrd), tree->chSel});
    orderCriteriaTabs(tabs);
    const Context& c = ctx();
    if (c.gCnMst)
        tree->fill(*c.gCnMst, c.gNewId);
    // Sizing comes last, once the controls are placed and the tree is filled.
    compactFrames();
    fitToControls();
}

QString StockTreeWindow::sourceLine(const QString& prefix) const
{
    const TreeCriteria t = tree->criteria();
    // Some windows have no source box, so the combo is tested before its text is read; they print
    // "All".
    QString s = prefix + (t.sourceId > 0 && tree->cmbSource ? tree->cmbSource->currentText() : QStringLiteral("All"));
    if (t.godownId > 0)
        s += QStringLiteral("  For Godown : ") + tree->godownName();
    else
        s += QStringLiteral("  For All Godowns");
    return s;
}

void StockTreeWindow::selectRun(TemplateRun& t, const QString& table, const QString& runColumn) const
{
    t.runColumn = table + QLatin1Char('.') + runColumn;
    t.runId = runId();
    // The run keeps the rows of every source, and the choice narrows them only at printing. With
    // no source chosen, no condition is set.
    const long source = tree->criteria().sourceId;
    if (source <= 0)
        return;
    // A product printed once, however many sources it has.
    const QString exists = QStringLiteral("EXISTS (SELECT 1 FROM masters.PrdSource s WHERE s.PrdId = %1.PrdId "
                                          "AND s.ActId = ?)")
                               .arg(table);
    // Captured by value, because the filter may be applied after this method has returned.
    t.conditions = [exists, source](report::ReportFilter& f) { f.where(exists, {static_cast<qint64>(source)}); };
}

bool StockTreeWindow::checkStartNotAfterEnd(const QDate& start, const QDate& end) const
{
    // Equal dates pass, so a single day can be reported.
    if (start <= end)
        return true;
    ui::MsgBox(QStringLiteral("Start Date can not be greater than End Date"), ui::vbInformation,
               QStringLiteral("Validation Message"));
    return false;
}

std::vector<long> StockTreeWindow::subGroups() const
{
    const std::vector<int> ids = tree->checkedSubGroups();
    return {ids.begin(), ids.end()};
}

// False means only that the typed file name was refused. A failure to prepare has already been
// told to the clerk and still gives true.
bool StockTreeWindow::sendTemplate(const TemplateRun& t, const QString& file, bool text,
                                   const std::function<void(const report::ReportError&)>& tell)
{
    const Destination::Output o = destination()->output();
    QString path = file;
    if (o == Destination::Output::File && path.isEmpty()) {
        const std::optional<QString> typed = destination()->filePath(ctx().gAppPath);
        if (!typed)
            return false;
        path = *typed;
    }
    // Printer turns into the preview when m_printerPreviews is set; Screen is a preview in either
    // case.
    const report::Destination dest = o == Destination::Output::Printer
                                         ? (m_printerPreviews ? report::Destination::Preview : report::Destination::Printer)
                                     : o == Destination::Output::File  ? report::Destination::File
                                                                       : report::Destination::Preview;
    try {
        fillTemplateJob(Cr, t, dest, path);
        if (text)
            Cr.setFileFormat(report::FileFormat::Text);
    } catch (...) {
        showStepError(QStringLiteral("Printing"), currentErrInfo(), QStringLiteral("Information message"));
        // Returns before the run, so a partly filled job is not sent.
        return true;
    }
    if (tell)
        report::runReport(Cr, tell);
    else
        report::runReport(Cr);
    return true;
}

} // namespace vv::reports
