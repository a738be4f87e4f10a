#pragma once
// The product names a list box of the opening-stock window shows while the
// user types: ten names from the first name (in name order) that begins with
// the typed text, searched from the product found last and, when none is
// found there, from the top; the first ten names for an empty text or one no
// name begins with. Scrolling appends ten more. Each list keeps its own
// position; every step is one indexed query on the masters file.

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>

namespace vv::entries {

class ProductNames {
public:
    explicit ProductNames(int companyId = 0) : m_company(companyId) {}
    void setCompany(int companyId) { *this = ProductNames(companyId); }

    QStringList typed(db::Connection& mst, const QString& text);
    QStringList top(db::Connection& mst);
    QStringList more(db::Connection& mst);

private:
    QStringList listFrom(db::Connection& mst, const QString& sql, const db::Params& params);

    int m_company = 0;
    QString m_foundName;  // upper-cased name and id of the product found last
    qint64 m_foundId = -1;
    QString m_lastName;   // the last name listed, for the next ten
    qint64 m_lastId = -1;
    bool m_atEnd = false;
};

} // namespace vv::entries
