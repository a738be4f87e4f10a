#pragma once
// The older wholesale invoice with one godown for the whole bill (kind 93,
// in the live invoice's tables): the invoice window with the older form's
// differences. Its grid keeps 27 columns (no actual rate, retail, add-on or
// add-other columns) plus the two hidden columns of the challan a line came
// from; its lines are billed at the rate typed (salesline's older form); its
// entry-form options are read under "FrmSalesPhrm"; it writes the older
// sales profile, keeps no rate memory and prints through RptPhrmBill.
//
// No menu opens it: a caller shows its single instance by name, a stored
// bill handed over in gMdlTrnId.

#include "entries/sales/FrmSalesPhrmI.h"

#include <functional>
#include <initializer_list>

namespace vv::entries {
class ProductNameList;
}

namespace vv::entries::sales {

struct ShownLine;

// The older grid's columns (the roles of salesgrid.h where they are).
namespace older {
inline constexpr int colTaxType = 12;
inline constexpr int colTaxRate = 13;
inline constexpr int colTaxVal = 14;
inline constexpr int colTotAmt = 15;
inline constexpr int colMRP = 22;
inline constexpr int kCols = 29;  // 27 and the challan's number and id
} // namespace older

class FrmSalesPhrm : public FrmSalesPhrmI {
    Q_OBJECT
public:
    explicit FrmSalesPhrm(QWidget* parent = nullptr);

    void ReadSalSettings() override;
    void SetProp() override;
    void FillLists() override;
    // The stored lines with their names, batch balances and purchase rates
    // read for the whole bill at once.
    void ShowSalBillLines(const itemdocs::ItemDoc& doc) override;
    // A stored bill shows its footer charges, round-off and net as stored
    // (the lines put them up); the next recalculation works them out again.
    void showStoredTotals() override {}

protected:
    QString formName() const override { return QStringLiteral("FrmSalesPhrm"); }
    const itemdocs::DocProfile& profile() const override;
    // The stored bill, with its doctor and patient as the bill keeps them.
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override;
    itemdocs::ItemDoc gatherDocument() const override;
    void documentSaved(const itemdocs::ItemDoc&, const itemdocs::SaveResult&) override {}
    void applyCustomisation() override {}
    PrintRequest printRequest() const override { return ItemDocForm::printRequest(); }
    // Print and a save word the "Net" label, not the rounded net.
    double printAmount() const override;
    double savedWordsAmount(const itemdocs::ItemDoc&) const override { return printAmount(); }
    bool lineCheck(int row) override;
    void gridEnter(int row, int col) override;
    // A value the text editor's Enter hands over and the line takes moves
    // the cursor one column right (an empty editor leaves it where it was).
    bool gridCommitText(int row, int col, const QString& text) override;
    // A product chosen by name moves the cursor one column right too,
    // before its batch is picked.
    void afterProductPlaced(PickedBy by, int row) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    bool pickBatch(int row, const BatchPickRequest& req) override;
    void fillSourceLine(int row, const itemdocs::ItemDoc& dc, const itemdocs::ItemLine& x, bool fromList) override;

    // ---- What the per-line-godown form varies.
    // The older forms' settings: no rate memory, print mode 3.
    void olderSettings();
    // The grid's columns, their names and heading (made from the batch and
    // expiry captions), its roles mapped, the first line numbered and the
    // rows as high as the product list.
    using Heading = std::function<QString(const QString& batchCap, const QString& expiryCap)>;
    void layOlderGrid(int cols, std::vector<QString> names, const Heading& heading);
    // The code and batch typed, the `lists` roles from lists, the expiry a
    // date, the `numbers` roles figures, every column from `lockedFrom` on
    // locked and the serial column none.
    void setOlderKinds(std::initializer_list<int> lists, std::initializer_list<int> numbers, int lockedFrom);
    // The stored lines onto the grid: the cells both forms show alike, then
    // the form's own (`fill`) and, once the line is on its row, `placed`.
    using StoredFill = std::function<void(SalesLine&, const itemdocs::ItemLine&, const ShownLine&)>;
    using StoredPlaced = std::function<void(int row, const SalesLine&, const itemdocs::ItemLine&)>;
    void showOlderLines(const itemdocs::ItemDoc& d, const std::vector<ShownLine>& shown, const StoredFill& fill,
                        const StoredPlaced& placed);
    // The cell guard's check of the line's own source: a batch line taken
    // from the typed challan keeps its product, unit and quantity. False
    // after the refusal.
    virtual bool lineCellAllowed(int row, int col, const SalesLine& l);
    // Before a save, after the line's total: the line names what its stock
    // needs (false after the message).
    virtual bool lineReadyToSave(int /*row*/) { return true; }
    // The godowns the batch balances are checked in (the header's by default).
    virtual void issueGodowns(services::stock::IssueCheckInput& /*in*/) const {}
    // Every line's total, no batch twice, the issue within each batch's stock.
    bool checkLines();
    // A product by name: the name list over the name cell (made and filled
    // the first time it opens).
    void gridOpenList(int row, int col, int key) override;

private:
    ProductNameList* m_names = nullptr;
};

} // namespace vv::entries::sales
