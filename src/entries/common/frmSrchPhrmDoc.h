#pragma once
// "Search for Voucher" of the item entry windows: one stored document of the
// kind in gDocId, for their Search button.
//
// How a window uses it: put its kind into gDocId (keeping the former value),
// exec() the dialog, put gDocId back, and read gSrchDocId: above 0 the SPId of
// the document to show, 0 when nothing was chosen.

#include "entries/common/docsearchdialog.h"

namespace vv::entries {

class frmSrchPhrmDoc : public SingleDocSearchDialog {
    Q_OBJECT
public:
    enum Column { ColDocNo, ColPatName, ColDocDate, ColSPId, ColSortDate, ColParty, ColBillNo };

    explicit frmSrchPhrmDoc(QWidget* parent = nullptr);

protected:
    std::vector<DocSearchRow> query() override;
    QStringList texts(const DocSearchRow& row) const override;
};

} // namespace vv::entries
