#pragma once
// A product's dated rate sets: for one product, one of its units and one
// date, a general purchase and sale rate (PrtyWRate type "1"), rates for
// particular parties (type "2") and rates for particular godowns
// (PrdGdnRate). Dates are stored and compared as ISO text.

#include "services/masters/products/common.h"
#include "platform/db/connection.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace vv::masters::products {

inline const QString RateTypeGeneral = QStringLiteral("1");
inline const QString RateTypeParty = QStringLiteral("2");

// A party (account) or godown row of a rate set.
struct RateRow {
    long id = 0;  // ActId or GdnId
    QString code;
    QString name;
    double purRate = 0;
    double salRate = 0;
    long unitId = 0;  // the unit of a godown row (the set's unit otherwise)
};

struct RateSet {
    long productId = 0;
    long unitId = 0;
    QDate date;
    bool hasGeneral = false;  // a general row is stored for the date and unit
    double purRate = 0;
    double salRate = 0;
    std::vector<RateRow> parties;  // by ActName
    std::vector<RateRow> godowns;  // by GdnName
    // Whether anything is stored for the date and unit.
    bool empty() const { return !hasGeneral && parties.empty() && godowns.empty(); }
};

// The product's first, second and third unit, each with its short name; an
// absent unit is {0, ""}.
struct RateUnit {
    long unitId = 0;
    QString shortName;
};
std::array<RateUnit, 3> rateUnits(db::Connection& mst, long productId);

// Whether a general or party row is stored for the product, unit and date.
bool rateSetExists(db::Connection& mst, int companyId, long productId, long unitId, const QDate& date);

// The rate set of a date and unit. A unit of 0 (an entry the product lacks)
// has no general or party rows; its godown list holds every unit's rows.
RateSet loadRateSet(db::Connection& mst, int companyId, long productId, long unitId, const QDate& date);

// The latest set: the date of the latest general or party row of any unit,
// and the unit of that row (a tie on the date goes to the larger id), loaded
// as the set of that date and unit. Nothing when the product has no row.
std::optional<RateSet> latestRateSet(db::Connection& mst, int companyId, long productId);

struct RateSave {
    int companyId = 0;
    int locId = 1;
    int userId = 0;
    long productId = 0;
    long unitId = 0;
    QDate date;
    double purRate = 0;  // the general row is written also when both are 0
    double salRate = 0;
    std::vector<RateRow> parties;  // id, purRate, salRate are used
    std::vector<RateRow> godowns;
    QDate yearFrom, yearTo;  // the open financial year, both days included
};

inline const QString OutOfYearMessage = QStringLiteral("Out of financial year");

// Whether a date lies within the financial year (both days included).
bool inFinancialYear(const QDate& date, const QDate& from, const QDate& to);

// Replaces the rate set of the product, unit and date, in one transaction:
// a failure keeps the old set. Refuses (throws) with "Out of financial year"
// before any write, and a unit of 0.
void saveRateSet(db::Connection& mst, const RateSave& save);

// A product's rates as another company stored them (the merge), keys already
// found in this company: each row is added as it stands, dated as it was
// (the open year's bounds guard typing, not rates brought over), all or
// nothing under a savepoint inside the caller's transaction.
struct CopiedRate {
    long unitId = 0;
    QString rateType;  // RateTypeGeneral or RateTypeParty
    QDate date;
    long actId = 0;    // 0 for a general rate
    double purRate = 0, salRate = 0;
};
struct CopiedGodownRate {
    long gdnId = 0, unitId = 0;
    QDate date;
    double purRate = 0, salRate = 0;
};
struct RatesCopy {
    int companyId = 0, locId = 1, userId = 0;
    long productId = 0;
    std::vector<CopiedRate> rates;
    std::vector<CopiedGodownRate> godownRates;
};
void addCopiedRates(db::Connection& mst, const RatesCopy& copy);

// Deletes the general, party and godown rows of the product, unit and date.
void deleteRateSet(db::Connection& mst, int companyId, long productId, long unitId, const QDate& date);

// The distinct dates of the product's general and party rows of a unit, oldest first.
std::vector<QDate> rateDates(db::Connection& mst, int companyId, long productId, long unitId);

// Look-ups of the grids: a party by its code or name among the company's
// accounts, a godown by its code among the company's godowns or by its name
// among those of the company and location; trimmed, upper-cased on both sides.
std::optional<RateRow> partyByCode(db::Connection& mst, int companyId, const QString& code);
std::optional<RateRow> partyByName(db::Connection& mst, int companyId, const QString& name);
std::optional<RateRow> godownByCode(db::Connection& mst, int companyId, const QString& code);
std::optional<RateRow> godownByName(db::Connection& mst, int companyId, int locId, const QString& name);

// The lists of the name boxes: every account of the company by name without
// regard to case, the godowns of the company and location by GdnName.
std::vector<RateRow> partyList(db::Connection& mst, int companyId);
std::vector<RateRow> godownList(db::Connection& mst, int companyId, int locId);

} // namespace vv::masters::products
