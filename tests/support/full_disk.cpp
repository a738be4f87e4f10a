#include "support/full_disk.h"

#include "services/backup/backup.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vv::test {

qint64 largestDataFile(const QString& folder)
{
    qint64 most = 0;
    for (const QString& n : backup::dataFiles(folder))
        most = std::max(most, QFileInfo(QDir(folder).filePath(n)).size());
    return most;
}

QStringList dataFilesLargerThan(const QString& folder, qint64 bytes)
{
    QStringList out;
    for (const QString& n : backup::dataFiles(folder))
        if (QFileInfo(QDir(folder).filePath(n)).size() > bytes)
            out << n;
    return out;
}

} // namespace vv::test
