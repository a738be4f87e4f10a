#pragma once
// The trading challan with a godown per line ("DC", kind 10): every line
// names the godown its goods leave from, and each line's stock and rate are
// looked up in that godown. It keeps frmDC's header (without its godown),
// commands, series, search, guards, print and save flow, and differs in its
// 12-column grid with a Godown column (the godowns of the location, each
// with the line product's stock, chosen from a list over the cell), the cost
// centres of the location, and the lines' godowns shown and gathered (a line
// without a godown is saved with godown 0).

#include "entries/challans/frmDC.h"

#include "services/stock/stock.h"

#include <map>

namespace vv::entries {
class LineGodown;
}

namespace vv::entries::challans {

// The godown list's stock texts of a product, " (12.00 Str)" by godown id,
// for every godown of the scope's location: its closing stock on `date` in
// the first unit, read for all godowns in one statement.
std::map<qint64, QString> godownStockTexts(db::Connection& year, db::Connection& mst,
                                           const services::stock::StockScope& scope,
                                           const services::stock::KindLists& kinds, long prdId, const QDate& date,
                                           const QString& unitName);

class frmDCDG : public frmDC {
    Q_OBJECT

public:
    explicit frmDCDG(QWidget* parent = nullptr);
    ~frmDCDG() override;

    LineGodown* godownList = nullptr;

protected:
    void clearDocument() override;
    void gridOpenList(int row, int col, int key) override;

    qint64 lineGodown(int row) const override;
    QString gridFormat() const override;
    std::vector<QString> gridColumnNames() const override;
    void showLineExtra(int row, const itemdocs::ItemLine& x) override;

private:
    void godownTaken(int row, qint64 gdnId);
    // The stock of the product in every godown, one statement.
    std::map<qint64, QString> godownStocks(long prdId) const;
};

} // namespace vv::entries::challans
