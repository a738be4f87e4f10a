#pragma once
// The golden files of the text bills: tests/printing/golden/<layout>/<name>,
// written by hand from the layouts' line tables.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>
#include <gtest/gtest.h>

namespace vv::test {

inline QByteArray goldenBill(const QString& layout, const QString& name)
{
    // Found beside this header, wherever the test that reads it stands.
    const QString path = QFINDTESTDATA("golden/" + layout + "/" + name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden file " << (layout + "/" + name).toStdString();
    return f.readAll();
}

} // namespace vv::test
