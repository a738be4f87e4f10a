#include "platform/report/layout.h"

#include "platform/report/format.h"
#include "platform/report/reporterror.h"

#include <QRegularExpression>
#include <algorithm>

namespace vv::report {

ParamValues resolveParams(const ReportTemplate& t, const ParamValues& given)
{
    ParamValues out;
    for (const ParamDef& p : t.params) {
        const QString key = p.name.toLower();
        const auto it = given.constFind(key);
        out.insert(key, it == given.constEnd() ? p.defaultValue : convertParam(*it, p.type, p.name));
    }
    return out;
}

namespace {

using Row = db::Recordset::Row;

// A run of lines that goes onto one page when it can.
struct Block {
    std::vector<Line> lines;
    bool keepWithNext = false;
};

// What an item may refer to while it is printed.
struct Scope {
    const db::Recordset* rs = nullptr;
    const Row* row = nullptr;  // current row; null when there is none
    size_t begin = 0, end = 0;  // rows the totals run over
    long recordNumber = 0;
    int page = 0, pages = 0;
};

bool fitsNumber(Item::Kind k)
{
    return k == Item::Kind::Sum || k == Item::Kind::Count || k == Item::Kind::RecordNumber
           || k == Item::Kind::Page || k == Item::Kind::Pages;
}

class Builder {
public:
    Builder(const ReportTemplate& t, const ParamValues& params, RowSource& source, int columns, int depth)
        : m_t(t), m_params(params), m_source(source), m_columns(columns), m_depth(depth)
    {
    }

    // The report head, groups, details and report foot as blocks.
    std::vector<Block> body(const QString& subreportName)
    {
        m_rs = m_source.rows(m_t, subreportName, m_params);
        checkColumns();
        std::vector<Block> blocks;
        const size_t n = m_rs.size();
        Scope all{&m_rs, n ? &m_rs.rows().front() : nullptr, 0, n};
        addBand(blocks, m_t.reportHead, all, false);
        range(blocks, 0, 0, n);
        all.row = n ? &m_rs.rows().back() : nullptr;
        addBand(blocks, m_t.reportFoot, all, false);
        return blocks;
    }

    Line line(const BandLine& bl, const Scope& s) const
    {
        Line out;
        int next = 0;
        for (const Item& item : bl.items) {
            const int col = item.col >= 0 ? item.col : next;
            QString text = value(item, s);
            int width = item.width;
            if (width < 0)
                width = item.kind == Item::Kind::Text ? static_cast<int>(text.size()) : m_columns - col;
            next = col + width;
            width = std::min(width, m_columns - col);
            if (width <= 0)
                continue;
            Cell c;
            c.col = col;
            c.width = width;
            c.align = item.align;
            c.bold = item.bold;
            if (item.kind == Item::Kind::Fill) {
                c.fill = item.source[0];
                c.text = QString(width, c.fill);
            } else if (text.size() > width) {
                // A number cut short would print a wrong amount: show that it does not fit.
                c.text = numeric(item, s) ? QString(width, u'#') : text.left(width);
            } else {
                c.text = text;
            }
            out.cells.push_back(std::move(c));
        }
        return out;
    }

private:
    void range(std::vector<Block>& blocks, size_t level, size_t begin, size_t end)
    {
        if (level == m_t.groups.size()) {
            for (size_t i = begin; i < end; ++i) {
                ++m_recordNumber;
                Scope s{&m_rs, &m_rs.rows()[i], i, i + 1, m_recordNumber};
                addBand(blocks, m_t.detail, s, false);
            }
            return;
        }
        const GroupDef& g = m_t.groups[level];
        const int col = m_rs.columnIndex(g.field);
        size_t runBegin = begin;
        while (runBegin < end) {
            const QString key = m_rs.rows()[runBegin][static_cast<size_t>(col)].toString();
            size_t runEnd = runBegin + 1;
            while (runEnd < end && m_rs.rows()[runEnd][static_cast<size_t>(col)].toString() == key)
                ++runEnd;
            Scope head{&m_rs, &m_rs.rows()[runBegin], runBegin, runEnd, m_recordNumber};
            addBand(blocks, g.head, head, true);
            range(blocks, level + 1, runBegin, runEnd);
            Scope foot{&m_rs, &m_rs.rows()[runEnd - 1], runBegin, runEnd, m_recordNumber};
            addBand(blocks, g.foot, foot, false);
            runBegin = runEnd;
        }
    }

    void addBand(std::vector<Block>& blocks, const Band& band, const Scope& s, bool keepWithNext)
    {
        if (band.empty())
            return;
        Block b;
        b.keepWithNext = keepWithNext;
        for (const BandLine& bl : band) {
            if (bl.subreport.isEmpty()) {
                b.lines.push_back(line(bl, s));
                continue;
            }
            for (Block& sub : subreport(bl.subreport, s))
                for (Line& l : sub.lines)
                    b.lines.push_back(std::move(l));
        }
        blocks.push_back(std::move(b));
    }

    std::vector<Block> subreport(const QString& name, const Scope& s)
    {
        if (m_depth >= 4)
            throw ReportError(ReportError::BadTemplate,
                              QStringLiteral("The sub-report %1 nests too deep (does it print itself?).").arg(name));
        const SubreportDef* def = m_t.subreportDef(name);
        const ReportTemplate& sub = m_source.subTemplate(*def);
        ParamValues given = m_params;
        for (const auto& [param, field] : def->link) {
            if (!sub.param(param))
                throw ReportError(ReportError::BadTemplate,
                                  QStringLiteral("The sub-report %1 declares no parameter %2.").arg(name, param));
            given.insert(param.toLower(), s.row ? (*s.row)[static_cast<size_t>(m_rs.columnIndex(field))]
                                                : db::Value());
        }
        Builder b(sub, resolveParams(sub, given), m_source, m_columns, m_depth + 1);
        return b.body(def->name);
    }

    void checkColumns() const
    {
        QStringList needed;
        auto band = [&](const Band& b) {
            for (const BandLine& l : b)
                for (const Item& i : l.items)
                    if (i.kind == Item::Kind::Field || i.kind == Item::Kind::Sum
                        || (i.kind == Item::Kind::Count && i.source != QLatin1String("*")))
                        needed << i.source;
        };
        band(m_t.reportHead);
        band(m_t.detail);
        band(m_t.reportFoot);
        for (const GroupDef& g : m_t.groups) {
            needed << g.field;
            band(g.head);
            band(g.foot);
        }
        for (const SubreportDef& s : m_t.subreports)
            for (const auto& link : s.link)
                needed << link.second;
        for (const QString& c : needed)
            if (m_rs.columnIndex(c) < 0)
                throw ReportError(ReportError::BadTemplate,
                                  QStringLiteral("The report template prints the column %1, which its query does not give.")
                                      .arg(c));
    }

    bool numeric(const Item& item, const Scope& s) const
    {
        if (fitsNumber(item.kind) || isNumberFormat(item.format))
            return true;
        if (item.kind == Item::Kind::Field && s.row)
            return (*s.row)[static_cast<size_t>(s.rs->columnIndex(item.source))].isNumber();
        if (item.kind == Item::Kind::Param)
            return m_params.value(item.source.toLower()).isNumber();
        return false;
    }

    QString paramText(const QString& name, const QString& format) const
    {
        const ParamDef* def = m_t.param(name);
        const QString fmt = format.isEmpty() && def->type == ParamType::Date ? QStringLiteral("dd/MM/yyyy") : format;
        return formatValue(m_params.value(name.toLower()), fmt);
    }

    // One pass, so a value that itself holds "{...}" prints as it stands.
    QString expand(const QString& text, const Scope& s) const
    {
        if (!text.contains(u'{'))
            return text;
        static const QRegularExpression re(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
        QString out;
        qsizetype last = 0;
        for (auto it = re.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out += text.mid(last, m.capturedStart() - last);
            const QString n = m.captured(1);
            if (n == QLatin1String("page"))
                out += QString::number(s.page);
            else if (n == QLatin1String("pages"))
                out += QString::number(s.pages);
            else
                out += paramText(n, QString());
            last = m.capturedEnd();
        }
        return out + text.mid(last);
    }

    QString value(const Item& item, const Scope& s) const
    {
        switch (item.kind) {
        case Item::Kind::Text:
            return expand(item.source, s);
        case Item::Kind::Fill:
            return {};
        case Item::Kind::Field:
            if (!s.row)
                return {};
            return formatValue((*s.row)[static_cast<size_t>(s.rs->columnIndex(item.source))], item.format);
        case Item::Kind::Param:
            return paramText(item.source, item.format);
        case Item::Kind::Sum: {
            const size_t col = static_cast<size_t>(s.rs->columnIndex(item.source));
            double sum = 0;
            for (size_t i = s.begin; i < s.end; ++i)
                sum += s.rs->rows()[i][col].toDouble();
            return item.format.isEmpty() ? db::Value(sum).toString() : formatNumber(sum, item.format);
        }
        case Item::Kind::Count: {
            qint64 count = 0;
            if (item.source == QLatin1String("*")) {
                count = static_cast<qint64>(s.end - s.begin);
            } else {
                const size_t col = static_cast<size_t>(s.rs->columnIndex(item.source));
                for (size_t i = s.begin; i < s.end; ++i)
                    count += s.rs->rows()[i][col].isNull() ? 0 : 1;
            }
            return formatValue(db::Value(static_cast<long long>(count)), item.format);
        }
        case Item::Kind::RecordNumber:
            return formatValue(db::Value(static_cast<long long>(s.recordNumber)), item.format);
        case Item::Kind::Page:
            return formatValue(s.page, item.format);
        case Item::Kind::Pages:
            return formatValue(s.pages, item.format);
        }
        return {};
    }

    const ReportTemplate& m_t;
    const ParamValues m_params;
    RowSource& m_source;
    int m_columns;
    int m_depth;
    db::Recordset m_rs;
    long m_recordNumber = 0;
};

// Size of a block and of the blocks it must stay with.
int keptSize(const std::vector<Block>& blocks, size_t i)
{
    int n = 0;
    for (; i < blocks.size(); ++i) {
        n += static_cast<int>(blocks[i].lines.size());
        if (!blocks[i].keepWithNext)
            break;
    }
    return n;
}

} // namespace

Document layOut(const ReportTemplate& t, const ParamValues& params, RowSource& source)
{
    Builder builder(t, params, source, t.columns, 0);
    std::vector<Block> blocks = builder.body(QString());

    const int room = t.lines - static_cast<int>(t.pageHead.size() + t.pageFoot.size());
    std::vector<std::vector<Line>> bodies(1);
    auto used = [&] { return static_cast<int>(bodies.back().size()); };
    for (size_t i = 0; i < blocks.size(); ++i) {
        const int size = std::min(keptSize(blocks, i), room);
        if (used() > 0 && used() + size > room)
            bodies.emplace_back();
        for (Line& l : blocks[i].lines) {
            // A block longer than a page runs on over the next ones.
            if (used() >= room)
                bodies.emplace_back();
            bodies.back().push_back(std::move(l));
        }
    }

    Document doc;
    doc.title = t.title;
    doc.columns = t.columns;
    doc.lines = t.lines;
    doc.landscape = t.landscape;
    const int pages = static_cast<int>(bodies.size());
    for (int p = 0; p < pages; ++p) {
        Scope s;
        s.page = p + 1;
        s.pages = pages;
        Page page;
        for (const BandLine& bl : t.pageHead)
            page.lines.push_back(builder.line(bl, s));
        for (Line& l : bodies[static_cast<size_t>(p)])
            page.lines.push_back(std::move(l));
        if (!t.pageFoot.empty()) {
            page.lines.resize(static_cast<size_t>(t.lines - static_cast<int>(t.pageFoot.size())));
            for (const BandLine& bl : t.pageFoot)
                page.lines.push_back(builder.line(bl, s));
        }
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

} // namespace vv::report
