#pragma once
// The godown column of an item grid whose every line names its own godown:
// the list "CboGdn" placed over the cell, the line's godown name and id
// written into the kind's two columns, and the kind told so it can look the
// line's rate and stock up in that godown (and pick a batch there).
//
// Two forms: the company's godowns by name, a name typed and looked up
// ("Please Select Godown" for an empty text, "Godwn not found in the
// master." for a name no godown bears); or the godowns with each one's
// stock of the line's product and a blank entry, one of them chosen (no key
// is typed into it).

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QComboBox;

namespace vv::entries {

class ItemGrid;

class LineGodown : public QObject {
    Q_OBJECT
public:
    enum class Form { Names, NamesWithStock };
    LineGodown(ItemGrid* grid, Form form, int nameCol, int idCol);

    QComboBox* list() const { return m_list; }
    // The list filled and placed over the row's godown cell, its godown selected.
    void open(int row, int keyAscii);
    // Enter in the list: the godown taken into the current row; false keeps the list open.
    bool enter();
    qint64 godownOf(int row) const;

    // NamesWithStock: the stock text of the product in a godown.
    std::function<QString(long prdId, qint64 gdnId)> stockText;
    // NamesWithStock: the stock texts of the product in every godown at
    // once, by godown id (taken over stockText when set; a godown it leaves
    // out shows no stock text).
    std::function<std::map<qint64, QString>(long prdId)> stockTexts;
    // The column of the line's product id (the stock form lists its stock).
    int productCol = -1;
    // After the row's godown cells are written.
    std::function<void(int row, qint64 gdnId)> taken;
    // NamesWithStock: typed keys other than the apostrophe move the list's
    // choice as a list's keys do; false drops every typed key.
    bool listTakesKeys = false;

private:
    void fill(long prdId);

    ItemGrid* m_grid;
    Form m_form;
    int m_nameCol, m_idCol;
    QComboBox* m_list;
};

} // namespace vv::entries
