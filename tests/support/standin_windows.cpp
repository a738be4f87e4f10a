/*
 * Registers a factory for each layout in the table and builds the windows from it on demand.
 * StandInWindows remembers the factories it displaced and the windows it had created, and its
 * destructor uses both lists to undo its work.
 */
#include "support/standin_windows.h"

#include "app/windowregistry.h"

#include <QPointer>

namespace vv::test {

StandInWindow::StandInWindow(const QString& name, int gridCols, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(name);
    if (gridCols > 0) {
        FG = new ui::FlexGrid(this);
        FG->setObjectName(QStringLiteral("FG"));
        FG->setCols(gridCols);
        FG->setRows(2);
        // Row 0 holds the headings, so the cursor starts in the entry row.
        FG->setCurrentCell(1, 1);
    }
    DTPDate = new ui::DatePicker(this);
    DTPDate->setObjectName(QStringLiteral("DTPDate"));
    setAddNew(false);
}

bool StandInWindow::blnAddNew() const { return property("blnAddNew").toBool(); }
void StandInWindow::setAddNew(bool on) { setProperty("blnAddNew", on); }

const std::vector<StandInLayout>& standInLayouts()
{
    static const std::vector<StandInLayout> layouts{{QStringLiteral("FrmPurRetPhrm"), 24},
                                                {QStringLiteral("FrmGdn191"), 26},
                                                {QStringLiteral("FrmSalesPhrm"), 27},
                                                {QStringLiteral("FrmDCPhrm"), 28},
                                                {QStringLiteral("FrmSalCounter"), 0}};
    return layouts;
}

StandInWindows::StandInWindows()
{
    auto& reg = app::WindowRegistry::instance();
    for (const StandInLayout& s : standInLayouts()) {
        // The factory holds its own copy of the layout, so it does not depend on the loop's
        // reference.
        auto before = reg.add(s.name, [s](QWidget* parent) { return new StandInWindow(s.name, s.gridCols, parent); });
        m_replaced.emplace_back(s.name, std::move(before));
    }
}

StandInWindows::~StandInWindows()
{
    // A QPointer turns null when its window is deleted elsewhere, so a window already gone is not
    // deleted twice.
    for (const QPointer<QWidget>& w : m_opened)
        delete w.data();
    auto& reg = app::WindowRegistry::instance();
    for (auto& [name, before] : m_replaced) {
        if (before)
            reg.add(name, before);
        else
            reg.remove(name);
    }
}

StandInWindow* StandInWindows::open(const QString& name, const QDate& docDate)
{
    bool created = false;
    auto* w = static_cast<StandInWindow*>(app::WindowRegistry::instance().sharedOrCreate(name, nullptr, &created));
    // A window that was already live is not listed again.
    if (created)
        m_opened.push_back(w);
    // An invalid date, the default argument, leaves the picker's own date.
    if (w && docDate.isValid())
        w->DTPDate->setValue(docDate);
    return w;
}

} // namespace vv::test
