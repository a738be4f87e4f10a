/*
 * Offers one window class under several names, each printing a master list or stock report through
 * a template. The table kLists gives each list its name, caption and size, and the registration at
 * the end adds a factory for each entry. On Ok, validate settles the output file and run passes
 * the result of templateRun to the report engine. The kind of document handed to the window
 * chooses the template, title or filter for some lists, and tellFailure words any report error for
 * the list at hand.
 */
#include "reports/books/masterlists.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/report/reporterror.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

// One row of the table below. The members are filled by position, so a new one belongs at the end;
// entries that stop early keep the default place and size, in twips.
struct ListSpec {
    MasterList list;
    const char* name;
    const char* caption;
    int leftTwips = 3000, topTwips = 2000;
    int widthTwips = 5400, heightTwips = 3200;
};

// The names serve twice: as the window's layout name and as the key under which it is registered.
const ListSpec kLists[] = {
    {MasterList::OpeningBalances, "RptOpBal", "Report of Opening Balance"},
    {MasterList::Terms, "RptTermMst", "Term Master Report"},
    {MasterList::Locations, "RptLocMst", "Location Master"},
    {MasterList::ProductsOrAccounts, "RptPrdMst", "Product Master Report", 3000, 2000, 5340, 3120},
    {MasterList::Units, "RptUnitMst", "Unit Master Report", 1000, 1000, 5340, 3120},
    {MasterList::StockLog, "RptStkLog", "Report View", 2500, 2500},
    {MasterList::StockVoucher, "RptStock", "Shortage Of Stock", 2500, 2500},
};

// How a list's Ok tells a failure of its report, a missing template's too;
// the lists without words of their own tell it as every report does.
void tellFailure(MasterList l, const report::ReportError& e, const QString& reportFile)
{
    const QString number = QString::number(e.number());
    // The lists differ in the order of number, description and source, and in the message icon.
    // Terms and Locations have no case here and go to the common report message.
    switch (l) {
    case MasterList::ProductsOrAccounts:
        ui::MsgBox(QStringLiteral("(Ok Click) ") + number + u' ' + e.description(), ui::vbInformation,
                   QStringLiteral("Information Message"));
        return;
    case MasterList::Units:
        ui::MsgBox(QStringLiteral("Command Ok Click ") + number + u' ' + e.description(), ui::vbInformation,
                   QStringLiteral("Information Message"));
        return;
    case MasterList::StockLog:
        ui::MsgBox(QStringLiteral("(Printing) ") + e.description() + u' ' + number + u' ' + e.source(),
                   ui::vbInformation, QStringLiteral("Informative message"));
        return;
    case MasterList::OpeningBalances:
        ui::MsgBox(e.description() + u' ' + number + u' ' + e.source(), ui::vbInformation,
                   QStringLiteral("Informative message"));
        return;
    case MasterList::StockVoucher:
        ui::MsgBox(e.description() + u' ' + number + u' ' + e.source(), ui::vbExclamation,
                   QStringLiteral("Informative message"));
        return;
    default:
        report::showReportError(e, reportFile);
    }
}

// Every MasterList value has an entry in the table. The first entry is returned for a value
// without one, so the reference is valid in any case.
const ListSpec& specOf(MasterList l)
{
    for (const ListSpec& s : kLists)
        if (s.list == l)
            return s;
    return kLists[0];
}

CriteriaLayout layoutOf(MasterList l)
{
    CriteriaLayout c;
    c.name = QString::fromLatin1(specOf(l).name);
    c.caption = QString::fromLatin1(specOf(l).caption);
    c.leftTwips = specOf(l).leftTwips;
    c.topTwips = specOf(l).topTwips;
    c.widthTwips = specOf(l).widthTwips;
    c.heightTwips = specOf(l).heightTwips;
    c.destination = DestinationVariant::Registers;
    return c;
}

} // namespace

// Kind 1 has no case of its own and takes the location template through the default, as does any
// unknown kind.
QString MasterListWindow::locationTemplate(int docId)
{
    switch (docId) {
    case 2:
        return QStringLiteral("RptGdnMst.rpt");
    case 4:
        return QStringLiteral("RptCostMst.rpt");
    case 3:
        return QStringLiteral("RptStoreMst.rpt");
    default:
        return QStringLiteral("RptLocMst.rpt");
    }
}

// The base class is built from the parameter because m_list is not yet set at that point. Only the
// location list gets the file button, so CmdFile stays null in the other lists.
MasterListWindow::MasterListWindow(MasterList list, QWidget* parent)
    : ReportCriteriaWindow(layoutOf(list), parent), m_list(list)
{
    Frame2->setTitle(QStringLiteral("Out Put"));
    // No criteria: their empty box takes no room.
    criteria()->parentWidget()->hide();
    std::vector<QWidget*> extras;
    if (m_list == MasterList::Locations) {
        CmdFile = new QPushButton(QStringLiteral("&File Name ..."), Frame2);
        CmdFile->setObjectName(QStringLiteral("CmdFile"));
        CmdFile->setAutoDefault(false);
        // Starts disabled and then follows the file option, so a file can be picked only while
        // output goes to a file.
        CmdFile->setEnabled(false);
        Frame2->layout()->addWidget(CmdFile);
        connect(optFile, &QRadioButton::toggled, CmdFile, &QWidget::setEnabled);
        connect(CmdFile, &QPushButton::clicked, this, [this] {
            // A cancelled dialog returns an empty name, which clears both the remembered choice
            // and the text box.
            m_chosen = QFileDialog::getSaveFileName(this, QString(), ctx().gAppPath, QStringLiteral("Text (*.txt)"));
            txtFileName->setText(m_chosen);
        });
        extras.push_back(CmdFile);
    }
    orderTabs(extras);
}

// An empty result tells changeEvent to leave the window title as it is.
QString MasterListWindow::stockCaption(int docId)
{
    return docId == 82 ? QStringLiteral("Shortage Of Stock")
           : docId == 83 ? QStringLiteral("Excess Of Stock")
                         : QString();
}

// Reads the current gDocId each time the stock voucher window becomes active, so a window that is
// already open takes the caption of the kind asked for last. The event goes on to the base class
// in every case.
void MasterListWindow::changeEvent(QEvent* e)
{
    if (m_list == MasterList::StockVoucher && e->type() == QEvent::ActivationChange && isActiveWindow())
        if (const QString caption = stockCaption(ctx().gDocId); !caption.isEmpty())
            setWindowTitle(caption);
    ReportCriteriaWindow::changeEvent(e);
}

// Collects what the report engine needs for this list: template, company fields, parameters, data
// files and filter. The filters are functions that run later, so they hold copies of their values
// and nothing from this call's stack.
TemplateRun MasterListWindow::templateRun() const
{
    TemplateRun t;
    // Only the stock log keeps this setting; the other lists replace it below.
    t.company = CompanySet::Full;
    const Context& c = ctx();
    const qint64 company = c.gNewId;
    // The opening-balance, term and location lists take the address alone.
    if (m_list == MasterList::OpeningBalances || m_list == MasterList::Terms || m_list == MasterList::Locations)
        t.company = CompanySet::Address;
    switch (m_list) {
    case MasterList::OpeningBalances:
        t.templateName = QStringLiteral("RptOpBal.rpt");
        t.dataFiles = {QStringLiteral("year"), QStringLiteral("masters")};
        break;
    case MasterList::Terms:
        t.templateName = QStringLiteral("RptTermMst.rpt");
        t.dataFiles = {QStringLiteral("masters")};
        break;
    case MasterList::Locations:
        t.templateName = locationTemplate(handedDocId());
        t.dataFiles = {QStringLiteral("masters")};
        break;
    case MasterList::ProductsOrAccounts: {
        // Kind 1 means accounts; any other kind prints the products.
        const bool accounts = handedDocId() == 1;
        t.templateName = accounts ? QStringLiteral("RptActMst.rpt") : QStringLiteral("RptPrdMst.rpt");
        t.company = CompanySet::Registers;
        t.parameters = {{QStringLiteral("Address"), c.gCompAdd1 + QStringLiteral(", ") + c.gCompAdd2},
                        {QStringLiteral("City"), c.gCompCity + QStringLiteral(" - ") + c.gCompPin}};
        const QStringList columns = accounts ? QStringList{QStringLiteral("ActGrpMst.NewId"), QStringLiteral("ActMst.NewId")}
                                             : QStringList{QStringLiteral("PrdGrpMn.NewId"), QStringLiteral("PrdGrpMst.NewId"),
                                                           QStringLiteral("PrdMst.NewId")};
        // Puts the company condition on the group tables as well as on the master table, so that
        // groups are limited to the same company as their members.
        t.conditions = [columns, company](report::ReportFilter& f) {
            for (const QString& column : columns)
                f.equals(column, company);
        };
        t.dataFiles = {QStringLiteral("masters")};
        break;
    }
    case MasterList::Units:
        t.templateName = QStringLiteral("RptUnitMst.rpt");
        t.company = CompanySet::Ledger;
        t.dataFiles = {QStringLiteral("masters")};
        break;
    case MasterList::StockLog:
        t.templateName = QStringLiteral("RptStkLog.rpt");
        t.conditions = [company](report::ReportFilter& f) { f.equals(QStringLiteral("StkLog.NewId"), company); };
        t.dataFiles = {QStringLiteral("stocklog")};
        break;
    case MasterList::StockVoucher: {
        // The voucher is the one the shortage or excess window shows or saved last.
        const int kind = handedDocId();
        // Only kind 83 reads the excess window; any other kind reads the shortage window. If that
        // window is not there, the voucher id becomes 0 and the filter asks for SF1Id = 0.
        QWidget* w = app::WindowRegistry::instance().shared(kind == 83 ? QStringLiteral("FrmExcsStk")
                                                                       : QStringLiteral("FrmShortStk"));
        const qint64 sf1Id = w ? w->property("lngTemp").toLongLong() : 0;
        t.templateName = QStringLiteral("RptShortStk.rpt");
        t.company = CompanySet::Ledger;
        t.parameters = {{QStringLiteral("RptHdng"), stockCaption(kind)}};
        t.conditions = [sf1Id](report::ReportFilter& f) { f.equals(QStringLiteral("SF1.SF1Id"), sf1Id); };
        t.dataFiles = {QStringLiteral("year"), QStringLiteral("masters")};
        break;
    }
    }
    return t;
}

// Clears the file left from an earlier Ok before anything else. A path from the dialog counts only
// while the text box still shows it unchanged; once the text is edited, it is treated as a typed
// name. Returning false stops the run.
bool MasterListWindow::validate()
{
    m_file.clear();
    if (destination()->output() != Destination::Output::File)
        return true;
    // A file the dialog chose stands as chosen; a typed name is a plain name in the program folder.
    if (!m_chosen.isEmpty() && txtFileName->text() == m_chosen) {
        m_file = m_chosen;
        return true;
    }
    const std::optional<QString> path = destination()->filePath(ctx().gAppPath);
    if (!path)
        return false;
    m_file = *path;
    return true;
}

// Any output other than printer or file becomes a preview. The failure handler asks for the report
// file name only when an error occurs, so it names the file in use at that moment.
void MasterListWindow::run()
{
    const Destination::Output o = destination()->output();
    runTemplate(Cr, templateRun(),
                o == Destination::Output::Printer ? report::Destination::Printer
                : o == Destination::Output::File  ? report::Destination::File
                                                  : report::Destination::Preview,
                m_file, [this](const report::ReportError& e) { tellFailure(m_list, e, Cr.reportFileName()); });
}

namespace {

// Runs when the program loads and adds each table entry to the registry. Each factory keeps its
// own copy of the list value, because the loop variable is gone by the time a window is opened.
struct Registration {
    Registration()
    {
        for (const ListSpec& s : kLists) {
            const MasterList l = s.list;
            app::WindowRegistry::instance().add(QString::fromLatin1(s.name), [l](QWidget* parent) -> QWidget* {
                return new MasterListWindow(l, parent);
            });
        }
    }
};
const Registration registration;

} // namespace

} // namespace vv::reports
