#pragma once
// The delivery challan on the sales bill's company (see the sales
// fixtures): the challan window's entry-form options, cost centres whose
// first by name is "Main" (id 3), batches of "BATCHED CAPS" (503, first
// unit Box of 12 Strips) in the opening stock, the challan's and the
// invoice's batch pickers registered as at program start, and the
// edit/delete password "pw".

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "entries/challans/FrmDCPhrm.h"
#include "entries/challans/dcgrid.h"
#include "entries/common/dispatchfields.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {

using entries::challans::FrmDCPhrm;

class ChallanTest : public ItemDocWindowTest<SalesBatchTest, FrmDCPhrm> {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        entries::challans::registerChallanBatchPicker();
        db::Connection& m = *ctx().gCnMst;
        m.execute("DELETE FROM CostMst");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (3, 1, 1, 'Main'), (5, 1, 1, 'Store')");
        addSideGodown();
        masters::saveLocalDefaults(*ctx().gCnSet, 1, QStringLiteral("SalesDesk"), 1, 3);
        setEditPassword();
        setChallanOptions(1, 2);
    }
    void TearDown() override
    {
        delete window.data();
        entries::setBatchPicker(95, nullptr);
        SalesBatchTest::TearDown();
    }

    // Entry-form options of the challan: position 4 the tax position, 6 the tax base.
    static void setChallanOptions(int taxPos, int taxOn) { setFormOptions("FrmDCPhrm", 901, taxPos, taxOn); }

    // The challan window as the menu opens it.
    FrmDCPhrm& openChallan() { return openWindow(QStringLiteral("FrmDCPhrm")); }

    // A unit chosen in the unit list opened on the line's unit cell.
    static void chooseUnit(FrmDCPhrm& w, int row, const QString& typed)
    {
        chooseUnitIn(w, row, entries::challans::colUnit, typed);
    }
};

} // namespace vv::test
