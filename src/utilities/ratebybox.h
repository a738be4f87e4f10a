#pragma once
// The "Get Rate by" frame of the year-end windows: how carried stock is rated.

#include "services/yearend/yearend.h"

#include <QGroupBox>

class QRadioButton;

namespace vv::utilities {

class RateByBox : public QGroupBox {
    Q_OBJECT
public:
    explicit RateByBox(QWidget* parent = nullptr);  // "Last Purchase Rate" chosen
    yearend::RateBy rate() const;
    QRadioButton* option(int index) const { return m_options[index]; }

private:
    QRadioButton* m_options[5] = {};
};

} // namespace vv::utilities
