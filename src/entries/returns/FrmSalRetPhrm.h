#pragma once
// The sales return window (kind 96, "Sales Return"): goods a party gives
// back, taken into one godown batch by batch, typed line by line or copied
// from the party's wholesale bill ("Old Bill No :"), with the expiry
// deduction. Its differences on the shared item-document form: the header
// (party, one godown, cost centre, the old bill's number and date), the
// 25-column grid and its line arithmetic (srline), its totals (srtotals),
// the batch guards that keep a returned batch since issued from being taken
// out again, the checks before a save, and the bill copy. The save is the
// writer's with the sales return's profile; the stored return is read back
// by its reader.
//
// The window loads when it is first shown (or when Load() is called) and
// then shows the stored return the document opener handed over in
// gMdlTrnId; one handed later is the shell's (takeHandOver).

#include "entries/returns/returnform.h"
#include "entries/returns/srgrid.h"
#include "entries/returns/srtotals.h"

#include <unordered_map>

namespace vv::entries::returns {

class FrmSalRetPhrm : public ReturnForm {
    Q_OBJECT

public:
    explicit FrmSalRetPhrm(QWidget* parent = nullptr);
    ~FrmSalRetPhrm() override;

    SRSettings settings;
    SRTotals totals;
    bool blnOneGdn = true;  // every stored line lies in the first line's godown, or may be taken out of its own

    SRLine lineAt(int row) const;
    void putLine(int row, const SRLine& line);
    void CalSalRetTotals();
    bool SelectPrdByCode(int row, const QString& text) { return productByCode(row, text); }
    void ShowProduct(int keyAscii) { productByList(keyAscii); }
    void UpdBalStk();
    bool ValidateSalRet();
    // Leaving "Old Bill No :": the wholesale bill of that prefix and number copied in, after the questions.
    void TxtBillNo_Validate();

    QLineEdit* TxtBillNo = nullptr;
    ui::DatePicker* dtpBillDt = nullptr;

protected:
    int docId() const override { return kSalesReturnDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateSalRet(); }
    itemdocs::ItemDoc gatherDocument() const override;
    bool editAllowed() override;
    bool deleteAllowed() override;
    bool godownChanged(qint64 gdnId) override;

    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;
    void removeGridLine(int row) override;

private:
    void build();
    void ShowSalRetLines(const itemdocs::ItemDoc& doc);
    int footerTaxCode() const;
    // The batch guard of a stored batch: its stored quantity taken out of
    // `godown` and `newQty` (in `unitId`) put in keeps every later issue covered.
    bool batchAllows(int row, double newQty, int unitId = 0, qint64 godown = -1) const;
    // The closing stock texts of column 5 for products in a godown, in one query.
    std::unordered_map<long, QString> stockTexts(const std::vector<long>& products, qint64 godown, qint64 cost) const;
    double defaultRate(long prdId, int unitId) const;
    bool placePicked(int row, const ProductPick& pick, bool byCode) override;
    void afterDate(int row, int col);

};

} // namespace vv::entries::returns
