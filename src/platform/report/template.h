#pragma once
// A report template: a JSON document of our own format (described in the
// README, "Report templates") read into the model below. Reading checks the
// whole document, so a mistake in a template shows when it is loaded, not
// halfway through a report.

#include "platform/db/value.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace vv::report {

enum class Align { Left, Right, Center };

enum class ParamType { Text, Number, Date };

struct ParamDef {
    QString name;
    ParamType type = ParamType::Text;
    db::Value defaultValue;  // already of the parameter's type
};

// One thing printed on a band line.
struct Item {
    enum class Kind { Text, Field, Param, Sum, Count, Page, Pages, RecordNumber, Fill };
    Kind kind = Kind::Text;
    // The text (where {Name} stands for a parameter's value, and {page} and
    // {pages} for the page numbers in the page bands), column or parameter
    // name; the fill character for Fill.
    QString source;
    int col = -1;    // -1: right after the previous item
    int width = -1;  // -1: the text's own length (Text), else up to the end of the line
    Align align = Align::Left;
    bool bold = false;
    QString format;  // number pattern ("0.00", "#,##0.00") or date pattern ("dd/MM/yyyy")
};

// A band line: items, or the place where a sub-report prints.
struct BandLine {
    std::vector<Item> items;
    QString subreport;
};
using Band = std::vector<BandLine>;

struct GroupDef {
    QString field;
    Band head;
    Band foot;
};

struct SortKey {
    QString field;
    bool descending = false;
};

struct ReportTemplate;

struct SubreportDef {
    QString name;
    QString templateFile;                        // another template in the same folder, or
    std::shared_ptr<const ReportTemplate> body;  // one written inside this template
    // Sub-report parameter ← field of the main report's current row.
    std::vector<std::pair<QString, QString>> link;
};

struct ReportTemplate {
    QString name;  // the template's file name (a sub-report written inside: its main template's)
    QString title;
    int columns = 80;  // characters per line
    int lines = 60;    // lines per page
    bool landscape = false;
    QStringList files;  // aliases of the data files the query reads
    std::vector<ParamDef> params;
    QString query;  // one reading statement (SELECT, WITH … SELECT, VALUES) with :Name parameters and an optional {filter}
    std::vector<SortKey> sort;
    std::vector<GroupDef> groups;
    Band reportHead, pageHead, detail, pageFoot, reportFoot;
    std::vector<SubreportDef> subreports;

    const ParamDef* param(const QString& name) const;
    const SubreportDef* subreportDef(const QString& name) const;
    bool takesFilter() const { return filterPlace; }
    bool filterPlace = false;  // the query has a {filter} outside quotes
};

// Reads a template document; throws ReportError (BadTemplate) naming `name`
// and the place of the fault.
ReportTemplate parseTemplate(const QByteArray& document, const QString& name);

// Converts a value to a parameter type; throws ReportError (BadSettings) when
// it does not convert. A blank text gives Null for numbers and dates.
db::Value convertParam(const db::Value& value, ParamType type, const QString& name);

// The {Name} places of a text item, in order.
QStringList textPlaceholders(const QString& text);

// True for a plain SQL identifier (letters, digits, underscore; not first a digit).
bool isIdentifier(const QString& s);

} // namespace vv::report
