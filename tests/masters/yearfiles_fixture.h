#pragma once
// A company with more than one year, and the small helpers the general
// masters' window tests share.

#include "app/VUZIrudiv.h"
#include "app/company.h"
#include "common/context.h"
#include "platform/db/connection.h"
#include "platform/files/files.h"
#include "support/program_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

// Company 1 open in its year 1 (2024-25), with an earlier year 2 (2023-24)
// whose file is an empty copy of the year layout.
class YearsTest : public OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        earlierName = addYear(2, QDate(2023, 4, 1));
        earlier = folder->open(earlierName);
    }
    void TearDown() override
    {
        earlier.reset();
        closeAll();
        OpenCompanyTest::TearDown();
    }

    // A year of the company listed in OldMst, its file copied from the open
    // year's (still empty) file.
    QString addYear(int yearId, const QDate& from, const QString& name = QString())
    {
        const QString file = name.isEmpty() ? app::yearFileName(1, yearId) : name;
        EXPECT_EQ(files::copyFile(ctx().gYearDbPath, folder->file(file), false), QString());
        auto cn = folder->open(file);
        for (const char* table : {"SP", "SPDet", "SPTerm", "SF1", "SF2", "OpStk", "OpBal", "File1"})
            cn->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        ctx().gCnSys->execute(QStringLiteral("INSERT INTO OldMst (OldId, NewId, OldFrDt, OldToDt, DbName) VALUES (?, 1, ?, ?, ?)"),
                              {yearId, from, from.addYears(1).addDays(-1), file});
        return file;
    }

    db::Connection& year() { return *ctx().gCnYear; }
    db::Connection& mst() { return *ctx().gCnMst; }

    // Shows the single instance of a window through its menu item.
    QWidget* fromMenu(const char* item)
    {
        ctx().gLoggedIn = true;
        mainWindow->EnableAllMenus();
        mainWindow->show();
        QAction* a = mainWindow->menuItem(QString::fromLatin1(item));
        EXPECT_TRUE(a) << item;
        if (!a)
            return nullptr;
        a->trigger();
        QMdiSubWindow* sub = mainWindow->mdiArea()->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    void closeAll()
    {
        if (!mainWindow)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != mainWindow.get())
                w->close();
        mainWindow->mdiArea()->closeAllSubWindows();
        flush();
    }

    static void flush()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void click(QWidget* w, const QString& name)
    {
        auto* b = w->findChild<QPushButton*>(name);
        ASSERT_TRUE(b) << name.toStdString();
        b->click();
    }

    static QLineEdit* box(QWidget* w, const QString& name)
    {
        auto* e = w->findChild<QLineEdit*>(name);
        EXPECT_TRUE(e) << name.toStdString();
        return e;
    }

    static void type(QWidget* w, const QString& name, const QString& text)
    {
        QLineEdit* e = box(w, name);
        if (!e)
            return;
        e->clear();
        QTest::keyClicks(e, text);
    }

    static bool activate(QWidget* w)
    {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    QString earlierName;
    std::unique_ptr<db::Connection> earlier;
};

} // namespace vv::test
