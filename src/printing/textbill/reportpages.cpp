/*
 * Lays out a report as numbered pages collected in m_lines. After begin(), line() counts the body
 * and turns the page, and finish() closes the last one. Text goes through write(), which drops it
 * while m_on is false, so skipped pages still count.
 */
#include "printing/textbill/reportpages.h"

#include "common/context.h"
#include "common/libnum.h"
#include "printing/textbill/fields.h"

#include <cmath>

namespace vv::printing::textbill {

ReportPages::ReportPages(int pageLength, int startPage, Header firstHeader, Header laterHeader)
    : m_length(pageLength), m_start(startPage), m_first(std::move(firstHeader)), m_later(std::move(laterHeader))
{
    m_on = m_start <= 1;
}

void ReportPages::write(const QString& text)
{
    if (m_on)
        m_lines << text;
}

void ReportPages::begin()
{
    const QStringList head = m_first(m_page);
    for (const QString& l : head)
        write(l);
    m_counter = static_cast<int>(head.size());
}

void ReportPages::footer()
{
    if (m_footer) {
        for (const QString& l : m_footer(m_page))
            write(l);
        return;
    }
    write(kNormal + rule(80));
    write(Spc(60) + R(18, QStringLiteral("Page No : ") + QString::number(m_page)));
    write(QString());
}

void ReportPages::laterHeader()
{
    m_counter = 0;
    ++m_page;
    if (m_page == m_start)
        m_on = true;
    const QStringList head = m_later(m_page);
    for (const QString& l : head)
        write(l);
    m_counter += static_cast<int>(head.size());
}

void ReportPages::line(const QString& text)
{
    write(text);
    ++m_counter;
    // With a length of 60 and a header of 8 lines, the 52nd body line turns the page. Only an
    // exact hit does so, so lineNoBreak must not carry the counter to the length or past it before
    // another line().
    if (m_counter == m_length) {
        footer();
        laterHeader();
    }
}

void ReportPages::lineNoBreak(const QString& text)
{
    write(text);
    ++m_counter;
}

void ReportPages::finish()
{
    // Adds nothing when the counter already stands at the length or beyond.
    while (m_counter < m_length) {
        write(QString());
        ++m_counter;
    }
    footer();
}

QString statementCompanyName()
{
    const QString name = ctx().gCompName;
    return Spc(40 - static_cast<int>(name.size())) + kDoubleWidth + name;
}

QStringList statementCompanyLines()
{
    const Context& c = ctx();
    return {QString(), statementCompanyName(), C(80, c.gCompAdd1 + QStringLiteral(" ") + c.gCompAdd2),
            C(80, c.gCompCity + QStringLiteral("-") + c.gCompPin + QStringLiteral(", ") + c.gCompState
                      + QStringLiteral(", ") + c.gCompLine1 + QStringLiteral(". Phone: ") + c.gCompPhone
                      + QStringLiteral(", ") + c.gCompLine2)};
}

// Rounding matters: 0.29 * 100 falls just below 29 in binary, and cutting it off would give 28.
qint64 toPaise(double amount) { return std::llround(amount * 100.0); }

QString paiseText(qint64 paise, bool blankZero)
{
    if (paise == 0 && blankZero)
        return QString();
    // The sign is handled apart because -5 / 100 is 0 and would lose it: -5 gives -0.05, and 1205
    // gives 12.05.
    const qint64 a = paise < 0 ? -paise : paise;
    return (paise < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char('.')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

} // namespace vv::printing::textbill
