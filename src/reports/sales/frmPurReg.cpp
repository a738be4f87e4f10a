/*
 * Builds one dialog in two shapes, with or without a party row, and registers a factory for each
 * under its own window name during static initialisation. The constructor's bool picks the object
 * name, title, rows, placement and size, so a change to the shared layout reaches both shapes. No
 * list is filled and no date is set here; the controls stay as constructed.
 */
#include "reports/sales/frmPurReg.h"

#include "app/windowregistry.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports::sales {

frmPurReg::frmPurReg(bool party, QWidget* parent) : QDialog(parent)
{
    setObjectName(party ? QStringLiteral("frmPurRegParty") : QStringLiteral("frmPurRegGen"));
    setWindowTitle(party ? QStringLiteral("Purchase Register - Party") : QStringLiteral("Purchase Register - General"));
    auto* grid = new QGridLayout;
    int row = 0;
    // Captures row by reference, so the order of the calls is the order of the rows: the dates
    // land on rows 1 and 2 with a party and on 0 and 1 without.
    const auto labelled = [&](const char* name, const QString& text, QWidget* control) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(control);
        grid->addWidget(l, row, 0);
        grid->addWidget(control, row++, 1);
    };
    // Without a party both pointers keep the null of their declaration, so code that reads them
    // must test for null first.
    if (party) {
        txtActCd = new QLineEdit(this);
        txtActCd->setObjectName(QStringLiteral("txtActCd"));
        cboActName = new QComboBox(this);
        cboActName->setObjectName(QStringLiteral("cboActName"));
        cboActName->setEditable(true);
        auto* h = new QHBoxLayout;
        h->addWidget(txtActCd);
        h->addWidget(cboActName, 1);
        auto* l = new QLabel(QStringLiteral("Party name"), this);
        l->setObjectName(QStringLiteral("lblActName"));
        l->setBuddy(cboActName);
        grid->addWidget(l, row, 0);
        grid->addLayout(h, row++, 1);
    }
    dtpFrDt = new ui::DatePicker(this);
    dtpFrDt->setObjectName(QStringLiteral("dtpFrDt"));
    dtpToDt = new ui::DatePicker(this);
    dtpToDt->setObjectName(QStringLiteral("dtpToDt"));
    labelled("lblFrDt", QStringLiteral("From date"), dtpFrDt);
    labelled("lblToDt", QStringLiteral("To date"), dtpToDt);

    auto* dest = new QGroupBox(QStringLiteral("Destination"), this);
    dest->setObjectName(QStringLiteral("frDest"));
    optScreen = new QRadioButton(QStringLiteral("Screen "), dest);
    optScreen->setObjectName(QStringLiteral("optScreen"));
    optPrinter = new QRadioButton(QStringLiteral("Printer"), dest);
    optPrinter->setObjectName(QStringLiteral("optPrinter"));
    auto* dl = new QHBoxLayout(dest);
    dl->addWidget(optScreen);
    dl->addWidget(optPrinter);
    // Both options have dest as parent, which makes them exclude each other; one is checked here
    // because otherwise neither would be.
    optScreen->setChecked(true);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // Push buttons in a dialog are auto-default, so Enter could press one; that is switched off
    // because Enter is to move on like Tab.
    cmdOk->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);

    auto* v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addWidget(dest);
    v->addStretch(1);
    v->addLayout(buttons);

    // Ok has nothing to run; Close unloads the window.
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    ui::setEnterAsTab(this);
    setProperty("vvPlacement", party ? QPoint(ui::twipsToPixels(400), ui::twipsToPixels(400))
                                     : QPoint(ui::twipsToPixels(300), ui::twipsToPixels(200)));
    // A twip is 1/1440 inch, so 7545 by 3510 is about 5.2 by 2.4 inches.
    resize(ui::twipsToPixels(party ? 7545 : 6690), ui::twipsToPixels(party ? 3510 : 3435));
}

namespace {
// The lambda is called at once; the bool exists only to make the two add calls run at start-up.
const bool registered = [] {
    app::WindowRegistry::instance().add(QStringLiteral("frmPurRegParty"),
                                        [](QWidget* parent) { return new frmPurReg(true, parent); });
    app::WindowRegistry::instance().add(QStringLiteral("frmPurRegGen"),
                                        [](QWidget* parent) { return new frmPurReg(false, parent); });
    return true;
}();
} // namespace

} // namespace vv::reports::sales
