/*
 * Offers the ten numbered text layouts as a table and prints a saved bill in the one the print
 * setting names.
 */
#include "entries/counter/counterprint.h"

#include "common/printsettings.h"
#include "entries/counter/counterline.h"
#include "printing/dialogs/printdialog.h"

namespace vv::entries::counter {

const printing::dialogs::TextFormatTable& counterFormats()
{
    // Built on the first call and kept, so the returned reference stays valid for later calls.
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

bool PrintCntBill(qint64 spId)
{
    // Text mode is the format kind 2 of the setting.
    const QString format = GetPrnFrmt(kCounterDocId, 2)[0];
    // The print call's result is not used here; a miss shows as a change in this running count, so
    // it must be read before printing.
    const int before = printing::dialogs::printerMisses();
    printing::dialogs::printInTextFormat(counterFormats(), format, kCounterDocId, spId);
    return printing::dialogs::printerMisses() != before;
}

} // namespace vv::entries::counter
