/*
 * Ties a report's output choices to the print dialog in two steps that have to use the same
 * variant: the profile describes the dialog before it is built, and the constructor then adds the
 * variant's own controls to the built frame. Afterwards a report asks for the text mode, the first
 * page, the file path and the lines per page. These are read from the controls at the moment of
 * the call, so they follow the user's latest choice. An empty optional means that the input was
 * refused and the output should not go on.
 */
#include "reports/common/destination.h"

#include "platform/files/files.h"
#include "platform/ui/messages.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/numbers.h"
#include "common/libform.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::reports {

using printing::dialogs::OutputRule;
using printing::dialogs::PrintDialogProfile;

PrintDialogProfile destinationProfile(DestinationVariant v, const QString& name, const QString& caption)
{
    PrintDialogProfile p;
    p.name = name;
    p.caption = caption;
    p.outputCaption = QStringLiteral("Destination");
    p.outputFrameName = QStringLiteral("frDest");
    p.fileNameLabel = QStringLiteral("File Name");
    p.modal = false;
    p.fileNameEnabled = false;
    // Returns before the print modes are listed, so the file box is the one thing the output
    // choice switches.
    if (v == DestinationVariant::Registers) {
        p.outputRule = OutputRule::FileOnly;
        return p;
    }
    if (v == DestinationVariant::Valuation) {
        p.fileNameLabel = QStringLiteral("File Name :");
        p.fileNameEnabled = true;
        return p;
    }
    // The statements' print modes carry no letter of their own.
    const bool statements = v == DestinationVariant::Statements;
    p.printModes = {{QStringLiteral("optTextMode"), statements ? QStringLiteral("Text Mode") : QStringLiteral("&Text Mode")},
                    {QStringLiteral("optWinMode"),
                     statements ? QStringLiteral("Window Mode") : QStringLiteral("&Window Mode")}};
    // Index into printModes: 0 is optTextMode, which the Statements' "Setting" box counts on when
    // it starts enabled.
    p.selectedMode = 0;
    p.printModeEnabled = false;
    p.outputRule = OutputRule::ModeAndFile;
    return p;
}

Destination::Destination(printing::dialogs::PrintDialog& frame, DestinationVariant variant)
    : m_frame(frame), m_variant(variant)
{
    if (variant == DestinationVariant::Valuation) {
        frame.optScreen->setText(QStringLiteral("Screen"));
        frame.optPrinter->setText(QStringLiteral("Printer"));
        frame.optFile->setText(QStringLiteral("File"));
    }
    // Without a print mode frame the page and paper pointers stay null, which is why the readers
    // below test them before use.
    if (!frame.frPrMode)
        return;
    // Relies on the frame being laid out by a QVBoxLayout, since the controls are appended to it.
    auto* box = qobject_cast<QVBoxLayout*>(frame.frPrMode->layout());
    // Where the page controls go: straight into the frame for Books, inside "Setting" for
    // Statements.
    QVBoxLayout* pageBox = box;
    if (variant == DestinationVariant::Statements) {
        // "Setting" holds the paper and the page choice; Window Mode has no use for them.
        Frame2 = new QGroupBox(QStringLiteral("Setting"), frame.frPrMode);
        Frame2->setObjectName(QStringLiteral("Frame2"));
        pageBox = new QVBoxLayout(Frame2);
        OptA4 = new QRadioButton(QStringLiteral("A4 Size"), Frame2);
        OptA4->setObjectName(QStringLiteral("OptA4"));
        Opt12 = new QRadioButton(QStringLiteral("12 inch"), Frame2);
        Opt12->setObjectName(QStringLiteral("Opt12"));
        OptA4->setChecked(true);
        auto* pl = new QHBoxLayout;
        pl->addWidget(OptA4);
        pl->addWidget(Opt12);
        pageBox->addLayout(pl);
        box->addWidget(Frame2);
        // Disabling the group box disables its children too, so Window Mode switches off the paper
        // options and the page choice together.
        if (QRadioButton* text = frame.printMode(QStringLiteral("optTextMode")))
            QObject::connect(text, &QRadioButton::toggled, Frame2, &QWidget::setEnabled);
    }
    // Every control gets a Qt parent that deletes it; the class's pointers own nothing.
    chSelPg = new QCheckBox(QStringLiteral("Selected Pages"), pageBox->parentWidget());
    chSelPg->setObjectName(QStringLiteral("chSelPg"));
    txtPgNo = new QLineEdit(pageBox->parentWidget());
    txtPgNo->setObjectName(QStringLiteral("txtPgNo"));
    // Set by hand to match the unticked box, because toggled is sent only when the tick changes.
    txtPgNo->setEnabled(false);
    auto* pages = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("From Page No. "), pageBox->parentWidget());
    label->setBuddy(txtPgNo);
    pages->addWidget(label);
    pages->addWidget(txtPgNo);
    pageBox->addWidget(chSelPg);
    pageBox->addLayout(pages);
    QObject::connect(chSelPg, &QCheckBox::toggled, txtPgNo, &QWidget::setEnabled);
    // A page number is a whole number; one too large is refused when it is read.
    ui::setNumberBox(txtPgNo, ui::wholeNumber(QStringLiteral("From Page No.")));
    if (variant == DestinationVariant::Statements) {
        // The page box is emptied when the choice is cleared.
        QLineEdit* box = txtPgNo;
        // The page box is also the connection's context object, so the handler goes away with it.
        // In Books the typed number stays, disabled, when the tick is removed.
        QObject::connect(chSelPg, &QCheckBox::toggled, box, [box](bool on) {
            if (!on)
                box->clear();
        });
        ui::onFocus(box, [box] { SelAllTxt(box); });
    }
}

bool Destination::textMode() const
{
    // A frame without that option gives false, the same answer as Window Mode.
    const QRadioButton* text = m_frame.printMode(QStringLiteral("optTextMode"));
    return text && text->isChecked();
}

std::optional<int> Destination::firstPage() const
{
    if (!chSelPg || !chSelPg->isChecked())
        return 1;
    // Tests for an empty box alone; whatever was typed is read and checked by filePage(), so both
    // outputs accept the same numbers.
    if (txtPgNo->text().isEmpty()) {
        ui::MsgBox(kEnterPageNo, ui::vbInformation);
        txtPgNo->setFocus();
        return std::nullopt;
    }
    return filePage();
}

std::optional<int> Destination::filePage() const
{
    if (!chSelPg || !chSelPg->isChecked())
        return 1;
    const std::optional<double> page = ui::numberIn(txtPgNo);
    if (!page)
        return std::nullopt;
    return static_cast<int>(*page);
}

std::optional<QString> Destination::filePath(const QString& folder) const
{
    const QString typed = m_frame.txtFileName->text();
    // Only the name is judged, not whether the file exists. With the folder "out", "ledger.txt"
    // gives "out/ledger.txt".
    if (typed.isEmpty() || !files::isPlainFileName(typed)) {
        ui::MsgBox(printing::dialogs::kNoFileNameText, ui::vbInformation, QStringLiteral("Validation message"));
        m_frame.txtFileName->setFocus();
        return std::nullopt;
    }
    return QDir(folder).filePath(typed);
}

// Opt12 exists for Statements alone, so the other variants get 65.
int Destination::pageLines() const { return Opt12 && Opt12->isChecked() ? 69 : 65; }

} // namespace vv::reports
