#pragma once
// "Select Company" of the import: the merge's picker over the folder kept by
// the previous version; OK on a year also makes sure the open company has
// account 24 "Interest on Excise", which the imported documents post to.

#include "utilities/frmSelCmpPhrm.h"

namespace vv::utilities {

class frmSelCompFur : public frmSelCmpPhrm {
    Q_OBJECT
public:
    explicit frmSelCompFur(const QString& folder, QWidget* parent = nullptr);

    QString strSelPath;  // the source folder

protected:
    void yearChosen() override;
};

} // namespace vv::utilities
