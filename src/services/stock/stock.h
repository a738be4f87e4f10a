#pragma once
// Stock as on a date and the quantities that moved in a period, summed from
// the year's opening stock (OpStk) and the stock engine (SF1/SF2) of the year
// file; nothing is stored as a balance. A line has no direction of its own:
// its document kind decides (the "IN" and "OUT" kind lists); kind 147 adds to
// the position whatever its date, like opening stock.
//
// Quantities come in the product's first unit (BasQty) or, when a unit is
// asked, each line converted from its own unit. Free quantities are always
// converted from each line's own unit. Quantity modes: 0 all, 1 all less the
// free quantity, 2 the free quantity alone.
//
// The service functions throw; the library routines below them (GetPos,
// P_ReclssQty, P_ReclssType, AllowNegativePrdStock) show their message and
// return 0 (False).

#include "common/flatmap.h"
#include "platform/db/connection.h"
#include "services/servicecommon.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

namespace vv::services::stock {

struct StockScope {
    int companyId = 0;
    int yearId = 0;
    int godownId = 0;    // 0 or less: every godown
    int locationId = 0;  // 0 or less: every location
    int costId = 0;      // 0 or less: every cost centre
    int unitId = 0;      // 0: the product's first unit
};

// Movements are asked without a cost centre.
struct MoveScope {
    int companyId = 0;
    int yearId = 0;
    int godownId = 0;
    int locationId = 0;
    int unitId = 0;
};

// The document kinds that move stock in and out.
struct KindLists {
    std::vector<int> in;
    std::vector<int> out;
    // From comma lists such as "1,8,92"; blanks and empty entries are skipped.
    static KindLists parse(const QString& inIds, const QString& outIds);
    // The lists of the working context (gInDocIds, gOutDocIds).
    static KindLists fromContext();
};

// The products asked: nullopt for every product that has stock rows.
using ProductIds = std::optional<std::vector<long>>;

// The stock position of one product: "OP" everything before `date`, "CL"
// everything up to and including it; mode 0, 1 or 2 (another mode gives 0).
// `mst` is read only when a conversion is needed.
double position(db::Connection& year, db::Connection& mst, const StockScope& scope, const KindLists& kinds,
                long productId, PosKind kind, const QDate& date, int mode = 0);

// The positions of many products in one statement. Every asked product is in
// the result (0 when it has no rows).
std::unordered_map<long, double> positions(db::Connection& year, db::Connection& mst, const StockScope& scope,
                                           const KindLists& kinds, PosKind kind, const QDate& date, int mode,
                                           const ProductIds& products);

// The stock position of one product in every godown at once, in its first
// unit and with every quantity (mode 0), by godown id; the scope's godown is
// not read. A godown without rows is not in the result.
std::map<int, double> godownPositions(db::Connection& year, const StockScope& scope, const KindLists& kinds,
                                      long productId, PosKind kind, const QDate& date);

// The positions of every product in every godown in one pass over the year, in the
// first unit, all cost centres (scope.godownId, costId and unitId are not
// read). Keyed by godownKey; a pair without rows is missing.
inline qint64 godownKey(long productId, int godownId) { return godownPair(productId, godownId); }
FlatMap<double> positionsByGodown(db::Connection& year, const StockScope& scope, const KindLists& kinds, PosKind kind,
                                  const QDate& date);

// What documents of the given kinds moved between two dates, both included.
// Mode 1 all less free, 2 free alone, any other all.
double moved(db::Connection& year, db::Connection& mst, const MoveScope& scope, const std::vector<int>& kinds,
             long productId, const QDate& from, const QDate& to, int mode = 0);
std::unordered_map<long, double> movements(db::Connection& year, db::Connection& mst, const MoveScope& scope,
                                           const std::vector<int>& kinds, const QDate& from, const QDate& to,
                                           int mode, const ProductIds& products);

// The kinds of a document class: "REC"/"STKIN" the in list, "ISS"/"STKOUT"
// the out list, "PUR", "GRN", "SRET", "SAL", "DC", "PRET" the kinds of type
// PURC, MRNS, SLRT, SALE, DLCH, PRRT (read from the definitions file, which
// only those classes need). Another class is refused.
std::vector<int> kindsOfClass(const QString& documentClass, const KindLists& kinds, db::Connection* datSet);
// The kinds whose type code (trimmed, upper-cased) is one of the codes.
std::vector<int> kindsOfTypes(db::Connection& datSet, const QStringList& typeCodes);
// "'MRNS','PURC'" into its codes.
QStringList parseTypeCodes(const QString& text);

// Position 8 of the company's NewRes1: "1" refuses negative stock, "0" warns.
QString negativeStockOption(db::Connection& sys, int companyId);

} // namespace vv::services::stock

namespace vv {

// Stock position "OP" (before the first date) or "CL" (up to and including
// the second date). Another kind is refused with the routine's message.
double GetPos(const QDate& firstDate, const QDate& secondDate, long productId, db::Connection* cn,
              const QString& kind, int companyId, int yearId, int godownId, int locationId, int unitId,
              int costId, int mode);
// Quantity (free included) moved by a document class between two dates.
double P_ReclssQty(const QDate& fromDate, const QDate& toDate, long productId, db::Connection* cn,
                   const QString& documentClass, int companyId, int yearId, int godownId, int locationId,
                   int unitId);
// Quantity moved by "IN", "OUT" or a list of quoted type codes, by mode.
double P_ReclssType(const QDate& fromDate, const QDate& toDate, long productId, db::Connection* cn, int companyId,
                    int yearId, const QString& kind, int godownId, int locationId, int unitId, int mode);
// True when the stock may go on after the movement.
bool AllowNegativePrdStock(db::Connection* cn, int companyId, double stock, double qtyIn, double qtyOut);

} // namespace vv
