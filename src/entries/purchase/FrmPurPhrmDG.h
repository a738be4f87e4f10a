#pragma once
// The purchase window with a godown per line ("Purchase", kind 92): every
// line names the godown it is received into and the bill has no header
// godown. A variant of the purchase window (FrmPurPhrmI) that writes only its
// differences: the godown column and its list with the stock in each godown,
// the product list over the grid, its line checks, line arithmetic and
// totals, and a save that writes the lines again every time (the
// item-document writer's per-line-godown profile). It has no goods-received
// notes, labels, cash choice, tax options, free-goods footer, rounding, date
// or computer defaults. No menu opens it; it is registered by name.
//
// The footer arithmetic (CalPurTotalsDG) and the line arithmetic are plain
// functions below, so they can be checked without the window.

#include "entries/common/linegodown.h"
#include "entries/common/productnamelist.h"
#include "entries/purchase/FrmPurPhrmI.h"

#include <array>
#include <vector>

class QComboBox;

namespace vv::entries::purchase {

// The 20 columns of the grid.
namespace dg {
inline constexpr int colSrNo = 0;     // "Sr."
inline constexpr int colPrdCode = 1;  // "Prod.Code"
inline constexpr int colPrdName = 2;  // "Product Name" (cmbPrd)
inline constexpr int colBatchNo = 3;  // batch caption
inline constexpr int colExpiry = 4;   // expiry caption, "dd/MMM/yyyy"
inline constexpr int colGodown = 5;   // "Godown" (CboGdn): the list entry chosen
inline constexpr int colBalStk = 6;   // "Bal. Stk.": closing stock, a blank, unit 1
inline constexpr int colQty = 7;
inline constexpr int colFreeQty = 8;
inline constexpr int colUnit = 9;     // CboUnit1
inline constexpr int colRate = 10;
inline constexpr int colAmount = 11;  // Qty x Rate
inline constexpr int colTaxRate = 12; // "STaxRate"
inline constexpr int colTaxVal = 13;  // "STaxVal"
inline constexpr int colTotAmt = 14;  // Amount + STaxVal
inline constexpr int colMRP = 15;
inline constexpr int colPrdId = 16;   // hidden
inline constexpr int colGdnId = 17;   // hidden: the line's godown, 0 until chosen
inline constexpr int colUnitId = 18;  // hidden
inline constexpr int colPrdEntId = 19;  // hidden: batch id of a stored line
inline constexpr int kCols = 20;
inline constexpr int kDocId = 92;
} // namespace dg

// The four footer pairs as numbers, the value each box last took into a
// calculation (-1 after the defaults) and the figures worked out.
struct DgFooter {
    // Rate and value of: 0 discount, 1 tax, 2 add other, 3 less other.
    std::array<double, 4> rate{};
    std::array<double, 4> value{};
};
struct DgTotals {
    double gross = 0;
    double net = 0;
};

// The totals: gross the sum of the lines' Total Amount; the footer pair the
// user types in (marker: 0 discount rate, 1 discount value, 2 tax rate, 3
// tax value, 4 add rate, 5 add value, 6 less rate, 7 less value, -1 a line
// change) is taken as typed and the others worked out on the base (gross
// less discount); every figure rounded to two decimals.
DgTotals CalPurTotalsDG(const std::vector<double>& lineTotals, DgFooter& footer, int marker);

// A line's tax value and total from its amount and tax per cent.
struct DgLineFigures {
    double amount = 0, taxVal = 0, total = 0;
};
DgLineFigures dgLineFigures(double qty, double rate, double taxRate);

class FrmPurPhrmDG : public FrmPurPhrmI {
    Q_OBJECT

public:
    explicit FrmPurPhrmDG(QWidget* parent = nullptr);
    ~FrmPurPhrmDG() override;

    // Procedures.
    void CalPurTotalsDG();
    bool ValidatePurBillDG();
    void ShowPurBillDG(const itemdocs::ItemDoc& doc);
    void ShowPurBillLinesDG(const itemdocs::ItemDoc& doc);
    // Save; true when committed.
    bool SavePurBillDG() { return saveDocument(); }

    // The product list over the grid; CboGdn is the godown list over the
    // grid's godown column (with each godown's stock of the line's product).
    QComboBox* cmbPrd;
    ProductNameList* productList = nullptr;
    LineGodown* godownList = nullptr;

protected:
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override { ShowPurBillDG(doc); }
    bool validateDocument() override { return ValidatePurBillDG(); }
    itemdocs::ItemDoc gatherDocument() const override;
    bool editAllowed() override { return ItemDocForm::editAllowed(); }
    bool deleteAllowed() override { return ItemDocForm::deleteAllowed() && batchesAllowDelete(); }
    void editStarted() override {}
    void documentSaved(const itemdocs::ItemDoc&, const itemdocs::SaveResult&) override { closeSeries(); }
    double printAmount() const override;
    qint64 lineGodown(int row) const override;

    void loadSettings() override {}
    void SetProp() override;
    void FillLists() override;
    void applyCustomisation() override {}
    void applyComputerDefaults() override {}

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    void removeGridLine(int row) override { removeLine(row); }
    bool unitTaken(int row, int unitId, const QString& name) override;

private:
    bool batchAllows(int row, double newQty, int unitId = 0);
    void recalcLine(int row);
    void fillFromProduct(int row, qint64 prdId, bool byCode);
    void godownTaken(int row, qint64 gdn);
    void removeLine(int row);
    double productRate(int row) const;
    void putPair(int pair, double rate, double value);
};

} // namespace vv::entries::purchase
