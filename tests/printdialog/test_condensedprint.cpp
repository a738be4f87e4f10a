// "Report View" with Printer and Text Mode reaching the condensed layouts:
// the formats the company settings ship for purchases and notes, and a sale
// of 28 lines in format 13 on two pages of 72 lines, the dialog driven by
// the clerk's keys.

#include "common/print_fixture.h"
#include "printdialog/rptphrmbill_fixture.h"
#include "printing/dialogs/textformats.h"

#include <QPushButton>
#include <QTest>

namespace vv::test {
namespace {

class CondensedPrintTest : public BillPrintTest {
protected:
    void SetUp() override
    {
        BillPrintTest::SetUp();
        port = out.filePath("lpt1.dev");
        QFile(port).open(QIODevice::WriteOnly);
        printers->ports["LPT1"] = port;
        ctx().gCnSet->execute("INSERT INTO PrintSet (PrintSetId, NewId, PrintName, LocFldr) VALUES (1, 1, 'LPT1', ?)",
                              {out.filePath("Bills")});
    }

    // A click on Printer, Text Mode as the dialog opens, then Enter on OK.
    void printByKeys(int kind, long spId)
    {
        ctx().gDocId = kind;
        ctx().gSpId = spId;
        const std::unique_ptr<printing::dialogs::RptPhrmBill> d = dialog();
        d->show();
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
        ASSERT_TRUE(d->optTextMode->isChecked());
        QTest::mouseClick(d->optPrinter, Qt::LeftButton);
        ASSERT_TRUE(d->optPrinter->isChecked());
        d->cmdOk->setFocus();
        QTest::keyClick(d->cmdOk, Qt::Key_Return);
    }

    QList<QByteArray> sentLines() const
    {
        QList<QByteArray> lines = readAll(port).split('\n');
        if (!lines.isEmpty() && lines.back().isEmpty())
            lines.pop_back();
        for (QByteArray& l : lines)
            l.chop(1);
        return lines;
    }

    ScopedPrinters printers;
    QString port;
};

TEST_F(CondensedPrintTest, EveryCondensedFormatNamesALayoutThisProgramPrints)
{
    for (const char* format : {"13", "14", "15", "19", "20", "22", "23"}) {
        SCOPED_TRACE(format);
        const printing::dialogs::TextFormat f = printing::dialogs::vevareTextFormat(QString::fromLatin1(format));
        ASSERT_EQ(f.action, printing::dialogs::TextFormat::Action::Layout);
        EXPECT_TRUE(printing::textbill::hasLayout(f.layout));
    }
}

TEST_F(CondensedPrintTest, APurchaseAndANotePrintInTheShippedFormat)
{
    // The settings ship "13" for purchases and goods-received notes.
    storeBill(21, 92, "P", 4, Party);
    storeBill(22, 94, "G", 5, Party);
    for (const auto& [kind, id, number] : {std::tuple{92, 21L, "P4"}, std::tuple{94, 22L, "G5"}}) {
        SCOPED_TRACE(kind);
        QFile(port).open(QIODevice::WriteOnly | QIODevice::Truncate);
        printByKeys(kind, id);
        const QList<QByteArray> lines = sentLines();
        ASSERT_EQ(lines.size(), 72);
        EXPECT_TRUE(lines[5].contains(QByteArray("Inv. No.    : ") + number)) << lines[5].toStdString();
        EXPECT_TRUE(lines[6].startsWith("\x0fM/s Ramesh Stores "));
        // 204.20 of goods with their tax, less 10 and 1, plus 2 and 0.80.
        EXPECT_TRUE(lines[13 + 27 + 12].endsWith("Net Amount" + QByteArray(20, ' ') + "196.00"))
            << lines[52].toStdString();
    }
}

TEST_F(CondensedPrintTest, ASaleOf28LinesPrintsTwoPagesOf72Lines)
{
    setFormat(93, 2, "13");
    db::Connection& y = *ctx().gCnYear;
    y.execute("INSERT INTO SP (SPId, DocPref, DocNo, NewId, OldId, DocId, DocDate, Act1Id, CNTId, UserId) "
              "VALUES (30, 'S', 40, 1, 1, 93, '2024-06-01', 40, 40, -1)");
    y.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 28) "
              "INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, Qty1, Rate, UnitId, PrdExt5) "
              "SELECT 300 + i, 30, i, 501, 1, 0, 10, 1, '0' FROM n");
    printByKeys(93, 30);
    const QList<QByteArray> lines = sentLines();
    ASSERT_EQ(lines.size(), 144);
    // The head again on the second page; serials 1 to 27, then 28 and the fill.
    EXPECT_EQ(lines.mid(72, 13), lines.mid(0, 13));
    EXPECT_TRUE(lines[13 + 26].startsWith("\x0f" "27   "));
    EXPECT_TRUE(lines[72 + 13].startsWith("\x0f" "28   "));
    EXPECT_EQ(lines[72 + 14], "");
    EXPECT_TRUE(lines[13 + 27 + 8].contains("Total No. of Product 27.00 "));
    EXPECT_TRUE(lines[72 + 13 + 27 + 8].contains("Total No. of Product 28.00 "));
}

} // namespace
} // namespace vv::test
