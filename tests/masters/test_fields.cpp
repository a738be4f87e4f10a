/*
 * Drives two list windows for product fields, and the entry dialogs they open, against a company
 * whose field tables are emptied before each test. A test puts rows in by SQL or through a dialog,
 * acts on the list, then compares what the list displays with what the table holds. Messages and
 * password prompts are queued in scripted() before the action, because they come up while the call
 * is still running. The fixture owns the list windows, while dialogs are watched through QPointer
 * so that a test can see whether one has gone or stayed.
 */
#include "app/users/usersservice.h"
#include "committed_probe.h"
#include "common/context.h"
#include "services/masters/products/fields.h"
#include "masters/products/frmFldMaster.h"
#include "platform/ui/reportlist.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vv;
using namespace vv::masters::products;
using vv::test::dumpRows;
using vv::test::scripted;

namespace {

const QString kPassPrompt = QStringLiteral("Password for edit / delete?");

class FieldsTest : public vv::test::OpenCompanyTest {
protected:
    // The base runs first because mst() dereferences the context's connection. With both tables
    // empty, the ids and row counts a test expects depend on its own rows alone.
    void SetUp() override
    {
        OpenCompanyTest::SetUp();
        mst().execute("delete from PrdFld");
        mst().execute("delete from PrdDetFld");
    }
    // The windows go before the base tears down what they work on. Dialogs closed with a delayed
    // delete are still waiting at this point, so the posted deletions are sent by hand.
    void TearDown() override
    {
        list.reset();
        ext.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OpenCompanyTest::TearDown();
    }
    db::Connection& mst() { return *ctx().gCnMst; }
    // Writes past the dialog's checks, so a test can place a field of another company or of any
    // kind.
    void addField(int id, int company, const QString& name, int kind)
    {
        mst().execute("insert into PrdFld (PrdFldId, NewId, PrdFldName, PrdFldValId) values (?, ?, ?, ?)", {id, company, name, kind});
    }
    // The row id is fixed at 1, so a second call in the same test would repeat it. The value is
    // empty, yet the row still counts as a use of the field and blocks its deletion.
    void addValue(int fieldId) { mst().execute("insert into PrdDetFld (PrdDetFldId, PrdId, PrdFldId, PrdFldVal) values (1, 1, ?, '')", {fieldId}); }
    QStringList fields() { return dumpRows(mst(), "select PrdFldId, NewId, PrdFldName, PrdFldValId from PrdFld order by PrdFldId"); }
    static QStringList rows(ui::ReportList* l)
    {
        QStringList out;
        for (int r = 0; r < l->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < l->columnCount(); ++c)
                cells << l->text(r, c);
            out << cells.join('|');
        }
        return out;
    }
    // The list reads its rows as it opens, so a test with no field for this company must queue the
    // "no record" message first.
    frmFldMaster& openList()
    {
        list = std::make_unique<frmFldMaster>();
        list->show();
        return *list;
    }
    ui::ReportList* lvw() { return list->findChild<ui::ReportList*>("lvwFldMst"); }
    QPushButton* cmd(QWidget* w, int i) { return w->findChild<QPushButton*>(QStringLiteral("Command1_%1").arg(i)); }

    std::unique_ptr<frmFldMaster> list;
    std::unique_ptr<frmPrdExtFldMst> ext;
};

TEST_F(FieldsTest, TheListShowsTheCompanysFieldsByNameWithTheirKinds)
{
    scripted().expect("There is no record in the Field Master");
    openList();
    EXPECT_FALSE(cmd(list.get(), 1)->isEnabled());
    EXPECT_FALSE(cmd(list.get(), 2)->isEnabled());

    addField(1, ctx().gNewId, "Rack", 1);
    addField(2, ctx().gNewId, "Colour", 3);
    addField(3, 77, "Of another company", 0);
    // Rows put in by SQL are unknown to the open window until it fills again. Colour, id 2, then
    // comes before Rack, id 1, and the field of company 77 is left out.
    list->fill();
    EXPECT_EQ(rows(lvw()), (QStringList{"Colour|Numeric value greater than zero.|2", "Rack|No Blank & Aplphanumeric|1"}));
    EXPECT_TRUE(cmd(list.get(), 1)->isEnabled());
    // The dialog words kind 1 with a capital N where the list has a small one, so the two texts
    // are checked apart.
    EXPECT_EQ(fieldKindDialogText(1), "No Blank & AplphaNumeric");
    EXPECT_EQ(fieldKindDialogText(4), "Any numeric value");
}

TEST_F(FieldsTest, ANewFieldIsSavedWithItsKindAndTheMessageComesAfterTheCommit)
{
    addField(5, 77, "Shelf", 0);  // names are unique over the whole table
    // The only field belongs to company 77, so this company's list still counts as empty.
    scripted().expect("There is no record in the Field Master");
    openList();
    QPointer<frmFldEntry> entry = list->openEntry(0);
    auto* name = entry->findChild<QLineEdit*>("txtFld");
    auto* kind = entry->findChild<QComboBox*>("cmbFldValid");
    ASSERT_EQ(kind->count(), 5);
    EXPECT_EQ(kind->currentIndex(), 0);

    // Trimmed and compared without case, " shelf " equals the stored "Shelf". The refusal empties
    // the box and leaves the dialog open for the next try.
    name->setText(" shelf ");
    scripted().expect("Name already exist.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(entry->save());
    EXPECT_TRUE(name->text().isEmpty());

    name->setText("   ");
    scripted().expect("Enter Field Name.", ui::vbOK, "Validation Message");
    EXPECT_FALSE(entry->save());

    name->setText("Rack No");
    kind->setCurrentIndex(2);
    {
        // The probe has to exist before the save. An empty list from it means the message came up
        // with no transaction open on this connection.
        vv::test::CommittedProbe::Handle probe(mst());
        scripted().expect("Field Entry Saved.");
        EXPECT_TRUE(entry->save());
        EXPECT_TRUE(probe.shownInTransaction().empty());
    }
    // The dialog is deleted through a posted event, so the pointer turns null only once that event
    // is sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(entry.isNull());
    // The new id follows 5, the other company's row, so ids are counted over the whole table.
    EXPECT_EQ(fields().back(), QStringLiteral("6|%1|Rack No|2").arg(ctx().gNewId));
    EXPECT_EQ(rows(lvw()), QStringList{"Rack No|Non Negative Numeric, can be zero.|6"});
}

TEST_F(FieldsTest, EditAndDeleteGoThroughTheGuardAndAFieldWithValuesStays)
{
    addField(1, ctx().gNewId, "Rack", 1);
    addField(2, ctx().gNewId, "Shelf", 0);
    addValue(1);
    app::users::setEditPass(*ctx().gCnSys, "secret");
    openList();
    lvw()->setSelectedRow(0);  // Rack

    // A wrong password: nothing opens.
    scripted().expectInput(kPassPrompt, QString("wrong")).expect("Sorry your passward for Edit / Delete is not correct!");
    list->editSelected();
    EXPECT_TRUE(list->findChildren<frmFldEntry*>().isEmpty());

    // The Delete key asks for the password too; a field with values is refused.
    scripted().expectInput(kPassPrompt, QString("secret"))
        .expect("Can't Delete. Some Tranactions are using this entry.", ui::vbOK, "Validation Message");
    lvw()->setFocus();
    QTest::keyClick(lvw(), Qt::Key_Delete);
    EXPECT_EQ(fields().size(), 2);

    lvw()->setSelectedRow(1);  // Shelf
    // Shelf has no values, so the right password leads on to the question. No keeps both rows;
    // Yes, further down, removes id 2 and leaves Rack.
    scripted().expectInput(kPassPrompt, QString("secret")).expect("Are you sure to delete the entry?", ui::vbNo, "Confirmation Message");
    cmd(list.get(), 2)->click();
    EXPECT_EQ(fields().size(), 2);
    scripted().expectInput(kPassPrompt, QString("secret")).expect("Are you sure to delete the entry?", ui::vbYes);
    cmd(list.get(), 2)->click();
    EXPECT_EQ(fields(), QStringList{QStringLiteral("1|%1|Rack|1").arg(ctx().gNewId)});

    // Editing: its own name in another case passes, the kind is shown and kept.
    scripted().expectInput(kPassPrompt, QString("secret"));
    list->editSelected();
    QPointer<frmFldEntry> entry = list->findChild<frmFldEntry*>();
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->findChild<QComboBox*>("cmbFldValid")->currentIndex(), 1);
    entry->findChild<QLineEdit*>("txtFld")->setText(" RACK ");
    scripted().expect("Field Entry Saved.");
    EXPECT_TRUE(entry->save());
    // The name is stored as typed, blanks included; trimming serves the comparison only.
    EXPECT_EQ(fields(), QStringList{QStringLiteral("1|%1| RACK |1").arg(ctx().gNewId)});
}

TEST_F(FieldsTest, AFailedSaveRollsBackAndTheDialogStays)
{
    // The trigger makes the insert fail inside the save. Its text must reach the message, no row
    // may stay, and the transaction must be closed so that the user can try again from the open
    // dialog.
    mst().execute("create trigger no_fields before insert on PrdFld begin select raise(abort, 'disk is full'); end");
    scripted().expect("There is no record in the Field Master");
    openList();
    QPointer<frmFldEntry> entry = list->openEntry(0);
    entry->findChild<QLineEdit*>("txtFld")->setText("Rack");
    scripted().expect("(Saving) disk is full");
    EXPECT_FALSE(entry->save());
    EXPECT_FALSE(entry.isNull());
    EXPECT_TRUE(fields().isEmpty());
    EXPECT_FALSE(mst().inTransaction());
}

// ---------------------------------------------------------------- the simpler list

TEST_F(FieldsTest, TheExtraFieldListKeepsKindsAndFieldsWithValues)
{
    addField(2, ctx().gNewId, "Rack", 3);
    addField(1, 77, "Colour", 2);
    addValue(2);
    ext = std::make_unique<frmPrdExtFldMst>();
    ext->show();
    auto* lvwExt = ext->findChild<ui::ReportList*>("lvwPrdExtFldMst");
    EXPECT_EQ(rows(lvwExt), (QStringList{"Colour|1", "Rack|2"}));  // every company, by id

    // An edit keeps the kind.
    lvwExt->setSelectedRow(1);
    QPointer<PrdExtFldMstEntry> entry = ext->openEntry(2);
    auto* name = entry->findChild<QLineEdit*>("txtextname");
    EXPECT_EQ(name->text(), "Rack");
    // Clashes with "Colour" of company 77: here too the name is compared trimmed, without case and
    // over every company.
    name->setText(" colour");
    scripted().expect("Product Extra Field Name already exist", ui::vbOK, "Validation Message");
    EXPECT_FALSE(entry->save());
    EXPECT_TRUE(name->text().isEmpty());
    name->setText("Rack No");
    {
        vv::test::CommittedProbe::Handle probe(*ext->connection());
        scripted().expect("Entry Saved.");
        EXPECT_TRUE(entry->save());
        EXPECT_TRUE(probe.shownInTransaction().empty());
    }
    // Index 1 is id 2, as fields() sorts by id. The dialog has changed the name while kind 3 is as
    // it was put in.
    EXPECT_EQ(fields()[1], QStringLiteral("2|%1|Rack No|3").arg(ctx().gNewId));

    // A new field gets kind 0.
    entry = ext->openEntry(0);
    entry->findChild<QLineEdit*>("txtextname")->setText("Shelf");
    scripted().expect("Entry Saved.");
    EXPECT_TRUE(entry->save());
    EXPECT_EQ(fields().back(), QStringLiteral("3|%1|Shelf|0").arg(ctx().gNewId));

    // A field with values is not deleted; one without is, after asking.
    lvwExt->setSelectedRow(1);
    scripted().expect("Can't Delete. Some Tranactions are using this entry.", ui::vbOK, "Validation Message");
    // Unlike the other list, this one asks for no password. Row 1 is Rack No, which has a value;
    // row 2 is the new Shelf, so Colour and Rack No remain.
    ext->deleteSelected();
    lvwExt->setSelectedRow(2);
    scripted().expect("Are you sure to delete the entry?", ui::vbYes, "Confirmation Message");
    ext->deleteSelected();
    EXPECT_EQ(fields().size(), 2);
}

} // namespace
