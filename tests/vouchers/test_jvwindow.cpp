// The journal, debit-note and credit-note windows driven as a clerk drives
// them: the header by code and name, the declared amount, the journal's side,
// lines with under accounts, the save's checks and rows per kind, the journal
// entered from a sales bill, and the bill-wise dialogs of the header party.

#include "vouchers_fixture.h"

#include "app/windowregistry.h"
#include "common/passwords.h"
#include "entries/billwise/FrmBilAdjDoc.h"
#include "entries/vouchers/frmVchrWP.h"
#include "platform/ui/datepicker.h"
#include "platform/ui/flexgrid.h"
#include "platform/ui/keyboard.h"
#include "support/bad_inputs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <tuple>

namespace vv::test {
namespace {

using vouchers::frmVchrWP;
using vouchers::VoucherLine;

class JvWindowTest : public VoucherTest {
protected:
    static constexpr qint64 PartyC = 52;

    void SetUp() override
    {
        VoucherTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) VALUES (?, 1, 'Sunil Traders', "
                  "'ST', 4)",
                  {PartyC});
        ctx().gCnSys->execute("UPDATE VXCompSettings SET EditPass = ?", {hashPassword("Sesame")});
    }
    void password() { scripted().expectInput("Password for edit / delete?", QString("Sesame")); }

    qint64 stored(int kind, qint64 header, std::vector<VoucherLine> lines, const QString& effect = "2",
                  int linkId = 0)
    {
        vouchers::Voucher v = voucher(kind, header, std::move(lines), "J", 1);
        v.actEffect = effect;
        v.linkId = linkId;
        vouchers::SaveResult r = save(v);
        onAccount(r);
        return r.file1Id;
    }
    void newVoucher(frmVchrWP& w, const QString& pref, const QString& no)
    {
        w.txtDocNo[0]->setText(pref);
        w.txtDocNo[1]->setText(no);
        scripted().expect("Do you want to add new voucher?", ui::vbYes);
        ASSERT_TRUE(w.txtDocNo1_Validate());
        w.dtpDate->setValue(day);
    }
    void typeCell(frmVchrWP& w, int row, int col, const QString& text)
    {
        w.Fg->setCurrentCell(row, col);
        w.gridKeyPress(ui::KeyAsciiSpace);
        w.txtGrid->setText(text);
        w.txtGridEnter();
    }
    void pickInCell(frmVchrWP& w, QComboBox* editor, int row, int col, const QString& text)
    {
        w.Fg->setCurrentCell(row, col);
        w.gridKeyPress(ui::KeyAsciiSpace);
        editor->setEditText(text);
        if (editor == w.cmbAct)
            w.cmbActEnter();
        else
            w.cmbUnderActEnter();
    }
    void header(frmVchrWP& w, const QString& code)
    {
        w.txtActCode->setText(code);
        ASSERT_TRUE(w.txtActCode_Validate()) << code.toStdString();
    }
    void amount(frmVchrWP& w, const QString& text)
    {
        w.txtAmt->setText(text);
        w.txtAmt_Validate();
    }
    void side(frmVchrWP& w, const QString& text)
    {
        w.cmbCrDr->setCurrentText(text);
        w.cmbCrDr_Validate();
    }

    // Every bill-wise dialog the save opens: whom it is for, then closed by
    // the user (a new document stays on account).
    struct Seen {
        qint64 actId;
        QString own;
        QString amount;
        bool edited;
        int itemsAtOpen;
    };
    std::vector<Seen> seen;
    void closeDialogs(size_t expected)
    {
        auto drive = std::make_shared<std::function<void()>>();
        *drive = [this, expected, drive] {
            auto* d = qobject_cast<entries::FrmBilAdjDoc*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                QTimer::singleShot(0, *drive);
                return;
            }
            const billwise::DocIdentity& doc = d->allocation().doc;
            seen.push_back({doc.actId, doc.ownEffect, QString::number(doc.amount, 'f', 2),
                            d->allocation().mode == billwise::LoadMode::Edited, int(items().size())});
            d->close();
            if (seen.size() < expected)
                QTimer::singleShot(0, *drive);
        };
        QTimer::singleShot(0, *drive);
    }
};

// Each kind: side, column caption and zero-amount message; the declared
// amount against the lines; the rows stored.
TEST_F(JvWindowTest, EachKindSavesItsSidesAfterTheAmountChecks)
{
    const struct {
        int kind;
        const char* side;  // journal: as chosen
        const char* headerEffect;
        const char* lineEffect;
        const char* caption;
        const char* zero;
        const char* saved;
    } kinds[] = {
        {69, "Credit", "2", "1", "Debit Amount", "Debit Amount should not be zero.", "Voucher Saved."},
        {69, "Debit", "1", "2", "Credit Amount", "Credit Amount should not be zero.", "Voucher Saved."},
        {70, nullptr, "1", "2", "Credit Amount", "Credit Amount should not be zero.", "Debit Note Saved."},
        {71, nullptr, "2", "1", "Debit Amount", "Debit Amount should not be zero.", "Credit Note Saved."},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(std::to_string(k.kind) + (k.side ? k.side : ""));
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        frmVchrWP w(k.kind);
        EXPECT_EQ(w.cmbCrDr != nullptr, k.kind == 69);
        EXPECT_EQ(w.txtChqNo, nullptr);
        newVoucher(w, "J", "1");
        if (k.side)
            side(w, k.side);
        EXPECT_EQ(w.strActEffect(), k.kind == 69 ? k.headerEffect : "2");
        EXPECT_EQ(w.Fg->textMatrix(0, 4).trimmed(), k.caption);
        EXPECT_EQ(w.Fg->cols(), 12);

        header(w, "rn");
        EXPECT_EQ(w.cmbActName->currentText(), "Rent");
        EXPECT_EQ(w.lblBalance->text(), "0.00 Dr");
        // Emptying the code keeps the account; emptying the name clears it.
        w.txtActCode->clear();
        EXPECT_TRUE(w.txtActCode_Validate());
        EXPECT_EQ(w.cmbActName->currentText(), "Rent");
        w.cmbActName->setEditText("");
        EXPECT_TRUE(w.cmbActName_Validate());
        EXPECT_EQ(w.lblBalance->text(), "");
        w.cmbActName->setEditText("rent");
        ASSERT_TRUE(w.cmbActName_Validate());
        EXPECT_EQ(w.txtActCode->text(), "RN");
        amount(w, "12.5");
        EXPECT_EQ(w.txtAmt->text(), "12.50");
        amount(w, "100");
        EXPECT_EQ(w.txtAmt->text(), "100.00");
        typeCell(w, 1, 1, "SB");
        typeCell(w, 1, 4, "60");
        typeCell(w, 2, 1, "SAL");
        typeCell(w, 2, 4, "39.99");
        EXPECT_EQ(w.lblTotal->text(), "99.99");
        // A line without an amount cannot be left.
        typeCell(w, 3, 1, "CB");
        scripted().expect(k.zero);
        EXPECT_FALSE(w.ChkGridRow(3));
        typeCell(w, 3, 1, "");
        EXPECT_EQ(w.Fg->rows(), 4);

        scripted().expect("Total Amount is not matching with entered Amout.", ui::vbOK, "Validation Message");
        EXPECT_FALSE(w.Saving());
        typeCell(w, 2, 4, "40");
        amount(w, "");
        EXPECT_EQ(w.txtAmt->text(), "0.00");
        scripted().expect("Amount can not be zero.");
        EXPECT_FALSE(w.Saving());
        EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 0);

        amount(w, "100");
        scripted().expect(k.saved);
        ASSERT_TRUE(w.Saving());
        EXPECT_EQ(dumpRows(year(), "SELECT DocId, DocPref, DocNo, GrpId, ActId, ActEffect, printf('%.2f', DocAmt), "
                                   "ChqNo, DrawnBank, LinkId, CostId, File1Ext FROM File1"),
                  QStringList{QString("%1|J|1|9|60|%2|100.00||0|0|1|").arg(k.kind).arg(k.headerEffect)});
        EXPECT_EQ(dumpRows(year(), "SELECT GrpId, ActId, ActEffect, printf('%.2f', Amt) FROM File2 ORDER BY File2Id"),
                  (QStringList{QString("3|40|%1|60.00").arg(k.lineEffect), QString("9|61|%1|40.00").arg(k.lineEffect)}));
        EXPECT_EQ(w.file1Id(), 0);
        EXPECT_EQ(w.txtAmt->text(), "");
        EXPECT_EQ(w.strActEffect(), "2") << "an emptied journal is on the credit side";
        EXPECT_EQ(w.Fg->textMatrix(0, 4).trimmed(), k.kind == 70 ? "Credit Amount" : "Debit Amount");
    }
}

// Typed 23 digits: no total turns negative on the way, and the save refuses it.
// A line taken by name keeps the name typed; the journal's and notes' total
// is the sum of the lines, 0.00 when the last line goes.
TEST_F(JvWindowTest, ALineByNameAndTheTotalOfNoLine)
{
    for (int kind : {69, 70, 71}) {
        SCOPED_TRACE(kind);
        frmVchrWP w(kind);
        newVoucher(w, "J", "1");
        // The line's account by name, in another case: the name as typed, the code as stored.
        pickInCell(w, w.cmbAct, 1, 2, "sunil traders");
        EXPECT_EQ(w.Fg->textMatrix(1, 8), QString::number(PartyC));
        EXPECT_EQ(w.Fg->textMatrix(1, 2), "sunil traders");
        EXPECT_EQ(w.Fg->textMatrix(1, 1), "ST");
        typeCell(w, 1, 4, "60");
        EXPECT_EQ(w.lblTotal->text(), "60.00");
        typeCell(w, 1, 1, "");
        EXPECT_EQ(w.Fg->rows(), 2);
        EXPECT_EQ(w.lblTotal->text(), "0.00");
    }
}

TEST_F(JvWindowTest, ATwentyThreeDigitAmountIsRefusedAndNothingWritten)
{
    frmVchrWP w(69);
    newVoucher(w, "J", "1");
    side(w, "Credit");
    header(w, "rn");
    // Refused at the box as every number box refuses it, shown as typed.
    scripted().expect("Amount is too large.", ui::vbOK, "Validation Message");
    amount(w, "12345678901234567890123");
    EXPECT_EQ(w.txtAmt->text(), "12345678901234567890123");
    typeCell(w, 1, 1, "SB");
    // The line's amount likewise, at its cell.
    scripted().expect("Debit Amount is too large.", ui::vbOK, "Validation Message");
    typeCell(w, 1, 4, "12345678901234567890123");
    scripted().verify();
    EXPECT_EQ(w.Fg->textMatrix(1, 4), "");
    EXPECT_FALSE(w.lblTotal->text().startsWith('-')) << w.lblTotal->text().toStdString();
    scripted().expect("Debit Amount should not be zero.");
    EXPECT_FALSE(w.Saving());
    EXPECT_EQ(year().query("SELECT count(*) FROM File1")[0].toInt(), 0);
}

// The declared amount typed with the keys: what no number box takes is
// refused at the box by the same rule and message, the text kept as typed
// (13 and 16 digits among them); a figure it takes shows as it is kept.
TEST_F(JvWindowTest, TheAmountBoxRefusesAtTheBoxWhatNoNumberBoxTakes)
{
    frmVchrWP w(69);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    newVoucher(w, "J", "1");
    auto activate = [&w] {
        w.activateWindow();
        QTest::qWaitForWindowActive(&w);
    };
    scripted().setLenient(true);
    tryBadNumberBox(w.txtAmt, activate);
    scripted().setLenient(false);
    // Twelve digits are the most a figure holds.
    activate();
    w.txtAmt->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.txtAmt->hasFocus(); }, 2000));
    w.txtAmt->selectAll();
    QTest::keyClicks(w.txtAmt, "999999999999");
    QTest::keyClick(w.txtAmt, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.txtAmt->hasFocus(); }, 2000));
    EXPECT_EQ(w.txtAmt->text(), "999999999999.00");
}

TEST_F(JvWindowTest, AJournalShowsItsStoredSide)
{
    const qint64 id = stored(69, Rent, {{Bank, 0, 70}, {Person, Salaries, 30}}, "1");
    frmVchrWP w(69);
    w.setFile1Id(id);
    w.Show();
    EXPECT_EQ(w.cmbCrDr->currentText(), "Debit");
    EXPECT_EQ(w.strActEffect(), "1");
    EXPECT_EQ(w.Fg->textMatrix(0, 4).trimmed(), "Credit Amount");
    EXPECT_EQ(w.zeroAmountMessage(), "Credit Amount should not be zero.");
    EXPECT_EQ(w.txtAmt->text(), "100.00");
    EXPECT_EQ(w.lblTotal->text(), "100.00");
    EXPECT_EQ(w.txtActCode->text(), "RN");
    // The personal line: the person with the account it is posted under, shown.
    EXPECT_EQ(w.Fg->textMatrix(2, 2), "Mohan");
    EXPECT_EQ(w.Fg->textMatrix(2, 6), "Salaries");
    EXPECT_EQ(w.Fg->textMatrix(2, 10), "PERS");
    EXPECT_GT(w.Fg->colWidth(6), 0);

    w.cmdVchr_Click(7);  // Cancel
    EXPECT_EQ(w.cmbCrDr->currentText(), "Credit");
    EXPECT_EQ(w.strActEffect(), "2");
    EXPECT_EQ(w.Fg->textMatrix(0, 4).trimmed(), "Debit Amount");
    EXPECT_EQ(w.Fg->colWidth(6), 0) << "no personal line, no under columns";
}

// Never cash nor personal as the header; no account on both sides.
TEST_F(JvWindowTest, HeaderAndUnderAccountsAreRefusedWhereTheyWouldNotPost)
{
    ctx().gCnMst->execute("UPDATE ActMst SET ActUsrCode1 = 'CSH' WHERE ActId = 1");
    const QString cashName = ctx().gCnMst->query("SELECT ActName FROM ActMst WHERE ActId = 1")[0].toString();
    for (int kind : {69, 70, 71}) {
        SCOPED_TRACE(kind);
        year().execute("DELETE FROM File1");
        year().execute("DELETE FROM File2");
        year().execute("DELETE FROM File3");
        frmVchrWP w(kind);
        EXPECT_EQ(w.cmbActName->findText("Mohan"), -1);
        EXPECT_EQ(w.cmbActName->findText(cashName), -1);
        EXPECT_EQ(w.cmbUnderAct->findText("Mohan"), -1);
        newVoucher(w, "J", "1");
        for (const char* code : {"MO", "CSH"}) {
            scripted().expect("There is no Account with this code!");
            w.txtActCode->setText(code);
            EXPECT_FALSE(w.txtActCode_Validate()) << code;
        }
        w.cmbActName->setEditText("Mohan");
        scripted().expect("There is no Account with this name!");
        EXPECT_FALSE(w.cmbActName_Validate());
        // Cash may be a line; one account may stand on two lines.
        typeCell(w, 1, 1, "CSH");
        typeCell(w, 1, 4, "5");
        typeCell(w, 2, 1, "CSH");
        EXPECT_EQ(w.Fg->textMatrix(2, 8), "1");

        // A stored personal line: its under account is compared with neither
        // the header nor the lines; by code it is never personal, by name the
        // debit note alone takes a personal one.
        const qint64 id = stored(kind, Rent, {{Person, Salaries, 20}});
        w.setFile1Id(id);
        w.Show();
        password();
        w.cmdVchr_Click(1);
        ASSERT_TRUE(w.txtActCode->isEnabled());
        typeCell(w, 1, 5, "RN");
        EXPECT_TRUE(w.txtGrid->isHidden());
        EXPECT_EQ(w.Fg->textMatrix(1, 9), QString::number(Rent));
        scripted().expect("There is no Account with this code!");
        typeCell(w, 1, 5, "MO");
        EXPECT_FALSE(w.txtGrid->isHidden());
        w.txtGrid->hide();
        if (kind != 70)
            scripted().expect("There is no Account with this name!");
        pickInCell(w, w.cmbUnderAct, 1, 6, "Mohan");
        EXPECT_EQ(w.Fg->textMatrix(1, 9), QString::number(kind == 70 ? Person : Rent));
        w.cmbUnderAct->hide();
        // A name found in any case stands in the cell as typed.
        pickInCell(w, w.cmbUnderAct, 1, 6, "salaries");
        EXPECT_EQ(w.Fg->textMatrix(1, 9), QString::number(Salaries));
        EXPECT_EQ(w.Fg->textMatrix(1, 6), "salaries");
        EXPECT_EQ(w.Fg->textMatrix(1, 5), "SAL");
        // The header may be a line's under account: only the lines' own accounts are compared.
        w.txtActCode->setText("SAL");
        EXPECT_TRUE(w.txtActCode_Validate());
        EXPECT_EQ(w.cmbActName->currentText(), "Salaries");
        w.cmdVchr_Click(7);
    }
}

class JvLinkedTest : public JvWindowTest {
protected:
    qint64 fromBill(int linkId)
    {
        year().execute("INSERT INTO SP (SPId, DocPref, DocNo, AmtRct, SurRate, SurVal, LinkId) VALUES "
                       "(7, 'A', 12, 0, 2, 30, 9)");
        const qint64 id = stored(69, PartyA, {{Rent, 0, 30}}, "1", linkId);
        year().execute("INSERT INTO MdlsDefM (MdlDefMId, MdlId, MdlFrTrnId, EngnId, EngnFrTrnId) VALUES "
                       "(1, 20, 7, 1, ?)",
                       {id});
        return id;
    }
};

TEST_F(JvLinkedTest, AJournalOfTheBillsOwnFigureIsNotEdited)
{
    const qint64 id = fromBill(5);
    frmVchrWP w(69);
    w.setFile1Id(id);
    w.Show();
    password();
    scripted().expect("Can't Edit. This voucher is entered from Sales Bill 'A12'", ui::vbOK, "Edit Message");
    w.cmdVchr_Click(1);
    EXPECT_FALSE(w.dtpDate->isEnabled());
    EXPECT_TRUE(w.cmdVchr[1]->isEnabled());
}

TEST_F(JvLinkedTest, LinkedEditingTakesOnlyAmountsAndDeleteResetsTheBill)
{
    const qint64 id = fromBill(4);
    frmVchrWP w(69);
    w.setFile1Id(id);
    w.Show();
    password();
    scripted().expect("This voucher is entered from Sales Bill 'A12' ; Editing this amount, will also change amount "
                      "in Bill.");
    w.cmdVchr_Click(1);
    for (QWidget* c : std::initializer_list<QWidget*>{w.txtActCode, w.cmbActName, w.cmbCrDr, w.txtRmk, w.dtpDate})
        EXPECT_FALSE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w.txtAmt->isEnabled());
    for (int col : {1, 2, 5, 6}) {
        w.Fg->setCurrentCell(1, col);
        w.gridKeyPress('7');
        EXPECT_TRUE(w.txtGrid->isHidden() && w.cmbAct->isHidden() && w.cmbUnderAct->isHidden()) << col;
    }
    typeCell(w, 1, 4, "35");
    amount(w, "35");
    closeDialogs(1);
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w.Saving());
    EXPECT_EQ(dumpRows(year(), "SELECT File1Id, printf('%.2f', DocAmt), LinkId, ActEffect FROM File1"),
              QStringList{QString("%1|35.00|4|1").arg(id)});

    w.setFile1Id(id);
    w.Show();
    password();
    scripted().expect("This Voucher is entered from Sales Bill 'A12' ; Deleting this will also change amount in "
                      "Bill.\n Continue Process?",
                      ui::vbYes);
    scripted().expect("Are you sure to delete this Voucher?", ui::vbYes);
    scripted().expect("Voucher Deleted.");
    w.cmdVchr_Click(2);
    EXPECT_EQ(dumpRows(year(), "SELECT SurRate, SurVal, LinkId FROM SP"), QStringList{"2|0|9"});
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM MdlsDefM").isEmpty());
    EXPECT_TRUE(dumpRows(year(), "SELECT * FROM File1").isEmpty());
}

// The header party first with its own side, then each line's party; one party
// on two lines is one item of their sum.
TEST_F(JvWindowTest, BillwiseDialogsFollowTheHeaderAndTheLines)
{
    {
        frmVchrWP w(70);
        newVoucher(w, "D", "1");
        header(w, "RS");
        amount(w, "50");
        typeCell(w, 1, 1, "KM");
        typeCell(w, 1, 4, "30");
        typeCell(w, 2, 1, "ST");
        typeCell(w, 2, 4, "20");
        closeDialogs(3);
        scripted().expect("Debit Note Saved.");
        ASSERT_TRUE(w.Saving());
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0].actId, PartyA);
        EXPECT_EQ(seen[0].own, "1");
        EXPECT_EQ(seen[0].amount, "50.00");
        EXPECT_EQ(seen[1].actId, PartyB);
        EXPECT_EQ(seen[1].own, "2");
        EXPECT_EQ(seen[2].actId, PartyC);
        EXPECT_EQ(seen[2].amount, "20.00");
        EXPECT_EQ(items(), (QStringList{"50|70|D|1|1|50.00", "51|70|D|1|2|30.00", "52|70|D|1|2|20.00"}));
    }
    seen.clear();
    {
        frmVchrWP w(69);
        newVoucher(w, "J", "1");
        header(w, "RN");
        amount(w, "50");
        typeCell(w, 1, 1, "RS");
        typeCell(w, 1, 4, "30");
        typeCell(w, 2, 1, "RS");
        typeCell(w, 2, 4, "20");
        closeDialogs(1);
        scripted().expect("Voucher Saved.");
        ASSERT_TRUE(w.Saving());
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].amount, "50.00");
        EXPECT_EQ(dumpRows(year(), "SELECT ActId, ActEffect, printf('%.2f', DocAmt) FROM AgA1 WHERE DocId = 69"),
                  QStringList{"50|1|50.00"});
    }
}

TEST_F(JvWindowTest, AJournalTurnedFromDebitToCreditIsRemovedThenUpdated)
{
    const qint64 id = stored(69, PartyA, {{PartyB, 0, 70}, {Rent, 0, 30}}, "1");
    ASSERT_EQ(items(), (QStringList{"50|69|J|1|1|100.00", "51|69|J|1|2|70.00"}));
    frmVchrWP w(69);
    w.setFile1Id(id);
    w.Show();
    password();
    w.cmdVchr_Click(1);
    side(w, "Credit");
    EXPECT_EQ(w.Fg->textMatrix(0, 4).trimmed(), "Debit Amount");
    closeDialogs(2);
    scripted().expect("Voucher Saved.");
    ASSERT_TRUE(w.Saving());
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].itemsAtOpen, 0) << "both old items were removed before the first dialog";
    EXPECT_EQ(seen[0].actId, PartyA);
    EXPECT_EQ(seen[0].own, "2");
    EXPECT_TRUE(seen[0].edited);
    EXPECT_EQ(seen[1].actId, PartyB);
    EXPECT_EQ(seen[1].own, "1");
    EXPECT_EQ(dumpRows(year(), "SELECT ActEffect FROM File1"), QStringList{"2"});
}

// Each window by its registered name; Search hands the picked note back to it.
TEST_F(JvWindowTest, RegisteredWindowsSearchAndShowTheirKind)
{
    for (const auto& [name, kind] : std::initializer_list<std::pair<const char*, int>>{
             {"frmJVWP", 69}, {"frmJVDbtWP", 70}, {"frmJVCdtWP", 71}}) {
        std::unique_ptr<QWidget> w(app::WindowRegistry::instance().create(name, nullptr));
        auto* v = qobject_cast<frmVchrWP*>(w.get());
        ASSERT_NE(v, nullptr) << name;
        EXPECT_EQ(v->kind().docId, kind);
        EXPECT_EQ(v->objectName(), name);
    }
    stored(70, PartyA, {{Rent, 0, 10}});
    vouchers::Voucher second = voucher(70, PartyB, {{Rent, 0, 25}}, "J", 2);
    onAccount(save(second));
    frmVchrWP w(70);
    w.show();
    bool driven = false;
    QTimer::singleShot(0, [&] {
        QWidget* dlg = QApplication::activeModalWidget();
        ASSERT_TRUE(dlg);
        QWidget* list = dlg->findChild<QWidget*>("lvwDoc");
        ASSERT_TRUE(list);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        driven = true;
    });
    w.cmdVchr_Click(3);
    EXPECT_TRUE(driven);
    EXPECT_EQ(ctx().gDocId, 70);
    EXPECT_EQ(w.file1Id(), second.file1Id);
    EXPECT_EQ(w.cmbActName->currentText(), "Kiran Medicals");
    EXPECT_EQ(w.txtAmt->text(), "25.00");
}

// The checks on leaving a control run through the toolkit on a shown window:
// a refusal keeps the focus, a command clicked meanwhile does not act, and
// Cancel always does.
TEST_F(JvWindowTest, LeavingAControlRunsItsCheckAndCancelSkipsIt)
{
    frmVchrWP w(69);
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto settle = [] {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    };
    w.txtDocNo[0]->setText("J");
    w.txtDocNo[1]->setFocus();
    settle();
    w.txtDocNo[1]->setText("4");
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    QTest::keyClick(w.txtDocNo[1], Qt::Key_Tab);
    settle();
    ASSERT_TRUE(w.isNew());
    w.dtpDate->setValue(day);

    // Lines typed through the grid's editors: going into them checks no row.
    w.Fg->setFocus();
    settle();
    typeCell(w, 1, 1, "RN");
    settle();
    typeCell(w, 1, 4, "5");
    settle();
    typeCell(w, 2, 1, "SB");
    settle();
    typeCell(w, 2, 4, "7");
    settle();
    EXPECT_EQ(w.lblTotal->text(), "12.00");
    EXPECT_EQ(w.Fg->textMatrix(2, 2), "State Bank");

    // The amount is formatted on leaving it.
    w.txtAmt->setFocus();
    settle();
    w.txtAmt->setText("12.5");
    QTest::keyClick(w.txtAmt, Qt::Key_Tab);
    settle();
    EXPECT_EQ(w.txtAmt->text(), "12.50");

    // The side is taken on leaving its list.
    w.cmbCrDr->setFocus();
    settle();
    w.cmbCrDr->setCurrentText("Debit");
    EXPECT_EQ(w.strActEffect(), "2");
    QTest::keyClick(w.cmbCrDr, Qt::Key_Tab);
    settle();
    EXPECT_EQ(w.strActEffect(), "1");
    EXPECT_EQ(w.Fg->textMatrix(0, 4).trimmed(), "Credit Amount");

    w.txtActCode->setFocus();
    settle();
    w.txtActCode->setText("ZZ");
    scripted().expect("There is no Account with this code!");
    QTest::keyClick(w.txtActCode, Qt::Key_Tab);
    settle();
    EXPECT_EQ(w.focusWidget(), w.txtActCode);

    // Save clicked while leaving it: checked again, nothing saved, no save message.
    scripted().expect("There is no Account with this code!");
    QTest::mouseClick(w.cmdVchr[6], Qt::LeftButton);
    settle();
    EXPECT_EQ(w.focusWidget(), w.txtActCode);
    EXPECT_TRUE(w.isNew());

    QTest::mouseClick(w.cmdVchr[7], Qt::LeftButton);  // Cancel: no check
    settle();
    EXPECT_FALSE(w.isNew());
    EXPECT_EQ(w.txtActCode->text(), "");

    // New by its shortcut from the number field: the number's check asks once,
    // and the New it disabled does not ask again.
    w.txtDocNo[1]->setFocus();
    settle();
    w.txtDocNo[1]->setText("9");
    scripted().expect("Do you want to add new voucher?", ui::vbYes);
    w.cmdVchr_Click(0);
    settle();
    EXPECT_TRUE(w.isNew());
    EXPECT_EQ(w.txtDocNo[1]->text(), "9");
    EXPECT_EQ(w.focusWidget(), w.dtpDate);
    scripted().verify();
}

// With the cost centre box emptied the journal and both notes show each
// balance over every cost centre, and say nothing; a chosen cost centre
// shows its own.
TEST_F(JvWindowTest, AnEmptiedCostCentreShowsTheBalanceOverAllCostCentres)
{
    ctx().gCnMst->execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (2, 1, 1, 'SIDE')");
    // Rent debited 100.00 in MAIN and 40.00 in SIDE, against the bank.
    for (const auto& [no, cost, amt] : {std::tuple{7, 1, 100.0}, std::tuple{8, 2, 40.0}}) {
        vouchers::Voucher v = voucher(69, Rent, {{Bank, 0, amt}}, "Z", no);
        v.costId = cost;
        ASSERT_GT(save(v).file1Id, 0);
    }
    for (int kind : {69, 70, 71}) {
        SCOPED_TRACE(kind);
        frmVchrWP w(kind);
        newVoucher(w, "J", "1");
        w.CboCost->setEditText("");
        ASSERT_TRUE(w.CboCost_Validate());
        header(w, "RN");
        EXPECT_EQ(w.lblBalance->text(), "140.00 Dr");
        typeCell(w, 1, 1, "SB");
        EXPECT_EQ(w.Fg->textMatrix(1, 3), "140.00 Cr");
        w.CboCost->setEditText("MAIN");
        ASSERT_TRUE(w.CboCost_Validate());
        header(w, "RN");
        EXPECT_EQ(w.lblBalance->text(), "100.00 Dr");
    }
}

} // namespace
} // namespace vv::test
