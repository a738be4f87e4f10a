#pragma once
// A company with its year open and what a sales bill needs: a godown and a
// cost centre set as this computer's defaults, a party in a debtors group,
// the template's "Cash Account", three products (strips only; boxes of 12
// strips; the same with batches) and the entry-form and company options the
// invoice reads. Windows are opened as the menus open them and guarded by
// QPointer, since a closed window deletes itself.

#include "common/context.h"
#include "entries/common/itemgrid.h"
#include "entries/sales/FrmSalesPhrmI.h"
#include "masters/general/lclcostset.h"
#include "masters/products/FrmPrdSelect.h"
#include "masters/products/modalrun.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/keyboard.h"
#include "support/program_folder.h"
#include "support/sales_masters.h"
#include "support/modal_closer.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace vv::test {

using entries::sales::FrmSalesPhrmI;

class SalesInvoiceTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Party = 40;
    static constexpr qint64 Loose = 501;    // code "LT", Strip only
    static constexpr qint64 Boxed = 502;    // code "BS", Box (first) and Strip; 1 Box = 12 Strips
    static constexpr qint64 Batched = 503;  // code "BC", as Boxed, batch-controlled
    static constexpr int Strip = 1, Box = 2;

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        addSalesMasters();
    }

    void TearDown() override
    {
        for (const QPointer<FrmSalesPhrmI>& w : windows)
            delete w.data();
        windows.clear();
        masters::products::setModalRunner({});
        delete masters::products::FrmPrdSelect::shared();
        OpenCompanyTest::TearDown();
    }

    // Entry-form options of the invoice: position 4 the tax position, 6 the tax base.
    static void setFormOptions(int taxPos, int taxOnMRP) { setSalesFormOptions(taxPos, taxOnMRP); }

    // Company options: 4 rounding step, 18 the rate source, 23 general rate memory, 24 party rate memory.
    static void setCompanyOptions(const QString& rounding, const QString& genMem, const QString& prtyMem,
                                  const QString& rateSys = QStringLiteral("0"))
    {
        setSalesCompanyOptions(rounding[0].toLatin1(), genMem[0].toLatin1(), prtyMem[0].toLatin1(),
                               rateSys[0].toLatin1());
    }

    // A window as the menus open it, loaded and shown.
    FrmSalesPhrmI* open(int docId)
    {
        // A retail bill starts today; the focus leaving the date brings a day
        // outside the test year into it, with the library's notice.
        if (docId == 210 && QDate::currentDate() > ctx().gFinYrTo)
            scripted().expect("Date is after the selected financial year.");
        auto* w = new FrmSalesPhrmI;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->setProperty("intLocalDocId", docId);
        w->setProperty("pubSalCash", docId == 210 ? 1 : 0);
        w->show();
        w->activateWindow();
        windows.push_back(w);
        // The first activation has run (a retail bill takes today's date then).
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::qWait(1);
        EXPECT_FALSE(w->blnFirstActivate && w->retail());
        return w;
    }

    // A new wholesale bill "S"/1 dated 1 June 2024, asked for and answered Yes.
    FrmSalesPhrmI* newBill()
    {
        FrmSalesPhrmI* w = open(93);
        w->TxtDocPrefix->setText("S");
        w->TxtDocNo->setText("1");
        scripted().expect("Do you want to add new Sales bill?", ui::vbYes);
        w->runCommand(entries::ItemDocWindow::CmdNew);
        EXPECT_EQ(w->docState(), entries::ItemDocWindow::DocState::New);
        w->DTPDate->setValue(QDate(2024, 6, 1));
        w->DTPDueDate->setValue(QDate(2024, 6, 1));
        return w;
    }

    static void key(QWidget* w, int k, const QString& text = QString())
    {
        QTest::keyClick(w, Qt::Key(k), Qt::NoModifier);
        (void)text;
    }
    // Types into the control that has the focus, then Enter.
    static void typeEnter(const QString& text)
    {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        if (!text.isEmpty())
            QTest::keyClicks(f, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // A cell of the grid typed as a clerk does: the cursor on the cell, the
    // text typed (the first key opens the editor), Enter.
    static void typeCell(FrmSalesPhrmI& w, int row, int col, const QString& text)
    {
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000));
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }

    // Runs the product popup's showing: the script picks as the user would.
    static void whilePopupShown(std::function<void(masters::products::FrmPrdSelect&)> script)
    {
        masters::products::setModalRunner([script](QWidget* w) {
            auto* p = qobject_cast<masters::products::FrmPrdSelect*>(w);
            ASSERT_TRUE(p);
            p->show();
            p->activateWindow();
            QApplication::setActiveWindow(p);
            p->cmbPrd->setFocus();
            script(*p);
            if (p->isVisible())
                p->Close();
        });
    }
    static void pickInPopup(masters::products::FrmPrdSelect& p, const QString& name)
    {
        p.cmbPrd->lineEdit()->selectAll();
        QTest::keyClicks(p.cmbPrd->lineEdit(), name);
        QTest::keyClick(p.cmbPrd->lineEdit(), Qt::Key_Return);
    }

    // A stored wholesale bill "S"/no on the party, written by the writer.
    static itemdocs::ItemLine storedLine(int srNo, qint64 product, int unit, double qty, double actRate,
                                         double typedRate)
    {
        itemdocs::ItemLine l;
        l.SrNo = srNo;
        l.PrdId = product;
        l.UnitId = unit;
        l.Qty = qty;
        l.Rate = actRate;
        l.Qty4 = typedRate;
        l.PGdnId = 1;
        l.PrdExt5 = "0";
        return l;
    }
    static qint64 storeBill(qint64 no, std::vector<itemdocs::ItemLine> lines, double net, int docId = 93)
    {
        itemdocs::ItemDoc d;
        d.DocPref = "S";
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = docId;
        d.DocDate = QDate(2024, 6, 1);
        d.Act1Id = docId == 93 ? Party : 1;
        d.CNTId = docId == 93 ? Party : 1;
        d.DueDays = "0";
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DocDate;
        d.lines = std::move(lines);
        d.netAmount = net;
        itemdocs::ItemDocWriter w(*ctx().gCnYear, *ctx().gCnMst);
        const itemdocs::SaveResult r = w.save(d, itemdocs::salesProfile(docId));
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }

    std::vector<QPointer<FrmSalesPhrmI>> windows;
};

} // namespace vv::test
