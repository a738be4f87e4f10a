/*
 * Tests the window that sets the text format of a document kind, from both of its sides. One side
 * takes a typed kind and format name and stores them in the kind's text row of PrnFrmt, the row
 * with OldId 2. The other lists the forms and shows the formats of the selected form's kind
 * together with the stored one. Each test changes the tables first where it needs to, works the
 * controls, and compares rows or texts afterwards.
 */
#include "app/windowregistry.h"
#include "common/context.h"
#include "settings/frmTxtFrmtSet.h"
#include "settings/txtfrmt.h"
#include "support/program_folder.h"
#include "support/scripted_messages.h"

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

class TextFormatTest : public vv::test::OpenCompanyTest {
protected:
    // The window is destroyed before the base fixture takes down what it set up.
    void TearDown() override
    {
        window.reset();
        OpenCompanyTest::TearDown();
    }
    db::Connection& set() { return *ctx().gCnSet; }
    // The condition goes into the SQL as it stands. All eight columns are read in id order, so a
    // before and after comparison notices a change in any of them.
    QStringList rows(const QString& where)
    {
        return vv::test::dumpRows(set(), "Select PrnFrmtId, NewId, OldId, DocId, FrmtListId, FormListId, FrmtName, "
                                         "RptHdng from PrnFrmt where " + where + " order by PrnFrmtId");
    }
    // The window comes from the registry by name. The qobject_cast gives null if that name yields
    // another class, which the check below reports; the unique_ptr becomes the owner.
    frmTxtFrmtSet& open()
    {
        window.reset(qobject_cast<frmTxtFrmtSet*>(app::WindowRegistry::instance().create("frmTxtFrmtSet", nullptr)));
        EXPECT_TRUE(window);
        window->show();
        return *window;
    }
    template <class T> T* ctl(const char* name)
    {
        T* c = window->findChild<T*>(QLatin1String(name));
        EXPECT_TRUE(c) << name;
        return c;
    }
    // setText passes by the validators of the boxes, so even a text the keys could not enter
    // reaches the check made by the save.
    void enter(const QString& kind, const QString& name)
    {
        ctl<QLineEdit>("Text1_0")->setText(kind);
        ctl<QLineEdit>("Text1_1")->setText(name);
    }

    std::unique_ptr<frmTxtFrmtSet> window;
};

TEST_F(TextFormatTest, SavingAKindChangesItsOneTextRowAndLeavesTheTemplateRow)
{
    // The shipped rows of kind 93: template row 1 and text row 2.
    const QStringList templateRow = rows("DocId = 93 And OldId = 1");
    ASSERT_EQ(templateRow.size(), 1);
    // Taken for all the other kinds, so that an update with too wide a condition would be noticed.
    const QStringList others = rows("DocId <> 93");
    open();
    enter("93", "4");
    EXPECT_TRUE(window->cmdSave_Click());
    // The box shows the kind stored, however it was typed.
    for (const char* kind : {"+93", " 93 "}) {
        enter(QString(), "5");
        // Typed by key into the emptied box, so the plus sign and the blanks meet the box's own
        // input rules before the save reads them.
        QTest::keyClicks(ctl<QLineEdit>("Text1_0"), QString::fromLatin1(kind));
        EXPECT_TRUE(window->cmdSave_Click());
        EXPECT_EQ(ctl<QLineEdit>("Text1_0")->text(), "93") << kind;
    }
    // The row keeps its id 2 and holds the last name saved, 5, with 0 in both list ids. Three
    // saves have left a single text row.
    EXPECT_EQ(rows("DocId = 93 And OldId = 2"), QStringList{"2|1|2|93|0|0|5|"});
    EXPECT_EQ(rows("DocId = 93 And OldId = 1"), templateRow);
    EXPECT_EQ(rows("DocId <> 93"), others);

    // A kind without a text row gets one with the next id.
    const qint64 next = set().query("Select max(PrnFrmtId) + 1 from PrnFrmt")[0].toInt();
    enter("500", "7");
    // Clicks the button where the saves above call the method, so the link between the two is
    // tested as well.
    ctl<QPushButton>("cmdSave")->click();
    EXPECT_EQ(rows("DocId = 500"), QStringList{QString::number(next) + "|1|2|500|0|0|7|<null>"});
}

TEST_F(TextFormatTest, SaveRefusesAKindThatIsNoWholeNumberAboveZeroAndAnEmptyName)
{
    open();
    // The condition is true for every row, so this is the whole table.
    const QStringList before = rows("1 = 1");
    const QString kind = "Please enter the document kind as a whole number above 0.";
    // Nothing, letters, zero, a negative, a fraction, and 9x, which a parser that stops at the
    // first letter would take for 9.
    for (const char* typed : {"", "abc", "0", "-3", "2.5", "9x"}) {
        SCOPED_TRACE(typed);
        enter(QString::fromLatin1(typed), "4");
        scripted().expect(kind, ui::vbOK, "Validation message");
        EXPECT_FALSE(window->cmdSave_Click());
    }
    // A name made of blanks counts as empty.
    enter("93", "  ");
    scripted().expect("Please enter the print format name.", ui::vbOK, "Validation message");
    EXPECT_FALSE(window->cmdSave_Click());
    EXPECT_EQ(rows("1 = 1"), before);

    // A save that cannot be written is reported and leaves nothing open.
    set().execute("Alter table PrnFrmt rename to PrnFrmtAway");
    enter("93", "4");
    // The table was renamed away just above, so the write fails. What follows the prefix is the
    // database's own wording, and only the start is scripted.
    scripted().expect("(Saving) ", ui::vbOK, "Information message");
    EXPECT_FALSE(window->cmdSave_Click());
    EXPECT_FALSE(set().inTransaction());
}

// Covers the display side: the lists against the catalogue, the description that follows a choice,
// and a form with nothing stored.
TEST_F(TextFormatTest, AFormShowsItsKindsFormatsAndTheStoredTextFormat)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Print Format Setting");
    auto* list = ctl<QListWidget>("lstPrnt");
    ASSERT_EQ(list->count(), ctx().gCnDatSet->query("Select count(*) from FormList")[0].toInt());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(ctl<QLineEdit>("txtPrnt")->isReadOnly());

    // "Sales Invoice - Vevare - New" (form 8, kind 93): its stored text row
    // names format 8, while its template row names format 1.
    list->setCurrentItem(list->findItems("Sales Invoice - Vevare - New", Qt::MatchExactly).front());
    auto* formats = ctl<QComboBox>("cboPrnt");
    EXPECT_EQ(formats->count(), ctx().gCnDatSet->query("Select count(*) from FrmtList where DocId = 93")[0].toInt());
    // This is format 8 from the text row; reading the template row by mistake would select format
    // 1.
    EXPECT_EQ(formats->currentText(), "Tax Invoice 8 X 6");
    EXPECT_EQ(ctl<QLineEdit>("txtPrnt")->text(),
              "Tax invoice with batch, expiry, free quantity and tax; pages of 36 lines.");

    // Choosing a format shows its description.
    const int standard = formats->findText("Standard Bill");
    ASSERT_GE(standard, 0);
    formats->setCurrentIndex(standard);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit formats->activated(standard);
    EXPECT_EQ(ctl<QLineEdit>("txtPrnt")->text(), "Plain bill of 80 columns on one page.");

    // A form without a stored text row shows no choice.
    set().execute("Delete from PrnFrmt where FormListId = 8 And OldId = 2");
    // Selecting the item that is already current signals nothing. Moving to the first row and back
    // makes the window read the changed table.
    list->setCurrentRow(0);
    list->setCurrentItem(list->findItems("Sales Invoice - Vevare - New", Qt::MatchExactly).front());
    EXPECT_EQ(formats->currentIndex(), -1);
    EXPECT_EQ(ctl<QLineEdit>("txtPrnt")->text(), "");
}

// A stored format that belongs to another kind is not among the form's
// choices, yet shows by its name and description.
TEST_F(TextFormatTest, AStoredFormatOfAnotherKindShowsItsNameAndDescription)
{
    ctx().gCnDatSet->execute("Insert into FrmtList (FrmtListId, DocId, FrmtName, FrmtUsrName, FrmtDesc, WinText) "
                             "values (900, 210, '9', 'Ledger Slip 80', 'Slip of 80 columns.', 'T')");
    set().execute("Update PrnFrmt set FrmtListId = 900 where FormListId = 8 And OldId = 2");
    // Opened only after both tables are changed, so the window cannot have read the old choice.
    open();
    auto* list = ctl<QListWidget>("lstPrnt");
    list->setCurrentItem(list->findItems("Sales Invoice - Vevare - New", Qt::MatchExactly).front());
    auto* formats = ctl<QComboBox>("cboPrnt");
    // The name must not be added to the list as an entry; it is shown only as the current text.
    EXPECT_EQ(formats->findText("Ledger Slip 80"), -1);
    EXPECT_EQ(formats->currentText(), "Ledger Slip 80");
    EXPECT_EQ(ctl<QLineEdit>("txtPrnt")->text(), "Slip of 80 columns.");
}

} // namespace
