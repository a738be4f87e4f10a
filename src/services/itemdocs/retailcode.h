#pragma once
// Retail (shelf) codes of receiving lines, by the company's scheme:
//   "1" seven characters of the product code, the year's digit and the line
//       id in six digits;
//   "2" the code an earlier line of kind 134 or 147 gave the same party,
//       product, rate and MRP, else the product code, the party's user code
//       and the party's next free sequence for the product, each cut or
//       zero-padded to its CodeSet length;
//   "3" the year's digit and the line serial as a number;
//   "4" the year's digit and the line serial in six digits;
//   "6" the expiry as yyyyMMdd and the batch number;
//   any other scheme gives no code.

#include "platform/db/connection.h"
#include "services/itemdocs/itemdoc.h"

#include <QString>

namespace vv::itemdocs {

// What one line's code is made of.
struct RetailCodeLine {
    int companyId = 0;
    int yearId = 0;
    qint64 partyId = 0;
    qint64 productId = 0;
    QString productCode;  // PrdMst.PrdCode
    QString partyCode;    // the party's ActMst.ActUsrCode1
    double rate = 0;      // the actual rate
    double mrp = 0;
    qint64 spDetId = 0;
    QString serial;       // PrdExt4: its first six characters are the serial
    QString batchNo;
    QString expiry;       // as the line holds it ("dd/MMM/yyyy"), "" for none
};

// The scheme (position 6 of the company's NewMst.NewRes1 on the system
// file), the year's digit (position 2 of the year's OldMst.OldRes1, 0 when
// empty) and, for scheme "2", the lengths of the company's first CodeSet row
// on the company settings file. Read outside any write transaction.
RetailScheme readRetailScheme(db::Connection& sys, db::Connection& set, int companyId, int yearId);

// The first n characters of a longer text, else the text zero-padded on the left to n.
QString padCode(int n, const QString& text);

// The code of one line. Scheme "2" reads earlier lines on the year file.
QString GetRetlCode(db::Connection& year, const RetailScheme& scheme, const RetailCodeLine& line);

} // namespace vv::itemdocs
