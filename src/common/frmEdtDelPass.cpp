#include "common/frmEdtDelPass.h"

#include "common/libform.h"
#include "platform/ui/keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv {

frmEdtDelPass::frmEdtDelPass(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEdtDelPass"));
    setWindowTitle(QStringLiteral("Edit / Delete Passward"));
    setModal(true);

    lblPassword = new QLabel(QStringLiteral("&Password for edit / delete?"), this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    txtPassword->setEchoMode(QLineEdit::Password);
    lblPassword->setBuddy(txtPassword);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPassword);
    layout->addWidget(txtPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    ui::onFocus(txtPassword, [this] { SelAllTxt(txtPassword); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_ok = true;
        accept();
    });
    txtPassword->setFocus();
}

QString frmEdtDelPass::entry() const { return m_ok ? txtPassword->text() : QString(); }

} // namespace vv
