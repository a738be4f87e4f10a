#pragma once
// The product-name column of an item grid that keeps its own product list
// ("cmbPrd" over the cell) rather than the product selection window: the
// company's products by name, a name typed and looked up when Enter is
// pressed or the list is left. An empty name takes the product off the line
// (and, when the list is left, the line off the grid but for the entry row);
// a name no product bears is refused with "The following product not found
// in master." and the typed name, and the list keeps the focus.

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;

namespace vv::db {
class Connection;
}

namespace vv::entries {

class ItemGrid;

// The message for a name a list does not hold, with the typed text on a
// line of its own after it, or before it.
QString notFoundText(const QString& message, const QString& typed, bool typedFirst);

class ProductNameList : public QObject {
    Q_OBJECT
public:
    ProductNameList(ItemGrid* grid, int codeCol, int nameCol, int idCol);

    QComboBox* list() const { return m_list; }
    void fill(db::Connection& mst, int companyId);
    // The list over the row's name cell, seeded with the key typed (Space,
    // Backspace or none: the line's own product selected).
    void open(int row, int keyAscii);
    // Enter in the list, or the list left without it.
    bool take(bool enter);

    // The product found for the row: the kind fills its line. While it
    // runs, byEnter() tells Enter from the list left without it.
    std::function<void(int row, long prdId)> taken;
    bool byEnter() const { return m_byEnter; }
    // The line taken off the grid (the list left with an empty name).
    std::function<void(int row)> removeLine;
    // An empty name taken by Enter takes its line off as well (unless it is
    // the entry row); else only leaving the list does.
    bool enterEmptyRemovesLine = false;
    // A name no product bears: the message's icon, and whether the typed
    // name leads the message.
    int notFoundIcon = 0;
    bool typedFirst = false;
    // Enter moves the cursor one column right once the product is taken
    // (false: the kind moves it itself).
    bool movesRight = true;

private:
    ItemGrid* m_grid;
    int m_codeCol, m_nameCol, m_idCol;
    QComboBox* m_list;
    bool m_byEnter = false;
};

} // namespace vv::entries
