/*
 * Builds a fixed-text dialog and registers a factory for it under the name frmAbout, so that it
 * can be opened by name. The constructor does all the work: it creates the labels and the button,
 * then hands them to nested layouts.
 */
#include "app/about.h"

#include "app/windowregistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vv::app {

namespace {
// Twips to pixels at 96 dots an inch.
int px(int twips) { return (twips + 7) / 15; }

const RegisterWindow registration(QStringLiteral("frmAbout"), [](QWidget* parent) { return new frmAbout(parent); });
} // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    // The sizes are twips rounded to the nearest pixel: 1000 gives (1000 + 7) / 15 = 67, and 9060
    // gives 604.
    setGeometry(px(1200), px(1000), px(9060), px(7095));

    auto* title = new QLabel(QStringLiteral("Tarnvale - Vevare 1.3"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont f = title->font();
    f.setPointSize(f.pointSize() + 8);
    f.setBold(true);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);

    auto* credits = new QLabel(this);
    credits->setObjectName(QStringLiteral("lblCredits"));
    credits->setWordWrap(true);
    credits->setAlignment(Qt::AlignCenter);
    credits->setText(QStringLiteral(
        "Accounting, inventory and billing for medicine distributors, retail shops and trading firms.\n\n"
        "Made by Vantrel.\n\n"
        "Products of Vantrel:\n"
        "Tarnvale - Vevare, for super stockists, stockists and retail shops\n"
        "Tarnvale - Quillet, the earlier edition"));

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    // Going through close() lets a delete-on-close attribute set by the code that shows the dialog
    // take effect.
    connect(ok, &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    // The stretches above and below keep the title and credits centred vertically, with the button
    // row at the bottom.
    layout->addStretch();
    layout->addWidget(title);
    layout->addSpacing(24);
    layout->addWidget(credits);
    layout->addStretch();
    layout->addLayout(buttons);
}

} // namespace vv::app
