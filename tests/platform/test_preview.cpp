#include "platform/report/preview.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv::report;

namespace {

Document threePages()
{
    Document doc;
    doc.title = QStringLiteral("Day Book");
    for (int p = 1; p <= 3; ++p) {
        Page page;
        for (int l = 0; l < doc.lines; ++l)
            page.lines.push_back(Line{{Cell{0, 20, QStringLiteral("Page %1 line %2").arg(p).arg(l + 1), Align::Left, false, QChar()}}});
        doc.pages.push_back(std::move(page));
    }
    return doc;
}

// The preview opens at the top of its first page, inside the main window
// (maximised) and on its own, whatever size it is given.
class PreviewOpening : public ::testing::TestWithParam<bool> {};

TEST_P(PreviewOpening, StartsAtTheTopOfTheFirstPage)
{
    const bool inside = GetParam();
    QMainWindow main;
    main.setCentralWidget(new QMdiArea(&main));
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    ReportPreview* preview = showPreview(threePages(), inside ? &main : nullptr, QStringLiteral("Day Book"), inside);
    ASSERT_NE(preview, nullptr);
    if (!inside)
        preview->resize(900, 650);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(preview));
    QTest::qWait(50);

    auto* view = preview->findChild<QGraphicsView*>();
    ASSERT_NE(view, nullptr);
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), bar->minimum());  // the pages are taller than the window
    EXPECT_EQ(bar->value(), bar->minimum());
    EXPECT_EQ(preview->currentPage(), 1);
    EXPECT_EQ(preview->findChild<QLabel*>("lblPage")->text().trimmed(), "Page 1 of 3");

    // A new size keeps the top in view; once the user has scrolled, it keeps his place.
    QWidget* window = inside ? static_cast<QWidget*>(&main) : preview;
    window->resize(window->width() + 150, window->height() + 100);
    QTest::qWait(50);
    EXPECT_EQ(bar->value(), bar->minimum());
    bar->setValue(bar->maximum());
    window->resize(window->width() - 100, window->height() - 50);
    QTest::qWait(50);
    EXPECT_GT(bar->value(), bar->minimum());
    if (!inside)
        preview->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, PreviewOpening, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "InsideTheMainWindow" : "OnItsOwn"; });

} // namespace
