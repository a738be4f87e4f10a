#pragma once
// The arithmetic of one purchase or goods-received line: the row of the grid
// as its cells hold it (text), the check run when a numeric cell's editor is
// closed with Enter, and the line total.
//
// Every figure is read from its cell by its leading number and written back
// with two decimals unless said otherwise, so a later step sees the rounded
// value an earlier step wrote. A step that fails (a division by zero) leaves
// its cell as it was and the check goes on; the failure comes back as a
// message for the window to show. Nothing here shows a message.
//
// The line's Add amount rides in its Tax Val: with the tax in the products
// every step that writes Tax Val writes the line's tax plus Add, so the line
// total carries Add whatever was typed last. With the tax in the footer the
// Add column is hidden with the tax columns and counts nowhere.

#include "entries/purchase/purchasegrid.h"
#include "services/sales/linevalue.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace vv::entries::purchase {

// One grid row.
struct PurchaseLine {
    std::array<QString, kPurchaseGridCols> cell;

    double num(int col) const;             // leading number; "" reads 0
    void set(int col, const QString& text) { cell[col] = text; }
    void put2(int col, double value);      // "#########0.00"
    void putPlain(int col, double value);  // the number as it is
    bool hasProduct() const { return num(colPrdId) > 0; }
    bool batchStored() const { return num(colPrdEntId) > 0; }
};

// The number as plain text: no blanks, no grouping, as many decimals as it has.
QString PlainNum(double value);

// Settings of the window, read when it opens.
struct PurchaseSettings {
    int localDocId = kPurchaseDocId;  // 92 purchase, 94 goods-received note
    int intTaxPos = 0;                // 1 tax in the footer, 2 in the products, 0 not set
    int intTaxOnMRP = 0;              // tax base: 1 "Tax on MRP", 2 "Tax on Rate."; other values read as 1
    QString roundingStep;             // company option 4
    QString roundingStyle;            // company option 5
    bool taxInProducts() const { return intTaxPos == 2; }
    bool taxOnRate() const { return intTaxOnMRP == 2; }
};

// A message the window shows after the routine returns: the text, the
// buttons and icon of the message box, and the title.
struct LineMessage {
    QString text;
    int buttons = 0;
    QString title;
};

// Answer of a check the cell editor waits on. Refused, the editor stays open
// with its text; the messages are shown in order either way.
struct CellResult {
    bool accepted = true;
    std::vector<LineMessage> messages;
};

// What a check needs besides its row: the settings, the footer tax (the
// number in TxtSTaxRate and the code of CboTax), and the batch stock check
// of a stored batch: whether the batch can take the line's new whole
// quantity (Qty + Free Qty) in this document, the batch service showing its
// own message when it cannot.
struct PurLineContext {
    const PurchaseSettings& settings;
    double footerTaxRate = 0;
    int footerTaxType = 0;
    std::function<bool(const PurchaseLine& line, double newQty)> allowEditDel{};
};

// The line total: rate x qty - discount, plus the tax with the tax in the
// products, except for a tax included in the MRP (tax base 1, code 6).
using services::sales::CalTotAmt;
// The total of the row from its own cells: CalTotAmt of the actual rate, Qty,
// both discounts, Tax Val and the line's code, plus the Add amount of a line
// whose tax is in its MRP (its Tax Val does not reach the total).
double LineTotal(const PurchaseLine& line, const PurchaseSettings& settings);
// What the footer discount base leaves out of a line total: its whole Tax Val
// cell (the Add amount riding in it too) wherever the tax is not in the footer.
double CarriedTax(const PurchaseLine& line, const PurchaseSettings& settings);

// The tax code in force: the footer's with the tax in the footer, else the line's.
int TaxCodeInForce(const PurchaseLine& line, const PurLineContext& ctx);

// The column checks: each takes the typed number v, refuses it or stores it
// and recomputes the cells of the line that depend on it. The window then
// runs the totals (CalPurTotals) after an accepted value.
CellResult ValidCol_Qty(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_FreeQty(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_Rate(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_MRP(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_Amount(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_DiscRate(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_DiscVal(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_DiscRate2(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_DiscVal2(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_Add(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_TaxRate(PurchaseLine& line, double v, const PurLineContext& ctx);
CellResult ValidCol_TaxVal(PurchaseLine& line, double v, const PurLineContext& ctx);

// The check of an edited column on the editor's text (column 1, the product
// by code, is the window's own; any column without a check is accepted).
CellResult ValidateFGCell(PurchaseLine& line, int col, const QString& text, const PurLineContext& ctx);

// Enter in the text editor: the column's check on the typed text; accepted
// and not empty, the cell shows it (code as typed, a batch number cut to its
// 20 characters, Qty as a plain number, any other number with two decimals;
// a discount typed on a tax-inclusive line stays at 0). An empty editor runs
// the check with 0 and writes nothing itself.
CellResult CommitGridCell(PurchaseLine& line, int col, const QString& text, const PurLineContext& ctx);

} // namespace vv::entries::purchase
