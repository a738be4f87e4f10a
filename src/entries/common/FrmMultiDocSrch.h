#pragma once
// "Search for Voucher" for taking documents into a document: the stored
// documents of the kind in gDocId of one party, not yet taken into another
// document and dated on or before a day, each with a tick box.
//
// How a window uses it: set gDocId (95 challans for the sales invoice, 94
// goods-received notes for the purchase), lngPrtyId (the party's account) and
// SalDate (its own date), exec() the dialog, and read gSrchDocIds: the SPIds
// of the ticked documents in list order; empty after Cancel or when nothing
// was ticked.

#include "entries/common/docsearchdialog.h"

#include <QDate>

namespace vv::entries {

class FrmMultiDocSrch : public DocSearchDialog {
    Q_OBJECT
public:
    enum Column { ColDocNo, ColDocDate, ColDocId, ColParty, ColSortDate };

    explicit FrmMultiDocSrch(QWidget* parent = nullptr);

    qint64 lngPrtyId = 0;
    QDate SalDate;

    void accept() override;
    void reject() override;

protected:
    std::vector<DocSearchRow> query() override;
    QStringList texts(const DocSearchRow& row) const override;
};

} // namespace vv::entries
