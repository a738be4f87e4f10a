/*
 * Builds the dialog's controls in code and, on OK, hands two figures to the counter window that
 * opened it. Cancel is wired straight to reject, so cmdOk_Click is the one place here that writes
 * to the counter. That handler checks the month box first; a failed check returns before anything
 * is written and leaves the dialog open.
 */
#include "entries/counter/FrmScrollSet.h"

#include "entries/counter/FrmSalCounter.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "platform/ui/twips.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vv::entries::counter {

FrmScrollSet::FrmScrollSet(FrmSalCounter* counter) : QDialog(counter), m_counter(counter)
{
    setObjectName(QStringLiteral("FrmScrollSet"));
    setWindowTitle(QStringLiteral("Scroll Setting"));
    move(ui::twipsToPixels(4000), ui::twipsToPixels(3000));
    resize(ui::twipsToPixels(4020), ui::twipsToPixels(2220));

    TxtNoMnth = new QLineEdit(this);
    TxtNoMnth->setObjectName(QStringLiteral("TxtNoMnth"));
    OptSlow = new QRadioButton(QStringLiteral("&Slow"), this);
    OptSlow->setObjectName(QStringLiteral("OptSlow"));
    OptMedium = new QRadioButton(QStringLiteral("&Medium"), this);
    OptMedium->setObjectName(QStringLiteral("OptMedium"));
    OptFast = new QRadioButton(QStringLiteral("&Fast"), this);
    OptFast->setObjectName(QStringLiteral("OptFast"));
    // The choice starts here whatever iSpeed the counter holds, so OK without touching the buttons
    // writes 125.
    OptMedium->setChecked(true);
    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* months = new QHBoxLayout;
    months->addWidget(new QLabel(QStringLiteral("No of Months :"), this));
    months->addWidget(TxtNoMnth);
    auto* speed = new QHBoxLayout;
    for (QRadioButton* o : {OptSlow, OptMedium, OptFast})
        speed->addWidget(o);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(months);
    all->addLayout(speed);
    all->addLayout(buttons);

    ui::onFocus(TxtNoMnth, [this] { TxtNoMnth->selectAll(); });
    ui::setNumberBox(TxtNoMnth, ui::wholeNumber(QStringLiteral("No of Months")));
    connect(cmdOk, &QPushButton::clicked, this, &FrmScrollSet::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ui::setEnterAsTab(this);
}

void FrmScrollSet::cmdOk_Click()
{
    if (!ui::checkNumber(TxtNoMnth))
        return;
    // Without a counter the dialog still accepts and writes nothing. The cap is applied while the
    // figure is still a double, because converting one too large for int is undefined: 99999
    // becomes 32767 before the cast.
    if (m_counter) {
        // The box takes any count of digits; the member holds up to 32767 months.
        m_counter->iExpMnth = int(std::min(ui::numberValue(TxtNoMnth->text()), 32767.0));
        // The smaller figure is the faster one; Medium's 125 equals the counter's own starting
        // iSpeed.
        m_counter->iSpeed = OptSlow->isChecked() ? 175 : OptFast->isChecked() ? 75 : 125;
    }
    accept();
}

} // namespace vv::entries::counter
