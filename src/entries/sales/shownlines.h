#pragma once
// What a stored bill's lines show beside their stored columns, read for the
// whole bill at once: the product's code, name and batch control and the
// unit's short name (one query each), each batch's balance at the year's
// end in the bill's godown with the bill's own issue counted back (one
// query for the balances, one for the issue) and each batch's purchase rate
// per first unit from its receipts up to the bill date (one query).
//
// A line without batches gets no balance and no purchase rate here.

#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::db {
class Connection;
}

namespace vv::entries::sales {

struct ShownLine {
    QString code, name, batchCtrl, unitName;
    double batchBal = 0;  // first unit
    double purRate = 0;   // per first unit
};

struct ShownScope {
    int companyId = 0;
    int yearId = 0;
    int godownId = 0;
    int locationId = 0;
    QDate yearEnd;
    // Each line's batch balance in its own godown (PGdnId) rather than godownId.
    bool perLineGodown = false;
};

// One entry per line of `doc`, in its order.
std::vector<ShownLine> readShownLines(db::Connection& year, db::Connection& mst, const itemdocs::ItemDoc& doc,
                                      const ShownScope& scope);

} // namespace vv::entries::sales
