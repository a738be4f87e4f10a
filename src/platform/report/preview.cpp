#include "platform/report/preview.h"

#include "platform/report/render.h"
#include "platform/ui/messages.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace vv::report {

ReportPreview::ReportPreview(Document doc, QWidget* parent)
    : QWidget(parent), m_doc(std::move(doc)), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("ReportPreview"));
    preparePrinter(*m_printer, m_doc);
    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("PreviewPages"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { paintDocument(m_doc, *printer); });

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
    add("actPrevious", QStringLiteral("<"), QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] {
        m_view->setCurrentPage(std::max(1, m_view->currentPage() - 1));
        updatePageLabel();
    });
    add("actNext", QStringLiteral(">"), QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] {
        m_view->setCurrentPage(std::min(pageCount(), m_view->currentPage() + 1));
        updatePageLabel();
    });
    add("actLast", QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] {
        m_view->setCurrentPage(pageCount());
        updatePageLabel();
    });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setObjectName(QStringLiteral("lblPage"));
    bar->addWidget(m_pageLabel);
    bar->addSeparator();
    add("actZoomIn", QStringLiteral("Zoom &in"), QKeySequence::ZoomIn, [this] { m_view->zoomIn(); });
    add("actZoomOut", QStringLiteral("Zoom &out"), QKeySequence::ZoomOut, [this] { m_view->zoomOut(); });
    add("actFitWidth", QStringLiteral("Fit &width"), QKeySequence(), [this] { m_view->fitToWidth(); });
    add("actWholePage", QStringLiteral("&Whole page"), QKeySequence(), [this] { m_view->fitInView(); });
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
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, [this] {
        if (m_keepTop) {
            m_keepTop = false;
            showTop();
        }
        updatePageLabel();
    });
    // A fit to a new size keeps the middle of the view where it was; a preview
    // opening, or showing the top of its first page, shows that top afterwards too.
    m_pages = m_view->findChild<QGraphicsView*>();
    if (m_pages) {
        m_pages->installEventFilter(this);
        // The keyboard is in the pages whenever the preview has it.
        m_pages->setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(m_pages);
        connect(m_pages->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updatePageLabel(); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
    m_view->fitToWidth();
    m_view->updatePreview();
    updatePageLabel();
}

ReportPreview::~ReportPreview() = default;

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
    if (watched == m_pages && event->type() == QEvent::Resize) {
        const QScrollBar* bar = m_pages->verticalScrollBar();
        m_keepTop = m_keepTop || !m_shown || bar->value() == bar->minimum();
    }
    return QWidget::eventFilter(watched, event);
}

void ReportPreview::showTop()
{
    if (pageCount() < 1)
        return;
    m_view->setCurrentPage(1);
    if (m_pages) {
        m_pages->verticalScrollBar()->setValue(m_pages->verticalScrollBar()->minimum());
        m_pages->horizontalScrollBar()->setValue(m_pages->horizontalScrollBar()->minimum());
    }
    updatePageLabel();
}

int ReportPreview::pageCount() const { return m_view->pageCount(); }

int ReportPreview::currentPage() const { return m_view->currentPage(); }

void ReportPreview::updatePageLabel()
{
    m_pageLabel->setText(QStringLiteral(" Page %1 of %2 ").arg(currentPage()).arg(pageCount()));
}

void ReportPreview::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_doc);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, static_cast<int>(m_doc.pages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    Document pages = m_doc;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        const int from = printer.fromPage();
        const int to = printer.toPage() > 0 ? printer.toPage() : from;
        pages.pages.assign(m_doc.pages.begin() + (from - 1), m_doc.pages.begin() + std::min<int>(to, static_cast<int>(m_doc.pages.size())));
    }
    if (!paintDocument(pages, printer, printer.copyCount()))
        ui::MsgBox(QStringLiteral("The printer could not be opened."), ui::vbInformation,
                   QStringLiteral("Information message"));
}

bool ReportPreview::exportTo(const QString& path)
{
    const bool ok = path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive) ? writeTextFile(m_doc, path)
                                                                               : writePdfFile(m_doc, path);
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
    QMdiArea* mdi = qobject_cast<QMdiArea*>(parent);
    if (!mdi && parent)
        mdi = parent->findChild<QMdiArea*>();
    auto* preview = new ReportPreview(std::move(doc));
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
