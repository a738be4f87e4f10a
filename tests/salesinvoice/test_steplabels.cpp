// A step of the invoice that fails says which step it was, by the invoice's
// own labels, and the window goes on; a cell routine whose step cannot be
// worked out says so and still ends with the line and the bill worked out.
// The activation of the window puts the cursor on the first empty line.

#include "salesinvoice_fixture.h"

#include "entries/common/chargefooter.h"
#include "entries/sales/salesgrid.h"
#include "platform/db/error.h"

#include <QLabel>
#include <stdexcept>

namespace vv::test {
namespace {

using namespace entries::sales;
using entries::ItemDocWindow;

// Answers as the scripted service does, but a message whose text holds
// `failing` fails as a busy database would, before anything is shown.
class FailingMessages : public ui::MessageService {
public:
    explicit FailingMessages(QString failing) : m_failing(std::move(failing)), m_inner(ui::setMessageService(nullptr)) {}
    ~FailingMessages() override = default;
    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (prompt.contains(m_failing))
            throw db::Error(db::Error::Kind::Locked, 5, QStringLiteral("database is locked"));
        return m_inner->msgBox(prompt, buttons, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    bool password) override
    {
        return m_inner->inputBox(prompt, title, defaultText, password);
    }
    std::unique_ptr<ui::MessageService> release() { return std::move(m_inner); }

private:
    QString m_failing;
    std::unique_ptr<ui::MessageService> m_inner;
};

// A window whose Cancel fails after the window was reset.
class FailingCancelWindow : public FrmSalesPhrmI {
protected:
    void cancelled() override
    {
        FrmSalesPhrmI::cancelled();
        throw db::Error(db::Error::Kind::Locked, 5, QStringLiteral("database is locked"));
    }
};

class SalesStepLabelTest : public SalesInvoiceTest {
protected:
    // The messages shown since `from` whose text starts with `label`, under the invoice's title.
    static QStringList shownWith(size_t from, const QString& label)
    {
        QStringList texts;
        for (size_t i = from; i < scripted().shown().size(); ++i)
            if (scripted().shown()[i].text.startsWith(label) && scripted().shown()[i].title == "Inforamtion Message")
                texts << scripted().shown()[i].text;
        return texts;
    }
};

TEST_F(SalesStepLabelTest, UnreadableEntryFormOptionsAtLoadingSayValidating)
{
    ctx().gCnSet->execute("Alter table FormDef rename to FormDefAway");
    scripted().setLenient(true);
    const size_t from = scripted().shown().size();
    FrmSalesPhrmI* w = open(93);
    scripted().setLenient(false);
    ctx().gCnSet->execute("Alter table FormDefAway rename to FormDef");
    ASSERT_TRUE(w);
    EXPECT_EQ(shownWith(from, "Validating ").size(), 1);
    EXPECT_TRUE(shownWith(from, "Read Settings ").isEmpty());
}

TEST_F(SalesStepLabelTest, AFailingDefaultPrefixAtCancelSaysSetDefault)
{
    FrmSalesPhrmI* w = open(93);
    ctx().gCnYear->execute("Alter table SP rename to SPAway");
    scripted().setLenient(true);
    const size_t from = scripted().shown().size();
    w->TxtDocPrefix->setFocus();
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_F7);  // Cancel
    scripted().setLenient(false);
    ctx().gCnYear->execute("Alter table SPAway rename to SP");
    EXPECT_EQ(shownWith(from, "Set Default ").size(), 1);
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
}

TEST_F(SalesStepLabelTest, AFailingCancelSaysCancelClick)
{
    auto* w = new FailingCancelWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setProperty("intLocalDocId", 93);
    w->show();
    w->activateWindow();
    windows.push_back(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->TxtDocPrefix->setFocus();
    scripted().expect("Cancel Click 5 database is locked", ui::vbOK, "Inforamtion Message");
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_F7);
    EXPECT_FALSE(scripted().pending());
    EXPECT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
}

// Taking this computer's default godown and cost centre has a title of its own.
TEST_F(SalesStepLabelTest, AFailingComputerDefaultSaysSetCostGdnUnderItsOwnTitle)
{
    FrmSalesPhrmI* w = open(93);
    ctx().gCnSet->execute("Alter table LclCostSet rename to LclCostSetAway");
    scripted().setLenient(true);
    const size_t from = scripted().shown().size();
    w->TxtDocPrefix->setFocus();
    QTest::keyClick(w->TxtDocPrefix, Qt::Key_F7);  // Cancel clears the window
    scripted().setLenient(false);
    ctx().gCnSet->execute("Alter table LclCostSetAway rename to LclCostSet");
    QStringList said;
    for (size_t i = from; i < scripted().shown().size(); ++i)
        if (scripted().shown()[i].text.startsWith("SetCostGdn "))
            said << scripted().shown()[i].title;
    EXPECT_EQ(said, QStringList{"Information Message"});
}

// A product code whose look-up fails is said with its description, number
// and source; the editor is not held open as for an unknown code.
TEST_F(SalesStepLabelTest, AFailingProductCodeLookUpSaysProductCode)
{
    FrmSalesPhrmI* w = newBill();
    ctx().gCnMst->execute("Alter table UnitMst rename to UnitMstAway");
    scripted().expect("(Product code) no such table: UnitMst", ui::vbOK, "Information message");
    typeCell(*w, 1, colPrdCode, "LT");
    ctx().gCnMst->execute("Alter table UnitMstAway rename to UnitMst");
    scripted().verify();
    ASSERT_FALSE(scripted().shown().empty());
    EXPECT_EQ(scripted().shown().back().buttons & 0x70, ui::vbInformation);
    EXPECT_TRUE(scripted().shown().back().text.endsWith(" SQLite"))
        << scripted().shown().back().text.toStdString();
}

TEST_F(SalesStepLabelTest, AFailingDeleteKeyOnALineSaysKeyDown)
{
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    ASSERT_EQ(w->FG->textMatrix(1, colPrdId), "501");
    auto failing = std::make_unique<FailingMessages>("Are you sure to delete the product?");
    FailingMessages* f = failing.get();
    ui::setMessageService(std::move(failing));
    scripted().expect("Key Down 5 database is locked", ui::vbOK, "Inforamtion Message");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colPrdName);
    QTest::keyClick(w->FG, Qt::Key_Delete);
    ui::setMessageService(f->release());
    EXPECT_FALSE(scripted().pending());
    // The line stays: the question was never answered.
    EXPECT_EQ(w->FG->textMatrix(1, colPrdId), "501");
}

// A discount value on a line whose amount is 0 cannot give its percent
// (0 x 100 / 0): the step says so, the percent keeps its text, and the rest
// is worked out: total = 0 x 1 - 0.
TEST_F(SalesStepLabelTest, ADiscountOnALineOfNoAmountSaysValidatingAndGoesOn)
{
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    ASSERT_EQ(w->FG->num(1, colQty), 1);
    ASSERT_EQ(w->FG->num(1, colAmount), 0);
    const QString discRate = w->FG->textMatrix(1, colDiscRate);
    scripted().expect("Validating 11 Division by zero", ui::vbOK, "Inforamtion Message");
    typeCell(*w, 1, colDiscVal, "0");
    EXPECT_FALSE(scripted().pending());
    EXPECT_EQ(w->FG->textMatrix(1, colDiscVal), "0.00");
    EXPECT_EQ(w->FG->textMatrix(1, colDiscRate), discRate);
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "0.00");
}

// The tax taken out of a tax-inclusive rate on a line of no quantity cannot
// be worked out (20 x 0 / 1.125 / 0): the tax computation says so and counts
// as 0, and the line is worked out on.
TEST_F(SalesStepLabelTest, ATaxThatCannotBeWorkedOutIsToldAndCountsAsZero)
{
    setFormOptions(2, 2);
    FrmSalesPhrmI* w = newBill();
    typeCell(*w, 1, colPrdCode, "LT");
    typeCell(*w, 1, colQty, "10");
    typeCell(*w, 1, colRate, "11.25");
    typeCell(*w, 1, colTaxRate, "12.5");
    w->FG->setFocus();
    w->FG->setCurrentCell(1, colTaxType);
    QTest::keyClicks(w->FG, " ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cboTaxType->isVisible(); }, 2000));
    w->cboTaxType->setCurrentIndex(w->cboTaxType->findText("VATI"));
    QTest::keyClick(w->cboTaxType, Qt::Key_Return);
    ASSERT_EQ(w->FG->textMatrix(1, colActRate), "10.00");
    typeCell(*w, 1, colQty, "0");
    scripted().expect("Error while calculating tax.\nDivision by zero", ui::vbOK, "Calculation Error");
    scripted().expect("Qty and Free Qty both can not zero.", ui::vbOK, "Message");
    typeCell(*w, 1, colRate, "20");
    EXPECT_FALSE(scripted().pending());
    EXPECT_EQ(w->FG->textMatrix(1, colActRate), "0.00");
    EXPECT_EQ(w->FG->textMatrix(1, colAmount), "0.00");
    EXPECT_EQ(w->FG->textMatrix(1, colTotAmt), "0.00");
    EXPECT_EQ(scripted().shown()[scripted().shown().size() - 2].buttons & 0xF0, ui::vbCritical);
}

// Each time the window becomes active the cursor goes to the first line
// without a product, name column; an idle window's disabled grid too.
TEST_F(SalesStepLabelTest, ActivationPutsTheCursorOnTheFirstEmptyLineAlsoWhenIdle)
{
    FrmSalesPhrmI* w = open(93);
    ASSERT_EQ(w->docState(), ItemDocWindow::DocState::Idle);
    ASSERT_FALSE(w->FG->isEnabled());
    w->FG->setCurrentCell(1, colQty);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->FG->col() == colPrdName; }, 2000));
    EXPECT_EQ(w->FG->row(), 1);
}

} // namespace
} // namespace vv::test
