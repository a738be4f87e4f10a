// A report's preview on a clerk's desktop: it has the keyboard when it opens,
// Page Down and Page Up scroll its pages, Ctrl+P prints, Escape and Ctrl+F4
// close it; over the whole work area without putting the area into maximised
// mode; in front of a report window that is a window of its own.

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "platform/report/preview.h"
#include "platform/report/reportjob.h"
#include "support/desktop_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;

namespace {

class PreviewDesktop : public test::DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!QFile::exists(QDir(ctx().gAppPath).filePath("RptUnitMst.rpt")))
            report::installTemplates(ctx().gAppPath);
    }

    static report::ReportPreview* previewWithKeyboard()
    {
        report::ReportPreview* found = nullptr;
        waitFor([&] {
            const QWidget* f = QApplication::focusWidget();
            for (const QWidget* w = f; w; w = w->parentWidget())
                if (auto* p = qobject_cast<report::ReportPreview*>(const_cast<QWidget*>(w)))
                    found = p;
            return found != nullptr;
        });
        return found;
    }
    static QScrollBar* pagesBar(report::ReportPreview* p)
    {
        auto* view = p->findChild<QGraphicsView*>();
        return view ? view->verticalScrollBar() : nullptr;
    }
    // Ok by its letter in the report window that has the keyboard.
    static void pressOk() { key(Qt::Key_O, Qt::AltModifier, 100); }
};

TEST_F(PreviewDesktop, TakesTheKeyboardScrollsByPageKeysPrintsAndClosesByItsKeys)
{
    QWidget* criteria = openByMenu("mnuUnitRpt2");
    ASSERT_TRUE(criteria);
    pressOk();
    QPointer<report::ReportPreview> preview = previewWithKeyboard();
    ASSERT_TRUE(preview);
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    ASSERT_TRUE(sub);
    QMdiArea* area = mainWindow->mdiArea();
    // Over the whole work area, not in the area's maximised mode.
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->geometry(), area->viewport()->rect());

    // The page keys scroll the page shown at the width of the window.
    QScrollBar* bar = pagesBar(preview);
    ASSERT_TRUE(bar);
    waitFor([&] { return bar->maximum() > 0; });
    QTest::qWait(200);  // the page fitted to the window's width
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->minimum());
    key(Qt::Key_PageDown);
    EXPECT_GT(bar->value(), bar->minimum());
    key(Qt::Key_PageUp);
    EXPECT_EQ(bar->value(), bar->minimum());

    // Ctrl+P is the preview's, although the main menu's Profit & Loss has it too.
    bool printDialog = false;
    later([] { key(QKeySequence(Qt::CTRL | Qt::Key_P)); });
    EXPECT_TRUE(watch([&] {
        if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            printDialog = true;
            d->reject();
            return true;
        }
        return false;
    }, 10000));
    EXPECT_TRUE(printDialog);
    EXPECT_FALSE(mainWindow->findChild<QWidget*>("RptPNL"));
    // The keyboard is back in the pages after the print dialog.
    EXPECT_EQ(previewWithKeyboard(), preview.data()) << focusName().toStdString();

    // Escape closes the preview; the report window has the keyboard again.
    key(Qt::Key_Escape, Qt::NoModifier, 100);
    EXPECT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return hasKeyboard(criteria); }));

    // Ctrl+F4 closes the next one.
    pressOk();
    preview = previewWithKeyboard();
    ASSERT_TRUE(preview);
    key(QKeySequence(Qt::CTRL | Qt::Key_F4), 100);
    EXPECT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
    EXPECT_TRUE(waitFor([&] { return hasKeyboard(criteria); })) << focusName().toStdString();

    // A window opened after a preview keeps its own size.
    pressOk();
    ASSERT_TRUE(previewWithKeyboard());
    QWidget* terms = openByMenu("mnuTrmRpt2");
    ASSERT_TRUE(terms);
    auto* termsFrame = qobject_cast<QMdiSubWindow*>(terms->parentWidget());
    ASSERT_TRUE(termsFrame);
    EXPECT_FALSE(termsFrame->isMaximized());
    EXPECT_LT(termsFrame->width(), area->viewport()->width());
}

// The product-wise register stands as a window of its own (modeless from
// the sales menu, modal from the challan menu): its preview comes in front
// of it with the keyboard, and Escape gives the keyboard back to it.
TEST_F(PreviewDesktop, AReportWindowOfItsOwnShowsItsPreviewInFrontOfIt)
{
    for (const char* item : {"mnuSalPrd2", "mnuDCPrdWise2"}) {
        SCOPED_TRACE(item);
        QWidget* regist = openByMenu(item);
        ASSERT_TRUE(regist);
        ASSERT_TRUE(regist->isWindow());
        pressOk();
        QPointer<report::ReportPreview> preview = previewWithKeyboard();
        ASSERT_TRUE(preview);
        EXPECT_TRUE(preview->isWindow());
        EXPECT_EQ(QApplication::activeWindow(), preview.data());
        EXPECT_EQ(preview->parentWidget(), regist);  // a window of it: kept in front of it
        key(Qt::Key_PageDown);
        EXPECT_GT(pagesBar(preview)->value(), 0);
        key(Qt::Key_Escape, Qt::NoModifier, 100);
        EXPECT_TRUE(waitFor([&] { return !preview || !preview->isVisible(); }));
        EXPECT_TRUE(waitFor([&] { return hasKeyboard(regist); }));
        closeAllWindows();
    }
}

} // namespace

