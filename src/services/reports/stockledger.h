#pragma once
// The stock ledgers of the work table StkLdgr: per product an opening row and
// every receipt and issue of a period with its document, party and rate, and
// the balance after each. One build serves the group-tree, single-product,
// free-quantity and party-wise ledgers; they differ only in their profile
// (kLedgerProfiles): where the lines come from, how the opening is found,
// whether "Base Unit" takes the stored base figures, which fields are filled.
//
// Set-based: the products in one read, openings from one positions call per
// report unit in use, the period's lines in one statement ordered by product,
// date and entry id, running balances in one pass, one prepared insert, all
// in one replaceRun.
//
// The FIFO rate-wise ledger of one product writes the same lines and, after
// each, the cost layers in hand (TempStkRate, oldest first, zero layers never
// written); a receipt joins the first layer held at its rate as its line
// stores it. Its previous run's lines and layers are deleted first, in a
// transaction of their own.
//
// Progress: by product, but the ledgers of one product and the party's by
// line (the one product's lines anywhere; the FIFO and party ledgers' lines
// as they list them).

#include "platform/db/connection.h"
#include "services/reports/workrun.h"
#include "services/stock/stock.h"

#include <QDate>
#include <QString>
#include <vector>

namespace vv::reports {

inline const WorkTable kStkLdgr{QStringLiteral("StkLdgr"), QStringLiteral("SLId"), QStringLiteral("TempId")};

enum class LedgerVariant { Tree, Single, FreeQty, Party };

enum class LineSource { StockEngine, FreeQuantity };
enum class OpeningRule { Position, None, Party };
enum class PartyRule { Movement, Chosen };

struct LedgerProfile {
    LedgerVariant variant;
    LineSource source;
    OpeningRule opening;
    bool storedBase;    // "Base Unit" takes BasQty/BasRate; else every line is converted
    bool upperName;     // PrdName trimmed and upper-cased
    bool groups;        // PrdSubGrp, PrdMnGrp
    bool entryFields;   // TrnId, DocId, MdlId, DocUnitId, Unit
    bool docNoBlank;    // "A 12" or "A12"
    PartyRule party;
};

const LedgerProfile& ledgerProfile(LedgerVariant variant);

// "Base Unit", "Second Unit", "Third Unit".
enum class UnitChoice { Base = 0, Second = 1, Third = 2 };

struct StockLedgerRequest {
    LedgerVariant variant = LedgerVariant::Single;
    int companyId = 1, yearId = 1;
    int locationId = 0;  // 0 or less: every location
    QDate from, to;
    int godownId = 0;    // 0 or less: every godown (the line godown)
    UnitChoice unit = UnitChoice::Base;
    std::vector<int> subGroups;  // tree and free quantity: the ticked sub groups
    long productId = 0;          // single and FIFO; party: 0 for every product
    long partyId = 0;            // party
    QString partyName;           // party: shown on every row
};

struct StockLedgerResult {
    qint64 runId = 0;
    qint64 rows = 0;
    qint64 layers = 0;  // FIFO only
};

// `kinds` gives each kind's direction (the definitions' IN and OUT kinds).
StockLedgerResult buildStockLedger(db::Connection& year, db::Connection& mst, db::Connection& work,
                                   const services::stock::KindLists& kinds, const StockLedgerRequest& r, qint64 previousRun,
                                   const Progress& progress = {});

StockLedgerResult buildFifoLedger(db::Connection& year, db::Connection& mst, db::Connection& work,
                                  const services::stock::KindLists& kinds, const StockLedgerRequest& r, qint64 previousRun,
                                  const Progress& progress = {});

// Deletes a run's ledger rows and its layers in one transaction.
void dropStockLedger(db::Connection& work, qint64 runId);

} // namespace vv::reports
