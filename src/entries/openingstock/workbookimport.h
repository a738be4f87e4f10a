#pragma once
// Opening stock from the workbook "OpeningStock.xls" in the program folder:
// worksheet rows From to To, columns A to O (code, name, batch, expiry,
// quantity, unit, rate, stockist rate, retailer rate, MRP, tax type, tax
// rate, tax value, sub group, main group).
//
// The whole range is read and checked first: a row without main group, sub
// group or unit, a figure that is no number or an expiry that is no date
// stops the import with its message naming the product and worksheet row,
// and nothing is written. Otherwise the main groups, sub groups, units and
// products the rows need are found or added in one masters-file
// transaction, and the rows come back for the grid; nothing reaches the year
// file until the window is saved.

#include "platform/db/connection.h"

#include <QString>
#include <vector>

namespace vv::entries::openingstock {

struct ImportScope {
    int companyId = 0;
    int yearId = 0;
    int locId = 1;
    int userId = 0;
};

struct ImportedRow {
    int sheetRow = 0;
    QString code, name, batchNo, expiry, unitName, taxText;
    double qty = 0, rate = 0, rate1 = 0, rate2 = 0, mrp = 0, taxRate = 0, taxVal = 0;
    int taxCode = 0;  // 0: no tax type
    qint64 prdId = 0, unitId = 0, batchId = 0;
};

struct ImportResult {
    bool imported = false;  // the rows replace the grid
    std::vector<ImportedRow> rows;
    QString message, title;  // shown when not empty
    int icon = 0;
};

// The workbook's place: the program folder.
QString workbookPath(const QString& programFolder);

ImportResult importWorkbook(const QString& path, int from, int to, const ImportScope& scope, db::Connection& mst,
                            db::Connection& year, db::Connection* sys);

// The tax type code of column K: VAT or VATE 1, CST 2, LST 3, RST 4, VATI 6, else 0.
int taxCodeOf(const QString& text);

} // namespace vv::entries::openingstock
