// The header boxes every sales window builds through the shared header,
// for each kind, driven as a clerk drives them: a party code of another
// group type refused, a party name the masters do not hold offered as a new
// account (and a name of another group type refused), the area and the salesman refusing what the masters do not
// hold, the due days and the due date following each other, Search listing
// the kind's own bills, and the godown and cost centre refusing unknown
// names with their own messages.

#include "salesbatch/salesbatch_fixture.h"
#include "support/itemdoc_fixture.h"

#include "entries/common/frmSrchPhrmDoc.h"
#include "entries/common/itemdocform.h"

#include <QComboBox>
#include <QLineEdit>

namespace vv::test {
namespace {

using entries::ItemDocForm;

struct HeaderKind {
    const char* name;
    const char* window;  // its registered name
    int docId;
    bool areaAndSalesman;
    bool headerGodown;
    bool salesAccount;  // a sales account by code and name in the header
    const char* optionsForm = nullptr;  // the entry-form name whose options it reads
    bool cashOrCredit = false;          // the bill is cash or credit
    bool cashCodeOnFocus = false;       // entering the code box of a cash bill puts the cash account in
};

const HeaderKind kHeaderKinds[] = {
    {"Invoice", "FrmSalesPhrmI", 93, true, true, false, "FrmSalesPhrmI", true, true},
    {"OlderInvoice", "FrmSalesPhrm", 93, true, true, false, "FrmSalesPhrm", true},
    {"OlderInvoiceGodownPerLine", "FrmSalesPhrmDG", 93, false, false, false, nullptr, true},
    {"AccountWiseBill", "FrmSalPhrmAct", 118, false, true, false},
    {"OneSalesAccountBill", "FrmSalPhrmN", 120, false, true, true},
};

void PrintTo(const HeaderKind& k, std::ostream* os) { *os << k.name; }

class ItemHeaderTest : public ItemDocWindowTest<SalesBatchTest, ItemDocForm>,
                       public ::testing::WithParamInterface<HeaderKind> {
protected:
    void SetUp() override
    {
        ItemDocWindowTest::SetUp();
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO AreaMst (AreaId, NewId, AreaCode, AreaName) VALUES (1, 1, 'N', 'NORTH')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(70, 1, 'ANIL KUMAR', 23, 'SM1'), (71, 1, 'FREIGHT', 8, 'E1'), (72, 1, 'COUNTER CASH', 2, 'C2')");
        if (GetParam().optionsForm)
            setFormOptions(GetParam().optionsForm, 905, 1, 2);
    }
    void TearDown() override
    {
        delete window.data();
        delete app::WindowRegistry::instance().shared(QStringLiteral("frmActMst"));
        ItemDocWindowTest::TearDown();
    }
    // The kind's window with a new bill A/1 of 1 June for the party R1.
    ItemDocForm& newBill()
    {
        ItemDocForm& w = openWindow(QString::fromLatin1(GetParam().window));
        startNew(w, "A", "Do you want to add new Sales bill?", QDate(2024, 6, 1));
        EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), Party);
        return w;
    }
    static QComboBox* combo(QWidget& w, const char* name) { return w.findChild<QComboBox*>(QString::fromLatin1(name)); }
    static QLineEdit* box(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(QString::fromLatin1(name)); }
    // A box left with the text typed is refused with its message (`icon`,
    // `title`) and keeps the focus. A list is typed into with its drop-down off.
    static void refused(QWidget* b, const QString& text, const QString& message, int icon, const QString& title)
    {
        scripted().expect(message, ui::vbOK, title);
        leave(b, text);
        scripted().verify();
        ASSERT_FALSE(scripted().shown().empty());
        EXPECT_EQ(scripted().shown().back().buttons & 0x70, icon) << message.toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return b->hasFocus() || b->isAncestorOf(QApplication::focusWidget()); }, 2000))
            << b->objectName().toStdString();
        if (auto* list = qobject_cast<QComboBox*>(b))
            ui::setDropDownOnFocus(list, true);
    }
    // The box entered, its text typed over (emptied when `text` is), Enter;
    // back once its check has answered (the message expected shown, or the
    // focus gone on).
    static void leave(QWidget* b, const QString& text)
    {
        auto* list = qobject_cast<QComboBox*>(b);
        if (list)
            ui::setDropDownOnFocus(list, false);
        ASSERT_NO_FATAL_FAILURE(enterBox(b));
        if (auto* e = list ? list->lineEdit() : qobject_cast<QLineEdit*>(b))
            e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        // A message expected comes, or else the focus goes on.
        if (scripted().pending())
            (void)QTest::qWaitFor([] { return !scripted().pending(); }, 2000);
        else
            (void)QTest::qWaitFor([&] { return !b->hasFocus() && !b->isAncestorOf(QApplication::focusWidget()); }, 2000);
        QTest::qWait(1);
    }
    // The account master brought up for a new account: its name and group.
    static void masterOffers(const QString& name, int group)
    {
        QWidget* master = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (master = app::WindowRegistry::instance().shared("frmActMst")); }, 2000));
        const QString groupName = dumpRows(*ctx().gCnMst, "Select ActGrpName from ActGrpMst where ActGrpId = "
                                                              + QString::number(group))
                                      .value(0);
        EXPECT_EQ(box(*master, "txtActName")->text(), name);
        EXPECT_EQ(combo(*master, "cmbGrp")->currentText(), groupName);
        scripted().setLenient(true);
        delete master;
        scripted().setLenient(false);
    }
};

TEST_P(ItemHeaderTest, AnUnknownPartyNameIsOfferedAsANewAccount)
{
    logInAsSuperUser();  // the account master opens on its own right
    ItemDocForm& w = newBill();
    if (GetParam().cashOrCredit)
        w.optCredit->click();
    // The code of an expense account is no party's: its name goes too.
    refused(w.TxtParty, "E1", "There is no party with this code.", 0, QString());
    EXPECT_EQ(w.CmbParty->currentText(), "");
    EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), 0);
    typeIn(w.TxtParty, "R1");
    const QString offer = QStringLiteral("There is no party with this name.\n Do you want to add new one?");
    // A name of another group type, the offer declined: the code goes, the focus stays.
    scripted().expect(offer, ui::vbNo);
    typeIn(w.CmbParty, "Freight");
    scripted().verify();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.CmbParty->hasFocus(); }, 2000));
    EXPECT_EQ(w.TxtParty->text(), "");
    EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), 0);
    // A name no account bears, taken up: the account master with it in capitals, among the debtors.
    scripted().expect(offer, ui::vbYes);
    typeIn(w.CmbParty, "Mohan Medicals");
    scripted().verify();
    masterOffers("MOHAN MEDICALS", 4);
    if (GetParam().salesAccount) {
        // The master closed unsaved: the name box, which still names no
        // party, has the keyboard again, and a known party is typed over it.
        typeIn(w.CmbParty, "Ramesh Stores");
        EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), 40);
        QComboBox* account = combo(w, "cmbActName");
        ASSERT_TRUE(account);
        scripted().expect("There is no account with this name.\n Do you want to add new one?", ui::vbYes);
        typeIn(account, "Export Sales");
        scripted().verify();
        masterOffers("EXPORT SALES", 6);
    }
}

// A cash bill takes a cash account by its code and name, a credit bill
// refuses it; where the kind has it, entering the code box of a cash bill
// puts the cash account in, else the box only selects what it holds.
TEST_P(ItemHeaderTest, ACashAccountIsThePartyOfACashBillOnly)
{
    ItemDocForm& w = newBill();
    if (!GetParam().cashOrCredit) {
        EXPECT_TRUE(!w.optCash && !w.optCredit);
        typeIn(w.TxtParty, "C2");
        EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), 72) << "a cash account is a party";
        return;
    }
    ASSERT_TRUE(w.optCash->isChecked());
    ASSERT_NO_FATAL_FAILURE(enterBox(w.TxtParty));
    EXPECT_EQ(w.TxtParty->text(), GetParam().cashCodeOnFocus ? "CASH" : "R1");
    typeIn(w.TxtParty, "c2");
    EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), 72);
    EXPECT_EQ(w.CmbParty->currentText(), "COUNTER CASH");
    typeIn(w.CmbParty, "counter cash");
    EXPECT_EQ(w.TxtParty->text(), "C2");
    w.optCredit->click();
    refused(w.TxtParty, "C2", "There is no party with this code.", 0, QString());
    EXPECT_EQ(ItemDocForm::tagId(w.TxtParty), 0);
    EXPECT_EQ(w.CmbParty->currentText(), "");
    leave(w.TxtParty, QString());
    scripted().expect("There is no party with this name.\n Do you want to add new one?", ui::vbNo);
    leave(w.CmbParty, "Counter Cash");
    scripted().verify();
    EXPECT_EQ(w.TxtParty->text(), "");
    ui::setDropDownOnFocus(w.CmbParty, true);
}

TEST_P(ItemHeaderTest, AreaAndSalesmanRefuseWhatTheMastersDoNotHold)
{
    ItemDocForm& w = newBill();
    if (!GetParam().areaAndSalesman) {
        for (QWidget* b : std::initializer_list<QWidget*>{w.CboArea, w.TxtSalCode, w.CboSalName})
            EXPECT_TRUE(!b || !b->isVisible()) << "the kind keeps no area or salesman";
        return;
    }
    refused(w.CboArea, "South", "Area Name not found in the master.", ui::vbInformation, "Message");
    typeIn(w.CboArea, "north");
    EXPECT_EQ(ItemDocForm::tagId(w.CboArea), 1);
    refused(w.TxtSalCode, "SM9", "Sales Man Code not found in the master.", ui::vbInformation, "Message");
    typeIn(w.TxtSalCode, "sm1");
    EXPECT_EQ(ItemDocForm::tagId(w.TxtSalCode), 70);
    EXPECT_EQ(w.CboSalName->currentText(), "ANIL KUMAR");
    refused(w.CboSalName, "Nobody", "Sales Man Name not found in the master.", ui::vbInformation, "Message");
    // The name emptied: no salesman, no code.
    leave(w.CboSalName, QString());
    ui::setDropDownOnFocus(w.CboSalName, true);
    EXPECT_EQ(ui::tag(w.TxtSalCode), "0");
    EXPECT_EQ(w.TxtSalCode->text(), "");
}

TEST_P(ItemHeaderTest, DueDaysAndDueDateFollowEachOther)
{
    ItemDocForm& w = newBill();
    typeIn(w.TxtDueDays, "10");
    EXPECT_EQ(w.DTPDueDate->value(), QDate(2024, 6, 11));
    typeIn(w.TxtDueDays, "0");
    EXPECT_EQ(w.DTPDueDate->value(), QDate(2024, 6, 1));
    // A due date picked five days after the bill.
    ASSERT_NO_FATAL_FAILURE(enterBox(w.DTPDueDate));
    w.DTPDueDate->setValue(QDate(2024, 6, 6));
    EXPECT_EQ(w.TxtDueDays->text(), "5");
}

TEST_P(ItemHeaderTest, SearchListsTheKindsOwnBills)
{
    // A bill of the kind and a challan of the same number.
    year().execute("INSERT INTO SP (SPId, NewId, OldId, LocId, DocId, DocDate, DocPref, DocNo, Act1Id) VALUES "
                   "(901, 1, 1, 1, ?, '2024-06-01', 'A', 7, 40), (902, 1, 1, 1, 95, '2024-06-01', 'A', 7, 40)",
                   {GetParam().docId});
    ItemDocForm& w = openWindow(QString::fromLatin1(GetParam().window));
    int listedKind = 0, listed = 0;
    onModal<entries::frmSrchPhrmDoc>([&](entries::frmSrchPhrmDoc& d) {
        listedKind = ctx().gDocId;
        listed = d.list()->rowCount();
        d.cancelButton()->click();
    });
    activate(w);
    QTest::mouseClick(w.button(entries::ItemDocWindow::CmdSearch), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedKind != 0; }, 2000));
    EXPECT_EQ(listedKind, GetParam().docId);
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(w.docState(), DocState::Idle);
}

TEST_P(ItemHeaderTest, GodownAndCostCentreRefuseUnknownNames)
{
    ItemDocForm& w = newBill();
    if (GetParam().headerGodown) {
        refused(w.CboGdn, "Back Room", "Godown Name not found in the master.", ui::vbInformation, "Validation Message");
        EXPECT_EQ(ItemDocForm::tagId(w.CboGdn), 0);
        typeIn(w.CboGdn, "main godown");
        EXPECT_EQ(ItemDocForm::tagId(w.CboGdn), 1);
    } else {
        EXPECT_TRUE(!w.CboGdn || !w.CboGdn->isVisible()) << "each line names its godown";
    }
    refused(w.CboCost, "Annexe", "Cost Name not found in the master.", ui::vbInformation, "Validation Message");
    EXPECT_EQ(ItemDocForm::tagId(w.CboCost), 0);
    typeIn(w.CboCost, "main");
    EXPECT_EQ(ItemDocForm::tagId(w.CboCost), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ItemHeaderTest, ::testing::ValuesIn(kHeaderKinds),
                         [](const ::testing::TestParamInfo<HeaderKind>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
