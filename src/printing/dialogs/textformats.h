#pragma once
// The text layouts of the vevarecy documents by their format number: the
// company's print-format setting holds the number as text for each document
// kind, and the bill print dialog prints in the layout it names.
//
// The number is compared as it stands: " 1" or "01" names no layout. "21"
// names a format that prints nothing and says nothing. A layout this program
// does not print yet counts as no layout.

#include "printing/textbill/textbill.h"

#include <QString>
#include <functional>
#include <vector>

namespace vv::printing::dialogs {

struct TextFormat {
    // Refused: "Printing format is not allowd here."; Own: the dialog's own
    // routine (the cash bill of the trading sales dialog).
    enum class Action { Layout, Nothing, Invalid, Refused, Own };
    Action action = Action::Invalid;
    QString layout;    // the layout's name (Action::Layout)
    int argument = 0;  // the format number, for the layouts that take one
};

// The layout of a format text: a pure look-up in the table of formats.
TextFormat vevareTextFormat(const QString& formatText);

inline const QString kInvalidFormatText =
    QStringLiteral("Either selected printing format is not valid OR format not selected.");

// The text layouts the dialogs print through. By default the program's own
// (textbill::hasLayout and textbill::printBill); a test puts one that records
// the jobs. setTextPrinter returns the one it replaces; an empty one puts the
// program's own back.
struct TextPrinter {
    std::function<bool(const QString& layout)> hasLayout;
    std::function<bool(const textbill::TextPrintJob& job)> printBill;
};
TextPrinter setTextPrinter(TextPrinter printer);

// Prints the document in the layout of the format text: the layout's print
// (which reports its own problems), nothing for "21", or the invalid-format
// message for a text that names no layout this program prints. What the
// print came to (a recorded job counts as printed).
textbill::BillPrint printInTextFormat(const QString& formatText, int docKind, qint64 spId);

// A dialog's own table of text formats, compared exactly as the texts stand.
struct TextFormatEntry {
    QString text;
    TextFormat format;
};
using TextFormatTable = std::vector<TextFormatEntry>;

TextFormat textFormatIn(const TextFormatTable& table, const QString& formatText);

inline const QString kRefusedFormatText = QStringLiteral("Printing format is not allowd here.");

// Prints in the layout the table names for the text, or shows the refusal or
// the invalid-format message; gives the action, so that the dialog runs its
// own routine for Action::Own.
TextFormat::Action printInTextFormat(const TextFormatTable& table, const QString& formatText, int docKind,
                                     qint64 spId);

// Prints the document in one layout: the layout's print, or the
// invalid-format message when this program does not print it.
void printInLayout(const QString& layout, int argument, int docKind, qint64 spId);

} // namespace vv::printing::dialogs
