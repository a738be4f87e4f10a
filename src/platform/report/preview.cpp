#include "platform/report/preview.h"

#include "platform/report/render.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <list>

namespace vv::report {

namespace {
// The paper in points (A4), its margins and the gap around the pages.
constexpr double kA4Short = 595.276, kA4Long = 841.89, kMargin = 34.016, kGap = 12.0;
// The pages are painted in sixteenths of a point, so the font keeps its size exactly.
constexpr double kFine = 16.0;
constexpr int kKeptPages = 8;
} // namespace

// Every page stacked down the scene, one below the other; painting lays out
// only the pages in sight (a few kept for scrolling back).
class ReportPreview::PagesItem : public QGraphicsItem {
public:
    explicit PagesItem(PageSource& source) : m_source(source)
    {
        setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
        const PageFormat& f = m_source.format();
        m_width = f.landscape ? kA4Long : kA4Short;
        m_height = f.landscape ? kA4Short : kA4Long;
        m_count = m_source.pageCount();
        const QRectF area = paintArea(0);
        const double cw = area.width() * kFine / std::max(1, f.columns);
        const double lh = area.height() * kFine / std::max(1, f.lines);
        m_font = QFont(QStringLiteral("DejaVu Sans Mono"));
        m_font.setStyleHint(QFont::Monospace);
        m_font.setFixedPitch(true);
        double px = lh * 0.8;
        m_font.setPixelSize(std::max(1, static_cast<int>(px)));
        const double advance = QFontMetricsF(m_font).horizontalAdvance(QLatin1Char('M'));
        if (advance > cw * 0.98) {
            px *= cw * 0.98 / advance;
            m_font.setPixelSize(std::max(1, static_cast<int>(px)));
        }
    }

    QRectF boundingRect() const override
    {
        return QRectF(0, 0, m_width + 2 * kGap, m_count * (m_height + kGap) + kGap);
    }
    double pageWidth() const { return m_width + 2 * kGap; }
    double pageHeight() const { return m_height + 2 * kGap; }
    QRectF pageRect(int index) const { return QRectF(kGap, kGap + index * (m_height + kGap), m_width, m_height); }
    // The page (from 0) at a height of the scene.
    int pageAt(double y) const
    {
        return std::clamp(static_cast<int>(std::floor((y - kGap / 2) / (m_height + kGap))), 0, m_count - 1);
    }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override
    {
        const QRectF exposed = option->exposedRect;
        const int first = pageAt(exposed.top());
        const int last = pageAt(exposed.bottom());
        for (int p = first; p <= last; ++p) {
            const QRectF r = pageRect(p);
            if (!r.intersects(exposed))
                continue;
            painter->fillRect(r.translated(2, 2), QColor(0, 0, 0, 60));
            painter->fillRect(r, Qt::white);
            const Page& page = laidOut(p);
            painter->save();
            painter->translate(r.topLeft());
            painter->scale(1 / kFine, 1 / kFine);
            const QRectF inner = paintArea(0).translated(-kGap, -kGap);
            const QRectF area(inner.left() * kFine, inner.top() * kFine, inner.width() * kFine, inner.height() * kFine);
            paintPage(*painter, page, m_source.format(), area, m_font);
            painter->restore();
        }
    }

private:
    QRectF paintArea(int index) const { return pageRect(index).adjusted(kMargin, kMargin, -kMargin, -kMargin); }

    const Page& laidOut(int index)
    {
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
            if (it->first == index) {
                m_kept.splice(m_kept.begin(), m_kept, it);
                return m_kept.front().second;
            }
        m_kept.emplace_front(index, m_source.page(index));
        if (static_cast<int>(m_kept.size()) > kKeptPages)
            m_kept.pop_back();
        return m_kept.front().second;
    }

    PageSource& m_source;
    double m_width = kA4Short, m_height = kA4Long;
    int m_count = 1;
    QFont m_font;
    std::list<std::pair<int, Page>> m_kept;  // the pages laid out last, the latest first
};

// The view of the pages; a new size fits them again.
class ReportPreview::PagesView : public QGraphicsView {
public:
    PagesView(QGraphicsScene* scene, ReportPreview* preview) : QGraphicsView(scene, preview), m_preview(preview) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGraphicsView::resizeEvent(event);
        m_preview->refit();
    }

private:
    ReportPreview* m_preview;
};

ReportPreview::ReportPreview(std::shared_ptr<PageSource> pages, QWidget* parent)
    : QWidget(parent), m_source(std::move(pages))
{
    setObjectName(QStringLiteral("ReportPreview"));
    auto* scene = new QGraphicsScene(this);
    scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    m_item = new PagesItem(*m_source);
    scene->addItem(m_item);
    scene->setSceneRect(m_item->boundingRect());
    scene->setBackgroundBrush(QColor(0xa0, 0xa0, 0xa0));
    m_pages = new PagesView(scene, this);
    m_pages->setObjectName(QStringLiteral("PreviewPages"));
    m_pages->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    m_pages->setTransformationAnchor(QGraphicsView::NoAnchor);
    m_pages->setResizeAnchor(QGraphicsView::NoAnchor);
    m_pages->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewTools"));
    auto add = [&](const char* name, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            // The preview's own keys, before the main window's menus that own
            // the same keys (keyPressEvent); shown on the button's tip.
            m_keys.push_back({key, a});
            a->setToolTip(text.section(u'.', 0, 0).remove(u'&') + QStringLiteral(" (")
                          + key.toString(QKeySequence::NativeText) + u')');
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actPrint", QStringLiteral("&Print..."), QKeySequence::Print, [this] { printPages(); });
    add("actExport", QStringLiteral("&Export..."), QKeySequence::Save, [this] { exportPages(); });
    bar->addSeparator();
    add("actFirst", QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showTop(); });
    // Page Up and Page Down scroll the pages by a screen (the view's own keys);
    // these buttons turn whole pages.
    add("actPrevious", QStringLiteral("<"), QKeySequence(Qt::CTRL | Qt::Key_PageUp),
        [this] { showPage(std::max(1, currentPage() - 1)); });
    add("actNext", QStringLiteral(">"), QKeySequence(Qt::CTRL | Qt::Key_PageDown),
        [this] { showPage(std::min(pageCount(), currentPage() + 1)); });
    add("actLast", QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(pageCount()); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    add("actZoomIn", QStringLiteral("Zoom &in"), QKeySequence::ZoomIn,
        [this] { setZoom(m_pages->transform().m11() * 1.25, Fit::None); });
    add("actZoomOut", QStringLiteral("Zoom &out"), QKeySequence::ZoomOut,
        [this] { setZoom(m_pages->transform().m11() / 1.25, Fit::None); });
    add("actFitWidth", QStringLiteral("Fit &width"), QKeySequence(), [this] {
        m_fit = Fit::Width;
        refit();
    });
    add("actWholePage", QStringLiteral("&Whole page"), QKeySequence(), [this] {
        m_fit = Fit::Page;
        refit();
    });
    bar->addSeparator();
    add("actClose", QStringLiteral("&Close"), QKeySequence(Qt::CTRL | Qt::Key_F4), [this] {
        const QPointer<QWidget> back = m_cameFrom;
        // Inside the main window the frame around the preview is what closes.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
        // The keyboard goes back to the control the report ran from, once the
        // area has activated the window that comes to the front.
        if (back)
            QTimer::singleShot(0, back, [back] {
                if (!back->isVisible() || !back->isEnabled())
                    return;
                back->window()->activateWindow();
                back->setFocus(Qt::ActiveWindowFocusReason);
            });
    });
    m_pages->installEventFilter(this);
    // The keyboard is in the pages whenever the preview has it.
    m_pages->setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_pages);
    connect(m_pages->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageLabel(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);
    refit();
    updatePageLabel();
}

ReportPreview::~ReportPreview()
{
    // The view and the pages go before the page source they read.
    QGraphicsScene* scene = m_pages->scene();
    delete m_pages;
    m_pages = nullptr;
    delete scene;
}

void ReportPreview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Once the window has its size.
    QTimer::singleShot(0, this, [this] {
        showTop();
        setFocus(Qt::ActiveWindowFocusReason);
    });
}

const QAction* ReportPreview::actionFor(const QKeyEvent* e) const
{
    const QKeySequence pressed(QKeyCombination(e->modifiers() & ~Qt::KeypadModifier, Qt::Key(e->key())));
    for (const auto& [key, action] : m_keys)
        if (key == pressed)
            return action;
    return nullptr;
}

bool ReportPreview::event(QEvent* event)
{
    // The preview's keys are its own while it has the keyboard, also where
    // a menu of the main window has the same key.
    if (event->type() == QEvent::ShortcutOverride && actionFor(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void ReportPreview::keyPressEvent(QKeyEvent* event)
{
    if (const QAction* a = actionFor(event)) {
        const_cast<QAction*>(a)->trigger();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pages && event->type() == QEvent::ShortcutOverride
        && actionFor(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::setZoom(double scale, Fit fit)
{
    m_fit = fit;
    scale = std::clamp(scale, 0.05, 20.0);
    // The place at the top of the view stays there.
    QScrollBar* bar = m_pages->verticalScrollBar();
    const bool atTop = bar->value() == bar->minimum();
    const double y = m_pages->mapToScene(QPoint(0, 0)).y();
    m_pages->setTransform(QTransform::fromScale(scale, scale));
    if (atTop) {
        bar->setValue(bar->minimum());
    } else {
        const int off = m_pages->mapFromScene(QPointF(0, y)).y();
        bar->setValue(bar->value() + off);
    }
    updatePageLabel();
}

void ReportPreview::refit()
{
    if (!m_pages || m_fit == Fit::None)
        return;
    const QSize room = m_pages->viewport()->size();
    double scale = room.width() / m_item->pageWidth();
    if (m_fit == Fit::Page)
        scale = std::min(scale, room.height() / m_item->pageHeight());
    if (scale > 0)
        setZoom(scale, m_fit);
}

void ReportPreview::showTop()
{
    m_pages->verticalScrollBar()->setValue(m_pages->verticalScrollBar()->minimum());
    m_pages->horizontalScrollBar()->setValue(m_pages->horizontalScrollBar()->minimum());
    updatePageLabel();
}

void ReportPreview::showPage(int page)
{
    if (page <= 1) {
        showTop();
        return;
    }
    const QRectF r = m_item->pageRect(std::min(page, pageCount()) - 1);
    QScrollBar* bar = m_pages->verticalScrollBar();
    bar->setValue(bar->value() + m_pages->mapFromScene(QPointF(0, r.top() - kGap / 2)).y());
    updatePageLabel();
}

int ReportPreview::pageCount() const { return m_source->pageCount(); }

int ReportPreview::currentPage() const
{
    const QPoint middle = m_pages->viewport()->rect().center();
    QScrollBar* bar = m_pages->verticalScrollBar();
    // At the top the first page is shown, at the end the last.
    if (bar->value() == bar->minimum())
        return 1;
    if (bar->value() == bar->maximum())
        return m_item->pageAt(m_pages->mapToScene(QPoint(middle.x(), m_pages->viewport()->height() - 1)).y()) + 1;
    return m_item->pageAt(m_pages->mapToScene(middle).y()) + 1;
}

void ReportPreview::updatePageLabel()
{
    if (!m_pages)
        return;
    m_pageLabel->setText(QStringLiteral(" Page %1 of %2 ").arg(currentPage()).arg(pageCount()));
}

void ReportPreview::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_source->format());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, pageCount());
    if (dialog.exec() != QDialog::Accepted)
        return;
    int from = 1, to = 0;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : from;
    }
    if (!paintPages(*m_source, printer, printer.copyCount(), from, to))
        ui::MsgBox(QStringLiteral("The printer could not be opened."), ui::vbInformation,
                   QStringLiteral("Information message"));
}

bool ReportPreview::exportTo(const QString& path)
{
    const bool ok = path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? writeTextFile(*m_source, path)
                                                                               : writePdfFile(*m_source, path);
    if (!ok)
        ui::MsgBox(QStringLiteral("The file %1 could not be written.").arg(path), ui::vbInformation,
                   QStringLiteral("Information message"));
    return ok;
}

void ReportPreview::exportPages()
{
    QString filter;
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export"), QString(),
                                                      QStringLiteral("PDF file (*.pdf);;Text file (*.txt)"), &filter);
    if (path.isEmpty())
        return;
    QString target = path;
    if (!target.contains(u'.'))
        target += filter.contains(QLatin1String("*.txt")) ? QStringLiteral(".txt") : QStringLiteral(".pdf");
    exportTo(target);
}

namespace {
// The window a report ran from when it is a window of its own (not a child
// window of the main window): the modal window on top, else the active one.
QWidget* ownWindowRunning()
{
    QWidget* from = QApplication::activeModalWidget();
    if (!from)
        from = QApplication::activeWindow();
    return from && from->property(kOwnWindowProperty).toBool() ? from : nullptr;
}
} // namespace

ReportPreview* showPreview(Document doc, QWidget* parent, const QString& title, bool maximised)
{
    return showPreview(std::make_shared<DocumentPages>(std::move(doc)), parent, title, maximised);
}

ReportPreview* showPreview(std::shared_ptr<PageSource> pages, QWidget* parent, const QString& title, bool maximised)
{
    QMdiArea* mdi = qobject_cast<QMdiArea*>(parent);
    if (!mdi && parent)
        mdi = parent->findChild<QMdiArea*>();
    auto* preview = new ReportPreview(std::move(pages));
    preview->setWindowTitle(title);
    preview->m_cameFrom = QApplication::focusWidget();
    // A report run from a window of its own shows its pages in front of it,
    // as a window of that window (a modal one would hold a child window of
    // the main window out of reach).
    QWidget* own = ownWindowRunning();
    if (mdi && !own) {
        QMdiSubWindow* sub = mdi->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title);
        sub->show();
        // Over the whole work area, without putting the area into maximised
        // mode: the windows opened after it keep their own size.
        if (maximised)
            sub->setGeometry(mdi->viewport()->rect());
        mdi->setActiveSubWindow(sub);
        sub->raise();
    } else {
        preview->setParent(own ? own : parent, Qt::Window);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        if (maximised)
            preview->showMaximized();
        else
            preview->show();
        preview->raise();
        preview->activateWindow();
    }
    preview->setFocus(Qt::ActiveWindowFocusReason);
    return preview;
}

} // namespace vv::report
