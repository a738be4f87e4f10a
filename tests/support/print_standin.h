#pragma once
// The print dialog of the item documents ("RptPhrmBill") as a stand-in: it
// records the caption, the document kind and id and the amount in words it
// was shown with, and closes at once.

#include "common/context.h"

#include <QDialog>
#include <QMetaObject>
#include <QString>
#include <vector>

namespace vv::test {

// The print dialog standing in for the real one: what it was handed.
class ReturnPrintStandIn : public QDialog {
public:
    explicit ReturnPrintStandIn(QWidget* parent) : QDialog(parent) { setObjectName("RptPhrmBill"); }
    struct Run {
        QString caption;
        int docId;
        long spId;
        QString words;
    };
    static std::vector<Run>& runs()
    {
        static std::vector<Run> r;
        return r;
    }
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        runs().push_back({windowTitle(), ctx().gDocId, ctx().gSpId, ctx().gAmtInWords});
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }
};

} // namespace vv::test
