#pragma once
// A company with its year open and what a purchase needs: a godown and a cost
// centre set as this computer's defaults, a supplier in a party group, the
// cash account, a product in strips and one in boxes of 12 strips with
// batches, and the entry-form and company options the window reads. Windows
// are opened as the menus open them (by name, with their kind) and guarded
// by QPointer.

#include "app/windowregistry.h"
#include "common/context.h"
#include "common/passwords.h"
#include "entries/common/chargefooter.h"
#include "entries/common/itemgrid.h"
#include "entries/purchase/FrmPurPhrmI.h"
#include "masters/general/lclcostset.h"
#include "masters/products/FrmPrdSelect.h"
#include "masters/products/modalrun.h"
#include "platform/ui/datepicker.h"
#include "services/itemdocs/profile.h"
#include "services/itemdocs/writer.h"
#include "support/program_folder.h"
#include "support/modal_closer.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace vv::test {

using entries::purchase::FrmPurPhrmI;

class PurchaseWindowTest : public OpenCompanyTest {
protected:
    static constexpr qint64 Party = 40;
    static constexpr qint64 Loose = 501;    // code "LT", Strip only
    static constexpr qint64 Batched = 503;  // code "BC", Box (first) and Strip, batch-controlled
    static constexpr int Strip = 1, Box = 2;

    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        Context& c = ctx();
        db::Connection& m = *c.gCnMst;
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'MAIN GODOWN')");
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Creditors', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                  "VALUES (40, 1, 'Ramesh Pharma', 100, 'R1')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (1, 'Strip', 'Str')");
        m.execute("INSERT OR REPLACE INTO UnitMst (UnitId, UnitName, UnitSName) VALUES (2, 'Box', 'Box')");
        m.execute("INSERT INTO PrdMst (PrdId, NewId, PrdName, PrdCode, PrdUnit1Id, PrdUnit1Id2, PrdNoCtrl) VALUES "
                  "(501, 1, 'LOOSE TABS', 'LT', 1, 0, '0'), (503, 1, 'BATCHED CAPS', 'BC', 2, 1, '1')");
        m.execute("INSERT INTO UnitCnv (UnitCnvId, NewId, PrdId, FrUnitId, ToUnitId, Factor) VALUES (1, 1, 503, 2, 1, 12)");
        qputenv("COMPUTERNAME", "PURDESK");
        masters::saveLocalDefaults(*c.gCnSet, 1, QStringLiteral("PurDesk"), 1, 1);
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("Sesame")});
        setFormOptions(2, 2);
        setCompanyOptions('1');
    }

    void TearDown() override
    {
        for (const QPointer<FrmPurPhrmI>& w : windows)
            delete w.data();
        windows.clear();
        masters::products::setModalRunner({});
        delete masters::products::FrmPrdSelect::shared();
        OpenCompanyTest::TearDown();
    }

    // Entry-form options of the purchase: position 4 the tax position, 6 the tax base.
    static void setFormOptions(int taxPos, int taxOnMRP)
    {
        QString ext1(20, QLatin1Char('0'));
        ext1[3] = QChar('0' + taxPos);
        ext1[5] = QChar('0' + taxOnMRP);
        db::Connection& set = *ctx().gCnSet;
        set.execute("DELETE FROM FormDef WHERE upper(FormName) = 'FRMPURPHRMI'");
        set.execute("INSERT INTO FormDef (FormDefId, NewId, OldId, FormName, Ext1) VALUES (901, 1, 1, 'FrmPurPhrmI', ?)",
                    {ext1});
    }
    // Company options: 10 the company type; no rounding.
    static void setCompanyOptions(char companyType)
    {
        QString res1(35, QLatin1Char('0'));
        res1[4] = QLatin1Char('1');
        res1[9] = QLatin1Char(companyType);
        ctx().gCnSys->execute("UPDATE NewMst SET NewRes1 = ?, NewRes2 = ? WHERE NewId = 1",
                              {res1, QString(34, QLatin1Char('0'))});
    }

    // A window as the menus open it: made by its registered name, its kind
    // and caption handed over, shown, and FormDef called for a note.
    FrmPurPhrmI* open(int docId)
    {
        QWidget* made = app::WindowRegistry::instance().create(QStringLiteral("FrmPurPhrmI"), nullptr);
        auto* w = qobject_cast<FrmPurPhrmI*>(made);
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        w->setAttribute(Qt::WA_DeleteOnClose);
        app::HandOver h;
        h.members.emplace_back(QByteArrayLiteral("localDocId"), docId);
        h.caption = docId == 94 ? QStringLiteral("GRN") : QStringLiteral("Purchase");
        if (docId == 94)
            h.callsAfterShow.push_back({QByteArrayLiteral("FormDef"), {}});
        app::applyHandOver(w, h);
        w->show();
        app::callProcedures(w, h.callsAfterShow);
        w->activateWindow();
        windows.push_back(w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    // A cell typed as a clerk does: the cursor on the cell, the text typed
    // (the first key opens the editor), Enter.
    static void typeCell(FrmPurPhrmI& w, int row, int col, const QString& text)
    {
        w.FG->setFocus();
        w.FG->setCurrentCell(row, col);
        QTest::keyClicks(w.FG, text.left(1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->txtGrid->hasFocus(); }, 2000));
        QTest::keyClicks(w.FG->txtGrid, text.mid(1));
        QTest::keyClick(w.FG->txtGrid, Qt::Key_Return);
    }
    // The expiry typed through the grid's date editor.
    static void typeExpiry(FrmPurPhrmI& w, int row, const QDate& d)
    {
        w.FG->setFocus();
        w.FG->setCurrentCell(row, entries::purchase::colExpiry);
        QTest::keyClick(w.FG, Qt::Key_Space);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.FG->DTPFgDate->isVisible(); }, 2000));
        w.FG->DTPFgDate->setValue(d);
        QTest::keyClick(w.FG->DTPFgDate, Qt::Key_Return);
    }

    // The prefix and number typed, Enter, and Yes to the question: a new document.
    static void newDocument(FrmPurPhrmI& w, const QString& prefix)
    {
        w.TxtDocPrefix->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocPrefix->hasFocus(); }, 2000));
        w.TxtDocPrefix->selectAll();
        QTest::keyClicks(w.TxtDocPrefix, prefix);
        QTest::keyClick(w.TxtDocPrefix, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtDocNo->hasFocus(); }, 2000));
        scripted().expect("Do you want to add new purchase voucher?", ui::vbYes, "Question");
        QTest::keyClick(w.TxtDocNo, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.docState() == entries::ItemDocWindow::DocState::New; }, 2000));
    }
    // The supplier by code.
    static void partyByCode(FrmPurPhrmI& w, const QString& code)
    {
        w.TxtParty->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.TxtParty->hasFocus(); }, 2000));
        QTest::keyClicks(w.TxtParty, code);
        QTest::keyClick(w.TxtParty, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.TxtParty->hasFocus(); }, 2000));
    }

    static QString label(FrmPurPhrmI& w, const char* name) { return w.footer->label(QString::fromLatin1(name))->text(); }

    // A stored purchase or note "P"/no by the writer: one loose line and,
    // with `batch`, a line of that batch.
    static qint64 storeDocument(int docId, qint64 no, const QString& batch = QString(), QDate date = QDate(2024, 6, 1),
                                const std::function<void(itemdocs::ItemDoc&)>& tweak = {})
    {
        itemdocs::ItemDoc d;
        d.DocPref = "P";
        d.DocNo = no;
        d.NewId = 1;
        d.OldId = 1;
        d.GdnId = 1;
        d.CostId = 1;
        d.DocId = docId;
        d.DocDate = date;
        d.Act1Id = Party;
        d.CNTId = Party;
        d.DueDays = "0";
        d.BillNo = QStringLiteral("B-%1").arg(no);
        d.BillDate = d.IssDate = d.RemvDate = d.LRDate = d.DispDocDate = date;
        d.UserId = -1;
        itemdocs::ItemLine l;
        l.SrNo = 1;
        l.PrdId = Loose;
        l.UnitId = Strip;
        l.Qty = 10;
        l.Rate = l.Qty4 = 5;
        l.MRPRate = 8;
        l.PGdnId = 1;
        l.PrdExt5 = "1";
        d.lines.push_back(l);
        double net = 50;
        if (!batch.isEmpty()) {
            itemdocs::ItemLine b = l;
            b.SrNo = 2;
            b.PrdId = Batched;
            b.UnitId = Box;
            b.Qty = 4;
            b.Rate = b.Qty4 = 24;
            b.MRPRate = 48;
            b.batchCtrl = true;
            b.RgEntNo = batch;
            b.RgPgNo = "31/Dec/2026";
            d.lines.push_back(b);
            net += 96;
        }
        d.netAmount = net;
        if (tweak)
            tweak(d);
        itemdocs::ItemDocWriter w(*ctx().gCnYear, *ctx().gCnMst);
        const itemdocs::SaveResult r = w.save(d, itemdocs::purchaseProfile(docId));
        EXPECT_TRUE(r.ok()) << r.message.toStdString();
        return r.SPId;
    }

    static QStringList rows(const QString& sql) { return dumpRows(*ctx().gCnYear, sql); }
    static qint64 count(const QString& table)
    {
        return ctx().gCnYear->query(QStringLiteral("Select Count(*) from ") + table).field(0, 0).toInt();
    }
    static void password() { scripted().expectInput("Password for edit / delete?", QString("Sesame")); }

    std::vector<QPointer<FrmPurPhrmI>> windows;
};

} // namespace vv::test
