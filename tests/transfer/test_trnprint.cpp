// A stored transfer printed with Print through "Report View" with Printer
// and Text Mode in the company's text format 13: the condensed tax invoice of
// the out document reaches the port LPT1, which the program settings lead to
// a file, naming the From account as the party; the dialog is told the
// transfer's caption.

#include "transfer_fixture.h"

#include "common/print_fixture.h"
#include "platform/print/printers.h"
#include "printing/dialogs/RptPhrmBill.h"
#include "support/modal_closer.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace vv::test {
namespace {

class TrnPrintTest : public TransferTest {
protected:
    void SetUp() override
    {
        TransferTest::SetUp();
        Context& c = ctx();
        c.gCompName = "Tarnvale Medicals";
        c.gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                          {dir.filePath("Bills")});
        c.gCnSet->execute("DELETE FROM PrnFrmt WHERE DocId = 191");
        c.gCnSet->execute("INSERT INTO PrnFrmt (PrnFrmtId, NewId, OldId, DocId, FrmtName) VALUES "
                          "((SELECT coalesce(max(PrnFrmtId), 0) + 1 FROM PrnFrmt), 1, 2, 191, '13')");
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
        TransferTest::TearDown();
    }

    // A new transfer T of 01/06/2024 from R1 to K1, side godown and store,
    // with the first offered row and the product bc on its first line.
    void typeTransfer(FrmGdn191& w)
    {
        activate(w);
        typeIn(w.TxtDocPrefix, "T");
        scripted().expect("Do you want to add new transfer?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::New; }, 2000));
        w.DTPDate->setValue(QDate(2024, 6, 1));
        typeIn(w.TxtParty, "R1");
        typeIn(w.TxtToParty, "K1");
        typeIn(w.CboToGdn, "SIDE GODOWN");
        typeIn(w.CboToCost, "STORE");
        pickTransferRow(0);
        typeCell(w, 1, trn::colPrdCode, "bc");
    }
    // Saves with Alt+S ("&Save"; the window has no function keys), the
    // bill-wise dialogs closed, until the window is idle.
    static void saveWithAltS(FrmGdn191& w)
    {
        ModalCloser billwise;
        activate(w);
        ui::closeDroppedLists();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == ItemDocWindow::DocState::Idle; }, 3000));
    }

    QTemporaryDir dir;
    QString port;
    std::unique_ptr<print::PrinterSystem> previous;
};

TEST_F(TrnPrintTest, PrintSendsTheOutDocumentInFormat13ToTheCompanysPort)
{
    stockBatch("B1", "2026-06-30", 2);
    // The product's description (its part list 1) and the From account's address.
    db::Connection& m = *ctx().gCnMst;
    m.execute("INSERT INTO PrdMst1 (PrdId1, NewId, PrdName1) VALUES (7, 1, 'Amoxy Caps 250')");
    m.execute("UPDATE PrdMst SET PrdId1 = 7 WHERE PrdId = 503");
    m.execute("INSERT OR REPLACE INTO ActDet (ActId, MAdd1, MAdd2, MCity, MPin) VALUES "
              "(40, '12 Market Road', 'Ernakulam', 'Kochi', '682011')");
    FrmGdn191& w = openTransfer();
    ASSERT_NO_FATAL_FAILURE(typeTransfer(w));
    ASSERT_NO_FATAL_FAILURE(saveWithAltS(w));
    activate(w);
    typeIn(w.TxtDocPrefix, "T");
    typeIn(w.TxtDocNo, "1");
    ASSERT_EQ(w.docState(), ItemDocWindow::DocState::Shown);

    // On "Report View" the clerk picks Printer, keeps Text Mode and presses Enter on OK.
    QStringList seen;
    QTimer clerk;
    clerk.setInterval(20);
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        auto* bill = qobject_cast<printing::dialogs::RptPhrmBill*>(QApplication::activeModalWidget());
        if (!bill)
            return;
        clerk.stop();
        seen << bill->windowTitle();
        QTest::mouseClick(bill->optPrinter, Qt::LeftButton);
        bill->cmdOk->setFocus();
        QTest::keyClick(bill->cmdOk, Qt::Key_Return);
        bill->reject();
    });
    clerk.start();
    w.runCommand(ItemDocWindow::CmdPrint);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !seen.isEmpty(); }, 5000));
    EXPECT_EQ(seen, QStringList{"Inter Cost Center Transfer Report"});
    EXPECT_EQ(ctx().gDocId, 191);
    const QByteArray sent = readAll(port);
    EXPECT_FALSE(sent.isEmpty());
    // The out document's number and date, and its batch line: 2 boxes of B1 at 25.00.
    EXPECT_TRUE(sent.contains("Inv. No.    : T1 ")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("Date        : 01-06-2024")) << sent.toStdString();
    // The party block: the out document keeps no chosen party, so it names the
    // account it posts, the From side's; its address lines below.
    const QList<QByteArray> lines = sent.split('\n');
    const auto starting = [&](const QByteArray& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.startsWith("\x0f" + text); });
    };
    EXPECT_TRUE(starting("M/s Ramesh Stores   ")) << sent.toStdString();
    EXPECT_TRUE(starting("12 Market Road   "));
    EXPECT_TRUE(starting("Ernakulam   "));
    EXPECT_TRUE(starting("Kochi - 682011   "));
    const bool batchLine = std::any_of(lines.begin(), lines.end(), [](const QByteArray& l) {
        return l.startsWith("\x0f" "1     Amoxy Caps 250 ") && l.contains(" B1 ") && l.contains("30-06-2026")
               && l.contains(" 2 Box") && l.contains("25.00") && l.trimmed().endsWith("50.00");
    });
    EXPECT_TRUE(batchLine) << sent.toStdString();
}

// Save leaves the in document, written last, as the context's document;
// Save&Print hands the dialog the out document just saved.
TEST_F(TrnPrintTest, SaveLeavesTheInDocumentAndSavePrintPrintsTheOutDocument)
{
    stockBatch("B1", "2026-06-30", 2);
    FrmGdn191& w = openTransfer();
    const auto typeOneBox = [&] {
        typeTransfer(w);
        w.FG->setTextMatrix(1, trn::colQty, "1");
    };
    const auto storedId = [](int kind, int no) {
        return qint64(year().query("Select SPId from SP where DocId = ? and DocNo = ?", {kind, no}).field(0, 0).toInt());
    };
    typeOneBox();
    ASSERT_NO_FATAL_FAILURE(saveWithAltS(w));
    EXPECT_EQ(ctx().gSpId, storedId(192, 1));

    typeOneBox();
    qint64 printed = -1;
    QTimer clerk;
    clerk.setInterval(20);
    // The bill-wise dialogs closed, the print dialog seen and closed.
    QObject::connect(&clerk, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* bill = qobject_cast<printing::dialogs::RptPhrmBill*>(modal)) {
            printed = ctx().gSpId;
            bill->reject();
        } else if (auto* d = qobject_cast<QDialog*>(modal)) {
            d->reject();
        }
    });
    clerk.start();
    w.runCommand(ItemDocWindow::CmdSavePrint);
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed >= 0; }, 5000));
    EXPECT_EQ(printed, storedId(191, 2));
}

} // namespace
} // namespace vv::test
