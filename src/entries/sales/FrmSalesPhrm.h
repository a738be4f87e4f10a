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

namespace vv::entries::sales {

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
    bool lineCheck(int row) override;
    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    bool pickBatch(int row, const BatchPickRequest& req) override;
    void fillSourceLine(int row, const itemdocs::ItemDoc& dc, const itemdocs::ItemLine& x, bool fromList) override;

private:
    bool checkLines();
};

} // namespace vv::entries::sales
