#pragma once
// The stock movement run (work table StkMnt): for every product of the
// ticked sub groups (and of the chosen source), its opening stock before the
// start date, receipts and issues of the period over the receipt and issue
// type lists (or every stock-in and stock-out kind), closing stock at the end
// date, all in the report unit and by the quantity option; then the closing
// filter (ChkClStk) and the movement filter (AddMovRec); a rate by the
// chosen method when asked, the quantity sold and the last sales rate when
// asked. Positions, movements, names and rates are each read for all the
// products at once.

#include "platform/db/connection.h"
#include "services/reports/workrun.h"
#include "services/stock/stock.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::reports {

inline const WorkTable kStkMnt{QStringLiteral("StkMnt"), QStringLiteral("StkId"), QString()};

enum class ClosingFilter { Zero = 0, NonZero = 1, All = 2, Quantity = 3 };
enum class QtyComparison { EqualTo = 0, LessThan = 1, GreaterThan = 2 };
enum class MovementFilter { All, Moved, NonMoving };

struct StockMovementCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate from, to;
    std::vector<long> subGroups;  // the ticked sub groups; none: a run without rows
    long sourceId = 0;            // 0: any source
    int godownId = 0;
    int locationId = 0;
    int unitChoice = 0;  // 0 base, 1 second, 2 third unit
    ClosingFilter closing = ClosingFilter::All;
    int comparison = 0;  // QtyComparison; another value keeps nothing
    double compareQty = 0;
    MovementFilter movement = MovementFilter::All;
    bool withRate = false;
    int method = 0;
    bool salesQty = false;
    int qtyMode = 0;  // 0 billed and free, 1 billed, 2 free
    // "IN", "OUT", or quoted type codes "'MRNS','PURC'"; empty: nothing counted.
    QString receiptTypes, issueTypes;
};

// A product of the ticked sub groups: the report unit's id (0 the first unit)
// and short name, the name upper-cased and trimmed, its group names trimmed.
struct ReportProduct {
    long id = 0;
    int unitId = 0;
    QString name, subGroup, mainGroup, unit;
};
// The company's products of the sub groups (and of the source when not 0), by id, in one read.
std::vector<ReportProduct> productsOfSubGroups(db::Connection& mst, int companyId, const std::vector<long>& subGroups,
                                               long sourceId, int unitChoice);

// ChkClStk: whether a closing stock passes the closing filter.
bool ChkClStk(ClosingFilter filter, int comparison, double compareQty, double closing);
// AddMovRec: whether a product that moved `moved` passes the movement filter.
bool AddMovRec(MovementFilter filter, double moved);

// Replaces the previous run, whose delete is committed first, on its own;
// returns the new run id. `datSet` is read for type codes only. Step
// "Insert Stock Record", advanced once per product read.
qint64 FillStkMnt(db::Connection& year, db::Connection& mst, db::Connection* datSet, db::Connection& work,
                  const services::stock::KindLists& kinds, const StockMovementCriteria& c, qint64 previousRun,
                  const Progress& progress = {});

// The bank stock statement run (the same table): closing by the zero /
// non-zero / all filter, receipts and issues over every stock-in and stock-out
// kind, opening = closing − receipts + issues; the rate (last revised: the net
// rate of the latest purchase line) raised by `percent` per cent. Names,
// groups, unit and sales stay empty; a source does not choose the rows. The
// previous run's delete is committed first, on its own.
struct BankStockCriteria {
    int companyId = 0;
    int yearId = 0;
    QDate from, to;
    std::vector<long> subGroups;
    int godownId = 0;
    int locationId = 0;
    int unitChoice = 0;
    ClosingFilter closing = ClosingFilter::All;  // Quantity is not offered: kept as All
    bool withRate = false;
    int method = 0;
    double percent = 0;
};

qint64 FillBnkStkSt(db::Connection& year, db::Connection& mst, db::Connection& work,
                    const services::stock::KindLists& kinds, const BankStockCriteria& c, qint64 previousRun,
                    const Progress& progress = {});

} // namespace vv::reports
