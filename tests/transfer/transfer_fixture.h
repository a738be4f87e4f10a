#pragma once
// The transfer on the sales bill's company (see the sales fixtures): a
// second godown and cost centre, two more cost-centre accounts ("K1"
// Kiran Medicals, "S1" Suresh Traders), the purchase window's entry-form
// options the transfer reads (tax per line, tax on the rate), the
// transfer's batch picker registered as at program start and the
// edit/delete password "pw".

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "entries/transfer/FrmGdn191.h"
#include "entries/transfer/trngrid.h"

#include <QComboBox>
#include <QLabel>

namespace vv::test {

using entries::transfer::FrmGdn191;
namespace trn = entries::transfer;

class TransferTest : public ItemDocWindowTest<SalesBatchTest, FrmGdn191> {
protected:
    static constexpr qint64 Kiran = 41;
    static constexpr qint64 Suresh = 42;

    void SetUp() override
    {
        SalesBatchTest::SetUp();
        trn::registerTransferBatchPicker();
        addSideGodown();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'STORE')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(41, 1, 'Kiran Medicals', 100, 'K1'), (42, 1, 'Suresh Traders', 100, 'S1')");
        setEditPassword();
        setOptions(2, 2);
    }
    void TearDown() override
    {
        delete window.data();
        entries::setBatchPicker(191, nullptr);
        SalesBatchTest::TearDown();
    }

    // The purchase window's options: position 4 the tax position, 6 the tax base.
    static void setOptions(int taxPos, int taxBase) { setFormOptions("FrmPurPhrmI", 902, taxPos, taxBase); }

    // The window as the menu opens it.
    FrmGdn191& openTransfer() { return openWindow(QStringLiteral("FrmGdn191")); }
    static void chooseUnit(FrmGdn191& w, int row, const QString& typed) { chooseUnitIn(w, row, trn::colUnit, typed); }
    // The transfer's picker: the list row taken by OK, or Cancel.
    static void pickTransferRow(int row)
    {
        onModal<entries::common::frmPhrmQtyNew>([row](entries::common::frmPhrmQtyNew& p) {
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }
    static void cancelPicker()
    {
        onModal<entries::common::frmPhrmQtyNew>(
            [](entries::common::frmPhrmQtyNew& p) { QTest::mouseClick(p.cmdCancel, Qt::LeftButton); });
    }
    // A batch of BATCHED CAPS with its opening stock in boxes, in the first
    // godown and cost centre: its batch rows and the product's opening row.
    static long stockBatch(const QString& number, const QString& isoExpiry, double boxes)
    {
        const long id = batch(number, isoExpiry, boxes, 25, 18);
        year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, GdnId, LocId, DocId, PrdId, Qty, UnitId, Qty1, "
                       "BasQty, CostId) VALUES ((SELECT coalesce(max(OpStkId), 0) + 1 FROM OpStk), 1, 1, 1, 1, 99, "
                       "503, ?, 2, 0, ?, 1)",
                       {boxes, boxes});
        return id;
    }
};

} // namespace vv::test
