#include "platform/report/preview.h"

#include "platform/report/render.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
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
            a->setShortcut(key);
            // Only while the preview has the focus: the main window's menus own the same keys.
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(a);
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add("actPrint", QStringLiteral("&Print..."), QKeySequence::Print, [this] { printPages(); });
    add("actExport", QStringLiteral("&Export..."), QKeySequence::Save, [this] { exportPages(); });
    bar->addSeparator();
    add("actFirst", QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showTop(); });
    add("actPrevious", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp), [this] {
        m_view->setCurrentPage(std::max(1, m_view->currentPage() - 1));
        updatePageLabel();
    });
    add("actNext", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown), [this] {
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
    add("actClose", QStringLiteral("&Close"), QKeySequence(), [this] {
        // Inside the main window the frame around the preview is what closes.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sub->close();
        else
            close();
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
    if (m_pages)
        m_pages->installEventFilter(this);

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
    QTimer::singleShot(0, this, [this] { showTop(); });
}

bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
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

ReportPreview* showPreview(Document doc, QWidget* parent, const QString& title, bool maximised)
{
    QMdiArea* mdi = qobject_cast<QMdiArea*>(parent);
    if (!mdi && parent)
        mdi = parent->findChild<QMdiArea*>();
    auto* preview = new ReportPreview(std::move(doc));
    preview->setWindowTitle(title);
    if (mdi) {
        QMdiSubWindow* sub = mdi->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(title);
        if (maximised)
            sub->showMaximized();
        else
            sub->show();
        mdi->setActiveSubWindow(sub);
    } else {
        preview->setParent(parent, Qt::Window);
        preview->setAttribute(Qt::WA_DeleteOnClose);
        if (maximised)
            preview->showMaximized();
        else
            preview->show();
    }
    return preview;
}

} // namespace vv::report
