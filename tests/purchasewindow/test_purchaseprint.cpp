// A purchase typed on the purchase window and printed through "Report View"
// with Printer and Text Mode in the company's text format 13: the condensed
// tax invoice reaches the port LPT1, which the program settings lead to a
// file, byte for byte as its golden file.

#include "purchasewindow_fixture.h"

#include "common/print_fixture.h"

#include "platform/print/printers.h"
#include "printing/dialogs/RptPhrmBill.h"
#include "printing/textbill/docextras.h"

#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include "printing/golden.h"

namespace vv::test {
namespace {

using namespace entries::purchase;

class PurchasePrintTest : public PurchaseWindowTest {
protected:
    void SetUp() override
    {
        PurchaseWindowTest::SetUp();
        Context& c = ctx();
        c.gUserId = -1;  // the super user saves the purchase
        c.gCompName = "Tarnvale Medicals";
        c.gCompAdd1 = "12 Mill Road";
        c.gCompAdd2 = "Near Bus Stand";
        c.gCompCity = "Kochi";
        c.gCompPin = "682001";
        c.gCompState = "Kerala";
        c.gCompLine1.clear();
        c.gCompLine2.clear();
        c.gCompPhone = "0484 220011";
        c.gSstNo = "LST-1234";
        c.gCstNo = "CST-5678";
        c.gEccNo = "FDA-20/77";
        c.gRoAdd1 = "Regd. 3 Fort Road";
        c.gRoAdd2 = "Kochi 682001";
        db::Connection& m = *c.gCnMst;
        m.execute("INSERT INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) VALUES (40, '9 Dock Road', 'Mattancherry', "
                  "'Kochi', '682002')");
        m.execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (1, 1, 'Loose Tabs 10s')");
        m.execute("INSERT INTO PrdMst2 (PrdId2, NewId, PrdName2) VALUES (1, 1, '10x10')");
        m.execute("INSERT INTO PrdMst4 (PrdId4, NewId, PrdName4) VALUES (1, 1, 'Cipla Ltd')");
        m.execute("UPDATE PrdMst SET PrdId1 = 1, PrdId2 = 1, PrdId4 = 1 WHERE PrdId = 501");
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {dir.filePath("Bills")});
        // The program settings of this test alone: the port leads to a file.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath("settings"));
        port = dir.filePath("lpt1.dev");
        QFile(port).open(QIODevice::WriteOnly);
        QSettings().setValue("Ports/LPT1", port);
        previous = print::setPrinterSystem(std::make_unique<print::SystemPrinters>());
    }
    void TearDown() override
    {
        print::setPrinterSystem(std::move(previous));
        QSettings().clear();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        PurchaseWindowTest::TearDown();
    }

    QTemporaryDir dir;
    QString port;
    std::unique_ptr<print::PrinterSystem> previous;
};

TEST_F(PurchasePrintTest, SavePrintInFormat13SendsTheTaxInvoiceToLpt1)
{
    // The settings ship format "13" for the purchase bill.
    FrmPurPhrmI* w = open(92);
    newDocument(*w, "P");
    w->DTPDate->setValue(QDate(2024, 6, 1));
    w->DTPDueDate->setValue(QDate(2024, 6, 1));
    partyByCode(*w, "R1");
    w->TxtOrderNo->setFocus();
    QTest::keyClicks(w->TxtOrderNo, "ORD-9");
    w->DTPOrderDate->setValue(QDate(2024, 5, 30));
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colQty, "10");
    typeCell(*w, 1, colRate, "5");
    typeCell(*w, 1, colMRP, "8");

    // The bill-wise adjustment is closed; on "Report View" the clerk picks
    // Printer with a click, keeps Text Mode, presses Enter on OK and closes it.
    QStringList seen;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        if (auto* bill = qobject_cast<printing::dialogs::RptPhrmBill*>(d)) {
            clerk.stop();
            seen << bill->objectName();
            QTest::mouseClick(bill->optPrinter, Qt::LeftButton);
            seen << QString::number(bill->optPrinter->isChecked() && bill->optTextMode->isChecked());
            bill->cmdOk->setFocus();
            QTest::keyClick(bill->cmdOk, Qt::Key_Return);
            bill->reject();
            return;
        }
        seen << d->objectName();
        d->reject();
    });
    clerk.start();
    // The purchase as typed, kept as a picture when VEVARE_SCREENSHOT_DIR names a folder.
    const QString shots = qEnvironmentVariable("VEVARE_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        w->grab().save(QDir(shots).filePath("purchase_format13.png"));
    w->runCommand(entries::ItemDocWindow::CmdSavePrint);
    ASSERT_TRUE(w->blnSaved);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.contains("RptPhrmBill"); }, 5000));
    EXPECT_EQ(seen.mid(seen.indexOf("RptPhrmBill")), (QStringList{"RptPhrmBill", "1"}));

    // The lorry-receipt date of a purchase is the day it was saved.
    QFile g(VV_FINDTESTDATA("golden/purchase_window.txt"));
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    QByteArray expected = g.readAll();
    expected.replace("##LRDATE##", QDate::currentDate().toString("dd-MM-yyyy").toLatin1());
    EXPECT_EQ(readAll(port), expected);
}

} // namespace
} // namespace vv::test
