// Select Company by the keyboard alone: the tree has the keyboard, Enter on a
// year goes on to OK and a second Enter (or Space on OK) opens the company
// and its login; Escape and Alt + Cancel's letter close it as Cancel does.
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class CompanySelectionTest : public vv::test::DesktopTest {
protected:
    // Select Company from the Main menu, with the keyboard in its tree.
    QWidget* openSelection()
    {
        QWidget* w = openByMenuKeys(QStringLiteral("mnuSelComp"));
        EXPECT_TRUE(w);
        if (!w)
            return nullptr;
        EXPECT_EQ(w->objectName(), "frmSelAccPhrm");
        EXPECT_TRUE(waitFor([] { return focusName() == "TvwNewOld"; })) << focusName().toStdString();
        return w;
    }
    // Down the tree from the company to its year.
    static void toTheYear(QWidget* w)
    {
        auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("TvwNewOld"));
        ASSERT_TRUE(tree);
        for (int i = 0; i < 3 && !(tree->currentItem() && tree->currentItem()->parent()); ++i)
            key(Qt::Key_Down);
        ASSERT_TRUE(tree->currentItem() && tree->currentItem()->parent()) << "no year row reached";
    }
};

TEST_F(CompanySelectionTest, EnterOnTheYearGoesToOkAndOkOpensTheCompanyAndItsLogin)
{
    struct Case {
        const char* name;
        Qt::Key press;  // on OK
    } cases[] = {{"second Enter", Qt::Key_Return}, {"Space on OK", Qt::Key_Space}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* w = openSelection();
        ASSERT_TRUE(w);
        QPointer<QWidget> selection(w);
        ASSERT_NO_FATAL_FAILURE(toTheYear(w));
        key(Qt::Key_Return, Qt::NoModifier, 100);
        EXPECT_EQ(focusName(), "cmdOk");
        EXPECT_TRUE(selection && selection->isVisible()) << "the first Enter opened the company";
        key(c.press, Qt::NoModifier, 100);
        QWidget* login = nullptr;
        EXPECT_TRUE(waitFor([&] {
            login = activeWindow();
            return login && login->objectName() == "frmLoginVevare" && hasKeyboard(login);
        })) << "active " << (activeWindow() ? activeWindow()->objectName().toStdString() : "none");
        EXPECT_TRUE(!selection || !selection->isVisible());
        closeAllWindows();
    }
}

TEST_F(CompanySelectionTest, EscapeAndCancelsLetterCloseItAsCancelDoes)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel's letter");
        QWidget* w = openSelection();
        ASSERT_TRUE(w);
        QPointer<QWidget> selection(w);
        auto* cancel = w->findChild<QAbstractButton*>(QStringLiteral("cmdCancel"));
        ASSERT_TRUE(cancel);
        const QKeySequence letter = QKeySequence::mnemonic(cancel->text());
        ASSERT_FALSE(letter.isEmpty()) << "Cancel shows no letter: " << cancel->text().toStdString();
        key(escape ? QKeySequence(Qt::Key_Escape) : letter, 100);
        EXPECT_TRUE(waitFor([&] { return !selection || !selection->isVisible(); }));
        // Nothing else opened, and the company stays open.
        EXPECT_TRUE(waitFor([&] { return QApplication::activeWindow() == mainWindow.get() && !activeWindow(); }));
        EXPECT_EQ(vv::test::scripted().shown().size(), 0u);
    }
}

} // namespace
