// Every template the program ships, laid out page by page, gives the pages
// the whole run gives: in order, and asked for out of order.

#include "platform/report/format.h"
#include "platform/report/layout.h"
#include "platform/report/render.h"
#include "platform/report/reporterror.h"
#include "platform/report/reportjob.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace vv;
using namespace vv::report;

namespace {

// The columns a template reads, and how each is filled.
struct ColumnUse {
    enum Kind { Text, Number, Date, Key };
    Kind kind = Text;
    int level = 0;  // a group key's level
};

void collect(const Band& band, std::map<QString, ColumnUse>& out)
{
    for (const BandLine& l : band)
        for (const Item& i : l.items) {
            if (i.kind == Item::Kind::Sum || (i.kind == Item::Kind::Count && i.source != QLatin1String("*"))) {
                out[i.source.toLower()].kind = ColumnUse::Number;
            } else if (i.kind == Item::Kind::Field) {
                ColumnUse& u = out[i.source.toLower()];
                if (u.kind == ColumnUse::Text && isNumberFormat(i.format))
                    u.kind = ColumnUse::Number;
                else if (u.kind == ColumnUse::Text && i.format.contains(QLatin1String("yy")))
                    u.kind = ColumnUse::Date;
            }
        }
}

// A small year made up for a template from what it prints: the group keys
// change every few rows (nested groups more often), amounts carry paise and
// now and then a value is missing, so page breaks fall inside groups and the
// totals carried over them are seen.
class MadeUpYear : public RowSource {
public:
    explicit MadeUpYear(int mainRows) : m_mainRows(mainRows) {}

    db::Recordset rows(const ReportTemplate& t, const QString& subreport, const ParamValues& params) override
    {
        std::map<QString, ColumnUse> uses;
        int level = 0;
        for (const GroupDef& g : t.groups) {
            uses[g.field.toLower()] = ColumnUse{ColumnUse::Key, level++};
            collect(g.head, uses);
            collect(g.foot, uses);
        }
        for (const Band* b : {&t.reportHead, &t.detail, &t.reportFoot})
            collect(*b, uses);
        for (const SortKey& k : t.sort)
            uses.emplace(k.field.toLower(), ColumnUse{});
        for (const SubreportDef& s : t.subreports)
            for (const auto& link : s.link)
                uses.emplace(link.second.toLower(), ColumnUse{ColumnUse::Number, 0});
        std::vector<QString> columns;
        for (const auto& [name, use] : uses)
            columns.push_back(name);
        // A sub-report's rows follow from the row it prints for.
        int seed = 0;
        for (auto it = params.begin(); it != params.end(); ++it)
            for (const QChar ch : it.value().toString())
                seed += ch.unicode();
        const int n = subreport.isEmpty() ? m_mainRows : 1 + seed % 4;
        std::vector<db::Recordset::Row> rows;
        for (int i = 0; i < n; ++i) {
            db::Recordset::Row row;
            int c = 0;
            for (const auto& [name, use] : uses) {
                ++c;
                switch (use.kind) {
                case ColumnUse::Key: {
                    // Runs of 23 rows at the outer group, 7 inside it, 3 further in.
                    static const int runs[] = {23, 7, 3, 2};
                    const int run = runs[std::min(use.level, 3)];
                    row.push_back(QStringLiteral("K%1").arg(i / run, 4, 10, QLatin1Char('0')));
                    break;
                }
                case ColumnUse::Number:
                    if ((i + c) % 11 == 5)
                        row.push_back(db::Value());
                    else
                        row.push_back(((i * 37 + c * 101) % 100000) / 100.0 + (i % 2 ? 0.05 : 0.1));
                    break;
                case ColumnUse::Date:
                    row.push_back(QDate(2025, 4, 1).addDays(i / 3));
                    break;
                case ColumnUse::Text:
                    row.push_back(QStringLiteral("%1 %2").arg(name.left(6)).arg(i));
                    break;
                }
            }
            rows.push_back(std::move(row));
        }
        return db::Recordset(std::move(columns), std::move(rows));
    }

    const ReportTemplate& subTemplate(const SubreportDef& def) override
    {
        if (def.body)
            return *def.body;
        auto it = m_templates.find(def.templateFile.toLower());
        if (it == m_templates.end())
            it = m_templates.emplace(def.templateFile.toLower(), loadTemplate(":/templates", def.templateFile)).first;
        return it->second;
    }

private:
    int m_mainRows;
    std::map<QString, ReportTemplate> m_templates;
};

// A page as a line of text per printed line, with each cell's place, width,
// alignment and weight, so two pages compare cell by cell.
QStringList cells(const Page& page)
{
    QStringList out;
    for (const Line& l : page.lines) {
        QString s;
        for (const Cell& c : l.cells)
            s += QStringLiteral("[%1+%2 %3%4%5|%6]")
                     .arg(c.col)
                     .arg(c.width)
                     .arg(static_cast<int>(c.align))
                     .arg(c.bold ? "b" : "")
                     .arg(c.fill.isNull() ? QString() : QString(c.fill))
                     .arg(c.text);
        out << s;
    }
    return out;
}

TEST(TemplatePages, EveryShippedTemplateLaidOutPageByPageGivesTheWholeRunsPages)
{
    const QStringList names = QDir(":/templates").entryList(QDir::Files);
    ASSERT_GT(names.size(), 100);
    int grouped = 0, carried = 0;
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const ReportTemplate t = loadTemplate(":/templates", name);
        const ParamValues params = resolveParams(t, {});
        // Enough rows for several pages whatever the template's page length.
        const int rows = 3 * t.lines + 17;
        MadeUpYear whole(rows);
        Document reference;
        try {
            reference = layOut(t, params, whole);
        } catch (const ReportError& e) {
            ADD_FAILURE() << e.description().toStdString();
            continue;
        }
        ASSERT_GE(reference.pages.size(), 2u);
        grouped += t.groups.empty() ? 0 : 1;
        bool totals = false;
        for (const Band* b : {&t.reportFoot})
            for (const BandLine& l : *b)
                for (const Item& i : l.items)
                    totals = totals || i.kind == Item::Kind::Sum || i.kind == Item::Kind::Count;
        for (const GroupDef& g : t.groups)
            for (const BandLine& l : g.foot)
                for (const Item& i : l.items)
                    totals = totals || i.kind == Item::Kind::Sum || i.kind == Item::Kind::Count;
        carried += totals ? 1 : 0;

        std::unique_ptr<PageSource> paged = layOutPages(t, params, std::make_shared<MadeUpYear>(rows));
        ASSERT_EQ(paged->pageCount(), static_cast<int>(reference.pages.size()));
        EXPECT_EQ(paged->format().columns, reference.columns);
        EXPECT_EQ(paged->format().lines, reference.lines);
        for (int p = 0; p < paged->pageCount(); ++p)
            ASSERT_EQ(cells(paged->page(p)), cells(reference.pages[static_cast<size_t>(p)])) << "page " << p + 1;

        // Out of order: the last, the first, one in the middle, the last again.
        std::unique_ptr<PageSource> jumping = layOutPages(t, params, std::make_shared<MadeUpYear>(rows));
        const int last = jumping->pageCount() - 1;
        for (int p : {last, 0, last / 2, last, 1})
            ASSERT_EQ(cells(jumping->page(p)), cells(reference.pages[static_cast<size_t>(p)])) << "page " << p + 1;
        // A page in the middle first, then the last from there.
        std::unique_ptr<PageSource> onward = layOutPages(t, params, std::make_shared<MadeUpYear>(rows));
        for (int p : {last / 2, last, last - 1})
            ASSERT_EQ(cells(onward->page(p)), cells(reference.pages[static_cast<size_t>(p)])) << "page " << p + 1;
    }
    // The made-up years reach the groups and the report feet of the templates.
    EXPECT_GT(grouped, 20);
    EXPECT_GT(carried, 20);
}

} // namespace
