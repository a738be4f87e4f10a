// The desktop tests' own ground: a real display and a window manager that
// places, frames and activates the windows the program shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

TEST(Desktop, AShownWindowIsFramedActivatedAndHasTheKeyboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(screen.size(), QSize(1366, 768));

    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* first = new QLineEdit(&w);
    first->setObjectName(QStringLiteral("txtFirst"));
    layout->addWidget(first);
    layout->addWidget(new QLineEdit(&w));
    w.resize(300, 120);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w, 5000));
    // The window manager's frame stands around the client area.
    EXPECT_NE(w.frameGeometry(), w.geometry());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    EXPECT_EQ(first->text(), QStringLiteral("ab"));
}
