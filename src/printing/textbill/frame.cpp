#include "printing/textbill/frame.h"

#include <map>
#include <stdexcept>

namespace vv::printing::textbill {

int capacity(const FrameLayout& layout, const KindPlan& plan, const Margins& margins)
{
    return layout.pageLength - margins.top - margins.bottom - plan.reserved;
}

int resumeCapacity(const FrameLayout& layout, const KindPlan& plan, const Margins& margins)
{
    if (plan.resumeReserved == kSameReserved)
        return capacity(layout, plan, margins);
    return layout.pageLength - margins.top - margins.bottom - plan.resumeReserved;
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
        begin();
        for (const PrintLine& line : m_doc.lines) {
            const double amount = m_layout.body.lineAmount ? m_layout.body.lineAmount(line.item) : 0.0;
            Totals adds;
            adds.qty = line.item.Qty;
            adds.free = line.item.Qty1;
            adds.amount = amount;
            writeBody(m_layout.body.lines(input(), line, amount), adds);
        }
        return end();
    }

    QStringList run(const std::vector<BodyPiece>& body, const std::any& record)
    {
        m_record = &record;
        begin();
        for (const BodyPiece& piece : body)
            writeBody(piece.lines, piece.adds);
        return end();
    }

private:
    BlockInput input() const
    {
        return BlockInput{m_doc, m_company, m_kind, m_argument, m_totals, m_page, m_record};
    }

    void begin()
    {
        m_cap = capacity(m_layout, m_plan, m_margins);
        m_breaking = m_plan.breaks && m_cap > 0;
        if (m_plan.topMargin)
            margin(m_margins.top);
        write(m_plan.head);
    }

    void writeBody(const QStringList& lines, const Totals& adds)
    {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (m_breaking && m_onPage >= m_cap)
                pageBreak();
            if (i == 0) {
                m_totals.qty += adds.qty;
                m_totals.free += adds.free;
                m_totals.amount += adds.amount;
                m_totals.debit += adds.debit;
                m_totals.credit += adds.credit;
                ++m_totals.items;
            }
            m_out << lines[i];
            ++m_onPage;
        }
    }

    QStringList end()
    {
        if (m_layout.body.trailing)
            for (const QString& line : m_layout.body.trailing(input())) {
                if (m_breaking && m_onPage >= m_cap)
                    pageBreak();
                m_out << line;
                ++m_onPage;
            }
        fill(m_cap);
        write(m_plan.afterBody);
        write(m_plan.closing);
        if (m_plan.bottomMargin)
            margin(m_margins.bottom);
        return m_out;
    }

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
        if (m_plan.pageMode == PageMode::RepeatedFoot) {
            write(m_plan.closing);
            margin(m_margins.bottom);
            ++m_page;
            margin(m_margins.top);
            write(m_plan.head);
            m_onPage = 0;
            m_cap = resumeCapacity(m_layout, m_plan, m_margins);
            return;
        }
        write(m_plan.carry);
        margin(m_margins.bottom);
        ++m_page;
        margin(m_margins.top);
        write(m_plan.resume);
        write(m_plan.broughtForward);
        m_onPage = 1;
        m_cap = resumeCapacity(m_layout, m_plan, m_margins);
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
        for (int i = 0; i < lines; ++i)
            m_out << QString();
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
    int m_cap = 0;          // body lines of the current page
    bool m_breaking = false;
    const std::any* m_record = nullptr;
    QStringList m_out;
    std::map<const Block*, QStringList> m_kept;  // what the blocks written the same on every page wrote
};

} // namespace

QStringList render(const FrameLayout& layout, const KindPlan& plan, const PrintDoc& doc, const Context& company,
                   const Margins& margins, int kind, int argument)
{
    return Renderer(layout, plan, doc, company, margins, kind, argument).run();
}

QStringList renderPieces(const FrameLayout& layout, const KindPlan& plan, const std::vector<BodyPiece>& body,
                         const std::any& record, const Context& company, const Margins& margins, int kind,
                         int argument)
{
    static const PrintDoc none;
    return Renderer(layout, plan, none, company, margins, kind, argument).run(body, record);
}

} // namespace vv::printing::textbill
