#pragma once
// The quotation ("Quotation", kind 77): an offer to a party of products
// with quantities, units and rates, a customer reference, a narration and
// terms from the term master with a value each. It posts nothing; the
// writer's quotation profile stores its header, lines and terms (SPTerm).
// Two grids on the shared item-document form: the lines (FG) and the terms
// (fgTerm).

#include <optional>
#include "entries/common/itemdocform.h"
#include "entries/common/productnamelist.h"

namespace vv::entries::trading {

inline constexpr int kQuotationDocId = 77;

namespace qt {
inline constexpr int colSrNo = 0, colPrdCode = 1, colPrdName = 2, colQty = 3, colUnit = 4, colRate = 5,
                     colAmount = 6, colPrdId = 7, colUnitId = 8, kCols = 9;
inline constexpr int colTerm = 1, colValue = 2, colTermId = 3, kTermCols = 4;
} // namespace qt

class frmQuotation : public ItemDocForm {
    Q_OBJECT

public:
    explicit frmQuotation(QWidget* parent = nullptr);
    ~frmQuotation() override;


    bool ValidateQuotation();
    void QuotationTotal();

    QLineEdit* TxtBillNo = nullptr;
    ui::DatePicker* DTPBillDate = nullptr;
    ItemGrid* fgTerm = nullptr;
    QComboBox* cmbTerm = nullptr;
    QLineEdit* txtValue = nullptr;
    QComboBox* cmbPrd = nullptr;
    ProductNameList* productList = nullptr;

protected:
    int docId() const override { return kQuotationDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateQuotation(); }
    itemdocs::ItemDoc gatherDocument() const override;
    PrintRequest printRequest() const override;
    double printAmount() const override;
    void stateApplied(DocState state) override;
    void inputsCleared() override;
    void onCommand(Command c) override;
    void walk(bool up) override;

    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    bool unitTaken(int row, int unitId, const QString& name) override;
    void removeGridLine(int row) override;

private:
    void build();
    void wireTerms();
    bool partyNameLeft();
    void fillProduct(int row, long prdId, bool byCode);
    double salesRate(long prdId, int unitId) const;
    bool termEnter();
    void clearTermRow(int row);
    std::optional<int> termIdOf(const QString& name);
    void fillTermRow(int row, const QString& name, int termId);
    void showTermMissing(const QString& name);
    void termLeft();
    bool valueEnter();

    bool m_walked = false;  // the shown quotation came by the up and down buttons
};

} // namespace vv::entries::trading
