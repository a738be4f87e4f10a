#pragma once
// The stock vouchers on the sales bill's company (see the sales fixtures):
// "MAIN GODOWN" (1) and "MAIN" (1) of location 1, a godown and cost centre
// of location 2, the products LOOSE TABS (501, Strip), BOXED SYRUP (502, Box
// of 12 Strips) and BATCHED CAPS (503, as 502 with batches), their sales and
// purchase rates, and the edit/delete password "pw".

#include "salesbatch/salesbatch_fixture.h"

#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/stock/FrmStockVoucher.h"
#include "entries/stock/stocksearch.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/reportlist.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/reader.h"
#include "services/itemdocs/writer.h"

#include <QComboBox>

namespace vv::test {

using entries::stock::FrmStockVoucher;
using itemdocs::ItemDoc;
using itemdocs::ItemLine;
using itemdocs::SaveResult;

class StockVoucherTest : public SalesBatchTest {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("UPDATE GdnMst SET LocId = 1");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, LocId, GdnName) VALUES (2, 1, 2, 'AWAY GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 2, 'AWAY')");
        // General rates (RateType 1): LOOSE TABS sells at 3 and is bought at 2 a strip;
        // BOXED SYRUP sells at 40 and is bought at 30 a box.
        m.execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, ActId, PrdId, UnitId, RateType, RateDate, SalRate, PurRate) "
                  "VALUES (1, 1, 0, 501, 1, '1', '2024-04-01', 3, 2), (2, 1, 0, 502, 2, '1', '2024-04-01', 40, 30)");
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("pw")});
    }
    void TearDown() override
    {
        for (const char* n : {"FrmShortStk", "FrmExcsStk", "FrmShortStkPhrm", "FrmExcsStkPhrm"})
            delete app::WindowRegistry::instance().shared(QString::fromLatin1(n));
        SalesBatchTest::TearDown();
    }

    static SaveResult save(const ItemDoc& d)
    {
        itemdocs::ItemDocWriter w(*ctx().gCnYear, *ctx().gCnMst);
        return w.save(d, itemdocs::stockVoucherProfile(d.DocId));
    }
    static SaveResult remove(int kind, qint64 sf1Id)
    {
        itemdocs::ItemDocWriter w(*ctx().gCnYear, *ctx().gCnMst);
        return w.remove(sf1Id, itemdocs::stockVoucherProfile(kind));
    }
    static ItemDoc voucher(int kind, const QString& pref = "S", qint64 no = 1)
    {
        ItemDoc d;
        d.DocId = kind;
        d.DocPref = pref;
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.LocId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.UserId = -1;
        d.DocDate = QDate(2024, 6, 1);
        return d;
    }
    static ItemLine line(int sr, qint64 prd, int unit, double qty, double rate, const QString& batch = QString(),
                         const QString& expiry = QString())
    {
        ItemLine l;
        l.SrNo = sr;
        l.PrdId = prd;
        l.UnitId = unit;
        l.Qty = qty;
        l.Rate = rate;
        l.RgEntNo = batch;
        l.RgPgNo = expiry;
        return l;
    }
    static QStringList rows(const QString& sql) { return dumpRows(*ctx().gCnYear, sql); }

    // The window of a kind as a caller shows it: its single instance.
    FrmStockVoucher& openKind(int kind)
    {
        const QString name = QString::fromLatin1(entries::stock::stockKind(kind)->name);
        auto* w = qobject_cast<FrmStockVoucher*>(app::WindowRegistry::instance().sharedOrCreate(name, nullptr));
        EXPECT_TRUE(w);
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(1);
        return *w;
    }
    static void activate(QWidget& w)
    {
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTest::qWait(1);
    }
    // A cell typed: the cursor on it, the first key opening its editor, the rest, Enter.
    static void typeCell(FrmStockVoucher& w, int row, const char* colName, const QString& text)
    {
        activate(w);
        const int c = w.FG->colOf(QLatin1String(colName));
        w.FG->setFocus();
        w.FG->setCurrentCell(row, c);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000)) << colName;
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }
    // A list cell (product name or unit): its first key opens the list, the rest typed, Enter.
    static void typeList(FrmStockVoucher& w, int row, const char* colName, const QString& text)
    {
        activate(w);
        const int c = w.FG->colOf(QLatin1String(colName));
        w.FG->setFocus();
        w.FG->setCurrentCell(row, c);
        QTest::keyClicks(w.FG, text.left(1));
        QWidget* list = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                for (QComboBox* b : {w.cmbPrd, w.CboUnit1, w.CmbUnit})
                    if (b && b->isVisible())
                        list = b;
                return list != nullptr;
            },
            2000))
            << colName;
        QTest::keyClicks(list, text.mid(1));
        QTest::keyClick(list, Qt::Key_Return);
    }
    static QString cell(const FrmStockVoucher& w, int row, const char* colName)
    {
        return w.FG->textMatrix(row, w.FG->colOf(QLatin1String(colName)));
    }
    // New under the prefix: its next number, Yes to the question.
    static void startNew(FrmStockVoucher& w, const QString& pref, int next)
    {
        w.TxtDocPrefix->setText(pref);
        scripted().expect("Do you want to add new record?", ui::vbYes);
        w.runCommand(entries::ItemDocWindow::CmdNew);
        EXPECT_EQ(w.TxtDocNo->text(), QString::number(next));
        w.DTPDate->setValue(QDate(2024, 6, 1));
    }
};

} // namespace vv::test
