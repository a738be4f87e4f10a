/*
 * Collects the criteria of the bank stock statement, builds a run from them and sends that run to
 * a report template. The constructor adds the rate controls to the shared product-tree window, and
 * validate must pass before run, which reads the controls without checking them again. run copies
 * them into a BankStockCriteria, lets FillBnkStkSt build the stored rows through buildRun, and
 * then hands templateRun to the chosen output. The rate box decides both how the rows are filled
 * and which template prints them, so the two must agree.
 */
#include "reports/stock/rptBnkStkSt.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/libnum.h"
#include "platform/db/value.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/numbers.h"
#include "services/reports/stockmovement.h"

#include <QCheckBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

// These names identify the pickers: the layout creates them under the names and date() finds them
// again by the same ones.
const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");
const QString kFile = QStringLiteral("StockMVRpt.txt");

CriteriaLayout bankLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("rptBnkStkSt");
    l.caption = QStringLiteral("Bank Stock Statement");
    l.leftTwips = 200;
    l.topTwips = 100;
    l.widthTwips = 11505;
    l.heightTwips = 6825;
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kEnd, QStringLiteral("End Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkMnt;
    l.runProperty = QStringLiteral("lngBnkStkId");
    // Picture1 says "Generating Report. Please Wait ..." beside the bar until the report has run.
    l.stepNames = false;
    l.progressStaysShown = true;
    return l;
}

ProductTreeSpec bankTree()
{
    ProductTreeSpec t;
    t.godownTitle = QStringLiteral("Message..");
    t.source = true;
    // The position of an option is its meaning: run casts the chosen index straight to
    // ClosingFilter, so reordering these captions changes what is filtered.
    t.stockOptions = {QStringLiteral("Show Products with &Zero Closing Stock"),
                      QStringLiteral("Show &Non - Zero Closing Stock Products"),
                      QStringLiteral("Show &All Selected Produtcs")};
    return t;  // no handler of this window traps its errors
}

// The C locale keeps the digits and the form the same whatever the user's regional settings.
QString dmy(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MM/yyyy")); }

} // namespace

// Judges a key by what the box would hold after it, so that a sign can stand only in front and a
// point only once.
bool rateBoxTakes(const QString& text, int cursor, int k)
{
    // Backspace (8) and Enter (13) pass whatever the text is.
    if (k == 8 || k == 13)
        return true;
    // A digit may not go in front of a sign: with "-5" and the cursor at 0, a 3 would give "3-5".
    // The isEmpty test also protects text[0].
    if (k >= '0' && k <= '9')
        return !(cursor == 0 && !text.isEmpty() && (text[0] == u'-' || text[0] == u'+'));
    // A sign is taken only at the very start and only when none is there yet, so "5" can become
    // "-5" but "-5" cannot become "+-5".
    if (k == '-' || k == '+')
        return cursor == 0 && !text.startsWith(u'-') && !text.startsWith(u'+');
    // One point at most, and not before a sign: "1.5" refuses a second, and "-5" refuses one at
    // cursor 0.
    if (k == '.')
        return !text.contains(u'.') && !(cursor == 0 && (text.startsWith(u'-') || text.startsWith(u'+')));
    return false;
}

rptBnkStkSt::rptBnkStkSt(QWidget* parent) : StockTreeWindow(bankLayout(), bankTree(), parent)
{
    pg->setObjectName(QStringLiteral("PrgBar"));
    picMsg->setObjectName(QStringLiteral("Picture1"));
    cmdClose->setText(QStringLiteral("C&lose"));
    // "&File" always writes StockMVRpt.txt: there is no name to type.
    txtFileName->setVisible(false);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);

    chRate = new QCheckBox(QStringLiteral("Print with &Rate"), this);
    chRate->setObjectName(QStringLiteral("chRate"));
    FrVal = new QGroupBox(QStringLiteral("Calculate Value By"), this);
    FrVal->setObjectName(QStringLiteral("FrVal"));
    auto* v = new QVBoxLayout(FrVal);
    const char* captions[] = {"Last Purchase Rate", "Last Sales Rate", "As Per Master Purchase Rate",
                              "As Per Master Sales Rate", "Last Revised Purchase Rate"};
    // The index of a button is the rate method that run passes on, so the captions must keep this
    // order and match the size of OptVal.
    for (size_t i = 0; i < OptVal.size(); ++i) {
        OptVal[i] = new QRadioButton(QString::fromLatin1(captions[i]), FrVal);
        OptVal[i]->setObjectName(QStringLiteral("OptVal_%1").arg(i));
        v->addWidget(OptVal[i]);
    }
    // One method is chosen from the start, so run finds a checked button even if the user never
    // touches the frame.
    OptVal[0]->setChecked(true);
    txtRate = new QLineEdit(this);
    txtRate->setObjectName(QStringLiteral("txtRate"));
    auto* rateRow = new QWidget(this);
    auto* h = new QHBoxLayout(rateRow);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(chRate);
    auto* percent = new QLabel(QStringLiteral("Rate + %"), rateRow);
    percent->setBuddy(txtRate);
    h->addWidget(percent);
    h->addWidget(txtRate);
    // Read under the common rule (a percent may be negative); typed under its own keys.
    ui::setNumberBox(txtRate, ui::NumberRule{QStringLiteral("Rate + %"), 12, true, true});
    ui::onKeyPress(txtRate, [this](int& k) {
        QString text = txtRate->text();
        int cursor = txtRate->cursorPosition();
        // Typing replaces the selection, so the key is judged without it. With "-10" fully
        // selected, a 5 is tested against an empty text and passes; against "-10" at cursor 0 it
        // would be refused.
        if (txtRate->hasSelectedText()) {
            cursor = txtRate->selectionStart();
            text.remove(cursor, txtRate->selectedText().size());
        }
        if (!rateBoxTakes(text, cursor, k))
            k = 0;
    });
    ui::onFocus(txtRate, [this] { SelAllTxt(txtRate); });
    const auto rateChosen = [this](bool on) {
        FrVal->setEnabled(on);
        txtRate->setEnabled(on);
    };
    connect(chRate, &QCheckBox::toggled, this, rateChosen);
    // toggled fires only on a change and the box starts unchecked, so the disabled state has to be
    // set once by hand.
    rateChosen(false);
    // The rate options leave no height for the outputs under the criteria.
    placeOutputsBeside();
    placeTree({rateRow, FrVal}, {chRate, txtRate, OptVal[0], OptVal[1], OptVal[2], OptVal[3], OptVal[4]});
}

QString rptBnkStkSt::dateValues() const
{
    return QStringLiteral("From date : ") + dmy(date(kStart)->value()) + QStringLiteral("    To Date : ")
           + dmy(date(kEnd)->value());
}

TemplateRun rptBnkStkSt::templateRun() const
{
    TemplateRun t;
    // The template with values is used only when the run was also built with the rate; run reads
    // the same box for withRate.
    t.templateName = chRate->isChecked() ? QStringLiteral("rptBnkStVal.rpt") : QStringLiteral("rptBnkStkSt.rpt");
    t.company = CompanySet::Registers;
    t.parameters = {{QStringLiteral("CompAdd2"), ctx().gCompAdd2},
                    {QStringLiteral("DateValues"), dateValues()},
                    {QStringLiteral("PrdSource"), sourceLine(QStringLiteral("Source of the Product/Supplier : "))}};
    selectRun(t, QStringLiteral("StkMnt"), QStringLiteral("StkId"));
    t.dataFiles = {QStringLiteral("masters"), QStringLiteral("work")};
    return t;
}

bool rptBnkStkSt::validate()
{
    const Context& c = ctx();
    // The godown is checked first; if it is refused, the rate box is not looked at.
    if (!tree->checkGodown() || !ui::checkNumber(txtRate))
        return false;
    ui::DatePicker* start = date(kStart);
    ui::DatePicker* end = date(kEnd);
    const QDate s = start->value(), e = end->value();
    // The checks run in this order and the first failure ends them with one message. In a year
    // from 01/04/2024 to 31/03/2025, a start of 31/03/2024 fails the first check and takes the
    // focus.
    struct Check {
        bool fails;
        QWidget* focus;
    } const checks[] = {{s < c.gFinYrFrom, start}, {s > c.gFinYrTo, start}, {e > c.gFinYrTo, end},
                        {e < c.gFinYrFrom, start}};
    for (const Check& k : checks) {
        if (k.fails) {
            ui::MsgBox(QStringLiteral("Out of financial year."), ui::vbInformation, QStringLiteral("Validation Message"));
            k.focus->setFocus();
            return false;
        }
    }
    return checkStartNotAfterEnd(s, e);
}

void rptBnkStkSt::run()
{
    Context& c = ctx();
    const TreeCriteria t = tree->criteria();
    BankStockCriteria r;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    r.subGroups = subGroups();
    r.godownId = t.godownId;
    r.locationId = c.gLocId;
    r.unitChoice = t.unitIndex;
    // The tree may report an option outside the three captions. The clamp keeps the cast in range:
    // -1 becomes 0, the first option.
    r.closing = static_cast<ClosingFilter>(std::clamp(t.filter.option, 0, 2));
    r.withRate = chRate->isChecked();
    for (size_t i = 0; i < OptVal.size(); ++i)
        if (OptVal[i]->isChecked())
            r.method = static_cast<int>(i);
    r.percent = db::leadingNumber(txtRate->text());
    picMsg->setText(QStringLiteral("Generating Report. Please Wait ..."));
    // When the build gives false, nothing is sent to the template and the lines below that clear
    // the bar and the message are skipped.
    if (!buildRun([&](qint64 previous, const Progress& progress) {
            return FillBnkStkSt(*c.gCnYear, *c.gCnMst, *c.gCnWork, services::stock::KindLists::fromContext(), r,
                                previous, progress);
        },
                  QStringLiteral("Printing")))
        return;
    // The path is passed for each destination, though only a file output has a use for it.
    sendTemplate(templateRun(), c.gAppPath + QLatin1Char('/') + kFile, true);
    pg->setVisible(false);
    picMsg->clear();
    picMsg->setVisible(false);
}

namespace {
const app::RegisterWindow reg(QStringLiteral("rptBnkStkSt"), [](QWidget* p) { return new rptBnkStkSt(p); });
} // namespace

} // namespace vv::reports
