#pragma once
// Item documents and quotations of the source year, copied into the open year
// through the one writer. A source document becomes an ItemDoc (header and
// lines, every master key carried over by name) and is saved with its kind's
// profile under a savepoint of the run's year transaction, so a document is
// written whole or not at all; the writer builds its stock entry, batch rows,
// voucher and links as a window save does. A document of the same kind and
// number whose prefix, trimmed and upper-cased, is the source's is in the
// open year already and is left alone.
//
// Lines come in the source's SrNo order (then SpDetId), renumbered from 1.
// A bill's voucher and its party's item carry the source voucher's own
// amount; a bill whose voucher is not in the source is refused and named.

#include "services/itemdocs/profile.h"
#include "services/maintenance/run.h"
#include "services/merge/mergerun.h"
#include "services/merge/source.h"
#include "services/merge/transactions.h"
#include "services/merge/variant.h"

#include "platform/db/connection.h"

#include <QHash>
#include <QString>
#include <optional>
#include <vector>

namespace vv::merge {

// The merge's profile of a kind (92, 93, 94, 95, 96, 97, 118, 120, 210);
// nullptr for a kind it does not copy.
const itemdocs::DocProfile* mergeDocumentProfile(int docId);

// Source SpId → SPId of its copy, for the documents copied by this run.
using CopiedDocuments = QHash<qint64, qint64>;

// The log words of a type code ("Sales Invoice" for "SALE").
QString documentCaption(const QString& type);
// The caption shown while a type code's documents are copied: a challan's
// and a sales bill's differ from their log lines.
QString documentStatusCaption(const QString& type);

// Copies the source documents of one type code dated inside the open year,
// on `year`, which the caller holds in a transaction; returns the count. The hook hears "year SP " + the caption first.
qint64 copyDocuments(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                     const DocumentKind& kind, const DocumentVariant& variant, CopiedDocuments& copied,
                     maintenance::MaintenanceStep& step);

// Copies the quotations (kind 77) with their lines and terms; the hook hears
// "year SP Quotation". Their voucher, link and source columns are 0.
qint64 copyQuotations(MergeRun& run, MergeSource& src, db::Connection& year, db::Connection& mst, const OpenYear& open,
                      const DocumentVariant& variant, maintenance::MaintenanceStep& step);

} // namespace vv::merge
