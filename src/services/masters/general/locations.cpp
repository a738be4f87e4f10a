/*
 * Adds a location brought from another company to LocMst: addCopiedLocation takes the next id and
 * joins its fixed columns with those named by locationCopyColumns().
 */
#include "services/masters/general/locations.h"

#include "platform/db/savepoint.h"

namespace vv::masters {

const std::vector<QString>& locationCopyColumns()
{
    static const std::vector<QString> cols = [] {
        std::vector<QString> c;
        for (const char* n : {"LocCode", "LocName", "LocAdd1", "LocAdd2", "LocAdd3", "LocPin", "LocPhone1", "LocPhone2",
                              "LocFax", "LocEmail", "LocHead1", "LocHead2"})
            c.push_back(QString::fromLatin1(n));
        return c;
    }();
    return cols;
}

int addCopiedLocation(db::Connection& mst, const LocationCopy& in, int companyId, int userId)
{
    int id = 0;
    db::allOrNothing(mst, QStringLiteral("location_copy"), [&] {
        // The largest id is taken over all companies, so an id is not repeated between them;
        // coalesce makes an empty table start at 1.
        id = static_cast<int>(mst.query(QStringLiteral("select coalesce(max(LocId), 0) + 1 from LocMst"))[0].toInt());
        QString names, marks;
        for (const QString& c : locationCopyColumns()) {
            names += QStringLiteral(", ") + c;
            marks += QStringLiteral(", ?");
        }
        // Six fixed values come first, matching the six marks before the literal remark; in.texts
        // must then bring twelve, one for each copied column.
        db::Params p{id, companyId, userId, in.cityId, in.stateId, in.countryId};
        p.insert(p.end(), in.texts.begin(), in.texts.end());
        mst.execute(QStringLiteral("insert into LocMst (LocId, NewId, UserId, LocCityId, LocStateId, LocCountryId, LocRmk")
                        + names + QStringLiteral(") values (?, ?, ?, ?, ?, ?, ''") + marks + QStringLiteral(")"),
                    p);
    });
    return id;
}

} // namespace vv::masters
