#pragma once
// A company's files as the previous version kept them: the layout before the
// layout upgrade (what it creates is gone, what it adds is missing, what it
// drops is there), with the rows the files hold kept. Used by the layout
// upgrade's tests and by the import's, whose older folder holds a company
// with masters, opening figures, stock vouchers and documents.

#include "platform/db/connection.h"

namespace vv::test {

// The files to take back; a file not given is left alone.
struct OlderFiles {
    db::Connection* masters = nullptr;
    db::Connection* year = nullptr;
    db::Connection* settings = nullptr;
    db::Connection* system = nullptr;
};

// The layout taken back; every stored row stays, Null where a new column stood.
void takeLayoutBack(const OlderFiles& files);
// Rows such files carry: masters copied from company 7, a product 50 with a
// conversion, details of a gone account, and a line, opening row, work row
// and stock line of ids 1 written before the new columns.
void addOlderRows(const OlderFiles& files);
// Both, for a fresh company's files.
void makeOlder(const OlderFiles& files);

void exec(db::Connection* cn, std::initializer_list<const char*> statements);
void dropColumns(db::Connection* cn, const char* table, std::initializer_list<const char*> cols);

} // namespace vv::test
