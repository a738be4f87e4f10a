#pragma once
// Year end: locating the next year of the open one, generating a next or
// previous year, and carrying the open year's closing figures into the next
// year's file.
//
// A generation takes the system file's write lock when it reads the new
// year's id and keeps it until the year's row commits. The year file is
// written under "<DbName>.new" (a copy of the template, or of the file kept
// under that name), the ticked carries write it in one transaction, it is
// synced and renamed into place, and only then does the row commit. A run cut
// off anywhere leaves no year row; the file it left is named by no year and
// reads as a year above every year, which start-up moves aside
// (app/unfinished.h). Every question is asked before the lock is taken.

#include "services/maintenance/run.h"
#include "services/valuation/ratemethod.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace vv::yearend {

struct Period {
    QDate from, to;
};

// The next year of the open one (a day after gFinYrTo to a year after it, or
// to `closeOn` when given), or the previous one (a year before gFinYrFrom to
// the day before it).
Period nextPeriod(const std::optional<QDate>& closeOn = std::nullopt);
Period previousPeriod();
// " dd-MMM-yyyy To dd-MMM-yyyy".
QString periodCaption(const Period& p);

// The next year of the open year: the company's year that starts the day
// after gFinYrTo (the lowest OldId when there are several) and its file.
struct NextYear {
    int yearId = 0;
    QString dbName;
    QString path;
};
// Without a next year or its file: the message saying which, and nullopt.
std::optional<NextYear> nextYear();

// May the period be generated? A period that ends before it begins, and any
// year of the company that overlaps it, refuse with their messages; with
// `overwrite` only the first test runs.
bool checkYear(const Period& p, bool overwrite);

// What a generation will do, read before any question is asked.
struct GenerationPlan {
    Period period;
    bool previous = false;
    int yearId = 0;          // the id the new row takes, or the kept row's id
    bool keepsRow = false;   // overwrite of a period already present: its row stays
    QString dbName;
    bool fileExists = false; // a file of that name lies in the program folder
};
GenerationPlan planGeneration(const Period& p, bool previous, bool overwrite);

// How the carried stock is rated ("Get Rate by").
enum class RateBy { LastPurchase = 0, LastSales = 1, MasterPurchase = 2, MasterSales = 3, LastRevisedPurchase = 4 };

struct Carries {
    bool balances = false;
    bool stock = false;
    bool bills = false;
    RateBy rate = RateBy::LastPurchase;
};

// The cost centres of the company at the working location, lowest first.
std::vector<qint64> costCentres();

// Generates the planned year. `replaceFile`: the template replaces a file of
// that name (else a file present is kept with its data). Carries run only for
// a next year. Throws on failure, after every file and row is as it was
// before (the ".new" copy removed); the plan's id taken meanwhile by another
// workstation throws too.
void generateYear(const GenerationPlan& plan, bool replaceFile, const Carries& carries,
                  maintenance::MaintenanceRun& run);

// Carries the ticked figures again into an existing next year, step by step
// (balances, stock, bills), each step committing its own transaction on the
// year's file and the balances two (the rows, then the account-13
// balancing). A failing step is rolled back and thrown on, the steps before
// it staying committed; a run again completes what a cut-off run left.
// `costIds` as costCentres(); none skips the balances.
void carryAgain(const NextYear& next, const Carries& carries, const std::vector<qint64>& costIds,
                maintenance::MaintenanceRun& run);

// Where a carry step writes. `NewFile`: a generation's "<DbName>.new", which
// no other workstation can have open; while the tables a step fills are
// empty there, it drops their secondary indexes inside the step's
// transaction and builds them again from their stored text after the rows
// are in. A year in use (`YearInUse`) keeps its layout throughout.
enum class CarryTarget { YearInUse, NewFile };
using StockTarget = CarryTarget;  // as the stock carry's callers name it

// The carry steps, each inside a step of a run on the next year's file
// (`step.cn`), reading the open year of the working context.
// Balances of the qualifying accounts by cost centre into OpBal, then the
// account-13 balancing of each cost centre; `costIds` as costCentres().
void carryBalances(maintenance::MaintenanceStep& step, int nextYearId, const std::vector<qint64>& costIds);
// Its two passes: the accounts' rows, then the balancing of each cost centre
// through account 13 by the rows the next year then holds.
void carryBalanceRows(maintenance::MaintenanceStep& step, int nextYearId, const std::vector<qint64>& costIds);
void balanceCostCentres(maintenance::MaintenanceStep& step, int nextYearId, const std::vector<qint64>& costIds);
// Closing stock of every product neither service nor batch-controlled, godown
// by godown of the working location, into the next year's OpStk (kind 99) at
// the chosen rate: rows found by product and godown updated in place (their
// OpStkId and SrNo kept), added, or removed where the stock is 0.
// `target` as above, for OpStk empty.
void carryStock(maintenance::MaintenanceStep& step, int nextYearId, RateBy rate, CarryTarget target);
// The carry rate of each product (base unit, as `unitOf` asks) in each
// godown by the chosen option, read for all of them at once.
services::valuation::GodownRates carryRates(RateBy rate, const services::valuation::UnitOf& unitOf,
                                            const std::vector<int>& godowns);
// The open year's bill-wise open items into the next year's AgA1/AgA2: copies
// whose source left the open year released, each copy brought to what is
// outstanding in the open year less what the next year adjusted with it, a
// settled item's copy removed with the next year's adjustments against it
// given back to the documents that made them. Carried rows keep their
// source's company and year. `target` as above, for AgA1 and AgA2 both empty.
void carryBills(maintenance::MaintenanceStep& step, CarryTarget target);

} // namespace vv::yearend
