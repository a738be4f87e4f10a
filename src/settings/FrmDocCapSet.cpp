/*
 * Shows the stored footer captions of a chosen document kind in four boxes and writes them back on
 * Ok. The kind's number travels as the data of the list item, so showCaptions and save both take
 * it from the current choice. The company id and the settings connection come from ctx() at each
 * call and are not kept in the window.
 */
#include "settings/FrmDocCapSet.h"

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "common/libform.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/validate.h"
#include "platform/ui/twips.h"
#include "settings/footercaptions.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::settings {

namespace {
// Static initialisation registers the window's name with its factory; the object itself is not
// read here.
const app::RegisterWindow registration(QStringLiteral("FrmDocCapSet"),
                                       [](QWidget* parent) { return new FrmDocCapSet(parent); });

// The number is the key the captions are read and stored under, so changing one would cut off the
// captions already saved with it. The first entry is the one shown on opening.
const std::pair<const char*, int> kKinds[] = {
    {"Sales Invoice", 7},     {"Sales Invoice 141", 141}, {"Purchase Voucher", 8},
    {"Purchase Voucher 150", 150}, {"Purchase Return", 12},  {"Sales Return", 11},
};
} // namespace

FrmDocCapSet::FrmDocCapSet(QWidget* parent) : QWidget(parent)
{
    using ui::twipsToPixels;
    setObjectName(QStringLiteral("FrmDocCapSet"));
    setWindowTitle(QStringLiteral("Set Caption for Document Footer Part"));
    setGeometry(twipsToPixels(2500), twipsToPixels(2000), twipsToPixels(4995), twipsToPixels(3000));

    CboDoc = new QComboBox(this);
    CboDoc->setObjectName(QStringLiteral("CboDoc"));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Select Document"), this), 0, 0);
    grid->addWidget(CboDoc, 0, 1);
    for (int i = 0; i < 4; ++i) {
        TxtFld[i] = new QLineEdit(this);
        // Object names run from TxtFld2 to TxtFld5 while the labels count from 1: TxtFld[0] is
        // named TxtFld2 and labelled "Field Caption 1".
        TxtFld[i]->setObjectName(QStringLiteral("TxtFld") + QString::number(i + 2));
        TxtFld[i]->setMaxLength(kFooterCaptionLength);
        grid->addWidget(new QLabel(QStringLiteral("Field Caption %1 :").arg(i + 1), this), i + 1, 0);
        grid->addWidget(TxtFld[i], i + 1, 1);
        // The handlers outlive the loop, so they capture a copy of this pointer.
        QLineEdit* box = TxtFld[i];
        ui::onFocus(box, [box] { SelAllTxt(box); });
        ui::onKeyPress(box, [](int& key) {
            if (key == '\'')
                key = 0;
        });
    }
    grid->setColumnStretch(1, 1);
    CmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdClose = new QPushButton(QStringLiteral("C&lose"), this);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdOk);
    buttons->addWidget(CmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(CboDoc);
    // The list is filled before the signal is connected, because the first item added becomes
    // current and would already trigger a load.
    for (const auto& [text, kind] : kKinds)
        CboDoc->addItem(QString::fromLatin1(text), kind);
    // A choice shows its kind's stored captions, and so does each leaving of
    // the list, the same choice kept: what was typed and not saved goes.
    connect(CboDoc, &QComboBox::currentIndexChanged, this, [this] { showCaptions(); });
    ui::onValidate(CboDoc, [this] {
        showCaptions();
        return true;
    });
    connect(CmdOk, &QPushButton::clicked, this, [this] { save(); });
    connect(CmdClose, &QPushButton::clicked, this, &QWidget::close);
    CboDoc->setCurrentIndex(0);
    // Index 0 is current since the list was filled, so setting it again emits no signal and the
    // first load needs this call.
    showCaptions();
}

void FrmDocCapSet::showCaptions()
{
    // Without a connection or a choice, or after a failed read, caps keeps its initial value and
    // the boxes are still filled from it, so the previous kind's captions do not stay under the
    // new choice.
    FooterCaptions caps;
    try {
        if (ctx().gCnSet && CboDoc->currentIndex() >= 0)
            caps = readFooterCaptions(*ctx().gCnSet, ctx().gNewId, CboDoc->currentData().toInt());
    } catch (...) {
        showStepError(QStringLiteral("Loading"), currentErrInfo());
    }
    for (int i = 0; i < 4; ++i)
        TxtFld[i]->setText(caps[static_cast<size_t>(i)]);
}

bool FrmDocCapSet::save()
{
    if (!ctx().gCnSet || CboDoc->currentIndex() < 0)
        return false;
    FooterCaptions caps;
    // All four texts are passed on as typed, neither trimmed nor left out when empty.
    for (int i = 0; i < 4; ++i)
        caps[static_cast<size_t>(i)] = TxtFld[i]->text();
    try {
        storeFooterCaptions(*ctx().gCnSet, ctx().gNewId, CboDoc->currentData().toInt(), caps);
    } catch (...) {
        showStepError(QStringLiteral("Saving"), currentErrInfo());
        return false;
    }
    ui::MsgBox(QStringLiteral("Setting Saved."), ui::vbInformation);
    return true;
}

} // namespace vv::settings
