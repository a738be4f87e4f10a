#pragma once
// Year-file contents for the Update Database benchmarks, written by bulk SQL
// into a year file made by the program's own layouts (BenchFolder). Each fill
// writes a consistent year, with nothing to repair, deterministic for its
// counts; ids follow the largest already there.

#include "platform/db/connection.h"

namespace vv::bench {

// Item documents of the sale and purchase kinds (SP, kinds 92 and 93 in
// turn), each with its stock entry (SF1, `linesPerDocument` SF2 lines), its
// voucher (File1, two File2 lines) and its two engine links (MdlsDefM,
// module 20). Relies on nothing else.
void addEngineDocuments(db::Connection& year, int companyId, int yearId, int documents, int linesPerDocument);

// Purchase and sale documents (SP, kinds 92 and 93) with `linesPerDocument`
// lines (SPDet) each over 1,000 products, every line with its batch (PrdEnt,
// five per product) and its movement row (PrdEntDet). Relies on nothing else.
void addBatchDocuments(db::Connection& year, int companyId, int yearId, int documents, int linesPerDocument);

// Purchase and sale documents (SP, kinds 92 and 93 in turn) of ten lines
// each, `lines` lines in all, with their stock entries, vouchers and links
// as addEngineDocuments writes them, whose lines sit on a few batches: one
// batch holds a third of the lines, nineteen others the rest. The batches
// (PrdEnt) are there, none of the lines' movement rows (PrdEntDet): a year
// whose batch rows were lost, which the movement rebuild fills.
void addFewBatchLines(db::Connection& year, int companyId, int yearId, int lines);

// Bill-wise rows that need no repair: sales invoices (SP, kind 93, prefix
// "A") of 500 parties each with its open item of 1000; receipts (File1 kind
// "67" with the party's line) each adjusting three or four invoices of its
// party by 200 and keeping an open item of 100. `adjustments` lies between
// three and four times `receipts`.
void addBillWise(db::Connection& year, int companyId, int yearId, int invoices, int receipts, int adjustments);

} // namespace vv::bench
