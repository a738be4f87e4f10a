#include "app/windowregistry.h"
#include "common/context.h"
#include "platform/ui/keyboard.h"
#include "settings/actdef1.h"
#include "settings/frmActDefByDn.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::settings;
using vv::test::scripted;

namespace {

// Shipped groups: 5 "Sundry Creditors" LIAB "SC", 4 "Sundry Debtors" ASST "SD",
// 9 "Indirect Expenses" EXPN "IEXP", 11 "Indirect Incomes" INCO "IINC", 2 cash.
class ByDownTest : public vv::test::OpenCompanyTest {
protected:
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        struct Account {
            int id;
            const char* name;
            const char* code;
            int group;
        };
        for (const Account& a : {Account{201, "Rate Difference", "RD01", 9}, Account{202, "Discount Received", "DR01", 11},
                                 Account{203, "Alpha Pharma", "AP", 5}, Account{204, "Beta Drugs", "BD", 5},
                                 Account{205, "Petty Cash", "PC", 2}, Account{206, "Gamma Stores", "GS", 4}})
            ctx().gCnMst->execute(
                "Insert into ActMst (ActId, NewId, ActName, ActUsrCode1, ActGrpId) values (?, 1, ?, ?, ?)",
                {a.id, QString::fromLatin1(a.name), QString::fromLatin1(a.code), a.group});
    }
    void TearDown() override
    {
        window.reset();
        OpenCompanyTest::TearDown();
    }

    db::Connection& mst() { return *ctx().gCnMst; }
    QStringList rows() { return vv::test::dumpRows(mst(), "Select * from ActDef1 order by ActDef1Id"); }

    frmActDefByDn& open()
    {
        window.reset(qobject_cast<frmActDefByDn*>(app::WindowRegistry::instance().create("frmActDefByDn", nullptr)));
        EXPECT_TRUE(window);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }
    template <class T> T* ctl(const char* name)
    {
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    QLineEdit* txt(const char* name) { return ctl<QLineEdit>(name); }
    QComboBox* cbo(const char* name) { return ctl<QComboBox>(name); }
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // A name box drops its list down when Enter brings the focus to it; a
    // user going elsewhere closes it. A list still to drop drops first.
    void closeList()
    {
        settle();
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        settle();
    }
    // Types into a code box and presses Enter.
    void typeCode(const char* name, const QString& text)
    {
        closeList();
        QLineEdit* e = txt(name);
        e->setFocus();
        settle();
        e->selectAll();
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
        // Enter moves on once a closing list has closed, which may take a
        // few turns of the event loop on a busy machine.
        QTest::qWaitFor([e] { return !e->hasFocus(); }, 2000);
        settle();
    }
    // Puts a name into a name box and leaves it.
    void typeName(const char* name, const QString& text)
    {
        closeList();
        QComboBox* c = cbo(name);
        c->setFocus();
        settle();
        c->hidePopup();
        c->setEditText(text);
        ctl<QPushButton>("cmdClose")->setFocus();
        settle();
    }
    void pick(const QString& supplier)
    {
        closeList();
        ctl<QListWidget>("lstAct")->setFocus();
        settle();
        const auto items = ctl<QListWidget>("lstAct")->findItems(supplier, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << supplier.toStdString();
        ctl<QListWidget>("lstAct")->setCurrentItem(items.front());
    }

    std::unique_ptr<frmActDefByDn> window;
};

TEST_F(ByDownTest, SupplierAndOwnRowsAreChangedInPlaceOrAddedWithTheNextId)
{
    saveSupplierByDn(mst(), 1, 203, 202);
    saveSupplierByDn(mst(), 1, 204, 201);
    saveSupplierByDn(mst(), 1, 203, 201);  // again: its one row changes
    saveOwnByDn(mst(), 1, 201);
    saveOwnByDn(mst(), 1, 202);
    EXPECT_EQ(rows(), (QStringList{"1|1|2|203|201", "2|1|2|204|201", "3|1|1|0|202"}));
    EXPECT_EQ(supplierByDnAccount(mst(), 1, 203), 201);
    EXPECT_EQ(ownByDnAccount(mst(), 1), 202);
    // Rows of another company are neither read nor changed.
    mst().execute("Insert into ActDef1 values (9, 2, '2', 203, 205)");
    saveSupplierByDn(mst(), 1, 203, 202);
    EXPECT_EQ(supplierByDnAccount(mst(), 2, 203), 205);
    EXPECT_EQ(lastSupplierByDn(mst(), 1)->supplierId, 204);
}

TEST_F(ByDownTest, OpeningShowsTheOwnRowAndTheSupplierAddedLast)
{
    saveSupplierByDn(mst(), 1, 204, 202);
    saveSupplierByDn(mst(), 1, 206, 201);  // added last, in another group
    saveSupplierByDn(mst(), 1, 204, 201);  // changed later, but older
    saveOwnByDn(mst(), 1, 201);
    open();
    EXPECT_EQ(window->windowTitle(), "Account Definition - Bye Down");
    EXPECT_EQ(txt("txtOwnAct")->text(), "RD01");
    EXPECT_EQ(ui::tag(txt("txtOwnAct")), "201");
    EXPECT_EQ(cbo("cmbOwnAct")->currentText(), "Rate Difference");
    EXPECT_EQ(txt("txtActGrp")->text(), "SD");
    EXPECT_EQ(cbo("cmbActName")->currentText(), "Sundry Debtors");
    auto* list = ctl<QListWidget>("lstAct");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->currentItem()->text(), "Gamma Stores");
    EXPECT_EQ(txt("txtByDnAct")->text(), "RD01");
    EXPECT_EQ(cbo("cmbByDnAct")->currentText(), "Rate Difference");

    // The lists hold the accounts and groups of the allowed types, by name.
    const auto texts = [](QComboBox* c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    };
    EXPECT_TRUE(texts(cbo("cmbOwnAct")).contains("Rate Difference"));
    EXPECT_FALSE(texts(cbo("cmbOwnAct")).contains("Discount Received"));
    EXPECT_TRUE(texts(cbo("cmbByDnAct")).contains("Discount Received"));
    EXPECT_FALSE(texts(cbo("cmbByDnAct")).contains("Petty Cash"));
    const QStringList groups = texts(cbo("cmbActName"));
    EXPECT_TRUE(groups.contains("Sundry Creditors"));
    EXPECT_TRUE(groups.contains("Salesmen"));  // EMPY
    EXPECT_FALSE(groups.contains("Indirect Expenses"));
    EXPECT_TRUE(std::is_sorted(groups.begin(), groups.end()));
}

TEST_F(ByDownTest, CodesAndNamesAreFoundTrimmedInAnyCaseAndOnlyInTheirGroupTypes)
{
    open();
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // nullptr: found
        const char* code;     // found: the code box of the pair shows this code ...
        const char* tag;      // ... and keeps this id
    };
    // A box whose check fails keeps the focus until it holds what can be found.
    const Case cases[] = {
        {"txtOwnAct", "zz", "Own Bye Down Account Codee not found.", "", ""},
        {"txtOwnAct", "DR01", "Own Bye Down Account Code not found.", "", ""},  // an income account
        {"txtOwnAct", " rd01 ", nullptr, " rd01 ", "201"},
        {"cmbOwnAct", "discount received", "Own Bye Down Account Name not found.", "", ""},
        {"cmbOwnAct", "  rate DIFFERENCE", nullptr, "RD01", "201"},
        {"txtByDnAct", "pc", "Bye Down Account Code not found.", "", ""},  // a cash account
        {"txtByDnAct", "dr01", nullptr, "dr01", "202"},
        {"cmbByDnAct", "Nobody", "Bye Down Account Name not found.", "", ""},
        {"cmbByDnAct", "rate difference ", nullptr, "RD01", "201"},
        {"txtActGrp", "iexp", "Account Group Code not found.", "", ""},  // expenses are no supplier group
        {"txtActGrp", " sc", nullptr, " sc", "5"},
        {"cmbActName", "Cash-in-Hand", "Account Group Name not found.", "", ""},
        {"cmbActName", "sundry debtors", nullptr, "SD", "4"},
    };
    const auto codeBoxOf = [](const char* box) {
        const QString b = QString::fromLatin1(box);
        return b == "cmbOwnAct" ? "txtOwnAct" : b == "cmbByDnAct" ? "txtByDnAct" : b == "cmbActName" ? "txtActGrp" : box;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        if (c.message)
            scripted().expect(QString::fromLatin1(c.message), ui::vbOK, "Validation Message");
        if (c.box[0] == 't')
            typeCode(c.box, QString::fromLatin1(c.typed));
        else
            typeName(c.box, QString::fromLatin1(c.typed));
        EXPECT_FALSE(scripted().pending());
        if (c.message) {
            // The failing box keeps the focus (a name box with its list dropped down).
            QWidget* box = window->findChild<QWidget*>(QLatin1String(c.box));
            bool inBox = false;
            for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
                inBox = inBox || w == box;
            EXPECT_TRUE(inBox);
        } else {
            EXPECT_EQ(txt(codeBoxOf(c.box))->text(), c.code);
            EXPECT_EQ(ui::tag(txt(codeBoxOf(c.box))), c.tag);
        }
    }
    // A name found keeps its text as typed.
    EXPECT_EQ(cbo("cmbOwnAct")->currentText(), "  rate DIFFERENCE");
    ASSERT_EQ(ctl<QListWidget>("lstAct")->count(), 1);
    EXPECT_EQ(ctl<QListWidget>("lstAct")->item(0)->text(), "Gamma Stores");
    // A new group empties the supplier's bye-down boxes.
    EXPECT_EQ(txt("txtByDnAct")->text(), "");
    EXPECT_EQ(ui::tag(txt("txtByDnAct")), "");
}

TEST_F(ByDownTest, SavesCheckTheirChoicesThenStoreTheRow)
{
    open();
    scripted().expect("Enter Own Bye Down Account Name", ui::vbOK, "Validation Message");
    ctl<QPushButton>("cmdSaveOwn")->click();
    scripted().expect("Select Supplier Name", ui::vbOK, "Validation Message");
    ctl<QPushButton>("cmdSave")->click();
    EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>("lstAct"));

    typeCode("txtActGrp", "SC");
    pick("Beta Drugs");
    scripted().expect("Select By Down Account Name.", ui::vbOK, "Validation Message");
    ctl<QPushButton>("cmdSave")->click();
    EXPECT_EQ(QApplication::focusWidget(), ctl<QWidget>("cmbByDnAct"));
    EXPECT_TRUE(rows().isEmpty());

    typeCode("txtByDnAct", "DR01");
    scripted().expect("Account Definition for Bye Down Account Saved.", ui::vbOK, "Message");
    ctl<QPushButton>("cmdSave")->click();
    typeCode("txtOwnAct", "RD01");
    scripted().expect("Account Definition for Own Bye Down Account Saved.", ui::vbOK, "Message");
    ctl<QPushButton>("cmdSaveOwn")->click();
    EXPECT_EQ(rows(), (QStringList{"1|1|2|204|202", "2|1|1|0|201"}));

    // Another supplier shows its own (none); the first one shows what was stored.
    pick("Alpha Pharma");
    EXPECT_EQ(txt("txtByDnAct")->text(), "");
    pick("Beta Drugs");
    EXPECT_EQ(cbo("cmbByDnAct")->currentText(), "Discount Received");

    // A code that fails its check stops the save that leaving it started.
    closeList();
    txt("txtByDnAct")->setFocus();
    settle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return txt("txtByDnAct")->hasFocus(); }, 2000));
    txt("txtByDnAct")->setText("PC");
    scripted().expect("Bye Down Account Code not found.", ui::vbOK, "Validation Message");
    QTest::mouseClick(ctl<QPushButton>("cmdSave"), Qt::LeftButton);
    settle();
    EXPECT_EQ(rows().size(), 2);
}

TEST_F(ByDownTest, TheBoxesDropTheApostrophe)
{
    open();
    txt("txtOwnAct")->setFocus();
    settle();
    QTest::keyClicks(txt("txtOwnAct"), "R'D01");
    EXPECT_EQ(txt("txtOwnAct")->text(), "RD01");
}

} // namespace
