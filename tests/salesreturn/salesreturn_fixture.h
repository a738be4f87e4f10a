#pragma once
// The sales return on the sales bill's company (see the sales fixtures):
// the return window's entry-form options (tax in the footer, on the rate),
// a super stockist's company type with the net rounded half to the rupee,
// the edit/delete password "pw", and helpers that drive the window with the
// clerk's keys. The print dialog is a stand-in that records what it was
// handed.

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "entries/returns/FrmSalRetPhrm.h"
#include "entries/returns/srgrid.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>

namespace vv::test {

using entries::returns::FrmSalRetPhrm;
namespace sr = entries::returns;

class SalesReturnTest : public ItemDocWindowTest<SalesBatchTest, FrmSalRetPhrm> {
protected:
    void SetUp() override
    {
        SalesBatchTest::SetUp();
        addSideGodown();
        setEditPassword();
        // Company type 1, the net rounded half (2) to the rupee (6).
        QString res1(35, QLatin1Char('0'));
        res1[3] = QLatin1Char('6');
        res1[4] = QLatin1Char('2');
        res1[9] = QLatin1Char('1');
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = ? WHERE NewId = 1", {res1});
        setReturnOptions(1, 2);
        standInPrint("RptPhrmBill");
    }
    void TearDown() override
    {
        delete window.data();
        app::WindowRegistry::instance().remove("RptPhrmBill");
        SalesBatchTest::TearDown();
    }

    // Position 4 the tax position, 6 the tax base.
    static void setReturnOptions(int taxPos, int taxBase) { setFormOptions("FrmSalRetPhrm", 902, taxPos, taxBase); }

    // The window as the menu opens it.
    FrmSalRetPhrm& openReturn() { return openWindow(QStringLiteral("FrmSalRetPhrm")); }

    static void typeExpiry(FrmSalRetPhrm& w, int row, const QDate& d)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, sr::colExpiry);
        QTest::keyClick(w.FG, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->DTPFgDate->isVisible(); }, 2000));
        w.FG->DTPFgDate->setValue(d);
        QTest::keyClick(w.FG->DTPFgDate, Qt::Key_Return);
    }
    // A key on a cell, refused with the message (answered OK).
    static void refusedKey(FrmSalRetPhrm& w, int row, int col, const QString& key, const QString& message)
    {
        activate(w);
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        scripted().expect(message);
        QTest::keyClicks(w.FG, key);
        scripted().verify();
        EXPECT_FALSE(w.FG->txtGrid->isVisible());
    }
    // A new return SR/no of 10 June for the party: the prefix typed, the
    // number proposed taken with Enter and the question answered.
    void startReturn(FrmSalRetPhrm& w, int no, const QDate& date = QDate(2024, 6, 10))
    {
        ASSERT_NO_FATAL_FAILURE(startNew(w, "SR", "Do you want to add new document?", date, no));
        ASSERT_EQ(ItemDocWindow::tagId(w.TxtParty), Party);
    }
    // Saves with F6; the bill-wise dialog after the commit is closed.
    static void saveWithF6(FrmSalRetPhrm& w)
    {
        ModalCloser billwise;
        activate(w);
        w.FG->setFocus();
        QTest::qWaitFor([&] { return w.FG->hasFocus(); }, 2000);
        QTest::keyClick(w.FG, Qt::Key_F6);
    }
    static void askPassword() { scripted().expectInput("Password for edit / delete?", QString("pw")); }
    static QString figure(const FrmSalRetPhrm& w, const char* label)
    {
        return w.findChild<QLabel*>(QLatin1String(label))->text();
    }
    // A stored return written as the window's save writes it.
    static qint64 storeReturn(qint64 no, const QDate& date, std::vector<itemdocs::ItemLine> lines, double net)
    {
        itemdocs::ItemDoc d;
        d.DocPref = "SR";
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = 96;
        d.DocDate = date;
        d.Act1Id = Party;
        d.DueDays = "0";
        d.STaxType = "1";
        d.UserId = -1;
        d.lines = std::move(lines);
        d.netAmount = net;
        const itemdocs::SaveResult r =
            itemdocs::ItemDocWriter(year(), *ctx().gCnMst).save(d, itemdocs::salesReturnProfile());
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }
    static itemdocs::ItemLine returnLine(int srNo, qint64 product, int unit, double qty, double rate,
                                         const QString& batchNo = {}, const QString& expiry = {})
    {
        itemdocs::ItemLine l;
        l.SrNo = srNo;
        l.PrdId = product;
        l.UnitId = unit;
        l.Qty = qty;
        l.Rate = rate;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        l.RgEntNo = batchNo;
        l.RgPgNo = expiry;
        l.batchCtrl = !batchNo.isEmpty();
        return l;
    }
};

} // namespace vv::test
