#include "utilities/ratebybox.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::utilities {

RateByBox::RateByBox(QWidget* parent) : QGroupBox(QStringLiteral("Get Rate by"), parent)
{
    setObjectName(QStringLiteral("FrVal"));
    static const char* const captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                                           "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        m_options[i] = new QRadioButton(QString::fromLatin1(captions[i]), this);
        m_options[i]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        layout->addWidget(m_options[i]);
    }
    m_options[0]->setChecked(true);
}

yearend::RateBy RateByBox::rate() const
{
    for (int i = 0; i < 5; ++i)
        if (m_options[i]->isChecked())
            return static_cast<yearend::RateBy>(i);
    return yearend::RateBy::LastPurchase;
}

} // namespace vv::utilities
