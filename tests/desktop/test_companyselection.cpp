// Select Company by the keyboard alone: the tree has the keyboard, Enter on a
// year goes on to OK and a second Enter (or Space on OK) opens the company
// and its login; Escape and Alt + Cancel's letter close it as Cancel does.
// Remove Fin Year / Company by the keyboard alone: the node the arrows reach
// is the one deleted.
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include "common/context.h"
#include "platform/db/connection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QFile>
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

TEST_F(CompanySelectionTest, TheYearTheArrowsReachIsTheOneDeleted)
{
    // A second year beside the open one, with its file.
    vv::ctx().gCnSys->execute("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (2, 1, ?, ?, 'T12.sdb')",
                              {QDate(2025, 4, 1), QDate(2026, 3, 31)});
    {
        QFile f(folder->file("T12.sdb"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QWidget* w = openByMenuKeys(QStringLiteral("mnuRemComp1"));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->objectName(), "frmDelCmpPhrm");
    ASSERT_TRUE(waitFor([] { return focusName() == "TvwNewOld"; })) << focusName().toStdString();
    auto* tree = w->findChild<QTreeWidget*>(QStringLiteral("TvwNewOld"));
    auto* del = w->findChild<QAbstractButton*>(QStringLiteral("cmdDelete"));
    ASSERT_TRUE(tree && del);
    const QKeySequence deleteLetter = QKeySequence::mnemonic(del->text());

    // The node the tree shows by itself on getting the keyboard is no choice.
    vv::test::scripted().expect("Please select Company / year to delete.", vv::ui::vbOK, "Validation Message");
    key(deleteLetter, 100);
    EXPECT_EQ(vv::ctx().gCnSys->query("select count(*) from OldMst")[0].toInt(), 2);

    // Down from the company past the open year to the second one.
    key(Qt::Key_Home);
    for (int i = 0; i < 3 && !(tree->currentItem() && tree->currentItem()->data(0, Qt::UserRole) == "O2"); ++i)
        key(Qt::Key_Down);
    ASSERT_TRUE(tree->currentItem() && tree->currentItem()->data(0, Qt::UserRole) == "O2");
    vv::test::scripted().expect("Are you sure to delete the Company / Year.", vv::ui::vbYes);
    vv::test::scripted().expect("Company / Year Deleted.", vv::ui::vbOK, "Information");
    key(deleteLetter, 100);
    EXPECT_TRUE(waitFor([] { return vv::test::scripted().shown().size() >= 3; }));
    EXPECT_EQ(vv::ctx().gCnSys->query("select count(*) from OldMst where OldId = 2")[0].toInt(), 0);
    EXPECT_EQ(vv::ctx().gCnSys->query("select count(*) from OldMst where OldId = 1")[0].toInt(), 1);
    EXPECT_FALSE(QFile::exists(folder->file("T12.sdb")));
}

} // namespace
