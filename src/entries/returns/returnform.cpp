/*
 * Gives the shared item-document form the behaviour that returns have in common. The constructor
 * fixes the window and its rules, the wiring and grid functions prepare boxes and columns, and the
 * rest clear the footer, show a stored header or gather one for saving. The footer tax list may be
 * absent, so it is tested before use.
 */
#include "entries/returns/returnform.h"

#include "common/libcombo.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "platform/ui/numbers.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::entries::returns {

ReturnForm::ReturnForm(const ReturnWindow& w, QWidget* parent) : ItemDocForm(parent)
{
    setObjectName(w.name);
    setWindowTitle(w.title);
    resize(ui::twipsToPixels(w.width), ui::twipsToPixels(w.height));
    move(ui::twipsToPixels(w.left), 0);
    plainCaptions();
    docLabel();
    closeQuestion = QStringLiteral("Are uou sure to exit?");
    rules.showNeedsLines = true;
    rules.addPartyGroup = w.addPartyGroup;
    // The name list offers group type EMPLY where the checks take EMPY.
    rules.partyListTypes = kEmplyPartyList;
    rules.checkIcon = ui::vbInformation;
    rules.listIcon = ui::vbInformation;
    rules.billwiseOwnEffect = w.billwiseOwnEffect;
    rules.billwisePartyEffect = w.billwisePartyEffect;
    rules.printCaption = w.printCaption;
    rules.savePrintCaption = w.printCaption;
}

void ReturnForm::wireReturnBoxes(const std::function<void()>& recalc, QLineEdit* sourceNumber)
{
    footer->recalc = recalc;
    // True drops the key, so Backspace and Enter have to be let through by name beside the figure
    // keys.
    footer->dropKey = [](int, int k) {
        return !ui::isFigureKey(k) && k != ui::KeyAsciiBack && k != ui::KeyAsciiEnter;
    };
    wireHeader();
    dropQuotesIn({sourceNumber});
    ui::onFocus(sourceNumber, [sourceNumber] { sourceNumber->selectAll(); });
}

std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> ReturnForm::returnCharges()
{
    std::array<ChargeFooter::PairNames, ChargeFooter::kPairs> charges = standardCharges();
    charges[1].guardLabel = QStringLiteral("LblGross");
    return charges;
}

void ReturnForm::layReturnGrid(const Heading& heading, std::vector<QString> names, int firstHidden, bool taxInFooter)
{
    FG->setFormatString(heading(ItemGrid::batchCaption(), ItemGrid::expiryCaption()));
    // The count is taken before the names are moved away, as the vector's content cannot be relied
    // on afterwards.
    const int cols = int(names.size());
    FG->setCols(cols);
    nameGridColumns(std::move(names));
    // Width 0 hides a column but leaves it in the grid, so its cells can still carry ids and
    // codes.
    for (int c = firstHidden; c < cols; ++c)
        FG->setColWidth(c, 0);
    // The columns are found by name because the grids place them differently: colTaxType is 11 in
    // the purchase return and 13 in the sales return.
    if (taxInFooter)
        for (const char* name : {"colTaxType", "colTaxRate", "colTaxVal"})
            FG->setColWidth(col(name), 0);
}

void ReturnForm::clearReturnFooter(bool taxPerLine)
{
    if (CboTax) {
        showFooterTax(!taxPerLine);
        SetDtpDefaults(this);
    }
    footer->clearAll();
    lngTrnId = 0;
    m_shown.reset();
}

void ReturnForm::showReturnHeader(const itemdocs::ItemDoc& d)
{
    footer->clearAll();
    showHeader(d);
    showParty(d.Act1Id);
    lngActId = d.Act1Id;
}

void ReturnForm::gatherReturnHeader(itemdocs::ItemDoc& d, bool taxInFooter) const
{
    // The shared header is gathered first so that the return's own values below replace what it
    // put there.
    gatherHeader(d);
    d.CNTId = 0;
    d.SManId = 0;
    if (!taxInFooter)
        d.STaxRate = d.STaxVal = 0;
    // The entry's data is stored, not its place in the list; with no list or no choice the type
    // stays empty.
    d.STaxType = CboTax && CboTax->currentIndex() >= 0 ? QString::number(CboTax->currentData().toInt()) : QString();
    d.UpStk = QStringLiteral("1");
}

} // namespace vv::entries::returns
