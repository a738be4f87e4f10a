#include "reports/common/destination.h"

#include "platform/db/value.h"
#include "platform/files/files.h"
#include "platform/ui/messages.h"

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
    if (v == DestinationVariant::Registers) {
        p.outputRule = OutputRule::FileOnly;
        return p;
    }
    p.printModes = {{QStringLiteral("optTextMode"), QStringLiteral("&Text Mode")},
                    {QStringLiteral("optWinMode"), QStringLiteral("&Window Mode")}};
    p.selectedMode = 0;
    p.printModeEnabled = false;
    p.outputRule = OutputRule::ModeAndFile;
    return p;
}

Destination::Destination(printing::dialogs::PrintDialog& frame, DestinationVariant variant)
    : m_frame(frame), m_variant(variant)
{
    if (!frame.frPrMode)
        return;
    auto* box = qobject_cast<QVBoxLayout*>(frame.frPrMode->layout());
    if (variant == DestinationVariant::Statements) {
        // The paper options are a group of their own beside the print modes.
        auto* paper = new QGroupBox(frame.frPrMode);
        paper->setFlat(true);
        OptA4 = new QRadioButton(QStringLiteral("A4 Size"), paper);
        OptA4->setObjectName(QStringLiteral("OptA4"));
        Opt12 = new QRadioButton(QStringLiteral("12 inch"), paper);
        Opt12->setObjectName(QStringLiteral("Opt12"));
        OptA4->setChecked(true);
        auto* pl = new QHBoxLayout(paper);
        pl->setContentsMargins(0, 0, 0, 0);
        pl->addWidget(OptA4);
        pl->addWidget(Opt12);
        box->addWidget(paper);
    }
    chSelPg = new QCheckBox(QStringLiteral("Selected Pages"), frame.frPrMode);
    chSelPg->setObjectName(QStringLiteral("chSelPg"));
    txtPgNo = new QLineEdit(frame.frPrMode);
    txtPgNo->setObjectName(QStringLiteral("txtPgNo"));
    txtPgNo->setEnabled(false);
    auto* pages = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("From Page No. "), frame.frPrMode);
    label->setBuddy(txtPgNo);
    pages->addWidget(label);
    pages->addWidget(txtPgNo);
    box->addWidget(chSelPg);
    box->addLayout(pages);
    QObject::connect(chSelPg, &QCheckBox::toggled, txtPgNo, &QWidget::setEnabled);
}

bool Destination::textMode() const
{
    const QRadioButton* text = m_frame.printMode(QStringLiteral("optTextMode"));
    return text && text->isChecked();
}

std::optional<int> Destination::firstPage() const
{
    if (!chSelPg || !chSelPg->isChecked())
        return 1;
    if (txtPgNo->text().isEmpty()) {
        ui::MsgBox(kEnterPageNo, ui::vbInformation);
        txtPgNo->setFocus();
        return std::nullopt;
    }
    return static_cast<int>(db::Value(txtPgNo->text()).toInt());
}

std::optional<QString> Destination::filePath(const QString& folder) const
{
    const QString typed = m_frame.txtFileName->text();
    if (typed.isEmpty() || !files::isPlainFileName(typed)) {
        ui::MsgBox(printing::dialogs::kNoFileNameText, ui::vbInformation, QStringLiteral("Validation message"));
        m_frame.txtFileName->setFocus();
        return std::nullopt;
    }
    return QDir(folder).filePath(typed);
}

int Destination::pageLines() const { return Opt12 && Opt12->isChecked() ? 69 : 65; }

} // namespace vv::reports
