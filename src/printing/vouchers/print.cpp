#include "common/context.h"
#include "common/liberrors.h"
#include "common/libprint.h"
#include "common/printsettings.h"
#include "platform/ui/messages.h"
#include "printing/textbill/billfile.h"
#include "printing/vouchers/vouchers.h"
#include "settings/printmargins.h"

namespace vv::printing::vouchers {

QStringList renderVoucher(const VoucherLayout& layout, const VoucherKind& kind, const VoucherDoc& doc,
                          const Context& company, const textbill::Margins& margins)
{
    VoucherPrint v;
    v.doc = doc;
    v.kind = kind.kind;
    v.title = kind.title;
    v.words = VxToWords(doc.amount, 0) + QStringLiteral(" Only");
    // Every line break is one blank, whether stored as CR LF or as a lone LF.
    v.narration = VxRemSpc(doc.remark).replace(u'\n', u' ');
    const std::any record = v;
    const std::vector<textbill::BodyPiece> body =
        kind.body ? kind.body(std::any_cast<const VoucherPrint&>(record), layout.condensed)
                  : std::vector<textbill::BodyPiece>{};
    return textbill::renderPieces(layout.frame, kind.plan, body, record, company, margins, kind.kind);
}

bool PrintVoucher(const VoucherLayout& layout, int kind, qint64 file1Id)
{
    Context& c = ctx();
    textbill::Margins margins;
    std::optional<VoucherDoc> doc;
    QString path, printer;
    const VoucherKind* k = nullptr;
    // Everything is read before the file is touched: a voucher is written whole or not at all.
    try {
        if (!c.gCnFrmt || !c.gCnYear || !c.gCnMst)
            throw std::runtime_error("The company's files are not open.");
        // The kind's margins come first, whatever the kind: a kind without
        // them is told so; a kind we print no voucher of then writes nothing.
        const std::optional<settings::PrintMargin> m = settings::readPrintMargin(*c.gCnFrmt, kind);
        if (!m) {
            ui::MsgBox(QStringLiteral("Please define settings of Voucher printing."), ui::vbInformation,
                       QStringLiteral("Validation message."));
            return false;
        }
        k = layout.find(kind);
        if (!k)
            return false;
        margins = textbill::Margins{std::max(0, m->topMargin), std::max(0, m->botMargin)};
        doc = readVoucher(*c.gCnYear, *c.gCnMst, file1Id, k->denominations);
        if (!doc) {
            ui::MsgBox(QStringLiteral("Somebody else has deleted this record."), ui::vbInformation);
            return false;
        }
        SetLocFldr(c.gNewId);
        path = textbill::billPath(c.gPrnFldr, k->file);
        printer = GetPrnName(c.gNewId);
    } catch (...) {
        showNamedError(QStringLiteral("Print Voucher"), currentErrInfo());
        return false;
    }
    try {
        textbill::writeBill(path, renderVoucher(layout, *k, *doc, c, margins));
    } catch (...) {
        textbill::showPrintFailure(currentErrInfo());
        return false;
    }
    return textbill::showSendResult(textbill::sendBill(path, printer));
}

} // namespace vv::printing::vouchers
