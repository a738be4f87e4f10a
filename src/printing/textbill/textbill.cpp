/*
 * Prints one bill: it picks the layout and plan, reads all data, renders the lines, writes the
 * bill file and sends it to the printer. Each stage starts only when the one before has succeeded,
 * so a refused or failed read leaves the last bill file as it was. Exceptions from reading,
 * rendering and writing are shown as messages and turned into a BillPrint value.
 */
#include "printing/textbill/textbill.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/printsettings.h"
#include "platform/print/printers.h"
#include "platform/ui/messages.h"
#include "printing/textbill/billfile.h"
#include "printing/textbill/docextras.h"
#include "printing/textbill/frame.h"
#include "printing/textbill/layouts.h"
#include "settings/printmargins.h"

namespace vv::printing::textbill {

namespace {

const QString kInvalidFormat = QStringLiteral("Either selected printing format is not valid OR format not selected.");

// Everything a print reads, gathered before the bill file is touched.
struct Reading {
    Margins margins;
    std::optional<PrintDoc> doc;
    QString path;     // the bill file
    QString printer;  // where it goes
};

// The outcomes of a read that ended without an error. Failures travel as exceptions and are caught
// in printTextBill.
enum class Read { Done, NoMargins, Deleted };

void showPrintingError(const Layout& layout, const ErrInfo& e)
{
    if (layout.ownPrintingErrors)
        ui::MsgBox(QStringLiteral("(Printing) ") + QString::number(e.number) + u' ' + e.description + u' '
                       + e.source,
                   ui::vbInformation, QStringLiteral("Information message"));
    else
        showStepError(QStringLiteral("Printing"), e, QStringLiteral("Informative message"));
}

// An empty result means that the kind has no margin row, and readAll then goes by the layout's
// MarginRule. A failed read is another matter: it is thrown on, unless the layout reports its own
// errors.
std::optional<settings::PrintMargin> readMargin(const Layout& layout, const TextPrintJob& job)
{
    Context& c = ctx();
    try {
        // Thrown inside the try so that a closed margin file is handled just like a failed read.
        if (!c.gCnFrmt)
            throw std::runtime_error("The print-margin file of the company is not open.");
        return settings::readPrintMargin(*c.gCnFrmt, job.docKind);
    } catch (...) {
        if (!layout.ownPrintingErrors)
            throw;
        // Said, and the bill goes on with margins 0.
        showPrintingError(layout, currentErrInfo());
        return settings::PrintMargin{};
    }
}

Read readAll(const Layout& layout, const TextPrintJob& job, Reading& r)
{
    Context& c = ctx();
    // A layout with MarginRule::None skips this block, so it prints even when the margin file is
    // not open.
    if (layout.margins != MarginRule::None) {
        const std::optional<settings::PrintMargin> m = readMargin(layout, job);
        if (m) {
            // Negative margins are raised to 0: top -2 and bottom 3 give 0 and 3.
            r.margins = Margins{std::max(0, m->topMargin), std::max(0, m->botMargin)};
        } else if (layout.margins == MarginRule::Frmt1) {
            return Read::NoMargins;
        } else if (!layout.noMargins.isEmpty()) {
            // The bill goes on with margins 0.
            ui::MsgBox(layout.noMargins, ui::vbInformation, QStringLiteral("Validation Mesasge"));
        }
    }
    if (!c.gCnYear || !c.gCnMst)
        throw std::runtime_error("The company's files are not open.");
    r.doc = readPrintDoc(*c.gCnYear, *c.gCnMst, job.spId, layout.reads);
    // This test has to come before the steps below, which dereference r.doc.
    if (!r.doc || (layout.readsLines && r.doc->lines.empty()))
        return Read::Deleted;
    // Captions are optional: with no settings connection or no row they stay empty and the bill
    // still prints.
    if (layout.reads.captions && c.gCnSet) {
        const db::Recordset caps = c.gCnSet->query(
            QStringLiteral("Select FldCap1, FldCap2, FldCap3, FldCap4 from CapSet where NewId = ? and DocId = 7 "
                           "order by CapSetId limit 1"),
            {c.gNewId});
        if (!caps.empty())
            for (int i = 0; i < 4; ++i)
                r.doc->captions[size_t(i)] = caps.field(0, i).toString();
        const db::Recordset head = c.gCnSet->query(
            QStringLiteral("Select Line1, Line2 from RptHead where NewId = ? and DocId = 7 order by RptHeadId limit 1"),
            {c.gNewId});
        if (!head.empty()) {
            r.doc->reportLine1 = head.field(0, 0).toString();
            r.doc->reportLine2 = head.field(0, 1).toString();
        }
    }
    readExtras(*r.doc, layout.reads);
    if (layout.folder == BillFolder::Program) {
        r.path = billPath(c.gAppPath, layout.file);
    } else {
        SetLocFldr(c.gNewId);
        r.path = billPath(c.gPrnFldr, layout.file);
    }
    r.printer = GetPrnName(c.gNewId);
    return Read::Done;
}

} // namespace

bool hasLayout(const QString& layout) { return findLayout(layout) != nullptr; }

// False covers both NotPrinted and PrinterMissed; a caller that must tell them apart uses
// printTextBill.
bool printBill(const TextPrintJob& job) { return printTextBill(job) == BillPrint::Printed; }

BillPrint printTextBill(const TextPrintJob& job)
{
    const Layout* layout = findLayout(job.layout);
    // An unknown layout and a kind the layout does not print both end as a null plan, so one test
    // covers both.
    const KindPlan* plan = layout ? layout->plan(job.docKind, job.argument) : nullptr;
    if (!plan) {
        // Nothing to print: the last bill file stays as it is and nothing is sent.
        ui::MsgBox(kInvalidFormat, ui::vbInformation);
        return BillPrint::NotPrinted;
    }

    Reading r;
    try {
        // Only Read::Done means that the document, path and printer are all set; the rendering
        // below relies on it when it dereferences r.doc.
        switch (readAll(*layout, job, r)) {
        case Read::NoMargins:
            ui::MsgBox(QStringLiteral("Printing format margin is not defined."), ui::vbInformation,
                       QStringLiteral("Validation Message"));
            return BillPrint::NotPrinted;
        case Read::Deleted:
            if (!layout->deletedText.isEmpty())
                ui::MsgBox(layout->deletedText, ui::vbCritical, QStringLiteral("Message"));
            else
                ui::MsgBox(QStringLiteral("Bill is deleted by somebody."), ui::vbExclamation,
                           QStringLiteral("Message"));
            return BillPrint::NotPrinted;
        case Read::Done:
            break;
        }
    } catch (...) {
        showPrintingError(*layout, currentErrInfo());
        return BillPrint::NotPrinted;
    }

    // The whole bill is made before its file: a bill is written whole or not at all.
    try {
        // Stays unset when render gives no words, and the words already in the context are then
        // kept. They are replaced before the file is written, so a failed write does not bring the
        // old ones back.
        std::optional<QString> words;
        const QStringList lines = render(layout->frame, *plan, *r.doc, ctx(), r.margins, job.docKind, job.argument, &words);
        if (words) {
            // The bill's words replace the calling window's (both names of the hand-over).
            ctx().gAmtInWords = *words;
            ctx().gAmtWords = *words;
        }
        writeBill(r.path, lines);
    } catch (...) {
        showPrintFailure(currentErrInfo());
        return BillPrint::NotPrinted;
    }

    // The bill file has been written by now, so an unsuccessful result from here on concerns the
    // sending only.
    const SendResult sent = sendBill(r.path, r.printer);
    if (showSendResult(sent))
        return BillPrint::Printed;
    // A missing printer or a failed send is reported as PrinterMissed; another unsuccessful status
    // counts as NotPrinted.
    const bool missed = sent.status == SendResult::Status::NoPrinter || sent.status == SendResult::Status::Failed;
    return missed ? BillPrint::PrinterMissed : BillPrint::NotPrinted;
}

} // namespace vv::printing::textbill
