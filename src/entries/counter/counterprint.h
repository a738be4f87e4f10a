#pragma once
// A saved counter bill printed at once in the company's text layout for
// kind 93: the text-mode print-format row names the layout by its number,
// "1" to "10", compared as the text stands. Any other text, or no row, gives
// "Either selected printing format is not valid OR format not selected."; the
// bill stays saved either way.

#include "printing/dialogs/textformats.h"

namespace vv::entries::counter {

// The counter's formats: "1" to "10" of the vevarecy layouts.
const printing::dialogs::TextFormatTable& counterFormats();

// Prints the bill (gDocId already 93) in the layout of the company's setting.
// True when the layout printed but could not reach the printer (it said why).
bool PrintCntBill(qint64 spId);

} // namespace vv::entries::counter
