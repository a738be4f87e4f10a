#pragma once
// The delivery challan with a godown per line ("Delivery Challan", kind 95):
// every line names the godown its goods leave from, and a batch-controlled
// line's batch is picked in that godown once it is chosen. It keeps the
// challan's header (without its godown), dispatch fields, commands, series,
// Search, Edit and Delete guards, Print and save flow, and has its own
// 22-column grid (the per-line-godown grid's columns and line arithmetic)
// with the grid's product list and godown column, its totals (four footer
// pairs, no rounding), checks (a refusal, never a question), display and
// gathering. Registered by name; no menu opens it.

#include "entries/challans/FrmDCPhrm.h"
#include "entries/common/linegodown.h"
#include "entries/common/productnamelist.h"
#include "entries/common/dgline.h"

namespace vv::entries::challans {

using DCDGLine = DGLine;

class FrmDCPhrmDG : public FrmDCPhrm {
    Q_OBJECT

public:
    explicit FrmDCPhrmDG(QWidget* parent = nullptr);
    ~FrmDCPhrmDG() override;

    DCDGLine lineAtDG(int row) const;
    void CalcDCPhrmDGTotals();
    bool ValidateDCPhrmDG();
    bool SelectPrdByCodeDG(int row, const QString& text);

    ProductNameList* productList = nullptr;
    LineGodown* godownList = nullptr;
    QComboBox* cmbPrd = nullptr;

protected:
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateDCPhrmDG(); }
    itemdocs::ItemDoc gatherDocument() const override;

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
    void removeGridLine(int row) override;

private:
    void fillProduct(int row, long prdId, bool byCode);
    void godownTaken(int row, qint64 gdn);
    double lineRate(int row) const;
    void setDGBatchKinds(bool batchControlled);
    void LoadDCPhrmDGLines(const itemdocs::ItemDoc& doc);
    bool checkDGLines();

    bool m_datesSet = false;
};

} // namespace vv::entries::challans
