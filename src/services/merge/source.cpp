#include "services/merge/source.h"

#include "data/layouts.h"
#include "platform/db/filecheck.h"
#include "platform/files/files.h"

namespace vv::merge {

SourceError::SourceError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

bool hasSystemFile(const QString& folder)
{
    return !files::findInFolder(folder, QString::fromLatin1(kSourceSystemFile)).isEmpty();
}

MergeSource::MergeSource(const QString& folder) : m_folder(folder)
{
    m_sys = openFile(QString::fromLatin1(kSourceSystemFile));
}

std::unique_ptr<db::Connection> MergeSource::openFile(const QString& name)
{
    auto refuse = [&](const QString& reason) {
        return SourceError(QStringLiteral("File ") + name + QStringLiteral(" cannot be read: ") + reason);
    };
    if (!files::isPlainFileName(name))
        throw refuse(QStringLiteral("not a plain file name."));
    const QString path = files::findInFolder(m_folder, name);
    if (path.isEmpty())
        throw refuse(QStringLiteral("it is not in the folder."));
    try {
        std::unique_ptr<db::Connection> cn = db::Connection::openReadOnly(path);
        // Opening reads nothing; a file that is no database fails here.
        cn->query(QStringLiteral("select count(*) from sqlite_master"));
        return cn;
    } catch (const db::Error& e) {
        throw refuse(db::sourceReason(e));
    }
}

std::vector<SourceCompany> MergeSource::companies()
{
    std::vector<SourceCompany> out;
    try {
        const db::Recordset c = m_sys->query(QStringLiteral("select NewId, NewName from NewMst order by NewName, NewId"));
        const db::Recordset y = m_sys->query(
            QStringLiteral("select NewId, OldId, OldFrDt, OldToDt, DbName from OldMst order by OldFrDt, OldId"));
        for (size_t i = 0; i < c.size(); ++i) {
            SourceCompany sc{static_cast<int>(c.field(i, 0).toInt()), c.field(i, 1).toString(), {}};
            for (size_t j = 0; j < y.size(); ++j)
                if (y.field(j, 0).toInt() == sc.id)
                    sc.years.push_back({static_cast<int>(y.field(j, 1).toInt()), y.field(j, 2).toDate(),
                                        y.field(j, 3).toDate(), y.field(j, 4).toString()});
            out.push_back(std::move(sc));
        }
    } catch (const db::Error& e) {
        throw SourceError(QStringLiteral("File ") + QString::fromLatin1(kSourceSystemFile)
                          + QStringLiteral(" cannot be read: ") + db::sourceReason(e));
    }
    return out;
}

QString MergeSource::companyName(int companyId)
{
    const db::Recordset rs = m_sys->query(QStringLiteral("select NewName from NewMst where NewId = ?"), {companyId});
    return rs.empty() ? QString() : rs[0].toString();
}

std::optional<SourceYear> MergeSource::year(int companyId, int yearId)
{
    const db::Recordset rs = m_sys->query(
        QStringLiteral("select OldFrDt, OldToDt, DbName from OldMst where NewId = ? and OldId = ?"), {companyId, yearId});
    if (rs.empty())
        return std::nullopt;
    return SourceYear{yearId, rs[0].toDate(), rs[1].toDate(), rs[2].toString()};
}

std::unique_ptr<db::Connection> MergeSource::openWhole(const QString& name, const QString& layout)
{
    std::unique_ptr<db::Connection> cn = openFile(name);
    QString damage;
    try {
        damage = db::damageOf(*cn, data::keyTables(layout));
    } catch (const db::Error& e) {
        damage = db::sourceReason(e);
    }
    if (!damage.isEmpty())
        throw SourceError(QStringLiteral("File ") + name + QStringLiteral(" cannot be read: ") + damage
                          + QStringLiteral("."));
    return cn;
}

db::Connection& MergeSource::openMasters(int companyId)
{
    m_mst = openWhole(QStringLiteral("M") + QString::number(companyId) + QStringLiteral(".sdb"), QStringLiteral("masters"));
    return *m_mst;
}

db::Connection& MergeSource::openYear(const SourceYear& y)
{
    m_year = openWhole(y.dbName, QStringLiteral("year"));
    return *m_year;
}

} // namespace vv::merge
