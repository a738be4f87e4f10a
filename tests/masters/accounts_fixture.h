#pragma once
// Helpers of the account and group master tests: an open company, named
// controls, typing and clicking, and answering a modal dialog as it opens.

#include "app/VUZIrudiv.h"
#include "common/context.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Readable failures for texts and lists of texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(" ; ").toStdString() << ']'; }

namespace vv::test {

class AccountsTest : public OpenCompanyTest {
protected:
    void TearDown() override
    {
        if (mainWindow)
            mainWindow->mdiArea()->closeAllSubWindows();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != mainWindow.get() && w->isVisible())
                w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenCompanyTest::TearDown();
    }

    // Logs in the super user and opens a window from its menu item, with the
    // main window shown and active so that the focus moves as for a user.
    template <class T>
    T* openFromMenu(const char* item)
    {
        showLoggedIn();
        mainWindow->menuItem(QString::fromLatin1(item))->trigger();
        return mainWindow->findChild<T*>();
    }

    db::Connection& mst() { return *ctx().gCnMst; }
    qint64 count(const QString& sql, const db::Params& p = {}) { return mst().query(sql, p)[0].toInt(); }

    template <class T>
    static T* ctl(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    static QLineEdit* txt(QWidget* w, const char* name) { return ctl<QLineEdit>(w, name); }
    static QComboBox* cbo(QWidget* w, const char* name) { return ctl<QComboBox>(w, name); }
    static QPushButton* btn(QWidget* w, const char* name) { return ctl<QPushButton>(w, name); }
    static QString id(QWidget* w) { return ctl<QLabel>(w, "lblId")->text(); }
    static void type(QWidget* w, const char* name, const QString& text)
    {
        QLineEdit* e = txt(w, name);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void click(QWidget* w, const char* name)
    {
        QPushButton* b = btn(w, name);
        ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
        b->click();
    }
    static void choose(QWidget* w, const char* combo, const QString& item)
    {
        QComboBox* c = cbo(w, combo);
        const int i = c->findText(item);
        ASSERT_GE(i, 0) << item.toStdString();
        c->setCurrentIndex(i);
    }
    // The names of the enabled buttons among New, Edit, Delete, Search, Save, Cancel, Close.
    static QStringList enabledButtons(QWidget* w)
    {
        QStringList out;
        for (const char* n : {"cmdNew", "cmdEdit", "cmdDel", "cmdSearch", "cmdSave", "cmdCancel", "cmdClose"})
            if (btn(w, n)->isEnabled())
                out << QString::fromLatin1(n).mid(3);
        return out;
    }
    // Presses Search and picks the row of that name in the search dialog.
    static void searchAndPick(QWidget* w, const QString& name)
    {
        whenModal([name](QDialog* d) {
            auto* list = d->findChild<ui::ReportList*>("lvS");
            for (int r = 0; r < list->rowCount(); ++r)
                if (list->text(r, 0) == name)
                    list->setSelectedRow(r);
            d->findChild<QPushButton*>("cmdSelect")->click();
        });
        click(w, "cmdSearch");
        // The window under a closed dialog becomes active again.
        QApplication::setActiveWindow(w->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w->window()));
    }
    // Runs `act` on the modal dialog that the next step opens.
    static void whenModal(std::function<void(QDialog*)> act)
    {
        QTimer::singleShot(0, [act] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(d) << "no modal dialog";
            act(d);
        });
    }
};

} // namespace vv::test
