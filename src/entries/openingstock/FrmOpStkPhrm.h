#pragma once
// "Opening Stock": the batch-wise opening stock of one godown and cost centre
// of the open year, on the item shell without its number row. Show brings the
// stored rows fifteen at a time (in OpStkId order) as the grid scrolls, Edit
// unlocks them; new rows are typed by code or name or read from the workbook
// (Excel Data); Save hands the rows to the writer's opening-stock save.
//
// States on the shell's: an entry of new lines is New, a shown stock Shown
// (the grid, the lists, Show and the search stay usable; typing is refused
// until Edit), after Edit Edit. The buttons follow the opening stock's own
// table besides: Save stays off after Cancel until a cost centre or godown
// is chosen again.

#include "entries/common/itemdocwindow.h"
#include "entries/openingstock/productnames.h"
#include "services/itemdocs/itemdoc.h"

#include <QString>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vv::entries {

class ItemGrid;

class FrmOpStkPhrm : public ItemDocWindow {
    Q_OBJECT
public:
    // The grid's columns, in the order of the caption format.
    enum Col {
        ColSr, ColPrdCode, ColPrdName, ColBatchNo, ColExpDate, ColQty, ColFreeQty, ColUnit, ColRate, ColStkRate,
        ColRetRate, ColMRP, ColTaxType, ColTaxRate, ColTaxVal, ColValue,
        ColPrdId, ColUnitId, ColOpStkId, ColPrdEntId, ColTaxTypeId, ColPrdEntDetId, kCols
    };
    static constexpr int kPage = 15;

    explicit FrmOpStkPhrm(QWidget* parent = nullptr);
    ~FrmOpStkPhrm() override;

    QComboBox* CboCost;
    QComboBox* CboGdn;
    QPushButton* CmdShow;
    QPushButton* cmdExcel;
    QLineEdit* TxtFrom;
    QLineEdit* TxtTo;
    QComboBox* CboSrchPrd;
    QPushButton* CmdSearch;
    ItemGrid* Fg;
    QComboBox* cmbPrd;
    QComboBox* CboUnit1;
    QComboBox* cboTaxType;
    QLabel* lblTot;
    QLabel* lblTotQty;
    QLabel* LblTotAmt;
    QProgressBar* PrgBar1;

    bool blnShow = false;
    bool blnViewLock = true;
    qint64 intShowCostId = 0, intShowGdnId = 0;
    qint64 lngLastCostId = 0, lngLastGdnId = 0;
    int intCompType = 0;
    std::vector<itemdocs::OpeningRemoval> removals;  // arrDelBkm / arrDelEntDet

    // Window procedures.
    void ShowOpStk();
    void PopFlexNext();
    bool pagesRemain() const { return m_pagesLeft; }
    void SaveOpStk();
    void cancel();
    bool CboCost_Validate();
    bool CboGdn_Validate();
    // The godown test of a shown, edited stock: false after the refusal.
    bool godownChangeAllowed(qint64 newGdnId);
    void importWorkbook();
    void search();
    void CalcTotQty();
    void CalcTotAmt();

protected:
    void onCommand(Command c) override;
    bool commitPendingEdit() override;
    void stateApplied(DocState state) override;
    bool holdsTypedWork() const override;
    // The opening stock is the stock on the first day of the year.
    QDate savingDay() const override;

private:
    void SetProp();
    void PopGdnCost();
    void ResetForm();
    void setButtons(bool save, bool edit);
    bool listValidate(QComboBox* list, bool cost);
    void fillStoredRow(int row, const struct StoredRow& s);
    void loadAllPages();
    // Cells and totals.
    double cellNum(int row, int col) const;
    void setValue(int row);
    void UpdTot(double qty, double amount, bool add);
    // Keys on the grid.
    bool keyGuard(int row, int col, int& key);
    void openList(int row, int col, int key);
    bool commitText(int row, int col, const QString& text);
    void gridEnter(int row, int col);
    void deleteKey();
    bool guardAllows(int row, int unitId, double qty);
    bool productEnter(bool leaving);
    void productTyped();
    bool SetPrdByCode(const QString& text);
    bool ChkDupPrd(qint64 prdId);
    void fillProduct(int row, qint64 prdId, int path);
    void clearProduct(int row, int path);
    void FillUnitCbo(qint64 prdId);
    bool unitEnter();
    bool taxTypeEnter();
    void DelFgRow(int row);
    bool FindPrdRow(int first, int last);
    itemdocs::OpeningEntry gather(int& badRow) const;

    ProductNames m_prdNames, m_srchNames;
    qint64 m_lastPagedId = 0;
    bool m_pagesLeft = false;
    bool m_paging = false;  // a page being written scrolls the grid too
    qint64 m_srchPrdId = 0;
};

} // namespace vv::entries
