#pragma once
// The golden files of the text bills: tests/printing/golden/<layout>/<name>,
// written by hand from the layouts' line tables.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

// Test data beside the calling source file, as QFINDTESTDATA finds it, or
// where a compiler cache names that file relative to the build folder (the
// parent of the folder the tests run in).
inline QString findTestData(const QString& relative, const char* file, int line)
{
    const QString path = QTest::qFindTestData(relative, file, line);
    if (!path.isEmpty())
        return path;
    const QString beside = QFileInfo(QString::fromLocal8Bit(file)).path() + u'/' + relative;
    for (const QString& base : {QDir::currentPath(), QDir::currentPath() + QStringLiteral("/..")})
        if (QFileInfo::exists(QDir(base).filePath(beside)))
            return QDir::cleanPath(QDir(base).filePath(beside));
    return QString();
}
#define VV_FINDTESTDATA(relative) ::vv::test::findTestData(relative, __FILE__, __LINE__)

inline QByteArray goldenBill(const QString& layout, const QString& name)
{
    // Found beside this header, wherever the test that reads it stands.
    QFile f(VV_FINDTESTDATA("golden/" + layout + "/" + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << (layout + "/" + name).toStdString();
    return f.readAll();
}

} // namespace vv::test
