/*
 * Turns a company's text format into a layout name and an argument and prints the document with
 * it. The vevarecy formats come from the built-in table here, while other callers pass a table of
 * their own. Both ways check that the layout exists before printing and show a message when it
 * does not. The check and the print go through one replaceable TextPrinter, shared by the whole
 * program, and fall back to the textbill functions where it has no function set.
 */
#include "printing/dialogs/textformats.h"

#include "platform/ui/messages.h"

#include <iterator>

namespace vv::printing::dialogs {

namespace {

struct FormatRow {
    const char* text;
    const char* layout;  // nullptr: the format prints nothing
    // Handed to the layout with the job, so one layout can serve several formats: "8", "12" and
    // "16" all use mdlDulmarGen, with 8, 12 and 16.
    int argument;
};

// Formats 1 to 12 and 16 to 18 are the vevarecy layouts, the others the
// condensed tax-invoice and challan layouts.
constexpr FormatRow kFormats[] = {
    {"1", "mdlBillPrintDb", 0},    {"2", "mdlBill8X6", 0},
    {"3", "mdlCntr8X6Ph", 0},      {"4", "mdlPemrose8X6", 0},
    {"5", "mdlKestro8X6", 0},      {"6", "mdlKestro5X6", 0},
    {"7", "MdlAmberlo", 0},        {"8", "mdlDulmarGen", 8},
    {"9", "mdlDulmarDC", 9},       {"10", "mdlDulmarCash", 0},
    {"11", "mdlDulmarDC", 11},     {"12", "mdlDulmarGen", 12},
    {"13", "mdlPrintTaxInv", 13},  {"14", "mdlPrintTaxInvNew", 14},
    {"15", "Mdl4X6Corvesh", 15},   {"16", "mdlDulmarGen", 16},
    {"17", "mdlSorvene", 0},       {"18", "mdlLintro", 0},
    {"19", "mdlPrintTaxInvWyndor", 0}, {"20", "mdlPrintDCWyndor", 0},
    {"21", nullptr, 0},            {"22", "FerrolinSal", 0},
    {"23", "FerrolinDC", 0},
};

TextPrinter& current()
{
    // Created on first use, so it is ready even for a call made during static initialisation.
    static TextPrinter printer;
    return printer;
}

bool hasLayout(const QString& layout)
{
    return current().hasLayout ? current().hasLayout(layout) : textbill::hasLayout(layout);
}

textbill::BillPrint printBill(const textbill::TextPrintJob& job)
{
    // A replacement reports only true or false, so PrinterMissed can come only from printTextBill.
    if (!current().printBill)
        return textbill::printTextBill(job);
    return current().printBill(job) ? textbill::BillPrint::Printed : textbill::BillPrint::NotPrinted;
}

} // namespace

TextFormat vevareTextFormat(const QString& formatText)
{
    for (const FormatRow& row : kFormats) {
        // The text must match exactly: "8" is found, "08" is not. An unknown text gives a default
        // TextFormat.
        if (formatText != QLatin1String(row.text))
            continue;
        // "21" is a known format without a layout: it is skipped silently, not refused as invalid.
        if (!row.layout)
            return {TextFormat::Action::Nothing, {}, 0};
        return {TextFormat::Action::Layout, QString::fromLatin1(row.layout), row.argument};
    }
    return {};
}

TextPrinter setTextPrinter(TextPrinter printer)
{
    // Returns the printer it replaces, so the caller can put it back afterwards.
    TextPrinter previous = std::move(current());
    current() = std::move(printer);
    return previous;
}

textbill::BillPrint printInTextFormat(const QString& formatText, int docKind, qint64 spId)
{
    const TextFormat f = vevareTextFormat(formatText);
    // Tested before the layout check, which would otherwise show the invalid-format message for a
    // format meant to print nothing.
    if (f.action == TextFormat::Action::Nothing)
        return textbill::BillPrint::NotPrinted;
    if (f.action == TextFormat::Action::Invalid || !hasLayout(f.layout)) {
        ui::MsgBox(kInvalidFormatText, ui::vbInformation);
        return textbill::BillPrint::NotPrinted;
    }
    return printBill({f.layout, f.argument, docKind, spId});
}

TextFormat textFormatIn(const TextFormatTable& table, const QString& formatText)
{
    // The first match wins, so a later entry with the same text has no effect.
    for (const TextFormatEntry& e : table)
        if (e.text == formatText)
            return e.format;
    return {};
}

void printInLayout(const QString& layout, int argument, int docKind, qint64 spId)
{
    if (!hasLayout(layout)) {
        ui::MsgBox(kInvalidFormatText, ui::vbInformation);
        return;
    }
    // The result is dropped; a caller that has to know of a missed printer can compare
    // printerMisses() before and after.
    printBill({layout, argument, docKind, spId});
}

TextFormat::Action printInTextFormat(const TextFormatTable& table, const QString& formatText, int docKind,
                                     qint64 spId)
{
    const TextFormat f = textFormatIn(table, formatText);
    switch (f.action) {
    case TextFormat::Action::Layout:
        printInLayout(f.layout, f.argument, docKind, spId);
        break;
    case TextFormat::Action::Refused:
        ui::MsgBox(kRefusedFormatText, ui::vbInformation, QStringLiteral("Validation message"));
        break;
    case TextFormat::Action::Invalid:
        ui::MsgBox(kInvalidFormatText, ui::vbInformation);
        break;
    case TextFormat::Action::Nothing:
    case TextFormat::Action::Own:
        break;
    }
    // Tells which kind of format was found, not whether paper came out: Layout is returned even if
    // printInLayout refused the layout. Nothing and Own print and show nothing here, and the
    // caller tells them apart by this value.
    return f.action;
}

} // namespace vv::printing::dialogs
