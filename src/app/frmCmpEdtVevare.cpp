/*
 * Edits the row of the company that is open when the window is made. The id is taken once from the
 * context, fill loads the row into the boxes and keeps a snapshot of them, and save writes the
 * boxes back. closeEvent compares the boxes with the snapshot to decide whether to ask. Once
 * m_saved is set, closing goes through without a question.
 */
#include "app/frmCmpEdtVevare.h"

#include "app/VUZIrudiv.h"
#include "app/appwindows.h"
#include "app/companyedit.h"
#include "app/windowregistry.h"
#include "common/context.h"
#include "common/liberrors.h"
#include "platform/ui/closing.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/messages.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace vv::app {

namespace {
RegisterWindow reg(QStringLiteral("frmCmpEdtVevare"), [](QWidget* parent) { return new frmCmpEdtVevare(parent); });
}

frmCmpEdtVevare::frmCmpEdtVevare(QWidget* parent) : QWidget(parent), m_fields(this)
{
    setObjectName(QStringLiteral("frmCmpEdtVevare"));
    setWindowTitle(QStringLiteral("Company Information"));
    // No type is preselected, so a window without a loaded row reads as type 0 and not as the
    // first entry.
    m_fields.type()->setCurrentIndex(-1);
    cmdsave = new QPushButton(QStringLiteral("&Save"), this);
    cmdsave->setObjectName(QStringLiteral("cmdsave"));
    cmdsave->setEnabled(false);
    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));

    auto* grid = new QGridLayout(this);
    const auto [leftRows, rightRows] = m_fields.layOut(grid);
    const int row = std::max(leftRows, rightRows);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdsave);
    buttons->addWidget(cmdclose);
    grid->addLayout(buttons, row, 0, 1, 4);

    ui::setEnterAsTab(this);
    ui::setDropDownOnFocus(m_fields.type());
    connect(m_fields.name(), &QLineEdit::textChanged, this, [this](const QString& t) { cmdsave->setEnabled(!t.isEmpty()); });
    connect(cmdsave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });

    m_companyId = ctx().gNewId;
    // Must come after the connections: putting the stored name into its box fires textChanged, and
    // that is what enables Save.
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
        m_fields.show(*info);
        // Read back from the boxes instead of copied from the row, so that whatever the boxes do
        // not carry, such as the period, cannot look like an edit.
        m_shown = m_fields.read();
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
    // Set before the message, since a window gets a show event each time it is shown and the
    // message should come once.
    m_told = true;
    ui::MsgBox(QStringLiteral("Please select the company then proceed."), ui::vbInformation,
               QStringLiteral("Informative message."));
    // Closing waits for the event loop, so the show event under way is finished first.
    QTimer::singleShot(0, this, [this] { close(); });
}

bool frmCmpEdtVevare::save()
{
    if (m_companyId <= 0)
        return false;
    const CompanyInfo info = m_fields.read();
    if (saveCompanyEdit(m_companyId, info) != EditResult::Saved)
        return false;  // the typed values stay for another try
    Context& c = ctx();
    // The header values belong to the open company; refresh them only for it.
    if (c.gNewId == m_companyId) {
        LoadCompInfo(m_companyId);
        if (VUZIrudiv* main = mainWindow())
            main->setPanelText(1, c.gCompName);
    }
    // Must be set before close, or closeEvent would find the boxes differing from the snapshot and
    // ask about edits just written.
    m_saved = true;
    close();
    return true;
}

void frmCmpEdtVevare::closeEvent(QCloseEvent* event)
{
    if (m_saved || m_companyId <= 0 || ui::unloadingWindows() || m_fields.read() == m_shown)
        return QWidget::closeEvent(event);
    switch (ui::MsgBox(QStringLiteral("Do you want to save the changes?"), ui::vbYesNoCancel + ui::vbQuestion)) {
    // After a successful save the event is left accepted, so the close under way completes.
    case ui::vbYes:
        // A refused save keeps the window with what was typed.
        if (save())
            return;
        break;
    case ui::vbNo:
        // Dropped: the frame's own close that follows asks nothing again.
        m_saved = true;
        return QWidget::closeEvent(event);
    default: break;
    }
    // Reached by Cancel and by a save that did not succeed; ignoring the event keeps the window
    // open.
    event->ignore();
}

} // namespace vv::app
