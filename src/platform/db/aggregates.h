#pragma once
// Aggregate functions of our own, registered on every connection:
//
//   latest_row(day, rate1, rate2, id)
//     the id of the row whose (day, rate1, rate2) is the greatest, the day
//     compared as the text it is, the rates as numbers (Null as 0); among
//     equal rows the lowest id. Rows with a Null day are passed over; Null
//     when every row is. A grouped read picks a batch's latest receipt with
//     it while it sums the batch's balance.

struct sqlite3;

namespace vv::db {

void registerAggregates(sqlite3* db);

} // namespace vv::db
