#pragma once
// Lays a template and its rows out into pages of character cells. Every
// destination draws the same pages (the text file writes the cells, the
// printer, PDF file and preview paint them), so a report breaks its pages
// alike wherever it goes.

#include "platform/db/recordset.h"
#include "platform/report/template.h"

#include <QChar>
#include <QHash>
#include <QString>
#include <vector>

namespace vv::report {

struct Cell {
    int col = 0;
    int width = 0;
    QString text;  // fits the width; aligned by the renderers
    Align align = Align::Left;
    bool bold = false;
    QChar fill;  // not null: a rule of this character across the width
};

struct Line {
    std::vector<Cell> cells;
};

struct Page {
    std::vector<Line> lines;  // one per printed line, from the top; blank lines have no cells
};

struct Document {
    QString title;
    int columns = 80;
    int lines = 60;
    bool landscape = false;
    std::vector<Page> pages;  // at least one
};

// Parameter values by name (lower case), already of their declared types.
using ParamValues = QHash<QString, db::Value>;

// Where the layout gets its rows: the query of a template (main report or
// sub-report) under the given parameter values, in group and sort order.
class RowSource {
public:
    virtual ~RowSource() = default;
    // `subreport` is empty for the main report.
    virtual db::Recordset rows(const ReportTemplate& t, const QString& subreport, const ParamValues& params) = 0;
    // The template of a sub-report (written inside the main one or in a file of its own).
    virtual const ReportTemplate& subTemplate(const SubreportDef& def) = 0;
};

// The parameter values of a template: the given ones converted to the
// declared types, the defaults for the rest. Values the template does not
// declare are left out.
ParamValues resolveParams(const ReportTemplate& t, const ParamValues& given);

// Throws ReportError (BadTemplate) when the query lacks a column the bands
// print, and whatever the row source throws.
Document layOut(const ReportTemplate& t, const ParamValues& params, RowSource& source);

} // namespace vv::report
