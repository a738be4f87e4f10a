/*
 * Keeps a print position and a font, draws text and lines at that position, and records what was
 * drawn page by page. PageCanvas does the bookkeeping and leaves drawing, measuring and page
 * changes to its derived canvases. MeasuringCanvas passes its font on to another canvas, while
 * PainterCanvas paints on a paged Qt device and converts between twips and device units.
 */
#include "platform/print/pagecanvas.h"

#include "platform/print/printers.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace vv::print {

PageCanvas::~PageCanvas() = default;

void PageCanvas::setFontSize(double size)
{
    m_size = size;
    fontChanged();
}

void PageCanvas::setBold(bool bold)
{
    m_bold = bold;
    fontChanged();
}

void PageCanvas::print(const QString& text, bool newLine)
{
    if (!text.isEmpty()) {
        drawText(m_x, m_y, text);
        m_drawn.push_back({m_page, false, m_x, m_y, 0, 0, text, m_bold, m_size});
    }
    if (newLine) {
        // Goes down by one line of the current font, so an empty text with newLine leaves a blank
        // line.
        m_x = 0;
        m_y += textHeight();
    } else {
        m_x += textWidth(text);
    }
}

void PageCanvas::line(double x1, double y1, double x2, double y2)
{
    drawLine(x1, y1, x2, y2);
    // The record keeps the page and font in force now, as later calls change both.
    m_drawn.push_back({m_page, true, x1, y1, x2, y2, QString(), m_bold, m_size});
    // The position moves to the line's end, where the next text then starts.
    m_x = x2;
    m_y = y2;
}

void PageCanvas::newPage()
{
    // Comes first: if the page cannot be started and this throws, the page number and position
    // stay as they were.
    startPage();
    ++m_page;
    m_x = 0;
    m_y = 0;
}

void PageCanvas::endDoc()
{
    if (m_ended)
        return;
    // Set before finishing, so a second call does nothing even when finish() has thrown.
    m_ended = true;
    finish();
}

MeasuringCanvas::~MeasuringCanvas()
{
    // The other canvas gets its own font back.
    m_like.setFontSize(m_size);
    m_like.setBold(m_bold);
}

// The other canvas carries this font until the destructor restores its own, so it must outlive
// this one.
void MeasuringCanvas::fontChanged()
{
    m_like.setFontSize(fontSize());
    m_like.setBold(bold());
}

PainterCanvas::PainterCanvas(std::unique_ptr<QPagedPaintDevice> device) : m_device(std::move(device))
{
    m_painter = std::make_unique<QPainter>();
    if (!m_device || !m_painter->begin(m_device.get()))
        throw PrintError(482, QStringLiteral("Printer error: the printer could not be started."));
    m_dpi = m_device->logicalDpiY() > 0 ? m_device->logicalDpiY() : 1440;
    // No setter has run yet; this gives the painter its starting font and pen.
    fontChanged();
}

PainterCanvas::~PainterCanvas()
{
    // Covers a document left without endDoc(); the painter must end while its device still exists.
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

void PainterCanvas::fontChanged()
{
    if (!m_painter || !m_painter->isActive())
        return;
    QFont font(m_painter->font());
    font.setPointSizeF(fontSize());
    font.setBold(bold());
    m_painter->setFont(font);
    QPen pen(Qt::black);
    // Lines drawn while bold is set come out twice as thick.
    pen.setWidthF(toDevice(bold() ? 30 : 15));
    m_painter->setPen(pen);
}

double PainterCanvas::textWidth(const QString& text) const
{
    return toTwips(QFontMetricsF(m_painter->font(), m_device.get()).horizontalAdvance(text));
}

double PainterCanvas::textHeight(const QString&) const
{
    return toTwips(QFontMetricsF(m_painter->font(), m_device.get()).height());
}

double PainterCanvas::scaleHeight() const { return toTwips(m_device->height()); }
double PainterCanvas::scaleWidth() const { return toTwips(m_device->width()); }

void PainterCanvas::drawText(double x, double y, const QString& text)
{
    // The given y is the top of the text, but QPainter places the baseline; the ascent is already
    // in device units, so it is added after the conversion.
    const double ascent = QFontMetricsF(m_painter->font(), m_device.get()).ascent();
    m_painter->drawText(QPointF(toDevice(x), toDevice(y) + ascent), text);
}

void PainterCanvas::drawLine(double x1, double y1, double x2, double y2)
{
    m_painter->drawLine(QPointF(toDevice(x1), toDevice(y1)), QPointF(toDevice(x2), toDevice(y2)));
}

void PainterCanvas::startPage()
{
    if (!m_device->newPage())
        throw PrintError(482, QStringLiteral("Printer error: a new page could not be started."));
}

void PainterCanvas::finish()
{
    if (!m_painter->end())
        throw PrintError(482, QStringLiteral("Printer error: the document could not be finished."));
}

} // namespace vv::print
