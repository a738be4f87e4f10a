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

inline QString goldenPath(const QString& relative)
{
    // Found beside this header, wherever the test that reads it stands.
    QString path = QFINDTESTDATA(relative);
    if (!path.isEmpty())
        return path;
    // A compiler cache may name this header relative to the build folder,
    // the parent of the folder the tests run in.
    const QString beside = QFileInfo(QStringLiteral(__FILE__)).path() + u'/' + relative;
    for (const QString& base : {QDir::currentPath(), QDir::currentPath() + QStringLiteral("/..")})
        if (QFileInfo::exists(QDir(base).filePath(beside)))
            return QDir(base).filePath(beside);
    return QString();
}

inline QByteArray goldenBill(const QString& layout, const QString& name)
{
    QFile f(goldenPath("golden/" + layout + "/" + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << (layout + "/" + name).toStdString();
    return f.readAll();
}

} // namespace vv::test
