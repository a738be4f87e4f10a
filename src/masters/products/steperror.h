#pragma once
// The message with which the product master windows report an error trapped
// in a step: "(Saving) " + number + " " + description, under "Information Message".

#include "common/liberrors.h"
#include "platform/ui/messages.h"

#include <exception>

namespace vv::masters::products {

inline void stepError(const QString& stepLabel, const std::exception& ex)
{
    const ErrInfo e = errInfo(ex);
    ui::MsgBox(stepLabel + QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbInformation,
               QStringLiteral("Information Message"));
}

} // namespace vv::masters::products
