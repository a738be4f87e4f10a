#pragma once
// What showing a stored transfer reads besides its out document: the in
// document of the same prefix and number, and what each batch of the out
// document's lines has available for editing in the From godown at the
// year's end (its balance with this transfer's own issue added back), all
// batches in one grouped read.

#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <map>
#include <optional>

namespace vv::entries::transfer {

struct StoredTransfer {
    std::optional<itemdocs::ItemDoc> in;
    std::map<long, double> available;  // by batch id, first unit
};

StoredTransfer readTransferRest(db::Connection& year, db::Connection& mst, const itemdocs::ItemDoc& out,
                                const QDate& yearEnd, int locationId);

} // namespace vv::entries::transfer
