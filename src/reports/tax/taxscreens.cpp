/*
 * Builds the two VAT lists shown on screen and sends them to the printer. Each constructor takes
 * the same path: the criteria become a VatQuery, compute() runs the break-up under the caller's
 * progress bar and keeps it in m_breakup, a content function turns it into columns and lines, and
 * fill() puts those in the list. Printing later works from the list or from m_breakup and queries
 * no bills again. A failed break-up ends in a message box, and the screen still opens. The error
 * helpers work on the exception being handled, so they belong inside a catch block.
 */
#include "reports/tax/taxscreens.h"

#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "common/lvwprint.h"
#include "platform/print/printers.h"
#include "platform/ui/messages.h"
#include "platform/ui/reportlist.h"
#include "reports/tax/vatpages.h"
#include "platform/ui/progressstep.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

using F = TaxField;

// The table below is indexed by the TaxField value itself, so a row must stand at its field's
// position. A row inserted out of turn shifts the captions, widths and sub-headings of the fields
// after it, and a row missing at the end leaves null text pointers.
struct StdField {
    const char* caption;
    int width;
    Qt::Alignment align;
    const char* sub;
};

// The standard screen's fields in TaxField order.
const StdField kStdFields[kTaxFieldCount] = {
    {"Date", 1500, Qt::AlignLeft, " "},           {"Doc No", 800, Qt::AlignLeft, " "},
    {"Bill No", 800, Qt::AlignLeft, " "},         {"Bill Date", 1500, Qt::AlignLeft, " "},
    {"Party", 3000, Qt::AlignLeft, " "},          {"LST No", 3000, Qt::AlignLeft, " "},
    {"CST No", 3000, Qt::AlignLeft, " "},         {"Excise Duty", 2000, Qt::AlignRight, "Basic"},
    {"Excise Duty", 2000, Qt::AlignRight, "Percentage"}, {"Excise Duty", 2000, Qt::AlignRight, "Value"},
    {"Service Tax", 2000, Qt::AlignRight, "Basic"}, {"Service Tax", 2000, Qt::AlignHCenter, "Percentage"},
    {"Service Tax", 2000, Qt::AlignRight, "Value"}, {"Ecess", 2000, Qt::AlignRight, "Value"},
    {"HSE Cess", 2000, Qt::AlignRight, "Value"},  {"VAT 0%", 2000, Qt::AlignRight, "Basic"},
    {"VAT 4%", 2000, Qt::AlignRight, "Basic"},    {"VAT 4%", 2000, Qt::AlignRight, "Value"},
    {"VAT 5%", 2000, Qt::AlignRight, "Basic"},    {"VAT 5%", 2000, Qt::AlignRight, "Value"},
    {"VAT 12.5%", 2000, Qt::AlignRight, "Basic"}, {"VAT 12.5%", 2000, Qt::AlignRight, "Value"},
    {"VAT Oth", 2000, Qt::AlignRight, "Basic"},   {"VAT Oth", 2000, Qt::AlignRight, "Value"},
    {"CST", 2000, Qt::AlignRight, "Basic"},       {"CST", 2000, Qt::AlignRight, "Value"},
    {"Add", 2000, Qt::AlignRight, "Value"},       {"Less", 2000, Qt::AlignRight, "Value"},
    {"Round", 2000, Qt::AlignRight, "Value"},     {"Net Amount", 2000, Qt::AlignRight, "Value"},
};

QString billText(const BillRow& b, F f)
{
    switch (f) {
    case F::DocDate: return taxDate(b.docDate);
    // The names cross here: the field BillNo carries docNo, captioned "Doc No", while BillNoNew
    // carries billNo, captioned "Bill No".
    case F::BillNo: return b.docNo;
    case F::BillNoNew: return b.billNo;
    case F::BillDate: return taxDate(b.billDate);
    case F::Party: return b.partyName;
    case F::LSTNo: return b.lstNo;
    case F::CSTNo: return b.cstNo;
    // The remaining fields, percentages included, are read from the bill's sums and formatted like
    // amounts.
    default: return FmtNum(amountOf(b.sums, f), 0);
    }
}

QString screenHeading(const QString& classWord, const QDate& from, const QDate& to, bool custom)
{
    // The two wordings differ in the ":-" marks and in spacing; RptNewTax appends the tax type and
    // rate to the custom one.
    return custom ? QStringLiteral("Tax Summery Report of ") + classWord + QStringLiteral(" From ") + taxDate(from)
                        + QStringLiteral(" TO ") + taxDate(to)
                  : QStringLiteral("Tax Summery Report of ") + classWord + QStringLiteral(" From :- ") + taxDate(from)
                        + QStringLiteral("  TO :- ") + taxDate(to);
}

ScreenLayout taxLayout(const QString& name, int width, int height)
{
    ScreenLayout l;
    l.name = name;
    l.caption = QStringLiteral("Tax Report");
    l.leftTwips = 0;
    l.topTwips = 0;
    l.widthTwips = width;
    l.heightTwips = height;
    // The one heading label declared here is what both constructors reach as heading(0).
    l.headings = {QStringLiteral("lblHd")};
    l.listName = QStringLiteral("lvwsales");
    l.printing = false;
    return l;
}

void showError(const QString& label)
{
    // A failed class query therefore gives two boxes, "(GetQry) " first and the labelled one after
    // it. The inner handler has ended by then, so the caller's exception is the current one again
    // for currentErrInfo().
    tellClassQueryFailure();
    const ErrInfo e = currentErrInfo();
    ui::MsgBox(label + QString::number(e.number) + QStringLiteral(" ") + e.description, ui::vbInformation,
               QStringLiteral("Information Message"));
}

} // namespace

void tellClassQueryFailure()
{
    try {
        // Rethrows the exception being handled to learn its type. With none being handled this
        // statement ends the program through std::terminate, and the try around it does not help.
        // Other types are dropped here and left for the caller to report.
        throw;
    } catch (const VatQueryError& e) {
        ui::MsgBox(QStringLiteral("(GetQry) ") + QString::number(e.number()) + QStringLiteral(" - ") + e.description(),
                   ui::vbInformation, QStringLiteral("Information"));
    } catch (...) {
    }
}

QString taxDate(const QDate& d)
{
    // The C locale keeps the month names English whatever the user's system language is.
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("dd-MMM-yyyy")) : QString();
}

// The list `shown` drives the captions, the sub-heading row, the bills and the total row alike,
// which keeps cells under their captions. "Sr.No." takes column 0, so shown[i] sits in column i +
// 1. With Date, Doc No and Net Amount shown, the total row is "Total", " ", " ", net, with columns
// 0 and 3 bold. Without bills the sub-heading and total rows still appear.
TaxScreenContent standardScreenContent(const TaxColumns& columns, int docClass, const VatBreakup& r)
{
    TaxScreenContent out;
    std::vector<F> shown;
    for (int i = 0; i < kTaxFieldCount; ++i)
        if (columns.shown(static_cast<F>(i), docClass))
            shown.push_back(static_cast<F>(i));
    out.columns.push_back({QStringLiteral("Sr.No."), 0, Qt::AlignLeft});
    for (F f : shown) {
        const StdField& s = kStdFields[static_cast<int>(f)];
        out.columns.push_back({QString::fromLatin1(s.caption), s.width, s.align});
    }
    // Two more than the bills, for the sub-heading row and the total row.
    out.lines.reserve(r.bills.size() + 2);
    ScreenLine sub;
    sub.cells << QStringLiteral(" ");
    for (size_t i = 0; i < shown.size(); ++i) {
        sub.cells << QString::fromLatin1(kStdFields[static_cast<int>(shown[i])].sub);
        if (isTaxAmount(shown[i]))
            sub.boldColumns.push_back(static_cast<int>(i) + 1);
    }
    out.lines.push_back(std::move(sub));
    int serial = 0;
    for (const BillRow& b : r.bills) {
        ScreenLine l;
        l.cells.reserve(static_cast<qsizetype>(shown.size()) + 1);
        l.cells << QString::number(++serial);
        for (F f : shown)
            l.cells << billText(b, f);
        out.lines.push_back(std::move(l));
    }
    ScreenLine total;
    total.cells << QStringLiteral("Total");
    total.boldColumns.push_back(0);
    for (size_t i = 0; i < shown.size(); ++i) {
        if (!isTaxAmount(shown[i])) {
            total.cells << QStringLiteral(" ");
            continue;
        }
        total.cells << FmtNum(amountOf(r.totals, shown[i]), 0);
        total.boldColumns.push_back(static_cast<int>(i) + 1);
    }
    out.lines.push_back(std::move(total));
    return out;
}

// Eight common columns come first, then five for the excise set or four for the tax set, giving 13
// or 12. Bill and total rows are filled by position, so a column added here needs a cell in both.
TaxScreenContent customScreenContent(bool exciseSet, int docClass, const VatBreakup& r)
{
    TaxScreenContent out;
    // Outside the purchase classes the two bill columns get width 0 instead of being left out.
    // Their cells are still filled, so the later columns keep the same index for every class.
    const int bill = isPurchaseClass(docClass) ? 1200 : 0, billDate = isPurchaseClass(docClass) ? 1500 : 0;
    out.columns = {{QStringLiteral("Sr.No."), 500, Qt::AlignLeft},  {QStringLiteral("Date"), 1300, Qt::AlignLeft},
                   {QStringLiteral("Doc No"), 1200, Qt::AlignLeft}, {QStringLiteral("Bill No"), bill, Qt::AlignLeft},
                   {QStringLiteral("Bill Date"), billDate, Qt::AlignLeft}, {QStringLiteral("Party"), 3000, Qt::AlignLeft},
                   {QStringLiteral("LST No"), 2000, Qt::AlignLeft}, {QStringLiteral("CST No"), 2000, Qt::AlignLeft}};
    if (exciseSet) {
        for (const char* c : {"Excise Basic", "Excise Value", "Ecess", "HECess", "Bill Amount"})
            out.columns.push_back({QString::fromLatin1(c), 2000, Qt::AlignRight});
    } else {
        out.columns.push_back({QStringLiteral("Tax Type"), 1000, Qt::AlignLeft});
        out.columns.push_back({QStringLiteral("Tax %"), 1000, Qt::AlignRight});
        out.columns.push_back({QStringLiteral("Tax Value"), 2000, Qt::AlignRight});
        out.columns.push_back({QStringLiteral("Bill Amount"), 2000, Qt::AlignRight});
    }
    const QString zero = FmtNum(0, 0);
    int serial = 0;
    out.lines.reserve(r.bills.size() + 1);
    for (const BillRow& b : r.bills) {
        ScreenLine l;
        l.cells << QString::number(++serial) << taxDate(b.docDate) << b.docNo << b.billNo << taxDate(b.billDate)
                << b.partyName << b.lstNo << b.cstNo;
        const QString net = FmtNum(amountOf(b.sums, F::NetAmt), 0);
        if (exciseSet)
            l.cells << zero << zero << zero << zero << net;
        else
            l.cells << taxKindText(b.taxKind) << b.taxRate << FmtNum(b.taxVal, 0) << net;
        out.lines.push_back(std::move(l));
    }
    ScreenLine total;
    total.cells << QString() << QStringLiteral("Total");
    total.boldColumns.push_back(1);
    const QString net = FmtNum(amountOf(r.totals, F::NetAmt), 0);
    if (exciseSet) {
        for (int i = 0; i < 6; ++i)
            total.cells << QString();
        total.cells << zero << zero << zero << zero << net;
    } else {
        // Two cells plus eight blanks put the tax value in column 10 and the net in column 11,
        // passing over Tax Type and Tax %. The excise set pads with six, so its figures start at
        // column 8.
        for (int i = 0; i < 8; ++i)
            total.cells << QString();
        total.cells << FmtNum(r.totalTaxVal, 0) << net;
    }
    // Column 8 is the first one that differs between the sets. Skipping empty cells leaves columns
    // 1, 10 and 11 bold in the tax set, and 1 and 8 to 12 in the excise set.
    for (int c = 8; c < total.cells.size(); ++c)
        if (!total.cells[c].isEmpty())
            total.boldColumns.push_back(c);
    out.lines.push_back(std::move(total));
    return out;
}

TaxScreenBase::TaxScreenBase(const QString& name, int widthTwips, int heightTwips, TaxScreenCriteria c,
                             QProgressBar* pg, QWidget* parent)
    : ReportScreen(taxLayout(name, widthTwips, heightTwips), parent), m_criteria(std::move(c)), m_pg(pg)
{
    // Closing deletes the window, so whoever keeps a pointer to it needs one that notices, as the
    // criteria window's QPointer list does.
    setAttribute(Qt::WA_DeleteOnClose);
    // The frame's close button is reused under a new caption and name, so cmdOk and cmdClose are
    // the same object.
    cmdOk = cmdClose;
    cmdOk->setText(QStringLiteral("&Ok"));
    cmdOk->setObjectName(QStringLiteral("cmdOk"));

    frPrMode = new QGroupBox(QStringLiteral("Print Mode"), this);
    frPrMode->setObjectName(QStringLiteral("frPrMode"));
    optText = new QRadioButton(QStringLiteral("Text Mode (A4)"), frPrMode);
    optText->setObjectName(QStringLiteral("optText"));
    optWinMode = new QRadioButton(QStringLiteral("Window Mode"), frPrMode);
    optWinMode->setObjectName(QStringLiteral("optWinMode"));
    auto* pm = new QHBoxLayout(frPrMode);
    pm->addWidget(optText);
    pm->addWidget(optWinMode);
    optText->setChecked(true);

    // Radio buttons exclude each other within one parent, so the paper choice needs its own box to
    // stay independent of the print mode.
    frPaperMode = new QGroupBox(QStringLiteral("Paper Mode"), this);
    frPaperMode->setObjectName(QStringLiteral("frPaperMode"));
    optPortate = new QRadioButton(QStringLiteral("Por&trait"), frPaperMode);
    optPortate->setObjectName(QStringLiteral("optPortate"));
    optLandscape = new QRadioButton(QStringLiteral("&Landscape"), frPaperMode);
    optLandscape->setObjectName(QStringLiteral("optLandscape"));
    auto* pp = new QHBoxLayout(frPaperMode);
    pp->addWidget(optPortate);
    pp->addWidget(optLandscape);
    optLandscape->setChecked(true);
    // Set by hand to match the initial text mode: the toggled signal connected next reports
    // changes only.
    frPaperMode->setEnabled(false);
    connect(optWinMode, &QRadioButton::toggled, frPaperMode, &QWidget::setEnabled);

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    connect(cmdPrint, &QPushButton::clicked, this, &TaxScreenBase::print);

    auto* row = new QHBoxLayout;
    row->addWidget(frPrMode);
    row->addWidget(frPaperMode);
    row->addStretch();
    // Relies on the frame having a vertical layout whose last item is the button row; with any
    // other layout the cast gives null and the next line fails.
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    // Inserting before the last item keeps the button row last, which the next lookup counts on.
    root->insertLayout(root->count() - 1, row);
    // The print button stands before "&Ok".
    auto* bottom = qobject_cast<QHBoxLayout*>(root->itemAt(root->count() - 1)->layout());
    bottom->insertWidget(0, cmdPrint);

    // Lets Qt measure one row and use its height for the whole list, so rows of differing height
    // would not be laid out properly.
    list->setUniformRowHeights(true);
}

// Runs the break-up synchronously, so the callers' lambdas may capture locals by reference. On
// failure m_breakup keeps its former value, which is the empty one while a constructor is running.
bool TaxScreenBase::compute(const std::function<VatBreakup()>& run)
{
    const ui::ProgressStep shown(m_pg);
    if (m_pg)
        m_pg->setMinimum(0);
    try {
        m_breakup = run();
    } catch (...) {
        showError(QStringLiteral("(Populating) "));
        return false;
    }
    if (m_pg) {
        // The bar jumps to full only after the run: 250 lines give 250 of 250, no lines give 0 of
        // 1. The maximum is never 0, because Qt shows a bar with a 0 to 0 range as a busy
        // indicator. Counts beyond the int range are capped.
        m_pg->setMaximum(m_breakup.lines > 0 ? static_cast<int>(std::min<qint64>(m_breakup.lines, INT_MAX)) : 1);
        m_pg->setValue(m_pg->maximum() * (m_breakup.lines > 0 ? 1 : 0));
    }
    return true;
}

void TaxScreenBase::fill(const TaxScreenContent& content)
{
    // Repainting is held back until all rows are in. The columns go in before the lines that fill
    // them.
    list->setUpdatesEnabled(false);
    addScreenColumns(*list, content.columns);
    setLines(content.lines);
    list->setUpdatesEnabled(true);
}

void TaxScreenBase::print()
{
    try {
        if (optText->isChecked())
            Printing(*list, 0, 0);
        else if (optWinMode->isChecked()) {
            // The paper mode holds for every window-mode print of the screens.
            print::printers().setLandscape(optLandscape->isChecked());
            // The orientation must be set before this call, because the document is begun inside
            // it and the page drawing takes its width from the canvas.
            printWindowMode();
        }
    } catch (...) {
        showError(QStringLiteral("(Print Click) "));
    }
}

RptLvTax::RptLvTax(TaxScreenCriteria c, QProgressBar* pg, QWidget* parent)
    : TaxScreenBase(QStringLiteral("RptLvTax"), 15300, 8955, std::move(c), pg, parent)
{
    cmdPrnSet = new QPushButton(QStringLiteral("Printer &Setting"), this);
    cmdPrnSet->setObjectName(QStringLiteral("cmdPrnSet"));
    auto* root = qobject_cast<QVBoxLayout*>(layout());
    qobject_cast<QHBoxLayout*>(root->itemAt(root->count() - 1)->layout())->insertWidget(1, cmdPrnSet);
    // The parameter c has been moved into the base class, so from here on only m_criteria holds
    // the criteria.
    heading(0)->setText(screenHeading(vatClassName(m_criteria.intOptType), m_criteria.FrDate, m_criteria.ToDate, false));

    Context& x = ctx();
    try {
        m_columns = taxColumns(*x.gCnYear);
    } catch (...) {
        showError(QStringLiteral("(Designng) "));
        return;
    }
    // Without a switch row the screen stays open with an empty list, and m_columns stays empty,
    // which printWindowMode() tests.
    if (!m_columns) {
        ui::MsgBox(kNoColumnOptions, ui::vbInformation, QStringLiteral("Information Message"));
        return;
    }
    VatQuery q;
    q.docClass = m_criteria.intOptType;
    q.from = m_criteria.FrDate;
    q.to = m_criteria.ToDate;
    q.companyId = x.gNewId;
    q.yearId = x.gYearId;
    const bool ok = compute([&] { return standardBreakup(*x.gCnYear, x.gMstDbPath, q); });
    // After a failed run the list still gets its captions, sub-heading row and total row, just no
    // bills.
    fill(standardScreenContent(*m_columns, q.docClass, ok ? m_breakup : VatBreakup{}));
}

void RptLvTax::printWindowMode()
{
    if (!m_columns)
        return;
    // Prints the break-up kept from opening, so the pages match the list even if the data has
    // changed since.
    printVatPages(m_breakup, {m_criteria.FrDate, m_criteria.ToDate, m_criteria.intOptType, *m_columns});
}

RptNewTax::RptNewTax(TaxScreenCriteria c, QProgressBar* pg, QWidget* parent)
    : TaxScreenBase(QStringLiteral("RptNewTax"), 14130, 7620, std::move(c), pg, parent)
{
    heading(0)->setText(screenHeading(vatClassName(m_criteria.intOptType), m_criteria.FrDate, m_criteria.ToDate, true)
                        + QStringLiteral(" Tax Type = ") + m_criteria.taxTypeText.trimmed()
                        + QStringLiteral(" & Tax % = ") + m_criteria.taxPerText.trimmed());
    Context& x = ctx();
    VatQuery q;
    q.docClass = m_criteria.intOptType;
    q.from = m_criteria.FrDate;
    q.to = m_criteria.ToDate;
    q.companyId = x.gNewId;
    q.yearId = x.gYearId;
    q.taxType = m_criteria.strTaxType;
    q.rate = m_criteria.dblTaxPer;
    // Only 0 selects the excise set; the default of 1 gives the tax set. The same flag goes to the
    // query and to the layout, which must agree.
    const bool excise = m_criteria.intDecideCol == 0;
    const bool ok = compute([&] { return customBreakup(*x.gCnYear, x.gMstDbPath, q, excise); });
    fill(customScreenContent(excise, q.docClass, ok ? m_breakup : VatBreakup{}));
}

void RptNewTax::printWindowMode()
{
    // The second argument is what differs from the text-mode call in print(), which passes 0.
    Printing(*list, 1, 0);
}

} // namespace vv::reports
