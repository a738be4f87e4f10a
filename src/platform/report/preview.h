#pragma once
// The preview window of a report: its pages, with page turning, zoom,
// printing and export to a file. It keeps its own copy of the pages, so it
// stays usable after the report window that ran it has closed.

#include "platform/report/layout.h"

#include <QWidget>
#include <memory>

class QAction;
class QGraphicsView;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;

namespace vv::report {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(Document doc, QWidget* parent = nullptr);
    ~ReportPreview() override;

    const Document& document() const { return m_doc; }
    int pageCount() const;
    int currentPage() const;

    // Writes the pages to a file, PDF or text by the name's ending; false
    // (after a message) when the file cannot be written.
    bool exportTo(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the top of the first page.
    void showTop();
    void updatePageLabel();
    void printPages();
    void exportPages();

    Document m_doc;
    std::unique_ptr<QPrinter> m_printer;
    QPrintPreviewWidget* m_view = nullptr;
    QLabel* m_pageLabel = nullptr;
    QGraphicsView* m_pages = nullptr;  // the scrolling view inside the preview widget
    bool m_shown = false;
    bool m_keepTop = true;  // the next fit to a new size keeps the top in view
};

// Shows the pages in a preview window: inside the MDI area of `parent` (or of
// a window below it) when there is one, else as a window of its own.
ReportPreview* showPreview(Document doc, QWidget* parent, const QString& title, bool maximised);

} // namespace vv::report
