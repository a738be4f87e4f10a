#include "reports/books/masterlists.h"

#include "app/windowregistry.h"
#include "common/context.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

namespace {

struct ListSpec {
    MasterList list;
    const char* name;
    const char* caption;
};

const ListSpec kLists[] = {
    {MasterList::OpeningBalances, "RptOpBal", "Report of Opening Balance"},
    {MasterList::Terms, "RptTermMst", "Term Master Report"},
    {MasterList::Locations, "RptLocMst", "Location Master"},
};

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
    c.leftTwips = 3000;
    c.topTwips = 2000;
    c.widthTwips = 5400;
    c.heightTwips = 3200;
    c.destination = DestinationVariant::Registers;
    return c;
}

} // namespace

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

MasterListWindow::MasterListWindow(MasterList list, QWidget* parent)
    : ReportCriteriaWindow(layoutOf(list), parent), m_list(list)
{
    Frame2->setTitle(QStringLiteral("Out Put"));
    std::vector<QWidget*> extras;
    if (m_list == MasterList::Locations) {
        CmdFile = new QPushButton(QStringLiteral("&File Name ..."), Frame2);
        CmdFile->setObjectName(QStringLiteral("CmdFile"));
        CmdFile->setAutoDefault(false);
        CmdFile->setEnabled(false);
        Frame2->layout()->addWidget(CmdFile);
        connect(optFile, &QRadioButton::toggled, CmdFile, &QWidget::setEnabled);
        connect(CmdFile, &QPushButton::clicked, this, [this] {
            m_chosen = QFileDialog::getSaveFileName(this, QString(), ctx().gAppPath, QStringLiteral("Text (*.txt)"));
            txtFileName->setText(m_chosen);
        });
        extras.push_back(CmdFile);
    }
    orderTabs(extras);
}

TemplateRun MasterListWindow::templateRun() const
{
    TemplateRun t;
    t.company = CompanySet::Full;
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
    }
    return t;
}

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

void MasterListWindow::run()
{
    const Destination::Output o = destination()->output();
    runTemplate(Cr, templateRun(),
                o == Destination::Output::Printer ? report::Destination::Printer
                : o == Destination::Output::File  ? report::Destination::File
                                                  : report::Destination::Preview,
                m_file);
}

namespace {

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
