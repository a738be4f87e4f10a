#pragma once
// Document kinds: the short type code shown beside a row of any kind, and the
// stock-direction lists built once at start-up.

#include <QString>

namespace vv {

// The type code of a document kind ("SALE", "PURC", "TROut"…), "" for a kind without one.
QString GetDocType(int kind);

// Fills ctx().gInDocIds and ctx().gOutDocIds from the definitions file: the kinds
// whose stock direction is "IN" and "OUT", comma-separated, no blanks.
void CollectDocIds();

} // namespace vv
