#include "app/frmCompInfo.h"

#include "app/appwindows.h"
#include "app/company.h"
#include "app/frmSelAccPhrm.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmCompInfo"), [](QWidget* parent) { return new frmCompInfo(parent); });
}

QLineEdit* frmCompInfo::addText(const char* name, int maxLength)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

frmCompInfo::frmCompInfo(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCompInfo"));
    setWindowTitle(QStringLiteral("Company Information"));
    txtname = addText("txtname");
    txtsname = addText("txtsname");
    txtaddr = addText("txtaddr");
    txtAddr2 = addText("txtAddr2");
    txtcity = addText("txtcity");
    txtpin = addText("txtpin");
    txtstate = addText("txtstate");
    txtphone = addText("txtphone");
    txtfax = addText("txtfax");
    txtemail = addText("txtemail");
    txturl = addText("txturl");
    txtregadd = addText("txtregadd");
    txtRegAdd2 = addText("txtRegAdd2");
    txtregcity = addText("txtregcity");
    txtregpin = addText("txtregpin");
    txtcstno = addText("txtcstno");
    txtmstno = addText("txtmstno");
    txtexrgno = addText("txtexrgno");
    txtexrange = addText("txtexrange");
    txtexdiv = addText("txtexdiv");
    txtexcomm = addText("txtexcomm");
    txteccno = addText("txteccno");
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    cboType->addItem(QStringLiteral("Super Stockist"), 1);
    cboType->addItem(QStringLiteral("Stockist"), 2);
    cboType->addItem(QStringLiteral("Retail Shop"), 3);
    cboType->setCurrentIndex(0);
    dtpFinDate = new QDateEdit(this);
    dtpFinDate->setObjectName(QStringLiteral("dtpFinDate"));
    DTPToDt = new QDateEdit(this);
    DTPToDt->setObjectName(QStringLiteral("DTPToDt"));
    setPickerFormat(dtpFinDate);
    setPickerFormat(DTPToDt);
    const QDate from = defaultPeriodFrom(QDate::currentDate());
    dtpFinDate->setDate(from);
    DTPToDt->setDate(defaultPeriodTo(from));
    DTPToDt->installEventFilter(this);
    cmdsave = new QPushButton(QStringLiteral("&Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdsave->setEnabled(false);
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));

    // Two columns of fields: the company on the left, office, taxes and period on the right.
    auto* grid = new QGridLayout(this);
    int row = 0;
    int column = 0;
    auto put = [&](const char* label, QWidget* field) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, column);
        grid->addWidget(field, row, column + 1);
        ++row;
    };
    put("Name", txtname);
    put("Short Name", txtsname);
    put("Address", txtaddr);
    put("", txtAddr2);
    put("City", txtcity);
    put("Pin Code", txtpin);
    put("State", txtstate);
    put("Phone", txtphone);
    put("Fax", txtfax);
    put("Email", txtemail);
    put("URL", txturl);
    put("Type", cboType);
    const int leftRows = row;
    row = 0;
    column = 2;
    put("Registered Office Address", txtregadd);
    put("", txtRegAdd2);
    put("City", txtregcity);
    put("Pin Code", txtregpin);
    put("CST No.", txtcstno);
    put("LST No.", txtmstno);
    put("Excise Reg No", txtexrgno);
    put("Excise Range", txtexrange);
    put("Excise Division", txtexdiv);
    put("Excise Commisionarate", txtexcomm);
    put("ECC No.", txteccno);
    auto* period = new QHBoxLayout;
    period->addWidget(dtpFinDate);
    period->addWidget(new QLabel(QStringLiteral("To"), this));
    period->addWidget(DTPToDt);
    grid->addWidget(new QLabel(QStringLiteral("Period From"), this), row, 2);
    grid->addLayout(period, row++, 3);
    row = std::max(row, leftRows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmdclose);
    grid->addLayout(buttons, row, 0, 1, 4);
    grid->setColumnMinimumWidth(2, 24);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(cboType);

    connect(txtname, &QLineEdit::textChanged, this, [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

frmCompInfo::~frmCompInfo() { ctx().gNewCompFromLogin = false; }

bool frmCompInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DTPToDt && event->type() == QEvent::FocusOut)
        checkPeriod();
    return QWidget::eventFilter(watched, event);
}

void frmCompInfo::checkPeriod()
{
    if (!periodTooLong(dtpFinDate->date(), DTPToDt->date()))
        return;
    ui::MsgBox(QStringLiteral("The accounting period is more than one year.") + QStringLiteral("\r\n")
                   + QStringLiteral("Period can be up to maximum of one year."),
               ui::vbInformation, QStringLiteral("Validation message"));
    QTimer::singleShot(0, DTPToDt, [d = DTPToDt] { d->setFocus(); });
}

bool frmCompInfo::save()
{
    CompanyInfo info;
    info.name = txtname->text();
    info.shortName = txtsname->text();
    info.add1 = txtaddr->text();
    info.add2 = txtAddr2->text();
    info.city = txtcity->text();
    info.pin = txtpin->text();
    info.state = txtstate->text();
    info.phone = txtphone->text();
    info.fax = txtfax->text();
    info.email = txtemail->text();
    info.url = txturl->text();
    info.roAdd1 = txtregadd->text();
    info.roAdd2 = txtRegAdd2->text();
    info.roCity = txtregcity->text();
    info.roZip = txtregpin->text();
    info.cstNo = txtcstno->text();
    info.sstNo = txtmstno->text();
    info.exRegNo = txtexrgno->text();
    info.exRange = txtexrange->text();
    info.exDiv = txtexdiv->text();
    info.exComm = txtexcomm->text();
    info.eccNo = txteccno->text();
    info.typeId = cboType->currentData().toInt();
    info.from = dtpFinDate->date();
    info.to = DTPToDt->date();
    const CreateResult r = createCompany(info);
    switch (r.status) {
    case CreateResult::NoName:
        txtname->setFocus();
        return false;
    case CreateResult::NoTemplates:
        QCoreApplication::exit(1);
        return false;
    case CreateResult::Failed:
        return false;
    case CreateResult::Created:
        break;
    }
    const bool companyOpen = ctx().gNewId > 0;
    close();
    // With no company open the new one is offered for opening at once.
    if (!companyOpen)
        if (auto* selection = qobject_cast<frmSelAccPhrm*>(openRegisteredWindow(QStringLiteral("frmSelAccPhrm"))))
            selection->FillTree();
    return true;
}

} // namespace vv::app
