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
#include "entries/common/dggridwindow.h"

namespace vv::entries::challans {

using DCDGLine = DGLine;

class FrmDCPhrmDG : public DGGridWindow<FrmDCPhrm> {
    Q_OBJECT

public:
    explicit FrmDCPhrmDG(QWidget* parent = nullptr);
    ~FrmDCPhrmDG() override;

    void CalcDCPhrmDGTotals();
    bool ValidateDCPhrmDG();

protected:
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateDCPhrmDG(); }
    itemdocs::ItemDoc gatherDocument() const override;

    void gridEnter(int row, int col) override;
    void removeGridLine(int row) override;

    void dgTotals() override { CalcDCPhrmDGTotals(); }
    int dgBatchKind() const override { return kChallanDocId; }
    QString dgErrorLabel() const override { return QStringLiteral("Key Press "); }

private:
    void LoadDCPhrmDGLines(const itemdocs::ItemDoc& doc);
    bool checkDGLines();

    bool m_datesSet = false;
};

} // namespace vv::entries::challans
