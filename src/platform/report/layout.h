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
#include <memory>
#include <optional>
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

// The paper of a report: its title, characters per line, lines per page and orientation.
struct PageFormat {
    QString title;
    int columns = 80;
    int lines = 60;
    bool landscape = false;
};

struct Document {
    QString title;
    int columns = 80;
    int lines = 60;
    bool landscape = false;
    std::vector<Page> pages;  // at least one

    PageFormat format() const { return {title, columns, lines, landscape}; }
};

// Where the destinations take a report's pages from, one at a time and in
// any order: a long report keeps only where each page starts, and lays a page
// out again when it is wanted.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual const PageFormat& format() const = 0;
    virtual int pageCount() const = 0;  // at least one
    // The page `index` (from 0, below pageCount()).
    virtual Page page(int index) = 0;
    // A page given back once it is written out: its room may serve a later one.
    virtual void recycle(Page&& page) { (void)page; }
};

// The pages of a document laid out whole.
class DocumentPages : public PageSource {
public:
    explicit DocumentPages(Document doc) : m_doc(std::move(doc)), m_format(m_doc.format()) {}
    const PageFormat& format() const override { return m_format; }
    int pageCount() const override { return static_cast<int>(m_doc.pages.size()); }
    Page page(int index) override { return m_doc.pages.at(static_cast<size_t>(index)); }
    const Document& document() const { return m_doc; }

private:
    Document m_doc;
    PageFormat m_format;
};

// Every page of a source, in order, as one document.
Document wholeDocument(PageSource& pages);

// Parameter values by name (lower case), already of their declared types.
using ParamValues = QHash<QString, db::Value>;

// The rows of a main report read one after another from any row on.
class RowCursor {
public:
    virtual ~RowCursor() = default;
    // The next row, or null after the last; it stays valid until the next call.
    virtual const db::Recordset::Row* next() = 0;
    // The next row's values put into `into` (as many as the table's
    // columns): at least those the cursor reads; false after the last.
    virtual bool nextInto(db::Recordset::Row& into);
};

// The main report's rows in group and sort order, kept where a page can be
// read again from its first row without holding every row in memory.
class RowTable {
public:
    virtual ~RowTable() = default;
    virtual const std::vector<QString>& columns() const = 0;
    // A cursor whose first row is row `first` (from 0). Given `only` (a flag
    // per column), it may leave the other columns Null.
    virtual std::unique_ptr<RowCursor> from(size_t first, const std::vector<bool>* only = nullptr) = 0;
    // How many rows it holds, when that is known without reading them.
    virtual std::optional<size_t> size() const { return std::nullopt; }
};

// Where the layout gets its rows: the query of a template (main report or
// sub-report) under the given parameter values, in group and sort order.
class RowSource {
public:
    virtual ~RowSource() = default;
    // `subreport` is empty for the main report.
    virtual db::Recordset rows(const ReportTemplate& t, const QString& subreport, const ParamValues& params) = 0;
    // The main report's rows as a table; by default the rows above, read whole.
    virtual std::unique_ptr<RowTable> table(const ReportTemplate& t, const ParamValues& params);
    // The template of a sub-report (written inside the main one or in a file of its own).
    virtual const ReportTemplate& subTemplate(const SubreportDef& def) = 0;
};

// The parameter values of a template: the given ones converted to the
// declared types, the defaults for the rest. Values the template does not
// declare are left out.
ParamValues resolveParams(const ReportTemplate& t, const ParamValues& given);

// Throws ReportError (BadTemplate) when the query lacks a column the bands
// print, and whatever the row source throws. Lays the whole run out at once,
// every page kept: for short reports; a long one goes page by page
// (layOutPages), which gives the same pages.
Document layOut(const ReportTemplate& t, const ParamValues& params, RowSource& source);

// The pages laid out page by page over the main report's row table: a
// counting pass keeps where each page starts (its row, the groups open and
// the totals carried into it), and a page is laid out again from there when
// it is wanted. The source is kept for the pages' life. Throws as layOut.
std::unique_ptr<PageSource> layOutPages(const ReportTemplate& t, const ParamValues& params,
                                        std::shared_ptr<RowSource> source);

} // namespace vv::report
