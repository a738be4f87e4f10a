/*
 * Builds the shared print dialog from a profile and supplies the steps derived dialogs use to
 * prepare a run. The constructor creates the controls, sets the opening state and only then
 * connects the signals, so later changes of output pass through applyOutputRule. Pressing OK calls
 * the derived cmdOk_Click between two readings of the missed-printer count. A derived template run
 * calls resetReport first, then setReportDestination, then documentStillStored before running Cr.
 */
#include "printing/dialogs/printdialog.h"

#include "common/context.h"
#include "common/libform.h"
#include "platform/report/reportjob.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"
#include "platform/ui/twips.h"
#include "printing/textbill/billfile.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vv::printing::dialogs {

namespace {

QRadioButton* option(const QString& name, const QString& caption, QWidget* parent)
{
    // The object name matters beyond styling: printMode finds the mode options by it. The parent
    // owns the button.
    auto* o = new QRadioButton(caption, parent);
    o->setObjectName(name);
    return o;
}

} // namespace

// Adds the counts of text bills and template runs, so one comparison before and after a print
// notices a miss on either path.
int printerMisses() { return textbill::printerMisses() + report::printerMisses(); }

PrintDialog::PrintDialog(PrintDialogProfile profile, QWidget* parent) : QDialog(parent), m_profile(std::move(profile))
{
    setObjectName(m_profile.name);
    setWindowTitle(m_profile.caption);
    // Follows the profile's caption, so a kind with a caption of its own replaces it and any other
    // kind keeps it.
    applyKindCaption();
    setModal(m_profile.modal);

    Frame2 = new QGroupBox(m_profile.outputCaption, this);
    Frame2->setObjectName(m_profile.outputFrameName);
    optScreen = option(QStringLiteral("optScreen"), QStringLiteral("&Screen"), Frame2);
    optPrinter = option(QStringLiteral("optPrinter"), QStringLiteral("&Printer"), Frame2);
    optFile = option(QStringLiteral("optFile"), QStringLiteral("&File"), Frame2);
    auto* outputs = new QVBoxLayout(Frame2);
    for (QRadioButton* o : {optScreen, optPrinter, optFile})
        outputs->addWidget(o);
    // Set before the toggled signals are connected, so the output rule does not run and the
    // profile's enabled flags stand.
    optScreen->setChecked(true);

    if (!m_profile.printModes.empty()) {
        frPrMode = new QGroupBox(QStringLiteral("Print Mode"), this);
        frPrMode->setObjectName(QStringLiteral("frPrMode"));
        auto* modes = new QVBoxLayout(frPrMode);
        for (const PrintModeOption& m : m_profile.printModes) {
            // Kept in the profile's order, so selectedMode indexes both lists.
            m_modes.push_back(option(m.name, m.caption, frPrMode));
            modes->addWidget(m_modes.back());
        }
        const int selected = m_profile.selectedMode;
        // An index out of range falls back to the first mode: with two modes, 5 or -1 selects mode
        // 0. The list cannot be empty here, so index 0 exists.
        m_modes[selected >= 0 && selected < int(m_modes.size()) ? selected : 0]->setChecked(true);
        frPrMode->setEnabled(m_profile.printModeEnabled);
    }

    txtFileName = new QLineEdit(this);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->setEnabled(m_profile.fileNameEnabled);

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Enter is the keyboard's own (next control, or the button it is on): no default button.
    for (QPushButton* b : {cmdOk, cmdClose}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* options = new QHBoxLayout;
    options->addWidget(Frame2);
    // frPrMode stays nullptr when the profile lists no modes; code that uses the frame has to test
    // for that.
    if (frPrMode)
        options->addWidget(frPrMode);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdClose);
    auto* root = new QVBoxLayout(this);
    root->addLayout(options);
    if (m_profile.fileNameLabel.isEmpty()) {
        root->addWidget(txtFileName);
    } else {
        auto* file = new QHBoxLayout;
        auto* label = new QLabel(m_profile.fileNameLabel, this);
        label->setObjectName(QStringLiteral("lblFileName"));
        // Makes the file box the label's buddy, so a mnemonic in the label's text moves the focus
        // there.
        label->setBuddy(txtFileName);
        file->addWidget(label);
        file->addWidget(txtFileName, 1);
        root->addLayout(file);
    }
    root->addLayout(buttons);

    // Tab order follows the screen: outputs, print modes, file box, buttons. Each control is
    // chained to the one before it, so a new control must be added here at its place.
    std::vector<QWidget*> order{optScreen, optPrinter, optFile};
    order.insert(order.end(), m_modes.begin(), m_modes.end());
    order.insert(order.end(), {txtFileName, cmdOk, cmdClose});
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    move(ui::twipsToPixels(2500), ui::twipsToPixels(2500));
    // Both sizes are needed; if either is 0 the layout decides the dialog's size.
    if (m_profile.widthTwips > 0 && m_profile.heightTwips > 0)
        resize(ui::twipsToPixels(m_profile.widthTwips), ui::twipsToPixels(m_profile.heightTwips));

    // Connected after the options are set, so the state on opening is the
    // profile's. An option chosen by click, by arrow key or by a window
    // presetting it applies the rule alike.
    for (QRadioButton* o : {optScreen, optPrinter, optFile}) {
        // Changing the output toggles two buttons, the one going off and the one coming on. Acting
        // only on the latter runs the rule once, after the new choice is in force.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                applyOutputRule();
        });
    }
    // A print that could not reach the printer has said why; the dialog then
    // stands on the screen output, for the clerk to see the bill there (or
    // choose a file or another printer).
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // The count is compared, not the flag, because a derived dialog need not call
        // setPrinterMissed; RptVoucherWP does not. If the count goes from 3 to 4 during the print,
        // the flag is set and Screen is selected, which also applies the output rule. This belongs
        // to the button: calling cmdOk_Click directly leaves the output option alone.
        const int before = printerMisses();
        cmdOk_Click();
        if (printerMisses() != before) {
            m_printerMissed = true;
            optScreen->setChecked(true);
        }
    });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // Esc chooses Close; Enter moves on.
    ui::setKeyPreview(
        this, [](QWidget* active, int& key) { ui::EnterToTab(active, key); },
        [this](QWidget* active, int& key, Qt::KeyboardModifiers) {
            // Esc presses the Close button instead of closing the window itself, so an override of
            // cmdClose_Click serves both. The key is set to 0 to mark it as used.
            if (key == Qt::Key_Escape) {
                key = 0;
                cmdClose->click();
                return;
            }
            ui::EnterToTabDn(active, key);
        });
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::applyKindCaption()
{
    if (!m_profile.kindCaption)
        return;
    // Reads gDocId afresh on each call, because the shared Context may name another kind by the
    // time the window is shown or activated again.
    if (const QString caption = m_profile.kindCaption(ctx().gDocId); !caption.isEmpty())
        setWindowTitle(caption);
}

void PrintDialog::showEvent(QShowEvent* event)
{
    applyKindCaption();
    QDialog::showEvent(event);
}

void PrintDialog::changeEvent(QEvent* event)
{
    // Qt sends this event both when the window becomes active and when it stops being so; only the
    // first refreshes the caption.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        applyKindCaption();
    QDialog::changeEvent(event);
}

PrintDialog::Output PrintDialog::output() const
{
    // The three options share one parent and exclude each other, so Screen is what remains when
    // neither of the others is checked.
    if (optPrinter->isChecked())
        return Output::Printer;
    if (optFile->isChecked())
        return Output::File;
    return Output::Screen;
}

QRadioButton* PrintDialog::printMode(const QString& name) const
{
    // Also returns nullptr when the profile has no modes, since the list is then empty.
    for (QRadioButton* o : m_modes)
        if (o->objectName() == name)
            return o;
    return nullptr;
}

void PrintDialog::applyOutputRule()
{
    const Output out = output();
    switch (m_profile.outputRule) {
    case OutputRule::None:
        return;
    // Choosing File enables the file box and disables the modes; Printer does the reverse; Screen
    // disables both. The mode that was ticked stays ticked while its frame is disabled.
    case OutputRule::ModeAndFile:
        txtFileName->setEnabled(out == Output::File);
        if (frPrMode)
            frPrMode->setEnabled(out == Output::Printer);
        return;
    case OutputRule::FileOnly:
        txtFileName->setEnabled(out == Output::File);
        return;
    }
}

void PrintDialog::resetReport()
{
    // The window options go on after the reset, which would clear them.
    Cr.reset();
    SetCrWinOpt(Cr);
}

bool PrintDialog::setReportDestination()
{
    switch (output()) {
    case Output::Screen:
        Cr.setDestination(report::Destination::Preview);
        return true;
    case Output::Printer:
        Cr.setDestination(report::Destination::Printer);
        return true;
    case Output::File:
        // Only an empty text is refused; whatever else is typed, spaces included, is passed to Cr
        // unchanged. On false the caller must stop, as no destination has been set.
        if (txtFileName->text().isEmpty()) {
            ui::MsgBox(kNoFileNameText, ui::vbInformation, QStringLiteral("Validation message"));
            txtFileName->setFocus();
            return false;
        }
        Cr.setDestination(report::Destination::File);
        Cr.setFileName(txtFileName->text());
        return true;
    }
    return false;
}

bool PrintDialog::documentStillStored(StoredDoc doc, qint64 id)
{
    // Indexed by the value of StoredDoc, so the queries must stay in the enum's order:
    // ItemDocument 0, Voucher 1, StockVoucher 2. One row found is enough; an empty result means
    // the document is gone.
    static const char* const kRow[] = {"Select 1 from SP where SPId = ?", "Select 1 from File1 where File1Id = ?",
                                       "Select 1 from SF1 where SF1Id = ?"};
    const Context& c = ctx();
    // Without the year file the run reports its own failure.
    if (!c.gCnYear || !c.gCnYear->query(QString::fromLatin1(kRow[static_cast<int>(doc)]), {id}).empty())
        return true;
    ui::MsgBox(QStringLiteral("Somebody else has deleted this record."), ui::vbInformation);
    return false;
}

} // namespace vv::printing::dialogs
