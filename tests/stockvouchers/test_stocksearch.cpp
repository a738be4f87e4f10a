// "Search for Stock": the kind's vouchers in SF1Id order, the empty kind,
// both date sorts, and the pick following the highlighted row, handed back
// to the plain window's lngSF1Id or in gSrchDocId.

#include "stockvoucher_fixture.h"

#include <QPushButton>

namespace vv::test {
namespace {

using entries::stock::frmSearchStk;
using entries::stock::frmSrchStkPhrm;

class StockSearchTest : public StockVoucherTest {
protected:
    // Vouchers of the kind, in the order given, with their dates.
    static void store(int kind, const QString& pref, qint64 no, const QDate& date)
    {
        ItemDoc d = voucher(kind, pref, no);
        d.DocDate = date;
        d.lines = {line(1, Loose, Strip, 1, 1, kind >= 100 ? "B" : QString())};
        ASSERT_TRUE(save(d).ok());
    }
    static QStringList column(const entries::DocSearchDialog& d, int col)
    {
        QStringList out;
        for (int r = 0; r < d.list()->rowCount(); ++r)
            out << d.list()->text(r, col);
        return out;
    }
};

TEST_F(StockSearchTest, ListsTheKindsVouchersInOrderAndSortsTheDateByKind)
{
    store(100, "X", 1, QDate(2025, 1, 2));
    store(101, "X", 1, QDate(2024, 6, 1));  // another kind: never listed
    store(100, "", 2, QDate(2025, 2, 1));
    store(100, "X", 3, QDate(2024, 12, 5));
    struct Case {
        int kind;
        bool byDay;
        QStringList sorted;
    };
    for (const Case& c : {Case{100, true, {"X  3", "X  1", "  2"}}, Case{100, false, {"  2", "X  1", "X  3"}}}) {
        SCOPED_TRACE(c.byDay);
        ctx().gDocId = c.kind;
        std::unique_ptr<entries::stock::StockSearchDialog> d;
        if (c.byDay)
            d.reset(new frmSrchStkPhrm);
        else
            d.reset(new frmSearchStk);
        d->show();
        EXPECT_EQ(d->windowTitle(), "Search for Stock");
        EXPECT_EQ(column(*d, 0), (QStringList{"X  1", "  2", "X  3"}));
        EXPECT_EQ(column(*d, 1), (QStringList{"02/Jan/2025", "01/Feb/2025", "05/Dec/2024"}));
        // OK at once: the lowest SF1Id.
        EXPECT_EQ(d->choice(), 1);
        // Picked, then sorted by "Doc Date": the pick stays.
        d->list()->setSelectedRow(1);
        emit d->list()->itemClick(1);
        EXPECT_EQ(d->choice(), 3);
        emit d->list()->columnClick(1);
        EXPECT_EQ(column(*d, 0), c.sorted);
        EXPECT_EQ(d->choice(), 3);
        d->reject();
    }
}

TEST_F(StockSearchTest, EmptyKindOffersOnlyCancel)
{
    store(101, "", 1, QDate(2024, 6, 1));
    ctx().gDocId = 100;
    ctx().gSrchDocId = 7;
    frmSrchStkPhrm d;
    scripted().expect("There is no Stock Information.", ui::vbOK, "Search for Voucher");
    d.show();
    EXPECT_FALSE(d.okButton()->isEnabled());
    EXPECT_FALSE(d.list()->isEnabled());
    d.accept();
    EXPECT_TRUE(d.isVisible());
    d.reject();
    EXPECT_EQ(ctx().gSrchDocId, 0);
}

// OK is the default button: Enter on the list picks the voucher at once.
TEST_F(StockSearchTest, EnterOnTheListPicksTheVoucher)
{
    store(82, "A", 1, QDate(2024, 6, 1));
    store(82, "B", 2, QDate(2024, 6, 2));
    store(101, "Q", 4, QDate(2024, 6, 3));
    FrmStockVoucher& w = openKind(82);
    w.setSF1Id(0);
    ctx().gDocId = 82;
    {
        frmSearchStk d(&w);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_TRUE(d.okButton()->isDefault());
        d.list()->setFocus();
        QTest::keyClick(d.list(), Qt::Key_Down);
        QTest::keyClick(d.list(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 2000));
        EXPECT_EQ(w.sf1Id(), 2);
    }
    ctx().gDocId = 101;
    ctx().gSrchDocId = 0;
    frmSrchStkPhrm d;
    d.show();
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    d.list()->setFocus();
    QTest::keyClick(d.list(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !d.isVisible(); }, 2000));
    EXPECT_EQ(ctx().gSrchDocId, 3);
}

TEST_F(StockSearchTest, ThePickFollowsTheHighlightAndReachesTheCaller)
{
    store(82, "A", 1, QDate(2024, 6, 1));
    store(82, "B", 2, QDate(2024, 6, 2));
    FrmStockVoucher& w = openKind(82);
    w.setSF1Id(0);
    ctx().gDocId = 82;
    {
        // A letter moves the highlight by type-ahead: OK hands back the row the
        // list shows chosen, never the one picked before the letter.
        frmSearchStk d(&w);
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.list()->setFocus();
        QTest::keyClick(d.list(), Qt::Key_B);
        ASSERT_EQ(d.list()->selectedRow(), 1);
        d.accept();
        EXPECT_EQ(w.sf1Id(), 2);
    }
    {
        // Cancel leaves the caller's voucher.
        frmSearchStk d(&w);
        d.show();
        d.reject();
        EXPECT_EQ(w.sf1Id(), 2);
    }
    // Through the window's Search: the picked voucher shown; a cancelled
    // search shows the one on screen again.
    onModal<frmSearchStk>([](frmSearchStk& d) {
        d.list()->setSelectedRow(0);
        emit d.list()->itemClick(0);
        d.accept();
    });
    w.runCommand(entries::ItemDocWindow::CmdSearch);
    EXPECT_EQ(w.docState(), entries::ItemDocWindow::DocState::Shown);
    EXPECT_EQ(w.TxtDocPrefix->text(), "A");
    onModal<frmSearchStk>([](frmSearchStk& d) { d.reject(); });
    w.runCommand(entries::ItemDocWindow::CmdSearch);
    EXPECT_EQ(w.sf1Id(), 1);
    EXPECT_EQ(w.TxtDocNo->text(), "1");

    FrmStockVoucher& b = openKind(101);
    store(101, "Q", 4, QDate(2024, 6, 3));
    onModal<frmSrchStkPhrm>([](frmSrchStkPhrm& d) { d.accept(); });
    b.runCommand(entries::ItemDocWindow::CmdSearch);
    EXPECT_EQ(b.TxtDocNo->text(), "4");
    EXPECT_EQ(ctx().gDocId, 82);  // the hand-over kind put back
}

} // namespace
} // namespace vv::test
