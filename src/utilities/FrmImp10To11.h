#pragma once
// "Import Data From Tarnvale 1.0": the merge window over a folder kept by the
// previous version, with the import's differences and its own picker.

#include "utilities/frmMergePhrm.h"

namespace vv::utilities {

class FrmImp10To11 : public frmMergePhrm {
    Q_OBJECT
public:
    explicit FrmImp10To11(QWidget* parent = nullptr);

protected:
    std::unique_ptr<frmSelCmpPhrm> makePicker(const QString& folder) override;
};

} // namespace vv::utilities
