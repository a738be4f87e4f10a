/*
 * Runs the ten-name queries and keeps the two positions they start from. typed searches from the
 * product found last and moves that position on a match; top and more leave it alone. All three go
 * through listFrom, which records the last name listed and whether another page may follow.
 */
#include "entries/openingstock/productnames.h"

namespace vv::entries {

namespace {

// The start: the first product at or after the last found one whose name
// begins with the text, else the first such product, else the first product.
const QString kTyped = QStringLiteral(
    "WITH cand(u, id, pick) AS ("
    " SELECT u, id, 1 FROM (SELECT upper(PrdName) AS u, PrdId AS id FROM PrdMst WHERE NewId = ?1 AND "
    "  (upper(PrdName), PrdId) >= (?2, ?3) AND upper(PrdName) >= ?4 ORDER BY upper(PrdName), PrdId LIMIT 1) "
    "  WHERE substr(u, 1, length(?4)) = ?4"
    " UNION ALL SELECT u, id, 2 FROM (SELECT upper(PrdName) AS u, PrdId AS id FROM PrdMst WHERE NewId = ?1 AND "
    "  upper(PrdName) >= ?4 ORDER BY upper(PrdName), PrdId LIMIT 1) WHERE substr(u, 1, length(?4)) = ?4"
    " UNION ALL SELECT '', -1, 3), "
    "start AS (SELECT u, id, pick FROM cand ORDER BY pick LIMIT 1) "
    "SELECT p.PrdName, upper(p.PrdName), p.PrdId, start.pick FROM start JOIN PrdMst p ON p.NewId = ?1 AND "
    "(upper(p.PrdName), p.PrdId) >= (start.u, start.id) ORDER BY upper(p.PrdName), p.PrdId LIMIT 10");

// The id breaks ties, so products with the same upper-cased name are neither skipped nor listed
// twice across a page end. The constant 0 fills the place of the typed query's pick.
const QString kFrom = QStringLiteral(
    "SELECT PrdName, upper(PrdName), PrdId, 0 FROM PrdMst WHERE NewId = ?1 AND (upper(PrdName), PrdId) > (?2, ?3) "
    "ORDER BY upper(PrdName), PrdId LIMIT 10");

} // namespace

QStringList ProductNames::listFrom(db::Connection& mst, const QString& sql, const db::Params& params)
{
    QStringList names;
    int pick = 0;
    mst.forEach(sql, params, [&](const db::Recordset::Row& r, const std::vector<QString>&) {
        if (names.isEmpty())
            pick = int(r[3].toInt());
        names << r[1].toString();  // the lists show the names upper-cased
        m_lastName = r[1].toString();
        m_lastId = r[2].toInt();
        // Only a real match moves the found position. With PEN found last, typing PA finds nothing
        // from PEN on, so pick 2 starts at the first PA name, which becomes the new position.
        if (names.size() == 1 && (pick == 1 || pick == 2)) {
            m_foundName = m_lastName;
            m_foundId = m_lastId;
        }
        return true;
    });
    // A page of exactly ten leaves this false; the next call of more then runs one query that may
    // come back empty.
    m_atEnd = names.size() < 10;
    return names;
}

QStringList ProductNames::typed(db::Connection& mst, const QString& text)
{
    if (text.isEmpty())
        return top(mst);
    return listFrom(mst, kTyped, {m_company, m_foundName, m_foundId, text.toUpper()});
}

QStringList ProductNames::top(db::Connection& mst)
{
    return listFrom(mst, kFrom, {m_company, QString(), qint64(-1)});
}

QStringList ProductNames::more(db::Connection& mst)
{
    if (m_atEnd)
        return {};
    return listFrom(mst, kFrom, {m_company, m_lastName, m_lastId});
}

} // namespace vv::entries
