/*
 * Gathers a period, a class of bills and a tax choice, and shows the VAT computation in a screen
 * window or writes it to an Excel workbook. Ok leads to run, which first records the class and the
 * tax code in intOptType and strTaxType, because the exports read them from there. Both exports go
 * through runWorkbook, which prepares the files, calls the given fill function, asks for a name
 * and saves. ExlPrint and ExportCustomTax thus differ in the data they query and the sheet they
 * write, while errors are handled in one place.
 */
#include "reports/tax/rptTaxReportNew.h"

#include "app/appwindows.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/db/value.h"
#include "platform/files/files.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "platform/workbook/cellwriter.h"
#include "reports/tax/frmColOptions.h"
#include "reports/tax/taxscreens.h"
#include "reports/tax/vatworkbook.h"
#include "services/reports/tax/taxcolumns.h"
#include "platform/ui/progressstep.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

const QString kFrom = QStringLiteral("DTPFrDt");
const QString kTo = QStringLiteral("DTPToDt");

CriteriaLayout taxLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptTaxReportNew");
    l.caption = QStringLiteral("VAT Computation Report");
    l.leftTwips = 2000;
    l.topTwips = 1500;
    l.widthTwips = 5910;
    l.heightTwips = 4890;
    l.dates = {{kFrom, QStringLiteral("From Date"), QStringLiteral("dd-MMM-yyyy"), DateDefault::YearStart, false},
               {kTo, QStringLiteral("To Date"), QStringLiteral("dd-MMM-yyyy"), DateDefault::GoToToday, false}};
    l.destination = DestinationVariant::Registers;
    return l;
}

// The tax types in list order and the code Ok keeps for each; empty: the previous code stays.
const std::pair<const char*, const char*> kTaxTypes[] = {
    {"All Tax", "All Tax"}, {"VAT", "1"}, {"CST", "2"}, {"LST", ""},
    {"RST", ""},           {"URD", ""},  {"S.T.", ""}, {"Excise", "Excise"},
};

// Backspace and Enter are let through beside the characters of a rate, because the key handler of
// txtTaxPer cancels whatever is refused here and the field could otherwise not be corrected.
bool rateKey(int key)
{
    return (key >= '0' && key <= '9') || key == '.' || key == '/' || key == '*' || key == '+' || key == '-'
           || key == ui::KeyAsciiBack || key == ui::KeyAsciiEnter;
}

} // namespace

rptTaxReportNew::rptTaxReportNew(QWidget* parent) : ReportCriteriaWindow(taxLayout(), parent)
{
    // Pg is the base window's own bar under a second name, not another widget.
    Pg = pg;
    Pg->setObjectName(QStringLiteral("Pg"));
    Pg->setVisible(false);

    frame1 = new QGroupBox(QStringLiteral("Destination"), this);
    frame1->setObjectName(QStringLiteral("frame1"));
    auto* classes = new QGridLayout(frame1);
    const char* names[] = {"otpSales", "optPurchase", "optSalesR", "optPurchaseR", "optCashMemo", "optPurMnuf", "optSalMnuf"};
    const char* captions[] = {"Sales All", "Purchase All", "Sales Re&turn", "Purchase Return", "Cash Memo",
                              "Purchase Manufacturing", "Sales Manufacturing"};
    // The position is the meaning: selectedClass returns it plus one, and the "Customize" button
    // takes position 1 as purchases. Names and captions must therefore keep the same order. Two go
    // to a row, so i = 5 lands in row 2, column 1.
    for (int i = 0; i < 7; ++i) {
        auto* o = new QRadioButton(QString::fromLatin1(captions[i]), frame1);
        o->setObjectName(QString::fromLatin1(names[i]));
        classOption[static_cast<size_t>(i)] = o;
        classes->addWidget(o, i / 2, i % 2);
    }
    classOption[0]->setChecked(true);

    fraTaxOption = new QGroupBox(QStringLiteral("Tax Option"), this);
    fraTaxOption->setObjectName(QStringLiteral("Frame2"));
    auto* tax = new QGridLayout(fraTaxOption);
    optStd = new QRadioButton(QStringLiteral("Standadrd"), fraTaxOption);
    optStd->setObjectName(QStringLiteral("optStd"));
    optCustom = new QRadioButton(QStringLiteral("Custom"), fraTaxOption);
    optCustom->setObjectName(QStringLiteral("optCustom"));
    optStd->setChecked(true);
    lblTaxType = new QLabel(QStringLiteral("Tax Type"), fraTaxOption);
    lblTaxType->setObjectName(QStringLiteral("lblTaxType"));
    cmbTaxType = new QComboBox(fraTaxOption);
    cmbTaxType->setObjectName(QStringLiteral("cmbTaxType"));
    for (const auto& [text, code] : kTaxTypes)
        cmbTaxType->addItem(QString::fromLatin1(text));
    cmbTaxType->setCurrentIndex(0);
    lblTaxType->setBuddy(cmbTaxType);
    lblTaxPer = new QLabel(QStringLiteral("Tax %"), fraTaxOption);
    lblTaxPer->setObjectName(QStringLiteral("lblTaxPer"));
    txtTaxPer = new QLineEdit(fraTaxOption);
    txtTaxPer->setObjectName(QStringLiteral("txtTaxPer"));
    lblTaxPer->setBuddy(txtTaxPer);
    tax->addWidget(optStd, 0, 0, 1, 2);
    tax->addWidget(optCustom, 0, 2, 1, 2);
    tax->addWidget(lblTaxType, 1, 0);
    tax->addWidget(cmbTaxType, 1, 1);
    tax->addWidget(lblTaxPer, 1, 2);
    tax->addWidget(txtTaxPer, 1, 3);
    const auto customOn = [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(lblTaxType), static_cast<QWidget*>(cmbTaxType),
                           static_cast<QWidget*>(lblTaxPer), static_cast<QWidget*>(txtTaxPer)})
            w->setEnabled(on);
    };
    // Called by hand, because optCustom starts unchecked and sends no toggled signal for that.
    customOn(false);
    connect(optCustom, &QRadioButton::toggled, this, customOn);
    // Setting the key to 0 discards it.
    ui::onKeyPress(txtTaxPer, [](int& k) {
        if (!rateKey(k))
            k = 0;
    });
    // What the keys let in is read whole at Ok: "4+5" is no rate of 4.
    ui::setNumberRule(txtTaxPer, ui::NumberRule{QStringLiteral("Tax %")});

    // The destinations: "&Screen" and "E&xcel" only.
    OptXls = optPrinter;
    OptXls->setText(QStringLiteral("E&xcel"));
    OptXls->setObjectName(QStringLiteral("OptXls"));
    optFile->setVisible(false);
    txtFileName->setVisible(false);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);

    cmdColOpt = new QPushButton(QStringLiteral("Cus&tomize"), this);
    cmdColOpt->setObjectName(QStringLiteral("cmdColOpt"));
    cmdColOpt->setAutoDefault(false);
    Label1 = new QLabel(QStringLiteral("Customize Coloumns in\nReport"), this);
    Label1->setObjectName(QStringLiteral("Label1_1"));
    // Each click makes a new dialog, so the stored switches are read again. strReport must be set
    // before exec, since the dialog looks at it while loading. The dialog deletes itself on
    // closing.
    connect(cmdColOpt, &QPushButton::clicked, this, [this] {
        auto* d = new frmColOptions(this);
        d->strReport = classOption[1]->isChecked() ? QStringLiteral("Purchase") : QString();
        d->exec();
    });

    QGridLayout* g = criteria();
    g->addWidget(frame1, g->rowCount(), 0, 1, 2);
    g->addWidget(fraTaxOption, g->rowCount(), 0, 1, 2);
    // The column options stand beside the destinations.
    auto* custom = new QWidget(this);
    auto* ch = new QHBoxLayout(custom);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->addWidget(Label1);
    ch->addWidget(cmdColOpt);
    auto* root = qobject_cast<QVBoxLayout*>(QDialog::layout());
    // The row is found by the Frame2 it holds and not by a fixed index, so it is still found if
    // the base window orders its rows differently.
    for (int i = 0; i < root->count(); ++i)
        if (auto* outputs = qobject_cast<QHBoxLayout*>(root->itemAt(i)->layout()); outputs && outputs->indexOf(Frame2) >= 0) {
            outputs->addWidget(custom);
            break;
        }

    std::vector<QWidget*> tabs(classOption.begin(), classOption.end());
    tabs.insert(tabs.end(), {optStd, optCustom, cmbTaxType, txtTaxPer});
    tabs.push_back(cmdColOpt);
    orderCriteriaTabs(tabs);

    // Kept as a replaceable function; an empty result, as after Cancel, makes runWorkbook use the
    // default file.
    SaveDialog = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save File"), ctx().gAppPath,
                                            QStringLiteral("Excel File (*.xls)"));
    };
    compactFrames();
    fitToControls();
}

// Returns the typed rate, or -1 when the text does not start like a number. One sign and one point
// may precede the first digit: "+.5" is accepted, while "", "/4" and "+-4" give -1. A typed 0 is a
// rate of its own and differs from no rate.
double rptTaxReportNew::taxRate() const
{
    const QString t = txtTaxPer->text().trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    if (i < t.size() && t[i] == u'.')
        ++i;
    if (i >= t.size() || !t[i].isDigit())
        return -1;
    return db::leadingNumber(t);
}

// Classes count from 1, so "Purchase All" at index 1 gives 2. With nothing checked the answer is
// 1, "Sales All".
int rptTaxReportNew::selectedClass() const
{
    for (size_t i = 0; i < classOption.size(); ++i)
        if (classOption[i]->isChecked())
            return static_cast<int>(i) + 1;
    return 1;
}

// m_screens holds guarded pointers that turn null when a screen is destroyed, so closed screens
// are passed over here and the caller gets live ones.
std::vector<TaxScreenBase*> rptTaxReportNew::screens() const
{
    std::vector<TaxScreenBase*> out;
    for (const QPointer<TaxScreenBase>& s : m_screens)
        if (s)
            out.push_back(s.data());
    return out;
}

// Checks the rate, records the choices, then takes one of four ways: standard or custom, each on
// screen or as a workbook.
void rptTaxReportNew::run()
{
    // The rate is checked for "Custom" alone, since the field is disabled for the standard report.
    if (optCustom->isChecked() && !ui::checkNumber(txtTaxPer))
        return;
    intOptType = selectedClass();
    // An index of -1, the combo box's value for no selection, is raised to 0 and so reads as "All
    // Tax".
    const QString code = QString::fromLatin1(kTaxTypes[std::max(0, cmbTaxType->currentIndex())].second);
    if (!code.isEmpty())
        strTaxType = code;
    if (optScreen->isChecked()) {
        TaxScreenCriteria c;
        c.FrDate = date(kFrom)->value();
        c.ToDate = date(kTo)->value();
        c.intOptType = intOptType;
        TaxScreenBase* screen = nullptr;
        if (optStd->isChecked()) {
            screen = new RptLvTax(c, Pg);
        } else {
            c.intDecideSrc = 1;
            // Excise is singled out by the visible text; every other tax type takes 1.
            c.intDecideCol = cmbTaxType->currentText() == kExcise ? 0 : 1;
            c.strTaxType = strTaxType;
            c.dblTaxPer = taxRate();
            c.taxTypeText = cmbTaxType->currentText();
            c.taxPerText = txtTaxPer->text();
            screen = new RptNewTax(c, Pg);
        }
        // Remembered through a guarded pointer, so the window can be closed without this list
        // being told.
        m_screens.emplace_back(screen);
        app::showInMainWindow(screen);
        return;
    }
    if (optStd->isChecked())
        ExlPrint();
    else
        ExportCustomTax();
}

// Fills the bar in one go after the data has been read: 250 lines give a maximum and a value of
// 250. With no lines the maximum is 1 and the value 0, which draws an empty bar; a range of 0 to 0
// would show Qt's moving busy bar.
void rptTaxReportNew::showProgress(qint64 lines)
{
    Pg->setMinimum(0);
    Pg->setMaximum(lines > 0 ? static_cast<int>(std::min<qint64>(lines, INT_MAX)) : 1);
    Pg->setValue(lines > 0 ? Pg->maximum() : 0);
}

// Carries out an export in fixed order: old files away, scratch file created, cells filled, name
// asked, workbook saved. A failure at any of these steps is shown and ends the export. The name is
// asked after the fill, so nobody chooses a file for an export that has already failed.
void rptTaxReportNew::runWorkbook(const WorkbookStep& step, const std::function<qint64(workbook::CellWriter&)>& fill)
{
    const auto fail = [&] {
        tellClassQueryFailure();
        const ErrInfo e = currentErrInfo();
        // An error number of 0 is left out along with its separator. With number 70 the export of
        // ExlPrint would start its message "(ExlPrint) 70 - ".
        ui::MsgBox(step.label + (e.number != 0 ? QString::number(e.number) + step.separator : QString()) + e.description,
                   ui::vbInformation, step.title);
    };
    const QDir folder(ctx().gAppPath);
    workbook::CellWriter cells;
    qint64 leftOut = 0;
    try {
        // A leftover that cannot be removed, for instance because another program has it open,
        // stops the export before any query runs.
        for (const QString& name : {kTaxDefaultFile, kTaxScratchFile})
            if (QFile::exists(folder.filePath(name)) && !QFile::remove(folder.filePath(name)))
                throw workbook::WorkbookError(QStringLiteral("Permission denied: ") + name);
        if (!files::createPrivate(folder.filePath(kTaxScratchFile)))
            throw workbook::WorkbookError(QStringLiteral("Permission denied: ") + kTaxScratchFile);
        // Lives until the end of this try block, so its scope has ended before the save dialog
        // opens.
        const ui::ProgressStep shown(Pg);
        leftOut = fill(cells);
    } catch (...) {
        fail();
        return;
    }
    QString name = SaveDialog ? SaveDialog() : QString();
    if (name.isEmpty())
        name = folder.filePath(kTaxDefaultFile);
    // A second try block, because the name is asked between the two and a failed save needs the
    // same report.
    try {
        cells.save(name);
    } catch (...) {
        fail();
        return;
    }
    // Told after saving, so the workbook exists by then and holds the bills that fitted.
    if (leftOut > 0)
        ui::MsgBox(QStringLiteral("The sheet is full: %1 bills after its last row were left out.").arg(leftOut),
                   ui::vbInformation, step.title);
}

// Exports the standard sheet with the columns chosen in the options dialog. The tax type and rate
// shown in the window go into the sheet's criteria, but the query itself asks for all taxes, with
// -1 for no particular rate.
void rptTaxReportNew::ExlPrint()
{
    runWorkbook({QStringLiteral("(ExlPrint) "), QStringLiteral(" - "), QStringLiteral("Information")},
                [this](workbook::CellWriter& w) {
                    Context& x = ctx();
                    VatSheetCriteria c{date(kFrom)->value(), date(kTo)->value(), intOptType, cmbTaxType->currentText(),
                                       txtTaxPer->text()};
                    const std::optional<TaxColumns> columns = taxColumns(*x.gCnYear);
                    VatBreakup r;
                    // Without stored columns the query is skipped and the sheet is written from an
                    // empty breakup.
                    if (columns) {
                        r = standardBreakup(*x.gCnYear, x.gMstDbPath,
                                            {intOptType, c.from, c.to, x.gNewId, x.gYearId, kAllTax, -1});
                        showProgress(r.lines);
                    }
                    return writeStandardSheet(w, columns, r, c).leftOut;
                });
}

// Exports the custom sheet. It reads no column switches; the tax code kept by run, the typed rate
// and the excise flag decide what is queried, and the same flag goes to the sheet writer so that
// query and layout agree.
void rptTaxReportNew::ExportCustomTax()
{
    runWorkbook({QStringLiteral("(Populating) "), QStringLiteral(" "), QStringLiteral("Information Message")},
                [this](workbook::CellWriter& w) {
                    Context& x = ctx();
                    VatSheetCriteria c{date(kFrom)->value(), date(kTo)->value(), intOptType, cmbTaxType->currentText(),
                                       txtTaxPer->text()};
                    const bool excise = cmbTaxType->currentText() == kExcise;
                    const VatBreakup r = customBreakup(*x.gCnYear, x.gMstDbPath,
                                                       {intOptType, c.from, c.to, x.gNewId, x.gYearId, strTaxType, taxRate()},
                                                       excise);
                    showProgress(r.lines);
                    return writeCustomSheet(w, excise, r, c).leftOut;
                });
}

namespace {
// Registers the window's factory at program start, under the name taxLayout gives the window.
const app::RegisterWindow reg(QStringLiteral("rptTaxReportNew"), [](QWidget* p) { return new rptTaxReportNew(p); });
} // namespace

} // namespace vv::reports
