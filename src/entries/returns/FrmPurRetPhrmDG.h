#pragma once
// The purchase return with a godown per line ("Purchase Return", kind 97):
// every line names the godown its goods leave from, and a batch-controlled
// line's batch is picked in that godown once it is chosen. It keeps the
// purchase return's header, dispatch fields, commands, series, Search,
// Delete, Print and save flow, and has its own 22-column grid with the
// grid's product list and godown column, its own totals (the footer tax
// always counted), checks, display and gathering. No header godown, no tax
// types, no MRP. Registered by name; no menu opens it.

#include "entries/common/dggridwindow.h"
#include "entries/returns/FrmPurRetPhrm.h"

namespace vv::entries::returns {

class FrmPurRetPhrmDG : public DGGridWindow<FrmPurRetPhrm> {
    Q_OBJECT

public:
    explicit FrmPurRetPhrmDG(QWidget* parent = nullptr);
    ~FrmPurRetPhrmDG() override;

    void CalPurRetTotals() override;

protected:
    const itemdocs::DocProfile& profile() const override;
    qint64 lineGodown(int row) const override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    itemdocs::ItemDoc gatherDocument() const override;
    itemdocs::ItemLine gatherGridLine(int row) const override { return gatherDGLine(lineAtDG(row)); }

    void loadSettings() override;

    void dgTotals() override { CalPurRetTotals(); }
    int dgBatchKind() const override { return kPurchaseReturnDocId; }

private:
    void ShowPurRetLinesDG(const itemdocs::ItemDoc& doc);
};

} // namespace vv::entries::returns
