#pragma once
// Every account name of the masters file, read once for a build.

#include "platform/db/connection.h"

#include <QString>
#include <unordered_map>

namespace vv::reports {

class AccountNames {
public:
    explicit AccountNames(db::Connection& mst)
    {
        mst.forEach(QStringLiteral("SELECT ActId, ActName FROM ActMst"), {},
                    [this](const db::Recordset::Row& r, const std::vector<QString>&) {
                        m_names.emplace(r[0].toInt(), r[1].toString());
                        return true;
                    });
    }
    // "" for an id that names no account.
    QString operator()(const db::Value& id) const
    {
        const auto it = m_names.find(id.toInt());
        return it == m_names.end() ? QString() : it->second;
    }

private:
    std::unordered_map<qint64, QString> m_names;
};

} // namespace vv::reports
