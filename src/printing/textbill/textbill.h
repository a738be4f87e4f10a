#pragma once
// Printing a saved item document in one of the company's text layouts: the
// document is read whole, the layout's bill file is written in the print
// folder and its bytes are sent to the company's text printer. The print
// dialogs and the counter sales window call printBill; every message of the
// print (a margin row that is missing, a deleted bill, a printer that cannot
// be reached) is shown here, so the callers do nothing further.

#include <QString>

namespace vv::printing::textbill {

struct TextPrintJob {
    QString layout;    // the layout's name: "mdlBillPrintDb", "mdlBill8X6", ...
    int argument = 0;  // the format number, for the layouts that take one
    int docKind = 0;   // the document kind (gDocId)
    qint64 spId = 0;   // the document (gSpId)
};

// True for a layout this program prints.
bool hasLayout(const QString& layout);

// What a print came to. Every outcome but Printed has been said to the
// clerk; PrinterMissed: the bill was made but the printer it meant could not
// be reached (no such port, device or queue, or one that failed on the way).
enum class BillPrint { Printed, NotPrinted, PrinterMissed };
BillPrint printTextBill(const TextPrintJob& job);
// The same; true when the bill's bytes reached the printer.
bool printBill(const TextPrintJob& job);

} // namespace vv::printing::textbill
