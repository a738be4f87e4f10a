/*
 * Runs the print dialogs for sales bills, challans, quotations, stock vouchers and purchase
 * vouchers, and composes the plain-text cash bill. Each constructor hands PrintDialog a profile,
 * and an OK click takes the document kind and id from the shared ctx(). In a dialog with text
 * modes, a printer job in such a mode goes to a text layout and ends there; other jobs go on to a
 * report template. That path starts with resetReport(), because Cr outlives the click, then sets
 * template, filter, destination, company values and data files. For a single document it checks
 * last that the document is still stored, and then calls Cr.run().
 */
#include "printing/dialogs/tradingdialogs.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libfun01.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/libprint.h"
#include "common/printsettings.h"
#include "platform/ui/messages.h"
#include "printing/textbill/billfile.h"
#include "printing/textbill/fields.h"

#include <QRadioButton>

namespace vv::printing::dialogs {

using textbill::kCondensed;
using textbill::kDoubleWidth;
using textbill::kNormal;

namespace {

// Ties a window name to a factory that builds W when asked; W needs a constructor that takes the
// parent alone. With WA_DeleteOnClose the dialog is destroyed once it closes, so a pointer kept by
// the opener must not be used after that.
template <class W>
app::RegisterWindow registerDialog(const char* name)
{
    return app::RegisterWindow(QString::fromLatin1(name), [](QWidget* parent) {
        auto* w = new W(parent);
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    });
}

// These objects are here for the effect of their construction: the names are registered while the
// program's static objects are set up. The strings are run-time keys, so renaming one here without
// changing its callers still compiles.
const app::RegisterWindow regSales = registerDialog<RptSales>("RptSales");
const app::RegisterWindow regSalesBill = registerDialog<RptSalesBill>("RptSalesBill");
const app::RegisterWindow regQuot = registerDialog<RptQuotBill>("RptQuotBill");
const app::RegisterWindow regStock = registerDialog<RptPhrmStock>("RptPhrmStock");
const app::RegisterWindow regPur = registerDialog<RptPur150>("RptPur150");

// Shortens the table entries below. The argument stays 0 unless the layout takes its format
// number, as in layout("MdlSal8X6Vitrek", 33).
TextFormat layout(const char* name, int argument = 0)
{
    return {TextFormat::Action::Layout, QString::fromLatin1(name), argument};
}
const TextFormat kRefused{TextFormat::Action::Refused, {}, 0};

// For use inside a catch block: currentErrInfo() is given no exception, so it relies on the one
// being handled.
void showPrintingError() { showStepError(QStringLiteral("Printing"), currentErrInfo(), QStringLiteral("Informative message")); }

// The company's values every template gets first, as name and value.
void setCompany(report::ReportJob& cr, const QString& add1, const QString& add2, const QString& city,
                const QString& pin, const QString& stateName, const QString& phone, bool registrations = true)
{
    const Context& c = ctx();
    cr.setParameter(QStringLiteral("CompName"), c.gCompName);
    cr.setParameter(QStringLiteral("CompAdd1"), add1);
    cr.setParameter(QStringLiteral("CompAdd2"), add2);
    cr.setParameter(QStringLiteral("CompCity"), city);
    cr.setParameter(QStringLiteral("CompPin"), pin);
    // The caller gives the parameter's name here, not the state itself, because the quotation
    // writes "Compstate" where others write "CompState". An empty name leaves the parameter unset.
    if (!stateName.isEmpty())
        cr.setParameter(stateName, c.gCompState);
    // The test is isNull(), not isEmpty(): QString() means the template gets no phone parameter,
    // while an empty but non-null text is still set.
    if (!phone.isNull())
        cr.setParameter(QStringLiteral("CompPhone"), phone);
    if (registrations) {
        cr.setParameter(QStringLiteral("LST"), c.gSstNo);
        cr.setParameter(QStringLiteral("CST"), c.gCstNo);
    }
}

// Points the template's two logical databases at the files in use. It reaches the main report
// alone; a subreport needs its own setDataFile() calls, as the quotation's terms show.
void setFiles(report::ReportJob& cr)
{
    const Context& c = ctx();
    cr.setDataFile(QStringLiteral("year"), c.gYearDbPath);
    cr.setDataFile(QStringLiteral("masters"), c.gMstDbPath);
}

// Fills the fields the five dialogs have in common; a constructor then sets what is particular to
// it on the returned copy.
PrintDialogProfile makeProfile(const char* name, const QString& caption, std::vector<PrintModeOption> modes,
                           OutputRule rule)
{
    PrintDialogProfile p;
    p.name = QString::fromLatin1(name);
    p.caption = caption;
    p.printModes = std::move(modes);
    // Reads p.printModes, since modes has just been moved from and its content can no longer be
    // relied on. The flag comes out true for an empty list of modes.
    p.printModeEnabled = p.printModes.empty();
    p.outputRule = rule;
    return p;
}

// The window-mode template the company named for the kind, as stored. A
// name whose file the program folder lacks goes on to the run, which says
// which file is missing: the format was set, only its file is gone.
QString GetWinFrmt()
{
    // The row is picked by company and document kind with OldId fixed at 1. A null value turns
    // into an empty text in toString(), which is what the callers test before they set the
    // template.
    const Context& c = ctx();
    return GetFldVal(c.gCnSet.get(),
                     QStringLiteral("Select FrmtName from PrnFrmt where NewId = ? and OldId = 1 and DocId = ?"),
                     {c.gNewId, c.gDocId})
        .toString();
}

// The first text of each option is the name the constructors pass to printMode() to get the button
// back, so both places have to change together.
const PrintModeOption kTextMode{QStringLiteral("optTextMode"), QStringLiteral("Text Mode")};
const PrintModeOption kWinMode{QStringLiteral("optWinMode"), QStringLiteral("Window Mode")};

} // namespace

// ---------------------------------------------------------------- format tables

const TextFormatTable& rptSalesFormats()
{
    // Built once, on the first call, and shared afterwards. The key is compared as exact text, so
    // "8" or "05" finds no entry and leads to the invalid-format message. "4" leaves the printing
    // to the dialog, which prints the cash bill. "21" names a real layout here, unlike in the
    // general look-up, where it prints nothing.
    static const TextFormatTable table{
        {"1", layout("mdlBillPrintDb")},   {"2", kRefused},
        {"3", kRefused},                   {"4", {TextFormat::Action::Own, {}, 0}},
        {"5", layout("MdlPrint6X6")},      {"6", layout("MdlRavellPrint")},
        {"7", layout("MdlPrint5X6")},      {"10", layout("MdlRetl5X6")},
        {"14", layout("MdlPrint8X6")},     {"16", layout("MdlPrint8X6Disc")},
        {"17", layout("MdlRetlOskin")},    {"18", layout("MdlPrintTobrin")},
        {"19", layout("MdlBrune8X6")},     {"20", layout("MdlPorlan8X6")},
        {"21", layout("MdlTobrinSNR")},    {"25", layout("MdlHalvik8X6")},
    };
    return table;
}

const TextFormatTable& rptSalesBillFormats()
{
    // There is no "4" here: RptSalesBill::run() does not look at the action it gets back, so an
    // entry with Action::Own would print nothing. "33" passes its own number on as the layout's
    // argument.
    static const TextFormatTable table{
        {"1", layout("mdlBillPrintDb")}, {"2", kRefused},
        {"3", kRefused},                 {"5", layout("MdlPrint6X6")},
        {"14", layout("MdlPrint8X6")},   {"16", layout("MdlPrint8X6Disc")},
        {"33", layout("MdlSal8X6Vitrek", 33)},
    };
    return table;
}

// ---------------------------------------------------------------- the cash bill

QStringList cashBillLines(const CashBill& b)
{
    using textbill::C;
    using textbill::L;
    using textbill::R;
    using textbill::A;
    // Builds the bill from top to bottom as separate lines. Heading and item lines share one set
    // of widths, 4 for the serial, 30 for the name and four times 10 for the figures, 74 in all
    // under a rule of 75 dashes. A change to one width has to be made in both places.
    const Context& c = ctx();
    const QString rule = kCondensed + RepStr(QStringLiteral("-"), 75);
    // A double-width letter takes two columns, so 20 minus the length centres the name in 40
    // columns. A name of 8 letters gets 12 blanks and fills 16 columns, which leaves 12 on the
    // right. The blanks stand before kDoubleWidth so that they keep their single width.
    QStringList out{Spc(20 - int(c.gCompName.size())) + kDoubleWidth + c.gCompName,
                    C(40, c.gCompAdd1),
                    C(40, c.gCompAdd2),
                    C(40, c.gCompCity + QStringLiteral(" - ") + c.gCompPin),
                    rule,
                    QStringLiteral("  Bill No.:") + b.prefix + u' ' + b.number + Spc(20) + QStringLiteral("Date: ")
                        + textbill::dmy(b.date),
                    QStringLiteral("  CASH"),
                    rule,
                    kCondensed + QStringLiteral(" Sr ") + L(30, QStringLiteral("ITEM")) + R(10, QStringLiteral("QTY"))
                        + R(10, QStringLiteral("RATE")) + R(10, QStringLiteral("MRP")) + R(10, QStringLiteral("AMOUNT")),
                    rule};
    // Both totals are added up from the rows while they are printed; CashBill carries no total of
    // its own.
    double qty = 0, amount = 0;
    int i = 0;
    for (const CashBillRow& r : b.rows) {
        ++i;
        qty += r.qty;
        amount += r.amount;
        // The first piece of the name shares the line with the figures and the other pieces follow
        // on lines of their own. CashBillRow has no MRP, so ten blanks hold that column and keep
        // the amount under its heading.
        const textbill::WrappedName name = textbill::wrapName(r.name, 30, 30);
        // The serial after a blank in 3 columns, so the name stands under "ITEM" as its continuation lines do.
        out << kCondensed + L(3, u' ' + QString::number(i)) + u' ' + L(30, name.first) + A(10, r.qty)
                   + A(10, r.rate) + Spc(10) + A(10, r.amount);
        for (const QString& piece : name.pieces)
            out << kCondensed + Spc(4) + L(30, piece);
    }
    // The rounding is added with its sign. Rows of 500 with discount 20, tax 25, add 10, less 5
    // and round -0.40 give 509.60. Both "Total Amt" and "Amount Received" show this figure, and
    // "ITEMS" counts the rows, not the quantity.
    const double net = amount - b.discount + b.tax + b.add - b.less + b.round;
    out << rule
        << kCondensed
               + R(74, QStringLiteral("  ITEMS: ") + QString::number(b.rows.size()) + QStringLiteral("   Total Qty: ")
                           + FmtNum(qty, 2) + QStringLiteral("   Total Amt: ") + FmtNum(net, 2))
        << rule << kCondensed + R(74, QStringLiteral("Amount Received: ") + FmtNum(net, 2))
        << kNormal + QStringLiteral("  Thank You Visit Again") << kNormal + QStringLiteral("  Open 9:00 AM to 9:00 PM")
        << kNormal + QStringLiteral("  Have A Nice Day") << QString() << QString() << QString();
    return out;
}

// Failures take two ways out. One while preparing the folder or writing the file is shown here and
// gives false; an exception from the sending step is outside the try and reaches the handler of
// the calling cmdOk_Click().
bool PrintCashBill(const CashBill& bill)
{
    Context& c = ctx();
    // Declared before the try because the sending step after it needs the path as well.
    QString path;
    try {
        // The company's folders are set up before gPrnFldr is read for the path; keep this order.
        SetLocFldr(c.gNewId);
        path = textbill::billPath(c.gPrnFldr, QStringLiteral("SalesBill99.txt"));
        textbill::writeBill(path, cashBillLines(bill));
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(QString::number(e.number) + u'\n' + e.description, ui::vbCritical, QStringLiteral("Error"));
        return false;
    }
    return textbill::showSendResult(textbill::sendBill(path, GetPrnName(c.gNewId)));
}

// ---------------------------------------------------------------- RptSales

RptSales::RptSales(QWidget* parent)
    : PrintDialog([] {
          // The profile is built in a lambda because the PrintDialog base has to receive it
          // complete, before the body of this constructor runs.
          PrintDialogProfile p = makeProfile(
              "RptSales", QStringLiteral("Sales Invoice Report"),
              {{QStringLiteral("OptText66"), QStringLiteral("Text Mode (6 X 6)")}, kTextMode, kWinMode},
              OutputRule::ModeAndFile);
          p.selectedMode = 1;
          p.outputCaption = QStringLiteral("Destination");
          p.outputFrameName = QStringLiteral("frDest");
          p.fileNameLabel = QStringLiteral("File Name");
          return p;
      }(),
                  parent)
{
    // The names must be those given in the profile above, since cmdOk_Click() dereferences these
    // pointers directly.
    optTextMode = printMode(QStringLiteral("optTextMode"));
    optWinMode = printMode(QStringLiteral("optWinMode"));
    OptText66 = printMode(QStringLiteral("OptText66"));
}

// Tries the stored text format, then the fixed 6 X 6 layout, then the window template; the first
// that applies ends the click. If the caller set no "cashBillValue" property, the cashBill member
// keeps what it already held. A text mode counts for the printer alone: with another output the
// job goes on to the template.
void RptSales::cmdOk_Click()
{
    Context& c = ctx();
    // The calling window may hand its cash bill as a value.
    if (const QVariant v = property("cashBillValue"); v.isValid() && v.canConvert<CashBill>())
        cashBill = v.value<CashBill>();
    try {
        resetReport();
        // printInTextFormat() has already printed or shown its message for every action but Own,
        // so just that one needs work here.
        if (output() == Output::Printer && optTextMode->isChecked()) {
            if (printInTextFormat(rptSalesFormats(), GetPrnFrmt(c.gDocId, 2)[0], c.gDocId, c.gSpId)
                == TextFormat::Action::Own)
                PrintCashBill(cashBill);
            return;
        }
        // "Text Mode (6 X 6)" prints in the 50-column layout, as the quotation's option of that name does.
        if (output() == Output::Printer && OptText66->isChecked()) {
            printInLayout(QStringLiteral("MdlPrint6X6"), 0, c.gDocId, c.gSpId);
            return;
        }
        // A false result ends the click before the template name is even looked up.
        if (!setReportDestination())
            return;
        const QString name = GetWinFrmt();
        if (name.isEmpty()) {
            ui::MsgBox(QStringLiteral("Report file name not found"), ui::vbOKOnly, QStringLiteral("Validation Message"));
            return;
        }
        Cr.setTemplate(c.gAppPath, name);
        Cr.filter().equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
        // The bill's own address when it is of status 1, else the registered office's.
        const bool own = c.gCnYear->query(QStringLiteral("Select (Select SttsId from SP where SPId = ?)"), {qint64(c.gSpId)})
                             .field(0, 0)
                             .toString()
                             .trimmed()
                         == QLatin1String("1");
        // The inner Select above yields one row even when no document matches, so field(0, 0) can
        // be read; a null status is not "1" and picks the registered office. The joined phone text
        // is never null, so CompPhone is set in any case, to " / " when both parts are empty.
        setCompany(Cr, own ? c.gCompAdd1 : c.gRoAdd1, own ? c.gCompAdd2 : c.gRoAdd2, own ? c.gCompCity : c.gRoCity,
                   own ? c.gCompPin : c.gRoZip, QStringLiteral("CompState"),
                   c.gCompPhone + QStringLiteral(" / ") + c.gCompLine2);
        const db::Recordset head = c.gCnSet->query(
            QStringLiteral("Select Line1, Line2, Line3, Line4, Line5 from RptHead where NewId = ? and DocId = ? "
                           "order by RptHeadId limit 1"),
            {c.gNewId, c.gDocId});
        // All five parameters, txtLine1 to txtLine5, are set on each run, blank when the company
        // has no heading row for this kind.
        for (int i = 0; i < 5; ++i)
            Cr.setParameter(QStringLiteral("txtLine%1").arg(i + 1),
                            head.empty() ? QString() : head.field(0, i).toString());
        setFiles(Cr);
        // Asked last, just before the run, so that a document deleted while the dialog stood open
        // is not printed.
        if (!documentStillStored(StoredDoc::ItemDocument, c.gSpId))
            return;
        Cr.run();
    } catch (...) {
        showPrintingError();
    }
}

// ---------------------------------------------------------------- RptSalesBill

QString salesBillCaption(int kind)
{
    // Kinds in one group share a caption, so 7, 110 and 112 all read as sales invoices. The
    // profile holds this function as its kindCaption.
    switch (kind) {
    case 7: case 110: case 112:
        return QStringLiteral("Sales Invoice Report");
    case 8: case 109: case 111:
        return QStringLiteral("Purchase Voucher Report");
    case 9:
        return QStringLiteral("GRN Report");
    case 10:
        return QStringLiteral("Delivery Challan Report");
    case 11:
        return QStringLiteral("Sales Return Report");
    case 12:
        return QStringLiteral("Purchase Return Report");
    default:
        return QString();
    }
}

RptSalesBill::RptSalesBill(QWidget* parent)
    : PrintDialog([] {
          // The caption given here is the one that stands for a kind salesBillCaption() does not
          // know.
          PrintDialogProfile p = makeProfile("RptSalesBill", QStringLiteral("Report View"), {kTextMode, kWinMode},
                                         OutputRule::ModeAndFile);
          p.widthTwips = 5340;
          p.heightTwips = 3330;
          p.kindCaption = salesBillCaption;
          return p;
      }(),
                  parent)
{
    optTextMode = printMode(QStringLiteral("optTextMode"));
    optWinMode = printMode(QStringLiteral("optWinMode"));
}

// Keeps the error handling apart from the work, so run() can return from anywhere and let
// exceptions pass. The message gives description, number and source, unlike the other dialogs,
// which go through showPrintingError().
void RptSalesBill::cmdOk_Click()
{
    try {
        run();
    } catch (...) {
        const ErrInfo e = currentErrInfo();
        ui::MsgBox(e.description + QStringLiteral(" \n\n") + QString::number(e.number) + u' ' + e.source);
    }
}

void RptSalesBill::run()
{
    Context& c = ctx();
    resetReport();
    // The filter serves the template path; a text layout gets the document id as an argument
    // instead.
    Cr.filter().equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
    if (output() == Output::Printer && optTextMode->isChecked()) {
        // The returned action can be dropped because this dialog's table has no Own entry.
        printInTextFormat(rptSalesBillFormats(), GetPrnFrmt(c.gDocId, 2)[0], c.gDocId, c.gSpId);
        return;
    }
    if (!setReportDestination())
        return;
    const QString name = GetWinFrmt();
    if (name.isEmpty()) {
        ui::MsgBox(QStringLiteral("Report file name not found"), ui::vbOKOnly, QStringLiteral("Validation Message"));
        return;
    }
    Cr.setTemplate(c.gAppPath, name);
    setCompany(Cr, c.gCompAdd1, c.gCompAdd2, c.gCompCity, c.gCompPin, QStringLiteral("CompState"), c.gCompPhone);
    // The delivery challan is the one kind for which this dialog sends a heading.
    if (c.gDocId == 10)
        Cr.setParameter(QStringLiteral("RptHdng"), QStringLiteral("Delivery Challan"));
    static const QStringList threePart{QStringLiteral("RPTDC3PART.RPT"), QStringLiteral("RPTSALRET3PART.RPT"),
                                       QStringLiteral("RPTPUR3PART.RPT"), QStringLiteral("RPTPURRET3PART.RPT")};
    // The name is trimmed and put in capitals for this comparison, so "RptDc3Part.rpt" matches.
    // Entries in the list must therefore be written in capitals. The template itself was set with
    // the name as stored.
    if (threePart.contains(name.trimmed().toUpper())) {
        const db::Recordset caps = c.gCnMst->query(
            QStringLiteral("Select Cap1, Cap2, Cap3 from PrdCaption where NewId = ? order by PrdCapId limit 1"),
            {c.gNewId});
        // Without a caption row the Part parameters are not set at all, unlike the heading lines
        // in RptSales, which are sent blank.
        if (!caps.empty())
            for (int i = 0; i < 3; ++i)
                Cr.setParameter(QStringLiteral("Part%1").arg(i + 1), caps.field(0, i).toString());
    }
    setFiles(Cr);
    if (!documentStillStored(StoredDoc::ItemDocument, c.gSpId))
        return;
    Cr.run();
}

// ---------------------------------------------------------------- RptQuotBill

RptQuotBill::RptQuotBill(QWidget* parent)
    : PrintDialog([] {
          // This dialog has a button for each text layout, so the user's choice decides and no
          // table of formats is consulted.
          PrintDialogProfile p = makeProfile("RptQuotBill", QStringLiteral("Quotation Report"),
                                         {{QStringLiteral("OptText66"), QStringLiteral("Text Mode (6 X 6)")},
                                          {QStringLiteral("OptText86"), QStringLiteral("Text Mode (8 X 6)")},
                                          {QStringLiteral("optTextMode"), QStringLiteral("Text Mode (Stanard)")},
                                          kWinMode},
                                         OutputRule::ModeAndFile);
          return p;
      }(),
                  parent)
{
    OptText66 = printMode(QStringLiteral("OptText66"));
    OptText86 = printMode(QStringLiteral("OptText86"));
    optTextMode = printMode(QStringLiteral("optTextMode"));
    optWinMode = printMode(QStringLiteral("optWinMode"));
}

void RptQuotBill::cmdOk_Click()
{
    Context& c = ctx();
    try {
        resetReport();
        if (output() == Output::Printer) {
            // Pairs each text button with its layout, so another text mode needs one more pair
            // here besides its option in the profile. optWinMode is left out on purpose of the
            // loop: when it is checked, nothing matches and control falls through to the template.
            const std::pair<QRadioButton*, const char*> text[] = {
                {optTextMode, "mdlBillPrintDb"}, {OptText66, "MdlPrint6X6"}, {OptText86, "MdlPrint8X6"}};
            for (const auto& [option, name] : text)
                if (option->isChecked()) {
                    printInLayout(QString::fromLatin1(name), 0, c.gDocId, c.gSpId);
                    return;
                }
        }
        // Reached in window mode, and in any mode when the output is not the printer.
        const QString name = GetWinFrmt();
        if (name.isEmpty()) {
            ui::MsgBox(QStringLiteral("Printing format for this has not been set.\n\nGo to menu 'Utilities\\Document "
                                      "print format setting', set the format and proceed."),
                       ui::vbOKOnly, QStringLiteral("Validation Message"));
            return;
        }
        Cr.setTemplate(c.gAppPath, name);
        Cr.filter().equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
        // A missing format is reported before the destination is dealt with; RptSales and
        // RptSalesBill do it the other way round.
        if (!setReportDestination())
            return;
        setCompany(Cr, c.gCompAdd1, c.gCompAdd2, c.gCompCity, c.gCompPin, QStringLiteral("Compstate"), c.gCompPhone);
        setFiles(Cr);
        // The quotation's terms, filtered on the same document.
        report::SubreportSettings& terms = Cr.subreport(QStringLiteral("subRptTerm"));
        terms.filter.equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
        // setFiles() has set the main report's files alone, so the terms get the same two paths
        // here.
        terms.setDataFile(QStringLiteral("year"), c.gYearDbPath);
        terms.setDataFile(QStringLiteral("masters"), c.gMstDbPath);
        if (!documentStillStored(StoredDoc::ItemDocument, c.gSpId))
            return;
        Cr.run();
    } catch (...) {
        showPrintingError();
    }
}

// ---------------------------------------------------------------- RptPhrmStock

QString stockCaption(int kind)
{
    // Gives the window its caption and, for kinds 100 and 101, also the heading printed on the
    // report.
    switch (kind) {
    case 101:
        return QStringLiteral("Excess Of Stock");
    case 100:
        return QStringLiteral("Shortage Of Stock");
    case 99:
        return QStringLiteral("Opening Stock");
    default:
        return QString();
    }
}

RptPhrmStock::RptPhrmStock(QWidget* parent)
    : PrintDialog([] {
          // An empty list of modes means there is no text path, so each accepted click runs a
          // template.
          PrintDialogProfile p = makeProfile("RptPhrmStock", QStringLiteral("Report View"), {}, OutputRule::None);
          p.kindCaption = stockCaption;
          return p;
      }(),
                  parent)
{
}

void RptPhrmStock::cmdOk_Click()
{
    Context& c = ctx();
    try {
        resetReport();
        const int kind = c.gDocId;
        // Another kind ends here without a message, so the code below can treat every kind but 99
        // as a stock voucher.
        if (kind != 99 && kind != 100 && kind != 101)
            return;
        qint64 sf1Id = 0;
        // Opening stock is printed as a whole, by its kind. The other two print one voucher, by
        // its SF1Id.
        if (kind == 99) {
            Cr.setTemplate(c.gAppPath, QStringLiteral("RptPhrmOpStk.rpt"));
            Cr.filter().equals(QStringLiteral("OpStk.DocId"), 99);
        } else {
            // The voucher is the one the stock window shows or saved last.
            QWidget* w = app::WindowRegistry::instance().shared(
                kind == 101 ? QStringLiteral("FrmExcsStkPhrm") : QStringLiteral("FrmShortStkPhrm"));
            // property() finds a Qt property, not a plain C++ member, so the stock window has to
            // expose lngTemp as one. The id is 0 when there is no window or no such property, and
            // that 0 goes into both the filter and the stored check.
            sf1Id = w ? w->property("lngTemp").toLongLong() : 0;
            Cr.setTemplate(c.gAppPath, QStringLiteral("RptPhrmShortStk.rpt"));
            Cr.filter().equals(QStringLiteral("SF1.SF1Id"), sf1Id);
        }
        if (!setReportDestination())
            return;
        // The two null texts and the false keep state, phone and registration numbers from being
        // sent to the stock templates.
        setCompany(Cr, c.gCompAdd1, c.gCompAdd2, c.gCompCity, c.gCompPin, QString(), QString(), false);
        if (kind != 99)
            Cr.setParameter(QStringLiteral("RptHdng"), stockCaption(kind));
        setFiles(Cr);
        // Opening stock has no single voucher to look for, so the check is skipped for kind 99.
        if (kind != 99 && !documentStillStored(StoredDoc::StockVoucher, sf1Id))
            return;
        Cr.run();
    } catch (...) {
        showPrintingError();
    }
}

// ---------------------------------------------------------------- RptPur150

RptPur150::RptPur150(QWidget* parent)
    : PrintDialog([] {
          PrintDialogProfile p = makeProfile("RptPur150", QStringLiteral("Report View"), {}, OutputRule::FileOnly);
          p.widthTwips = 4440;
          p.heightTwips = 3165;
          // An empty text for other kinds leaves the caption "Report View" in place.
          p.kindCaption = [](int kind) { return kind == 150 ? QStringLiteral("Purchase Report") : QString(); };
          return p;
      }(),
                  parent)
{
}

void RptPur150::cmdOk_Click()
{
    Context& c = ctx();
    try {
        resetReport();
        // The stored template name, the document filter, the heading and the stored check all
        // belong to kind 150.
        if (c.gDocId == 150) {
            // The template row is OldId 1 in every year of the company.
            const QString name = GetWinFrmt();
            if (name.isEmpty()) {
                ui::MsgBox(QStringLiteral("Print format for this not set.\n\nGo to menu 'Utilities\\Document print "
                                          "format setting' and set the print format for this document."),
                           ui::vbOKOnly, QStringLiteral("Informative message"));
                return;
            }
            Cr.setTemplate(c.gAppPath, name);
            Cr.filter().equals(QStringLiteral("SP.SPId"), qint64(c.gSpId));
        }
        if (!setReportDestination())
            return;
        setCompany(Cr, c.gCompAdd1, c.gCompAdd2, c.gCompCity, c.gCompPin, QStringLiteral("CompState"),
                   c.gCompPhone + QStringLiteral(" / ") + c.gCompLine2);
        if (c.gDocId == 150)
            Cr.setParameter(QStringLiteral("RptHdng"), QStringLiteral("Purchase Voucher"));
        setFiles(Cr);
        if (c.gDocId == 150 && !documentStillStored(StoredDoc::ItemDocument, c.gSpId))
            return;
        Cr.run();
    } catch (...) {
        showPrintingError();
    }
}

} // namespace vv::printing::dialogs
