// A trading bill printed in text mode through the trading sales print
// dialog: with the company's text format "4" the dialog prints the cash bill
// the window hands it, equal byte for byte to its golden file.

#include "trading_fixture.h"

#include "printing/dialogs/tradingdialogs.h"
#include "printing/golden.h"

#include <QFile>
#include <QRadioButton>
#include <QTimer>

namespace vv::test {
namespace {

using entries::trading::headerGodownCols;

class TradingPrintTest : public TradingTest {};

TEST_F(TradingPrintTest, CashBillFormatThroughRptSalesMatchesItsGoldenFile)
{
    // The real dialog, as the program registers it.
    for (const auto& [name, factory] : formerDialogs)
        if (name == "RptSales")
            app::WindowRegistry::instance().add(name, factory);
    Context& c = ctx();
    c.gCompName = "Tarnvale Rx.";
    c.gCompAdd1 = "12 Mill Road";
    c.gCompAdd2 = "Near the Old Market";
    c.gCompCity = "Ravensford";
    c.gCompPin = "560001";
    c.gCnSet->execute("DELETE FROM PrnFrmt WHERE NewId = 1 AND DocId = 7");
    c.gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) VALUES (9070, 1, 2, 7, '4')");

    FrmSalesBill& w = openBill();
    startBill(w);
    typeIn(w.TxtParty, "R1");
    const auto& k = headerGodownCols();
    typeCell(w, w.FG, 1, k.code, "LT");
    typeCell(w, w.FG, 1, k.qty, "5");
    typeCell(w, w.FG, 1, k.free, "2");
    typeCell(w, w.FG, 2, k.code, "BS");
    typeIn(w.footer->rateBox(0), "10");
    ASSERT_TRUE(save(w));
    showNumber(w, "1");

    // The clerk ticks the printer in text mode and presses OK; no text printer is set up here.
    bool ran = false;
    auto* timer = new QTimer(&w);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&] {
        auto* d = qobject_cast<printing::dialogs::RptSales*>(QApplication::activeModalWidget());
        if (!d)
            return;
        timer->stop();
        ran = true;
        d->optPrinter->click();
        d->optTextMode->setChecked(true);
        scripted().expect("Invalid Printer Name.");
        d->cmdOk_Click();
        d->reject();
    });
    timer->start();
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_TRUE(ran);
    scripted().verify();

    QFile printed(QDir(c.gPrnFldr).filePath("SalesBill99.txt")), golden(VV_FINDTESTDATA("golden/cashbill.txt"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly)) << printed.fileName().toStdString();
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), golden.readAll());
}

} // namespace
} // namespace vv::test
