#include "platform/report/layout.h"

#include "platform/report/format.h"
#include "platform/report/reporterror.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <unordered_map>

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

// The column names of the main report's rows, found in any letter case.
class Columns {
public:
    Columns() = default;
    explicit Columns(std::vector<QString> names) : m_names(std::move(names))
    {
        // The first column of a name wins.
        for (size_t i = m_names.size(); i-- > 0;) {
            m_index.insert(m_names[i].toLower(), static_cast<int>(i));
            m_exact.insert(m_names[i], static_cast<int>(i));
        }
        // A name also found in another letter case earlier: by the first.
        for (auto it = m_exact.begin(); it != m_exact.end(); ++it)
            it.value() = m_index.value(it.key().toLower());
    }
    // The name as written (most look-ups) first, so no text is made for it.
    int index(const QString& name) const
    {
        const auto it = m_exact.constFind(name);
        return it != m_exact.constEnd() ? *it : m_index.value(name.toLower(), -1);
    }
    // The column of each item's source of a band line (-1 for an item that
    // reads none), found once per line.
    const std::vector<int>& indexes(const BandLine& line) const
    {
        const auto it = m_lines.find(&line);
        if (it != m_lines.end())
            return it->second;
        std::vector<int> cols;
        cols.reserve(line.items.size());
        for (const Item& i : line.items)
            cols.push_back(readsColumn(i) ? index(i.source) : -1);
        return m_lines.emplace(&line, std::move(cols)).first->second;
    }
    size_t size() const { return m_names.size(); }

    static bool readsColumn(const Item& i)
    {
        return i.kind == Item::Kind::Field || i.kind == Item::Kind::Sum
               || (i.kind == Item::Kind::Count && i.source != QLatin1String("*"));
    }

private:
    std::vector<QString> m_names;
    mutable std::unordered_map<const BandLine*, std::vector<int>> m_lines;
    QHash<QString, int> m_index;  // by the lower-case name
    QHash<QString, int> m_exact;
};

// The totals of a run of rows over the columns the bands total (`slot`
// numbers them): each sum added in row order from 0, as one loop over the
// run gives it.
struct Totals {
    std::vector<double> sums;
    std::vector<qint64> counts;  // values that are not Null
    qint64 rows = 0;

    void clear()
    {
        std::fill(sums.begin(), sums.end(), 0.0);
        std::fill(counts.begin(), counts.end(), 0);
        rows = 0;
    }
};

// What an item may refer to while it is printed.
struct Scope {
    const db::Recordset* rs = nullptr;
    const Row* row = nullptr;  // current row; null when there is none
    size_t begin = 0, end = 0;  // rows the totals run over
    long recordNumber = 0;
    int page = 0, pages = 0;
    // Rows read one by one (no recordset): their columns, the totals of the
    // run and the slot of each totalled column.
    const Columns* columns = nullptr;
    const Totals* totals = nullptr;
    const std::vector<int>* slotOf = nullptr;

    int columnIndex(const QString& name) const { return rs ? rs->columnIndex(name) : columns->index(name); }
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
        checkColumns([this](const QString& c) { return m_rs.columnIndex(c); });
        std::vector<Block> blocks;
        const size_t n = m_rs.size();
        Scope all{&m_rs, n ? &m_rs.rows().front() : nullptr, 0, n};
        addBand(blocks, m_t.reportHead, all, false);
        range(blocks, 0, 0, n);
        all.row = n ? &m_rs.rows().back() : nullptr;
        addBand(blocks, m_t.reportFoot, all, false);
        return blocks;
    }

    // Lines given back by pages written out, whose cells' room a new line uses
    // again.
    void useSpareLines(std::vector<Line>* spare) { m_spare = spare; }

    Line line(const BandLine& bl, const Scope& s) const
    {
        Line out;
        if (m_spare && !m_spare->empty()) {
            out = std::move(m_spare->back());
            m_spare->pop_back();
        }
        out.cells.reserve(bl.items.size());
        const std::vector<int>* sources = s.columns ? &s.columns->indexes(bl) : nullptr;
        int next = 0;
        size_t used = 0;
        for (size_t k = 0; k < bl.items.size(); ++k) {
            const Item& item = bl.items[k];
            const int source = !Columns::readsColumn(item) ? -1
                               : sources                   ? (*sources)[k]
                               : s.rs                      ? s.rs->columnIndex(item.source)
                                                           : -1;
            const int col = item.col >= 0 ? item.col : next;
            if (used == out.cells.size())
                out.cells.emplace_back();
            Cell& c = out.cells[used];
            QString& text = c.text;
            if (item.kind == Item::Kind::Field) {
                if (s.row)
                    formatValueInto((*s.row)[static_cast<size_t>(source)], item.format, text);
                else
                    text.resize(0);
            } else {
                text = value(item, s, source);
            }
            int width = item.width;
            if (width < 0)
                width = item.kind == Item::Kind::Text ? static_cast<int>(text.size()) : m_columns - col;
            next = col + width;
            width = std::min(width, m_columns - col);
            if (width <= 0)
                continue;
            ++used;
            c.col = col;
            c.width = width;
            c.align = item.align;
            c.bold = item.bold;
            c.fill = QChar();
            if (item.kind == Item::Kind::Fill) {
                c.fill = item.source[0];
                text.fill(c.fill, width);
            } else if (text.size() > width) {
                // A number cut short would print a wrong amount: show that it does not fit.
                if (numeric(item, s, source))
                    text.fill(u'#', width);
                else
                    text.truncate(width);
            }
        }
        out.cells.resize(used);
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

public:
    // The lines of a band: its own, and those of the sub-reports it prints.
    std::vector<Line> bandLines(const Band& band, const Scope& s)
    {
        std::vector<Line> lines;
        bandLines(band, s, lines);
        return lines;
    }

    // The same, onto the end of `lines`.
    void bandLines(const Band& band, const Scope& s, std::vector<Line>& lines)
    {
        for (const BandLine& bl : band) {
            if (bl.subreport.isEmpty()) {
                lines.push_back(line(bl, s));
                continue;
            }
            for (Block& sub : subreport(bl.subreport, s))
                for (Line& l : sub.lines)
                    lines.push_back(std::move(l));
        }
    }

    // Throws ReportError (BadTemplate) naming a column the bands print that
    // `index` does not know.
    template <typename Index>
    void checkColumns(const Index& index) const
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
            if (index(c) < 0)
                throw ReportError(ReportError::BadTemplate,
                                  QStringLiteral("The report template prints the column %1, which its query does not give.")
                                      .arg(c));
    }

private:
    void addBand(std::vector<Block>& blocks, const Band& band, const Scope& s, bool keepWithNext)
    {
        if (band.empty())
            return;
        Block b;
        b.keepWithNext = keepWithNext;
        b.lines = bandLines(band, s);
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
            given.insert(param.toLower(), s.row ? (*s.row)[static_cast<size_t>(s.columnIndex(field))]
                                                : db::Value());
        }
        Builder b(sub, resolveParams(sub, given), m_source, m_columns, m_depth + 1);
        return b.body(def->name);
    }

    bool numeric(const Item& item, const Scope& s, int source) const
    {
        if (fitsNumber(item.kind) || isNumberFormat(item.format))
            return true;
        if (item.kind == Item::Kind::Field && s.row)
            return (*s.row)[static_cast<size_t>(source)].isNumber();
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

    QString value(const Item& item, const Scope& s, int source) const
    {
        switch (item.kind) {
        case Item::Kind::Text:
            return expand(item.source, s);
        case Item::Kind::Fill:
            return {};
        case Item::Kind::Field:
            if (!s.row)
                return {};
            return formatValue((*s.row)[static_cast<size_t>(source)], item.format);
        case Item::Kind::Param:
            return paramText(item.source, item.format);
        case Item::Kind::Sum: {
            const size_t col = static_cast<size_t>(source);
            double sum = 0;
            if (s.totals)
                sum = s.totals->sums[static_cast<size_t>((*s.slotOf)[col])];
            else
                for (size_t i = s.begin; i < s.end; ++i)
                    sum += s.rs->rows()[i][col].toDouble();
            return item.format.isEmpty() ? db::Value(sum).toString() : formatNumber(sum, item.format);
        }
        case Item::Kind::Count: {
            qint64 count = 0;
            if (s.totals) {
                count = item.source == QLatin1String("*")
                            ? s.totals->rows
                            : s.totals->counts[static_cast<size_t>((*s.slotOf)[static_cast<size_t>(source)])];
            } else if (item.source == QLatin1String("*")) {
                count = static_cast<qint64>(s.end - s.begin);
            } else {
                const size_t col = static_cast<size_t>(source);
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
    std::vector<Line>* m_spare = nullptr;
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


// ---- page by page ----

// The rows of a recordset read whole (a row source that gives no table of its own).
class RecordsetTable : public RowTable {
public:
    explicit RecordsetTable(db::Recordset rs) : m_rs(std::move(rs)) {}
    const std::vector<QString>& columns() const override { return m_rs.columns(); }
    std::unique_ptr<RowCursor> from(size_t first, const std::vector<bool>*) override
    {
        return std::make_unique<Cursor>(m_rs, first);
    }
    std::optional<size_t> size() const override { return m_rs.size(); }

private:
    class Cursor : public RowCursor {
    public:
        Cursor(const db::Recordset& rs, size_t at) : m_rs(rs), m_at(at) {}
        const Row* next() override { return m_at < m_rs.size() ? &m_rs.rows()[m_at++] : nullptr; }

    private:
        const db::Recordset& m_rs;
        size_t m_at;
    };
    db::Recordset m_rs;
};

bool hasAggregate(const Band& band)
{
    for (const BandLine& l : band)
        for (const Item& i : l.items)
            if (i.kind == Item::Kind::Sum || i.kind == Item::Kind::Count)
                return true;
    return false;
}

bool hasSubreport(const Band& band)
{
    return std::any_of(band.begin(), band.end(), [](const BandLine& l) { return !l.subreport.isEmpty(); });
}

// A row added to the totals of a run: each totalled column's value (`slotOf`
// by column, -1 for a column no band totals).
void addRow(Totals& t, const Row& row, const std::vector<int>& slotOf)
{
    for (size_t col = 0; col < slotOf.size(); ++col) {
        const int slot = slotOf[col];
        if (slot < 0)
            continue;
        t.sums[static_cast<size_t>(slot)] += row[col].toDouble();
        t.counts[static_cast<size_t>(slot)] += row[col].isNull() ? 0 : 1;
    }
    ++t.rows;
}

// `count` rows of which nothing is read: for a walk that only needs to know
// how many there are.
class BlindCursor : public RowCursor {
public:
    explicit BlindCursor(size_t count) : m_left(count) {}
    const Row* next() override { return nextInto(m_row) ? &m_row : nullptr; }
    bool nextInto(Row&) override
    {
        if (m_left == 0)
            return false;
        --m_left;
        return true;
    }

private:
    size_t m_left;
    Row m_row;
};

// Where the walk over the rows stands: before the block it gives next.
struct Carry {
    enum Stage { ReportHead, Foot, Head, Detail, EndFoot, ReportFoot, Done };
    Stage stage = ReportHead;
    int level = 0;   // the group of a Foot, Head or EndFoot
    int change = 0;  // the outermost group whose run ends before the current row
    size_t row = 0;  // the current row (rows before it have printed their details)
    long recordNumber = 0;
    std::vector<size_t> runBegin;  // the first row of each group's open run
    std::vector<Totals> totals;    // of each group's open run; the whole report's last
};

// The report's blocks in order, one row at a time from a cursor: the report
// head, for each row the feet of the groups it closes, the heads of the groups
// it opens and its detail, then the feet still open and the report foot.
class Walk {
public:
    // `narrow`: the columns a walk needs to find the blocks and their sizes
    // and totals (the group keys, the totalled columns, the sub-reports'
    // links); a walk that only counts reads no other.
    Walk(const ReportTemplate& t, RowTable& table, const Columns& columns, const std::vector<int>& slotOf,
         size_t slotCount, const std::vector<bool>& narrow, const std::vector<bool>& wide, bool counting)
        : m_t(t), m_table(table), m_columns(columns), m_slots(slotOf), m_slotCount(slotCount), m_narrow(narrow),
          m_wide(wide), m_counting(counting)
    {
        const size_t g = m_t.groups.size();
        for (const GroupDef& def : m_t.groups)
            m_groupCols.push_back(columns.index(def.field));
        m_carry.runBegin.assign(g, 0);
        m_carry.totals.assign(g + 1, emptyTotals());
        m_keys.resize(g);
        m_prevKeys.resize(g);
    }

    Totals emptyTotals() const
    {
        Totals t;
        t.sums.assign(m_slotCount, 0.0);
        t.counts.assign(m_slotCount, 0);
        return t;
    }

    // To the start of the rows.
    void start()
    {
        m_cursor = m_table.from(0, only());
        m_hasPrev = false;
        read(m_cur, m_hasCur);
    }

    // To the start of `rows` rows of which no value is read: a walk that
    // counts blocks whose sizes no value decides. Its totals count rows only.
    void startBlind(size_t rows)
    {
        m_blind = true;
        m_cursor = std::make_unique<BlindCursor>(rows);
        m_hasPrev = false;
        read(m_cur, m_hasCur);
    }

    // To a place met before.
    void restore(const Carry& c)
    {
        m_carry = c;
        m_cursor = m_table.from(c.row > 0 ? c.row - 1 : 0, only());
        m_hasPrev = false;
        if (c.row > 0) {
            read(m_cur, m_hasCur);
            shift();
        }
        read(m_cur, m_hasCur);
    }

    // A second walk at the same place, for looking ahead.
    std::unique_ptr<Walk> fork() const
    {
        // It only looks for sizes.
        auto w = std::make_unique<Walk>(m_t, m_table, m_columns, m_slots, m_slotCount, m_narrow, m_wide, true);
        w->m_carry = m_carry;
        w->m_prev = m_prev;
        w->m_hasPrev = m_hasPrev;
        w->m_cur = m_cur;
        w->m_hasCur = m_hasCur;
        w->m_keys = m_keys;
        w->m_prevKeys = m_prevKeys;
        w->m_cursor = m_table.from(m_carry.row + 1, &m_narrow);
        return w;
    }

    const Carry& carry() const { return m_carry; }

    // Passes the places whose band is empty; false once the report is done.
    bool settle()
    {
        while (m_carry.stage != Carry::Done && band().empty())
            advance();
        return m_carry.stage != Carry::Done;
    }

    const Band& band() const
    {
        static const Band none;
        switch (m_carry.stage) {
        case Carry::ReportHead:
            return m_t.reportHead;
        case Carry::Foot:
        case Carry::EndFoot:
            return m_t.groups[static_cast<size_t>(m_carry.level)].foot;
        case Carry::Head:
            return m_t.groups[static_cast<size_t>(m_carry.level)].head;
        case Carry::Detail:
            return m_t.detail;
        case Carry::ReportFoot:
            return m_t.reportFoot;
        case Carry::Done:
            break;
        }
        return none;
    }

    bool keepWithNext() const { return m_carry.stage == Carry::Head; }

    // The scope of the current block; `totals` holds what a head or detail
    // totals over (read ahead for a head).
    Scope scope(Totals& totals)
    {
        Scope s;
        s.columns = &m_columns;
        s.slotOf = &m_slots;
        const bool aggregates = hasAggregate(band());
        switch (m_carry.stage) {
        case Carry::ReportHead:
            s.row = m_hasCur ? &m_cur : nullptr;
            if (aggregates)
                totals = runTotals(-1);
            s.totals = &totals;
            break;
        case Carry::Foot:
        case Carry::EndFoot:
            s.row = &m_prev;
            s.recordNumber = m_carry.recordNumber;
            s.totals = &m_carry.totals[static_cast<size_t>(m_carry.level)];
            break;
        case Carry::Head:
            s.row = &m_cur;
            s.recordNumber = m_carry.recordNumber;
            if (aggregates)
                totals = runTotals(m_carry.level);
            s.totals = &totals;
            break;
        case Carry::Detail:
            s.row = &m_cur;
            s.recordNumber = m_carry.recordNumber + 1;
            if (aggregates) {
                totals = emptyTotals();
                add(totals, m_cur);
            }
            s.totals = &totals;
            break;
        case Carry::ReportFoot:
            s.row = m_hasPrev ? &m_prev : nullptr;
            s.totals = &m_carry.totals.back();
            break;
        case Carry::Done:
            break;
        }
        return s;
    }

    // Past the current block.
    void advance()
    {
        Carry& c = m_carry;
        const int groups = static_cast<int>(m_t.groups.size());
        switch (c.stage) {
        case Carry::ReportHead:
            if (!m_hasCur)
                c.stage = Carry::ReportFoot;
            else if (groups > 0)
                c.stage = Carry::Head, c.level = 0;
            else
                c.stage = Carry::Detail;
            break;
        case Carry::Foot:
            c.totals[static_cast<size_t>(c.level)].clear();
            if (c.level > c.change)
                --c.level;
            else
                c.stage = Carry::Head, c.level = c.change;
            break;
        case Carry::Head:
            c.runBegin[static_cast<size_t>(c.level)] = c.row;
            c.totals[static_cast<size_t>(c.level)].clear();
            if (c.level + 1 < groups)
                ++c.level;
            else
                c.stage = Carry::Detail;
            break;
        case Carry::Detail: {
            ++c.recordNumber;
            for (Totals& t : c.totals)
                add(t, m_cur);
            ++c.row;
            shift();
            read(m_cur, m_hasCur);
            if (!m_hasCur) {
                if (groups > 0)
                    c.stage = Carry::EndFoot, c.level = groups - 1;
                else
                    c.stage = Carry::ReportFoot;
                break;
            }
            c.change = groups;
            for (int l = 0; l < groups; ++l)
                if (m_keys[static_cast<size_t>(l)] != m_prevKeys[static_cast<size_t>(l)]) {
                    c.change = l;
                    break;
                }
            if (c.change < groups)
                c.stage = Carry::Foot, c.level = groups - 1;
            else
                c.stage = Carry::Detail;
            break;
        }
        case Carry::EndFoot:
            c.totals[static_cast<size_t>(c.level)].clear();
            if (c.level > 0)
                --c.level;
            else
                c.stage = Carry::ReportFoot;
            break;
        case Carry::ReportFoot:
            c.stage = Carry::Done;
            break;
        case Carry::Done:
            break;
        }
    }

private:
    void add(Totals& t, const Row& row) const
    {
        if (m_blind)
            ++t.rows;
        else
            addRow(t, row, m_slots);
    }

    // The totals of the run of group `level` that the current row opens (of
    // every row for -1), read ahead over a cursor of their own.
    Totals runTotals(int level) const
    {
        Totals t = emptyTotals();
        if (!m_hasCur)
            return t;
        std::unique_ptr<RowCursor> ahead = m_table.from(m_carry.row, &m_narrow);
        while (const Row* r = ahead->next()) {
            for (int l = 0; l <= level; ++l) {
                const size_t col = static_cast<size_t>(m_groupCols[static_cast<size_t>(l)]);
                if ((*r)[col].toString() != m_keys[static_cast<size_t>(l)])
                    return t;
            }
            add(t, *r);
        }
        return t;
    }

    void read(Row& into, bool& has)
    {
        into.resize(m_columns.size());
        has = m_cursor->nextInto(into);
        if (!has)
            return;
        // Copied, so the row's text keeps its own room for the next row.
        for (size_t l = 0; l < m_groupCols.size(); ++l)
            formatValueInto(into[static_cast<size_t>(m_groupCols[l])], QString(), m_keys[l]);
    }

    // The current row becomes the one before.
    void shift()
    {
        std::swap(m_prev, m_cur);
        m_hasPrev = m_hasCur;
        std::swap(m_prevKeys, m_keys);
    }

    const ReportTemplate& m_t;
    RowTable& m_table;
    const Columns& m_columns;
    const std::vector<int>& m_slots;
    size_t m_slotCount;
    const std::vector<bool>& m_narrow;
    const std::vector<bool>& m_wide;
    bool m_counting;
    bool m_blind = false;
    const std::vector<bool>* only() const { return m_counting ? &m_narrow : &m_wide; }
    std::vector<int> m_groupCols;
    Carry m_carry;
    std::unique_ptr<RowCursor> m_cursor;
    Row m_prev, m_cur;
    bool m_hasPrev = false, m_hasCur = false;
    std::vector<QString> m_keys, m_prevKeys;
};

// A report laid out page by page.
class PagedReport : public PageSource {
public:
    PagedReport(const ReportTemplate& t, const ParamValues& params, std::shared_ptr<RowSource> source)
        : m_t(t), m_source(std::move(source)), m_builder(m_t, params, *m_source, m_t.columns, 0)
    {
        m_builder.useSpareLines(&m_spare);
        m_format = {m_t.title, m_t.columns, m_t.lines, m_t.landscape};
        m_room = m_t.lines - static_cast<int>(m_t.pageHead.size() + m_t.pageFoot.size());
        m_table = m_source->table(m_t, params);
        m_columns = Columns(m_table->columns());
        m_builder.checkColumns([this](const QString& c) { return m_columns.index(c); });
        // The columns the bands total, each given a slot.
        m_slots.assign(m_columns.size(), -1);
        auto band = [&](const Band& b) {
            for (const BandLine& l : b)
                for (const Item& i : l.items)
                    if (i.kind == Item::Kind::Sum || (i.kind == Item::Kind::Count && i.source != QLatin1String("*"))) {
                        int& slot = m_slots[static_cast<size_t>(m_columns.index(i.source))];
                        if (slot < 0)
                            slot = static_cast<int>(m_slotCount++);
                    }
        };
        band(m_t.reportHead);
        band(m_t.detail);
        band(m_t.reportFoot);
        for (const GroupDef& g : m_t.groups) {
            band(g.head);
            band(g.foot);
        }
        m_narrow.assign(m_columns.size(), false);
        for (size_t c = 0; c < m_slots.size(); ++c)
            m_narrow[c] = m_slots[c] >= 0;
        for (const GroupDef& g : m_t.groups)
            m_narrow[static_cast<size_t>(m_columns.index(g.field))] = true;
        for (const SubreportDef& sub : m_t.subreports)
            for (const auto& link : sub.link)
                m_narrow[static_cast<size_t>(m_columns.index(link.second))] = true;
        // The columns any band prints or totals, read by a walk that lays out.
        m_wide = m_narrow;
        auto printed = [&](const Band& b) {
            for (const BandLine& l : b)
                for (const Item& i : l.items)
                    if (const int c = m_columns.index(i.source); i.kind == Item::Kind::Field && c >= 0)
                        m_wide[static_cast<size_t>(c)] = true;
        };
        printed(m_t.pageHead);
        printed(m_t.pageFoot);
        printed(m_t.reportHead);
        printed(m_t.detail);
        printed(m_t.reportFoot);
        for (const GroupDef& g : m_t.groups) {
            printed(g.head);
            printed(g.foot);
        }
        count();
    }

    const PageFormat& format() const override { return m_format; }
    int pageCount() const override { return static_cast<int>(m_starts.size()); }

    void recycle(Page&& page) override
    {
        // About a page's worth is kept.
        for (Line& l : page.lines)
            if (m_spare.size() < static_cast<size_t>(std::max(m_t.lines, 1)) * 2)
                m_spare.push_back(std::move(l));
    }

    Page page(int index) override
    {
        if (index < 0 || index >= pageCount())
            throw ReportError(ReportError::BadSettings, QStringLiteral("The report has no page %1.").arg(index + 1));
        // The page after the one laid out last starts where that one ended.
        if (!m_live || index != m_livePage) {
            m_live = std::make_unique<Walk>(m_t, *m_table, m_columns, m_slots, m_slotCount, m_narrow, m_wide, false);
            if (!m_starts[static_cast<size_t>(index)].summed)
                addUpCarried(index);
            const Start& s = m_starts[static_cast<size_t>(index)];
            if (s.first)
                m_live->start();
            else
                m_live->restore(s.carry);
            m_liveLine = s.line;
            m_liveLines.reset();
        }
        std::vector<Line> body;
        body.reserve(static_cast<size_t>(std::max(m_room, 0)));
        const int at = m_liveLine;
        m_livePage = -1;  // until the page is whole
        walk(*m_live, at, &body, m_liveLines, [&](int line) {
            m_liveLine = line;
            return false;
        });
        m_livePage = index + 1;

        Scope s;
        s.page = index + 1;
        s.pages = pageCount();
        Page page;
        page.lines.reserve(static_cast<size_t>(std::max(m_t.lines, 0)) + m_t.pageHead.size());
        for (const BandLine& bl : m_t.pageHead)
            page.lines.push_back(pageLine(bl, s));
        for (Line& l : body)
            page.lines.push_back(std::move(l));
        if (!m_t.pageFoot.empty()) {
            page.lines.resize(static_cast<size_t>(m_t.lines - static_cast<int>(m_t.pageFoot.size())));
            for (const BandLine& bl : m_t.pageFoot)
                page.lines.push_back(pageLine(bl, s));
        }
        return page;
    }

private:
    // Where a page's body starts: at the first line of the report, or at
    // line `line` of the block the walk gives at `carry`.
    struct Start {
        bool first = false;
        Carry carry;
        int line = 0;
        bool summed = true;  // false: the carried sums are still to be added up
    };

    // Whether every block's size is known without reading a value: no groups
    // (their runs end where the values change) and no sub-report in a band
    // the walk lays out (its lines are as many as its rows).
    bool sizesFixed() const
    {
        return m_t.groups.empty() && !hasSubreport(m_t.reportHead) && !hasSubreport(m_t.detail)
               && !hasSubreport(m_t.reportFoot);
    }

    // A line of the page head or foot. One that prints neither the page's
    // number nor the count of pages is the same on every page: made once.
    Line pageLine(const BandLine& bl, const Scope& s)
    {
        auto it = m_samePage.find(&bl);
        if (it == m_samePage.end()) {
            const bool same = std::all_of(bl.items.begin(), bl.items.end(), [](const Item& i) {
                return i.kind == Item::Kind::Fill || i.kind == Item::Kind::Param
                       || (i.kind == Item::Kind::Text && !i.source.contains(QLatin1String("{page}"))
                           && !i.source.contains(QLatin1String("{pages}")));
            });
            it = m_samePage.emplace(&bl, same ? std::optional<Line>(m_builder.line(bl, s)) : std::nullopt).first;
        }
        return it->second ? *it->second : m_builder.line(bl, s);
    }

    // The counting pass: every page's start, no text made but a sub-report's.
    // Where no value decides a block's size it counts the rows without
    // reading them, and the sums carried into a page are added up when the
    // page is first laid out from its start.
    void count()
    {
        Walk w(m_t, *m_table, m_columns, m_slots, m_slotCount, m_narrow, m_wide, true);
        const std::optional<size_t> rows = sizesFixed() ? m_table->size() : std::nullopt;
        if (rows)
            w.startBlind(*rows);
        else
            w.start();
        const bool summed = !rows || m_slotCount == 0;
        m_starts.push_back(Start{true, {}, 0});
        std::optional<std::vector<Line>> none;
        walk(w, 0, nullptr, none, [&](int line) {
            m_starts.push_back(Start{false, w.carry(), line, summed});
            return true;
        });
    }

    // The sums carried into page `index` (and into every page before it that
    // lacks them), each added in row order from the report's first row, as
    // a walk from the start adds them. Only for a report without groups: its
    // one run is the whole report.
    void addUpCarried(int index)
    {
        int known = index;
        while (known > 0 && !m_starts[static_cast<size_t>(known)].summed)
            --known;
        Totals t;
        size_t row = 0;
        if (known == 0) {
            t.sums.assign(m_slotCount, 0.0);
            t.counts.assign(m_slotCount, 0);
        } else {
            t = m_starts[static_cast<size_t>(known)].carry.totals.back();
            row = m_starts[static_cast<size_t>(known)].carry.row;
        }
        std::unique_ptr<RowCursor> rows = m_table->from(row, &m_narrow);
        Row r(m_columns.size());
        for (int k = known + 1; k <= index; ++k) {
            Start& s = m_starts[static_cast<size_t>(k)];
            for (; row < s.carry.row; ++row) {
                if (!rows->nextInto(r))
                    throw ReportError(ReportError::BadSettings, QStringLiteral("The report's rows changed while it was laid out."));
                addRow(t, r, m_slots);
            }
            s.carry.totals.back() = t;
            s.summed = true;
        }
    }

    // The lines of the current block (onto the end of `into`, when given).
    std::vector<Line> lines(Walk& w)
    {
        std::vector<Line> out;
        lines(w, out);
        return out;
    }
    void lines(Walk& w, std::vector<Line>& into)
    {
        Totals totals;
        const Scope s = w.scope(totals);
        m_builder.bandLines(w.band(), s, into);
    }

    int size(Walk& w)
    {
        return hasSubreport(w.band()) ? static_cast<int>(lines(w).size()) : static_cast<int>(w.band().size());
    }

    // The size of the blocks the current one must stay with, itself included.
    int keptSize(Walk& w)
    {
        int n = size(w);
        if (!w.keepWithNext())
            return n;
        std::unique_ptr<Walk> ahead = w.fork();
        ahead->advance();
        while (ahead->settle()) {
            n += size(*ahead);
            if (!ahead->keepWithNext())
                break;
            ahead->advance();
        }
        return n;
    }

    // Lays the blocks out from line `from` of the current block onto a fresh
    // page: into `body` when given. At each new page `onBreak` is told the
    // line of the current block the page starts with; it returns false to stop
    // there (the walk stays at that block, `pending` keeps its lines).
    template <typename OnBreak>
    void walk(Walk& w, int from, std::vector<Line>* body, std::optional<std::vector<Line>>& pending, OnBreak onBreak)
    {
        int used = 0;
        std::vector<Line> text;  // the current block's lines; its room serves every block
        while (w.settle()) {
            int n = 0;
            if (body) {
                if (pending)
                    text = std::move(*pending);
                else
                    text.clear(), lines(w, text);
                pending.reset();
                n = static_cast<int>(text.size());
            } else {
                n = size(w);
            }
            if (from == 0 && used > 0 && used + std::min(keptSize(w), m_room) > m_room) {
                if (!onBreak(0)) {
                    if (body)
                        pending = std::move(text);
                    return;
                }
                used = 0;
            }
            for (int i = from; i < n; ++i) {
                // A block longer than a page runs on over the next ones.
                if (used >= m_room) {
                    if (!onBreak(i)) {
                        if (body)
                            pending = std::move(text);
                        return;
                    }
                    used = 0;
                }
                if (body)
                    body->push_back(std::move(text[static_cast<size_t>(i)]));
                ++used;
            }
            from = 0;
            w.advance();
        }
    }

    const ReportTemplate m_t;
    std::shared_ptr<RowSource> m_source;
    Builder m_builder;
    PageFormat m_format;
    int m_room = 0;
    std::unique_ptr<RowTable> m_table;
    Columns m_columns;
    std::vector<int> m_slots;  // by column; -1 for a column no band totals
    size_t m_slotCount = 0;
    std::vector<bool> m_narrow;  // by column: read by a walk that only counts
    std::vector<bool> m_wide;    // by column: read by a walk that lays out
    std::vector<Start> m_starts;
    // The walk at the start of page m_livePage, for reading on in order.
    std::unique_ptr<Walk> m_live;
    int m_livePage = -1;
    int m_liveLine = 0;
    std::optional<std::vector<Line>> m_liveLines;
    std::vector<Line> m_spare;  // lines of pages given back
    std::unordered_map<const BandLine*, std::optional<Line>> m_samePage;  // page band lines made once
};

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

namespace vv::report {

bool RowCursor::nextInto(db::Recordset::Row& into)
{
    const db::Recordset::Row* r = next();
    if (!r)
        return false;
    for (size_t i = 0; i < r->size() && i < into.size(); ++i)
        into[i] = (*r)[i];
    return true;
}

std::unique_ptr<RowTable> RowSource::table(const ReportTemplate& t, const ParamValues& params)
{
    return std::make_unique<RecordsetTable>(rows(t, QString(), params));
}

std::unique_ptr<PageSource> layOutPages(const ReportTemplate& t, const ParamValues& params,
                                        std::shared_ptr<RowSource> source)
{
    return std::make_unique<PagedReport>(t, params, std::move(source));
}

Document wholeDocument(PageSource& pages)
{
    Document doc;
    const PageFormat& f = pages.format();
    doc.title = f.title;
    doc.columns = f.columns;
    doc.lines = f.lines;
    doc.landscape = f.landscape;
    const int n = pages.pageCount();
    doc.pages.reserve(static_cast<size_t>(n));
    for (int p = 0; p < n; ++p)
        doc.pages.push_back(pages.page(p));
    return doc;
}

} // namespace vv::report
