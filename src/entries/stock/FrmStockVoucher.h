#pragma once
// The stock shortage and excess vouchers: stock found short (82, and 100
// batch-wise) or in excess (83, and 101 batch-wise) at a godown, kept in the
// stock engine alone (SF1, SF2 and, batch-wise, a batch row per line). One
// window class over the shared item form; what a kind does differently is a
// row of the kind table (StockKind). No menu opens them: each is registered
// by its name (FrmShortStk, FrmExcsStk, FrmShortStkPhrm, FrmExcsStkPhrm) and
// shown once; a caller may hand a voucher's SF1Id in gMdlTrnId.
//
// The grid: plain kinds 9 columns (code, name, quantity, unit from the
// product's own units, rate, amount, product and unit ids), batch-wise
// kinds 12 (batch number and expiry after the name, every unit offered, the
// batch id hidden last). A product picked by code or name comes with its
// first unit, quantity 1.00 and the kind's rate (sales on a shortage,
// purchase on an excess); quantity, rate and amount work each other out.

#include "entries/common/itemdocform.h"

#include <QString>

class QComboBox;

namespace vv::entries {

class ProductNameList;

namespace stock {

struct StockKind {
    const char* name;       // the registered window name
    const char* caption;
    int docId;
    bool batches;           // batch number and expiry on every line
    int rateKind;           // GetPrdRate: 2 sales rate, 1 purchase rate
    const char* printDialog;
    bool plainSearch;       // frmSearchStk (else frmSrchStkPhrm)
    bool asksClose;         // "Are you sure to Quit?", No the default
    bool locationLists;     // godowns and cost centres of the working location only
    bool activeSeries;      // the walked series keeps SttsId 1 alone
    bool setsLastDocDate;   // the saved date becomes gLastDocDate, and every reset dates from it
    const char* deleteQuestion;
};

// The four kinds, by kind number (82, 83, 100, 101); nullptr for another.
const StockKind* stockKind(int docId);

class FrmStockVoucher : public ItemDocForm {
    Q_OBJECT
    // The voucher on the window (its SF1Id), which frmSearchStk writes, and
    // the voucher to print, which the print dialogs read.
    Q_PROPERTY(qint64 lngSF1Id READ sf1Id WRITE setSF1Id)
    Q_PROPERTY(qint64 lngTemp MEMBER lngTemp)

public:
    explicit FrmStockVoucher(const StockKind& kind, QWidget* parent = nullptr);
    ~FrmStockVoucher() override;

    const StockKind& kind() const { return m_kind; }
    qint64 sf1Id() const { return lngTrnId; }
    void setSF1Id(qint64 id) { lngTrnId = id; }

    QComboBox* cmbPrd = nullptr;
    QComboBox* CmbUnit = nullptr;  // batch-wise kinds: every unit

    // The checks before a save (ValidateStkVchr).
    bool ValidateStkVchr();
    // The line test when a line is left: a product with a quantity of 0 or less fails.
    bool LineQtyOK(int row);

protected:
    int docId() const override { return m_kind.docId; }
    const itemdocs::DocProfile& profile() const override;
    void clearDocument() override;
    void showDocument(const itemdocs::ItemDoc& doc) override;
    bool validateDocument() override { return ValidateStkVchr(); }
    itemdocs::ItemDoc gatherDocument() const override;
    void documentSaved(const itemdocs::ItemDoc&, const itemdocs::SaveResult&) override;
    PrintRequest printRequest() const override;
    double printAmount() const override { return 0; }

    std::optional<itemdocs::ItemDoc> readStored(qint64 id) override;
    std::vector<itemdocs::SeriesEntry> seriesEntries(const QString& prefix) override;
    qint64 searchPick() override;

    void SetProp() override;
    void FillLists() override;

    void gridEnter(int row, int col) override;
    bool gridKeyGuard(int row, int col, int& key) override;
    void gridOpenList(int row, int col, int key) override;
    bool gridCommitText(int row, int col, const QString& text) override;
    void gridDeleteKey(int row, int col) override;
    bool lineCheck(int row) override { return LineQtyOK(row); }
    bool unitTaken(int row, int unitId, const QString& name) override;
    void removeGridLine(int row) override { DelGridRow(row); }

private:
    void build();
    void DelGridRow(int row);
    // The defaults a product brings to its line (by code: its name too; by
    // name: its code).
    void lineDefaults(int row, const ProductPick& pick, bool byCode);
    double kindRate(int row, int unitId, int rateKind) const;
    void amountFromRate(int row);
    bool allUnitsEnter(bool enter);
    bool locationListValidate(QComboBox* list, bool cost);

    const StockKind& m_kind;
    ProductNameList* m_products = nullptr;
};

} // namespace stock
} // namespace vv::entries
