#pragma once
// The trading challan ("DC", kind 10): goods without batches sent to a party
// before they are billed, from the header's godown, with a discount, the
// company's rounding and no tax. Its differences on the shared item-document
// form (ItemDocForm): the header (party, godown and cost centre, the order
// and dispatch particulars, the freight), a 10-column grid with the grid's
// product list and the unit list, one footer pair (the discount) and the
// rounding box, the search of the trading windows, the trading print dialog,
// and the guard that keeps a challan a trading bill took from being edited
// or deleted. The save is the writer's with the trading challan's profile.
//
// frmDCDG derives from it and names a godown on every line. No menu opens
// either: the main window's ShowForm opens the one the entry-form setting
// names, and the window then shows the challan handed over in gMdlTrnId.

#include "entries/challans/tctotals.h"
#include "entries/common/itemdocform.h"

class QLineEdit;

namespace vv::entries {
class ProductNameList;
}

namespace vv::entries::challans {

inline constexpr int kTradingChallanDocId = 10;

// The grid's columns by their documented names; -1 where the window has none.
struct TCColumns {
    int prdCode = 1, prdName = 2, godown = -1, stock = 3, qty = 4, unit = 5, rate = 6, amount = 7, prdId = 8,
        unitId = 9, gdnId = -1;
    int count = 10;
};

class frmDC : public ItemDocForm {
    Q_OBJECT

public:
    explicit frmDC(QWidget* parent = nullptr);
    ~frmDC() override;


    QLineEdit* TxtRound = nullptr;
    QComboBox* CboPrd = nullptr;
    ProductNameList* productList = nullptr;

    DiscMode discMode = DiscMode::None;
    const TCColumns& columns() const { return m_c; }

    void SetDCDefaults();
    void CalcDCTotals();
    bool ValidateDC();
    bool ChkRowQty(int row);
    void FillPrdRow(int row, long prdId, bool byCode);

protected:
    // The window with a godown per line: no header godown.
    frmDC(bool godownPerLine, QWidget* parent);

    int docId() const override { return kTradingChallanDocId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override { SetDCDefaults(); }
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateDC(); }
    itemdocs::ItemDoc gatherDocument() const override;
    bool editAllowed() override;
    bool deleteAllowed() override;
    PrintRequest printRequest() const override;
    double printAmount() const override;

    void loadSettings() override;
    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override { return ChkRowQty(row); }
    bool unitTaken(int row, int unitId, const QString& name) override;
    void removeGridLine(int row) override;

    // What the window with a godown per line does differently.
    // The godown a line's stock and rate are looked up in.
    virtual qint64 lineGodown(int row) const;
    // The grid's format string and column names.
    virtual QString gridFormat() const;
    virtual std::vector<QString> gridColumnNames() const;
    // A stored line's cells beyond those every grid shows.
    virtual void showLineExtra(int /*row*/, const itemdocs::ItemLine& /*x*/) {}

    // The stock cell of a product in a godown: the number as it is, or with
    // two decimals, a blank and the short name of the product's first unit.
    QString stockText(long prdId, qint64 gdnId, bool twoDecimals) const;
    double lineRate(int row, long prdId, int unitId) const;
    // The line's amount worked out again and the totals after it.
    void lineChanged(int row);

    TCColumns m_c;

private:
    void build(bool godownPerLine);
    qint64 heldByBill() const;

    bool m_datesSet = false;
};

} // namespace vv::entries::challans
