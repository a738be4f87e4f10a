/*
 * Gives SQLite an aggregate that keeps the best row seen so far for each group and answers with
 * its id. SQLite calls the step once a row and the final call once a group; both find the same
 * state through the aggregate context.
 */
#include "platform/db/aggregates.h"

#include <sqlite3.h>

#include <cstring>
#include <string>
#include <string_view>
#include <tuple>

namespace vv::db {

namespace {

struct LatestRow {
    bool found = false;
    // A copy, because the text SQLite hands to a step does not outlast that call.
    std::string day;
    double rate1 = 0, rate2 = 0;
    sqlite3_int64 id = 0;
};

// The aggregate's state lives in SQLite's own memory, zeroed at first; the
// row kept is constructed there on the first row seen and destroyed by the final call.
struct LatestRowSlot {
    bool constructed;
    alignas(LatestRow) unsigned char storage[sizeof(LatestRow)];
};

void latestRowStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    auto* slot = static_cast<LatestRowSlot*>(sqlite3_aggregate_context(ctx, sizeof(LatestRowSlot)));
    if (!slot)
        return sqlite3_result_error_nomem(ctx);
    if (!slot->constructed) {
        new (slot->storage) LatestRow;
        slot->constructed = true;
    }
    LatestRow& kept = *reinterpret_cast<LatestRow*>(slot->storage);
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const std::string_view day(text ? text : "", static_cast<size_t>(sqlite3_value_bytes(argv[0])));
    const double rate1 = sqlite3_value_double(argv[1]), rate2 = sqlite3_value_double(argv[2]);
    const sqlite3_int64 id = sqlite3_value_int64(argv[3]);
    if (kept.found) {
        // Day decides first, then rate1, then rate2. With the same day, rates (10, 12) replace
        // (10, 11); when all three are equal, id 5 replaces id 7 but not id 3.
        const auto row = std::tie(day, rate1, rate2);
        const auto held = std::tuple(std::string_view(kept.day), kept.rate1, kept.rate2);
        if (row < held || (row == held && id >= kept.id))
            return;
    }
    kept.found = true;
    kept.day.assign(day);
    kept.rate1 = rate1;
    kept.rate2 = rate2;
    kept.id = id;
}

void latestRowFinal(sqlite3_context* ctx)
{
    // Size 0 asks for existing state without making any, so a group whose days were all Null gives
    // no slot.
    auto* slot = static_cast<LatestRowSlot*>(sqlite3_aggregate_context(ctx, 0));
    if (!slot || !slot->constructed)
        return sqlite3_result_null(ctx);
    LatestRow& kept = *reinterpret_cast<LatestRow*>(slot->storage);
    if (kept.found)
        sqlite3_result_int64(ctx, kept.id);
    else
        sqlite3_result_null(ctx);
    // SQLite frees the memory without running destructors, so the string has to be ended here.
    kept.~LatestRow();
    slot->constructed = false;
}

} // namespace

void registerAggregates(sqlite3* db)
{
    sqlite3_create_function_v2(db, "latest_row", 4, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, nullptr,
                               latestRowStep, latestRowFinal, nullptr);
}

} // namespace vv::db
