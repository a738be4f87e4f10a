#pragma once
// The preview window of a report: its pages, with page turning, zoom,
// printing and export to a file. It keeps its own page source, so it stays
// usable after the report window that ran it has closed; only the pages in
// sight are laid out and painted.

#include "platform/report/layout.h"

#include <QKeySequence>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QKeyEvent;
class QGraphicsView;
class QLabel;

namespace vv::report {

class ReportPreview : public QWidget {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<PageSource> pages, QWidget* parent = nullptr);
    ~ReportPreview() override;

    PageSource& pages() const { return *m_source; }
    // Every page laid out (for checks of what the preview shows).
    Document document() const { return wholeDocument(*m_source); }
    int pageCount() const;
    int currentPage() const;

    // Writes the pages to a file, PDF or text by the name's ending; false
    // (after a message) when the file cannot be written.
    bool exportTo(const QString& path);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QAction* actionFor(const QKeyEvent* e) const;
    // Shows the top of the first page.
    void showTop();
    void showPage(int page);
    void updatePageLabel();
    void printPages();
    void exportPages();
    enum class Fit { None, Width, Page };
    void setZoom(double scale, Fit fit);
    // Fits the pages to the view again after a new size.
    void refit();

    std::shared_ptr<PageSource> m_source;
    class PagesItem;
    class PagesView;
    PagesItem* m_item = nullptr;
    QLabel* m_pageLabel = nullptr;
    QGraphicsView* m_pages = nullptr;  // the scrolling view of the pages
    Fit m_fit = Fit::Width;
    bool m_shown = false;
    std::vector<std::pair<QKeySequence, QAction*>> m_keys;  // the preview's own keys
    QPointer<QWidget> m_cameFrom;  // the control that had the keyboard when the report ran

    friend ReportPreview* showPreview(std::shared_ptr<PageSource> pages, QWidget* parent, const QString& title,
                                      bool maximised);
};

// The property of a window that stands as a window of its own beside the main
// window (not a child window of it): a preview of a report it runs is shown
// as a window of that window, in front of it.
inline constexpr const char* kOwnWindowProperty = "vvOwnWindow";

// Shows the pages in a preview window: inside the MDI area of `parent` (or of
// a window below it) when there is one, else as a window of its own; in
// front of the window with the keyboard when that is a window of its own.
ReportPreview* showPreview(std::shared_ptr<PageSource> pages, QWidget* parent, const QString& title, bool maximised);
ReportPreview* showPreview(Document doc, QWidget* parent, const QString& title, bool maximised);

} // namespace vv::report
