/*
 * Prints an accounting voucher, or a cheque through its own template, from the kind and id held in
 * the shared Context. cmdOk_Click splits the work: Printer with Text Mode goes to printText, which
 * picks one of two voucher layouts, and other choices set up the inherited job Cr and run it. The
 * base dialog calls voucherCaption through the profile to name the window after the kind.
 */
#include "printing/dialogs/RptVoucherWP.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/printsettings.h"
#include "platform/ui/messages.h"
#include "printing/dialogs/textformats.h"
#include "printing/vouchers/vouchers.h"

#include <QRadioButton>

namespace vv::printing::dialogs {

namespace {

// Runs during static initialisation and makes the window known by name. Closing the window deletes
// it.
const app::RegisterWindow reg(QStringLiteral("RptVoucherWP"), [](QWidget* parent) {
    auto* w = new RptVoucherWP(parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    return w;
});

PrintDialogProfile voucherProfile()
{
    PrintDialogProfile p;
    p.name = QStringLiteral("RptVoucherWP");
    p.printModes = {{QStringLiteral("optTextMode"), QStringLiteral("Text Mode")},
                    {QStringLiteral("optWinMode"), QStringLiteral("Window Mode")}};
    // Text Mode, the first entry of printModes, is selected although its frame starts disabled; it
    // takes effect once Printer is chosen.
    p.selectedMode = 0;
    // The output rule runs only when an output option is toggled, not on opening. Both flags are
    // therefore set by hand to what ModeAndFile gives for Screen, the output selected at the
    // start.
    p.printModeEnabled = false;
    p.fileNameEnabled = false;
    p.outputRule = OutputRule::ModeAndFile;
    p.kindCaption = voucherCaption;
    return p;
}

} // namespace

QString voucherCaption(int docKind)
{
    // Kind 67 gives "Receipt Voucher Report"; 64 is not in the table and gives an empty text, on
    // which the dialog keeps the title it has.
    static const std::pair<int, const char*> captions[] = {
        {62, "Cash Deposit Report"},    {63, "Cash Withdrawal Report"}, {67, "Receipt Voucher Report"},
        {68, "Payment Voucher Report"}, {69, "Jernal Voucher Report"},  {70, "Debit Note Report"},
        {71, "Credit Note Report"},
    };
    for (const auto& [kind, caption] : captions)
        if (kind == docKind)
            return QString::fromLatin1(caption);
    return QString();
}

VoucherFormat voucherTextFormat(const QString& formatText)
{
    // The text must match exactly: "55" gives Lot8X6, while "08" gives None and ends in the
    // invalid-format message of printText.
    static const std::pair<const char*, VoucherFormat> formats[] = {
        {"8", VoucherFormat::Lot8X6}, {"55", VoucherFormat::Lot8X6}, {"9", VoucherFormat::Lot5X6}};
    for (const auto& [text, format] : formats)
        if (formatText == QLatin1String(text))
            return format;
    return VoucherFormat::None;
}

RptVoucherWP::RptVoucherWP(QWidget* parent) : PrintDialog(voucherProfile(), parent)
{
    // These names must agree with voucherProfile, or printMode returns nullptr and cmdOk_Click
    // fails on optTextMode.
    optTextMode = printMode(QStringLiteral("optTextMode"));
    optWinMode = printMode(QStringLiteral("optWinMode"));
}

void RptVoucherWP::cmdOk_Click()
{
    Context& c = ctx();
    // Text Mode counts only with the printer.
    if (output() == Output::Printer && optTextMode->isChecked()) {
        printText();
        return;
    }
    try {
        // Cheque mode skips the format lookup, so its name cannot be empty. Otherwise the 1 asks
        // for the kind's template, where printText asks with 2 for its text format.
        const QString name = blnChqPrn ? QStringLiteral("RptChqPrn.rpt") : GetPrnFrmt(c.gDocId, 1)[0];
        // Comes before the filter and the destination, which it would otherwise wipe.
        resetReport();
        Cr.filter().equals(QStringLiteral("File1.File1Id"), qint64(c.gSpId));
        // On false the user has already been told that the file name is missing, so nothing more
        // is shown.
        if (!setReportDestination())
            return;
        if (name.isEmpty()) {
            ui::MsgBox(QStringLiteral("Report File not Selected."), ui::vbInformation,
                       QStringLiteral("Validation Message"));
            return;
        }
        Cr.setTemplate(c.gAppPath, name);
        Cr.setParameter(QStringLiteral("CompName"), c.gCompName);
        Cr.setParameter(QStringLiteral("Address"), c.gCompAdd1 + u' ' + c.gCompAdd2);
        // City "Pune" and pin "411001" print as "Pune - 411001"; the separator stays even when the
        // pin is empty.
        Cr.setParameter(QStringLiteral("City"), c.gCompCity + QStringLiteral(" - ") + c.gCompPin);
        Cr.setParameter(QStringLiteral("RIW"), c.gAmtInWords);
        Cr.setParameter(QStringLiteral("CompPhone"), QStringLiteral("Ph. ") + c.gCompPhone);
        // The templates join the voucher's lines or denominations themselves.
        Cr.setDataFile(QStringLiteral("year"), c.gYearDbPath);
        Cr.setDataFile(QStringLiteral("masters"), c.gMstDbPath);
        if (!documentStillStored(StoredDoc::Voucher, c.gSpId))
            return;
    } catch (...) {
        showStepError(QStringLiteral("Printing"), currentErrInfo());
        return;
    }
    // Stands outside the try, so the handler above covers only the preparation of the job.
    report::runReport(Cr);
}

void RptVoucherWP::printText()
{
    Context& c = ctx();
    QString format;
    // Guards only the format lookup; the printing below runs outside it.
    try {
        format = GetPrnFrmt(c.gDocId, 2)[0];
    } catch (...) {
        showStepError(QStringLiteral("Printing"), currentErrInfo());
        return;
    }
    // An empty format is caught before voucherTextFormat, which would turn it into None, so that a
    // format never set up gets a different message from one that is unknown.
    if (format.isEmpty()) {
        ui::MsgBox(QStringLiteral("Printing format is not defined."), ui::vbInformation,
                   QStringLiteral("Validation Message"));
        return;
    }
    switch (voucherTextFormat(format)) {
    case VoucherFormat::Lot8X6:
        vouchers::PrintVoucher(vouchers::MdlLotPrint8X6(), c.gDocId, c.gSpId);
        return;
    case VoucherFormat::Lot5X6:
        vouchers::PrintVoucher(vouchers::MdlLotPrint5X6(), c.gDocId, c.gSpId);
        return;
    case VoucherFormat::None:
        ui::MsgBox(kInvalidFormatText, ui::vbInformation);
        return;
    }
}

} // namespace vv::printing::dialogs
