#pragma once
// Graphic printing on a page: positions and sizes in twips (1/1440 inch)
// from the top left of the printable area, a current position that printing a
// text moves, one font size and bold flag at a time. Everything drawn is also kept in a list, page by page, so callers
// can be checked without paper.

#include <QString>
#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace vv::print {

class PageCanvas {
public:
    struct Drawn {
        int page = 1;
        bool rule = false;  // a line from (x, y) to (x2, y2); else a text at (x, y)
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        bool bold = false;
        double size = 0;
    };

    virtual ~PageCanvas();

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    double fontSize() const { return m_size; }
    bool bold() const { return m_bold; }
    void setFontSize(double size);
    void setBold(bool bold);
    int page() const { return m_page; }

    // Measures with the current font, in twips.
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text = QStringLiteral("A")) const = 0;
    // Height and width of the printable area, in twips.
    virtual double scaleHeight() const = 0;
    virtual double scaleWidth() const = 0;

    // Prints the text at the current position. With newLine the position moves to
    // the start of the next line, else it stays on the line after the text.
    void print(const QString& text, bool newLine = true);
    // A line; the current position moves to its end.
    void line(double x1, double y1, double x2, double y2);
    void newPage();
    // Ends the document (the job goes to the printer). Throws PrintError.
    void endDoc();

    const std::vector<Drawn>& drawn() const { return m_drawn; }

protected:
    PageCanvas() = default;
    virtual void fontChanged() {}
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void startPage() = 0;
    virtual void finish() = 0;

private:
    double m_x = 0, m_y = 0;
    double m_size = 9;
    bool m_bold = false;
    int m_page = 1;
    bool m_ended = false;
    std::vector<Drawn> m_drawn;
};

// A canvas that measures as another one does and draws nothing: a dry run of
// a drawing on it tells how many sheets the drawing takes on the other one
// (page() after the run). It lends the other canvas its font while it runs.
class MeasuringCanvas : public PageCanvas {
public:
    explicit MeasuringCanvas(PageCanvas& like) : m_like(like), m_size(like.fontSize()), m_bold(like.bold()) {}
    ~MeasuringCanvas() override;

    double textWidth(const QString& text) const override { return m_like.textWidth(text); }
    double textHeight(const QString& text) const override { return m_like.textHeight(text); }
    double scaleHeight() const override { return m_like.scaleHeight(); }
    double scaleWidth() const override { return m_like.scaleWidth(); }

protected:
    void fontChanged() override;
    void drawText(double, double, const QString&) override {}
    void drawLine(double, double, double, double) override {}
    void startPage() override {}
    void finish() override {}

private:
    PageCanvas& m_like;
    double m_size;
    bool m_bold;
};

// A canvas on a Qt paint device: the default printer, or a PDF writer.
class PainterCanvas : public PageCanvas {
public:
    // Takes the device and starts painting on it. Throws PrintError when it cannot start.
    explicit PainterCanvas(std::unique_ptr<QPagedPaintDevice> device);
    ~PainterCanvas() override;

    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    double scaleHeight() const override;
    double scaleWidth() const override;

protected:
    void fontChanged() override;
    void drawText(double x, double y, const QString& text) override;
    void drawLine(double x1, double y1, double x2, double y2) override;
    void startPage() override;
    void finish() override;

private:
    double toDevice(double twips) const { return twips * m_dpi / 1440.0; }
    double toTwips(double px) const { return px * 1440.0 / m_dpi; }

    std::unique_ptr<QPagedPaintDevice> m_device;
    std::unique_ptr<QPainter> m_painter;
    double m_dpi = 1440;
};

} // namespace vv::print
