/*
 * Puts up the criteria of a party's stock ledger, checks them, builds the ledger rows and sends
 * them to a report template. The constructor wires and fills the controls, then sets the opening
 * choices. validate() refuses incomplete criteria, and run() relies on that when request() turns
 * the controls into the ledger's parameters. The rows are built first, and the template is then
 * sent with the id of that run, so a failed build prints nothing.
 */
#include "reports/stock/stockledgerparty.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libnum.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "reports/common/masterchoice.h"
#include "reports/common/producttree.h"
#include "reports/common/templaterun.h"
#include "reports/stock/stockledgerwindows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vv::reports {

namespace {

// These names serve both as keys in the layout and as arguments of date(), so the two uses must
// stay the same.
const QString kStart = QStringLiteral("dtpStartDate");
const QString kEnd = QStringLiteral("dtpEndDate");

CriteriaLayout partyLayout()
{
    CriteriaLayout l;
    l.name = QStringLiteral("RptStkLdgParty");
    l.caption = QStringLiteral("Party Wise Stock Ledger Report");
    // Sizes are in twips, 1440 to the inch: 7530 by 5115 is about 5.2 by 3.6 inches.
    l.leftTwips = 3000;
    l.topTwips = 1000;
    l.widthTwips = 7530;
    l.heightTwips = 5115;
    l.dates = {{kStart, QStringLiteral("Start Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::YearStart, true},
               {kEnd, QStringLiteral("End Date :"), QStringLiteral("dd/MM/yyyy"), DateDefault::GoToToday, true}};
    l.destination = DestinationVariant::Registers;
    l.table = kStkLdgr;
    l.runProperty = QStringLiteral("lSLID");
    return l;
}

AccountPickerSpec partySpec()
{
    AccountPickerSpec s;
    s.kind = AccountPickerSpec::Kind::Account;
    // The code and name checks take staff groups typed "EMPY"; the list
    // shows those typed "EMPLY".
    s.groupTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPY"), QStringLiteral("PRTY"),
                    QStringLiteral("CASH")};
    s.listTypes = {QStringLiteral("ASST"), QStringLiteral("LIAB"), QStringLiteral("EMPLY"), QStringLiteral("PRTY"),
                   QStringLiteral("CASH")};
    s.noCodeMessage = kNoPartyCode;
    s.noCodeButtons = ui::vbOKOnly;
    s.noNameMessage = kNoPartyName;
    s.noNameButtons = ui::vbInformation;
    s.noNameTitle = QStringLiteral("Validation Message");
    s.codeOfOtherTypeClears = true;
    s.keepsTypedBox = true;
    return s;
}

} // namespace

// The steps depend on their order: the controls are made and connected, then filled, then set to
// their opening state, and the tab order comes last because it needs every control it lists. Each
// frame or row is added at the grid's current row count, so the order of the calls is also the
// order on screen.
StockLedgerPartyWindow::StockLedgerPartyWindow(QWidget* parent) : ReportCriteriaWindow(partyLayout(), parent)
{
    Context& c = ctx();
    optScreen->setText(QStringLiteral("Screen"));
    optPrinter->setText(QStringLiteral("Printer"));
    optFile->setText(QStringLiteral("File"));
    // The File output is the fixed RptStkLdgrPrty.txt; there is no name to type.
    txtFileName->setVisible(false);
    // The caption is a separate widget, looked up by name, and would stay visible if just the box
    // were hidden.
    if (auto* l = findChild<QLabel*>(QStringLiteral("lblFileName")))
        l->setVisible(false);

    party = new AccountPicker(this, partySpec());
    party->code->setObjectName(QStringLiteral("TxtParty"));
    party->name->setObjectName(QStringLiteral("CmbParty"));
    // The code box stands over the name with no caption of its own.
    criteria()->addWidget(party->code, criteria()->rowCount(), 1);
    addCriterion(QStringLiteral("Party"), party->name);

    fraPrd = new QGroupBox(QStringLiteral("Product"), this);
    fraPrd->setObjectName(QStringLiteral("fraPrd"));
    OptPrd_0 = new QRadioButton(QStringLiteral("All"), fraPrd);
    OptPrd_0->setObjectName(QStringLiteral("OptPrd_0"));
    OptPrd_1 = new QRadioButton(QStringLiteral("Selected"), fraPrd);
    OptPrd_1->setObjectName(QStringLiteral("OptPrd_1"));
    product = new ProductPicker(this);
    product->cmdAdvSrchPrd->setText(QStringLiteral("&Advance Search ..."));
    auto* pg = new QGridLayout(fraPrd);
    pg->addWidget(OptPrd_0, 0, 0);
    pg->addWidget(OptPrd_1, 0, 1);
    pg->addWidget(product->txtPrdId, 0, 2);
    pg->addWidget(product->cmdAdvSrchPrd, 0, 3);
    pg->addWidget(product->cboProduct, 1, 0, 1, 4);
    product->txtPrdId->setParent(fraPrd);
    product->cmdAdvSrchPrd->setParent(fraPrd);
    product->cboProduct->setParent(fraPrd);
    criteria()->addWidget(fraPrd, criteria()->rowCount(), 0, 1, 2);
    // A change of option fires toggled on both buttons, so the one being switched off is ignored
    // and the work is done once, by the button switched on.
    connect(OptPrd_0, &QRadioButton::toggled, this, [this](bool on) {
        if (!on)
            return;
        product->cboProduct->setEnabled(false);
        ui::setTag(product->txtPrdId, QString());
    });
    connect(OptPrd_1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            product->cboProduct->setEnabled(true);
    });

    godowns = makeGodownChoice(this, c.gLocId, QString(), QStringLiteral("(Gdn Validating)"));
    criteria()->addWidget(godowns->frame, criteria()->rowCount(), 0, 1, 2);
    CboUnit = new QComboBox(this);
    CboUnit->setObjectName(QStringLiteral("CboUnit"));
    CboUnit->addItems({QStringLiteral("Base Unit"), QStringLiteral("Second Unit"), QStringLiteral("Third Unit")});
    ui::setDropDownOnFocus(CboUnit);
    addCriterion(QStringLiteral("Unit :"), CboUnit);

    // One try covers the three fills, so a failure in the products also skips the parties and
    // godowns. The error is told and the window still opens with its default choices.
    try {
        if (c.gCnMst) {
            product->fill(*c.gCnMst, c.gNewId);
            party->fill(*c.gCnMst, c.gNewId);
            godowns->fill(*c.gCnMst, c.gNewId);
        }
    } catch (...) {
        showNamedError(QStringLiteral("(FillCombo)"), currentErrInfo());
    }
    // Checking "All" fires the handler connected above, which also clears the product tag. It
    // comes after the fills, so the window opens on "All" whatever they left behind.
    OptPrd_0->setChecked(true);
    product->cboProduct->setEnabled(false);
    product->txtPrdId->setEnabled(false);  // it only shows the chosen product's code
    godowns->OptAll->setChecked(true);
    godowns->CmbSelected->setEnabled(false);
    ui::setTag(godowns->CmbSelected, QString());
    CboUnit->setCurrentIndex(0);
    // The two frames keep close to their options, so the window's height holds them.
    for (QGroupBox* f : {fraPrd, godowns->frame})
        f->layout()->setContentsMargins(6, 2, 6, 2);
    placeOutputsBeside();
    // The product's code box is absent from this list because it is disabled and cannot take the
    // focus.
    orderCriteriaTabs({party->code, party->name, OptPrd_0, OptPrd_1, product->cboProduct, product->cmdAdvSrchPrd,
                       godowns->OptAll, godowns->OptSelected, godowns->CmbSelected, CboUnit});
}

StockLedgerRequest StockLedgerPartyWindow::request() const
{
    const Context& c = ctx();
    StockLedgerRequest r;
    r.variant = LedgerVariant::Party;
    r.companyId = c.gNewId;
    r.yearId = c.gYearId;
    r.locationId = c.gLocId;
    r.from = date(kStart)->value();
    r.to = date(kEnd)->value();
    // Under "Selected" validate() has already refused 0, so an id of 0 in the request goes with
    // "All".
    r.godownId = static_cast<int>(godowns->id());
    const int unit = CboUnit->currentIndex();
    // Index 1 gives the second unit and 2 the third; anything else, including -1 for no choice,
    // falls back to the base unit. The order must match the items added in the constructor.
    r.unit = unit == 1 ? UnitChoice::Second : unit == 2 ? UnitChoice::Third : UnitChoice::Base;
    // The option decides, not the picker: with "All" checked the request carries 0 even if the
    // picker still holds a product.
    r.productId = OptPrd_1->isChecked() ? product->id() : 0;
    r.partyId = static_cast<long>(party->id());
    r.partyName = party->nameText();
    return r;
}

QString StockLedgerPartyWindow::dateValues() const
{
    // The dates and godown id come from the same controls as in request(), so the heading and the
    // rows describe the same criteria; the godown's name is added for the text.
    return ledgerDateValues(QStringLiteral("From date"), date(kStart)->value(), date(kEnd)->value(),
                            static_cast<int>(godowns->id()), godowns->CmbSelected->currentText());
}

// Stops at the first failing check, in the order party, product, godown, dates, so the user gets
// one message at a time. It changes no criteria and may be repeated after each correction.
bool StockLedgerPartyWindow::validate()
{
    if (party->id() == 0) {
        ui::MsgBox(kSelectParty, ui::vbInformation, QStringLiteral("Validation Message"));
        party->name->setFocus();
        return false;
    }
    if (OptPrd_1->isChecked() && product->id() == 0) {
        ui::MsgBox(kSelectProduct, ui::vbInformation, QStringLiteral("Message.."));
        product->cboProduct->setFocus();
        return false;
    }
    if (godowns->selected() && godowns->id() == 0) {
        ui::MsgBox(kSelectGodown, ui::vbInformation, QStringLiteral("Message.."));
        godowns->CmbSelected->setFocus();
        return false;
    }
    ui::DatePicker* start = date(kStart);
    ui::DatePicker* end = date(kEnd);
    // Both dates must be valid before they are compared below.
    for (ui::DatePicker* p : {start, end}) {
        if (!IsValidDate(p->value())) {
            start->setFocus();
            return false;
        }
    }
    // Equal dates pass and give a one-day ledger; 5 June to 4 June is refused.
    if (start->value() > end->value()) {
        ui::MsgBox(kStartAfterEnd, ui::vbInformation, QStringLiteral("Billing.."));
        return false;
    }
    return true;
}

void StockLedgerPartyWindow::run()
{
    Context& c = ctx();
    // Taken once before the build, so the whole ledger is built from one set of criteria.
    const StockLedgerRequest r = request();
    const services::stock::KindLists kinds = services::stock::KindLists::fromContext();
    // The builder needs the year, master and work connections open, as it dereferences all three.
    // It returns the id of the new run; when the build fails, nothing is sent to the template.
    if (!buildRun(
            [&](qint64 previous, const Progress& progress) {
                return buildStockLedger(*c.gCnYear, *c.gCnMst, *c.gCnWork, kinds, r, previous, progress).runId;
            },
            QStringLiteral("Ok Click"), BuildError::Named))
        return;
    TemplateRun t;
    t.templateName = QStringLiteral("RptStkLdgrPrty.rpt");
    t.parameters = {{QStringLiteral("DateValues"), dateValues()}};
    t.runColumn = QStringLiteral("StkLdgr.SLId");
    // Read after buildRun() has succeeded, so the template is tied to a completed build.
    t.runId = runId();
    t.dataFiles = {QStringLiteral("work")};
    // Preview is the default and serves "Screen"; the file path stays empty unless "File" is
    // chosen.
    report::Destination dest = report::Destination::Preview;
    QString file;
    if (destination()->output() == Destination::Output::Printer)
        dest = report::Destination::Printer;
    else if (destination()->output() == Destination::Output::File) {
        dest = report::Destination::File;
        file = c.gAppPath + QStringLiteral("/RptStkLdgrPrty.txt");
    }
    sendLedgerTemplate(Cr, t, dest, file, QStringLiteral("Ok Click"), true);
}

namespace {
// Constructed during static initialisation, which registers the window under the same name as its
// layout. The lambda makes a new window at each call, owned by the parent it is given.
const app::RegisterWindow reg(QStringLiteral("RptStkLdgParty"),
                              [](QWidget* p) { return new StockLedgerPartyWindow(p); });
} // namespace

} // namespace vv::reports
