#pragma once
// The bill-wise adjustment of many saved documents again, one after another
// in the order given, each left as loadEdited, autoAdjust and save leave it
// (or as shrink leaves it when others have adjusted more against it than its
// amount): the reprocessing's bill-wise step.
//
// The open items and adjustments of the documents' accounts are read once,
// with a few set-based queries; the documents are then walked in memory, in
// order, with the same rules and the same allocation, and the rows that
// changed are written at the end: the same rows, ids included, as the walk
// one document at a time through the service, without reading each account's
// items again for every document. Rows whose stored values the pass cannot
// compare as the service's SQL does (an amount stored as text, a blob), or
// documents of several companies or years, take the walk one at a time.
//
// Everything runs inside the caller's transaction on the year file (refused
// without one); nothing is written before write().

#include "services/billwise/billwise.h"

#include <memory>
#include <vector>

namespace vv::billwise {

class Reallocation {
public:
    enum class Walk {
        InMemory,  // one read, the walk in memory, the changed rows written at the end
        OneByOne,  // each document through the service as it comes
    };
    // Reads what the documents need; `docs` are the documents that will be
    // given to document(), in any order.
    Reallocation(db::Connection& year, db::Connection& mst, const std::vector<DocIdentity>& docs,
                 Walk walk = Walk::InMemory);
    ~Reallocation();
    Reallocation(const Reallocation&) = delete;
    Reallocation& operator=(const Reallocation&) = delete;

    Walk walk() const;
    // One document again: its adjustments re-allocated first in first out
    // after those of the documents before it, or shrunk.
    void document(const DocIdentity& doc);
    // Writes the rows the documents changed (nothing for the walk one at a time).
    void write();

private:
    struct Pass;
    db::Connection& m_year;
    db::Connection& m_mst;
    std::unique_ptr<Pass> m_pass;
};

} // namespace vv::billwise
