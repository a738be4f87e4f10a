#include "printing/textbill/frame.h"

#include <map>
#include <stdexcept>

namespace vv::printing::textbill {

int capacity(const FrameLayout& layout, const KindPlan& plan, const Margins& margins)
{
    return layout.pageLength - margins.top - margins.bottom - plan.reserved;
}

namespace {

class Renderer {
public:
    Renderer(const FrameLayout& layout, const KindPlan& plan, const PrintDoc& doc, const Context& company,
             const Margins& margins, int kind, int argument)
        : m_layout(layout), m_plan(plan), m_doc(doc), m_company(company), m_margins(margins), m_kind(kind),
          m_argument(argument)
    {
    }

    QStringList run()
    {
        const int cap = capacity(m_layout, m_plan, m_margins);
        const bool breaking = m_plan.breaks && cap > 0;
        if (m_plan.topMargin)
            margin(m_margins.top);
        write(m_plan.head);
        body(m_doc.lines, 1, breaking, cap);
        if (m_plan.linkedHead && m_doc.linkedHeader) {
            if (breaking && cap - m_onPage <= m_plan.linkedKeep) {
                for (; m_onPage < cap; ++m_onPage)
                    m_out << QString();
                pageBreak();
            }
            const qsizetype before = m_out.size();
            write(m_plan.linkedHead);
            m_onPage += int(m_out.size() - before);
            body(m_doc.linkedLines, -1, breaking, cap);
        }
        fill(cap);
        write(m_plan.afterBody);
        write(m_plan.closing);
        if (m_plan.bottomMargin)
            margin(m_margins.bottom);
        return m_out;
    }

private:
    // Body lines; a page breaks before a line when the page is full.
    void body(const std::vector<PrintLine>& docLines, double sign, bool breaking, int cap)
    {
        for (const PrintLine& line : docLines) {
            const double amount = m_layout.body.lineAmount ? m_layout.body.lineAmount(line.item) : 0.0;
            // The page breaks before the item line is made, which may show where it stands.
            if (breaking && m_onPage >= cap)
                pageBreak();
            const QStringList lines = m_layout.body.lines(input(), line, amount);
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0 && breaking && m_onPage >= cap)
                    pageBreak();
                if (i == 0) {
                    m_totals.qty += sign * line.item.Qty;
                    m_totals.free += sign * line.item.Qty1;
                    m_totals.amount += sign * amount;
                }
                m_out << lines[i];
                ++m_onPage;
            }
        }
    }

    BlockInput input() const { return BlockInput{m_doc, m_company, m_kind, m_argument, m_totals, m_page, m_onPage}; }

    void write(const Block& block)
    {
        if (!block)
            return;
        if (block.samePerPage)
            if (const auto it = m_kept.find(&block); it != m_kept.end()) {
                m_out << it->second;
                return;
            }
        const QStringList lines = block.write(input());
        if (block.lines != kVaries && lines.size() != block.lines)
            throw std::logic_error(QStringLiteral("The block %1 wrote %2 lines, not %3")
                                       .arg(block.name)
                                       .arg(lines.size())
                                       .arg(block.lines)
                                       .toStdString());
        m_out << lines;
        if (block.samePerPage)
            m_kept.emplace(&block, lines);
    }

    void margin(int lines)
    {
        for (int i = 0; i < lines; ++i)
            m_out << m_layout.marginLine;
    }

    void pageBreak()
    {
        write(m_plan.carry);
        margin(m_margins.bottom);
        ++m_page;
        margin(m_margins.top);
        write(m_plan.resume);
        write(m_plan.broughtForward);
        m_onPage = 1;
    }

    void fill(int cap)
    {
        int lines = 0;
        switch (m_plan.fill.to) {
        case Fill::To::Nothing:
            break;
        case Fill::To::Capacity:
            lines = cap > 0 ? cap - m_onPage : 0;
            break;
        case Fill::To::Lines:
            lines = m_plan.fill.lines - m_onPage;
            break;
        }
        for (int i = 0; i < lines; ++i, ++m_onPage)
            m_out << (m_plan.fill.line ? m_plan.fill.line(input()) : QString());
    }

    const FrameLayout& m_layout;
    const KindPlan& m_plan;
    const PrintDoc& m_doc;
    const Context& m_company;
    Margins m_margins;
    int m_kind;
    int m_argument;
    Totals m_totals;
    int m_page = 1;
    int m_onPage = 0;
    QStringList m_out;
    std::map<const Block*, QStringList> m_kept;  // what the blocks written the same on every page wrote
};

} // namespace

QStringList render(const FrameLayout& layout, const KindPlan& plan, const PrintDoc& doc, const Context& company,
                   const Margins& margins, int kind, int argument)
{
    return Renderer(layout, plan, doc, company, margins, kind, argument).run();
}

} // namespace vv::printing::textbill
