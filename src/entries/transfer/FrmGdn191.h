#pragma once
// The inter cost-centre transfer window (FrmGdn191, "Inter Cost Center
// Transfer"): batches moved from one godown, cost centre and cost-centre
// account (the From side) to another (the To side), stored as a pair of item
// documents under one prefix and number: the out document (191) with the
// From side and the in document (192) with the To side. The pair is saved,
// deleted, shown and walked together; the out document is the one numbered,
// walked and searched, the in document is found from it by prefix and
// number.
//
// The window is the transfer's differences on the shared item-document form:
// the From side uses the form's header boxes, the To side the same checks
// run over its own boxes; a 26-column grid with its line arithmetic; the
// checks before a save (minimum level, duplicate batch, batch balance); the
// save and delete of the pair through the writer.

#include "entries/common/itemdocform.h"
#include "entries/transfer/trngrid.h"

#include <map>
#include <optional>

class QGroupBox;
class QLabel;

namespace vv::entries {
class ProductNameList;
}

namespace vv::entries::transfer {

class FrmGdn191 : public ItemDocForm {
    Q_OBJECT

public:
    explicit FrmGdn191(QWidget* parent = nullptr);
    ~FrmGdn191() override;

    TrnSettings settings;


    // The To side's boxes (the From side's are TxtParty, CmbParty, CboGdn and
    // CboCost, named TxtFrParty, CmbFrParty, CboFrGdn and CboFrCost).
    QLineEdit* TxtToParty = nullptr;
    QComboBox* CmbToParty = nullptr;
    QComboBox* CboToGdn = nullptr;
    QComboBox* CboToCost = nullptr;
    QLabel* LblNet = nullptr;

    qint64 lngToTrnId = 0;  // the in document on the window, 0 for none
    bool blnAddToPrty = false;

    // The product list over the name cell ("cmbPrd").
    ProductNameList* productList = nullptr;
    QComboBox* cmbPrd = nullptr;

    TrnLine lineAt(int row) const;
    void putLine(int row, const TrnLine& line);
    void CalcTotal();
    void DelGridRow(int row);
    bool GetPrdByCode(const QString& text);
    // The stockist and retail rates of the row from the latest purchase line
    // of its product, batch and expiry up to the date, in the line's unit.
    void GetStkRate(int row);
    bool ValidateTrn();

protected:
    int docId() const override { return kTransferOut; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateTrn(); }
    itemdocs::ItemDoc gatherDocument() const override;
    itemdocs::SaveResult writeDocument(const itemdocs::ItemDoc& doc) override;
    itemdocs::SaveResult removeDocument(qint64 spId) override;
    void documentSaved(const itemdocs::ItemDoc& doc, const itemdocs::SaveResult& r) override;
    qint64 lastWrittenId(const itemdocs::SaveResult&) const override { return m_savedInResult.SPId; }
    bool godownChanged(qint64 gdnId) override;
    double printAmount() const override;
    void inputsCleared() override;

    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    bool taxTypeTaken(int row, int code, const QString& name) override;
    void removeGridLine(int row) override { DelGridRow(row); }

private:
    void build();
    QGroupBox* sideFrame(const QString& caption, QLineEdit*& code, QComboBox*& name, QComboBox*& godown,
                         QComboBox*& cost, const char* codeName, const char* nameName, const char* gdnName,
                         const char* costName);
    void wireToSide();
    // Runs a header routine of the form over the To side's boxes.
    template <class F>
    auto onToSide(F&& f);
    void showToSide(const std::optional<itemdocs::ItemDoc>& in);
    void fillLines(const itemdocs::ItemDoc& doc, const std::map<long, double>& available);
    // The line filled from the product (by its code or from the list);
    // false when the line was given up again (its batch not picked).
    bool placePicked(int row, const ProductPick& pick, bool byCode) override;
    bool pickBatch(int row);
    itemdocs::ItemDoc inDocument(const itemdocs::ItemDoc& out) const;

    bool m_toSide = false;
    bool m_listLeft = false;  // the product list was left without Enter: the From godown's rate
    std::optional<itemdocs::ItemDoc> m_in;  // the stored in document on the window
    itemdocs::ItemDoc m_savedIn;            // the in document as last saved (its dialog after the commit)
    itemdocs::SaveResult m_savedInResult;
};

// Registers the transfer's batch picker ("Quantity of Selected Product" over
// the transfer's grid) for kind 191 (at program start).
void registerTransferBatchPicker();

} // namespace vv::entries::transfer
