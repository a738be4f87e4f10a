#pragma once
// The delivery challan window (kind 95, "DC"): goods sent to a party batch
// by batch from one godown before they are billed. The challan's
// differences on the shared item-document form (ItemDocForm): its header
// (party, godown, cost centre, the order and dispatch particulars, the
// freight), its 28-column grid and line arithmetic (dcline), its totals
// (dctotals), the batch stock checks before a save, and the guards that
// keep a challan an invoice has taken from being edited or deleted. The save
// is the item-document writer's with the challan's profile; the stored
// challan is read back by its reader.
//
// The window loads when it is first shown (or when Load() is called) and
// then shows the stored challan the document opener handed over in gMdlTrnId.

#include "entries/challans/dcgrid.h"
#include "entries/challans/dctotals.h"
#include "entries/common/itemdocform.h"

#include <memory>
#include <optional>
#include <unordered_map>

class QLabel;

namespace vv::services::units {
class UnitConverter;
}

namespace vv::entries::challans {

class FrmDCPhrm : public ItemDocForm {
    Q_OBJECT

public:
    explicit FrmDCPhrm(QWidget* parent = nullptr);
    ~FrmDCPhrm() override;

    DCSettings settings;
    DCTotals totals;


    // The line under the cursor and the grid's routines.
    DCLine lineAt(int row) const;
    void putLine(int row, const DCLine& line);
    void CalcDCPhrmTotals();
    bool ChkDCPrdCode(const QString& text);
    void PickDCProduct(int keyAscii) { productByList(keyAscii); }
    void DelGridRow(int row);

    // The checks before a save.
    bool ValidateDCPhrm();

    QLabel* LblDrName = nullptr;  // the doctor a stored challan names: caption the name, tag the id

protected:
    // The window with a godown per line: no header godown, no tax types, no doctor.
    FrmDCPhrm(bool godownPerLine, QWidget* parent);

    int docId() const override { return kChallanDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateDCPhrm(); }
    itemdocs::ItemDoc gatherDocument() const override;
    bool editAllowed() override;
    bool deleteAllowed() override;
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
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;
    void removeGridLine(int row) override { DelGridRow(row); }
    // The line filled from the product (by its code or from the list);
    // false when the line was given up again (its batch not picked).
    bool placePicked(int row, const ProductPick& pick, bool byCode) override;

private:
    void build(bool godownPerLine);
    void ShowDCPhrmLines(const itemdocs::ItemDoc& doc);
    // The invoice (93 or 210) that took the challan: by its DC number, else the challan's link.
    qint64 takingBill(bool* byNumber = nullptr) const;
    QString billName(qint64 spId) const;
    DCContext lineContext(long prdId);
    int footerTaxCode() const;
    bool pickBatch(int row);

};

// Registers the challan's batch picker ("Quantity of Selected Product" over
// the challan's grid) for kind 95 (at program start).
void registerChallanBatchPicker();

} // namespace vv::entries::challans
