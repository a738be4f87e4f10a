#pragma once
// The purchase return window (kind 97, "Purchase Return"): goods sent back
// to the supplier out of stored batches in one godown. Its differences on
// the shared item-document form: the header (party, godown, cost centre, the
// order, challan and dispatch particulars, the freight, which stays out of
// the net), the 24-column grid and its line arithmetic (prline), its totals
// (prtotals), the batch balances checked before a save. The save is the
// writer's with the purchase return's profile; the stored return is read
// back by its reader.
//
// The per-line-godown window derives from this one and replaces its grid,
// lists, totals, checks, display and gathering through the hooks below.

#include "entries/returns/prgrid.h"
#include "entries/returns/prline.h"
#include "entries/returns/prtotals.h"
#include "entries/returns/returnform.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace vv::services::units {
class UnitConverter;
}
namespace vv::services::stock {
struct IssueCheckOutcome;
}

namespace vv::entries::returns {

class FrmPurRetPhrm : public ReturnForm {
    Q_OBJECT

public:
    explicit FrmPurRetPhrm(QWidget* parent = nullptr);
    ~FrmPurRetPhrm() override;

    PRSettings settings;
    PRTotals totals;


    PRLine lineAt(int row) const;
    void putLine(int row, const PRLine& line);
    virtual void CalPurRetTotals();
    bool SelectPrdByCode(int row, const QString& text) { return productByCode(row, text); }
    void ShowProduct(int keyAscii) { productByList(keyAscii); }
    bool ValidatePurRet();

    QLineEdit* TxtDcNo = nullptr;
    ui::DatePicker* DTPDCDate = nullptr;

protected:
    // The variant with a godown per line builds no header godown and no footer tax type.
    FrmPurRetPhrm(bool godownPerLine, QWidget* parent);


    int docId() const override { return kPurchaseReturnDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidatePurRet(); }
    itemdocs::ItemDoc gatherDocument() const override;
    bool godownChanged(qint64 gdnId) override { return askGodownChange(gdnId); }
    double printAmount() const override;

    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override { openLineList(row, col, key); }
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;
    void removeGridLine(int row) override;

    // A grid line as the writer stores it.
    virtual itemdocs::ItemLine gatherGridLine(int row) const;
    // The window's name for its entry-form options.
    virtual QString formName() const;
    // The godown a line's stock and batches lie in.
    virtual qint64 lineGodown(int row) const;
    // The lines' checks before a save (totals, duplicate batches, balances).
    virtual bool checkLines();
    // The first batch line issuing more than its batch holds in its godown
    // at the year's end (this return's own issue added back); none when all pass.
    std::optional<services::stock::IssueCheckOutcome> balanceRefusal();
    int footerTaxCode() const;
    // The line filled from the product (by its code or from the list);
    // false when the line was given up again (its batch not picked).
    bool placePicked(int row, const ProductPick& pick, bool byCode) override;
    double firstUnits(const PRLine& l, double qty);

private:
    void build(bool godownPerLine);
    void ShowPurRetLines(const itemdocs::ItemDoc& doc);

};

// Registers the purchase return's batch pickers ("Quantity of Selected
// Product" over the return's grid, and over the grid with a godown per line)
// for kind 97 (at program start).
void registerPurchaseReturnBatchPicker();

} // namespace vv::entries::returns
