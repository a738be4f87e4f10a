/*
 * Turns the JSON text of a report template into a ReportTemplate, or throws a ReportError that
 * tells the place in the document. parseTemplate() reads the JSON and hands the root object to
 * Parser, whose parse() comes back to itself through parseSubreport() for a report written inline.
 * The template is filled in a fixed order, because later steps look names up in what earlier ones
 * stored: files and parameters come before the query, and sub-reports before the bands. The first
 * fault ends the reading, so a caller gets a fully checked structure or none. Column names are
 * checked for their form only, since no data file is opened here.
 */
#include "platform/report/template.h"

#include "platform/report/query.h"
#include "platform/report/reporterror.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace vv::report {

// Gives the first parameter whose name matches without regard to letter case, or null. The pointer
// leads into this template's own list, so it must not be kept after the list changes or the
// template goes. The parser also calls this on a half-filled template, where it finds only the
// parameters read so far.
const ParamDef* ReportTemplate::param(const QString& name) const
{
    for (const ParamDef& p : params)
        if (p.name.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

// Works as param() does, with the same limits on the pointer. A null result is how the parser
// tells a new sub-report name from a repeated one, and a band line that names no sub-report.
const SubreportDef* ReportTemplate::subreportDef(const QString& name) const
{
    for (const SubreportDef& s : subreports)
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// The first character must be a letter or an underscore, the others may also be digits: "SP_1"
// passes, "1SP", "SP.Id" and the empty text do not. Letters of other scripts pass too, since QChar
// decides what a letter is.
bool isIdentifier(const QString& s)
{
    if (s.isEmpty() || !(s[0].isLetter() || s[0] == u'_'))
        return false;
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

// Brings a value to the declared type of its parameter. Null becomes an empty text for Text and
// stays null for Number and Date; a blank text also gives null for these two. Text that cannot be
// converted throws BadSettings, which the parser turns into a template error when the value is a
// default.
db::Value convertParam(const db::Value& value, ParamType type, const QString& name)
{
    // Only builds the error; the caller throws it. The three texts go into one arg() call, so a
    // "%2" inside the user's value is printed as it stands and not replaced.
    auto bad = [&](const QString& what) {
        return ReportError(ReportError::BadSettings,
                           QStringLiteral("The value '%1' of parameter %2 is not %3.")
                               .arg(value.toString(), name, what));
    };
    switch (type) {
    case ParamType::Text:
        return value.isNull() ? db::Value(QString()) : db::Value(value.toString());
    case ParamType::Number: {
        // A value that is a number already is passed on untouched, without a detour through text.
        if (value.isNumber() || value.isNull())
            return value;
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return {};
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            throw bad(QStringLiteral("a number"));
        return d;
    }
    case ParamType::Date: {
        if (value.isNull())
            return {};
        const QString t = value.toString().trimmed();
        if (t.isEmpty())
            return {};
        const QDate d = value.toDate();
        if (!d.isValid())
            throw bad(QStringLiteral("a date"));
        return d;
    }
    }
    return value;
}

// Lists the names written in braces, in the order of the text and with repeats: "{CompName}, page
// {page}" gives CompName and page. Braces around anything but a plain name, such as "{a b}" or
// "{}", do not match and count as ordinary text.
QStringList textPlaceholders(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    QStringList names;
    for (auto it = re.globalMatch(text); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

namespace {

// Holds only the template's name for its messages; what has been read travels in the
// ReportTemplate passed between the methods. The "where" argument is the path to the current
// element, and is empty at the root.
class Parser {
public:
    explicit Parser(QString name) : m_name(std::move(name)) {}

    // Every template fault found by this class leaves through here as BadTemplate. The callers
    // rely on it never returning: they go on after a failed check without a return of their own,
    // so the code below a check may take it as passed.
    [[noreturn]] void fail(const QString& where, const QString& what) const
    {
        throw ReportError(ReportError::BadTemplate,
                          QStringLiteral("The report template %1 is not valid: %2%3")
                              .arg(m_name, where.isEmpty() ? QString() : where + QStringLiteral(": "), what));
    }

    // Refuses keys that are not listed, so a misspelt key such as "colour" is reported and not
    // silently ignored. A new template key must be added to the list at the matching call before
    // it can be used.
    void onlyKeys(const QJsonObject& o, const QStringList& keys, const QString& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!keys.contains(it.key()))
                fail(where, QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }

    // An absent key gives an empty text unless it is required. "Required" asks only that the key
    // is there: "" still passes, so callers that need content test for it themselves. A JSON null
    // is not an absent key and is refused as no text.
    QString text(const QJsonObject& o, const QString& key, const QString& where, bool required = false) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) {
            if (required)
                fail(where, QStringLiteral("\"%1\" is missing").arg(key));
            return {};
        }
        if (!v.isString())
            fail(where, QStringLiteral("\"%1\" must be a text").arg(key));
        return v.toString();
    }

    // The default is returned before the range is looked at, so it may lie outside lo to hi;
    // parseItem() uses -1 this way to mark a value that was not given.
    int number(const QJsonObject& o, const QString& key, int def, int lo, int hi, const QString& where) const
    {
        const QJsonValue v = o.value(key);
        if (v.isUndefined())
            return def;
        // toInt() gives 0 for a number that is not whole or does not fit an int, so comparing it
        // with the double catches both: 80.5 is compared with 0 and refused. JSON has only one
        // number type, hence isDouble() for whole numbers too.
        if (!v.isDouble() || v.toDouble() != static_cast<double>(v.toInt()) || v.toInt() < lo || v.toInt() > hi)
            fail(where, QStringLiteral("\"%1\" must be a whole number from %2 to %3").arg(key).arg(lo).arg(hi));
        return v.toInt();
    }

    QString identifier(const QJsonObject& o, const QString& key, const QString& where) const
    {
        const QString s = text(o, key, where, true);
        if (!isIdentifier(s))
            fail(where, QStringLiteral("\"%1\" is not a plain name").arg(s));
        return s;
    }

    // Reads one report, the outermost or one written inline in a sub-report. parentFiles are the
    // aliases it takes over when it has no "files" of its own; depth is 0 for the outermost report
    // and grows by one with each inline level.
    ReportTemplate parse(const QJsonObject& o, const QString& where, const QStringList& parentFiles, int depth)
    {
        // Levels 0 to 3 are allowed, so an inline report may sit three deep below the outermost
        // one; the limit also bounds the recursion.
        if (depth > 3)
            fail(where, QStringLiteral("sub-reports nest too deep"));
        onlyKeys(o, {"format", "title", "page", "files", "parameters", "query", "sort", "groups", "reportHead",
                     "pageHead", "detail", "pageFoot", "reportFoot", "subreports"},
                 where);
        ReportTemplate t;
        t.name = m_name;
        // Only the outermost report must state the format; an inline report belongs to a document
        // whose format was checked already.
        if (depth == 0 && text(o, "format", where, true) != QLatin1String("vevare-report/1"))
            fail(where, QStringLiteral("\"format\" must be \"vevare-report/1\""));
        t.title = text(o, "title", where);

        if (o.contains("page")) {
            const QString w = join(where, "page");
            if (!o.value("page").isObject())
                fail(w, QStringLiteral("must be an object"));
            const QJsonObject p = o.value("page").toObject();
            onlyKeys(p, {"columns", "lines", "orientation"}, w);
            // These defaults apply to a "page" object that leaves a key out. Without a "page"
            // object the values that ReportTemplate starts with stay.
            t.columns = number(p, "columns", 80, 20, 400, w);
            t.lines = number(p, "lines", 60, 10, 400, w);
            const QString orient = text(p, "orientation", w);
            if (!orient.isEmpty() && orient != QLatin1String("portrait") && orient != QLatin1String("landscape"))
                fail(w, QStringLiteral("\"orientation\" must be \"portrait\" or \"landscape\""));
            t.landscape = orient == QLatin1String("landscape");
        }

        if (o.contains("files")) {
            const QJsonArray files = array(o, "files", where);
            for (const QJsonValue& f : files) {
                const QString alias = f.toString();
                if (!f.isString() || !isIdentifier(alias))
                    fail(join(where, "files"), QStringLiteral("each file is a plain alias"));
                // Both names already mean databases of the SQLite session itself, so an attached
                // data file cannot go by them.
                if (alias.compare("main", Qt::CaseInsensitive) == 0 || alias.compare("temp", Qt::CaseInsensitive) == 0)
                    fail(join(where, "files"), QStringLiteral("\"%1\" cannot be an alias").arg(alias));
                if (t.files.contains(alias, Qt::CaseInsensitive))
                    fail(join(where, "files"), QStringLiteral("\"%1\" is given twice").arg(alias));
                t.files << alias;
            }
        } else {
            // A list of its own replaces the parent's and adds nothing to it. The outermost report
            // gets an empty parent list, so there a missing "files" fails just below, as an empty
            // list does at any level.
            t.files = parentFiles;
        }
        if (t.files.isEmpty())
            fail(where, QStringLiteral("\"files\" names no data file"));

        const QJsonArray params = o.contains("parameters") ? array(o, "parameters", where) : QJsonArray();
        // Parameters are added one at a time, so that parseParam() finds the earlier ones in t and
        // can refuse a name given twice.
        for (int i = 0; i < params.size(); ++i)
            t.params.push_back(parseParam(params[i], join(where, "parameters", i), t));

        t.query = text(o, "query", where, true).trimmed();
        if (t.query.isEmpty())
            fail(where, QStringLiteral("\"query\" is empty"));
        // A report only reads: one SELECT (also after WITH) or VALUES, nothing after it.
        const StatementText statement = readStatement(t.query);
        if (statement.firstWord == QLatin1String("PRAGMA"))
            fail(join(where, "query"), QStringLiteral("a report query cannot change settings (PRAGMA)"));
        if (statement.firstWord != QLatin1String("SELECT") && statement.firstWord != QLatin1String("WITH")
            && statement.firstWord != QLatin1String("VALUES"))
            fail(join(where, "query"), QStringLiteral("a report query only reads: it begins with SELECT, WITH or VALUES"));
        if (statement.moreAfter)
            fail(join(where, "query"), QStringLiteral("a report query is one statement; a second one follows"));
        // Cuts off what follows the end that readStatement() found, before the query is scanned,
        // so that the parts recorded below belong to the text that is kept.
        t.query = t.query.left(statement.end).trimmed();
        const QueryParts parts = scanQuery(t.query);
        t.filterPlace = parts.hasFilter;
        // A bare ? has no name to look up among the declared parameters, so the check below could
        // not cover it.
        if (parts.hasQuestionMark)
            fail(join(where, "query"), QStringLiteral("name each parameter (:Name) instead of ?"));
        for (const QString& n : parts.paramNames)
            if (!t.param(n))
                fail(join(where, "query"), QStringLiteral("parameter %1 is not declared").arg(n));

        if (o.contains("sort")) {
            const QJsonArray sort = array(o, "sort", where);
            for (int i = 0; i < sort.size(); ++i) {
                const QString w = join(where, "sort", i);
                // simplified() trims and joins runs of spaces, so "  Name   DESC " gives the two
                // words Name and DESC and sorts descending. An entry that is no text gives one
                // empty word, so words[0] exists even then and the entry is refused below.
                const QStringList words = sort[i].toString().simplified().split(u' ');
                const bool desc = words.size() == 2 && words[1].compare("desc", Qt::CaseInsensitive) == 0;
                const bool asc = words.size() == 2 && words[1].compare("asc", Qt::CaseInsensitive) == 0;
                if (!sort[i].isString() || !isIdentifier(words[0]) || (words.size() == 2 && !desc && !asc)
                    || words.size() > 2)
                    fail(w, QStringLiteral("write a column name, optionally followed by \"desc\""));
                t.sort.push_back({words[0], desc});
            }
        }

        // Sub-reports first: band lines name them.
        if (o.contains("subreports")) {
            const QJsonArray subs = array(o, "subreports", where);
            for (int i = 0; i < subs.size(); ++i)
                t.subreports.push_back(parseSubreport(subs[i], join(where, "subreports", i), t, depth));
        }

        if (o.contains("groups")) {
            const QJsonArray groups = array(o, "groups", where);
            for (int i = 0; i < groups.size(); ++i) {
                const QString w = join(where, "groups", i);
                if (!groups[i].isObject())
                    fail(w, QStringLiteral("must be an object"));
                const QJsonObject g = groups[i].toObject();
                onlyKeys(g, {"field", "head", "foot"}, w);
                GroupDef def;
                def.field = identifier(g, "field", w);
                def.head = parseBand(g, "head", w, t, false);
                def.foot = parseBand(g, "foot", w, t, false);
                t.groups.push_back(std::move(def));
            }
        }
        // The bands are read last because their items are checked against the parameters and
        // sub-reports stored above. The last argument marks the page bands, which follow other
        // rules than the rest.
        t.reportHead = parseBand(o, "reportHead", where, t, false);
        t.detail = parseBand(o, "detail", where, t, false);
        t.reportFoot = parseBand(o, "reportFoot", where, t, false);
        t.pageHead = parseBand(o, "pageHead", where, t, true);
        t.pageFoot = parseBand(o, "pageFoot", where, t, true);
        // Each band line counts as one line of the page. With 60 lines, a head of 5 and a foot of
        // 54 leave one line and pass; a foot of 55 leaves none and is refused.
        if (static_cast<int>(t.pageHead.size() + t.pageFoot.size()) >= t.lines)
            fail(where, QStringLiteral("the page head and foot leave no line of the page"));
        return t;
    }

private:
    // Builds the path shown in messages: "subreports[0]" and "report" give "subreports[0].report",
    // and the key "sort" with index 2 at the root gives "sort[2]". A negative index adds no
    // brackets.
    static QString join(const QString& where, const QString& key, int index = -1)
    {
        QString s = where.isEmpty() ? key : where + u'.' + key;
        if (index >= 0)
            s += QStringLiteral("[%1]").arg(index);
        return s;
    }

    // An absent key fails like a wrong type, so callers first test with contains() whether an
    // optional list is there.
    QJsonArray array(const QJsonObject& o, const QString& key, const QString& where) const
    {
        if (!o.value(key).isArray())
            fail(join(where, key), QStringLiteral("must be a list"));
        return o.value(key).toArray();
    }

    // Reads one parameter declaration. t holds the parameters declared before it and is only
    // searched; the caller adds the result.
    ParamDef parseParam(const QJsonValue& v, const QString& w, const ReportTemplate& t) const
    {
        if (!v.isObject())
            fail(w, QStringLiteral("must be an object"));
        const QJsonObject o = v.toObject();
        onlyKeys(o, {"name", "type", "default"}, w);
        ParamDef p;
        p.name = identifier(o, "name", w);
        if (t.param(p.name))
            fail(w, QStringLiteral("parameter %1 is declared twice").arg(p.name));
        // A missing type means text, but an empty one is refused like any other unknown word.
        const QString type = o.contains("type") ? text(o, "type", w) : QStringLiteral("text");
        if (type == QLatin1String("text"))
            p.type = ParamType::Text;
        else if (type == QLatin1String("number"))
            p.type = ParamType::Number;
        else if (type == QLatin1String("date"))
            p.type = ParamType::Date;
        else
            fail(w, QStringLiteral("\"type\" must be \"text\", \"number\" or \"date\""));
        const QJsonValue d = o.value("default");
        db::Value def;
        if (d.isString())
            def = d.toString();
        else if (d.isDouble())
            def = d.toDouble();
        else if (!d.isUndefined() && !d.isNull())
            fail(w, QStringLiteral("\"default\" must be a text or a number"));
        // Converting the default now shows a bad one when the template is read, not when a report
        // is run: "abc" for a number fails here. The error is thrown anew through fail() so that
        // it names the template and the place.
        try {
            p.defaultValue = convertParam(def, p.type, p.name);
        } catch (const ReportError& e) {
            fail(w, e.description());
        }
        if (p.type == ParamType::Text && p.defaultValue.isNull())
            p.defaultValue = QString();
        return p;
    }

    // Reads one sub-report, either the name of another template file or a report written inline. t
    // is the report around it, which supplies the names already taken and the data files an inline
    // body may inherit.
    SubreportDef parseSubreport(const QJsonValue& v, const QString& w, const ReportTemplate& t, int depth)
    {
        if (!v.isObject())
            fail(w, QStringLiteral("must be an object"));
        const QJsonObject o = v.toObject();
        onlyKeys(o, {"name", "template", "report", "link"}, w);
        SubreportDef s;
        s.name = identifier(o, "name", w);
        if (t.subreportDef(s.name))
            fail(w, QStringLiteral("sub-report %1 is declared twice").arg(s.name));
        // The two tests are equal when both keys are there and when neither is, so this one
        // comparison refuses both cases.
        if (o.contains("template") == o.contains("report"))
            fail(w, QStringLiteral("give either \"template\" or \"report\""));
        if (o.contains("template")) {
            s.templateFile = text(o, "template", w);
            // Separators are refused so that the name cannot lead into another folder. The file is
            // not opened here, so whether it exists does not show at this point.
            if (s.templateFile.isEmpty() || s.templateFile.contains(u'/') || s.templateFile.contains(u'\\'))
                fail(w, QStringLiteral("\"template\" must be a file name of the program folder"));
        } else {
            if (!o.value("report").isObject())
                fail(join(w, "report"), QStringLiteral("must be an object"));
            // The inline report is parsed in full by the same parser, so its faults carry this
            // template's name and a path through "report". It gets the files of t, which is why
            // parse() settles these before the sub-reports.
            s.body = std::make_shared<ReportTemplate>(parse(o.value("report").toObject(), join(w, "report"),
                                                            t.files, depth + 1));
        }
        if (o.contains("link")) {
            if (!o.value("link").isObject())
                fail(join(w, "link"), QStringLiteral("must be an object"));
            const QJsonObject link = o.value("link").toObject();
            // The key is a parameter of the sub-report, the value a column name. QJsonObject runs
            // through its keys in sorted order, so the pairs are stored in that order and not as
            // written.
            for (auto it = link.begin(); it != link.end(); ++it) {
                if (!isIdentifier(it.key()) || !it.value().isString() || !isIdentifier(it.value().toString()))
                    fail(join(w, "link"), QStringLiteral("each link pairs a parameter name with a column name"));
                // Only an inline body can be asked for its parameters now; for a template file the
                // names in the link stay unchecked here.
                if (s.body && !s.body->param(it.key()))
                    fail(join(w, "link"), QStringLiteral("the sub-report declares no parameter %1").arg(it.key()));
                s.link.emplace_back(it.key(), it.value().toString());
            }
        }
        return s;
    }

    // Reads the lines of one band; a missing key gives an empty band. A line is either a list of
    // items or an object that names a sub-report, and an empty list is a line without items that
    // still counts towards the height of a page band.
    Band parseBand(const QJsonObject& o, const QString& key, const QString& where, const ReportTemplate& t,
                   bool pageBand) const
    {
        Band band;
        if (!o.contains(key))
            return band;
        const QJsonArray lines = array(o, key, where);
        for (int i = 0; i < lines.size(); ++i) {
            const QString w = join(where, key, i);
            BandLine line;
            if (lines[i].isObject()) {
                const QJsonObject s = lines[i].toObject();
                onlyKeys(s, {"subreport"}, w);
                line.subreport = text(s, "subreport", w, true);
                if (pageBand)
                    fail(w, QStringLiteral("a sub-report cannot print in a page band"));
                // Works only because parse() reads "subreports" before any band.
                if (!t.subreportDef(line.subreport))
                    fail(w, QStringLiteral("no sub-report is named %1").arg(line.subreport));
            } else if (lines[i].isArray()) {
                const QJsonArray items = lines[i].toArray();
                for (int j = 0; j < items.size(); ++j)
                    line.items.push_back(parseItem(items[j], QStringLiteral("%1[%2]").arg(w).arg(j), t, pageBand));
            } else {
                fail(w, QStringLiteral("a line is a list of items or a sub-report"));
            }
            band.push_back(std::move(line));
        }
        return band;
    }

    // Reads one printed item: first what it shows, then whether that may stand in this band, then
    // its place and look.
    Item parseItem(const QJsonValue& v, const QString& w, const ReportTemplate& t, bool pageBand) const
    {
        if (!v.isObject())
            fail(w, QStringLiteral("an item must be an object"));
        const QJsonObject o = v.toObject();
        onlyKeys(o, {"text", "field", "param", "sum", "count", "special", "fill", "col", "width", "align", "bold",
                     "format"},
                 w);
        Item item;
        int kinds = 0;
        // Each kind found overwrites the one before, and only the count tells that there were
        // several. The result is therefore valid only after the check that kinds is 1: {"text":
        // "Total", "sum": "Amt"} counts 2 and is refused, an item with only "col" counts 0.
        auto take = [&](const char* key, Item::Kind kind) {
            if (!o.contains(key))
                return;
            ++kinds;
            item.kind = kind;
            item.source = text(o, key, w);
        };
        take("text", Item::Kind::Text);
        take("field", Item::Kind::Field);
        take("param", Item::Kind::Param);
        take("sum", Item::Kind::Sum);
        take("count", Item::Kind::Count);
        take("fill", Item::Kind::Fill);
        if (o.contains("special")) {
            ++kinds;
            const QString s = text(o, "special", w);
            if (s == QLatin1String("page"))
                item.kind = Item::Kind::Page;
            else if (s == QLatin1String("pages"))
                item.kind = Item::Kind::Pages;
            else if (s == QLatin1String("recordNumber"))
                item.kind = Item::Kind::RecordNumber;
            else
                fail(w, QStringLiteral("\"special\" must be \"page\", \"pages\" or \"recordNumber\""));
        }
        if (kinds != 1)
            fail(w, QStringLiteral("an item is exactly one of text, field, param, sum, count, special, fill"));

        switch (item.kind) {
        case Item::Kind::Field:
        case Item::Kind::Sum:
            if (!isIdentifier(item.source))
                fail(w, QStringLiteral("\"%1\" is not a plain column name").arg(item.source));
            break;
        case Item::Kind::Count:
            if (item.source != QLatin1String("*") && !isIdentifier(item.source))
                fail(w, QStringLiteral("count a column or \"*\""));
            break;
        case Item::Kind::Text:
            // Placeholders are checked now, so a text cannot name an undeclared parameter. "page"
            // and "pages" are compared with exact letter case and come before the parameters;
            // "{Page}" is looked up as a parameter.
            for (const QString& n : textPlaceholders(item.source)) {
                const bool pageNo = n == QLatin1String("page") || n == QLatin1String("pages");
                if (pageNo && !pageBand)
                    fail(w, QStringLiteral("page numbers print in the page head or foot"));
                if (!pageNo && !t.param(n))
                    fail(w, QStringLiteral("parameter %1 is not declared").arg(n));
            }
            break;
        case Item::Kind::Param:
            if (!t.param(item.source))
                fail(w, QStringLiteral("parameter %1 is not declared").arg(item.source));
            break;
        case Item::Kind::Fill:
            if (item.source.size() != 1)
                fail(w, QStringLiteral("\"fill\" is one character"));
            break;
        default:
            break;
        }
        // Items that depend on rows are refused in the page head and foot, and page numbers
        // everywhere else. Text, parameters and fills may stand in either sort of band.
        const bool rowBound = item.kind == Item::Kind::Field || item.kind == Item::Kind::Sum
                              || item.kind == Item::Kind::Count || item.kind == Item::Kind::RecordNumber;
        const bool pageBound = item.kind == Item::Kind::Page || item.kind == Item::Kind::Pages;
        if (pageBand && rowBound)
            fail(w, QStringLiteral("page bands print no data"));
        if (!pageBand && pageBound)
            fail(w, QStringLiteral("page numbers print in the page head or foot"));

        // -1 stands for "not given" and cannot be written in a template, as the ranges begin at 0
        // and 1. The upper ends fit the widest page allowed, 400 columns counted from 0.
        item.col = number(o, "col", -1, 0, 399, w);
        item.width = number(o, "width", -1, 1, 400, w);
        const QString align = text(o, "align", w);
        const bool aggregate = item.kind == Item::Kind::Sum || item.kind == Item::Kind::Count;
        // Sums and counts go to the right unless told otherwise; a plain field goes to the left
        // even when its column holds numbers, so it needs "align" to line up with its total.
        if (align.isEmpty())
            item.align = aggregate ? Align::Right : Align::Left;
        else if (align == QLatin1String("left"))
            item.align = Align::Left;
        else if (align == QLatin1String("right"))
            item.align = Align::Right;
        else if (align == QLatin1String("center"))
            item.align = Align::Center;
        else
            fail(w, QStringLiteral("\"align\" must be \"left\", \"right\" or \"center\""));
        if (o.contains("bold")) {
            if (!o.value("bold").isBool())
                fail(w, QStringLiteral("\"bold\" must be true or false"));
            item.bold = o.value("bold").toBool();
        }
        item.format = text(o, "format", w);
        return item;
    }

    QString m_name;
};

} // namespace

// The entry to the parser. The name is not used to find anything: it goes into the messages and
// into the template's name. Broken JSON and a root that is not an object are reported as
// BadTemplate too, so callers have one kind of error to handle.
ReportTemplate parseTemplate(const QByteArray& document, const QString& name)
{
    Parser parser(name);
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(document, &err);
    if (err.error != QJsonParseError::NoError) {
        // Tell the line, which is what someone editing the file looks for.
        const int line = static_cast<int>(document.left(err.offset).count('\n')) + 1;
        parser.fail(QString(), QStringLiteral("%1 at line %2").arg(err.errorString()).arg(line));
    }
    if (!doc.isObject())
        parser.fail(QString(), QStringLiteral("the document must be an object"));
    return parser.parse(doc.object(), QString(), {}, 0);
}

} // namespace vv::report
