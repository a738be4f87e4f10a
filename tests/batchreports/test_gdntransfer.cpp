// The inter-godown transfer list: the pairs of out and in documents and
// their lines, the list's lines by hand, and the criteria window reached by
// name, driven with keys, each Ok opening its own list, and the list printed
// for the dot-matrix printer against its golden text.

#include "services/services_fixture.h"

#include "../common/print_fixture.h"
#include "printing/golden.h"

#include "app/VUZIrudiv.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "platform/ui/datepicker.h"
#include "reports/stock/gdntransfer.h"
#include "platform/ui/twips.h"
#include "support/window_fit.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace vv;
using namespace vv::reports;
using vv::test::scripted;

namespace {

// April: T1 Main -> Back (Paracip 10, Cofsil 0); "t " 2 out of Main with two
// in documents "T" 2, into Shop (Paracip 4) and into Back (Cofsil 6); T3 out
// without an in document; T4 in May.
class TransferTest : public vv::test::ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        addUnit(1, "Strip");
        addProduct(100, 1);
        addProduct(200, 1);
        mst().execute("UPDATE PrdMst SET PrdName = 'Paracip' WHERE PrdId = 100");
        mst().execute("UPDATE PrdMst SET PrdName = 'Cofsil' WHERE PrdId = 200");
        mst().execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (1, ?, 1, 'Main'), (2, ?, 1, 'Back'), "
                      "(3, ?, 1, 'Shop')",
                      {company(), company(), company()});
        doc(191, d(4, 5), "T", 1, 1);
        line(doc(192, d(4, 5), "T", 1, 2), 100, "AB12 ", "2025-06-30", 10, 5, 8, "1x", 5);
        line(doc(192, d(4, 5), "T", 1, 2), 200, "C9", "", 0, 3, 4, "5", 12, 2);
        doc(191, d(4, 7), "t ", 2, 1);
        line(doc(192, d(4, 7), "T", 2, 3), 100, "AB12", "2025-06-30", 4, 5, 8, "2", 5);
        line(doc(192, d(4, 7), "T", 2, 2), 200, "C9", "", 6, 3, 4, "6", 12);
        doc(191, d(4, 9), "T", 3, 1);
        doc(191, d(5, 1), "T", 4, 1);
        line(doc(192, d(5, 1), "T", 4, 2), 100, "AB12", "", 1, 5, 8, "1", 5);
    }
    // A document of the kind into the godown; the in documents of one
    // transfer share a header when asked for twice with the same godown.
    static long doc(int kind, const QDate& date, const QString& prefix, int no, int godown)
    {
        const db::Recordset rs = year().query("SELECT SPId FROM SP WHERE DocId = ? AND DocPref = ? AND DocNo = ? "
                                              "AND GdnId = ?",
                                              {kind, prefix, no, godown});
        if (!rs.empty())
            return static_cast<long>(rs.field(0, 0).toInt());
        const long id = document(kind, date);
        year().execute("UPDATE SP SET DocPref = ?, DocNo = ?, GdnId = ? WHERE SPId = ?", {prefix, no, godown, id});
        return id;
    }
    static void line(long sp, long product, const QString& batch, const QString& expiry, double qty, double rate,
                     double mrp, const QString& tax, double taxRate, int srNo = 1)
    {
        year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, Qty, UnitId, Rate, MRPRate, RgEntNo, RgPgNo, "
                       "PrdExt5, ExRate) VALUES ((SELECT coalesce(max(SpDetId), 0) + 1 FROM SPDet), ?, ?, ?, ?, 1, ?, "
                       "?, ?, ?, ?, ?)",
                       {sp, srNo, product, qty, rate, mrp, batch, expiry, tax, taxRate});
    }
    TransferCriteria all() const { return {company(), yearId(), d(4, 1), d(4, 30), 0, 0, 0}; }
    static QStringList cells(const std::vector<ScreenLine>& lines)
    {
        QStringList out;
        for (const ScreenLine& l : lines)
            out << l.cells.join(u'|');
        return out;
    }
};

TEST_F(TransferTest, EachInDocumentOfAnOutDocumentIsAGroup)
{
    const QString blank = QStringList(9, " ").join('|');
    EXPECT_EQ(cells(LvwGdnTransfer::transferLines(gdnTransfers(year(), mst(), all()))),
              QStringList({
                  "Main - Back 05-Apr-2024 T1| | | | | | | | ",
                  "Paracip|AB12|30-06-2025|10.00|Strip unit|5.00|8.00|VATE|5.00",
                  "Cofsil|C9| | |Strip unit|3.00|4.00| |12.00",
                  "Group Total| | |10.00| | | | | ",
                  blank,
                  "Main - Shop 07-Apr-2024 t 2| | | | | | | | ",
                  "Paracip|AB12|30-06-2025|4.00|Strip unit|5.00|8.00|CST|5.00",
                  "Group Total| | |4.00| | | | | ",
                  blank,
                  "Main - Back 07-Apr-2024 t 2| | | | | | | | ",
                  "Cofsil|C9| |6.00|Strip unit|3.00|4.00|VATI|12.00",
                  "Group Total| | |6.00| | | | | ",
                  "Grand Total| | |20.00| | | | | ",
              }));

    // One product: a transfer without it gives nothing; one into Shop alone.
    TransferCriteria c = all();
    c.productId = 200;
    EXPECT_EQ(cells(LvwGdnTransfer::transferLines(gdnTransfers(year(), mst(), c))),
              QStringList({"Main - Back 05-Apr-2024 T1| | | | | | | | ", "Cofsil|C9| | |Strip unit|3.00|4.00| |12.00",
                           "Group Total| | |0.00| | | | | ", blank, "Main - Back 07-Apr-2024 t 2| | | | | | | | ",
                           "Cofsil|C9| |6.00|Strip unit|3.00|4.00|VATI|12.00", "Group Total| | |6.00| | | | | ",
                           "Grand Total| | |6.00| | | | | "}));
    c = all();
    c.toGodown = 3;
    const auto shop = gdnTransfers(year(), mst(), c);
    ASSERT_EQ(shop.size(), 1u);
    EXPECT_EQ(shop[0].toGodown, "Shop");
    // No transfer in the period: the grand total alone.
    c = all();
    c.from = c.to = d(6, 1);
    EXPECT_EQ(cells(LvwGdnTransfer::transferLines(gdnTransfers(year(), mst(), c))),
              QStringList({"Grand Total| | |0.00| | | | | "}));
}

// A transfer-in of another year that reuses a number of this year's (T 3,
// stored with another year id, as a merged file holds it) is no pair of
// this year's transfer-out T 3: the three groups of April stay as they are.
TEST_F(TransferTest, AnInDocumentOfAnotherYearIsNoPairOfThisYearsTransfer)
{
    const long in = doc(192, d(4, 9), "T", 3, 2);
    line(in, 100, "AB12", "", 7, 5, 8, "1", 5);
    year().execute("UPDATE SP SET OldId = OldId + 7 WHERE SPId = ?", {in});
    const QStringList lines = cells(LvwGdnTransfer::transferLines(gdnTransfers(year(), mst(), all())));
    EXPECT_EQ(lines.filter("Group Total").size(), 3);
    EXPECT_EQ(lines.last(), "Grand Total| | |20.00| | | | | ");
}

// Two transfer-out documents of one prefix and number (T 4, out of Main and
// out of Shop in May) both find the one transfer-in document T 4: each lists
// it under its own heading with its own group total.
TEST_F(TransferTest, AnInDocumentSharedByTwoOutDocumentsIsListedUnderEach)
{
    doc(191, d(5, 2), "T", 4, 3);
    TransferCriteria c = all();
    c.from = d(5, 1);
    c.to = d(5, 31);
    const QString blank = QStringList(9, " ").join('|');
    EXPECT_EQ(cells(LvwGdnTransfer::transferLines(gdnTransfers(year(), mst(), c))),
              QStringList({
                  "Main - Back 01-May-2024 T4| | | | | | | | ",
                  "Paracip|AB12| |1.00|Strip unit|5.00|8.00|VATE|5.00",
                  "Group Total| | |1.00| | | | | ",
                  blank,
                  "Shop - Back 02-May-2024 T4| | | | | | | | ",
                  "Paracip|AB12| |1.00|Strip unit|5.00|8.00|VATE|5.00",
                  "Group Total| | |1.00| | | | | ",
                  "Grand Total| | |2.00| | | | | ",
              }));
}

TEST_F(TransferTest, CriteriaWindowByNameChecksAndOpensAListPerOk)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    auto* w = qobject_cast<RptGdnTransfer*>(mainWindow->openWindow("RptGdnTransfer"));
    ASSERT_TRUE(w);
    QApplication::processEvents();
    EXPECT_EQ(w->windowTitle(), "Inter Godown Transfer Report");
    // 8340 x 4935 twips at 1500, 1000, every control inside, none over another.
    EXPECT_EQ(w->size(), QSize(ui::twipsToPixels(8340), ui::twipsToPixels(4935)));
    EXPECT_EQ(w->property("vvPlacement").toPoint(), QPoint(1500 / 15, 1000 / 15));  // whole pixels
    EXPECT_EQ(test::controlsOutOfPlace(w), QStringList());
    EXPECT_FALSE(w->fromGodown->CmbSelected->isEnabled());
    // The clerk tabs to "&Ok" and presses Space.
    const auto pressOk = [&] {
        ui::closeDroppedLists();
        w->cmdOk->setFocus();
        QTest::keyClick(w->cmdOk, Qt::Key_Space);
        QApplication::processEvents();
    };
    const auto typeInto = [&](QComboBox* combo, const QString& text) {
        combo->setFocus();
        QApplication::processEvents();
        ui::closeDroppedLists();
        combo->setEditText(QString());
        QTest::keyClicks(combo, text);
        QTest::keyClick(combo, Qt::Key_Tab);
        QApplication::processEvents();
        ui::closeDroppedLists();
    };
    w->fromGodown->OptSelected->setFocus();
    w->fromGodown->OptSelected->setChecked(true);
    scripted().expect("Please select From Godown", ui::vbInformation, "Information Message");
    pressOk();
    scripted().verify();
    scripted().expect("Godown name not found in the master.", ui::vbInformation, "Validation Message");
    typeInto(w->fromGodown->CmbSelected, "Attic");
    scripted().verify();
    typeInto(w->fromGodown->CmbSelected, "main");
    w->toGodown->OptSelected->setFocus();
    w->toGodown->OptSelected->setChecked(true);
    typeInto(w->toGodown->CmbSelected, "Main");
    scripted().expect("From Godown and To Godown cannot be same.", ui::vbInformation, "Information Message");
    pressOk();
    scripted().verify();
    ui::closeDroppedLists();
    EXPECT_EQ(QApplication::focusWidget(), w->fromGodown->CmbSelected);

    typeInto(w->toGodown->CmbSelected, "Shop");
    w->dtpToDt->setValue(d(4, 30));
    const int before = static_cast<int>(mainWindow->mdiArea()->subWindowList().size());
    pressOk();
    pressOk();
    QList<LvwGdnTransfer*> lists;
    for (QMdiSubWindow* s : mainWindow->mdiArea()->subWindowList())
        if (auto* l = qobject_cast<LvwGdnTransfer*>(s->widget()))
            lists << l;
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(static_cast<int>(mainWindow->mdiArea()->subWindowList().size()), before + 2);
    LvwGdnTransfer* list = lists.front();
    EXPECT_EQ(list->windowTitle(), "Stock Movement");
    EXPECT_EQ(list->heading(0)->text(), "Inter Godown Stock Transfer report from - Main to - Shop");
    EXPECT_EQ(list->heading(1)->text(), "Between date 01/04/2024 and 30/04/2024.");
    EXPECT_TRUE(list->optText->isChecked());
    EXPECT_EQ(list->optText->text(), "Dot Matrix Printer");
    ASSERT_EQ(list->list->rowCount(), 4);  // heading, line, group and grand total
    EXPECT_EQ(list->list->text(3, 0), "Grand Total");
    EXPECT_EQ(list->list->text(3, 3), "4.00");

    // A list whose transfers cannot be read names its step, then shows its grand total.
    year().execute("ALTER TABLE SPDet RENAME TO SPDetAway");
    scripted().expect("(Populating list) ", ui::vbOK, "Information Message");
    pressOk();
    scripted().verify();
    year().execute("ALTER TABLE SPDetAway RENAME TO SPDet");
    auto* failed = qobject_cast<LvwGdnTransfer*>(mainWindow->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(failed);
    ASSERT_EQ(failed->list->rowCount(), 1);
    EXPECT_EQ(failed->list->text(0, 0), "Grand Total");
}

TEST_F(TransferTest, DotMatrixPrintIsTheGoldenText)
{
    ASSERT_NO_FATAL_FAILURE(showLoggedIn());
    Context& c = ctx();
    c.gCompName = "Tarnvale Medicals";
    c.gCompAdd1 = "12 Mill Road";
    c.gCompAdd2 = "Kottayam";
    c.gCompCity = "Kochi";
    c.gCompPin = "682001";
    c.gCompState = "Kerala";
    c.gCompLine1 = "DL 20/123";
    c.gCompPhone = "0484 22";
    c.gCompLine2 = "TIN 3201";
    test::ScopedPrinters printers;
    printers->pageHeight = 40 / 6.0 * 1440;
    // The text printer on LPT1.
    const QString port = QDir(c.gAppPath).filePath("lpt1.dev");
    QFile(port).open(QIODevice::WriteOnly);
    printers->ports["LPT1"] = port;
    auto* w = qobject_cast<RptGdnTransfer*>(mainWindow->openWindow("RptGdnTransfer"));
    ASSERT_TRUE(w);
    w->dtpToDt->setValue(d(4, 30));
    w->cmdOk->setFocus();
    QTest::keyClick(w->cmdOk, Qt::Key_Space);
    QApplication::processEvents();
    auto* list = qobject_cast<LvwGdnTransfer*>(mainWindow->mdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->optText->isChecked());  // "Dot Matrix Printer"
    list->cmdPrint->setFocus();
    QTest::keyClick(list->cmdPrint, Qt::Key_Space);
    QApplication::processEvents();
    const std::string golden = test::readAll(VV_FINDTESTDATA("golden/LvwGdnTransfer.txt")).toStdString();
    EXPECT_EQ(test::readAll(QDir(c.gAppPath).filePath("LvwPrint.txt")).toStdString(), golden);
    EXPECT_EQ(test::readAll(port).toStdString(), golden);  // what reached the printer
}

} // namespace
