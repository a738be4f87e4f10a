#include "app/frmCmpEdtVevare.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/companyedit.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libcombo.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QLabel>
#include <QTimer>

namespace vv::app {

namespace {
// Closing the window closes its frame in the main window too, so the
// open-window check no longer sees it.
void closeWindow(QWidget* w)
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

RegisterWindow reg(QStringLiteral("frmCmpEdtVevare"), [](QWidget* parent) { return new frmCmpEdtVevare(parent); });
}

QLineEdit* frmCmpEdtVevare::addText(const char* name)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}

frmCmpEdtVevare::frmCmpEdtVevare(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCmpEdtVevare"));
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
    cboType->setCurrentIndex(-1);
    cmdsave = new QPushButton(QStringLiteral("&Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdsave->setEnabled(false);
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto put = [&](const char* label, QWidget* w) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), row, 0);
        grid->addWidget(w, row++, 1);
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
    put("Type", cboType);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmdclose);
    grid->addLayout(buttons, row, 0, 1, 2);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(cboType);
    connect(txtname, &QLineEdit::textChanged, this, [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdclose, &QPushButton::clicked, this, [this] { closeWindow(this); });

    m_companyId = ctx().gNewId;
    fill();
}

void frmCmpEdtVevare::fill()
{
    if (m_companyId <= 0)
        return;
    try {
        const std::optional<CompanyInfo> info = readCompany(m_companyId);
        if (!info)
            return;
        txtname->setText(info->name);
        txtsname->setText(info->shortName);
        txtaddr->setText(info->add1);
        txtAddr2->setText(info->add2);
        txtcity->setText(info->city);
        txtpin->setText(info->pin);
        txtstate->setText(info->state);
        txtphone->setText(info->phone);
        txtfax->setText(info->fax);
        txtemail->setText(info->email);
        txturl->setText(info->url);
        txtregadd->setText(info->roAdd1);
        txtRegAdd2->setText(info->roAdd2);
        txtregcity->setText(info->roCity);
        txtregpin->setText(info->roZip);
        txtcstno->setText(info->cstNo);
        txtmstno->setText(info->sstNo);
        txtexrgno->setText(info->exRegNo);
        txtexrange->setText(info->exRange);
        txtexdiv->setText(info->exDiv);
        txtexcomm->setText(info->exComm);
        txteccno->setText(info->eccNo);
        SetCboVal(cboType, info->typeId, QString());
    } catch (...) {
        showStepError(QStringLiteral("Loading form"), currentErrInfo(), QStringLiteral("Informative message"));
    }
}

void frmCmpEdtVevare::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Without an open company there is no row to edit.
    if (m_companyId > 0 || m_told)
        return;
    m_told = true;
    ui::MsgBox(QStringLiteral("Please select the company then proceed."), ui::vbInformation,
               QStringLiteral("Informative message."));
    QTimer::singleShot(0, this, [this] { closeWindow(this); });
}

bool frmCmpEdtVevare::save()
{
    if (m_companyId <= 0)
        return false;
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
    info.typeId = cboType->currentIndex() < 0 ? 0 : cboType->currentData().toInt();
    if (saveCompanyEdit(m_companyId, info) != EditResult::Saved)
        return false;  // the typed values stay for another try
    Context& c = ctx();
    // The header values belong to the open company; refresh them only for it.
    if (c.gNewId == m_companyId) {
        LoadCompInfo(m_companyId);
        if (VUZIrudiv* main = mainWindow())
            main->setPanelText(1, c.gCompName);
    }
    closeWindow(this);
    return true;
}

} // namespace vv::app
