#pragma once
// The stock report windows on the product tree: the stock movement report,
// the bank stock statement and the stock position. The frame's dates and
// destinations on the left, under them the godown choice, the unit, the
// product source, the closing-stock filter and the window's own rows; the
// tree TvwPrd with "Select All" on the right.
//
// What they share besides: the source-and-godown line of their templates
// ("Source of the Product/Supplier : All  For All Godowns"), the source
// choosing the printed rows (the rows of a run are every product of the
// ticked sub groups; a product prints when the source supplies it), and the
// start-after-end refusal.

#include "reports/common/criteriawindow.h"
#include "reports/common/producttree.h"
#include "reports/common/templaterun.h"
#include "platform/report/reporterror.h"

#include <functional>

namespace vv::reports {

class StockTreeWindow : public ReportCriteriaWindow {
    Q_OBJECT
public:
    ProductTreeCriteria* tree = nullptr;

    // "<prefix><source name or All>" and "  For Godown : <name>" or
    // "  For All Godowns".
    QString sourceLine(const QString& prefix) const;

protected:
    StockTreeWindow(CriteriaLayout layout, ProductTreeSpec spec, QWidget* parent);
    // Places the criteria and the tree; `ownRows` go under the filter. Then
    // the tab order: the frame's dates, the criteria, `ownTabs`, the tree.
    void placeTree(const std::vector<QWidget*>& ownRows, const std::vector<QWidget*>& ownTabs);
    // The run of `table` ("StkMnt") by its run column, and the source's
    // products alone when a source is chosen.
    void selectRun(TemplateRun& t, const QString& table, const QString& runColumn) const;
    // "Start Date can not be greater than End Date" under "Validation
    // Message" when the start lies after the end; false then.
    bool checkStartNotAfterEnd(const QDate& start, const QDate& end) const;
    // The ticked sub groups as the builds take them.
    std::vector<long> subGroups() const;
    // Runs the template to the chosen destination (File: `file`, plain text
    // when `text`); a failure to prepare shows "(Printing) ". An empty `file`
    // takes the name in the file box, checked here at the launch, after the
    // run's rows are written: a refused name leaves them, runs nothing and
    // gives false.
    // `tell`, when given, reports a failure of the run in the window's own words.
    bool sendTemplate(const TemplateRun& t, const QString& file, bool text,
                      const std::function<void(const report::ReportError&)>& tell = {});
    // The second destination is the preview ("&Print Preview"), not the printer.
    bool m_printerPreviews = false;
};

} // namespace vv::reports
