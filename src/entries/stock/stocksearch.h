#pragma once
// "Search for Stock": the stock vouchers of the kind in gDocId (the open
// company and year), in SF1Id order, one picked. frmSearchStk serves the
// plain kinds and writes its pick into the calling window's lngSF1Id
// (FrmShortStk for 82, FrmExcsStk for 83; nothing for another kind), Cancel
// leaving it; its "Doc Date" sorts as the shown text. frmSrchStkPhrm serves
// the batch-wise kinds, hands its pick back in gSrchDocId (0 on Cancel) and
// sorts "Doc Date" by the date. The pick follows the highlighted row.

#include "entries/common/docsearchdialog.h"

namespace vv::db {
class Connection;
}

namespace vv::entries::stock {

// The kind's vouchers: id SF1Id, docNo DocPrefix, two blanks and DocNo.
std::vector<DocSearchRow> stockSearchRows(db::Connection& year, const DocSearchScope& scope);

class StockSearchDialog : public SingleDocSearchDialog {
    Q_OBJECT
public:
    enum Column { ColDocNo, ColDocDate, ColSF1Id, ColSortDate };

protected:
    StockSearchDialog(QWidget* parent, const char* name, bool dateSortsByDay);
    std::vector<DocSearchRow> query() override;
    QStringList texts(const DocSearchRow& row) const override;

private:
    bool m_byDay;
};

class frmSearchStk : public StockSearchDialog {
    Q_OBJECT
public:
    explicit frmSearchStk(QWidget* parent = nullptr);
    void accept() override;
};

class frmSrchStkPhrm : public StockSearchDialog {
    Q_OBJECT
public:
    explicit frmSrchStkPhrm(QWidget* parent = nullptr);
};

} // namespace vv::entries::stock
