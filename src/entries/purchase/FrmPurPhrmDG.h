#pragma once
// The purchase window with a godown per line ("Purchase", kind 92): every
// line names the godown it is received into and the bill has no header
// godown. A reduced sibling of the purchase window: no goods-received notes,
// labels, cash choice, tax options, free-goods footer or rounding; lines are
// written again on every save (the item-document writer's per-line-godown
// profile). No menu opens it; it is registered by name.
//
// The footer arithmetic (CalPurTotalsDG) and the line arithmetic are plain
// functions below, so they can be checked without the window.

#include "entries/common/itemdocwindow.h"
#include "services/itemdocs/itemdoc.h"

#include <QDate>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace vv::ui {
class DatePicker;
}

namespace vv::entries {
class ChargeFooter;
class ItemGrid;
}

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

class FrmPurPhrmDG : public ItemDocWindow {
    Q_OBJECT
    Q_PROPERTY(qint64 lngTrnId MEMBER lngTrnId)

public:
    explicit FrmPurPhrmDG(QWidget* parent = nullptr);
    ~FrmPurPhrmDG() override;

    qint64 lngTrnId = 0;
    bool blnNewBill = false;
    QDate dtCheckDate;  // the date of the batch checks

    Q_INVOKABLE void Load();
    bool loaded() const { return m_loaded; }

    // Procedures.
    void FillLineGdnList(long prdId);
    void CalPurTotalsDG();
    bool ValidatePurBillDG();
    void ShowPurBillDG(const itemdocs::ItemDoc& doc);
    void ShowPurBillLinesDG(const itemdocs::ItemDoc& doc);
    // Save and delete; true when committed.
    bool SavePurBillDG();
    bool DeletePurBillDG();
    bool showStored(qint64 spId);

    // Header checks (false keeps the focus).
    bool TxtParty_Validate();
    bool CmbParty_Validate();
    bool CboCost_Validate();
    bool DTPDate_Validate();

    // Controls.
    ui::DatePicker* DTPDate;
    QLineEdit* TxtParty;
    QComboBox* CmbParty;
    QLineEdit* TxtDueDays;
    ui::DatePicker* DTPDueDate;
    QLineEdit* TxtBillNo;
    ui::DatePicker* DTPBillDate;
    QLineEdit* TxtOrderNo;
    ui::DatePicker* DTPOrderDate;
    QLineEdit* txtGRNNo;
    ui::DatePicker* DTPGRNDate;
    QComboBox* CboCost;
    QLineEdit* txtRmk;
    QCheckBox* ChkUpStk;
    ItemGrid* FG;
    QComboBox* cmbPrd;
    QComboBox* CboUnit1;
    QComboBox* CboGdn;
    ChargeFooter* footer;

protected:
    bool prefixLeft() override;
    bool numberLeft() override;
    void walk(bool up) override;
    void onCommand(Command c) override;
    void stateApplied(DocState state) override;
    void showEvent(QShowEvent* event) override;

private:
    void build();
    void buildGrid();
    void wireGrid();
    void SetProp();
    void FillLists();
    void clearForm();
    void setDefaults();
    void enterNewBill();
    void cmdEdit();
    void cmdDelete();
    void cmdSearch();
    void cmdPrint();
    void cmdCancel();
    void printBill();

    // Grid.
    void gridEnter(int row, int col);
    bool gridKeyGuard(int row, int col, int& key);
    void gridOpenList(int row, int col, int key);
    bool gridCommitText(int row, int col, const QString& text);
    void gridKeyDown(int key);
    bool rowCheck(int row);
    bool batchAllows(int row, double newQty, int unitId = 0);
    void recalcLine(int row);
    void fillFromProduct(int row, qint64 prdId, bool byCode);
    bool productByName(bool enter);
    void godownEnter();
    void unitEnter();
    void removeLine(int row);
    QString balanceText(qint64 prdId, qint64 gdnId) const;
    double productRate(int row) const;
    void FillUnitCombo(long prdId);
    void putPair(int pair, double rate, double value);

    itemdocs::ItemDoc gather() const;
    void runBillwise(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r);

    bool m_loaded = false;
    bool m_inNumber = false;
    bool m_listDone = false;  // a list's Enter has handled the cell
    std::optional<itemdocs::ItemDoc> m_shown;
    std::vector<qint64> m_series;  // the open series of the walk buttons
    int m_seriesPos = -1;
    bool m_seriesOpen = false;
};

} // namespace vv::entries::purchase
