#pragma once
// The purchase return with a godown per line ("Purchase Return", kind 97):
// every line names the godown its goods leave from, and a batch-controlled
// line's batch is picked in that godown once it is chosen. It keeps the
// purchase return's header, dispatch fields, commands, series, Search,
// Delete, Print and save flow, and has its own 22-column grid with the
// grid's product list and godown column, its own totals (the footer tax
// always counted), checks, display and gathering. No header godown, no tax
// types, no MRP. Registered by name; no menu opens it.

#include "entries/common/linegodown.h"
#include "entries/common/productnamelist.h"
#include "entries/returns/FrmPurRetPhrm.h"
#include "entries/common/dgline.h"

namespace vv::entries::returns {

class FrmPurRetPhrmDG : public FrmPurRetPhrm {
    Q_OBJECT

public:
    explicit FrmPurRetPhrmDG(QWidget* parent = nullptr);
    ~FrmPurRetPhrmDG() override;

    DGLine lineAtDG(int row) const;
    void CalPurRetTotals() override;
    bool SelectPrdByCodeDG(int row, const QString& text);

    ProductNameList* productList = nullptr;
    LineGodown* godownList = nullptr;
    QComboBox* cmbPrd = nullptr;

protected:
    const itemdocs::DocProfile& profile() const override;
    LineCols lineCols() const override;
    qint64 lineGodown(int row) const override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    itemdocs::ItemDoc gatherDocument() const override;
    itemdocs::ItemLine gatherGridLine(int row) const override { return gatherDGLine(lineAtDG(row)); }

    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;

    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override;
    bool unitTaken(int row, int unitId, const QString& name) override;

private:
    void fillProduct(int row, long prdId, bool byCode);
    void godownTaken(int row, qint64 gdn);
    double lineRate(int row) const;
    void ShowPurRetLinesDG(const itemdocs::ItemDoc& doc);
};

} // namespace vv::entries::returns
