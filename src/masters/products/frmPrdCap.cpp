/*
 * Shows and saves the five product captions of the current company. The boxes are reloaded from
 * the database when the window is shown or activated, which replaces unsaved text. The form's own
 * messages would trigger such a reload on closing, so m_asking is set while one is up; ask() does
 * this for questions and notices, and the error handlers do it by hand.
 */
#include "masters/products/frmPrdCap.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/libform.h"
#include "common/liberrors.h"
#include "masters/products/captions.h"
#include "services/masters/products/common.h"
#include "masters/products/formhelp.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QEvent>
#include <QShowEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace vv::masters::products {

namespace {
const app::RegisterWindow reg(QStringLiteral("frmPrdCap"), [](QWidget* parent) { return new frmPrdCap(parent); });

// Called inside the try blocks of showRow() and save(), so a missing connection appears as an
// error message.
db::Connection& mst()
{
    if (!ctx().gCnMst)
        throw db::Error(db::Error::Kind::Other, 3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return *ctx().gCnMst;
}
} // namespace

frmPrdCap::frmPrdCap(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmPrdCap"));
    setWindowTitle(QStringLiteral("Product Caption"));
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 5; ++i) {
        txtCap[i] = new QLineEdit(this);
        // Object names count from 1, the array from 0: txtCap[0] is "txtCap1".
        txtCap[i]->setObjectName(QStringLiteral("txtCap%1").arg(i + 1));
        auto* label = new QLabel(QStringLiteral("Caption %1 :").arg(i + 1), this);
        label->setBuddy(txtCap[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(txtCap[i], i, 1, 1, 2);
        dropApostrophes(txtCap[i]);
        // The handler captures this box's pointer by value, since i is gone when focus arrives.
        QLineEdit* box = txtCap[i];
        ui::onFocus(box, [box] { SelAllTxt(box); });
    }
    cmdSave = button(this, "cmdSave", "&Save");
    cmdClose = button(this, "cmdClose", "C&lose");
    grid->addWidget(cmdSave, 5, 1);
    grid->addWidget(cmdClose, 5, 2);

    ui::setEnterAsTab(this);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

bool frmPrdCap::event(QEvent* e)
{
    // Without the m_asking test, closing the "Enter Caption Name." message would reload the boxes
    // and discard the input the user was asked to complete.
    if (e->type() == QEvent::WindowActivate && !m_asking && isVisible())
        showRow();
    return QWidget::event(e);
}

void frmPrdCap::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and cause no reload here.
    if (!e->spontaneous())
        showRow();
}

int frmPrdCap::ask(const QString& text, int buttons, const QString& title)
{
    m_asking = true;
    const int answer = ui::MsgBox(text, buttons, title);
    m_asking = false;
    return answer;
}

void frmPrdCap::showRow()
{
    try {
        const int company = ctx().gNewId;
        dropExtraCaptionRows(mst(), company);
        const std::optional<Captions> caps = readCaptions(mst(), company);
        // A company without a stored row gets five empty boxes.
        for (int i = 0; i < 5; ++i)
            txtCap[i]->setText(caps ? (*caps)[i] : QString());
    } catch (...) {
        m_asking = true;
        showStepError(QStringLiteral("Loading"), currentErrInfo());
        m_asking = false;
    }
}

void frmPrdCap::save()
{
    // Only the first caption is required; the other four may be blank.
    if (isBlank(txtCap[0]->text())) {
        ask(QStringLiteral("Enter Caption Name."), ui::vbInformation, QStringLiteral("Validation Message"));
        txtCap[0]->setFocus();
        return;
    }
    cmdSave->setEnabled(false);
    try {
        // The question comes up only if products exist, and anything but Yes leaves the stored
        // captions unchanged.
        if (anyProduct(mst())
            && ask(QStringLiteral("Data Integrity Error. There are Products in the Product Master.\nDo you want to continue?"),
                   ui::vbYesNo | ui::vbExclamation)
                   != ui::vbYes)
            return;
        Captions caps;
        for (int i = 0; i < 5; ++i)
            caps[i] = txtCap[i]->text();
        saveCaptions(mst(), ctx().gNewId, ctx().gYearId, caps);
    } catch (...) {
        // Nothing was stored: Save may be tried again.
        cmdSave->setEnabled(true);
        m_asking = true;
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        m_asking = false;
    }
}

} // namespace vv::masters::products
