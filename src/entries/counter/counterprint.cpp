#include "entries/counter/counterprint.h"

#include "common/printsettings.h"
#include "entries/counter/counterline.h"

namespace vv::entries::counter {

const printing::dialogs::TextFormatTable& counterFormats()
{
    static const printing::dialogs::TextFormatTable table = [] {
        printing::dialogs::TextFormatTable t;
        for (int n = 1; n <= 10; ++n) {
            const QString text = QString::number(n);
            t.push_back({text, printing::dialogs::vevareTextFormat(text)});
        }
        return t;
    }();
    return table;
}

void PrintCntBill(qint64 spId)
{
    // Text mode is the format kind 2 of the setting.
    const QString format = GetPrnFrmt(kCounterDocId, 2)[0];
    printing::dialogs::printInTextFormat(counterFormats(), format, kCounterDocId, spId);
}

} // namespace vv::entries::counter
