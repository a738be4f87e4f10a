/*
 * Lays out five radio buttons whose index doubles as the number of the rate choice: the
 * constructor builds them in that order and rate() casts the checked index back to the enum.
 */
#include "utilities/ratebybox.h"

#include "platform/ui/place.h"

#include <QRadioButton>

namespace vv::utilities {

RateByBox::RateByBox(QWidget* parent) : QGroupBox(QStringLiteral("Get Rate by"), parent)
{
    setObjectName(QStringLiteral("FrVal"));
    // One index reads captions, tops and widths, so an option is added or moved in all three
    // arrays together.
    static const char* const captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                                           "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    // Places inside the frame in twips: each option 300 high, 330 below the one before.
    static const int tops[] = {240, 570, 900, 1230, 1560};
    static const int widths[] = {2265, 2265, 2625, 2625, 2625};
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[i]->setGeometry(ui::twipsToPixels(360), ui::twipsToPixels(tops[i]), ui::twipsToPixels(widths[i]),
                                  ui::twipsToPixels(300));
        m_options[i]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        ui::keepCaption(m_options[i]);
    }
    m_options[0]->setChecked(true);
}

yearend::RateBy RateByBox::rate() const
{
    // The buttons share this frame as parent, so Qt keeps at most one checked and the first hit is
    // the only one.
    for (int i = 0; i < 5; ++i)
        if (m_options[i]->isChecked())
            return static_cast<yearend::RateBy>(i);
    return yearend::RateBy::LastPurchase;
}

} // namespace vv::utilities
