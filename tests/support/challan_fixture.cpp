/*
 * Turns a test's plain challan into the writer's document and saves it in one pass. The header
 * fields are copied, each line is mapped and added to the net amount, and the writer then saves
 * the whole under the challan's profile.
 */
#include "support/challan_fixture.h"

#include "common/context.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <gtest/gtest.h>

namespace vv::test {

long writeChallan(db::Connection& y, const Challan& c)
{
    itemdocs::ItemDoc d;
    d.DocPref = c.docPref;
    d.DocNo = c.docNo;
    d.NewId = c.companyId;
    d.OldId = c.yearId;
    d.LocId = c.locationId;
    d.GdnId = c.godownId;
    d.CostId = c.costId;
    d.DocId = 95;
    d.DocDate = c.docDate;
    d.Act1Id = c.partyId;
    d.CNTId = c.partyId;
    d.DueDays = QStringLiteral("0");
    d.DcNo = QStringLiteral("0");
    d.DcDate = d.BillDate = d.IssDate = d.RemvDate = d.LRDate = c.docDate;
    d.IssTime = QStringLiteral("0");
    d.STaxType = QStringLiteral("1");
    d.UserId = -1;
    int srNo = 1;
    double net = 0;
    for (const ChallanLine& l : c.lines) {
        itemdocs::ItemLine x;
        x.SrNo = srNo++;
        x.PrdId = l.productId;
        x.UnitId = l.unitId;
        x.Qty = l.qty;
        x.Qty1 = l.freeQty;
        x.Rate = l.rate;
        x.Qty4 = l.rate;
        x.MRPRate = l.mrp;
        x.RgEntNo = l.batchNo;
        x.RgPgNo = l.expiry;
        x.PrdExt5 = QStringLiteral("0");
        x.PGdnId = c.godownId;
        // An id of 0 leaves batch control off.
        x.batchCtrl = l.batchId > 0;
        x.PrdEntId = l.batchId;
        // Free quantity is not charged: 10 at 5.00 with 2 free adds 50.00.
        net += l.qty * l.rate;
        d.lines.push_back(x);
    }
    d.netAmount = net;
    itemdocs::ItemDocWriter w(y, *ctx().gCnMst);
    const itemdocs::SaveResult r = w.save(d, itemdocs::challanProfile());
    if (!r.ok()) {
        // ADD_FAILURE marks the test failed but does not leave the function, so the caller goes on
        // with 0.
        ADD_FAILURE() << "the challan was not saved: " << r.message.toStdString();
        return 0;
    }
    return long(r.SPId);
}

} // namespace vv::test
