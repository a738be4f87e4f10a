#pragma once
// "Search for Voucher" of the trading windows: one stored document or order
// of the kind in gDocId.
//
// How a window uses it: set gDocId and intInd (1 or 2 its documents, 3 or 4
// its orders; any other value lists the documents), exec() the dialog, and
// read gSrchDocId: the SPId (or SPOrdId) chosen, 0 when nothing was chosen.

#include "entries/common/docsearchdialog.h"

namespace vv::entries {

class frmSearchDoc : public SingleDocSearchDialog {
    Q_OBJECT
public:
    enum Column { ColDocNo, ColDocDate, ColDocId, ColName, ColSortDate };

    explicit frmSearchDoc(QWidget* parent = nullptr);

    int intInd = 0;

protected:
    std::vector<DocSearchRow> query() override;
    QStringList texts(const DocSearchRow& row) const override;
};

} // namespace vv::entries
