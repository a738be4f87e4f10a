#pragma once
// A text layout is a description on the one frame: its name, its bill file,
// its page, whether it reads a margin row, what it reads beyond the
// document, its body, and per document kind the blocks, reserved lines,
// breaks, carry and resume blocks and fill. Layouts are data: each family
// builds its descriptions from its shared blocks, and the table here names
// every layout the program prints.

#include "printing/textbill/frame.h"
#include "printing/textbill/printdoc.h"

#include <QString>
#include <vector>

namespace vv::printing::textbill {

enum class MarginRule {
    None,   // the layout prints no margins and needs no margin row
    Frmt1,  // the kind's row of Frmt1 gives the margins; without one nothing prints
    // The kind's row of Frmt1 gives the margins; without one the layout's
    // noMargins message (if any) is shown and the bill prints with margins 0.
    Frmt1OrZero,
};

enum class BillFolder {
    Print,    // the company's print folder
    Program,  // the program folder
};

struct Layout {
    QString name;       // "mdlBill8X6"
    QString file;       // the bill file in the print folder, "Bill8X6.txt"
    MarginRule margins = MarginRule::Frmt1;
    QString noMargins;  // MarginRule::Frmt1OrZero: the message without a margin row; empty for none
    BillFolder folder = BillFolder::Print;
    ReadNeeds reads;
    FrameLayout frame;
    std::vector<KindPlan> plans;
    // What a print of a bill deleted meanwhile says; empty for the usual
    // "Bill is deleted by somebody.".
    QString deletedText;
    // The layout reports its own failures: "(Printing) ", the number, the
    // description and the source under "Information message"; a margin row
    // that cannot be read is reported and the bill prints with margins 0.
    bool ownPrintingErrors = false;
    // The document is read as its header joined to its lines: one without
    // lines is refused as deleted.
    bool readsLines = false;

    // The plan of a kind for the format argument handed (a plan of that
    // argument before the kind's plain one); nullptr for a kind the layout
    // does not print.
    const KindPlan* plan(int kind, int argument = 0) const;
};

// The layout of that name (compared exactly); nullptr when there is none.
const Layout* findLayout(const QString& name);
// Every layout, for the checks that hold for all of them.
std::vector<const Layout*> allLayouts();

} // namespace vv::printing::textbill
