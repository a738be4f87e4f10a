// Correcting a batch's number and expiry: the list of batches with a
// movement, the duplicate check in the new month, the three tables changed
// together (and nothing when one fails), the stored day kept when only the
// number changes, and the window by its keys up to the sales picker's list.

#include "window_fixture.h"

#include "entries/openingstock/FrmModPrd.h"
#include "platform/ui/reportlist.h"
#include "services/batches/batches.h"
#include "services/batches/correction.h"

#include <QLocale>
#include <QDateEdit>

namespace vv::test {
namespace {

namespace bt = services::batches;

// Batch B12 (20) of the batched product, 31 Mar 2026, and B13 (21) of April,
// with movements; a batch without one (22); lines and an opening row of
// B12 in March in several spellings, and a line of another product.
class CorrectionTest : public OpStkWindowTest {
protected:
    void SetUp() override
    {
        OpStkWindowTest::SetUp();
        db::Connection& y = year();
        y.execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (20, 1, 503, 'B12', "
                  "'2026-03-31'), (21, 1, 503, 'B13', '2026-04-30'), (22, 1, 503, 'B14', '2026-05-31')");
        y.execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                  "BasQty) VALUES (30, 20, 1, 1, 1, 1, 99, 5, '2024-04-01', 3), (31, 21, 1, 1, 1, 1, 92, 1, "
                  "'2024-04-10', 2)");
        y.execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, RgEntNo, RgPgNo) VALUES (1, 1, 1, 503, 'b12 ', "
                  "'15/Mar/2026'), (2, 1, 2, 503, ' B12', '31/Mar/2026'), (3, 1, 3, 501, 'B12', '31/Mar/2026'), "
                  "(4, 1, 4, 503, 'B12', '30/Apr/2026')");
        y.execute("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, PrdId, PrdExt1, PrdExt2, RefId) VALUES "
                  "(5, 1, 1, 99, 503, 'B12', '31/Mar/2026', 1)");
    }
    static bt::BatchCorrection correction(const QString& no, const QDate& expiry)
    {
        return {503, 20, "B12", QDate(2026, 3, 31), no, expiry};
    }
    static QStringList state()
    {
        return rows("Select 'E', PrdEntId, RgEntNo, RgPgNo from PrdEnt where PrdEntId in (7, 20, 21) union all "
                    "Select 'D', SpDetId, RgEntNo, RgPgNo from SPDet union all "
                    "Select 'O', OpStkId, PrdExt1, PrdExt2 from OpStk");
    }
};

TEST_F(CorrectionTest, TheListHoldsBatchesWithAMovementAndTheirNames)
{
    // Around them: another company's batch with a movement (23), a movement
    // whose batch is gone (19) and one past the last batch (40), and an
    // undated expiry text kept as it stands (24).
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (23, 2, 503, 'X1', "
                   "'2026-03-31'), (24, 1, 503, 'B15', 'soon')");
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                   "BasQty) VALUES (32, 23, 2, 1, 1, 1, 92, 1, '2024-04-10', 1), (33, 19, 1, 1, 1, 1, 92, 1, "
                   "'2024-04-10', 1), (34, 40, 1, 1, 1, 1, 92, 1, '2024-04-10', 1), (35, 24, 1, 1, 1, 1, 92, 1, "
                   "'2024-04-10', 1), (36, 20, 1, 1, 1, 1, 92, 1, '2024-04-11', 1)");
    QStringList out;
    for (const bt::BatchListRow& b : bt::batchesWithMovements(year(), mst(), 1))
        out << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(b.batchId)
                   .arg(b.productName, b.batchNo, b.expiry.toString(Qt::ISODate), b.expiryText);
    EXPECT_EQ(out, (QStringList{"7|Batched Caps|B1|2026-06-30|", "20|Batched Caps|B12|2026-03-31|",
                                "21|Batched Caps|B13|2026-04-30|", "24|Batched Caps|B15||soon"}));
}

TEST_F(CorrectionTest, DuplicatesInTheNewMonthAreRefusedTheBatchItselfNever)
{
    struct Case {
        const char* no;
        QDate expiry;
        bool duplicate;
    };
    for (const Case& c : {Case{"b13", QDate(2026, 4, 1), true}, Case{"B13", QDate(2026, 5, 31), false},
                          Case{"b12", QDate(2026, 3, 31), false}, Case{"B12", QDate(2026, 4, 30), false}}) {
        SCOPED_TRACE(c.no);
        EXPECT_EQ(bt::duplicateBatch(year(), 503, 20, c.no, c.expiry), c.duplicate);
    }
    // Another product's batch of that number and month is no duplicate.
    EXPECT_FALSE(bt::duplicateBatch(year(), 501, 0, "B13", QDate(2026, 4, 30)));
}

TEST_F(CorrectionTest, TheThreeTablesChangeTogether)
{
    struct Case {
        const char* name;
        bt::BatchCorrection c;
        QStringList changed;
    };
    const QStringList untouched{"E|7|B1|2026-06-30", "E|21|B13|2026-04-30", "D|3|B12|31/Mar/2026",
                                "D|4|B12|30/Apr/2026"};
    const std::vector<Case> cases{
        // The case alone: the day stays; both March lines whatever their day and spelling.
        {"case only", correction(" b12 ", QDate(2026, 3, 31)),
         {"E|20|b12|31/Mar/2026", "D|1|b12|31/Mar/2026", "D|2|b12|31/Mar/2026", "O|5|b12|31/Mar/2026"}},
        {"month only", correction("B12", QDate(2026, 5, 31)),
         {"E|20|B12|31/May/2026", "D|1|B12|31/May/2026", "D|2|B12|31/May/2026", "O|5|B12|31/May/2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList before = state();
        const bt::CorrectionCounts n = bt::correctBatch(year(), c.c);
        EXPECT_EQ(n.lines, 2);
        EXPECT_EQ(n.opening, 1);
        QStringList now = state();
        for (const QString& u : untouched)
            EXPECT_TRUE(now.contains(u)) << u.toStdString();
        for (const QString& x : c.changed)
            EXPECT_TRUE(now.contains(x)) << x.toStdString();
        // Back as it was for the next case.
        year().execute("UPDATE PrdEnt SET RgEntNo = 'B12', RgPgNo = '2026-03-31' WHERE PrdEntId = 20");
        year().execute("UPDATE SPDet SET RgEntNo = CASE SpDetId WHEN 1 THEN 'b12 ' ELSE ' B12' END, "
                       "RgPgNo = CASE SpDetId WHEN 1 THEN '15/Mar/2026' ELSE '31/Mar/2026' END WHERE SpDetId IN (1, 2)");
        year().execute("UPDATE OpStk SET PrdExt1 = 'B12', PrdExt2 = '31/Mar/2026'");
        EXPECT_EQ(state(), before);
    }
    // A failure on the opening rows leaves the batch and the lines as they were.
    year().execute("CREATE TRIGGER fail BEFORE UPDATE ON OpStk BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    const QStringList before = state();
    EXPECT_ANY_THROW(bt::correctBatch(year(), correction("B99", QDate(2026, 3, 31))));
    EXPECT_EQ(state(), before);
    EXPECT_FALSE(year().inTransaction());
}

TEST_F(CorrectionTest, TheWindowCorrectsABatchAndTheSalesPickerListsItsNewNumber)
{
    auto* w = qobject_cast<entries::FrmModPrd*>(app::WindowRegistry::instance().create("FrmModPrd", nullptr));
    ASSERT_TRUE(w);
    std::unique_ptr<entries::FrmModPrd> owner(w);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->windowTitle(), "Modify Product");
    ASSERT_EQ(w->LVWPrd->rowCount(), 3);
    // Sorted by name; the serial numbers follow the batch table.
    EXPECT_EQ(w->LVWPrd->text(1, 0), "2");
    EXPECT_EQ(w->LVWPrd->text(1, 2), "B12");
    EXPECT_EQ(w->LVWPrd->text(1, 3), "Mar/2026");
    // The arrow keys fill the boxes row by row, with the stored day.
    w->LVWPrd->setFocus();
    w->LVWPrd->setSelectedRow(0);
    QTest::keyClick(w->LVWPrd, Qt::Key_Down);
    QTest::qWait(1);
    EXPECT_EQ(w->TxtBtchNo->text(), "B12");
    EXPECT_EQ(w->DTPExpDt->date(), QDate(2026, 3, 31));

    // A duplicate in the new month is refused.
    w->TxtBtchNo->setText("B13");
    w->DTPExpDt->setDate(QDate(2026, 4, 30));
    scripted().expect("Product with this Batch No & Expiry Date already exist.", ui::vbOK, "Message");
    QTest::mouseClick(w->CmdModify, Qt::LeftButton);
    scripted().verify();
    EXPECT_TRUE(w->TxtBtchNo->hasFocus());

    // The corrected row shows the number as typed and the date in the
    // computer's short form (here a British one's).
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    w->TxtBtchNo->setText("C12 ");
    w->DTPExpDt->setDate(QDate(2026, 3, 31));
    scripted().expect("Product entry modified.", ui::vbOK, "Message");
    QTest::mouseClick(w->CmdModify, Qt::LeftButton);
    scripted().verify();
    QLocale::setDefault(before);
    EXPECT_EQ(w->TxtBtchNo->text(), "");
    EXPECT_EQ(w->LVWPrd->text(1, 2), "C12 ");
    EXPECT_EQ(w->LVWPrd->text(1, 3), "31/03/2026");
    EXPECT_EQ(rows("Select RgEntNo, RgPgNo from PrdEnt where PrdEntId = 20"), QStringList{"C12|31/Mar/2026"});
    EXPECT_EQ(rows("Select PrdExt1, PrdExt2 from OpStk"), QStringList{"C12|31/Mar/2026"});

    // The sales picker's list of the product names the batch by its new number.
    bt::BatchScope scope{1, 1, 1, 1, 0};
    QStringList names;
    for (const bt::BatchBalance& b : bt::productBatchBalances(year(), mst(), scope, 503, QDate(2024, 6, 1)))
        names << b.batchNo;
    EXPECT_TRUE(names.contains("C12")) << names.join(',').toStdString();
    EXPECT_FALSE(names.contains("B12"));
}

// A batch stored without an expiry keeps none when only its number is
// corrected; a month the clerk gives it is written to all three tables.
TEST_F(CorrectionTest, ABatchWithoutExpiryKeepsNoneUntilTheClerkGivesAMonth)
{
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (23, 1, 503, 'N1', '')");
    year().execute("INSERT INTO PrdEntDet (PrdEntDetId, PrdEntId, NewId, OldId, GdnId, LocId, DocId, SpId, DocDate, "
                   "BasQty) VALUES (32, 23, 1, 1, 1, 1, 99, 6, '2024-04-01', 4)");
    year().execute("INSERT INTO SPDet (SpDetId, SpId, SrNo, PrdId, RgEntNo, RgPgNo) VALUES (5, 2, 1, 503, 'n1', ''), "
                   "(6, 2, 2, 503, 'N1', '31/Mar/2026')");
    year().execute("INSERT INTO OpStk (OpStkId, NewId, OldId, DocId, PrdId, PrdExt1, PrdExt2, RefId) VALUES "
                   "(6, 1, 1, 99, 503, 'N1', '', 1)");
    auto* w = qobject_cast<entries::FrmModPrd*>(app::WindowRegistry::instance().create("FrmModPrd", nullptr));
    ASSERT_TRUE(w);
    std::unique_ptr<entries::FrmModPrd> owner(w);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    int row = -1;
    for (int r = 0; r < w->LVWPrd->rowCount(); ++r)
        if (w->LVWPrd->text(r, 2) == "N1")
            row = r;
    ASSERT_GE(row, 0);
    EXPECT_EQ(w->LVWPrd->text(row, 3), "");
    const auto choose = [&] {
        // The picker holds the date of a row taken before.
        w->DTPExpDt->setDate(QDate(2026, 3, 31));
        w->LVWPrd->setFocus();
        w->LVWPrd->setSelectedRow(row > 0 ? row - 1 : row + 1);
        QTest::keyClick(w->LVWPrd, row > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::qWait(1);
        ASSERT_EQ(w->LVWPrd->selectedRow(), row);
    };
    const auto expiries = [] {
        return rows("Select 'E', RgEntNo, RgPgNo from PrdEnt where PrdEntId = 23 union all "
                    "Select 'D', RgEntNo, RgPgNo from SPDet where SpDetId in (5, 6) union all "
                    "Select 'O', PrdExt1, PrdExt2 from OpStk where OpStkId = 6");
    };
    choose();
    EXPECT_EQ(w->TxtBtchNo->text(), "N1");
    EXPECT_FALSE(w->expiryChosen().isValid());
    EXPECT_EQ(w->DTPExpDt->text().trimmed(), "");

    // Only the number corrected: no expiry anywhere; the dated line of that
    // number is another batch's and stays.
    w->TxtBtchNo->setFocus();
    w->TxtBtchNo->selectAll();
    QTest::keyClicks(w->TxtBtchNo, "N2");
    scripted().expect("Product entry modified.", ui::vbOK, "Message");
    QTest::mouseClick(w->CmdModify, Qt::LeftButton);
    scripted().verify();
    EXPECT_EQ(expiries(), (QStringList{"E|N2|", "D|N2|", "D|N1|31/Mar/2026", "O|N2|"}));
    EXPECT_EQ(w->LVWPrd->text(row, 2), "N2");
    EXPECT_EQ(w->LVWPrd->text(row, 3), "");

    // Up in the blank picker starts from this month; the month given is written.
    choose();
    EXPECT_EQ(w->TxtBtchNo->text(), "N2");
    w->DTPExpDt->setFocus();
    QTest::keyClick(w->DTPExpDt, Qt::Key_Up);
    EXPECT_EQ(w->expiryChosen(), QDate::currentDate());
    w->DTPExpDt->setDate(QDate(2027, 1, 31));
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    scripted().expect("Product entry modified.", ui::vbOK, "Message");
    QTest::mouseClick(w->CmdModify, Qt::LeftButton);
    scripted().verify();
    QLocale::setDefault(before);
    EXPECT_EQ(expiries(), (QStringList{"E|N2|31/Jan/2027", "D|N2|31/Jan/2027", "D|N1|31/Mar/2026", "O|N2|31/Jan/2027"}));
    // The row shows the computer's short date (here a British one's).
    EXPECT_EQ(w->LVWPrd->text(row, 3), "31/01/2027");
}

// Without an expiry, another batch of the number without one is the duplicate.
TEST_F(CorrectionTest, WithoutExpiryTheDuplicateIsABatchWithoutOne)
{
    year().execute("INSERT INTO PrdEnt (PrdEntId, NewId, PrdId, RgEntNo, RgPgNo) VALUES (23, 1, 503, 'N1', ''), "
                   "(24, 1, 503, 'N2', '2026-03-31')");
    EXPECT_TRUE(bt::duplicateBatch(year(), 503, 20, "n1", QDate()));
    EXPECT_FALSE(bt::duplicateBatch(year(), 503, 20, "N2", QDate()));
    EXPECT_FALSE(bt::duplicateBatch(year(), 503, 20, "N1", QDate(2026, 3, 1)));
}

} // namespace
} // namespace vv::test
