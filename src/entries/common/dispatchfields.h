#pragma once
// The order and dispatch particulars an item document carries: the buyer's
// order number and date, the dispatch document's number and date, how the
// goods go (dispatched through), their destination, the terms of delivery,
// and the freight's type and value. The boxes are made on the document's
// window in two parts, the order and dispatch boxes and then the freight, so
// each kind builds them where its Enter order takes them, and lays them out
// itself.
//
// Typed texts are held to their lengths (order and dispatch document 20
// characters, the others 50) and lose the apostrophe; a box selects its text
// when it takes the focus; the freight value takes "." to "9", Backspace and
// Enter; the freight list ("To Pay", "Paid") drops down on the focus. The
// freight type is stored as "1" for "To Pay", "2" for "Paid" and "" when
// neither is chosen.

#include "services/itemdocs/itemdoc.h"

#include <QObject>
#include <functional>
#include <vector>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QWidget;

namespace vv::ui {
class DatePicker;
}

namespace vv::entries {

class DispatchFields : public QObject {
    Q_OBJECT
public:
    explicit DispatchFields(QWidget* window);

    // TxtOrderNo, DTPOrderDate, TxtDispDocNo, DTPDispDocDate, TxtDispTrue,
    // TxtDestination, TxtTermDelevary, in this order.
    void buildBoxes();
    // CmbFrieghtType with its two entries, TxtFrieghtValue.
    void buildFreight();
    // The boxes built laid out four to a row from `row` of `grid`, each
    // after its caption (made by `caption`, the window's labelling).
    void layOut(QGridLayout* grid, int row, const std::function<QWidget*(QWidget*, const QString&)>& caption) const;

    // The key habits of the boxes built; returns those whose apostrophe the
    // window drops.
    std::vector<QWidget*> wire();

    // The stored document's particulars onto the boxes (the freight too when
    // asked: "1" is "To Pay", "2" "Paid", other terms shown and kept as stored).
    void show(const itemdocs::ItemDoc& d, bool withFreight = true);
    void gather(itemdocs::ItemDoc& d) const;
    // The freight list on its first entry ("To Pay").
    void firstFreightType();

    QLineEdit* TxtOrderNo = nullptr;
    ui::DatePicker* DTPOrderDate = nullptr;
    QLineEdit* TxtDispDocNo = nullptr;
    ui::DatePicker* DTPDispDocDate = nullptr;
    QLineEdit* TxtDispTrue = nullptr;
    QLineEdit* TxtDestination = nullptr;
    QLineEdit* TxtTermDelevary = nullptr;
    QComboBox* CmbFrieghtType = nullptr;
    QLineEdit* TxtFrieghtValue = nullptr;

private:
    // Takes away the entry that showed a stored bill's other freight terms.
    void dropStoredFreightType();
    QWidget* m_window;
};

} // namespace vv::entries
