#pragma once
// Stored item documents read back into the writer's structs, with the ids
// a save of the document reuses (stock entry, voucher, both links, the
// party it was posted on) and each batch line's batch.

#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"
#include "services/itemdocs/numbering.h"

#include <optional>
#include <vector>

namespace vv::itemdocs {

// The document of that id with its lines in SrNo order; nullopt when gone.
// `mst` gives the lines' batch control (PrdMst.PrdNoCtrl).
std::optional<ItemDoc> readDocument(db::Connection& year, db::Connection& mst, qint64 spId, int mdlId = 20);
// The SP row of that id alone: no lines, no ids a save reuses; nullopt when gone.
std::optional<ItemDoc> readHeader(db::Connection& year, qint64 spId);
// The SP row with the ids a save of the document reuses, without its lines:
// for a document saved beside another whose lines it takes.
std::optional<ItemDoc> readHeld(db::Connection& year, qint64 spId, int mdlId = 20);
// The lines of a document in SrNo, then SpDetId order, with only the SPDet
// columns named (each one that readDocument reads; any other name throws
// std::invalid_argument); every other field keeps its default, and neither
// the batch nor its control is read. For a reader of a few columns of many
// lines, such as a text bill.
std::vector<ItemLine> readLines(db::Connection& year, qint64 spId, const std::vector<const char*>& columns);
// The document of that prefix (trimmed, any case) and number.
std::optional<ItemDoc> readByNumber(db::Connection& year, db::Connection& mst, const Series& s,
                                    const QString& prefix, qint64 number, int mdlId = 20);
// The series of a kind in SPId order, and one step along it from a document
// (0 when there is none further).
std::vector<qint64> seriesIds(db::Connection& year, const Series& s);
// The documents of a kind with their numbers in SPId order: every prefix
// when `prefix` is blank, else those of that prefix (trimmed, any case).
struct SeriesEntry {
    qint64 spId = 0;
    qint64 docNo = 0;
};
std::vector<SeriesEntry> seriesOf(db::Connection& year, const Series& s, const QString& prefix);
qint64 stepDocument(db::Connection& year, const Series& s, qint64 fromSpId, bool forward);

// A stock voucher (SF1 and its SF2 lines in SrNo order; for the batch-wise
// kinds each line's batch from its batch row): SPId holds the SF1Id, and a
// line's SpDetId its SF2Id. nullopt when gone.
std::optional<ItemDoc> readStockVoucher(db::Connection& year, qint64 sf1Id);
// The vouchers of a stock kind in SF1Id order, every prefix when `prefix` is
// blank; `activeOnly` keeps those of SttsId 1.
std::vector<SeriesEntry> stockVoucherSeries(db::Connection& year, const Series& s, const QString& prefix,
                                            bool activeOnly);

} // namespace vv::itemdocs
