#include "printing/textbill/frame.h"

#include <algorithm>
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

    // What the closing block hands back as the amount in words.
    const std::optional<QString>& words() const { return m_words; }

    QStringList run()
    {
        begin();
        writeLines(m_doc.lines, 1, m_kind);
        if (breaksAtEnd())
            pageBreak();
        if (m_plan.linkedHead && m_doc.linkedHeader) {
            // The linked document's heading keeps more than linkedKeep lines
            // of the page below it, else it opens the next page, whatever
            // the capacity.
            if (m_plan.breaks && m_cap - m_onPage <= m_plan.linkedKeep) {
                for (; m_onPage < m_cap; ++m_onPage)
                    m_out << QString();
                pageBreak();
            }
            const qsizetype before = m_out.size();
            write(m_plan.linkedHead);
            m_onPage += int(m_out.size() - before);
            // The linked document's lines are numbered from 1 under their heading.
            m_serial = 0;
            writeLines(m_doc.linkedLines, -1, m_doc.linkedHeader->DocId);
        }
        if (m_layout.body.tail)
            for (const QString& l : m_layout.body.tail(input()))
                bodyLine(l);
        return end();
    }

    QStringList run(const std::vector<BodyPiece>& body, const std::any& record)
    {
        m_record = &record;
        begin();
        for (const BodyPiece& piece : body) {
            ++m_serial;
            const bool last = &piece == &body.back();
            writeBody(piece.lines, piece.adds, last && m_plan.lastNameCut, piece.pageTested);
        }
        return end();
    }

private:
    BlockInput input() const
    {
        return BlockInput{m_doc, m_company, m_kind, m_argument, m_totals, m_page, m_serial, m_record, m_onPage};
    }

    // The body lines of document lines, their figures added to the totals
    // with the sign (a linked return's are taken off).
    void writeLines(const std::vector<PrintLine>& docLines, double sign, int kind)
    {
        const Body& body = m_layout.body;
        std::vector<const PrintLine*> order;
        order.reserve(docLines.size());
        for (const PrintLine& line : docLines)
            order.push_back(&line);
        if (body.byChallan)
            std::stable_sort(order.begin(), order.end(), [](const PrintLine* a, const PrintLine* b) {
                return a->item.LnkTrnId < b->item.LnkTrnId;
            });
        qint64 lastChallan = -1;
        for (const PrintLine* line : order) {
            ++m_serial;
            if (body.before)
                for (const QString& l : body.before(input(), *line, lastChallan))
                    bodyLine(l);
            const double amount = body.lineNet      ? body.lineNet(m_doc, kind, line->item)
                                  : body.lineAmount ? body.lineAmount(line->item)
                                                    : 0.0;
            // The page breaks before the item line is made, which may show where it stands.
            breakIfFull();
            Totals adds;
            adds.qty = sign * line->item.Qty;
            adds.free = sign * line->item.Qty1;
            adds.amount = sign * amount;
            writeBody(body.lines(input(), *line, amount), adds);
        }
    }

    void begin()
    {
        if (m_plan.topMargin)
            margin(m_margins.top, m_layout.topMarginLine);
        const qsizetype before = m_out.size();
        write(m_plan.head);
        m_cap = pageCapacity(int(m_out.size() - before));
        m_breaking = m_plan.breaks && m_cap > 0;
        // Room for two body lines a document line, and a page per page of them.
        const qsizetype body = qsizetype(m_doc.lines.size() + m_doc.linkedLines.size()) * 2;
        m_out.reserve(m_breaking ? (body / m_cap + 1) * m_layout.pageLength : body + m_layout.pageLength);
    }

    // The body lines of one document line: the line's totals go to the page
    // of its first line. Every line breaks the page like any body line, the
    // continuation of the last document line and a table after it too: a
    // page never runs past its body, so every later page stays on its form.
    // `cut`: the continuation lines stop at a full body instead, the rest
    // not printed. `tested`: a page test follows each of its lines.
    void writeBody(const QStringList& lines, const Totals& adds, bool cut = false, bool tested = true)
    {
        m_lastPieces = int(lines.size());
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0 && cut && m_breaking && m_full) {
                m_lastPieces = int(i);
                break;
            }
            breakIfFull();
            if (i == 0) {
                m_totals.qty += adds.qty;
                m_totals.free += adds.free;
                m_totals.amount += adds.amount;
                m_totals.debit += adds.debit;
                m_totals.credit += adds.credit;
                ++m_totals.items;
            }
            m_out << lines[i];
            counted();
            if (!tested)
                m_full = false;
        }
    }

    QStringList end()
    {
        // A repeated-foot page breaks after the line that fills its body, the
        // last one too: the next page's body is all empty lines.
        if (m_plan.pageMode == PageMode::RepeatedFoot && m_breaking && m_onPage >= m_cap)
            pageBreak();
        fill(m_cap, closingShortfall(m_cap));
        write(m_plan.afterBody);
        write(m_plan.closing);
        if (m_plan.wordsHandedBack)
            m_words = m_plan.wordsHandedBack(input());
        if (m_plan.bottomMargin)
            margin(m_margins.bottom, m_layout.closingMarginLine.value_or(m_layout.marginLine));
        return m_out;
    }

    // A kind that reserves its head and page foot: a head whose lines vary
    // with the document leaves the body what the page has beside it, so
    // every page keeps its length.
    bool reservesPage() const { return m_plan.reserved > 0 && bool(m_plan.carry); }

    int pageCapacity(int headLines) const
    {
        if (!reservesPage() || m_plan.head.lines != kVaries)
            return capacity(m_layout, m_plan, m_margins);
        return m_layout.pageLength - m_margins.top - m_margins.bottom - headLines - m_plan.carry.lines;
    }

    // A closing block shorter than the page foot it stands for is preceded
    // by as many more empty lines, so the bill ends at the foot of its page.
    int closingShortfall(int cap) const
    {
        if (!reservesPage() || m_plan.closing.lines != kVaries || !m_plan.closing || cap <= 0
            || m_plan.fill.to != Fill::To::Capacity)
            return 0;
        return std::max(0, m_plan.carry.lines - int(m_plan.closing.write(input()).size()));
    }

    // A body full on the document's last body line breaks where the plan says so.
    bool breaksAtEnd() const
    {
        if (!m_breaking || !m_full || m_lastPieces == 0)
            return false;
        switch (m_plan.fullAtEnd) {
        case FullAtEnd::Closes:
            return false;
        case FullAtEnd::BreaksAfterNamePiece:
            return m_lastPieces > 1;
        case FullAtEnd::Breaks:
            return true;
        }
        return false;
    }

    // A page breaks when a body line filled it and any body line follows.
    void breakIfFull()
    {
        if (m_breaking && m_full)
            pageBreak();
    }

    void bodyLine(const QString& line)
    {
        breakIfFull();
        m_out << line;
        counted();
    }

    // A body line written: the page test counts it, and the page is full
    // when the count comes to the capacity exactly. The B/F line a page
    // break writes counts but is not tested.
    void counted()
    {
        ++m_onPage;
        m_full = m_onPage == m_cap;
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

    void margin(int lines, const QString& text)
    {
        for (int i = 0; i < lines; ++i)
            m_out << text;
    }

    void pageBreak()
    {
        m_full = false;
        if (m_plan.pageMode == PageMode::RepeatedFoot) {
            write(m_plan.closing);
            margin(m_margins.bottom, m_layout.marginLine);
            ++m_page;
            margin(m_margins.top, m_layout.topMarginLine);
            write(m_plan.head);
            m_onPage = 0;
        } else {
            write(m_plan.carry);
            margin(m_margins.bottom, m_layout.marginLine);
            ++m_page;
            margin(m_margins.top, m_layout.topMarginLine);
            write(m_plan.resume);
            write(m_plan.broughtForward);
            m_onPage = 1;
        }
        if (m_plan.resumeReserved != kSameReserved)
            m_cap = resumeCapacity(m_layout, m_plan, m_margins);
    }

    void fill(int cap, int extra)
    {
        int lines = extra;
        switch (m_plan.fill.to) {
        case Fill::To::Nothing:
            break;
        case Fill::To::Capacity:
            lines += cap > 0 ? std::max(0, cap - m_onPage) : 0;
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
    int m_serial = 0;
    int m_cap = 0;          // body lines of the current page
    int m_lastPieces = 0;   // body lines of the document line written last
    bool m_full = false;    // the last body line written filled the page
    bool m_breaking = false;
    const std::any* m_record = nullptr;
    QStringList m_out;
    std::optional<QString> m_words;
    std::map<const Block*, QStringList> m_kept;  // what the blocks written the same on every page wrote
};

} // namespace

QStringList render(const FrameLayout& layout, const KindPlan& plan, const PrintDoc& doc, const Context& company,
                   const Margins& margins, int kind, int argument, std::optional<QString>* words)
{
    Renderer renderer(layout, plan, doc, company, margins, kind, argument);
    QStringList lines = renderer.run();
    if (words)
        *words = renderer.words();
    return lines;
}

QStringList renderPieces(const FrameLayout& layout, const KindPlan& plan, const std::vector<BodyPiece>& body,
                         const std::any& record, const Context& company, const Margins& margins, int kind,
                         int argument)
{
    static const PrintDoc none;
    return Renderer(layout, plan, none, company, margins, kind, argument).run(body, record);
}

} // namespace vv::printing::textbill
