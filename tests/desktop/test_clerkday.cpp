// The clerk's keys where the keyboard went astray on a fresh company: the
// journal's header boxes in the order they are read, the retail bill from
// its patient frame into its grid with the computer-wise notice said once,
// and the counter's Save & Print on a computer without a printer.

#include "common/context.h"
#include "common/print_fixture.h"
#include "entries/common/itemdocwindow.h"
#include "entries/common/itemgrid.h"
#include "platform/db/connection.h"
#include "platform/ui/flexgrid.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

class ClerkDayTest : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO GdnMst (GdnId, NewId, GdnName) VALUES (1, 1, 'MAIN STORE'), (2, 1, 'BACK STORE')");
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(40, 1, 'RAMESH MEDICALS', 100, 'R1'), (41, 1, 'SHAH PHARMA', 100, 'S1')");
    }

    // Enter, then whether the box named has the keyboard (waited for: a
    // check's message and a dropped list's closing come first).
    static bool enterTo(const char* box)
    {
        key(Qt::Key_Return);
        return waitFor([box] { return focusName() == QLatin1String(box) && !QApplication::activeModalWidget(); });
    }
};

// The journal: Enter goes from the side (Credit/Debit) to the narration
// beside the amount's line below, then to the cost centre, then the grid;
// the narration typed stays the narration and the cost centre its own.
TEST_F(ClerkDayTest, JournalEnterGoesFromTheSideToTheNarrationThenTheCostCentre)
{
    QWidget* w = openByMenu(QStringLiteral("mnuJV1"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([] { return focusName() == "txtDocNo_0"; })) << focusName().toStdString();
    key(Qt::Key_Return);
    scripted().expect(QStringLiteral("Do you want to add new voucher?"), ui::vbYes);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return focusName() == "dtpDate"; })) << focusName().toStdString();
    scripted().expect(QStringLiteral("Date is after the selected financial year. 31-03-2025 will be assigned."));
    ASSERT_TRUE(enterTo("txtActCode")) << focusName().toStdString();
    type(QStringLiteral("R1"));
    ASSERT_TRUE(enterTo("cmbActName")) << focusName().toStdString();
    ASSERT_TRUE(enterTo("txtAmt")) << focusName().toStdString();
    type(QStringLiteral("150"));
    ASSERT_TRUE(enterTo("cmbCrDr")) << focusName().toStdString();
    EXPECT_TRUE(enterTo("txtRmk")) << focusName().toStdString();
    type(QStringLiteral("Being the rate difference"));
    EXPECT_TRUE(enterTo("CboCost")) << focusName().toStdString();
    EXPECT_TRUE(enterTo("Fg")) << focusName().toStdString();
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtRmk"))->text(), "Being the rate difference");
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("CboCost"))->currentText(), "MAIN");
    endModals();
}

// The retail bill on a computer without its own godown and cost centre:
// the notice says so once as the window opens (its New clears the window
// again without a second one); Enter from the patient frame's last box, the
// city, lands in the grid on the product of the first line.
TEST_F(ClerkDayTest, RetailBillGoesFromTheCityIntoTheGridAfterOneNotice)
{
    scripted().expect(QStringLiteral("You had not set Cost center and Godown for this computer."));
    QWidget* w = openByMenu(QStringLiteral("mnuSalCNT1"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([] { return focusName() == "DTPDate"; })) << focusName().toStdString();
    scripted().expect(QStringLiteral("Date is after the selected financial year."));
    for (int i = 0; i < 10 && focusName() != "TxtCity"; ++i) {
        const QString from = focusName();
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return focusName() != from && !QApplication::activeModalWidget(); }))
            << "Enter stayed in " << from.toStdString();
    }
    ASSERT_EQ(focusName(), "TxtCity");
    type(QStringLiteral("Ravensford"));
    auto* grid = w->findChild<entries::ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(grid);
    key(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return focus() == grid; })) << focusName().toStdString();
    EXPECT_EQ(grid->row(), 1);
    // The cursor stands on the first line's product name, where the first
    // product typed goes (not on the hidden code column, where it is lost).
    EXPECT_EQ(grid->col(), grid->colOf(QStringLiteral("colPrdName")));
    endModals();
}

// The retail bill of a company that has no product yet: the first letter
// typed on the product's name brings the product list up over the cell with
// that letter in its box; the list is empty, so Enter says the name is not in
// the master and the list stays; Escape closes it with nothing chosen and the
// cursor back on the product's name, where the next letter opens it again.
TEST_F(ClerkDayTest, RetailBillOfACompanyWithoutProductsTakesTheLetterAndComesBack)
{
    scripted().expect(QStringLiteral("You had not set Cost center and Godown for this computer."));
    QWidget* w = openByMenu(QStringLiteral("mnuSalCNT1"));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor([] { return focusName() == "DTPDate"; })) << focusName().toStdString();
    scripted().expect(QStringLiteral("Date is after the selected financial year."));
    auto* grid = w->findChild<entries::ItemGrid*>(QStringLiteral("FG"));
    ASSERT_TRUE(grid);
    for (int i = 0; i < 12 && focus() != grid; ++i) {
        const QString from = focusName();
        key(Qt::Key_Return);
        ASSERT_TRUE(waitFor([&] { return focusName() != from && !QApplication::activeModalWidget(); }))
            << "Enter stayed in " << from.toStdString();
    }
    ASSERT_EQ(focus(), grid);
    const int nameCol = grid->colOf(QStringLiteral("colPrdName"));
    ASSERT_EQ(grid->col(), nameCol);
    const auto listUp = [](const QString& text) {
        return [text] {
            QWidget* m = QApplication::activeModalWidget();
            auto* list = m && m->objectName() == QLatin1String("FrmPrdSelect")
                             ? m->findChild<QComboBox*>(QStringLiteral("cmbPrd"))
                             : nullptr;
            return list && list->isVisible() && hasKeyboard(m) && list->currentText() == text;
        };
    };
    // The second letter with the message shown on the screen and answered
    // by Enter, as the clerk answers it.
    struct Case {
        QString letter;
        bool onScreen;
    };
    for (const Case& c : {Case{QStringLiteral("A"), false}, Case{QStringLiteral("B"), true}}) {
        SCOPED_TRACE(c.letter.toStdString());
        std::unique_ptr<RealMessages> real;
        if (c.onScreen)
            real = std::make_unique<RealMessages>();
        const QString notFound = QStringLiteral("The following product not found in master.\n") + c.letter;
        QString said;
        int step = 0;
        const bool done = watch([&] {
            switch (step) {
            case 0:
                ++step;
                later([&c] { type(c.letter); });
                return false;
            case 1:
                if (!listUp(c.letter)())
                    return false;
                ++step;
                if (!c.onScreen)
                    scripted().expect(notFound, ui::vbOK, QStringLiteral("Informative message"));
                later([] { key(Qt::Key_Return); });
                return false;
            case 2:
                if (c.onScreen) {
                    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                    if (!box || !box->isActiveWindow())
                        return false;
                    said = box->text();
                    ++step;
                    later([] { key(Qt::Key_Return); });
                    return false;
                }
                if (scripted().pending())
                    return false;
                said = notFound;
                ++step;
                return false;
            case 3:
                // The message answered, the list still up with the letter.
                if (!listUp(c.letter)())
                    return false;
                ++step;
                later([] { key(Qt::Key_Escape); });
                return false;
            default:
                return !QApplication::activeModalWidget() && focus() == grid;
            }
        });
        ASSERT_TRUE(done) << "step " << step << ", focus " << focusName().toStdString();
        EXPECT_EQ(said, notFound);
        EXPECT_EQ(grid->row(), 1);
        EXPECT_EQ(grid->col(), nameCol);
        EXPECT_EQ(grid->textMatrix(1, nameCol), QString());
    }
    endModals();
}

} // namespace
} // namespace vv::test
