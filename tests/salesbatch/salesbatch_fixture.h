#pragma once
// The sales invoice with its batch picker registered as at program start,
// batches of "BATCHED CAPS" (503, code "BC", first unit Box) held from the
// opening stock, and helpers to act inside the modal dialogs the window
// shows (the batch picker, the search list, a print dialog).

#include "salesinvoice/salesinvoice_fixture.h"

#include "entries/common/batchpicker.h"
#include "entries/common/chargefooter.h"
#include "entries/common/frmPhrmQtyI.h"
#include "entries/sales/salesgrid.h"
#include "platform/ui/reportlist.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

namespace vv::test {

using namespace entries::sales;
using entries::ItemDocWindow;

class SalesBatchTest : public SalesInvoiceTest {
protected:
    void SetUp() override
    {
        SalesInvoiceTest::SetUp();
        registerSalesBatchPickers();
        ctx().gUserId = -1;
    }
    void TearDown() override
    {
        entries::setBatchPicker(93, nullptr);
        entries::setBatchPicker(210, nullptr);
        SalesInvoiceTest::TearDown();
    }

    static db::Connection& year() { return *ctx().gCnYear; }

    // A batch of BATCHED CAPS with its opening stock (Boxes) and rates per Box.
    static long batch(const QString& number, const QString& isoExpiry, double opening, double mrp = 25,
                      double purRate = 18, long product = Batched)
    {
        const long id = long(year().query("SELECT coalesce(max(PrdEntId), 0) + 1 FROM PrdEnt").field(0, 0).toInt());
        year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (?, 1, ?, ?, ?)",
                       {id, product, number, isoExpiry});
        if (opening > 0)
            movement(id, 99, QDate(2024, 4, 1), opening, mrp, purRate);
        return id;
    }
    // A stock movement of a batch under a document of its own (UpStk "1").
    static void movement(long batchId, int kind, const QDate& date, double basQty, double mrp = 25,
                         double purRate = 18)
    {
        long spId = 0;
        if (kind != 99) {
            spId = long(year().query("SELECT coalesce(max(SPId), 0) + 1 FROM SP").field(0, 0).toInt());
            year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, GdnId, DocId, DocDate, UpStk) "
                           "VALUES (?, 1, 1, 1, 1, ?, ?, '1')",
                           {spId, kind, date});
        }
        year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                       "BasQty, UnitId, Qty1, BasRate, MRPRate) VALUES ((SELECT coalesce(max(PrdEntDetId), 0) + 1 "
                       "FROM PrdEntDet), ?, 1, 1, 1, 1, ?, ?, ?, ?, 2, 0, ?, ?)",
                       {batchId, kind, spId, date, basQty, purRate, mrp});
    }

    // Runs `script` on the next modal dialog of type T once it shows.
    template <class T>
    static void onModal(std::function<void(T&)> script)
    {
        auto* timer = new QTimer;
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, script] {
            if (auto* d = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                script(*d);
            }
        });
        timer->start();
    }
    // The picker's answer: a quantity to spread, or the list row taken by OK.
    static void pickQty(const QString& qty)
    {
        onModal<entries::common::frmPhrmQtyI>([qty](entries::common::frmPhrmQtyI& p) {
            QTest::keyClicks(p.TxtQty, qty);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }
    static void pickRow(int row)
    {
        onModal<entries::common::frmPhrmQtyI>([row](entries::common::frmPhrmQtyI& p) {
            p.lvwClrQty->setSelectedRow(row);
            QTest::mouseClick(p.cmdOk, Qt::LeftButton);
        });
    }

    // The window active again after the modal picker (the focus moves it queued have run).
    static void backFromPicker(FrmSalesPhrmI& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::qWait(1);
    }
    // A new wholesale credit bill S/1 of 1 June for the party.
    FrmSalesPhrmI* newBill(int no = 1)
    {
        FrmSalesPhrmI* w = open(93);
        w->TxtDocPrefix->setText("S");
        w->TxtDocNo->setText(QString::number(no));
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
        w->runCommand(ItemDocWindow::CmdNew);
        w->DTPDate->setValue(QDate(2024, 6, 1));
        w->DTPDueDate->setValue(QDate(2024, 6, 1));
        w->optCredit->click();
        w->TxtParty->setText("R1");
        EXPECT_TRUE(w->TxtParty_Validate());
        return w;
    }
    // Saves with F6; the bill-wise dialog after the commit is closed.
    static bool save(FrmSalesPhrmI& w)
    {
        ModalCloser billwise;
        w.runCommand(ItemDocWindow::CmdSave);
        return w.blnSaved;
    }
    static QStringList cells(const FrmSalesPhrmI& w, int row, std::initializer_list<int> cols)
    {
        QStringList out;
        for (int c : cols)
            out << w.FG->textMatrix(row, c);
        return out;
    }
};

} // namespace vv::test
