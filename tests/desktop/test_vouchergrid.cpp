// The lines of the receipt and the payment typed by the clerk's keys alone:
// an account by its code and one by its list, Esc in every editor on the
// way, the amounts, Enter on to the next line. Esc in a cell's editor (its
// dropped list included) gives the edit up and leaves the cell as it was;
// the keyboard stays on the grid, so the next Esc is the window's.

#include "common/context.h"
#include "entries/vouchers/frmVchrWP.h"
#include "platform/db/connection.h"
#include "platform/ui/flexgrid.h"
#include "support/desktop_fixture.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace vv::test {
namespace {

struct Kind {
    const char* name;
    const char* menu;
    const char* window;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

const Kind kKinds[] = {
    {"Receipt", "mnuRctVoc1", "frmRecVchrWP"},
    {"Payment", "mnuPayVoc1", "frmPayVchrWP"},
};

class VoucherGridKeys : public DesktopTest, public ::testing::WithParamInterface<Kind> {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        db::Connection& m = *ctx().gCnMst;
        m.execute("INSERT INTO CostMst (CostId, NewId, LocId, CostName) VALUES (1, 1, 1, 'MAIN')");
        m.execute("INSERT INTO ActGrpMst (ActGrpId, NewId, ActGrpName, ActGrpType) VALUES (100, 1, 'Debtors', 'PRTY')");
        m.execute("INSERT INTO ActMst (ActId, NewId, ActName, ActGrpId, ActUsrCode1) VALUES "
                  "(40, 1, 'RAMESH MEDICALS', 100, 'R1'), (41, 1, 'SHAH PHARMA', 100, 'S1')");
    }

    // The keyboard is on the grid, with no editor of it open.
    static bool onGrid(const ui::FlexGrid* grid)
    {
        return focus() == grid && !QApplication::activePopupWidget();
    }
    // A cell editor has the keyboard (a list editor with its list down).
    static bool inEditor(const ui::FlexGrid* grid)
    {
        const QWidget* f = focus();
        return f && f != grid && ui::isCellEditor(f);
    }
};

TEST_P(VoucherGridKeys, LinesByCodeAndByListWithEscOnTheWay)
{
    const Kind& kind = GetParam();
    QWidget* w = openByMenu(QString::fromLatin1(kind.menu));
    ASSERT_TRUE(w);
    ASSERT_EQ(w->objectName(), kind.window);
    ASSERT_TRUE(waitFor([] { return focusName() == "txtDocNo_0"; })) << focusName().toStdString();

    // A new voucher by the keys: the prefix, the number (Yes, a new one),
    // the date (after the year: its last day), the cash account by its name.
    key(Qt::Key_Return);
    scripted().expect(QStringLiteral("Do you want to add new voucher?"), ui::vbYes);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return focusName() == "dtpDate"; })) << focusName().toStdString();
    scripted().expect(QStringLiteral("Date is after the selected financial year. 31-03-2025 will be assigned."));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return focusName() == "txtActCode"; })) << focusName().toStdString();
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([] { return focusName() == "cmbActName"; })) << focusName().toStdString();
    type(QStringLiteral("Cash"));
    key(Qt::Key_Return);
    auto* grid = w->findChild<ui::FlexGrid*>(QStringLiteral("Fg"));
    ASSERT_TRUE(grid);
    for (int i = 0; i < 8 && focus() != grid; ++i) {
        ASSERT_TRUE(waitFor([&] { return !QApplication::activeModalWidget(); }));
        key(Qt::Key_Return);
    }
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    ASSERT_EQ(grid->row(), 1);
    ASSERT_EQ(grid->col(), 1);

    // Line 1 by its code. "R" opens the code's editor; Esc gives it up.
    type(QStringLiteral("R"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid); })) << focusName().toStdString();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(1, 1), "");
    EXPECT_EQ(grid->textMatrix(1, 2), "");
    // "R1", Enter: the account stands on the line and the cursor on its name.
    type(QStringLiteral("R"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid); }));
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(1, 1), "R1");
    EXPECT_EQ(grid->textMatrix(1, 2), "RAMESH MEDICALS");
    EXPECT_EQ(grid->col(), 2);
    // Esc in the name's list (opened by Space on the name) keeps the name.
    type(QStringLiteral(" "));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid) && QApplication::activePopupWidget(); })) << focusName().toStdString();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(1, 2), "RAMESH MEDICALS");
    EXPECT_EQ(grid->textMatrix(1, 1), "R1");
    // Enter past the balance to the amount; "5" and Esc leave it empty;
    // 50, Enter: the amount stands and the cursor is on the next line's code.
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid) && grid->col() == 4; })) << grid->col();
    type(QStringLiteral("5"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid); }));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(1, 4), "");
    type(QStringLiteral("5"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid); }));
    type(QStringLiteral("0"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(1, 4), "50.00");
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 1);

    // Line 2 by its list: Right to the name, "1" drops the list with the
    // key in it; Esc gives it up and no account comes onto the line.
    key(Qt::Key_Right);
    ASSERT_EQ(grid->col(), 2);
    type(QStringLiteral("1"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid) && QApplication::activePopupWidget(); })) << focusName().toStdString();
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(2, 2), "");
    EXPECT_EQ(grid->textMatrix(2, 1), "");
    // "SH" typed into the list, Enter: the account and its code stand on
    // the line and the cursor goes on to the balance; Enter to the amount.
    type(QStringLiteral("S"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid) && QApplication::activePopupWidget(); }));
    type(QStringLiteral("HAH"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid); })) << focusName().toStdString();
    EXPECT_EQ(grid->textMatrix(2, 2), "SHAH PHARMA");
    EXPECT_EQ(grid->textMatrix(2, 1), "S1");
    EXPECT_EQ(grid->col(), 3);
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid) && grid->col() == 4; })) << grid->col();
    type(QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return inEditor(grid); }));
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return onGrid(grid) && grid->row() == 3; })) << grid->row();
    EXPECT_EQ(grid->textMatrix(2, 4), "25.00");
    EXPECT_EQ(grid->col(), 1);
    EXPECT_EQ(grid->rows(), 4);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lblTotal"))->text(), "75.00");

    // Esc on the grid is the window's: its Close asks, No keeps the lines.
    scripted().expect(QStringLiteral("Are you sure to quit?"), ui::vbNo);
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor([] { return !scripted().pending(); }));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(grid->textMatrix(1, 2), "RAMESH MEDICALS");
}

INSTANTIATE_TEST_SUITE_P(Vouchers, VoucherGridKeys, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& i) { return std::string(i.param.name); });

} // namespace
} // namespace vv::test
