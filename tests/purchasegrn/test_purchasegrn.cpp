// A purchase bill made from goods-received notes: by the list beside "GRN No"
// and by a typed note number; how a note line is priced into the bill; the
// links the save writes, so a billed note is offered neither way again, and
// the delete that frees it; and "Print La&bels" on a shown document.

#include "purchasewindow/purchasewindow_fixture.h"

#include "entries/common/FrmMultiDocSrch.h"
#include "entries/purchase/purchasegrid.h"
#include "platform/ui/reportlist.h"
#include "printing/frmLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace vv::test {
namespace {

using namespace entries::purchase;
using entries::FrmMultiDocSrch;
using entries::ItemDocWindow;
using State = ItemDocWindow::DocState;

const QDate BillDate(2024, 6, 10);

// Acts on the modal dialog the next step opens, as the user would.
void whenModal(std::function<void(QDialog*)> act)
{
    QTimer::singleShot(0, [act] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d) << "no modal dialog";
        act(d);
        if (d->isVisible()) {
            ADD_FAILURE() << "the dialog was left open";
            d->QDialog::reject();
        }
    });
}

class PurchaseGrnTest : public PurchaseWindowTest {
protected:
    static constexpr qint64 OtherParty = 41;

    void SetUp() override
    {
        PurchaseWindowTest::SetUp();
        ctx().gCnMst->execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) "
                              "VALUES (41, 1, 'Gupta Medicals', 100, 'G1')");
    }

    // A note "G"/no of the party (a loose line and, with `batch`, a batch line).
    static qint64 note(qint64 no, qint64 party = Party, const QString& batch = QString(),
                       QDate date = QDate(2024, 6, 1), const std::function<void(itemdocs::ItemDoc&)>& tweak = {})
    {
        return storeDocument(94, no, batch, date, [&](itemdocs::ItemDoc& d) {
            d.DocPref = "G";
            d.Act1Id = d.CNTId = party;
            d.BillNo = QStringLiteral("GB-%1").arg(no);
            for (itemdocs::ItemLine& l : d.lines) {
                l.Disc2Rate = 6;
                l.Disc2Val = 7;
            }
            if (tweak)
                tweak(d);
        });
    }

    // A new bill "P" dated BillDate, with the supplier when `withParty`.
    FrmPurPhrmI* newBill(bool withParty = true)
    {
        FrmPurPhrmI* w = open(92);
        newDocument(*w, "P");
        w->DTPDate->setValue(BillDate);
        if (withParty)
            partyByCode(*w, "R1");
        return w;
    }

    // The note list as the user answers it: these numbers ticked and OK, or
    // Cancel; `listed` gets the numbers the list offered.
    static void answerList(FrmPurPhrmI* w, QStringList tick, bool cancel = false, QStringList* listed = nullptr)
    {
        whenModal([=](QDialog* d) {
            auto* list = qobject_cast<FrmMultiDocSrch*>(d);
            ASSERT_TRUE(list);
            ui::ReportList* l = list->list();
            for (int r = 0; r < l->rowCount(); ++r) {
                if (listed)
                    *listed << l->text(r, FrmMultiDocSrch::ColDocNo);
                if (tick.contains(l->text(r, FrmMultiDocSrch::ColDocNo)))
                    l->setChecked(r, true);
            }
            (cancel || !l->isEnabled() ? list->cancelButton() : list->okButton())->click();
        });
        QTest::mouseClick(w->CmdGRN, Qt::LeftButton);
    }

    // A note number typed into "GRN No" and the box left: true when it let go.
    static bool typeGrnNo(FrmPurPhrmI* w, const QString& text)
    {
        w->txtGRNNo->setText(text);
        return w->ValidateGrnNo();
    }

    static QStringList column(FrmPurPhrmI* w, int col)
    {
        QStringList out;
        for (int r = 1; r < w->FG->rows(); ++r)
            out << w->FG->textMatrix(r, col);
        return out;
    }

    static void save(FrmPurPhrmI* w)
    {
        ModalCloser billwise;
        w->runCommand(ItemDocWindow::CmdSave);
        EXPECT_TRUE(w->blnSaved);
    }

    static QStringList links() { return rows("Select DocNo, LinkId from SP where DocId = 94 order by DocNo"); }
};

TEST_F(PurchaseGrnTest, ListNeedsPartyAndCancelKeepsTheGrid)
{
    note(1);
    FrmPurPhrmI* w = newBill(false);
    EXPECT_TRUE(w->CmdGRN->isEnabled());
    scripted().expect("Please select party.", ui::vbOK, "Message");
    QTest::mouseClick(w->CmdGRN, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->CmbParty->hasFocus(); }, 2000));

    partyByCode(*w, "R1");
    w->FG->setTextMatrix(1, colPrdName, "TYPED");
    QStringList listed;
    answerList(w, {"G1"}, true, &listed);
    EXPECT_EQ(listed, QStringList{"G1"});
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "TYPED");
    EXPECT_FALSE(w->ChkUpStk->isChecked());
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
}

// Two notes: their lines one after the other, numbered across both, each
// with its note's number and id and the note's stockist and retail rates;
// the save links both notes, after which neither is offered by the list nor
// taken by its number; deleting the bill frees them.
TEST_F(PurchaseGrnTest, TwoNotesBecomeTheLinesAndTheSaveLinksThem)
{
    const qint64 g1 = note(1, Party, "B1");
    const qint64 g2 = note(2);
    note(3, OtherParty);                                 // another supplier's
    note(4, Party, QString(), QDate(2024, 6, 11));       // dated after the bill
    FrmPurPhrmI* w = newBill();
    QPointer<FrmPurPhrmI> guard(w);
    QStringList listed;
    answerList(w, {"G1", "G2"}, false, &listed);
    EXPECT_EQ(listed, (QStringList{"G1", "G2"}));
    EXPECT_EQ(column(w, colSrNo), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(column(w, colGRNNo), (QStringList{"G1", "G1", "G2", ""}));
    EXPECT_EQ(column(w, colGRNId), (QStringList{QString::number(g1), QString::number(g1), QString::number(g2), ""}));
    EXPECT_EQ(column(w, colPrdCode), (QStringList{"LT", "BC", "LT", ""}));
    EXPECT_EQ(w->FG->textMatrix(2, colBatchNo), "B1");
    EXPECT_EQ(w->FG->textMatrix(2, colExpiry), "31/Dec/2026");
    EXPECT_GT(w->FG->num(2, colPrdEntId), 0);
    EXPECT_EQ(w->FG->textMatrix(2, colUnit), "Box");
    EXPECT_EQ(w->FG->textMatrix(1, colStkRate), "6.00");
    EXPECT_EQ(w->FG->textMatrix(1, colRetRate), "7.00");
    EXPECT_EQ(label(*w, "LblGross"), "196.00");  // 50 + 96 + 50
    EXPECT_EQ(label(*w, "LblRndNet"), "196.00");
    EXPECT_TRUE(w->ChkUpStk->isChecked());
    EXPECT_FALSE(w->ChkUpStk->isEnabled());
    EXPECT_TRUE(w->blnGRNLines);
    // A copied line refuses its product.
    scripted().expect("This product is imported from GRN: 'G1'", ui::vbOK, "Message");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colQty);
    QTest::keyClicks(w->FG, "9");

    save(w);
    ASSERT_TRUE(guard);
    const qint64 bill = ctx().gSpId;
    EXPECT_EQ(links(), (QStringList{"1|" + QString::number(bill), "2|" + QString::number(bill), "3|0", "4|0"}));
    EXPECT_EQ(rows("Select UpStk, DCGRN from SP where SPId = " + QString::number(bill)), QStringList{"2|0"});
    EXPECT_EQ(rows("Select LnkDocNo, LnkTrnId, Disc2Rate from SPDet where SpId = " + QString::number(bill)
                   + " order by SrNo"),
              (QStringList{"G1|" + QString::number(g1) + "|6", "G1|" + QString::number(g1) + "|6",
                           "G2|" + QString::number(g2) + "|6"}));
    // The batch row of the bill carries the note's batch rates.
    EXPECT_EQ(rows("Select Rate1, Rate2 from PrdEntDet where SpId = " + QString::number(bill)), QStringList{"6|7"});

    // Neither way again.
    w->runCommand(ItemDocWindow::CmdCancel);
    scripted().expect("Do you want to add new purchase voucher?", ui::vbYes, "Question");
    w->runCommand(ItemDocWindow::CmdNew);
    w->DTPDate->setValue(BillDate);
    w->TxtParty->setText("R1");
    EXPECT_TRUE(w->TxtParty_Validate());
    listed.clear();
    scripted().expect("There is no Voucher.", ui::vbOK, "Search for Voucher");
    answerList(w, {}, true, &listed);
    EXPECT_TRUE(listed.isEmpty());
    scripted().expect("Do you want to copy contents of GRN.", ui::vbYes, "Message");
    scripted().expect("Purchase Voucher is already prepared from this GRN.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(typeGrnNo(w, "g2"));
    EXPECT_EQ(w->FG->rows(), 2);

    // Deleting the bill frees the notes.
    w->runCommand(ItemDocWindow::CmdCancel);
    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    password();
    scripted().expect("Are you sure to delete the bill?", ui::vbYes);
    w->runCommand(ItemDocWindow::CmdDelete);
    EXPECT_EQ(links(), (QStringList{"1|0", "2|0", "3|0", "4|0"}));
}

// A note typed by its number: not found (another number, dated after the
// bill) lets go silently; No to the copy empties the grid; another
// supplier's note asks, No keeps everything; Yes copies the header and the
// lines with their own serials, and the save links the note both ways.
TEST_F(PurchaseGrnTest, TypedNumberCopiesTheNoteAndLinksIt)
{
    const qint64 g1 = note(1, OtherParty, QString(), QDate(2024, 6, 1), [](itemdocs::ItemDoc& d) {
        d.PONo = "PO-9";
        d.lines[0].SrNo = 5;
    });
    note(4, Party, QString(), QDate(2024, 6, 11));
    FrmPurPhrmI* w = newBill();
    w->FG->setTextMatrix(1, colPrdName, "TYPED");
    for (const char* missing : {"G9", "G4"}) {
        EXPECT_TRUE(typeGrnNo(w, missing)) << missing;
        EXPECT_EQ(ItemDocWindow::tagId(w->txtGRNNo), 0) << missing;
        EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "TYPED") << missing;
    }

    // No to the copy empties the grid to one empty row.
    scripted().expect("Do you want to copy contents of GRN.", ui::vbNo, "Message");
    EXPECT_TRUE(typeGrnNo(w, " g1 "));
    EXPECT_EQ(ItemDocWindow::tagId(w->txtGRNNo), 0);
    EXPECT_EQ(w->FG->rows(), 2);
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "");
    EXPECT_TRUE(w->ChkUpStk->isEnabled());
    w->FG->setTextMatrix(1, colPrdName, "TYPED");

    scripted().expect("Do you want to copy contents of GRN.", ui::vbYes, "Message");
    scripted().expect("This GRN no. is not of selected party. Do you want to copy and change the party name.",
                      ui::vbNo);
    EXPECT_TRUE(typeGrnNo(w, "G1"));
    EXPECT_EQ(ItemDocWindow::tagId(w->txtGRNNo), 0);
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), Party);
    EXPECT_EQ(w->FG->textMatrix(1, colPrdName), "TYPED");

    scripted().expect("Do you want to copy contents of GRN.", ui::vbYes, "Message");
    scripted().expect("This GRN no. is not of selected party.", ui::vbYes);
    EXPECT_TRUE(typeGrnNo(w, "G1"));
    EXPECT_EQ(ItemDocWindow::tagId(w->txtGRNNo), g1);
    EXPECT_EQ(ItemDocWindow::tagId(w->TxtParty), OtherParty);
    EXPECT_EQ(w->CmbParty->currentText(), "Gupta Medicals");
    EXPECT_EQ(w->TxtParty->text(), "G1");
    EXPECT_EQ(w->TxtBillNo->text(), "GB-1");
    EXPECT_EQ(w->TxtOrderNo->text(), "PO-9");
    EXPECT_EQ(w->DTPGRNDate->value(), QDate(2024, 6, 1));
    EXPECT_EQ(column(w, colSrNo), (QStringList{"5", "2"}));
    EXPECT_EQ(column(w, colGRNId), (QStringList{QString::number(g1), ""}));
    EXPECT_EQ(w->FG->textMatrix(1, colStkRate), "6.00");
    EXPECT_EQ(label(*w, "LblGross"), "50.00");
    EXPECT_EQ(label(*w, "LblRndNet"), "50.00");
    EXPECT_TRUE(w->ChkUpStk->isChecked());
    EXPECT_FALSE(w->ChkUpStk->isEnabled());
    save(w);
    const qint64 bill = ctx().gSpId;
    EXPECT_EQ(rows("Select DCGRN, DcNo, UpStk from SP where SPId = " + QString::number(bill)),
              QStringList{QString::number(g1) + "|G1|2"});
    EXPECT_EQ(links(), (QStringList{"1|" + QString::number(bill), "4|0"}));

    // Offered neither way again.
    scripted().expect("Do you want to add new purchase voucher?", ui::vbYes, "Question");
    w->runCommand(ItemDocWindow::CmdNew);
    w->DTPDate->setValue(BillDate);
    w->TxtParty->setText("G1");
    EXPECT_TRUE(w->TxtParty_Validate());
    ASSERT_EQ(w->docState(), State::New);
    ASSERT_TRUE(w->CmdGRN->isEnabled());
    scripted().expect("There is no Voucher.", ui::vbOK, "Search for Voucher");
    answerList(w, {}, true);
    scripted().expect("Do you want to copy contents of GRN.", ui::vbYes, "Message");
    scripted().expect("Purchase Voucher is already prepared from this GRN.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(typeGrnNo(w, "G1"));
}

// Typed with the keyboard: Enter leaves the box through its check; a note
// another bill holds keeps the focus in the box.
TEST_F(PurchaseGrnTest, EnterInTheNumberBoxRunsTheCheck)
{
    note(1);
    note(2);
    storeDocument(92, 7, QString(), QDate(2024, 6, 2));  // holds note 2 through LinkId
    ctx().gCnYear->execute("UPDATE SP SET LinkId = (SELECT SPId FROM SP WHERE DocId = 92) WHERE DocId = 94 AND DocNo = 2");
    FrmPurPhrmI* w = newBill();
    auto typeAndEnter = [&](const QString& text) {
        w->activateWindow();
        w->txtGRNNo->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w->txtGRNNo->hasFocus(); }, 2000));
        EXPECT_EQ(w->txtGRNNo->selectedText(), w->txtGRNNo->text());
        QTest::keyClicks(w->txtGRNNo, text);
        QTest::keyClick(w->txtGRNNo, Qt::Key_Return);
        QTest::qWait(1);
    };
    scripted().expect("Do you want to copy contents of GRN.", ui::vbYes, "Message");
    scripted().expect("Purchase Voucher is already prepared from this GRN.", ui::vbOK, "Validation Message");
    typeAndEnter("G'2");
    EXPECT_EQ(w->txtGRNNo->text(), "G2");
    // The refused box gets the focus back once the focus move has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->txtGRNNo->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->rows(), 2);
    scripted().expect("Do you want to copy contents of GRN.", ui::vbYes, "Message");
    typeAndEnter("G1");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->txtGRNNo->hasFocus(); }, 2000));
    EXPECT_EQ(w->FG->rows(), 3);
    EXPECT_EQ(w->FG->textMatrix(1, colGRNNo), "G1");
    // The bill is bound to the note: even the entry row refuses a product.
    scripted().expect("Product is imported from selected GRN.", ui::vbOK, "Imformation message");
    w->FG->setFocus();
    w->FG->setCurrentCell(2, colPrdCode);
    QTest::keyClicks(w->FG, "L");
    EXPECT_FALSE(w->FG->txtGrid->isVisible());
}

// The list while a stored bill is edited replaces its lines: the stored lines
// no longer on the grid go, and the save links the picked note.
TEST_F(PurchaseGrnTest, ListOnAnEditedBillReplacesItsStoredLines)
{
    const qint64 g1 = note(1);
    const qint64 bill = storeDocument(92, 1, "K1");
    FrmPurPhrmI* w = open(92);
    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    EXPECT_FALSE(w->CmdGRN->isEnabled());
    password();
    w->runCommand(ItemDocWindow::CmdEdit);
    ASSERT_EQ(w->docState(), State::Edit);
    EXPECT_TRUE(w->CmdGRN->isEnabled());
    answerList(w, {"G1"});
    EXPECT_EQ(column(w, colSpDetId), (QStringList{"", ""}));
    save(w);
    EXPECT_EQ(rows("Select PrdId, LnkTrnId from SPDet where SpId = " + QString::number(bill)),
              QStringList{"501|" + QString::number(g1)});
    EXPECT_EQ(links(), QStringList{"1|" + QString::number(bill)});
}

// How one note line is priced into the bill.
struct LineCase {
    const char* name;
    int taxPos;
    std::function<void(itemdocs::ItemLine&)> tweak;  // the note's loose line
    std::function<void()> data;                       // masters and receipts the case needs
    const char* rate;
    const char* actRate;
    const char* mrp;
    const char* taxRate;
    const char* taxVal;
    const char* total;
};

class GrnLineCopy : public PurchaseGrnTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(GrnLineCopy, PricesTheLine)
{
    const LineCase& c = GetParam();
    setFormOptions(c.taxPos, 2);
    if (c.data)
        c.data();
    note(1, Party, QString(), QDate(2024, 6, 1), [&](itemdocs::ItemDoc& d) { c.tweak(d.lines[0]); });
    FrmPurPhrmI* w = newBill();
    answerList(w, {"G1"});
    EXPECT_EQ(w->FG->textMatrix(1, colRate), c.rate);
    EXPECT_EQ(w->FG->textMatrix(1, colActRate), c.actRate);
    EXPECT_EQ(w->FG->textMatrix(1, colMRP), c.mrp);
    EXPECT_EQ(w->FG->textMatrix(1, colTaxRate), c.taxRate);
    EXPECT_EQ(w->FG->textMatrix(1, colTaxVal), c.taxVal);
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), c.total);
}

void partyRate(double pur)
{
    ctx().gCnMst->execute("INSERT INTO PrtyWRate (PrtyWRateId, NewId, PrdId, UnitId, RateType, RateDate, ActId, "
                          "PurRate, SalRate) VALUES (1, 1, 501, 1, '2', '2024-05-01', 40, ?, 0)",
                          {pur});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrnLineCopy,
    ::testing::Values(
        LineCase{"AsNoted", 2, [](itemdocs::ItemLine& l) { l.Qty4 = 6; }, {}, "6.00", "5.00", "8.00", "0.00",
                 "0.00", "50.00"},
        LineCase{"RateZeroPartyRate", 2, [](itemdocs::ItemLine& l) { l.Rate = l.Qty4 = 0; }, [] { partyRate(7); },
                 "7.00", "7.00", "8.00", "0.00", "0.00", "70.00"},
        LineCase{"RateZeroNoneFound", 2, [](itemdocs::ItemLine& l) { l.Rate = l.Qty4 = 0; }, {}, "1.00", "1.00",
                 "8.00", "0.00", "0.00", "10.00"},
        LineCase{"MrpZeroNoBatch", 2, [](itemdocs::ItemLine& l) { l.MRPRate = 0; }, {}, "5.00", "5.00", "1.00",
                 "0.00", "0.00", "50.00"},
        LineCase{"TaxOnRate", 2, [](itemdocs::ItemLine& l) { l.ExRate = 5; }, {}, "5.00", "5.00", "8.00", "5.00",
                 "2.50", "52.50"},
        LineCase{"TaxInFooter", 1, [](itemdocs::ItemLine& l) { l.ExRate = 5; }, {}, "5.00", "5.00", "8.00", "0",
                 "0", "50.00"}),
    [](const ::testing::TestParamInfo<LineCase>& i) { return std::string(i.param.name); });

// A batch line noted without MRP takes the MRP its batch was received with.
TEST_F(PurchaseGrnTest, MrpZeroTakesTheBatchReceiptMrp)
{
    note(1, Party, "B1", QDate(2024, 6, 1), [](itemdocs::ItemDoc& d) { d.lines[1].MRPRate = 0; });
    storeDocument(92, 9, "B1", QDate(2024, 6, 5));  // a receipt of B1 at MRP 48
    FrmPurPhrmI* w = newBill();
    answerList(w, {"G1"});
    EXPECT_EQ(w->FG->textMatrix(2, colBatchNo), "B1");
    EXPECT_EQ(w->FG->textMatrix(2, colMRP), "48.00");
}

// "Print La&bels" on a shown document opens the label window over it.
TEST_F(PurchaseGrnTest, PrintLabelsOpensTheLabelWindowOnTheShownDocument)
{
    const qint64 bill = storeDocument(92, 1, "K1");
    FrmPurPhrmI* w = open(92);
    EXPECT_FALSE(w->CmdPrintLbl->isEnabled());
    w->TxtDocPrefix->setText("P");
    w->TxtDocNo->setText("1");
    ASSERT_TRUE(w->TxtDocNo_Validate());
    ASSERT_TRUE(w->CmdPrintLbl->isEnabled());
    w->TxtDocNo->setText("77");
    ctx().gSpId = 0;
    int rowsListed = -1;
    whenModal([&](QDialog* d) {
        auto* labels = qobject_cast<printing::frmLabel*>(d);
        ASSERT_TRUE(labels);
        EXPECT_EQ(ctx().gSpId, bill);
        rowsListed = labels->lvwPrd->rowCount();
        labels->cmdCancel->click();
    });
    QTest::mouseClick(w->CmdPrintLbl, Qt::LeftButton);
    EXPECT_EQ(rowsListed, 2);
    EXPECT_EQ(w->TxtDocNo->text(), "1");
    EXPECT_EQ(w->TxtDocPrefix->text(), "P");
}

} // namespace
} // namespace vv::test
