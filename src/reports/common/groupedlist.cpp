/*
 * Turns rows already sorted by group and product into screen lines, in one pass and without
 * sorting them itself. For each row it writes the headings that are due, then the row, then
 * compares it with the next row to see which levels end. A level that ends writes its total if it
 * has one, clears its sums and makes its heading due again. All four levels add up the amounts
 * directly from the rows, so no total depends on another being shown.
 */
#include "reports/common/groupedlist.h"

#include "common/libnum.h"

namespace vv::reports {

namespace {

// Used for comparing only, so " Tools" and "TOOLS" are one group; the heading shows the name of
// the group's first row.
QString groupKey(const QString& name) { return name.trimmed().toUpper(); }

bool tracked(const GroupedLevel& l) { return l.heading || l.total; }

// Serves a single run: the sums and the output start empty, and run() moves the output away. It
// keeps a reference to the profile, which has to outlive it.
class Filler {
public:
    explicit Filler(const GroupedListProfile& p) : m_p(p), m_totals(4, std::vector<double>(p.totalColumns.size(), 0.0))
    {
    }

    std::vector<ScreenLine> run(const std::vector<GroupedRow>& rows)
    {
        const bool products = tracked(m_p.product);
        bool newMain = true, newSub = true, newProduct = true;
        int shown = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            const GroupedRow& r = rows[i];
            // Worked out before any heading is written, so several headings due together share one
            // blank row above them.
            const bool headingDue = (newMain && m_p.main.heading) || (newSub && m_p.sub.heading)
                                    || (newProduct && products && m_p.product.heading);
            if (m_p.blankRows && headingDue && shown > 0)
                m_out.push_back(blank());
            if (newMain && m_p.main.heading)
                heading(m_p.main, r.mainGroup, {});
            if (newSub && m_p.sub.heading)
                heading(m_p.sub, r.subGroup, {});
            if (newProduct && products && m_p.product.heading)
                heading(m_p.product, r.productName, r.productCells);
            m_out.push_back(padded(r.line));
            for (auto& level : m_totals)
                for (size_t a = 0; a < level.size() && a < r.amounts.size(); ++a)
                    level[a] += r.amounts[a];
            ++shown;
            newMain = newSub = newProduct = false;

            const GroupedRow* next = i + 1 < rows.size() ? &rows[i + 1] : nullptr;
            // Each level ends with the one above it. From main group A, sub group X to main group
            // B, sub group X, the equal sub names still close X. On the last row mainEnds is true,
            // so the tests below never reach the null next.
            const bool mainEnds = !next || groupKey(next->mainGroup) != groupKey(r.mainGroup);
            const bool subEnds = mainEnds || groupKey(next->subGroup) != groupKey(r.subGroup);
            const bool productEnds = subEnds || next->productId != r.productId;
            // Inner totals come before outer ones. Amounts 10 and 5 for one product, then 7 for
            // another in the same sub group, give product totals 15 and 7 and a sub-group total of
            // 22.
            if (products && productEnds) {
                total(m_p.product, kProduct);
                newProduct = true;
            }
            if (subEnds) {
                total(m_p.sub, kSub);
                newSub = true;
                newProduct = true;
            }
            if (mainEnds) {
                total(m_p.main, kMain);
                newMain = true;
            }
        }
        total(m_p.grand, kGrand);
        return std::move(m_out);
    }

private:
    // Indexes into m_totals, so the order and the number must match the four lists made in the
    // constructor.
    enum { kProduct, kSub, kMain, kGrand };

    ScreenLine blank() const
    {
        ScreenLine l;
        for (int c = 0; c < m_p.columns; ++c)
            l.cells << QStringLiteral(" ");
        return l;
    }

    // Fills short lines up to the column count; a line with more cells is not cut.
    ScreenLine padded(ScreenLine l) const
    {
        while (l.cells.size() < m_p.columns)
            l.cells << QStringLiteral(" ");
        for (QString& c : l.cells)
            if (c.isEmpty())
                c = QStringLiteral(" ");
        return l;
    }

    static void style(ScreenLine& l, int column, const GroupedStyle& s)
    {
        // Without bold or a valid colour nothing is recorded for the cell.
        if (s.bold)
            l.boldColumns.push_back(column);
        if (s.colour.isValid())
            l.colours.emplace_back(column, s.colour);
    }

    void heading(const GroupedLevel& level, const QString& name, const std::vector<std::pair<int, QString>>& cells)
    {
        ScreenLine l = blank();
        l.cells[m_p.labelColumn] = level.headingPrefix + name.trimmed() + level.headingSuffix;
        // Written after the label, so a product cell aimed at the label column replaces the name.
        // Columns outside the list are skipped; labelColumn and totalColumns are not tested and
        // have to lie within it.
        for (const auto& [c, text] : cells)
            if (c >= 0 && c < m_p.columns)
                l.cells[c] = text.isEmpty() ? QStringLiteral(" ") : text;
        style(l, m_p.labelColumn, level.headingStyle);
        m_out.push_back(std::move(l));
    }

    void total(const GroupedLevel& level, int which)
    {
        std::vector<double>& sums = m_totals[static_cast<size_t>(which)];
        if (level.total) {
            ScreenLine l = blank();
            l.cells[m_p.labelColumn] = level.totalCaption;
            style(l, m_p.labelColumn, level.totalStyle);
            for (size_t a = 0; a < m_p.totalColumns.size(); ++a) {
                const int c = m_p.totalColumns[a];
                l.cells[c] = m_p.format ? m_p.format(sums[a]) : FmtNum(sums[a], 0);
                style(l, c, level.totalStyle);
            }
            m_out.push_back(std::move(l));
        }
        // Cleared even when the level shows no total, so the next group starts from zero either
        // way.
        std::fill(sums.begin(), sums.end(), 0.0);
    }

    const GroupedListProfile& m_p;
    std::vector<std::vector<double>> m_totals;  // product, sub, main, grand
    std::vector<ScreenLine> m_out;
};

} // namespace

std::vector<ScreenLine> groupedLines(const GroupedListProfile& profile, const std::vector<GroupedRow>& rows)
{
    return Filler(profile).run(rows);
}

} // namespace vv::reports
