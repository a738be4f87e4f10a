#pragma once
// What the sales and purchase returns do alike on the shared item-document
// form: the window's place and the rules of a return (the close question,
// a stored return shown only with its lines, information icons, the
// bill-wise effects and the print caption), the footer boxes that take
// figures only, and the header of a stored return shown and gathered. Each
// return adds its own header boxes, grid and checks.

#include "entries/common/itemdocform.h"

#include <functional>

namespace vv::entries::returns {

// The return window's name, caption, size and place (twips) and its rules.
struct ReturnWindow {
    QString name, title;
    int width = 0, height = 0, left = 0;
    int addPartyGroup = 5;
    QString billwiseOwnEffect, billwisePartyEffect;
    QString printCaption;  // by Print and by Save&Print
};

class ReturnForm : public ItemDocForm {
    Q_OBJECT

public:
    ReturnForm(const ReturnWindow& w, QWidget* parent);

protected:
    // The footer's boxes take the point, the slash, digits, Backspace and
    // Enter; `recalc` works the totals out when one changes. Then the header
    // boxes wired, and the return's source number box (the challan or the
    // old bill) dropping quotes and selecting its text on focus.
    void wireReturnBoxes(const std::function<void()>& recalc, QLineEdit* sourceNumber);
    // The footer's pairs: every one but the free goods works its figures out
    // while typed only when the gross is not 0.
    static std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> returnCharges();
    // The grid's heading (made from the batch and expiry captions) and its
    // columns by name; the columns from `firstHidden` on hidden, and the
    // line tax's type, rate and value when the tax goes in the footer.
    using Heading = std::function<QString(const QString& batchCap, const QString& expiryCap)>;
    void layReturnGrid(const Heading& heading, std::vector<QString> names, int firstHidden, bool taxInFooter);
    // The reset's footer: its tax pair shown when the tax is not per line
    // and the dates at their defaults (where the return has a footer tax
    // list), the footer emptied, no stored return on the window.
    void clearReturnFooter(bool taxPerLine);
    // The header every return shows from a stored one: the footer cleared,
    // the shared header fields, the party.
    void showReturnHeader(const itemdocs::ItemDoc& d);
    // The shared header into the return to save: no party box (the party is
    // Act1Id alone), no salesman, the footer tax only when the tax goes in
    // the footer, the footer's tax type, stock updated.
    void gatherReturnHeader(itemdocs::ItemDoc& d, bool taxInFooter) const;
};

} // namespace vv::entries::returns
