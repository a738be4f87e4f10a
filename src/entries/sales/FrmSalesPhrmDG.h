#pragma once
// The older wholesale invoice with a godown on every line (kind 93): the
// older invoice whose lines each name their godown in a grid column. It has
// no header godown, area or salesman, no tax type or free quantity on a
// line, no add-on free goods and no rounding; the DC number is plain text.
// A line's batch is picked in its own godown ("Quantity of Selected
// Product" of the per-line-godown kinds) and each line's stock and batch row
// are written in that godown.
//
// No menu opens it: a caller shows it by name, a stored bill handed over in
// gMdlTrnId.

#include "entries/sales/FrmSalesPhrm.h"

namespace vv::entries {
class LineGodown;
}

namespace vv::entries::sales {

namespace dg {
inline constexpr int colGodown = 3;
inline constexpr int colTotAmt = 14;
inline constexpr int colGdnId = 19;
inline constexpr int kCols = 22;
} // namespace dg

class FrmSalesPhrmDG : public FrmSalesPhrm {
    Q_OBJECT
public:
    explicit FrmSalesPhrmDG(QWidget* parent = nullptr);

    void ReadSalSettings() override;
    void SetProp() override;
    void FillLists() override;
    void ShowSalBillLines(const itemdocs::ItemDoc& doc) override;
    void CalBillTotals() override;
    LineGodown* godownList = nullptr;

protected:
    QString formName() const override { return QStringLiteral("FrmSalesPhrmDG"); }
    const itemdocs::DocProfile& profile() const override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    void clearDocument() override;
    itemdocs::ItemDoc gatherDocument() const override;
    bool lineCheck(int row) override;
    void gridEnter(int row, int col) override;
    bool lineCellAllowed(int row, int col, const SalesLine& l) override;
    bool lineReadyToSave(int row) override;
    void issueGodowns(services::stock::IssueCheckInput& in) const override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    bool pickBatch(int row, const BatchPickRequest& req) override;
    void afterProductPlaced(PickedBy by, int row) override;
    void batchLinePicked(PickedBy by, int row, qint64 gdnId) override;

private:
    void godownTaken(int row, qint64 gdnId);
    void lineFigures(int row);
    std::pair<int, long> m_formerPrd{-1, 0};  // the row a product is being chosen on and its product before
};

// Registers the window's batch picker for kind 93 with a godown per line (at program start).
void registerSalesDgBatchPicker();

} // namespace vv::entries::sales
