// Includes run one way: a service never reaches up into a window folder.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

TEST(ServicesLayout, NoServiceIncludesAWindowFolder)
{
    const QString root = QStringLiteral(VEVARE_SOURCE_DIR "/services");
    const QRegularExpression upward(
        QStringLiteral(R"(^\s*#\s*include\s*"(masters|settings|entries|reports|printing|utilities|app)/)"),
        QRegularExpression::MultilineOption);
    QStringList offenders;
    int files = 0;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        ++files;
        const QString text = QString::fromUtf8(f.readAll());
        auto m = upward.globalMatch(text);
        while (m.hasNext())
            offenders << path.mid(root.size() + 1) + ": " + m.next().captured(0).trimmed();
    }
    EXPECT_GT(files, 50);
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join('\n').toStdString();
}

// QtTest's checking macros report to QtTest's own log, which these gtest
// programs never read: a failing QVERIFY, QCOMPARE or QTRY_ check would return
// from the test silently. Tests check with gtest and wait with QTest::qWaitFor.
TEST(TestsLayout, NoTestChecksThroughQtTestsOwnMacros)
{
    const QString root = QStringLiteral(VEVARE_SOURCE_DIR "/../tests");
    const QRegularExpression qtCheck(QStringLiteral(R"(\b(QVERIFY\w*|QCOMPARE\w*|QTRY_\w+|QFAIL|QEXPECT_FAIL)\s*\()"));
    QStringList offenders;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
        for (int i = 0; i < lines.size(); ++i)
            if (qtCheck.match(lines[i]).hasMatch() && !lines[i].trimmed().startsWith("//"))
                offenders << QStringLiteral("%1:%2").arg(path.mid(root.size() + 1)).arg(i + 1);
    }
    EXPECT_TRUE(offenders.isEmpty()) << offenders.join('\n').toStdString();
}
