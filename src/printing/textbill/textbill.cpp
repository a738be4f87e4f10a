#include "printing/textbill/textbill.h"

#include "platform/ui/messages.h"

namespace vv::printing::textbill {

bool hasLayout(const QString&)
{
    return false;
}

bool printBill(const TextPrintJob&)
{
    return false;
}

} // namespace vv::printing::textbill
