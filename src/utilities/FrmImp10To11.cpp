/*
 * Registers the import window under its name and builds it on the merge window, passing in the
 * import variant and supplying its own folder picker.
 */
#include "utilities/FrmImp10To11.h"

#include "app/windowregistry.h"
#include "utilities/frmSelCompFur.h"

namespace vv::utilities {

namespace {
const app::RegisterWindow registration(QStringLiteral("FrmImp10To11"), [](QWidget* parent) { return new FrmImp10To11(parent); });
} // namespace

FrmImp10To11::FrmImp10To11(QWidget* parent) : frmMergePhrm(parent, merge::importVariant())
{
    setObjectName(QStringLiteral("FrmImp10To11"));
    setWindowTitle(QStringLiteral("Import Data From Tarnvale 1.0"));
}

// The caller owns the picker through the returned pointer.
std::unique_ptr<frmSelCmpPhrm> FrmImp10To11::makePicker(const QString& folder)
{
    auto picker = std::make_unique<frmSelCompFur>(folder, this);
    picker->strSelPath = folder;
    return picker;
}

} // namespace vv::utilities
