#pragma once
// The captions of the five part lists: one PrdCaption row per company. The
// company's row is its lowest PrdCapId, for every reader and writer.

#include "platform/db/connection.h"

#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace vv::masters::products {

using Captions = std::array<QString, 5>;

// The company's caption row; nullopt when it has none.
std::optional<Captions> readCaptions(db::Connection& mst, int companyId);
// Deletes every caption row of the company but its first; returns how many went.
int dropExtraCaptionRows(db::Connection& mst, int companyId);
// The part lists in use: (k, caption) for each caption not empty, k = 1 to 5.
std::vector<std::pair<int, QString>> partLists(const Captions& captions);
// Whether any product exists (the captions then name parts already used).
bool anyProduct(db::Connection& mst);
// Writes the company's row (added when there is none) in one transaction.
void saveCaptions(db::Connection& mst, int companyId, int yearId, const Captions& captions);

} // namespace vv::masters::products
